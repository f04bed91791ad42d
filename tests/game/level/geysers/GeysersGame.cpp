/*
 * Gives the geyser suites their shared steps for placing pieces, driving them and reading them
 * back. Engine work runs in closures passed to OnManager or RunOn, with the manager or one
 * instance as self, and results leave through locals captured by reference. RunOn yields an error
 * text, so the helpers expect an empty string and turn a script error into a test failure without
 * ending the test. ModelLines stands apart: it runs the Python model whose lines a cycle is
 * compared with.
 */
#include "tests/game/level/geysers/GeysersGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "tests/game/config/ConfigGame.h"

namespace geysers_test {

using namespace kit;
using namespace game::level::geysers;

namespace {
Builtin audio_is_playing_b{"audio_is_playing"}, audio_stop_all_b{"audio_stop_all"},
    instance_number_b{"instance_number"}, instance_find_b{"instance_find"};
// All of these go to StartShared in SetUp, which puts them back between tests. A manager variable
// that a new test changes belongs in that list too.
Var no_hit_v{"no_hit"}, ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"}, ss_x_v{"ss_x"}, ss_y_v{"ss_y"}, combo_v{"combo"},
    player_lives_v{"player_lives"}, pause_frames_v{"pause_frames"}, cam_x_v{"cam_x"}, cam_y_v{"cam_y"},
    cam_w_v{"cam_w"}, cam_h_v{"cam_h"};
} // namespace

void GeysersGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(StartShared(
                    [this] {
                        // A sound's voice can be seen playing.
                        setenv("SDL_AUDIODRIVER", "dummy", 1);
                        // The driver name must be in the environment before EnableAudio, because
                        // SDL reads it when audio starts.
                        Audio_ResetForTest();
                        DeviceChange_ResetForTest();
                        EnableAudio();
                        return BootSample() && EmptyTitleRoom();
                    },
                            {&no_hit_v, &ss_t_v, &ss_mag_v, &ss_x_v, &ss_y_v, &combo_v, &player_lives_v, &pause_frames_v,
                             &cam_x_v, &cam_y_v, &cam_w_v, &cam_h_v}))
        << "the suite's game did not boot";
}

CInstance* GeysersGame::Place(const Value& object, double px, double py, const Vars& before)
{
    CInstance* made = nullptr;
    // The struct's values are set before Create runs, so Create can derive from them: image_yscale
    // 10 gives a column of 10 * 16 = 160 pixels. Setting them on the returned instance would be
    // too late for that.
    OnManager([&] {
        const Value vars = Struct({});
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = instance_create_depth(px, py, 0, object, vars);
        made = InstanceById(i.Int());
    });
    return made;
}

CInstance* GeysersGame::MakePlayer(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    EXPECT_EQ(RunOn(p, [] {
                  mask_index = game::spr_solid;
                  state = Value(game::actor_state_normal);
                  death_state = integer(ALIVE);
                  is_swole = false;
                  hspd = 0;
                  vspd = 0;
              }),
              "");
    return p;
}

CInstance* GeysersGame::MakeButton()
{
    // This is x = 1100, well outside a column standing at kX.
    return Place(game::obj_button, kX - 900, kY);
}

void GeysersGame::Press(CInstance* button, bool on)
{
    HoldDown(button, on);
}

void GeysersGame::Call(CInstance* instance, const Var& method)
{
    EXPECT_EQ(RunOn(instance, [&] { method(); }), "") << method.name();
}

std::string GeysersGame::StateName(CInstance* geyser)
{
    // Stays "other" when the state equals none of the geyser's own four methods.
    std::string name = "other";
    EXPECT_EQ(RunOn(geyser, [&] {
                  const Value s = state;
                  if (s == Value(pressure_build_up_state)) name = "build";
                  if (s == Value(awaiting_trigger_state)) name = "wait";
                  if (s == Value(launching_state)) name = "launch";
                  if (s == Value(retreating_state)) name = "retreat";
              }),
              "");
    return name;
}

bool GeysersGame::Signal(CInstance* geyser, const char* name)
{
    bool on = false;
    EXPECT_EQ(RunOn(geyser, [&] { on = Value(Value(SignalBus)[GetSignalStatus](Value::String(name))).Truth(); }), "");
    return on;
}

bool GeysersGame::Exists(CInstance* instance)
{
    return IsLiveInstance(instance);
}

bool GeysersGame::Exists(int32_t id)
{
    bool alive = false;
    OnManager([&] { alive = instance_exists(integer(id)).Truth(); });
    return alive;
}

int GeysersGame::Count(const Value& object)
{
    int n = 0;
    OnManager([&] { n = instance_number_b(object).Int(); });
    return n;
}

CInstance* GeysersGame::Newest(const Value& object)
{
    // Ids grow with each creation, so the largest marks the newest whatever order instance_find
    // uses. With no instances it stays -1 and the result is null.
    int32_t newest = -1;
    OnManager([&] {
        const int total = instance_number_b(object).Int();
        for (int i = 0; i < total; ++i) newest = std::max(newest, Value(instance_find_b(object, i)[id]).Int());
    });
    return newest < 0 ? nullptr : InstanceById(newest);
}

int GeysersGame::FreshDrops(const Value& object)
{
    // Only meaningful after a whole frame, which ages the older drops. Without frames they stay at
    // 0 and would be counted again.
    int n = 0;
    OnManager([&] {
        const int total = instance_number_b(object).Int();
        for (int i = 0; i < total; ++i) {
            if (Value(instance_find_b(object, i)[timr]) == Value(0)) ++n;
        }
    });
    return n;
}

double GeysersGame::DeltaTime()
{
    return Num(Manager(), delta_time);
}

bool GeysersGame::Step(int n)
{
    return RunFrames(n);
}

void GeysersGame::RunEvent(CInstance* instance, void (*event)())
{
    EXPECT_EQ(RunOn(instance, [&] { event(); }), "");
}

void GeysersGame::SetCamera(double cx, double cy, double cw, double ch)
{
    OnManager([&] {
        cam_x_v = cx;
        cam_y_v = cy;
        cam_w_v = cw;
        cam_h_v = ch;
    });
}

bool GeysersGame::Played(const Value& sound)
{
    bool playing = false;
    // Ask before stopping, since the stop silences every sound. A second call for another sound
    // over the same stretch would therefore get false.
    OnManager([&] {
        playing = audio_is_playing_b(sound).Truth();
        audio_stop_all_b();
    });
    return playing;
}

std::vector<std::string> ModelLines(const std::string& caseJson)
{
    // Empty output gives no lines, which the caller's size check catches.
    std::istringstream out(config_test::RunPython({LH_GEYSERS_MODEL, caseJson}));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace geysers_test
