// The JNI string functions. Characters and UTF-8 texts handed out are copies on the native
// heap, recorded as handed out so that their release can tell them from any other pointer.
#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// Converts between Java strings and native text for JNI callers. The functions that make strings
// catch a Java exception in an ooCatchHandler and leave it pending, then return a local reference.
// The functions that hand out text copy it to the native heap and record the pointer under a kind,
// and the matching release function takes that record before it frees the block. The critical pair
// goes through the same copying path. A null string pends a NullPointerException in the functions
// that read a string's contents.
ooString* AsString(jstring s) { return reinterpret_cast<ooString*>(Unwrap(s)); }

// Text for the trace lines. A null string and a string without a UTF-8 form both give a printable
// text, so a %s never receives null.
const char* TextOf(ooString* s) {
    if (s == nullptr) return "<NULL>";
    ooString::EnsureUTF8(s);
    return s->UTFChars() != nullptr ? s->UTFChars() : "";
}

// Copies the characters into a new block followed by a 0 unit; null with an
// OutOfMemoryError pending when the block cannot be had.
const jchar* CopyChars(ooThread* thread, ooString* s, jboolean* isCopy) {
    // Set to false up front, so a copy that fails leaves it false; it turns true only when the
    // finished copy is about to be returned.
    if (isCopy != nullptr) *isCopy = JNI_FALSE;
    uint32_t length = s->fCharLength;
    // One unit more than the string holds, for the terminator: 5 characters take (5 + 1) * 2 = 12
    // bytes.
    uint16_t* chars = static_cast<uint16_t*>(SafeNativeAlloc((length + 1) * sizeof(uint16_t)));
    if (chars == nullptr) {
        SetPending(thread, GetPreallocatedOutOfMemoryError());
        return nullptr;
    }
    ooCatchHandler record;
    // An exception from GetChars must not pass through the native caller. The other branch hands
    // it to JNICaught and frees the block, which nobody else knows of yet. On the normal path the
    // handler is popped, because record lives only in this stack frame.
    if (OO_TRY(record)) {
        ooString::GetChars(s, chars);
        PopInterpreterTryFrame(&record);
    } else {
        JNICaught(&record, thread);
        VarneFree(chars);
        return nullptr;
    }
    chars[length] = 0;
    // Recorded only once the copy is complete, so that ooJNI_ReleaseStringChars can find the
    // pointer and free it.
    RecordHandedOut(kHandedOutChars, nullptr, chars);
    if (isCopy != nullptr) *isCopy = JNI_TRUE;
    return chars;
}

}  // namespace

jstring ooJNI_NewString(JNIEnv* env, const jchar* chars, jsize length) {
    JNITraceCall("ooJNI_NewString(0x%08X, 0x%08X, %d)\n", W(env), W(chars), length);
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // volatile makes the read after the try block see the last value stored, whichever branch was
    // taken.
    ooObject* volatile made = nullptr;
    // A null pointer with length 0 is accepted and makes an empty string. For a negative length
    // the size exception is chosen even if chars is null too: null with -1 pends
    // NegativeArraySizeException.
    if ((chars == nullptr && length != 0) || length < 0) {
        JNITrace("[JNI] bad argument to ooJNI_NewString - unicode string is NULL\n");
        if (length < 0) SetPending(thread, NewNegativeArraySizeException());
        else PendNullPointer(thread);
    } else {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            made = ooString::NewFromUnicode(chars, length);
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
    }
    // Also reached after a failure, with made still null; the caller learns the reason from the
    // pending exception.
    jobject local = NewLocal(made);
    JNITrace("[JNI] NewString(0x%08X, %d) : 0x%08X\n", W(chars), length, W(local));
    JNILeave(thread);
    return local;
}

jsize ooJNI_GetStringLength(JNIEnv* env, jstring string) {
    JNITraceCall("ooJNI_NewString(0x%08X, 0x%08X)\n", W(env), W(string));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckStringRef("GetStringLength", string);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooString* s = AsString(string);
    jsize length = 0;
    // The length counts 16-bit units, so a character stored as a surrogate pair counts as two.
    if (s == nullptr) PendNullPointer(thread);
    else length = static_cast<jsize>(s->fCharLength);
    JNILeave(thread);
    JNITrace("[JNI] GetStringLength(0x%08X) : %d\n", W(string), length);
    return length;
}

