// The natives of java.lang.StringBuffer. The buffer's fields (value, count, shared, inited,
// cachedToString) are reached through the well-known table. A buffer handed to a String by
// toString is shared: it is never written again; the next change copies it first.
#ifndef OO_STRING_BUFFER_NATIVES_H
#define OO_STRING_BUFFER_NATIVES_H

#include <cstdint>

struct ooNativeTable;
struct ooObject;
struct ooString;

class java_lang_StringBuffer {
public:
    static void initDefault(ooObject* self);
    static void initCapacity(ooObject* self, int32_t capacity);
    static void initString(ooObject* self, ooString* text);
    static ooString* toString(ooObject* self);
    static ooObject* appendString(ooObject* self, ooString* text);
    static ooObject* appendChar(ooObject* self, uint16_t c);
};

extern ooNativeTable kNatives_java_lang_StringBuffer;

#endif  // OO_STRING_BUFFER_NATIVES_H
