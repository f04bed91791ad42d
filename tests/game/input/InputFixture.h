#pragma once
// The Input library's tests: the shared game fixture with the library in its
// data (its script files' bodies start the library while the game boots),
// calls of the library's functions by name from outside any frame, reads of
// the members of its structs, the update controller object, the Steam
// stand-in beside the data, and built-ins the test puts fakes in place of
// (restored when the test ends).

#include <map>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace input_test {

// Windows virtual-key codes the tests press.
constexpr int32_t kKeyBackspace = 8;
constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyShift = 16;
constexpr int32_t kKeyAlt = 18;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeySpace = 32;
constexpr int32_t kKeyLeft = 37;
constexpr int32_t kKeyUp = 38;
constexpr int32_t kKeyRight = 39;
constexpr int32_t kKeyDown = 40;
constexpr int32_t kKeyA = 65;
constexpr int32_t kKeyD = 68;
constexpr int32_t kKeyS = 83;
constexpr int32_t kKeyW = 87;
constexpr int32_t kKeyX = 88;
constexpr int32_t kKeyZ = 90;

// The game's verbs.
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kAccept = 4, kCancel = 5, kAction = 6, kSpecial = 7,
              kPause = 8, kJump = 9;

class InputFixture : public game_test::GameFixture {
protected:
    InputFixture();
    ~InputFixture() override;

    // Puts the library (and, with the controller, its update object as
    // object 0, placed in the room) into the data and starts the game. The
    // library's start-up has run when it returns; its first frame has not.
    bool StartGame(bool placeController = false, const std::vector<std::string>& options = {});
    // The same data, written to the test's folder for a game executable run
    // as a child process (with the Steam stand-in beside it); its path.
    std::string WriteGameData();
    // The data describes the Steam stand-in, as the game's does, and it lies
    // beside data.win answering as a machine without Steam; a test may choose
    // its test-mode settings, or leave the extension out of the data. Before
    // StartGame.
    void UseSteamStandIn(const std::string& settings) { steamSettings_ = settings; }
    void LeaveSteamOut() { describeSteam_ = false; }

    // Presses or releases a key and runs the frame whose message pump
    // delivers it: the next frame is the first that sees the change.
    void Press(int32_t key);
    void Release(int32_t key);

    // Calls a function of the library (or any script of the game's table) by
    // name, with the global object as self; a script error fails the test.
    kit::Value Call(const std::string& function, const std::vector<kit::Value>& args = {});
    // The message of the script error the call raises, or "<not thrown>".
    std::string ErrorOf(const std::string& function, const std::vector<kit::Value>& args = {});
    // Calls an engine built-in by name with the global object as self.
    kit::Value Builtin(const char* name, const std::vector<kit::Value>& args = {});
    // Calls the method a struct holds under a name with the struct as self.
    kit::Value CallMethodOf(const kit::Value& holder, const char* name, const std::vector<kit::Value>& args = {});
    // A method value of a unit of the game's table (unbound).
    kit::Value Function(const std::string& unit);

    // The system struct, player 0, player 0's verb state of a verb.
    kit::Value System() { return Call("__InputSystem"); }
    kit::Value Player() { return Element(Call("__InputSystemPlayerArray"), 0); }
    kit::Value VerbState(int verb) { return Element(Field(Player(), "__verbStateArray"), verb); }

    // Runs kit code as a unit of the game would, the global object as self.
    template <class Body>
    static void InScope(const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_input_test_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        body();
    }
    // A new array of the values, in order.
    static kit::Value MakeArray(const std::vector<kit::Value>& values);
    // A new struct with one member.
    static kit::Value MakeStructWith(const char* name, const kit::Value& value);
    // Keeps an array or struct alive until the game ends. The collector sees
    // no value the test holds, so one the game does not hold would be freed
    // by a collection that finishes in a frame the test runs while still
    // holding it. What MakeArray and MakeStructWith make is kept already.
    static void Keep(const kit::Value& value);
    // The number of members of a struct.
    int MemberCount(const kit::Value& holder);

    // A member of a struct (undefined when it has none), an element of an
    // array; a number or text of a value.
    static kit::Value Field(const kit::Value& holder, const char* name);
    static void SetField(const kit::Value& holder, const char* name, const kit::Value& value);
    static kit::Value Element(const kit::Value& array, int index);
    static int Length(const kit::Value& array);
    static double Number(const kit::Value& value);
    static std::string Text(const kit::Value& value);
    static kit::Value Str(const char* text) { return kit::Value::String(text); }

    // Replaces a built-in's routine until the test ends.
    void Fake(const char* builtin, TRoutine routine);

    // The debug output since the game started (or since ClearOutput).
    std::string Output() const { return ConsoleCapture::Text(); }
    void ClearOutput() { ConsoleCapture::Text().clear(); }
    // How often a text occurs in the output.
    int Count(const std::string& text) const;

private:
    const CompiledFunction* Unit(const std::string& name);
    void DescribeSteam();

    std::string steamSettings_;
    bool describeSteam_ = true;

    ConsoleCapture capture_;
    std::map<std::string, TRoutine> fakes_;
    std::vector<std::pair<std::string, std::string>> environment_;
    const std::map<std::string, const CompiledFunction*>* units_ = nullptr; // the linked table's units by name
};

} // namespace input_test
