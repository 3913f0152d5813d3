// Defining a class from its bytes: the parse over a new record and, when it fails, the
// release of every block already hung off the record (nothing else would free them).
#ifndef OO_CLASS_DEFINITION_H
#define OO_CLASS_DEFINITION_H

#include <cstdint>

struct ooJClass;

// Parses into the record; a failure frees the record's blocks and the exception goes on.
void ParseClassOrRelease(ooJClass* cls, const uint8_t* bytes, uint32_t length, uint32_t* consumed);
void ReleaseClassRecordBlocks(ooJClass* cls);

// The packages java.* hold the class library's own classes, whose package-private members
// include the VM's entry points: only the boot class path may define classes there.
// IsProhibitedPackage tells whether a class name (internal or dotted) lies in one;
// RefuseProhibitedPackage throws SecurityException "Prohibited package name: <package>"
// for such a name and otherwise returns.
bool IsProhibitedPackage(const char* className);
void RefuseProhibitedPackage(const char* className);

#endif  // OO_CLASS_DEFINITION_H
