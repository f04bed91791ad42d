// The debug console on the sample game as it ships, started with
// -devconsole, in its title room emptied as a stage: opening it with the
// console key and closing it, running lines through the command registry
// (results, their colours and the log file), the history, completion, the
// preview, the clipboard keys and what Draw GUI End draws. Commands beyond
// "help" are registered by the tests, their handlers built-ins.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace console_test {

namespace {

using namespace kit;
using game_test::ShaderRecorder;
using manager_test::ManagerGame;

Var keyboard_string{"keyboard_string"}, last_result{"last_result"}, input_preview_string{"input_preview_string"},
    buffer{"buffer"}, qv_cam_state_stack{"qv_cam_state_stack"}, name{"name"}, args{"args"}, handler{"handler"},
    depth{"depth"}, alarm0{"alarm"}, candidates{"candidates"}, command_member{"command"};
GlobalVar _console_commands{"_console_commands"}, _console_history{"_console_history"};
Builtin array_push{"array_push"}, array_length{"array_length"}, string_of{"string"}, buffer_exists{"buffer_exists"},
    string_width{"string_width"}, string_height{"string_height"}, draw_set_font{"draw_set_font"},
    clipboard_get_text{"clipboard_get_text"}, array_resize{"array_resize"}, instance_exists{"instance_exists"},
    instance_destroy{"instance_destroy"};
// Handlers the tests register: a built-in that returns its text, and one
// that raises on a text that is no number.
Builtin string_builtin{"string"}, real_builtin{"real"};

constexpr int32_t vk_tab = 9, vk_enter = 13, vk_control = 17, vk_escape = 27, vk_up = 38, vk_down = 40,
                  vk_console = 192, vk_c = 67, vk_x = 88, vk_v = 86;
constexpr double c_red = 255, c_aqua = 16776960;

std::string Text(const Value& v)
{
    return string_of(v).Text();
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ConsoleTest : public ManagerGame {
protected:
    virtual std::vector<std::string> Options() const { return {"-devconsole"}; }

    // The suite's tests share one game: each finds the stage as the boot
    // left it, with no console open, the command table as the start-up made
    // it, an empty history and no log folder.
    void SetUp() override
    {
        ASSERT_TRUE(StartShared([&] { return BootSample(Options()) && EmptyTitleRoom(); }));
        if (bootCommands_ < 0) {
            On([&] { bootCommands_ = array_length(_console_commands).Int(); });
        }
    }

    // Closes the console as Escape does (its Clean Up pops the camera state
    // its opener pushed), lets go of the keys, and puts the tables and the
    // save folder back, so that the next test finds what a boot gives.
    void TearDown() override
    {
        if (Running() && Manager() != nullptr) {
            EXPECT_EQ(RunOn(Manager(), [] {
                          if (instance_exists(game::DEBUG_CONSOLE).Truth()) instance_destroy(game::DEBUG_CONSOLE);
                      }),
                      "");
            LetGoOfInput();
            EXPECT_EQ(RunOn(Manager(), [&] {
                          array_resize(_console_commands, bootCommands_);
                          array_resize(_console_history, 0);
                      }),
                      "");
            std::error_code error;
            std::filesystem::remove_all(LogFolder(), error);
        }
        ManagerGame::TearDown();
    }

    static void TearDownTestSuite()
    {
        bootCommands_ = -1;
        ManagerGame::TearDownTestSuite();
    }

    // Presses a key for one frame and lets it go in the next.
    void Tap(int32_t key)
    {
        PressKey(key);
        ASSERT_TRUE(RunFrames(1));
        ReleaseKey(key);
        ASSERT_TRUE(RunFrames(1));
    }

    CInstance* Console() const { return InstanceOf("DEBUG_CONSOLE"); }

    CInstance* Open()
    {
        Tap(vk_console);
        return Console();
    }

    // Game code on the console (or the manager while none is open).
    template <class Body>
    void On(const Body& body)
    {
        CInstance* self = Console() != nullptr ? Console() : Manager();
        const std::string error = RunOn(self, body);
        EXPECT_EQ(error, "");
    }

    void SetLine(const std::string& text)
    {
        On([&] { keyboard_string = Value::String(text); });
    }
    std::string Line()
    {
        std::string out;
        On([&] { out = Text(keyboard_string); });
        return out;
    }
    std::string Read(const Var& v)
    {
        std::string out;
        On([&] { out = Text(v); });
        return out;
    }

    // Types the line and enters it.
    void Enter(const std::string& text)
    {
        SetLine(text);
        Tap(vk_enter);
    }

    // Registers a command whose handler is a built-in, with argument names.
    void AddCommand(const std::string& command, const Builtin& builtin, const std::vector<std::string>& argNames = {})
    {
        On([&] {
            const Value list = Array();
            for (const std::string& a : argNames) array_push(list, Struct({{name, Value::String(a)}}));
            array_push(_console_commands, Struct({{name, Value::String(command)},
                                                  {args, list},
                                                  {handler, static_cast<double>(builtin.id())}}));
        });
    }

    std::vector<std::string> History()
    {
        std::vector<std::string> out;
        On([&] {
            const Value h = _console_history;
            for (int32_t i = 0; i < h.ArrayLength(); ++i) out.push_back(Text(h[i]));
        });
        return out;
    }

    int32_t CameraStates()
    {
        int32_t n = -1;
        EXPECT_EQ(RunOn(Manager(), [&] { n = array_length(qv_cam_state_stack).Int(); }), "");
        return n;
    }

    std::filesystem::path LogFolder() const { return SavePath("debug logs"); }

private:
    // The commands the shared game's start-up registered ("help").
    static inline int32_t bootCommands_ = -1;
};

class ConsoleWithoutOptionTest : public ConsoleTest {
protected:
    std::vector<std::string> Options() const override { return {}; }
};

TEST_F(ConsoleWithoutOptionTest, TheConsoleKeyOpensNothing)
{
    Tap(vk_console);
    EXPECT_EQ(Console(), nullptr);
}

// The key opens one console over a camera state the manager pushed; Escape
// closes it and its Clean Up pops that state and frees its log buffer.
TEST_F(ConsoleTest, TheKeyOpensOneConsoleThatHoldsThePauseAndClosingPopsItsCameraState)
{
    const int32_t states = CameraStates();
    CInstance* console = Open();
    ASSERT_NE(console, nullptr);
    double at = 0;
    On([&] { at = Value(depth).Real(); });
    EXPECT_EQ(at, -15000);
    EXPECT_EQ(CameraStates(), states + 1);
    // The manager counts the pause down each step and the console sets it
    // back to 1 each step, so it never runs below 0 while the console is open.
    ASSERT_TRUE(RunFrames(5));
    EXPECT_GE(Number(Manager(), "pause_frames"), 0) << "held while the console is open";
    Value log_buffer;
    On([&] { log_buffer = buffer; });

    Tap(vk_console);
    EXPECT_EQ(Instances("DEBUG_CONSOLE").size(), 1u);
    EXPECT_EQ(CameraStates(), states + 1);

    Tap(vk_escape);
    EXPECT_EQ(Console(), nullptr);
    EXPECT_EQ(CameraStates(), states);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_LT(Number(Manager(), "pause_frames"), 0) << "the pause runs out once the console is closed";
    bool kept = true;
    On([&] { kept = buffer_exists(log_buffer).Truth(); });
    EXPECT_FALSE(kept) << "a closed console leaves no buffer behind";
}

TEST_F(ConsoleTest, EnterOnAnEmptyLineClosesWithoutHistoryOrLog)
{
    ASSERT_NE(Open(), nullptr);
    const int32_t states = CameraStates();
    Enter("");
    EXPECT_EQ(Console(), nullptr);
    EXPECT_EQ(CameraStates(), states - 1);
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(std::filesystem::exists(LogFolder()));
}

// Each entered line's result, its colour (red only for a result that begins
// "Error:", case and all) and the history entry it leaves.
TEST_F(ConsoleTest, EnteredLinesShowTheirResultsRedOnlyForErrors)
{
    ASSERT_NE(Open(), nullptr);
    AddCommand("say", string_builtin, {"text"});
    AddCommand("num", real_builtin, {"text"});
    struct Case {
        const char* line;
        const char* result; // the whole result, or its start when prefix
        bool prefix;
        double colour;
    };
    const Case cases[] = {
        {"help", "Commands: help, say, num", false, c_aqua},
        {"say hello there", "hello there", false, c_aqua},
        {"say", "", false, c_aqua},
        {"say Error: made up", "Error: made up", false, c_red},
        {"say error: lower case", "error: lower case", false, c_aqua},
        {"nosuch 1 2", "Error: unknown command nosuch", false, c_red},
        {"sa", "Error: unknown command sa", false, c_red},
        {"num 12", "12", false, c_aqua},
        {"num twelve", "Error: ", true, c_red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Enter(c.line);
        CInstance* console = Console();
        ASSERT_NE(console, nullptr);
        const std::string result = Read(last_result);
        if (c.prefix) {
            EXPECT_EQ(result.rfind(c.result, 0), 0u) << result;
            EXPECT_GT(result.size(), std::string(c.result).size()) << "the handler's message follows";
        } else {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(Number(console, "last_result_colour"), c.colour);
        EXPECT_EQ(Line(), "") << "the line is cleared";
        EXPECT_EQ(History().front(), c.line);
    }
}

// The log goes to "debug logs/" in the save folder, which a new save folder
// does not have; each file holds exactly the text of the line written to it,
// also after a longer one (two lines in one second share a file).
TEST_F(ConsoleTest, TheLogFileHoldsExactlyTheEnteredLineAndItsResult)
{
    ASSERT_FALSE(std::filesystem::exists(LogFolder()));
    ASSERT_NE(Open(), nullptr);
    const std::string longLine = "nosuch " + std::string(300, 'w');
    Enter(longLine);
    Enter("help");
    const std::string longLog = "Command was: " + longLine + "\n\n\nError: unknown command nosuch";
    const std::string helpLog = "Command was: help\n\n\nCommands: help";

    ASSERT_TRUE(std::filesystem::is_directory(LogFolder()));
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(LogFolder())) {
        files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    ASSERT_FALSE(files.empty());
    ASSERT_LE(files.size(), 2u);
    // The newest name (the larger second of the year) holds the second line.
    std::string newest;
    int64_t newestSecond = -1;
    for (const auto& [file, bytes] : files) {
        SCOPED_TRACE(file);
        int year = 0, month = 0, day = 0;
        long long second = -1;
        char tail[8] = {};
        ASSERT_EQ(std::sscanf(file.c_str(), "DEBUG_CONSOLE_LOG_%d_%d_%d_%lld.%3s", &year, &month, &day, &second, tail),
                  5);
        EXPECT_EQ(std::string(tail), "txt");
        EXPECT_EQ(file, "DEBUG_CONSOLE_LOG_" + std::to_string(year) + "_" + std::to_string(month) + "_" +
                            std::to_string(day) + "_" + std::to_string(second) + ".txt")
            << "plain integers";
        EXPECT_TRUE(bytes == helpLog || bytes == longLog) << bytes.substr(0, 80);
        if (second > newestSecond) {
            newestSecond = second;
            newest = bytes;
        }
    }
    EXPECT_EQ(newest, helpLog);
}

TEST_F(ConsoleTest, TheHistoryKeepsTwentyLinesThatUpAndDownWalk)
{
    ASSERT_NE(Open(), nullptr);
    Tap(vk_up);
    Tap(vk_down);
    EXPECT_EQ(Line(), "") << "nothing to walk";
    EXPECT_EQ(Number(Console(), "up_index"), -1);

    for (int i = 1; i <= 21; ++i) Enter("line " + std::to_string(i));
    const std::vector<std::string> history = History();
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front(), "line 21");
    EXPECT_EQ(history.back(), "line 2");

    Tap(vk_down);
    EXPECT_EQ(Line(), "") << "Down before any Up";
    Tap(vk_up);
    EXPECT_EQ(Line(), "line 21");
    Tap(vk_up);
    EXPECT_EQ(Line(), "line 20");
    Tap(vk_down);
    EXPECT_EQ(Line(), "line 21");
    SetLine("edited");
    Tap(vk_down);
    EXPECT_EQ(Line(), "edited") << "Down at the newest entry";
    for (int i = 0; i < 21; ++i) Tap(vk_up);
    EXPECT_EQ(Line(), "line 2") << "Up stops at the oldest";
    EXPECT_EQ(Number(Console(), "up_index"), 19);

    // Enter leaves the index: after the newest and Enter, Up shows the entry
    // that was newest before it.
    for (int i = 0; i < 19; ++i) Tap(vk_down);
    ASSERT_EQ(Line(), "line 21");
    Enter("line 22");
    EXPECT_EQ(Number(Console(), "up_index"), 0);
    Tap(vk_up);
    EXPECT_EQ(Line(), "line 21");
}

// Tab waits for alarm 0 (set to 2 at creation) to run out, then replaces
// the line's last word with the first candidate of its first word.
TEST_F(ConsoleTest, TabCompletesTheLastWordOnceTheAlarmHasRunOut)
{
    AddCommand("speed", string_builtin);
    AddCommand("spawn_all", string_builtin);
    AddCommand("spawn", string_builtin);
    PressKey(vk_console);
    int frames = 0;
    while (Console() == nullptr && frames < 5) {
        ASSERT_TRUE(RunFrames(1));
        ++frames;
    }
    ReleaseKey(vk_console);
    ASSERT_NE(Console(), nullptr);
    // Made in the manager's step: the alarm is at -1 from the third step on.
    int steps = 0;
    double alarm = 0;
    while (steps < 5) {
        ASSERT_TRUE(RunFrames(1));
        ++steps;
        On([&] { alarm = Value(alarm0[Value(0)]).Real(); });
        if (alarm == -1) break;
    }
    EXPECT_EQ(alarm, -1);
    EXPECT_EQ(steps, 3);

    SetLine("sp");
    On([&] { alarm0[Value(0)] = 3; });
    Tap(vk_tab);
    EXPECT_EQ(Line(), "sp") << "the alarm has not run out";
    ASSERT_TRUE(RunFrames(2));

    struct Case {
        const char* line;
        const char* completed;
    };
    const Case cases[] = {
        {"sp", "spawn"},
        {"spe", "speed"},
        {"sp x", "sp spawn"},
        {"zz", "zz"},
        {"", "help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetLine(c.line);
        ASSERT_TRUE(RunFrames(1)); // Draw GUI End sees the new line
        Tap(vk_tab);
        EXPECT_EQ(Line(), c.completed);
    }
}

// The preview: several candidates listed in rows that fit GAME_WIDTH - 64
// pixels of font 7, a name too wide for a row alone on its own; one
// candidate, or a designated command, named with its arguments; nothing for
// a line that designates nothing.
TEST_F(ConsoleTest, ThePreviewListsCandidatesInRowsOrNamesTheCommandWithItsArguments)
{
    const std::string wide = "w" + std::string(260, 'i');
    AddCommand("tp", string_builtin, {"x", "y"});
    AddCommand("spawn", string_builtin, {"what"});
    AddCommand("spawn_all", string_builtin);
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "mob_%02d_name", i);
        many.push_back(n);
        AddCommand(n, string_builtin);
    }
    AddCommand(wide, string_builtin);
    ASSERT_NE(Open(), nullptr);

    // The rows by the rule, measured in the engine's font 7.
    const auto rows = [&](const std::vector<std::string>& names) {
        std::string out, row;
        On([&] {
            draw_set_font(game::fnt_pixel);
            for (size_t i = 0; i < names.size(); ++i) {
                const std::string piece = i == 0 ? names[i] : row + ",   " + names[i];
                if (string_width(Value::String(piece)).Real() > 1216 && !row.empty()) {
                    out += row + ",\n";
                    row = names[i];
                } else {
                    row = piece;
                }
            }
        });
        return out + row;
    };
    const std::string mobRows = rows(many);
    ASSERT_NE(mobRows.find(",\n"), std::string::npos) << "the list needs more than one row";

    struct Case {
        std::string line, preview;
    };
    const Case cases[] = {
        {"tp", "tp (x) (y)"},
        {"tp 3 4", "tp (x) (y)"},
        {"spawn_", "spawn_all"},
        {"spawn", "spawn,   spawn_all"},
        {"help", "help"},
        {"zzz", ""},
        {"mob", mobRows},
        {"w", wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetLine(c.line);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Read(input_preview_string), c.preview);
    }

    // A name wider than a row stands alone on its own row.
    AddCommand("wz", string_builtin);
    AddCommand("wa", string_builtin);
    SetLine("");
    ASSERT_TRUE(RunFrames(1));
    SetLine("w");
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Read(input_preview_string), "wa,\n" + wide + ",\nwz");
}

// With Control held: C copies the line, X cuts it, V appends the clipboard.
TEST_F(ConsoleTest, ControlWithCXAndVCopiesCutsAndPastesTheLine)
{
    ASSERT_NE(Open(), nullptr);
    SetLine("abc");
    PressKey(vk_control);
    ASSERT_TRUE(RunFrames(1));
    Tap(vk_c);
    std::string clip;
    On([&] { clip = Text(clipboard_get_text()); });
    ASSERT_EQ(clip, "abc");
    EXPECT_EQ(Line(), "abc");
    Tap(vk_v);
    EXPECT_EQ(Line(), "abcabc");
    Tap(vk_x);
    EXPECT_EQ(Line(), "");
    On([&] { clip = Text(clipboard_get_text()); });
    EXPECT_EQ(clip, "abcabc");
    ReleaseKey(vk_control);
    ASSERT_TRUE(RunFrames(1));
    Tap(vk_v);
    EXPECT_EQ(Line(), "") << "V without Control";
}

// The registry's word splitter: separators inside double quotes do not
// split; the quotes stay in the words unless the third argument is true; an
// empty text or separator still gives one word. The resolver: the commands
// whose names start with the first word, sorted; the one that word names
// exactly, or the table itself.
TEST_F(ConsoleTest, TheRegistrySplitsOutsideQuotesAndResolvesTheLinesFirstWord)
{
    struct Split {
        const char* line;
        const char* separator;
        bool strip;
        std::vector<std::string> words;
    };
    const Split splits[] = {
        {"a b  c", " ", false, {"a", "b", "", "c"}},
        {"say \"a b\" c", " ", false, {"say", "\"a b\"", "c"}},
        {"say \"a b\" c", " ", true, {"say", "a b", "c"}},
        {"x \"open quote y", " ", false, {"x", "\"open quote y"}},
        {"", " ", false, {""}},
        {"tail ", " ", false, {"tail", ""}},
        {"a, b,\"c, d\"", ", ", false, {"a", "b,\"c, d\""}},
        {"a b", "", false, {"a b"}},
    };
    for (const Split& c : splits) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> words;
        On([&] {
            const Value out = game::string_split_quotes(Value::String(c.line), Value::String(c.separator), c.strip);
            for (int32_t i = 0; i < out.ArrayLength(); ++i) words.push_back(Text(out[i]));
        });
        EXPECT_EQ(words, c.words);
    }

