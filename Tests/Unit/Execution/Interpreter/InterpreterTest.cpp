// The interpreter loop run on hand-assembled methods: class-file bytecode (big-endian
// operands) goes through the load-time scan into the interpreter's form and is run by
// InterpreterLoop from C. The VM's exception classes are not loaded here, so exceptions the
// interpreter raises arrive as their class names (tag "const char*"); exceptions thrown by
// the code itself are hand-made objects of hand-made classes.
#include "Execution/Interpreter/ooInterpreter.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../../TryFrameSupport.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "Runtime/Threads/ooThreadingModel.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// The tests pass and compare floats as raw 32-bit words, because an argument word and a result
// word carry no type. Comparing bits is also stricter than ==: 0.0f and -0.0f are equal as floats,
// but their words are 0 and 0x80000000. memcpy copies the pattern without converting the value.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}
// The 64-bit counterpart of FloatBits. Its result is cut by High and Low into two argument words,
// or compared whole with Outcome::Long, so a wrong sign of zero or a last-bit rounding difference
// shows up.
uint64_t DoubleBits(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits;
}
double BitsDouble(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
// Long and double arguments take two words with the high word first, so local n holds the high
// half and local n + 1 the low half. Result words and constant-pool words are the other way round,
// low word first; mixing the two orders swaps the halves without any error.
uint32_t High(uint64_t v) { return static_cast<uint32_t>(v >> 32); }
uint32_t Low(uint64_t v) { return static_cast<uint32_t>(v); }

// A class-file exception table: the row count, then {start, end, handler, type} rows,
// all big-endian.
Bytes Handlers(std::initializer_list<std::initializer_list<uint16_t>> rows) {
    // The high byte of the row count is fixed at 0, so a table can hold at most 255 rows. One row
    // {0, 4, 5, 30} becomes the ten bytes 00 01, 00 00, 00 04, 00 05, 00 1E.
    Bytes table = {0, static_cast<uint8_t>(rows.size())};
    for (auto row : rows)
        for (uint16_t v : row) {
            table.push_back(static_cast<uint8_t>(v >> 8));
            table.push_back(static_cast<uint8_t>(v));
        }
    return table;
}

// What a run left: the throw's tag and payload (nulls when it returned) and the result.
struct Outcome {
    // Null is the mark of a normal return; a method that throws leaves a non-null tag here and its
    // payload in fValue.
    const char* fTag = nullptr;
    void* fValue = nullptr;
    uint32_t fResult[2] = {0, 0};

    // Turns the three ways a run can end into one string to compare: empty for a normal return,
    // "(object)" for a thrown Java object, and otherwise the payload read as a C string. The last
    // case relies on every tag but kThrowTagObject carrying a class name, so a new kind of payload
    // would need its own branch here.
    std::string Thrown() const {
        if (fTag == nullptr) return "";
        if (std::strcmp(fTag, kThrowTagObject) == 0) return "(object)";
        return static_cast<const char*>(fValue);
    }
    int32_t Int() const { return static_cast<int32_t>(fResult[0]); }
    // Word 0 is the low half and word 1 the high half: {5, 1} reads as 2^32 + 5. The cast comes
    // before the shift, since shifting a 32-bit word by 32 is undefined. A one-word result leaves
    // word 1 out of account, which is why Int reads word 0 alone.
    uint64_t Long() const { return uint64_t(fResult[1]) << 32 | fResult[0]; }
};

// Builds just enough of the VM's records by hand to run bytecode: a test makes a method with
// Method, puts what its quick instructions name into the pool with Constant, and runs it with Run.
// Everything hangs on fClass, the class that owns the methods and their constant pool. Plain
// blocks are owned by fBlocks and methods by fMethods, and both live until TearDown, so tests can
// pass raw addresses around without freeing them.
class InterpreterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fClass = NewClass();
        fThread = ooThread_Current();
        ASSERT_NE(fThread, nullptr);
    }

    void TearDown() override {
        // Methods go first, each with its bytecode record, while the class, pool and strings they
        // point to still exist; those are in fBlocks and are freed by the second loop. A method
        // must be in only one of the two lists, or it would be freed twice.
        for (ooMethod* m : fMethods) {
            ooByteCode::Delete(m->fByteCode);
            std::free(m);
        }
        for (void* block : fBlocks) std::free(block);
    }

    // Takes ownership of a malloc-family block and hands the same pointer back, so an allocation
    // can be wrapped in place. Blocks from new or mmap must not come here, since TearDown releases
    // them with free.
    void* Keep(void* block) {
        fBlocks.push_back(block);
        return block;
    }

    // The string record points at the caller's characters and does not copy them, so the text has
    // to outlive the test; the callers pass string literals. The other fields stay zero.
    ooString* Text(const char* text) {
        ooString* s = static_cast<ooString*>(Keep(std::calloc(1, sizeof(ooString))));
        s->fUTFText = reinterpret_cast<uint8_t*>(const_cast<char*>(text));
        return s;
    }

    // A class with a 64-entry constant pool and a class word, so it can be an object's class.
    ooJClass* NewClass(const char* name = "t/Code", ooClass* super = nullptr) {
        // The records are allocated with calloc, so each field not set below reads as zero or
        // null. A test that needs another field, such as the method table, sets it on the returned
        // class.
        ooJClass* cls = static_cast<ooJClass*>(Keep(std::calloc(1, sizeof(ooJClass))));
        const uint32_t count = 64;
        cls->fConstants = static_cast<uint32_t*>(Keep(std::calloc(count, 4)));
        // Pool entry 0 holds the number of entries, so usable indexes run from 1 to 63. Tags sit
        // in a parallel array under the same index.
        cls->fConstants[0] = count;
        cls->fTags = static_cast<uint8_t*>(Keep(std::calloc(count, 1)));
        cls->fName = Text(name);
        cls->fSuperClass = super;
        cls->fInternal = ooINITIALIZED;  // linking is not part of these tests
        ooVTable* table = static_cast<ooVTable*>(Keep(std::calloc(1, sizeof(ooVTable))));
        // An object's class word holds the address of this table and not of the class, so the link
        // back to the class is what lets the type tests and the handler search find an object's
        // class.
        table->fClass = cls;
        cls->fCVTable = table;
        return cls;
    }

    // Four zeroed words: word 0 is the class word, and the field tests use words 2 and 3, at byte
    // offsets 8 and 12. There is no room for a field at offset 16 or beyond.
    ooObject* NewObject(ooClass* cls) {
        ooObject* object = static_cast<ooObject*>(Keep(std::calloc(1, 16)));
        object->fVTable = reinterpret_cast<uintptr_t>(cls->fCVTable);
        return object;
    }

    // An array in plain memory: the length and elementSize bytes per element.
    ooArray* NewArray(int32_t length, uint32_t elementSize) {
        // Sixteen bytes plus the elements, but no less than sizeof(ooArray), so that a short array
        // still covers the whole struct. For NewArray(3, 4) the first figure is 16 + 12 = 28. Only
        // the length is set, so code that looks at an array's class finds nothing there.
        size_t bytes = 16 + size_t(elementSize) * length;
        ooArray* array = static_cast<ooArray*>(Keep(std::calloc(1, bytes > sizeof(ooArray) ? bytes : sizeof(ooArray))));
        array->fLength = length;
        return array;
    }

    // A method of the test class running the code: class-file instructions (big-endian
    // operands) with, where a test wants them, internal forms (host-order operands) as
    // quickening leaves them. A class file may not carry an internal form, so the record is
    // built from the code with athrow and nops in each internal instruction's place, and
    // the internal instructions are written over it afterwards, as quickening would.
    ooMethod* Method(const Bytes& code, uint16_t maxLocals, uint16_t argWords, const char* signature,
                     const Bytes& handlers = {}, uint16_t flags = ooSTATIC | ooPUBLIC) {
        // Not passed to Keep, because TearDown has to delete the bytecode record before it frees
        // the method. The method is entered in fMethods at once, before the steps that can fail.
        ooMethod* method = static_cast<ooMethod*>(std::calloc(1, sizeof(ooMethod)));
        fMethods.push_back(method);
        method->fClass = fClass;
        method->fFlags = flags;
        method->fNumArgs = argWords;
        method->fSignature = Text(signature);
        // The name and the class name "t/Code" appear together as "t/Code.m" in the message that
        // the vector-kind test compares, so changing either one breaks that test.
        method->fName = Text("m");
        // A method starts out unprepared: its first invoke goes through PrepareMethodEntry, and
        // RecursiveStaticCallsThroughTheQuickInvoke checks that a different entry is in place
        // afterwards.
        method->fInvoker = reinterpret_cast<void*>(PrepareMethodEntry);
        Bytes classFile = code;
        std::vector<std::pair<size_t, size_t>> internal;  // offset and length
        // Steps from instruction to instruction, not byte to byte, so an operand that happens to
        // equal an internal opcode is left alone. For the bytes iload_0, invokestatic_q, 14, 0,
        // ireturn, the loop visits offsets 0, 1 and 4, records (1, 3), and gives the scan iload_0,
        // athrow, nop, nop, ireturn.
        for (size_t pc = 0; pc < code.size(); pc += ClassFileLength(code, pc)) {
            if (IsClassFileOpcode(code[pc])) continue;
            internal.emplace_back(pc, ClassFileLength(code, pc));
            classFile[pc] = kJOP_athrow;
            for (size_t i = 1; i < internal.back().second; ++i) classFile[pc + i] = kJOP_nop;
        }
        // An empty handler list is passed as a null table, not as a table with a zero count. The
        // constants named by class-file instructions such as ldc2_w must be in the pool by now,
        // because the scan looks at them; those named by internal instructions may be added later,
        // since the scan sees only athrow in their place.
        method->fByteCode = ooByteCode::Create(method, classFile.data(), static_cast<uint32_t>(classFile.size()),
                                               16, maxLocals, handlers.empty() ? nullptr : handlers.data(),
                                               nullptr, nullptr);
        // The original bytes go back at the same offsets, which works only because the loaded code
        // keeps the class-file layout. Operands are copied as written, so internal instructions
        // carry theirs in host order: 10, 0 is index 10.
        for (const auto& [pc, length] : internal)
            std::memcpy(method->fByteCode->Code() + pc, code.data() + pc, length);
        return method;
    }

    // Bytes of the instruction at pc of code as a test writes it.
    static size_t ClassFileLength(const Bytes& code, size_t pc) {
        // Fixed-length instructions come from kOpcodeLength; the two switches and wide have to be
        // measured. A switch counts its padding, its header and its rows, so a malformed count in
        // a test's code would send the walk in Method to a wrong offset.
        uint8_t op = code[pc];
        // Each byte is widened to unsigned before it is shifted, so a set top bit does not
        // overflow an int. The result is signed, because switch bounds may be negative.
        auto big32 = [&](size_t at) {
            return static_cast<int32_t>(uint32_t(code[at]) << 24 | uint32_t(code[at + 1]) << 16 |
                                        uint32_t(code[at + 2]) << 8 | code[at + 3]);
        };
        // Switch operands begin at the next multiple of four after the opcode: for pc 1 or 3 that
        // is 4, for pc 4 it is 8. A tableswitch at 1 with keys 1 to 3 then takes 4 - 1 + 12 + 4 *
        // 3 = 27 bytes and the next instruction is at 28; a lookupswitch at 2 with three pairs
        // takes 4 - 2 + 8 + 8 * 3 = 34 and ends at 36.
        size_t operands = (pc + 4) & ~size_t(3);
        if (op == kJOP_tableswitch) return operands - pc + 12 + 4 * size_t(big32(operands + 8) - big32(operands + 4) + 1);
        if (op == kJOP_lookupswitch) return operands - pc + 8 + 8 * size_t(big32(operands + 4));
        // A widened iinc has a two-byte index and a two-byte constant, six bytes in all; the other
        // widened forms have only the index and take four.
        if (op == kJOP_wide) return code[pc + 1] == kJOP_iinc ? 6 : 4;
        return kOpcodeLength[op];
    }

    // Constant-pool entry index holds the method, for the quick invokes.
    uint8_t Constant(uint8_t index, const void* value, uint8_t tag = ooCONST_METHODREF | ooCONST_RESOLVED) {
        // A pool entry is 32 bits wide, so the address is stored whole only in a 32-bit process.
        // The default tag marks the entry as already resolved, which spares the quick instructions
        // any class lookup. The index is not checked against the 64 entries, and an entry already
        // there is overwritten.
        fClass->fConstants[index] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
        fClass->fTags[index] = tag;
        return index;
    }

    // Runs a method once on the current thread and turns a return or a throw into an Outcome.
    // Besides the result it checks after each run that the thread's link-frame chain and catch
    // records are back where they were, so every test that uses it also tests the unwinding.
    // Arguments are words in local-variable order; the vector is taken by value because it is
    // extended below.
    Outcome Run(ooMethod* method, std::vector<uint32_t> args) {
        Outcome outcome;
        ooILinkFrame linkFrame;
        // Cleared so that result words the method does not write read as 0, and so that the frame
        // type checked at the end does not come from leftover stack contents.
        std::memset(&linkFrame, 0, sizeof linkFrame);
        ooILinkFrame* chain = fThread->fLinkFrameQueue;
        ooCatchHandler* records = fThread->fTryFrames;
        // The extra word makes the vector non-empty, so that data() points at real storage even
        // for a method without arguments.
        args.push_back(0);
        Thrown thrown = CatchThrow([&] { InterpreterLoop(method, args.data(), &linkFrame); });
        outcome.fTag = thrown.fTag;
        outcome.fValue = thrown.fValue;
        // Copied after a throw as well as after a return; on a throw the words mean nothing, and
        // tests look at Thrown first where an exception is possible.
        outcome.fResult[0] = linkFrame.fResult[0];
        outcome.fResult[1] = linkFrame.fResult[1];
        EXPECT_EQ(fThread->fLinkFrameQueue, chain) << "the activation's link frame is unlinked";
        EXPECT_EQ(fThread->fTryFrames, records) << "the activation's catch record is popped";
        EXPECT_EQ(linkFrame.fType, kLinkFrameJava);
        return outcome;
    }

    ooJClass* fClass = nullptr;
    ooThread* fThread = nullptr;
    // Owned, together with the bytecode record of each; only Method adds to it.
    std::vector<ooMethod*> fMethods;
    // Owned plain blocks: classes, pools, strings, objects, arrays and method tables. Their order
    // does not matter, since they are freed without being read.
    std::vector<void*> fBlocks;
};

