// Stack traces recorded by running Java code: the fixture methods are called through the
// call glue, their throwables' constructors reach the Throwable natives through the
// interpreter's native calls, and the records are read back: methods, lines and which
// frames were left out, for plain methods, constructors and static initialisers.
#include "StackTraceFixture.h"

#include <initializer_list>

#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooStackTrace.h"
#include "Execution/Errors/ooThrowTrace.h"
#include "Native/Tables/ooBuiltinNatives.h"

namespace {

// Calls static methods of the Java fixture class and compares the stack traces their throwables
// recorded with the lines marked in the fixture sources. A throwable comes back either as the
// call's result or through a static field named made, which later calls overwrite, so a test reads
// it before making the next call. The record is then compared newest frame first, each row here
// giving one expected frame. The built-in natives are registered after the base set-up and before
// the first call, because the Java code reaches them while it runs.
struct Expected {
    const char* fClass;  // dotted, as StackTraceElement names it
    const char* fMethod;
    const char* fFile;
    const char* fMarker;
};

class RecordedByJava : public StackTraceWorld {
protected:
    void SetUp() override {
        StackTraceWorld::SetUp();
        RegisterBuiltinNatives();
    }

    // Calls a static method of traces/Chain; fails the test on a throw.
    ooValue Call(const char* name, const char* signature, ooObject* argument = nullptr) {
        // This value is returned unchanged when the method is missing or throws, so the caller
        // gets a null object and its own assertion fails too.
        ooValue value{};
        ooMethod* method = Method(fChain, name, signature);
        // Method has already reported the missing method as a failure.
        if (method == nullptr) return value;
        Thrown thrown = CatchThrow([&] { value = CallMethodVarargs(method, nullptr, argument); });
        // The thrown value is an object under the object tag and a C string under the others, so
        // the tag's text is compared before the value is cast for the message.
        EXPECT_EQ(thrown.fTag, nullptr) << name << ": "
                                        << (thrown.fTag == nullptr                           ? ""
                                            : std::strcmp(thrown.fTag, kThrowTagObject) == 0 ? ooObject_ClassName(static_cast<ooObject*>(thrown.fValue))
                                                                                             : static_cast<const char*>(thrown.fValue));
        return value;
    }

    // Reads the static field made of the class. A missing field gives null, which ExpectRecord
    // reports under the test's label.
    ooObject* StaticMade(ooClass* cls) {
        ooField* field = nullptr;
        CatchThrow([&] { field = ooClass::FindField(cls, Intern("made"), nullptr, true, false); });
        EXPECT_NE(field, nullptr);
        // For a static field fAddress points at the value itself; instance fields are read through
        // their offset instead, as FieldValue does.
        return field != nullptr ? *static_cast<ooObject**>(field->fAddress) : nullptr;
    }

