// A virtual button's debug picture, drawn through a recording stand-in for
// the drawing built-ins: outlines and held indicators of plain buttons, the
// stick figure with its knob, inactive and destroyed buttons, and pads whose
// other pair of direction verbs is undefined.

#include <cstdio>

#include "tests/game/input/cursor/VirtualButtonFixture.h"

namespace {

using namespace cursor_test;
using kit::Value;

std::vector<std::string> Drawn;
// The drawing alpha as the button sees it; a test may preset it to check what is restored.
double Alpha = 1;

std::string Num(const RValue& v)
{
    char text[32];
    // Rounding to thousandths hides floating-point noise, and %g drops trailing zeros: 36 prints
    // as "36", and 0.33 x 0.5 as "0.165".
    std::snprintf(text, sizeof text, "%g", std::round(RValue_AsReal(v) * 1000) / 1000);
    return text;
}
void F_Circle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Drawn.push_back("circle " + Num(args[0]) + " " + Num(args[1]) + " " + Num(args[2]) +
                    (RValue_AsBool(args[3]) ? " outline" : " filled"));
    result.InitReal(-1);
}
void F_Rectangle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Drawn.push_back("rectangle " + Num(args[0]) + " " + Num(args[1]) + " " + Num(args[2]) + " " + Num(args[3]) +
                    (RValue_AsBool(args[4]) ? " outline" : " filled"));
    result.InitReal(-1);
}
void F_GetAlpha(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(Alpha);
}
void F_SetAlpha(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Stored as well as recorded, so that a later read of the alpha answers the value just set.
    Alpha = RValue_AsReal(args[0]);
    Drawn.push_back("alpha " + Num(args[0]));
    result.InitReal(-1);
}

class DebugDrawTest : public VirtualButtonFixture {
protected:
    void SetUp() override
    {
        // The base starts the game first; the record is cleared and the built-ins replaced after
        // that, so nothing drawn during the start can reach a test's picture.
        VirtualButtonFixture::SetUp();
        Drawn.clear();
        Alpha = 1;
        Fake("draw_circle", F_Circle);
        Fake("draw_rectangle", F_Rectangle);
        Fake("draw_get_alpha", F_GetAlpha);
        Fake("draw_set_alpha", F_SetAlpha);
    }
    std::vector<std::string> Draw(const Value& button)
    {
        // Clearing first makes the result one button's picture; it is returned as a copy, so a
        // later Draw leaves it intact.
        Drawn.clear();
        Method(button, "DebugDraw");
        return Drawn;
    }
    // Sets the flag directly, with no touch and no frame, so the drawing is tested apart from the
    // collecting of pointers.
    void Held(const Value& button, bool held) { SetField(button, "__held", Value(held)); }
    // Player 0's clamped value of a verb, as InputValue reads it.
    void SetValue(double verb, double value)
    {
        SetField(VerbState(static_cast<int>(verb)), "__valueClamp", Value(value));
    }
};

using Picture = std::vector<std::string>;

TEST_F(DebugDrawTest, PlainButtonsDrawTheirShapeTwiceAndAHeldIndicator)
{
    const Value box = Create();
    Method(box, "Rectangle", {Value(0), Value(0), Value(99), Value(49)});
    // The second outline lies 4 inside the first and the indicator 8 inside: 99 - 8 = 91 and 49 -
    // 8 = 41.
    EXPECT_EQ(Draw(box), (Picture{"rectangle 0 0 99 49 outline", "rectangle 4 4 95 45 outline",
                                  "rectangle 8 8 91 41 outline"}));
    Held(box, true);
    // Holding changes the indicator from outline to filled and leaves its place alone.
    EXPECT_EQ(Draw(box).back(), "rectangle 8 8 91 41 filled");

    const Value disc = Create();
    Method(disc, "Circle", {Value(100), Value(100), Value(40)});
    // For a circle the indicator comes twice, at radius 40 - 8 = 32, and both copies fill when the
    // button is held.
    EXPECT_EQ(Draw(disc), (Picture{"circle 100 100 40 outline", "circle 100 100 36 outline",
                                   "circle 100 100 32 outline", "circle 100 100 32 outline"}));
    Held(disc, true);
    EXPECT_EQ(Draw(disc), (Picture{"circle 100 100 40 outline", "circle 100 100 36 outline",
                                   "circle 100 100 32 filled", "circle 100 100 32 filled"}));
}

