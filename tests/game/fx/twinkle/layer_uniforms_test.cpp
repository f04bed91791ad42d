// What each layer script of scr_twinkle sends to its shader, as the recorder
// sees it: the uniforms by name, with their values and in their order, only
// in the ordinary Draw event; the glint, aura, cloud and twinkle set-ups and
// the colour mask.

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/fx/TwinkleNames.h"
#include "gen/CodeUnits.h"
#include "tests/game/fx/twinkle/TwinkleGame.h"

namespace layer_uniforms_test {

using namespace kit;
using namespace game::twinkle;
using namespace twinkle_test;

// Var names a game variable and resolves against the current self, so an assignment inside a with
// block writes that instance's own field. SetUp fills these fields and the cloud and twinkle
// scripts read them.
const Var lyr{"lyr"}, slot{"slot"}, spd{"spd"}, ph{"ph"}, amp{"amp"}, erode{"erode"};
const Builtin instance_deactivate_object{"instance_deactivate_object"},
    instance_activate_object{"instance_activate_object"}, layer_get_id{"layer_get_id"}, sprite_get_uvs{"sprite_get_uvs"}, sprite_get_texture{"sprite_get_texture"},
    texture_get_texel_width{"texture_get_texel_width"}, texture_get_texel_height{"texture_get_texel_height"},
    gpu_get_colorwriteenable{"gpu_get_colorwriteenable"}, shader_is_compiled{"shader_is_compiled"};

// A uniform set as the recorder writes it.
std::string Set(const std::string& name, const std::vector<double>& values)
{
    // A default stream keeps six significant digits, so 1.0 / 7 becomes 0.142857 while 0.4375
    // stays whole. Values that differ only past the sixth digit give the same text and compare
    // equal.
    std::ostringstream text;
    text << name << "=";
    // The comma goes in front of each value but the first: u_org with 5 and 6 gives "u_org=5,6",
    // and an empty list leaves just "u_org=".
    for (size_t i = 0; i < values.size(); ++i) text << (i == 0 ? "" : ",") << values[i];
    return text.str();
}

// Reduces calls to their kinds so a test can compare the shape of a whole draw without its values.
// Only uniform sets lose their name; "set 29", "stage" and "reset" pass through as recorded.
std::vector<std::string> Kinds(const std::vector<ShaderCall>& calls)
{
    std::vector<std::string> out;
    // Searching backwards from position 0 can match at the very start only, which makes rfind a
    // prefix test.
    for (const ShaderCall& call : calls) out.push_back(call.what.rfind("uniform ", 0) == 0 ? "uniform" : call.what);
    return out;
}

// Fixed instance ids, distinct from each other: SetUp places the instances under them and tests
// find the same ones again through instance_ref.
constexpr int32_t kCloudA = 100101, kCloudB = 100102, kStars = 100103;

// Shares one room among the tests: a glint tile layer, three background layers, two cloud
// instances and a star instance. No layer has scripts and no glint map exists until a test calls
// Hook or glint_room.
class LayerUniforms : public TwinkleGame {
protected:
    void SetUp() override
    {
        // 100 x 40 pixels round up to 7 x 3 cells of 16, the size of the tile layer below and the
        // source of the 1/7 and 1/3 expected for u_lut_texel.
        Room().width = 100;
        Room().height = 40;
        TileLayer tiles{"tiles_glint", 2, 7, 3, std::vector<uint32_t>(21, 0)};
        tiles.cells[3] = tiles.cells[4] = 8;
        AddTileLayer(tiles);
        // Layers take falling depths in the order they are added, so this order also decides which
        // is drawn first; the test of whole frames with clouds and stars relies on it.
        AddBackgroundLayer("BackgroundClouds");
        AddBackgroundLayer("BackgroundHills");
        AddBackgroundLayer("BackgroundStars");
        Place("obj_cloud_wave", 0, 0, kCloudA);
        Place("obj_cloud_wave", 0, 0, kCloudB);
        Place("obj_star_twinkle", 0, 0, kStars);
        // The camera position comes back as u_cam in the glint tests. The start has to precede the
        // with blocks below, which need live instances.
        ASSERT_TRUE(StartGame(120, 48));
        ASSERT_EQ(Run([] {
                      with(instance_ref(kCloudA), [] {
                          lyr = "BackgroundClouds"_s;
                          slot = 0;
                          spd = 0.35;
                          ph = 0;
                          amp = 2;
                          erode = 1;
                      });
                      // The second cloud takes slot 2 and leaves slot 1 empty, which the slot test
                      // needs. Its values differ from the first cloud's in every field, so a
                      // mix-up of instances would show.
                      with(instance_ref(kCloudB), [] {
                          lyr = "BackgroundHills"_s;
                          slot = 2;
                          spd = 0.5;
                          ph = 2.1;
                          amp = 1;
                          erode = 2.5;
                      });
                      with(instance_ref(kStars), [] { lyr = "BackgroundStars"_s; });
                  }),
                  "");
    }
    // Hooks begin and end scripts onto a layer.
    void Hook(const char* layer, const Value& begin, const Value& end)
    {
        // A script error comes back from Run as text, so comparing with "" reports a failed hook
        // together with its message.
        EXPECT_EQ(Run([&] {
                      const Value id = layer_get_id(Value::String(layer));
                      layer_script_begin(id, begin);
                      layer_script_end(id, end);
                  }),
                  "");
    }
    // The game clock in milliseconds. Tests read it in the same event pass, right before the
    // script under test, so that the expected time matches the one sent.
    static double Now()
    {
        return Value(current_time).Real();
    }
    // The sky sprite's frame rectangle and texel size, as the engine gives them.
    std::vector<double> SkyUvs()
    {
        std::vector<double> uvs;
        Run([&] {
            const Value a = sprite_get_uvs(0, 0);
            // The first four entries are the rectangle's two corners: entries 0 and 1 are expected
            // in u_uv0, entries 2 and 3 in u_uv1.
            for (int i = 0; i < 4; ++i) uvs.push_back(Value(a[Value(i)]).Real());
        });
        return uvs;
    }
    std::vector<double> SkyTexel()
    {
        std::vector<double> texel;
        Run([&] {
            // Texel size belongs to the texture holding the frame, not to the sprite, so the
            // texture has to be fetched first.
            const Value texture = sprite_get_texture(0, 0);
            texel = {texture_get_texel_width(texture).Real(), texture_get_texel_height(texture).Real()};
        });
        return texel;
    }
    // The cloud uniforms of an instance's values.
    std::vector<std::string> CloudSets(double time, double speed, double phase, double amplitude, double erosion)
    {
        // The list is compared as a whole, so its order is part of the expectation. The time is in
        // seconds, already wrapped by the caller; the other four numbers are the values sent, not
        // the instance's own fields.
        const std::vector<double> uvs = SkyUvs(), texel = SkyTexel();
        return {Set("u_uv0", {uvs[0], uvs[1]}),
                Set("u_uv1", {uvs[2], uvs[3]}),
                Set("u_time", {time}),
                Set("u_texel", texel),
                Set("u_spd", {speed}),
                Set("u_ph", {phase}),
                Set("u_amp", {amplitude}),
                Set("u_erode", {erosion})};
    }
};

// The call passes no shader and expects number 29. With the radius still at its start value of 0,
// the list ends at u_rad 0, with no origin after it.
TEST_F(LayerUniforms, GlintSetWithAnOffsetSetsItsUniformsAndTurnsTheAuraOff)
{
    Record();
    double now = 0;
    ASSERT_EQ(RunInEvent(8, 0, [&] {
                  now = Now();
                  game::glint_set(0.25);
              }),
              "");
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().front().what, "set 29");
    // The expected time wraps each hour and is then turned into seconds: a clock of 3600500 ms
    // gives 0.5. The integer cast is needed for the remainder and drops any fraction of a
    // millisecond.
    const double hour = static_cast<double>(static_cast<int64_t>(now) % 3600000) * 0.001;
    EXPECT_EQ(Uniforms(), (std::vector<std::string>{Set("u_time", {hour}), Set("u_cam", {120, 48}),
                                                    Set("u_off", {0.25}), Set("u_period", {288}), Set("u_min", {0}),
                                                    Set("u_scan", {0}), Set("u_rad", {0})}));
}

