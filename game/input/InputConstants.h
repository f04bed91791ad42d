#pragma once
// The library's enumerations and its configuration, fixed when the game is
// built. Enumeration members are the script's 64-bit integers; the other
// constants are reals, as script literals are.

#include <cstdint>

#include "game/kit/Value.h"

namespace game::input {

// An enumeration member: converts to the 64-bit integer value it stands for.
struct EnumMember {
    int64_t n;
    operator kit::Value() const { return kit::integer(n); }
};

namespace INPUT_PLUG_IN_CALLBACK {
inline constexpr EnumMember COLLECT{0};
inline constexpr EnumMember UPDATE{1};
inline constexpr EnumMember GAMEPAD_DISCONNECTED{2};
inline constexpr EnumMember GAMEPAD_CONNECTED{3};
inline constexpr EnumMember PLAYER_DEVICE_CHANGED{4};
inline constexpr EnumMember COLLECT_PLAYER{5};
inline constexpr EnumMember UPDATE_PLAYER{6};
inline constexpr EnumMember LOSE_FOCUS{7};
inline constexpr EnumMember GAIN_FOCUS{8};
inline constexpr EnumMember RESTART{9};
inline constexpr EnumMember FIND_BINDING_COLLISIONS{10};
inline constexpr int64_t COUNT = 11;
} // namespace INPUT_PLUG_IN_CALLBACK

namespace INPUT_PLAYER_STATUS {
inline constexpr EnumMember DISCONNECTED{0};
inline constexpr EnumMember DISCONNECTED_THIS_FRAME{1};
inline constexpr EnumMember CONNECTED_THIS_FRAME{2};
inline constexpr EnumMember CONNECTED{3};
} // namespace INPUT_PLAYER_STATUS

namespace INPUT_THRESHOLD_KIND {
inline constexpr EnumMember LEFT_STICK{0};
inline constexpr EnumMember RIGHT_STICK{1};
inline constexpr EnumMember BOTH_STICKS{2};
} // namespace INPUT_THRESHOLD_KIND

namespace INPUT_GAMEPAD_TYPE {
inline constexpr EnumMember OTHER{1};
inline constexpr EnumMember XBOX{2};
inline constexpr EnumMember PS4{3};
inline constexpr EnumMember PS5{4};
inline constexpr EnumMember SWITCH{5};
inline constexpr EnumMember JOYCON_LEFT{6};
inline constexpr EnumMember JOYCON_RIGHT{7};
} // namespace INPUT_GAMEPAD_TYPE

namespace INPUT_STEAM_INFO {
inline constexpr EnumMember USING_STEAMWORKS{0};
inline constexpr EnumMember ON_STEAM_DECK{1};
inline constexpr EnumMember ON_WINE{2};
} // namespace INPUT_STEAM_INFO

// The game's verbs, by verb index, and its one cluster.
namespace INPUT_VERB {
inline constexpr double UP = 0;
inline constexpr double DOWN = 1;
inline constexpr double LEFT = 2;
inline constexpr double RIGHT = 3;
inline constexpr double ACCEPT = 4;
inline constexpr double CANCEL = 5;
inline constexpr double ACTION = 6;
inline constexpr double SPECIAL = 7;
inline constexpr double PAUSE = 8;
inline constexpr double JUMP = 9;
} // namespace INPUT_VERB

namespace INPUT_CLUSTER {
inline constexpr double NAVIGATION = 0;
} // namespace INPUT_CLUSTER

// Device values.
inline constexpr double INPUT_DEVICE_KEYBOARD_MOUSE = -1;
inline constexpr double INPUT_DEVICE_TOUCH = -2;
inline constexpr double INPUT_DEVICE_GENERIC = -3;
inline constexpr double INPUT_DEVICE_NONE = -666;

// Every verb, every player, in the many-verb and many-player arguments.
inline constexpr double INPUT_VERB_ALL = -1;
inline constexpr double INPUT_PLAYER_ALL = -1;

// The configuration.
inline constexpr int INPUT_PLAYER_COUNT = 1;
inline constexpr double INPUT_COLLECT_MODE = 1;
inline constexpr bool INPUT_UPDATE_AFTER_COLLECT = true;
inline constexpr const char* INPUT_VERSION = "10.2.2";

// The engine's gamepad input constants the library reads: 42 of them, from
// the first button on, the four stick axes among them.
inline constexpr double INPUT_GAMEPAD_FIRST = 32769;
inline constexpr int INPUT_GAMEPAD_INPUT_COUNT = 42;
inline constexpr double INPUT_GAMEPAD_TRIGGER_L = 32775;
inline constexpr double INPUT_GAMEPAD_TRIGGER_R = 32776;
inline constexpr double INPUT_GAMEPAD_AXIS_LH = 32785;
inline constexpr double INPUT_GAMEPAD_AXIS_LV = 32786;
inline constexpr double INPUT_GAMEPAD_AXIS_RH = 32787;
inline constexpr double INPUT_GAMEPAD_AXIS_RV = 32788;

// The mouse wheel as bindings.
inline constexpr double INPUT_MOUSE_WHEEL_UP = 40964;
inline constexpr double INPUT_MOUSE_WHEEL_DOWN = 40965;

// The most binding slots one verb's list may grow to through a write: the
// game's verbs use three at most, and a slot number from saved data or a
// menu's arithmetic must not make a list of millions.
inline constexpr double INPUT_MAX_BINDING_SLOTS = 64;

} // namespace game::input
