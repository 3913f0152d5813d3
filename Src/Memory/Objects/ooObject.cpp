/*
 * Creates, clones, type-checks and names Java objects, and carries the write barrier for reference
 * stores. Both creation entry points go through Allocate, which links the class, refuses abstract
 * ones and gets memory from the object model services. Cloning builds on the same allocation,
 * copies the contents and then drops the monitor word. Code that stores a reference has to be
 * followed by card marking, either through ooObject_StoreObject or by a mark after a raw copy.
 * Errors leave through ThrowVMException, not through return values.
 */
#include "Memory/Objects/ooObject.h"

#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooWriteBarrier.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {
[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

// Links a class that has not been linked yet, running its static initialiser once.
void EnsureLinked(ooClass* cls) {
    if ((cls->fFlags & ooRESOLVED) == 0) ooObjectModel_Services().fLinkClass(cls, true, true);
}

ooObject* Allocate(ooThread* thread, ooClass* cls) {
    EnsureLinked(cls);
    // Refused before any memory is requested, and the error carries the class name.
    if ((cls->fFlags & (ooABSTRACT | ooINTERFACE)) != 0)
        ThrowVMException(NewInstantiationError(cls->fName), "java/lang/InstantiationError");
    // Passed to the allocator, which threads finalizable objects on a link word inside the object;
    // CloneInstance has to respect that word.
    bool finalizable = (cls->fInternal & ooFINALIZATION) != 0;
    ooObject* object = ooObjectModel_Services().fAllocObject(thread, cls->fInstanceSize,
                                                             finalizable, cls->fCVTable);
    if (sJVMPIProfilerActive) JVMPIPostObjectAlloc(object, 0, cls->fInstanceSize, false);
    return object;
}

ooArray* CloneArray(ooArray* source, ooArrayClass* cls) {
    ooArray* copy = ooArray_New(cls, source->fLength);
    if (cls->fInternal & ooREFERENCES) {
        // References go through the write barrier: an old copy must remember young elements.
        for (int32_t i = 0; i < source->fLength; ++i)
            ooObject_StoreObject(copy, &copy->fObject[i], source->fObject[i]);
    } else {
        // Primitive elements hold no references, so a plain copy will do. Three 8-byte elements
        // give 8 * 3 = 24 bytes, and an empty array copies nothing.
        std::memcpy(copy->fBoolean, source->fBoolean,
                    static_cast<size_t>(cls->fElementSize) * static_cast<uint32_t>(source->fLength));
    }
    return copy;
}

ooObject* CloneInstance(ooObject* source, ooClass* cls) {
    // The 0 means no constructor runs, as the fields are about to be filled from the source.
    ooObject* copy = ooObject_New(cls, 0);
    uint8_t* to = reinterpret_cast<uint8_t*>(copy);
    const uint8_t* from = reinterpret_cast<const uint8_t*>(source);
    uint32_t size = cls->fInstanceSize;
    uint32_t link = cls->fFinalizeLinkOffset;
    // Only a link word inside the fields is kept; the allocator threads no object through
    // any other offset (0 included), and the split copy below must not wrap.
    bool keepsLink = (cls->fInternal & ooFINALIZATION) != 0 && link >= 8 && link <= size &&
                     size - link >= 4;
    if (!keepsLink) {
        // Copying the whole object overwrites the header too, so the class word set by the
        // allocator is saved and put back. The source's monitor word also comes across, and
        // ooObject_Clone clears it.
        uintptr_t classWord = copy->fVTable;
        std::memcpy(to, from, size);
        copy->fVTable = classWord;
    } else {
        // The copy keeps the finalization link the allocator threaded it on.
        std::memcpy(to + 8, from + 8, link - 8);
        // With size 24 and link 12, the first copy moves bytes 8 to 11 and this one bytes 16 to
        // 23, leaving the link at 12 to 15 alone. A link in the last four bytes makes this copy
        // empty.
        std::memcpy(to + link + 4, from + link + 4, size - link - 4);
    }
    // The raw copy stored references; the barrier's card keeps them visible.
    void (*mark)(ooObject*) = ooObjectModel_Services().fMarkObjectCard;
    // A class with neither reference flag needs no card, and the hook itself may be absent.
    if (mark && (cls->fInternal & (ooREFERENCES | ooSUPER_REFERENCES))) mark(copy);
    return copy;
}
}  // namespace

