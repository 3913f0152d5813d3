#include "Runtime/LifeCycle/ooVarne.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClassLoading/Loading/ooCoreClasses.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/SearchPath/ooClassPathSetup.h"
#include "Execution/Calls/ooCallByName.h"
#include "Execution/Calls/ooLifeCycleCalls.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooThrowableServices.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Collector/ooFinalizer.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Native/JVMPI/ooAgentLibrary.h"
#include "Native/Plugins/ooBSPPlugins.h"
#include "Native/Tables/ooBuiltinNatives.h"
#include "Runtime/Platform/ooBoardSupport.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooCriticalSectionList.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooOptionValues.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Signals/ooSignalHandlers.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "varne.h"

namespace {

ooVarne* sCurrentVarne;
volatile bool sVMUp;
int64_t sStartTime;


void EmptyExitProc() {}

// The lowest-level failure of a start-up step: the step has already printed what it
// had to say.
int FailInitialization(const char* reason) {
    std::printf("ORVO initialization failed: %s\n", reason);
    return kInitFailed;
}

void PrintExitCodeLine(int status) {
    if (gCmdLineArgs.fExitCode) std::printf("exitcode=%i\n", status);
}

// One statically allocated life-cycle object per entry point, constructed on first use.
template <int kEntry>
ooVarne* EntryVarne() {
    alignas(ooVarne) static unsigned char storage[sizeof(ooVarne)];
    static ooVarne* instance = new (storage) ooVarne();
    return instance;
}

// A second start in the same process is refused: the VM is not restartable in place.
bool sInitializeEntered;

bool ClaimInitialization() {
    if (sInitializeEntered) {
        std::printf("ORVO initialization failed: the virtual machine was already started.\n");
        return false;
    }
    sInitializeEntered = true;
    return true;
}

// printStackTrace() of the exception in a nested try frame; reports whether it threw,
// and what: 0 nothing, 1 a Java exception, 2 something else.
int PrintStackTraceProtected(ooObject* exception) {
    ooCatchHandler record;
    if (OO_TRY(record)) {
        PrintStackTraceOf(exception);
        PopInterpreterTryFrame(&record);
        return 0;
    }
    PopInterpreterTryFrame(&record);
    return IsJavaObjectThrow(record.fType) ? 1 : 2;
}

// What a throw out of main(String[]) makes of the run.
int ReportMainFailure(const char* mainClass, const char* tag, ooObject* exception) {
    if (!IsJavaObjectThrow(tag)) {
        std::printf("Failed to run '%s'!\n", mainClass);
        return 1;
    }
    if (exception == nullptr) {
        std::printf("Failed to run '%s'! (null exception object)\n", mainClass);
        return 1;
    }
    if (IsThreadDeath(exception)) return 0;
    ooGCFrame frame;
    ooObject* slot[1] = {exception};
    ooGCFrame_Push(&frame, slot, sizeof slot);
    std::printf("Error running %s, %s.\n", mainClass, ClassNameOf(exception));
    switch (PrintStackTraceProtected(exception)) {
        case 0:
            break;
        case 1:
            std::printf("Error running %s, %s.\n", mainClass, ClassNameOf(slot[0]));
            break;
        default:
            std::printf("Failed to run '%s'!\n", mainClass);
            break;
    }
    UnlinkGCFrame(&frame);
    return 1;
}

// The main class name; for -jar this reads the archive's manifest, which allocates and
// may push class-path entries. A throw there is reported and gives no name.
const char* MainClassProtected(ooCmdLineArgs* options) {
    const char* volatile name = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        name = getMainClass(options);
        PopInterpreterTryFrame(&record);
        return name;
    }
    PopInterpreterTryFrame(&record);
    const char* archive = options->fJarFile != nullptr ? options->fJarFile : "";
    if (std::strcmp(record.fType, kThrowTagObject) == 0 && record.fValue != nullptr) {
        std::printf("Failed to read the manifest of %s: %s.\n", archive,
                    ClassNameOf(static_cast<ooObject*>(record.fValue)));
    } else {
        std::printf("Failed to read the manifest of %s.\n", archive);
    }
    std::fflush(stdout);
    return nullptr;
}

// The class named by the property "orvo.plugin" runs before the main class; anything it
// throws is swallowed.
void RunPluginMain() {
    const char* name = PluginMainClassName();
    if (name == nullptr) return;
    ooCatchHandler record;
    if (OO_TRY(record)) CallStaticMainByClassName(name);
    PopInterpreterTryFrame(&record);
}

}  // namespace

ooVarne* ooVarne_Current() { return sCurrentVarne; }
bool IsVMRunning() { return sVMUp; }
int64_t VarneStartTime() { return sStartTime; }

