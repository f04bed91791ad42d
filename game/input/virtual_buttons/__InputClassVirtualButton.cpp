// __InputClassVirtualButton(): an on-screen touch area the library reads
// like a device: appended to the library's list of buttons, with no shape
// (so untouchable) until Rectangle or Circle gives it one. Its methods are
// shared by every button; their bodies are in the sources beside this one.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace class_virtual_button {
// These Vars are the keys the methods are stored under in the statics, so the text in quotes is
// the name a caller looks a method up by. Changing the text renames the method for callers, while
// changing only the C++ identifier does not.
const Var Rectangle{"Rectangle"};
const Var Circle{"Circle"};
const Var GetPosition{"GetPosition"};
const Var Button{"Button"};
const Var HPad{"HPad"};
const Var VPad{"VPad"};
const Var DPad{"DPad"};
const Var Thumbstick{"Thumbstick"};
const Var Touchpad{"Touchpad"};
const Var GetType{"GetType"};
const Var GetVerbs{"GetVerbs"};
const Var Threshold{"Threshold"};
const Var GetThreshold{"GetThreshold"};
const Var Active{"Active"};
const Var GetActive{"GetActive"};
const Var Priority{"Priority"};
const Var GetPriority{"GetPriority"};
const Var Follow{"Follow"};
const Var GetFollow{"GetFollow"};
const Var ReleaseBehavior{"ReleaseBehavior"};
const Var GetReleaseBehavior{"GetReleaseBehavior"};
const Var FirstTouchOnly{"FirstTouchOnly"};
const Var GetFirstTouchOnly{"GetFirstTouchOnly"};
const Var ReferencePoint{"ReferencePoint"};
const Var GetReferencePoint{"GetReferencePoint"};
const Var Momentary{"Momentary"};
const Var GetMomentary{"GetMomentary"};
const Var Pressed{"Pressed"};
const Var Check{"Check"};
const Var Released{"Released"};
const Var GetX{"GetX"};
const Var GetY{"GetY"};
const Var GetTouchX{"GetTouchX"};
const Var GetTouchY{"GetTouchY"};
const Var GetTouchDX{"GetTouchDX"};
const Var GetTouchDY{"GetTouchDY"};
const Var GetTouchStartX{"GetTouchStartX"};
const Var GetTouchStartY{"GetTouchStartY"};
const Var RecordHistory{"RecordHistory"};
const Var GetHistory{"GetHistory"};
const Var GetHistoryDirection{"GetHistoryDirection"};
const Var GetHistorySpeed{"GetHistorySpeed"};
} // namespace class_virtual_button

