// The screen shake in play rumbles the player's pad: on the sample game as
// it ships, with the player on a virtual controller, a shake of n steps
// queues a 16 ms constant event in each of its steps (from the manager's
// Step), each mixed in the next library frame, so the pad is sent n
// consecutive frames of speeds and then zeros once the shake's end stops
// the queue; the controller's own rumble log ends stopped.

#include <SDL.h>

#include <algorithm>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValue.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace {

namespace shake_play {

struct Sent {
    double device, left, right;
};
std::vector<Sent> sent;
TRoutine engineVibration = nullptr;

// gamepad_set_vibration as the engine has it, each call noted.
void NoteVibration(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (argc >= 3) sent.push_back({RValue_AsReal(args[0]), RValue_AsReal(args[1]), RValue_AsReal(args[2])});
    engineVibration(result, self, other, argc, args);
}

std::vector<std::pair<uint16_t, uint16_t>> rumble;
int SDLCALL RecordRumble(void*, Uint16 low, Uint16 high)
{
    rumble.emplace_back(low, high);
    return 0;
}

} // namespace shake_play

class ShakeInPlayTest : public manager_test::ManagerGame {
protected:
    void TearDown() override
    {
        if (shake_play::engineVibration != nullptr) Function_Replace("gamepad_set_vibration", shake_play::engineVibration);
        shake_play::engineVibration = nullptr;
        Stop();
        if (pad_ != nullptr) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
            SDL_JoystickClose(pad_);
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
            }
        }
        ManagerGame::TearDown();
    }

    void AttachPad()
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = 15;
        desc.name = "Virtual Rumble Controller";
        desc.Rumble = shake_play::RecordRumble;
        pad_ = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }

    // The speeds sent to slot 0 in the frame run.
    std::pair<double, double> Frame()
    {
        shake_play::sent.clear();
        EXPECT_TRUE(RunFrames(1));
        std::pair<double, double> speeds{-1, -1};
        int calls = 0;
        for (const auto& s : shake_play::sent) {
            if (s.device != 0) continue;
            speeds = {s.left, s.right};
            ++calls;
        }
        EXPECT_EQ(calls, 1) << "one send a frame";
        return speeds;
    }

    SDL_Joystick* pad_ = nullptr;
};

TEST_F(ShakeInPlayTest, AShakeOfNStepsRumblesThePadForNFramesThenStops)
{
    ASSERT_NO_FATAL_FAILURE(AttachPad());
    ASSERT_TRUE(BootSample());
    bool connected = false;
    for (int i = 0; i < 120 && !connected; ++i) {
        ASSERT_TRUE(RunFrames(1));
        RunOn(Manager(), [&] { connected = game::InputVibrateGetSupported(0).Truth() || game::InputDeviceIsConnected(0).Truth(); });
    }
    ASSERT_TRUE(connected) << "the controller connected";
    EXPECT_EQ(RunOn(Manager(), [] { game::InputPlayerSetDevice(0); }), "");
    ASSERT_TRUE(RunFrames(2));
    bool supported = false;
    RunOn(Manager(), [&] { supported = game::InputVibrateGetSupported(0).Truth(); });
    ASSERT_TRUE(supported);

    int32_t id = -1;
    ASSERT_TRUE(Function_Find("gamepad_set_vibration", &id));
    Function_GetInfo(id, nullptr, &shake_play::engineVibration, nullptr);
    Function_Replace("gamepad_set_vibration", shake_play::NoteVibration);
    EXPECT_EQ(Frame(), std::make_pair(0.0, 0.0)) << "an idle pad is sent zeros";

    static constexpr int kSteps = 5;
    EXPECT_EQ(RunOn(Manager(), [] { game::screenshake(kSteps, 8); }), "");
    std::vector<std::pair<double, double>> frames;
    for (int i = 0; i < kSteps + 4; ++i) frames.push_back(Frame());

    // The step that saw the shake first queues; the next library frame mixes.
    int first = -1, count = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const bool rumbling = frames[i].first > 0 || frames[i].second > 0;
        if (rumbling && first < 0) first = static_cast<int>(i);
        if (rumbling) {
            ++count;
            EXPECT_EQ(static_cast<int>(i), first + count - 1) << "the frames of rumble are consecutive";
            EXPECT_LE(std::max(frames[i].first, frames[i].second), 1.0);
            EXPECT_GE(std::max(frames[i].first, frames[i].second), 0.5) << "the shake's strength is at least half";
        }
    }
    EXPECT_EQ(count, kSteps);
    EXPECT_LE(first, 1);
    EXPECT_EQ(frames.back(), std::make_pair(0.0, 0.0));

    // The controller rumbled at 65535 times each sent speed as the engine
    // clamped and stored it (SDL passes on changes only), and was stopped.
    const auto motor = [](double speed) {
        const float stored = static_cast<float>(std::clamp(speed, 0.0, 1.0));
        return static_cast<uint16_t>(static_cast<double>(stored) * 65535);
    };
    ASSERT_FALSE(shake_play::rumble.empty());
    bool rumbled = false;
    for (const auto& [low, high] : shake_play::rumble) {
        rumbled = rumbled || low > 0 || high > 0;
        bool sentSo = low == 0 && high == 0;
        for (const auto& [left, right] : frames) sentSo = sentSo || (motor(left) == low && motor(right) == high);
        EXPECT_TRUE(sentSo) << low << " " << high;
    }
    EXPECT_TRUE(rumbled);
    EXPECT_EQ(shake_play::rumble.back(), (std::pair<uint16_t, uint16_t>{0, 0}));
}

} // namespace
