/*
 * Gives the lookup tests real parsed classes without running a loader or linker. SetUp loads a
 * fixed list of class files; Load parses each one, enters it in fClasses and fOrder, and calls
 * LinkByHand, which calls Load again for the supertypes. Only when that is done are the Class
 * entries of the constant pools pointed at the records, because an entry may name a class loaded
 * later. The finders compare text, not interned pointers, so their answers do not depend on the
 * lookups under test. TearDown walks fOrder to free what each class owns.
 */
#include "LookupTestSupport.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"

namespace {
std::string Str(ooString* s) { return std::string(reinterpret_cast<const char*>(s->fUTFText), s->UTFLength()); }
}  // namespace

void LookupTest::SetUp() {
    ClassLoadingTest::SetUp();
    static const char* const kAll[] = {"lookup/Tagged", "lookup/Marked", "lookup/Other",  "lookup/Base",
                                       "lookup/Middle", "lookup/Bottom", "lookup/Second", "lookup/Fields",
                                       "lookup/Fields$1"};
    for (const char* name : kAll) ASSERT_NE(Load(name), nullptr) << name;
    // Needs the loop above to have finished: an entry naming a class not yet in fClasses would be
    // left unresolved.
    for (ooJClass* cls : fOrder) ResolveKnownClassEntries(cls);
}

void LookupTest::TearDown() {
    for (ooJClass* cls : fOrder) {
        // The interface words hold records now; the blocks are freed as the parser made them.
        FreeClassBlocks(cls);
        ooCriticalSection_Release(&cls->fClassLock);
    }
    fClasses.clear();
    fOrder.clear();
    ClassLoadingTest::TearDown();
}

ooJClass* LookupTest::Class(const char* name) { return Load(name); }

ooJClass* LookupTest::Load(const std::string& name) {
    auto known = fClasses.find(name);
    if (known != fClasses.end()) return known->second;
    std::ifstream in(std::string(LOOKUP_FIXTURE_DIR) + "/" + name + ".class", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that is missing or cannot be read also ends up here with no bytes, and SetUp reports
    // the null.
    if (bytes.empty()) return nullptr;
    ooJClass* cls = NewClassRecord(fNameSpace, nullptr, nullptr);
    std::string error = ThrownClass([&] {
        ParseClassFile(cls, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    });
    EXPECT_EQ(error, "") << name;
    if (!error.empty()) return nullptr;
    // Entered before linking, so a request for this class while its supertypes load finds the
    // record instead of parsing the file again.
    fClasses[name] = cls;
    fOrder.push_back(cls);
    LinkByHand(cls);
    return cls;
}

void LookupTest::LinkByHand(ooJClass* cls) {
    std::string super = Str(cls->fSuperName);
    cls->fSuperClass = super == "java/lang/Object" ? fNameSpace->fClass_Object : Load(super);
    for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) cls->fInterfaceClasses[i] = Load(Str(cls->fInterfaceNames[i]));
    // Instance fields start where the superclass ends, so the superclass must be linked first;
    // Load above has done that. Fields follow in table order without padding: after an 8-byte
    // superclass, an int and then a long get offsets 8 and 12, and the size becomes 20.
    cls->fInstanceSize = cls->fSuperClass->fInstanceSize;
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        ooField* field = &cls->fFields[i];
        if ((field->fFlags & ooSTATIC) != 0) continue;
        field->fOffset = cls->fInstanceSize;
        cls->fInstanceSize += field->Is64BitWide() ? 8 : 4;
    }
    // Slots for the methods a method table holds; no two methods share one, which is all
    // the tests need of them.
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* method = &cls->fMethods[i];
        // Static, constructor and private methods keep the offset they had. The counter runs on
        // across classes, so an override gets a new slot, not the one of the method it overrides.
        bool slotted = (method->fFlags & (ooSTATIC | ooCONSTRUCTOR)) == 0 &&
                       (method->fFlags & ooACCESS_MASK) != ooPRIVATE;
        if (slotted) method->fOffset = fNextSlot++;
    }
    ooVTable* table = static_cast<ooVTable*>(NativeAlloc(sizeof(ooVTable)));
    table->fClass = cls;
    table->fMTable = nullptr;
    cls->fCVTable = table;
    cls->fInternal |= ooRELATEDLOADED | ooINITIALIZED;
    cls->fFlags |= ooRESOLVED | ooSTATICINITDONE;
}

