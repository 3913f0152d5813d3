/*
 * Measures the CPU time that tasks use between two samples of /proc. Starting a profile records
 * the CPU totals and each task's tick counts in a table and parks it in a global slot, whose
 * number, counted from 1, is the handle. Reporting takes the table out of its slot, samples again,
 * sorts the tasks by ticks used and looks each busy one up in the VM's thread queue. Taking a
 * table empties the slot under a lock, so a handle works once and the taker frees the table.
 */
#include "Runtime/Dumps/ooThreadCpuProfile.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ooPrintf.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Platform/ooProcStat.h"
#include "Runtime/Threads/ooJThread.h"

namespace {

// Tasks read after the table holds 400 are left out of the profile.
const int kEntries = 400;
const int kSlots = 8;

// One task: its tick counts at the first sample, and the ticks used since, which stay 0 if the
// second sample does not find it.
struct Entry {
    int32_t fPID;
    char fName[16];
    uint64_t fUser;
    uint64_t fSystem;
    uint64_t fUserDelta;
    uint64_t fSystemDelta;
};

struct Table {
    int64_t fStartMillis;
    uint64_t fUser, fSystem, fIdle;
    int32_t fCount;
    Entry fEntries[kEntries];
};

// Slot i holds the table of handle i + 1, or null when free. Access needs sSlotsLock, and a table
// taken out belongs to the taker.
Table* sTables[kSlots];
pthread_mutex_t sSlotsLock = PTHREAD_MUTEX_INITIALIZER;

// Picks the process and task directories out of /proc, passing over entries such as "." and
// "self".
bool IsNumber(const char* name) {
    if (*name == '\0') return false;
    for (; *name != '\0'; ++name)
        if (*name < '0' || *name > '9') return false;
    return true;
}

// Zeroing first gives the callers defined values even if ReadCpuTotals stores nothing.
void ReadTotals(uint64_t* user, uint64_t* system, uint64_t* idle) {
    *user = *system = *idle = 0;
    ReadCpuTotals(user, system, idle);
}

// Calls visit for every task's parsed stat line: each task of a process that lists its
// tasks, else the process's own line.
template <typename Visit>
void ForEachTask(Visit visit) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return;
    // readdir64, as every directory walk of the VM: the 32-bit call can fail with
    // EOVERFLOW where entry offsets are 64-bit.
    while (dirent64* process = readdir64(proc)) {
        if (!IsNumber(process->d_name)) continue;
        // Two directory names of at most 255 bytes and the fixed text come to under 530 bytes, so
        // the paths fit.
        char path[600];
        ooStatLine line;
        std::snprintf(path, sizeof path, "/proc/%s/task", process->d_name);
        DIR* tasks = opendir(path);
        if (tasks == nullptr) {
            std::snprintf(path, sizeof path, "/proc/%s/stat", process->d_name);
            if (ReadStatLine(path, &line)) visit(line);
            continue;
        }
        while (dirent64* task = readdir64(tasks)) {
            if (!IsNumber(task->d_name)) continue;
            std::snprintf(path, sizeof path, "/proc/%s/task/%s/stat", process->d_name, task->d_name);
            // A task may end between the listing and this read; it is then skipped.
            if (ReadStatLine(path, &line)) visit(line);
        }
        closedir(tasks);
    }
    closedir(proc);
}

// The zeroed allocation matters: fCount must start at 0, and TakeSecond writes a delta only when a
// count has grown.
Table* TakeFirst() {
    Table* table = static_cast<Table*>(std::calloc(1, sizeof(Table)));
    if (table == nullptr) return nullptr;
    // Totals and clock are read before the walk here and after it in Report, so the interval they
    // measure encloses both samples of each task.
    ReadTotals(&table->fUser, &table->fSystem, &table->fIdle);
    table->fStartMillis = PlatformCurrentTimeMillis();
    ForEachTask([table](const ooStatLine& line) {
        if (line.fFieldCount < kStatLineMinimumFields || table->fCount >= kEntries) return;
        Entry& e = table->fEntries[table->fCount++];
        e.fPID = line.fPID;
        // Copies all 16 bytes, so the parsed name must end within them for the later strcmp.
        std::memcpy(e.fName, line.fName, sizeof e.fName);
        e.fUser = line.fUserTicks;
        e.fSystem = line.fSystemTicks;
    });
    return table;
}

