/*
 * Computes CRC-32 one byte at a time from a table built at compile time; both entry points start
 * from all ones, run their bytes through the shared step and invert the result.
 */
#include "Runtime/Utilities/ooCRC32.h"

namespace {

struct ooCRC32Table {
    uint32_t fEntries[256];

    constexpr ooCRC32Table() : fEntries() {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int bit = 0; bit < 8; bit++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            fEntries[i] = c;
        }
    }
};

constexpr ooCRC32Table kTable;
static_assert(kTable.fEntries[1] == 0x77073096u, "standard reflected CRC-32 table");
static_assert(kTable.fEntries[255] == 0x2D02EF8Du, "standard reflected CRC-32 table");

inline uint32_t Step(uint32_t c, uint8_t byte) {
    return kTable.fEntries[(c ^ byte) & 0xFF] ^ (c >> 8);
}

}  // namespace

uint32_t CRC32String(const char* string, uint32_t maxLength) {
    uint32_t c = 0xFFFFFFFFu;
    // The bound is tested before the read, so string[maxLength] is never touched.
    for (uint32_t i = 0; i < maxLength && string[i] != '\0'; i++)
        c = Step(c, static_cast<uint8_t>(string[i]));
    return ~c;
}

uint32_t CRC32Word(uint32_t value) {
    uint32_t c = 0xFFFFFFFFu;
    // The cast keeps the low 8 bits, so 0x01020304 feeds 01, 02, 03, 04 on any byte order.
    for (int shift = 24; shift >= 0; shift -= 8) c = Step(c, static_cast<uint8_t>(value >> shift));
    return ~c;
}
