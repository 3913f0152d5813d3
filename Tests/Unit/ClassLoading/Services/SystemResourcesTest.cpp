// System resources through the class search stack: bytes, a native block, the location and
// a stream, with the absent resource, a resource longer than the static scratch block,
// exceptions that are dropped, and the secure class loaders asked for a stream.
#include <gtest/gtest.h>

#include <string>

#include "../SearchPath/SearchPathTestSupport.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"
#include "ServicesFixture.h"
#include "varne.h"

namespace {

class SystemResources : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ooClassSearchStack::ForgetBootPathSwitch();
        fScratch.Write("res/small.txt", "hello");
        fLong = std::string(12000, 'x') + "end";
        fScratch.Write("res/long.bin", fLong);
        ooCmdLineArgs::PushClassPath(&gCmdLineArgs, fScratch.Path().c_str(), fNameSpace, false);
    }
    void TearDown() override {
        ooClassSearchStack::DeleteAll(fNameSpace);
        ServicesTest::TearDown();
    }
    static std::string Bytes(ooArray* array) {
        if (array == nullptr) return "<null>";
        return std::string(reinterpret_cast<const char*>(array->fByte), static_cast<size_t>(array->Length()));
    }
    void WarmUp() {
        uint32_t length = 0;
        EXPECT_EQ(fNameSpace->GetSystemResource("res/warm-up.txt", &length), nullptr);
    }
    // The name-space lock is free again and no try or link frame was left behind.
    void ExpectNothingHeld() {
        EXPECT_EQ(fNameSpace->fLock->fEnterCount, 0);
        EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr);
    }

    ScratchDirectory fScratch;
    std::string fLong;
};

TEST_F(SystemResources, AResourceOfADirectoryEntryComesAsBytesBlockAndLocation) {
    EXPECT_EQ(Bytes(fNameSpace->GetSystemResourceAsArray("res/small.txt")), "hello");

    uint32_t length = 0;
    void* block = fNameSpace->GetSystemResource("res/small.txt", &length);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(block), length), "hello");
    EXPECT_EQ(VarneFree(block), 0) << "the caller frees a VarneAlloc block";

    ooString* location = fNameSpace->GetSystemResourceLocation("res/small.txt");
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(std::string(Text(location)), fScratch.Path() + "/res/small.txt");
    ExpectNothingHeld();
}

TEST_F(SystemResources, AnAbsentResourceIsNullEverywhere) {
    // A first search makes what the search stack keeps for later (its property answers);
    // after it, a miss costs the native heap nothing.
    WarmUp();
    uint32_t nativeUsed = gNativeHeap->fUsed;
    EXPECT_EQ(fNameSpace->GetSystemResourceAsArray("res/none.txt"), nullptr);
    uint32_t length = 99;
    EXPECT_EQ(fNameSpace->GetSystemResource("res/none.txt", &length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(fNameSpace->GetSystemResourceLocation("res/none.txt"), nullptr);
    EXPECT_EQ(fNameSpace->GetSystemResourceAsStream("res/none.txt"), nullptr);
    EXPECT_EQ(gNativeHeap->fUsed, nativeUsed);
    ExpectNothingHeld();
}

TEST_F(SystemResources, ALongResourceLeavesNoScratchBlockBehind) {
    // The resource does not fit the static 5000-byte block, so the directory entry reads it
    // into a block of its own, which every call returns before it answers: the native heap
    // holds only what the caller was given.
    EXPECT_EQ(Bytes(fNameSpace->GetSystemResourceAsArray("res/long.bin")), fLong);
    uint32_t nativeUsed = gNativeHeap->fUsed;
    for (int round = 0; round < 3; ++round) {
        uint32_t length = 0;
        void* block = fNameSpace->GetSystemResource("res/long.bin", &length);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::string(static_cast<char*>(block), length), fLong);
        VarneFree(block);
        EXPECT_EQ(gNativeHeap->fUsed, nativeUsed) << "round " << round;
    }
    ExpectNothingHeld();
}

TEST_F(SystemResources, AnExceptionWhileCopyingIsDroppedAndGivesNull) {
    // Without a byte[] class the copy throws NoClassDefFoundError under the lock.
    // The long resource's own block is returned after the throw as well.
    fNameSpace->fArray_byte = nullptr;
    WarmUp();
    uint32_t nativeUsed = gNativeHeap->fUsed;
    ooArray* bytes = reinterpret_cast<ooArray*>(1);
    EXPECT_EQ(ThrownClass([&] { bytes = fNameSpace->GetSystemResourceAsArray("res/long.bin"); }), "");
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(gNativeHeap->fUsed, nativeUsed);
    EXPECT_EQ(fNameSpace->GetSystemResourceAsStream("res/small.txt"), nullptr);
    ExpectNothingHeld();
}

TEST_F(SystemResources, AStreamWrapsTheBytesOrComesFromTheSecureLoaders) {
    // The fake stream is the byte array itself.
    ooObject* stream = fNameSpace->GetSystemResourceAsStream("res/small.txt");
    EXPECT_EQ(Bytes(static_cast<ooArray*>(stream)), "hello");
    fFake.fStreamThrows = true;
    EXPECT_EQ(fNameSpace->GetSystemResourceAsStream("res/small.txt"), nullptr);
    EXPECT_TRUE(fFake.fStreamRequests.empty()) << "a resource of the stack is never asked of loaders";

    // Not on the stack: the secure loaders in push order; one that throws is passed over.
    ooObject* throwing = NewInstance(fLoaderClass);
    ooObject* answering = NewInstance(fLoaderClass);
    ooObject* never = NewInstance(fLoaderClass);
    ooObject* answer = NewInstance(fLoaderClass);
    fFake.fThrowingLoaders = {throwing};
    fFake.fLoaderStreams[answering] = answer;
    fFake.fLoaderStreams[never] = never;
    ooNameSpace::SecureClassLoaderEntry third = {nullptr, never};
    ooNameSpace::SecureClassLoaderEntry second = {&third, answering};
    ooNameSpace::SecureClassLoaderEntry first = {&second, throwing};
    fNameSpace->fSecureClassLoaders = &first;

    EXPECT_EQ(fNameSpace->GetSystemResourceAsStream("res/elsewhere.txt"), answer);
    ASSERT_EQ(fFake.fStreamRequests.size(), 2u);
    EXPECT_EQ(fFake.fStreamRequests[0], std::make_pair(throwing, std::string("res/elsewhere.txt")));
    EXPECT_EQ(fFake.fStreamRequests[1], std::make_pair(answering, std::string("res/elsewhere.txt")));
    fNameSpace->fSecureClassLoaders = nullptr;
    ExpectNothingHeld();
}

}  // namespace
