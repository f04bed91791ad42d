// The game manager QV on the sample game as it ships: the boot with no, a
// valid or a damaged save file; the state after the full start-up; a later
// manager's end; the per-step order of the update lists and the hit-stop;
// the level flow's decisions and the fader's cycle; room start and end in a
// playing room; the networking hook and the game-end save.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Base/EventContext.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/support/ConsoleCapture.h"

namespace manager_test {

namespace {

using namespace kit;
using save_test::Class;
using save_test::SaveFixture;

// A handle holds just a name. It resolves against the instance in scope, so a test reads or writes
// these inside RunOn, or under a ScopeGuard as PushesMore does. The same handles also serve as
// keys into structs, as in data[onions_collected], and as callable methods, as in ChangeLevel().
Var cam_w{"cam_w"}, cam_h{"cam_h"}, cam_w_orig{"cam_w_orig"}, cam_h_orig{"cam_h_orig"},
    cam_deadzone_left{"cam_deadzone_left"}, cam_deadzone_right{"cam_deadzone_right"},
    cam_deadzone_top{"cam_deadzone_top"}, cam_deadzone_bottom{"cam_deadzone_bottom"}, camera_mode{"camera_mode"},
    loaded{"loaded"}, devroom_goto{"devroom_goto"}, player_lives{"player_lives"}, carts{"carts"},
    old_carts{"old_carts"}, data{"data"}, pause_frames{"pause_frames"}, in_level_transition{"in_level_transition"},
    is_system_paused{"is_system_paused"}, ran_room_start{"ran_room_start"}, working_tiles{"working_tiles"},
    level_complete{"level_complete"}, zone_index{"zone_index"}, no_hit{"no_hit"}, pacifist{"pacifist"},
    current_level{"current_level"}, saveid{"saveid"}, qv_cam_state_stack{"qv_cam_state_stack"},
    fixed_pos{"fixed_pos"}, room_start_cbs{"room_start_cbs"}, show_hud{"show_hud"}, rl_async{"rl_async"};
Var first_update_cbs{"first_update_cbs"}, always_update_cbs{"always_update_cbs"}, tumbo_update{"tumbo_update"},
    hitbox_update_cbs{"hitbox_update_cbs"}, hurtbox_update_cbs{"hurtbox_update_cbs"}, respawn_cbs{"respawn_cbs"},
    premain_update_cbs{"premain_update_cbs"}, main_update_cbs{"main_update_cbs"},
    movement_update_cbs{"movement_update_cbs"}, forced_movement_update_cbs{"forced_movement_update_cbs"},
    post_move_update_cbs{"post_move_update_cbs"}, dying_cbs{"dying_cbs"}, death_cbs{"death_cbs"},
    player_dying_cbs{"player_dying_cbs"}, player_dead_cbs{"player_dead_cbs"},
    player_respawn_cbs{"player_respawn_cbs"}, on_wake_cbs{"on_wake_cbs"};
Var normalize_carts{"normalize_carts"}, ChangeLevel{"ChangeLevel"}, RestartLevel{"RestartLevel"},
    GetStageLevelCollectedOnions{"GetStageLevelCollectedOnions"}, onions_collected{"onions_collected"},
    RoomIni{"RoomIni"}, Update{"Update"}, PushLookat{"PushLookat"}, save{"save"}, music_gain{"music_gain"},
    selected_lang{"selected_lang"}, Serialize{"Serialize"};
Var subzone{"subzone"}, x_pos{"x_pos"}, y_pos{"y_pos"}, fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"},
    wait{"wait"}, state{"state"}, callback{"callback"}, __state{"__state"}, __default_font{"__default_font"},
    __font_data_map{"__font_data_map"}, tilemap{"tilemap"}, layer_id{"layer_id"};

// The string is what is looked up; the C++ name is free to differ, as it also does for the
// builtins ending in _b below.
Var layer_v{"layer"};
// This lives in the global scope, not on the manager, so a test that raises it in the shared game
// has to lower it again itself.
GlobalVar crash_page{"crash_page"};

Builtin instance_create_depth{"instance_create_depth"}, instance_number{"instance_number"},
    array_length{"array_length"}, array_push{"array_push"}, is_array{"is_array"}, is_instanceof{"is_instanceof"},
    room_goto{"room_goto"}, asset_get_index{"asset_get_index"}, layer_exists{"layer_exists"},
    layer_get_depth{"layer_get_depth"}, layer_create_b{"layer_create"}, layer_destroy_b{"layer_destroy"},
    layer_add_instance_b{"layer_add_instance"}, instance_find_b{"instance_find"}, layer_get_name_b{"layer_get_name"}, json_stringify{"json_stringify"}, string_of{"string"}, ds_map_find_value{"ds_map_find_value"}, gc_collect{"gc_collect"};

// The fonts the start-up bakes.
const char* const kBakedFonts[] = {"fnt_small_shadow", "fnt_small_shadow_jp", "fnt_small_shadow_ch",
                                   "fnt_small_shadow_ru", "fnt_shadow_ko",      "fnt_shadow",
                                   "fnt_shadow_jp",      "fnt_combo",          "fnt_combo_jp",
                                   "fnt_wack",           "fnt_wack_credits"};

// A test starts in one of two ways: BootSample for a game of its own, or Shared for the common
// one. A test that leaves more behind than Shared puts back, such as a changed entry inside a
// struct, must undo that itself.
class ManagerTest : public ManagerGame {
protected:
    // The tests that stay in the title room share one booted game (the boot
    // is most of a test's time): what a test made goes at its end and the
    // manager's pause, and the variables named, are put back.
    bool Shared(std::vector<Var*> vars = {})
    {
        // pause_frames is put back for each user of the shared game because the hit-stop test
        // leaves it at -1 and a leftover positive value would skip lists in a later test. The
        // vector is taken by value, so the caller's own list does not grow.
        vars.push_back(&pause_frames);
        return StartShared([&] { return BootSample(); }, vars);
    }
    // The manager's variable as a number.
    double Num(const Var& v)
    {
        // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a
        // value. If the read fails, the failure is recorded and 0 comes back, so a caller's
        // comparison with 0 may still pass beside it.
        double out = 0;
        EXPECT_EQ(RunOn(Manager(), [&] { out = Value(v).Real(); }), "");
        return out;
    }
    // Runs frames until the room is the one named (at most n); whether it is.
    bool RunUntilRoom(const std::string& name, int n = 200)
    {
        // The name is tested before each frame, so no frame runs when the room is already the
        // current one. A frame that fails ends the wait at once instead of using up the remaining
        // tries.
        for (int i = 0; i < n && CurrentRoomName() != name; ++i) {
            if (!RunFrames(1)) return false;
        }
        // Compared once more because the n-th frame may be the one that made the switch, after the
        // loop's last test of the name.
        return CurrentRoomName() == name;
    }
};

TEST_F(ManagerTest, TheGameBootsToTheTitleWithOneManagerWhateverTheSaveFile)
{
    struct Case {
        const char* name;
        const char* file; // a committed save, or none
    };
    for (const Case& c : {Case{"no save", nullptr}, Case{"a valid save", "version1.onion"},
                          Case{"a damaged save", "truncated.onion"}}) {
        SCOPED_TRACE(c.name);
        // The save has to be in place before the boot, which is when the game reads it.
        if (c.file != nullptr) WriteSave(SaveFixture(c.file));
        // Capturing starts ahead of the boot because the room switch looked for below is printed
        // during it.
        ConsoleCapture console;
        ASSERT_TRUE(BootSample());
        EXPECT_TRUE(console.Contains("Room switch from rm_init to rm_boot")) << "the first manager leaves at once";
        EXPECT_EQ(Instances("QV").size(), 1u);
        EXPECT_EQ(Instances("LOADEROBJ").size(), 1u);
        EXPECT_EQ(Instances("FADER").size(), 1u);
        EXPECT_EQ(Instances("obj_deadzone_horz").size(), 1u);
        std::string missing, default_font;
        // RunOn gives back the error text of what it ran, and an empty string stands for no error.
        // That is why the script calls in these tests are compared with "".
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value fonts = game::__dozadovi_system()[__font_data_map];
                      for (const char* name : kBakedFonts) {
                          // Missing names are gathered instead of stopping at the first, so one
                          // failing run lists every font that was not registered.
                          if (ds_map_find_value(fonts, Value::String(name)).IsUndefined()) missing += std::string(name) + " ";
                      }
                      default_font = game::__dozadovi_system()[__state][__default_font].get().Text();
                  }),
                  "");
        EXPECT_EQ(missing, "") << "baked fonts not registered";
        EXPECT_EQ(default_font, "fnt_shadow");
        EXPECT_EQ(Num(cam_w), 256);
        EXPECT_EQ(Num(cam_h), 144);
        EXPECT_EQ(Num(cam_w_orig), 256);
        EXPECT_EQ(Num(cam_h_orig), 144);
        EXPECT_EQ(Num(cam_deadzone_left), 16);
        EXPECT_EQ(Num(cam_deadzone_right), 16);
        EXPECT_EQ(Num(cam_deadzone_top), 0);
        EXPECT_EQ(Num(cam_deadzone_bottom), 24);
        EXPECT_EQ(Num(camera_mode), 3) << "the title room holds its start view (a look-at state)";
        EXPECT_EQ(Num(devroom_goto), -1);
        EXPECT_EQ(Num(player_lives), 3);
        bool lists_empty = true, copies = false;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      for (const Var* list :
                           {&first_update_cbs, &always_update_cbs, &tumbo_update, &hitbox_update_cbs,
                            &hurtbox_update_cbs, &respawn_cbs, &premain_update_cbs, &main_update_cbs,
                            &movement_update_cbs, &forced_movement_update_cbs, &post_move_update_cbs, &dying_cbs,
                            &death_cbs, &player_dying_cbs, &player_dead_cbs, &player_respawn_cbs, &room_start_cbs,
                            &on_wake_cbs}) {
                          // The is_array test comes first, so a variable that holds no array turns
                          // the result false without its length being asked for.
                          lists_empty = lists_empty && is_array(*list) && Value(*list).ArrayLength() == 0;
                      }
                      // The push goes to carts alone. With separate arrays of equal length n,
                      // carts becomes n + 1 and old_carts stays n, so the sum matches. Were both
                      // names the same array, the lengths would be equal and the comparison false.
                      array_push(carts, 1);
                      copies = Value(old_carts).ArrayLength() + 1 == Value(carts).ArrayLength();
                  }),
                  "");
        EXPECT_TRUE(lists_empty);
        EXPECT_TRUE(copies) << "old_carts is a copy of carts";
        // A manager made later destroys itself and leaves the first alone.
        CInstance* first = Manager();
        // The 7 marks the first manager. The start-up value checked above is 3, so a start-up that
        // ran again on it, or a replacement by the new one, would show in the last expectation.
        ASSERT_EQ(RunOn(first, [] {
                      player_lives = 7;
                      instance_create_depth(0, 0, 0, game::QV);
                  }),
                  "");
        // The newcomer gets one frame to be gone before the managers are counted.
        RunFrames(1);
        EXPECT_EQ(Instances("QV").size(), 1u);
        EXPECT_EQ(Manager(), first);
        EXPECT_EQ(Num(player_lives), 7);
        // Each case needs a boot of its own, so the game is stopped before the next save file is
        // written.
        Stop();
    }
}

