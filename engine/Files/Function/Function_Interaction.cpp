// The keyboard, mouse, dialog and high-score built-ins ("Interaction.."),
// and the device-mouse and virtual-key built-ins registered after them.
//
// Results are reals (1 and 0 for truth) unless said otherwise; a built-in
// without a result leaves the caller's preset value. Out-of-range keys,
// buttons and indices give false, 0 or an empty string, never an error.

#include "engine/Files/Function/Function_Interaction.h"

#include <cstdio>
#include <string>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/IO/Gesture.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/IO/IO_InputRecorder.h"
#include "engine/Files/IO/IO_KeyInjection.h"
#include "engine/Files/IO/IO_Variables.h"
#include "engine/Files/IO/IO_VirtualKeys.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/HighScore.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Messages.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "engine/Platform/MemoryManager.h"
#include "host/input/KeyboardSystem.h"
#include "host/os/Paths.h"

namespace {

constexpr int32_t VirtualKey_NumLock = 144;
constexpr int32_t DebugMessage_Dialog = 1;

// Set once the table in memory is the one to use, either after the load in EnsureHighScores or
// after a clear. It is never reset.
bool HighScoresLoaded = false;
// What keyboard_virtual_status reports. It follows the script's own show and hide calls and is not
// asked of the host, so it is true until the first hide.
bool VirtualKeyboardShown = true;
// Set by the first keyboard_virtual_hide: from then on there is an input
// method to give back to the window and to place.
bool InputContextRemembered = false;
bool DoubleClickEnabled = false;

void Truth(RValue& result, bool value) { result.AssignReal(value ? 1.0 : 0.0); }

// Null text becomes an empty string, so callers can pass on a lookup's result without testing it.
void SetString(RValue& result, const char* text) { RValue_AssignString(&result, text != nullptr ? text : ""); }

// The game data's quiet flag: no dialog notices for the debugger.
bool Quiet() { return (GameHeader_GetFirstWord() & 0xFFu) != 0; }

// Serves the debugger link while a dialog blocks the main thread.
class ModalScope {
public:
    // The connection state is taken once and kept, so the destructor stops the thread exactly when
    // the constructor started it, even if the debugger connects or drops while the dialog is up.
    ModalScope() : connected_(Debug_IsConnected())
    {
        if (connected_) Debug_StartThread();
    }
    ~ModalScope()
    {
        if (connected_) Debug_StopThread();
    }
    // A copy would stop the same thread a second time when it went out of scope.
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    bool connected_;
};

// The window's caption if it has one, otherwise the game's display name from the header; used as
// the title of the dialogs that take one.
const char* Caption()
{
    const char* caption = Window_GetCaption();
    return caption != nullptr ? caption : GameHeader_GetDisplayName();
}

// Loads the saved table on first use. The flag is set before the load, so there is one attempt per
// run, whatever comes of it.
void EnsureHighScores()
{
    if (HighScoresLoaded) return;
    HighScoresLoaded = true;
    HighScore_Load();
}

// Without a host keyboard the state is 0, which reads as a key neither held nor toggled.
uint16_t SystemKeyState(int32_t key)
{
    HostKeyboard* keyboard = IO_GetHostKeyboard();
    return keyboard != nullptr ? keyboard->KeyState(key) : 0;
}

bool SystemKeyHeld(int32_t key)
{
    HostKeyboard* keyboard = IO_GetHostKeyboard();
    return keyboard != nullptr && keyboard->KeyHeldNow(key);
}

// Num lock on and not being held: GetKeyState's value is then positive.
bool NumLockOn() { return SystemKeyState(VirtualKey_NumLock) == HostKeyState_Toggled; }

// The "no key", "any key" and single-key forms of the keyboard checks.
bool CheckKeys(int32_t key, bool (*check)(int32_t))
{
    // Key 0 asks for no key and key 1 for any key; both scan codes 0 to 255 and stop at the first
    // hit. With only key 65 down, any becomes true at k = 65, so key 1 gives true and key 0 gives
    // false.
    if (key == 0 || key == 1) {
        bool any = false;
        for (int32_t k = 0; k < 256 && !any; ++k) any = check(k);
        return key == 0 ? !any : any;
    }
    // The range test comes first, so check never sees a code outside the table: -1 or 300 gives
    // false without a call.
    return key >= 2 && key <= 255 && check(key);
}

// ---- dialogs ---------------------------------------------------------------------

void F_ShowMessage(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const std::string text = RValue_TextOf(&args[0]);
    {
        // Built before the notice is queued, so the link's thread is already running by then. The
        // inner block ends its life as soon as the dialog returns, before the input is cleared.
        ModalScope modal;
        if (Debug_IsConnected() && !Quiet()) Debug_QueueMessage(DebugMessage_Dialog, "Show modal dialog");
        ShowMessage(text.c_str());
    }
    // Input is cleared after the dialog, not before, so that the key or click that dismissed it is
    // not taken for game input.
    IO_Clear();
}

void F_ShowQuestion(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string text = RValue_TextOf(&args[0]);
    bool yes = false;
    {
        ModalScope modal;
        if (Debug_IsConnected() && !Quiet()) Debug_QueueMessage(DebugMessage_Dialog, "Show modal dialog");
        yes = Dialog_Question(Caption(), text.c_str());
    }
    // The answer is held in a local because the dialog runs inside the inner block and the result
    // is set once the debugger thread has stopped.
    Truth(result, yes);
    IO_Clear();
}

// Doesn't wait for the player, so there is no ModalScope. The script gets the number the dialog
// call returns, not an answer.
void F_ShowMessageAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string text = RValue_TextOf(&args[0]);
    result.AssignReal(Dialog_MessageAsync(Caption(), text.c_str()));
    IO_Clear();
}

