// The Steam stand-in as the game meets it: the sample data's description of
// it read by the builder, the library loaded by the runtime from the game's
// bundle folder, and its functions called the way compiled game code calls an
// extension function (by the id its name resolves to).

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Extension/Extension_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "game/services/steam/SteamTestMode.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolders.h"
#include "tools/datafile/ChunkWriter.h"
#include "tools/datafile/ExtensionChunkWriter.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/ExtensionExports.h"
#include "tools/datawin/Manifest.h"

namespace {

constexpr const char* kLibraryFile = "lanternhop_steam.so";
constexpr const char* kLogPrefix = "Steam stand-in: ";

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample data's extension packages, read by the builder's manifest reader
// from the file the sample data includes.
std::vector<ExtensionChunkPackage> SampleDescription()
{
    const std::string text = FileText(LH_STEAM_DESCRIPTION);
    const size_t open = text.find('{');
    if (open == std::string::npos) {
        ADD_FAILURE() << "no JSON object in " << LH_STEAM_DESCRIPTION;
        return {};
    }
    // The file holds manifest keys only; a manifest also needs its header.
    const std::string manifest = "{\"general\": {}, " + text.substr(open + 1);
    GameDataProject project;
    std::string error;
    EXPECT_TRUE(Manifest_Parse(manifest, ".", &project, &error)) << error;
    return project.extensions.value_or(std::vector<ExtensionChunkPackage>{});
}

// How a result reads in the tables below: "bool true", "real -1",
// "string \"german\"", "array of 0", "undefined".
std::string Describe(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_NUMBER: {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value.val).ptr;
        return "real " + std::string(text, end);
    }
    case KIND_BOOL: return value.val != 0 ? "bool true" : "bool false";
    case KIND_STRING: {
        const char* text = RValueString::Text(value.pStr);
        return "string \"" + std::string(text != nullptr ? text : "") + "\"";
    }
    case KIND_ARRAY: return "array of " + std::to_string(value.pArray != nullptr ? value.pArray->length : -1);
    case KIND_UNDEFINED: return "undefined";
    case KIND_STRUCT: return "struct";
    default: return "kind " + std::to_string(value.Kind());
    }
}

// An argument of a call, made when the call is made.
struct Arg {
    enum Kind { Real, Text, Bool, Undefined, Struct } kind = Real;
    double number = 0;
    std::string text;

    RValue Make() const
    {
        RValue value{};
        value.kind = KIND_UNDEFINED;
        switch (kind) {
        case Real: value.InitReal(number); break;
        case Text: RValue_MakeString(&value, text.c_str()); break;
        case Bool: value.InitBool(number != 0); break;
        case Undefined: break;
        case Struct: MakeStructValue(&value); break;
        }
        return value;
    }
};

Arg R(double d) { return {Arg::Real, d, ""}; }
Arg T(const std::string& s) { return {Arg::Text, 0, s}; }
Arg B(bool b) { return {Arg::Bool, b ? 1.0 : 0.0, ""}; }
Arg U() { return {Arg::Undefined, 0, ""}; }
Arg S() { return {Arg::Struct, 0, ""}; }

struct Call {
    const char* function;
    std::vector<Arg> args;
    const char* answer; // as Describe writes it
};

// One call of each function the game makes, with the arguments its callers
// pass, and the answer of a machine without Steam.
const std::vector<Call>& NeutralCalls()
{
    static const std::vector<Call> calls = {
        {"steam_init", {}, "undefined"},
        {"steam_initialised", {}, "bool false"},
        {"steam_update", {}, "undefined"},
        {"steam_stats_ready", {}, "bool false"},
        {"steam_set_achievement", {T("ACH_PACIFIST")}, "bool false"},
        {"steam_current_game_language", {}, "string \"\""},
        {"steam_get_app_id", {}, "real 0"},
        {"steam_utils_is_steam_running_on_steam_deck", {}, "bool false"},
        {"steam_input_init", {B(true)}, "bool false"},
        {"steam_input_run_frame", {}, "undefined"},
        {"steam_is_overlay_activated", {}, "bool false"},
        {"steam_input_get_connected_controllers", {}, "array of 0"},
        {"steam_input_get_controller_for_gamepad_index", {R(0)}, "real 0"},
        {"steam_input_get_gamepad_index_for_controller", {R(5)}, "real -1"},
        {"steam_input_get_input_type_for_handle", {R(5)}, "real 0"},
        {"steam_input_trigger_vibration", {R(5), R(65535), R(0)}, "bool false"},
        {"steam_input_set_dualsense_trigger_effect", {R(5), S()}, "bool false"},
        {"steam_input_set_led_color", {R(5), R(255), R(0)}, "bool false"},
        {"steam_input_get_motion_data", {R(5)}, "undefined"},
    };
    return calls;
}

class SteamStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        unsetenv(SteamTestModeVariable);
        unsetenv(SteamTestControllersVariable);
        unsetenv(SteamTestMotionVariable);
    }

    void TearDown() override
    {
        Extension_FreePackages();
        unsetenv(SteamTestModeVariable);
        unsetenv(SteamTestControllersVariable);
        unsetenv(SteamTestMotionVariable);
    }

    static void PlaceStandIn(const TempFolder& folder)
    {
        std::filesystem::copy_file(LH_STEAM_STANDIN, folder.File(kLibraryFile),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Reads the packages as the runtime reads the game data's EXTN chunk and
    // loads their libraries, with the test mode's text (null: no test mode).
    static void Load(const std::vector<ExtensionChunkPackage>& packages, const char* testMode = nullptr)
    {
        if (testMode != nullptr) setenv(SteamTestModeVariable, testMode, 1);
        ChunkWriter out(0);
        StringTable strings;
        ExtensionChunk_Write(out, packages, strings);
        const uint64_t payloadSize = out.Size();
        strings.Emit(out);
        const std::vector<uint8_t> image = out.Bytes();
        ASSERT_TRUE(Extension_LoadChunk(image.data(), image.size(), 0, payloadSize));
        Extension_LoadAll();
    }

    // Calls a function by name as compiled code does and describes the answer.
    static std::string Ask(const char* function, const std::vector<Arg>& args = {})
    {
        int32_t id = -1;
        if (!Function_Find(function, &id)) return "no function named " + std::string(function);
        std::vector<RValue> values;
        for (const Arg& arg : args) values.push_back(arg.Make());
        std::vector<RValue*> pointers;
        for (RValue& value : values) pointers.push_back(&value);
        RValue result{};
        result.kind = KIND_UNDEFINED;
        CallExtensionFunction(nullptr, nullptr, &result, static_cast<int>(values.size()), id, pointers.data());
        const std::string answer = Describe(result);
        result.Free();
        for (RValue& value : values) value.Free();
        return answer;
    }

    static bool Logged(const std::string& text) { return ConsoleCapture::Contains(kLogPrefix + text); }

    AreaFolders areas;
    ConsoleCapture console;
};

// The description and the library list the same functions, ids count from 1
// in the order listed, and each name reaches the library through the id it
// resolves to.
TEST_F(SteamStandInTest, TheSampleDataDescribesExactlyTheFunctionsTheLibraryExports)
{
    const std::vector<ExtensionChunkPackage> packages = SampleDescription();
    ASSERT_EQ(packages.size(), 1u);
    ASSERT_EQ(packages[0].files.size(), 1u);
    const ExtensionChunkFile& file = packages[0].files[0];
    EXPECT_EQ(file.fileName, kLibraryFile);

    std::set<std::string> exported;
    std::string error;
    ASSERT_TRUE(ExtensionExports_Read(LH_STEAM_STANDIN, &exported, &error)) << error;
    std::set<std::string> described;
    for (size_t i = 0; i < file.functions.size(); ++i) {
        const ExtensionChunkFunction& function = file.functions[i];
        EXPECT_EQ(function.id, i + 1) << function.name;
        EXPECT_EQ(function.externalName, function.name);
        EXPECT_TRUE(described.insert("ZQBuiltin_" + function.name).second) << function.name << " listed twice";
    }
    exported.erase("ZQExtensionInitialise");
    EXPECT_EQ(described, exported);

    PlaceStandIn(areas.bundle);
    Load(packages);
    for (const ExtensionChunkFunction& function : file.functions) {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(function.name.c_str(), &id)) << function.name;
        EXPECT_EQ(id, FunctionId_FirstExtension + static_cast<int32_t>(function.id)) << function.name;
        EXPECT_GE(Extension_GetNativeIndex(static_cast<int32_t>(function.id)), 0) << function.name << " is unbound";
    }
}

