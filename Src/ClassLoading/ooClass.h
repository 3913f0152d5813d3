// The VM's records of a loaded class: the class record ooClass (itself a Java object whose
// class is java.lang.Class), its class-file form ooJClass with the constant pool, the
// method and field records, the code record, and the array-class record.
//
// The class-file parser fills these records; linking and preparation fill the rest. The
// offsets are fixed because generated code, the key table and tools read them directly.
#ifndef OO_CLASS_H
#define OO_CLASS_H

#include <cstddef>
#include <cstdint>

#include "Runtime/Threads/ooCriticalSection.h"

struct ooByteCode;
struct ooClass;
struct ooField;
struct ooMethod;
struct ooNameSpace;
struct ooObject;
struct ooString;

// The dispatch table every instance's class word points at.
struct ooVTable {
    ooClass* fClass;
    void** fMTable;  // the method table
};
static_assert(sizeof(ooVTable) == 8, "ooVTable size");
static_assert(offsetof(ooVTable, fMTable) == 4, "ooVTable layout");

// Access and state flags of a class (fFlags).
enum ooClassFlags : uint16_t {
    ooACCESS_MASK = 0x3,
    ooFRIENDLY = 0,
    ooPUBLIC = 1,
    ooPRIVATE = 2,
    ooPROTECTED = 3,
    ooSTATIC = 0x4,
    ooABSTRACT = 0x8,
    ooFINAL = 0x10,
    ooPRIMITIVE = 0x20,
    ooINTERFACE = 0x80,
    ooRESOLVED = 0x100,
    ooSTATICINITDONE = 0x400,
    ooSTATICINITRUNNING = 0x800,
    ooDEPRECATED = 0x1000,
    ooHASINTRINSICS = 0x4000,
};

// Internal flags of a class (fInternal).
enum ooClassInternalFlags : uint16_t {
    ooFINALIZATION = 0x1,
    ooSTATIC_REFERENCES = 0x2,
    ooSUPER_REFERENCES = 0x4,
    ooARRAYCLASS = 0x10,
    ooINITIALIZED = 0x20,
    ooRELATEDLOADED = 0x40,
    ooINVALIDCLASS = 0x80,
    ooHASSERIALUID = 0x100,
    ooHASREADOBJECT = 0x200,
    ooHASWRITEOBJECT = 0x400,
    ooCLONEABLE = 0x800,
    ooSERIALIZABLE = 0x1000,
    ooEXTERNALIZABLE = 0x2000,
    ooREFERENCES = 0x4000,
    ooBUSY = 0x8000,
};

// Further internal flags of a class (fMoreFlags).
enum ooClassMoreFlags : uint16_t {
    ooPROXYCLASS = 0x1,
    ooPACKEDCLASS = 0x2,
    ooWEAKREFERENCE = 0x4,
    ooSOFTREFERENCE = 0x8,
    ooPHANTOMREFERENCE = 0x10,
    ooHASWRITEREPLACE = 0x20,
    ooHASREADRESOLVE = 0x40,
    ooHASPERSISTENTFIELDS = 0x80,
    ooENUMCLASS = 0x100,
    ooBOOTCLASS = 0x200,
};

// Method flags (ooMethod::fFlags); the access values are those of the class flags.
enum ooMethodFlags : uint16_t {
    ooSYNC = 0x40,
    ooNATIVE = 0x80,
    ooCONSTRUCTOR = 0x100,
    ooINTRINSIC = 0x200,
    ooDONTJIT = 0x800,
    ooMETHOD_ENGINE_1000 = 0x1000,  // set and read by the execution engine
    ooCOMPILEDNATIVE = 0x2000,      // compiled code that leaves its own monitor
};

// Field flags (ooField::fFlags).
enum ooFieldFlags : uint16_t {
    ooTRANSIENT = 0x8,
    ooVOLATILE = 0x80,
    ooCONSTANT = 0x200,
    ooSYNTHETIC = 0x400,
    oo64BITWIDE = 0x2000,
    ooOBJECTREF = 0x4000,
    ooARRAYREF = 0x8000,
};

