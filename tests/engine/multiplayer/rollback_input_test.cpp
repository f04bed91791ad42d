// Rollback inputs: definitions, the bit encoding of sampled devices checked
// against an independent Python packer of the same definitions and device
// states, the input struct, and the latch.

#include <cstring>
#include <functional>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/engine/multiplayer/rollback_test_support.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/InputTestSupport.h"

using namespace rollback_test;

namespace {

// Runs the body and hands back the message of the ZQQVLException it throws. No throw gives an
// empty string, so comparing with an expected message also fails when the error is missing. Other
// exception types pass through.
std::string ErrorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "";
}

class RollbackInputTest : public RollbackWorld {
protected:
    void SetUp() override
    {
        RollbackWorld::SetUp();
        ResetInputState();
        // The first frame after a reset writes the step copy back over the
        // message copy: take it before the handlers write.
        IO_Update();
    }
    // The slot is emptied before the pad is deleted, so the gamepad table does not keep a pointer
    // to freed memory while the rest of the teardown runs.
    void TearDown() override
    {
        if (pad_ != nullptr) {
            Gamepad_SetSlot(0, nullptr);
            delete pad_;
        }
        Gamepad_SetCount(0);
        ResetInputState();
        RollbackWorld::TearDown();
    }

    // A definition struct: each member a key or an array of keys.
    void Define(const std::vector<std::pair<const char*, std::vector<double>>>& members)
    {
        RValue definition = Struct();
        for (const auto& [label, keys] : members) {
            // One key is stored as a plain number; any other count, zero included, becomes an
            // array. Both forms a definition accepts are thus reached from the same call.
            if (keys.size() == 1) {
                Set(definition.pObj, label, Number(keys[0]));
            } else {
                RValue array{};
                array.kind = KIND_ARRAY;
                array.pArray = Array_Create();
                int32_t i = 0;
                for (double key : keys) {
                    RValue n = Number(key);
                    Array_SetElement(&array, &n, nullptr, i++);
                }
                Set(definition.pObj, label, array);
            }
        }
        InputDefinition_Define(&definition);
    }
    // The definition as the packer's JSON list.
    static std::string DefinitionJson()
    {
        // Built from the engine's stored entries, not from what the test passed to Define, so a
        // label with two keys appears twice: jump on 32 and left on 37 and 65 give [["jump", 32],
        // ["left", 37], ["left", 65]]. Labels are not escaped and must not hold quotes or
        // backslashes.
        std::string out = "[";
        for (const RollbackInputEntry& entry : InputDefinition_Get()) {
            // A length above 1 means an entry already follows the opening bracket, so a comma is
            // due.
            if (out.size() > 1) out += ", ";
            out += "[\"" + entry.label + "\", " + std::to_string(entry.key) + "]";
        }
        return out + "]";
    }
    // Samples the devices into the local input and returns its bytes as hex. The two calls supply
    // the start and the end of one range, so both must return the same buffer.
    std::string Local() { return Hex(std::vector<uint8_t>(RollbackInput_BuildLocal(),
                                                           RollbackInput_BuildLocal() + RollbackInput_GetInputSize())); }
    std::string Packed(const std::string& devices)
    {
        // The devices text is spliced in as it is, so it must be a complete JSON object.
        return RunPeer({"pack", "{\"definition\": " + DefinitionJson() + ", \"devices\": " + devices + "}"});
    }
    // Latches bytes in as player 0's current input and reads its struct.
    ZQObjectBase* Deliver(const uint8_t* bytes)
    {
        // Players are allocated only when there are none, so a second Deliver in the same test
        // still has the first one's bytes to shift to previous. The pressed and released members
        // depend on that history.
        if (RollbackInput_GetPlayerCount() == 0) RollbackInput_AllocatePlayers(1);
        // Player 0's input starts the block, so no offset is needed. The source must hold at least
        // GetInputSize() bytes.
        std::memcpy(RollbackInput_IncomingBlock(), bytes, static_cast<size_t>(RollbackInput_GetInputSize()));
        Rollback_LatchInputs();
        RValue result{};
        RollbackInput_MakeStruct(&result, 0, false);
        return result.pObj;
    }
    // Reads a member as a real, so a bool compares with 1.0 or 0.0. A missing member records a
    // failure and returns -999.0, which lets the test go on without following a null pointer.
    static double Member(ZQObjectBase* object, const char* name)
    {
        const RValue* v = Get(object, name);
        EXPECT_NE(v, nullptr) << name;
        return v != nullptr ? RValue_ToReal(v) : -999.0;
    }
    // Short lists are padded with zeros to the 16 buttons and 4 axes the device is made with,
    // because UpdateValues gets bare pointers and no lengths. Call it once per test at most: pad_
    // holds a single device and TearDown deletes only that one.
    void MakePad(std::vector<float> buttons, std::vector<float> axes)
    {
        Gamepad_SetCount(1);
        pad_ = new CGamepadDevice(16, 4);
        Gamepad_SetSlot(0, pad_);
        buttons.resize(16);
        axes.resize(4);
        pad_->UpdateValues(buttons.data(), axes.data());
    }
    // Input handlers are called first, then Frame, then Local or Deliver; the update is what
    // carries the handlers' writes over to the state that is sampled.
    static void Frame() { IO_Update(); }

