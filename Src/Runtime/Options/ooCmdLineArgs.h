// The option record: everything the command line, the environment and a few system
// properties tell the virtual machine. One global instance, filled by the first option
// pass, the default properties with the -jar pre-scan, and the main option pass.
#ifndef OO_CMD_LINE_ARGS_H
#define OO_CMD_LINE_ARGS_H

#include <cstddef>
#include <cstdint>

struct ooNameSpace;
struct ooObject;

struct ooCmdLineArgs {
    // One system property of the command-line property list.
    struct TagValue {
        char* tag;
        char* value;
        const char* getTag() const { return tag; }
        const char* getValue() const { return value; }
    };
    // A node of the command-line property list, newest first.
    struct CmdLineProperty {
        CmdLineProperty* link;
        TagValue* tagValue;
        CmdLineProperty* getLink() const { return link; }
        TagValue* getTagValue() const { return tagValue; }
    };

    // Readers of the global record for flags that other subsystems ask for by name.
    static bool getVerboseInlineFlag();
    static bool getInterpreterInline();
    static bool getDecimalFlag();
    static bool getFullPathFlag();
    static bool getTraceCatchFlag();
    // Appends a copy of text to the program arguments; false when memory is short.
    static bool AddProgramArgument(ooCmdLineArgs* options, const char* text);
    // Turns a ':'-separated class path into entries at the back of the name space's class
    // search stack (defined with the search stack, ClassLoading/SearchPath). Returns 1.
    static int PushClassPath(ooCmdLineArgs* options, const char* text, ooNameSpace* nameSpace,
                             bool boot);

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
    char* fDebugAddress;  // dotted IPv4 address the debug server listens on; null: loopback
    uint16_t fRemoterPort;
    char* fRemoterAddress;  // dotted IPv4 address the Remoter listens on; null: loopback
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

// The literal defaults of text fields; they are never freed.
extern const char kDefaultMemoryProfileFile[];  // "varnemem.prof"
extern const char kDefaultFinalizerName[];      // "Finalizer"
extern const char kDefaultXrunOptions[];        // ""

// Replaces a text field of the record by a private copy of text (the old copy is freed,
// a literal default is not). False when memory is short; the field is then unchanged.
bool ooCmdLineArgs_StoreText(char** field, const char* text);
// The same with the first `length` bytes of text.
bool ooCmdLineArgs_StoreTextN(char** field, const char* text, size_t length);
// Frees a text field of the record and sets it to null.
void ooCmdLineArgs_ClearText(char** field);
// *field = path ":" old value, or path alone when there was none; false when memory is
// short (the field is then unchanged).
bool ooCmdLineArgs_PrependPath(char** field, const char* path);
// fSecureClassPath = path ":" old value, or path alone when there was none.
bool ooCmdLineArgs_PrependSecureClassPath(ooCmdLineArgs* options, const char* path);

// The first pass: resets the record and reads what memory, threads and signals need.
void FirstOptionPass(ooCmdLineArgs* options, int argc, char** argv);
// Defines the default system properties and handles -jar for the secure class path.
int JarPreScan(ooCmdLineArgs* options, int argc, char** argv);
// The main pass: 0 go on, 1 bad -jar target, 2 stop (usage or version printed).
int MainOptionPass(ooCmdLineArgs* options, int argc, char** argv);
// The main class in internal form, or null. For -jar the archive's manifest is read on
// first use.
const char* getMainClass(ooCmdLineArgs* options);
// The String[] for main, made from the program arguments on first use and held as a heap
// root in fMainArgs; the argument texts are freed.
ooObject* BuildMainArgs(ooCmdLineArgs* options);
// The installation directory: java.home when set, else $VARNEHOME, else null.
const char* getJavaHome(ooCmdLineArgs* options);
bool getDebugVerboseFlag(ooCmdLineArgs* options);

// The memory-size syntax: digits, optionally followed by one of k, K, m, M. False for
// a null or malformed text and for a size that does not fit in 32 bits.
bool ParseMemorySize(const char* text, uint32_t* value);

// Stores a copy of name with '.' turned into '/' as the main class ("" for null).
bool SetMainClass(ooCmdLineArgs* options, const char* name);
// Accepts name as the -jar archive when it ends in .jar, .zip or .kep (any case).
bool SetJarFile(ooCmdLineArgs* options, const char* name);
// Reads the main class of the -jar archive's manifest into fMainClass.
void ResolveJarMainClass(ooCmdLineArgs* options);

// The usage, help and -X texts and the version block, on standard error.
void PrintUsage(ooCmdLineArgs* options, const char* programName);
void PrintHelp(ooCmdLineArgs* options, const char* programName);
void PrintXUsage(ooCmdLineArgs* options, const char* programName);
void PrintVersionBlock(const char* programName);

#endif  // OO_CMD_LINE_ARGS_H
