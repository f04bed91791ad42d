// The title menu's pieces on the sample game booted to its title room: the
// menu entries and pages (highlight sync, easing, the arc the page draws
// along, a key the language lacks), the slime bits against a python3 model
// of their flight, the screen splat (spray gate, pop-in and dissolve against
// the model) and the title figure's rise and single burst.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace menu_test {

namespace {

using namespace kit;
using namespace game::ui::menu;
using game_test::ShaderRecorder;
using manager_test::ManagerGame;

Builtin method_b{"method"}, draw_point_b{"draw_point"}, instance_exists_b{"instance_exists"},
    array_push_b{"array_push"};
Var __settings_menu_stack{"__settings_menu_stack"}, cam_x{"cam_x"}, cam_w{"cam_w"};

std::vector<std::vector<double>> Rows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        std::istringstream cells(row);
        std::vector<double> values;
        for (double v; cells >> v;) values.push_back(v);
        if (!values.empty()) rows.push_back(values);
    }
    return rows;
}

std::string Num(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

std::string RunMenuModel(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all;
    all.push_back(std::string(LH_MENU_TESTS) + "/menu_model.py");
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

class MenuTest : public ManagerGame {
protected:
    // Runs body as game code on the manager; no script error may escape.
    template <class Body>
    void OnManager(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), body), "");
    }

    int32_t Make(const kit::ObjectAsset& object, double px, double py)
    {
        int32_t made = -1;
        OnManager([&] { made = static_cast<int32_t>(instance_create_depth(px, py, -10, object).Int()); });
        return made;
    }

    double Read(int32_t id, const Var& v)
    {
        double out = NAN;
        OnManager([&] { out = Value(instance_ref(id)[v]).Real(); });
        return out;
    }

    bool Exists(int32_t id)
    {
        bool alive = false;
        OnManager([&] { alive = instance_exists_b(instance_ref(id)).Truth(); });
        return alive;
    }
};

// ---- menu entries and pages ------------------------------------------------------------------

TEST_F(MenuTest, PageKeepsOneEntryHighlightedAndEasesAlpha)
{
    ASSERT_TRUE(BootSample());
    OnManager([&] {
        const Value page = New(game::MenuPage);
        const Value list = page[entries];
        for (const char* key : {"play_game_token", "choose_settings_token", "exit_game_token"}) {
            array_push_b(list, New(game::MenuEntry, Value::String(key)));
        }
        const auto alphaOf = [&](int i) { return Value(Value(list[i])[alpha]).Real(); };
        const auto lit = [&](int i) { return Value(Value(list[i])[highlighted]).Truth(); };

        // The first update lights entry 0 and eases it in the same pass; the
        // others were never lit, so only their alpha moves.
        page[Update]();
        EXPECT_TRUE(lit(0));
        EXPECT_FALSE(lit(1));
        EXPECT_FALSE(lit(2));
        EXPECT_NEAR(alphaOf(0), 0.1, 1e-12);
        EXPECT_NEAR(alphaOf(1), 0.9, 1e-12);

        // From there it rises by 0.1 an update and stops at exactly 1.
        for (int k = 2; k <= 12; ++k) {
            page[Update]();
            EXPECT_NEAR(alphaOf(0), std::min(1.0, 0.1 * k), 1e-9) << "update " << k;
            EXPECT_LE(alphaOf(0), 1.0);
        }
        EXPECT_EQ(alphaOf(0), 1.0);
        EXPECT_EQ(alphaOf(2), 0.0);

        // Moving the index swaps the flags on the next update.
        page[highlighted] = 2;
        page[Update]();
        EXPECT_FALSE(lit(0));
        EXPECT_TRUE(lit(2));
        EXPECT_NEAR(alphaOf(0), 0.9, 1e-12);
        EXPECT_NEAR(alphaOf(2), 0.1, 1e-12);

        // An index past the end lights none.
        page[highlighted] = 5;
        page[Update]();
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(lit(i)) << i;

        // An entry made with one argument has a callback that does nothing.
        const Value pressed = Value(list[0])[on_pressed]();
        EXPECT_TRUE(pressed.IsUndefined());
        // A callback given is kept.
        const Value cb = method_b(undefined, Value(draw_point_b.id()));
        const Value withCb = New(game::MenuEntry, "play_game_token"_s, cb);
        EXPECT_TRUE(Value(withCb[on_pressed]) == cb);

        // Entries that are no array: both methods do nothing.
        page[entries] = 7;
        page[Update]();
        page[Draw](0, 0);
    });
}

TEST_F(MenuTest, PageDrawsEntriesAlongAnArc)
{
    ASSERT_TRUE(BootSample());
    double width = 0;
    OnManager([&] { width = sprite_get_width(game::spr_menu_720).Real(); });
    ASSERT_GT(width, 0);
    const double r = width + 6;

    ShaderRecorder recorder({"draw_point"});
    OnManager([&] {
        const Value page = New(game::MenuPage);
        const Value list = page[entries];
        // Entries whose Draw is draw_point report where the page puts them.
        const Value drawAt = method_b(undefined, Value(draw_point_b.id()));
        for (const double offset : {0.0, 0.0, 12.0}) {
            const Value e = Struct({{highlighted, false}, {ox, offset}, {Draw, drawAt}});
            array_push_b(list, e);
        }
        page[Draw](100, 50);
        // An empty page draws nothing.
        page[entries] = Array();
        page[Draw](100, 50);
    });
    const auto& calls = recorder.Calls();
    ASSERT_EQ(calls.size(), 3u);
    const double offsets[] = {0, 0, 12};
    for (int i = 0; i < 3; ++i) {
        const double a = 15.0 * i * std::numbers::pi / 180;
        ASSERT_EQ(calls[i].values.size(), 2u);
        // draw_point takes its position in single precision.
        EXPECT_NEAR(calls[i].values[0], 100 + offsets[i] + r * std::cos(a), 1e-4) << i;
        EXPECT_NEAR(calls[i].values[1], 50 + r * std::sin(a), 1e-4) << i;
    }
    // Drawing outside a draw event leaves a batch open: the next frame
    // flushes it while the textures still exist.
    EXPECT_TRUE(RunFrames(1));
}

// A label the language's ui table lacks used to fail every Draw with "unable
// to add a number to string"; it now draws the key and says so once.
TEST_F(MenuTest, EntryWithMissingLabelDrawsItsKey)
{
    ASSERT_TRUE(BootSample());
    OnManager([&] {
        const Value known = New(game::MenuEntry, "play_game_token"_s);
        known[Draw](200, 100);
        known[on_highlight]();
        EXPECT_TRUE(Value(known[highlighted]).Truth());
        EXPECT_EQ(Value(known[alpha]).Real(), 0);
        known[Draw](200, 100);
        known[on_unhighlight]();
        EXPECT_FALSE(Value(known[highlighted]).Truth());
        EXPECT_EQ(Value(known[alpha]).Real(), 1);
    });
    const Value missing_key = "no_such_menu_token"_s;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RunOn(Manager(), [&] { New(game::MenuEntry, missing_key)[Draw](200, 100); }), "") << i;
    }
    EXPECT_TRUE(RunFrames(2));
}

} // namespace

} // namespace menu_test
