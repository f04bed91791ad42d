// The root update object on the sample game, with the game manager of its
// title room: the state its Create event gives, the phases its Begin Step
// hands to the manager (order in one frame, culling, hit-pause, life states,
// late registrations, the player's phases), the component records and the
// registry, the spring queue and clock, the life-state methods, and the
// simple update object.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "game/core/UpdateNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace update_objects_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;
using manager_test::RunModel;
using namespace game::core::update;

Builtin instance_create_depth_b{"instance_create_depth"}, array_length_b{"array_length"},
    instance_destroy_b{"instance_destroy"}, asset_get_index_b{"asset_get_index"}, is_int64{"is_int64"},
    layer_get_name{"layer_get_name"};
// BeginStep sets this global before it calls the Begin Step event. With it false the event queues
// nothing and leaves pause_frames alone, which the hit-pause test checks.
GlobalVar booted_g{"booted"}, update_log{"update_log"};

// What the logging callbacks saw, as "<data>:<id of self>" texts.
std::vector<std::string> Log;

// A callback that logs its data (a text) and the instance it runs on.
Value LoggingCallback()
{
    // The last argument of MakeMethod is null, so the callback is tied to no instance and takes
    // its self from the caller. Called through a component of an instance it logs that instance's
    // id; called straight on a record it logs -1.
    Value f;
    MakeMethod(
        &f.v,
        [](CInstance* self, CInstance*, RValue* r, int argc, RValue** args) -> RValue* {
            // A call without an argument and a call with an explicit undefined both log
            // "undefined", and a value that is neither text nor undefined logs "other". A test
            // that expects "undefined:<id>" therefore cannot tell the first two apart.
            const Value d = argc > 0 ? Value::Copy(*args[0]) : Value();
            const std::string text = d.IsString() ? d.Text() : (d.IsUndefined() ? "undefined" : "other");
            // Self can be a plain struct, such as a component record, so its kind is checked
            // before m_ID is read. The id -1 in a log text means "not an instance".
            const ZQObjectBase* object = Instance_AsObject(self);
            const bool instance = object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
            Log.push_back(text + ":" + std::to_string(instance ? self->m_ID : -1));
            // The result slot is written field by field as undefined, so the caller does not read
            // whatever was in it before the call.
            r->flags = 0;
            r->kind = KIND_UNDEFINED;
            r->v64 = 0;
            return r;
        },
        nullptr);
    return f;
}

// Two manager variables that the example actor's push raises. The fixture keeps and restores them,
// so that a screen shake from one test does not carry over into the next.
Var ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"};
// Used with the camera of view 0 to record the view in SetUp and put it back in TearDown; the
// spawn test moves and resizes that camera.
Builtin camera_get_view_x_b{"camera_get_view_x"}, camera_get_view_y_b{"camera_get_view_y"},
    camera_get_view_width_b{"camera_get_view_width"}, camera_get_view_height_b{"camera_get_view_height"},
    camera_set_view_pos_b{"camera_set_view_pos"}, camera_set_view_size_b{"camera_set_view_size"},
    view_get_camera_b{"view_get_camera"};

// The tests share one booted game (the boot is most of a test's time): each
// test's instances go at its end, and the manager's variables and the view
// the tests change are put back. A test that takes the game to another room
// leaves it to end, and the next test boots again.
class UpdateObjectsTest : public ManagerGame {
protected:
    // Takes over the game a former test kept, or boots one if there is none. After that it records
    // what TearDown has to undo: the instances present, the manager's variables and the view. This
    // must happen before the test body makes or changes anything, or the test's own changes would
    // be taken for the starting state.
    void SetUp() override
    {
        ManagerGame::SetUp();
        Log.clear();
        if (!TakeKeptGame()) {
            ASSERT_TRUE(BootSample());
        }
        // TearDown destroys the instances whose ids are not in this list, so the manager and
        // whatever else the room started with survive from test to test.
        ids_ = InstanceIds();
        // A test that changes a further manager variable has to add it to this list. Otherwise the
        // new value stays in the kept game and the result of a later test depends on the order in
        // which the tests run.
        KeepManagerVars({&in_level, &level_complete, &cam_x, &cam_y, &cam_w, &cam_h, &pause_frames, &combo, &data,
                         &hud_onion_scale, &ss_t_v, &ss_mag_v});
        ASSERT_EQ(RunOn(Manager(), [&] {
                      // The view is read inside RunOn because camera calls need a running script
                      // context; the values are stored as x, y, width, height, the order TearDown
                      // writes them back in.
                      const Value cam = view_get_camera_b(0);
                      view_ = {camera_get_view_x_b(cam).Real(), camera_get_view_y_b(cam).Real(),
                               camera_get_view_width_b(cam).Real(), camera_get_view_height_b(cam).Real()};
                  }),
                  "");
    }

    // Cleans up and keeps the game only if it still runs, has its manager and stands in the title
    // room. The block test that goes to rm_w1_l1_00 fails the room check, so its game is not kept
    // and the next SetUp has to boot.
    void TearDown() override
    {
        if (Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
            DestroyInstancesOtherThan(ids_);
            RestoreManagerVars();
            EXPECT_EQ(RunOn(Manager(), [&] {
                          const Value cam = view_get_camera_b(0);
                          camera_set_view_pos_b(cam, view_[0], view_[1]);
                          camera_set_view_size_b(cam, view_[2], view_[3]);
                      }),
                      "");
            // Tests that call Begin Step directly may leave entries in the manager's lists. They
            // are emptied before the game is kept, since otherwise the manager would run callbacks
            // of destroyed instances in the next test's first frame.
            DrainAll();
            KeepGame();
        }
        // Runs on both paths, and after KeepGame, so that the base class already knows whether the
        // game is to be kept.
        ManagerGame::TearDown();
    }

    // A new instance of the object, made by the manager.
    CInstance* Make(const char* object_name, double px = 0, double py = 0)
    {
        // Stays null if the script fails. A helper that returns a value cannot use ASSERT, so
        // callers check the result with ASSERT_NE before they use it.
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_depth_b(px, py, 0, asset_get_index_b(Value::String(object_name)));
                      made = InstanceById(i.Int());
                  }),
                  "");
        return made;
    }

    // Runs the instance's Begin Step as the engine would, booted.
    std::string BeginStep(CInstance* inst)
    {
        // Calls only the event of this one instance. The event files callbacks in the manager's
        // lists but the manager does not run them here, so a test counts what was queued with
        // Drain. The result is the script's error text, empty on success.
        return RunOn(inst, [&] {
            booted_g = true;
            qvl_Object_ROOT_UPDATEABLE_Step_1(inst, inst);
        });
    }

    // The length of one of the manager's lists, which is then emptied.
    int32_t Drain(const Var& list)
    {
        // Remains -1 if the script fails, a value no expected count equals.
        int32_t n = -1;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      n = array_length_b(list).Int();
                      // The list is shortened in place and not replaced by a new array: the
                      // holders of every update object refer to this very array, and a new one
                      // would cut them off from the manager.
                      array_resize(list, 0);
                  }),
                  "");
        return n;
    }

    // Called before a direct Begin Step, so that the counts taken afterwards come from that step
    // alone.
    void DrainAll()
    {
        for (const Var* list : {&always_update_cbs, &on_wake_cbs, &respawn_cbs, &premain_update_cbs, &main_update_cbs,
                                &movement_update_cbs, &forced_movement_update_cbs, &post_move_update_cbs, &dying_cbs,
                                &death_cbs, &player_dying_cbs, &player_dead_cbs, &player_respawn_cbs}) {
            Drain(*list);
        }
    }

private:
    // Ids of the instances that were there before the test body ran.
    std::vector<int32_t> ids_;
    // X, y, width and height of the camera of view 0 before the test.
    std::array<double, 4> view_ = {};
};

