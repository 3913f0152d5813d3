// Decimal-to-double conversion: the committed corpus of Python float() results, the
// documented syntax cases, and conversions on eight threads at once.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Numeric/Decimal/ooNumericLocks.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"
#include "Numeric/Decimal/ooStringToDouble.h"
#include "Runtime/Threads/ooCriticalSectionList.h"

namespace {

// One corpus line: the bits of the expected double as 16 hex digits, a separator character, then
// the text to convert.
struct DecimalCase {
    uint64_t fExpected;
    std::string fText;
};

// The corpus is looked up beside this source file, using the path the compiler recorded, so the
// source tree must be present when the test runs.
std::string CorpusPath() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/Corpus/decimal_corpus.txt.gz";
}

std::vector<DecimalCase> LoadCorpus() {
    std::vector<DecimalCase> cases;
    gzFile file = gzopen(CorpusPath().c_str(), "rb");
    // A file that cannot be opened gives an empty list. The tests assert on the corpus size first,
    // so they fail instead of passing over nothing.
    if (file == nullptr) return cases;
    std::string all;
    char buffer[65536];
    int got;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) all.append(buffer, size_t(got));
    gzclose(file);
    size_t start = 0;
    while (start < all.size()) {
        size_t newline = all.find('\n', start);
        // The last line may lack a newline; it then ends where the data ends.
        if (newline == std::string::npos) newline = all.size();
        // Sixteen digits and the separator make 17 characters, so a line needs at least 18 to hold
        // any text. Shorter and blank lines are skipped.
        if (newline - start > 17) {
            DecimalCase c;
            c.fExpected = std::stoull(all.substr(start, 16), nullptr, 16);
            c.fText = all.substr(start + 17, newline - start - 17);
            cases.push_back(c);
        }
        start = newline + 1;
    }
    return cases;
}

const std::vector<DecimalCase>& Corpus() {
    // The corpus is read on first use and then shared. C++ makes this initialisation thread-safe,
    // and the returned reference stays valid for the tests.
    static const std::vector<DecimalCase> corpus = LoadCorpus();
    return corpus;
}

// The range error is expected for an infinite result and for a zero made of non-zero
// digits.
int ExpectedError(const DecimalCase& c) {
    // Dropping the sign bit lets negative infinity and negative zero follow the same path as the
    // positive ones.
    uint64_t magnitude = c.fExpected & 0x7FFFFFFFFFFFFFFFull;
    if (magnitude == 0x7FF0000000000000ull) return kStringToDoubleRange;
    if (magnitude != 0) return 0;
    for (char ch : c.fText) {
        // Exponent digits do not make a number non-zero: "0e5" is an exact zero without an error,
        // while "1e-400" has a 1 before the exponent and so underflowed.
        if (ch == 'e' || ch == 'E') break;
        if (ch >= '1' && ch <= '9') return kStringToDoubleRange;
    }
    return 0;
}

uint64_t Convert(const std::string& text, size_t* used, int* error) {
    char* end = nullptr;
    double value = StringToDouble(text.c_str(), &end, error);
    *used = size_t(end - text.c_str());
    // Results are compared as bits because == would treat -0 and 0 as equal and a NaN as different
    // from itself.
    return ooDoubleBits(value);
}

