// The type rule of every instruction, applied to the verifier's current state. The code
// is read as the load-time scan left it: operands in host order, loads and stores of
// locals 0 to 3 in their short forms (followed by a nop), wide instructions as the
// internal _w forms. Stack heights come from the opcode table's effect column; the
// instructions whose effect depends on their operand have their own rules here.
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Code/ooVerifyErrors.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Verifier/ooClassVerifier.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Objects/ooString.h"

namespace {
// Low byte first: the bytes 0x34 0x12 give 0x1234.
uint16_t Host16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool IsLower(char c) { return c >= 'a' && c <= 'd'; }

// A long or double takes two slots. Its first half lies deeper on the stack or in the lower local,
// its second half directly above it.
bool IsSecondHalf(const ooVerifierSlot& s) { return s.fType == kVLong2 || s.fType == kVDouble2; }
bool IsFirstHalf(const ooVerifierSlot& s) { return s.fType == kVLong || s.fType == kVDouble; }

// The value type a letter of the effect column stands for.
uint16_t LetterType(char c) {
    // The letters A and N and the lowercase ones are not known here; Generic deals with them
    // before it asks for a type.
    switch (c) {
        case 'I': return kVInt;
        case 'F': return kVFloat;
        case 'J': return kVLong;
        case 'D': return kVDouble;
        default: return kVInvalid;
    }
}

// Meant for kVLong and kVDouble only: every other type would come back as kVDouble2, so callers
// test for a wide type first.
uint16_t SecondHalfOf(uint16_t type) { return type == kVLong ? kVLong2 : kVDouble2; }

// The package part of an internal name, up to its last '/'.
uint32_t PackageLength(const char* name, uint32_t length) {
    // Stays 0 for a name without a slash, so classes outside any package compare as one package.
    // For java/lang/String the result is 9, the length of java/lang.
    uint32_t cut = 0;
    for (uint32_t i = 0; i < length; ++i)
        if (name[i] == '/') cut = i;
    return cut;
}
}  // namespace

// ---- The operand stack.

void ooClassVerifier::Push(const ooVerifierSlot& slot) {
    // Each slot is counted by itself, so a long needs two free slots and fails on its second half
    // when only one is left.
    if (fStack.GetDepth() >= fMaxStack) ThrowVerifyErrorCode(kVerifyStackOverflow);
    fStack.PushRaw(slot);
}

void ooClassVerifier::PushValue(uint16_t type) {
    // The second half ends up on top. PopValue, LoadLocal and Shuffle all count on this order.
    Push(ooVerifierSlot::Of(type));
    if (type == kVLong || type == kVDouble) Push(ooVerifierSlot::Of(SecondHalfOf(type)));
}

void ooClassVerifier::PushType(const ooTypeDefProxy& type) {
    // A void method pushes nothing, which lets InvokeInstruction pass any method result here
    // without a test of its own.
    if (type.fKind == kKindVoid) return;
    if (type.IsReference()) {
        PushRef(type.fRecord);
        return;
    }
    PushValue(PrimitiveValueType(type.fKind));
}

void ooClassVerifier::PushRef(ooVerifierTypeRecord* record) { Push(ooVerifierSlot::Of(TypeIndexOf(record))); }

// The slot keeps the offset of its new instruction in fWord. InitializeObject finds all copies of
// the object by it, and a second run of the same new finds the stale ones.
void ooClassVerifier::PushNew(ooVerifierTypeRecord* record, int32_t offset) {
    Push(ooVerifierSlot::Uninitialized(TypeIndexOf(record), offset));
}

// Takes whatever single slot is on top, with no check for a split long or double; the callers must
// judge the type.
ooVerifierSlot ooClassVerifier::PopSlot() {
    if (fStack.IsEmpty()) ThrowVerifyErrorCode(kVerifyStackUnderflow);
    return fStack.Pop();
}

// Callers carry on as if the slot were good after this call, so it must not return. A return
// address gets its own error instead of a type name.
void ooClassVerifier::Mismatch(uint16_t expected, const ooVerifierSlot& got) {
    if (got.fType == kVReturnAddress) ThrowVerifyErrorCode(kVerifyCodeAddress);
    char want[512];
    char have[512];
    NameOfValue(ooVerifierSlot::Of(expected), want, sizeof want);
    NameOfValue(got, have, sizeof have);
    ThrowVerifyErrorFmt2(VerifyCodeText(kVerifyTypeMismatch), want, have);
}

// Pops a value of a primitive type (int, float, long, double), both slots of a wide one.
void ooClassVerifier::PopValue(uint16_t type) {
    if (type == kVLong || type == kVDouble) {
        // The second half is on top and comes off first. Both halves are checked, so two unrelated
        // slots can't pass as one long.
        ooVerifierSlot high = PopSlot();
        if (high.fType != SecondHalfOf(type)) Mismatch(type, high);
        ooVerifierSlot low = PopSlot();
        if (low.fType != type) Mismatch(type, low);
        return;
    }
    ooVerifierSlot slot = PopSlot();
    if (slot.fType != type) Mismatch(type, slot);
}

// Pops a reference: null or of a reference type; an uninitialized one only when allowed.
ooVerifierSlot ooClassVerifier::PopReference(bool allowUninitialized) {
    // The result may still be kVNull, which has no type record. Callers must rule it out before
    // they hand fType to TPXToType, as ArrayLoad and ArrayStore do.
    ooVerifierSlot slot = PopSlot();
    if (slot.fType == kVReturnAddress) ThrowVerifyErrorCode(kVerifyCodeAddress);
    if (!IsReferenceValue(slot.fType)) Mismatch(TypeIndexOf(fObjectType), slot);
    if (!allowUninitialized && slot.IsUninitialized()) ThrowVerifyErrorCode(kVerifyUninitializedUse);
    return slot;
}

// Pops a value of the descriptor's type: a primitive exactly, a reference assignable.
void ooClassVerifier::PopType(const ooTypeDefProxy& type) {
    // The reference case uses the raw slot and leaves every check to MatchTypes, so null, return
    // addresses and objects under construction are judged there and not here.
    if (type.IsReference()) {
        ooVerifierSlot slot = PopSlot();
        MatchTypes(slot, type.fRecord);
        return;
    }
    PopValue(PrimitiveValueType(type.fKind));
}

