// The VM's printf engine: every edge case of its conversions, its writers and bounds.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Numeric/Printf/ooPrintfCallback.h"

namespace {

// Runs the printf engine through its bounded, unbounded, callback and standard output entry points
// and compares the exact text. The conversion tests share this helper, which copies its static
// buffer into the returned string and checks on every call that the reported count equals the text
// length. Where the engine agrees with the C library, snprintf supplies the expected text; where
// they differ, a table holds both outputs. The writer tests record the pieces handed to a
// callback, and the last test points descriptor 1 at a temporary file to see what reaches it.
std::string Format(const char* format, ...) {
    static char buffer[20000];
    va_list args;
    va_start(args, format);
    int n = oovsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer))) << format;
    return buffer;
}

struct IntCase {
    const char* format;
    int value;
    const char* expected;
};

// A precision switches off zero padding, so %08.3d of 7 is five spaces and 007. Value 0 with
// precision 0 has no digits, only the padding of its width. The 0x prefix counts toward the width,
// so %#08x of 255 has room for just four zeros before ff.
TEST(PrintfIntegers, Table) {
    // The h modifier cuts the unsigned conversions to 16 bits but leaves %hd alone: 0x12345 prints
    // as 9029, which is 0x2345, with %hu and as 74565 with %hd. %c keeps the low byte, so 0x141
    // becomes 0x41, the letter A.
    const IntCase cases[] = {
        {"%d", 42, "42"},
        {"%i", -7, "-7"},
        {"%d", INT_MIN, "-2147483648"},
        {"%d", INT_MAX, "2147483647"},
        {"%.0d", 0, ""},
        {"%5.0d", 0, ""},
        {"%.0x", 0, ""},
        {"%.0d", 3, "3"},
        {"%.3d", 7, "007"},
        {"%08.3d", 7, "     007"},
        {"%05d", -42, "-0042"},
        {"%-08d|", 42, "42      |"},
        {"%+d", 5, "+5"},
        {"% d", 5, " 5"},
        {"%+ d", 5, "+5"},
        {"%+d", -5, "-5"},
        {"%+u", 5, "5"},
        {"%u", -1, "4294967295"},
        {"%o", 8, "10"},
        {"%#o", 8, "010"},
        {"%#.3o", 8, "010"},
        {"%#.5o", 8, "00010"},
        {"%#o", 0, "0"},
        {"%x", 255, "ff"},
        {"%X", 0xabc, "ABC"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#x", 0, "0"},
        {"%#08x", 255, "0x0000ff"},
        {"%#8x", 255, "    0xff"},
        {"%p", 0xabc, "abc"},
        {"%#p", 0x1234, "1234"},
        {"%hx", 0x12345, "2345"},
        {"%hu", 0x12345, "9029"},
        {"%hp", 0x12345, "2345"},
        {"%hd", 0x12345, "74565"},
        {"%ld", -3, "-3"},
        {"%Lx", 16, "10"},
        {"%10d|", -12, "       -12|"},
        {"%-6x|", 10, "a     |"},
        {"%c", 'a', "a"},
        {"%5c", 'a', "    a"},
        {"%-3c|", 'b', "b  |"},
        {"%05c", 'c', "    c"},
        {"%c", 0x141, "A"},
    };
    for (const IntCase& c : cases) EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format;
}

TEST(PrintfIntegers, StarWidthAndPrecision) {
    // A negative star width means left-justified in its magnitude, here five columns.
    EXPECT_EQ(Format("%*d", -5, 42), "42   ");
    EXPECT_EQ(Format("%*d", 5, 42), "   42");
    EXPECT_EQ(Format("%.*d", 4, 42), "0042");
    EXPECT_EQ(Format("%.*d", -1, 0), "");  // a negative precision counts as 0
    EXPECT_EQ(Format("%.*s", -1, "abc"), "");
    // The width is taken from the arguments before the precision: two characters of the text,
    // padded to four.
    EXPECT_EQ(Format("%*.*s|", 4, 2, "abc"), "  ab|");
    // The magnitude of INT_MIN doesn't fit in an int, and the expected text shows no padding at
    // all.
    EXPECT_EQ(Format("%*d", INT_MIN, 1), "1");  // no overflow on the magnitude
}

TEST(PrintfIntegers, WidthDigitsStopGrowing) {
    // The width stops at 9999, a value whose output still fits the 20000-byte buffer of Format.
    std::string wide = Format("%99999d", 1);
    EXPECT_EQ(wide.size(), 9999u);
    EXPECT_EQ(wide.back(), '1');
    // The single digit stands at index 9998, after 9998 spaces.
    EXPECT_EQ(wide.find_first_not_of(' '), 9998u);
    // The precision has the same ceiling, here filled with leading zeros.
    EXPECT_EQ(Format("%.99999d", 5).size(), 9999u);
}

TEST(PrintfTexts, Table) {
    EXPECT_EQ(Format("%s", "text"), "text");
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Format("%.3s", static_cast<const char*>(nullptr)), "(nu");
    EXPECT_EQ(Format("%-5s|", "ab"), "ab   |");
    EXPECT_EQ(Format("%5s|", "ab"), "   ab|");
    // The zero flag has no effect on text, which is padded with spaces.
    EXPECT_EQ(Format("%05s|", "ab"), "   ab|");
    EXPECT_EQ(Format("%.2s", "abc"), "ab");
    EXPECT_EQ(Format("%.9s", "abc"), "abc");
    EXPECT_EQ(Format("%1s", "abc"), "abc");
    EXPECT_EQ(Format("%%"), "%");
    // A percent sign is a conversion of its own and takes a width and the minus flag.
    EXPECT_EQ(Format("%5%"), "    %");
    EXPECT_EQ(Format("%-3%|"), "%  |");
    // An unknown conversion letter prints itself, and the next case shows that it is padded too.
    EXPECT_EQ(Format("%k"), "k");
    EXPECT_EQ(Format("%4k"), "   k");
    // Only one l is taken as a length modifier. The second is then an unknown conversion that
    // prints itself, and the d after it is plain text.
    EXPECT_EQ(Format("%lld"), "ld");
    // A format that ends inside a conversion prints nothing for it and keeps the text before it.
    EXPECT_EQ(Format("100%"), "100");
    EXPECT_EQ(Format("a%-5"), "a");
    EXPECT_EQ(Format("a%5.3l"), "a");
    EXPECT_EQ(Format(""), "");
    std::string padded = Format("%70s", "x");
    EXPECT_EQ(padded, std::string(69, ' ') + "x");
}

