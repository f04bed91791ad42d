// The reactive tile layer obj_block_react on the sample game as it ships,
// booted once for the suite, with a tile layer of the glint tile set that
// the tests fill from python3's sample tilemap: the catalogue and colour
// choice as tables, Create's and Clean Up's handling of the layer, and the
// End Step's bumps, punches and pause frame by frame against the model
// (reactive_model.py), driven by a punch hitbox of a player whose state the
// test sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/level/reactive/BlockReactNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"

namespace reactive_test {

namespace {

using namespace game::level::reactive;
using manager_test::ManagerGame;

const Var mask_index_v{"mask_index"}, image_xscale_v{"image_xscale"}, image_yscale_v{"image_yscale"};
const Builtin layer_create_b{"layer_create"}, layer_tilemap_create_b{"layer_tilemap_create"},
    instance_create_layer_b{"instance_create_layer"}, instance_destroy_b{"instance_destroy"},
    event_perform_b{"event_perform"}, tilemap_clear_b{"tilemap_clear"}, variable_struct_get_names_b{
                                                                            "variable_struct_get_names"},
    is_int64_b{"is_int64"};

// Name of the instance layer that BootOnce makes at depth 0. Create puts its instances on it, so
// it has to exist before the first Create call.
constexpr const char* kStage = "ReactiveStage";

// Runs the model script with the given arguments and returns what it prints. The first argument
// picks the output: "map", "catalogue", "hash", "scenario" or "trace".
std::string Model(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_REACTIVE_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

// Empty lines are dropped, so a trailing newline in the model's output adds no entry and a size
// check on the result counts real rows.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty()) out.push_back(l);
    }
    return out;
}

// Splits at any run of white space, so several blanks between two fields yield no empty word.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A number as the model prints it.
std::string ShownNumber(double v)
{
    if (v == 0) v = 0;
    char text[64];
    // Whole numbers are printed as integers because %g keeps six significant digits and would turn
    // 1234567 into 1.23457e+06. The bound keeps the cast within the range of long long. NaN fails
    // the first comparison and infinity the second, so both go to %g.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    } else {
        std::snprintf(text, sizeof text, "%g", v);
    }
    return text;
}

// Two flags keep "tried" apart from "succeeded": after a failed boot the later tests fail at once
// in SetUp instead of booting again. TearDownTestSuite resets both.
bool suiteBooted = false;
bool suiteTried = false;

// Fixture whose game outlives the single test. GoogleTest makes a new fixture object per test, so
// made_ and ids_ start empty, while the booted game, its layers and its globals carry over and
// have to be put back by TearDown or refilled by FillSample.
class ReactiveTilesTest : public ManagerGame {
protected:
    // The suite's game is booted by the first test and kept (see Stage).
    class Stage;
    // Owned by the suite: set by BootOnce and deleted in TearDownTestSuite.
    static Stage* stage;
    // Frames run on the game the stage booted.
    bool RunStageFrames(int frames);

    // The flag is set before the boot starts, so a boot that fails is still counted as tried.
    void SetUp() override
    {
        ManagerGame::SetUp();
        if (!suiteTried) {
            suiteTried = true;
            suiteBooted = BootOnce();
        }
        ASSERT_TRUE(suiteBooted) << "the suite's game did not boot";
    }

    // Leaves the shared game without this test's instances, hitboxes or pause, any of which would
    // otherwise reach the next test. Some ids in made_ may belong to instances the test has
    // already destroyed. The null check covers a test that ends without a manager.
    void TearDown() override
    {
        if (suiteBooted && Manager() != nullptr) {
            EXPECT_EQ(RunOn(Manager(), [&] {
                          for (int32_t i : made_) instance_destroy_b(integer(i));
                          instance_destroy_b(game::HITBOX);
                          const Value manager = game::QV;
                          manager[pause_frames] = 0;
                      }),
                      "");
        }
        made_.clear();
        ManagerGame::TearDown();
    }

    static void TearDownTestSuite();

    bool BootOnce();

    // Runs body with the instance as its self, so bare names such as depth or bumps in the body
    // mean that instance's variables. RunOn returns an error text, which is empty on success. An
    // error is recorded as a failure here, but the calling test goes on.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }

    // The variables travel in the struct given to instance_create_layer, which sets them before
    // the Create event runs; a block's Create therefore already sees lyr, cap or tint_mode. The id
    // is noted before the pointer is looked up, so TearDown can destroy the instance even if the
    // lookup fails. The result is null when the creation did not succeed, and callers assert on
    // that.
    CInstance* Create(const Value& object, double px, double py, const std::vector<std::pair<const Var*, Value>>& vars)
    {
        CInstance* made = nullptr;
        On(Manager(), [&] {
            const Value s = Struct({});
            for (const auto& [name, value] : vars) s[*name] = value;
            const Value i = instance_create_layer_b(px, py, Value(ConstString(kStage)), object, s);
            made_.push_back(i.Int());
            made = InstanceById(i.Int());
            ids_[made] = i.Int();
        });
        return made;
    }

    // The stage's tilemap refilled with the model's sample.
    void FillSample();
    // Event 3 with number 2 is GameMaker's End Step. Performing it directly runs this one event
    // without a whole frame, so the state can be compared after exactly one step.
    void EndStep(CInstance* block)
    {
        On(block, [] { event_perform_b(3, 2); });
    }

    // Meant for pointers returned by Create in the same test; for any other pointer the map lookup
    // adds and returns 0.
    int32_t IdOf(CInstance* instance) { return ids_[instance]; }

    // A punch hitbox reaching 8 sx and 8 sy from (hx, hy), in place of any
    // other, owned by the player moved to (px, py) in a punching state;
    // whether its box is where the model puts it.
    bool Punch(CInstance* player, double hx, double hy, double sx, double sy, double dir, bool up, double px,
               double py)
    {
        // The old hitbox goes first, so that one punch at most is in play at the next End Step.
        On(Manager(), [&] { instance_destroy_b(game::HITBOX); });
        // Position and state are set on the player itself, before the hitbox that names it as
        // owner is created.
        On(player, [&] {
            x = px;
            y = py;
            state = up ? Value(game::actor_state_punch_up) : Value(game::actor_state_punch);
        });
        CInstance* hb = Create(game::HITBOX, hx, hy,
                               {{&owner, integer(IdOf(player))},
                                {&flags, integer(1)},
                                {&hit_dir, dir},
                                {&sprite_index, game::spr_solid},
                                {&mask_index_v, game::spr_solid},
                                {&image_xscale_v, sx},
                                {&image_yscale_v, sy}});
        if (hb == nullptr) return false;
        double box[4] = {};
        On(hb, [&] {
            box[0] = Value(bbox_left).Real();
            box[1] = Value(bbox_top).Real();
            box[2] = Value(bbox_right).Real();
            box[3] = Value(bbox_bottom).Real();
        });
        // With hx 392 and sx 1 the box has to run from 384 to 400. If the sprite's size or origin
        // differed, the model's hits would no longer describe the same cells, so the box is
        // checked before it is used.
        EXPECT_EQ(box[0], hx - 8 * sx);
        EXPECT_EQ(box[1], hy - 8 * sy);
        EXPECT_EQ(box[2], hx + 8 * sx);
        EXPECT_EQ(box[3], hy + 8 * sy);
        return box[0] == hx - 8 * sx && box[3] == hy + 8 * sy;
    }

    // Ids rather than pointers, so that TearDown can destroy instances without touching memory of
    // ones already gone.
    std::vector<int32_t> made_;
    std::map<CInstance*, int32_t> ids_;
};

// A concrete fixture that can be made with new outside a running test: GoogleTest's Test class
// leaves TestBody pure virtual, and the empty body here fills it.
class ReactiveTilesTest::Stage : public ReactiveTilesTest {
public:
    void TestBody() override {}
};

ReactiveTilesTest::Stage* ReactiveTilesTest::stage = nullptr;

// Goes through the stage because that object booted the game; the current test's own fixture did
// not. SetUp's assertion ensures that stage is set by then.
bool ReactiveTilesTest::RunStageFrames(int frames)
{
    return stage->RunFrames(frames);
}

// Boots the game and adds the layers the tests rely on: the stage for instances, Tiles_1 with the
// reactive tile set at depth 100, and Tiles_other with another tile set at depth 90. The depths
// matter, since tests expect a block one in front of its layer, at 99 or 89.
bool ReactiveTilesTest::BootOnce()
{
    auto* s = new Stage;
    // Stored before the boot is attempted, so TearDownTestSuite also frees a stage whose boot
    // failed.
    stage = s;
    if (!s->BootSample() || !s->EmptyTitleRoom()) return false;
    // The first line of the model's map holds width, height, x and y in that order, while
    // layer_tilemap_create takes x and y first and the size last.
    const std::vector<std::string> head = Words(Lines(Model({"map"}))[0]);
    std::string error = s->RunOn(s->Manager(), [&] {
        layer_create_b(0, Value(ConstString(kStage)));
        const Value tiles = layer_create_b(100, "Tiles_1"_s);
        layer_tilemap_create_b(tiles, std::stod(head[2]), std::stod(head[3]), game::ts_reactive, std::stod(head[0]),
                               std::stod(head[1]));
        const Value other_tiles = layer_create_b(90, "Tiles_other"_s);
        layer_tilemap_create_b(other_tiles, 0, 0, game::ts_tiles_00, 4, 4);
    });
    return error.empty();
}

