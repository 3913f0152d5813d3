/*
 * Implements strings that exist in two forms: UTF-8 text, or a range of a char array that several
 * strings may share. Constructors turn a fresh receiver into one of these forms. Comparisons and
 * character searches read either form through a sequential cursor; substring search, substring,
 * trim and case conversion first ask for the char form. Before an allocation, references still
 * needed are put in an ooHeld and read back afterwards. Results that would equal the receiver are
 * often the receiver itself.
 */
#include "Native/Text/ooStringNatives.h"

#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Objects/ooStringChars.h"
#include "Memory/Text/ooUTF8.h"
#include "Native/Text/ooCharacter.h"
#include "Native/Text/ooTextSupport.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The receiver of a constructor as `new` left it: class word and monitor set, everything
// else zero. These give it one of its forms.
void InitEmptyInline(ooString* s) {
    // Length and flags share one word. The mask keeps the two flags set at allocation and so also
    // resets the length to 0.
    s->fUTFLengthFlags = (s->fUTFLengthFlags & (ooString::fConst | ooString::fCollectable)) |
                         ooString::fFixed;
    s->fUnicodeOffset = 0;
    s->fCharLength = 0;
    s->fUnicodeChars = nullptr;
    s->fHashCode = 0;
    s->fLink = nullptr;
    // The text pointer aims into the object itself, so an empty string needs no separate block;
    // fFixed is set along with it.
    s->fUTFText = s->fInlineText;
    s->fInlineText[0] = 0;
}

// Takes over the array without copying: offset and count must already be checked, and the array
// must not be written any more.
void InitWithChars(ooString* s, ooArray* chars, int32_t offset, int32_t count) {
    s->fUTFLengthFlags &= ooString::fConst | ooString::fCollectable;
    // With no UTF-8 text the char array is the only source of the characters.
    s->fUTFText = nullptr;
    s->fHashCode = 0;
    ooObject_StoreObject(s, reinterpret_cast<ooObject**>(&s->fUnicodeChars), chars);
    s->fUnicodeOffset = offset;
    s->fCharLength = count;
}

// Gives the receiver an out-of-line UTF-8 form of length bytes (the text and its NUL are
// the caller's to write) and count characters. A 40-byte receiver has no room for inline
// text beyond the empty one.
uint8_t* InitWithUTF8Block(ooString* s, uint32_t length, int32_t count) {
    // Makes the receiver a valid empty string first, so it is still consistent if the block cannot
    // be had and an exception leaves this method.
    InitEmptyInline(s);
    if (length == 0) return s->fInlineText;
    // One byte more for the NUL. The limit is tested first, so an excessive length ends as out of
    // memory without any attempt to allocate.
    uint8_t* block =
        length <= ooString::kMaxUTFLength ? static_cast<uint8_t*>(SafeSystemHeapAlloc(length + 1))
                                          : nullptr;
    if (block == nullptr) ThrowOutOfMemory();
    s->SetFlag(ooString::fFixed, false);
    s->SetUTFLength(length);
    s->fUTFText = block;
    s->fCharLength = count;
    // The terminator is set here; the callers fill exactly length bytes.
    block[length] = 0;
    return block;
}

// Checks (offset, count) against an array of the given length without overflow.
bool RegionFits(int32_t offset, int32_t count, int32_t length) {
    // offset + count could overflow, but length - count cannot once count is known to be
    // non-negative. Length 10, offset 8, count 3: 8 <= 7 fails.
    return offset >= 0 && count >= 0 && offset <= length - count;
}

// The index of target's first occurrence in source at or after from, or -1.
int32_t Find(const uint16_t* source, int32_t sourceCount, const uint16_t* target,
             int32_t targetCount, int32_t from) {
    // With a target longer than the source the bound is negative and the loop does not run. The
    // start must not be negative; the callers see to that.
    for (int32_t i = from; i <= sourceCount - targetCount; ++i)
        if (std::memcmp(source + i, target, static_cast<size_t>(targetCount) * 2) == 0)
            return i;
    return -1;
}

bool IsTurkish(ooString* language) {
    if (language == nullptr) return false;
    ooString::EnsureUTF8(language);
    // Only the first two letters count, so "tr" and "tr_TR" both qualify. The length test keeps
    // shorter texts from being read too far.
    return language->UTFLength() >= 2 && language->fUTFText[0] == 't' &&
           language->fUTFText[1] == 'r';
}