TEST(StringToDoubleCorpus, MatchesPythonFloatForEveryString) {
    ASSERT_GE(Corpus().size(), 100000u) << CorpusPath();
    size_t mismatches = 0, longOnes = 0;
    for (const DecimalCase& c : Corpus()) {
        size_t used;
        int error;
        uint64_t got = Convert(c.fText, &used, &error);
        if (c.fText.size() > 399) ++longOnes;
        bool same = got == c.fExpected && used == c.fText.size() && error == ExpectedError(c);
        // The counter advances for each mismatch, but only the first ten are printed, so a broad
        // failure stays readable while the total below remains exact.
        if (!same && mismatches++ < 10) {
            ADD_FAILURE() << c.fText.substr(0, 200) << ": expected " << std::hex << c.fExpected
                          << ", got " << got << std::dec << " (used " << used << " of "
                          << c.fText.size() << ", error " << error << ")";
        }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GT(longOnes, 100u);  // the corpus does reach past 399 characters
}

struct SyntaxCase {
    const char* fText;
    uint64_t fExpected;
    // Leading white space and the sign count as well: "  +12.5e1x" uses 2 + 1 + 6 = 9 characters
    // and stops at the x.
    int fUsed;   // characters converted; 0 means nothing
    int fError;
};

// An exponent without digits is given back, so "1e+" uses one character. "0x1p3" stops after its
// 0, as hex is not read. The words are accepted only in the listed spellings: "Infinity" and
// "INFINITY" convert, "infinity" and "Inf" do not. Error 34 goes with overflow to infinity and
// with non-zero digits that round to zero, so "0e99999999999" has none. The last four rows
// straddle the rounding limits: one more unit in the final digit turns the largest double into
// infinity, or zero into the smallest denormal.
const SyntaxCase kSyntaxCases[] = {
    {"1e23", 0x44B52D02C7E14AF6ull, 4, 0},
    {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFFull, 23, 0},
    {"4.9e-324", 1, 8, 0},
    {"1e400", 0x7FF0000000000000ull, 5, 34},
    {"-1e400", 0xFFF0000000000000ull, 6, 34},
    {"1e-400", 0, 6, 34},
    {"-1e-400", 0x8000000000000000ull, 7, 34},
    {"Infinity", 0x7FF0000000000000ull, 8, 0},
    {"INFINITY", 0x7FF0000000000000ull, 8, 0},
    {"-Infinity", 0xFFF0000000000000ull, 9, 0},
    {"infinity", 0, 0, 0},
    {"inf", 0, 0, 0},
    {"Inf", 0, 0, 0},
    {"NaN", 0x7FF8000000000000ull, 3, 0},
    {"NAN", 0x7FF8000000000000ull, 3, 0},
    {"-NaN", 0xFFF8000000000000ull, 4, 0},
    {"nan", 0, 0, 0},
    {"  +12.5e1x", 0x405F400000000000ull, 9, 0},
    {"\t\n\v\f\r 7", 0x401C000000000000ull, 7, 0},
    {"1e", 0x3FF0000000000000ull, 1, 0},
    {"1e+", 0x3FF0000000000000ull, 1, 0},
    {"1.5E-x", 0x3FF8000000000000ull, 3, 0},
    {".e5", 0, 0, 0},
    {"e5", 0, 0, 0},
    {".", 0, 0, 0},
    {"-", 0, 0, 0},
    {"+", 0, 0, 0},
    {"", 0, 0, 0},
    {"abc", 0, 0, 0},
    {"1e99999999999", 0x7FF0000000000000ull, 13, 34},
    {"1e-99999999999", 0, 14, 34},
    {"0e99999999999", 0, 13, 0},
    {"0x1p3", 0, 1, 0},
    {"000", 0, 3, 0},
    {"-0", 0x8000000000000000ull, 2, 0},
    {"0.", 0, 2, 0},
    {".5", 0x3FE0000000000000ull, 2, 0},
    {"5.", 0x4014000000000000ull, 2, 0},
    {"-.25e+1", 0xC004000000000000ull, 7, 0},
    {"00012e00002", 0x4092C00000000000ull, 11, 0},
    {"1e00000000000000000001", 0x4024000000000000ull, 22, 0},
    {"1.7976931348623158e308", 0x7FEFFFFFFFFFFFFFull, 22, 0},
    {"1.7976931348623159e308", 0x7FF0000000000000ull, 22, 34},
    {"2.4703282292062327e-324", 0, 23, 34},
    {"2.4703282292062328e-324", 1, 23, 0},
};

class StringToDoubleSyntax : public ::testing::TestWithParam<SyntaxCase> {};

// GoogleTest finds this through the argument's namespace and uses it to show the row's text in
// failure messages instead of its raw bytes.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << '"' << c.fText << '"'; }

TEST_P(StringToDoubleSyntax, ConvertsTheDocumentedPrefix) {
    const SyntaxCase& c = GetParam();
    // The value -1 appears in no row, so a conversion that never writes the error code is caught.
    int error = -1;
    char* end = nullptr;
    double value = StringToDouble(c.fText, &end, &error);
    EXPECT_EQ(ooDoubleBits(value), c.fExpected);
    // When nothing converts, the end pointer must return to the very start, even past a sign: "-"
    // uses 0 characters.
    EXPECT_EQ(end - c.fText, c.fUsed);
    EXPECT_EQ(error, c.fError);
}

INSTANTIATE_TEST_SUITE_P(Table, StringToDoubleSyntax, ::testing::ValuesIn(kSyntaxCases));

TEST(StringToDouble, AcceptsNullOutputs) {
    EXPECT_EQ(ooDoubleBits(StringToDouble("2.5", nullptr, nullptr)), ooDoubleBits(2.5));
}

// Inputs longer than any fixed buffer are read to their end: the digit that decides a
// halfway case may come hundreds of places out.
TEST(StringToDouble, LongInputIsNeverCut) {
    // 1 + 2^-53 is the halfway point between 1 and the next double.
    std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    // The extra zeros leave the value exactly on the halfway point, so the tie goes to the even
    // neighbour, 1.0. One non-zero digit after them is enough to demand the next double up.
    std::string text = halfway + std::string(1000, '0');
    size_t used;
    int error;
    EXPECT_EQ(Convert(text, &used, &error), 0x3FF0000000000000ull);  // tie: even
    EXPECT_EQ(used, text.size());
    EXPECT_EQ(Convert(text + "1", &used, &error), 0x3FF0000000000001ull);  // above: up
    EXPECT_EQ(used, text.size() + 1);
    // The leading zeros and the exponent cancel out: 15 * 10^-5002 * 10^5002 = 15.
    std::string zeros = "0." + std::string(5000, '0') + "15e5002";
    EXPECT_EQ(Convert(zeros, &used, &error), ooDoubleBits(15.0));
    EXPECT_EQ(used, zeros.size());
    // The digits alone far exceed the range of a double, so they must be combined with the
    // exponent before rounding. The value is 1 - 10^-3000, whose nearest double is 1.0.
    std::string digits = std::string(3000, '9') + "e-3000";
    EXPECT_EQ(Convert(digits, &used, &error), ooDoubleBits(1.0));
    EXPECT_EQ(used, digits.size());
}

// Eight threads convert the whole corpus at once; each must see the single-thread
// results, so the shared free lists and the powers-of-five cache hold up.
TEST(StringToDouble, EightThreadsGetTheSameResults) {
    // The corpus is loaded here, before any worker starts, so the threads only read it.
    const std::vector<DecimalCase>& cases = Corpus();
    ASSERT_FALSE(cases.empty());
    const int kThreads = 8;
    // The vector has its full size from the start and each thread writes only its own slot, so the
    // counts need no lock. They are read after the joins.
    std::vector<size_t> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &cases, &wrong] {
            // Each thread starts at a different place, so different paths overlap.
            size_t n = cases.size();
            // Each thread steps by eight and goes once round the corpus from its own start. With
            // 100000 cases, thread 1 begins at case 12500 and wraps to case 4 after reaching the
            // end.
            for (size_t i = 0; i < n; i += 8) {
                const DecimalCase& c = cases[(i + size_t(t) * n / kThreads) % n];
                int error;
                double value = StringToDouble(c.fText.c_str(), nullptr, &error);
                if (ooDoubleBits(value) != c.fExpected) ++wrong[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0u) << "thread " << t;
}

// Walks the VM's list of critical sections and skips entries without a name, which strcmp could
// not take. The test calls it only while its worker threads are not running.
int SectionsNamed(const char* name) {
    int count = 0;
    for (ooCriticalSectionMD* cs = CriticalSectionListHead(); cs != nullptr; cs = cs->fNext) {
        if (cs->fName != nullptr && std::strcmp(cs->fName, name) == 0) ++count;
    }
    return count;
}

// The first conversions may start on many threads at once: exactly one set of locks
// is made, and no thread uses a lock before it is ready.
TEST(StringToDouble, LocksAreCreatedOnceUnderARace) {
    // Earlier tests may have created the locks already. Deleting them makes the next conversion
    // create them again, which is the moment under test; no conversion may be running here.
    ooNumericLocks_Delete();
    ASSERT_EQ(SectionsNamed("Numeric::FreeListLock"), 0);
    const int kThreads = 8;
    std::vector<std::thread> threads;
    std::vector<uint64_t> results(kThreads, 0);
    // The workers spin on this flag until all of them have been started. Without it, the first
    // thread could finish creating the locks before the last one existed, and there would be no
    // race.
    volatile bool go = false;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &results, &go] {
            while (!go) std::this_thread::yield();
            // Needs the exact step (and so the locks): 17 digits and a large exponent.
            results[t] = ooDoubleBits(StringToDouble("1.2345678901234567e-300", nullptr, nullptr));
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
    for (uint64_t bits : results) EXPECT_EQ(bits, ooDoubleBits(1.2345678901234567e-300));
    // Two threads that both created the locks would leave two list entries with the same name, so
    // the count shows a double creation even when the converted values are right.
    EXPECT_EQ(SectionsNamed("Numeric::FreeListLock"), 1);
    EXPECT_EQ(SectionsNamed("Numeric::P5SLock"), 1);
}

}  // namespace
