// The main option pass: the class path options, the main class or -jar archive with the
// program arguments, the debugger and Remoter, tracing and verbose switches, -D
// properties, help and version, and java.home. Runs after the memory system is up.
#include "Runtime/Options/ooMainOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Memory/Text/ooCString.h"
#include "Runtime/Options/ooOptionStorage.h"
#include "Runtime/Options/ooSystemProperties.h"

namespace {

const char kNoMemory[] = "Not enough memory to read the command line.\n";

// The private copy of the argument vector that the record keeps (fArgv).
bool CopyArgumentVector(ooCmdLineArgs* options, int argc, char** argv) {
    size_t count = argc > 0 ? static_cast<size_t>(argc) : 0;
    char** copy = static_cast<char**>(
        ooCmdLineArgs_Alloc(ooOptionHeap::kNative, (count + 1) * sizeof(char*)));
    if (copy == nullptr) return false;
    for (size_t i = 0; i < count; i++) {
        copy[i] = ooCmdLineArgs_CopyText(ooOptionHeap::kNative, argv[i]);
        if (copy[i] == nullptr) return false;
    }
    copy[count] = nullptr;
    options->fArgc = argc;
    options->fArgv = copy;
    return true;
}

// A variable that is set decides the flag: "true" in any letter case sets it, any other
// text clears it.
void ReadTraceVariable(const char* name, bool* flag) {
    const char* value = std::getenv(name);
    if (value != nullptr) *flag = StringCompareIgnoreCase(value, "true") == 0;
}

// The array gets room for every argument that can follow a class name on first use, so
// a long list of program arguments is stored in linear time.
bool AddArgument(ooMainPass& pass, const char* arg) {
    ooCmdLineArgs* options = pass.fOptions;
    if (options->fProgramArgs == nullptr) {
        pass.fProgramArgCapacity = pass.fArgc > 2 ? pass.fArgc - 2 : 1;
        options->fProgramArgs = static_cast<char**>(ooCmdLineArgs_Alloc(
            ooOptionHeap::kNative, pass.fProgramArgCapacity * sizeof(char*)));
        if (options->fProgramArgs == nullptr) return false;
    }
    if (options->fProgramArgCount >= pass.fProgramArgCapacity) {
        return ooCmdLineArgs::AddProgramArgument(options, arg);
    }
    char* copy = ooCmdLineArgs_CopyText(ooOptionHeap::kNative, arg);
    if (copy == nullptr) return false;
    options->fProgramArgs[options->fProgramArgCount++] = copy;
    return true;
}

// Rules 1 to 5 of the walk, before the option table: pending path arguments, program
// arguments, and the class or archive name.
ooPassStep ReadOperand(ooMainPass& pass, const char* arg, bool* handled) {
    ooCmdLineArgs* options = pass.fOptions;
    *handled = true;
    bool stored = true;
    if (pass.fNextIsClassPath) {
        pass.fNextIsClassPath = false;
        stored = ooCmdLineArgs_StoreText(&options->fClassPath, arg);
    } else if (pass.fNextIsBootClassPath) {
        pass.fNextIsBootClassPath = false;
        stored = ooCmdLineArgs_StoreText(&options->fBootClassPath, arg);
    } else if (pass.fNextIsSecureClassPath) {
        pass.fNextIsSecureClassPath = false;
        stored = ooCmdLineArgs_PrependSecureClassPath(options, arg);
    } else if (options->fMainClass != nullptr || options->fJarFile != nullptr) {
        stored = AddArgument(pass, arg);
    } else if (arg[0] != '-') {
        if (pass.fJarSeen) return SetJarFile(options, arg) ? ooPassStep::kNext : ooPassStep::kBadJar;
        stored = SetMainClass(options, arg);
    } else {
        *handled = false;
    }
    return stored ? ooPassStep::kNext : ooPassStep::kNoMemory;
}

ooPassStep WalkArguments(ooMainPass& pass) {
    for (int i = 1; i < pass.fArgc; i++) {
        const char* arg = pass.fArgv[i];
        if (arg == nullptr) continue;
        bool handled;
        ooPassStep step = ReadOperand(pass, arg, &handled);
        if (!handled) step = ApplyMainOption(pass, arg);
        if (step != ooPassStep::kNext) return step;
    }
    return ooPassStep::kNext;
}

// java.home: kept when a definition gave it, else $VARNEHOME, else "/".
bool SettleJavaHome(ooCmdLineArgs* options) {
    if (options->fJavaHome != nullptr) return true;
    const char* home = getJavaHome(options);
    if (home == nullptr) home = "/";
    static const char kKey[] = "java.home=";
    size_t size = sizeof kKey + std::strlen(home);
    char* text = static_cast<char*>(ooCmdLineArgs_Alloc(ooOptionHeap::kNative, size));
    if (text == nullptr) return false;
    std::snprintf(text, size, "%s%s", kKey, home);
    bool defined = DefineProperty(text);
    ooCmdLineArgs_Free(ooOptionHeap::kNative, text);
    return defined;
}

// java.ext.dirs, unless a definition gave it: <java.home>[/]Libraries/ext, the folder the
// class-path set-up scans for extension archives when the property is absent.
bool SettleExtensionDirectories(ooCmdLineArgs* options) {
    static const char kKey[] = "java.ext.dirs";
    if (GetProperty(kKey) != nullptr) return true;
    const char* home = getJavaHome(options);
    if (home == nullptr) home = "/";
    size_t length = std::strlen(home);
    const char* separator = length > 0 && home[length - 1] == gFileSeparator ? "" : "/";
    size_t size = length + sizeof "/Libraries/ext";
    char* text = static_cast<char*>(ooCmdLineArgs_Alloc(ooOptionHeap::kNative, size));
    if (text == nullptr) return false;
    std::snprintf(text, size, "%s%sLibraries/ext", home, separator);
    bool defined = SetProperty(kKey, text);
    ooCmdLineArgs_Free(ooOptionHeap::kNative, text);
    return defined;
}

int StepResult(ooPassStep step) {
    switch (step) {
        case ooPassStep::kNext:
            return 0;
        case ooPassStep::kStop:
            return 2;
        case ooPassStep::kBadJar:
            return 1;
        case ooPassStep::kNoMemory:
            std::fputs(kNoMemory, stdout);
            return 1;
    }
    return 1;
}

const char* ProgramName(int argc, char** argv) {
    return argc > 0 && argv[0] != nullptr ? argv[0] : "varne";
}

}  // namespace

