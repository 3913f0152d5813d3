#include "Runtime/Threads/ooCriticalSectionList.h"

#include "Runtime/Threads/ooThreadQueueLock.h"

namespace {
ooCriticalSectionMD* sHead;
ooCriticalSectionMD* sTail;
}  // namespace

void CriticalSectionListAppend(ooCriticalSectionMD* cs) {
    EnterThreadQueueLock();
    cs->fNext = nullptr;
    cs->fPrev = sTail;
    if (sTail == nullptr) {
        sHead = cs;
    } else {
        sTail->fNext = cs;
    }
    sTail = cs;
    LeaveThreadQueueLock();
}

void CriticalSectionListUnlink(ooCriticalSectionMD* cs) {
    EnterThreadQueueLock();
    // A section that is not on the list (already released, or the list was cleared at
    // shut-down) has no links and is not the head: nothing to unlink.
    bool listed = cs->fPrev != nullptr || cs->fNext != nullptr || sHead == cs;
    if (listed) {
        if (cs->fPrev != nullptr) {
            cs->fPrev->fNext = cs->fNext;
        } else {
            sHead = cs->fNext;
        }
        if (cs->fNext != nullptr) {
            cs->fNext->fPrev = cs->fPrev;
        } else {
            sTail = cs->fPrev;
        }
    }
    cs->fNext = nullptr;
    cs->fPrev = nullptr;
    LeaveThreadQueueLock();
}

ooCriticalSectionMD* CriticalSectionListHead() { return sHead; }

void ClearCriticalSectionList() {
    EnterThreadQueueLock();
    ooCriticalSectionMD* cs = sHead;
    while (cs != nullptr) {
        ooCriticalSectionMD* next = cs->fNext;
        cs->fNext = nullptr;
        cs->fPrev = nullptr;
        cs = next;
    }
    sHead = nullptr;
    sTail = nullptr;
    LeaveThreadQueueLock();
}
