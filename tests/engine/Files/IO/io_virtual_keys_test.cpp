// Virtual keys: touch contacts inside their rectangles press, hold and
// release keys in the step copy, frame by frame.

#include "engine/Files/IO/IO_VirtualKeys.h"
#include "input_builtins_support.h"

namespace {

// Fixture that drives virtual keys through the touch slot table and adds them through the script
// function.
class VirtualKeysTest : public InputBuiltinsTest {
protected:
    void SetUp() override
    {
        InputBuiltinsTest::SetUp();
        // No views and a GUI the window's size: window pixels are GUI pixels.
        ASSERT_TRUE(Window_CreateMain("keys", 640, 480, false));
    }

    // A contact at a window point for the coming frame (slot 0 when none is given).
    static void Touch(int32_t x, int32_t y, int32_t slot = 0)
    {
        // Writes the contact straight into the shared slot table. It stays there until Lift, so
        // calling TouchFrame again without a new Touch means a held finger.
        g_TouchSlots[slot] = TouchSlot{TouchSlot_Active | 2, x, y, 0, 7 + slot};
    }
    static void Lift(int32_t slot = 0) { g_TouchSlots[slot] = TouchSlot{0, 0, 0, 0, -1}; }

    // The main loop's order: the touch snapshot, then the frame's input poll.
    static void TouchFrame()
    {
        IO_SnapshotTouchSlots();
        IO_Update();
    }