    void ExpectRecord(ooObject* throwable, std::initializer_list<Expected> expected, const char* label) {
        ASSERT_NE(throwable, nullptr) << label;
        ooArray* record = ThrowableStackTrace(throwable);
        ASSERT_NE(record, nullptr) << label;
        // The count has to match before the loop, so that every index it uses lies within the
        // record.
        ASSERT_EQ(StackTraceFrameCount(record), static_cast<int32_t>(expected.size())) << label;
        int32_t i = 0;
        for (const Expected& e : expected) {
            ooStackTraceEntry entry{};
            ASSERT_TRUE(StackTraceEntryAt(record, i, &entry)) << label;
            // GetNameString gives the dotted form, which is why the expected class names are
            // dotted although Load takes slashed ones.
            EXPECT_EQ(Text(ooClass::GetNameString(entry.fMethod->fClass)), e.fClass) << label << " frame " << i;
            EXPECT_EQ(Text(entry.fMethod->fName), e.fMethod) << label << " frame " << i;
            EXPECT_EQ(entry.fLine, MarkedLine(e.fFile, e.fMarker)) << label << " frame " << i;
            ++i;
        }
    }
};

TEST_F(RecordedByJava, ThrowablesRecordTheirMakersFramesWithTheirLines) {
    // middle calls deep, which makes the throwable, so deep comes first. The throwable's own
    // constructors must not appear.
    Call("middle", "()V");
    ExpectRecord(StaticMade(fChain), {{"traces.Chain", "deep", "Chain.java", "deep"},
                                      {"traces.Chain", "middle", "Chain.java", "middle"}},
                 "made two calls deep");

    // This call overwrites made. The <init> frame stays in the record because it is Chain's
    // constructor and not one of the throwable's.
    Call("make", "()Ltraces/Chain;");
    ExpectRecord(StaticMade(fChain), {{"traces.Chain", "<init>", "Chain.java", "chain-init"},
                                      {"traces.Chain", "make", "Chain.java", "make"}},
                 "made in a constructor");

    // The call has to come before the test touches the class: the record expects Chain.initialised
    // below <clinit>, so the static initialiser must run from that method.
    Call("initialised", "()Ljava/lang/Throwable;");
    ooClass* initialised = Load("traces/Initialised");
    ASSERT_NE(initialised, nullptr);
    ExpectRecord(StaticMade(initialised), {{"traces.Initialised", "<clinit>", "Initialised.java", "clinit"},
                                           {"traces.Chain", "initialised", "Chain.java", "initialised"}},
                 "made in a static initialiser");

    // Neither the overriding fillInStackTrace nor the constructors may show, which leaves the one
    // frame of refilled.
    ExpectRecord(Call("refilled", "()Ljava/lang/Throwable;").fValue.fObject,
                 {{"traces.Chain", "refilled", "Chain.java", "refilled"}}, "override calling its superclass's");
}

TEST_F(RecordedByJava, AnOverrideThatRecordsNothingLeavesNoRecordAndARefillReplacesIt) {
    ooObject* quiet = Call("quiet", "()Ljava/lang/Throwable;").fValue.fObject;
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(ThrowableStackTrace(quiet), nullptr);

    // The first record has two frames, deep and middle. After the refill exactly one is expected,
    // which proves that the old record was replaced and not extended.
    Call("middle", "()V");
    ooObject* made = StaticMade(fChain);
    ooObject* same = Call("refill", "(Ljava/lang/Throwable;)Ljava/lang/Throwable;", made).fValue.fObject;
    EXPECT_EQ(same, made) << "fillInStackTrace returns its receiver";
    ExpectRecord(made, {{"traces.Chain", "refill", "Chain.java", "refill"}}, "filled again elsewhere");
}

TEST_F(RecordedByJava, GetStackTraceGivesOneElementPerRecordedFrame) {
    ooArray* elements = static_cast<ooArray*>(Call("elements", "()[Ljava/lang/StackTraceElement;").fValue.fObject);
    ASSERT_NE(elements, nullptr);
    // The glue calls elements directly, so there is no Java caller below it and one element is the
    // whole trace.
    ASSERT_EQ(elements->fLength, 1);
    ooClass* element = Load("java/lang/StackTraceElement");
    ooObject* e = elements->fObject[0];
    EXPECT_EQ(Text(FieldValue<ooObject*>(e, element, "declaringClass")), "traces.Chain");
    EXPECT_EQ(Text(FieldValue<ooObject*>(e, element, "methodName")), "elements");
    EXPECT_EQ(Text(FieldValue<ooObject*>(e, element, "fileName")), "Chain.java");
    EXPECT_EQ(FieldValue<int32_t>(e, element, "lineNumber"), MarkedLine("Chain.java", "elements"));
}

TEST_F(RecordedByJava, SecurityManagerNativesCountFromTheirJavaCaller) {
    ooArray* context = static_cast<ooArray*>(Call("context", "()[Ljava/lang/Class;").fValue.fObject);
    ASSERT_NE(context, nullptr);
    ooClass* checker = Load("traces/Checker");
    // Index 0 is Checker, the Java class that asked, and index 1 is Chain, which called it.
    ASSERT_EQ(context->fLength, 2);
    EXPECT_EQ(context->fClass[0], checker);
    EXPECT_EQ(context->fClass[1], fChain);

    // The depths agree with the context above. SecurityManager gives -1: its native method is not
    // counted as a frame of its own.
    struct Case {
        const char* fName;
        int32_t fDepth;
    } cases[] = {{"traces.Checker", 0}, {"traces.Chain", 1}, {"java.lang.SecurityManager", -1}};
    for (const Case& c : cases) {
        ooObject* name = nullptr;
        CatchThrow([&] { name = ooString::NewFromCString(c.fName, -1); });
        EXPECT_EQ(Call("depthOf", "(Ljava/lang/String;)I", name).fValue.fLong, c.fDepth) << c.fName;
    }
}

}  // namespace