// Fills in the deltas of tasks already in the table; a task started since the first sample has no
// entry and is ignored.
void TakeSecond(Table* table) {
    ForEachTask([table](const ooStatLine& line) {
        if (line.fFieldCount < kStatLineMinimumFields) return;
        for (int i = 0; i < table->fCount; ++i) {
            Entry& e = table->fEntries[i];
            // The name is compared as well because a PID can be reused by another task in between.
            if (e.fPID != line.fPID || std::strcmp(e.fName, line.fName) != 0) continue;
            // Counts are unsigned, so a smaller second value would wrap; the delta then stays 0.
            // Going from 120 to 150 ticks gives 30.
            if (line.fUserTicks > e.fUser) e.fUserDelta = line.fUserTicks - e.fUser;
            if (line.fSystemTicks > e.fSystem) e.fSystemDelta = line.fSystemTicks - e.fSystem;
        }
    });
}

// Gives -1 for the larger use so that qsort puts it first. Comparing avoids squeezing a 64-bit
// difference into an int.
int ByUseDescending(const void* a, const void* b) {
    const Entry* x = static_cast<const Entry*>(a);
    const Entry* y = static_cast<const Entry*>(b);
    uint64_t ux = x->fUserDelta + x->fSystemDelta, uy = y->fUserDelta + y->fSystemDelta;
    return ux > uy ? -1 : ux < uy ? 1 : 0;
}

// A share of the interval in percent; 0 for an interval in which no tick passed.
double Percent(uint64_t part, uint64_t total) { return total == 0 ? 0.0 : double(part) * 100.0 / double(total); }

uint64_t Delta(uint64_t now, uint64_t before) { return now > before ? now - before : 0; }

// What the thread queue says of a task: its name and Java priority when it is one of
// this VM's threads. Read under the queue's lock, since a thread may end meanwhile.
bool JavaThreadOf(int32_t pid, char* name, size_t size, int32_t* priority) {
    // On a miss, name and priority stay untouched, so the text that Report put in name beforehand
    // stands.
    bool found = false;
    ooJThread::LockThreadQueue();
    for (ooThread* t = ooJThread::ThreadQueue(); t != nullptr && !found; t = t->fThreadQueue_next) {
        if (t->fPID != pid) continue;
        found = true;
        *priority = t->fPriority;
        // StringUTF8, not "%S": the printf engine's check of an object takes the heap
        // lock, which is taken before the thread-queue lock, never under it.
        const char* text = t->fName != nullptr ? StringUTF8(t->fName) : nullptr;
        if (text == nullptr) text = t->fNativeName != nullptr ? t->fNativeName : "";
        oosnprintf(name, size, "%s", text);
    }
    ooJThread::UnlockThreadQueue();
    return found;
}

void OSPriorityText(int32_t pid, char* text, size_t size) {
    errno = 0;
    int priority = getpriority(PRIO_PROCESS, static_cast<id_t>(pid));
    if (priority == -1) {
        oosnprintf(text, size, "----");
    } else if (priority == 0) {
        // With precision 0, printf writes the value 0 as no digits at all, so zero gets its own
        // text.
        oosnprintf(text, size, "   0");
    } else {
        oosnprintf(text, size, "%4.0d", priority);
    }
}

const char kRule[] = "==============================================================\n";