const char kArithmetic[] = "java/lang/ArithmeticException";
const char kArrayIndex[] = "java/lang/ArrayIndexOutOfBoundsException";
const char kNullPointer[] = "java/lang/NullPointerException";

// ---- Int arithmetic: f(a, b) = a op b.

struct IntCase {
    uint8_t fOp;
    int32_t fA, fB;
    // Compared only when fThrown is empty; rows that expect an exception put 0 here.
    int32_t fExpected;
    const char* fThrown;  // or ""
};

class IntArithmetic : public InterpreterTest, public ::testing::WithParamInterface<IntCase> {};

// The first operand ends up below the second on the stack, so the operation computes a op b; this
// order matters for subtraction, division, remainder and shifts. When an exception is expected,
// the result word is not looked at.
TEST_P(IntArithmetic, GivesJavasResult) {
    const IntCase& c = GetParam();
    ooMethod* m = Method({kJOP_iload_0, kJOP_iload_1, c.fOp, kJOP_ireturn}, 2, 2, "(II)I");
    Outcome out = Run(m, {static_cast<uint32_t>(c.fA), static_cast<uint32_t>(c.fB)});
    ASSERT_EQ(out.Thrown(), c.fThrown) << kOpcodeName[c.fOp];
    if (*c.fThrown == 0) {
        EXPECT_EQ(out.Int(), c.fExpected) << kOpcodeName[c.fOp] << " " << c.fA << " " << c.fB;
    }
}

const int32_t kMin = std::numeric_limits<int32_t>::min();
const int32_t kMax = std::numeric_limits<int32_t>::max();

// The rows sit on the edges of int arithmetic. Overflow wraps: 0x10000 * 0x10000 is 2^32, which
// leaves 0. Division truncates toward zero, so -7 / 2 is -3 and the remainder takes the sign of
// the dividend, -1. The smallest int divided by -1 must give itself with remainder 0, although the
// processor's own divide instruction faults on it. Shift counts use their low five bits: 33 acts
// as 1, and 63 as 31.
INSTANTIATE_TEST_SUITE_P(
    Table, IntArithmetic,
    ::testing::Values(IntCase{kJOP_iadd, kMax, 1, kMin, ""}, IntCase{kJOP_isub, kMin, 1, kMax, ""},
                      IntCase{kJOP_imul, 0x10000, 0x10000, 0, ""}, IntCase{kJOP_imul, -3, 7, -21, ""},
                      IntCase{kJOP_idiv, kMin, -1, kMin, ""}, IntCase{kJOP_idiv, 7, 2, 3, ""},
                      IntCase{kJOP_idiv, -7, 2, -3, ""}, IntCase{kJOP_idiv, kMin, 2, -0x40000000, ""},
                      IntCase{kJOP_idiv, -7, -1, 7, ""}, IntCase{kJOP_idiv, 100, -7, -14, ""},
                      IntCase{kJOP_idiv, 1, 0, 0, kArithmetic}, IntCase{kJOP_irem, kMin, -1, 0, ""},
                      IntCase{kJOP_irem, -7, 2, -1, ""}, IntCase{kJOP_irem, 7, -3, 1, ""},
                      IntCase{kJOP_irem, 5, 0, 0, kArithmetic}, IntCase{kJOP_ishl, 1, 33, 2, ""},
                      IntCase{kJOP_ishl, 1, 31, kMin, ""}, IntCase{kJOP_ishr, -8, 1, -4, ""},
                      IntCase{kJOP_ishr, kMin, 63, -1, ""}, IntCase{kJOP_iushr, -1, 28, 15, ""},
                      IntCase{kJOP_iand, 0x0FF0, 0x00FF, 0x00F0, ""}, IntCase{kJOP_ior, 0x0F00, 0x00F0, 0x0FF0, ""},
                      IntCase{kJOP_ixor, -1, 0x0F, -16, ""}));

// ---- Long arithmetic: f(a, b) = a op b; shifts take an int count.

struct LongCase {
    uint8_t fOp;
    uint64_t fA, fB;
    // Kept as a bit pattern for all operations. For lcmp it holds the int answer widened to 64
    // bits, and the test narrows it again, so -1 survives the trip.
    uint64_t fExpected;
    const char* fThrown;
};

class LongArithmetic : public InterpreterTest, public ::testing::WithParamInterface<LongCase> {};

// One body covers three shapes of method. Ordinary operations take two longs in locals 0 to 3,
// shifts take a long and an int count in local 2, and lcmp takes two longs but returns an int. The
// signature, the argument word count and the load and return instructions have to change together.
TEST_P(LongArithmetic, GivesJavasResult) {
    const LongCase& c = GetParam();
    bool shift = c.fOp == kJOP_lshl || c.fOp == kJOP_lshr || c.fOp == kJOP_lushr;
    bool compare = c.fOp == kJOP_lcmp;
    Bytes code = {kJOP_lload_0, static_cast<uint8_t>(shift ? kJOP_iload_2 : kJOP_lload_2), c.fOp,
                  static_cast<uint8_t>(compare ? kJOP_ireturn : kJOP_lreturn)};
    ooMethod* m = Method(code, 4, shift ? 3 : 4, shift ? "(JI)J" : compare ? "(JJ)I" : "(JJ)J");
    std::vector<uint32_t> args = {High(c.fA), Low(c.fA)};
    // Only the low word of fB is passed for a shift, as its count is an int; the high word of such
    // a row would be ignored.
    if (shift) args.push_back(Low(c.fB));
    else args.insert(args.end(), {High(c.fB), Low(c.fB)});
    Outcome out = Run(m, args);
    ASSERT_EQ(out.Thrown(), c.fThrown) << kOpcodeName[c.fOp];
    if (*c.fThrown != 0) return;
    if (compare) {
        EXPECT_EQ(out.Int(), static_cast<int32_t>(c.fExpected));
    } else {
        EXPECT_EQ(out.Long(), c.fExpected) << kOpcodeName[c.fOp] << std::hex << " " << c.fA << " " << c.fB;
    }
}

const uint64_t kLMin = 0x8000000000000000ull;
const uint64_t kMinus1 = ~0ull;

// Many rows fail if the two halves are treated apart. 0xFFFFFFFF + 1 needs the carry, 0 - 1 the
// borrow. Dividing 1 by 2^32 must give 0 and not an exception, since that divisor's low word is
// zero but the divisor is not. 0x80000000 against 0x7FFFFFFF has equal high words, so the low
// words must be compared as unsigned. Shift counts use six bits: 64 shifts by nothing, and 32
// moves the low word into the high one.
INSTANTIATE_TEST_SUITE_P(
    Table, LongArithmetic,
    ::testing::Values(
        LongCase{kJOP_ladd, 0xFFFFFFFFull, 1, 0x100000000ull, ""},
        LongCase{kJOP_lsub, 0x100000000ull, 1, 0xFFFFFFFFull, ""},
        LongCase{kJOP_lsub, 0, 1, kMinus1, ""},
        LongCase{kJOP_lmul, 0x100000001ull, 0x100000001ull, 0x200000001ull, ""},
        LongCase{kJOP_lmul, kMinus1, 5, static_cast<uint64_t>(-5ll), ""},
        LongCase{kJOP_ldiv, kLMin, kMinus1, kLMin, ""},
        LongCase{kJOP_ldiv, static_cast<uint64_t>(-7ll), 2, static_cast<uint64_t>(-3ll), ""},
        LongCase{kJOP_ldiv, 0x123456789ABCDEFull, 0x100000000ull, 0x1234567ull, ""},
        LongCase{kJOP_ldiv, 1, 0, 0, kArithmetic},
        LongCase{kJOP_ldiv, 1, 0x100000000ull, 0, ""},
        LongCase{kJOP_lrem, static_cast<uint64_t>(-7ll), 2, kMinus1, ""},
        LongCase{kJOP_lrem, kLMin, kMinus1, 0, ""},
        LongCase{kJOP_lrem, 9, 0, 0, kArithmetic},
        LongCase{kJOP_land, 0xFF00FF00FF00FF00ull, 0x0FF00FF00FF00FF0ull, 0x0F000F000F000F00ull, ""},
        LongCase{kJOP_lor, 0xF000000000000000ull, 0xF, 0xF00000000000000Full, ""},
        LongCase{kJOP_lxor, kMinus1, 0xFFFFFFFFull, 0xFFFFFFFF00000000ull, ""},
        LongCase{kJOP_lshl, 1, 63, kLMin, ""},
        LongCase{kJOP_lshl, 0x1234, 64, 0x1234, ""},
        LongCase{kJOP_lshl, 1, 32, 0x100000000ull, ""},
        LongCase{kJOP_lshr, kLMin, 63, kMinus1, ""},
        LongCase{kJOP_lushr, kLMin, 63, 1, ""},
        LongCase{kJOP_lushr, kMinus1, 32, 0xFFFFFFFFull, ""},
        LongCase{kJOP_lcmp, 0x100000000ull, 0xFFFFFFFFull, 1, ""},
        LongCase{kJOP_lcmp, kMinus1, 0, static_cast<uint64_t>(-1ll), ""},
        LongCase{kJOP_lcmp, 0x80000000ull, 0x7FFFFFFFull, 1, ""},
        LongCase{kJOP_lcmp, 42, 42, 0, ""}));

// The second negation is the telling one: {0xFFFFFFFF, 0} is -2^32, whose low word is zero, so the
// high word becomes 1 only if the carry out of the low half is added. Widening 0xFFFFFFFE must
// fill the high word with the sign, and narrowing just keeps the low word.
TEST_F(InterpreterTest, LongNegationAndIntToLongCarryTheHighWord) {
    ooMethod* neg = Method({kJOP_lload_0, kJOP_lneg, kJOP_lreturn}, 2, 2, "(J)J");
    EXPECT_EQ(Run(neg, {0, 1}).Long(), kMinus1);
    EXPECT_EQ(Run(neg, {0xFFFFFFFF, 0}).Long(), 0x100000000ull);
    ooMethod* widen = Method({kJOP_iload_0, kJOP_i2l, kJOP_lreturn}, 1, 1, "(I)J");
    EXPECT_EQ(Run(widen, {0xFFFFFFFE}).Long(), static_cast<uint64_t>(-2ll));
    ooMethod* narrow = Method({kJOP_lload_0, kJOP_l2i, kJOP_ireturn}, 2, 2, "(J)I");
    EXPECT_EQ(Run(narrow, {0x12345678, 0x9ABCDEF0}).fResult[0], 0x9ABCDEF0u);
}

// ---- Floating arithmetic, comparisons and conversions.

TEST_F(InterpreterTest, FloatComparisonsSettleNaNByTheirSuffix) {
    // With a NaN on either side, the forms ending in l answer -1 and those ending in g answer 1.
    // NaN is tried as first and as second operand, because code that swaps operands and tests one
    // flag can get one of the two wrong. Zeros of opposite sign must compare as equal.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        uint8_t fOp;
        float fA, fB;
        int32_t fExpected;
    } cases[] = {{kJOP_fcmpl, nan, 1, -1}, {kJOP_fcmpg, nan, 1, 1},   {kJOP_fcmpl, 1, nan, -1},
                 {kJOP_fcmpg, 0.0f, -0.0f, 0}, {kJOP_fcmpl, 2, 1, 1}, {kJOP_fcmpg, 1, 2, -1}};
    for (auto& c : cases) {
        ooMethod* m = Method({kJOP_fload_0, kJOP_fload_1, c.fOp, kJOP_ireturn}, 2, 2, "(FF)I");
        EXPECT_EQ(Run(m, {FloatBits(c.fA), FloatBits(c.fB)}).Int(), c.fExpected) << kOpcodeName[c.fOp];
    }
    const double dnan = std::numeric_limits<double>::quiet_NaN();
    struct {
        uint8_t fOp;
        double fA, fB;
        int32_t fExpected;
    } dcases[] = {{kJOP_dcmpl, dnan, 1, -1}, {kJOP_dcmpg, dnan, 1, 1}, {kJOP_dcmpg, -0.0, 0.0, 0},
                  {kJOP_dcmpl, 1e300, 1e299, 1}, {kJOP_dcmpg, -1, 1, -1}};
    // Doubles take two locals each, so the second operand is loaded from local 2 and the method
    // has four argument words.
    for (auto& c : dcases) {
        ooMethod* m = Method({kJOP_dload_0, kJOP_dload_2, c.fOp, kJOP_ireturn}, 4, 4, "(DD)I");
        uint64_t a = DoubleBits(c.fA), b = DoubleBits(c.fB);
        EXPECT_EQ(Run(m, {High(a), Low(a), High(b), Low(b)}).Int(), c.fExpected) << kOpcodeName[c.fOp];
    }
}

