// The live-pointer analysis: maps at instructions of hand-made code, on every path (the
// debugger's maps) and on some path, the forms quickening writes, the
// cache of maps, and the code the analysis gives up on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/LivePointers/ooLivePointerMap.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "Execution/Interpreter/ooOpcodes.h"

namespace {

typedef std::vector<uint8_t> Bytes;

class LivePointerTest : public ClassLoadingTest {
protected:
    void SetUp() override {
        ClassLoadingTest::SetUp();
        fClass = NewClass("t/Maps");
        NewConstantPool(fClass, 40);
    }

    // A method of the test class with class-file code (big-endian operands).
    ooMethod* Method(const char* signature, uint16_t flags, const Bytes& code, uint16_t maxStack,
                     uint16_t maxLocals, const Bytes& handlers = {}) {
        ooMethod* method = NewMethodArray(fClass, 1);
        method->fClass = fClass;
        method->fName = fNameSpace->Intern("m", -1);
        method->fSignature = fNameSpace->Intern(signature, -1);
        method->fFlags = flags;
        method->fByteCode = ooByteCode::Create(method, code.data(), static_cast<uint32_t>(code.size()), maxStack,
                                               maxLocals, handlers.empty() ? nullptr : handlers.data(), nullptr,
                                               nullptr);
        return method;
    }
    const uint8_t* At(ooMethod* method, uint32_t pc) { return method->fByteCode->Code() + pc; }
    // The debugger's map without a frame: a block's own entry bits.
    ooLivePointerMap* MapAt(ooMethod* method, uint32_t pc) { return GetLivePointerMap(method, At(method, pc), nullptr, nullptr); }
    uint32_t MayLocals(ooMethod* method, uint32_t pc) {
        uint32_t bits[4] = {};
        EXPECT_TRUE(ReferenceLocalsAt(method, At(method, pc), bits));
        return bits[0];
    }

    ooJClass* fClass = nullptr;
};

TEST_F(LivePointerTest, ParametersOfStaticAndInstanceMethodsAtTheFirstInstruction) {
    const Bytes code = {kJOP_return};
    ooMethod* shared = Method("(Ljava/lang/String;I)V", ooSTATIC, code, 0, 2);
    ooLivePointerMap* map = MapAt(shared, 0);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsLiveLocal(0));
    EXPECT_FALSE(map->IsLiveLocal(1));
    EXPECT_EQ(map->fTop, -1);
    ooMethod* own = Method("(Ljava/lang/String;I)V", 0, code, 0, 3);
    map = MapAt(own, 0);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsLiveLocal(0));
    EXPECT_TRUE(map->IsLiveLocal(1));
    EXPECT_FALSE(map->IsLiveLocal(2));
    // Wide parameters take two locals, neither a reference; arrays are references.
    ooMethod* wide = Method("(J[ILjava/lang/Object;D[[J)V", ooSTATIC, code, 0, 8);
    map = MapAt(wide, 0);
    ASSERT_NE(map, nullptr);
    const bool expected[8] = {false, false, true, true, false, false, true, false};
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(map->IsLiveLocal(i), expected[i]) << i;
}

TEST_F(LivePointerTest, ALocalThatIsAReferenceOnOnlyOnePathIsLiveOnlyOnSomePath) {
    // 0 iload_0; 1 ifeq 10; 4 aconst_null; 5 astore_1; 6 goto 12; 9 nop; 10 iconst_1;
    // 11 istore_1; 12 return.
    const Bytes code = {kJOP_iload_0, kJOP_ifeq, 0, 9, kJOP_aconst_null, kJOP_astore_1, kJOP_goto, 0, 6,
                        kJOP_nop, kJOP_iconst_1, kJOP_istore_1, kJOP_return};
    ooMethod* method = Method("(I)V", ooSTATIC, code, 1, 2);
    ooLivePointerMap* map = MapAt(method, 6);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsLiveLocal(1)) << "a reference on the one path into the goto's block";
    map = MapAt(method, 12);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->IsLiveLocal(1)) << "a number on the other path";
    EXPECT_EQ(MayLocals(method, 12), 0x2u) << "on some path it is one";
    EXPECT_EQ(MayLocals(method, 10), 0x0u);
}

