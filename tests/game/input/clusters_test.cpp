// Clusters: the player's cluster output against a model of its rules in
// python3 (cluster_model.py, single precision where the rules' built-ins
// are), over keyboard, gamepad thresholds (default, equal, swapped) and the
// axis bias; and the public cluster functions.

#include <cmath>
#include <cstdio>
#include <sstream>

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// One set of inputs for cluster 0 with the output expected of it. Model passes the cases to the
// Python model in one command, Run plants a case in the player and updates it, and the test
// compares game, model and table. The table fills the members by position, so their order is part
// of its meaning: the directions go up, right, down, left, not in the order of the verbs.
struct ClusterCase {
    const char* name;
    double up, right, down, left;
    bool gamepad;
    double min, max;
    double factor;
    bool diagonals;
    // y grows downwards, so up gives a negative y.
    double x, y; // as the rules give them, to four places
};

// Between the thresholds the length is rescaled: half right gives (0.5 - 0.25) / (0.8 - 0.25) =
// 0.4545, and right with up has length 0.6708, rescaled to 0.7651 along the same direction. Equal
// thresholds leave no span to divide by, so the output jumps from 0 to 1. Swapped ones give the
// same result as ordered ones. With full bias an exact diagonal goes to the horizontal axis. With
// half bias 30 degrees is bent to about 6.7, while 22.4 lands on the axis itself.
const ClusterCase kCases[] = {
    {"KeyboardRight", 0, 1, 0, 0, false, 0.25, 0.8, 0, false, 1, 0},
    {"KeyboardRightAndDown", 0, 1, 1, 0, false, 0.25, 0.8, 0, false, 0.7071, 0.7071},
    {"KeyboardRightAndLeft", 0, 1, 0, 1, false, 0.25, 0.8, 0, false, 0, 0},
    {"KeyboardUp", 1, 0, 0, 0, false, 0.25, 0.8, 0, false, 0, -1},
    {"StickHalfRight", 0, 0.5, 0, 0, true, 0.25, 0.8, 0, false, 0.4545, 0},
    {"StickInsideTheDeadZone", 0, 0.2, 0, 0, true, 0.25, 0.8, 0, false, 0, 0},
    {"StickBeyondTheUpperThreshold", 0, 0.9, 0, 0, true, 0.25, 0.8, 0, false, 1, 0},
    {"StickRightAndUp", 0.3, 0.6, 0, 0, true, 0.25, 0.8, 0, false, 0.6844, -0.3422},
    {"EqualThresholdsAtTheThreshold", 0, 0.5, 0, 0, true, 0.5, 0.5, 0, false, 0, 0},
    {"EqualThresholdsJustBeyond", 0, 0.502, 0, 0, true, 0.5, 0.5, 0, false, 1, 0},
    {"SwappedThresholds", 0, 0.5, 0, 0, true, 0.8, 0.25, 0, false, 0.4545, 0},
    {"BiasRightAndUp", 1, 1, 0, 0, false, 0.25, 0.8, 1, false, 1, 0},
    {"BiasUpAndLeft", 1, 0, 0, 1, false, 0.25, 0.8, 1, false, -1, 0},
    {"BiasDownAndLeft", 0, 0, 1, 1, false, 0.25, 0.8, 1, false, -1, 0},
    {"BiasDownAndRight", 0, 1, 1, 0, false, 0.25, 0.8, 1, false, 1, 0},
    {"BiasWithDiagonals", 1, 1, 0, 0, false, 0.25, 0.8, 1, true, 0.7071, -0.7071},
    {"HalfBiasAtThirtyDegrees", 0.5, 0.8660254037844386, 0, 0, false, 0.25, 0.8, 0.5, false, 0.9932, -0.1165},
    {"HalfBiasNearAnAxisSnaps", std::sin(22.4 * M_PI / 180), std::cos(22.4 * M_PI / 180), 0, 0, false, 0.25, 0.8, 0.5,
     false, 1, 0},
};

