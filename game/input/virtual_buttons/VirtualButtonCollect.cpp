// The virtual button's touches (methods of __InputClassVirtualButton, the
// button as self): taking a new touch point, the collection of each frame
// that turns the touch into verb values, and the end of a touch with the
// release behaviour.
//
// Two cases would otherwise go wrong:
// - A thresholdMax equal to thresholdMin leaves no span to ramp over; the
//   scale is then full past the threshold and nothing on or within it,
//   without relying on what clamp makes of a division by 0.
// - A point already up on the frame it was captured on would never show the
//   held-then-free pair that ends a touch and would keep the button forever;
//   such a touch is ended at the next collection, as a release.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace virtual_button_collect {
// Where from min to max the length lies, 0 to 1.
Value Ramp(const Value& length, const Value& mini, const Value& maxi)
{
    if (maxi == mini) return length > mini ? 1 : 0;
    return clamp((length - mini) / (maxi - mini), 0, 1);
}

// A verb's entries, when the button drives it.
void Write(const Value& rawArray, const Value& clampArray, const Value& verb, const Value& raw, const Value& clamped)
{
    if (is_undefined(verb)) return;
    rawArray[verb] = raw;
    clampArray[verb] = clamped;
}

void Set(const Value& rawArray, const Value& clampArray, const Value& verb)
{
    Write(rawArray, clampArray, verb, 1, 1);
}
} // namespace virtual_button_collect

// __ClearState(): the touch ends; the release behaviour follows.
Value Script_anon_40_46_40_qvl_Script___InputClassVirtualButton(Args)
{
    line(1);
    __touchDevice = undefined;
    __prevHeld = false;
    __held = false;
    __normalizedX = 0;
    __normalizedY = 0;
    __touchX = undefined;
    __touchY = undefined;
    __touchStartX = undefined;
    __touchStartY = undefined;
    if (is_array(__historyArray)) {
        line(2);
        __historyCount = 0;
        const Value ring = __historyArray;
        const int count = array_length(ring).Int();
        for (int i = 0; i < count; ++i) {
            const Value sample = ring[i];
            sample[x] = undefined;
            sample[y] = undefined;
        }
    }
    line(3);
    if (__releaseBehavior == INPUT_VIRTUAL_BUTTON_ON_RELEASE::RETURN_TO_START) {
        if (!is_undefined(__startX) && !is_undefined(__startY)) {
            const Value dx = __startX - __x;
            const Value dy = __startY - __y;
            __left += dx;
            __right += dx;
            __x += dx;
            __top += dy;
            __bottom += dy;
            __y += dy;
        }
    } else if (__releaseBehavior == INPUT_VIRTUAL_BUTTON_ON_RELEASE::SELF_DESTROY) {
        line(4);
        self[Destroy]();
    }
    return undefined;
}

// __CaptureTouchpoint(device): false when the button refuses the point,
// else whether the point lies in its shape (and it then holds the point).
Value Script_anon_40_47_40_qvl_Script___InputClassVirtualButton(Args args)
{
    const Value device = args[0];
    if (!is_undefined(__touchDevice)) return false;
    if (is_undefined(__circular)) return false;
    if (!__active) return false;
    if (__firstTouchOnly && device > 0) return false;

    line(1);
    const Value px = device_mouse_x_to_gui(device);
    const Value py = device_mouse_y_to_gui(device);
    const Value hit = __circular ? point_in_circle(px, py, __x, __y, __radius)
                                 : point_in_rectangle(px, py, __left, __top, __right, __bottom);
    if (hit) {
        line(2);
        __touchStartX = px;
        __touchX = px;
        __touchStartY = py;
        __touchY = py;
        if (is_array(__historyArray)) self[__HistoryPush](px, py);
        __touchDevice = device;
        __captureFrame = _system.get()[__frame];
    }
    return hit;
}

