// Readers for the values written after option keywords, shared by both option passes.
#ifndef OO_OPTION_VALUES_H
#define OO_OPTION_VALUES_H

#include <cstdint>

// Decimal digits from the start of text up to the first non-digit; 0 when there are
// none. A value beyond the int range gives the largest int instead of wrapping.
int32_t ReadOptionDecimal(const char* text);

// A C integer as the C library reads one ("%ld"): blanks, an optional sign, at least
// one digit; what follows is ignored. False when there is no number or it does not fit
// in a long.
bool ReadOptionNumber(const char* text, long* value);

// value rounded up to a multiple of 4096; false when that does not fit in 32 bits.
bool RoundUpToPage(uint32_t value, uint32_t* rounded);

// How an option is compared with a keyword: the whole option in any letter case, the
// keyword as a prefix with letter case (longer options match too), or the whole option
// with letter case.
enum class ooOptionMatch { kWhole, kPrefix, kExactly };
bool OptionMatches(ooOptionMatch match, const char* option, const char* keyword);

#endif  // OO_OPTION_VALUES_H
