// The Brimble boss beaten: its own KillActor (achievement, music fade, ring
// and boxes gone, HUD off), the dying update that sinks it below the view
// with explosions, the death update that waits for the music, clears the
// arena and runs the cage scene, and the scene's three methods: the cage
// dropped in, its break into debris, fragments and three freed friends
// circling the view, and the end-of-level object once the tune is over.

#include "game/enemies/bosses/brimble/BrimbleMethods.h"

namespace game {

namespace enemies::bosses::brimble::death {

// An explosion every 9 dying frames, within 32 pixels of the boss,
// drifting slowly up.
constexpr double kExplodeAfter = 8, kExplodeSpread = 32, kExplodeSpd = 0.6, kExplodeDir = 90, kExplodeWobble = 10;
constexpr int64_t kExplosionTeam = 3;
// The sink, and the music gain at which the wait for the fade ends.
constexpr double kSink = 1, kFadedGain = 0.05, kFadeTime = 0.1;
// Death-phase frames counted after the fade before the arena clears.
constexpr double kClearAfter = 45;

// The cage's entry above the view, its rest below the centre, the ease and
// the bob while it waits.
constexpr double kCageAbove = 20, kCageRest = 40, kCageEase = 0.08, kCageBob = 4, kCageBobRate = 3;
constexpr int64_t kCageTeam = 2;
// The burst: 80 pieces fanned upward, slowing by 0.967 a frame.
constexpr int32_t kDebrisCount = 80;
constexpr double kDebrisDirLow = 20, kDebrisDirHigh = 160, kDebrisSpdLow = 3, kDebrisSpdHigh = 6, kDebrisDamp = 0.967;
// The five fragments' throws.
constexpr double kFragmentVspd[5] = {-4, -4, -3, -2, -2};
constexpr double kFragmentHspd[5] = {1.25, -1.25, 0, -1.75, 1.75};
constexpr double kFragmentJitter = 0.25;
// Stage 3 lasts at least this long; fragments this far below the view go.
constexpr double kBrokenAtLeast = 60, kFragmentBelow = 40;
// The end-of-level object's depth.
constexpr double kLevelEndDepth = -90;

// The arena cleared: the attackers, the lasers and the ring gone.
void ClearArena()
{
    const Value list = active_instances;
    for (int32_t i = 0; i < array_length(list).Int(); ++i) {
        const Value a = list[i];
        if (IsLive(a)) instance_destroy(a);
    }
    array_resize(list, 0);
    instance_destroy(obj_brimble_slime_laser);
    instance_destroy(obj_brimble_wall);
}

// The broken cage's and the friends' circling about the view's centre,
// and the fragments that fell far below it removed.
void Circle(const Value& cx, const Value& cy)
{
    const Value manager = QV;
    rob_t += 1;
    const Value t = rob_t;
    const Value held = cage;
    held[x] = lerp(held[x], cx + dcos(t * 1.1) * manager[cam_w] * 0.32, 0.06);
    held[y] = lerp(held[y], cy + dsin(t * 1.7) * manager[cam_h] * 0.26, 0.06);
    for (int32_t i = 0; i < array_length(friends).Int(); ++i) {
        const Value f = Value(friends)[i];
        if (!IsLive(f)) continue;
        const double k = i;
        const Value tx = cx + dcos(t * (0.8 + 0.15 * k) + 120 * (k + 1)) * manager[cam_w] * (0.36 - 0.05 * k);
        const Value ty = cy + dsin(t * (1.3 + 0.2 * k) + 90 * k) * manager[cam_h] * 0.3;
        f[x] = lerp(f[x], tx, 0.035);
        f[y] = lerp(f[y], ty, 0.035);
    }
    const Value floor_y = manager[cam_y] + manager[cam_h] + kFragmentBelow;
    with(obj_cage_fragments, [&] {
        if (Value(y) > floor_y) instance_destroy();
    });
}

} // namespace enemies::bosses::brimble::death

// KillActor(): the killing blow.
kit::Value Script_anon_40_10066_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::death;
    line(1);
    count = 0;
    line(2);
    set_achievement("ACH_BRIMBLE"_s);
    line(3);
    static_get(SoundPlayer)[StopLevelTrack](kFadeTime);
    line(4);
    instance_destroy(obj_brimble_wall);
    line(5);
    destroy_hitbox();
    destroy_hurtbox();
    line(6);
    {
        const Value manager = QV;
        manager[show_hud] = false;
    }
    line(7);
    death_state = integer(DYING);
    return kit::Value();
}

// The dying update: the hurt animation, an explosion every 9 frames and
// the sink, until a sprite height below the view.
kit::Value Script_anon_40_10341_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::death;
    line(1);
    timr += 1;
    line(2);
    sprite_index = hurt_sprite;
    ispeed = sprite_get_speed(sprite_index);
    animate_actor();
    line(3);
    if (Value(timr) > kExplodeAfter) {
        timr = 0;
        // A call's arguments are evaluated in an order each compiler picks:
        // the two draws are made first, the vertical one before the
        // horizontal (the order the committed playbacks drew them in), so
        // that every build makes the same blasts from the same random stream.
        const Value spread_y = random_range(-kExplodeSpread, kExplodeSpread);
        const Value spread_x = random_range(-kExplodeSpread, kExplodeSpread);
        const Value boom = instance_create_depth(
            Value(x) + spread_x, Value(y) + spread_y, Value(depth) - 1, obj_explosion,
            Struct({{ignore_cull_test, true}, {sprite_index, kExplosionSprite}, {hb_team, integer(kExplosionTeam)},
                    {triggers_combo, false}}));
        boom[spd] = kExplodeSpd;
        boom[dir] = kExplodeDir + random_range(-kExplodeWobble, kExplodeWobble);
    }
    line(4);
    y += kSink;
    line(5);
    const Value manager = QV;
    if (Value(y) > manager[cam_y] + manager[cam_h] + sprite_height) death_state = integer(DEAD);
    return kit::Value();
}