uint16_t UpperCase(uint16_t c, bool turkish) {
    // Turkish pairs 'i' with the dotted capital U+0130; every other character follows the general
    // mapping.
    return turkish && c == 'i' ? 0x0130 : ooCharacter::ToUpperCase(c);
}
uint16_t LowerCase(uint16_t c, bool turkish) {
    // The counterpart for lower case: 'I' becomes the dotless U+0131.
    return turkish && c == 'I' ? 0x0131 : ooCharacter::ToLowerCase(c);
}

// Case conversion: the receiver itself when no character changes, else a new string over
// a converted copy.
ooString* ConvertCase(ooString* self, ooString* language, uint16_t (*map)(uint16_t, bool)) {
    NullCheck(self);
    bool turkish = IsTurkish(language);
    ooHeld<2> held(self);
    self = WithChars(held, 0);
    int32_t n = self->fCharLength;
    // Finds the first character that changes, so text already in the wanted case costs no copy.
    // For "abC" to lower case, first is 2.
    int32_t first = 0;
    while (first < n && map(self->Chars()[first], turkish) == self->Chars()[first]) ++first;
    if (first == n) return held.Pop(self);
    // The mapping is one code unit to one, so the result has the same length n.
    ooArray* copy = NewCharArray(n);
    self = held.Get<ooString>(0);
    // Taken only after the copy is allocated, since an address from before could be stale.
    const uint16_t* chars = self->Chars();
    // The prefix is known to map to itself and is copied unmapped.
    std::memcpy(copy->fChar, chars, static_cast<size_t>(first) * 2);
    for (int32_t i = first; i < n; ++i) copy->fChar[i] = map(chars[i], turkish);
    // Held because creating the result string allocates while the copy is not yet referred to by
    // any string.
    held.Set(1, copy);
    ooString* result = ooString::NewFromCharArray(copy, 0, n, true);
    return held.Pop(result);
}
}  // namespace

// ---- Constructors.

void java_lang_String::initEmpty(ooString* self) {
    NullCheck(self);
    InitEmptyInline(self);
}

void java_lang_String::initString(ooString* self, ooString* source) {
    NullCheck(self);
    NullCheck(source);
    if (source->IsUnicodeString()) {
        ooHeld<2> held(self, source);
        // Copies only the source's own characters, so a copy of a short substring does not keep
        // the large array behind it alive.
        ooArray* copy = NewCharArray(source->fCharLength);
        source = held.Get<ooString>(1);
        std::memcpy(copy->fChar, source->Chars(), static_cast<size_t>(source->fCharLength) * 2);
        self = held.Get<ooString>(0);
        InitWithChars(self, copy, 0, source->fCharLength);
        held.Pop(nullptr);
        return;
    }
    ooString::EnsureUTF8(source);
    uint32_t length = source->UTFLength();
    // Bytes and characters differ beyond ASCII: U+00E9 alone has length 2 and count 1. The count
    // is taken from the text itself.
    int32_t count = static_cast<int32_t>(UTF8CharacterCount(source->fUTFText, length));
    uint8_t* text = InitWithUTF8Block(self, length, count);
    // The new block is the receiver's own; for an empty source this copies nothing.
    std::memcpy(text, source->fUTFText, length);
}

void java_lang_String::initChars(ooString* self, ooArray* chars, int32_t offset, int32_t count,
                                 int32_t share) {
    NullCheck(self);
    NullCheck(chars);
    // Tested ahead of the share choice, so a shared region is checked just like a copied one.
    if (!RegionFits(offset, count, chars->fLength)) ThrowArrayIndex();
    // With share set the string lies directly over the caller's array, so the caller must leave
    // that array unchanged from then on.
    if (share) {
        InitWithChars(self, chars, offset, count);
        return;
    }
    ooHeld<2> held(self, chars);
    ooArray* copy = NewCharArray(count);
    std::memcpy(copy->fChar, held.Get<ooArray>(1)->fChar + offset, static_cast<size_t>(count) * 2);
    InitWithChars(held.Get<ooString>(0), copy, 0, count);
    held.Pop(nullptr);
}

