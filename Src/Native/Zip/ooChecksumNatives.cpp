// Adler-32 and CRC-32 over zlib's routines; the running value is the Java object's value
// field, so a Java reset needs no native.
#include "Native/Zip/ooZipNatives.h"

#include <zlib.h>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Zip/ooZipRegion.h"

namespace {

// Gives the address of the field inside the Java object, so a write through it is at once the new
// running value.
uint32_t* AdlerValue(ooObject* self) {
    return static_cast<uint32_t*>(WellKnownField(ooWK_java_util_zip_Adler32_value, self));
}
uint32_t* CrcValue(ooObject* self) {
    return static_cast<uint32_t*>(WellKnownField(ooWK_java_util_zip_CRC32_value, self));
}

}  // namespace

// Only the low eight bits of b count: 0x1FF adds the byte 0xFF.
void ooAdler32::update(ooObject* self, int32_t b) {
    Bytef byte = static_cast<Bytef>(b);
    uint32_t* value = AdlerValue(self);
    *value = static_cast<uint32_t>(adler32(*value, &byte, 1));
}

// Region comes before the length test, so the array and range pass through it even when len is 0.
void ooAdler32::updateBytes(ooObject* self, ooArray* b, int32_t off, int32_t len) {
    const uint8_t* bytes = ooZip::Region(b, off, len);
    // An empty range leaves the sum as it was. zlib's adler32 answers a null buffer with its start
    // value, so the call must not be reached without bytes.
    if (len == 0) return;
    uint32_t* value = AdlerValue(self);
    *value = static_cast<uint32_t>(adler32(*value, bytes, static_cast<uInt>(len)));
}

void ooCRC32::update(ooObject* self, int32_t b) {
    Bytef byte = static_cast<Bytef>(b);
    uint32_t* value = CrcValue(self);
    *value = static_cast<uint32_t>(crc32(*value, &byte, 1));
}

// The running value goes in and the result replaces it, so feeding data in pieces gives the same
// CRC as feeding it in one call.
void ooCRC32::updateBytes(ooObject* self, ooArray* b, int32_t off, int32_t len) {
    const uint8_t* bytes = ooZip::Region(b, off, len);
    // As for Adler-32, zlib's crc32 returns its start value for a null buffer, which would lose
    // the running one.
    if (len == 0) return;
    uint32_t* value = CrcValue(self);
    *value = static_cast<uint32_t>(crc32(*value, bytes, static_cast<uInt>(len)));
}

namespace {

// Both rows are named update; the signature separates the single byte from the array range.
const ooNativeMethodRow kAdler32Rows[] = {
    {"update", "(I)V", reinterpret_cast<void*>(&ooAdler32::update)},
    {"update", "([BII)V", reinterpret_cast<void*>(&ooAdler32::updateBytes)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kCRC32Rows[] = {
    {"update", "(I)V", reinterpret_cast<void*>(&ooCRC32::update)},
    {"update", "([BII)V", reinterpret_cast<void*>(&ooCRC32::updateBytes)},
    {nullptr, nullptr, nullptr},
};

}  // namespace

ooNativeTable kNatives_java_util_zip_Adler32 = {"java/util/zip/Adler32", kAdler32Rows, nullptr, nullptr};
ooNativeTable kNatives_java_util_zip_CRC32 = {"java/util/zip/CRC32", kCRC32Rows, nullptr, nullptr};
