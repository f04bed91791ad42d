// The ways into and out of the ground on the sample game: where
// start_digging puts the player and when it refuses, where stop_digging
// puts each form and how it launches it, the five layers of the two views,
// an autohole that keeps the underground, a room without an underground
// instance layer, and the digging punch's choice of hole.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_dig/DigGame.h"

namespace dig_test {

namespace {

using namespace kit;
using namespace game::player_dig;
using game::core::hits::flags;
using game::core::hits::hit_dir;

Builtin layer_get_visible{"layer_get_visible"}, layer_destroy{"layer_destroy"};

// Adds one readable summary of the layer state to the shared fixture, so that the tests can
// compare a whole view as a single string.
class EntryExitTest : public DigGame {
protected:
    // The views as the five layers show them, and whether an instance of
    // each instance layer is active.
    std::string Views(int32_t above_id, int32_t below_id)
    {
        std::string got;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      for (const Value& name :
                           {Value("Tiles_1"_s), Value("TilesUnderground"_s), Value("dig_vignette"_s)}) {
                          got += layer_get_visible(name).Truth() ? "shown " : "hidden ";
                      }
                      // An instance on a deactivated layer does not count as existing, so
                      // instance_exists tells whether its layer is active. This needs an instance
                      // on each layer that nothing destroys in the meantime.
                      got += instance_exists(integer(above_id)).Truth() ? "above on " : "above off ";
                      got += instance_exists(integer(below_id)).Truth() ? "below on" : "below off";
                  }),
                  "");
        return got;
    }
};

// Makes instances and layers of its own beside the placed ones.
using EntryExitAloneTest = Alone<EntryExitTest>;