void java_lang_String::initBytes(ooString* self, ooArray* bytes, int32_t offset, int32_t count) {
    NullCheck(self);
    NullCheck(bytes);
    if (!RegionFits(offset, count, bytes->fLength)) ThrowArrayIndex();
    ooHeld<2> held(self, bytes);
    ooArray* chars = NewCharArray(count);
    const int8_t* source = held.Get<ooArray>(1)->fByte + offset;
    // The bytes are signed, so they pass through uint8_t: -23 becomes U+00E9, where a direct
    // conversion would give U+FFE9.
    for (int32_t i = 0; i < count; ++i) chars->fChar[i] = static_cast<uint8_t>(source[i]);
    InitWithChars(held.Get<ooString>(0), chars, 0, count);
    held.Pop(nullptr);
}

void java_lang_String::initHighBytes(ooString* self, ooArray* bytes, int32_t high,
                                     int32_t offset, int32_t count) {
    NullCheck(self);
    NullCheck(bytes);
    if (!RegionFits(offset, count, bytes->fLength)) ThrowArrayIndex();
    // Only the low eight bits of high matter: 4 and 0x104 both give 0x0400.
    uint16_t top = static_cast<uint16_t>((high & 0xFF) << 8);
    // With a zero high byte the characters are just the bytes, which initBytes already handles.
    if (top == 0 || count == 0) {
        initBytes(self, bytes, offset, count);
        return;
    }
    // Every character is at least U+0100, so its length is known from the character
    // itself; the UTF-8 form is written straight from the bytes.
    const int8_t* source = bytes->fByte + offset;
    // A first pass measures and a second one writes, so the block has the exact size. With top
    // 0x0400 and bytes 0x10 and 0x11 the characters U+0410 and U+0411 take 2 bytes each, 4 in all.
    uint32_t length = 0;
    for (int32_t i = 0; i < count; ++i)
        length += UTF8LengthOfChar(static_cast<uint16_t>(top | static_cast<uint8_t>(source[i])));
    uint8_t* cursor = InitWithUTF8Block(self, length, count);
    // UTF8EncodeChar advances the cursor and returns the room left, which has to be carried into
    // the next call.
    int32_t room = static_cast<int32_t>(length);
    for (int32_t i = 0; i < count; ++i)
        room = UTF8EncodeChar(&cursor, room, static_cast<uint16_t>(top | static_cast<uint8_t>(source[i])));
}

// ---- Reading.

int32_t java_lang_String::hashCode(ooString* self) {
    NullCheck(self);
    return ooString::HashCode(self);
}

int32_t java_lang_String::charAtNative(ooString* self, int32_t index) {
    NullCheck(self);
    if (index < 0 || index >= self->fCharLength) ThrowStringIndex();
    if (self->IsUnicodeString()) return self->Chars()[index];
    uint16_t c = 0;
    // The character is taken out before the conversion below, after which self is not used again.
    // Converting lets later calls index the array directly instead of decoding.
    ooString::DecodeRegion(self, index, index + 1, &c);
    ooString::EnsureUnicode(self);
    ooThread_Current()->fResultObject = nullptr;
    return c;
}

namespace {
// The checks shared by the two region copies: the target region, then the source region.
int32_t CheckCopy(ooString* self, int32_t srcBegin, int32_t srcEnd, ooArray* dst,
                  int32_t dstBegin) {
    NullCheck(self);
    // Negative when the end lies before the beginning. RegionFits refuses that, and since the
    // target is tested first it is reported as an array index error.
    int32_t count = srcEnd - srcBegin;
    NullCheck(dst);
    if (!RegionFits(dstBegin, count, dst->fLength)) ThrowArrayIndex();
    if (!RegionFits(srcBegin, count, self->fCharLength)) ThrowStringIndex();
    return count;
}

void CopyBytes(ooString* self, int32_t begin, int32_t count, int8_t* out) {
    ooStringChars reader(self);
    // The cursor only moves forward, so the skipped characters are read too, and the cost grows
    // with begin.
    for (int32_t i = 0; i < begin; ++i) reader.Next();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t c = reader.Next();
        // A byte can hold values up to 0xFF only; a character above that is replaced with '?'.
        out[i] = static_cast<int8_t>(c <= 0xFF ? c : '?');
    }
}
}  // namespace

