// Finding the implementation of an interface method in a receiver's class, through the
// class's interface table (word 0: the table's length in words, then method records, some
// possibly null). Each caller keeps a hint, the table position of the last implementation
// it found; a hint is always checked against the name and signature before it is used,
// so a stale one only costs a scan.
#ifndef OO_INTERFACE_DISPATCH_H
#define OO_INTERFACE_DISPATCH_H

#include <cstdint>

struct ooClass;
struct ooMethod;
struct ooObject;
struct ooTransitionVector;

// The interpreter's invokeinterface: the hint is the 16-bit word (host order) at bytes 3
// and 4 of the instruction, rewritten whenever the scan finds the implementation at another
// position. Throws IncompatibleClassChangeError when the class does not implement the
// method's interface, IllegalAccessError for an implementation that is not public, and
// NoSuchMethodError when neither the table nor the class chain has one.
ooMethod* LookupInterfaceMethodCached(ooClass* receiverClass, ooMethod* interfaceMethod, uint8_t* instruction);

// Reflection and JNI: the implementation check and the table scan with the public check,
// without a hint and without falling back on the class chain.
ooMethod* LookupInterfaceMethod(ooClass* receiverClass, ooMethod* interfaceMethod);

// Interface-kind transition vectors: the hint is the vector's fOffset. A null receiver is
// a NullPointerException; no implementation or access check is made.
ooMethod* ResolveInterfaceDispatch(ooTransitionVector* vector, ooObject* receiver);

#endif  // OO_INTERFACE_DISPATCH_H
