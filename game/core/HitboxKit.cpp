// The owner's side of hits: making, replacing, moving, turning and
// destroying its one hitbox and one hurtbox, asking whether they exist, the
// overlap queries, and the on-hit result struct an attacker's on_hit_other
// answers with.

#include "game/core/HitNames.h"
#include "game/kit/Collision.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::hitbox_kit {

namespace {

using namespace kit;
using namespace core::movement;
using namespace core::hits;

Var hitbox_layer{"hitbox_layer"}, collisions{"collisions"}, is_empty{"is_empty"};

// The owner's box in slot, read so that an owner without the variable has none.
Value BoxOf(const Var& slot)
{
    return struct_get_from_hash(self, slot);
}

// An undefined slot is ruled out before instance_exists is asked. An id whose instance is gone
// also counts as no box, so a slot left holding an old id does no harm here.
bool Exists(const Value& box)
{
    return !box.IsUndefined() && instance_exists(box).Truth();
}

} // namespace

} // namespace core::hitbox_kit

// qvl_Script_create_hitbox(x, y, sprite, flags, hit_dir, team, destroy_on_hit)
kit::Value Script_create_hitbox(kit::Args args)
{
    using namespace core::hitbox_kit;
    const Value atX = args[0], atY = args[1], sprite = args[2];
    line(1);
    // Only the first three arguments are required. A call that stops there gets flags 0, direction
    // 0, team 0 and a box with destroy_on_hit true.
    const Value hitFlags = args.opt(3, integer(0)), direction = args.opt(4, 0), side = args.opt(5, integer(0)),
                destroyOnHit = args.opt(6, true);
    line(2);
    const Value s = statics([](const Value& s) { s[hitbox_layer] = "hitboxes"_s; });
    const Value layerName = s[hitbox_layer];
    line(3);
    // The layer is made on first need, so a room does not have to define it. Lower depths draw in
    // front, so hurtboxes at -10000 lie over hitboxes at -8000.
    if (!layer_exists(layerName)) layer_create(-8000, layerName);
    line(4);
    // An owner has one slot, so the old box must go before the slot is overwritten; otherwise it
    // would live on with nothing here able to reach it.
    if (game::hitbox_exists()) game::destroy_hitbox();
    line(5);
    // Scale and angle are copied once, at creation; a later turn or resize of the owner does not
    // reach the box through this script.
    const Value xs = xscale, ys = yscale, angle = image_angle, me = id;
    line(6);
    // Variables handed over in this struct are set before the new instance's Create event runs, so
    // that event can already read them.
    const Value vars = Struct({{x, atX},
                               {y, atY},
                               {sprite_index, sprite},
                               {image_xscale, xs},
                               {image_yscale, ys},
                               {image_angle, angle},
                               {owner, me},
                               {flags, hitFlags},
                               {hit_dir, direction},
                               {team, side},
                               {destroy_on_hit, destroyOnHit}});
    my_hitbox = instance_create_layer(atX, atY, layerName, HITBOX, vars);
    line(7);
    // A hitbox made during a step looks for hurtboxes in that same step.
    const Value box = my_hitbox;
    // The slot is filled before Update runs, so code reached from there that looks up the owner's
    // my_hitbox finds the new box.
    if (box != Value(noone)) with(box, [] { Update(); });
    return undefined;
}

// qvl_Script_create_hurtbox(x, y, sprite, team)
kit::Value Script_create_hurtbox(kit::Args args)
{
    using namespace core::hitbox_kit;
    const Value atX = args[0], atY = args[1], sprite = args[2];
    line(1);
    // The default team is 2 where a hitbox's is 0, so boxes made with both defaults carry
    // different teams.
    const Value side = args.opt(3, integer(2));
    line(2);
    // Both branches yield a layer id, whether the layer was there or has just been made.
    const Value layerId = layer_exists("hurtboxes"_s) ? layer_get_id("hurtboxes"_s) : layer_create(-10000, "hurtboxes"_s);
    line(3);
    if (game::hurtbox_exists()) game::destroy_hurtbox();
    line(4);
    my_hurtbox = instance_create_layer(atX, atY, layerId, HURTBOX);
    line(5);
    // Read while self is still the owner: inside the with block, id would name the hurtbox.
    const Value me = id, xs = xscale, ys = yscale;
    // These are assigned after creation because the hurtbox's Create event sets owner to
    // undefined, which would wipe an owner handed over earlier. Unlike a hitbox, it is given no
    // angle.
    with(my_hurtbox, [&] {
        team = side;
        owner = me;
        sprite_index = sprite;
        image_xscale = xs;
        image_yscale = ys;
    });
    return undefined;
}