// Checks the state right after Create, before any step has run. Failures are gathered as names in
// one string, so a single run shows every wrong member instead of stopping at the first.
TEST_F(UpdateObjectsTest, CreateGivesFlagsAtNoOpHoldersLinkedToTheManagerAndHalfTheViewAsPadding)
{
    CInstance* qv = Manager();
    double w = 0, h = 0;
    ASSERT_EQ(RunOn(qv, [&] {
                  // The view size is read from the manager before the object is made, because its
                  // Create event derives the culling padding from these values.
                  w = Value(cam_w).Real();
                  h = Value(cam_h).Real();
              }),
              "");
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    std::string failures;
    ASSERT_EQ(RunOn(r, [&] {
                  // A flag that equals the no-op function is still open for components. The first
                  // Begin Step changes unused ones to undefined, which the life-state test looks
                  // at.
                  const Value no_op = NoOpFunction;
                  for (const Var* flag : {&NoDelayUpdate, &Update, &RoomStart, &RoomEnd, &PlayerDying, &PlayerDeath,
                                          &PlayerRespawn, &Dying, &Death, &Respawn, &OnWake}) {
                      if (Value(*flag) != no_op) failures += std::string(flag->name()) + " ";
                  }
                  // These two must differ from the no-op, as they mark something other than an
                  // empty phase.
                  if (Value(__Update) == no_op || Value(__NoDelayUpdate) == no_op) failures += "markers ";
                  const Value manager = Value(game::QV);
                  // Each pair names a holder's cached array and the manager's list it has to be
                  // linked to. A pair matched wrongly would send a phase's callbacks into another
                  // phase.
                  const std::pair<const Var*, const Var*> cached[] = {
                      {&premain_updates, &premain_update_cbs}, {&update_updates, &main_update_cbs},
                      {&movement_updates, &movement_update_cbs}, {&forced_movement_updates, &forced_movement_update_cbs},
                      {&post_movement_updates, &post_move_update_cbs}, {&always_updates, &always_update_cbs},
                      {&rez_updates, &respawn_cbs}, {&tumbo_rez_updates, &player_respawn_cbs},
                      {&tumbo_dying_updates, &player_dying_cbs}, {&tumbo_death_updates, &player_dead_cbs}};
                  for (const auto& [phase, list] : cached) {
                      const Value a = *phase;
                      // A fresh cached array has one element, the manager's list itself; the
                      // component methods follow from index 1. RemoveComponent has to leave that
                      // first element in place.
                      if (a.ArrayLength() != 1) failures += std::string(phase->name()) + " length ";
                      // The same array as the manager's: a push shows in both.
                      const int32_t before = Value(manager[*list]).ArrayLength();
                      // Pushes through the holder's side and reads the length through the
                      // manager's side. With separate arrays the manager's length would stay at
                      // its old value. The pop afterwards takes the number out again, as it is no
                      // callback the manager could run.
                      array_push(a[0], 1);
                      if (Value(manager[*list]).ArrayLength() != before + 1) failures += std::string(list->name()) + " ";
                      array_pop(manager[*list]);
                  }
                  // The room start holder is not linked to a list of the manager, so its array
                  // begins empty instead of with one element.
                  if (Value(Components[room_start][raw_updates]).ArrayLength() != 0) failures += "room_start ";
                  // The padding is half the view on each axis: a view of 320 x 180 gives 160 and
                  // 90.
                  if (Value(cull_padding)[x].get().Real() != w / 2 || Value(cull_padding)[y].get().Real() != h / 2) {
                      failures += "padding ";
                  }
                  // A known name gives the holder in Components. An unknown name gives a new
                  // holder, and the second call must return that same one, or components filed
                  // under the name would be lost between calls.
                  if (GetComponentTypes("premain"_s) != Value(Components[premain])) failures += "holder ";
                  const Value made = GetComponentTypes("elsewhere"_s);
                  if (GetComponentTypes("elsewhere"_s) != made) failures += "new holder ";
              }),
              "");
    EXPECT_EQ(failures, "");
}

// Runs real frames, so the manager itself empties and runs the lists. The log then shows the order
// across phases and instances, which the direct Begin Step calls of other tests cannot show.
TEST_F(UpdateObjectsTest, OneFrameRunsThePhasesInTheManagersOrderAndEachInInstanceOrder)
{
    CInstance* a = Make("ROOT_UPDATEABLE");
    CInstance* b = Make("ROOT_UPDATEABLE");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (CInstance* inst : {a, b}) {
        ASSERT_EQ(RunOn(inst, [] {
                      // The components are added in an order unlike the expected one, so a pass
                      // cannot come from the order of registration. Only "main" and "main2", which
                      // share a phase, have to keep theirs.
                      const Value log = LoggingCallback();
                      AddToMovementFinishedEvents(log, "post"_s);
                      AddToForcedMovementEvents(log, "forced"_s);
                      AddToUpdateEvents(log, "main"_s);
                      AddToPreUpdateEvents(log, "premain"_s);
                      AddToAlwaysUpdateEvents(log, "always"_s);
                      AddToOnWakeEvents(log, "wake"_s);
                      AddToUpdateEvents(log, "main2"_s);
                  }),
                  "");
    }
    ASSERT_TRUE(RunFrames(1));
    const std::string A = std::to_string(a->m_ID), B = std::to_string(b->m_ID);
    // Within a phase all components of a come before those of b: "main" and "main2" of a, then
    // both of b. There is no "wake" entry, because no hit-pause has ended.
    const std::vector<std::string> expected = {"always:" + A,  "always:" + B,  "premain:" + A, "premain:" + B,
                                               "main:" + A,    "main2:" + A,   "main:" + B,    "main2:" + B,
                                               "forced:" + A,  "forced:" + B,  "post:" + A,    "post:" + B};
    EXPECT_EQ(Log, expected);
    Log.clear();
    ASSERT_TRUE(RunFrames(1));
    // Twelve entries again. Lists that were not emptied after the first frame would run the old
    // entries along with the new ones and give more.
    EXPECT_EQ(Log.size(), expected.size()) << "every frame again, the lists emptied in between";
}

// One object is moved from case to case and its Begin Step called directly. A culled object must
// both set skip_update and queue no main callback.
TEST_F(UpdateObjectsTest, CullingKeepsThePaddedViewInclusiveAndOnlyInALevel)
{
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    struct Case {
        const char* what;
        double px, py;
        bool in_level, complete, ignore;
        bool culled;
    };
    // The view (100, 50) 320 x 180 with the padding (10, 20): x in [90, 430], y in [30, 250].
    const Case cases[] = {
        {"inside", 200, 100, true, false, false, false},    {"left edge", 90, 100, true, false, false, false},
        {"right edge", 430, 250, true, false, false, false}, {"past the left", 89.9, 100, true, false, false, true},
        {"below", 200, 250.1, true, false, false, true},      {"not in a level", 0, 0, false, false, false, false},
        {"level complete", 0, 0, true, true, false, false},   {"exempt", 0, 0, true, false, true, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RunOn(Manager(), [&] {
                      cam_x = 100;
                      cam_y = 50;
                      cam_w = 320;
                      cam_h = 180;
                      in_level = c.in_level;
                      level_complete = c.complete;
                  }),
                  "");
        ASSERT_EQ(RunOn(r, [&] {
                      x = c.px;
                      y = c.py;
                      ignore_cull_test = c.ignore;
                      // Replaces the padding from Create, which depends on the view size, so that
                      // the bounds of the table hold.
                      cull_padding = Struct({{x, 10}, {y, 20}});
                      // Every case adds one more component to the same object. The number queued
                      // therefore grows from case to case, and the check below asks only whether
                      // it is above zero.
                      AddToUpdateEvents(LoggingCallback(), "main"_s);
                  }),
                  "");
        DrainAll();
        ASSERT_EQ(BeginStep(r), "") << c.what;
        // Starts at -1 so that a script that never reads skip_update cannot pass for either
        // answer.
        double skipped = -1;
        ASSERT_EQ(RunOn(r, [&] { skipped = Value(skip_update).Real(); }), "");
        EXPECT_EQ(skipped, c.culled ? 1 : 0) << c.what;
        EXPECT_EQ(Drain(main_update_cbs) > 0, !c.culled) << c.what;
    }
    ASSERT_EQ(RunOn(Manager(), [] { in_level = false; level_complete = false; }), "");
}

// Steps through a pause by direct Begin Step calls and counts the queued entries per phase. The
// object has one component in each of three phases, so each count is 0 or 1.
TEST_F(UpdateObjectsTest, AHitPauseFreezesTheLifePhasesForAllButItsLastFrameWhichWakesUp)
{
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(RunOn(r, [] {
                  AddToUpdateEvents(LoggingCallback(), "main"_s);
                  AddToOnWakeEvents(LoggingCallback(), "wake"_s);
                  AddToAlwaysUpdateEvents(LoggingCallback(), "always"_s);
              }),
              "");
    DrainAll();
    // Not booted: nothing is queued and nothing counts down.
    ASSERT_EQ(RunOn(r, [&] {
                  booted_g = false;
                  pause_frames = 3;
                  qvl_Object_ROOT_UPDATEABLE_Step_1(r, r);
                  booted_g = true;
              }),
              "");
    // Still the 3 set above: a step before the game is booted must not use up any of the pause.
    EXPECT_EQ(Number(r, "pause_frames"), 3);
    EXPECT_EQ(Drain(always_update_cbs), 0);
    // pause 3: frozen twice, the third frame runs and wakes up; then the
    // counter runs on below 0 without waking again.
    const int expect_main[] = {0, 0, 1, 1};
    const int expect_wake[] = {0, 0, 1, 0};
    // The counter goes 3, 2, 1, 0, -1 over the four steps. The first two leave it above 0 and
    // queue no main callback; the third brings it to 0, which queues main and wake; the fourth
    // goes to -1 and queues main alone.
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_EQ(BeginStep(r), "");
        // The always phase is queued in the frozen frames too.
        EXPECT_EQ(Drain(always_update_cbs), 1) << frame;
        EXPECT_EQ(Drain(main_update_cbs), expect_main[frame]) << frame;
        EXPECT_EQ(Drain(on_wake_cbs), expect_wake[frame]) << frame;
    }
    EXPECT_EQ(Number(r, "pause_frames"), -1);
    // pause 1: the next frame runs and wakes up at once.
    ASSERT_EQ(RunOn(r, [] { Sleep(1); }), "");
    ASSERT_EQ(BeginStep(r), "");
    EXPECT_EQ(Drain(main_update_cbs), 1);
    EXPECT_EQ(Drain(on_wake_cbs), 1);
}

