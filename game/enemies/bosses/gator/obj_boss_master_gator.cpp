// obj_boss_master_gator: the boss of the slime arena. Its Create event
// sets the fight's fields, the bus "boss" with its five tests and the ten
// state bindings; ini restarts the whole fight (at room start and every
// time the player comes back to life); reset_all puts the states'
// remembered values back; the dying method closes the fight and the death
// callback resumes the cage's scene. The runner, the pre-update and the
// drawing are in obj_boss_master_gator_step.cpp, the upkeep in
// obj_boss_master_gator_upkeep.cpp, the hits in obj_boss_master_gator_hits.cpp.

#include "game/enemies/bosses/gator/GatorNames.h"

namespace game {

namespace enemies::gator {

const kit::Script& TrashRequestedFn = anon_40_687_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& ResetSpawnersFn = anon_40_1210_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& EnableWallsFn = anon_40_1307_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& LeftTriggeredFn = anon_40_1606_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& RightTriggeredFn = anon_40_1702_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& IniFn = anon_40_2917_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& ResetAllFn = anon_40_3543_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& OnHitOtherFn = anon_40_4398_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& OnHitFn = anon_40_4568_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& AlwaysFn = anon_40_8017_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& PreUpdateFn = anon_40_10560_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& DyingFn = anon_40_11700_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& DeathCallbackFn = anon_40_12298_40_qvl_Object_obj_boss_master_gator_Create_0;

// The fight's numbers.
constexpr double kStartingHp = 5, kWalkSpeed = 2, kPanickedMulti = 1.5, kTrashMaxCount = 3,
                 kHarmBounceMaxTime = 180;
constexpr int64_t kHurtboxTeam = 3;

Value StateStatics(const kit::Script& state_script)
{
    return static_get(Value(state_script));
}

bool IsSwolePlayer(const Value& who)
{
    if (!IsLive(who)) return false;
    if (who[object_index] != Value(obj_tumbo)) return false;
    return who[is_swole].get().Truth();
}

// One state's binding made under its name: its sprite, its combo flag
// (the boss's can_start_combo when not given) and its hurt mask (the
// sprite itself when not given).
void Bind(const ConstString& name, const Value& shown)
{
    generate_binding_with_sdata(name, shown);
}
void Bind(const ConstString& name, const Value& shown, bool combo)
{
    generate_binding_with_sdata(name, shown, combo);
}
void Bind(const ConstString& name, const Value& shown, bool combo, const Value& mask)
{
    generate_binding_with_sdata(name, shown, combo, mask);
}

} // namespace enemies::gator

void Object_obj_boss_master_gator_Create_0()
{
    using namespace enemies::gator;
    line(1);
    event_inherited();
    line(2);
    can_start_combo = false;
    has_ini_hitbox = false;
    ini_team = integer(kHurtboxTeam);
    idle_sprite = spr_gator_idle;
    hurt_sprite = spr_gator_hurt;
    forces_dash = true;
    left_triggered = false;
    right_triggered = false;
    wlkspd = kWalkSpeed;
    is_panicked = false;
    panicked_multi = kPanickedMulti;
    trash_max_count = kTrashMaxCount;
    harm_bounce_max_time = kHarmBounceMaxTime;
    in_slime = noone;
    starting_hp = kStartingHp;
    hp = kStartingHp;
    target_x = x;
    target_y = y;
    line(3);
    SignalBus = static_get(Signals)[AddBus]("boss"_s);
    line(4);
    const Value bus = SignalBus;
    bus[AddSignalType]("trash_requested"_s, method(TrashRequestedFn))[AddSignalType](
        "reset_spawners"_s, method(ResetSpawnersFn))[AddSignalType]("enable_walls"_s, method(EnableWallsFn))
        [AddSignalType]("left_triggered"_s, method(LeftTriggeredFn))[AddSignalType]("right_triggered"_s,
                                                                              method(RightTriggeredFn));
    line(5);
    Bind("gator_state_cannon"_s, spr_gator_ball, false, spr_gator_ball_mask);
    Bind("gator_state_harm"_s, spr_gator_hurt, true);
    Bind("gator_state_idle"_s, spr_gator_idle);
    Bind("gator_state_imposing_walk"_s, spr_gator_walk);
    Bind("gator_state_jump_enter"_s, spr_gator_jump_in);
    Bind("gator_state_jump_exit"_s, spr_gator_ball);
    Bind("gator_state_pushed"_s, spr_gator_walk, true);
    Bind("gator_state_swim_cannon"_s, spr_gator_ball, false, spr_gator_ball_mask);
    Bind("gator_state_swim_trash"_s, spr_gator_swim);
    Bind("gator_state_cannon_daze"_s, spr_gator_ball, false, spr_gator_ball_mask);
    line(6);
    ini_state = idle_binding;
    line(7);
    parent_ini = ini;
    ini = method(IniFn);
    reset_all = method(ResetAllFn);
    line(8);
    punch_fx_t = 0;
    land_air = 0;
    spin_x = x;
    spin_y = y;
    trail = Array();
    trail_t = 0;
    line(9);
    parent_on_hit = on_hit;
    on_hit_other = method(OnHitOtherFn);
    on_hit = method(OnHitFn);
    line(10);
    AddToAlwaysUpdateEvents(method(AlwaysFn));
    AddToPreUpdateEvents(method(PreUpdateFn));
    AddToSelfDyingEvents(method(DyingFn));
    line(11);
    on_death_callback = method(DeathCallbackFn);
}

// "trash_requested": the gator never asks the spawners for trash.
kit::Value Script_anon_40_687_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    return false;
}

