// The arena room's code: every placed instance's pre-create values; the
// facing callbacks (the side the player is on, 0 level with it); the
// manhole's handlers (the player's hits only, the parent's answer, then
// the arena geyser's reset; on the boss, its own revival, combo +3 and the
// hit result); and the room code's errors without its cage layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/geysers/GeyserNames.h"
#include "tests/game/enemies/bosses/gator_arena/ArenaGame.h"

namespace gator_arena_test {
namespace {

using namespace kit;

Var v_percent_v{"v_percent"}, h_percent_v{"h_percent"}, top_max_time_v{"top_max_time"},
    trigger_button_v{"trigger_button"}, grow_speed_v{"grow_speed"}, shrink_speed_v{"shrink_speed"},
    ttmp_v{"time_to_max_pressure"}, signal_type_v{"signal_type"}, ignore_cull_test_v{"ignore_cull_test"},
    ignore_owp_v{"ignore_owp"}, liquid_type_v{"liquid_type"}, can_jump_v{"can_jump"},
    enter_from_below_v{"enter_from_below"}, pulse_spd_v{"pulse_spd"}, min_spd_v{"min_spd"},
    should_ignore_owp_v{"should_ignore_owp"}, victory_sprite_v{"victory_sprite"}, sprite_v{"sprite"},
    fx_obj_v{"fx_obj"}, duration_v{"duration"}, emitter_type_v{"emitter_type"}, fx_count_v{"fx_count"},
    min_speed_v{"min_speed"}, max_speed_v{"max_speed"}, spd_damping_v{"spd_damping"}, fx_sound_v{"fx_sound"},
    xscale_v{"xscale"}, on_hit_v{"on_hit"}, on_hit_other_v{"on_hit_other"}, parent_on_hit_v{"parent_on_hit"},
    owner_v{"owner"}, combo_handled_v{"combo_handled"}, hit_success_v{"hit_success"},
    hits_multiple_v{"hits_multiple"}, instance_destroyed_v{"instance_destroyed"}, hit_target_v{"hit_target"},
    on_hit_success_callback_v{"on_hit_success_callback"}, on_hit_fail_callback_v{"on_hit_fail_callback"};

Builtin layer_destroy_b{"layer_destroy"};

using Assign = std::pair<const Var*, Value>;

// The argument is the placed instance id of the trigger, wrapped as an instance reference so that
// it compares with what the room code stores. These geysers hold their top for 5 seconds, against
// 0.1 for the other two kinds.
std::vector<Assign> TallGeyser(int32_t button)
{
    return {{&top_max_time_v, 5}, {&trigger_button_v, instance_ref(button)}, {&grow_speed_v, 15}, {&shrink_speed_v, 50}};
}
std::vector<Assign> ButtonGeyser(int32_t button)
{
    return {{&ttmp_v, 1}, {&trigger_button_v, instance_ref(button)}, {&shrink_speed_v, 5}, {&grow_speed_v, 10},
            {&top_max_time_v, 0.1}};
}
// Shares its numbers with ButtonGeyser, but the trigger is the boss object itself and the signal
// name tells the two geysers of this kind apart: one row expects "right_triggered", the other
// "left_triggered".
std::vector<Assign> BossGeyser(const char* signal)
{
    return {{&ttmp_v, 1},           {&trigger_button_v, game::obj_boss_master_gator},
            {&signal_type_v, Value::String(signal)}, {&shrink_speed_v, 5}, {&grow_speed_v, 10},
            {&top_max_time_v, 0.1}};
}
// The four fish rows expect one and the same set, so a change to a single fish in the room needs
// its own list here.
std::vector<Assign> Fish()
{
    return {{&ignore_cull_test_v, true},  {&ignore_owp_v, false},   {&liquid_type_v, game::obj_slime_pool},
            {&can_jump_v, true},          {&enter_from_below_v, true}, {&pulse_spd_v, 0},
            {&min_spd_v, 0},              {&should_ignore_owp_v, false}};
}
std::vector<Assign> Emitter()
{
    // The sprite and the object are given as typed asset references, not plain numbers, because
    // the comparison is made on whole values.
    return {{&sprite_v, SpriteAsset{150}}, {&fx_obj_v, ObjectAsset{149}}, {&duration_v, 0},
            {&emitter_type_v, 1},          {&fx_count_v, 20},              {&min_speed_v, 3},
            {&max_speed_v, 6},             {&spd_damping_v, 0.033},        {&fx_sound_v, "impact"_s}};
}

// Adds a neutral self to the shared stage, so that a variable read back after room code was put
// there by that code and not by the object's own events.
class MasterGatorRoomTest : public ArenaGame {
protected:
    // A bare instance (an object without code) as the self of room code.
    CInstance* Scratch(double px = kX, double py = kY) { return Place(game::obj_object_007, px, py); }
};

TEST_F(MasterGatorRoomTest, PreCreateValues)
{
    using PreCreate = void (*)();
    // Rows stand in the order of the numbers in the function names, from 0 to 26, so the index
    // traced on a failure is also the number of the PreCreate that failed. Keep that order when
    // adding a row.
    const std::vector<std::pair<PreCreate, std::vector<Assign>>> table = {
        {game::RoomCC_rm_master_gator_0_PreCreate, {{&v_percent_v, 0.4}, {&h_percent_v, 0.6}}},
        {game::RoomCC_rm_master_gator_1_PreCreate, TallGeyser(101013)},
        {game::RoomCC_rm_master_gator_2_PreCreate, TallGeyser(101004)},
        {game::RoomCC_rm_master_gator_3_PreCreate, ButtonGeyser(101003)},
        {game::RoomCC_rm_master_gator_4_PreCreate, ButtonGeyser(101002)},
        {game::RoomCC_rm_master_gator_5_PreCreate, ButtonGeyser(101001)},
        {game::RoomCC_rm_master_gator_6_PreCreate, ButtonGeyser(101000)},
        {game::RoomCC_rm_master_gator_7_PreCreate, BossGeyser("right_triggered")},
        {game::RoomCC_rm_master_gator_8_PreCreate, ButtonGeyser(101012)},
        {game::RoomCC_rm_master_gator_9_PreCreate, ButtonGeyser(101011)},
        {game::RoomCC_rm_master_gator_10_PreCreate, ButtonGeyser(101010)},
        {game::RoomCC_rm_master_gator_11_PreCreate, ButtonGeyser(101009)},
        {game::RoomCC_rm_master_gator_12_PreCreate, BossGeyser("left_triggered")},
        {game::RoomCC_rm_master_gator_13_PreCreate, {{&ignore_cull_test_v, true}}},
        {game::RoomCC_rm_master_gator_14_PreCreate, ButtonGeyser(101013)},
        {game::RoomCC_rm_master_gator_15_PreCreate, ButtonGeyser(101004)},
        {game::RoomCC_rm_master_gator_16_PreCreate, {{&sprite_index_v, SpriteAsset{418}}}},
        {game::RoomCC_rm_master_gator_17_PreCreate, {{&sprite_index_v, SpriteAsset{418}}}},
        {game::RoomCC_rm_master_gator_18_PreCreate, Fish()},
        {game::RoomCC_rm_master_gator_19_PreCreate, Fish()},
        {game::RoomCC_rm_master_gator_20_PreCreate, Fish()},
        {game::RoomCC_rm_master_gator_21_PreCreate, Fish()},
        {game::RoomCC_rm_master_gator_22_PreCreate,
         {{&victory_sprite_v, SpriteAsset{136}}, {&sprite_index_v, SpriteAsset{132}}}},
        {game::RoomCC_rm_master_gator_23_PreCreate, Emitter()},
        {game::RoomCC_rm_master_gator_24_PreCreate, Emitter()},
        {game::RoomCC_rm_master_gator_25_PreCreate, Emitter()},
        {game::RoomCC_rm_master_gator_26_PreCreate, Emitter()},
    };
    for (size_t n = 0; n < table.size(); ++n) {
        SCOPED_TRACE(n);
        // A fresh instance for each row keeps values set by one PreCreate from satisfying the
        // checks of the next.
        CInstance* self = Scratch();
        ASSERT_NE(self, nullptr);
        // An error raised by a PreCreate ends the whole test here, while a wrong value below is
        // only recorded and the loop goes on.
        ASSERT_EQ(RunEvent(self, table[n].first), "");
        // Only the listed variables are compared; one that the room code sets beyond them goes
        // unnoticed.
        for (const auto& [var, value] : table[n].second) EXPECT_EQ(Get(self, *var), value) << var->name();
    }
}

// Each callback turns its own instance: the sign of the player's x minus
// its own, 0 when level.
TEST_F(MasterGatorRoomTest, FacingCallbacksFollowThePlayer)
{
    // The player stands 400 pixels above the watchers, so the expected facing rests on x alone.
    CInstance* player = Place(game::obj_tumbo, kX, kY - 400);
    ASSERT_NE(player, nullptr);
    const std::vector<const kit::Script*> callbacks = {&game::anon_40_37_40_qvl_Room_rm_master_gator_Create,
                                                       &game::anon_40_140_40_qvl_Room_rm_master_gator_Create,
                                                       &game::anon_40_243_40_qvl_Room_rm_master_gator_Create,
                                                       &game::anon_40_346_40_qvl_Room_rm_master_gator_Create};
    // With the player at x 2000, a watcher at 1950 has him on its right and expects 1, one at
    // 2000.5 expects -1, and one at 2000 expects 0. The half pixel shows that the difference is
    // not rounded to zero before its sign is taken.
    const struct {
        double at, facing;
    } cases[] = {{kX - 50, 1}, {kX + 0.5, -1}, {kX, 0}};
    for (const kit::Script* cb : callbacks) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.at);
            CInstance* watcher = Scratch(c.at, kY);
            // The callback runs with the watcher as self, which is why the result is read from the
            // watcher's xscale. Each case gets a new watcher, so a facing left by an earlier case
            // cannot pass for the answer.
            ASSERT_EQ(RunOn(watcher, [&] { method(*cb)(); }), "");
            EXPECT_EQ(Num(watcher, xscale_v), c.facing);
        }
    }
}

