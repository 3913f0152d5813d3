/* An embedder that uses the software IEEE-754 library and the math functions through
 * the public header only, and prints what it gets. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "varne_ieee754.h"

/* Runs the exported software floating-point functions on fixed operands and prints one line for
   each group, so the output can be compared as text. DoubleBits and FloatBits copy a value's
   storage into an integer, which exposes differences in the last bit, in NaNs and in signs that
   decimal printing could hide. No state is shared between the calls. */
static unsigned long long DoubleBits(double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return (unsigned long long)bits;
}

static unsigned FloatBits(float value) {
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

int main(void) {
    /* The operands are 2^-53 and 2^-57. Their sum lies just above half a unit in the last place of
       1.0, so the next addition rounds up to 3ff0000000000001, where 2^-53 alone would tie to even
       and give 1.0. */
    double tiny = VarneIEEE754_adddf3(1.1102230246251565e-16, 6.938893903907228e-18);
    printf("adddf3: %016llx\n", DoubleBits(VarneIEEE754_adddf3(1.0, tiny)));
    printf("muldf3: %.17g\n", VarneIEEE754_muldf3(0.1, 3.0));
    printf("divsf3: %08x\n", FloatBits(VarneIEEE754_divsf3(1.0f, 3.0f)));
    /* The final 1 breaks a tie: floats near 2^60 are 2^37 apart, so the value rounds up to
       5d800001. Going through double first would lose that 1 and give 5d800000. */
    printf("floatdisf: %08x\n",
           FloatBits(VarneIEEE754_floatdisf((1LL << 60) + (1LL << 36) + 1)));
    printf("fixdfsi: %d %d\n", VarneIEEE754_fixdfsi(1e10), VarneIEEE754_fixdfsi(-2.5));
    printf("fixunsdfsi: %u\n", VarneIEEE754_fixunsdfsi(-1.0));
    printf("cmpdf2: %d %d %d\n", VarneIEEE754_cmpdf2(1.25, 1.5), VarneIEEE754_cmpdf2(-0.0, 0.0),
           VarneIEEE754_gtdf2(3.0, 2.5));
    printf("fpclass: %d %d\n", VarneIEEE754_fpclass(-0.0), VarneIEEE754_fpclass(-5e-324));
    printf("sin: %.17g\n", VarneIEEE754_sin(1e22));
    printf("sqrt: %016llx\n", DoubleBits(VarneIEEE754_sqrt(-1.0)));
    printf("pow: %.17g %.17g\n", VarneIEEE754_pow(2.0, 0.5), VarneIEEE754_pow(-2.0, 3.0));
    printf("exp log: %.17g %.17g\n", VarneIEEE754_exp(1.0), VarneIEEE754_log(10.0));
    printf("atan2: %.17g\n", VarneIEEE754_atan2(1.0, -1.0));
    printf("fmod: %.17g\n", VarneIEEE754_fmod(5.5, 2.0));
    return 0;
}
