// A KEP archive of the system name space: its name is interned there, and the reads that
// move the reader's shared position hold the name space's lock.
#include <gtest/gtest.h>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooKEP.h"
#include "KEPTestSupport.h"

namespace {

class KEPNameSpaceTest : public ClassLoadingTest {};

TEST_F(KEPNameSpaceTest, NameIsInternedAndCountsLeaveTheLockFree) {
    Bytes data = BuildArchive({{"a/C", true, ::Text("class"), false},
                               {"a/res.txt", false, ::Text("text"), true},
                               {"Top", true, ::Text("top"), true}});
    ooKEP* kep = new ooKEP(data.data(), static_cast<uint32_t>(data.size()), fNameSpace,
                           "lib/app.kep");
    ASSERT_NE(kep, nullptr);
    ASSERT_NE(kep->Reader(), nullptr);
    ASSERT_NE(kep->Name(), nullptr);
    EXPECT_EQ(kep->Name(), fNameSpace->FindInterned("lib/app.kep", -1));
    EXPECT_STREQ(kep->NameText(), "lib/app.kep");

    EXPECT_EQ(kep->ClassCount(), 2);
    EXPECT_EQ(kep->ResourceCount(), 1);
    EXPECT_EQ(fNameSpace->fLock->fEnterCount, 0) << "the counts leave the lock";
    EXPECT_EQ(fNameSpace->fLock->fOwningThread, 0u);
    delete kep;

    // Without a name space nothing is interned and no lock is taken.
    ooKEP* loose = new ooKEP(data.data(), static_cast<uint32_t>(data.size()), nullptr, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Name(), nullptr);
    EXPECT_STREQ(loose->NameText(), "memsrc");
    EXPECT_EQ(loose->ClassCount(), 2);
    delete loose;
}

}  // namespace
