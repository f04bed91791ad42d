// The geysers' pressure cycle, step by step against the python model, run
// by the engine's frames or by the calls the game manager's Step makes: the
// build-up on the engine's own frame lengths, the one waiting step, the rise, the hold, the sinking, the drops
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

// A setting of -1 keeps the geyser's default.
struct CycleCase {
    const char* name;
    bool slime;
    double ttmp, tmt, grow, shrink;
    // The trigger's "pressed" for each step ('0'/'1'), empty for none.
    std::string trigger;
    int steps;
    // Water: enabled_on_press; slime: whether signal_type is "pressed"
    // (else "!pressed").
    bool on_press = true;
    // Through the engine's frames (else each step's Update and the signals'
    // evaluation called as the game manager's Step calls them).
    bool frames = false;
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
        Vars vars = {{&image_yscale_v, 5}};
        const std::pair<const Var*, double> settings[] = {
            {&time_to_max_pressure, c.ttmp}, {&top_max_time, c.tmt}, {&grow_speed, c.grow}, {&shrink_speed, c.shrink}};
        for (const auto& [var, value] : settings) {
            if (value >= 0) vars.push_back({var, value});
        }
        if (!c.on_press) {
            if (c.slime) {
                vars.push_back({&signal_type, "!pressed"_s});
            } else {
                vars.push_back({&enabled_on_press, false});
            }
        }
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
            int drops = 0;
            if (c.frames) {
                ASSERT_TRUE(Step(1));
                drops = FreshDrops(drop_object);
            } else {
                // Unstepped drops stay: the new ones are the count's growth.
                const int before = Count(drop_object);
                Call(g, Update);
                OnManager([] { static_get(game::Signals)[Update](); });
                drops = Count(drop_object) - before;
            }
            char line[160];
            std::snprintf(line, sizeof line, "%s %.6f %d %d %d", StateName(g).c_str(), Num(g, cap_top), drops,
                          Signal(g, "pressed") ? 1 : 0, Signal(g, "!pressed") ? 1 : 0);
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
        OnManager([&] {
            instance_destroy(integer(g->m_ID));
            if (button != nullptr) instance_destroy(integer(button->m_ID));
            instance_destroy(drop_object);
        });
        ASSERT_TRUE(Step(1));
    }
};

TEST_F(GeyserCycleTest, CyclesFollowTheModel)
{
    std::vector<CycleCase> cases;
    // Build-up, one waiting step, rise, 1 s at the top, sinking, and again.
    cases.push_back({"water, defaults", false, -1, -1, -1, -1, "", 290});
    cases.push_back({"water, no build-up", false, 0, 0.2, -1, -1, "", 80});
    cases.push_back({"water, faster column", false, 0.2, 0.2, 40, 30, "", 80});
    // Held through the rise and the stand, released, held again at once:
    // the next eruption waits out a whole build-up.
    cases.push_back({"water, trigger held", false, 0.2, -1, -1, -1,
                     Repeat('0', 20) + Repeat('1', 60) + Repeat('0', 5) + Repeat('1', 85), 170, true, true});
    // Released while the column still rises: it sinks from where it got to.
    cases.push_back({"water, released while rising", false, 0.2, -1, -1, -1, Repeat('1', 18) + Repeat('0', 42), 60});
    cases.push_back({"water, erupts while not pressed", false, 0.2, -1, -1, -1,
                     Repeat('1', 20) + Repeat('0', 50) + Repeat('1', 40), 110, false});
    cases.push_back({"slime, untriggered", true, 0.2, 0.3, -1, -1, "", 100});
    // Released while rising: it still rises, holds top_max_time, sinks; on
    // again at the top, the count stops and goes on afterwards.
    cases.push_back({"slime, trigger counts only while off", true, 0.2, 0.3, -1, -1,
                     Repeat('1', 15) + Repeat('0', 17) + Repeat('1', 30) + Repeat('0', 88), 150});
    cases.push_back({"slime, erupts while not pressed", true, 0.2, 0.3, -1, -1,
                     Repeat('1', 30) + Repeat('0', 5) + Repeat('1', 65), 100, false});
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
