// Board plug-ins are opened only from a directory and as files that belong to root or the
// user and that others cannot write: a plug-in runs with the VM's rights.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Native/Plugins/ooBSPPlugins.h"

namespace {

class BSPPluginTrust : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bsptrustXXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        fHome = pattern;
        fLibraries = fHome + "/Libraries";
        ASSERT_EQ(0, mkdir(fLibraries.c_str(), 0755));
        // Not a shared object: a trusted file gets as far as the dynamic loader, which
        // refuses it; an untrusted one never gets there.
        fPlugin = fLibraries + "/board.bsp";
        FILE* f = std::fopen(fPlugin.c_str(), "w");
        ASSERT_NE(nullptr, f);
        std::fputs("not a shared object\n", f);
        std::fclose(f);
        const char* old = std::getenv("VARNEHOME");
        fOldHome = old != nullptr ? old : "";
        fHadHome = old != nullptr;
        setenv("VARNEHOME", fHome.c_str(), 1);
    }
    void TearDown() override {
        if (fHadHome) setenv("VARNEHOME", fOldHome.c_str(), 1);
        else unsetenv("VARNEHOME");
        chmod(fLibraries.c_str(), 0755);
        std::remove(fPlugin.c_str());
        rmdir(fLibraries.c_str());
        rmdir(fHome.c_str());
    }
    std::string Scan() {
        int argc = 1;
        char name[] = "varne";
        char* args[] = {name, nullptr};
        char** argv = args;
        ::testing::internal::CaptureStdout();
        LoadBSPPlugins(&argc, &argv);
        return ::testing::internal::GetCapturedStdout();
    }
    std::string fHome, fLibraries, fPlugin, fOldHome;
    bool fHadHome = false;
};

struct TrustCase {
    mode_t fDirectoryMode;
    mode_t fFileMode;
    const char* fExpectedStart;
};

TEST_F(BSPPluginTrust, OnlyFilesAndDirectoriesOthersCannotWriteAreOpened) {
    const TrustCase cases[] = {
        {0755, 0644, "Error opening BSP file "},
        {0775, 0664, "Error opening BSP file "},
        {0755, 0646, "Refusing BSP file "},
        {0757, 0644, "Refusing BSP directory "},
    };
    for (const TrustCase& c : cases) {
        ASSERT_EQ(0, chmod(fPlugin.c_str(), c.fFileMode));
        ASSERT_EQ(0, chmod(fLibraries.c_str(), c.fDirectoryMode));
        std::string out = Scan();
        EXPECT_EQ(0u, out.find(c.fExpectedStart)) << std::oct << c.fDirectoryMode << " " << c.fFileMode << ": " << out;
    }
}

}  // namespace