TEST_F(ManagerTest, TheOnionStatisticsSumTheLevelDataLists)
{
    ASSERT_TRUE(Shared());
    std::vector<double> got;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  // The list sits inside the data struct, which Shared was not asked to restore.
                  // It is therefore kept here and put back at the end, or the next test in the
                  // shared game would see the numbers used below.
                  const Value kept = data[onions_collected];
                  // Two entries show that the values are added and the entries not counted: 3 + 4
                  // gives 7, where a count would give 2. The single entry 5 afterwards shows that
                  // nothing is carried over from the first call.
                  data[onions_collected] = ConstArray(3, 4);
                  got.push_back(GetStageLevelCollectedOnions().Real());
                  data[onions_collected] = ConstArray(5);
                  got.push_back(GetStageLevelCollectedOnions().Real());
                  data[onions_collected] = kept;
              }),
              "");
    EXPECT_EQ(got, (std::vector<double>{7, 5}));
}

TEST_F(ManagerTest, CartListsBecomeDistinctCartRecords)
{
    ASSERT_TRUE(Shared());
    struct Case {
        const char* name;
        std::string expected; // the carts as "subzone:x:y ", or the value's JSON when not cleaned
    };
    std::vector<std::string> got;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  auto text = [&](const Value& list) {
                      // A value that is no array is printed as it stands, which is how the input
                      // 12 turns up as "12" in the results.
                      if (!is_array(list)) return std::string(string_of(list).Text());
                      std::string out;
                      for (int32_t i = 0; i < list.ArrayLength(); ++i) {
                          const Value cart = list[i];
                          // An entry that is not a GameCartData gets a leading "!", so a cart left
                          // as text or as a plain struct fails the comparison even when its three
                          // numbers are right.
                          out += std::string(is_instanceof(cart, game::GameCartData) ? "" : "!") +
                                 string_of(cart[subzone]).Text() + ":" + string_of(cart[x_pos]).Text() + ":" +
                                 string_of(cart[y_pos]).Text() + " ";
                      }
                      return out;
                  };
                  // The text form, then the same cart as a plain struct: the later one stays.
                  const Value plain = Struct({{subzone, 1}, {x_pos, 2}, {y_pos, 3}});
                  const Value list = Array("1:2:3"_s, plain);
                  // The input is kept in a variable so that the result can be compared with it.
                  // "same" means the function changed the array it was given and returned that
                  // one, which a caller holding the old reference relies on.
                  const Value cleaned = normalize_carts(list);
                  got.push_back(text(cleaned) + (cleaned == list ? "same" : "other"));
                  // Only x_pos is given, and the fields left out come back as 0, hence "0:5:0 ".
                  got.push_back(text(normalize_carts(Array(Struct({{x_pos, 5}})))));
                  got.push_back(text(normalize_carts(Array())));
                  got.push_back(text(normalize_carts(12)));
                  // Of the two equal carts the first goes. The cart between them therefore moves
                  // to the front and the result reads 2:3:4, then 0:1:1.
                  got.push_back(text(normalize_carts(Array("0:1:1"_s, "2:3:4"_s, "0:1:1"_s))));
              }),
              "");
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "1:2:3 same") << "one cart, made from the struct, in the same array";
    EXPECT_EQ(got[1], "0:5:0 ");
    EXPECT_EQ(got[2], "");
    EXPECT_EQ(got[3], "12");
    EXPECT_EQ(got[4], "2:3:4 0:1:1 ") << "the last of equal carts stays";
}

