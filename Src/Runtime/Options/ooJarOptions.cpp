// -jar: the archive on the secure class path, the test of the archive's name, and its
// manifest's main class.
#include <cstdio>
#include <cstring>

#include "ClassLoading/SearchPath/ooManifestRules.h"
#include "Memory/Text/ooCString.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooOptionStorage.h"
#include "Runtime/Options/ooSystemProperties.h"

namespace {

// The length test comes first, so the tail pointer cannot fall before the start of a name shorter
// than the suffix.
bool HasSuffixIgnoringCase(const char* name, const char* suffix) {
    size_t length = std::strlen(name), suffixLength = std::strlen(suffix);
    return length >= suffixLength && StringCompareIgnoreCase(name + length - suffixLength, suffix) == 0;
}

}  // namespace

int JarPreScan(ooCmdLineArgs* options, int argc, char** argv) {
    DefineDefaultProperties(options);
    // The bound keeps argv[i + 1] inside the vector, so a -jar that is the last argument has no
    // archive and is passed over.
    for (int i = 1; i + 1 < argc; i++) {
        if (argv[i] == nullptr || argv[i + 1] == nullptr || StringCompareIgnoreCase(argv[i], "-jar") != 0) {
            continue;
        }
        // The property is extended only when the prepend succeeded, so it does not repeat an old
        // path after a failure.
        if (ooCmdLineArgs_PrependSecureClassPath(options, argv[i + 1])) {
            AppendProperty("secure.class.path", options->fSecureClassPath, ":");
        }
        i++;  // the archive is not an option
    }
    return argc;
}

bool SetJarFile(ooCmdLineArgs* options, const char* name) {
    // More than four characters are required, so a bare ".jar" is refused while "a.jar" passes.
    bool archive = std::strlen(name) > 4 &&
                   (HasSuffixIgnoringCase(name, ".jar") || HasSuffixIgnoringCase(name, ".zip") ||
                    HasSuffixIgnoringCase(name, ".kep"));
    if (!archive) {
        std::printf("%s is not an executable JAR file.\n", name);
        return false;
    }
    // The record keeps the caller's pointer, not a copy, so the text must stay valid for as long
    // as fJarFile is used.
    options->fJarFile = const_cast<char*>(name);
    return true;
}

// Needs fJarFile to be set already, since the suffix test reads it at once.
void ResolveJarMainClass(ooCmdLineArgs* options) {
    const char* archive = options->fJarFile;
    bool kep = HasSuffixIgnoringCase(archive, ".kep");
    if (!ReadArchiveMainClass(options, archive, kep)) {
        std::printf(kep ? "%s does not exist or is not a valid KEP file.\n"
                        : "%s does not exist or is not a valid JAR file.\n",
                    archive);
        return;
    }
    // The read can succeed and still leave fMainClass null; such an archive is reported here.
    if (options->fMainClass == nullptr) std::printf("%s is not an executable JAR file.\n", archive);
}
