// Annotation objects: the parsed form the class-file parser keeps (ooAnnotation.h) made
// into the Java objects reflection hands out.
//
// The VM decodes each element value and gives the annotation type with one
// orvo.lang.annotation.AnnotationMember per element (name, value, annotation type,
// element Method) to AnnotationFactory.createAnnotation, which makes the instance. Types
// named by an annotation are loaded through the declaring class's name space and loader.
//
// What the host VM leaves out, these leave out without a word: an annotation whose type
// cannot be loaded or is no annotation type, and an element its type does not declare.
// An element whose value cannot be made (a class that cannot be loaded, an enum constant
// the enum lacks, a value of the wrong kind) keeps the exception as its value; the
// annotation throws it when that element is read.
#ifndef OO_ANNOTATION_OBJECTS_H
#define OO_ANNOTATION_OBJECTS_H

#include <cstdint>

struct ooAnnotation;
struct ooAnnotationList;
struct ooArray;
struct ooClass;
struct ooElementValue;
struct ooObject;

// The Java value of an element value for an element of the expected class (the wrapper
// class for a primitive element): a boxed primitive, a String, a Class, an enum constant,
// an annotation or an array of the expected array class. Throws TypeNotFoundException (a
// class or nested annotation type that cannot be loaded, with the descriptor),
// AnnotationFormatError (an enum value of a type that is no enum, an array value for an
// element that is no array), EnumConstantNotPresentException, and ArrayStoreException (an
// array element of another kind). An unknown tag gives null.
ooObject* MakeAnnotationValue(ooClass* declaring, ooClass* expected, const ooElementValue* value);
// The annotation instance, or null when its type cannot be loaded or is no annotation type.
ooObject* MakeAnnotation(ooClass* declaring, const ooAnnotation* annotation);
// An Annotation[] of the list's annotations that could be made, in order (never null).
ooArray* MakeAnnotationArray(ooClass* declaring, const ooAnnotationList* list);
// An Annotation[][] of count elements: the annotations of each parameter whose list is not
// null; the other elements stay null.
ooArray* MakeParameterAnnotationArrays(ooClass* declaring, ooAnnotationList* const* lists, uint8_t count);

#endif  // OO_ANNOTATION_OBJECTS_H