void LookupTest::ResolveKnownClassEntries(ooJClass* cls) {
    for (uint16_t i = 1; i < cls->ConstantCount(); ++i) {
        // The mask strips the resolved bit from the tag. Resolved entries are skipped because
        // their word holds a record, which must not be read as a string.
        if ((cls->fTags[i] & ooCONST_KIND_MASK) != ooCONST_CLASS || cls->ConstResolved(i)) continue;
        std::string name = Str(cls->ConstString(i));
        ooClass* target = name == "java/lang/Object" ? fNameSpace->fClass_Object : nullptr;
        auto known = fClasses.find(name);
        if (known != fClasses.end()) target = known->second;
        if (target == nullptr) continue;
        cls->fConstants[i] = reinterpret_cast<uint32_t>(target);
        cls->fTags[i] |= ooCONST_RESOLVED;
    }
}

ooMethod* LookupTest::Method(ooClass* cls, const char* name, const char* signature) {
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* method = &cls->fMethods[i];
        if (Str(method->fName) == name && (signature == nullptr || Str(method->fSignature) == signature))
            return method;
    }
    return nullptr;
}

ooField* LookupTest::Field(ooClass* cls, const char* name) {
    for (uint16_t i = 0; i < cls->fFieldCount; ++i)
        if (Str(cls->fFields[i].fName) == name) return &cls->fFields[i];
    return nullptr;
}

uint16_t LookupTest::ClassEntry(ooJClass* cls, const char* name) {
    for (uint16_t i = 1; i < cls->ConstantCount(); ++i) {
        if ((cls->fTags[i] & ooCONST_KIND_MASK) != ooCONST_CLASS) continue;
        ooString* entryName = cls->ConstResolved(i) ? cls->ConstClass(i)->fName : cls->ConstString(i);
        if (Str(entryName) == name) return i;
    }
    return 0;
}

uint16_t LookupTest::MemberRef(ooJClass* cls, const char* owner, const char* name, const char* signature) {
    for (uint16_t i = 1; i < cls->ConstantCount(); ++i) {
        uint8_t kind = cls->fTags[i];
        // The tag is compared unmasked, so a member entry that carries the resolved bit is passed
        // over.
        if (kind != ooCONST_FIELDREF && kind != ooCONST_METHODREF && kind != ooCONST_INTERFACEMETHODREF) continue;
        uint32_t value = cls->fConstants[i];
        // The low half of the word is the Class entry's index, the high half the NameAndType
        // entry's: 0x00070003 means class 3 and NameAndType 7. The NameAndType word is packed the
        // same way, name low and signature high.
        uint16_t classIndex = static_cast<uint16_t>(value & 0xFFFF);
        uint32_t nameAndType = cls->fConstants[value >> 16];
        ooString* entryOwner = cls->ConstResolved(classIndex) ? cls->ConstClass(classIndex)->fName
                                                              : cls->ConstString(classIndex);
        if (Str(entryOwner) == owner && Str(cls->ConstString(nameAndType & 0xFFFF)) == name &&
            Str(cls->ConstString(static_cast<uint16_t>(nameAndType >> 16))) == signature)
            return i;
    }
    return 0;
}

void LookupTest::SetInterfaceTable(ooClass* cls, const std::vector<ooMethod*>& entries) {
    uint32_t* words = static_cast<uint32_t*>(NativeAlloc(4 * (entries.size() + 1)));
    // The count includes word 0 itself: two entries make a three-word block that starts with 3.
    words[0] = static_cast<uint32_t>(entries.size() + 1);
    for (size_t i = 0; i < entries.size(); ++i) words[i + 1] = reinterpret_cast<uint32_t>(entries[i]);
    cls->fITable = words;
}