int MainOptionPass(ooCmdLineArgs* options, int argc, char** argv) {
    options->fFinalizerName = const_cast<char*>(kDefaultFinalizerName);
    if (!CopyArgumentVector(options, argc, argv)) return StepResult(ooPassStep::kNoMemory);
    const char* program = ProgramName(argc, argv);
    if (argc == 1 || (argc == 2 && argv[1] != nullptr && argv[1][0] == '?')) {
        PrintUsage(options, program);
        return 2;
    }
    ReadTraceVariable("VARNE_TRACECATCH", &options->fTraceCatch);
    ReadTraceVariable("VARNE_TRACETHROW", &options->fTraceThrow);
    ReadTraceVariable("VARNE_STACKTRACEONEXIT", &options->fTraceExit);

    ooMainPass pass = {};
    pass.fOptions = options;
    pass.fArgc = argc;
    pass.fArgv = argv;
    ooPassStep step = WalkArguments(pass);
    if (step != ooPassStep::kNext) return StepResult(step);
    if (!SettleJavaHome(options)) return StepResult(ooPassStep::kNoMemory);
    if (!SettleExtensionDirectories(options)) return StepResult(ooPassStep::kNoMemory);

    bool known = options->fMainClass != nullptr || options->fJarFile != nullptr;
    if (argc == 0 || known || pass.fNoCommandLineError) {
        if (!options->fInterpreterOnly) SetProperty("orvo.jit", "true");
        return 0;
    }
    PrintUsage(options, program);
    return 2;
}