// Each case starts the player from the same place and speed, calls start_digging once and reports
// the position relative to the hole, so the wanted numbers are the offsets themselves.
TEST_F(EntryExitTest, StartDiggingPlacesThePlayerByTheEntrySideOrRefusesAHoleClosedFromAbove)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        const char* enter; // nullptr: a plain hole
        // 0 calls with the hole alone, 2 passes dx and dy, and -1 passes both as undefined, which
        // has to act like leaving them out.
        int args;          // how many of dx, dy are given
        double dx, dy;
        const char* want; // state, x from the hole's centre, y from its origin, hspd, vspd
    };
    // The player arrives with hspd 1.5 and vspd 3. Entering from above keeps the 1.5 and sets vspd
    // to 2, 24 below the origin; entering from below gives -28 and -2; entering sideways gives a
    // speed of 2 along dx and none down. The hole closed from above still opens for a sideways
    // entry.
    const Case cases[] = {
        {"plain from above", nullptr, 0, 0, 0, "dig 0 24 1.5 2 dug"},
        {"plain sideways right", nullptr, 2, 1, 0, "dig 24 0 2 0 dug"},
        {"plain sideways left", nullptr, 2, -1, 0, "dig -24 0 -2 0 dug"},
        {"plain from below", nullptr, 2, 0, -1, "dig 0 -28 1.5 -2 dug"},
        {"undefined sides", nullptr, -1, 0, 0, "dig 0 24 1.5 2 dug"},
        {"directional open from above", "down", 0, 0, 0, "dig 0 24 1.5 2 dug"},
        {"directional closed from above", "left", 0, 0, 0, "normal refused"},
        {"directional entered sideways", "up", 2, -1, 0, "dig -24 0 -2 0 dug"},
    };
    for (const Case& c : cases) {
        CInstance* h = c.enter ? Place(game::obj_hole_dir, 300, kSkyY + 40, {{&enter_dir, Value(ConstString(c.enter))}})
                               : Place(game::obj_hole, 300, kSkyY + 40);
        ASSERT_NE(h, nullptr);
        std::string got, box;
        ASSERT_EQ(RunOn(p, [&] {
                      const Value hole = instance_ref(h->m_ID);
                      // The player stands 100 left of the hole, so any placement by the hole moves
                      // x away from 200. The refusal check further down relies on that.
                      x = 200;
                      y = kSkyY;
                      hspd = 1.5;
                      vspd = 3;
                      dig = false;
                      state = Value(game::actor_state_normal);
                      // The box read at the end must come from start_digging, so one left by the
                      // case before is removed first.
                      game::destroy_hitbox();
                      // Taken before the call, because start_digging changes the speeds. The
                      // hitbox must be aimed along the arrival speed (1.5, 3), not along the new
                      // one.
                      const Value arrival = point_direction(0, 0, 1.5, 3);
                      if (c.args == 0) game::start_digging(hole);
                      if (c.args == 2) game::start_digging(hole, c.dx, c.dy);
                      if (c.args == -1) game::start_digging(hole, undefined, undefined);
                      // Unchanged position and hspd mean that the hole refused. The lambda returns
                      // early, so box stays empty and is not compared for that case.
                      if (Value(x) == 200 && Value(y) == kSkyY && Value(hspd) == 1.5) {
                          got = "refused";
                          return;
                      }
                      // x is measured from the middle of the hole's bounding box, y from the
                      // hole's origin, which lies at kSkyY + 40.
                      const double centre = (Value(hole[bbox_left]).Real() + Value(hole[bbox_right]).Real()) * 0.5;
                      got = Short(Value(x).Real() - centre) + " " + Short(Value(y).Real() - (kSkyY + 40)) + " " +
                            Short(Value(hspd).Real()) + " " + Short(Value(vspd).Real()) +
                            (dig.get().Truth() ? " dug" : " not dug");
                      const Value b = my_hitbox;
                      box = std::string(Value(b[sprite_index]) == Value(game::spr_dig_hitbox) ? "dig box" : "other") +
                            " " + std::to_string(Value(b[flags]).Int()) +
                            (Value(b[hit_dir]) == arrival ? " aimed on arrival" : " aimed otherwise") +
                            (game::hurtbox_exists().Truth() ? " hurtbox" : " no hurtbox");
                  }),
                  "")
            << c.name;
        // The state is read after the call, so a refusal must also leave the player in the normal
        // state: "normal refused".
        EXPECT_EQ(StateName(p) + " " + got, c.want) << c.name;
        if (got != "refused") { EXPECT_EQ(box, "dig box 2 aimed on arrival hurtbox") << c.name; }
        Clear();
    }
}

