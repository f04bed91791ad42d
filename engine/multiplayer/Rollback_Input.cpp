// Rollback input definitions, the bit encoding of a player's input, the
// input buffers and their latch, and the input struct of scripts.

#include "engine/multiplayer/Rollback_Input.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_set>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Window/Window_Mouse.h"

namespace {

// Turns device input into packed bits that a session can exchange and store, and turns those bits
// back into struct members for scripts. The definition fixes the layout: its sorted entries are
// walked in the same order by RollbackInput_BuildLocal when writing and by
// RollbackInput_MakeStruct when reading. Delivered bytes land in the incoming block, and
// Rollback_LatchInputs moves them into the per-player buffers that scripts see. Definition and
// Buffers are shared by all these functions, so the definition has to be settled before
// RollbackInput_AllocatePlayers sizes the buffers from it.
constexpr int32_t kTriggerSteps = 250;
// Steps across the full axis range -1 to 1, so the centre is step 250 and one step is 0.004.
constexpr int32_t kAxisSteps = 500;

using Bytes = std::vector<uint8_t>;

// The layout and its byte size change together: inputSize is the sum of the entries' widths,
// rounded up to whole bytes.
struct InputDefinition {
    std::vector<RollbackInputEntry> entries;
    int32_t inputSize = 0;
    // Mock entries by player. They take no bits in the layout and do not count towards inputSize.
    std::map<int32_t, std::vector<RollbackInputEntry>> mocks;
};

// The same inputs in two shapes: current and previous hold one buffer per player, while incoming
// and currentBlock are flat, with player i's slice starting at i * inputSize.
struct InputBuffers {
    int32_t players = 0;
    Bytes local;
    std::vector<Bytes> current;
    std::vector<Bytes> previous;
    Bytes incoming;
    Bytes currentBlock;
};

InputDefinition Definition;
InputBuffers Buffers;

bool IsTrigger(int32_t key)
{
    return key == RollbackKey_TriggerLeft || key == RollbackKey_TriggerRight;
}

bool IsAxis(int32_t key)
{
    return key >= RollbackKey_AxisFirst && key <= RollbackKey_AxisLast;
}

// The two triggers, 32775 and 32776, lie inside the button range 32769 to 32784 and are taken out
// here because they need 8 bits, not 1.
bool IsGamepadButton(int32_t key)
{
    return key >= RollbackKey_GamepadFirst && key <= RollbackKey_GamepadButtonLast && !IsTrigger(key);
}

bool IsMouseButton(int32_t key)
{
    return key >= RollbackKey_MouseButtonFirst && key <= RollbackKey_MouseButtonLast;
}

bool IsRoomPosition(int32_t key)
{
    return key == RollbackKey_MouseRoomX || key == RollbackKey_MouseRoomY;
}

bool IsWindowPosition(int32_t key)
{
    return key == RollbackKey_MouseWindowX || key == RollbackKey_MouseWindowY;
}

// The pad gamepad keys read: the first one, when any pad is known.
CGamepadDevice* FirstPad()
{
    return Gamepad_GetCount() > 0 ? Gamepad_Get(0) : nullptr;
}

// Values of other kinds are reported by the callers rather than bound to a key.
bool IsReal(const RValue& v)
{
    const uint32_t k = v.Kind();
    return k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64;
}

int32_t KeyOf(const RValue& v)
{
    return v.Kind() == KIND_NUMBER ? Real_ToInt32(v.val) : RValue_AsInt32(v);
}

// The mouse's window position mapped through the topmost view that holds it
// (the whole point, for the encoding and the mock reading alike).
void MouseRoomPosition(int32_t* x, int32_t* y)
{
    const int32_t wx = IO_GetDeviceX(0), wy = IO_GetDeviceY(0);
    // The window position is the starting value, so it remains the result if Window_DeviceToRoom
    // writes nothing.
    float rx = static_cast<float>(wx), ry = static_cast<float>(wy);
    Window_DeviceToRoom(wx, wy, &rx, &ry);
    *x = Real_ToInt32(static_cast<double>(rx));
    *y = Real_ToInt32(static_cast<double>(ry));
}

// The stored value of a multi-bit key, clamped to its field: a trigger above
// 1 or an axis below -1 would otherwise spill into the neighbouring fields.
uint32_t SampleWide(int32_t key, CGamepadDevice* pad)
{
    if (IsTrigger(key)) {
        if (pad == nullptr) return 0;
        const float v = pad->GetButtonValue(Gamepad_MapButton(0, key));
        // Half pressed, 0.5, is stored as 125, and RollbackInput_MakeStruct divides by 250 to get
        // 0.5 back.
        const int32_t stored = Real_ToInt32(static_cast<double>(v * static_cast<float>(kTriggerSteps)));
        return static_cast<uint32_t>(std::clamp(stored, 0, kTriggerSteps));
    }
    if (IsAxis(key)) {
        if (pad == nullptr) return 0;
        const float v = pad->GetAxisValue(Gamepad_MapAxis(0, key));
        // Shifts -1..1 to 0..2 before scaling: a centred axis gives (0 + 1) * 500 * 0.5 = 250,
        // which decodes as 250 / 500 * 2 - 1 = 0.
        const int32_t stored =
            Real_ToInt32(static_cast<double>((v + 1.0f) * static_cast<float>(kAxisSteps) * 0.5f));
        return static_cast<uint32_t>(std::clamp(stored, 0, kAxisSteps));
    }
    if (IsRoomPosition(key)) {
        int32_t x = 0, y = 0;
        MouseRoomPosition(&x, &y);
        // All 32 bits are kept, so a negative room position survives as its two's complement.
        return static_cast<uint32_t>(key == RollbackKey_MouseRoomX ? x : y);
    }
    const int32_t w = key == RollbackKey_MouseWindowX ? IO_GetDeviceX(0) : IO_GetDeviceY(0);
    // Keeps the low 14 bits to match the field's width; positions 0 to 16383 come back unchanged.
    return static_cast<uint32_t>(w) & 0x3FFFu;
}

// The keyboard is the fallback, so the special ranges must be tested first: keys 1 to 5 read mouse
// buttons and never reach IO_KeyDown. Without a pad a gamepad button reads as up.
bool SampleBit(int32_t key, CGamepadDevice* pad)
{
    if (IsMouseButton(key)) return IO_ButtonDown(key, 0);
    if (IsGamepadButton(key)) return pad != nullptr && pad->IsButtonDown(Gamepad_MapButton(0, key));
    if (key == RollbackKey_WheelUp) return IO_WheelUp(0);
    if (key == RollbackKey_WheelDown) return IO_WheelDown(0);
    return IO_KeyDown(key);
}

void SetBit(uint8_t* bytes, int32_t position, bool on)
{
    // Position 10, for example, is byte 1 with mask 4.
    const auto mask = static_cast<uint8_t>(1u << (position % 8));
    if (on) {
        bytes[position / 8] |= mask;
    } else {
        bytes[position / 8] &= static_cast<uint8_t>(~mask);
    }
}

bool GetBit(const uint8_t* bytes, int32_t position)
{
    return ((bytes[position / 8] >> (position % 8)) & 1) != 0;
}

// Replaced only when the size changes, so a buffer that keeps its size
// keeps its bytes.
void Size(Bytes* buffer, size_t bytes)
{
    if (buffer->size() != bytes) buffer->assign(bytes, 0);
}

// The total is raised before the log line, so the logged size includes the key just added.
void Push(std::vector<RollbackInputEntry>* list, const char* label, int32_t key, int32_t* totalBits)
{
    *totalBits += RollbackInput_KeyWidth(key);
    DebugConsole.Output("Pushing '%s' with keycode '%d' to input definition, size %d bits.\n", label, key, *totalBits);
    list->push_back(RollbackInputEntry{label, key});
}

} // namespace