// Results are compared by bits, so an answer kept in a wider format or rounded in the wrong place
// fails. 1.0f + 1e-8f must fall back to 1.0f, and 1e30f * 1e10f must overflow to infinity although
// a double could hold 1e40. The remainder truncates, so -5.5 and 2 give -5.5 + 4 = -1.5.
TEST_F(InterpreterTest, FloatAndDoubleArithmeticRoundsToTheirOwnWidth) {
    struct {
        uint8_t fOp;
        float fA, fB;
        float fExpected;
    } cases[] = {{kJOP_fadd, 1.0f, 1e-8f, 1.0f},   {kJOP_fsub, 0.1f, 0.2f, 0.1f - 0.2f},
                 {kJOP_fmul, 1e30f, 1e10f, INFINITY}, {kJOP_fdiv, 1.0f, 3.0f, 1.0f / 3.0f},
                 {kJOP_frem, 5.5f, 2.0f, 1.5f},    {kJOP_frem, -5.5f, 2.0f, -1.5f}};
    for (auto& c : cases) {
        ooMethod* m = Method({kJOP_fload_0, kJOP_fload_1, c.fOp, kJOP_freturn}, 2, 2, "(FF)F");
        EXPECT_EQ(Run(m, {FloatBits(c.fA), FloatBits(c.fB)}).fResult[0], FloatBits(c.fExpected))
            << kOpcodeName[c.fOp];
    }
    struct {
        uint8_t fOp;
        double fA, fB;
        double fExpected;
    } dcases[] = {{kJOP_dadd, 0.1, 0.2, 0.30000000000000004}, {kJOP_dsub, 1.0, 1e-17, 1.0},
                  {kJOP_dmul, 1e300, 1e10, INFINITY},         {kJOP_ddiv, 1.0, 3.0, 1.0 / 3.0},
                  {kJOP_drem, 10.0, 3.0, 1.0},                {kJOP_ddiv, 0.0, 0.0, std::nan("")}};
    for (auto& c : dcases) {
        ooMethod* m = Method({kJOP_dload_0, kJOP_dload_2, c.fOp, kJOP_dreturn}, 4, 4, "(DD)D");
        uint64_t a = DoubleBits(c.fA), b = DoubleBits(c.fB);
        Outcome out = Run(m, {High(a), Low(a), High(b), Low(b)});
        double got = BitsDouble(out.Long());
        // NaN needs its own test: many bit patterns are NaN, and the sign of the one produced by
        // 0.0 / 0.0 need not match the one from std::nan.
        if (std::isnan(c.fExpected)) {
            EXPECT_TRUE(std::isnan(got)) << kOpcodeName[c.fOp];
        } else {
            EXPECT_EQ(out.Long(), DoubleBits(c.fExpected)) << kOpcodeName[c.fOp] << " " << got;
        }
    }
    // Negation must flip the sign bit. Computing 0 - x would pass for 2.5 but give +0.0 for x =
    // 0.0, and the bit comparison tells the two zeros apart.
    ooMethod* fneg = Method({kJOP_fload_0, kJOP_fneg, kJOP_freturn}, 1, 1, "(F)F");
    EXPECT_EQ(Run(fneg, {FloatBits(0.0f)}).fResult[0], FloatBits(-0.0f));
    ooMethod* dneg = Method({kJOP_dload_0, kJOP_dneg, kJOP_dreturn}, 2, 2, "(D)D");
    EXPECT_EQ(Run(dneg, {High(DoubleBits(2.5)), Low(DoubleBits(2.5))}).Long(), DoubleBits(-2.5));
}

// Reads the x87 control word, which holds the precision and rounding settings. The asm is volatile
// because its operands are the same at each call, and the compiler could otherwise reuse an
// earlier reading and hide a change.
uint16_t ControlWord() {
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// 1 + (2^-53 + 2^-64) rounds up to the next double at 53-bit precision; the x87 unit's
// default 64-bit precision would round it to a tie first and land on 1.0.
TEST_F(InterpreterTest, DoubleArithmeticRunsAtDoublePrecisionAndTheCallersControlWordIsKept) {
    // The sum lies just above the midpoint between 1.0 and the next double, 1 + 2^-52, so a single
    // rounding gives 0x3FF0000000000001. Getting this requires a changed precision setting during
    // the run, so the test also checks that the caller's setting is back, once after a return and
    // once after the ArithmeticException takes the other way out.
    uint16_t callers = ControlWord();
    ooMethod* dadd = Method({kJOP_dload_0, kJOP_dload_2, kJOP_dadd, kJOP_dreturn}, 4, 4, "(DD)D");
    uint64_t one = DoubleBits(1.0), small = DoubleBits(std::ldexp(1.0, -53) + std::ldexp(1.0, -64));
    EXPECT_EQ(Run(dadd, {High(one), Low(one), High(small), Low(small)}).Long(), 0x3FF0000000000001ull);
    EXPECT_EQ(ControlWord(), callers) << "restored on return";
    ooMethod* divide = Method({kJOP_iconst_1, kJOP_iconst_0, kJOP_idiv, kJOP_ireturn}, 0, 0, "()I");
    EXPECT_EQ(Run(divide, {}).Thrown(), kArithmetic);
    EXPECT_EQ(ControlWord(), callers) << "restored when an exception leaves";
}

// Floating to integer conversions truncate toward zero, give 0 for NaN, and stop at the nearest
// bound when the value is out of range: 1e20f becomes the largest int and -1e10 the smallest. The
// x87 store instructions round by the control word and yield one fixed pattern when out of range,
// so each of these rules needs handling.
TEST_F(InterpreterTest, ConversionsFollowJavasRules) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ooMethod* f2i = Method({kJOP_fload_0, kJOP_f2i, kJOP_ireturn}, 1, 1, "(F)I");
    EXPECT_EQ(Run(f2i, {FloatBits(nan)}).Int(), 0);
    EXPECT_EQ(Run(f2i, {FloatBits(-3.9f)}).Int(), -3);
    EXPECT_EQ(Run(f2i, {FloatBits(1e20f)}).Int(), kMax);
    ooMethod* f2l = Method({kJOP_fload_0, kJOP_f2l, kJOP_lreturn}, 1, 1, "(F)J");
    EXPECT_EQ(Run(f2l, {FloatBits(INFINITY)}).Long(), 0x7FFFFFFFFFFFFFFFull);
    ooMethod* d2i = Method({kJOP_dload_0, kJOP_d2i, kJOP_ireturn}, 2, 2, "(D)I");
    uint64_t big = DoubleBits(-1e10);
    EXPECT_EQ(Run(d2i, {High(big), Low(big)}).Int(), kMin);
    ooMethod* d2l = Method({kJOP_dload_0, kJOP_d2l, kJOP_lreturn}, 2, 2, "(D)J");
    uint64_t d = DoubleBits(-12345678901.7);
    EXPECT_EQ(Run(d2l, {High(d), Low(d)}).Long(), static_cast<uint64_t>(-12345678901ll));
    // 2^53 + 2^29 + 1 rounds once to 2^53 + 2^30 as a float; rounding first to a double
    // would land on 2^53.
    ooMethod* l2f = Method({kJOP_lload_0, kJOP_l2f, kJOP_freturn}, 2, 2, "(J)F");
    // Floats near 2^53 are 2^30 apart, so 2^29 is exactly half a step and the final 1 decides for
    // rounding up. Doubles there are 2 apart, so a detour through double drops that 1, and the
    // remaining tie goes to the even neighbour 2^53. The expected word 0x5A000001 is one step
    // above 2^53, which is 0x5A000000.
    uint64_t l = (1ull << 53) + (1ull << 29) + 1;
    EXPECT_EQ(Run(l2f, {High(l), Low(l)}).fResult[0], 0x5A000001u);
    ooMethod* l2d = Method({kJOP_lload_0, kJOP_l2d, kJOP_dreturn}, 2, 2, "(J)D");
    EXPECT_EQ(Run(l2d, {0xFFFFFFFF, 0xFFFFFFFF}).Long(), DoubleBits(-1.0));
    ooMethod* i2d = Method({kJOP_iload_0, kJOP_i2d, kJOP_dreturn}, 1, 1, "(I)D");
    EXPECT_EQ(Run(i2d, {static_cast<uint32_t>(kMin)}).Long(), DoubleBits(-2147483648.0));
    ooMethod* i2f = Method({kJOP_iload_0, kJOP_i2f, kJOP_freturn}, 1, 1, "(I)F");
    // 16777217 is 2^24 + 1, the first positive int that no float can hold; the tie goes to the
    // even neighbour 16777216.
    EXPECT_EQ(Run(i2f, {16777217}).fResult[0], FloatBits(16777216.0f));
    ooMethod* f2d = Method({kJOP_fload_0, kJOP_f2d, kJOP_dreturn}, 1, 1, "(F)D");
    EXPECT_EQ(Run(f2d, {FloatBits(0.1f)}).Long(), DoubleBits(static_cast<double>(0.1f)));
    ooMethod* d2f = Method({kJOP_dload_0, kJOP_d2f, kJOP_freturn}, 2, 2, "(D)F");
    uint64_t tenth = DoubleBits(0.1);
    EXPECT_EQ(Run(d2f, {High(tenth), Low(tenth)}).fResult[0], FloatBits(0.1f));
    struct {
        uint8_t fOp;
        uint32_t fIn;
        int32_t fOut;
    } narrow[] = {{kJOP_i2b, 200, -56}, {kJOP_i2c, 0xFFFFFFFF, 65535}, {kJOP_i2s, 0x18000, -32768}};
    // Each conversion keeps the low bits and then extends them again: 200 is 0xC8, a negative
    // byte, so -56; 0xFFFFFFFF keeps 16 bits without sign, 65535; 0x18000 keeps 0x8000 with sign,
    // -32768.
    for (auto& c : narrow) {
        ooMethod* m = Method({kJOP_iload_0, c.fOp, kJOP_ireturn}, 1, 1, "(I)I");
        EXPECT_EQ(Run(m, {c.fIn}).Int(), c.fOut) << kOpcodeName[c.fOp];
    }
}

// ---- Constants, locals and stack operations.

TEST_F(InterpreterTest, ConstantsAndWideLocals) {
    // Both immediates are signed: 0x80 is -128 and not 128, and 0x12, 0x34 is the big-endian
    // 0x1234 = 4660. The sum is -1 - 128 + 4660 + 5 = 4536.
    ooMethod* consts = Method({kJOP_iconst_m1, kJOP_bipush, 0x80, kJOP_iadd, kJOP_sipush, 0x12, 0x34, kJOP_iadd,
                               kJOP_iconst_5, kJOP_iadd, kJOP_ireturn},
                              0, 0, "()I");
    EXPECT_EQ(Run(consts, {}).Int(), -1 - 128 + 0x1234 + 5);
    // wide istore 300; wide iinc 300 by -1000; wide iload 300
    ooMethod* wide = Method({kJOP_bipush, 7, kJOP_wide, kJOP_istore, 0x01, 0x2C, kJOP_wide, kJOP_iinc, 0x01, 0x2C,
                             0xFC, 0x18, kJOP_wide, kJOP_iload, 0x01, 0x2C, kJOP_ireturn},
                            301, 0, "()I");
    // In the code above, 0x01, 0x2C is local 300 and 0xFC, 0x18 is -1000. The method declares 301
    // locals, as 300 is the highest index used. A reader that took only one byte of either operand
    // would hit another local or add a wrong amount.
    EXPECT_EQ(Run(wide, {}).Int(), 7 - 1000);
    // The long lives in locals 1 and 2 and the double in 3 and 4, hence five locals. Each is
    // stored and loaded again before the double 1.0 is converted and added to the long 1, so
    // overlapping pairs would spoil the answer 2.
    ooMethod* lconst = Method({kJOP_lconst_1, kJOP_lstore_1, kJOP_lload_1, kJOP_dconst_1, kJOP_dstore, 3,
                               kJOP_dload, 3, kJOP_d2l, kJOP_ladd, kJOP_lreturn},
                              5, 0, "()J");
    EXPECT_EQ(Run(lconst, {}).Long(), 2u);
    ooMethod* fconst = Method({kJOP_fconst_2, kJOP_fconst_1, kJOP_fadd, kJOP_freturn}, 0, 0, "()F");
    EXPECT_EQ(Run(fconst, {}).fResult[0], FloatBits(3.0f));
}

// Each method leaves the stack it builds as one number: digits in stack order.
TEST_F(InterpreterTest, StackOperationsRearrangeTheCachedTopAndMemoryAlike) {
    // Folds the top n ints into a decimal number, deepest digit first.
    auto fold = [](int n) {
        // Popping into locals reverses the stack: local 0 gets the top and local n - 1 the deepest
        // value. The second loop therefore runs from n - 1 down, multiplying by ten and adding.
        // After swap the stack is 1 2 4 3, the locals are 3, 4, 2, 1, and the number is 1243.
        Bytes code;
        for (int i = 0; i < n; ++i) code.insert(code.end(), {kJOP_istore, static_cast<uint8_t>(i)});
        code.insert(code.end(), {kJOP_iconst_0});
        for (int i = n - 1; i >= 0; --i)
            code.insert(code.end(), {kJOP_bipush, 10, kJOP_imul, kJOP_iload, static_cast<uint8_t>(i), kJOP_iadd});
        code.push_back(kJOP_ireturn);
        return code;
    };
    struct {
        uint8_t fOp;
        int fDepthAfter;
        int32_t fExpected;
    } cases[] = {{kJOP_dup, 5, 12344},  {kJOP_dup_x1, 5, 12434},  {kJOP_dup_x2, 5, 14234},
                 {kJOP_dup2, 6, 123434}, {kJOP_dup2_x1, 6, 134234}, {kJOP_dup2_x2, 6, 341234},
                 {kJOP_swap, 4, 1243},  {kJOP_pop, 3, 123},       {kJOP_pop2, 2, 12}};
    // The operation acts on 1 2 3 4 with 4 on top. fDepthAfter must be the exact depth it leaves,
    // or fold would read past the values or miss the deepest ones. For dup2_x2 the pair 3 4 is
    // copied below 1 2, giving 3 4 1 2 3 4. The deepest result has six values, within the eight
    // locals the method declares.
    for (auto& c : cases) {
        Bytes code = {kJOP_iconst_1, kJOP_iconst_2, kJOP_iconst_3, kJOP_iconst_4, c.fOp};
        Bytes tail = fold(c.fDepthAfter);
        code.insert(code.end(), tail.begin(), tail.end());
        ooMethod* m = Method(code, 8, 0, "()I");
        EXPECT_EQ(Run(m, {}).Int(), c.fExpected) << kOpcodeName[c.fOp];
    }
}

// ---- Branches, switches, jsr and ret.

