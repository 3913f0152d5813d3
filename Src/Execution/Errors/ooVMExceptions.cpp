// The exception factories, the preallocated exceptions and the out-of-memory handler.
//
// Every factory follows one shape: push a GC frame (slot 0 for the new throwable, further
// slots for object arguments and the detail string), make the object only when the
// exceptions are ready, create the detail string while the object is held in the frame,
// store it, pop the frame. Nothing here catches: a failure while making an exception
// propagates to the caller's try frame, except in NewInternalError, which must always
// return something.
#include "Execution/Errors/ooVMExceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooExceptionMessages.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "Runtime/Utilities/ooStringBuffer.h"
#include "varne.h"

// False until InitVMExceptions has made all the preallocated objects. Until then the factories
// allocate nothing and answer with a preallocated object, which is itself null if start-up has not
// reached it yet.
bool ooException::sReady = false;
ooObject* ooException::sInternalError = nullptr;
ooObject* ooException::sOutOfMemoryError = nullptr;
ooObject* ooException::sStackOverflowError = nullptr;
ooObject* ooException::sArrayIndexOutOfBoundsException = nullptr;
void (*ooException::sOutOfMemoryHandler)() = nullptr;
char ooException::sLastNoClassDefError[ooException::kLastNoClassDefErrorSize];

// An empty buffer means that no name was recorded, and callers see that as null. The pointer leads
// into the shared static buffer, so a later NoClassDefFoundError can change the text behind it.
const char* ooException::GetLastNoClassDefError() {
    return sLastNoClassDefError[0] != '\0' ? sLastNoClassDefError : nullptr;
}

namespace {

// How a C text becomes a Java string.
enum class TextForm { k8Bit, kUTF8 };

// The text must not be null; MakeWithText and MakeThroughConstructorWithText test it before they
// call.
ooObject* StringOf(const char* text, TextForm form) {
    if (form == TextForm::k8Bit) return ooString::NewFromCString(text, -1);
    return ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(text), -1, false);
}

// The UTF-8 text of a VM string, or null.
const char* TextOf(ooString* string) {
    if (string == nullptr) return nullptr;
    // fUTFText may be read only after this call. The pointer handed back is the string's own
    // field, so callers must not free it and must not use it longer than the string lives.
    ooString::EnsureUTF8(string);
    return reinterpret_cast<const char*>(string->fUTFText);
}

// Sets detailMessage directly in the object, without running Java code. It has to follow the
// constructor run of ooObject_New, since a constructor that initializes the field would wipe out
// an earlier store.
void StoreDetail(ooObject* throwable, ooObject* detail) {
    ooObject** slot = static_cast<ooObject**>(WellKnownField(ooWK_java_lang_Throwable_detailMessage, throwable));
    ooObject_StoreObject(throwable, slot, detail);
}

// Pops the factory's frame; a factory that made nothing answers with NewInternalError.
ooObject* Finish(ooGCFrame* frame, ooObject* made) {
    // The object travels through the pop, and the value the pop returns is the one to use
    // afterwards. The fallback is called after the pop, so NewInternalError pushes its frame on a
    // chain that no longer holds this one. It does not come back through Finish, so the two cannot
    // recurse. The answer can be null only while sInternalError is still unset.
    ooObject* result = ooGCFrame_Pop(frame, made);
    return result != nullptr ? result : NewInternalError(__FILE__, __LINE__);
}

// An exception without detail, or with a detail string the caller keeps alive.
ooObject* MakeWithString(ooTransitionVector* classRow, ooObject* detail) {
    // Slot 0 takes the new throwable and slot 1 the caller's detail. The size is passed in bytes,
    // so a factory that needs another slot only has to lengthen its array.
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The detail goes into the frame before the allocation below, so that it is a root if that
    // allocation starts a collection. It must come after the push, which clears the slots.
    slots[1] = detail;
    if (ooException::sReady) {
        // The second argument true has ooObject_New run the no-argument constructor; factories
        // that call a constructor themselves, or want none, pass false.
        slots[0] = ooObject_New(WellKnownClass(classRow), true);
        if (slots[1] != nullptr) StoreDetail(slots[0], slots[1]);
    }
    return Finish(&frame, slots[0]);
}

