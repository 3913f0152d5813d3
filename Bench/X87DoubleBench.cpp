// The x87 sequences of the interpreter's double multiply and divide side by side: the plain
// one (one rounding to 53 bits, then a second one when the store makes the result
// subnormal) and the exact one the interpreter runs (the same, plus a test of the result's
// exponent and, for a subnormal result, a second try with the operand scaled by
// 2^-15360). Rows Plain/ and Exact/ over operands with ordinary results, and Exact/ over
// operands whose results are subnormal (the second try every time). All run at the VM's
// control word.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

const long double kScaleDown = 0x1p-15360L;
const long double kScaleUp = 0x1p15360L;

struct VMControlWord {
    VMControlWord() {
        asm volatile("fnstcw %0" : "=m"(fSaved));
        uint16_t vm = 0x027F;
        asm volatile("fldcw %0" : : "m"(vm));
    }
    ~VMControlWord() { asm volatile("fldcw %0" : : "m"(fSaved)); }
    uint16_t fSaved;
};

inline double PlainMultiply(double a, double b) {
    double r;
    asm volatile("fldl %1; fmull %2; fstpl %0" : "=m"(r) : "m"(a), "m"(b));
    return r;
}

inline double PlainDivide(double a, double b) {
    double r;
    asm volatile("fldl %1; fdivl %2; fstpl %0" : "=m"(r) : "m"(a), "m"(b));
    return r;
}

#define EXACT_SEQUENCE(op)                                                                    \
    "fldl %1; fld %%st(0); " op " %2; fstpl %0; testl $0x7FF00000, 4+%0; jnz 1f; "            \
    "movl 4+%0, %%eax; andl $0x000FFFFF, %%eax; orl %0, %%eax; jz 1f; "                       \
    "fldt %3; fmulp; " op " %2; fldt %4; fmulp; fstpl %0; fldz; "                             \
    "1: fstp %%st(0)"

inline double ExactMultiply(double a, double b) {
    double r;
    asm volatile(EXACT_SEQUENCE("fmull")
                 : "=m"(r)
                 : "m"(a), "m"(b), "m"(kScaleDown), "m"(kScaleUp)
                 : "eax", "cc");
    return r;
}

inline double ExactDivide(double a, double b) {
    double r;
    asm volatile(EXACT_SEQUENCE("fdivl")
                 : "=m"(r)
                 : "m"(a), "m"(b), "m"(kScaleDown), "m"(kScaleUp)
                 : "eax", "cc");
    return r;
}

// Operand pairs: ordinary magnitudes, or tiny ones whose product (and quotient by the
// second) lands in the subnormal range.
std::vector<double> Operands(bool tiny) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> pick(1.0, 2.0);
    std::vector<double> values(2048);
    for (size_t i = 0; i < values.size(); i += 2) {
        values[i] = pick(random) * (tiny ? 0x1p-520 : 1.5);
        values[i + 1] = pick(random) * (tiny ? 0x1p-520 : 0.75);
        if (tiny && i % 4 == 2) values[i] *= 0x1p-490;  // its quotient is subnormal too
    }
    return values;
}

template <double (*Operation)(double, double)>
void Run(benchmark::State& state, bool tiny) {
    std::vector<double> values = Operands(tiny);
    VMControlWord word;
    double sink = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < values.size(); i += 2) sink += Operation(values[i], values[i + 1]);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size() / 2));
}

void PlainMul(benchmark::State& s) { Run<PlainMultiply>(s, false); }
void ExactMul(benchmark::State& s) { Run<ExactMultiply>(s, false); }
void PlainMulSubnormal(benchmark::State& s) { Run<PlainMultiply>(s, true); }
void ExactMulSubnormal(benchmark::State& s) { Run<ExactMultiply>(s, true); }
void PlainDiv(benchmark::State& s) { Run<PlainDivide>(s, false); }
void ExactDiv(benchmark::State& s) { Run<ExactDivide>(s, false); }
void PlainDivSubnormal(benchmark::State& s) { Run<PlainDivide>(s, true); }
void ExactDivSubnormal(benchmark::State& s) { Run<ExactDivide>(s, true); }

}  // namespace

BENCHMARK(PlainMul)->Name("Plain/dmul");
BENCHMARK(ExactMul)->Name("Exact/dmul");
BENCHMARK(PlainMulSubnormal)->Name("Plain/dmul_subnormal");
BENCHMARK(ExactMulSubnormal)->Name("Exact/dmul_subnormal");
BENCHMARK(PlainDiv)->Name("Plain/ddiv");
BENCHMARK(ExactDiv)->Name("Exact/ddiv");
BENCHMARK(PlainDivSubnormal)->Name("Plain/ddiv_subnormal");
BENCHMARK(ExactDivSubnormal)->Name("Exact/ddiv_subnormal");

BENCHMARK_MAIN();
