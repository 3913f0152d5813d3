// The file natives called directly on files in a temporary directory: open modes, reads,
// writes, positions, lengths, closing, and the exceptions each failure raises.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Native/IO/ooNativeFileChannel.h"
#include "Native/IO/ooNativeFileCommon.h"
#include "Native/IO/ooNativeFileDescriptor.h"
#include "Native/IO/ooNativeFileInputStream.h"
#include "Native/IO/ooNativeFileOutputStream.h"
#include "Native/IO/ooNativeRandomAccessFile.h"
#include "NativeFileFixture.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

const char kIn[] = "java/io/FileInputStream";
const char kOut[] = "java/io/FileOutputStream";
const char kRaf[] = "java/io/RandomAccessFile";
const char kChannel[] = "orvo/nio/channels/FileChannelImpl";

const char kIOException[] = "java/io/IOException";
const char kNotFound[] = "java/io/FileNotFoundException";
const char kNull[] = "java/lang/NullPointerException";
const char kBounds[] = "java/lang/ArrayIndexOutOfBoundsException";

// Takes the length explicitly, so zero bytes and 0xFF survive in the string. The region is not
// checked here; the caller must keep it inside the array.
std::string Bytes(ooArray* array, int32_t offset, int32_t length) {
    return std::string(reinterpret_cast<const char*>(array->fByte + offset), length);
}

// Copies to the start of the array, which must be at least as long as the text. Bytes beyond the
// text stay as they were.
void Fill(ooArray* array, const std::string& text) {
    std::memcpy(array->fByte, text.data(), text.size());
}

// How an open native is asked to open a file.
enum class Opener { kInput, kOutput, kOutputAppend, kRandomRead, kRandomWrite };

// Works on raw descriptors where a test looks at opening itself, and on Java stream objects where
// the natives find the descriptor through a field. Open gives the former, and Stream wraps its
// result into the latter.
class FileNatives : public NativeFileTest {
protected:
    // Opens through the native; the FileDescriptor's descriptor, or -1 with the thrown
    // class name in fThrown.
    int Open(Opener opener, ooString* name) {
        // Stays null when the native throws, which the return statement turns into -1.
        ooObject* descriptor = nullptr;
        fThrown = Thrown([&] {
            switch (opener) {
                case Opener::kInput: descriptor = java_io_FileInputStream::open(nullptr, name); break;
                case Opener::kOutput: descriptor = java_io_FileOutputStream::open(nullptr, name, 0); break;
                case Opener::kOutputAppend: descriptor = java_io_FileOutputStream::open(nullptr, name, 1); break;
                case Opener::kRandomRead: descriptor = java_io_RandomAccessFile::openFile(nullptr, name, 0); break;
                case Opener::kRandomWrite: descriptor = java_io_RandomAccessFile::openFile(nullptr, name, 1); break;
            }
        });
        return descriptor == nullptr ? -1 : ooNativeFileCommon::getFD(descriptor, false);
    }
    // Puts the name below the test's directory through PathOf. Tests that need a name passed on
    // exactly as it is call the overload with a Java string instead.
    int Open(Opener opener, const char* fileName) { return Open(opener, NewString(PathOf(fileName))); }

    // A stream object of the class over the file, opened by the native that class uses.
    ooObject* Stream(const char* className, Opener opener, const char* fileName) {
        int fd = Open(opener, fileName);
        // A failed open is reported here, but the object is still made, holding -1 like a closed
        // stream.
        EXPECT_NE(fd, -1) << fileName << ": " << fThrown;
        return NewHolder(className, fd);
    }

    // Overwritten by each Open, so a test that makes several opens must copy or check it before
    // the next one.
    std::string fThrown;
};

