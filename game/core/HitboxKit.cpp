// A least form of the owner's hitbox and hurtbox functions until the hit kit
// stands: made on their layers with the owner's values, replaced, moved and
// destroyed; a new hitbox does not yet look for hurtboxes.

#include "game/core/UpdateNames.h"

namespace game {

namespace core::hitbox_kit {

using namespace core::update;

Var owner{"owner"}, team{"team"}, flags{"flags"}, hit_dir{"hit_dir"}, destroy_on_hit{"destroy_on_hit"},
    hitbox_layer{"hitbox_layer"};

Builtin instance_create_layer_b{"instance_create_layer"}, instance_exists_b{"instance_exists"};

// Whether the owner's variable names a live box; no variable is no box.
bool BoxExists(const ConstString& name)
{
    const Value box = struct_get(self, Value(name));
    return !is_undefined(box).Truth() && instance_exists_b(box).Truth();
}

} // namespace core::hitbox_kit

kit::Value Script_create_hitbox(kit::Args args)
{
    using namespace core::hitbox_kit;
    line(1);
    const Value s = statics([](const Value& st) { st[hitbox_layer] = "hitboxes"_s; });
    const Value layer_name = s[hitbox_layer];
    if (!layer_exists(layer_name).Truth()) layer_create(-8000, layer_name);
    line(2);
    if (BoxExists("my_hitbox"_s)) destroy_hitbox();
    line(3);
    const Value values = Struct({{x, args[0]},
                                 {y, args[1]},
                                 {sprite_index, args[2]},
                                 {image_xscale, xscale},
                                 {image_yscale, yscale},
                                 {image_angle, image_angle},
                                 {owner, id},
                                 {flags, args.opt(3, integer(0))},
                                 {hit_dir, args.opt(4, 0)},
                                 {team, args.opt(5, integer(0))},
                                 {destroy_on_hit, args.opt(6, true)}});
    my_hitbox = instance_create_layer_b(args[0], args[1], layer_name, HITBOX, values);
    return Value();
}

kit::Value Script_create_hurtbox(kit::Args args)
{
    using namespace core::hitbox_kit;
    line(1);
    const Value box_team = args.opt(3, integer(2));
    const Value layer_id = layer_exists("hurtboxes"_s).Truth() ? layer_get_id("hurtboxes"_s)
                                                                 : layer_create(-10000, "hurtboxes"_s);
    line(2);
    if (BoxExists("my_hurtbox"_s)) destroy_hurtbox();
    line(3);
    my_hurtbox = instance_create_layer_b(args[0], args[1], layer_id, HURTBOX);
    line(4);
    const Value sprite = args[2], sx = xscale, sy = yscale, me = id;
    with(my_hurtbox, [&] {
        team = box_team;
        owner = me;
        sprite_index = sprite;
        image_xscale = sx;
        image_yscale = sy;
    });
    return Value();
}

kit::Value Script_destroy_hitbox(kit::Args)
{
    using namespace core::hitbox_kit;
    line(1);
    if (instance_exists_b(my_hitbox).Truth()) instance_destroy(my_hitbox);
    my_hitbox = noone;
    return Value();
}

kit::Value Script_destroy_hurtbox(kit::Args)
{
    using namespace core::hitbox_kit;
    line(1);
    if (instance_exists_b(my_hurtbox).Truth()) instance_destroy(my_hurtbox);
    my_hurtbox = noone;
    return Value();
}

kit::Value Script_set_hitbox_position(kit::Args args)
{
    using namespace core::hitbox_kit;
    line(1);
    if (!BoxExists("my_hitbox"_s)) return Value();
    const Value px = args[0], py = args[1];
    with(my_hitbox, [&] {
        x = px;
        y = py;
    });
    return Value();
}

kit::Value Script_set_hurtbox_position(kit::Args args)
{
    using namespace core::hitbox_kit;
    line(1);
    if (!BoxExists("my_hurtbox"_s)) return Value();
    const Value px = args[0], py = args[1];
    with(my_hurtbox, [&] {
        x = px;
        y = py;
    });
    return Value();
}

} // namespace game
