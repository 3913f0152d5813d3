// The key table's rows as a reader of a memory image sees them: the header leads to them,
// every name is a terminated, padded, unique key, the opcode block follows the opcode
// table, and the layout rows are the offsets and sizes of the records this build uses.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Execution/KeyTable/ooKeyTableRows.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooNativeThreadGroup.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Utilities/ooKeyTableHeader.h"

namespace {

// Goes through the header word instead of naming VMKeyTableRows, so the tests below read the table
// by the same path as an outside reader. The word holds a 32-bit address, which uintptr_t widens
// to pointer size where needed.
const ooKeyTableRow* Rows() {
    return reinterpret_cast<const ooKeyTableRow*>(static_cast<uintptr_t>(VMKeyTable.fWords[kKeyWordRows]));
}

// The length is capped at the size of the field, so a name that lacks its NUL comes back as the
// full field instead of running on into the bytes behind it.
std::string NameOf(const ooKeyTableRow& row) { return std::string(row.fName, strnlen(row.fName, sizeof row.fName)); }

// The row of that name, or null.
const ooKeyTableRow* Find(const char* name) {
    // A linear scan that returns the first match. Names are checked to be unique below, so the
    // first match is also the only one.
    for (uint32_t i = 0; i < kKeyTableRowCount; i++) {
        if (NameOf(Rows()[i]) == name) return &Rows()[i];
    }
    return nullptr;
}

TEST(KeyTableRowsTest, TheHeaderLeadsToTheRows) {
    const uint32_t* words = VMKeyTable.fWords;
    // Both sides are compared as 32-bit values, because a header word cannot hold more than that.
    EXPECT_EQ(words[kKeyWordRows], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(VMKeyTableRows)));
    // 254 rows come before the opcodes and 256 opcode rows follow: 254 + 256 = 510.
    EXPECT_EQ(words[kKeyWordRowCount], 510u);
    EXPECT_EQ(words[kKeyWordRowSize], 68u);
    EXPECT_EQ(words[kKeyWordMagic], 0x5AB0BEEFu);
    EXPECT_EQ(words[kKeyWordVersion], 6u);
}

