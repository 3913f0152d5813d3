// The restart at exit: Runtime.exitNative(code, true) starts the VM again as a new process
// with the command line this process was given, as orvo.lang.UnixProcess starts any child
// (no shell, the VM's own descriptors closed on exec), and the current process then goes on
// exiting. The child is not waited for: it outlives this process.
#include "Execution/Calls/ooLifeCycleCalls.h"

#include <cstdio>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooPlatformText.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// A new (not interned) string of the argument as the platform hands it over (UTF-8), the
// form the process natives turn back into the same bytes.
ooString* NewArgumentString(const char* text) {
    uint32_t length = PlatformTextUTF8Length(text);
    // The pointer frame frees the converted text if making the string throws.
    ooPointerFrame frame;
    void* blocks[1];
    PushPointerFrame(&frame, blocks, sizeof blocks);
    char* converted = static_cast<char*>(VarneAlloc(length + 1));
    blocks[0] = converted;
    ooString* string = nullptr;
    if (converted != nullptr) {
        PlatformTextToUTF8(text, converted);
        string = ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(converted), static_cast<int32_t>(length),
                                       false);
    }
    PopPointerFrame(&frame);
    VarneFree(converted);
    return string;
}

// new UnixProcess(argv, null, null, false); throws what the start throws.
void StartProcess(int argc, char** argv) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooArray* command = ooArrayOf_New(WellKnownClass(ooWK_java_lang_String), argc);
    slots[0] = command;
    for (int i = 0; i < argc; i++) {
        ooString* argument = NewArgumentString(argv[i]);
        if (argument == nullptr) ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
        ooArray_StoreObject(static_cast<ooArray*>(slots[0]), i, argument);
    }
    ooObject* process = ooObject_New(WellKnownClass(ooWK_orvo_lang_UnixProcess), false);
    reinterpret_cast<void (*)(ooObject*, ooObject*, ooObject*, ooObject*, int32_t)>(
        ooWK_orvo_lang_UnixProcess_ctor)(process, slots[0], nullptr, nullptr, 0);
    ooGCFrame_Pop(&frame, nullptr);
}

}  // namespace

void StartNewVMProcess(int argc, char** argv) {
    // Without a Java thread nothing can be started; without a command line there is nothing
    // to start.
    if (ooThread_Current() == nullptr || argc < 1 || argv == nullptr || argv[0] == nullptr) {
        std::fprintf(stderr, "Could not restart the virtual machine: no command line.\n");
        return;
    }
    ooCatchHandler record;
    if (OO_TRY(record)) {
        StartProcess(argc, argv);
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        // The exit goes on whatever the start threw: the caller asked to end this process.
        ooObject* exception = TakeCaughtException(&record);
        std::fprintf(stderr, "Could not restart the virtual machine: %s\n",
                     exception != nullptr ? ooObject_ClassName(exception) : "unknown error");
    }
}
