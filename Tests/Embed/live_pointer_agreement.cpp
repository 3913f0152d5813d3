// Holds the live-pointer maps against the verifier's types across whole class trees:
//   live_pointer_agreement [VM options] -- DIR...   (each DIR on the boot or class path)
// starts the VM with the options (the class library from its class files and -verify, so
// that preparation verifies every class), loads and prepares every class file under each
// DIR by its path name, then verifies each class's methods again and, before every
// instruction the verifier reaches, asks both maps of the live-pointer analysis:
//  - a local or stack slot the every-path map marks must hold a reference type there
//    (an object, an array, null, or an object under construction);
//  - a local that holds an object or an array there must be marked by the some-path map;
//  - the stack's height must be the verifier's.
// Instructions inside subroutines are held to the first rule only (the maps merge every
// caller of a subroutine, the verifier follows each). Prints one line per disagreement
// (at most 20) and one per class that could not be loaded or verified again, then
// "classes C methods M instructions I disagreements D skipped S"; status 0 when D is 0.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/LivePointers/ooLivePointerMap.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Verifier/ooVerifyClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Objects/ooString.h"
#include "varne.h"

namespace {

struct Tally {
    uint32_t fClasses = 0;
    uint32_t fMethods = 0;
    uint32_t fInstructions = 0;
    uint32_t fDisagreements = 0;
    uint32_t fSkipped = 0;
    ooMethod* fLastMethod = nullptr;
};

const char* Text(ooString* s) { return s != nullptr && s->UTFChars() != nullptr ? s->UTFChars() : "?"; }

bool IsReferenceSlot(const ooVerifierSlot& slot) {
    return slot.fType == kVNull || slot.fType >= kVFirstReference;
}

void Disagree(Tally* tally, ooMethod* method, uint32_t pc, const char* what, uint32_t index) {
    if (tally->fDisagreements++ < 20)
        std::printf("%s.%s%s at %u: %s %u\n", Text(method->fClass->fName), Text(method->fName),
                    Text(method->fSignature), pc, what, index);
}

void Check(void* context, ooMethod* method, uint32_t pc, const ooVerifierState& state) {
    Tally* tally = static_cast<Tally*>(context);
    if (tally->fLastMethod != method) {
        tally->fLastMethod = method;
        tally->fMethods++;
    }
    tally->fInstructions++;
    ooByteCode* code = method->fByteCode;
    const uint8_t* at = code->Code() + pc;
    uint32_t locals = code->LocalSize();
    bool inSubroutine = state.fSubCount != 0;
    std::vector<uint32_t> may((locals + 31) / 32 + 1, 0);
    bool haveMay = ReferenceLocalsAt(method, at, may.data());
    ooLivePointerMap* map = GetLivePointerMap(method, at, nullptr, nullptr);
    if (map == nullptr || !haveMay) {
        Disagree(tally, method, pc, "no map for instruction", pc);
        return;
    }
    if (!inSubroutine && map->fTop + 1 != int32_t(state.fDepth)) Disagree(tally, method, pc, "stack height", state.fDepth);
    for (uint32_t i = 0; i < locals; ++i) {
        bool reference = IsReferenceSlot(state.fLocals[i]);
        if (map->IsLiveLocal(i) && !reference) Disagree(tally, method, pc, "every-path map marks a number in local", i);
        bool maybe = ((may[i / 32] >> (i % 32)) & 1u) != 0;
        if (!inSubroutine && reference && state.fLocals[i].fType != kVNull && !maybe)
            Disagree(tally, method, pc, "some-path map misses the reference in local", i);
    }
    for (uint32_t i = 0; i < state.fDepth && int32_t(i) <= map->fTop; ++i) {
        bool reference = IsReferenceSlot(state.fStack[i]);
        if (map->IsLiveStack(i) && !reference) Disagree(tally, method, pc, "every-path map marks a number in stack slot", i);
        if (!inSubroutine && reference && !map->IsLiveStack(i))
            Disagree(tally, method, pc, "every-path map misses the reference in stack slot", i);
    }
}

// Loads, prepares and links the class (its superclass resolved, which the verifier
// reads); null when that throws (the exception is dropped).
ooClass* Load(ooNameSpace* nameSpace, const char* name) {
    ooClass* volatile cls = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        cls = nameSpace->LoadClass(name, nullptr, true, true, false, false, false);
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        TakeCaughtException(&record);
    }
    return cls;
}

void Walk(const std::string& root, const std::string& relative, std::vector<std::string>* names) {
    std::string folder = relative.empty() ? root : root + "/" + relative;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = relative.empty() ? name : relative + "/" + name;
        struct stat info;
        if (stat((root + "/" + path).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) Walk(root, path, names);
        else if (path.size() > 6 && path.compare(path.size() - 6, 6, ".class") == 0)
            names->push_back(path.substr(0, path.size() - 6));
    }
    closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    int split = 1;
    while (split < argc && std::strcmp(argv[split], "--") != 0) ++split;
    if (split >= argc - 1) {
        std::fprintf(stderr, "usage: live_pointer_agreement [VM options] -- DIR...\n");
        return 2;
    }
    // The VM's own command line: the options and a class name it never runs.
    std::vector<char*> vmArgs(argv, argv + split);
    char placeholder[] = "java/lang/Object";
    vmArgs.push_back(placeholder);
    VarneStartArgs args = {static_cast<int>(vmArgs.size()), vmArgs.data(), 0};
    if (VarneInitialize(&args, nullptr) != 0) {
        std::printf("start-up failed\n");
        return 1;
    }
    ooNameSpace* nameSpace = VarneNameSpace();
    Tally tally;
    for (int d = split + 1; d < argc; ++d) {
        std::vector<std::string> names;
        Walk(argv[d], "", &names);
        for (const std::string& name : names) {
            ooClass* cls = Load(nameSpace, name.c_str());
            if (cls == nullptr || !ObserveClassTypes(cls, Check, &tally)) {
                std::printf("skipped %s (%s)\n", name.c_str(), cls == nullptr ? "not loaded" : "not verified");
                tally.fSkipped++;
                continue;
            }
            tally.fClasses++;
        }
    }
    std::printf("classes %u methods %u instructions %u disagreements %u skipped %u\n", tally.fClasses,
                tally.fMethods, tally.fInstructions, tally.fDisagreements, tally.fSkipped);
    return tally.fDisagreements == 0 ? 0 : 1;
}
