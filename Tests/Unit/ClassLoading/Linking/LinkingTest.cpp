// Linking, preparation and initialisation of the corpus hierarchies: field layout,
// reference maps, method, code and interface tables, the errors that make a class
// erroneous, and the initialisation states reachable without running Java code.
#include "LinkingFixture.h"

#include "ClassLoading/Linking/ooMethodStubs.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"

using Rows = std::vector<std::string>;

namespace {
// The two lists cover different things: the field rows name only what the class itself declares,
// while the reference offsets also include inherited ones. So lk/b/Derived lists just extra@28 but
// has the offsets 20 and 24 from lk/a/Base.
struct LayoutCase {
    const char* fClass;
    Rows fFields;
    std::vector<uint32_t> fReferenceOffsets;
};

// A long after an int lands 4 bytes on, unaligned; inherited fields keep their offsets and
// reference offsets, the superclass's first.
const LayoutCase kLayouts[] = {
    {"java/lang/Object", {"size=8"}, {}},
    {"lk/a/Base", {"count@8", "total@12", "link@20", "numbers@24", "size=28"}, {20, 24}},
    {"lk/b/Derived", {"extra@28", "size=32"}, {20, 24}},
    {"lk/a/Tile", {"corners@16", "size=20"}, {16}},
};
}  // namespace

// In lk/a/Base the fields follow the 8 bytes of Object: count takes 8 to 11, the long total 12 to
// 19, link 20 to 23 and numbers 24 to 27, giving size 28. Derived goes on at 28 and ends at 32.
TEST_F(LinkingTest, InstanceFieldsAreLaidOutInDeclarationOrderWithTheirReferenceMaps) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.fClass);
        ooClass* cls = Class(c.fClass);
        // The second argument asks for preparation as well as linking, and the third for running
        // the static initialisers. Layout is complete without the third, so no Java code is run
        // here.
        std::string thrown = ThrownClass([&] { ooClass::Link(cls, true, false); });
        ASSERT_EQ(thrown, "");
        EXPECT_EQ(FieldDump(cls), c.fFields);
        std::vector<uint32_t> offsets(cls->fGCTable, cls->fGCTable + cls->fGCTableSize);
        EXPECT_EQ(offsets, c.fReferenceOffsets);
        EXPECT_TRUE(cls->fInternal & ooRELATEDLOADED);
        // This flag is reached by preparation alone. Whether the static initialiser is finished is
        // kept apart, in ooSTATICINITDONE.
        EXPECT_TRUE(cls->fInternal & ooINITIALIZED);
        EXPECT_TRUE(cls->fFlags & ooRESOLVED);
    }
    ooClass* base = Class("lk/a/Base");
    // Base has reference fields of its own, instance and static, but inherits none. Derived is the
    // reverse: its one new field is no reference, so only the flag for inherited references is
    // set.
    EXPECT_EQ(base->fInternal & (ooREFERENCES | ooSTATIC_REFERENCES | ooSUPER_REFERENCES),
              ooREFERENCES | ooSTATIC_REFERENCES);
    EXPECT_EQ(Class("lk/b/Derived")->fInternal & (ooREFERENCES | ooSUPER_REFERENCES), ooSUPER_REFERENCES);
    // The static map holds the storage of the one static reference field, not the long.
    ASSERT_EQ(base->fGCStaticTableSize, 1u);
    // The static map holds absolute addresses, narrowed to 32 bits, where the instance map holds
    // offsets into the object.
    EXPECT_EQ(base->fGCStaticTable[0], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base->fFields[3].fAddress)));
    // The indexes count all declared fields, static ones included: 2 is link, 3 the static
    // reference and 5 numbers, although numbers is only the fourth instance field.
    EXPECT_EQ(base->fFields[2].fFlags & (ooOBJECTREF | ooARRAYREF), ooOBJECTREF);
    EXPECT_EQ(base->fFields[5].fFlags & (ooOBJECTREF | ooARRAYREF), ooARRAYREF);
    EXPECT_EQ(base->fFields[0].fFlags & (ooOBJECTREF | ooARRAYREF), 0);
}

