/*
 * Tests how one SDL event becomes no message, one message or several. The fixture supplies a
 * context with a window id and an 800 by 600 size, helpers or the tests themselves fill in an
 * event, and Translate collects what the callback receives, in order. Key and window events with
 * another window's id must give nothing, while finger, application and device events are built
 * here without an id and must still come through. Several expectations rest on the key codes that
 * the lookup functions in HostKeys.h give.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/window/HostEvents.h"

namespace {

// Not zero, so a zeroed event whose window id was never filled in can't match by accident.
constexpr uint32_t kWindow = 7;

class HostEventsTest : public ::testing::Test {
protected:
    HostEventsTest()
    {
        context_.windowId = kWindow;
        // Finger positions arrive as fractions of the window and are scaled by this size.
        context_.windowW = 800;
        context_.windowH = 600;
    }

    // Keeps the messages in callback order, which the tests of two-message keys rely on. The
    // returned count must equal the number of callbacks, and this is checked for each event passed
    // through here, including those that give nothing.
    std::vector<HostWindowMessage> Translate(const SDL_Event& event)
    {
        std::vector<HostWindowMessage> out;
        const int32_t n =
            HostEvents_Translate(event, context_, [&out](const HostWindowMessage& m) { out.push_back(m); });
        EXPECT_EQ(n, static_cast<int32_t>(out.size()));
        return out;
    }

    // SDL_Event is a union whose members all begin with the type, so setting key.type also sets
    // the type the translator switches on. Zeroing it first keeps unset fields from holding
    // garbage.
    static SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 mods = 0, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.key.type = type;
        e.key.windowID = kWindow;
        e.key.repeat = repeat;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mods;
        return e;
    }

    static SDL_Event Text(const char* utf8)
    {
        SDL_Event e{};
        e.text.type = SDL_TEXTINPUT;
        e.text.windowID = kWindow;
        // The copy stops one byte short of the array, and the zeroed event supplies the
        // terminator. Longer text would be cut, possibly inside a character, so samples must stay
        // short.
        std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
        return e;
    }

    HostEventContext context_;
};

// The order matters: left Control gives 17 and then 162, never the reverse. A release sends the
// same pair as a press, so code that tracks either number sees the key go up again.
TEST_F(HostEventsTest, ControlAndAltSendTheGenericCodeThenTheSidedOne)
{
    const struct {
        SDL_Scancode scancode;
        int32_t first;
        int32_t second;
    } cases[] = {{SDL_SCANCODE_LCTRL, 17, 162},
                 {SDL_SCANCODE_RCTRL, 17, 163},
                 {SDL_SCANCODE_LALT, 18, 164},
                 {SDL_SCANCODE_RALT, 18, 165}};
    for (const auto& c : cases) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            const auto out = Translate(Key(type, c.scancode));
            ASSERT_EQ(out.size(), 2u) << c.first;
            const HostMessageType expected = type == SDL_KEYDOWN ? HostMessageType::KeyDown : HostMessageType::KeyUp;
            EXPECT_EQ(out[0].type, expected);
            EXPECT_EQ(out[0].key, c.first);
            EXPECT_EQ(out[1].type, expected);
            EXPECT_EQ(out[1].key, c.second);
        }
    }
    // Shift has one code only; its side is read from the keyboard state later.
    const auto shift = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
    ASSERT_EQ(shift.size(), 1u);
    EXPECT_EQ(shift[0].key, 16);
}

TEST_F(HostEventsTest, KeyDownCarriesModifiersAndRepeat)
{
    // Modifiers lose their side: left Shift with right Control arrives as plain Shift and Control.
    // The key stays 'A' whether or not Shift is held, because it names the key and not the typed
    // text.
    auto out = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_RCTRL, 1));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, 'A');
    EXPECT_EQ(out[0].mods, HostMod_Shift | HostMod_Control);
    EXPECT_TRUE(out[0].repeat);

    out = Translate(Key(SDL_KEYUP, SDL_SCANCODE_A, 0, 0));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, HostMessageType::KeyUp);
    EXPECT_FALSE(out[0].repeat);
}

TEST_F(HostEventsTest, AltF4AndUnknownKeysAndOtherWindowsGiveNothing)
{
    // Alt+F4 is swallowed, while F4 alone gives its one message, so it's the combination that is
    // filtered and not the key. The power key is dropped for another reason: it has no virtual-key
    // code.
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT)).empty());
    EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F4)).size(), 1u);
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_POWER)).empty());
    SDL_Event other = Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    other.key.windowID = kWindow + 1;
    EXPECT_TRUE(Translate(other).empty());
}

// SDL reports no text input for keys such as Backspace and Enter, so the character has to be made
// from the key press. It follows the KeyDown, and a held key types again with each repeat.
TEST_F(HostEventsTest, EditingKeysAlsoTypeTheirControlCharacterOnPressAndRepeat)
{
    for (const Uint8 repeat : {0, 1}) {
        const auto out = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 0, repeat));
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].key, 8);
        EXPECT_EQ(out[1].type, HostMessageType::Char);
        EXPECT_EQ(out[1].unit, u'\b');
    }
    // A release types nothing, which leaves the KeyUp by itself.
    EXPECT_EQ(Translate(Key(SDL_KEYUP, SDL_SCANCODE_BACKSPACE)).size(), 1u);
    // The keypad's Enter gives the same code 13 and carriage return as the main one.
    const auto enter = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
    ASSERT_EQ(enter.size(), 2u);
    EXPECT_EQ(enter[0].key, 13);
    EXPECT_EQ(enter[1].unit, u'\r');
}

TEST_F(HostEventsTest, TextBecomesOneCharPerUtf16Unit)
{
    // "a", e-acute, the euro sign and a character outside the BMP (a surrogate pair).
    const auto out = Translate(Text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    const std::u16string expected = u"a\u00E9\u20AC\U0001F600";
    // Ten UTF-8 bytes (1 + 2 + 3 + 4) become five units (1 + 1 + 1 + 2), the last two being the
    // surrogate pair.
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].type, HostMessageType::Char);
        EXPECT_EQ(out[i].unit, expected[i]) << i;
    }
    // Ill-formed bytes become one replacement character each.
    const auto bad = Translate(Text("\xFF"));
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].unit, 0xFFFD);
    EXPECT_TRUE(Translate(Text("")).empty());
}

// SDL counts the middle button as 2 and the right one as 3, while the messages have them the other
// way round. Left and the two extra buttons keep their numbers, so passing SDL's number through
// would fail for right and middle alone.
TEST_F(HostEventsTest, MouseButtonsAreRenumberedAndTouchMadeMiceDropped)
{
    const struct {
        Uint8 sdl;
        int32_t engine;
    } cases[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 3}, {SDL_BUTTON_X1, 4},
                 {SDL_BUTTON_X2, 5}};
    for (const auto& c : cases) {
        SDL_Event e{};
        e.button.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = kWindow;
        e.button.button = c.sdl;
        e.button.x = 10;
        e.button.y = 20;
        const auto out = Translate(e);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, HostMessageType::MouseDown);
        EXPECT_EQ(out[0].button, c.engine);
        EXPECT_EQ(out[0].x, 10);
        EXPECT_EQ(out[0].y, 20);
    }
    SDL_Event touch{};
    touch.button.type = SDL_MOUSEBUTTONUP;
    touch.button.windowID = kWindow;
    // SDL can make up mouse events from touches and marks them with this id. The finger already
    // arrives as a pointer message, so letting these through would report one touch twice.
    touch.button.which = SDL_TOUCH_MOUSEID;
    touch.button.button = SDL_BUTTON_LEFT;
    EXPECT_TRUE(Translate(touch).empty());

    SDL_Event move{};
    move.motion.type = SDL_MOUSEMOTION;
    move.motion.windowID = kWindow;
    // Both coordinates lie outside the 800 by 600 window and must arrive unclamped, as happens
    // when a drag leaves the window.
    move.motion.x = -5;
    move.motion.y = 700;
    const auto moved = Translate(move);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].type, HostMessageType::MouseMove);
    EXPECT_EQ(moved[0].x, -5);
    EXPECT_EQ(moved[0].y, 700);
}

// One notch is 120 units, so a precise value of 1.0 gives 120 and -0.5 gives -60. A flipped
// direction changes the sign: the same 1.0 then gives -120.
TEST_F(HostEventsTest, WheelDeltaIsInWindowsUnitsAndFollowsFlippedDirection)
{
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = kWindow;
    e.wheel.y = 1;
    e.wheel.preciseY = 1.0f;
    auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].wheel, 120);

    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].wheel, -120);

    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // With the whole-notch field at 0, the half notch can come from the precise field alone.
    // Reading y here would lose the scroll.
    e.wheel.y = 0;
    e.wheel.preciseY = -0.5f;
    out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].wheel, -60);

    e.wheel.preciseY = 0.0f;
    EXPECT_TRUE(Translate(e).empty()) << "a horizontal-only scroll has no vertical delta";
}

// SDL's finger ids may start at 0, so the id is moved up by one: finger 0 becomes pointer 1.
// Positions are fractions of the window: 0.5 of 800 is 400, and 0.25 of 600 is 150. Down, motion
// and up must all use the same id and scale, or a touch couldn't be followed from start to end.
TEST_F(HostEventsTest, FingersBecomePointersWithNonZeroIdsInClientPixels)
{
    const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    const HostMessageType expected[] = {HostMessageType::PointerDown, HostMessageType::PointerUpdate,
                                        HostMessageType::PointerUp};
    for (size_t i = 0; i < 3; ++i) {
        SDL_Event e{};
        e.tfinger.type = types[i];
        e.tfinger.fingerId = 0;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.25f;
        const auto out = Translate(e);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, expected[i]);
        EXPECT_EQ(out[0].pointerId, 1) << "finger 0 must not look like the mouse";
        EXPECT_EQ(out[0].x, 400);
        EXPECT_EQ(out[0].y, 150);
    }
}

TEST_F(HostEventsTest, WindowEventsOfOurWindowAndAppEvents)
{
    const struct {
        Uint8 event;
        HostMessageType type;
    } cases[] = {{SDL_WINDOWEVENT_FOCUS_GAINED, HostMessageType::FocusGained},
                 {SDL_WINDOWEVENT_FOCUS_LOST, HostMessageType::FocusLost},
                 {SDL_WINDOWEVENT_SIZE_CHANGED, HostMessageType::Resized},
                 {SDL_WINDOWEVENT_MOVED, HostMessageType::Moved},
                 {SDL_WINDOWEVENT_MINIMIZED, HostMessageType::Minimised},
                 {SDL_WINDOWEVENT_RESTORED, HostMessageType::Restored},
                 {SDL_WINDOWEVENT_CLOSE, HostMessageType::Close}};
    for (const auto& c : cases) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = kWindow;
        e.window.event = c.event;
        e.window.data1 = 320;
        e.window.data2 = 200;
        auto out = Translate(e);
        ASSERT_EQ(out.size(), 1u) << int(c.event);
        EXPECT_EQ(out[0].type, c.type);
        // Each case carries 320 in data1, but it means something for a resize or a move only, so
        // the other messages must keep x at 0.
        EXPECT_EQ(out[0].x, c.type == HostMessageType::Resized || c.type == HostMessageType::Moved ? 320 : 0);
        // The same event under a neighbouring id shows that the window filter covers each of these
        // kinds.
        e.window.windowID = kWindow + 1;
        EXPECT_TRUE(Translate(e).empty());
    }

    // These events concern the whole application, its devices or displays. Their window id is
    // never set here, so a filter applied to all events alike would wrongly drop them.
    const struct {
        Uint32 sdl;
        HostMessageType type;
    } others[] = {{SDL_QUIT, HostMessageType::Quit},
                  {SDL_APP_WILLENTERBACKGROUND, HostMessageType::Pause},
                  {SDL_APP_DIDENTERFOREGROUND, HostMessageType::Resume},
                  {SDL_JOYDEVICEADDED, HostMessageType::DeviceChange},
                  {SDL_CONTROLLERDEVICEREMOVED, HostMessageType::DeviceChange},
                  {SDL_DISPLAYEVENT, HostMessageType::DisplayChange}};
    for (const auto& c : others) {
        SDL_Event e{};
        e.type = c.sdl;
        const auto out = Translate(e);
        ASSERT_EQ(out.size(), 1u) << c.sdl;
        EXPECT_EQ(out[0].type, c.type);
    }
    SDL_Event unrelated{};
    // An event type with no counterpart is ignored, not passed on as some default message.
    unrelated.type = SDL_CLIPBOARDUPDATE;
    EXPECT_TRUE(Translate(unrelated).empty());
}

} // namespace