// ScenarioTest inherits this function and is a suite of its own. Resetting the flags and the
// pointer lets whichever suite runs next boot a fresh game.
void ReactiveTilesTest::TearDownTestSuite()
{
    delete stage;
    stage = nullptr;
    suiteBooted = false;
    suiteTried = false;
}

// Puts the shared tilemap back to the sample, whatever an earlier test did to it. Tests that hit
// tiles call it before they create their block, so the block starts out from the full map.
void ReactiveTilesTest::FillSample()
{
    const std::vector<std::string> lines = Lines(Model({"map"}));
    On(Manager(), [&] {
        const Value map = layer_tilemap_get_id("Tiles_1"_s);
        // The model lists cells one by one, so a cell it doesn't list has to be emptied here
        // first.
        tilemap_clear_b(map, 0);
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> w = Words(lines[i]);
            tilemap_set(map, std::stod(w[2]), std::stod(w[0]), std::stod(w[1]));
        }
    });
}

// ---- the catalogue and the colour choice --------------------------------------------------------

TEST_F(ReactiveTilesTest, CatalogueTablesMatchTheModelAndTheNamedGroups)
{
    CInstance* b = Create(game::obj_block_react, 0, 0, {});
    ASSERT_NE(b, nullptr);
    const std::vector<std::string> model = Lines(Model({"catalogue"}));
    // An assertion rather than an expectation, because the loop below indexes model up to 575.
    ASSERT_EQ(model.size(), 576u);
    On(b, [&] {
        EXPECT_EQ(Value(grp).ArrayLength(), 106);
        // Tiles with colour -1 belong to no group. The two counts fit together: 576 tiles less 152
        // leaves 424, which is 106 groups of four.
        int outside = 0;
        for (int32_t i = 0; i < 576; ++i) {
            const std::string got = std::to_string(i) + " " + ShownNumber(Value(tcol[Value(i)]).Real()) + " " +
                                    ShownNumber(Value(tgrp[Value(i)]).Real()) + " " + ShownNumber(Value(topen[Value(i)]).Real());
            EXPECT_EQ(got, model[i]);
            if (Value(tcol[Value(i)]) == Value(-1)) ++outside;
        }
        EXPECT_EQ(outside, 152);
        // Hand-written samples that don't depend on the model. The four tiles of a group share one
        // mask of open sides: 10 is bits 8 and 2, and 15 is all four bits.
        const struct {
            int g;
            int tiles[4];
            int mask;
        } named[] = {{0, {1, 7, 13, 19}, 10},
                     {1, {97, 103, 109, 115}, 10},
                     {32, {387, 390, 393, 396}, 10},
                     {54, {192, 201, 204, 210}, 2},
                     {105, {41, 96, 167, 308}, 15}};
        for (const auto& row : named) {
            const Value group = grp[Value(row.g)];
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(Value(group[k]).Real(), row.tiles[k]) << "group " << row.g;
                EXPECT_EQ(Value(topen[Value(row.tiles[k])]).Real(), row.mask) << "group " << row.g;
            }
        }
        // The reverse lookup: 103 is the second entry of group 1 above, so its colour is 1 and its
        // group is 1.
        EXPECT_EQ(Value(tcol[Value(103)]).Real(), 1);
        EXPECT_EQ(Value(tgrp[Value(103)]).Real(), 1);
    });
}

TEST_F(ReactiveTilesTest, OpenSidesFollowMirrorAndFlip)
{
    CInstance* b = Create(game::obj_block_react, 0, 0, {});
    ASSERT_NE(b, nullptr);
    // Tile 1 has mask 10, bits 8 and 2. Mirroring (0x10000000) swaps bits 1 and 2 and gives 8 + 1
    // = 9; flipping (0x20000000) swaps bits 4 and 8 and gives 4 + 2 = 6; both together give 4 + 1
    // = 5. Tile 198 has no open side, so mirroring leaves it at 0.
    const struct {
        int64_t td;
        double open;
    } cases[] = {
        {1, 10},
        {1 | 0x10000000, 9},
        {1 | 0x20000000, 6},
        {1 | 0x30000000, 5},
        // The rotation bit is not looked at.
        {1 | 0x40000000, 10},
        {198, 0},
        {198 | 0x10000000, 0},
    };
    On(b, [&] {
        for (const auto& c : cases) EXPECT_EQ(opn(Value(static_cast<double>(c.td))).Real(), c.open) << c.td;
    });
}