void java_lang_String::getChars(ooString* self, int32_t srcBegin, int32_t srcEnd, ooArray* dst,
                                int32_t dstBegin) {
    int32_t count = CheckCopy(self, srcBegin, srcEnd, dst, dstBegin);
    // The end is exclusive. The target needs no holding, as its address is handed over directly.
    ooString::DecodeRegion(self, srcBegin, srcBegin + count, dst->fChar + dstBegin);
}

void java_lang_String::getBytesRegion(ooString* self, int32_t srcBegin, int32_t srcEnd,
                                      ooArray* dst, int32_t dstBegin) {
    int32_t count = CheckCopy(self, srcBegin, srcEnd, dst, dstBegin);
    CopyBytes(self, srcBegin, count, dst->fByte + dstBegin);
}

ooArray* java_lang_String::toCharArray(ooString* self) {
    NullCheck(self);
    ooHeld<2> held(self);
    // A fresh array each time, so the Java caller may alter it without touching the string.
    ooArray* chars = NewCharArray(self->fCharLength);
    self = held.Get<ooString>(0);
    ooString::GetChars(self, chars->fChar);
    return held.Pop<ooArray>(chars);
}

// ---- Comparison.

int32_t ooString_CompareRegion(ooString* a, ooString* b, bool caseSensitive, int32_t aOffset,
                               int32_t bOffset, int32_t len) {
    // The -1 for a region that does not fit looks like an ordinary "less than", so callers after
    // equality test for 0 only.
    if (a->fCharLength < aOffset || b->fCharLength < bOffset) return -1;
    int32_t aLeft = a->fCharLength - aOffset, bLeft = b->fCharLength - bOffset;
    int32_t count = len;
    // A len of -1 compares up to the shorter rest and lets the lengths decide a tie: "abc" against
    // "abcde" gives 3 - 5 = -2.
    if (len == -1) count = aLeft < bLeft ? aLeft : bLeft;
    else if (len > aLeft || len > bLeft) return -1;
    // Both forms read alike through the cursor, which allocates nothing.
    ooStringChars x(a), y(b);
    // Each string is advanced to its own offset, as the cursors cannot jump.
    for (int32_t i = 0; i < aOffset; ++i) x.Next();
    for (int32_t i = 0; i < bOffset; ++i) y.Next();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t cx = x.Next(), cy = y.Next();
        if (cx == cy) continue;
        // Upper case is compared only after the plain test failed, so equal characters cost no
        // table search.
        if (!caseSensitive && ooCharacter::ToUpperCase(cx) == ooCharacter::ToUpperCase(cy))
            continue;
        // The difference of the original characters, not of their upper cases; callers ignoring
        // case use only whether the result is zero.
        return static_cast<int32_t>(cx) - cy;
    }
    return len == -1 ? aLeft - bLeft : 0;
}

int32_t java_lang_String::equals(ooString* self, ooObject* other) {
    NullCheck(self);
    if (other == self) return 1;
    if (other == nullptr || other->Class() != self->Class()) return 0;
    ooString* s = static_cast<ooString*>(other);
    if (s->fCharLength != self->fCharLength) return 0;
    // Zero means that no hash is stored, so the shortcut needs both. Equal hashes prove nothing
    // and fall through to the comparison.
    if (self->fHashCode != 0 && s->fHashCode != 0 && self->fHashCode != s->fHashCode) return 0;
    // With both in UTF-8 a byte comparison is enough, as equal texts have equal bytes. The lengths
    // are compared first and so bound the memcmp.
    if (!self->IsUnicodeString() && !s->IsUnicodeString()) {
        ooString::EnsureUTF8(self);
        ooString::EnsureUTF8(s);
        return self->UTFLength() == s->UTFLength() &&
               std::memcmp(self->fUTFText, s->fUTFText, self->UTFLength()) == 0;
    }
    // At least one string is in char form, so they are compared character by character.
    return ooString_CompareRegion(self, s, true, 0, 0, self->fCharLength) == 0;
}

