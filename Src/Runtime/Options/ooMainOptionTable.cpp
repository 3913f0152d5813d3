// The option table of the main pass. Each rule names its keywords (the option without
// its leading '-'), how they are compared, and its effect; rules are tried in order and
// the first that matches applies. Options that the first pass reads are only accepted.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Runtime/Options/ooMainOptions.h"
#include "Runtime/Options/ooOptionStorage.h"
#include "Runtime/Options/ooOptionValues.h"
#include "Runtime/Options/ooSystemProperties.h"

namespace {

using C = ooCmdLineArgs;
constexpr ooOptionMatch kWhole = ooOptionMatch::kWhole;
constexpr ooOptionMatch kPrefix = ooOptionMatch::kPrefix;
constexpr ooOptionMatch kExactly = ooOptionMatch::kExactly;

// The messages in RemoterPort and Heartbeat spell out 8000 and 60 as text, so a change to either
// constant must be made there too.
constexpr uint16_t kDefaultRemoterPort = 8000;
constexpr uint32_t kDefaultHeartbeat = 60;

struct Rule;
// arg is the whole argument, value the text after the matched keyword.
typedef ooPassStep (*Apply)(ooMainPass& pass, const char* arg, const char* value,
                            const Rule& rule);

// One row of the table. The builders below fill in just the fields that the row's fApply reads and
// leave the other pointers null, so an effect must be paired with the builder that sets its
// fields.
struct Rule {
    ooOptionMatch fMatch;
    // Keywords that share one effect, without the '-'. Unused places are null and MatchedName
    // skips them.
    const char* fNames[4];
    Apply fApply;
    // Five places, because the "verbose-jitall" row needs all of them. A row with more flags needs
    // a larger array.
    bool C::*fFlags[5];
    bool fFlagValue;
    // A printf format with one %s for ScreenSize, but the name of a second property, or null, for
    // DefineEmpty.
    const char* fMessage;
    const char* fProperty;
    char* C::*fText;
    bool ooMainPass::*fPassFlag;
};

// Turns the result of a text copy into a step. kNoMemory ends the walk, and StepResult then prints
// the memory message and returns 1.
ooPassStep Stored(bool stored) { return stored ? ooPassStep::kNext : ooPassStep::kNoMemory; }

const char* ProgramName(const ooMainPass& pass) {
    return pass.fArgc > 0 && pass.fArgv[0] != nullptr ? pass.fArgv[0] : "varne";
}

// ---- Effects.

ooPassStep SetFlags(ooMainPass& pass, const char*, const char*, const Rule& rule) {
    // Places without a flag hold null member pointers, which must not be applied to the record,
    // hence the test.
    for (bool C::*flag : rule.fFlags) {
        if (flag != nullptr) pass.fOptions->*flag = rule.fFlagValue;
    }
    return ooPassStep::kNext;
}

// The flags are set here by a direct call because Property replaces SetFlags as the row's effect;
// without the call the flags of "strict" would be lost.
ooPassStep DefineEmpty(ooMainPass& pass, const char* arg, const char* value, const Rule& rule) {
    SetFlags(pass, arg, value, rule);
    SetProperty(rule.fProperty, "");
    if (rule.fMessage != nullptr) SetProperty(rule.fMessage, "");
    return ooPassStep::kNext;
}

ooPassStep StoreText(ooMainPass& pass, const char*, const char* value, const Rule& rule) {
    return Stored(ooCmdLineArgs_StoreText(&(pass.fOptions->*rule.fText), value));
}

// Screen width, height and depth: the text after the keyword becomes the property even
// when it is not a number.
ooPassStep ScreenSize(ooMainPass&, const char*, const char* value, const Rule& rule) {
    // The number serves the checks alone; the property gets the text itself.
    long number;
    if (!ReadOptionNumber(value, &number)) {
        std::printf(rule.fMessage, value);
        // With -1 a bad depth also fails the list of depths below, so "-bppx" prints both
        // messages, while a bad width or height prints one.
        number = -1;
    }
    // The depth row is recognised by its first keyword, so renaming "bpp" in the table would
    // switch the depth check off unless this text changes as well.
    bool depth = std::strcmp(rule.fNames[0], "bpp") == 0;
    if (depth && number != 1 && number != 2 && number != 4 && number != 8 && number != 16 &&
        number != 32 && number != 4444) {
        std::printf("Illegal screen depth: %ld bits per pixel.\n", number);
    }
    SetProperty(rule.fProperty, value);
    return ooPassStep::kNext;
}

// ",address=a.b.c.d" after the Remoter's port names the IPv4 address it listens on
// (0.0.0.0 for every address); without it the server listens on the loopback address.
ooPassStep RemoterAddress(ooMainPass& pass, const char* value) {
    const char* address = std::strstr(value, ",address=");
    if (address == nullptr) return ooPassStep::kNext;
    address += 9;
    char text[16];
    // The address ends at the next comma or at the end of the text.
    size_t length = std::strcspn(address, ",");
    in_addr parsed;
    // A text of 16 characters or more is not copied, as it would not fit with its terminator; it
    // goes straight to the message.
    if (length < sizeof text) {
        std::memcpy(text, address, length);
        text[length] = '\0';
        // inet_pton returns 1 for a well-formed address and 0 for any other text, so a host name
        // is refused here.
        if (inet_pton(AF_INET, text, &parsed) == 1)
            return Stored(ooCmdLineArgs_StoreText(&pass.fOptions->fRemoterAddress, text));
    }
    std::printf("Illegal Remoter address: %s, keeping the loopback address.\n", address);
    return ooPassStep::kNext;
}

// A port must fit in 16 bits; anything else falls back to the default port, and so does
// a value that starts with the address.
ooPassStep RemoterPort(ooMainPass& pass, const char*, const char* value, const Rule&) {
    long port;
    if (value[0] == ',') {
        port = kDefaultRemoterPort;
    } else if (!ReadOptionNumber(value, &port) || port < 0 || port > 65535) {
        std::printf("Illegal port value: %s, setting default value of 8000.\n", value);
        port = kDefaultRemoterPort;
    }
    // The port is within 0 to 65535 on every path to this line, so the cast loses nothing.
    pass.fOptions->fRemoterPort = static_cast<uint16_t>(port);
    // The address is looked for even after a bad port, so one mistake does not discard the other
    // setting.
    return RemoterAddress(pass, value);
}

ooPassStep DefaultRemoterPort(ooMainPass& pass, const char*, const char*, const Rule&) {
    pass.fOptions->fRemoterPort = kDefaultRemoterPort;
    return ooPassStep::kNext;
}

ooPassStep Heartbeat(ooMainPass& pass, const char*, const char* value, const Rule&) {
    long seconds;
    // A negative interval is refused before the cast to unsigned, which would turn -1 into
    // 4294967295.
    if (!ReadOptionNumber(value, &seconds) || seconds < 0) {
        std::printf("Illegal heartbeat value: %s, setting default value of 60.\n", value);
        seconds = kDefaultHeartbeat;
    }
    pass.fOptions->fHeartbeatInterval = static_cast<uint32_t>(seconds);
    return ooPassStep::kNext;
}

ooPassStep DefaultHeartbeat(ooMainPass& pass, const char*, const char*, const Rule&) {
    pass.fOptions->fHeartbeatInterval = kDefaultHeartbeat;
    return ooPassStep::kNext;
}

// Switches of the pass itself: -nocmdlineerror, -jar and the options whose value is
// the next argument.
ooPassStep SetPassFlag(ooMainPass& pass, const char*, const char*, const Rule& rule) {
    // The effect shows on a later argument, in ReadOperand. The path flags make the very next
    // argument the value, even one that starts with '-', and are then cleared. fJarSeen stays set:
    // in "-jar -verbose app.jar" the switch is still applied as an option and app.jar becomes the
    // archive.
    pass.*rule.fPassFlag = true;
    return ooPassStep::kNext;
}

ooPassStep Verbose(ooMainPass& pass, const char*, const char*, const Rule&) {
    SetProperty("VARNE_VERBOSE", "true");
    pass.fOptions->fVerbose = true;
    return ooPassStep::kNext;
}

ooPassStep StressJIT(ooMainPass& pass, const char*, const char*, const Rule&) {
    // Zero lies below the floor of 1 that the first pass applies to -Xdcthreshold: and
    // -XJITthreshold:. Those options are merely accepted in this pass, so -Xstressjit wins over
    // them wherever it stands on the command line.
    pass.fOptions->fJITThreshold = 0;
    return ooPassStep::kNext;
}

// The port follows the first ':' directly; one that does not fit in 16 bits is refused
// and the port stays as it was.
void ReadDebugPort(ooCmdLineArgs* options, const char* option) {
    const char* colon = std::strchr(option, ':');
    // Text such as ":suspend=y" has no digit after the colon. That means no port was given, so the
    // current one stays without a message.
    if (colon == nullptr || colon[1] < '0' || colon[1] > '9') return;
    long port;
    // No test for a negative port is needed, because the first character is known to be a digit.
    if (ReadOptionNumber(colon + 1, &port) && port <= 65535) {
        options->fDebugPort = static_cast<int32_t>(port);
    } else {
        std::printf("Illegal debug port value: %s, keeping port %ld.\n", colon + 1,
                    static_cast<long>(options->fDebugPort));
    }
}

void ReadDebugSuspend(ooCmdLineArgs* options, const char* option) {
    const char* suspend = std::strstr(option, "suspend=");
    if (suspend == nullptr) return;
    // "suspend=" has eight characters, so this is the first one of the answer; "yes" and "Y" count
    // alike. If nothing follows, it is the terminator, which matches neither test and leaves the
    // flag as it was.
    char answer = suspend[8];
    if (answer == 'y' || answer == 'Y') options->fDebugSuspend = true;
    if (answer == 'n' || answer == 'N') options->fDebugSuspend = false;
}

// ",address=a.b.c.d" names the IPv4 address the server listens on (0.0.0.0 for every
// address); without it the server listens on the loopback address only.
ooPassStep ReadDebugAddress(ooCmdLineArgs* options, const char* option) {
    const char* address = std::strstr(option, "address=");
    if (address == nullptr) return ooPassStep::kNext;
    char text[16];
    size_t length = std::strcspn(address + 8, ",");
    in_addr parsed;
    if (length < sizeof text) {
        std::memcpy(text, address + 8, length);
        text[length] = '\0';
        if (inet_pton(AF_INET, text, &parsed) == 1) return Stored(ooCmdLineArgs_StoreText(&options->fDebugAddress, text));
    }
    // Reached for a text that is too long as well as for one that does not parse; fDebugAddress is
    // left untouched in both cases.
    std::printf("Illegal debug address: %s, keeping the loopback address.\n", address + 8);
    return ooPassStep::kNext;
}

// Works from arg instead of the text after the keyword: in "-d:5005" the matched keyword "d:"
// already includes the colon that ReadDebugPort looks for.
ooPassStep Debug(ooMainPass& pass, const char* arg, const char*, const Rule&) {
    ooCmdLineArgs* options = pass.fOptions;
    const char* option = arg + 1;
    // Set before the details are read, so a refused port or address still leaves debugging on.
    options->fDebugging = true;
    ReadDebugPort(options, option);
    // fVerbose is set as the walk reaches -verbose, so the line appears only when that switch
    // comes before the debug option.
    if (options->fVerbose) {
        std::printf("Debug mode, debug server at port: %ld\n", static_cast<long>(options->fDebugPort));
    }
    ReadDebugSuspend(options, option);
    // The word is looked for anywhere in the option, as in "-debug:5005,verbose".
    if (std::strstr(option, "verbose") != nullptr) options->fDebugVerbose = true;
    return ReadDebugAddress(options, option);
}

// -Xrun<library>[:<options>]
ooPassStep AgentLibrary(ooMainPass& pass, const char*, const char* value, const Rule&) {
    ooCmdLineArgs* options = pass.fOptions;
    // The first colon divides the text: "foo:a=1:b" gives the library "foo", with length 3, and
    // the options "a=1:b". Later colons belong to the options.
    const char* colon = std::strchr(value, ':');
    size_t length = colon ? static_cast<size_t>(colon - value) : std::strlen(value);
    if (!ooCmdLineArgs_StoreTextN(&options->fXrunLibrary, value, length)) {
        return ooPassStep::kNoMemory;
    }
    // Without a colon fXrunOptions is left alone, so it keeps the default from the first pass or
    // the text of an earlier -Xrun.
    return colon ? Stored(ooCmdLineArgs_StoreText(&options->fXrunOptions, colon + 1))
                 : ooPassStep::kNext;
}

ooPassStep MemoryProfileFile(ooMainPass& pass, const char*, const char* value, const Rule&) {
    pass.fOptions->fMemoryProfile = true;
    return Stored(ooCmdLineArgs_StoreText(&pass.fOptions->fMemoryProfileFile, value));
}

ooPassStep Help(ooMainPass& pass, const char*, const char*, const Rule&) {
    PrintHelp(pass.fOptions, ProgramName(pass));
    // kStop ends the walk at once, so later arguments are not read, and MainOptionPass returns 2.
    return ooPassStep::kStop;
}

ooPassStep XUsage(ooMainPass& pass, const char*, const char*, const Rule&) {
    PrintXUsage(pass.fOptions, ProgramName(pass));
    return ooPassStep::kStop;
}

ooPassStep Version(ooMainPass& pass, const char*, const char*, const Rule&) {
    PrintVersionBlock(ProgramName(pass));
    return ooPassStep::kStop;
}

ooPassStep ShowVersion(ooMainPass& pass, const char*, const char*, const Rule&) {
    PrintVersionBlock(ProgramName(pass));
    // Unlike -version, the walk goes on after printing and the program can still start.
    return ooPassStep::kNext;
}

ooPassStep Define(ooMainPass&, const char* arg, const char*, const Rule&) {
    // The whole argument is passed, with its "-D". A definition that fails is reported, but the
    // walk goes on.
    if (!DefineProperty(arg)) std::printf("Unknown or wrong option %s.\n", arg + 1);
    return ooPassStep::kNext;
}

// Marks an option as known without any effect in this pass. Without such a row, an option meant
// for the first pass would reach the "Unrecognized option" message in ApplyMainOption and stop the
// start.
ooPassStep Accept(ooMainPass&, const char*, const char*, const Rule&) { return ooPassStep::kNext; }

// ---- Rule builders.

Rule Do(ooOptionMatch match, std::initializer_list<const char*> names, Apply apply) {
    // The values follow the order of the fields in Rule, so a field added or moved there must be
    // matched here. The empty braces fill the arrays with null, and fFlagValue starts out true.
    Rule rule = {match, {}, apply, {}, true, nullptr, nullptr, nullptr, nullptr};
    int i = 0;
    // There is no bound check, so a row may list at most four keywords.
    for (const char* name : names) rule.fNames[i++] = name;
    return rule;
}

Rule Set(ooOptionMatch match, std::initializer_list<const char*> names,
         std::initializer_list<bool C::*> flags, bool value = true) {
    Rule rule = Do(match, names, SetFlags);
    int i = 0;
    // At most five flags fit, and they are not counted here either.
    for (bool C::*flag : flags) rule.fFlags[i++] = flag;
    rule.fFlagValue = value;
    return rule;
}

Rule PassFlag(ooOptionMatch match, std::initializer_list<const char*> names,
              bool ooMainPass::*flag) {
    Rule rule = Do(match, names, SetPassFlag);
    rule.fPassFlag = flag;
    return rule;
}

Rule Text(const char* name, char* C::*field) {
    // The match is by prefix because the value is joined to the keyword: "-Xjail:/tmp" stores
    // "/tmp".
    Rule rule = Do(kPrefix, {name}, StoreText);
    rule.fText = field;
    return rule;
}

Rule Screen(const char* name, const char* message, const char* property) {
    Rule rule = Do(kPrefix, {name}, ScreenSize);
    // The message is used as a printf format with the value as its one argument, so it must
    // contain exactly one %s.
    rule.fMessage = message;
    rule.fProperty = property;
    return rule;
}

// Defines one or two properties with empty values, and sets the flags given.
Rule Property(ooOptionMatch match, const char* name, const char* property,
              const char* second = nullptr, std::initializer_list<bool C::*> flags = {}) {
    // Set fills in the flags, and the next line replaces its effect with DefineEmpty, which
    // applies those flags itself.
    Rule rule = Set(match, {name}, flags);
    rule.fApply = DefineEmpty;
    rule.fProperty = property;
    // The second property name travels in the message field; null means there is just one
    // property.
    rule.fMessage = second;
    return rule;
}

// Order matters: a prefix row hides any later row whose keyword begins with the same text, so the
// longer keyword has to come first. An option added to the first pass needs a row here too, at
// least an Accept one. The builders are ordinary functions, so the table may be filled during
// static initialization, and static initializers in other files must not rely on it.
const Rule kRules[] = {
    Screen("width", "Illegal option screen width: %s\n, setting default values.",
           "orvo.dwk.desktop.width"),
    Screen("height", "Illegal option screen height: %s, setting default values.\n",
           "orvo.dwk.desktop.height"),
    Screen("bpp", "Illegal option screen bits per pixel: %s, setting default values.\n",
           "orvo.dwk.desktop.bpp"),
    Do(kPrefix, {"Xremoter:"}, RemoterPort),
    Do(kExactly, {"Xremoter"}, DefaultRemoterPort),
    Do(kPrefix, {"heartbeat:"}, Heartbeat),
    Do(kExactly, {"heartbeat"}, DefaultHeartbeat),
    Property(kExactly, "portrait", "orvo.dwk.portrait.mode"),
    Property(kExactly, "landscape", "orvo.dwk.landscape.mode"),
    PassFlag(kExactly, {"nocmdlineerror"}, &ooMainPass::fNoCommandLineError),
    PassFlag(kWhole, {"cp", "classpath"}, &ooMainPass::fNextIsClassPath),
    PassFlag(kWhole, {"scp", "secureclasspath"}, &ooMainPass::fNextIsSecureClassPath),
    Do(kWhole, {"verbose", "v"}, Verbose),
    PassFlag(kWhole, {"jar"}, &ooMainPass::fJarSeen),
    Set(kWhole, {"noverify"}, {&C::fVerifyLocal, &C::fVerifyRemote}, false),
    Set(kWhole, {"verify"}, {&C::fVerifyLocal, &C::fVerifyRemote, &C::fNoInterpreterInline}),
    Set(kWhole, {"verify:jni"}, {&C::fVerifyJNI}),
    Do(kWhole, {"verify:heap"}, Accept),
    Property(kWhole, "strict", "awt.images.noloadlocal", "orvo.strict",
             {&C::fStrict, &C::fVerifyLocal, &C::fVerifyRemote, &C::fNoInterpreterInline}),
    Set(kWhole, {"Xhexoffset"}, {&C::fDecimalOffsets}, false),
    Set(kWhole, {"Xfullpath"}, {&C::fFullPath}),
    Set(kWhole, {"traceexit"}, {&C::fTraceExit}),
    Set(kWhole, {"tracecatch"}, {&C::fTraceCatch}),
    Set(kWhole, {"tracethrow"}, {&C::fTraceThrow}),
    Do(kWhole, {"fullscreen"}, Accept),
    Do(kPrefix, {"debug", "d:"}, Debug),
    Do(kExactly, {"d"}, Debug),
    Set(kWhole, {"Xnoaot"}, {&C::fNoAOT}),
    Set(kWhole, {"Xnogc"}, {&C::fNoGC}),
    Set(kWhole, {"exitcode"}, {&C::fExitCode}),
    Set(kWhole, {"Xstressgc"}, {&C::fStressGC}),
    Do(kWhole, {"Xstressjit"}, StressJIT),
    Set(kWhole, {"mem"}, {&C::fMemoryProfile}),
    Do(kPrefix, {"Xrun"}, AgentLibrary),
    Do(kPrefix, {"mem:", "MEM:"}, MemoryProfileFile),
    Do(kWhole, {"help", "h", "?"}, Help),
    Do(kWhole, {"X"}, XUsage),
    Set(kWhole, {"Xincgc"}, {&C::fIncrementalGC}),
    Set(kWhole, {"Xclassicgc"}, {&C::fGenerationalGC}, false),
    Set(kWhole, {"Xgengc"}, {&C::fGenerationalGC}, true),
    PassFlag(kExactly, {"Xbootclasspath"}, &ooMainPass::fNextIsBootClassPath),
    Text("Xbootclasspath:", &C::fBootClassPath),
    Text("Xbootclasspath/a:", &C::fBootClassPath),
    Text("XfinalizerName:", &C::fFinalizerName),
    Set(kExactly, {"Xint", "Xnojit"}, {&C::fInterpreterOnly}, true),
    Set(kExactly, {"Xdc", "Xjit"}, {&C::fInterpreterOnly}, false),
    Set(kExactly, {"Xnoinline"}, {&C::fNoInterpreterInline}),
    Do(kPrefix, {"Xrestore"}, Accept),
    // Read by the first pass.
    Do(kPrefix, {"Xss", "Xnosigonnetclose", "Xnosignals", "Xdisablecrashreport"}, Accept),
    Do(kPrefix, {"Xcrashreportdetail", "Xcrashreportname", "Xdumpunsafe", "Xdumpheap"}, Accept),
    Do(kPrefix, {"Xprofilesystem", "Xproguard", "Xms", "Xmx"}, Accept),
    Do(kPrefix, {"Xnms", "Xnmx", "Xmonitorcachesize:", "Xgcfreespacedivisor:"}, Accept),
    Do(kPrefix, {"Xgcyoungsize:", "Xgcsmallheapmod:", "Xdcthreshold:", "XJITthreshold:"}, Accept),
    Do(kPrefix, {"Xcompactratio:"}, Accept),
    Do(kExactly, {"Xdisablesmallheap", "Xnoclassgc", "Xcompactgc", "Xcompactgc:aggressive"},
       Accept),
    Do(kExactly, {"Xverbose"}, Accept),
    Set(kExactly, {"Xfastloadjars"}, {&C::fFastLoadJars}),
    Set(kExactly, {"Xinvisible"}, {&C::fInvisible}),
    Set(kExactly, {"verbose-jit", "verbose:jit", "verbose-dc", "verbose:dc"}, {&C::fVerboseJIT}),
    Set(kExactly, {"verbose-jitstats", "verbose:jitstats", "verbose-dcstats", "verbose:dcstats"},
        {&C::fVerboseJITStats}),
    Set(kExactly, {"verbose-jitcode", "verbose:jitcode", "verbose-dccode", "verbose:dccode"},
        {&C::fVerboseJITCode, &C::fVerboseJITError}),
    Set(kExactly, {"verbose-jiterror", "verbose:jiterror", "verbose-dcerror", "verbose:dcerror"},
        {&C::fVerboseJITError}),
    Set(kExactly,
        {"verbose-jitinline", "verbose:jitinline", "verbose-dcinline", "verbose:dcinline"},
        {&C::fVerboseJITInline}),
    Set(kExactly, {"verbose-jitall", "verbose:jitall", "verbose-dcall", "verbose:dcall"},
        {&C::fVerboseJIT, &C::fVerboseJITStats, &C::fVerboseJITCode, &C::fVerboseJITError,
         &C::fVerboseJITInline}),
    Text("Xjail:", &C::fJailRoot),
    Set(kWhole, {"verbose-aot", "verbose:aot"}, {&C::fVerboseAOT}),
    Set(kWhole, {"verbose-verify", "verbose:verify"}, {&C::fVerboseVerify}),
    Set(kWhole, {"verbose-dll", "verbose:dll"}, {&C::fVerboseDLL}),
    Set(kWhole, {"verbose-gc", "verbose:gc"}, {&C::fVerboseGC}),
    Set(kWhole, {"verbose-gcdetail", "verbose:gcdetail"}, {&C::fVerboseGC, &C::fVerboseGCDetail}),
    Set(kWhole, {"verbose-jni", "verbose:jni"}, {&C::fVerboseJNI}),
    Set(kWhole, {"verbose-monitors", "verbose:monitors"}, {&C::fVerboseMonitors}),
    Set(kWhole, {"verbose-sysmem", "verbose:sysmem"}, {&C::fVerboseSysMem}),
    Set(kWhole, {"verbose-outofmem", "verbose:outofmem"}, {&C::fVerboseOutOfMemory}),
    Set(kWhole, {"verbose-inline", "verbose:inline"}, {&C::fVerboseInline}),
    Do(kWhole, {"verbose-exit", "verbose:exit"}, Accept),
    Do(kWhole, {"version"}, Version),
    Do(kWhole, {"showversion"}, ShowVersion),
    Do(kPrefix, {"D"}, Define),
};

// Returns the keyword and not just a yes or no, because the caller needs its length to find the
// value, and the keywords of one row can differ in length.
const char* MatchedName(const Rule& rule, const char* option) {
    for (const char* name : rule.fNames) {
        if (name != nullptr && OptionMatches(rule.fMatch, option, name)) return name;
    }
    return nullptr;
}

}  // namespace

ooPassStep ApplyMainOption(ooMainPass& pass, const char* arg) {
    // ReadOperand takes every argument that does not start with '-', so there is a character to
    // skip. A lone "-" leaves an empty option.
    const char* option = arg + 1;
    for (const Rule& rule : kRules) {
        if (const char* name = MatchedName(rule, option)) {
            // For "-Xrunfoo" the option is "Xrunfoo" and the keyword "Xrun" has four characters,
            // so the value passed on is "foo". The effect's step goes back to WalkArguments, which
            // stops on anything but kNext.
            return rule.fApply(pass, arg, option + std::strlen(name), rule);
        }
    }
    // The flag is set when the walk reaches -nocmdlineerror, so it covers unknown options after
    // that switch; one before it still stops the walk.
    if (pass.fNoCommandLineError) return ooPassStep::kNext;
    std::fprintf(stderr, "Unrecognized option: %s\n\n", arg);
    PrintUsage(pass.fOptions, ProgramName(pass));
    // Ends in the same result, 2, as -help does, so the caller cannot tell the two apart by the
    // number.
    return ooPassStep::kStop;
}
