// The natives of sun.misc.Unsafe (field offsets, compare-and-swap, volatile and ordered
// access), of java.nio.DirectByteBuffer and MappedByteBuffer (memory outside the Java
// heap at a 64-bit address), java.util.concurrent.atomic.AtomicLong's question whether
// 64-bit compare-and-swap is native, and the string made from UTF-8 bytes that JNI and
// the UTF natives share.
//
// Compare-and-swap is one locked instruction (lock cmpxchg, lock cmpxchg8b for longs),
// atomic against every other access of the word; volatile longs are read and written in
// one eight-byte operation. Object offsets are checked: inside an array's elements (and
// on a reference array for reference accesses), inside an object's instance otherwise.
//
// Unsafe's natives take the Unsafe object as receiver and do not use it; the buffer
// natives are static and private to their classes.
#ifndef OO_UNSAFE_NATIVES_H
#define OO_UNSAFE_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooClass;
struct ooNativeTable;
struct ooObject;
struct ooString;

struct sun_misc_Unsafe {
    // SecurityException unless the caller of getUnsafe runs code of the boot class path.
    static void checkCaller();
    static int64_t objectFieldOffset(ooObject* self, ooObject* field);
    static int32_t arrayBaseOffset(ooObject* self, ooClass* cls);
    static int32_t arrayIndexScale(ooObject* self, ooClass* cls);
    static int32_t compareAndSwapInt(ooObject* self, ooObject* o, int64_t offset, int32_t expected, int32_t x);
    static int32_t compareAndSwapLong(ooObject* self, ooObject* o, int64_t offset, int64_t expected, int64_t x);
    static int32_t compareAndSwapObject(ooObject* self, ooObject* o, int64_t offset, ooObject* expected,
                                        ooObject* x);
    static int32_t getIntVolatile(ooObject* self, ooObject* o, int64_t offset);
    static void putIntVolatile(ooObject* self, ooObject* o, int64_t offset, int32_t x);
    static void putOrderedInt(ooObject* self, ooObject* o, int64_t offset, int32_t x);
    static int64_t getLong(ooObject* self, ooObject* o, int64_t offset);
    static int64_t getLongVolatile(ooObject* self, ooObject* o, int64_t offset);
    static void putLong(ooObject* self, ooObject* o, int64_t offset, int64_t x);
    static void putLongVolatile(ooObject* self, ooObject* o, int64_t offset, int64_t x);
    static void putOrderedLong(ooObject* self, ooObject* o, int64_t offset, int64_t x);
    static ooObject* getObject(ooObject* self, ooObject* o, int64_t offset);
    static ooObject* getObjectVolatile(ooObject* self, ooObject* o, int64_t offset);
    static void putObject(ooObject* self, ooObject* o, int64_t offset, ooObject* x);
    static void putObjectVolatile(ooObject* self, ooObject* o, int64_t offset, ooObject* x);
    static void putOrderedObject(ooObject* self, ooObject* o, int64_t offset, ooObject* x);
};

struct java_nio_DirectByteBuffer {
    static int64_t allocMem(int32_t size);
    static void freeMem(int64_t address);
    static void unmapMem(int64_t address, int32_t length);
    static int32_t getMem(int64_t address, int32_t index);
    static void getMemArray(int64_t address, int32_t index, ooArray* array, int32_t offset, int32_t length);
    static void putMem(int64_t address, int32_t index, int32_t value);
    static void putMemArray(int64_t address, int32_t index, ooArray* array, int32_t offset, int32_t length);
    static void moveMem(int64_t address, int32_t to, int32_t from, int32_t length);
    static int64_t addrOfMem(int64_t address, int32_t index);
};

struct java_nio_MappedByteBuffer {
    static void nativeForce(int64_t address, int32_t length);
    static int32_t nativeIsLoaded(int64_t address, int32_t length);
    static void nativeLoad(int64_t address, int32_t length);
};

struct java_util_concurrent_atomic_AtomicLong {
    static int32_t VMSupportsCS8();
};

// A new java.lang.String of count bytes of UTF-8, each sequence checked unless unchecked
// is set; null when the bytes do not convert completely.
ooString* NewStringFromUTF8Bytes(const uint8_t* bytes, int32_t count, bool unchecked);

extern ooNativeTable kNatives_sun_misc_Unsafe;
extern ooNativeTable kNatives_java_nio_DirectByteBuffer;
extern ooNativeTable kNatives_java_nio_MappedByteBuffer;
extern ooNativeTable kNatives_java_util_concurrent_atomic_AtomicLong;

#endif  // OO_UNSAFE_NATIVES_H
