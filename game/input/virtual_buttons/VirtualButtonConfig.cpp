// The virtual button's shape, control type, settings and destruction
// (methods of __InputClassVirtualButton, the button as self). Settings are
// stored exactly as given; only Active (to false) and FirstTouchOnly (to
// true) act on the current touch, and only Priority and Destroy reorder the
// library's list, at its next update.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace virtual_button_config {
// The system's list must be purged and re-sorted at its next update.
void MarkOrderDirty()
{
    _system.get()[__virtualOrderDirty] = true;
}

// The type and the five verbs, in this order, as a type setter stores them.
void SetControl(const Value& kind, const Value& click, const Value& l, const Value& r, const Value& u,
                const Value& d)
{
    __type = kind;
    __verbClick = click;
    __verbLeft = l;
    __verbRight = r;
    __verbUp = u;
    __verbDown = d;
}
} // namespace virtual_button_config

// Destroy()
Value Script_anon_40_1_40_qvl_Script___InputClassVirtualButton(Args)
{
    __destroyed = true;
    virtual_button_config::MarkOrderDirty();
    return undefined;
}

// Rectangle(left, top, right, bottom): from any two opposite corners; both
// edges count in the size.
Value Script_anon_40_3_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    line(1);
    const Value l = min(args[0], args[2]);
    const Value t = min(args[1], args[3]);
    const Value r = max(args[0], args[2]);
    const Value b = max(args[1], args[3]);
    __circular = false;
    __left = l;
    __top = t;
    __right = r;
    __bottom = b;
    __width = 1 + r - l;
    __height = 1 + b - t;
    __x = 0.5 * (l + r);
    __y = 0.5 * (t + b);
    __radius = undefined;
    __startX = __x;
    __startY = __y;
    return self;
}

// Circle(x, y, radius)
Value Script_anon_40_4_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    line(1);
    const Value cx = args[0];
    const Value cy = args[1];
    const Value r = args[2];
    __circular = true;
    __left = cx - r;
    __top = cy - r;
    __right = cx + r;
    __bottom = cy + r;
    __width = 2 * r;
    __height = 2 * r;
    __x = cx;
    __y = cy;
    __radius = r;
    __startX = __x;
    __startY = __y;
    return self;
}

// GetPosition(): the shape, in the one record every button's call fills.
Value Script_anon_40_5_40_qvl_Script___InputClassVirtualButton(Args)
{
    const Value st = statics([](const Value& s) {
        s[_result] = Struct({{left, undefined},
                             {top, undefined},
                             {right, undefined},
                             {bottom, undefined},
                             {width, undefined},
                             {height, undefined},
                             {x, undefined},
                             {y, undefined},
                             {radius, undefined}});
    });
    const Value result = st[_result];
    result[left] = __left;
    result[top] = __top;
    result[right] = __right;
    result[bottom] = __bottom;
    result[width] = __width;
    result[height] = __height;
    result[x] = __x;
    result[y] = __y;
    result[radius] = __radius;
    return result;
}

// Button(click)
Value Script_anon_40_6_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    virtual_button_config::SetControl(INPUT_VIRTUAL_BUTTON_KIND::SINGLE_BUTTON, args[0], undefined, undefined,
                                      undefined, undefined);
    return self;
}

// HPad(click, left, right)
Value Script_anon_40_7_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    virtual_button_config::SetControl(INPUT_VIRTUAL_BUTTON_KIND::HORIZONTAL_PAD, args[0], args[1], args[2],
                                      undefined, undefined);
    return self;
}

// VPad(click, up, down)
Value Script_anon_40_8_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    virtual_button_config::SetControl(INPUT_VIRTUAL_BUTTON_KIND::VERTICAL_PAD, args[0], undefined, undefined,
                                      args[1], args[2]);
    return self;
}

// DPad(click, left, right, up, down, [fourDirection]): four-way when the
// flag is true, eight-way otherwise.
Value Script_anon_40_9_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    const Value fourDirection = args.opt(5, false);
    const Value kind = fourDirection ? Value(INPUT_VIRTUAL_BUTTON_KIND::FOUR_WAY_PAD)
                                     : Value(INPUT_VIRTUAL_BUTTON_KIND::EIGHT_WAY_PAD);
    virtual_button_config::SetControl(kind, args[0], args[1], args[2], args[3], args[4]);
    return self;
}

