// The math functions assume that every floating operation rounds to nearest at double
// precision. The x87 unit rounds to its control word's setting, 64 bits by default
// outside the VM's own threads, so each entry point loads the VM's control word (0x027F:
// 53 bits, to nearest, exceptions masked) and restores the caller's on the way out.
// VM threads already run with that word, and then nothing is loaded.
//
// The asm statements name the arguments and the result as memory they read and write,
// so the compiler cannot move the computation across the control-word changes, and the
// result is stored as a double (overflowing to infinity) before the caller's word comes
// back.
#ifndef NUMERIC_OOFPUPRECISION_H
#define NUMERIC_OOFPUPRECISION_H

#include <cstdint>

constexpr uint16_t kVMControlWord = 0x027F;

class ooDoublePrecisionScope {
  public:
    explicit ooDoublePrecisionScope(double* x) {
        asm volatile("fnstcw %0" : "=m"(fSaved));
        if (fSaved != kVMControlWord) {
            asm volatile("fldcw %1" : "+m"(*x) : "m"(kVMControlWord));
        } else {
            asm volatile("" : "+m"(*x));
        }
    }

    ooDoublePrecisionScope(double* x, double* y) {
        asm volatile("fnstcw %0" : "=m"(fSaved));
        if (fSaved != kVMControlWord) {
            asm volatile("fldcw %2" : "+m"(*x), "+m"(*y) : "m"(kVMControlWord));
        } else {
            asm volatile("" : "+m"(*x), "+m"(*y));
        }
    }

    // Stores the result as a double, then restores the caller's control word.
    double Finish(double result) {
        if (fSaved != kVMControlWord) {
            asm volatile("fldcw %1" : "+m"(result) : "m"(fSaved));
        } else {
            asm volatile("" : "+m"(result));
        }
        return result;
    }

  private:
    uint16_t fSaved;
};

// (int) x for |x| < 2^31, without the two control-word loads a C cast costs on the x87:
// the value is rounded by the current mode, then moved one toward zero when rounding
// went away from zero. Exact under any rounding mode.
inline int32_t ooTruncateToInt(double x) {
    int32_t rounded;
    asm("fistpl %0" : "=m"(rounded) : "t"(x) : "st");
    double back = rounded;
    if (x >= 0 ? back > x : back < x) rounded += x >= 0 ? -1 : 1;
    return rounded;
}

#endif  // NUMERIC_OOFPUPRECISION_H