// With a null detail the store is skipped, and detailMessage stays as the constructor left it.
ooObject* MakePlain(ooTransitionVector* classRow) { return MakeWithString(classRow, nullptr); }

// An exception whose optional detail is a C text.
ooObject* MakeWithText(ooTransitionVector* classRow, const char* text, TextForm form) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    if (ooException::sReady) {
        // The throwable is placed in its slot before the string is made, because making the string
        // allocates and could otherwise collect an object that nothing else refers to yet.
        slots[0] = ooObject_New(WellKnownClass(classRow), true);
        // A null text is allowed and gives an exception without detail, which is not the same as
        // an empty text: that one stores an empty string.
        if (text != nullptr) {
            slots[1] = StringOf(text, form);
            StoreDetail(slots[0], slots[1]);
        }
    }
    return Finish(&frame, slots[0]);
}

// An exception made through its (Ljava/lang/String;)V constructor row.
ooObject* MakeThroughConstructor(ooTransitionVector* classRow, ooTransitionVector* constructor,
                                 ooObject* message) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = message;
    if (ooException::sReady) {
        // The object is only allocated here; the call on the next line is its one constructor run.
        // Passing true would construct it twice.
        slots[0] = ooObject_New(WellKnownClass(classRow), false);
        // The row is called as a C function, with the object as the first argument and the message
        // as the second. A null message is passed on as null, so the constructor must accept it.
        reinterpret_cast<void (*)(ooObject*, ooObject*)>(constructor)(slots[0], slots[1]);
    }
    return Finish(&frame, slots[0]);
}

ooObject* MakeThroughConstructorWithText(ooTransitionVector* classRow, ooTransitionVector* constructor,
                                         const char* text) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    if (ooException::sReady) {
        slots[0] = ooObject_New(WellKnownClass(classRow), false);
        // Unlike in MakeWithText, a null text does not skip a step: slot 1 stays null from the
        // clearing push, and the constructor still runs, with a null message.
        if (text != nullptr) slots[1] = StringOf(text, TextForm::kUTF8);
        reinterpret_cast<void (*)(ooObject*, ooObject*)>(constructor)(slots[0], slots[1]);
    }
    return Finish(&frame, slots[0]);
}

// An exception whose detail is joined in a text buffer first; format fills the buffer and
// says whether there is a message at all.
template <typename Format>
ooObject* MakeJoined(ooTransitionVector* classRow, Format format) {
    // The format callback runs inside this call, before the factory returns, so the C texts it
    // uses need to live no longer than the call. While sReady is false it is not run at all.
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    if (ooException::sReady) {
        slots[0] = ooObject_New(WellKnownClass(classRow), true);
        ooStringBuffer* text = new ooStringBuffer(256, nullptr, 256);
        // The throw leaves without popping the GC frame. That is in order, because
        // ooThrowException takes the frames above the catch record's saved frame off the chain
        // itself.
        if (text == nullptr) ThrowVMException(GetPreallocatedOutOfMemoryError(), "java/lang/OutOfMemoryError");
        // Only the string allocation below can throw while the buffer is held; it would leave
        // the buffer (a few hundred bytes of native heap) behind.
        if (format(text)) {
            // The length comes from the buffer, so the text does not have to be measured again.
            ooObject* detail = ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(text->GetText()),
                                                     static_cast<int32_t>(text->GetLength()), false);
            // The buffer goes as soon as the string exists, which leaves nothing native to release
            // if a later step throws.
            delete text;
            slots[1] = detail;
            StoreDetail(slots[0], slots[1]);
        } else {
            // A false from format means there is no message; the throwable is still returned, with
            // no detail stored.
            delete text;
        }
    }
    return Finish(&frame, slots[0]);
}

