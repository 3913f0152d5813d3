/*
 * Builds VM strings from UTF-8, 8-bit or UTF-16 text, makes one text form from the other on
 * demand, and hashes and compares the characters. The factories allocate an object, clear its text
 * fields, write the class word, then attach a UTF-8 text or a char[]. Character access takes the
 * char[] when there is one and decodes the UTF-8 bytes otherwise. An allocation may move strings,
 * so code that needs a second object while it works on a string holds it in a GC frame and reads
 * the pointer back from there.
 */
#include "Memory/Objects/ooString.h"

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooStringChars.h"
#include "Memory/Text/ooUTF8.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {
[[noreturn]] void ThrowOutOfMemory() {
    ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
}
[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

// The valid empty form: no characters, an empty inline UTF-8 text.
void ResetToEmpty(ooString* string) {
    // The const and collectable bits survive and the length becomes 0. An out-of-line text must be
    // freed before this runs, because its address is overwritten here.
    string->fUTFLengthFlags = (string->fUTFLengthFlags & ooString::kFlagMask) | ooString::fFixed;
    string->fLink = nullptr;
    string->fUnicodeOffset = 0;
    string->fCharLength = 0;
    string->fUnicodeChars = nullptr;
    string->fHashCode = 0;
    string->fUTFText = string->fInlineText;
    string->fInlineText[0] = 0;
}

void DropOutOfLineText(ooString* string) {
    if (string->fUTFText != nullptr && !string->HasFlag(ooString::fFixed))
        SafeSystemHeapFree(string->fUTFText);
}

// Where an L-byte UTF-8 form goes: inside the object when the heap does not move objects,
// the text is short and the object has room for it and its NUL; otherwise an out-of-line
// block. Null (after resetting the string) when no block can be had.
uint8_t* PlaceUTF8(ooString* string, uint32_t length) {
    // The text starts at offset 36, inside the 40 instance bytes, so the room test asks for 4
    // bytes more than are used: a 5-byte text needs a payload of 46 and fills bytes 36 to 41 with
    // its NUL. On a compacting heap fUTFText must not point into the object, since a move would
    // leave that address behind.
    bool inlineText = !ooObjectModel_Services().fHeapCompacts() &&
                      length <= ooString::kMaxInlineText &&
                      ooString::HasRoom(string, length + ooString::InstanceSize() + 1);
    if (inlineText) {
        string->SetFlag(ooString::fFixed, true);
        string->fUTFText = string->fInlineText;
        return string->fUTFText;
    }
    uint8_t* block = static_cast<uint8_t*>(SafeSystemHeapAlloc(length + 1));
    if (block == nullptr) return nullptr;
    string->SetFlag(ooString::fFixed, false);
    string->fUTFText = block;
    return block;
}

// Keeps a string reachable while another object is allocated for it.
class ooStringHold {
public:
    // There is no destructor, so a normal path has to call Release, or the frame stays linked
    // after the slots on the stack are gone.
    explicit ooStringHold(ooString* string) : fSlots{string, nullptr} {
        ooGCFrame_Push(&fFrame, fSlots, sizeof fSlots);
    }
    ooString* String() const { return static_cast<ooString*>(fSlots[0]); }
    void Keep(ooObject* other) { fSlots[1] = other; }
    // Unlinks the frame and parks the string as the thread's result.
    ooString* Release() { return static_cast<ooString*>(ooGCFrame_Pop(&fFrame, fSlots[0])); }

private:
    ooGCFrame fFrame;
    ooObject* fSlots[2];
};

ooArray* NewCharArray(int32_t length) {
    return ooArray_New(ooObjectModel_Services().fCharArrayClass, length);
}

// Builds the UTF-16 form of a UTF-8-only string.
void DecodeIntoNewArray(ooStringHold& hold) {
    ooArray* chars = NewCharArray(hold.String()->fCharLength);
    ooString* string = hold.String();
    UTF8DecodeBytes(string->fUTFText, string->UTFLength(), chars->fChar,
                    static_cast<uint32_t>(string->fCharLength));
    ooObject_StoreObject(string, reinterpret_cast<ooObject**>(&string->fUnicodeChars), chars);
    string->fUnicodeOffset = 0;
}


int Sign(int64_t value) { return value < 0 ? -1 : value > 0; }
}  // namespace