TEST_F(ManagerTest, ANetworkingEventWithoutAHookDoesNothing)
{
    ASSERT_TRUE(Shared());
    CInstance* qv = Manager();
    // The event handler is called directly with the manager as both self and other, so no real
    // network event is needed. At this point rl_async has not been set by the test.
    ASSERT_EQ(RunOn(qv, [&] { qvl_Object_QV_Other_68(qv, qv); }), "");
    int calls = 0;
    // A lambda that is to become a plain function pointer cannot capture, so it reaches the local
    // count through this static pointer.
    static int* counter = nullptr;
    // Set by an assignment of its own because a static's initialiser runs only once. If the test
    // is repeated in one process, the pointer must move on to the new run's calls.
    counter = &calls;
    ASSERT_EQ(RunOn(qv, [&] {
                  Value hook;
                  MakeMethod(
                      &hook.v,
                      [](CInstance*, CInstance*, RValue* r, int, RValue**) -> RValue* {
                          ++*counter;
                          // A native callback must fill in its result. Here, as in the other
                          // callbacks of this file, it is set to undefined.
                          r->flags = 0;
                          r->kind = KIND_UNDEFINED;
                          r->v64 = 0;
                          return r;
                      },
                      nullptr);
                  rl_async = hook;
                  qvl_Object_QV_Other_68(qv, qv);
              }),
              "");
    EXPECT_EQ(calls, 1) << "a hook, once set, is called";
    // The game goes on to the next test without the hook, which counts on
    // this test's frame.
    ASSERT_EQ(RunOn(qv, [] { rl_async = undefined; }), "");
}