namespace {
// Both lists hold only differences from java/lang/Object. An empty interface list can therefore
// mean a table equal to Object's, as for lk/a/Base, or no table, as for an interface.
struct SlotCase {
    const char* fClass;
    Rows fSlots;
    Rows fInterfaceTable;
};

// Overriding follows access: a package-private method is overridden only from its own
// package (lk/b/Derived.local takes a new slot; lk/a/Deeper.local skips it and takes
// lk/a/Base's). An abstract class gets slots for the interface methods it leaves out, and
// an interface table entry points at the method that implements the interface method,
// inherited or not.
const SlotCase kSlots[] = {
    {"lk/a/Base", {"O+0:lk/a/Base.local", "O+1:lk/a/Base.open", "O+2:lk/a/Base.guarded", "O+3:lk/a/Base.sealed"}, {}},
    {"lk/b/Derived",
     {"toString:lk/b/Derived", "O+0:lk/a/Base.local", "O+1:lk/b/Derived.open", "O+2:lk/a/Base.guarded",
      "O+3:lk/a/Base.sealed", "O+4:lk/b/Derived.local"},
     {"toString:lk/b/Derived"}},
    {"lk/a/Deeper",
     {"toString:lk/b/Derived", "O+0:lk/a/Deeper.local", "O+1:lk/b/Derived.open", "O+2:lk/a/Deeper.guarded",
      "O+3:lk/a/Base.sealed", "O+4:lk/b/Derived.local"},
     {"toString:lk/b/Derived"}},
    {"lk/a/Shape", {"O+0:lk/a/Shape.area"}, {}},
    {"lk/a/Named", {"O+0:lk/a/Shape.area", "O+1:lk/a/Named.name"}, {}},
    {"lk/a/Figure",
     {"O+0:lk/a/Figure.sides", "O+1:lk/a/Figure.name", "O+2:lk/a/Figure.area"},
     {"lk/a/Figure.area", "lk/a/Figure.name"}},
    {"lk/a/Square",
     {"O+0:lk/a/Square.sides", "O+1:lk/a/Square.name", "O+2:lk/a/Square.area"},
     {"lk/a/Square.area", "lk/a/Square.name"}},
    {"lk/a/Tile", {"O+0:lk/a/Plain.area", "O+1:lk/a/Plain.stamp", "O+2:lk/a/Plain.ready"}, {"lk/a/Plain.area"}},
    {"lk/d/Quiet", {"O+0:lk/d/Quiet.compareTo"}, {"lk/d/Quiet.compareTo"}},
};
}  // namespace

// The two tables need not agree in order. lk/a/Figure has its declared method sides in O+0, then
// name and area for the interface methods it leaves out, while its interface table lists area
// before name.
TEST_F(LinkingTest, MethodAndInterfaceTablesFollowOverridingAcrossPackagesAndInterfaces) {
    for (const SlotCase& c : kSlots) {
        SCOPED_TRACE(c.fClass);
        ooClass* cls = Class(c.fClass);
        ASSERT_EQ(ThrownClass([&] { ooClass::Link(cls, true, false); }), "");
        EXPECT_EQ(SlotDump(cls), c.fSlots);
        EXPECT_EQ(InterfaceTableDump(cls), c.fInterfaceTable);
        // The dump gives no rows both for a missing table and for one equal to Object's, so the
        // missing table of an interface is checked directly.
        if (cls->IsInterface()) {
            EXPECT_EQ(cls->fITable, nullptr);
        }
    }
    // The copies an abstract class gets are its own abstract methods, after its declared
    // ones.
    ooClass* figure = Class("lk/a/Figure");
    // Two of the four methods are declared by Figure, and the other two are the added copies for
    // name and area. The count has to be right before indexes 2 and 3 are read.
    ASSERT_EQ(figure->fMethodCount, 4);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(figure->fMethods[i].fClass, figure);
        EXPECT_TRUE(figure->fMethods[i].fFlags & ooABSTRACT);
    }
}

