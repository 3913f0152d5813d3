// Making class records and the native-heap blocks hung off them.
//
// A class record is a Java object (its class is java.lang.Class) allocated as a class
// object of the object heap. The blocks it owns (constant pool, method and field arrays,
// interface names, exception lists, static area, debug and annotation information) live
// on the native heap; the buffer-allocated ones are counted in the memory report's
// categories "Const Pool", "Method Blocks", "Field Blocks", "Class Meta" and "Static Data",
// added on allocation and subtracted on release.
#ifndef OO_CLASS_RECORD_H
#define OO_CLASS_RECORD_H

#include <cstdint>

#include "ClassLoading/Records/ooClass.h"

// A zeroed class-file class record owned by the name space: its loader, protection domain
// and record size set, its class lock "Class::Lock" initialised and, once the name space
// knows java.lang.Class, its class word installed. The caller keeps it reachable while it
// is filled.
ooJClass* NewClassRecord(ooNameSpace* nameSpace, ooObject* classLoader, ooObject* protectionDomain);

// Points the record's class word at java.lang.Class of the name space, keeping the two low
// flag bits, and clears its monitor word; leaves the word alone while that class is not
// known (bootstrap repairs it).
void InstallClassWord(ooClass* cls, ooNameSpace* nameSpace);

// The constant pool of count entries (the class file's constant_pool_count): one block of
// count tag bytes (rounded up to 4) and count value words, all cleared; fConstants[0] holds
// count.
void NewConstantPool(ooJClass* cls, uint16_t count);
void FreeConstantPool(ooJClass* cls);

// Zeroed arrays of method and field records, stored with their counts; null for 0.
ooMethod* NewMethodArray(ooClass* cls, uint16_t count);
ooField* NewFieldArray(ooClass* cls, uint16_t count);
// Adds count cleared records at the end of the method array, which moves: the records
// keep their contents, and the class's exception lists and annotation records are pointed
// at the moved records. Returns the first new record.
ooMethod* AppendMethodRecords(ooClass* cls, uint16_t count);
// Also deletes the code record of every method.
void FreeMethodArray(ooClass* cls);
void FreeFieldArray(ooClass* cls);

// The superinterface names (fInterfaceNames), count words cleared; null for 0.
ooString** NewInterfaceNames(ooClass* cls, uint16_t count);
void FreeInterfaceNames(ooClass* cls);

// A cleared exception list of count class names for the method, pushed at the head of
// the class's fThrows list.
ThrowsList* AddThrowsList(ooClass* cls, ooMethod* method, uint16_t count);
void FreeThrowsLists(ooClass* cls);

// The static area of fStaticSize bytes, cleared; null (and nothing allocated) for 0.
void* NewStaticData(ooClass* cls);
void FreeStaticData(ooClass* cls);

// Cleared inner-class rows (fInnerClasses, fInnerClassCount); null for 0.
ooInnerClass* NewInnerClasses(ooClass* cls, uint16_t count);

// The annotation records, made cleared on first need (the debug record is
// ooClass::DebugInfo).
ClassAnnotationInfo* ClassAnnotationInfoOf(ooJClass* cls);
// New nodes pushed at the head of the field and method annotation lists.
FieldAnnotationInfo* AddFieldAnnotationInfo(ooJClass* cls, ooField* field);
MethodAnnotationInfo* AddMethodAnnotationInfo(ooJClass* cls, ooMethod* method);

// Releases every block above that the record owns (the annotation lists built by the
// attribute reader stay theirs to free) and clears the pointers and counts.
void FreeClassBlocks(ooClass* cls);

#endif  // OO_CLASS_RECORD_H
