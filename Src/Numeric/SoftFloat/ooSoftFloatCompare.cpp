// Ordering of two unpacked operands: -1, 0, or 1 for greater and for unordered.
#include "Numeric/SoftFloat/ooSoftFloat.h"
#include "Numeric/SoftFloat/ooUnpackedFloat.h"

namespace {

// Expects non-zero operands that are not NaNs. Exponents can decide first because unpacking puts
// every leading one at bit 55, even for subnormals.
int CompareMagnitudes(const UnpackedFloat& a, const UnpackedFloat& b) {
    if (a.fKind == kFloatInfinity || b.fKind == kFloatInfinity) {
        if (a.fKind == b.fKind) return 0;
        return a.fKind == kFloatInfinity ? 1 : -1;
    }
    if (a.fExponent != b.fExponent) return a.fExponent > b.fExponent ? 1 : -1;
    if (a.fFraction != b.fFraction) return a.fFraction > b.fFraction ? 1 : -1;
    return 0;
}

int Compare(const UnpackedFloat& a, const UnpackedFloat& b) {
    // A NaN gives 1 on either side, so swapping the operands does not negate the result here.
    if (a.fKind == kFloatNaN || b.fKind == kFloatNaN) return 1;
    bool aZero = a.fKind == kFloatZero, bZero = b.fKind == kFloatZero;
    if (aZero && bZero) return 0;
    // An unpacked zero has exponent 0, like 1.0, so the other operand's sign must decide.
    if (aZero) return b.fSign ? 1 : -1;
    if (bZero) return a.fSign ? -1 : 1;
    if (a.fSign != b.fSign) return a.fSign ? -1 : 1;
    int order = CompareMagnitudes(a, b);
    // Negatives order in reverse: -2 against -1 gives -1.
    return a.fSign ? -order : order;
}

}  // namespace

namespace ooSoftFloat {

int Compare32(uint32_t a, uint32_t b) { return Compare(ooUnpack32(a), ooUnpack32(b)); }
int Compare64(uint64_t a, uint64_t b) { return Compare(ooUnpack64(a), ooUnpack64(b)); }

}  // namespace ooSoftFloat
