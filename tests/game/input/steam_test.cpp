// Steam Input's start-up with the Steam stand-in beside the data: a machine
// without Steam, the stand-in's test mode with Steam Input and a Deck, its
// test application id, a call that fails, and the environment's say over
// the Deck and the Switch labels.

#include <cstdlib>

#include "game/services/steam/SteamTestMode.h"
#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

class InputSteamTest : public InputFixture {
protected:
    // The environment belongs to the whole test process, so a variable left set would reach the
    // next test's start-up. The variables are removed, not restored to a value they had before.
    ~InputSteamTest() override
    {
        for (const char* name : {"SteamDeck", "SDL_GAMECONTROLLER_USE_BUTTON_LABELS", "WINEDLLPATH"}) unsetenv(name);
    }
    // Replaces a value that is already there. The tests call it before StartGame, because the
    // start-up is what acts on these variables.
    void Environment(const char* name, const char* value) { setenv(name, value, 1); }
    bool Fact(const char* field) { return Field(System(), field).Truth(); }
    // Looks up Steam's controller type 10 in the library's map. The answer is 2 when the Switch
    // labels are on and 5 when they are off.
    double SwitchProType()
    {
        return Number(Builtin("ds_map_find_value", {Field(System(), "__steamTypeToInputTypeMap"), Value(10)}));
    }
};

// An initialisation that answers no is not a failure: no message about the extension is traced and
// the Deck query is still made. The application id is not asked for, and the later frames make no
// Steam Input call.
TEST_F(InputSteamTest, WithoutSteamInputTheTablesStayEmptyAndNoOtherSteamCallIsMade)
{
    UseSteamStandIn("initialised=0");
    // Set so that the false `__onWINE` below means something: the variable is there to be found,
    // yet the start-up does not look.
    Environment("WINEDLLPATH", "/opt/wine");
    ASSERT_TRUE(StartGame());
    EXPECT_FALSE(Fact("__usingSteamworks"));
    EXPECT_FALSE(Fact("__onSteamDeck"));
    EXPECT_FALSE(Fact("__onWINE")) << "WINE is looked for only with Steam Input";
    EXPECT_EQ(Number(Builtin("ds_map_size", {Field(System(), "__steamTypeToInputTypeMap")})), 0.0);
    EXPECT_EQ(Count("Steam stand-in: steam_input_init(true)\n"), 1);
    EXPECT_EQ(Count("Steam stand-in: steam_utils_is_steam_running_on_steam_deck()\n"), 1);
    EXPECT_EQ(Count("Steam stand-in: steam_get_app_id"), 0);
    EXPECT_EQ(Count("Steamworks extension unavailable"), 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Count("steam_input_run_frame"), 0) << "no Steam Input frame without Steam Input";
    EXPECT_FALSE(Call("InputGetSteamInfo", {Value(0)}).Truth());
}

TEST_F(InputSteamTest, SteamInputOnADeckTypesSwitchPadsAsXboxPadsAndFindsWine)
{
    // This application id lets the start-up go on; the id 480, used further down, ends the game.
    UseSteamStandIn("steam_input=1,deck=1,app_id=378090");
    Environment("WINEDLLPATH", "/opt/wine");
    ASSERT_TRUE(StartGame());
    EXPECT_TRUE(Fact("__usingSteamworks"));
    EXPECT_TRUE(Fact("__onSteamDeck"));
    EXPECT_TRUE(Fact("__onWINE"));
    EXPECT_TRUE(Fact("__steamSwitchLabels")) << "a Deck's labels, with the variable unset";
    const Value types = Field(System(), "__steamTypeToInputTypeMap");
    const Value descriptions = Field(System(), "__steamTypeToDescriptionMap");
    // The map has eleven entries and the table below has eleven rows with different keys, so
    // together they pin down the whole map.
    EXPECT_EQ(Number(Builtin("ds_map_size", {types})), 11.0);
    // Each row is Steam's controller type and the library's type. With the Switch labels on, types
    // 10, 9 and 8 give 2, the same as types 2 and 3; with the labels off, 10 gives 5 and 9 gives
    // 7.
    const std::pair<double, double> rows[] = {{2, 2}, {3, 2}, {12, 3}, {5, 3}, {13, 4}, {1, 2},
                                              {14, 2}, {11, 2}, {10, 2}, {9, 2}, {8, 2}};
    for (const auto& [steam, type] : rows) {
        EXPECT_EQ(Number(Builtin("ds_map_find_value", {types, Value(steam)})), type) << steam;
    }
    EXPECT_EQ(Text(Builtin("ds_map_find_value", {descriptions, Value(14)})), "Steam Deck Controller");
    EXPECT_EQ(Text(Builtin("ds_map_find_value", {descriptions, Value(8)})), "Joy-Con Pair");
    EXPECT_TRUE(Call("InputGetSteamInfo", {Value(1)}).Truth());
    EXPECT_TRUE(Call("InputGetSteamInfo", {Value(2)}).Truth());
    ASSERT_TRUE(RunFrames(1));
    // One library frame has run since the start, so a count of one also shows that the start-up
    // made no such call itself.
    EXPECT_EQ(Count("Steam stand-in: steam_input_run_frame()\n"), 1) << "a Steam Input frame in each library frame";
}