// Stand-in updateables: native callbacks that note which one ran and in
// which frame; one of them pushes more callbacks while the lists run.
struct Note {
    int id;
    int64_t frame;
};
// These are globals because the callbacks are plain functions with a fixed signature and have no
// argument through which a test could hand them its own state. Whoever reads the trace must clear
// it first.
std::vector<Note> Trace;
int64_t TraceFrame = 0;
// The manager PushesMore works on. It has to be set by the test before that callback can run.
CInstance* TraceManager = nullptr;

// The number is a template parameter because a plain function pointer carries no data. Each N
// gives a function of its own, and its address is what tells one callback from another.
template <int N>
RValue* Noted(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    Trace.push_back({N, TraceFrame});
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

// Wraps a native function as a method value, the form in which the lists and the fader take their
// callbacks.
Value NoteValue(CompiledScriptFunction f)
{
    Value out;
    MakeMethod(&out.v, f, nullptr);
    return out;
}

// Pushes note 100 into post_move_update_cbs (later: runs this step) and
// note 101 into always_update_cbs (already run: waits for the next step).
RValue* PushesMore(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    // The callback sets up its own stack frame and scope with the manager as self. Without that
    // scope, the list names below would not be looked up on the manager.
    StackTraceFrameGuard frame("qvl_Object_manager_test_1", 1);
    ScopeGuard scope(TraceManager, TraceManager, &frame.frame, nullptr);
    array_push(post_move_update_cbs, NoteValue(&Noted<100>));
    array_push(always_update_cbs, NoteValue(&Noted<101>));
    // Note 99 records that this callback itself ran. It is written during the main_update_cbs run,
    // so it comes before note 100, which belongs to a later list.
    Trace.push_back({99, TraceFrame});
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

// The lists in the order the step runs them.
const Var* const kOrder[] = {&first_update_cbs,   &always_update_cbs,   &on_wake_cbs,          &tumbo_update,
                             &hitbox_update_cbs,  &player_respawn_cbs,  &player_dying_cbs,     &player_dead_cbs,
                             &hurtbox_update_cbs, &respawn_cbs,         &premain_update_cbs,   &main_update_cbs,
                             &movement_update_cbs, &forced_movement_update_cbs, &post_move_update_cbs, &dying_cbs,
                             &death_cbs};
// Entry i here belongs to entry i of kOrder and of kPausable, so a recorded id is also the list's
// position in the step. A list added or moved in one table must be added or moved in all three,
// and the loops that count to 17 adapted.
const CompiledScriptFunction kNotes[] = {&Noted<0>,  &Noted<1>,  &Noted<2>,  &Noted<3>,  &Noted<4>,  &Noted<5>,
                                         &Noted<6>,  &Noted<7>,  &Noted<8>,  &Noted<9>,  &Noted<10>, &Noted<11>,
                                         &Noted<12>, &Noted<13>, &Noted<14>, &Noted<15>, &Noted<16>};
// Which of the seventeen the hit-stop skips.
const bool kPausable[] = {false, false, true, true, false, false, false, false, true,
                          true,  true,  true, true, true,  true,  true,  true};

// A test here calls Fill and then Step, and compares the ids that ran. The lists are emptied when
// they run, so each step that should show callbacks needs a fresh Fill.
class ManagerStepTest : public ManagerTest {
protected:
    // One callback in every list, filled in reverse so that the order seen
    // is the step's own.
    void Fill()
    {
        ASSERT_EQ(RunOn(Manager(), [] {
                      for (int i = 16; i >= 0; --i) array_push(*kOrder[i], NoteValue(kNotes[i]));
                  }),
                  "");
    }
    // Runs exactly one frame and returns the ids noted in it, in the order they ran. The trace is
    // cleared first so that ids of earlier frames do not mix in.
    std::vector<int> Step()
    {
        Trace.clear();
        TraceFrame = Frames();
        RunFrames(1);
        std::vector<int> ids;
        for (const Note& n : Trace) ids.push_back(n.id);
        return ids;
    }
};

TEST_F(ManagerStepTest, TheListsRunInTheirOrderAndCallbacksPushedMidRunLandAsTheOrderSays)
{
    ASSERT_TRUE(Shared());
    // Needed by PushesMore further down, which would otherwise open its scope on a null or an
    // earlier manager.
    TraceManager = Manager();
    Fill();
    // Fill pushed from 16 down to 0, so ids rising from 0 can only come from the step's own order
    // and not from the order of pushing.
    EXPECT_EQ(Step(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    ASSERT_EQ(RunOn(Manager(), [] {
                  // main_update_cbs is entry 11 in kOrder. post_move_update_cbs is entry 14 and
                  // still to come when the callback runs; always_update_cbs is entry 1 and already
                  // done. This is why 100 follows in the same step and 101 in the next.
                  array_push(main_update_cbs, NoteValue(&PushesMore));
              }),
              "");
    EXPECT_EQ(Step(), (std::vector<int>{99, 100})) << "a later list runs it this step";
    EXPECT_EQ(Step(), (std::vector<int>{101})) << "an earlier list runs it the next step";
    EXPECT_EQ(Step(), (std::vector<int>{})) << "every list is empty after its run";
}

TEST_F(ManagerStepTest, AHitStopOfThreeSkipsThePausableListsForThreeSteps)
{
    ASSERT_TRUE(Shared());
    ASSERT_EQ(RunOn(Manager(), [] { pause_frames = 3; }), "");
    std::vector<int> always, all;
    for (int i = 0; i < 17; ++i) {
        all.push_back(i);
        // With the table above this leaves 0, 1, 4, 5, 6 and 7 as the lists that run during a
        // hit-stop.
        if (!kPausable[i]) always.push_back(i);
    }
    // Steps 1 to 3 are the hit-stop and step 4 is the first full one. Every step starts with a new
    // Fill, yet step 4 must show each id just once. A skipped list therefore drops its callbacks:
    // had it kept them, its id would appear four times in step 4.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        Fill();
        EXPECT_EQ(Step(), step < 4 ? always : all);
    }
    EXPECT_EQ(Num(pause_frames), -1);
}

TEST_F(ManagerStepTest, WhileAPageIsUpOnlyThePageSteps)
{
    ASSERT_TRUE(Shared());
    ASSERT_EQ(RunOn(Manager(), [&] { crash_page = true; }), "");
    // Filled once for all three steps. Unlike in a hit-stop, the callbacks are kept while the page
    // is up, and the same seventeen run in the last step.
    Fill();
    ConsoleCapture console;
    EXPECT_EQ(Step(), (std::vector<int>{})) << "no list runs while the page is up";
    EXPECT_TRUE(console.Contains("crash prompt up")) << "the page's own step ran";
    EXPECT_EQ(Step(), (std::vector<int>{})) << "the lists wait while the page stays up";
    // Also the clean-up for the shared game: left at true, the page would hold up the lists in the
    // tests that follow.
    ASSERT_EQ(RunOn(Manager(), [&] { crash_page = false; }), "");
    EXPECT_EQ(Step().size(), 17u) << "and run once it is gone";
}

TEST_F(ManagerStepTest, UnpausingWithoutACheckerLayerTouchesNoLayer)
{
    ASSERT_TRUE(Shared());
    // The pause is handled outside the title room.
    ASSERT_EQ(RunOn(Manager(), [] { room_goto(game::rm_lvl_select); }), "");
    ASSERT_TRUE(RunUntilRoom("rm_lvl_select", 10));
    // One more frame, so that the room's start is behind it before the pause flag is raised.
    RunFrames(1);
    ASSERT_EQ(RunOn(Manager(), [] { is_system_paused = true; }), "");
    // Opened only now, so that just the output of the step handling the pause is judged and not
    // that of the room change.
    ConsoleCapture console;
    RunFrames(1);
    // The test never clears the flag, so a 0 here shows that the step did take the pause up.
    // Without this, the missing message below would prove nothing.
    EXPECT_EQ(Num(is_system_paused), 0);
    EXPECT_FALSE(console.Contains("could not find specified layer")) << console.Text();
}

TEST_F(ManagerTest, AClosingFadeRunsItsCallbackSeventyNineStepsAfterItsStart)
{
    ASSERT_TRUE(BootSample());
    RunFrames(45); // the fader's own opening wipe ends
    CInstance* fader = InstanceOf("FADER");
    ASSERT_NE(fader, nullptr);
    // The trace may hold notes of an earlier test, and the loop below takes any entry as the sign
    // that the callback ran.
    Trace.clear();
    TraceFrame = 0;
    ASSERT_EQ(RunOn(Manager(), [] { game::fade_out(undefined, undefined, NoteValue(&Noted<7>)); }), "");
    const int64_t start = Frames();
    int64_t called = -1, black = -1;
    // Bounded at 100 so that a callback that never comes ends the loop with called at -1, which
    // the expectation then reports, instead of hanging the test.
    for (int i = 1; i <= 100 && called < 0; ++i) {
        RunFrames(1);
        // Only the first frame at 0 is kept, since fade_pct may stay there. The wipe is shut after
        // 40 steps and the callback comes 39 steps later, at 79.
        if (black < 0 && Number(fader, "fade_pct") == 0) black = Frames() - start;
        if (!Trace.empty()) called = Frames() - start;
    }
    EXPECT_EQ(black, 40);
    EXPECT_EQ(called, 79);
    EXPECT_EQ(Number(fader, "state"), 0);
    EXPECT_EQ(Number(fader, "wait"), -1);
}

TEST_F(ManagerTest, ALevelChangeMadeDuringAFadeDoesNotStopTheUpdatesForGood)
{
    ASSERT_TRUE(BootSample());
    // The fader's own opening wipe runs: it takes no new fade.
    ASSERT_EQ(RunOn(Manager(), [] { ChangeLevel(); }), "");
    EXPECT_EQ(Num(in_level_transition), 0) << "no fade started, so no transition is under way";
    // Lets the opening wipe finish so that the fader accepts the next fade. The same call as above
    // then has an effect.
    RunFrames(45);
    ASSERT_EQ(RunOn(Manager(), [] { ChangeLevel(); }), "");
    EXPECT_EQ(Num(in_level_transition), 1) << "a started fade sets it until its callback";
    // The limit of 100 frames leaves room for the 79 steps the fade takes before its callback
    // changes the room.
    ASSERT_TRUE(RunUntilRoom("rm_lvl_select", 100));
    EXPECT_EQ(Num(in_level_transition), 0);
}

TEST_F(ManagerTest, RestartRestartsTheWholeLevelOrOnlyTheRoom)
{
    struct Case {
        const char* room;
        bool race; // an obj_shadow runs
        const char* after;
    };
    // The first and third cases use the same room and differ only in the race: without one the
    // restart goes back to rm_w1_l1_00, with one it stays in rm_w1_l1_02. In the other three cases
    // the room restarted is the room the player is in.
    for (const Case& c : {Case{"rm_w1_l1_02", false, "rm_w1_l1_00"}, Case{"rm_fishpig", false, "rm_fishpig"},
                          Case{"rm_w1_l1_02", true, "rm_w1_l1_02"}, Case{"oldburrow", false, "oldburrow"},
                          Case{"rm_w0_l1_02", false, "rm_w0_l1_02"}}) {
        SCOPED_TRACE(std::string(c.room) + (c.race ? " with a race" : ""));
        ASSERT_TRUE(BootSample());
        ASSERT_EQ(RunOn(Manager(), [&] { room_goto(asset_get_index(Value::String(c.room))); }), "");
        ASSERT_TRUE(RunUntilRoom(c.room, 10));
        // The opening wipe must be over before RestartLevel is called, as the fader takes no new
        // fade while it runs.
        RunFrames(45);
        // Created after the room was reached, so the switch looked for below can only be the
        // restart's and not the arrival.
        ConsoleCapture console;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      if (c.race) instance_create_depth(0, 0, 0, game::obj_shadow);
                      RestartLevel();
                  }),
                  "");
        // Covers the 79 steps until the fade's callback, with a few frames to spare for the room
        // change.
        RunFrames(85);
        EXPECT_EQ(CurrentRoomName(), c.after);
        // Where the room restarts into itself its name is the same before and after, so the
        // printed switch is the only proof that a restart took place.
        EXPECT_TRUE(console.Contains(std::string("Room switch from ") + c.room + " to " + c.after)) << console.Text();
        Stop();
    }
}