// The manhole's handlers, as its instance creation code installs them.
class ManholeHandlersTest : public MasterGatorRoomTest {
protected:
    // The order matters: Place runs the object's Create, the room's creation code then installs
    // the handlers over what Create left, and ini comes last. Callers must check for null, since a
    // failed placement is recorded here without stopping the test.
    CInstance* MakeManhole()
    {
        CInstance* m = Place(game::obj_manhole, kX, kY);
        EXPECT_NE(m, nullptr);
        if (m == nullptr) return nullptr;
        EXPECT_EQ(RunEvent(m, game::RoomCC_rm_master_gator_13_Create), "");
        // Its set-up gives it the hurtbox its own handler answers through.
        Call(m, game::core::update::ini);
        return m;
    }
};

// Sends the same hit twice, first owned by a bare instance and then by the player, and tells the
// two paths apart by what comes back: a plain true with the state unchanged, or an error from
// further along the handler.
TEST_F(ManholeHandlersTest, OnlyThePlayersHitsReachTheCover)
{
    CInstance* m = MakeManhole();
    ASSERT_NE(m, nullptr);
    // The two must differ, or the creation code has not put its own handler in front of the
    // parent's.
    EXPECT_NE(Get(m, on_hit_v), Get(m, parent_on_hit_v));
    CInstance* other = Scratch(kX + 100, kY);
    Set(m, hit_owner_v, Get(other, id_v));
    const double stateBefore = Num(m, death_state_v);
    const Value answer = Call(m, on_hit_v, {Value(90)});
    // The kind is checked as well as the truth, because a number such as 1 would also count as
    // true.
    EXPECT_TRUE(answer.Kind() == KIND_BOOL && answer.Truth());
    EXPECT_EQ(Num(m, death_state_v), stateBefore) << "the cover's own handler did not run";
    // The player's hit runs the cover's handler (which answers through a
    // hurtbox of the room: a bag's), then needs the arena's geyser: without
    // it, the read names the missing instance.
    CInstance* bag = Place(game::obj_trashbag, kX + 200, kY);
    ASSERT_NE(bag, nullptr);
    // The bag gets its layer before its ini runs, so whatever ini makes on the bag's own layer has
    // one to go to.
    Set(bag, layer_v, StageLayer());
    Call(bag, game::core::update::ini);
    CInstance* player = Place(game::obj_tumbo, kX, kY - 400);
    ASSERT_NE(player, nullptr);
    Set(m, hit_owner_v, Get(player, id_v));
    // RunOn is used directly because Call expects an empty error, and here the error is the wanted
    // outcome.
    const std::string error = RunOn(m, [&] { on_hit_v(90); });
    EXPECT_NE(error, "") << "the hit went on without the geyser";
}