TEST_F(InterpreterTest, BackwardBranchesLoop) {
    // int s = 0; for (int i = 1; i <= n; i++) s += i; return s;
    ooMethod* m = Method({kJOP_iconst_0, kJOP_istore_1, kJOP_iconst_1, kJOP_istore_2,
                          kJOP_iload_2, kJOP_iload_0, kJOP_if_icmpgt, 0x00, 0x0D,     // 4: to 19
                          kJOP_iload_1, kJOP_iload_2, kJOP_iadd, kJOP_istore_1,      // 9
                          kJOP_iinc, 2, 1, kJOP_goto, 0xFF, 0xF4,                    // 13, 16: to 4
                          kJOP_iload_1, kJOP_ireturn},                               // 19
                         3, 1, "(I)I");
    // Branch offsets count from the branch's own opcode: the test at 6 plus 0x0D reaches 19, and
    // the goto at 16 plus 0xFFF4, which is -12, goes back to 4. With n = 0 the loop test leaves at
    // once, so the body must not run even a single time.
    EXPECT_EQ(Run(m, {100}).Int(), 5050);
    EXPECT_EQ(Run(m, {0}).Int(), 0);
}

TEST_F(InterpreterTest, ConditionalBranchesTakeTheirConditionOnly) {
    struct {
        uint8_t fOp;
        int32_t fA, fB;
        bool fTaken;
    } cases[] = {{kJOP_ifeq, 0, 0, true},       {kJOP_ifeq, 5, 0, false},      {kJOP_ifne, 5, 0, true},
                 {kJOP_iflt, -1, 0, true},      {kJOP_iflt, 0, 0, false},      {kJOP_ifge, 0, 0, true},
                 {kJOP_ifgt, 0, 0, false},      {kJOP_ifle, kMin, 0, true},    {kJOP_ifnull, 0, 0, true},
                 {kJOP_ifnonnull, 0, 0, false}, {kJOP_if_icmpeq, 3, 3, true},  {kJOP_if_icmpne, 3, 3, false},
                 {kJOP_if_icmplt, -2, 1, true}, {kJOP_if_icmpge, 1, -2, true}, {kJOP_if_icmpgt, kMin, kMax, false},
                 {kJOP_if_icmple, 7, 7, true},  {kJOP_if_acmpeq, 9, 9, true},  {kJOP_if_acmpne, 9, 8, true}};
    for (auto& c : cases) {
        // The branches that compare with zero or null pop one value and the others pop two, so the
        // number of loads has to fit the opcode or a value would be left behind. The range test
        // works because the six zero comparisons are numbered just below if_icmpeq; ifnull and
        // ifnonnull lie elsewhere and are named.
        bool unary = c.fOp < kJOP_if_icmpeq || c.fOp == kJOP_ifnull || c.fOp == kJOP_ifnonnull;
        Bytes code = {kJOP_iload_0};
        if (!unary) code.push_back(kJOP_iload_1);
        // Offset 5 skips the three-byte branch and the two bytes that return 0, and lands on
        // iconst_1. It is relative to the branch, so the same bytes serve both the one-operand and
        // the two-operand form.
        code.insert(code.end(), {c.fOp, 0x00, 0x05, kJOP_iconst_0, kJOP_ireturn, kJOP_iconst_1, kJOP_ireturn});
        ooMethod* m = Method(code, 2, 2, "(II)I");
        // The reference comparisons are given small numbers such as 9 and 8. That is enough,
        // because they compare the two words and have no need to follow them.
        EXPECT_EQ(Run(m, {static_cast<uint32_t>(c.fA), static_cast<uint32_t>(c.fB)}).Int(), c.fTaken ? 1 : 0)
            << kOpcodeName[c.fOp] << " " << c.fA << " " << c.fB;
    }
}

TEST_F(InterpreterTest, TableSwitchTakesInRangeKeysAndDefaultsTheRest) {
    // 0 iload_0; 1 tableswitch, padded to 4: default, low 1, high 3, three offsets (all
    // from 1); returns 10 / 20 / 30 for 1 / 2 / 3, else -1. The code starts 4-byte aligned.
    Bytes code = {kJOP_iload_0, kJOP_tableswitch, 0, 0,
                  0, 0, 0, 39,  // default -> 40
                  0, 0, 0, 1, 0, 0, 0, 3,
                  0, 0, 0, 27, 0, 0, 0, 31, 0, 0, 0, 35,  // -> 28, 32, 36
                  kJOP_bipush, 10, kJOP_ireturn, kJOP_nop,   // 28
                  kJOP_bipush, 20, kJOP_ireturn, kJOP_nop,   // 32
                  kJOP_bipush, 30, kJOP_ireturn, kJOP_nop,   // 36
                  kJOP_iconst_m1, kJOP_ireturn};             // 40
    ooMethod* m = Method(code, 1, 1, "(I)I");
    // Indexed by key + 1, since the loop starts at -1. The keys 0 and 4 lie directly outside the
    // table's range 1 to 3 and must take the default.
    int32_t expected[] = {-1, -1, 10, 20, 30, -1};
    for (int32_t key = -1; key <= 4; ++key) EXPECT_EQ(Run(m, {static_cast<uint32_t>(key)}).Int(), expected[key + 1]);
    // For the smallest int, key minus low wraps around: -2^31 - 1 becomes 2^31 - 1. The wrapped
    // index must still count as out of range and not as an offset into the table.
    EXPECT_EQ(Run(m, {static_cast<uint32_t>(kMin)}).Int(), -1);
    EXPECT_EQ(Run(m, {static_cast<uint32_t>(kMax)}).Int(), -1);
}

TEST_F(InterpreterTest, LookupSwitchMatchesEachPairAndDefaultsTheRest) {
    // 0 nop; 1 iload_0; 2 lookupswitch, pad to 4: default, 3 pairs {-5, 100, 7}.
    Bytes code = {kJOP_nop, kJOP_iload_0, kJOP_lookupswitch, 0,
                  0, 0, 0, 46,                                 // default -> 48
                  0, 0, 0, 3,
                  0xFF, 0xFF, 0xFF, 0xFB, 0, 0, 0, 34,          // -5 -> 36
                  0, 0, 0, 100, 0, 0, 0, 38,                   // 100 -> 40
                  0, 0, 0, 7, 0, 0, 0, 42,                     // 7 -> 44
                  kJOP_iconst_1, kJOP_ireturn, kJOP_nop, kJOP_nop,  // 36
                  kJOP_iconst_2, kJOP_ireturn, kJOP_nop, kJOP_nop,  // 40
                  kJOP_iconst_3, kJOP_ireturn, kJOP_nop, kJOP_nop,  // 44
                  kJOP_iconst_m1, kJOP_ireturn};                    // 48
    // The keys stand in the order -5, 100, 7 and not sorted. A binary search over the pairs as
    // written would look for 7 to the left of 100 and miss it, so this row tells whether matching
    // depends on order. The key -5 also shows that the four bytes are read as a signed int.
    ooMethod* m = Method(code, 1, 1, "(I)I");
    EXPECT_EQ(Run(m, {static_cast<uint32_t>(-5)}).Int(), 1);
    EXPECT_EQ(Run(m, {100}).Int(), 2);
    EXPECT_EQ(Run(m, {7}).Int(), 3);
    EXPECT_EQ(Run(m, {8}).Int(), -1);
    EXPECT_EQ(Run(m, {0}).Int(), -1);
}

TEST_F(InterpreterTest, JsrAndRetResumeAfterTheJsr) {
    // 0 jsr 8; 3 jsr_w 8; 8... : the subroutine adds 5 to local 0 each time.
    ooMethod* m = Method({kJOP_jsr, 0x00, 0x0A,                      // 0 -> 10
                          kJOP_jsr_w, 0x00, 0x00, 0x00, 0x07,         // 3 -> 10
                          kJOP_iload_0, kJOP_ireturn,                 // 8
                          kJOP_astore_1, kJOP_iinc, 0, 5, kJOP_ret, 1},  // 10
                         2, 1, "(I)I");
    // Both jumps reach the subroutine at 10: 0 + 10 and 3 + 7. It saves the return address in
    // local 1, adds 5 to local 0, and ret goes back to 3 the first time and to 8 the second,
    // because jsr is three bytes long and jsr_w five. So 1 becomes 6 and then 11.
    EXPECT_EQ(Run(m, {1}).Int(), 11);
}

// ---- Arrays

TEST_F(InterpreterTest, ArrayLoadsAndStoresByElementWidth) {
    // Array addresses are passed as ordinary argument words, which again needs 32-bit pointers.
    // The loads differ in width and in sign: the same element 0xFFFF reads as 65535 through caload
    // and as -1 through saload, and a byte is extended with its sign.
    ooArray* ints = NewArray(3, 4);
    ints->fInt[2] = -9;
    ooMethod* iaload = Method({kJOP_aload_0, kJOP_iload_1, kJOP_iaload, kJOP_ireturn}, 2, 2, "([II)I");
    EXPECT_EQ(Run(iaload, {reinterpret_cast<uint32_t>(ints), 2}).Int(), -9);
    ooArray* bytes = NewArray(2, 1);
    bytes->fByte[1] = -2;
    ooMethod* baload = Method({kJOP_aload_0, kJOP_iload_1, kJOP_baload, kJOP_ireturn}, 2, 2, "([BI)I");
    EXPECT_EQ(Run(baload, {reinterpret_cast<uint32_t>(bytes), 1}).Int(), -2);
    ooArray* chars = NewArray(2, 2);
    chars->fChar[0] = 0xFFFF;
    ooMethod* caload = Method({kJOP_aload_0, kJOP_iload_1, kJOP_caload, kJOP_ireturn}, 2, 2, "([CI)I");
    EXPECT_EQ(Run(caload, {reinterpret_cast<uint32_t>(chars), 0}).Int(), 65535);
    ooMethod* saload = Method({kJOP_aload_0, kJOP_iload_1, kJOP_saload, kJOP_ireturn}, 2, 2, "([SI)I");
    EXPECT_EQ(Run(saload, {reinterpret_cast<uint32_t>(chars), 0}).Int(), -1);
    ooArray* longs = NewArray(2, 8);
    longs->fLong[1] = 0x1122334455667788ll;
    ooMethod* laload = Method({kJOP_aload_0, kJOP_iload_1, kJOP_laload, kJOP_lreturn}, 2, 2, "([JI)J");
    EXPECT_EQ(Run(laload, {reinterpret_cast<uint32_t>(longs), 1}).Long(), 0x1122334455667788ull);

    // a[i] = v for each width, then the array's length.
    ooMethod* iastore = Method({kJOP_aload_0, kJOP_iload_1, kJOP_iload_2, kJOP_iastore, kJOP_aload_0,
                                kJOP_arraylength, kJOP_ireturn},
                               3, 3, "([III)I");
    // The store takes three words off the stack and leaves nothing, so the array length that
    // follows is the method's answer; a store that left a word behind or took too many would
    // disturb the code after it.
    EXPECT_EQ(Run(iastore, {reinterpret_cast<uint32_t>(ints), 0, 77}).Int(), 3);
    EXPECT_EQ(ints->fInt[0], 77);
    ooMethod* bastore = Method({kJOP_aload_0, kJOP_iload_1, kJOP_iload_2, kJOP_bastore, kJOP_return}, 3, 3, "([BII)V");
    // Only the low byte 0xFF of 0x1FF may be written. A wider store would also overwrite element
    // 1, which still holds the -2 put there for baload.
    Run(bastore, {reinterpret_cast<uint32_t>(bytes), 0, 0x1FF});
    EXPECT_EQ(bytes->fByte[0], -1);
    EXPECT_EQ(bytes->fByte[1], -2) << "neighbour untouched";
    ooMethod* castore = Method({kJOP_aload_0, kJOP_iload_1, kJOP_iload_2, kJOP_castore, kJOP_return}, 3, 3, "([CII)V");
    Run(castore, {reinterpret_cast<uint32_t>(chars), 1, 0x12345});
    EXPECT_EQ(chars->fChar[1], 0x2345);
    ooMethod* lastore = Method({kJOP_aload_0, kJOP_iload_1, kJOP_lload_2, kJOP_lastore, kJOP_return}, 4, 4, "([IJ)V");
    // The value arrives as locals 2 and 3, high word first, and must land in memory as one long,
    // whose low word comes first on this platform. A store that kept the argument order would give
    // 0x11223344AABBCCDD.
    Run(lastore, {reinterpret_cast<uint32_t>(longs), 0, 0xAABBCCDD, 0x11223344});
    EXPECT_EQ(static_cast<uint64_t>(longs->fLong[0]), 0xAABBCCDD11223344ull);
    EXPECT_EQ(longs->fLong[1], 0x1122334455667788ll) << "neighbour untouched";
    // A null reference goes into any reference array without a store check.
    ooArray* refs = NewArray(2, 4);
    // The element is filled first so that storing null is visible; the array's own address serves
    // as a handy non-null word. The array has no class, so a store check that looked up its
    // element type would have nothing to read.
    refs->fObject[1] = reinterpret_cast<ooObject*>(refs);
    ooMethod* aastore = Method({kJOP_aload_0, kJOP_iconst_1, kJOP_aconst_null, kJOP_aastore, kJOP_return}, 1, 1, "([Ljava/lang/Object;)V");
    EXPECT_EQ(Run(aastore, {reinterpret_cast<uint32_t>(refs)}).Thrown(), "");
    EXPECT_EQ(refs->fObject[1], nullptr);
}