TEST_F(ReactiveTilesTest, HashSaturatesAndColoursStepOn)
{
    EXPECT_EQ(colour_hash(0), 0);
    EXPECT_EQ(colour_hash(1), 243);
    EXPECT_EQ(colour_hash(7956), 225);
    EXPECT_EQ(colour_hash(15875), 150);
    // Out of the int64 range and NaN: saturated, no undefined cast.
    const double big = 1e300, inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(colour_hash(big), 255);
    EXPECT_EQ(colour_hash(inf), 255);
    EXPECT_EQ(colour_hash(-big), 0);
    EXPECT_EQ(colour_hash(-inf), 0);
    EXPECT_EQ(colour_hash(std::nan("")), 0);
    // The model's hash agrees on numbers of every size.
    const std::vector<std::string> model = Lines(Model({"hash", "3", "-7", "123456.5", "3.4e9", "-2.2e12", "1e300"}));
    // Paired by position with the arguments given to the model above; both lists have to keep the
    // same order.
    const double inputs[] = {3, -7, 123456.5, 3.4e9, -2.2e12, 1e300};
    for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(std::to_string(colour_hash(inputs[i])), model[i]) << inputs[i];

    CInstance* b = Create(game::obj_block_react, 0, 0, {});
    ASSERT_NE(b, nullptr);
    On(b, [&] {
        EXPECT_EQ(nxt_of(0, 0, 0).Real(), 1);
        EXPECT_EQ(nxt_of(0, 1, 0).Real(), 1);
        EXPECT_EQ(nxt_of(2, 37, 1).Real(), 3);
        EXPECT_EQ(nxt_of(3, 5, 2).Real(), 2);
        // Whatever the other two arguments are, the next colour has to differ from the current
        // one, or a hit would show no change.
        for (int c = 0; c < 4; ++c) {
            for (int a = 0; a < 50; ++a) EXPECT_NE(nxt_of(c, a, a % 3).Real(), c) << c << " " << a;
        }
        // The calls of nxt_of above must leave this number at 0, whereas a call of new_col raises
        // it by one.
        EXPECT_EQ(Value(n).Real(), 0);
        EXPECT_EQ(new_col(0, 37).Real(), 1);
        EXPECT_EQ(Value(n).Real(), 1);
        EXPECT_EQ(new_col(0, 37).Real(), 1);
        EXPECT_EQ(Value(n).Real(), 2);
    });
}

// ---- Create, Clean Up and the aura --------------------------------------------------------------

TEST_F(ReactiveTilesTest, LayerMissingOrOnAnotherTileSetTurnsTilesOffButKeepsTheAura)
{
    FillSample();
    CInstance* player = Create(game::obj_tumbo, 200, 100, {});
    ASSERT_NE(player, nullptr);
    // Gives the player a box of known size, so the aura's expected centre can be worked out by
    // hand.
    On(player, [] { mask_index_v = game::spr_solid; });
    // Three blocks for three outcomes: a layer that does not exist, a layer with a foreign tile
    // set, and the default layer, which works.
    CInstance* missing = Create(game::obj_block_react, 0, 0, {{&lyr, Value("NoSuchLayer"_s)}});
    CInstance* other_set = Create(game::obj_block_react, 0, 0, {{&lyr, Value("Tiles_other"_s)}});
    CInstance* good = Create(game::obj_block_react, 0, 0, {});
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(other_set, nullptr);
    ASSERT_NE(good, nullptr);
    double own_depth = 0;
    On(good, [&] { own_depth = Value(depth).Real(); });
    On(missing, [&] {
        EXPECT_EQ(Value(game::level::reactive::tm).Real(), -1);
        EXPECT_NE(Value(depth).Real(), 99);
        // 4294967295 is 0xFFFFFFFF, which is above the largest int32, so the type is checked along
        // with the number.
        EXPECT_TRUE(is_int64_b(aura_col).Truth());
        EXPECT_EQ(Value(aura_col).Int64(), 4294967295);
    });
    On(other_set, [&] {
        EXPECT_EQ(Value(game::level::reactive::tm).Real(), -1);
        // The layer was found, so the depth still follows it (90 - 1) even though its tiles are
        // off. The missing layer above gives no such depth.
        EXPECT_EQ(Value(depth).Real(), 89);
    });
    EXPECT_EQ(own_depth, 99);
    // The aura follows the player's box centre; tiles stay off.
    EndStep(missing);
    EXPECT_EQ(GlobalNumber("aura_rad"), 48);
    // Its box reaches from 192 to 208 and from 92 to 108.
    EXPECT_EQ(GlobalNumber("aura_x"), 200.5);
    EXPECT_EQ(GlobalNumber("aura_y"), 100.5);
    EXPECT_EQ(GlobalNumber("aura_steps"), 2);
    // Clean Up turns the aura off, whatever instance is left.
    On(Manager(), [&] { instance_destroy_b(integer(IdOf(missing))); });
    EXPECT_EQ(GlobalNumber("aura_rad"), 0);
    // Without a player there is no aura.
    On(Manager(), [&] { instance_destroy_b(integer(IdOf(player))); });
    // This sets the block's own radius, while GlobalNumber reads the global that the End Step
    // writes. With 30 on the block, the 0 below has to come from the missing player.
    On(other_set, [] { aura_rad = 30; });
    EndStep(other_set);
    EXPECT_EQ(GlobalNumber("aura_rad"), 0);
}

