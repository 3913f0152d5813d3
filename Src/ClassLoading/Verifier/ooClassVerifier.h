// The bytecode verifier: type inference over each method's code before the class is
// prepared, in the manner of the second edition of the Java Virtual Machine
// Specification (4.9.2, with 4.9.4 for objects under construction and 4.9.6 for
// subroutines).
//
// One ooClassVerifier serves one class. Per method it decodes the code (already scanned
// into host order at load time) into basic blocks, gives each exception handler its
// caught type, builds the initial frame and then interprets the blocks on types from a
// work list until no block's entry state changes. A block's entry state is its operand
// stack, its locals, whether the receiver of a constructor is initialized yet, and the
// subroutines being followed, innermost last, each with the locals it has touched (its
// local-use set). Control joins merge states slot by slot; jsr enters a subroutine with
// a return address naming it; ret leaves it for the block after each of its jsr
// instructions, with the caller's locals where the subroutine touched nothing and the
// subroutine's where it did.
#ifndef OO_CLASS_VERIFIER_H
#define OO_CLASS_VERIFIER_H

#include <cstdint>

#include "ClassLoading/Verifier/ooVHashTable.h"
#include "ClassLoading/Verifier/ooVerifierHeap.h"
#include "ClassLoading/Verifier/ooVerifierStack.h"
#include "ClassLoading/Verifier/ooVerifierTypes.h"

struct ooByteCode;
struct ooClass;
struct ooJClass;
struct ooMethod;
struct ooNameSpace;
struct ooString;

// Method verification states (ooMethod::fState).
enum ooMethodVerifyState : uint16_t {
    kMethodVerified = 0x1,
    kMethodVerifying = 0x2,
    kMethodVerifyFailed = 0x4,
};

// A state of the data flow: at a block's entry, at a jsr, at a ret, or the current one.
struct ooVerifierState {
    ooVerifierSlot* fStack;
    ooVerifierSlot* fLocals;
    uint16_t fDepth;
    uint8_t fThisInitialized;
    uint8_t fPresent;          // a block's stored state: set once a path reached it
    uint16_t fSubCount;        // subroutines being followed, outermost first
    uint16_t fSubCapacity;
    uint16_t* fSubEntries;     // each one's entry block
    uint8_t* fSubMarks;        // fSubCapacity local-use sets of max_locals bytes
};

// The kinds of basic blocks, by their last instruction.
enum ooVBlockKind : uint8_t {
    kBlockRet = 1,          // ret, ret_w: the return addresses of its subroutine
    kBlockThrow = 2,        // athrow: handlers only
    kBlockReturn = 3,       // a return instruction: none
    kBlockFallThrough = 4,  // any other instruction before a block start, or the end
    kBlockGoto = 5,         // goto, goto_w: the target
    kBlockJsr = 6,          // jsr, jsr_w: the subroutine and, on return, the next block
    kBlockBranch = 7,       // a conditional branch: the target and the next block
    kBlockSwitch = 8,       // tableswitch, lookupswitch: each case and the default
};

enum ooVBlockFlags : uint16_t {
    kBlockInRange = 0x4,      // lies inside an exception range
    kBlockIllegal = 0x10,     // illegal code: reaching it is a VerifyError
    kBlockQueued = 0x100,     // waits in the work list
    kBlockHandler = 0x200,    // starts an exception handler
    kBlockSubroutine = 0x400, // the target of a jsr
};

struct ooVBasicBlock {
    uint32_t fStart;
    uint32_t fEnd;              // exclusive
    uint32_t fLastPC;           // offset of the last instruction
    uint16_t fNumber;           // 1, 2, ... in code order
    uint8_t fKind;
    uint16_t fFlags;
    int32_t fTarget;            // the branch target's block, or -1
    uint32_t fSwitchCount;      // switch blocks: their targets, the default last
    uint16_t* fSwitchTargets;
    uint16_t fHandlerCount;     // the exception-table rows that cover the block
    uint16_t* fHandlers;
    ooVerifierTypeRecord* fCaught;   // handler blocks: the caught type
    ooVerifierState fEntry;
    // jsr blocks: the state before the jsr pushed its return address.
    ooVerifierState fJsrSite;
    // Subroutine entries: the jsr blocks that call it and the state at its ret.
    uint16_t* fCallers;
    uint16_t fCallerCount;
    uint16_t fCallerCapacity;
    int32_t fRetBlock;
    ooVerifierState fRetState;
};

