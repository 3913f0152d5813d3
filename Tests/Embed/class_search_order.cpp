// Starts the VM with its own command line through VarneInitialize and then lists the
// system name space's class search stack in search order, one entry a line:
//   boot|user directory|jar|kep <name>
// What start-up itself prints is left out (it goes to /dev/null), so the listing stays
// the same however far start-up gets. (Class-path libraries are not listed: start-up
// loads them and empties their list.)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/SearchPath/ooSearchEntry.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

namespace {

const char* Text(ooString* s) {
    return s != nullptr && s->fUTFText != nullptr ? reinterpret_cast<const char*>(s->fUTFText) : "<null>";
}

const char* KindName(ooSearchEntry::Kind kind) {
    switch (kind) {
        case ooSearchEntry::kDirectory:
            return "directory";
        case ooSearchEntry::kJAR:
            return "jar";
        case ooSearchEntry::kKEP:
            return "kep";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    std::fflush(stdout);
    int saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    if (saved < 0 || null < 0 || dup2(null, 1) < 0) return 10;
    VarneStartArgs args = {argc, argv, 0};
    VarneInitialize(&args, nullptr);
    std::fflush(stdout);
    if (dup2(saved, 1) < 0) return 11;
    close(null);
    close(saved);

    ooNameSpace* nameSpace = VarneNameSpace();
    if (nameSpace == nullptr) {
        std::printf("no name space\n");
        return 1;
    }
    for (ooSearchEntry* e = nameSpace->fSearchStack.fHead; e != nullptr; e = e->fNext) {
        std::printf("%s %s %s\n", e->fBoot ? "boot" : "user", KindName(e->fKind), Text(e->Name()));
    }
    return 0;
}
