// The slime pump: idle it only animates; its hit completes the level at
// once (HUD, music, cone emitters, a swole player turned back); its
// timeline, update by update against a python3 model (the burst at 250,
// two splats an update and "splash" on 19 of 251-279, a splat every 61,
// the finale after 300 once the player's cash-out holds no onions), and
// what the finale leaves behind.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/level/emitters/EmitterGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace emitters_test {

namespace {

using namespace kit;
using namespace game::level::emitters;
using game_test::ShaderRecorder;

Var owner_v{"owner"}, team_v{"team"}, onions_v{"onions"};
Builtin layer_get_visible_b{"layer_get_visible"}, pump_find_b{"instance_find"},
    sprite_get_bbox_bottom_b{"sprite_get_bbox_bottom"}, sprite_get_yoffset_b{"sprite_get_yoffset"};

constexpr double kPumpX = kX, kPumpY = kY + 40;
constexpr double kFloorY = 200, kPlayerX = kX + 400;

class SlimePumpTest : public EmitterGame {
protected:
    CInstance* Pump() { return Place(game::obj_slime_pump, kPumpX, kPumpY); }
    // A player standing on a floor of its own, far from the pump.
    CInstance* StandPlayer()
    {
        // The floor and the player share kPlayerX, 400 pixels from the pump, so the pump's own
        // hurtbox and this player don't meet by accident.
        Place(game::obj_solid, kPlayerX, kFloorY + 8, {{&image_xscale, 8}});
        CInstance* p = Place(game::obj_tumbo, kPlayerX, 0);
        if (p == nullptr) return nullptr;
        EXPECT_EQ(RunOn(p, [] {
                      mask_index = game::spr_idle;
                      state = Value(game::actor_state_normal);
                      // The bounding box's bottom row is inclusive, so one is added to get the
                      // first row below the feet. With a bottom of 31 and an origin at 16, y would
                      // be 200 - 16 = 184, which puts the feet exactly on kFloorY.
                      y = kFloorY - (sprite_get_bbox_bottom_b(game::spr_idle) + 1 - sprite_get_yoffset_b(game::spr_idle));
                  }),
                  "");
        return p;
    }
    // Calls the pump's hit handler directly, with undefined as its argument. No hitbox and no
    // frame are involved, so a test can read what the hit did before any update changes it.
    void Hit(CInstance* pump)
    {
        EXPECT_EQ(RunOn(pump, [] { on_hit(undefined); }), "");
    }
    // Writes through the object the player holds in cashout_obj, so the player must already have
    // one. The timeline test calls this before every frame.
    void SetOnions(CInstance* player, double n)
    {
        EXPECT_EQ(RunOn(player, [&] {
                      const Value cashout = cashout_obj;
                      cashout[onions_v] = n;
                  }), "");
    }
};

TEST_F(SlimePumpTest, IdleItOnlyAnimatesBehindItsHurtbox)
{
    CInstance* pump = Pump();
    ASSERT_NE(pump, nullptr);
    double box_owner = 0, box_team = 0;
    ASSERT_EQ(RunOn(pump, [&] {
                  box_owner = Value(Value(my_hurtbox)[owner_v]).Real();
                  box_team = Value(Value(my_hurtbox)[team_v]).Real();
              }),
              "");
    EXPECT_EQ(box_owner, pump->m_ID);
    EXPECT_EQ(box_team, 3);
    ASSERT_TRUE(RunFrames(100));
    // Both timers must still be 0 after 100 frames: the timeline counts from the hit, not from the
    // pump's creation.
    EXPECT_EQ(Num(pump, timr), 0);
    EXPECT_EQ(Num(pump, timr2), 0);
    // 0.1 a step over the sprite's six frames: 10 frames, wrapped once.
    EXPECT_NEAR(Num(pump, iindex), 4, 1e-6);
    EXPECT_EQ(Count(game::obj_screen_splat), 0);
    EXPECT_FALSE(Flag(pump, hit));
}

TEST_F(SlimePumpTest, TheHitCompletesTheLevelAtOnce)
{
    // A small player and a swole one go through the same hit. Only the swole one may be sent into
    // the transform state.
    for (const bool swole : {false, true}) {
        SCOPED_TRACE(swole ? "a swole player" : "a small player");
        CInstance* pump = Pump();
        ASSERT_NE(pump, nullptr);
        // Cone emitters anywhere in the room, one far off.
        CInstance* near_cone = Place(game::obj_cone_emitter, kPumpX + 50, kPumpY, {{&fx_obj, kPiece}});
        CInstance* far_cone = Place(game::obj_cone_emitter, kPumpX + 3000, kPumpY - 500, {{&fx_obj, kPiece}});
        CInstance* p = StandPlayer();
        ASSERT_NE(p, nullptr);
        if (swole) {
            Set(p, is_swole, true);
            Set(p, state, Value(game::swumbo_state_normal));
        }
        // Counted right before the hit, because the player may own hurtboxes too. The check below
        // is for exactly one fewer, not for none.
        const int boxes = Count(game::HURTBOX);
        // The recorder has to exist before the hit, since the sound is played inside the handler.
        ShaderRecorder calls({"audio_play_sound", "audio_play_sound_on"});
        Hit(pump);
        bool impact = false;
        for (const ShaderRecorder::Call& c : calls.Calls()) {
            // audio_play_sound_on takes the audio emitter first, so its sound is argument 1, while
            // audio_play_sound has it as argument 0.
            const size_t at = c.builtin == "audio_play_sound_on" ? 1 : 0;
            impact = impact || (c.values.size() > at && c.values[at] == double(game::snd_impact.index));
        }
        EXPECT_TRUE(impact);
        OnManager([&] {
            EXPECT_FALSE(Value(show_hud).Truth());
            EXPECT_TRUE(Value(level_complete).Truth());
        });
        // The far cone stands 3000 pixels to the side and must get the same signal and duration as
        // the near one, so distance can't decide which cones are switched on.
        for (CInstance* cone : {near_cone, far_cone}) {
            std::string signal;
            ASSERT_EQ(RunOn(cone, [&] { signal = Value(signal_name).Text(); }), "");
            EXPECT_EQ(signal, "on");
            EXPECT_EQ(Num(cone, duration), 3);
        }
        EXPECT_EQ(Count(kPiece), 0) << "the cones throw nothing by it";
        EXPECT_TRUE(Flag(pump, hit));
        // No frame has run since the hit, so these are the handler's own values, before the scale
        // starts to ease back to 1.
        EXPECT_EQ(Num(pump, ispeed), 0.6);
        EXPECT_EQ(Num(pump, xscale), 2);
        EXPECT_EQ(Num(pump, my_hurtbox), noone);
        EXPECT_EQ(Count(game::HURTBOX), boxes - 1) << "no second hit";
        bool transforming = false, small = false, resumes_normal = false;
        ASSERT_EQ(RunOn(p, [&] {
                      transforming = Value(state) == Value(game::swumbo_state_transform);
                      small = !Value(is_swole).Truth();
                      resumes_normal = Value(pre_transform_state) == Value(game::swumbo_state_normal);
                  }),
                  "");
        // With a small player this expects no transform at all. With a swole one, is_swole is
        // already false here although the transform has only begun.
        EXPECT_EQ(transforming, swole);
        EXPECT_TRUE(small);
        if (swole) {
            EXPECT_TRUE(resumes_normal);
        }
        Clear();
    }
}

TEST_F(SlimePumpTest, APlayersHitboxOverThePumpHitsIt)
{
    CInstance* pump = Pump();
    ASSERT_NE(pump, nullptr);
    CInstance* p = Place(game::obj_tumbo, kPumpX, kPumpY - 10);
    ASSERT_NE(p, nullptr);
    // This goes through real collision instead of Hit: the player owns the hitbox, which is made
    // 10 pixels above the pump's origin, and the frames that follow must find the overlap.
    ASSERT_EQ(RunOn(p, [] { game::create_hitbox(x, y, game::spr_solid); }), "");
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Flag(pump, hit));
    EXPECT_EQ(Num(pump, my_hurtbox), noone);
    OnManager([] { EXPECT_TRUE(Value(level_complete).Truth()); });
}