// Every open native with the mode it uses: what a file that held "abc" (or none) holds
// after "XY" is written at the position the open leaves.
TEST_F(FileNatives, OpenModesCreateTruncateAppendOrKeep) {
    // One way of opening, with or without an existing file, and the content expected afterwards.
    struct Case {
        Opener opener;
        bool exists;
        const char* after;  // null: the open fails with FileNotFoundException
    };
    // The rows tell the modes apart by what remains of "abc": kOutput truncates it, kOutputAppend
    // keeps all of it, and kRandomWrite overwrites from the start, so just the 'c' is left.
    const Case cases[] = {
        {Opener::kOutput, true, "XY"},
        {Opener::kOutput, false, "XY"},
        {Opener::kOutputAppend, true, "abcXY"},
        {Opener::kOutputAppend, false, "XY"},
        {Opener::kRandomWrite, true, "XYc"},
        {Opener::kRandomWrite, false, "XY"},  // created through the second try
        {Opener::kInput, false, nullptr},
        {Opener::kRandomRead, false, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row has its own file name, so a row that expects no file cannot find one left by an
        // earlier row.
        std::string name = "mode" + std::to_string(n++);
        if (c.exists) WriteFile(name.c_str(), "abc");
        int fd = Open(c.opener, name.c_str());
        if (c.after == nullptr) {
            EXPECT_EQ(fd, -1) << name;
            EXPECT_EQ(fThrown, kNotFound) << name;
            EXPECT_NE(access(PathOf(name.c_str()).c_str(), F_OK), 0) << name << " must not be created";
            continue;
        }
        ASSERT_NE(fd, -1) << name << ": " << fThrown;
        ooArray* data = NewBytes(2);
        Fill(data, "XY");
        EXPECT_EQ(Thrown([&] { ooNativeFileCommon::writeBytes(fd, data, 0, 2); }), "") << name;
        // No Java object owns this descriptor, so the test closes it with the system call.
        close(fd);
        EXPECT_EQ(ReadFile(name.c_str()), c.after) << name;
    }
}

// Seeks to 1 and to 0 before the two writes. Were the position respected, the bytes would replace
// '2' and '1'; in append mode both land after the '5', in the order written.
TEST_F(FileNatives, AppendWritesGoToTheEndWhereverThePositionIs) {
    WriteFile("log", "12345");
    int fd = Open(Opener::kOutputAppend, "log");
    ASSERT_NE(fd, -1);
    ooArray* data = NewBytes(1);
    Fill(data, "a");
    EXPECT_EQ(Thrown([&] {
        ooNativeFileCommon::seek(fd, 1);
        ooNativeFileCommon::writeBytes(fd, data, 0, 1);
        ooNativeFileCommon::seek(fd, 0);
        ooNativeFileCommon::writeByte(fd, 'b');
    }), "");
    close(fd);
    EXPECT_EQ(ReadFile("log"), "12345ab");
}

TEST_F(FileNatives, BadNamesAreRefusedBeforeAnyOpen) {
    // The cast selects the overload that takes a Java string, since a bare nullptr would fit both.
    EXPECT_EQ(Open(Opener::kInput, static_cast<ooString*>(nullptr)), -1);
    EXPECT_EQ(fThrown, kNull);
    EXPECT_EQ(Open(Opener::kOutput, static_cast<ooString*>(nullptr)), -1);
    EXPECT_EQ(fThrown, kNull);
    // Uses the Java string overload so that the empty name reaches the native as it is, without
    // passing through PathOf.
    EXPECT_EQ(Open(Opener::kRandomWrite, NewString("")), -1);
    EXPECT_EQ(fThrown, kNotFound);
    // Opening for output creates a missing file but not a missing directory.
    EXPECT_EQ(Open(Opener::kOutput, "missing-directory/file"), -1);
    EXPECT_EQ(fThrown, kNotFound);
    // The shared open reports a null path itself as FileNotFoundException.
    EXPECT_EQ(Thrown([&] { ooNativeFileCommon::openNativeFile(nullptr, "rb"); }), kNotFound);
    // A directory opens for reading on this system but cannot be written.
    EXPECT_EQ(Open(Opener::kOutput, NewString(fDirectory)), -1);
    EXPECT_EQ(fThrown, kNotFound);
}

// Reads one three-byte file in steps, then asks again at the end. The end of the file is reported
// as -1 by both forms of read and is not an exception.
TEST_F(FileNatives, SingleBytesAndArraysReadToTheEndThenGiveMinusOne) {
    WriteFile("data", std::string("ab\xff", 3));
    ooObject* in = Stream(kIn, Opener::kInput, "data");
    ooArray* buffer = NewBytes(8);
    int32_t first = 0, second = 0, count = 0, atEnd = 0, byteAtEnd = 0;
    EXPECT_EQ(Thrown([&] {
        first = java_io_FileInputStream::read_native(in);
        // Asks for 5 bytes at offset 3 when 2 are left, so the result is the short count 2 and the
        // bytes land at positions 3 and 4 of the buffer.
        count = java_io_FileInputStream::read_native(in, buffer, 3, 5);
        atEnd = java_io_FileInputStream::read_native(in, buffer, 0, 8);
        byteAtEnd = java_io_FileInputStream::read_native(in);
        // A zero length gives 0 even at the end of the file, where any other length gives -1.
        second = java_io_FileInputStream::read_native(in, buffer, 0, 0);
    }), "");
    EXPECT_EQ(first, 'a');
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Bytes(buffer, 3, 2), "b\xff");
    EXPECT_EQ(atEnd, -1);
    EXPECT_EQ(byteAtEnd, -1);
    EXPECT_EQ(second, 0);
    // A byte of 0xFF comes back as 255, not -1.
    WriteFile("ff", "\xff");
    ooObject* ff = Stream(kRaf, Opener::kRandomRead, "ff");
    int32_t value = 0;
    EXPECT_EQ(Thrown([&] { value = java_io_RandomAccessFile::read_native(ff); }), "");
    // Were the byte sign-extended, it would be -1 and look like the end of the file.
    EXPECT_EQ(value, 255);
}

