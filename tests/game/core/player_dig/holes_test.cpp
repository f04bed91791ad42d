// The dig holes, the autohole and the adjustable autodigger on the sample
// game: the directional hole's exit vector from the room's text, the
// special hole's drawing, the autohole's direction, debug line and bus, the
// buses dropped at the room's end, and the autodigger's switching and
// re-arming.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_dig/DigGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace dig_test {

namespace {

using namespace kit;
using namespace game::player_dig;

// Names the field by which each bus on the global list is identified.
Var bus_id{"bus_id"};
Builtin event_perform{"event_perform"};

// Event kinds and numbers for event_perform.
constexpr int64_t kStep = 3, kBeginStep = 1, kEndStep = 2, kOther = 7, kRoomStart = 4;

// Gives the tests access to the signal system: the list of registered buses and a single
// evaluation on demand, without running a whole frame.
class HolesTest : public DigGame {
protected:
    // The ids of the buses listed on the global bus.
    std::string BusNames()
    {
        std::string names;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      // The list belongs to the statics of Signals and not to an instance. Each
                      // name is closed with a semicolon, so a search for "name;" cannot match a
                      // longer id that starts with the same digits.
                      const Value list = static_get(game::Signals)[bus_insts];
                      for (int32_t i = 0; i < list.ArrayLength(); ++i) {
                          names += std::string(Value(list[i][bus_id]).Text()) + ";";
                      }
                  }),
                  "");
        return names;
    }
    // Runs the signal system's evaluation, as the manager's Step does.
    void Evaluate()
    {
        ASSERT_EQ(RunOn(Manager(), [&] { static_get(game::Signals)[Update](); }), "");
    }
};

// Changes rooms or runs frames.
using HolesAloneTest = Alone<HolesTest>;

// Each direction word becomes a unit vector and an angle. y grows downward, so "down" is (0, 1) at
// 270 degrees and "up" is (0, -1) at 90. The match is case-sensitive: "Left" is no known word and
// falls back to up.
TEST_F(HolesTest, ADirectionalHoleTakesItsExitFromTheRoomsTextExactly)
{
    const struct {
        const char* exit_dir; // nullptr: the default
        const char* want;
    } cases[] = {
        {"down", "0 1 270"}, {"left", "-1 0 180"}, {"right", "1 0 0"}, {"up", "0 -1 90"},
        {"Left", "0 -1 90"}, {"", "0 -1 90"},      {nullptr, "0 -1 90"},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<const Var*, Value>> before;
        // With nullptr the list stays empty, so the hole keeps the exit_dir it has by default.
        if (c.exit_dir != nullptr) before.push_back({&exit_dir, Value(ConstString(c.exit_dir))});
        CInstance* h = Place(game::obj_hole_dir, 200, kSkyY, before);
        ASSERT_NE(h, nullptr);
        std::string got, defaults;
        ASSERT_EQ(RunOn(h, [&] {
                      got = Short(Value(exit_x).Real()) + " " + Short(Value(exit_y).Real()) + " " +
                            Short(Value(exit_ang).Real());
                      // The remaining defaults are read in each case, which shows that the choice
                      // of exit does not disturb launch 4, lock 12 or the entry from above.
                      defaults = Short(Value(launch).Real()) + " " + Short(Value(lock).Real()) + " " +
                                 std::string(Value(enter_dir).Text()) + (pop_in.get().Truth() ? " pop" : " no pop") +
                                 (draw_special_hole.get().Truth() ? " drawn" : " hidden");
                  }),
                  "");
        EXPECT_EQ(got, c.want) << (c.exit_dir ? c.exit_dir : "default");
        EXPECT_EQ(defaults, "4 12 down no pop hidden");
        Clear();
    }
}

TEST_F(HolesTest, AnAutoholePointsByItsRotationAndOwnsABusThatReportsTheDive)
{
    // The capture has to exist before the autoholes are placed, because their debug lines are
    // printed as they are created.
    ConsoleCapture console;
    CInstance* down = Place(game::obj_autohole, 200, kSkyY);
    // Turned by 180 degrees, this autohole points from 270 to 450, which is 90, so straight up.
    CInstance* up = Place(game::obj_autohole, 260, kSkyY, {{&image_angle, 180}, {&toggle_layer, true}});
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    const std::string down_ref = "ref instance " + std::to_string(down->m_ID);
    const std::string up_ref = "ref instance " + std::to_string(up->m_ID);
    // One line each; a boolean prints as 0 or 1.
    EXPECT_TRUE(ConsoleCapture::Contains("autohole " + down_ref + " toggle_layer = 0")) << ConsoleCapture::Text();
    EXPECT_TRUE(ConsoleCapture::Contains("autohole " + up_ref + " toggle_layer = 1")) << ConsoleCapture::Text();

    std::string dirs;
    ASSERT_EQ(RunOn(down, [&] { dirs = Short(Value(direction).Real()); }), "");
    ASSERT_EQ(RunOn(up, [&] { dirs += " " + Short(Value(direction).Real()); }), "");
    EXPECT_EQ(dirs, "270 90");
    EXPECT_NE(BusNames().find("autohole:" + down_ref + ";"), std::string::npos) << BusNames();

    // The bus reports the cached value: false until the next evaluation.
    auto pressed = [&] {
        // Asks the same bus in two ways, through GetBus on the signal system and through the
        // instance's own SignalBus field. The result lists the field's answer first, then GetBus.
        bool by_name = false, by_field = false;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value signals = static_get(game::Signals);
                      by_field = signals[GetBus](instance_ref(down->m_ID))[GetSignalStatus]("pressed"_s).Truth();
                      by_name = Value(Value(integer(down->m_ID))[SignalBus])[GetSignalStatus]("pressed"_s).Truth();
                  }),
                  "");
        return std::string(by_name ? "1" : "0") + (by_field ? "1" : "0");
    };
    // Evaluates once while entered is still false, so the cached value is known to be false before
    // the flag changes.
    Evaluate();
    ASSERT_EQ(RunOn(down, [&] { entered = true; }), "");
    // The flag is already set here, but the bus still answers from its cache; the next evaluation
    // brings both answers to 1.
    EXPECT_EQ(pressed(), "00");
    Evaluate();
    EXPECT_EQ(pressed(), "11");
    Clear();
}