// Like show_message_async, this returns the request's number at once; yes or no is not known here.
void F_ShowQuestionAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string text = RValue_TextOf(&args[0]);
    result.AssignReal(Dialog_QuestionAsync(Caption(), text.c_str()));
    IO_Clear();
}

void F_ShowError(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const std::string text = Arg_GetString(args, 0);
    // Whether the error aborts is the error report's decision.
    Arg_GetBool(args, 1);
    ReportRuntimeErrorText(text.c_str());
    if (!Quiet()) Debug_QueueMessage(DebugMessage_Dialog, "Show error");
}

void F_ShowInfo(RValue&, CInstance*, CInstance*, int, RValue*)
{
    DebugConsole.Output("show_info(str) not supported\n");
    IO_Clear();
}

// The one argument it is registered with is ignored, and the result is 0 after the console line.
void F_LoadInfo(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    DebugConsole.Output("load_info(str) not supported\n");
    result.AssignReal(0.0);
}

// The modal input dialog; false when cancelled.
bool AskText(RValue* args, std::string* answer)
{
    // The prompt must be a string, while the default may be another type and is turned into text:
    // get_integer("Level?", 10) offers the text of 10.
    const std::string prompt = Arg_GetString(args, 0);
    const std::string fallback = RValue_TextOf(&args[1]);
    ModalScope modal;
    return Dialog_InputQuery(Caption(), prompt.c_str(), fallback.c_str(), answer);
}

void F_GetInteger(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    std::string answer;
    // On cancel the result is not touched, so the script sees the caller's preset value and not
    // the default it offered.
    if (AskText(args, &answer)) result.AssignReal(String_LeadingReal(answer.c_str()));
    IO_Clear();
}

void F_GetString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    std::string answer;
    const bool ok = AskText(args, &answer);
    // Cancel gives an empty string here, which a script can't tell from an empty answer. The
    // offered default is not returned either.
    SetString(result, ok ? answer.c_str() : "");
    IO_Clear();
}

// Serves both get_integer_async and get_string_async: the request is the same text query, and
// nothing here tells the two apart.
void F_GetInputAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string prompt = Arg_GetString(args, 0);
    const std::string fallback = RValue_TextOf(&args[1]);
    result.AssignReal(Dialog_InputQueryAsync(Caption(), prompt.c_str(), fallback.c_str()));
}

