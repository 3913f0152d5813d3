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

#include "ClassLoading/Records/ooClassLayout.h"
#include "Runtime/Threads/ooCriticalSection.h"

struct ooByteCode;
struct ooClass;
struct ooField;
struct ooMethod;
struct ooNameSpace;
struct ooObject;
struct ooString;
struct ooValue;
struct ClassAnnotationInfo;
struct ClassDebugInfo;
struct ooInnerClass;
struct ThrowsList;

// The dispatch table every instance's class word points at.
struct ooVTable {
    ooClass* fClass;
    void** fMTable;  // the method table
};
static_assert(sizeof(ooVTable) == 8, "ooVTable size");
static_assert(offsetof(ooVTable, fClass) == OO_VT_CLASS, "ooVTable layout");
static_assert(offsetof(ooVTable, fMTable) == OO_VT_MTABLE, "ooVTable layout");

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
    ooNOREFLECTION = 0x20,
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

// The words of a class's reflection cache (ooClass::AllocReflectionCache).
enum ooReflectionCacheSlot {
    kReflectNameString = 0,
    kReflectConstructors = 1,
    kReflectMethods = 2,
    kReflectFields = 3,
    kReflectDeclaredConstructors = 4,
    kReflectDeclaredMethods = 5,
    kReflectDeclaredFields = 6,
    kReflectDeclaredAnnotations = 7,
    kReflectCacheWords = 8,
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
    ooInnerClass* fInnerClasses;
    void* fReflectionCache;
    uint32_t fEngineWords[2];    // reserved for the execution engine and the debugger
    void* fStaticData;
    ooVTable* fCVTable;          // what every instance's class word holds
    void** fMVTable;
    uint32_t fVTableSize;
    void* fITable;
    uint32_t fITableCount;       // entries of fITable (its word 0 is this count + 1)
    uint32_t* fGCTable;
    uint32_t fGCTableSize;
    uint32_t* fGCStaticTable;
    uint32_t fGCStaticTableSize;
    uint32_t fFinalizeLinkOffset;
    union {
        ooString** fInterfaceNames;   // after parsing
        ooClass** fInterfaceClasses;  // after linking
    };
    ThrowsList* fThrows;         // one node per method with an Exceptions attribute
    uint32_t fPrincipal;
    uint32_t fPermissionSet;
    ooObject* fClassLoader;
    ooObject* fSigners;
    ClassDebugInfo* fDebugInfo;
    ooClass* fArrayClass;        // cached array class of this element class
    ooMethod* fClinit;
    void* fInitLock;
    uint32_t fInitLockUsers;     // threads using fInitLock
    ooObject* fProtectionDomain;

    ooClass* SuperClass() const { return fSuperClass; }
    ooString* Name() const { return fName; }
    ooNameSpace* NameSpace() const { return fNameSpace; }
    ooObject* ClassLoader() const { return fClassLoader; }
    bool IsArrayClass() const { return (fInternal & ooARRAYCLASS) != 0; }
    bool IsProxyClass() const { return (fMoreFlags & ooPROXYCLASS) != 0; }
    bool IsCollectable() const { return fClassLoader != nullptr || IsProxyClass(); }
    bool IsPrimitive() const { return (fFlags & ooPRIMITIVE) != 0; }
    bool IsInterface() const { return (fFlags & ooINTERFACE) != 0; }
    // The SourceFile and SourceDir strings, null without debug information.
    inline ooString* SourceFile() const;
    inline ooString* SourceDir() const;