TEST_F(SlimePumpTest, ItDrawsABlackShadowThenItselfAtItsScale)
{
    CInstance* pump = Pump();
    ASSERT_NE(pump, nullptr);
    // The hit sets the scale to 2, and with no frame run afterwards it is still exactly 2 when the
    // pump is drawn.
    Hit(pump);
    Set(pump, iindex, 2.5);
    Set(pump, alpha, 0.75);
    ShaderRecorder calls({"draw_sprite_ext"});
    // The draw event is called alone, so the recorder holds the pump's draws and nothing from the
    // rest of the room.
    ASSERT_EQ(RunOn(pump, [] { game::Object_obj_slime_pump_Draw_0(); }), "");
    const double sprite = game::spr_slime_pump.index;
    // sprite, frame, x, y, xscale, yscale, angle, colour, alpha
    const std::vector<std::vector<double>> want = {{sprite, 2.5, kPumpX + 2, kPumpY + 2, 2, 2, 0, 0, 0.5},
                                                   {sprite, 2.5, kPumpX, kPumpY, 2, 2, 0, 0xFFFFFF, 0.75}};
    ASSERT_EQ(calls.Calls().size(), want.size());
    // Compared exactly and in order, as the shadow must be drawn first to lie underneath. Its
    // alpha stays 0.5 although the pump's is 0.75.
    for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(calls.Calls()[k].values, want[k]) << "draw " << k;
}

