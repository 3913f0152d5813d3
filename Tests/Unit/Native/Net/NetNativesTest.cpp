// The shared parts of the socket natives called directly: the error numbers mapped to the
// network exceptions, the socket list with its blocked-call bookkeeping, and socket
// addresses turned into Java address objects.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../CoreClassesFixture.h"
#include "Native/Net/ooNetAddress.h"
#include "Native/Net/ooNetErrors.h"
#include "Native/Net/ooSocketList.h"
#include "varne.h"

namespace {

class NetNatives : public CoreClassesTest {
protected:
    void SetUp() override {
        CoreClassesTest::SetUp();
        SocketList::CloseAll();
    }
    void TearDown() override {
        SocketList::CloseAll();
        CoreClassesTest::TearDown();
    }

    static bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

    // A fresh UDP socket (a real descriptor, as the list closes what it holds).
    static int NewSocket() { return socket(AF_INET, SOCK_DGRAM, 0); }
};

struct ErrnoCase {
    int fErrno;
    const char* fClass;
};

TEST_F(NetNatives, ErrorNumbersMapToTheirExceptions) {
    const ErrnoCase cases[] = {
        {0, ""},
        {EINTR, "java/net/SocketTimeoutException"},
        {EAGAIN, "java/net/SocketTimeoutException"},
        {ETIMEDOUT, "java/net/SocketTimeoutException"},
        {EMSGSIZE, "java/net/ProtocolException"},
        {EOPNOTSUPP, "java/net/ProtocolException"},
        {EAFNOSUPPORT, "java/net/SocketException"},
        {EADDRINUSE, "java/net/BindException"},
        {EADDRNOTAVAIL, "java/net/SocketException"},
        {ECONNRESET, "java/net/SocketException"},
        {ENOTCONN, "java/net/ConnectException"},
        {ECONNREFUSED, "java/net/ConnectException"},
        {EHOSTUNREACH, "java/net/NoRouteToHostException"},
        {24, "java/net/SocketException"},
        {-1, "java/net/SocketException"},
    };
    for (const ErrnoCase& c : cases) {
        EXPECT_EQ(c.fClass, ThrownClass([&] { ThrowForErrno(c.fErrno); })) << "errno " << c.fErrno;
    }
}

TEST_F(NetNatives, TheListGrowsByTwentyAndKeepsItsOrder) {
    SocketList* list = SocketList::Instance(true);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(20, list->Capacity());
    std::vector<int> fds;
    for (int i = 0; i < 25; ++i) {
        fds.push_back(NewSocket());
        list->Add(fds.back());
    }
    EXPECT_EQ(25, list->Count());
    EXPECT_EQ(40, list->Capacity());
    for (int i = 0; i < 25; ++i) EXPECT_EQ(fds[i], list->Get(i)) << "entry " << i;
    EXPECT_EQ(0, list->Get(25));
    EXPECT_EQ(0, list->Get(-1));

    list->Remove(fds[10]);
    list->Remove(-5);  // never registered: ignored
    EXPECT_EQ(24, list->Count());
    EXPECT_EQ(fds[9], list->Get(9));
    EXPECT_EQ(fds[11], list->Get(10));
    EXPECT_TRUE(IsOpen(fds[10]));  // removing only forgets it
    close(fds[10]);

    SocketList::CloseAll();
    EXPECT_EQ(0, list->Count());
    for (int i = 0; i < 25; ++i) {
        if (i != 10) {
            EXPECT_FALSE(IsOpen(fds[i])) << "entry " << i << " still open";
        }
    }
}

TEST_F(NetNatives, CloseAllWithoutSocketsDoesNothing) {
    EXPECT_EQ(0, SocketList::CloseAll());
    EXPECT_EQ(0, SocketList::CloseAll());
}

// A close while a call is blocked leaves the descriptor to the call: its number cannot be
// handed out again while the call may still use it.
TEST_F(NetNatives, ACloseDuringABlockedCallIsFinishedByTheCall) {
    SocketList* list = SocketList::Instance(true);
    int fd = NewSocket();
    list->Add(fd);
    ASSERT_TRUE(list->BeginCall(fd));
    ASSERT_TRUE(list->BeginCall(fd));  // two calls (a reader and a writer)
    list->Close(fd);
    EXPECT_TRUE(IsOpen(fd));
    EXPECT_FALSE(list->BeginCall(fd));  // no new call on a closing socket
    EXPECT_TRUE(list->EndCall(fd));     // the first reports the close ...
    EXPECT_TRUE(IsOpen(fd));            // ... but the second still holds the number
    EXPECT_TRUE(list->EndCall(fd));
    EXPECT_FALSE(IsOpen(fd));
    EXPECT_EQ(0, list->Count());

    int idle = NewSocket();
    list->Add(idle);
    ASSERT_TRUE(list->BeginCall(idle));
    EXPECT_FALSE(list->EndCall(idle));  // nothing closed it
    list->Close(idle);                  // no call blocked: closed at once
    EXPECT_FALSE(IsOpen(idle));
    EXPECT_EQ(0, list->Count());
}

TEST_F(NetNatives, SocketAddressesBecomeAddressObjects) {
    sockaddr_in v4 = {};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(8080);
    v4.sin_addr.s_addr = htonl(0x7F000001);
    ooObject* a = NewInetAddress(reinterpret_cast<sockaddr*>(&v4));
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(kFamilyIPv4, InetFamily(a));
    EXPECT_EQ(0x7F000001u, InetIPv4(a));
    EXPECT_EQ(8080, PortOfSocketAddress(reinterpret_cast<sockaddr*>(&v4)));

    sockaddr_in6 mapped = {};
    mapped.sin6_family = AF_INET6;
    mapped.sin6_port = htons(53);
    inet_pton(AF_INET6, "::ffff:10.1.2.3", &mapped.sin6_addr);
    ooObject* m = NewInetAddress(reinterpret_cast<sockaddr*>(&mapped));
    EXPECT_EQ(kFamilyIPv4, InetFamily(m));
    EXPECT_EQ(0x0A010203u, InetIPv4(m));
    EXPECT_EQ(53, PortOfSocketAddress(reinterpret_cast<sockaddr*>(&mapped)));

    sockaddr_in6 v6 = {};
    v6.sin6_family = AF_INET6;
    v6.sin6_scope_id = 3;
    inet_pton(AF_INET6, "fe80::1", &v6.sin6_addr);
    ooObject* six = NewInetAddress(reinterpret_cast<sockaddr*>(&v6));
    EXPECT_EQ(kFamilyIPv6, InetFamily(six));
    uint8_t bytes[16];
    uint32_t scope = 0;
    ToIPv6Bytes(six, bytes, &scope);
    EXPECT_EQ(0, std::memcmp(bytes, v6.sin6_addr.s6_addr, 16));
    EXPECT_EQ(3u, scope);
    uint32_t unused = 0;
    EXPECT_FALSE(IPv4ForSocket(six, &unused));  // an IPv4 socket cannot reach it

    sockaddr unknown = {};
    unknown.sa_family = AF_UNIX;
    EXPECT_EQ(nullptr, NewInetAddress(&unknown));
}

TEST_F(NetNatives, IPv6TextIsEightGroupsOfFourDigits) {
    struct Case {
        const char* fAddress;
        const char* fText;
    };
    const Case cases[] = {
        {"::", "0000:0000:0000:0000:0000:0000:0000:0000"},
        {"::1", "0000:0000:0000:0000:0000:0000:0000:0001"},
        {"::ffff:127.0.0.1", "0000:0000:0000:0000:0000:ffff:7f00:0001"},
        {"2001:db8::8:800:200c:417a", "2001:0db8:0000:0000:0008:0800:200c:417a"},
    };
    for (const Case& c : cases) {
        uint8_t bytes[16];
        ASSERT_EQ(1, inet_pton(AF_INET6, c.fAddress, bytes));
        char text[40];
        FormatIPv6Address(bytes, text);
        EXPECT_STREQ(c.fText, text) << c.fAddress;
    }
}

// Only a record of version 12 is kept; any other is refused with the message.
TEST_F(NetNatives, TheExtendedBoardRecordMustBeVersionTwelve) {
    const uint32_t current[2] = {12, 0};
    const uint32_t older[2] = {11, 0};
    struct Case {
        const void* fRecord;
        int fResult;
        const char* fOutput;
    };
    const Case cases[] = {
        {current, 1, ""},
        {older, 0, "Error: BSP_Extended structure does not match VM's Version!\n"},
        {nullptr, 0, "Error: BSP_Extended structure does not match VM's Version!\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        int result = VarneSetExtendedBSP(c.fRecord);
        std::fflush(stdout);
        EXPECT_EQ(c.fOutput, testing::internal::GetCapturedStdout());
        EXPECT_EQ(c.fResult, result);
    }
    EXPECT_EQ(0, VarneSetIPv6());
}

}  // namespace
