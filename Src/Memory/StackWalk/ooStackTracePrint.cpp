// Printing a thread's Java frames, and the runtime's uses of it (stack dumps of the
// calling thread, the stack trace the logs append).
#include "Memory/StackWalk/ooStackTracePrint.h"

#include <cstdio>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

// A missing string gives "" and never null, so callers can pass the result straight to %s and test
// its first character. fUTFText is read only after EnsureUTF8 has run.
const char* Text(ooString* string) {
    if (string == nullptr) return "";
    ooString::EnsureUTF8(string);
    return string->fUTFText != nullptr ? reinterpret_cast<const char*>(string->fUTFText) : "";
}

// The location inside the parentheses: the place in the code, after the separator, which
// becomes ':' whenever the text is formatted from numbers.
void FormatLocation(char* out, size_t size, ooMethod* method, long line, long offset, uint32_t codeStart,
                    const char* separator) {
    uint16_t flags = method->fFlags;
    // The order of the tests decides the text. A method with both flags prints as <JNI Native>,
    // and a native method with ooCOMPILEDNATIVE prints as <JIT>, because IsNative is asked only
    // after both flags.
    if ((flags & ooMETHOD_ENGINE_1000) != 0) {
        std::snprintf(out, size, "%s<JNI Native>", separator);
    } else if ((flags & ooCOMPILEDNATIVE) != 0) {
        if (line == -1 && offset == -1) {
            std::snprintf(out, size, "%s<JIT>", separator);
        } else if (line == -1) {
            // Adding codeStart turns the offset into an address: start 0x10000 and offset 0x24
            // print as ":0x00010024 <JIT>".
            std::snprintf(out, size, ":0x%08X <JIT>", static_cast<uint32_t>(offset) + codeStart);
        } else if (offset == -1) {
            std::snprintf(out, size, ":%ld <JIT>", line);
        } else {
            std::snprintf(out, size, ":%ld:%p <JIT>", line,
                          reinterpret_cast<void*>(static_cast<uint32_t>(offset) + codeStart));
        }
    } else if (method->IsNative()) {
        std::snprintf(out, size, "%s<Native>", separator);
    } else if (gCmdLineArgs.fDecimalOffsets) {
        std::snprintf(out, size, ":%ld:%ld", line, offset);
    } else {
        std::snprintf(out, size, ":%ld:0x%lx", line, static_cast<unsigned long>(offset));
    }
}

void PrintFrame(ooOutputStream* out, ooPlatform_x86::StackTraceIterator& frames, uint32_t codeStart) {
    ooMethod* method = frames.Method();
    ooClass* cls = frames.Class();
    ClassDebugInfo* info = cls != nullptr ? cls->fDebugInfo : nullptr;
    const char* file = info != nullptr ? Text(info->fSourceFile) : "";
    const char* path = info != nullptr && gCmdLineArgs.fFullPath ? Text(info->fSourceDir) : "";
    // Parts the file name from a location without numbers: "(A.java <Native>)", but "(<Native>)"
    // when path and file are both empty.
    const char* separator = (*path != 0 || *file != 0) ? " " : "";
    long line = frames.LineNumber(0, true);
    long offset = frames.PCOffset(true);
    char location[96];
    FormatLocation(location, sizeof location, method, line, offset, codeStart, separator);
    out->Printf("\tat %s.%s%s (%s%s%s)\n", cls != nullptr ? Text(cls->fName) : "", Text(method->fName),
                Text(method->fSignature), path, file, location);
}

}  // namespace

namespace ooPlatform_x86 {

void StackTraceIterator::PrintStackTrace(ooOutputStream* out) {
    ooFileOutputStream standardOutput(1);
    if (out == nullptr) out = &standardOutput;
    // The walk goes on from where this iterator stands, as nothing here calls Reset; a fresh one
    // gives the whole stack. This first step also lands on the first frame, which is why the loop
    // below prints before it steps again.
    if (!NextJava(true)) {
        out->Printf("\tThread is not running (no stack).\n");
        out->Flush();
        return;
    }
    do {
        // NextJava also stops at frames without a method. They print nothing, since PrintFrame
        // reads through the method pointer.
        if (fMethod != nullptr) PrintFrame(out, *this, fCodeStart);
    } while (NextJava(true));
    out->Flush();
}

}  // namespace ooPlatform_x86

extern "C" void ooThread_DumpStackTrace(void) {
    ooPlatform_x86::StackTraceIterator frames(nullptr);
    // Text still held in the stdio buffer goes out first, so that it comes before the frames.
    std::fflush(stdout);
    frames.PrintStackTrace(nullptr);
}

bool CurrentThreadHasJavaFrame() {
    if (ooThread_Current() == nullptr) return false;
    ooPlatform_x86::StackTraceIterator frames(nullptr);
    return frames.NextJava(true) && frames.Method() != nullptr;
}

// The logs append the frames only: a thread without Java frames adds no line to them.
void WriteThreadStackTrace(ooOutputStream* out) {
    if (!CurrentThreadHasJavaFrame()) return;
    // The check above has already stepped its own walker, so a second one starts again at the
    // newest frame.
    ooPlatform_x86::StackTraceIterator frames(nullptr);
    frames.PrintStackTrace(out);
}

