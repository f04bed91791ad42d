// The control icons: the tables the configuration files fill, the lookup of
// a binding's icon with its fallbacks, and a verb's icon as a player sees it
// on the keyboard and on a PlayStation 4 pad (a virtual joystick).

#include "tests/game/input/gamepad/GamepadFixture.h"

namespace {

using namespace input_test;
using kit::Value;

constexpr int64_t kSpriteTag = 0x1000001;

class IconsTest : public GamepadFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartPastDelay()); }
    // How an icon reads in the tables below: "sprite 548", the text itself,
    // or "undefined".
    static std::string Describe(const Value& icon)
    {
        if (icon.Kind() == KIND_REF && (icon.v.v64 >> 32) == kSpriteTag) {
            return "sprite " + std::to_string(icon.v.v64 & 0xffffffff);
        }
        if (icon.IsUndefined()) return "undefined";
        return Text(icon);
    }
    Value IconSystem() { return Call("__InputIconSystem"); }
    std::string Direct(const Value& binding, const Value& gamepad, const Value& type = Value())
    {
        return Describe(Call("InputIconGetDirect", {binding, gamepad, type}));
    }
    std::string Keyboard(const Value& binding) { return Direct(binding, Value(false)); }
    std::string Pad(double type, double binding) { return Direct(Value(binding), Value(true), Value(type)); }
    double MapSize(const Value& map) { return Number(Builtin("ds_map_size", {map})); }
};

TEST_F(IconsTest, TheConfigurationFillsEveryTableOnceWhileTheGameBoots)
{
    const Value system = IconSystem();
    EXPECT_EQ(MapSize(Field(system, "__keyboardIconMap")), 114.0);
    const Value types = Field(system, "__gamepadTypeMap");
    EXPECT_EQ(MapSize(types), 7.0);
    const std::pair<double, double> sizes[] = {{1, 36}, {2, 29}, {3, 25}, {4, 28}, {5, 29}, {6, 13}, {7, 14}};
    for (const auto& [type, size] : sizes) {
        EXPECT_EQ(MapSize(Builtin("ds_map_find_value", {types, Value(type)})), size) << "type " << type;
    }
    EXPECT_TRUE(Call("__InputIconSystem") == system);
    EXPECT_TRUE(Call("InputPlugInExists", {Str("VodivIror.Icons")}).Truth());
    EXPECT_EQ(Count("Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.Icons\n"), 1)
        << Output();
}

TEST_F(IconsTest, ABindingsIconComesFromItsTableOrIsUnsupported)
{
    const std::pair<std::string, std::string> cases[] = {
        {Pad(2, 32799), "unsupported"}, // no home button on an Xbox pad, whatever type 1 has
        {Pad(1, 32799), "sprite 550"},
        {Pad(2, 32769), "sprite 530"},
        {Pad(5, 32769), "sprite 531"}, // the Switch's face buttons use the Xbox glyphs crosswise
        {Pad(3, 32800), "unsupported"},
        {Pad(4, 32800), "mic"},
        {Pad(2, 32804), "P1"},
        {Pad(1, 32781), "dpad up"},
        {Pad(3, -32786), "sprite 594"},
        {Pad(6, -32786), "sprite 601"},
        {Pad(7, 32801), "sprite 532"},
        {Pad(6, 32801), "unsupported"},
        // A type without a table takes type 1's.
        {Pad(0, 32808), "sprite 602"},
        {Pad(9, 32800), "extra 1"},
        {Direct(Value(32808), Value(true)), "sprite 602"},
        {Keyboard(Value(10)), "sprite 638"},
        {Keyboard(Value(13)), "sprite 638"},
        {Keyboard(Value(90)), "sprite 696"},
        {Keyboard(Value(220)), "\\"},
        {Keyboard(Value(4)), "mouse 4"},
        {Keyboard(Value(40965)), "sprite 700"},
        {Keyboard(Value(192)), "unsupported"}, // backquote
        {Keyboard(Value(124)), "unsupported"}, // F13
        {Keyboard(Str("A")), "unsupported"},   // keys are numbers
        // Without the gamepad flag a gamepad binding is looked up as a key.
        {Direct(Value(32769), Value()), "unsupported"},
        {Direct(Value(32769), Value(0.5)), "unsupported"},
        {Direct(Value(), Value(true), Value(2)), "empty"},
        {Keyboard(Value()), "empty"},
    };
    for (const auto& [icon, expected] : cases) EXPECT_EQ(icon, expected);
}

TEST_F(IconsTest, AKeyboardDefinitionTakesATextsFirstCharacterCodeWithoutFoldingCase)
{
    Call("InputIconDefineKeyboard", {Str("a"), Str("small a")});
    Call("InputIconDefineKeyboard", {Str("Space"), Str("capital S")});
    EXPECT_EQ(Keyboard(Value(97)), "small a") << "the numeric keypad's 1 key";
    EXPECT_EQ(Keyboard(Value(83)), "capital S");
    EXPECT_EQ(Keyboard(Value(65)), "sprite 624");

    Call("InputIconDefineGamepad", {Value(2), Value(32799), Str("first")});
    Call("InputIconDefineGamepad", {Value(2), Value(32799), Str("second")});
    EXPECT_EQ(Pad(2, 32799), "second");
    Call("InputIconDefineKeyboard", {Value(13), Value()});
    EXPECT_EQ(Keyboard(Value(13)), "unsupported") << "an undefined icon is no icon";
    EXPECT_EQ(Keyboard(Value(10)), "sprite 638") << "code 10 took enter's icon when it was defined";
}

TEST_F(IconsTest, AVerbsIconFollowsThePlayersDeviceAndLastPadType)
{
    // On the keyboard: accept is Z, space and enter; a fourth slot is empty.
    EXPECT_EQ(Describe(Call("InputIconGet", {Value(kAccept)})), "sprite 696");
    EXPECT_EQ(Describe(Call("InputIconGet", {Value(kAccept), Value(2)})), "sprite 638");
    EXPECT_EQ(Describe(Call("InputIconGet", {Value(kAccept), Value(3)})), "empty");
    EXPECT_EQ(Describe(Call("InputIconGet", {Value(kCancel), Value(), Value()})), "sprite 631");

    AttachJoystick({.vendor = 0x054C, .product = 0x09CC, .name = "Wireless Controller"});
    ASSERT_TRUE(RunFrames(2));
    ASSERT_TRUE(Call("InputDeviceIsConnected", {Value(4)}).Truth()) << Output();
    Call("InputPlayerSetDevice", {Value(4)});
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Call("InputPlayerGetLastConnectedGamepadType")), 3.0);
    const std::pair<int, std::string> ps4[] = {
        {kAccept, "sprite 537"}, {kCancel, "sprite 534"}, {kAction, "sprite 583"},
        {kSpecial, "sprite 606"}, {kPause, "sprite 562"}, {kUp, "sprite 594"},
    };
    for (const auto& [verb, icon] : ps4) EXPECT_EQ(Describe(Call("InputIconGet", {Value(verb)})), icon) << verb;
    EXPECT_EQ(Describe(Call("InputIconGet", {Value(kUp), Value(1)})), "sprite 545") << "the d-pad's up";
    EXPECT_EQ(Describe(Call("InputIconGet", {Value(kAccept), Value(1)})), "empty");
}

} // namespace