TEST_F(InterpreterTest, BadArrayAccessRaisesTheJavaExceptions) {
    // Covers both ends of the index range: -1, and 3 for a length of 3. An unsigned comparison
    // catches both, as -1 becomes the largest unsigned value. The null array must be reported as
    // such even though its index 0 would fit.
    ooArray* ints = NewArray(3, 4);
    ooMethod* iaload = Method({kJOP_aload_0, kJOP_iload_1, kJOP_iaload, kJOP_ireturn}, 2, 2, "([II)I");
    EXPECT_EQ(Run(iaload, {reinterpret_cast<uint32_t>(ints), static_cast<uint32_t>(-1)}).Thrown(), kArrayIndex);
    EXPECT_EQ(Run(iaload, {reinterpret_cast<uint32_t>(ints), 3}).Thrown(), kArrayIndex);
    EXPECT_EQ(Run(iaload, {0, 0}).Thrown(), kNullPointer);
    ooMethod* lastore = Method({kJOP_aload_0, kJOP_iload_1, kJOP_lconst_1, kJOP_lastore, kJOP_return}, 2, 2, "([JI)V");
    // The smallest int times the element size of 8 is 0 in 32 bits, so a check made after scaling
    // would let this store write element 0. The array here has int elements, which does no harm
    // because the index is refused before anything is written.
    EXPECT_EQ(Run(lastore, {reinterpret_cast<uint32_t>(ints), static_cast<uint32_t>(kMin)}).Thrown(), kArrayIndex);
    ooMethod* length = Method({kJOP_aload_0, kJOP_arraylength, kJOP_ireturn}, 1, 1, "([I)I");
    EXPECT_EQ(Run(length, {0}).Thrown(), kNullPointer);
    ooMethod* newarray = Method({kJOP_iload_0, kJOP_newarray, 10, kJOP_areturn}, 1, 1, "(I)[I");
    EXPECT_EQ(Run(newarray, {static_cast<uint32_t>(-1)}).Thrown(), "java/lang/NegativeArraySizeException");
}

// ---- Constants from the pool, invalid code, quickening

TEST_F(InterpreterTest, LdcOfNumbersBecomesTheQuickFormOnFirstRun) {
    // The constants and their tags are set before the methods are built, because the load-time
    // scan looks at them. A long takes two pool entries, with the tag on the first and its low
    // word in the first as well.
    fClass->fConstants[5] = 123456;
    fClass->fTags[5] = ooCONST_INTEGER;
    fClass->fConstants[6] = 0x9ABCDEF0;  // low word first
    fClass->fConstants[7] = 0x12345678;
    fClass->fTags[6] = ooCONST_LONG;
    ooMethod* ldc = Method({kJOP_ldc, 5, kJOP_ireturn}, 0, 0, "()I");
    EXPECT_EQ(Run(ldc, {}).Int(), 123456);
    // The first run rewrites the opcode in the method's own code, so the second run takes a
    // different path through the interpreter and has to give the same value. Checking the result
    // only once would leave the quick form untested.
    EXPECT_EQ(ldc->fByteCode->Code()[0], kJOP_ldc_q);
    EXPECT_TRUE(fClass->ConstResolved(5));
    EXPECT_EQ(Run(ldc, {}).Int(), 123456) << "the quick form";
    ooMethod* ldc2 = Method({kJOP_ldc2_w, 0, 6, kJOP_lreturn}, 0, 0, "()J");
    EXPECT_EQ(Run(ldc2, {}).Long(), 0x123456789ABCDEF0ull);
    EXPECT_EQ(ldc2->fByteCode->Code()[0], kJOP_ldc2_w_q);
    EXPECT_EQ(Run(ldc2, {}).Long(), 0x123456789ABCDEF0ull);
}

// Resolution failures of quickened instructions are tested with real classes
// (Quicken/QuickenTest.cpp).
TEST_F(InterpreterTest, InvalidInstructionsAndMethodsWithoutCodeThrow) {
    ooMethod* invalid = Method({kJOP_iconst_1, kJOP_invalid}, 0, 0, "()V");
    EXPECT_EQ(Run(invalid, {}).Thrown(), "java/lang/VirtualMachineError");
    // Allocated with Keep and not with Method, as it has no bytecode record and must not reach the
    // loop in TearDown that deletes those. With just the class set, the interpreter finds no code
    // to run and has to raise the error itself.
    ooMethod* noCode = static_cast<ooMethod*>(Keep(std::calloc(1, sizeof(ooMethod))));
    noCode->fClass = fClass;
    EXPECT_EQ(Run(noCode, {}).Thrown(), "java/lang/AbstractMethodError");
}

// ---- Calls and returns

TEST_F(InterpreterTest, RecursiveStaticCallsThroughTheQuickInvoke) {
    // static int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
    ooMethod* fact = Method({kJOP_iload_0, kJOP_iconst_1, kJOP_if_icmpgt, 0x00, 0x05, kJOP_iconst_1, kJOP_ireturn,
                             kJOP_iload_0, kJOP_iload_0, kJOP_iconst_1, kJOP_isub, kJOP_invokestatic_q, 10, 0,
                             kJOP_imul, kJOP_ireturn},
                            1, 1, "(I)I");
    // The entry needs the method's address, so it can only be filled after Method returns. That
    // works because the scan saw athrow in place of the invoke and did not look at entry 10.
    Constant(10, fact);
    EXPECT_EQ(Run(fact, {10}).Int(), 3628800);
    // Run hands the method to InterpreterLoop itself, while the nested invokes go through the pool
    // entry. By the end, the PrepareMethodEntry that Method stored must have been replaced, and
    // the return stub must be the one for a one-word result.
    EXPECT_EQ(fact->fInvoker, reinterpret_cast<void*>(InterpEntry)) << "prepared on its first call";
    EXPECT_EQ(fact->fInvokerReturn, reinterpret_cast<void*>(InterpReturnWord));
}

TEST_F(InterpreterTest, ReturnStubsDeliverEachResultKindAndKeepTheCallersStack) {
    // Three callees with different results, none, two words and one word, and with different
    // argument counts, one, four and zero words. A return stub that drops or pushes a wrong number
    // of words shifts the caller's stack.
    ooMethod* nothing = Method({kJOP_iconst_3, kJOP_istore_1, kJOP_return}, 2, 1, "(I)V");
    ooMethod* pair = Method({kJOP_lload_0, kJOP_lload_2, kJOP_ladd, kJOP_lreturn}, 4, 4, "(JJ)J");
    ooMethod* nilary = Method({kJOP_bipush, 40, kJOP_ireturn}, 0, 0, "()I");
    Constant(11, nothing);
    Constant(12, pair);
    Constant(13, nilary);
    // Entry 20 is the long 2^32 + 0: the scan checks what ldc2_w names.
    fClass->fConstants[20] = 0;
    // The high word; entry 20 is the low one, so the pair is 2^32.
    fClass->fConstants[21] = 1;
    fClass->fTags[20] = ooCONST_LONG;
    // 7, then f(8) void, g(2^32, 5) long, h() int: 7 * 100 + (int)(g) + h
    ooMethod* caller = Method({kJOP_bipush, 7, kJOP_bipush, 100, kJOP_bipush, 8, kJOP_invokestatic_q, 11, 0,
                               kJOP_imul, kJOP_ldc2_w, 0, 20, kJOP_iconst_5, kJOP_i2l, kJOP_invokestatic_q, 12, 0,
                               kJOP_dup2, kJOP_pop2, kJOP_l2i, kJOP_iadd, kJOP_invokestatic_q, 13, 0, kJOP_iadd,
                               kJOP_ireturn},
                              0, 0, "()I");
    // Traced: the void call takes 8 and leaves 7 and 100, which give 700. Next, 2^32 + 5 comes
    // back as a long, is duplicated and dropped, and narrows to 5, making 705. The last call adds
    // 40, so the answer is 745. A lost or extra word at any call would change which values are
    // multiplied or added.
    EXPECT_EQ(Run(caller, {}).Int(), 700 + 5 + 40);
    ooMethod* longCaller = Method({kJOP_lconst_1, kJOP_ldc2_w, 0, 20, kJOP_invokestatic_q, 12, 0, kJOP_lreturn}, 0, 0, "()J");
    // Returns the callee's long straight on, so the high word is seen too: 1 + 2^32. In the first
    // caller l2i throws that half away.
    EXPECT_EQ(Run(longCaller, {}).Long(), 0x100000001ull);
}

TEST_F(InterpreterTest, UnboundedRecursionRaisesStackOverflowError) {
    // The method calls itself with the same argument and has no way out, so only the interpreter's
    // own stack limit ends it. Run then checks that all those activations left no link frame or
    // catch record behind.
    ooMethod* forever = Method({kJOP_iload_0, kJOP_invokestatic_q, 14, 0, kJOP_ireturn}, 1, 1, "(I)I");
    Constant(14, forever);
    EXPECT_EQ(Run(forever, {1}).Thrown(), "java/lang/StackOverflowError");
}

TEST_F(InterpreterTest, AnExceptionRaisedInACalleeLeavesEveryFrame) {
    // Three methods deep and without a handler anywhere, so the exception has to pass through two
    // suspended callers. The checks in Run show that the chains are back to their state before the
    // outermost call.
    ooMethod* divide = Method({kJOP_iload_0, kJOP_iconst_0, kJOP_idiv, kJOP_ireturn}, 1, 1, "(I)I");
    Constant(15, divide);
    ooMethod* middle = Method({kJOP_iload_0, kJOP_invokestatic_q, 15, 0, kJOP_ireturn}, 1, 1, "(I)I");
    Constant(16, middle);
    ooMethod* outer = Method({kJOP_bipush, 3, kJOP_invokestatic_q, 16, 0, kJOP_ireturn}, 0, 0, "()I");
    EXPECT_EQ(Run(outer, {}).Thrown(), kArithmetic);
}

// ---- Quick field access, type tests and virtual calls

TEST_F(InterpreterTest, QuickFieldFormsReadAndWriteTheirPlace) {
    // Element 0 is a one-word static; elements 1 and 2 together are a two-word static with the low
    // word first. The field records and this array are locals of the test whose addresses go into
    // the pool, so they must stay in scope for each run that uses them.
    uint32_t statics[3] = {41, 0, 0};
    ooField word{}, pair{};
    word.fAddress = &statics[0];
    pair.fAddress = &statics[1];
    Constant(40, &word, ooCONST_FIELDREF | ooCONST_RESOLVED);
    Constant(41, &pair, ooCONST_FIELDREF | ooCONST_RESOLVED);
    // statics[0] += 1; statics[1..2] = (long) statics[0]; return statics[1..2] + 1
    ooMethod* statik = Method({kJOP_getstatic_q, 40, 0, kJOP_iconst_1, kJOP_iadd, kJOP_dup, kJOP_putstatic_q, 40, 0,
                               kJOP_i2l, kJOP_putstatic2_q, 41, 0, kJOP_getstatic2_q, 41, 0, kJOP_lconst_1, kJOP_ladd,
                               kJOP_lreturn},
                              0, 0, "()J");
    // 41 + 1 = 42 is stored in the first static and also widened into the second; the method then
    // reads the second and returns 42 + 1. A two-word store that forgot the high word would leave
    // statics[2] wrong or unset.
    EXPECT_EQ(Run(statik, {}).Long(), 43u);
    EXPECT_EQ(statics[0], 42u);
    EXPECT_EQ(statics[1], 42u);
    EXPECT_EQ(statics[2], 0u);

    // The raw words are looked at beside the method's answer, so that a load and a store that
    // share the same wrong offset cannot cancel out. The forms ending in _q find the byte offset
    // in the field record, here 8 for words[2]; those ending in _qr carry a word index in the
    // instruction, here 3 for byte offset 12, and need no pool entry.
    ooObject* object = NewObject(fClass);
    uint32_t* words = reinterpret_cast<uint32_t*>(object);
    ooField at8{}, at8wide{};
    at8.fOffset = 8;
    at8wide.fOffset = 8;
    Constant(42, &at8, ooCONST_FIELDREF | ooCONST_RESOLVED);
    Constant(43, &at8wide, ooCONST_FIELDREF | ooCONST_RESOLVED);
    // o.x(8) = 5; o.w(12, raw word 3) = o.x * 3; return o.w
    ooMethod* instance = Method({kJOP_aload_0, kJOP_iconst_5, kJOP_putfield_q, 42, 0, kJOP_aload_0, kJOP_aload_0,
                                 kJOP_getfield_q, 42, 0, kJOP_iconst_3, kJOP_imul, kJOP_putfield_qr, 3, 0, kJOP_aload_0,
                                 kJOP_getfield_qr, 3, 0, kJOP_ireturn},
                                1, 1, "(Ljava/lang/Object;)I");
    EXPECT_EQ(Run(instance, {reinterpret_cast<uint32_t>(object)}).Int(), 15);
    EXPECT_EQ(words[2], 5u);
    ooMethod* wide = Method({kJOP_aload_0, kJOP_lload_1, kJOP_putfield2_q, 43, 0, kJOP_aload_0, kJOP_getfield2_q, 43, 0,
                             kJOP_lreturn},
                            3, 3, "(Ljava/lang/Object;J)J");
    // This two-word field covers the same bytes as the two one-word fields written before, so the
    // earlier 5 and 15 must be gone. The argument comes high word first and is stored low word
    // first.
    EXPECT_EQ(Run(wide, {reinterpret_cast<uint32_t>(object), 0x01020304, 0x05060708}).Long(), 0x0102030405060708ull);
    EXPECT_EQ(words[2], 0x05060708u);
    EXPECT_EQ(words[3], 0x01020304u);
    // Reference stores through the barrier: o.x(8) = o; o.w(12, raw word 3) = null.
    ooMethod* references = Method({kJOP_aload_0, kJOP_aload_0, kJOP_putfielda_q, 42, 0, kJOP_aload_0, kJOP_aconst_null,
                                   kJOP_putfielda_qr, 3, 0, kJOP_return},
                                  1, 1, "(Ljava/lang/Object;)V");
    // Words 2 and 3 still hold the halves of the long written above, so both the reference store
    // and the null store have something to replace.
    EXPECT_EQ(Run(references, {reinterpret_cast<uint32_t>(object)}).Thrown(), "");
    EXPECT_EQ(words[2], reinterpret_cast<uint32_t>(object));
    EXPECT_EQ(words[3], 0u);
    ooMethod* nullRead = Method({kJOP_aload_0, kJOP_getfield_q, 42, 0, kJOP_ireturn}, 1, 1, "(Ljava/lang/Object;)I");
    // The null receiver has to be recognised for reads and writes, and for one-word and two-word
    // fields. In the two-word store the receiver lies two words below the top, deeper than in the
    // other forms.
    EXPECT_EQ(Run(nullRead, {0}).Thrown(), kNullPointer);
    ooMethod* nullWrite = Method({kJOP_aload_0, kJOP_lconst_0, kJOP_putfield2_q, 43, 0, kJOP_return}, 1, 1, "(Ljava/lang/Object;)V");
    EXPECT_EQ(Run(nullWrite, {0}).Thrown(), kNullPointer);
}

