// The Brimble boss on the sample game (one booted game for the suite, the
// breakable blocks' stage): its fields and the arena its ini rebuilds, the
// "pressed" test, the main state against a python3 model
// (brimble_model.py), the shield's throw of the player, the slime-laser
// charge, the hits and the harmed state, the dying sink, the death's wait
// and clearing, and the cage scene up to the end-of-level object.
//
// The arena's drawing (the boss's trail, zaps and blaster with a firing
// laser) is checked pixel by pixel against its whole-view passes. Otherwise
// the shield pieces and the laser are other objects' work; here they are
// their enemy parent alone, and a piece's IsOpenForward is one of the
// signal system's constant predicates (always false, or always true).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Platform/MemoryManager.h"
#include "game/kit/PixelBoxes.h"
#include "game/enemies/bosses/brimble/BrimbleNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"
#include "tests/support/ConsoleCapture.h"

namespace brimble_test {

namespace {

using namespace kit;
using namespace game::enemies::bosses::brimble;
using destructibles_test::Sx;
// The stage's height: clear of the title room's own things and above its
// bottom, below which a player falls to its death.
constexpr double Sy = -2000;

Var GetSignalStatus_v{"GetSignalStatus"}, Flush_v{"Flush"}, fade_pct_v{"fade_pct"}, fade_pct_t_v{"fade_pct_t"},
    wait_v{"wait"}, callback_v{"callback"}, mask_index_v{"mask_index"}, curr_width_v{"curr_width"},
    curr_height_v{"curr_height"}, max_width_v{"max_width"}, max_height_v{"max_height"}, timer_v{"timer"},
    poof_i_v{"poof_i"}, surf_v{"surf"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"}, array_length_b{"array_length"},
    surface_get_height_b{"surface_get_height"}, asset_has_tags_b{"asset_has_tags"},
    event_perform_b{"event_perform"}, random_set_seed_b{"random_set_seed"}, camera_apply_b{"camera_apply"},
    instance_find_b{"instance_find"};
const GlobalVar application_surface_g{"application_surface"};

// A broken piece: out of play, so that the enemy parent's own death (which
// flings a dead enemy at others) stays out of these tests.
constexpr int64_t kBroken = 4;

// The signal system's constant predicates: the least form of a piece's
// IsOpenForward.
const kit::Script& kNeverOpen = game::anon_40_1_40_Signals;
const kit::Script& kAlwaysOpen = game::anon_40_2_40_Signals;

std::string Six(double v)
{
    std::ostringstream o;
    o.precision(17);
    o << v;
    return o.str();
}

class BrimbleTest : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override
    {
        // The Steam stand-in logs its calls in its test mode, read once when
        // it is first loaded in the process.
        setenv("LANTERNHOP_STEAM_TEST", "initialised=1,app_id=378090", 1);
        DestructiblesGame::SetUp();
        On(Manager(), [] { exception_unhandled_handler(undefined); });
    }

    void TearDown() override
    {
        if (Manager() != nullptr) Wipe();
        DestructiblesGame::TearDown();
    }

    // Removes the boss, what it made, and puts the manager's view and flags back.
    void Wipe()
    {
        On(Manager(), [] {
            for (const Value& kind :
                 {Value(game::obj_boss_brimble), Value(game::obj_brimble_wall), Value(game::obj_brimble_slime_laser),
                  Value(game::obj_brimble_spike), Value(game::obj_brimble_dart), Value(game::obj_brimble_flyer),
                  Value(game::obj_brimble_swooper), Value(game::obj_cage), Value(game::obj_cage_fragments),
                  Value(game::obj_cage_scene_end), Value(game::obj_explosion), Value(game::obj_plant_part),
                  Value(game::obj_plane_exhaust), Value(game::obj_tumbo)}) {
                instance_destroy(kind);
            }
            // The boss's bus goes with it.
            static_get(game::Signals)[Flush_v]();
            cam_w = cam_w_orig;
            cam_h = cam_h_orig;
            show_hud = true;
            should_draw_water = false;
            in_bossfight = false;
            ss_t = 0;
            ss_mag = 0;
        });
        Clear();
    }

    // The camera over the stage, its top-left following the zoom.
    void Hold()
    {
        On(Manager(), [&] {
            cam_x = Sx - Value(cam_w) / 2;
            cam_y = Sy - Value(cam_h) / 2;
            cam_xtar = cam_x;
            cam_ytar = cam_y;
            camera_set_view_pos(view_get_camera(0), cam_x, cam_y);
        });
    }
    bool Frame()
    {
        Hold();
        return Frames(1);
    }

    // The boss as a room start leaves it: placed, its ini run.
    CInstance* Boss(double py = Sy)
    {
        Hold();
        CInstance* b = Place(game::obj_boss_brimble, Sx, py);
        if (b != nullptr) On(b, [] { ini(); });
        Unpause();
        return b;
    }
    // The manager's screen pause (a new player's start holds the game a
    // moment) lifted, so the boss runs from the next frame.
    void Unpause()
    {
        On(Manager(), [] { game::core::manager::pause_frames = 0; });
    }
    // The live instances of an object, in instance order.
    std::vector<CInstance*> All(const Value& object)
    {
        std::vector<int32_t> ids;
        On(Manager(), [&] { kit::with(object, [&] { ids.push_back(Value(id).Int()); }); });
        std::vector<CInstance*> out;
        for (int32_t i : ids) out.push_back(InstanceById(i));
        return out;
    }
    CInstance* Ref(const Value& v)
    {
        CInstance* found = nullptr;
        On(Manager(), [&] {
            if (instance_exists(v).Truth()) found = InstanceById(Value(v[id]).Int());
        });
        return found;
    }
    // Every piece's life state set, and its IsOpenForward given.
    void SetWalls(const std::vector<int64_t>& states, const kit::Script* open = &kNeverOpen)
    {
        const std::vector<CInstance*> walls = All(game::obj_brimble_wall);
        ASSERT_EQ(walls.size(), states.size());
        for (size_t i = 0; i < walls.size(); ++i) {
            const int64_t s = states[i];
            On(walls[i], [&] {
                death_state = integer(s);
                IsOpenForward = method(*open);
                game::destroy_hitbox();
            });
        }
    }
    // A still player whose own updates are held.
    CInstance* Player(double px, double py)
    {
        CInstance* p = MakePlayer(px, py, Value());
        if (p != nullptr) On(p, [] {
                state = NoOpFunction;
                pause_frames = 1e9;
            });
        Unpause();
        return p;
    }
    void MoveTo(CInstance* inst, double px, double py)
    {
        On(inst, [&] {
            x = px;
            y = py;
        });
    }
    // A laser in its least form: the heights the boss's drawing reads.
    void MakeLaser(CInstance* b)
    {
        On(b, [] {
            game::create_actor_instance(x, y, layer, game::obj_brimble_slime_laser, undefined);
        });
    }
    std::string StateName(CInstance* b)
    {
        std::string name = "other";
        On(b, [&] {
            const Value s = state;
            if (s == Value(main_state)) name = "main";
            if (s == Value(slazer_beam_align_state)) name = "align";
            if (s == Value(slazer_beam_fire_state)) name = "fire";
            if (s == Value(brimble_harmed_state)) name = "harmed";
        });
        return name;
    }
    double ArrayLength(CInstance* inst, const Var& var)
    {
        double n = -1;
        On(inst, [&] { n = array_length_b(var.get()).Real(); });
        return n;
    }
    double MV(const Var& var) { return Num(Manager(), var); }
};

// The fields a room start leaves, and the arena ini builds however the last
// attempt left it: the two pieces 0 and 1 alone, no cage, friend, laser or
// attacker, the HUD on.
TEST_F(BrimbleTest, IniRebuildsTheArenaFromAnyAttempt)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    struct Field {
        const Var* var;
        double value;
    };
    double tile = 0;
    On(b, [&] { tile = game::TileToDist(1).Real(); });
    const Field fields[] = {
        {&shield_radii, 74},    {&shield_orbit, 0.707},  {&shield_pieces, 2}, {&count, 2},      {&max_hits, 5},
        {&push_max, 9},         {&push_up, 3},           {&push_pad, 24},     {&zap_hold, 30},  {&laser_x, -4},
        {&laser_y, 12},         {&moving_dir, 1},        {&spd_base, 0.5},    {&flee_spd, 1.6}, {&puff_i, -1},
        {&move_dist, 6 * tile}, {&cage_stage, 0},        {&hits, 0},          {&cage, -4},
    };
    for (const Field& f : fields) EXPECT_DOUBLE_EQ(Num(b, *f.var), f.value) << f.var->name();
    EXPECT_DOUBLE_EQ(Num(b, shield_radii) + Num(b, push_pad), 98);
    EXPECT_EQ(Num(b, hurt_sprite), game::spr_brimble_hurt.index);
    EXPECT_TRUE(Truth(b, ignore_cull_test));
    EXPECT_EQ(StateName(b), "main");
    EXPECT_GT(Num(b, move_dist), 0);

