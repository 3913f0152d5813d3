#include "Native/Net/ooSocketList.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "Native/Net/ooSocketCall.h"
#include "Runtime/IO/ooDescriptorOwner.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {
const int kGrowth = 20;
// Created without a lock: the first socket is made on a Java thread after start-up.
SocketList* sInstance = nullptr;

// Sends the wake-up signal to the descriptor's owner thread, if it has one, without
// closing the descriptor.
void WakeOwner(int fd) {
    if (gCmdLineArgs.fNoSignalOnNetClose) return;
    struct f_owner_ex owner;
    if (fcntl(fd, F_GETOWN_EX, &owner) != 0 || owner.type != F_OWNER_TID) return;
    if (owner.pid > 0) syscall(SYS_tgkill, getpid(), owner.pid, WakeUpSignal());
}

void SetBlockedSocket(int fd) {
    if (ooThread* thread = ooThread_Current()) thread->fBlockedSocket = fd;
}

void WakeUpHandler(int) {}

// The wake-up signal must interrupt the blocked call (no SA_RESTART) and do nothing else;
// by default it would end the process. A handler installed elsewhere is kept.
void InstallWakeUpHandler() {
    struct sigaction current = {};
    if (sigaction(WakeUpSignal(), nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction action = {};
    action.sa_handler = WakeUpHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(WakeUpSignal(), &action, nullptr);
}

class ooListLock {
public:
    explicit ooListLock(pthread_mutex_t* lock) : fLock(lock) { pthread_mutex_lock(fLock); }
    ~ooListLock() { pthread_mutex_unlock(fLock); }

private:
    pthread_mutex_t* fLock;
};
}  // namespace

SocketList::SocketList() : fTable(nullptr), fCapacity(kGrowth), fCount(0) {
    fTable = static_cast<Entry*>(VarneAlloc(sizeof(Entry) * kGrowth));
    pthread_mutex_init(&fLock, nullptr);
}

SocketList* SocketList::Instance(bool create) {
    if (sInstance == nullptr && create) {
        void* memory = VarneAlloc(sizeof(SocketList));
        InstallWakeUpHandler();
        if (memory != nullptr) sInstance = new (memory) SocketList();
    }
    return sInstance;
}

SocketList::Entry* SocketList::Find(int fd) {
    for (int i = 0; i < fCount; ++i) {
        if (fTable[i].fFd == fd) return &fTable[i];
    }
    return nullptr;
}

void SocketList::RemoveAt(int index) {
    std::memmove(&fTable[index], &fTable[index + 1], sizeof(Entry) * (fCount - index - 1));
    --fCount;
}

void SocketList::Add(int fd) {
    // The table grows outside the lock: an allocation may start a collection, which waits
    // for every thread to stop, and a thread back from a blocked call waits for this lock
    // with MustComplete held, so it would never stop.
    Entry* spare = nullptr;
    int spareCapacity = 0;
    for (;;) {
        Entry* retired = nullptr;
        bool added = false;
        {
            ooListLock lock(&fLock);
            if (fCount == fCapacity && spareCapacity > fCapacity) {
                std::memcpy(spare, fTable, sizeof(Entry) * fCount);
                retired = fTable;
                fTable = spare;
                fCapacity = spareCapacity;
                spare = nullptr;
            }
            if (fCount < fCapacity) {
                fTable[fCount++] = Entry{fd, 0, false};
                added = true;
            } else {
                spareCapacity = fCapacity + kGrowth;
            }
        }
        if (retired != nullptr) VarneFree(retired);
        if (added) {
            if (spare != nullptr) VarneFree(spare);
            return;
        }
        if (spare != nullptr) VarneFree(spare);
        spare = static_cast<Entry*>(VarneAlloc(sizeof(Entry) * spareCapacity));
        if (spare == nullptr) return;  // the socket still works; only the exit close misses it
    }
}

void SocketList::Remove(int fd) {
    ooListLock lock(&fLock);
    for (int i = 0; i < fCount; ++i) {
        if (fTable[i].fFd == fd) {
            RemoveAt(i);
            return;
        }
    }
}

bool SocketList::BeginCall(int fd) {
    ooListLock lock(&fLock);
    Entry* entry = Find(fd);
    if (entry == nullptr || entry->fClosePending) return false;
    ++entry->fBlockedCalls;
    SetDescriptorOwner(fd, false);
    SetBlockedSocket(fd);
    return true;
}

bool SocketList::EndCall(int fd) {
    ooListLock lock(&fLock);
    SetBlockedSocket(-1);
    Entry* entry = Find(fd);
    if (entry == nullptr) return true;  // closed at exit meanwhile
    --entry->fBlockedCalls;
    if (!entry->fClosePending) {
        if (entry->fBlockedCalls == 0) SetDescriptorOwner(fd, true);
        return false;
    }
    if (entry->fBlockedCalls == 0) {
        close(fd);
        RemoveAt(static_cast<int>(entry - fTable));
    }
    return true;
}

void SocketList::Close(int fd) {
    ooListLock lock(&fLock);
    Entry* entry = Find(fd);
    if (entry != nullptr && entry->fBlockedCalls > 0) {
        entry->fClosePending = true;
        shutdown(fd, SHUT_RDWR);
        WakeOwner(fd);
        return;
    }
    // A socket no longer listed was closed already (at exit, or by the last call a close
    // woke): its number may belong to another file by now, so it is left alone.
    if (entry == nullptr) return;
    RemoveAt(static_cast<int>(entry - fTable));
    CloseDescriptor(fd);
}

int SocketList::CloseAll() {
    SocketList* list = sInstance;
    if (list == nullptr) return 0;
    {
        ooListLock lock(&list->fLock);
        int kept = 0;
        for (int i = 0; i < list->fCount; ++i) {
            Entry entry = list->fTable[i];
            if (entry.fFd == -1) continue;
            struct linger reset = {1, 0};
            setsockopt(entry.fFd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            // Neither call waits (linger 0 resets at once), so both are made with MustComplete
            // held: a thread that waits to re-take it must not hold the list's lock.
            shutdown(entry.fFd, SHUT_RDWR);
            if (entry.fBlockedCalls > 0) {
                // The shutdown wakes the blocked call, whose return closes the descriptor.
                entry.fClosePending = true;
                WakeOwner(entry.fFd);
                list->fTable[kept++] = entry;
                continue;
            }
            CloseDescriptor(entry.fFd);
        }
        // The list itself stays, holding only the sockets whose blocked calls close them.
        list->fCount = kept;
    }
    return 0;
}

void CloseAllSockets() { SocketList::CloseAll(); }

bool BeginSocketCall(int fd) {
    SocketList* list = SocketList::Instance(false);
    return list != nullptr && list->BeginCall(fd);
}

void CloseSocketOfBlockedCall(int fd) {
    if (SocketList* list = SocketList::Instance(false)) list->Close(fd);
}

bool EndSocketCall(int fd) {
    SocketList* list = SocketList::Instance(false);
    return list == nullptr || list->EndCall(fd);
}
