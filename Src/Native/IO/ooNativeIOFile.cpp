/*
 * Answers java.io.File's questions about the file system and carries out its changes. A call
 * usually turns the File's path string into an OS path, confines it below the jail root when one
 * is set, makes one or two system calls and frees the path again; a failed system call usually
 * gives 0 or null, not an exception. The path text lives in a stack buffer or, when too long, in a
 * heap block, so code that can throw a Java exception, which would jump past the frees, is kept
 * out of that span or caught first. Nothing is remembered between calls.
 */
#include "Native/IO/ooNativeIOFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/IO/ooConfinedPath.h"
#include "Native/IO/ooNativeFileCommon.h"
#include "Runtime/IO/ooJailPath.h"
#include "Runtime/IO/ooPlatformFile.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "varne.h"

namespace {

// Size of the stack buffers for paths. A longer path goes to the native heap, and the owner tells
// the two apart by comparing the pointer with its buffer before freeing.
const uint32_t kPathBufferSize = 2048;

[[noreturn]] void ThrowNullPointerException() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

[[noreturn]] void ThrowOutOfMemory() {
    ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
}

// Throws for a null File, but the path field itself may be null: callers that use the result
// directly check it first.
ooString* PathOf(ooObject* file) {
    if (file == nullptr) ThrowNullPointerException();
    return *static_cast<ooString**>(WellKnownField(ooWK_java_io_File_path, file));
}

// Runs use(osPath) on the File's OS path and frees the path afterwards; use must not
// throw (a throw would skip the free).
template <typename Use>
auto WithOSPath(ooObject* file, Use use) -> decltype(use("")) {
    char buffer[kPathBufferSize];
    char* path = java_io_File::getOSPath(file, nullptr, buffer, sizeof buffer);
    auto result = use(path);
    if (path != buffer) VarneFree(path);
    return result;
}

// The same for a path that is handed to the system: below a jail root it is resolved
// inside the root first (ooConfinedPath.h), following the last component or not.
template <typename Use>
auto WithSystemPath(ooObject* file, bool followLast, Use use) -> decltype(use("")) {
    return WithOSPath(file, [&](const char* path) {
        ooConfinedPath confined;
        // UTFChars can be read directly because getOSPath, run just before by WithOSPath, has
        // rejected a null path and called EnsureUTF8 on the same string. The release has to wait
        // until use is done with the confined path.
        auto result = use(ConfinePath(PathOf(file)->UTFChars(), path, followLast, &confined));
        ReleaseConfinedPath(&confined);
        return result;
    });
}

// stat with the MustComplete lock given up around it (for the queries that may wait on a
// slow file system), or held.
bool Stat(const char* path, struct stat64* status, bool release) {
    if (!release) return stat64(path, status) == 0;
    // The lock may be held several levels deep; the depth given back here must be passed to the
    // re-entry so that the caller's nesting is restored.
    int depth = ooThread_LeaveMCCompletely();
    bool ok = stat64(path, status) == 0;
    ooThread_EnterMCMultiple(depth);
    ooThread_PulseMC();
    return ok;
}

// Links are followed, so a link whose target is missing counts as a failed stat.
bool StatOf(ooObject* file, struct stat64* status, bool release) {
    return WithSystemPath(file, true, [&](const char* path) { return Stat(path, status, release); });
}

int32_t HasModeBits(ooObject* file, uint32_t bits) {
    struct stat64 status;
    // status is filled only when the stat succeeded, so the order of the two tests matters. For
    // mode 0640 the bit 0400 gives 1 and 0100 gives 0.
    return StatOf(file, &status, false) && (status.st_mode & bits) != 0 ? 1 : 0;
}

// The bits a mode names: the owner's, or everyone's.
uint32_t ModeBits(int32_t mode, bool ownerOnly) {
    switch (mode) {
        case java_io_File::kRead: return ownerOnly ? 0400 : 0444;
        case java_io_File::kWrite: return ownerOnly ? 0200 : 0222;
        case java_io_File::kExecute: return ownerOnly ? 0100 : 0111;
        // An unknown mode has no bits, which setModeNative takes as a refusal.
        default: return 0;
    }
}

// The absolute path of the File as C text (no jail root) in a VarneAlloc block, or null
// when the native heap has no room. Computed as getAbsolutePathNative does.
ooString* AbsolutePath(ooObject* file);

// Names read from a directory, in native-heap blocks; the table grows by 1024 entries.
struct NameTable {
    char** fNames = nullptr;
    uint32_t fCount = 0;
    uint32_t fCapacity = 0;