struct LabelCase {
    const char* name;
    const char* settings;
    const char* deckVariable;   // null: unset
    const char* labelsVariable; // null: unset
    bool deck;
    // The library's types expected for Steam's controller types 10 and 9: 2 and 2 with the labels
    // on, 5 and 7 with them off.
    double switchPro, joyCon;
};

// The labels variable decides whenever it is set, and otherwise the labels follow the Deck. So a
// Deck with "0" gets 5 and 7, while a machine that is no Deck gets 2 and 2 with "1". In the last
// row "true" and "01" both count as off, because the text has to be exactly "1".
const LabelCase kLabelCases[] = {
    {"DeckByTheVariable", "steam_input=1", "1", nullptr, true, 2, 2},
    {"TheVariableAtZeroWinsOverTheStandIn", "steam_input=1,deck=0", "0", nullptr, false, 5, 7},
    {"DeckLabelsTurnedOff", "steam_input=1,deck=1", nullptr, "0", true, 5, 7},
    {"LabelsOffADeck", "steam_input=1", nullptr, "1", false, 2, 2},
    {"OnlyExactlyOneCounts", "steam_input=1", "true", "01", false, 5, 7},
};

class InputSteamLabelsTest : public InputSteamTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(InputSteamLabelsTest, TheDeckAndTheSwitchLabelsFollowTheEnvironment)
{
    const LabelCase& c = GetParam();
    UseSteamStandIn(c.settings);
    // A null must not reach setenv, and leaving the variable unset is a case of its own, different
    // from setting it to "0".
    if (c.deckVariable != nullptr) Environment("SteamDeck", c.deckVariable);
    if (c.labelsVariable != nullptr) Environment("SDL_GAMECONTROLLER_USE_BUTTON_LABELS", c.labelsVariable);
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(Fact("__onSteamDeck"), c.deck);
    EXPECT_EQ(SwitchProType(), c.switchPro);
    EXPECT_EQ(Number(Builtin("ds_map_find_value", {Field(System(), "__steamTypeToInputTypeMap"), Value(9)})), c.joyCon);
}

// GoogleTest accepts just letters, digits and underscores in these names, and they must differ
// from each other, which is why the rows are named in one word.
INSTANTIATE_TEST_SUITE_P(Input, InputSteamLabelsTest, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The library error is fatal when nothing catches it: the game executable,
// run as a child process, ends with it.
TEST_F(InputSteamTest, TheTestApplicationIdEndsTheGameWithTheLibraryError)
{
    // The child needs the game data as a file on disk, since it starts from the command line and
    // shares nothing with this process's game.
    const std::string data = WriteGameData();
    const runner_test::ProcessResult run = runner_test::RunProgram(
        LH_LANTERNHOP_PATH, {LH_LANTERNHOP_PATH, "-game", data, "-headless"}, Folder(),
        {std::string(SteamTestModeVariable) + "=steam_input=1,app_id=480"});
    // The exit code alone would also be non-zero for an unrelated crash, so the full text of the
    // library error is looked for as well.
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" \nInput 10.2.2:\nSteam application ID 480 is not supported.\nPlease change to your "
                              "game's actual Steam application ID.\n \nIf you need a testing ID you should:\n1. Use ID "
                              "378090\n2. Set Debug to Enabled\n3. Install the game itself (Quellstrand) on Steam.\n "),
              std::string::npos)
        << run.output;
    // That line is traced by the plug-in initialisation on the first library frame, so its absence
    // shows that the error came during start-up.
    EXPECT_EQ(run.output.find("Input: Initializing"), std::string::npos) << "no library frame ran";
}

TEST_F(InputSteamTest, AFailingSteamCallIsTracedOnceAndLeavesSteamInputOff)
{
    UseSteamStandIn("raise=steam_input_init,deck=1");
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(Count("Input: Steamworks extension unavailable\n"), 1);
    EXPECT_EQ(Count("steam_utils_is_steam_running_on_steam_deck"), 0) << "the block ended at the failing call";
    EXPECT_FALSE(Fact("__usingSteamworks"));
    EXPECT_FALSE(Fact("__onSteamDeck"));
}

// Steam Input has already been recorded as in use by the time the Deck query runs, so an error
// there costs just the Deck flag. The traced message is the same one as for a failing
// initialisation; `__usingSteamworks` tells the two apart.
TEST_F(InputSteamTest, AFailureInTheDeckQueryKeepsSteamInput)
{
    UseSteamStandIn("steam_input=1,app_id=378090,raise=steam_utils_is_steam_running_on_steam_deck");
    ASSERT_TRUE(StartGame());
    EXPECT_TRUE(Fact("__usingSteamworks"));
    EXPECT_FALSE(Fact("__onSteamDeck"));
    EXPECT_EQ(Count("Input: Steamworks extension unavailable\n"), 1);
}

} // namespace
