// The linking tests' name space: java/lang/Object and the few library interfaces from the
// class library, and the corpus of small hierarchies (lk/...), parsed into the class
// table before each test, and dumps of what linking made of them.
#ifndef LINKING_FIXTURE_H
#define LINKING_FIXTURE_H

#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"

class LinkingTest : public ClassLoadingTest {
public:
    void SetUp() override;

    // The parsed class of the name (it must be one the fixture defined).
    ooClass* Class(const char* name);
    ooMethod* Method(const char* className, const char* name);
    ooString* Intern(const char* text) { return fNameSpace->Intern(text, -1); }

    // The method-table slots that java/lang/Object does not fill the same way: a slot of
    // Object's part as "toString:lk/b/Derived" (method name, then the class whose method
    // fills it), a slot beyond it as "O+1:lk/b/Derived.open".
    std::vector<std::string> SlotDump(ooClass* cls);
    // The interface table the same way: entries of Object's part that differ as
    // "toString:lk/b/Derived", the entries after it as "lk/a/Square.area" ("-" for none).
    std::vector<std::string> InterfaceTableDump(ooClass* cls);
    // Instance fields as "name@offset", then "size=N".
    std::vector<std::string> FieldDump(ooClass* cls);

protected:
    ooClass* fObject = nullptr;

private:
    ooClass* Define(const std::string& directory, const char* name);
};

#endif  // LINKING_FIXTURE_H
