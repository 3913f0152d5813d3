// The e, E, f, g and G conversions of the VM's printf engine.
//
// The value is scaled into [1, 10) by fixed powers of ten, digits are taken off one at
// a time by truncation (at most 16 of them), and the last digit is rounded half up.
// Every scaling and digit step must round to double precision, so the conversion runs
// with the x87 precision control set to 53 bits.
#include <cstdint>
#include <cstring>

#include "Numeric/Printf/ooPrintfEngine.h"

namespace {

const int kMaxGeneratedDigits = 16;
const int kMaxIntegerDigits = 17;

// Sets the x87 precision control to 53 bits for the scope and restores it afterwards.
class ooDoublePrecisionScope {
public:
    ooDoublePrecisionScope() {
        __asm__ volatile("fnstcw %0" : "=m"(fSaved));
        uint16_t control = static_cast<uint16_t>((fSaved & ~0x0300) | 0x0200);
        __asm__ volatile("fldcw %0" : : "m"(control));
    }
    ~ooDoublePrecisionScope() { __asm__ volatile("fldcw %0" : : "m"(fSaved)); }

private:
    uint16_t fSaved;
};

// Brings x > 0 into [1, 10) and returns the decimal exponent taken out of it.
int Normalise(double& x) {
    int e = 0;
    if (x >= 10) {
        if (x >= 1e16) {
            while (x >= 1e64) { x /= 1e64; e += 64; }
            while (x >= 1e32) { x /= 1e32; e += 32; }
            while (x >= 1e16) { x /= 1e16; e += 16; }
        }
        while (x >= 1e8) { x /= 1e8; e += 8; }
        while (x >= 1e4) { x /= 1e4; e += 4; }
        while (x >= 10) { x /= 10; e += 1; }
    } else if (x > 0 && x < 1) {
        if (x < 1e-15) {
            while (x < 1e-63) { x *= 1e64; e -= 64; }
            while (x < 1e-31) { x *= 1e32; e -= 32; }
            while (x < 1e-15) { x *= 1e16; e -= 16; }
        }
        while (x < 1e-7) { x *= 1e8; e -= 8; }
        while (x < 0.001) { x *= 1e4; e -= 4; }
        while (x < 1) { x *= 10; e -= 1; }
        if (x >= 10) { x /= 10; e += 1; }
    }
    return e;
}

// The digits of one conversion: fDigits[0, fIntegerDigits) is the integer part, the
// next fFraction digits the fraction; fZ integer zeros, fL leading and fT trailing
// fraction zeros are printed around them without being stored.
struct ooFloatDigits {
    char fDigits[48];
    int fCount;
    int fIntegerDigits;
    int fZ;
    int fL;
    int fFraction;
    int fGenerated;
    double fX;

    void Take() {
        int digit = static_cast<int>(fX);
        fX = (fX - digit) * 10;
        fDigits[fCount++] = static_cast<char>('0' + digit);
        ++fGenerated;
    }
};

struct ooFloatLayout {
    bool fExponentStyle;
    char fExponentLetter;
    int fPrecision;
    int fExponent;
    int fOriginalExponent;
};

void GenerateDigits(ooFloatDigits& d, ooFloatLayout& layout) {
    int& e = layout.fExponent;
    if (layout.fExponentStyle) {
        d.Take();
        d.fIntegerDigits = 1;
    } else if (e < 0) {
        d.fDigits[d.fCount++] = '0';
        d.fIntegerDigits = 1;
    } else if (e > kMaxIntegerDigits - 1) {
        for (int i = 0; i < kMaxIntegerDigits; i++) d.Take();
        d.fIntegerDigits = kMaxIntegerDigits;
        d.fZ = e - (kMaxIntegerDigits - 1);
        e = kMaxIntegerDigits - 1;
    } else {
        for (int i = 0; i <= e; i++) d.Take();
        d.fIntegerDigits = e + 1;
    }
    if (!layout.fExponentStyle && e < -1) {
        d.fL = layout.fPrecision < -e - 1 ? layout.fPrecision : -e - 1;
        e += d.fL;
    }
    if (d.fZ == 0) {
        while (d.fL + d.fFraction < layout.fPrecision && d.fGenerated < kMaxGeneratedDigits) {
            d.Take();
            ++d.fFraction;
        }
    }
    if (d.fFraction == 0 && d.fL > 0) {
        d.fDigits[d.fCount++] = '0';
        d.fFraction = 1;
        --d.fL;
    }
}

// Half-up rounding on the last generated digit. For g and G a carry that gives the
// integer part more digits than the precision allows switches to the exponent style.
void Round(ooFloatDigits& d, ooFloatLayout& layout, bool general, int p0, char exponentLetter) {
    if (d.fZ != 0 || d.fX < 5.0) return;
    if (d.fFraction == 0 && layout.fPrecision != 0) return;
    int i = d.fCount - 1;
    while (i >= 0 && d.fDigits[i] == '9') d.fDigits[i--] = '0';
    if (i == 0 && d.fL > 0) {
        // The carry reaches the "0" integer part: it lands in the last leading zero.
        for (int j = d.fCount - 1; j > d.fIntegerDigits; j--) d.fDigits[j] = d.fDigits[j - 1];
        d.fDigits[d.fIntegerDigits] = '1';
        --d.fL;
        return;
    }
    if (i >= 0) {
        // In the exponent style the carry always lands, also when the 16-digit limit cut
        // the fraction short: the nines it passed are already zeros.
        bool beyondLastPlace = !layout.fExponentStyle &&
                               layout.fOriginalExponent < -(layout.fPrecision + 1);
        if (!beyondLastPlace) ++d.fDigits[i];
        return;
    }
    d.fDigits[0] = '1';
    if (layout.fExponentStyle) {
        ++layout.fExponent;
    } else if (general && d.fIntegerDigits >= p0) {
        layout.fExponentStyle = true;
        layout.fExponentLetter = exponentLetter;
        layout.fExponent = d.fIntegerDigits;
        d.fFraction = d.fCount - 1;
        d.fIntegerDigits = 1;
        d.fL = 0;
    } else {
        d.fDigits[d.fCount++] = '0';
        ++d.fIntegerDigits;
    }
}

int FormatExponent(char* text, char letter, int e) {
    int n = 0;
    text[n++] = letter;
    text[n++] = e < 0 ? '-' : '+';
    int magnitude = e < 0 ? -e : e;
    if (magnitude >= 100) text[n++] = static_cast<char>('0' + magnitude / 100);
    text[n++] = static_cast<char>('0' + magnitude / 10 % 10);
    text[n++] = static_cast<char>('0' + magnitude % 10);
    return n;
}

bool PrintNonFinite(ooPrintfEngine& engine, const ooPrintfSpec& spec, uint64_t bits) {
    bool negative = (bits >> 63) != 0;
    bool nan = (bits & 0x000FFFFFFFFFFFFFull) != 0;
    const char* text = nan ? (negative ? "-NaN" : "NaN") : (negative ? "-Inf" : "Inf");
    return engine.PrintText(spec, text);
}

}  // namespace