TEST_F(EntryExitTest, StopDiggingPlacesEachFormAtTheExitAndLaunchesIt)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        int hole; // 0 none, 1 plain, 2 directional to the right
        bool swole;
        // Speeds are listed for the swole form and for a directional hole, and the lock for a
        // normal player at a directional hole. The other cases check state and position alone.
        const char* want; // state, x and y from the hole's origin (from the start without one), then speeds
    };
    // The swole form is put 16 further out than the normal one: -32 against -16 above a plain
    // hole, 32 against 16 beside a directional one, -16 against 0 without a hole. A plain exit
    // keeps hspd 1.5 and sets vspd to -4, while a directional exit to the right turns launch 4
    // into the speed (4, 0).
    const Case cases[] = {
        {"plain, normal", 1, false, "dash 0 -16"},
        {"plain, swole", 1, true, "cannon_ball 0 -32 1.5 -4"},
        {"directional, normal", 2, false, "dash 16 0 4 0 lock 9"},
        {"directional, swole", 2, true, "cannon_ball 32 0 4 0"},
        {"none, normal", 0, false, "dash 0 0"},
        {"none, swole", 0, true, "cannon_ball 0 -16 1.5 -4"},
    };
    for (const Case& c : cases) {
        // The lock of 9 differs from the hole's default of 12, so the 9 found in dash_timer must
        // come from this hole.
        CInstance* h = c.hole == 1   ? Place(game::obj_hole, 300, kSkyY + 40)
                       : c.hole == 2 ? Place(game::obj_hole_dir, 300, kSkyY + 40,
                                             {{&exit_dir, "right"_s}, {&lock, 9}, {&launch, 4}})
                                     : nullptr;
        // An autohole far from the player, marked as entered. Leaving the ground must clear the
        // mark even though this autohole is not the exit.
        CInstance* used = Place(game::obj_autohole, 600, kSkyY);
        ASSERT_EQ(RunOn(used, [] { entered = true; }), "");
        std::string got, rest;
        ASSERT_EQ(RunOn(p, [&] {
                      const Value hole = h ? instance_ref(h->m_ID) : Value(noone);
                      // Offsets are measured from the hole's origin, or from the player's start at
                      // (200, kSkyY) when there is no hole.
                      const double ox = h ? 300 : 200, oy = h ? kSkyY + 40 : kSkyY;
                      x = 200;
                      y = kSkyY;
                      hspd = 1.5;
                      vspd = 2;
                      dig = true;
                      is_swole = c.swole;
                      // Both are reset because stop_digging is expected to set them: pop_dash for
                      // each form, dash_timer from the hole's lock.
                      pop_dash = false;
                      dash_timer = 0;
                      // Stands for the hitbox carried during the dig. It must be gone afterwards:
                      // a normal player ends without a hitbox, a swole one with the exit's own
                      // sprite.
                      game::create_hitbox(x, y, game::spr_dig_hitbox, integer(2), 0, integer(0), false);
                      if (h) {
                          // With h null the function is called without an argument, which is a
                          // separate way in from passing a hole.
                          game::stop_digging(hole);
                      } else {
                          game::stop_digging();
                      }
                      got = Short(Value(x).Real() - ox) + " " + Short(Value(y).Real() - oy);
                      if (c.swole || c.hole == 2) got += " " + Short(Value(hspd).Real()) + " " + Short(Value(vspd).Real());
                      if (!c.swole && c.hole == 2) got += " lock " + Short(Value(dash_timer).Real());
                      const Value b = my_hitbox;
                      // Collects what does not depend on the hole: the dig flag, the pop, the
                      // hurtbox, the kind of hitbox and the autohole's mark. One expected string
                      // then serves all six cases, with the box as its one difference.
                      rest = std::string(dig.get().Truth() ? "dug" : "out") + (pop_dash.get().Truth() ? " pop" : "") +
                             (game::hurtbox_exists().Truth() ? " hurtbox" : "") +
                             (!game::hitbox_exists().Truth()                                       ? " no box"
                              : Value(b[sprite_index]) == Value(game::spr_swumbo_override) ? " exit box"
                                                                                                 : " other box") +
                             (Value(instance_ref(used->m_ID))[entered].get().Truth() ? " entered" : " cleared");
                  }),
                  "")
            << c.name;
        EXPECT_EQ(StateName(p) + " " + got, c.want) << c.name;
        EXPECT_EQ(rest, std::string("out pop hurtbox") + (c.swole ? " exit box" : " no box") + " cleared") << c.name;
        Clear();
    }
}