int32_t java_lang_String::equalsIgnoreCase(ooString* self, ooString* other) {
    NullCheck(self);
    if (other == nullptr) return 0;
    // Strings of different lengths come out unequal, because the -1 form ends in the length
    // difference.
    return ooString_CompareRegion(self, other, false, 0, 0, -1) == 0;
}

int32_t java_lang_String::compareTo(ooString* self, ooString* other) {
    NullCheck(self);
    NullCheck(other);
    if (self == other) return 0;
    // The sign gives the order: by the first differing character, or by length if one string
    // begins the other.
    return ooString_CompareRegion(self, other, true, 0, 0, -1);
}

int32_t java_lang_String::compareToIgnoreCase(ooString* self, ooString* other) {
    NullCheck(self);
    NullCheck(other);
    int32_t n = self->fCharLength < other->fCharLength ? self->fCharLength : other->fCharLength;
    ooStringChars x(self), y(other);
    for (int32_t i = 0; i < n; ++i) {
        uint16_t cx = x.Next(), cy = y.Next();
        if (cx == cy) continue;
        // Both mappings are applied, because upper case alone keeps some letters apart: U+0130
        // stays as it is and 'i' becomes 'I', while the following lower case turns both into 'i'.
        cx = ooCharacter::ToLowerCase(ooCharacter::ToUpperCase(cx));
        cy = ooCharacter::ToLowerCase(ooCharacter::ToUpperCase(cy));
        // Here the folded characters decide the order, so 'B' sorts after 'a'.
        if (cx != cy) return static_cast<int32_t>(cx) - cy;
    }
    return self->fCharLength - other->fCharLength;
}

int32_t java_lang_String::regionMatchesCase(ooString* self, int32_t ignoreCase, int32_t toffset,
                                            ooString* other, int32_t ooffset, int32_t len) {
    NullCheck(self);
    NullCheck(other);
    if (len <= 0) return 1;
    // Any region that does not fit is no match rather than an exception. As len is positive here,
    // it cannot be mistaken for the -1 that means "to the end".
    if (toffset < 0 || ooffset < 0 || !RegionFits(toffset, len, self->fCharLength) ||
        !RegionFits(ooffset, len, other->fCharLength))
        return 0;
    return ooString_CompareRegion(self, other, !ignoreCase, toffset, ooffset, len) == 0;
}

int32_t java_lang_String::regionMatches(ooString* self, int32_t toffset, ooString* other,
                                        int32_t ooffset, int32_t len) {
    return regionMatchesCase(self, 0, toffset, other, ooffset, len);
}

int32_t java_lang_String::startsWith(ooString* self, ooString* prefix, int32_t toffset) {
    NullCheck(self);
    NullCheck(prefix);
    if (toffset >= 0 && toffset < self->fCharLength)
        return indexOfString(self, prefix, toffset) == toffset;
    // At the very end only an empty prefix fits; a negative or larger offset gives false.
    return toffset == self->fCharLength && prefix->fCharLength == 0;
}

// ---- Searching.

int32_t java_lang_String::indexOfChar(ooString* self, int32_t ch, int32_t fromIndex) {
    NullCheck(self);
    if (fromIndex < 0) fromIndex = 0;
    // A value such as 0x10041 cannot be a single code unit and must not match 'A' through its low
    // half.
    uint32_t upper = static_cast<uint32_t>(ch) >> 16;
    if (upper != 0 && upper != 0xFFFF) return -1;
    // -1 stands for U+FFFF as a sign-extended char would, and a char value for itself.
    uint16_t wanted = static_cast<uint16_t>(ch);
    ooStringChars reader(self);
    // Counts from 0 even with a later start, since the cursor has to pass the earlier characters;
    // matches among them are ignored.
    for (int32_t i = 0; i < self->fCharLength; ++i)
        if (reader.Next() == wanted && i >= fromIndex) return i;
    return -1;
}

int32_t java_lang_String::lastIndexOfCharFrom(ooString* self, int32_t ch, int32_t fromIndex) {
    NullCheck(self);
    if (fromIndex < 0) return -1;
    // In an empty string this sets the index to -1, so the loop does not run and the result is -1.
    if (fromIndex >= self->fCharLength) fromIndex = self->fCharLength - 1;
    int32_t found = -1;
    ooStringChars reader(self);
    for (int32_t i = 0; i <= fromIndex; ++i)
        if (reader.Next() == ch) found = i;
    return found;
}

