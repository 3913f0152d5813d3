// The built-in natives of java.lang.Integer, Long, Double, Float, Math and StrictMath:
// plain functions of the package, in the built-in native calling convention (all static:
// only the Java arguments; long and double as two words, low word first).
//
// The bit conversions take and give the raw words of their floating arguments: reading a
// double or float argument as a number could load it into the x87 unit, which would turn
// a signalling NaN into a quiet one.
#ifndef OO_NUMERIC_NATIVES_H
#define OO_NUMERIC_NATIVES_H

#include <cstdint>

struct ooNativeTable;
struct ooString;

namespace java_lang {

// Digits of the value in the radix (10 when outside 2 to 36), letters in lower case.
// Unsigned: the value's bits as an unsigned number, without sign.
ooString* Integer_toString(int32_t value, int32_t radix, int32_t isUnsigned);
ooString* Long_toString(int64_t value, int32_t radix, int32_t isUnsigned);
// Optional '-', then digits of the radix; NumberFormatException otherwise.
int32_t Integer_parseInt(ooString* text, int32_t radix);
int64_t Long_parseLong(ooString* text, int32_t radix);

int64_t Double_doubleToLongBits(uint64_t bits);      // (D)J
int64_t Double_doubleToRawLongBits(uint64_t bits);   // (D)J
double Double_longBitsToDouble(int64_t bits);         // (J)D
double Double_valueOf0(ooString* text);
int32_t Float_floatToIntBits(uint32_t bits);          // (F)I
int32_t Float_floatToRawIntBits(uint32_t bits);       // (F)I
float Float_intBitsToFloat(int32_t bits);             // (I)F

double Math_sqrt(double x);
double Math_IEEEremainder(double x, double y);

}  // namespace java_lang

extern ooNativeTable kNatives_java_lang_Integer;
extern ooNativeTable kNatives_java_lang_Long;
extern ooNativeTable kNatives_java_lang_Double;
extern ooNativeTable kNatives_java_lang_Float;
extern ooNativeTable kNatives_java_lang_Math;
extern ooNativeTable kNatives_java_lang_StrictMath;

#endif  // OO_NUMERIC_NATIVES_H
