/*
 * Walks the calling thread's stack to write a compact int[] record into a throwable, and later
 * turns single entries of that record into text or StackTraceElement objects. Filling takes two
 * walks, one to size the arrays and one to write them, and both apply the same frame filter so
 * that their counts agree. The readers share one checked lookup, whose failure becomes an
 * ArrayIndexOutOfBoundsException. The accessors at the end take any object and give null when it
 * is not a throwable.
 */
#include "Execution/Errors/ooStackTrace.h"

#include <cstdio>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooThrowTrace.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

using ooPlatform_x86::StackTraceIterator;

// Decides, frame by frame from the newest, which frames a fill records. Once it has
// accepted a frame it accepts every older one.
class FrameFilter {
public:
    FrameFilter(ooClass* throwableClass, bool skip) : fThrowableClass(throwableClass), fSkip(skip) {}

    // Must see the frames in order from the newest, because the answer depends on the state
    // earlier frames left. With skip set, the stack fillInStackTrace, Throwable constructor,
    // Exception constructor, Foo.bar loses its first three frames and recording starts at Foo.bar.
    bool Records(ooMethod* method) {
        if (fState == kRecording) return true;
        ooClass* cls = method->fClass;
        if (fSkip) {
            // Until a constructor has been seen every frame goes; then the constructors of
            // the Throwable class chain go with it.
            if (fState == kBeforeConstructor) {
                if (method->IsConstructor()) fState = kInConstructors;
                return false;
            }
            // A constructor of a class that is not a Throwable stays in the trace: it is the code
            // that made the exception.
            if (method->IsConstructor() && IsThrowableClass(cls)) return false;
        } else {
            if (fState == kBeforeConstructor && IsThrowableClass(cls) && NameIs(method, "fillInStackTrace"))
                return false;
            // From here on a fillInStackTrace frame is no longer passed over, so only an unbroken
            // run of them at the top is dropped.
            fState = kInConstructors;
            // Narrower than the skip case: the constructor of an unrelated exception class that
            // created this throwable is recorded.
            if (method->IsConstructor() && fThrowableClass != nullptr &&
                ooClass::IsAssignableFrom(cls, fThrowableClass))
                return false;
        }
        fState = kRecording;
        return true;
    }

private:
    enum State { kBeforeConstructor, kInConstructors, kRecording };

    static bool IsThrowableClass(ooClass* cls) {
        return ooClass::IsAssignableFrom(WellKnownClass(ooWK_java_lang_Throwable), cls);
    }
    static bool NameIs(ooMethod* method, const char* name) {
        return method->fName != nullptr && std::strcmp(method->fName->UTFChars(), name) == 0;
    }

    ooClass* fThrowableClass;
    bool fSkip;
    State fState = kBeforeConstructor;
};

// Steps the walker to the next recorded frame; false at the end of the stack.
bool NextRecorded(StackTraceIterator& frames, FrameFilter& filter) {
    while (frames.NextJava(true)) {
        ooMethod* method = frames.Method();
        // Frames without a method never reach the filter, so they cannot change its state.
        if (method != nullptr && filter.Records(method)) return true;
    }
    return false;
}

ooObject** ThrowableSlot(ooTransitionVector* field, ooObject* throwable) {
    return static_cast<ooObject**>(WellKnownField(field, throwable));
}

[[noreturn]] void ThrowNoSuchEntry() {
    ooThrowException(kThrowTagObject, NewArrayIndexOutOfBoundsException());
}

ooStackTraceEntry EntryOrThrow(ooArray* stackTrace, int32_t index) {
    ooStackTraceEntry entry{};
    if (!StackTraceEntryAt(stackTrace, index, &entry)) ThrowNoSuchEntry();
    return entry;
}

// Gives an empty string for a missing text, so the result can go straight to a %s or to strcmp.
// The pointer refers to the string's own UTF-8 text and is not for the caller to free.
const char* Text(ooString* string) {
    if (string == nullptr) return "";
    ooString::EnsureUTF8(string);
    return string->fUTFText != nullptr ? reinterpret_cast<const char*>(string->fUTFText) : "";
}

}  // namespace

