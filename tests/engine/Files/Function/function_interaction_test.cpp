// The keyboard, mouse, dialog and high-score built-ins, called by name.

#include <pty.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/IO/IO_KeyInjection.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/HighScore.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "tests/engine/Files/IO/input_builtins_support.h"

namespace {

namespace fs = std::filesystem;

using InteractionTest = InputBuiltinsTest;

// Key 0 asks whether no key is in the state and key 1 whether any key is. Numbers outside the key
// range, such as -1, 256 and 300, answer false whether or not a key is held.
TEST_F(InteractionTest, KeyChecksWithNoAnyAndOutOfRangeKeys)
{
    struct Case {
        const char* name;
        double key;
        bool nothingHeld;
        bool key5Held;
    };
    // The last row stays true in both columns because pressing key 5 releases nothing, so "no key
    // was released" still holds.
    const Case cases[] = {
        {"keyboard_check", 0, true, false},  {"keyboard_check", 1, false, true},
        {"keyboard_check", 5, false, true},  {"keyboard_check", -1, false, false},
        {"keyboard_check", 256, false, false}, {"keyboard_check_pressed", 0, true, false},
        {"keyboard_check_pressed", 1, false, true}, {"keyboard_check_pressed", 300, false, false},
        {"keyboard_check_released", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.key));
        // Key 5 is still down from the previous row; without the reset the first check would not
        // see an idle keyboard.
        Reset();
        Frame();
        EXPECT_EQ(Number(c.name, {N(c.key)}), c.nothingHeld ? 1.0 : 0.0);
        KeyDown(5);
        Frame();
        EXPECT_EQ(Number(c.name, {N(c.key)}), c.key5Held ? 1.0 : 0.0);
    }
    KeyDown('K');
    Frame();
    EXPECT_TRUE(Keyboard_Check('K'));
    EXPECT_FALSE(Keyboard_Check(0));
}

// Button 0 means no button and -1 means any button. Numbers past either end, here 6 and -2, answer
// false even while button 5 is held.
TEST_F(InteractionTest, MouseButtonChecks)
{
    Frame();
    EXPECT_EQ(Number("mouse_check_button", {N(0)}), 1.0);
    EXPECT_EQ(Number("mouse_check_button", {N(-1)}), 0.0);
    ButtonDown(5);
    Frame();
    EXPECT_EQ(Number("mouse_check_button", {N(0)}), 0.0);
    EXPECT_EQ(Number("mouse_check_button", {N(-1)}), 1.0);
    EXPECT_EQ(Number("mouse_check_button", {N(5)}), 1.0);
    EXPECT_EQ(Number("mouse_check_button", {N(6)}), 0.0);
    EXPECT_EQ(Number("mouse_check_button", {N(-2)}), 0.0);
    EXPECT_EQ(Number("mouse_check_button_pressed", {N(-1)}), 1.0);
    EXPECT_EQ(Number("device_mouse_check_button", {N(0), N(5)}), 1.0);
    // Button 5 went down on the mouse, which is device 0, so device 1 must not see it.
    EXPECT_EQ(Number("device_mouse_check_button", {N(1), N(5)}), 0.0);
    EXPECT_EQ(Number("device_mouse_check_button", {N(10), N(0)}), 1.0) << "no button of a missing device is held";

    // Other devices are fed by their own call rather than by window messages, yet their presses
    // also show up after a frame.
    IO_SetDevicePointer(2, 0, 0, 1);
    Frame();
    EXPECT_EQ(Number("device_mouse_check_button_pressed", {N(2), N(1)}), 1.0);

    bool handled = false;
    IO_OnWheelUp(&handled);
    Frame();
    EXPECT_EQ(Number("mouse_wheel_up"), 1.0);
    EXPECT_EQ(Number("mouse_wheel_down"), 0.0);
}