    // A messy attempt: hits landed, a grown ring, a laser, an attacker, the cage
    // and its friends.
    MakeLaser(b);
    On(b, [] {
        hits = 3;
        shield_pieces = 5;
        shield_angle = 700;
        for (int i = 2; i < 5; ++i) {
            game::create_actor_instance(x, y, layer, game::obj_brimble_wall, Struct({{piece_number, integer(i)}}));
        }
        array_push(active_instances, game::create_actor_instance(x, y, layer, game::obj_brimble_flyer, undefined));
        cage = game::create_actor_instance(x, y, layer, game::obj_cage, undefined);
        array_push(friends, game::create_actor_instance(x, y, layer, game::obj_cage, undefined));
        const Value manager = game::QV;
        manager[show_hud] = false;
    });
    const Value attackers = Get(b, active_instances);
    On(b, [] { ini(); });
    const std::vector<CInstance*> walls = All(game::obj_brimble_wall);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(Num(walls[0], piece_number) + Num(walls[1], piece_number), 1);
    EXPECT_EQ(Num(walls[0], piece_number) * Num(walls[1], piece_number), 0);
    EXPECT_EQ(Count(game::obj_brimble_slime_laser), 0);
    EXPECT_EQ(Count(game::obj_brimble_flyer), 0);
    EXPECT_EQ(Count(game::obj_cage), 0);
    EXPECT_EQ(Num(b, shield_pieces), 2);
    EXPECT_EQ(Num(b, shield_angle), 0);
    EXPECT_EQ(Num(b, hits), 0);
    EXPECT_EQ(Num(b, cage), -4);
    EXPECT_EQ(ArrayLength(b, friends), 0);
    EXPECT_EQ(ArrayLength(b, active_instances), 0);
    bool same = false;
    On(b, [&] { same = Value(active_instances) == attackers; });
    EXPECT_TRUE(same) << "the attackers' list is emptied in place";
    EXPECT_TRUE(Truth(Manager(), show_hud));
}

// The boss's room is the one the player enters riding the plane, marked so
// by a tag of the room; no other room is.
TEST_F(BrimbleTest, OnlyTheBossRoomStartsOnThePlane)
{
    struct Case {
        kit::RoomAsset room;
        bool plane;
    };
    const Case cases[] = {{game::rm_brimble, true}, {game::rm_shrewy, false}, {game::rm_w0_l0_00, false},
                          {game::rm_title, false}};
    for (const Case& k : cases) {
        bool tagged = false;
        On(Manager(), [&] { tagged = asset_has_tags_b(Value(k.room), "plane_start"_s, 3).Truth(); });
        EXPECT_EQ(tagged, k.plane) << k.room.index;
    }
}

// "pressed" (and the water it draws) from the second landed hit while the
// boss lives.
TEST_F(BrimbleTest, PressedHoldsFromTheSecondHitUntilTheBossDies)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    struct Case {
        double hits;
        int64_t life;
        bool pressed;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true}, {4, 0, true}, {2, 1, false}, {3, 2, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE("hits " + Six(k.hits) + ", life " + std::to_string(k.life));
        On(b, [&] {
            hits = k.hits;
            death_state = integer(k.life);
        });
        RefreshSignals();
        bool status = false;
        On(b, [&] { status = Value(SignalBus)[GetSignalStatus_v]("pressed"_s).Truth(); });
        EXPECT_EQ(status, k.pressed);
        EXPECT_EQ(Truth(Manager(), should_draw_water), k.pressed);
    }
    On(b, [] { death_state = integer(0); });
}

