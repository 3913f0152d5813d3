// Class records: creation, the records hung off them with their memory counters, and the
// accessors whose answers are not plain field reads.
#include <gtest/gtest.h>

#include <cstring>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"

namespace {

class ClassRecordTest : public ClassLoadingTest {};

TEST_F(ClassRecordTest, NewRecordIsAnEmptyClassObjectOfItsNameSpace) {
    ooObject* loader = NewInstance(fClassClass);
    ooObject* domain = NewInstance(fClassClass);
    ooJClass* cls = NewClassRecord(fNameSpace, loader, domain);
    // Copied before the release so that the name the lock was given can still be checked below.
    ooCriticalSectionMD lock = cls->fClassLock;
    ooCriticalSection_Release(&cls->fClassLock);

    EXPECT_EQ(cls->fRecordSize, sizeof(ooJClass));
    // The check against sizeof follows any change of the layout; the literal fails when a field is
    // added or resized.
    EXPECT_EQ(cls->fRecordSize, 244u);
    EXPECT_EQ(cls->fNameSpace, fNameSpace);
    EXPECT_EQ(cls->fClassLoader, loader);
    EXPECT_EQ(cls->fProtectionDomain, domain);
    EXPECT_STREQ(lock.fName, "Class::Lock");
    // Its class is java.lang.Class: the class word holds that class's dispatch table.
    EXPECT_EQ(reinterpret_cast<ooObject*>(cls)->Class(), fClassClass);
    EXPECT_EQ(cls->fMonitor, nullptr);
    // The record was given a loader, which is what makes it collectable; the next test shows the
    // opposite answer for a null loader.
    EXPECT_TRUE(cls->IsCollectable());
    // Everything the parser fills starts empty.
    EXPECT_EQ(cls->fName, nullptr);
    EXPECT_EQ(cls->fSuperName, nullptr);
    EXPECT_EQ(cls->fMethods, nullptr);
    EXPECT_EQ(cls->fFields, nullptr);
    EXPECT_EQ(cls->fInterfaceNames, nullptr);
    EXPECT_EQ(cls->fStaticData, nullptr);
    EXPECT_EQ(cls->fConstants, nullptr);
    EXPECT_EQ(cls->fMethodCount + cls->fFieldCount + cls->fInterfaceCount, 0);
    // The OR is 0 only if all three flag words are 0.
    EXPECT_EQ(cls->fFlags | cls->fInternal | cls->fMoreFlags, 0);
    EXPECT_EQ(cls->SourceFile(), nullptr);
    EXPECT_EQ(cls->SourceDir(), nullptr);
}

TEST_F(ClassRecordTest, BeforeJavaLangClassExistsTheClassWordStaysAsAllocated) {
    // Imitates early bootstrap, when there is no java.lang.Class whose dispatch table a new record
    // could take. The saved fClassClass puts it back further down.
    fNameSpace->fClass_Class = nullptr;
    ooJClass* cls = NewClassRecord(fNameSpace, nullptr, nullptr);
    ooCriticalSection_Release(&cls->fClassLock);
    EXPECT_EQ(cls->fVTable, nullptr);
    EXPECT_FALSE(cls->IsCollectable());
    cls->fMoreFlags = ooPROXYCLASS;
    EXPECT_TRUE(cls->IsCollectable()) << "a proxy class can be unloaded without a loader";
    // Bootstrap repairs the word later, keeping the allocator's flag bits.
    fNameSpace->fClass_Class = fClassClass;
    // The 2 stands in the low bits that a table address leaves free. InstallClassWord must merge
    // the address with it: a table at 0x1000 gives the word 0x1002.
    cls->fVTable = reinterpret_cast<ooVTable*>(uintptr_t(2));
    InstallClassWord(cls, fNameSpace);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cls->fVTable),
              reinterpret_cast<uintptr_t>(fClassClass->fCVTable) | 2u);
}

TEST_F(ClassRecordTest, ConstantPoolIsOneBlockOfTagsThenValues) {
    ooJClass* cls = NewClass("a/Pool");
    // The counts try the rounding of the tag area to whole words: 1 tag takes 4 bytes, 5 take 8,
    // while 8 and 300 already fit exactly. Rounding up keeps the 32-bit values behind the tags
    // aligned.
    for (uint16_t count : {1, 5, 8, 300}) {
        NewConstantPool(cls, count);
        uint32_t tagBytes = (count + 3u) & ~3u;
        EXPECT_EQ(reinterpret_cast<uint8_t*>(cls->fConstants), cls->fTags + tagBytes) << count;
        EXPECT_EQ(cls->ConstantCount(), count);
        EXPECT_EQ(cls->fConstants[0], count) << "word 0 holds constant_pool_count";
        // At least, not exactly, since the allocator may hand out a larger block than was asked
        // for. For a count of 5 the pool needs 8 + 20 = 28 bytes.
        EXPECT_GE(NativeBlockSize(cls->fTags), tagBytes + 4u * count);
        FreeConstantPool(cls);
        // The count normally sits in word 0 of the freed block, so ConstantCount has to answer 0
        // for a class without a pool.
        EXPECT_EQ(cls->ConstantCount(), 0u);
    }
    // The class's own Class entry holds the record, marked resolved.
    NewConstantPool(cls, 3);
    cls->fTags[2] = ooCONST_CLASS | ooCONST_RESOLVED;
    cls->fConstants[2] = reinterpret_cast<uint32_t>(static_cast<ooClass*>(cls));
    cls->fTags[1] = ooCONST_UTF8;
    cls->fConstants[1] = reinterpret_cast<uint32_t>(cls->fName);
    EXPECT_TRUE(cls->ConstResolved(2));
    EXPECT_FALSE(cls->ConstResolved(1));
    EXPECT_EQ(cls->ConstClass(2), cls);
    EXPECT_EQ(cls->ConstString(1), cls->fName);
    FreeConstantPool(cls);
}