// ---- Locals.

void ooClassVerifier::MarkLocalUse(uint32_t local, uint32_t slots) {
    // fSubMarks is a table with one row of fMaxLocals bytes for each of the fSubCount entries, and
    // a use is marked in every row. With five locals, local 3 in row 2 is byte 2 * 5 + 3 = 13. The
    // second bound in the inner loop keeps a mark from running into the next row.
    for (uint16_t s = 0; s < fState.fSubCount; ++s) {
        uint8_t* marks = fState.fSubMarks + s * uint32_t(fMaxLocals);
        for (uint32_t i = local; i < local + slots && i < fMaxLocals; ++i) marks[i] = 1;
    }
}

// The type kVFirstReference, which LoadType returns for aload, stands for any reference; the other
// types must match the local exactly.
void ooClassVerifier::LoadLocal(uint32_t local, uint16_t type) {
    uint32_t slots = type == kVLong || type == kVDouble ? 2 : 1;
    // Both slots of a wide value must exist: with five locals a long in local 4 needs 4 + 2 = 6
    // and is refused. This must come before the reads of fLocals below.
    if (local + slots > fMaxLocals) ThrowVerifyErrorCode(kVerifyIllegalLocal);
    MarkLocalUse(local, slots);
    const ooVerifierSlot& value = fLocals[local];
    if (type >= kVFirstReference) {
        // aload: any reference, an object under construction included.
        if (!IsReferenceValue(value.fType)) ThrowVerifyErrorCode(kVerifyIllegalLocal);
        // The slot is copied whole, with its fWord, so a loaded copy of an object under
        // construction is still recognized when the constructor call initializes it.
        Push(value);
        return;
    }
    if (value.fType != type) ThrowVerifyErrorCode(kVerifyIllegalLocal);
    // The second half may have been overwritten or invalidated since the store, so it is checked
    // along with the first.
    if (slots == 2 && fLocals[local + 1].fType != SecondHalfOf(type)) ThrowVerifyErrorCode(kVerifyIllegalLocal);
    PushValue(type);
}

void ooClassVerifier::StoreLocal(uint32_t local, const ooVerifierSlot& value) {
    // The width comes from the value itself: callers pass only the first half of a long or double,
    // and the second half is made below.
    uint32_t slots = IsFirstHalf(value) ? 2 : 1;
    if (local + slots > fMaxLocals) ThrowVerifyErrorCode(kVerifyIllegalLocal);
    MarkLocalUse(local, slots);
    // A wide value whose half is overwritten is gone.
    if (local > 0 && IsFirstHalf(fLocals[local - 1])) {
        // An example: locals 2 and 3 hold a long and an int is stored in local 3. Local 2 would
        // then be a first half without its second, so it is invalidated, and marked as used
        // because its content changed too.
        fLocals.InvalidateSlot(local - 1);
        MarkLocalUse(local - 1, 1);
    }
    // The same at the upper end: if locals 4 and 5 hold a double and a long goes into 3 and 4,
    // last is 4, a first half, so local 5 loses its value.
    uint32_t last = local + slots - 1;
    if (IsFirstHalf(fLocals[last]) && last + 1 < fMaxLocals) {
        fLocals.InvalidateSlot(last + 1);
        MarkLocalUse(last + 1, 1);
    }
    // Written only now, because both checks above need the old contents of the locals.
    fLocals[local] = value;
    if (slots == 2) fLocals[local + 1] = ooVerifierSlot::Of(SecondHalfOf(value.fType));
    // The flag is raised wherever a local's slot is changed: here, in InitializeObject and for the
    // new instruction. A new place that writes to fLocals has to raise it as well.
    fLocalsChanged = true;
}

// ---- The constant pool.

uint32_t ooClassVerifier::PoolEntry(uint32_t index, uint8_t* kind) {
    ooJClass* cls = static_cast<ooJClass*>(fClass);
    // Index 0 is never a usable pool entry. The test has to precede both array reads, since the
    // index comes straight from the code or from another pool entry.
    if (index == 0 || index >= cls->ConstantCount()) ThrowVerifyError(kVerifyPoolIndexText);
    *kind = cls->fTags[index] & ooCONST_KIND_MASK;
    return cls->fConstants[index];
}

// The name a Class entry holds; the class's own entry holds its record once parsed.
ooString* ooClassVerifier::ClassEntryName(uint32_t index) {
    ooJClass* cls = static_cast<ooJClass*>(fClass);
    uint8_t kind;
    uint32_t value = PoolEntry(index, &kind);
    if (kind != ooCONST_CLASS) ThrowVerifyErrorAtIndex(kVerifyNotClassRef, index);
    // The word is a pointer to one of two things and only the resolved flag tells which. PoolEntry
    // masks flags out of the kind, so the tag is read again here.
    if (cls->fTags[index] & ooCONST_RESOLVED) return reinterpret_cast<ooClass*>(value)->fName;
    return reinterpret_cast<ooString*>(value);
}

ooTypeDefProxy ooClassVerifier::ClassEntry(uint32_t index) {
    // Going through the name gives the same type whether or not the entry has been resolved.
    ooString* name = ClassEntryName(index);
    return ClassEntryType(name->UTFChars(), name->UTFLength());
}