// Thumbstick(click, left, right, up, down)
Value Script_anon_40_10_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    virtual_button_config::SetControl(INPUT_VIRTUAL_BUTTON_KIND::THUMBSTICK, args[0], args[1], args[2], args[3],
                                      args[4]);
    return self;
}

// Touchpad(click, left, right, up, down)
Value Script_anon_40_11_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    virtual_button_config::SetControl(INPUT_VIRTUAL_BUTTON_KIND::TOUCHPAD, args[0], args[1], args[2], args[3],
                                      args[4]);
    return self;
}

// GetType()
Value Script_anon_40_12_40_qvl_Script___InputClassVirtualButton(Args)
{
    return __type;
}

// GetVerbs(): the verbs, in the one record every button's call fills.
Value Script_anon_40_13_40_qvl_Script___InputClassVirtualButton(Args)
{
    const Value st = statics([](const Value& s) {
        s[_result] = Struct({{click, undefined}, {left, undefined}, {right, undefined}, {up, undefined},
                             {down, undefined}});
    });
    const Value result = st[_result];
    result[click] = __verbClick;
    result[left] = __verbLeft;
    result[right] = __verbRight;
    result[up] = __verbUp;
    result[down] = __verbDown;
    return result;
}

// Threshold(min, max)
Value Script_anon_40_14_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    __thresholdMin = args[0];
    __thresholdMax = args[1];
    return self;
}

// GetThreshold(): the thresholds, in the one record every button's call fills.
Value Script_anon_40_15_40_qvl_Script___InputClassVirtualButton(Args)
{
    const Value st = statics([](const Value& s) { s[_result] = Struct({{mini, undefined}, {maxi, undefined}}); });
    const Value result = st[_result];
    result[mini] = __thresholdMin;
    result[maxi] = __thresholdMax;
    return result;
}

// Active(state): a button made inactive lets go of its touch (with its
// release behaviour) before it stores the state.
Value Script_anon_40_16_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    const Value state = args[0];
    if (!state && __active) {
        line(1);
        self[__ClearState]();
    }
    __active = state;
    return self;
}

// GetActive()
Value Script_anon_40_17_40_qvl_Script___InputClassVirtualButton(Args)
{
    return __active;
}

// Priority(priority): a change re-sorts the list at its next update.
Value Script_anon_40_18_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    const Value priority = args[0];
    if (__priority != priority) {
        __priority = priority;
        virtual_button_config::MarkOrderDirty();
    }
    return self;
}

// GetPriority()
Value Script_anon_40_19_40_qvl_Script___InputClassVirtualButton(Args)
{
    return __priority;
}

// Follow(state)
Value Script_anon_40_20_40_qvl_Script___InputClassVirtualButton(Args args)
{
    if (__destroyed) return self;
    __follow = args[0];
    return self;
}

// GetFollow()
Value Script_anon_40_21_40_qvl_Script___InputClassVirtualButton(Args)
{
    return __follow;
}

// ReleaseBehavior(behaviour)
Value Script_anon_40_22_40_qvl_Script___InputClassVirtualButton(Args args)
{
    __releaseBehavior = args[0];
    return self;
}

// GetReleaseBehavior()
Value Script_anon_40_23_40_qvl_Script___InputClassVirtualButton(Args)
{
    return __releaseBehavior;
}

// FirstTouchOnly(state): a touch the new setting would not have let in is
// let go of.
Value Script_anon_40_24_40_qvl_Script___InputClassVirtualButton(Args args)
{
    const Value state = args[0];
    if (state && __touchDevice > 0) {
        line(1);
        self[__ClearState]();
    }
    __firstTouchOnly = state;
    return self;
}

// GetFirstTouchOnly()
Value Script_anon_40_25_40_qvl_Script___InputClassVirtualButton(Args)
{
    return __firstTouchOnly;
}

// ReferencePoint(point)
Value Script_anon_40_26_40_qvl_Script___InputClassVirtualButton(Args args)
{
    __reference = args[0];
    return self;
}

// GetReferencePoint()
Value Script_anon_40_27_40_qvl_Script___InputClassVirtualButton(Args)
{
    return __reference;
}

// Momentary(state)
Value Script_anon_40_28_40_qvl_Script___InputClassVirtualButton(Args args)
{
    __momentary = args[0];
    return self;
}

// GetMomentary()
Value Script_anon_40_29_40_qvl_Script___InputClassVirtualButton(Args)
{
    return __momentary;
}

} // namespace game
