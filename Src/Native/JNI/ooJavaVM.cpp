// The JavaVM table and the invocation API: creating the VM from an embedding program,
// attaching and detaching native threads, environments by version, and the calls of a
// library's JNI_OnLoad and an agent's JVM_OnLoad.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Execution/Linkage/ooWellKnown.h"
#include "Native/JNI/ooJNIFrame.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Native/JNI/ooJNILibraryHooks.h"
#include "Runtime/LifeCycle/ooVarne.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooBoardSupport.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "varne.h"

namespace {

// Connects native programs and threads with the VM. JNI_CreateJavaVM turns the embedder's options
// into a command line in static storage, starts the VM on the calling thread and hands out the one
// JavaVM pointer and that thread as its environment. Other threads reach the VM through the invoke
// table: Attach gives them a thread record and a JNI frame, and DetachCurrentThread takes both
// away. An environment pointer is the ooThread itself. Threads return to native code without the
// MustComplete level, so detaching or destroying takes it again first.
jint DestroyJavaVM(JavaVM* vm);
jint AttachCurrentThread(JavaVM* vm, void** penv, void* args);
jint DetachCurrentThread(JavaVM* vm);
jint GetEnv(JavaVM* vm, void** penv, jint version);
jint AttachCurrentThreadAsDaemon(JavaVM* vm, void** penv, void* args);

// Native code calls through these slots by position, so the order must stay that of
// JNIInvokeInterface_. The three leading slots are reserved and stay null.
const JNIInvokeInterface_ kJavaVMInvokeTable = {
    nullptr, nullptr, nullptr, DestroyJavaVM, AttachCurrentThread, DetachCurrentThread, GetEnv, AttachCurrentThreadAsDaemon,
};
// A JavaVM is a pointer to the table, so the address of this variable is the JavaVM* that
// JNIJavaVM gives to callers.
const JNIInvokeInterface_* sJavaVM = &kJavaVMInvokeTable;

// The command line JNI_CreateJavaVM builds: the program name, the option that keeps a
// bad option from ending the process, then the embedder's options.
const int kMaxArguments = 256;
// One slot more than the limit, for the null pointer that closes the list.
char* sArguments[kMaxArguments + 1];
int sArgumentCount = 0;

// The profiler interface answers GetEnv for its own versions (JVMPIInterfaceFor).
const jint kJVMPIVersionBits = 0x10000000;
const jint kJVMDIVersionBits = 0x20000000;

// A thread that is already attached just gets its environment back, with no second frame and no
// change to its daemon state, even if the daemon form is called. Only a thread unknown to the VM
// is set up.
jint Attach(JavaVM* vm, void** penv, void* args, bool daemon) {
    const char* name = daemon ? "AttachCurrentThreadAsDaemon" : "AttachCurrentThread";
    JNITrace("[JNI] ooJVM_%s(0x%08X, 0x%08X, 0x%08X)\n", name, W(vm), W(penv), W(args));
    if (penv == nullptr) return JNI_ERR;
    if (args != nullptr) {
        JavaVMAttachArgs* attach = static_cast<JavaVMAttachArgs*>(args);
        attach->version = JNI_VERSION_1_4;
        attach->name = nullptr;
        attach->group = nullptr;
    }
    ooThread* thread = ooThread_Current();
    if (thread == nullptr) {
        thread = ooThread_NewTrackerThread();
        if (thread == nullptr) return JNI_ERR;
        if (daemon) {
            // The flag and the count change together, and DetachCurrentThread uses the flag to
            // undo the count once.
            thread->fIsDaemon = 1;
            ooJThread::ChangeDaemonCount(1);
            // Java code on the thread sees it as a daemon too. Boolean fields take a word.
            if (thread->fJavaThread != nullptr)
                *static_cast<int32_t*>(WellKnownField(ooWK_java_lang_Thread_daemon, thread->fJavaThread)) = 1;
        }
        // The base frame for local references made outside a native method call; it stays until
        // the thread detaches. It is pushed before the MustComplete level is released.
        ooJNIFrame_Push(thread, nullptr, kJNIInlineRefs);
        ooJThread::LeaveMC(thread);
    }
    *penv = thread;
    JNITrace("[JNI] ooJVM_%s : 0x%08X\n", name, W(thread));
    return JNI_OK;
}

jint DestroyJavaVM(JavaVM* vm) {
    JNITrace("[JNI] ooJVM_DestroyJavaVM(0x%08X)\n", W(vm));
    ooThread* thread = ooThread_Current();
    // A thread unknown to the VM has no record on which the MustComplete level could be taken, so
    // it cannot end the VM.
    if (thread == nullptr) return JNI_ERR;
    ooJThread::EnterMC(thread);
    VarneTerminate(1);
    return JNI_OK;
}

jint AttachCurrentThread(JavaVM* vm, void** penv, void* args) { return Attach(vm, penv, args, false); }
jint AttachCurrentThreadAsDaemon(JavaVM* vm, void** penv, void* args) { return Attach(vm, penv, args, true); }

jint DetachCurrentThread(JavaVM* vm) {
    JNITrace("[JNI] ooJVM_DetachCurrentThread(0x%08X)\n", W(vm));
    ooThread* thread = ooThread_Current();
    // Only a thread marked as a tracker is taken down. Others, and threads that were never
    // attached, are left alone and still get JNI_OK.
    if (thread != nullptr && thread->fIsThreadTracker) {
        ooJThread::EnterMC(thread);
        // Passing true pops the frame Attach pushed together with any that native code left above
        // it.
        ooJNIFrame_Pop(thread, nullptr, true);
        if (thread->fIsDaemon) {
            thread->fIsDaemon = 0;
            ooJThread::ChangeDaemonCount(-1);
        }
        ooThread_TerminateThreadTracker();
    }
    return JNI_OK;
}

jint GetEnv(JavaVM* vm, void** penv, jint version) {
    JNITrace("[JNI] ooJVM_GetEnv(0x%08X, 0x%08X, 0x%08X)\n", W(vm), W(penv), static_cast<uint32_t>(version));
    if (penv == nullptr) return JNI_ERR;
    *penv = nullptr;
    ooThread* thread = ooThread_Current();
    // *penv is already null here, so the refusals below leave null and not a stale pointer in the
    // caller's variable.
    if (thread == nullptr) return JNI_EDETACHED;
    // The mask keeps the three bits that name the interface family: 0x10000002 gives 0x10000000
    // and goes to the profiler case, while JNI_VERSION_1_2, 0x00010002, gives 0. A mix such as
    // 0x30000000 falls to the default.
    switch (version & 0x70000000) {
        case kJVMPIVersionBits:
            *penv = JVMPIInterfaceFor(version);
            if (*penv != nullptr) return JNI_OK;
            std::printf("JNI::getenv requested unsupported JVMPI version: %d.\n", version);
            return JNI_EVERSION;
        case kJVMDIVersionBits:
            std::printf("JNI::getenv requested unsupported JVMDI interface: %d.\n", version);
            return JNI_EVERSION;
        case 0:
            // Within the JNI family the match is exact; an unlisted number is refused even if it
            // lies between two listed ones.
            if (version == JNI_VERSION_1_1 || version == JNI_VERSION_1_2 || version == JNI_VERSION_1_4) {
                *penv = thread;
                return JNI_OK;
            }
            return JNI_EVERSION;
        default: return JNI_EVERSION;
    }
}

// The hooks handed out with a JDK 1.1 record; the VM itself never calls them.
jint DefaultVfprintf(FILE* stream, const char* format, va_list args) { return std::vfprintf(stream, format, args); }
void DefaultExit(jint code) { HaltRuntime(code); }
void DefaultAbort() { HaltRuntime(-1); }

// Arguments past the limit are not stored, which keeps the last slot free for the closing null
// pointer.
void AddArgument(char* text) {
    if (sArgumentCount < kMaxArguments) sArguments[sArgumentCount++] = text;
}

// A copy of the text on the C heap (the VM's heaps do not exist yet); the arguments live
// as long as the process.
char* Copy(const char* text) {
    char* copy = strdup(text);
    if (copy == nullptr) JNITrace("JNI tried to allocate memory but failed.\n");
    return copy;
}

char* Format(const char* format, long long value) {
    // A long long prints as at most 20 characters, so the longest format used here, the debug
    // option, needs 7 + 20 + 12 = 39 and a terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return Copy(buffer);
}

// The JDK 1.1 record as options.
bool AddOldArguments(const JDK1_1InitArgs* args) {
    // Zero means that the embedder set no size, so no option is made and the VM's own default
    // stands. A value of 1048576 becomes -Xms1048576.
    if (args->minHeapSize != 0) AddArgument(Format("-Xms%lld", args->minHeapSize));
    if (args->maxHeapSize != 0) AddArgument(Format("-Xmx%lld", args->maxHeapSize));
    if (args->classpath != nullptr) {
        AddArgument(Copy("-cp"));
        AddArgument(Copy(args->classpath));
    }
    if (args->enableClassGC == 0) AddArgument(Copy("-Xnoclassgc"));
    if (args->verifyMode != 0) {
        AddArgument(Copy("-tracethrow"));
        AddArgument(Copy("-verbose:gc"));
    }
    if (args->verbose != 0) AddArgument(Copy("-verbose"));
    if (args->debugging) AddArgument(Format("-debug:%lld,suspend=yes", args->debugPort));
    int count = 0;
    for (char** p = args->properties; p != nullptr && *p != nullptr; ++p) {
        // The 3 covers "-D" and the terminating zero: the property "a=b" needs 3 + 3 = 6 bytes for
        // "-Da=b".
        size_t size = std::strlen(*p) + 3;
        char* entry = static_cast<char*>(std::malloc(size));
        if (entry != nullptr) std::snprintf(entry, size, "-D%s", *p);
        AddArgument(entry);
        ++count;
    }
    return 2 + count < kMaxArguments;
}

}  // namespace