uint32_t ooString::ObjectSize(ooString* string) {
    return ooObjectModel_Services().fObjectSize(string);
}

bool ooString::HasRoom(ooString* string, uint32_t n) { return ObjectSize(string) >= n; }

// The extra bytes are room for inline text and are dropped when PlaceUTF8 would put the text
// elsewhere: 10 extra asks for 50 bytes, 100 extra for the plain 40. The class word passed is
// null; InitHeader writes it afterwards.
ooString* ooString::Allocate(uint32_t extra) {
    if (ooObjectModel_Services().fHeapCompacts() || extra > kMaxInlineText) extra = 0;
    return static_cast<ooString*>(ooObjectModel_Services().fAllocObject(
        ooThread_Current(), InstanceSize() + extra, false, nullptr));
}

ooString* ooString::AllocateInterned(uint32_t extra) { return Allocate(extra); }

void ooString::InitHeader(ooString* string) {
    ooClass* stringClass = ooObjectModel_Services().fStringClass;
    string->fVTable = stringClass ? reinterpret_cast<uintptr_t>(stringClass->fCVTable) : 0;
    string->fMonitor = nullptr;
}

// Null bytes need an explicit length. The string then has that many unset bytes, each counted as a
// character, and the caller must fill in the text and correct both lengths, as Join does in
// ooStringConvert.cpp.
ooString* ooString::NewFromUTF8(const uint8_t* bytes, int32_t length, bool interned) {
    uint32_t size = length < 0 ? std::strlen(reinterpret_cast<const char*>(bytes))
                               : static_cast<uint32_t>(length);
    // The byte length shares a 32-bit field with 3 flag bits, which leaves 29 bits, or at most
    // 536870911.
    if (size > kMaxUTFLength) ThrowOutOfMemory();
    ooString* string = Allocate(size);
    ResetToEmpty(string);
    string->SetFlag(fConst, interned);
    InitHeader(string);
    if (size == 0) return string;
    uint8_t* text = PlaceUTF8(string, size);
    if (text == nullptr) {
        ResetToEmpty(string);
        ThrowOutOfMemory();
    }
    if (bytes != nullptr) std::memcpy(text, bytes, size);
    text[size] = 0;
    string->SetUTFLength(size);
    // Bytes and characters differ outside ASCII: C3 A9 is 2 bytes but 1 character. A negative
    // count means malformed input.
    int32_t count = bytes ? UTF8ValidCharacterCount(text, size) : static_cast<int32_t>(size);
    if (count >= 0) {
        string->fCharLength = count;
        return string;
    }
    // The message shows the offending bytes as 8-bit characters.
    ooStringHold hold(string);
    // The block is freed before the reset, which would lose its address. The string is then a
    // valid empty one while the message and the exception are allocated.
    DropOutOfLineText(string);
    ResetToEmpty(string);
    ooString* message = NewFromCString(reinterpret_cast<const char*>(bytes), size);
    hold.Keep(message);
    ooObject* exception = NewUTFDataFormatExceptionWithMessage(message);
    hold.Release();
    ThrowVMException(exception, "java/io/UTFDataFormatException");
}

ooString* ooString::NewFromCString(const char* text, int32_t length) {
    uint32_t size = length < 0 ? std::strlen(text) : static_cast<uint32_t>(length);
    if (size > INT32_MAX) ThrowOutOfMemory();
    ooString* string = Allocate(size);
    ResetToEmpty(string);
    InitHeader(string);
    if (size == 0) return string;
    ooStringHold hold(string);
    ooArray* chars = NewCharArray(static_cast<int32_t>(size));
    string = hold.String();
    // The cast keeps bytes from 0x80 up positive: 0xE9 becomes 0x00E9, where a signed char would
    // widen to 0xFFE9.
    for (uint32_t i = 0; i < size; ++i) chars->fChar[i] = static_cast<uint8_t>(text[i]);
    ooObject_StoreObject(string, reinterpret_cast<ooObject**>(&string->fUnicodeChars), chars);
    // ResetToEmpty left an empty inline text here. It has to go, or EnsureUTF8 would take it for
    // the finished UTF-8 form.
    string->fUTFText = nullptr;
    string->SetFlag(fFixed, false);
    string->fCharLength = static_cast<int32_t>(size);
    return hold.Release();
}