TEST_F(SlimePumpTest, ThePopEasesBackAndTheAnimationSpeedsUp)
{
    CInstance* pump = Pump();
    ASSERT_NE(pump, nullptr);
    Hit(pump);
    double scale = 2;
    for (int f = 1; f <= 5; ++f) {
        ASSERT_TRUE(RunFrames(1));
        // Each frame covers a fifth of the distance left to 1: 2, then 1.8, 1.64, 1.512 and so on.
        // The test keeps its own running value, so one wrong frame also shows in the later ones.
        scale += (1 - scale) * 0.2;
        EXPECT_NEAR(Num(pump, xscale), scale, 1e-9) << "frame " << f;
        EXPECT_NEAR(Num(pump, yscale), scale, 1e-9) << "frame " << f;
    }
    EXPECT_EQ(Num(pump, timr), 5);
    EXPECT_NEAR(Num(pump, iindex), 3, 1e-9) << "0.6 a step";
    // 5 frames have passed already, so 196 more bring the pump to update 201.
    ASSERT_TRUE(RunFrames(196));
    EXPECT_EQ(Num(pump, ispeed), 1) << "from update 201";
}

// What one update of the pump did, read from the calls it made.
struct PumpUpdate {
    // The first four are numbers, the last two are flags that are 0 or 1. Line writes them in this
    // order, and the result is compared as text, so the order and the single spaces must match the
    // model's output.
    int timr = 0, splats = 0, splash = 0, splat = 0, burst = 0, finale = 0;
    std::string Line() const
    {
        std::ostringstream s;
        s << timr << " " << splats << " " << splash << " " << splat << " " << burst << " " << finale;
        return s.str();
    }
};