// Both the writing and the reading walk advance by this width, so changing one value moves every
// later field and changes the size of the input.
int32_t RollbackInput_KeyWidth(int32_t key)
{
    if (IsTrigger(key)) return 8;
    if (IsAxis(key)) return 9;
    if (IsRoomPosition(key)) return 32;
    if (IsWindowPosition(key)) return 14;
    return 1;
}

// ---- definitions ---------------------------------------------------------------------------

void InputDefinition_Define(const RValue* definition)
{
    ZQObjectBase* object = definition != nullptr && definition->Kind() == KIND_STRUCT ? definition->pObj : nullptr;
    if (object == nullptr || object->varMap == nullptr || object->varMap->Count() == 0) {
        ReportRuntimeError("Empty input definition.");
        return;
    }
    // Collected in a local list, so a definition that turns out too wide leaves the earlier one in
    // force.
    std::vector<RollbackInputEntry> entries;
    // Shared by all members, so a key is caught as a duplicate even when it appears under two
    // different labels.
    std::unordered_set<int32_t> used;
    int32_t totalBits = 0;
    const auto useKey = [&](const char* label, int32_t key) {
        if (!used.insert(key).second) {
            ReportRuntimeError("Input definition contains constant %d twice which is not allowed.", key);
        }
        Push(&entries, label, key, &totalBits);
    };
    Struct_ForEachMember(object, [&](int32_t slot, const RValue& value) {
        // An unset member takes no bits.
        if (value.Kind() == KIND_UNSET) return;
        const char* label = Code_Variable_GetName(slot);
        if (IsReal(value)) {
            useKey(label, KeyOf(value));
        } else if (value.Kind() == KIND_ARRAY) {
            const RValueArray* array = value.pArray;
            const int32_t length = array != nullptr ? array->length : 0;
            // Each array element becomes its own entry under the same label: left = [37, 65]
            // yields two entries and two bits, which RollbackInput_MakeStruct merges again when
            // reading.
            for (int32_t i = 0; i < length; ++i) {
                const RValue& element = array->elements[i];
                if (!IsReal(element)) {
                    ReportRuntimeError("Input definition with label %s is not a real value or array of reals.", label);
                    continue;
                }
                useKey(label, KeyOf(element));
            }
        } else {
            ReportRuntimeError("Input definition with label %s is not a real value or array of reals.", label);
        }
    });
    if (totalBits > ROLLBACK_INPUT_MAX_BITS) {
        ReportRuntimeError("Input definition needs %d bits, more than the %d bits (%d bytes) a player's input holds.",
                           totalBits, ROLLBACK_INPUT_MAX_BITS, ROLLBACK_INPUT_MAX_BITS / 8);
        return;
    }
    Definition.entries = std::move(entries);
    // Sorting changes where fields lie but not their total width, so the size can be taken from
    // totalBits afterwards.
    InputDefinition_Sort();
    // Rounds up to whole bytes: 8 bits need 1 byte, 9 bits need 2.
    Definition.inputSize = (totalBits + 7) / 8;
}

