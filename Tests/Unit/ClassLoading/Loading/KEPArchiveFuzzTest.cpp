// Whole KEP archives with random damage: whatever bytes change, reading the archive's
// entries and defining its classes (packed or plain) either works or is refused with a
// VM throw; nothing crashes, hangs or leaks the blocks of a refused class. The sanitizer
// build runs the same mutations.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooKEP.h"
#include "ClassLoading/Loading/ooClassDefinition.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KEPArchiveFuzz : public ClassLoadingTest {
protected:
    // Reads every member of the archive a caller could ask for and defines every class
    // it delivers; the number of classes defined.
    int Exercise(const std::vector<uint8_t>& archive) {
        ooKEP kep(archive.data(), static_cast<uint32_t>(archive.size()), fNameSpace, "fuzz.kep");
        kep.ClassCount();
        kep.ResourceCount();
        uint32_t length = 0;
        if (uint8_t* preload = kep.ReadPreload(&length)) NativeFreeBuffer(preload);
        if (char* manifest = kep.ReadManifestText()) NativeFreeBuffer(manifest);
        for (const char* resource : {"res/text.txt", "res/empty.bin", "res/noise.bin", "java/lang/String"}) {
            uint8_t* block = nullptr;
            uint32_t size = 0;
            kep.FindResource(resource, &size, &block);
            if (block != nullptr) NativeFreeBuffer(block);
        }
        int defined = 0;
        for (const char* name : {"java/lang/Object", "java/lang/String", "java/lang/Throwable", "Object"}) {
            uint8_t* block = nullptr;
            uint32_t size = 0;
            if (kep.FindClass(name, &block, &size) != 0) continue;
            Thrown thrown = CatchThrow([&] {
                ooJClass* cls = NewClassRecord(fNameSpace, nullptr, nullptr);
                cls->fMoreFlags |= ooBOOTCLASS;
                ParseClassOrRelease(cls, block, size, nullptr);
                ReleaseClassRecordBlocks(cls);
            });
            if (thrown.fTag == nullptr) ++defined;
            NativeFreeBuffer(block);
        }
        return defined;
    }
};

TEST_F(KEPArchiveFuzz, DamagedArchivesAreReadOrRefusedCleanly) {
    const ooMemoryCategory kCategories[] = {kMemConstPool, kMemMethodBlocks, kMemFieldBlocks,
                                            kMemClassMeta, kMemStaticData, kMemByteCode};
    for (const char* fixture : {"packed_v0.kep", "packed_v1.kep", "plain_v1.kep"}) {
        SCOPED_TRACE(fixture);
        std::vector<uint8_t> original = ReadFile(std::string(KEP_FIXTURE_DIR) + "/" + fixture);
        ASSERT_GT(original.size(), 1000u);
        EXPECT_EQ(Exercise(original), 4) << "the undamaged archive defines all its classes";

        MemoryUsageCounter before[6];
        for (int i = 0; i < 6; ++i) before[i] = MemoryUsageRead(kCategories[i]);
        std::mt19937 random(20261217);
        int defined = 0;
        const int kRounds = 400;
        // The reader reports each refused archive on standard output.
        testing::internal::CaptureStdout();
        for (int round = 0; round < kRounds; ++round) {
            std::vector<uint8_t> damaged = original;
            int changes = 1 + static_cast<int>(random() % 4);
            for (int c = 0; c < changes; ++c) {
                uint32_t at = random() % damaged.size();
                switch (random() % 3) {
                case 0: damaged[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
                case 1: damaged[at] = static_cast<uint8_t>(random()); break;
                default: damaged[at] = (random() & 1) ? 0xFF : 0x00; break;
                }
            }
            if (random() % 8 == 0) damaged.resize(random() % damaged.size());
            defined += Exercise(damaged);
        }
        testing::internal::GetCapturedStdout();
        // Damage mostly lands in member data, so many rounds still define classes.
        EXPECT_GT(defined, 0);
        for (int i = 0; i < 6; ++i) {
            MemoryUsageCounter now = MemoryUsageRead(kCategories[i]);
            EXPECT_EQ(now.fBlocks, before[i].fBlocks) << MemoryCategoryName(kCategories[i]);
            EXPECT_EQ(now.fBytes, before[i].fBytes) << MemoryCategoryName(kCategories[i]);
        }
    }
}

}  // namespace