extern "C" ooObject* ooObject_New(ooClass* cls, uint8_t callConstructor) {
    if (cls == nullptr) ThrowNullPointer();
    ooObject* object = Allocate(ooThread_Current(), cls);
    if (!callConstructor) return object;
    // The constructor can set off a collection. The frame keeps the new object reachable
    // meanwhile, and the result is read back from the slot because the collector may have changed
    // it.
    ooGCFrame frame;
    ooObject* slot[1] = {object};
    ooGCFrame_Push(&frame, slot, sizeof slot);
    ooObjectModel_Services().fRunDefaultConstructor(slot[0]);
    return ooGCFrame_Pop(&frame, slot[0]);
}

// Takes the thread from its caller and runs no constructor; otherwise it is the same as
// ooObject_New.
ooObject* InterpreterNewObject(ooThread* thread, ooClass* cls) {
    if (cls == nullptr) ThrowNullPointer();
    return Allocate(thread, cls);
}

extern "C" int ooObject_IsArray(ooObject* object) {
    if (object == nullptr) return 0;
    ooClass* cls = object->Class();
    return cls != nullptr && cls->IsArrayClass();
}

// Made for diagnostics: doubtful pointers give a marker text instead of being followed, so the
// heap checks must stay ahead of the reads. The returned text belongs to the class's name string
// and is not the caller's to free.
extern "C" const char* ooObject_ClassName(ooObject* object) {
    const ooObjectModelServices& services = ooObjectModel_Services();
    if (object == nullptr || !services.fIsHeapObject(object)) return "<INVALID>";
    ooClass* cls = object->Class();
    if (cls == nullptr) return "";
    if (!services.fIsHeapObject(cls) || cls->fName == nullptr) return "<INVALIDCLASS>";
    ooString::EnsureUTF8(cls->fName);
    return reinterpret_cast<const char*>(cls->fName->fUTFText);
}

extern "C" ooNameSpace* ooObject_NameSpace(ooObject* object) {
    ooClass* cls = object ? object->Class() : nullptr;
    return cls ? cls->fNameSpace : nullptr;
}

extern "C" int ooObject_instanceof(ooObject* object, ooClass* cls) {
    if (object == nullptr) return 0;
    ooClass* actual = object->Class();
    // An exact class match avoids the assignability call. The target class is the first argument
    // there and the object's class the second.
    return actual == cls || ooObjectModel_Services().fIsAssignableFrom(cls, actual);
}

extern "C" int ooObject_checkcast(ooObject* object, ooClass* cls) {
    // A null object gives 0 without an exception, so 0 does not mean a failed cast; a failed cast
    // throws.
    if (object == nullptr) return 0;
    if (!ooObject_instanceof(object, cls))
        ThrowVMException(NewClassCastException(nullptr), "java/lang/ClassCastException");
    return 1;
}

extern "C" ooObject* ooObject_Clone(ooObject* object) {
    if (object == nullptr) ThrowNullPointer();
    ooClass* cls = object->Class();
    ooObject* copy;
    // Arrays can be cloned whatever their flags, while other objects need ooCLONEABLE on their
    // class.
    if (cls->IsArrayClass()) {
        copy = CloneArray(static_cast<ooArray*>(object), static_cast<ooArrayClass*>(cls));
    } else if (cls->fInternal & ooCLONEABLE) {
        copy = CloneInstance(object, cls);
    } else {
        ThrowVMException(NewCloneNotSupportedException(cls->fName),
                         "java/lang/CloneNotSupportedException");
    }
    // The copy never shares the source's monitor record.
    copy->fMonitor = nullptr;
    return copy;
}

extern "C" void ooObject_Wait(ooObject* object, int64_t millis) {
    // The time is checked before the object is used. Zero is accepted and passed on.
    if (millis < 0)
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    ooJMonitor_Wait(object, millis, 1);
}

extern "C" void ooObject_Notify(ooObject* object) { ooJMonitor_Notify(object, 0); }

extern "C" void ooObject_NotifyAll(ooObject* object) { ooJMonitor_Notify(object, 1); }

extern "C" void ooObject_StoreObject(ooObject* holder, ooObject** slot, ooObject* value) {
    if (holder == nullptr) ThrowNullPointer();
    *slot = value;
    ooObject_MarkStore(holder, value);
}

void ooObject_MarkStore(ooObject* holder, ooObject* value) {
    // Storing null creates no reference that a collection would have to find, so no card is
    // needed.
    if (value == nullptr) return;
    // The card comes after the store (Memory/Heap/ooWriteBarrier.h says why).
    if (gGenerationalActive) {
        // The two ways of marking exclude each other: once the generational barrier is active, the
        // installed hook is not called from here.
        WriteBarrierSlow(holder, value);
        return;
    }
    // Not active yet (or a heap of another kind): the installed card marking, if any.
    void (*mark)(ooObject*) = ooObjectModel_Services().fMarkObjectCard;
    if (mark != nullptr) mark(holder);
}
