/*
 * The VM's formatter, exported for embedders and native code.
 *
 * Besides the C conversions it prints %S (a Java string), %O (an object reference with
 * its class) and %T (a thread record's name). Floating conversions spell infinities and
 * NaN as "Inf", "-Inf", "NaN" and "-NaN", produce at most 16 significant digits and round
 * the last one half up. oosnprintf always terminates the buffer and returns the number of
 * bytes stored before the NUL (size - 1 when the text was cut), or -1 for a size of 0.
 */
#ifndef OO_PRINTF_H
#define OO_PRINTF_H

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

int oosnprintf(char* buffer, unsigned size, const char* format, ...);
int oovsnprintf(char* buffer, unsigned size, const char* format, va_list args);
/* Unbounded forms: the caller guarantees the buffer is large enough. */
int oosprintf(char* buffer, const char* format, ...);
int oovsprintf(char* buffer, const char* format, va_list args);

#ifdef __cplusplus
}
#endif

#endif /* OO_PRINTF_H */