// The region checks of the array read, in their order: a zero length wins over
// everything, a length past the array's room is cut when the file could not fill it.
TEST_F(FileNatives, ArrayReadRegionsAreCheckedOrClamped) {
    WriteFile("four", "wxyz");
    // One call of the array read: the buffer and region, whether the stream is closed first or the
    // array left out, and the exception or count expected.
    struct Case {
        int32_t arrayLength;
        int32_t offset;
        int32_t length;
        bool closed;
        bool nullArray;
        const char* thrown;
        int32_t result;
    };
    // Read the rows as pairs. With length 100 at offset 2, the 4 bytes left in the file fit the
    // room of 8 - 2 = 6 and the call succeeds; with length 10 and an array of 3, the same 4 bytes
    // do not fit and the call throws. The last rows use a closed stream to show which check comes
    // first.
    const Case cases[] = {
        {8, 0, 0, true, true, "", 0},          // zero length: 0 even closed and without array
        {8, 0, 3, false, true, kNull, 0},
        {8, 2, 100, false, false, "", 4},      // 4 bytes left fit the 6 of room: clamped
        {3, 0, 10, false, false, kBounds, 0},  // 4 bytes left do not fit 3
        {8, -1, 2, false, false, kBounds, 0},
        {8, 2, -1, false, false, kBounds, 0},
        {8, 0, 4, true, false, kIOException, 0},
        {8, 6, 4, true, false, kIOException, 0},  // cut to the room first, then found closed
        {8, 9, 1, true, false, kBounds, 0},       // no room at all, even on a closed file
    };
    for (const Case& c : cases) {
        // A new stream for each row, so the position starts at 0 and all 4 bytes are left.
        ooObject* in = Stream(kIn, Opener::kInput, "four");
        if (c.closed) java_io_FileInputStream::closeFD(in);
        ooArray* buffer = c.nullArray ? nullptr : NewBytes(c.arrayLength);
        // A value no row expects, so a native that returned without giving a count would not go
        // unnoticed.
        int32_t result = -7;
        std::string thrown = Thrown([&] { result = java_io_FileInputStream::read_native(in, buffer, c.offset, c.length); });
        EXPECT_EQ(thrown, c.thrown) << c.arrayLength << " " << c.offset << " " << c.length;
        if (thrown.empty()) {
            EXPECT_EQ(result, c.result) << c.arrayLength << " " << c.offset << " " << c.length;
        }
        // Just the clamped row has the result 4, and its offset is 2, which is why the bytes are
        // looked for there.
        if (c.result == 4) {
            EXPECT_EQ(Bytes(buffer, 2, 4), "wxyz");
        }
        // Rows with closed set reach this for the second time, which closeFD accepts.
        java_io_FileInputStream::closeFD(in);
    }
}

TEST_F(FileNatives, ClosingTwiceIsHarmlessAndClosedStreamsThrow) {
    WriteFile("c", "abc");
    ooObject* in = Stream(kIn, Opener::kInput, "c");
    // Remembered before the close, because the stream's own field holds -1 afterwards and the
    // system could no longer be asked about the descriptor.
    int fd = FDOf(in, kIn);
    EXPECT_EQ(Thrown([&] { java_io_FileInputStream::closeFD(in); }), "");
    EXPECT_EQ(FDOf(in, kIn), -1);
    // fcntl fails on a number that is no longer an open descriptor. This shows that the close
    // reached the system and did not merely reset the field.
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the descriptor itself is closed";
    EXPECT_EQ(Thrown([&] { java_io_FileInputStream::closeFD(in); }), "");
    EXPECT_EQ(Thrown([&] { java_io_FileInputStream::read_native(in); }), kIOException);
    EXPECT_EQ(Thrown([&] { java_io_FileInputStream::skip_native(in, 1); }), kIOException);
    int32_t available = -1;
    EXPECT_EQ(Thrown([&] { available = java_io_FileInputStream::available_native(in); }), "");
    // Just the sign is checked. The stream has no file to measure any more, so the exact number is
    // left open.
    EXPECT_GE(available, 0);

    ooObject* out = Stream(kOut, Opener::kOutput, "d");
    java_io_FileOutputStream::closeFD(out);
    java_io_FileOutputStream::closeFD(out);
    ooArray* data = NewBytes(2);
    EXPECT_EQ(Thrown([&] { java_io_FileOutputStream::write_native(out, 'x'); }), kIOException);
    EXPECT_EQ(Thrown([&] { java_io_FileOutputStream::write_native(out, data, 0, 2); }), kIOException);
    // A zero length returns before the closed stream is noticed, as it does for the array read.
    EXPECT_EQ(Thrown([&] { java_io_FileOutputStream::write_native(out, data, 0, 0); }), "");

    ooObject* raf = Stream(kRaf, Opener::kRandomWrite, "e");
    java_io_RandomAccessFile::closeFD(raf);
    EXPECT_EQ(Thrown([&] { java_io_RandomAccessFile::length_native(raf); }), kIOException);
    EXPECT_EQ(Thrown([&] { java_io_RandomAccessFile::seek_native(raf, 0); }), kIOException);
    EXPECT_EQ(Thrown([&] { java_io_RandomAccessFile::getFilePointer_native(raf); }), kIOException);
    EXPECT_EQ(Thrown([&] { java_io_RandomAccessFile::write_native(raf, 1); }), kIOException);
    EXPECT_EQ(Thrown([&] { java_io_RandomAccessFile::natSetLength(raf, 10); }), "") << "nothing happens on a closed file";
    // Opening created the file, and neither the refused write nor the length of 10 asked for after
    // the close changed it.
    EXPECT_EQ(ReadFile("e"), "");
}

