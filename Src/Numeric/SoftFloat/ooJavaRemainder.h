// Java's floating remainder (the drem and frem bytecodes): truncating, with the sign
// of the dividend, and Java's results for NaNs, infinities and zeros.
#ifndef NUMERIC_OOJAVAREMAINDER_H
#define NUMERIC_OOJAVAREMAINDER_H

extern "C" {
double DoubleRemainder(double dividend, double divisor);
float FloatRemainder(float dividend, float divisor);
}

#endif  // NUMERIC_OOJAVAREMAINDER_H
