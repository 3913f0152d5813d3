// Recording a throwable's stack and reading it back, over hand-built interpreter frames of
// real fixture methods: which frames a fill keeps, their methods, offsets and lines, the
// StackTraceElement and text forms, and the checks that keep a damaged record from being
// read as addresses.
#include "StackTraceFixture.h"

#include <initializer_list>

#include "Execution/Errors/ooStackTrace.h"
#include "Execution/Errors/ooThrowTrace.h"
#include "Native/Throwables/ooThrowableNatives.h"

namespace {

// Fills throwables over hand-built stacks and checks the resulting records three ways: entry by
// entry, as StackTraceElement objects and as text. A record is an int array with the frame count
// first and then three words per frame, for the method's address, the line and the bytecode
// offset. The stack is linked only while a fill runs; everything after it works from the record
// alone. The last test skips the fill and writes the words itself, to see which records are
// refused. The constant is the signature of the constructors that take one String.
const char kString[] = "(Ljava/lang/String;)V";

// What one recorded frame should be: the method's name and the marker of its line.
struct Expected {
    const char* fMethod;
    const char* fFile;
    const char* fMarker;
};

class StackTraces : public StackTraceWorld {
protected:
    // The construction of a Failure("...") made in Chain.deep, called from middle and top.
    std::vector<StoppedAt> FailureFromDeep() {
        // The list runs from the newest frame down, so the superclasses' constructors come before
        // Failure's. Of the seven frames the first four belong to the construction, and a fill
        // should keep the other three.
        ooClass* throwable = Load("java/lang/Throwable");
        ooClass* exception = Load("java/lang/Exception");
        ooClass* runtime = Load("java/lang/RuntimeException");
        return {At(throwable, "<init>", kString),        At(exception, "<init>", kString),
                At(runtime, "<init>", kString),          At(fFailure, "<init>", kString),
                At(fChain, "deep", "()V"),               At(fChain, "middle", "()V"),
                At(fChain, "top", "()V")};
    }

    // The same three callers with no constructor above them, for fills that are not part of a
    // construction.
    std::vector<StoppedAt> CallersOnly() {
        return {At(fChain, "deep", "()V"), At(fChain, "middle", "()V"), At(fChain, "top", "()V")};
    }

    ooObject* NewFailure() { return ooObject_New(fFailure, false); }

    // Fills the throwable over the frames and returns its record (null when none).
    ooArray* Fill(const std::vector<StoppedAt>& frames, ooObject* throwable, bool skip) {
        // The destructor unlinks the frames when Fill returns, so no test leaves them on the
        // thread.
        HandBuiltStack stack(frames);
        Thrown thrown = CatchThrow([&] { throwable = FillInStackTrace(throwable, skip); });
        EXPECT_EQ(thrown.fTag, nullptr);
        // A throw has already failed the test, and null then stops ExpectRecord at its first
        // assertion.
        return thrown.fTag == nullptr ? ThrowableStackTrace(throwable) : nullptr;
    }

