/*
 * Finds fixture files on disk and reads archive members through ooJAR so that tests can compare
 * the two. Expected bytes come from a list file beside the archive and a tree of plain files. Both
 * read helpers pass the block they receive to Deliver, which copies and frees it.
 */
#include "ZIPTestSupport.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "Memory/Heap/ooNativeHeap.h"

std::string ZipFixture(const std::string& name) { return std::string(ZIP_FIXTURE_DIR) + "/" + name; }

ZipBytes ZipFixtureBytes(const std::string& name) {
    std::ifstream in(ZipFixture(name), std::ios::binary);
    return ZipBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::pair<std::string, ZipBytes>> ZipFixtureMembers(const std::string& archive) {
    std::vector<std::pair<std::string, ZipBytes>> members;
    std::ifstream list(ZipFixture(archive + ".list"));
    std::string line;
    while (std::getline(list, line)) {
        size_t tab = line.find('\t');
        // Each line is a member name, a tab and a path under tree/; lines without a tab are
        // skipped.
        if (tab == std::string::npos) continue;
        members.emplace_back(line.substr(0, tab), ZipFixtureBytes("tree/" + line.substr(tab + 1)));
    }
    return members;
}

namespace {

// The block is freed whatever the status, but data changes only when the member was found.
int Deliver(int status, uint8_t* block, uint32_t length, ZipBytes* data) {
    if (status == kJARFound) data->assign(block, block + length);
    if (block != nullptr) NativeFreeBuffer(block);
    return status;
}

}  // namespace

int ReadJARMember(ooJAR* jar, const std::string& name, ZipBytes* data) {
    const std::string suffix = ".class";
    // The name must be longer than the suffix, so "p/A.class" is looked up as class "p/A" while a
    // bare ".class" is read as a resource.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        uint8_t* block = nullptr;
        uint32_t length = 0;
        std::string internal = name.substr(0, name.size() - suffix.size());
        int status = jar->FindClass(internal.c_str(), &length, &block);
        return Deliver(status, block, length, data);
    }
    return ReadJARResource(jar, name, data);
}

int ReadJARResource(ooJAR* jar, const std::string& name, ZipBytes* data, bool ignoreCase) {
    uint8_t* block = nullptr;
    uint32_t length = 0;
    int status = jar->FindResource(name.c_str(), &length, &block, ignoreCase);
    return Deliver(status, block, length, data);
}