TEST_F(UpdateObjectsTest, LifeStatesChooseTheirPhasesAndLateFamiliesNeverRunButThePlayersDo)
{
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(RunOn(r, [] {
                  // Both are added before the first step, so these two families are in use when
                  // that step looks for unused ones and they stay on.
                  AddToSelfDyingEvents(LoggingCallback(), "dying"_s);
                  AddToSelfResurrectedEvents(LoggingCallback(), "rez"_s);
              }),
              "");
    DrainAll();
    ASSERT_EQ(BeginStep(r), "");
    // The first step turned the families without components off: a late
    // main component is filed but never queued, a late player one is.
    std::string flags;
    ASSERT_EQ(RunOn(r, [&] {
                  // A capital letter means the flag is undefined, that is, turned off. "Udr" says
                  // that Update is off, Dying is on because it has a component, and RoomStart is
                  // left as it was although it has none.
                  flags = std::string(is_undefined(Update).Truth() ? "U" : "u") +
                          (is_undefined(Dying).Truth() ? "D" : "d") + (is_undefined(RoomStart).Truth() ? "R" : "r");
                  AddToUpdateEvents(LoggingCallback(), "late"_s);
                  AddToPlayerDyingEvents(LoggingCallback(), "player"_s);
              }),
              "");
    EXPECT_EQ(flags, "Udr");
    DrainAll();
    struct Case {
        int64_t state;
        int dying, rez, main;
    };
    // State 1 queues the dying phase and state 3 the respawn phase; states 2 and 4 queue neither.
    // Main stays 0 even in state 0, because its family was turned off before the late component
    // came.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}, {3, 0, 1, 0}, {4, 0, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(RunOn(r, [&] {
                      death_state = integer(c.state);
                      // A value that Create does not give, so the check after the step can tell a
                      // reset from a value left alone. Only state 3 sets it back to 0.
                      death_time = 7;
                  }),
                  "");
        ASSERT_EQ(BeginStep(r), "");
        EXPECT_EQ(Drain(dying_cbs), c.dying) << c.state;
        EXPECT_EQ(Drain(respawn_cbs), c.rez) << c.state;
        EXPECT_EQ(Drain(main_update_cbs), c.main) << c.state;
        EXPECT_EQ(Number(r, "death_time"), c.state == 3 ? 0 : 7) << c.state;
    }
    // Two players dying: the player-dying phase twice, with no flag asked.
    CInstance* p1 = Make("obj_tumbo");
    CInstance* p2 = Make("obj_tumbo");
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    SetNumber(p1, "death_state", 1);
    SetNumber(p2, "death_state", 1);
    // The loop left r in state 4; it is put back to 0 so that the count below depends on the
    // players' state and not on r's own.
    ASSERT_EQ(RunOn(r, [] { death_state = integer(0); }), "");
    ASSERT_EQ(BeginStep(r), "");
    // The object has one player-dying component and there are two dying players, so its callback
    // is queued once for each of them: 1 x 2 = 2.
    EXPECT_EQ(Drain(player_dying_cbs), 2);
    EXPECT_EQ(Drain(main_update_cbs), 0);
    ASSERT_EQ(RunOn(Manager(), [&] {
                  instance_destroy_b(p1->m_ID);
                  instance_destroy_b(p2->m_ID);
              }),
              "");
}

// Works on records that are made but not added to a holder, and compares the id digest with one
// computed by a separate program.
TEST_F(UpdateObjectsTest, RecordsCarryTheirDataTypeAndADistinctIdFromTheSaltedDigest)
{
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    std::string failures, digest, digest_global;
    ASSERT_EQ(RunOn(r, [&] {
                  const Value f = LoggingCallback();
                  // Without a type the record belongs to "main", and without data its data is
                  // undefined. The second record passes a Null for its data and must also end up
                  // with undefined.
                  const Value a = New(Value(UpdateComponent), f);
                  const Value b = New(Value(UpdateComponent), f, New(game::Null), "always"_s);
                  // The global constructor takes the type before the callback, unlike
                  // UpdateComponent. It also keeps the Null it is given, where UpdateComponent
                  // turns it into undefined.
                  const Value g = New(game::ComponentWrapper, "main"_s, f, New(game::Null));
                  // Both records hold the same callback, so the difference has to come from the
                  // record and not from what it runs.
                  if (a[component_id] == b[component_id]) failures += "same ids ";
                  if (!is_undefined(a[data]).Truth() || !is_undefined(b[data]).Truth()) failures += "null data ";
                  if (is_undefined(g[data]).Truth()) failures += "global null ";
                  if (a[type] != "main"_s || b[type] != "always"_s) failures += "types ";
                  // Values of a record that has not been added yet: no place in an array and no
                  // owning instance.
                  if (a[array_slot] != -1 || a[inst_owner] != noone) failures += "slot/owner ";
                  // The data is read when the callback runs and not fixed when the record is made:
                  // after the change to "changed" the same record logs the new text.
                  a[Update]();
                  a[data] = "changed"_s;
                  a[Update]();
                  digest = Value(GenerateComponentID("lantern"_s)).Text();
                  digest_global = Value(game::GenerateComponentID("lantern"_s)).Text();
                  if (GenerateComponentID("lantern"_s) != GenerateComponentID("lantern"_s)) failures += "digest ";
                  // The id is the hash of the name made from the record's pointer. The holder
                  // keeps the record as a member under that same name, so lookup by id and lookup
                  // by name agree.
                  if (variable_get_hash(GenerateComponentID(ptr(a))) != a[component_id]) failures += "id ";
              }),
              "");
    EXPECT_EQ(failures, "");
    EXPECT_EQ(Log, (std::vector<std::string>{"undefined:-1", "changed:-1"})) << "an unbound callback runs on the record";
    // The peer: Debian's python3 and hashlib.
    const std::string model = RunModel("component_digest.py", {"lantern"});
    EXPECT_EQ(digest, model);
    EXPECT_EQ(digest_global, model);
}

// Removes the middle one of three components, the case in which later entries have to move up, and
// then checks both arrays, the lookups and what still runs.
TEST_F(UpdateObjectsTest, RemovingAComponentKeepsTheSharedListAndTheOthersAndLetsTheRecordGo)
{
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    std::string failures;
    ASSERT_EQ(RunOn(r, [&] {
                  const Value f = LoggingCallback();
                  const Value a = AddToUpdateEvents(f, "a"_s);
                  const Value b = AddToUpdateEvents(f, "b"_s);
                  const Value c = AddToUpdateEvents(f, "c"_s);
                  const Value holder = Components[main];
                  const Value never = New(Value(UpdateComponent), f, "never"_s);
                  // A record that is not in the holder must not cause another to be removed: the
                  // array keeps its four entries, the manager's list and three methods.
                  RemoveComponent(never);
                  if (Value(holder[raw_updates]).ArrayLength() != 4) failures += "never added ";
                  const Value elsewhere = New(Value(UpdateComponent), f, "x"_s, "nowhere"_s);
                  // The type "nowhere" has no holder here, so there is nothing to take the record
                  // from and the answer is false.
                  if (RemoveComponent(elsewhere) != false) failures += "result ";
                  RemoveComponent(b);
                  const Value records = holder[components_array];
                  const Value updates = holder[raw_updates];
                  // The records start at index 0 while the methods start at index 1, behind the
                  // manager's list. After b goes, c is at records[1] and at updates[2]; a removal
                  // that used one index for both arrays would take out the wrong entry.
                  if (records.ArrayLength() != 2 || records[0] != a || records[1] != c) failures += "records ";
                  if (updates.ArrayLength() != 3 || updates[0] != Value(Value(game::QV)[main_update_cbs]) ||
                      updates[1] != a[Update] || updates[2] != c[Update]) {
                      failures += "updates ";
                  }
                  if (HasComponent("main"_s, b[component_id]).Truth()) failures += "still has b ";
                  if (!HasComponent("main"_s, c[component_id]).Truth()) failures += "lost c ";
                  if (HasComponent("unknown"_s, c[component_id]).Truth()) failures += "unknown ";
                  // The holder no longer keeps the removed record under its id.
                  if (!is_undefined(variable_struct_get(holder, GenerateComponentID(ptr(b)))).Truth()) failures += "kept ";
                  if (variable_struct_get(holder, GenerateComponentID(ptr(c))) != c) failures += "c's member ";
                  // Runs the instance's main components directly, with no frame in between, so the
                  // log shows what is left: a and c, in the order they were added.
                  UpdateTypes("main"_s);
              }),
              "");
    EXPECT_EQ(failures, "");
    const std::string R = std::to_string(r->m_ID);
    EXPECT_EQ(Log, (std::vector<std::string>{"a:" + R, "c:" + R}));
}