TEST_F(LinkingTest, TablesHaveTheirHeaderAndPrivateStaticAndConstructorMethodsNoSlot) {
    ooClass* base = Class("lk/a/Base");
    ASSERT_EQ(ThrownClass([&] { ooClass::Link(base, true, false); }), "");
    // The method table and the code table run in parallel: a method has the same slot number in
    // both, and each has a header of three words before the first method.
    void** methods = base->fMVTable;
    void** code = reinterpret_cast<void**>(base->fCVTable);
    EXPECT_EQ(methods[0], base);
    EXPECT_EQ(code[0], base);
    // Word 1 of each table points to the other one, so either can be reached from its partner.
    EXPECT_EQ(methods[1], code);
    EXPECT_EQ(code[1], methods);
    // Word 2 is where the headers differ: it is null in the method table and holds the interface
    // table in the code table.
    EXPECT_EQ(methods[2], nullptr);
    EXPECT_EQ(code[2], base->fITable);
    // After linking every code slot, including those for Object's methods, holds the same common
    // entry for virtual calls rather than an address that belongs to one method.
    for (uint32_t slot = 3; slot < base->fVTableSize; ++slot) EXPECT_EQ(code[slot], TVVirtualCallEntryAddress()) << slot;

    ooMethod* hidden = Method("lk/a/Base", "hidden");
    // Offset 0 can stand for "no slot" because word 0 of the table is the class itself and never a
    // method.
    EXPECT_EQ(hidden->fOffset, 0u);
    EXPECT_TRUE(hidden->fFlags & ooFINAL) << "a private method is final";
    EXPECT_EQ(Method("lk/a/Base", "helper")->fOffset, 0u);
    EXPECT_EQ(Method("lk/a/Base", "<init>")->fOffset, 0u);
    // A method that is neither private nor declared final stays open to overriding, which shows
    // that the flag on hidden comes from its being private.
    EXPECT_FALSE(Method("lk/a/Base", "open")->fFlags & ooFINAL);
}

TEST_F(LinkingTest, ReturnStubsFollowReturnTypeSynchronizationAndTracing) {
    // Distinct addresses stand for the engine's stubs.
    static char marks[1 + kReturnStubKindCount * kReturnStubVariantCount];
    ooMethodStubs stubs;
    stubs.fEntry = &marks[0];
    // The first byte belongs to the entry, so the return stubs start at 1. With three variants,
    // kind 1 and variant 2 would get byte 1 + 3 + 2 = 6, and no two pairs share a byte.
    for (int k = 0; k < kReturnStubKindCount; ++k)
        for (int v = 0; v < kReturnStubVariantCount; ++v) stubs.fReturn[k][v] = &marks[1 + k * kReturnStubVariantCount + v];
    // Installing returns the stubs that were in force, which are put back once both classes are
    // linked.
    ooMethodStubs saved = ooMethodStubs_Install(stubs);

    ASSERT_EQ(ThrownClass([&] { ooClass::Link(Class("lk/a/Plain"), true, false); }), "");
    // The event count is raised only while Base is linked. Plain was linked with the count at
    // zero, so its methods keep the untraced stubs.
    fNameSpace->fMethodEntryEvents = 1;
    ASSERT_EQ(ThrownClass([&] { ooClass::Link(Class("lk/a/Base"), true, false); }), "");
    fNameSpace->fMethodEntryEvents = 0;
    // The stubs were written into the methods during linking, so the engine's own can be restored
    // before the methods are checked.
    ooMethodStubs_Install(saved);

    struct {
        const char* fClass;
        const char* fMethod;
        ooReturnStubKind fKind;
        ooReturnStubVariant fVariant;
    } const cases[] = {
        {"lk/a/Plain", "area", kReturnStubPair, kReturnStubPlain},
        {"lk/a/Plain", "stamp", kReturnStubPair, kReturnStubSync},
        {"lk/a/Plain", "ready", kReturnStubWord, kReturnStubPlain},
        {"lk/a/Plain", "<init>", kReturnStubVoid, kReturnStubPlain},
        {"lk/a/Base", "open", kReturnStubVoid, kReturnStubTraced},
        {"lk/a/Base", "helper", kReturnStubVoid, kReturnStubTraced},
    };
    // The entry is the same for every method, and only the return stub depends on the method.
    // helper has no slot in the method table and is traced just as open is.
    for (const auto& c : cases) {
        ooMethod* method = Method(c.fClass, c.fMethod);
        EXPECT_EQ(method->fInvoker, stubs.fEntry) << c.fMethod;
        EXPECT_EQ(method->fInvokerReturn, stubs.fReturn[c.fKind][c.fVariant]) << c.fClass << "." << c.fMethod;
    }
}