// A shader that does not declare the band's period, minimum and scan gets
// the rest; the aura follows the shader it is given.
TEST_F(LayerUniforms, GlintSetLeavesOutUniformsTheShaderDoesNotDeclare)
{
    Record();
    ASSERT_EQ(RunInEvent(8, 0, [&] {
                  // A radius above 0 is what brings in the aura uniforms after u_org. The mode is
                  // still 0, so no cell or cycle colours are expected.
                  aura_rad = 48;
                  game::glint_set(-1, 26);
              }),
              "");
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().front().what, "set 26");
    std::vector<std::string> names;
    // Only the names are kept, since this test is about which uniforms are sent and the time value
    // changes from run to run.
    for (const std::string& set : Uniforms()) names.push_back(set.substr(0, set.find('=')));
    EXPECT_EQ(names, (std::vector<std::string>{"u_time", "u_cam", "u_off", "u_rad", "u_org", "u_tumbo", "u_aura",
                                               "u_tint"}));
}

// glint_aura(5, 6, 7, 8) for the aura's radius and modes.
TEST_F(LayerUniforms, GlintAuraSetsWhatItsRadiusAndModeAsk)
{
    // tint to colour are written to the aura globals before the call; cell says whether the last
    // two arguments are passed, and sets is the exact list expected.
    struct Case {
        double rad, mode, colour;
        bool tint, cell;
        std::vector<std::string> sets;
    };
    // What each case with a radius above 0 starts with: u_org comes from the arguments 5 and 6,
    // u_tumbo from aura_x and aura_y.
    const std::vector<std::string> head{Set("u_rad", {48}), Set("u_org", {5, 6}), Set("u_tumbo", {30, 20})};
    const auto with_head = [&](std::vector<std::string> rest) {
        std::vector<std::string> all = head;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // u_aura packs steps, amount, tint and mode. Colours hold red in the low byte, so 255 becomes
    // (1, 0, 0) and 65280 becomes (0, 1, 0). Mode 0 stops at u_tint, mode 1 adds the cell, and
    // mode 2 adds the cell and three cycle colours. Radius 0 stops at u_org, even with mode 2.
    const Case cases[] = {
        {0, 2, 255, true, true, {Set("u_rad", {0}), Set("u_org", {5, 6})}},
        {48, 0, 255, true, true, with_head({Set("u_aura", {3, 0.5, 1, 0}), Set("u_tint", {1, 0, 0})})},
        {48, 1, 16777215, false, true,
         with_head({Set("u_aura", {3, 0.5, 0, 1}), Set("u_tint", {1, 1, 1}), Set("u_cel", {7, 8})})},
        // The cell defaults to (0, 0) when it is not passed.
        {48, 1, 16777215, false, false,
         with_head({Set("u_aura", {3, 0.5, 0, 1}), Set("u_tint", {1, 1, 1}), Set("u_cel", {0, 0})})},
        {48, 2, 65280, true, true,
         with_head({Set("u_aura", {3, 0.5, 1, 2}), Set("u_tint", {0, 1, 0}), Set("u_cel", {7, 8}),
                    Set("u_cf", {1, 0, 0}), Set("u_ch", {0, 1, 0}), Set("u_ca", {0, 0, 1})})},
    };
    Record();
    for (const Case& c : cases) {
        // The recorder stays on across the cases, so the calls of the previous case must go first.
        Calls().clear();
        ASSERT_EQ(RunInEvent(8, 0, [&] {
                      aura_rad = c.rad;
                      aura_mode = c.mode;
                      aura_col = c.colour;
                      aura_tint = c.tint;
                      aura_x = 30;
                      aura_y = 20;
                      aura_steps = 3;
                      aura_amt = 0.5;
                      // Red, green and blue in this colour order, so a swapped pair among u_cf,
                      // u_ch and u_ca would fail the mode 2 case.
                      aura_cyc = Array(255, 65280, 16711680);
                      // Uniforms go to the current shader, and this test calls glint_aura
                      // directly, without glint_set to select one. Uniforms() leaves this call out
                      // of the comparison.
                      shader_set(game::shd_glint);
                      if (c.cell) {
                          game::glint_aura(5, 6, 7, 8);
                      } else {
                          game::glint_aura(5, 6);
                      }
                  }),
                  "");
        EXPECT_EQ(Uniforms(), c.sets) << "radius " << c.rad << " mode " << c.mode;
    }
}

// A radius of 0 means the aura starts switched off; its colour and all three cycle colours start
// white.
TEST_F(LayerUniforms, AuraGlobalsStartAsTheBodySetsThem)
{
    EXPECT_EQ(GlobalNumber("aura_rad"), 0);
    EXPECT_EQ(GlobalNumber("aura_steps"), 2);
    EXPECT_EQ(GlobalNumber("aura_amt"), 1);
    EXPECT_EQ(GlobalNumber("aura_tint"), 0);
    EXPECT_EQ(GlobalNumber("aura_mode"), 0);
    EXPECT_EQ(GlobalNumber("aura_col"), 16777215);
    Run([] {
        EXPECT_EQ(Value(aura_cyc).ArrayLength(), 3);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Value(aura_cyc[Value(k)]).Real(), 16777215);
    });
}