// A field or method reference: its class entry's type and its name and descriptor.
void ooClassVerifier::MemberRef(uint32_t index, uint8_t wantKind, uint16_t wrongKindCode, MemberInfo* out) {
    uint8_t kind;
    uint32_t value = PoolEntry(index, &kind);
    if (kind != wantKind) ThrowVerifyErrorAtIndex(wrongKindCode, index);
    // Two indexes share one word, the class in the low half and the name and type in the high
    // half: 0x00070003 means class entry 3 and name-and-type entry 7.
    uint32_t classIndex = value & 0xFFFF;
    uint32_t natIndex = value >> 16;
    out->fClass = ClassEntry(classIndex);
    uint8_t natKind;
    uint32_t nat = PoolEntry(natIndex, &natKind);
    // The index was taken out of the pool, not out of the code, so its kind has to be checked
    // before the word is split into name and descriptor below.
    if (natKind != ooCONST_NAMEANDTYPE) ThrowVerifyErrorAtIndex(kVerifyNotNameAndType, natIndex);
    ooJClass* cls = static_cast<ooJClass*>(fClass);
    // Packed like the reference itself: the name's index in the low half, the descriptor's in the
    // high half.
    out->fName = cls->ConstString(static_cast<uint16_t>(nat & 0xFFFF));
    out->fDescriptor = cls->ConstString(static_cast<uint16_t>(nat >> 16));
}

// ---- Members.

// Whether the record names a class the current class extends (not the class itself).
bool ooClassVerifier::IsSuperclassName(ooVerifierTypeRecord* record) {
    if (record->fIsArray) return false;
    // Starting at the direct superclass leaves the class itself out. The comparison is by name
    // along the chain already linked, so no class has to be found for it.
    for (ooClass* c = fClass->SuperClass(); c != nullptr; c = c->SuperClass()) {
        ooString* name = c->fName;
        if (name->UTFLength() == record->fLength && std::memcmp(name->UTFChars(), record->fName, record->fLength) == 0)
            return true;
    }
    return false;
}

bool ooClassVerifier::SamePackageAsOwn(ooClass* other) {
    // Equal package names are not enough: classes of different loaders are in different packages.
    if (other->fClassLoader != fClass->fClassLoader) return false;
    ooString* a = fClass->fName;
    ooString* b = other->fName;
    uint32_t la = PackageLength(a->UTFChars(), a->UTFLength());
    uint32_t lb = PackageLength(b->UTFChars(), b->UTFLength());
    // The lengths are compared first, so memcmp stays inside both names and a package does not
    // match its own subpackage: java/lang has 9 characters, java/lang/ref has 13.
    return la == lb && std::memcmp(a->UTFChars(), b->UTFChars(), la) == 0;
}

// A protected member of a superclass in another package may be used only on the current
// class or its subclasses (clone of an array excepted).
void ooClassVerifier::CheckProtected(const MemberInfo& ref, bool isMethod, const ooVerifierSlot& receiver) {
    // Null belongs to no class, and a member reached through a class that is not a superclass is
    // not restricted here. Both tests come first because they spare the member lookup.
    if (receiver.fType == kVNull || !IsSuperclassName(ref.fClass.fRecord)) return;
    ooClass* owner = ClassOf(ref.fClass.fRecord);
    if (SamePackageAsOwn(owner)) return;
    // Finding the member is this check's own business: what it throws is dropped, and
    // the instruction fails when it runs if the member is missing.
    uint16_t flags = 0;
    ooClass* declaring = nullptr;
    ooCatchHandler catcher;
    // A throw from the lookup comes back as the other branch. The frame refers to the local
    // catcher, so each branch must pop it before this method goes on.
    if (OO_TRY(catcher)) {
        if (isMethod) {
            ooMethod* method = ooClass::FindMethod(owner, ref.fName, ref.fDescriptor, false, false);
            if (method != nullptr) {
                flags = method->fFlags;
                declaring = method->fClass;
            }
        } else {
            ooField* field = ooClass::FindField(owner, ref.fName, ref.fDescriptor, false, false);
            if (field != nullptr) {
                flags = field->fFlags;
                declaring = field->fClass;
            }
        }
        PopInterpreterTryFrame(&catcher);
    } else {
        PopInterpreterTryFrame(&catcher);
        TakeCaughtException(&catcher);
        // A lookup that throws counts as passed, just like a member that is not found.
        return;
    }
    // The declaring class can differ from the class named in the reference. If the named
    // superclass is in another package but inherited the member from one in the current package,
    // there is no restriction.
    if (declaring == nullptr || (flags & ooACCESS_MASK) != ooPROTECTED || SamePackageAsOwn(declaring)) return;
    if (isMethod && receiver.fType >= kVFirstReference && TPXToType(receiver.fType)->fIsArray &&
        ref.fName->UTFLength() == 5 && std::memcmp(ref.fName->UTFChars(), "clone", 5) == 0)
        return;
    // What remains is a protected member declared in a foreign package, so the receiver must be of
    // the current class or a subclass.
    MatchTypes(receiver, fOwnType);
}

void ooClassVerifier::FieldInstruction(uint8_t op, uint32_t index) {
    MemberInfo ref;
    MemberRef(index, ooCONST_FIELDREF, kVerifyNotFieldRef, &ref);
    // The descriptor is parsed before anything is popped, so a malformed one fails ahead of any
    // stack error.
    ooTypeDefProxy type = FieldDescriptorType(ref.fDescriptor->UTFChars(), ref.fDescriptor->UTFLength());
    switch (op) {
        case kJOP_getstatic:
            // The static forms have no receiver, so there is nothing for CheckProtected to look
            // at.
            PushType(type);
            break;
        case kJOP_putstatic:
            PopType(type);
            break;
        case kJOP_getfield: {
            ooVerifierSlot object = PopSlot();
            MatchTypes(object, ref.fClass.fRecord);
            CheckProtected(ref, false, object);
            PushType(type);
            break;
        }
        case kJOP_putfield: {
            // The value lies above the object and has to be popped first.
            PopType(type);
            ooVerifierSlot object = PopSlot();
            // A constructor may set its own class's fields before it calls the
            // superclass's constructor.
            if (object.IsPartiallyInitializedThisPointer() && !object.IsMerged() && ref.fClass.fRecord == fOwnType)
                break;
            // Every other receiver takes the ordinary path, including an object under construction
            // when the field is named through a class other than its own.
            MatchTypes(object, ref.fClass.fRecord);
            CheckProtected(ref, false, object);
            break;
        }
        default:
            break;
    }
}

