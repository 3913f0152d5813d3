// The name space: the VM's class registry and symbol table.
//
// Exactly one exists, the system name space, made at start-up (CreateSystemNameSpace) and
// reached through VarneNameSpace(). It holds the class table of the classes defined without
// a class-loader object (the system classes, the primitive classes and the array classes
// made without a loader), the intern table of symbol strings, the names that the parser,
// the linker and serialization compare by pointer, the core classes, and the roots of the
// class search path and the class-loader lists.
//
// "NameSpace::Lock" guards the class table, the intern table and the argument-kind table.
// It is recursive; the operations below that take it say so, and enter it inside a
// critical-section link frame, so that a Java exception thrown while it is held leaves it.
#ifndef OO_NAME_SPACE_H
#define OO_NAME_SPACE_H

#include <cstddef>
#include <cstdint>

#include "ClassLoading/NameSpace/ooNameSpaceLayout.h"
#include "ClassLoading/Records/ooClass.h"
#include "Runtime/Threads/ooCriticalSection.h"

struct ooArray;
struct ooArrayClass;
struct ooPrimitiveClass;
struct ooSearchEntry;

struct ooNameSpace {
    // The search stack of class sources: boot path, System.kep, directories, archives.
    struct ClassSearchStack {
        ooSearchEntry* fHead;
        ooSearchEntry* fTail;
        uint32_t fCount;
    };
    // A class loader asked after the boot path (java.lang.System.pushClassLoader).
    struct SecureClassLoaderEntry {
        SecureClassLoaderEntry* fNext;
        ooObject* fLoader;
    };
    // A class loader that registered itself: a weak reference and the list links. The
    // reference does not keep the loader alive; the collector clears it when the loader
    // becomes unreachable, after which Loader reads null.
    struct ClassLoaderEntry {
        void* fLoaderRef;
        ClassLoaderEntry* fNext;
        ClassLoaderEntry* fPrevious;

        // (ClassLoading/Services.) The loader object, or null once it was collected.
        ooObject* Loader();
        // The loader's ClassLoader.classesData (a Class[]) and classesCount; null and 0
        // when the loader is gone.
        ooArray* ClassesData();
        int32_t ClassesCount();
        // Drops the reference (which then reads null).
        void Release();
    };

    static const uint32_t kClassTableSize = 256;
    static const uint32_t kConstStrTabSize = 4096;
    static const uint32_t kArgumentKindTableSize = 4096;
    // The intern table hashes at most this many leading bytes of a text.
    static const uint32_t kInternHashBytes = 40;
    // Bit 0 of fJITFlags: the JIT compiler is on.
    static const uint32_t kJITEnabled = 1;

    // ---- The class table.
    uint32_t fClassTableSize;
    uint32_t fClassCount;           // classes now in the table
    uint32_t fClassesAdded;         // classes ever added; never decreased
    ooClass** fClassTable;          // buckets chained through ooClass::fLink, newest first
    ClassSearchStack fSearchStack;
    ooClass* fJArrayClasses[12];    // primitive arrays by newarray element code (4 to 11)
    void* fDebugger;                // owned by the debugger server
    ooCriticalSectionMD fLockRecord;
    ooCriticalSectionMD* fLock;     // "NameSpace::Lock", at fLockRecord

    // ---- The intern table.
    uint32_t fConstStrTabSize;
    uint32_t fConstStrCount;        // strings ever added; never decreased
    ooString** fConstStrHT;         // buckets chained through ooString::fLink, oldest first

    uint8_t fResumedState;          // never set: this VM does not resume saved states
    uint8_t fCoreClassesReady;      // set once the core classes are loaded
    uint8_t fMethodEntryEvents;
    uint8_t fUnused;