    // Owned by the fixture; stays null in tests that run without a gamepad.
    CGamepadDevice* pad_ = nullptr;
};

TEST_F(RollbackInputTest, LabelsSortByKeyAndPressedReadsTheFirstFrame)
{
    // "left" has two keys, so three entries come out, ordered by key and not by label.
    Define({{"jump", {32}}, {"left", {37, 65}}});
    const auto& entries = InputDefinition_Get();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, 32);
    EXPECT_EQ(entries[1].label, "left");
    EXPECT_EQ(entries[1].key, 37);
    EXPECT_EQ(entries[2].key, 65);
    // Three one-bit keys take 3 bits, rounded up to one byte.
    EXPECT_EQ(RollbackInput_GetInputSize(), 1);

    // Only the second of the two "left" keys goes down; one held key is enough for the label to
    // read 1.
    IO_OnKeyDown(65, 0, false);
    Frame();
    EXPECT_EQ(Local(), Packed("{\"keys\": [65]}"));
    // Nothing was delivered before, so the previous input is blank and the held key counts as
    // pressed.
    ZQObjectBase* first = Deliver(RollbackInput_BuildLocal());
    EXPECT_EQ(Member(first, "left"), 1.0);
    EXPECT_EQ(Member(first, "left_pressed"), 1.0);
    EXPECT_EQ(Member(first, "left_released"), 0.0);
    EXPECT_EQ(Member(first, "jump"), 0.0);
    // The next frame with the key still down: held, no longer pressed.
    ZQObjectBase* second = Deliver(RollbackInput_BuildLocal());
    EXPECT_EQ(Member(second, "left"), 1.0);
    EXPECT_EQ(Member(second, "left_pressed"), 0.0);
    // Released.
    const uint8_t none = 0;
    // The input size is 1 here, so a single zero byte is a whole input with every key up.
    ZQObjectBase* third = Deliver(&none);
    EXPECT_EQ(Member(third, "left"), 0.0);
    EXPECT_EQ(Member(third, "left_released"), 1.0);
}

TEST_F(RollbackInputTest, DefinitionErrors)
{
    // The same key under two different labels is refused, not only a repeat within one label.
    EXPECT_EQ(ErrorOf([&] { Define({{"a", {32}}, {"b", {32}}}); }),
              "Input definition contains constant 32 twice which is not allowed.");
    RValue empty = Struct();
    EXPECT_EQ(ErrorOf([&] { InputDefinition_Define(&empty); }), "Empty input definition.");
    empty.Free();
    RValue bad = Struct();
    Set(bad.pObj, "name", Text("x"));
    EXPECT_EQ(ErrorOf([&] { InputDefinition_Define(&bad); }),
              "Input definition with label name is not a real value or array of reals.");
    bad.Free();
    // 241 one-bit keys do not fit the 30 bytes a session stores per player.
    std::vector<double> keys;
    // The keys 1000 to 1240 are all different, so the duplicate check stays quiet and the size
    // limit is what fails: 30 bytes hold 240 bits, one fewer than needed.
    for (int i = 0; i < 241; ++i) keys.push_back(1000 + i);
    const std::string error = ErrorOf([&] { Define({{"many", keys}}); });
    EXPECT_NE(error.find("241 bits"), std::string::npos) << error;
    // With one key dropped, 240 bits fill the 30 bytes exactly, which is still accepted.
    keys.pop_back();
    Define({{"many", keys}});
    EXPECT_EQ(RollbackInput_GetInputSize(), 30);
}

