// Registered class loaders and the class listings and counts built on them, and finding a
// class by the name a person typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Memory/Heap/ooMemoryTables.h"
#include "ServicesFixture.h"

namespace {

class ClassListings : public ServicesTest {
protected:
    // What the collector does to the reference of a loader that became unreachable.
    void Collect(ooObject* loader) {
        // Clears the reference but leaves the entry linked, so the tests see whether the name
        // space itself drops the dead entry on a later call. A failed ASSERT returns from this
        // helper only, and the calling test goes on.
        ooNameSpace::ClassLoaderEntry* entry = fNameSpace->FindClassLoaderEntry(loader);
        ASSERT_NE(entry, nullptr);
        static_cast<ObjectRef*>(entry->fLoaderRef)->fObject = nullptr;
    }
    std::vector<ooObject*> Loaders() {
        std::vector<ooObject*> loaders;
        // The count is asked for again on each round, and ClassLoaderAt is used with indexes below
        // it, so the result also shows the list order.
        for (uint32_t i = 0; i < fNameSpace->ClassLoaderCount(); ++i)
            loaders.push_back(fNameSpace->ClassLoaderAt(i)->Loader());
        return loaders;
    }
    static std::vector<ooClass*> Concat(std::vector<ooClass*> a, const std::vector<ooClass*>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(ClassListings, ALoaderIsListedOnceAndLeavesWhenCollected) {
    ooObject* first = NewLoader({});
    ooObject* second = NewLoader({});
    ooObject* third = NewLoader({});
    fNameSpace->RegisterClassLoader(first);
    fNameSpace->RegisterClassLoader(second);
    fNameSpace->RegisterClassLoader(first);
    fNameSpace->RegisterClassLoader(third);
    // A null loader adds no entry, and neither does the second registration of first, which keeps
    // its original place.
    fNameSpace->RegisterClassLoader(nullptr);
    EXPECT_EQ(Loaders(), (std::vector<ooObject*>{first, second, third}));
    // Three loaders are listed, so index 3 is one past the end and gives null instead of running
    // off the list.
    EXPECT_EQ(fNameSpace->ClassLoaderAt(3), nullptr);
    EXPECT_EQ(fNameSpace->FindClassLoaderEntry(second)->Loader(), second);
    EXPECT_EQ(fNameSpace->FindClassLoaderEntry(NewLoader({})), nullptr);

    // Collected loaders at the head, in the middle and at the tail.
    Collect(second);
    EXPECT_EQ(Loaders(), (std::vector<ooObject*>{first, third}));
    Collect(first);
    Collect(third);
    // This call must come before the head and tail are read: nothing else runs after third is
    // collected, so it is the count that unlinks the last dead entry.
    EXPECT_EQ(fNameSpace->ClassLoaderCount(), 0u);
    EXPECT_EQ(fNameSpace->fClassLoaderHead, nullptr);
    EXPECT_EQ(fNameSpace->fClassLoaderTail, nullptr);
    // Registering into the emptied list shows that the tail was reset too. A stale tail would take
    // the new entry and leave the head null.
    fNameSpace->RegisterClassLoader(second);
    EXPECT_EQ(Loaders(), (std::vector<ooObject*>{second}));
    EXPECT_EQ(fNameSpace->fClassLoaderHead, fNameSpace->fClassLoaderTail);
}

TEST_F(ClassListings, AllClassesListTheTableAndThenEachLoadersClasses) {
    AddClass("java/lang/String");
    AddClass("services/test/Alpha");
    ooClass* a = NewClass("loaded/A");
    ooClass* b = NewClass("loaded/B");
    ooClass* c = NewClass("loaded/C");
    ooObject* first = NewLoader({a, b});
    ooObject* second = NewLoader({c});
    // Has class data but is never registered, so asking for its classes must give an empty array,
    // not null and not c.
    ooObject* unlisted = NewLoader({c});
    fNameSpace->RegisterClassLoader(first);
    fNameSpace->RegisterClassLoader(second);

    std::vector<ooClass*> table = TableClasses();
    EXPECT_EQ(table.size(), fNameSpace->fClassCount);
    EXPECT_EQ(Elements(fNameSpace->GetAllClasses(true)), table);
    // With true the listing stops after the class table; with false the classes of the registered
    // loaders follow, in registration order.
    EXPECT_EQ(Elements(fNameSpace->GetAllClasses(false)), Concat(table, {a, b, c}));
    EXPECT_EQ(Elements(fNameSpace->GetClassesOfLoader(first)), (std::vector<ooClass*>{a, b}));
    ooArray* none = fNameSpace->GetClassesOfLoader(unlisted);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Length(), 0);

    Collect(first);
    EXPECT_EQ(Elements(fNameSpace->GetAllClasses(false)), Concat(table, {c}));
    // A collected loader behaves like one that was never registered: its listing is an empty
    // array, although the fake still holds data for it.
    EXPECT_EQ(fNameSpace->GetClassesOfLoader(first)->Length(), 0);
}

TEST_F(ClassListings, AListingNeverRunsPastItsArrayNorEndsInEmptySlots) {
    AddClass("services/test/Alpha");
    ooClass* a = NewClass("loaded/A");
    ooClass* b = NewClass("loaded/B");
    ooClass* c = NewClass("loaded/C");
    std::vector<ooClass*> table = TableClasses();

    struct Case {
        const char* fWhat;
        int32_t fCounted;        // classesCount when the listing is sized
        int32_t fLater;          // classesCount when it is filled
        std::vector<ooClass*> fListed;
    };
    // The expected length is the smallest of the first count, the second count and the three
    // classes in the data. For example, 3 then 1 lists one class, and 1 then 3 also lists one,
    // because the array was sized for one.
    const Case kCases[] = {
        {"count beyond the data", 5, 5, {a, b, c}},
        {"count shrank before the fill", 3, 1, {a}},
        {"count grew before the fill", 1, 3, {a}},
        {"count below the data", 2, 2, {a, b}},
    };
    for (const Case& k : kCases) {
        ooObject* loader = NewLoader({a, b, c}, k.fCounted);
        // The fake returns fCounted on the first read of classesCount and this value on later
        // reads, which imitates a loader that changes between sizing and filling.
        fFake.fCountAfterFirstRead[loader] = k.fLater;
        fFake.fCountReads.clear();
        fNameSpace->RegisterClassLoader(loader);
        EXPECT_EQ(Elements(fNameSpace->GetAllClasses(false)), Concat(table, k.fListed)) << k.fWhat;
        // Read counts start over, so that the next listing sees fCounted first again. Without this
        // it would see fLater from the start and the change would not be tested.
        fFake.fCountReads.clear();
        // Elements keeps null slots, so a result array left longer than its contents would fail
        // this comparison.
        EXPECT_EQ(Elements(fNameSpace->GetClassesOfLoader(loader)), k.fListed) << k.fWhat;
        // Takes the loader out before the next case, whose full listing would otherwise contain
        // these classes as well.
        Collect(loader);
    }
}

TEST_F(ClassListings, CountsAddTheLoadersClassesToTheTable) {
    AddClass("services/test/Alpha");
    ooClass* a = NewClass("loaded/A");
    ooClass* b = NewClass("loaded/B");
    ooObject* loader = NewLoader({a, b});
    fNameSpace->RegisterClassLoader(loader);
    // One class left the table: it still counts as loaded once.
    fNameSpace->fClassCount -= 1;

    EXPECT_EQ(GetLoadedClassCount(), static_cast<int32_t>(fNameSpace->fClassCount) + 2);
    EXPECT_EQ(GetTotalLoadedClassCount(), static_cast<int32_t>(fNameSpace->fClassesAdded) + 2);
    // The loader's two classes are in both counts and cancel out, leaving the one class that is
    // gone from the current count but still in the total.
    EXPECT_EQ(GetTotalLoadedClassCount() - GetLoadedClassCount(), 1);
    Collect(loader);
    EXPECT_EQ(GetLoadedClassCount(), static_cast<int32_t>(fNameSpace->fClassCount));
    fNameSpace->fClassCount += 1;
}

TEST_F(ClassListings, AClassIsFoundByItsJavaInternalOrSimpleName) {
    ooClass* string = AddClass("java/lang/String");
    ooClass* nested = AddClass("services/test/Outer$Inner");
    // The full name has 314 characters, so a lookup that cut names at a short fixed length would
    // miss it.
    std::string longName = "services/test/" + std::string(300, 'L');
    ooClass* longClass = AddClass(longName.c_str());
    std::string longDotted = "services.test." + std::string(300, 'L');
    ooClass* loaded = NewClass("loaded/Elsewhere");
    fNameSpace->RegisterClassLoader(NewLoader({loaded}));

    struct Case {
        std::string fName;
        ooClass* fExpected;
    };
    // A match needs the whole name, with dots or slashes, or the whole part after the last slash.
    // So Outer$Inner matches with its dollar sign, while lang.String, a cut-off name and a
    // trailing dot find nothing.
    const Case kCases[] = {
        {"java.lang.String", string},
        {"String", string},
        {"java/lang/String", string},
        {"Outer$Inner", nested},
        {"services.test.Outer$Inner", nested},
        {longDotted, longClass},
        {"lang.String", nullptr},
        {"Strin", nullptr},
        {"java.lang.String.", nullptr},
        {"loaded.Elsewhere", nullptr},  // only the class table is searched
    };
    for (const Case& c : kCases) EXPECT_EQ(fNameSpace->FindClassByAnyName(c.fName.c_str()), c.fExpected) << c.fName;
}

}  // namespace