// Calls the Step event directly, one call per frame, and follows the scales xgum and ygum. The
// parts build on each other: each starts from the scales, timer and queue the former one left.
TEST_F(UpdateObjectsTest, TheSpringRelaxesHoldsAndWorksThroughItsQueue)
{
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    auto step = [&] { return RunOn(r, [&] { qvl_Object_ROOT_UPDATEABLE_Step_0(r, r); }); };
    // Relaxation from 1.35, clamped at rest.
    SetNumber(r, "xgum", 1.35);
    // With an empty queue the scale moves 0.1 a step towards 1. From 1.05 a full step would give
    // 0.95, so it stops at 1 and stays there.
    const double relax[] = {1.25, 1.15, 1.05, 1, 1};
    for (double expected : relax) {
        ASSERT_EQ(step(), "");
        EXPECT_NEAR(Number(r, "xgum"), expected, 1e-9);
    }
    // The timer goes down by one in every step and is not held at 0: five steps from 0 give -5.
    EXPECT_EQ(Number(r, "gummy_freeze_timer"), -5);
    // A hold of 3 before a queued target; then 4 frames of 0.05 to (1.2, 0.8).
    std::string speeds;
    ASSERT_EQ(RunOn(r, [&] {
                  gummy_freeze_timer = 3;
                  // The speed is the distance over the frame count: |1.2 - 1| / 4 = 0.05 and |0.8
                  // - 1| / 4 = 0.05. It is a positive size for y as well, although y has to
                  // shrink; the direction comes from the target.
                  AddGummy(1.2, 0.8, 4);
                  const Value g = gummies[0];
                  char text[64];
                  std::snprintf(text, sizeof text, "%.6f %.6f %g", g[xspd].get().Real(), g[yspd].get().Real(),
                                g[freeze_time].get().Real());
                  speeds = text;
                  // Measured from the last queued target, not the scales.
                  AddGummy(1.2, 0.8, 2, 1);
                  const Value h = gummies[1];
                  std::snprintf(text, sizeof text, " %.6f %.6f", h[xspd].get().Real(), h[yspd].get().Real());
                  speeds += text;
              }),
              "");
    EXPECT_EQ(speeds, "0.050000 0.050000 0 0.000010 0.000010");
    // The three steps use up the hold of 3 while both entries stay queued; movement towards the
    // first target begins with the fourth step.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(step(), "");
        EXPECT_EQ(Number(r, "xgum"), 1) << i;
    }
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(step(), "");
        EXPECT_NEAR(Number(r, "xgum"), 1 + 0.05 * i, 1e-9) << i;
        EXPECT_NEAR(Number(r, "ygum"), 1 - 0.05 * i, 1e-9) << i;
    }
    // The second entry equals its start: reached in the next step, its hold
    // of 1 then keeps the shape one frame; relaxation follows.
    ASSERT_EQ(step(), "");
    // The step that reaches the second target sets the timer to that entry's hold. The next step
    // spends it and leaves the scale at 1.2, and the one after relaxes by 0.1 to 1.1.
    EXPECT_EQ(Number(r, "gummy_freeze_timer"), 1);
    ASSERT_EQ(step(), "");
    EXPECT_NEAR(Number(r, "xgum"), 1.2, 1e-9);
    ASSERT_EQ(step(), "");
    EXPECT_NEAR(Number(r, "xgum"), 1.1, 1e-9);
    // Culled: the spring stands still, the life clock counts, the latch clears.
    ASSERT_EQ(RunOn(r, [] {
                  skip_update = true;
                  death_state = integer(1);
                  death_time = 0;
                  forced_to_move = true;
              }),
              "");
    ASSERT_EQ(step(), "");
    EXPECT_NEAR(Number(r, "xgum"), 1.1, 1e-9);
    EXPECT_EQ(Number(r, "death_time"), 1);
    EXPECT_EQ(Number(r, "forced_to_move"), 0);
    // A count of no frames reaches the target in one step instead of
    // failing on a division by zero.
    ASSERT_EQ(RunOn(r, [] {
                  skip_update = false;
                  // Empties the queue and sets the scales to rest, because AddGummy measures from
                  // the last queued target if there is one and from the scales if not.
                  array_resize(gummies, 0);
                  gummy_freeze_timer = 0;
                  xgum = 1;
                  ygum = 1;
                  AddGummy(1.5, 0.5, 0);
                  // From its start to itself: no 0 / 0 for a step.
                  AddGummy(1.5, 0.5, 0);
              }),
              "");
    ASSERT_EQ(step(), "");
    EXPECT_NEAR(Number(r, "xgum"), 1.5, 1e-9);
    EXPECT_NEAR(Number(r, "ygum"), 0.5, 1e-9);
    // The second entry takes up this step, so the shape stays at 1.5 and 0.5 and does not relax
    // yet. Afterwards the queue is empty.
    ASSERT_EQ(step(), "");
    EXPECT_NEAR(Number(r, "xgum"), 1.5, 1e-9);
    EXPECT_NEAR(Number(r, "ygum"), 0.5, 1e-9);
    double queued = -1;
    ASSERT_EQ(RunOn(r, [&] { queued = Value(gummies).ArrayLength(); }), "");
    EXPECT_EQ(queued, 0);
}

// Each tick is written down as a letter, with capitals for true, so one string shows the whole
// sequence.
TEST_F(UpdateObjectsTest, AClockTellsWhenItsPeriodIsCompleted)
{
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    std::string ticks, error;
    ASSERT_EQ(RunOn(r, [&] {
                  const Value three = New(Value(Clock), 3);
                  // The state is true before the first tick and again whenever a period is
                  // complete. With a period of 3, ticks 3 and 6 answer true, and the seventh
                  // begins a new round.
                  ticks += three[GetState]().Truth() ? "S" : "s";
                  for (int i = 0; i < 7; ++i) {
                      ticks += three[Tick]().Truth() ? "T" : "f";
                      ticks += three[GetState]().Truth() ? "S" : "s";
                  }
                  ticks += " ";
                  const Value one = New(Value(Clock), 1);
                  // With a period of 1 every tick completes it. Passing undefined must act the
                  // same as passing nothing.
                  for (int i = 0; i < 3; ++i) ticks += one[Tick](undefined).Truth() ? "T" : "f";
                  ticks += " ";
                  // Made with a target alone, the entry has speeds of 1 and no hold.
                  const Value gummy = New(Value(GummyGus), 1.5, 0.5);
                  char text[64];
                  std::snprintf(text, sizeof text, "%g %g %g", gummy[xspd].get().Real(), gummy[yspd].get().Real(),
                                gummy[freeze_time].get().Real());
                  ticks += text;
              }),
              "");
    EXPECT_EQ(ticks, "SfsfsTSfsfsTSfs TTT 1 1 0");
    // A clock of no period is a script error the game reports.
    error = RunOn(r, [] { New(Value(Clock), 0)[Tick](); });
    EXPECT_NE(error.find("unable to mod by 0"), std::string::npos) << error;
}

TEST_F(UpdateObjectsTest, LifeStateQueriesLatchAndSleepRestartsOrAddsToThePause)
{
    CInstance* r = Make("ROOT_UPDATEABLE");
    ASSERT_NE(r, nullptr);
    std::string got;
    ASSERT_EQ(RunOn(r, [&] {
                  // Capital letters mean true. IsGoingToSleep holds in state 1 alone, IsAsleep in
                  // states 2 and 4; states 0 and 3 answer false to both.
                  for (int64_t s = 0; s <= 4; ++s) {
                      death_state = integer(s);
                      got += IsGoingToSleep().Truth() ? "G" : "g";
                      got += IsAsleep().Truth() ? "A" : "a";
                  }
                  got += " ";
                  ran_first_death_trigger = false;
                  // The state is still 4 from the loop. The first call answers true and sets the
                  // latch, so the second answers false; without the latch a one-time effect would
                  // repeat in every frame spent asleep.
                  got += JustSlept().Truth() ? "J" : "j";
                  got += JustSlept().Truth() ? "J" : "j";
                  got += " ";
                  // A counter that ran far below 0 tells the two forms apart: Sleep(5) sets it to
                  // 5, while Sleep(5, true) adds and gives -20 + 5 = -15. From 3 the adding form
                  // gives 8.
                  pause_frames = -20;
                  Sleep(5);
                  got += std::to_string(Value(pause_frames).Int()) + " ";
                  pause_frames = -20;
                  Sleep(5, true);
                  got += std::to_string(Value(pause_frames).Int()) + " ";
                  pause_frames = 3;
                  Sleep(5, true);
                  got += std::to_string(Value(pause_frames).Int()) + " ";
                  got += is_undefined(on_hit(1)).Truth() ? "u" : "v";
                  Reset(12, 34);
                  got += " " + std::to_string(Value(x).Int()) + "," + std::to_string(Value(y).Int());
              }),
              "");
    EXPECT_EQ(got, "gaGagAgagA Jj 5 -15 8 u 12,34");
}

// The object is far outside the view, in a level, and has a pause of its own, conditions that
// would cull or freeze an update object of the root kind. Its function still has to run in both
// frames.
TEST_F(UpdateObjectsTest, ASimpleUpdateObjectRunsItsFunctionEveryFrameWithoutCulling)
{
    CInstance* s = Make("SIMPLE_UPDATE", -5000, -5000);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(RunOn(s, [] {
                  // Bound to the instance, so that the log carries its id. The Update function is
                  // called without data, hence the "undefined" texts.
                  Update = method_builtin(self, LoggingCallback());
                  AddToForcedMovementEvents(LoggingCallback(), "forced"_s);
                  pause_frames = 2;
              }),
              "");
    ASSERT_EQ(RunOn(Manager(), [] { in_level = true; }), "");
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(RunOn(Manager(), [] { in_level = false; }), "");
    const std::string S = std::to_string(s->m_ID);
    EXPECT_EQ(Log, (std::vector<std::string>{"undefined:" + S, "forced:" + S, "undefined:" + S, "forced:" + S}));
    EXPECT_EQ(Number(s, "pause_frames"), 2) << "nothing counts it down";
}

// The example simple actor: its Update is handed over every frame (also off
// the view) and turns its unit speed a degree a frame; an example actor just
// ahead of it is pushed away from it and the screen shakes, a solid there
// is not pushed.
Var x_v{"x"}, y_v{"y"}, image_number_v{"image_number"};

