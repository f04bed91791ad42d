// obj_vinechomp: the vine chomper's base, rooted where a room places it. Its
// Create grows the plant (the head, then the chain's eight links in order
// from the base outward); afterwards it only waits for the head's defeat,
// plays its regrow animation once, shows the head again just above itself
// and, 16 updates later, revives the head and its chain.

#include "game/enemies/vinechomp/VinechompNames.h"

namespace game {

namespace enemies::vinechomp::base {

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_vinechomp_Create_0;
const kit::Script& BaseStateFn = anon_40_2_40_qvl_Object_obj_vinechomp_Create_0;
const kit::Script& WaitoutStateFn = anon_40_3_40_qvl_Object_obj_vinechomp_Create_0;
const kit::Script& RegrowStateFn = anon_40_4_40_qvl_Object_obj_vinechomp_Create_0;

// The chain's geometry: a link's spacing term and its further reach term.
constexpr double kNormalLinkDist = 4, kExtraLinkDist = 6;
constexpr int64_t kLinkCount = 8;
// Where the head grows, above the base: at creation, and when it regrows.
constexpr double kHeadRise = 24, kRegrowRise = 7;
constexpr double kRegrowAngle = 90;
// The wait-out's count: the revival comes on the 16th update after it.
constexpr double kWaitout = 15;

} // namespace enemies::vinechomp::base

void Object_obj_vinechomp_Create_0()
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::base;
    line(1);
    event_inherited();
    line(2);
    // The head's Create, run inside its creation call, reads these.
    normal_link_dist = kNormalLinkDist;
    extra_link_dist = kExtraLinkDist;
    wait = 0;
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    links = Array();
    link_count = integer(kLinkCount);
    line(3);
    const Value me = id;
    head = instance_create_layer(x, y - kHeadRise, layer, obj_vinechomp_head, Struct({{owning_base, me}}));
    line(4);
    const Value grown = head;
    grown[links] = Value(links);
    line(5);
    for (int32_t i = 0; i < Value(link_count).Int(); ++i) {
        const Value link = instance_create_layer(x, y - kNormalLinkDist * static_cast<double>(i + 1), layer,
                                                 obj_vinechomp_link, Struct({{link_idx, integer(i)}}));
        array_push(links, link);
        link[owning_base] = me;
        link[max_offset_dist] = normal_link_dist * static_cast<double>(i + 1) + extra_link_dist * static_cast<double>(i);
    }
    line(6);
    AddToUpdateEvents(method(UpdateFn));
    line(7);
    base_state = method(BaseStateFn);
    waitout_state = method(WaitoutStateFn);
    regrow_state = method(RegrowStateFn);
    ini_state = base_state;
}

// The base's update: its state.
kit::Value Script_anon_40_1_40_qvl_Object_obj_vinechomp_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    state();
    return kit::Value();
}

// base_state(): frame 0 while the head lives; its deactivation starts the
// regrowth.
kit::Value Script_anon_40_2_40_qvl_Object_obj_vinechomp_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    iindex = 0;
    line(2);
    if (Value(head)[death_state] == Value(DEACTIVATED)) state = regrow_state;
    return kit::Value();
}

// waitout_state(): the count down from 15; at 0 or less the head and its
// chain are alive again and the head flies home.
kit::Value Script_anon_40_3_40_qvl_Object_obj_vinechomp_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    const bool done = wait <= 0;
    wait -= 1;
    line(2);
    if (done) {
        const Value grown = head;
        grown[hits] = 0;
        grown[death_state] = integer(ALIVE);
        const Value chain = grown[links];
        const int32_t n = array_length(chain).Int();
        for (int32_t i = 0; i < n; ++i) {
            const Value link = chain[i];
            const Value revived = link[idle_state];
            link[state] = revived;
        }
        grown[state] = vinechomp_return_home_state;
        state = ini_state;
    }
    return kit::Value();
}

// regrow_state(): the regrow animation once through, then the head shown
// just above the base, facing up, still inactive.
kit::Value Script_anon_40_4_40_qvl_Object_obj_vinechomp_Create_0(kit::Args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::base;
    line(1);
    const bool wrapped = animate_actor().Truth();
    line(2);
    if (wrapped) {
        const Value grown = head;
        grown[visible] = true;
        grown[sprite_index] = grown[idle_sprite];
        grown[x] = x;
        grown[y] = y - kRegrowRise;
        grown[iangle] = kRegrowAngle;
        wait = kWaitout;
        state = waitout_state;
    }
    return kit::Value();
}

} // namespace game
