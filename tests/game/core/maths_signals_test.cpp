// Gameplay maths and the signal bus on the sample game: the maths' cases as
// a table; the bus's registration, lookups, matches, results, flush and
// update, the game's signal types and their click latch; a predicate that
// flushes the list it is walked from, and one whose owner is gone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/IO/InputState.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace maths_signals_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

// In brackets a Var names a member, as in bus[Update](); standing alone it is a variable of the
// instance that runs, which is how the camera test below sets cam_x_v on the manager.
Var toValue{"toValue"}, AddSignalType{"AddSignalType"}, ThatMatch{"ThatMatch"}, WithTests{"WithTests"},
    GetResultsOf{"GetResultsOf"}, AddBus{"AddBus"}, GetBus{"GetBus"}, GetSignalStatus{"GetSignalStatus"},
    GetSignalRaw{"GetSignalRaw"}, Flush{"Flush"}, Update{"Update"}, NullBus{"NullBus"}, bus_insts{"bus_insts"},
    bus_id{"bus_id"}, test_names{"test_names"}, SignalBus{"SignalBus"}, AnySuccess{"AnySuccess"},
    AllSuccess{"AllSuccess"}, SuccessCountGreater{"SuccessCountGreater"}, SuccessCountEquals{"SuccessCountEquals"},
    level_complete{"level_complete"}, punch_bump{"punch_bump"}, punch_buffer{"punch_buffer"};
Var cam_x_v{"cam_x"}, cam_y_v{"cam_y"}, cam_w_v{"cam_w"}, cam_h_v{"cam_h"};
GlobalVar tune{"tune"}, world{"world"}, rec_boost{"rec_boost"};

Builtin static_get{"static_get"}, array_length{"array_length"}, instance_create_depth{"instance_create_depth"},
    instance_destroy{"instance_destroy"}, string_of{"string"}, array_reduce{"array_reduce"},
    json_stringify{"json_stringify"};

// Unwraps a result to a plain double while the game code still runs, so the table can be compared
// after the run has ended.
double Real(const Value& v)
{
    return v.Real();
}

// Each test boots the sample game afresh. Bus() answers the static struct of game::Signals, the
// one bus that the game and the tests share, and the tests call it inside RunOn because static_get
// is game code.
class MathsSignalsTest : public ManagerGame {
protected:
    void SetUp() override { ASSERT_TRUE(BootSample()); }
    Value Bus() { return static_get(game::Signals); }
};

// Native body for a toValue method: it clears the flags and writes the real 4 into result, so the
// struct that carries it can stand where a number is expected.
RValue* ReturnsFour(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    result->flags = 0;
    result->InitReal(4);
    return result;
}

