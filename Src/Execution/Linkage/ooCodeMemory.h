// Executable memory for run-time generated code: generated code is copied into the
// code-copy heap (64 KB) and its pages are made readable, writable and executable.
#ifndef OO_CODE_MEMORY_H
#define OO_CODE_MEMORY_H

#include <cstdint>

// mprotect with read, write and execute on every page that [address, address + length)
// touches. 0 on success, else -1 with errno set.
int MakeCodeExecutable(const void* address, uint32_t length);

// The same, or the end of the process with "FATAL ERROR: cannot make code at %p
// executable (%s)" on stderr: for callers that jump into the code next.
void MakeCodeExecutableOrDie(const void* address, uint32_t length);

// Copies length bytes of code into the code-copy heap (a block rounded up to 4 bytes, at
// least 8; exhaustion throws OutOfMemoryError), makes them executable and returns where
// they went.
void* CopyToCodeMemory(const void* code, uint32_t length);
// The same, or null without a throw when the code-copy heap has no room left.
void* TryCopyToCodeMemory(const void* code, uint32_t length);

#endif  // OO_CODE_MEMORY_H