int32_t java_lang_String::lastIndexOfChar(ooString* self, int32_t ch) {
    NullCheck(self);
    // For an empty string the index is -1, which the called method answers with -1.
    return lastIndexOfCharFrom(self, ch, self->fCharLength - 1);
}

int32_t java_lang_String::indexOfString(ooString* self, ooString* str, int32_t fromIndex) {
    NullCheck(self);
    NullCheck(str);
    if (fromIndex < 0) fromIndex = 0;
    if (str->fCharLength == 0) return fromIndex;
    if (fromIndex >= self->fCharLength) return -1;
    // Find compares blocks of UTF-16 memory, so both strings are brought into char form first,
    // whatever form they had.
    ooHeld<2> held(self, str);
    self = WithChars(held, 0);
    str = WithChars(held, 1);
    held.Pop(nullptr);
    ooThread_Current()->fResultObject = nullptr;
    return Find(self->Chars(), self->fCharLength, str->Chars(), str->fCharLength, fromIndex);
}

int32_t java_lang_String::lastIndexOfStringFrom(ooString* self, ooString* str,
                                                int32_t fromIndex) {
    NullCheck(self);
    NullCheck(str);
    if (str->fCharLength == 0)
        return static_cast<uint32_t>(fromIndex) < static_cast<uint32_t>(self->fCharLength)
                   ? fromIndex
                   : self->fCharLength;
    int32_t found = -1;
    // Steps through the occurrences from the front and keeps the last one not past fromIndex.
    // Going on at at + 1 also finds overlapping ones: "aa" in "aaa" is seen at 0 and 1, and 1 is
    // returned.
    for (int32_t at = indexOfString(self, str, 0); at >= 0 && at <= fromIndex;
         at = indexOfString(self, str, at + 1))
        found = at;
    return found;
}

int32_t java_lang_String::lastIndexOfString(ooString* self, ooString* str) {
    NullCheck(self);
    // The length itself serves as the limit, as no occurrence can start beyond it.
    return lastIndexOfStringFrom(self, str, self->fCharLength);
}

int32_t java_lang_String::indexOfArrays(ooArray* source, int32_t sourceOffset,
                                        int32_t sourceCount, ooArray* target,
                                        int32_t targetOffset, int32_t targetCount,
                                        int32_t fromIndex) {
    NullCheck(source);
    NullCheck(target);
    // An empty target is found at the end of the source even when the search starts beyond it.
    if (fromIndex >= sourceCount) return targetCount == 0 ? sourceCount : -1;
    if (fromIndex < 0) fromIndex = 0;
    if (targetCount == 0) return fromIndex;
    // Only null has been tested, so offsets and counts must already lie within the arrays. The
    // result counts from sourceOffset, not from the start of the array.
    return Find(source->fChar + sourceOffset, sourceCount, target->fChar + targetOffset,
                targetCount, fromIndex);
}

int32_t java_lang_String::lastIndexOfArrays(ooArray* source, int32_t sourceOffset,
                                            int32_t sourceCount, ooArray* target,
                                            int32_t targetOffset, int32_t targetCount,
                                            int32_t fromIndex) {
    NullCheck(source);
    NullCheck(target);
    if (fromIndex < 0) return -1;
    // The last place where the target still fits: 10 characters and a target of 3 give 7. A target
    // longer than the source makes this negative, and the loop then finds nothing.
    if (fromIndex > sourceCount - targetCount) fromIndex = sourceCount - targetCount;
    if (targetCount == 0) return fromIndex;
    const uint16_t* s = source->fChar + sourceOffset;
    const uint16_t* t = target->fChar + targetOffset;
    // Backwards, so the first match met is the last occurrence.
    for (int32_t i = fromIndex; i >= 0; --i)
        if (std::memcmp(s + i, t, static_cast<size_t>(targetCount) * 2) == 0) return i;
    return -1;
}

// ---- New strings.