TEST_F(LivePointerTest, AHandlerStartsWithTheExceptionOnTheStack) {
    // 0 aload_0; 1 astore_1; 2 return; handler at 3: astore_2; 4 return. Range [0, 2).
    const Bytes code = {kJOP_aload_0, kJOP_astore_1, kJOP_return, kJOP_astore_2, kJOP_return};
    const Bytes handlers = {0, 1, 0, 0, 0, 2, 0, 3, 0, 0};
    ooMethod* method = Method("(Ljava/lang/Object;)V", ooSTATIC, code, 1, 3, handlers);
    ooLivePointerMap* map = MapAt(method, 3);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->fTop, 0);
    EXPECT_TRUE(map->IsLiveStack(0));
    EXPECT_TRUE(map->IsLiveLocal(0));
    EXPECT_FALSE(map->IsLiveLocal(1)) << "stored during the range: not a reference throughout it";
    EXPECT_EQ(MayLocals(method, 3), 0x3u) << "but it may be one when the exception comes";
    map = MapAt(method, 4);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsLiveLocal(2));
    EXPECT_EQ(map->fTop, -1);
}

TEST_F(LivePointerTest, StackShufflesMoveTheBitsWithTheirSlots) {
    // iconst_0, aload_0, swap: [ref, int]; dup_x1: [int, ref, int]; pop; dup2; pop2; pop2.
    const Bytes code = {kJOP_iconst_0, kJOP_aload_0, kJOP_swap, kJOP_dup_x1, kJOP_pop, kJOP_dup2, kJOP_pop2,
                        kJOP_pop2, kJOP_return};
    ooMethod* method = Method("(Ljava/lang/Object;)V", ooSTATIC, code, 4, 1);
    struct Expect {
        uint32_t fPC;
        int32_t fTop;
        uint32_t fBits;
    } rows[] = {{2, 1, 0x2}, {3, 1, 0x1}, {4, 2, 0x2}, {5, 1, 0x2}, {6, 3, 0xA}, {7, 1, 0x2}, {8, -1, 0}};
    for (const Expect& row : rows) {
        ooLivePointerMap* map = MapAt(method, row.fPC);
        ASSERT_NE(map, nullptr) << row.fPC;
        EXPECT_EQ(map->fTop, row.fTop) << row.fPC;
        uint32_t bits = 0;
        for (int32_t i = 0; i <= map->fTop; ++i) bits |= map->IsLiveStack(static_cast<uint32_t>(i)) ? 1u << i : 0;
        EXPECT_EQ(bits, row.fBits) << row.fPC;
    }
}

TEST_F(LivePointerTest, WideJumpsAndSubroutinesAreFollowed) {
    // 0 aload_0; 1 jsr_w +10 (to 11); 6 goto_w +8 (to 14); 11 astore_2; 12 ret 2;
    // 14 pop; 15 return.
    const Bytes code = {kJOP_aload_0, kJOP_jsr_w, 0, 0, 0, 10, kJOP_goto_w, 0, 0, 0, 8,
                        kJOP_astore_2, kJOP_ret, 2, kJOP_pop, kJOP_return};
    ooMethod* method = Method("(Ljava/lang/Object;)V", ooSTATIC, code, 2, 3);
    ooLivePointerMap* map = MapAt(method, 11);
    ASSERT_NE(map, nullptr) << "goto_w and jsr_w are branches like any other";
    EXPECT_EQ(map->fTop, 1);
    EXPECT_TRUE(map->IsLiveStack(0));
    EXPECT_FALSE(map->IsLiveStack(1)) << "a return address is no reference";
    map = MapAt(method, 14);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->fTop, 0);
    EXPECT_TRUE(map->IsLiveStack(0));
    EXPECT_FALSE(map->IsLiveLocal(2));
}