// 600 frames of the main state against the model: the zoom to 384 x 216, the
// turn of 4 plus 0.75 per broken piece, the path's exact ends and the flight
// from the player, attackers every 91, 81 (exposed) and 86 frames, and the
// laser attack once the ring has passed more than 2 + count whole turns.
TEST_F(BrimbleTest, MainStateFollowsTheModelForSixHundredFrames)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    CInstance* p = Player(Sx - 300, Sy + 40);
    ASSERT_NE(p, nullptr);
    SetWalls({0, 0});
    double tile = 0;
    On(b, [&] { tile = game::TileToDist(1).Real(); });
    const double w0 = MV(cam_w), h0 = MV(cam_h);
    const int frames = 600;
    std::vector<std::string> args = {LH_BRIMBLE_MODEL,
                                     "frames=" + std::to_string(frames),
                                     "start=" + Six(Sy),
                                     "tile=" + Six(tile),
                                     "cam=" + Six(w0) + "," + Six(h0),
                                     "player=" + Six(Sy + 40),
                                     "event=201:2:2:0",
                                     "event=401:2:1:3:1000"};
    std::istringstream model(config_test::RunPython(args));
    double spawned_model = 0;
    for (int f = 1; f <= frames; ++f) {
        if (f == 201) SetWalls({kBroken, kBroken});
        if (f == 401) {
            SetWalls({0, kBroken});
            On(b, [] {
                hits = 3;
                shield_angle = 1000;
            });
        }
        const double before = ArrayLength(b, active_instances);
        ASSERT_TRUE(Frame());
        int frame = 0, dir = 0, timer = 0, spawned = 0;
        std::string st;
        double mw, mh, ma, my, mc;
        ASSERT_TRUE(model >> frame >> st >> mw >> mh >> ma >> my >> dir >> timer >> mc >> spawned) << "frame " << f;
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(StateName(b), st);
        ASSERT_NEAR(MV(cam_w), mw, 1e-6);
        ASSERT_NEAR(MV(cam_h), mh, 1e-6);
        ASSERT_NEAR(Num(b, shield_angle), ma, 1e-6);
        // The engine keeps an instance's position in single precision.
        ASSERT_NEAR(Num(b, y), my, 0.01);
        ASSERT_EQ(Num(b, moving_dir), dir);
        ASSERT_EQ(Num(b, timr), timer);
        ASSERT_EQ(Num(b, count), mc);
        ASSERT_EQ(ArrayLength(b, active_instances) - before, spawned);
        spawned_model += spawned;
        // Exposed, the boss has a hurtbox; otherwise none.
        bool box = false;
        On(b, [&] { box = game::hurtbox_exists().Truth(); });
        ASSERT_EQ(box, mc <= 0);
    }
    EXPECT_GE(spawned_model, 5);
}

