// __InputClassPlayer(playerIndex): one player: its device and connection
// status, its own copies of the verbs' bindings and metadata, a verb state
// per verb, the values collected this frame, each cluster's output and the
// thresholds that turn thumbstick travel into values. The three methods are
// shared by all players and run with the player as self.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace class_player {
// Holds one player's state across frames and turns verb values into cluster directions. The
// constructor fills the record; __UpdateStatus is then called by the collecting callback, and
// __Update by the library's update. Within __Update the order matters: the callbacks refill the
// verb states, consumed verbs are silenced, and only then are the clusters computed, so a consumed
// verb moves no cluster. __UpdateClusterThresholds has to run again after gamepad bindings change,
// because __Update reads only the kind it stored.
constexpr const Script& UpdateStatus = anon_40_1_40_qvl_Script___InputClassPlayer;
constexpr const Script& UpdateClusterThresholds = anon_40_2_40_qvl_Script___InputClassPlayer;
constexpr const Script& Update = anon_40_3_40_qvl_Script___InputClassPlayer;
constexpr const Script& KbmBindings = anon_40_4_40_qvl_Script___InputClassPlayer;
constexpr const Script& GamepadBindings = anon_40_5_40_qvl_Script___InputClassPlayer;
constexpr const Script& VerbState = anon_40_6_40_qvl_Script___InputClassPlayer;
constexpr const Script& VerbMetadata = anon_40_7_40_qvl_Script___InputClassPlayer;
constexpr const Script& ClusterMetadata = anon_40_8_40_qvl_Script___InputClassPlayer;
constexpr const Script& ThresholdType = anon_40_9_40_qvl_Script___InputClassPlayer;

constexpr double kThresholdMin = 0.25;
constexpr double kThresholdMax = 0.8;
constexpr double kEmptyThresholdRange = 0.001;
// Separate bits, so the results for several bindings and verbs can be joined with a bitwise or.
constexpr int64_t kLeftStickBit = 1;
constexpr int64_t kRightStickBit = 2;
} // namespace class_player

Value Script___InputClassPlayer(Args args)
{
    using namespace class_player;
    // The counts are copied when the statics are set up, so verbs and clusters must be defined
    // before the first player is made. The methods are bound to undefined so that each call takes
    // its self from the player it is called on.
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_verbCount] = s[_system][__verbCount];
        s[_clusterCount] = s[_system][__clusterCount];
        s[_clusterDefinitionArray] = s[_system][__clusterDefinitionArray];
        s[__UpdateStatus] = method(undefined, UpdateStatus);
        s[__UpdateClusterThresholds] = method(undefined, UpdateClusterThresholds);
        s[__Update] = method(undefined, Update);
    });
    const Value verbCount = st[_verbCount];
    const Value clusterCount = st[_clusterCount];

    line(1);
    __playerIndex = args[0];
    __device = INPUT_DEVICE_NONE;
    __metadata = undefined;
    // Starting from DISCONNECTED lets the first successful __UpdateStatus report
    // CONNECTED_THIS_FRAME.
    __status = INPUT_PLAYER_STATUS::DISCONNECTED;
    __blocked = false;
    __ghost = false;
    __anyInput = false;
    // Makes a player without any input yet count as inactive for every finite time asked of
    // InputPlayerGetInactive.
    __lastInputTime = -infinity;
    __lastConnectedGamepadType = INPUT_GAMEPAD_TYPE::XBOX;

    line(2);
    // Each element is made by its own call, so no two verbs share a binding array or a state.
    __kbmBindingArray = array_create_ext(verbCount, method(self, KbmBindings));
    __gamepadBindingArray = array_create_ext(verbCount, method(self, GamepadBindings));
    __verbStateArray = array_create_ext(verbCount, method(self, VerbState));
    __verbMetadataArray = array_create_ext(verbCount, method(self, VerbMetadata));
    __clusterMetadataArray = array_create_ext(clusterCount, method(self, ClusterMetadata));

    line(3);
    __valueRawArray = array_create(verbCount, 0);
    __valueClampArray = array_create(verbCount, 0);
    __clusterXArray = array_create(clusterCount, 0);
    __clusterYArray = array_create(clusterCount, 0);
    // Only a starting value; __UpdateClusterThresholds replaces it with the kind that fits the
    // bindings.
    __clusterThresholdTypeArray = array_create(clusterCount, INPUT_THRESHOLD_KIND::LEFT_STICK);
    // Indexed by threshold kind: entry 0 for the left stick, 1 for the right and 2 for clusters
    // that use both.
    __thresholdMinArray = Array(kThresholdMin, kThresholdMin, kThresholdMin);
    __thresholdMaxArray = Array(kThresholdMax, kThresholdMax, kThresholdMax);
    // Holds verb states, not verb indices; __Update removes a state once its input is released.
    __consumedArray = Array();
    return undefined;
}

