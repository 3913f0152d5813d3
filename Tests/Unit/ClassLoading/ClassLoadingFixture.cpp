/*
 * Gives a test its own heaps and system name space, and builds class, array and method records in
 * them by hand. SetUp saves the object-model services in sSaved and installs a copy that answers
 * root-type and subclass questions from the records made here; TearDown puts the saved ones back.
 * SetUp must come before the helpers, which allocate through fNameSpace and intern names there.
 * Locks of classes noted in sLockedClasses are released before the name space is cleared.
 */
#include "ClassLoadingFixture.h"

#include <cstring>
#include <string>

#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {
ooObjectModelServices sSaved;
std::vector<ooClass*> sLockedClasses;

bool IsRootType(ooClass* cls) {
    ooNameSpace* ns = SystemNameSpace();
    return cls == ns->fClass_Object || cls == ns->fClass_Cloneable || cls == ns->fClass_Serializable;
}

// Starts at source itself, so a class counts as its own subclass. Interfaces are not looked at,
// and a null source gives false.
bool IsSubclass(ooClass* target, ooClass* source) {
    for (ooClass* c = source; c != nullptr; c = c->fSuperClass)
        if (c == target) return true;
    return false;
}

void MakeFreshHeaps() {
    // The memory system is set up once per process, while InitHeaps below runs again for each
    // test.
    static bool memorySystem = false;
    if (!memorySystem) {
        InitMemorySystem();
        memorySystem = true;
    }
    gCmdLineArgs.fHeapInitial = 0;
    gCmdLineArgs.fHeapMaximum = 0;
    gCmdLineArgs.fNativeHeapInitial = 0;
    gCmdLineArgs.fNativeHeapMaximum = 0;
    ASSERT_EQ(InitHeaps(), 1);
}

ooVTable* NewVTable(ooClass* cls) {
    ooVTable* table = static_cast<ooVTable*>(NativeAlloc(sizeof(ooVTable)));
    table->fClass = cls;
    table->fMTable = nullptr;
    return table;
}
}  // namespace

void ClassLoadingTest::SetUp() {
    MakeFreshHeaps();
    ASSERT_EQ(CreateSystemNameSpace(), 0);
    fNameSpace = SystemNameSpace();
    // Saved before the install, and copied, so that the services not replaced here keep working.
    sSaved = ooObjectModel_Services();
    ooObjectModelServices services = sSaved;
    services.fIsArrayRootType = IsRootType;
    services.fIsAssignableFrom = IsSubclass;
    ooObjectModel_Install(services);
    // The class of classes is made and stored first, so that Object and later records can get
    // their class word from it.
    fClassClass = NewClass("java/lang/Class");
    fNameSpace->fClass_Class = fClassClass;
    fNameSpace->fClass_Object = NewClass("java/lang/Object");
    // NewClass falls back to fClass_Object for a missing superclass, so the root has its own link
    // cleared to end superclass walks.
    fNameSpace->fClass_Object->fSuperClass = nullptr;
}

void ClassLoadingTest::TearDown() {
    // Sections leave the process-wide list before their memory is dropped with the heaps.
    for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
        for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
            if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
    for (ooClass* cls : sLockedClasses)
        if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
    sLockedClasses.clear();
    ooCriticalSection_Release(fNameSpace->fLock);
    ClearSystemNameSpace();
    ooObjectModel_Install(sSaved);
    ooThread_Current()->fResultObject = nullptr;
    EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every link frame was popped";
}

ooJClass* ClassLoadingTest::NewClass(const char* name, ooClass* super) {
    ooJClass* cls = NewClassRecord(fNameSpace, nullptr, nullptr);
    sLockedClasses.push_back(cls);
    cls->fName = fNameSpace->Intern(name, -1);
    cls->fSuperClass = super ? super : fNameSpace->fClass_Object;
    cls->fFlags = ooPUBLIC | ooRESOLVED;
    cls->fInstanceSize = 8;
    cls->fCVTable = NewVTable(cls);
    return cls;
}

// An element of depth 1 over int gives depth 2 and still int as component: the component is the
// innermost type, not the element. The names follow suit: "[I" becomes "[[I", and t/A becomes
// "[Lt/A;".
ooArrayClass* ClassLoadingTest::NewArrayClass(ooClass* element) {
    ooArrayClass* cls = static_cast<ooArrayClass*>(gObjectHeap->AllocClass(sizeof(ooArrayClass), 0));
    InstallClassWord(cls, fNameSpace);
    bool nested = element->IsArrayClass();
    bool primitive = element->IsPrimitive();
    // Cast before the kind is known; inner is read only when nested is true.
    ooArrayClass* inner = static_cast<ooArrayClass*>(element);
    cls->fDepth = nested ? inner->fDepth + 1 : 1;
    cls->fComponentClass = nested ? inner->fComponentClass : element;
    cls->fElementSize = primitive ? static_cast<ooPrimitiveClass*>(element)->fElementSize : 4;
    cls->fFlags = ooPUBLIC | ooFINAL | ooABSTRACT | ooRESOLVED;
    cls->fInternal = static_cast<uint16_t>(ooARRAYCLASS | (primitive ? 0 : ooREFERENCES));
    cls->fInstanceSize = 16;
    cls->fNameSpace = fNameSpace;
    cls->fSuperClass = fNameSpace->fClass_Object;
    std::string name = "[";
    if (nested) name += Text(element->fName);
    else if (primitive) name += static_cast<ooPrimitiveClass*>(element)->Letter();
    else name += std::string("L") + Text(element->fName) + ";";
    cls->fName = fNameSpace->Intern(name.c_str(), -1);
    cls->fCVTable = NewVTable(cls);
    return cls;
}

ooMethod* ClassLoadingTest::SetMethods(ooClass* cls, std::initializer_list<MethodSpec> specs) {
    ooMethod* methods = NewMethodArray(cls, static_cast<uint16_t>(specs.size()));
    uint16_t i = 0;
    for (const MethodSpec& spec : specs) {
        ooMethod* method = &methods[i++];
        // Clears the fields a MethodSpec does not set, so that they hold zero rather than old heap
        // contents.
        std::memset(static_cast<void*>(method), 0, sizeof(ooMethod));
        method->fName = fNameSpace->Intern(spec.fName, -1);
        method->fSignature = fNameSpace->Intern(spec.fSignature, -1);
        method->fFlags = spec.fFlags;
        method->fClass = cls;
    }
    return methods;
}

void ClassLoadingTest::UseCharArrays() {
    ooClass* charClass = fNameSpace->NewPrimitiveClass("char", "C", 4, 2, false);
    sLockedClasses.push_back(charClass);
    // Starts from the services now installed, which keeps SetUp's two replacements. TearDown's
    // restore removes the char[] class again.
    ooObjectModelServices services = ooObjectModel_Services();
    services.fCharArrayClass = NewArrayClass(charClass);
    ooObjectModel_Install(services);
}

ooObject* ClassLoadingTest::NewInstance(ooClass* cls) { return ooObject_New(cls, 0); }