// Every block a class owns adds its size to one counter pair of the memory report and
// takes it away again when released.
TEST_F(ClassRecordTest, BlocksAreCountedInTheirCategoriesAndReleasedExactly) {
    const ooMemoryCategory kCategories[] = {kMemConstPool, kMemMethodBlocks, kMemFieldBlocks,
                                            kMemClassMeta, kMemStaticData, kMemByteCode};
    // The counters are shared with everything else that allocates, so the test compares
    // differences from these readings and never absolute values.
    MemoryUsageCounter before[6];
    for (int i = 0; i < 6; ++i) before[i] = MemoryUsageRead(kCategories[i]);

    ooJClass* cls = NewClass("a/Counted");
    NewConstantPool(cls, 10);
    ooMethod* methods = NewMethodArray(cls, 3);
    for (uint16_t i = 0; i < 3; ++i) methods[i].fClass = cls;
    NewFieldArray(cls, 2);
    NewInterfaceNames(cls, 2);
    AddThrowsList(cls, &methods[0], 1);
    AddThrowsList(cls, &methods[2], 4);
    // NewStaticData takes no size argument; it goes by fStaticSize, which therefore has to be set
    // first. With the size left at 0 it returns null, as the next test shows.
    cls->fStaticSize = 12;
    NewStaticData(cls);
    const uint8_t code[] = {0xB1};  // return
    methods[1].fByteCode = ooByteCode::Create(&methods[1], code, 1, 0, 0, nullptr, nullptr, nullptr);

    struct Expected {
        ooMemoryCategory fCategory;
        uint32_t fBlocks;
        uint32_t fBytes;
    } expected[] = {
        {kMemConstPool, 1, NativeBlockSize(cls->fTags)},
        {kMemMethodBlocks, 1, NativeBlockSize(cls->fMethods)},
        {kMemFieldBlocks, 1, NativeBlockSize(cls->fFields)},
        {kMemClassMeta, 3, NativeBlockSize(cls->fInterfaceNames) + NativeBlockSize(cls->fThrows) +
                               NativeBlockSize(cls->fThrows->fNext)},
        {kMemStaticData, 1, NativeBlockSize(cls->fStaticData)},
        {kMemByteCode, 1, NativeBlockSize(methods[1].fByteCode)},
    };
    // Entry i of expected belongs to kCategories[i], so both lists must keep the same order. The
    // three class-metadata blocks are the interface names and the two exception lists. Block sizes
    // were read while the blocks were still alive, as they cannot be asked for after the release.
    for (int i = 0; i < 6; ++i) {
        MemoryUsageCounter now = MemoryUsageRead(kCategories[i]);
        EXPECT_EQ(now.fBlocks - before[i].fBlocks, expected[i].fBlocks) << MemoryCategoryName(kCategories[i]);
        EXPECT_EQ(now.fBytes - before[i].fBytes, expected[i].fBytes) << MemoryCategoryName(kCategories[i]);
        // Guards the comparison above: if both sides were 0 it would pass without anything having
        // been counted.
        EXPECT_GT(expected[i].fBytes, 0u);
    }
    // Newest exception list first, each naming its method and count.
    EXPECT_EQ(cls->fThrows->fMethod, &methods[2]);
    EXPECT_EQ(cls->fThrows->fCount, 4);
    EXPECT_EQ(cls->fThrows->fNext->fMethod, &methods[0]);
    const uint8_t* statics = static_cast<const uint8_t*>(cls->fStaticData);
    // Stops the test here on null, because the loop below reads through the pointer.
    ASSERT_NE(statics, nullptr);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(statics[i], 0) << "static area starts cleared";

    // One call has to release everything made above, including the bytecode, which is reached only
    // through its method. The counters must then equal the first readings exactly.
    FreeClassBlocks(cls);
    for (int i = 0; i < 6; ++i) {
        MemoryUsageCounter now = MemoryUsageRead(kCategories[i]);
        EXPECT_EQ(now.fBlocks, before[i].fBlocks) << MemoryCategoryName(kCategories[i]);
        EXPECT_EQ(now.fBytes, before[i].fBytes) << MemoryCategoryName(kCategories[i]);
    }
    // The pointers are cleared along with the blocks, so the record does not keep addresses of
    // freed memory.
    EXPECT_EQ(cls->fMethods, nullptr);
    EXPECT_EQ(cls->fThrows, nullptr);
    EXPECT_EQ(cls->fConstants, nullptr);
}