// __UpdateStatus(): advances the connection status; whether the player counts
// as connected (a ghost always does).
Value Script_anon_40_1_40_qvl_Script___InputClassPlayer(Args)
{
    line(1);
    // A ghost is settled first, so its device is not asked at all.
    const bool connected = __ghost || InputDeviceIsConnected(__device);
    line(2);
    if (connected) {
        // Each THIS_FRAME status lasts for one call. A device that drops out for a single frame
        // goes from CONNECTED through DISCONNECTED_THIS_FRAME to CONNECTED_THIS_FRAME.
        if (__status == INPUT_PLAYER_STATUS::DISCONNECTED || __status == INPUT_PLAYER_STATUS::DISCONNECTED_THIS_FRAME) {
            __status = INPUT_PLAYER_STATUS::CONNECTED_THIS_FRAME;
            // A ghost can get here without a gamepad; its last known type is then kept.
            if (InputDeviceIsGamepad(__device)) __lastConnectedGamepadType = InputDeviceGetGamepadType(__device);
        } else {
            __status = INPUT_PLAYER_STATUS::CONNECTED;
        }
    } else {
        if (__status == INPUT_PLAYER_STATUS::CONNECTED_THIS_FRAME || __status == INPUT_PLAYER_STATUS::CONNECTED) {
            __status = INPUT_PLAYER_STATUS::DISCONNECTED_THIS_FRAME;
        } else {
            __status = INPUT_PLAYER_STATUS::DISCONNECTED;
        }
    }
    return connected;
}

// __UpdateClusterThresholds(): which thumbstick thresholds each cluster uses,
// from the sticks its four verbs are bound to on the gamepad.
Value Script_anon_40_2_40_qvl_Script___InputClassPlayer(Args)
{
    using namespace class_player;
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_clusterCount] = s[_system][__clusterCount];
        s[_clusterDefinitionArray] = s[_system][__clusterDefinitionArray];
        s[_funcUpdateThresholdType] = method(undefined, ThresholdType);
    });
    const Value kindOf = st[_funcUpdateThresholdType];
    const int clusterCount = Value(st[_clusterCount]).Int();
    for (int c = 0; c < clusterCount; ++c) {
        line(1);
        const Value definition = st[_clusterDefinitionArray][c];
        // With up and down on the left stick and left and right on the right one, this gives 1 | 2
        // = 3, which selects BOTH_STICKS below.
        const int64_t flags = kindOf(__gamepadBindingArray[definition[__verbUp]]).Int64() |
                              kindOf(__gamepadBindingArray[definition[__verbRight]]).Int64() |
                              kindOf(__gamepadBindingArray[definition[__verbDown]]).Int64() |
                              kindOf(__gamepadBindingArray[definition[__verbLeft]]).Int64();
        line(2);
        // Also takes 0, so a cluster bound to no stick, such as one on buttons, uses the left
        // stick's thresholds.
        if (flags <= kLeftStickBit) {
            __clusterThresholdTypeArray[c] = INPUT_THRESHOLD_KIND::LEFT_STICK;
        } else if (flags == kRightStickBit) {
            __clusterThresholdTypeArray[c] = INPUT_THRESHOLD_KIND::RIGHT_STICK;
        } else {
            __clusterThresholdTypeArray[c] = INPUT_THRESHOLD_KIND::BOTH_STICKS;
        }
    }
    return undefined;
}