// "%.*s" of bytes that end at an unreadable page: nothing past the precision is read.
TEST(PrintfTexts, PrecisionBoundsTheRead) {
    long page = sysconf(_SC_PAGESIZE);
    char* pages = static_cast<char*>(
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    // Any read past the first page now faults and ends the test program, so an overrun can't go
    // unnoticed.
    ASSERT_EQ(mprotect(pages + page, page, PROT_NONE), 0);
    char* name = pages + page - 6;
    std::memcpy(name, "Object", 6);  // no NUL: the next byte is unreadable
    EXPECT_EQ(Format("%.*s|", 6, name), "Object|");
    // Three bytes remain from here to the page boundary, so the precision again ends exactly at
    // the unreadable byte.
    EXPECT_EQ(Format("%8.3s|", name + 3), "     ect|");
    munmap(pages, 2 * page);
}

TEST(PrintfTexts, CountConversion) {
    // Both start at -1, a value no count can have, so a store that never happens shows up.
    int n = -1;
    short h = -1;
    // Each %n stores the number of characters written so far and prints nothing: 2 after ab and 4
    // after cd, the second through a pointer to short.
    EXPECT_EQ(Format("ab%ncd%hne", &n, &h), "abcde");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(h, 4);
}

// ---- Floating conversions.

struct FloatCase {
    const char* format;
    double value;
    const char* expected;
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Infinity and NaN are handled as text: the precision cuts NaN to Na, the zero flag pads with
// spaces, and %E leaves the spelling alone. For %g, 100000 has exponent 5, below the default
// precision of 6, and stays fixed, while 1000000 has exponent 6 and turns exponential.
TEST(PrintfFloats, Table) {
    // Ties round up in magnitude, so 0.5 gives 1 and 2.5 gives 3. A carry may lengthen the number,
    // as when 9.96 becomes 10.0. Digits past the sixteenth print as zeros, which is why 0.1 to
    // twenty places ends in zeros.
    const FloatCase cases[] = {
        {"%f", -0.0, "0.000000"},
        {"%e", 0.0, "0.000000e+00"},
        {"%g", 0.0, "0"},
        {"%e", 1e100, "1.000000e+100"},
        {"%e", -1e-100, "-1.000000e-100"},
        {"%f", kNaN, "NaN"},
        {"%f", -kNaN, "-NaN"},
        {"%.2f", kNaN, "Na"},
        {"%f", kInf, "Inf"},
        {"%E", -kInf, "-Inf"},
        {"%08f", -kInf, "    -Inf"},
        {"%-6g|", kInf, "Inf   |"},
        {"%+f", kInf, "Inf"},
        {"%g", 100000.0, "100000"},
        {"%g", 1000000.0, "1e+06"},
        {"%g", 0.0001, "0.0001"},
        {"%g", 0.00001, "1e-05"},
        {"%G", 1e-10, "1E-10"},
        {"%g", 999999.5, "1e+06"},
        {"%.3g", 999.5, "1e+03"},
        {"%#.3g", 999.5, "1.00e+03"},
        {"%#g", 0.5, "0.500000"},
        {"%g", 0.5, "0.5"},
        {"%g", 123.456, "123.456"},
        {"%.0g", 5.0, "5"},
        {"%.0f", 0.5, "1"},
        {"%.0f", 2.5, "3"},
        {"%.0f", 0.05, "0"},
        {"%.0e", 9.5, "1e+01"},
        {"%.1f", 9.96, "10.0"},
        {"%.1f", 0.96, "1.0"},
        {"%.3f", 0.0096, "0.010"},
        {"%.3f", 0.00096, "0.001"},
        {"%.2f", 0.006, "0.01"},
        {"%.2f", 0.0006, "0.00"},
        {"%.2f", 0.00096, "0.00"},
        {"%.20f", 0.1, "0.10000000000000000000"},
        {"%+.1e", 12345.0, "+1.2e+04"},
        {"%010.2f", -3.14159, "-000003.14"},
        {"%-8.1f|", 2.25, "2.3     |"},
        {"%5.1f", 3.14159, "  3.1"},
        {"% f", 1.0, " 1.000000"},
        {"%.3e", 1234.5678, "1.235e+03"},
        {"%#.0f", 3.0, "3."},
        {"%#.0e", 3.0, "3.e+00"},
        {"%Lf", 1.5, "1.500000"},
        {"%f", 1e20, "100000000000000000000.000000"},
        {"%e", 5e-324, "4.940656e-324"},
        {"%e", 1.7976931348623157e308, "1.797693e+308"},
        // The carry runs through every nine the 16-digit limit left and lands.
        {"%.20e", 1.9999999999999998, "2.00000000000000000000e+00"},
        {"%.17e", 9.9999999999999982, "9.99999999999999800e+00"},
        {"%.3f", 1.5e19, "15000000000000000000.000"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format << " " << c.value;
}

// Where the engine and the C library agree: values whose decimal digits lie well away
// from a rounding tie, at precisions within the 16 digits the engine generates.
TEST(PrintfFloats, AgreesWithCLibrary) {
    const char* formats[] = {"%f", "%e", "%g", "%E", "%G", "%.3f", "%.10e", "%.12g",
                             "%12.4f", "%-12.2e|", "%+g", "% .5f", "%015.3f", "%#g", "%.0e",
                             "%.1g"};
    const double values[] = {1.0, -1.0, 3.14159265358979, 123.456, 0.001234, 6.02214076e13,
                             1.602176634e-19, 2.718281828459045, -98765.4321, 1e-5, 4.2e15,
                             7e-300, 123456789.0, 0.3, 1.0 / 3.0, 299792458.0};
    char expected[200];
    for (const char* format : formats) {
        for (double value : values) {
            std::snprintf(expected, sizeof expected, format, value);
            EXPECT_EQ(Format(format, value), expected) << format << " " << value;
        }
    }
    const char* intFormats[] = {"%d", "%5d", "%-5d|", "%05d", "%+d", "% d", "%.3d", "%u",
                                "%o", "%#o", "%x", "%#X", "%08.3x", "%c", "%hd"};
    const int ints[] = {0, 1, -1, 42, -42, 255, 65, 1000000, INT_MIN, INT_MAX};
    for (const char* format : intFormats) {
        for (int value : ints) {
            // A zero would be written as a NUL character, and Format would then see a count of 1
            // beside a string length of 0.
            if (format[1] == 'c' && value <= 0) continue;
            // The engine prints %hd uncut, so the two agree only inside the range of short: for
            // 1000000 the C library would print 16960.
            if (std::strcmp(format, "%hd") == 0 && (value < SHRT_MIN || value > SHRT_MAX))
                continue;
            std::snprintf(expected, sizeof expected, format, value);
            EXPECT_EQ(Format(format, value), expected) << format << " " << value;
        }
    }
}

// Where the engine deliberately differs from the C library.
struct Difference {
    const char* format;
    double value;
    const char* ours;
    const char* cLibrary;
};

TEST(PrintfFloats, DiffersFromCLibraryWhereIntended) {
    // In the %g row, 9.9999995e-5 has exponent -5, which selects the exponential style before
    // rounding lifts it to 1e-04; the C library rounds first, sees -4 and stays fixed. In the last
    // row, the exponent -1 found before rounding asks for one decimal, and the carry to 1 doesn't
    // take it back.
    const Difference differences[] = {
        {"%f", kInf, "Inf", "inf"},                        // spelling
        {"%f", -kInf, "-Inf", "-inf"},
        {"%F", kNaN, "F", "NAN"},                          // no %F conversion
        {"%f", kNaN, "NaN", "nan"},
        {"%05f", kInf, "  Inf", "  inf"},
        {"%.0f", 2.5, "3", "2"},                            // half up, not to even
        {"%.1f", 2.25, "2.3", "2.2"},
        {"%.2f", 0.125, "0.13", "0.12"},
        {"%.20f", 0.1, "0.10000000000000000000", "0.10000000000000000555"},  // 16 digits
        {"%.20e", 1.9999999999999998, "2.00000000000000000000e+00",
         "1.99999999999999977796e+00"},
        {"%.0f", 1e23, "100000000000000000000000", "99999999999999991611392"},
        {"%+.0f", -0.0, "+0", "-0"},                       // negative zero is not below 0
        {"%g", 9.9999995e-5, "1e-04", "0.0001"},           // style chosen before rounding
        {"%#.1G", 0.97706901660422241, "1.0", "1."},       // the carry adds a digit
    };
    char cLibrary[200];
    for (const Difference& d : differences) {
        std::snprintf(cLibrary, sizeof cLibrary, d.format, d.value);
        // The C library column is checked as well, so a row fails if the library stops differing
        // in the recorded way.
        EXPECT_STREQ(cLibrary, d.cLibrary) << d.format;
        EXPECT_EQ(Format(d.format, d.value), d.ours) << d.format;
    }
    // Integers: %p has no prefix, %hd is not cut, %#.0o of 0 prints nothing, a negative
    // precision is 0.
    std::snprintf(cLibrary, sizeof cLibrary, "%p", reinterpret_cast<void*>(0x1234));
    EXPECT_STREQ(cLibrary, "0x1234");
    EXPECT_EQ(Format("%p", 0x1234), "1234");
    std::snprintf(cLibrary, sizeof cLibrary, "%hd", 0x12345);
    EXPECT_STREQ(cLibrary, "9029");
    EXPECT_EQ(Format("%hd", 0x12345), "74565");
    std::snprintf(cLibrary, sizeof cLibrary, "%#.0o", 0);
    EXPECT_STREQ(cLibrary, "0");
    EXPECT_EQ(Format("%#.0o", 0), "");  // precision 0 and value 0: nothing at all
    std::snprintf(cLibrary, sizeof cLibrary, "%.*s", -1, "abc");
    EXPECT_STREQ(cLibrary, "abc");
    EXPECT_EQ(Format("%.*s", -1, "abc"), "");
}

// ---- Bounded and unbounded buffers.

TEST(PrintfBuffers, BoundedResultAndTermination) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    // The size includes the terminating NUL, so 5 leaves room for four characters. The result is
    // the number stored, where the C library's snprintf would return the full length of 7.
    EXPECT_EQ(oosnprintf(buffer, 5, "%s", "seventy"), 4);
    EXPECT_STREQ(buffer, "seve");
    // The byte just past the bound must still hold its filler.
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_EQ(oosnprintf(buffer, 8, "abc"), 3);
    EXPECT_STREQ(buffer, "abc");
    std::memset(buffer, 'x', sizeof buffer);
    // With no room even for the terminator, the call returns -1 and leaves the buffer alone.
    EXPECT_EQ(oosnprintf(buffer, 0, "abc"), -1);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(oosnprintf(buffer, 1, "abc"), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(oosnprintf(buffer, 4, "abc"), 3);  // exactly full
    EXPECT_STREQ(buffer, "abc");
    // The bound may fall inside a conversion: ab12345 is cut after its first digit.
    EXPECT_EQ(oosnprintf(buffer, 4, "ab%d", 12345), 3);
    EXPECT_STREQ(buffer, "ab1");
    // Here the cut falls inside the padding, so the digit is never stored.
    EXPECT_EQ(oosnprintf(buffer, 6, "%10d", 7), 5);
    EXPECT_STREQ(buffer, "     ");
}

TEST(PrintfBuffers, UnboundedReturnsTheCount) {
    char buffer[64];
    EXPECT_EQ(oosprintf(buffer, "%s-%d-%.2f", "a", 12, 1.5), 9);
    EXPECT_STREQ(buffer, "a-12-1.50");
}

// A writer that fails on its Nth call and records the calls.
struct Recorder {
    // Counted from 1. A value of 0 means no failure, because calls is raised before it is
    // compared.
    int failAt;
    int calls;
    bool finished;
    std::vector<std::string> pieces;
};

int RecordingWriter(void* context, const char* text, int length) {
    Recorder* r = static_cast<Recorder*>(context);
    // A null text marks the closing call. It is not counted in calls and so can't be the one that
    // fails.
    if (text == nullptr) {
        r->finished = true;
        return 0;
    }
    // Returns before storing, so the piece that was refused doesn't appear in pieces.
    if (++r->calls == r->failAt) return -1;
    r->pieces.emplace_back(text, length);
    return 0;
}

int RunRecorder(Recorder* r, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = oovcbprintf(RecordingWriter, r, format, args);
    va_end(args);
    return n;
}

TEST(PrintfWriters, PiecesAndFinishCall) {
    Recorder r = {0, 0, false, {}};
    // The count is 2 for ab, 40 for the padded number, 1 for the bar and 1 for t. The number
    // itself takes two columns, which leaves 38 spaces, written as 32 and 6.
    EXPECT_EQ(RunRecorder(&r, "ab%-40d|%s", -5, "t"), 44);
    EXPECT_TRUE(r.finished);
    // Run, sign, digits, padding in pieces of at most 32, run, text.
    std::vector<std::string> expected = {"ab", "-", "5", std::string(32, ' '),
                                         std::string(6, ' '), "|", "t"};
    EXPECT_EQ(r.pieces, expected);
}

TEST(PrintfWriters, FailureEndsAtOnceWithoutFinish) {
    Recorder r = {2, 0, false, {}};
    // The first call delivers ab and the second, for the digit, fails. The result is then -1
    // rather than a partial count.
    EXPECT_EQ(RunRecorder(&r, "ab%dcd%s", 1, "x"), -1);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.pieces.size(), 1u);
}

TEST(PrintfWriters, StandardOutputDescriptor) {
    // Text still waiting in the stdio buffer could otherwise be flushed into the capture file
    // while descriptor 1 points there.
    std::fflush(stdout);
    FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    // Keeps a second handle on the real output, the only way back once descriptor 1 has been
    // replaced.
    int saved = dup(1);
    dup2(fileno(capture), 1);
    int n = ooprintf("[%s] %d\n", "tag", 7);
    // Restored before any expectation runs, since GoogleTest reports on standard output. The
    // engine's text must have reached the descriptor by now; anything written later would miss the
    // file.
    dup2(saved, 1);
    close(saved);
    char text[32] = {};
    // Both descriptors share one file position, which the write has left at the end of the text.
    std::rewind(capture);
    // One byte fewer than the array is read, so the zero-filled last byte is left in place.
    size_t got = std::fread(text, 1, sizeof text - 1, capture);
    std::fclose(capture);
    EXPECT_EQ(n, 8);
    EXPECT_EQ(std::string(text, got), "[tag] 7\n");
}

}  // namespace