int32_t StackTraceFrameCount(ooArray* stackTrace) {
    if (stackTrace == nullptr || stackTrace->fLength < kStackTraceHeaderWords) return 0;
    int32_t count = stackTrace->fInt[0];
    // Dividing the length avoids multiplying an unchecked count, which could overflow. A length of
    // 7 fits (7 - 1) / 3 = 2 frames, so a stored count of 3 makes the whole record count as empty.
    int32_t fitting = (stackTrace->fLength - kStackTraceHeaderWords) / kStackTraceFrameWords;
    if (count < 0 || count > fitting) return 0;
    return count;
}

bool StackTraceEntryAt(ooArray* stackTrace, int32_t index, ooStackTraceEntry* entry) {
    if (index < 0 || index >= StackTraceFrameCount(stackTrace)) return false;
    // Entry 1 starts at word 1 + 3 * 1 = 4 and takes words 4 to 6.
    const int32_t* words = &stackTrace->fInt[kStackTraceHeaderWords + kStackTraceFrameWords * index];
    ooMethod* method = reinterpret_cast<ooMethod*>(static_cast<uintptr_t>(static_cast<uint32_t>(words[0])));
    if (method == nullptr) return false;
    entry->fMethod = method;
    entry->fOffset = words[1];
    entry->fLine = words[2];
    return true;
}

ooObject* FillInStackTrace(ooObject* throwable, bool skip) {
    ooClass* throwableClass = throwable->Class();
    int32_t count = 0;
    int32_t collectable = 0;
    {
        StackTraceIterator frames(nullptr);
        // The filter keeps state, so each walk needs a new one.
        FrameFilter filter(throwableClass, skip);
        while (NextRecorded(frames, filter)) {
            ++count;
            // Counts frames and not distinct classes: a class with three recorded frames takes
            // three elements.
            if (frames.Method()->fClass->IsCollectable()) ++collectable;
        }
    }
    // slots: the throwable, the record, the collectable classes
    ooGCFrame frame;
    ooObject* slots[3];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The throwable must be in the frame before the allocations below, which can move it. Two
    // recorded frames need an int[] of 1 + 3 * 2 = 7 words.
    slots[0] = throwable;
    slots[1] = ooArray_New(WellKnownClass(ooWK_int_Array), kStackTraceHeaderWords + kStackTraceFrameWords * count);
    // Without collectable classes slots[2] stays null, and the collectables field is then left as
    // it was.
    if (collectable > 0) slots[2] = ooArray_New(WellKnownClass(ooWK_java_lang_Class_Array), collectable);
    // No allocation follows, so the objects stay where the frame now holds them.
    throwable = slots[0];
    ooArray* record = static_cast<ooArray*>(slots[1]);
    ooArray* classes = static_cast<ooArray*>(slots[2]);
    // The frames are those counted: nothing between the two walks runs Java code on this
    // thread. Both limits still hold the fill to the arrays' lengths.
    StackTraceIterator frames(nullptr);
    FrameFilter filter(throwableClass, skip);
    int32_t filled = 0;
    int32_t classCount = 0;
    while (filled < count && NextRecorded(frames, filter)) {
        ooMethod* method = frames.Method();
        int32_t* words = &record->fInt[kStackTraceHeaderWords + kStackTraceFrameWords * filled];
        words[0] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(method));
        words[1] = frames.PCOffset(true);
        words[2] = frames.LineNumber(0, true);
        ++filled;
        if (method->fClass->IsCollectable() && classCount < collectable)
            ooArray_StoreObject(classes, classCount++, reinterpret_cast<ooObject*>(method->fClass));
    }
    record->fInt[0] = filled;
    ooObject_StoreObject(throwable, ThrowableSlot(ooWK_java_lang_Throwable_stacktrace, throwable), record);
    // The two field names differ only in the case of one letter: stacktrace takes the int[], while
    // stackTrace holds the elements made from an earlier fill and is cleared.
    ooObject_StoreObject(throwable, ThrowableSlot(ooWK_java_lang_Throwable_stackTrace, throwable), nullptr);
    if (classes != nullptr)
        ooObject_StoreObject(throwable, ThrowableSlot(ooWK_java_lang_Throwable_collectables, throwable), classes);
    return ooGCFrame_Pop(&frame, throwable);
}

