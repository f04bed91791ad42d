/*
 * Builds the stage for the brimble tests and clears it again. SetUp extends the base fixture and
 * pins the camera, the placing helpers then make a boss, pieces and players, and TearDown destroys
 * what is left before the base cleans up. Script work runs inside On with a chosen instance as
 * self, and results come out through captured locals. The camera position is derived from centre_,
 * so a test that changes it calls Hold or Frames to apply it.
 */
#include "tests/game/enemies/bosses/brimble_parts/PartsGame.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Files/Object/Instance.h"
#include "tests/game/support/ShaderRecorder.h"

namespace brimble_parts_test {

using namespace kit;
using namespace game::enemies::brimble_parts;

namespace {
Var push_gummy_stack_v{"push_gummy_stack"}, mask_index_v{"mask_index"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"};
} // namespace

void PartsGame::SetUp()
{
    // The base goes first because the steps below run on the manager. Passing undefined then takes
    // the game's own handler off.
    DestructiblesGame::SetUp();
    // A script error escaping a frame would end the process through the
    // game's crash handler, which answers "success".
    On(Manager(), [] { exception_unhandled_handler(undefined); });
    Hold();
}

void PartsGame::TearDown()
{
    // The manager can be null here, and then there is nothing to run the destroying on. Each kind
    // is an object, so one call removes all its instances.
    if (Manager() != nullptr) {
        On(Manager(), [] {
            for (const Value& kind :
                 {Value(game::obj_brimble_wall), Value(game::obj_brimble_slime_laser), Value(game::obj_brimble_spike),
                  Value(game::obj_brimble_flyer), Value(game::obj_brimble_swooper), Value(game::obj_brimble_dart),
                  Value(game::obj_plane), Value(game::obj_plane_exhaust), Value(game::obj_boss_brimble),
                  Value(game::obj_tumbo), Value(game::obj_onion_bonus), Value(game::obj_explosion)}) {
                instance_destroy(kind);
            }
        });
    }
    DestructiblesGame::TearDown();
}

CInstance* PartsGame::Boss(double px, double py, double pieces)
{
    CInstance* b = Place(game::obj_boss_brimble, px, py);
    if (b == nullptr) return nullptr;
    On(b, [&] {
        // The real boss brings its own squash queue; the least one borrows
        // the framework's, rebound to it.
        if (!variable_instance_exists(self, "AddGummy"_s).Truth()) {
            const Value donor = instance_create_depth(px, py, 0, game::obj_metal, Struct({{ignore_cull_test, true}}));
            gummies = Array();
            xgum = 1;
            ygum = 1;
            // Bound to self, the borrowed methods work on the boss's gummies, xgum and ygum, not
            // on the donor, which is destroyed just below.
            AddGummy = method_builtin(self, donor[AddGummy]);
            push_gummy_stack_v = method_builtin(self, donor[push_gummy_stack_v]);
            GummyGus = donor[GummyGus];
            instance_destroy(donor);
        }
        sprite_index = game::spr_brimble_wall;
        // The pieces' tests read the pieces' own drawing: the boss's stays out.
        visible = false;
        death_state = integer(4);
        shield_angle = 0;
        shield_pieces = pieces;
        shield_radii = 74;
        shield_orbit = 0.707;
        laser_x = -4;
        laser_y = 12;
        blaster_scale = 0.4;
        puff_off = 6;
        rock_spd = 0;
    });
    return b;
}

CInstance* PartsGame::Piece(double number, double px, double py)
{
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value p = game::create_actor_instance(px, py, "Instances"_s, game::obj_brimble_wall,
                                                    Struct({{piece_number, number}}));
        made = InstanceById(Value(p[id]).Int());
    });
    return made;
}

CInstance* PartsGame::Player(double px, double py, const Value& player_state)
{
    return MakePlayer(px, py, player_state);
}

void PartsGame::Circle(CInstance* piece)
{
    On(piece, [] { circle_state(); });
}

CInstance* PartsGame::Ref(const Value& v)
{
    CInstance* found = nullptr;
    On(Manager(), [&] {
        // The existence test comes first so that id is read only from a live instance; otherwise
        // found stays null.
        if (instance_exists(v).Truth()) found = InstanceById(Value(v[id]).Int());
    });
    return found;
}

std::vector<double> PartsGame::SoundsOf(const std::function<void()>& body)
{
    game_test::ShaderRecorder sounds({"audio_play_sound", "audio_play_sound_on"});
    body();
    std::vector<double> played;
    for (const game_test::ShaderRecorder::Call& call : sounds.Calls()) {
        // The emitter variant takes the emitter first, so its sound is argument 1, not 0.
        const size_t at = call.builtin == "audio_play_sound_on" ? 1 : 0;
        if (call.values.size() > at) played.push_back(call.values[at]);
    }
    return played;
}

void PartsGame::Hold()
{
    const double cx = centre_[0], cy = centre_[1];
    On(Manager(), [&] {
        using namespace game::core::manager;
        // Turns the centre into the view's top left corner: a centre of half the view's size gives
        // 0, 0. The targets get the same spot, leaving the camera no distance to travel.
        cam_x = cx - Value(cam_w) / 2;
        cam_y = cy - Value(cam_h) / 2;
        cam_xtar = cam_x;
        cam_ytar = cam_y;
        camera_set_view_pos(view_get_camera(0), cam_x, cam_y);
    });
}

bool PartsGame::Frames(int n)
{
    for (int i = 0; i < n; ++i) {
        // Stepping one frame at a time lets the view be pinned again before each. The last Hold
        // covers reads made after the loop; a failed frame returns without it.
        Hold();
        if (!DestructiblesGame::Frames(1)) return false;
    }
    Hold();
    return true;
}

std::string Fixed(double v)
{
    char text[64];
    // Negative zero equals 0, so it prints as "0.000000" without a sign, which matters where lines
    // are compared as text.
    std::snprintf(text, sizeof text, "%.6f", v == 0 ? 0.0 : v);
    return text;
}

} // namespace brimble_parts_test
