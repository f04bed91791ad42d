// The library's start-up as the game boots: the system struct and its
// callback registry, the generic read array, the game's verbs and cluster,
// the binding names and a new player; the first frame's plug-in
// initialisation, the frame counters and the update controller object.

#include <cmath>

#include "engine/Files/Code/Object/ScriptRef.h"
#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

class InputSystemTest : public InputFixture {
protected:
    // Turns an array of numbers into a vector, so that one comparison covers its length, its order
    // and its values.
    std::vector<double> Numbers(const Value& array)
    {
        std::vector<double> out;
        for (int i = 0; i < Length(array); ++i) out.push_back(Number(Element(array, i)));
        return out;
    }
};

TEST_F(InputSystemTest, TheStartUpRunsOnceWhileTheGameBootsAndSetsTheState)
{
    ASSERT_TRUE(StartGame());
    // The welcome line is checked in two pieces, before and after the names it contains.
    EXPECT_EQ(Count("Input: Welcome to Input by "), 1);
    EXPECT_EQ(Count(", and friends! This is version 10.2.2, 2025-09-20 (QV version 2026.0.0.23)\n"), 1);
    const Value system = System();
    // Compares the pointers, not the contents: a second call that built an equal new struct would
    // lose the state held in the first. The welcome count after it shows that the start-up did not
    // run again either.
    EXPECT_EQ(Call("__InputSystem").v.pObj, system.v.pObj) << "every call returns the one struct";
    EXPECT_EQ(Count("Input: Welcome"), 1);

    EXPECT_EQ(Number(Field(system, "__frame")), 0.0);
    EXPECT_EQ(Number(Field(system, "__time")), 0.0);
    EXPECT_EQ(Number(Field(system, "__hotswap")), 1.0);
    EXPECT_TRUE(Field(system, "__windowFocus").Truth());
    EXPECT_TRUE(Field(system, "__lowestConnectedPlayerIndex").IsUndefined());
    EXPECT_EQ(Number(Field(system, "__restartTime")), -INFINITY) << "no restart time-out before the first restart";
    EXPECT_FALSE(Call("__InputRestartTimeout").Truth());
    EXPECT_EQ(Number(Field(system, "__plugInsInitializeState")), 0.0);
    // The engine sets its gamepad slots up before the scripts' global
    // initialisation, so the system starts with one entry per slot.
    EXPECT_EQ(Length(Field(system, "__gamepadArray")), Number(Builtin("gamepad_get_device_count")));
    EXPECT_EQ(Length(Field(system, "__virtualButtonArray")), 0);

    // The registry: eleven arrays of their own, the library's eight callbacks
    // at priority 0, one per kind, none for focus and restart.
    const Value registry = Call("__InputSystemCallbackArray");
    ASSERT_EQ(Length(registry), 11);
    // The call hands out the system's own array, not a copy, so a callback added through either is
    // seen by both.
    EXPECT_EQ(Field(system, "__plugInCallbackArray").v.pArray, registry.v.pArray);
    for (int kind = 0; kind < 11; ++kind) {
        const Value callbacks = Element(registry, kind);
        // Compares each list with the ones before it. If two kinds shared one array, a callback
        // registered for one would also run for the other.
        for (int other = 0; other < kind; ++other) EXPECT_NE(Element(registry, other).v.pArray, callbacks.v.pArray);
        // Kinds 7, 8 and 9 start empty, which leaves 11 - 3 = 8 kinds with one library callback
        // each.
        const bool library = kind != 7 && kind != 8 && kind != 9;
        ASSERT_EQ(Length(callbacks), library ? 1 : 0) << "kind " << kind;
        if (library) { EXPECT_EQ(Number(Field(Element(callbacks, 0), "__priority")), 0.0) << "kind " << kind; }
    }
}

