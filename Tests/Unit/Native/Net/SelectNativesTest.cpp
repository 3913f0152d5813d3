// java.net.SelectorImpl's wait on many descriptors, called directly on pipes: which entries
// it reports ready, which it leaves out, and the argument errors.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

#include "../CoreClassesFixture.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Native/Net/ooSelectorNatives.h"

namespace {

const int32_t kUntouched = 7;

class NetSelect : public CoreClassesTest {
protected:
    void SetUp() override {
        CoreClassesTest::SetUp();
        ASSERT_EQ(0, pipe(fFull));
        ASSERT_EQ(0, pipe(fEmpty));
        ASSERT_EQ(1, write(fFull[1], "x", 1));
    }
    void TearDown() override {
        for (int fd : {fFull[0], fFull[1], fEmpty[0], fEmpty[1]}) close(fd);
        CoreClassesTest::TearDown();
    }

    // A FileDescriptor holding fd, or a null entry for kNull.
    ooObject* Descriptor(int fd) {
        if (fd == kNull) return nullptr;
        ooObject* object = NewInstance("java/io/FileDescriptor");
        *static_cast<int32_t*>(WellKnownField(ooWK_java_io_FileDescriptor_fd, object)) = fd;
        return object;
    }
    ooArray* Descriptors(const std::vector<int>& fds) {
        ooArray* array = NewArray("[Ljava/io/FileDescriptor;", static_cast<int32_t>(fds.size()));
        for (size_t i = 0; i < fds.size(); ++i) ooArray_StoreObject(array, static_cast<int32_t>(i), Descriptor(fds[i]));
        return array;
    }
    // Flags filled with kUntouched, so that entries the wait leaves alone show.
    ooArray* Flags(int32_t length) {
        ooArray* flags = NewArray("[I", length);
        for (int32_t i = 0; i < length; ++i) flags->fInt[i] = kUntouched;
        return flags;
    }
    static std::vector<int32_t> Values(ooArray* flags) {
        return std::vector<int32_t>(flags->fInt, flags->fInt + flags->Length());
    }