// A playing room without the layers "front_layer" and "Instances": the
// room start keeps QV on the layer it is on, puts "decals" 50 behind it and
// says so in the debug output, and the rest of the set-up still runs.
TEST_F(ManagerTest, APlayingRoomWithoutTheFrontAndInstanceLayersStillStarts)
{
    ASSERT_TRUE(BootSample());
    ASSERT_EQ(RunOn(Manager(), [] { room_goto(game::rm_w1_l1_00); }), "");
    ASSERT_TRUE(RunUntilRoom("rm_w1_l1_00", 10));
    RunFrames(1);
    CInstance* qv = Manager();
    // The room as if built without them: its instances, QV among them, on
    // a layer of their own.
    ASSERT_EQ(RunOn(qv, [] {
                  const Value elsewhere = layer_create_b(-300, "elsewhere"_s);
                  // In the game's language -3 is the keyword "all", which stands for every
                  // instance.
                  const Value all = -3;
                  std::vector<Value> everyone;
                  // The instances are listed in full before the first is moved, so that a move
                  // cannot change what an index finds halfway through.
                  for (int32_t i = 0; i < instance_number(all).Int(); ++i) everyone.push_back(instance_find_b(all, i));
                  for (const Value& inst : everyone) layer_add_instance_b(elsewhere, inst);
                  for (const char* name : {"front_layer", "Instances", "decals"}) {
                      // This has to follow the moves: destroying a layer takes the instances still
                      // on it along, QV included. The check lets the loop pass over a name this
                      // room does not have.
                      if (layer_exists(Value::String(name))) layer_destroy_b(Value::String(name));
                  }
                  // Both are set to values the room start must change. The 1 and 0 expected later
                  // therefore come from this run of the handler and not from the room's real
                  // start.
                  show_hud = false;
                  zone_index = -1;
              }),
              "");
    ConsoleCapture console;
    ASSERT_EQ(RunOn(qv, [&] { qvl_Object_QV_Other_4(qv, qv); }), "");
    ASSERT_EQ(Manager(), qv);
    std::string on, decals;
    double hud = 0, zone = -1;
    ASSERT_EQ(RunOn(qv, [&] {
                  on = layer_get_name_b(layer_v).Text();
                  decals = layer_exists("decals"_s) ? std::to_string(layer_get_depth("decals"_s).Int()) : "none";
                  hud = Value(show_hud).Real();
                  zone = Value(zone_index).Real();
              }),
              "");
    EXPECT_EQ(on, "elsewhere");
    // 50 behind the depth of -300 given to "elsewhere": -300 + 50 = -250.
    EXPECT_EQ(decals, "-250");
    EXPECT_EQ(hud, 1);
    EXPECT_EQ(zone, 0);
    EXPECT_TRUE(console.Contains("no layer \"front_layer\"")) << console.Text();
    EXPECT_TRUE(console.Contains("no layer \"Instances\"")) << console.Text();
    // The room must also keep running after such a start, not only get through the handler.
    ASSERT_TRUE(RunFrames(2));
}

