// The geysers' pressure cycle run by the engine's frames, step by step
// against the python model: the build-up on the engine's own frame
// lengths, the one waiting step, the rise, the hold, the sinking, the drops
// of every second moving step, the triggered runs and releases, and the
// geyser's own "pressed" and "!pressed".

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/game/level/geysers/GeysersGame.h"

namespace geysers_test {
namespace {

using namespace kit;
using namespace game::level::geysers;

struct CycleCase {
    const char* name;
    bool slime;
    Vars vars;
    // The trigger's "pressed" for each step ('0'/'1'), empty for none.
    std::string trigger;
    int steps;
    // Whether the slime geyser's trigger signal is "pressed" (water:
    // enabled_on_press).
    bool on_press = true;
};

std::string Repeat(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}

std::string JsonNumber(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

class GeyserCycleTest : public GeysersGame {
protected:
    void RunCase(const CycleCase& c)
    {
        SCOPED_TRACE(c.name);
        Vars vars = c.vars;
        vars.push_back({&image_yscale_v, 10});
        const Value object = c.slime ? Value(game::obj_geyser_slime) : Value(game::obj_geyser);
        CInstance* button = nullptr;
        if (!c.trigger.empty()) {
            button = MakeButton();
            ASSERT_NE(button, nullptr);
            vars.push_back({&trigger_button, Get(button, id_v)});
        }
        CInstance* g = Place(object, kX, kY, vars);
        ASSERT_NE(g, nullptr);
        // A placed geyser resolves its trigger at room start.
        if (button != nullptr) Call(g, RoomIni);
        const Value drop_object = c.slime ? Value(game::obj_slime_node) : Value(game::obj_water_node);

        std::vector<std::string> seen;
        std::string dts;
        for (int k = 0; k < c.steps; ++k) {
            if (button != nullptr) Press(button, c.trigger[static_cast<size_t>(k)] == '1');
            ASSERT_TRUE(Step(1));
            char line[160];
            std::snprintf(line, sizeof line, "%s %.6f %d %d %d", StateName(g).c_str(), Num(g, cap_top),
                          FreshDrops(drop_object), Signal(g, "pressed") ? 1 : 0, Signal(g, "!pressed") ? 1 : 0);
            seen.push_back(line);
            dts += (k ? "," : "") + JsonNumber(DeltaTime());
        }
        std::string json = "{\"kind\":\"" + std::string(c.slime ? "slime" : "water") + "\",\"dt\":[" + dts + "]";
        json += ",\"ttmp\":" + JsonNumber(Num(g, time_to_max_pressure)) + ",\"tmt\":" + JsonNumber(Num(g, top_max_time));
        json += ",\"up\":" + JsonNumber(Num(g, approach_top_spd)) + ",\"down\":" + JsonNumber(Num(g, approach_bottom_spd));
        json += ",\"bottom\":" + JsonNumber(Num(g, bottom)) + ",\"top\":" + JsonNumber(Num(g, top));
        json += ",\"trigger\":" + (c.trigger.empty() ? std::string("null") : "\"" + c.trigger + "\"");
        json += std::string(",\"on_press\":") + (c.on_press ? "true" : "false") + "}";
        const std::vector<std::string> model = ModelLines(json);
        ASSERT_EQ(model.size(), seen.size());
        for (size_t k = 0; k < seen.size(); ++k) {
            ASSERT_EQ(seen[k], model[k]) << "step " << k;
        }
    }
};

TEST_F(GeyserCycleTest, CyclesFollowTheModel)
{
    const std::vector<CycleCase> cases = {
        // Build-up, one waiting step, rise, 1 s at the top, sinking, and again.
        {"water, defaults", false, {}, "", 420},
        {"water, no build-up", false, {{&time_to_max_pressure, 0}, {&top_max_time, 0.2}}, "", 140},
        {"water, slower column", false, {{&grow_speed, 7}, {&shrink_speed, 3}, {&time_to_max_pressure, 0.5}}, "", 200},
        // Held through the rise and the stand, released, held again at once:
        // the next eruption waits out a whole build-up.
        {"water, trigger held",
         false,
         {{&time_to_max_pressure, 0.5}},
         Repeat('0', 60) + Repeat('1', 120) + Repeat('0', 5) + Repeat('1', 200),
         385},
        // Released while the column still rises: it sinks from where it got to.
        {"water, released while rising", false, {{&time_to_max_pressure, 0.2}}, Repeat('1', 20) + Repeat('0', 80), 100},
        {"water, erupts while not pressed",
         false,
         {{&time_to_max_pressure, 0.2}, {&enabled_on_press, false}},
         Repeat('1', 50) + Repeat('0', 60) + Repeat('1', 80),
         190,
         false},
        {"slime, untriggered", true, {{&time_to_max_pressure, 0.5}}, "", 200},
        // Released while rising: it still rises, holds top_max_time, sinks;
        // on again at the top, the count stops and goes on afterwards.
        {"slime, trigger counts only while off",
         true,
         {{&time_to_max_pressure, 0.2}, {&top_max_time, 0.5}},
         Repeat('1', 20) + Repeat('0', 30) + Repeat('1', 40) + Repeat('0', 120),
         210},
        {"slime, erupts while not pressed",
         true,
         {{&time_to_max_pressure, 0.2}, {&signal_type, "!pressed"_s}},
         Repeat('1', 40) + Repeat('0', 10) + Repeat('1', 150),
         200,
         false},
    };
    for (const CycleCase& c : cases) {
        RunCase(c);
        if (HasFatalFailure()) return;
    }
}

// A placed wait before an untriggered eruption changes nothing.
TEST_F(GeyserCycleTest, PlacedAutoEruptWaitHasNoEffect)
{
    CInstance* g = Place(game::obj_geyser, kX, kY,
                         {{&image_yscale_v, 10}, {&time_to_max_pressure, 0}, {&max_time_before_auto_erupt, 120}});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Num(g, max_time_before_auto_erupt), 0);
    ASSERT_TRUE(Step(2));
    EXPECT_EQ(StateName(g), "launch");
}

// A triggered geyser made after its room started never resolved its
// trigger's bus: it waits at its base rather than failing.
TEST_F(GeyserCycleTest, UnresolvedTriggerReadsAsNeverOn)
{
    CInstance* button = MakeButton();
    ASSERT_NE(button, nullptr);
    Press(button, true);
    CInstance* g = Place(game::obj_geyser, kX, kY,
                         {{&image_yscale_v, 10}, {&time_to_max_pressure, 0}, {&trigger_button, Get(button, id_v)}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Step(10));
    EXPECT_EQ(StateName(g), "wait");
    EXPECT_EQ(Num(g, cap_top), Num(g, bottom));
}

} // namespace
} // namespace geysers_test
