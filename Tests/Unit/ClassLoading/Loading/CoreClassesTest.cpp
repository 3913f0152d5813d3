// The bootstrap from the built-in System.kep: every core class loaded, linked and
// prepared, nothing loaded that the core classes and the members bound for the collector
// and the threads do not need, the nine primitive classes
// and thirteen array classes filed, and the class words of strings and classes repaired.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/NameSpace/ooArrayClassFields.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"

namespace {

class CoreClasses : public ClassLoadingTest {
protected:
    void SetUp() override {
        ClassLoadingTest::SetUp();
        // Every well-known row unbound: rows bound by an earlier test name classes of
        // heaps that are gone.
        InitWellKnownSymbols();
        ForgetBuiltinArchives();
        ASSERT_TRUE(RegisterSystemArchive());
        PushBuiltinArchives(fNameSpace);
    }
    void TearDown() override {
        ooClassSearchStack::DeleteAll(fNameSpace);
        ForgetBuiltinArchives();
        ClassLoadingTest::TearDown();
    }
    std::vector<ooClass*> TableClasses() const {
        std::vector<ooClass*> classes;
        for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
            for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
                classes.push_back(cls);
        return classes;
    }
};

TEST_F(CoreClasses, TheBootstrapLoadsExactlyTheCoreClassesAndWhatTheyNeed) {
    Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
    ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
    EXPECT_EQ(fNameSpace->fCoreClassesReady, 1);

    const char* kCore[] = {"java/lang/Object",        "java/lang/Class",
                           "java/lang/String",        "java/lang/Cloneable",
                           "java/lang/ref/SoftReference", "java/lang/ref/WeakReference",
                           "java/lang/ref/PhantomReference", "java/io/Serializable",
                           "java/io/Externalizable",  "java/lang/Throwable",
                           "java/lang/Error",         "java/lang/ClassLoader"};
    // Every ordinary class of the table is a core class or a superclass or superinterface
    // reached from one, and every class such a walk reaches is in the table.
    std::set<ooClass*> reached;
    std::vector<ooClass*> work;
    for (const char* name : kCore) {
        ooClass* cls = fNameSpace->FindLoadedClass(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_TRUE(cls->fInternal & ooRELATEDLOADED) << name;
        if (cls != fNameSpace->fClass_Object) {
            EXPECT_TRUE(cls->fFlags & ooRESOLVED) << name << " is prepared";
            EXPECT_TRUE(cls->fInternal & ooINITIALIZED) << name;
        }
        if (cls == fNameSpace->fClass_String) {
            // Its static initialiser waits for the first active use: what it makes must
            // not load during the bootstrap.
            EXPECT_NE(cls->fClinit, nullptr);
            EXPECT_FALSE(cls->fFlags & ooSTATICINITDONE) << name << " is not initialised yet";
        } else if (cls != fNameSpace->fClass_Object) {
            EXPECT_TRUE(cls->fFlags & ooSTATICINITDONE) << name << " is initialised";
        }
        work.push_back(cls);
    }
    // The classes whose members the bootstrap binds for the collector and the threads.
    for (const char* name : {"java/lang/Thread", "java/lang/ThreadDeath", "java/lang/Runtime"}) {
        ooClass* cls = fNameSpace->FindLoadedClass(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_TRUE(cls->fInternal & ooRELATEDLOADED) << name;
        work.push_back(cls);
    }
    while (!work.empty()) {
        ooClass* cls = work.back();
        work.pop_back();
        if (!reached.insert(cls).second) continue;
        if (cls->fSuperClass != nullptr) work.push_back(cls->fSuperClass);
        for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) work.push_back(cls->fInterfaceClasses[i]);
    }
    uint32_t primitives = 0, arrays = 0, ordinary = 0;
    for (ooClass* cls : TableClasses()) {
        if (cls->IsPrimitive()) {
            ++primitives;
        } else if (cls->IsArrayClass()) {
            ++arrays;
            EXPECT_EQ(static_cast<ooArrayClass*>(cls)->fDepth, 1u);
        } else {
            ++ordinary;
            EXPECT_TRUE(reached.count(cls)) << Text(cls->fName) << " was not needed by the core classes";
        }
        EXPECT_EQ(reinterpret_cast<uintptr_t>(cls->fVTable) & ~uintptr_t(3),
                  reinterpret_cast<uintptr_t>(fNameSpace->fClass_Class->fCVTable))
            << Text(cls->fName) << " has java.lang.Class as its class";
    }
    for (ooClass* cls : reached)
        EXPECT_EQ(fNameSpace->FindLoadedClass(Text(cls->fName)), cls) << Text(cls->fName) << " is filed";
    EXPECT_EQ(primitives, 9u);
    EXPECT_EQ(arrays, 13u);
    EXPECT_EQ(ordinary, reached.size());
    EXPECT_EQ(fNameSpace->fClassCount, fNameSpace->fClassesAdded);
    EXPECT_EQ(fNameSpace->fClassCount, 9u + 13u + reached.size());
}

TEST_F(CoreClasses, ArraysStringsAndTheHeapKnowTheirClasses) {
    Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
    ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
    ooNameSpace* ns = fNameSpace;
    struct Row {
        ooClass* fElement;
        ooClass* fArray;
        int fCode;
    } rows[] = {{ns->fClass_boolean, ns->fArray_boolean, 4}, {ns->fClass_char, ns->fArray_char, 5},
                {ns->fClass_float, ns->fArray_float, 6},     {ns->fClass_double, ns->fArray_double, 7},
                {ns->fClass_byte, ns->fArray_byte, 8},       {ns->fClass_short, ns->fArray_short, 9},
                {ns->fClass_int, ns->fArray_int, 10},        {ns->fClass_long, ns->fArray_long, 11}};
    for (const Row& row : rows) {
        ASSERT_NE(row.fArray, nullptr);
        EXPECT_EQ(ns->fJArrayClasses[row.fCode], row.fArray) << Text(row.fArray->fName);
        EXPECT_EQ(row.fElement->fArrayClass, row.fArray) << "cached on the element";
        EXPECT_EQ(ns->GetArrayClass(row.fElement), row.fArray);
    }
    for (int code = 0; code < 4; ++code) EXPECT_EQ(ns->fJArrayClasses[code], nullptr);
    EXPECT_EQ(ns->fClass_Object->fArrayClass, ns->fArray_Object);
    EXPECT_EQ(ns->fClass_Cloneable->fArrayClass, nullptr) << "Cloneable[] is filed but not cached";
    EXPECT_EQ(ns->FindArrayClass(ns->fClass_Cloneable, 1), ns->fClass_CloneableArray);
    EXPECT_EQ(ns->FindArrayClass(ns->fClass_Serializable, 1), ns->fClass_SerializableArray);
    EXPECT_STREQ(Text(ns->fArray_String->fName), "[Ljava/lang/String;");

    // All array classes share the two field records, but each class's values and each
    // class's static reference map are its own words.
    ooArrayClass* ints = static_cast<ooArrayClass*>(ns->fArray_int);
    ooArrayClass* strings = static_cast<ooArrayClass*>(ns->fArray_String);
    ASSERT_EQ(ints->fFields, strings->fFields);
    ASSERT_EQ(ints->fFieldCount, 2);
    EXPECT_STREQ(Text(ints->fFields[0].fName), "depth");
    EXPECT_STREQ(Text(ints->fFields[1].fName), "componentType");
    EXPECT_EQ(ArrayClassFieldAddress(ints, &ints->fFields[0]), &ints->fDepth);
    EXPECT_EQ(ArrayClassFieldAddress(strings, &strings->fFields[1]), &strings->fComponentClass);
    EXPECT_EQ(strings->fComponentClass, ns->fClass_String);
    for (ooArrayClass* array : {ints, strings}) {
        ASSERT_EQ(array->fGCStaticTableSize, 1u) << Text(array->fName);
        EXPECT_EQ(array->fGCStaticTable[0], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&array->fComponentClass)))
            << Text(array->fName) << " scans its own component class";
    }