JavaVM* JNIJavaVM() { return const_cast<JavaVM*>(&sJavaVM); }

bool CallJNIOnLoad(void* function) {
    typedef jint (*OnLoad)(JavaVM*, void*);
    OnLoad onLoad;
    // The bytes are copied because C++ does not guarantee a cast from an object pointer to a
    // function pointer; both have the same size here.
    std::memcpy(&onLoad, &function, sizeof onLoad);
    jint version = onLoad(JNIJavaVM(), nullptr);
    ooThread* thread = ooThread_Current();
    // An exception left by the hook refuses the library even if the version it returned is a known
    // one.
    bool pending = thread != nullptr && thread->fPendingException != nullptr;
    // Only the versions this interface defines are accepted: JNI_ERR and every other
    // value refuse the library.
    bool known = version == JNI_VERSION_1_1 || version == JNI_VERSION_1_2 || version == JNI_VERSION_1_4;
    return known && !pending;
}

int CallJVMOnLoad(void* function) {
    typedef jint (*OnLoad)(JavaVM*, char*, void*);
    OnLoad onLoad;
    std::memcpy(&onLoad, &function, sizeof onLoad);
    // The hook gets an empty text rather than null when no options were given. Its result goes
    // back to the caller unjudged.
    const char* options = gCmdLineArgs.fXrunOptions != nullptr ? gCmdLineArgs.fXrunOptions : "";
    return onLoad(JNIJavaVM(), const_cast<char*>(options), nullptr);
}

