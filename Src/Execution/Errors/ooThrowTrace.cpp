/*
 * Writes a readable trace of one throwable to a C stream: its class and detail, the thread's
 * current stack, then the frames stored in the throwable's own int array. TraceThrow sets the
 * sequence and hands the array to PrintRecordedFrames, which decodes it and prints the entries
 * through PrintFrame. VM strings pass through Text, which turns null into an empty string so that
 * the result can go straight to a %s.
 */
#include "Execution/Errors/ooThrowTrace.h"

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {
const char* Text(ooString* string) {
    if (string == nullptr) return "";
    ooString::EnsureUTF8(string);
    return reinterpret_cast<const char*>(string->fUTFText);
}

void PrintFrame(FILE* out, const ooMethod* method, int32_t offset, int32_t line,
                const ooThrowTraceStyle& style) {
    const ooClass* cls = method->fClass;
    const char* directory = style.fFullPath ? Text(cls->SourceDir()) : "";
    const char* file = Text(cls->SourceFile());
    char position[48];
    // Both values must be -1 to count as unknown: line -1 with offset 12 still prints ":-1:12", or
    // ":-1:0xc" in hexadecimal.
    if (line == -1 && offset == -1)
        std::snprintf(position, sizeof position, " (unknown)");
    else if (style.fHexOffset)
        std::snprintf(position, sizeof position, ":%ld:0x%lx", static_cast<long>(line),
                      static_cast<unsigned long>(static_cast<uint32_t>(offset)));
    else
        std::snprintf(position, sizeof position, ":%ld:%ld", static_cast<long>(line),
                      static_cast<long>(offset));
    std::fprintf(out, "\tat %s.%s%s (%s%s%s)\n", Text(cls->fName), Text(method->fName),
                 Text(method->fSignature), directory, file, position);
}
}  // namespace

void PrintRecordedFrames(FILE* out, ooArray* stackTrace, const ooThrowTraceStyle& style) {
    int32_t words = stackTrace->fLength;
    if (words < 1) return;
    int32_t count = stackTrace->fInt[0];
    // Word 0 is the count and a frame takes three words, so 10 words hold (10 - 1) / 3 = 3 frames
    // and a stored count of 5 is cut to 3.
    int32_t fitting = (words - 1) / 3;
    if (count > fitting) count = fitting;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t* frame = &stackTrace->fInt[1 + 3 * i];
        // Going through uint32_t keeps a method address of 0x80000000 or above from being
        // sign-extended where pointers are wider than 32 bits.
        const ooMethod* method = reinterpret_cast<const ooMethod*>(static_cast<uintptr_t>(
            static_cast<uint32_t>(frame[0])));
        if (method != nullptr) PrintFrame(out, method, frame[1], frame[2], style);
    }
}

void TraceThrow(FILE* out, ooObject* throwable) {
    const char* name = ooObject_ClassName(throwable);
    if (std::strcmp(name, "java/lang/ClassNotFoundException") == 0) return;
    std::fprintf(out, "---=== EXCEPTION THROWN TRACE ===---\n");
    std::fprintf(out, "Exception thrown %s at\n", name);
    ooString* detail = ThrowableDetailMessage(throwable);
    if (detail != nullptr) std::fprintf(out, "Detail    : %s\n", Text(detail));
    // Flushed first so that the header lines come out ahead of whatever the stack dump writes.
    std::fflush(out);
    ooThread_DumpStackTrace();
    ooArray* recorded = ThrowableStackTrace(throwable);
    if (recorded == nullptr) return;
    std::fprintf(out, "Caused by:\n");
    ooThrowTraceStyle style = {gCmdLineArgs.fFullPath, !gCmdLineArgs.fDecimalOffsets};
    PrintRecordedFrames(out, recorded, style);
}