// An attacker sent where its box does not reach back within the margin is
// removed by its own always-update, and the rest of its frame does not run
// on the removed instance.
TEST_F(BrimbleTest, AnAttackerOutOfTheWidenedViewGoesInItsFirstFrame)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    SetWalls({0, 0});
    const double right = MV(cam_x) + MV(cam_w);
    struct Case {
        double dx; // beyond the view's right edge
        bool kept;
    };
    const Case cases[] = {{40, true}, {80, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE("at " + Six(k.dx));
        On(b, [&] {
            const Value inst = game::create_actor_instance(right + k.dx, y, layer, game::obj_brimble_flyer,
                                                           Struct({{ignore_cull_test, true}}));
            kit::with(inst, [] { AddToAlwaysUpdateEvents(method(game::anon_40_6240_40_qvl_Script_anon_40_4379_40_qvl_Object_obj_boss_brimble_Create_0)); });
        });
        ASSERT_TRUE(Frame());
        EXPECT_EQ(Count(game::obj_brimble_flyer), k.kept ? 1 : 0);
        On(Manager(), [] { instance_destroy(game::obj_brimble_flyer); });
    }
}

// The shield's throw: once per entry into the reach, always left and up; the
// zap held at 30 while the player stays inside, then falling by one a frame.
TEST_F(BrimbleTest, TheShieldThrowsThePlayerOncePerEntry)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    SetWalls({0, 0});
    CInstance* p = Player(Sx + 200, Sy);
    ASSERT_NE(p, nullptr);
    struct Step {
        double dx;      // the player's offset from the boss, level with it
        bool thrown;    // thrown this frame
        double zap;     // zap_t after the frame
    };
    // The reach is 98 (74 + 24) but the ring breathes a little each frame.
    const Step steps[] = {{150, false, -1}, {60, true, 30}, {50, false, 30}, {-60, false, 30},
                          {150, false, 29}, {150, false, 28}, {-40, true, 30}, {200, false, 29}};
    for (const Step& s : steps) {
        SCOPED_TRACE("at " + Six(s.dx));
        const double by = Num(b, y);
        MoveTo(p, Num(b, x) + s.dx, by);
        On(p, [] {
            hspd = 0;
            vspd = 0;
        });
        ASSERT_TRUE(Frame());
        EXPECT_EQ(Num(p, hspd), s.thrown ? -9 : 0);
        EXPECT_EQ(Num(p, vspd), s.thrown ? -3 : 0);
        if (s.zap >= 0) { EXPECT_EQ(Num(b, zap_t), s.zap); }
    }
}

// The laser attack's charge: with a gap forward from the start the squash
// comes on the 21st frame, the puff on the 31st and the shot on the 62nd; a
// charge already under way skips what it has passed. Without a gap the ring
// only turns.
TEST_F(BrimbleTest, TheChargeKeepsItsMarksFromWhereTheTimerStands)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    struct Case {
        double timer;
        int squash, puff, fire; // the frame of each, 0 for none
    };
    const Case cases[] = {{0, 21, 31, 62}, {25, 0, 6, 37}, {45, 0, 0, 17}, {65, 0, 0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE("from " + Six(k.timer));
        On(b, [] { ini(); });
        SetWalls({0, kBroken}, &kAlwaysOpen);
        // Hidden: the least form of the new laser has no heights to draw by.
        On(b, [&] {
            timr = k.timer;
            state = slazer_beam_align_state;
            visible = false;
        });
        for (int f = 1; f <= k.fire; ++f) {
            ASSERT_TRUE(Frame());
            SCOPED_TRACE("frame " + std::to_string(f));
            if (f == k.squash) { EXPECT_GT(Num(b, ygum), 1.1); }
            if (f == k.squash - 1) { EXPECT_LT(Num(b, ygum), 1.01); }
            if (k.puff == 0) { EXPECT_EQ(Num(b, puff_i), -1); }
            if (f == k.puff) { EXPECT_GE(Num(b, puff_i), 0); }
            if (f == k.puff - 1) { EXPECT_EQ(Num(b, puff_i), -1); }
            if (f < k.fire) {
                ASSERT_EQ(StateName(b), "align");
                ASSERT_EQ(Count(game::obj_brimble_slime_laser), 0);
                EXPECT_NEAR(Num(b, shake), std::min(5.0, (k.timer + f - 1) / 14), 1e-9);
            }
        }
        EXPECT_EQ(StateName(b), "fire");
        const std::vector<CInstance*> lasers = All(game::obj_brimble_slime_laser);
        ASSERT_EQ(lasers.size(), 1u);
        EXPECT_EQ(Num(lasers[0], depth), Num(b, depth) - 1);
        EXPECT_EQ(Num(b, sprite_index), game::spr_brimble_fire.index);
        EXPECT_EQ(Num(b, timr), 0);
        EXPECT_EQ(Num(b, iangle), 0);
        // The fire state waits while the laser lives and ends on the first
        // frame that finds none.
        ASSERT_TRUE(Frame());
        EXPECT_EQ(StateName(b), "fire");
        On(Manager(), [] { instance_destroy(game::obj_brimble_slime_laser); });
        ASSERT_TRUE(Frame());
        EXPECT_EQ(StateName(b), "main");
    }
    // No gap: the search turn of 2, no shake, the timer still.
    On(b, [] { ini(); });
    SetWalls({0, 0}, &kNeverOpen);
    On(b, [] {
        timr = 40;
        shield_angle = 10;
        state = slazer_beam_align_state;
    });
    for (int f = 0; f < 5; ++f) ASSERT_TRUE(Frame());
    EXPECT_NEAR(Num(b, shield_angle), 20, 1e-9);
    EXPECT_EQ(Num(b, timr), 40);
    EXPECT_EQ(Num(b, shake), 0);
    EXPECT_EQ(StateName(b), "align");
}