TEST_F(FileNatives, WriteFailuresAndRegionsThrow) {
    WriteFile("ro", "abc");
    // Opened in read mode, so the writes below are refused by the system and not by the closed
    // check.
    ooObject* readOnly = Stream(kRaf, Opener::kRandomRead, "ro");
    ooArray* data = NewBytes(4);
    EXPECT_EQ(Thrown([&] { java_io_RandomAccessFile::write_native(readOnly, 'x'); }), kIOException);
    EXPECT_EQ(Thrown([&] { java_io_RandomAccessFile::write_native(readOnly, data, 0, 4); }), kIOException);
    ooObject* out = Stream(kOut, Opener::kOutput, "w");
    EXPECT_EQ(Thrown([&] { java_io_FileOutputStream::write_native(out, nullptr, 0, 1); }), kNull);
    // Offset 3 plus length 2 ends at 5 in an array of 4.
    EXPECT_EQ(Thrown([&] { java_io_FileOutputStream::write_native(out, data, 3, 2); }), kBounds);
    EXPECT_EQ(Thrown([&] { java_io_FileOutputStream::write_native(out, data, -1, 1); }), kBounds);
    Fill(data, "pqrs");
    EXPECT_EQ(Thrown([&] {
        // 0x141 loses its high bit 0x100 and leaves 0x41, the letter 'A'.
        java_io_FileOutputStream::write_native(out, 0x141);  // only the low eight bits
        // Offset 1 skips the 'p' of "pqrs", so "qrs" follows the 'A' in the file.
        java_io_FileOutputStream::write_native(out, data, 1, 3);
        java_io_FileOutputStream::flushInternal(out);
    }), "");
    EXPECT_EQ(ReadFile("w"), "Aqrs");
    EXPECT_EQ(ReadFile("ro"), "abc");
}

TEST_F(FileNatives, SkipMovesThePositionAndAvailableCountsWhatIsLeft) {
    WriteFile("ten", "0123456789");
    ooObject* in = Stream(kIn, Opener::kInput, "ten");
    // A skip, the exception or distance expected from it, and the bytes then left. The steps share
    // one stream, so each starts where the one before ended and their order matters.
    struct Step {
        int64_t skip;
        const char* thrown;
        int64_t skipped;
        int32_t availableAfter;
    };
    // In a file of 10 bytes the position goes 3, 3, 1, stays at 1 when -5 would lead to -4, and
    // then goes to 21. What is left is 10 minus the position, but never below 0.
    const Step steps[] = {
        {3, "", 3, 7},
        {0, "", 0, 7},
        {-2, "", -2, 9},
        {-5, kIOException, 0, 9},  // before the start
        {20, "", 20, 0},           // past the end: moves there, available 0
    };
    for (const Step& s : steps) {
        int64_t skipped = 0;
        EXPECT_EQ(Thrown([&] { skipped = java_io_FileInputStream::skip_native(in, s.skip); }), s.thrown) << s.skip;
        // After a throw the variable still has its initial 0, which says nothing about the native,
        // so it is compared on success alone.
        if (s.thrown[0] == '\0') {
            EXPECT_EQ(skipped, s.skipped) << s.skip;
        }
        EXPECT_EQ(java_io_FileInputStream::available_native(in), s.availableAfter) << s.skip;
    }
    int32_t atEnd = 0;
    EXPECT_EQ(Thrown([&] { atEnd = java_io_FileInputStream::read_native(in); }), "");
    // The position is now 21, beyond the 10 bytes, and a read there reports the end like one
    // exactly at the end.
    EXPECT_EQ(atEnd, -1);
}

