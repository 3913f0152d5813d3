#include "Runtime/IO/ooFileList.h"

#include <pthread.h>

#include <cstring>
#include <new>

#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/IO/ooFile.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "varne.h"

namespace {

ooFileList* sList;
// Guards making and forgetting the list, which two threads may otherwise do at once.
pthread_mutex_t sListMutex = PTHREAD_MUTEX_INITIALIZER;

}  // namespace

// The list's memory comes from the null-returning form of the native heap: its users hold
// locks (a throw would leave them held) and may be threads without a catch record.
ooFileList::ooFileList() : fFiles(nullptr), fCapacity(kGrowth), fCount(0), fLock(nullptr) {
    fFiles = static_cast<ooFile**>(SafeNativeAlloc(kGrowth * sizeof(ooFile*)));
    if (fFiles == nullptr) fCapacity = 0;
    void* lock = SafeNativeAlloc(sizeof(ooCriticalSection));
    if (lock != nullptr) fLock = new (lock) ooCriticalSection("ooFileList::Lock");
}

ooFileList::~ooFileList() {
    VarneFree(fFiles);
    if (fLock != nullptr) fLock->~ooCriticalSection();
    VarneFree(fLock);
}

ooFileList* ooFileList::GetFileList(bool create) {
    pthread_mutex_lock(&sListMutex);
    if (sList == nullptr && create) {
        void* storage = SafeNativeAlloc(sizeof(ooFileList));
        ooFileList* made = storage != nullptr ? new (storage) ooFileList() : nullptr;
        if (made != nullptr && made->fLock == nullptr) {  // a list without its lock is no list
            made->~ooFileList();
            VarneFree(made);
            made = nullptr;
        }
        sList = made;
    }
    ooFileList* list = sList;
    pthread_mutex_unlock(&sListMutex);
    return list;
}

void ooFileList::Add(ooFile* file) {
    AutoLock lock(this);
    if (fCount == fCapacity) {
        ooFile** grown = static_cast<ooFile**>(SafeNativeAlloc((fCount + kGrowth) * sizeof(ooFile*)));
        if (grown == nullptr) return;  // unregistered: the file is not closed at exit
        if (fCount > 0) std::memcpy(grown, fFiles, fCount * sizeof(ooFile*));
        VarneFree(fFiles);
        fFiles = grown;
        fCapacity = fCount + kGrowth;
    }
    fFiles[fCount++] = file;
}

void ooFileList::Remove(ooFile* file) {
    AutoLock lock(this);
    for (int i = 0; i < fCount; i++) {
        if (fFiles[i] != file) continue;
        std::memmove(fFiles + i, fFiles + i + 1, (fCount - i - 1) * sizeof(ooFile*));
        --fCount;
        return;
    }
}

int ooFileList::Count() {
    AutoLock lock(this);
    return fCount;
}

ooFile* ooFileList::Get(int index) {
    AutoLock lock(this);
    return index >= 0 && index < fCount ? fFiles[index] : nullptr;
}

void ooFileList::CloseAll() {
    ooFileList* list = GetFileList(false);
    if (list == nullptr) return;
    list->fLock->Enter();
    while (list->fCount > 0) {
        ooFile* file = list->fFiles[0];
        list->Remove(file);
        // A file made by new is destroyed and freed; one that lives in its owner's
        // storage (a stack frame, a record) is only closed: its owner ends it.
        if (file->IsOnNativeHeap()) {
            delete file;
        } else {
            file->Close();
        }
    }
    pthread_mutex_lock(&sListMutex);
    sList = nullptr;
    pthread_mutex_unlock(&sListMutex);
    list->fLock->Leave();
    list->~ooFileList();
    VarneFree(list);
}

// The exit procedure registered at start-up.
void CloseAllOpenFiles() { ooFileList::CloseAll(); }