// The device builds the three programs the scripts select.
TEST_F(LayerUniforms, ShadersCompile)
{
    Run([] {
        EXPECT_TRUE(shader_is_compiled(game::shd_cloud).Truth());
        EXPECT_TRUE(shader_is_compiled(game::shd_glint).Truth());
        EXPECT_TRUE(shader_is_compiled(game::shd_twinkle).Truth());
        // The glint shader without the optional uniforms, which glint_set can be given by number.
        EXPECT_TRUE(shader_is_compiled(26).Truth());
    });
}

// The glint layer drawn in a whole frame: its begin script sets the shader,
// the aura from the room origin and the map, its end script resets it, and
// nothing is sent outside the ordinary Draw.
TEST_F(LayerUniforms, GlintLayerInAFrameSetsTheMapAndTheAuraFromTheRoomOrigin)
{
    // Builds the map and hooks the glint scripts onto the tile layer. Without it glint_begin would
    // stay quiet and the frame would record nothing.
    ASSERT_EQ(Run([] { game::glint_room(); }), "");
    Record();
    ASSERT_TRUE(RunFrames(1));
    for (const ShaderCall& call : Calls()) {
        EXPECT_EQ(std::make_pair(call.eventType, call.eventNumber), std::make_pair(8, 0)) << call.what;
    }
    EXPECT_EQ(Kinds(Calls()), (std::vector<std::string>{"set 29", "uniform", "uniform", "uniform", "uniform", "uniform",
                                                        "uniform", "uniform", "uniform", "uniform", "stage", "reset"}));
    std::vector<std::string> sets = Uniforms();
    // Stops here on a wrong count, because the next lines read and erase the first entry.
    ASSERT_EQ(sets.size(), 9u);
    EXPECT_EQ(sets[0].rfind("u_time=", 0), 0u);
    // The frame picks its own time, so only the name of u_time is checked and the entry is dropped
    // before the exact comparison.
    sets.erase(sets.begin());
    EXPECT_EQ(sets, (std::vector<std::string>{Set("u_cam", {120, 48}), Set("u_off", {-1}), Set("u_period", {288}),
                                              Set("u_min", {0}), Set("u_scan", {0}), Set("u_rad", {0}),
                                              Set("u_org", {0, 0}), Set("u_lut_texel", {1.0 / 7, 1.0 / 3})}));
}

