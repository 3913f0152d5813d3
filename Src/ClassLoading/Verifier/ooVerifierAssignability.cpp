// Assignability of reference types and their merges. Classes are loaded with the
// verified class's loader and linked, never initialised; a class that cannot be loaded
// makes the method fail on its first call rather than the class fail to load.
#include <cstring>

#include "ClassLoading/Code/ooVerifyErrors.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Verifier/ooClassVerifier.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"

namespace {
// Compares length and bytes, so the record's own class need not be loaded. A null class or a class
// without a name matches nothing.
bool NameIs(ooClass* cls, const ooVerifierTypeRecord* record) {
    ooString* name = cls != nullptr ? cls->fName : nullptr;
    return name != nullptr && name->UTFLength() == record->fLength &&
           std::memcmp(name->UTFChars(), record->fName, record->fLength) == 0;
}

bool IsObjectName(const ooVerifierTypeRecord* record) {
    return record->fLength == 16 && std::memcmp(record->fName, "java/lang/Object", 16) == 0;
}

bool ElementKindsFit(uint8_t a, uint8_t b) {
    // Arrays of byte and of boolean share baload and bastore.
    if ((a == kKindByte || a == kKindBoolean) && (b == kKindByte || b == kKindBoolean)) return true;
    return a == b;
}

bool IsReferenceKind(uint8_t kind) { return kind == kKindClass || kind == kKindArray; }

// Empties the catch record before throwing again, so the exception is held by the new throw alone.
[[noreturn]] void Rethrow(ooCatchHandler* record) {
    const char* tag = record->fType;
    void* value = record->fValue;
    record->fType = nullptr;
    record->fValue = nullptr;
    ooThrowException(tag, value);
}
}  // namespace

// The answer is cached in the record, so a type is loaded at most once after a success. A failed
// load leaves fLoaded unset, and a later call tries again.
ooClass* ooClassVerifier::ClassOf(ooVerifierTypeRecord* record) {
    if (record->fLoaded) return record->fClass;
    ooClass* loaded;
    if (record == fOwnType) {
        // The class being verified stands for itself and is not sent through the loader.
        loaded = fClass;
    } else {
        ooCatchHandler catcher;
        if (OO_TRY(catcher)) {
            loaded = fNameSpace->LoadClass(record->fName, fClass->fClassLoader, false, true, false, false, false);
            PopInterpreterTryFrame(&catcher);
        } else {
            // The try frame must be gone before Rethrow, or the exception would come back to this
            // same handler.
            PopInterpreterTryFrame(&catcher);
            fResolutionFailed = true;
            Rethrow(&catcher);
        }
        if (loaded == nullptr) {
            fResolutionFailed = true;
            ThrowVMException(NewNoClassDefFoundError(record->fName), "java/lang/NoClassDefFoundError");
        }
    }
    record->fClass = loaded;
    record->fLoaded = true;
    return loaded;
}

bool ooClassVerifier::IsInterfaceType(ooVerifierTypeRecord* record) {
    if (record->fIsArray) return false;
    return ClassOf(record)->IsInterface();
}

// Walks the superclass chain of a and compares names, so b is never loaded here. Interfaces are
// not searched. An array is a subclass of itself alone, even when b is java/lang/Object, so
// callers settle arrays first.
bool ooClassVerifier::IsSubclassType(ooVerifierTypeRecord* a, ooVerifierTypeRecord* b) {
    if (a == b) return true;
    if (a->fIsArray || b->fIsArray) return false;
    if (IsObjectName(b)) return true;
    for (ooClass* c = ClassOf(a); c != nullptr; c = c->SuperClass())
        if (NameIs(c, b)) return true;
    return false;
}

// The tests that need no class come first, so loading happens only when names and array shapes
// leave the question open. Only fType is read: an uninitialized object must be turned away by the
// caller, as MatchTypes does.
bool ooClassVerifier::IsAssignable(const ooVerifierSlot& value, ooVerifierTypeRecord* expected) {
    if (value.fType == kVNull) return true;
    ooVerifierTypeRecord* given = TPXToType(value.fType);
    if (given == nullptr) return false;
    if (given == expected || IsObjectName(expected)) return true;
    if (expected->fIsArray) {
        if (!given->fIsArray) return false;
        uint8_t want = expected->fElementKind;
        uint8_t have = given->fElementKind;
        // With a primitive on either side the kinds decide: int[] does not fit Object[]. int[][]
        // does, because its element int[] is a reference and the recursion finds that int[] fits
        // Object.
        if (!IsReferenceKind(want) || !IsReferenceKind(have)) return ElementKindsFit(want, have);
        return IsAssignable(ooVerifierSlot::Of(TypeIndexOf(given->fElement)), expected->fElement);
    }
    if (!given->fIsArray && IsSubclassType(given, expected)) return true;
    // Any reference may stand where an interface is expected: interface calls and casts
    // check the object when they run.
    return IsInterfaceType(expected);
}

void ooClassVerifier::MatchTypes(const ooVerifierSlot& value, ooVerifierTypeRecord* expected) {
    if (value.fType == kVReturnAddress) ThrowVerifyErrorCode(kVerifyCodeAddress);
    // This has to precede IsAssignable, which would judge the object by its class and accept it.
    if (value.IsUninitialized()) ThrowVerifyErrorCode(kVerifyUninitializedUse);
    if (IsReferenceValue(value.fType) && IsAssignable(value, expected)) return;
    char want[512];
    char got[512];
    NameOfValue(ooVerifierSlot::Of(TypeIndexOf(expected)), want, sizeof want);
    NameOfValue(value, got, sizeof got);
    ThrowVerifyErrorFmt2(VerifyCodeText(kVerifyTypeMismatch), want, got);
}

// Integer[] and Long[] merge to Number[], while int[][] and long[][] merge to Object[], since
// their elements int[] and long[] have only Object in common. An array and a non-array give
// Object.
ooVerifierTypeRecord* ooClassVerifier::MergeReferences(ooVerifierTypeRecord* a, ooVerifierTypeRecord* b) {
    if (a == b) return a;
    if (a->fIsArray && b->fIsArray) {
        if (IsReferenceKind(a->fElementKind) && IsReferenceKind(b->fElementKind)) {
            ooVerifierTypeRecord* element = MergeReferences(a->fElement, b->fElement);
            return ArrayOf({element, element->fIsArray ? static_cast<uint8_t>(kKindArray) : static_cast<uint8_t>(kKindClass)});
        }
        return fObjectType;
    }
    if (a->fIsArray || b->fIsArray) return fObjectType;
    if (IsObjectName(a) || IsObjectName(b)) return fObjectType;
    // IsAssignable lets any reference stand for an interface, so a class merged with an interface
    // gives the interface, whichever side it is on.
    if (IsAssignable(ooVerifierSlot::Of(TypeIndexOf(a)), b)) return b;
    if (IsAssignable(ooVerifierSlot::Of(TypeIndexOf(b)), a)) return a;
    // The first superclass of a that b extends.
    for (ooClass* c = ClassOf(a)->SuperClass(); c != nullptr; c = c->SuperClass()) {
        ooString* name = c->fName;
        ooVerifierTypeRecord* record = TypeRecord(name->UTFChars(), name->UTFLength());
        // The walk already holds the class, so the record is filled in here and ClassOf need not
        // load it.
        if (!record->fLoaded) {
            record->fClass = c;
            record->fLoaded = true;
        }
        if (IsSubclassType(b, record)) return record;
    }
    return fObjectType;
}
