/*
 * Builds the world the object-model tests run in: hand-made class records, a calloc-based test
 * heap and the service functions that answer for both. SetUp creates the records and installs a
 * service table pointing at these functions, keeping the previous table in fSaved; UseObjectHeap
 * may then put the saved heap functions back, and TearDown restores the whole table. The service
 * functions are plain functions without access to the fixture, so they share state through
 * gModelHeap and the static root classes. Records, names and test objects are all listed in
 * sBlocks and live until TearDown frees them together.
 */
#include "ObjectModelFixture.h"

#include <cstdlib>
#include <string>

#include "Execution/Errors/ooVMExceptions.h"
#include "../HeapTestSupport.h"
#include "Runtime/Threads/ooThread.h"

ModelHeap gModelHeap;

namespace {
std::vector<void*> sBlocks;

void* Keep(void* block) {
    sBlocks.push_back(block);
    return block;
}

// Blocks carry the heap's header word in front: the block size (header included,
// payload rounded up to 4) in bits 2-28.
ooObject* TestAlloc(ooThread* thread, uint32_t size, bool, ooVTable* classWord) {
    // Counted before the limit is applied, so a refused request still shows in allocations and
    // lastSize. Tests use this to tell a heap that said no from one that was not asked.
    ++gModelHeap.allocations;
    gModelHeap.lastSize = size;
    if (size > gModelHeap.limit) ThrowVMException(nullptr, "java/lang/OutOfMemoryError");
    // A size of 9 gives (9 + 7) & ~3 = 16: the 4-byte header and 9 rounded up to 12. The result is
    // a multiple of 4, so the two low header bits stay clear.
    uint32_t block = (size + 7) & ~3u;
    uint32_t* words = static_cast<uint32_t*>(Keep(std::calloc(block, 1)));
    words[0] = block;
    ooObject* object = reinterpret_cast<ooObject*>(words + 1);
    object->fVTable = reinterpret_cast<uintptr_t>(classWord);
    // Each allocation replaces the previous root, so only the newest object is parked here.
    if (thread) thread->fResultObject = object;
    return object;
}

// Undoes the sum in TestAlloc from the word in front of the object. The answer is the rounded
// payload, so an object requested with 9 bytes reports 12.
uint32_t TestObjectSize(ooObject* object) {
    return (reinterpret_cast<uint32_t*>(object)[-1] & kBlockSizeMask) - 4;
}

bool TestCompacting() { return gModelHeap.compacting; }
void TestMarkCard(ooObject*) { ++gModelHeap.cardMarks; }
void TestLink(ooClass* cls, bool, bool) {
    ++gModelHeap.links;
    cls->fFlags |= ooRESOLVED;
}

ooClass* sObject;
ooClass* sCloneable;
ooClass* sSerializable;

bool IsRootType(ooClass* cls) { return cls == sObject || cls == sCloneable || cls == sSerializable; }

// Looks at the direct interfaces of the class and of each superclass, and follows every interface
// into those it extends. Integer is Serializable this way: it lists nothing itself, but its
// superclass Number does. A class is not compared with iface itself; IsAssignable has settled that
// case before it calls.
bool Implements(ooClass* cls, ooClass* iface) {
    for (ooClass* c = cls; c; c = c->fSuperClass) {
        for (uint16_t i = 0; i < c->fInterfaceCount; ++i) {
            ooClass* s = c->fInterfaceClasses[i];
            if (s == iface || Implements(s, iface)) return true;
        }
    }
    return false;
}

bool IsAssignable(ooClass* target, ooClass* source) {
    if (target == source) return true;
    bool targetArray = target->IsArrayClass(), sourceArray = source->IsArrayClass();
    if (!targetArray && !sourceArray) {
        if (target->fFlags & ooINTERFACE) return Implements(source, target);
        for (ooClass* c = source->fSuperClass; c; c = c->fSuperClass)
            if (c == target) return true;
        return false;
    }
    // At least one side is an array here. A root type is not an array class, so the source must be
    // one, and arrays fit all three root types.
    if (IsRootType(target)) return true;
    if (targetArray != sourceArray) return false;
    ooArrayClass* t = static_cast<ooArrayClass*>(target);
    ooArrayClass* s = static_cast<ooArrayClass*>(source);
    bool tp = t->fComponentClass->fFlags & ooPRIMITIVE, sp = s->fComponentClass->fFlags & ooPRIMITIVE;
    // fComponentClass is the innermost, non-array class, so this recursion goes one level deep.
    // The primitive test keeps int[] apart from Object[], and long[] fails against int[] because
    // primitives have no superclass.
    if (t->fDepth == s->fDepth && tp == sp && IsAssignable(t->fComponentClass, s->fComponentClass))
        return true;
    if (t->fDepth >= s->fDepth) return false;
    // With fewer dimensions in the target, its innermost slots hold whole arrays, which only a
    // root type accepts: Object[] takes String[][], Number[] does not.
    return IsRootType(t->fComponentClass);
}

// Makes a zeroed record with a vtable of its own that points back to it, the path by which an
// object finds its class. The size is a parameter because array classes need the larger record.
ooClass* NewRecord(size_t size) {
    ooClass* cls = static_cast<ooClass*>(Keep(std::calloc(1, size)));
    cls->fCVTable = static_cast<ooVTable*>(Keep(std::calloc(1, sizeof(ooVTable))));
    cls->fCVTable->fClass = cls;
    return cls;
}

ooString* StaticName(const char* text) {
    size_t n = std::strlen(text);
    ooString* s = static_cast<ooString*>(Keep(std::calloc(1, sizeof(ooString) + n + 1)));
    std::memcpy(s->fInlineText, text, n + 1);
    s->fUTFText = s->fInlineText;
    // The byte length sits above three flag bits, so a one-byte name such as "I" stores 1 << 3 = 8
    // plus its flags. fCharLength takes one character per byte, which holds for ASCII names only.
    s->fUTFLengthFlags = (n << 3) | ooString::fFixed | ooString::fConst;
    s->fCharLength = n;
    return s;
}

ooClass* GetArrayClass(ooClass* element) {
    // One array class per element class: the tests and IsAssignable compare classes by pointer, so
    // a second record for the same type would count as a different type.
    if (element->fArrayClass) return element->fArrayClass;
    ooArrayClass* cls = static_cast<ooArrayClass*>(NewRecord(sizeof(ooArrayClass)));
    bool elementIsArray = element->IsArrayClass();
    ooArrayClass* inner = static_cast<ooArrayClass*>(element);
    // For an int[] element of depth 1 this gives depth 2 with component int, not int[]. The inner
    // pointer is meaningful only when the element is an array class.
    cls->fDepth = elementIsArray ? inner->fDepth + 1 : 1;
    cls->fComponentClass = elementIsArray ? inner->fComponentClass : element;
    bool primitive = !elementIsArray && (element->fFlags & ooPRIMITIVE);
    cls->fElementSize = primitive ? element->fInstanceSize : 4;
    cls->fFlags = ooRESOLVED | 0x19;
    cls->fInternal = ooARRAYCLASS | (primitive ? 0 : ooREFERENCES);
    cls->fInstanceSize = 16;
    cls->fSuperClass = sObject;
    std::string name = "[";
    const char* elementName = reinterpret_cast<const char*>(element->fName->fUTFText);
    // Gives "[I" for int[], "[[I" for int[][] and "[Ljava/lang/String;" for String[].
    if (elementIsArray || primitive) name += elementName;
    else name += std::string("L") + elementName + ";";
    cls->fName = StaticName(name.c_str());
    element->fArrayClass = cls;
    return cls;
}

bool AnyObject(const void*) { return true; }

void TestConstructor(ooObject* object) {
    ++gModelHeap.constructorsRun;
    gModelHeap.constructed = object;
}
}  // namespace

