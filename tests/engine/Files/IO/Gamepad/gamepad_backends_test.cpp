// The two back-ends over a pad system the test feeds: slots, detection,
// the frame read of controllers and joysticks, rescans and the gates.

#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "gamepad_test_support.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using GamepadBackendsTest = GamepadTest;

// Sets the buttons and the left stick; the right stick and the triggers keep the defaults of
// HostControllerState.
HostControllerState Controller(uint16_t buttons, int16_t lx = 0, int16_t ly = 0)
{
    HostControllerState s;
    s.buttons = buttons;
    s.leftX = lx;
    s.leftY = ly;
    return s;
}

TEST_F(GamepadBackendsTest, TableHasTwelveSlotsOrFourWithoutJoysticks)
{
    Start();
    EXPECT_EQ(Gamepad_GetCount(), 12);
    for (int32_t slot = 0; slot < 12; ++slot) EXPECT_NE(Gamepad_Get(slot), nullptr) << slot;
    // Shutdown empties the table, so the count drops to 0 until the next start.
    Gamepad_Shutdown();
    EXPECT_EQ(Gamepad_GetCount(), 0);

    // Has to be set before Start, where the size of the table is settled. The joystick added next
    // would otherwise be listed and connected.
    Runner_SetNoDirectInput(true);
    pads_.AddJoystick(1, 0x0F30, 0x010A, 12, 4, 1);
    Start();
    EXPECT_EQ(Gamepad_GetCount(), 4);
    Poll();
    DeviceChange();
    EXPECT_TRUE(TakePadEvents().empty()) << "joysticks are never read";
}

TEST_F(GamepadBackendsTest, ControllersConnectAtStartAndReadEachFrame)
{
    pads_.controllers[0] = Controller(HostPadButton_A | HostPadButton_DpadLeft, INT16_MIN, INT16_MAX);
    pads_.controllers[0].leftTrigger = HostPad_TriggerMax;
    // Integer division: 32767 / 2 gives 16383, so the expected value is slightly under one half.
    pads_.controllers[0].rightTrigger = HostPad_TriggerMax / 2;
    pads_.types[0] = HostPadType::Wheel;
    Start();
    // Controllers are announced by the start itself, with no frame read. Joysticks differ and wait
    // for their first read.
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 0}}));
    CGamepadDevice* pad = Gamepad_Get(0);
    EXPECT_STREQ(pad->GetDescription(), "XInput WHEEL");
    EXPECT_EQ(pad->GetButtonValue(12), 0.0f) << "nothing read before the first frame";

    Poll();
    EXPECT_EQ(pad->GetButtonValue(12), 1.0f) << "A";
    EXPECT_EQ(pad->GetButtonValue(2), 1.0f) << "d-pad left";
    EXPECT_EQ(pad->GetButtonValue(13), 0.0f);
    EXPECT_EQ(pad->GetButtonValue(10), 1.0f) << "full left trigger";
    EXPECT_NEAR(pad->GetButtonValue(11), 16383.0 / 32767.0, 1e-6);
    EXPECT_FLOAT_EQ(pad->GetAxisValue(0), -1.0f);
    EXPECT_FLOAT_EQ(pad->GetAxisValue(1), 1.0f);
    // The signed range is spread evenly over -1 to 1, so that both ends are hit exactly. Zero is
    // not the middle of -32768 to 32767: (0 + 32768) / 65535 * 2 - 1 is 1 / 65535, about 0.000015.
    EXPECT_NEAR(pad->GetAxisValue(2), 1.5e-5, 1e-6) << "a centred stick is a hair off 0";

    pad->SetVibration(0.5f, 2.0f);
    Poll();
    // Strengths are limited to 1 and scaled to 16 bits with the fraction dropped: 0.5 * 65535 =
    // 32767.5 becomes 32767, and 2.0 becomes 65535.
    EXPECT_EQ(pads_.rumble[0], (std::pair<uint16_t, uint16_t>{32767, 65535}));
}

