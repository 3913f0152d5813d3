// %S, %O and %T: texts of strings, objects and threads, their "invalid" forms, and the
// scratch buffers of long strings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Numeric/Printf/ooPrintfCallback.h"
#include "Numeric/Printf/ooPrintfVMSupport.h"
#include "varne.h"

namespace {

// A stand-in for the object model: a string object with its modified-UTF-8 text.
struct FakeString {
    const char* fHeld;  // the text the string already holds, or null
    std::string fText;  // the text made from its characters
};
struct FakeThread {
    FakeString* fName;
};

FakeString sShort = {nullptr, "short text"};
FakeString sHeld = {"held text", "other"};
FakeString sThreadName = {nullptr, "worker-1"};
FakeThread sNamedThread = {&sThreadName};
FakeThread sUnnamedThread = {nullptr};
// 3003 characters; the closing "end" shows whether the tail survived.
FakeString sLong = {nullptr, std::string(3000, 'L') + "end"};
int sObject;

// Decides by address alone and never reads through the pointer, so a test can pass the address of
// any local variable as a bad reference. Thread records are not listed here.
bool IsObject(const void* r) {
    return r == &sShort || r == &sHeld || r == &sThreadName || r == &sLong || r == &sObject;
}
const char* HeldText(const void* s) { return static_cast<const FakeString*>(s)->fHeld; }
// Counts the terminating null, so "short text" reports 11 for its 10 characters.
uint32_t UTFSize(const void* s) {
    return static_cast<uint32_t>(static_cast<const FakeString*>(s)->fText.size() + 1);
}
// Copies without terminating a cut text: the engine must terminate it itself.
void CopyUTF(const void* s, char* buffer, uint32_t size) {
    const std::string& text = static_cast<const FakeString*>(s)->fText;
    // When size is smaller than the text plus its null, exactly size bytes are copied and the last
    // one is a character: sLong needs 3004 bytes, so a 1000-byte buffer would end in an L.
    size_t n = text.size() + 1 < size ? text.size() + 1 : size;
    std::memcpy(buffer, text.c_str(), n);
}
const char* ClassName(const void*) { return "java/lang/Object"; }
const void* ThreadName(const void* t) { return static_cast<const FakeThread*>(t)->fName; }

// Every live object counts as a string and every pointer as a thread record.
const ooPrintfVMSupport kSupport = {IsObject,  HeldText,   UTFSize, CopyUTF,
                                    ClassName, ThreadName, nullptr, nullptr};

// Board hooks that count system chunks and can refuse them.
int sChunksLive;
bool sRefuseChunks;
int CountingAlloc(BSP*, void** result, uint32_t size) {
    // A nonzero return is the refusal; result is left unwritten and the live count stays put.
    if (sRefuseChunks) return 1;
    *result = std::malloc(size);
    ++sChunksLive;
    return 0;
}
void CountingFree(BSP*, void* block) {
    std::free(block);
    --sChunksLive;
}

class PrintfVMText : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&fBSP, 0, sizeof fBSP);
        fBSP.version = VARNE_BSP_VERSION;
        fBSP.SystemAlloc = CountingAlloc;
        fBSP.SystemFree = CountingFree;
        VarneSetBSP(&fBSP);
        sChunksLive = 0;
        sRefuseChunks = false;
        ooPrintf_SetVMSupport(&kSupport);
    }
    // fBSP is a member and dies with the fixture after this call, so it is replaced as the board
    // structure here. The support table goes too, so that later tests do not start with the fake
    // one.
    void TearDown() override {
        ooPrintf_SetVMSupport(nullptr);
        VarneSetBSP(nullptr);
    }
    std::string Format(const char* format, const void* a, const void* b = nullptr,
                       const void* c = nullptr) {
        static char buffer[10000];
        // The '#' fill keeps a missing terminator from being hidden by nulls left in the static
        // buffer: the returned text would then run on into '#' characters.
        std::memset(buffer, '#', sizeof buffer);
        oosnprintf(buffer, sizeof buffer, format, a, b, c);
        return buffer;
    }
    BSP fBSP;
};

std::string Hex(const void* p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

TEST_F(PrintfVMText, NullReferences) {
    EXPECT_EQ(Format("%S|%O|%T", nullptr, nullptr, nullptr), "(null)|(null)|(null)");
    EXPECT_EQ(Format("%8S|", nullptr), "  (null)|");
}

TEST_F(PrintfVMText, Strings) {
    EXPECT_EQ(Format("%S", &sShort), "short text");
    EXPECT_EQ(Format("%S", &sHeld), "held text");
    // The text has 10 characters: precision 5 leaves "short", and width 12 with the minus flag
    // adds two spaces on the right.
    EXPECT_EQ(Format("%.5S|%-12S|", &sShort, &sShort), "short|short text  |");
    int notAnObject;
    EXPECT_EQ(Format("%S", &notAnObject), "(invalid:0x" + Hex(&notAnObject) + ")");
}

TEST_F(PrintfVMText, ObjectsAndThreads) {
    EXPECT_EQ(Format("%O", &sObject), "0x" + Hex(&sObject) + ":java/lang/Object");
    int notAnObject;
    EXPECT_EQ(Format("%O", &notAnObject), "0x" + Hex(&notAnObject) + ":<INVALID>");
    EXPECT_EQ(Format("%T", &sNamedThread), "worker-1");
    EXPECT_EQ(Format("%T", &sUnnamedThread), "(unnamed:0x" + Hex(&sUnnamedThread) + ")");
    EXPECT_EQ(Format("%.3T", &sNamedThread), "wor");
}

TEST_F(PrintfVMText, WithoutTheObjectModelNothingIsRead) {
    ooPrintf_SetVMSupport(nullptr);
    EXPECT_EQ(Format("%S", &sShort), "(invalid:0x" + Hex(&sShort) + ")");
    EXPECT_EQ(Format("%O", &sObject), "0x" + Hex(&sObject) + ":<INVALID>");
    EXPECT_EQ(Format("%T", &sNamedThread), "(unnamed:0x" + Hex(&sNamedThread) + ")");
}

TEST_F(PrintfVMText, LongStringUsesOneHeapBufferReleasedAtTheEnd) {
    std::string text = Format("%S%S", &sLong, &sLong);
    EXPECT_EQ(text, sLong.fText + sLong.fText);
    // Back at zero: every chunk CountingAlloc handed out during the call was returned through
    // CountingFree.
    EXPECT_EQ(sChunksLive, 0);
}

TEST_F(PrintfVMText, LongStringWithoutMemoryIsCutAndTerminated) {
    sRefuseChunks = true;
    std::string text = Format("%S|", &sLong);
    // CopyUTF writes no null into a cut text, so the '|' straight after the last L shows that the
    // engine ended it. The 999 characters and their null make 1000 bytes.
    EXPECT_EQ(text, std::string(999, 'L') + "|");
}

}  // namespace