// Every script is quiet outside the ordinary Draw event; glint_begin is
// quiet there too while the room has no glint map.
TEST_F(LayerUniforms, ScriptsActOnlyInTheOrdinaryDraw)
{
    const std::pair<const char*, kit::Script> scripts[] = {
        {"glint_begin", game::glint_begin},     {"glint_end", game::glint_end},
        {"twinkle_begin", game::twinkle_begin}, {"twinkle_end", game::twinkle_end},
        {"cloud_begin_0", game::cloud_begin_0}, {"cloud_begin_2", game::cloud_begin_2},
        {"cloud_end", game::cloud_end},         {"asm_begin", game::asm_begin},
        {"asm_end", game::asm_end}};
    Record();
    // This has to run before glint_room, while the room still has no map; after that call the same
    // script does set its shader.
    ASSERT_EQ(RunInEvent(8, 0, [] { game::glint_begin(); }), "");
    EXPECT_TRUE(Calls().empty()) << "glint_begin without a map";
    ASSERT_EQ(Run([] { game::glint_room(); }), "");
    const std::pair<int32_t, int32_t> passes[] = {{8, 64}, {8, 72}, {8, 73}, {8, 74}, {8, 75}, {3, 0}};
    for (const auto& entry : scripts) {
        const char* name = entry.first;
        // Plain variables instead of a structured binding, because the lambdas below capture
        // script and C++17 does not let a lambda capture a structured binding.
        const kit::Script script = entry.second;
        for (const auto& [type, number] : passes) {
            Calls().clear();
            ASSERT_EQ(RunInEvent(type, number, [&] { script(); }), "") << name;
            EXPECT_TRUE(Calls().empty()) << name << " in " << type << "/" << number;
        }
        // The counter-check: each script must record something in the ordinary Draw, otherwise its
        // silence in the other passes would prove nothing.
        Calls().clear();
        ASSERT_EQ(RunInEvent(8, 0, [&] { script(); }), "") << name;
        EXPECT_FALSE(Calls().empty()) << name << " in the ordinary Draw";
    }
}