// Bit numbers counted from the most significant bit of a 32-bit word.
enum ooFlagBitNumbers {
    ooABSTRACT_BIT = 28,
    ooSTATIC_BIT = 29,
    ooSYNC_BIT = 25,
    ooNATIVE_BIT = 24,
    oo64BITWIDE_BIT = 18,
    oo64BITWIDE_BITPOS = 13,
    ooDONTJIT_BIT = 20,
};

struct ooClass {
    ooVTable* fVTable;           // object header: class word (java.lang.Class)
    void* fMonitor;              // object header: monitor record or 0
    ooString* fName;             // internal name, interned
    ooString* fPackageName;      // interned package name, made on first request
    ooClass* fLink;              // next class in the same bucket of the class table
    union {
        ooString* fSuperName;    // after parsing (null only for java/lang/Object)
        ooClass* fSuperClass;    // after linking
    };
    uint16_t fFlags;
    uint16_t fInternal;
    uint16_t fMoreFlags;
    uint16_t fInterfaceCount;
    uint16_t fModifiers;         // class-file access_flags as read
    uint16_t fInnerClassCount;
    uint16_t fMethodCount;
    uint16_t fFieldCount;
    uint32_t fStaticSize;
    uint32_t fRecordSize;
    uint32_t fInstanceSize;      // bytes of an instance, header included
    ooMethod* fMethods;
    ooField* fFields;
    ooNameSpace* fNameSpace;
    ooCriticalSectionMD fClassLock;  // "Class::Lock"
    uint32_t fSerialUID[2];      // low word first
    void* fInnerClasses;
    void* fReflectionCache;
    uint32_t fEngineWords[2];    // reserved for the execution engine and the debugger
    void* fStaticData;
    ooVTable* fCVTable;          // what every instance's class word holds
    void** fMVTable;
    uint32_t fVTableSize;
    void* fITable;
    uint32_t fEngineWord156;     // reserved for the execution engine
    uint32_t* fGCTable;
    uint32_t fGCTableSize;
    uint32_t* fGCStaticTable;
    uint32_t fGCStaticTableSize;
    uint32_t fFinalizeLinkOffset;
    union {
        ooString** fInterfaceNames;   // after parsing
        ooClass** fInterfaceClasses;  // after linking
    };
    void* fThrows;
    uint32_t fPrincipal;
    uint32_t fPermissionSet;
    ooObject* fClassLoader;
    ooObject* fSigners;
    void* fDebugInfo;
    ooClass* fArrayClass;        // cached array class of this element class
    ooMethod* fClinit;
    void* fInitLock;
    uint32_t fEngineWord220;     // reserved for the execution engine
    ooObject* fProtectionDomain;