    // ---- Linking, preparation and initialisation (ClassLoading/Linking). Each step runs
    // once per class; a Java exception escaping one makes the class erroneous for good.
    // The class lock: the loader object's monitor, or fClassLock without a loader.
    static void Lock(ooClass* cls);
    static void Unlock(ooClass* cls);
    // Links once (superclass, interfaces, field layout); then prepares when asked, and
    // initialises when both prepare and initialize are set.
    static void Link(ooClass* cls, bool prepare, bool initialize);
    static void LinkSupers(ooClass* cls);
    // Prepares once (method and interface tables, reference maps, verification); then
    // initialises when asked.
    static void Prepare(ooClass* cls, bool initialize);
    static void PrepareInterfaces(ooClass* cls);
    static void BuildReferenceMaps(ooClass* cls);
    // Builds the method and code tables and the interface table; the static initialiser
    // or null.
    static ooMethod* BuildVTable(ooClass* cls);
    // Initialises the superclass chain, then the class.
    static void Initialize(ooClass* cls);
    static void RunStaticInitializer(ooClass* cls);
    // Frees the tables of an unloaded class.
    static void Destroy(ooClass* cls);

    // ---- Class relations and names (ClassLoading/Linking).
    static bool IsAssignableFrom(ooClass* target, ooClass* source);
    static bool ImplementsInterface(ooClass* cls, ooClass* interface);
    static bool IsSubclassOf(ooClass* cls, ooClass* other);
    static ooString* SimpleName(ooClass* cls);
    // The interned package name, or null for the default package; cached in fPackageName.
    static ooString* PackageName(ooClass* cls);
    static bool SamePackage(ooClass* a, ooClass* b);
    static ooString* TypeName(ooClass* cls, bool full);
    static ooObject* ProtectionDomain(ooClass* cls, bool create);
    static ClassDebugInfo* DebugInfo(ooClass* cls);

    // ---- Member lookup (ClassLoading/Lookup). Names and signatures are interned strings;
    // a null signature matches any.
    static ooMethod* FindMethod(ooClass* cls, ooString* name, ooString* signature, bool wantStatic,
                                bool throwIfMissing);
    static ooMethod* FindInterfaceMethod(ooClass* interface, ooString* name, ooString* signature);
    static ooField* FindField(ooClass* cls, ooString* name, ooString* signature, bool wantStatic,
                              bool throwIfMissing);
    static ooField* FindFieldInInterfaces(ooClass* interface, ooString* name, ooString* signature);

    // ---- The reflection cache (Execution): eight words in the native heap, made on first
    // use: the name with '.' separators, then the arrays of public constructors, methods
    // and fields and of declared constructors, methods and fields, and the class's own
    // annotations (Native/Reflect stores that word directly).
    static void** AllocReflectionCache(ooClass* cls);
    // The class's name as a java.lang.String with '.' separators, the same object each time.
    static ooString* GetNameString(ooClass* cls);
    static void SetConstructorsCache(ooClass* cls, ooObject* array);
    static void SetMethodsCache(ooClass* cls, ooObject* array);
    static void SetFieldsCache(ooClass* cls, ooObject* array);
    static void SetDeclaredConstructorsCache(ooClass* cls, ooObject* array);
    static void SetDeclaredMethodsCache(ooClass* cls, ooObject* array);
    static void SetDeclaredFieldsCache(ooClass* cls, ooObject* array);

