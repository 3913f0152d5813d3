// Storage for the texts and records of the option record and the property list.
//
// Every copy the command-line code keeps goes through these calls. The option record's
// texts live on the native heap and the property list on the system heap; what is copied
// before those heaps exist (the first option pass) takes early blocks of system memory.
#ifndef OO_OPTION_STORAGE_H
#define OO_OPTION_STORAGE_H

#include <cstddef>

enum class ooOptionHeap { kNative, kSystem };

// A block of `size` bytes, or null when memory is short.
void* ooCmdLineArgs_Alloc(ooOptionHeap heap, size_t size);
// Frees a block of the same heap; null is ignored.
void ooCmdLineArgs_Free(ooOptionHeap heap, void* block);
// A NUL-terminated copy of `text` (of its first `length` bytes), or null when memory is
// short. A null text is copied as "".
char* ooCmdLineArgs_CopyText(ooOptionHeap heap, const char* text);
char* ooCmdLineArgs_CopyTextN(ooOptionHeap heap, const char* text, size_t length);

#endif  // OO_OPTION_STORAGE_H