TEST_F(RollbackInputTest, GamepadFieldsMatchThePackerAndReadInSinglePrecision)
{
    // The members are given out of key order; in the encoding the button comes first, then the
    // trigger, then the two axes.
    Define({{"trig", {RollbackKey_TriggerLeft}}, {"ax", {RollbackKey_AxisFirst}}, {"ay", {RollbackKey_AxisFirst + 2}},
            {"btn", {RollbackKey_GamepadFirst}}});
    // Slot 0 maps the left trigger to button 10 and the first axes to 0 and 2.
    std::vector<float> buttons(16, 0.0f);
    buttons[Gamepad_MapButton(0, RollbackKey_TriggerLeft)] = 0.5f;
    buttons[Gamepad_MapButton(0, RollbackKey_GamepadFirst)] = 1.0f;
    MakePad(buttons, {-1.0f, 0.0f, 0.0f, 0.0f});
    // The packer takes key constants as names: 32769 is the button, 32775 the left trigger, 32785
    // and 32787 the two axes.
    const std::string pad = "{\"pad\": {\"buttons\": {\"32769\": true}, \"triggers\": {\"32775\": 0.5}, "
                            "\"axes\": {\"32785\": -1.0, \"32787\": 0.0}}}";
    EXPECT_EQ(Local(), Packed(pad));
    // A bit cursor that each ReadValue moves past its field, so the reads must follow key order.
    // It starts fields at bits 0, 1, 9 and 18 and ends at 27.
    int32_t position = 0;
    const uint8_t* local = RollbackInput_BuildLocal();
    EXPECT_EQ(RollbackInput_ReadValue(local, RollbackKey_GamepadFirst, &position), 1u);
    // Triggers are stored in steps of 1/250, so 0.5 becomes 125. Axes map -1..1 onto 0..500, so -1
    // becomes 0 and a centred axis 250.
    EXPECT_EQ(RollbackInput_ReadValue(local, RollbackKey_TriggerLeft, &position), 125u);
    EXPECT_EQ(RollbackInput_ReadValue(local, RollbackKey_AxisFirst, &position), 0u);
    EXPECT_EQ(RollbackInput_ReadValue(local, RollbackKey_AxisFirst + 2, &position), 250u);
    ZQObjectBase* in = Deliver(local);
    EXPECT_EQ(Member(in, "trig"), 0.5);
    EXPECT_EQ(Member(in, "ax"), -1.0);
    EXPECT_EQ(Member(in, "ay"), 0.0);
    EXPECT_EQ(Member(in, "btn_pressed"), 1.0);

    // A stored axis of 1 reads as the single-precision result.
    uint8_t bytes[4] = {};
    // Layout: btn (1 bit), trig (8), ax (9) from bit 9, ay (9) from bit 18.
    bytes[2] = static_cast<uint8_t>(1u << 1); // ax = 000000001: its last bit is bit 17
    // A field is written highest bit first while bytes fill from their lowest bit. Bit 17 is
    // therefore bit 1 of byte 2, and setting it alone gives ax the value 1.
    ZQObjectBase* one = Deliver(bytes);
    // The formula is worked out in float and only then widened. The double result of the same
    // formula, close to -0.996, differs in its last digits, and the second check makes sure it is
    // not what the read returns.
    const double expected = static_cast<double>(1.0f / 500.0f * 2.0f - 1.0f);
    EXPECT_EQ(Member(one, "ax"), expected);
    EXPECT_NE(Member(one, "ax"), 1.0 / 500.0 * 2.0 - 1.0);
}