void F_GetLoginAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string user = Arg_GetString(args, 0);
    const std::string password = Arg_GetString(args, 1);
    result.AssignReal(Dialog_LoginAsync(user.c_str(), password.c_str()));
}

using FileDialog = bool (*)(const char*, const char*, const char*, const char*, std::string*);

// The chosen file joins the allow-list of the sandbox (the bundle list for
// files to open, the save list for files to save), as one exact entry: the
// player picked it, so scripts may reach it though it lies outside the areas.
void AskFileName(RValue& result, RValue* args, bool withFolderAndTitle, FileDialog dialog, StringListHead* allowList)
{
    const std::string filter = Arg_GetString(args, 0);
    const std::string name = Arg_GetString(args, 1);
    std::string folder;
    std::string title;
    // Only the _ext built-ins are registered with four arguments; the plain ones have two, so
    // reading args 2 and 3 for them would run past the array.
    if (withFolderAndTitle) {
        folder = Arg_GetString(args, 2);
        title = Arg_GetString(args, 3);
    }
    std::string path;
    bool chosen = false;
    {
        ModalScope modal;
        // The plain forms pass null for folder and title, which is distinct from an empty string
        // given by an _ext call.
        chosen = dialog(filter.c_str(), name.c_str(), withFolderAndTitle ? folder.c_str() : nullptr,
                        withFolderAndTitle ? title.c_str() : nullptr, &path);
    }
    if (chosen) {
        // A relative answer is joined to the current directory for the allow-list: with "/games"
        // as that directory, "a.txt" is listed as "/games/a.txt". The script still gets "a.txt"
        // back, and an absolute path is listed unchanged.
        const std::string full = !path.empty() && path[0] == '/' ? path : HostPath_CurrentDirectory() + "/" + path;
        StringList_Push(allowList, full.c_str(), false);
    }
    // Cancel gives an empty string and adds nothing to the allow-list.
    SetString(result, chosen ? path.c_str() : "");
    IO_Clear();
}

// The dialog and the list go together: a file picked for opening joins the bundle list, one picked
// for saving the save list. Mixing them would grant the wrong kind of access.
void F_GetOpenFilename(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    AskFileName(result, args, false, Dialog_GetOpenFileName, LoadSave_BundleAllowList());
}

void F_GetSaveFilename(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    AskFileName(result, args, false, Dialog_GetSaveFileName, LoadSave_SaveAllowList());
}

// The true flag makes AskFileName read the folder and title, so it must go with a registered count
// of 4.
void F_GetOpenFilenameExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    AskFileName(result, args, true, Dialog_GetOpenFileName, LoadSave_BundleAllowList());
}

void F_GetSaveFilenameExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    AskFileName(result, args, true, Dialog_GetSaveFileName, LoadSave_SaveAllowList());
}

// ---- high scores ------------------------------------------------------------------

void F_HighscoreClear(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // Marked as loaded without loading. Otherwise the next add or lookup would run
    // EnsureHighScores and bring the saved table in over the cleared one.
    HighScoresLoaded = true;
    HighScore_Clear();
}

void F_HighscoreAdd(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const std::string name = Arg_GetString(args, 0);
    const int32_t score = Arg_GetInt32(args, 1);
    // The table has to be loaded before the entry goes in; a later load would come on top of the
    // new score.
    EnsureHighScores();
    HighScore_Add(name.c_str(), score);
}

void F_HighscoreValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = Arg_GetInt32(args, 0);
    EnsureHighScores();
    result.AssignReal(HighScore_GetValue(index));
}

void F_HighscoreName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = Arg_GetInt32(args, 0);
    EnsureHighScores();
    // A null name comes out as an empty string through SetString.
    SetString(result, HighScore_GetName(index));
}