    void ExpectRecord(ooArray* record, std::initializer_list<Expected> expected, const std::string& label) {
        ASSERT_NE(record, nullptr) << label;
        ASSERT_EQ(StackTraceFrameCount(record), static_cast<int32_t>(expected.size())) << label;
        // One count word and three words per frame with nothing to spare: three frames make
        // exactly 10 words, and an empty trace is a record of 1 word, not a null one.
        ASSERT_EQ(record->fLength, 1 + 3 * static_cast<int32_t>(expected.size())) << label;
        int32_t i = 0;
        for (const Expected& e : expected) {
            ooStackTraceEntry entry{};
            ASSERT_TRUE(StackTraceEntryAt(record, i, &entry)) << label << " frame " << i;
            EXPECT_EQ(Text(entry.fMethod->fName), e.fMethod) << label << " frame " << i;
            EXPECT_EQ(entry.fLine, MarkedLine(e.fFile, e.fMarker)) << label << " frame " << i;
            // The offset is the invoke instruction the frame stopped at.
            const uint8_t* code = entry.fMethod->fByteCode->Code();
            // Checked before the offset is used as an index: a record may hold -1 for an unknown
            // offset.
            ASSERT_GE(entry.fOffset, 0) << label;
            uint8_t op = code[entry.fOffset];
            EXPECT_TRUE(op == kJOP_invokespecial || op == kJOP_invokestatic || op == kJOP_invokevirtual)
                << label << " frame " << i << " offset " << entry.fOffset;
            ++i;
        }
    }
};

TEST_F(StackTraces, AFillKeepsTheCallersOfTheConstructionAndDropsItsConstructors) {
    ooClass* refilled = Load("traces/Refilled");
    ooClass* throwable = Load("java/lang/Throwable");
    ooClass* exception = Load("java/lang/Exception");
    ASSERT_NE(refilled, nullptr);
    StoppedAt deep = At(fChain, "deep", "()V"), middle = At(fChain, "middle", "()V"), top = At(fChain, "top", "()V");
    // Stops at the second invoke of Chain's constructor, the one on the line marked chain-init.
    StoppedAt chainInit = At(fChain, "<init>", "()V", 1);
    // A construction whose newest frame is the class's own fillInStackTrace, with three
    // constructors below it. All four frames have to go, which leaves refilled and top.
    std::vector<StoppedAt> overridden = {At(refilled, "fillInStackTrace", "()Ljava/lang/Throwable;"),
                                         At(throwable, "<init>", "()V"), At(exception, "<init>", "()V"),
                                         At(refilled, "<init>", "()V"), At(fChain, "refilled", "()Ljava/lang/Throwable;"),
                                         top};
    std::vector<StoppedAt> refill = {At(fChain, "refill", "(Ljava/lang/Throwable;)Ljava/lang/Throwable;"), top};
    const Expected kDeep = {"deep", "Chain.java", "deep"}, kMiddle = {"middle", "Chain.java", "middle"},
                   kTop = {"top", "Chain.java", "top"};
    struct Case {
        const char* fLabel;
        std::vector<StoppedAt> fFrames;
        ooClass* fThrowableClass;
        // True stands for a fill made by a constructor. It drops everything down to the end of the
        // constructor frames, whatever their class, so Chain's <init> goes too, and with no
        // constructor on the stack nothing is left. False drops only the newest frames that belong
        // to this throwable's own construction, so Chain's <init> stays when a Failure is filled.
        bool fSkip;
        std::initializer_list<Expected> fExpected;
    } cases[] = {
        {"constructor-time fill", FailureFromDeep(), fFailure, true, {kDeep, kMiddle, kTop}},
        {"fillInStackTrace called by the constructor", FailureFromDeep(), fFailure, false, {kDeep, kMiddle, kTop}},
        {"constructor-time fill without a constructor", CallersOnly(), fFailure, true, {}},
        {"explicit fill from plain methods", CallersOnly(), fFailure, false, {kDeep, kMiddle, kTop}},
        {"constructor-time fill in another class's constructor", {chainInit, middle, top}, fFailure, true,
         {kMiddle, kTop}},
        {"explicit fill in another class's constructor", {chainInit, middle, top}, fFailure, false,
         {{"<init>", "Chain.java", "chain-init"}, kMiddle, kTop}},
        {"override that calls its superclass's fill", overridden, refilled, false,
         {{"refilled", "Chain.java", "refilled"}, kTop}},
        {"fill of a throwable made elsewhere", refill, fFailure, false,
         {{"refill", "Chain.java", "refill"}, kTop}},
        {"a single frame", {deep}, fFailure, false, {kDeep}},
    };
    for (Case& c : cases) {
        // Each case gets a new object, so no record from an earlier case can stand in for one that
        // was not made.
        ooObject* made = ooObject_New(c.fThrowableClass, false);
        ExpectRecord(Fill(c.fFrames, made, c.fSkip), c.fExpected, c.fLabel);
    }
}

TEST_F(StackTraces, AFillClearsTheElementCacheAndListsOnlyCollectableClasses) {
    ooObject* made = NewFailure();
    // These are addresses of the fields inside the object, so reading through them after a fill
    // shows what the fill stored.
    ooObject** cache = static_cast<ooObject**>(WellKnownField(ooWK_java_lang_Throwable_stackTrace, made));
    ooObject** classes = static_cast<ooObject**>(WellKnownField(ooWK_java_lang_Throwable_collectables, made));
    *cache = made;  // any non-null object stands for an earlier StackTraceElement[]
    ooArray* record = Fill(FailureFromDeep(), made, true);
    ASSERT_NE(record, nullptr);
    // Elements cached for an earlier trace would no longer match the new record, so a fill has to
    // clear them.
    EXPECT_EQ(*cache, nullptr);
    EXPECT_EQ(*classes, nullptr) << "system classes are never unloaded: no collectables";

    // With a class loader behind traces/Chain its three frames keep it alive.
    fChain->fClassLoader = made;
    record = Fill(FailureFromDeep(), made, true);
    // Taken away right after the fill and before any assertion can leave the test. The list was
    // made during the fill and does not need the loader any more.
    fChain->fClassLoader = nullptr;
    ASSERT_NE(*classes, nullptr);
    ooArray* kept = static_cast<ooArray*>(*classes);
    // One entry per kept frame and not per class: deep, middle and top are all methods of Chain,
    // so it is listed three times. The dropped constructors add nothing.
    ASSERT_EQ(kept->fLength, 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(kept->fClass[i], fChain) << i;
}

TEST_F(StackTraces, ElementsNameTheClassMethodFileAndLine) {
    ooObject* made = NewFailure();
    ooArray* record = Fill(FailureFromDeep(), made, true);
    ASSERT_NE(record, nullptr);
    ooClass* element = Load("java/lang/StackTraceElement");
    // Index 0 is the newest frame that was kept, Chain.deep, not the newest on the hand-built
    // stack, which was Throwable's constructor.
    struct Case {
        int32_t fIndex;
        const char* fMethod;
        const char* fMarker;
    } cases[] = {{0, "deep", "deep"}, {1, "middle", "middle"}, {2, "top", "top"}};
    for (const Case& c : cases) {
        ooObject* e = nullptr;
        Thrown thrown = CatchThrow([&] { e = MakeStackTraceElement(record, c.fIndex); });
        ASSERT_EQ(thrown.fTag, nullptr) << c.fIndex;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Class(), element);
        EXPECT_EQ(Text(FieldValue<ooObject*>(e, element, "declaringClass")), "traces.Chain");
        EXPECT_EQ(Text(FieldValue<ooObject*>(e, element, "methodName")), c.fMethod);
        EXPECT_EQ(Text(FieldValue<ooObject*>(e, element, "fileName")), "Chain.java");
        EXPECT_EQ(FieldValue<int32_t>(e, element, "lineNumber"), MarkedLine("Chain.java", c.fMarker));
        // A Java boolean, read as a single byte.
        EXPECT_EQ(FieldValue<uint8_t>(e, element, "nativeMethod"), 0);
    }

    // A class compiled without debug information: no file, and the offset in place of the line.
    ooStackTraceEntry entry{};
    ASSERT_TRUE(StackTraceEntryAt(record, 0, &entry));
    ClassDebugInfo* info = fChain->fDebugInfo;
    // The debug information is missing only for this one call and is put back before the
    // assertions, so that a failing one cannot leave the shared class without it.
    fChain->fDebugInfo = nullptr;
    ooObject* e = nullptr;
    Thrown thrown = CatchThrow([&] { e = MakeStackTraceElement(record, 0); });
    fChain->fDebugInfo = info;
    ASSERT_EQ(thrown.fTag, nullptr);
    EXPECT_EQ(FieldValue<ooObject*>(e, element, "fileName"), nullptr);
    EXPECT_EQ(FieldValue<int32_t>(e, element, "lineNumber"), entry.fOffset);
    EXPECT_NE(entry.fOffset, entry.fLine) << "the case tells the two apart";
}

TEST_F(StackTraces, TheTextFormGivesSignatureFileLineAndOffset) {
    ooObject* made = NewFailure();
    ooArray* record = Fill(FailureFromDeep(), made, true);
    ASSERT_NE(record, nullptr);
    ooStackTraceEntry entry{};
    ASSERT_TRUE(StackTraceEntryAt(record, 0, &entry));
    int line = MarkedLine("Chain.java", "deep");
    // The base of the offset is a global option, so its old value is kept and put back after the
    // rows have changed it.
    bool decimalBefore = gCmdLineArgs.fDecimalOffsets;
    // Both rows describe the same frame and differ only in how the offset is written: an offset of
    // 26 would end the text in :0x1a in the first and in :26 in the second.
    struct Case {
        bool fDecimal;
        std::string fExpected;
    } cases[] = {
        {false, "\tat traces/Chain.deep()V (Chain.java:" + std::to_string(line) + ":0x" +
                    ([&] { char b[16]; std::snprintf(b, sizeof b, "%x", entry.fOffset); return std::string(b); })() + ")"},
        {true, "\tat traces/Chain.deep()V (Chain.java:" + std::to_string(line) + ":" + std::to_string(entry.fOffset) + ")"},
    };
    for (const Case& c : cases) {
        gCmdLineArgs.fDecimalOffsets = c.fDecimal;
        ooString* text = nullptr;
        Thrown thrown = CatchThrow([&] { text = StackTraceLineToString(record, 0); });
        ASSERT_EQ(thrown.fTag, nullptr);
        EXPECT_EQ(Text(text), c.fExpected);
    }
    gCmdLineArgs.fDecimalOffsets = decimalBefore;

    // An entry without line and offset.
    ooArray* unknown = nullptr;
    // Four words are a record of one frame, built by hand because a fill over these fixture
    // methods gives real lines and offsets.
    CatchThrow([&] { unknown = ooArray_New(WellKnownClass(ooWK_int_Array), 4); });
    ASSERT_NE(unknown, nullptr);
    unknown->fInt[0] = 1;
    // The address is stored as one 32-bit word, so a record can only name a method whose address
    // fits in 32 bits.
    unknown->fInt[1] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(entry.fMethod));
    unknown->fInt[2] = -1;
    unknown->fInt[3] = -1;
    ooString* text = nullptr;
    CatchThrow([&] { text = StackTraceLineToString(unknown, 0); });
    // The file name comes from the method's class and is still printed; "(unknown)" takes the
    // place of line and offset together.
    EXPECT_EQ(Text(text), "\tat traces/Chain.deep()V (Chain.java (unknown))");
}

