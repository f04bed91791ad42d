// The overlay console: words, commands, completion order, history, and the
// log text with its trimming, written from many threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Debug/DebugConsole.h"
#include <imgui.h>

#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_Input.h"
#include "engine/Files/Debug/DebugOverlay_Log.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Function/String_Functions.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "tests/support/BuiltinCalls.h"

namespace {

// The tokenizer takes writable text and hands back char pointers, so the line is copied with its
// terminator (the + 1), and the words become strings before that copy goes away.
std::vector<std::string> Words(const char* line)
{
    std::vector<char> copy(line, line + std::strlen(line) + 1);
    std::vector<char*> tokens;
    DebugConsole_Tokenize(copy.data(), &tokens);
    return {tokens.begin(), tokens.end()};
}

// Quotes stay part of the word at this stage. A quoted stretch may sit in the middle of a word, so
// x"a b"y is one word, and a quote that is never closed runs to the end of the line.
TEST(DebugConsoleWords, BlanksSplitExceptBetweenQuotes)
{
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"fps_real", {"fps_real"}},
        {"  room_goto   rm_meadow ", {"room_goto", "rm_meadow"}},
        {"string_length \"a b\"", {"string_length", "\"a b\""}},
        {"f x\"a b\"y z", {"f", "x\"a b\"y", "z"}},
        {"f \"open ended", {"f", "\"open ended"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(c.line), c.words) << c.line;
}

// Both directions wrap: after "one" a further Up gives "three", and Down from there gives "one".
// Up on an empty history returns null, so callers must check before reading the entry.
TEST(DebugConsoleHistory, UpGoesBackFromTheNewestAndDownWrapsToTheOldest)
{
    DebugConsoleHistory history;
    EXPECT_EQ(history.Up(), nullptr);
    history.Append("one");
    history.Append("two");
    history.Append("three");
    EXPECT_EQ(*history.Up(), "three");
    EXPECT_EQ(*history.Up(), "two");
    EXPECT_EQ(*history.Up(), "one");
    EXPECT_EQ(*history.Up(), "three");
    EXPECT_EQ(*history.Down(), "one");
    EXPECT_EQ(*history.Down(), "two");
    // With the cursor back at -1, Down gives the newest entry and not the oldest.
    history.cursor = -1;
    EXPECT_EQ(*history.Down(), "three");
}

// ---- commands ------------------------------------------------------------------------

int32_t AssetCount() { return 1; }
// Index 0 is the only live asset, which makes rm_meadow the one room name that a word can resolve
// to.
bool AssetExists(int32_t index) { return index == 0; }
const char* AssetName(int32_t index) { return index == 0 ? "rm_meadow" : nullptr; }

// Holds what F_Describe last received, as "kind:text;" for each argument. It is cleared on every
// call, so nothing from an earlier call remains.
std::string LastArgument;
void F_Describe(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    LastArgument.clear();
    for (int i = 0; i < argc; ++i) LastArgument += std::string(RValue_KindName(&args[i])) + ":" + RValue_TextOf(&args[i]) + ";";
    // The result is the argument count, which the console then prints as the command's output.
    result.InitReal(argc);
}
void F_Fails(RValue&, CInstance*, CInstance*, int, RValue*) { ReportRuntimeError("it broke"); }
bool GetAnswer(CInstance*, int32_t, RValue* out)
{
    out->InitReal(42);
    return true;
}

class DebugConsoleCommands : public BuiltinCallTest {
protected:
    void Register() override
    {
        CallFunctions_Register();
        StringFunctions_Register();
        Function_Add("console_describe", F_Describe, -1, true);
        Function_Add("console_fails", F_Fails, 0, true);
        // These names feed the completion test. All of them contain "inst", but the two with an
        // '@' must not be offered. A function added to the groups registered above with "inst" in
        // its name would change the expected list.
        Function_Add("@@hidden_inst", F_Describe, 0, true);
        Function_Add("x@inst", F_Describe, 0, true);
        Function_Add("inst", F_Describe, 0, true);
        Function_Add("my_inst", F_Describe, 0, true);
        Function_Add("instance_x", F_Describe, 0, true);
        Function_Add("instance_id", F_Describe, 0, true);
    }
    void SetUp() override
    {
        BuiltinCallTest::SetUp();
        // The table is process-wide, so the one found here is put back in TearDown.
        // Asset_NamesChanged follows each swap, as the set of names is then a different one.
        savedRooms_ = Asset_GetTable(AssetKind_Room);
        AssetTable rooms;
        rooms.count = AssetCount;
        rooms.exists = AssetExists;
        rooms.name = AssetName;
        Asset_RegisterTable(AssetKind_Room, rooms);
        Asset_NamesChanged();
        // The built-in variables are this test's one only: an earlier test
        // of the program may have left the engine's registered, whose names
        // the completion would offer too.
        Variable_BuiltIn_Free();
        Variable_BuiltIn_Add("console_answer", GetAnswer, nullptr);
    }
    void TearDown() override
    {
        Variable_BuiltIn_Free();
        Asset_RegisterTable(AssetKind_Room, savedRooms_);
        Asset_NamesChanged();
        BuiltinCallTest::TearDown();
    }
    // Runs one console line and returns just what it logged. The copy must outlive
    // DebugConsole_Execute, since the tokens are not copies of the words but pointers.
    static std::string Run(const char* line)
    {
        RuntimeTest::Logged.clear();
        std::vector<char> copy(line, line + std::strlen(line) + 1);
        std::vector<char*> tokens;
        DebugConsole_Tokenize(copy.data(), &tokens);
        DebugConsole_Execute(static_cast<int32_t>(tokens.size()), tokens.data(), false);
        return RuntimeTest::Logged;
    }
    AssetTable savedRooms_;
};

TEST_F(DebugConsoleCommands, ArgumentsAreTextsAssetsBoolsNumbersOrWords)
{
    // The first word names the function and the other six are its arguments, hence "6". The quoted
    // text loses its quotes, and underscores in a number are skipped: 0b1_01 is binary 101, which
    // is 5.
    EXPECT_EQ(Run("console_describe \"a b\" rm_meadow true 0x10 0b1_01 word"), "6\n");
    EXPECT_EQ(LastArgument, "string:a b;ref:ref room rm_meadow;bool:1;number:16;number:5;string:word;");
    EXPECT_EQ(Run("string_length \"a b\""), "3\n");
}

TEST_F(DebugConsoleCommands, VariablesPrintAndUnknownWordsSaySo)
{
    EXPECT_EQ(Run("console_answer"), "42\n");
    EXPECT_EQ(Run("no_such_thing 1"), "ERROR : unknown command \"no_such_thing\"\n");
    // A blank line gives no words, and data() of an empty vector may be null, so the call must
    // return without reading a first word.
    std::vector<char*> none;
    DebugConsole_Execute(0, none.data(), false);
}

TEST_F(DebugConsoleCommands, AnExceptionPrintsItsMessageAndStackLines)
{
    const std::string out = Run("console_fails");
    // rfind with position 0 tests for a prefix; the stack lines that follow the message are not
    // compared.
    EXPECT_EQ(out.rfind("ERROR : it broke\n", 0), 0u) << out;
    // Quiet runs print nothing.
    RuntimeTest::Logged.clear();
    // Built by hand because Run always passes false for the quiet argument.
    std::vector<char> line = {'c', 'o', 'n', 's', 'o', 'l', 'e', '_', 'f', 'a', 'i', 'l', 's', '\0'};
    char* word = line.data();
    DebugConsole_Execute(1, &word, true);
    EXPECT_EQ(RuntimeTest::Logged, "");
}

TEST_F(DebugConsoleCommands, CompletionListsStartingNamesFirstThenShorterThenByteOrder)
{
    std::vector<const char*> candidates;
    DebugConsole_BuildCandidates("inst", &candidates);
    const std::vector<std::string> names(candidates.begin(), candidates.end());
    // my_inst is shorter than instance_x but comes last, because starting with the typed text
    // outranks length. Among the names that do start with it, the lengths 4, 10 and 11 decide.
    EXPECT_EQ(names, (std::vector<std::string>{"inst", "instance_x", "instance_id", "my_inst"}));
    // True means that the second argument is listed before the third. The cases take the rules in
    // turn: the start of the name, then the length, then the bytes.
    EXPECT_TRUE(DebugConsole_CompareCandidates("ab", "abc", "xab"));
    EXPECT_TRUE(DebugConsole_CompareCandidates("ab", "ab", "abc"));
    EXPECT_TRUE(DebugConsole_CompareCandidates("ab", "abd", "abe"));
    EXPECT_FALSE(DebugConsole_CompareCandidates("ab", "xab", "abc"));
}

// A command typed into the console window and entered runs once the log is
// no longer locked: one that waits for another thread's console line ends.
void F_WaitsForPrinter(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    std::thread printer([] { DebugConsole.Output("printed by another thread\n"); });
    printer.join();
    // The 7 is printed only after the join, so it also shows that the command ran to its end.
    result.InitReal(7);
}

// Drives the same commands through the overlay's input line with simulated keys and whole frames,
// instead of calling DebugConsole_Execute directly.
class DebugConsoleWindow : public DebugConsoleCommands {
protected:
    void Register() override
    {
        DebugConsoleCommands::Register();
        Function_Add("console_waits", F_WaitsForPrinter, 0, true);
    }
    void SetUp() override
    {
        DebugConsoleCommands::SetUp();
        DebugOverlay_SetSettingsFile(nullptr);
        DebugOverlay_ResetState();
        // A blank record keeps device state left by an earlier test out of the frames.
        GR_Device() = GR_DeviceRecord{};
        IO_ResetKeyMap();
        IO_Clear();
        IO_StartStep();
        // Console lines reach the log and the test's capture alike.
        ConsoleOutputHook = nullptr;
        DebugOverlay_InstallLogCapture();
        ConsoleOutputHook = &DebugOverlay_CaptureLogText;
        // Cleared last, so that lines logged during the set-up are not in the text the test
        // searches.
        DebugOverlay_ClearLog();
    }
    void TearDown() override
    {
        IO_Clear();
        IO_StartStep();
        DebugOverlay_ResetState();
        DebugConsoleCommands::TearDown();
    }
    static void Frame()
    {
        DebugOverlay_BeginFrame();
        DebugOverlay_EndFrame();
    }
};

TEST_F(DebugConsoleWindow, AnEnteredCommandRunsWithTheLogUnlockedAndIsEchoed)
{
    DebugOverlay_WindowMask = DebugOverlay_ShownBit | DebugOverlay_LogBit;
    Frame();
    Frame(); // the input line has the keyboard focus now
    // The characters are queued here and taken by the next frame, which puts them into the focused
    // input line.
    for (const char* c = "console_waits"; *c != '\0'; ++c) IO_OnChar(static_cast<uint32_t>(*c));
    Frame();
    // The press and the release of Enter are each followed by IO_StartStep and a frame, so the
    // overlay sees them in separate steps.
    IO_OnKeyDown(0x0D, 0, false);
    IO_StartStep();
    Frame();
    IO_OnKeyUp(0x0D, 0);
    IO_StartStep();
    Frame();
    const std::string log = DebugOverlay_LogText();
    // The order matters: the echo comes first, then the other thread's line, which reached the log
    // while the command was still waiting, then the result.
    EXPECT_NE(log.find(">console_waits\nprinted by another thread\n7\n"), std::string::npos) << log;
}

// ---- the log text --------------------------------------------------------------------

class OverlayLog : public ::testing::Test {
protected:
    // The log is shared by the whole process, so it is emptied on both sides of each test.
    void SetUp() override { DebugOverlay_ClearLog(); }
    void TearDown() override { DebugOverlay_ClearLog(); }
};

TEST_F(OverlayLog, OldestWholeLinesGoOnceTheLimitIsPassed)
{
    // Each break kind counts once; "\r\n" and "\n\r" are one break each.
    const std::string head = "one\r\ntwo\n\rthree\rfour\n";
    // The head is 21 bytes long and the body fills the rest, so the first text lands exactly on
    // the limit and nothing may be dropped yet.
    const std::string body(DebugOverlay_LogLimit - head.size(), 'x');
    DebugOverlay_CaptureLogText((head + body).c_str());
    EXPECT_TRUE(DebugOverlay_LogText() == head + body);
    // 4 over: the cut point falls inside "\r\n", which ends after it.
    DebugOverlay_CaptureLogText("0123");
    // Dropping "one\r\n" takes 5 bytes for an excess of 4, which leaves the log 1 under the limit.
    EXPECT_TRUE(DebugOverlay_LogText() == "two\n\rthree\rfour\n" + body + "0123");
    // 5 over: "\n\r" ends at the cut point, so "three\r" goes as well.
    DebugOverlay_CaptureLogText("456789");
    // Six more bytes make it 5 over. "two\n\r" and "three\r" take 11 bytes away, which leaves it 6
    // under.
    EXPECT_TRUE(DebugOverlay_LogText() == "four\n" + body + "0123456789");
    // Seven more bytes make it 1 over, and a whole line still has to go for that single byte:
    // "four\n".
    DebugOverlay_CaptureLogText("abcdefg");
    EXPECT_TRUE(DebugOverlay_LogText() == body + "0123456789abcdefg");
}

TEST_F(OverlayLog, TextWithoutABreakWaitsForOneButNeverGrowsPastTwiceTheLimit)
{
    const std::string line(DebugOverlay_LogLimit + 100, 'y');
    DebugOverlay_CaptureLogText(line.c_str());
    // With no break to cut at, the text stays whole although it is 100 bytes over the limit.
    EXPECT_EQ(DebugOverlay_LogText().size(), line.size());
    for (int i = 0; i < 30; ++i) DebugOverlay_CaptureLogText(std::string(1000, 'z').c_str());
    // The extra 1000 allows for one more text of the size appended in the loop.
    EXPECT_LE(DebugOverlay_LogText().size(), 2 * DebugOverlay_LogLimit + 1000);
    // This break finally ends the overlong line, so trimming has a whole line to drop and the log
    // can fall back within the limit.
    DebugOverlay_CaptureLogText("end\n");
    DebugOverlay_CaptureLogText("next\n");
    EXPECT_LE(DebugOverlay_LogText().size(), DebugOverlay_LogLimit);
}

TEST_F(OverlayLog, WritersOnManyThreadsReachTheLogThroughTheConsole)
{
    const ConsoleOutputHookFn saved = ConsoleOutputHook;
    // Cleared before the install, so the hook of an earlier test plays no part here. The saved one
    // is put back after the writers are joined, as they print through the console, and before the
    // ASSERT below, which could leave the test early.
    ConsoleOutputHook = nullptr;
    DebugOverlay_InstallLogCapture();
    ::testing::internal::CaptureStdout();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) DebugConsole.Output("writer %d line %d\n", t, i);
        });
    }
    size_t seen = 0;
    // Reads the log while the writers append to it, so this also exercises a reader against four
    // writers. The largest size seen may pass the limit for a while, but not twice the limit.
    for (int i = 0; i < 100; ++i) seen = std::max(seen, DebugOverlay_LogText().size());
    for (std::thread& w : writers) w.join();
    ::testing::internal::GetCapturedStdout();
    ConsoleOutputHook = saved;
    const std::string log = DebugOverlay_LogText();
    EXPECT_LE(log.size(), DebugOverlay_LogLimit);
    // Only whole lines are dropped: every line left is one a writer wrote.
    size_t start = 0;
    int32_t lines = 0;
    while (start < log.size()) {
        const size_t end = log.find('\n', start);
        // This has to be an ASSERT: with npos, end + 1 would wrap to 0 and the loop would start
        // again from the top.
        ASSERT_NE(end, std::string::npos);
        int writer = -1;
        int line = -1;
        // Both numbers must be read. A line that had lost its beginning would not match "writer"
        // and would give fewer than 2.
        EXPECT_EQ(std::sscanf(log.substr(start, end - start).c_str(), "writer %d line %d", &writer, &line), 2);
        start = end + 1;
        ++lines;
    }
    // The writers print 800 lines in all; this makes sure that trimming did not leave the loop
    // with next to nothing to check.
    EXPECT_GT(lines, 100);
    EXPECT_LE(seen, 2 * DebugOverlay_LogLimit);
}

} // namespace
