// The natives of orvo.util.JarFile. A missing archive or member answers null, 0 or false;
// only the argument checks and a file that cannot be opened throw.
#include "Native/Classes/ooJarFileNatives.h"

#include <cstdint>
#include <cstring>

#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/Archives/ooKEP.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Classes/ooClassNativeSupport.h"

using namespace ooClassNativeSupport;

namespace {

// openMem compares the first four bytes of a memory block with these two values; a match selects
// the KEP reader, and everything else goes to the JAR reader.
const uint32_t kKEPTag0 = 0x5AB0ACCA;
const uint32_t kKEPTag1 = 0x5AB0ACCB;
const uint32_t kMemberBufferSize = 5000;

// The int fields that hold the records.
int32_t* JarField(ooObject* self) { return static_cast<int32_t*>(WellKnownField(ooWK_orvo_util_JarFile_jar, self)); }
int32_t* KepField(ooObject* self) { return static_cast<int32_t*>(WellKnownField(ooWK_orvo_util_JarFile_priv, self)); }
// The int is widened through intptr_t to form the pointer, the reverse of Word. A field of 0 gives
// null, which the natives below take as no archive of this kind.
ooJAR* JarOf(ooObject* self) { return reinterpret_cast<ooJAR*>(static_cast<intptr_t>(*JarField(self))); }
ooKEP* KepOf(ooObject* self) { return reinterpret_cast<ooKEP*>(static_cast<intptr_t>(*KepField(self))); }
int32_t Word(const void* record) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(record)); }