TEST_F(HolesTest, ASpecialHoleDrawsAboveItsOriginAndAPlainHoleOrABareAutodiggerNothing)
{
    CInstance* plain = Place(game::obj_hole, 200, kSkyY);
    CInstance* special = Place(game::obj_hole, 260, kSkyY, {{&draw_special_hole, true}});
    CInstance* digger = Place(game::obj_adjustable_autodigger, 300, kSkyY);
    ASSERT_NE(special, nullptr);
    ASSERT_NE(digger, nullptr);
    std::vector<std::vector<double>> drawn;
    {
        // Records draw_sprite calls for as long as it lives, hence the block. The calls are copied
        // out before it ends.
        game_test::ShaderRecorder recorder({"draw_sprite"});
        ASSERT_EQ(RunOn(plain, [&] { game::Object_obj_hole_Draw_0(); }), "");
        ASSERT_EQ(RunOn(special, [&] { game::Object_obj_hole_Draw_0(); }), "");
        // An autodigger without a sprite draws nothing, without an error.
        ASSERT_EQ(RunOn(digger, [&] { game::Object_obj_adjustable_autodigger_Draw_0(); }), "");
        for (const auto& call : recorder.Calls()) drawn.push_back(call.values);
    }
    // A single call is expected: the special hole's sprite, image 0, at its own x and 4 above its
    // origin. A call from the plain hole or the autodigger would make the list longer and fail the
    // comparison.
    const std::vector<std::vector<double>> want = {
        {double(Value(game::spr_special_hole).Int()), 0, 260, kSkyY - 4}};
    EXPECT_EQ(drawn, want);
    Clear();
}

TEST_F(HolesAloneTest, TheRoomsEndDropsTheHolesAndAutodiggersBuses)
{
    CInstance* a = Place(game::obj_autohole, 200, kSkyY);
    CInstance* d = Place(game::obj_adjustable_autodigger, 260, kSkyY);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(d, nullptr);
    // The names are built now, while the instances still exist; the room change removes them.
    const std::string a_name = "autohole:ref instance " + std::to_string(a->m_ID) + ";";
    const std::string d_name = "autodigger:ref instance " + std::to_string(d->m_ID) + ";";
    // Both buses must be listed first, or their absence after the room change would prove nothing.
    ASSERT_NE(BusNames().find(a_name), std::string::npos);
    ASSERT_NE(BusNames().find(d_name), std::string::npos);
    ASSERT_EQ(RunOn(Manager(), [&] { room_goto(game::rm_lvl_select); }), "");
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(BusNames().find(a_name), std::string::npos) << BusNames();
    EXPECT_EQ(BusNames().find(d_name), std::string::npos) << BusNames();
}