ooString* java_lang_String::substring(ooString* self, int32_t begin, int32_t end) {
    NullCheck(self);
    if (end - begin < 0 || end < 0 || end > self->fCharLength || begin < 0 ||
        begin > self->fCharLength)
        ThrowStringIndex();
    // An empty result needs no array, so the one interned empty string is returned.
    if (begin == end) return ooString_Empty();
    ooHeld<2> held(self);
    self = WithChars(held, 0);
    // Shares the array and adds the string's own offset: with offset 4, substring(2, 5) starts at
    // 6 with 3 characters. The array therefore lives as long as either string.
    ooString* result = ooString::NewFromCharArray(self->fUnicodeChars,
                                                  self->fUnicodeOffset + begin, end - begin, true);
    return held.Pop(result);
}

ooString* java_lang_String::concat(ooString* self, ooString* other) {
    NullCheck(self);
    NullCheck(other);
    // Nothing to add, so the receiver itself is returned; the opposite case still builds a new
    // string.
    if (other->fCharLength == 0) return self;
    // Two UTF-8 strings are joined without going through a char array.
    if (!self->IsUnicodeString() && !other->IsUnicodeString())
        return ooString::Concat(self, other);
    ooHeld<3> held(self, other);
    int32_t n = self->fCharLength, m = other->fCharLength;
    // The subtraction cannot overflow, unlike n + m. The test must come before the sum is formed
    // below.
    if (n > INT32_MAX - m) ThrowOutOfMemory();
    ooArray* chars = NewCharArray(n + m);
    // A third slot keeps the array itself alive while the result string is being created.
    held.Set(2, chars);
    ooString::GetChars(held.Get<ooString>(0), chars->fChar);
    ooString::GetChars(held.Get<ooString>(1), chars->fChar + n);
    ooString* result = ooString::NewFromCharArray(chars, 0, n + m, true);
    return held.Pop(result);
}

ooString* java_lang_String::replace(ooString* self, int32_t oldChar, int32_t newChar) {
    NullCheck(self);
    uint16_t from = static_cast<uint16_t>(oldChar), to = static_cast<uint16_t>(newChar);
    // Without an occurrence the receiver is returned and nothing is allocated.
    if (indexOfChar(self, from, 0) < 0) return self;
    ooHeld<2> held(self);
    ooArray* chars = NewCharArray(self->fCharLength);
    held.Set(1, chars);
    self = held.Get<ooString>(0);
    ooString::GetChars(self, chars->fChar);
    // The array is still private here, so it can be changed in place; once the string is laid over
    // it, that is over.
    for (int32_t i = 0; i < self->fCharLength; ++i)
        if (chars->fChar[i] == from) chars->fChar[i] = to;
    ooString* result = ooString::NewFromCharArray(chars, 0, self->fCharLength, true);
    return held.Pop(result);
}

ooString* java_lang_String::trim(ooString* self) {
    NullCheck(self);
    ooHeld<2> held(self);
    self = WithChars(held, 0);
    const uint16_t* chars = self->Chars();
    int32_t begin = 0, end = self->fCharLength;
    while (begin < end && chars[begin] <= ' ') ++begin;
    while (end > begin && chars[end - 1] <= ' ') --end;
    if (begin == 0 && end == self->fCharLength) return held.Pop(self);
    // Like substring, this shares the array, so only the string object is new.
    ooString* result = ooString::NewFromCharArray(self->fUnicodeChars,
                                                  self->fUnicodeOffset + begin, end - begin, true);
    return held.Pop(result);
}

ooString* java_lang_String::intern(ooString* self) {
    NullCheck(self);
    return SystemNameSpace()->InternString(self, true);
}

ooString* java_lang_String::toUpperCaseNative(ooString* self, ooString* language) {
    // The null check on the receiver is left to ConvertCase; a null language simply means no
    // Turkish rules.
    return ConvertCase(self, language, UpperCase);
}

ooString* java_lang_String::toLowerCaseNative(ooString* self, ooString* language) {
    return ConvertCase(self, language, LowerCase);
}

void java_lang_String::ensureUnicode(ooString* self) {
    NullCheck(self);
    // Both the new form and the string stay usable; only the result slot of the thread is cleared,
    // as the method returns nothing.
    ooString::EnsureUnicode(self);
    ooThread_Current()->fResultObject = nullptr;
}