// _funcUpdateThresholdType(bindingArray): 1 for a binding on the left stick's
// axes, 2 for the right stick's, both when both.
Value Script_anon_40_9_40_qvl_Script___InputClassPlayer(Args args)
{
    using namespace class_player;
    const Value bindings = args[0];
    int64_t flags = 0;
    if (!is_array(bindings)) return integer(flags);
    const int count = array_length(bindings).Int();
    for (int i = 0; i < count; ++i) {
        line(1);
        const Value binding = bindings[i];
        if (is_undefined(binding)) continue;
        // The sign only tells the direction along the axis, so both halves count as the same
        // stick.
        const Value axis = abs(binding);
        if (axis == INPUT_GAMEPAD_AXIS_LH || axis == INPUT_GAMEPAD_AXIS_LV) flags |= kLeftStickBit;
        if (axis == INPUT_GAMEPAD_AXIS_RH || axis == INPUT_GAMEPAD_AXIS_RV) flags |= kRightStickBit;
    }
    return integer(flags);
}

// __Update(): the player's frame: the UPDATE_PLAYER callbacks (the verb
// states), consumed verbs kept released while their input is held, the
// clusters, and the time of input.
Value Script_anon_40_3_40_qvl_Script___InputClassPlayer(Args)
{
    using namespace class_player;
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_clusterCount] = s[_system][__clusterCount];
        s[_clusterDefinitionArray] = s[_system][__clusterDefinitionArray];
    });

    line(1);
    // Cleared before the callbacks, since they are what sets it.
    __anyInput = false;
    line(2);
    __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::UPDATE_PLAYER, __playerIndex);

    line(3);
    // Must follow the callbacks, which set __held again from the live input. They also see
    // __prevHeld as false and stamp a new press frame, so the stamp is undone here along with the
    // values.
    const Value consumed = __consumedArray;
    const int sweep = array_length(consumed).Int();
    int i = 0;
    // After a deletion the next state slides into index i, so i moves on only past a kept one.
    // With a released and then a held state, step 0 deletes the first and step 1 finds the second
    // at index 0.
    for (int step = 0; step < sweep; ++step) {
        const Value state = consumed[i];
        if (state[__held]) {
            state[__held] = false;
            state[__valueRaw] = 0;
            state[__valueClamp] = 0;
            state[__pressFrame] = -infinity;
            ++i;
        } else {
            array_delete(consumed, i, 1);
        }
    }

    const Value states = __verbStateArray;
    const int clusterCount = Value(st[_clusterCount]).Int();
    for (int c = 0; c < clusterCount; ++c) {
        line(4);
        const Value definition = st[_clusterDefinitionArray][c];
        if (!is_struct(definition)) continue;
        // Raw values are used because the thresholds apply to the length of the whole direction
        // below; clamped ones would have passed through them once already.
        const Value up = states[definition[__verbUp]][__valueRaw];
        const Value right = states[definition[__verbRight]][__valueRaw];
        const Value down = states[definition[__verbDown]][__valueRaw];
        const Value left = states[definition[__verbLeft]][__valueRaw];

        line(5);
        // Opposite verbs cancel out, and y grows downwards.
        Value dx = right - left;
        Value dy = down - up;
        Value length = sqrt(dx * dx + dy * dy);
        // Leaving here also keeps the divisions by length below from dividing by 0.
        if (length <= 0) {
            __clusterXArray[c] = 0;
            __clusterYArray[c] = 0;
            continue;
        }
        // Limits the direction to the unit circle: two full keys give (1, 1) with length 1.414,
        // which becomes about (0.707, 0.707). Shorter directions stay as they are. The length
        // itself is limited last because both divisions need the old one.
        dx = dx / max(1, length);
        dy = dy / max(1, length);
        length = min(1, length);

        line(6);
        if (__device >= 0) {
            const Value kind = __clusterThresholdTypeArray[c];
            const Value a = __thresholdMinArray[kind];
            const Value b = __thresholdMaxArray[kind];
            // min and max accept the two thresholds in either order. With 0.25 and 0.8, a
            // direction of (0.3, 0.4) has length 0.5, so travel is 0.25 / 0.55 = 0.455 and the
            // result is about (0.273, 0.364).
            const Value low = clamp(min(a, b), 0, 1);
            const Value high = clamp(max(a, b), 0, 1);
            Value range = high - low;
            // Equal thresholds would divide by 0; the tiny range makes them act as a switch, 0 up
            // to the threshold and 1 from 0.001 above it.
            if (range.Real() == 0) range = kEmptyThresholdRange;
            const Value travel = clamp((length - low) / range, 0, 1);
            dx = (dx / length) * travel;
            dy = (dy / length) * travel;
        }

        line(7);
        const Value factor = definition[__axisBiasFactor];
        if (factor > 0) {
            const Value step = definition[__axisBiasDiagonals] ? Value(45) : Value(90);
            Value direction = point_direction(0, 0, dx, dy);
            if (factor >= 1) {
                // A full bias snaps to the nearest step: 50 degrees with step 45 becomes 45.
                direction = step * round(direction / step);
            } else {
                Value t = (direction % step) / step;
                // Widens the pull around each axis as the factor grows. At 0.5, t below about 0.25
                // becomes 0 and above about 0.75 becomes 1; with step 90, 30 degrees ends near
                // 6.7. The constants keep the divisor above 0 for every factor below 1.
                t = clamp((t - 0.4995 * factor) / (1 - 0.999 * factor), 0, 1);
                t = t * t * (3 - 2 * t);
                direction = step * (div(direction, step) + t);
            }
            // Measured before dx and dy are overwritten, so the bias turns the direction but keeps
            // its length.
            const Value distance = point_distance(0, 0, dx, dy);
            dx = lengthdir_x(distance, direction);
            dy = lengthdir_y(distance, direction);
        }

        line(8);
        __clusterXArray[c] = dx;
        __clusterYArray[c] = dy;
    }

    line(9);
    // The flag comes from the callbacks, before the consumed sweep, so a consumed verb that is
    // still held counts as input.
    if (__anyInput) __lastInputTime = current_time;
    return undefined;
}