TEST_F(UpdateObjectsTest, TheExampleActorCirclesAndPushesTheExampleActorAhead)
{
    // Reads a built-in variable such as x, by way of get(). The result stays NAN if the script
    // fails, and no comparison with NAN succeeds.
    const auto Built = [&](CInstance* inst, const Var& v) {
        double out = NAN;
        EXPECT_EQ(RunOn(inst, [&] { out = v.get().Real(); }), "") << v.name();
        return out;
    };
    // Positions are single precision in the engine.
    constexpr double kNear = 1e-4;
    CInstance* lone = Make("obj_example_actor_2", -3000, 300);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(Number(lone, "movedir"), 0);
    EXPECT_EQ(Number(lone, "ispeed"), 0.1);
    ASSERT_EQ(RunOn(Manager(), [] { in_level = true; }), "");
    ASSERT_TRUE(RunFrames(3));
    ASSERT_EQ(RunOn(Manager(), [] { in_level = false; }), "");
    // Follows the actor's path: the direction goes up one degree before each unit step, so the
    // three steps head 1, 2 and 3 degrees. The sine is subtracted because y grows downwards on the
    // screen.
    double ex = -3000, ey = 300;
    for (int k = 1; k <= 3; ++k) {
        ex += std::cos(k * M_PI / 180);
        ey -= std::sin(k * M_PI / 180);
    }
    EXPECT_EQ(Number(lone, "movedir"), 3);
    EXPECT_NEAR(Built(lone, x_v), ex, kNear);
    EXPECT_NEAR(Built(lone, y_v), ey, kNear);
    // Three frames at 0.1 give 0.3, wrapped by the sprite's frame count.
    EXPECT_NEAR(Number(lone, "iindex"), std::fmod(0.3, Built(lone, image_number_v)), kNear);
    EXPECT_EQ(Number(lone, "xscale"), 1);

    // A solid ahead is no example actor: no push, no shake.
    CInstance* a = Make("obj_example_actor_2", 600, 600);
    CInstance* solid = Make("obj_solid", 610, 600);
    const double shake_before = Number(Manager(), "ss_t");
    // The later check that the push raises the shake to at least 5 proves something only if it is
    // below 5 now.
    ASSERT_LT(shake_before, 5);
    ASSERT_EQ(RunOn(a, [] { Update(); }), "");
    EXPECT_EQ(Number(Manager(), "ss_t"), shake_before);
    // The solid does not stop the actor either: it moves its full unit step, at 1 degree.
    EXPECT_NEAR(Built(a, x_v), 600 + std::cos(M_PI / 180), kNear);
    ASSERT_EQ(RunOn(solid, [] { instance_destroy_b(); }), "");

    // An example actor down and to the right, 315 degrees from a's place
    // before it moves, gets that unit push on its own speeds.
    CInstance* b = Make("obj_example_actor_2", 610, 610);
    // The direct Update above moved a. It is put back so that b, 10 to the right and 10 down, lies
    // exactly on the diagonal, which the expected push of 0.7071 on each axis needs.
    ASSERT_EQ(RunOn(a, [] {
                  x_v = 600;
                  y_v = 600;
              }),
              "");
    ASSERT_EQ(RunOn(a, [] { Update(); }), "");
    EXPECT_NEAR(Number(b, "hspd"), std::cos(M_PI / 4), kNear);
    EXPECT_NEAR(Number(b, "vspd"), std::sin(M_PI / 4), kNear);
    EXPECT_GE(Number(Manager(), "ss_t"), 5);
    EXPECT_GE(Number(Manager(), "ss_mag"), 2);
    EXPECT_EQ(Built(b, x_v), 610) << "the pushed actor moves by its own Update";

    // Heading left, it faces left.
    SetNumber(a, "movedir", 170);
    ASSERT_EQ(RunOn(a, [] { Update(); }), "");
    EXPECT_LT(Number(a, "hspd"), 0);
    EXPECT_EQ(Number(a, "xscale"), -1);
}

// ---- the actor parent ----------------------------------------------------------------------



Var team_v{"team"}, owner_v{"owner"};

// Compares the actor right after Create with the same actor after ini, having disturbed its
// variables in between so that a value put back can be told from one never touched.
TEST_F(UpdateObjectsTest, AnActorStartsWithoutBoxesAndIniGivesItsStartingConditionAndAHurtbox)
{
    CInstance* a = Make("ACTOR", 40, 60);
    ASSERT_NE(a, nullptr);
    std::string before, after;
    ASSERT_EQ(RunOn(a, [&] {
                  // The -4 is noone: an actor has neither a hitbox nor a hurtbox until ini runs.
                  before = std::to_string(Value(death_state).Int()) + " " + std::to_string(Value(my_hitbox).Int()) +
                           " " + std::to_string(Value(my_hurtbox).Int()) + " " + std::to_string(Value(hspd).Int());
                  x = 100;
                  hspd = 3;
                  death_state = integer(DEAD);
                  ini();
                  const Value box = my_hurtbox;
                  after = std::to_string(Value(x).Int()) + "," + std::to_string(Value(y).Int()) + " " +
                          std::to_string(Value(hspd).Int()) + " " + std::to_string(Value(death_state).Int()) + " " +
                          std::to_string(Value(death_time).Int()) + " hitbox " + std::to_string(Value(my_hitbox).Int()) +
                          " team " + std::to_string(box[team_v].get().Int()) + " owned " +
                          (box[owner_v] == Value(id) ? "yes" : "no") + " int " +
                          (is_int64(box[team_v]).Truth() ? "yes" : "no");
              }),
              "");
    EXPECT_EQ(before, "0 -4 -4 0");
    EXPECT_EQ(after, "40,60 0 0 -1 hitbox -4 team 2 owned yes int yes");
    // Made during play: initialised on return, on "Instances" for layer -1;
    // a variable the struct gives survives unless ini sets it again.
    std::string made;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  // Of the two variables given, ignore_cull_test survives and hspd does not: ini
                  // sets the speed back to 0, so a starting speed has to be set after this call
                  // returns.
                  const Value inst = game::create_actor_instance(
                      10, 20, -1, game::ACTOR, Struct({{ignore_cull_test, true}, {hspd, 5}}));
                  with(inst, [&] {
                      made = std::to_string(Value(death_state).Int()) + " " + std::to_string(Value(death_time).Int()) +
                             " " + std::to_string(Value(hspd).Int()) + " " +
                             (Value(ignore_cull_test).Truth() ? "exempt" : "culled") + " " +
                             (instance_exists(my_hurtbox).Truth() ? "boxed" : "bare") + " " +
                             Value(layer_get_name(layer)).Text();
                  });
              }),
              "");
    EXPECT_EQ(made, "0 -1 0 exempt boxed Instances");
}

// Each note gives the state number and two answers, with capitals for true. IsDying holds in state
// 1, IsDead in states 2 and 4.
TEST_F(UpdateObjectsTest, KillActorWalksTheDeathStatesAndJustDiedFiresOnce)
{
    CInstance* a = Make("ACTOR");
    ASSERT_NE(a, nullptr);
    std::string got;
    ASSERT_EQ(RunOn(a, [&] {
                  auto note = [&] {
                      got += std::to_string(Value(death_state).Int());
                      got += IsDead().Truth() ? "D" : "d";
                      got += IsDying().Truth() ? "Y" : "y";
                      got += " ";
                  };
                  // The first kill leads to dying (1) and the second, while dying, to dead (2). A
                  // third changes nothing, so repeated hits cannot move the actor past 2.
                  KillActor();
                  note();
                  got += JustDied().Truth() ? "J" : "j";
                  got += JustDied().Truth() ? "J " : "j ";
                  KillActor();
                  note();
                  KillActor();
                  note();
                  ini();
                  // With true the actor skips dying and is dead at once. JustDied does not answer
                  // true afterwards on this path.
                  KillActor(true);
                  note();
                  got += JustDied().Truth() ? "J " : "j ";
                  death_state = integer(REZ);
                  // An actor that is coming back cannot be killed: the state stays 3.
                  KillActor();
                  note();
                  // State 4 also takes the hurtbox away, hides the actor and exempts it from
                  // culling.
                  DeactivateActor();
                  note();
                  got += std::to_string(Value(my_hurtbox).Int()) + (Value(visible).Truth() ? " shown" : " hidden");
                  got += Value(ignore_cull_test).Truth() ? " exempt" : " culled";
              }),
              "");
    EXPECT_EQ(got, "1dY Jj 2Dy 2Dy 2Dy j 3dy 4Dy -4 hidden exempt");
}

// The second call of the same step must have no effect, so x becomes 54 and not 58. The actor's
// own speeds, 1 and -2, are untouched by the forced move.
TEST_F(UpdateObjectsTest, ForceMoveMovesOncePerStepAndKeepsTheSpeeds)
{
    CInstance* a = Make("ACTOR", 50, 50);
    ASSERT_NE(a, nullptr);
    std::string got;
    ASSERT_EQ(RunOn(a, [&] {
                  hspd = 1;
                  vspd = -2;
                  ForceMove(4, 0);
                  ForceMove(4, 0);
                  got = std::to_string(Value(x).Int()) + " " + std::to_string(Value(hspd).Int()) + "," +
                        std::to_string(Value(vspd).Int());
              }),
              "");
    // The Step event clears forced_to_move, which allows the next forced move. It does not apply
    // hspd and vspd itself: x is still 54 and y rises from 50 by just the 3 asked for.
    ASSERT_EQ(RunOn(a, [&] { qvl_Object_ROOT_UPDATEABLE_Step_0(a, a); }), "");
    ASSERT_EQ(RunOn(a, [&] {
                  ForceMove(0, 3);
                  got += " " + std::to_string(Value(x).Int()) + "," + std::to_string(Value(y).Int());
              }),
              "");
    EXPECT_EQ(got, "54 1,-2 54,53");
}