// The descriptor is parsed twice. The first pass checks it and counts the parameters; the second
// keeps their types, because they are read left to right but popped right to left. The receiver
// lies below the arguments, so it is popped last.
void ooClassVerifier::InvokeInstruction(uint8_t op, uint32_t pc) {
    const uint8_t* at = fBytes + pc;
    uint32_t index = Host16(at + 1);
    MemberInfo ref;
    bool interface = op == kJOP_invokeinterface;
    MemberRef(index, interface ? ooCONST_INTERFACEMETHODREF : ooCONST_METHODREF, kVerifyNotMethodRef, &ref);
    // Compared by pointer, which relies on equal names being one and the same ooString.
    bool isInit = ref.fName == fNameSpace->fName_init;
    // Of the names that begin with an angle bracket only the constructor name passes, and only
    // through invokespecial; a call to <clinit> is refused for every opcode.
    if (ref.fName->UTFLength() > 0 && ref.fName->UTFChars()[0] == '<' && !(isInit && op == kJOP_invokespecial))
        ThrowVerifyErrorCode(kVerifyAngleName);
    // The descriptor: its parameters, popped last first, then its result.
    const char* text = ref.fDescriptor->UTFChars();
    uint32_t length = ref.fDescriptor->UTFLength();
    if (length == 0 || text[0] != '(') ThrowClassFormatError("invalid CP type entry");
    uint32_t cursor = 1;
    uint32_t count = 0;
    uint32_t words = 0;
    while (cursor < length && text[cursor] != ')') {
        ooTypeDefProxy p = ParseFieldType(text, length, &cursor, false);
        // Counts words, not parameters: for (IJ)V count is 2 and words is 3, since the long takes
        // two.
        words += p.Slots();
        ++count;
    }
    if (cursor >= length) ThrowClassFormatError("invalid CP type entry");
    ++cursor;
    ooTypeDefProxy result = ParseFieldType(text, length, &cursor, true);
    // Nothing may follow the result type, so a descriptor such as ()VV is refused.
    if (cursor != length) ThrowClassFormatError("Invalid method return signature");
    if (interface) {
        // The instruction repeats its argument size in words and counts the receiver too: for
        // (IJ)V the byte must be 3 + 1 = 4.
        if (at[3] != words + 1) ThrowVerifyErrorCode(kVerifyInterfaceArguments);
        if (at[4] != 0) ThrowVerifyErrorCode(kVerifyInterfacePadding);
    }
    ooTypeDefProxy* params =
        count ? static_cast<ooTypeDefProxy*>(LocalHeapAlloc(count * sizeof(ooTypeDefProxy))) : nullptr;
    // The first pass moved the cursor to the end, so it goes back to just after the opening
    // parenthesis.
    cursor = 1;
    for (uint32_t i = 0; i < count; ++i) params[i] = ParseFieldType(text, length, &cursor, false);
    // The test is made before the decrement, so the unsigned index stops after 0 and does not
    // wrap. With two parameters it runs 1, 0, and with none the null params is not touched.
    for (uint32_t i = count; i-- > 0;) PopType(params[i]);
    if (op == kJOP_invokestatic) {
        PushType(result);
        return;
    }
    // Popped without a check, because a constructor call needs an object under construction and
    // the other calls must refuse one.
    ooVerifierSlot receiver = PopSlot();
    if (isInit) {
        if (result.fKind != kKindVoid) ThrowVerifyErrorCode(kVerifyInitType);
        InitializeObject(receiver, ref);
        return;
    }
    // Any initialized reference or null will do. The receiver's type is not compared with the
    // interface here, so a class that does not implement it passes this check.
    if (interface) {
        if (receiver.fType == kVReturnAddress) ThrowVerifyErrorCode(kVerifyCodeAddress);
        if (!IsReferenceValue(receiver.fType)) Mismatch(TypeIndexOf(fObjectType), receiver);
        if (receiver.IsUninitialized()) ThrowVerifyErrorCode(kVerifyUninitializedUse);
    } else {
        MatchTypes(receiver, ref.fClass.fRecord);
        // invokespecial must fit two types, the class named in the reference and the current
        // class. The second is the very match CheckProtected could ask for, so that check is left
        // to the other opcodes.
        if (op == kJOP_invokespecial) MatchTypes(receiver, fOwnType);
        else CheckProtected(ref, true, receiver);
    }
    PushType(result);
}

// invokespecial <init> on an object under construction: the object of a new instruction
// with its own class's constructor, or a constructor's receiver with a constructor of its
// class or of the direct superclass. Afterwards every copy of that object is initialized.
void ooClassVerifier::InitializeObject(const ooVerifierSlot& receiver, const MemberInfo& ref) {
    if (receiver.fType == kVReturnAddress) ThrowVerifyErrorCode(kVerifyCodeAddress);
    // Null is tested by itself because IsReferenceValue lets it through, and it is no object that
    // a constructor could initialize.
    if (!IsReferenceValue(receiver.fType) || receiver.fType == kVNull) Mismatch(TypeIndexOf(fObjectType), receiver);
    if (receiver.IsInitialized()) ThrowVerifyErrorCode(kVerifyInitTwice);
    if (receiver.IsMerged()) ThrowVerifyErrorCode(kVerifyInitType);
    ooVerifierTypeRecord* target = ref.fClass.fRecord;
    uint16_t initializedType;
    // fWord tells the two kinds of unfinished object apart: this marker for a constructor's own
    // receiver, otherwise the offset of the new instruction.
    if (receiver.fWord == kUninitializedThis) {
        bool own = target == fOwnType;
        bool super = false;
        if (!own && fClass->SuperClass() != nullptr) {
            ooString* name = fClass->SuperClass()->fName;
            super = name->UTFLength() == target->fLength &&
                    std::memcmp(name->UTFChars(), target->fName, target->fLength) == 0;
        }
        if (!own && !super) ThrowVerifyErrorCode(kVerifyInitType);
        // Only the superclass call is refused in a block with this flag; a call to another
        // constructor of the same class is allowed there.
        if (super && (fBlocks[fCurrentBlock].fFlags & kBlockInRange)) ThrowVerifyErrorCode(kVerifyCatchSuperInit);
        initializedType = TypeIndexOf(fOwnType);
        // Return reads this flag to decide whether a constructor may leave.
        fState.fThisInitialized = 1;
    } else {
        // Records are compared by pointer and must be the same. An object from new can't be
        // initialized through its superclass's constructor, unlike a constructor's receiver.
        if (TPXToType(receiver.fType) != target) ThrowVerifyErrorCode(kVerifyInitType);
        initializedType = receiver.fType;
    }
    ooVerifierSlot done = ooVerifierSlot::Of(initializedType);
    // The receiver itself is already popped, but after new and dup a second copy is still on the
    // stack, and that is the one the program goes on to use. The caller holds the receiver in a
    // variable of its own, so overwriting slots here does not disturb the comparison.
    for (uint16_t i = 0; i < fStack.GetDepth(); ++i)
        if (fStack[i].SameAs(receiver)) fStack[i] = done;
    for (uint16_t i = 0; i < fMaxLocals; ++i) {
        if (fLocals[i].SameAs(receiver)) {
            fLocals[i] = done;
            fLocalsChanged = true;
        }
    }
}