    // ---- Interned attribute names and the name of serialVersionUID.
    ooString* fAttrib_ORVO;
    ooString* fAttrib_Code;
    ooString* fAttrib_Synthetic;
    ooString* fAttrib_Deprecated;
    ooString* fAttrib_Exceptions;
    ooString* fAttrib_SourceDir;
    ooString* fAttrib_SourceFile;
    ooString* fAttrib_AbsoluteSourcePath;
    ooString* fAttrib_InnerClasses;
    ooString* fAttrib_ConstantValue;
    ooString* fAttrib_LineNumberTable;
    ooString* fAttrib_LocalVariableTable;
    ooString* fAttrib_ActualAccessFlags;
    ooString* fAttrib_StackMapTable;
    ooString* fAttrib_Signature;
    ooString* fAttrib_AnnotationDefault;
    ooString* fAttrib_EnclosingClass;
    ooString* fAttrib_EnclosingMethod;
    ooString* fAttrib_LocalVariableTypeTable;
    ooString* fAttrib_RuntimeVisibleAnnotations;
    ooString* fAttrib_RuntimeInvisibleAnnotations;
    ooString* fAttrib_RuntimeVisibleParameterAnnotations;
    ooString* fAttrib_RuntimeInvisibleParameterAnnotations;
    ooString* fName_serialVersionUID;

    // ---- Core classes.
    ooClass* fClass_Object;
    ooClass* fClass_Class;
    ooClass* fClass_ClassLoader;
    ooClass* fClass_String;
    ooClass* fClass_Throwable;
    ooClass* fClass_Cloneable;
    ooClass* fClass_CloneableArray;
    ooClass* fClass_Serializable;
    ooClass* fClass_SerializableArray;
    ooClass* fClass_Externalizable;
    ooClass* fClass_Error;

    // ---- Primitive classes.
    ooClass* fClass_void;
    ooClass* fClass_boolean;
    ooClass* fClass_byte;
    ooClass* fClass_char;
    ooClass* fClass_short;
    ooClass* fClass_int;
    ooClass* fClass_float;
    ooClass* fClass_long;
    ooClass* fClass_double;

    // ---- One-dimensional array classes.
    ooClass* fArray_Object;
    ooClass* fArray_Class;
    ooClass* fArray_String;
    ooClass* fArray_boolean;
    ooClass* fArray_byte;
    ooClass* fArray_char;
    ooClass* fArray_short;
    ooClass* fArray_int;
    ooClass* fArray_float;
    ooClass* fArray_long;
    ooClass* fArray_double;

    // ---- Interned class and member names, and the reference classes.
    ooString* fName_Object;
    ooString* fName_Class;
    ooString* fName_ClassLoader;
    ooString* fName_String;
    ooString* fName_VMSupport;
    ooString* fName_PhantomReference;
    ooClass* fClass_PhantomReference;
    ooString* fName_WeakReference;
    ooClass* fClass_WeakReference;
    ooString* fName_SoftReference;
    ooClass* fClass_SoftReference;
    ooString* fName_Throwable;
    ooString* fName_Cloneable;
    ooString* fName_Serializable;
    ooString* fName_Externalizable;
    ooString* fName_Error;
    ooString* fName_PrivilegedAction;
    ooString* fName_StringBuffer;
    ooString* fName_StringBuilder;
    ooString* fName_AbstractStringBuilder;
    ooString* fName_init;                 // "<init>"
    ooString* fName_clinit;               // "<clinit>"
    ooString* fName_finalize;
    ooString* fName_methodProfilerStop;
    ooString* fName_readObject;
    ooString* fName_writeObject;
    ooString* fName_writeReplace;
    ooString* fName_readResolve;
    ooString* fName_serialPersistentFields;
    ooString* fSig_Z;
    ooString* fSig_B;
    ooString* fSig_C;
    ooString* fSig_S;
    ooString* fSig_I;
    ooString* fSig_J;
    ooString* fSig_F;
    ooString* fSig_D;
    ooString* fSig_Class;                 // "Ljava/lang/Class;"
    ooString* fSig_String;                // "Ljava/lang/String;"
    ooString* fSig_readObject;            // "(Ljava/io/ObjectInputStream;)V"
    ooString* fSig_writeObject;           // "(Ljava/io/ObjectOutputStream;)V"
    ooString* fSig_writeReplace;          // "()Ljava/lang/Object;"
    ooString* fSig_readResolve;           // the same string
    ooString* fSig_serialPersistentFields;  // "[Ljava/io/ObjectStreamField;"
    ooString* fSig_void;                  // "()V"