    // Returns the script handle, which is the slot index plus one: the key at index 0 has handle
    // 1. The result is -1 when no slot is free.
    double Add(int32_t x, int32_t y, int32_t w, int32_t h, int32_t key)
    {
        return Number("virtual_key_add", {N(x), N(y), N(w), N(h), N(key)});
    }
};

TEST_F(VirtualKeysTest, AContactPressesHoldsAndReleasesItsKey)
{
    EXPECT_EQ(Add(10, 10, 40, 40, 65), 1.0);
    Touch(20, 20);
    TouchFrame();
    EXPECT_TRUE(IO_KeyPressed(65));
    EXPECT_TRUE(IO_KeyDown(65));
    // Nothing changed since the last frame, so the press flag ends while the key stays down.
    TouchFrame();
    EXPECT_FALSE(IO_KeyPressed(65));
    EXPECT_TRUE(IO_KeyDown(65)) << "held while the contact stays inside";
    Lift();
    TouchFrame();
    EXPECT_TRUE(IO_KeyReleased(65));
    EXPECT_FALSE(IO_KeyDown(65));
    TouchFrame();
    EXPECT_FALSE(IO_KeyReleased(65));
}

TEST_F(VirtualKeysTest, SlidingOutReleasesAndTheEdgesAreHalfOpen)
{
    Add(10, 10, 40, 40, 65);
    // The key covers 10 up to but not including 50 on both axes, so 49 is the last pixel inside.
    Touch(49, 49);
    TouchFrame();
    EXPECT_TRUE(IO_KeyDown(65));
    Touch(50, 30); // right = left + width is outside
    TouchFrame();
    EXPECT_TRUE(IO_KeyReleased(65));
    EXPECT_FALSE(IO_KeyDown(65));
}

TEST_F(VirtualKeysTest, OneContactPressesOverlappingKeys)
{
    Add(0, 0, 100, 100, 'A');
    Add(50, 50, 100, 100, 'B');
    // The first key spans 0 to 100 and the second 50 to 150, so this point lies in both.
    Touch(60, 60);
    TouchFrame();
    EXPECT_TRUE(IO_KeyPressed('A'));
    EXPECT_TRUE(IO_KeyPressed('B'));
}

TEST_F(VirtualKeysTest, AKeyOfCodeZeroIsAMouseButton)
{
    Add(0, 0, 10, 10, 0);
    // The script call has no argument for the button, so it is set on the slot itself, index 0 for
    // the first key.
    IO_GetVirtualKey(0)->mouseButton = 2;
    Touch(5, 5);
    TouchFrame();
    EXPECT_TRUE(IO_ButtonPressed(2, 0));
    TouchFrame();
    EXPECT_TRUE(IO_ButtonDown(2, 0));
    Lift();
    TouchFrame();
    EXPECT_TRUE(IO_ButtonReleased(2, 0));
}

TEST_F(VirtualKeysTest, TheThirtyThirdKeyNeverResponds)
{
    // The 32 fillers lie far from the contact at (5, 5), so only the key after them could answer
    // it.
    for (int32_t i = 0; i < 32; ++i) Add(1000, 1000, 1, 1, 'A');
    EXPECT_EQ(Add(0, 0, 100, 100, 'C'), 33.0);
    Touch(5, 5);
    TouchFrame();
    TouchFrame();
    EXPECT_FALSE(IO_KeyPressed('C'));
    EXPECT_FALSE(IO_KeyDown('C'));
    Call("virtual_key_show", {N(33)});
    // Each visible key takes six vertices, two triangles, so this holds every slot at once.
    VirtualKeyVertex vertices[6 * VirtualKey_SlotCount];
    EXPECT_EQ(IO_BuildVirtualKeyVertices(vertices, 640, 480, 640, 480, 0, 0), 6) << "it is still drawn";
}

TEST_F(VirtualKeysTest, AllSlotsTakenGivesMinusOne)
{
    for (int32_t i = 0; i < VirtualKey_SlotCount; ++i) Add(0, 0, 1, 1, 'A');
    EXPECT_EQ(Add(0, 0, 1, 1, 'A'), -1.0);
    // Handle 5 is in the middle of the full table, so getting 5 back shows that a gap is reused.
    Call("virtual_key_delete", {N(5)});
    EXPECT_EQ(Add(0, 0, 1, 1, 'A'), 5.0) << "the first free slot is taken again";
}

TEST_F(VirtualKeysTest, KeysEndWithTheRoom)
{
    Add(0, 0, 100, 100, 'A');
    IO_DeleteAllVirtualKeys();
    Touch(5, 5);
    TouchFrame();
    EXPECT_FALSE(IO_KeyDown('A'));
    EXPECT_EQ(Add(0, 0, 100, 100, 'A'), 1.0);
}

TEST_F(VirtualKeysTest, IllegalHandlesAreRuntimeErrors)
{
    // Handles start at 1, so 0 and -1 lie below the range and 129 above it. The -1 of a failed add
    // is therefore an error if passed on.
    for (double handle : {0.0, 129.0, -1.0}) {
        for (const char* name : {"virtual_key_delete", "virtual_key_show", "virtual_key_hide"}) {
            EXPECT_EQ(RuntimeTest::ErrorOf([&] { Call(name, {N(handle)}); }), "Illegal virtual key handle")
                << name << " " << handle;
        }
    }
}

TEST_F(VirtualKeysTest, VisibleKeysAreDrawnAsWhiteRectanglesOverTheSurface)
{
    Add(10, 20, 30, 40, 'A');
    Add(0, 0, 5, 5, 'B');
    VirtualKeyVertex vertices[6 * VirtualKey_SlotCount];
    EXPECT_EQ(IO_BuildVirtualKeyVertices(vertices, 320, 240, 640, 480, 0, 0), 0) << "not shown yet";
    // Only the first key is shown. The second stays hidden, so the count below is 6 and not 12.
    Call("virtual_key_show", {N(1)});
    // A 320 x 240 GUI over a 640 x 480 back buffer with the surface 20
    // pixels in from each side.
    ASSERT_EQ(IO_BuildVirtualKeyVertices(vertices, 320, 240, 680, 520, 20, 20), 6);
    // The surface is 680 - 2 * 20 = 640 wide for a GUI of 320, a scale of 2, and the same holds
    // for the height. Left is 20 + 10 * 2 = 40, right 20 + 40 * 2 = 100, top 20 + 20 * 2 = 60 and
    // bottom 20 + 60 * 2 = 140. The two triangles share the diagonal from top left to bottom
    // right.
    const float expected[6][2] = {{40, 60}, {100, 60}, {100, 140}, {100, 140}, {40, 140}, {40, 60}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(vertices[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(vertices[i].y, expected[i][1]) << i;
        EXPECT_EQ(vertices[i].colour, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(vertices[i].z, 0.5f);
    }
    Call("virtual_key_hide", {N(1)});
    EXPECT_EQ(IO_BuildVirtualKeyVertices(vertices, 320, 240, 640, 480, 0, 0), 0);
}

} // namespace
