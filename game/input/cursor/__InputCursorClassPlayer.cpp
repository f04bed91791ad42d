// __InputCursorClassPlayer(playerIndex): one player's cursor in room space:
// its speed per step, its position and the one before the last step, the
// elastic anchor that pulls it and the limit that holds it.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace cursor_class_player {
constexpr const Script& Update = anon_40_1_40_qvl_Script___InputCursorClassPlayer;
constexpr const Script& Limit = anon_40_2_40_qvl_Script___InputCursorClassPlayer;
} // namespace cursor_class_player

Value Script___InputCursorClassPlayer(Args args)
{
    using namespace cursor_class_player;
    statics([](const Value& s) {
        s[_system] = __InputCursorSystem();
        s[__Update] = method(undefined, Update);
        s[__Limit] = method(undefined, Limit);
    });

    line(1);
    __playerIndex = args[0];
    __speed = 8;
    __x = 0;
    __y = 0;
    __prevX = 0;
    __prevY = 0;
    __elasticX = undefined;
    __elasticY = undefined;
    __elasticStrength = 0;
    __limitType = INPUT_CURSOR_LIMIT::NONE;
    __limitX = undefined;
    __limitY = undefined;
    __limitRadius = undefined;
    __limitLeft = undefined;
    __limitTop = undefined;
    __limitRight = undefined;
    __limitBottom = undefined;
    __limitMargin = undefined;
    return undefined;
}

// __Update(): one step: the cursor on the mouse for a keyboard-and-mouse
// player, else pushed by the cluster and pulled towards its anchor; then
// held in its limit.
Value Script_anon_40_1_40_qvl_Script___InputCursorClassPlayer(Args)
{
    line(1);
    __prevX = __x;
    __prevY = __y;
    Value px = __x;
    Value py = __y;
    if (INPUT_CURSOR_FOLLOW_MOUSE && InputPlayerUsingKbm(__playerIndex)) {
        line(2);
        px = InputMouseRoomX();
        py = InputMouseRoomY();
    } else {
        line(3);
        const Value cluster = _system.get()[__clusterIndex];
        px = px + __speed * InputX(cluster, __playerIndex);
        py = py + __speed * InputY(cluster, __playerIndex);
        if (__elasticStrength > 0) {
            line(4);
            const Value s = __elasticStrength;
            px = px + (px - __prevX) / s;
            py = py + (py - __prevY) / s;
            px = lerp(px, __elasticX, s);
            py = lerp(py, __elasticY, s);
        }
    }
    __x = px;
    __y = py;
    line(5);
    self[__Limit]();
    return undefined;
}

// __Limit(): the cursor moved into its limit: onto a circle along the line
// from its centre, into a rectangle, or into the shown view (turned with
// it) or the room, less a margin.
Value Script_anon_40_2_40_qvl_Script___InputCursorClassPlayer(Args)
{
    Value px = __x;
    Value py = __y;
    if (__limitType == INPUT_CURSOR_LIMIT::CIRCLE) {
        line(1);
        const Value dx = px - __limitX;
        const Value dy = py - __limitY;
        const Value dist = sqrt(dx * dx + dy * dy);
        if (dist > 0 && dist > __limitRadius) {
            const Value k = __limitRadius / dist;
            px = __limitX + dx * k;
            py = __limitY + dy * k;
        }
    } else if (__limitType == INPUT_CURSOR_LIMIT::AABB) {
        line(2);
        px = clamp(px, __limitLeft, __limitRight);
        py = clamp(py, __limitTop, __limitBottom);
    } else if (__limitType == INPUT_CURSOR_LIMIT::BOUNDARY) {
        line(3);
        const Value m = __limitMargin;
        Value l = 0, t = 0, r = room_width, b = room_height;
        if (view_enabled && view_visible[0]) {
            const Value camera = view_camera[0];
            l = camera_get_view_x(camera);
            t = camera_get_view_y(camera);
            r = l + camera_get_view_width(camera) - 1;
            b = t + camera_get_view_height(camera) - 1;
            const Value a = camera_get_view_angle(camera);
            if (a != 0) {
                line(4);
                const Value cx = (l + r) / 2;
                const Value cy = (t + b) / 2;
                const Value c = dcos(-a);
                const Value s = dsin(-a);
                const Value ox = px - cx;
                const Value oy = py - cy;
                Value rx = ox * c - oy * s;
                Value ry = ox * s + oy * c;
                rx = clamp(rx, l + m - cx, r - m - cx);
                ry = clamp(ry, t + m - cy, b - m - cy);
                __x = cx + rx * c + ry * s;
                __y = cy - rx * s + ry * c;
                return undefined;
            }
        }
        px = clamp(px, l + m, r - m);
        py = clamp(py, t + m, b - m);
    }
    __x = px;
    __y = py;
    return undefined;
}

} // namespace game