    // ---- Compiler words, filled by InitializeJIT.
    void* fJITInterface;
    uint32_t fJITReserved;
    void* fCompiler;
    uint32_t fJITFlags;

    // ---- Class loaders and class-path libraries.
    SecureClassLoaderEntry* fSecureClassLoaders;
    ooString** fClassPathLibraries;
    uint32_t fClassPathLibraryCount;
    uint32_t fClassLoaderCount;
    ClassLoaderEntry* fClassLoaderHead;
    ClassLoaderEntry* fClassLoaderTail;

    // ---- The argument-kind table.
    uint32_t fArgumentKindTableSize;
    uint32_t fArgumentKindCount;
    void** fArgumentKindTable;

    // ---- The static fields "depth" and "componentType" shared by all array classes,
    // made with the first one (two field records).
    ooField* fArrayFields;

    // ---- Creation.
    // Fills a cleared record: the lock, the compiler, the tables and the well-known names.
    // A table that cannot be allocated throws OutOfMemoryError.
    void Construct();

    // The interned names of the record, in the order Construct makes them. The parser,
    // the linker and serialization compare the names they read against these by pointer.
    struct WellKnownName {
        ooString* ooNameSpace::*fSlot;
        const char* fText;
    };
    static const WellKnownName* WellKnownNames(uint32_t* count);

    // ---- Accessors.
    ooClass* Class_Object() const { return fClass_Object; }
    ooClass* Class_Throwable() const { return fClass_Throwable; }
    bool JITCompilerEnabled() const { return (fJITFlags & kJITEnabled) != 0; }
    void* Debugger() const { return fDebugger; }

    void Lock() { ooCriticalSection_Enter(fLock); }
    void Unlock() { ooCriticalSection_Leave(fLock); }

    // ---- The class table (ooClassTable.cpp). Each takes the lock itself.
    // The bucket of an ordinary or primitive class: CRC-32 of its name's bytes.
    static uint32_t ClassNameHash(const char* name, uint32_t length);
    // The bucket hash of an array class of the element class and depth: CRC-32 over depth
    // '[' bytes and then the element's signature letter (primitive) or name.
    static uint32_t ArrayClassHash(ooClass* element, uint32_t depth);
    // Links the class at the head of its bucket. No duplicate check: callers look up first.
    void AddClass(ooClass* cls);
    // The class of the table without a class loader whose name is the text; null for a
    // text never interned (which is not interned by the lookup).
    ooClass* FindLoadedClass(const char* name, int32_t length = -1);
    ooClass* FindArrayClass(ooClass* element, uint32_t depth);

    // ---- The intern table (ooInternTable.cpp).
    // The interned string of the UTF-8 bytes (length -1: up to the NUL), made when new.
    ooString* Intern(const char* bytes, int32_t length);
    // The interned string of text as the platform hands it over (command-line arguments,
    // -D values): UTF-8 of any plane, with U+FFFD for bytes that are not UTF-8
    // (Memory/Text/ooPlatformText.h).
    ooString* InternPlatformText(const char* text);
    // The interned string equal to s, inserting s itself when there is none. A weak request
    // marks a new entry as collectable; a strong one makes an existing weak entry strong.
    ooString* InternString(ooString* s, bool weak);
    // The interned string of the bytes, or null; never creates one.
    ooString* FindInterned(const char* bytes, int32_t length);
    // The unlocked pair, for callers that hold the lock.
    ooString* FindInternedString(const char* bytes, uint32_t length);
    ooString* AddInternedString(ooString* s);
    ooString* InternNewString(ooString* s);
    // The interned string of s followed by the text.
    ooString* InternConcat(ooString* s, const char* text);
    // The bucket of a text.
    uint32_t InternBucket(const char* bytes, uint32_t length) const;

