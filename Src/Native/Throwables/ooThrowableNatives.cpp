/*
 * Connects java.lang.Throwable's natives to the stack trace code: two functions record a trace for
 * the throwable, and two turn one entry of the recorded trace, picked by index, into a string or
 * an element object. The readers fetch the trace from the throwable on each call, so nothing is
 * cached here.
 */
#include "Native/Throwables/ooThrowableNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooStackTrace.h"
#include "Execution/Errors/ooThrowTrace.h"

// Differs from the constructor variant below only in the flag it hands to FillInStackTrace.
ooObject* java_lang_Throwable::fillInStackTrace(ooObject* self) { return FillInStackTrace(self, false); }

ooObject* java_lang_Throwable::fillInStackTraceConstructor(ooObject* self) { return FillInStackTrace(self, true); }

ooString* java_lang_Throwable::traceToString(ooObject* self, int32_t index) {
    return StackTraceLineToString(ThrowableStackTrace(self), index);
}

// Takes the same trace and index as traceToString; the index is passed on unchanged.
ooObject* java_lang_Throwable::traceGetElement(ooObject* self, int32_t index) {
    return MakeStackTraceElement(ThrowableStackTrace(self), index);
}

namespace {
const ooNativeMethodRow kThrowableRows[] = {
    {"fillInStackTrace", "()Ljava/lang/Throwable;", reinterpret_cast<void*>(java_lang_Throwable::fillInStackTrace)},
    {"fillInStackTraceConstructor", "()Ljava/lang/Throwable;",
     reinterpret_cast<void*>(java_lang_Throwable::fillInStackTraceConstructor)},
    {"traceToString", "(I)Ljava/lang/String;", reinterpret_cast<void*>(java_lang_Throwable::traceToString)},
    {"traceGetElement", "(I)Ljava/lang/StackTraceElement;",
     reinterpret_cast<void*>(java_lang_Throwable::traceGetElement)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_Throwable = {"java/lang/Throwable", kThrowableRows, nullptr, nullptr};
