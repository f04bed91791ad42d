// The game executable run as a child process: the start-up phases in order,
// a clean end, and clear failures for data that cannot be loaded.

#include <gtest/gtest.h>

#include "engine/Files/Runner/StartUp.h"
#include "runner_test_support.h"

using namespace runner_test;

namespace {

// Position of each line of the output that is exactly one of the texts, in
// the order of the texts; npos where a text is missing.
std::vector<size_t> LinePositions(const std::string& output, const std::vector<std::string>& texts)
{
    std::vector<size_t> positions;
    for (const std::string& text : texts) {
        // Newlines on both sides let only a whole line match, the first line included. The newline
        // put before the output also makes up for the one before the text, so the result is the
        // line's own position in the output.
        const std::string line = "\n" + text + "\n";
        const size_t at = ("\n" + output).find(line);
        positions.push_back(at);
    }
    return positions;
}

void ExpectStartedInOrder(const ProcessResult& run)
{
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> expected = {"InitQVLFunctions"};
    // Phase i lands at index i + 1, behind InitQVLFunctions; the fixed indices 11 and 12 below are
    // therefore phases 10 and 11.
    for (size_t i = 0; i < StartUp_PhaseCount; ++i) expected.emplace_back(StartUp_PhaseNames[i]);
    expected.emplace_back("Entering main loop.");
    const std::vector<size_t> positions = LinePositions(run.output, expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        // ASSERT leaves this helper only; the calling test goes on with its own checks.
        ASSERT_NE(positions[i], std::string::npos) << "missing \"" << expected[i] << "\" in:\n" << run.output;
        if (i > 0) {
            EXPECT_LT(positions[i - 1], positions[i]) << expected[i - 1] << " / " << expected[i];
        }
    }
    // The compiled game's lookup pass belongs to loading the chunks.
    const size_t lookup = run.output.find("ZQC lookup took ");
    // Searched as part of a line, because the time taken follows.
    ASSERT_NE(lookup, std::string::npos) << run.output;
    EXPECT_LT(positions[11], lookup); // "Do The Work"
    EXPECT_LT(lookup, positions[12]); // "Variable_Global_Init()"
}

TEST(StartUpProcess, SampleGameBesideTheExecutableRunsEveryPhaseAndEndsCleanly)
{
    ASSERT_TRUE(std::filesystem::exists(LH_MEADOW_DATA)) << "the meadow's data is built with the executable";
    TempFolder folder;
    // The meadow has a room, so it runs until "-exit" ends it.
    const ProcessResult run = RunProgram(LH_MEADOW_GAME, {"-headless", "-exit", "0"}, folder);
    ExpectStartedInOrder(run);
}

TEST(StartUpProcess, GameOptionLoadsTheGivenFileAndNamesTheSaveFolder)
{
    TempFolder folder;
    WriteFile(folder.File("game.win"), BuildGameData());
    // No "-exit" here, so this game has to end by itself with exit code 0.
    const ProcessResult run =
        RunProgram(LH_MEADOW_GAME, {"-game", folder.File("game.win"), "-headless", "-normalprocesspriority"}, folder);
    ExpectStartedInOrder(run);
    EXPECT_NE(run.output.find("SavePrePend = " + folder.File("xdg_data") + "/lh_runner_test/"), std::string::npos)
        << run.output;
}

// One way to damage a good file. The damage function returns the expected texts itself, because
// the offsets in them depend on where the chunks lie in those bytes.
struct CorruptCase {
    const char* name;
    // Damages a good file; returns the texts the error must show.
    std::vector<std::string> (*damage)(std::vector<uint8_t>& bytes);
    bool beforeWindowPhases; // the fault lies in what is read before any window phase
};

const CorruptCase kCorruptCases[] = {
    {"CutOffContainer",
     [](std::vector<uint8_t>& bytes) -> std::vector<std::string> {
         // The size field at offset 4 now promises more bytes than the file has.
         bytes.resize(bytes.size() / 2);
         return {"FORM", "offset 4"};
     },
     true},
    {"NotAContainer",
     [](std::vector<uint8_t>& bytes) -> std::vector<std::string> {
         bytes[0] = 'X';
         return {"FORM", "offset 0"};
     },
     true},
    {"ChunkSizePastTheEnd",
     [](std::vector<uint8_t>& bytes) -> std::vector<std::string> {
         const size_t at = ChunkHeaderAt(bytes, "SCPT");
         // The size field is 4 bytes into the chunk header, yet the error is expected to give the
         // offset of the header itself.
         StoreU32(bytes, at + 4, 0x7FFFFFFF);
         return {"\"SCPT\"", "offset " + std::to_string(at)};
     },
     true},
    {"HeaderTextOutsideTheFile",
     [](std::vector<uint8_t>& bytes) -> std::vector<std::string> {
         const size_t at = ChunkHeaderAt(bytes, "GEN8");
         // at + 8 skips the chunk's tag and size; the field is 8 bytes into the payload. Here the
         // error gives the field's own offset.
         StoreU32(bytes, at + 8 + 8, 0x00FFFFFF); // the display name's offset
         return {"GEN8", "offset " + std::to_string(at + 8 + 8)};
     },
     true},
    {"ScriptRecordOutsideTheFile",
     [](std::vector<uint8_t>& bytes) -> std::vector<std::string> {
         const size_t at = ChunkHeaderAt(bytes, "SCPT");
         // The payload starts with the script count, so the first record offset is 4 bytes in.
         // Script records are not among the data read before the window phases, hence the false
         // below.
         StoreU32(bytes, at + 8 + 4, 0x0007FFFF); // record offset of script 0
         return {"SCPT", "offset " + std::to_string(at + 8 + 4)};
     },
     false},
};

class StartUpCorruptData : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(StartUpCorruptData, EndsWithExitCodeOneNamingTheChunkAndOffset)
{
    TempFolder folder;
    std::vector<uint8_t> bytes = BuildGameData();
    // Each case damages its own fresh bytes, and does so before they are written to the file.
    const std::vector<std::string> expected = GetParam().damage(bytes);
    WriteFile(folder.File("game.win"), bytes);