TEST(KeyTableRowsTest, EveryNameIsATerminatedPaddedUniqueKey) {
    std::set<std::string> seen;
    for (uint32_t i = 0; i < kKeyTableRowCount; i++) {
        const ooKeyTableRow& row = Rows()[i];
        // strnlen answers the full field size when it finds no NUL, which is what the strict
        // comparison on the next line catches.
        size_t length = strnlen(row.fName, sizeof row.fName);
        ASSERT_LT(length, sizeof row.fName) << "row " << i << " has no NUL";
        // Starts at the terminator itself and runs to the end of the field, so stale bytes behind
        // a short name fail too.
        for (size_t j = length; j < sizeof row.fName; j++) ASSERT_EQ(row.fName[j], 0) << "row " << i << " padding";
        std::string name = NameOf(row);
        EXPECT_EQ(name.compare(0, 2, "__"), 0) << name;
        // The prefix "__" and the suffix "_key" take six characters, so a longer name has at least
        // one character of its own. The check must stop the test here, since the substr below
        // computes size() - 4, which would wrap around for a name shorter than four.
        ASSERT_GT(name.size(), 6u) << i;
        EXPECT_EQ(name.substr(name.size() - 4), "_key") << name;
        // Tests ASCII ranges directly rather than calling isalnum, whose answer depends on the
        // locale.
        for (char c : name) ASSERT_TRUE(c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << name;
        // insert reports false in second when the name is already in the set, so a duplicate is
        // named at its second row.
        EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
    }
}

// Pins chosen names to fixed row numbers. Neighbours such as 253 and 254 fix a border from both
// sides, so a row added or dropped before it shows up here even when every name is still valid.
TEST(KeyTableRowsTest, EachBlockStartsAtItsRow) {
    struct Case {
        uint32_t fRow;
        const char* fName;
    } cases[] = {
        {0, "__ooVARNE_PROFILER_key"},          {15, "__ooFRIENDLY_key"},
        {16, "__ooPUBLIC_key"},                 {59, "__ooBUSY_key"},
        {60, "__ooMemory_fStringClass_key"},    {253, "__ooNativeThreadGroup_fThreads_key"},
        {254, "__kOP_nop_key"},                 {509, "__kOP_breakpoint_key"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOf(Rows()[c.fRow]), c.fName) << c.fRow;
    EXPECT_EQ(kKeyRowsOpcodes, 254u);
}

TEST(KeyTableRowsTest, OpcodeRowsFollowTheOpcodeTable) {
    for (uint32_t opcode = 0; opcode < 256; opcode++) {
        // The opcode is the offset into its block: opcode 0x2A (42) is row 254 + 42 = 296, and
        // opcode 255 is row 509, the last of the table.
        const ooKeyTableRow& row = Rows()[kKeyRowsOpcodes + opcode];
        EXPECT_EQ(NameOf(row), std::string("__kOP_") + kOpcodeName[opcode] + "_key");
        EXPECT_EQ(row.fValue, opcode) << NameOf(row);
    }
    // The loop above takes its names from kOpcodeName, so it would follow a reordered name table.
    // These literal numbers tie two names to their opcodes independently of it.
    ASSERT_NE(Find("__kOP_invokevirtual_q_key"), nullptr);
    EXPECT_EQ(Find("__kOP_invokevirtual_q_key")->fValue, 227u);
    EXPECT_EQ(Find("__kOP_aload_0_key")->fValue, 0x2Au);
}

// Switch and flag rows carry the values readers are promised.
TEST(KeyTableRowsTest, FixedRowsCarryTheirValues) {
    // The expected values are written as literals, not as the VM's constants, so a changed
    // constant fails here even if the table changed along with it. The string rows fit together:
    // the flags 1, 2 and 4 fill the low three bits, and the length mask 0xFFFFFFF8 is exactly the
    // remaining 29.
    struct Case {
        const char* fName;
        uint32_t fValue;
    } cases[] = {
        {"__ooVARNE_PROFILER_key", 0},   {"__ooFAST_LOOKUPINTERFACE_key", 1}, {"__BUILT_FOR_DEBUG_key", 1},
        {"__ooFAST_THREAD_ID_key", 1},   {"__ooPROTECTED_key", 3},            {"__ooABSTRACT_BIT_key", 28},
        {"__ooVOLATILE_key", 0x80},      {"__oo64BITWIDE_BITPOS_key", 13},    {"__ooBUSY_key", 0x8000},
        {"__ooJClass_kString_key", 8},   {"__ooCRITICALSECTION_RETADDR_key", 1},
        {"__ooString_fConst_key", 1},    {"__ooString_fFixed_key", 2},        {"__ooString_fCollectable_key", 4},
        {"__ooString_fUTFLengthMask_key", 0xFFFFFFF8u},
        {"__ooDebugger_kContinue_key", 5},
    };
    for (const Case& c : cases) {
        const ooKeyTableRow* row = Find(c.fName);
        // Ends the test on a missing row, because the next line reads through the pointer.
        ASSERT_NE(row, nullptr) << c.fName;
        EXPECT_EQ(row->fValue, c.fValue) << c.fName;
    }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#define AT(type, member) static_cast<uint32_t>(offsetof(type, member))

// A reader that follows these rows through a memory image reads the VM's own fields.
TEST(KeyTableRowsTest, LayoutRowsAreTheRecordsOffsets) {
    // Expected offsets come from the records themselves, so moving a member moves both sides only
    // if the table is computed from the same record. A key need not be spelled like the member
    // behind it: __ooField_fAddress_key is the offset of fOffset. Nested members add up, as for
    // the monitor's owning thread, which is the offset of fSection in Condition plus that of
    // fOwningThread within the section. The chunk link lies behind 1000 object references.
    struct Case {
        const char* fName;
        uint32_t fValue;
    } cases[] = {
        {"__ooMemory_fHeapList_key", AT(ooMemory, fHeapList)},
        {"__ooMemory_fGlobalRefs_key", AT(ooMemory, fGlobalRefs)},
        {"__ooMemory_Block_fObjectMap_key", AT(ooMemory::Block, fObjectMap)},
        {"__ooMemoryChunk_fNext_key", static_cast<uint32_t>(sizeof(ObjectRef) * 1000)},
        {"__ObjectRef_sizeof_key", sizeof(ObjectRef)},
        {"__ooVTable_fMTable_key", AT(ooVTable, fMTable)},
        {"__ooObject_fMonitor_key", 4},
        {"__ooArray_fLength_key", 8},
        {"__ooArray_fDouble_key", 16},
        {"__ooArray_fString_key", 16},
        {"__ooMethod_fInvoker_key", AT(ooMethod, fInvoker)},
        {"__ooMethod_sizeof_key", sizeof(ooMethod)},
        {"__ooField_fAddress_key", AT(ooField, fOffset)},
        {"__ooClass_fSuperClass_key", AT(ooClass, fSuperName)},
        {"__ooClass_fClassLock_key", AT(ooClass, fClassLock)},
        {"__ooClass_fITable_key", AT(ooClass, fITable)},
        {"__ooClass_sizeof_key", sizeof(ooClass)},
        {"__ooJClass_fTags_key", AT(ooJClass, fTags)},
        {"__ooJClass_sizeof_key", sizeof(ooJClass)},
        {"__ooByteCode_fCode_key", AT(ooByteCode, fCode)},
        {"__ooFrame_fParentFP_key", AT(ooFrame, fPC)},
        {"__ooFrame_sizeof_key", sizeof(ooFrame)},
        {"__ooILinkFrame_fFSP_key", AT(ooILinkFrame, fFSP)},
        {"__ooGCFrame_fObjects_key", AT(ooGCFrame, fObjects)},
        {"__ooNameSpace_fConstStrHT_key", AT(ooNameSpace, fConstStrHT)},
        {"__ooNameSpace_sizeof_key", sizeof(ooNameSpace)},
        {"__ooJThread_fThreadQueue_next_key", AT(ooThread, fThreadQueue_next)},
        {"__ooThreadPlatform_fPID_key", AT(ooThread, fPID)},
        {"__ooThread_fLinkFrameQueue_key", AT(ooThread, fLinkFrameQueue)},
        {"__ooObjMonitor_fOwningThread_key", AT(Condition, fSection) + AT(ooCriticalSectionMD, fOwningThread)},
        {"__ooCriticalSectionMD_fPrev_key", AT(ooCriticalSectionMD, fPrev)},
        {"__Condition_fKey_key", AT(Condition, fKey)},
        {"__ooTransitionVector_resolved_fAddress_key", AT(ooTransitionVector, fOffset)},
        {"__ooTransitionVector_resolved_fMethod_key", AT(ooTransitionVector, fMethod)},
        {"__ooString_fUTFText_key", AT(ooString, fUTFText)},
        {"__ooCatchHandler_fRegisters_key", AT(ooCatchHandler, fRegisters)},
        {"__ooCatchHandler_sizeof_key", sizeof(ooCatchHandler)},
        {"__ooRegisters_SP_key", AT(ooRegisters, fSP)},
        {"__ooNativeThreadGroup_fThreads_key", AT(ooNativeThreadGroup, fThreads)},
    };
    for (const Case& c : cases) {
        const ooKeyTableRow* row = Find(c.fName);
        ASSERT_NE(row, nullptr) << c.fName;
        EXPECT_EQ(row->fValue, c.fValue) << c.fName;
    }
}
#undef AT
#pragma GCC diagnostic pop

// Only the compiler's basic-block record is missing from this VM, and only its rows say so.
TEST(KeyTableRowsTest, OnlyTheMissingRecordCarriesTheNoFieldValue) {
    // Names are collected and compared as a whole set, so the test fails both when another row
    // carries the marker and when one of the three expected rows does not.
    std::set<std::string> missing;
    for (uint32_t i = 0; i < kKeyTableRowCount; i++) {
        if (Rows()[i].fValue == kKeyTableNoSuchField) missing.insert(NameOf(Rows()[i]));
    }
    std::set<std::string> expected = {"__ooBasicBlock_fOrgOpCode_key", "__ooBasicBlock_fCompiled_key",
                                      "__ooBasicBlock_fCompiledCode_key"};
    EXPECT_EQ(missing, expected);
}

}  // namespace