kit::Value Script_destroy_hitbox(kit::Args)
{
    using namespace core::hitbox_kit;
    line(1);
    if (Exists(my_hitbox)) instance_destroy(my_hitbox);
    line(2);
    // The slot is reset even when the box had already gone, so a repeated call finds nothing to
    // destroy.
    my_hitbox = noone;
    return undefined;
}

kit::Value Script_destroy_hurtbox(kit::Args)
{
    using namespace core::hitbox_kit;
    line(1);
    if (Exists(my_hurtbox)) instance_destroy(my_hurtbox);
    line(2);
    my_hurtbox = noone;
    return undefined;
}

kit::Value Script_hitbox_exists(kit::Args)
{
    using namespace core::hitbox_kit;
    line(1);
    return Exists(BoxOf(my_hitbox));
}

kit::Value Script_hurtbox_exists(kit::Args)
{
    using namespace core::hitbox_kit;
    line(1);
    return Exists(BoxOf(my_hurtbox));
}

// qvl_Script_set_hitbox_position(x, y)
kit::Value Script_set_hitbox_position(kit::Args args)
{
    using namespace core::hitbox_kit;
    line(1);
    // Without a box the call does nothing and logs nothing, unlike set_hitbox_direction.
    if (game::hitbox_exists()) {
        const Value box = my_hitbox;
        box[x] = args[0];
        box[y] = args[1];
    }
    return undefined;
}

// qvl_Script_set_hurtbox_position(x, y)
kit::Value Script_set_hurtbox_position(kit::Args args)
{
    using namespace core::hitbox_kit;
    line(1);
    if (game::hurtbox_exists()) {
        const Value box = my_hurtbox;
        box[x] = args[0];
        box[y] = args[1];
    }
    return undefined;
}

// qvl_Script_set_hitbox_direction(dir)
kit::Value Script_set_hitbox_direction(kit::Args args)
{
    using namespace core::hitbox_kit;
    const Value dir = args[0];
    line(1);
    const Value box = BoxOf(my_hitbox);
    if (Exists(box)) {
        with(box, [&] {
            hit_dir = dir;
            return false;
        });
        return undefined;
    }
    line(2);
    core::show_debug_message("Can't set hitbox direction because hitbox does not exist!"_s);
    return undefined;
}

// qvl_Script_hitbox_overlap(target, obj)
kit::Value Script_hitbox_overlap(kit::Args args)
{
    using namespace core::hitbox_kit;
    const Value target = args[0], obj = args[1];
    line(1);
    // Stays undefined when target matches no instance, since the block then never runs; a target
    // that overlaps nothing gives noone instead.
    Value found;
    with(target, [&] {
        found = instance_place(x, y, obj);
        return false;
    });
    return found;
}

// qvl_Script_hitbox_overlaps_hitbox(targets)
kit::Value Script_hitbox_overlaps_hitbox(kit::Args args)
{
    using namespace core::hitbox_kit;
    const Value targets = args[0];
    line(1);
    const Value found = ConstArray();
    // Taken before the with block, where my_hitbox means each target's own box.
    const Value mine = my_hitbox;
    line(2);
    with(targets, [&] {
        const Value box = my_hitbox;
        // The list gathers the ids of the targets, not of their boxes.
        if (instance_place(box[x], box[y], mine) != Value(noone)) core::array_push(found, id);
    });
    line(3);
    const Value result = Struct({{collisions, found}, {is_empty, undefined}});
    // Bound in a second step because the method needs the finished struct as its self.
    result[is_empty] = method(result, anon_40_1_40_qvl_Script_hitbox_overlaps_hitbox);
    return result;
}

// is_empty of an overlap result, with the result as self.
kit::Value Script_anon_40_1_40_qvl_Script_hitbox_overlaps_hitbox(kit::Args)
{
    using namespace core::hitbox_kit;
    line(1);
    const Value list = collisions;
    // Anything but an array counts as empty, and the length is read at each call, so ids added to
    // collisions later are seen.
    return !core::is_array(list).Truth() || core::array_length(list) == Value(0);
}

// qvl_Script_create_on_hit_callback(hit_target, on_hit_success_callback, on_hit_fail_callback)
kit::Value Script_create_on_hit_callback(kit::Args args)
{
    using namespace core::hitbox_kit;
    line(1);
    // Each call builds a new struct, so members changed while one hit is handled do not carry over
    // to the next. The callbacks are only stored here, not called.
    return Struct({{combo_handled, false},
                   {hit_success, true},
                   {hits_multiple, false},
                   {instance_destroyed, false},
                   {hit_target, args[0]},
                   {on_hit_success_callback, args[1]},
                   {on_hit_fail_callback, args[2]}});
}

} // namespace game