    // ---- Access checks of reflection (Native/Reflect): whether code of the accessor class
    // may use the method or field, declared by its record's class, on an object of class
    // target (for a static member or a constructor, the declaring class). Package and
    // private access are judged against the accessor; a protected instance member also needs
    // target to be the accessor or a subclass of it. A null accessor (no Java code asking)
    // may use everything.
    static bool CanAccessMethod(ooClass* target, ooMethod* method, ooClass* accessor);
    static bool CanAccessField(ooClass* target, ooField* field, ooClass* accessor);
};
static_assert(offsetof(ooClass, fName) == 8, "key table");
static_assert(offsetof(ooClass, fPackageName) == 12, "class record layout");
static_assert(offsetof(ooClass, fLink) == 16, "key table");
static_assert(offsetof(ooClass, fSuperName) == 20, "key table");
static_assert(offsetof(ooClass, fSuperClass) == 20, "key table");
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
static_assert(offsetof(ooClass, fNameSpace) == OO_CL_NAMESPACE, "key table");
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
static_assert(offsetof(ooClass, fInterfaceClasses) == 180, "key table");
static_assert(offsetof(ooClass, fThrows) == 184, "key table");
static_assert(offsetof(ooClass, fPrincipal) == 188, "key table");
static_assert(offsetof(ooClass, fPermissionSet) == 192, "key table");
static_assert(offsetof(ooClass, fClassLoader) == 196, "key table");
static_assert(offsetof(ooClass, fDebugInfo) == 204, "key table");
static_assert(offsetof(ooClass, fModifiers) == 32, "class record layout");
static_assert(offsetof(ooClass, fInnerClassCount) == 34, "class record layout");
static_assert(offsetof(ooClass, fRecordSize) == 44, "class record layout");
static_assert(offsetof(ooClass, fInnerClasses) == 120, "class record layout");
static_assert(offsetof(ooClass, fReflectionCache) == 124, "class record layout");
static_assert(offsetof(ooClass, fGCTable) == 160, "class record layout");
static_assert(offsetof(ooClass, fGCTableSize) == 164, "class record layout");
static_assert(offsetof(ooClass, fFinalizeLinkOffset) == 176, "class record layout");
static_assert(offsetof(ooClass, fSigners) == 200, "class record layout");
static_assert(offsetof(ooClass, fArrayClass) == 208, "class record layout");
static_assert(offsetof(ooClass, fClinit) == 212, "class record layout");
static_assert(offsetof(ooClass, fInitLock) == 216, "class record layout");
static_assert(offsetof(ooClass, fProtectionDomain) == 224, "class record layout");
static_assert(sizeof(ooClass) == 228, "key table: class record size");

// Constant-pool tag kinds (the class-file tag numbers); bit 7 of a tag means "resolved".
enum ooConstantKind : uint8_t {
    ooCONST_WIDE_HIGH = 0,  // second slot of a long or double: its high word
    ooCONST_UTF8 = 1,
    ooCONST_INTEGER = 3,
    ooCONST_FLOAT = 4,
    ooCONST_LONG = 5,
    ooCONST_DOUBLE = 6,
    ooCONST_CLASS = 7,
    ooCONST_STRING = 8,
    ooCONST_FIELDREF = 9,
    ooCONST_METHODREF = 10,
    ooCONST_INTERFACEMETHODREF = 11,
    ooCONST_NAMEANDTYPE = 12,
    ooCONST_KIND_MASK = 0x7F,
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
    ClassAnnotationInfo* fExtraAttributes;  // made on first need
    uint16_t fEnclosingClassIndex;
    uint16_t fEnclosingMethodIndex;

    // Entries of the constant pool (the class file's constant_pool_count); 0 without one.
    uint32_t ConstantCount() const { return fConstants ? fConstants[0] : 0; }
    bool ConstResolved(uint16_t i) const { return (fTags[i] & ooCONST_RESOLVED) != 0; }
    ooString* ConstString(uint16_t i) const { return reinterpret_cast<ooString*>(fConstants[i]); }
    ooClass* ConstClass(uint16_t i) const { return reinterpret_cast<ooClass*>(fConstants[i]); }
    ooField* ConstField(uint16_t i) const { return reinterpret_cast<ooField*>(fConstants[i]); }
    ooMethod* ConstMethod(uint16_t i) const { return reinterpret_cast<ooMethod*>(fConstants[i]); }

    // ---- Constant-pool resolution (ClassLoading/Lookup). A resolved entry is read without
    // a lock; the work is done outside the class lock and stored under it.
    static void ResolveClass(ooJClass* cls, uint16_t index, bool initialize);
    // invokeKind: 1 static, 2 special, anything else instance.
    static ooMethod* ResolveMethod(ooJClass* cls, uint16_t index, int invokeKind, bool commit);
    static ooField* ResolveField(ooJClass* cls, uint16_t index, bool wantStatic, bool commit,
                                 bool finalCheck);
    static ooClass* EnclosingClass(ooJClass* cls);
    static ooMethod* EnclosingMethod(ooJClass* cls);
};
// The derived records extend the class record in place; GCC lays out single inheritance
// without padding, which these checks confirm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ooJClass, fConstants) == OO_JC_CONSTANTS, "key table");
static_assert(offsetof(ooJClass, fTags) == 232, "key table");
static_assert(offsetof(ooJClass, fExtraAttributes) == 236, "class-file record layout");
static_assert(offsetof(ooJClass, fEnclosingClassIndex) == 240, "class-file record layout");
static_assert(offsetof(ooJClass, fEnclosingMethodIndex) == 242, "class-file record layout");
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