// An 800 x 600 window shows a 400 x 300 application surface at twice its
// size; a view shows room area (1000, 2000) 200 x 150 over the whole
// surface, and the GUI layer is 200 x 100. The mouse (device 0) and a touch
// (device 1) map through the view into the room and onto the GUI layer.
TEST_F(InteractionTest, DeviceMousePositionsInTheRoomAndOnTheGui)
{
    ASSERT_TRUE(Window_CreateMain("g", 800, 600, false));
    Window_SetAppSurfaceInfo(400, 300, false);
    WindowViewPort view{};
    view.visible = true;
    view.portW = 400;
    view.portH = 300;
    view.viewX = 1000;
    view.viewY = 2000;
    view.viewW = 200;
    view.viewH = 150;
    view.surface = -1;
    view.camera = -1;
    Window_SetViewPortRecord(0, view);
    Window_SetGUISize(200, 100);
    MoveMouse(600, 450);
    IO_SetDevicePointer(1, 100, 60, 1);
    Frame();

    struct Case {
        const char* name;
        double device, expected;
    } cases[] = {
        {"device_mouse_x", 0, 1150.0},      {"device_mouse_y", 0, 2112.5},
        {"device_mouse_x", 1, 1025.0},      {"device_mouse_y", 1, 2015.0},
        {"device_mouse_x_to_gui", 0, 150.0}, {"device_mouse_y_to_gui", 0, 75.0},
        {"device_mouse_x_to_gui", 1, 25.0}, {"device_mouse_y_to_gui", 1, 10.0},
    };
    // Mouse: (600, 450) in the window is (300, 225) on the surface, three quarters of the way
    // across and down. That gives 1000 + 0.75 * 200 = 1150 and 2000 + 0.75 * 150 = 2112.5 in the
    // room, and (150, 75) on the GUI layer. Touch: (100, 60) is (50, 30) on the surface, so the
    // fractions are 0.125 and 0.1, giving (1025, 2015) and (25, 10).
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Number(c.name, {N(c.device)}), c.expected) << c.name << " " << c.device;

    // Without a view the room is the application surface.
    Window_ClearAllViewPortRecords();
    EXPECT_DOUBLE_EQ(Number("device_mouse_x", {N(0)}), 300.0);
    EXPECT_DOUBLE_EQ(Number("device_mouse_y", {N(0)}), 225.0);
    // The next frame's move is seen once that frame has polled.
    MoveMouse(8, 12);
    // Still the old position. After the frame, 8 / 800 * 200 and 12 / 600 * 100 both give 2.
    EXPECT_DOUBLE_EQ(Number("device_mouse_x_to_gui", {N(0)}), 150.0);
    Frame();
    EXPECT_DOUBLE_EQ(Number("device_mouse_x_to_gui", {N(0)}), 2.0);
    EXPECT_DOUBLE_EQ(Number("device_mouse_y_to_gui", {N(0)}), 2.0);
}

TEST_F(InteractionTest, ClearingAKeyInItsPressFrameKeepsItUp)
{
    KeyDown('V');
    Frame();
    ASSERT_EQ(Number("keyboard_check_pressed", {N('V')}), 1.0);
    Call("keyboard_clear", {N('V')});
    EXPECT_EQ(Number("keyboard_check_pressed", {N('V')}), 0.0);
    EXPECT_EQ(Number("keyboard_check", {N('V')}), 0.0);
    // No key-up has arrived, so this frame must not take V as held again from the earlier
    // key-down.
    Frame();
    EXPECT_EQ(Number("keyboard_check", {N('V')}), 0.0) << "up until pressed again";
    // Both messages fall into the same frame; the release lets the following key-down count as a
    // new press.
    KeyUp('V');
    KeyDown('V');
    Frame();
    EXPECT_EQ(Number("keyboard_check_pressed", {N('V')}), 1.0);

    ButtonDown(1);
    ButtonDown(3);
    Frame();
    // Here -1 clears all buttons at once, not just one of the two.
    Call("mouse_clear", {N(-1)});
    EXPECT_EQ(Number("mouse_check_button", {N(-1)}), 0.0);
    Frame();
    // A cleared button is simply up: the next frame must not report the clearing as a release.
    EXPECT_EQ(Number("mouse_check_button_released", {N(-1)}), 0.0);

    KeyDown('X');
    Frame();
    Call("io_clear");
    EXPECT_EQ(Number("keyboard_check", {N(1)}), 0.0);
}

TEST_F(InteractionTest, KeyMapBuiltins)
{
    // The map applies to incoming keys: physical A is then seen as key 37. An unmapped key maps to
    // itself, and a number outside the table, such as 999, comes back unchanged.
    Call("keyboard_set_map", {N('A'), N(37)});
    EXPECT_EQ(Number("keyboard_get_map", {N('A')}), 37.0);
    KeyDown('A');
    Frame();
    EXPECT_EQ(Number("keyboard_check", {N(37)}), 1.0);
    Call("keyboard_unset_map");
    EXPECT_EQ(Number("keyboard_get_map", {N('A')}), 'A');
    EXPECT_EQ(Number("keyboard_get_map", {N(999)}), 999.0);
}

