// The math functions side by side with the C library's: each pair runs over the same
// arguments. Names are Varne/<function> and Libm/<function>; ratios.py divides them.
// The C library runs at the caller's x87 precision; ours switches to 53 bits per call
// (Varne/ rows) unless the thread already runs at 53 bits as VM threads do (VarneVM/).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "varne_ieee754.h"

#include "Numeric/Math/ooMath.h"  // the functions the VM uses but does not export

namespace {

// Arguments in each function's ordinary range.
std::vector<double> Arguments(double low, double high) {
    // The fixed seed gives the same sequence on every call, which is how the separate rows of one
    // function get equal arguments. The count of 1024 is a power of two, so the loops can wrap
    // their index with a mask.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> pick(low, high);
    std::vector<double> values(1024);
    for (double& v : values) v = pick(random);
    return values;
}

// Runs the loop with the x87 control word a VM thread has (53 bits), for the VarneVM/
// rows: there the functions find the word they need and load nothing.
class VMControlWord {
  public:
    // The current word is saved even when inactive, but a new one is loaded only when active. In
    // 0x027F the precision field (bits 8 and 9) is binary 10, meaning 53 bits; the rounding field
    // is 0, to nearest; and the six low bits mask the exceptions.
    explicit VMControlWord(bool active) : fActive(active) {
        asm volatile("fnstcw %0" : "=m"(fSaved));
        uint16_t vm = 0x027F;
        if (fActive) asm volatile("fldcw %0" : : "m"(vm));
    }
    // Puts the caller's word back, so that a VarneVM/ row does not change the precision of the
    // Libm/ row that runs after it on the same thread.
    ~VMControlWord() {
        if (fActive) asm volatile("fldcw %0" : : "m"(fSaved));
    }

  private:
    bool fActive;
    uint16_t fSaved;
};

// The control word is held for the whole function, so the timed loop runs entirely under it. The
// arguments are made before timing starts.
void Unary(benchmark::State& state, double (*f)(double), double low, double high, bool vm) {
    VMControlWord word(vm);
    std::vector<double> values = Arguments(low, high);
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index: call 1023 reads the last value and call 1024 reads the first
        // again. DoNotOptimize keeps the compiler from dropping a result nobody uses.
        benchmark::DoNotOptimize(f(values[i++ & 1023]));
    }
}

void Binary(benchmark::State& state, double (*f)(double, double), double low, double high,
            bool vm) {
    VMControlWord word(vm);
    // Both vectors come from the same seed, so equal indexes hold the same draw scaled to two
    // ranges. The second range excludes zero, which keeps fmod's divisor valid.
    std::vector<double> a = Arguments(low, high), b = Arguments(0.5, 4.0);
    size_t i = 0;
    for (auto _ : state) {
        // Stepping the second index by 7 breaks up that pairing: i = 3 takes a[3] with b[21], and
        // i = 200 takes a[200] with b[376]. As 7 is odd, 1024 steps still visit each element of b
        // once.
        benchmark::DoNotOptimize(f(a[i & 1023], b[(i * 7) & 1023]));
        ++i;
    }
}

// The std functions are overloaded; these wrappers give each one a plain double signature whose
// address fits the tables below.
double LibmSin(double x) { return std::sin(x); }
double LibmCos(double x) { return std::cos(x); }
double LibmTan(double x) { return std::tan(x); }
double LibmAsin(double x) { return std::asin(x); }
double LibmAcos(double x) { return std::acos(x); }
double LibmAtan(double x) { return std::atan(x); }
double LibmExp(double x) { return std::exp(x); }
double LibmLog(double x) { return std::log(x); }
double LibmLog10(double x) { return std::log10(x); }
double LibmExpm1(double x) { return std::expm1(x); }
double LibmLog1p(double x) { return std::log1p(x); }
double LibmCbrt(double x) { return std::cbrt(x); }
double LibmSinh(double x) { return std::sinh(x); }
double LibmCosh(double x) { return std::cosh(x); }
double LibmTanh(double x) { return std::tanh(x); }
double LibmSqrt(double x) { return std::sqrt(x); }
double LibmFloor(double x) { return std::floor(x); }
double LibmCeil(double x) { return std::ceil(x); }
double LibmPow(double x, double y) { return std::pow(x, y); }
double LibmAtan2(double y, double x) { return std::atan2(y, x); }
double LibmHypot(double x, double y) { return std::hypot(x, y); }
double LibmFmod(double x, double y) { return std::fmod(x, y); }