TEST_F(UpdateObjectsTest, UpdateBboxesPlacesTheBoxesAndTurnsOnlyTheirSigns)
{
    CInstance* a = Make("ACTOR", 50, 50);
    ASSERT_NE(a, nullptr);
    std::string got;
    ASSERT_EQ(RunOn(a, [&] {
                  // Has to be set before ini, as ini decides there whether to make a hitbox. The
                  // scale is set first too, so that both boxes get the width 2.
                  has_ini_hitbox = true;
                  image_xscale = 2;
                  ini();
                  hit_x_offset = 8;
                  hurt_y_offset = -4;
                  hit_cooldown = 9;
                  // Set to 0 so the notes can show when the cooldown of 9 reaches the hurtbox: the
                  // plain call leaves 0, and the call with true copies the 9.
                  my_hurtbox[pause_frames] = 0;
                  auto note = [&] {
                      const Value hit = my_hitbox, hurt = my_hurtbox;
                      char text[96];
                      std::snprintf(text, sizeof text, "%g,%g %g | %g,%g %g %g; ", hit[x].get().Real(),
                                    hit[y].get().Real(), hit[image_xscale].get().Real(), hurt[x].get().Real(),
                                    hurt[y].get().Real(), hurt[image_xscale].get().Real(),
                                    hurt[pause_frames].get().Real());
                      got += text;
                  };
                  xscale = -1;
                  // With xscale -1 the x offset is mirrored: 50 + 8 * -1 = 42. The y offset is
                  // not, 50 - 4 = 46. The boxes' scale keeps its size of 2 and takes the sign,
                  // giving -2.
                  update_bboxes();
                  note();
                  update_bboxes(true);
                  note();
                  xscale = 0;
                  update_bboxes();
                  note();
                  update_bboxes();
                  note();
              }),
              "");
    EXPECT_EQ(got, "42,50 -2 | 50,46 -2 0; 42,50 -2 | 50,46 -2 9; 50,50 2 | 50,46 2 9; 50,50 -2 | 50,46 -2 9; ");
}

TEST_F(UpdateObjectsTest, TheRoomStartRunsIniOnceForEachActorWhoseReviveStateAsksForIt)
{
    CInstance* placed = Make("ACTOR", 30, 30);
    CInstance* kept = Make("ACTOR", 70, 30);
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(kept, nullptr);
    // The two actors differ in this one value, so it alone explains why ini runs for one and not
    // for the other.
    ASSERT_EQ(RunOn(kept, [] { revive_state = integer(0); }), "");
    const int32_t boxes_before = static_cast<int32_t>(Instances("HURTBOX").size());
    CInstance* qv = Manager();
    // The manager's room start event is called directly, in the title room, so no change of room
    // is needed.
    ASSERT_EQ(RunOn(qv, [&] { qvl_Object_QV_Other_4(qv, qv); }), "");
    // Create leaves death_time at 0 and ini sets it to -1, which makes it a sign of whether ini
    // ran. The one extra hurtbox confirms it: two would mean that ini ran for both actors or twice
    // for one.
    EXPECT_EQ(Number(placed, "death_time"), -1) << "ini ran";
    EXPECT_EQ(Number(kept, "death_time"), 0) << "ini did not run";
    EXPECT_EQ(static_cast<int32_t>(Instances("HURTBOX").size()), boxes_before + 1);
    std::string components;
    ASSERT_EQ(RunOn(placed, [&] {
                  components = std::to_string(Value(Components[room_start][components_array]).ArrayLength()) + " " +
                               std::to_string(Value(Components[tumbo_rez][components_array]).ArrayLength()) + " " +
                               std::to_string(Value(Components[rez][components_array]).ArrayLength());
              }),
              "");
    // The actor has one component for the room start and one for the player's return, and none for
    // its own.
    EXPECT_EQ(components, "1 1 0");
}

TEST_F(UpdateObjectsTest, IncreaseComboCountsOnlyWhatThePredicateAccepts)
{
    CInstance* a = Make("ACTOR");
    ASSERT_NE(a, nullptr);
    double combos[3] = {-1, -1, -1};
    ASSERT_EQ(RunOn(Manager(), [] { combo = 0; }), "");
    ASSERT_EQ(RunOn(a, [&] {
                  // The default combo_added counts nothing, so the combo stays 0.
                  IncreaseCombo(0, noone);
                  combos[0] = Value(Value(game::QV)[combo]).Real();
                  // A number counts as true only above 0.5, so 0.5 is still false. The logging
                  // callback stands in as the predicate to show that it is not even called.
                  combo_added = 0.5;
                  combo_predicate = LoggingCallback();
                  IncreaseCombo(0, noone);
                  combos[1] = Value(Value(game::QV)[combo]).Real();
                  combo_added = 2;
                  Value accept;
                  MakeMethod(
                      &accept.v,
                      [](CInstance*, CInstance*, RValue* r, int, RValue**) -> RValue* {
                          r->flags = 0;
                          r->InitBool(true);
                          return r;
                      },
                      nullptr);
                  combo_predicate = accept;
                  // The predicate answers true for any hit, so the whole combo_added goes in: 0 +
                  // 2 = 2.
                  IncreaseCombo(combo_predicate, noone);
                  combos[2] = Value(Value(game::QV)[combo]).Real();
              }),
              "");
    EXPECT_EQ(combos[0], 0);
    EXPECT_EQ(combos[1], 0);
    EXPECT_TRUE(Log.empty()) << "combo_added 0.5 never asks the predicate";
    EXPECT_EQ(combos[2], 2);
}

// ---- sprite data bindings --------------------------------------------------------------------

Var sprite_v{"sprite"}, hurtmask_v{"hurtmask"};

TEST_F(UpdateObjectsTest, AnimateActorAdvancesAndWrapsTheActorsOwnFrame)
{
    CInstance* a = Make("ACTOR");
    ASSERT_NE(a, nullptr);
    double frames = 0;
    ASSERT_EQ(RunOn(a, [&] {
                  sprite_index = asset_get_index_b("spr_run"_s);
                  frames = Value(image_number).Real();
              }),
              "");
    // The table below needs several frames: with a single one the "within" case, from 1 to 1.5,
    // would wrap.
    ASSERT_GT(frames, 1);
    const double n = frames;
    struct Case {
        const char* what;
        double index, speed;
        bool with_undefined;
        double after, old;
        bool wrapped;
    };
    // The new index is index plus speed, moved back by at most one frame count n. Past the end, n
    // - 0.1 + 0.25 = n + 0.15 becomes 0.15; far below zero, -(n + 2) + n leaves -2. The old index
    // keeps the sum before the wrap. The last case stays negative because a value that close to 0
    // compares as equal to it.
    const Case cases[] = {
        {"past the end", n - 0.1, 0.25, false, 0.15, n + 0.15, true},
        {"exactly the end", n - 1, 1, true, 0, n, true},
        {"within", 1, 0.5, false, 1.5, 1.5, false},
        {"below zero", 0.1, -0.2, false, n - 0.1, -0.1, true},
        {"far below zero, one addition", 0, -(n + 2), false, -2, -(n + 2), true},
        {"a hair below zero is zero", 0, -0.000001, false, -0.000001, -0.000001, false},
    };
    for (const Case& c : cases) {
        double after = 0, old = 0;
        bool wrapped = false;
        ASSERT_EQ(RunOn(a, [&] {
                      iindex = c.index;
                      ispeed = c.speed;
                      wrapped = (c.with_undefined ? game::animate_actor(undefined) : game::animate_actor()).Truth();
                      after = Value(iindex).Real();
                      old = Value(old_iindex).Real();
                  }),
                  "")
            << c.what;
        EXPECT_NEAR(after, c.after, 1e-9) << c.what;
        EXPECT_NEAR(old, c.old, 1e-9) << c.what;
        EXPECT_EQ(wrapped, c.wrapped) << c.what;
    }
    // No frames: nothing changes.
    bool wrapped = true;
    ASSERT_EQ(RunOn(a, [&] {
                  // Without a sprite there are no frames to wrap by. The function returns false
                  // before it writes either index, so the odd values 2 and 7 have to survive.
                  sprite_index = -1;
                  iindex = 2;
                  old_iindex = 7;
                  wrapped = game::animate_actor().Truth();
              }),
              "");
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(Number(a, "iindex"), 2);
    EXPECT_EQ(Number(a, "old_iindex"), 7);
}