TEST_F(SlimePumpTest, TheTimelineFollowsTheModelUpdateByUpdate)
{
    const struct {
        const char* name;
        bool player;
        // The last update that still sees onions in the cash-out, or 0 for none. It is also handed
        // to the model, so both sides wait equally long.
        int onions_until;
    } cases[] = {
        {"no player", false, 0},
        // Onions wait until update 304: the finale comes in 305, together
        // with the periodic splat, which is then made after the others were
        // told to leave.
        {"a player whose cash-out holds onions", true, 304},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* pump = Pump();
        ASSERT_NE(pump, nullptr);
        // The pump destroys itself in the finale, so whether it lives is asked by id. The pointer
        // is read only while Alive says yes.
        const int32_t pump_id = pump->m_ID;
        CInstance* p = c.player ? StandPlayer() : nullptr;
        if (c.player) {
            ASSERT_NE(p, nullptr);
        }
        const std::vector<std::string> model = ModelLines("slime_pump_model.py", {"400", std::to_string(c.onions_until)});
        ASSERT_FALSE(model.empty());
        Hit(pump);
        std::vector<std::string> got;
        int timr_now = 0, frames = 0;
        bool burst_seen = false;
        while (Alive(pump_id) && frames < 400) {
            // Set before the frame, when timr_now is the number of updates done. With 304, update
            // 304 starts at 303 and still finds 3 onions; update 305 starts at 304 and finds none,
            // so the finale can come.
            if (p != nullptr) SetOnions(p, timr_now < c.onions_until ? 3 : 0);
            // A new recorder for each frame, so the calls counted below belong to that frame
            // alone.
            ShaderRecorder calls({"instance_create_layer", "instance_create_depth", "audio_play_sound",
                                  "audio_play_sound_on"});
            ASSERT_TRUE(RunFrames(1));
            ++frames;
            const bool gone = !Alive(pump_id);
            // In the frame of the finale the pump is gone and its timer can't be read. That frame
            // counts as one more update, which keeps the finale's line in the list.
            const int timr_then = gone ? timr_now + 1 : static_cast<int>(Num(pump, timr));
            PumpUpdate u;
            for (const ShaderRecorder::Call& call : calls.Calls()) {
                // Argument 3 is the object to create, after x, y and the layer or depth.
                if (call.builtin == "instance_create_layer" && call.values.size() > 3) {
                    if (call.values[3] == double(game::obj_screen_splat.index)) ++u.splats;
                    if (call.values[3] == double(game::obj_slime_transition.index)) u.finale = 1;
                } else if (call.builtin == "instance_create_depth" && call.values.size() > 3) {
                    // Anything made by depth other than the finale object marks the burst. It is a
                    // flag, so several pieces in one update still give 1.
                    if (call.values[3] != double(game::obj_slime_pump_finale.index)) u.burst = 1;
                } else {
                    const size_t at = call.builtin == "audio_play_sound_on" ? 1 : 0;
                    if (call.values.size() <= at) continue;
                    if (call.values[at] == double(game::snd_splash.index)) ++u.splash;
                    if (call.values[at] == double(game::snd_splat.index)) ++u.splat;
                }
            }
            if (timr_then == timr_now) {
                // The hit-stop of the burst holds the pump's update.
                EXPECT_EQ(u.Line(), PumpUpdate{}.Line()) << "a held frame at " << timr_now;
                continue;
            }
            // The timer may stand still but never jump: a skipped update would shift all later
            // lines against the model.
            ASSERT_EQ(timr_then, timr_now + 1);
            timr_now = timr_then;
            u.timr = timr_now;
            got.push_back(u.Line());
            // Checked in the very frame of the first burst, before later frames can change the
            // shake and the pause.
            if (u.burst && !burst_seen) {
                burst_seen = true;
                OnManager([] {
                    EXPECT_EQ(Value(ss_mag).Real(), 10);
                    EXPECT_GT(Value(pause_frames).Real(), 0);
                });
            }
        }
        // Tells a pump that ended by itself from a loop that stopped at its limit of 400 frames.
        EXPECT_FALSE(Alive(pump_id));
        EXPECT_EQ(got, model);
        // Every splat was told to leave, but the one made after that.
        int staying = 0;
        OnManager([&] { with(game::obj_screen_splat, [&] { staying += Value(death).Truth() ? 0 : 1; }); });
        // 305 is 5 x 61, so in the onion case a periodic splat falls in the finale's own update
        // and stays. Without a player the finale comes at another update, and no splat is left
        // over.
        EXPECT_EQ(staying, c.onions_until > 0 ? 1 : 0);
        Clear();
    }
}

TEST_F(SlimePumpTest, TheFinaleHandsOverToTheDarkTransitionInGrey)
{
    CInstance* pump = Pump();
    ASSERT_NE(pump, nullptr);
    const int32_t pump_id = pump->m_ID;
    Hit(pump);
    // The dark wipe leaves for the level-complete room once it runs: seen
    // in the frame that made it.
    for (int frame = 0; frame < 320 && Count(game::obj_slime_transition) == 0; ++frame) ASSERT_TRUE(RunFrames(1));
    ASSERT_FALSE(Alive(pump_id));
    ASSERT_EQ(Count(game::obj_slime_transition), 1);
    ASSERT_EQ(Count(game::obj_slime_pump_finale), 1);
    OnManager([] {
        const Value t = pump_find_b(game::obj_slime_transition, 0);
        // The larger of the two ratios, so that 256 x 144 at this scale fills the camera both
        // ways. A 512 x 144 view gives max(2, 1) = 2.
        const Value cover = max(Value(cam_w) / 256, Value(cam_h) / 144);
        EXPECT_TRUE(Value(t[dark]).Truth());
        EXPECT_EQ(Value(t[death_state]).Real(), 0);
        EXPECT_EQ(Value(t[xscale]).Real(), cover.Real());
        EXPECT_EQ(Value(t[i_yscale]).Real(), cover.Real());
        EXPECT_EQ(Value(t[x]).Real(), (Value(cam_x) + Value(cam_w) * 0.5).Real());
        EXPECT_EQ(Value(t[y]).Real(), (Value(cam_y) + Value(cam_h) * 0.5).Real());
        // Lower depths are drawn later, so the transition lies over the front layer.
        EXPECT_EQ(Value(t[depth]).Real(), (layer_get_depth("front_layer"_s) - 2).Real());
        const Value f = pump_find_b(game::obj_slime_pump_finale, 0);
        EXPECT_EQ(Value(f[x]).Real(), kPumpX);
        EXPECT_EQ(Value(f[y]).Real(), kPumpY - 5);
        EXPECT_TRUE(layer_get_visible_b("DeathFilter"_s).Truth());
    });
}

} // namespace

} // namespace emitters_test