TEST_F(LayerUniforms, CloudSlotsCarryTheirOwnInstancesWave)
{
    Record();
    double now = 0;
    // Clears the record, runs one begin script in the ordinary Draw and returns its uniforms,
    // leaving in Calls() just that script's calls for the checks that follow.
    const auto draw = [&](const kit::Script& begin) {
        Calls().clear();
        EXPECT_EQ(RunInEvent(8, 0, [&] {
                      now = Now();
                      begin();
                  }),
                  "");
        return Uniforms();
    };
    const auto hour = [&] { return static_cast<double>(static_cast<int64_t>(now) % 3600000) * 0.001; };
    // The values sent are the instance's fields scaled: speed 0.35 x 1.25 = 0.4375, amplitude 2 x
    // 1.75 = 3.5, erosion 1 x 1.4 = 1.4. The phase goes through unchanged.
    EXPECT_EQ(draw(game::cloud_begin_0), CloudSets(hour(), 0.4375, 0, 3.5, 1.4));
    EXPECT_EQ(Calls().front().what, "set 27");
    // The same factors on the second cloud: 0.5 x 1.25 = 0.625, 1 x 1.75 = 1.75 and 2.5 x 1.4 =
    // 3.5.
    EXPECT_EQ(draw(game::cloud_begin_2), CloudSets(hour(), 0.625, 2.1, 1.75, 3.5));
    // No instance has slot 1: no shader.
    EXPECT_TRUE(draw(game::cloud_begin_1).empty());
    EXPECT_TRUE(Calls().empty());
    // The defaults in slot 1.
    ASSERT_EQ(Run([] { with(instance_ref(kCloudA), [] { slot = 1; }); }), "");
    // Once the first cloud moves to slot 1, the slot 1 script sends that cloud's values: the slot
    // field picks the instance.
    EXPECT_EQ(draw(game::cloud_begin_1), CloudSets(hour(), 0.4375, 0, 3.5, 1.4));
}