// A primitive class (int.class, void.class, ...): the class record and a four-byte tail.
struct ooPrimitiveClass : ooClass {
    char fSignature[2];           // the descriptor letter and a NUL: "I"
    uint8_t fSlotSize;            // bytes of a local or static slot: 0, 4 or 8
    uint8_t fElementSize;         // bytes of an array element: 0, 1, 2, 4 or 8

    char Letter() const { return fSignature[0]; }
};
static_assert(offsetof(ooPrimitiveClass, fSignature) == 228, "primitive class layout");
static_assert(offsetof(ooPrimitiveClass, fSlotSize) == 230, "primitive class layout");
static_assert(offsetof(ooPrimitiveClass, fElementSize) == 231, "primitive class layout");
static_assert(sizeof(ooPrimitiveClass) == 232, "primitive class record size");
#pragma GCC diagnostic pop

struct ooLivePointerMap;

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
    // ---- The live-pointer analysis (ClassLoading/LivePointers): which locals and stack
    // slots of the method's frame hold references at an instruction, or null.
    static ooLivePointerMap* GetLivePointerMap(ooMethod* method, const uint8_t* instruction, const uint32_t* local0,
                                               const uint32_t* stackTop);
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

    // The method's packed argument kinds (return kind, receiver, parameters; two per byte,
    // zero-terminated), interned in its name space and cached in fArgumentKinds.
    static const uint8_t* ArgumentKinds(ooMethod* method);
    // A new java.lang.reflect.Method for the method, or a Constructor for a constructor,
    // its types loaded through the declaring class's name space and loader (Native/Reflect).
    static ooObject* NewReflectObject(ooMethod* method);
    // The class of the return type, loaded through the declaring class's name space and
    // loader; for a primitive type other than void its wrapper class (Native/Reflect).
    static ooClass* ReturnWrapperClass(ooMethod* method);
};
static_assert(offsetof(ooMethod, fNativeProc) == OO_M_NATIVEPROC, "key table");
static_assert(ooSTATIC == OO_MF_STATIC, "method flag seen by the interpreter");
static_assert(offsetof(ooMethod, fArgumentKinds) == 4, "method record layout");
static_assert(offsetof(ooMethod, fName) == 8, "key table");
static_assert(offsetof(ooMethod, fSignature) == 12, "key table");
static_assert(offsetof(ooMethod, fFlags) == OO_M_FLAGS, "key table");
static_assert(offsetof(ooMethod, fNumArgs) == OO_M_NUMARGS, "key table");
static_assert(offsetof(ooMethod, fModifiers) == 20, "method record layout");
static_assert(offsetof(ooMethod, fState) == 22, "method record layout");
static_assert(offsetof(ooMethod, fOffset) == OO_M_OFFSET, "key table");
static_assert(offsetof(ooMethod, fClass) == OO_M_CLASS, "key table");
static_assert(offsetof(ooMethod, fByteCode) == OO_M_BYTECODE, "key table");
static_assert(offsetof(ooMethod, fInvoker) == OO_M_INVOKER, "key table");
static_assert(offsetof(ooMethod, fInvokerReturn) == OO_M_INVRET, "key table");
static_assert(offsetof(ooMethod, fInvocationCount) == 44, "method record layout");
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
    // A new java.lang.reflect.Field for the field, its type loaded through the declaring
    // class's name space and loader (Native/Reflect).
    static ooObject* NewReflectField(ooField* field);
    // The field's value by value (Native/Reflect), for the object (ignored for a static
    // field, whose class is initialised first). With check set, the Java code that called
    // into the VM must be allowed to use the field (IllegalAccessException "field").
    static ooValue Get(ooField* field, ooObject* object, ooClass* declaring, bool check);
    // Stores the value, widened to the field's primitive type or boxed for a reference field
    // that takes it; anything else is IllegalArgumentException. With check set, a final
    // field is not written (IllegalAccessException "field").
    static void Set(ooField* field, ooObject* object, ooClass* declaring, ooValue value, bool check);
};
static_assert(offsetof(ooField, fName) == 0, "key table");
static_assert(offsetof(ooField, fSignature) == 4, "key table");
static_assert(offsetof(ooField, fFlags) == 8, "key table");
static_assert(offsetof(ooField, fModifiers) == OO_FD_MODIFIERS, "key table");
static_assert(offsetof(ooField, fOffset) == OO_FD_PLACE, "key table");
static_assert(offsetof(ooField, fAddress) == OO_FD_PLACE, "key table");
static_assert(offsetof(ooField, fClass) == 16, "field record layout");
static_assert(sizeof(ooField) == 20, "key table: field record size");