TEST_F(GamepadBackendsTest, ControllersComeAndGoWithDeviceChanges)
{
    Start();
    pads_.controllers[1] = Controller(HostPadButton_B);
    Poll();
    EXPECT_FALSE(Gamepad_Get(1)->IsConnected()) << "only detection connects";
    DeviceChange();
    // The second change finds the same controller again and must not announce it twice; the
    // comparison below would show an extra event.
    DeviceChange();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 1}}));
    Poll();
    EXPECT_EQ(Gamepad_Get(1)->GetButtonValue(13), 1.0f);

    // Behind another window the pads keep their values and stay connected.
    Runner_SetHeadless(false);
    // The button is released in the fake system, so a value that stays 1 proves the frame read was
    // skipped.
    pads_.controllers[1] = Controller(0);
    Poll();
    EXPECT_EQ(Gamepad_Get(1)->GetButtonValue(13), 1.0f);
    // Without this the next Poll would be held back as well, and the loss below would go unseen.
    Runner_SetHeadless(true);

    pads_.controllers.erase(1);
    // A loss needs no device change: the frame read notices the missing controller, reports it and
    // clears the slot's values and description.
    Poll();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad lost", 1}}));
    EXPECT_EQ(Gamepad_Get(1)->GetButtonValue(13), 0.0f);
    EXPECT_STREQ(Gamepad_Get(1)->GetDescription(), "");
}

TEST_F(GamepadBackendsTest, UsageMaskOrMissingControllersKeepSlotsZeroToThreeClosed)
{
    pads_.controllers[0] = Controller(HostPadButton_A);
    GameDataProject project;
    project.general.gameName = "Mask";
    // All bits are set except bit 2, so that this bit alone can be what closes the controller
    // slots.
    project.general.usageMask = ~uint64_t{4};
    std::vector<uint8_t> image = GameDataProject_Build(project);
    GameData_SetImage(image.data(), image.size());
    ChunkTable_Clear();
    ChunkTable_Register("GEN8", GEN8_Load);
    std::string error;
    // The form has to be open before a chunk can be read from it; the && keeps that order and
    // skips the read when opening fails.
    ASSERT_TRUE(Form_Open(&error) && ChunkTable_Read("GEN8", &error)) << error;
    ASSERT_EQ(GEN8_Get().usageMask, ~uint64_t{4});
    Start();
    DeviceChange();
    Poll();
    EXPECT_FALSE(Gamepad_Get(0)->IsConnected());
    // The controller system did start, so the closed slot is the work of the mask.
    EXPECT_TRUE(XInput_IsAvailable());
    Gamepad_Shutdown();

    // The mask is reset so that the second half tests the missing controller system by itself. The
    // image is withdrawn while the vector behind it is still alive.
    GEN8_Reset();
    ChunkTable_Clear();
    GameData_SetImage(nullptr, 0);
    pads_.controllersStart = false;
    Start();
    EXPECT_FALSE(XInput_IsAvailable());
    EXPECT_FALSE(Gamepad_Get(0)->IsConnected());
    testing::internal::CaptureStdout();
    XInput_ReportMissing();
    // Reported twice on purpose: the log below must hold a single line.
    XInput_ReportMissing();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "!!!!! SDL game controller subsystem not found. Gamepad support disabled\n");
}

