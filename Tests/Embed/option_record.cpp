// Starts the VM with its own command line through VarneInitialize and then prints what
// the option passes left in the option record: every field whose value is not the
// record's default (all fields, the argument vector included, when OPTION_RECORD=all),
// and the command-line properties named in OPTION_PROPERTIES (comma-separated).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooCmdLineArgsFields.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "varne.h"

namespace {

// The record's defaults after a start without options (java.home from an unset
// VARNEHOME is "/"; the class path set-up makes the class path "." when neither an
// option nor CLASSPATH gives one).
struct Default {
    const char* fName;
    const char* fValue;
};
const Default kDefaults[] = {
    {"fJITThreshold", "2000"},
    {"fJavaHome", "\"/\""},
    {"fClassPath", "\".\""},
    {"fXrunOptions", "\"\""},
    {"fDebugPort", "5003"},
    {"fGenerationalGC", "true"},
    {"fVerifyRemote", "true"},
    {"fCrashReportName", "\"\""},
    {"fDecimalOffsets", "true"},
    {"fMemoryProfileFile", "\"varnemem.prof\""},
    {"fFinalizerName", "\"Finalizer\""},
};

std::string DefaultOf(const ooCmdLineArgsField& field) {
    for (const Default& entry : kDefaults) {
        if (std::strcmp(entry.fName, field.fName) == 0) return entry.fValue;
    }
    switch (field.fKind) {
        case ooOptionFieldKind::kFlag:
            return "false";
        case ooOptionFieldKind::kText:
        case ooOptionFieldKind::kTextArray:
        case ooOptionFieldKind::kObject:
            return "null";
        default:
            return "0";
    }
}

bool IsArgumentVector(const ooCmdLineArgsField& field) {
    return std::strcmp(field.fName, "fArgc") == 0 || std::strcmp(field.fName, "fArgv") == 0;
}

void PrintRecord(bool all) {
    size_t count;
    const ooCmdLineArgsField* fields = ooCmdLineArgs_Fields(&count);
    char value[4096];
    for (size_t i = 0; i < count; i++) {
        ooCmdLineArgs_FormatField(&gCmdLineArgs, fields[i], value, sizeof value);
        bool changed = !IsArgumentVector(fields[i]) && DefaultOf(fields[i]) != value;
        if (all || changed) std::printf("%s=%s\n", fields[i].fName, value);
    }
}

void PrintProperties(const char* names) {
    std::string list = names;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(start, end - start);
        const char* value = GetProperty(name.c_str());
        if (value == nullptr) {
            std::printf("property %s absent\n", name.c_str());
        } else {
            std::printf("property %s=\"%s\"\n", name.c_str(), value);
        }
        start = end + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    VarneStartArgs args = {argc, argv, 0};
    int status = VarneInitialize(&args, nullptr);
    std::printf("initialize: %d\n", status);
    const char* mode = std::getenv("OPTION_RECORD");
    PrintRecord(mode != nullptr && std::strcmp(mode, "all") == 0);
    if (const char* names = std::getenv("OPTION_PROPERTIES")) PrintProperties(names);
    return 0;
}
