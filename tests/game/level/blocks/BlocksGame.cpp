/*
 * Boots one sample game for the whole suite and hands each test a cleared stage on it. The first
 * SetUp creates a Stage, kept in file-level state, and later tests reuse it through their own
 * fixture objects. Place notes the id of each instance it makes, and TearDown has Clear destroy
 * those and reset what the manager holds. TearDownTestSuite deletes the shared game.
 */
#include "tests/game/level/blocks/BlocksGame.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "tests/game/support/ShaderRecorder.h"

namespace blocks_test {

using namespace kit;
using namespace game::level::blocks;

namespace {
Var ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"};
Builtin audio_stop_all{"audio_stop_all"},
    instance_activate_layer{"instance_activate_layer"};
} // namespace

// The suite's shared game: a fixture object outside the tests that lives
// from the suite's first test to its end.
class BlocksGame::Stage : public BlocksGame {
public:
    // gtest leaves TestBody pure virtual, so it needs a body here before SetUp can create a Stage
    // with new.
    void TestBody() override {}
    using BlocksGame::Boot;
    bool Run(int n) { return RunFrames(n); }
};

namespace {
BlocksGame* sharedGame = nullptr;
// Kept apart from the pointer so that a failed boot is remembered: sharedGame is then set, no
// later test boots again, and each one stops at the assertion in SetUp.
bool sharedBooted = false;
} // namespace

bool BlocksGame::Boot()
{
    // Set before EnableAudio, since SDL reads the variable when it picks its audio driver; the 1
    // replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    DeviceChange_ResetForTest();
    EnableAudio();
    if (!BootSample()) return false;
    // A level room has the layer the impacts are made on; the title room
    // does not.
    return RunOn(Manager(), [] {
               // RunOn gives back the script error's text, so an empty string means the layer step
               // succeeded. The check for the layer keeps a second one of that name from being
               // made.
               if (!layer_exists("decals"_s)) layer_create(0, "decals"_s);
           }) == "";
}

void BlocksGame::SetUp()
{
    ManagerGame::SetUp();
    if (sharedGame == nullptr) {
        auto* stage = new Stage;
        // Stored before Boot runs, so TearDownTestSuite frees the stage even when booting fails.
        sharedGame = stage;
        sharedBooted = stage->Boot();
    }
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot";
    LookAtStage();
}

void BlocksGame::LookAtStage()
{
    // Effects are made only in view.
    On(Manager(), [] {
        using namespace game::core::manager;
        // The camera position is the view's top-left corner, so half the view is taken off the
        // stage's middle: a view 400 wide would put cam_x at 4000 - 200 = 3800.
        cam_x = Bx - Value(cam_w) / 2;
        cam_y = By - Value(cam_h) / 2;
    });
}

bool BlocksGame::Frames(int n)
{
    // The cast holds because SetUp stores nothing but a Stage in sharedGame. Frames run on the
    // object that booted the game, not on the current test's fixture.
    return static_cast<Stage*>(sharedGame)->Run(n);
}

std::vector<double> BlocksGame::SoundsOf(const std::function<void()>& body)
{
    game_test::ShaderRecorder sounds({"audio_play_sound", "audio_play_sound_on"});
    body();
    std::vector<double> played;
    for (const game_test::ShaderRecorder::Call& call : sounds.Calls()) {
        // On an emitter, the sound comes second.
        const size_t at = call.builtin == "audio_play_sound_on" ? 1 : 0;
        if (call.values.size() > at) played.push_back(call.values[at]);
    }
    return played;
}

void BlocksGame::TearDown()
{
    // Clear runs script on the manager, so it is skipped when the boot failed or no manager is
    // left.
    if (sharedBooted && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

void BlocksGame::TearDownTestSuite()
{
    delete sharedGame;
    sharedGame = nullptr;
    sharedBooted = false;
}

CInstance* BlocksGame::Place(const Value& object, double px, double py, const Before& before)
{
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value vars = Struct({});
        // The variables travel in the struct given to the create call, because setting them on the
        // finished instance would be too late for its Create event.
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = instance_create_layer(px, py, "Instances"_s, object, vars);
        made = InstanceById(i.Int());
        placed_.push_back(i.Int());
    });
    return made;
}

CInstance* BlocksGame::MakePlayer(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p != nullptr) {
        // Runs after Place has returned, so these values replace whatever Create set.
        On(p, [] {
            mask_index = game::spr_idle;
            state = Value(game::actor_state_normal);
            hspd = 0;
            vspd = 0;
        });
    }
    return p;
}

BlocksGame::Box BlocksGame::PlayerBox(CInstance* player)
{
    Box b{};
    On(player, [&] {
        // Offsets from the position, so they hold wherever the player is moved: at x 4000 with
        // bbox_left 3992, left is -8.
        b.left = Value(bbox_left).Real() - Value(x).Real();
        b.top = Value(bbox_top).Real() - Value(y).Real();
        b.right = Value(bbox_right).Real() - Value(x).Real();
        b.bottom = Value(bbox_bottom).Real() - Value(y).Real();
    });
    return b;
}

double BlocksGame::Get(CInstance* instance, const Var& variable)
{
    double out = 0;
    // A script error here fails the test through On and leaves the result at 0.
    On(instance, [&] { out = variable.get().Real(); });
    return out;
}

double BlocksGame::PauseFrames()
{
    return Get(Manager(), game::core::manager::pause_frames);
}

double BlocksGame::ShakeTime()
{
    return Get(Manager(), ss_t_v);
}

double BlocksGame::ShakeMagnitude()
{
    return Get(Manager(), ss_mag_v);
}

void BlocksGame::Calm()
{
    On(Manager(), [] {
        game::core::manager::pause_frames = 0;
        ss_t_v = 0;
        ss_mag_v = 0;
        game::core::manager::is_system_paused = false;
        audio_stop_all();
    });
}

void BlocksGame::Clear()
{
    On(Manager(), [&] {
        // A deactivated instance is out of reach of instance_destroy.
        instance_activate_layer(layer_get_id("Instances"_s));
        if (layer_exists("solids"_s)) instance_activate_layer(layer_get_id("solids"_s));
        for (int32_t id : placed_) instance_destroy(integer(id));
        instance_destroy(game::obj_solid);
        instance_destroy(game::HITBOX);
        instance_destroy(game::HURTBOX);
        instance_destroy(game::obj_impact);
        instance_destroy(game::obj_onion);
        // Lists a test filled by hand go with the instances they call.
        using namespace game::core::manager;
        array_resize(premain_update_cbs, 0);
        array_resize(player_respawn_cbs, 0);
    });
    placed_.clear();
    // Last, so that a pause, shake or sound started while the instances were being destroyed is
    // reset too.
    Calm();
}

} // namespace blocks_test
