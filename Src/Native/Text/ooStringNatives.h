// The natives of java.lang.String, working on the VM's two-form string layout. Each takes
// the receiver first (null for the static ones), then the Java arguments; booleans and
// chars are returned as 32-bit words. Every failure is a Java exception.
#ifndef OO_STRING_NATIVES_H
#define OO_STRING_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooNativeTable;
struct ooObject;
struct ooString;

class java_lang_String {
public:
    // Constructors: they fill the receiver, a 40-byte string made by `new`.
    static void initEmpty(ooString* self);
    static void initString(ooString* self, ooString* source);
    static void initChars(ooString* self, ooArray* chars, int32_t offset, int32_t count,
                          int32_t share);
    static void initBytes(ooString* self, ooArray* bytes, int32_t offset, int32_t count);
    static void initHighBytes(ooString* self, ooArray* bytes, int32_t high, int32_t offset,
                              int32_t count);

    static int32_t hashCode(ooString* self);
    static int32_t charAtNative(ooString* self, int32_t index);
    static void getChars(ooString* self, int32_t srcBegin, int32_t srcEnd, ooArray* dst,
                         int32_t dstBegin);
    static void getBytesRegion(ooString* self, int32_t srcBegin, int32_t srcEnd, ooArray* dst,
                               int32_t dstBegin);
    static int32_t equals(ooString* self, ooObject* other);
    static int32_t equalsIgnoreCase(ooString* self, ooString* other);
    static int32_t compareTo(ooString* self, ooString* other);
    static int32_t compareToIgnoreCase(ooString* self, ooString* other);
    static int32_t regionMatchesCase(ooString* self, int32_t ignoreCase, int32_t toffset,
                                     ooString* other, int32_t ooffset, int32_t len);
    static int32_t regionMatches(ooString* self, int32_t toffset, ooString* other,
                                 int32_t ooffset, int32_t len);
    static int32_t startsWith(ooString* self, ooString* prefix, int32_t toffset);
    static int32_t indexOfChar(ooString* self, int32_t ch, int32_t fromIndex);
    static int32_t lastIndexOfCharFrom(ooString* self, int32_t ch, int32_t fromIndex);
    static int32_t lastIndexOfChar(ooString* self, int32_t ch);
    static int32_t indexOfString(ooString* self, ooString* str, int32_t fromIndex);
    static int32_t lastIndexOfStringFrom(ooString* self, ooString* str, int32_t fromIndex);
    static int32_t lastIndexOfString(ooString* self, ooString* str);
    static int32_t indexOfArrays(ooArray* source, int32_t sourceOffset, int32_t sourceCount,
                                 ooArray* target, int32_t targetOffset, int32_t targetCount,
                                 int32_t fromIndex);
    static int32_t lastIndexOfArrays(ooArray* source, int32_t sourceOffset,
                                     int32_t sourceCount, ooArray* target,
                                     int32_t targetOffset, int32_t targetCount,
                                     int32_t fromIndex);
    static ooArray* toCharArray(ooString* self);
    static ooString* substring(ooString* self, int32_t begin, int32_t end);
    static ooString* concat(ooString* self, ooString* other);
    static ooString* replace(ooString* self, int32_t oldChar, int32_t newChar);
    static ooString* trim(ooString* self);
    static ooString* intern(ooString* self);
    static ooString* toUpperCaseNative(ooString* self, ooString* language);
    static ooString* toLowerCaseNative(ooString* self, ooString* language);
    static void ensureUnicode(ooString* self);
};

// Compares len characters of a from aOffset with b from bOffset (len -1: all that both
// have left); case-insensitively by comparing upper cases. -1 when an offset lies beyond its
// string or len does not fit; the difference of the first unequal pair (unmapped); else 0
// for a given len, or the difference of the remaining lengths.
int32_t ooString_CompareRegion(ooString* a, ooString* b, bool caseSensitive, int32_t aOffset,
                               int32_t bOffset, int32_t len);

// The interned empty string, kept once per name space.
ooString* ooString_Empty();

extern ooNativeTable kNatives_java_lang_String;

#endif  // OO_STRING_NATIVES_H
