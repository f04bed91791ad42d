// The cursor plug-in and its public functions: the plug-in's warning, the
// record's limits (circle, rectangle, boundary with and without a view,
// turned), the step with its elastic pull and mouse placement (run directly,
// with a cluster named for the test), and the readers in other spaces.

#include <cmath>

#include "tests/game/input/cursor/CursorFixture.h"

namespace {

using namespace cursor_test;
using kit::Value;

// Tests work on player 0's record in room space unless they pass other arguments. SetUp leaves the
// engine's measures real; the tests that depend on a view or room size call FakeMeasures
// themselves.
class CursorTest : public CursorFixture {
protected:
    void SetUp() override { StartLibrary(); }
    void Place(double x, double y) { Call("InputCursorSet", {Value(x), Value(y)}); }
    std::pair<double, double> Position()
    {
        return {Number(Call("InputCursorX")), Number(Call("InputCursorY"))};
    }
    // The cursor at (x, y), then one limit applied.
    std::pair<double, double> Limited(double x, double y, const char* setter, const std::vector<Value>& args)
    {
        // Placing ignores the limit in force, so the start point is exact even when an earlier
        // case left a limit behind. The setter then moves the cursor at once, without a step.
        Place(x, y);
        Call(setter, args);
        return Position();
    }
    // Calls the record's update by hand, since frames do not step the cursor while the cluster
    // index is -1.
    void Step() { CallMethodOf(Cursor(), "__Update"); }
};

TEST_F(CursorTest, ThePlugInWarnsOfItsClusterAndRegistersNothing)
{
    EXPECT_TRUE(Call("InputPlugInExists", {Str("VodivIror.Cursor")}).Truth());
    EXPECT_EQ(Count("Input: Plug-In Warning: Invalid Cursor Cluster Index: \"-1\"\n"), 1) << Output();
    const Value cursor = Cursor();
    EXPECT_EQ(Number(Field(cursor, "__speed")), 8);
    Place(30, 40);
    ASSERT_TRUE(RunFrames(3));
    // The cursor was placed at x 30 before the three frames, yet the previous position still has
    // its initial 0.
    EXPECT_EQ(Number(Field(cursor, "__prevX")), 0) << "no frame steps the cursor";
    EXPECT_EQ(Position(), (std::pair<double, double>{30, 40}));
    // Counted again after the frames: the warning belongs to the start and is not repeated.
    EXPECT_EQ(Count("Invalid Cursor Cluster Index"), 1);
}

TEST_F(CursorTest, LimitsMoveTheCursorWhenSet)
{
    const std::vector<Value> circle{Value(100), Value(100), Value(50)};
    const std::vector<Value> box{Value(0), Value(0), Value(100), Value(100)};
    // Outside the circle the cursor is pulled along the line to the centre until it is one radius
    // away: 300 lies 200 from 100, so it ends at 100 + 50 = 150. With the box's left and right
    // swapped, x 50 is first raised to 100 and then lowered to 0, which is why the order of the
    // two clamps shows.
    struct Case {
        double x, y;
        const char* setter;
        std::vector<Value> args;
        double ex, ey;
    } cases[] = {
        {100, 100, "InputCursorLimitCircle", circle, 100, 100},
        {130, 100, "InputCursorLimitCircle", circle, 130, 100},
        {300, 100, "InputCursorLimitCircle", circle, 150, 100},
        {100, 0, "InputCursorLimitCircle", circle, 100, 50},
        {150.000005, 100, "InputCursorLimitCircle", circle, 150.000005, 100}, // within 0.00001: stays
        {150, -20, "InputCursorLimitAABB", box, 100, 0},
        {50, 50, "InputCursorLimitAABB", {Value(100), Value(0), Value(0), Value(100)}, 0, 50}, // upper bound wins
        {-5, 500, "InputCursorLimitCircle", {Value(0), Value(0), Value()}, -5, 500},          // no radius: stays
    };
    for (const Case& c : cases) {
        const auto [x, y] = Limited(c.x, c.y, c.setter, c.args);
        EXPECT_DOUBLE_EQ(x, c.ex) << c.setter << " from " << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(y, c.ey) << c.setter << " from " << c.x << "," << c.y;
    }

    // A placement is not limited until a setter or a step applies the limit.
    Call("InputCursorLimitAABB", box);
    // The box ends at 100, so staying at 500 proves that the placement passed it by. The fourth
    // argument of the next call makes the move relative: 500 + 10 = 510 and 500 - 5 = 495.
    Place(500, 500);
    EXPECT_EQ(Position(), (std::pair<double, double>{500, 500}));
    Call("InputCursorSet", {Value(10), Value(-5), Value(0), Value(true)});
    EXPECT_EQ(Position(), (std::pair<double, double>{510, 495}));
}

TEST_F(CursorTest, TheBoundaryIsTheShownViewOrTheRoomLessTheMargin)
{
    FakeMeasures();
    SetViews(false);
    SetRoomSize(640, 360);
    EXPECT_EQ(Limited(900, 900, "InputCursorLimitBoundary", {}), (std::pair<double, double>{640, 360}));
    EXPECT_EQ(Limited(-9, -9, "InputCursorLimitBoundary", {Value(10)}), (std::pair<double, double>{10, 10}));
    // A margin of 400 gives x a lower bound of 400 and an upper one of 640 - 400 = 240; for y the
    // upper one is 360 - 400 = -40. The upper bound is applied last.
    EXPECT_EQ(Limited(0, 0, "InputCursorLimitBoundary", {Value(400)}), (std::pair<double, double>{240, -40}))
        << "a margin past the middle ends on the upper bound";

    SetViews(true);
    // Moves the view to the origin so that its edges are easy to read. The view's far edge is its
    // size less one (320 gives 319), unlike the room's, where 640 itself was reachable.
    Faked.viewX = 0;
    Faked.viewY = 0;
    EXPECT_EQ(Limited(900, -900, "InputCursorLimitBoundary", {}), (std::pair<double, double>{319, 0}));

    // Turned by 90 degrees about the centre (159.5, 89.5): the box is 180
    // wide and 320 high in the room.
    Faked.viewAngle = 90;
    // This point tells a turned box from an unturned one: y 239.5 is past the unturned view's
    // bottom edge of 179, but within 159.5 of the centre.
    const auto [ix, iy] = Limited(159.5 + 80, 89.5 + 150, "InputCursorLimitBoundary", {});
    EXPECT_NEAR(ix, 239.5, 1e-9) << "inside the turned view: stays";
    EXPECT_NEAR(iy, 239.5, 1e-9);
    // The reverse check: x 309.5 would fit the unturned view, which reaches 319, but the turned
    // one extends only 89.5 from the centre, so x becomes 249.
    const auto [ox, oy] = Limited(159.5 + 150, 89.5, "InputCursorLimitBoundary", {});
    EXPECT_NEAR(ox, 159.5 + 89.5, 1e-9) << "outside: onto the nearest edge";
    EXPECT_NEAR(oy, 89.5, 1e-9);
}

TEST_F(CursorTest, TheStepMovesByTheClusterAndTheElasticPullSettles)
{
    // The player off the keyboard, the cluster read from cluster 0.
    Call("InputSetHotswap", {Value(false)});
    Call("InputPlayerSetDevice", {Value(-666)});
    SetField(Call("__InputCursorSystem"), "__clusterIndex", Value(0));
    const Value clusterX = Field(Player(), "__clusterXArray");
    // Writes into the player's own array through its pointer, so the record sees the new value. No
    // frame runs between this and the steps below.
    clusterX.v.pArray->elements[0].AssignValue(Value(1).v);

    // Speed 8 times a cluster value of 1 moves the cursor by 8 from the origin.
    Step();
    EXPECT_EQ(Position(), (std::pair<double, double>{8, 0}));
    EXPECT_EQ(Number(Call("InputCursorDX")), 8);

    // Strength 0.5, anchor (0, 0): the cursor settles where a step leaves it,
    // at 8 x (1 + 1/0.5) x (1 - 0.5) / 0.5 = 24.
    Call("InputCursorElasticSet", {Value(0), Value(0), Value(0.5)});
    // The resting point solves x = (x + 24) x 0.5, where 24 is 8 x (1 + 1/0.5). The approach is
    // gradual, hence many steps and a tolerance instead of equality.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_NEAR(Position().first, 24, 1e-9);
    // Strength 1 puts it on the anchor whatever the movement.
    Call("InputCursorElasticSet", {Value(5), Value(6), Value(1), Value(0), Value(false)});
    Step();
    EXPECT_EQ(Position(), (std::pair<double, double>{5, 6}));

    // On keyboard and mouse it sits on the mouse, limited, without a pull.
    Call("InputPlayerSetDevice", {Value(-1)});
    // The elastic at (5, 6) with strength 1 is still set. Ending at (50, 20) therefore shows both
    // that the pull is skipped and that the box cut the mouse's x from 70 to 50.
    Call("InputCursorLimitAABB", {Value(0), Value(0), Value(50), Value(50)});
    SetField(System(), "__pointerBlocked", Value(true));
    SetField(System(), "__pointerRoomX", Value(70));
    SetField(System(), "__pointerRoomY", Value(20));
    Step();
    EXPECT_EQ(Position(), (std::pair<double, double>{50, 20}));
}

TEST_F(CursorTest, SpeedAndTheElasticAnchorAreStoredAndReadThroughOneStruct)
{
    Call("InputCursorSetSpeed", {Value(3.5)});
    EXPECT_EQ(Number(Call("InputCursorGetSpeed")), 3.5);

    Value elastic = Call("InputCursorElasticGet");
    EXPECT_FALSE(Field(elastic, "enabled").Truth());
    // Without an anchor the coordinates read as undefined, while the strength reads as 0.
    EXPECT_TRUE(Field(elastic, "x").IsUndefined());
    EXPECT_EQ(Number(Field(elastic, "strength")), 0);

    Place(10, 10);
    Call("InputCursorElasticSet", {Value(100), Value(50), Value(0.2)});
    EXPECT_EQ(Position(), (std::pair<double, double>{10, 10})) << "no anchor before: no shift";
    // The anchor moves from 100 to 120, so the cursor shifts by 100 - 120 = -20, from 10 to -10.
    // Anchor y is unchanged and so is the cursor's y.
    Call("InputCursorElasticSet", {Value(120), Value(50), Value(0.2)});
    EXPECT_EQ(Position(), (std::pair<double, double>{-10, 10})) << "old anchor less the new one";
    Call("InputCursorElasticSet", {Value(150), Value(50), Value(0.2), Value(0), Value(false)});
    EXPECT_EQ(Position(), (std::pair<double, double>{-10, 10}));
    const Value again = Call("InputCursorElasticGet");
    // The getter refills and returns one struct, so the value fetched at the start now shows the
    // latest settings. Code that needs the old ones must copy the numbers out.
    EXPECT_EQ(again.v.pObj, elastic.v.pObj);
    EXPECT_TRUE(Field(elastic, "enabled").Truth());
    EXPECT_EQ(Number(Field(elastic, "x")), 150);
    EXPECT_EQ(Number(Field(elastic, "strength")), 0.2);
    Call("InputCursorElasticRemove");
    // Called for its effect: the struct held in elastic is refreshed by the getter, not by the
    // removal.
    Call("InputCursorElasticGet");
    EXPECT_FALSE(Field(elastic, "enabled").Truth());
    EXPECT_EQ(Number(Field(elastic, "strength")), 0);
}

TEST_F(CursorTest, TheLimitIsReportedByTypeAndRemovalKeepsItsValues)
{
    const Value limit = Call("InputCursorLimitGet");
    // Checks the absent fields as well as the present ones, so values of an earlier limit type
    // that leaked into the report would fail. Types are 0 for none, 1 boundary, 2 box and 3
    // circle.
    auto expect = [&](double type, const std::vector<const char*>& set) {
        EXPECT_EQ(Number(Field(limit, "type")), type);
        for (const char* name : {"x", "y", "radius", "left", "top", "right", "bottom", "margin"}) {
            // The string_view makes the search compare text; two char pointers would be compared
            // by address.
            const bool wanted = std::find(set.begin(), set.end(), std::string_view(name)) != set.end();
            EXPECT_EQ(!Field(limit, name).IsUndefined(), wanted) << "type " << type << " field " << name;
        }
    };
    Call("InputCursorLimitCircle", {Value(1), Value(2), Value(3)});
    Call("InputCursorLimitGet");
    expect(3, {"x", "y", "radius"});
    EXPECT_EQ(Number(Field(limit, "radius")), 3);
    Call("InputCursorLimitAABB", {Value(1), Value(2), Value(3), Value(4)});
    EXPECT_EQ(Call("InputCursorLimitGet").v.pObj, limit.v.pObj);
    expect(2, {"left", "top", "right", "bottom"});
    Call("InputCursorLimitBoundary");
    Call("InputCursorLimitGet");
    expect(1, {"margin"});
    EXPECT_EQ(Number(Field(limit, "margin")), 0) << "the default margin";
    Call("InputCursorLimitRemove");
    Call("InputCursorLimitGet");
    expect(0, {});
    // The 1 comes from the box set earlier, having outlasted both the boundary limit and the
    // removal.
    EXPECT_EQ(Number(Field(Cursor(), "__limitLeft")), 1) << "the former values stay in the record";
}

TEST_F(CursorTest, ReadersConvertFromRoomSpaceAndThePlayerIndexSelectsTheRecord)
{
    FakeMeasures();
    SetViews(true);
    Place(260, 140);
    EXPECT_EQ(Number(Call("InputCursorX")), 260);
    EXPECT_EQ(Number(Call("InputCursorX", {Value(0), Value(0)})), 260);
    // The view starts at x 100 and is 320 wide, the GUI 640: (260 - 100) / 320 x 640 = 320.
    EXPECT_EQ(Number(Call("InputCursorX", {Value(0), Value(1)})), 320);
    EXPECT_EQ(Number(Call("InputCursorY", {Value(0), Value(1)})), 180);
    // The movement is converted as a point: a cursor that never stepped moved
    // by its position, and the view's offset enters.
    EXPECT_EQ(Number(Call("InputCursorDX")), 260);
    Place(0, 0);
    // The movement is (0, 0), but converting it as a point subtracts the view's corner: (0 - 100)
    // / 320 x 640 = -200, and (0 - 50) / 180 x 360 = -100.
    EXPECT_EQ(Number(Call("InputCursorDX", {Value(0), Value(1)})), -200);
    EXPECT_EQ(Number(Call("InputCursorDY", {Value(0), Value(1)})), -100);

    // The index loses its fraction instead of being rounded to 1, which the next line shows to be
    // out of bounds.
    EXPECT_EQ(Number(Call("InputCursorX", {Value(0.9)})), 0) << "0.9 selects player 0";
    EXPECT_NE(ErrorOf("InputCursorX", {Value(1)}).find("index out of bounds"), std::string::npos);
    EXPECT_NE(ErrorOf("InputCursorSetSpeed", {Value(1), Value(1)}).find("index out of bounds"), std::string::npos);
    EXPECT_NE(ErrorOf("InputCursorX", {Value(0), Value(5)}).find("Unhandled output coordinate system 5"),
              std::string::npos);
}

} // namespace