    // What the collector does with the intern table while the world is stopped. The root
    // scan visits the link slot of every strongly interned string; weakly interned strings
    // (String.intern) are left to the collector's marking. After marking, the purge
    // unlinks every weak string that is not marked (it loses its interned flags) and
    // marks the character array of every weak string that is.
    typedef void (*SlotVisitor)(ooObject** slot, void* context);
    typedef bool (*MarkedTest)(ooObject* object, void* context);
    void ScanInternedStringRoots(SlotVisitor visit, void* context);
    void PurgeWeakInternedStrings(MarkedTest isMarked, SlotVisitor markCharacters,
                                  void* context);

    // ---- Loading (ClassLoading/Loading). Names are internal names ("java/lang/String")
    // or array descriptors ("[I"), NUL-terminated.
    // The one road from a name to a class: arrays, the class-loader object, or the boot
    // path; then links (prepares, initialises) as asked. throwCNFE chooses
    // ClassNotFoundException over NoClassDefFoundError for a class that is not found;
    // bootOnly restricts the search to boot entries.
    ooClass* LoadClass(const char* name, ooObject* loader, bool prepare, bool link, bool initialize,
                       bool throwCNFE, bool bootOnly);
    // The boot path under the name-space lock; never null (a miss throws).
    ooClass* LoadBootClass(const char* name, ooObject* loader, bool throwCNFE, bool bootOnly);
    ooClass* LoadArrayClass(const char* descriptor, ooObject* loader, bool bootOnly);
    // The array class whose element type is the class (one more dimension for an array).
    ooClass* GetArrayClass(ooClass* cls);
    // The class of a field descriptor ("I", "Ljava/lang/String;", "[J"), or null.
    ooClass* ClassForSignature(const char* descriptor, ooObject* loader, bool bootOnly);
    // The interned descriptor of the array class of the element and depth.
    ooString* ArrayClassName(ooClass* element, uint32_t depth);
    // Makes an array class record; *out receives it before it is filled.
    ooClass* NewArrayClass(ooClass* element, uint32_t depth, ooObject* loader, ooClass** out);
    // Reads a bundle of preloaded class files; the position just past the last one read.
    const uint8_t* DefineClasses(const uint8_t* bundle, uint32_t length);
    // The secure class loaders asked after the boot path.
    void PushClassLoader(ooObject* loader);
    ooClass* LoadFromClassLoaders(const char* name);
    // Libraries named on the class path (".jef"), loaded once the path is set up.
    uint32_t AddClassPathLibrary(const char* path);
    void LoadClassPathLibraries();
    // Hands the class to the bytecode verifier (preparation calls it).
    void VerifyClass(ooClass* cls);
    // The bootstrap of the core classes, the primitive classes and their arrays.
    void LoadCoreClasses();

    // ---- Services (ClassLoading/Services).
    // The interned argument-kind string of the method: equal strings are one pointer. The
    // kinds are packed two per byte, high nibble first: the return kind, 7 for the receiver
    // of an instance method, then one per parameter; a zero byte ends the string.
    const uint8_t* ArgumentKinds(ooMethod* method);

    // Resources of the class search stack, boot entries or not, read under the name-space
    // lock with the shared scratch buffer, which is back on its static block afterwards.
    // Every call answers null (GetSystemResource: length 0) when no entry holds the
    // resource; a Java exception on the way (OutOfMemoryError) is dropped and gives null.
    ooArray* GetSystemResourceAsArray(const char* name);
    // A VarneAlloc block holding the bytes, which the caller frees.
    void* GetSystemResource(const char* name, uint32_t* length);
    // The file-system path of the resource as a String, when a directory entry holds it.
    ooString* GetSystemResourceLocation(const char* name);
    // A java.io.ByteArrayInputStream over the resource; without one, the first non-null
    // answer of the secure class loaders' getResourceAsStream, in push order.
    ooObject* GetSystemResourceAsStream(const char* name);

