/*
 * Builds message texts from plain C strings, appending to a string buffer or filling a caller's
 * fixed buffer.
 */
#include "Execution/Errors/ooExceptionMessages.h"

#include <cstdio>
#include <cstring>

#include "Runtime/Utilities/ooStringBuffer.h"

bool FormatMemberDetail(ooStringBuffer* out, const char* className, const char* member,
                        const char* signature) {
    if (member == nullptr) return false;
    if (className != nullptr) {
        out->Append(className, -1);
        out->Append(".", -1);
        out->Append(member, -1);
        if (signature != nullptr) out->Append(signature, -1);
    } else {
        // A signature is dropped here: bar with (I)V and no class gives just bar.
        out->Append(member, -1);
    }
    return true;
}

bool FormatQualifiedReason(ooStringBuffer* out, const char* className, const char* reason) {
    if (className == nullptr || reason == nullptr) return false;
    out->Append(className, -1);
    out->Append(".", -1);
    out->Append(reason, -1);
    return true;
}

void RecordClassName(char* record, size_t capacity, const char* name) {
    if (capacity == 0) return;
    size_t length = name == nullptr ? 0 : std::strlen(name);
    // One byte is kept for the terminator: with capacity 8, a 10-byte name is cut to 7 bytes and
    // record[7] gets the zero. The early return for capacity 0 keeps the subtraction from wrapping
    // around.
    if (length > capacity - 1) length = capacity - 1;
    if (length != 0) std::memcpy(record, name, length);
    record[length] = '\0';
}

int FormatStackOverflowLine(char* buffer, size_t capacity, const void* limit, const void* current,
                            unsigned long stackSize) {
    return std::snprintf(buffer, capacity, "STACK OVERFLOW: [limit: %p current: %p size: %lu]\n", limit,
                         current, stackSize);
}