TEST_F(SteamStandInTest, WithoutTheTestModeEveryFunctionAnswersAsAMachineWithoutSteam)
{
    const std::vector<ExtensionChunkPackage> packages = SampleDescription();
    PlaceStandIn(areas.bundle);
    Load(packages);

    std::set<std::string> asked;
    for (const Call& call : NeutralCalls()) {
        EXPECT_EQ(Ask(call.function, call.args), call.answer) << call.function;
        asked.insert(call.function);
    }
    // A function added to the description gets its row here.
    for (const ExtensionChunkFunction& function : packages.at(0).files.at(0).functions)
        EXPECT_EQ(asked.count(function.name), 1u) << function.name << " has no neutral answer in the table";
    EXPECT_FALSE(ConsoleCapture::Contains(kLogPrefix)) << ConsoleCapture::Text();
}

struct TestModeCase {
    const char* name;
    const char* settings;
    std::vector<std::pair<const char*, const char*>> answers; // function, answer
};

const TestModeCase kTestModeCases[] = {
    {"EverySetting",
     "initialised=1,language=german,app_id=378090,deck=1",
     {{"steam_initialised", "bool true"},
      {"steam_stats_ready", "bool true"},
      {"steam_set_achievement", "bool true"},
      {"steam_current_game_language", "string \"german\""},
      {"steam_get_app_id", "real 378090"},
      {"steam_utils_is_steam_running_on_steam_deck", "bool true"},
      // Steam Input stays off whatever is chosen.
      {"steam_input_init", "bool false"},
      {"steam_input_get_gamepad_index_for_controller", "real -1"}}},
    {"OnlyALanguage",
     "language=latam",
     {{"steam_initialised", "bool false"},
      {"steam_stats_ready", "bool false"},
      {"steam_current_game_language", "string \"latam\""},
      {"steam_get_app_id", "real 0"},
      {"steam_utils_is_steam_running_on_steam_deck", "bool false"}}},
    {"TheTestApplicationId", "initialised=1,app_id=480", {{"steam_get_app_id", "real 480"}}},
    {"SteamInputOn", "steam_input=1", {{"steam_input_init", "bool true"}, {"steam_initialised", "bool false"}}},
    {"SpacesAndEmptyPieces",
     " initialised = 1 ,, deck=1 ,",
     {{"steam_initialised", "bool true"}, {"steam_utils_is_steam_running_on_steam_deck", "bool true"}}},
    {"TheLastOfARepeatedSetting", "app_id=1,app_id=2", {{"steam_get_app_id", "real 2"}}},
};

class SteamTestModeAnswers : public SteamStandInTest, public ::testing::WithParamInterface<TestModeCase> {};

TEST_P(SteamTestModeAnswers, AnswerTheChosenValues)
{
    PlaceStandIn(areas.bundle);
    Load(SampleDescription(), GetParam().settings);
    for (const auto& [function, answer] : GetParam().answers) {
        const std::vector<Arg> args = std::string(function) == "steam_set_achievement" ? std::vector<Arg>{T("ACH_RACE_1")}
                                                                                        : std::vector<Arg>{};
        EXPECT_EQ(Ask(function, args), answer) << function;
    }
    EXPECT_FALSE(ConsoleCapture::Contains("LANTERNHOP_STEAM_TEST: ")) << ConsoleCapture::Text();
}

