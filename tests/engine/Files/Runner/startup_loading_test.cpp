// Start-up's loading steps in this process: where the game data and the
// debug information are looked for, options.ini, and the debug-information
// file.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/resource.h>
#include <string>
#include <vector>

#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/IO/IniFile.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Run/RunnerPaths.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_LoadGame.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Support/Support_Various.h"
#include "host/os/Folders.h"
#include "runner_test_support.h"

using namespace runner_test;

namespace {

// Options, game header, data path and sleep margin belong to the whole process, so SetUp and
// TearDown both put them into the same known state and the tests do not depend on their order.
class StartUpLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Runner_ResetOptions();
        Runner_SetHeadless(true);
        // No game name, whatever an earlier test of the program loaded.
        GameHeader_Set(GameHeader_BuiltWithoutDebugging, 0, 0, "Made with Corvane", "", "");
        // Reports of bad debug information then arrive as exceptions, which
        // the loader turns into its error text.
        Code_Variable_Init(0);
        // A value other than the 3, 7 and 1 used below, so a margin taken from options.ini shows.
        Timing_SleepMargin = 10;
    }
    void TearDown() override
    {
        RunnerLoadGame_Release();
        Code_ClearDebugInfo();
        Runner_SetGameDataPath(nullptr);
        GameHeader_Set(GameHeader_BuiltWithoutDebugging, 0, 0, "Made with Corvane", "", "");
        Runner_ResetOptions();
        Runner_SetHeadless(false);
        Timing_SleepMargin = 10;
    }
};

TEST_F(StartUpLoading, GameDataIsTheGameOptionMadeAbsoluteElseDataWinBesideTheExecutable)
{
    EXPECT_EQ(Runner_LocateGameData(), HostFolders_ExecutableFolder() + "/data.win");

    // A relative path is resolved against the current directory, not the executable's folder, and
    // "where/.." is folded away: some/where/../game.win becomes some/game.win under the current
    // directory.
    Runner_SetGameOption("some/where/../game.win");
    EXPECT_EQ(Runner_LocateGameData(), std::filesystem::current_path().generic_string() + "/some/game.win");

    Runner_SetGameDataPath("/srv/games/lantern/data.win");
    // The bundle path is the data file's folder with its closing slash kept, so a file name can be
    // appended directly.
    EXPECT_STREQ(GameDataPath(), "/srv/games/lantern/data.win");
    EXPECT_STREQ(Runner_GetBundlePath(), "/srv/games/lantern/");
    // Null clears both paths to empty strings, not null pointers; EXPECT_STREQ tells the two
    // apart.
    Runner_SetGameDataPath(nullptr);
    EXPECT_STREQ(GameDataPath(), "");
    EXPECT_STREQ(Runner_GetBundlePath(), "");
}

TEST_F(StartUpLoading, DebugInformationIsLookedForUnderTheGameName)
{
    TempFolder folder;
    Runner_SetGameDataPath(folder.File("data.win").c_str());
    // Without a game name the data file's own name stands in.
    EXPECT_EQ(DebugInfoFile_Locate(), folder.File("data.zqdebug"));

    // The expected name has the capital L, so the lower-case spelling among these texts is not the
    // one the file is looked up by.
    GameHeader_Set(0, 0, 1, "Lanternhop", "lanternhop", "Lanternhop");
    EXPECT_EQ(DebugInfoFile_Locate(), folder.File("Lanternhop.zqdebug"));

    Runner_SetDebugInfoPath(folder.Path().c_str()); // an existing folder
    EXPECT_EQ(DebugInfoFile_Locate(), folder.File("Lanternhop.zqdebug"));
    // A path that is not an existing folder is taken as the file itself; neither the game name nor
    // the data folder plays a part.
    Runner_SetDebugInfoPath("/elsewhere/build.zqdebug"); // a file
    EXPECT_EQ(DebugInfoFile_Locate(), "/elsewhere/build.zqdebug");
}

TEST_F(StartUpLoading, OptionsIniSetsTraceAndSleepMarginFromAnySection)
{
    TempFolder folder;
    WriteText(folder.File("options.ini"), "[Graphics]\nVertexBufferMethod=2\n[Runner]\nTrace=1\nSleepMargin=3\n");
    Runner_ReadOptionsIni(folder.File("options.ini").c_str());
    EXPECT_TRUE(Runner_Trace());
    EXPECT_EQ(Timing_SleepMargin, 3);
    ASSERT_NE(Runner_GetOptionsIni(), nullptr);
    EXPECT_NE(IniFile_FindKey(Runner_GetOptionsIni(), "Graphics", "VertexBufferMethod"), nullptr);

    // The command line's sleep margin wins; a false trace leaves it off.
    Runner_SetTrace(false);
    // 7 plays the value from the command line. The flag set next makes it hold against the file's
    // 1, where the first reading, without the flag, took the file's 3.
    Timing_SleepMargin = 7;
    Runner_SetSleepMarginGiven(true);
    WriteText(folder.File("options.ini"), "[Runner]\nTrace=false\nSleepMargin=1\n");
    Runner_ReadOptionsIni(folder.File("options.ini").c_str());
    EXPECT_FALSE(Runner_Trace());
    EXPECT_EQ(Timing_SleepMargin, 7);

    // No file: no options, nothing changes.
    Runner_ReadOptionsIni(folder.File("absent.ini").c_str());
    EXPECT_FALSE(Runner_Trace());
    EXPECT_EQ(Timing_SleepMargin, 7);
}