// Runs the body under a catch record. A throw comes back as a false OO_TRY, so the code below the
// if runs only after a throw; both paths pop the record before returning.
const char* ThrownBy(const std::function<void()>& body) {
    static const char* volatile thrown;
    thrown = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        body();
        PopInterpreterTryFrame(&record);
        return nullptr;
    }
    PopInterpreterTryFrame(&record);
    thrown = static_cast<const char*>(record.fValue);
    EXPECT_STREQ(record.fType, "const char*");
    return thrown;
}

ooString* ObjectModelTest::Name(const char* text) { return StaticName(text); }

ooClass* ObjectModelTest::NewClass(const char* name, ooClass* super, uint32_t instanceSize,
                                   uint16_t flags, uint16_t internal) {
    ooClass* cls = NewRecord(sizeof(ooJClass));
    cls->fName = StaticName(name);
    cls->fSuperClass = super;
    cls->fInstanceSize = instanceSize;
    cls->fFlags = flags;
    cls->fInternal = internal;
    return cls;
}

// The size becomes the element size of the primitive's arrays in GetArrayClass.
ooClass* ObjectModelTest::NewPrimitive(const char* name, uint32_t size) {
    return NewClass(name, nullptr, size, ooRESOLVED | ooPRIMITIVE);
}

void ObjectModelTest::SetUp() {
    // Fresh VM heaps for every test: out-of-line string texts and copied names come from
    // them, and an earlier test may have left its own small heaps full.
    int heapsMade = MakeHeaps();
    gModelHeap = ModelHeap();
    fObject = sObject = NewClass("java/lang/Object", nullptr, 8);
    fCloneable = sCloneable = NewClass("java/lang/Cloneable", nullptr, 8, ooRESOLVED | ooINTERFACE | ooABSTRACT);
    fSerializable = sSerializable =
        NewClass("java/io/Serializable", nullptr, 8, ooRESOLVED | ooINTERFACE | ooABSTRACT);
    fString = NewClass("java/lang/String", fObject, 40);
    fNumber = NewClass("java/lang/Number", fObject, 8, ooRESOLVED | ooABSTRACT);
    fInteger = NewClass("java/lang/Integer", fNumber, 12);
    // Static because the Number record keeps a pointer to it after SetUp returns, and refilled
    // each time because every test has new records.
    static ooClass* numberInterfaces[1];
    numberInterfaces[0] = fSerializable;
    fNumber->fInterfaceCount = 1;
    fNumber->fInterfaceClasses = numberInterfaces;
    fInt = NewPrimitive("I", 4);
    fLong = NewPrimitive("J", 8);
    fByte = NewPrimitive("B", 1);
    fChar = NewPrimitive("C", 2);

    ooObjectModelServices services = {
        TestAlloc,     TestObjectSize, TestCompacting, TestMarkCard,    AnyObject, TestLink,
        IsAssignable,  GetArrayClass,  IsRootType,     TestConstructor, fString,
        nullptr,       nullptr,
    };
    services.fCharArrayClass = GetArrayClass(fChar);
    services.fByteArrayClass = GetArrayClass(fByte);
    fSaved = ooObjectModel_Install(services);
    ooThread_Current()->fResultObject = nullptr;
    // Checked once the services are installed, so that TearDown restores real ones.
    ASSERT_EQ(heapsMade, 1);
}

// Swaps only the functions that deal with heap blocks. Class relations, linking and constructors
// stay with the fixture, whose records the tests go on using.
void ObjectModelTest::UseObjectHeap() {
    ooObjectModelServices services = ooObjectModel_Services();
    services.fAllocObject = fSaved.fAllocObject;
    services.fObjectSize = fSaved.fObjectSize;
    services.fHeapCompacts = fSaved.fHeapCompacts;
    services.fMarkObjectCard = fSaved.fMarkObjectCard;
    services.fIsHeapObject = fSaved.fIsHeapObject;
    ooObjectModel_Install(services);
}

void ObjectModelTest::TearDown() {
    // The table goes back before the blocks are freed, since the installed one points at class
    // records among them. The parked result is cleared because it may point at such a block too.
    ooObjectModel_Install(fSaved);
    ooThread_Current()->fResultObject = nullptr;
    EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every frame was popped";
    for (void* block : sBlocks) std::free(block);
    sBlocks.clear();
}