TEST_F(ManagerTest, APlayingRoomIsSetUpAtItsStartAndBookedAtItsEnd)
{
    ASSERT_TRUE(BootSample());
    ASSERT_EQ(RunOn(Manager(), [] { room_goto(game::rm_w1_l1_00); }), "");
    ASSERT_TRUE(RunUntilRoom("rm_w1_l1_00", 10));
    RunFrames(1);
    CInstance* qv = Manager();
    std::string tiles, decals;
    double zone = -1, hud = 0, level_ok = 0, flags = 0;
    ASSERT_EQ(RunOn(qv, [&] {
                  const Value list = working_tiles;
                  for (int32_t i = 0; i < list.ArrayLength(); ++i) tiles += std::string(list[i][layer_id].get().Text()) + " ";
                  decals = layer_exists("decals"_s) ? std::to_string(layer_get_depth("decals"_s).Int()) : "none";
                  zone = Value(zone_index).Real();
                  hud = Value(show_hud).Real();
                  level_ok = Value(current_level) == Value(game::rm_w1_l1_00) ? 1 : 0;
                  // Both flags are summed, so the 2 expected below means that each of them is on.
                  flags = Value(no_hit).Real() + Value(pacifist).Real();
              }),
              "");
    EXPECT_EQ(tiles, "Tiles_1 ") << "the level's one tile layer";
    EXPECT_EQ(decals, "50") << "50 behind \"Instances\" (depth 0)";
    EXPECT_EQ(zone, 0);
    EXPECT_EQ(hud, 1);
    EXPECT_EQ(level_ok, 1);
    EXPECT_EQ(flags, 2);
    // Each updating object's room hook runs once per room start.
    static int hooks = 0;
    // Reset by hand because a static's initialiser runs only once per process, and a repeated test
    // would go on counting from the earlier run.
    hooks = 0;
    ASSERT_EQ(RunOn(qv, [] {
                  instance_create_depth(0, 0, 0, game::ROOT_UPDATEABLE);
                  instance_create_depth(0, 0, 0, game::ROOT_UPDATEABLE);
              }),
              "");
    // Counted after the two were made and before the handler runs. It also includes any the room
    // already had, so the expected number is not fixed at 2.
    const size_t updating = Instances("ROOT_UPDATEABLE").size();
    ASSERT_EQ(RunOn(qv, [&] {
                  // The body runs once for each such instance with that instance as self, so the
                  // assignment replaces each one's own RoomIni.
                  with(game::ROOT_UPDATEABLE, [] {
                      Value hook;
                      MakeMethod(
                          &hook.v,
                          [](CInstance*, CInstance*, RValue* r, int, RValue**) -> RValue* {
                              ++hooks;
                              r->flags = 0;
                              r->kind = KIND_UNDEFINED;
                              r->v64 = 0;
                              return r;
                          },
                          nullptr);
                      RoomIni = hook;
                  });
                  qvl_Object_QV_Other_4(qv, qv);
              }),
              "");
    // Without this, no instances and no hook calls would match as 0 and 0.
    EXPECT_GT(updating, 0u);
    EXPECT_EQ(static_cast<size_t>(hooks), updating);
    // The room end saves and empties the per-room state.
    ASSERT_EQ(RunOn(qv, [&] {
                  // A plain 1 is enough to make a list non-empty. It is no callback, but no frame
                  // runs before the room end empties the lists.
                  array_push(main_update_cbs, 1);
                  array_push(room_start_cbs, 1);
                  PushLookat();
                  level_complete = true;
                  // carts now holds an entry that old_carts lacks, so there is a newly found cart
                  // that could be booked. The empty list in the saved file shows that the room end
                  // of a level room does not do so.
                  carts = Array("0:10:20"_s);
                  old_carts = Array();
              }),
              "");
    ASSERT_EQ(RunOn(qv, [&] { qvl_Object_QV_Other_5(qv, qv); }), "");
    double left = -1, saved = -1, started = -1;
    ASSERT_EQ(RunOn(qv, [&] {
                  // Lengths cannot be negative, so a sum of 0 means that all four are empty.
                  left = Value(qv_cam_state_stack).ArrayLength() + Value(fixed_pos).ArrayLength() +
                         Value(main_update_cbs).ArrayLength() + Value(room_start_cbs).ArrayLength();
                  // -1 stands for no save under way; any other value is the request's id.
                  saved = Value(saveid).Real();
                  started = Value(ran_room_start).Real();
              }),
              "");
    EXPECT_EQ(left, 0) << "stacks and lists emptied";
    EXPECT_NE(saved, -1) << "a save was requested";
    EXPECT_EQ(started, 0);
    // The room end only requests the save, so it has to be finished before the file is read.
    FinishSaves();
    const std::string got = RunModel("json_at.py", {SavePath(), "slot1.level_data.rm_w1_l1.completed",
                                                    "slot1.level_data.rm_w1_l1.game_carts_found", "schema_version"});
    EXPECT_EQ(got, "true\n[]\n2\n") << "completed in a level room; carts are booked only on leaving the level-clear room";
}