TEST_F(LayerUniforms, TwinkleSetsTheStarLayersFrameAndUnwrappedTime)
{
    Record();
    double now = 0;
    ASSERT_EQ(RunInEvent(8, 0, [&] {
                  now = Now();
                  game::twinkle_begin();
              }),
              "");
    const std::vector<double> uvs = SkyUvs();
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().front().what, "set 36");
    // The time here is not wrapped: a clock of 3600500 ms gives 3600.5, where the glint and cloud
    // scripts would send 0.5. Only the first corner of the frame is sent, so there is no u_uv1.
    EXPECT_EQ(Uniforms(),
              (std::vector<std::string>{Set("u_uv0", {uvs[0], uvs[1]}), Set("u_time", {now / 1000}),
                                        Set("u_texel", SkyTexel())}));
}

// The surface's instances sleep while the player digs: with the star
// instance deactivated the star layer's begin script sets no shader and
// raises no error, and it twinkles again once the instance wakes.
TEST_F(LayerUniforms, TwinkleWithItsInstanceAsleepDrawsThePlainLayer)
{
    ASSERT_EQ(Run([] { instance_deactivate_object(instance_ref(kStars)); }), "");
    Record();
    EXPECT_EQ(RunInEvent(8, 0, [] { game::twinkle_begin(); }), "");
    EXPECT_TRUE(Calls().empty());
    ASSERT_EQ(Run([] { instance_activate_object(instance_ref(kStars)); }), "");
    // The check above does not stop the test when it fails, so clearing makes sure the front entry
    // comes from the run after waking.
    Calls().clear();
    EXPECT_EQ(RunInEvent(8, 0, [] { game::twinkle_begin(); }), "");
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().front().what, "set 36");
}

// Cloud and star layers hooked as the decoration objects hook them, drawn
// in whole frames.
TEST_F(LayerUniforms, CloudAndStarLayersDrawThroughTheirShadersInTheOrdinaryDrawOnly)
{
    // The hills layer stays unhooked and glint_room is not called, so the clouds and the stars are
    // the only layers with scripts in this frame.
    Hook("BackgroundClouds", game::cloud_begin_0, game::cloud_end);
    Hook("BackgroundStars", game::twinkle_begin, game::twinkle_end);
    Record();
    ASSERT_TRUE(RunFrames(1));
    std::vector<std::string> sets;
    for (const ShaderCall& call : Calls()) {
        EXPECT_EQ(std::make_pair(call.eventType, call.eventNumber), std::make_pair(8, 0)) << call.what;
        // Keeps shader changes only, to show that each layer's shader is reset before the next one
        // is set.
        if (call.what.rfind("set ", 0) == 0 || call.what == "reset") sets.push_back(call.what);
    }
    // Layers draw from the deepest: the stars (depth 98) after the clouds (100).
    EXPECT_EQ(sets, (std::vector<std::string>{"set 27", "reset", "set 36", "reset"}));
}

TEST_F(LayerUniforms, ColourMaskIsOffForTheLayerAndWholeAfter)
{
    // glint_room must not run here: it would replace asm_begin on this layer with glint_begin, and
    // no mask change would be recorded.
    Hook("tiles_glint", game::asm_begin, game::asm_end);
    Record();
    ASSERT_TRUE(RunFrames(1));
    std::vector<std::vector<double>> masks;
    for (const ShaderCall& call : Calls()) {
        if (call.what != "colourmask") continue;
        EXPECT_EQ(std::make_pair(call.eventType, call.eventNumber), std::make_pair(8, 0));
        masks.push_back(call.values);
    }
    EXPECT_EQ(masks, (std::vector<std::vector<double>>{{0, 0, 0, 0}, {1, 1, 1, 1}}));
    // Asks the engine for its state after the frame, besides the recorded calls, since a mask left
    // off would carry over into later drawing.
    Run([] {
        const Value mask = gpu_get_colorwriteenable();
        ASSERT_EQ(mask.ArrayLength(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Value(mask[Value(i)]).Truth()) << i;
    });
}

} // namespace layer_uniforms_test
