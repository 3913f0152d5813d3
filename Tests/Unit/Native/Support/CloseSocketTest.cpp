// VMSupport.closeSocket wakes a thread blocked on a socket by shutting the socket down:
// the blocked call returns, and the descriptor stays open for its owner to close.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../Threads/ThreadNativesFixture.h"
#include "Native/Support/ooVMSupportNatives.h"
#include "Runtime/Threads/ooThread.h"

namespace {

class CloseSocket : public ThreadNativesTest {};

TEST_F(CloseSocket, ShutsTheBlockedSocketDownAndLeavesTheDescriptorOpen) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    fMain->fBlockedSocket = pair[0];
    EXPECT_EQ(ThrownName([&] { orvo_lang_VMSupport::closeSocket(fSelf); }), "");
    fMain->fBlockedSocket = -1;
    char byte;
    // A read that would block forever now ends at once with end of stream.
    EXPECT_EQ(recv(pair[0], &byte, 1, 0), 0);
    EXPECT_NE(fcntl(pair[0], F_GETFD), -1) << "the owner closes the descriptor, not closeSocket";
    EXPECT_EQ(close(pair[0]), 0);
    close(pair[1]);
}

TEST_F(CloseSocket, ThreadsNotBlockedOnASocketAreLeftAlone) {
    fMain->fBlockedSocket = -1;
    EXPECT_EQ(ThrownName([&] { orvo_lang_VMSupport::closeSocket(fSelf); }), "");
    EXPECT_EQ(ThrownName([&] { orvo_lang_VMSupport::closeSocket(NewThreadObject("no record")); }), "");
    EXPECT_EQ(ThrownName([&] { orvo_lang_VMSupport::closeSocket(nullptr); }), "java/lang/NullPointerException");
}

}  // namespace