TEST_F(UpdateObjectsTest, BindingsCarryTheirStatesSpriteAndSwitchTheActorOnce)
{
    CInstance* a = Make("ACTOR");
    ASSERT_NE(a, nullptr);
    std::string got;
    ASSERT_EQ(RunOn(a, [&] {
                  const Value run = asset_get_index_b("spr_run"_s), idle = asset_get_index_b("spr_idle"_s);
                  // The binding takes starts_combo from this value when it is generated, which is
                  // why it is changed between the two calls.
                  can_start_combo = true;
                  const Value b = game::generate_binding_with_sdata("approach"_s, run);
                  got += b[hurtmask_v] == run ? "mask=sprite " : "mask? ";
                  got += Value(b[starts_combo]).Truth() ? "combo " : "nocombo ";
                  // A binding can be called like the function it names: approach from 1 towards 5
                  // by 2 gives 3.
                  got += std::to_string(Value(b(1, 5, 2)).Int()) + " ";
                  can_start_combo = false;
                  // A second request for the same state on the same actor returns the same binding
                  // and overwrites its data, so b changes as well. Code that holds on to an
                  // earlier binding sees the new sprite.
                  const Value again = game::generate_binding_with_sdata("approach"_s, idle, undefined, run);
                  got += again == b ? "same " : "new ";
                  got += Value(again[sprite_v]) == idle && again[hurtmask_v] == run ? "overwritten " : "kept ";
                  got += Value(again[starts_combo]).Truth() ? "combo " : "nocombo ";
                  // The state's sprite shown once: a second call keeps the frame.
                  state = again;
                  sprite_index = run;
                  iindex = 3;
                  starts_combo = true;
                  // The sprite differs from the binding's, so this call switches it, sets the
                  // frame to 0 and takes over the binding's starts_combo, false.
                  game::set_sprite_data();
                  got += (Value(sprite_index) == idle ? "idle " : "? ") + std::to_string(Value(iindex).Int()) +
                         (Value(starts_combo).Truth() ? " combo " : " nocombo ");
                  iindex = 2;
                  // The sprite already matches, so the frame stays 2. A reset here would hold an
                  // animation at its first frame if the call is made every step.
                  game::set_sprite_data();
                  got += std::to_string(Value(iindex).Int());
              }),
              "");
    EXPECT_EQ(got, "mask=sprite combo 3 same overwritten nocombo idle 0 nocombo 2");
    const std::string error = RunOn(a, [] { game::generate_binding_with_sdata("no_such_state"_s, 1); });
    EXPECT_NE(error.find("no script function is named \"no_such_state\""), std::string::npos) << error;
}

// ---- the block and always-update parents -----------------------------------------------------

Builtin layer_get_id_b{"layer_get_id"}, layer_get_depth_b{"layer_get_depth"}, instance_number_b{"instance_number"};
Var blocks_destroyed_v{"blocks_destroyed"};

// Inherits the shared game and its clean-up, so blocks made here are destroyed at the end of each
// test as well.
class BlockTest : public UpdateObjectsTest {
protected:
    // A block twice the reference block's width, made by the manager.
    CInstance* MakeBlock(double px, double py)
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_depth_b(
                          px, py, 0, game::BLOCK, Struct({{sprite_index, game::spr_solid}, {image_xscale, 2}}));
                      made = InstanceById(i.Int());
                  }),
                  "");
        return made;
    }
};

// Follows one block through ini, death and ini again, with a second block to show that the layer
// is shared.
TEST_F(BlockTest, TheSolidIsMadeOnceOnTheSolidsLayerAndComesBackWithIni)
{
    CInstance* b = MakeBlock(64, 64);
    CInstance* c = MakeBlock(96, 64);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    std::string got;
    ASSERT_EQ(RunOn(b, [&] {
                  got += std::to_string(Value(layer_get_depth_b(layer_solids)).Int()) + " ";
                  got += Value(layer_solids) == Value(c->m_ID > 0 ? layer_get_id_b("solids"_s) : 0) ? "one " : "two ";
                  got += Value(c->m_ID)[layer_solids] == Value(layer_solids) ? "shared " : "apart ";
                  ini();
                  const Value solid = my_solid;
                  // The solid takes the block's scale, 2 x 1, and so covers the same area.
                  got += std::to_string(Value(solid[image_xscale]).Int()) + "x" +
                         std::to_string(Value(solid[image_yscale]).Int()) + " ";
                  got += Value(solid[layer]) == Value(layer_solids) ? "on solids " : "elsewhere ";
                  const int32_t solids = instance_number_b(game::obj_solid).Int();
                  KillActor();
                  got += std::to_string(Value(death_state).Int()) + " ";
                  // The count is relative to the one taken before the kill, since the other block
                  // may have a solid too. Death takes this block's solid out of the count, and ini
                  // brings back the same instance instead of making another: -1, then 0.
                  got += std::to_string(instance_number_b(game::obj_solid).Int() - solids) + " ";
                  ini();
                  got += Value(my_solid) == solid ? "same " : "new ";
                  got += std::to_string(instance_number_b(game::obj_solid).Int() - solids);
              }),
              "");
    EXPECT_EQ(got, "-1000 one shared 2x1 on solids 1 -1 same 0");
}

TEST_F(BlockTest, EveryBlockPlacedInALevelRoomIsInitialisedOnceAtItsStart)
{
    ASSERT_EQ(RunOn(Manager(), [&] { room_goto(game::rm_w1_l1_00); }), "");
    // The change of room takes effect in a later frame, so frames are run until the name matches,
    // ten at the most. From here on the game is no longer in the title room, and TearDown will not
    // keep it.
    for (int i = 0; i < 10 && CurrentRoomName() != "rm_w1_l1_00"; ++i) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(CurrentRoomName(), "rm_w1_l1_00");
    ASSERT_TRUE(RunFrames(2));
    const std::vector<CInstance*> blocks = Instances("BLOCK");
    ASSERT_FALSE(blocks.empty());
    std::vector<int32_t> solids;
    for (CInstance* b : blocks) {
        std::string got;
        ASSERT_EQ(RunOn(b, [&] {
                      got = std::to_string(Value(Components[room_start][components_array]).ArrayLength()) + " " +
                            std::to_string(Value(death_state).Int()) + " " +
                            std::to_string(Value(death_time).Int()) + " " +
                            (instance_exists(my_hurtbox).Truth() ? "boxed" : "bare");
                      if (Value(has_solid).Truth()) solids.push_back(Value(my_solid).Int());
                  }),
                  "");
        // One room start component, alive, death_time -1 as ini leaves it, and a hurtbox. Two
        // components would mean that the set-up was done twice.
        EXPECT_EQ(got, "1 0 -1 boxed") << "block " << b->m_ID;
    }
    // One solid for each block that has one, each its own.
    std::sort(solids.begin(), solids.end());
    EXPECT_EQ(std::adjacent_find(solids.begin(), solids.end()), solids.end());
    for (int32_t id : solids) EXPECT_NE(InstanceById(id), nullptr) << id;
}

TEST_F(BlockTest, TheStandardStepsCountOneBrokenBlockOnceTheSquashesHavePlayed)
{
    CInstance* b = MakeBlock(64, 64);
    ASSERT_NE(b, nullptr);
    // A bare struct with the one counter the steps touch stands in for the manager's data;
    // TearDown restores the real one.
    ASSERT_EQ(RunOn(Manager(), [] { data = Struct({{blocks_destroyed_v, 0}}); }), "");
    std::string got;
    ASSERT_EQ(RunOn(b, [&] {
                  ini();
                  KillActor();
                  // A queued squash holds the block in its dying state, still visible. Once the
                  // queue is empty the next call moves it to 2 and hides it, and on_dead_standard
                  // then counts it and moves on to 4.
                  push_gummy_stack(1.2, 0.8);
                  on_dying_standard();
                  got += std::to_string(Value(death_state).Int()) + (Value(visible).Truth() ? " shown " : " hidden ");
                  array_resize(gummies, 0);
                  on_dying_standard();
                  got += std::to_string(Value(death_state).Int()) + (Value(visible).Truth() ? " shown " : " hidden ");
                  on_dead_standard();
                  got += std::to_string(Value(death_state).Int()) + " ";
                  got += std::to_string(Value(Value(game::QV)[data])[blocks_destroyed_v].get().Int());
              }),
              "");
    EXPECT_EQ(got, "1 shown 2 hidden 4 1");
}

TEST_F(BlockTest, ABlockThatDoesNotRespawnIsSetUpOnlyAtTheRoomStart)
{
    CInstance* b = MakeBlock(64, 64);
    ASSERT_NE(b, nullptr);
    std::string got;
    ASSERT_EQ(RunOn(b, [&] {
                  respawns = false;
                  death_state = integer(DEAD);
                  {
                      // Tells the code that it runs in a Step event (3, 0). Here ini must leave a
                      // dead block that does not respawn as it is. Under the room start event (7,
                      // 4) below, the same call sets it up.
                      EventIdentityScope step(3, 0, -1);
                      ini();
                  }
                  got += std::to_string(Value(death_state).Int()) + " ";
                  {
                      EventIdentityScope room_start(7, 4, -1);
                      ini();
                  }
                  got += std::to_string(Value(death_state).Int());
              }),
              "");
    EXPECT_EQ(got, "2 0");
}

TEST_F(BlockTest, OnlyThePlayersHitsCountAndOnlyWhenAComboCanStartOrRuns)
{
    CInstance* b = MakeBlock(64, 64);
    CInstance* player = Make("obj_tumbo");
    CInstance* enemy = Make("ACTOR");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    struct Case {
        const char* what;
        bool starts;
        double running;
        CInstance* attacker;
        double after;
    };
    // Two conditions have to hold together: the attacker is the player, and either the block may
    // start a combo or one is running. The enemy case meets the second condition in both ways and
    // still adds nothing.
    const Case cases[] = {
        {"player, no combo", false, 0, player, 0},
        {"player, combo running", false, 3, player, 4},
        {"player, may start", true, 0, player, 1},
        {"enemy, combo running", true, 3, enemy, 3},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RunOn(Manager(), [&] { combo = c.running; }), "");
        ASSERT_EQ(RunOn(b, [&] {
                      starts_combo = c.starts;
                      IncreaseCombo(0, Value(instance_ref(c.attacker->m_ID)));
                  }),
                  "");
        EXPECT_EQ(Number(Manager(), "combo"), c.after) << c.what;
    }
}

