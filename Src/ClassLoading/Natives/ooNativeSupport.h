// The registry of built-in native tables and the binding of native methods.
//
// Each Java class whose natives the VM provides has one static table: its internal name
// and rows of (method name, descriptor, function), ended by a row with a null name. The
// tables are registered at start-up and never removed; a native method is bound to its
// function on its first call.
#ifndef OO_NATIVE_SUPPORT_H
#define OO_NATIVE_SUPPORT_H

struct ooClass;
struct ooMethod;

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

extern "C" {
// Appends the table to the registry (the table stays in place and must outlive the VM).
void ooNativeSupport_Register(ooNativeTable* table);
// Binds the rows of the class's table over Java methods of the class that are not native.
void ooNativeSupport_Override(ooClass* cls);
}

// The function of the class's first registered table for the method, or null.
void* BuiltinNativeLookup(const char* className, const char* methodName, const char* signature);
// The function of a native method, bound on first use: JNI registrations, then native
// libraries, then the built-in tables. Null when none has it (UnsatisfiedLinkError first,
// when throwIfMissing).
void* LinkNativeMethod(ooMethod* method, bool throwIfMissing);

#endif  // OO_NATIVE_SUPPORT_H