TEST_F(InterpreterTest, QuickTypeTestsPassNullAndTheExactClass) {
    // A class with no superclass and no relation to fClass, so a test against it has to fail after
    // looking beyond the exact match.
    ooJClass* other = NewClass("t/Other");
    ooObject* object = NewObject(fClass);
    Constant(44, fClass, ooCONST_CLASS | ooCONST_RESOLVED);
    Constant(45, other, ooCONST_CLASS | ooCONST_RESOLVED);
    ooMethod* cast = Method({kJOP_aload_0, kJOP_checkcast_q, 44, 0, kJOP_areturn}, 1, 1, "(Ljava/lang/Object;)Ljava/lang/Object;");
    EXPECT_EQ(Run(cast, {reinterpret_cast<uint32_t>(object)}).fResult[0], reinterpret_cast<uint32_t>(object));
    // Null passes checkcast but is not an instance of anything: the same word 0 gives no exception
    // here and the answer 0 from instanceof below.
    EXPECT_EQ(Run(cast, {0}).Thrown(), "");
    ooMethod* badCast = Method({kJOP_aload_0, kJOP_checkcast_q, 45, 0, kJOP_areturn}, 1, 1, "(Ljava/lang/Object;)Ljava/lang/Object;");
    EXPECT_EQ(Run(badCast, {reinterpret_cast<uint32_t>(object)}).Thrown(), "java/lang/ClassCastException");
    ooMethod* is = Method({kJOP_aload_0, kJOP_instanceof_q, 44, 0, kJOP_ireturn}, 1, 1, "(Ljava/lang/Object;)I");
    EXPECT_EQ(Run(is, {reinterpret_cast<uint32_t>(object)}).Int(), 1);
    EXPECT_EQ(Run(is, {0}).Int(), 0);
    ooMethod* isOther = Method({kJOP_aload_0, kJOP_instanceof_q, 45, 0, kJOP_ireturn}, 1, 1, "(Ljava/lang/Object;)I");
    EXPECT_EQ(Run(isOther, {reinterpret_cast<uint32_t>(object)}).Int(), 0);
}

TEST_F(InterpreterTest, VirtualCallsGoThroughTheReceiversMethodTable) {
    // int get(int k) { return k + 100; } at slot 2 of the receiver's class.
    ooMethod* target = Method({kJOP_iload_1, kJOP_bipush, 100, kJOP_iadd, kJOP_ireturn}, 2, 2, "(I)I", {},
                              ooPUBLIC);
    // A decoy that answers -1. The pool entry names this method, but only its slot number 2 should
    // be used; the method to run comes from the receiver's table.
    ooMethod* declared = Method({kJOP_iconst_m1, kJOP_ireturn}, 2, 2, "(I)I", {}, ooPUBLIC);
    declared->fOffset = 2;
    // The table is a local array, so the class may point to it only while this test runs; the last
    // line of the test takes the pointer out again before the array goes away.
    void* table[3] = {nullptr, nullptr, target};
    fClass->fCVTable->fMTable = table;
    ooObject* receiver = NewObject(fClass);
    Constant(46, declared);
    Constant(47, target);
    ooMethod* virtualCall = Method({kJOP_aload_0, kJOP_iconst_5, kJOP_invokevirtual_q, 46, 0, kJOP_ireturn}, 1, 1,
                                   "(Ljava/lang/Object;)I");
    EXPECT_EQ(Run(virtualCall, {reinterpret_cast<uint32_t>(receiver)}).Int(), 105) << "the table's method, not the constant's";
    EXPECT_EQ(Run(virtualCall, {0}).Thrown(), kNullPointer);
    // invokevirtual_rq: slot 2, receiver one word below the top.
    ooMethod* rq = Method({kJOP_aload_0, kJOP_iconst_2, kJOP_invokevirtual_rq, 0x02, 0x08, kJOP_ireturn}, 1, 1,
                          "(Ljava/lang/Object;)I");
    // This form carries the slot in the instruction and needs no pool entry. The argument 2 plus
    // 100 gives 102, so each of the three call forms has its own answer: 105, 102 and 101.
    EXPECT_EQ(Run(rq, {reinterpret_cast<uint32_t>(receiver)}).Int(), 102);
    ooMethod* special = Method({kJOP_aload_0, kJOP_iconst_1, kJOP_invokespecial_q, 47, 0, kJOP_ireturn}, 1, 1,
                               "(Ljava/lang/Object;)I");
    // Runs the method named by the pool entry without looking at the receiver's table. The
    // receiver is not needed to pick the method, but null must still be refused.
    EXPECT_EQ(Run(special, {reinterpret_cast<uint32_t>(receiver)}).Int(), 101);
    EXPECT_EQ(Run(special, {0}).Thrown(), kNullPointer);
    fClass->fCVTable->fMTable = nullptr;
}

// ---- Exceptions thrown by the code and caught by handlers

class InterpreterHandlerTest : public InterpreterTest {
protected:
    // Two sibling exception classes under a hand-made Throwable, and one exception object of the
    // first. Entries 30 and 31 are marked resolved, so the handler search can compare classes
    // without loading anything: type 30 matches fException, type 31 does not, and type 0 in a
    // table row catches everything.
    void SetUp() override {
        InterpreterTest::SetUp();
        fThrowable = NewClass("java/lang/Throwable");
        fMine = NewClass("t/Mine", fThrowable);
        fOther = NewClass("t/Other", fThrowable);
        fException = NewObject(fMine);
        Constant(30, fMine, ooCONST_CLASS | ooCONST_RESOLVED);
        Constant(31, fOther, ooCONST_CLASS | ooCONST_RESOLVED);
    }
    ooJClass* fThrowable = nullptr;
    ooJClass* fMine = nullptr;
    ooJClass* fOther = nullptr;
    ooObject* fException = nullptr;
};

TEST_F(InterpreterHandlerTest, AHandlerOfTheSameMethodGetsTheExceptionOnAnEmptyStack) {
    // 0 iconst_1, iconst_2 (left on the stack), aload_0, athrow; the handler at 5 returns
    // the exception it finds on top of its stack.
    Bytes code = {kJOP_iconst_1, kJOP_iconst_2, kJOP_aload_0, kJOP_athrow, kJOP_nop,
                  kJOP_astore_1, kJOP_aload_1, kJOP_areturn};
    // The athrow is at offset 3, inside the range 0 to 4. The handler stores the exception, loads
    // it again and returns it, so the caught cases must return the very object that was thrown,
    // and the uncaught case must hand that object to the caller of Run.
    struct {
        uint16_t fType;
        bool fCaught;
    } cases[] = {{0, true}, {30, true}, {31, false}};
    for (auto& c : cases) {
        ooMethod* m = Method(code, 2, 1, "(Ljava/lang/Throwable;)Ljava/lang/Object;", Handlers({{0, 4, 5, c.fType}}));
        Outcome out = Run(m, {reinterpret_cast<uint32_t>(fException)});
        if (c.fCaught) {
            EXPECT_EQ(out.Thrown(), "") << "catch type " << c.fType;
            EXPECT_EQ(out.fResult[0], reinterpret_cast<uint32_t>(fException));
        } else {
            EXPECT_EQ(out.Thrown(), "(object)") << "catch type " << c.fType;
            EXPECT_EQ(out.fValue, fException);
        }
    }
}

TEST_F(InterpreterHandlerTest, TheRangeEndsBeforeItsEndOffsetAndTheFirstMatchingRowWins) {
    // Offset 1 is the athrow; the handler at 2 returns 1 and the one at 5 returns 2, so the answer
    // names the row that was used. The range 0 to 1 excludes the throw itself.
    Bytes code = {kJOP_aload_0, kJOP_athrow, kJOP_bipush, 1, kJOP_ireturn, kJOP_bipush, 2, kJOP_ireturn};
    ooMethod* endsAtThrow = Method(code, 1, 1, "(Ljava/lang/Throwable;)I", Handlers({{0, 1, 2, 0}}));
    EXPECT_EQ(Run(endsAtThrow, {reinterpret_cast<uint32_t>(fException)}).Thrown(), "(object)");
    // The first row covers the throw but names the wrong class; the second matches; the third
    // would catch anything but comes too late. An answer of 2 would mean that either the type or
    // the order of the rows was ignored.
    ooMethod* twoRows = Method(code, 1, 1, "(Ljava/lang/Throwable;)I", Handlers({{0, 2, 5, 31}, {0, 2, 2, 30}, {0, 2, 5, 0}}));
    EXPECT_EQ(Run(twoRows, {reinterpret_cast<uint32_t>(fException)}).Int(), 1);
}

TEST_F(InterpreterHandlerTest, ACallersHandlerCatchesWhatTheCalleeThrowsAtItsInvoke) {
    ooMethod* thrower = Method({kJOP_aload_0, kJOP_athrow}, 1, 1, "(Ljava/lang/Throwable;)V");
    Constant(17, thrower);
    // 0 bipush 5; 2 aload_0; 3 invokestatic_q; 6 iconst_0; 7 ireturn; 8 handler: the stack
    // holds only the exception: pop, return 9.
    ooMethod* caller = Method({kJOP_bipush, 5, kJOP_aload_0, kJOP_invokestatic_q, 17, 0, kJOP_iconst_0, kJOP_ireturn,
                               kJOP_pop, kJOP_bipush, 9, kJOP_ireturn},
                              1, 1, "(Ljava/lang/Throwable;)I", Handlers({{3, 6, 8, 30}}));
    // The row covers offsets 3 to 5, which is just the invoke. A search that used the return
    // address, 6, would find no handler here, and in the next case would be equally wrong at the
    // other end.
    EXPECT_EQ(Run(caller, {reinterpret_cast<uint32_t>(fException)}).Int(), 9);
    // A range that ends at the invoke does not cover it.
    ooMethod* uncovered = Method({kJOP_bipush, 5, kJOP_aload_0, kJOP_invokestatic_q, 17, 0, kJOP_iconst_0, kJOP_ireturn,
                                  kJOP_pop, kJOP_bipush, 9, kJOP_ireturn},
                                 1, 1, "(Ljava/lang/Throwable;)I", Handlers({{0, 3, 8, 0}}));
    EXPECT_EQ(Run(uncovered, {reinterpret_cast<uint32_t>(fException)}).fValue, fException);
}

// A StackOverflowError is caught by an unresolved catch type on its superclass chain
// without loading anything. (Unresolved catch types of other exceptions are resolved,
// which these hand-made classes cannot be: Quicken/QuickenTest.cpp covers them.)
TEST_F(InterpreterHandlerTest, PreallocatedKindsMatchUnresolvedCatchTypesByName) {
    // The hand-made chain goes from VirtualMachineError straight to Throwable, with no class named
    // java/lang/Error on it. The catch of java/lang/Error can therefore match only by the name,
    // one of those IsPreallocatedErrorCatchName accepts, and not by walking the superclasses.
    ooJClass* vmError = NewClass("java/lang/VirtualMachineError", fThrowable);
    ooJClass* overflow = NewClass("java/lang/StackOverflowError", vmError);
    // The tag lacks the resolved bit and the entry holds the class name as a string, which is how
    // a catch type looks before its first use. It must still look so after the run.
    Constant(33, Text("java/lang/Error"), ooCONST_CLASS);
    Bytes code = {kJOP_aload_0, kJOP_athrow, kJOP_pop, kJOP_bipush, 3, kJOP_ireturn};
    ooMethod* m = Method(code, 1, 1, "(Ljava/lang/Throwable;)I", Handlers({{0, 2, 2, 33}}));
    EXPECT_EQ(Run(m, {reinterpret_cast<uint32_t>(NewObject(overflow))}).Int(), 3);
    EXPECT_FALSE(fClass->ConstResolved(33)) << "nothing was resolved";
}

TEST_F(InterpreterHandlerTest, AthrowOfNullRaisesNullPointerException) {
    // The row covers both instructions and has catch type 0, so a real exception object would be
    // caught here. What leaves instead is the class name.
    ooMethod* m = Method({kJOP_aconst_null, kJOP_athrow}, 0, 0, "()V", Handlers({{0, 2, 1, 0}}));
    EXPECT_EQ(Run(m, {}).Thrown(), kNullPointer) << "no exception object can be made, so no handler runs";
}

// ---- Calls from C: the C call helpers and calls through transition vectors.

