// The stage-clear banners on the sample game booted to its title room: the
// words the text banner builds for plain and boss rooms (and before any
// level has been played), the banner following the camera a step late, and
// the chime each banner plays when it appears.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace banner_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var txt{"txt"}, __text{"__text"}, current_level{"current_level"}, selected_lang{"selected_lang"},
    level_end{"level_end"}, boss_clear{"boss_clear"}, stage_clear{"stage_clear"}, bosses{"bosses"},
    shrewy{"shrewy"}, cam_x{"cam_x"}, cam_x_prev{"cam_x_prev"}, cam_y{"cam_y"}, cam_y_prev{"cam_y_prev"}, x{"x"},
    y{"y"};
GlobalVar big_font{"big_font"};
Builtin layer_create{"layer_create"}, instance_create_layer{"instance_create_layer"}, string_of{"string"};

const char* const kLayer = "banner_test";

class BannerTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(BootSample());
        ASSERT_TRUE(EmptyTitleRoom());
        Run([] { layer_create(-100, Value::String(kLayer)); });
    }

    template <class Body>
    void Run(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), body), "");
    }
    int32_t Make(const Value& object, double at_x = 0, double at_y = 0)
    {
        int32_t id = -1;
        Run([&] { id = instance_create_layer(at_x, at_y, Value::String(kLayer), object).Int(); });
        return id;
    }
};

TEST_F(BannerTest, TextBannerNamesTheBossOnlyInABossRoom)
{
    const int32_t banner = Make(game::obj_punch_banner_text, 128, 72);
    struct Case {
        const char* what;
        Value level;
        const char* bossText; // nullptr: the language's own
        std::string words;    // "<plain>", "<boss>": the language's texts
    };
    Run([&] {
        const Value lang = Value(game::QV)[selected_lang];
        const std::string plain = Value(Value(lang[level_end])[stage_clear]).Text();
        const std::string name = Value(Value(lang[bosses])[shrewy]).Text();
        const std::string boss = Value(Value(lang[level_end])[boss_clear]).Text();
        const size_t at = boss.find("{0}");
        const std::string named = at == std::string::npos ? boss : boss.substr(0, at) + name + boss.substr(at + 3);
        const std::vector<Case> cases = {
            {"no level played yet", Value(noone), nullptr, plain},
            {"a plain level", Value(game::rm_w1_l1_00), nullptr, plain},
            {"a boss room", Value(game::rm_shrewy), nullptr, named},
            {"only the first {0}", Value(game::rm_shrewy), "{0} falls; {0} stays", name + " falls; {0} stays"},
            {"no {0} at all", Value(game::rm_shrewy), "Boss down!", "Boss down!"},
        };
        for (const Case& c : cases) {
            const Value qv = Value(game::QV);
            qv[current_level] = c.level;
            const Value texts = lang[level_end];
            if (c.bossText != nullptr) texts[boss_clear] = Value::String(c.bossText);
            with(instance_ref(banner), [&] { game::Object_obj_punch_banner_text_Draw_0(); });
            const std::string expected =
                string_of("[{0}][fa_center][fa_middle][rainbow][wave]{1}[/wave][/rainbow]"_s, big_font,
                          Value::String(c.words))
                    .Text();
            EXPECT_EQ(Value(Value(instance_ref(banner)[txt])[__text]).Text(), expected) << c.what;
        }
    });
    // The draws above were made outside a Draw event: a frame ends their batch.
    ASSERT_TRUE(RunFrames(1));
}

TEST_F(BannerTest, BannerFollowsTheCameraOneStepLate)
{
    const int32_t banner = Make(game::obj_punch_banner, 100, 50);
    ASSERT_TRUE(RunFrames(1));
    auto Read = [&](const Var& v, const Value& target) {
        double out = 0;
        Run([&] { out = Value(target[v]).Real(); });
        return out;
    };
    const Value qv = Value(game::QV);
    // A camera jump, then the frames in which the manager moves it on.
    Run([&] {
        qv[cam_x] = Value(qv[cam_x]) + 40;
        qv[cam_y] = Value(qv[cam_y]) - 24;
    });
    double dx = Read(cam_x, qv) - Read(cam_x_prev, qv), dy = Read(cam_y, qv) - Read(cam_y_prev, qv);
    EXPECT_NE(dx, 0);
    for (int frame = 0; frame < 4; ++frame) {
        const double bx = Read(x, instance_ref(banner)), by = Read(y, instance_ref(banner));
        ASSERT_TRUE(RunFrames(1));
        // An instance keeps its position in single precision.
        EXPECT_NEAR(Read(x, instance_ref(banner)) - bx, dx, 1e-4) << frame;
        EXPECT_NEAR(Read(y, instance_ref(banner)) - by, dy, 1e-4) << frame;
        dx = Read(cam_x, qv) - Read(cam_x_prev, qv);
        dy = Read(cam_y, qv) - Read(cam_y_prev, qv);
    }
}

TEST_F(BannerTest, EachBannerChimesOnceWhenItAppears)
{
    std::vector<double> played;
    {
        game_test::ShaderRecorder plays({"audio_play_sound", "audio_play_sound_on", "audio_play_sound_at"});
        Make(game::obj_punch_banner, 128, 20);
        Make(game::obj_punch_banner_text, 128, 44);
        ASSERT_TRUE(RunFrames(2));
        for (const auto& call : plays.Calls()) {
            const size_t sound = call.builtin == "audio_play_sound_on" ? 1 : 0;
            if (call.values.size() > sound) played.push_back(call.values[sound]);
        }
    }
    EXPECT_EQ(std::count(played.begin(), played.end(), double(game::snd_coin.index)), 2);
}

} // namespace

} // namespace banner_test
