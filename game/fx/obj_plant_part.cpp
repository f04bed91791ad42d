// obj_plant_part: a torn-off piece of a plant. It falls under its own
// gravity, bounces off solids at half speed, passes one-way platforms,
// spins with its own speed and, once its one floor or ceiling contact is
// spent, shrinks away. A piece born outside the camera view goes at once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::plant_part {

using namespace kit;

Var ignore_cull_test{"ignore_cull_test"}, main_update{"main_update"}, bounce{"bounce"}, stpsnd{"stpsnd"},
    iindex{"iindex"}, ispeed{"ispeed"}, iangle{"iangle"}, floating{"floating"}, grav{"grav"}, timr{"timr"},
    xscale{"xscale"}, yscale{"yscale"}, ignore_owp{"ignore_owp"}, hspd{"hspd"}, vspd{"vspd"},
    my_hitbox{"my_hitbox"}, my_hurtbox{"my_hurtbox"}, AddToUpdateEvents{"AddToUpdateEvents"}, x{"x"}, y{"y"},
    sprite_index{"sprite_index"}, image_number{"image_number"}, image_blend{"image_blend"},
    image_alpha{"image_alpha"}, collide_y{"collide_y"}, cam_y{"cam_y"}, cam_h{"cam_h"}, QV_exists{"QV_exists"};

Builtin event_inherited{"event_inherited"}, instance_destroy{"instance_destroy"}, irandom{"irandom"},
    random_range{"random_range"}, lerp{"lerp"}, point_distance{"point_distance"},
    draw_sprite_ext{"draw_sprite_ext"};

// How far below the camera's bottom edge a falling piece is let go: with
// culling off, one that meets no floor would otherwise fall for ever.
constexpr double kBelowCamera = 64;

} // namespace fx::plant_part

void Object_obj_plant_part_Create_0()
{
    using namespace fx::plant_part;
    line(1);
    if (!in_camera_view().Truth()) {
        my_hitbox = noone;
        my_hurtbox = noone;
        // The actor's Clean Up asks whether the root's set-up ran; it did
        // not, and an unset answer would be a script error.
        QV_exists = false;
        instance_destroy(self, false);
        return;
    }
    line(2);
    ignore_cull_test = true;
    line(3);
    event_inherited();
    line(4);
    main_update = method(anon_40_270_40_qvl_Object_obj_plant_part_Create_0);
    line(5);
    bounce = 1;
    stpsnd = false;
    iindex = irandom(image_number - Value(1));
    ispeed = 0;
    iangle = 0;
    floating = false;
    grav = random_range(0.02, 0.05);
    timr = 0;
    xscale = 1;
    yscale = 1;
    line(6);
    AddToUpdateEvents(main_update);
}

kit::Value Script_anon_40_270_40_qvl_Object_obj_plant_part_Create_0(kit::Args)
{
    using namespace fx::plant_part;
    line(1);
    timr += 1;
    line(2);
    ignore_owp = true;
    line(3);
    const Value contact = collide_bounce(0.5, 0.5);
    line(4);
    if (Value(contact[collide_y]).Truth()) bounce -= 1;
    line(5);
    vspd += grav;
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
    line(9);
    if (vspd > 0 && Value(y) > Value(QV)[cam_y] + Value(QV)[cam_h] + Value(kBelowCamera)) instance_destroy();
    return Value();
}

void Object_obj_plant_part_Draw_0()
{
    using namespace fx::plant_part;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, 0, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, image_alpha);
}

} // namespace game