TEST_F(LinkingTest, ClassRelationsOfLinkedHierarchies) {
    // Only the ends of the hierarchies are named; linking one also brings in its superclasses and
    // interfaces, which the checks below rely on for Base, Shape and Named.
    for (const char* name : {"lk/a/Deeper", "lk/a/Square", "lk/a/Tile", "lk/c/Odd"})
        ASSERT_EQ(ThrownClass([&] { ooClass::Link(Class(name), true, false); }), "") << name;
    ooClass* shape = Class("lk/a/Shape");
    ooClass* named = Class("lk/a/Named");
    ooClass* base = Class("lk/a/Base");
    ooClass* deeper = Class("lk/a/Deeper");
    // Square's superclass implements Named, which extends Shape.
    EXPECT_TRUE(ooClass::IsAssignableFrom(shape, Class("lk/a/Square")));
    EXPECT_TRUE(ooClass::IsAssignableFrom(shape, Class("lk/a/Tile")));
    EXPECT_FALSE(ooClass::IsAssignableFrom(named, Class("lk/a/Tile")));
    EXPECT_TRUE(ooClass::IsAssignableFrom(shape, named));
    EXPECT_FALSE(ooClass::IsAssignableFrom(named, shape));
    EXPECT_TRUE(ooClass::IsAssignableFrom(base, deeper));
    EXPECT_FALSE(ooClass::IsAssignableFrom(deeper, base));
    EXPECT_TRUE(ooClass::IsAssignableFrom(fObject, deeper));
    EXPECT_TRUE(ooClass::IsSubclassOf(deeper, base));
    // A class counts as a subclass of itself, unlike an interface, so callers cannot treat the two
    // alike.
    EXPECT_TRUE(ooClass::IsSubclassOf(base, base));
    EXPECT_TRUE(ooClass::IsSubclassOf(named, shape));
    EXPECT_FALSE(ooClass::IsSubclassOf(shape, shape)) << "an interface is not its own subclass";
    // Marker interfaces are flagged as soon as their classes exist.
    EXPECT_TRUE(Class("lk/c/Odd")->fInternal & ooSERIALIZABLE);
    EXPECT_FALSE(base->fInternal & ooSERIALIZABLE);
}

namespace {
// This mark is what later calls to Link react to: once it is set they throw NoClassDefFoundError
// instead of the first error.
bool Erroneous(ooClass* cls) { return (cls->fInternal & ooINVALIDCLASS) != 0; }
}  // namespace

TEST_F(LinkingTest, ACircularSuperclassChainThrowsClassCircularityErrorAndLeavesBothErroneous) {
    ooClass* left = Class("lk/c/Left");
    ooClass* right = Class("lk/c/Right");
    // The corpus has Right extending Left, so pointing Left back at Right closes the circle. This
    // works because the records are only parsed so far and superclasses are still held by name.
    left->fSuperName = Intern("lk/c/Right");
    EXPECT_EQ(ThrownClass([&] { ooClass::Link(right, false, false); }), "java/lang/ClassCircularityError");
    EXPECT_TRUE(Erroneous(left));
    EXPECT_TRUE(Erroneous(right));
    // The mark for work in progress must be taken off on the way out of the error, and the class
    // must not pass for one whose relatives were loaded.
    EXPECT_FALSE(right->fInternal & (ooBUSY | ooRELATEDLOADED));
    // The second attempt meets a class already marked erroneous, so it is refused at once and the
    // circle is not reported again.
    EXPECT_EQ(ThrownClass([&] { ooClass::Link(right, true, false); }), "java/lang/NoClassDefFoundError");
}