ooString* StackTraceLineToString(ooArray* stackTrace, int32_t index) {
    ooStackTraceEntry entry = EntryOrThrow(stackTrace, index);
    ooMethod* method = entry.fMethod;
    ooClass* cls = method->fClass;
    const char* file = Text(cls->SourceFile());
    const char* path = gCmdLineArgs.fFullPath ? Text(cls->SourceDir()) : "";
    char position[48];
    if (entry.fLine == -1 && entry.fOffset == -1)
        std::snprintf(position, sizeof position, " (unknown)");
    else if (gCmdLineArgs.fDecimalOffsets)
        std::snprintf(position, sizeof position, ":%ld:%ld", static_cast<long>(entry.fLine),
                      static_cast<long>(entry.fOffset));
    else
        std::snprintf(position, sizeof position, ":%ld:0x%lx", static_cast<long>(entry.fLine),
                      static_cast<unsigned long>(static_cast<uint32_t>(entry.fOffset)));
    // Longer lines are cut at the buffer's end.
    char line[2000];
    // A class without a source file leaves only the position between the parentheses, as in
    // (:12:0x1a).
    std::snprintf(line, sizeof line, "\tat %s.%s%s (%s%s%s)", Text(cls->fName), Text(method->fName),
                  Text(method->fSignature), path, file, position);
    return ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(line), -1, false);
}

ooObject* MakeStackTraceElement(ooArray* stackTrace, int32_t index) {
    ooStackTraceEntry entry = EntryOrThrow(stackTrace, index);
    ooMethod* method = entry.fMethod;
    ooClass* cls = method->fClass;
    // Without a source file the line number is replaced by the bytecode offset, so the element's
    // number is not always a line.
    int32_t number = cls->SourceFile() != nullptr ? entry.fLine : entry.fOffset;
    bool native = method->IsNative() && number == -1;
    // slots: the element, the class name
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_StackTraceElement), false);
    // Making the name may allocate, so the new element is already held in slots[0].
    slots[1] = ooClass::GetNameString(cls);
    reinterpret_cast<void (*)(ooObject*, ooObject*, ooObject*, ooObject*, int32_t, int32_t)>(
        ooWK_java_lang_StackTraceElement_ctor)(slots[0], slots[1], method->fName, cls->SourceFile(), number,
                                                           native ? 1 : 0);
    return ooGCFrame_Pop(&frame, slots[0]);
}

namespace {
// Whether java/lang/Throwable is among the object's classes. The reports get whatever was
// thrown; the chain is compared by name so that asking never loads or resolves anything.
bool IsThrowableObject(ooObject* object) {
    if (object == nullptr) return false;
    for (ooClass* cls = object->Class(); cls != nullptr; cls = cls->fSuperClass)
        if (cls->fName != nullptr && std::strcmp(Text(cls->fName), "java/lang/Throwable") == 0) return true;
    return false;
}
}  // namespace

ooString* ThrowableDetailMessage(ooObject* throwable) {
    // An object of another class has no such field, and reading the slot would fetch unrelated
    // memory. Null therefore means either no throwable or no message.
    if (!IsThrowableObject(throwable)) return nullptr;
    return static_cast<ooString*>(*ThrowableSlot(ooWK_java_lang_Throwable_detailMessage, throwable));
}

ooArray* ThrowableStackTrace(ooObject* throwable) {
    if (!IsThrowableObject(throwable)) return nullptr;
    // A null record can be passed on as it is: StackTraceFrameCount counts no frames in it.
    return static_cast<ooArray*>(*ThrowableSlot(ooWK_java_lang_Throwable_stacktrace, throwable));
}