// The hits: refused while out of play; tinks while the shield holds (one
// effect per 12 frames); blocked by a living piece; a landed one counts,
// grows the ring, ends the lasers and harms; the harm's three loops bring
// every piece back plus piece i; the fifth kills.
TEST_F(BrimbleTest, HitsTinkLandOrKillAsTheShieldStands)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    auto hit = [&](bool* fail, bool* skip, bool* combo) {
        Value r = Hit(b, Value(noone), 1, 0);
        On(b, [&] {
            *fail = Value(r[hit_fail]).Truth();
            *skip = Value(r[skip_hit]).Truth();
            *combo = Value(r[should_combo]).Truth();
        });
    };
    bool fail = false, skip = false, combo = false;

    // Out of play: skipped, nothing counted.
    On(b, [] { death_state = integer(1); });
    hit(&fail, &skip, &combo);
    EXPECT_TRUE(skip);
    EXPECT_FALSE(fail);
    On(b, [] { death_state = integer(0); });
    EXPECT_EQ(Num(b, hits), 0);

    // The shield holds: every hit fails; the tink's cool-down starts once.
    SetWalls({0, 0});
    On(b, [] { tink_t = 0; });
    hit(&fail, &skip, &combo);
    EXPECT_TRUE(fail);
    EXPECT_FALSE(combo);
    EXPECT_EQ(Num(b, tink_t), 12);
    ASSERT_TRUE(Frame());
    hit(&fail, &skip, &combo);
    EXPECT_TRUE(fail);
    EXPECT_EQ(Num(b, tink_t), 11) << "a second tink within 12 frames makes no effect";
    EXPECT_EQ(Num(b, hits), 0);

    // Count 0 but a living piece: neither flag, nothing counted.
    On(b, [] { count = 0; });
    hit(&fail, &skip, &combo);
    EXPECT_FALSE(fail);
    EXPECT_FALSE(skip);
    EXPECT_EQ(Num(b, hits), 0);

    // Landed hits, one by one, each followed by the harm to its end.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("hit " + std::to_string(n));
        std::vector<int64_t> broken(All(game::obj_brimble_wall).size(), kBroken);
        SetWalls(broken);
        ASSERT_TRUE(Frame());
        ASSERT_EQ(Num(b, count), 0);
        MakeLaser(b);
        const double rock_before = Num(b, rock_spd), pieces = Num(b, shield_pieces);
        hit(&fail, &skip, &combo);
        EXPECT_TRUE(skip);
        EXPECT_FALSE(fail);
        EXPECT_EQ(Num(b, hits), n);
        EXPECT_EQ(Num(b, shield_pieces), pieces + 1);
        EXPECT_NEAR(Num(b, rock_spd), rock_before + 5, 1e-9);
        EXPECT_EQ(Count(game::obj_brimble_slime_laser), 0);
        if (n == 5) {
            EXPECT_EQ(Num(b, death_state), 1);
            EXPECT_EQ(Num(b, count), 0);
            EXPECT_EQ(Count(game::obj_brimble_wall), 0);
            EXPECT_FALSE(Truth(Manager(), show_hud));
            break;
        }
        EXPECT_EQ(Num(b, count), pieces + 1);
        EXPECT_EQ(StateName(b), "harmed");
        // A hit in the same frame, before the recount, tinks.
        hit(&fail, &skip, &combo);
        EXPECT_TRUE(fail);
        EXPECT_EQ(Num(b, hits), n);
        int loops = 0;
        while (StateName(b) == "harmed" && loops < 2000) {
            ASSERT_TRUE(Frame());
            ++loops;
        }
        ASSERT_EQ(StateName(b), "main");
        EXPECT_EQ(Num(b, sprite_index), game::spr_brimble_idle.index);
        const std::vector<CInstance*> walls = All(game::obj_brimble_wall);
        ASSERT_EQ(walls.size(), static_cast<size_t>(pieces + 1));
        double numbers = 0, highest = 0;
        for (CInstance* w : walls) {
            EXPECT_EQ(Num(w, death_state), 3);
            numbers += Num(w, piece_number);
            highest = std::max(highest, Num(w, piece_number));
        }
        EXPECT_EQ(highest, pieces) << "the new piece takes the next index";
        EXPECT_EQ(numbers, pieces * (pieces + 1) / 2);
    }
}

