// The services on classes the boot path loaded from the class library: finding them by a
// typed name, the argument kinds of their methods, and binding one of their natives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "ServicesFixture.h"

namespace {

class LoadedClasses : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The boot path switch is global state, so it is cleared before the path is pushed, and a
        // value from an earlier test does not carry over. The base SetUp has to run first because
        // the push needs fNameSpace.
        ooClassSearchStack::ForgetBootPathSwitch();
        ooCmdLineArgs::PushClassPath(&gCmdLineArgs, KEP_CLASSES_DIR, fNameSpace, true);
    }
    void TearDown() override {
        // The search path is deleted through fNameSpace, so this must come before the base
        // TearDown.
        ooClassSearchStack::DeleteAll(fNameSpace);
        ServicesTest::TearDown();
    }
    ooClass* Load(const char* name) {
        ooClass* result = nullptr;
        // A throw leaves result null and is reported here without stopping the test, so callers
        // assert on the pointer before using it.
        Thrown thrown = CatchThrow([&] { result = fNameSpace->LoadClass(name, nullptr, false, false, false, false, false); });
        EXPECT_EQ(thrown.fTag, nullptr) << name;
        return result;
    }
    // Compares the signature as well as the name, since overloads share a name. Returns null when
    // no method has both.
    ooMethod* MethodOf(ooClass* cls, const char* name, const char* signature) {
        for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
            ooMethod* method = &cls->fMethods[i];
            if (std::strcmp(Text(method->fName), name) == 0 && std::strcmp(Text(method->fSignature), signature) == 0)
                return method;
        }
        return nullptr;
    }
};

TEST_F(LoadedClasses, AClassOfTheLibraryIsFoundByItsTypedNames) {
    ooClass* string = Load("java/lang/String");
    ooClass* comparable = Load("java/lang/Comparable");
    ASSERT_NE(string, nullptr);
    ASSERT_NE(comparable, nullptr);
    EXPECT_EQ(fNameSpace->FindClassByAnyName("java.lang.String"), string);
    EXPECT_EQ(fNameSpace->FindClassByAnyName("String"), string);
    EXPECT_EQ(fNameSpace->FindClassByAnyName("java/lang/Comparable"), comparable);
    // One letter short of a loaded class: a prefix must not count as a match.
    EXPECT_EQ(fNameSpace->FindClassByAnyName("java.lang.Strin"), nullptr);

    std::vector<ooClass*> all = Elements(fNameSpace->GetAllClasses(true));
    // The listing has as many elements as the table's counter says, so the classes brought in by
    // loading are neither missed nor listed twice.
    EXPECT_EQ(all.size(), fNameSpace->fClassCount);
    EXPECT_NE(std::find(all.begin(), all.end(), string), all.end());
}

TEST_F(LoadedClasses, MethodsOfALoadedClassGetTheirKindsAndNativesBind) {
    ooClass* string = Load("java/lang/String");
    ASSERT_NE(string, nullptr);
    ooMethod* charAt = MethodOf(string, "charAt", "(I)C");
    ooMethod* toHex = MethodOf(string, "toHex", "(I)Ljava/lang/String;");
    ooMethod* intern = MethodOf(string, "intern", "()Ljava/lang/String;");
    ASSERT_NE(charAt, nullptr);
    ASSERT_NE(toHex, nullptr);
    ASSERT_NE(intern, nullptr);
    // charAt is an instance method: 4 for the returned char, 7 for the receiver and 5 for the int
    // give 0x47 0x50. toHex is static, so its int follows the returned reference directly: 0x75.
    const uint8_t kCharAt[] = {0x47, 0x50, 0x00};
    const uint8_t kToHex[] = {0x75, 0x00};
    // The compared size includes the terminating zero, so a string with extra kinds at its end
    // fails too.
    EXPECT_EQ(std::memcmp(ooMethod::ArgumentKinds(charAt), kCharAt, sizeof kCharAt), 0);
    EXPECT_EQ(std::memcmp(ooMethod::ArgumentKinds(toHex), kToHex, sizeof kToHex), 0);

    // No table names java/lang/String in these tests: its native is unsatisfied.
    ASSERT_TRUE(intern->IsNative());
    EXPECT_EQ(ThrownClass([&] { LinkNativeMethod(intern, true); }), "java/lang/UnsatisfiedLinkError");
    // A failed bind must leave the method unbound, with no entry point stored.
    EXPECT_EQ(intern->fNativeProc, nullptr);
}

}  // namespace
