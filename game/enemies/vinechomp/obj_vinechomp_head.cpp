// obj_vinechomp_head: the vine chomper's biting head, an enemy tethered to
// the base that grew it. Its states (vinechomp_states.cpp) hop, seek, lunge,
// rest and reel it home; here are its set-up, the leash its own update
// keeps, the two ways it lays out the chain, the hit that scatters the
// chain, and the mouse drag.

#include "game/enemies/vinechomp/VinechompNames.h"

namespace game {

namespace enemies::vinechomp::head_parts {

const kit::Script& MainUpdateFn = anon_40_1_40_qvl_Object_obj_vinechomp_head_Create_0;
const kit::Script& IniFn = anon_40_2_40_qvl_Object_obj_vinechomp_head_Create_0;
const kit::Script& MoveChainsLooseFn = anon_40_3_40_qvl_Object_obj_vinechomp_head_Create_0;
const kit::Script& MoveChainsTautFn = anon_40_4_40_qvl_Object_obj_vinechomp_head_Create_0;
const kit::Script& OnHitFn = anon_40_5_40_qvl_Object_obj_vinechomp_head_Create_0;
const kit::Script& ExceedsMaxRangeFn = anon_40_6_40_qvl_Object_obj_vinechomp_head_Create_0;

constexpr double kGravity = 0.1;
constexpr int64_t kDefeatedHitboxFlags = 2;
// The clocks' periods: the rest after a lunge, the lunges between two
// early cool-down sprites, the aimed wind-up ticks, the idle frames between
// attacks.
constexpr double kGoHome = 80, kAnimTime = 6, kWindUp = 20, kSeekCooldown = 60;
// The burst that flings each link when the head is defeated.
constexpr double kBurstH = 3, kBurstVLow = -6, kBurstVHigh = -5;

} // namespace enemies::vinechomp::head_parts

void Object_obj_vinechomp_head_PreCreate_0()
{
    using namespace enemies::vinechomp;
    line(1);
    event_inherited();
    line(2);
    owning_base = noone;
}

void Object_obj_vinechomp_head_Create_0()
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::head_parts;
    line(1);
    event_inherited();
    line(2);
    // Everything the head measures comes from its base: a head a room
    // placed on its own has none, so it goes rather than failing each frame.
    if (!IsLive(owning_base)) {
        show_debug_message(string_of("obj_vinechomp_head {0}: placed without a base (obj_vinechomp); removed"_s, id));
        instance_destroy();
        return;
    }
    hurt_sprite = spr_vinechomp_head_hurt;
    death_hitbox_flags = integer(kDefeatedHitboxFlags);
    links = Array();
    line(3);
    const Value base = owning_base;
    lcount = base[link_count];
    const Value n = base[normal_link_dist], e = base[extra_link_dist];
    line(4);
    positions = array_create(lcount, PositionRecord(x, y));
    line(5);
    grav = kGravity;
    aiming_at = noone;
    aim_direction = 0;
    timr = 0;
    line(6);
    leash_range = n * (lcount + 1);
    extra_range = lcount * e;
    line(7);
    iindex = 0;
    ispeed = sprite_get_speed(sprite_index);
    bounce_dir = 1;
    has_ini_hitbox = false;
    line(8);
    main_update = method(MainUpdateFn);
    parent_ini = ini;
    ini = method(IniFn);
    move_chains_loose = method(MoveChainsLooseFn);
    move_chains_taut = method(MoveChainsTautFn);
    parent_on_hit = on_hit;
    on_hit = method(OnHitFn);
    exceeds_max_range = method(ExceedsMaxRangeFn);
    line(9);
    state = vinechomp_idle_state;
    line(10);
    go_home = New(Value(Clock), kGoHome);
    anim_time = New(Value(Clock), kAnimTime);
    timer = New(Value(Clock), kWindUp);
    seek_cooldown = New(Value(Clock), kSeekCooldown);
    line(11);
    AddToUpdateEvents(main_update);
}

// Left button held over the head: it follows the cursor; the leash brings
// it home from too far.
void Object_obj_vinechomp_head_Mouse_0()
{
    using namespace enemies::vinechomp;
    line(1);
    x = mouse_x;
    y = mouse_y;
}

// main_update(): after the state, the animation at the sprite's own speed
// and the leash, which the rest after a lunge is exempt from.
kit::Value Script_anon_40_1_40_qvl_Object_obj_vinechomp_head_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    const Value now = state;
    if (now != Value(vinechomp_hurt_state) && now != Value(vinechomp_chomp_cooldown_state) &&
        exceeds_max_range().Truth()) {
        state = vinechomp_return_home_state;
    }
    line(3);
    animate_actor();
    return kit::Value();
}

// ini(): the actor's reset, the contact hitbox in the lunge's shape, and
// hopping from the start point.
kit::Value Script_anon_40_2_40_qvl_Object_obj_vinechomp_head_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    parent_ini();
    line(2);
    create_hitbox(x, y, spr_vinechomp_head_chomp, undefined, undefined, integer(kEnemyTeam));
    line(3);
    iindex = 0;
    ispeed = sprite_get_speed(sprite_index);
    bounce_dir = 1;
    x = xstart;
    y = ystart;
    line(4);
    state = vinechomp_idle_state;
    return kit::Value();
}

// move_chains_loose(): the head's path recorded, each link given the place
// the head had as many calls ago as the link is far from the head.
kit::Value Script_anon_40_3_40_qvl_Object_obj_vinechomp_head_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    array_push(positions, PositionRecord(x, y));
    array_delete(positions, 0, 1);
    line(2);
    const Value trail = positions, chain = links;
    const int32_t n = array_length(trail).Int();
    for (int32_t i = 0; i < n; ++i) {
        const Value link = chain[i];
        link[set_position](trail[i]);
    }
    return kit::Value();
}

// move_chains_taut(): the links evenly spaced on the line from the base to
// the head; their targets stay as they were.
kit::Value Script_anon_40_4_40_qvl_Object_obj_vinechomp_head_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    const Value base = owning_base;
    const Value bx = base[x], by = base[y];
    const Value dx = (x - bx) / (lcount + 1), dy = (y - by) / (lcount + 1);
    line(2);
    const Value chain = links;
    const int32_t n = array_length(chain).Int();
    for (int32_t i = 0; i < n; ++i) {
        const Value link = chain[i];
        const double k = static_cast<double>(i + 1);
        link[x] = bx + dx * k;
        link[y] = by + dy * k;
    }
    return kit::Value();
}

// on_hit(hit): a hit on the living head flings every link away; the enemy's
// own handling decides the rest.
kit::Value Script_anon_40_5_40_qvl_Object_obj_vinechomp_head_Create_0(kit::Args args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::head_parts;
    const Value hit = args[0];
    line(1);
    if (death_state == Value(ALIVE)) {
        const Value chain = links;
        const int32_t n = array_length(chain).Int();
        for (int32_t i = 0; i < n; ++i) {
            with(chain[i], [] {
                state = damage_state;
                iindex = 0;
                hspd = random_range(-kBurstH, kBurstH);
                vspd = random_range(kBurstVLow, kBurstVHigh);
            });
        }
    }
    line(2);
    return parent_on_hit(hit);
}

// exceeds_max_range(): farther from the base than the leash and the bite's
// extra reach together.
kit::Value Script_anon_40_6_40_qvl_Object_obj_vinechomp_head_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    const Value base = owning_base;
    return point_distance(x, y, base[x], base[y]) > leash_range + extra_range;
}

} // namespace game
