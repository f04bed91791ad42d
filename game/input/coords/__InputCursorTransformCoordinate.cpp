// __InputCursorTransformCoordinate(x, y, inputSpace, outputSpace, [camera]):
// a point brought from one coordinate space (room, GUI, window) to another
// through its position (u, v) across the area the first space shows, into the
// one shared result struct.
//
// The drawn rectangle of the application surface is read only when a size it
// depends on has changed: at once for the surface, 200 ms after a window
// resize (the window settles before the surface is laid out again).
//
// An area of size 0 along an axis (a zero-sized view, a GUI or drawn
// rectangle of no width) would divide by 0 and give an infinity or NaN that
// every later use of the point carries on; the position across it is taken
// as 0 instead.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace cursor_transform_coordinate {
constexpr double kRecacheDelay = 200;

// a / size, 0 across an area of no size.
Value Across(const Value& a, const Value& size)
{
    if (size == 0) return 0;
    return a / size;
}
} // namespace cursor_transform_coordinate

Value Script___InputCursorTransformCoordinate(Args args)
{
    using namespace cursor_transform_coordinate;
    const Value st = statics([](const Value& s) {
        s[_result] = Struct({{x, 0}, {y, 0}});
        s[_windowW] = undefined;
        s[_windowH] = undefined;
        s[_appSurfW] = undefined;
        s[_appSurfH] = undefined;
        s[_appSurfDrawL] = undefined;
        s[_appSurfDrawT] = undefined;
        s[_appSurfDrawW] = undefined;
        s[_appSurfDrawH] = undefined;
        s[_recacheTime] = -infinity;
    });

    Value px = args[0];
    Value py = args[1];
    const Value inputSpace = args[2];
    const Value outputSpace = args[3];
    Value camera = args[4];

    if (inputSpace != outputSpace) {
        Value vx = 0, vy = 0, vw = 0, vh = 0, a = 0;
        if (inputSpace == INPUT_COORD_SPACE::ROOM || outputSpace == INPUT_COORD_SPACE::ROOM) {
            line(1);
            if (camera.IsUndefined() && view_enabled && view_visible[0]) camera = view_camera[0];
            if (!camera.IsUndefined()) {
                vx = camera_get_view_x(camera);
                vy = camera_get_view_y(camera);
                vw = camera_get_view_width(camera);
                vh = camera_get_view_height(camera);
                a = camera_get_view_angle(camera);
            } else {
                vw = room_width;
                vh = room_height;
            }
        }

        if (inputSpace == INPUT_COORD_SPACE::WINDOW || outputSpace == INPUT_COORD_SPACE::WINDOW) {
            line(2);
            const Value surfaceW = surface_get_width(application_surface);
            const Value surfaceH = surface_get_height(application_surface);
            if (st[_appSurfW] != surfaceW || st[_appSurfH] != surfaceH) {
                st[_appSurfW] = surfaceW;
                st[_appSurfH] = surfaceH;
                st[_recacheTime] = -infinity;
            }
            line(3);
            if (current_time > st[_recacheTime]) {
                st[_recacheTime] = infinity;
                const Value p = application_get_position();
                st[_appSurfDrawL] = p[0];
                st[_appSurfDrawT] = p[1];
                st[_appSurfDrawW] = p[2] - p[0];
                st[_appSurfDrawH] = p[3] - p[1];
            }
            line(4);
            const Value windowW = window_get_width();
            const Value windowH = window_get_height();
            if (st[_windowW] != windowW || st[_windowH] != windowH) {
                st[_windowW] = windowW;
                st[_windowH] = windowH;
                st[_recacheTime] = current_time + kRecacheDelay;
            }
        }

        line(5);
        Value u, v;
        bool normalised = true;
        if (inputSpace == INPUT_COORD_SPACE::ROOM) {
            if (a == 0) {
                u = Across(px - vx, vw);
                v = Across(py - vy, vh);
            } else {
                const Value cx = vx + vw / 2;
                const Value cy = vy + vh / 2;
                const Value c = dcos(-a);
                const Value s = dsin(-a);
                const Value dx = px - cx;
                const Value dy = py - cy;
                u = Across(dx * c - dy * s + vw / 2, vw);
                v = Across(dx * s + dy * c + vh / 2, vh);
            }
        } else if (inputSpace == INPUT_COORD_SPACE::GUI) {
            u = Across(px, display_get_gui_width());
            v = Across(py, display_get_gui_height());
        } else if (inputSpace == INPUT_COORD_SPACE::WINDOW) {
            u = Across(px - st[_appSurfDrawL], st[_appSurfDrawW]);
            v = Across(py - st[_appSurfDrawT], st[_appSurfDrawH]);
        } else {
            line(6);
            InputPlugInError("Unhandled input coordinate system "_s, inputSpace);
            normalised = false;
        }

        if (normalised) {
            line(7);
            if (outputSpace == INPUT_COORD_SPACE::ROOM) {
                if (a == 0) {
                    px = vw * u + vx;
                    py = vh * v + vy;
                } else {
                    const Value cx = vx + vw / 2;
                    const Value cy = vy + vh / 2;
                    const Value c = dcos(a);
                    const Value s = dsin(a);
                    const Value dx = u * vw - vw / 2;
                    const Value dy = v * vh - vh / 2;
                    px = dx * c - dy * s + cx;
                    py = dx * s + dy * c + cy;
                }
            } else if (outputSpace == INPUT_COORD_SPACE::GUI) {
                px = u * display_get_gui_width();
                py = v * display_get_gui_height();
            } else if (outputSpace == INPUT_COORD_SPACE::WINDOW) {
                px = st[_appSurfDrawW] * u + st[_appSurfDrawL];
                py = st[_appSurfDrawH] * v + st[_appSurfDrawT];
            } else {
                line(8);
                InputPlugInError("Unhandled output coordinate system "_s, outputSpace);
                px = u;
                py = v;
            }
        }
    }

    const Value result = st[_result];
    result[x] = px;
    result[y] = py;
    return result;
}

// The file's body makes the statics once (both spaces window space, so
// nothing else happens) before game code converts anything.
Value GlobalScript___InputCursorTransformCoordinate(Args)
{
    line(1);
    __InputCursorTransformCoordinate(0, 0, INPUT_COORD_SPACE::WINDOW, INPUT_COORD_SPACE::WINDOW);
    return undefined;
}

} // namespace game
