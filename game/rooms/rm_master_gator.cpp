// The room code of rm_master_gator, the master gator's slime arena: the
// geysers' timings and triggers (ten watch the arena's buttons, two watch
// the boss's own "left_triggered" and "right_triggered"), the slime pools'
// boxes, the fish, the cage and the impact emitters; the manhole whose hits
// reset the arena's geyser and whose strike on the boss brings it back;
// the four fish, which turn to face the player; the cage sequence held on
// its first frame until the cage plays it.

#include "game/core/UpdateNames.h"
#include "game/enemies/SeaEnemyNames.h"
#include "game/level/geysers/GeyserNames.h"
#include "game/rooms/ArenaEmitter.h"
#include "game/rooms/RoomNames.h"

namespace game {

namespace rooms::master_gator {

using namespace kit;

const kit::Script& FaceFirstFn = anon_40_37_40_qvl_Room_rm_master_gator_Create;
const kit::Script& FaceSecondFn = anon_40_140_40_qvl_Room_rm_master_gator_Create;
const kit::Script& FaceThirdFn = anon_40_243_40_qvl_Room_rm_master_gator_Create;
const kit::Script& FaceFourthFn = anon_40_346_40_qvl_Room_rm_master_gator_Create;
const kit::Script& ManholeOnHitFn = anon_40_35_40_qvl_RoomCC_rm_master_gator_13_Create;
const kit::Script& ManholeOnHitOtherFn = anon_40_248_40_qvl_RoomCC_rm_master_gator_13_Create;
const kit::Script& HitResultFn = ___struct___690_40_qvl_RoomCC_rm_master_gator_13_Create;

// The placed instances the code names by id: the cage, the fish that face
// the player, the geyser the manhole resets.
constexpr int32_t kCage = 100969;
constexpr int32_t kWatchers[] = {100996, 100997, 100998, 100999};
constexpr int32_t kResetGeyser = 101006;

// Assets named by a fixed index: the cage's pictures, the pools' box.
constexpr SpriteAsset kCageVictory{136}, kCageSprite{132}, kPoolBox{418};

Var victory_sprite_v{"victory_sprite"},
    respawn_v{"respawn"}, owner_v{"owner"}, combo_v{"combo"}, hit_owner_v{"hit_owner"},
    hits_multiple_v{"hits_multiple"}, instance_destroyed_v{"instance_destroyed"}, hit_target_v{"hit_target"},
    on_hit_success_callback_v{"on_hit_success_callback"}, on_hit_fail_callback_v{"on_hit_fail_callback"},
    combo_handled_v{"combo_handled"}, hit_success_v{"hit_success"}, on_hit_other_v{"on_hit_other"},
    parent_on_hit_v{"parent_on_hit"};
GlobalVar struct_690{"___struct___690"};
Builtin layer_sequence_get_instance{"layer_sequence_get_instance"},
    sequence_instance_override_object{"sequence_instance_override_object"},
    layer_sequence_pause{"layer_sequence_pause"};

// A geyser that waits for a placed button, quick to build up and to fall.
void ButtonGeyser(int32_t button)
{
    using namespace level::geysers;
    line(1);
    time_to_max_pressure = 1;
    line(2);
    trigger_button = instance_ref(button);
    line(3);
    shrink_speed = 5;
    line(4);
    grow_speed = 10;
    line(5);
    top_max_time = 0.1;
}

// A geyser that follows one of the boss's own signals.
void BossGeyser(const Value& signal)
{
    using namespace level::geysers;
    line(1);
    time_to_max_pressure = 1;
    line(2);
    trigger_button = obj_boss_master_gator;
    line(3);
    signal_type = signal;
    line(4);
    shrink_speed = 5;
    line(5);
    grow_speed = 10;
    line(6);
    top_max_time = 0.1;
}

// A tall geyser on a button, slow to rise and quick to drop.
void TallGeyser(int32_t button)
{
    using namespace level::geysers;
    line(1);
    top_max_time = 5;
    line(2);
    trigger_button = instance_ref(button);
    line(3);
    grow_speed = 15;
    line(4);
    shrink_speed = 50;
}

void Fish()
{
    using namespace enemies::sea;
    using core::update::ignore_cull_test;
    using core::update::ignore_owp;
    line(1);
    ignore_cull_test = true;
    line(2);
    ignore_owp = false;
    line(3);
    liquid_type = obj_slime_pool;
    line(4);
    can_jump = true;
    line(5);
    enter_from_below = true;
    line(6);
    pulse_spd = 0;
    line(7);
    min_spd = 0;
    line(8);
    should_ignore_owp = false;
}

// The facing callbacks' body: the watcher's xscale is the side the player
// is on, 0 level with it.
void FacePlayer()
{
    using core::update::xscale;
    line(1);
    xscale = core::manager::sign(Value(Value(obj_tumbo)[core::manager::x]) - Value(core::manager::x)).Real();
}

void Watch(int32_t watcher, const kit::Script& callback)
{
    using core::update::AddToUpdateEvents;
    with(instance_ref(watcher), [&] { AddToUpdateEvents(method(callback)); });
}

} // namespace rooms::master_gator

using namespace rooms::master_gator;

void Room_rm_master_gator_Create()
{
    line(1);
    Watch(kWatchers[0], FaceFirstFn);
    line(6);
    Watch(kWatchers[1], FaceSecondFn);
    line(11);
    Watch(kWatchers[2], FaceThirdFn);
    line(16);
    Watch(kWatchers[3], FaceFourthFn);
    line(22);
    const Value element = rooms::array_get(rooms::layer_get_all_elements("Assets_1"_s), 0.0);
    line(23);
    const Value sequence = layer_sequence_get_instance(element);
    line(24);
    sequence_instance_override_object(sequence, obj_cage, instance_ref(kCage));
    line(25);
    layer_sequence_pause(element);
}

kit::Value Script_anon_40_37_40_qvl_Room_rm_master_gator_Create(kit::Args)
{
    line(3);
    FacePlayer();
    return Value();
}

kit::Value Script_anon_40_140_40_qvl_Room_rm_master_gator_Create(kit::Args)
{
    line(8);
    FacePlayer();
    return Value();
}

kit::Value Script_anon_40_243_40_qvl_Room_rm_master_gator_Create(kit::Args)
{
    line(13);
    FacePlayer();
    return Value();
}

kit::Value Script_anon_40_346_40_qvl_Room_rm_master_gator_Create(kit::Args)
{
    line(18);
    FacePlayer();
    return Value();
}

// The parallax: slower than the view on both axes.
void RoomCC_rm_master_gator_0_PreCreate()
{
    line(1);
    rooms::v_percent = 0.4;
    line(2);
    rooms::h_percent = 0.6;
}

void RoomCC_rm_master_gator_1_PreCreate() { TallGeyser(101013); }
void RoomCC_rm_master_gator_2_PreCreate() { TallGeyser(101004); }
void RoomCC_rm_master_gator_3_PreCreate() { ButtonGeyser(101003); }
void RoomCC_rm_master_gator_4_PreCreate() { ButtonGeyser(101002); }
void RoomCC_rm_master_gator_5_PreCreate() { ButtonGeyser(101001); }
void RoomCC_rm_master_gator_6_PreCreate() { ButtonGeyser(101000); }
void RoomCC_rm_master_gator_7_PreCreate() { BossGeyser("right_triggered"_s); }
void RoomCC_rm_master_gator_8_PreCreate() { ButtonGeyser(101012); }
void RoomCC_rm_master_gator_9_PreCreate() { ButtonGeyser(101011); }
void RoomCC_rm_master_gator_10_PreCreate() { ButtonGeyser(101010); }
void RoomCC_rm_master_gator_11_PreCreate() { ButtonGeyser(101009); }
void RoomCC_rm_master_gator_12_PreCreate() { BossGeyser("left_triggered"_s); }

// The manhole stays in play wherever the view is.
void RoomCC_rm_master_gator_13_PreCreate()
{
    line(1);
    core::update::ignore_cull_test = true;
}

void RoomCC_rm_master_gator_14_PreCreate() { ButtonGeyser(101013); }
void RoomCC_rm_master_gator_15_PreCreate() { ButtonGeyser(101004); }

// The slime pools: the block's box stretched over their pits.
void RoomCC_rm_master_gator_16_PreCreate()
{
    line(1);
    rooms::sprite_index = kPoolBox;
}

void RoomCC_rm_master_gator_17_PreCreate()
{
    line(1);
    rooms::sprite_index = kPoolBox;
}

void RoomCC_rm_master_gator_18_PreCreate() { Fish(); }
void RoomCC_rm_master_gator_19_PreCreate() { Fish(); }
void RoomCC_rm_master_gator_20_PreCreate() { Fish(); }
void RoomCC_rm_master_gator_21_PreCreate() { Fish(); }

void RoomCC_rm_master_gator_22_PreCreate()
{
    line(1);
    victory_sprite_v = kCageVictory;
    line(2);
    rooms::sprite_index = kCageSprite;
}

void RoomCC_rm_master_gator_23_PreCreate() { rooms::ImpactEmitter(); }
void RoomCC_rm_master_gator_24_PreCreate() { rooms::ImpactEmitter(); }
void RoomCC_rm_master_gator_25_PreCreate() { rooms::ImpactEmitter(); }
void RoomCC_rm_master_gator_26_PreCreate() { rooms::ImpactEmitter(); }

// The manhole's own handlers: the player's hits reach its handler and then
// reset the arena's geyser; its strike on the boss brings it straight back
// and adds three to the combo.
void RoomCC_rm_master_gator_13_Create()
{
    using core::update::on_hit;
    line(1);
    parent_on_hit_v = on_hit;
    line(3);
    on_hit = method(ManholeOnHitFn);
    line(12);
    on_hit_other_v = method(ManholeOnHitOtherFn);
}

// on_hit(dir): only the player's hits count.
kit::Value Script_anon_40_35_40_qvl_RoomCC_rm_master_gator_13_Create(kit::Args args)
{
    using core::update::object_index;
    line(4);
    if (Value(Value(hit_owner_v)[object_index]) == Value(obj_tumbo)) {
        line(5);
        const Value result = parent_on_hit_v(args[0]);
        line(6);
        Value(instance_ref(kResetGeyser))[level::geysers::player_rez]();
        line(7);
        return result;
    }
    line(9);
    return true;
}

// on_hit_other(hurtbox, flags, dir): a strike on the boss.
kit::Value Script_anon_40_248_40_qvl_RoomCC_rm_master_gator_13_Create(kit::Args args)
{
    using core::update::death_state;
    using core::update::object_index;
    line(13);
    const Value struck = Value(args[0])[owner_v];
    if (Value(struck[object_index]) == Value(obj_boss_master_gator)) {
        line(14);
        death_state = integer(core::update::REZ);
        line(15);
        respawn_v();
        line(16);
        const Value manager = Value(QV);
        manager[combo_v] = Value(manager[combo_v]) + integer(3);
        line(17);
        struct_690 = method(undefined, HitResultFn);
        return New(struct_690.get(), struck, undefined, undefined);
    }
    line(27);
    return Value();
}

// The hit result: handled, successful, single, and the struck owner.
kit::Value Script____struct___690_40_qvl_RoomCC_rm_master_gator_13_Create(kit::Args args)
{
    line(18);
    combo_handled_v = true;
    line(19);
    hit_success_v = true;
    line(20);
    hits_multiple_v = false;
    line(21);
    instance_destroyed_v = false;
    line(22);
    hit_target_v = args[0];
    line(23);
    on_hit_success_callback_v = args[1];
    line(24);
    on_hit_fail_callback_v = args[2];
    return Value();
}

} // namespace game