// Builds the word byte by byte, so neither host byte order nor alignment matters: 5A B0 AC CA
// gives 0x5AB0ACCA. Each byte is made unsigned before its shift, so a high first byte cannot reach
// a sign bit.
uint32_t BigEndianWord(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Reads one member under the name-space lock into a 5000-byte buffer on the stack (a
// larger member comes in a block of the reader's, freed here) and copies it into a new
// byte[]; null when the archive has no such member or no array can be made.
ooArray* ReadMember(ooObject* self, ooString* name, bool isClass) {
    ooJAR* jar = JarOf(self);
    ooKEP* kep = KepOf(self);
    // Tested before the name, so an object without an archive answers null even for a null name.
    if (jar == nullptr && kep == nullptr) return nullptr;
    if (name == nullptr) ThrowNullPointer();
    const char* text = TextOf(name);
    ooNameSpace* ns = SystemNameSpace();
    uint8_t stackBuffer[kMemberBufferSize];
    uint8_t* buffer = stackBuffer;
    // Goes in as the buffer's capacity and, after a successful find, holds the member's size.
    uint32_t length = sizeof stackBuffer;
    ns->Lock();
    int status;
    if (jar != nullptr)
        status = isClass ? jar->FindClass(text, &length, &buffer) : jar->FindResource(text, &length, &buffer, false);
    else
        status = isClass ? kep->FindClass(text, &buffer, &length) : kep->FindResource(text, &length, &buffer);
    ooArray* bytes = nullptr;
    if (status == 0) {
        // The allocation is guarded because the name space is locked here and the reader may have
        // handed over a block; an exception leaving directly would skip both the free and the
        // unlock below.
        ooCatchHandler record;
        if (OO_TRY(record)) {
            bytes = ooArray_New(WellKnownClass(ooWK_byte_Array), static_cast<int32_t>(length));
            std::memcpy(bytes->fByte, buffer, length);
        }
        PopInterpreterTryFrame(&record);
        if (record.fType != nullptr) bytes = nullptr;  // no memory: no member
    }
    // The pointer differs from stackBuffer only when the reader put its own block there. This must
    // come after the copy above, and it also runs when the allocation failed.
    if (buffer != stackBuffer) NativeFreeBuffer(buffer);
    ns->Unlock();
    return bytes;
}

// The names the archive readers list, each with the character form Java code reads.
ooArray* NamesForJava(ooArray* names) {
    if (names == nullptr) return nullptr;
    ooGCFrame frame;
    ooObject* slots[1] = {names};
    ooGCFrame_Push(&frame, slots, sizeof slots);
    names = reinterpret_cast<ooArray*>(slots[0]);
    // The array is reached through the frame slot on each pass, so the loop does not rely on a
    // pointer taken before a ForJava call. ForJava's result is dropped; the array keeps the same
    // string objects.
    for (int32_t i = 0; i < names->fLength; ++i)
        ForJava(static_cast<ooString*>(reinterpret_cast<ooArray*>(slots[0])->fObject[i]));
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}

}  // namespace

void varne_util_JarFile::openFile(ooObject* self, ooString* path, int32_t mode) {
    if (path == nullptr) ThrowNullPointer();
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = self;
    slots[1] = path;
    // One handler covers the whole opening, so a failure of either reader's constructor, and also
    // the out-of-memory throw, reaches the caller as FileNotFoundException.
    ooCatchHandler record;
    if (OO_TRY(record)) {
        const char* text = TextOf(path);
        // The path's ending alone picks the reader: "lib.kep" opens as KEP, "lib.kep.zip" as JAR.
        // The mode matters only for a JAR.
        if (ooString::EndsWith(path, ".kep", 4)) {
            ooKEP* kep = new ooKEP(text, SystemNameSpace());
            if (kep == nullptr) ThrowOutOfMemory();
            *KepField(slots[0]) = Word(kep);
            *JarField(slots[0]) = 0;
        } else {
            ooJAR* jar = new ooJAR(text, SystemNameSpace(), mode != 0);
            if (jar == nullptr) ThrowOutOfMemory();
            *JarField(slots[0]) = Word(jar);
        }
    }
    // Popped before anything is thrown below, so the new exception goes to the caller's handler
    // and not back to this one.
    PopInterpreterTryFrame(&record);
    if (record.fType != nullptr) {
        // Made while the frame is still linked, because the path comes from its slot. The frame is
        // then unlinked before the throw, which does not return here.
        ooObject* notFound = NewFileNotFoundException(static_cast<ooString*>(slots[1]));
        UnlinkGCFrame(&frame);
        ThrowVMException(notFound, "java/io/FileNotFoundException");
    }
    UnlinkGCFrame(&frame);
}

void varne_util_JarFile::openMem(ooObject* self, ooArray* bytes, int32_t offset, int32_t length) {
    if (bytes == nullptr) ThrowNullPointer();
    // Subtracting avoids the overflow that offset + length could have. With 10 bytes, offset 8 and
    // length 3, 8 > 7 throws; offset 7 passes.
    if (offset < 0 || length < 0 || offset > bytes->fLength - length)
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
    // The archive reads the array in place; the Java object keeps the array.
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes->fByte) + offset;
    uint32_t size = static_cast<uint32_t>(length);
    // The size test comes first so that four bytes are there to read. A block of exactly 4 bytes
    // goes to the JAR reader whatever it holds.
    bool kepTag = size > 4 && (BigEndianWord(data) == kKEPTag0 || BigEndianWord(data) == kKEPTag1);
    if (kepTag) {
        ooKEP* kep = new ooKEP(data, size, SystemNameSpace(), "<unnamed>");
        if (kep == nullptr) ThrowOutOfMemory();
        *KepField(self) = Word(kep);
    } else {
        ooJAR* jar = new ooJAR(data, size, SystemNameSpace(), nullptr);
        if (jar == nullptr) ThrowOutOfMemory();
        *JarField(self) = Word(jar);
    }
}

// A KEP counts as loaded once its record exists; a JAR is loaded only if Open succeeds, and this
// call is what triggers it.
int32_t varne_util_JarFile::ensureLoaded(ooObject* self) {
    if (KepOf(self) != nullptr) return 1;
    ooJAR* jar = JarOf(self);
    return jar != nullptr && jar->Open() ? 1 : 0;
}

// The fields are zeroed before the records are deleted, so a second close finds two null pointers,
// and deleting null does nothing.
void varne_util_JarFile::close(ooObject* self) {
    ooKEP* kep = KepOf(self);
    ooJAR* jar = JarOf(self);
    *KepField(self) = 0;
    *JarField(self) = 0;
    delete kep;
    delete jar;
}

