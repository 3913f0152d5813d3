/*
 * Creates the one system name space and brings it to the point where names can be interned.
 * CreateSystemNameSpace allocates the record, publishes it in sSystemNameSpace, clears it and runs
 * Construct. Construct sets up the lock, then the compiler words, then the hash tables, and last
 * the well-known names. That order matters, because Intern enters the lock and searches the intern
 * table, so both must be ready before the first name.
 */
#include "ClassLoading/NameSpace/ooNameSpace.h"

#include <cstring>

#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

namespace {
ooNameSpace* sSystemNameSpace = nullptr;

using WellKnownName = ooNameSpace::WellKnownName;
// Each row ties a slot of the record to its text. A new name slot needs a row here, or it stays
// null from the clearing of the record. Two rows may share a text: fSig_writeReplace and
// fSig_readResolve end up as the same string pointer.
const WellKnownName kWellKnownNames[] = {
    {&ooNameSpace::fAttrib_ORVO, "ORVO"},
    {&ooNameSpace::fAttrib_Code, "Code"},
    {&ooNameSpace::fAttrib_Synthetic, "Synthetic"},
    {&ooNameSpace::fAttrib_Deprecated, "Deprecated"},
    {&ooNameSpace::fAttrib_Exceptions, "Exceptions"},
    {&ooNameSpace::fAttrib_SourceDir, "SourceDir"},
    {&ooNameSpace::fAttrib_SourceFile, "SourceFile"},
    {&ooNameSpace::fAttrib_AbsoluteSourcePath, "AbsoluteSourcePath"},
    {&ooNameSpace::fAttrib_InnerClasses, "InnerClasses"},
    {&ooNameSpace::fAttrib_ConstantValue, "ConstantValue"},
    {&ooNameSpace::fAttrib_LineNumberTable, "LineNumberTable"},
    {&ooNameSpace::fAttrib_LocalVariableTable, "LocalVariableTable"},
    {&ooNameSpace::fAttrib_ActualAccessFlags, "ActualAccessFlags"},
    {&ooNameSpace::fAttrib_StackMapTable, "StackMapTable"},
    {&ooNameSpace::fAttrib_Signature, "Signature"},
    {&ooNameSpace::fAttrib_AnnotationDefault, "AnnotationDefault"},
    {&ooNameSpace::fAttrib_EnclosingClass, "EnclosingClass"},
    {&ooNameSpace::fAttrib_EnclosingMethod, "EnclosingMethod"},
    {&ooNameSpace::fAttrib_LocalVariableTypeTable, "LocalVariableTypeTable"},
    {&ooNameSpace::fAttrib_RuntimeVisibleAnnotations, "RuntimeVisibleAnnotations"},
    {&ooNameSpace::fAttrib_RuntimeInvisibleAnnotations, "RuntimeInvisibleAnnotations"},
    {&ooNameSpace::fAttrib_RuntimeVisibleParameterAnnotations,
     "RuntimeVisibleParameterAnnotations"},
    {&ooNameSpace::fAttrib_RuntimeInvisibleParameterAnnotations,
     "RuntimeInvisibleParameterAnnotations"},
    {&ooNameSpace::fName_serialVersionUID, "serialVersionUID"},
    {&ooNameSpace::fName_Object, "java/lang/Object"},
    {&ooNameSpace::fName_Class, "java/lang/Class"},
    {&ooNameSpace::fName_ClassLoader, "java/lang/ClassLoader"},
    {&ooNameSpace::fName_String, "java/lang/String"},
    {&ooNameSpace::fName_VMSupport, "orvo/lang/VMSupport"},
    {&ooNameSpace::fName_PhantomReference, "java/lang/ref/PhantomReference"},
    {&ooNameSpace::fName_WeakReference, "java/lang/ref/WeakReference"},
    {&ooNameSpace::fName_SoftReference, "java/lang/ref/SoftReference"},
    {&ooNameSpace::fName_Throwable, "java/lang/Throwable"},
    {&ooNameSpace::fName_Cloneable, "java/lang/Cloneable"},
    {&ooNameSpace::fName_Serializable, "java/io/Serializable"},
    {&ooNameSpace::fName_Externalizable, "java/io/Externalizable"},
    {&ooNameSpace::fName_Error, "java/lang/Error"},
    {&ooNameSpace::fName_PrivilegedAction, "java/security/PrivilegedAction"},
    {&ooNameSpace::fName_StringBuffer, "java/lang/StringBuffer"},
    {&ooNameSpace::fName_StringBuilder, "java/lang/StringBuilder"},
    {&ooNameSpace::fName_AbstractStringBuilder, "java/lang/AbstractStringBuilder"},
    {&ooNameSpace::fName_init, "<init>"},
    {&ooNameSpace::fName_clinit, "<clinit>"},
    {&ooNameSpace::fName_finalize, "finalize"},
    {&ooNameSpace::fName_methodProfilerStop, "methodProfilerStop"},
    {&ooNameSpace::fName_readObject, "readObject"},
    {&ooNameSpace::fName_writeObject, "writeObject"},
    {&ooNameSpace::fName_writeReplace, "writeReplace"},
    {&ooNameSpace::fName_readResolve, "readResolve"},
    {&ooNameSpace::fName_serialPersistentFields, "serialPersistentFields"},
    {&ooNameSpace::fSig_Z, "Z"},
    {&ooNameSpace::fSig_B, "B"},
    {&ooNameSpace::fSig_C, "C"},
    {&ooNameSpace::fSig_S, "S"},
    {&ooNameSpace::fSig_I, "I"},
    {&ooNameSpace::fSig_J, "J"},
    {&ooNameSpace::fSig_F, "F"},
    {&ooNameSpace::fSig_D, "D"},
    {&ooNameSpace::fSig_Class, "Ljava/lang/Class;"},
    {&ooNameSpace::fSig_String, "Ljava/lang/String;"},
    {&ooNameSpace::fSig_readObject, "(Ljava/io/ObjectInputStream;)V"},
    {&ooNameSpace::fSig_writeObject, "(Ljava/io/ObjectOutputStream;)V"},
    {&ooNameSpace::fSig_writeReplace, "()Ljava/lang/Object;"},
    {&ooNameSpace::fSig_readResolve, "()Ljava/lang/Object;"},
    {&ooNameSpace::fSig_serialPersistentFields, "[Ljava/io/ObjectStreamField;"},
    {&ooNameSpace::fSig_void, "()V"},
};

// A cleared bucket array of the native heap, counted as "VM Hashes" when countIt is set.
template <typename Entry>
Entry** NewBuckets(uint32_t count, bool countIt) {
    // With 4-byte pointers, 4096 buckets take 16384 bytes.
    uint32_t bytes = count * sizeof(Entry*);
    Entry** buckets = static_cast<Entry**>(NativeAllocBuffer(bytes));
    // A null bucket is an empty chain, and that null is what ends a lookup, so the array must be
    // cleared before use.
    std::memset(buckets, 0, bytes);
    // Counts the block's real size, which may differ from the bytes asked for.
    if (countIt) MemoryUsageAdd(kMemVMHashes, NativeBlockSize(buckets));
    return buckets;
}
}  // namespace