// "reset_spawners": while the gator bats trash in the pool.
kit::Value Script_anon_40_1210_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    return Value(state) == Value(swim_trash_binding);
}

// "enable_walls": in every state but the imposing walk.
kit::Value Script_anon_40_1307_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    return Value(state) != Value(walk_binding);
}

kit::Value Script_anon_40_1606_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    return left_triggered.get();
}

kit::Value Script_anon_40_1702_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    return right_triggered.get();
}

// ini(): the whole fight from the start: the actor put back, the arena's
// leftovers gone, the states' counters forgotten, the fish listed anew in
// a fresh order, the calm phase, full health and the start position.
kit::Value Script_anon_40_2917_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    parent_ini();
    line(2);
    instance_destroy(obj_trashbag);
    instance_destroy(obj_slime_node);
    instance_destroy(obj_gator_path_indicator);
    instance_destroy(obj_onion_dropped);
    line(3);
    reset_all();
    line(4);
    const Value fish = Array();
    phwishies = fish;
    with(obj_phwish, [&] { array_push(fish, id); });
    line(5);
    in_slime = noone;
    line(6);
    array_shuffle_ext(fish);
    line(7);
    destroy_hitbox();
    line(8);
    is_panicked = false;
    left_triggered = false;
    right_triggered = false;
    hits = 0;
    ignore_owp = false;
    harm_bounce_timer = 0;
    line(9);
    hp = starting_hp;
    line(10);
    x = starting_x;
    y = starting_y;
    return kit::Value();
}

// reset_all(): every state's reset, each on its own: a state that has not
// run yet has no remembered values, the walk has no reset, and neither
// stops the ones after it.
kit::Value Script_anon_40_3543_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    for (const kit::Script* fn : {&gator_state_cannon, &gator_state_harm, &gator_state_idle,
                                  &gator_state_imposing_walk, &gator_state_jump_exit, &gator_state_pushed,
                                  &gator_state_swim_cannon, &gator_state_swim_trash, &gator_state_cannon_daze}) {
        line(2);
        try_catch([&] { StateStatics(*fn)[reset](); }, [](const Value&) {});
    }
    return kit::Value();
}

// The dying method, every dying frame: the fight's camera, flag and music
// ended, the achievement, and a swole player changed back.
kit::Value Script_anon_40_11700_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    xscale = 1;
    yscale = 1;
    line(2);
    const Value qv = QV;
    qv[PopCameraState]();
    line(3);
    qv[in_bossfight] = false;
    line(4);
    set_achievement("ACH_MASTER_GATOR"_s);
    line(5);
    static_get(SoundPlayer)[StopLevelTrack]();
    line(6);
    with(obj_tumbo, [] {
        if (is_swole) {
            pre_transform_state = swumbo_state_normal;
            state = swumbo_state_transform;
            is_swole = false;
        }
    });
    return kit::Value();
}

// on_death_callback(): the cage's scene resumed. A room without the cage
// (a test room, a room still being built) has no scene to resume.
kit::Value Script_anon_40_12298_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    const Value cage = instance_ref(static_cast<int32_t>(kCageId));
    if (IsLive(cage)) cage[play_seq]();
    return kit::Value();
}

} // namespace game
