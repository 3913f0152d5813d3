// The natives of Object and System other than arraycopy, and the hand-over of the
// command-line properties into java.lang.System's Properties object, with the Java side of
// the table running in the interpreter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "../CoreClassesFixture.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooMonitor.h"
#include "Native/Lang/ooJavaSystemProperties.h"
#include "Native/Lang/ooLangNatives.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"

// Calls the natives directly as C++ functions and compares their results, or the class name of
// what they threw, with the expected ones. StaticReference gives the tests the static fields of
// System themselves, to read what a setter stored or to install a Properties table. The property
// test depends on its order: fill the command-line list, install the table, hand the list over,
// then look values up. The environment, gCmdLineArgs and the property list belong to the process
// rather than to a test object.
extern char** environ;

namespace {

// A null becomes readable text, so a missing result fails the comparison instead of crashing. The
// cast is unchecked: pass only a String or null. EnsureUTF8 has to run before UTFChars is read.
std::string Text(ooObject* s) {
    if (s == nullptr) return "(null)";
    ooString* string = static_cast<ooString*>(s);
    ooString::EnsureUTF8(string);
    return string->UTFChars();
}

class SystemNatives : public CoreClassesTest {
protected:
    // Returns the field's slot by reference, so a test can assign to it as well as compare it.
    // Finding the field can throw, hence the try frame; on failure the reference falls back to a
    // static null and stays valid.
    ooObject*& StaticReference(ooTransitionVector* row) {
        ooObject** slot = nullptr;
        Thrown thrown = CatchThrow([&] { slot = static_cast<ooObject**>(WellKnownStaticField(row)); });
        EXPECT_EQ(thrown.fTag, nullptr);
        static ooObject* none = nullptr;
        return slot ? *slot : none;
    }
};

TEST_F(SystemNatives, IdentityHashCodeIsZeroForNullAndTheObjectHashOtherwise) {
    ooObject* object = NewInstance("java/lang/Object");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(java_lang_System::identityHashCode(nullptr), 0);
    int32_t hash = java_lang::Object_hashCode(object);
    EXPECT_EQ(java_lang_System::identityHashCode(object), hash);
    EXPECT_EQ(java_lang::Object_hashCode(object), hash) << "the identity hash is stable";
    // Classes are compared by pointer: getClass must give the same ooClass that loading by name
    // gives.
    EXPECT_EQ(java_lang::Object_getClass(object), Load("java/lang/Object"));
}

TEST_F(SystemNatives, WaitAndNotifyCheckTheirArgumentsAndTheMonitorOwner) {
    ooObject* object = NewInstance("java/lang/Object");
    ASSERT_NE(object, nullptr);
    // The monitor is not owned yet, so this also shows that the timeout is checked before the
    // owner.
    EXPECT_EQ(ThrownClass([&] { java_lang::Object_nativeWait(object, -1); }), "java/lang/IllegalArgumentException");
    EXPECT_EQ(ThrownClass([&] { java_lang::Object_nativeWait(object, INT64_MIN); }),
              "java/lang/IllegalArgumentException");
    // Not owning the monitor is refused by the monitor code.
    EXPECT_NE(ThrownClass([&] { java_lang::Object_nativeWait(object, 1); }), "");
    // Only the fact that something was thrown is checked here, not which class.
    EXPECT_NE(ThrownClass([&] { java_lang::Object_notify(object); }), "");
    EXPECT_NE(ThrownClass([&] { java_lang::Object_notifyAll(object); }), "");
    // Owned: notifying nobody is fine, and a timed wait returns after its time.
    ooJMonitor_Enter(object);
    EXPECT_EQ(ThrownClass([&] { java_lang::Object_notify(object); }), "");
    EXPECT_EQ(ThrownClass([&] { java_lang::Object_notifyAll(object); }), "");
    EXPECT_EQ(ThrownClass([&] { java_lang::Object_nativeWait(object, 1); }), "");
    // The wait takes the monitor back before it returns, so one exit balances the one enter.
    ooJMonitor_Exit(object, 0);
}

TEST_F(SystemNatives, StandardStreamSettersStoreTheirStaticFields) {
    ooObject* a = NewInstance("java/lang/Object");
    ooObject* b = NewInstance("java/lang/Object");
    ooObject* c = NewInstance("java/lang/Object");
    // Three distinct objects, so a setter that wrote to another stream's field would be noticed.
    ASSERT_TRUE(a && b && c);
    java_lang_System::setInNative(a);
    java_lang_System::setOutNative(b);
    java_lang_System::setErrNative(c);
    EXPECT_EQ(StaticReference(ooWK_java_lang_System_in), a);
    EXPECT_EQ(StaticReference(ooWK_java_lang_System_out), b);
    EXPECT_EQ(StaticReference(ooWK_java_lang_System_err), c);
    // Null is stored like any other value.
    java_lang_System::setOutNative(nullptr);
    EXPECT_EQ(StaticReference(ooWK_java_lang_System_out), nullptr);
}

TEST_F(SystemNatives, EnvironmentIsReadByNameAndByIndex) {
    // A lone 0xE9 at the end is not valid UTF-8, so the value reads back as four characters only
    // if each byte is taken as one character.
    ASSERT_EQ(setenv("VARNE_NATIVE_TEST", "caf\xe9", 1), 0);
    unsetenv("VARNE_NATIVE_TEST_UNSET");
    ooString* value = java_lang_System::getenvNative(NewString("VARNE_NATIVE_TEST"));
    ASSERT_NE(value, nullptr);
    // Latin-1: the byte 0xE9 is the character U+00E9.
    ASSERT_EQ(value->fCharLength, 4);
    EXPECT_EQ(ooString::CharAt(value, 3), 0xE9);
    EXPECT_EQ(java_lang_System::getenvNative(NewString("VARNE_NATIVE_TEST_UNSET")), nullptr);
    EXPECT_EQ(ThrownClass([&] { java_lang_System::getenvNative(nullptr); }), "java/lang/NullPointerException");
    unsetenv("VARNE_NATIVE_TEST");

    // Counted after the last unsetenv, because changing the environment can move entries to other
    // indexes.
    int32_t count = 0;
    while (environ[count] != nullptr) ++count;
    ASSERT_GT(count, 0);
    EXPECT_EQ(Text(java_lang_System::getEnvByIndex(0)), environ[0]);
    EXPECT_EQ(Text(java_lang_System::getEnvByIndex(count - 1)), environ[count - 1]);
    // Index count is the null entry that ends environ; it and a negative index give null rather
    // than an exception.
    EXPECT_EQ(java_lang_System::getEnvByIndex(count), nullptr);
    EXPECT_EQ(java_lang_System::getEnvByIndex(-1), nullptr);
}

TEST_F(SystemNatives, LibraryNamesMapToSharedObjectFiles) {
    EXPECT_EQ(Text(java_lang_System::mapLibraryName(NewString("net"))), "libnet.so");
    // An empty name is not refused; it gets the same prefix and suffix.
    EXPECT_EQ(Text(java_lang_System::mapLibraryName(NewString(""))), "lib.so");
    EXPECT_EQ(ThrownClass([&] { java_lang_System::mapLibraryName(nullptr); }), "java/lang/NullPointerException");
}

// initializeProperties moves the command-line list into the table through Hashtable.put,
// and the C-side lookup then finds the values through Properties.getProperty.
TEST_F(SystemNatives, PropertiesAreHandedOverToJavaAndFoundThere) {
    ASSERT_TRUE(SetProperty("varne.test.first", "one"));
    // An empty value must come back as an empty string, distinct from the null of a missing
    // property.
    ASSERT_TRUE(SetProperty("varne.test.second", ""));
    // The class path is kept apart from the property list, yet must turn up in the table as
    // java.class.path.
    ASSERT_TRUE(ooCmdLineArgs_StoreText(&gCmdLineArgs.fClassPath, "lib/a.jar"));
    ooClass* propertiesClass = Load("java/util/Properties");
    ASSERT_NE(propertiesClass, nullptr);
    ooObject* table = nullptr;
    Thrown made = CatchThrow([&] { table = ooObject_New(propertiesClass, 1); });
    ASSERT_EQ(made.fTag, nullptr);
    ASSERT_NE(table, nullptr);
    // JavaSystemPropertyLookup takes no table argument and finds it through this static field, so
    // the field must be set before any lookup.
    StaticReference(ooWK_java_lang_System_properties) = table;

    Thrown thrown = CatchThrow([&] { java_lang_System::initializeProperties(table); });
    // The tag tells how to read fValue: a Java object for ooObject*, otherwise a class name as C
    // text. The message is evaluated only when the assertion fails, so strcmp never sees a null
    // tag.
    ASSERT_EQ(thrown.fTag, nullptr) << thrown.fTag << ": "
                                    << (std::strcmp(thrown.fTag, "ooObject*") != 0
                                            ? static_cast<const char*>(thrown.fValue)
                                            : static_cast<ooObject*>(thrown.fValue)->ClassName());
    EXPECT_EQ(CmdLinePropertyList(), nullptr) << "the list is emptied";
    EXPECT_EQ(gCmdLineArgs.fClassPath, nullptr) << "the class path option is consumed";

    ooObject* found[4] = {};
    thrown = CatchThrow([&] {
        found[0] = JavaSystemPropertyLookup("varne.test.first");
        found[1] = JavaSystemPropertyLookup("varne.test.second");
        found[2] = JavaSystemPropertyLookup("java.class.path");
        found[3] = JavaSystemPropertyLookup("varne.test.missing");
    });
    ASSERT_EQ(thrown.fTag, nullptr);
    EXPECT_EQ(Text(found[0]), "one");
    EXPECT_EQ(Text(found[1]), "");
    EXPECT_EQ(Text(found[2]), "lib/a.jar");
    EXPECT_EQ(found[3], nullptr);

    // Putting a key that is already there replaces its value.
    thrown = CatchThrow([&] { JavaPropertiesPut(table, "varne.test.first", "replaced"); });
    ASSERT_EQ(thrown.fTag, nullptr);
    EXPECT_EQ(Text(JavaSystemPropertyLookup("varne.test.first")), "replaced");

    StaticReference(ooWK_java_lang_System_properties) = nullptr;
    EXPECT_EQ(JavaSystemPropertyLookup("varne.test.first"), nullptr) << "no table, no value";
    // The first hand-over emptied the list, so a new entry is needed to see whether the refused
    // one leaves it alone.
    ASSERT_TRUE(SetProperty("varne.test.kept", "1"));
    EXPECT_EQ(ThrownClass([&] { java_lang_System::initializeProperties(nullptr); }), "java/lang/NullPointerException");
    EXPECT_STREQ(GetProperty("varne.test.kept"), "1") << "a refused hand-over keeps the list";
    // The refused call did not consume the entry, so the test removes it itself.
    RemoveProperty("varne.test.kept");
}

}  // namespace
