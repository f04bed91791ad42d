// The master gator's Begin Step, its own runner of the update phases (it
// never culls: the boss updates wherever the fight takes it), its
// pre-update (the slime in front of it, a splash at every entry and exit,
// the hurtbox of the state, a fish made to jump) and its Draw (the trail
// of after-images under the gator).

#include "game/core/PhaseQueue.h"
#include "game/enemies/bosses/gator/GatorNames.h"

namespace game {

namespace enemies::gator::step {

const kit::Script& SplashRemoveFn = anon_40_11212_40_qvl_Object_obj_boss_master_gator_Create_0;

// The probe ahead of the gator for the slime it wades into.
constexpr double kSlimeProbe = 16;
// The splash geyser: erupting at once, a tenth of a second at the top.
constexpr double kSplashTop = 0.1, kSplashGrow = 20, kSplashYScale = 6, kSplashShrink = 15;
constexpr double kSplashShake = 4;
// The trail's faintest share of this alpha is its oldest after-image.
constexpr double kTrailAlpha = 0.45;
constexpr double kWhite = 0xFFFFFF;

} // namespace enemies::gator::step

void Object_obj_boss_master_gator_Step_1()
{
    using namespace enemies::gator;
    using namespace enemies::gator::step;
    using namespace core::update;
    line(1);
    bool skip = false;
    line(2);
    const Value player_rez = tumbo_rez_updates, player_dying = tumbo_dying_updates,
                player_death = tumbo_death_updates;
    with(obj_tumbo, [&] {
        const Value s = death_state;
        if (s == 3) {
            QueuePhase(player_rez);
            skip = true;
        } else if (s == 1) {
            QueuePhase(player_dying);
        } else if (s == 2) {
            QueuePhase(player_death);
        }
        if (Value(state) != Value(tumbo_state_spawn)) {
            const Value player = id;
            // The blocks' hit handlers read who hit them and how; the call
            // comes from no hitbox, so the player is named as the hitter
            // with no flags, rather than whatever hit the block last.
            with(obj_destructible_block_swumbo, [&] {
                hit_owner = player;
                hit_flags = integer(0);
                on_hit(0);
            });
        }
    });
    line(3);
    QueuePhase(always_updates);
    line(4);
    if (!skip) {
        const Value paused = pause_frames;
        pause_frames -= 1;
        if (!paused.Truth()) {
            const Value s = death_state;
            if (s == 3) {
                QueuePhase(rez_updates);
                death_time = 0;
            } else if (s == 0) {
                QueuePhase(premain_updates);
                QueuePhase(update_updates);
                QueuePhase(movement_updates);
                QueuePhase(forced_movement_updates);
                QueuePhase(post_movement_updates);
            } else if (s == 1) {
                QueuePhase(Components[dying][raw_updates]);
            } else if (s == 2) {
                QueuePhase(Components[death][raw_updates]);
            }
        }
    }
    line(5);
    if (pause_frames <= 0) {
        x_last = x;
        y_last = y;
    }
}

// The pre-update, once a frame before the state runs.
kit::Value Script_anon_40_10560_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::step;
    line(1);
    const Value was = in_slime;
    line(2);
    const Value dir = point_direction(Value(xprevious) - x, Value(yprevious) - y, 0, 0);
    line(3);
    in_slime = instance_place(x + lengthdir_x(kSlimeProbe, dir), y + lengthdir_y(kSlimeProbe, dir), obj_slime_pool);
    line(4);
    if (Value(in_slime) != was) {
        const Value body = IsLive(was) ? was : Value(in_slime);
        const Value splash =
            instance_create_layer(x, body[bbox_top] + TileToDist(1), layer, obj_geyser_slime,
                                  Struct({{time_to_max_pressure, 0},
                                          {top_max_time, kSplashTop},
                                          {grow_speed, kSplashGrow},
                                          {image_yscale, kSplashYScale},
                                          {shrink_speed, kSplashShrink}}));
        screenshake(kSplashShake, kSplashShake);
        with(splash, [] { AddToForcedMovementEvents(method(SplashRemoveFn)); });
    }
    line(5);
    image_xscale = xscale;
    image_yscale = yscale;
    line(6);
    create_hurtbox(x, y, Value(state)[hurtmask], ini_team);
    line(7);
    if (IsLive(in_slime)) {
        const Value fish = instance_place(x, y, obj_phwish);
        if (IsLive(fish)) {
            with(fish, [] {
                if (Value(state) == Value(state_swim) && water_inst) state = state_prejump;
            });
        }
    }
    return kit::Value();
}

// A splash geyser's own removal, once its cycle is back to building
// pressure: each splash erupts once.
kit::Value Script_anon_40_11212_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    if (Value(state) == Value(pressure_build_up_state)) instance_destroy();
    return kit::Value();
}

void Object_obj_boss_master_gator_Draw_0()
{
    using namespace enemies::gator;
    using namespace enemies::gator::step;
    line(1);
    const Value after = trail;
    const int32_t n = array_length(after).Int();
    line(2);
    for (int32_t k = 0; k < n; ++k) {
        const Value p = after[k];
        draw_sprite_ext_b(spr_gator_ball, p[trail_i], p[x], p[y], p[trail_xs], p[trail_ys], p[trail_a], kWhite,
                          kTrailAlpha * (k + 1) / n);
    }
    line(3);
    event_inherited();
}

} // namespace game