// Runs the autodigger's events by hand, so that the trigger, the dig's use and the player's state
// can be set at fixed points within each frame.
TEST_F(HolesTest, TheAutodiggerSwitchesOnItsTriggerAndReArmsAsItsTestSays)
{
    CInstance* p = MakePlayer(400);
    ASSERT_NE(p, nullptr);
    // A frame as the game runs it: Begin Step, the dig's use of the
    // autodigger during the Step, the signal evaluation of the manager's
    // Step, End Step.
    struct Frame {
        bool trigger; // the trigger's "pressed" this frame
        bool use;     // the dig turns on the autodigger
        const char* state;
        // The numbers are quarter turns: 0 right, 1 up, 2 left, 3 down. After a switch xdir and
        // ydir follow one frame later, so "1 1 0 1" means already set to up but still pointing
        // right.
        const char* want; // current_direction xdir ydir disabled, after End Step
    };
    struct Case {
        const char* name;
        bool with_trigger, toggles;
        int64_t off, on;
        std::vector<Frame> frames;
    };
    // In the first case the use itself flips 0 to 1, and disabled clears one frame after the dig
    // ends. In the third the trigger stays held, so the direction flips once and stays 2, while
    // disabled clears in the middle of the dig and can be set again. In the last the spawn state,
    // set in frame 2, is acted on in frame 3, where direction, vector and disabled all return at
    // once.
    const Case cases[] = {
        {"its own use is the press",
         false,
         true,
         0,
         1,
         {{false, true, "autodig", "1 1 0 1"},
          {false, false, "autodig", "1 0 -1 1"},
          {false, false, "normal", "1 0 -1 1"},
          {false, false, "normal", "1 0 -1 0"}}},
        {"on while held",
         true,
         false,
         3,
         0,
         {{false, false, "normal", "3 0 1 0"},
          {true, false, "normal", "0 0 1 0"},
          {true, false, "normal", "0 1 0 0"},
          {false, false, "normal", "3 1 0 0"},
          {false, false, "normal", "3 0 1 0"}}},
        {"a held trigger re-arms during the dig",
         true,
         true,
         0,
         2,
         {{true, true, "autodig", "2 1 0 1"},
          {true, false, "autodig", "2 -1 0 1"},
          {true, false, "autodig", "2 -1 0 0"},
          {true, true, "autodig", "2 -1 0 1"},
          {true, false, "autodig", "2 -1 0 0"}}},
        {"a spawn resets it",
         false,
         true,
         0,
         1,
         {{false, true, "autodig", "1 1 0 1"},
          {false, false, "spawn", "1 0 -1 1"},
          {false, false, "spawn", "0 1 0 0"}}},
    };
    for (const Case& c : cases) {
        CInstance* trigger = c.with_trigger ? Place(game::obj_autohole, 500, kSkyY) : nullptr;
        // An autohole serves as the trigger, since its entered flag becomes the "pressed" signal.
        // Without one, noone leaves the autodigger with its own use as the press.
        const Value trigger_ref = trigger ? instance_ref(trigger->m_ID) : Value(noone);
        CInstance* d = Place(game::obj_adjustable_autodigger, 200, kSkyY,
                             {{&off_direction, integer(c.off)},
                              {&on_direction, integer(c.on)},
                              {&pressed_toggles, c.toggles},
                              {&instance, trigger_ref}});
        ASSERT_NE(d, nullptr);
        // The autodigger is placed while the room is already running, so its Room Start event is
        // performed by hand before the first frame.
        ASSERT_EQ(RunOn(d, [] { event_perform(integer(kOther), integer(kRoomStart)); }), "");
        std::string sequence;
        for (const Frame& f : c.frames) {
            std::string got;
            ASSERT_EQ(RunOn(d, [&] {
                          // The order matters: the use, the player's state and the trigger come
                          // after Begin Step, so that event still sees the values of the frame
                          // before, while End Step sees the new ones and the fresh signals.
                          event_perform(integer(kStep), integer(kBeginStep));
                          if (f.use) disabled = true;
                          const std::string s = f.state;
                          const Value player = integer(p->m_ID);
                          player[state] = s == "autodig" ? Value(game::tumbo_state_autodig)
                                                           : s == "spawn" ? Value(game::tumbo_state_spawn)
                                                                          : Value(game::actor_state_normal);
                          if (trigger) trigger_ref[entered] = f.trigger;
                          // Must run after entered is written and before End Step, otherwise the
                          // autodigger would read the trigger's cached value from the frame
                          // before.
                          static_get(game::Signals)[Update]();
                          event_perform(integer(kStep), integer(kEndStep));
                          got = std::to_string(Value(current_direction).Int()) + " " + Short(Value(xdir).Real()) +
                                " " + Short(Value(ydir).Real()) + (disabled.get().Truth() ? " 1" : " 0");
                      }),
                      "");
            // The frame number is the element's offset in the vector plus 1.
            EXPECT_EQ(got, f.want) << c.name << " frame " << (&f - c.frames.data() + 1);
        }
        // The player outlives the case, so it is put back to normal; a leftover spawn or autodig
        // state would act on the next autodigger.
        ASSERT_EQ(RunOn(p, [] { state = Value(game::actor_state_normal); }), "");
        Clear();
    }
}

TEST_F(HolesAloneTest, ADirtPuffPlaysOnceAndGoes)
{
    CInstance* puff = nullptr;
    ASSERT_EQ(RunOn(Manager(), [&] { puff = InstanceById(instance_create_depth(100, 100, 0, game::obj_dirt).Int()); }),
              "");
    ASSERT_NE(puff, nullptr);
    const int32_t id = puff->m_ID;
    int frames = 0;
    // Stops after 120 frames, so a puff that never goes fails the check below and does not hang
    // the test.
    while (InstanceById(id) != nullptr && frames < 120) {
        ASSERT_TRUE(RunFrames(1));
        ++frames;
    }
    EXPECT_EQ(InstanceById(id), nullptr);
    // More than one frame shows that the puff was there for a while and did not vanish at once.
    EXPECT_GT(frames, 1);
}

} // namespace

} // namespace dig_test