void LogCommandLine(int argc, char** argv) {
    if (std::getenv("VARNE_LOGCOMMANDLINE") == nullptr) return;
    // Mode "a+" appends and never truncates; a file that cannot be opened is skipped.
    FILE* log = std::fopen("cmdlines.txt", "a+");
    if (log == nullptr) return;
    std::fputs("$VARNEHOME/varne ", log);
    for (int i = 1; i < argc; i++) {
        if (argv[i] == nullptr) break;
        if (i > 1) std::fputc(' ', log);
        std::fputs(argv[i], log);
    }
    std::fputc('\n', log);
    std::fclose(log);
}

int ooVarne::RunVM(int argc, char** argv) {
    LogCommandLine(argc, argv);
    int init = Initialize(argc, argv);
    if (init == kInitFailed) return 3;
    if (init == kInitStopQuietly) return 1;

    RunPluginMain();
    int status = CallMain(&gCmdLineArgs);
    Terminate(true);
    return status;
}

int ooVarne::Initialize(int argc, char** argv) {
    if (CurrentBSP() == nullptr) LoadBSPPlugins(&argc, &argv);
    FirstOptionPass(&gCmdLineArgs, argc, argv);
    if (!InitMemorySystem() || !InitHeaps()) return kInitFailed;
    argc = JarPreScan(&gCmdLineArgs, argc, argv);

    VarneAtExit(CloseAllSockets);
    VarneAtExit(CloseAllOpenFiles);
    VarneAtExit(EmptyExitProc);

    InitWellKnownSymbols();
    InstallSignalHandlers();
    InitializeThreads();
    InitThreadQueue();
    ProbeIPv6Support();
    InitThreadGroupLock();

    int status = InitializeInTryFrame(argc, argv);
    if (status != kInitReady) return status;
    return FinishStartUp();
}

// Start-up steps that may throw: a throw that reaches this frame means the system
// classes could not be brought up.
int ooVarne::InitializeInTryFrame(int argc, char** argv) {
    ooCatchHandler record;
    if (!OO_TRY(record)) {
        PopInterpreterTryFrame(&record);
        return FailInitialization("check that system classes exist.");
    }

    int pass = MainOptionPass(&gCmdLineArgs, argc, argv);
    if (pass != 0) {
        PopInterpreterTryFrame(&record);
        if (pass == 1) std::printf("ORVO initialization failed: bad command line.\n");
        // The status that start-up ends with: VarneStartVM reports 3 or 1.
        PrintExitCodeLine(pass == 1 ? 3 : 1);
        return pass == 1 ? kInitFailed : kInitStopQuietly;
    }

    sCurrentVarne = this;
    sStartTime = PlatformCurrentTimeMillis();

    InitJarSupport();
    LibraryListInit();
    if (CreateSystemNameSpace() != 0) ThrowInternalError("CreateSystemNameSpace");
    InitMonitorCache();
    SetUpClassPath();
    PreloadArchiveClasses(false);
    RegisterNatives();
    LoadClassPathLibraries();
    LoadCoreClasses();
    InitVMExceptions();
    CallSystemInitializeSystem();
    CreateMainThreadObject();

    if (std::getenv("VARNE_ENABLE_PARAMETER_PASSING_TEST") != nullptr) {
        int result = ParameterPassingFromNative();
        if (result == 42) result = ParameterPassingToNative();
        if (result != 42) {
            PopInterpreterTryFrame(&record);
            std::printf("ORVO initialization failed: parameter passing failed : %d\n", result);
            return kInitFailed;
        }
    }
    if (!gCmdLineArgs.fNoGC) {
        StartCollectorThreads(gCmdLineArgs.fIncrementalGC);
        // Collections are allowed from here on.
        if (gObjectHeap != nullptr && gObjectHeap->fGCDisableCount > 0) gObjectHeap->fGCDisableCount--;
    }
    PreloadArchiveClasses(true);
    if (gCmdLineArgs.fRemoterPort != 0) StartRemoter(gCmdLineArgs.fRemoterPort);

    PopInterpreterTryFrame(&record);
    return kInitReady;
}