ooString* ooString_Empty() {
    // Interned strings stay as long as their name space; a new name space (tests make one
    // each) gets its own.
    static ooNameSpace* sOwner = nullptr;
    static ooString* sEmpty = nullptr;
    ooNameSpace* space = SystemNameSpace();
    // Interns again only on the first call or after the name space has changed; otherwise each
    // call returns the same object.
    if (sOwner != space || sEmpty == nullptr) {
        sEmpty = space->Intern("", 0);
        sOwner = space;
    }
    return sEmpty;
}

namespace {
// Overloads are told apart by descriptor alone: the six indexOf and lastIndexOf pairs differ only
// there. The C++ name may differ from the Java one, as with getBytes and getBytesRegion. Arguments
// follow the descriptor's order after the receiver, and the row of nulls must remain last.
const ooNativeMethodRow kStringRows[] = {
    {"<init>", "()V", Fn(&java_lang_String::initEmpty)},
    {"<init>", "(Ljava/lang/String;)V", Fn(&java_lang_String::initString)},
    {"<init>", "([CIIZ)V", Fn(&java_lang_String::initChars)},
    {"<init>", "([BII)V", Fn(&java_lang_String::initBytes)},
    {"<init>", "([BIII)V", Fn(&java_lang_String::initHighBytes)},
    {"hashCode", "()I", Fn(&java_lang_String::hashCode)},
    {"charAtNative", "(I)C", Fn(&java_lang_String::charAtNative)},
    {"getChars", "(II[CI)V", Fn(&java_lang_String::getChars)},
    {"getBytes", "(II[BI)V", Fn(&java_lang_String::getBytesRegion)},
    {"equals", "(Ljava/lang/Object;)Z", Fn(&java_lang_String::equals)},
    {"equalsIgnoreCase", "(Ljava/lang/String;)Z", Fn(&java_lang_String::equalsIgnoreCase)},
    {"compareTo", "(Ljava/lang/String;)I", Fn(&java_lang_String::compareTo)},
    {"compareToIgnoreCase", "(Ljava/lang/String;)I", Fn(&java_lang_String::compareToIgnoreCase)},
    {"regionMatches", "(ZILjava/lang/String;II)Z", Fn(&java_lang_String::regionMatchesCase)},
    {"regionMatches", "(ILjava/lang/String;II)Z", Fn(&java_lang_String::regionMatches)},
    {"startsWith", "(Ljava/lang/String;I)Z", Fn(&java_lang_String::startsWith)},
    {"indexOf", "(II)I", Fn(&java_lang_String::indexOfChar)},
    {"lastIndexOf", "(II)I", Fn(&java_lang_String::lastIndexOfCharFrom)},
    {"lastIndexOf", "(I)I", Fn(&java_lang_String::lastIndexOfChar)},
    {"indexOf", "(Ljava/lang/String;I)I", Fn(&java_lang_String::indexOfString)},
    {"lastIndexOf", "(Ljava/lang/String;I)I", Fn(&java_lang_String::lastIndexOfStringFrom)},
    {"lastIndexOf", "(Ljava/lang/String;)I", Fn(&java_lang_String::lastIndexOfString)},
    {"indexOf", "([CII[CIII)I", Fn(&java_lang_String::indexOfArrays)},
    {"lastIndexOf", "([CII[CIII)I", Fn(&java_lang_String::lastIndexOfArrays)},
    {"toCharArray", "()[C", Fn(&java_lang_String::toCharArray)},
    {"substring", "(II)Ljava/lang/String;", Fn(&java_lang_String::substring)},
    {"concat", "(Ljava/lang/String;)Ljava/lang/String;", Fn(&java_lang_String::concat)},
    {"replace", "(CC)Ljava/lang/String;", Fn(&java_lang_String::replace)},
    {"trim", "()Ljava/lang/String;", Fn(&java_lang_String::trim)},
    {"intern", "()Ljava/lang/String;", Fn(&java_lang_String::intern)},
    {"toUpperCaseNative", "(Ljava/lang/String;)Ljava/lang/String;",
     Fn(&java_lang_String::toUpperCaseNative)},
    {"toLowerCaseNative", "(Ljava/lang/String;)Ljava/lang/String;",
     Fn(&java_lang_String::toLowerCaseNative)},
    {"ensureUnicode", "()V", Fn(&java_lang_String::ensureUnicode)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_String = {"java/lang/String", kStringRows, nullptr, nullptr};