void InputDefinition_DefineMock(int32_t player, const RValue* definition)
{
    ZQObjectBase* object = definition != nullptr && definition->Kind() == KIND_STRUCT ? definition->pObj : nullptr;
    if (object == nullptr || object->varMap == nullptr || object->varMap->Count() == 0) {
        ReportRuntimeError("Empty mock input definition for player_id %d.", player);
        return;
    }
    std::vector<RollbackInputEntry> entries;
    Struct_ForEachMember(object, [&](int32_t slot, const RValue& value) {
        if (value.Kind() == KIND_UNSET) return;
        if (!IsReal(value)) ReportRuntimeError("Mock definition contains non-real value.");
        const char* label = Code_Variable_GetName(slot);
        // Mock keys are neither checked for duplicates nor sorted; they are read in member order.
        const int32_t key = Real_ToInt32(RValue_ToReal(&value));
        DebugConsole.Output("Pushing '%s' with keycode '%d' to mock input definition for player_id %d.\n", label, key,
                            player);
        entries.push_back(RollbackInputEntry{label, key});
    });
    // Replaces the player's earlier mock definition as a whole; other players keep theirs.
    Definition.mocks[player] = std::move(entries);
}

void InputDefinition_EnsureDefault()
{
    // A definition made by a script wins, so this can be called at any time before the buffers are
    // sized.
    if (!Definition.entries.empty()) return;
    static const RollbackInputEntry defaults[] = {
        {"w", 87}, {"a", 65},     {"s", 83},  {"d", 68},    {"z", 90},    {"x", 88},
        {"c", 67}, {"space", 32}, {"up", 38}, {"left", 37}, {"down", 40}, {"right", 39},
    };
    Definition.entries.assign(std::begin(defaults), std::end(defaults));
    InputDefinition_Sort();
    // Twelve keyboard keys of one bit each: (12 + 7) / 8 = 2 bytes.
    Definition.inputSize = (12 + 7) / 8;
}