TEST_F(ManagerTest, ACollectionDuringARoomLeavesTheCamerasHelperForTheRoomEnd)
{
    ASSERT_TRUE(BootSample());
    ASSERT_EQ(RunOn(Manager(), [] {
                  // The collection comes first and the room change after it, so the room end has
                  // to work with whatever survived. A failing frame makes RunUntilRoom return
                  // false.
                  gc_collect();
                  room_goto(game::rm_lvl_select);
              }),
              "");
    EXPECT_TRUE(RunUntilRoom("rm_lvl_select", 5));
    RunFrames(2);
}

TEST_F(ManagerTest, TheGameEndSaveLoadsBackAsTheSameData)
{
    std::string before, after;
    ASSERT_TRUE(BootSample());
    CInstance* qv = Manager();
    ASSERT_EQ(RunOn(qv, [&] {
                  const Value file = Class(game::SaveFile);
                  // Changed in memory only. The second boot can know these values solely from the
                  // file the game-end handler writes.
                  file[save][music_gain] = 0.25;
                  file[save][selected_lang] = "de"_s;
                  qvl_Object_QV_Other_3(qv, qv);
                  // Taken after the handler and in the same run, so it holds the data as it stood
                  // once the save was requested.
                  before = json_stringify(file[save][Serialize]()).Text();
              }),
              "");
    // The write must be complete before the game stops, or the second boot would find no file or
    // an unfinished one.
    FinishSaves();
    Stop();
    ASSERT_TRUE(BootSample());
    ASSERT_EQ(RunOn(Manager(), [&] { after = json_stringify(Class(game::SaveFile)[save][Serialize]()).Text(); }), "");
    Folder().Write("before.json", before);
    Folder().Write("after.json", after);
    // Compared as JSON by the script and not as text here, with both forms kept in the test's
    // folder.
    EXPECT_EQ(RunModel("same_json.py", {Folder().File("before.json"), Folder().File("after.json")}), "same\n");
    // Checks that the changed value is really in the loaded data; the comparison alone would also
    // pass if the change had been lost on both sides.
    EXPECT_NE(after.find("\"music_gain\":0.25"), std::string::npos);
}

} // namespace

} // namespace manager_test