extern "C" {

JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* args) {
    if (args == nullptr) return JNI_ERR;
    jint* version = static_cast<jint*>(args);
    // Both record layouts begin with the version, so the first jint tells which one the caller
    // passed before either is filled.
    if (*version == JNI_VERSION_1_1) {
        JDK1_1InitArgs* old = static_cast<JDK1_1InitArgs*>(args);
        old->properties = nullptr;
        old->checkSource = 0;
        old->nativeStackSize = static_cast<jint>(GetDefaultStackSize());
        old->javaStackSize = static_cast<jint>(GetDefaultStackSize());
        // Zero sizes are the unset state: AddOldArguments makes no heap option from them.
        old->minHeapSize = 0;
        old->maxHeapSize = 0;
        old->verifyMode = 0;
        old->classpath = const_cast<char*>(".");
        old->vfprintf = DefaultVfprintf;
        old->exit = DefaultExit;
        old->abort = DefaultAbort;
        // With 1 here AddOldArguments leaves class collection on; only 0 adds -Xnoclassgc.
        old->enableClassGC = 1;
        old->enableVerboseGC = 0;
        old->disableAsyncGC = 1;
        old->verbose = 0;
        old->debugging = JNI_FALSE;
        old->debugPort = 8000;
        return JNI_OK;
    }
    JavaVMInitArgs* current = static_cast<JavaVMInitArgs*>(args);
    // JNI_VERSION_1_2 is kept, and any other value is replaced by JNI_VERSION_1_4, so an unknown
    // version is answered with a supported one and not refused.
    if (current->version != JNI_VERSION_1_2) current->version = JNI_VERSION_1_4;
    current->nOptions = 0;
    current->options = nullptr;
    current->ignoreUnrecognized = JNI_TRUE;
    return JNI_OK;
}

JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** pvm, void** penv, void* args) {
    if (pvm == nullptr || penv == nullptr || args == nullptr) return JNI_ERR;
    if (IsVMRunning()) return JNI_EEXIST;
    // Starts the list again, so arguments left by an earlier call that failed do not mix with
    // these.
    sArgumentCount = 0;
    AddArgument(const_cast<char*>("varne"));
    AddArgument(const_cast<char*>("-nocmdlineerror"));
    jint version = *static_cast<jint*>(args);
    if (version == JNI_VERSION_1_1) {
        if (!AddOldArguments(static_cast<JDK1_1InitArgs*>(args))) return JNI_ERR;
    } else if (version == JNI_VERSION_1_2 || version == JNI_VERSION_1_4) {
        // The program name and -nocmdlineerror already fill two slots, so 256 - 2 = 254 options
        // still fit.
        const JavaVMInitArgs* init = static_cast<const JavaVMInitArgs*>(args);
        // Options beyond what the command line holds are refused rather than dropped.
        if (init->nOptions < 0 || init->nOptions > kMaxArguments - 2) return JNI_ERR;
        for (jint i = 0; i < init->nOptions; ++i) {
            const char* text = init->options[i].optionString;
            // An option without text ends the list; those behind it are not read.
            if (text == nullptr) break;
            char* copy = Copy(text);
            if (copy == nullptr) return JNI_ENOMEM;
            AddArgument(copy);
        }
    } else {
        return JNI_EVERSION;
    }
    sArguments[sArgumentCount] = nullptr;
    // Static like sArguments, so the pointers given to VarneInitialize stay valid after this
    // function has returned.
    static VarneStartArgs startArgs;
    startArgs = {sArgumentCount, sArguments, 0};
    int status = VarneInitialize(&startArgs, CurrentBSP());
    if (status != 0) {
        *pvm = nullptr;
        *penv = nullptr;
        return JNI_ERR;
    }
    ooThread* thread = ooThread_Current();
    *pvm = JNIJavaVM();
    *penv = thread;
    // The caller goes on as native code, which must not keep the MustComplete level; DestroyJavaVM
    // takes it again.
    ooJThread::LeaveMC(thread);
    return JNI_OK;
}

JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** buffer, jsize length, jsize* count) {
    if (!IsVMRunning()) {
        if (count != nullptr) *count = 0;
        return JNI_OK;
    }
    if (length <= 0) return JNI_OK;
    if (buffer == nullptr || count == nullptr) return JNI_ERR;
    // JNI_CreateJavaVM refuses a second VM while one is running, so one slot is enough whatever
    // the length.
    buffer[0] = JNIJavaVM();
    *count = 1;
    return JNI_OK;
}

}  // extern "C"
