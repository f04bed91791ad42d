// obj_shapes: one drifting background shape. It rises and sways slowly,
// bounces sideways off other shapes, breathes its two scales, rides along
// with the camera so it keeps its place on the screen and, once it has been
// in view, wraps round the view's edges so the field never empties. Its
// spin advances only when it is drawn.

#include "game/kit/Cameras.h"
#include "game/kit/FirstInstance.h"
#include "game/kit/Maths.h"
#include "game/kit/Primitives.h"
#include "game/ui/FrontEndNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_shapes_Create_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    event_inherited();
    line(2);
    Update = method(anon_40_1_40_qvl_Object_obj_shapes_Create_0);
    line(3);
    rot = random_range(0, 360);
    vspd = random_range(-0.1, -0.4);
    hspd = random_range(-0.2, 0.2);
    ispeed = 0;
    iindex = irandom(sprite_get_number(sprite_index) - 1);
    my_hurtbox = -4;
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    frequency = random_range(-0.05, 0.2);
    amplitude = random_range(-0.2, 0.5);
    rotspd = random_range(-1, 1);
    been_in_view = false;
}

// Update(): wobble, drift, bounce, follow the camera, then wrap or look.
kit::Value Script_anon_40_1_40_qvl_Object_obj_shapes_Create_0(kit::Args)
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    animate_actor();
    line(2);
    timr2 += 1;
    // The kit's cos, sin and lerp work out a real in place as the built-ins
    // do (anything else still goes to them): every shape takes them each step.
    // The wobble angle and the targets are worked out once and stored, the
    // stored targets being the values the scales close on.
    const Value wobble = Value(timr2) * frequency, size = amplitude;
    const Value tx = Value(1) + kit::cos(wobble) * size, ty = Value(1) + kit::sin(wobble) * size;
    i_xscale = tx;
    i_yscale = ty;
    xscale = kit::lerp(xscale, tx, 0.3);
    yscale = kit::lerp(yscale, ty, 0.3);
    line(3);
    x += hspd;
    y += vspd;
    line(4);
    if (place_meeting(x, y, obj_shapes).Truth()) hspd = -Value(hspd);
    line(5);
    // The manager found once for its four camera reads.
    const Value manager = first_instance_of(QV);
    x += Value(manager[cam_x]) - manager[cam_x_prev];
    y += Value(manager[cam_y]) - manager[cam_y_prev];
    line(6);
    // The view read in place, as the camera_get_view_* built-ins give it.
    const CameraView view = camera_view(view_camera[0]);
    const Value vx = view.x, vy = view.y;
    const Value vr = vx + view.width, vb = vy + view.height;
    const Value hw = Value(sprite_width) * 0.5, hh = Value(sprite_height) * 0.5;
    line(7);
    if (Value(been_in_view).Truth()) {
        // Each test reads the place the one before left: x and y are read
        // again only after a wrap has moved them (the store rounds them).
        const Value left = vx - hw, right = vr + hw, top = vy - hh, bottom = vb + hh;
        Value px = x;
        if (px > right) {
            x = left;
            px = x;
        }
        if (px < left) x = right;
        Value py = y;
        if (py > bottom) {
            y = top;
            py = y;
        }
        if (py < top) y = bottom;
    } else {
        line(8);
        been_in_view = rectangle_in_rectangle(bbox_left, bbox_top, bbox_right, bbox_bottom, vx, vy, vr, vb) > Value(0);
    }
    return Value();
}

void Object_obj_shapes_Draw_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    rot += rotspd;
    line(2);
    const Value angle = Value(image_angle) + rot;
    // The sprite, frame, place and scales, read once for both draws (drawing
    // changes none of them). The kit's draw_sprite_ext draws reals in place
    // as the built-in does (anything else goes to it): the field draws every
    // shape twice a frame.
    const Value sprite = sprite_index, frame = iindex, px = x, py = y, sx = xscale, sy = yscale;
    kit::draw_sprite_ext(sprite, frame, px + 4, py + 4, sx, sy, angle, 0, 0.5);
    line(3);
    kit::draw_sprite_ext(sprite, frame, px, py, sx, sy, angle, image_blend, 1);
}

} // namespace game