// Both out-of-memory entry points come through here before they do anything else, so the embedder
// hears of a shortage even when the preallocated object is handed out. The pointer is copied first
// so that the test and the call act on one value.
void CallOutOfMemoryHandler() {
    void (*handler)() = ooException::sOutOfMemoryHandler;
    if (handler != nullptr) handler();
}

// Class rows loaded (and linked) before anything can fail, in this order.
ooTransitionVector** const kCoreExceptionRows[] = {
    &ooWK_java_lang_OutOfMemoryError,    &ooWK_java_lang_NullPointerException,
    &ooWK_java_lang_NoClassDefFoundError, &ooWK_java_lang_InternalError,
    &ooWK_java_lang_StackOverflowError,   &ooWK_java_lang_ClassFormatError,
    &ooWK_java_lang_ExceptionInInitializerError, &ooWK_java_lang_NoSuchMethodError,
};

// The four exceptions made at start-up, in this order, with the slot each goes to.
struct Preallocated {
    // The address of the row variable rather than its value, read when InitVMExceptions runs; the
    // table therefore stays right if the variable is filled after static initialization.
    ooTransitionVector** fRow;
    ooObject** fSlot;
};
// InternalError is first because it is the fallback of Finish: a factory called while the later
// three are being made already has an object to return.
const Preallocated kPreallocated[] = {
    {&ooWK_java_lang_InternalError, &ooException::sInternalError},
    {&ooWK_java_lang_OutOfMemoryError, &ooException::sOutOfMemoryError},
    {&ooWK_java_lang_StackOverflowError, &ooException::sStackOverflowError},
    {&ooWK_java_lang_ArrayIndexOutOfBoundsException, &ooException::sArrayIndexOutOfBoundsException},
};

}  // namespace

// Must run before the factories can make anything. It either returns with sReady set and all the
// preallocated slots filled, or does not return and passes the exception on, so the caller needs a
// catch record of its own.
void InitVMExceptions() {
    ooException::sLastNoClassDefError[0] = '\0';

    // A class that cannot be loaded here shows again, as the throw that stops the
    // preallocation below.
    ooCatchHandler load;
    // A throw resumes at OO_TRY, which then yields false. If the third row fails, the loop is not
    // taken up again and rows four to eight are not loaded in this pass.
    if (OO_TRY(load)) {
        for (ooTransitionVector** row : kCoreExceptionRows) WellKnownClass(*row);
    }
    // Runs on both paths. ooThrowException uses the innermost record and does not unlink it, so
    // without this a caught failure would leave the used record in place.
    PopInterpreterTryFrame(&load);

    ooCatchHandler make;
    if (OO_TRY(make)) {
        for (const Preallocated& p : kPreallocated) {
            // If this throws, the slots filled so far keep their objects, but sReady stays false.
            ooObject* made = ooObject_New(WellKnownClass(*p.fRow), true);
            *p.fSlot = made;
            // The slot is a plain static that belongs to no GC frame, so the object is registered
            // with the heap to keep it alive after this function has ended.
            gObjectHeap->AddObjectRef(made);
        }
        // Set after the whole loop, never earlier: code that sees sReady true may rely on the
        // fallback objects being there.
        ooException::sReady = true;
        PopInterpreterTryFrame(&make);
        return;
    }
    // The record must be gone before the throw below. Were it still innermost, ooThrowException
    // would jump back into this function instead of reaching the caller.
    PopInterpreterTryFrame(&make);
    // Running on with factories that make nothing would turn every later exception into
    // a bare class name; start-up fails instead, with what stopped the preallocation.
    ooThrowException(make.fType, make.fValue);
}

// ---- The special cases.