void ooNameSpace::Construct() {
    ooCriticalSection_Init(&fLockRecord, "NameSpace::Lock");
    // Points into the record itself, so the record must stay at its address once this is set.
    fLock = &fLockRecord;

    // Runs while both hash tables are still null, so nothing reached from here may look up a class
    // or intern a name. It has to come before the flag test below, which reads the fCompiler it
    // fills.
    InitializeJIT(this);
    // The JIT flag says that compiled code may run: never without a compiler, which the
    // compiler's start-up makes unless the VM runs interpreted only.
    if (!gCmdLineArgs.fInterpreterOnly && fCompiler != nullptr) fJITFlags |= kJITEnabled;
    else fJITFlags &= ~kJITEnabled;

    fClassTableSize = kClassTableSize;
    fClassTable = NewBuckets<ooClass>(kClassTableSize, true);
    // Must be a power of two, because InternBucket masks the hash with the size minus 1 (4096
    // gives 0xFFF). The class table takes a remainder instead and has no such need.
    fConstStrTabSize = kConstStrTabSize;
    fConstStrHT = NewBuckets<ooString>(kConstStrTabSize, true);
    fArgumentKindTableSize = kArgumentKindTableSize;
    // Left out of the "VM Hashes" count, unlike the two tables above.
    fArgumentKindTable = NewBuckets<void>(kArgumentKindTableSize, false);

    // Writes each string through its member pointer; -1 makes Intern measure the text up to its
    // NUL. Intern gives strong entries, so the purge of weak strings does not unlink them.
    for (const WellKnownName& name : kWellKnownNames) this->*name.fSlot = Intern(name.fText, -1);

    fSecureClassLoaders = nullptr;
}

const ooNameSpace::WellKnownName* ooNameSpace::WellKnownNames(uint32_t* count) {
    *count = sizeof kWellKnownNames / sizeof kWellKnownNames[0];
    // Hands out the static table itself, so the caller must not free it; the rows hold member
    // pointers, which need a name space to be applied to.
    return kWellKnownNames;
}

ooNameSpace* SystemNameSpace() { return sSystemNameSpace; }

int CreateSystemNameSpace() {
    ooNameSpace* record = static_cast<ooNameSpace*>(SafeNativeAlloc(sizeof(ooNameSpace)));
    // On failure sSystemNameSpace is left as it was.
    if (record == nullptr) return -1;
    // Published before it is filled: interning the well-known names goes through it.
    sSystemNameSpace = record;
    // Construct sets only part of the record and relies on zeros for the rest: the counts start at
    // 0, fJITFlags is changed bit by bit, and a null fClass_Class tells InstallClassWord that
    // java.lang.Class is not known yet.
    std::memset(static_cast<void*>(record), 0, sizeof(ooNameSpace));
    record->Construct();
    return 0;
}

// From here on SystemNameSpace() gives null, and ooJString_UniqueUTFString answers null instead of
// interning.
void ClearSystemNameSpace() { sSystemNameSpace = nullptr; }

// The same pointer as SystemNameSpace(), with C linkage; it is null too before creation and after
// clearing.
extern "C" ooNameSpace* VarneNameSpace(void) { return sSystemNameSpace; }
