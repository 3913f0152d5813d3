// Strings made from standard UTF-8 bytes (JNI's NewStringUTF, the UTF natives).
#include "Native/Unsafe/ooUnsafeNatives.h"

#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooUTF8ToUTF16.h"

// The units go through a native-heap buffer of three units per byte (room for any input),
// held in a pointer frame so that a failed string allocation still frees it.
ooString* NewStringFromUTF8Bytes(const uint8_t* bytes, int32_t count, bool unchecked) {
    if (count < 0) count = 0;
    ooPointerFrame frame;
    void* slots[1];
    PushPointerFrame(&frame, slots, sizeof slots);
    uint16_t* units = static_cast<uint16_t*>(NativeAlloc(uint32_t(count) * 3 * 2 + 2));
    slots[0] = units;
    const uint8_t* source = bytes;
    uint16_t* target = units;
    ooUTF8Result result = ConvertUTF8toUTF16(&source, bytes + count, &target, units + uint32_t(count) * 3,
                                             unchecked ? kUTF8Unchecked : kUTF8Checked);
    ooString* string = nullptr;
    if (result == kUTF8Complete) string = ooString::NewFromUnicode(units, int32_t(target - units));
    slots[0] = nullptr;
    PopPointerFrame(&frame);
    NativeFree(units);
    return string;
}