// A descriptor that cannot seek reports what standard input has waiting, not what it
// holds itself: standard input is replaced by a pipe with three bytes for the check.
TEST_F(FileNatives, AvailableOnAPipeAsksStandardInput) {
    // Keeps the real standard input under another number, so that it can be put back after the
    // check.
    int stdinCopy = dup(0);
    ASSERT_GE(stdinCopy, 0);
    int input[2], other[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(other), 0);
    // The two pipes hold different amounts, 3 and 5 bytes, so the number returned tells which of
    // them was asked.
    ASSERT_EQ(write(input[1], "abc", 3), 3);
    ASSERT_EQ(write(other[1], "12345", 5), 5);
    ASSERT_EQ(dup2(input[0], 0), 0);
    // The stream reads from the second pipe; standard input is the first one by now.
    ooObject* in = NewHolder(kIn, other[0]);
    int32_t available = java_io_FileInputStream::available_native(in);
    int32_t first = 0;
    ooArray* buffer = NewBytes(16);
    int32_t count = 0;
    std::string thrown = Thrown([&] {
        first = java_io_FileInputStream::read_native(in);
        // One read hands back what the pipe holds without waiting for the rest.
        count = java_io_FileInputStream::read_native(in, buffer, 0, 16);
    });
    // Standard input is put back and the pipes are closed before the results are checked, so the
    // rest of the process has its own input again whatever the outcome.
    dup2(stdinCopy, 0);
    close(stdinCopy);
    for (int fd : {input[0], input[1], other[0], other[1]}) close(fd);
    EXPECT_EQ(available, 3);
    EXPECT_EQ(thrown, "");
    EXPECT_EQ(first, '1');
    // One of the five bytes was taken by the single read. The array read returns the other four,
    // though 16 were asked for and the writing end is still open.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Bytes(buffer, 0, 4), "2345");
}

TEST_F(FileNatives, RandomAccessPositionsAndLengths) {
    ooObject* raf = Stream(kRaf, Opener::kRandomWrite, "raf");
    ooArray* data = NewBytes(6);
    Fill(data, "abcdef");
    int64_t pointer = -1, length = -1;
    EXPECT_EQ(Thrown([&] {
        // Six bytes are written, the position goes back to 2, and the 'C' replaces the 'c' there,
        // leaving the position at 3. The length is then asked for last, followed by a read, to
        // show that measuring did not move the position.
        java_io_RandomAccessFile::write_native(raf, data, 0, 6);
        java_io_RandomAccessFile::seek_native(raf, 2);
        java_io_RandomAccessFile::write_native(raf, 'C');
        pointer = java_io_RandomAccessFile::getFilePointer_native(raf);
        length = java_io_RandomAccessFile::length_native(raf);
    }), "");
    EXPECT_EQ(pointer, 3) << "length leaves the position where it was";
    EXPECT_EQ(length, 6);
    int32_t next = 0;
    EXPECT_EQ(Thrown([&] { next = java_io_RandomAccessFile::read_native(raf); }), "");
    // Index 3 of "abCdef", so the read goes on right after the byte just written.
    EXPECT_EQ(next, 'd');
    EXPECT_EQ(Thrown([&] { java_io_RandomAccessFile::seek_native(raf, -1); }), kIOException);
    // Seeking past the end is allowed; a write there leaves a hole of zeros.
    EXPECT_EQ(Thrown([&] {
        java_io_RandomAccessFile::seek_native(raf, 8);
        java_io_RandomAccessFile::write_native(raf, 'z');
    }), "");
    // The explicit 9 is needed because the string would otherwise end at the first zero byte. Six
    // letters, two zeros at positions 6 and 7, and the 'z' at 8 make nine.
    EXPECT_EQ(ReadFile("raf"), std::string("abCdef\0\0z", 9));
}

// setLength: (start length, position, new length) -> (length, position afterwards).
TEST_F(FileNatives, SetLengthGrowsWithZerosAndKeepsThePositionInside) {
    // The new length for a file of 6 bytes, the position set before the change, and the position
    // expected after it.
    struct Case {
        int64_t newLength;
        int64_t position;
        int64_t positionAfter;
    };
    const Case cases[] = {
        {10, 3, 3},  // grows: position unchanged
        {6, 3, 3},   // same length: nothing happens
        {2, 5, 2},   // shrinks below the position: position moves to the end
        {4, 1, 1},   // shrinks above the position
        {0, 6, 0},
    };
    for (const Case& c : cases) {
        // Written anew for each row, because the row before changed its length.
        WriteFile("len", "abcdef");
        ooObject* raf = Stream(kRaf, Opener::kRandomWrite, "len");
        int64_t length = -1, position = -1;
        EXPECT_EQ(Thrown([&] {
            java_io_RandomAccessFile::seek_native(raf, c.position);
            java_io_RandomAccessFile::natSetLength(raf, c.newLength);
            length = java_io_RandomAccessFile::length_native(raf);
            position = java_io_RandomAccessFile::getFilePointer_native(raf);
        }), "") << c.newLength;
        java_io_RandomAccessFile::closeFD(raf);
        EXPECT_EQ(length, c.newLength);
        EXPECT_EQ(position, c.positionAfter) << c.newLength;
        // Models the expected content: cut to the new length first, then fill up with zeros. For
        // length 10 that is "abcdef" and four zeros, for length 2 it is "ab".
        std::string expected = std::string("abcdef").substr(0, c.newLength);
        expected.resize(c.newLength, '\0');
        EXPECT_EQ(ReadFile("len"), expected) << c.newLength;
    }
}