// These built-ins ask the host keyboard at the moment of the call, so changes to the fake show up
// without Frame().
TEST_F(InteractionTest, DirectKeysNumLockAndTheInputMethodAskTheSystem)
{
    FakeKeyboard keyboard;
    IO_SetHostKeyboard(&keyboard);
    EXPECT_EQ(Number("keyboard_check_direct", {N(1)}), 0.0);
    keyboard.held = {200};
    EXPECT_EQ(Number("keyboard_check_direct", {N(200)}), 1.0) << "without a frame and without the window's messages";
    EXPECT_EQ(Number("keyboard_check_direct", {N(1)}), 1.0);
    keyboard.held = {255};
    EXPECT_EQ(Number("keyboard_check_direct", {N(1)}), 0.0) << "any key looks at 8..254";

    EXPECT_EQ(Number("keyboard_get_numlock"), 0.0);
    Call("keyboard_set_numlock", {N(1)});
    EXPECT_TRUE(keyboard.numLock);
    EXPECT_EQ(Number("keyboard_get_numlock"), 1.0);
    keyboard.held = {144};
    // Num lock is key 144 itself; while it is held down the built-in answers 0 although the lock
    // is on.
    EXPECT_EQ(Number("keyboard_get_numlock"), 0.0) << "on but being held";

    // Placing the input method waits for the first hide.
    const RValue& status = Call("keyboard_virtual_status");
    EXPECT_EQ(status.Kind(), KIND_BOOL);
    EXPECT_EQ(status.v64 != 0, true);
    Call("keyboard_virtual_set_position", {N(5), N(6)});
    // The position still has its starting value of -1, so the request did not reach the host.
    EXPECT_EQ(keyboard.positionX, -1);
    Call("keyboard_virtual_show", {N(0), N(0), N(0), N(0)});
    // The status is already true at this point, so showing has nothing to start. Only after the
    // hide does the same call start text input.
    EXPECT_EQ(keyboard.textInputStarts, 0);
    Call("keyboard_virtual_hide");
    EXPECT_EQ(keyboard.textInputStops, 1);
    EXPECT_EQ(Call("keyboard_virtual_status").v64, 0);
    Call("keyboard_virtual_set_position", {N(5), N(6)});
    EXPECT_EQ(keyboard.positionX, 5);
    EXPECT_EQ(keyboard.positionY, 6);
    Call("keyboard_virtual_show", {N(0), N(0), N(0), N(0)});
    EXPECT_EQ(keyboard.textInputStarts, 1);
    EXPECT_EQ(Number("keyboard_virtual_height"), 0.0);
    // The input layer was given the address of a local object, so it has to let go of it before
    // the test returns.
    IO_SetHostKeyboard(nullptr);
}

TEST_F(InteractionTest, ScriptPressedKeysArriveWithTheNextPump)
{
    Call("keyboard_key_press", {N('P')});
    Call("keyboard_key_press", {N(255)}); // outside 1..254: nothing
    // The injected flag changes at once, but scripts see the key only after the messages are
    // pumped and a frame has polled them.
    EXPECT_TRUE(IO_IsKeyInjected('P'));
    ProcessMessages();
    Frame();
    EXPECT_EQ(Number("keyboard_check_pressed", {N('P')}), 1.0);
    EXPECT_EQ(Number("keyboard_check", {N(255)}), 0.0);
    Call("keyboard_key_release", {N('P')});
    EXPECT_FALSE(IO_IsKeyInjected('P'));
    ProcessMessages();
    Frame();
    EXPECT_EQ(Number("keyboard_check_released", {N('P')}), 1.0);

    // Keys still held when the input shuts down are released.
    Call("keyboard_key_press", {N('Q')});
    // Q is still injected here. Shutdown has to lift it, and the pump afterwards shows that the
    // message state does not keep it down either.
    IO_Shutdown();
    EXPECT_FALSE(IO_IsKeyInjected('Q'));
    ProcessMessages();
    EXPECT_EQ(IO_State().message.keys.down[int{'Q'}], 0);
}

