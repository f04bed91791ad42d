#pragma once
// Rollback inputs: the input definition (labels bound to input key
// constants), the fixed bit layout of one player's input, sampling the local
// devices into it, the per-player input buffers with the latch that moves
// them each frame, and the struct scripts read a player's input from.
//
// Layout of one player's input: the definition's entries sorted by key, each
// taking its width in bits; bit p lies in byte p / 8 at bit p % 8 (bit 0 the
// least significant); a wider field is written most significant bit first
// into increasing positions, negative numbers as their two's complement.
// Widths: mouse buttons, gamepad buttons, wheel and keyboard keys 1; gamepad
// triggers 8 (0..250); gamepad axes 9 (0..500); mouse room x and y 32;
// mouse window x and y 14. A definition wider than ROLLBACK_INPUT_MAX_BITS
// is refused: the sessions store that much per player. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"

constexpr int32_t ROLLBACK_INPUT_MAX_BITS = 240;

// Input key constants beyond the keyboard's.
constexpr int32_t RollbackKey_MouseButtonFirst = 1;
constexpr int32_t RollbackKey_MouseButtonLast = 5;
constexpr int32_t RollbackKey_GamepadFirst = 32769;
constexpr int32_t RollbackKey_TriggerLeft = 32775;
constexpr int32_t RollbackKey_TriggerRight = 32776;
constexpr int32_t RollbackKey_GamepadButtonLast = 32784;
constexpr int32_t RollbackKey_AxisFirst = 32785;
constexpr int32_t RollbackKey_AxisLast = 32788;
constexpr int32_t RollbackKey_MouseRoomX = 40960;
constexpr int32_t RollbackKey_MouseRoomY = 40961;
constexpr int32_t RollbackKey_MouseWindowX = 40962;
constexpr int32_t RollbackKey_MouseWindowY = 40963;
constexpr int32_t RollbackKey_WheelUp = 40964;
constexpr int32_t RollbackKey_WheelDown = 40965;

class ZQObjectBase;

struct RollbackInputEntry {
    std::string label;
    int32_t key;
};

// The width in bits of a key's field.
int32_t RollbackInput_KeyWidth(int32_t key);

// From a struct value (rollback_define_input): errors "Empty input
// definition.", a member that is neither a real nor an array of reals, a key
// given twice, a total wider than ROLLBACK_INPUT_MAX_BITS.
void InputDefinition_Define(const RValue* definition);
// Per-player definitions of sync tests whose members read the local devices.
void InputDefinition_DefineMock(int32_t player, const RValue* definition);
// The default definition when none was made.
void InputDefinition_EnsureDefault();
void InputDefinition_Sort();
// The definition in layout order.
const std::vector<RollbackInputEntry>& InputDefinition_Get();
// Empties the definition and the mock definitions (a new game's data).
void InputDefinition_Reset();

// Bytes of one player's input.
int32_t RollbackInput_GetInputSize();
int32_t RollbackInput_GetPlayerCount();
// Sizes every buffer for n players; a buffer whose size stays keeps its bytes.
void RollbackInput_AllocatePlayers(int32_t players);
// Samples the local devices; the result holds RollbackInput_GetInputSize()
// bytes and stays valid until the next call.
const uint8_t* RollbackInput_BuildLocal();
// w bits of the key from *position (most significant first) as an
// unsigned number; *position advances by the key's width.
uint32_t RollbackInput_ReadValue(const uint8_t* input, int32_t key, int32_t* position);
// A new object holding the player's input as members (rollback_get_input);
// a player outside 0 .. players - 1 is an error and the object stays empty.
void RollbackInput_MakeStruct(RValue* result, int32_t player, bool mockAllowed);
// Sets a member of the input struct unless this struct's walk (names, the
// values set) already gave it a non-zero value: a label bound to several
// keys reads the first non-zero value in key order.
void RollbackInput_SetMemberOnce(std::unordered_map<std::string, double>* names, ZQObjectBase* object,
                                 const std::string& name, double value);
// The session reset: mock definitions and per-player buffers go; the
// definition and the input size stay.
void RollbackInput_Clear();

// players x input size bytes each: what the session delivered for the frame
// about to run, and the inputs of the last simulated frame (part of every
// stored state). Null while no player has buffers.
uint8_t* RollbackInput_IncomingBlock();
uint8_t* RollbackInput_CurrentBlock();
int32_t RollbackInput_BlockBytes();
// A player's current and previous input (input size bytes), null outside.
const uint8_t* RollbackInput_PlayerCurrent(int32_t player);
const uint8_t* RollbackInput_PlayerPrevious(int32_t player);

// Once per frame advance, after the incoming block is filled: previous :=
// the player's slice of the current block, current := its slice of the
// incoming block, then the current block := the incoming block.
void Rollback_LatchInputs();