// Key order makes the layout independent of the order in which struct members are visited, so the
// same set of keys gives the same bit positions on each peer.
void InputDefinition_Sort()
{
    std::stable_sort(Definition.entries.begin(), Definition.entries.end(),
                     [](const RollbackInputEntry& a, const RollbackInputEntry& b) { return a.key < b.key; });
}

const std::vector<RollbackInputEntry>& InputDefinition_Get()
{
    return Definition.entries;
}

void InputDefinition_Reset()
{
    // The input size drops to 0 as well, while the buffers keep their old sizes until they are
    // allocated again.
    Definition = InputDefinition{};
}

// ---- buffers -------------------------------------------------------------------------------

int32_t RollbackInput_GetInputSize()
{
    return Definition.inputSize;
}

int32_t RollbackInput_GetPlayerCount()
{
    return Buffers.players;
}

// With 2 players and 2 bytes of input, each flat block takes 4 bytes and player 1's slice starts
// at byte 2. Added players start with all-zero input, and a negative count is treated as none.
void RollbackInput_AllocatePlayers(int32_t players)
{
    if (players < 0) players = 0;
    const auto size = static_cast<size_t>(Definition.inputSize);
    const auto n = static_cast<size_t>(players);
    Buffers.players = players;
    Size(&Buffers.local, size);
    Buffers.current.resize(n);
    Buffers.previous.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Size(&Buffers.current[i], size);
        Size(&Buffers.previous[i], size);
    }
    Size(&Buffers.incoming, size * n);
    Size(&Buffers.currentBlock, size * n);
}

const uint8_t* RollbackInput_BuildLocal()
{
    Size(&Buffers.local, static_cast<size_t>(Definition.inputSize));
    // Clears the padding bits after the last field too, so equal device states give equal bytes.
    std::fill(Buffers.local.begin(), Buffers.local.end(), 0);
    uint8_t* bytes = Buffers.local.data();
    CGamepadDevice* pad = FirstPad();
    int32_t position = 0;
    for (const RollbackInputEntry& entry : Definition.entries) {
        const int32_t width = RollbackInput_KeyWidth(entry.key);
        if (width == 1) {
            SetBit(bytes, position, SampleBit(entry.key, pad));
        } else {
            const uint32_t value = SampleWide(entry.key, pad);
            // Most significant bit first, and a field may cross bytes: trigger value 125
            // (01111101) at position 3 fills positions 3 to 10, setting bits 4 to 7 of one byte
            // and bits 0 and 2 of the next.
            for (int32_t b = 0; b < width; ++b) SetBit(bytes, position + b, ((value >> (width - 1 - b)) & 1) != 0);
        }
        position += width;
    }
    return bytes;
}