// __Collect(rawArray, clampArray): this frame's values of the verbs the
// button drives, written into the touch player's value arrays.
Value Script_anon_40_48_40_qvl_Script___InputClassVirtualButton(Args args)
{
    using namespace virtual_button_collect;
    const Value rawArray = args[0];
    const Value clampArray = args[1];
    const Value device = __touchDevice;
    if (__destroyed || is_undefined(device)) {
        __held = false;
        return undefined;
    }

    line(1);
    const bool captureFrame = __captureFrame == _system.get()[__frame];
    if (!__held && (__prevHeld || !captureFrame)) {
        self[__ClearState]();
        if (__destroyed) return undefined;
    } else {
        __prevHeld = __held;
    }

    if (captureFrame) {
        line(2);
        __held = true;
        __prevX = device_mouse_x_to_gui(device);
        __prevY = device_mouse_y_to_gui(device);
    }
    if (!__held) {
        __prevX = undefined;
        __prevY = undefined;
        return undefined;
    }

    line(3);
    const bool held = __momentary ? captureFrame : device_mouse_check_button(device, 1).Truth();
    if (!held) {
        __held = false;
        return undefined;
    }

    Set(rawArray, clampArray, __verbClick);

    line(4);
    __prevX = __touchX;
    __prevY = __touchY;
    __touchX = device_mouse_x_to_gui(device);
    __touchY = device_mouse_y_to_gui(device);
    if (is_array(__historyArray)) self[__HistoryPush](__touchX, __touchY);

    line(5);
    const bool touchpad = __type == INPUT_VIRTUAL_BUTTON_KIND::TOUCHPAD;
    const Value reference = touchpad ? Value(INPUT_VIRTUAL_BUTTON_ORIGIN::PREVIOUS_TOUCH) : Value(__reference);
    Value dx, dy;
    if (reference == INPUT_VIRTUAL_BUTTON_ORIGIN::BUTTON_CENTRE) {
        dx = __touchX - __x;
        dy = __touchY - __y;
    } else if (reference == INPUT_VIRTUAL_BUTTON_ORIGIN::TOUCH_START) {
        dx = __touchX - __touchStartX;
        dy = __touchY - __touchStartY;
    } else if (reference == INPUT_VIRTUAL_BUTTON_ORIGIN::PREVIOUS_TOUCH) {
        dx = __touchX - __prevX;
        dy = __touchY - __prevY;
    } else {
        // No offset can be measured: the frame keeps only its click.
        line(6);
        __InputError("Reference point type ("_s, __reference, ") not supported"_s);
        return undefined;
    }

    line(7);
    const Value d = dx * dx + dy * dy;
    Value s = 0;
    Value length = 0;
    if (d <= 0) {
        __normalizedX = 0;
        __normalizedY = 0;
    } else {
        length = sqrt(d);
        s = Ramp(length, __thresholdMin, __thresholdMax) / length;
        __normalizedX = s * dx;
        __normalizedY = s * dy;

        if (__follow) {
            line(8);
            Value mx, my;
            if (__circular) {
                const Value k = max(0, length - __radius) / length;
                mx = k * dx;
                my = k * dy;
            } else {
                mx = min(0, __touchX - __left) + max(0, __touchX - __right);
                my = min(0, __touchY - __top) + max(0, __touchY - __bottom);
            }
            __x += mx;
            __left += mx;
            __right += mx;
            __y += my;
            __top += my;
            __bottom += my;
        }
    }

    if (!(s > 0)) return undefined;

    line(9);
    const Value theta = point_direction(0, 0, __normalizedX, __normalizedY);
    const Value kind = __type;
    if (kind == INPUT_VIRTUAL_BUTTON_KIND::VERTICAL_PAD) {
        Set(rawArray, clampArray, floor(theta / 180) % 2 == 1 ? Value(__verbDown) : Value(__verbUp));
    } else if (kind == INPUT_VIRTUAL_BUTTON_KIND::HORIZONTAL_PAD) {
        Set(rawArray, clampArray, floor((theta + 270) / 180) % 2 == 1 ? Value(__verbRight) : Value(__verbLeft));
    } else if (kind == INPUT_VIRTUAL_BUTTON_KIND::FOUR_WAY_PAD) {
        const Value sector = floor(theta / 90 + 0.5) % 4;
        if (sector == 0) Set(rawArray, clampArray, __verbRight);
        else if (sector == 1) Set(rawArray, clampArray, __verbUp);
        else if (sector == 2) Set(rawArray, clampArray, __verbLeft);
        else if (sector == 3) Set(rawArray, clampArray, __verbDown);
    } else if (kind == INPUT_VIRTUAL_BUTTON_KIND::EIGHT_WAY_PAD) {
        const Value sector = floor(theta / 45 + 0.5) % 8;
        if (sector == 0 || sector == 1 || sector == 7) Set(rawArray, clampArray, __verbRight);
        else if (sector == 3 || sector == 4 || sector == 5) Set(rawArray, clampArray, __verbLeft);
        if (sector == 1 || sector == 2 || sector == 3) Set(rawArray, clampArray, __verbUp);
        else if (sector == 5 || sector == 6 || sector == 7) Set(rawArray, clampArray, __verbDown);
    } else if (kind == INPUT_VIRTUAL_BUTTON_KIND::THUMBSTICK) {
        const Value vx = Ramp(abs(dx), __thresholdMin, __thresholdMax) * sign(dx);
        const Value vy = Ramp(abs(dy), __thresholdMin, __thresholdMax) * sign(dy);
        Write(rawArray, clampArray, __verbLeft, max(0, -dx), max(0, -vx));
        Write(rawArray, clampArray, __verbUp, max(0, -dy), max(0, -vy));
        Write(rawArray, clampArray, __verbRight, max(0, dx), max(0, vx));
        Write(rawArray, clampArray, __verbDown, max(0, dy), max(0, vy));
    } else if (kind == INPUT_VIRTUAL_BUTTON_KIND::TOUCHPAD) {
        const Value nx = __normalizedX;
        const Value ny = __normalizedY;
        Write(rawArray, clampArray, __verbLeft, max(0, -nx), max(0, -nx));
        Write(rawArray, clampArray, __verbUp, max(0, -ny), max(0, -ny));
        Write(rawArray, clampArray, __verbRight, max(0, nx), max(0, nx));
        Write(rawArray, clampArray, __verbDown, max(0, ny), max(0, ny));
    }
    return undefined;
}

} // namespace game
