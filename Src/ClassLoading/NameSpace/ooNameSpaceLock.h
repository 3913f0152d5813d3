// Holding "NameSpace::Lock" across code that may throw.
#ifndef OO_NAME_SPACE_LOCK_H
#define OO_NAME_SPACE_LOCK_H

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Frames/ooLinkFrame.h"

// Enters the name-space lock inside a critical-section link frame and leaves it when the
// object goes out of scope. A Java exception thrown while it is held unwinds the frame,
// which leaves the section; the destructor is then skipped by the long jump and has
// nothing left to do. A null name space takes no lock (records made outside any name
// space have nothing to exclude).
class ooNameSpaceLock {
public:
    explicit ooNameSpaceLock(ooNameSpace* nameSpace) : fLocked(nameSpace != nullptr) {
        if (fLocked) EnterCSectionFrame(&fFrame, nameSpace->fLock);
    }
    ~ooNameSpaceLock() {
        if (fLocked) LeaveCSectionFrame(&fFrame);
    }
    ooNameSpaceLock(const ooNameSpaceLock&) = delete;
    ooNameSpaceLock& operator=(const ooNameSpaceLock&) = delete;

private:
    bool fLocked;
    ooCSectionFrame fFrame;
};

#endif  // OO_NAME_SPACE_LOCK_H