// A record is read only within its count, and its count only within its length: whatever
// the words say, no index outside the recorded frames reaches an address.
TEST_F(StackTraces, EveryReadOfARecordIsCheckedAgainstItsCountAndLength) {
    ooMethod* deep = Method(fChain, "deep", "()V");
    int32_t method = static_cast<int32_t>(reinterpret_cast<uintptr_t>(deep));
    // An entry is readable when 0 <= index < count, 1 + 3 * count fits the length and the method
    // word is not 0. A count of 2 needs 7 words, so with 4 or 5 words even index 0 is refused. The
    // wrapping count is chosen for 32-bit arithmetic: 3 * 0x55555556 is 0x100000002, which is cut
    // to 2, and 1 + 2 = 3 would seem to fit into 4 words.
    struct Case {
        const char* fLabel;
        std::vector<int32_t> fWords;  // empty: no record at all
        int32_t fIndex;
        // One answer for all three readers: the direct read returns it, and the two natives throw
        // exactly when it is false.
        bool fReadable;
    } cases[] = {
        {"first of one frame", {1, method, 3, 12}, 0, true},
        {"past the count", {1, method, 3, 12}, 1, false},
        {"negative index", {1, method, 3, 12}, -1, false},
        {"largest index", {1, method, 3, 12}, 0x7FFFFFFF, false},
        {"count beyond the length", {2, method, 3, 12}, 0, false},
        {"count beyond the length, second frame", {2, method, 3, 12, method}, 1, false},
        {"count large enough to wrap", {0x55555556, method, 3, 12}, 0, false},
        {"negative count", {-1, method, 3, 12}, 0, false},
        {"empty record", {0}, 0, false},
        {"no method word", {1, 0, 3, 12}, 0, false},
        {"no record", {}, 0, false},
    };
    ooObject* made = NewFailure();
    // This is the field stacktrace, which holds the record. The one spelled stackTrace holds the
    // cached elements.
    ooObject** field = static_cast<ooObject**>(WellKnownField(ooWK_java_lang_Throwable_stacktrace, made));
    for (const Case& c : cases) {
        ooArray* record = nullptr;
        if (!c.fWords.empty()) {
            CatchThrow([&] { record = ooArray_New(WellKnownClass(ooWK_int_Array), static_cast<int32_t>(c.fWords.size())); });
            ASSERT_NE(record, nullptr);
            for (size_t i = 0; i < c.fWords.size(); ++i) record->fInt[i] = c.fWords[i];
        }
        ooStackTraceEntry entry{};
        EXPECT_EQ(StackTraceEntryAt(record, c.fIndex, &entry), c.fReadable) << c.fLabel;
        // The entry is looked at only after a successful read; what a refused one leaves in it is
        // not tested.
        if (c.fReadable) {
            EXPECT_EQ(entry.fMethod, deep) << c.fLabel;
        }
        // The natives read the record of the receiver's field.
        *field = record;
        // The native gets only the throwable and the index and finds the record through the field
        // set above. In the last row that field is null, which has to end in a throw as well.
        Thrown asElement = CatchThrow([&] { java_lang_Throwable::traceGetElement(made, c.fIndex); });
        Thrown asText = CatchThrow([&] { java_lang_Throwable::traceToString(made, c.fIndex); });
        EXPECT_EQ(asElement.fTag == nullptr, c.fReadable) << c.fLabel;
        EXPECT_EQ(asText.fTag == nullptr, c.fReadable) << c.fLabel;
    }
}

}  // namespace