TEST_F(InputSystemTest, TheGenericReadArrayReadsButtonsAxesAndNothingForTheUnusedConstants)
{
    ASSERT_TRUE(StartGame());
    // The engine's own routines for the two built-ins are looked up by name, so that the entries
    // can be checked by the function they hold without a gamepad being read.
    TRoutine button = nullptr, axis = nullptr;
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("gamepad_button_value", &id));
    Function_GetInfo(id, nullptr, &button, nullptr);
    ASSERT_TRUE(Function_Find("gamepad_axis_value", &id));
    Function_GetInfo(id, nullptr, &axis, nullptr);

    const Value readers = Field(System(), "__genericReadArray");
    ASSERT_EQ(Length(readers), 42);
    // Entry i serves the constant 32769 + i, so entry 20 stands for 32789, the first of the ten
    // constants without an input.
    const Value zero = Element(readers, 20);
    for (int i = 0; i < 42; ++i) {
        const Value reader = Element(readers, i);
        // Has to stop the test on failure, since the cast on the next line is valid for a method
        // value and nothing else.
        ASSERT_EQ(reader.Kind(), static_cast<uint32_t>(KIND_STRUCT)) << "entry " << i << " is a method";
        const CScriptRef* method = static_cast<const CScriptRef*>(reader.v.pObj);
        // Entries 20 to 29, constants 32789 to 32798, share a single method that returns 0.
        // Reading one of them therefore gives "not pressed" and needs no special case in the
        // caller.
        if (i >= 20 && i <= 29) {
            EXPECT_EQ(reader.v.pObj, zero.v.pObj) << "constant " << 32769 + i << " has no input";
            // The method is placed in a struct as a member so that the fixture's helper can call
            // it by name, with a device and a constant as a normal read would pass them.
            EXPECT_EQ(Number(CallMethodOf(MakeStructWith("read", reader), "read", {Value(0), Value(32769 + i)})), 0.0);
        } else {
            // Entries 16 to 19 are the constants 32785 to 32788, the thumbstick axes. The rest, on
            // both sides of the unused range, read a button's value.
            EXPECT_EQ(method->m_Native, (i >= 16 && i <= 19) ? axis : button) << "constant " << 32769 + i;
        }
    }
}

