// The master gator on the sample game (one booted game for the suite, on
// the breakable blocks' stage): its ten state bindings, fields and bus;
// reset_all over states that cannot be reset; the slides after pushes, the
// dive's braking, the swimming cannon's sinking and border walk, the dazed
// slide's wait and the harmed tumble against a python3 model
// (gator_model.py); the idle decisions, the trash swim's turn and exit; the
// runner's pause; the upkeep's trail and landing; the hits and the death.
//
// A state is run as the boss's main update runs it: the method held in
// state, called once with the gator as self; the runner's own tests go
// through the game's frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/enemies/bosses/gator/GatorBorder.h"
#include "game/enemies/bosses/gator/GatorNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace gator_test {

namespace {

using namespace kit;
using namespace game::enemies::gator;
using destructibles_test::Sx;
using destructibles_test::Sy;

// These handles name a field where a bare name won't do: as a key into a value, as in
// b[starts_combo_v], as a field set while an object is placed, or for a helper such as Num that
// reads another instance's field.
Var image_xscale_v{"image_xscale"}, sprite_index_v{"sprite_index"}, ispeed_v{"ispeed"},
    starts_combo_v{"starts_combo"}, flags_v{"flags"}, is_enabled_v{"is_enabled"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"}, sprite_get_speed_b{"sprite_get_speed"},
    is_array_b{"is_array"};

// Three of the gator's own methods under short names. The tests call them directly with the gator
// as self, so the upkeep, the dying frames and the pre-update can run without a state or a whole
// game frame around them.
const kit::Script& AlwaysFn = game::anon_40_8017_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& DyingFn = game::anon_40_11700_40_qvl_Object_obj_boss_master_gator_Create_0;
const kit::Script& PreUpdateFn = game::anon_40_10560_40_qvl_Object_obj_boss_master_gator_Create_0;

// Runs the Python model with the given arguments and reads each printed line as a row of numbers.
// Reading stops at the first cell that is not a number and a row without numbers is dropped, so a
// model that prints an error text gives no rows, which the callers catch by asserting on the size
// before they index.
std::vector<std::vector<double>> ModelRows(const std::vector<std::string>& args)
{
    std::vector<std::string> call = args;
    // The script's path has to come first, with the case name and its values after it: {"pushed",
    // "5"} becomes path, pushed, 5.
    call.insert(call.begin(), LH_GATOR_MODEL);
    std::istringstream out(config_test::RunPython(call));
    std::vector<std::vector<double>> rows;
    std::string row;
    while (std::getline(out, row)) {
        std::istringstream cells(row);
        std::vector<double> r;
        double v;
        while (cells >> v) r.push_back(v);
        if (!r.empty()) rows.push_back(r);
    }
    return rows;
}

// Formats a number as a model argument with ten significant digits, not six. The default stream
// precision would round a position such as 1234.5678 to 1234.57, and the model would then start
// more than the 1e-3 tolerance away from the gator.
std::string Num6(double v)
{
    std::ostringstream o;
    o.precision(10);
    o << v;
    return o.str();
}

// The fixture places a gator and a held player in the shared game and runs the gator's methods by
// hand. What a state remembers belongs to its function and not to the gator, so it outlives the
// instance: a test that depends on a timer or a count sets it first, and several put it back to 0
// at their end.
class GatorTest : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override
    {
        // The base set-up comes first and, in TearDown, the base's part comes last, so that the
        // manager is there for the lines in between.
        DestructiblesGame::SetUp();
        // A script error escaping a frame would end the process through the
        // game's crash handler, which answers "success".
        On(Manager(), [] { exception_unhandled_handler(undefined); });
    }

    void TearDown() override
    {
        // Without a manager there is no self to run the clean-up with, so it is skipped, but the
        // base tear-down below still runs.
        if (Manager() != nullptr) {
            On(Manager(), [] {
                for (const Value& kind :
                     {Value(game::obj_boss_master_gator), Value(game::obj_trashbag), Value(game::obj_dust),
                      Value(game::obj_gator_path_indicator), Value(game::obj_geyser_slime),
                      Value(game::obj_geyser_boss), Value(game::obj_phwish),
                      Value(game::obj_destructible_block_swumbo), Value(game::obj_tumbo)}) {
                    // Destroying by object kind removes every instance of it, including those the
                    // states made themselves, such as path indicators, dust and geysers. The next
                    // test counts some of these kinds and would otherwise start from leftovers.
                    instance_destroy(kind);
                }
                // A heavy blow leaves one look-at on the camera stack, which lives in the manager
                // and not in the gator; the pop takes it off again before the next test.
                const Value qv = game::QV;
                qv[PopCameraState]();
            });
        }
        DestructiblesGame::TearDown();
    }

    // The gator placed and its fight started, as a room start leaves it.
    CInstance* Gator(double px = Sx, double py = Sy)
    {
        // A null result is passed on for the caller to assert on. Otherwise ini runs at once, and
        // it leaves the gator idle with 5 hit points.
        CInstance* g = Place(game::obj_boss_master_gator, px, py);
        if (g != nullptr) On(g, [] { ini(); });
        return g;
    }
    // A still player: its own updates held.
    CInstance* Player(double px, double py)
    {
        CInstance* p = MakePlayer(px, py, Value());
        if (p != nullptr) {
            // Both holds are needed for a player that stays put: the state does nothing, and the
            // huge pause covers the tests that run real frames. Fields a test sets on it, such as
            // grounded or is_swole, then keep their values.
            On(p, [] {
                state = NoOpFunction;
                pause_frames = 1e9;
            });
        }
        return p;
    }
    // A floor of 16 x 16 solids, n cells wide about cx, its top edge at top.
    void Floor(double cx, double top, int n)
    {
        // This is one solid stretched sideways, not n of them. Its origin is its middle, so the
        // centre lies 8 below the top edge. With n = 120 it is 1920 pixels wide and reaches 960 to
        // either side of cx.
        Place(game::obj_solid, cx, top + 8, {{&image_xscale_v, static_cast<double>(n)}});
    }

    // One frame of the gator's current state.
    void Step(CInstance* g)
    {
        // A direct call skips the engine's own start of a frame, which would have stored the
        // previous position. It is stored here before the state moves the gator, so that code
        // comparing x with xprevious sees one frame's motion.
        On(g, [] {
            xprevious = x;
            yprevious = y;
            state();
        });
    }
    void Enter(CInstance* g, const Var& binding)
    {
        // The binding is read with the gator as self, since each gator holds its own methods. Only
        // the state changes here: the values the state remembers are not reset, so a timer left by
        // an earlier run carries on.
        On(g, [&] { state = binding.get(); });
    }
    bool In(CInstance* g, const Var& binding)
    {
        // Compares the held method with the gator's own binding, which is why it too must run with
        // the gator as self. The answer leaves the lambda through the captured flag.
        bool in = false;
        On(g, [&] { in = Value(state) == binding.get(); });
        return in;
    }
    // A state's remembered value.
    Value Static(const kit::Script& fn, const Var& field)
    {
        // Reads from the function's own storage, so no gator is needed; the manager merely serves
        // as self. The state must have run once, or the field must have been set, before there is
        // anything to read.
        Value v;
        On(Manager(), [&] { v = StateStatics(fn)[field].get(); });
        return v;
    }
    void SetStatic(const kit::Script& fn, const Var& field, double v)
    {
        On(Manager(), [&] { StateStatics(fn)[field] = v; });
    }
    // A hit as the gator's hurtbox hands it over: owner, flags, then on_hit.
    Value HitGator(CInstance* g, CInstance* owner, double flags)
    {
        // The owner and flags must be in place before on_hit, which takes them from the gator and
        // not from its argument. On an idle gator flags 0 or 1 give a push, and 2 gives the heavy
        // blow that costs a hit point. The result stays undefined when the hit has no owner.
        Value result;
        On(g, [&] {
            hit_owner = owner == nullptr ? Value(noone) : Id(owner);
            hit_flags = integer(static_cast<int64_t>(flags));
            result = on_hit(0);
        });
        return result;
    }
};

// ---- set-up ---------------------------------------------------------------------------------

struct BindingRow {
    // One row of the table below: a state's binding and what its method must carry. The shown
    // sprite and the hurt mask are separate, because the ball is drawn with one sprite and hit
    // through another in three of its four states.
    const Var* binding;
    const kit::Script* fn;
    kit::SpriteAsset shown;
    bool combo;
    kit::SpriteAsset mask;
};

// Checks that reset_all copes both with states that have no remembered values yet and with the
// walk, which has no reset of its own. The gator's ini already meets the first case when this test
// runs early.
TEST_F(GatorTest, ResetAllRunsOverStatesThatHaveNotRunAndTheWalkWithoutReset)
{
    // Early in the suite no state has run: none has remembered values yet.
    CInstance* g = Gator();
    ASSERT_NE(g, nullptr);
    Player(Sx - 200, Sy);
    // The walk (no reset) and the slide run once, and the counters move.
    Enter(g, walk_binding);
    // Each of the three states runs once so that its remembered values exist; the writes below
    // then replace real fields.
    Step(g);
    Enter(g, pushed_binding);
    Step(g);
    Enter(g, idle_binding);
    Step(g);
    // The values written differ from what a reset gives, so each check can tell whether the reset
    // touched the field: 7 must survive in the walk, while 3, 5 and 40 must go back to 0.
    SetStatic(game::gator_state_imposing_walk, step_fr, 7);
    SetStatic(game::gator_state_pushed, hit_count, 3);
    SetStatic(game::gator_state_pushed, timer, 5);
    SetStatic(game::gator_state_idle, timer, 40);
    On(g, [] { reset_all(); });
    EXPECT_EQ(Static(game::gator_state_imposing_walk, step_fr).Real(), 7) << "the walk keeps its frame";
    EXPECT_EQ(Static(game::gator_state_pushed, hit_count).Real(), 0);
    EXPECT_EQ(Static(game::gator_state_pushed, timer).Real(), 0);
    EXPECT_EQ(Static(game::gator_state_idle, timer).Real(), 0);
    EXPECT_EQ(Static(game::gator_state_idle, idle_timer).Real(), 90);
}

TEST_F(GatorTest, BindingsFieldsAndSignalsPerState)
{
    CInstance* g = Gator();
    ASSERT_NE(g, nullptr);
    // The ten states. Only the harmed tumble and the slide after a push start a combo, and the
    // leap out of the slime shows the ball but is hit through the ball's full sprite instead of
    // the separate mask.
    const BindingRow rows[] = {
        {&cannon_binding, &game::gator_state_cannon, game::spr_gator_ball, false, game::spr_gator_ball_mask},
        {&daze_binding, &game::gator_state_cannon_daze, game::spr_gator_ball, false, game::spr_gator_ball_mask},
        {&swim_cannon_binding, &game::gator_state_swim_cannon, game::spr_gator_ball, false,
         game::spr_gator_ball_mask},
        {&jump_exit_binding, &game::gator_state_jump_exit, game::spr_gator_ball, false, game::spr_gator_ball},
        {&harm_binding, &game::gator_state_harm, game::spr_gator_hurt, true, game::spr_gator_hurt},
        {&idle_binding, &game::gator_state_idle, game::spr_gator_idle, false, game::spr_gator_idle},
        {&walk_binding, &game::gator_state_imposing_walk, game::spr_gator_walk, false, game::spr_gator_walk},
        {&pushed_binding, &game::gator_state_pushed, game::spr_gator_walk, true, game::spr_gator_walk},
        {&jump_enter_binding, &game::gator_state_jump_enter, game::spr_gator_jump_in, false,
         game::spr_gator_jump_in},
        {&swim_trash_binding, &game::gator_state_swim_trash, game::spr_gator_swim, false, game::spr_gator_swim},
    };
    for (const BindingRow& r : rows) {
        SCOPED_TRACE(r.binding->name());
        On(g, [&] {
            const Value b = r.binding->get();
            EXPECT_TRUE(kit::is_method(b));
            EXPECT_EQ(Value(b[sprite]).Int(), r.shown.index);
            EXPECT_EQ(Value(b[starts_combo_v]).Truth(), r.combo);
            EXPECT_EQ(Value(b[hurtmask]).Int(), r.mask.index);
            // The expected speed is asked of the sprite itself, so changing a sprite's speed does
            // not call for a change here.
            EXPECT_EQ(Value(b[ispeed_v]).Real(), sprite_get_speed_b(r.shown).Real());
        });
        // The five signals, as the bus stores them once a frame.
        Enter(g, *r.binding);
        // The bus holds stored answers, so it has to be refreshed after the state changes; without
        // this the checks would read the previous row's signals.
        RefreshSignals();
        On(g, [&] {
            const Value bus = SignalBus;
            EXPECT_FALSE(bus[GetSignalStatus]("trash_requested"_s).Truth());
            // The spawner reset belongs to the trash swim alone, and the walls are off in the walk
            // alone. The walls' signal and its negation are both checked, as they are separate
            // entries on the bus.
            EXPECT_EQ(bus[GetSignalStatus]("reset_spawners"_s).Truth(), r.binding == &swim_trash_binding);
            EXPECT_EQ(bus[GetSignalStatus]("enable_walls"_s).Truth(), r.binding != &walk_binding);
            EXPECT_EQ(bus[GetSignalStatus]("!enable_walls"_s).Truth(), r.binding == &walk_binding);
        });
    }
    On(g, [] { left_triggered = true; });
    RefreshSignals();
    On(g, [] {
        const Value bus = SignalBus;
        EXPECT_TRUE(bus[GetSignalStatus]("left_triggered"_s).Truth());
        EXPECT_FALSE(bus[GetSignalStatus]("right_triggered"_s).Truth());
    });
    // ini puts the fight back whatever it had come to.
    On(g, [] {
        // Every field changed here gets a value other than the one ini must give, including the
        // place: 300 pixels to the right has to come back to Sx.
        hp = 1;
        is_panicked = true;
        right_triggered = true;
        in_slime = id;
        x = x + 300;
        ini();
    });
    EXPECT_EQ(Num(g, hp), 5);
    EXPECT_EQ(Num(g, starting_hp), 5);
    EXPECT_FALSE(Truth(g, is_panicked));
    EXPECT_FALSE(Truth(g, left_triggered));
    EXPECT_FALSE(Truth(g, right_triggered));
    // -4 is the engine's noone: the gator is in no slime body.
    EXPECT_EQ(Num(g, in_slime), -4);
    EXPECT_EQ(Num(g, x), Sx);
    EXPECT_TRUE(In(g, idle_binding));
    EXPECT_EQ(Num(g, wlkspd), 2);
    EXPECT_EQ(Num(g, trash_max_count), 3);
    EXPECT_EQ(Num(g, panicked_multi), 1.5);
    EXPECT_EQ(Num(g, harm_bounce_max_time), 180);
    EXPECT_EQ(Num(g, ini_team), 3);
    EXPECT_TRUE(Truth(g, forces_dash));
    EXPECT_FALSE(Truth(g, can_start_combo));
    On(g, [] { EXPECT_TRUE(is_array_b(phwishies).Truth()); });
}

// ---- the bank ---------------------------------------------------------------------------------

TEST_F(GatorTest, PushesSlideAsModelAndTheFifthSendsItSwimming)
{
    // A wide floor: no slide reaches its edge.
    const double top = Sy + 20;
    Floor(Sx, top, 120);
    CInstance* g = Gator(Sx, top - 20);
    CInstance* p = Player(Sx - 150, top - 8);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(p, nullptr);
    // One row for each push, its first cell the number of calls the slide lasts. The slides differ
    // from push to push, so the row is picked by the push's index.
    const auto model = ModelRows({"pushed", "5"});
    ASSERT_EQ(model.size(), 5u);
    for (int push = 0; push < 5; ++push) {
        SCOPED_TRACE("push " + std::to_string(push + 1));
        // Only the first push starts from idle. A slide that ends returns to the walk, so pushes
        // two to four and the fifth land on a walking gator, and the hit count goes on growing
        // between them.
        if (push == 0) Enter(g, idle_binding);
        HitGator(g, p, 0);
        ASSERT_TRUE(In(g, pushed_binding));
        EXPECT_GT(Num(g, hspd), 0) << "pushed away from the player on its left";
        EXPECT_EQ(Static(game::gator_state_pushed, hit_count).Real(), push + 1);
        // The count starts at 1 for the call that comes with the hit. On the fifth push a single
        // Step then ends the slide, which gives the 2 expected below.
        int calls = 1;
        // The bound of 200 turns a slide that does not end into a failed check instead of a hang.
        while (In(g, pushed_binding) && calls < 200) {
            Step(g);
            ++calls;
        }
        if (push < 4) {
            EXPECT_EQ(calls, model[push][0]);
            EXPECT_TRUE(In(g, walk_binding));
        } else {
            EXPECT_EQ(calls, 2) << "the fifth push ends on the slide's second call";
            EXPECT_TRUE(In(g, swim_cannon_binding));
            EXPECT_EQ(Static(game::gator_state_pushed, hit_count).Real(), 0);
        }
    }
}

TEST_F(GatorTest, IdleDecidesEveryNinetyFramesAndDivesAtEnoughTrash)
{
    // Bags in the arena and whether the gator is panicked. The fight's settings are a limit of 3
    // bags and a factor of 1.5 in panic, that is 4.5 bags, so 2 and 3 lie on either side of the
    // calm limit and 4 and 5 on either side of the panicked one.
    struct Case {
        int bags;
        bool panicked;
    };
    for (const Case c : {Case{3, false}, Case{2, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(std::to_string(c.bags) + (c.panicked ? " bags, panicked" : " bags"));
        const auto model = ModelRows({"idle", std::to_string(c.bags), c.panicked ? "1" : "0"});
        ASSERT_EQ(model.size(), 1u);
        CInstance* g = Gator(Sx, Sy - 400);
        Player(Sx + 100, Sy - 400);
        // The bags lie at least 500 pixels off, away from the gator and the player; only their
        // number matters here.
        for (int b = 0; b < c.bags; ++b) Place(game::obj_trashbag, Sx + 500 + b * 40, Sy);
        On(g, [&] { is_panicked = c.panicked; });
        int frame = 0;
        // Stops with the timer at 89, so that the single Step after the loop is the one that
        // decides. The frames are counted as well, since the model gives the number of the
        // deciding frame.
        while (In(g, idle_binding) && Static(game::gator_state_idle, timer).Real() < 89 && frame < 200) {
            Step(g);
            ++frame;
        }
        Step(g);
        ++frame;
        EXPECT_EQ(frame, model[0][0]);
        EXPECT_EQ(Num(g, xscale), 1) << "facing the player";
        // The model's second cell says whether the gator dives. When it does not, it may either
        // walk or stay idle, and both are accepted. Staying idle puts the timer at 70, so it
        // reaches 90 again after 20 frames.
        if (model[0][1] == 1) {
            EXPECT_TRUE(In(g, jump_enter_binding));
            EXPECT_EQ(Num(g, vspd), -5);
            EXPECT_EQ(Static(game::gator_state_idle, timer).Real(), 0);
        } else if (In(g, walk_binding)) {
            EXPECT_EQ(Static(game::gator_state_idle, timer).Real(), 0);
        } else {
            ASSERT_TRUE(In(g, idle_binding));
            EXPECT_EQ(Static(game::gator_state_idle, timer).Real(), 70) << "the next decision 20 frames on";
        }
        // The next case places its own gator, player and bags. Bags left over would add to its
        // count: 3 here and 2 there would make 5.
        On(Manager(), [] {
            instance_destroy(game::obj_boss_master_gator);
            instance_destroy(game::obj_trashbag);
            instance_destroy(game::obj_tumbo);
        });
    }
}

// The walk goes on while the player is in front and gives way to the swimming cannon, with a hop
// of 5 pixels a frame upwards, as soon as the player is behind.
TEST_F(GatorTest, WalkTurnsToSwimWhenThePlayerGetsBehind)
{
    const double top = Sy + 20;
    Floor(Sx, top, 60);
    CInstance* g = Gator(Sx, top - 20);
    CInstance* p = Player(Sx + 200, top - 8);
    Enter(g, walk_binding);
    On(g, [] { xscale = 1; });
    Step(g);
    EXPECT_TRUE(In(g, walk_binding));
    EXPECT_EQ(Num(g, x), Sx + 2) << "two pixels a frame towards the player";
    On(g, [] {
        EXPECT_TRUE(instance_exists(my_hitbox).Truth());
    });
    // From 200 pixels in front to 200 behind, without turning the gator. The hit count is set to 2
    // beforehand, since a count already at 0 would not show that the walk clears it.
    On(p, [] { x = Value(x) - 400; });
    SetStatic(game::gator_state_pushed, hit_count, 2);
    Step(g);
    EXPECT_TRUE(In(g, swim_cannon_binding));
    EXPECT_EQ(Num(g, vspd), -5);
    EXPECT_EQ(Static(game::gator_state_pushed, hit_count).Real(), 0) << "the walk clears the pushes";
}

TEST_F(GatorTest, WalkWaitsAtTheBankEdgeUntilThePlayerLandsThenTurnsIntoTheSwim)
{
    // A bank ending under the gator: the probe places the gator's whole
    // mask 16 pixels beyond its leading edge, which meets no ground.
    const double top = Sy + 20;
    // Two cells make a bank 32 pixels wide, 16 to each side of the gator, so the probe beyond its
    // leading edge finds nothing from the first frame on.
    Floor(Sx, top, 2);
    CInstance* g = Gator(Sx, top - 20);
    CInstance* p = Player(Sx + 300, top - 200);
    // The player's own updates are held, so its grounded flag stays as the test sets it. It is the
    // flag that keeps the gator waiting, not the player's height: the player is still 200 pixels
    // up when the flag turns true and the wait ends.
    On(p, [] { grounded = false; });
    Enter(g, walk_binding);
    On(g, [] { xscale = 1; });
    for (int f = 0; f < 5; ++f) {
        Step(g);
        EXPECT_TRUE(In(g, walk_binding)) << "frame " << f;
        EXPECT_EQ(Num(g, hspd), 0) << "standing at the edge";
        EXPECT_EQ(Num(g, x), Sx);
    }
    On(p, [] { grounded = true; });
    Step(g);
    EXPECT_TRUE(In(g, swim_cannon_binding));
    EXPECT_EQ(Num(g, xscale), -1) << "turned about on the bank-edge exit";
    EXPECT_EQ(Num(g, vspd), -5);
    // The walk's hitbox goes with the walk, so the gator does not carry it into the swim.
    On(g, [] { EXPECT_FALSE(instance_exists(my_hitbox).Truth()); });
}

// ---- the pool ------------------------------------------------------------------------------------

TEST_F(GatorTest, DiveBrakesAsModel)
{
    CInstance* g = Gator(Sx, Sy - 600);
    Player(Sx + 100, Sy - 600);
    // The tile's size is read from the game and handed to the model, so both brake over the same
    // distance.
    double tile = 0;
    On(g, [&] {
        tile = game::TileToDist(1).Real();
        // The dive starts with a downward speed of 5 given here; entering the state does not set
        // it, since Enter changes nothing but the state.
        vspd = 5;
    });
    Enter(g, jump_enter_binding);
    const double y0 = Num(g, y), ystart0 = Num(g, ystart);
    const auto model = ModelRows({"jump_enter", Num6(y0), Num6(ystart0), "5", Num6(tile)});
    ASSERT_FALSE(model.empty());
    // A row holds the frame, the height, the vertical speed and a 1 in the frame the dive ends.
    // The assertion at the top of each turn stops the test when the gator leaves the dive earlier
    // than the model, as later rows would be compared with another state.
    for (const auto& row : model) {
        SCOPED_TRACE("frame " + Num6(row[0]));
        ASSERT_TRUE(In(g, jump_enter_binding));
        Step(g);
        EXPECT_NEAR(Num(g, y), row[1], 1e-3) << "positions are single precision";
        EXPECT_NEAR(Num(g, vspd), row[2], 1e-6);
        EXPECT_EQ(In(g, swim_trash_binding), row[3] == 1);
    }
}

// The swimming cannon begins by sinking out of sight. It is started 40 pixels above the room's
// bottom to keep the sink short, and with a sideways speed of 2, which has to be gone by the end.
TEST_F(GatorTest, SwimCannonSinksAsModelWithItsGrownHitbox)
{
    double rh = 0;
    On(Manager(), [&] { rh = Value(room_height).Real(); });
    CInstance* g = Gator(Sx, rh - 40);
    Player(Sx + 100, Sy);
    On(g, [] {
        hspd = 2;
        vspd = 0;
    });
    Enter(g, swim_cannon_binding);
    const auto model = ModelRows({"sink", Num6(rh - 40), "2", Num6(rh)});
    ASSERT_FALSE(model.empty());
    for (const auto& row : model) {
        SCOPED_TRACE("frame " + Num6(row[0]));
        Step(g);
        // The model works with the distance from the start, so Sx is taken off before comparing;
        // the height is compared as it is.
        EXPECT_NEAR(Num(g, x) - Sx, row[1], 1e-3);
        EXPECT_NEAR(Num(g, y), row[2], 1e-3) << "positions are single precision";
        EXPECT_NEAR(Num(g, vspd), row[3], 1e-6);
        // This flag marks the end of the sink. It must turn true in the model's frame and no
        // earlier, because the volleys begin once it is set.
        EXPECT_EQ(Static(game::gator_state_swim_cannon, started_blasting).Truth(), row[4] == 1);
    }
    EXPECT_EQ(Num(g, hspd), 0);
    On(g, [] {
        const Value box = my_hitbox;
        ASSERT_TRUE(instance_exists(box).Truth());
        EXPECT_EQ(Value(box[flags_v]).Int(), 2);
        EXPECT_NEAR(Value(box[image_xscale_v]).Real(), 1.1, 1e-6) << "ten per cent larger than the gator";
        EXPECT_EQ(Value(xscale).Real(), 1) << "the growth is undone after the hitbox";
    });
}

// Checks the border functions by themselves, without a gator. A place on the view's border is a
// single coordinate that wraps at 4; the gator's place is first moved to the nearest point of the
// view and then steps round from there.
TEST_F(GatorTest, BorderWalkAsModel)
{
    struct Case {
        double gx, gy, r, segments;
    };
    const ViewRect view{1000, 500, 480, 270};
    // Starts on different sides of the view: (1100, 900) is moved up to the bottom edge at (1100,
    // 770), (700, 900) to the corner (1000, 770), (1300, 100) down to the top edge and (2000, 600)
    // to the right edge. The third number is the addition to each step and the last is the number
    // of segments.
    for (const Case c : {Case{1100, 900, 0, 1}, Case{1100, 900, 0.2, 5}, Case{700, 900, 0.1, 3},
                         Case{1300, 100, 0.25, 4}, Case{2000, 600, 0.05, 2}}) {
        SCOPED_TRACE(Num6(c.gx) + "," + Num6(c.gy) + " r " + Num6(c.r));
        const auto model = ModelRows({"border", Num6(view.x), Num6(view.y), Num6(view.w), Num6(view.h),
                                      Num6(c.gx), Num6(c.gy), Num6(c.r), Num6(c.segments)});
        // One row for the start and one for each segment's end: five segments give six rows. The
        // first row also has the start's border coordinate as a third cell.
        ASSERT_EQ(model.size(), static_cast<size_t>(c.segments) + 1);
        const double px = std::max(view.x, std::min(c.gx, view.x + view.w));
        const double py = std::max(view.y, std::min(c.gy, view.y + view.h));
        EXPECT_NEAR(px, model[0][0], 1e-6);
        EXPECT_NEAR(py, model[0][1], 1e-6);
        double t = BorderCoordinate((px - view.x) / view.w, (py - view.y) / view.h);
        EXPECT_NEAR(t, model[0][2], 1e-6);
        for (size_t k = 1; k < model.size(); ++k) {
            // The step is 1.5 plus the case's r, and the remainder keeps the coordinate below 4:
            // from 3 with r = 0.2 the next is 3 + 1.7 - 4 = 0.7. The error does not grow, as t
            // stays a double from step to step.
            t = std::fmod(t + 1.5 + c.r, 4.0);
            const BorderPos p = BorderPoint(view, t);
            EXPECT_NEAR(p.x, model[k][0], 1e-6);
            EXPECT_NEAR(p.y, model[k][1], 1e-6);
        }
    }
}

// Follows one finished segment from the pause before the travel to its end point, and then the
// exit after the third volley. The state's remembered values are written by hand to skip the sink
// and the drawing.
TEST_F(GatorTest, SwimCannonTravelsAlongADrawnChain)
{
    CInstance* g = Gator(Sx, Sy);
    Player(Sx + 100, Sy);
    Enter(g, swim_cannon_binding);
    // One run makes the state's remembered values exist. It also moves the gator, which is why its
    // place is set again further down.
    Step(g);
    // Past the sinking, a volley under way, its one segment fully drawn:
    // the segments stand in as the bare path indicator.
    SetStatic(game::gator_state_swim_cannon, started_blasting, 1);
    SetStatic(game::gator_state_swim_cannon, count, 1);
    SetStatic(game::gator_state_swim_cannon, timer, 1);
    CInstance* seg = Place(game::obj_gator_path_indicator, Sx, Sy);
    // The segment is marked as fully drawn and hidden. The gator does not set off along a segment
    // that is still drawing, and the hidden flag lets the test see that the state shows it again.
    On(seg, [] {
        finished = true;
        target_x = Value(x) + 200;
        target_y = y;
        visible = false;
    });
    // The camera's target equal to its place means a camera at rest, which the exit at the end of
    // this test needs.
    On(Manager(), [] {
        using namespace game::core::manager;
        cam_xtar = cam_x;
        cam_ytar = cam_y;
    });
    // Back to the segment's start, with 3 of 5 hit points: the two lost ones raise the travel
    // speed.
    On(g, [] {
        x = Sx;
        y = Sy;
        hp = 3;
    });
    // The pause: 13 frames still after the chain is complete.
    for (int f = 0; f < 13; ++f) Step(g);
    EXPECT_EQ(Num(g, x), Sx);
    Step(g);
    // Two lost hit points give 4.2 + 0.4 = 4.6. The travel starts at a fifth of that, 0.92, and
    // the first frame eases it a fifth of the remaining 3.68 towards the full speed: 0.92 + 0.736
    // = 1.656 pixels.
    const double spd = 4.2 + 0.2 * 2;
    const double first = 0.2 * spd + (spd - 0.2 * spd) * 0.2;
    EXPECT_NEAR(Num(g, x) - Sx, first, 1e-3) << "20 % of the speed, eased a fifth of the way";
    EXPECT_TRUE(Truth(seg, visible));
    int frames = 0;
    // The segment is removed when the gator reaches its end, so its disappearance is the sign of
    // arrival; the bound ends the loop if that does not happen.
    while (Active(Id(seg)) && frames < 200) {
        Step(g);
        ++frames;
    }
    EXPECT_FALSE(Active(Id(seg)));
    EXPECT_EQ(Num(g, x), Sx + 200) << "placed on the end point";
    EXPECT_EQ(Static(game::gator_state_swim_cannon, timer).Real(), 0);
    // Three volleys done: the exit on the next frame with the camera at rest.
    SetStatic(game::gator_state_swim_cannon, count, 3);
    Step(g);
    EXPECT_TRUE(In(g, jump_exit_binding));
    EXPECT_EQ(Static(game::gator_state_swim_cannon, count).Real(), 0);
}

// Both building a volley and leaving wait for the camera. Each is first tried with a moving
// camera, where nothing may happen.
TEST_F(GatorTest, SwimCannonBuildsAndLeavesOnlyWithTheCameraAtRest)
{
    CInstance* g = Gator(Sx, Sy);
    Player(Sx + 100, Sy);
    Enter(g, swim_cannon_binding);
    Step(g);
    // The state as it is right after the sink: blasting begun, no volley made and none under way.
    SetStatic(game::gator_state_swim_cannon, started_blasting, 1);
    SetStatic(game::gator_state_swim_cannon, count, 0);
    SetStatic(game::gator_state_swim_cannon, timer, 0);
    // A camera counts as moving while its target differs from its place, here by 30 pixels
    // sideways. No game frame runs in this test, so the camera does not close the gap itself.
    auto CameraMoving = [&](bool moving) {
        On(Manager(), [&] {
            using namespace game::core::manager;
            cam_xtar = Value(cam_x) + (moving ? 30 : 0);
            cam_ytar = cam_y;
        });
    };
    CameraMoving(true);
    Step(g);
    EXPECT_EQ(Count(game::obj_gator_path_indicator), 0) << "no volley while the camera moves";
    EXPECT_EQ(Static(game::gator_state_swim_cannon, count).Real(), 0);
    // Three volleys done, none left: the exit waits for the camera too.
    SetStatic(game::gator_state_swim_cannon, count, 3);
    Step(g);
    EXPECT_TRUE(In(g, swim_cannon_binding));
    CameraMoving(false);
    Step(g);
    EXPECT_TRUE(In(g, jump_exit_binding));
    EXPECT_EQ(Num(g, vspd), 0);
    EXPECT_TRUE(Static(game::gator_state_swim_cannon, started_blasting).Truth()) << "only reset clears it";
}

// A volley built by the state out of real path indicators, two hit points
// down: three legs chained from the gator's place on the view's border, each
// starting where the one before ends on the border; only the first is
// started, and the legs then draw one after another, 12 pixels a frame (24
// panicked), each starting the next in the frame it is complete. While
// they draw, the gator builds no other volley.
TEST_F(GatorTest, SwimCannonVolleyDrawsItsIndicatorsInChainOrder)
{
    for (const bool panicked : {false, true}) {
        SCOPED_TRACE(panicked ? "panicked" : "calm");
        CInstance* g = Gator(Sx, Sy);
        Player(Sx + 100, Sy);
        Enter(g, swim_cannon_binding);
        Step(g);
        SetStatic(game::gator_state_swim_cannon, started_blasting, 1);
        SetStatic(game::gator_state_swim_cannon, count, 0);
        SetStatic(game::gator_state_swim_cannon, timer, 0);
        On(g, [&] {
            // Taken from the starting hit points, not from a fixed number: two lost points must
            // give 1 + 2 = 3 legs.
            hp = Value(starting_hp) - 2;
            is_panicked = panicked;
        });
        double cx = 0, cy = 0, cw = 0, ch = 0;
        On(Manager(), [&] {
            using namespace game::core::manager;
            cam_xtar = cam_x;
            cam_ytar = cam_y;
            cx = Value(cam_x).Real();
            cy = Value(cam_y).Real();
            cw = Value(cam_w).Real();
            ch = Value(cam_h).Real();
        });
        // The place has to be read before the Step, because the Step that builds the volley also
        // moves the gator onto the view, and the clamp below needs the place it came from.
        const double gx = Num(g, x), gy = Num(g, y);
        Step(g);
        EXPECT_EQ(Static(game::gator_state_swim_cannon, count).Real(), 1);

        std::vector<CInstance*> legs = Instances("obj_gator_path_indicator");
        // Instance ids grow in order of creation, so sorting by id puts the legs in the order they
        // were built, which is the order of the chain. The list's own order is not relied on.
        std::sort(legs.begin(), legs.end(), [](CInstance* a, CInstance* b) { return a->m_ID < b->m_ID; });
        ASSERT_EQ(legs.size(), 3u) << "1 + damage legs";
        EXPECT_NEAR(Num(g, x), std::clamp(gx, cx, cx + cw), 1e-3) << "moved onto the view";
        EXPECT_NEAR(Num(g, y), std::clamp(gy, cy, cy + ch), 1e-3);
        // The test's own record of a leg: the length drawn so far, its full length and whether it
        // has been started.
        struct Leg {
            double len = 0, full = 0;
            bool on = false;
        };
        std::vector<Leg> model(legs.size());
        double fromX = Num(g, x), fromY = Num(g, y);
        for (size_t k = 0; k < legs.size(); ++k) {
            SCOPED_TRACE("leg " + std::to_string(k));
            CInstance* leg = legs[k];
            EXPECT_NEAR(Num(leg, x), fromX, 1e-3);
            EXPECT_NEAR(Num(leg, y), fromY, 1e-3);
            const double tx = Num(leg, target_x), ty = Num(leg, target_y);
            // A leg's end lies on the border when one of its coordinates matches one of the view's
            // four edges, within the precision of the stored positions.
            const bool onBorder = std::abs(tx - cx) < 1e-3 || std::abs(tx - cx - cw) < 1e-3 ||
                                  std::abs(ty - cy) < 1e-3 || std::abs(ty - cy - ch) < 1e-3;
            EXPECT_TRUE(onBorder) << tx << "," << ty;
            EXPECT_EQ(Num(leg, approach_speed), panicked ? 1 : 0.5);
            EXPECT_EQ(Truth(leg, is_enabled_v), k == 0) << "only the first leg is started";
            // Each leg refers to the one built after it, and the last refers to noone, which ends
            // the chain.
            EXPECT_EQ(Get(leg, next_in_chain), k + 1 < legs.size() ? instance_ref(legs[k + 1]->m_ID) : Value(noone));
            model[k].full = std::hypot(tx - fromX, ty - fromY);
            // Only the first leg starts as on; the others are turned on by the leg before them.
            // The next leg must begin where this one ends, so the end point becomes the start for
            // the following turn.
            model[k].on = k == 0;
            fromX = tx;
            fromY = ty;
        }

        // A leg's image is 24 pixels long at scale 1, so the approach speeds of 0.5 and 1 draw 12
        // and 24 pixels a frame.
        const double perFrame = panicked ? 24 : 12;
        int frames = 0;
        while (!model.back().on || model.back().len < model.back().full) {
            ASSERT_LT(++frames, 200);
            SCOPED_TRACE("frame " + std::to_string(frames));
            // The engine's order: the legs' Begin Steps, earliest first, then
            // the boss's state.
            for (CInstance* leg : legs) On(leg, [] { game::Object_obj_gator_path_indicator_Step_1(); });
            Step(g);
            // Going upwards lets a leg turned on in this pass also grow in it. At 12 a frame a leg
            // of 100 pixels reaches 96 after 8 frames and is cut to 100 in the ninth, and in that
            // ninth frame the next leg already has 12. The 8 pixels cut off are not handed on.
            for (size_t k = 0; k < model.size(); ++k) {
                if (!model[k].on) continue;
                model[k].len = std::min(model[k].len + perFrame, model[k].full);
                // The exact comparison is sound because std::min returns the full length itself
                // once it is reached.
                if (model[k].len == model[k].full && k + 1 < model.size()) model[k + 1].on = true;
            }
            for (size_t k = 0; k < legs.size(); ++k) {
                EXPECT_NEAR(Num(legs[k], image_xscale_v) * 24, model[k].len, 1e-3) << "leg " << k;
                EXPECT_EQ(Truth(legs[k], is_enabled_v), model[k].on) << "leg " << k;
                EXPECT_EQ(Truth(legs[k], finished), model[k].len == model[k].full) << "leg " << k;
            }
        }
        EXPECT_EQ(Count(game::obj_gator_path_indicator), 3) << "no other volley while the chain draws";
        EXPECT_EQ(Static(game::gator_state_swim_cannon, count).Real(), 1);
        EXPECT_TRUE(In(g, swim_cannon_binding));
        On(Manager(), [] {
            instance_destroy(game::obj_gator_path_indicator);
            instance_destroy(game::obj_boss_master_gator);
        });
        // These values outlive the gator just destroyed. Cleared here, they do not leave the
        // second pass or a later test with a volley that seems to be under way.
        SetStatic(game::gator_state_swim_cannon, timer, 0);
        SetStatic(game::gator_state_swim_cannon, count, 0);
    }
}

TEST_F(GatorTest, TrashSwimTurnsAtTheRoomEdgeAndLeavesThirtyFramesAfterTheLastBag)
{
    double rw = 0;
    On(Manager(), [&] { rw = Value(room_width).Real(); });
    double rh = 0;
    On(Manager(), [&] { rh = Value(room_height).Real(); });
    // 10 pixels from the right edge, facing it, so that part of the gator is already outside the
    // room in the first frame.
    CInstance* g = Gator(rw - 10, rh / 2);
    Player(rw / 2, rh / 2);
    Enter(g, swim_trash_binding);
    On(g, [] { xscale = 1; });
    Step(g);
    EXPECT_EQ(Num(g, xscale), -1) << "partly outside the room: turned";
    // The turn and the move happen in the same frame: 3 pixels leftwards from rw - 10 gives rw -
    // 13.
    EXPECT_EQ(Num(g, x), rw - 13);
    // One frame ran above and this loop runs 28 more, so 29 have passed when the state is checked,
    // and the next Step is the 30th.
    for (int f = 2; f < 30; ++f) Step(g);
    EXPECT_TRUE(In(g, swim_trash_binding));
    Step(g);
    EXPECT_TRUE(In(g, jump_exit_binding)) << "the 30th frame with no bag";
    EXPECT_EQ(Num(g, xscale), -1) << "facing the room's middle";
    EXPECT_EQ(Static(game::gator_state_swim_trash, cooldown).Real(), 45);
    EXPECT_EQ(Static(game::gator_state_swim_trash, timer).Real(), 0);
}

TEST_F(GatorTest, TrashSwimBatsOneOverlappingBagOverAGeyserThenWaitsItsCooldown)
{
    CInstance* g = Gator(Sx, Sy);
    CInstance* p = Player(Sx - 200, Sy);
    ASSERT_NE(p, nullptr);
    Enter(g, swim_trash_binding);
    // Two bags on the gator; a bag's throw stands in as a method that
    // does nothing (the bag's own flight is the bag's business).
    std::vector<CInstance*> bags = {Place(game::obj_trashbag, Sx + 3, Sy), Place(game::obj_trashbag, Sx + 3, Sy)};
    for (CInstance* b : bags) {
        On(b, [] {
            sprite_index = game::spr_solid;
            SetThrown = method(game::anon_40_1_40_qvl_Object_ENEMY_Create_0);
        });
    }
    // A cool-down of 1 lets the gator bat in the very next frame; the full 45 would keep it
    // waiting.
    SetStatic(game::gator_state_swim_trash, cooldown, 1);
    // The freeze is kept in the manager, so it is cleared first to make sure that the 2 or more
    // frames seen below come from this bat.
    On(Manager(), [] { pause_frames = 0; });
    const int geysers = Count(game::obj_geyser_boss);
    Step(g);
    EXPECT_EQ(Static(game::gator_state_swim_trash, cooldown).Real(), 45) << "batted: the cool-down starts over";
    EXPECT_EQ(Count(game::obj_geyser_boss) - geysers, 1) << "one bag batted, one eruption";
    EXPECT_GE(Num(Manager(), pause_frames), 2) << "the freeze frame";
    Step(g);
    EXPECT_EQ(Static(game::gator_state_swim_trash, cooldown).Real(), 44) << "the other bag waits";
    EXPECT_TRUE(In(g, swim_trash_binding));
}

TEST_F(GatorTest, LeapGlidesToTheSpawnerAndWindsUpSixtyFrames)
{
    double cam_top = 0, tile = 0;
    On(Manager(), [&] {
        cam_top = Value(game::core::manager::cam_y).Real();
        tile = game::TileToDist(1).Real();
    });
    // Half a tile below the view's top, so the wind-up starts counting in the first frame, while
    // the gator is still gliding sideways to the spawner.
    CInstance* g = Gator(Sx, cam_top + tile / 2);
    Player(Sx - 200, Sy);
    Place(game::obj_trash_spawner, Sx + 40, Sy);
    Enter(g, jump_exit_binding);
    int frames = 0;
    while (In(g, jump_exit_binding) && frames < 200) {
        Step(g);
        ++frames;
        if (frames <= 13) {
            // The glide covers 3 pixels a frame and stops at the spawner 40 pixels away: 39 after
            // 13 frames, where this check ends. The later check against Sx + 40 shows that it
            // stopped there and did not overshoot.
            EXPECT_EQ(Num(g, x), Sx + std::min(40, 3 * frames)) << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, 60) << "the wind-up from the first frame near the view's top";
    EXPECT_TRUE(In(g, cannon_binding));
    EXPECT_EQ(Num(g, xscale), 1) << "facing the spawner";
    EXPECT_EQ(Num(g, xgum), 0.5);
    EXPECT_EQ(Num(g, ygum), 2);
    EXPECT_EQ(Static(game::gator_state_jump_exit, timer).Real(), 60) << "ready for the next leap";
    // With no spawner in the arena the leap rises straight up.
    On(Manager(), [] { instance_destroy(game::obj_trash_spawner); });
    // Lower than where the last leap ended, so that the new one has a way to rise. The gator's x
    // must stay at the old spawner's place, as there is nothing left to glide to.
    On(g, [] { y = Value(y) + 100; });
    Enter(g, jump_exit_binding);
    Step(g);
    EXPECT_EQ(Num(g, x), Sx + 40);
}

TEST_F(GatorTest, CannonInThePoolIsThrownOutAndDropsToIdleOverGround)
{
    double rw = 0;
    On(Manager(), [&] { rw = Value(room_width).Real(); });
    CInstance* g = Gator(Sx, Sy);
    Player(Sx - 200, Sy);
    // A slime body all round the gator, deep enough to meet its mask 48 pixels up.
    CInstance* pool = Place(game::obj_slime_pool, Sx, Sy - 40, {{&sprite_index_v, Value(game::spr_solid)}});
    ASSERT_NE(pool, nullptr);
    // Scaled by 8 the 16-pixel square is 128 wide and high. Its middle is 40 above the gator, so
    // it reaches from 104 above to 24 below.
    On(pool, [] {
        image_xscale = 8;
        image_yscale = 8;
    });
    Enter(g, cannon_binding);
    Step(g);
    EXPECT_TRUE(Static(game::gator_state_cannon, hit_pool).Truth());
    // Worked out from the room's width, so the test holds on whichever half of the stage Sx lies.
    const double towards_middle = Sx < rw / 2 ? 1 : -1;
    EXPECT_EQ(Num(g, xscale), towards_middle);
    EXPECT_EQ(Num(g, hspd), 3 * towards_middle);
    EXPECT_EQ(Num(g, vspd), -3);
    // No ground anywhere below: it keeps flying.
    Step(g);
    EXPECT_TRUE(In(g, cannon_binding));
    // Ground far below: back to idle, its fall left to the idle's gravity.
    Floor(Num(g, x), Num(g, y) + 2000, 4);
    Step(g);
    EXPECT_TRUE(In(g, idle_binding));
    EXPECT_EQ(Num(g, vspd), 0);
    // The pool flag must be cleared on the way out, because it would otherwise still be set when
    // the next cannon begins.
    EXPECT_FALSE(Static(game::gator_state_cannon, hit_pool).Truth());
}

TEST_F(GatorTest, DeathCallbackWithoutTheCageAndTheDyingFramesRepeat)
{
    CInstance* g = Gator();
    CInstance* p = Player(Sx - 60, Sy);
    On(g, [] {
        KillActor();
        on_death_callback();
    });
    for (int f = 0; f < 2; ++f) {
        On(g, [] {
            // The scale is spoiled again before each call, so a dying method that put it right
            // only once would fail in the second turn.
            xscale = 3;
            DyingFn();
        });
        EXPECT_EQ(Num(g, xscale), 1);
        EXPECT_FALSE(Truth(Manager(), in_bossfight));
    }
    EXPECT_FALSE(Truth(p, is_swole)) << "a player in the normal form is left alone";
    // The player still holds the empty state it was given, so no change of form was started on it.
    On(p, [] { EXPECT_EQ(Value(state), Value(NoOpFunction)); });
}

// ---- the ball ------------------------------------------------------------------------------------

TEST_F(GatorTest, DazeEasesItsSpeedAndWaitsAsModel)
{
    for (bool panicked : {false, true}) {
        SCOPED_TRACE(panicked ? "panicked" : "calm");
        CInstance* g = Gator(Sx, Sy - 300);
        Player(Sx + 100, Sy);
        On(g, [&] {
            is_panicked = panicked;
            // Set before the first frame so that the check in the loop can see the slide clear it.
            left_triggered = true;
        });
        Enter(g, daze_binding);
        const auto model = ModelRows({"daze", panicked ? "1" : "0"});
        ASSERT_FALSE(model.empty());
        // A row holds the frame, the remembered slide speed and a 1 in the frame that returns to
        // idle. The state is checked before each Step, so a slide shorter than the model's fails
        // at once.
        for (const auto& row : model) {
            SCOPED_TRACE("frame " + Num6(row[0]));
            ASSERT_TRUE(In(g, daze_binding));
            Step(g);
            EXPECT_NEAR(Static(game::gator_state_cannon_daze, dash_spd).Real(), row[1], 1e-6);
            EXPECT_FALSE(Truth(g, left_triggered)) << "cleared in a still frame";
            EXPECT_EQ(In(g, idle_binding), row[2] == 1);
        }
        EXPECT_EQ(Static(game::gator_state_cannon_daze, timer).Real(), 0);
        On(Manager(), [] {
            instance_destroy(game::obj_boss_master_gator);
            instance_destroy(game::obj_tumbo);
        });
    }
}

TEST_F(GatorTest, CannonLandsIntoTheDazeAndSwitchesTheSideItFaces)
{
    double rw = 0;
    On(Manager(), [&] { rw = Value(room_width).Real(); });
    const double top = Sy + 20;
    Floor(Sx, top, 40);
    // A little above the floor, so the cannon has to fall before it lands; 20 frames are allowed
    // for that.
    CInstance* g = Gator(Sx, top - 28);
    Player(Sx + 100, Sy);
    Enter(g, cannon_binding);
    int frames = 0;
    while (In(g, cannon_binding) && frames < 20) {
        Step(g);
        ++frames;
    }
    EXPECT_TRUE(In(g, daze_binding));
    const bool left_of_middle = Sx < rw / 2;
    // A landing left of the room's middle sets the right-hand trigger and turns the gator to the
    // right, and the other way round. Checking both triggers shows that just one of them was set.
    EXPECT_EQ(Truth(g, right_triggered), left_of_middle);
    EXPECT_EQ(Truth(g, left_triggered), !left_of_middle);
    EXPECT_EQ(Num(g, xscale), left_of_middle ? 1 : -1);
    On(g, [] { EXPECT_FALSE(instance_exists(my_hitbox).Truth()); });
}

TEST_F(GatorTest, HarmLastsAsModelAndStaysUnderItsCap)
{
    // The tumble is timed once undisturbed and once with two further hits, each of which lengthens
    // it.
    for (int extra : {0, 2}) {
        SCOPED_TRACE(std::to_string(extra) + " hits during the tumble");
        LookAt(Sx, Sy);
        CInstance* g = Gator(Sx, Sy);
        CInstance* p = Player(Sx - 60, Sy);
        Enter(g, idle_binding);
        HitGator(g, p, 2);
        ASSERT_TRUE(In(g, harm_binding));
        EXPECT_EQ(Num(g, hp), 4);
        EXPECT_EQ(Num(g, harm_bounce_timer), 180);
        EXPECT_EQ(Num(g, hspd), 3) << "away from the player on its left";
        EXPECT_EQ(Num(g, vspd), -3);
        const auto model = ModelRows({"harm", std::to_string(extra)});
        ASSERT_EQ(model.size(), 1u);
        int frames = 0;
        // The speed limit grows with the lost hit points: one lost gives 4.4 + 1.1 = 5.5.
        const double cap = 4.4 + 1.1 * 1;
        while (In(g, harm_binding) && frames < 400) {
            if (frames == 10 || frames == 50) {
                // The division is in whole numbers: frame 10 gives 0 and frame 50 gives 1. With
                // extra = 0 neither hit is made, and with extra = 2 both are.
                if (frames / 40 < extra) {
                    // While the cool-down runs a harmed gator skips hits, so it is cleared to make
                    // sure that this one counts.
                    On(g, [] { hit_cooldown = 0; });
                    const Value r = HitGator(g, p, 1);
                    On(g, [&] { EXPECT_FALSE(Value(r[hit_fail]).Truth()); });
                }
            }
            Step(g);
            ++frames;
            const double sp = std::hypot(Num(g, hspd), Num(g, vspd));
            // The state is asked again after the Step, since the last one leaves the tumble and
            // its limit no longer applies.
            if (In(g, harm_binding)) {
                EXPECT_LE(sp, cap + 1e-6);
            }
        }
        EXPECT_EQ(frames, model[0][0]);
        EXPECT_TRUE(In(g, idle_binding));
        EXPECT_EQ(Num(g, pause_frames), 4);
        On(Manager(), [] {
            instance_destroy(game::obj_boss_master_gator);
            instance_destroy(game::obj_tumbo);
        });
    }
}

// ---- hits -------------------------------------------------------------------------------------

TEST_F(GatorTest, HitsByFlagsOwnerAndState)
{
    CInstance* g = Gator();
    CInstance* p = Player(Sx - 60, Sy);
    // A heavy blow from 3 to 2 panics the gator; from 5 to 4 it does not.
    Enter(g, cannon_binding);
    HitGator(g, p, 2);
    EXPECT_FALSE(Truth(g, is_panicked));
    // The first blow left the gator harmed, where a heavy blow takes no hit point, so it is put
    // back into the cannon before the blow from 3 to 2.
    On(g, [] {
        hp = 3;
        state = cannon_binding.get();
    });
    HitGator(g, p, 2);
    EXPECT_EQ(Num(g, hp), 2);
    EXPECT_TRUE(Truth(g, is_panicked));
    // Harmed: a heavy blow only bounces it.
    ASSERT_TRUE(In(g, harm_binding));
    On(g, [] { hit_cooldown = 0; });
    const double t0 = Num(g, harm_bounce_timer);
    HitGator(g, p, 2);
    EXPECT_EQ(Num(g, hp), 2);
    // A hit during the tumble adds 8 frames to it and takes no hit point.
    EXPECT_EQ(Num(g, harm_bounce_timer), t0 + 8);
    // With the cool-down running the harmed gator skips the hit.
    On(g, [] { hit_cooldown = 5; });
    const Value skipped = HitGator(g, p, 1);
    On(g, [&] { EXPECT_TRUE(Value(skipped[skip_hit]).Truth()); });
    EXPECT_EQ(Num(g, harm_bounce_timer), t0 + 8);
    // The last point kills it; the killing hit is a failed one.
    On(g, [] {
        hp = 1;
        state = cannon_binding.get();
        hit_cooldown = 0;
    });
    const Value kill = HitGator(g, p, 2);
    EXPECT_EQ(Num(g, death_state), 1);
    On(g, [&] { EXPECT_TRUE(Value(kill[hit_fail]).Truth()); });
    // Dying: only the combo flag.
    On(g, [] { starts_combo = false; });
    HitGator(g, p, 2);
    EXPECT_TRUE(Truth(g, starts_combo_v));
    EXPECT_EQ(Num(g, hp), 0);
}

TEST_F(GatorTest, HeavyBlowEmptiesTheCameraStackAndABounceFeedsTheCombo)
{
    CInstance* g = Gator();
    CInstance* p = Player(Sx - 60, Sy);
    On(Manager(), [] {
        using namespace game::core::manager;
        // Three look-ats stand for a camera stack that has piled up; the blow must bring it down
        // to its own single entry however deep it was.
        for (int k = 0; k < 3; ++k) PushLookat();
    });
    Enter(g, walk_binding);
    HitGator(g, p, 2);
    ASSERT_TRUE(In(g, harm_binding));
    On(Manager(), [] {
        using namespace game::core::manager;
        EXPECT_EQ(array_length(qv_cam_state_stack).Int(), 1) << "popped to the default, then one look-at";
    });
    // A bounce off the player at 7 pixels a frame: three combo points,
    // the same speed away from the player, eight frames more.
    On(g, [] {
        hit_cooldown = 0;
        hspd = 0;
        vspd = 7;
    });
    double combo_before = 0;
    On(Manager(), [&] { combo_before = Value(game::core::manager::combo).Real(); });
    const double t0 = Num(g, harm_bounce_timer);
    HitGator(g, p, 1);
    On(Manager(), [&] { EXPECT_EQ(Value(game::core::manager::combo).Real() - combo_before, 3); });
    EXPECT_NEAR(std::hypot(Num(g, hspd), Num(g, vspd)), 7, 1e-6);
    EXPECT_GT(Num(g, hspd), 0) << "away from the player on its left";
    EXPECT_EQ(Num(g, harm_bounce_timer), t0 + 8);
    // 20 / 7 is about 2.9, so the lower limit of 8 decides.
    EXPECT_NEAR(Num(g, hit_cooldown), 8, 1e-9) << "max(8, 20 / 7)";
}

TEST_F(GatorTest, SwoleOwnerKillsAndOthersGetNoResults)
{
    CInstance* g = Gator();
    CInstance* p = Player(Sx - 60, Sy);
    Enter(g, cannon_binding);
    const Value none = HitGator(g, nullptr, 1);
    EXPECT_TRUE(none.IsUndefined()) << "no owner, no results";
    EXPECT_EQ(Num(g, death_state), 0);
    On(p, [] { is_swole = true; });
    // A light hit on a gator with all 5 hit points: it is the owner's strong form that kills, not
    // the flags or the damage.
    HitGator(g, p, 1);
    EXPECT_EQ(Num(g, death_state), 1);
    // The dying method undoes the swole form once.
    On(g, [] { DyingFn(); });
    EXPECT_FALSE(Truth(p, is_swole));
    On(p, [] { EXPECT_EQ(Value(state), Value(game::swumbo_state_transform)); });
    EXPECT_FALSE(Truth(Manager(), in_bossfight));
    // The gator's attacks hit team 0 only (asked by its own hitbox of a
    // hurtbox of each team).
    On(g, [] { game::create_hitbox(x, y, game::spr_gator_walk, integer(0), 0, integer(1), false); });
    for (int t : {0, 1, 2, 3}) {
        // A new hurtbox is made for each team, and its reference is read from the player only
        // afterwards, so on_hit_other is asked about the current one.
        On(p, [&] { game::create_hurtbox(x, y, game::spr_solid, integer(t)); });
        const Value target = Get(p, my_hurtbox);
        On(g, [&] {
            const Value r = on_hit_other(target, 0, 0);
            EXPECT_EQ(Value(r[hit_success]).Truth(), t == 0) << "team " << t;
        });
    }
}

TEST_F(GatorTest, PunchOnIdlePushesCountsAndFeedsBackOncePer150Ms)
{
    const double top = Sy + 20;
    Floor(Sx, top, 80);
    CInstance* g = Gator(Sx, top - 20);
    CInstance* p = Player(Sx + 60, top - 8);
    Enter(g, idle_binding);
    // Long past, so the first punch is sure to be outside the 150 ms and gives its effect.
    On(g, [] { punch_fx_t = -1000; });
    HitGator(g, p, 1);
    EXPECT_TRUE(In(g, pushed_binding));
    EXPECT_LT(Num(g, hspd), 0) << "away from the player on its right";
    EXPECT_EQ(Num(g, xgum), 1.3);
    const double stamp = Num(g, punch_fx_t);
    // Back to 1, so a second effect would show as 1.3 again. No frame runs between the two
    // punches, which keeps them well within the 150 ms.
    On(g, [] { xgum = 1; });
    HitGator(g, p, 1);
    EXPECT_EQ(Num(g, xgum), 1) << "no second effect within 150 ms";
    EXPECT_EQ(Num(g, punch_fx_t), stamp);
}

// ---- the runner and the upkeep ----------------------------------------------------------------

TEST_F(GatorTest, RunnerHoldsThePhasesWhilePaused)
{
    // Inside the room: a player out of it falls to its death, and the
    // manager's hit-stop after a death holds every phase.
    double rw = 0, rh = 0;
    On(Manager(), [&] {
        rw = Value(room_width).Real();
        rh = Value(room_height).Real();
    });
    CInstance* g = Gator(rw / 2, rh / 4);
    Player(rw / 2 + 40, rh / 4);
    // One whole game frame first, so that the timer is read from a state that is already running
    // in the game's own loop.
    Frames(1);
    const double t0 = Static(game::gator_state_idle, timer).Real();
    // The pause is counted down by the runner, a frame at a time: 3 holds three frames, and the
    // fourth runs the state again and moves the timer by 1.
    On(g, [] { pause_frames = 3; });
    Frames(3);
    EXPECT_EQ(Static(game::gator_state_idle, timer).Real(), t0) << "three frames with no state";
    Frames(1);
    EXPECT_EQ(Static(game::gator_state_idle, timer).Real(), t0 + 1);
    EXPECT_TRUE(Truth(Manager(), in_bossfight)) << "the upkeep runs every frame";
}

TEST_F(GatorTest, OneSplashAtEachEntryAndExitAndTheStatesHurtbox)
{
    // A slime body 16 pixels wide: a solid's square as its mask.
    CInstance* pool = Place(game::obj_slime_pool, Sx + 60, Sy, {{&sprite_index_v, Value(game::spr_solid)}});
    ASSERT_NE(pool, nullptr);
    CInstance* g = Gator(Sx, Sy);
    Player(Sx - 300, Sy);
    Enter(g, cannon_binding);
    // Calls the pre-update as if the gator had just moved by dx, without moving it: the sign of
    // that motion picks the side that is probed, and 0 counts as right.
    auto Pre = [&](double dx) {
        On(g, [&] {
            xprevious = Value(x) - dx;
            yprevious = y;
            PreUpdateFn();
        });
    };
    const int before = Count(game::obj_geyser_slime);
    Pre(0);
    EXPECT_EQ(Num(g, in_slime), -4) << "standing still probes 16 pixels right: short of the body";
    // The body's near edge is 52 pixels right of Sx. The first probe reached out from Sx + 16 and
    // fell short; from here it starts at Sx + 36 and the gator's half width closes the gap.
    On(g, [] { x = Value(x) + 20; });
    Pre(2);
    EXPECT_EQ(Num(g, in_slime), Id(pool).Int()) << "moving right, the probe meets the body";
    EXPECT_EQ(Count(game::obj_geyser_slime) - before, 1);
    Pre(2);
    EXPECT_EQ(Count(game::obj_geyser_slime) - before, 1) << "still in the same body: no new splash";
    // 40 pixels left of the start and moving left, so the probe looks away from the body and the
    // gator counts as out of it.
    On(g, [] { x = Value(x) - 60; });
    Pre(-2);
    EXPECT_EQ(Num(g, in_slime), -4);
    EXPECT_EQ(Count(game::obj_geyser_slime) - before, 2) << "leaving makes the second";
    On(g, [] {
        const Value box = my_hurtbox;
        ASSERT_TRUE(instance_exists(box).Truth());
        EXPECT_EQ(Value(box[sprite_index_v]).Int(), game::spr_gator_ball_mask.index);
    });
}

TEST_F(GatorTest, FishSleepButOneForEachLostHitPoint)
{
    // The fish must be there before the gator, since ini is what collects them into its list.
    for (int f = 0; f < 3; ++f) Place(game::obj_phwish, Sx + 200 + 40 * f, Sy + 200);
    CInstance* g = Gator();
    Player(Sx - 200, Sy);
    std::vector<Value> fish;
    On(g, [&] {
        const Value list = phwishies;
        for (int32_t i = 0; i < array_length(list).Int(); ++i) fish.push_back(list[i]);
    });
    ASSERT_EQ(fish.size(), 3u) << "ini lists every fish once";
    for (int lost : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(lost) + " hit points lost");
        // Woken by hand before each case, because a pause given in the case before would look like
        // one given now.
        On(Manager(), [&] {
            for (const Value& f : fish) f[pause_frames] = 0;
        });
        On(g, [&] {
            hp = Value(starting_hp) - lost;
            AlwaysFn();
        });
        On(Manager(), [&] {
            for (int i = 0; i < 3; ++i) {
                // The first fish in the list are the ones awake: with one point lost fish 0 keeps
                // 0 and fish 1 and 2 get 10. With three lost none is put to sleep.
                EXPECT_EQ(Value(fish[i][pause_frames]).Real(), i < lost ? 0 : 10) << "fish " << i;
            }
        });
    }
}

TEST_F(GatorTest, RunnerCallsTheSwumboBlocksWithThePlayerAsHitterAndNoFlags)
{
    double rw = 0, rh = 0;
    On(Manager(), [&] {
        rw = Value(room_width).Real();
        rh = Value(room_height).Real();
    });
    Gator(rw / 2, rh / 4);
    CInstance* p = Player(rw / 2 + 40, rh / 4);
    CInstance* block = MakeBlock(game::obj_destructible_block_swumbo, rw / 2 - 60, rh / 4);
    ASSERT_NE(block, nullptr);
    // What hit the block last was a swole punch: the runner's call must not
    // hand that on again.
    On(block, [] { hit_flags = integer(2); });
    // Whole game frames, since it is the gator's runner that calls the blocks; Step runs just the
    // state and would not reach them.
    Frames(2);
    EXPECT_EQ(Num(block, death_state), 0) << "not broken by the runner's call";
    EXPECT_EQ(Get(block, hit_owner).Int(), Id(p).Int());
    // The stale 2 must be gone, replaced by 0, and not merely have been left without effect.
    EXPECT_EQ(Num(block, hit_flags), 0);
}

TEST_F(GatorTest, TrailGrowsToSixWhileRollingAndShrinksAfter)
{
    CInstance* g = Gator(Sx, Sy - 300);
    Player(Sx + 100, Sy - 300);
    Enter(g, daze_binding);
    // No state runs in this test to choose the sprite, so the ball is set by hand for the upkeep,
    // which makes the trail.
    On(g, [] { sprite_index = game::spr_gator_ball; });
    // 20 runs are far more than the six points the trail may hold, so the check below sees the
    // limit and not just the growth.
    for (int f = 0; f < 20; ++f) {
        On(g, [] {
            x = Value(x) + 5;
            AlwaysFn();
        });
    }
    On(g, [] { EXPECT_EQ(array_length(trail).Int(), 6); });
    // Four runs without moving take away two points, one in every second run: 6 becomes 4.
    for (int f = 0; f < 4; ++f) On(g, [] { AlwaysFn(); });
    On(g, [] { EXPECT_EQ(array_length(trail).Int(), 4) << "one point every second run when still"; });
}

TEST_F(GatorTest, LandingAfterSevenAirborneFramesOnly)
{
    for (int air : {6, 7}) {
        SCOPED_TRACE(std::to_string(air) + " frames in the air");
        // In view: a puff made off the camera ends itself at once.
        CInstance* g = Gator(Sx, Sy);
        Player(Sx + 100, Sy);
        Enter(g, idle_binding);
        // Just the upkeep runs, not the state, so the gator hangs in place with no ground under it
        // while its airborne frames are counted.
        for (int f = 0; f < air; ++f) On(g, [] { AlwaysFn(); });
        EXPECT_EQ(Num(g, land_air), air);
        const int dust_before = Count(game::obj_dust);
        double bottom = 0;
        On(g, [&] { bottom = Value(bbox_bottom).Real(); });
        // The floor's top is put exactly at the gator's lower edge, so it stands on the ground in
        // the next run without having to fall.
        Floor(Sx, bottom, 10);
        On(g, [] {
            xgum = 1;
            AlwaysFn();
        });
        EXPECT_EQ(Num(g, land_air), 0);
        EXPECT_EQ(Num(g, xgum), air == 7 ? 1.4 : 1.0);
        EXPECT_EQ(Count(game::obj_dust) - dust_before, air == 7 ? 4 : 0);
        // The floor has to go too: the second gator is placed at the same spot and would be
        // standing on it from its first frame, with no airborne frames to count.
        On(Manager(), [] {
            instance_destroy(game::obj_boss_master_gator);
            instance_destroy(game::obj_tumbo);
            instance_destroy(game::obj_solid);
        });
    }
}

// The unsticking frees a gator caught in the ground, but not one sinking
// for its swimming cannon, whose sink passes through the bank: sent into
// it in the middle of a wide bank (the walk does so when the player gets
// behind it), the gator hops and then sinks through the bank frame after
// frame; idle in the same place, it is pushed out of the bank at once.
TEST_F(GatorTest, UnstickingLeavesTheSwimmingCannonsSinkThroughABank)
{
    // The bank near the room's bottom, so that 50 frames of the sink stay
    // above the depth that ends it.
    double rh = 0;
    On(Manager(), [&] { rh = Value(room_height).Real(); });
    // Close to the bottom but not at it, so the gator can get more than 16 pixels into the bank
    // before the sink is over.
    const double top = rh - 20;
    Floor(Sx, top, 60);
    // The view above the bank, as in the arena: the unsticking pushes
    // towards its middle, up out of the bank.
    CInstance* qv = Manager();
    // The camera belongs to the shared game, so its place is kept here and put back at the end of
    // the test.
    const double cam_x_was = Num(qv, cam_x), cam_y_was = Num(qv, cam_y);
    On(qv, [&] {
        cam_x = Sx - Value(cam_w) / 2;
        cam_y = top - 400;
    });
    CInstance* g = Gator(Sx, top - 20);
    Player(Sx - 200, top - 8);
    Enter(g, swim_cannon_binding);
    On(g, [] {
        vspd = -5;
        hspd = 0;
        xscale = -1;
    });
    double last = Num(g, y);
    for (int f = 0; f < 50; ++f) {
        // The upkeep runs before the state in each turn, so the unsticking has a chance to move
        // the gator in every frame of the sink.
        On(g, [] { AlwaysFn(); });
        Step(g);
        EXPECT_EQ(Num(g, x), Sx) << "frame " << f;
        // The hop starts with an upward speed of 5, during which y gets smaller. The gator must go
        // deeper in every frame once its speed points down; a push out of the bank would break
        // this.
        if (Num(g, vspd) > 0) { EXPECT_GT(Num(g, y), last) << "frame " << f; }
        last = Num(g, y);
    }
    EXPECT_GT(last, top + 16) << "through the bank, 16 px deep";
    EXPECT_FALSE(Static(game::gator_state_swim_cannon, started_blasting).Truth()) << "still sinking";

    Enter(g, idle_binding);
    // 8 pixels below the bank's top, with the overlap checked first, so the push seen afterwards
    // is known to have had a cause.
    On(g, [&] {
        y = top + 8;
        EXPECT_TRUE(place_meeting(x, y, game::obj_solid).Truth());
        AlwaysFn();
    });
    On(g, [] { EXPECT_FALSE(place_meeting(x, y, game::obj_solid).Truth()) << "pushed out of the bank"; });
    EXPECT_LT(Num(g, y), top) << "upwards";
    On(qv, [&] {
        cam_x = cam_x_was;
        cam_y = cam_y_was;
    });
}

// The same for a volley's travel, which runs with no collision along the
// view's border: a segment whose end point lies inside a bank is travelled
// to its end and the volley finishes, though the gator's box is inside the
// bank for the last frames (freeing it there pushed it back out every frame
// while the travel drove it in again, and the volley never ended). The
// jump out of the slime that follows is freed as usual.
TEST_F(GatorTest, UnstickingLeavesTheSwimmingCannonsVolleyEndingInABank)
{
    // A bank 96 px wide about the end point, its top 10 px above it.
    const double ex = Sx + 200, ey = Sy, top = Sy - 10;
    Floor(ex, top, 6);
    // The view's middle above the gator's start: freeing pushes left and up,
    // against the travel.
    CInstance* qv = Manager();
    const double cam_x_was = Num(qv, cam_x), cam_y_was = Num(qv, cam_y);
    On(qv, [&] {
        using namespace game::core::manager;
        cam_x = Sx - Value(cam_w) / 2;
        cam_y = top - 400;
        // The target is moved along with the camera to keep it at rest; otherwise the exit after
        // the volley would wait.
        cam_xtar = cam_x;
        cam_ytar = cam_y;
    });
    CInstance* g = Gator(Sx, Sy);
    Player(Sx - 100, Sy);
    Enter(g, swim_cannon_binding);
    Step(g);
    SetStatic(game::gator_state_swim_cannon, started_blasting, 1);
    // Third volley, still under way: once its segment is travelled there is no other to build and
    // the state has to leave.
    SetStatic(game::gator_state_swim_cannon, count, 3);
    SetStatic(game::gator_state_swim_cannon, timer, 1);
    CInstance* seg = Place(game::obj_gator_path_indicator, Sx, Sy);
    On(seg, [&] {
        finished = true;
        target_x = ex;
        target_y = ey;
    });
    On(g, [] {
        x = Sx;
        y = Sy;
        xscale = 1;
    });
    bool was_inside = false;
    int frames = 0;
    while (Active(Id(seg)) && frames < 300) {
        On(g, [] { AlwaysFn(); });
        Step(g);
        // Gathered over the frames, so the test can show that the travel really met the bank;
        // without that the result would say nothing about the unsticking.
        On(g, [&] { was_inside = was_inside || place_meeting(x, y, game::obj_solid).Truth(); });
        ++frames;
    }
    EXPECT_TRUE(was_inside) << "the travel took it into the bank";
    ASSERT_FALSE(Active(Id(seg))) << "the segment's end reached";
    EXPECT_EQ(Num(g, x), ex);
    EXPECT_EQ(Num(g, y), ey);
    // The volley over and it was the third: the jump out follows.
    On(g, [] { AlwaysFn(); });
    Step(g);
    EXPECT_EQ(Static(game::gator_state_swim_cannon, timer).Real(), 0);
    EXPECT_TRUE(In(g, jump_exit_binding));
    On(g, [] {
        EXPECT_TRUE(place_meeting(x, y, game::obj_solid).Truth());
        AlwaysFn();
    });
    On(g, [] { EXPECT_FALSE(place_meeting(x, y, game::obj_solid).Truth()) << "freed once out of the cannon"; });
    // The targets are put back with the camera's place, so the next test does not start with a
    // moving camera.
    On(qv, [&] {
        using namespace game::core::manager;
        cam_x = cam_x_was;
        cam_y = cam_y_was;
        cam_xtar = cam_x_was;
        cam_ytar = cam_y_was;
    });
}

} // namespace

} // namespace gator_test