TEST_F(MathsSignalsTest, TheMathsFunctionsGiveTheirCases)
{
    struct Case {
        const char* what;
        double got, expected;
    };
    // Declared outside the run and filled within it: the game functions need a running scope,
    // while the comparison waits until the run is known to have raised no error.
    std::vector<Case> cases;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  using namespace game;
                  const Value four = Struct({});
                  Value m;
                  MakeMethod(&m.v, &ReturnsFour, nullptr);
                  four[toValue] = m;
                  // approach stops at its target (9 + 3 gives 10), but a negative step leads away
                  // from it. parametric_approach does not clamp: 0 + 10 * 1.5 is 15, and the
                  // struct counts as 4 + (10 - 4) * 0.5 = 7. smoothstep clamps t, then takes 3t² -
                  // 2t³: t = 0.25 gives 0.1875 - 0.03125 = 0.15625, and with the edges swapped t
                  // becomes 0.75, which gives 0.84375.
                  cases = {
                      {"approach(0, 10, 3)", Real(approach(0, 10, 3)), 3},
                      {"approach(9, 10, 3)", Real(approach(9, 10, 3)), 10},
                      {"approach(10, 10, 3)", Real(approach(10, 10, 3)), 10},
                      {"approach(12, 10, 3)", Real(approach(12, 10, 3)), 10},
                      {"approach(5, 10, 0)", Real(approach(5, 10, 0)), 5},
                      {"approach(0, 10, -1)", Real(approach(0, 10, -1)), -1},
                      {"approach(9.999995, 10, 1)", Real(approach(9.999995, 10, 1)), 10},
                      {"parametric_approach(0, 10, 0.5)", Real(parametric_approach(0, 10, 0.5)), 5},
                      {"parametric_approach(0, 10, 1.5)", Real(parametric_approach(0, 10, 1.5)), 15},
                      {"parametric_approach(four, 10, 0.5)", Real(parametric_approach(four, 10, 0.5)), 7},
                      {"smoothstep(0.5, 0, 1)", Real(smoothstep(0.5, 0, 1)), 0.5},
                      {"smoothstep(-1, 0, 1)", Real(smoothstep(-1, 0, 1)), 0},
                      {"smoothstep(2, 0, 1)", Real(smoothstep(2, 0, 1)), 1},
                      {"smoothstep(0.25, 0, 1)", Real(smoothstep(0.25, 0, 1)), 0.15625},
                      {"smoothstep(0.25, 1, 0)", Real(smoothstep(0.25, 1, 0)), 0.84375},
                      {"tanh(0)", Real(game::tanh(0)), 0},
                      {"tanh(1)", Real(game::tanh(1)), std::tanh(1.0)},
                      {"tanh(-1)", Real(game::tanh(-1)), -std::tanh(1.0)},
                      {"TileToDist(0)", Real(TileToDist(0)), 0},
                      {"TileToDist(1.5)", Real(TileToDist(1.5)), 24},
                      {"PolarPolygon(4, 0)", Real(PolarPolygon(4, 0)), 1},
                      {"PolarPolygon(4, pi/4)", Real(PolarPolygon(4, M_PI / 4)), std::sqrt(2.0)},
                      {"PolarPolygon(6, pi/6)", Real(PolarPolygon(6, M_PI / 6)), 1 / std::cos(M_PI / 6)},
                      {"PolygonCosine(4, 0, 0)", Real(PolygonCosine(4, 0, 0)), 1},
                      {"PolygonSine(4, 0, 0)", Real(PolygonSine(4, 0, 0)), 0},
                      {"ReduxSum(2, 3)", Real(ReduxSum(2, 3)), 5},
                      {"reduce [1, 2, 3]", Real(array_reduce(ConstArray(1, 2, 3), ReduxSum)), 6},
                  };
              }),
              "");
    // The tolerance is finer than the 0.000005 left in the approach(9.999995, 10, 1) row, so a
    // result that stayed short of 10 would fail.
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-6) << c.what;
}

// in_camera_view on markers made at run time (their boxes come from the
// 16 x 16 centred solid sprite) against a camera at (100, 50), 320 x 180.
TEST_F(MathsSignalsTest, InCameraViewTellsOutsideInsideAndStraddlingWithMargins)
{
    struct Case {
        const char* what;
        double x, y;
        Value margin_x, margin_y;
        double expected;
    };
    // The view spans x 100 to 420 and y 50 to 230, and a marker reaches 8 px each way. At x 438
    // its box is 430 to 446: margin 16 moves the edge to 436, which cuts the box (2), and margin
    // 40 moves it to 460, which takes it in whole (1). Margin -100 shrinks the view to 200 to 320,
    // whose left edge cuts the box 192 to 208.
    const std::vector<Case> cases = {
        {"inside", 200, 100, Value(), Value(), 1},
        {"across the right edge", 420, 100, Value(), Value(), 2},
        {"across the top edge", 200, 50, Value(), Value(), 2},
        {"10 px right of it", 438, 100, Value(), Value(), 0},
        {"10 px right, margin_x 16", 438, 100, 16, Value(), 2},
        {"10 px right, margin_x 40", 438, 100, 40, 0, 1},
        {"10 px above, margin_y 16", 200, 32, 0, 16, 2},
        {"inside, margin_x -100", 200, 100, -100, Value(), 2},
    };
    ASSERT_EQ(RunOn(Manager(), [] {
                  cam_x_v = 100;
                  cam_y_v = 50;
                  cam_w_v = 320;
                  cam_h_v = 180;
              }),
              "");
    for (const Case& c : cases) {
        CInstance* marker = nullptr;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value made = instance_create_depth(c.x, c.y, 0, game::obj_solid);
                      // Keeps the instance pointer beyond this run, since the next RunOn needs the
                      // marker itself as self.
                      marker = InstanceById(made.Int());
                  }),
                  "");
        ASSERT_NE(marker, nullptr);
        // -1 is none of the three answers, so a run that fails before the call cannot pass for
        // "outside" (0).
        double got = -1;
        EXPECT_EQ(RunOn(marker, [&] {
                      // Rows without margins call the form with no arguments and so test its
                      // defaults; a row with just one margin passes undefined for the other.
                      got = c.margin_x.IsUndefined() && c.margin_y.IsUndefined()
                                ? Real(game::in_camera_view())
                                : Real(game::in_camera_view(c.margin_x, c.margin_y));
                      // Comes after the result is read, because the marker is self here; each row
                      // thus leaves the room without its marker.
                      instance_destroy();
                  }),
                  "")
            << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// Predicates of the tests below: each counts its calls and answers a value