namespace manager_test {

namespace {

Var surf{"surf"}, drawx{"drawx"}, drawy{"drawy"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_xtar{"cam_xtar"},
    cam_ytar{"cam_ytar"};
Builtin surface_exists{"surface_exists"}, surface_free{"surface_free"}, surface_get_width{"surface_get_width"},
    surface_get_height{"surface_get_height"}, surface_getpixel_ext{"surface_getpixel_ext"};

// The wipe's surface follows the view's size and comes back when lost; the
// hole it cuts has the radius fade_pct x 280 x the view's width / 256.
TEST_F(ManagerTest, TheWipeIsDrawnAtTheViewsSizeWithItsRadiusScaledToTheView)
{
    ASSERT_TRUE(BootSample());
    KeepRasterizing(); // the wipe's surface is read back
    RunFrames(45); // the opening wipe ends
    CInstance* fader = InstanceOf("FADER");
    ASSERT_NE(fader, nullptr);
    struct Seen {
        double width, height, drawx, drawy;
        std::vector<double> alpha; // at the centre's right: inside, then outside the radius
    };
    // One frame drawn with the wipe held at a quarter open in a view of w x h,
    // the surface then read at dx pixels right of the hole's centre.
    auto drawn = [&](double w, double h, const std::vector<double>& dx, bool lose) {
        EXPECT_EQ(RunOn(Manager(), [&] {
                      // The view is resized directly, and the camera's targets are set to where it
                      // already is so that it does not travel during the frame.
                      cam_w = w;
                      cam_h = h;
                      cam_xtar = Value(cam_x);
                      cam_ytar = Value(cam_y);
                  }),
                  "");
        EXPECT_EQ(RunOn(fader, [&] {
                      // Value and target are made equal, so the wipe has nothing to move towards
                      // and stays at a quarter open while the frame is drawn. A wait of -1 is the
                      // fader's idle value, as seen after a finished fade.
                      fade_pct = 0.25;
                      fade_pct_t = 0.25;
                      wait = -1;
                      // Freed between frames, so the frame that follows meets a surface that no
                      // longer exists.
                      if (lose) surface_free(surf);
                  }),
                  "");
        RunFrames(1);
        Seen seen;
        EXPECT_EQ(RunOn(fader, [&] {
                      EXPECT_TRUE(surface_exists(surf).Truth());
                      seen.width = surface_get_width(surf).Real();
                      seen.height = surface_get_height(surf).Real();
                      seen.drawx = Value(drawx).Real();
                      seen.drawy = Value(drawy).Real();
                      for (double d : dx) {
                          const double c = surface_getpixel_ext(surf, seen.drawx + d, seen.drawy).Real();
                          // The pixel comes back as one 32-bit number with alpha in its top byte.
                          // Dividing by 2 to the power of 24 and rounding down leaves that byte: 0
                          // inside the hole, 255 where the wipe covers.
                          seen.alpha.push_back(std::floor(c / 16777216.0));
                      }
                  }),
                  "");
        return seen;
    };
    // 256 x 144: radius 70 around the view's centre.
    const Seen small = drawn(256, 144, {0, 68, 72, 100}, false);
    EXPECT_EQ(small.width, 256);
    EXPECT_EQ(small.height, 144);
    EXPECT_EQ(small.drawx, 128);
    EXPECT_EQ(small.drawy, 72);
    EXPECT_EQ(small.alpha, (std::vector<double>{0, 0, 255, 255}));
    // 384 x 216: made again at that size, radius 105.
    const Seen large = drawn(384, 216, {0, 103, 107, 150}, false);
    EXPECT_EQ(large.width, 384);
    EXPECT_EQ(large.height, 216);
    EXPECT_EQ(large.drawx, 192);
    EXPECT_EQ(large.alpha, (std::vector<double>{0, 0, 255, 255}));
    // A surface lost between frames is made again in the next one.
    const Seen lost = drawn(384, 216, {0, 107}, true);
    EXPECT_EQ(lost.width, 384);
    EXPECT_EQ(lost.alpha, (std::vector<double>{0, 255}));
}

} // namespace

} // namespace manager_test
