// The call engine behind every JNI function that runs a Java method (the Call families,
// NewObject): a jvalue array becomes the method's argument words, the method is chosen by
// the dispatch asked for, and whatever it throws becomes the pending exception.
#include <cstring>

#include "ClassLoading/Lookup/ooInterfaceDispatch.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// Argument words the glue takes at most (the JVM's own limit on parameter words).
const uint32_t kMaxWords = 256;

// The next parameter's type letter in a method signature, past array brackets; the
// pointer moves past the whole type.
char NextParameter(const char** cursor) {
    // Returns one letter and moves the cursor over one whole type. From "[[Ljava/lang/String;I" it
    // returns '[' and leaves the cursor at 'I'.
    const char* p = *cursor;
    while (*p == '[') ++p;
    char letter = *p;
    if (letter == 'L') {
        while (*p != 0 && *p != ';') ++p;
    }
    // Steps over the letter or the closing ';', but not over the terminator, so a signature that
    // is cut short ends the callers' loops.
    if (*p != 0) ++p;
    // Looks at the cursor's old position, so it has to come before the cursor is moved. An array
    // of anything is a reference, and '[' sends it to the callers' default case.
    letter = (**cursor == '[') ? '[' : letter;
    *cursor = p;
    return letter;
}

// Skips the opening parenthesis; callers read on until ')' or the end of the text.
const char* Parameters(ooMethod* method) {
    const char* signature = method->fSignature->UTFChars();
    return *signature == '(' ? signature + 1 : signature;
}

}  // namespace

// Walks the signature twice, first to count the parameters and then to read them. The result is
// either the caller's buffer or a new block, and the caller frees it when it differs from the
// buffer: with a capacity of 20, a method with 21 parameters gets a block. Null means that the
// allocation failed.
jvalue* ParseJNIArguments(va_list args, ooMethod* method, jvalue* buffer, uint32_t capacity) {
    uint32_t n = 0;
    for (const char* p = Parameters(method); *p != 0 && *p != ')';) {
        NextParameter(&p);
        ++n;
    }
    jvalue* values = buffer;
    if (n > capacity) values = static_cast<jvalue*>(VarneAlloc(n * sizeof(jvalue)));
    if (values == nullptr) return nullptr;
    uint32_t i = 0;
    for (const char* p = Parameters(method); *p != 0 && *p != ')'; ++i) {
        // C passes small integers as int and float as double in a variable argument list, so they
        // are read in those types and narrowed. Reading one with the wrong width would also spoil
        // the arguments after it.
        switch (NextParameter(&p)) {
            case 'Z': values[i].z = static_cast<jboolean>(va_arg(args, int)); break;
            case 'B': values[i].b = static_cast<jbyte>(va_arg(args, int)); break;
            case 'C': values[i].c = static_cast<jchar>(va_arg(args, int)); break;
            case 'S': values[i].s = static_cast<jshort>(va_arg(args, int)); break;
            case 'I': values[i].i = va_arg(args, jint); break;
            case 'J': values[i].j = va_arg(args, jlong); break;
            case 'F': values[i].f = static_cast<jfloat>(va_arg(args, double)); break;
            case 'D': values[i].d = va_arg(args, double); break;
            default: values[i].l = AsRef(Unwrap(va_arg(args, jobject))); break;
        }
    }
    return values;
}

