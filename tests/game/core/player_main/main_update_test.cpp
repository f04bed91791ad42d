// The player's main update: what one update sets around the state machine
// (visibility, mask, facing, scale, the collider layer, the hurtbox and the
// camera follower's place in the view), the invulnerability countdown with
// its blink and the hit-pause recovery, the swole form's onion drain and its
// end, and the side-scrolling view's push of a swimmer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/core/player_main/PlayerMainGame.h"

namespace player_main_update_test {

namespace {

using namespace kit;
using namespace game::core::player;
using player_main_test::PlayerMainGame;

Var mask_index_v{"mask_index"}, onions_v{"onions"}, team_v{"team"}, depth_v{"depth"};
Builtin layer_destroy_b{"layer_destroy"}, layer_get_id_b{"layer_get_id"}, layer_get_depth_b{"layer_get_depth"},
    instance_number_b{"instance_number"}, instance_find_b{"instance_find"}, sprite_get_xoffset_b{"sprite_get_xoffset"},
    sprite_get_bbox_left_b{"sprite_get_bbox_left"}, sprite_get_bbox_right_b{"sprite_get_bbox_right"};

using MainUpdateTest = PlayerMainGame;

// The swimmer's own step then changes neither its heading nor its
// horizontal speed at rest: it heads straight up, steered so.
void SwimUp()
{
    iangle = 90;
    j_hor = 0;
    j_ver = -1;
    j_dir = 90;
    j_action_pressed = false;
    j_action_held = false;
}

TEST_F(MainUpdateTest, OneUpdateSetsTheBookkeepingAroundTheStateAndPlacesTheFollowerInTheView)
{
    CInstance* p = MakePlayer(100, 80);
    ASSERT_NE(p, nullptr);
    std::string seen;
    ASSERT_EQ(RunOn(p, [&] {
                  if (layer_exists("arena_colliders"_s)) layer_destroy_b("arena_colliders"_s);
                  visible = false;
                  sprite_index = game::spr_tumbo_pitfall;
                  mask_index_v = -1;
                  xscale = -1;
                  yscale = 0.5;
                  anim_scale = 3;
                  // Any function may stand in the state: this one clears the
                  // sampled input of self.
                  state = Value(game::clear_input);
                  j_right = true;
                  main_func();
                  seen = std::string(Value(visible).Truth() ? "visible" : "hidden") +
                         (Value(mask_index_v) == Value(idle_sprite) ? " idle mask" : " other mask") + " " +
                         std::to_string(Value(image_xscale).Int()) + " " + std::to_string(Value(yscale).Real()) + " " +
                         std::to_string(Value(anim_scale).Real()) +
                         (Value(j_right).Truth() ? " state idle" : " state ran");
                  const Value colliders = layer_get_id_b("arena_colliders"_s);
                  seen += " " + std::to_string(layer_get_depth_b(colliders).Int());
                  // A swimmer keeps its squash: one in water, heading straight
                  // up (where its swim leaves the flip alone) and steered so.
                  const Value pool = game::core::manager::instance_create_layer(
                      x, y, "Instances"_s, game::obj_water,
                      Struct({{sprite_index, game::spr_solid}, {image_xscale, 20}, {image_yscale, 20}}));
                  state = Value(game::actor_state_swim);
                  SwimUp();
                  yscale = 0.5;
                  main_func();
                  seen += " " + std::to_string(Value(yscale).Real());
                  game::core::manager::instance_destroy(pool);
              }),
              "");
    EXPECT_EQ(seen, "visible idle mask -1 1.000000 1.000000 state ran 10000 0.500000");

    // The camera follower is placed on the player, held inside the view.
    CInstance* follower = InstanceOf("obj_tumbo_cam");
    ASSERT_NE(follower, nullptr);
    const double cx = Number(Manager(), "cam_x"), cy = Number(Manager(), "cam_y"), cw = Number(Manager(), "cam_w"),
                 ch = Number(Manager(), "cam_h");
    struct Place {
        double px, py, fx, fy;
    };
    const Place places[] = {
        {cx + 10, cy + 20, cx + 10, cy + 20},                // inside: on the player
        {cx - 50, cy + 20, cx, cy + 20},                      // left of the view
        {cx + cw + 300, cy + ch + 900, cx + cw, cy + ch},     // fallen into a pit beyond the right edge
        {cx + 5, cy - 400, cx + 5, cy},                       // above the view
    };
    for (const Place& pl : places) {
        ASSERT_EQ(RunOn(p, [&] {
                      state = Value(game::clear_input);
                      x = pl.px;
                      y = pl.py;
                      main_func();
                  }),
                  "");
        double fx = NAN, fy = NAN;
        ASSERT_EQ(RunOn(follower, [&] {
                      fx = Value(x).Real();
                      fy = Value(y).Real();
                  }),
                  "");
        EXPECT_NEAR(fx, pl.fx, 1e-3) << pl.px << "," << pl.py;
        EXPECT_NEAR(fy, pl.fy, 1e-3) << pl.px << "," << pl.py;
    }
}

struct HurtboxCase {
    const char* what;
    const kit::Script* state;
    double invul;
    bool fresh;
};

TEST_F(MainUpdateTest, AHurtboxIsMadeOnlyOutsideSpawnAndHurtWhileNotInvulnerable)
{
    CInstance* p = MakePlayer(100, 80);
    ASSERT_NE(p, nullptr);
    const HurtboxCase cases[] = {
        // Any other state stands in for the normal one here: the real
        // normal state would move the player before the box is read.
        {"normal", &game::clear_input, 0, true},
        {"spawning", &game::tumbo_state_spawn, 0, false},
        {"hurt", &game::tumbo_state_hurt, 0, false},
        {"invulnerable", &game::clear_input, 2, false},
        {"last invulnerable frame", &game::clear_input, 1, false},
        {"normal again", &game::clear_input, 0, true},
    };
    for (const HurtboxCase& c : cases) {
        bool fresh = false;
        std::string box;
        ASSERT_EQ(RunOn(p, [&] {
                      state = Value(*c.state);
                      invul = c.invul;
                      x = 100;
                      y = 80;
                      // A spawning player still in the ground only rises: out
                      // of it, the spawn bursts and makes a hurtbox of its own.
                      Value ground = noone;
                      if (c.state == &game::tumbo_state_spawn) {
                          ground = game::core::manager::instance_create_layer(100, 80, "Instances"_s, game::obj_solid);
                      }
                      const Value before = my_hurtbox;
                      main_func();
                      if (c.state == &game::tumbo_state_spawn) game::core::manager::instance_destroy(ground);
                      const Value after = my_hurtbox;
                      fresh = after != before;
                      if (fresh) {
                          box = std::to_string(after[team_v].get().Int()) +
                                (after[sprite_index] == Value(idle_sprite) ? " idle" : " other") + " " +
                                std::to_string(after[game::core::manager::x].get().Int()) + "," +
                                std::to_string(after[game::core::manager::y].get().Int());
                      }
                  }),
                  "")
            << c.what;
        EXPECT_EQ(fresh, c.fresh) << c.what;
        if (c.fresh) {
            EXPECT_EQ(box, "0 idle 100,80") << c.what;
        }
    }
}

TEST_F(MainUpdateTest, InvulnerabilityBlinksAsItCountsDownAndTheHitPauseRecovers)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    std::string blink, recovery;
    ASSERT_EQ(RunOn(p, [&] {
                  state = Value(game::clear_input);
                  auto run = [&](int n) {
                      for (int i = 0; i < n; ++i) {
                          main_func();
                          blink += std::to_string(Value(invul).Int()) + (Value(invul_blink).Truth() ? "T " : "F ");
                      }
                  };
                  invul = 7;
                  invul_blink = false;
                  run(8);
                  blink += "| ";
                  invul = 2;
                  invul_blink = true;
                  run(2);
                  timrw = 43;
                  game::core::update::wait = 3;
                  defualt_wait = 10;
                  for (int i = 0; i < 3; ++i) {
                      main_func();
                      recovery += std::to_string(Value(timrw).Int()) + "/" +
                                  std::to_string(Value(game::core::update::wait).Int()) + " ";
                  }
              }),
              "");
    EXPECT_EQ(blink, "6T 5T 4T 3F 2F 1F 0F 0F | 1T 0F ");
    EXPECT_EQ(recovery, "44/3 45/3 45/10 ");
}

struct DrainCase {
    double onions;
    std::vector<double> left; // after each drain that drops an onion
};

TEST_F(MainUpdateTest, TheSwoleFormDrainsOnionsEvery21UpdatesAndEndsAtOne)
{
    CInstance* p = MakePlayer(100, 80);
    ASSERT_NE(p, nullptr);
    const DrainCase cases[] = {{13, {7, 1}}, {8, {2, 1}}, {3, {1}}, {1, {}}};
    for (const DrainCase& c : cases) {
        std::vector<double> left;
        std::vector<std::string> drops;
        int ended_at = -1;
        std::string end;
        ASSERT_EQ(RunOn(p, [&] {
                      const Value qv = Value(game::QV);
                      const Value saved = qv[data];
                      qv[data] = Struct({{onions_v, c.onions}});
                      qv[pause_frames] = -1;
                      qv[ss_t] = 0;
                      qv[ss_mag] = 0;
                      x = 100;
                      y = 80;
                      is_swole = true;
                      stimr = 0;
                      xgum = 1;
                      state = Value(game::clear_input);
                      for (int u = 1; u <= 21 * 4 && ended_at < 0; ++u) {
                          const int32_t before = instance_number_b(game::obj_onion_dropped).Int();
                          main_func();
                          const Value now = qv[data][onions_v];
                          if (instance_number_b(game::obj_onion_dropped).Int() > before) {
                              left.push_back(now.Real());
                              const Value o = instance_find_b(game::obj_onion_dropped, before);
                              const double h = o[hspd].get().Real(), v = o[vspd].get().Real();
                              const bool on_circle = std::fabs((h / 4) * (h / 4) + (v / 2) * (v / 2) - 1) < 1e-6;
                              drops.push_back(std::to_string(u) + (on_circle && v <= 1e-9 ? " up" : " off") + " " +
                                              std::to_string(o[y].get().Int()) +
                                              (Value(xgum) == Value(1.3) && Value(ygum) == Value(1.3) ? " squash"
                                                                                                      : ""));
                          }
                          if (!Value(is_swole).Truth()) ended_at = u;
                      }
                      end = std::string(Value(state) == Value(game::swumbo_state_transform) ? "transform" : "other") +
                            (Value(pre_transform_state) == Value(game::clear_input) ? " from its state"
                                                                                           : " from other") +
                            " pause " + std::to_string(qv[pause_frames].get().Int()) + " shake " +
                            std::to_string(qv[ss_t].get().Int()) + "/" + std::to_string(qv[ss_mag].get().Int()) +
                            " onions " + std::to_string(qv[data][onions_v].get().Int());
                      qv[data] = saved;
                  }),
                  "")
            << c.onions;
        EXPECT_EQ(left, c.left) << c.onions;
        ASSERT_EQ(drops.size(), c.left.size());
        for (size_t i = 0; i < drops.size(); ++i) {
            EXPECT_EQ(drops[i], std::to_string(21 * (i + 1)) + " up 72 squash") << c.onions;
        }
        EXPECT_EQ(ended_at, static_cast<int>(21 * (c.left.size() + 1))) << c.onions;
        EXPECT_EQ(end, "transform from its state pause 4 shake 4/4 onions 1") << c.onions;
    }

    // A player made at a depth has no layer: its dropped onion goes to its depth.
    std::string dropped;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value qv = Value(game::QV);
                  const Value saved = qv[data];
                  qv[data] = Struct({{onions_v, 13}});
                  const Value deep = game::core::manager::instance_create_depth(60, 60, 7, game::obj_tumbo);
                  deep[is_swole] = true;
                  deep[state] = Value(game::clear_input);
                  const int32_t before = instance_number_b(game::obj_onion_dropped).Int();
                  for (int u = 0; u < 21; ++u) deep[main_func]();
                  const Value o = instance_find_b(game::obj_onion_dropped, before);
                  dropped = std::to_string(instance_number_b(game::obj_onion_dropped).Int() - before) + " at depth " +
                            std::to_string(o[depth_v].get().Int()) + ", " +
                            std::to_string(qv[data][onions_v].get().Int()) + " left";
                  qv[data] = saved;
              }),
              "");
    EXPECT_EQ(dropped, "1 at depth 7, 7 left");
}