    ooClass* SuperClass() const { return fSuperClass; }
    ooString* Name() const { return fName; }
    ooNameSpace* NameSpace() const { return fNameSpace; }
    ooObject* ClassLoader() const { return fClassLoader; }
    bool IsArrayClass() const { return (fInternal & ooARRAYCLASS) != 0; }
    bool IsProxyClass() const { return (fMoreFlags & ooPROXYCLASS) != 0; }
    bool IsCollectable() const { return fClassLoader != nullptr || IsProxyClass(); }
};
static_assert(offsetof(ooClass, fName) == 8, "key table");
static_assert(offsetof(ooClass, fPackageName) == 12, "class record layout");
static_assert(offsetof(ooClass, fLink) == 16, "key table");
static_assert(offsetof(ooClass, fSuperName) == 20, "key table");
static_assert(offsetof(ooClass, fFlags) == 24, "key table");
static_assert(offsetof(ooClass, fInternal) == 26, "key table");
static_assert(offsetof(ooClass, fMoreFlags) == 28, "key table");
static_assert(offsetof(ooClass, fInterfaceCount) == 30, "key table");
static_assert(offsetof(ooClass, fMethodCount) == 36, "key table");
static_assert(offsetof(ooClass, fFieldCount) == 38, "key table");
static_assert(offsetof(ooClass, fStaticSize) == 40, "key table");
static_assert(offsetof(ooClass, fInstanceSize) == 48, "key table");
static_assert(offsetof(ooClass, fMethods) == 52, "key table");
static_assert(offsetof(ooClass, fFields) == 56, "key table");
static_assert(offsetof(ooClass, fNameSpace) == 60, "key table");
static_assert(offsetof(ooClass, fClassLock) == 64, "key table");
static_assert(offsetof(ooClass, fSerialUID) == 112, "key table");
static_assert(offsetof(ooClass, fStaticData) == 136, "key table");
static_assert(offsetof(ooClass, fCVTable) == 140, "key table");
static_assert(offsetof(ooClass, fMVTable) == 144, "key table");
static_assert(offsetof(ooClass, fVTableSize) == 148, "key table");
static_assert(offsetof(ooClass, fITable) == 152, "key table");
static_assert(offsetof(ooClass, fGCStaticTable) == 168, "key table");
static_assert(offsetof(ooClass, fGCStaticTableSize) == 172, "key table");
static_assert(offsetof(ooClass, fInterfaceNames) == 180, "key table");
static_assert(offsetof(ooClass, fThrows) == 184, "key table");
static_assert(offsetof(ooClass, fPrincipal) == 188, "key table");
static_assert(offsetof(ooClass, fPermissionSet) == 192, "key table");
static_assert(offsetof(ooClass, fClassLoader) == 196, "key table");
static_assert(offsetof(ooClass, fDebugInfo) == 204, "key table");
static_assert(offsetof(ooClass, fProtectionDomain) == 224, "class record layout");
static_assert(sizeof(ooClass) == 228, "key table: class record size");

// Constant-pool tag kinds named by the key table; bit 7 of a tag means "resolved".
enum ooConstantKind : uint8_t {
    ooCONST_UTF8 = 1,
    ooCONST_RESOLVED = 0x80,
};

// A class built from a class file or a packed class: the class record and its constant pool.
struct ooJClass : ooClass {
    static const uint8_t kInteger = 3;
    static const uint8_t kFloat = 4;
    static const uint8_t kLong = 5;
    static const uint8_t kDouble = 6;
    static const uint8_t kClass = 7;
    static const uint8_t kString = 8;

    uint32_t* fConstants;         // one word per entry; word 0 holds the entry count
    uint8_t* fTags;               // one tag per entry; the block that is freed
    void* fExtraAttributes;       // ClassAnnotationInfo, made on first need
    uint16_t fEnclosingClassIndex;
    uint16_t fEnclosingMethodIndex;

    bool ConstResolved(uint16_t i) const { return (fTags[i] & ooCONST_RESOLVED) != 0; }
    ooString* ConstString(uint16_t i) const { return reinterpret_cast<ooString*>(fConstants[i]); }
    ooClass* ConstClass(uint16_t i) const { return reinterpret_cast<ooClass*>(fConstants[i]); }
    ooField* ConstField(uint16_t i) const { return reinterpret_cast<ooField*>(fConstants[i]); }
    ooMethod* ConstMethod(uint16_t i) const { return reinterpret_cast<ooMethod*>(fConstants[i]); }
};
// The derived records extend the class record in place; GCC lays out single inheritance
// without padding, which these checks confirm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ooJClass, fConstants) == 228, "key table");
static_assert(offsetof(ooJClass, fTags) == 232, "key table");
static_assert(offsetof(ooJClass, fEnclosingClassIndex) == 240, "class-file record layout");
static_assert(sizeof(ooJClass) == 244, "key table: class-file record size");

// An array class: the class record, then its static data (depth and component class),
// the element size and the two interface names (java/lang/Cloneable, java/io/Serializable).
struct ooArrayClass : ooClass {
    uint32_t fDepth;              // dimensions: 1 for "[I"
    ooClass* fComponentClass;     // the innermost element class
    uint32_t fElementSize;        // 1, 2, 4 or 8
    ooString* fArrayInterfaceNames[2];
};
static_assert(offsetof(ooArrayClass, fDepth) == 228, "array class layout");
static_assert(offsetof(ooArrayClass, fComponentClass) == 232, "array class layout");
static_assert(offsetof(ooArrayClass, fElementSize) == 236, "array class layout");
static_assert(sizeof(ooArrayClass) == 248, "array class record size");
#pragma GCC diagnostic pop