TEST_F(ReactiveTilesTest, BumpOffsetsRiseAndFall)
{
    CInstance* b = Create(game::obj_block_react, 0, 0, {});
    ASSERT_NE(b, nullptr);
    // Indexed by t from 0 to 10. The rise mirrors the fall, with the peak of 2 held from t 3 to 7.
    const double offsets[] = {0, 1, 1, 2, 2, 2, 2, 2, 1, 1, 0};
    On(b, [&] {
        for (int32_t i = 0; i <= 10; ++i) EXPECT_EQ(bump_off(i).Real(), offsets[i]) << "t " << i;
    });
}

// The layer's begin and end scripts follow assemble mode, and leave a
// layer whose begin script is not the mesh effect's to the glint.
TEST_F(ReactiveTilesTest, LayerScriptsFollowAssembleMode)
{
    FillSample();
    CInstance* b = Create(game::obj_block_react, 0, 0, {{&asm_mode, true}});
    ASSERT_NE(b, nullptr);
    // Reads the script anew at each call, since every End Step in this test may have changed it.
    const auto begin_script = [&] {
        Value s;
        On(b, [&] { s = layer_get_script_begin("Tiles_1"_s); });
        return s;
    };
    // Starts from a foreign script to show that assemble mode replaces whatever is there.
    On(b, [] { layer_script_begin("Tiles_1"_s, game::twinkle_begin); });
    EndStep(b);
    EXPECT_TRUE(begin_script() == Value(game::asm_begin));
    // With the mode off, a layer that still carries asm_begin is handed back to glint_begin.
    On(b, [] { asm_mode = false; });
    EndStep(b);
    EXPECT_TRUE(begin_script() == Value(game::glint_begin));
    // Again a foreign script, but now with the mode off: the End Step must leave it in place.
    On(b, [] { layer_script_begin("Tiles_1"_s, game::twinkle_begin); });
    EndStep(b);
    EXPECT_TRUE(begin_script() == Value(game::twinkle_begin));
    // The stage's layer is drawn by later frames: it gets no scripts again.
    On(b, [] {
        layer_script_begin("Tiles_1"_s, -1);
        layer_script_end("Tiles_1"_s, -1);
    });
}

// Tint mode 2 moves the aura colours from one row of the cycle to the next
// with a smoothstep, wrapping after the fifth row.
TEST_F(ReactiveTilesTest, AuraColoursCycleInTintModeTwo)
{
    CInstance* b = Create(game::obj_block_react, 0, 0, {{&lyr, Value("NoSuchLayer"_s)}, {&tint_mode, 2}});
    ASSERT_NE(b, nullptr);
    // The whole part of s modulo 5 picks the row, and its fraction goes through 3f² - 2f³. For
    // 4.25 the row is 4, the next wraps to 0, and 0.25 becomes 0.1875 - 0.03125 = 0.15625. For
    // 10.5 the row is 0 and 0.5 stays 0.5.
    const struct {
        double s;
        int from, next;
        double f;
    } cases[] = {{7, 2, 3, 0}, {4.25, 4, 0, 0.15625}, {10.5, 0, 1, 0.5}};
    for (const auto& c : cases) {
        // The clock can't be set, so the speed is solved for instead: it makes cycle_spd *
        // current_time / 1000 equal s. At a current_time of 20000 and s 4.25 that is 0.2125. The
        // End Step has to follow directly, because a later clock reading would give another phase.
        On(b, [&] { cycle_spd = c.s * 1000 / Value(current_time).Real(); });
        EndStep(b);
        On(b, [&] {
            const Value rows = cyc, got = g_aura_cyc;
            for (int32_t k = 0; k < 3; ++k) {
                const Value want = merge_colour(Value(rows[c.from])[k], Value(rows[c.next])[k], c.f);
                EXPECT_EQ(Value(got[k]).Real(), want.Real()) << "s " << c.s << " colour " << k;
            }
        });
    }
}