// What a caller may see of each instruction once a method has verified: the state before
// the instruction. The tests compare it with the live-pointer maps.
typedef void (*ooVerifierObserver)(void* context, ooMethod* method, uint32_t pc, const ooVerifierState& state);

class ooClassVerifier {
public:
    // Makes the verifier of a class: its heaps, its type table and the class's own type.
    void Init(ooNameSpace* nameSpace, ooClass* cls);
    // Frees the heaps and the type table.
    void Destroy();
    // Verifies the method. Throws VerifyError or ClassFormatError for code that fails a
    // check; throws what loading a class threw when a type test needed it, with
    // ResolutionFailed() set.
    void VerifyMethod(ooMethod* method);
    bool ResolutionFailed() const { return fResolutionFailed; }
    // After VerifyMethod returned: calls the observer with the state before every
    // reachable instruction.
    void Observe(ooVerifierObserver observer, void* context);

    // ---- Memory.
    void* LocalHeapAlloc(uint32_t size) { return fLocalHeap.Alloc(size); }
    void* GlobalHeapAlloc(uint32_t size) { return fGlobalHeap.Alloc(size); }

    // ---- Types (ooVerifierTypeTable.cpp).
    // The record of a reference type name: a class name, or an array descriptor.
    ooVerifierTypeRecord* TypeRecord(const char* name, uint32_t length);
    // The value type of a record in the current method (21 up).
    uint16_t TypeIndexOf(ooVerifierTypeRecord* record);
    // The record of a reference value type.
    ooVerifierTypeRecord* TPXToType(uint16_t type) const;
    // Reads one field type at *cursor of the descriptor and moves past it; void only when
    // allowVoid. Throws ClassFormatError for what names no type.
    ooTypeDefProxy ParseFieldType(const char* text, uint32_t length, uint32_t* cursor, bool allowVoid);
    // A whole field descriptor ("invalid field type" for void or a method).
    ooTypeDefProxy FieldDescriptorType(const char* text, uint32_t length);
    // The type of a Class entry's name: a class, or an array descriptor.
    ooTypeDefProxy ClassEntryType(const char* text, uint32_t length);
    // The value slot of a type (reference types initialized).
    ooVerifierSlot SlotOf(const ooTypeDefProxy& type);
    // The printed name of a value for messages.
    void NameOfValue(const ooVerifierSlot& slot, char* out, uint32_t size) const;
    // The array type with one more dimension than the element's.
    ooVerifierTypeRecord* ArrayOf(const ooTypeDefProxy& element);

    // ---- Assignability (ooVerifierAssignability.cpp).
    // Whether a value of the slot may stand where the expected type is (references only).
    bool IsAssignable(const ooVerifierSlot& value, ooVerifierTypeRecord* expected);
    // Checks that the value fits the expected type: 266 for a return address, 268 for an
    // uninitialized object, 265 for any other mismatch.
    void MatchTypes(const ooVerifierSlot& value, ooVerifierTypeRecord* expected);
    // The merge of two reference records: the more general one, or the first common
    // superclass; arrays element-wise.
    ooVerifierTypeRecord* MergeReferences(ooVerifierTypeRecord* a, ooVerifierTypeRecord* b);
    // The class of a record, loaded with the verified class's loader and linked; sets the
    // resolution-failure flag when loading throws.
    ooClass* ClassOf(ooVerifierTypeRecord* record);
    bool IsInterfaceType(ooVerifierTypeRecord* record);
    // Whether a is b or a subclass of it (both classes, loaded).
    bool IsSubclassType(ooVerifierTypeRecord* a, ooVerifierTypeRecord* b);