TEST_F(LivePointerTest, ASubroutineSeesTheLocalsOfTheJsrThatEnteredIt) {
    // Two callers of one subroutine: the first with a reference in local 1, the second
    // with a number there. 0 aload_0; 1 astore_1; 2 jsr 14; 5 iconst_0; 6 istore_1;
    // 7 jsr 14; 10 goto 17; 13 nop; 14 astore_2; 15 ret 2; 17 return.
    const Bytes code = {kJOP_aload_0, kJOP_astore_1, kJOP_jsr, 0, 12, kJOP_iconst_0, kJOP_istore_1, kJOP_jsr, 0, 7,
                        kJOP_goto, 0, 7, kJOP_nop, kJOP_astore_2, kJOP_ret, 2, kJOP_return};
    ooMethod* method = Method("(Ljava/lang/Object;)V", ooSTATIC, code, 1, 3);
    ooLivePointerMap* map = MapAt(method, 15);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->IsLiveLocal(1)) << "on every path: not from both callers";
    EXPECT_EQ(MayLocals(method, 15) & 0x2u, 0x2u) << "on some path: from the first";
    // A frame inside the subroutine entered from the first jsr: local 2 holds the return
    // address, the address of the jsr's last byte.
    uint32_t frame[3];
    frame[2] = 0;
    const uint32_t* local0 = &frame[2];
    frame[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(At(method, 4)));  // local 2
    map = GetLivePointerMap(method, At(method, 15), local0, nullptr);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsLiveLocal(1)) << "the first caller's reference";
    frame[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(At(method, 9)));
    map = GetLivePointerMap(method, At(method, 15), local0, nullptr);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->IsLiveLocal(1)) << "the second caller's number";
    // At the store of the return address the address is still on the stack.
    uint32_t top = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(At(method, 4)));
    map = GetLivePointerMap(method, At(method, 14), local0, &top);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsLiveLocal(1));
    EXPECT_EQ(GetLivePointerMap(method, At(method, 14), local0, nullptr), nullptr)
        << "without the stack's top the replay cannot say";
}

TEST_F(LivePointerTest, QuickFormsSayWhatTheyPopAndPush) {
    // aload_0 three times, then a quick virtual call whose operand word says: receiver
    // at depth 1 (two words popped), a reference result; then the receiver-only form with
    // a two-slot result, half of which a pop leaves as the object of a raw reference field
    // read (the maps follow slots, not types).
    Bytes code = {kJOP_aload_0, kJOP_aload_0, kJOP_aload_0, kJOP_athrow, 0, 0, kJOP_pop, kJOP_athrow, 0, 0,
                  kJOP_pop, kJOP_athrow, 0, 0, kJOP_areturn};
    ooMethod* method = Method("(Ljava/lang/Object;)Ljava/lang/Object;", ooSTATIC, code, 3, 1);
    uint8_t* c = method->fByteCode->Code();
    // invokevirtual_rq: slot 5, depth 1, result 2 (reference) in the top two bits.
    uint16_t word = static_cast<uint16_t>(5 | 1 << 11 | 2 << 14);
    c[3] = kJOP_invokevirtual_rq;
    c[4] = static_cast<uint8_t>(word);
    c[5] = static_cast<uint8_t>(word >> 8);
    word = static_cast<uint16_t>(7 | 3 << 14);  // invokevirtual_rtq: two slots
    c[7] = kJOP_invokevirtual_rtq;
    c[8] = static_cast<uint8_t>(word);
    c[9] = static_cast<uint8_t>(word >> 8);
    c[11] = kJOP_getfielda_qr;
    c[12] = 3;
    c[13] = 0;
    struct Expect {
        uint32_t fPC;
        int32_t fTop;
        uint32_t fBits;
    } rows[] = {{6, 1, 0x3}, {7, 0, 0x1}, {10, 1, 0x0}, {11, 0, 0x0}, {14, 0, 0x1}};
    for (const Expect& row : rows) {
        ooLivePointerMap* map = MapAt(method, row.fPC);
        ASSERT_NE(map, nullptr) << row.fPC;
        EXPECT_EQ(map->fTop, row.fTop) << row.fPC;
        uint32_t bits = 0;
        for (int32_t i = 0; i <= map->fTop; ++i) bits |= map->IsLiveStack(static_cast<uint32_t>(i)) ? 1u << i : 0;
        EXPECT_EQ(bits, row.fBits) << row.fPC;
    }
}

