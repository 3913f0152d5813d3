// The threading model: how threads identify themselves as lock owners, and whether the
// kernel runs one process per thread.
//
// The first ooThread_LinuxID call decides the model: VARNE_THREADING may force one
// ("NPTL": pthread_self, "LDT": the GS register, "Shift": the 1 MB stack region), otherwise
// a probe thread shows which one gives distinct identities. A forced model under which two
// live threads share an identity is refused: lock ownership would be confused.
#ifndef OO_THREADING_MODEL_H
#define OO_THREADING_MODEL_H

#include <cstdint>

enum ooThreadingModelKind { kModelUndecided, kModelPThreadSelf, kModelGS, kModelStackRegion };

ooThreadingModelKind CurrentThreadingModel();
// The one-process-per-thread flag: a thread's OS id is then getpid().
bool UsesProcessPerThread();
void SetProcessPerThread(bool value);
// Runs a thread that reports its process id; true and the flag set when both calls worked.
bool ProbeProcessPerThread();

// Forgets the decision so that the next identity request decides again (tests only; no
// lock may be held, since owners were recorded under the old model).
void ResetThreadingModelForTest();

#endif  // OO_THREADING_MODEL_H
