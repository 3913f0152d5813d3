// Argument-kind strings: a method's return and argument types packed for the call glue,
// interned in the name space so that methods with the same kinds share one string.
//
// The table has 4096 chains of nodes {next, bytes}, each appended at the end of its chain
// under the name-space lock and never freed.
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Utilities/ooCRC32.h"

namespace {
enum ArgumentKind : uint8_t {
    kKindVoid = 1,
    kKindByte = 2,        // boolean, byte
    kKindShort = 3,       // short; char as an argument
    kKindCharReturn = 4,  // char as a return type
    kKindInt = 5,
    kKindFloat = 6,
    kKindReference = 7,
    kKindLong = 8,
    kKindDouble = 9,
};

// At most 255 parameters, a receiver and the return kind: 257 nibbles in 129 bytes and the
// terminating zero. The buffer leaves room for descriptors that break that rule, which
// are cut rather than overrun.
const uint32_t kBufferSize = 256;

struct KindNode {
    KindNode* fNext;
    uint8_t fBytes[1];  // the string and its zero byte
};

// Packs nibbles two per byte, high nibble first.
class KindWriter {
public:
    explicit KindWriter(uint8_t* buffer) : fBuffer(buffer) {}
    void Add(uint8_t kind) {
        if (fNibbles >= 2 * (kBufferSize - 1)) return;
        uint32_t at = fNibbles / 2;
        if (fNibbles % 2 == 0) fBuffer[at] = static_cast<uint8_t>(kind << 4);
        else fBuffer[at] = static_cast<uint8_t>(fBuffer[at] | kind);
        ++fNibbles;
    }
    // Ends the string; its length without the zero byte.
    uint32_t Finish() {
        uint32_t length = (fNibbles + 1) / 2;
        fBuffer[length] = 0;
        return length;
    }

private:
    uint8_t* fBuffer;
    uint32_t fNibbles = 0;
};

// The kind of the type starting at *p, which is left past the type.
uint8_t KindOfType(const char** p, bool isReturn) {
    const char* s = *p;
    char letter = *s;
    if (letter == '[') {
        while (*s == '[') ++s;
        letter = *s;
        if (letter == 'L') {
            while (*s != '\0' && *s != ';') ++s;
        }
        if (*s != '\0') ++s;
        *p = s;
        return kKindReference;
    }
    if (letter == 'L') {
        while (*s != '\0' && *s != ';') ++s;
        *p = *s != '\0' ? s + 1 : s;
        return kKindReference;
    }
    *p = letter != '\0' ? s + 1 : s;
    switch (letter) {
        case 'V': return kKindVoid;
        case 'Z':
        case 'B': return kKindByte;
        case 'S': return kKindShort;
        case 'C': return isReturn ? kKindCharReturn : kKindShort;
        case 'I': return kKindInt;
        case 'F': return kKindFloat;
        case 'J': return kKindLong;
        case 'D': return kKindDouble;
        default: return kKindReference;
    }
}

// The packed kinds of a method descriptor "(...)R" into the buffer; the string's length.
uint32_t PackKinds(const char* descriptor, bool isStatic, uint8_t* buffer) {
    KindWriter writer(buffer);
    const char* returnType = std::strchr(descriptor, ')');
    if (returnType != nullptr) {
        const char* r = returnType + 1;
        writer.Add(KindOfType(&r, true));
    } else {
        writer.Add(kKindVoid);
    }
    if (!isStatic) writer.Add(kKindReference);
    const char* p = descriptor[0] == '(' ? descriptor + 1 : descriptor;
    while (*p != '\0' && *p != ')') writer.Add(KindOfType(&p, false));
    return writer.Finish();
}
}  // namespace

const uint8_t* ooNameSpace::ArgumentKinds(ooMethod* method) {
    uint8_t packed[kBufferSize];
    const char* descriptor = reinterpret_cast<const char*>(method->fSignature->fUTFText);
    uint32_t length = PackKinds(descriptor, (method->fFlags & ooSTATIC) != 0, packed);
    uint32_t bucket = CRC32String(reinterpret_cast<const char*>(packed), length) & (fArgumentKindTableSize - 1);

    ooNameSpaceLock hold(this);
    KindNode** link = reinterpret_cast<KindNode**>(&fArgumentKindTable[bucket]);
    for (; *link != nullptr; link = &(*link)->fNext) {
        const uint8_t* bytes = (*link)->fBytes;
        if (std::strlen(reinterpret_cast<const char*>(bytes)) == length && std::memcmp(bytes, packed, length) == 0)
            return bytes;
    }
    // The node's size is its link word, the string and the zero byte.
    KindNode* node = static_cast<KindNode*>(SafeSystemHeapAlloc(length + 5));
    if (node == nullptr) ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
    node->fNext = nullptr;
    std::memcpy(node->fBytes, packed, length + 1);
    *link = node;
    ++fArgumentKindCount;
    return node->fBytes;
}

const uint8_t* ooMethod::ArgumentKinds(ooMethod* method) {
    if (method->fArgumentKinds == nullptr) {
        ooNameSpace* nameSpace = method->fClass != nullptr ? method->fClass->fNameSpace : nullptr;
        if (nameSpace == nullptr) nameSpace = SystemNameSpace();
        method->fArgumentKinds = const_cast<uint8_t*>(nameSpace->ArgumentKinds(method));
    }
    return static_cast<const uint8_t*>(method->fArgumentKinds);
}
