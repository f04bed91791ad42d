// The command line: tokens and the switches each engine option sets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Extension/Extension_Call.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/Minidump.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"

namespace {

// Parses the arguments as if given after a program path. The strings and argv are gone once this
// returns, yet tests read tokens afterwards, so the parser has to keep copies of its own.
void Parse(std::vector<std::string> arguments)
{
    // Inserted before any pointer is taken, since the insertion can move the strings.
    arguments.insert(arguments.begin(), "/opt/game/lanternhop");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

class CommandLineTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // An empty command line puts the switches back to their defaults. The sleep margin is
        // restored by hand as well, so later tests do not depend on a parse resetting it.
        Parse({});
        Timing_SleepMargin = 10;
    }
};

struct SwitchCase {
    std::vector<std::string> arguments;
    // Reads the engine's global state after a parse; true when the option has taken effect.
    std::function<bool()> isSet;
    const char* what;
};

TEST_F(CommandLineTest, EachOptionSetsItsSwitchAndOnlyWithTheOption)
{
    auto file = [](unsigned char sink) {
        std::string name;
        // The name is compared only if a file was given for this sink, so the same check also
        // serves for the parse without options.
        return Runner_GetConsoleFile(sink, &name) && name == "log.txt";
    };
    const std::vector<SwitchCase> cases = {
        {{"-headless"}, [] { return Runner_IsHeadless(); }, "headless"},
        {{"-noerrors"}, [] { return !Runner_ErrorDialogsEnabled(); }, "error dialogs off"},
        {{"-jsonErrors"}, [] { return Runner_JsonErrors(); }, "JSON errors"},
        {{"-outputdebugstring"}, [] { return Runner_OutputDebugString(); }, "debugger output mirror"},
        {{"-output", "log.txt"}, [&] { return file(ConsoleFileSink_Output); }, "output console file"},
        {{"-debugoutput", "log.txt"}, [&] { return file(ConsoleFileSink_Debug); }, "debug console file"},
        {{"-trace"}, [] { return Runner_Trace(); }, "trace"},
        {{"-vmtrace"}, [] { return Runner_VMTrace(); }, "VM trace"},
        {{"-oldexec"}, [] { return Code_RunSwitch == 0; }, "run switch cleared"},
        {{"-wallpaper"}, [] { return LiveWallpaperMode; }, "live wallpaper"},
        {{"-ext"}, [] { return Extension_NativeCallsDisabled(); }, "native extension calls off"},
        {{"-noaudio"}, [] { return Runner_NoAudio(); }, "no audio"},
        {{"-nodirectinput"}, [] { return Runner_NoDirectInput(); }, "no extra pads"},
        {{"-networkdebug"}, [] { return Runner_NetworkDebug(); }, "network debug"},
        {{"-normalprocesspriority"}, [] { return Runner_NormalProcessPriority(); }, "normal priority"},
        {{"-record", "in.rec"},
         [] {
             std::string name;
             return Runner_GetInputRecordFile(&name) && name == "in.rec";
         },
         "input recording"},
        {{"-playback", "in.rec"},
         [] {
             std::string name;
             return Runner_GetInputPlaybackFile(&name) && name == "in.rec";
         },
         "input playback"},
        {{"-game", "my/data.win"}, [] { return Runner_GetGameOption() == "my/data.win"; }, "game file"},
        {{"-zqdebugpath", "dbg"}, [] { return Runner_GetDebugInfoPath() == "dbg"; }, "debug file path"},
        {{"-sleepmargin", "3"}, [] { return Timing_SleepMargin == 3 && Runner_SleepMarginGiven(); }, "sleep margin"},
        {{"-profiledump", "prof.txt", "12"},
         [] {
             std::string name;
             int32_t seconds = 0;
             return Runner_GetProfileDump(&name, &seconds) && name == "prof.txt" && seconds == 12;
         },
         "profile dump"},
        {{"-debug"},
         [] {
             // Compares whole masks, so any further window bit would fail the row as well.
             return DebugOverlay_WindowMask == 0x40000002u &&
                    DebugOverlay_CollapsedMask == 0x40000002u;
         },
         "debug overlay"},
        {{"-minidump"}, [] { return Minidump_IsEnabled(); }, "crash reports"},
        {{"-fullminidump"}, [] { return Minidump_IsEnabled(); }, "full crash reports"},
        {{"-minidumpdir", "dumps"},
         [] { return Minidump_IsEnabled() && std::string(Minidump_GetDirectory()) == "dumps"; },
         "crash report folder"},
        // Options are matched without regard to case.
        {{"-HEADLESS"}, [] { return Runner_IsHeadless(); }, "headless in capitals"},
        {{"-jsonerrors"}, [] { return Runner_JsonErrors(); }, "JSON errors in small letters"},
    };
    for (const SwitchCase& c : cases) {
        // The parse without arguments shows that the switch is off by default and not left on by
        // the row before, so the check after it can only pass because of the option.
        Parse({});
        EXPECT_FALSE(c.isSet()) << c.what << " is set without its option";
        Parse(c.arguments);
        EXPECT_TRUE(c.isSet()) << c.what;
    }
}

