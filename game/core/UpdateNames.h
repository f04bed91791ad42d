/*
 * Gives the updating objects' sources one set of C++ handles for script variables and built-ins,
 * with the life-state numbers, an epsilon and the component ids' salt beside them. A source brings
 * them in with using namespace core::update, then reads or writes a handle like the script's own
 * variable, on the instance or record that is self at that moment; indexing, as in other[key],
 * reaches another one. The handles are inline, so the sources that include the header share the
 * same objects. BuildComponentRecord fills a new record through them, and the holder's walk later
 * calls that record's Update.
 */
#pragma once
// The names the updating objects' sources share (the root update object,
// its simple and always-update children, the actor and block parents and the
// gameplay kit around them): their variables, the members of their records
// and the built-ins several of them call. Declared once here, each one
// reference record; the game manager's own names come from ManagerNames.h.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::core::update {

using namespace kit;
using namespace core::manager;

// ---- the root's instance state ---------------------------------------------------------
inline Var QV_exists{"QV_exists"}, my_hitbox{"my_hitbox"}, my_hurtbox{"my_hurtbox"}, skip_update{"skip_update"},
    invul{"invul"}, hit_owner{"hit_owner"}, hit_team{"hit_team"}, force_no_owp_displace{"force_no_owp_displace"},
    gum_default{"gum_default"}, gummy_freeze_timer{"gummy_freeze_timer"}, gummies{"gummies"}, xgum{"xgum"},
    ygum{"ygum"}, ran_first_death_trigger{"ran_first_death_trigger"}, ran_first_step{"ran_first_step"},
    cull_padding{"cull_padding"}, ignore_cull_test{"ignore_cull_test"}, ignore_owp{"ignore_owp"},
    death_state{"death_state"}, death_time{"death_time"}, xscale{"xscale"}, yscale{"yscale"}, iindex{"iindex"},
    ispeed{"ispeed"}, iangle{"iangle"}, x_last{"x_last"}, y_last{"y_last"}, forced_to_move{"forced_to_move"},
    Components{"Components"};
// DefineComponentMachinery sets GenerateComponentID and ComponentWrapper on the root. The wrapper
// and the phase constructors run with the new record as self and read GenerateComponentID from
// other, the constructing instance, so that instance must have it before it builds its first
// record. ComponentWrapper is stored with method(undefined, ...), bound to no instance, because
// its body has to write to the new record and not to the root. A ComponentHolder starts with two
// empty arrays and an Update that walks components_array.
inline Var GummyGus{"GummyGus"}, push_gummy_stack{"push_gummy_stack"}, AddGummy{"AddGummy"}, Clock{"Clock"},
    ComponentHolder{"ComponentHolder"}, GenerateComponentID{"GenerateComponentID"},
    ComponentWrapper{"ComponentWrapper"};

// The phase keys' variables, in the Create event's order.
inline Var __premain_key{"__premain_key"}, __main_key{"__main_key"}, __movement_key{"__movement_key"},
    __forced_movement_key{"__forced_movement_key"}, __post_movement_key{"__post_movement_key"},
    __room_start_key{"__room_start_key"}, __room_end_key{"__room_end_key"}, __actor_dying_key{"__actor_dying_key"},
    __actor_death_key{"__actor_death_key"}, __resurrect_key{"__resurrect_key"},
    __player_dying_key{"__player_dying_key"}, __player_death_key{"__player_death_key"},
    __player_resurrect_key{"__player_resurrect_key"}, __always_do_key{"__always_do_key"},
    __on_wake_key{"__on_wake_key"};

// The phase constructors.
inline Var AlwaysUpdateComponent{"AlwaysUpdateComponent"}, PreUpdateComponent{"PreUpdateComponent"},
    UpdateComponent{"UpdateComponent"}, RoomStartComponent{"RoomStartComponent"},
    ResurrectComponent{"ResurrectComponent"}, PlayerResurrectComponent{"PlayerResurrectComponent"},
    MovementComponent{"MovementComponent"}, ForceMoveComponent{"ForceMoveComponent"},
    PostMoveComponent{"PostMoveComponent"}, DyingComponent{"DyingComponent"},
    PlayerDyingComponent{"PlayerDyingComponent"}, DeathComponent{"DeathComponent"},
    PlayerDeathComponent{"PlayerDeathComponent"};

