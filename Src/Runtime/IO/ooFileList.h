// The list of every live ooFile, so that VM exit can close what is still open. Guarded
// by "ooFileList::Lock", a leaf lock.
#ifndef OO_FILE_LIST_H
#define OO_FILE_LIST_H

#include "Runtime/Threads/ooCriticalSection.h"

class ooFile;

class ooFileList {
public:
    // The single list; created when it does not exist and create is set, else null.
    static ooFileList* GetFileList(bool create);
    // At exit: destroys every registered file (closing it; files made by new are also
    // freed), then the list itself.
    static void CloseAll();

    void Add(ooFile* file);
    void Remove(ooFile* file);
    int Count();
    // Null outside 0 <= index < count.
    ooFile* Get(int index);

    // Holds the list's lock for its scope.
    class AutoLock {
    public:
        explicit AutoLock(ooFileList* list) : fList(list) { fList->fLock->Enter(); }
        ~AutoLock() { fList->fLock->Leave(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        ooFileList* fList;
    };

private:
    static const int kGrowth = 20;

    ooFileList();
    ~ooFileList();

    ooFile** fFiles;
    int fCapacity;
    int fCount;
    ooCriticalSection* fLock;
};

#endif  // OO_FILE_LIST_H
