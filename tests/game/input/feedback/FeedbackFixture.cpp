/*
 * Gets a game running with a player on a virtual pad, and gives tests two records of what reached
 * the outside: vibration calls caught by a fake builtin, and Steam calls read back from the
 * printed output. Settings pass to the game through environment variables, so they are set before
 * it starts and unset when the fixture goes. The list of vibration calls is static and shared
 * between tests, which is why it is emptied at both ends.
 */
#include "tests/game/input/feedback/FeedbackFixture.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "game/services/steam/SteamTestMode.h"

namespace feedback_test {

namespace feedback_fixture {

// The recorder is a plain function with no user pointer, so it reaches its list through this
// static.
std::vector<VibrationCall>& Calls()
{
    static std::vector<VibrationCall> calls;
    return calls;
}

int SDLCALL RecordRumble(void* user, Uint16 low, Uint16 high)
{
    static_cast<RumbleLog*>(user)->speeds.emplace_back(low, high);
    return 0;
}

void RecordVibrationCall(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set before the count check, so a call with too few arguments also returns 0, though it goes
    // unrecorded.
    result.InitReal(0);
    if (argc < 3) return;
    Calls().push_back({RValue_AsReal(args[0]), RValue_AsReal(args[1]), RValue_AsReal(args[2])});
}

} // namespace feedback_fixture

FeedbackFixture::~FeedbackFixture()
{
    unsetenv(SteamTestControllersVariable);
    unsetenv(SteamTestMotionVariable);
    VibrationCalls().clear();
}

void FeedbackFixture::TearDown()
{
    for (SDL_Joystick* pad : rumblePads_) Detach(pad);
    rumblePads_.clear();
    GamepadFixture::TearDown();
}

void FeedbackFixture::DetachPad(SDL_Joystick* pad)
{
    // Forgotten first, so that TearDown does not detach it a second time. A pad that is not in the
    // list leaves the list unchanged.
    std::erase(rumblePads_, pad);
    Detach(pad);
}

SDL_Joystick* FeedbackFixture::AttachRumblePad(RumbleLog* log)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = 15;
    desc.name = "Virtual Rumble Controller";
    desc.userdata = log;
    desc.Rumble = feedback_fixture::RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    if (joystick == nullptr) return nullptr;
    rumblePads_.push_back(joystick);
    // The low end of the axis range is a released trigger; 0 would be one pulled halfway.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return joystick;
}

bool FeedbackFixture::StartOnPad(const std::string& steamSettings, const std::string& controllers,
                                 RumbleLog* rumble)
{
    if (!steamSettings.empty()) UseSteamStandIn(steamSettings);
    if (!controllers.empty()) setenv(SteamTestControllersVariable, controllers.c_str(), 1);
    if (!StartPastDelay()) return false;
    pad_ = rumble != nullptr ? AttachRumblePad(rumble) : AttachController();
    if (pad_ == nullptr) return false;
    if (!RunFrames(2)) return false;
    if (!Pad(0).IsStruct()) {
        ADD_FAILURE() << "the pad did not connect\n" << Output();
        return false;
    }
    // Possible once the pad's record exists, hence the two frames and the check before it.
    Call("InputPlayerSetDevice", {kit::Value(0)});
    return RunFrames(1);
}

void FeedbackFixture::SetFrameTime(double milliseconds)
{
    // The rate is kept and the time rounds to whole microseconds: 16.6667 ms becomes 16667.
    MainLoop_SetFrameRates(MainLoop_GetFPS(), std::llround(milliseconds * 1000));
}

void FeedbackFixture::VibrationFrame(double milliseconds)
{
    SetFrameTime(milliseconds);
    // Players go before devices, so that what is sent is this frame's mix and not the last one's.
    const kit::Value system = Vibration();
    const kit::Value players = Field(system, "__playerArray");
    for (int p = 0; p < Length(players); ++p) CallMethodOf(Element(players, p), "__Update");
    const kit::Value devices = Field(system, "__deviceArray");
    for (int d = 0; d < Length(devices); ++d) CallMethodOf(Element(devices, d), "__Update");
}

void FeedbackFixture::RecordVibration()
{
    VibrationCalls().clear();
    Fake("gamepad_set_vibration", feedback_fixture::RecordVibrationCall);
}

std::vector<VibrationCall>& FeedbackFixture::VibrationCalls()
{
    return feedback_fixture::Calls();
}

std::vector<std::string> FeedbackFixture::SteamCalls(const std::string& function) const
{
    std::vector<std::string> calls;
    std::istringstream in(Output());
    std::string line;
    // The parenthesis belongs to the prefix, so a longer function name with the same beginning
    // does not match.
    const std::string prefix = "Steam stand-in: " + function + "(";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0 && line.back() == ')')
            calls.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
    }
    return calls;
}

// Takes a string from SteamCalls. strtod skips the blank after a comma, so "101, 2.5, 3" gives
// 101, 2.5 and 3; an empty text gives an empty list.
std::vector<double> FeedbackFixture::Numbers(const std::string& arguments)
{
    std::vector<double> numbers;
    std::istringstream in(arguments);
    std::string piece;
    while (std::getline(in, piece, ',')) numbers.push_back(std::strtod(piece.c_str(), nullptr));
    return numbers;
}

} // namespace feedback_test
