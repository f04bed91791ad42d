// The gamepads over SDL's own pads, with SDL's virtual devices standing in
// for hardware: device events reach the engine through the headless
// window pump, and scripts read the pads through the built-ins.

#include <SDL.h>

#include <memory>

#include "gamepad_builtins_support.h"
#include "host/window/HostWindow.h"

namespace {

// Runs the engine over SDL: the tests attach virtual joysticks, set their buttons, axes and hats,
// and read the result through the script built-ins. An attached or detached device travels as an
// SDL event to the window system, and Pump turns it into DeviceChange calls. Changed values are
// picked up by the next Gamepad_Poll, so a test attaches, pumps, sets values, polls and then
// reads. Rumble runs the other way, from a built-in through a poll to a callback that fills a
// RumbleLog.
struct RumbleLog {
    int32_t calls = 0;
    uint16_t low = 0;
    uint16_t high = 0;
};

// SDL passes back the userdata of the descriptor, which AttachController sets to the test's log.
// Returning 0 reports success to SDL.
int SDLCALL RecordRumble(void* user, Uint16 low, Uint16 high)
{
    auto* log = static_cast<RumbleLog*>(user);
    ++log->calls;
    log->low = low;
    log->high = high;
    return 0;
}

class SdlPadsTest : public GamepadBuiltinsTest {
protected:
    void SetUp() override
    {
        GamepadBuiltinsTest::SetUp();
        sdl_ = HostPads_Create();
        // The SDL pads are in place before Start, so the engine comes up over them and not over
        // the fakes.
        IO_SetHostPads(sdl_.get());
        std::string error;
        window_ = HostWindow_CreateSystem(true, &error);
        ASSERT_NE(window_, nullptr) << error;
        Start();
        ASSERT_TRUE(XInput_IsAvailable()) << SDL_GetError();
        // Handles and drops what was reported during start-up, so that a test counts just the
        // events it causes.
        Pump();
        TakePadEvents();
    }
    void TearDown() override
    {
        // Handles are closed before their devices go. The loop after this detaches index 0 again
        // and again, because the remaining devices move down, and it stops at a device that is not
        // virtual.
        for (SDL_Joystick* j : open_) SDL_JoystickClose(j);
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
        // The engine gives up its pads while the SDL system still exists, and the pointer is
        // cleared before sdl_ is destroyed.
        Gamepad_Shutdown();
        IO_SetHostPads(nullptr);
        sdl_.reset();
        window_.reset();
        GamepadBuiltinsTest::TearDown();
    }

    // Delivers the queued device events as the window pump does; true when
    // one arrived.
    bool Pump()
    {
        // Changes are just counted inside the callback. DeviceChange runs once for each of them
        // after PumpEvents has returned, so the engine does not look for devices in the middle of
        // the pump.
        int32_t changes = 0;
        window_->PumpEvents([&](const HostWindowMessage& m) {
            if (m.type == HostMessageType::DeviceChange) ++changes;
        });
        for (int32_t i = 0; i < changes; ++i) DeviceChange();
        return changes > 0;
    }

    // A virtual device; its joystick, opened for setting values.
    SDL_Joystick* Attach(SDL_VirtualJoystickDesc desc)
    {
        // SDL refuses a descriptor whose version does not match. The descriptor came by value, so
        // the caller's copy stays as it was.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        // The index shifts as devices come and go, so the opened joystick is kept instead. It is
        // also what the calls that set virtual values take.
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        open_.push_back(joystick);
        return joystick;
    }

    SDL_Joystick* AttachController(RumbleLog* rumble)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        // Enough for the buttons up to d-pad right, which is number 14 in SDL's order.
        desc.nbuttons = 15;
        desc.name = "Virtual Controller";
        desc.userdata = rumble;
        desc.Rumble = RecordRumble;
        SDL_Joystick* j = Attach(desc);
        // A trigger runs from -32768, released, to 32767, pulled. Left at 0 it would read as half
        // pulled.
        SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        return j;
    }