void F_DrawHighscore(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t x1 = Arg_GetInt32(args, 0); // where the names start
    const int32_t y1 = Arg_GetInt32(args, 1);
    const int32_t x2 = Arg_GetInt32(args, 2); // where the scores end
    const int32_t y2 = Arg_GetInt32(args, 3);
    EnsureHighScores();
    HighScoreRow rows[HighScore_EntryCount];
    // Fills one row per table entry, spread by the layout call between y1 and y2, so the loop
    // below draws the whole table.
    HighScore_LayoutRows(y1, y2, rows);
    for (const HighScoreRow& row : rows) {
        GR_Text_Draw(static_cast<float>(x1), static_cast<float>(row.y), row.name, -1, -1);
        // Scores are aligned on their right edge by measuring first: with x2 at 300 and a score 40
        // wide, drawing starts at 260. Names start at x1 whatever their width.
        const int32_t width = GR_Text_Width(row.score, -1, -1, 0.0f);
        GR_Text_Draw(static_cast<float>(x2 - width), static_cast<float>(row.y), row.score, -1, -1);
    }
}

// ---- keyboard ---------------------------------------------------------------------

void F_KeyboardGetNumlock(RValue& result, CInstance*, CInstance*, int, RValue*) { Truth(result, NumLockOn()); }

void F_KeyboardSetNumlock(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const bool on = Arg_GetBool(args, 0);
    // The host is asked to change the lock only when its state differs from the one wanted.
    if (on == NumLockOn()) return;
    if (HostKeyboard* keyboard = IO_GetHostKeyboard()) keyboard->SetNumLock(on);
}

void F_KeyboardKeyPress(RValue&, CInstance*, CInstance*, int, RValue* args) { IO_InjectKeyDown(Arg_GetInt32(args, 0)); }

void F_KeyboardKeyRelease(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IO_InjectKeyUp(Arg_GetInt32(args, 0));
}

void F_KeyboardSetMap(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The first key is read into a local because C++ leaves the order in which call arguments are
    // evaluated open; this way argument 0 is converted before argument 1.
    const int32_t key = Arg_GetInt32(args, 0);
    IO_SetKeyMap(key, Arg_GetInt32(args, 1));
}

void F_KeyboardGetMap(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.AssignReal(IO_GetKeyMap(Arg_GetInt32(args, 0)));
}

// Resets the whole key map, not a single key, and so takes no argument.
void F_KeyboardUnsetMap(RValue&, CInstance*, CInstance*, int, RValue*) { IO_ResetKeyMap(); }

void F_KeyboardCheck(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Truth(result, CheckKeys(Arg_GetInt32(args, 0), IO_KeyDown));
}

// The three checks differ only in the test handed to CheckKeys, so the special keys carry over:
// keyboard_check_pressed(0) is true when no key passes the pressed test.
void F_KeyboardCheckPressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Truth(result, CheckKeys(Arg_GetInt32(args, 0), IO_KeyPressed));
}

void F_KeyboardCheckReleased(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Truth(result, CheckKeys(Arg_GetInt32(args, 0), IO_KeyReleased));
}

// Asks the host keyboard for the present state and bypasses the input state the other checks read.
// Key 1 means any key from 8 to 254, but key 0 has no special meaning here, unlike in CheckKeys.
void F_KeyboardCheckDirect(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t key = Arg_GetInt32(args, 0);
    bool held = false;
    if (key == 1) {
        for (int32_t k = 8; k <= 254 && !held; ++k) held = SystemKeyHeld(k);
    } else {
        held = SystemKeyHeld(key);
    }
    Truth(result, held);
}

void F_KeyboardVirtualShow(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // Before the first hide there is nothing to turn back on, so only the status changes. The four
    // arguments the built-in is registered with are not read.
    if (InputContextRemembered) {
        if (HostKeyboard* keyboard = IO_GetHostKeyboard()) keyboard->StartTextInput();
    }
    VirtualKeyboardShown = true;
}

