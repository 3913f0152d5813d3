// Classes for the member-lookup tests: the ecj-compiled classes of the package "lookup",
// parsed by the class-file parser and then linked by hand the way the linker leaves
// them: supertypes as records, instance-field offsets, method-table slots, an interface
// table, initialised. Class entries of the constant pools that name these classes are
// resolved up front, so the lookups never need to load a class.
#ifndef LOOKUP_TEST_SUPPORT_H
#define LOOKUP_TEST_SUPPORT_H

#include <map>
#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Records/ooClass.h"

class LookupTest : public ClassLoadingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The linked record of a fixture class ("lookup/Base"); loads it on first use.
    ooJClass* Class(const char* name);
    ooString* Name(const char* text) { return fNameSpace->Intern(text, -1); }
    // The class's own method or field of the name (and signature when given).
    ooMethod* Method(ooClass* cls, const char* name, const char* signature = nullptr);
    ooField* Field(ooClass* cls, const char* name);
    // The index of the class's Fieldref, Methodref or InterfaceMethodref entry naming the
    // class, member and signature; 0 when there is none.
    uint16_t MemberRef(ooJClass* cls, const char* owner, const char* name, const char* signature);
    uint16_t ClassEntry(ooJClass* cls, const char* name);
    // Replaces the class's interface table by the given entries (word 0 is added).
    void SetInterfaceTable(ooClass* cls, const std::vector<ooMethod*>& entries);

private:
    ooJClass* Load(const std::string& name);
    void LinkByHand(ooJClass* cls);
    void ResolveKnownClassEntries(ooJClass* cls);

    std::map<std::string, ooJClass*> fClasses;
    std::vector<ooJClass*> fOrder;
    uint32_t fNextSlot = 3;
};

#endif  // LOOKUP_TEST_SUPPORT_H