// ---- Records hung off a class: native-heap blocks owned by the class record.

// Source information (made zeroed on first need).
struct ClassDebugInfo {
    ooString* fSourceFile;
    ooString* fSourceDir;
    uint32_t fReserved;           // left 0 by the parser
};
static_assert(sizeof(ClassDebugInfo) == 12, "debug information is three words");

inline ooString* ooClass::SourceFile() const { return fDebugInfo ? fDebugInfo->fSourceFile : nullptr; }
inline ooString* ooClass::SourceDir() const { return fDebugInfo ? fDebugInfo->fSourceDir : nullptr; }

// One row of the InnerClasses table (fInnerClasses).
struct ooInnerClass {
    ooString* fInnerName;         // the inner class's internal name
    ooString* fOuterName;         // its outer class, or null
    ooString* fSimpleName;        // its simple name, or null for an anonymous class
    uint16_t fAccessFlags;        // the inner class's access flags
    uint16_t fUnused;
};
static_assert(sizeof(ooInnerClass) == 16, "inner-class row is four words");

// The Exceptions attribute of one method: a node of the class's fThrows list.
struct ThrowsList {
    ThrowsList* fNext;
    ooMethod* fMethod;
    uint16_t fReserved;           // 0
    uint16_t fCount;              // class names that follow
    ooString* fClassNames[1];     // fCount names

    static uint32_t SizeFor(uint16_t count) { return 12 + 4u * (count ? count : 1); }
};
static_assert(offsetof(ThrowsList, fCount) == 10, "throws node layout");
static_assert(offsetof(ThrowsList, fClassNames) == 12, "throws node layout");

// Signature and annotation information (fExtraAttributes of ooJClass), made zeroed on
// first need; the annotation lists themselves are built by the attribute reader.
struct FieldAnnotationInfo;
struct MethodAnnotationInfo;
struct ClassAnnotationInfo {
    FieldAnnotationInfo* fFields;
    MethodAnnotationInfo* fMethods;
    ooString* fSignature;
    void* fVisible;
    void* fInvisible;
};
static_assert(sizeof(ClassAnnotationInfo) == 20, "class annotation record is five words");

struct FieldAnnotationInfo {
    FieldAnnotationInfo* fNext;
    ooField* fField;
    ooString* fSignature;
    void* fVisible;
    void* fInvisible;
};
static_assert(sizeof(FieldAnnotationInfo) == 20, "field annotation record is five words");

struct MethodAnnotationInfo {
    MethodAnnotationInfo* fNext;
    ooMethod* fMethod;
    ooString* fSignature;
    void* fAnnotationDefault;
    void* fVisible;
    void* fInvisible;
    void* fVisibleParameters;
    void* fInvisibleParameters;
    uint8_t fVisibleParameterCount;
    uint8_t fInvisibleParameterCount;
};
static_assert(offsetof(MethodAnnotationInfo, fVisibleParameterCount) == 32, "annotation layout");
static_assert(sizeof(MethodAnnotationInfo) == 36, "method annotation record is nine words");

#endif  // OO_CLASS_H
