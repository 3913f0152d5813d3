#include "Native/Net/ooSelectorNatives.h"

#include <poll.h>

#include <climits>
#include <vector>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Net/ooNetErrors.h"
#include "Native/Net/ooSocketCall.h"

namespace {
// The readiness a descriptor shows to a wait for reading or writing: an end of stream or
// an error counts as ready, since the next read or write then returns at once.
const short kReadable = POLLIN | POLLRDNORM | POLLRDBAND | POLLHUP | POLLERR;
const short kWritable = POLLOUT | POLLWRNORM | POLLWRBAND | POLLERR;

// The descriptor of entry index of a FileDescriptor array, -1 for a null entry.
int EntryDescriptor(ooArray* fds, int32_t index) {
    ooObject* entry = fds->fObject[index];
    if (entry == nullptr) return -1;
    return *static_cast<int32_t*>(WellKnownField(ooWK_java_io_FileDescriptor_fd, entry));
}

// Adds a poll entry for each usable descriptor among the first count of fds; slots gets,
// for each entry of fds, its place in the poll list or -1 when it takes no part.
void AddEntries(ooArray* fds, int32_t count, short events, std::vector<pollfd>* list, std::vector<int>* slots) {
    for (int32_t i = 0; i < count; ++i) {
        int fd = EntryDescriptor(fds, i);
        if (fd == -1) {
            slots->push_back(-1);
            continue;
        }
        slots->push_back(static_cast<int>(list->size()));
        list->push_back(pollfd{fd, events, 0});
    }
}

// The poll limit in milliseconds: no limit for a negative timeout; a longer one than poll
// takes waits as long as poll allows.
int PollLimit(int64_t timeoutMs) {
    if (timeoutMs < 0) return -1;
    return timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs);
}

// Stores the flag of each taking-part entry whose index lies inside flags: flag when its
// poll entry shows one of ready, else 0.
void StoreFlags(ooArray* flags, int32_t base, const std::vector<int>& slots, const std::vector<pollfd>& list,
                short ready, int32_t flag, bool succeeded) {
    for (size_t i = 0; i < slots.size(); ++i) {
        int64_t index = static_cast<int64_t>(base) + static_cast<int64_t>(i);
        if (slots[i] < 0 || index >= flags->Length()) continue;
        bool set = succeeded && (list[slots[i]].revents & ready) != 0;
        flags->fInt[index] = set ? flag : 0;
    }
}
}  // namespace

// poll rather than select: select's sets stop at descriptor 1023, poll takes any
// descriptor. A descriptor that is not open (POLLNVAL) fails the whole wait, as it would
// for select.
int32_t java_net_SelectorImpl::nativeSelect(ooArray* readFds, ooArray* writeFds, int32_t readCount,
                                            int32_t writeCount, int64_t timeoutMs, ooArray* flags) {
    if (readFds == nullptr || writeFds == nullptr || flags == nullptr) ThrowNetNullPointer();
    if (readCount < 0 || writeCount < 0 || readFds->Length() < readCount || writeFds->Length() < writeCount) {
        return 0;
    }
    std::vector<pollfd> list;
    std::vector<int> readSlots;
    std::vector<int> writeSlots;
    AddEntries(readFds, readCount, kReadable, &list, &readSlots);
    AddEntries(writeFds, writeCount, kWritable, &list, &writeSlots);

    // The wait gives up MustComplete, so no array is touched until it is taken back. A
    // signal (EINTR) ends the wait as a failure, as it interrupts the other socket calls.
    int limit = PollLimit(timeoutMs);
    int result = WithoutMustComplete([&]() { return poll(list.data(), list.size(), limit); });
    bool succeeded = result >= 0;
    for (const pollfd& entry : list) {
        if ((entry.revents & POLLNVAL) != 0) succeeded = false;
    }
    StoreFlags(flags, 0, readSlots, list, kReadable, 1, succeeded);
    StoreFlags(flags, readCount, writeSlots, list, kWritable, 2, succeeded);
    return succeeded ? 1 : 0;
}

namespace {
#define OO_ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&java_net_SelectorImpl::name)}
const ooNativeMethodRow kRows[] = {
    OO_ROW(nativeSelect, "([Ljava/io/FileDescriptor;[Ljava/io/FileDescriptor;IIJ[I)Z"),
    {nullptr, nullptr, nullptr},
};
#undef OO_ROW
}  // namespace

ooNativeTable kNatives_java_net_SelectorImpl = {"java/net/SelectorImpl", kRows, nullptr, nullptr};