void F_KeyboardVirtualHide(RValue&, CInstance*, CInstance*, int, RValue*)
{
    if (HostKeyboard* keyboard = IO_GetHostKeyboard()) keyboard->StopTextInput();
    // Set even when there is no host keyboard, so a later show or set-position call gets past its
    // test and then stops at the keyboard's own null check.
    InputContextRemembered = true;
    VirtualKeyboardShown = false;
}

void F_KeyboardVirtualStatus(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // One of the exceptions to the real results: the value is a bool.
    result.AssignBool(VirtualKeyboardShown);
}

// The height is a constant 0, whether the status says shown or hidden.
void F_KeyboardVirtualHeight(RValue& result, CInstance*, CInstance*, int, RValue*) { result.AssignReal(0.0); }

void F_KeyboardVirtualSetPosition(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t x = Arg_GetInt32(args, 0);
    const int32_t y = Arg_GetInt32(args, 1);
    // Has no effect until the first hide. The arguments are converted before this test, so they
    // are checked in either case.
    if (!InputContextRemembered) return;
    if (HostKeyboard* keyboard = IO_GetHostKeyboard()) keyboard->SetTextInputPosition(x, y);
}

void F_KeyboardClear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t key = Arg_GetInt32(args, 0);
    // Waiting window messages are handled first. Left in the queue, a key event could arrive after
    // the clear and set the key again.
    ProcessMessages();
    IO_ClearKey(key);
}

// ---- mouse ------------------------------------------------------------------------

void F_MouseCheckButton(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The plain mouse built-ins are the device ones with the device fixed at 0.
    Truth(result, IO_CheckButton(Arg_GetInt32(args, 0), 0));
}

void F_MouseCheckButtonPressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Truth(result, IO_CheckButtonPressed(Arg_GetInt32(args, 0), 0));
}

void F_MouseCheckButtonReleased(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Truth(result, IO_CheckButtonReleased(Arg_GetInt32(args, 0), 0));
}

void F_MouseWheelUp(RValue& result, CInstance*, CInstance*, int, RValue*) { Truth(result, IO_WheelUp(0)); }
void F_MouseWheelDown(RValue& result, CInstance*, CInstance*, int, RValue*) { Truth(result, IO_WheelDown(0)); }

void F_MouseClear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t button = Arg_GetInt32(args, 0);
    ProcessMessages();
    // -1 stands for all buttons and clears 1 to 5 one by one; another value is passed on as a
    // single button. As in keyboard_clear, pending messages are handled first.
    if (button == -1) {
        for (int32_t b = 1; b <= 5; ++b) IO_ClearMouseButton(b, 0);
    } else {
        IO_ClearMouseButton(button, 0);
    }
}

void F_IoClear(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // The same order as in the single clears: take in what is queued, then drop it all.
    ProcessMessages();
    IO_Clear();
}

void F_DeviceMouseDbclickEnable(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 0) DoubleClickEnabled = Arg_GetBool(args, 0);
}

// Accepted and ignored: scripts that call it find the name, and nothing changes.
void F_BrowserInputCapture(RValue&, CInstance*, CInstance*, int, RValue*) {}

// ---- device mouse and virtual keys -------------------------------------------------

void F_DeviceMouseCheckButton(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Scripts give the device first and the IO call takes it last: device_mouse_check_button(2, 1)
    // becomes IO_CheckButton(1, 2). The local also fixes the order of conversion.
    const int32_t device = Arg_GetInt32(args, 0);
    Truth(result, IO_CheckButton(Arg_GetInt32(args, 1), device));
}

void F_DeviceMouseCheckButtonPressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t device = Arg_GetInt32(args, 0);
    Truth(result, IO_CheckButtonPressed(Arg_GetInt32(args, 1), device));
}

void F_DeviceMouseCheckButtonReleased(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t device = Arg_GetInt32(args, 0);
    Truth(result, IO_CheckButtonReleased(Arg_GetInt32(args, 1), device));
}

// A pointer device's position in the room (through the view that shows it)
// and on the GUI layer, as the frame's input step took it.
void F_DeviceMouseX(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.AssignReal(Window_GetDeviceMouseRoomX(Arg_GetInt32(args, 0)));
}

