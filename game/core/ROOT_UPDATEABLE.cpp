// The root update object ROOT_UPDATEABLE: the Pre-Create and Create events
// that give every updating object its state, phase holders and methods, the
// Begin Step that hands the due phases to the game manager's lists, and the
// Step that plays the squash-and-stretch spring.

#include "game/core/PhaseQueue.h"
#include "game/kit/FirstInstance.h"
#include "game/core/RootUpdateFunctions.h"
#include "game/core/UpdateNames.h"
#include "game/kit/Maths.h"

namespace game {

namespace core::root_updateable {

using namespace core::update;

// One phase holder of the Create event: its key variable and text, and the
// game manager's shared list that becomes element 0 of its raw_updates
// (none for the room start and end).
struct PhaseHolder {
    const Var& key_var;
    const ConstString& key;
    const Var* shared_list;
};

void BuildHolders()
{
    const PhaseHolder holders[] = {
        {__premain_key, "premain"_s, &premain_update_cbs},
        {__main_key, "main"_s, &main_update_cbs},
        {__movement_key, "movement"_s, &movement_update_cbs},
        {__forced_movement_key, "forced_movement"_s, &forced_movement_update_cbs},
        {__post_movement_key, "post_movement"_s, &post_move_update_cbs},
        {__room_start_key, "room_start"_s, nullptr},
        {__room_end_key, "room_end"_s, nullptr},
        {__actor_dying_key, "dying"_s, &dying_cbs},
        {__actor_death_key, "death"_s, &death_cbs},
        {__resurrect_key, "rez"_s, &respawn_cbs},
        {__player_dying_key, "tumbo_dying"_s, &player_dying_cbs},
        {__player_death_key, "tumbo_death"_s, &player_dead_cbs},
        {__player_resurrect_key, "tumbo_rez"_s, &player_respawn_cbs},
        {__always_do_key, "always"_s, &always_update_cbs},
        {__on_wake_key, "wake_up"_s, &on_wake_cbs},
    };
    const Value manager = Value(QV);
    for (const PhaseHolder& h : holders) {
        h.key_var = Value(h.key);
        const Value holder = New(Value(ComponentHolder));
        variable_struct_set(Components, h.key_var, holder);
        if (h.shared_list != nullptr) array_push(holder[raw_updates], manager[*h.shared_list]);
    }
}

} // namespace core::root_updateable

void Object_ROOT_UPDATEABLE_PreCreate_0()
{
    using namespace core::root_updateable;
    line(1);
    ignore_cull_test = false;
    ignore_owp = false;
}

void Object_ROOT_UPDATEABLE_Create_0()
{
    using namespace core::root_updateable;
    line(1);
    QV_exists = false;
    line(2);
    if (!instance_exists(QV)) {
        instance_destroy(self, false);
        return;
    }
    line(3);
    my_hitbox = noone;
    my_hurtbox = noone;
    QV_exists = true;
    skip_update = false;
    invul = 0;
    hit_owner = noone;
    hit_team = integer(3);
    pause_frames = 0;
    force_no_owp_displace = false;
    gum_default = Struct({{x_spd, 0.1}, {y_spd, 0.1}, {x_orig, 0.1}, {y_orig, 0.1}});
    gummy_freeze_timer = 0;
    gummies = Array();
    xgum = 1;
    ygum = 1;
    ran_first_death_trigger = false;
    ran_first_step = false;
    cull_padding = Struct({{x, 256}, {y, 144}});
    line(4);
    with(QV, [] { other[cull_padding] = Struct({{x, cam_w / 2}, {y, cam_h / 2}}); });
    line(5);
    GummyGus = method(undefined, GummyGusFn);
    push_gummy_stack = method(PushGummyStackFn);
    AddGummy = method(AddGummyFn);
    Clock = method(undefined, ClockFn);
    Components = Struct({});
    ComponentHolder = method(undefined, ComponentHolderFn);
    line(6);
    BuildHolders();
    line(7);
    DefineComponentMachinery();
    DefineRegistrationMethods();
    line(8);
    const Value no_op = method(NoOpFunctionFn);
    NoOpFunction = no_op;
    for (const Var* flag : {&NoDelayUpdate, &Update, &RoomStart, &RoomEnd, &PlayerDying, &PlayerDeath, &PlayerRespawn,
                            &Dying, &Death, &Respawn, &OnWake}) {
        *flag = no_op;
    }
    line(9);
    RoomIni = method(RoomIniFn);
    AddComponent = method(AddComponentFn);
    RemoveComponent = method(RemoveComponentFn);
    HasComponent = method(HasComponentFn);
    __INTERN_GET_COMPONENTS = method(GetComponentTypesFn);
    GetComponentTypes = __INTERN_GET_COMPONENTS;
    __INTERN_UPDATE_TYPES = method(UpdateTypesFn);
    UpdateTypes = __INTERN_UPDATE_TYPES;
    IsGoingToSleep = method(IsGoingToSleepFn);
    IsAsleep = method(IsAsleepFn);
    JustSlept = method(JustSleptFn);
    Deactivate = method(DeactivateFn);
    line(10);
    death_state = integer(ALIVE);
    pause_frames = 0;
    xscale = image_xscale;
    yscale = image_yscale;
    iindex = 0;
    ispeed = 0;
    iangle = 0;
    death_time = 0;
    Sleep = method(SleepFn);
    on_hit = method(OnHitFn);
    Reset = method(ResetFn);
    line(11);
    const Value holders = Components;
    tumbo_rez_updates = holders[tumbo_rez][raw_updates];
    tumbo_dying_updates = holders[tumbo_dying][raw_updates];
    tumbo_death_updates = holders[tumbo_death][raw_updates];
    always_updates = holders[always][raw_updates];
    rez_updates = holders[rez][raw_updates];
    premain_updates = holders[premain][raw_updates];
    update_updates = holders[main][raw_updates];
    movement_updates = holders[movement][raw_updates];
    forced_movement_updates = holders[forced_movement][raw_updates];
    post_movement_updates = holders[post_movement][raw_updates];
}

// ---- the Begin Step's parts (also an own update runner's) --------------------------------

namespace core::update {

void ForgetNoOpFamilies()
{
    if (ran_first_step) return;
    // A family left at the no-op marker is one the object never joined.
    const Value no_op = NoOpFunction;
    for (const Var* flag : {&NoDelayUpdate, &Update, &PlayerDying, &PlayerDeath, &PlayerRespawn, &Dying, &Death,
                            &Respawn, &OnWake}) {
        if (Value(*flag) == no_op) *flag = undefined;
    }
    ran_first_step = true;
}

void QueuePlayerPhases()
{
    // The actor's list is read (from other, the actor, inside the with) only
    // for a player in one of the three states: a live player, nearly every
    // frame, costs no copies of the actor's lists.
    with(obj_tumbo, [] {
        const Value s = death_state;
        if (s == 3) {
            QueuePhase(other[tumbo_rez_updates]);
        } else if (s == 1) {
            QueuePhase(other[tumbo_dying_updates]);
        } else if (s == 2) {
            QueuePhase(other[tumbo_death_updates]);
        }
    });
}

void QueueDuePhases()
{
    if (pause_frames.get().Truth()) return;
    const Value s = death_state;
    if (s == 3) {
        if (Value(Respawn).Truth()) QueuePhase(rez_updates);
        death_time = 0;
    }
    if (s == 3 || s == 0) {
        if (!skip_update.get().Truth() && death_state == 0 && Value(Update).Truth()) {
            QueuePhase(premain_updates);
            QueuePhase(update_updates);
            QueuePhase(movement_updates);
            QueuePhase(forced_movement_updates);
            QueuePhase(post_movement_updates);
        }
        if (pause_frames == 0 && Value(OnWake).Truth()) QueuePhase(Components[wake_up][raw_updates]);
    } else if (s == 1) {
        if (Value(Dying).Truth()) QueuePhase(Components[dying][raw_updates]);
    } else if (s == 2) {
        if (Value(Death).Truth()) QueuePhase(Components[death][raw_updates]);
    }
}

} // namespace core::update

// Begin Step: which phases are due this frame, handed to the game manager.
void Object_ROOT_UPDATEABLE_Step_1()
{
    using namespace core::root_updateable;
    line(1);
    if (!booted.get().Truth()) return;
    line(2);
    ForgetNoOpFamilies();
    line(3);
    QueuePlayerPhases();
    line(4);
    if (Value(NoDelayUpdate).Truth()) QueuePhase(always_updates);
    line(5);
    skip_update = false;
    if (!ignore_cull_test.get().Truth()) {
        const Value manager = first_instance_of(QV);
        if (!manager[level_complete].get().Truth() && manager[in_level].get().Truth()) {
            const Value pad = cull_padding;
            const Value left = manager[cam_x] - pad[x], top = manager[cam_y] - pad[y];
            const Value right = manager[cam_x] + manager[cam_w] + pad[x];
            const Value bottom = manager[cam_y] + manager[cam_h] + pad[y];
            if (!kit::point_in_rectangle(x, y, left, top, right, bottom).Truth()) skip_update = true;
        }
    }
    line(6);
    const Value skipped = skip_update;
    with(my_hurtbox, [&] { skip_update = skipped; });
    line(7);
    pause_frames -= 1;
    line(8);
    QueueDuePhases();
    line(9);
    if (pause_frames <= 0) {
        x_last = x;
        y_last = y;
    }
}

// Step: the spring towards the front target of the queue, its hold and the
// relaxation back to rest; then the life-state clock and the forced-move latch.
void Object_ROOT_UPDATEABLE_Step_0()
{
    using namespace core::root_updateable;
    line(1);
    if (!skip_update.get().Truth()) {
        const Value g = array_first(gummies);
        if (gummy_freeze_timer.get().Truth() || g.IsUndefined()) {
            const Value held = gummy_freeze_timer;
            gummy_freeze_timer -= 1;
            if (held <= 0) {
                const Value rest = gum_default;
                if (xgum != 1) xgum = approach(xgum, 1, rest[x_spd]);
                if (ygum != 1) ygum = approach(ygum, 1, rest[y_spd]);
            }
        } else {
            xgum = approach(xgum, g[xgum_target], g[xspd]);
            ygum = approach(ygum, g[ygum_target], g[yspd]);
            if (xgum == g[xgum_target] && ygum == g[ygum_target]) {
                gummy_freeze_timer = g[freeze_time];
                array_shift(gummies);
            }
        }
    }
    line(2);
    if (death_state != 0) death_time += 1;
    line(3);
    forced_to_move = false;
}

} // namespace game
