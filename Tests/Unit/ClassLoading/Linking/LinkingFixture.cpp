/*
 * Gives each linking test a fresh set of classes, read from class files in two directories, and
 * turns the tables that linking builds into rows of text. SetUp parses every file into a new
 * record and adds it to the name space without linking it, so a test can still alter a record
 * before it links. Class and Method then find records by name in that table. The dumps leave out
 * what a class shares with java/lang/Object, so they read Object's own tables and belong after a
 * call that has linked the class.
 */
#include "LinkingFixture.h"

#include <fstream>
#include <iterator>

#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/Parser/ooClassFileParser.h"

namespace {
const char* const kLibraryClasses[] = {"java/lang/Object", "java/io/Serializable", "java/lang/Comparable"};
// The corpus brings its own java/lang/Cloneable, which the class library lacks.
const char* const kCorpusClasses[] = {
    "java/lang/Cloneable",
    "lk/a/Base",  "lk/b/Derived", "lk/a/Deeper", "lk/a/Shape",   "lk/a/Named",    "lk/a/Figure",
    "lk/a/Square", "lk/a/Plain",  "lk/a/Tile",   "lk/c/Left",    "lk/c/Right",    "lk/c/Sealed",
    "lk/c/Opened", "lk/c/Odd",    "lk/d/WithInit", "lk/d/AfterInit", "lk/d/Quiet",
};

std::string Owner(ooMethod* method) {
    return reinterpret_cast<const char*>(method->fClass->fName->fUTFText);
}
std::string NameOf(ooMethod* method) { return reinterpret_cast<const char*>(method->fName->fUTFText); }
}  // namespace

void LinkingTest::SetUp() {
    ClassLoadingTest::SetUp();
    for (const char* name : kLibraryClasses) Define(KEP_CLASSES_DIR, name);
    for (const char* name : kCorpusClasses) Define(LINKING_CORPUS_DIR, name);
    fObject = Class("java/lang/Object");
    // These pointers can only be set once the files are parsed and in the class table, because
    // Class looks the records up there.
    fNameSpace->fClass_Object = fObject;
    fNameSpace->fClass_Serializable = Class("java/io/Serializable");
    fNameSpace->fClass_Cloneable = Class("java/lang/Cloneable");
}

ooClass* LinkingTest::Define(const std::string& directory, const char* name) {
    std::ifstream file(directory + "/" + name + ".class", std::ios::binary);
    // A file that cannot be opened yields no bytes rather than an error, so the check for
    // emptiness below is what reports a missing class file by name.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << name;
    ooJClass* cls = NewClassRecord(fNameSpace, nullptr, nullptr);
    // The parser reports errors by throwing inside the engine; CatchThrow turns that into a value
    // whose tag is null when nothing was thrown.
    Thrown thrown = CatchThrow([&] { ParseClassFile(cls, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr); });
    EXPECT_EQ(thrown.fTag, nullptr) << name;
    fNameSpace->AddClass(cls);
    return cls;
}

ooClass* LinkingTest::Class(const char* name) {
    ooClass* cls = fNameSpace->FindLoadedClass(name);
    EXPECT_NE(cls, nullptr) << name;
    return cls;
}

ooMethod* LinkingTest::Method(const char* className, const char* name) {
    ooClass* cls = Class(className);
    // Interned names are compared by pointer. The first method of that name is returned, so
    // overloads cannot be told apart here.
    for (uint16_t i = 0; i < cls->fMethodCount; ++i)
        if (cls->fMethods[i].fName == Intern(name)) return &cls->fMethods[i];
    ADD_FAILURE() << className << "." << name;
    return nullptr;
}

std::vector<std::string> LinkingTest::SlotDump(ooClass* cls) {
    std::vector<std::string> rows;
    uint32_t base = fObject->fVTableSize;
    // Slots 0 to 2 are the table's header and hold no methods. If Object's table had 14 slots,
    // slot 15 of a subclass would be written as "O+1".
    for (uint32_t slot = 3; slot < cls->fVTableSize; ++slot) {
        auto* method = static_cast<ooMethod*>(cls->fMVTable[slot]);
        if (method == nullptr) {
            rows.push_back("O+" + std::to_string(slot - base) + ":-");
        } else if (slot < base) {
            // Within Object's part only a slot filled by a different method gives a row, so a
            // class that overrides nothing of Object's adds none here.
            if (method != fObject->fMVTable[slot]) rows.push_back(NameOf(method) + ":" + Owner(method));
        } else {
            rows.push_back("O+" + std::to_string(slot - base) + ":" + Owner(method) + "." + NameOf(method));
        }
    }
    return rows;
}

std::vector<std::string> LinkingTest::InterfaceTableDump(ooClass* cls) {
    std::vector<std::string> rows;
    if (cls->fITable == nullptr) return rows;
    auto* table = static_cast<ooMethod**>(cls->fITable);
    auto* objectTable = static_cast<ooMethod**>(fObject->fITable);
    // Entry 0 is not a method but the number of words in the table, itself included, stored as a
    // pointer. With two methods it holds 3, and the entries run from 1 to 2.
    uint32_t words = reinterpret_cast<uintptr_t>(table[0]);
    EXPECT_EQ(words, cls->fITableCount + 1);
    for (uint32_t i = 1; i < words; ++i) {
        ooMethod* method = table[i];
        if (i <= fObject->fITableCount) {
            // The name is taken from Object's entry because the class's own entry may be null.
            if (method != objectTable[i]) rows.push_back(NameOf(objectTable[i]) + ":" + (method ? Owner(method) : "-"));
        } else {
            rows.push_back(method ? Owner(method) + "." + NameOf(method) : "-");
        }
    }
    return rows;
}

std::vector<std::string> LinkingTest::FieldDump(ooClass* cls) {
    std::vector<std::string> rows;
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        const ooField& field = cls->fFields[i];
        // Static fields have their storage outside the instance, so they take no part in the
        // layout.
        if (field.fFlags & ooSTATIC) continue;
        rows.push_back(std::string(reinterpret_cast<const char*>(field.fName->fUTFText)) + "@" +
                       std::to_string(field.fOffset));
    }
    // The size is added even when the class declares no instance fields, so the result always has
    // at least one row.
    rows.push_back("size=" + std::to_string(cls->fInstanceSize));
    return rows;
}
