// The record of pointers handed out to native code. A handful are out at any time, so a
// short list under one mutex serves every thread.
#include <pthread.h>

#include <cstdlib>

#include "Native/JNI/ooJNIInternal.h"

namespace {

struct HandedOut {
    ooHandedOutKind fKind;
    ooObject* fOwner;
    const void* fPointer;
    HandedOut* fNext;
};

pthread_mutex_t sLock = PTHREAD_MUTEX_INITIALIZER;
HandedOut* sList = nullptr;

}  // namespace

void RecordHandedOut(ooHandedOutKind kind, ooObject* owner, const void* pointer) {
    HandedOut* entry = static_cast<HandedOut*>(std::malloc(sizeof(HandedOut)));
    if (entry == nullptr) return;
    entry->fKind = kind;
    entry->fOwner = owner;
    entry->fPointer = pointer;
    pthread_mutex_lock(&sLock);
    entry->fNext = sList;
    sList = entry;
    pthread_mutex_unlock(&sLock);
}

bool TakeHandedOut(ooHandedOutKind kind, ooObject* owner, const void* pointer) {
    HandedOut* found = nullptr;
    pthread_mutex_lock(&sLock);
    for (HandedOut** link = &sList; *link != nullptr; link = &(*link)->fNext) {
        HandedOut* entry = *link;
        if (entry->fKind == kind && entry->fOwner == owner && entry->fPointer == pointer) {
            *link = entry->fNext;
            found = entry;
            break;
        }
    }
    pthread_mutex_unlock(&sLock);
    std::free(found);
    return found != nullptr;
}
