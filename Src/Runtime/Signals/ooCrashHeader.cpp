#include "Runtime/Signals/ooCrashHeader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/Options/ooVersion.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// /proc files are read whole up to this size; the command line and the environment are
// cut there at their last complete entry.
const size_t kProcReadSize = 1000;
const size_t kThreadNameSize = 101;

// Reads at most size - 1 bytes of the file; the count, or -1 when it cannot be opened.
ssize_t ReadProcFile(const char* path, char* buffer, size_t size) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    size_t total = 0;
    while (total + 1 < size) {
        ssize_t got = read(fd, buffer + total, size - 1 - total);
        if (got <= 0) break;
        total += static_cast<size_t>(got);
    }
    close(fd);
    buffer[total] = '\0';
    return static_cast<ssize_t>(total);
}

// One write per line, so that other output to the same descriptor falls between lines.
void WriteLine(ooOutputStream* out, const char* text, size_t length) {
    char line[kProcReadSize + 2];
    if (length > kProcReadSize) length = kProcReadSize;
    line[0] = '\t';
    std::memcpy(line + 1, text, length);
    line[length + 1] = '\n';
    out->Write(line, static_cast<int>(length + 2));
}

uint32_t Word(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

void WriteRegisters(ooOutputStream* out, const greg_t* g) {
    out->Printf("\tEAX  : 0x%08X   EBX  : 0x%08X\n", uint32_t(g[REG_EAX]), uint32_t(g[REG_EBX]));
    out->Printf("\tECX  : 0x%08X   EDX  : 0x%08X\n", uint32_t(g[REG_ECX]), uint32_t(g[REG_EDX]));
    out->Printf("\tEDI  : 0x%08X   ESI  : 0x%08X\n", uint32_t(g[REG_EDI]), uint32_t(g[REG_ESI]));
    out->Printf("\tEBP  : 0x%08X   ESP  : 0x%08X\n", uint32_t(g[REG_EBP]), uint32_t(g[REG_ESP]));
}

// Only the context's program counter is known; the dynamic linker names what it can.
void WriteNativeTrace(ooOutputStream* out, uint32_t pc, bool reentered) {
    if (reentered) {
        out->Printf("\nNative stacktrace:\n\t0x%08X : <unknown> (<unknown>)\n\n", pc);
        return;
    }
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(static_cast<uintptr_t>(pc)), &info) == 0) return;
    out->Printf("\nNative stacktrace:\n");
    const char* symbol = info.dli_sname != nullptr ? info.dli_sname : "<unknown>";
    const char* file = info.dli_fname != nullptr ? info.dli_fname : "<unknown>";
    uint32_t start = Word(info.dli_saddr);
    if (start == pc || start == 0) {
        out->Printf("\t0x%08X : %s (%s)\n", pc, symbol, file);
    } else if (pc > start) {
        out->Printf("\t0x%08X : %s+0x%0X (%s)\n", pc, symbol, pc - start, file);
    } else {
        out->Printf("\t0x%08X : %s-0x%0X (%s)\n", pc, symbol, start - pc, file);
    }
    out->Printf("\n");
}

// The file line by line through a 1000-byte buffer, so that files of any length (the
// memory map) are written whole; a longer line is written in pieces.
void WriteProcSection(ooOutputStream* out, const char* title, const char* path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    out->Printf("%s", title);
    char buffer[kProcReadSize];
    size_t held = 0;
    for (;;) {
        ssize_t got = read(fd, buffer + held, sizeof buffer - held);
        if (got <= 0) break;
        held += static_cast<size_t>(got);
        size_t used = 0;
        while (const char* end = static_cast<const char*>(std::memchr(buffer + used, '\n', held - used))) {
            WriteLine(out, buffer + used, static_cast<size_t>(end - (buffer + used)));
            used = static_cast<size_t>(end - buffer) + 1;
        }
        if (used == 0 && held == sizeof buffer) {
            WriteLine(out, buffer, held);
            used = held;
        }
        std::memmove(buffer, buffer + used, held - used);
        held -= used;
    }
    if (held != 0) WriteLine(out, buffer, held);
    close(fd);
    out->Printf("\n");
}