TEST_F(CommandLineTest, TokensAreTheArgumentsWithTheProgramFirst)
{
    Parse({"-game", "a b.win", "api_env=example.org", "-statstest"});
    // The program path and four arguments make five tokens. Spaces do not split an argument, and
    // text that is no option is kept as it stands.
    ASSERT_EQ(CommandLine_GetTokenCount(), 5);
    EXPECT_STREQ(CommandLine_GetToken(0), "/opt/game/lanternhop");
    EXPECT_STREQ(CommandLine_GetToken(2), "a b.win");
    EXPECT_STREQ(CommandLine_GetToken(3), "api_env=example.org");
    EXPECT_STREQ(CommandLine_GetToken(4), "-statstest");
    // Five is one past the last token; an index out of range on either side gives null.
    EXPECT_EQ(CommandLine_GetToken(5), nullptr);
    EXPECT_EQ(CommandLine_GetToken(-1), nullptr);
}

TEST_F(CommandLineTest, DebugOverlayOnlyWithoutAnEarlierGameOption)
{
    // Order matters: "-debug" after "-game" opens nothing, while the same options the other way
    // round take effect below.
    Parse({"-game", "x.win", "-debug"});
    EXPECT_EQ(DebugOverlay_WindowMask, 0u);
    EXPECT_EQ(DebugOverlay_CollapsedMask, 0u);

    Parse({"-debug", "-game", "x.win", "-audiodebug"});
    // The masks of both options are joined: 0x40000002 from "-debug" and 0x40000010 from
    // "-audiodebug" give 0x40000012. Only "-debug" adds to the collapsed mask.
    EXPECT_EQ(DebugOverlay_WindowMask, 0x40000012u);
    EXPECT_EQ(DebugOverlay_CollapsedMask, 0x40000002u);

    Parse({"-audiodebug"});
    EXPECT_EQ(DebugOverlay_WindowMask, 0x40000010u);
    EXPECT_EQ(DebugOverlay_CollapsedMask, 0u);
}

TEST_F(CommandLineTest, ValuesAreTakenOnlyWhenPresentAndValid)
{
    // An option at the end has no value and changes nothing.
    Parse({"-headless", "-game"});
    EXPECT_TRUE(Runner_IsHeadless());
    EXPECT_EQ(Runner_GetGameOption(), "");

    // A profile dump needs both its file and a whole number of seconds; the
    // tokens it refuses are read as options of their own.
    Parse({"-profiledump", "prof.txt", "-headless"});
    // "-headless" stands where the seconds should be, so no dump is set and the word still works
    // as an option. Null outputs do, as only the yes or no is wanted.
    EXPECT_FALSE(Runner_GetProfileDump(nullptr, nullptr));
    EXPECT_TRUE(Runner_IsHeadless());

    // Set to a known value first, so that the refused word "soon" can be seen to leave it alone.
    Timing_SleepMargin = 10;
    Parse({"-sleepmargin", "soon"});
    EXPECT_EQ(Timing_SleepMargin, 10);
    EXPECT_FALSE(Runner_SleepMarginGiven());
    Parse({"-sleepmargin", "-4"});
    // A leading dash does not stop "-4" from being taken as the number; a negative margin becomes
    // 0.
    EXPECT_EQ(Timing_SleepMargin, 0);

    // Options nothing reads are accepted; an optional value is taken only
    // when it is not an option itself.
    Parse({"-software", "-monitor", "-headless", "-dir", "saves", "-trace"});
    // "-monitor" must not take "-headless" as its value, while "-dir" does take "saves" and
    // parsing goes on to "-trace".
    EXPECT_TRUE(Runner_IsHeadless());
    EXPECT_TRUE(Runner_Trace());
    // The program and all six arguments: options nothing reads and values already used remain
    // tokens.
    EXPECT_EQ(CommandLine_GetTokenCount(), 7);

    // The main loop reads "-exit <seconds>" from the tokens; a missing
    // number does not swallow the option after it.
    Parse({"-exit", "-headless"});
    EXPECT_TRUE(Runner_IsHeadless());
    Parse({"-exit", "3", "-headless"});
    EXPECT_TRUE(Runner_IsHeadless());
    EXPECT_STREQ(CommandLine_GetToken(2), "3");

    // A crash-report folder needs its value.
    Parse({"-minidumpdir"});
    EXPECT_FALSE(Minidump_IsEnabled());
}

TEST_F(CommandLineTest, ParsingAgainStartsFromTheDefaults)
{
    // Sets switches, file names and the crash-report folder together, so that the next parse has
    // every kind of state to clear.
    Parse({"-headless", "-noerrors", "-oldexec", "-wallpaper", "-ext", "-output", "log.txt", "-minidumpdir", "d"});
    Parse({"-trace"});
    EXPECT_FALSE(Minidump_IsEnabled());
    EXPECT_STREQ(Minidump_GetDirectory(), "");
    EXPECT_FALSE(Runner_IsHeadless());
    EXPECT_TRUE(Runner_ErrorDialogsEnabled());
    // The run switch works the other way round: its default is 1 and "-oldexec" clears it to 0.
    EXPECT_EQ(Code_RunSwitch, 1);
    EXPECT_FALSE(LiveWallpaperMode);
    EXPECT_FALSE(Extension_NativeCallsDisabled());
    EXPECT_FALSE(Runner_GetConsoleFile(ConsoleFileSink_Output, nullptr));
    EXPECT_TRUE(Runner_Trace());
}

} // namespace