TEST_F(ClassRecordTest, EmptyPartsAllocateNothing) {
    ooJClass* cls = NewClass("a/Empty");
    MemoryUsageCounter before = MemoryUsageRead(kMemStaticData);
    EXPECT_EQ(NewMethodArray(cls, 0), nullptr);
    EXPECT_EQ(NewFieldArray(cls, 0), nullptr);
    EXPECT_EQ(NewInterfaceNames(cls, 0), nullptr);
    // No size was set on this class, so its static area counts as empty.
    EXPECT_EQ(NewStaticData(cls), nullptr);
    EXPECT_EQ(MemoryUsageRead(kMemStaticData).fBlocks, before.fBlocks);
    // Must cope with a class whose parts are all null.
    FreeClassBlocks(cls);
}

TEST_F(ClassRecordTest, DebugAndAnnotationRecordsAreMadeOnceAndListsPushAtTheHead) {
    ooJClass* cls = NewClass("a/Annotated");
    ClassDebugInfo* debug = ooClass::DebugInfo(cls);
    // The first call creates the record and later calls return the same one, so the source file
    // set below is seen by SourceFile.
    EXPECT_EQ(ooClass::DebugInfo(cls), debug);
    EXPECT_EQ(debug->fReserved, 0u);
    debug->fSourceFile = fNameSpace->Intern("Annotated.java", -1);
    EXPECT_EQ(cls->SourceFile(), debug->fSourceFile);
    EXPECT_EQ(cls->SourceDir(), nullptr);

    ooField* fields = NewFieldArray(cls, 2);
    ooMethod* methods = NewMethodArray(cls, 1);
    FieldAnnotationInfo* first = AddFieldAnnotationInfo(cls, &fields[0]);
    FieldAnnotationInfo* second = AddFieldAnnotationInfo(cls, &fields[1]);
    MethodAnnotationInfo* method = AddMethodAnnotationInfo(cls, &methods[0]);
    ClassAnnotationInfo* info = ClassAnnotationInfoOf(cls);
    // Each addition becomes the new head, so the list runs from the second field's record to the
    // first's.
    EXPECT_EQ(info->fFields, second);
    EXPECT_EQ(second->fNext, first);
    EXPECT_EQ(first->fField, &fields[0]);
    EXPECT_EQ(info->fMethods, method);
    EXPECT_EQ(method->fVisibleParameterCount + method->fInvisibleParameterCount, 0);
    FreeClassBlocks(cls);
    EXPECT_EQ(cls->fExtraAttributes, nullptr);
    EXPECT_EQ(cls->fDebugInfo, nullptr);
}

// The method queries whose answers combine bits.
TEST(MethodRecordTest, ConstructorAccessAndWidthQueries) {
    // The expected answers follow two rules. A constructor has the constructor bit without the
    // static bit. A method is friendly when none of public, private and protected is set, whatever
    // other bits it has; that is why the constructor-and-static case is friendly too.
    struct Case {
        uint16_t fFlags;
        bool fConstructor;
        bool fFriendly;
    } cases[] = {
        {ooCONSTRUCTOR | ooPUBLIC, true, false},      // <init>
        {ooCONSTRUCTOR | ooSTATIC, false, true},      // <clinit> carries the bit but is no constructor
        {ooPRIVATE, false, false},
        {ooPROTECTED | ooFINAL, false, false},
        {ooFINAL | ooSYNC, false, true},
    };
    for (const Case& c : cases) {
        // Zeroed, so the answers can come only from the flags set on the next line.
        ooMethod method{};
        method.fFlags = c.fFlags;
        EXPECT_EQ(method.IsConstructor(), c.fConstructor) << std::hex << c.fFlags;
        EXPECT_EQ(method.IsFriendly(), c.fFriendly) << std::hex << c.fFlags;
    }
    ooField field{};
    // Arrays and objects have separate bits, and either one alone makes the field a reference. The
    // 64-bit width is a bit of its own that does not.
    field.fFlags = ooARRAYREF;
    EXPECT_TRUE(field.IsReference());
    field.fFlags = ooOBJECTREF;
    EXPECT_TRUE(field.IsReference());
    field.fFlags = oo64BITWIDE | ooSTATIC;
    EXPECT_FALSE(field.IsReference());
    EXPECT_TRUE(field.Is64BitWide());
}

}  // namespace
