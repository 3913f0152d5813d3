// The first option pass: resets the option record and applies the options that the
// memory system, the threads and the signal handlers need before anything else runs.
// Each argument, program arguments included, is tested against the rules in order and
// the first rule that matches applies; the main pass later sees every argument again.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooOptionValues.h"

namespace {

struct Rule;
typedef void (*ApplyRule)(ooCmdLineArgs* options, const char* arg, const char* value,
                          const Rule& rule);

struct Rule {
    ooOptionMatch fMatch;
    const char* fNames[2];
    ApplyRule fApply;
    bool ooCmdLineArgs::*fFlag;
    bool fFlagValue;
    uint32_t ooCmdLineArgs::*fSize;
    int32_t ooCmdLineArgs::*fNumber;
    const char* fRejection;  // printed with the whole argument when a size is bad
};

// ---- What a rule does with the text after its keyword.

void SetFlag(ooCmdLineArgs* options, const char*, const char*, const Rule& rule) {
    options->*rule.fFlag = rule.fFlagValue;
}

void Accept(ooCmdLineArgs*, const char*, const char*, const Rule&) {}

// A memory size; a bad one is reported and the field keeps its value.
bool ReadSize(const char* arg, const char* value, const Rule& rule, uint32_t* size) {
    if (ParseMemorySize(value, size)) return true;
    std::printf(rule.fRejection, arg);
    return false;
}

void SetSize(ooCmdLineArgs* options, const char* arg, const char* value, const Rule& rule) {
    uint32_t size;
    if (ReadSize(arg, value, rule, &size)) options->*rule.fSize = size;
}

// Rounded up to whole pages; a size whose rounding does not fit is rejected too.
bool ReadPageSize(const char* arg, const char* value, const Rule& rule, uint32_t* size) {
    uint32_t raw;
    if (!ReadSize(arg, value, rule, &raw)) return false;
    if (RoundUpToPage(raw, size)) return true;
    std::printf(rule.fRejection, arg);
    return false;
}

void SetPageSize(ooCmdLineArgs* options, const char* arg, const char* value, const Rule& rule) {
    uint32_t size;
    if (ReadPageSize(arg, value, rule, &size)) options->*rule.fSize = size;
}

// -Xmx also gives the initial size and the young generation a value when none is set.
void SetHeapMaximum(ooCmdLineArgs* options, const char* arg, const char* value,
                    const Rule& rule) {
    uint32_t size;
    if (!ReadPageSize(arg, value, rule, &size)) return;
    options->fHeapMaximum = size;
    if (options->fHeapInitial == 0) options->fHeapInitial = size;
    if (options->fGCYoungSize == 0 && size > 30000000u) options->fGCYoungSize = size / 30;
}

void SetDecimal(ooCmdLineArgs* options, const char*, const char* value, const Rule& rule) {
    options->*rule.fNumber = ReadOptionDecimal(value);
}

void SetThreshold(ooCmdLineArgs* options, const char*, const char* value, const Rule&) {
    int32_t threshold = ReadOptionDecimal(value);
    options->fJITThreshold = threshold < 1 ? 1 : threshold;
}

void SetCompactRatio(ooCmdLineArgs* options, const char*, const char* value, const Rule&) {
    options->fCompactGC = true;
    options->fCompactRatio = ReadOptionDecimal(value);
}

void SetCompactAggressive(ooCmdLineArgs* options, const char*, const char*, const Rule&) {
    options->fCompactGC = true;
    options->fCompactGCAggressive = true;
}

// The file name starts after "-Xcrashreportname" and its one separator character.
void SetCrashReportName(ooCmdLineArgs* options, const char* arg, const char*, const Rule&) {
    const size_t kNameStart = 18;
    const size_t kKept = sizeof options->fCrashReportName - 1;
    const char* name = std::strlen(arg) > kNameStart ? arg + kNameStart : "";
    std::strncpy(options->fCrashReportName, name, kKept);
    options->fCrashReportName[kKept] = '\0';
}

// ---- The rules, in the order they are tried.

Rule Make(ooOptionMatch match, const char* name, const char* other, ApplyRule apply) {
    return Rule{match, {name, other}, apply, nullptr, false, nullptr, nullptr, nullptr};
}

Rule Flag(ooOptionMatch match, const char* name, bool ooCmdLineArgs::*flag, bool value = true,
          const char* other = nullptr) {
    Rule rule = Make(match, name, other, SetFlag);
    rule.fFlag = flag;
    rule.fFlagValue = value;
    return rule;
}

Rule Size(const char* name, ApplyRule apply, uint32_t ooCmdLineArgs::*field,
          const char* rejection) {
    Rule rule = Make(ooOptionMatch::kPrefix, name, nullptr, apply);
    rule.fSize = field;
    rule.fRejection = rejection;
    return rule;
}

Rule Decimal(const char* name, int32_t ooCmdLineArgs::*field) {
    Rule rule = Make(ooOptionMatch::kPrefix, name, nullptr, SetDecimal);
    rule.fNumber = field;
    return rule;
}

using C = ooCmdLineArgs;
constexpr ooOptionMatch kWhole = ooOptionMatch::kWhole;
constexpr ooOptionMatch kPrefix = ooOptionMatch::kPrefix;
constexpr ooOptionMatch kExactly = ooOptionMatch::kExactly;

const Rule kRules[] = {
    Flag(kWhole, "-verbose-sysmem", &C::fVerboseSysMem, true, "-verbose:sysmem"),
    Flag(kWhole, "-verbose-monitors", &C::fVerboseMonitors, true, "-verbose:monitors"),
    Size("-Xss", SetPageSize, &C::fStackSize, "Bad -Xss paramater: %s\n"),
    Size("-Xnms", SetPageSize, &C::fNativeHeapInitial, "Bad initial native heap size: %s\n"),
    Size("-Xnmx", SetPageSize, &C::fNativeHeapMaximum, "Bad maximum native heap size : %s\n"),
    Flag(kPrefix, "-Xnosigonnetclos", &C::fNoSignalOnNetClose),
    Flag(kPrefix, "-Xnosignal", &C::fNoSignals),
    Flag(kPrefix, "-Xdisablecrashrepor", &C::fDisableCrashReport),
    Flag(kPrefix, "-Xcrashreportdetai", &C::fCrashReportDetail),
    Make(kPrefix, "-Xcrashreportnam", nullptr, SetCrashReportName),
    Flag(kPrefix, "-Xdumpunsaf", &C::fDumpUnsafe),
    Flag(kPrefix, "-Xdumphea", &C::fDumpHeap),
    Flag(kPrefix, "-Xprofilesyste", &C::fProfileSystem),
    Make(kPrefix, "-Xproguard", nullptr, Accept),
    Size("-Xms", SetPageSize, &C::fHeapInitial, "Bad initial java heap size : %s\n"),
    Size("-Xmx", SetHeapMaximum, &C::fHeapMaximum, "Bad maximum heap size : %s\n"),
    Flag(kExactly, "-Xdisablesmallheap", &C::fDisableSmallHeap),
    Decimal("-Xgcfreespacedivisor:", &C::fGCFreeSpaceDivisor),
    Decimal("-Xgcsmallheapmod:", &C::fGCSmallHeapMod),
    Size("-Xmonitorcachesize:", SetSize, &C::fMonitorCacheSize,
         "Bad -Xmonitorcachesize parameter : %s\n"),
    Size("-Xgcyoungsize:", SetSize, &C::fGCYoungSize, "Bad -Xgcyoungsize parameter : %s\n"),
    Make(kPrefix, "-Xdcthreshold:", nullptr, SetThreshold),
    Make(kPrefix, "-XJITthreshold:", nullptr, SetThreshold),
    Flag(kExactly, "-Xnoclassgc", &C::fNoClassGC),
    Flag(kExactly, "-Xcompactgc", &C::fCompactGC),
    Flag(kExactly, "-Xclassicgc", &C::fGenerationalGC, false),
    Flag(kExactly, "-Xgengc", &C::fGenerationalGC, true),
    Flag(kExactly, "-Xincgc", &C::fIncrementalGC),
    Make(kExactly, "-Xcompactgc:aggressive", nullptr, SetCompactAggressive),
    Make(kPrefix, "-Xcompactratio:", nullptr, SetCompactRatio),
    Flag(kExactly, "-Xint", &C::fInterpreterOnly, true, "-Xnojit"),
};

// The keyword of the rule that the argument matches, or null.
const char* MatchedName(const Rule& rule, const char* arg) {
    for (const char* name : rule.fNames) {
        if (name != nullptr && OptionMatches(rule.fMatch, arg, name)) return name;
    }
    return nullptr;
}

void ApplyFirstMatch(ooCmdLineArgs* options, const char* arg) {
    for (const Rule& rule : kRules) {
        if (const char* name = MatchedName(rule, arg)) {
            rule.fApply(options, arg, arg + std::strlen(name), rule);
            return;
        }
    }
}

// The defaults that differ from zero.
void SetDefaults(ooCmdLineArgs* options, int argc, char** argv) {
    std::memset(options, 0, sizeof *options);
    options->fArgv = argv;
    options->fArgc = argc;
    options->fDebugPort = 5003;
    options->fMemoryProfileFile = const_cast<char*>(kDefaultMemoryProfileFile);
    options->fFinalizerName = const_cast<char*>(kDefaultFinalizerName);
    options->fInterpreterOnly = false;
    options->fGenerationalGC = true;
    options->fJITThreshold = 2000;
    // Classes that class-loader objects define are verified unless -noverify says not.
    options->fVerifyRemote = true;
}

// VARNE_JIT_THRESHOLD is read like the C library's atoi, without a lower bound; a value
// beyond the int range is held at the nearest bound.
void ReadThresholdVariable(ooCmdLineArgs* options) {
    const char* text = std::getenv("VARNE_JIT_THRESHOLD");
    if (text == nullptr) return;
    long value = std::strtol(text, nullptr, 10);
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    options->fJITThreshold = static_cast<int32_t>(value);
}

}  // namespace

void FirstOptionPass(ooCmdLineArgs* options, int argc, char** argv) {
    SetDefaults(options, argc, argv);
    ReadThresholdVariable(options);
    options->fXrunOptions = const_cast<char*>(kDefaultXrunOptions);
    options->fDecimalOffsets = true;
    for (int i = 1; i < argc; i++) {
        if (argv[i] != nullptr) ApplyFirstMatch(options, argv[i]);
    }
}