ooString* ooString::NewFromUnicode(const uint16_t* chars, int32_t length) {
    uint32_t n = 0;
    if (length >= 0) n = static_cast<uint32_t>(length);
    else while (chars[n] != 0) ++n;
    // The total counts the NUL, so the byte length is total - 1: U+0041 U+00E9 gives 1 + 2 + 1 =
    // 4, and 3 is stored.
    uint32_t total = UTF8LengthOfChars(chars, n);
    if (total - 1 > kMaxUTFLength) ThrowOutOfMemory();
    ooString* string = Allocate(total);
    ResetToEmpty(string);
    InitHeader(string);
    uint8_t* text = PlaceUTF8(string, total - 1);
    if (text == nullptr) {
        ResetToEmpty(string);
        ThrowOutOfMemory();
    }
    text[UTF8EncodeChars(chars, n, text, total - 1)] = 0;
    string->fCharLength = static_cast<int32_t>(n);
    string->SetUTFLength(total - 1);
    return string;
}

// With share the string refers to the caller's array from offset on, so later writes to that array
// show through. Without it the characters are copied and start at 0.
ooString* ooString::NewFromCharArray(ooArray* chars, int32_t offset, int32_t count,
                                     bool share) {
    if (chars == nullptr) ThrowNullPointer();
    // Signed checks that no large offset or count can pass by wrapping.
    if (offset < 0 || count < 0 || offset > chars->fLength - count)
        ThrowVMException(NewArrayIndexOutOfBoundsException(),
                         "java/lang/ArrayIndexOutOfBoundsException");
    ooGCFrame frame;
    ooObject* slots[2] = {chars, nullptr};
    ooGCFrame_Push(&frame, slots, sizeof slots);
    ooString* string = Allocate(0);
    slots[1] = string;
    string->fUTFLengthFlags &= fConst | fCollectable;
    string->fUTFText = nullptr;
    string->fHashCode = 0;
    string->fLink = nullptr;
    InitHeader(string);
    ooArray* target = static_cast<ooArray*>(slots[0]);
    int32_t start = offset;
    if (!share) {
        target = NewCharArray(count);
        // NewCharArray may move the source array, so the copy takes its address from the slot
        // again.
        std::memcpy(target->fChar, static_cast<ooArray*>(slots[0])->fChar + offset,
                    static_cast<size_t>(count) * 2);
        start = 0;
    }
    string = static_cast<ooString*>(slots[1]);
    ooObject_StoreObject(string, reinterpret_cast<ooObject**>(&string->fUnicodeChars), target);
    string->fUnicodeOffset = start;
    string->fCharLength = count;
    return static_cast<ooString*>(ooGCFrame_Pop(&frame, string));
}

void ooString::EnsureUTF8(ooString* string) {
    if (string->fUTFText != nullptr) return;
    if (string->fUnicodeChars == nullptr) {
        ResetToEmpty(string);
        return;
    }
    string->SetFlag(fFixed, false);
    uint32_t total = UTF8LengthOfChars(string->Chars(), string->fCharLength);
    uint8_t* block =
        total - 1 <= kMaxUTFLength ? static_cast<uint8_t*>(SafeSystemHeapAlloc(total)) : nullptr;
    if (block == nullptr) {
        // fUTFText is still null at this point, so a later call tries again.
        string->SetUTFLength(0);
        ThrowOutOfMemory();
    }
    block[UTF8EncodeChars(string->Chars(), string->fCharLength, block, total - 1)] = 0;
    string->SetUTFLength(total - 1);
    // Readers on other threads see either no text or the complete one.
    __atomic_store_n(&string->fUTFText, block, __ATOMIC_RELEASE);
}

void ooString::EnsureUnicode(ooString* string) {
    if (string->fUnicodeChars != nullptr || string->fUTFText == nullptr) return;
    ooStringHold hold(string);
    DecodeIntoNewArray(hold);
    hold.Release();
}

