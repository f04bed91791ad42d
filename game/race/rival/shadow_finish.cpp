// The rival after its finish: the drop to the ground when the player was
// first, the tumble after a punch, and the hop onto the podium it finished
// next to, which bumps the trophy standing there.

#include <numbers>

#include "game/race/rival/RivalFxNames.h"

namespace game::race::rival {

namespace {

// Set down on the ground under it, up to 16 pixels down.
void Ground()
{
    y = floor(y);
    const Value ground = get_ground_types();
    bool found = false;
    for (int k = 0; k < 16; ++k) {
        if (place_meeting(x, Value(y) + 1, ground).Truth()) {
            found = true;
            break;
        }
        y += 1;
    }
    if (found) y += 1;
}

void Tumble()
{
    sp += 1;
    // The same flight as a knock-back, ended by settling instead of by a
    // return to the rows.
    if (Value(sp) > Value(knock_hold) && FlightSettles()) sp = -1;
    if (Value(sp) > Value(fail_t) || Value(y) > Value(room_height_v)) sp = -1;
    if (Value(sp) >= Value(0)) return;
    const bool perched = instance_exists(perch).Truth();
    if (!perched) Ground();
    sp = 0;
    hspd = 0;
    vspd = 0;
    mask_index = -1;
    if (perched) {
        hop = 0;
        hx = x;
        hy = y;
    } else {
        const Value r = Value(rows)[Value(fin)];
        kx = Value(x) - Value(r[0]);
        ky = Value(y) - Value(r[1]);
        kt = 12;
    }
}

void Hop()
{
    const Value h = hop;
    hop = min(Value(hop) + 1, hop_t);
    const Value t = h / Value(hop_t);
    if (!Value(hx).IsUndefined()) {
        x = hx;
        y = hy;
    }
    const Value p = perch;
    const Value feet = Value(sprite_get_height(kBody)) - Value(sprite_get_yoffset(kBody));
    x = lerp(x, Value(p[race::x]), t);
    y = lerp(y, Value(p[bbox_top_v]) - feet, t) - sin(t * std::numbers::pi) * 24;
    if (h < Value(hop_t) && Value(hop) == Value(hop_t)) {
        with(obj_race_trophy, [&] {
            const Value on = podium_v;
            if (on == p || on == Value(-1)) bump_v();
        });
    }
}

} // namespace

// The drop of a rival that finished after the player.
void StartTumble()
{
    sp = Value(knock_hold) + 1;
    hspd = 0;
    vspd = 0;
    mask_index = kBody;
    ghost = place_meeting(x, y, get_wall_types());
}

void FinishPose()
{
    timr += 1;
    if (Value(sp) > Value(0)) {
        Tumble();
    } else if (Value(perch) != Value(noone) && instance_exists(perch).Truth()) {
        Hop();
    }
}

} // namespace game::race::rival
