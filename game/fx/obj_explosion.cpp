// obj_explosion: the game's blast. It plays its sound once, animates at a
// random angle, may drift, and from its fifth update on attacks everything
// it covers through a hitbox it makes anew each update, the player's
// hurtbox included. A hit on an enemy or a block, while the player lives,
// adds that actor's worth to the combo.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::explosion {

using namespace kit;

Var triggers_combo{"triggers_combo"}, hb_team{"hb_team"}, ignore_cull_test{"ignore_cull_test"}, Update{"Update"},
    ispeed{"ispeed"}, iindex{"iindex"}, dir{"dir"}, spd{"spd"}, hspd{"hspd"}, vspd{"vspd"},
    image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, xscale{"xscale"}, yscale{"yscale"},
    image_angle{"image_angle"}, on_hit_other{"on_hit_other"}, my_hitbox{"my_hitbox"}, hits_owner{"hits_owner"},
    get_on_hit_other_results_struct{"get_on_hit_other_results_struct"}, owner{"owner"}, hit_success{"hit_success"},
    combo_handled{"combo_handled"}, hits_multiple{"hits_multiple"}, instance_destroyed{"instance_destroyed"},
    death_state{"death_state"}, object_index{"object_index"}, combo_added{"combo_added"}, combo{"combo"},
    x{"x"}, y{"y"}, sprite_index{"sprite_index"}, image_number{"image_number"}, image_blend{"image_blend"},
    image_alpha{"image_alpha"};

Builtin event_inherited{"event_inherited"}, random_range{"random_range"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"}, instance_destroy{"instance_destroy"}, instance_exists{"instance_exists"},
    object_is_ancestor{"object_is_ancestor"}, draw_sprite_ext{"draw_sprite_ext"};

// The attack: strong (2), upwards, kept through every hit it lands.
constexpr int64_t kFlags = 2;
constexpr double kHitDirection = 90;

// The team whose hits all fail.
constexpr int64_t kHarmlessTeam = 3;

} // namespace fx::explosion

void Object_obj_explosion_PreCreate_0()
{
    using namespace fx::explosion;
    line(1);
    event_inherited();
    line(2);
    triggers_combo = true;
    hb_team = integer(4);
    ignore_cull_test = true;
}

void Object_obj_explosion_Create_0()
{
    using namespace fx::explosion;
    line(1);
    event_inherited();
    line(2);
    Update = method(anon_40_118_40_qvl_Object_obj_explosion_Create_0);
    line(3);
    ispeed = 0.3;
    iindex = 0;
    dir = 0;
    spd = 0;
    hspd = 0;
    vspd = 0;
    line(4);
    image_xscale = xscale;
    image_yscale = yscale;
    line(5);
    image_angle = random_range(0, 360);
    line(6);
    PlatterPlay("explosion"_s);
    line(7);
    on_hit_other = method(anon_40_761_40_qvl_Object_obj_explosion_Create_0);
}

// The update: travel speeds, the attack window, the end, the frame, travel.
kit::Value Script_anon_40_118_40_qvl_Object_obj_explosion_Create_0(kit::Args)
{
    using namespace fx::explosion;
    line(1);
    hspd = lengthdir_x(spd, dir);
    vspd = lengthdir_y(spd, dir);
    line(2);
    if (iindex >= 1) {
        create_hitbox(x, y, sprite_index, integer(kFlags), kHitDirection, hb_team, false);
        my_hitbox[hits_owner] = true;
    }
    line(3);
    if (iindex > image_number * Value(0.75)) destroy_hitbox();
    line(4);
    if (iindex >= image_number - Value(1)) {
        // A short blast may still hold the hitbox it made this update: it
        // goes with the blast, not left behind without an owner.
        destroy_hitbox();
        instance_destroy();
    }
    line(5);
    animate_actor();
    line(6);
    x += hspd;
    y += vspd;
    return Value();
}

// on_hit_other(hurtbox, flags, hit_dir): every hit succeeds and goes on to
// the next hurtbox, unless the blast is on the harmless team.
kit::Value Script_anon_40_761_40_qvl_Object_obj_explosion_Create_0(kit::Args args)
{
    using namespace fx::explosion;
    const Value hurtbox = args[0];
    line(1);
    const Value results = Value(my_hitbox)[get_on_hit_other_results_struct](hurtbox);
    line(2);
    const bool combo_on = Value(triggers_combo).Truth();
    line(3);
    if (hb_team == integer(kHarmlessTeam)) {
        results[hit_success] = false;
        return results;
    }
    line(4);
    with(hurtbox[owner], [&] {
        const Value kind = object_index;
        const bool counts = object_is_ancestor(kind, BLOCK).Truth() || object_is_ancestor(kind, ENEMY).Truth();
        if (combo_on && instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == Value(0) && counts) {
            Value(QV)[combo] += combo_added;
        }
        results[combo_handled] = true;
        results[hit_success] = true;
        results[hits_multiple] = true;
        results[instance_destroyed] = true;
    });
    line(5);
    return results;
}

// Draw: the shadow turned with the blast, then the blast.
void Object_obj_explosion_Draw_0()
{
    using namespace fx::explosion;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, image_xscale, image_yscale, image_angle, 0,
                    0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

} // namespace game
