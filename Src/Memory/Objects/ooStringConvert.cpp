// Copies of a string's text, class-name conversions, concatenation and paths.
#include "Memory/Objects/ooString.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Text/ooUTF8.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "varne.h"

namespace {
[[noreturn]] void ThrowOutOfMemory() {
    ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
}

void ConvertSeparators(char* text, uint32_t n, bool toDots) {
    // Both separators are single bytes below 0x80, which do not occur inside a multi-byte UTF-8
    // sequence, so swapping them leaves the byte and character counts as they were.
    char from = toDots ? '/' : '.', to = toDots ? '.' : '/';
    for (uint32_t i = 0; i < n; ++i)
        if (text[i] == from) text[i] = to;
}

// A VarneAlloc block of n bytes; OutOfMemoryError when none can be had.
char* NewBlock(uint32_t n) {
    char* block = static_cast<char*>(VarneAlloc(n));
    if (block == nullptr) ThrowOutOfMemory();
    return block;
}

// A new UTF-8 string of the two byte runs joined. The runs are re-read through the getters
// after the allocation, which may move the strings they live in.
template <typename First, typename Second>
ooString* Join(uint32_t firstLength, uint32_t secondLength, First first, Second second) {
    uint32_t total = firstLength + secondLength;
    if (total >= ooString::kMaxUTFLength) ThrowOutOfMemory();
    // Null bytes make NewFromUTF8 reserve the space without filling it. One byte more than the
    // text is requested, hence the >= in the limit test, and the true lengths are set below.
    ooString* result = ooString::NewFromUTF8(nullptr, static_cast<int32_t>(total + 1), false);
    std::memcpy(result->fUTFText, first(), firstLength);
    std::memcpy(result->fUTFText + firstLength, second(), secondLength);
    result->fUTFText[total] = 0;
    result->SetUTFLength(total);
    // Recounted because NewFromUTF8 took each unset byte as a character: "ab" joined to the bytes
    // C3 A9 makes 4 bytes but 3 characters.
    result->fCharLength = static_cast<int32_t>(UTF8CountCharsBounded(result->fUTFText, total));
    return result;
}

// Holds up to two strings across an allocation.
class ooHeldStrings {
public:
    // No destructor unlinks the frame, so a method that returns normally must call Pop and use the
    // pointer it gives back. An unused slot may be null.
    ooHeldStrings(ooString* a, ooString* b) : fSlots{a, b} {
        ooGCFrame_Push(&fFrame, fSlots, sizeof fSlots);
    }
    ooString* At(int i) const { return static_cast<ooString*>(fSlots[i]); }
    template <typename Result>
    Result* Pop(Result* result) {
        return static_cast<Result*>(ooGCFrame_Pop(&fFrame, result));
    }

private:
    ooGCFrame fFrame;
    ooObject* fSlots[2];
};
}  // namespace

uint8_t* ooString::CopyUTF8(ooString* string, uint8_t* buffer, uint32_t capacity,
                            uint32_t* length, bool grow) {
    uint32_t n = Length(string);
    uint8_t* target = buffer;
    // Equality counts as too small, since the NUL needs a byte: 5 bytes with a capacity of 5 go to
    // a 6-byte block with grow, or are cut to 4 without. A result other than buffer tells the
    // caller there is a block to free.
    if (n >= capacity) {
        if (grow) {
            target = reinterpret_cast<uint8_t*>(NewBlock(n + 1));
        } else if (capacity == 0) {
            *length = 0;
            return buffer;
        } else {
            n = capacity - 1;
        }
    }
    std::memcpy(target, string->fUTFText, n);
    target[n] = 0;
    *length = n;
    return target;
}

