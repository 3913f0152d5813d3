// A description of every field of the option record, in declaration order, and a
// printer for field values: for diagnostics and for tests that check what the option
// passes produced.
#ifndef OO_CMD_LINE_ARGS_FIELDS_H
#define OO_CMD_LINE_ARGS_FIELDS_H

#include <cstddef>

#include "Runtime/Options/ooCmdLineArgs.h"

enum class ooOptionFieldKind { kUnsigned32, kSigned32, kUnsigned16, kFlag, kText, kTextArray,
                               kCharArray, kObject };

struct ooCmdLineArgsField {
    const char* fName;
    size_t fOffset;
    size_t fSize;
    ooOptionFieldKind fKind;
    size_t fCountOffset;  // kTextArray: the int32 field that counts the entries
};

// The fields of ooCmdLineArgs in declaration order.
const ooCmdLineArgsField* ooCmdLineArgs_Fields(size_t* count);
// The field of that name, or null.
const ooCmdLineArgsField* ooCmdLineArgs_FindField(const char* name);

// The value of a field as text: numbers in decimal, flags as true or false, texts in
// double quotes (null when absent), arrays of texts as [entries] and objects as null
// or an address. The result is cut to fit the buffer and always terminated.
void ooCmdLineArgs_FormatField(const ooCmdLineArgs* options, const ooCmdLineArgsField& field,
                               char* buffer, size_t size);

#endif  // OO_CMD_LINE_ARGS_FIELDS_H
