#include "Runtime/IO/ooDescriptorOwner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "Runtime/Options/ooCmdLineArgs.h"

// The owner is recorded as a thread (F_OWNER_TID): a plain F_SETOWN takes a thread id for
// a process id, which this kernel does not keep. The wake-up goes to that one thread of
// this process with tgkill; kill() would signal whatever process has that id.

int WakeUpSignal() { return SIGRTMAX - 3; }

void SetDescriptorOwner(int fd, bool clear) {
    if (gCmdLineArgs.fNoSignalOnNetClose) return;
    struct f_owner_ex owner;
    owner.type = F_OWNER_TID;
    owner.pid = clear ? 0 : static_cast<pid_t>(syscall(SYS_gettid));
    fcntl(fd, F_SETOWN_EX, &owner);
}

int CloseDescriptor(int fd) {
    pid_t ownerThread = 0;
    if (!gCmdLineArgs.fNoSignalOnNetClose) {
        struct f_owner_ex owner;
        if (fcntl(fd, F_GETOWN_EX, &owner) == 0 && owner.type == F_OWNER_TID)
            ownerThread = owner.pid;
    }
    // A close interrupted by a signal has still released the descriptor on Linux.
    int result = close(fd) == 0 ? 0 : errno;
    if (ownerThread != 0 && ownerThread != -1)
        syscall(SYS_tgkill, getpid(), ownerThread, WakeUpSignal());
    return result;
}
