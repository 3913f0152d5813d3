// The native-call stub generator, read back by a disassembler: for argument kinds of
// every width (one-word, two-word, none, the widest reach of 8-bit displacements) the
// emitted bytes decode to the intended instruction sequence, with the three relative
// displacements landing on the entry label, the function and the result label.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Execution/Linkage/ooCodeOutput.h"
#include "Execution/Interpreter/ooNativeCallStub.h"

namespace {

// Arbitrary targets; the stub is only decoded, never run.
const uint32_t kEntry = 0x11110000;
const uint32_t kFunction = 0x22220000;
const uint32_t kResult = 0x33330000;

// Packs nibbles two to a byte, high nibble first, and ends them with 0.
std::vector<uint8_t> Kinds(std::initializer_list<uint8_t> nibbles) {
    std::vector<uint8_t> packed((nibbles.size() + 2) / 2, 0);
    size_t i = 0;
    for (uint8_t n : nibbles) {
        packed[i / 2] = static_cast<uint8_t>(packed[i / 2] | (i % 2 == 0 ? n << 4 : n));
        ++i;
    }
    return packed;
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// The instructions objdump reads from the bytes (loaded at address), spacing collapsed;
// empty when no disassembler could be run.
std::vector<std::string> Disassemble(const std::vector<uint8_t>& bytes, uint32_t address) {
    char path[] = "/tmp/varne-stub-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return {};
    bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    std::vector<std::string> lines;
    if (written) {
        std::string command =
            "objdump -D -b binary -m i386 --adjust-vma=" + Hex(address) + " " + path + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe != nullptr) {
            char line[512];
            while (std::fgets(line, sizeof line, pipe) != nullptr) {
                // "    1000:\te8 00 00 00 00       \tcall   0x1005"
                std::string text(line);
                size_t first = text.find(":\t");
                if (first == std::string::npos) continue;
                size_t second = text.find('\t', first + 2);
                if (second == std::string::npos) continue;
                std::istringstream words(text.substr(second + 1));
                std::string word, joined;
                while (words >> word) joined += (joined.empty() ? "" : " ") + word;
                // Older disassemblers spell pushes of memory operands with a size suffix.
                if (joined.compare(0, 6, "pushl ") == 0) joined = "push " + joined.substr(6);
                lines.push_back(joined);
            }
            pclose(pipe);
        }
    }
    unlink(path);
    return lines;
}

struct StubCase {
    const char* name;
    std::vector<uint8_t> kinds;
    uint16_t words;
    std::vector<std::string> pushes;  // between "mov 0xc(%ebp),%ebx" and the call
    const char* widen;                // after the call, or null
    const char* pop;                  // the add that pops the arguments
};

std::vector<std::string> Expected(const StubCase& c) {
    std::vector<std::string> lines = {"call " + Hex(kEntry), "push %ebp", "mov %esp,%ebp", "push %ebx",
                                      "mov 0xc(%ebp),%ebx"};
    lines.insert(lines.end(), c.pushes.begin(), c.pushes.end());
    lines.push_back("call " + Hex(kFunction));
    if (c.widen != nullptr) lines.push_back(c.widen);
    lines.push_back(c.pop);
    for (const char* tail : {"lea -0x4(%ebp),%esp", "mov %ebx,%ecx", "pop %ebx", "pop %ebp"}) lines.push_back(tail);
    lines.push_back("jmp " + Hex(kResult));
    return lines;
}

TEST(NativeCallStub, EmittedBytesDecodeToTheCallSequence) {
    // The last argument is the top of the operand stack ([ebx+0]); a long or double
    // pushes its high word, 4 bytes deeper, first.
    std::vector<std::string> sixteenLongs;
    for (int d = 0; d < 128; d += 8) {
        sixteenLongs.push_back("push " + Hex(d + 4) + "(%ebx)");
        sixteenLongs.push_back("push " + Hex(d) + "(%ebx)");
    }
    const std::vector<StubCase> cases = {
        {"static (IJ)B", Kinds({2, 5, 8}), 3, {"push 0x4(%ebx)", "push 0x0(%ebx)", "push 0x8(%ebx)"},
         "movsbl %al,%eax", "add $0xc,%ebx"},
        {"instance (DLjava/lang/Object;F)C", Kinds({4, 7, 9, 7, 6}), 5,
         {"push 0x0(%ebx)", "push 0x4(%ebx)", "push 0xc(%ebx)", "push 0x8(%ebx)", "push 0x10(%ebx)"},
         "movzwl %ax,%eax", "add $0x14,%ebx"},
        {"static ()V", Kinds({1}), 0, {}, nullptr, "add $0x0,%ebx"},
        {"static (S)S", Kinds({3, 3}), 1, {"push 0x0(%ebx)"}, "movswl %ax,%eax", "add $0x4,%ebx"},
        {"static (F)D", Kinds({9, 6}), 1, {"push 0x0(%ebx)"}, nullptr, "add $0x4,%ebx"},
        {"static sixteen longs, J", Kinds({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}), 32, sixteenLongs,
         nullptr, "add $0x80,%ebx"},
    };
    for (const StubCase& c : cases) {
        ooX86Output out;
        ooNativeStubFixups fixups;
        ASSERT_TRUE(EmitNativeCallStub(&out, c.kinds.data(), c.words, &fixups)) << c.name;
        std::vector<uint8_t> code(out.Start(), out.Start() + out.Size());
        PatchNativeCallStub(code.data(), fixups, reinterpret_cast<void*>(kEntry),
                            reinterpret_cast<void*>(kFunction), reinterpret_cast<void*>(kResult));
        std::vector<std::string> lines = Disassemble(code, reinterpret_cast<uint32_t>(code.data()));
        if (lines.empty()) GTEST_SKIP() << "objdump could not be run to decode the stub";
        EXPECT_EQ(lines, Expected(c)) << c.name;
    }
}

TEST(NativeCallStub, ArgumentsBeyondEightBitDisplacementsOrInconsistentKindsAreRefused) {
    ooX86Output out;
    ooNativeStubFixups fixups;
    // Seventeen longs: the first one's high word would lie 132 bytes up.
    std::vector<uint8_t> seventeen = Kinds({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
    EXPECT_FALSE(EmitNativeCallStub(&out, seventeen.data(), 34, &fixups));
    // 33 ints: the first lies at 128.
    std::vector<uint8_t> ints(18, 0x55);
    ints[0] = 0x15;
    ints[17] = 0x00;
    EXPECT_FALSE(EmitNativeCallStub(&out, ints.data(), 33, &fixups));
    // Kinds that do not add up to the method's argument words.
    std::vector<uint8_t> two = Kinds({5, 5, 5});
    EXPECT_FALSE(EmitNativeCallStub(&out, two.data(), 3, &fixups));
}

}  // namespace