struct ooMethod {
    void* fNativeProc;            // bound native function, or the ahead-of-time code block
    void* fArgumentKinds;         // packed argument kinds, made on first use
    ooString* fName;
    ooString* fSignature;
    uint16_t fFlags;
    uint16_t fNumArgs;            // argument words, receiver included
    uint16_t fModifiers;          // class-file access_flags as read
    uint16_t fState;              // verification state
    uint32_t fOffset;             // index in the method table
    ooClass* fClass;
    ooByteCode* fByteCode;
    void* fInvoker;
    void* fInvokerReturn;
    uint32_t fInvocationCount;
    uint32_t fEngineWord48;       // reserved for the execution engine

    ooString* Name() const { return fName; }
    ooString* Signature() const { return fSignature; }
    uint16_t ArgumentCount() const { return fNumArgs; }
    ooClass* Class() const { return fClass; }
    ooByteCode* ByteCode() const { return fByteCode; }
    bool IsNative() const { return (fFlags & ooNATIVE) != 0; }
    bool IsFriendly() const { return (fFlags & ooACCESS_MASK) == ooFRIENDLY; }
    bool IsAbstract() const { return (fFlags & ooABSTRACT) != 0; }
    bool IsFinal() const { return (fFlags & ooFINAL) != 0; }
    bool IsSync() const { return (fFlags & ooSYNC) != 0; }
    bool IsConstructor() const {
        return (fFlags & ooCONSTRUCTOR) != 0 && (fFlags & ooSTATIC) == 0;
    }
    bool DontJIT() const { return (fFlags & ooDONTJIT) != 0; }
};
static_assert(offsetof(ooMethod, fName) == 8, "key table");
static_assert(offsetof(ooMethod, fSignature) == 12, "key table");
static_assert(offsetof(ooMethod, fFlags) == 16, "key table");
static_assert(offsetof(ooMethod, fNumArgs) == 18, "key table");
static_assert(offsetof(ooMethod, fOffset) == 24, "key table");
static_assert(offsetof(ooMethod, fClass) == 28, "key table");
static_assert(offsetof(ooMethod, fByteCode) == 32, "key table");
static_assert(offsetof(ooMethod, fInvoker) == 36, "key table");
static_assert(offsetof(ooMethod, fInvokerReturn) == 40, "key table");
static_assert(sizeof(ooMethod) == 52, "key table: method record size");

struct ooField {
    ooString* fName;
    ooString* fSignature;
    uint16_t fFlags;
    uint16_t fModifiers;
    union {
        uint32_t fOffset;         // instance field: byte offset in the object
        void* fAddress;           // static field: its storage in fStaticData
    };
    ooClass* fClass;

    ooString* Name() const { return fName; }
    uint32_t Offset() const { return fOffset; }
    bool Is64BitWide() const { return (fFlags & oo64BITWIDE) != 0; }
    bool IsReference() const { return (fFlags & (ooOBJECTREF | ooARRAYREF)) != 0; }
};
static_assert(offsetof(ooField, fSignature) == 4, "key table");
static_assert(offsetof(ooField, fFlags) == 8, "key table");
static_assert(offsetof(ooField, fOffset) == 12, "key table");
static_assert(sizeof(ooField) == 20, "key table: field record size");

// The code record: a fixed head, the code and the tables its flags announce.
struct ooByteCode {
    uint16_t fStackSize;          // max_stack
    uint16_t fLocalSize;          // max_locals
    uint16_t fFlags;              // which tables follow the code
    uint16_t fCodeLength;
    void* fAnalysis;              // cached live-pointer analysis
    uint8_t fCode[1];             // the code, padded to an even length, then the tables
};
static_assert(offsetof(ooByteCode, fLocalSize) == 2, "key table");
static_assert(offsetof(ooByteCode, fFlags) == 4, "key table");
static_assert(offsetof(ooByteCode, fCode) == 12, "key table");

#endif  // OO_CLASS_H