    void Detach(SDL_Joystick* joystick)
    {
        // The ID is read before the joystick is closed, as the handle cannot be used after that.
        // It then finds the device's present index, which may have moved since it was attached.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        // Taken out of the list so that TearDown does not close it a second time.
        std::erase(open_, joystick);
        SDL_JoystickClose(joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

    std::unique_ptr<HostPadSystem> sdl_;
    std::unique_ptr<HostWindowSystem> window_;
    std::vector<SDL_Joystick*> open_;
};

TEST_F(SdlPadsTest, VirtualControllerConnectsReadsRumblesAndLeaves)
{
    RumbleLog rumble;
    SDL_Joystick* pad = AttachController(&rumble);
    ASSERT_TRUE(Pump()) << "device events arrive without a window";
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 0}}));
    EXPECT_EQ(Text("gamepad_get_description", {N(0)}), "XInput STANDARD GAMEPAD");

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767); // down, as SDL counts
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_button_check", {N(0), N(32769)}), 1.0) << "a";
    EXPECT_EQ(Number("gamepad_button_check", {N(0), N(32784)}), 1.0) << "d-pad right";
    EXPECT_EQ(Number("gamepad_button_check", {N(0), N(32770)}), 0.0) << "b";
    EXPECT_EQ(Number("gamepad_button_value", {N(0), N(32775)}), 1.0) << "left trigger";
    // The raw 0 lies halfway along the trigger's range: 32768 / 65535 is just over 0.5.
    EXPECT_NEAR(Number("gamepad_button_value", {N(0), N(32776)}), 0.5, 0.001) << "right trigger halfway";
    EXPECT_NEAR(Number("gamepad_axis_value", {N(0), N(32786)}), 1.0, 1e-4) << "down reads positive";
    EXPECT_NEAR(Number("gamepad_axis_value", {N(0), N(32787)}), -1.0, 1e-6);
    // A 16-bit axis has no exact middle. An untouched 0 becomes 2 * 32768 / 65535 - 1 = 1 / 65535,
    // about 1.5e-5.
    EXPECT_NEAR(Number("gamepad_axis_value", {N(0), N(32785)}), 1.5e-5, 1e-6) << "centred";
    EXPECT_EQ(Number("gamepad_button_check", {N(0), N(32799)}), 0.0);

    Call("gamepad_set_vibration", {N(0), N(0.5), N(2)});
    Gamepad_Poll();
    // Both motors travel in one call, so one change of strength is logged once.
    EXPECT_EQ(rumble.calls, 1);
    EXPECT_EQ(rumble.low, 32767);
    EXPECT_EQ(rumble.high, 65535);

    Detach(pad);
    Pump();
    Gamepad_Poll();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad lost", 0}}));
    EXPECT_EQ(Number("gamepad_is_connected", {N(0)}), 0.0);
    // The left trigger read 1 before the pad left, so this shows that the old value is not kept.
    EXPECT_EQ(Number("gamepad_button_value", {N(0), N(32775)}), 0.0);
    EXPECT_EQ(Number("gamepad_button_count", {N(0)}), 0.0);

    RumbleLog second;
    AttachController(&second);
    Pump();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 0}})) << "the freed slot again";
}

TEST_F(SdlPadsTest, FifthControllerWaitsForAFreeSlot)
{
    RumbleLog logs[5];
    SDL_Joystick* first = nullptr;
    for (RumbleLog& log : logs) {
        SDL_Joystick* j = AttachController(&log);
        if (first == nullptr) first = j;
    }
    Pump();
    // Five controllers were attached, but there are four controller slots, so the fifth posts no
    // event and waits.
    EXPECT_EQ(TakePadEvents().size(), 4u);
    Detach(first);
    Pump();
    // One pump frees slot 0 and gives it to the waiting controller. The loss has to be posted
    // before the discovery, or scripts would take the new pad for the lost one.
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad lost", 0}, {"gamepad discovered", 0}}));
}