TEST_F(FileNatives, FileDescriptorsOfTheStandardStreamsAndSync) {
    // The numbers 0, 1 and 2 are the standard input, output and error descriptors, and the object
    // must hold the same number. Their neighbours 3 and -1 are refused below.
    for (int which = 0; which < 3; ++which) {
        ooObject* descriptor = nullptr;
        EXPECT_EQ(Thrown([&] { descriptor = java_io_FileDescriptor::createSystemFD(which); }), "");
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(ooNativeFileCommon::getFD(descriptor, true), which);
    }
    EXPECT_EQ(Thrown([&] { java_io_FileDescriptor::createSystemFD(3); }), kIOException);
    EXPECT_EQ(Thrown([&] { java_io_FileDescriptor::createSystemFD(-1); }), kIOException);

    ooObject* out = Stream(kOut, Opener::kOutput, "sync");
    // Fetched while the stream is open. The close must be visible through this same object, so
    // that sync then fails.
    ooObject* descriptor = DescriptorOf(out, kOut);
    EXPECT_EQ(java_io_FileDescriptor::syncNative(descriptor), 0);
    java_io_FileOutputStream::closeFD(out);
    // A failed sync is reported through the result -1, not through an exception.
    EXPECT_EQ(java_io_FileDescriptor::syncNative(descriptor), -1);
}

// The flag of getFD decides how a missing descriptor is reported: with false the answer is -1,
// with true it throws. A null object gives a NullPointerException, an object holding -1 an
// IOException.
TEST_F(FileNatives, DescriptorAccessChecksItsObject) {
    EXPECT_EQ(ooNativeFileCommon::getFD(nullptr, false), -1);
    EXPECT_EQ(Thrown([&] { ooNativeFileCommon::getFD(nullptr, true); }), kNull);
    EXPECT_EQ(Thrown([&] { ooNativeFileCommon::setFD(nullptr, 3); }), kNull);
    ooObject* in = NewHolder(kIn, -1);
    EXPECT_EQ(Thrown([&] { java_io_FileInputStream::getFD(in, true); }), kIOException);
    // The 7 is just stored in the object and read back. No file is opened under that number, and
    // the test does no reading or closing with it.
    java_io_FileInputStream::setFD(in, 7);
    EXPECT_EQ(FDOf(in, kIn), 7);
}

// Follows one file through the channel: "hel" is read, the position goes to the end at 5, the same
// three bytes are appended to give "hellohel" with size 8, and the truncation to 4 leaves "hell".
TEST_F(FileNatives, ChannelReadsWritesAndSizesItsFile) {
    WriteFile("chan", "hello");
    ooObject* channel = Stream(kChannel, Opener::kRandomWrite, "chan");
    ooArray* buffer = NewBytes(8);
    int32_t read = 0, written = 0;
    int64_t position = -1, size = -1, sizeAfter = -1;
    EXPECT_EQ(Thrown([&] {
        read = orvo_nio_channels_FileChannelImpl::nativeRead(channel, buffer, 0, 3);
        position = orvo_nio_channels_FileChannelImpl::nativePosition(channel);
        orvo_nio_channels_FileChannelImpl::nativeSeek(channel, 5);
        written = orvo_nio_channels_FileChannelImpl::nativeWrite(channel, buffer, 0, 3);
        size = orvo_nio_channels_FileChannelImpl::nativeSize(channel);
        orvo_nio_channels_FileChannelImpl::nativeTruncate(channel, 4);
        sizeAfter = orvo_nio_channels_FileChannelImpl::nativeSize(channel);
    }), "");
    EXPECT_EQ(read, 3);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(written, 3);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(sizeAfter, 4);
    EXPECT_EQ(ReadFile("chan"), "hell");
    // Closes through the descriptor object, after which the channel's own natives find it closed.
    ooNativeFileCommon::close(DescriptorOf(channel, kChannel));
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::nativeRead(channel, buffer, 0, 1); }), kIOException);
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::nativeSize(channel); }), kIOException);
}