    // Class loaders that registered themselves (ClassLoader.addClassLoader). The list is
    // guarded by the object heap's allocation lock, which the collector holds while it
    // clears the references of unreachable loaders. Each call below first unlinks and frees
    // the entries whose loader is gone.
    void RegisterClassLoader(ooObject* loader);  // a loader already listed stays listed once
    void PruneClassLoaders();
    uint32_t ClassLoaderCount();
    ClassLoaderEntry* ClassLoaderAt(uint32_t index);
    ClassLoaderEntry* FindClassLoaderEntry(ooObject* loader);

    // A Class[] of the class table's classes (bucket order, each chain from its head) and,
    // unless systemOnly, then of every registered loader's classes in list order. The lock
    // is held from counting to filling; the array is never written past its length and
    // never ends in empty slots.
    ooArray* GetAllClasses(bool systemOnly);
    // A Class[] of the loader's classes; empty when the loader is not registered.
    ooArray* GetClassesOfLoader(ooObject* loader);
    // The first class of the table, in bucket and chain order, whose internal name or
    // simple name is the text with '.' read as '/' ("java.lang.String", "String"); null.
    ooClass* FindClassByAnyName(const char* name);

    // Switches the method-entry events: every method whose entry is not compiled code gets
    // its interpreter entry stubs chosen again. Nothing happens when the switch already
    // has the value.
    void SetMethodEntryEvents(bool on);

    // ---- Root scans (ClassLoading/Services), for the collector while the world is
    // stopped; no lock is taken. A visitor gets the address of a slot and the two words
    // given to the scan. The class visitor, when null, is the object visitor. Only
    // unmarked values are visited (every value, while the collector asks for all roots).
    typedef void (*RootVisitor)(uint32_t* slot, void* a, void* b);
    // The interned strings and every class of the class table with its static references
    // and reflection cache.
    void ScanRoots(RootVisitor visit, RootVisitor visitClass, void* a, void* b);
    // The classes of the registered loaders that have a loader or are proxy classes.
    void ScanLoaderClassRoots(RootVisitor visit, RootVisitor visitClass, void* a, void* b);
    // One class: loader, protection domain, Utf8 constants, static references, cache.
    void ScanClassRoots(ooClass* cls, RootVisitor visit, RootVisitor visitClass, void* a, void* b);
    // The objects the thread records hold, their Java frames and, with the compiler on,
    // their native stacks. The stack visitor, when given, replaces the reference visitor.
    void ScanThreadRoots(RootVisitor visit, RootVisitor visitClass, RootVisitor visitReference,
                         RootVisitor visitStack, void* a, void* b);

    // ---- Primitive classes (ooPrimitiveClass.cpp).
    // A primitive class record entered under its Java name; linked at once when asked.
    ooClass* NewPrimitiveClass(const char* javaName, const char* letter, uint8_t slotSize,
                               uint8_t elementSize, bool link);
    // Makes the nine primitive classes into their slots and the class table (bootstrap).
    void MakePrimitiveClasses(bool link);
    // The primitive class of the Java name ("int"); NoClassDefFoundError when none is.
    ooClass* GetPrimitiveClass(const char* javaName);
};
static_assert(offsetof(ooNameSpace, fJArrayClasses) == OO_NS_JARRAYCLASSES, "name-space layout seen by the interpreter");

// Classes of the system name space now loaded and ever loaded: the class table's count and
// its classes-added count, each plus the classesCount of every live registered loader.
int32_t GetLoadedClassCount();
int32_t GetTotalLoadedClassCount();

// The system name space; null before start-up made it and after shut-down.
ooNameSpace* SystemNameSpace();
// Makes the system name space: 0, or -1 when no record could be had.
int CreateSystemNameSpace();
// Forgets the system name space at shut-down; the record stays allocated.
void ClearSystemNameSpace();

// The compiler's start-up entry: makes the compiler's code pool, its interface object and,
// unless the VM runs interpreted only, the compiler, and fills the name space's compiler
// words. Called by the name-space constructor.
void InitializeJIT(ooNameSpace* nameSpace);

extern "C" {
ooNameSpace* VarneNameSpace(void);
// The unique (interned) string of the modified-UTF-8 text in the system name space.
ooString* ooJString_UniqueUTFString(const char* text);
}

#endif  // OO_NAME_SPACE_H