TEST_F(GamepadBackendsTest, MappedJoystickReadsInTheMappedLayout)
{
    // The first built-in row: 12 buttons, d-pad on hat 0, four axes.
    FakePads::Joystick& raw = pads_.AddJoystick(7, 0x0F30, 0x010A, 14, 5, 1, "Box");
    // The database is loaded before Start because the pad already carries its mapped name before
    // the first frame is read.
    GamepadMapping_LoadDatabase();
    Start();
    CGamepadDevice* pad = Gamepad_Get(4);
    // The ids stand low byte first: vendor 0x0F30 is written as 300f and product 0x010A as 0a01.
    EXPECT_STREQ(pad->GetGUID(), "03000000300f00000a01000000000000");
    // The name from the mapping replaces the device's own name, Box.
    EXPECT_STREQ(pad->GetDescription(), "3 In 1 Conversion Box");
    EXPECT_TRUE(TakePadEvents().empty()) << "connected by the first frame's read";

    raw.state.buttons[2] = 1;  // a
    raw.state.buttons[13] = 1; // unused by the mapping
    raw.state.hats[0] = GamepadHat_Down | GamepadHat_Left;
    raw.state.axes[0] = -32767;
    raw.state.axes[2] = 16384; // righty
    raw.state.axes[4] = 32767; // unused
    pads_.Find(7)->state = raw.state;
    Poll();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 4}}));
    // Of 14 raw buttons the mapping uses 12, and the 2 others follow the 28 mapped ones in raw
    // order: raw 12 becomes 28 and raw 13 becomes 29. Axes work alike: raw axis 4 follows the four
    // mapped ones as number 4.
    EXPECT_EQ(pad->GetButtonCount(), 30) << "28 mapped + the 2 raw buttons left out";
    EXPECT_EQ(pad->GetAxisCount(), 5) << "4 mapped + raw axis 4";
    EXPECT_EQ(pad->GetHatCount(), 0) << "mapped pads forward no hats";
    EXPECT_EQ(pad->GetButtonValue(0), 1.0f) << "a";
    // The hat's directions arrive as buttons of the mapped layout, which is why the pad reports no
    // hats of its own.
    EXPECT_EQ(pad->GetButtonValue(13), 1.0f) << "d-pad down";
    EXPECT_EQ(pad->GetButtonValue(14), 1.0f) << "d-pad left";
    EXPECT_EQ(pad->GetButtonValue(12), 0.0f);
    EXPECT_EQ(pad->GetButtonValue(29), 1.0f) << "raw button 13 appended";
    EXPECT_FLOAT_EQ(pad->GetAxisValue(0), -1.0f);
    // Raw axis 2 is axis 3 in the mapped layout. Joystick axes are divided by 32767, unlike the
    // controllers' even spread.
    EXPECT_NEAR(pad->GetAxisValue(3), 16384.0 / 32767.0, 1e-5);
    EXPECT_FLOAT_EQ(pad->GetAxisValue(4), 1.0f);
}

TEST_F(GamepadBackendsTest, UnmappedJoystickShowsItsRawLayoutWithHats)
{
    FakePads::Joystick& raw = pads_.AddJoystick(3, 0x1234, 0x5678, 6, 3, 2, "Plain Stick");
    raw.state.buttons[5] = 1;
    raw.state.axes[1] = INT16_MIN;
    raw.state.hats[1] = GamepadHat_Up | GamepadHat_Right;
    testing::internal::CaptureStdout();
    Start();
    const std::string log = testing::internal::GetCapturedStdout();
    // The missing mapping is reported during Start, before any frame read. The device stays usable
    // in its raw layout.
    EXPECT_NE(log.find("No gamepad mapping found for GUID 03000000341200007856000000000000"), std::string::npos)
        << log;
    Poll();
    CGamepadDevice* pad = Gamepad_Get(4);
    EXPECT_STREQ(pad->GetDescription(), "Plain Stick");
    EXPECT_EQ(pad->GetButtonCount(), 6);
    EXPECT_EQ(pad->GetAxisCount(), 3);
    EXPECT_EQ(pad->GetHatCount(), 2);
    EXPECT_EQ(pad->GetButtonValue(5), 1.0f);
    EXPECT_FLOAT_EQ(pad->GetAxisValue(1), -1.0f) << "clamped: -32768 / 32767";
    EXPECT_EQ(pad->GetHatValue(1), 3);

    // No ids from the system: byte 0 says so.
    Gamepad_Shutdown();
    // The old stick is removed so that the new one is the sole device and takes slot 4.
    pads_.joysticks.clear();
    pads_.AddJoystick(4, 0, 0, 1, 1, 0);
    Start();
    EXPECT_STREQ(Gamepad_Get(4)->GetGUID(), "05000000000000000000000000000000");
}