// The model's x and y for each case, in order.
std::vector<std::pair<double, double>> Model(const std::vector<ClusterCase>& cases)
{
    // One process serves all the cases, one argument each, and prints one pair per case.
    std::string command = std::string(LH_DEBIAN_PYTHON3) + " " + LH_INPUT_MODEL;
    for (const ClusterCase& c : cases) {
        char argument[256];
        // Seventeen significant digits carry a double over exactly, so the model starts from the
        // same inputs as the game. The longest possible argument stays below the 256 bytes.
        std::snprintf(argument, sizeof argument, " %.17g,%.17g,%.17g,%.17g,%d,%.17g,%.17g,%.17g,%d", c.up, c.right,
                      c.down, c.left, c.gamepad ? 1 : 0, c.min, c.max, c.factor, c.diagonals ? 1 : 0);
        command += argument;
    }
    std::string output;
    // If the command cannot be started the output stays empty, and the caller notices by the
    // number of pairs.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    std::vector<std::pair<double, double>> out;
    // Reading stops at the first text that is not a number, so broken output also shows up as too
    // few pairs.
    std::istringstream lines(output);
    double x, y;
    while (lines >> x >> y) out.emplace_back(x, y);
    return out;
}

class InputClustersTest : public InputFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    // The player's cluster 0 after an update whose collected raw values are
    // the case's (with the clamped values above 0 where a verb has input).
    std::pair<double, double> Run(const ClusterCase& c)
    {
        const Value player = Player();
        // Device 0 is a gamepad slot and -1 the keyboard.
        SetField(player, "__device", Value(c.gamepad ? 0 : -1));
        InScope([&] {
            // Entry 0 belongs to threshold type 0, which cluster 0 has under the default bindings.
            // The writes must reach the player's own arrays, as the update reads those.
            Value minimum = Field(player, "__thresholdMinArray");
            Value maximum = Field(player, "__thresholdMaxArray");
            minimum[0] = c.min;
            maximum[0] = c.max;
        });
        const Value cluster = Element(Field(System(), "__clusterDefinitionArray"), 0);
        // The bias belongs to the system's definition and outlasts a run, so both settings are
        // written for every case, including those without bias.
        SetField(cluster, "__axisBiasFactor", Value(c.factor));
        SetField(cluster, "__axisBiasDiagonals", Value(c.diagonals));
        // Reorders the case for the verbs: in KeyboardRight the 1 is the second direction of the
        // table but goes to index 3.
        const double raw[4] = {c.up, c.down, c.left, c.right}; // verbs 0 to 3
        InScope([&] {
            Value rawValues = Field(player, "__valueRawArray");
            Value clampValues = Field(player, "__valueClampArray");
            for (int v = 0; v < 4; ++v) {
                rawValues[v] = raw[v];
                clampValues[v] = raw[v] > 0 ? 1 : 0;
            }
        });
        // The update is called directly, with no frame run in between that could collect input
        // over the planted values.
        CallMethodOf(player, "__Update");
        return {Number(Element(Field(player, "__clusterXArray"), 0)), Number(Element(Field(player, "__clusterYArray"), 0))};
    }
};

TEST_F(InputClustersTest, TheOutputFollowsTheModelOfTheRules)
{
    const std::vector<ClusterCase> cases(std::begin(kCases), std::end(kCases));
    const auto model = Model(cases);
    // The loop below indexes the model by case, so a short answer has to end the test here.
    ASSERT_EQ(model.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const ClusterCase& c = cases[i];
        const auto [x, y] = Run(c);
        // The game has to match the model almost exactly. The table is rounded to four places, so
        // it is allowed half a unit of the last one: 0.454545 against 0.4545 is off by 0.000045.
        EXPECT_NEAR(x, model[i].first, 1e-9) << c.name;
        EXPECT_NEAR(y, model[i].second, 1e-9) << c.name;
        // The model itself gives the figures the rules work out by hand.
        EXPECT_NEAR(model[i].first, c.x, 5e-5) << c.name << " (model)";
        EXPECT_NEAR(model[i].second, c.y, 5e-5) << c.name << " (model)";
    }
}

