// The math functions assume that every floating operation rounds to double precision.
// The x87 unit rounds to its precision-control setting, 64 bits by default outside the
// VM's own threads, so each entry point switches it to 53 bits and back.
//
// The asm statements name the arguments and the result as memory they read and write,
// so the compiler cannot move the computation across the control-word changes, and
// the result is stored as a double (overflowing to infinity) before the old setting
// comes back.
#ifndef NUMERIC_OOFPUPRECISION_H
#define NUMERIC_OOFPUPRECISION_H

#include <cstdint>

class ooDoublePrecisionScope {
  public:
    explicit ooDoublePrecisionScope(double* x, double* y = nullptr) {
        asm volatile("fnstcw %0" : "=m"(fSaved));
        uint16_t wanted = uint16_t((fSaved & ~0x0300) | 0x0200);
        if (y != nullptr) {
            asm volatile("fldcw %2" : "+m"(*x), "+m"(*y) : "m"(wanted));
        } else {
            asm volatile("fldcw %1" : "+m"(*x) : "m"(wanted));
        }
    }

    // Stores the result as a double, then restores the caller's precision.
    double Finish(double result) {
        asm volatile("fldcw %1" : "+m"(result) : "m"(fSaved));
        return result;
    }

  private:
    uint16_t fSaved;
};

#endif  // NUMERIC_OOFPUPRECISION_H