ooObject* NewInternalError(const char*, int) {
    // Both arguments are ignored. This is the end of the fallback chain, so it catches its own
    // failures and answers with sInternalError when no new object can be made.
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    if (ooException::sReady) {
        ooCatchHandler record;
        // The GC frame was pushed before the record, so a throw cuts the chain back to that frame
        // and the pop below still finds it. The assignment happens only after ooObject_New
        // returns; after a throw the slot therefore still holds the null from the push.
        if (OO_TRY(record)) slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_InternalError), true);
        PopInterpreterTryFrame(&record);
    }
    ooObject* made = ooGCFrame_Pop(&frame, slots[0]);
    return made != nullptr ? made : ooException::sInternalError;
}

// Tries for a fresh object even though memory is short, and has no catch record, so a throw from
// the allocation goes to the caller's. The preallocated error is the answer when nothing was made,
// as before sReady. Callers that cannot afford an allocation use GetPreallocatedOutOfMemoryError.
ooObject* NewOutOfMemoryError() {
    CallOutOfMemoryHandler();
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    if (ooException::sReady) slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_OutOfMemoryError), true);
    ooObject* made = ooGCFrame_Pop(&frame, slots[0]);
    return made != nullptr ? made : ooException::sOutOfMemoryError;
}

// Allocates no Java object itself, which is why MakeJoined uses it when its buffer cannot be had.
// Callers all share the same object. Before start-up has made it the result is null, and
// ThrowVMException then throws the class name as text.
ooObject* GetPreallocatedOutOfMemoryError() {
    CallOutOfMemoryHandler();
    return ooException::sOutOfMemoryError;
}

ooObject* NewStackOverflowError() {
    ooThread* thread = ooThread_Current();
    // The report reads the stack limit and size from the thread record, so it is left out on a
    // thread the VM does not know.
    if (gCmdLineArgs.fVerbose && thread != nullptr) {
        char line[128];
        // Its value does not matter; its address lies in the current C++ frame and so tells the
        // formatter where the stack stands now.
        int here = 0;
        FormatStackOverflowLine(line, sizeof line, reinterpret_cast<void*>(thread->fOutOfStackLimit), &here,
                                thread->fStackSize);
        std::fputs(line, stdout);
        ooThread_DumpStackTrace();
    }
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // No constructor: it would need the stack that has just run out.
    if (ooException::sReady) slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_StackOverflowError), false);
    ooObject* made = ooGCFrame_Pop(&frame, slots[0]);
    // Finish is not used here: the fallback must remain a StackOverflowError and not turn into an
    // InternalError.
    return made != nullptr ? made : ooException::sStackOverflowError;
}

ooObject* NewArithmeticException() {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    if (ooException::sReady) {
        slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_ArithmeticException), true);
        // Interned strings live as long as the name space; no frame slot is needed.
        StoreDetail(slots[0], SystemNameSpace()->Intern("/ by zero", -1));
    }
    return Finish(&frame, slots[0]);
}

ooObject* NewExceptionInInitializerError(ooObject* thrown) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // Held before the allocation, because the original exception may have no other root left once
    // its handler has handed it over.
    slots[1] = thrown;
    if (ooException::sReady) {
        slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_ExceptionInInitializerError), true);
        ooObject** field = static_cast<ooObject**>(
            WellKnownField(ooWK_java_lang_ExceptionInInitializerError_exception, slots[0]));
        // The cause goes into the class's own exception field, not into detailMessage. It is
        // stored after the no-argument constructor has run, so that the constructor cannot
        // overwrite it.
        ooObject_StoreObject(slots[0], field, slots[1]);
    }
    return Finish(&frame, slots[0]);
}

ooObject* NewEnumConstantNotPresentException(ooClass* enumClass, ooString* constant) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The constant is read back from its slot for the constructor call, so it stays rooted while
    // the exception object is allocated.
    slots[1] = constant;
    if (ooException::sReady) {
        slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_EnumConstantNotPresentException), false);
        // The class record is passed as the class's Java object, as every call of Java
        // code from the VM does.
        reinterpret_cast<void (*)(ooObject*, ooClass*, ooObject*)>(ooWK_java_lang_EnumConstantNotPresentException_ctor)(
            slots[0], enumClass, slots[1]);
    }
    return Finish(&frame, slots[0]);
}