// Gives the length in UTF-8 bytes, not characters. It may allocate the text or throw
// OutOfMemoryError, and callers rely on it to leave fUTFText non-null.
uint32_t ooString::Length(ooString* string) {
    EnsureUTF8(string);
    return string->UTFLength();
}

void ooString::GetChars(ooString* string, uint16_t* buffer) {
    DecodeRegion(string, 0, string->fCharLength, buffer);
}

void ooString::DecodeRegion(ooString* string, int32_t begin, int32_t end, uint16_t* buffer) {
    if (begin < 0) begin = 0;
    if (end > string->fCharLength) end = string->fCharLength;
    if (end <= begin) return;
    if (string->IsUnicodeString()) {
        std::memcpy(buffer, string->Chars() + begin, static_cast<size_t>(end - begin) * 2);
        return;
    }
    const uint8_t* p = string->fUTFText;
    const uint8_t* stop = p + string->UTFLength();
    // UTF-8 cannot be indexed by character, so the walk starts at the first byte and costs more
    // the larger begin is.
    for (int32_t i = 0; i < begin && p < stop; ++i) p += UTF8SequenceLength(p, stop);
    for (int32_t i = begin; i < end && p < stop; ++i) *buffer++ = UTF8DecodeCharBounded(&p, stop);
}

uint16_t ooString::CharAt(ooString* string, int32_t index) {
    if (string == nullptr) ThrowNullPointer();
    if (index < 0 || index >= string->fCharLength)
        ThrowVMException(NewStringIndexOutOfBoundsException(),
                         "java/lang/StringIndexOutOfBoundsException");
    uint16_t c = 0;
    DecodeRegion(string, index, index + 1, &c);
    return c;
}

int32_t ooString::HashCode(ooString* string) {
    if (string->fHashCode != 0) return string->fHashCode;
    // Unsigned arithmetic lets the sum wrap with a defined result. The text "ab" gives 31 * 97 +
    // 98 = 3105. A hash that comes out as 0 is computed again on the next call.
    uint32_t h = 0;
    ooStringChars cursor(string);
    for (int32_t i = 0; i < string->fCharLength; ++i) h = 31 * h + cursor.Next();
    string->fHashCode = static_cast<int32_t>(h);
    return string->fHashCode;
}

// The result is -1, 0 or 1. The cap shortens b alone: "abc" against "abcdef" gives 0 with cap 3
// and -1 with a negative cap.
int32_t ooString::Compare(ooString* a, ooString* b, int32_t cap) {
    if (a == b) return 0;
    if (!a->IsUnicodeString() && !b->IsUnicodeString()) {
        EnsureUTF8(a);
        EnsureUTF8(b);
        uint32_t first = a->UTFLength();
        uint32_t second = cap < 0 ? b->UTFLength() : static_cast<uint32_t>(cap);
        if (second > b->UTFLength()) second = b->UTFLength();
        uint32_t n = first < second ? first : second;
        for (uint32_t i = 0; i < n; ++i)
            if (a->fUTFText[i] != b->fUTFText[i]) return Sign(a->fUTFText[i] - b->fUTFText[i]);
        return Sign(static_cast<int64_t>(first) - second);
    }
    // Characters are compared one by one, decoding a UTF-8-only side as it goes, so the
    // comparison allocates nothing.
    int32_t first = a->fCharLength;
    int32_t second = cap < 0 || cap > b->fCharLength ? b->fCharLength : cap;
    int32_t n = first < second ? first : second;
    ooStringChars x(a), y(b);
    for (int32_t i = 0; i < n; ++i) {
        uint16_t cx = x.Next(), cy = y.Next();
        if (cx != cy) return Sign(static_cast<int32_t>(cx) - cy);
    }
    return Sign(static_cast<int64_t>(first) - second);
}

bool ooString::EndsWith(ooString* string, const char* text, int32_t length) {
    uint32_t n = length < 0 ? std::strlen(text) : static_cast<uint32_t>(length);
    uint32_t own = Length(string);
    // Testing n first keeps own - n from wrapping. For "Foo.class" and ".class", own is 9 and n is
    // 6, so the comparison starts at byte 3.
    return n <= own && std::memcmp(string->fUTFText + own - n, text, n) == 0;
}