TEST_F(InterpreterTest, CallMethodVarargsMarshalsEachTypeAndTagsTheResult) {
    struct {
        const char* fSignature;
        uint8_t fLoad, fReturn, fTag;
    } identities[] = {{"(Z)Z", kJOP_iload_0, kJOP_ireturn, kValueBoolean}, {"(B)B", kJOP_iload_0, kJOP_ireturn, kValueByte},
                      {"(C)C", kJOP_iload_0, kJOP_ireturn, kValueChar},    {"(S)S", kJOP_iload_0, kJOP_ireturn, kValueShort},
                      {"(I)I", kJOP_iload_0, kJOP_ireturn, kValueInt}};
    // These arrays run in step with identities. The values passed do not fit their types, so the
    // conversion is visible: 2 becomes true, stored as 1; 0x1FF becomes the byte -1; -1 becomes
    // the char 65535; and 0x18000 becomes the short -32768.
    int64_t expected[] = {1, -1, 65535, -32768, -7};
    int passed[] = {2, 0x1FF, -1, 0x18000, -7};
    for (int i = 0; i < 5; ++i) {
        ooMethod* m = Method({identities[i].fLoad, identities[i].fReturn}, 1, 1, identities[i].fSignature);
        ooValue value = CallMethodVarargs(m, nullptr, passed[i]);
        EXPECT_EQ(value.fTag, identities[i].fTag) << identities[i].fSignature;
        EXPECT_EQ(value.fValue.fLong, expected[i]) << identities[i].fSignature;
    }
    ooMethod* longId = Method({kJOP_lload_0, kJOP_lreturn}, 2, 2, "(J)J");
    // The cast matters: the helper picks arguments off the list by the method's signature, and a J
    // takes two words. A plain int would supply only one, and the other half would be whatever
    // follows it.
    ooValue l = CallMethodVarargs(longId, nullptr, int64_t(0x1122334455667788ll));
    EXPECT_EQ(l.fTag, kValueLong);
    EXPECT_EQ(l.fValue.fLong, 0x1122334455667788ll);
    ooMethod* floatId = Method({kJOP_fload_0, kJOP_freturn}, 1, 1, "(F)F");
    // C turns a float into a double when it is passed through an ellipsis, so an F argument has to
    // be read as a double and then narrowed for the method.
    ooValue f = CallMethodVarargs(floatId, nullptr, 1.5);
    EXPECT_EQ(f.fTag, kValueFloat);
    EXPECT_EQ(f.fValue.fDouble, 1.5) << "widened to double";
    ooMethod* doubleId = Method({kJOP_dload_0, kJOP_dreturn}, 2, 2, "(D)D");
    ooValue d = CallMethodVarargs(doubleId, nullptr, 0.1);
    EXPECT_EQ(d.fTag, kValueDouble);
    EXPECT_EQ(d.fValue.fDouble, 0.1);
    // i0 + l1 + (long) d3 + i5, with the wide arguments in between.
    ooMethod* mixed = Method({kJOP_iload_0, kJOP_i2l, kJOP_lload_1, kJOP_ladd, kJOP_dload_3, kJOP_d2l, kJOP_ladd,
                              kJOP_iload, 5, kJOP_i2l, kJOP_ladd, kJOP_lreturn},
                             6, 6, "(IJDI)J");
    // The int is in local 0, the long in 1 and 2, the double in 3 and 4, and the last int in 5.
    // The sum is 1 + 2^40 + 2 + 7, as 2.5 truncates to 2. A wide argument counted as one word
    // would shift all that follow it.
    ooValue sum = CallMethodVarargs(mixed, nullptr, 1, int64_t(1) << 40, 2.5, 7);
    EXPECT_EQ(sum.fValue.fLong, (int64_t(1) << 40) + 10);
    ooMethod* nothing = Method({kJOP_return}, 0, 0, "()V");
    EXPECT_EQ(CallMethodVarargs(nothing, nullptr).fTag, kValueNone);
}

TEST_F(InterpreterTest, CallMethodVarargsChecksTheReceiver) {
    // An instance method, so local 0 is the receiver and the argument is in local 1. Two argument
    // words are declared although the signature names only one int.
    ooMethod* plusOne = Method({kJOP_iload_1, kJOP_iconst_1, kJOP_iadd, kJOP_ireturn}, 2, 2, "(I)I", {}, ooPUBLIC);
    ooObject* receiver = NewObject(fClass);
    EXPECT_EQ(CallMethodVarargs(plusOne, receiver, 41).fValue.fLong, 42);
    Thrown thrown = CatchThrow([&] { CallMethodVarargs(plusOne, nullptr, 1); });
    EXPECT_STREQ(static_cast<const char*>(thrown.fValue), kNullPointer);
    // An object whose class is neither fClass nor derived from it: a valid reference, but not a
    // receiver for this method, so it must be told apart from the null case.
    ooObject* stranger = NewObject(NewClass("t/Stranger"));
    thrown = CatchThrow([&] { CallMethodVarargs(plusOne, stranger, 1); });
    EXPECT_STREQ(static_cast<const char*>(thrown.fValue), "java/lang/IllegalArgumentException");
    // After two refused calls no link frame may remain, or the thread's chain would point into a
    // stack area that is no longer in use.
    EXPECT_EQ(fThread->fLinkFrameQueue, nullptr);
}

// Transition vectors are called as code, and memory protection applies to whole pages, so they get
// a mapping of their own, away from heap data. The page is unmapped when the object goes out of
// scope, so no vector or function pointer made from it may be used after that.
class VectorPage {
public:
    VectorPage() {
        fBase = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    ~VectorPage() { munmap(fBase, 4096); }
    // A resolved vector of the kind naming the method, bound to the call glue.
    ooTransitionVector* Vector(uint32_t index, ooMethod* method, uint8_t kind) {
        // Vectors lie side by side from the start of the page. The index is not checked, so the
        // caller must stay within 4096 bytes and use a new index for each vector that should
        // remain valid. The dispatch is bound last, when the method, the kind and the resolved bit
        // are in place.
        ooTransitionVector* vector = static_cast<ooTransitionVector*>(fBase) + index;
        std::memset(vector, 0, sizeof *vector);
        vector->fMethod = method;
        vector->SetKind(kind);
        vector->fKind |= ooTV_RESOLVED;
        ooTransitionVector_SetMethodDispatch(vector, method);
        return vector;
    }

private:
    void* fBase;
};

TEST_F(InterpreterTest, CallsThroughAVectorRunTheInterpreterAndReturnByResultType) {
    VectorPage page;
    ooMethod* add = Method({kJOP_iload_0, kJOP_iload_1, kJOP_iadd, kJOP_ireturn}, 2, 2, "(II)I");
    ooMethod* fadd = Method({kJOP_fload_0, kJOP_fload_1, kJOP_fadd, kJOP_freturn}, 2, 2, "(FF)F");
    ooMethod* dmul = Method({kJOP_dload_0, kJOP_dload_2, kJOP_dmul, kJOP_dreturn}, 4, 4, "(DD)D");
    ooMethod* lsub = Method({kJOP_lload_0, kJOP_lload_2, kJOP_lsub, kJOP_lreturn}, 4, 4, "(JJ)J");
    // The vector's own address is what gets called, just as C code would call a function. The cast
    // must agree with the method's signature, since the C compiler lays out the arguments and
    // picks the result registers from the cast alone.
    auto addCall = reinterpret_cast<int (*)(int, int)>(page.Vector(0, add, ooTV_STATIC_METHOD));
    auto faddCall = reinterpret_cast<float (*)(float, float)>(page.Vector(1, fadd, ooTV_STATIC_METHOD));
    auto dmulCall = reinterpret_cast<double (*)(double, double)>(page.Vector(2, dmul, ooTV_STATIC_METHOD));
    auto lsubCall = reinterpret_cast<int64_t (*)(int64_t, int64_t)>(page.Vector(3, lsub, ooTV_STATIC_METHOD));
    EXPECT_EQ(addCall(40, 2), 42);
    EXPECT_EQ(faddCall(1.25f, 2.5f), 3.75f);
    EXPECT_EQ(dmulCall(1.5, -4.0), -6.0);
    // 2^33 - 1 needs both result words: the subtraction borrows from the high word, so a glue path
    // that returned only the low half would give 2^32 - 1.
    EXPECT_EQ(lsubCall(int64_t(1) << 33, 1), (int64_t(1) << 33) - 1);
    EXPECT_EQ(fThread->fLinkFrameQueue, nullptr);

    ooMethod* divide = Method({kJOP_iload_0, kJOP_iload_1, kJOP_idiv, kJOP_ireturn}, 2, 2, "(II)I");
    auto divideCall = reinterpret_cast<int (*)(int, int)>(page.Vector(4, divide, ooTV_STATIC_METHOD));
    // The exception has to travel from the interpreter through the glue into the C code that made
    // the call, and the glue must not return a number to it.
    Thrown thrown = CatchThrow([&] { divideCall(1, 0); });
    EXPECT_STREQ(static_cast<const char*>(thrown.fValue), kArithmetic);
    EXPECT_EQ(fThread->fLinkFrameQueue, nullptr) << "the glue's frames are unwound";
}

// A call through a vector whose kind does not fit the method: a static method through an
// instance kind or the other way round prints the message and raises
// IncompatibleClassChangeError instead of answering 0 as if the method had run; a missing
// receiver of an instance kind is NullPointerException first; kinds that name no callable
// method (or interface dispatch, not built here) are InternalError.
struct VectorKindCase {
    uint8_t fKind;
    bool fStaticMethod;
    // Whether the one argument is an object or null. For the static kind it is an ordinary
    // argument, so both values are allowed; for the instance kinds it is the receiver.
    bool fReceiver;
    const char* fPrinted;  // the kind of call the message names, or "" for no message
    const char* fThrown;   // or null when the method runs and answers 5
};

const char kIncompatible[] = "java/lang/IncompatibleClassChangeError";
const char kInternal[] = "java/lang/InternalError";

TEST_F(InterpreterTest, VectorsOfTheWrongKindPrintAndThrow) {
    // The rows also fix the order of the checks. An instance kind on a static method prints and
    // throws when there is a receiver, but gives NullPointerException without a message when there
    // is none, so the receiver is looked at first. For the static kind the missing receiver does
    // not matter, with a static or an instance method alike.
    const VectorKindCase cases[] = {
        {ooTV_STATIC_METHOD, true, false, "", nullptr},
        {ooTV_STATIC_METHOD, true, true, "", nullptr},
        {ooTV_STATIC_METHOD, false, true, "non-static method through static", kIncompatible},
        {ooTV_STATIC_METHOD, false, false, "non-static method through static", kIncompatible},
        {ooTV_SPECIAL_METHOD, false, true, "", nullptr},
        {ooTV_SPECIAL_METHOD, true, true, "static method through non-static", kIncompatible},
        {ooTV_SPECIAL_METHOD, true, false, "", kNullPointer},
        {ooTV_CONSTRUCTOR, true, true, "static method through non-static", kIncompatible},
        {ooTV_CONSTRUCTOR, false, false, "", kNullPointer},
        {ooTV_VIRTUAL_METHOD, false, true, "", nullptr},
        {ooTV_VIRTUAL_METHOD, true, true, "static method through virtual", kIncompatible},
        {ooTV_VIRTUAL_METHOD, false, false, "", kNullPointer},
        {ooTV_VIRTUAL_METHOD, true, false, "", kNullPointer},
        {ooTV_INTERFACE_METHOD, false, true, "", kInternal},
        {ooTV_FIELD, false, true, "", kInternal},
        {ooTV_CLASS, true, true, "", kInternal},
    };
    VectorPage page;
    // Both methods take one argument word, the receiver for the first and an int for the second,
    // and both answer 5. One call shape with a single pointer therefore fits each case of the
    // table.
    ooMethod* instance = Method({kJOP_iconst_5, kJOP_ireturn}, 1, 1, "()I", {}, ooPUBLIC);
    ooMethod* statical = Method({kJOP_iconst_5, kJOP_ireturn}, 1, 1, "(I)I", {}, ooPUBLIC | ooSTATIC);
    ooObject* receiver = NewObject(fClass);
    uint32_t index = 0;
    for (const VectorKindCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.fKind) << (c.fStaticMethod ? " static" : " instance")
                                          << (c.fReceiver ? " with" : " without") << " receiver");
        ooMethod* method = c.fStaticMethod ? statical : instance;
        auto call = reinterpret_cast<int (*)(void*)>(page.Vector(index++, method, c.fKind));
        // A value that no method here returns, so it is still there if the call throws and shows
        // that nothing was assigned.
        int result = -1;
        ::testing::internal::CaptureStderr();
        // The exception is caught inside the captured stretch, so the capture is ended below in
        // the throwing cases as well and the next case starts with an empty buffer.
        Thrown thrown = CatchThrow([&] { result = call(c.fReceiver ? receiver : nullptr); });
        std::string printed = ::testing::internal::GetCapturedStderr();
        std::string expected;
        if (*c.fPrinted != 0)
            expected = std::string("ORVO ERROR: Attempted to call ") + c.fPrinted + " transition vector t/Code.m" +
                       (c.fStaticMethod ? "(I)I" : "()I") + "\n";
        EXPECT_EQ(printed, expected);
        if (c.fThrown == nullptr) {
            EXPECT_EQ(thrown.fTag, nullptr);
            EXPECT_EQ(result, 5);
        } else {
            ASSERT_NE(thrown.fTag, nullptr);
            EXPECT_STREQ(static_cast<const char*>(thrown.fValue), c.fThrown);
            EXPECT_EQ(result, -1) << "no result comes back";
        }
        EXPECT_EQ(fThread->fLinkFrameQueue, nullptr) << "the glue's frame is unlinked";
    }
}

// ---- Fast entries: compiled callers jump straight to the method's bound code.

// What a bound target saw of the compiled-code frame and of its own call.
struct FastSeen {
    uint32_t fNPC, fNSP, fNFP;               // the innermost link frame's words
    uint32_t fReturn, fFirstArgument, fCallerFP;  // the target's own view of its call
};
// Global because the targets are plain C functions with no way to reach the test object. Each
// recording target overwrites it, so it describes the latest such call only; the fixture clears it
// before each test.
FastSeen gFastSeen;

// A macro and not a function, because the builtins describe the function they are written in;
// inside a helper they would report the helper's own call. In a 32-bit frame the caller's ebp is
// at offset 0, the return address at 4 and the first argument at 8. The targets are marked
// noinline so that they have such a frame.
#define OO_SEE_CALL(firstArgument)                                                              \
    do {                                                                                        \
        ooILinkFrame* frame = ooThread_Current()->fLinkFrameQueue;                              \
        gFastSeen.fNPC = frame->fNPC;                                                           \
        gFastSeen.fNSP = frame->fNSP;                                                           \
        gFastSeen.fNFP = frame->fNFP;                                                           \
        gFastSeen.fReturn = reinterpret_cast<uint32_t>(__builtin_return_address(0));            \
        /* the first argument's slot, above the saved ebp and the return address */          \
        gFastSeen.fFirstArgument = reinterpret_cast<uint32_t>(__builtin_frame_address(0)) + 8;   \
        (void)(firstArgument);                                                                  \
        gFastSeen.fCallerFP = *static_cast<uint32_t*>(__builtin_frame_address(0));              \
    } while (0)