TEST_F(EntryExitAloneTest, TheDigSwitchesTheFiveLayersAndAnAutoholeWithoutToggleKeepsTheUnderground)
{
    CInstance* p = MakePlayer(200);
    CInstance *above = nullptr, *below = nullptr;
    // One hole goes on each instance layer as a marker, then the underground layer is deactivated
    // by hand so that the test begins in the surface view.
    ASSERT_EQ(RunOn(Manager(), [&] {
                  above = InstanceById(instance_create_layer(600, kSkyY, "Instances"_s, game::obj_hole).Int());
                  below = InstanceById(instance_create_layer(700, kSkyY, "UndergroundInstances"_s, game::obj_hole).Int());
                  instance_deactivate_layer(layer_get_id("UndergroundInstances"_s));
              }),
              "");
    ASSERT_NE(p, nullptr);
    // The ids are kept because Views looks the markers up by id, also while their layer is
    // inactive.
    const int32_t above_id = above->m_ID, below_id = below->m_ID;
    // The order is Tiles_1, TilesUnderground, dig_vignette, then the surface and the underground
    // marker. The two strings are exact opposites, so a layer that fails to switch shows up in the
    // comparison.
    const std::string surface = "shown hidden hidden above on below off";
    const std::string underground = "hidden shown shown above off below on";
    ASSERT_EQ(Views(above_id, below_id), surface);

    // The hole lies on the player's layer and not on one of the two instance layers being
    // switched, so it is there both for the entry and for the exit.
    CInstance* h = Place(game::obj_hole, 200, kSkyY + 40, {}, "PlayerLayer");
    const Value hole = instance_ref(h->m_ID);
    ASSERT_EQ(RunOn(p, [&] { game::start_digging(hole); }), "");
    EXPECT_EQ(Views(above_id, below_id), underground);
    ASSERT_EQ(RunOn(p, [&] { game::stop_digging(hole); }), "");
    EXPECT_EQ(Views(above_id, below_id), surface);

    // An autohole at the exit keeps the underground unless it toggles the
    // layers; passed as the hole it counts the same.
    for (const bool toggles : {false, true}) {
        for (const bool passed : {false, true}) {
            CInstance* a = Place(game::obj_autohole, 200, kSkyY + 200, {{&toggle_layer, toggles}}, "PlayerLayer");
            const Value autohole = instance_ref(a->m_ID);
            ASSERT_EQ(RunOn(p, [&] {
                          game::start_digging(hole);
                          // Puts the player on the autohole, since the call without an argument
                          // has nothing else to tell it which exit is used.
                          x = 200;
                          y = kSkyY + 200;
                          if (passed) {
                              game::stop_digging(autohole);
                          } else {
                              game::stop_digging();
                          }
                      }),
                      "");
            EXPECT_EQ(Views(above_id, below_id), toggles ? surface : underground)
                << (toggles ? "toggles" : "keeps") << (passed ? ", passed" : ", under the player");
            // A pass that keeps the underground would hand that view to the next one, so the
            // surface is shown again. The autohole is destroyed too, otherwise the next one would
            // lie on top of it with the other toggle_layer.
            ASSERT_EQ(RunOn(p, [&] {
                          ShowSurface();
                          instance_destroy(autohole);
                      }),
                      "");
        }
    }
}

// Entering the ground normally deactivates the surface instances. With no underground layer to
// replace them they must stay active, while the tiles switch as usual.
TEST_F(EntryExitAloneTest, ARoomWithoutAnUndergroundInstanceLayerKeepsItsSurfaceSolids)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    CInstance* above = nullptr;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  // The layer is removed before the dig starts, so start_digging meets a room that
                  // has the underground tiles but not the instance layer.
                  layer_destroy(layer_get_id("UndergroundInstances"_s));
                  above = InstanceById(instance_create_layer(600, kSkyY, "Instances"_s, game::obj_hole).Int());
              }),
              "");
    const int32_t above_id = above->m_ID;
    CInstance* h = Place(game::obj_hole, 200, kSkyY + 40, {}, "PlayerLayer");
    std::string got;
    ASSERT_EQ(RunOn(p, [&] {
                  game::start_digging(instance_ref(h->m_ID));
                  got = instance_exists(integer(above_id)).Truth() ? "surface on" : "surface off";
                  got += layer_get_visible("TilesUnderground"_s).Truth() ? ", underground tiles" : ", surface tiles";
              }),
              "");
    EXPECT_EQ(StateName(p) + " " + got, "dig surface on, underground tiles");
}

