// Java arithmetic the x86 processor does not do in one instruction: 64-bit shifts,
// multiplication, division and remainder, floating-point to integer conversions with
// Java's saturation, and the four floating comparisons. The interpreter calls them, and
// compiled code calls them directly, so each calling convention below is fixed:
//
//   LongShl, LongShr, LongUShr     value in edx:eax (high:low), count in ecx; result in
//                                  edx:eax. Only the low six bits of the count are used.
//   LongMul, LongDiv, LongRem,     both operands on the stack, low word first (a low,
//   LongDivChecked, LongRemChecked a high, b low, b high); result in edx:eax; the routine
//                                  pops its 16 bytes.
//   DoubleToInt, DoubleToLong      the double on the stack; result in eax or edx:eax;
//                                  pops 8 bytes.
//   FloatToInt, FloatToLong        the float on the stack; pops 4 bytes.
//   FloatCompareL/G,               ordinary C calls: the operands on the stack, result in
//   DoubleCompareL/G               eax, the caller pops.
//
// Every routine but the comparisons is machine code (ArithmeticHelpers.S); the
// declarations give C++ callers the same conventions through regparm and stdcall. The
// shifts, LongMul and the conversions change only eax, ecx, edx and the x87 status; the
// divisions keep every register but eax, ecx and edx.
#ifndef OO_ARITHMETIC_HELPERS_H
#define OO_ARITHMETIC_HELPERS_H

#include <cstdint>

extern "C" {

// regparm(3) hands a 64-bit first argument over in eax (low) and edx (high) and the next
// one in ecx: the shifts' own convention.
__attribute__((regparm(3))) int64_t LongShl(int64_t value, int32_t count);
__attribute__((regparm(3))) int64_t LongShr(int64_t value, int32_t count);   // sign fill
__attribute__((regparm(3))) int64_t LongUShr(int64_t value, int32_t count);  // zero fill

// Products modulo 2^64.
__attribute__((stdcall)) int64_t LongMul(int64_t a, int64_t b);

// Java's division and remainder: the quotient truncates toward zero, the remainder has
// the dividend's sign, Long.MIN_VALUE / -1 is Long.MIN_VALUE and Long.MIN_VALUE % -1 is 0.
// A zero divisor is the caller's to rule out (the processor's divide error otherwise).
__attribute__((stdcall)) int64_t LongDiv(int64_t dividend, int64_t divisor);
__attribute__((stdcall)) int64_t LongRem(int64_t dividend, int64_t divisor);
// The same, but a zero divisor throws a new ArithmeticException ("/ by zero").
__attribute__((stdcall)) int64_t LongDivChecked(int64_t dividend, int64_t divisor);
__attribute__((stdcall)) int64_t LongRemChecked(int64_t dividend, int64_t divisor);

// Truncation toward zero; NaN gives 0 and values beyond the range give its nearer end.
// The caller's x87 control word (precision and rounding) is left as it was.
__attribute__((stdcall)) int32_t DoubleToInt(double value);
__attribute__((stdcall)) int64_t DoubleToLong(double value);
__attribute__((stdcall)) int32_t FloatToInt(float value);
__attribute__((stdcall)) int64_t FloatToLong(float value);

// -1, 0 or 1 as a is below, equal to or above b (0.0 equals -0.0). When either is a NaN
// the L forms (fcmpl, dcmpl) give -1 and the G forms (fcmpg, dcmpg) give 1.
int32_t FloatCompareL(float a, float b);
int32_t FloatCompareG(float a, float b);
int32_t DoubleCompareL(double a, double b);
int32_t DoubleCompareG(double a, double b);

// Throws what a zero divisor of the checked divisions raises. Never returns.
[[noreturn]] void ooLongDivideByZero(void);

}  // extern "C"

#endif  // OO_ARITHMETIC_HELPERS_H
