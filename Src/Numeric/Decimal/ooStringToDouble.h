// Decimal text to the nearest double (round to nearest, ties to even).
#ifndef NUMERIC_OOSTRINGTODOUBLE_H
#define NUMERIC_OOSTRINGTODOUBLE_H

// The ERANGE number: the value overflowed to infinity or underflowed to zero.
constexpr int kStringToDoubleRange = 34;
// The ENOMEM number: no memory for the exact step; nothing was converted.
constexpr int kStringToDoubleNoMemory = 12;

extern "C" {
// text: NUL-terminated, of any length. *end (when end is not null) receives the
// address after the last character used, or text when nothing was converted. *error
// (when not null) is set to 0, then to one of the numbers above.
double StringToDouble(const char* text, char** end, int* error);
}

#endif  // NUMERIC_OOSTRINGTODOUBLE_H