// the test sets.
int Calls[4] = {0, 0, 0, 0};
// Calls and Answers outlive a single test, so the tests that count zero Calls first and set the
// answers they rely on.
double Answers[4] = {0, 0, 0, 0};
// A plain function pointer cannot carry captured state, so N ties each instantiation to its own
// slot of Calls and Answers.
template <int N>
RValue* Predicate(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ++Calls[N];
    result->flags = 0;
    result->InitReal(Answers[N]);
    return result;
}

// Flushes the global bus's list while Update walks it.
RValue* Flushes(CInstance*, CInstance* other, RValue* result, int, RValue**)
{
    ++Calls[3];
    // This predicate makes kit calls of its own, so it first opens a frame and a scope with other
    // as both self and other. Predicate only writes its result and needs neither.
    StackTraceFrameGuard frame("qvl_Object_signals_test_0", 1);
    ScopeGuard scope(other, other, &frame.frame, nullptr);
    static_get(game::Signals)[Flush]();
    result->flags = 0;
    result->InitReal(1);
    return result;
}

// Wraps a native function as a method value. Without an owner it is bound to no instance; with
// one, its calls depend on that instance being alive, as the owner test below shows.
Value PredicateValue(CompiledScriptFunction f, CInstance* owner = nullptr)
{
    Value out;
    MakeMethod(&out.v, f, owner);
    return out;
}

// One digit per status, so several statuses join into a string that a single comparison checks in
// order.
std::string Bit(const Value& v)
{
    return v.Truth() ? "1" : "0";
}