TEST_F(InputSystemTest, TheGamesVerbsAndClusterAreDefinedWithTheirDefaults)
{
    ASSERT_TRUE(StartGame());
    const Value system = System();
    const Value definitions = Field(system, "__verbDefinitionArray");
    ASSERT_EQ(Length(definitions), 10);
    // Lists the verbs in the order they were defined, which for the game's own verbs is the same
    // as their numbers.
    EXPECT_EQ(Numbers(Field(system, "__verbDefIndexArray")), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const char* names[] = {"up", "down", "left", "right", "accept", "cancel", "action", "special", "pause", "jump"};
    // Finds a definition by its export name. It holds the same structs as the array, which the
    // pointer comparison in the loop checks, so a change made through one is seen through the
    // other.
    const Value byName = Field(system, "__verbExportNameDict");
    EXPECT_EQ(MemberCount(byName), 10);
    for (int v = 0; v < 10; ++v) {
        const Value definition = Element(definitions, v);
        EXPECT_EQ(Number(Field(definition, "__verbIndex")), v);
        EXPECT_EQ(Text(Field(definition, "__exportName")), names[v]);
        EXPECT_EQ(Field(byName, names[v]).v.pObj, definition.v.pObj) << names[v];
        EXPECT_EQ(MemberCount(Field(definition, "__metadata")), 0);
    }
    // The default bindings expected for one verb, in order, first for the keyboard and mouse and
    // then for the gamepad.
    struct Defaults {
        int verb;
        std::vector<double> kbm;
        std::vector<double> gamepad;
    };
    // A minus sign on an axis constant picks its negative direction: up has -32786 and down has
    // 32786, the two ways of the same axis. Accept and jump share 90, 32 and button 32769, so one
    // press can act on both verbs.
    const Defaults defaults[] = {
        {kUp, {38, 87}, {-32786, 32781}},     {kDown, {40, 83}, {32786, 32782}}, {kLeft, {37, 65}, {-32785, 32783}},
        {kRight, {39, 68}, {32785, 32784}},   {kAccept, {90, 32, 13}, {32769}},  {kCancel, {8}, {32770}},
        {kAction, {88}, {32771}},             {kSpecial, {16}, {32772}},         {kPause, {27}, {32778}},
        {kJump, {90, 32}, {32769}},
    };
    for (const Defaults& d : defaults) {
        const Value definition = Element(definitions, d.verb);
        EXPECT_EQ(Numbers(Field(definition, "__kbmBinding")), d.kbm) << names[d.verb];
        EXPECT_EQ(Numbers(Field(definition, "__gamepadBinding")), d.gamepad) << names[d.verb];
    }

    const Value clusters = Field(system, "__clusterDefinitionArray");
    ASSERT_EQ(Length(clusters), 1);
    // The cluster ties four verbs into one two-dimensional direction. They are compared by name
    // because a swapped pair would still give a valid cluster that points the wrong way.
    const Value cluster = Element(clusters, 0);
    EXPECT_EQ(Number(Field(cluster, "__verbUp")), kUp);
    EXPECT_EQ(Number(Field(cluster, "__verbRight")), kRight);
    EXPECT_EQ(Number(Field(cluster, "__verbDown")), kDown);
    EXPECT_EQ(Number(Field(cluster, "__verbLeft")), kLeft);
    EXPECT_EQ(Number(Field(cluster, "__axisBiasFactor")), 0.0);
    EXPECT_FALSE(Field(cluster, "__axisBiasDiagonals").Truth());
    EXPECT_EQ(MemberCount(Field(cluster, "__metadata")), 0);
}

TEST_F(InputSystemTest, VerbDefinitionsTakeOneLetterTextsAsTheirKeysAndCopyTheirMetadata)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(RunFrames(1)); // the players exist: later verbs change no count
    // What is passed as the keyboard binding and the list that should be stored. An empty list
    // marks the row whose binding is undefined.
    struct Case {
        Value kbm;
        std::vector<double> stored;
    };
    const Value mixed = MakeArray({Str("W"), Value(38)});
    // A text becomes the code of its first letter, so both "W" and "WXY" are stored as 87. In an
    // array the conversion is made for each element: {"W", 38} becomes {87, 38}. A single value is
    // stored as a list of one.
    const Case cases[] = {
        {Str("W"), {87}},
        {mixed, {87, 38}},
        {MakeArray({Value(38)}), {38}},
        {Str("WXY"), {87}},
        {kit::Value(), {}},
    };
    // Starts well above the game's verbs 0 to 9, so no existing definition is replaced.
    int verb = 20;
    for (const Case& c : cases) {
        Call("InputDefineVerb", {Value(verb), Str("extra"), c.kbm, Value(-32785)});
        const Value definition = Element(Field(System(), "__verbDefinitionArray"), verb);
        const Value kbm = Field(definition, "__kbmBinding");
        // The undefined row cannot go through Numbers, as its one element is not a number.
        if (c.stored.empty()) {
            ASSERT_EQ(Length(kbm), 1);
            EXPECT_TRUE(Element(kbm, 0).IsUndefined()) << "undefined is kept in a list of one";
        } else {
            EXPECT_EQ(Numbers(kbm), c.stored) << Text(c.kbm);
        }
        // The gamepad binding was passed as a single number and is stored as a list of one, as on
        // the keyboard side.
        EXPECT_EQ(Numbers(Field(definition, "__gamepadBinding")), (std::vector<double>{-32785}));
        ++verb;
    }
    EXPECT_EQ(Number(Call("InputVerbCount")), 10.0) << "a verb defined after the players exist is not counted";

    // The definition keeps a copy of the metadata it was given.
    Value given = kit::Struct({});
    SetField(given, "label", Str("before"));
    Call("InputDefineVerb", {Value(30), Str("labelled"), Value(65), Value(32769), given});
    // Changed after the definition was made: if the library kept a reference to the struct, the
    // check below would read "after".
    SetField(given, "label", Str("after"));
    const Value definition = Element(Field(System(), "__verbDefinitionArray"), 30);
    EXPECT_EQ(Text(Field(Field(definition, "__metadata"), "label")), "before");
}

