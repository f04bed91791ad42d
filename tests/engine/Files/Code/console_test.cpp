/*
 * Checks the text consoles by following one written text to standard output, the output hook, a
 * console's own file and standard error. The fixture routes the hook into Hooked, so a test can
 * compare that unfolded copy with the folded text captured from standard output. File sinks and
 * the standard error mirror are process-wide switches, so a test that turns one on turns it off
 * again before it ends. The collecting console needs no hook and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Run/RunnerOptions.h"

namespace {

std::string Hooked;
void HookText(const char* text) { Hooked += text; }

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hooked lives as long as the program, so text from an earlier test would otherwise still
        // be in it.
        Hooked.clear();
        ConsoleOutputHook = HookText;
    }
    void TearDown() override { ConsoleOutputHook = nullptr; }
};

TEST_F(ConsoleTest, LineBreakPairsAreFoldedOnStandardOutputOnly)
{
    ::testing::internal::CaptureStdout();
    // Traced: \r\n and \n\r each become one \n, the lone \r before d stays, and \n\n stays two
    // line ends. The last \r\n arrives through the %s argument, so folding works on the formatted
    // result.
    DebugConsole.Output("a\r\nb\n\rc\rd\n\n%s", "e\r\n");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "a\nb\nc\rd\n\ne\n");
    EXPECT_EQ(Hooked, "a\r\nb\n\rc\rd\n\ne\r\n");
}

TEST_F(ConsoleTest, OutputIsCutAtItsBufferAndNullFormatWritesNothing)
{
    const std::string longText(5000, 'x');
    ::testing::internal::CaptureStdout();
    OutputConsole.Puts(longText.c_str());
    OutputConsole.Output(nullptr);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // One byte of the buffer goes to the terminator, which leaves FormatBytes - 1 characters; the
    // null format adds nothing to them.
    EXPECT_EQ(out, std::string(TConsole::FormatBytes - 1, 'x'));
    EXPECT_EQ(Hooked, out);
}

TEST_F(ConsoleTest, PutsNeverReadsItsTextAsAFormat)
{
    ::testing::internal::CaptureStdout();
    // Read as a format, %s and %n would fetch arguments that were not passed; both must come out
    // as plain characters.
    DebugConsole.Puts("100%s %n done\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "100%s %n done\n");
}

TEST_F(ConsoleTest, ConsolePrintfCutsAt1024Bytes)
{
    const std::string longText(2000, 'y');
    ::testing::internal::CaptureStdout();
    Console_Printf("%s", longText.c_str());
    ::testing::internal::GetCapturedStdout();
    // The 1,024 bytes include the terminator, so 1,023 of the 2,000 characters arrive.
    EXPECT_EQ(Hooked, std::string(1023, 'y'));
}

TEST_F(ConsoleTest, DummyConsoleDiscards)
{
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(TheDummyConsole.IsAvailable());
    EXPECT_EQ(TheDummyConsole.Output("%d", 5), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Hooked, "");
}

TEST(ErrStreamConsole, AppendsPiecesAndGrowsPastItsFirstBuffer)
{
    TErrStreamConsole collector;
    EXPECT_EQ(collector.Capacity(), TErrStreamConsole::InitialCapacity);
    EXPECT_STREQ(collector.Text(), "");

    const char* first = collector.Output("%s-%d\n", "line", 1);
    EXPECT_STREQ(first, "line-1\n");
    // Output returns just the piece it added, while Text returns everything so far.
    const char* second = collector.Output("%s", "tail");
    EXPECT_STREQ(second, "tail");
    EXPECT_STREQ(collector.Text(), "line-1\ntail");

    // Each piece is cut at 16,384 bytes; seven of them pass the first 102,400.
    const std::string piece(20000, 'z');
    // Starts at 11 characters; six cut pieces of 16,383 bring it to 98,309, still under 102,400,
    // and the seventh to 114,692, which forces the growth.
    std::string expected = collector.Text();
    for (int i = 0; i < 7; ++i) {
        collector.Puts(piece.c_str());
        expected.append(TErrStreamConsole::PieceBytes - 1, 'z');
    }
    EXPECT_GT(collector.Capacity(), TErrStreamConsole::InitialCapacity);
    EXPECT_EQ(collector.Length(), expected.size());
    EXPECT_EQ(std::string(collector.Text()), expected);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh file name in the test's temporary folder, removed afterwards.
class TempFile {
public:
    explicit TempFile(const char* tag)
    {
        const char* dir = std::getenv("TMPDIR");
        // The tag keeps the two files of one test apart, and the process id keeps test programs
        // running side by side apart.
        path_ = std::string(dir != nullptr && dir[0] != '\0' ? dir : "/tmp") + "/lh_console_" + tag + "_" +
                std::to_string(::getpid()) + ".log";
        // The consoles append, so a leftover file of the same name would add its text to the
        // result.
        std::remove(path_.c_str());
    }
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST_F(ConsoleTest, EachConsoleAppendsTheUnfoldedTextToItsOwnFile)
{
    TempFile output("output");
    TempFile debug("debug");
    Runner_SetConsoleFile(ConsoleFileSink_Output, output.Path().c_str());
    Runner_SetConsoleFile(ConsoleFileSink_Debug, debug.Path().c_str());

    ::testing::internal::CaptureStdout();
    OutputConsole.Output("one\r\ntwo %d\n", 2);
    DebugConsole.Puts("debug 100%s\n");
    OutputConsole.Puts("three\n");
    Runner_SetConsoleFile(ConsoleFileSink_Output, nullptr);
    OutputConsole.Puts("not in the file\n");
    Runner_SetConsoleFile(ConsoleFileSink_Debug, "");
    DebugConsole.Puts("nor this\n");
    const std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(ReadFile(output.Path()), "one\r\ntwo 2\nthree\n");
    EXPECT_EQ(ReadFile(debug.Path()), "debug 100%s\n");
    EXPECT_EQ(out, "one\ntwo 2\ndebug 100%s\nthree\nnot in the file\nnor this\n");
}

TEST_F(ConsoleTest, UnwritableFileLosesOnlyTheFileCopy)
{
    Runner_SetConsoleFile(ConsoleFileSink_Output, "/nonexistent-folder/for/sure.log");
    ::testing::internal::CaptureStdout();
    OutputConsole.Puts("still printed\n");
    Runner_SetConsoleFile(ConsoleFileSink_Output, nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "still printed\n");
    EXPECT_EQ(Hooked, "still printed\n");
}

TEST_F(ConsoleTest, OutputDebugStringMirrorsTheUnfoldedText)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    DebugConsole.Puts("before\n");
    Runner_SetOutputDebugString(true);
    DebugConsole.Puts("mirrored\r\n");
    OutputConsole.Output("%s %d\n", "too", 2);
    Runner_SetOutputDebugString(false);
    DebugConsole.Puts("after\n");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    // The \r\n is intact, so the mirror gets the text before folding; one switch covers both
    // consoles.
    EXPECT_EQ(err, "mirrored\r\ntoo 2\n");
}

} // namespace
