// The parsed form of annotations, as the attribute reader builds them and the reflection
// natives read them. All records are native-heap blocks owned by the class.
//
//   list        u16 count, then count annotation pointers (never made for a count of 0)
//   annotation  type descriptor string, u16 pair count, then pairs {name, element value}
//   element     two payload words and the tag character (see ooElementValue)
#ifndef OO_ANNOTATION_H
#define OO_ANNOTATION_H

#include <cstddef>
#include <cstdint>

struct ooString;
struct ooAnnotation;

// One element value. By tag:
//   'B' 'C' 'I' 'S' 'Z'  the int constant sign-extended to 64 bits (low word, high word)
//   'J' 'D'              the long or double constant (low word, high word)
//   'F'                  the float constant widened to a double (low word, high word)
//   's'                  word 0: the string
//   'c'                  word 0: the class's descriptor string
//   'e'                  word 0: the enum type's descriptor; word 1: the constant's name
//   '@'                  word 0: the nested annotation
//   '['                  word 0: the element array (null for 0); low 16 bits of word 1: count
struct ooElementValue {
    uint32_t fPayload[2];
    uint32_t fTag;

    ooString* String() const { return reinterpret_cast<ooString*>(fPayload[0]); }
    ooString* SecondString() const { return reinterpret_cast<ooString*>(fPayload[1]); }
    ooAnnotation* Nested() const { return reinterpret_cast<ooAnnotation*>(fPayload[0]); }
    ooElementValue* Elements() const { return reinterpret_cast<ooElementValue*>(fPayload[0]); }
    uint16_t ElementCount() const { return static_cast<uint16_t>(fPayload[1]); }
};
static_assert(sizeof(ooElementValue) == 12, "an element value is three words");

struct ooAnnotationPair {
    ooString* fName;
    ooElementValue fValue;
};
static_assert(sizeof(ooAnnotationPair) == 16, "a pair is four words");

struct ooAnnotation {
    ooString* fTypeName;
    uint16_t fPairCount;
    uint16_t fUnused;
    ooAnnotationPair fPairs[1];  // fPairCount pairs

    static uint32_t SizeFor(uint16_t pairs) {
        return static_cast<uint32_t>(offsetof(ooAnnotation, fPairs)) + 16u * pairs;
    }
};

struct ooAnnotationList {
    uint16_t fCount;
    uint16_t fUnused;
    ooAnnotation* fItems[1];  // fCount annotations

    static uint32_t SizeFor(uint16_t count) {
        return static_cast<uint32_t>(offsetof(ooAnnotationList, fItems)) + 4u * count;
    }
};

#endif  // OO_ANNOTATION_H