// A harmed state whose sprite cannot move on (speed 0) still ends, after
// three frames, rather than holding the boss for ever.
TEST_F(BrimbleTest, AStillHarmedAnimationStillEnds)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    SetWalls({kBroken, kBroken});
    On(b, [] {
        ispeed = 0;
        anim_count = 0;
        state = brimble_harmed_state;
    });
    // The update runs the state before anything else moves the speed.
    On(b, [] { brimble_harmed_state(); });
    On(b, [] { brimble_harmed_state(); });
    EXPECT_EQ(StateName(b), "harmed");
    On(b, [] { brimble_harmed_state(); });
    EXPECT_EQ(StateName(b), "main");
    EXPECT_EQ(Count(game::obj_brimble_wall), 3);
}

// The drawing: a trail surface lost mid-zoom (the view's height in steps of
// 1.6875, so a fractional size) comes back cleared; the muzzle puff loops at
// its sprite's speed over the game's, the cage strip at a tenth of a frame,
// and the breath update moves the ring's radius and the frame counter.
TEST_F(BrimbleTest, TheDrawingKeepsItsSurfaceAndItsClocks)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    SetWalls({0, 0});
    CInstance* p = Player(Sx + 300, Sy);
    ASSERT_NE(p, nullptr);
    MakeLaser(b);
    On(b, [] {
        surface_free(shield_surf);
        const Value manager = game::QV;
        manager[cam_h] = 145.6875;
        puff_i = 0;
        zap_t = 30;
        cage = game::create_actor_instance(x, y, layer, game::obj_cage, undefined);
        cage_stage = 1;
        cage_i = 3.95;
        // Still: no state moves the view, the sprite or the attack.
        state = NoOpFunction;
    });
    const double r0 = Num(b, shield_radii), t0 = Num(b, timr2);
    const double puff_step = 15.0 / 60;
    for (int f = 1; f <= 6; ++f) {
        ASSERT_TRUE(Frame());
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_NEAR(Num(b, puff_i), std::fmod(puff_step * f, 4), 1e-9);
        EXPECT_NEAR(Num(b, cage_i), std::fmod(3.95 + 0.1 * f, 4), 1e-9);
    }
    bool exists = false;
    double height = 0;
    On(b, [&] {
        exists = surface_exists(shield_surf).Truth();
        height = surface_get_height_b(shield_surf).Real();
    });
    EXPECT_TRUE(exists);
    EXPECT_GE(height, 218);
    EXPECT_LE(height, 219);
    EXPECT_FALSE(Truth(b, shield_clear));
    EXPECT_EQ(Num(b, timr2), t0 + 6);
    double r = r0;
    for (int i = 0; i < 6; ++i) r -= std::cos((t0 + i) * 0.0416666) * 0.3;
    EXPECT_NEAR(Num(b, shield_radii), r, 1e-9);
}

// The application surface's pixels, four bytes each.
std::vector<uint8_t> AppPixels()
{
    const int32_t app = GR_Surface_GetApplicationSurface();
    const int32_t w = GR_Surface_GetWidth(app), h = GR_Surface_GetHeight(app);
    uint8_t* read = NativeTexture::ReadPixels(GR_Texture_GetNative(GR_Surface_GetTexture(app)), 0, 0, w, h);
    if (read == nullptr) return {};
    std::vector<uint8_t> out(read, read + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    MemoryManager_Free(read);
    return out;
}

// The arena's drawing keeps the trail surface's drawing and fade and the
// beam's shader pass to the pixels they can change, and leaves a beam
// surface that already holds its quad as it is. Frame by frame, with the
// trail building up from a clear surface, the beam resized, the view
// moved by a fraction of a pixel as the shake moves it and the boss moved,
// every pixel of the application surface is as the whole-view passes draw
// it with the beam surface drawn every frame.
TEST_F(BrimbleTest, TheArenaDrawsEveryPixelAsItsWholeViewPassesDo)
{
    KeepRasterizing();
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    SetWalls({0, 0});
    CInstance* p = Player(Sx + 70, Sy - 30);
    ASSERT_NE(p, nullptr);
    MakeLaser(b);
    CInstance* l = Ref(instance_find_b(game::obj_brimble_slime_laser, 0));
    ASSERT_NE(l, nullptr);
    On(b, [] { state = NoOpFunction; });
    constexpr int kFrames = 8;
    const auto run = [&](bool whole) {
        kit::pixel_boxes_set_whole(whole);
        Hold();
        On(b, [] {
            shield_clear = true;
            zap_t = zap_hold;
            puff_i = 0;
            x = Sx;
        });
        On(l, [] {
            curr_width_v = Value(max_width_v) * 0.5;
            curr_height_v = Value(max_height_v) * 0.5;
            timer_v = 0;
            poof_i_v = 0;
        });
        On(Manager(), [] { random_set_seed_b(11); });
        std::vector<std::vector<uint8_t>> frames;
        for (int f = 0; f < kFrames; ++f) {
            if (f == 3) On(l, [] { curr_width_v = Value(max_width_v) * 0.7; });
            if (f == 5) {
                On(Manager(), [] {
                    camera_set_view_pos(view_get_camera(0), Value(cam_x) + 0.4, Value(cam_y) - 0.6);
                });
            }
            if (f == 6) On(b, [] { x += 9; });
            // The reference draws its beam surface every frame.
            if (whole) {
                On(l, [] {
                    surface_set_target(surf_v);
                    surface_reset_target();
                });
            }
            On(Manager(), [] {
                surface_set_target(application_surface_g);
                camera_apply_b(view_get_camera(0));
                draw_clear_alpha(0x303030, 1);
            });
            On(b, [] { event_perform_b(8, 0); });
            On(l, [] { event_perform_b(8, 0); });
            On(Manager(), [] { surface_reset_target(); });
            frames.push_back(AppPixels());
        }
        kit::pixel_boxes_set_whole(false);
        return frames;
    };
    const std::vector<std::vector<uint8_t>> kept = run(false), whole = run(true);
    ASSERT_EQ(kept.size(), whole.size());
    for (size_t f = 0; f < kept.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(kept[f].size(), whole[f].size());
        ASSERT_FALSE(kept[f].empty());
        size_t differ = 0, drawn = 0, first = kept[f].size();
        for (size_t i = 0; i < kept[f].size(); i += 4) {
            if (std::memcmp(&kept[f][i], &whole[f][i], 4) != 0 && differ++ == 0) first = i / 4;
            if (whole[f][i] != 0x30 || whole[f][i + 1] != 0x30 || whole[f][i + 2] != 0x30) ++drawn;
        }
        EXPECT_EQ(differ, 0u) << "first at pixel " << first;
        EXPECT_GT(drawn, 1000u) << "the arena shows";
    }
    // The trail builds up: the last frame is not the first.
    EXPECT_NE(kept.front(), kept.back());
}

// The killing blow: the achievement, the sink of one pixel a frame with an
// explosion every 9 frames until a sprite height below the view, then the
// death's wait for the music and, 47 counted frames later, the arena
// cleared and the cage scene started.
TEST_F(BrimbleTest, TheDeathSinksWaitsForTheMusicAndClearsTheArena)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    SetWalls({0, 0});
    MakeLaser(b);
    On(b, [] {
        array_push(active_instances, game::create_actor_instance(x, y, layer, game::obj_brimble_flyer, undefined));
        timr = 3;
        const Value manager = game::QV;
        manager[in_bossfight] = true;
    });
    // The level music playing, as in the boss room: its fade must end the
    // death's wait, headless and without a sound device too.
    bool music = false;
    On(Manager(), [&] {
        const Value player = static_get(game::SoundPlayer);
        player[game::core::manager::PlayLevelTrack]();
        music = !Value(player[current_voice]).IsUndefined();
    });
    EXPECT_TRUE(music);
    {
        ConsoleCapture console;
        On(b, [] { KillActor(); });
        EXPECT_TRUE(console.Contains("ACH_BRIMBLE")) << console.Text();
    }
    EXPECT_EQ(Num(b, death_state), 1);
    EXPECT_EQ(Count(game::obj_brimble_wall), 0);
    EXPECT_FALSE(Truth(Manager(), show_hud));

    // Dying: the explosions come on the 6th frame (timr 3 -> 9) and every 9th.
    const double y0 = Num(b, y);
    int f = 0;
    std::vector<int> booms;
    double bottom = 0;
    while (Num(b, death_state) == 1 && f < 2000) {
        const int before = Count(game::obj_explosion);
        Hold();
        bottom = MV(cam_y) + MV(cam_h) + Num(b, sprite_height);
        ASSERT_TRUE(Frames(1));
        ++f;
        if (Count(game::obj_explosion) > before) booms.push_back(f);
        if (Num(b, death_state) == 1) { ASSERT_NEAR(Num(b, y), y0 + f, 1e-9); }
    }
    ASSERT_EQ(Num(b, death_state), 2);
    ASSERT_GE(booms.size(), 3u);
    EXPECT_EQ(booms[0], 6);
    for (size_t i = 1; i < booms.size(); ++i) EXPECT_EQ(booms[i] - booms[i - 1], 9);
    EXPECT_GT(Num(b, y), bottom);
    EXPECT_LE(Num(b, y) - 1, bottom);

    // Dead: shakes stop every frame; the music's fade (a headless run has
    // none playing, or one that still fades) ends the wait; then 47 frames.
    int dead = 0;
    while (Num(b, cage_stage) == 0 && dead < 3000) {
        On(Manager(), [] {
            ss_t = 20;
            ss_mag = 4;
        });
        ASSERT_TRUE(Frame());
        ++dead;
        ASSERT_EQ(MV(ss_t), 0);
        if (Num(b, cage_stage) == 0) { ASSERT_TRUE(Truth(Manager(), in_bossfight)); }
    }
    ASSERT_EQ(Num(b, cage_stage), 1) << "the cage scene never started";
    EXPECT_GE(dead, 47);
    EXPECT_FALSE(Truth(Manager(), in_bossfight));
    EXPECT_EQ(Count(game::obj_brimble_slime_laser), 0);
    EXPECT_EQ(Count(game::obj_brimble_flyer), 0);
    EXPECT_EQ(ArrayLength(b, active_instances), 0);
    EXPECT_EQ(Num(b, level_fade_out_ticks), 47);
}