extern "C" __attribute__((noinline)) int FastAdd(int a, int b) {
    OO_SEE_CALL(a);
    return a + b;
}
extern "C" __attribute__((noinline)) int FastSubtract(int a, int b) {
    OO_SEE_CALL(a);
    return a - b;
}
// Returns through st0 and takes a two-word first argument, so it covers a result and an argument
// layout that FastAdd does not.
extern "C" __attribute__((noinline)) double FastScale(double a, int b) {
    OO_SEE_CALL(a);
    return a * b;
}
extern "C" __attribute__((noinline)) int64_t FastWide(int64_t a) {
    OO_SEE_CALL(a);
    return a << 4;
}
// The base answers from 1000 and the derived version from 2000, so the result tells at once which
// class's method ran and whether the argument arrived.
extern "C" __attribute__((noinline)) int BaseDescribe(ooObject* self, int x) {
    OO_SEE_CALL(self);
    return 1000 + x;
}
extern "C" __attribute__((noinline)) int DerivedDescribe(ooObject* self, int x) {
    OO_SEE_CALL(self);
    return 2000 + x;
}
// Records nothing; its answer 7 differs from the 5 of the default bytecode, and that is all its
// test needs.
extern "C" __attribute__((noinline)) int Seven() { return 7; }

// Calls entry with a method-table byte offset in edx, as compiled code calls
// FastTVVirtualCall and TVVirtualCallEntry.
__attribute__((noinline)) int CallWithOffset(void* entry, uint32_t offset, ooObject* receiver, int argument) {
    int result;
    // edx carries the offset in and is listed as an output too, because the callee may change it
    // and the compiler must not count on the old value.
    uint32_t edx = offset;
    // Eight bytes of padding and two pushes make 16, which keeps the stack's 16-byte alignment as
    // it was; the addl takes all of it off again. The inputs are held in registers, because an
    // operand addressed relative to esp would be read from the wrong place once esp has moved.
    __asm__ volatile(
        "subl $8, %%esp\n\t"
        "pushl %[argument]\n\t"
        "pushl %[receiver]\n\t"
        "call *%[entry]\n\t"
        "addl $16, %%esp"
        : "=a"(result), "+d"(edx)
        : [receiver] "r"(receiver), [argument] "r"(argument), [entry] "r"(entry)
        : "ecx", "memory", "cc");
    return result;
}

// Plays the part of compiled code. A test binds methods to C functions with Bound, links fCompiled
// with EnterCompiledFrame, and calls a fast entry; the target then notes in gFastSeen what the
// link frame says and what its own call looks like, and ExpectCallerRecorded compares the two.
class FastEntryTest : public InterpreterTest {
protected:
    void SetUp() override {
        InterpreterTest::SetUp();
        std::memset(&fCompiled, 0, sizeof fCompiled);
        std::memset(&gFastSeen, 0, sizeof gFastSeen);
    }
    void TearDown() override {
        // fCompiled is a member of the test object, so leaving it on the thread's chain would give
        // the next test a pointer to a destroyed frame. The check lets tests that did not link it
        // pass through unchanged.
        if (fThread->fLinkFrameQueue == &fCompiled) fThread->fLinkFrameQueue = fCompiled.fPrevious;
        InterpreterTest::TearDown();
    }

    // The link frame compiled code's entry pushes: the innermost frame while it runs.
    void EnterCompiledFrame() {
        // The old head is saved before the frame becomes the new one. Calling this twice in one
        // test would make the frame its own predecessor and lose the rest of the chain.
        fCompiled.fType = kLinkFrameCompiled;
        fCompiled.fPrevious = fThread->fLinkFrameQueue;
        fThread->fLinkFrameQueue = &fCompiled;
    }

    // A method whose bound code is the function (and whose bytecode, when given, is what
    // the full road runs).
    ooMethod* Bound(void* code, const char* signature, uint16_t flags = ooSTATIC | ooPUBLIC,
                    const Bytes& bytecode = {kJOP_iconst_5, kJOP_ireturn}) {
        // The method is declared with no argument words whatever its signature says, which
        // suffices because the default bytecode reads none and answers 5. That 5 is how the tests
        // recognise that a call went through the interpreter and not to the bound function.
        ooMethod* method = Method(bytecode, 4, 0, signature, {}, flags);
        method->fNativeProc = code;
        return method;
    }

    // What the frame should hold after a fast call whose target saw itself called so.
    void ExpectCallerRecorded() {
        EXPECT_EQ(gFastSeen.fNPC, gFastSeen.fReturn) << "the caller's return address";
        EXPECT_EQ(gFastSeen.fNSP, gFastSeen.fFirstArgument) << "the address of the first argument";
        EXPECT_EQ(gFastSeen.fNFP, gFastSeen.fCallerFP) << "the caller's frame pointer";
        // Both structures start out cleared, so without this check two zeros would count as a
        // match when nothing was recorded.
        EXPECT_NE(gFastSeen.fNPC, 0u);
    }

    ooILinkFrame fCompiled;
};

TEST_F(FastEntryTest, AreRecordedForThePThreadSelfModelOnly) {
    // The fast entries are offered only under one threading model; under any other both addresses
    // must be null, so the expectation is computed from the model in use.
    bool fast = CurrentThreadingModel() == kModelPThreadSelf;
    EXPECT_EQ(FastTVCallAddress(), fast ? reinterpret_cast<void*>(&FastTVCall) : nullptr);
    EXPECT_EQ(FastTVVirtualCallAddress(), fast ? reinterpret_cast<void*>(&FastTVVirtualCall) : nullptr);
    EXPECT_EQ(CurrentThreadFromKey(), fThread) << "the key holds the record the fast entries read";
}

TEST_F(FastEntryTest, FastTVCallRunsTheBoundCodeAndRecordsTheCaller) {
    VectorPage page;
    ooTransitionVector* add = page.Vector(0, Bound(reinterpret_cast<void*>(&FastAdd), "(II)I"), ooTV_STATIC_METHOD);
    ooTransitionVector* scale =
        page.Vector(1, Bound(reinterpret_cast<void*>(&FastScale), "(DI)D"), ooTV_STATIC_METHOD);
    ooTransitionVector* wide = page.Vector(2, Bound(reinterpret_cast<void*>(&FastWide), "(J)J"), ooTV_STATIC_METHOD);
    // Vector binds each one to the call glue, so the fast entry has to be put in afterwards; doing
    // it the other way round would leave the glue in place.
    for (ooTransitionVector* v : {add, scale, wide}) ooTransitionVector_SetDispatch(v, reinterpret_cast<void*>(&FastTVCall));
    EnterCompiledFrame();
    EXPECT_EQ(reinterpret_cast<int (*)(int, int)>(add)(40, 2), 42);
    ExpectCallerRecorded();
    EXPECT_EQ(reinterpret_cast<double (*)(double, int)>(scale)(1.25, -4), -5.0) << "st0 reaches the caller";
    ExpectCallerRecorded();
    // 3 * 2^30 fits in the low word, but shifted by 4 it is 3 * 2^34, whose low word is zero and
    // whose high word is 12. The whole answer is in edx, so an entry that lost edx would return
    // the wrong value.
    EXPECT_EQ(reinterpret_cast<int64_t (*)(int64_t)>(wide)(int64_t(3) << 30), int64_t(3) << 34) << "edx:eax";
    ExpectCallerRecorded();
    EXPECT_EQ(fThread->fLinkFrameQueue, &fCompiled) << "no frame of its own";
    EXPECT_EQ(fCompiled.fType, uint32_t(kLinkFrameCompiled));
    // The result words were cleared in SetUp and must still be zero, as the target's result goes
    // back in registers and the compiled caller's frame is not a place to store it.
    EXPECT_EQ(fCompiled.fResult[0] | fCompiled.fResult[1], 0u) << "only the three caller words are written";
}

TEST_F(FastEntryTest, RebindingTheVectorOrTheMethodsCodeTakesEffectAtTheNextCall) {
    VectorPage page;
    ooMethod* method = Bound(reinterpret_cast<void*>(&FastAdd), "(II)I");
    ooTransitionVector* vector = page.Vector(0, method, ooTV_STATIC_METHOD);
    auto call = reinterpret_cast<int (*)(int, int)>(vector);
    // The first six bytes of the stub are saved before any rebinding and compared after the last
    // one, so a rebinding that rewrote the instruction itself, and not just its target, would be
    // noticed.
    uint8_t head[6];
    std::memcpy(head, vector->fStub, sizeof head);
    EnterCompiledFrame();
    EXPECT_EQ(call(9, 3), 5) << "bound to the call glue: the interpreter runs the bytecode";
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&FastTVCall));
    EXPECT_EQ(call(9, 3), 12);
    // Only the method record changes here, not the vector: 9 - 3 = 6 appears at once, so the fast
    // entry may not keep a copy of the code address.
    method->fNativeProc = reinterpret_cast<void*>(&FastSubtract);
    EXPECT_EQ(call(9, 3), 6) << "the method's code read at every call";
    ExpectCallerRecorded();
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&FastAdd));
    EXPECT_EQ(call(9, 3), 12) << "bound straight to code";
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&FastTVCall));
    EXPECT_EQ(call(9, 3), 6);
    EXPECT_EQ(std::memcmp(head, vector->fStub, sizeof head), 0) << "only the displacement changes";
}

TEST_F(FastEntryTest, WithoutACompiledCallerOrBoundCodeTheFullRoadRuns) {
    VectorPage page;
    // Bound code answers 7, the bytecode 5: the answer says which road the call took.
    ooMethod* method = Bound(reinterpret_cast<void*>(&Seven), "()I");
    ooTransitionVector* vector = page.Vector(0, method, ooTV_STATIC_METHOD);
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&FastTVCall));
    auto call = reinterpret_cast<int (*)()>(vector);
    // The fast entry has to cope with an empty chain: there is no frame to write the caller's
    // words into, so it must not follow the null head and has to take the slower way.
    EXPECT_EQ(call(), 5) << "no link frame at all";
    // A different, smaller frame type at the head of the chain. Writing three caller words into it
    // as if it were a compiled-code frame would run over its end, so the entry has to look at the
    // frame before using it.
    ooObjectFrame gcLike;
    std::memset(&gcLike, 0, sizeof gcLike);
    PushPrivilegedFrame(&gcLike, nullptr);
    EXPECT_EQ(call(), 5) << "a frame too small for the caller's words";
    PopPrivilegedFrame(&gcLike);
    EnterCompiledFrame();
    EXPECT_EQ(call(), 7);
    // The compiled frame is still linked, so the missing code address is the one thing that sends
    // this call to the interpreter.
    method->fNativeProc = nullptr;
    EXPECT_EQ(call(), 5) << "no bound code yet";
    EXPECT_EQ(fThread->fLinkFrameQueue, &fCompiled);
}

TEST_F(FastEntryTest, FastTVVirtualCallDispatchesOnTheReceiversClass) {
    ooJClass* derivedClass = NewClass("t/Derived", fClass);
    ooMethod* base = Bound(reinterpret_cast<void*>(&BaseDescribe), "(I)I", ooPUBLIC);
    ooMethod* derived = Bound(reinterpret_cast<void*>(&DerivedDescribe), "(I)I", ooPUBLIC);
    // Bound gives each method the fixture's class; this one belongs to the derived class, and is
    // moved there by hand.
    derived->fClass = derivedClass;
    const uint32_t slot = 3;
    // The tables are kept blocks and not local arrays, so the classes can go on pointing to them
    // until TearDown. Each has room for slot 3 as its last entry.
    void** baseTable = static_cast<void**>(Keep(std::calloc(slot + 1, sizeof(void*))));
    void** derivedTable = static_cast<void**>(Keep(std::calloc(slot + 1, sizeof(void*))));
    baseTable[slot] = base;
    derivedTable[slot] = derived;
    fClass->fCVTable->fMTable = baseTable;
    derivedClass->fCVTable->fMTable = derivedTable;
    ooObject* plain = NewObject(fClass);
    ooObject* special = NewObject(derivedClass);
    // The table address is aligned, so its low bit is free for a flag. Dispatch must mask it off;
    // used as it is, the address would be one byte too high and the table pointer read from there
    // would be garbage.
    special->fVTable |= 1;  // a flag bit in the class word does not disturb dispatch
    void* entry = reinterpret_cast<void*>(&FastTVVirtualCall);

    EnterCompiledFrame();
    // The offset is in bytes, 3 * 4 = 12, as pointers take four bytes here. Both calls pass the
    // same offset, so only the receiver's class can make the answers 1001 and 2002 differ.
    EXPECT_EQ(CallWithOffset(entry, slot * 4, plain, 1), 1001);
    ExpectCallerRecorded();
    EXPECT_EQ(CallWithOffset(entry, slot * 4, special, 2), 2002);
    ExpectCallerRecorded();
    EXPECT_EQ(fThread->fLinkFrameQueue, &fCompiled);

    Thrown thrown = CatchThrow([&] { CallWithOffset(entry, slot * 4, nullptr, 3); });
    EXPECT_STREQ(static_cast<const char*>(thrown.fValue), kNullPointer) << "a null receiver";
    EXPECT_EQ(fThread->fLinkFrameQueue, &fCompiled) << "thrown before any frame was pushed";
    // Cleared again because the earlier calls filled it; the return address can then be zero at
    // the end only if no bound target ran in between.
    std::memset(&gFastSeen, 0, sizeof gFastSeen);
    derived->fNativeProc = nullptr;  // the full road runs the interpreter's answer
    EXPECT_EQ(CallWithOffset(entry, slot * 4, special, 4), 5);
    EXPECT_EQ(gFastSeen.fReturn, 0u) << "the bound code was not run";
}

TEST(InterpreterNames, PreallocatedErrorCatchNamesAreTheChainsOfTheTwoErrors) {
    for (const char* name : {"java/lang/StackOverflowError", "java/lang/OutOfMemoryError",
                             "java/lang/VirtualMachineError", "java/lang/Error", "java/lang/Throwable"})
        EXPECT_TRUE(IsPreallocatedErrorCatchName(name)) << name;
    // InternalError is refused although it is itself a VirtualMachineError in Java: the accepted
    // names are the two errors and those above them, not their siblings. Object is refused too,
    // since the chain ends at Throwable.
    for (const char* name : {"java/lang/Object", "java/lang/Exception", "java/lang/InternalError"})
        EXPECT_FALSE(IsPreallocatedErrorCatchName(name)) << name;
    // A null name must be answered with false and not read.
    EXPECT_FALSE(IsPreallocatedErrorCatchName(nullptr));
}

}  // namespace