void F_DeviceMouseY(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.AssignReal(Window_GetDeviceMouseRoomY(Arg_GetInt32(args, 0)));
}

void F_DeviceMouseXToGui(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t device = Arg_GetInt32(args, 0);
    // The conversion takes the whole point, so both coordinates are fetched although only the x
    // result is wanted.
    result.AssignReal(Window_DeviceToGUIX(Window_GetDeviceMouseX(device), Window_GetDeviceMouseY(device)));
}

void F_DeviceMouseYToGui(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t device = Arg_GetInt32(args, 0);
    result.AssignReal(Window_DeviceToGUIY(Window_GetDeviceMouseX(device), Window_GetDeviceMouseY(device)));
}

void F_VirtualKeyAdd(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t x = Arg_GetInt32(args, 0);
    const int32_t y = Arg_GetInt32(args, 1);
    const int32_t w = Arg_GetInt32(args, 2);
    const int32_t h = Arg_GetInt32(args, 3);
    const int32_t index = IO_AddVirtualKey(x, y, w, h, Arg_GetInt32(args, 4));
    // Handles are slots plus one, so slot 0 is handle 1 and 0 is never a valid handle. A negative
    // index, when no key was added, gives -1.
    result.AssignReal(index >= 0 ? index + 1 : -1);
}

// The slot of a handle 1..128; a runtime error for any other handle.
int32_t SlotOfHandle(RValue* args)
{
    const int32_t handle = Arg_GetInt32(args, 0);
    // Undoes the plus one of virtual_key_add: handle 1 is slot 0 and handle 128 is slot 127. After
    // the error the result is -1, which the callers pass on untested.
    if (handle < 1 || handle > VirtualKey_SlotCount) {
        ReportRuntimeError("Illegal virtual key handle");
        return -1;
    }
    return handle - 1;
}

void F_VirtualKeyDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IO_DeleteVirtualKey(SlotOfHandle(args));
}

void F_VirtualKeyShow(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IO_SetVirtualKeyVisible(SlotOfHandle(args), true);
}

void F_VirtualKeyHide(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IO_SetVirtualKeyVisible(SlotOfHandle(args), false);
}

} // namespace

// The direct entry for compiled code: the same check as keyboard_check, with key 0 for none and 1
// for any, but without script values.
bool Keyboard_Check(int key) { return CheckKeys(key, IO_KeyDown); }