// The file is sent from a position to the socket's descriptor, found through the Socket's
// SocketImpl, without moving the channel; missing objects on the socket side throw.
TEST_F(FileNatives, TransferSendsFileBytesToTheSocket) {
    WriteFile("payload", "0123456789");
    ooObject* channel = Stream(kChannel, Opener::kInput, "payload");
    int ends[2];
    // A connected pair of local sockets: the native sends into one end and the test reads from the
    // other, without any network.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ooObject* socket = nullptr;
    ooObject* impl = nullptr;
    ASSERT_EQ(Thrown([&] {
        socket = ooObject_New(fNameSpace->LoadClass("java/net/Socket", nullptr, true, true, true, false, false), 0);
        // SocketImpl is abstract in Java, so an object of this other class takes its place.
        impl = ooObject_New(fNameSpace->LoadClass("nativeio/StreamSocketImpl", nullptr, true, true, true, false, false), 0);
    }), "");
    ooObject* fileDescriptor = DescriptorOf(channel, kChannel);
    int64_t sent = 0, position = -1, closedSent = 0;
    // The calls up to the transfer build the chain from socket to descriptor one link at a time:
    // first no Socket, then a Socket without its SocketImpl, then a SocketImpl without its
    // descriptor. Each gap gives a NullPointerException.
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::transferImplSocket(channel, fileDescriptor, nullptr, 0, 1); }), kNull);
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::transferImplSocket(channel, fileDescriptor, socket, 0, 1); }), kNull)
        << "a Socket without its SocketImpl";
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::transferImplSocket(channel, nullptr, socket, 0, 1); }), kNull);
    EXPECT_EQ(Thrown([&] {
        ooObject_StoreObject(socket, static_cast<ooObject**>(WellKnownField(ooWK_java_net_Socket_socketImpl, socket)), impl);
    }), "");
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::transferImplSocket(channel, fileDescriptor, socket, 0, 1); }), kNull)
        << "a SocketImpl without its descriptor";
    EXPECT_EQ(Thrown([&] {
        ooObject* socketFD = ooNativeFileCommon::newFileDescriptor(ends[0]);
        ooObject_StoreObject(impl, static_cast<ooObject**>(WellKnownField(ooWK_java_net_SocketImpl_fd, impl)), socketFD);
        // The count is 2^32 + 3, whose low 32 bits are 3. Starting at position 6, the bytes "678"
        // are sent although four bytes are left in the file.
        sent = orvo_nio_channels_FileChannelImpl::transferImplSocket(channel, fileDescriptor, socket, 6, 0x100000003LL);
        position = orvo_nio_channels_FileChannelImpl::nativePosition(channel);
    }), "");
    EXPECT_EQ(sent, 3) << "count is taken as its low 32 bits";
    // The start position was given as an argument, so the channel itself must still be at 0.
    EXPECT_EQ(position, 0);
    // Zero-filled and longer than the three bytes expected, so the text is terminated for the
    // comparison below.
    char received[8] = {};
    EXPECT_EQ(read(ends[1], received, sizeof received), 3);
    EXPECT_STREQ(received, "678");
    ooNativeFileCommon::close(fileDescriptor);
    EXPECT_EQ(Thrown([&] { closedSent = orvo_nio_channels_FileChannelImpl::transferImplSocket(channel, fileDescriptor, socket, 0, 1); }), "");
    // Unlike nativeRead and nativeSize, the transfer answers -1 for a closed file and does not
    // throw.
    EXPECT_EQ(closedSent, -1);
    close(ends[0]);
    close(ends[1]);
}

TEST_F(FileNatives, UnmapIgnoresBuffersThatHoldNoOutsideMemory) {
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::nativeUnmap(nullptr, nullptr); }), kNull);
    // Any object that is not a direct buffer will do here; a stream object is simply at hand.
    ooObject* notDirect = NewHolder(kIn, -1);
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::nativeUnmap(nullptr, notDirect); }), "");
}

// With a jail root, absolute names are taken below it and cannot climb out of it;
// relative names are left alone.
TEST_F(FileNatives, AbsoluteNamesStayBelowTheJailRoot) {
    WriteFile("inside", "jailed");
    // A modifiable copy, as fJailRoot is a plain char pointer. The option points into this string,
    // so it must be set back before the string goes out of scope.
    std::string jail = fDirectory;
    char* saved = gCmdLineArgs.fJailRoot;
    gCmdLineArgs.fJailRoot = &jail[0];
    // The jail is the test's directory, so "/inside" names the file written above.
    int direct = Open(Opener::kInput, NewString("/inside"));
    std::string directThrown = fThrown;
    int climbing = Open(Opener::kInput, NewString("/../../inside"));
    // The full path of the same file is taken below the root as well, so the directory appears
    // twice in it and nothing is found there.
    int outside = Open(Opener::kInput, NewString(fDirectory + "/inside"));
    std::string outsideThrown = fThrown;
    // Restored before the first expectation, so the global option does not reach later tests.
    gCmdLineArgs.fJailRoot = saved;
    EXPECT_NE(direct, -1) << directThrown;
    EXPECT_NE(climbing, -1) << "\"..\" stops at the root";
    EXPECT_EQ(outside, -1) << "the real path is not below the root";
    EXPECT_EQ(outsideThrown, kNotFound);
    for (int fd : {direct, climbing}) {
        if (fd == -1) continue;
        char text[8] = {};
        // Reading the content shows that both names led to the file in the directory, not just to
        // something that could be opened. The two spare zero bytes in text end the string.
        EXPECT_EQ(read(fd, text, sizeof text), 6);
        EXPECT_STREQ(text, "jailed");
        close(fd);
    }
}

}  // namespace