// The death update: no shake; the cage scene once started; otherwise the
// wait for the music's fade, then 47 counted frames and the arena cleared.
kit::Value Script_anon_40_14003_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::death;
    line(1);
    {
        const Value manager = QV;
        manager[ss_t] = 0;
        manager[ss_mag] = 0;
    }
    line(2);
    if (Value(cage_stage) > 0) {
        cage_update();
        return kit::Value();
    }
    line(3);
    if (PlatterGetGain(static_get(SoundPlayer)[current_voice]) > kFadedGain) return kit::Value();
    line(4);
    if (instance_exists(kLevelEnd).Truth()) return kit::Value();
    line(5);
    const bool due = Value(level_fade_out_ticks) > kClearAfter;
    level_fade_out_ticks += 1;
    if (due) {
        const Value manager = QV;
        manager[in_bossfight] = false;
        ClearArena();
        cage_start();
    }
    return kit::Value();
}

// cage_start(): the cage made above the view, bare and drawn by the boss.
kit::Value Script_anon_40_10997_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::death;
    line(1);
    cage_stage = 1;
    cage_t = 0;
    line(2);
    const Value manager = QV;
    cage = create_actor_instance(manager[cam_x] + manager[cam_w] / 2, manager[cam_y] - kCageAbove, layer, obj_cage,
                                 Struct({{ignore_cull_test, true}}));
    line(3);
    with(cage, [] {
        destroy_hitbox();
        destroy_hurtbox();
        sprite_index = -1;
    });
    line(4);
    const Value made = cage;
    made[on_hit] = method(self, CageHitFn);
    return kit::Value();
}

// cage_hit(): the break, once, while the cage waits.
kit::Value Script_anon_40_11325_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::death;
    line(1);
    if (Value(cage_stage) != 2) return true;
    line(2);
    cage_stage = 3;
    rob_t = 0;
    const Value manager = QV;
    manager[show_hud] = false;
    line(3);
    PlatterPlay("impact"_s);
    PlatterPlay(kCageTune, false);
    line(4);
    const Value held = cage;
    const Value ox = held[x], oy = held[y] - kCageRest;
    line(5);
    for (int32_t i = 0; i < kDebrisCount; ++i) {
        // Speed drawn before direction, ahead of the call, for the same reason.
        const Value speed = random_range(kDebrisSpdLow, kDebrisSpdHigh);
        const Value direction = random_range(kDebrisDirLow, kDebrisDirHigh);
        inst_create_momentum(ox, oy, held[depth] - 1, kDebrisPiece, direction, speed, kDebrisDamp,
                             Struct({{sprite_index, kCageDebris}}));
    }
    line(6);
    for (int32_t i = 0; i < 5; ++i) {
        const Value f = instance_create_layer(ox, oy, layer, obj_cage_fragments, Struct({{iindex, integer(i)}}));
        f[vspd] = kFragmentVspd[i];
        f[hspd] = kFragmentHspd[i] + random_range(-kFragmentJitter, kFragmentJitter);
    }
    line(7);
    with(held, [] {
        destroy_hurtbox();
        y -= kCageRest;
        sprite_index = kBrokenCage;
    });
    line(8);
    for (int32_t i = 0; i < 3; ++i) {
        const double k = i;
        const Value f = create_actor_instance(manager[cam_x] - 80 - 50 * k, manager[cam_y] + manager[cam_h] * (0.3 + 0.2 * k),
                                              layer, obj_cage, Struct({{ignore_cull_test, true}}));
        with(f, [&] {
            destroy_hitbox();
            destroy_hurtbox();
            sprite_index = kFriendSprites[i];
        });
        array_push(friends, f);
    }
    line(9);
    return kit::Value();
}

// cage_update(): the scene's stage for this frame.
kit::Value Script_anon_40_12542_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::death;
    line(1);
    if (!IsLive(cage)) return kit::Value();
    line(2);
    cage_t += 1;
    line(3);
    const Value manager = QV;
    const Value cx = manager[cam_x] + manager[cam_w] / 2, cy = manager[cam_y] + manager[cam_h] / 2;
    const Value held = cage;
    line(4);
    if (Value(cage_stage) == 1) {
        held[x] = cx;
        held[y] = lerp(held[y], cy + kCageRest, kCageEase);
        if (abs_of(held[y] - (cy + kCageRest)) < 1) {
            cage_stage = 2;
            cage_t = 0;
            with(held, [] { create_hurtbox(x, y, kCageMask, integer(kCageTeam)); });
        }
        return kit::Value();
    }
    line(5);
    if (Value(cage_stage) == 2) {
        held[x] = cx;
        held[y] = cy + kCageRest + dsin(Value(cage_t) * kCageBobRate) * kCageBob;
        return kit::Value();
    }
    line(6);
    Circle(cx, cy);
    if (Value(cage_stage) == 3 && Value(rob_t) > kBrokenAtLeast && !PlatterIsPlaying(kCageTune).Truth()) {
        cage_stage = 4;
        instance_create_depth(0, 0, kLevelEndDepth, kLevelEnd);
    }
    return kit::Value();
}

} // namespace game
