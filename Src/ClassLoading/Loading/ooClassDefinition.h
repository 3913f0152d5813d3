// Defining a class from its bytes: the parse over a new record and, when it fails, the
// release of every block already hung off the record (nothing else would free them).
#ifndef OO_CLASS_DEFINITION_H
#define OO_CLASS_DEFINITION_H

#include <cstdint>

struct ooJClass;

// Parses into the record; a failure frees the record's blocks and the exception goes on.
void ParseClassOrRelease(ooJClass* cls, const uint8_t* bytes, uint32_t length, uint32_t* consumed);
void ReleaseClassRecordBlocks(ooJClass* cls);

#endif  // OO_CLASS_DEFINITION_H
