// The class lock: linking and preparation of a class run under it.
//
// A class defined by a class-loader object shares that object's Java monitor with every
// other class of the loader, so that a loader's Java code and the VM take one lock; a
// class of the system loader has its own critical section "Class::Lock".
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooMonitor.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

void ooClass::Lock(ooClass* cls) {
    if (cls->fClassLoader != nullptr) ooJMonitor_Enter(cls->fClassLoader);
    else ooCriticalSection_Enter(&cls->fClassLock);
}

void ooClass::Unlock(ooClass* cls) {
    // The exit never throws: the caller entered the monitor itself.
    if (cls->fClassLoader != nullptr) ooJMonitor_Exit(cls->fClassLoader, 1);
    else ooCriticalSection_Leave(&cls->fClassLock);
}