TEST_F(LivePointerTest, CodeTheAnalysisCannotFollowGivesNoMap) {
    // A reserved opcode written over the code, and a stack that would leave its bounds.
    ooMethod* reserved = Method("()V", ooSTATIC, {kJOP_nop, kJOP_return}, 0, 0);
    reserved->fByteCode->Code()[0] = kJOP_reserved_186;
    EXPECT_EQ(MapAt(reserved, 1), nullptr);
    uint32_t bits[1] = {};
    EXPECT_FALSE(ReferenceLocalsAt(reserved, At(reserved, 1), bits));
    ooMethod* overflow = Method("()V", ooSTATIC, {kJOP_iconst_0, kJOP_iconst_0, kJOP_pop2, kJOP_return}, 1, 0);
    EXPECT_EQ(MapAt(overflow, 3), nullptr) << "two pushes with max_stack 1";
    // An instruction outside the code is in no block.
    ooMethod* plain = Method("()V", ooSTATIC, {kJOP_return}, 0, 0);
    EXPECT_EQ(GetLivePointerMap(plain, At(plain, 2), nullptr, nullptr), nullptr);
    ooLivePointerMap* end = MapAt(plain, 1);
    ASSERT_NE(end, nullptr) << "the end of the code: empty maps";
    EXPECT_EQ(end->fTop, -1);
}

TEST_F(LivePointerTest, WithoutACompilerTheCacheKeepsTenMaps) {
    std::vector<ooMethod*> methods;
    for (int i = 0; i < 12; ++i) methods.push_back(Method("()V", ooSTATIC, {kJOP_return}, 0, 0));
    for (ooMethod* m : methods) ASSERT_NE(MapAt(m, 0), nullptr);
    // Maps of earlier tests' methods were the oldest: they went first.
    EXPECT_EQ(LivePointerMapCount(), 10u);
    EXPECT_EQ(methods[0]->fByteCode->fAnalysis, nullptr) << "the least recently used went with its analysis";
    EXPECT_NE(methods[11]->fByteCode->fAnalysis, nullptr);
    for (ooMethod* m : methods) ooByteCode::Delete(m->fByteCode);
    EXPECT_EQ(LivePointerMapCount(), 0u) << "a freed code record takes its map along";
}

// Under the fixture: larger maps take their words from the system heap.
TEST_F(LivePointerTest, InlineAndAllocatedBitMapsMergeAlike) {
    for (uint32_t size : {7u, 32u, 33u, 200u}) {
        ooCompactBitMap a = {};
        ooCompactBitMap b = {};
        ASSERT_TRUE(a.Init(size));
        ASSERT_TRUE(b.Init(size));
        EXPECT_EQ(a.IsDirect(), size <= 32);
        a.SetBit(0);
        a.SetBit(size - 1);
        b.SetBit(size - 1);
        EXPECT_TRUE(a.And(b)) << size;
        EXPECT_FALSE(a.TestBit(0));
        EXPECT_TRUE(a.TestBit(size - 1));
        EXPECT_FALSE(a.And(b));
        b.SetBit(size / 2);
        EXPECT_TRUE(a.Or(b));
        EXPECT_TRUE(a.Equals(b));
        EXPECT_FALSE(a.TestBit(size)) << "past the end reads as clear";
        a.Release();
        b.Release();
    }
}

}  // namespace