ooObject* NewInvocationTargetException(ooObject* target, ooString* message) {
    ooGCFrame frame;
    ooObject* slots[3];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = target;
    slots[2] = message;
    if (ooException::sReady) {
        slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_reflect_InvocationTargetException), false);
        // Either argument alone is enough for the two-argument constructor: a null target with a
        // message still keeps the message. Only when both are null is the one-argument form
        // called, with a null target.
        if (slots[1] != nullptr || slots[2] != nullptr) {
            reinterpret_cast<void (*)(ooObject*, ooObject*, ooObject*)>(
                ooWK_java_lang_reflect_InvocationTargetException_ctor_ThrowableString)(slots[0], slots[1], slots[2]);
        } else {
            reinterpret_cast<void (*)(ooObject*, ooObject*)>(
                ooWK_java_lang_reflect_InvocationTargetException_ctor_Throwable)(slots[0], nullptr);
        }
    }
    return Finish(&frame, slots[0]);
}

// ---- Without detail.

ooObject* NewInterruptedException() { return MakePlain(ooWK_java_lang_InterruptedException); }
// ooThrowException calls this to replace a thrown null. It gets null back only while
// sInternalError is unset, and then throws a constant text instead.
ooObject* NewNullPointerException() { return MakePlain(ooWK_java_lang_NullPointerException); }
ooObject* NewVirtualMachineError() { return MakePlain(ooWK_java_lang_VirtualMachineError); }
ooObject* NewIllegalArgumentException() { return MakePlain(ooWK_java_lang_IllegalArgumentException); }
ooObject* NewIllegalThreadStateException() { return MakePlain(ooWK_java_lang_IllegalThreadStateException); }
ooObject* NewIndexOutOfBoundsException() { return MakePlain(ooWK_java_lang_IndexOutOfBoundsException); }
ooObject* NewStringIndexOutOfBoundsException() {
    return MakePlain(ooWK_java_lang_StringIndexOutOfBoundsException);
}
// Makes a new object on each call; the preallocated sArrayIndexOutOfBoundsException is not used
// here, not even as the fallback, which is InternalError as for the other plain factories.
ooObject* NewArrayIndexOutOfBoundsException() { return MakePlain(ooWK_java_lang_ArrayIndexOutOfBoundsException); }
ooObject* NewNegativeArraySizeException() { return MakePlain(ooWK_java_lang_NegativeArraySizeException); }
ooObject* NewLinkageError() { return MakePlain(ooWK_java_lang_LinkageError); }
ooObject* NewIOException() { return MakePlain(ooWK_java_io_IOException); }
ooObject* NewInterruptedIOException() { return MakePlain(ooWK_java_io_InterruptedIOException); }
ooObject* NewIllegalMonitorStateException() { return MakePlain(ooWK_java_lang_IllegalMonitorStateException); }
ooObject* NewArrayStoreException() { return MakePlain(ooWK_java_lang_ArrayStoreException); }
ooObject* NewUTFDataFormatException() { return MakePlain(ooWK_java_io_UTFDataFormatException); }
ooObject* NewDataFormatException() { return MakePlain(ooWK_java_util_zip_DataFormatException); }

// ---- C text.