int32_t varne_util_JarFile::getNumberOfClasses(ooObject* self) {
    if (ooKEP* kep = KepOf(self)) return kep->ClassCount();
    if (ooJAR* jar = JarOf(self)) return jar->ClassCount();
    return 0;
}

int32_t varne_util_JarFile::getNumberOfResources(ooObject* self) {
    if (ooKEP* kep = KepOf(self)) return kep->ResourceCount();
    if (ooJAR* jar = JarOf(self)) return jar->ResourceCount();
    return 0;
}

ooArray* varne_util_JarFile::getClassNames(ooObject* self) {
    // Both readers take the same selector constants and return an array of names, or null, which
    // NamesForJava passes through.
    if (ooKEP* kep = KepOf(self)) return NamesForJava(kep->Names(kJARClasses));
    if (ooJAR* jar = JarOf(self)) return NamesForJava(jar->Names(kJARClasses));
    return nullptr;
}

ooArray* varne_util_JarFile::getResourceNames(ooObject* self) {
    if (ooKEP* kep = KepOf(self)) return NamesForJava(kep->Names(kJARResources));
    if (ooJAR* jar = JarOf(self)) return NamesForJava(jar->Names(kJARResources));
    return nullptr;
}

ooArray* varne_util_JarFile::getClass(ooObject* self, ooString* name) { return ReadMember(self, name, true); }
ooArray* varne_util_JarFile::getResource(ooObject* self, ooString* name) { return ReadMember(self, name, false); }

ooString* varne_util_JarFile::getName(ooObject* self) {
    ooJAR* jar = JarOf(self);
    ooKEP* kep = KepOf(self);
    if (jar == nullptr && kep == nullptr) return nullptr;
    ooNameSpace* ns = SystemNameSpace();
    ns->Lock();
    ooCatchHandler record;
    ooString* volatile name = nullptr;
    // Caught only so that the name space is unlocked first; the same exception is then thrown
    // again, unlike in ReadMember, where a failure becomes null.
    if (OO_TRY(record)) {
        // A JAR's name string is made anew on each call. A KEP hands out its own string when it
        // has one and otherwise gets one made from its text.
        if (jar != nullptr)
            name = ooString::NewFromCString(jar->NameText(), -1);
        else
            name = kep->Name() != nullptr ? kep->Name() : ooString::NewFromCString(kep->NameText(), -1);
    }
    PopInterpreterTryFrame(&record);
    ns->Unlock();
    if (record.fType != nullptr) ooThrowException(record.fType, record.fValue);
    return ForJava(name);
}

namespace {
// The cast drops the function's type, so the compiler cannot check a signature against its
// function. They must be kept in step by hand: "([BII)V" stands for openMem's array, offset and
// length, with the receiver left out.
#define ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&varne_util_JarFile::function)}
// The two rows named open differ only in signature, which tells them apart. The table carries no
// count, so the null row must stay last.
const ooNativeMethodRow kJarFileRows[] = {
    ROW("open", "(Ljava/lang/String;I)V", openFile),
    ROW("open", "([BII)V", openMem),
    ROW("ensureLoaded", "()Z", ensureLoaded),
    ROW("close", "()V", close),
    ROW("getNumberOfClasses", "()I", getNumberOfClasses),
    ROW("getNumberOfResources", "()I", getNumberOfResources),
    ROW("getClassNames", "()[Ljava/lang/String;", getClassNames),
    ROW("getResourceNames", "()[Ljava/lang/String;", getResourceNames),
    ROW("getClass", "(Ljava/lang/String;)[B", getClass),
    ROW("getResource", "(Ljava/lang/String;)[B", getResource),
    ROW("getName", "()Ljava/lang/String;", getName),
    {nullptr, nullptr, nullptr},
};
#undef ROW
}  // namespace

ooNativeTable kNatives_orvo_util_JarFile = {"orvo/util/JarFile", kJarFileRows, nullptr, nullptr};
