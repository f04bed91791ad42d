// The camera follower's speed table: the rates it gives for the player's
// states and movements, in an ordinary room and in one tagged as a vertical
// level, against a python3 model of the formulas; the mapping by the state
// function's name; replaced entries, fresh results and divisors read at
// each call.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Tags/Tags.h"
#include "tests/game/core/player_main/PlayerMainGame.h"

namespace player_main_camera_test {

namespace {

using namespace kit;
using namespace game::core::player;
using player_main_test::PlayerMainGame;

// These resolve against whichever instance a run has as self, so the same names reach the
// follower's own functions and table only inside a run on it. The autodig name carries a suffix
// because game::tumbo_state_autodig is the state function itself, while this one is the key of its
// entry in store.
Var get_speed{"get_speed"}, define_mapping{"define_mapping"}, store{"store"}, basic{"basic"},
    xdivisor{"xdivisor"}, tumbo_state_autodig_entry{"tumbo_state_autodig"};
Builtin instance_destroy_b{"instance_destroy"};

// The engine's asset kind of rooms in tag queries.
constexpr int32_t kRoomKind = 3;

// One call of get_speed together with the player's condition at that moment. The same numbers go
// to the game and to the model, so a case needs no expected rate of its own.
struct RateCase {
    const char* state; // the state function's name, as the model reads it
    // Builds the state value late, inside the follower's run, because a method needs the live
    // player to bind to. Cases without a method ignore the argument.
    std::function<Value(const Value& player)> make;
    double dx, dy;
    bool floating;
    double vspd;
};

// Gives the lambdas of the tables a Value to return from a plain script reference.
Value Script(const kit::Script& s)
{
    return Value(s);
}

// Order matters to the caller: results are matched to the model's output by position, not by name.
const std::vector<RateCase>& OrdinaryCases()
{
    static const std::vector<RateCase> cases = {
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 0, 0, false, 0},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 6, 0, false, 0},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, -6, -9, false, 0},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 4.8, 4.8, false, 0},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 0, 8, false, 0},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 0, 8, true, 0.5},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 0, 12, true, 0},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 0, 12, true, -2},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 0, 12, false, 3},
        {"tumbo_state_autodig", [](const Value&) { return Script(game::tumbo_state_autodig); }, 30, 30, true, 1},
        {"tumbo_state_exit_dig", [](const Value&) { return Script(game::tumbo_state_exit_dig); }, -3, 0, false, 0},
        {"actor_state_dig", [](const Value&) { return Script(game::actor_state_dig); }, 0, 0, false, 0},
        {"tumbo_state_spawn", [](const Value&) { return Script(game::tumbo_state_spawn); }, 6, 9.6, true, 1},
        // A method that wraps a state maps like the state.
        {"tumbo_state_autodig", [](const Value& p) { return method(p, game::tumbo_state_autodig); }, 6, 9, false, 0},
        {"actor_state_normal", [](const Value& p) { return method(p, game::actor_state_normal); }, 7, 9, true, 0.5},
        // Values that are no state function fall back to the basic rates.
        {"none", [](const Value&) { return Value(); }, 9.6, 0, false, 0},
        {"none", [](const Value&) { return Value("actor_state_dig"_s); }, 0, 14.4, false, 0},
    };
    return cases;
}

const std::vector<RateCase>& VerticalCases()
{
    // The first and third cases repeat inputs of the ordinary list (0, 8 at rest and 0, 8 floating
    // at 0.5), so there the tagged room is the only thing that differs.
    static const std::vector<RateCase> cases = {
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 0, 8, false, 0},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 6, 6.4, false, 0},
        {"actor_state_normal", [](const Value&) { return Script(game::actor_state_normal); }, 0, 8, true, 0.5},
        {"tumbo_state_spawn", [](const Value&) { return Script(game::tumbo_state_spawn); }, 0, 16, false, 0},
        {"actor_state_dig", [](const Value&) { return Script(game::actor_state_dig); }, 0, 16, false, 0},
    };
    return cases;
}

class CameraRatesTest : public PlayerMainGame {
protected:
    // The follower's rates for each case, as "x y", and the model's input.
    std::vector<std::string> Rates(CInstance* player, CInstance* follower, const std::vector<RateCase>& cases,
                                   bool vertical, std::ostringstream& model_input)
    {
        std::vector<std::string> got;
        for (const RateCase& c : cases) {
            // Starting from NAN keeps a failed run visible: its line prints as nan instead of
            // repeating an earlier case's rates, and it still takes a slot, so later cases stay
            // aligned with the model.
            double rx = NAN, ry = NAN;
            // get_speed receives neither of these as an argument, so they are set on the player
            // before each call, in a run of their own because self is the player here and the
            // follower below.
            EXPECT_EQ(RunOn(player, [&] {
                          floating = c.floating;
                          vspd = c.vspd;
                      }),
                      "");
            EXPECT_EQ(RunOn(follower, [&] {
                          const Value p = Value::Object(Instance_AsObject(player));
                          const Value r = get_speed(c.dx, c.dy, c.make(p));
                          rx = r[game::core::manager::x].get().Real();
                          ry = r[game::core::manager::y].get().Real();
                      }),
                      "")
                << c.state;
            char line[64];
            // Six decimals as text is the form compared with the model's lines, so the two sides
            // must format alike.
            std::snprintf(line, sizeof line, "%.6f %.6f", rx, ry);
            got.push_back(line);
            // The caller has already written the opening bracket, so a position of 1 means no case
            // yet and no comma. Since the stream is shared by both passes, the first vertical case
            // also gets its comma.
            model_input << (model_input.tellp() > 1 ? ", " : "") << "{\"state\": \"" << c.state
                        << "\", \"dx\": " << c.dx << ", \"dy\": " << c.dy
                        << ", \"floating\": " << (c.floating ? "true" : "false") << ", \"vspd\": " << c.vspd
                        << ", \"vertical\": " << (vertical ? "true" : "false") << "}";
        }
        return got;
    }
};