ooObject* NewClassFormatError(const char* detail) {
    // This factory and NewVerifyError are the two that ask for the 8-bit form; the other C-text
    // factories treat their detail as UTF-8, which makes a difference for bytes above 0x7F.
    return MakeWithText(ooWK_java_lang_ClassFormatError, detail, TextForm::k8Bit);
}
ooObject* NewVerifyError(const char* detail) {
    return MakeWithText(ooWK_java_lang_VerifyError, detail, TextForm::k8Bit);
}
ooObject* NewNoClassDefFoundError(const char* internalName) {
    // Recorded before the object is made, so the name can still be asked for through
    // GetLastNoClassDefError if making the exception throws.
    RecordClassName(ooException::sLastNoClassDefError, ooException::kLastNoClassDefErrorSize, internalName);
    return MakeWithText(ooWK_java_lang_NoClassDefFoundError, internalName, TextForm::kUTF8);
}
ooObject* NewClassNotFoundException(const char* className) {
    // The name is used as it stands; a name with slashes goes through
    // NewClassNotFoundExceptionForInternalName first.
    return MakeWithText(ooWK_java_lang_ClassNotFoundException, className, TextForm::kUTF8);
}
ooObject* NewClassNotFoundExceptionForInternalName(const char* internalName) {
    // The name must not be null, unlike the optional details of the neighbouring factories.
    size_t length = std::strlen(internalName);
    char small[256];
    // The comparison leaves room for the terminator: 255 characters and the zero fill the 256
    // bytes exactly, while 256 characters need a native block of 257.
    char* dotted = length < sizeof small ? small : static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(length + 1)));
    // The loop includes index length, which copies the terminator too; "java/lang/String" becomes
    // "java.lang.String".
    for (size_t i = 0; i <= length; ++i) dotted[i] = internalName[i] == '/' ? '.' : internalName[i];
    ooObject* made = NewClassNotFoundException(dotted);
    // The stack buffer must not reach NativeFree, hence the comparison. The free waits until the
    // factory has built its string from the text.
    if (dotted != small) NativeFree(dotted);
    return made;
}
ooObject* NewIllegalAccessException(const char* detail) {
    return MakeWithText(ooWK_java_lang_IllegalAccessException, detail, TextForm::kUTF8);
}
ooObject* NewIllegalAccessError(const char* detail) {
    return MakeWithText(ooWK_java_lang_IllegalAccessError, detail, TextForm::kUTF8);
}
ooObject* NewIncompatibleClassChangeError(const char* detail) {
    return MakeWithText(ooWK_java_lang_IncompatibleClassChangeError, detail, TextForm::kUTF8);
}
ooObject* NewAbstractMethodError(const char* detail) {
    return MakeWithText(ooWK_java_lang_AbstractMethodError, detail, TextForm::kUTF8);
}
ooObject* NewSecurityException(const char* detail) {
    return MakeWithText(ooWK_java_lang_SecurityException, detail, TextForm::kUTF8);
}
ooObject* NewIOExceptionWithMessage(const char* detail) {
    return MakeWithText(ooWK_java_io_IOException, detail, TextForm::kUTF8);
}
ooObject* NewUnknownHostException(const char* detail) {
    return MakeWithText(ooWK_java_net_UnknownHostException, detail, TextForm::kUTF8);
}
ooObject* NewConnectException(const char* detail) {
    return MakeWithText(ooWK_java_net_ConnectException, detail, TextForm::kUTF8);
}
ooObject* NewBindException(const char* detail) {
    return MakeWithText(ooWK_java_net_BindException, detail, TextForm::kUTF8);
}
ooObject* NewNoRouteToHostException(const char* detail) {
    return MakeWithText(ooWK_java_net_NoRouteToHostException, detail, TextForm::kUTF8);
}
ooObject* NewProtocolException(const char* detail) {
    return MakeWithText(ooWK_java_net_ProtocolException, detail, TextForm::kUTF8);
}
ooObject* NewSocketTimeoutException(const char* detail) {
    // Goes through the class's String constructor instead of a direct store, so whatever that
    // constructor does besides setting the message takes place as well.
    return MakeThroughConstructorWithText(ooWK_java_net_SocketTimeoutException,
                                          ooWK_java_net_SocketTimeoutException_ctor, detail);
}
ooObject* NewSocketException(const char* detail) {
    return MakeThroughConstructorWithText(ooWK_java_net_SocketException, ooWK_java_net_SocketException_ctor,
                                          detail);
}

