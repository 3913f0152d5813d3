// The class-file parser: turns the bytes of one class into the empty record made by
// NewClassRecord. Every malformed input throws ClassFormatError without a detail message
// (the one message is "Invalid class file length"); an interface naming itself as its
// superclass throws ClassCircularityError with its name. Nothing is returned on failure:
// the caller's catch record receives the exception and the partly filled record is
// abandoned with the blocks already attached to it.
//
// The parse runs on the calling thread over a record no other thread can reach. The first
// constant-pool pass holds "NameSpace::Lock" (through a link frame) because it interns.
//
// Machine code compiled ahead of time (the method attribute "ORVO") is installed only for
// a record without a class loader that the boot path marked ooBOOTCLASS before the parse;
// every other class has the attribute skipped.
#ifndef OO_CLASS_FILE_PARSER_H
#define OO_CLASS_FILE_PARSER_H

#include <cstdint>

#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"

struct ooAnnotationList;

// Parses a class file (magic 0xCAFEBABE, major version 45 to 50). With consumed null the
// class must occupy exactly length bytes; with it, the number of bytes the class occupied
// is stored there and trailing bytes are accepted. Bytes starting 0xCAFEBABF are a class
// of a KEP archive behind its 16-byte header (magic, format version, string-table and
// integer-table addresses): a class file there is parsed as one; the packed form is read
// only for a record the boot path marked ooBOOTCLASS (and without a class loader), every
// other record refuses it with ClassFormatError.
void ParseClassFile(ooJClass* cls, const uint8_t* bytes, uint32_t length, uint32_t* consumed);

// Name and descriptor rules (applied when verification is on): each returns or throws
// ClassFormatError. A null or empty string fails.
void CheckClassName(ooString* name);
void CheckFieldName(ooString* name);
void CheckMethodName(ooString* name);
void CheckFieldDescriptor(ooString* descriptor);
void CheckMethodDescriptor(ooString* descriptor);

// Sets fModifiers to the flags and rebuilds fFlags from them (ooENUMCLASS in fMoreFlags is
// only ever set); refuses a final interface and a final abstract class.
void SetClassAccessFlags(ooClass* cls, uint16_t accessFlags);
// Fills a method's fModifiers and fFlags and checks the flag rules for its name.
void SetMethodAccessFlags(ooMethod* method, uint16_t accessFlags, bool inInterface,
                          ooString* name, ooNameSpace* nameSpace);

// Argument words of a method descriptor, receiver not included. A descriptor that cannot
// be walked (no '(' or ')', a class name without ';', a bad type letter) throws
// ClassFormatError, verified or not.
uint32_t CountArgumentWords(ooString* descriptor);

// The annotation records of a member, for the reflection natives: null for members of
// primitive and array classes, of classes without annotation information, and for members
// without a node.
FieldAnnotationInfo* GetFieldAnnotationInfo(ooField* field);
MethodAnnotationInfo* GetMethodAnnotationInfo(ooMethod* method);

// The annotation records of the class and of a member, made cleared on first need.
inline ClassAnnotationInfo* GetClassAnnotationInfo(ooJClass* cls);
FieldAnnotationInfo* GetOrAddFieldAnnotationInfo(ooJClass* cls, ooField* field);
MethodAnnotationInfo* GetOrAddMethodAnnotationInfo(ooJClass* cls, ooMethod* method);

// Frees an annotation list with its annotations, nested annotations and arrays.
void FreeAnnotationList(ooAnnotationList* list);
// Frees every annotation list and element value hung off the class's annotation records.
void FreeClassAnnotations(ooJClass* cls);

inline ClassAnnotationInfo* GetClassAnnotationInfo(ooJClass* cls) { return ClassAnnotationInfoOf(cls); }

#endif  // OO_CLASS_FILE_PARSER_H