// punch_dig returns whether it found a hole and, if so, has already started the dig. Each case
// therefore checks the return value together with the player's state.
TEST_F(EntryExitTest, APunchDigsIntoTheFirstListedHoleOpenOnItsSide)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        const char* enter; // nullptr: a plain hole
        bool pop_in;
        double dx, dy;
        // Left out and false are different calls, but both must accept a hole without pop_in; true
        // accepts just a hole that has it.
        int need; // -1 left out, 0 false, 1 true
        bool area;
        const char* want;
    };
    // A punch with dx 0 counts as one to the right, and an upward dy takes priority over dx: (-1,
    // -1) opens an "up" hole. A hole entered from above, whether plain or "down", is refused by a
    // right punch even when it lies under the attack area.
    const Case cases[] = {
        {"right punch, right hole", "right", false, 1, 0, -1, true, "true dig"},
        {"right punch, left hole", "left", false, 1, 0, -1, true, "false normal"},
        {"left punch, left hole", "left", false, -1, 0, -1, true, "true dig"},
        {"still punch asks for right", "right", false, 0, 0, -1, true, "true dig"},
        {"up punch whatever dx", "up", false, -1, -1, -1, true, "true dig"},
        {"default hole is never punched", "down", false, 1, 0, -1, true, "false normal"},
        {"plain hole is never punched", nullptr, false, 1, 0, -1, true, "false normal"},
        {"pop-in asked, hole without", "right", false, 1, 0, 1, true, "false normal"},
        {"pop-in asked, hole with", "right", true, 1, 0, 1, true, "true dig"},
        {"pop-in not asked", "right", false, 1, 0, 0, true, "true dig"},
        {"no attack area", "right", false, 1, 0, -1, false, "false normal"},
    };
    for (const Case& c : cases) {
        if (c.enter) {
            // The hole shares the player's position, so it overlaps the attack area and the
            // outcome depends on its entry side and pop_in alone.
            Place(game::obj_hole_dir, 200, kSkyY, {{&enter_dir, Value(ConstString(c.enter))}, {&pop_in, c.pop_in}});
        } else {
            Place(game::obj_hole, 200, kSkyY);
        }
        std::string got;
        ASSERT_EQ(RunOn(p, [&] {
                      x = 200;
                      y = kSkyY;
                      state = Value(game::actor_state_normal);
                      game::destroy_hitbox();
                      // The attack area is the player's current hitbox. In the case without one,
                      // punch_dig must return false although a fitting hole is right there.
                      if (c.area) game::create_hitbox(x, y, game::spr_dig_hitbox, integer(1), 0);
                      const Value r = c.need < 0 ? game::punch_dig(c.dx, c.dy) : game::punch_dig(c.dx, c.dy, c.need == 1);
                      got = r.Truth() ? "true" : "false";
                  }),
                  "")
            << c.name;
        EXPECT_EQ(got + " " + StateName(p), c.want) << c.name;
        Clear();
    }

    // Two holes open to the right under the area: the first that the list
    // holds is the one dug into.
    CInstance* first = Place(game::obj_hole_dir, 196, kSkyY, {{&enter_dir, "right"_s}});
    CInstance* second = Place(game::obj_hole_dir, 204, kSkyY, {{&enter_dir, "right"_s}});
    std::string got;
    ASSERT_EQ(RunOn(p, [&] {
                  game::create_hitbox(200, kSkyY, game::spr_dig_hitbox, integer(1), 0);
                  const Value list = ds_list_create();
                  // Makes the same kind of query from the hitbox's own position, unsorted, to
                  // learn which hole comes first. The test does not assume an order by distance or
                  // by creation.
                  with(my_hitbox, [&] { instance_place_list(x, y, game::obj_hole_dir, list, false); });
                  const Value listed = ds_list_find_value(list, 0);
                  ds_list_destroy(list);
                  game::punch_dig(1, 0);
                  // A sideways entry to the right ends 24 right of the hole at an unchanged
                  // height, so x tells the holes apart: 196 gives 220 and 204 gives 228.
                  const Value chosen = listed == Value(instance_ref(first->m_ID)) ? Value(200 - 4) : Value(200 + 4);
                  got = Value(y) == kSkyY && Value(x) == Value(chosen) + 24 ? "first listed" : "other";
              }),
              "");
    (void)second;
    EXPECT_EQ(got, "first listed");
}

} // namespace

} // namespace dig_test