// ---- Java strings.

ooObject* NewNoClassDefFoundErrorFromString(ooString* className) {
    // A null className is passed on as null by TextOf. As in the C-text version, the name is
    // recorded before the exception is made.
    RecordClassName(ooException::sLastNoClassDefError, ooException::kLastNoClassDefErrorSize, TextOf(className));
    return MakeWithString(ooWK_java_lang_NoClassDefFoundError, className);
}
ooObject* NewClassCircularityError(ooString* className) {
    return MakeWithString(ooWK_java_lang_ClassCircularityError, className);
}
ooObject* NewIncompatibleClassChangeErrorFromString(ooString* detail) {
    return MakeWithString(ooWK_java_lang_IncompatibleClassChangeError, detail);
}
ooObject* NewInstantiationError(ooString* className) {
    return MakeWithString(ooWK_java_lang_InstantiationError, className);
}
ooObject* NewInstantiationException(ooString* detail) {
    return MakeWithString(ooWK_java_lang_InstantiationException, detail);
}
ooObject* NewNumberFormatException(ooString* detail) {
    return MakeWithString(ooWK_java_lang_NumberFormatException, detail);
}
ooObject* NewFileNotFoundException(ooString* detail) {
    return MakeWithString(ooWK_java_io_FileNotFoundException, detail);
}
ooObject* NewCloneNotSupportedException(ooString* className) {
    return MakeWithString(ooWK_java_lang_CloneNotSupportedException, className);
}
ooObject* NewClassCastException(ooString* detail) { return MakeWithString(ooWK_java_lang_ClassCastException, detail); }
ooObject* NewUTFDataFormatExceptionWithMessage(ooString* message) {
    // The version without a message uses the no-argument constructor; here the String constructor
    // runs, even when message is null.
    return MakeThroughConstructor(ooWK_java_io_UTFDataFormatException, ooWK_java_io_UTFDataFormatException_ctor,
                                  message);
}
ooObject* NewTypeNotFoundException(ooString* message) {
    return MakeThroughConstructor(ooWK_java_lang_TypeNotFoundException, ooWK_java_lang_TypeNotFoundException_ctor,
                                  message);
}
ooObject* NewAnnotationFormatError(ooString* message) {
    return MakeThroughConstructor(ooWK_java_lang_annotation_AnnotationFormatError,
                                  ooWK_java_lang_annotation_AnnotationFormatError_ctor, message);
}

// ---- Member texts.

