// The verifier's class entry (ooNameSpace::VerifyClass) and what the tests ask of it.
#ifndef OO_VERIFY_CLASS_H
#define OO_VERIFY_CLASS_H

#include "ClassLoading/Verifier/ooClassVerifier.h"

struct ooClass;

// Whether preparation verifies the class: the switch for its kind of loader (system
// classes -verify, classes of class-loader objects on unless -noverify), never for
// packed archive classes, array and primitive classes, nor before the core classes are
// up.
bool ClassIsVerified(ooClass* cls);

// Verifies every method with code of a prepared class again and calls the observer with
// the state before each reachable instruction; false when a method does not verify (its
// exception is dropped).
bool ObserveClassTypes(ooClass* cls, ooVerifierObserver observer, void* context);

#endif  // OO_VERIFY_CLASS_H