    const ProcessResult run = RunProgram(LH_MEADOW_GAME, {"-game", folder.File("game.win"), "-headless"}, folder);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const std::string& text : expected) EXPECT_NE(run.output.find(text), std::string::npos) << text << " in:\n" << run.output;
    EXPECT_EQ(run.output.find("Entering main loop."), std::string::npos) << run.output;
    // A fault in data read early has to stop the start before this phase prints its name; for the
    // script record the phase may already have run.
    if (GetParam().beforeWindowPhases) {
        EXPECT_EQ(run.output.find("Create Error Form"), std::string::npos) << run.output;
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StartUpCorruptData, ::testing::ValuesIn(kCorruptCases),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(StartUpProcess, MissingDataFileEndsWithExitCodeOne)
{
    TempFolder folder;
    const ProcessResult run =
        RunProgram(LH_MEADOW_GAME, {"-game", folder.File("absent.win"), "-headless"}, folder);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(folder.File("absent.win")), std::string::npos) << run.output;
}

TEST(StartUpProcess, GlobalInitialisationNamingMissingCodeDoesNotStartTheGame)
{
    TempFolder folder;
    MinimalGame game;
    // One bad entry is enough to stop the start, although the code index 0 before it exists.
    game.globalInit = {0, 7}; // the compiled game has no record 7
    WriteFile(folder.File("game.win"), BuildGameData(game));
    const ProcessResult run = RunProgram(LH_MEADOW_GAME, {"-game", folder.File("game.win"), "-headless"}, folder);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("GLOB"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Entering main loop."), std::string::npos) << run.output;
}

TEST(StartUpProcess, BrokenDebugInformationIsReportedAndTheGameStillStarts)
{
    TempFolder folder;
    WriteFile(folder.File("game.win"), BuildGameData());
    // The length 12 is given because the text holds zero bytes. The size field says 0x40, that is
    // 64 bytes, but only the 4 of DBGI follow.
    WriteText(folder.File("broken.zqdebug"), std::string("FORM\x40\0\0\0DBGI", 12));
    const ProcessResult run = RunProgram(
        LH_MEADOW_GAME, {"-game", folder.File("game.win"), "-zqdebugpath", folder.File("broken.zqdebug"), "-headless"},
        folder);
    // Unlike bad game data, bad debug information is not fatal: the error is printed and the run
    // still ends with 0.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("debug information file at offset 4"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Entering main loop."), std::string::npos) << run.output;
}

} // namespace
