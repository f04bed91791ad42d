// __InputRegisterCollect(): the library's COLLECT callback, the first half of
// a library frame: stuck keys, the Steam Input frame, gamepads coming and
// going, rebinding captures, the hot swap, then every player's collect.
// __InputUpdateGamepadPresence(): the gamepad slots the engine reports,
// connected and disconnected.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_collect {
constexpr const Script& Collect = anon_40_1_40_qvl_Script___InputRegisterCollect;
constexpr double kGamepadStartDelay = 1000; // ms of current_time before any pad is looked at
constexpr double kGamepadGoneAfter = 300;   // ms without a connected report
constexpr double kKeyAlt = 18;
constexpr double kKeySpace = 32;
constexpr double kKeyLeftAlt = 164;
constexpr double kKeyRightAlt = 165;
constexpr double kKeyStuck = 230;
} // namespace register_collect

Value Script___InputRegisterCollect(Args)
{
    line(1);
    __InputPlugInRegisterCallbackInternal(INPUT_PLUG_IN_CALLBACK::COLLECT, 0, method(self, register_collect::Collect));
    return undefined;
}

// The collect callback, bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputRegisterCollect(Args)
{
    using namespace register_collect;
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_gamepadArray] = self[__gamepadArray];
        s[_rebindingArray] = self[__rebindingArray];
        s[_firstRun] = true;
    });
    if (st[_firstRun]) {
        st[_firstRun] = false;
        line(1);
        InputPlayerSetDevice(INPUT_DEVICE_KEYBOARD_MOUSE);
    }

    // Keys the operating system left held: Alt+Space opens the window menu,
    // which swallows the releases.
    line(2);
    if (keyboard_check(1)) {
        if (keyboard_check(kKeyAlt) && keyboard_check_pressed(kKeySpace)) {
            keyboard_key_release(kKeyAlt);
            keyboard_key_release(kKeySpace);
            keyboard_key_release(kKeyLeftAlt);
            keyboard_key_release(kKeyRightAlt);
        }
        if (keyboard_check(kKeyStuck) && !keyboard_check_pressed(kKeyStuck)) keyboard_key_release(kKeyStuck);
    }

    line(3);
    if (__usingSteamworks) {
        steam_input_run_frame();
        if (__windowFocus) {
            const Value overlay = steam_is_overlay_activated();
            if (overlay != keyboard_virtual_status()) {
                if (overlay) {
                    keyboard_virtual_show(undefined, undefined, undefined, undefined);
                } else {
                    keyboard_virtual_hide();
                }
            }
        }
    }

    line(4);
    if (__usingSteamworks && __InputSteamHandlesChanged()) {
        __InputTrace("Steam handles changed, disconnecting all gamepads for reconnection"_s);
        const Value gamepads = st[_gamepadArray];
        const int count = array_length(gamepads).Int();
        for (int i = 0; i < count; ++i) {
            if (!is_undefined(gamepads[i])) {
                __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::GAMEPAD_DISCONNECTED, i, true);
            }
        }
    }

    line(5);
    if (current_time > kGamepadStartDelay) {
        __InputUpdateGamepadPresence();
        const Value gamepads = __gamepadArray;
        const int count = array_length(gamepads).Int();
        for (int i = 0; i < count; ++i) {
            const Value gamepad = gamepads[i];
            if (is_struct(gamepad)) gamepad[__UpdatePrevValues]();
        }
    }

    // A capture that runs out of time removes itself from the array during
    // its own update; the one after it has moved up into its place and must
    // still run this frame.
    line(6);
    const Value captures = st[_rebindingArray];
    for (int i = 0; i < array_length(captures).Int();) {
        const Value capture = captures[i];
        capture[__Update]();
        if (i < array_length(captures).Int() && captures[i] == capture) ++i;
    }

    line(7);
    if (__hotswap && InputPlayerGetInactive() && !InputDeviceIsActive(InputPlayerGetDevice())) {
        const Value device = InputDeviceGetNewActivity();
        if (device != INPUT_DEVICE_NONE) {
            InputPlayerSetDevice(device);
            if (is_callable(__hotswapCallback)) __hotswapCallback();
        }
    }

    line(8);
    for (int p = 0; p < INPUT_PLAYER_COUNT; ++p) {
        __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::COLLECT_PLAYER, p);
    }
    return undefined;
}

Value Script___InputUpdateGamepadPresence(Args)
{
    using namespace register_collect;
    const Value st = statics([](const Value& s) { s[_gamepadArray] = self[__gamepadArray]; });
    const Value gamepads = st[_gamepadArray];
    line(1);
    const int missing = max(0, gamepad_get_device_count() - array_length(gamepads)).Int();
    for (int i = 0; i < missing; ++i) array_push(gamepads, undefined);

    const int count = array_length(gamepads).Int();
    for (int i = 0; i < count; ++i) {
        line(2);
        const bool connected = gamepad_is_connected(i).Truth();
        const Value gamepad = gamepads[i];
        if (!is_undefined(gamepad)) {
            if (connected) {
                gamepad[__lastConnectedTime] = current_time;
            } else if (current_time - gamepad[__lastConnectedTime] >= kGamepadGoneAfter) {
                __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::GAMEPAD_DISCONNECTED, i, true);
            }
        } else if (connected) {
            __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::GAMEPAD_CONNECTED, i);
        }
    }
    return undefined;
}

} // namespace game
