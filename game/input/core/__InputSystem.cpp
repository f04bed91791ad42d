// __InputSystem(): the library's one system struct. The first call runs the
// start-up inside it (Steam Input, the state, the library's own callbacks,
// the generic read array, the game's verbs, the frame time source); every
// call returns the same struct. The struct is kept before any field is set,
// so the start-up's own calls get it with the fields set so far.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace input_system {
constexpr const Script& FrameCallback = anon_40_1_40_qvl_Script___InputSystem;
constexpr const Script& ReadZero = anon_40_2_40_qvl_Script___InputSystem;

// Entry i of the generic read array reads constant 32769 + i.
const Builtin& GenericReader(int i)
{
    if (i >= 16 && i <= 19) return gamepad_axis_value;
    return gamepad_button_value;
}
} // namespace input_system

Value Script___InputSystem(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    line(1);
    __InputTrace("Welcome to Input by the Lanternhop input team, and friends! This is version 10.2.2, 2025-09-20 "
                 "(QV version 2026.0.0.23)"_s);
    line(2);
    device_mouse_dbclick_enable(false);
    line(3);
    const Value system = Struct({});
    st[_system] = system;

    with(system, [&] {
        line(5);
        __InputInitializeSteam();

        line(6);
        __deviceMap = ds_map_create();
        __frame = 0;
        __time = 0;
        __lowestConnectedPlayerIndex = undefined;
        __hotswap = 1;
        __hotswapCallback = undefined;
        __rebindingMap = ds_map_create();
        __rebindingArray = Array();
        line(7);
        __gamepadArray = array_create(gamepad_get_device_count(), undefined);
        line(8);
        __restartTime = -infinity;

        line(9);
        __verbDefinitionArray = Array();
        __verbDefIndexArray = Array();
        __verbExportNameDict = Struct({});
        __verbCount = 0;
        __clusterDefinitionArray = Array();
        __clusterCount = 0;

        line(10);
        __kbmBindingNameMap = __InputCreateKbmBindingNameMap();
        __gamepadButtonNameLookup = __InputCreateGamepadBindingNameLookup();
        line(11);
        __playerArray = undefined;

        line(12);
        __pointerBlockedByUser = false;
        __pointerBlockedByUserThisFrame = false;
        __pointerBlocked = false;
        __pointerMoved = false;
        __prevPointerDeviceX = 0;
        __prevPointerDeviceY = 0;
        __pointerDeviceX = 0;
        __pointerDeviceY = 0;
        __pointerRoomX = 0;
        __pointerRoomY = 0;
        __pointerGuiX = 0;
        __pointerGuiY = 0;
        __tapClick = false;
        __tapPresses = 0;
        __tapReleases = 0;
        __windowFocus = true;
        __pointerBlockedByWindowDefocus = false;
        __virtualOrderDirty = false;
        __virtualButtonArray = Array();

        line(13);
        __plugInsInitializeState = 0;
        __plugInArray = Array();
        __plugInDict = Struct({});
        __plugInCurrentCallback = undefined;
        __plugInCallbackArray = __InputSystemCallbackArray();

        line(14);
        __InputRegisterCollect();
        __InputRegisterCollectPlayer();
        __InputRegisterUpdate();
        __InputRegisterUpdatePlayer();
        __InputRegisterGamepadDisconnected();
        __InputRegisterGamepadConnected();
        __InputRegisterPlayerDeviceChanged();
        __InputRegisterFindBindingCollisions();

        line(15);
        const Value readers = array_create(INPUT_GAMEPAD_INPUT_COUNT, undefined);
        const Value zero = method(undefined, input_system::ReadZero);
        for (int i = 0; i < INPUT_GAMEPAD_INPUT_COUNT; ++i) {
            readers[i] = (i >= 20 && i <= 29) ? zero : make_method(undefined, input_system::GenericReader(i).id());
        }
        __genericReadArray = readers;

        line(16);
        __InputConfigVerbs();
        line(17);
        keyboard_virtual_hide();
        line(18);
        const Value source = time_source_create(0, 1, 1, method(self, input_system::FrameCallback), Array(), -1);
        time_source_start(source);
    });
    return system;
}

// The script file's body: the library starts while the game boots, before
// any object's event runs.
Value GlobalScript___InputSystem(Args)
{
    line(1);
    __InputSystem();
    return undefined;
}

// The frame callback of the library's time source, bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputSystem(Args)
{
    line(1);
    __InputCollect();
    return undefined;
}

// The reader of the constants that no gamepad has (32789 to 32798).
Value Script_anon_40_2_40_qvl_Script___InputSystem(Args)
{
    return 0;
}

} // namespace game