TEST_F(DebugDrawTest, ControlsDrawAStickFigureWhoseKnobShowsTheVerbValues)
{
    const Value stick = Create();
    Method(stick, "Circle", {Value(100), Value(100), Value(40)});
    Method(stick, "Thumbstick", {Value(kClick), Value(kLeft), Value(kRight), Value(kUp), Value(kDown)});
    // After the button's own shape come four ring outlines from 36 down to 33, a filled disc of
    // 36, and the knob, a quarter of that radius: 9.
    const Picture still{"circle 100 100 40 outline", "circle 100 100 36 outline", "circle 100 100 32 outline",
                        "circle 100 100 36 outline", "circle 100 100 35 outline", "circle 100 100 34 outline",
                        "circle 100 100 33 outline", "circle 100 100 36 filled",  "circle 100 100 9 filled"};
    EXPECT_EQ(Draw(stick), still);
    SetValue(kRight, 1);
    // The knob moves by the ring's radius times the value: 100 + 36 = 136. Up is subtracted from
    // y, giving 64 below.
    EXPECT_EQ(Draw(stick).back(), "circle 136 100 9 filled");
    SetValue(kUp, 1);
    EXPECT_EQ(Draw(stick).back(), "circle 136 64 9 filled") << "a diagonal lies outside the ring";
    // Only up is reset. Right stays at 1 for the pads that follow.
    SetValue(kUp, 0);

    // Any type but a plain button's draws the figure.
    SetField(stick, "__type", Value(9));
    EXPECT_EQ(Draw(stick).size(), still.size());

    // A pad keeps one pair of direction verbs undefined: that axis counts 0.
    const Value pad = Create();
    Method(pad, "Rectangle", {Value(0), Value(0), Value(100), Value(60)});
    Method(pad, "HPad", {Value(kClick), Value(kLeft), Value(kRight)});
    // The ring's radius is 60 / 2 - 4 = 26 about the centre (50, 30). With right still 1 the knob
    // stands at 50 + 26 = 76 and has radius 26 / 4 = 6.5.
    const Picture hpad = Draw(pad);
    ASSERT_EQ(hpad.size(), 8u);
    EXPECT_EQ(hpad[2], "circle 50 30 26 outline") << "half the shorter side, less 4";
    EXPECT_EQ(hpad.back(), "circle 76 30 6.5 filled");
    const Value vpad = Create();
    Method(vpad, "Circle", {Value(100), Value(100), Value(40)});
    Method(vpad, "VPad", {Value(kClick), Value(kUp), Value(kDown)});
    // Right is still 1, but this pad has no horizontal verbs, so the knob stays in the middle.
    EXPECT_EQ(Draw(vpad).back(), "circle 100 100 9 filled");
}

TEST_F(DebugDrawTest, InactiveButtonsDrawFaintlyAndDestroyedOrShapelessOnesDrawNothing)
{
    const Value box = Create();
    Method(box, "Rectangle", {Value(0), Value(0), Value(99), Value(49)});
    Method(box, "Active", {Value(false)});
    // The alpha is multiplied by 0.33 and put back afterwards, and a single outline replaces the
    // usual three drawings.
    EXPECT_EQ(Draw(box), (Picture{"alpha 0.33", "rectangle 0 0 99 49 outline", "alpha 1"}));
    // Starting from 0.5 shows that the faint alpha is relative, and that the former value is
    // restored rather than 1.
    Alpha = 0.5;
    EXPECT_EQ(Draw(box), (Picture{"alpha 0.165", "rectangle 0 0 99 49 outline", "alpha 0.5"}));

    const Value shapeless = Create();
    EXPECT_TRUE(Draw(shapeless).empty());
    Method(shapeless, "Thumbstick", {Value(kClick)});
    EXPECT_TRUE(Draw(shapeless).empty()) << "a control without a shape has no box";
    Method(box, "Destroy");
    EXPECT_TRUE(Draw(box).empty());

    // The public function asks every listed button in list order.
    const Value disc = Create();
    Method(disc, "Circle", {Value(10), Value(10), Value(20)});
    // Calling the public function bypasses Draw, so the record has to be emptied here. The four
    // entries are a plain circle's; the stick without a shape adds none.
    Drawn.clear();
    Call("InputVirtualDebugDraw");
    EXPECT_EQ(Drawn.size(), 4u) << "only the circle draws";
}

} // namespace
