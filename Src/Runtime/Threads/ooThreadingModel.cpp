/*
 * Gives each thread a number by which locks know their owner, found by a method chosen once per
 * process. Identity requests go through one function pointer, which at first leads to the deciding
 * function; that takes a forced model from the environment or starts a probe thread, then replaces
 * the pointer so that later requests reach the chosen function directly. The probe mutex guards
 * the decision and its reset. The process-per-thread flag is separate: it has its own probe and
 * plays no part in the choice.
 */
#include "Runtime/Threads/ooThreadingModel.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/Threads/ooThreadIdentity.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

uint32_t PThreadSelfId() { return static_cast<uint32_t>(pthread_self()); }
uint32_t ProbeAndIdentify();

typedef uint32_t (*IdentityFunction)();
IdentityFunction volatile sThreadingModel = ProbeAndIdentify;
volatile ooThreadingModelKind sModelKind = kModelUndecided;
pthread_mutex_t sProbeMutex = PTHREAD_MUTEX_INITIALIZER;
bool sLinuxThreadsModel;

// An undecided kind maps to pthread_self, so the result can be called whatever the kind.
IdentityFunction FunctionOf(ooThreadingModelKind kind) {
    switch (kind) {
        case kModelGS:
            return ThreadIdFromGS;
        case kModelStackRegion:
            return ThreadIdFromStackRegion;
        case kModelPThreadSelf:
        case kModelUndecided:
            return PThreadSelfId;
    }
    return PThreadSelfId;
}

// What a probe thread reports about itself.
struct ProbeRecord {
    uint32_t fGS;
    int32_t fPID;
    uint32_t fStackWord;
    uint32_t fIdentity;
    ooThreadingModelKind fModel;
    pthread_barrier_t* fBarrier;
};

// A record left undecided gets no identity, and one without a barrier does not wait; discovery
// uses both, since it needs only the raw values.
void* ProbeBody(void* argument) {
    ProbeRecord* record = static_cast<ProbeRecord*>(argument);
    uint32_t local = 0;
    record->fGS = ThreadIdFromGS();
    record->fPID = getpid();
    record->fStackWord = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&local));
    if (record->fModel != kModelUndecided) record->fIdentity = FunctionOf(record->fModel)();
    // Both probe threads stay alive until both have reported: live threads are compared.
    if (record->fBarrier != nullptr) pthread_barrier_wait(record->fBarrier);
    return nullptr;
}

// The join comes before the return because the record lives on the caller's stack and is complete
// only once the thread has ended.
bool RunProbe(ProbeRecord* record, pthread_attr_t* attributes) {
    pthread_t thread;
    if (pthread_create(&thread, attributes, ProbeBody, record) != 0) return false;
    return pthread_join(thread, nullptr) == 0;
}