    // Copies name into a block the table owns. On false the table is still consistent: the entries
    // below fCount are valid and Release can free them.
    bool Add(const char* name) {
        if (fCount == fCapacity) {
            uint32_t capacity = fCount + 1024;
            // The larger block is taken before the old one is freed, so a failed allocation loses
            // no names. The capacity goes 0, 1024, 2048 and so on.
            char** grown = static_cast<char**>(VarneAlloc(capacity * sizeof(char*)));
            if (grown == nullptr) return false;
            if (fNames != nullptr) std::memcpy(grown, fNames, fCount * sizeof(char*));
            VarneFree(fNames);
            fNames = grown;
            fCapacity = capacity;
        }
        size_t length = std::strlen(name);
        char* copy = static_cast<char*>(VarneAlloc(static_cast<uint32_t>(length + 1)));
        if (copy == nullptr) return false;
        std::memcpy(copy, name, length + 1);
        // Counted only once the copy exists, so Release never meets an unfilled entry.
        fNames[fCount++] = copy;
        return true;
    }

    void Release() {
        for (uint32_t i = 0; i < fCount; ++i) VarneFree(fNames[i]);
        VarneFree(fNames);
        // Clearing the fields lets Release run twice: listNative calls it again after
        // ReadDirectory has already released the table on failure.
        fNames = nullptr;
        fCount = fCapacity = 0;
    }
};

// The directory's names; false when it cannot be opened or memory runs out (the table is
// then released).
bool ReadDirectory(const char* path, NameTable* names) {
    // The lock is given up around opendir and around each readdir64, which may wait on the disk,
    // and is held again while the table is filled.
    int depth = ooThread_LeaveMCCompletely();
    DIR* directory = opendir(path);
    ooThread_EnterMCMultiple(depth);
    if (directory == nullptr) return false;
    bool ok = true;
    while (ok) {
        depth = ooThread_LeaveMCCompletely();
        struct dirent64* entry = readdir64(directory);
        ooThread_EnterMCMultiple(depth);
        if (entry == nullptr) break;
        if (java_io_File::isCurrentOrParentName(entry->d_name)) continue;
        // A failed Add ends the loop, and the partial table is released below instead of being
        // passed off as the whole directory.
        ok = names->Add(entry->d_name);
    }
    closedir(directory);
    if (!ok) names->Release();
    return ok;
}

// A String of a name's bytes as UTF-8, or one character a byte when they are not UTF-8.
ooString* NameString(const char* name) {
    ooCatchHandler record;
    // volatile because a throw comes back here by a long jump, after which a plain local changed
    // since OO_TRY would have no dependable value.
    ooString* volatile result = nullptr;
    if (OO_TRY(record)) {
        result = ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(name), -1, false);
    } else {
        // The exception is taken off the record and dropped: bytes that are not UTF-8 are an
        // expected case, handled by the second conversion below.
        TakeCaughtException(&record);
    }
    PopInterpreterTryFrame(&record);
    if (result == nullptr) result = ooString::NewFromCString(name, -1);
    return result;
}