namespace {

// What another process sees of the locks on the file: the conflicting region a write lock
// over the whole file would meet, as "type start length", or "none".
std::string LocksSeenByAnotherProcess(const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        char text[64] = "open failed";
        int fd = open(path.c_str(), O_RDWR);
        if (fd >= 0) {
            // The zeros matter: start 0 and length 0 describe the whole file to any length.
            struct flock64 probe = {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;
            // F_GETLK sets no lock. It replaces the probe with the first lock in its way, or sets
            // the type to F_UNLCK when there is none.
            if (fcntl(fd, F_GETLK64, &probe) != 0) {
                snprintf(text, sizeof text, "getlk failed");
            } else if (probe.l_type == F_UNLCK) {
                snprintf(text, sizeof text, "none");
            } else {
                snprintf(text, sizeof text, "%s %lld %lld", probe.l_type == F_RDLCK ? "read" : "write",
                         static_cast<long long>(probe.l_start), static_cast<long long>(probe.l_len));
            }
        }
        ssize_t ignored = write(pipeEnds[1], text, strlen(text));
        (void)ignored;
        // Leaves without running exit handlers or flushing the buffers copied from the parent, so
        // the test program's output is not written twice.
        _exit(0);
    }
    // The parent has to give up its writing end, or the read below would wait forever if the child
    // ended without an answer.
    close(pipeEnds[1]);
    char text[64] = {};
    ssize_t n = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    int status = 0;
    // Collects the child so that no zombie process is left behind for each call.
    waitpid(child, &status, 0);
    return n > 0 ? std::string(text, n) : "no answer";
}

}  // namespace

// A lock taken through the channel is a record lock other processes meet; Long.MAX_VALUE as
// the size covers the file to any length; unlocking frees the region.
TEST_F(FileNatives, ChannelLocksAreSeenByOtherProcesses) {
    // The region and kind of lock to take, and the text the other process should report for it.
    struct Case {
        int64_t position;
        int64_t size;
        int32_t shared;
        const char* seen;
    } cases[] = {
        {2, 4, 0, "write 2 4"},
        {0, 10, 1, "read 0 10"},
        {5, INT64_MAX, 0, "write 5 0"},
    };
    WriteFile("locked", "0123456789");
    // Opened for reading and writing, because the system grants a write lock on a writable
    // descriptor only and a read lock on a readable one.
    ooObject* channel = Stream(kChannel, Opener::kRandomWrite, "locked");
    for (const Case& c : cases) {
        int32_t taken = -1;
        EXPECT_EQ(Thrown([&] {
            taken = orvo_nio_channels_FileChannelImpl::nativeLock(channel, c.position, c.size, c.shared, 0);
        }), "");
        EXPECT_EQ(taken, 1);
        // In the last row the size INT64_MAX is seen as length 0, which for record locks means up
        // to the end of the file however far it grows.
        EXPECT_EQ(LocksSeenByAnotherProcess(PathOf("locked")), c.seen) << c.position << "+" << c.size;
        // Unlocks exactly the region that was locked, so that the next row starts from a file
        // without locks.
        EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::nativeUnlock(channel, c.position, c.size); }), "");
        EXPECT_EQ(LocksSeenByAnotherProcess(PathOf("locked")), "none");
    }
    ooNativeFileCommon::close(DescriptorOf(channel, kChannel));
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::nativeLock(channel, 0, 1, 0, 0); }), kIOException);
    EXPECT_EQ(Thrown([&] { orvo_nio_channels_FileChannelImpl::nativeFileKey(channel); }), kIOException);
}

// A read-only mapping that would start at or beyond the end of the file maps nothing.
TEST_F(FileNatives, ReadOnlyMapAtOrBeyondTheEndIsNull) {
    WriteFile("short", "abc");
    ooObject* channel = Stream(kChannel, Opener::kRandomRead, "short");
    // For a file of 3 bytes, 3 is exactly the end, 4 lies just beyond it and 4096 far beyond.
    for (int64_t position : {3, 4, 4096}) {
        // Starts with a pointer that is not null, so the null checked below must have come from
        // the native. It is never dereferenced.
        ooObject* mapped = reinterpret_cast<ooObject*>(1);
        EXPECT_EQ(Thrown([&] { mapped = orvo_nio_channels_FileChannelImpl::nativeMap(channel, 1, 0, position, 10); }),
                  "");
        EXPECT_EQ(mapped, nullptr) << position;
    }
}