ooArray* ooString::GetUTF8Bytes(ooString* string) {
    if (string == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooHeldStrings held(string, nullptr);
    // Length runs first because it makes the UTF-8 form copied below. The array gets the n bytes
    // without the NUL.
    uint32_t n = Length(string);
    ooArray* bytes = ooArray_New(ooObjectModel_Services().fByteArrayClass, static_cast<int32_t>(n));
    std::memcpy(bytes->fByte, held.At(0)->fUTFText, n);
    return held.Pop(bytes);
}

ooString* ooString::ConvertClassName(ooString* string, bool toDots) {
    ooHeldStrings held(string, nullptr);
    uint32_t n = Length(string);
    // The source address stays good during the allocation: held keeps the string alive, and its
    // text is either a separate block or inside an object that the heap does not move. The
    // separators are changed in the copy, so the original keeps its text.
    ooString* result = NewFromUTF8(held.At(0)->fUTFText, static_cast<int32_t>(n), false);
    ConvertSeparators(reinterpret_cast<char*>(result->fUTFText), n, toDots);
    return held.Pop(result);
}

char* ooString::CopyConvertedName(ooString* string, char* buffer, uint32_t capacity, bool toDots) {
    uint32_t n = Length(string);
    // A 9-byte name needs a capacity of 10. The caller compares the result with buffer to know
    // whether to free it.
    char* target = n < capacity ? buffer : NewBlock(n + 1);
    std::memcpy(target, string->fUTFText, n);
    target[n] = 0;
    ConvertSeparators(target, n, toDots);
    return target;
}

ooString* ooString::Concat(ooString* a, ooString* b) {
    ooHeldStrings held(a, b);
    // Both UTF-8 forms are made before Join runs, because its getters read fUTFText unchecked.
    // Neither argument may be null.
    uint32_t first = Length(a), second = Length(b);
    ooString* result = Join(first, second, [&] { return held.At(0)->fUTFText; },
                            [&] { return held.At(1)->fUTFText; });
    return held.Pop(result);
}

ooString* ooString::ConcatStringAndUTF(ooString* a, const char* text) {
    ooHeldStrings held(a, nullptr);
    uint32_t first = Length(a);
    // The C text is not held by the frame, so it must not lie inside an object that the allocation
    // could move.
    ooString* result = Join(first, std::strlen(text), [&] { return held.At(0)->fUTFText; },
                            [&] { return text; });
    return held.Pop(result);
}

ooString* ooString::ConcatUTFAndString(const char* text, ooString* b) {
    ooHeldStrings held(b, nullptr);
    uint32_t second = Length(b);
    ooString* result = Join(std::strlen(text), second, [&] { return text; },
                            [&] { return held.At(0)->fUTFText; });
    return held.Pop(result);
}

ooString* ooString::ConcatUTF(const char* text1, const char* text2) {
    return Join(std::strlen(text1), std::strlen(text2), [&] { return text1; },
                [&] { return text2; });
}

ooString* ooString::NewJoinedPath(const char* directory, const char* name) {
    size_t d = std::strlen(directory), n = std::strlen(name);
    // An empty directory also gets a slash, which yields "/name". Both "/a" and "/a/" with "b"
    // yield "/a/b".
    bool slash = d == 0 || directory[d - 1] != '/';
    if (d + n + 2 > INT32_MAX) ThrowOutOfMemory();
    char* text = NewBlock(d + n + 2);
    std::memcpy(text, directory, d);
    if (slash) text[d++] = '/';
    std::memcpy(text + d, name, n + 1);
    // The text is freed before the string is made: NewFromCString may throw.
    ooPointerFrame frame;
    void* blocks[1];
    PushPointerFrame(&frame, blocks, sizeof blocks);
    blocks[0] = text;
    ooString* result = NewFromCString(text, static_cast<int32_t>(d + n));
    PopPointerFrame(&frame);
    VarneFree(text);
    return result;
}

ooString* ooString::NewAbsolutePath(const char* path) {
    bool absolute = path[0] == '/' || path[0] == '\\';
    // With a null buffer getcwd returns a malloc block, which must go back through free and not
    // VarneFree.
    char* directory = absolute ? nullptr : getcwd(nullptr, 0);
    if (!absolute && directory == nullptr) ThrowOutOfMemory();
    size_t d = directory ? std::strlen(directory) : 0, n = std::strlen(path);
    // VarneAlloc is called directly, not through NewBlock, so that the directory can be freed
    // before the throw.
    char* text = static_cast<char*>(VarneAlloc(d + n + 2));
    if (text == nullptr) {
        std::free(directory);
        ThrowOutOfMemory();
    }
    size_t length = 0;
    if (directory) {
        std::memcpy(text, directory, d);
        length = d;
        if (d == 0 || text[d - 1] != '/') text[length++] = '/';
        std::free(directory);
    }
    std::memcpy(text + length, path, n);
    length += n;
    for (size_t i = 0; i < length; ++i)
        if (text[i] == '\\') text[i] = '/';
    // In the working directory /home, "." becomes "/home/." and then "/home/". A final "/.." is
    // kept, because the byte before its last dot is a dot and not a slash.
    if (length > 1 && text[length - 2] == '/' && text[length - 1] == '.') --length;
    ooPointerFrame frame;
    void* blocks[1];
    PushPointerFrame(&frame, blocks, sizeof blocks);
    blocks[0] = text;
    ooString* result = NewFromUTF8(reinterpret_cast<uint8_t*>(text), static_cast<int32_t>(length), false);
    PopPointerFrame(&frame);
    VarneFree(text);
    return result;
}

bool IsPrimitiveTypeName(const char* text) {
    static const char* const kNames[] = {"void", "boolean", "byte",  "char",  "short",
                                         "int",  "long",    "float", "double"};
    // The whole text must match, case included: "int" passes, "Int" and "int[]" do not.
    for (const char* name : kNames)
        if (std::strcmp(text, name) == 0) return true;
    return false;
}
