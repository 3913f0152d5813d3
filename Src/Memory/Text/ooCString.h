// C-string utilities of the option parser, the archive readers and the status server.
#ifndef OO_CSTRING_H
#define OO_CSTRING_H

#include <cstddef>

// Case-insensitive comparison: each byte, read as a signed character widened to 16 bits,
// is upper-cased; at the first difference the result is upper(b) - upper(a); 0 when both
// texts end together.
int StringCompareIgnoreCase(const char* a, const char* b);
// The same over at most n characters, stopping after a common NUL.
int StringCompareIgnoreCaseN(const char* a, const char* b, size_t n);
// The first position where the pattern matches ignoring case; the text itself for an
// empty pattern; null when absent.
const char* StringFindIgnoreCase(const char* text, const char* pattern);
// The last position of a non-NUL character, or null (always null for NUL).
const char* StringFindLastChar(const char* text, int character);
// Splits like the standard tokenizer; a null text continues the previous one. Ends each
// token in place. The position is kept per thread.
char* StringTokenize(char* text, const char* delimiters);
// Appends at most n bytes of source (stopping after a copied NUL) to the text in
// destination and terminates it.
char* StringAppendN(char* destination, const char* source, size_t n);

#endif  // OO_CSTRING_H
