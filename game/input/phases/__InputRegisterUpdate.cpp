// __InputRegisterUpdate(): the library's UPDATE callback, the second half of
// a library frame: the clock and frame counter, window focus, the pointer,
// taps, the virtual buttons' order, and every player's update.
//
// After the window regains focus the pointer stays blocked while the mouse
// is in use (the click that activated the window): the block is lifted in
// the first frame the mouse rests, asked of the mouse itself, since the
// mouse output scan answers nothing while that block is set.

#include "game/input/devices/MouseInUse.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_update {
constexpr const Script& Update = anon_40_1_40_qvl_Script___InputRegisterUpdate;
constexpr const Script& ByDescendingPriority = anon_40_2_40_qvl_Script___InputRegisterUpdate;
constexpr double kMicrosecondsPerMillisecond = 1000;
constexpr double kPointerMoveThreshold = 2; // pixels
} // namespace register_update

Value Script___InputRegisterUpdate(Args)
{
    line(1);
    __InputPlugInRegisterCallbackInternal(INPUT_PLUG_IN_CALLBACK::UPDATE, 0, method(self, register_update::Update));
    return undefined;
}

// The update callback, bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputRegisterUpdate(Args)
{
    using namespace register_update;
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_virtualButtonArray] = self[__virtualButtonArray];
        s[_funcSort] = method(undefined, ByDescendingPriority);
    });

    line(1);
    __time += delta_time / kMicrosecondsPerMillisecond;
    __frame += 1;

    line(2);
    __pointerBlockedByUserThisFrame = false;

    line(3);
    if (os_is_paused()) {
        __windowFocus = false;
        __pointerBlockedByWindowDefocus = true;
        keyboard_virtual_show(undefined, undefined, undefined, undefined);
        __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::LOSE_FOCUS);
    } else if (__windowFocus) {
        if (__pointerBlockedByWindowDefocus) __pointerBlockedByWindowDefocus = !is_undefined(MouseInUse(self));
    } else if (keyboard_key != 0 || mouse_button != 0 || window_has_focus()) {
        __windowFocus = true;
        __pointerBlockedByWindowDefocus = true;
        __pointerBlockedByUserThisFrame = true;
        keyboard_virtual_hide();
        __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::GAIN_FOCUS);
    }

    line(4);
    __prevPointerDeviceX = __pointerDeviceX;
    __prevPointerDeviceY = __pointerDeviceY;
    if (!__pointerBlockedByUser && !__pointerBlockedByWindowDefocus &&
        !InputDeviceGetRebinding(INPUT_DEVICE_KEYBOARD_MOUSE)) {
        __pointerBlocked = false;
        __pointerRoomX = device_mouse_x(0);
        __pointerRoomY = device_mouse_y(0);
        __pointerGuiX = device_mouse_x_to_gui(0);
        __pointerGuiY = device_mouse_y_to_gui(0);
        __pointerDeviceX = display_mouse_get_x() - window_get_x();
        __pointerDeviceY = display_mouse_get_y() - window_get_y();
    } else {
        __pointerBlocked = true;
    }

    line(5);
    __pointerMoved =
        point_distance(__prevPointerDeviceX, __prevPointerDeviceY, __pointerDeviceX, __pointerDeviceY) >
        kPointerMoveThreshold;

    line(6);
    __tapPresses += device_mouse_check_button_pressed(0, 1);
    __tapReleases += device_mouse_check_button_released(0, 1);
    if (__tapReleases >= __tapPresses) {
        __tapClick = __tapReleases > __tapPresses;
        __tapPresses = 0;
        __tapReleases = 0;
    } else {
        __tapClick = false;
    }

    line(7);
    if (__virtualOrderDirty) {
        __virtualOrderDirty = false;
        const Value buttons = st[_virtualButtonArray];
        int i = 0;
        while (i < array_length(buttons).Int()) {
            if (buttons[i][__destroyed]) {
                array_delete(buttons, i, 1);
            } else {
                ++i;
            }
        }
        array_sort(buttons, st[_funcSort]);
    }

    line(8);
    __lowestConnectedPlayerIndex = undefined;
    for (int i = 0; i < INPUT_PLAYER_COUNT; ++i) {
        const Value player = st[_playerArray][i];
        player[__Update]();
        if (is_undefined(__lowestConnectedPlayerIndex) && InputPlayerIsConnected(i)) __lowestConnectedPlayerIndex = i;
    }
    return undefined;
}

// Higher priorities first.
Value Script_anon_40_2_40_qvl_Script___InputRegisterUpdate(Args args)
{
    return sign(args[1][__priority] - args[0][__priority]);
}

} // namespace game