ooObject* NewNoSuchMethodError(const char* className, const char* member, const char* signature) {
    return MakeJoined(ooWK_java_lang_NoSuchMethodError, [=](ooStringBuffer* out) {
        return FormatMemberDetail(out, className, member, signature);
    });
}
ooObject* NewNoSuchMethodException(const char* className, const char* member) {
    // The null signature tells FormatMemberDetail that there is none to add; the field factories
    // below do the same.
    return MakeJoined(ooWK_java_lang_NoSuchMethodException,
                      [=](ooStringBuffer* out) { return FormatMemberDetail(out, className, member, nullptr); });
}
ooObject* NewNoSuchFieldError(const char* className, const char* field) {
    return MakeJoined(ooWK_java_lang_NoSuchFieldError,
                      [=](ooStringBuffer* out) { return FormatMemberDetail(out, className, field, nullptr); });
}
ooObject* NewNoSuchFieldException(const char* className, const char* field) {
    return MakeJoined(ooWK_java_lang_NoSuchFieldException,
                      [=](ooStringBuffer* out) { return FormatMemberDetail(out, className, field, nullptr); });
}
ooObject* NewAbstractMethodErrorForMember(const char* className, const char* member) {
    return MakeJoined(ooWK_java_lang_AbstractMethodError,
                      [=](ooStringBuffer* out) { return FormatMemberDetail(out, className, member, nullptr); });
}
ooObject* NewNoSuchMethodError(ooClass* cls, ooString* name, ooString* signature) {
    return MakeJoined(ooWK_java_lang_NoSuchMethodError, [=](ooStringBuffer* out) {
        // A null cls is allowed and becomes a null class name, as TextOf turns a null name or
        // signature into null. FormatMemberDetail then decides whether any message is left.
        return FormatMemberDetail(out, cls != nullptr ? TextOf(cls->fName) : nullptr, TextOf(name),
                                  TextOf(signature));
    });
}
ooObject* NewNoSuchFieldError(ooClass* cls, ooString* name) {
    return MakeJoined(ooWK_java_lang_NoSuchFieldError, [=](ooStringBuffer* out) {
        return FormatMemberDetail(out, cls != nullptr ? TextOf(cls->fName) : nullptr, TextOf(name), nullptr);
    });
}
ooObject* NewUnsatisfiedLinkErrorForMethod(ooMethod* method) {
    return MakeJoined(ooWK_java_lang_UnsatisfiedLinkError, [=](ooStringBuffer* out) {
        // method and its fClass are dereferenced without a test, so both must be set, unlike cls
        // in the two factories above.
        return FormatMemberDetail(out, TextOf(method->fClass->fName), TextOf(method->fName),
                                  TextOf(method->fSignature));
    });
}
ooObject* NewInvalidClassException(const char* className, ooString* reason) {
    // With one part missing there is nothing to join. A reason without a class name becomes the
    // detail unchanged; a class name without a reason gives an exception with no detail at all.
    if (className == nullptr || reason == nullptr) return MakeWithString(ooWK_java_io_InvalidClassException, reason);
    // The reason stays a root while the exception and its text are made.
    ooGCFrame frame;
    // The slot is filled before the push, so the plain push is used: ooGCFrame_PushAndClear would
    // wipe the reason out.
    ooObject* held[1] = {reason};
    ooGCFrame_Push(&frame, held, sizeof held);
    // Captured by reference so that the callback reads the reason from the rooted slot at the
    // moment it formats, not from a copy taken beforehand.
    ooObject* made = MakeJoined(ooWK_java_io_InvalidClassException, [&](ooStringBuffer* out) {
        return FormatQualifiedReason(out, className, TextOf(static_cast<ooString*>(held[0])));
    });
    // Frames leave in reverse order: MakeJoined has already popped its own, so this one is on top
    // again.
    UnlinkGCFrame(&frame);
    return made;
}

// ---- Embedders.

VarneOutOfMemoryHandler VarneSetOutOfMemoryHandler(VarneOutOfMemoryHandler handler) {
    // The earlier handler is returned so that an embedder can restore it or call it from its own.
    // Passing null turns the notification off.
    VarneOutOfMemoryHandler previous = ooException::sOutOfMemoryHandler;
    ooException::sOutOfMemoryHandler = handler;
    return previous;
}

// Makes the exception without throwing it. Codes 2 and 3 both run the out-of-memory handler, but 2
// tries to allocate a new error while 3 returns the shared one. A code outside 1 to 11, such as 0
// or 12, gives an InternalError.
ooObject* VarneNewException(int code) {
    switch (code) {
        case 1: return NewInterruptedException();
        case 2: return NewOutOfMemoryError();
        case 3: return GetPreallocatedOutOfMemoryError();
        case 4: return NewNullPointerException();
        case 5: return NewIndexOutOfBoundsException();
        case 6: return NewStringIndexOutOfBoundsException();
        case 7: return NewArrayIndexOutOfBoundsException();
        case 8: return NewNegativeArraySizeException();
        case 9: return NewStackOverflowError();
        case 10: return NewIOException();
        case 11: return NewInterruptedIOException();
        default: return NewInternalError(__FILE__, __LINE__);
    }
}