    // The class, method and cached types.
    ooClass* fClass;
    ooNameSpace* fNameSpace;
    ooMethod* fMethod;
    ooByteCode* fCode;
    const uint8_t* fBytes;
    uint32_t fCodeLength;
    uint16_t fMaxStack;
    uint16_t fMaxLocals;
    uint32_t fPC;
    ooVerifierTypeRecord* fOwnType;
    ooVerifierTypeRecord* fObjectType;
    ooVerifierTypeRecord* fThrowableType;
    ooVerifierTypeRecord* fStringType;
    ooVerifierTypeRecord* fClassType;
    ooVerifierTypeRecord* fCloneableType;
    ooVerifierTypeRecord* fSerializableType;
    ooTypeDefProxy fReturnType;
    ooVerifierTypeRecord* fPrimitiveArrays[12];   // by newarray element code

private:
    // A field or method reference read from the constant pool.
    struct MemberInfo {
        ooTypeDefProxy fClass;
        ooString* fName;
        ooString* fDescriptor;
    };
    // ---- Instruction rules (ooVerifierInstructions.cpp).
    void Execute(uint32_t pc);
    void Push(const ooVerifierSlot& slot);
    void PushValue(uint16_t type);
    void PushType(const ooTypeDefProxy& type);
    void PushRef(ooVerifierTypeRecord* record);
    void PushNew(ooVerifierTypeRecord* record, int32_t offset);
    ooVerifierSlot PopSlot();
    [[noreturn]] void Mismatch(uint16_t expected, const ooVerifierSlot& got);
    void PopValue(uint16_t type);
    ooVerifierSlot PopReference(bool allowUninitialized);
    void PopType(const ooTypeDefProxy& type);
    void MarkLocalUse(uint32_t local, uint32_t slots);
    void LoadLocal(uint32_t local, uint16_t type);
    void StoreLocal(uint32_t local, const ooVerifierSlot& value);
    void Store(uint32_t local, uint8_t kind);
    static uint16_t LoadType(uint8_t kind);
    uint32_t PoolEntry(uint32_t index, uint8_t* kind);
    ooString* ClassEntryName(uint32_t index);
    ooTypeDefProxy ClassEntry(uint32_t index);
    void MemberRef(uint32_t index, uint8_t wantKind, uint16_t wrongKindCode, MemberInfo* out);
    bool IsSuperclassName(ooVerifierTypeRecord* record);
    bool SamePackageAsOwn(ooClass* other);
    void CheckProtected(const MemberInfo& ref, bool isMethod, const ooVerifierSlot& receiver);
    void FieldInstruction(uint8_t op, uint32_t index);
    void InvokeInstruction(uint8_t op, uint32_t pc);
    void InitializeObject(const ooVerifierSlot& receiver, const MemberInfo& ref);
    void ArrayLoad(uint8_t op);
    void ArrayStore(uint8_t op);
    void Shuffle(const char* effect);
    void Generic(uint8_t op);
    void Return(uint8_t op);

    // ---- Method set-up (ooClassVerifier.cpp).
    void ScanCode(uint8_t* marks);
    void CheckExceptionTable(uint8_t* marks);
    void DecodeBlocks(uint8_t* marks);
    void ResolveTargets();
    void SetUpHandlers();
    void InitialFrame(ooVerifierState* state);
    void ResetMethod();
    int32_t BlockAt(uint32_t offset) const;
    // ---- States and the data flow (ooVerifierFlow.cpp).
    void NewState(ooVerifierState* state, uint16_t subCapacity);
    ooVerifierState& Scratch(uint16_t subCapacity);
    void CopyState(ooVerifierState* to, const ooVerifierState& from);
    void RunFlow();
    void Interpret(uint16_t block);
    void MergeInto(uint16_t block, const ooVerifierState& incoming, uint16_t from);
    bool MergeSlot(ooVerifierSlot* into, const ooVerifierSlot& incoming);
    void MergeIntoHandlers(uint16_t block);
    void Successors(uint16_t block);
    void EnterSubroutine(uint16_t block);
    void LeaveSubroutine(uint16_t subroutine, uint16_t caller);
    void CheckNoUninitialized(const ooVerifierState& state);
    void Queue(uint16_t block);

    ooVerifierHeap fGlobalHeap;
    ooVerifierHeap fLocalHeap;
    ooVHashTable fTypes;
    // The type-index table of the current method.
    ooVerifierTypeRecord** fTypeIndex;
    uint32_t fTypeCount;
    uint32_t fTypeCapacity;
    uint32_t fMethodStamp;
    // Blocks of the current method in code order; the block of each code offset.
    ooVBasicBlock* fBlocks;
    uint32_t fBlockCount;
    uint16_t* fBlockOf;
    // The current state while a block is interpreted, and a state to build edges in.
    ooVerifierState fState;
    ooVerifierState fScratch;
    ooVerifierStack fStack;
    ooVerifierStack fLocals;
    bool fLocalsChanged;
    uint16_t fCurrentBlock;
    bool fResolutionFailed;
    // The work list: a queue of block numbers.
    uint16_t* fQueue;
    uint32_t fQueueHead;
    uint32_t fQueueCount;
    // The observer of Observe, or null.
    ooVerifierObserver fObserver;
    void* fObserverContext;
};

#endif  // OO_CLASS_VERIFIER_H