// which chooses the figure: 0 for the total, 1 for the free space, anything else for the space
// usable by ordinary processes.
int64_t Space(ooObject* file, int which) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The new string sits in a frame slot so that a collection during the copy below still finds
    // it. The frame can go once the text is in native memory.
    slots[0] = AbsolutePath(file);
    ooString* absolute = static_cast<ooString*>(slots[0]);
    char buffer[kPathBufferSize];
    uint32_t length = 0;
    char* path = reinterpret_cast<char*>(ooString::CopyUTF8(absolute, reinterpret_cast<uint8_t*>(buffer),
                                                            sizeof buffer, &length, true));
    UnlinkGCFrame(&frame);
    struct statvfs64 status;
    bool ok = statvfs64(path, &status) == 0;
    if (path != buffer) VarneFree(path);
    if (!ok) return 0;
    // The block counts are in units of f_frsize: 1000 blocks of 4096 bytes give 4096000.
    int64_t unit = static_cast<int64_t>(status.f_frsize);
    switch (which) {
        case 0: return unit * static_cast<int64_t>(status.f_blocks);
        case 1: return unit * static_cast<int64_t>(status.f_bfree);
        // f_bavail leaves out the blocks reserved for privileged users, so it can be less than
        // f_bfree. A file system mounted read-only has nothing usable, whatever its counts say.
        default: return (status.f_flag & ST_RDONLY) != 0 ? 0 : unit * static_cast<int64_t>(status.f_bavail);
    }
}

// Chooses among three results: the resolved target for a link, the path joined to the working
// directory for a relative path, and otherwise the File's own path string. A link that cannot be
// resolved falls back to the rule for its path, relative or absolute.
ooString* AbsolutePath(ooObject* file) {
    ooString* path = PathOf(file);
    if (path == nullptr) ThrowNullPointerException();
    bool link = java_io_File::isLinkNative(file) != 0;
    bool absolute = java_io_File::isAbsoluteNative(file) != 0;
    // No new String is made here: the caller gets the very object the File holds.
    if (absolute && !link) return path;
    // The path's text is copied out of the string before anything is allocated.
    uint8_t buffer[kPathBufferSize];
    uint32_t length = 0;
    uint8_t* text = ooString::CopyUTF8(path, buffer, sizeof buffer, &length, true);
    char joined[kPathBufferSize];
    char* made = nullptr;
    if (link && IsConfinedPath(reinterpret_cast<char*>(text))) {
        // Below a jail root the link is resolved inside it, and named as the root sees it.
        made = ResolveInRoot(reinterpret_cast<char*>(text), joined, sizeof joined) ? joined : nullptr;
    } else if (link) {
        // Elsewhere the link is resolved where it really is.
        made = realpath(reinterpret_cast<char*>(text), joined);
    }
    bool resolved = made != nullptr;
    // Without a working directory the prefix is empty, so the join below still has a valid string
    // to work with.
    if (!resolved && !absolute && GetWorkingDirectory(joined) == nullptr) joined[0] = '\0';
    ooCatchHandler record;
    ooString* volatile result = nullptr;
    // Making the String can throw, and text may be a heap block. The exception is caught here, the
    // block freed, and the exception thrown on after that.
    if (OO_TRY(record)) {
        if (resolved) {
            result = ooString::NewAbsolutePath(joined);
        } else if (!absolute) {
            result = ooString::NewJoinedPath(joined, reinterpret_cast<char*>(text));
        }
    }
    PopInterpreterTryFrame(&record);
    if (text != buffer) VarneFree(text);
    if (record.fType != nullptr) ooThrowException(record.fType, record.fValue);
    // result is still null for an absolute link that did not resolve. The path is read again from
    // the File, not taken from the local set before the allocations.
    return result != nullptr ? result : PathOf(file);
}

}  // namespace