void Report(Table* table, ooOutputStream* out) {
    // The second sample is taken now, so the profile covers the time from the start call to the
    // report call.
    TakeSecond(table);
    int64_t elapsed = PlatformCurrentTimeMillis() - table->fStartMillis;
    uint64_t user, system, idle;
    ReadTotals(&user, &system, &idle);
    uint64_t dUser = Delta(user, table->fUser), dSystem = Delta(system, table->fSystem), dIdle = Delta(idle, table->fIdle);
    // Shares are taken of this sum: 30 user, 10 system and 160 idle ticks make 200, so a task with
    // 20 user ticks shows 10%.
    uint64_t total = dUser + dSystem + dIdle;
    std::qsort(table->fEntries, static_cast<size_t>(table->fCount), sizeof(Entry), ByUseDescending);

    const char* vmName = "";
    // On Linux the main thread's task ID equals the process ID, so this entry gives the name of
    // the VM's own main task.
    int32_t self = static_cast<int32_t>(getpid());
    for (int i = 0; i < table->fCount; ++i)
        if (table->fEntries[i].fPID == self) vmName = table->fEntries[i].fName;

    out->Printf("%s", kRule);
    out->Printf("===================== TOTAL TIME ELAPSED : %0.6f secs\n", double(elapsed) / 1000.0);
    out->Printf("%s", kRule);
    out->Printf("   PID USER  SYS OSPR JPR   TYPE PROCESS/THREAD NAME \n");
    uint64_t javaUser = 0, javaSystem = 0, foreignUser = 0, foreignSystem = 0, otherUser = 0, otherSystem = 0;
    for (int i = 0; i < table->fCount; ++i) {
        const Entry& e = table->fEntries[i];
        if (e.fPID == 0 || e.fUserDelta + e.fSystemDelta == 0) continue;
        // Threads inherit their creator's name unless renamed, so a task with the main task's name
        // is counted as a native thread of the VM.
        bool likeVM = std::strcmp(e.fName, vmName) == 0;
        char name[101];
        oosnprintf(name, sizeof name, "%s", likeVM ? "*native pthread*" : e.fName);
        char javaPriority[16];
        const char* type;
        int32_t priority = 0;
        // The thread queue is asked before the name match counts, so a thread of the VM goes to
        // the Java sums even when its task name equals the main one's.
        if (JavaThreadOf(e.fPID, name, sizeof name, &priority)) {
            oosnprintf(javaPriority, sizeof javaPriority, "%2.0d", priority);
            type = "  varne";
            javaUser += e.fUserDelta;
            javaSystem += e.fSystemDelta;
        } else if (likeVM) {
            oosnprintf(javaPriority, sizeof javaPriority, "--");
            type = "pthread";
            foreignUser += e.fUserDelta;
            foreignSystem += e.fSystemDelta;
        } else {
            oosnprintf(javaPriority, sizeof javaPriority, "--");
            type = "       ";
            otherUser += e.fUserDelta;
            otherSystem += e.fSystemDelta;
        }
        char osPriority[16];
        OSPriorityText(e.fPID, osPriority, sizeof osPriority);
        out->Printf("%6d %3.0f%% %3.0f%% %s %s %s %s\n", e.fPID, Percent(e.fUserDelta, total),
                    Percent(e.fSystemDelta, total), osPriority, javaPriority, type, name);
    }
    out->Printf("%s", kRule);
    out->Printf("Total user time spent in java threads       : %3.0f%%\n", Percent(javaUser, total));
    out->Printf("Total system time spent in java threads     : %3.0f%%\n", Percent(javaSystem, total));
    out->Printf("Total user time spent in foreign pthreads   : %3.0f%%\n", Percent(foreignUser, total));
    out->Printf("Total system time spent in foreign pthreads : %3.0f%%\n", Percent(foreignSystem, total));
    out->Printf("Total user time spent in other processes    : %3.0f%%\n", Percent(otherUser, total));
    out->Printf("Total system time spent in other processes  : %3.0f%%\n", Percent(otherSystem, total));
    out->Printf("%s", kRule);
    out->Printf("Total user time                             : %3.0f%%\n", Percent(dUser, total));
    out->Printf("Total system time                           : %3.0f%%\n", Percent(dSystem, total));
    out->Printf("Total idle time                             : %3.0f%%\n", Percent(dIdle, total));
    out->Printf("%s", kRule);
    out->Flush();
}

// Emptying the slot in the same locked step means that a second call with the same handle gets
// null, so no table is reported or freed twice.
Table* TakeSlot(int32_t handle) {
    if (handle < 1 || handle > kSlots) return nullptr;
    pthread_mutex_lock(&sSlotsLock);
    Table* table = sTables[handle - 1];
    sTables[handle - 1] = nullptr;
    pthread_mutex_unlock(&sSlotsLock);
    return table;
}

}  // namespace

// Samples before taking the lock, so the slow walk of /proc holds nobody up. Returns 0 when memory
// or slots run out, which is never a valid handle.
int32_t ThreadCpuProfileStart() {
    Table* table = TakeFirst();
    if (table == nullptr) return 0;
    int32_t handle = 0;
    pthread_mutex_lock(&sSlotsLock);
    for (int i = 0; i < kSlots && handle == 0; ++i) {
        if (sTables[i] == nullptr) {
            sTables[i] = table;
            handle = i + 1;
        }
    }
    pthread_mutex_unlock(&sSlotsLock);
    // With all eight slots taken, no one else owns the new table.
    if (handle == 0) std::free(table);
    return handle;
}

// An unknown or used handle prints nothing. A null out sends the report to file descriptor 1.
void ThreadCpuProfileReport(int32_t handle, ooOutputStream* out) {
    Table* table = TakeSlot(handle);
    if (table == nullptr) return;
    ooFileOutputStream standardOutput(1);
    Report(table, out != nullptr ? out : &standardOutput);
    std::free(table);
}

// Freeing null does nothing, so an unknown or used handle has no effect.
void ThreadCpuProfileDiscard(int32_t handle) { std::free(TakeSlot(handle)); }