bool ooPrintf_FormatFloat(ooPrintfEngine& engine, const ooPrintfSpec& spec, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (((bits >> 52) & 0x7FF) == 0x7FF) return PrintNonFinite(engine, spec, bits);

    ooDoublePrecisionScope precisionScope;
    const char* sign = spec.fPlus ? "+" : spec.fSpace ? " " : "";
    double x = value;
    if (x < 0) {
        sign = "-";
        x = -x;
    }
    char letter = spec.fLetter;
    bool general = letter == 'g' || letter == 'G';
    char exponentLetter = (letter == 'E' || letter == 'G') ? 'E' : 'e';

    ooFloatLayout layout = {};
    layout.fExponent = Normalise(x);
    layout.fOriginalExponent = layout.fExponent;
    int p0 = spec.fPrecision < 0 ? 6 : spec.fPrecision;
    int p = p0;
    layout.fExponentStyle = letter == 'e' || letter == 'E';
    if (general) {
        if (layout.fExponent < -4 || layout.fExponent >= p) {
            layout.fExponentStyle = true;
            p = p - 1;
        } else {
            p = (p == 0 ? 1 : p) - layout.fExponent - 1;
        }
        if (p < 0) p = 0;
    }
    layout.fPrecision = p;
    layout.fExponentLetter = exponentLetter;

    ooFloatDigits d = {};
    d.fX = x;
    GenerateDigits(d, layout);
    Round(d, layout, general, p0, exponentLetter);

    int trailingZeros = 0;
    bool point;
    bool exponent;
    if (general) {
        if (!spec.fAlt) {
            while (d.fFraction > 0 && d.fDigits[d.fIntegerDigits + d.fFraction - 1] == '0')
                --d.fFraction;
            if (d.fFraction == 0) d.fL = 0;
        }
        point = spec.fAlt || d.fFraction > 0;
        exponent = layout.fExponentStyle && layout.fExponent != 0;
    } else {
        trailingZeros = p - d.fFraction - d.fL;
        if (trailingZeros < 0) trailingZeros = 0;
        point = p > 0 || spec.fAlt;
        exponent = layout.fExponentStyle;
    }
    char exponentText[8];
    int exponentLength =
        exponent ? FormatExponent(exponentText, layout.fExponentLetter, layout.fExponent) : 0;

    int signLength = static_cast<int>(std::strlen(sign));
    // Computed in 64 bits: precisions up to the width limit add up without overflow.
    int64_t length = static_cast<int64_t>(signLength) + d.fIntegerDigits + d.fZ +
                     (point ? 1 : 0) + d.fL + d.fFraction + trailingZeros + exponentLength;
    int zeroPadding = 0;
    if (spec.fZero && !spec.fLeft && spec.fWidth > length)
        zeroPadding = static_cast<int>(spec.fWidth - length);
    int spaces = spec.fWidth > length + zeroPadding
                     ? static_cast<int>(spec.fWidth - length - zeroPadding) : 0;

    if (!spec.fLeft && !engine.Pad(' ', spaces)) return false;
    bool ok = engine.Deliver(sign, signLength) && engine.Pad('0', zeroPadding) &&
              engine.Deliver(d.fDigits, d.fIntegerDigits) && engine.Pad('0', d.fZ) &&
              engine.Deliver(".", point ? 1 : 0) && engine.Pad('0', d.fL) &&
              engine.Deliver(d.fDigits + d.fIntegerDigits, d.fFraction) &&
              engine.Pad('0', trailingZeros) && engine.Deliver(exponentText, exponentLength);
    if (!ok) return false;
    return !spec.fLeft || engine.Pad(' ', spaces);
}
