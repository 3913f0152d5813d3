#include "Execution/Interpreter/ooArithmeticHelpers.h"

#include "varne_ieee754.h"

#include "Execution/Errors/ooVMExceptions.h"

// The comparisons widen floats to double, which is exact, and settle NaNs before the
// ordered comparison, so the x87 unit's unordered result never decides anything.
extern "C" {

int32_t DoubleCompareL(double a, double b) {
    if (VarneIEEE754_isnan(a) || VarneIEEE754_isnan(b)) return -1;
    return a > b ? 1 : a == b ? 0 : -1;
}

int32_t DoubleCompareG(double a, double b) {
    if (VarneIEEE754_isnan(a) || VarneIEEE754_isnan(b)) return 1;
    return a > b ? 1 : a == b ? 0 : -1;
}

int32_t FloatCompareL(float a, float b) { return DoubleCompareL(a, b); }

int32_t FloatCompareG(float a, float b) { return DoubleCompareG(a, b); }

void ooLongDivideByZero(void) {
    ThrowVMException(NewArithmeticException(), "java/lang/ArithmeticException");
}

}  // extern "C"