TEST_F(MathsSignalsTest, BusesRegisterTypesAndAnswerByName)
{
    for (int& c : Calls) c = 0;
    Answers[0] = 1;
    // Not zero, yet false: a real counts as true only above 0.5.
    Answers[1] = 0.4;
    std::vector<std::string> got;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value bus = Bus();
                  // Reads one status by name from the given bus; a name that was never registered
                  // reads as 0 rather than raising an error.
                  auto st = [&](const Value& on, const char* name) { return Bit(on[GetSignalStatus](Value::String(name))); };
                  // The game's types before the first update; NullBus reads them too.
                  got.push_back(st(bus, "on") + st(bus, "!on") + st(bus, "off") + st(bus, "!off") +
                                st(bus[NullBus], "on") + st(bus, "unregistered") +
                                (bus[GetSignalRaw]("unregistered"_s).IsUndefined() ? "u" : "d"));
                  const Value own = bus[AddBus]("button:7"_s);
                  own[AddSignalType]("pressed"_s, PredicateValue(&Predicate<0>));
                  own[AddSignalType]("pressed"_s, PredicateValue(&Predicate<0>)); // again: one pair of names
                  // The child's id is the parent's with the suffix joined on: "button:7" and ":x"
                  // give "button:7:x". The child also enters the global list, which then holds two
                  // buses.
                  const Value sub = own[AddBus](":x"_s);
                  got.push_back(std::string(own[bus_id].get().Text()) + " " + sub[bus_id].get().Text() + " " +
                                string_of(array_length(own[test_names])).Text() + " " +
                                string_of(array_length(bus[bus_insts])).Text());
                  // Registering does not call the predicate, so even the negated name reads false
                  // until an update has run.
                  got.push_back(st(own, "pressed") + st(own, "!pressed"));
                  bus[Update]();
                  // One update calls the predicate once and fills both names from that answer: 1
                  // for "pressed", 0 for "!pressed", then the count 1.
                  got.push_back(st(own, "pressed") + st(own, "!pressed") + std::to_string(Calls[0]));
                  // Lookups: by name on a struct, by an instance's SignalBus, else NullBus.
                  const Value holder = instance_create_depth(0, 0, 0, game::obj_cursor_cam);
                  // GetBus finds an instance's bus through this variable; the plain instance, the
                  // destroyed one, the number 100001 and undefined all get NullBus.
                  holder[SignalBus] = own;
                  const Value plain = instance_create_depth(0, 0, 0, game::obj_cursor_cam);
                  const Value gone = instance_create_depth(0, 0, 0, game::obj_cursor_cam);
                  instance_destroy(gone);
                  got.push_back(std::string(bus[GetBus](holder) == own ? "own " : "? ") +
                                (bus[GetBus](plain) == bus[NullBus].get() ? "null " : "? ") +
                                (bus[GetBus](gone) == bus[NullBus].get() ? "null " : "? ") +
                                (bus[GetBus](100001) == bus[NullBus].get() ? "null " : "? ") +
                                (bus[GetBus](undefined) == bus[NullBus].get() ? "null" : "?"));
                  // ThatMatch by id parts; WithTests by names.
                  const Value boss = bus[AddBus]("boss"_s);
                  bus[AddBus]("boss:3"_s);
                  bus[AddBus]("bossy"_s);
                  bus[AddBus]("a::b"_s);
                  // Six buses are listed by now. An id matches when one of its colon-separated
                  // parts equals the name, and an array matches on any of its names: "button" or
                  // "3" finds button:7, button:7:x and boss:3.
                  got.push_back(string_of(array_length(bus[ThatMatch]("boss"_s)[bus_insts])).Text() +
                                std::string(" ") + string_of(array_length(bus[ThatMatch](""_s)[bus_insts])).Text() +
                                " " + string_of(array_length(bus[ThatMatch](Array("button"_s, "3"_s))[bus_insts])).Text() +
                                " " + string_of(array_length(bus[WithTests]("pressed"_s)[bus_insts])).Text() + " " +
                                string_of(array_length(bus[WithTests]("!pressed"_s)[bus_insts])).Text() + " " +
                                string_of(array_length(bus[ThatMatch]("nothing"_s)[bus_insts])).Text());
                  (void)boss;
                  // After a merge, the global table answers the matched bus's test.
                  bus[ThatMatch]("button"_s);
                  // The bus itself never registered "pressed"; it answers 1 because the ThatMatch
                  // call above, whose result is not used, brought in the type of button:7.
                  got.push_back(st(bus, "pressed"));
                  // Results over every listed bus.
                  own[AddSignalType]("lit"_s, PredicateValue(&Predicate<1>));
                  // Gives "lit" its first status; without this update it would read false whatever
                  // its predicate answers.
                  bus[Update]();
                  const Value results = bus[GetResultsOf]("pressed"_s);
                  // Just one listed bus has "pressed" true, so the count is 1.
                  // SuccessCountGreater(n) asks whether n is greater than that count: false for 1,
                  // true for 2.
                  got.push_back(Bit(results[AnySuccess]()) + Bit(results[AllSuccess]()) +
                                Bit(results[SuccessCountEquals](1)) + Bit(results[SuccessCountGreater](1)) +
                                Bit(results[SuccessCountGreater](2)) + Bit(results[SuccessCountEquals](undefined)) +
                                Bit(bus[GetResultsOf]("lit"_s)[AnySuccess]()));
                  // Flush empties the list in place; the game's types stay.
                  const int before = Calls[0];
                  // The update after the flush must not reach the test's predicate, so the
                  // difference in Calls[0] is 0, while "on" still reads 1.
                  bus[Flush]();
                  bus[Update]();
                  got.push_back(std::to_string(Calls[0] - before) + st(bus, "on"));
              }),
              "");
    // Stops the test when the run ended early, since the lines below index got up to 8.
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[0], "000000u") << "every type reads false before the first update";
    EXPECT_EQ(got[1], "button:7 button:7:x 2 2");
    EXPECT_EQ(got[2], "00") << "both read false until the next update";
    EXPECT_EQ(got[3], "101") << "evaluated once per update (registered twice, kept once)";
    EXPECT_EQ(got[4], "own null null null null");
    EXPECT_EQ(got[5], "2 1 3 1 1 0") << "boss: \"boss\", \"boss:3\" (not \"bossy\"); \"\" in a::b; button or 3";
    EXPECT_EQ(got[6], "1");
    EXPECT_EQ(got[7], "1010100") << "statuses (1, false x n): any, all, =1, 1 > 1, 2 > 1, =undefined; 0.4 is false";
    EXPECT_EQ(got[8], "01");
    // The manager's step updates the bus: the game's types read true or false.
    RunFrames(1);
    std::string after;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value bus = Bus();
                  for (const char* n : {"on", "!on", "off", "!off", "level_complete", "!level_complete", "LevelStart"}) {
                      after += Bit(bus[GetSignalStatus](Value::String(n)));
                  }
              }),
              "");
    EXPECT_EQ(after, "1001010");
}