// Sets the pause on the manager, not on the object. The object's Update goes on during it, while
// its forced movement component does not run until the pause is gone.
TEST_F(UpdateObjectsTest, AnAlwaysUpdateObjectRunsThroughTheManagersHitStop)
{
    CInstance* a = Make("ALWAYS_UPDATE", -5000, -5000);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(RunOn(a, [] {
                  Update = method_builtin(self, LoggingCallback());
                  AddToForcedMovementEvents(LoggingCallback(), "forced"_s);
              }),
              "");
    ASSERT_EQ(RunOn(Manager(), [] { pause_frames = 3; }), "");
    ASSERT_TRUE(RunFrames(1));
    const std::string A = std::to_string(a->m_ID);
    EXPECT_EQ(Log, (std::vector<std::string>{"undefined:" + A})) << "the forced move waits for the hit-stop";
    ASSERT_EQ(RunOn(Manager(), [] { pause_frames = 0; }), "");
    // Cleared so that the next comparison covers the frame without a pause alone.
    Log.clear();
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Log, (std::vector<std::string>{"undefined:" + A, "forced:" + A}));
}

// ---- onions ----------------------------------------------------------------------------------

// What the level data's five onion counters were given, by counter.
double Booked[5];

// A native method here is a plain function and cannot capture anything, so the counter it books in
// is a template argument and each of the methods gets its own instance of the function.
template <int K>
RValue* Book(CInstance*, CInstance*, RValue* r, int argc, RValue** args)
{
    // Adds and does not assign, so a counter called twice for the same onions would show 6 instead
    // of 3.
    if (argc > 0) Booked[K] += RValue_AsReal(*args[0]);
    r->flags = 0;
    r->kind = KIND_UNDEFINED;
    r->v64 = 0;
    return r;
}

Var AddToCurrentOnionCount_v{"AddToCurrentOnionCount"}, AddToTotalOnionsCollected_v{"AddToTotalOnionsCollected"},
    AddToLevelOnionsCollected_v{"AddToLevelOnionsCollected"}, AddToOnionsCashedOut_v{"AddToOnionsCashedOut"},
    AddToOnionsSpawned_v{"AddToOnionsSpawned"}, die_timer_v{"die_timer"}, wait_v{"wait"};

TEST_F(UpdateObjectsTest, AddOnionsBooksEachKindOfOnionInItsCounters)
{
    ASSERT_EQ(RunOn(Manager(), [] {
                  Value methods[5];
                  MakeMethod(&methods[0].v, &Book<0>, nullptr);
                  MakeMethod(&methods[1].v, &Book<1>, nullptr);
                  MakeMethod(&methods[2].v, &Book<2>, nullptr);
                  MakeMethod(&methods[3].v, &Book<3>, nullptr);
                  MakeMethod(&methods[4].v, &Book<4>, nullptr);
                  // The manager's data is replaced by a struct that has just the counting methods,
                  // so the test sees each call; TearDown puts the real data back.
                  data = Struct({{AddToCurrentOnionCount_v, methods[0]},
                                 {AddToTotalOnionsCollected_v, methods[1]},
                                 {AddToLevelOnionsCollected_v, methods[2]},
                                 {AddToOnionsCashedOut_v, methods[3]},
                                 {AddToOnionsSpawned_v, methods[4]}});
              }),
              "");
    struct Case {
        const char* what;
        // A function and not a list, so that the script values are made inside RunOn at the time
        // of the call.
        std::vector<Value> (*arguments)();
        double level, cashed, spawned;
    };
    // The current and total counters get the 3 in every case. The third flag counts only together
    // with the second: {3, false, true} is booked like placed onions, in the level counter.
    const Case cases[] = {
        {"placed", [] { return std::vector<Value>{3}; }, 3, 0, 0},
        {"extra", [] { return std::vector<Value>{3, true}; }, 0, 0, 3},
        {"cash-out", [] { return std::vector<Value>{3, true, true}; }, 0, 3, 0},
        {"cash-out without extra", [] { return std::vector<Value>{3, false, true}; }, 3, 0, 0},
    };
    for (const Case& c : cases) {
        for (double& b : Booked) b = 0;
        // Set back to 1 for each case, as every call has to raise it to 1.25 by itself.
        ASSERT_EQ(RunOn(Manager(), [&] { hud_onion_scale = 1; }), "");
        CInstance* caller = Make("ACTOR");
        ASSERT_EQ(RunOn(caller, [&] {
                      const std::vector<Value> a = c.arguments();
                      // Called with exactly as many arguments as the case has, so the function's
                      // own defaults are tested.
                      if (a.size() == 1) game::add_onions(a[0]);
                      if (a.size() == 2) game::add_onions(a[0], a[1]);
                      if (a.size() == 3) game::add_onions(a[0], a[1], a[2]);
                  }),
                  "")
            << c.what;
        EXPECT_EQ(Booked[0], 3) << c.what;
        EXPECT_EQ(Booked[1], 3) << c.what;
        EXPECT_EQ(Booked[2], c.level) << c.what;
        EXPECT_EQ(Booked[3], c.cashed) << c.what;
        EXPECT_EQ(Booked[4], c.spawned) << c.what;
        EXPECT_EQ(Number(Manager(), "hud_onion_scale"), 1.25) << c.what;
    }
}

TEST_F(UpdateObjectsTest, DroppedOnionsFlyUpwardsWithinTheirConeFromAboveTheCaller)
{
    CInstance* caller = nullptr;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  caller = InstanceById(game::create_actor_instance(200, 100, -1, game::ACTOR).Int());
              }),
              "");
    ASSERT_NE(caller, nullptr);
    // Only onions made after this count are looked at, so any that were already there do not
    // matter.
    const size_t before = Instances("obj_onion_dropped").size();
    ASSERT_EQ(RunOn(caller, [] {
                  game::spawn_dropped_onions(5);
                  game::spawn_dropped_onions(2.9, 6, 30, 50);
                  game::spawn_dropped_onions(0);
                  game::spawn_dropped_onions(1, 4, 0);
              }),
              "");
    const std::vector<CInstance*> onions = Instances("obj_onion_dropped");
    // The calls make 5, 2, 0 and 1 onions: the 2.9 is cut down to 2, and a count of 0 makes none.
    ASSERT_EQ(onions.size(), before + 8);
    for (size_t k = before; k < onions.size(); ++k) {
        CInstance* o = onions[k];
        const size_t nth = k - before;
        // Onions 0 to 4 use the defaults, speed 4 and up to 90 degrees to either side. Onions 5
        // and 6 come from the second call, with 6 and 30, and onion 7 from the last, with 4 and 0.
        // This relies on the instances being listed in the order they were made.
        const double speed = nth < 5 || nth == 7 ? 4 : 6, spread = nth < 5 ? 90 : (nth < 7 ? 30 : 0);
        const double h = Number(o, "hspd"), v = Number(o, "vspd");
        // The engine's trigonometry is good to about 1e-7.
        EXPECT_NEAR(std::hypot(h, v), speed, 1e-5) << nth;
        // Straight left (180) comes out of atan2 as -180 when vspd is +0.
        double angle = std::atan2(-v, h) * 180 / M_PI;
        if (angle <= -90) angle += 360;
        EXPECT_NEAR(angle, std::round(angle), 1e-4) << nth << " a whole number of degrees";
        EXPECT_LE(std::fabs(angle - 90), spread + 1e-4) << nth;
        double ox = 0, oy = 0;
        ASSERT_EQ(RunOn(o, [&] {
                      ox = Value(x).Real();
                      oy = Value(y).Real();
                  }),
                  "");
        EXPECT_EQ(ox, 200) << nth;
        // The onions start 8 above the caller: 100 - 8 = 92.
        EXPECT_EQ(oy, 92) << nth;
        EXPECT_EQ(Number(o, "die_timer"), nth < 5 ? 120 : (nth < 7 ? 50 : 120)) << nth;
        EXPECT_EQ(Number(o, "wait"), 10) << nth;
    }
    // With a spread of 0 the last onion has no choice of direction and flies straight up at speed
    // 4.
    EXPECT_NEAR(Number(onions.back(), "hspd"), 0, 1e-5);
    EXPECT_NEAR(Number(onions.back(), "vspd"), -4, 1e-5);
}

TEST_F(UpdateObjectsTest, SpawnRandomPlacesInsideTheViewIncludingOnlyItsTopLeftEdge)
{
    ASSERT_EQ(RunOn(Manager(), [] {
                  const Value cam = view_get_camera_b(0);
                  camera_set_view_pos_b(cam, 100, 50);
                  camera_set_view_size_b(cam, 320, 180);
              }),
              "");
    // The places are random, so many are drawn. With the view set above they must lie in 100 <= x
    // < 420 and 50 <= y < 230; the far edges, 100 + 320 and 50 + 180, are excluded.
    for (int i = 0; i < 200; ++i) {
        double px = 0, py = 0;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value made = game::spawn_random(game::ACTOR, "Instances"_s);
                      with(made, [&] {
                          px = Value(x).Real();
                          py = Value(y).Real();
                      });
                      // Destroyed at once, so the actors do not pile up over the 200 rounds.
                      instance_destroy_b(made);
                  }),
                  "");
        ASSERT_GE(px, 100);
        ASSERT_LT(px, 420);
        ASSERT_GE(py, 50);
        ASSERT_LT(py, 230);
    }
}

} // namespace

} // namespace update_objects_test
