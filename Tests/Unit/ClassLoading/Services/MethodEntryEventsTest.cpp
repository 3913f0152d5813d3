// The method-entry events switch: interpreted methods of the table's classes and of the
// registered loaders' classes get their entry stubs chosen again, once per change.
#include <gtest/gtest.h>

#include <vector>

#include "ServicesFixture.h"

namespace {

class MethodEntryEvents : public ServicesTest {};

TEST_F(MethodEntryEvents, EachChangeReselectsTheStubsOfEveryInterpretedMethodOnce) {
    ooJClass* tableClass = AddClass("services/test/Events");
    ooMethod* own = SetMethods(tableClass, {{"a", "()V", ooPUBLIC}, {"b", "()V", ooPUBLIC}, {"c", "()V", ooPUBLIC}});
    ooJClass* loaded = NewClass("loaded/Events");
    ooMethod* theirs = SetMethods(loaded, {{"d", "()V", ooPUBLIC}});
    ooJClass* unlisted = NewClass("loaded/Unlisted");
    SetMethods(unlisted, {{"e", "()V", ooPUBLIC}});
    // The loader's array has a slot past its count, which is not read.
    ooObject* loader = NewLoader({loaded, unlisted}, 1);
    fNameSpace->RegisterClassLoader(loader);
    fFake.fCompiled = {&own[1]};
    const std::vector<ooMethod*> kReselected = {&own[0], &own[2], &theirs[0]};

    fNameSpace->SetMethodEntryEvents(true);
    EXPECT_EQ(fNameSpace->fMethodEntryEvents, 1);
    EXPECT_EQ(fFake.fStubsChosen, kReselected);

    fNameSpace->SetMethodEntryEvents(true);
    EXPECT_EQ(fFake.fStubsChosen.size(), 3u) << "switching on twice visits the methods once";

    fFake.fStubsChosen.clear();
    fNameSpace->SetMethodEntryEvents(false);
    EXPECT_EQ(fNameSpace->fMethodEntryEvents, 0);
    EXPECT_EQ(fFake.fStubsChosen, kReselected);
    fNameSpace->SetMethodEntryEvents(false);
    EXPECT_EQ(fFake.fStubsChosen.size(), 3u);
    EXPECT_EQ(fNameSpace->fLock->fEnterCount, 0);
}

}  // namespace