    static const int kNull = -2;
    int fFull[2] = {-1, -1};   // a pipe with one byte waiting
    int fEmpty[2] = {-1, -1};  // a pipe with nothing in it
};

TEST_F(NetSelect, ReadableEntriesAreOneAndWritableEntriesTwo) {
    ooArray* reads = Descriptors({fFull[0], fEmpty[0]});
    ooArray* writes = Descriptors({fEmpty[1]});
    for (int64_t timeout : {int64_t(0), int64_t(-1), int64_t(5000)}) {
        ooArray* flags = Flags(3);
        EXPECT_EQ(1, java_net_SelectorImpl::nativeSelect(reads, writes, 2, 1, timeout, flags)) << timeout;
        EXPECT_EQ((std::vector<int32_t>{1, 0, 2}), Values(flags)) << timeout;
    }

    // A read end whose writer has gone counts as readable: the read returns at once.
    close(fEmpty[1]);
    fEmpty[1] = -1;
    ooArray* flags = Flags(2);
    EXPECT_EQ(1, java_net_SelectorImpl::nativeSelect(reads, Descriptors({}), 2, 0, -1, flags));
    EXPECT_EQ((std::vector<int32_t>{1, 1}), Values(flags));
}

TEST_F(NetSelect, APollWithNothingReadyReturnsAtOnceWithZeroFlags) {
    ooArray* flags = Flags(2);
    EXPECT_EQ(1, java_net_SelectorImpl::nativeSelect(Descriptors({fEmpty[0]}), Descriptors({fFull[0]}), 1, 1, 0,
                                                     flags));
    EXPECT_EQ((std::vector<int32_t>{0, 0}), Values(flags));
}

// Null entries and closed FileDescriptors take no part and keep their flags; entries past
// the counts and flags past the array's end are never touched.
TEST_F(NetSelect, NullAndClosedEntriesAreLeftOut) {
    ooArray* reads = Descriptors({kNull, -1, fFull[0], fFull[0]});
    ooArray* writes = Descriptors({-1, fEmpty[1], kNull});
    ooArray* flags = Flags(6);
    EXPECT_EQ(1, java_net_SelectorImpl::nativeSelect(reads, writes, 3, 3, 0, flags));
    EXPECT_EQ((std::vector<int32_t>{kUntouched, kUntouched, 1, kUntouched, 2, kUntouched}), Values(flags));

    ooArray* shortFlags = Flags(3);
    EXPECT_EQ(1, java_net_SelectorImpl::nativeSelect(reads, writes, 3, 3, 0, shortFlags));
    EXPECT_EQ((std::vector<int32_t>{kUntouched, kUntouched, 1}), Values(shortFlags));
}

TEST_F(NetSelect, CountsBeyondTheArraysAnswerFalse) {
    struct Case {
        int32_t fReadCount;
        int32_t fWriteCount;
    };
    const Case cases[] = {{3, 1}, {2, 2}, {-1, 1}, {2, -1}};
    ooArray* reads = Descriptors({fFull[0], fEmpty[0]});
    ooArray* writes = Descriptors({fEmpty[1]});
    for (const Case& c : cases) {
        ooArray* flags = Flags(4);
        EXPECT_EQ(0, java_net_SelectorImpl::nativeSelect(reads, writes, c.fReadCount, c.fWriteCount, 0, flags))
            << c.fReadCount << " " << c.fWriteCount;
        EXPECT_EQ((std::vector<int32_t>(4, kUntouched)), Values(flags));
    }
}

TEST_F(NetSelect, NullArraysThrowNullPointerException) {
    ooArray* fds = Descriptors({fFull[0]});
    ooArray* flags = Flags(2);
    const char* npe = "java/lang/NullPointerException";
    EXPECT_EQ(npe, ThrownClass([&] { java_net_SelectorImpl::nativeSelect(nullptr, fds, 0, 1, 0, flags); }));
    EXPECT_EQ(npe, ThrownClass([&] { java_net_SelectorImpl::nativeSelect(fds, nullptr, 1, 0, 0, flags); }));
    EXPECT_EQ(npe, ThrownClass([&] { java_net_SelectorImpl::nativeSelect(fds, fds, 1, 1, 0, nullptr); }));
    EXPECT_EQ((std::vector<int32_t>(2, kUntouched)), Values(flags));
}

// A descriptor that is not open fails the wait; its flags and the others' read 0.
TEST_F(NetSelect, ADescriptorNotOpenFailsTheWait) {
    int stale = dup(fFull[0]);
    ASSERT_GE(stale, 0);
    close(stale);
    ooArray* flags = Flags(2);
    EXPECT_EQ(0, java_net_SelectorImpl::nativeSelect(Descriptors({fFull[0], stale}), Descriptors({}), 2, 0, -1,
                                                     flags));
    EXPECT_EQ((std::vector<int32_t>{0, 0}), Values(flags));
}

// Descriptors above 1023 do not fit a select set; the wait must still see them.
TEST_F(NetSelect, DescriptorsAbove1023AreWaitedOn) {
    const int high = 1500;
    rlimit limit;
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &limit));
    if (limit.rlim_cur <= rlim_t(high)) {
        if (limit.rlim_max <= rlim_t(high)) GTEST_SKIP() << "the descriptor limit is below " << high;
        rlimit raised = limit;
        raised.rlim_cur = high + 1;
        ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &raised));
    }
    ASSERT_EQ(high, dup2(fFull[0], high));
    ASSERT_EQ(high - 1, dup2(fEmpty[1], high - 1));
    ooArray* flags = Flags(2);
    EXPECT_EQ(1, java_net_SelectorImpl::nativeSelect(Descriptors({high}), Descriptors({high - 1}), 1, 1, -1, flags));
    EXPECT_EQ((std::vector<int32_t>{1, 2}), Values(flags));
    close(high);
    close(high - 1);
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace
