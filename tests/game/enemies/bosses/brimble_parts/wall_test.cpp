// The shield wall's pieces around a least boss: where a piece places itself
// on its arc, the gap that answers "open forward" and turns the ring, the
// push on the player, the boxes a piece gets back; the plane's refused hits
// with one sound a flash, the breaking hit and the spent attacker, the
// broken piece's hiding and the return with its gathering bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Files/Object/Instance.h"
#include "tests/game/enemies/bosses/brimble_parts/PartsGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace brimble_parts_test {
namespace {

using namespace kit;
using namespace game::enemies::brimble_parts;

constexpr double kPi = 3.14159265358979323846;
// The piece's sprite is 24 pixels high: it sits half that inside the ring.
constexpr double kInside = 74 * 0.707 - 12;

Var team_v{"team"}, destroy_on_hit_v{"destroy_on_hit"};

class BrimbleWallTest : public PartsGame {};

TEST_F(BrimbleWallTest, APieceSitsAtTheMiddleOfItsArcInsideTheRing)
{
    const struct {
        double pieces, angle, number;
        double mid; // the arc's middle, degrees
    } cases[] = {
        {2, 0, 0, 90},     // above the boss
        {2, 0, 1, 270},    // below
        {3, 30, 2, 330},   // the last of three, turned by 30
        {5, -400, 3, -148}, // a ring turned backwards past a whole turn
    };
    for (const auto& c : cases) {
        CInstance* boss = Boss(Sx, Sy, c.pieces);
        On(boss, [&] { shield_angle = c.angle; });
        CInstance* p = Piece(c.number, Sx + 300, Sy + 300);
        Circle(p);
        const double rad = c.mid * kPi / 180;
        // Positions are kept in single precision.
        EXPECT_NEAR(Num(p, x), Sx + kInside * std::cos(rad), 1e-3) << c.number << " of " << c.pieces;
        EXPECT_NEAR(Num(p, y), Sy - kInside * std::sin(rad), 1e-3) << c.number << " of " << c.pieces;
        EXPECT_NEAR(Num(p, iangle), c.mid + 90, 1e-9);
        EXPECT_EQ(Num(p, image_angle), 0);
        On(Manager(), [] {
            instance_destroy(game::obj_brimble_wall);
            instance_destroy(game::obj_boss_brimble);
        });
    }
}

TEST_F(BrimbleWallTest, OnlyABrokenPieceWithinFourDegreesOfForwardIsOpenAndTurnsTheRing)
{
    CInstance* boss = Boss();
    CInstance* p = Piece(1);
    const struct {
        double mid;
        int64_t life;
        bool open;
        double turn;
    } cases[] = {
        {176, 4, true, 4}, {184, 4, true, -4}, {175, 4, false, 0}, {185, 2, false, 0},
        {180, 0, false, 0}, // a whole piece never reports open
        {178, 3, true, 2},  // a returning piece leaves a gap too
        {180 + 720, 4, true, 0},
    };
    for (const auto& c : cases) {
        On(boss, [] { shield_angle = 100; });
        bool open = false;
        On(p, [&] {
            death_state = integer(c.life);
            // Piece 1 of two covers base + 180 to base + 360.
            open = IsOpenForward(c.mid - 270, 180).Truth();
        });
        EXPECT_EQ(open, c.open) << c.mid << " life " << c.life;
        EXPECT_NEAR(Num(boss, shield_angle), 100 + c.turn, 1e-9) << c.mid;
    }
}

TEST_F(BrimbleWallTest, EachFrameOfOverlapPushesThePlayerOutwardThroughThePieceByOne)
{
    CInstance* boss = Boss(Sx, Sy, 3);
    On(boss, [] { shield_angle = 30; });
    CInstance* p = Piece(2);
    Circle(p);
    const double px = Num(p, x), py = Num(p, y);
    CInstance* inside = Player(px, py, game::actor_state_plane);
    CInstance* clear = Player(px + 200, py, game::actor_state_plane);
    On(inside, [] {
        hspd = 1;
        vspd = -2;
    });
    Circle(p);
    // The arc's middle is at 330 degrees: outward is (cos 330, -sin 330).
    EXPECT_NEAR(Num(inside, hspd), 1 + std::cos(330 * kPi / 180), 1e-5);
    EXPECT_NEAR(Num(inside, vspd), -2 + 0.5, 1e-5);
    Circle(p);
    EXPECT_NEAR(Num(inside, hspd), 1 + 2 * std::cos(330 * kPi / 180), 1e-5);
    EXPECT_NEAR(Num(inside, vspd), -1, 1e-5);
    EXPECT_EQ(Num(clear, hspd), 0);
    EXPECT_EQ(Num(clear, vspd), 0);
}

TEST_F(BrimbleWallTest, ACirclingPieceGetsBackTheBoxesItLost)
{
    Boss();
    CInstance* p = Piece(0);
    bool boxes[2] = {true, true};
    auto look = [&] {
        On(p, [&] {
            boxes[0] = game::hitbox_exists().Truth();
            boxes[1] = game::hurtbox_exists().Truth();
        });
    };
    look();
    EXPECT_FALSE(boxes[0]) << "the set-up makes no boxes";
    EXPECT_FALSE(boxes[1]);
    Circle(p);
    look();
    EXPECT_TRUE(boxes[0]);
    EXPECT_TRUE(boxes[1]);
    CInstance* hb = Ref(Get(p, my_hitbox));
    ASSERT_NE(hb, nullptr);
    EXPECT_EQ(Num(hb, team_v), 1);
    EXPECT_EQ(Num(hb, sprite_index), game::spr_brimble_wall.index);
    EXPECT_FALSE(Truth(hb, destroy_on_hit_v));
    On(p, [] {
        game::destroy_hitbox();
        game::destroy_hurtbox();
    });
    Circle(p);
    look();
    EXPECT_TRUE(boxes[0]);
    EXPECT_TRUE(boxes[1]);
    // With its hitbox switched off a piece gets back only its hurtbox.
    On(p, [] {
        game::destroy_hitbox();
        game::destroy_hurtbox();
        hitbox_enabled = false;
    });
    Circle(p);
    look();
    EXPECT_FALSE(boxes[0]);
    EXPECT_TRUE(boxes[1]);
}

TEST_F(BrimbleWallTest, PiecesStartTheirAnimationByTheirNumberModFour)
{
    Boss();
    EXPECT_EQ(Num(Piece(1), node_i), 1);
    EXPECT_EQ(Num(Piece(5), node_i), 1);
    EXPECT_EQ(Num(Piece(6), node_i), 2);
    EXPECT_EQ(Num(Piece(0), node_i), 0);
}

TEST_F(BrimbleWallTest, ThePlaneIsRefusedWithOneSoundAndOneFlashPerTwelveFrames)
{
    Boss();
    CInstance* p = Piece(0);
    Circle(p);
    CInstance* rider = Player(Sx + 400, Sy, game::actor_state_plane);
    int results = 0, refused = 0;
    std::vector<double> sounds = SoundsOf([&] {
        for (int i = 0; i < 24; ++i) {
            const Value r = Hit(p, Id(rider), 1, 0);
            ++results;
            On(Manager(), [&] {
                if (is_struct(r).Truth() && Value(r[hit_fail]).Truth() && Value(r[force_hit]).Truth()) ++refused;
            });
            if (i == 0) {
                EXPECT_EQ(Num(p, hurt_t), 12);
            }
            Frames(1);
        }
    });
    EXPECT_EQ(refused, results);
    // "coin_sweat" plays the grind mount's sound.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), game::snd_grind_mount.index), 2)
        << "one coin sound for each of the two flashes";
    EXPECT_EQ(Num(p, death_state), 0) << "the plane never breaks a piece";
    EXPECT_EQ(Num(p, hits), 0);
}

TEST_F(BrimbleWallTest, AnotherAttackerBreaksThePieceAndIsSpentLeavingAnOnion)
{
    CInstance* boss = Boss();
    CInstance* p = Piece(0);
    Circle(p);
    On(p, [] { hurt_t = 5; }); // a flash already running restarts
    CInstance* flyer = Place(game::obj_brimble_flyer, Sx + 40, Sy + 10);
    const double piece_depth = Num(p, depth);
    Value r;
    std::vector<double> sounds = SoundsOf([&] { r = Hit(p, Id(flyer), 0, 180); });
    EXPECT_TRUE(r.IsUndefined()) << "the hit lands";
    EXPECT_FALSE(sounds.empty()) << "the explosion sounds";
    EXPECT_EQ(Num(p, death_state), 2);
    EXPECT_EQ(Num(p, hits), 1);
    EXPECT_EQ(Num(p, hurt_t), 12);
    // The attacker: spent and out.
    EXPECT_EQ(Num(flyer, death_state), 2);
    EXPECT_EQ(Num(flyer, hits), Num(flyer, max_hits));
    EXPECT_EQ(Num(flyer, timr), 100000);
    ASSERT_EQ(Count(game::obj_onion_bonus), 1);
    CInstance* onion = InstanceOf("obj_onion_bonus");
    EXPECT_EQ(Num(onion, hspeed), -2);
    EXPECT_TRUE(Truth(onion, spawned));
    EXPECT_EQ(Num(onion, x), Sx + 40);
    // The explosion, in front of the piece, on no combo.
    ASSERT_EQ(Count(game::obj_explosion), 1);
    CInstance* boom = InstanceOf("obj_explosion");
    EXPECT_EQ(Num(boom, sprite_index), 209);
    EXPECT_EQ(Num(boom, hb_team), 3);
    EXPECT_FALSE(Truth(boom, triggers_combo));
    EXPECT_EQ(Num(boom, depth), piece_depth - 2);
    EXPECT_GT(Count(game::obj_metal), 0) << "metal debris";
    // The boss wobbles.
    EXPECT_NEAR(Num(boss, xgum), 1.35, 1e-9);
    EXPECT_NEAR(Num(boss, ygum), 0.75, 1e-9);
    EXPECT_NEAR(std::fabs(Num(boss, rock_spd)), 3.5, 1e-9);
    On(boss, [] {
        const Value q = gummies;
        const int n = array_length(q).Int();
        ASSERT_GE(n, 2);
        EXPECT_EQ(Value(q[n - 2])[xgum_target].get().Real(), 0.85);
        EXPECT_EQ(Value(q[n - 2])[ygum_target].get().Real(), 1.15);
        EXPECT_EQ(Value(q[n - 1])[xgum_target].get().Real(), 1);
    });
    double pause = 0, shake = 0;
    On(Manager(), [&] {
        pause = Value(pause_frames).Real();
        shake = Value(game::core::manager::ss_t).Real();
    });
    EXPECT_GE(pause, 8);
    EXPECT_GE(shake, 6);
}

TEST_F(BrimbleWallTest, RefusedHitsChangeNothing)
{
    Boss();
    // An attacker that has spent its hits bounces off a whole piece.
    CInstance* p = Piece(0);
    Circle(p);
    CInstance* spent = Place(game::obj_brimble_flyer, Sx + 40, Sy);
    On(spent, [] { hits = max_hits; });
    const Value r1 = Hit(p, Id(spent), 0, 0);
    EXPECT_TRUE(r1.Kind() == KIND_BOOL && r1.Truth());
    EXPECT_EQ(Num(p, death_state), 0);
    EXPECT_EQ(Num(p, hurt_t), 0);
    EXPECT_EQ(Num(spent, death_state), 0);
    // A piece that is not whole refuses anything.
    CInstance* fresh = Place(game::obj_brimble_flyer, Sx + 40, Sy);
    for (int64_t life : {2, 3, 4}) {
        On(p, [&] { death_state = integer(life); });
        const Value r = Hit(p, Id(fresh), 0, 0);
        EXPECT_TRUE(r.Kind() == KIND_BOOL && r.Truth()) << life;
    }
    EXPECT_EQ(Num(fresh, death_state), 0);
    EXPECT_EQ(Count(game::obj_onion_bonus), 0);
}

TEST_F(BrimbleWallTest, ABrokenPieceShowsItsFlashThenHidesAndAWholeOneStaysShown)
{
    Boss();
    CInstance* broken = Piece(0);
    CInstance* flashed = Piece(1);
    Circle(broken);
    Circle(flashed);
    CInstance* flyer = Place(game::obj_brimble_flyer, Sx + 300, Sy);
    CInstance* rider = Player(Sx + 400, Sy, game::actor_state_plane);
    Hit(broken, Id(flyer), 0, 0);
    Hit(flashed, Id(rider), 1, 0);
    // The break's screen pause holds the death phase back 8 frames; the
    // flash runs on in the drawing.
    Frames(11);
    // The death callback ran once: no boxes, out of play, still shown.
    EXPECT_EQ(Num(broken, death_state), 4);
    EXPECT_TRUE(Ref(Get(broken, my_hitbox)) == nullptr);
    EXPECT_TRUE(Ref(Get(broken, my_hurtbox)) == nullptr);
    EXPECT_TRUE(Truth(broken, visible)) << "eleven flash frames drawn";
    EXPECT_EQ(Num(broken, hurt_t), 1);
    Frames(1);
    EXPECT_FALSE(Truth(broken, visible)) << "hidden after the twelfth";
    EXPECT_EQ(Num(flashed, hurt_t), 0);
    EXPECT_TRUE(Truth(flashed, visible));
    EXPECT_EQ(Num(flashed, death_state), 0);
}

TEST_F(BrimbleWallTest, TheAnimationRunsAtTheSpritesOwnSpeedAndWrapsAtTheDrawnSpritesFrames)
{
    Boss();
    CInstance* p = Piece(0);
    Circle(p);
    // Both looks play at 15 frames a second: a quarter frame each game
    // frame; the hurt look has 2 frames, the normal one 4.
    const struct {
        double hurt, node, after;
    } cases[] = {{0, 1, 1.25}, {0, 3.9, 0.15}, {1, 1.9, 0.15}, {5, 1.5, 1.75}};
    for (const auto& c : cases) {
        On(p, [&] {
            hurt_t = c.hurt;
            node_i = c.node;
        });
        Frames(1);
        EXPECT_NEAR(Num(p, node_i), c.after, 1e-9) << c.hurt << " " << c.node;
    }
    // The flash ended on the hurt look's frame 0.15: the normal look goes on.
    On(p, [] {
        hurt_t = 1;
        node_i = 1.9;
    });
    Frames(2);
    EXPECT_NEAR(Num(p, node_i), 0.4, 1e-9);
    EXPECT_TRUE(Truth(p, visible)) << "a whole piece stays shown when its flash ends";
}

TEST_F(BrimbleWallTest, TheReturnGathersFifteenBitsAndEndsTogetherWithOneSound)
{
    CInstance* boss = Boss();
    CInstance* pieces[3] = {Piece(0), Piece(1), Piece(2)};
    const double offsets[3] = {-2, 0, 2};
    for (int i = 0; i < 3; ++i) {
        CInstance* p = pieces[i];
        On(p, [&] {
            r_offset = offsets[i];
            hits = 1;
            death_state = integer(3);
        });
    }
    (void)boss;
    game_test::ShaderRecorder calls({"instance_create_depth", "audio_play_sound", "audio_play_sound_on"});
    int first_bit_frame = 0, bits = 0, returns = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        const size_t before = calls.Calls().size();
        Frames(1);
        for (size_t i = before; i < calls.Calls().size(); ++i) {
            const auto& c = calls.Calls()[i];
            if (c.builtin == "instance_create_depth" && c.values.size() > 3 && c.values[3] == game::obj_metal.index) {
                ++bits;
                if (first_bit_frame == 0) first_bit_frame = frame;
            }
            if (c.builtin != "instance_create_depth") ++returns;
        }
        if (frame < 120) {
            for (CInstance* p : pieces) ASSERT_EQ(Num(p, death_state), 3) << "frame " << frame;
        }
    }
    EXPECT_EQ(bits, 45) << "fifteen for each piece";
    EXPECT_EQ(first_bit_frame, 1) << "offset 0's first bit on the first frame";
    EXPECT_EQ(returns, 1) << "one return sound for the pieces that start together";
    for (CInstance* p : pieces) {
        EXPECT_EQ(Num(p, death_state), 0);
        EXPECT_TRUE(Truth(p, visible));
        EXPECT_EQ(Num(p, hits), 0);
        EXPECT_EQ(Num(p, respawn_timer), 0);
    }
    EXPECT_EQ(Count(game::obj_metal), 0) << "every gathering bit gone at the end";
}

TEST_F(BrimbleWallTest, APieceWithOffsetTwoSpawnsItsFirstBitOnItsThirdFrame)
{
    Boss();
    CInstance* p = Piece(0);
    On(p, [] {
        r_offset = 2;
        death_state = integer(3);
    });
    game_test::ShaderRecorder calls({"instance_create_depth"});
    auto bits = [&] {
        int n = 0;
        for (const auto& c : calls.Calls()) n += c.values.size() > 3 && c.values[3] == game::obj_metal.index;
        return n;
    };
    Frames(2);
    EXPECT_EQ(bits(), 0);
    EXPECT_FALSE(Truth(p, visible));
    Frames(1);
    EXPECT_EQ(bits(), 1);
    // The bits close in on the boss from wherever they start, and go there.
    Frames(60);
    double far = 0;
    On(Manager(), [&] {
        with(game::obj_metal, [&] { far = std::max(far, distance_to_object(game::obj_boss_brimble).Real()); });
    });
    EXPECT_LT(far, 74 + 16 + 1);
    Frames(57);
    EXPECT_EQ(bits(), 15);
    EXPECT_EQ(Num(p, death_state), 0);
}

} // namespace
} // namespace brimble_parts_test
