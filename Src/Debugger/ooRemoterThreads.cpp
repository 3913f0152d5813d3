// threads.xml. The thread walk stops the world and calls back on this thread for each
// thread; the callback only formats into the buffer (C library memory), and the reply
// is sent once the world runs again.
#include <cstdio>

#include "Debugger/ooRemoterBuffer.h"
#include "Debugger/ooRemoterDocuments.h"
#include "Execution/Errors/ooThrowableServices.h"
#include "Runtime/Dumps/ooThreadInfo.h"

namespace {

// The callback receives only the thread's record, so the buffer reaches it through this pointer.
// Being thread-local, it keeps handlers that write at the same time apart.
thread_local ooRemoterBuffer* tOut;

const char* KindName(int32_t kind) {
    switch (kind) {
        case kThreadInfoService: return "system";
        case kThreadInfoOther: return "user";
        case kThreadInfoMain: return "main";
    }
    return "OS";
}

// Keeps the low 32 bits of an address. The result is unsigned, so widening it for printing adds no
// sign: 0xFFFFFFF0 comes out as 4294967280, not -16.
uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

void Attribute(const char* name, const char* text) {
    tOut->Append(" ");
    tOut->Append(name);
    tOut->Append("=\"");
    // Only the value is escaped, since the names are literals in this code. A Java constructor's
    // method name, for one, contains angle brackets that would break the markup.
    tOut->AppendEscaped(text);
    tOut->Append("\"");
}

// The format must take exactly one long long. The longest decimal has 20 characters with its sign,
// so 32 bytes are enough.
void NumberAttribute(const char* name, const char* format, long long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    Attribute(name, text);
}

void FlagAttribute(const char* name, const ooThreadInfo* info, uint8_t flag) {
    Attribute(name, (info->fFlags & flag) != 0 ? "true" : "false");
}

void WriteFrames(const ooThreadInfo* info) {
    // A thread without frames gets no stacktrace element at all, not an empty one.
    if (info->fFrames == nullptr || info->fFrameCount == 0) return;
    tOut->Append("\t\t<stacktrace>\n");
    for (int32_t i = 0; i < info->fFrameCount; i++) {
        const ooThreadInfoFrame& frame = info->fFrames[i];
        tOut->Append("\t\t\t<trace");
        Attribute("class", frame.fClassName);
        Attribute("method", frame.fMethodName);
        Attribute("signature", frame.fSignature);
        Attribute("sourcefile", frame.fSourceFile);
        NumberAttribute("offset", "%lld", frame.fOffset);
        NumberAttribute("linenumber", "%lld", frame.fLine);
        tOut->Append("/>\n");
    }
    tOut->Append("\t\t</stacktrace>\n");
}

// The start tag stays open while attributes are appended and is closed before WriteFrames, whose
// output is a child element.
uint8_t WriteThread(ooThreadInfo* info) {
    tOut->Append("\t<thread");
    Attribute("type", KindName(info->fKind));
    NumberAttribute("id", "%lld", Word(info->fRecord));
    NumberAttribute("obj", "0x%08llX", Word(info->fJavaThread));
    Attribute("name", info->fName);
    NumberAttribute("priority", "%lld", info->fPriority);
    NumberAttribute("osid", "%lld", info->fOSThreadId);
    NumberAttribute("usertime", "%lld", info->fUserTime);
    NumberAttribute("stacktop", "%lld", info->fStackTop);
    NumberAttribute("stacklimit", "%lld", info->fStackLimit);
    NumberAttribute("stackpointer", "%lld", info->fStackPosition);
    NumberAttribute("stacksize", "%lld", info->fStackSize);
    NumberAttribute("suspendcount", "%lld", info->fSuspendCount);
    FlagAttribute("inwaitqueue", info, kThreadInfoOnWaitQueue);
    FlagAttribute("inrunqueue", info, kThreadInfoOnReadyRing);
    FlagAttribute("iswaiting", info, kThreadInfoInWait);
    FlagAttribute("isdaemon", info, kThreadInfoDaemon);
    FlagAttribute("hasstarted", info, kThreadInfoStarted);
    FlagAttribute("isthreadtracker", info, kThreadInfoAttached);
    NumberAttribute("condition", "0x%08llX", Word(info->fWaitObject));
    // The class name is asked for only when there is an object. Otherwise condname is empty,
    // beside a condition of 0x00000000.
    Attribute("condname", info->fWaitObject != nullptr ? ClassNameOf(info->fWaitObject) : "");
    NumberAttribute("thread", "%lld", Word(info->fRecord2));
    tOut->Append(">\n");
    WriteFrames(info);
    tOut->Append("\t</thread>\n");
    return 1;
}

}  // namespace

// The walk gets one record and one frame array for all threads, so WriteThread must turn each
// thread into text before it returns.
void ooRemoterWriteThreads(ooRemoterBuffer* out) {
    ooThreadInfo info;
    ooThreadInfoFrame frames[kRemoterMaxFrames];
    out->Append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ThreadView>\n");
    // Must be set before the walk, as each helper writes through it.
    tOut = out;
    ForEachThreadInfo(&info, kRemoterMaxFrames, frames, WriteThread);
    // The buffer belongs to the caller and may be gone after the reply, so the pointer is not left
    // behind.
    tOut = nullptr;
    out->Append("</ThreadView>\n");
}
