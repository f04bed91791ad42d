// __InputRegisterCollectPlayer(): the library's COLLECT_PLAYER callback: the
// player's raw and clamped value of every verb this frame, read from its one
// device through its bindings. A player that cannot collect gets zeros.
//
// A stick binding's clamped value divides by the span between the player's
// thresholds, which may be set equal: the quotient is then infinite, or NaN
// at the threshold itself, and clamp makes it 1 or 0 (its max keeps the
// lower bound for NaN), so no NaN reaches a verb.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_collect_player {
// Gathers what a player's device reports into two arrays with one entry per verb, the raw reading
// and the value after thresholds. Registration binds the callback to the system struct; each call
// then advances the player's connection status, fills both arrays with zeros if the player may not
// collect, and otherwise takes the gamepad, keyboard and mouse or touch branch. The arrays are the
// hand-over point: the UPDATE_PLAYER callback copies them into the verb states, so a stale entry
// here would show up there as a held verb.
constexpr const Script& CollectPlayer = anon_40_1_40_qvl_Script___InputRegisterCollectPlayer;
constexpr const Script& Zero = anon_40_2_40_qvl_Script___InputRegisterCollectPlayer;
constexpr double kTriggerMin = 0.05;
constexpr double kTriggerSpan = 0.85;
constexpr int kTouchPoints = 4;

// (value - low) / (high - low), limited to 0 to 1.
Value Remap(const Value& value, const Value& low, const Value& high)
{
    // With thresholds 0.25 and 0.8 a reading of 0.525 gives 0.275 / 0.55 = 0.5; anything up to
    // 0.25 gives 0 and anything from 0.8 gives 1.
    return clamp((value - low) / (high - low), 0, 1);
}
} // namespace register_collect_player

Value Script___InputRegisterCollectPlayer(Args)
{
    line(1);
    __InputPlugInRegisterCallbackInternal(INPUT_PLUG_IN_CALLBACK::COLLECT_PLAYER, 0,
                                          method(self, register_collect_player::CollectPlayer));
    return undefined;
}