// The registration methods, the family markers and flags.
inline Var AddToRoomStartEvents{"AddToRoomStartEvents"}, AddToSelfResurrectedEvents{"AddToSelfResurrectedEvents"},
    AddToPlayerResurrectedEvents{"AddToPlayerResurrectedEvents"}, AddToOnWakeEvents{"AddToOnWakeEvents"},
    AddToSelfDyingEvents{"AddToSelfDyingEvents"}, AddToSelfDeathEvents{"AddToSelfDeathEvents"},
    AddToPlayerDyingEvents{"AddToPlayerDyingEvents"}, AddToPlayerDeathEvents{"AddToPlayerDeathEvents"},
    AddToForcedMovementEvents{"AddToForcedMovementEvents"}, AddToMovementFinishedEvents{"AddToMovementFinishedEvents"},
    AddToAlwaysUpdateEvents{"AddToAlwaysUpdateEvents"}, AddToPreUpdateEvents{"AddToPreUpdateEvents"},
    AddToUpdateEvents{"AddToUpdateEvents"}, AddToInitializeEvents{"AddToInitializeEvents"};
// The leading underscores are part of the script's names: __Dying here and Dying in the next group
// are two variables, and writing one leaves the other as it was. The compiler does not compare a
// handle's identifier with its string, so a slip in the string still builds and quietly names
// another variable; keep the two spelled alike.
inline Var __INTERN_ALWAYS_UPDATE{"__INTERN_ALWAYS_UPDATE"}, __NoDelayUpdate{"__NoDelayUpdate"},
    __INTERN_UPDATE{"__INTERN_UPDATE"}, __Update{"__Update"}, __INTERN_ROOM_START{"__INTERN_ROOM_START"},
    __RoomStart{"__RoomStart"}, __RoomEnd{"__RoomEnd"}, __PlayerDying{"__PlayerDying"},
    __PlayerDeath{"__PlayerDeath"}, __PlayerRespawn{"__PlayerRespawn"}, __Dying{"__Dying"}, __Death{"__Death"},
    __Respawn{"__Respawn"}, __OnWake{"__OnWake"}, NoOpFunction{"NoOpFunction"};
// Case tells these apart from their neighbours: Dying is a variable in this group, dying is a
// record member declared further down, and DYING is the life-state number 1. A wrong capital
// therefore still compiles but reads something else. Update, which component records and holders
// carry, is not in this group although __Update is in the one above.
inline Var NoDelayUpdate{"NoDelayUpdate"}, RoomStart{"RoomStart"}, RoomEnd{"RoomEnd"}, PlayerDying{"PlayerDying"},
    PlayerDeath{"PlayerDeath"}, PlayerRespawn{"PlayerRespawn"}, Dying{"Dying"}, Death{"Death"}, Respawn{"Respawn"},
    OnWake{"OnWake"};
// __INTERN_UPDATE_TYPES is a separate variable from __INTERN_UPDATE above, and UpdateTypes from
// __INTERN_UPDATE_TYPES; none is an alias of another.
inline Var AddComponent{"AddComponent"}, RemoveComponent{"RemoveComponent"}, HasComponent{"HasComponent"},
    __INTERN_GET_COMPONENTS{"__INTERN_GET_COMPONENTS"}, GetComponentTypes{"GetComponentTypes"},
    __INTERN_UPDATE_TYPES{"__INTERN_UPDATE_TYPES"}, UpdateTypes{"UpdateTypes"};
// Reset with a capital is not the lock zone's reset, which ZoneNames.h declares for itself and
// which the zone queues for the player's respawn. Sources of the camera zones see both names,
// since their namespace takes this one in, so the capital alone decides which variable is meant.
inline Var IsGoingToSleep{"IsGoingToSleep"}, IsAsleep{"IsAsleep"}, JustSlept{"JustSlept"}, Deactivate{"Deactivate"},
    Sleep{"Sleep"}, Reset{"Reset"}, on_hit{"on_hit"};