// A debug-information file: DBGI maps code index 0 to record 0 (two words),
// SCPT gives code index 0 a source text. Offsets count from the file start.
std::vector<uint8_t> DebugFile(uint32_t recordOffsetOverride = 0)
{
    std::vector<uint8_t> bytes = {'F', 'O', 'R', 'M', 0, 0, 0, 0};
    // Appends a value with its low byte first: 28 becomes 1C 00 00 00.
    auto u32 = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // DBGI: m = 1, map {0}, n = 1, record offset; then the record.
    const size_t dbgi = bytes.size();
    bytes.insert(bytes.end(), {'D', 'B', 'G', 'I'});
    // 28 payload bytes: four header words (16) and a record of three words (12).
    u32(28);
    u32(1);
    u32(0);
    u32(1);
    // The record follows this field, so its offset is filled in afterwards: the field is at 28,
    // the record at 32.
    const size_t recordField = bytes.size();
    u32(0);
    const uint32_t record = static_cast<uint32_t>(bytes.size());
    u32(2);
    u32(0);
    u32(0);
    // Zero means "use the real offset", so zero itself cannot be requested as a bad one.
    StoreU32(bytes, recordField, recordOffsetOverride != 0 ? recordOffsetOverride : record);
    // Checks the 28 written by hand: 44 bytes so far, less the 8 before the chunk and the 8 of its
    // tag and size.
    EXPECT_EQ(bytes.size() - dbgi - 8, 28u);
    // SCPT: count 1, the record, whose first word is the text's offset.
    bytes.insert(bytes.end(), {'S', 'C', 'P', 'T'});
    const size_t scptSize = bytes.size();
    u32(0);
    const size_t scptStart = bytes.size();
    u32(1);
    const size_t entry = bytes.size();
    u32(0);
    // The text is reached in two steps: the entry at 56 holds the record's offset 60, and the
    // record holds the text's offset 64.
    const uint32_t sourceRecord = static_cast<uint32_t>(bytes.size());
    u32(0);
    const uint32_t text = static_cast<uint32_t>(bytes.size());
    for (char c : std::string("x = 1;\n")) bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    // Only now are all positions known. The chunk size becomes 20 (72 - 52) and the container size
    // 64 (72 - 8).
    StoreU32(bytes, entry, sourceRecord);
    StoreU32(bytes, sourceRecord, text);
    StoreU32(bytes, scptSize, static_cast<uint32_t>(bytes.size() - scptStart));
    StoreU32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    return bytes;
}

TEST_F(StartUpLoading, DebugInformationFileIsInstalledWhole)
{
    TempFolder folder;
    WriteFile(folder.File("game.zqdebug"), DebugFile());
    std::string error;
    ASSERT_TRUE(DebugInfoFile_Load(folder.File("game.zqdebug").c_str(), &error)) << error;
    EXPECT_TRUE(Code_HasDebugInfo());
    EXPECT_TRUE(Code_HasDebugSourceTable());
    EXPECT_STREQ(Code_GetDebugSourceText(0), "x = 1;\n");
    uint64_t size = 0;
    EXPECT_NE(DebugInfoFile_Bytes(&size), nullptr);
    EXPECT_EQ(size, DebugFile().size());
}

TEST_F(StartUpLoading, BadOrMissingDebugInformationInstallsNothing)
{
    TempFolder folder;
    // The text must come back empty: false without a message tells a missing file apart from a bad
    // one.
    std::string error = "untouched";
    EXPECT_FALSE(DebugInfoFile_Load(folder.File("absent.zqdebug").c_str(), &error));
    EXPECT_EQ(error, "");

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* mentions;
    };
    std::vector<uint8_t> cut = DebugFile();
    // The size field still promises 64 bytes after the header, but only 22 are left.
    cut.resize(30);
    const std::vector<Case> cases = {
        {"record outside the file", DebugFile(0x7FFFFF00), "DBGI"},
        {"container cut off", cut, "offset 4"},
        {"not a container", {'X', 'O', 'R', 'M', 0, 0, 0, 0}, "offset 0"},
    };
    for (const Case& c : cases) {
        WriteFile(folder.File("bad.zqdebug"), c.bytes);
        EXPECT_FALSE(DebugInfoFile_Load(folder.File("bad.zqdebug").c_str(), &error)) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
        // Nothing may stay half installed, even where the container is sound and only a record is
        // bad.
        EXPECT_FALSE(Code_HasDebugInfo()) << c.what;
    }
}

TEST_F(StartUpLoading, NormalProcessPriorityLeavesThePriorityAlone)
{
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, 0);
    Runner_SetNormalProcessPriority(true);
    EXPECT_FALSE(Runner_RaisePriority());
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), before);
}

} // namespace