// (player index), bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputRegisterCollectPlayer(Args args)
{
    using namespace register_collect_player;
    // The initialiser reads self, which is the system struct only because the registration bound
    // the callback to it.
    const Value st = statics([](const Value& s) {
        s[_system] = self;
        s[_playerArray] = __InputSystemPlayerArray();
        s[_verbCount] = self[__verbCount];
        s[_virtualButtonArray] = self[__virtualButtonArray];
        s[_funcZero] = method(undefined, Zero);
    });
    const int verbCount = Value(st[_verbCount]).Int();
    line(1);
    const Value player = st[_playerArray][args[0]];
    const Value device = player[__device];
    // Called ahead of the test below so that the status also advances for blocked players. A
    // second call in the same frame would turn CONNECTED_THIS_FRAME into CONNECTED too early.
    const Value connected = player[__UpdateStatus]();

    line(2);
    const Value raw = player[__valueRawArray];
    const Value clamped = player[__valueClampArray];
    if (!connected || player[__blocked] || player[__ghost] || InputDeviceGetRebinding(device) ||
        !InputGameHasFocus() || __InputRestartTimeout()) {
        // The arrays are overwritten, not just skipped, or the last frame's values would keep
        // verbs held through the block.
        array_map_ext(raw, st[_funcZero]);
        array_map_ext(clamped, st[_funcZero]);
        return undefined;
    }

    const Value buttons = st[_virtualButtonArray];
    if (device == INPUT_DEVICE_TOUCH) {
        line(3);
        // New touches are offered to the buttons before any button collects. The buttons are
        // sorted by descending priority, and the first to capture the touch ends the search.
        for (int t = 0; t < kTouchPoints; ++t) {
            if (!device_mouse_check_button_pressed(t, 1)) continue;
            const int count = array_length(buttons).Int();
            for (int b = 0; b < count; ++b) {
                if (buttons[b][__CaptureTouchpoint](t)) break;
            }
        }
    }

    if (device >= 0) {
        line(4);
        const Value min0 = player[__thresholdMinArray][0];
        const Value max0 = player[__thresholdMaxArray][0];
        const Value min1 = player[__thresholdMinArray][1];
        const Value max1 = player[__thresholdMaxArray][1];
        // Refreshed in each collecting frame, whereas __UpdateStatus records the type only at the
        // moment of connection.
        player[__lastConnectedGamepadType] = InputDeviceGetGamepadType(device);
        const Value read = __InputGamepadGetReadArray(device);
        const Value bindingSets = player[__gamepadBindingArray];
        for (int i = 0; i < verbCount; ++i) {
            line(5);
            Value rawValue = 0;
            Value clampValue = 0;
            const Value bindings = bindingSets[i];
            const int slots = array_length(bindings).Int();
            for (int k = 0; k < slots; ++k) {
                const Value binding = bindings[k];
                if (is_undefined(binding)) continue;
                const Value a = abs(binding);
                // The binding's sign picks the half of the axis: a negative binding turns a
                // reading of -0.6 into 0.6, while the positive one gets 0 from max.
                const Value value = max(0, sign(binding) * read[a - INPUT_GAMEPAD_FIRST](device, a));
                // The strongest slot wins and brings its own clamped value along; on a tie the
                // earlier slot stays.
                if (!(value > rawValue)) continue;
                rawValue = value;
                if (a == INPUT_GAMEPAD_TRIGGER_L || a == INPUT_GAMEPAD_TRIGGER_R) {
                    // Triggers ignore the player's thresholds: 0.475 gives 0.425 / 0.85 = 0.5, and
                    // full value is reached at 0.9.
                    clampValue = clamp((value - kTriggerMin) / kTriggerSpan, 0, 1);
                } else if (a == INPUT_GAMEPAD_AXIS_LH || a == INPUT_GAMEPAD_AXIS_LV) {
                    clampValue = Remap(value, min0, max0);
                } else if (a == INPUT_GAMEPAD_AXIS_RH || a == INPUT_GAMEPAD_AXIS_RV) {
                    clampValue = Remap(value, min1, max1);
                } else {
                    // This is 1 whenever it is reached, since value has just exceeded rawValue,
                    // which starts at 0.
                    clampValue = value > 0;
                }
            }
            raw[i] = rawValue;
            clamped[i] = clampValue;
        }
    } else if (device == INPUT_DEVICE_KEYBOARD_MOUSE) {
        line(6);
        const Value bindingSets = player[__kbmBindingArray];
        for (int i = 0; i < verbCount; ++i) {
            bool held = false;
            const Value bindings = bindingSets[i];
            const int slots = array_length(bindings).Int();
            for (int k = 0; k < slots; ++k) {
                const Value binding = bindings[k];
                if (is_undefined(binding)) continue;
                // Bindings 1 to 5 are mouse buttons and must be sorted out before the keyboard
                // test, which takes whatever is left.
                if (binding == 1 || binding == 2 || binding == 3 || binding == 4 || binding == 5) {
                    if (mouse_check_button(binding)) held = true;
                } else if (binding == INPUT_MOUSE_WHEEL_UP) {
                    if (mouse_wheel_up()) held = true;
                } else if (binding == INPUT_MOUSE_WHEEL_DOWN) {
                    if (mouse_wheel_down()) held = true;
                } else if (keyboard_check(binding)) {
                    held = true;
                }
            }
            raw[i] = held ? 1 : 0;
            clamped[i] = held ? 1 : 0;
        }
    } else if (device == INPUT_DEVICE_TOUCH) {
        line(7);
        // Cleared first so that a verb no button writes to does not keep its value from the last
        // frame.
        array_map_ext(clamped, st[_funcZero]);
        array_map_ext(raw, st[_funcZero]);
        const int count = array_length(buttons).Int();
        for (int b = 0; b < count; ++b) buttons[b][__Collect](raw, clamped);
    }
    return undefined;
}

// A zero for every element of a value array.
Value Script_anon_40_2_40_qvl_Script___InputRegisterCollectPlayer(Args)
{
    return 0;
}

} // namespace game
