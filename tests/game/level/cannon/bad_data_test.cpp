// Data the cannon cannot travel with: a travel shape it does not know and a
// leg of one step or less leave it at its place and angle with one debug
// line at Create; a button that keeps no bus (or is gone) reads as never
// pressed, said once; a cannon that names itself reads its own bus. None of
// them stops the launch cycle.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/level/cannon/CannonGame.h"
#include "tests/support/ConsoleCapture.h"

namespace cannon_test {

namespace {

using namespace kit;
using namespace game::level::cannon;

Builtin destroy_button_b{"instance_destroy"};

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class BadDataTest : public CannonGame {};

TEST_F(BadDataTest, AnUnknownShapeOrALegOfAStepOrLessStaysAtItsPlaceAndAngle)
{
    const struct {
        const char* name;
        Vars vars;
        const char* said;
    } cases[] = {
        {"movement_type 1", {{&movement_type, integer(1)}, {&movement_axis, integer(1)}, {&distance, 4}},
         "movement_type 1 is no travel shape"},
        {"movement_type 7", {{&movement_type, integer(7)}}, "movement_type 7 is no travel shape"},
        {"period 1/60 s", {{&period, 1.0 / 60}, {&movement_axis, integer(1)}, {&distance, 4}},
         "is one step or less"},
        {"period 0", {{&period, 0}, {&movement_axis, integer(1)}, {&distance, 4}}, "is one step or less"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture console;
        Vars vars = c.vars;
        vars.push_back({&image_angle, 30});
        CInstance* cannon = PlaceCannon(kX, kY, vars);
        ASSERT_NE(cannon, nullptr);
        EXPECT_EQ(Count(ConsoleCapture::Text(), "obj_cannon"), 1) << ConsoleCapture::Text();
        EXPECT_TRUE(ConsoleCapture::Contains(c.said)) << ConsoleCapture::Text();
        for (int i = 0; i < 90; ++i) MoveStep(cannon);
        EXPECT_EQ(Num(cannon, x), kX);
        EXPECT_EQ(Num(cannon, y), kY);
        EXPECT_EQ(Num(cannon, iangle), 30);
        EXPECT_EQ(Count(ConsoleCapture::Text(), "obj_cannon"), 1) << "nothing more while it stands";
        // The launch cycle does not depend on the travel.
        ASSERT_EQ(RunOn(cannon, [] { fire_ze_cannons(); }), "");
        ASSERT_TRUE(RunFrames(25));
        EXPECT_FALSE(Flag(cannon, launching));
        Clear();
    }
}

TEST_F(BadDataTest, AButtonWithoutABusReadsAsNeverPressedAndSaysSoOnce)
{
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "a button that is gone" : "a button that keeps no bus");
        CInstance* button = Place(game::obj_solid, kX - 300, kY);
        ASSERT_NE(button, nullptr);
        const int32_t button_id = button->m_ID;
        if (gone) {
            ASSERT_EQ(RunOn(Manager(), [&] { destroy_button_b(instance_ref(button_id)); }), "");
        }
        ConsoleCapture console;
        CInstance* cannon = PlaceCannon(kX, kY, {{&button_inst, instance_ref(button_id)},
                                                  {&movement_axis, integer(1)},
                                                  {&distance, 4}});
        ASSERT_NE(cannon, nullptr);
        for (int i = 0; i < 90; ++i) MoveStep(cannon);
        // As with a button never pressed: it waits at the start.
        EXPECT_EQ(Num(cannon, x), kX);
        EXPECT_EQ(TravelState(cannon), "out");
        EXPECT_EQ(Count(ConsoleCapture::Text(), "keeps no SignalBus"), 1) << ConsoleCapture::Text();
        Clear();
    }
}

// A cannon that names itself reads its own bus: empty, it is not "pressed"
// and is "!pressed"; it says nothing about a missing bus.
TEST_F(BadDataTest, ACannonThatNamesItselfReadsItsOwnBus)
{
    const struct {
        const char* trigger;
        bool travels;
    } cases[] = {{"pressed", false}, {"!pressed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        ConsoleCapture console;
        CInstance* cannon = PlaceCannon(kX, kY, {{&movement_axis, integer(1)}, {&distance, 4}});
        ASSERT_NE(cannon, nullptr);
        ASSERT_EQ(RunOn(cannon, [&] {
                      button_inst = self;
                      trigger = Value::String(c.trigger);
                  }),
                  "");
        // Whole frames: the manager's Step refreshes the bus's statuses.
        ASSERT_TRUE(RunFrames(90));
        EXPECT_EQ(Num(cannon, x) != kX, c.travels) << "x " << Num(cannon, x);
        EXPECT_EQ(Count(ConsoleCapture::Text(), "keeps no SignalBus"), 0) << ConsoleCapture::Text();
        Clear();
    }
}

} // namespace

} // namespace cannon_test