// Runs one method and reports failure through the pending exception, with a result tagged
// kValueNone. Arguments are read in signature order, so a method without parameters may be given a
// null array.
ooValue VarneJNICallMethod(ooObject* receiver, ooMethod* method, const jvalue* arguments, bool virtualCall) {
    JNITraceCall("VarneJNICallMethod(0x%08X, 0x%08X, 0x%08X)\n", W(receiver), W(method), W(arguments));
    ooThread* thread = ooThread_Current();
    volatile ooValue result = ooValue_OfLong(kValueNone, 0);
    if (method == nullptr) {
        SetPending(thread, NewNoSuchMethodError("", "", ""));
        return ooValue_OfLong(kValueNone, 0);
    }
    // Cleared first, so that an exception found pending after the call came from this call and not
    // from an earlier one.
    thread->fPendingException = nullptr;
    bool isStatic = (method->fFlags & ooSTATIC) != 0;
    if (!isStatic && receiver == nullptr) {
        PendNullPointer(thread);
        return ooValue_OfLong(kValueNone, 0);
    }
    if (isStatic) receiver = nullptr;
    JNITrace("[JNI] CallMethod(\"%s\", \"%s\", \"%s\")\n", method->fClass->fName->UTFChars(), method->fName->UTFChars(),
             method->fSignature->UTFChars());

    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = receiver;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooMethod* target = method;
        // An interface method is looked up in the receiver's class even for a non-virtual call.
        // Otherwise a virtual call takes the entry in the receiver's own table, so Object's
        // toString called on a String runs String's version, while constructors and methods with
        // offset 0 run as given.
        if (!isStatic) {
            ooClass* actual = slots[0]->Class();
            // A receiver outside the method's class is refused before its method table
            // is indexed with the method's slot.
            if (method->fClass->IsInterface()) target = LookupInterfaceMethod(actual, method);
            else if (actual != method->fClass && !ooClass::IsAssignableFrom(method->fClass, actual))
                ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
            else if (virtualCall && method->fOffset != 0 && !method->IsConstructor())
                target = static_cast<ooMethod*>(actual->fMVTable[method->fOffset]);
        }
        // The two spare words cover a long or double that starts at the last permitted word: with
        // n at 255 it fills words 255 and 256, inside the 258 available.
        uint32_t words[kMaxWords + 2] __attribute__((aligned(16)));
        uint32_t n = 0;
        if (!isStatic) words[n++] = reinterpret_cast<uint32_t>(slots[0]);
        uint32_t i = 0;
        for (const char* p = Parameters(method); *p != 0 && *p != ')' && n < kMaxWords; ++i) {
            const jvalue& v = arguments[i];
            switch (NextParameter(&p)) {
                case 'Z': words[n++] = v.z; break;
                // Signed types are sign-extended to a full word, so byte -1 becomes 0xFFFFFFFF;
                // boolean and char are zero-extended, so char 0xFFFF stays 0x0000FFFF.
                case 'B': words[n++] = static_cast<uint32_t>(static_cast<int32_t>(v.b)); break;
                case 'C': words[n++] = v.c; break;
                case 'S': words[n++] = static_cast<uint32_t>(static_cast<int32_t>(v.s)); break;
                case 'I': words[n++] = static_cast<uint32_t>(v.i); break;
                // The bits are copied and not converted: 1.0f must arrive as 0x3F800000 and not as
                // the integer 1.
                case 'F': std::memcpy(&words[n++], &v.f, 4); break;
                case 'J':
                case 'D':
                    // Long and double share the union's eight bytes, so one copy serves both. They
                    // take two words and can start at an odd index.
                    std::memcpy(&words[n], &v.j, 8);
                    n += 2;
                    break;
                default: words[n++] = reinterpret_cast<uint32_t>(Unwrap(v.l)); break;
            }
        }
        ooValue value = InvokeMethodWords(target, words);
        // An object result is registered as a local reference here, at once, so the conversion to
        // a C result need not do it again.
        if (value.fTag == kValueObject) NewLocal(value.fValue.fObject);
        // A constructor returns nothing, so its receiver is handed back as the result for
        // NewObject to use.
        if (method->IsConstructor()) {
            value = ooValue_OfLong(kValueObject, 0);
            value.fValue.fObject = slots[0];
        }
        const_cast<ooValue&>(result) = value;
        PopInterpreterTryFrame(&record);
    } else {
        JNICaught(&record, thread);
        // A constructor that threw still gives the half-made object to NewObject, which
        // answers null.
    }
    ooGCFrame_Pop(&frame, nullptr);
    return const_cast<ooValue&>(result);
}