void ooClassVerifier::ArrayLoad(uint8_t op) {
    // The index lies above the array, so it is popped first.
    PopValue(kVInt);
    ooVerifierSlot array = PopReference(false);
    uint8_t want = 0;
    // want is the element kind the array must have and push is what lands on the stack. They
    // differ for byte, char and short, which are all loaded as an int.
    uint16_t push = kVInt;
    switch (op) {
        case kJOP_iaload: want = kKindInt; break;
        case kJOP_baload: want = kKindByte; break;
        case kJOP_caload: want = kKindChar; break;
        case kJOP_saload: want = kKindShort; break;
        case kJOP_laload: want = kKindLong; push = kVLong; break;
        case kJOP_faload: want = kKindFloat; push = kVFloat; break;
        case kJOP_daload: want = kKindDouble; push = kVDouble; break;
        default: want = kKindClass; break;  // aaload
    }
    if (array.fType == kVNull) {
        // A load from null throws when it runs; what it would push is never seen.
        if (want == kKindClass) Push(ooVerifierSlot::Of(kVNull));
        else PushValue(push);
        return;
    }
    // Valid only because null was dealt with above: it has no type record.
    ooVerifierTypeRecord* type = TPXToType(array.fType);
    if (!type->fIsArray) ThrowVerifyErrorCode(kVerifyExpectedArray);
    uint8_t have = type->fElementKind;
    // aaload takes elements that are themselves arrays, so a row of an int[][] can be loaded.
    // baload serves both byte[] and boolean[], since there is no separate opcode for boolean.
    bool fits = want == kKindClass ? (have == kKindClass || have == kKindArray)
                                   : (have == want || (want == kKindByte && have == kKindBoolean));
    if (!fits) {
        char expected[16] = "[";
        expected[1] = want == kKindClass ? 'L' : PrimitiveLetter(want);
        expected[2] = 0;
        char got[512];
        NameOfValue(array, got, sizeof got);
        ThrowVerifyErrorFmt2(VerifyCodeText(kVerifyTypeMismatch), want == kKindClass ? "[Ljava/lang/Object;" : expected,
                             got);
    }
    // The element's own record becomes the static type: a load from a String[] pushes String.
    if (want == kKindClass) PushRef(type->fElement);
    else PushValue(push);
}

void ooClassVerifier::ArrayStore(uint8_t op) {
    if (op == kJOP_aastore) {
        // The array lies under the index and the value, two slots below the top. It is looked at
        // before anything is popped, so the depth must be known to be at least 3 first.
        if (fStack.GetDepth() < 3) ThrowVerifyErrorCode(kVerifyArrayStoreType);
        ooVerifierSlot array = fStack.FromTop(2);
        // Types below kVFirstReference have no record; they leave arrayType null and fail the test
        // that follows, unless the slot is null itself.
        ooVerifierTypeRecord* arrayType = array.fType >= kVFirstReference ? TPXToType(array.fType) : nullptr;
        bool referenceArray = arrayType != nullptr && arrayType->fIsArray &&
                              (arrayType->fElementKind == kKindClass || arrayType->fElementKind == kKindArray);
        if (array.fType != kVNull && !referenceArray) ThrowVerifyErrorCode(kVerifyArrayStoreType);
        // Any reference may be stored: the static type of the array is only what it was
        // made as, and the store checks the element when it runs.
        PopReference(false);
        // From the top down: the value was popped above, this is the index, and the array comes
        // next.
        PopValue(kVInt);
        PopReference(false);
        return;
    }
    uint8_t want;
    uint16_t value = kVInt;
    switch (op) {
        case kJOP_iastore: want = kKindInt; break;
        case kJOP_bastore: want = kKindByte; break;
        case kJOP_castore: want = kKindChar; break;
        case kJOP_sastore: want = kKindShort; break;
        case kJOP_lastore: want = kKindLong; value = kVLong; break;
        case kJOP_fastore: want = kKindFloat; value = kVFloat; break;
        default: want = kKindDouble; value = kVDouble; break;  // dastore
    }
    // The value is on top, then the index, then the array. A wide value takes two slots, which is
    // why the array can't be found at a fixed depth as for aastore.
    PopValue(value);
    PopValue(kVInt);
    ooVerifierSlot array = PopReference(false);
    // A store to null throws when it runs and pushes nothing, so there is no element kind left to
    // check.
    if (array.fType == kVNull) return;
    ooVerifierTypeRecord* type = TPXToType(array.fType);
    if (!type->fIsArray) ThrowVerifyErrorCode(kVerifyExpectedArray);
    uint8_t have = type->fElementKind;
    // As in ArrayLoad, one opcode serves byte and boolean arrays.
    if (have == want || (want == kKindByte && have == kKindBoolean)) return;
    char expected[3] = {'[', PrimitiveLetter(want), 0};
    char got[512];
    NameOfValue(array, got, sizeof got);
    ThrowVerifyErrorFmt2(VerifyCodeText(kVerifyTypeMismatch), expected, got);
}

