// The checked mode of JNI (-verify:jni). References must be live objects of the kind the
// function expects, IDs must belong to the class they are used with and have the right
// static-ness, regions must lie inside their arrays. IDs are compared as addresses with
// the records of the class and its supertypes before anything is read through them, so a
// wild ID is reported rather than followed.
#include <cstdio>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The null and alignment tests come first, so the heap is asked only about addresses that could
// hold an object: 0x1002 fails at once because 0x1002 & 3 is 2. Before the heap exists nothing
// counts as live.
bool IsLive(const void* p) {
    if (p == nullptr || (reinterpret_cast<uintptr_t>(p) & 3) != 0) return false;
    return gObjectHeap != nullptr && gObjectHeap->IsObjectLocked(p);
}

// Tests the reference itself before Unwrap reads its class. The result is what Unwrap gives, so a
// Reference object with a null target passes both tests and still yields null.
ooObject* LiveObject(const char* function, jobject reference) {
    if (reference == nullptr) JNICheckFailed(function, "a null reference where an object is required");
    if (!IsLive(reference)) JNICheckFailed(function, "the reference is not a live object");
    return Unwrap(reference);
}

// Accepts null because LiveObject can return it; null is simply not a class.
bool IsClassRecord(ooObject* object) { return object != nullptr && object->Class() == WellKnownClass(ooWK_java_lang_Class); }

// The range test places the ID inside one class's method table and the remainder test puts it on a
// record boundary. If a record took 40 bytes, an ID 80 bytes into the table would pass and one 84
// bytes in would leave 4 and fail.
bool OwnsMethod(ooClass* cls, const void* id) {
    // Climbs the superclasses because the ID of an inherited method points into the table of the
    // class that declares it. A null class skips the loop and owns nothing.
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass) {
        if (c->fMethods != nullptr && c->fMethodCount > 0 && id >= static_cast<const void*>(c->fMethods) &&
            id < static_cast<const void*>(c->fMethods + c->fMethodCount) &&
            (reinterpret_cast<uintptr_t>(id) - reinterpret_cast<uintptr_t>(c->fMethods)) % sizeof(ooMethod) == 0)
            return true;
        // Interface names become classes when the class is linked.
        for (uint16_t i = 0; i < c->fInterfaceCount && (c->fInternal & ooINITIALIZED) != 0; ++i)
            if (OwnsMethod(c->fInterfaceClasses[i], id)) return true;
    }
    return false;
}

// Works like OwnsMethod on the field tables. Interfaces matter here too, since a class inherits
// their static constants.
bool OwnsField(ooClass* cls, const void* id) {
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass) {
        if (c->fFields != nullptr && c->fFieldCount > 0 && id >= static_cast<const void*>(c->fFields) &&
            id < static_cast<const void*>(c->fFields + c->fFieldCount) &&
            (reinterpret_cast<uintptr_t>(id) - reinterpret_cast<uintptr_t>(c->fFields)) % sizeof(ooField) == 0)
            return true;
        // The recursion also reaches the superinterfaces of each interface. The flag is tested
        // before fInterfaceClasses is read, so a class not yet initialized contributes only its
        // own table.
        for (uint16_t i = 0; i < c->fInterfaceCount && (c->fInternal & ooINITIALIZED) != 0; ++i)
            if (OwnsField(c->fInterfaceClasses[i], id)) return true;
    }
    return false;
}

}  // namespace

// Does not return, and the checks rely on that: after a failed test they carry on without an else
// or a return.
void JNICheckFailed(const char* function, const char* fault) {
    // Pending trace output goes out first, so it appears ahead of the fault that followed it.
    std::fflush(stdout);
    std::fprintf(stderr, "JNI check failed in %s: %s\n", function, fault);
    std::fflush(stderr);
    ooThread* thread = ooThread_Current();
    // The thread record doubles as the JNI environment, hence the cast. This call must end the
    // process, because running on into __builtin_unreachable would be undefined behaviour.
    ooJNI_FatalError(reinterpret_cast<JNIEnv*>(thread), "a checked JNI call failed");
    __builtin_unreachable();
}

// Only the reference is judged; the unwrapped object is dropped, so a Reference whose target is
// null passes.
void CheckObjectRef(const char* function, jobject reference) { LiveObject(function, reference); }

void CheckClassRef(const char* function, jclass reference) {
    ooObject* object = LiveObject(function, reference);
    if (!IsClassRecord(object)) JNICheckFailed(function, "the reference is not a class");
}

// Comparing for the exact class is enough because java.lang.String is final and has no subclasses.
void CheckStringRef(const char* function, jstring reference) {
    ooObject* object = LiveObject(function, reference);
    if (object == nullptr || object->Class() != WellKnownClass(ooWK_java_lang_String))
        JNICheckFailed(function, "the reference is not a string");
}

// An elementLetter of 0 accepts an array of whatever element type. Otherwise the letters must be
// equal, so 'I' against an array whose letter is 'B' is reported.
void CheckArrayRef(const char* function, jarray reference, char elementLetter) {
    ooObject* object = LiveObject(function, reference);
    char letter = ElementLetter(object);
    if (letter == 0) JNICheckFailed(function, "the reference is not an array");
    if (elementLetter != 0 && letter != elementLetter) JNICheckFailed(function, "the array's element type does not match the call");
}

// A receiver takes precedence over clazz, and its runtime class is the start of the search. With
// neither given, isStatic decides which of the two is reported as null.
void CheckMethodID(const char* function, jclass clazz, jobject receiver, jmethodID id, bool isStatic) {
    if (id == nullptr) JNICheckFailed(function, "a null method ID");
    ooClass* cls = nullptr;
    if (receiver != nullptr) cls = LiveObject(function, receiver)->Class();
    else if (clazz != nullptr) {
        CheckClassRef(function, clazz);
        cls = UnwrapClass(clazz);
    } else {
        JNICheckFailed(function, isStatic ? "a null class" : "a null object");
    }
    // Must stay ahead of the flag test, which is the first read through the ID.
    if (!OwnsMethod(cls, id)) JNICheckFailed(function, "the method ID does not belong to the class");
    bool methodStatic = (AsMethod(id)->fFlags & ooSTATIC) != 0;
    if (methodStatic != isStatic)
        JNICheckFailed(function, isStatic ? "an instance method ID in a static call" : "a static method ID in an instance call");
}

// Instance accessors pass a null clazz and static ones a null receiver, so one routine serves both
// forms.
void CheckFieldID(const char* function, jclass clazz, jobject receiver, jfieldID id, bool isStatic) {
    if (id == nullptr) JNICheckFailed(function, "a null field ID");
    ooClass* cls = nullptr;
    if (receiver != nullptr) cls = LiveObject(function, receiver)->Class();
    else if (clazz != nullptr) {
        CheckClassRef(function, clazz);
        cls = UnwrapClass(clazz);
    } else {
        JNICheckFailed(function, isStatic ? "a null class" : "a null object");
    }
    // Only an address found in a field table may go on to the fFlags read below.
    if (!OwnsField(cls, id)) JNICheckFailed(function, "the field ID does not belong to the class");
    bool fieldStatic = (AsField(id)->fFlags & ooSTATIC) != 0;
    if (fieldStatic != isStatic)
        JNICheckFailed(function, isStatic ? "an instance field ID in a static access" : "a static field ID in an instance access");
}

// Leaves the bounds arithmetic to RegionFits and makes its refusal fatal, so a caller that gets
// control back has a region it accepted.
void CheckRegion(const char* function, int32_t available, jsize start, jsize length) {
    if (!RegionFits(available, start, length)) JNICheckFailed(function, "the region does not fit the array");
}
