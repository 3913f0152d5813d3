// Every math function against the committed corpus of StrictMath results, bit for bit.
// NaN results are compared as NaNs: the corpus records the host's NaN patterns, while
// some routines here return the canonical NaN by design (see MathEdgeTest).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "varne_ieee754.h"

#include "Numeric/SoftFloat/ooJavaRemainder.h"
#include "Numeric/Math/ooMath.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"

namespace {

// Reads a compressed table of argument and result bit patterns once, keeps it as named sections,
// and replays each record through the functions under test. Results are compared as integers
// rather than as doubles, so the sign of a zero and the last bit both count. Within a section the
// words lie flat, each record's arguments followed by its expected result. The table-driven suites
// and the frem test go through CheckSection, while the square root test walks the words itself
// because it judges two implementations per record. Each test also demands a minimum amount of
// data, so a missing or shortened corpus fails instead of passing unnoticed.
struct CorpusSection {
    std::string fName;
    int fArity = 0;
    std::vector<uint64_t> fWords;  // per record: arity arguments, then the result
};

std::string CorpusPath() {
    // This is the path the compiler was given, so a relative one is resolved against the working
    // directory of the test run.
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/Corpus/math_corpus.bin.gz";
}

bool ReadExactly(gzFile file, void* buffer, unsigned size) {
    // gzread returns fewer bytes at the end of the data and -1 on an error. Neither equals size,
    // so both end the loading loop in the same way.
    return gzread(file, buffer, size) == int(size);
}

uint64_t LittleEndian64(const unsigned char* b) {
    uint64_t v = 0;
    // Goes from the last byte down, so the result doesn't depend on the host's byte order: the
    // bytes 88 13 followed by six zeros give 0x1388, or 5000.
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}

std::map<std::string, CorpusSection> LoadCorpus() {
    std::map<std::string, CorpusSection> sections;
    gzFile file = gzopen(CorpusPath().c_str(), "rb");
    // A corpus that can't be opened gives an empty map, which the tests then report as missing
    // sections.
    if (file == nullptr) return sections;
    unsigned char length;
    // A section is a name length byte, the name, an arity byte, a four-byte little-endian count
    // and then the words. Failing to read the length byte is the normal end of the loop.
    while (ReadExactly(file, &length, 1)) {
        CorpusSection section;
        section.fName.resize(length);
        unsigned char header[5];
        if (!ReadExactly(file, &section.fName[0], length) || !ReadExactly(file, header, 5)) break;
        section.fArity = header[0];
        // The top byte is widened to unsigned before its shift, because a byte promotes to int and
        // a value of 128 or more would be shifted into the sign bit.
        uint32_t count = header[1] | header[2] << 8 | header[3] << 16 | uint32_t(header[4]) << 24;
        // Each record takes arity + 1 words of 8 bytes, so 1000 records of arity 2 need 24000
        // bytes.
        std::vector<unsigned char> raw(size_t(count) * (section.fArity + 1) * 8);
        // A section cut short is dropped whole, since it is stored only after all its words have
        // been read. The sections before it remain.
        if (!ReadExactly(file, raw.data(), unsigned(raw.size()))) break;
        for (size_t i = 0; i < raw.size(); i += 8) section.fWords.push_back(LittleEndian64(&raw[i]));
        sections[section.fName] = section;
    }
    gzclose(file);
    return sections;
}

const std::map<std::string, CorpusSection>& Corpus() {
    // Loaded on first use and constant afterwards, so references and word pointers into it stay
    // valid for the whole test run.
    static const std::map<std::string, CorpusSection> corpus = LoadCorpus();
    return corpus;
}

// With the sign masked off, infinity is exactly 0x7FF0000000000000 and every larger pattern is a
// NaN.
bool IsNaN64(uint64_t bits) { return (bits & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull; }
bool IsNaN32(uint64_t bits) { return (bits & 0x7FFFFFFFu) > 0x7F800000u; }

using Unary = double (*)(double);
using Binary = double (*)(double, double);

double Remainder(double a, double b) { return DoubleRemainder(a, b); }

// The frem records hold float patterns in the low half of each 64-bit word, and the casts drop the
// upper half.
uint64_t FloatRemainderBits(uint64_t a, uint64_t b) {
    float r = FloatRemainder(ooFloatFromBits(uint32_t(a)), ooFloatFromBits(uint32_t(b)));
    return ooFloatBits(r);
}

struct Mismatches {
    size_t fCount = 0;
    std::string fFirst;

    void Note(const std::string& name, const uint64_t* args, int arity, uint64_t expected,
              uint64_t got) {
        // The count goes up before the early return, so every mismatch is counted while only the
        // first ten are described.
        if (fCount++ >= 10) return;
        char line[200];
        // The second argument is read only when arity is above 1. The square root test passes the
        // address of a single variable, so args[1] doesn't exist there.
        std::snprintf(line, sizeof line, "%s(%016llx%s%016llx): expected %016llx, got %016llx\n",
                      name.c_str(), (unsigned long long)args[0], arity > 1 ? ", " : "",
                      arity > 1 ? (unsigned long long)args[1] : 0ull,
                      (unsigned long long)expected, (unsigned long long)got);
        if (arity == 1) {
            std::snprintf(line, sizeof line, "%s(%016llx): expected %016llx, got %016llx\n",
                          name.c_str(), (unsigned long long)args[0],
                          (unsigned long long)expected, (unsigned long long)got);
        }
        fFirst += line;
    }
};

// Runs one section through a function; returns the records checked.
template <typename Call>
size_t CheckSection(const std::string& name, Call call, bool floatResult = false) {
    auto found = Corpus().find(name);
    if (found == Corpus().end()) {
        ADD_FAILURE() << "no corpus section " << name << " in " << CorpusPath();
        return 0;
    }
    const CorpusSection& section = found->second;
    size_t stride = section.fArity + 1;
    size_t records = section.fWords.size() / stride;
    Mismatches mismatches;
    for (size_t i = 0; i < records; ++i) {
        // With arity 2 the stride is 3, so record 4 starts at word 12 and its expected result is
        // word 14.
        const uint64_t* args = &section.fWords[i * stride];
        uint64_t expected = args[section.fArity];
        uint64_t got = call(args);
        // When a NaN is expected, any NaN will do; everything else must match exactly, so -0
        // doesn't pass for +0. Float results need their own test, because 0x7FC00000 in a 64-bit
        // word isn't a NaN to IsNaN64.
        bool same = floatResult ? (IsNaN32(expected) ? IsNaN32(got) : got == expected)
                                : (IsNaN64(expected) ? IsNaN64(got) : got == expected);
        if (!same) mismatches.Note(name, args, section.fArity, expected, got);
    }
    EXPECT_EQ(mismatches.fCount, 0u) << mismatches.fFirst;
    return records;
}

size_t CheckUnary(const std::string& name, Unary f) {
    return CheckSection(name, [f](const uint64_t* args) {
        return ooDoubleBits(f(ooDoubleFromBits(args[0])));
    });
}

size_t CheckBinary(const std::string& name, Binary f) {
    return CheckSection(name, [f](const uint64_t* args) {
        return ooDoubleBits(f(ooDoubleFromBits(args[0]), ooDoubleFromBits(args[1])));
    });
}

struct UnaryCase {
    const char* fName;
    Unary fFunction;
};

// Each name is both the key of a corpus section and, through UnaryName, the suffix of the test's
// name, so it must be unique and made of letters, digits or underscores.
const UnaryCase kUnaryCases[] = {
    {"sin", VarneIEEE754_sin},     {"cos", VarneIEEE754_cos},     {"tan", VarneIEEE754_tan},
    {"asin", VarneIEEE754_asin},   {"acos", VarneIEEE754_acos},   {"atan", VarneIEEE754_atan},
    {"exp", VarneIEEE754_exp},     {"expm1", VarneIEEE754_expm1}, {"sinh", VarneIEEE754_sinh},
    {"cosh", VarneIEEE754_cosh},   {"tanh", VarneIEEE754_tanh},   {"log", VarneIEEE754_log},
    {"log10", VarneIEEE754_log10}, {"log1p", VarneIEEE754_log1p}, {"sqrt", VarneIEEE754_sqrt},
    {"cbrt", VarneIEEE754_cbrt},   {"floor", VarneIEEE754_floor}, {"ceil", VarneIEEE754_ceil},
};

struct BinaryCase {
    const char* fName;
    Binary fFunction;
};

const BinaryCase kBinaryCases[] = {
    {"atan2", VarneIEEE754_atan2},
    {"pow", VarneIEEE754_pow},
    {"hypot", VarneIEEE754_hypot},
    {"nextafter", VarneIEEE754_nextafter},
    {"drem", Remainder},
};

class MathCorpusUnary : public ::testing::TestWithParam<UnaryCase> {};
class MathCorpusBinary : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(MathCorpusUnary, MatchesStrictMathBitForBit) {
    EXPECT_GT(CheckUnary(GetParam().fName, GetParam().fFunction), 5000u);
}

TEST_P(MathCorpusBinary, MatchesTheJavaResultBitForBit) {
    EXPECT_GT(CheckBinary(GetParam().fName, GetParam().fFunction), 5000u);
}

std::string UnaryName(const ::testing::TestParamInfo<UnaryCase>& info) { return info.param.fName; }
std::string BinaryName(const ::testing::TestParamInfo<BinaryCase>& info) { return info.param.fName; }

INSTANTIATE_TEST_SUITE_P(Corpus, MathCorpusUnary, ::testing::ValuesIn(kUnaryCases), UnaryName);
INSTANTIATE_TEST_SUITE_P(Corpus, MathCorpusBinary, ::testing::ValuesIn(kBinaryCases), BinaryName);

TEST(MathCorpus, FloatRemainderMatchesJava) {
    // The final true selects the 32-bit NaN comparison.
    size_t records = CheckSection("frem", [](const uint64_t* args) {
        return uint64_t(FloatRemainderBits(args[0], args[1]));
    }, true);
    EXPECT_GT(records, 1000u);
}

// The x87 square root against the software root and the host's StrictMath, bit for bit,
// over the hard cases (roots within a hair of a midpoint between doubles, exact roots and
// their neighbours, subnormals) and positive doubles of every exponent. Arguments below
// zero and NaNs never reach the instruction (Math.sqrt answers them with the canonical
// NaN first), so they are left out of the general section.
TEST(MathCorpus, HardwareSqrtMatchesSoftwareSqrtAndStrictMath) {
    size_t compared = 0;
    for (const char* name : {"sqrt", "sqrt_hard", "sqrt_random"}) {
        auto found = Corpus().find(name);
        ASSERT_NE(found, Corpus().end()) << name;
        const std::vector<uint64_t>& words = found->second.fWords;
        Mismatches mismatches;
        // Steps in pairs because these sections have arity 1: argument, then result.
        for (size_t i = 0; i + 1 < words.size(); i += 2) {
            uint64_t argument = words[i], expected = words[i + 1];
            // The sign bit test leaves out -0 along with the negative numbers.
            if ((argument >> 63) != 0 || IsNaN64(argument)) continue;
            double x = ooDoubleFromBits(argument);
            uint64_t software = ooDoubleBits(VarneIEEE754_sqrt(x));
            uint64_t hardware = ooDoubleBits(ooMath_HardwareSqrt(x));
            // Both roots are held against the recorded result rather than against each other, so
            // the message tells which one is off, and one argument can add two mismatches.
            if (software != expected) mismatches.Note(std::string(name) + " software", &argument, 1, expected, software);
            if (hardware != expected) mismatches.Note(std::string(name) + " x87", &argument, 1, expected, hardware);
            ++compared;
        }
        EXPECT_EQ(mismatches.fCount, 0u) << mismatches.fFirst;
    }
    EXPECT_GT(compared, 36000u);
}

TEST(MathCorpus, HoldsAtLeast200000Arguments) {
    size_t arguments = 0;
    for (const auto& entry : Corpus()) {
        if (entry.first == "drem" || entry.first == "frem") continue;
        // Words divided by the stride give records, and records times arity give arguments: 15000
        // words at arity 2 are 5000 records and 10000 arguments.
        arguments += entry.second.fWords.size() / (entry.second.fArity + 1) * entry.second.fArity;
    }
    EXPECT_GE(arguments, 200000u);
}

}  // namespace
