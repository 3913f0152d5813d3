// The registry of built-in native tables and the binding of native methods.
//
// Each Java class whose natives the VM provides has one static table: its internal name
// and rows of (method name, descriptor, function), ended by a row with a null name. The
// tables are registered at start-up and never removed; a native method is bound to its
// function on its first call.
//
// A class has at most one table: a second table for a class already registered (or the
// same table offered again) is refused, so that the registry's links never form a cycle
// and no table is silently shadowed by another.
#ifndef OO_NATIVE_SUPPORT_H
#define OO_NATIVE_SUPPORT_H

struct ooClass;
struct ooMethod;
struct ooTransitionCache;

struct ooNativeMethodRow {
    const char* fName;
    const char* fSignature;
    void* fFunction;
};

struct ooNativeTable {
    const char* fClassName;   // internal name, '/' separators
    const ooNativeMethodRow* fRows;
    ooNativeTable* fNext;     // registry links: null before registration
    ooNativeTable* fPrevious;
};

// What the registry did with a table offered to it.
enum class ooNativeRegistration {
    kRegistered,         // linked at the tail
    kAlreadyRegistered,  // this very table is in the registry; nothing changed
    kClassTaken,         // another table of the same class is registered; refused
    kInvalid,            // null table or class name, or a table whose links are not null
};

// Appends the table to the registry unless it is refused (see above). The first table
// registered also makes the transition cache.
ooNativeRegistration RegisterNativeTable(ooNativeTable* table);
// The transition cache made by the first registration; null before it.
ooTransitionCache* NativeTransitionCache();

extern "C" {
// RegisterNativeTable for embedders: a refused table is reported with one line on standard
// error and otherwise ignored (the table stays in place and must outlive the VM).
void ooNativeSupport_Register(ooNativeTable* table);
// Binds the rows of the class's table over Java methods of the class that are not native.
void ooNativeSupport_Override(ooClass* cls);
}

// The rows of the class's first registered table (ended by a null name); null without one.
const ooNativeMethodRow* NativeRowsOfClass(const char* className);
// The function of the class's first registered table for the method, or null.
void* BuiltinNativeLookup(const char* className, const char* methodName, const char* signature);
// The function of a native method, bound on first use: JNI registrations, then native
// libraries, then the built-in tables. Null when none has it (UnsatisfiedLinkError first,
// when throwIfMissing).
void* LinkNativeMethod(ooMethod* method, bool throwIfMissing);

// ---- Asked by LinkNativeMethod before the built-in tables; provided by JNI.
// The function a RegisterNatives call gave the method, taken out of the registrations;
// null when there is none.
void* TakeRegisteredNative(ooMethod* method);
// The method's function exported by a loaded native library under its JNI names; null when
// no library has one.
void* FindNativeInLibraries(ooMethod* method);

#endif  // OO_NATIVE_SUPPORT_H