// The cage scene: the cage eases down from above the view and takes hits
// only once at rest; its break makes 80 debris, 5 fragments and 3 friends
// once; the end-of-level object comes once, after more than 60 frames and
// the end of the tune.
TEST_F(BrimbleTest, TheCageSceneEndsTheLevelOnce)
{
    CInstance* b = Boss();
    ASSERT_NE(b, nullptr);
    On(b, [] {
        death_state = integer(2);
        y = y + 1000;
        cage_start();
    });
    CInstance* c = Ref(Get(b, cage));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Num(c, sprite_index), -1);
    EXPECT_NEAR(Num(c, y), MV(cam_y) - 20, 1e-9);
    auto cage_hit_result = [&]() {
        Value r;
        On(c, [&] { r = on_hit(0); });
        return r;
    };
    // Descending: no hurtbox, and a hit reaching on_hit is refused.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Num(b, cage_stage), 1);
    EXPECT_TRUE(cage_hit_result().Truth());
    int f = 0;
    while (Num(b, cage_stage) == 1 && f < 500) {
        ASSERT_TRUE(Frame());
        ++f;
    }
    ASSERT_EQ(Num(b, cage_stage), 2);
    // The view's centre is the stage's (Hold puts it there before each frame;
    // the manager's own camera moves it afterwards).
    const double rest = Sy + 40;
    EXPECT_LT(std::fabs(Num(c, y) - rest), 1);
    bool box = false;
    On(c, [&] { box = game::hurtbox_exists().Truth(); });
    EXPECT_TRUE(box);
    // The bob: 4 pixels about the rest point.
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(Frame());
        low = std::min(low, Num(c, y));
        high = std::max(high, Num(c, y));
    }
    EXPECT_NEAR(high - rest, 4, 0.05);
    EXPECT_NEAR(rest - low, 4, 0.05);

    // The break, then a second hit that changes nothing; with the view on
    // the stage, as plant pieces thrown off camera drop themselves.
    Hold();
    const int debris_before = Count(game::obj_plant_part);
    EXPECT_TRUE(cage_hit_result().IsUndefined());
    EXPECT_EQ(Num(b, cage_stage), 3);
    EXPECT_EQ(Count(game::obj_plant_part) - debris_before, 80);
    EXPECT_EQ(Count(game::obj_cage_fragments), 5);
    EXPECT_EQ(ArrayLength(b, friends), 3);
    EXPECT_EQ(Count(game::obj_cage), 4);
    EXPECT_EQ(Num(c, sprite_index), game::spr_cage_broken.index);
    EXPECT_TRUE(cage_hit_result().Truth());
    EXPECT_EQ(Count(game::obj_cage), 4);

    // The end: after more than 60 frames and the tune, object 58 once. Its
    // fade is taken back so the shared game stays in its room.
    CInstance* fader = InstanceOf("FADER");
    ASSERT_NE(fader, nullptr);
    const Value saved[] = {Get(fader, fade_pct_v), Get(fader, fade_pct_t_v), Get(fader, wait_v), Get(fader, state),
                           Get(fader, callback_v)};
    int end_frame = 0;
    for (int i = 1; i <= 3000 && end_frame == 0; ++i) {
        ASSERT_TRUE(Frame());
        if (Count(game::obj_cage_scene_end) > 0) end_frame = i;
    }
    ASSERT_GT(end_frame, 60);
    EXPECT_EQ(Num(b, cage_stage), 4);
    EXPECT_TRUE(Truth(Manager(), level_complete));
    On(fader, [&] {
        fade_pct_v = saved[0];
        fade_pct_t_v = saved[1];
        wait_v = saved[2];
        state = saved[3];
        callback_v = saved[4];
    });
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Frame());
    EXPECT_EQ(Count(game::obj_cage_scene_end), 1);
    EXPECT_EQ(Num(b, cage_stage), 4);
}

} // namespace

} // namespace brimble_test