// A stack shuffle from the effect column: its lowercase letters are slots, moved as
// they are, as long as no long or double is split.
void ooClassVerifier::Shuffle(const char* effect) {
    // The letters before the colon name the slots taken, the deepest first, and those after it
    // what is pushed, the last on top. The effect ab:bab takes two slots and puts a copy of the
    // upper one beneath them.
    const char* colon = std::strchr(effect, ':');
    uint32_t pops = static_cast<uint32_t>(colon - effect);
    const char* pushes = colon + 1;
    if (fStack.GetDepth() < pops) ThrowVerifyErrorCode(kVerifyStackUnderflow);
    // Room for four slots, matching the letters a to d; an effect that takes more would write past
    // the end.
    ooVerifierSlot taken[4];
    // Copied in the order of the letters, deepest first, so taken[0] belongs to the first letter.
    // Nothing is popped until all checks have passed.
    for (uint32_t i = 0; i < pops; ++i) taken[i] = fStack.FromTop(pops - 1 - i);
    // The deepest slot taken must not be the upper half of a value left below.
    if (pops > 0 && IsSecondHalf(taken[0])) ThrowVerifyErrorCode(kVerifySplitWide);
    uint32_t count = static_cast<uint32_t>(std::strlen(pushes));
    // A letter's position in the effect is its index in taken. strchr finds the first occurrence,
    // which is before the colon as long as every pushed letter is also a taken one.
    auto place = [&](char letter) { return static_cast<uint32_t>(std::strchr(effect, letter) - effect); };
    for (uint32_t j = 0; j < count; ++j) {
        uint32_t from = place(pushes[j]);
        // A second half must directly follow its first half, and the next test demands the
        // reverse. With a long in a and b, ab:abab passes because each b comes right after an a,
        // while ab:ba fails at once because it begins with b.
        if (IsSecondHalf(taken[from]) && (j == 0 || place(pushes[j - 1]) + 1 != from))
            ThrowVerifyErrorCode(kVerifySplitWide);
        if (IsFirstHalf(taken[from]) && (j + 1 >= count || place(pushes[j + 1]) != from + 1))
            ThrowVerifyErrorCode(kVerifySplitWide);
    }
    for (uint32_t i = 0; i < pops; ++i) fStack.Pop();
    // Goes through Push, so a duplicate that would exceed the method's maximum stack is refused
    // here.
    for (uint32_t j = 0; j < count; ++j) Push(taken[place(pushes[j])]);
}

// An instruction whose effect is fixed: pops and pushes of the letters in the table.
void ooClassVerifier::Generic(uint8_t op) {
    const char* effect = kOpcodeEffect[op];
    // Effects that begin with either mark have no letters to follow. An opcode that gets here with
    // one has no rule in Execute and is rejected.
    if (effect[0] == '*' || effect[0] == '!') ThrowVerifyErrorCode(kVerifyIllegalOpcode);
    if (IsLower(effect[0])) {
        Shuffle(effect);
        return;
    }
    const char* colon = std::strchr(effect, ':');
    // Runs from the letter before the colon back to the first, because the last letter is the top
    // of the stack. The old p is compared before it steps down, so an effect with nothing to pop
    // skips the loop.
    for (const char* p = colon; p-- != effect;) {
        if (*p == 'A') {
            // Comparing references or testing for null does not use the object, so these four
            // branches accept one still under construction.
            bool uninitializedOK = op == kJOP_if_acmpeq || op == kJOP_if_acmpne || op == kJOP_ifnull || op == kJOP_ifnonnull;
            PopReference(uninitializedOK);
        } else if (IsLower(*p)) {
            PopSlot();
        } else {
            PopValue(LetterType(*p));
        }
    }
    for (const char* p = colon + 1; *p != 0; ++p) {
        // Null has a type of its own and no letter in LetterType. Pushed letters run left to
        // right, so the last one ends on top.
        if (*p == 'N') Push(ooVerifierSlot::Of(kVNull));
        else PushValue(LetterType(*p));
    }
}

void ooClassVerifier::Return(uint8_t op) {
    // The opcode must suit the declared result before the value is popped. Slots left below the
    // returned value are not looked at.
    uint8_t kind = fReturnType.fKind;
    switch (op) {
        case kJOP_ireturn:
            // The types narrower than int have no return opcode of their own, so all five kinds
            // share ireturn and are an int on the stack.
            if (kind != kKindInt && kind != kKindBoolean && kind != kKindByte && kind != kKindChar && kind != kKindShort)
                ThrowVerifyErrorCode(kVerifyReturnType);
            PopValue(kVInt);
            break;
        case kJOP_lreturn:
            if (kind != kKindLong) ThrowVerifyErrorCode(kVerifyReturnType);
            PopValue(kVLong);
            break;
        case kJOP_freturn:
            if (kind != kKindFloat) ThrowVerifyErrorCode(kVerifyReturnType);
            PopValue(kVFloat);
            break;
        case kJOP_dreturn:
            if (kind != kKindDouble) ThrowVerifyErrorCode(kVerifyReturnType);
            PopValue(kVDouble);
            break;
        case kJOP_areturn: {
            if (!fReturnType.IsReference()) ThrowVerifyErrorCode(kVerifyReturnType);
            ooVerifierSlot value = PopSlot();
            // Checked against the declared result and not just for being a reference.
            MatchTypes(value, fReturnType.fRecord);
            break;
        }
        default:  // return
            // fThisInitialized is part of the current state and is set by InitializeObject, so the
            // test depends on the path that led to this instruction.
            if (kind != kKindVoid) ThrowVerifyErrorCode(kVerifyReturnType);
            // A constructor leaves only once it has called another constructor.
            if (fMethod->fName == fNameSpace->fName_init && !fState.fThisInitialized)
                ThrowVerifyErrorCode(kVerifyUninitializedSuper);
            break;
    }
}

