// The Java objects of the main thread, made over the core classes: the system group, the
// main group below it and the main Thread, each constructed by its Java constructor (which
// calls the Thread and ThreadGroup natives).
#include <gtest/gtest.h>

#include <string>

#include "Execution/Linkage/ooWellKnown.h"
#include "Native/Threads/ooJavaThreadFields.h"
#include "Native/Threads/ooJavaThreadObjects.h"
#include "Runtime/Threads/ooNativeThreadGroup.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "ThreadNativesFixture.h"

namespace {

class MainThreadObjectsTest : public ThreadNativesTest {
protected:
    std::string Text(ooObject* string) {
        if (string == nullptr) return "(null)";
        const char* text = StringUTF8(string);
        return text != nullptr ? text : "(no text)";
    }
    // The Java int field nativeRef carries the address of the group's native record; 0 reads as
    // nullptr, which the test checks before it uses a record.
    ooNativeThreadGroup* Record(ooObject* group) {
        return reinterpret_cast<ooNativeThreadGroup*>(*IntField(group, "nativeRef"));
    }
    // Compares by identity over the first fCount entries; slots beyond the count are not read.
    static bool Lists(const ooNativeThreadGroup::List& list, ooObject* object) {
        for (int32_t i = 0; i < list.fCount; ++i)
            if (list.fArray[i] == object) return true;
        return false;
    }
};

TEST_F(MainThreadObjectsTest, MainThreadGetsItsGroupsAndThreadObject) {
    // Drops the Thread object the fixture attached, so the object found afterwards must be the one
    // CreateMainJavaObjects made.
    fMain->fJavaThread = nullptr;
    EXPECT_EQ(ThrownName([&] { CreateMainJavaObjects(fMain); }), "");
    ooObject* javaThread = fMain->fJavaThread;
    ASSERT_NE(javaThread, nullptr);
    EXPECT_STREQ(ooObject_ClassName(javaThread), "java/lang/Thread");
    EXPECT_EQ(Text(*RefField(javaThread, "name")), "main");
    EXPECT_EQ(Text(fMain->fName), "main") << "the record takes its name from the object";
    EXPECT_EQ(*IntField(javaThread, "ismain"), 1);
    EXPECT_EQ(*IntField(javaThread, "priority"), fMain->fPriority);
    EXPECT_EQ(*IntField(javaThread, "daemon"), 0);
    // The link has to hold in both directions: the record points to the object through
    // fJavaThread, and the object's int field holds the record's address.
    EXPECT_EQ(reinterpret_cast<ooThread*>(*IntField(javaThread, "nativeThread")), fMain);
    EXPECT_NE(*RefField(javaThread, "sleeper"), nullptr) << "the constructor made the sleeper";
    EXPECT_NE(*RefField(javaThread, "parker"), nullptr);

    // The groups are reached from the thread upwards: its group is "main", whose parent must be
    // the very object in ThreadGroup's static system field, and that one has no parent.
    ooObject* mainGroup = *RefField(javaThread, "group");
    ASSERT_NE(mainGroup, nullptr);
    EXPECT_EQ(Text(*RefField(mainGroup, "name")), "main");
    ooObject* systemGroup = *static_cast<ooObject**>(WellKnownStaticField(ooWK_java_lang_ThreadGroup_system));
    ASSERT_NE(systemGroup, nullptr);
    EXPECT_EQ(*RefField(mainGroup, "parent"), systemGroup);
    EXPECT_EQ(*RefField(systemGroup, "parent"), nullptr);
    EXPECT_EQ(Text(*RefField(systemGroup, "name")), "system");

    ASSERT_NE(Record(systemGroup), nullptr);
    ASSERT_NE(Record(mainGroup), nullptr);
    // Membership is kept twice, as a Java reference from child to parent and as an entry in the
    // parent's native list. Checking the references alone would miss a constructor that skipped
    // the add natives.
    EXPECT_TRUE(Lists(Record(systemGroup)->fGroups, mainGroup)) << "the system group lists the main group";
    EXPECT_TRUE(Lists(Record(mainGroup)->fThreads, javaThread)) << "the main group lists the main thread";
    *static_cast<ooObject**>(WellKnownStaticField(ooWK_java_lang_ThreadGroup_system)) = nullptr;
}

}  // namespace