// Writes the OS path into buffer, or into a VarneAlloc block when capacity is too small; the
// caller must free the result when it is not buffer. A non-null path is used in place of the
// File's own. The result is never null: a missing path or a failed allocation throws.
char* java_io_File::getOSPath(ooObject* file, ooString* path, char* buffer, uint32_t capacity) {
    if (path == nullptr) path = file == nullptr ? nullptr : PathOf(file);
    if (path == nullptr) ThrowNullPointerException();
    ooString::EnsureUTF8(path);
    const char* text = path->UTFChars();
    uint32_t length = path->UTFLength();
    const char* jail = gCmdLineArgs.fJailRoot;
    // Only absolute paths are put below the root; relative and empty ones are copied as they
    // stand.
    bool confined = length > 0 && text[0] == '/' && jail != nullptr && jail[0] != '\0';
    uint32_t prefix = confined ? static_cast<uint32_t>(std::strlen(jail)) : 0;
    // The root, one '/', the normalised path below it (at most the path plus two bytes).
    uint32_t needed = prefix + length + 3;
    // For the root "/jail" and the path "/a/b", needed is 5 + 4 + 3 = 12. The root and its slash
    // take 6, which leaves 6 for the normalised part: the 4 bytes of the path plus two.
    char* out = buffer;
    if (needed > capacity) {
        out = static_cast<char*>(VarneAlloc(needed));
        if (out == nullptr) ThrowOutOfMemory();
    }
    if (!confined) {
        std::memcpy(out, text, length);
        out[length] = '\0';
        return out;
    }
    // Trailing slashes of the root are cut and one is put back, so "/jail//" and "/jail" both
    // start the result with "/jail/". The loop stops at one character, which keeps a root of "/"
    // intact.
    std::memcpy(out, jail, prefix);
    while (prefix > 1 && out[prefix - 1] == '/') --prefix;
    if (out[prefix - 1] != '/') out[prefix++] = '/';
    // A path that cannot be normalised becomes the root directory itself, never something outside
    // it.
    if (!NormaliseBelowRoot(text, out + prefix, needed - prefix)) out[prefix] = '\0';
    return out;
}

