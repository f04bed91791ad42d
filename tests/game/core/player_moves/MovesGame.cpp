/*
 * Boots the sample game, or takes over the one an earlier test kept, and works out from the
 * sprites' boxes the height at which a player rests on the floor. Helpers then create instances
 * through the manager and run script code on a chosen instance. SetUp records the instance ids and
 * manager variables that TearDown returns to before it hands the game on, so what is created
 * before that record outlives the test.
 */
#include "tests/game/core/player_moves/MovesGame.h"

#include <cstdlib>

#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "game/core/PlayerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace moves_test {

namespace moves_game {

using namespace kit;
using namespace game::core::player;

Builtin sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, sprite_get_yoffset{"sprite_get_yoffset"},
    sprite_get_name{"sprite_get_name"}, audio_is_playing{"audio_is_playing"}, audio_stop_all{"audio_stop_all"};
Var kept_cam_x{"cam_x"}, kept_cam_y{"cam_y"}, kept_cam_w{"cam_w"}, kept_cam_h{"cam_h"}, kept_ss_t{"ss_t"},
    kept_ss_mag{"ss_mag"}, kept_pause_frames{"pause_frames"}, kept_combo{"combo"};

} // namespace moves_game

using namespace moves_game;

void MovesGame::SetUp()
{
    ManagerGame::SetUp();
    const bool kept = TakeKeptGame();
    if (!kept) {
        // SDL reads this variable when its audio starts, so it has to be set before EnableAudio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio_ResetForTest();
        DeviceChange_ResetForTest();
        EnableAudio();
        ASSERT_TRUE(BootSample());
    }
    // Every pose of the player has its feet at the same height, so the floor
    // holds it alike whatever sprite its mask follows.
    On(Manager(), [&] {
        feet_ = (sprite_get_bbox_bottom(game::spr_idle) + 1 - sprite_get_yoffset(game::spr_idle)).Real();
        for (const Value& s : {Value(game::spr_run), Value(game::spr_tumbo_air), Value(game::spr_tumbo_float),
                               Value(game::spr_tumbo_launched), Value(game::spr_tumbo_punch),
                               Value(game::spr_tumbo_punch_up)}) {
            EXPECT_EQ((sprite_get_bbox_bottom(s) + 1 - sprite_get_yoffset(s)).Real(), feet_);
        }
    });
    // The solid's top edge lies 8 above its centre: 3008 - 8 = 3000. With a feet_ of 12, say, the
    // player would rest at y 2988.
    restY_ = kFloorY - 8 - feet_;
    if (!kept) {
        // In a level the manager follows the player's camera object; the
        // title room's manager has had no target yet.
        On(Manager(), [&] { follow_target = game::obj_tumbo_cam; });
        MakeFloor(kFloorX, kFloorY, 40);
        AddToRoom();
    }
    // Taken after the floor and AddToRoom, so TearDown spares both; a kept game already has them
    // and skips that block.
    ids_ = InstanceIds();
    KeepManagerVars({&kept_cam_x, &kept_cam_y, &kept_cam_w, &kept_cam_h, &kept_ss_t, &kept_ss_mag,
                     &kept_pause_frames, &kept_combo});
}

void MovesGame::TearDown()
{
    // A game that has stopped, lost its manager or left the title room is not kept for the next
    // test.
    if (Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
        DestroyInstancesOtherThan(ids_);
        RestoreManagerVars();
        Silence();
        KeepGame();
    }
    ManagerGame::TearDown();
}

void MovesGame::MakeFloor(double atX, double atY, double xs)
{
    On(Manager(), [&] {
        const Value floor = instance_create_layer(atX, atY, "Instances"_s, game::obj_solid);
        floor[image_xscale] = xs;
    });
}

CInstance* MovesGame::MakePlayer(double atX)
{
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value p = instance_create_layer(atX, restY_, "Instances"_s, game::obj_tumbo);
        made = InstanceById(p.Int());
    });
    // Set once creation has finished, so it replaces any state the creation left.
    if (made != nullptr) On(made, [&] { state = Value(game::actor_state_normal); });
    return made;
}

// Returns the script error, empty if there was none, instead of failing the test itself.
std::string MovesGame::Step(CInstance* player, const Input& in)
{
    return RunOn(player, [&] {
        j_right = in.right;
        j_left = in.left;
        j_up = in.up;
        j_down = in.down;
        // Left and right held together cancel out: 1 - 1 = 0.
        j_hor = Value(in.right ? 1 : 0) - Value(in.left ? 1 : 0);
        j_jump_pressed = in.jump_pressed;
        j_jump_held = in.jump_held;
        j_action_pressed = in.action_pressed;
        j_action_held = in.action_held;
        // The state may assign a new one while it runs; the copy is what gets called, and the new
        // state waits for the next Step.
        const Value current = state;
        current();
    });
}

double MovesGame::Get(CInstance* instance, const kit::Var& variable)
{
    // Stays 0 if the read fails, which On also reports as a test failure.
    double out = 0;
    On(instance, [&] { out = variable.get().Real(); });
    return out;
}

std::string MovesGame::SpriteName(CInstance* instance)
{
    std::string name;
    On(instance, [&] { name = sprite_get_name(sprite_index).Text(); });
    return name;
}

bool MovesGame::Played(const Value& sound)
{
    bool playing = false;
    On(Manager(), [&] { playing = audio_is_playing(sound).Truth(); });
    Silence();
    return playing;
}

void MovesGame::Silence()
{
    On(Manager(), [&] { audio_stop_all(); });
}

} // namespace moves_test