TEST_F(GamepadBackendsTest, FilteredDevicesAreNeverListed)
{
    pads_.AddJoystick(1, 0x0531, 0x0001, 4, 2, 0);
    pads_.AddJoystick(2, 0x057E, 0x200E, 4, 2, 0);  // the charging grip
    // Same ids as the next device with one button more: 22 is filtered out and 21 is accepted,
    // which pins the limit from both sides.
    pads_.AddJoystick(3, 0x057E, 0x2009, 22, 2, 0); // too many buttons for that pad
    pads_.AddJoystick(4, 0x057E, 0x2009, 21, 2, 0);
    Start();
    Poll();
    // A single event also shows that the three filtered devices took no slots.
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 4}}));
    EXPECT_EQ(Gamepad_Get(4)->GetButtonCount(), 21);
}

TEST_F(GamepadBackendsTest, UnpluggedJoystickFreesItsSlotForTheNextDevice)
{
    pads_.AddJoystick(10, 0x1111, 0x0001, 2, 2, 0);
    pads_.AddJoystick(11, 0x1111, 0x0002, 2, 2, 0);
    Start();
    Poll();
    // The system's list is walked newest first: its last device takes slot 4.
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 4}, {"gamepad discovered", 5}}));
    // Converted to a string because comparing two char pointers would compare addresses. Product
    // 0002 shows that device 11 got the slot.
    EXPECT_EQ(Gamepad_Get(4)->GetGUID(), std::string("03000000111100000200000000000000"));

    pads_.Remove(11);
    testing::internal::CaptureStdout();
    Poll();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Lost device -> Test Stick - 80040209"), std::string::npos) << log;
    DeviceChange();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad lost", 4}}));

    pads_.AddJoystick(12, 0x1111, 0x0003, 2, 2, 0);
    // A device change lists the new joystick and the frame read after it connects it. Device 10
    // keeps slot 5 throughout, so the freed slot 4 is the one reused.
    DeviceChange();
    Poll();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 4}}));
    EXPECT_EQ(Gamepad_Get(4)->GetGUID(), std::string("03000000111100000300000000000000"));
}

// A ninth device has no pad: losing it touches no pad, and a rescan puts
// no phantom pad on the free stack (each slot is handed out once).
TEST_F(GamepadBackendsTest, DevicesBeyondTheEighthWaitForAFreeSlot)
{
    // Walked newest first, id 8 takes slot 4, id 7 slot 5 and so on down to id 1 in slot 11. Id 0
    // is left without a pad.
    for (int32_t id = 0; id < 9; ++id) pads_.AddJoystick(id, 0x2222, static_cast<uint16_t>(id + 1), 1, 1, 0);
    Start();
    Poll();
    EXPECT_EQ(TakePadEvents().size(), 8u);

    // The device listed first in the system is the one left without a pad.
    pads_.Remove(0);
    // Keeps anything the loss prints out of the test's output; the text is not checked.
    testing::internal::CaptureStdout();
    Poll();
    testing::internal::GetCapturedStdout();
    DeviceChange();
    Poll();
    EXPECT_TRUE(TakePadEvents().empty());

    // Id 8 holds slot 4, so exactly this slot becomes free.
    pads_.Remove(8);
    DeviceChange();
    // Two devices compete for the one free slot. If losing the padless device had put a slot on
    // the free stack, the second would be announced too.
    pads_.AddJoystick(20, 0x2222, 0x0020, 1, 1, 0);
    pads_.AddJoystick(21, 0x2222, 0x0021, 1, 1, 0);
    DeviceChange();
    Poll();
    const std::vector<PadEvent> events = TakePadEvents();
    EXPECT_EQ(events, (std::vector<PadEvent>{{"gamepad lost", 4}, {"gamepad discovered", 4}})) << "one slot freed";
    int32_t connected = 0;
    // Slots 5 to 11 kept their devices and slot 4 was filled again, which makes 8.
    for (int32_t slot = 4; slot < 12; ++slot) connected += Gamepad_Get(slot)->IsConnected() ? 1 : 0;
    EXPECT_EQ(connected, 8);
}

} // namespace
