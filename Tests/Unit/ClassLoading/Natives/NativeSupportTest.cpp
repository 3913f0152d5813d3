// The registry of built-in native tables: registration and its refusals, the look-up of
// rows, binding native methods on their first call, and tables that override Java methods.
//
// The registry is process-wide and never emptied, so every test registers tables of class
// names of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Linkage/ooTransitionCache.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {

// Registers small tables of rows, each a method name, a descriptor and a function, and checks
// which function a method ends up with. RegisterNativeTable links a table into the registry,
// BuiltinNativeLookup searches it by class, name and descriptor, and LinkNativeMethod and
// ooNativeSupport_Override write the result into methods and code tables. The functions here serve
// as addresses to compare. Since registered tables stay linked after a test ends, tables and rows
// are static, and tests that bind methods register the table before they build the class.
int NativeOne() { return 1; }
// Each function returns a different number so that their bodies differ; a linker that merges equal
// functions could otherwise give two of them one address.
int NativeTwo() { return 2; }
int NativeThree() { return 3; }

// Rows and methods store functions as void*, so the typed pointer is cast once here.
void* Fn(int (*function)()) { return reinterpret_cast<void*>(function); }

class NativeSupport : public ClassLoadingTest {
protected:
    // A class with a code table of slots words (slot 0 the class, the rest cleared).
    ooJClass* NewClassWithCodeTable(const char* name, uint32_t slots) {
        ooJClass* cls = NewClass(name);
        void** table = static_cast<void**>(NativeAlloc(slots * sizeof(void*)));
        std::memset(table, 0, slots * sizeof(void*));
        table[0] = cls;
        cls->fCVTable = reinterpret_cast<ooVTable*>(table);
        return cls;
    }
    void** CodeTable(ooClass* cls) { return reinterpret_cast<void**>(cls->fCVTable); }
    // The kinds form a byte string that ends at a zero byte, which is why strlen can measure it.
    // Null, for a method that was not bound, gives an empty list.
    std::vector<uint8_t> Kinds(ooMethod* method) {
        const uint8_t* kinds = static_cast<const uint8_t*>(method->fArgumentKinds);
        if (kinds == nullptr) return {};
        return std::vector<uint8_t>(kinds, kinds + std::strlen(reinterpret_cast<const char*>(kinds)));
    }
};

TEST_F(NativeSupport, RegistrationLinksATableOnceAndRefusesASecondTableForTheClass) {
    static const ooNativeMethodRow kFirstRows[] = {
        {"one", "()I", Fn(NativeOne)},
        {nullptr, nullptr, nullptr},
    };
    static const ooNativeMethodRow kSecondRows[] = {
        {"one", "()I", Fn(NativeTwo)},
        {"two", "()I", Fn(NativeTwo)},
        {nullptr, nullptr, nullptr},
    };
    static ooNativeTable first = {"natives/test/Registered", kFirstRows, nullptr, nullptr};
    static ooNativeTable second = {"natives/test/Registered", kSecondRows, nullptr, nullptr};
    static ooNativeTable other = {"natives/test/Other", kSecondRows, nullptr, nullptr};

    // The order matters: first has to be in the registry before the same table and the rival are
    // offered, or neither refusal could happen.
    EXPECT_EQ(RegisterNativeTable(&first), ooNativeRegistration::kRegistered);
    EXPECT_NE(NativeTransitionCache(), nullptr) << "the first registration makes the transition cache";
    EXPECT_EQ(NativeTransitionCache()->fBucketCount, uint32_t{ooTransitionCache::kBucketCount});
    EXPECT_EQ(RegisterNativeTable(&first), ooNativeRegistration::kAlreadyRegistered);
    EXPECT_EQ(RegisterNativeTable(&second), ooNativeRegistration::kClassTaken);
    // A refused table is left untouched. Links set on it would lead into a registry that does not
    // contain it.
    EXPECT_EQ(second.fNext, nullptr);
    EXPECT_EQ(second.fPrevious, nullptr);
    EXPECT_EQ(RegisterNativeTable(&other), ooNativeRegistration::kRegistered);
    // New tables go behind the last one. The refused table left no gap, so other directly follows
    // first.
    EXPECT_EQ(first.fNext, &other);
    EXPECT_EQ(other.fPrevious, &first);

    // Only the first table of a class is ever searched.
    EXPECT_EQ(BuiltinNativeLookup("natives/test/Registered", "one", "()I"), Fn(NativeOne));
    // Only the refused table has a row "two" for this class, and its rows are not merged into the
    // first.
    EXPECT_EQ(BuiltinNativeLookup("natives/test/Registered", "two", "()I"), nullptr);
    EXPECT_EQ(BuiltinNativeLookup("natives/test/Other", "two", "()I"), Fn(NativeTwo));
}

