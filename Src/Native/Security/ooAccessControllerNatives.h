// The natives of java.security.AccessController: running an action under a privileged
// mark on the current thread's stack (a privileged link frame holding the given access-
// control context or none), and the protection domains of the code on the stack down to
// the nearest mark.
#ifndef OO_ACCESS_CONTROLLER_NATIVES_H
#define OO_ACCESS_CONTROLLER_NATIVES_H

struct ooArray;
struct ooClass;
struct ooNativeTable;
struct ooObject;

struct java_security_AccessController {
    // The action's result. An exception of the action passes unchanged, except that the
    // exception forms wrap a checked one in PrivilegedActionException. The mark is always
    // gone again when they return or throw.
    static ooObject* cniDoPrivilegedAction(ooObject* action);
    static ooObject* cniDoPrivilegedActionIn(ooObject* action, ooObject* context);
    static ooObject* cniDoPrivilegedExceptionAction(ooObject* action);
    static ooObject* cniDoPrivilegedExceptionActionIn(ooObject* action, ooObject* context);
    // The contexts of privileged marks and the domains of the frames' classes from the
    // caller's caller outwards, stopping two Java frames after the nearest mark, then the
    // thread's inherited context; slots that receive nothing stay null.
    static ooArray* getStackProtectionDomains(ooObject* thread);
    static ooObject* getSystemProtectionDomain();
    static ooObject* getClassProtectionDomain(ooClass* cls);
};

extern ooNativeTable kNatives_java_security_AccessController;

#endif  // OO_ACCESS_CONTROLLER_NATIVES_H
