// The global list of initialised critical sections, read by lock dumps.
//
// Sections are appended by ooCriticalSection_Init and unlinked by
// ooCriticalSection_Release. The list is guarded by the thread-queue lock; before that lock
// exists (early start-up, a single thread) it is changed without locking.
#ifndef OO_CRITICAL_SECTION_LIST_H
#define OO_CRITICAL_SECTION_LIST_H

#include "Runtime/Threads/ooCriticalSection.h"

void CriticalSectionListAppend(ooCriticalSectionMD* cs);
void CriticalSectionListUnlink(ooCriticalSectionMD* cs);

// The oldest section on the list, or null; walk with fNext under the thread-queue lock.
ooCriticalSectionMD* CriticalSectionListHead();

// Forgets every section at once (shut-down): each section's links are cleared.
void ClearCriticalSectionList();

#endif  // OO_CRITICAL_SECTION_LIST_H