struct PushCase {
    const char* what;
    const kit::Script* state;
    double at;    // the test rectangle's edge (the edge below) from the view's same edge
    double hspd;
    bool solid;   // a solid where the push ends
    // Expected: the test rectangle's left (or right) edge against the view.
    const char* edge; // "left", "right" or "kept"
    double hspd_after;
    bool killed;
};

TEST_F(MainUpdateTest, TheSideScrollingViewPushesASwimmerAndCrushesItAgainstAWall)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(RunOn(Manager(), [] { SetSideScrollMode(true); }), "");
    double cx = 0, cy = 0, cw = 0, ch = 0, bw = 0, xo = 0, width = 0;
    ASSERT_EQ(RunOn(p, [&] {
                  const Value qv = Value(game::QV);
                  cx = qv[cam_x].get().Real();
                  cy = qv[cam_y].get().Real();
                  cw = qv[cam_w].get().Real();
                  ch = qv[cam_h].get().Real();
                  const Value spr = sprite_index;
                  bw = (sprite_get_bbox_right_b(spr) - sprite_get_bbox_left_b(spr)).Real();
                  xo = sprite_get_xoffset_b(spr).Real();
                  width = Value(sprite_width).Real();
              }),
              "");
    ASSERT_GT(cw, 0);
    const PushCase cases[] = {
        {"pushed by the left edge", &game::actor_state_swim, -20, 0, false, "left", 0, false},
        // The swim slows the speed of 1 to 0.9 and starts a rise of 0.1 first.
        {"held back by the right edge", &game::actor_state_swim, 3, 1, false, "right",
         0.9 - 0.9 * (2.2 / std::sqrt(0.82)), false},
        {"held back at rest", &game::actor_state_swim, 3, 0, false, "right", 0, false},
        {"wholly beyond the right edge", &game::actor_state_swim, 80 + width, 0, false, "right", 0, false},
        {"not swimming", &game::clear_input, -20, 0.5, false, "kept", 0.5, false},
        // Last: the crushed player's death leaves it dying.
        {"pushed into a wall", &game::swumbo_state_swim, -20, 0, true, "left", 0, true},
    };
    for (const PushCase& c : cases) {
        double left = NAN, right = NAN, h = NAN;
        bool killed = false;
        ASSERT_EQ(RunOn(p, [&] {
                      death_state = integer(game::core::update::ALIVE);
                      state = Value(*c.state);
                      // Each swim shows its own sprite, whose box the push measures.
                      if (c.state == &game::swumbo_state_swim || c.state == &game::actor_state_swim) {
                          sprite_index = c.state == &game::swumbo_state_swim ? game::spr_swumbo_swim
                                                                             : game::spr_tumbo_swim;
                          const Value spr = sprite_index;
                          bw = (sprite_get_bbox_right_b(spr) - sprite_get_bbox_left_b(spr)).Real();
                          xo = sprite_get_xoffset_b(spr).Real();
                          width = Value(sprite_width).Real();
                      }
                      // The rectangle's left edge is x less the box width; its
                      // right edge lies the sprite's width less its origin further on.
                      const bool from_right = std::string(c.edge) == "right";
                      x = from_right ? cx + cw + c.at - (width - xo) + bw : cx + c.at + bw;
                      y = cy + ch / 2;
                      hspd = c.hspd;
                      vspd = 0;
                      Value wall = noone, pool = noone;
                      // A swimmer stays in its swim only in water.
                      const Value water = game::core::manager::instance_create_layer(
                          cx + cw / 2, cy + ch / 2, "Instances"_s, game::obj_water,
                          Struct({{sprite_index, game::spr_solid}, {image_xscale, 80}, {image_yscale, 40}}));
                      SwimUp();
                      if (c.solid) {
                          // Where the push leaves the player: its left edge just inside the view.
                          wall = game::core::manager::instance_create_layer(cx + 1 + bw, cy + ch / 2, "Instances"_s,
                                                                            game::obj_solid);
                          // The swole swimmer stays in its swim only in water.
                          pool = game::core::manager::instance_create_layer(
                              cx, cy + ch / 2, "Instances"_s, game::obj_water,
                              Struct({{sprite_index, game::spr_solid}, {image_xscale, 20}, {image_yscale, 20}}));
                      }
                      main_func();
                      left = Value(x).Real() - bw;
                      right = left + (width - xo);
                      h = Value(hspd).Real();
                      killed = Value(death_state) == integer(game::core::update::DYING);
                      game::core::manager::instance_destroy(water);
                      if (c.solid) {
                          game::core::manager::instance_destroy(wall);
                          game::core::manager::instance_destroy(pool);
                      }
                  }),
                  "")
            << c.what;
        const std::string edge = c.edge;
        if (edge == "left") {
            EXPECT_GT(left, cx) << c.what;
            EXPECT_LE(left, cx + 1) << c.what;
        } else if (edge == "right") {
            EXPECT_LT(right, cx + cw) << c.what;
            EXPECT_GE(right, cx + cw - 1) << c.what;
        } else {
            EXPECT_DOUBLE_EQ(left, cx + c.at) << c.what;
        }
        EXPECT_TRUE(std::isfinite(h)) << c.what;
        // A crushed player's death throws it back at a speed of its own.
        if (!c.killed) {
            EXPECT_NEAR(h, c.hspd_after, 1e-6) << c.what;
        }
        EXPECT_EQ(killed, c.killed) << c.what;
    }
    // In the follow mode a swimmer is left where it is.
    ASSERT_EQ(RunOn(Manager(), [] { SetSideScrollMode(false); }), "");
    double kept = NAN;
    ASSERT_EQ(RunOn(p, [&] {
                  const Value water = game::core::manager::instance_create_layer(
                      cx, cy + ch / 2, "Instances"_s, game::obj_water,
                      Struct({{sprite_index, game::spr_solid}, {image_xscale, 20}, {image_yscale, 20}}));
                  state = Value(game::actor_state_swim);
                  SwimUp();
                  x = cx - 20;
                  y = cy + ch / 2;
                  hspd = 0;
                  vspd = 0;
                  main_func();
                  kept = Value(x).Real();
                  game::core::manager::instance_destroy(water);
              }),
              "");
    EXPECT_DOUBLE_EQ(kept, cx - 20);
}

} // namespace

} // namespace player_main_update_test
