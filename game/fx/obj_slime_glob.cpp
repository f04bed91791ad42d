// obj_slime_glob: a thrown blob of slime. It falls, bounces off solids
// keeping 70 % of its speed, spins with its speed and, once it has touched
// a plain solid, shrinks away; it goes at once when it drops well below the
// camera.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::slime_glob {

using namespace kit;

Var main_update{"main_update"}, AddToUpdateEvents{"AddToUpdateEvents"}, bounce{"bounce"}, stpsnd{"stpsnd"},
    hspd{"hspd"}, vspd{"vspd"}, iindex{"iindex"}, ispeed{"ispeed"}, iangle{"iangle"}, floating{"floating"},
    grav{"grav"}, timr{"timr"}, xscale{"xscale"}, yscale{"yscale"}, collide_x{"collide_x"}, collide_y{"collide_y"},
    cam_y{"cam_y"}, cam_h{"cam_h"}, x{"x"}, y{"y"}, sprite_index{"sprite_index"}, image_blend{"image_blend"},
    image_alpha{"image_alpha"};

Builtin event_inherited{"event_inherited"}, instance_place{"instance_place"}, place_meeting{"place_meeting"},
    instance_destroy{"instance_destroy"}, choose{"choose"}, lerp{"lerp"}, point_distance{"point_distance"},
    draw_sprite_ext{"draw_sprite_ext"};

// How far below the camera's bottom edge a glob is let go.
constexpr double kBelowCamera = 64;

} // namespace fx::slime_glob

void Object_obj_slime_glob_Create_0()
{
    using namespace fx::slime_glob;
    line(1);
    event_inherited();
    line(2);
    main_update = method(anon_40_122_40_qvl_Object_obj_slime_glob_Create_0);
    line(3);
    AddToUpdateEvents(main_update);
    line(4);
    bounce = 1;
    stpsnd = false;
    hspd = 0;
    vspd = 0;
    line(5);
    iindex = choose(0, 1, 2, 3);
    ispeed = 0;
    iangle = 0;
    floating = false;
    grav = 0.1;
    timr = 0;
    line(6);
    xscale = choose(0.3, 0.5, 0.7, 1);
    yscale = choose(0.3, 0.5, 0.7, 1);
}

kit::Value Script_anon_40_122_40_qvl_Object_obj_slime_glob_Create_0(kit::Args)
{
    using namespace fx::slime_glob;
    line(1);
    timr += 1;
    line(2);
    if (instance_place(x, y, obj_solid) != Value(noone)) bounce -= 1;
    line(3);
    vspd += grav;
    line(4);
    const Value contact = collide_bounce(0.7, 0.7);
    // The move leaves a glob that hit a plain solid beside it, never inside
    // it, so the overlap test above would miss every landing: a contact
    // with one counts as well.
    if (bounce > 0 && (Value(contact[collide_x]).Truth() || Value(contact[collide_y]).Truth())) {
        const bool beside = place_meeting(x + Value(1), y, obj_solid).Truth() ||
                            place_meeting(x - Value(1), y, obj_solid).Truth() ||
                            place_meeting(x, y + Value(1), obj_solid).Truth() ||
                            place_meeting(x, y - Value(1), obj_solid).Truth();
        if (beside) bounce -= 1;
    }
    line(5);
    const Value qv = QV;
    if (Value(y) > Value(qv[cam_y]) + Value(qv[cam_h]) + Value(kBelowCamera)) {
        instance_destroy();
        return Value();
    }
    line(6);
    if (bounce <= 0) {
        xscale = lerp(xscale, 0, 0.1);
        // From the xscale just shrunk, so yscale stays 90 % of it.
        yscale = lerp(xscale, 0, 0.1);
        if (xscale <= 0) instance_destroy();
    }
    line(7);
    animate_actor();
    line(8);
    iangle += point_distance(0, 0, hspd, vspd) * Value(6);
    return Value();
}

void Object_obj_slime_glob_Draw_0()
{
    using namespace fx::slime_glob;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, 0, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, image_alpha);
}

} // namespace game