TEST_F(CameraRatesTest, RatesOfTheStatesAndMovementsMatchTheModelInBothKindsOfRoom)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    CInstance* follower = InstanceOf("obj_tumbo_cam");
    ASSERT_NE(follower, nullptr);
    std::ostringstream input;
    input << "[";
    std::vector<std::string> got = Rates(p, follower, OrdinaryCases(), false, input);

    // A follower made in a room tagged as a vertical level.
    int32_t room_index = -1;
    // The ordinary rates are already collected by now, as this removes the follower they came
    // from. The old pointer must not be used after this; tall takes its place.
    ASSERT_EQ(RunOn(Manager(), [&] {
                  room_index = Value(game::core::manager::room).Int();
                  instance_destroy_b(game::obj_tumbo_cam);
              }),
              "");
    // The tag is set before the new follower is created, so its creation already sees a vertical
    // room.
    Tags_Add(kRoomKind, room_index, "vertical_level");
    CInstance* tall = nullptr;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value i =
                      game::core::manager::instance_create_layer(0, 0, "Instances"_s, game::obj_tumbo_cam);
                  tall = InstanceById(i.Int());
              }),
              "");
    ASSERT_NE(tall, nullptr);
    // Appended after the 17 ordinary results, in the same order as the input file: got[17] is the
    // first vertical case.
    for (const std::string& r : Rates(p, tall, VerticalCases(), true, input)) got.push_back(r);
    input << "]";

    Folder().Write("camera_rates.json", input.str());
    std::istringstream model(
        manager_test::RunModel("player_main/camera_rates_model.py", {"--", Folder().File("camera_rates.json")}));
    std::string expected;
    size_t n = 0;
    while (std::getline(model, expected)) {
        // Stops at surplus model output before got is read past its end.
        ASSERT_LT(n, got.size());
        EXPECT_EQ(got[n], expected) << "case " << n;
        ++n;
    }
    // Catches output that is too short, including none at all, which the loop alone would pass.
    EXPECT_EQ(n, got.size());
}

TEST_F(CameraRatesTest, MappingsReplaceByNameAndEachCallGivesAFreshResultOfTheCurrentDivisors)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    CInstance* follower = InstanceOf("obj_tumbo_cam");
    ASSERT_NE(follower, nullptr);
    std::string seen;
    // Keeps five characters of each rate, cut and not rounded: 0.07 becomes "0.070" and 0.25
    // becomes "0.250".
    auto rates = [&](const Value& r) {
        seen += std::to_string(r[game::core::manager::x].get().Real()).substr(0, 5) + "," +
                std::to_string(r[game::core::manager::y].get().Real()).substr(0, 5) + " ";
    };
    ASSERT_EQ(RunOn(follower, [&] {
                  const Value player = Value::Object(Instance_AsObject(p));
                  // This entry suits as a marker: it gives 0.070 on both axes, even for the
                  // movement of 20, 20 below, while the normal state at rest gives 0.100.
                  const Value digging = Value(store)[tumbo_state_autodig_entry];
                  // A newer mapping replaces the dig state's; one made through
                  // a method lands under the wrapped state's name.
                  define_mapping(game::actor_state_dig, digging);
                  rates(get_speed(0, 0, game::actor_state_dig));
                  define_mapping(method(player, game::tumbo_state_spawn), digging);
                  rates(get_speed(20, 20, game::tumbo_state_spawn));
                  // Two calls, two structs.
                  const Value a = get_speed(0, 0, game::actor_state_normal);
                  const Value b = get_speed(0, 0, game::actor_state_normal);
                  // If both calls returned one struct, b would now read 9.000 instead of 0.100.
                  // The dig exit repeats the check on y, for a mapped state.
                  a[game::core::manager::x] = 9;
                  rates(b);
                  const Value c = get_speed(0, 0, game::tumbo_state_exit_dig);
                  const Value d = get_speed(0, 0, game::tumbo_state_exit_dig);
                  c[game::core::manager::y] = 9;
                  rates(d);
                  // The divisors and the basic entry are read at each call.
                  xdivisor = 24;
                  // With the divisor just set, x is 6 / 24 = 0.250, while y has no movement and
                  // stays at 0.100.
                  rates(get_speed(6, 0, game::tumbo_state_hurt));
                  const Value table = store;
                  // The write goes through table into the follower's own store, so the normal
                  // state now gives 0.070 where the divisor would have given 0.250.
                  table[basic] = digging;
                  rates(get_speed(6, 0, game::actor_state_normal));
              }),
              "");
    // One pair for each call of rates, in order; the trailing space belongs to the last pair.
    EXPECT_EQ(seen, "0.070,0.070 0.070,0.070 0.100,0.100 0.070,0.070 0.250,0.100 0.070,0.070 ");
}

} // namespace

} // namespace player_main_camera_test