// Undoes the bit order of RollbackInput_BuildLocal: bits 1, 0, 1 build up as 1, 2, 5. The caller
// must visit entries in layout order, since the position is all that locates a field.
uint32_t RollbackInput_ReadValue(const uint8_t* input, int32_t key, int32_t* position)
{
    const int32_t width = RollbackInput_KeyWidth(key);
    uint32_t value = 0;
    for (int32_t b = 0; b < width; ++b) value = value * 2 + (GetBit(input, *position + b) ? 1u : 0u);
    *position += width;
    return value;
}

void RollbackInput_MakeStruct(RValue* result, int32_t player, bool mockAllowed)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // Attached before the range check, so the caller gets a struct even when the player is
    // rejected.
    result->InitObject(object);
    if (player < 0 || player >= Buffers.players) {
        ReportRuntimeError("Input player_id %d is out of range.", player);
        return;
    }
    const uint8_t* current = Buffers.current[static_cast<size_t>(player)].data();
    const uint8_t* previous = Buffers.previous[static_cast<size_t>(player)].data();
    std::unordered_map<std::string, double> names;
    const auto setOnce = [&](const std::string& name, double value) {
        RollbackInput_SetMemberOnce(&names, object, name, value);
    };
    int32_t position = 0;
    for (const RollbackInputEntry& entry : Definition.entries) {
        const int32_t key = entry.key;
        if (RollbackInput_KeyWidth(key) > 1) {
            const uint32_t stored = RollbackInput_ReadValue(current, key, &position);
            // Held in single precision on the way, as the sessions' peers do.
            float value = 0.0f;
            if (IsTrigger(key)) {
                value = static_cast<float>(stored) / static_cast<float>(kTriggerSteps);
            } else if (IsAxis(key)) {
                value = static_cast<float>(stored) / static_cast<float>(kAxisSteps) * 2.0f - 1.0f;
            } else {
                // The signed cast brings a 32-bit room position such as -5 back as -5. Single
                // precision holds whole numbers exactly up to 16777216.
                value = static_cast<float>(static_cast<int32_t>(stored));
            }
            setOnce(entry.label, static_cast<double>(value));
            continue;
        }
        // One position serves both buffers because they share the layout; a press is a bit set now
        // and clear in the previous frame.
        const bool c = GetBit(current, position), r = GetBit(previous, position);
        // RollbackInput_ReadValue is not used for one-bit keys, so the position is advanced by
        // hand.
        ++position;
        setOnce(entry.label, c ? 1.0 : 0.0);
        // The suffixed names are tracked separately from the plain label, so with several keys
        // each of the three members takes its own first non-zero value.
        setOnce(entry.label + "_pressed", c && !r ? 1.0 : 0.0);
        setOnce(entry.label + "_released", r && !c ? 1.0 : 0.0);
    }
    // From here on the members come straight from the local devices at the time of the call, not
    // from the latched buffers, and analogue values are not rounded to steps.
    if (!mockAllowed) return;
    auto mock = Definition.mocks.find(player);
    if (mock == Definition.mocks.end()) return;
    CGamepadDevice* pad = FirstPad();
    for (const RollbackInputEntry& entry : mock->second) {
        const int32_t key = entry.key;
        const std::string& label = entry.label;
        const auto three = [&](bool down, bool pressed, bool released) {
            object->AddBool(label.c_str(), down, 0);
            object->AddBool((label + "_pressed").c_str(), pressed, 0);
            object->AddBool((label + "_released").c_str(), released, 0);
        };
        if (IsMouseButton(key)) {
            three(IO_ButtonDown(key, 0), IO_ButtonPressed(key, 0), IO_ButtonReleased(key, 0));
        } else if (IsGamepadButton(key)) {
            // Without a pad, gamepad entries add no members at all, unlike the packed input, where
            // they read as zero.
            if (pad == nullptr) continue;
            const int32_t ref = Gamepad_MapButton(0, key);
            three(pad->IsButtonDown(ref), pad->IsButtonPressed(ref), pad->IsButtonReleased(ref));
        } else if (IsTrigger(key)) {
            if (pad != nullptr) object->AddReal(label.c_str(), pad->GetButtonValue(Gamepad_MapButton(0, key)), 0);
        } else if (IsAxis(key)) {
            if (pad != nullptr) object->AddReal(label.c_str(), pad->GetAxisValue(Gamepad_MapAxis(0, key)), 0);
        } else if (IsRoomPosition(key)) {
            int32_t x = 0, y = 0;
            MouseRoomPosition(&x, &y);
            object->AddInt(label.c_str(), key == RollbackKey_MouseRoomX ? x : y, 0);
        } else if (IsWindowPosition(key)) {
            object->AddInt(label.c_str(), key == RollbackKey_MouseWindowX ? IO_GetDeviceX(0) : IO_GetDeviceY(0), 0);
        } else {
            three(IO_KeyDown(key), IO_KeyPressed(key), IO_KeyReleased(key));
        }
    }
}