INSTANTIATE_TEST_SUITE_P(Steam, SteamTestModeAnswers, ::testing::ValuesIn(kTestModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteamStandInTest, TheTestModeLogsEachCallWithItsArgumentsInOrder)
{
    PlaceStandIn(areas.bundle);
    Load(SampleDescription(), "initialised=1");
    EXPECT_TRUE(Logged("test mode: initialised=1 language=\"\" app_id=0 deck=0 steam_input=0 raise=\"\"\n"))
        << ConsoleCapture::Text();
    ConsoleCapture::Text().clear();

    Ask("steam_init");
    Ask("steam_set_achievement", {T("ACH_COMBO_420")});
    Ask("steam_input_init", {B(true)});
    Ask("steam_input_trigger_vibration", {R(3), R(16383.75), R(70000.5)});
    Ask("steam_input_set_led_color", {R(3), R(0), R(1)});
    Ask("steam_input_set_dualsense_trigger_effect", {R(3), S()});
    Ask("steam_input_get_motion_data", {U()});
    Ask("steam_set_achievement", {T("say \"hi\"\\\n")});
    const std::string expected = std::string(kLogPrefix) + "steam_init()\n" + kLogPrefix +
                                 "steam_set_achievement(\"ACH_COMBO_420\")\n" + kLogPrefix + "steam_input_init(true)\n" +
                                 kLogPrefix + "steam_input_trigger_vibration(3, 16383.75, 70000.5)\n" + kLogPrefix +
                                 "steam_input_set_led_color(3, 0, 1)\n" + kLogPrefix +
                                 "steam_input_set_dualsense_trigger_effect(3, {})\n" + kLogPrefix +
                                 "steam_input_get_motion_data(undefined)\n" + kLogPrefix +
                                 "steam_set_achievement(\"say \\\"hi\\\"\\\\\\n\")\n";
    EXPECT_EQ(ConsoleCapture::Text(), expected);
}

// A chosen function fails as a Steam library failing inside a call would:
// the call raises a script error that the calling code can catch; the other
// functions answer as before.
TEST_F(SteamStandInTest, TheFunctionATestNamesRaisesAScriptError)
{
    PlaceStandIn(areas.bundle);
    Load(SampleDescription(), "raise=steam_input_init,steam_input=1,deck=1");
    std::string message;
    try {
        Ask("steam_input_init", {B(true)});
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "Steam stand-in: steam_input_init raised an error");
    EXPECT_EQ(Ask("steam_utils_is_steam_running_on_steam_deck"), "bool true");
}

// Steam Input's controllers in test mode: the variable is read again at each
// call, so the answers follow it; an entry that cannot be read is named once
// and left out. Without the test mode the variable is not looked at.
TEST_F(SteamStandInTest, TheTestModesControllersFollowTheirVariableFromCallToCall)
{
    PlaceStandIn(areas.bundle);
    setenv(SteamTestControllersVariable, "101:0:13 bad 102:4:5 7:1", 1);
    Load(SampleDescription(), "steam_input=1");
    EXPECT_EQ(Ask("steam_input_get_connected_controllers"), "array of 2");
    EXPECT_EQ(Ask("steam_input_get_controller_for_gamepad_index", {R(4)}), "real 102");
    EXPECT_EQ(Ask("steam_input_get_controller_for_gamepad_index", {R(2)}), "real 0");
    EXPECT_EQ(Ask("steam_input_get_gamepad_index_for_controller", {R(101)}), "real 0");
    EXPECT_EQ(Ask("steam_input_get_gamepad_index_for_controller", {U()}), "real -1");
    EXPECT_EQ(Ask("steam_input_get_input_type_for_handle", {R(102)}), "real 5");
    EXPECT_EQ(Ask("steam_input_get_input_type_for_handle", {R(7)}), "real 0");
    const std::string complaint = "LANTERNHOP_STEAM_TEST_CONTROLLERS: controller \"bad\" is not of the form "
                                  "handle:index:type\n";
    EXPECT_TRUE(Logged(complaint)) << ConsoleCapture::Text();
    EXPECT_TRUE(Logged("LANTERNHOP_STEAM_TEST_CONTROLLERS: controller \"7:1\" is not of the form handle:index:type\n"));
    ConsoleCapture::Text().clear();
    Ask("steam_input_get_connected_controllers");
    EXPECT_FALSE(Logged(complaint)) << "named once for each new text";

    setenv(SteamTestControllersVariable, "102:-1:-1", 1);
    EXPECT_EQ(Ask("steam_input_get_connected_controllers"), "array of 1");
    EXPECT_EQ(Ask("steam_input_get_gamepad_index_for_controller", {R(102)}), "real -1");
    EXPECT_EQ(Ask("steam_input_get_input_type_for_handle", {R(102)}), "real -1");
    EXPECT_EQ(Ask("steam_input_get_controller_for_gamepad_index", {R(4)}), "real 0");
}

// Motion data and the trigger command's answer in test mode: motion follows
// its variable from call to call, per handle, with "none", an unlisted handle
// and a malformed entry (named once) giving no data.
TEST_F(SteamStandInTest, TheTestModesMotionAndTriggerAnswerAreTheChosenOnes)
{
    PlaceStandIn(areas.bundle);
    setenv(SteamTestMotionVariable, "101:8192,16384,-16384,0,0,0,1 102:none 103:1,2,3 104:1,2,3,4,5,6,7,8", 1);
    Load(SampleDescription(), "steam_input=1,trigger_result=1");
    EXPECT_EQ(Ask("steam_input_get_motion_data", {R(101)}), "struct");
    EXPECT_EQ(Ask("steam_input_get_motion_data", {R(102)}), "undefined");
    EXPECT_EQ(Ask("steam_input_get_motion_data", {R(103)}), "undefined");
    EXPECT_EQ(Ask("steam_input_get_motion_data", {R(105)}), "undefined");
    EXPECT_EQ(Ask("steam_input_get_motion_data", {U()}), "undefined");
    EXPECT_TRUE(Logged("LANTERNHOP_STEAM_TEST_MOTION: motion \"103:1,2,3\" is not of the form "
                       "handle:ax,ay,az,qx,qy,qz,qw or handle:none\n"))
        << ConsoleCapture::Text();
    EXPECT_TRUE(Logged("LANTERNHOP_STEAM_TEST_MOTION: motion \"104:1,2,3,4,5,6,7,8\" is not of the form "
                       "handle:ax,ay,az,qx,qy,qz,qw or handle:none\n"));
    EXPECT_EQ(Ask("steam_input_set_dualsense_trigger_effect", {R(101), S()}), "bool true");

    setenv(SteamTestMotionVariable, "102:0,0,0,0,0,0,1", 1);
    EXPECT_EQ(Ask("steam_input_get_motion_data", {R(101)}), "undefined");
    EXPECT_EQ(Ask("steam_input_get_motion_data", {R(102)}), "struct");
}

TEST_F(SteamStandInTest, WithoutTheTestModeTheControllersVariableIsIgnored)
{
    PlaceStandIn(areas.bundle);
    setenv(SteamTestControllersVariable, "101:0:13", 1);
    Load(SampleDescription());
    EXPECT_EQ(Ask("steam_input_get_connected_controllers"), "array of 0");
    EXPECT_EQ(Ask("steam_input_get_controller_for_gamepad_index", {R(0)}), "real 0");
}

struct BadSettingCase {
    const char* name;
    const char* settings;
    const char* complaint; // the line the stand-in writes
    const char* function;  // a setting that still applies
    const char* answer;
};

const BadSettingCase kBadSettingCases[] = {
    {"FlagNotZeroOrOne", "initialised=yes,app_id=480", "setting initialised=\"yes\" is not 0 or 1", "steam_get_app_id",
     "real 480"},
    {"NegativeAppId", "app_id=-1,deck=1", "setting app_id=\"-1\" is not a decimal number from 0 to 4294967295",
     "steam_utils_is_steam_running_on_steam_deck", "bool true"},
    {"AppIdTooLarge", "app_id=4294967296,initialised=1",
     "setting app_id=\"4294967296\" is not a decimal number from 0 to 4294967295", "steam_initialised", "bool true"},
    {"AppIdWithLetters", "app_id=12abc", "setting app_id=\"12abc\" is not a decimal number from 0 to 4294967295",
     "steam_get_app_id", "real 0"},
    {"UnknownName", "colour=blue,deck=1", "unknown setting \"colour\"", "steam_utils_is_steam_running_on_steam_deck",
     "bool true"},
    {"NoValue", "deck,language=french", "setting \"deck\" is not of the form name=value",
     "steam_current_game_language", "string \"french\""},
};

class SteamBadTestSettings : public SteamStandInTest, public ::testing::WithParamInterface<BadSettingCase> {};

TEST_P(SteamBadTestSettings, AreNamedAndLeaveTheOthersInForce)
{
    PlaceStandIn(areas.bundle);
    Load(SampleDescription(), GetParam().settings);
    EXPECT_TRUE(Logged(std::string("LANTERNHOP_STEAM_TEST: ") + GetParam().complaint + "\n")) << ConsoleCapture::Text();
    EXPECT_EQ(Ask(GetParam().function), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Steam, SteamBadTestSettings, ::testing::ValuesIn(kBadSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A library in the user-writable save folder would run as the game's own
// code; the runtime loads extension libraries from the bundle only.
TEST_F(SteamStandInTest, ACopyInTheSaveFolderIsNeverLoaded)
{
    PlaceStandIn(areas.save);
    Load(SampleDescription(), "initialised=1,app_id=480");
    EXPECT_EQ(Extension_GetNativeIndex(2), -1);
    EXPECT_EQ(Ask("steam_initialised"), "real 0");
    EXPECT_EQ(Ask("steam_get_app_id"), "real 0");
    EXPECT_FALSE(ConsoleCapture::Contains(kLogPrefix)) << ConsoleCapture::Text();
    EXPECT_TRUE(ConsoleCapture::Contains(areas.bundle.File(kLibraryFile) + "\") failed")) << ConsoleCapture::Text();
}

// While the data describes a function, a call of it that reaches no library
// code answers the real 0 and raises nothing, whether the library is missing
// or lacks the function: the language choice reads 0 as "not ready", and
// the input library's start-up goes on with Steam Input off.
TEST_F(SteamStandInTest, WithoutItsLibraryEveryDescribedFunctionAnswersZero)
{
    Load(SampleDescription());
    EXPECT_TRUE(ConsoleCapture::Contains("File doesn't exist.")) << ConsoleCapture::Text();
    for (const Call& call : NeutralCalls()) {
        try {
            EXPECT_EQ(Ask(call.function, call.args), "real 0") << call.function;
        } catch (const ZQQVLException& e) {
            ADD_FAILURE() << call.function << " raised " << e.Message();
        }
    }
}

TEST_F(SteamStandInTest, ADescribedFunctionTheLibraryLacksAnswersZero)
{
    std::vector<ExtensionChunkPackage> packages = SampleDescription();
    ASSERT_EQ(packages.size(), 1u);
    ExtensionChunkFunction unknown;
    unknown.name = unknown.externalName = "steam_not_in_the_library";
    unknown.id = 40;
    packages[0].files.at(0).functions.push_back(unknown);
    PlaceStandIn(areas.bundle);
    Load(packages);
    EXPECT_TRUE(ConsoleCapture::Contains("Could not find function \"steam_not_in_the_library\""))
        << ConsoleCapture::Text();
    EXPECT_EQ(Ask("steam_not_in_the_library"), "real 0");
    EXPECT_EQ(Ask("steam_input_get_gamepad_index_for_controller", {R(5)}), "real -1");
}

// Compiled game code names extension functions in its function references,
// which the start-up lookup pass resolves: a name resolves only while the
// data describes its package, and one that resolves to nothing is named.
TEST_F(SteamStandInTest, AFunctionNameResolvesOnlyWhileTheDataDescribesIt)
{
    VariableSlotRef init{"steam_init", 0};
    VariableSlotRef initialised{"steam_initialised", 0};
    VariableSlotRef* functionRefs[] = {&init, &initialised, nullptr};
    VariableSlotRef* variableRefs[] = {nullptr};
    CompiledGameInfo game{};
    game.variableRefs = variableRefs;
    game.functionRefs = functionRefs;
    CompiledGame_Set(&game);
    struct Unset {
        ~Unset() { CompiledGame_Set(nullptr); }
    } unset;

    PlaceStandIn(areas.bundle);
    Load({});
    CompiledGame_LookupPass();
    EXPECT_EQ(init.id, -1);
    EXPECT_EQ(initialised.id, -1);
    EXPECT_TRUE(ConsoleCapture::Contains(
        "ZQC lookup: \"steam_init\" names no built-in, script or extension function\n"))
        << ConsoleCapture::Text();
    EXPECT_TRUE(ConsoleCapture::Contains("ZQC lookup: \"steam_initialised\" names no built-in"));
    Extension_FreePackages();

    ConsoleCapture::Text().clear();
    Load(SampleDescription());
    CompiledGame_LookupPass();
    EXPECT_EQ(init.id, FunctionId_FirstExtension + 1);
    EXPECT_EQ(initialised.id, FunctionId_FirstExtension + 2);
    EXPECT_FALSE(ConsoleCapture::Contains("ZQC lookup: \"")) << ConsoleCapture::Text();
}

} // namespace