TEST_F(NativeSupport, TheExportedCallReportsARefusalAndNeverLinksACycle) {
    static const ooNativeMethodRow kRows[] = {
        {"one", "()I", Fn(NativeOne)},
        {nullptr, nullptr, nullptr},
    };
    static ooNativeTable table = {"natives/test/Twice", kRows, nullptr, nullptr};
    static ooNativeTable rival = {"natives/test/Twice", kRows, nullptr, nullptr};
    // Its link is already set before it is offered, which counts as being part of some list, so it
    // is refused although its class name is new.
    static ooNativeTable linked = {"natives/test/Linked", kRows, &table, nullptr};

    testing::internal::CaptureStderr();
    ooNativeSupport_Register(&table);
    // The second offer must be recognised as the same table, not taken for a rival of the same
    // class, which would print a message.
    ooNativeSupport_Register(&table);
    std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "") << "offering the same table again changes nothing and says nothing";

    testing::internal::CaptureStderr();
    ooNativeSupport_Register(&rival);
    ooNativeSupport_Register(&linked);
    ooNativeSupport_Register(nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    // One line for each refused call, in the order of the calls. A null table has no name to print
    // and appears as (none).
    EXPECT_EQ(said,
              "Native table for natives/test/Twice ignored: a table for this class is already registered\n"
              "Native table for natives/test/Linked ignored: the table has no class name or is linked elsewhere\n"
              "Native table for (none) ignored: the table has no class name or is linked elsewhere\n");

    // Appending a table that is already last would make it its own neighbour, and a look-up that
    // misses would then go round for ever.
    EXPECT_NE(table.fNext, &table);
    EXPECT_NE(table.fPrevious, &table);
    EXPECT_EQ(rival.fPrevious, nullptr);
    // A look-up of a class nobody registered walks the whole registry and ends.
    EXPECT_EQ(BuiltinNativeLookup("natives/test/Nobody", "one", "()I"), nullptr);
    // The table has a matching row, but it was refused, so the row cannot be found.
    EXPECT_EQ(BuiltinNativeLookup("natives/test/Linked", "one", "()I"), nullptr);
}

TEST_F(NativeSupport, LookupMatchesNameAndDescriptorExactly) {
    static const ooNativeMethodRow kRows[] = {
        {"value", "()I", Fn(NativeOne)},
        {"value", "(I)I", Fn(NativeTwo)},
        {"value", "(I)I", Fn(NativeThree)},
        {"other", "()V", Fn(NativeThree)},
        {nullptr, nullptr, nullptr},
    };
    static ooNativeTable table = {"natives/test/Lookup", kRows, nullptr, nullptr};
    // A null row array is accepted at registration, so the look-up must check for it before
    // reading a first row.
    static ooNativeTable noRows = {"natives/test/NoRows", nullptr, nullptr, nullptr};
    ASSERT_EQ(RegisterNativeTable(&table), ooNativeRegistration::kRegistered);
    ASSERT_EQ(RegisterNativeTable(&noRows), ooNativeRegistration::kRegistered);

    struct Case {
        const char* fClass;
        const char* fMethod;
        const char* fSignature;
        void* fExpected;
    };
    // The misses are near ones. "valu" and "Look" are beginnings of registered names and "Lookup2"
    // is longer than one, so a comparison that stops early would wrongly match. The others pair a
    // known method name with the wrong descriptor.
    const Case kCases[] = {
        {"natives/test/Lookup", "value", "()I", Fn(NativeOne)},
        {"natives/test/Lookup", "value", "(I)I", Fn(NativeTwo)},  // the first matching row
        {"natives/test/Lookup", "other", "()V", Fn(NativeThree)},
        {"natives/test/Lookup", "value", "(J)I", nullptr},
        {"natives/test/Lookup", "valu", "()I", nullptr},
        {"natives/test/Lookup", "other", "()I", nullptr},
        {"natives/test/Look", "value", "()I", nullptr},
        {"natives/test/Lookup2", "value", "()I", nullptr},
        {"natives/test/NoRows", "value", "()I", nullptr},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(BuiltinNativeLookup(c.fClass, c.fMethod, c.fSignature), c.fExpected)
            << c.fClass << "." << c.fMethod << c.fSignature;
    }
}