bool java_io_File::isCurrentOrParentName(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Changes one kind of permission for the owner or for everyone and keeps the other bits, so the
// current mode has to be read first. Gives 0 when the mode is unknown, the file cannot be read by
// stat or chmod fails.
int32_t java_io_File::setModeNative(ooObject* self, int32_t mode, int32_t enable, int32_t ownerOnly) {
    uint32_t bits = ModeBits(mode, ownerOnly != 0);
    if (bits == 0) return 0;
    return WithSystemPath(self, true, [&](const char* path) {
        struct stat64 status;
        if (!Stat(path, &status, false)) return 0;
        // Enabling execution for everyone on 0644 gives 0755; disabling the owner's write on 0644
        // gives 0444.
        mode_t changed = enable != 0 ? (status.st_mode | bits) : (status.st_mode & ~bits);
        // The mask drops the file type bits that st_mode also carries and keeps the set-id and
        // sticky bits.
        return chmod(path, changed & 07777) == 0 ? 1 : 0;
    });
}

int32_t java_io_File::nativeExists(ooObject* self) {
    struct stat64 status;
    return StatOf(self, &status, true) ? 1 : 0;
}

int32_t java_io_File::isFileNative(ooObject* self) {
    struct stat64 status;
    return StatOf(self, &status, false) && (status.st_mode & 0x8000) != 0 ? 1 : 0;
}

int32_t java_io_File::isDirectoryNative(ooObject* self) {
    struct stat64 status;
    return StatOf(self, &status, true) && (status.st_mode & 0x4000) != 0 ? 1 : 0;
}

// The last component must not be followed, neither in the confinement nor by the system call, or
// the link's target would be examined instead. The type is a value within the 0xF000 field, so the
// whole field is compared.
int32_t java_io_File::isLinkNative(ooObject* self) {
    return WithSystemPath(self, false, [](const char* path) {
        struct stat64 status;
        return lstat64(path, &status) == 0 && (status.st_mode & 0xF000) == 0xA000 ? 1 : 0;
    });
}

// Gives 1 when some component begins with a dot: "/a/.b/c" does, while "/a/b.c" does not, because
// the b has already cleared componentStart. Only the text is examined, so the path needs no
// resolving for the system.
int32_t java_io_File::isHiddenNative(ooObject* self) {
    return WithOSPath(self, [](const char* path) {
        bool componentStart = true;
        for (const char* p = path; *p != '\0'; ++p) {
            if (*p == '/') {
                componentStart = true;
            } else if (*p == '.') {
                if (componentStart) return 1;
            } else {
                componentStart = false;
            }
        }
        return 0;
    });
}

// Accepts drive-letter forms besides a leading slash or backslash: "C:" and "C:/x" are absolute,
// "C:x" is not.
int32_t java_io_File::isAbsoluteNative(ooObject* self) {
    ooString* path = PathOf(self);
    if (path == nullptr) ThrowNullPointerException();
    ooString::EnsureUTF8(path);
    const char* text = path->UTFChars();
    if (text[0] == '/' || text[0] == '\\') return 1;
    // This test has to come before text[1] is read. In the same way text[2] is read only after a
    // colon was found, so the checks never run past the terminator.
    if (text[0] == '\0') return 0;
    return text[1] == ':' && (text[2] == '\0' || text[2] == '/' || text[2] == '\\') ? 1 : 0;
}

int32_t java_io_File::canReadNative(ooObject* self) { return HasModeBits(self, 0400); }

int32_t java_io_File::canWriteNative(ooObject* self) { return HasModeBits(self, 0200); }

int32_t java_io_File::canExecNative(ooObject* self) { return HasModeBits(self, 0100); }

int32_t java_io_File::setReadOnlyNative(ooObject* self) {
    return WithSystemPath(self, true, [](const char* path) {
        struct stat64 status;
        if (!Stat(path, &status, false)) return 0;
        // 07555 clears the three write bits and leaves the rest: 0644 becomes 0444 and 0755
        // becomes 0555.
        return chmod(path, status.st_mode & 07555) == 0 ? 1 : 0;
    });
}

int32_t java_io_File::setReadNative(ooObject* self, int32_t enable, int32_t ownerOnly) {
    return setModeNative(self, kRead, enable, ownerOnly);
}

int32_t java_io_File::setWriteNative(ooObject* self, int32_t enable, int32_t ownerOnly) {
    return setModeNative(self, kWrite, enable, ownerOnly);
}

int32_t java_io_File::setExecNative(ooObject* self, int32_t enable, int32_t ownerOnly) {
    return setModeNative(self, kExecute, enable, ownerOnly);
}

// A file that cannot be examined gives 0, the same answer as an empty one.
int64_t java_io_File::lengthNative(ooObject* self) {
    struct stat64 status;
    return StatOf(self, &status, false) ? static_cast<int64_t>(status.st_size) : 0;
}

int64_t java_io_File::lastModifiedNative(ooObject* self) {
    struct stat64 status;
    // Only whole seconds are used, so the result is a multiple of 1000.
    return StatOf(self, &status, false) ? static_cast<int64_t>(status.st_mtime) * 1000 : 0;
}

int32_t java_io_File::setLastModifiedNative(ooObject* self, int64_t milliseconds) {
    return WithSystemPath(self, true, [&](const char* path) {
        struct stat64 status;
        if (!Stat(path, &status, false)) return 0;
        struct timeval times[2];
        // utimes sets both times at once, so the access time is read first and written back, to
        // the whole second.
        times[0].tv_sec = status.st_atime;
        times[0].tv_usec = 0;
        // 1234567 milliseconds become 1234 seconds and 567000 microseconds.
        times[1].tv_sec = static_cast<time_t>(milliseconds / 1000);
        times[1].tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
        return utimes(path, times) == 0 ? 1 : 0;
    });
}

int32_t java_io_File::mkdirNative(ooObject* self) {
    // The process's umask takes bits away from 0777. Only the last directory is made; a missing
    // parent gives 0.
    return WithSystemPath(self, false, [](const char* path) { return mkdir(path, 0777) == 0 ? 1 : 0; });
}

int32_t java_io_File::deleteNative(ooObject* self) {
    // unlink does not remove directories, so rmdir is tried after it fails, and that removes only
    // an empty one. The last component is not followed, so deleting a link leaves its target
    // alone.
    return WithSystemPath(self, false,
                          [](const char* path) { return unlink(path) == 0 || rmdir(path) == 0 ? 1 : 0; });
}

int32_t java_io_File::renameToNative(ooObject* self, ooObject* destination) {
    if (destination == nullptr) ThrowNullPointerException();
    char buffer[kPathBufferSize];
    char* from = getOSPath(self, nullptr, buffer, sizeof buffer);
    char otherBuffer[kPathBufferSize];
    ooCatchHandler record;
    char* volatile to = nullptr;
    // getOSPath can throw for the destination while from may be a heap block, so the exception is
    // caught here. As getOSPath never returns null, a null in to means that it threw.
    if (OO_TRY(record)) to = getOSPath(destination, nullptr, otherBuffer, sizeof otherBuffer);
    PopInterpreterTryFrame(&record);
    if (to == nullptr) {
        // The source path is freed before what stopped the second one goes on.
        if (from != buffer) VarneFree(from);
        ooThrowException(record.fType, record.fValue);
    }
    ooConfinedPath confinedFrom;
    ooConfinedPath confinedTo;
    const char* fromPath = ConfinePath(PathOf(self)->UTFChars(), from, false, &confinedFrom);
    const char* toPath = ConfinePath(PathOf(destination)->UTFChars(), to, false, &confinedTo);
    // Both confined paths must stay unreleased until this call is over. An existing destination
    // file is replaced, as rename does on POSIX systems.
    int32_t ok = rename(fromPath, toPath) == 0 ? 1 : 0;
    ReleaseConfinedPath(&confinedFrom);
    ReleaseConfinedPath(&confinedTo);
    if (from != buffer) VarneFree(from);
    if (to != otherBuffer) VarneFree(to);
    return ok;
}

int32_t java_io_File::createNewFileNative(ooObject* self) {
    ooString* path = PathOf(self);
    if (path == nullptr) ThrowNullPointerException();
    int fd = ooNativeFileCommon::openNativeFile(path, "rb");
    if (fd != -1) {
        ooPLATFORM_FileClose(fd);
        return 0;
    }
    fd = ooNativeFileCommon::openNativeFile(path, "wb+");
    // A failed creation gives 0 too, the same answer as for a file that was already there.
    if (fd == -1) return 0;
    ooPLATFORM_FileClose(fd);
    return 1;
}

// Works in two stages: the names are first collected in native memory, then turned into Java
// strings. That way no Java allocation, which may throw, happens while the directory is open.
ooArray* java_io_File::listNative(ooObject* self) {
    if (PathOf(self) == nullptr) ThrowNullPointerException();
    if (!isDirectoryNative(self)) return nullptr;
    NameTable names;
    // The first block of the table is taken before the directory is read, so that a
    // native heap without room is reported rather than taken for an empty directory.
    char** first = static_cast<char**>(VarneAlloc(1024 * sizeof(char*)));
    if (first == nullptr) ThrowOutOfMemory();
    names.fNames = first;
    names.fCapacity = 1024;
    bool ok = WithSystemPath(self, true, [&](const char* path) { return ReadDirectory(path, &names); });
    if (!ok) {
        names.Release();
        return nullptr;
    }
    // An empty directory gives null, just like one that cannot be read; the caller never gets an
    // array of length 0.
    if (names.fCount == 0) {
        names.Release();
        return nullptr;
    }
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooCatchHandler record;
    volatile bool made = false;
    if (OO_TRY(record)) {
        // slots[0] keeps the array alive while the strings are made, and slots[1] keeps each
        // string alive until it is stored.
        slots[0] = ooArrayOf_New(WellKnownClass(ooWK_java_lang_String), static_cast<int32_t>(names.fCount));
        for (uint32_t i = 0; i < names.fCount; ++i) {
            slots[1] = NameString(names.fNames[i]);
            ooArray_StoreObject(static_cast<ooArray*>(slots[0]), static_cast<int32_t>(i), slots[1]);
        }
        made = true;
    }
    PopInterpreterTryFrame(&record);
    // Reached both after success and after a caught exception, so the names are freed exactly once
    // the strings no longer need them.
    names.Release();
    // An allocation that failed is thrown on once the names are freed.
    if (!made) ooThrowException(record.fType, record.fValue);
    return static_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}

ooString* java_io_File::getAbsolutePathNative(ooObject* self) { return AbsolutePath(self); }

ooString* java_io_File::getCanonicalPathNative(ooObject* self) {
    if (!isFileNative(self) && !isLinkNative(self)) {
        ThrowVMException(NewIOException(), "java/io/IOException");
    }
    return AbsolutePath(self);
}

int64_t java_io_File::getTotalSpaceNative(ooObject* self) { return Space(self, 0); }

int64_t java_io_File::getFreeSpaceNative(ooObject* self) { return Space(self, 1); }

int64_t java_io_File::getUsableSpaceNative(ooObject* self) { return Space(self, 2); }

namespace {

// One name serves as both the Java method's name and the C++ function's, so neither can be renamed
// alone. It works only for functions without overloads.
#define OO_FILE_NATIVE(name, signature) {#name, signature, reinterpret_cast<void*>(&java_io_File::name)}

// The signatures are written by hand and the casts hide any mismatch from the compiler: a Java
// boolean (Z) is an int32_t here and a long (J) an int64_t.
const ooNativeMethodRow kRows[] = {
    OO_FILE_NATIVE(nativeExists, "()Z"),
    OO_FILE_NATIVE(isFileNative, "()Z"),
    OO_FILE_NATIVE(isDirectoryNative, "()Z"),
    OO_FILE_NATIVE(isLinkNative, "()Z"),
    OO_FILE_NATIVE(isHiddenNative, "()Z"),
    OO_FILE_NATIVE(isAbsoluteNative, "()Z"),
    OO_FILE_NATIVE(canReadNative, "()Z"),
    OO_FILE_NATIVE(canWriteNative, "()Z"),
    OO_FILE_NATIVE(canExecNative, "()Z"),
    OO_FILE_NATIVE(setReadOnlyNative, "()Z"),
    OO_FILE_NATIVE(setReadNative, "(ZZ)Z"),
    OO_FILE_NATIVE(setWriteNative, "(ZZ)Z"),
    OO_FILE_NATIVE(setExecNative, "(ZZ)Z"),
    OO_FILE_NATIVE(lengthNative, "()J"),
    OO_FILE_NATIVE(lastModifiedNative, "()J"),
    OO_FILE_NATIVE(setLastModifiedNative, "(J)Z"),
    OO_FILE_NATIVE(mkdirNative, "()Z"),
    OO_FILE_NATIVE(deleteNative, "()Z"),
    OO_FILE_NATIVE(renameToNative, "(Ljava/io/File;)Z"),
    OO_FILE_NATIVE(createNewFileNative, "()Z"),
    OO_FILE_NATIVE(listNative, "()[Ljava/lang/String;"),
    OO_FILE_NATIVE(getAbsolutePathNative, "()Ljava/lang/String;"),
    OO_FILE_NATIVE(getCanonicalPathNative, "()Ljava/lang/String;"),
    OO_FILE_NATIVE(getTotalSpaceNative, "()J"),
    OO_FILE_NATIVE(getFreeSpaceNative, "()J"),
    OO_FILE_NATIVE(getUsableSpaceNative, "()J"),
    {nullptr, nullptr, nullptr},
};

#undef OO_FILE_NATIVE

}  // namespace

ooNativeTable kNatives_java_io_File = {"java/io/File", kRows, nullptr, nullptr};

// The window toolkit's file name runs the same functions under its own names.
namespace {
// Both functions read the path through java.io.File's path field, so an object of this class must
// have that field too.
const ooNativeMethodRow kToolkitRows[] = {
    {"isDirectoryNativeORVO", "()Z", reinterpret_cast<void*>(&java_io_File::isDirectoryNative)},
    {"listNativeORVO", "()[Ljava/lang/String;", reinterpret_cast<void*>(&java_io_File::listNative)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_orvo_dwk_ORVOFile = {"orvo/dwk/ORVOFile", kToolkitRows, nullptr, nullptr};