TEST_F(InputSystemTest, BindingNamesComeFromTheTwoMaps)
{
    ASSERT_TRUE(StartGame());
    const Value system = System();
    const Value kbm = Field(system, "__kbmBindingNameMap");
    const Value gamepad = Field(system, "__gamepadButtonNameLookup");
    // The totals catch an entry added to or dropped from either map that the sample of names below
    // does not touch.
    EXPECT_EQ(Number(Builtin("ds_map_size", {kbm})), 99.0);
    EXPECT_EQ(Number(Builtin("ds_map_size", {gamepad})), 36.0);
    struct Name {
        const Value* map;
        double binding;
        const char* name; // null: no entry
    };
    // The function keys run on from 112, so f13 is 112 + 12 = 124 and f32 is 143; 144 is already
    // num lock. Codes 65, 90, 48 and 57 are the ends of the letters and digits, which have no
    // entry here. On the gamepad, 32789 and 32798 are the ends of the unused range.
    const Name names[] = {
        {&kbm, 10, "enter"},       {&kbm, 13, "enter"},         {&kbm, 124, "f13"},
        {&kbm, 135, "f24"},        {&kbm, 143, "f32"},          {&kbm, 144, "num lock"},
        {&kbm, 112, "f1"},         {&kbm, 192, "`"},            {&kbm, 220, "\\"},
        {&kbm, 4, "mouse button forward"}, {&kbm, 5, "mouse button back"}, {&kbm, 40964, "mouse wheel up"},
        {&kbm, 36, "home"},        {&kbm, 65, nullptr},         {&kbm, 90, nullptr},
        {&kbm, 48, nullptr},       {&kbm, 57, nullptr},         {&gamepad, -32785, "thumbstick l left"},
        {&gamepad, 32785, "thumbstick l right"}, {&gamepad, 32779, "thumbstick l click"}, {&gamepad, 32799, "home"},
        {&gamepad, 32808, "touchpad"}, {&gamepad, 32789, nullptr}, {&gamepad, 32798, nullptr},
    };
    for (const Name& n : names) {
        const Value found = Builtin("ds_map_find_value", {*n.map, Value(n.binding)});
        if (n.name == nullptr) {
            EXPECT_TRUE(found.IsUndefined()) << n.binding << " has no name";
        } else {
            EXPECT_EQ(Text(found), n.name) << n.binding;
        }
    }
    // A key is found by its value whatever its numeric kind.
    EXPECT_EQ(Text(Builtin("ds_map_find_value", {kbm, kit::integer(192)})), "`");
}

TEST_F(InputSystemTest, ANewPlayerHasNoDeviceDefaultThresholdsAndCopiesOfTheDefaults)
{
    ASSERT_TRUE(StartGame());
    const Value player = Player();
    EXPECT_EQ(Number(Field(player, "__playerIndex")), 0.0);
    // The value for having no device. It stays until the first frame, in which player 0 is given
    // the keyboard and mouse.
    EXPECT_EQ(Number(Field(player, "__device")), -666.0);
    EXPECT_EQ(Number(Field(player, "__status")), 0.0);
    EXPECT_EQ(Numbers(Field(player, "__thresholdMinArray")), (std::vector<double>{0.25, 0.25, 0.25}));
    EXPECT_EQ(Numbers(Field(player, "__thresholdMaxArray")), (std::vector<double>{0.8, 0.8, 0.8}));
    EXPECT_EQ(Numbers(Field(player, "__clusterXArray")), (std::vector<double>{0}));
    EXPECT_EQ(Numbers(Field(player, "__clusterYArray")), (std::vector<double>{0}));
    EXPECT_EQ(Length(Field(player, "__consumedArray")), 0);
    // Minus infinity stands for "never": however early the game time is, it does not look like
    // recent input. The verbs' `__pressFrame` starts the same way.
    EXPECT_EQ(Number(Field(player, "__lastInputTime")), -INFINITY);
    EXPECT_EQ(Number(Field(player, "__lastConnectedGamepadType")), 2.0);
    // One state for each of the game's ten verbs, found by the verb's number.
    EXPECT_EQ(Length(Field(player, "__verbStateArray")), 10);
    const Value state = VerbState(kJump);
    EXPECT_FALSE(Field(state, "__held").Truth());
    EXPECT_FALSE(Field(state, "__prevHeld").Truth());
    EXPECT_EQ(Number(Field(state, "__valueRaw")), 0.0);
    EXPECT_EQ(Number(Field(state, "__valueClamp")), 0.0);
    EXPECT_EQ(Number(Field(state, "__pressFrame")), -INFINITY);

    // The player's lists are copies: changing one leaves the default as it was.
    const Value upKeys = Element(Field(player, "__kbmBindingArray"), kUp);
    EXPECT_EQ(Numbers(upKeys), (std::vector<double>{38, 87}));
    // Writes straight into the player's array through its pointer. If the player shared the
    // definition's array, the default read back below would start with 1 instead of 38.
    upKeys.v.pArray->elements[0].AssignValue(Value(1).v);
    const Value definition = Element(Field(System(), "__verbDefinitionArray"), kUp);
    EXPECT_EQ(Numbers(Field(definition, "__kbmBinding")), (std::vector<double>{38, 87}));
}