// One range serves both functions, so neither side gets easier arguments.
struct UnaryPair {
    const char* fName;
    double (*fVarne)(double);
    double (*fLibm)(double);
    double fLow, fHigh;
};

// The ranges stay inside each function's domain and keep results finite: exp stops at 700 because
// a double overflows just below 710, and log1p starts at -0.5, above its pole at -1. The sin_large
// row times arguments many periods away from zero, where reducing the argument is harder.
const UnaryPair kUnary[] = {
    {"sin", VarneIEEE754_sin, LibmSin, -10.0, 10.0},
    {"cos", VarneIEEE754_cos, LibmCos, -10.0, 10.0},
    {"tan", VarneIEEE754_tan, LibmTan, -10.0, 10.0},
    {"sin_large", VarneIEEE754_sin, LibmSin, 1e10, 1e20},
    {"asin", VarneIEEE754_asin, LibmAsin, -1.0, 1.0},
    {"acos", VarneIEEE754_acos, LibmAcos, -1.0, 1.0},
    {"atan", VarneIEEE754_atan, LibmAtan, -10.0, 10.0},
    {"exp", VarneIEEE754_exp, LibmExp, -700.0, 700.0},
    {"log", VarneIEEE754_log, LibmLog, 1e-10, 1e10},
    {"log10", VarneIEEE754_log10, LibmLog10, 1e-10, 1e10},
    {"expm1", VarneIEEE754_expm1, LibmExpm1, -5.0, 5.0},
    {"log1p", VarneIEEE754_log1p, LibmLog1p, -0.5, 5.0},
    {"cbrt", VarneIEEE754_cbrt, LibmCbrt, -1e10, 1e10},
    {"sinh", VarneIEEE754_sinh, LibmSinh, -20.0, 20.0},
    {"cosh", VarneIEEE754_cosh, LibmCosh, -20.0, 20.0},
    {"tanh", VarneIEEE754_tanh, LibmTanh, -20.0, 20.0},
    {"sqrt", VarneIEEE754_sqrt, LibmSqrt, 0.0, 1e10},
    {"floor", VarneIEEE754_floor, LibmFloor, -1e6, 1e6},
    {"ceil", VarneIEEE754_ceil, LibmCeil, -1e6, 1e6},
};

struct BinaryPair {
    const char* fName;
    double (*fVarne)(double, double);
    double (*fLibm)(double, double);
    double fLow, fHigh;
};

// The range applies to the first operand; the second is drawn from 0.5 to 4.0 in Binary. The base
// of pow stays positive, since a negative base with a fractional exponent gives NaN.
const BinaryPair kBinary[] = {
    {"pow", VarneIEEE754_pow, LibmPow, 0.1, 10.0},
    {"atan2", VarneIEEE754_atan2, LibmAtan2, -10.0, 10.0},
    {"hypot", VarneIEEE754_hypot, LibmHypot, -1e3, 1e3},
    {"fmod", VarneIEEE754_fmod, LibmFmod, -1e6, 1e6},
};

}  // namespace

int main(int argc, char** argv) {
    for (const UnaryPair& p : kUnary) {
        // The temporary name lives until the end of this statement, which is enough because the
        // library stores its own copy.
        benchmark::RegisterBenchmark((std::string("Varne/") + p.fName).c_str(), Unary, p.fVarne,
                                     p.fLow, p.fHigh, false);
        benchmark::RegisterBenchmark((std::string("VarneVM/") + p.fName).c_str(), Unary,
                                     p.fVarne, p.fLow, p.fHigh, true);
        benchmark::RegisterBenchmark((std::string("Libm/") + p.fName).c_str(), Unary, p.fLibm,
                                     p.fLow, p.fHigh, false);
    }
    for (const BinaryPair& p : kBinary) {
        benchmark::RegisterBenchmark((std::string("Varne/") + p.fName).c_str(), Binary, p.fVarne,
                                     p.fLow, p.fHigh, false);
        benchmark::RegisterBenchmark((std::string("VarneVM/") + p.fName).c_str(), Binary,
                                     p.fVarne, p.fLow, p.fHigh, true);
        benchmark::RegisterBenchmark((std::string("Libm/") + p.fName).c_str(), Binary, p.fLibm,
                                     p.fLow, p.fHigh, false);
    }
    // Registration has to come first, since the run covers only what is registered by then,
    // narrowed by any filter given on the command line.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