void Function_Interaction_Register()
{
    // Sets the window's caption to the display name at registration; Caption() then reads whatever
    // caption the window has when a dialog opens.
    Window_SetCaption(GameHeader_GetDisplayName());
    IO_BindBuiltinVariables();

    // The number is the argument count. Most bodies index args without looking at the count they
    // were called with, so it must cover the highest index they read: draw_highscore reads args 0
    // to 3 and needs 4.
    Function_Add("show_message", F_ShowMessage, 1, true);
    Function_Add("show_question", F_ShowQuestion, 1, true);
    Function_Add("show_message_async", F_ShowMessageAsync, 1, true);
    Function_Add("show_question_async", F_ShowQuestionAsync, 1, true);
    Function_Add("show_error", F_ShowError, 2, true);
    Function_Add("show_info", F_ShowInfo, 0, true);
    Function_Add("load_info", F_LoadInfo, 1, true);
    Function_Add("highscore_clear", F_HighscoreClear, 0, true);
    Function_Add("highscore_add", F_HighscoreAdd, 2, true);
    Function_Add("highscore_value", F_HighscoreValue, 1, true);
    Function_Add("highscore_name", F_HighscoreName, 1, true);
    Function_Add("draw_highscore", F_DrawHighscore, 4, true);
    Function_Add("get_integer", F_GetInteger, 2, true);
    // Shares its handler with get_string_async below, so a change to F_GetInputAsync affects both.
    Function_Add("get_integer_async", F_GetInputAsync, 2, true);
    Function_Add("get_string", F_GetString, 2, true);
    Function_Add("get_string_async", F_GetInputAsync, 2, true);
    Function_Add("get_login_async", F_GetLoginAsync, 2, true);
    Function_Add("get_open_filename", F_GetOpenFilename, 2, true);
    Function_Add("get_save_filename", F_GetSaveFilename, 2, true);
    Function_Add("get_open_filename_ext", F_GetOpenFilenameExt, 4, true);
    Function_Add("get_save_filename_ext", F_GetSaveFilenameExt, 4, true);
    Function_Add("keyboard_get_numlock", F_KeyboardGetNumlock, 0, true);
    Function_Add("keyboard_set_numlock", F_KeyboardSetNumlock, 1, true);
    Function_Add("keyboard_key_press", F_KeyboardKeyPress, 1, true);
    Function_Add("keyboard_key_release", F_KeyboardKeyRelease, 1, true);
    Function_Add("keyboard_set_map", F_KeyboardSetMap, 2, true);
    Function_Add("keyboard_get_map", F_KeyboardGetMap, 1, true);
    Function_Add("keyboard_unset_map", F_KeyboardUnsetMap, 0, true);
    Function_Add("keyboard_check", F_KeyboardCheck, 1, true);
    Function_Add("keyboard_check_pressed", F_KeyboardCheckPressed, 1, true);
    Function_Add("keyboard_check_released", F_KeyboardCheckReleased, 1, true);
    Function_Add("keyboard_check_direct", F_KeyboardCheckDirect, 1, true);
    Function_Add("mouse_check_button", F_MouseCheckButton, 1, true);
    Function_Add("mouse_check_button_pressed", F_MouseCheckButtonPressed, 1, true);
    Function_Add("mouse_check_button_released", F_MouseCheckButtonReleased, 1, true);
    Function_Add("mouse_wheel_up", F_MouseWheelUp, 0, true);
    Function_Add("mouse_wheel_down", F_MouseWheelDown, 0, true);
    Function_Add("keyboard_virtual_show", F_KeyboardVirtualShow, 4, true);
    Function_Add("keyboard_virtual_hide", F_KeyboardVirtualHide, 0, true);
    Function_Add("keyboard_virtual_status", F_KeyboardVirtualStatus, 0, true);
    Function_Add("keyboard_virtual_height", F_KeyboardVirtualHeight, 0, true);
    Function_Add("keyboard_virtual_set_position", F_KeyboardVirtualSetPosition, 2, true);
    Function_Add("keyboard_clear", F_KeyboardClear, 1, true);
    Function_Add("mouse_clear", F_MouseClear, 1, true);
    Function_Add("io_clear", F_IoClear, 0, true);
    Function_Add("device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 0, true);
    Function_Add("browser_input_capture", F_BrowserInputCapture, 1, true);
    Gesture_RegisterFunctions();
}

void Function_DeviceInput_Register()
{
    // All three take the device as argument 0 and the button as argument 1, hence a count of 2
    // where the plain mouse checks have 1.
    Function_Add("device_mouse_check_button", F_DeviceMouseCheckButton, 2, true);
    Function_Add("device_mouse_check_button_pressed", F_DeviceMouseCheckButtonPressed, 2, true);
    Function_Add("device_mouse_check_button_released", F_DeviceMouseCheckButtonReleased, 2, true);
    Function_Add("device_mouse_x", F_DeviceMouseX, 1, true);
    Function_Add("device_mouse_y", F_DeviceMouseY, 1, true);
    Function_Add("device_mouse_x_to_gui", F_DeviceMouseXToGui, 1, true);
    Function_Add("device_mouse_y_to_gui", F_DeviceMouseYToGui, 1, true);
    Function_Add("virtual_key_add", F_VirtualKeyAdd, 5, true);
    Function_Add("virtual_key_delete", F_VirtualKeyDelete, 1, true);
    Function_Add("virtual_key_show", F_VirtualKeyShow, 1, true);
    Function_Add("virtual_key_hide", F_VirtualKeyHide, 1, true);
    InputRecorder_RegisterFunctions();
}