TEST_F(RollbackInputTest, OutOfRangeDeviceValuesAreClampedToTheirFields)
{
    Define({{"trig", {RollbackKey_TriggerLeft}}, {"ax", {RollbackKey_AxisFirst}}, {"k", {90}}});
    std::vector<float> buttons(16, 0.0f);
    // Unclamped, 1.7 would scale to 425, too large for the 8-bit field; clamped to 1 it gives 250.
    // The axis value -1.6 would scale to -150 and is held at 0.
    buttons[Gamepad_MapButton(0, RollbackKey_TriggerLeft)] = 1.7f;
    MakePad(buttons, {-1.6f, 0.0f, 0.0f, 0.0f});
    int32_t position = 0;
    const uint8_t* local = RollbackInput_BuildLocal();
    // Key 90 sorts ahead of the gamepad constants and is not pressed, so it takes bit 0 with a 0
    // and the trigger starts at bit 1.
    EXPECT_EQ(RollbackInput_ReadValue(local, 90, &position), 0u);
    EXPECT_EQ(RollbackInput_ReadValue(local, RollbackKey_TriggerLeft, &position), 250u);
    EXPECT_EQ(RollbackInput_ReadValue(local, RollbackKey_AxisFirst, &position), 0u);
    // The packer receives the raw values, so the bytes agree only if both sides clamp alike.
    EXPECT_EQ(Local(), Packed("{\"pad\": {\"buttons\": {}, \"triggers\": {\"32775\": 1.7}, \"axes\": "
                              "{\"32785\": -1.6}}}"));
}

TEST_F(RollbackInputTest, MouseFieldsAndAMissingGamepad)
{
    Define({{"rx", {RollbackKey_MouseRoomX}}, {"wx", {RollbackKey_MouseWindowX}}, {"wy", {RollbackKey_MouseWindowY}},
            {"btn", {RollbackKey_GamepadFirst}}, {"trig", {RollbackKey_TriggerRight}}, {"click", {1}}});
    IO_SetMessageMousePosition(16385, 7);
    IO_OnMouseDown(1, 16385, 7);
    Frame();
    float roomX = 0.0f, roomY = 0.0f;
    // The expected room position comes from the engine's own window-to-room conversion, cut to a
    // whole number before it goes to the packer.
    Window_DeviceToRoom(16385, 7, &roomX, &roomY);
    const std::string devices = "{\"mouse\": [1], \"window_x\": 16385, \"window_y\": 7, \"room_x\": " +
                                std::to_string(static_cast<int32_t>(roomX)) + ", \"pad\": null}";
    EXPECT_EQ(Local(), Packed(devices));
    ZQObjectBase* in = Deliver(RollbackInput_BuildLocal());
    // 16385 is 16384 + 1 and comes back as 1: the window coordinate keeps its low 14 bits and
    // wraps.
    EXPECT_EQ(Member(in, "wx"), 1.0);
    EXPECT_EQ(Member(in, "wy"), 7.0);
    EXPECT_EQ(Member(in, "click"), 1.0);
    // Without a gamepad its fields still take their place in the encoding and read as zero, with
    // neither pressed nor released set.
    EXPECT_EQ(Member(in, "btn"), 0.0);
    EXPECT_EQ(Member(in, "btn_pressed"), 0.0);
    EXPECT_EQ(Member(in, "btn_released"), 0.0);
    EXPECT_EQ(Member(in, "trig"), 0.0);

    // A room x of -5 travels as its two's complement.
    const std::string packed = Packed("{\"room_x\": -5, \"window_x\": 0, \"window_y\": 0}");
    std::vector<uint8_t> bytes;
    // Turns each pair of hex digits back into one byte, so the packer's output can be delivered
    // like a received input.
    for (size_t i = 0; i + 1 < packed.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(packed.substr(i, 2), nullptr, 16)));
    ZQObjectBase* negative = Deliver(bytes.data());
    EXPECT_EQ(Member(negative, "rx"), -5.0);
}