// Changes fStack and fLocals in place for the one instruction at pc, which must be the start of an
// instruction whose operands lie within the code. Cases with a rule of their own return; those
// that leave the switch go on to Generic.
void ooClassVerifier::Execute(uint32_t pc) {
    const uint8_t* at = fBytes + pc;
    uint8_t op = at[0];
    switch (op) {
        case kJOP_ldc:
        case kJOP_ldc_w: {
            // The short form has a one-byte index, the wide form two bytes.
            uint32_t index = op == kJOP_ldc ? at[1] : Host16(at + 1);
            uint8_t kind;
            PoolEntry(index, &kind);
            if (kind == ooCONST_INTEGER) PushValue(kVInt);
            else if (kind == ooCONST_FLOAT) PushValue(kVFloat);
            else if (kind == ooCONST_STRING) PushRef(fStringType);
            else if (kind == ooCONST_CLASS) PushRef(fClassType);
            else ThrowVerifyErrorCode(kVerifyConstantValue);
            return;
        }
        case kJOP_ldc2_w: {
            uint8_t kind;
            PoolEntry(Host16(at + 1), &kind);
            // Only the two-slot constants are allowed here, and ldc above refuses them, so each
            // opcode always pushes the width its name promises.
            if (kind == ooCONST_LONG) PushValue(kVLong);
            else if (kind == ooCONST_DOUBLE) PushValue(kVDouble);
            else ThrowVerifyErrorCode(kVerifyConstantValue);
            return;
        }
        case kJOP_iload: case kJOP_lload: case kJOP_fload: case kJOP_dload: case kJOP_aload:
            // The five opcodes follow one another as int, long, float, double and reference, so
            // the difference is the kind from 0 to 4 that LoadType expects.
            LoadLocal(at[1], LoadType(static_cast<uint8_t>(op - kJOP_iload)));
            return;
        case kJOP_iload_w: case kJOP_lload_w: case kJOP_fload_w: case kJOP_dload_w: case kJOP_aload_w:
            LoadLocal(Host16(at + 1), LoadType(static_cast<uint8_t>(op - kJOP_iload_w)));
            return;
        case kJOP_istore: case kJOP_lstore: case kJOP_fstore: case kJOP_dstore: case kJOP_astore:
            Store(at[1], static_cast<uint8_t>(op - kJOP_istore));
            return;
        case kJOP_istore_w: case kJOP_lstore_w: case kJOP_fstore_w: case kJOP_dstore_w: case kJOP_astore_w:
            Store(Host16(at + 1), static_cast<uint8_t>(op - kJOP_istore_w));
            return;
        case kJOP_iload_0: case kJOP_iload_1: case kJOP_iload_2: case kJOP_iload_3:
        case kJOP_lload_0: case kJOP_lload_1: case kJOP_lload_2: case kJOP_lload_3:
        case kJOP_fload_0: case kJOP_fload_1: case kJOP_fload_2: case kJOP_fload_3:
        case kJOP_dload_0: case kJOP_dload_1: case kJOP_dload_2: case kJOP_dload_3:
        case kJOP_aload_0: case kJOP_aload_1: case kJOP_aload_2: case kJOP_aload_3:
            // Four opcodes for each type, in the order of LoadType. For lload_2 the distance from
            // iload_0 is 6: 6 % 4 = 2 is the local and 6 / 4 = 1 the kind for long.
            LoadLocal((op - kJOP_iload_0) % 4u, LoadType(static_cast<uint8_t>((op - kJOP_iload_0) / 4)));
            return;
        case kJOP_istore_0: case kJOP_istore_1: case kJOP_istore_2: case kJOP_istore_3:
        case kJOP_lstore_0: case kJOP_lstore_1: case kJOP_lstore_2: case kJOP_lstore_3:
        case kJOP_fstore_0: case kJOP_fstore_1: case kJOP_fstore_2: case kJOP_fstore_3:
        case kJOP_dstore_0: case kJOP_dstore_1: case kJOP_dstore_2: case kJOP_dstore_3:
        case kJOP_astore_0: case kJOP_astore_1: case kJOP_astore_2: case kJOP_astore_3:
            // The same layout as for the loads. For astore_1 the distance is 17, which gives local
            // 1 and kind 4, the reference case of Store.
            Store((op - kJOP_istore_0) % 4u, static_cast<uint8_t>((op - kJOP_istore_0) / 4));
            return;
        case kJOP_iinc:
        case kJOP_iinc_w: {
            uint32_t local = op == kJOP_iinc ? at[1] : Host16(at + 1);
            // The local is an int before and after, so its slot is not rewritten and
            // fLocalsChanged stays as it is. The use is still marked.
            if (local >= fMaxLocals || fLocals[local].fType != kVInt) ThrowVerifyErrorCode(kVerifyIllegalLocal);
            MarkLocalUse(local, 1);
            return;
        }
        case kJOP_ret:
        case kJOP_ret_w: {
            uint32_t local = op == kJOP_ret ? at[1] : Host16(at + 1);
            // This is the only instruction here that reads a return address from a local. The
            // address stays there and the stack is untouched.
            if (local >= fMaxLocals || fLocals[local].fType != kVReturnAddress) ThrowVerifyErrorCode(kVerifyIllegalLocal);
            MarkLocalUse(local, 1);
            return;
        }
        case kJOP_iaload: case kJOP_laload: case kJOP_faload: case kJOP_daload:
        case kJOP_aaload: case kJOP_baload: case kJOP_caload: case kJOP_saload:
            ArrayLoad(op);
            return;
        case kJOP_iastore: case kJOP_lastore: case kJOP_fastore: case kJOP_dastore:
        case kJOP_aastore: case kJOP_bastore: case kJOP_castore: case kJOP_sastore:
            ArrayStore(op);
            return;
        case kJOP_ireturn: case kJOP_lreturn: case kJOP_freturn: case kJOP_dreturn:
        case kJOP_areturn: case kJOP_return:
            Return(op);
            return;
        case kJOP_getstatic: case kJOP_putstatic: case kJOP_getfield: case kJOP_putfield:
            FieldInstruction(op, Host16(at + 1));
            return;
        case kJOP_invokevirtual: case kJOP_invokespecial: case kJOP_invokestatic: case kJOP_invokeinterface:
            // Takes the offset and not just the pool index, because invokeinterface has two more
            // operand bytes to check.
            InvokeInstruction(op, pc);
            return;
        case kJOP_new: {
            ooTypeDefProxy type = ClassEntry(Host16(at + 1));
            // A Class entry may also name an array, and arrays are not made by new.
            if (type.fKind != kKindClass) ThrowVerifyErrorCode(kVerifyNewType);
            // A second object of the same new instruction: copies of the first one left
            // behind can never be told from it, so they become unusable.
            for (uint16_t i = 0; i < fStack.GetDepth(); ++i)
                if (fStack[i].IsUninitialized() && fStack[i].fWord == static_cast<int32_t>(pc))
                    fStack[i] = ooVerifierSlot::Of(kVUnusable);
            // The locals need the same sweep as the stack. In a loop, a local may still hold the
            // unfinished object from the previous round with the same offset.
            for (uint16_t i = 0; i < fMaxLocals; ++i) {
                if (fLocals[i].IsUninitialized() && fLocals[i].fWord == static_cast<int32_t>(pc)) {
                    fLocals[i] = ooVerifierSlot::Of(kVUnusable);
                    fLocalsChanged = true;
                }
            }
            // Pushed after the sweep, which would otherwise make the new slot unusable too, since
            // it carries the same offset.
            PushNew(type.fRecord, static_cast<int32_t>(pc));
            return;
        }
        case kJOP_newarray: {
            uint8_t code = at[1];
            // The code is used directly as an index into fPrimitiveArrays, so the range has to be
            // checked first.
            if (code < 4 || code > 11) ThrowVerifyErrorCode(kVerifyNewArrayType);
            PopValue(kVInt);
            PushRef(fPrimitiveArrays[code]);
            return;
        }
        case kJOP_anewarray: {
            ooTypeDefProxy element = ClassEntry(Host16(at + 1));
            if (!element.IsReference()) ThrowVerifyErrorCode(kVerifyANewArrayType);
            // The entry names the element, so the result is one dimension deeper: an entry for
            // String gives String[], and one for int[] gives int[][].
            ooVerifierTypeRecord* array = ArrayOf(element);
            PopValue(kVInt);
            PushRef(array);
            return;
        }
        case kJOP_multianewarray: {
            ooTypeDefProxy type = ClassEntry(Host16(at + 1));
            uint8_t dims = at[3];
            if (dims == 0) ThrowVerifyErrorCode(kVerifyDimensions);
            // Fewer dimensions than the type has may be given, but not more: for int[][][] a count
            // of 2 is fine and 4 is refused.
            if (type.fKind != kKindArray || type.fRecord->fDimensions < dims) ThrowVerifyErrorCode(kVerifyANewArrayType);
            // One int length for each dimension given. The result is still the full type named by
            // the entry, however few lengths there were.
            for (uint8_t i = 0; i < dims; ++i) PopValue(kVInt);
            PushRef(type.fRecord);
            return;
        }
        case kJOP_arraylength: {
            ooVerifierSlot array = PopReference(false);
            // Null passes, as its length fails only when the instruction runs; it must be ruled
            // out before TPXToType.
            if (array.fType != kVNull && !TPXToType(array.fType)->fIsArray) ThrowVerifyErrorCode(kVerifyExpectedArray);
            PushValue(kVInt);
            return;
        }
        case kJOP_athrow: {
            ooVerifierSlot thrown = PopSlot();
            // Throwing null is legal and raises an exception of its own at run time, so it needs
            // no type check.
            if (thrown.fType == kVNull) return;
            if (thrown.fType == kVReturnAddress) ThrowVerifyErrorCode(kVerifyCodeAddress);
            if (thrown.IsUninitialized()) ThrowVerifyErrorCode(kVerifyUninitializedUse);
            // The first test keeps primitive slots away from IsAssignable.
            if (thrown.fType < kVFirstReference || !IsAssignable(thrown, fThrowableType)) {
                char name[512];
                NameOfValue(thrown, name, sizeof name);
                ThrowVerifyErrorFmt1(VerifyCodeText(kVerifyNotThrowable), name);
            }
            return;
        }
        case kJOP_checkcast:
        case kJOP_instanceof: {
            ooTypeDefProxy type = ClassEntry(Host16(at + 1));
            PopReference(false);
            // The static type becomes the named one whatever it was before, even for null; whether
            // the object really fits is decided when the cast runs.
            if (op == kJOP_checkcast) PushRef(type.fRecord);
            else PushValue(kVInt);
            return;
        }
        case kJOP_goto: case kJOP_goto_w: case kJOP_jsr: case kJOP_jsr_w:
            // Control only: the successors take it from here.
            return;
        case kJOP_translate:
        case kJOP_breakpoint:
            return;
        default:
            break;
    }
    // Everything else is a class-file opcode with a fixed effect; the VM's own forms
    // other than the wide ones above never belong in code to verify.
    if (!IsClassFileOpcode(op) || op == kJOP_wide) ThrowVerifyErrorCode(kVerifyIllegalOpcode);
    Generic(op);
}

// The kinds are distances between opcodes, so this order must stay that of the load and store
// opcodes.
uint16_t ooClassVerifier::LoadType(uint8_t kind) {
    switch (kind) {
        case 0: return kVInt;
        case 1: return kVLong;
        case 2: return kVFloat;
        case 3: return kVDouble;
        default: return kVFirstReference;  // any reference
    }
}

void ooClassVerifier::Store(uint32_t local, uint8_t kind) {
    if (kind == 4) {
        // astore also takes return addresses (a subroutine keeps its own) and objects
        // under construction.
        ooVerifierSlot value = PopSlot();
        if (!IsReferenceValue(value.fType) && value.fType != kVReturnAddress)
            Mismatch(TypeIndexOf(fObjectType), value);
        // The popped slot is stored as it is, so a return address or the offset of an unfinished
        // object survives in the local.
        StoreLocal(local, value);
        return;
    }
    uint16_t type = LoadType(kind);
    PopValue(type);
    // PopValue has already checked both halves of a wide value, and a primitive slot is fully
    // described by its type, so a fresh first half is enough; StoreLocal adds the second.
    StoreLocal(local, ooVerifierSlot::Of(type));
}
