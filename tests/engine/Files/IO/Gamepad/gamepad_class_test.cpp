// The pad object: dead zones, thresholds, raw references, the script
// constants, connection events and the bounds of what it copies in.

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Files/IO/IO_Frame.h"
#include "gamepad_test_support.h"

namespace {

// Works on one CGamepadDevice fed by hand instead of by a poll. Pad puts it into slot 5 and
// connects it, Set hands it one frame of values, and the getters apply dead zone, threshold and
// reference flags to them. The pad keeps the frame before as well, so the number of Set calls
// decides what counts as pressed or released. The constants test at the end needs no pad and
// checks how script constants translate by slot.
class GamepadDeviceTest : public GamepadTest {
protected:
    // A pad in slot 5 of a twelve-slot table, connected, with values set.
    CGamepadDevice* Pad(int32_t buttons, int32_t axes)
    {
        // The table needs its size before slot 5 can be filled, and the pad needs its slot before
        // it connects, since the event it posts carries the slot number.
        Gamepad_SetCount(12);
        pad_ = new CGamepadDevice(buttons, axes);
        Gamepad_SetSlot(5, pad_);
        pad_->SetConnected(true);
        // Drops the event from connecting, so that a test sees just those it causes itself.
        TakePadEvents();
        return pad_;
    }
    void Set(std::vector<float> buttons, std::vector<float> axes)
    {
        // UpdateValues gets bare pointers and reads as many values as the pad has. Short lists are
        // filled up with zeros so that it does not read past their end.
        buttons.resize(static_cast<size_t>(pad_->GetButtonCount()));
        axes.resize(static_cast<size_t>(pad_->GetAxisCount()));
        pad_->UpdateValues(buttons.data(), axes.data());
    }
    void TearDown() override
    {
        // The slot is emptied before the pad is deleted, or the table would keep a dangling
        // pointer. Without a call to Pad the pointer is null and the delete does nothing.
        Gamepad_SetSlot(5, nullptr);
        delete pad_;
        GamepadTest::TearDown();
    }
    CGamepadDevice* pad_ = nullptr;
};

TEST_F(GamepadDeviceTest, DeadZoneScalesWhatLiesBeyondIt)
{
    struct Case {
        float deadZone, value, expected;
    };
    // The part beyond the zone is stretched back to the full range with its sign kept: 0.6 with a
    // zone of 0.2 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. A zone of 1 would make the divisor zero, so
    // full deflection must still give 1 or -1 there.
    const Case cases[] = {
        {0.2f, 0.1f, 0.0f},   {0.2f, 0.6f, 0.5f}, {0.2f, -1.0f, -1.0f}, {0.2f, -0.6f, -0.5f},
        {0.0f, 0.37f, 0.37f}, {1.0f, 0.99f, 0.0f}, {1.0f, 1.0f, 1.0f},  {1.0f, -1.0f, -1.0f},
    };
    CGamepadDevice* pad = Pad(4, 2);
    for (const Case& c : cases) {
        pad->axisDeadZone = c.deadZone;
        Set({}, {c.value});
        EXPECT_NEAR(pad->GetAxisValue(0), c.expected, 1e-6) << "dz " << c.deadZone << " v " << c.value;
        EXPECT_NEAR(pad->GetAxisValue(GamepadRef_Inverted | 0), -c.expected, 1e-6);
    }
}

TEST_F(GamepadDeviceTest, RawReferencesReadTheOtherKindAndAxisHalves)
{
    CGamepadDevice* pad = Pad(4, 3);
    Set({0.0f, 0.0f, 0.75f}, {0.0f, -0.8f, 0.3f});
    // GamepadRef_Other switches the kind: the axis getter reads a button, and the button getter
    // reads an axis.
    EXPECT_FLOAT_EQ(pad->GetAxisValue(GamepadRef_Other + 2), 0.75f) << "button 2 read as an axis";
    EXPECT_FLOAT_EQ(pad->GetAxisValue(GamepadRef_Other + 9), 0.0f);

    const int32_t negative1 = GamepadRef_Other + GamepadRef_NegativeHalf + 1;
    const int32_t positive2 = GamepadRef_Other + GamepadRef_PositiveHalf + 2;
    pad->axisDeadZone = 0.1f;
    EXPECT_TRUE(pad->IsButtonDown(negative1)) << "axis 1 at -0.8 is past the threshold";
    // An axis half read as a button is not stretched: with a zone of 0.1, -0.8 gives 0.8, where
    // stretching would give 0.7 / 0.9 = 0.78. The zone just cuts small values to 0, as the 0.4
    // below shows for 0.3.
    EXPECT_FLOAT_EQ(pad->GetButtonValue(negative1), 0.8f);
    EXPECT_FALSE(pad->IsButtonDown(GamepadRef_Other + 1)) << "the positive half of a negative axis";
    EXPECT_FLOAT_EQ(pad->GetButtonValue(positive2), 0.3f);
    EXPECT_FALSE(pad->IsButtonDown(positive2));
    pad->axisDeadZone = 0.4f;
    EXPECT_FLOAT_EQ(pad->GetButtonValue(positive2), 0.0f) << "inside the dead zone";

    // Out-of-range and negative references read nothing and never fail.
    for (const int32_t ref : {-1, 4, 99, 0xFFF, GamepadRef_Other + 7, INT32_MIN}) {
        // 4 is one past the last button, and GamepadRef_Other + 7 is past the three axes.
        // INT32_MIN has no low bits set, so masking its flags without a look at the sign would
        // make it button 0.
        EXPECT_FALSE(pad->IsButtonDown(ref)) << ref;
        EXPECT_FALSE(pad->IsButtonPressed(ref)) << ref;
        EXPECT_FALSE(pad->IsButtonReleased(ref)) << ref;
        EXPECT_EQ(pad->GetButtonValue(ref), 0.0f) << ref;
    }
    EXPECT_EQ(pad->GetAxisValue(-5), 0.0f);
    EXPECT_EQ(pad->GetAxisValue(3), 0.0f);
    EXPECT_EQ(pad->GetHatValue(0), 0) << "no hats";
}

TEST_F(GamepadDeviceTest, PressedAndReleasedFollowTheThreshold)
{
    CGamepadDevice* pad = Pad(2, 1);
    pad->buttonThreshold = 0.6f;
    Set({0.5f}, {0.0f});
    EXPECT_FALSE(pad->IsButtonDown(0));
    // A value equal to the threshold already counts as down.
    Set({0.6f}, {0.7f});
    EXPECT_TRUE(pad->IsButtonDown(0));
    EXPECT_TRUE(pad->IsButtonPressed(0));
    EXPECT_TRUE(pad->IsButtonPressed(GamepadRef_Other + 0)) << "axis half crossing the threshold";
    Set({0.9f}, {0.7f});
    EXPECT_FALSE(pad->IsButtonPressed(0)) << "held, not pressed again";
    Set({0.1f}, {0.0f});
    EXPECT_TRUE(pad->IsButtonReleased(0));
    EXPECT_TRUE(pad->IsButtonReleased(GamepadRef_Other + 0));
    EXPECT_FALSE(pad->IsButtonDown(0));
}

TEST_F(GamepadDeviceTest, DisconnectedPadsReportNothingAndKeepNothing)
{
    CGamepadDevice* pad = Pad(3, 2);
    // The constructor takes no hat count, so a pad gets its hats by this resize.
    pad->ResizeWithHats(3, 2, 1);
    const float buttons[] = {1, 1, 1};
    const float axes[] = {0.5f, -0.5f};
    const int32_t hats[] = {GamepadHat_Up | GamepadHat_Right};
    pad->UpdateValuesWithHats(buttons, axes, hats);
    // Up is 1 and right is 2, so a diagonal is the sum of its bits.
    EXPECT_EQ(pad->GetHatValue(0), 3);
    EXPECT_EQ(pad->GetHatCount(), 1);

    pad->SetConnected(false);
    EXPECT_EQ(pad->GetButtonCount(), 0);
    EXPECT_EQ(pad->GetAxisCount(), 0);
    EXPECT_EQ(pad->GetHatCount(), 0);
    EXPECT_EQ(pad->GetButtonValue(0), 0.0f);
    EXPECT_EQ(pad->GetAxisValue(1), 0.0f);
    EXPECT_EQ(pad->GetHatValue(0), 0);
    // With just the current frame cleared, the button would be 1 before and 0 now, which reads as
    // a release.
    EXPECT_FALSE(pad->IsButtonReleased(0)) << "previous values are zeroed too";
}

TEST_F(GamepadDeviceTest, AConnectionChangePostsOneEventForItsSlot)
{
    CGamepadDevice* pad = Pad(1, 1);
    pad->SetConnected(true);
    EXPECT_TRUE(TakePadEvents().empty()) << "same state twice posts nothing";
    pad->SetConnected(false);
    pad->SetConnected(false);
    pad->SetConnected(true);
    // Three calls made two changes, and each change posted one event. TakePadEvents also empties
    // the queue, so the next check sees the restart's events alone.
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad lost", 5}, {"gamepad discovered", 5}}));

    // A restart announces every pad still connected, and only those.
    Gamepad_PostDiscoveredEvents();
    EXPECT_EQ(TakePadEvents(), (std::vector<PadEvent>{{"gamepad discovered", 5}}));
}

TEST_F(GamepadDeviceTest, ResizeKeepsValuesAndZeroesNewOnes)
{
    CGamepadDevice* pad = Pad(2, 1);
    Set({1.0f, 0.25f}, {0.5f});
    pad->Resize(4, 1);
    EXPECT_EQ(pad->GetButtonCount(), 4);
    EXPECT_FLOAT_EQ(pad->GetButtonValue(1), 0.25f);
    EXPECT_EQ(pad->GetButtonValue(3), 0.0f);
    EXPECT_FLOAT_EQ(pad->GetAxisValue(0), 0.5f);
    pad->Resize(1, 1);
    // The index is now past the count and reads as 0 instead of the old 0.25.
    EXPECT_EQ(pad->GetButtonValue(1), 0.0f) << "gone with the shrink";
}

TEST_F(GamepadDeviceTest, VibrationIsClampedAndNaNStopsTheMotor)
{
    CGamepadDevice* pad = Pad(1, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    pad->SetVibration(0.5f, 2.0f);
    EXPECT_EQ(pad->VibrationLeft(), 0.5f);
    EXPECT_EQ(pad->VibrationRight(), 1.0f);
    // NaN passes through a clamp made of comparisons, so it needs a case of its own to end as 0.
    pad->SetVibration(-3.0f, nan);
    EXPECT_EQ(pad->VibrationLeft(), 0.0f);
    EXPECT_EQ(pad->VibrationRight(), 0.0f);
}

TEST_F(GamepadDeviceTest, DescriptionsAreCutAtACharacterBoundary)
{
    CGamepadDevice* pad = Pad(1, 1);
    pad->SetDescription("Pad");
    // Null leaves the earlier text in place.
    pad->SetDescription(nullptr);
    EXPECT_STREQ(pad->GetDescription(), "Pad");
    // 510 bytes, then a two-byte character that would end past the limit.
    std::string name(510, 'x');
    // The limit is 511 bytes and 510 + 2 = 512, so the whole character goes. A plain cut at 511
    // would leave its first byte behind as broken UTF-8.
    name += "\xC3\xA9tail";
    pad->SetDescription(name.c_str());
    EXPECT_EQ(std::string(pad->GetDescription()), std::string(510, 'x'));
    // The temporary string is gone after this statement, so the length read below comes from the
    // pad's own copy. One-byte characters fill it to the full 511.
    pad->SetDescription(std::string(5000, 'y').c_str());
    EXPECT_EQ(std::strlen(pad->GetDescription()), 511u);
}

TEST(GamepadConstants, ButtonsAndAxesTranslatePerBackEnd)
{
    struct Case {
        int32_t pad, value, button, axis;
    };
    // On slots 0 to 3 button a (32769) is 12, and the vertical axes get bit 0x8000, as 32786 gives
    // 0x8001. From slot 4 on, 32769 to 32784 give 0 to 15, and from 32799 the offset is 32783, so
    // 32810 gives 27. Values that are no constant, such as 12, 0x1002 or 32811, pass through
    // unchanged.
    const Case cases[] = {
        {0, 32769, 12, 0},       {0, 32772, 15, 0},      {0, 32777, 5, 0},       {0, 32778, 4, 0},
        {0, 32781, 0, 0},        {3, 32784, 3, 0},       {0, 32799, -1, 0},      {0, 32785, -1, 0},
        {0, 32786, -1, 0x8001},  {0, 32788, -1, 0x8003}, {0, 32787, -1, 2},      {0, 12, 12, 12},
        {4, 32769, 0, 32769},    {4, 32784, 15, 32784},  {4, 32799, 16, 32799}, {11, 32810, 27, 32810},
        {4, 32811, 32811, 32811}, {4, 32786, 32786, 1},  {4, 0x1002, 0x1002, 0x1002},
    };
    for (const Case& c : cases) {
        // Both functions run on each row, so the table also fixes the result for the wrong kind: a
        // button constant asked as an axis gives 0 on slot 0 and stays as it is on slot 4.
        EXPECT_EQ(Gamepad_MapButton(c.pad, c.value), c.button) << c.pad << " " << c.value;
        EXPECT_EQ(Gamepad_MapAxis(c.pad, c.value), c.axis) << c.pad << " " << c.value;
    }
}

} // namespace