TEST_F(LinkingTest, FailedLinkingOrPreparationMakesTheClassErroneousForGood) {
    struct Case {
        const char* fName;
        // The lambdas capture nothing, so a plain function pointer will do, and the fixture is
        // passed in as the argument. Each one alters parsed records before anything is linked.
        void (*fBreak)(LinkingTest* test);
        const char* fFirst;
    };
    const Case cases[] = {
        {"final superclass", [](LinkingTest* t) { t->Class("lk/c/Sealed")->fFlags |= ooFINAL; },
         "java/lang/VerifyError"},
        {"override of a final method", [](LinkingTest* t) { t->Method("lk/c/Sealed", "run")->fFlags |= ooFINAL; },
         "java/lang/VerifyError"},
        {"<clinit> with arguments",
         [](LinkingTest* t) {
             // No class file with such a method is needed: the ordinary method run gets the flags
             // of a static initialiser and a signature that takes an int. Its name is left as it
             // is.
             ooMethod* run = t->Method("lk/c/Opened", "run");
             run->fFlags |= ooSTATIC | ooCONSTRUCTOR;
             run->fSignature = t->Intern("(I)V");
         },
         "java/lang/VerifyError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fName);
        // An erroneous class stays erroneous and the altered flags stay set, so every case needs
        // newly parsed records. The framework has already run SetUp before the first case, and it
        // runs TearDown after the last one.
        TearDown();
        SetUp();
        c.fBreak(this);
        ooClass* opened = Class("lk/c/Opened");
        EXPECT_EQ(ThrownClass([&] { ooClass::Link(opened, true, false); }), c.fFirst);
        EXPECT_TRUE(Erroneous(opened));
        // The class must not be left looking resolved, even when the error arises late in the
        // work.
        EXPECT_FALSE(opened->fFlags & ooRESOLVED);
        EXPECT_EQ(ThrownClass([&] { ooClass::Link(opened, true, false); }), "java/lang/NoClassDefFoundError");
        // This holds even for the first two cases, where the altered flag is in Sealed itself: the
        // error belongs to the class that extends or overrides.
        EXPECT_FALSE(Erroneous(Class("lk/c/Sealed"))) << "the superclass is not to blame";
    }
}

TEST_F(LinkingTest, AMissingSuperclassMakesTheClassErroneous) {
    ooClass* opened = Class("lk/c/Opened");
    // The name is changed before linking, so the superclass is looked up under a name that no
    // class has.
    opened->fSuperName = Intern("lk/c/Missing");
    // The name space's miss (its exception classes are not loaded here, so it throws a text).
    EXPECT_NE(ThrownClass([&] { ooClass::Link(opened, false, false); }), "");
    EXPECT_TRUE(Erroneous(opened));
    EXPECT_FALSE(opened->fInternal & (ooBUSY | ooRELATEDLOADED));
    // The lookup is not tried again, as the class is erroneous by now, and the error no longer
    // depends on what went wrong first.
    EXPECT_EQ(ThrownClass([&] { ooClass::Link(opened, false, false); }), "java/lang/NoClassDefFoundError");
}

TEST_F(LinkingTest, AnInterfaceSlotHoldingAClassThrowsIncompatibleClassChangeError) {
    ooClass* odd = Class("lk/c/Odd");
    // Sealed exists and can be loaded, so the lookup succeeds and it is the check for being an
    // interface that fails.
    odd->fInterfaceNames[0] = Intern("lk/c/Sealed");
    EXPECT_EQ(ThrownClass([&] { ooClass::Link(odd, true, false); }), "java/lang/IncompatibleClassChangeError");
    EXPECT_TRUE(Erroneous(odd));
}

TEST_F(LinkingTest, AClassWithNothingToRunIsInitialisedByPreparation) {
    ooClass* quiet = Class("lk/d/Quiet");
    ASSERT_EQ(ThrownClass([&] { ooClass::Link(quiet, true, false); }), "");
    // Static initialisation counts as done although the third argument was false, because neither
    // the class nor a superclass has an initialiser to run.
    EXPECT_TRUE(quiet->fFlags & ooSTATICINITDONE);
    EXPECT_EQ(quiet->fClinit, nullptr);
    // A superclass with a static initialiser keeps the subclass uninitialised.
    ooClass* after = Class("lk/d/AfterInit");
    ASSERT_EQ(ThrownClass([&] { ooClass::Link(after, true, false); }), "");
    EXPECT_FALSE(after->fFlags & ooSTATICINITDONE);
    ooClass* withInit = Class("lk/d/WithInit");
    // WithInit was never linked by name here; preparing its subclass found its initialiser too,
    // yet did not run it.
    ASSERT_NE(withInit->fClinit, nullptr);
    EXPECT_EQ(withInit->fClinit->fName, fNameSpace->fName_clinit);
    EXPECT_FALSE(withInit->fFlags & ooSTATICINITDONE);
}

TEST_F(LinkingTest, AFailingStaticInitialiserOfTheSuperclassLeavesItErroneousAndTheSubclassUninitialised) {
    ooClass* after = Class("lk/d/AfterInit");
    ooClass* withInit = Class("lk/d/WithInit");
    // The superclass's <clinit> divides by zero; the subclass's initialisation goes
    // through the superclass first and fails with it.
    std::string first = ThrownClass([&] { ooClass::Link(after, true, true); });
    EXPECT_EQ(first, "java/lang/ArithmeticException");
    EXPECT_TRUE(Erroneous(withInit));
    // The running flag stays on and the done flag off, so these two flags alone look like an
    // initialisation still under way. It is the erroneous mark that tells the failure apart.
    EXPECT_EQ(withInit->fFlags & (ooSTATICINITDONE | ooSTATICINITRUNNING), ooSTATICINITRUNNING);
    EXPECT_FALSE(Erroneous(after));
    // The subclass never got as far as starting its own initialiser, so it carries neither flag
    // and is not erroneous itself.
    EXPECT_FALSE(after->fFlags & (ooSTATICINITDONE | ooSTATICINITRUNNING));
    // The failed initialiser keeps its lock; a later use is refused, never taken for done.
    EXPECT_NE(withInit->fInitLock, nullptr);
    EXPECT_EQ(withInit->fInitLockUsers, 1u);
    EXPECT_EQ(ThrownClass([&] { ooClass::Link(withInit, true, true); }), "java/lang/NoClassDefFoundError");
    EXPECT_EQ(ThrownClass([&] { ooClass::Link(after, true, true); }), "java/lang/NoClassDefFoundError");
    // The two refused attempts above have not added themselves as users of the lock: the count is
    // still the 1 left by the failed run.
    EXPECT_EQ(withInit->fInitLockUsers, 1u);
    // Destroying the class releases the lock although one user is still counted.
    ooClass::Destroy(withInit);
    EXPECT_EQ(withInit->fInitLock, nullptr);
}

TEST_F(LinkingTest, TeardownReturnsEveryTableToTheNativeHeap) {
    ooClass* derived = Class("lk/b/Derived");
    ASSERT_EQ(ThrownClass([&] { ooClass::Link(derived, true, false); }), "");
    const ooMemoryCategory categories[] = {kMemVTables, kMemCVTables, kMemITables, kMemGCTables,
                                           kMemMethodBlocks, kMemFieldBlocks, kMemConstPool};
    std::vector<uint32_t> before;
    // The counts are taken after linking, so that every table of Derived is already included in
    // them.
    for (ooMemoryCategory category : categories) before.push_back(MemoryUsageRead(category).fBlocks);
    ooClass::Destroy(derived);
    // Each category has to fall by exactly one block. For the reference map this also shows that
    // Derived has a table of its own, although its offsets, 20 and 24, are the same as Base's.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(MemoryUsageRead(categories[i]).fBlocks, before[i] - 1) << MemoryCategoryName(categories[i]);
    EXPECT_EQ(derived->fMVTable, nullptr);
    EXPECT_EQ(derived->fCVTable, nullptr);
    EXPECT_EQ(derived->fITable, nullptr);
    EXPECT_EQ(derived->fGCTable, nullptr);
}

TEST_F(LinkingTest, ArrayClassesOfTheNameSpaceAreLinkedLikeObjectAndRelatedByElement) {
    // The primitive classes have to exist before an array class can be made from one of them.
    fNameSpace->MakePrimitiveClasses(true);
    ooClass* ints = nullptr;
    // The result is stored from inside the lambda, because the call may throw and ThrownClass
    // gives back only the name of what was thrown.
    ASSERT_EQ(ThrownClass([&] { ints = fNameSpace->GetArrayClass(fNameSpace->fClass_int); }), "");
    EXPECT_EQ(ints->fInternal & (ooCLONEABLE | ooSERIALIZABLE), ooCLONEABLE | ooSERIALIZABLE);
    EXPECT_TRUE(ints->fFlags & ooSTATICINITDONE);
    EXPECT_EQ(ints->fInstanceSize, 16u) << "the array header";
    // An array adds no slots to Object's table. The equal size together with the empty dump below
    // shows that each method slot holds Object's own method.
    EXPECT_EQ(ints->fVTableSize, fObject->fVTableSize);
    EXPECT_TRUE(SlotDump(ints).empty()) << "an array's methods are Object's";
    EXPECT_EQ(ints->fITable, nullptr);

    // Each step asks the name space for the array class of the previous result, so array(square,
    // 3) passes through Square[] and Square[][].
    auto array = [&](ooClass* element, int depth) {
        ooClass* cls = element;
        for (int d = 0; d < depth; ++d) cls = fNameSpace->GetArrayClass(cls);
        return cls;
    };
    ooClass* square = Class("lk/a/Square");
    ooClass* shape = Class("lk/a/Shape");
    ooClass* tile = Class("lk/a/Tile");
    // Square and Tile are linked before the table is built, so that the element checks find their
    // superclasses and interfaces.
    for (ooClass* cls : {square, tile}) ASSERT_EQ(ThrownClass([&] { ooClass::Link(cls, true, false); }), "");
    // Dimensions are taken off both sides together. "Cloneable[] <- int[][]" becomes Cloneable <-
    // int[] and holds, as every array is Cloneable; "Square[] <- int[][]" becomes Square <- int[]
    // and fails.
    struct {
        const char* fCase;
        ooClass* fTarget;
        ooClass* fSource;
        bool fAssignable;
    } const cases[] = {
        {"Object[] <- int[][]", array(fObject, 1), array(fNameSpace->fClass_int, 2), true},
        {"Object[] <- int[]", array(fObject, 1), ints, false},
        {"int[] <- Object[]", ints, array(fObject, 1), false},
        {"int[] <- long[]", ints, array(fNameSpace->fClass_long, 1), false},
        {"Cloneable <- int[]", fNameSpace->fClass_Cloneable, ints, true},
        {"Serializable <- Square[][]", fNameSpace->fClass_Serializable, array(square, 2), true},
        {"Object <- Square[]", fObject, array(square, 1), true},
        {"Shape[] <- Square[]", array(shape, 1), array(square, 1), true},
        {"Square[] <- Shape[]", array(square, 1), array(shape, 1), false},
        {"Shape[][] <- Tile[][]", array(shape, 2), array(tile, 2), true},
        {"Named[] <- Tile[]", array(Class("lk/a/Named"), 1), array(tile, 1), false},
        {"Serializable[][] <- Square[][][]", array(fNameSpace->fClass_Serializable, 2), array(square, 3), true},
        {"Square[][] <- Object[][]", array(square, 2), array(fObject, 2), false},
        {"Cloneable[] <- int[][]", array(fNameSpace->fClass_Cloneable, 1), array(fNameSpace->fClass_int, 2), true},
        {"Square[] <- int[][]", array(square, 1), array(fNameSpace->fClass_int, 2), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ooClass::IsAssignableFrom(c.fTarget, c.fSource), c.fAssignable) << c.fCase;
}

// The initialisation lock is made on the first initialisation; when the native heap cannot
// give it, the initialisation fails with OutOfMemoryError and the class is left as it was.
TEST_F(LinkingTest, AnInitialisationLockThatCannotBeMadeFailsWithOutOfMemoryError) {
    ooClass* withInit = Class("lk/d/WithInit");
    // Linking and preparation are finished while memory is still plentiful, so what fails below is
    // the initialisation and not the building of tables.
    ASSERT_EQ(ThrownClass([&] { ooClass::Link(withInit, true, false); }), "");
    std::vector<void*> held;
    // The large blocks go first and the smaller sizes then fill the gaps that remain, until not
    // even 48 bytes can be had. Every block is remembered so that it can be returned.
    for (uint32_t size : {65536u, 4096u, 256u, 48u})
        while (void* block = SafeNativeAlloc(size)) held.push_back(block);
    std::string thrown = ThrownClass([&] { ooClass::Initialize(withInit); });
    // The memory goes back before the checks, so that neither they nor the teardown run with an
    // exhausted heap.
    for (void* block : held) NativeFree(block);
    EXPECT_EQ(thrown, "java/lang/OutOfMemoryError");
    EXPECT_EQ(withInit->fInitLock, nullptr);
    EXPECT_FALSE(Erroneous(withInit));
    // With neither flag set and no erroneous mark, the class does not look started or failed,
    // unlike one whose initialiser threw.
    EXPECT_FALSE(withInit->fFlags & (ooSTATICINITDONE | ooSTATICINITRUNNING));
}
