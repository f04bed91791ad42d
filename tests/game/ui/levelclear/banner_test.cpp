// The stage-clear banners on the sample game booted to its title room: the
// words the text banner builds for plain and boss rooms (and before any
// level has been played), the banner following the camera a step late, the
// chime each banner plays when it appears, and the text banner's glyphs read
// back from a surface as they are typed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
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
Var typist{"typist"}, __window_array{"__window_array"}, __window_index{"__window_index"},
    __last_character{"__last_character"}, __get_model{"__get_model"}, __get_page_array{"__get_page_array"},
    __character_count{"__character_count"}, draw{"draw"},
    reveal{"reveal"};
Builtin surface_create{"surface_create"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, surface_free{"surface_free"}, draw_clear_alpha{"draw_clear_alpha"},
    buffer_create{"buffer_create"}, buffer_get_surface{"buffer_get_surface"}, buffer_delete{"buffer_delete"};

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

// The active head of an instance's typist.
double Head(const Value& instance)
{
    const Value t = instance[typist];
    return Value(Value(t[__window_array])[Value(t[__window_index])]).Real();
}

TEST_F(BannerTest, TheTextBannerShowsTheGlyphsTheHeadHasPassed)
{
    KeepRasterizing(); // the banner is drawn into a surface read back
    const int32_t banner = Make(game::obj_punch_banner_text, 128, 44);
    constexpr int32_t kW = 256, kH = 64;
    // The coverage of one draw into a cleared surface: a byte a pixel, set
    // where the alpha is above a faint edge.
    auto Coverage = [&](const Value& element, const Value& typist) {
        Value surface = surface_create(kW, kH);
        surface_set_target(surface);
        draw_clear_alpha(0, 0);
        element[draw](kW / 2, kH / 2, typist);
        surface_reset_target();
        Value bytes = buffer_create(kW * kH * 4, 0, 1);
        buffer_get_surface(bytes, surface, 0);
        std::vector<bool> lit(static_cast<size_t>(kW * kH));
        const IBuffer* pixels = Buffer_GetByIndex(bytes.Int());
        EXPECT_TRUE(pixels != nullptr && pixels->m_pData != nullptr && pixels->m_Size >= lit.size() * 4);
        if (pixels == nullptr || pixels->m_pData == nullptr || pixels->m_Size < lit.size() * 4) return lit;
        for (size_t i = 0; i < lit.size(); ++i) lit[i] = static_cast<uint8_t>(pixels->m_pData[i * 4 + 3]) > 32;
        buffer_delete(bytes);
        surface_free(surface);
        return lit;
    };
    int checked = 0;
    for (int frame = 0; frame < 18; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        Run([&] {
            const Value element = instance_ref(banner)[txt];
            const Value t = instance_ref(banner)[typist];
            const double head = Head(instance_ref(banner));
            // The draw in this frame ticks nothing more: the frame's tick has run.
            const std::vector<bool> typed = Coverage(element, t);
            EXPECT_NEAR(Head(instance_ref(banner)), head, 1e-12) << "a second draw in a frame advances nothing";
            // Each glyph's pixels: what a plain reveal of one more glyph adds,
            // on a twin of the element drawn at the same moment.
            const Value twin = game::dozadovi(Value(element[__text]), "banner_test_twin"_s);
            const Value pages = Value(twin[__get_model](true))[__get_page_array]();
            const int count = Value(Value(pages[Value(0)])[__character_count]).Int();
            std::vector<bool> before = Coverage(twin[reveal](0), undefined);
            const int k = static_cast<int>(std::floor(head));
            for (int p = 0; p + 1 < count; ++p) {
                const std::vector<bool> after = Coverage(twin[reveal](p + 1), undefined);
                int own = 0, shown = 0;
                for (size_t i = 0; i < after.size(); ++i) {
                    if (!after[i] || before[i]) continue;
                    ++own;
                    if (typed[i]) ++shown;
                }
                before = after;
                if (own == 0) continue; // a space
                if (p < k) {
                    EXPECT_GT(shown, own / 2) << "glyph " << p << " before the head " << head;
                    ++checked;
                } else if (p > k) {
                    EXPECT_EQ(shown, 0) << "glyph " << p << " after the head " << head;
                    ++checked;
                }
            }
        });
    }
    EXPECT_GT(checked, 50);
    ASSERT_TRUE(RunFrames(1));
}

} // namespace

} // namespace banner_test
