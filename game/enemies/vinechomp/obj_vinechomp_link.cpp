// obj_vinechomp_link: one link of the vine chomper's chain, decoration with
// no boxes. It eases toward the target the head gives it (kept within its
// reach of the base), is laid on the taut line by the head, and falls
// through everything once the head's defeat flings it, until the base
// revives the plant.

#include "game/enemies/vinechomp/VinechompNames.h"

namespace game {

namespace enemies::vinechomp::link_parts {

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_vinechomp_link_Create_0;
const kit::Script& ChangeAnimationFn = anon_40_2_40_qvl_Object_obj_vinechomp_link_Create_0;
const kit::Script& SetPositionFn = anon_40_3_40_qvl_Object_obj_vinechomp_link_Create_0;
const kit::Script& MainUpdateFn = anon_40_4_40_qvl_Object_obj_vinechomp_link_Create_0;
const kit::Script& IdleStateFn = anon_40_5_40_qvl_Object_obj_vinechomp_link_Create_0;
const kit::Script& DamageStateFn = anon_40_6_40_qvl_Object_obj_vinechomp_link_Create_0;

// The share of the remaining distance the link closes each frame.
constexpr double kEase = 0.2;
// The flung link's fall.
constexpr double kFallGravity = 0.3, kFallLimit = 4;

// Neighbouring links start on different frames of a sprite.
inline Value FrameOfIndex(const Value& sprite_frames)
{
    Value frame = link_idx;
    frame %= sprite_frames;
    return frame;
}

} // namespace enemies::vinechomp::link_parts

void Object_obj_vinechomp_link_PreCreate_0()
{
    using namespace enemies::vinechomp;
    line(1);
    event_inherited();
    line(2);
    link_idx = integer(0);
}

void Object_obj_vinechomp_link_Create_0()
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::link_parts;
    line(1);
    event_inherited();
    line(2);
    iindex = FrameOfIndex(image_number);
    ispeed = sprite_get_speed(sprite_index);
    line(3);
    max_offset_dist = 0;
    owning_base = noone;
    line(4);
    ini = method(IniFn);
    change_animation = method(ChangeAnimationFn);
    to_x = x;
    to_y = y;
    set_position = method(SetPositionFn);
    main_update = method(MainUpdateFn);
    line(5);
    AddToAlwaysUpdateEvents(main_update);
    line(6);
    idle_state = method(IdleStateFn);
    damage_state = method(DamageStateFn);
}

// ini(): back at the creation point, easing; the target stays as it was.
kit::Value Script_anon_40_1_40_qvl_Object_obj_vinechomp_link_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    x = xstart;
    y = ystart;
    state = idle_state;
    return kit::Value();
}

// change_animation(sprite)
kit::Value Script_anon_40_2_40_qvl_Object_obj_vinechomp_link_Create_0(kit::Args args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::link_parts;
    const Value sprite = args[0];
    line(1);
    sprite_index = sprite;
    iindex = FrameOfIndex(image_number);
    ispeed = sprite_get_speed(sprite);
    return kit::Value();
}

// set_position(pos): the target, at most max_offset_dist from the base in
// the direction of pos (the link's own place when pos is omitted).
kit::Value Script_anon_40_3_40_qvl_Object_obj_vinechomp_link_Create_0(kit::Args args)
{
    using namespace enemies::vinechomp;
    line(1);
    Value pos = args[0];
    if (pos.IsUndefined()) pos = PositionRecord(x, y);
    line(2);
    const Value base = owning_base;
    const Value bx = base[x], by = base[y];
    const Value dx = pos[xpos] - bx, dy = pos[ypos] - by;
    const Value d = sqrt_of(dx * dx + dy * dy);
    line(3);
    if (d > max_offset_dist) {
        to_x = bx + dx / d * max_offset_dist;
        to_y = by + dy / d * max_offset_dist;
    } else {
        line(4);
        to_x = pos[xpos];
        to_y = pos[ypos];
    }
    return kit::Value();
}

// main_update(): every frame, culled or not: the sprite's own speed, then
// the state.
kit::Value Script_anon_40_4_40_qvl_Object_obj_vinechomp_link_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    ispeed = sprite_get_speed(sprite_index);
    state();
    return kit::Value();
}

// idle_state(): a fifth of the remaining way toward the target on each axis.
kit::Value Script_anon_40_5_40_qvl_Object_obj_vinechomp_link_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::link_parts;
    line(1);
    sprite_index = spr_vinechomp_link_idle;
    line(2);
    animate_actor();
    line(3);
    x = approach(x, to_x, abs_of(to_x - x) * kEase);
    y = approach(y, to_y, abs_of(to_y - y) * kEase);
    return kit::Value();
}

// damage_state(): flung, falling at up to 4 pixels a frame through terrain.
kit::Value Script_anon_40_6_40_qvl_Object_obj_vinechomp_link_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::link_parts;
    line(1);
    sprite_index = spr_vinechomp_link_damage;
    ispeed = sprite_get_speed(spr_vinechomp_link_damage);
    line(2);
    animate_actor();
    line(3);
    vspd += kFallGravity;
    vspd = clamp(vspd, -kFallLimit, kFallLimit);
    line(4);
    x += hspd;
    y += vspd;
    return kit::Value();
}

} // namespace game
