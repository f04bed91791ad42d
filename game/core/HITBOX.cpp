// The hitbox: an owner's attack area. Queued on the game manager every Begin
// Step while live, each Update finds the hurtboxes its mask overlaps, nearest
// first, and resolves a hit on each: the owner's answer, delivery to the
// hurtbox and its owner, the callbacks, the combo and whether the attack is
// spent.

#include "game/core/HitNames.h"
#include "game/race/Recorder.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::hitbox_object {

namespace {

using namespace kit;
using namespace core::movement;
using namespace core::hits;

// A creation value as the creator passed it, or the default when it is
// missing, undefined or a null pointer.
Value CreationValue(const Var& variable, const Value& fallback)
{
    const Value given = struct_get_from_hash(self, variable);
    return is_nullish(given) ? fallback : given;
}

bool Live(const Value& instance)
{
    return !instance.IsUndefined() && instance_exists(instance).Truth();
}

// Calls a result's callback when it holds a method.
void RunCallback(const Value& callback, const Value& direction, const Value& targetTeam, const Value& target)
{
    if (is_method(callback)) callback(direction, targetTeam, target);
}

} // namespace

} // namespace core::hitbox_object

void Object_HITBOX_Create_0()
{
    using namespace core::hitbox_object;
    line(1);
    event_inherited();
    line(2);
    visible = hitbox_visible;
    line(3);
    owner = CreationValue(owner, undefined);
    team = CreationValue(team, integer(0));
    hit_dir = CreationValue(hit_dir, 0);
    destroy_on_hit = CreationValue(destroy_on_hit, true);
    flags = CreationValue(flags, integer(0));
    hits_owner = CreationValue(hits_owner, false);
    line(4);
    is_dead = false;
    c_list = ds_list_create();
    was_cleaned = false;
    get_on_hit_other_results_struct = method(anon_40_1_40_qvl_Object_HITBOX_Create_0);
    working_results = noone;
    Update = method(anon_40_2_40_qvl_Object_HITBOX_Create_0);
}

// get_on_hit_other_results_struct(hurtbox)
kit::Value Script_anon_40_1_40_qvl_Object_HITBOX_Create_0(kit::Args args)
{
    using namespace core::hitbox_object;
    const Value hurtbox = args[0];
    line(1);
    return Struct({{combo_handled, false},
                   {hit_success, true},
                   {hits_multiple, hurtbox[team] == Value(3)},
                   {instance_destroyed, false},
                   {hit_target, hurtbox[owner]},
                   {on_hit_success_callback, undefined},
                   {on_hit_fail_callback, undefined}});
}

// Update(): one scan and resolution.
kit::Value Script_anon_40_2_40_qvl_Object_HITBOX_Create_0(kit::Args)
{
    using namespace core::hitbox_object;
    line(1);
    if (was_cleaned) return undefined;
    const Value attacker = owner;
    if (!Live(attacker)) return undefined;
    line(2);
    visible = hitbox_visible;
    line(3);
    const Value list = c_list;
    ds_list_clear(list);
    const int32_t count = instance_place_list(x, y, HURTBOX, list, true).Int();
    if (count == 0) return undefined;
    line(4);
    bool spent = false;
    const bool slimePool = attacker[object_index] == Value(obj_slime_pool);
    for (int32_t i = 0; i < count; ++i) {
        // A callback that destroyed this hitbox freed the list: nothing more.
        if (was_cleaned) return undefined;
        const Value hurtbox = ds_list_find_value(list, i);
        if (!Live(hurtbox)) continue;
        line(5);
        if (slimePool) {
            const Value hurt = hurtbox[owner];
            if (Live(hurt) && hurt[object_index] != Value(obj_tumbo)) continue;
        }
        line(6);
        bool stop = false;
        Value result = get_on_hit_other_results_struct(hurtbox);
        line(7);
        if (!hits_owner && (hurtbox[team] == Value(team) || hurtbox[owner] == attacker)) continue;
        line(8);
        if (Live(hurtbox[owner]) && variable_instance_exists(attacker, "on_hit_other"_s)) {
            if (hurtbox[death_state] != Value(0)) continue;
            const Value answer = attacker[on_hit_other](hurtbox, flags, hit_dir);
            if (!is_nullish(answer)) result = answer;
            // The attacker's reaction may have removed the struck box (its
            // owner made a new one, or went): nothing is left to hit.
            if (!Live(hurtbox)) continue;
        }
        line(9);
        working_results = result;
        const bool handled = result[combo_handled].get().Truth();
        const bool success = result[hit_success].get().Truth();
        line(10);
        hurtbox[owner] = result[hit_target];
        line(11);
        const Value target = hurtbox[owner];
        if (!Live(target)) continue;
        target[hit_team] = team;
        target[hit_owner] = attacker;
        target[hit_flags] = flags;
        line(12);
        bool combo = !Value(QV)[combo_lost] && !handled;
        const Value targetTeam = hurtbox[team];
        const Value direction = hit_dir;
        line(13);
        Value reply;
        bool failed = true, forced = false;
        if (success) {
            race::rec_hit(attacker, target);
            reply = hurtbox[on_hit](direction);
        }
        line(14);
        if (core::is_struct(reply)) {
            failed = reply[hit_fail].get().Truth();
            combo = combo && reply[should_combo].get().Truth();
            forced = reply[force_hit].get().Truth();
            if (reply[skip_hit]) continue;
        } else if (reply.IsUndefined() || is_bool(reply)) {
            failed = reply.Truth();
            combo = combo && !failed;
        }
        line(15);
        RunCallback(failed ? result[on_hit_fail_callback] : result[on_hit_success_callback], direction, targetTeam,
                    target);
        line(16);
        stop = forced;
        line(17);
        if (combo && variable_instance_exists(target, "IncreaseCombo"_s)) target[IncreaseCombo](direction, attacker);
        line(18);
        if (is_dead || stop) {
            spent = true;
            break;
        }
    }
    line(19);
    // A hitbox a callback destroyed keeps the state it had.
    if (was_cleaned) return undefined;
    if (!is_dead) is_dead = destroy_on_hit && spent;
    return undefined;
}

void Object_HITBOX_Step_1()
{
    using namespace core::hitbox_object;
    line(1);
    if (!is_dead) core::array_push(Value(QV)[hitbox_update_cbs], Update);
}

void Object_HITBOX_Draw_0()
{
    using namespace core::hitbox_object;
    line(1);
    if (hitbox_visible) {
        draw_set_colour(kRed);
        draw_rectangle(bbox_left, bbox_top, bbox_right, bbox_bottom, true);
        draw_set_colour(kWhite);
    }
}

void Object_HITBOX_CleanUp_0()
{
    using namespace core::hitbox_object;
    line(1);
    ds_list_destroy(c_list);
    was_cleaned = true;
}

} // namespace game