TEST_F(MathsSignalsTest, APredicateThatFlushesTheListEndsTheWalkWithoutAnError)
{
    for (int& c : Calls) c = 0;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value bus = Bus();
                  // Empties the list first, so the two buses added next are the only ones the
                  // update walks.
                  bus[Flush]();
                  // The order matters: the walk follows the order of adding, so the flush happens
                  // before "second" has its turn. Added the other way round, Predicate<2> would
                  // already have been counted.
                  bus[AddBus]("first"_s)[AddSignalType]("flush"_s, PredicateValue(&Flushes));
                  bus[AddBus]("second"_s)[AddSignalType]("counted"_s, PredicateValue(&Predicate<2>));
                  bus[Update]();
              }),
              "");
    EXPECT_EQ(Calls[3], 1);
    EXPECT_EQ(Calls[2], 0) << "the flushed second bus is not evaluated";
}

TEST_F(MathsSignalsTest, APredicateWhoseOwnerIsGoneIsNotCalled)
{
    for (int& c : Calls) c = 0;
    Answers[2] = 1;
    std::string status;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value bus = Bus();
                  bus[Flush]();
                  const Value owner = instance_create_depth(0, 0, 0, game::obj_cursor_cam);
                  const Value own = bus[AddBus]("piece"_s);
                  own[AddSignalType]("alive"_s, PredicateValue(&Predicate<2>, InstanceById(owner.Int())));
                  // This update stores the status 1 while the owner lives; the one after the
                  // destroy skips the predicate, and so leaves both the count and the stored
                  // status as they were.
                  bus[Update]();
                  instance_destroy(owner);
                  bus[Update]();
                  status = Bit(own[GetSignalStatus]("alive"_s));
              }),
              "");
    EXPECT_EQ(Calls[2], 1) << "called while its owner lived, not after";
    EXPECT_EQ(status, "1") << "the last status stays";
}

TEST_F(MathsSignalsTest, TheTuningAndTheWorldStateAreMadeOnce)
{
    std::string got;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  got = std::string(string_of(Value(tune)[punch_bump]).Text()) + " " +
                        string_of(Value(tune)[punch_buffer]).Text();
                  // A value unlike the initial 2, so a tune_init that built the struct again would
                  // show up as 2 instead of 3.
                  tune[punch_bump] = 3;
                  game::tune_init();
                  got += std::string(" ") + string_of(Value(tune)[punch_bump]).Text();
                  got += std::string(" ") + json_stringify(rec_boost).Text();
                  game::world_tick();
              }),
              "");
    EXPECT_EQ(got.substr(0, 6), "2 6 3 ") << "made once: a later call keeps a changed field";
    // 1.15 has no exact double; written with 17 significant digits it reads 1.1499999999999999.
    EXPECT_NE(got.find("\"run\":1.1499999999999999"), std::string::npos) << got;
    // The tools are there: without a recorder the tick did nothing, and the
    // message line takes its text.
    std::string said;
    ASSERT_EQ(RunOn(Manager(), [&] { said = Value(game::world_say("x"_s)).Text(); }), "");
    EXPECT_EQ(said, "x");
}

} // namespace

} // namespace maths_signals_test

namespace maths_signals_test {

namespace {

// The manager's step updates the bus once a frame: a button held without a
// pause reads true for eleven updates, then false for one, over and over;
// released, it reads false.
TEST_F(MathsSignalsTest, TheClickLatchHoldsElevenUpdatesThenDropsOneBeforeSamplingAgain)
{
    // Reads the latch without advancing it, as only RunFrames updates the bus here. A run that
    // fails adds no digit, so the final string comes out short and the comparison fails too.
    auto clicked = [&] {
        std::string bit;
        EXPECT_EQ(RunOn(Manager(), [&] { bit = Bit(Bus()[GetSignalStatus]("MouseClicked"_s)); }), "");
        return bit;
    };
    RunFrames(1);
    std::string seen = clicked();
    IO_OnMouseDown(1, 0, 0);
    // 24 frames make two whole cycles of 12. The last one reads 0, so the button is released at
    // the end of a cycle and not in the middle of a hold.
    for (int i = 0; i < 24; ++i) {
        RunFrames(1);
        seen += clicked();
    }
    IO_OnMouseUp(1, 0, 0);
    for (int i = 0; i < 3; ++i) {
        RunFrames(1);
        seen += clicked();
    }
    // The literals join into 28 digits: one idle frame, two cycles of eleven 1s and a 0, and three
    // frames after the release.
    EXPECT_EQ(seen, "0" "111111111110" "111111111110" "000");
}

} // namespace

} // namespace maths_signals_test