TEST_F(InputClustersTest, ThePublicFunctionsReadTheOutputAndTheMetadata)
{
    const ClusterCase up = {"Up", 1, 0, 0, 0, false, 0.25, 0.8, 0, false, 0, -1};
    Run(up);
    EXPECT_EQ(Number(Call("InputX", {Value(0)})), 0.0);
    EXPECT_EQ(Number(Call("InputY", {Value(0)})), -1.0);
    // Directions run counter-clockwise from the right with y pointing down, so (0, -1) is 90
    // degrees.
    EXPECT_EQ(Number(Call("InputDirection", {Str("rest"), Value(0)})), 90.0);
    EXPECT_EQ(Number(Call("InputDistance", {Value(0)})), 1.0);
    const ClusterCase rest = {"Rest", 0, 0, 0, 0, false, 0.25, 0.8, 0, false, 0, 0};
    Run(rest);
    // A cluster at rest has no direction, so the first argument comes back as given, be it text or
    // undefined.
    EXPECT_EQ(Text(Call("InputDirection", {Str("rest"), Value(0)})), "rest");
    EXPECT_TRUE(Call("InputDirection", {Value(), Value(0)}).IsUndefined());
    EXPECT_EQ(Number(Call("InputDistance", {Value(0)})), 0.0);

    // Metadata: the player's own copy, returned itself unless cloned.
    const Value first = Call("InputClusterGetMetadata", {Value(0)});
    EXPECT_EQ(MemberCount(first), 0);
    // The mark is written through the returned struct and read back by a second call, which shows
    // that both are the same struct.
    SetField(first, "seen", Value(1));
    EXPECT_EQ(Number(Field(Call("InputClusterGetMetadata", {Value(0)}), "seen")), 1.0);
    EXPECT_NE(Call("InputClusterGetMetadata", {Value(0), Value(0), Value(true)}).v.pObj, first.v.pObj);
    Call("InputClusterResetMetadata", {Value(0)});
    const Value reset = Call("InputClusterGetMetadata", {Value(0)});
    // The mark is gone, so the reset replaced the struct.
    EXPECT_EQ(MemberCount(reset), 0) << "a fresh copy of the definition's";
    const Value mine = MakeStructWith("tag", Str("a"));
    // The last argument asks for a clone, so the change made to the test's struct afterwards does
    // not show: the tag stays "a".
    Call("InputClusterSetMetadata", {Value(0), mine, Value(0), Value(true)});
    SetField(mine, "tag", Str("b"));
    EXPECT_EQ(Text(Field(Call("InputClusterGetMetadata", {Value(0)}), "tag")), "a");
    // Neither the mark nor the tag reached the definition, whose metadata is what a reset copies.
    EXPECT_EQ(MemberCount(Field(Element(Field(System(), "__clusterDefinitionArray"), 0), "__metadata")), 0);
}

TEST_F(InputClustersTest, AClusterTakesTheThresholdsOfTheSticksItsVerbsAreBoundTo)
{
    const Value player = Player();
    struct Case {
        std::vector<double> bindings; // slot 0 of each of the four verbs
        // 0 when the left stick or no stick is bound, 1 for the right stick alone, 2 for both.
        double kind;
    };
    const Case cases[] = {
        {{-32786, 32786, -32785, 32785}, 0}, // left stick
        {{32781, 32782, 32783, 32784}, 0},   // d-pad only
        {{-32788, 32788, -32787, 32787}, 1}, // right stick
        {{-32786, 32788, 32783, 32784}, 2},  // both sticks
    };
    for (const Case& c : cases) {
        for (int v = 0; v < 4; ++v) Call("InputBindingSet", {Value(true), Value(v), Value(c.bindings[v]), Value(0)});
        // Slot 1 gets the same bindings as slot 0. Otherwise the left stick that the first case
        // puts there would linger, and the right stick case would come out as 2.
        Call("InputBindingSet", {Value(true), Value(kUp), Value(c.bindings[0]), Value(1)});
        Call("InputBindingSet", {Value(true), Value(kDown), Value(c.bindings[1]), Value(1)});
        Call("InputBindingSet", {Value(true), Value(kLeft), Value(c.bindings[2]), Value(1)});
        Call("InputBindingSet", {Value(true), Value(kRight), Value(c.bindings[3]), Value(1)});
        // Works the type out from the finished set of bindings, whatever the single writes did on
        // the way.
        CallMethodOf(player, "__UpdateClusterThresholds");
        EXPECT_EQ(Number(Element(Field(player, "__clusterThresholdTypeArray"), 0)), c.kind) << c.bindings[0];
    }
}

} // namespace