// Start-up after the core is up: the VM-up flag, bootstrapComplete, the servers, the
// agent library and the watch threads.
int ooVarne::FinishStartUp() {
    sVMUp = true;

    ooCatchHandler record;
    if (OO_TRY(record)) {
        CallSystemBootstrapComplete();
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        if (IsJavaObjectThrow(record.fType)) {
            std::printf("ORVO initialization failed: bootstrapComplete threw exception: %s\n",
                        ClassNameOf(static_cast<ooObject*>(record.fValue)));
            return kInitFailed;
        }
    }

    if (gCmdLineArgs.fDebugging) StartDebugger();
    // A profiler asked for and not running would measure nothing: start-up fails.
    if (gCmdLineArgs.fXrunLibrary != nullptr && !LoadXrunAgent(gCmdLineArgs.fXrunLibrary)) return kInitFailed;
    // Events reach the agent from here on, whichever it has enabled by now.
    JVMPIPostEvent(46);
    if (gCmdLineArgs.fHeartbeatInterval != 0) StartHeartBeatThread(gCmdLineArgs.fHeartbeatInterval);
    // Only a value that begins with a digit names an interval: strtoul would also take
    // blanks and signs, and turn "-1" into a huge interval.
    if (const char* monitor = std::getenv("VARNE_MONITOR")) {
        int32_t seconds = ReadOptionDecimal(monitor);
        if (seconds != 0) StartThreadMonitorThread(static_cast<uint32_t>(seconds));
    }
    ReadCollectorThreadPriority();
    StartSignalHandlerThread();

    if (std::getenv("VARNE_ENABLE_EARLY_PARAMETER_PASSING_TEST") != nullptr) {
        int result = 42;
        for (int i = 0; i < 10 && result == 42; i++) result = ParameterPassingFromNative();
        if (result == 42) result = ParameterPassingToNative();
        if (result != 42) {
            std::printf("ORVO initialization failed: parameter passing failed : %d\n", result);
            return kInitFailed;
        }
    }
    return kInitReady;
}

void ooVarne::Reserved() {}

void ooVarne::RegisterNatives() { RegisterBuiltinNatives(); }

bool ooVarne::SetUpClassPath() { return SetUpClassSearchPath(); }

int ooVarne::CallMain(ooCmdLineArgs* options) {
    const char* mainClass = MainClassProtected(options);
    if (mainClass == nullptr) return 1;

    // Values read after a throw must live in memory, not in registers.
    void* volatile loaded = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        loaded = LoadMainClass(mainClass);
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        if (!IsJavaObjectThrow(record.fType)) {
            std::printf("Can't find class %s.\n", UserClassName(mainClass));
            return 1;
        }
        ooGCFrame frame;
        ooObject* slot[1] = {static_cast<ooObject*>(record.fValue)};
        ooGCFrame_Push(&frame, slot, sizeof slot);
        std::printf("Exception loading class %s.\n", UserClassName(mainClass));
        PrintStackTraceProtected(slot[0]);
        UnlinkGCFrame(&frame);
        return 1;
    }

    void* mainMethod = FindMainMethod(loaded);
    if (mainMethod == nullptr) {
        std::printf("In class %s, public static void main(String[] args) method is not defined.\n",
                    mainClass);
        return 1;
    }

    // A local that changes after VMSetJmp may come back with its old value when a throw
    // lands, so the status of a failed main exists on the landing path only.
    ooCatchHandler run;
    if (OO_TRY(run)) {
        InvokeMain(mainMethod, options);
        PopInterpreterTryFrame(&run);
        return 0;
    }
    PopInterpreterTryFrame(&run);
    int status = ReportMainFailure(mainClass, run.fType, static_cast<ooObject*>(run.fValue));
    if (options->fExitCode && status != 0) std::printf("exitcode=%i\n", status);
    return status;
}

int ooVarne::Terminate(bool wait) {
    if (wait) ShutdownWait();
    StopSignalHandlerThread();
    if (gCmdLineArgs.fDebugging) StopDebugger();
    DisableHeapFrees();
    DisableMonitors();
    sVMUp = false;
    UnloadAllLibraries();
    if (gCmdLineArgs.fMemoryProfile) WriteMemoryProfile(gCmdLineArgs.fMemoryProfileFile);
    RunExitProcedures();
    ClearSystemNameSpace();
    ReleaseJarSupport();
    ClearCriticalSectionList();
    return 1;
}

extern "C" int VarneStartVM(VarneStartArgs* args, BSP* bsp) {
    if (args == nullptr || args->argc < 0 || (args->argc > 0 && args->argv == nullptr)) return 3;
    VarneSetBSP(bsp);
    if (!ClaimInitialization()) return 3;
    return EntryVarne<0>()->RunVM(args->argc, args->argv);
}

extern "C" int VarneInitialize(VarneStartArgs* args, BSP* bsp) {
    if (args == nullptr || args->argc < 0 || (args->argc > 0 && args->argv == nullptr)) {
        return kInitFailed;
    }
    VarneSetBSP(bsp);
    if (!ClaimInitialization()) return kInitFailed;
    return EntryVarne<1>()->Initialize(args->argc, args->argv);
}

extern "C" int VarneCallMain(void) {
    ooVarne* varne = ooVarne_Current();
    return varne ? varne->CallMain(&gCmdLineArgs) : 1;
}

extern "C" int VarneTerminate(int wait) {
    ooVarne* varne = ooVarne_Current();
    return varne ? (varne->Terminate(wait != 0) & 0xFF) : 0;
}