TEST_F(NativeSupport, ANativeMethodIsBoundOnItsFirstCall) {
    static const ooNativeMethodRow kRows[] = {
        {"count", "(Ljava/lang/String;)I", Fn(NativeOne)},
        {"sum", "(IJ)V", Fn(NativeTwo)},
        {nullptr, nullptr, nullptr},
    };
    static ooNativeTable table = {"natives/test/Bound", kRows, nullptr, nullptr};
    ASSERT_EQ(RegisterNativeTable(&table), ooNativeRegistration::kRegistered);
    // Six slots, so that the offsets 3 and 4 given to the methods below lie inside the table.
    ooJClass* cls = NewClassWithCodeTable("natives/test/Bound", 6);
    ooMethod* methods = SetMethods(cls, {
                                            {"count", "(Ljava/lang/String;)I", ooNATIVE},
                                            {"sum", "(IJ)V", ooNATIVE | ooSTATIC | ooCOMPILEDNATIVE},
                                        });
    // fOffset is the method's index in the code table, set by hand here because the class is not
    // linked.
    methods[0].fOffset = 3;
    methods[1].fOffset = 4;

    // The function is both returned and kept in fNativeProc, which later calls go by.
    EXPECT_EQ(LinkNativeMethod(&methods[0], true), Fn(NativeOne));
    EXPECT_EQ(methods[0].fNativeProc, Fn(NativeOne));
    EXPECT_EQ(methods[0].fFlags & ooMETHOD_ENGINE_1000, 0) << "a built-in row is not a JNI binding";
    // Binding also fills in the argument kinds, one list for each method's own descriptor.
    EXPECT_EQ(Kinds(&methods[0]), (std::vector<uint8_t>{0x57, 0x70}));
    EXPECT_EQ(CodeTable(cls)[3], nullptr) << "only compiled natives take the code-table slot";

    // The flag that asks for an exception makes no difference when a row is found.
    EXPECT_EQ(LinkNativeMethod(&methods[1], false), Fn(NativeTwo));
    // This method carries ooCOMPILEDNATIVE, so its function goes into slot 4 as well, while slot 3
    // of the first method stayed null.
    EXPECT_EQ(CodeTable(cls)[4], Fn(NativeTwo));
    EXPECT_EQ(Kinds(&methods[1]), (std::vector<uint8_t>{0x15, 0x80}));

    // Once bound, the method keeps its function.
    methods[0].fNativeProc = Fn(NativeThree);
    EXPECT_EQ(LinkNativeMethod(&methods[0], true), Fn(NativeThree));
}

