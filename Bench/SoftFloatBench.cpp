// The software arithmetic side by side with the hardware's: Soft/<op> against
// Hardware/<op> over the same operands; ratios.py divides them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "varne_ieee754.h"

namespace {

using Operation = double (*)(double, double);

// The fixed seed gives both rows of a pair the same operands. The magnitude limit of 1e6 keeps the
// conversion to int in the table below within range.
std::vector<double> Operands() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> pick(-1e6, 1e6);
    std::vector<double> values(1024);
    for (double& v : values) v = pick(random);
    return values;
}

void Run(benchmark::State& state, Operation op) {
    std::vector<double> values = Operands();
    size_t i = 0;
    for (auto _ : state) {
        // An operand never meets its own slot: that would need 12 * i + 5 to be a multiple of
        // 1024, but the sum is odd. So i = 0 pairs slots 0 and 5, and i = 100 pairs slots 100 and
        // 281.
        benchmark::DoNotOptimize(op(values[i & 1023], values[(i * 13 + 5) & 1023]));
        ++i;
    }
}

// Both sides have the same signature and are called through a pointer, so the loop and call
// overhead weighs on both.
struct SoftPair {
    const char* fName;
    Operation fSoft;
    Operation fHardware;
};

// Lambdas without captures convert to plain function pointers. The float rows narrow and widen on
// both sides, so that cost is shared too. In floatdidf, a is cut to an integer before the
// multiplication, giving values up to about 1e12, which need 64 bits.
const SoftPair kPairs[] = {
    {"adddf3", [](double a, double b) { return VarneIEEE754_adddf3(a, b); },
     [](double a, double b) { return a + b; }},
    {"subdf3", [](double a, double b) { return VarneIEEE754_subdf3(a, b); },
     [](double a, double b) { return a - b; }},
    {"muldf3", [](double a, double b) { return VarneIEEE754_muldf3(a, b); },
     [](double a, double b) { return a * b; }},
    {"divdf3", [](double a, double b) { return VarneIEEE754_divdf3(a, b); },
     [](double a, double b) { return a / b; }},
    {"subsf3", [](double a, double b) { return double(VarneIEEE754_subsf3(float(a), float(b))); },
     [](double a, double b) { return double(float(a) - float(b)); }},
    {"mulsf3", [](double a, double b) { return double(VarneIEEE754_mulsf3(float(a), float(b))); },
     [](double a, double b) { return double(float(a) * float(b)); }},
    {"divsf3", [](double a, double b) { return double(VarneIEEE754_divsf3(float(a), float(b))); },
     [](double a, double b) { return double(float(a) / float(b)); }},
    {"truncdfsf2", [](double a, double) { return double(VarneIEEE754_truncdfsf2(a)); },
     [](double a, double) { return double(float(a)); }},
    {"floatdidf", [](double a, double) { return VarneIEEE754_floatdidf((long long)a * 1000003); },
     [](double a, double) { return double((long long)a * 1000003); }},
    {"fixdfsi", [](double a, double) { return double(VarneIEEE754_fixdfsi(a)); },
     [](double a, double) { return double(int(a)); }},
    {"cmpdf2", [](double a, double b) { return double(VarneIEEE754_cmpdf2(a, b)); },
     [](double a, double b) { return double(a < b ? -1 : a == b ? 0 : 1); }},
};

}  // namespace

int main(int argc, char** argv) {
    for (const SoftPair& p : kPairs) {
        // Run takes the operation as an extra argument, which the library hands back on each call.
        benchmark::RegisterBenchmark((std::string("Soft/") + p.fName).c_str(), Run, p.fSoft);
        benchmark::RegisterBenchmark((std::string("Hardware/") + p.fName).c_str(), Run,
                                     p.fHardware);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