const jchar* ooJNI_GetStringChars(JNIEnv* env, jstring string, jboolean* isCopy) {
    JNITraceCall("ooJNI_GetStringChars(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(string), W(isCopy));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckStringRef("GetStringChars", string);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooString* s = AsString(string);
    const jchar* chars = nullptr;
    if (s == nullptr) PendNullPointer(thread);
    else chars = CopyChars(thread, s, isCopy);
    if (s != nullptr)
        JNITrace("[JNI] GetStringChars(\"%s\", %d) : 0x%08X\n", TextOf(s), static_cast<int>(s->fCharLength), W(chars));
    JNILeave(thread);
    return chars;
}

void ooJNI_ReleaseStringChars(JNIEnv* env, jstring string, const jchar* chars) {
    JNITraceCall("ooJNI_ReleaseStringChars(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(string), W(chars));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooString* s = AsString(string);
    if (s == nullptr) {
        PendNullPointer(thread);
    } else if (chars != nullptr) {
        // Taking the record both proves the pointer was handed out as characters and removes it,
        // so a second release of the same pointer does not reach VarneFree. A null pointer is
        // passed over without complaint.
        if (TakeHandedOut(kHandedOutChars, nullptr, chars)) {
            VarneFree(const_cast<jchar*>(chars));
        } else if (JNICheckOn()) {
            JNICheckFailed("ReleaseStringChars", "the characters were not handed out for this string");
        }
    }
    JNITrace("[JNI] ReleaseStringChars(\"%s\", 0x%08X)\n", s != nullptr ? TextOf(s) : "NULL", W(chars));
    JNILeave(thread);
}

jstring ooJNI_NewStringUTF(JNIEnv* env, const char* bytes) {
    JNITraceCall("ooJNI_NewStringUTF(0x%08X, 0x%08X)\n", W(env), W(bytes));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* volatile made = nullptr;
    if (bytes == nullptr) {
        JNITrace("[JNI] bad argument to ooJNI_NewStringUTF - utf string is NULL\n");
        PendNullPointer(thread);
    } else {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            // The length comes from strlen, so the text ends at its first zero byte. Java's
            // modified UTF-8 writes the character U+0000 as two nonzero bytes, so that character
            // does not end it.
            made = ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(bytes),
                                         static_cast<int32_t>(std::strlen(bytes)), false);
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
    }
    jobject local = NewLocal(made);
    JNITrace("[JNI] NewStringUTF(\"%s\") :  0x%08X\n", bytes != nullptr ? bytes : "<NULL>", W(local));
    JNILeave(thread);
    return local;
}

jsize ooJNI_GetStringUTFLength(JNIEnv* env, jstring string) {
    JNITraceCall("ooJNI_GetStringUTFLength(0x%08X, 0x%08X)\n", W(env), W(string));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckStringRef("GetStringUTFLength", string);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooString* s = AsString(string);
    jsize length = 0;
    if (s == nullptr) {
        PendNullPointer(thread);
    } else {
        // The UTF-8 form has to exist before its length is read. The result counts bytes without a
        // terminator: "é" gives 2 here, but 1 from ooJNI_GetStringLength.
        ooString::EnsureUTF8(s);
        length = static_cast<jsize>(s->UTFLength());
    }
    JNITrace("[JNI] GetStringUTFLength(\"%s\") :  %d\n", TextOf(s), length);
    JNILeave(thread);
    return length;
}

const char* ooJNI_GetStringUTFChars(JNIEnv* env, jstring string, jboolean* isCopy) {
    JNITraceCall("ooJNI_GetStringUTFChars(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(string), W(isCopy));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckStringRef("GetStringUTFChars", string);
    // Cleared before anything can fail, so it reads true only when a copy is really returned.
    if (isCopy != nullptr) *isCopy = JNI_FALSE;
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooString* s = AsString(string);
    char* text = nullptr;
    if (s == nullptr) {
        PendNullPointer(thread);
    } else {
        ooString::EnsureUTF8(s);
        uint32_t length = s->UTFLength();
        // UTFLength leaves out the terminator, so a text of 5 bytes gets a block of 6, and the
        // zero is written separately after the copy.
        text = static_cast<char*>(SafeNativeAlloc(length + 1));
        if (text == nullptr) {
            SetPending(thread, GetPreallocatedOutOfMemoryError());
        } else {
            std::memcpy(text, s->UTFChars(), length);
            text[length] = 0;
            // Recorded under its own kind, the one ooJNI_ReleaseStringUTFChars asks for, so texts
            // and 16-bit characters need their own release functions.
            RecordHandedOut(kHandedOutUTF, nullptr, text);
            if (isCopy != nullptr) *isCopy = JNI_TRUE;
        }
    }
    JNITrace("[JNI] GetStringUTFChars(\"%s\") :  0x%08X\n", text != nullptr ? text : "<NULL>", W(text));
    JNILeave(thread);
    return text;
}

// The pointer alone decides whether the text is freed; string is used only for the trace.
void ooJNI_ReleaseStringUTFChars(JNIEnv* env, jstring string, const char* chars) {
    JNITraceCall("ooJNI_ReleaseStringUTFChars(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(string), W(chars));
    JNICheckEnv(env);
    // Taking the record refuses a foreign pointer and a second release of the same text.
    if (chars == nullptr || !TakeHandedOut(kHandedOutUTF, nullptr, chars)) {
        JNITrace("[JNI] ReleaseStringUTFChars(0x%08X) ERROR!!! Called with invalid parameter 0x%08X!\n", W(string), W(chars));
        if (JNICheckOn()) JNICheckFailed("ReleaseStringUTFChars", "the text was not handed out by GetStringUTFChars");
        return;
    }
    VarneFree(const_cast<char*>(chars));
    JNITrace("[JNI] ReleaseStringUTFChars(\"%s\", 0x%08X)\n", string != nullptr ? TextOf(AsString(string)) : "<NULL>", W(chars));
}

void ooJNI_GetStringRegion(JNIEnv* env, jstring string, jsize start, jsize length, jchar* buffer) {
    JNITraceCall("ooJNI_GetStringRegion(0x%08X, 0x%08X, %d, %d, 0x%08X)\n", W(env), W(string), start, length, W(buffer));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckStringRef("GetStringRegion", string);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooString* s = AsString(string);
    if (s == nullptr) {
        PendNullPointer(thread);
    } else {
        int32_t total = static_cast<int32_t>(s->fCharLength);
        // Checked before the buffer is touched, so a bad range writes nothing and leaves only the
        // exception.
        if (!RegionFits(total, start, length)) {
            SetPending(thread, NewStringIndexOutOfBoundsException());
        } else if (buffer != nullptr && length > 0) {
            ooCatchHandler record;
            if (OO_TRY(record)) {
                // DecodeRegion takes an end index, not a length: start 3 with length 2 asks for
                // units 3 and 4, with 5 as the end. No terminator is added here.
                ooString::DecodeRegion(s, start, start + length, buffer);
                PopInterpreterTryFrame(&record);
            } else {
                JNICaught(&record, thread);
            }
        }
    }
    JNITrace("[JNI] GetStringRegion(0x%08X, %d, %d)\n", W(string), start, length);
    JNILeave(thread);
}

void ooJNI_GetStringUTFRegion(JNIEnv* env, jstring string, jsize start, jsize length, char* buffer) {
    JNITraceCall("ooJNI_GetStringUTFRegion(0x%08X, 0x%08X, %d, %d, 0x%08X)\n", W(env), W(string), start, length, W(buffer));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckStringRef("GetStringUTFRegion", string);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooString* s = AsString(string);
    if (s == nullptr) {
        PendNullPointer(thread);
    } else {
        ooString::EnsureUTF8(s);
        int32_t total = static_cast<int32_t>(s->UTFLength());
        if (!RegionFits(total, start, length)) SetPending(thread, NewStringIndexOutOfBoundsException());
        else if (buffer != nullptr) std::memmove(buffer, s->UTFChars() + start, static_cast<size_t>(length));
    }
    JNITrace("[JNI] GetStringUTFRegion(0x%08X, %d, %d)\n", W(string), start, length);
    JNILeave(thread);
}

const jchar* ooJNI_GetStringCritical(JNIEnv* env, jstring string, jboolean* isCopy) {
    JNITraceCall("ooJNI_GetStringCritical(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(string), W(isCopy));
    // The critical form is an ordinary copy, so the native code does not work on the string's own
    // storage and must still release what it got. Unwrapping first lets a weak reference be
    // passed.
    const jchar* chars = ooJNI_GetStringChars(env, AsRef(Unwrap(string)), isCopy);
    JNITrace("[JNI] GetStringCritical(0x%08X) : 0x%08X\n", W(string), W(chars));
    return chars;
}

void ooJNI_ReleaseStringCritical(JNIEnv* env, jstring string, const jchar* chars) {
    JNITraceCall("ooJNI_ReleaseStringCritical(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(string), W(chars));
    JNITrace("[JNI] ReleaseStringCritical(0x%08X, 0x%08X)\n", W(string), W(chars));
    // Works because the critical characters were recorded by CopyChars under the same kind as
    // those of ooJNI_GetStringChars.
    ooJNI_ReleaseStringChars(env, string, chars);
}