TEST_F(RollbackInputTest, TheDefaultDefinitionAndPlayersOutOfRange)
{
    InputDefinition_EnsureDefault();
    // The labels are listed in key order, which puts space and the arrows before the letters.
    const char* expected[] = {"space", "left", "up", "right", "down", "a", "c", "d", "s", "w", "x", "z"};
    ASSERT_EQ(InputDefinition_Get().size(), 12u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(InputDefinition_Get()[i].label, expected[i]);
    // Twelve one-bit keys need 12 bits, hence two bytes.
    EXPECT_EQ(RollbackInput_GetInputSize(), 2);
    IO_OnKeyDown(32, 0, false);
    IO_OnKeyDown(90, 0, false);
    Frame();
    EXPECT_EQ(Local(), Packed("{\"keys\": [32, 90]}"));

    RollbackInput_AllocatePlayers(2);
    RValue result{};
    // With two players the valid ids are 0 and 1. The result is already an empty struct when the
    // error is thrown, so a caller that catches it does not hold an unset value.
    const std::string error = ErrorOf([&] { RollbackInput_MakeStruct(&result, 5, false); });
    EXPECT_EQ(error, "Input player_id 5 is out of range.");
    ASSERT_EQ(result.Kind(), KIND_STRUCT);
    // A struct with no members may have no map at all, so null counts as zero members.
    EXPECT_EQ(result.pObj->varMap == nullptr ? 0 : result.pObj->varMap->Count(), 0);
}

TEST_F(RollbackInputTest, TheLatchShiftsCurrentToPrevious)
{
    InputDefinition_EnsureDefault();
    RollbackInput_AllocatePlayers(2);
    // Each player has two bytes: player 0 owns bytes 0 and 1 of the block, player 1 bytes 2 and 3.
    const uint8_t first[] = {1, 2, 3, 4};
    const uint8_t second[] = {5, 6, 7, 8};
    std::memcpy(RollbackInput_IncomingBlock(), first, 4);
    Rollback_LatchInputs();
    std::memcpy(RollbackInput_IncomingBlock(), second, 4);
    Rollback_LatchInputs();
    // After two latches the first block has moved to previous and the second is current, so player
    // 1 shows 03 04 and then 07 08.
    EXPECT_EQ(Hex({RollbackInput_PlayerPrevious(1)[0], RollbackInput_PlayerPrevious(1)[1]}), "0304");
    EXPECT_EQ(Hex({RollbackInput_PlayerCurrent(1)[0], RollbackInput_PlayerCurrent(1)[1]}), "0708");
    EXPECT_EQ(Hex({RollbackInput_CurrentBlock()[0], RollbackInput_CurrentBlock()[3]}), "0508");
    // A size that stays keeps the bytes; the clear drops the players.
    RollbackInput_AllocatePlayers(2);
    EXPECT_EQ(RollbackInput_CurrentBlock()[0], 5);
    RollbackInput_Clear();
    EXPECT_EQ(RollbackInput_GetPlayerCount(), 0);
    // The size belongs to the definition, which the clear leaves in place.
    EXPECT_EQ(RollbackInput_GetInputSize(), 2);
}

TEST_F(RollbackInputTest, MockDefinitionsReadTheLocalDevices)
{
    InputDefinition_EnsureDefault();
    RollbackInput_AllocatePlayers(2);
    RollbackInput_IncomingBlock()[2] = 0xFF; // player 1: every default key down
    Rollback_LatchInputs();
    RValue mock = Struct();
    Set(mock.pObj, "space", Number(75));
    // Must exist before DefineMock runs, or the message it prints would not be captured.
    ConsoleCapture console;
    InputDefinition_DefineMock(1, &mock);
    // The struct is freed before the mock is used, so the mock definition must not depend on it
    // afterwards.
    mock.Free();
    EXPECT_TRUE(ConsoleCapture::Contains("Pushing 'space' with keycode '75' to mock input definition for player_id 1."));
    // Key 75 is not a default key; it reaches player 1 only through the mock, which reads this
    // machine's devices.
    IO_OnKeyDown(75, 0, false);
    Frame();
    RValue plain{}, mocked{};
    RollbackInput_MakeStruct(&plain, 1, false);
    // The last argument selects the mock: the same player is read once as delivered and once with
    // the mocked members replaced.
    RollbackInput_MakeStruct(&mocked, 1, true);
    EXPECT_EQ(Member(plain.pObj, "space"), 1.0);
    const RValue* space = Get(mocked.pObj, "space");
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->Kind(), KIND_BOOL);
    EXPECT_EQ(Member(mocked.pObj, "space_pressed"), 1.0);
    EXPECT_EQ(Member(mocked.pObj, "left"), 1.0) << "members the mock does not name stay as delivered";
}

} // namespace