TEST_F(SdlPadsTest, VirtualJoystickReadsThroughTheBuiltInMapping)
{
    SDL_VirtualJoystickDesc desc{};
    // A device of unknown type is not read as a controller, so it goes past slots 0 to 3 into slot
    // 4.
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 4;
    desc.nbuttons = 14;
    desc.nhats = 1;
    desc.vendor_id = 0x0F30;
    desc.product_id = 0x010A;
    desc.name = "Conversion Box";
    SDL_Joystick* j = Attach(desc);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(Text("gamepad_get_guid", {N(4)}), "03000000300f00000a01000000000000");
    // The name comes from the mapping row and not from the device, which calls itself Conversion
    // Box.
    EXPECT_EQ(Text("gamepad_get_description", {N(4)}), "3 In 1 Conversion Box");

    SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_LEFT);
    SDL_JoystickSetVirtualButton(j, 2, 1);  // a
    SDL_JoystickSetVirtualButton(j, 13, 1); // left out by the mapping
    SDL_JoystickSetVirtualAxis(j, 3, 32767); // rightx
    Gamepad_Poll();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 4}}));
    // Script constants reach up to button 27 on such a pad. Raw buttons the mapping does not use
    // come after the mapped ones, so 13, the last raw button, ends up last of the 30, at 29.
    EXPECT_EQ(Number("gamepad_button_count", {N(4)}), 30.0);
    // The hat is used up by the d-pad of the mapping, so none is reported.
    EXPECT_EQ(Number("gamepad_hat_count", {N(4)}), 0.0);
    EXPECT_EQ(Number("gamepad_button_check", {N(4), N(32783)}), 1.0) << "d-pad left from the hat";
    EXPECT_EQ(Number("gamepad_button_check", {N(4), N(32781)}), 0.0);
    EXPECT_EQ(Number("gamepad_button_check", {N(4), N(32769)}), 1.0) << "a";
    EXPECT_EQ(Number("gamepad_button_check", {N(4), N(29)}), 1.0) << "raw button 13 appended";
    EXPECT_FLOAT_EQ(static_cast<float>(Number("gamepad_axis_value", {N(4), N(32787)})), 1.0f);
    EXPECT_EQ(Number("gamepad_is_connected", {N(0)}), 0.0) << "not a controller";

    Detach(j);
    Pump();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad lost", 4}}));
}

TEST_F(SdlPadsTest, UnmappedVirtualJoystickShowsItsRawLayoutWithHats)
{
    SDL_VirtualJoystickDesc desc{};
    desc.naxes = 3;
    desc.nbuttons = 5;
    desc.nhats = 2;
    // No row has this vendor and product, so the pad keeps its raw counts and its own name.
    desc.vendor_id = 0x1234;
    desc.product_id = 0x0001;
    desc.name = "Unknown Stick";
    SDL_Joystick* j = Attach(desc);
    Pump();
    SDL_JoystickSetVirtualHat(j, 1, SDL_HAT_RIGHTDOWN);
    SDL_JoystickSetVirtualButton(j, 4, 1);
    SDL_JoystickSetVirtualAxis(j, 2, -32768);
    Gamepad_Poll();
    EXPECT_EQ(Text("gamepad_get_mapping", {N(4)}), "no mapping");
    EXPECT_EQ(Text("gamepad_get_description", {N(4)}), "Unknown Stick");
    EXPECT_EQ(Number("gamepad_button_count", {N(4)}), 5.0);
    EXPECT_EQ(Number("gamepad_axis_count", {N(4)}), 3.0);
    EXPECT_EQ(Number("gamepad_hat_count", {N(4)}), 2.0);
    // Right is 2 and down is 4, so the diagonal reads as 6.
    EXPECT_EQ(Number("gamepad_hat_value", {N(4), N(1)}), GamepadHat_Right | GamepadHat_Down);
    // A small number is no script constant and is taken as the raw button index.
    EXPECT_EQ(Number("gamepad_button_check", {N(4), N(4)}), 1.0);
    EXPECT_EQ(Number("gamepad_axis_value", {N(4), N(2)}), -1.0);
}

} // namespace