TEST_F(NativeSupport, AnUnknownNativeThrowsUnsatisfiedLinkErrorOrGivesNull) {
    static const ooNativeMethodRow kRows[] = {
        {"known", "()V", Fn(NativeOne)},
        {nullptr, nullptr, nullptr},
    };
    static ooNativeTable table = {"natives/test/Unknown", kRows, nullptr, nullptr};
    ASSERT_EQ(RegisterNativeTable(&table), ooNativeRegistration::kRegistered);
    ooJClass* cls = NewClassWithCodeTable("natives/test/Unknown", 4);
    ooJClass* bare = NewClass("natives/test/NoTable");
    ooMethod* missing = SetMethods(cls, {{"missing", "()V", ooNATIVE}});
    // The method name matches the registered row, but the class does not, so this covers a class
    // with no table at all. The other method covers a table without the row.
    ooMethod* noTable = SetMethods(bare, {{"known", "()V", ooNATIVE}});

    for (ooMethod* method : {missing, noTable}) {
        // The throwing attempt comes first, and the second call then runs on the same method, so a
        // failure must not leave it half bound.
        EXPECT_EQ(ThrownClass([&] { LinkNativeMethod(method, true); }), "java/lang/UnsatisfiedLinkError");
        // Starts at a value that is not null, so the null checked below must have come from the
        // call.
        void* result = reinterpret_cast<void*>(1);
        EXPECT_EQ(ThrownClass([&] { result = LinkNativeMethod(method, false); }), "");
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(method->fNativeProc, nullptr);
        EXPECT_EQ(method->fArgumentKinds, nullptr);
    }
}

TEST_F(NativeSupport, ATableOverridesJavaMethodsButLeavesNativeOnes) {
    static const ooNativeMethodRow kRows[] = {
        {"compute", "(I)I", Fn(NativeOne)},
        {"declared", "()V", Fn(NativeTwo)},
        {"absent", "()V", Fn(NativeThree)},
        {nullptr, nullptr, nullptr},
    };
    static ooNativeTable table = {"natives/test/Override", kRows, nullptr, nullptr};
    ASSERT_EQ(RegisterNativeTable(&table), ooNativeRegistration::kRegistered);
    ooJClass* cls = NewClassWithCodeTable("natives/test/Override", 6);
    ooMethod* methods = SetMethods(cls, {
                                            {"compute", "(J)I", ooPUBLIC},
                                            {"compute", "(I)I", ooPUBLIC},
                                            {"declared", "()V", ooNATIVE},
                                            {"plain", "()V", ooPUBLIC},
                                        });
    // Method i gets slot 2 + i, so compute with (I)I, at index 1, owns slot 3 and plain owns slot
    // 5.
    for (uint16_t i = 0; i < 4; ++i) methods[i].fOffset = 2u + i;
    // A made-up address that is only compared, not called. A slot that still holds it was not
    // touched.
    void* const kEntry = reinterpret_cast<void*>(0x1234);
    for (uint32_t slot = 2; slot < 6; ++slot) CodeTable(cls)[slot] = kEntry;

    ooNativeSupport_Override(cls);

    EXPECT_EQ(methods[1].fNativeProc, Fn(NativeOne));
    // The method was declared in Java, so the native flag has to be added for it to be treated as
    // native from now on.
    EXPECT_NE(methods[1].fFlags & ooNATIVE, 0);
    EXPECT_EQ(CodeTable(cls)[3], Fn(NativeOne)) << "calls through the slot run the row's function";
    EXPECT_EQ(Kinds(&methods[1]), (std::vector<uint8_t>{0x57, 0x50}));
    // Another descriptor, a declared native and a method without a row stay as they were.
    EXPECT_EQ(methods[0].fNativeProc, nullptr);
    EXPECT_EQ(methods[0].fFlags & ooNATIVE, 0);
    EXPECT_EQ(CodeTable(cls)[2], kEntry);
    // This method has a row, but being native already it is left for LinkNativeMethod to bind on
    // its first call.
    EXPECT_EQ(methods[2].fNativeProc, nullptr);
    EXPECT_EQ(CodeTable(cls)[4], kEntry);
    EXPECT_EQ(methods[3].fNativeProc, nullptr);
    EXPECT_EQ(CodeTable(cls)[5], kEntry);

    // A class without a table is left alone.
    ooJClass* bare = NewClassWithCodeTable("natives/test/NoOverride", 3);
    // Name and descriptor equal a row registered for another class, so the override must also go
    // by the class name.
    ooMethod* plain = SetMethods(bare, {{"compute", "(I)I", ooPUBLIC}});
    ooNativeSupport_Override(bare);
    EXPECT_EQ(plain->fNativeProc, nullptr);
    EXPECT_EQ(plain->fFlags & ooNATIVE, 0);
}

}  // namespace