TEST_F(InteractionTest, InputVariables)
{
    KeyDown('A');
    Type('h');
    Type('i');
    ButtonDown(2);
    Frame();
    // Two characters were typed in one frame: the string keeps both in order, while the last
    // character is only the later one.
    RValue v = Variable("keyboard_key");
    EXPECT_EQ(v.val, 'A');
    v = Variable("keyboard_lastchar");
    ASSERT_EQ(v.Kind(), KIND_STRING);
    EXPECT_STREQ(v.pStr->text, "i");
    // String results are released by the test before v is used again; the plain numbers need no
    // such step.
    v.Free();
    v = Variable("keyboard_string");
    EXPECT_STREQ(v.pStr->text, "hi");
    v.Free();
    EXPECT_EQ(Variable("mouse_button").val, 2.0);
    EXPECT_EQ(Variable("mouse_lastbutton").val, 2.0);

    SetVariable("keyboard_lastchar", S("hello"));
    // Of a longer string only the first character is taken.
    EXPECT_EQ(IO_GetLastChar(), 'h');
    SetVariable("keyboard_lastchar", N(5));
    EXPECT_EQ(IO_GetLastChar(), 'h') << "a number changes nothing";
    // Two-byte UTF-8 characters around a plain letter have to come back unchanged. The t is no hex
    // digit, so it ends the escape before it.
    SetVariable("keyboard_string", S("\xC3\xA9t\xC3\xA9"));
    v = Variable("keyboard_string");
    EXPECT_STREQ(v.pStr->text, "\xC3\xA9t\xC3\xA9");
    v.Free();
    // Unlike keyboard_lastchar, which ignores a number, keyboard_string becomes empty.
    SetVariable("keyboard_string", N(3));
    v = Variable("keyboard_string");
    EXPECT_STREQ(v.pStr->text, "");
    v.Free();
    // 300 is outside the key range, so the variable keeps A. Setting the mouse button to 0 is
    // ignored in the same way.
    SetVariable("keyboard_key", N(300));
    EXPECT_EQ(Variable("keyboard_key").val, 'A');
    SetVariable("mouse_button", N(0));
    EXPECT_EQ(Variable("mouse_button").val, 2.0);
}

// ---- dialogs ----------------------------------------------------------------------------

// Standard input as a terminal a test types into.
class TypedInput {
public:
    // Swaps standard input for the slave end of a pseudo-terminal and types the line in advance,
    // so the dialog finds it waiting. If no terminal can be opened, standard input stays as it was
    // and Ok() is false.
    explicit TypedInput(const char* line)
    {
        savedIn_ = dup(STDIN_FILENO);
        int slave = -1;
        if (openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0) return;
        dup2(slave, STDIN_FILENO);
        // Standard input now holds its own descriptor for the slave end, so the extra one can go.
        close(slave);
        // A terminal in its normal line mode hands over input only once the newline arrives.
        const std::string text = std::string(line) + "\n";
        ok_ = write(master_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    ~TypedInput()
    {
        // Standard input is put back before the saved copy is closed, since that copy is the only
        // way back to the original.
        dup2(savedIn_, STDIN_FILENO);
        close(savedIn_);
        if (master_ >= 0) close(master_);
        // The stream may have kept an end-of-file or error flag from the terminal, which would
        // affect later reads.
        clearerr(stdin);
    }
    bool Ok() const { return ok_; }

private:
    int savedIn_ = -1;
    int master_ = -1;
    bool ok_ = false;
};

TEST_F(InteractionTest, InputDialogsReadTheLeadingNumberOrTheText)
{
    Runner_SetHeadless(false);
    ::testing::internal::CaptureStderr();
    {
        TypedInput typed("12abc");
        // Without the terminal the dialog would read the real standard input and might wait
        // forever, so the test stops here.
        ASSERT_TRUE(typed.Ok());
        // Reading "12abc" stops at the first letter. The default of 3 differs, so it cannot be
        // mistaken for the typed answer.
        EXPECT_EQ(Number("get_integer", {S("How many?"), N(3)}), 12.0);
    }
    {
        TypedInput typed("a few");
        EXPECT_EQ(Text("get_string", {S("Name?"), S("x")}), "a few");
    }
    ::testing::internal::GetCapturedStderr();

    // Cancelled (nothing to type into headless): an empty string, and no
    // result from get_integer.
    Runner_SetHeadless(true);
    EXPECT_EQ(Text("get_string", {S("Name?"), S("x")}), "");
    EXPECT_EQ(Call("get_integer", {S("How many?"), N(3)}).Kind(), KIND_UNDEFINED);
    Runner_SetHeadless(false);
}

// A file picked to open is added to the bundle list and one picked to save is added to the save
// list. Neither choice grants more than that one path.
TEST_F(InteractionTest, ChosenFilesJoinTheSandboxAllowLists)
{
    Runner_SetHeadless(false);
    ::testing::internal::CaptureStderr();
    {
        TypedInput typed("/chosen/by/player/Level.json");
        ASSERT_TRUE(typed.Ok());
        EXPECT_EQ(Text("get_open_filename", {S("json|*.json"), S("")}), "/chosen/by/player/Level.json");
    }
    {
        TypedInput typed("/chosen/by/player/out.sav");
        EXPECT_EQ(Text("get_save_filename_ext", {S(""), S("out.sav"), S("/chosen"), S("Save")}),
                  "/chosen/by/player/out.sav");
    }
    ::testing::internal::GetCapturedStderr();
    Runner_SetHeadless(false);
    // Exact entries: that file in any letter case, nothing beside it.
    EXPECT_TRUE(StringList_Matches(LoadSave_BundleAllowList(), "/chosen/by/player/level.JSON"));
    EXPECT_FALSE(StringList_Matches(LoadSave_BundleAllowList(), "/chosen/by/player/other.json"));
    // Choosing a file to open must not permit writing to it.
    EXPECT_FALSE(StringList_Matches(LoadSave_SaveAllowList(), "/chosen/by/player/Level.json"));
    EXPECT_TRUE(StringList_Matches(LoadSave_SaveAllowList(), "/chosen/by/player/out.sav"));
    // The entry has to be an exact one, not a folder prefix that would also admit paths beneath
    // it.
    EXPECT_FALSE(StringList_ContainsPrefixOf(LoadSave_SaveAllowList(), "/chosen/by/player/out.sav"));
}

TEST_F(InteractionTest, LeadingNumbersIgnoreTheProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // German uses a decimal comma, so a parser that follows the locale would stop at the point and
    // return 1.
    EXPECT_EQ(String_LeadingReal("1.5kg"), 1.5);
    EXPECT_EQ(String_LeadingReal("  -3e2 "), -300.0);
    EXPECT_EQ(String_LeadingReal("abc"), 0.0);
    EXPECT_EQ(String_LeadingReal(nullptr), 0.0);
    // The locale belongs to the whole process, so later tests would inherit the German one.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german) GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; read in the current locale only";
}

TEST_F(InteractionTest, ShowErrorTakesItsTextAsTheMessage)
{
    // The percent sequences have to come through untouched, which shows that the text is not used
    // as a format string.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Call("show_error", {S("at 100%d %s"), N(0)}); }), "at 100%d %s");
}

TEST_F(InteractionTest, MessagesAndQuestionsClearTheInput)
{
    Runner_SetHeadless(true);
    RuntimeTest::BeginLogCapture();
    KeyDown('M');
    Frame();
    // A number is accepted as well and turned into text.
    Call("show_message", {N(42)});
    EXPECT_NE(RuntimeTest::Logged.find("42\n"), std::string::npos);
    // M was never released, so only the message can have cleared it.
    EXPECT_EQ(Number("keyboard_check", {N('M')}), 0.0);
    EXPECT_EQ(Number("show_question", {S("Sure?")}), 0.0) << "nothing shown answers no";
    Call("show_info");
    EXPECT_EQ(Number("load_info", {S("x")}), 0.0);
    EXPECT_NE(RuntimeTest::Logged.find("show_info(str) not supported\n"), std::string::npos);
    EXPECT_NE(RuntimeTest::Logged.find("load_info(str) not supported\n"), std::string::npos);
    // Both asynchronous requests draw on one counter: the message gets 0 and the text question
    // gets 1.
    EXPECT_EQ(Number("show_message_async", {S("later")}), 0.0);
    EXPECT_EQ(Number("get_string_async", {S("p"), S("d")}), 1.0);
    RuntimeTest::EndLogCapture();
    Dialog_Reset();
    Runner_SetHeadless(false);
}

// ---- high scores -----------------------------------------------------------------------

class HighScoreTest : public InteractionTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the folder is set up and
        // removed while the runtime is up.
        InteractionTest::SetUp();
        // The process id keeps test runs at the same time apart; removing the folder first drops
        // anything left by an earlier process with the same id.
        folder_ = fs::temp_directory_path() / ("lh_hiscore_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        LoadSave_SetAreaFolders(nullptr, folder_.c_str());
    }
    void TearDown() override
    {
        fs::remove_all(folder_);
        InteractionTest::TearDown();
    }
    fs::path folder_;
};

TEST_F(HighScoreTest, ScoresGoInOrderAndReloadFromTheFile)
{
    Call("highscore_clear");
    Call("highscore_add", {S("ann"), N(50)});
    Call("highscore_add", {S("bob"), N(70)});
    Call("highscore_add", {S("cat"), N(50)});
    EXPECT_EQ(Text("highscore_name", {N(1)}), "bob");
    EXPECT_EQ(Text("highscore_name", {N(2)}), "ann");
    EXPECT_EQ(Text("highscore_name", {N(3)}), "cat") << "an equal score goes after";
    EXPECT_EQ(Text("highscore_name", {N(4)}), "<nobody>");
    EXPECT_EQ(Number("highscore_value", {N(1)}), 70.0);
    // Places run from 1 to 10. Outside them the value is 0 and the name is empty, not the
    // "<nobody>" of a free place.
    for (double index : {0.0, 11.0, -1.0}) {
        EXPECT_EQ(Number("highscore_value", {N(index)}), 0.0);
        EXPECT_EQ(Text("highscore_name", {N(index)}), "");
    }
    // bob 70, seven pads of 60, ann 50, cat 50: the table is full.
    for (int i = 0; i < 7; ++i) Call("highscore_add", {S("pad"), N(60)});
    EXPECT_EQ(Text("highscore_name", {N(10)}), "cat");
    Call("highscore_add", {S("low"), N(0)});
    EXPECT_EQ(Text("highscore_name", {N(10)}), "cat") << "no place, no change";
    Call("highscore_add", {S("top"), N(1000)});
    EXPECT_EQ(Text("highscore_name", {N(1)}), "top");
    // The order is now top 1000, bob 70, seven pads of 60 and ann 50, which makes ten.
    EXPECT_EQ(Text("highscore_name", {N(10)}), "ann") << "cat fell off the end";

    // A new start reads the file.
    HighScore_Clear();
    // Finding the scores again also shows that HighScore_Clear empties the table in memory but
    // leaves the file alone.
    HighScore_Load();
    EXPECT_STREQ(HighScore_GetName(1), "top");
    EXPECT_EQ(HighScore_GetValue(2), 70);
    EXPECT_STREQ(HighScore_GetName(10), "ann");
    // No temporary file may remain beside the finished one after saving.
    EXPECT_FALSE(fs::exists(folder_ / "hiscore.dat.tmp"));
}

TEST_F(HighScoreTest, ADamagedFileLoadsAsTheEmptyTable)
{
    HighScore_Clear();
    HighScore_Add("kept", 5);
    const fs::path file = folder_ / "hiscore.dat";
    const auto size = fs::file_size(file);
    // The cuts leave an empty file, one that ends after six bytes and one that lacks only its last
    // byte.
    for (uintmax_t cut : {uintmax_t{0}, uintmax_t{6}, size - 1}) {
        SCOPED_TRACE(cut);
        // The failed load of the previous round emptied the table and the file is cut short.
        // Adding the score writes a whole file again, of the measured size by the last round, so
        // size - 1 really drops one byte.
        HighScore_Add("kept", 5);
        fs::resize_file(file, cut);
        RuntimeTest::BeginLogCapture();
        HighScore_Load();
        RuntimeTest::EndLogCapture();
        EXPECT_STREQ(HighScore_GetName(1), "<nobody>");
        EXPECT_EQ(HighScore_GetValue(1), 0);
    }
    // A name length past the end.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << std::string("LHHS\x01\0\0\0\x05\0\0\0\xFF\xFF\0\0", 16);
    // The explicit length of 16 keeps the zero bytes, which would otherwise end the string early.
    HighScore_Load();
    EXPECT_STREQ(HighScore_GetName(1), "<nobody>");
}

TEST_F(HighScoreTest, DrawnRowsStepByATenthOfTheHeight)
{
    HighScore_Clear();
    HighScore_Add("one", 9);
    HighScoreRow rows[HighScore_EntryCount];
    // The height is 205 - 100 = 105, and a tenth of it in whole pixels is 10. Row 9 therefore
    // starts at 100 + 9 * 10 = 190.
    HighScore_LayoutRows(100, 205, rows);
    EXPECT_EQ(rows[0].y, 100);
    EXPECT_EQ(rows[1].y, 110);
    EXPECT_EQ(rows[9].y, 190);
    EXPECT_STREQ(rows[0].name, "one");
    EXPECT_STREQ(rows[0].score, "9");
    // Free places are laid out too, with a score of 0.
    EXPECT_STREQ(rows[1].score, "0");
    // No result is compared; the built-in only has to run through with a filled table.
    Call("draw_highscore", {N(0), N(0), N(100), N(100)});
}

} // namespace
