// The option record: everything the command line, the environment and a few system
// properties tell the virtual machine. One global instance, filled by the first option
// pass, the default properties with the -jar pre-scan, and the main option pass.
#ifndef OO_CMD_LINE_ARGS_H
#define OO_CMD_LINE_ARGS_H

#include <cstdint>

struct ooObject;

struct ooCmdLineArgs {
    uint32_t fStackSize;
    uint32_t fNativeHeapInitial;
    uint32_t fNativeHeapMaximum;
    uint32_t fHeapInitial;
    uint32_t fHeapMaximum;
    bool fDisableSmallHeap;
    int32_t fGCFreeSpaceDivisor;
    int32_t fGCSmallHeapMod;
    uint32_t fGCYoungSize;
    bool fNoClassGC;
    bool fCompactGC;
    bool fCompactGCAggressive;
    int32_t fCompactRatio;
    int32_t fJITThreshold;
    uint32_t fMonitorCacheSize;
    char** fProgramArgs;
    char* fMainClass;
    char* fJarFile;
    char* fClassPath;
    char* fBootClassPath;
    char* fSecureClassPath;
    char* fJailRoot;
    char* fJavaHome;
    ooObject* fMainArgs;
    int32_t fProgramArgCount;
    uint32_t fHeartbeatInterval;
    char* fXrunLibrary;
    char* fXrunOptions;
    bool fDebugVerbose;
    int32_t fDebugPort;
    bool fDebugging;
    bool fDebugSuspend;
    uint16_t fRemoterPort;
    bool fVerbose;
    bool fVerboseJIT;
    bool fVerboseJITCode;
    bool fVerboseJITError;
    bool fVerboseJITStats;
    bool fVerboseJITInline;
    bool fVerboseAOT;
    bool fVerboseJNI;
    bool fVerboseGC;
    bool fVerboseGCDetail;
    bool fVerboseOutOfMemory;
    bool fVerboseSysMem;
    bool fVerboseDLL;
    bool fVerboseVerify;
    bool fVerboseInline;
    bool fInvisible;
    bool fNoAOT;
    bool fNoGC;
    bool fIncrementalGC;
    bool fGenerationalGC;
    bool fInterpreterOnly;
    bool fNoInterpreterInline;
    bool fNoSignals;
    bool fNoSignalOnNetClose;
    bool fDumpHeap;
    bool fDumpUnsafe;
    char fCrashReportName[2000];
    bool fCrashReportDetail;
    bool fDisableCrashReport;
    bool fProfileSystem;
    bool fStressGC;
    bool fFastLoadJars;
    bool fDecimalOffsets;
    bool fVerifyLocal;
    bool fVerifyRemote;
    bool fStrict;
    bool fVerifyJNI;
    bool fFullPath;
    bool fTraceExit;
    bool fTraceCatch;
    bool fTraceThrow;
    bool fExitCode;
    bool fMemoryProfile;
    char* fMemoryProfileFile;
    char* fFinalizerName;
    bool fVerboseMonitors;
    int32_t fArgc;
    char** fArgv;
};

extern ooCmdLineArgs gCmdLineArgs;

// The first pass: resets the record and reads what memory, threads and signals need.
void FirstOptionPass(ooCmdLineArgs* options, int argc, char** argv);
// Defines the default system properties and handles -jar for the secure class path.
int JarPreScan(ooCmdLineArgs* options, int argc, char** argv);
// The main pass: 0 go on, 1 bad -jar target, 2 stop (usage or version printed).
int MainOptionPass(ooCmdLineArgs* options, int argc, char** argv);
// The main class in internal form, or null.
const char* getMainClass(ooCmdLineArgs* options);
// The installation directory: java.home when set, else $VARNEHOME, else null.
const char* getJavaHome(ooCmdLineArgs* options);

#endif  // OO_CMD_LINE_ARGS_H
