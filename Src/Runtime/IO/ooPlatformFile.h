// The POSIX file layer: every file access of the VM and of the java.io natives.
//
// Descriptors are plain ints (-1 = none), positions signed 64-bit values. Every call
// that may block gives up the caller's MustComplete lock around the system call and
// polls afterwards, so file I/O never holds up a stop-the-world; every call but Sync
// writes a line to the file activity log when VARNEFILEACTIVITYLOG names one.
#ifndef OO_PLATFORM_FILE_H
#define OO_PLATFORM_FILE_H

#include <cstdint>

// Mode letters, left to right from read-only: "r" read-only, "w" write-only creating and
// truncating, "a" write-only creating and appending, "+" read-write, "s" synchronous
// writes, "x" only a file that does not exist yet; other letters ("b") are ignored. New files get 0666 less the process umask.
// Result: the descriptor, or -1.
int ooPLATFORM_FileOpen(const char* path, const char* mode);
// The same for files the VM creates for diagnostics (logs, dumps, reports): new files get
// mode 0600, and a symbolic link as the last path component is refused.
int ooPLATFORM_FileOpenPrivate(const char* path, const char* mode);
// Opens relative (normalised, see ooJailPath.h) below the directory root, never leaving
// it, not even through a symbolic link. Logged as the path root/relative.
int ooPLATFORM_FileOpenInRoot(const char* root, const char* relative, const char* mode);
// The same for a diagnostic file below the root: mode 0600 when created, and a symbolic
// link as the last component is refused.
int ooPLATFORM_FileOpenPrivateInRoot(const char* root, const char* relative, const char* mode);
// 0, or -1 when close failed.
int ooPLATFORM_FileClose(int fd);
// Reads size * count bytes, going on after short reads and interrupted calls until all
// are read, the file ends or an error occurs. Result: whole items read (0 at the end of
// the file), or -1 when an error occurred before anything was read.
int ooPLATFORM_FileRead(void* buffer, int size, int count, int fd);
// One read of at most length bytes (repeated only when a signal interrupts it), for
// streams that hand back what a pipe or terminal holds now rather than wait for more.
// Result: the bytes read, 0 at the end of the file, or -1 on error.
int ooPLATFORM_FileReadOnce(void* buffer, int length, int fd);
// Writes size * count bytes, going on after short writes and interrupted calls. Result:
// whole items written, or -1 when an error occurred before anything was written.
int ooPLATFORM_FileWrite(const void* data, int size, int count, int fd);
// whence 0, 1 or 2 as for lseek. Result 0, or -1.
int ooPLATFORM_FileSeek(int fd, int64_t offset, int whence);
// Stores the current position. Result 0, or -1 (nothing stored).
int ooPLATFORM_FileTell(int fd, int64_t* position);
// Moves to the position from the start. Result 0, or -1.
int ooPLATFORM_FileSetPos(int fd, const int64_t* position);
// fsync's status; writes no log line.
int ooPLATFORM_FileSync(int fd);

// Stores "" and then the working directory into a buffer of 2048 bytes; getcwd's result.
char* GetWorkingDirectory(char* buffer);

#endif  // OO_PLATFORM_FILE_H
