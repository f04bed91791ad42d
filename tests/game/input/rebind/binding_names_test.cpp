// The display names of bindings: both tables entry by entry (and nothing
// more in them), the fallbacks of each side, and a verb's name on the side
// its player uses.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// One expected table entry. The binding is a double, the usual number kind of the game's values;
// the table test also looks it up as an integer.
struct Named {
    double binding;
    std::string name;
};

// The expected keyboard and mouse table. Its length is compared with the size of the library's
// map, so a binding may be listed only once here, while a name may repeat: 10 and 13 are both
// "enter".
std::vector<Named> KeyboardAndMouseNames()
{
    std::vector<Named> names = {
        {1, "mouse button left"}, {2, "mouse button right"}, {3, "mouse button middle"}, {4, "mouse button forward"},
        {5, "mouse button back"}, {40964, "mouse wheel up"}, {40965, "mouse wheel down"},
        {8, "backspace"}, {9, "tab"}, {13, "enter"}, {10, "enter"}, {27, "escape"}, {32, "space"}, {33, "page up"},
        {34, "page down"}, {35, "end"}, {36, "home"}, {45, "insert"}, {46, "delete"},
        {37, "arrow left"}, {38, "arrow up"}, {39, "arrow right"}, {40, "arrow down"},
        {16, "shift"}, {17, "ctrl"}, {18, "alt"}, {160, "left shift"}, {161, "right shift"}, {162, "left ctrl"},
        {163, "right ctrl"}, {164, "left alt"}, {165, "right alt"}, {91, "left meta"}, {92, "right meta"},
        {93, "menu"},
        {12, "clear"}, {19, "pause break"}, {20, "caps lock"}, {44, "print screen"}, {144, "num lock"},
        {145, "scroll lock"},
        {106, "numpad *"}, {107, "numpad +"}, {109, "numpad -"}, {110, "numpad ."}, {111, "numpad /"},
        {186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"}, {192, "`"}, {219, "["},
        {220, "\\"}, {221, "]"}, {222, "'"},
    };
    // The number in the name is the code less 111, so 112 gives "f1" and 143 gives "f32".
    for (int k = 112; k <= 143; ++k) names.push_back({double(k), "f" + std::to_string(k - 111)});
    // Code 96 gives "numpad 0" and 105 gives "numpad 9".
    for (int k = 96; k <= 105; ++k) names.push_back({double(k), "numpad " + std::to_string(k - 96)});
    return names;
}

// For the thumbsticks the sign picks the direction along one axis: 32785 is right and -32785 left,
// 32786 is down and -32786 up. Both signs are separate entries and count separately in the size
// check.
const std::vector<Named> kGamepadNames = {
    {32769, "face south"},         {32770, "face east"},          {32771, "face west"},
    {32772, "face north"},         {32773, "shoulder l"},         {32774, "shoulder r"},
    {32775, "trigger l"},          {32776, "trigger r"},          {32777, "select"},
    {32778, "start"},              {32779, "thumbstick l click"}, {32780, "thumbstick r click"},
    {32781, "dpad up"},            {32782, "dpad down"},          {32783, "dpad left"},
    {32784, "dpad right"},         {32785, "thumbstick l right"}, {-32785, "thumbstick l left"},
    {32786, "thumbstick l down"},  {-32786, "thumbstick l up"},   {32787, "thumbstick r right"},
    {-32787, "thumbstick r left"}, {32788, "thumbstick r down"},  {-32788, "thumbstick r up"},
    {32799, "home"},               {32800, "extra 1"},            {32801, "extra 2"},
    {32802, "extra 3"},            {32803, "extra 4"},            {32804, "paddle r"},
    {32805, "paddle l"},           {32806, "paddle rb"},          {32807, "paddle lb"},
    {32808, "touchpad"},           {32809, "extra 5"},            {32810, "extra 6"},
};

class BindingNamesTest : public InputFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }
    std::string Name(const std::vector<Value>& args) { return Text(Call("InputGetBindingName", args)); }
};

TEST_F(BindingNamesTest, EveryTableEntryHasItsNameAndTheTablesHoldNothingElse)
{
    const std::vector<Named> keys = KeyboardAndMouseNames();
    for (const Named& n : keys) {
        EXPECT_EQ(Name({Value(n.binding), Value(false)}), n.name) << n.binding;
        // Leaves out the side flag too, so each entry is also looked up on the default side. An
        // integer must find the same entry as the real number of equal value.
        EXPECT_EQ(Name({kit::integer(int64_t(n.binding))}), n.name) << n.binding << " as an integer";
    }
    for (const Named& n : kGamepadNames) {
        EXPECT_EQ(Name({Value(n.binding), Value(true)}), n.name) << n.binding;
        EXPECT_EQ(Name({kit::integer(int64_t(n.binding)), Value(true)}), n.name) << n.binding << " as an integer";
    }
    // Either map holds the names listed here and no others.
    EXPECT_EQ(Number(Builtin("ds_map_size", {Field(System(), "__kbmBindingNameMap")})), double(keys.size()));
    // With each listed name found above, an equal size proves that the map holds nothing beyond
    // the list.
    EXPECT_EQ(Number(Builtin("ds_map_size", {Field(System(), "__gamepadButtonNameLookup")})),
              double(kGamepadNames.size()));
}

TEST_F(BindingNamesTest, BindingsWithoutANameFallBackBySide)
{
    EXPECT_EQ(Name({Value(87.0), Value(false)}), "W") << "a letter is its character";
    EXPECT_EQ(Name({Value(48.0)}), "0") << "the keyboard side when the flag is left out";
    // A gamepad number on the keyboard side does not borrow the gamepad's name: it becomes the
    // character with that code, like any other number without an entry.
    EXPECT_EQ(Name({Value(32769.0)}), Text(Builtin("chr", {Value(32769.0)})));
    EXPECT_EQ(Name({Value(65.0), Value(false), Str("none")}), "A") << "the missing name is for gamepads only";
    EXPECT_EQ(Name({Value(5.0), Value(true)}), "???");
    EXPECT_EQ(Name({Value(5.0), Value(true), Str("none")}), "none");
    // An undefined replacement text counts as none given, so the default marks come back.
    EXPECT_EQ(Name({Value(5.0), Value(true), Value()}), "???");
    EXPECT_EQ(Name({Value(), Value(true)}), "???") << "an empty slot";
}

TEST_F(BindingNamesTest, AVerbIsNamedOnTheSideItsPlayerUses)
{
    ASSERT_TRUE(RunFrames(1)); // the first collect gives player 0 the keyboard and mouse
    // The arguments are the verb, the slot in its binding list, the player and the text for a
    // missing name. Those left out mean slot 0 and player 0.
    const auto verbName = [&](const std::vector<Value>& args) { return Text(Call("InputVerbGetBindingName", args)); };
    EXPECT_EQ(verbName({Value(kUp)}), "arrow up");
    EXPECT_EQ(verbName({Value(kUp), Value(1)}), "W");
    EXPECT_EQ(verbName({Value(kAccept), Value(2), Value(0)}), "enter");
    // A gamepad player (no pad is needed to read names).
    SetField(Player(), "__device", Value(0.0));
    EXPECT_EQ(verbName({Value(kUp)}), "thumbstick l up");
    EXPECT_EQ(verbName({Value(kAccept)}), "face south");
    EXPECT_EQ(verbName({Value(kAccept), Value(1)}), "???") << "a slot beyond the list";
    // The player is passed as undefined to reach the fourth argument, and it still resolves to
    // player 0.
    EXPECT_EQ(verbName({Value(kAccept), Value(1), Value(), Str("-")}), "-");
}

} // namespace