// The cached phase arrays.
inline Var tumbo_rez_updates{"tumbo_rez_updates"}, tumbo_dying_updates{"tumbo_dying_updates"},
    tumbo_death_updates{"tumbo_death_updates"}, always_updates{"always_updates"}, rez_updates{"rez_updates"},
    premain_updates{"premain_updates"}, update_updates{"update_updates"}, movement_updates{"movement_updates"},
    forced_movement_updates{"forced_movement_updates"}, post_movement_updates{"post_movement_updates"};

// ---- the actor's state and methods ---------------------------------------------------------
inline Var hspd{"hspd"}, vspd{"vspd"}, ialpha{"ialpha"}, update_gum{"update_gum"}, hit_cooldown{"hit_cooldown"},
    PowerstateDataHolder{"PowerstateDataHolder"}, on_enter{"on_enter"}, on_update{"on_update"},
    on_leave{"on_leave"}, starting_layer{"starting_layer"}, old_iindex{"old_iindex"}, actor_team{"actor_team"},
    powerlevel{"powerlevel"}, starting_x{"starting_x"}, starting_y{"starting_y"}, move_dir{"move_dir"},
    spd{"spd"}, accel{"accel"}, sprite_override_timer{"sprite_override_timer"},
    destroys_on_dying{"destroys_on_dying"}, scale_factor{"scale_factor"}, timr{"timr"}, timr2{"timr2"},
    can_start_combo{"can_start_combo"}, starts_combo{"starts_combo"}, combo_added{"combo_added"},
    combo_predicate{"combo_predicate"}, has_ini_hitbox{"has_ini_hitbox"}, has_ini_hurtbox{"has_ini_hurtbox"},
    hitbox_destroy_on_hit{"hitbox_destroy_on_hit"}, revive_state{"revive_state"}, idle_sprite{"idle_sprite"},
    ini_ispeed{"ini_ispeed"}, ini_state{"ini_state"}, ini_team{"ini_team"}, ini_hurt_team{"ini_hurt_team"},
    ini_hit_team{"ini_hit_team"}, hit_x_offset{"hit_x_offset"}, hit_y_offset{"hit_y_offset"},
    hurt_x_offset{"hurt_x_offset"}, hurt_y_offset{"hurt_y_offset"}, grounded{"grounded"}, wait{"wait"},
    hits{"hits"}, super_dead{"super_dead"}, state{"state"};
// KillActor and the block's Actor_KillActor below are two variables, so a method stored in one is
// not reached through the other. IsDead and IsDying are likewise handles, not tests of the
// constants DEAD and DYING: code that wants the life state compares death_state with the number
// wrapped in integer(), as the lock zone does with ALIVE and REZ.
inline Var update_bboxes{"update_bboxes"}, __root_ini{"__root_ini"}, ini{"ini"}, ForceMove{"ForceMove"},
    KillActor{"KillActor"}, DeactivateActor{"DeactivateActor"}, IsDead{"IsDead"}, IsDying{"IsDying"},
    JustDied{"JustDied"}, IncreaseCombo{"IncreaseCombo"}, Chew5Gum{"Chew5Gum"},
    kill_above_on_death{"kill_above_on_death"}, c_list{"c_list"};

// ---- the block's state and methods ------------------------------------------------------------
inline Var has_solid{"has_solid"}, block_xscale{"block_xscale"}, block_yscale{"block_yscale"},
    solid_type{"solid_type"}, respawns{"respawns"}, draws_above_water{"draws_above_water"},
    parent_ini{"parent_ini"}, my_solid{"my_solid"}, layer_solids{"layer_solids"}, in_water{"in_water"},
    on_dying_standard{"on_dying_standard"}, on_dead_standard{"on_dead_standard"},
    Actor_KillActor{"Actor_KillActor"}, forces_gp_hit{"forces_gp_hit"};

// ---- members of the records ----------------------------------------------------------------
inline Var type{"type"}, update_callback{"update_callback"}, array_slot{"array_slot"},
    component_id{"component_id"}, inst_owner{"inst_owner"}, components_array{"components_array"},
    raw_updates{"raw_updates"}, component{"component"}, salt{"salt"}, Type{"Type"};
