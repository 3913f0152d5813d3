/*
 * Checks the text printed for a recorded stack trace and for the trace of a throw. The fixture
 * builds class, method and string records in memory, without a class loader, and lays the recorded
 * frames out as an int array. The printers write to a FILE, so Captured hands them a temporary
 * file and returns what they wrote for comparison. One class has debug information and the other
 * has none, which gives both forms of a source position.
 */
#include "Execution/Errors/ooThrowTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

namespace {

// A UTF-8 string with its text inline, as interned names are.
struct StaticString {
    // Points the string at the text held in this same object, so a StaticString must stay where it
    // was built and its text may have at most 63 bytes. The byte length sits above three low bits:
    // "app/Main" has 8 bytes and is stored as 64. Using n as the character count as well holds for
    // ASCII text only.
    explicit StaticString(const char* text) {
        std::memset(&fString, 0, sizeof fString);
        size_t n = std::strlen(text);
        std::memcpy(fText, text, n + 1);
        fString.fUTFText = reinterpret_cast<uint8_t*>(fText);
        fString.fUTFLengthFlags = static_cast<uint32_t>(n << 3);
        fString.fCharLength = static_cast<int32_t>(n);
    }
    ooString fString;
    char fText[64];
};

std::string Captured(const std::function<void(FILE*)>& print) {
    FILE* out = std::tmpfile();
    print(out);
    // What was written has to be flushed and the position set back to the start before the same
    // stream can be read.
    std::fflush(out);
    std::rewind(out);
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
    std::fclose(out);
    return text;
}

class ThrowTraceTest : public ::testing::Test {
protected:
    // Wires the records together by address. The second class keeps a null debug record, which is
    // what makes its frames print as unknown.
    void SetUp() override {
        fWithDebug.fName = &fMainName.fString;
        fWithDebug.fDebugInfo = &fDebug;
        fWithout.fName = &fOtherName.fString;
        fRun.fClass = &fWithDebug;
        fRun.fName = &fRunName.fString;
        fRun.fSignature = &fSignature.fString;
        fCall.fClass = &fWithout;
        fCall.fName = &fCallName.fString;
        fCall.fSignature = &fSignature.fString;
    }
    // An int[] of the recorded frames: the count, then method, offset and line per frame.
    ooArray* Recorded(std::vector<int32_t> words) {
        // The four extra words leave room for the array header in front of the elements. The array
        // lives in fStorage, so another call to Recorded overwrites the one returned before.
        fStorage.assign(4 + words.size(), 0);
        ooArray* array = reinterpret_cast<ooArray*>(fStorage.data());
        array->fLength = static_cast<int32_t>(words.size());
        std::copy(words.begin(), words.end(), array->fInt);
        return array;
    }
    // A method is recorded as its address in one int, which keeps the whole pointer only where
    // pointers are 32 bits wide.
    int32_t Word(ooMethod* method) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(method)); }

    StaticString fMainName{"app/Main"}, fOtherName{"app/Other"}, fRunName{"run"},
        fCallName{"call"}, fSignature{"()V"}, fFile{"Main.java"}, fDir{"src/app/"};
    ClassDebugInfo fDebug{&fFile.fString, &fDir.fString, 0};
    ooClass fWithDebug{}, fWithout{};
    ooMethod fRun{}, fCall{};
    std::vector<int32_t> fStorage;
};

TEST_F(ThrowTraceTest, RecordedFramesInEachStyle) {
    ooArray* trace = Recorded({3, Word(&fRun), 26, 12, Word(&fCall), -1, -1, Word(&fRun), 5, 7});
    EXPECT_EQ(Captured([&](FILE* out) { PrintRecordedFrames(out, trace, {false, false}); }),
              "\tat app/Main.run()V (Main.java:12:26)\n"
              "\tat app/Other.call()V ( (unknown))\n"
              "\tat app/Main.run()V (Main.java:7:5)\n");
    EXPECT_EQ(Captured([&](FILE* out) { PrintRecordedFrames(out, trace, {true, true}); }),
              "\tat app/Main.run()V (src/app/Main.java:12:0x1a)\n"
              "\tat app/Other.call()V ( (unknown))\n"
              "\tat app/Main.run()V (src/app/Main.java:7:0x5)\n");
}

TEST_F(ThrowTraceTest, ACountBeyondTheArrayPrintsOnlyTheFramesItHolds) {
    // The count claims 1000 frames, but the array has five words: the count, one whole frame and a
    // lone method word. The incomplete frame must not be printed.
    ooArray* trace = Recorded({1000, Word(&fRun), 1, 2, Word(&fCall)});
    EXPECT_EQ(Captured([&](FILE* out) { PrintRecordedFrames(out, trace, {false, false}); }),
              "\tat app/Main.run()V (Main.java:2:1)\n");
    // An empty array does not even hold a count, so there is nothing to read and nothing to print.
    EXPECT_EQ(Captured([&](FILE* out) { PrintRecordedFrames(out, Recorded({}), {false, false}); }), "");
}

TEST_F(ThrowTraceTest, ThrowTraceNamesTheClassButNeverTracesClassNotFound) {
    StaticString errorName{"java/lang/Error"}, notFoundName{"java/lang/ClassNotFoundException"};
    ooClass error{}, notFound{};
    error.fName = &errorName.fString;
    notFound.fName = &notFoundName.fString;
    // The class is found through the object's first word, which holds the address of a table whose
    // first entry is the class.
    ooVTable errorTable{&error, nullptr}, notFoundTable{&notFound, nullptr};
    ooObject thrown{reinterpret_cast<uintptr_t>(&errorTable), nullptr};
    ooObject missing{reinterpret_cast<uintptr_t>(&notFoundTable), nullptr};
    std::string trace = Captured([&](FILE* out) { TraceThrow(out, &thrown); });
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // whatever follows "at" is left open.
    EXPECT_EQ(trace.rfind("---=== EXCEPTION THROWN TRACE ===---\nException thrown java/lang/Error at\n", 0), 0u)
        << trace;
    EXPECT_EQ(Captured([&](FILE* out) { TraceThrow(out, &missing); }), "");
}

}  // namespace