    EXPECT_EQ(ns->fClass_String->fInstanceSize, (sizeof(ooString) + 3) & ~3u);
    EXPECT_TRUE(ns->fClass_String->fInternal & ooREFERENCES);
    EXPECT_EQ(gObjectHeap->fStringClass, ns->fClass_String);
    EXPECT_EQ(gObjectHeap->fClassClass, ns->fClass_Class);
    EXPECT_EQ(ooObjectModel_Services().fCharArrayClass, ns->fArray_char);
    // Interned strings made before java/lang/String existed now have it as their class.
    ooString* name = ns->fName_Object;
    EXPECT_EQ(reinterpret_cast<ooVTable*>(reinterpret_cast<ooObject*>(name)->fVTable & ~ooObject::kClassWordFlags)->fClass,
              ns->fClass_String);
    EXPECT_TRUE(ns->fClass_SoftReference->fMoreFlags & ooSOFTREFERENCE);
    EXPECT_TRUE(ns->fClass_WeakReference->fMoreFlags & ooWEAKREFERENCE);
    EXPECT_TRUE(ns->fClass_PhantomReference->fMoreFlags & ooPHANTOMREFERENCE);
}

// After the bootstrap, making an object with its constructor runs <init>()V of its class
// through the interpreter; a class without one gives NoSuchMethodError.
TEST_F(CoreClasses, ObjectsAreMadeWithTheirDefaultConstructorRun) {
    Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
    ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
    ooObject* object = nullptr;
    thrown = CatchThrow([&] { object = ooObject_New(fNameSpace->fClass_Object, 1); });
    ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(reinterpret_cast<ooVTable*>(object->fVTable & ~ooObject::kClassWordFlags)->fClass,
              fNameSpace->fClass_Object);

    ooClass* integer = nullptr;
    thrown = CatchThrow([&] {
        integer = fNameSpace->LoadClass("java/lang/Integer", nullptr, true, true, false, false, false);
    });
    ASSERT_NE(integer, nullptr) << (thrown.fTag ? static_cast<const char*>(thrown.fValue) : "");
    EXPECT_EQ(ThrownClass([&] { ooObject_New(integer, 1); }), "java/lang/NoSuchMethodError");
}

}  // namespace