void RollbackInput_SetMemberOnce(std::unordered_map<std::string, double>* names, ZQObjectBase* object,
                                 const std::string& name, double value)
{
    auto it = names->find(name);
    // A stored zero may still be replaced: with left bound to 37 and 65, key 37 up writes 0 and
    // key 65 down then writes 1. If 37 is down, 65 no longer matters.
    if (it != names->end() && it->second != 0.0) return;
    object->AddReal(name.c_str(), value, 0);
    (*names)[name] = value;
}

void RollbackInput_Clear()
{
    Definition.mocks.clear();
    Buffers.current.clear();
    Buffers.previous.clear();
    // With the count at zero, the player lookups return null and RollbackInput_MakeStruct reports
    // its range error, so the emptied lists are not indexed.
    Buffers.players = 0;
}

uint8_t* RollbackInput_IncomingBlock()
{
    return Buffers.incoming.empty() ? nullptr : Buffers.incoming.data();
}

uint8_t* RollbackInput_CurrentBlock()
{
    // Null goes together with a block size of 0, so a saved state then simply holds no input
    // bytes.
    return Buffers.currentBlock.empty() ? nullptr : Buffers.currentBlock.data();
}

int32_t RollbackInput_BlockBytes()
{
    return static_cast<int32_t>(Buffers.currentBlock.size());
}

// The bytes are overwritten in place by the next latch, and the pointer holds only until the
// buffers are resized or cleared.
const uint8_t* RollbackInput_PlayerCurrent(int32_t player)
{
    if (player < 0 || player >= Buffers.players) return nullptr;
    return Buffers.current[static_cast<size_t>(player)].data();
}

const uint8_t* RollbackInput_PlayerPrevious(int32_t player)
{
    if (player < 0 || player >= Buffers.players) return nullptr;
    return Buffers.previous[static_cast<size_t>(player)].data();
}

void Rollback_LatchInputs()
{
    const auto size = static_cast<size_t>(Definition.inputSize);
    const auto players = static_cast<size_t>(Buffers.players);
    // The blocks are sized with the players; a definition changed since
    // would leave slices outside them.
    if (Buffers.incoming.size() < players * size || Buffers.currentBlock.size() < players * size) return;
    for (size_t i = 0; i < players; ++i) {
        if (Buffers.previous[i].size() < size || Buffers.current[i].size() < size) return;
        // Empty buffers may have null data pointers, which memcpy must not be given even for zero
        // bytes.
        if (size == 0) continue;
        // Previous comes from the block and not from the player's current buffer, because
        // RollbackState_Read restores only the block. After a rollback the per-player buffers
        // still hold later frames, and copying from them would give wrong presses and releases.
        std::memcpy(Buffers.previous[i].data(), Buffers.currentBlock.data() + i * size, size);
        std::memcpy(Buffers.current[i].data(), Buffers.incoming.data() + i * size, size);
    }
    // Done last, since the loop still needs the old block; the next saved state then carries the
    // inputs of the frame now being run.
    Buffers.currentBlock = Buffers.incoming;
}