// Runs once for each new button, with the button as self: bare names such as __held are that
// button's own variables, while st holds what the buttons share. The return value carries nothing;
// the result is the fields left on self and the new entry in the system's list.
Value Script___InputClassVirtualButton(Args)
{
    using namespace class_virtual_button;
    // The methods sit in the statics, so a button carries only its own state and finds its methods
    // through the shared set.
    const Value st = statics([](const Value& s) {
        // Kept beside the methods so that the push below can reach the system through st; that
        // push depends on this entry being filled first.
        s[_system] = __InputSystem();
        // The undefined target leaves the method unbound, and the call then takes the button it is
        // called on as self. With the one-argument form of method() it would be bound to whichever
        // self was current while the statics were built, and every button's call would act on that
        // one object. The same holds for each binding below.
        s[Destroy] = method(undefined, anon_40_1_40_qvl_Script___InputClassVirtualButton);
        s[DebugDraw] = method(undefined, anon_40_2_40_qvl_Script___InputClassVirtualButton);
        s[Rectangle] = method(undefined, anon_40_3_40_qvl_Script___InputClassVirtualButton);
        s[Circle] = method(undefined, anon_40_4_40_qvl_Script___InputClassVirtualButton);
        s[GetPosition] = method(undefined, anon_40_5_40_qvl_Script___InputClassVirtualButton);
        s[Button] = method(undefined, anon_40_6_40_qvl_Script___InputClassVirtualButton);
        s[HPad] = method(undefined, anon_40_7_40_qvl_Script___InputClassVirtualButton);
        s[VPad] = method(undefined, anon_40_8_40_qvl_Script___InputClassVirtualButton);
        s[DPad] = method(undefined, anon_40_9_40_qvl_Script___InputClassVirtualButton);
        s[Thumbstick] = method(undefined, anon_40_10_40_qvl_Script___InputClassVirtualButton);
        s[Touchpad] = method(undefined, anon_40_11_40_qvl_Script___InputClassVirtualButton);
        s[GetType] = method(undefined, anon_40_12_40_qvl_Script___InputClassVirtualButton);
        s[GetVerbs] = method(undefined, anon_40_13_40_qvl_Script___InputClassVirtualButton);
        s[Threshold] = method(undefined, anon_40_14_40_qvl_Script___InputClassVirtualButton);
        s[GetThreshold] = method(undefined, anon_40_15_40_qvl_Script___InputClassVirtualButton);
        s[Active] = method(undefined, anon_40_16_40_qvl_Script___InputClassVirtualButton);
        s[GetActive] = method(undefined, anon_40_17_40_qvl_Script___InputClassVirtualButton);
        s[Priority] = method(undefined, anon_40_18_40_qvl_Script___InputClassVirtualButton);
        s[GetPriority] = method(undefined, anon_40_19_40_qvl_Script___InputClassVirtualButton);
        s[Follow] = method(undefined, anon_40_20_40_qvl_Script___InputClassVirtualButton);
        s[GetFollow] = method(undefined, anon_40_21_40_qvl_Script___InputClassVirtualButton);
        s[ReleaseBehavior] = method(undefined, anon_40_22_40_qvl_Script___InputClassVirtualButton);
        s[GetReleaseBehavior] = method(undefined, anon_40_23_40_qvl_Script___InputClassVirtualButton);
        s[FirstTouchOnly] = method(undefined, anon_40_24_40_qvl_Script___InputClassVirtualButton);
        s[GetFirstTouchOnly] = method(undefined, anon_40_25_40_qvl_Script___InputClassVirtualButton);
        s[ReferencePoint] = method(undefined, anon_40_26_40_qvl_Script___InputClassVirtualButton);
        s[GetReferencePoint] = method(undefined, anon_40_27_40_qvl_Script___InputClassVirtualButton);
        s[Momentary] = method(undefined, anon_40_28_40_qvl_Script___InputClassVirtualButton);
        s[GetMomentary] = method(undefined, anon_40_29_40_qvl_Script___InputClassVirtualButton);
        // The number in the function name is the only link to a body: 30, 31 and 32 compare
        // __prevHeld and __held. Held going false to true answers Pressed, true to false answers
        // Released, and Check follows __held alone. Swapping two numbers still builds but
        // exchanges the methods' behaviour.
        s[Pressed] = method(undefined, anon_40_30_40_qvl_Script___InputClassVirtualButton);
        s[Check] = method(undefined, anon_40_31_40_qvl_Script___InputClassVirtualButton);
        s[Released] = method(undefined, anon_40_32_40_qvl_Script___InputClassVirtualButton);
        s[GetX] = method(undefined, anon_40_33_40_qvl_Script___InputClassVirtualButton);
        s[GetY] = method(undefined, anon_40_34_40_qvl_Script___InputClassVirtualButton);
        s[GetTouchX] = method(undefined, anon_40_35_40_qvl_Script___InputClassVirtualButton);
        s[GetTouchY] = method(undefined, anon_40_36_40_qvl_Script___InputClassVirtualButton);
        // Movement is the current point minus the previous one: __touchX 130 with __prevX 118
        // gives 12.
        s[GetTouchDX] = method(undefined, anon_40_37_40_qvl_Script___InputClassVirtualButton);
        s[GetTouchDY] = method(undefined, anon_40_38_40_qvl_Script___InputClassVirtualButton);
        s[GetTouchStartX] = method(undefined, anon_40_39_40_qvl_Script___InputClassVirtualButton);
        s[GetTouchStartY] = method(undefined, anon_40_40_40_qvl_Script___InputClassVirtualButton);
        s[RecordHistory] = method(undefined, anon_40_41_40_qvl_Script___InputClassVirtualButton);
        s[GetHistory] = method(undefined, anon_40_42_40_qvl_Script___InputClassVirtualButton);
        s[GetHistoryDirection] = method(undefined, anon_40_43_40_qvl_Script___InputClassVirtualButton);
        s[GetHistoryDistance] = method(undefined, anon_40_44_40_qvl_Script___InputClassVirtualButton);
        s[GetHistorySpeed] = method(undefined, anon_40_45_40_qvl_Script___InputClassVirtualButton);
        s[__ClearState] = method(undefined, anon_40_46_40_qvl_Script___InputClassVirtualButton);
        s[__CaptureTouchpoint] = method(undefined, anon_40_47_40_qvl_Script___InputClassVirtualButton);
        s[__Collect] = method(undefined, anon_40_48_40_qvl_Script___InputClassVirtualButton);
        s[__HistoryPush] = method(undefined, anon_40_49_40_qvl_Script___InputClassVirtualButton);
    });

    line(1);
    // The list takes the button itself, not a snapshot, so the fields set after this line show
    // through the entry too. The entry also keeps the button reachable when the caller drops its
    // own reference.
    array_push(Value(st[_system])[__virtualButtonArray], self);
    line(2);
    // The state queries test this before reading anything else, so it has to exist on every
    // button.
    __destroyed = false;
    // The geometry starts undefined rather than 0, because 0 is a usable coordinate and could not
    // be told from a shape that was never set.
    __circular = undefined;
    __left = undefined;
    __top = undefined;
    __right = undefined;
    __bottom = undefined;
    __width = undefined;
    __height = undefined;
    __x = undefined;
    __y = undefined;
    __radius = undefined;
    __startX = undefined;
    __startY = undefined;
    // Undefined here means there is no earlier point, and the movement queries answer 0 for it.
    // Starting at 0 instead would turn a first touch at 300 into a movement of 300.
    __prevX = undefined;
    __prevY = undefined;
    __type = INPUT_VIRTUAL_BUTTON_KIND::SINGLE_BUTTON;
    __reference = INPUT_VIRTUAL_BUTTON_ORIGIN::BUTTON_CENTRE;
    __verbClick = undefined;
    __verbLeft = undefined;
    __verbRight = undefined;
    __verbUp = undefined;
    __verbDown = undefined;
    __thresholdMin = 50;
    __thresholdMax = 100;
    __releaseBehavior = INPUT_VIRTUAL_BUTTON_ON_RELEASE::KEEP_POSITION;
    // The underscored name keeps this flag apart from the Active method: a variable on the button
    // with the method's own name would hide the shared static.
    __active = true;
    __priority = 0;
    __follow = false;
    __recordHistory = false;
    __firstTouchOnly = false;
    __momentary = false;
    // Undefined rather than 0, since 0 is a valid device index in GameMaker.
    __touchDevice = undefined;
    // With both flags false, a new button answers false to Pressed, Check and Released alike. If
    // __held began true, Pressed would report a press that never happened.
    __prevHeld = false;
    __held = false;
    // The normalized pair starts at 0, so GetX and GetY give numbers from the outset. The touch
    // points below start undefined, so GetTouchX and its siblings can return undefined on a live
    // button, and callers must allow for that before doing arithmetic.
    __normalizedX = 0;
    __normalizedY = 0;
    __touchX = undefined;
    __touchY = undefined;
    __touchStartX = undefined;
    __touchStartY = undefined;
    __historyArray = undefined;
    __historyCount = 0;
    __captureFrame = undefined;
    return undefined;
}

} // namespace game
