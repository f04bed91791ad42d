// The mouse functions: button checks against the engine's (faked, for
// device 0), a tap-click as the left button, the pointer's block by the game
// and the positions it keeps while blocked.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// What the engine's device-0 checks answer, by button (1-5; -1 any; 0 none).
std::map<double, double> Held, Pressed, Released;
// What the faked device_mouse_x answers. Tests change it between calls to tell a stored position
// from one read live.
double RoomX = 10;

// Answers 0 for any device but 0 and for a button missing from the table, so a test lists only the
// buttons that are to answer yes.
double Answer(const std::map<double, double>& table, RValue* args)
{
    if (RValue_AsReal(args[0]) != 0) return 0;
    const auto found = table.find(RValue_AsReal(args[1]));
    return found != table.end() ? found->second : 0;
}
void F_Held(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(Answer(Held, args));
}
void F_Pressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(Answer(Pressed, args));
}
void F_Released(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(Answer(Released, args));
}
void F_RoomX(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(RoomX);
}

class InputMouseTest : public InputFixture {
protected:
    // The tables are globals that outlive a test, so each test starts from the same state: no
    // button down, for which the query for button 0 answers 1.
    void SetUp() override
    {
        Held = {{0, 1}};
        Pressed.clear();
        Released.clear();
        RoomX = 10;
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(RunFrames(1));
        Fake("device_mouse_check_button", F_Held);
        Fake("device_mouse_check_button_pressed", F_Pressed);
        Fake("device_mouse_check_button_released", F_Released);
        Fake("device_mouse_x", F_RoomX);
    }
    // The default passes undefined, which stands for a button not given.
    bool Ask(const char* function, const Value& button = Value()) { return Call(function, {button}).Truth(); }
};

TEST_F(InputMouseTest, ButtonChecksAskTheEngineAndATapClickIsTheLeftButton)
{
    Held = {{2, 1}, {-1, 1}};
    EXPECT_FALSE(Ask("InputMouseCheck")) << "the left button when not given";
    EXPECT_TRUE(Ask("InputMouseCheck", Value(2)));
    EXPECT_TRUE(Ask("InputMouseCheck", Value(-1)));
    EXPECT_FALSE(Ask("InputMouseCheck", Value(0)));
    EXPECT_EQ(Number(Call("InputMouseCheck", {Value(2)})), 1.0) << "the engine's answer unchanged";

    // The engine now reports no button at all, so each true below can come only from the
    // tap-click.
    Held = {{0, 1}};
    SetField(System(), "__tapClick", Value(true));
    EXPECT_TRUE(Ask("InputMouseCheck", Value(1)));
    EXPECT_TRUE(Ask("InputMousePressed", Value(1)));
    EXPECT_TRUE(Ask("InputMouseReleased", Value(1)));
    EXPECT_TRUE(Ask("InputMouseCheck", Value(-1)));
    // The fake still answers 1 for button 0, so this false is the tap-click's doing: with a tap,
    // "no button" no longer holds.
    EXPECT_FALSE(Ask("InputMouseCheck", Value(0)));
    EXPECT_FALSE(Ask("InputMouseCheck", Value(2))) << "the other buttons never see a tap-click";
    SetField(System(), "__tapClick", Value(false));
    EXPECT_TRUE(Ask("InputMouseCheck", Value(0))) << "no button held";
}

TEST_F(InputMouseTest, TheGamesBlockTakesEffectAtTheNextUpdateAndReleasesAHeldButtonAtOnce)
{
    Held = {{1, 1}, {-1, 1}};
    // This update stores the pointer's position, 10, which the blocked pointer has to keep.
    ASSERT_TRUE(RunFrames(1));
    const double roomX = Number(Call("InputMouseRoomX"));
    EXPECT_EQ(roomX, 10.0);
    Call("InputMouseSetBlocked", {Value(true)});
    EXPECT_TRUE(Call("InputMouseGetBlocked").Truth());
    // The Released table is empty, so the engine reports no release. The answer comes from the
    // library, which turns the held button into a release once the block is set.
    EXPECT_TRUE(Ask("InputMouseReleased", Value(1))) << "held, and blocked in this frame";
    EXPECT_TRUE(Ask("InputMouseCheck", Value(1))) << "the block is in force from the next update";
    // The block is now in force. The fake still reports the button as held, yet held, pressed and
    // released are all false.
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Ask("InputMouseCheck", Value(1)));
    EXPECT_FALSE(Ask("InputMousePressed", Value(1)));
    EXPECT_FALSE(Ask("InputMouseReleased", Value(1)));
    EXPECT_FALSE(Ask("InputMouseCheck", Value(0)));
    // Moved only after the block, so 10 and 200 tell the stored position from the live one.
    RoomX = 200;
    EXPECT_EQ(Number(Call("InputMouseRoomX")), 10.0) << "the position of the last update before the block";
    Call("InputMouseSetBlocked", {Value(false)});
    // Lifting the block also waits for an update, so a frame runs before the checks.
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Ask("InputMouseCheck", Value(1)));
    EXPECT_EQ(Number(Call("InputMouseRoomX")), 200.0) << "read at the call while not blocked";
    EXPECT_FALSE(Call("InputMouseGetBlocked").Truth());
}

} // namespace