// Strikes a bystander first and the boss second on the same manhole, so the first call proves that
// the handler leaves the combo alone for other owners before the second one changes it.
TEST_F(ManholeHandlersTest, StrikeOnTheBossRevivesTheCover)
{
    CInstance* m = MakeManhole();
    ASSERT_NE(m, nullptr);
    CInstance* boss = Place(game::obj_boss_master_gator, kX + 200, kY);
    ASSERT_NE(boss, nullptr);
    CInstance* other = Scratch(kX + 300, kY);
    // Starting from 4 and not 0 separates adding from setting: the boss strike must give 4 + 3 =
    // 7, and the bystander's must leave 4.
    OnManager([] { combo_v = integer(4); });
    // Struck hurtboxes as the hit routine passes them: only their owner is read.
    Value onOther, onBoss;
    OnManager([&] {
        onOther = Struct({{owner_v, integer(other->m_ID)}});
        onBoss = Struct({{owner_v, integer(boss->m_ID)}});
    });
    // A strike on anything but the boss answers undefined, so the struct expected further down can
    // only come from the boss branch.
    EXPECT_TRUE(Call(m, on_hit_other_v, {onOther, Value(1), Value(90)}).IsUndefined());
    EXPECT_EQ(Num(Manager(), combo_v), 4);
    const Value result = Call(m, on_hit_other_v, {onBoss, Value(1), Value(90)});
    ASSERT_TRUE(result.IsStruct());
    EXPECT_EQ(Num(m, death_state_v), game::core::update::REZ);
    EXPECT_EQ(Num(Manager(), combo_v), 7);
    // The target is compared as the boss's integer id, the same form in which the owner was passed
    // in.
    const std::vector<std::pair<const Var*, Value>> fields = {
        {&combo_handled_v, true}, {&hit_success_v, true}, {&hits_multiple_v, false},
        {&instance_destroyed_v, false}, {&hit_target_v, integer(boss->m_ID)}};
    // The struct's members are read inside OnManager, like the other work with engine values in
    // these tests.
    OnManager([&] {
        for (const auto& [f, v] : fields) EXPECT_EQ(Value(result[*f]), v) << f->name();
        EXPECT_TRUE(Value(result[on_hit_success_callback_v]).IsUndefined());
        EXPECT_TRUE(Value(result[on_hit_fail_callback_v]).IsUndefined());
    });
}

// The room code needs a sequence as the first element of "Assets_1": the
// title room's first element is none; without the layer the array read
// stops it.
TEST_F(MasterGatorRoomTest, RoomCodeNeedsItsCageLayer)
{
    CInstance* self = Scratch();
    std::string error = RunEvent(self, game::Room_rm_master_gator_Create);
    EXPECT_NE(error.find("sequence_instance_override_object() - specified sequence instance is not valid"),
              std::string::npos)
        << error;
    // The layer is destroyed only after the first run, because that run needs it present to get as
    // far as the sequence call. The second run then stops earlier, at the array read, with a
    // different message.
    OnManager([] { layer_destroy_b("Assets_1"_s); });
    error = RunEvent(self, game::Room_rm_master_gator_Create);
    EXPECT_NE(error.find("array_get :: argument 0 is not an array"), std::string::npos) << error;
}

} // namespace
} // namespace gator_arena_test