    AddCommand("spawn_all", string_builtin);
    AddCommand("speed", string_builtin);
    AddCommand("spawn", string_builtin);
    struct Resolve {
        const char* line;
        std::vector<std::string> candidates;
        const char* command; // "" for the table itself
    };
    const Resolve resolves[] = {
        {"sp", {"spawn", "spawn_all", "speed"}, ""},
        {"spawn 3", {"spawn", "spawn_all"}, "spawn"},
        {"speed", {"speed"}, "speed"},
        {"Spawn", {}, ""},
        {"", {"help", "spawn", "spawn_all", "speed"}, ""},
    };
    for (const Resolve& c : resolves) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> found;
        std::string command;
        On([&] {
            const Value r = game::console_resolve_command_candidates(Value::String(c.line));
            const Value list = r[candidates];
            for (int32_t i = 0; i < list.ArrayLength(); ++i) found.push_back(Text(Value(list[i])[name]));
            const Value cmd = r[command_member];
            command = cmd == Value(_console_commands) ? "" : Text(cmd[name]);
        });
        EXPECT_EQ(found, c.candidates);
        EXPECT_EQ(command, c.command);
    }
}

// Draw GUI End: the input bar, the preview box and its text, the line, and
// after Enter the result box sliding in from 8 pixels left of its rest: its
// offset is floor(-8 * 0.9^k) after k steps, -8 at first and -1 from the
// 20th step on.
TEST_F(ConsoleTest, DrawGuiEndDrawsTheBarThePreviewAndTheResultSlidingIn)
{
    ASSERT_NE(Open(), nullptr);
    SetLine("he");
    ASSERT_TRUE(RunFrames(1));
    double h = 0, pw = 0, ph = 0, rw = 0, rh = 0;
    On([&] {
        draw_set_font(game::fnt_small);
        h = string_height("he"_s).Real();
        pw = string_width("help"_s).Real();
        ph = string_height("help"_s).Real();
        rw = string_width("Commands: help"_s).Real();
        rh = string_height("Commands: help"_s).Real();
    });
    constexpr double grey = 8421504, dark = 4210752, black = 0, white = 16777215;
    using Numbers = std::vector<double>;
    ShaderRecorder recorder({"draw_rectangle_colour", "draw_text", "draw_set_colour"});
    const auto frame = [&] {
        recorder.Calls().clear();
        EXPECT_TRUE(RunFrames(1));
        std::vector<ShaderRecorder::Call> out;
        for (const auto& call : recorder.Calls()) {
            if (call.eventType == 8 && call.eventNumber == 75) out.push_back(call);
        }
        return out;
    };
    const auto xy = [](const ShaderRecorder::Call& c) { return Numbers{c.values[0], c.values[1]}; };

    std::vector<ShaderRecorder::Call> calls = frame();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].builtin, "draw_rectangle_colour");
    EXPECT_EQ(calls[0].values, (Numbers{0, 720 - h - 8, 1280, 720, dark, dark, black, black, 0}));
    EXPECT_EQ(calls[1].values, (Numbers{8, 720 - h - 16 - ph, 20 + pw, 720 - h - 9, grey, grey, dark, dark, 0}));
    EXPECT_EQ(calls[2].values, (Numbers{white}));
    EXPECT_EQ(calls[3].builtin, "draw_text");
    EXPECT_EQ(xy(calls[3]), (Numbers{12, 720 - h - 12}));
    EXPECT_EQ(xy(calls[5]), (Numbers{4, 716}));

    SetLine("help");
    PressKey(vk_enter);
    const double ry = 720 - h - 8 - ph - 16;
    int k = 0;
    for (int f = 0; f < 26; ++f) {
        calls = frame();
        if (f == 1) ReleaseKey(vk_enter);
        if (calls.size() < 9) continue; // no result yet
        ++k;
        SCOPED_TRACE(k);
        const double rx = std::floor(-8 * std::pow(0.9, k));
        ASSERT_EQ(calls.size(), 9u);
        EXPECT_EQ(calls[6].builtin, "draw_rectangle_colour");
        EXPECT_EQ(Numbers(calls[6].values.begin(), calls[6].values.begin() + 4),
                  (Numbers{rx + 8, ry - rh - 8, rx + 20 + rw, ry + 4}));
        EXPECT_NE(calls[6].values[4], calls[6].values[6]) << "shaded top to bottom";
        EXPECT_EQ(calls[7].values, (Numbers{c_aqua}));
        EXPECT_EQ(xy(calls[8]), (Numbers{rx + 12, ry}));
        if (k == 1) {
            EXPECT_EQ(rx, -8);
        }
        if (k >= 20) {
            EXPECT_EQ(rx, -1);
        }
    }
    EXPECT_GE(k, 24);
}

} // namespace

} // namespace console_test
