/*
 * Checks the output streams by reading back what they produced, either from a string kept by a
 * collecting subclass or from files in the test's temporary directory. Printf formats the text and
 * hands it to the virtual Write, so overriding Write is enough to observe it. Where a file is read
 * back after normal writing, the stream usually sits in its own block, so its destructor has run
 * first. One test swaps the process's standard output and has to put it back before it ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../TestFiles.h"
#include "Runtime/IO/ooFileOutputStream.h"

namespace {

using ooTest::ReadFile;

// A stream that keeps what it is given.
class ooCollectingStream : public ooOutputStream {
public:
    void Write(const char* data, int length) override { fText.append(data, length); fWrites++; }
    std::string fText;
    int fWrites = 0;
};

class OutputStreamFiles : public ooTest::TempDirTest {};

TEST(OutputStream, PrintfFormatsThroughWriteAndCutsAt999) {
    ooCollectingStream stream;
    stream.Printf("%s=%d;", "x", 42);
    EXPECT_EQ(stream.fText, "x=42;");
    stream.fText.clear();
    std::string long1500(1500, 'z');
    stream.Printf("%s", long1500.c_str());
    EXPECT_EQ(stream.fText, std::string(999, 'z'));
    // One Write for each Printf: the 1500-character text is cut to 999, not delivered in pieces.
    EXPECT_EQ(stream.fWrites, 2);
    ooOutputStream base;
    EXPECT_EQ(base.Flush(), 0);
}

TEST_F(OutputStreamFiles, FileStreamWritesAndTruncates) {
    std::string path = Path("out.txt");
    {
        ooFileOutputStream stream(path.c_str());
        ASSERT_TRUE(stream.IsOpen());
        stream.Printf("first %d\n", 1);
        EXPECT_EQ(stream.Flush(), 0);
    }
    EXPECT_EQ(ReadFile(path), "first 1\n");
    {
        // The earlier text is longer than nothing but "second" alone must remain, so leftover
        // bytes of "first 1" would fail the comparison.
        ooFileOutputStream stream(path.c_str(), -1, true);
        stream.Printf("second\n");
    }
    EXPECT_EQ(ReadFile(path), "second\n");
}

TEST_F(OutputStreamFiles, AppendStreamAppendsUnlessTruncating) {
    std::string path = Path("log.txt");
    { ooFileAppendStream s(path.c_str(), false); s.Printf("a\n"); }
    { ooFileAppendStream s(path.c_str(), false); s.Printf("b\n"); }
    EXPECT_EQ(ReadFile(path), "a\nb\n");
    { ooFileAppendStream s(path.c_str(), -1, true); s.Printf("c\n"); }
    EXPECT_EQ(ReadFile(path), "c\n");
}

TEST_F(OutputStreamFiles, CreatedPrivateAndNeverThroughASymlink) {
    std::string path = Path("private.txt");
    { ooFileOutputStream stream(path.c_str()); stream.Printf("x"); }
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::string target = Path("target.txt");
    std::string link = Path("link.txt");
    { FILE* f = std::fopen(target.c_str(), "w"); std::fputs("keep", f); std::fclose(f); }
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ooFileOutputStream viaLink(link.c_str());
    EXPECT_FALSE(viaLink.IsOpen());
    // Printing to a stream that failed to open must be harmless, and the link's target must keep
    // its text.
    viaLink.Printf("overwritten");
    EXPECT_EQ(ReadFile(target), "keep");
    ooFileAppendStream appendViaLink(link.c_str(), false);
    EXPECT_FALSE(appendViaLink.IsOpen());
}

TEST_F(OutputStreamFiles, UnwritablePathFallsBackAndNeverClosesStandardStreams) {
    std::string missing = Path("no/such/dir/file");
    ooFileOutputStream none(missing.c_str());
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(none.Flush(), -1);
    none.Printf("dropped");

    // Standard output is replaced by a file for the test, so the text can be read back.
    std::string captured = Path("stdout.txt");
    // Text already buffered in stdio has to leave before the descriptor is swapped, or it would
    // land in the capture file.
    std::fflush(stdout);
    // Keeps the real standard output reachable, since dup2 below closes descriptor 1 before
    // reusing it.
    int saved = dup(STDOUT_FILENO);
    FILE* capture = std::fopen(captured.c_str(), "w");
    dup2(fileno(capture), STDOUT_FILENO);
    {
        ooFileOutputStream fallback(missing.c_str(), STDOUT_FILENO);
        EXPECT_EQ(fallback.GetFD(), STDOUT_FILENO);
        fallback.Printf("to stdout\n");
        // Close leaves a standard descriptor in place, so the number is unchanged and the raw
        // write below still succeeds.
        fallback.Close();
        EXPECT_EQ(fallback.GetFD(), STDOUT_FILENO);
    }
    EXPECT_EQ(write(STDOUT_FILENO, "still open\n", 11), 11);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(capture);
    EXPECT_EQ(ReadFile(captured), "to stdout\nstill open\n");
}

TEST_F(OutputStreamFiles, SetFDKeepsTheOldDescriptorOpen) {
    std::string path = Path("kept.txt");
    ooFileOutputStream stream(path.c_str());
    int fd = stream.GetFD();
    // Detaches the stream without closing, so from here the test owns fd and must close it itself.
    stream.SetFD(-1);
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(write(fd, "ok", 2), 2);
    EXPECT_EQ(close(fd), 0);
    EXPECT_EQ(ReadFile(path), "ok");
}

}  // namespace