TEST_F(InputSystemTest, TheFirstFrameInitialisesThePlugInsAndEveryFrameAdvancesTheCounters)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(RunFrames(1));
    // The library's own plug-ins: the icon system, the verb groups, the party and
    // the feedback plug-ins.
    EXPECT_EQ(Count("Input: Initializing 7 plug-in(s)\nInput: Using plug-in version 1.0 for Input version 10.0: "
                    "Vodiv Iror's VodivIror.Icons\nInput: Using plug-in version 1.0 for Input version 10.0: "
                    "Vodiv Iror's VodivIror.VerbGroups\nInput: Using plug-in version 1.0 for Input version 10.0: "
                    "Vodiv Iror's VodivIror.PartyMultiplayer\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GamepadVibration\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.TriggerEffects\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GamepadColor\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GyroMotion\n"
                    "Input: Plug-in initialization complete\n"),
              1)
        << Output();
    // The state was 0 after the start-up and is 2 once the plug-ins have been initialised.
    EXPECT_EQ(Number(Field(System(), "__plugInsInitializeState")), 2.0);
    // Each frame adds its delta_time (16,667 us at 60 frames a second) in ms.
    for (int frame = 2; frame <= 4; ++frame) {
        // The time is compared as a difference, so that the check does not depend on what the
        // first frame added.
        const double before = Number(Field(System(), "__time"));
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Number(Field(System(), "__frame")), frame);
        EXPECT_NEAR(Number(Field(System(), "__time")) - before, 16.667, 1e-9);
    }
    EXPECT_EQ(Count("Initializing"), 1) << "the initialisation runs on the first frame only";
    // The first frame gives player 0 the keyboard and mouse.
    EXPECT_EQ(Number(Call("InputPlayerGetDevice")), -1.0);
}

TEST_F(InputSystemTest, AnUpdateControllerRunsALibraryFrameInItsBeginStepAndTheRestartAtGameEnd)
{
    // Places the update controller object in the game, which the other tests here leave out.
    ASSERT_TRUE(StartGame(/*placeController=*/true));
    ASSERT_TRUE(RunFrames(3));
    // Its Begin Step comes on top of the time source: two library frames a frame.
    EXPECT_EQ(Number(Field(System(), "__frame")), 6.0);
    // Still minus infinity after three frames, so the positive time found at the end can come from
    // nothing but the restart below.
    EXPECT_TRUE(Field(System(), "__restartTime").Real() == -INFINITY);
    // Only asks for the restart; the Game End event comes while the next frame runs, so a frame is
    // needed before the library's state can be checked.
    Builtin("game_restart");
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("__InputRestartTimeout").Truth()) << "the Game End event restarted the library";
    EXPECT_GT(Number(Field(System(), "__restartTime")), 0.0);
}

// The array is filled at start-up and looked at again on both sides of the library's start-up
// delay. Passing that point must neither add entries a second time nor drop the ones already
// there.
TEST_F(InputSystemTest, TheGamepadArrayKeepsOneEntryPerEngineSlotAcrossTheStartUpDelay)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(RunFrames(60)); // current_time 1000: not yet past the delay
    EXPECT_EQ(Length(Field(System(), "__gamepadArray")), Number(Builtin("gamepad_get_device_count")));
    // One more frame takes the time past 1000 ms, so the work held back by the delay can now run.
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Length(Field(System(), "__gamepadArray")), Number(Builtin("gamepad_get_device_count")));
    // Two empty counts would also be equal, so this makes sure that there were slots to compare.
    EXPECT_GT(Length(Field(System(), "__gamepadArray")), 0);
}

} // namespace