// Whether two live VM threads, with stacks placed as the VM places small stacks (side by
// side), get distinct identities under the model.
bool ModelGivesDistinctIdentities(ooThreadingModelKind model) {
    const size_t kStack = 64 * 1024;
    const size_t kRegion = 2 * 1024 * 1024;
    void* area = mmap(nullptr, kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return false;
    // Rounds up to a 1 MB boundary, so that both 64 KB stacks lie in one 1 MB region: an area at
    // 0x40080000 gives base 0x40100000 and stacks at 0x40100000 and 0x40110000. The 2 MB mapping
    // leaves room for the rounding.
    uintptr_t base = (reinterpret_cast<uintptr_t>(area) + 0xFFFFF) & ~static_cast<uintptr_t>(0xFFFFF);
    pthread_barrier_t barrier;
    pthread_barrier_init(&barrier, nullptr, 2);
    ProbeRecord records[2] = {};
    pthread_t threads[2];
    int started = 0;
    for (int i = 0; i < 2; i++) {
        records[i].fModel = model;
        records[i].fBarrier = &barrier;
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstack(&attributes, reinterpret_cast<void*>(base + i * kStack), kStack);
        if (pthread_create(&threads[i], &attributes, ProbeBody, &records[i]) == 0) started++;
        pthread_attr_destroy(&attributes);
    }
    if (started == 1) pthread_barrier_wait(&barrier);  // release the lone thread
    for (int i = 0; i < started; i++) pthread_join(threads[i], nullptr);
    pthread_barrier_destroy(&barrier);
    munmap(area, kRegion);
    // The calling thread is alive too, on a stack outside this area, so its identity must differ
    // from both.
    uint32_t mine = FunctionOf(model)();
    return started == 2 && records[0].fIdentity != records[1].fIdentity &&
           records[0].fIdentity != mine && records[1].fIdentity != mine;
}

// A model forced by VARNE_THREADING, or kModelUndecided.
ooThreadingModelKind ForcedModel() {
    // An unknown value counts as no value and leads to discovery.
    const char* value = std::getenv("VARNE_THREADING");
    if (value == nullptr) return kModelUndecided;
    if (std::strcmp(value, "NPTL") == 0) return kModelPThreadSelf;
    if (std::strcmp(value, "LDT") == 0) return kModelGS;
    if (std::strcmp(value, "Shift") == 0) {
        std::printf("Shift\n");
        return kModelStackRegion;
    }
    return kModelUndecided;
}

const char* ModelName(ooThreadingModelKind model) {
    return model == kModelGS ? "LDT" : "Shift";
}

ooThreadingModelKind DiscoverModel() {
    ProbeRecord probe = {};
    if (!RunProbe(&probe, nullptr)) {
        std::printf("ERROR: Failed to discover kernel thread configuration\n");
        VarneExitRuntime(-1, 0);
    }
    uint32_t local = 0;
    uint32_t myStack = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&local));
    uint32_t myGS = ThreadIdFromGS();
    // Equal process ids settle it at once. Otherwise GS is preferred when it is non-zero here and
    // differs in the probe; then the stacks are compared by megabyte, so 0xBFFFF000 and 0x40812000
    // give 0xBFF and 0x408, which differ.
    if (probe.fPID == getpid()) return kModelPThreadSelf;
    if (myGS != 0 && myGS != probe.fGS) return kModelGS;
    if ((myStack >> 20) != (probe.fStackWord >> 20)) return kModelStackRegion;
    return kModelPThreadSelf;
}

ooThreadingModelKind DecideModel() {
    ooThreadingModelKind model = ForcedModel();
    // Only the forced GS and stack-region models are tested with two live threads; a forced NPTL
    // or a discovered model is taken as it is.
    if (model == kModelGS || model == kModelStackRegion) {
        if (!ModelGivesDistinctIdentities(model)) {
            std::printf("VARNE_THREADING=%s refused: threads share one identity under this "
                        "model; using NPTL\n", ModelName(model));
            model = kModelPThreadSelf;
        }
    }
    if (model == kModelUndecided) model = DiscoverModel();
    return model;
}

uint32_t ProbeAndIdentify() {
    pthread_mutex_lock(&sProbeMutex);
    // Several threads may arrive before the pointer changes; those that waited for the mutex find
    // the kind set and skip the decision. Probe threads must not request an identity through the
    // pointer: they would block on this mutex while its holder joins them.
    if (sModelKind == kModelUndecided) {
        ooThreadingModelKind model = DecideModel();
        sThreadingModel = FunctionOf(model);
        sModelKind = model;
        RecordFastTransitionEntries(model == kModelPThreadSelf);
    }
    pthread_mutex_unlock(&sProbeMutex);
    return sThreadingModel();
}

void* PidBody(void* argument) {
    *static_cast<int32_t*>(argument) = getpid();
    return nullptr;
}

}  // namespace

extern "C" uint32_t ooThread_LinuxID(void) { return sThreadingModel(); }
extern "C" uint32_t CurrentLinuxID(void) { return sThreadingModel(); }

// Does not start a decision: the answer stays kModelUndecided until an identity has been
// requested.
ooThreadingModelKind CurrentThreadingModel() { return sModelKind; }
bool UsesProcessPerThread() { return sLinuxThreadsModel; }
void SetProcessPerThread(bool value) { sLinuxThreadsModel = value; }

bool ProbeProcessPerThread() {
    int32_t pid = 0;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, PidBody, &pid) != 0) return false;
    if (pthread_join(thread, nullptr) != 0) return false;
    // A differing process id means one process per thread. When creation or join fails, the flag
    // keeps its earlier value.
    sLinuxThreadsModel = pid != getpid();
    return true;
}

void ResetThreadingModelForTest() {
    pthread_mutex_lock(&sProbeMutex);
    // Both kind and pointer must go back: with the kind still set, the deciding function would
    // skip the decision and call itself through the pointer.
    sModelKind = kModelUndecided;
    sThreadingModel = ProbeAndIdentify;
    RecordFastTransitionEntries(false);
    pthread_mutex_unlock(&sProbeMutex);
}