// Real frames run the End Step after the events the object inherits from
// the updating root, which its Create sets up for them.
TEST_F(ReactiveTilesTest, EndStepRunsInTheFrame)
{
    FillSample();
    CInstance* player = Create(game::obj_tumbo, 200, 100, {});
    // A radius of 20 differs from the 48 a block has by default, so finding 20 in the global shows
    // that this block's End Step ran.
    CInstance* b = Create(game::obj_block_react, 0, 0, {{&aura_rad, 20}});
    ASSERT_NE(player, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(RunStageFrames(2));
    // Checked before the block is used again, as its pointer would be stale if it had gone during
    // the frames.
    ASSERT_NE(InstanceById(IdOf(b)), nullptr);
    EXPECT_EQ(GlobalNumber("aura_rad"), 20);
    On(b, [] { EXPECT_TRUE(Value(game::level::reactive::tm) != Value(-1)); });
}

// A cell that held no tile when the island tables were built has no island:
// a hit on the tile placed there since gets the counted colour and leaves the
// tables alone.
TEST_F(ReactiveTilesTest, HitOnACellWithoutAnIslandKeepsTheTables)
{
    FillSample();
    CInstance* player = Create(game::obj_tumbo, 0, 0, {});
    CInstance* b = Create(game::obj_block_react, 0, 0, {});
    ASSERT_NE(player, nullptr);
    ASSERT_NE(b, nullptr);
    On(player, [] { mask_index_v = game::spr_solid; });
    // Swaps in tables in which all cells are without an island (-1), next to a single empty island
    // 0. A hit wrongly booked on island 0 would then show up as a nonzero isl_hit[0].
    On(b, [] {
        const Value map = game::level::reactive::tm;
        isl = array_create(tilemap_get_width(map) * tilemap_get_height(map), -1);
        isl_cells = Array(ConstArray(0));
        isl_col = ConstArray(0);
        isl_hit = ConstArray(0);
    });
    // The closed tile at column 22, row 1, hit on its centre.
    ASSERT_TRUE(Punch(player, 392, 40, 1, 1, 90, false, 392, 40));
    EndStep(b);
    On(b, [] {
        EXPECT_EQ(Value(bumps).ArrayLength(), 1);
        EXPECT_EQ(Value(isl_hit[Value(0)]).Real(), 0);
        EXPECT_EQ(Value(n).Real(), 1);
    });
}

// A room's `cap` and a hit box that are no numbers, NaN or far outside the
// map: the default cap, no hit, and the map's own edges.
TEST_F(ReactiveTilesTest, OddCapsAndHitBoxesAreTakenSafely)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Cap and box edges are Values, not doubles, so that a case can pass a text.
    struct Case {
        const char* what;
        Value cap;
        Value box[4];
        int bumps;
    };
    const std::vector<Case> cases = {
        {"a cap that is a text", "many"_s, {388, 36, 396, 44}, 1},
        {"a NaN cap", nan, {388, 36, 396, 44}, 1},
        {"a cap beyond any island", 1e300, {388, 36, 396, 44}, 1},
        {"a box edge that is a text", 64, {"x"_s, 36, 396, 44}, 0},
        {"a NaN box edge", 64, {388, 36, nan, 44}, 0},
        {"a box far beyond the map on every side", 64, {-1e300, -1e300, 1e300, 1e300}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilled for each case, because a hit recolours tiles and the next case has to start
        // from the same map.
        FillSample();
        CInstance* b = Create(game::obj_block_react, 0, 0, {{&cap, c.cap}});
        ASSERT_NE(b, nullptr);
        // Starts at -1, which matches no case, so an error before the count is read can't pass for
        // "no bumps".
        int bumped = -1;
        // The closed tile at column 22, row 1, hit from its centre.
        On(b, [&] {
            // Calls the block's hit method directly with the raw edges and centre; a real hitbox
            // could not carry a text or NaN as an edge.
            const Value hit = hit_tiles;
            hit(c.box[0], c.box[1], c.box[2], c.box[3], 392, 40);
            bumped = Value(bumps).ArrayLength();
        });
        EXPECT_EQ(bumped, c.bumps);
        // Destroyed within the loop, so that one block at a time works on the shared layer.
        On(Manager(), [&] { instance_destroy_b(integer(IdOf(b))); });
    }
}

// ---- the End Step against the model ----------------------------------------------------------

class ScenarioTest : public ReactiveTilesTest, public ::testing::WithParamInterface<const char*> {};

// Replays a scenario and compares the printed state line by line with the model's trace. "cfg"
// lines create block and player and have to come before any frame; "block" lines add parallax
// blocks; any other line is one frame, whose actions are applied before a single End Step.
TEST_P(ScenarioTest, FramesMatchTheModel)
{
    const std::string name = GetParam();
    const std::vector<std::string> script = Lines(Model({"scenario", name}));
    const std::vector<std::string> expected = Lines(Model({"trace", name}));
    FillSample();
    // The starting map by cell number, row * width + column: in a map 40 wide, column 22 of row 1
    // is cell 62. The data stays text because it is compared with ShownNumber's output.
    std::map<int32_t, std::string> initial;
    const std::vector<std::string> map_lines = Lines(Model({"map"}));
    const int32_t w = std::stoi(Words(map_lines[0])[0]);
    for (size_t i = 1; i < map_lines.size(); ++i) {
        const std::vector<std::string> v = Words(map_lines[i]);
        initial[std::stoi(v[1]) * w + std::stoi(v[0])] = v[2];
    }

    CInstance* block = nullptr;
    CInstance* player = nullptr;
    std::vector<int32_t> parallax;
    std::vector<std::string> got;
    int frame = 0;
    bool has_map = false;
    for (const std::string& entry : script) {
        const std::vector<std::string> words = Words(entry);
        if (words[0] == "cfg") {
            // A "-" stands for no layer. The block then gets a name that doesn't exist, and the
            // frames print no map line.
            has_map = words[1] != "-";
            const Value layer = has_map ? Value::String(words[1]) : Value("NoSuchLayer"_s);
            block = Create(game::obj_block_react, 0, 0,
                           {{&lyr, layer}, {&cap, std::stod(words[2])}, {&tint_mode, std::stod(words[3])}});
            player = Create(game::obj_tumbo, 0, 0, {});
            ASSERT_NE(block, nullptr);
            ASSERT_NE(player, nullptr);
            On(player, [] { mask_index_v = game::spr_solid; });
            continue;
        }
        if (words[0] == "block") {
            CInstance* pb = Create(game::obj_parallax_block, std::stod(words[1]), std::stod(words[2]),
                                   {{&sprite_index, game::spr_menu_009}, {&mask_index_v, game::spr_solid}});
            ASSERT_NE(pb, nullptr);
            On(pb, [&] { image_index = std::stod(words[3]); });
            // The position in this list is the block's number in the script and the trace, so
            // killed blocks stay in it and later numbers don't shift.
            parallax.push_back(IdOf(pb));
            continue;
        }
        // The loop header has no step because the actions differ in length: "hit" takes 9 words,
        // "none" 1, "pause" and "kill" 2 each. A wrong step would read an argument as an action
        // and end in the FAIL below.
        for (size_t i = 1; i < words.size();) {
            if (words[i] == "hit") {
                ASSERT_TRUE(Punch(player, std::stod(words[i + 1]), std::stod(words[i + 2]), std::stod(words[i + 3]),
                                  std::stod(words[i + 4]), std::stod(words[i + 5]), words[i + 6] == "punch_up",
                                  std::stod(words[i + 7]), std::stod(words[i + 8])));
                i += 9;
            } else if (words[i] == "none") {
                On(Manager(), [&] { instance_destroy_b(game::HITBOX); });
                i += 1;
            } else if (words[i] == "pause") {
                const double frames = std::stod(words[i + 1]);
                On(Manager(), [&] { pause_frames = frames; });
                i += 2;
            } else if (words[i] == "kill") {
                const int32_t which = parallax[std::stoi(words[i + 1])];
                On(Manager(), [&] { instance_destroy_b(integer(which)); });
                i += 2;
            } else {
                FAIL() << "unknown action " << words[i];
            }
        }
        // Runs for a frame without actions too. A hitbox from an earlier line is still there then,
        // which is how a scenario covers one punch lasting several frames.
        EndStep(block);

        // The state as the model prints it.
        On(block, [&] {
            got.push_back("f" + std::to_string(frame) + " n=" + ShownNumber(Value(n).Real()));
            const Value list = bumps;
            for (int32_t i = 0; i < list.ArrayLength(); ++i) {
                const Value b = list[i];
                std::string line = "bump t=" + ShownNumber(Value(b[t]).Real()) + " d=" + ShownNumber(Value(b[dx]).Real()) + "," +
                                   ShownNumber(Value(b[dy]).Real()) + " o=" + ShownNumber(bump_off(b[t]).Real());
                const Value entries = b[cells];
                for (int32_t k = 0; k < entries.ArrayLength(); ++k) {
                    const Value e = entries[k];
                    line += " " + ShownNumber(Value(e[0]).Real()) + "," + ShownNumber(Value(e[1]).Real()) + "," +
                            ShownNumber(Value(e[2]).Real()) + "," + ShownNumber(Value(e[3]).Real());
                }
                got.push_back(line);
            }
            // Without a layer there is no tilemap to read.
            if (has_map) {
                std::string line = "map";
                const Value map = game::level::reactive::tm;
                const int32_t mw = tilemap_get_width(map).Int(), mh = tilemap_get_height(map).Int();
                for (int32_t c = 0; c < mw * mh; ++c) {
                    const std::string now = ShownNumber(tilemap_get(map, c % mw, c / mw).Real());
                    // A cell not in the sample started out empty, so it is compared with "0". Only
                    // differences are listed, as cell:data, but the word "map" is printed even if
                    // nothing changed, which keeps the line counts equal.
                    const auto was = initial.find(c);
                    if (now != (was == initial.end() ? "0" : was->second)) line += " " + std::to_string(c) + ":" + now;
                }
                got.push_back(line);
            }
            const Value keys = variable_struct_get_names_b(hb_done);
            std::vector<std::string> names;
            for (int32_t k = 0; k < keys.ArrayLength(); ++k) {
                std::string key = Value(keys[k]).Text();
                // A block's key is "p" and the text of its id ("ref instance N").
                const size_t digits = key.find_last_not_of("0123456789") + 1;
                // Instance ids depend on the run, so the key is rewritten to the block's position
                // in the list, such as p0, which the model can know. The size check keeps stoi
                // from being given an empty string.
                if (!key.empty() && key[0] == 'p' && digits < key.size()) {
                    const int32_t which = std::stoi(key.substr(digits));
                    key = "p" + std::to_string(std::find(parallax.begin(), parallax.end(), which) - parallax.begin());
                }
                names.push_back(key);
            }
            // The order of a struct's names is not something to rely on, so they are sorted before
            // printing.
            std::sort(names.begin(), names.end());
            std::string line = "done " + std::to_string(names.size()) + " ";
            for (size_t k = 0; k < names.size(); ++k) line += (k ? " " : "") + names[k];
            got.push_back(line);
            for (size_t k = 0; k < parallax.size(); ++k) {
                // A killed block prints no line, and reading its variables would be an error.
                if (!instance_exists(integer(parallax[k])).Truth()) continue;
                const Value pb = integer(parallax[k]);
                // The hit counts are keyed by the text of the instance's id. A block without an
                // entry reads as undefined and is printed as 0.
                const Value hits = variable_struct_get(pb_hit, string_of(pb[id]));
                got.push_back("block " + std::to_string(k) + " ox=" + ShownNumber(Value(pb[bump_ox]).Real()) +
                              " oy=" + ShownNumber(Value(pb[bump_oy]).Real()) + " image=" +
                              ShownNumber(Value(pb[image_index]).Real()) +
                              " hits=" + ShownNumber(hits.IsUndefined() ? 0 : hits.Real()));
            }
        });
        // Reached by frame lines alone, as "cfg" and "block" lines continue earlier; the first
        // frame is therefore f0.
        ++frame;
    }
    // Asserted first, so the loop below can index expected without running past its end.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i;
}

// The names are passed to the model as they stand, so each one has to be known to both its
// "scenario" and its "trace" command.
INSTANTIATE_TEST_SUITE_P(Model, ScenarioTest, ::testing::Values("tiles", "tiles_tint1", "blocks", "blocks_tint1"));

} // namespace

} // namespace reactive_test