// The initialisers of the per-verb and per-cluster arrays, each called with
// the index, bound to the new player.
Value Script_anon_40_4_40_qvl_Script___InputClassPlayer(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefinitionArray] = __InputSystem()[__verbDefinitionArray]; });
    const Value definition = st[_verbDefinitionArray][args[0]];
    // An undefined definition gets an empty array, which the loops over binding slots simply pass
    // over.
    if (is_undefined(definition)) return Array();
    // A deep copy, so changing this player's bindings leaves the definition and the other players
    // alone.
    return variable_clone(definition[__kbmBinding], 128);
}

Value Script_anon_40_5_40_qvl_Script___InputClassPlayer(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefinitionArray] = __InputSystem()[__verbDefinitionArray]; });
    const Value definition = st[_verbDefinitionArray][args[0]];
    if (is_undefined(definition)) return Array();
    return variable_clone(definition[__gamepadBinding], 128);
}

Value Script_anon_40_6_40_qvl_Script___InputClassPlayer(Args args)
{
    // Every player gets its own state for the verb, which __consumedArray can then refer to.
    return New(__InputClassVerbState, args[0]);
}

Value Script_anon_40_7_40_qvl_Script___InputClassPlayer(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefinitionArray] = __InputSystem()[__verbDefinitionArray]; });
    const Value definition = st[_verbDefinitionArray][args[0]];
    if (is_undefined(definition)) return undefined;
    return variable_clone(definition[__metadata], 128);
}

Value Script_anon_40_8_40_qvl_Script___InputClassPlayer(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_clusterDefinitionArray] = __InputSystem()[__clusterDefinitionArray];
    });
    const Value definition = st[_clusterDefinitionArray][args[0]];
    if (is_undefined(definition)) return undefined;
    // Copied per player like the verbs' metadata, so edits stay with this player.
    return variable_clone(definition[__metadata], 128);
}

} // namespace game