// The end of the last complete NUL-terminated entry of a block read up to the limit.
size_t CompleteEntries(const char* block, size_t size) {
    if (size < kProcReadSize) return size;
    while (size > 0 && block[size - 1] != '\0') size--;
    return size;
}

void WriteCommandLine(ooOutputStream* out, int pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/cmdline", pid);
    char block[kProcReadSize + 1];
    ssize_t size = ReadProcFile(path, block, sizeof block);
    if (size < 0) return;
    size_t end = CompleteEntries(block, static_cast<size_t>(size));
    out->Printf("Startup command line:\n");
    bool first = true;
    for (size_t at = 0; at < end; at += std::strlen(block + at) + 1) {
        out->Printf(first ? "\t%s " : "%s ", block + at);
        first = false;
    }
    out->Printf("\n\n");
}

void WriteEnvironment(ooOutputStream* out, int pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/environ", pid);
    char block[kProcReadSize + 1];
    ssize_t size = ReadProcFile(path, block, sizeof block);
    if (size < 0) return;
    out->Printf("Environment variables:\n");
    // An entry cut off at the limit has no NUL within the block and is left out there.
    WriteEnvironmentNames(out, block, static_cast<size_t>(size));
    out->Printf("\n\n");
}

}  // namespace

const char* CrashSignalName(int signal) {
    switch (signal) {
        case SIGBUS: return "Bus Error";
        case SIGFPE: return "Floating Point Exception";
        case SIGSEGV: return "Segmentation Fault";
        case SIGILL: return "Illegal Instruction";
        case SIGABRT: return "Abort";
        default: return nullptr;
    }
}

void WriteEnvironmentNames(ooOutputStream* out, const char* block, size_t size) {
    size_t at = 0;
    while (at < size) {
        const char* entry = block + at;
        const char* end = static_cast<const char*>(std::memchr(entry, '\0', size - at));
        if (end == nullptr) break;  // cut off by the end of the block
        size_t length = static_cast<size_t>(end - entry);
        const char* equals = static_cast<const char*>(std::memchr(entry, '=', length));
        size_t nameLength = equals != nullptr ? static_cast<size_t>(equals - entry) : length;
        if (length != 0) WriteLine(out, entry, nameLength);
        at += length + 1;
    }
}

void WriteCrashHeader(ooOutputStream* given, int signal, siginfo_t* info, void* context, bool reentered) {
    ooFileOutputStream standardOutput(1);
    ooOutputStream* out = given != nullptr ? given : &standardOutput;
    out->Printf("Orvo Version %s\nBuild options: %s%s\n", kVarneVersion, kVarneBuildOptions,
                reentered ? " [*** CRASH HANDLER REENTRY ***]" : "");
    out->Printf("Orvo Build name: %s\n", kVarneBuildId);

    char name[kThreadNameSize];
    CopyCurrentThreadName(name, sizeof name);
    uint32_t record = Word(ooThread_Current());
    if (const char* signalName = CrashSignalName(signal)) {
        out->Printf("%s in thread \"%s\" [0x%08X] ", signalName, name, record);
    } else {
        out->Printf("Signal %d in thread \"%s\" [0x%08X] ", signal, name, record);
    }
    int pid = getpid();
    int tid = static_cast<int>(syscall(SYS_gettid));
    if (tid != pid) {
        out->Printf("[PID:%d TID:%d] ", pid, tid);
    } else {
        out->Printf("[PID:%d] ", pid);
    }

    if (context == nullptr) {
        out->Printf("\nKernel provided no signal context\n");
    } else {
        const greg_t* g = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
        uint32_t pc = uint32_t(g[REG_EIP]);
        // The bracketed value is the address the fault was about, where the system says.
        out->Printf("\nPC at exception 0x%08X [0x%08X]\n", pc, info != nullptr ? Word(info->si_addr) : 0u);
        WriteRegisters(out, g);
        WriteNativeTrace(out, pc, reentered);
    }

    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    WriteProcSection(out, "Thread status:\n", path);
    std::snprintf(path, sizeof path, "/proc/%d/maps", pid);
    WriteProcSection(out, "Memory map:\n", path);
    WriteProcSection(out, "Memory status:\n", "/proc/meminfo");
    WriteCommandLine(out, pid);
    WriteEnvironment(out, pid);
    out->Flush();
    standardOutput.SetFD(-1);
}