// These fifteen names stand in the same order as the fifteen phase keys above: premain beside
// __premain_key, rez beside __resurrect_key, wake_up beside __on_wake_key. Only thirteen phases
// have a constructor in UpdateComponents.cpp; room_end and wake_up have none. A variable may be
// called main here because it sits inside a namespace; at global scope C++ keeps that name for the
// program's entry point.
inline Var premain{"premain"}, main{"main"}, movement{"movement"}, forced_movement{"forced_movement"},
    post_movement{"post_movement"}, room_start{"room_start"}, room_end{"room_end"}, dying{"dying"}, death{"death"},
    rez{"rez"}, tumbo_dying{"tumbo_dying"}, tumbo_death{"tumbo_death"}, tumbo_rez{"tumbo_rez"}, always{"always"},
    wake_up{"wake_up"};
// x_spd and xspd are different members, as are y_spd and yspd, and neither pair is the actor's
// hspd and vspd. Likewise xgum_target and ygum_target are separate from the root's xgum and ygum.
inline Var x_spd{"x_spd"}, y_spd{"y_spd"}, x_orig{"x_orig"}, y_orig{"y_orig"}, xgum_target{"xgum_target"},
    ygum_target{"ygum_target"}, xspd{"xspd"}, yspd{"yspd"}, freeze_time{"freeze_time"}, max_period{"max_period"},
    current_val{"current_val"}, Tick{"Tick"}, GetState{"GetState"};

// ---- built-in variables --------------------------------------------------------------------
inline Var id{"id"}, visible{"visible"}, sprite_index{"sprite_index"}, image_number{"image_number"},
    image_angle{"image_angle"}, xstart{"xstart"}, ystart{"ystart"}, object_index{"object_index"},
    event_type{"event_type"}, event_number{"event_number"}, in_sequence{"in_sequence"},
    sprite_width{"sprite_width"}, sprite_height{"sprite_height"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin array_first{"array_first"}, array_shift{"array_shift"}, array_foreach{"array_foreach"},
    array_any{"array_any"}, is_callable{"is_callable"}, is_method{"is_method"}, is_undefined{"is_undefined"},
    variable_get_hash{"variable_get_hash"}, struct_set_from_hash{"struct_set_from_hash"},
    struct_remove{"struct_remove"}, md5_string_utf8{"md5_string_utf8"}, ptr{"ptr"},
    method_builtin{"method"}, variable_instance_exists{"variable_instance_exists"},
    instance_activate_object{"instance_activate_object"}, instance_deactivate_object{"instance_deactivate_object"},
    point_in_rectangle{"point_in_rectangle"}, abs_of{"abs"}, max{"max"};

// The script number rules' epsilon, which the Parts' floors use as well.
inline constexpr double kEpsilon = 0.00001;

// Values of the life state, stored as 64-bit integers.
inline constexpr int64_t ALIVE = 0, DYING = 1, DEAD = 2, REZ = 3, DEACTIVATED = 4;

} // namespace game::core::update

namespace game::core::update {

// The salt of the component ids' digests: one fixed phrase for the root's
// method and the global function alike, so both give the same ids.
inline const ConstString& ComponentIdSalt()
{
    // The function returns a reference, so the literal must name an object that outlives the call.
    // GenerateComponentID copies the phrase into its statics on its first call, then takes the MD5
    // of the phrase followed by the text of its argument; BuildComponentRecord passes the record's
    // address and hashes the digest into component_id. Two records alive together thus feed in
    // different text even with the same phase, callback and data. Changing one character here
    // changes the digests, so no caller should keep its own copy of the phrase.
    return "Tumbo; maybe Tumbo; which one, we wonder?"_s;
}

// The record a component constructor builds on self: the phase key, the
// callback, its Update method, the data (undefined for a Null), the slot,
// the id from generate_id's digest of the record's address and no owner yet.
// In UpdateComponents.cpp.
void BuildComponentRecord(const Value& type_key, const Value& callback, const Value& data_value,
                          const Value& generate_id);

} // namespace game::core::update
