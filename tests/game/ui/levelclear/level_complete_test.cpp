// The level-complete screen on the sample game as it ships: a prepared run
// (the slice level's record, the manager's run values) sent to the
// level-complete room, and the screen followed frame by frame: the wait for
// the save data, the rows it builds (a boss level's five), the rows' own
// cases, the gutter hold without input, the release of every row while a
// verb is held, the landing splats and the tick sound's spacing, and the
// fade to the level select with the run rated before its tally is reported
// and the record written to the save file.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace level_complete_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var headPosition{"headPosition"}, structs{"structs"}, struct_count{"struct_count"},
    presentation_idx{"presentation_idx"}, ran_cheevo_check{"ran_cheevo_check"}, splat_idx{"splat_idx"},
    splat_ang{"splat_ang"},
    splat_inst{"splat_inst"}, coin_prev{"coin_prev"}, begin_fade{"begin_fade"}, save_data{"save_data"},
    text_presenter{"text_presenter"}, image_presenter{"image_presenter"}, thumbs_presenter{"thumbs_presenter"},
    visible{"visible"}, image{"image"}, text{"text"}, tick{"tick"}, value{"value"}, thumbs{"thumbs"},
    record{"record"}, finished{"finished"}, records{"records"}, level_id{"level_id"}, world_id{"world_id"},
    instanceID{"instanceID"}, thumbs_up_count{"thumbs_up_count"}, no_hit{"no_hit"}, pacifist{"pacifist"},
    loaded{"loaded"}, data{"data"}, blocks_destroyed{"blocks_destroyed"}, time{"time"},
    total_cartridges{"total_cartridges"}, biggest_combo{"biggest_combo"}, carts{"carts"},
    level_complete{"level_complete"}, track_thumbs{"obj_ui_thumbs_presenter"}, sequence{"sequence"},
    length{"length"}, GetMutableLevelDataViewV2{"GetMutableLevelDataViewV2"}, track_control{"obj_ui_control"},
    slots{"slots"}, docks{"docks"}, Clear{"Clear"}, Refresh{"Refresh"}, __array_view{"__array_view"}, true_thumbs_count{"true_thumbs_count"};
GlobalVar boss_checker{"boss_checker"}, stats_q{"stats_q"};
Var SetThumbsCount{"SetThumbsCount"}, GetThumbsCount{"GetThumbsCount"}, event_id{"event_id"};
Var x_{"x"}, y_{"y"}, width_px{"width_px"}, height_px{"height_px"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"},
    cam_h{"cam_h"};
Builtin layer_get_id{"layer_get_id"}, layer_get_all_elements{"layer_get_all_elements"},
    layer_sequence_get_instance{"layer_sequence_get_instance"}, room_goto{"room_goto"},
    static_get{"static_get"}, variable_struct_set{"variable_struct_set"}, instance_exists{"instance_exists"},
    is_struct{"is_struct"}, is_array{"is_array"}, array_length{"array_length"},
    object_get_sprite{"object_get_sprite"};

constexpr int32_t kReturn = 13;

// The values of the level's thumbs tally events the analytics queue holds,
// the queue emptied.
std::vector<double> TakeThumbsReports()
{
    std::vector<double> out;
    const Value q = stats_q;
    if (!is_array(q).Truth()) return out;
    const int32_t n = array_length(q).Int();
    for (int32_t i = 0; i < n; ++i) {
        const Value event = q[Value(i)];
        if (std::string(Value(event[event_id]).Text()).rfind("thumbs:", 0) == 0) out.push_back(Value(event[value]).Real());
    }
    stats_q = Array();
    return out;
}

// The level-complete screen's sequence instance.
Value ScreenSequence()
{
    const Value elements = layer_get_all_elements(layer_get_id("Assets_1"_s));
    for (int32_t i = 0; i < elements.ArrayLength(); ++i) {
        const Value found = layer_sequence_get_instance(elements[i]);
        if (is_struct(found).Truth()) return found;
    }
    return Value();
}

// A recording stand-in for the record writer's SetThumbsCount: it counts
// its calls and whether the level's tally had been reported before one,
// runs the writer's own and notes the rating the writer then gives. The
// writer is looked up on the screen at each call, so the test holds no
// value of the game's across frames.
namespace thumbs_count_recorder {

int calls = 0;
bool reported_first = false;
double rated = -1;

Value Recorded(Args)
{
    ++calls;
    reported_first = reported_first || !TakeThumbsReports().empty();
    const Value writer = ScreenSequence()[records];
    method(writer, game::anon_40_5_40_qvl_Script_ThumbsUpDataV2)();
    rated = Value(writer[GetThumbsCount]()).Real();
    return Value();
}

RValue* Entry(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return kit::RunScript("SetThumbsCount", nullptr, self, other, result, argc, args, Recorded);
}

// Puts the stand-in in the writer's place.
void Install(const Value& writer)
{
    calls = 0;
    reported_first = false;
    rated = -1;
    RValue stand_in{};
    MakeMethod(&stand_in, Entry, nullptr);
    writer[SetThumbsCount] = Value::Adopt(stand_in);
}

} // namespace thumbs_count_recorder

class LevelCompleteTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(BootSample());
    }

    template <class Body>
    void Run(const Body& body)
    {
        OnManager(body);
    }

    // A run of the slice level: 12 blocks, 1:23.45, a combo of 7, no hit
    // taken, an enemy killed, 2 of 3 carts; then the level-complete room,
    // its save data held back when asked.
    void EnterScreen(bool loadedAtStart = true, bool boss = false)
    {
        Run([&] {
            const Value file = static_get(game::SaveFile);
            file[world_id] = 1;
            file[level_id] = 0;
            const Value qv = Value(game::QV);
            qv[level_complete] = true;
            const Value run = qv[data];
            run[blocks_destroyed] = 12;
            run[time] = 83450000;
            run[total_cartridges] = 3;
            qv[biggest_combo] = 7;
            qv[no_hit] = true;
            qv[pacifist] = false;
            qv[carts] = Array(Struct({}), Struct({}));
            if (!loadedAtStart) qv[loaded] = false;
            if (boss) {
                const Value record = file[GetMutableLevelDataViewV2](1, 0);
                variable_struct_set(boss_checker, record[level_id], 1);
            }
            room_goto(game::rm_lvl_clear);
        });
        ASSERT_TRUE(RunFrames(2));
        ASSERT_EQ(CurrentRoomName(), "rm_lvl_clear");
    }

    // The screen's sequence instance.
    static Value Screen() { return ScreenSequence(); }
    double Head()
    {
        double head = 0;
        Run([&] { head = Value(Screen()[headPosition]).Real(); });
        return head;
    }
    double Member(const Var& name)
    {
        double v = 0;
        Run([&] { v = Value(Screen()[name]).Real(); });
        return v;
    }
    // The icons of the rows, in order.
    std::vector<int> Icons()
    {
        std::vector<int> icons;
        Run([&] {
            const Value rows = Screen()[structs];
            for (int32_t i = 0; i < rows.ArrayLength(); ++i) icons.push_back(Value(Value(rows[i])[image]).Int());
        });
        return icons;
    }
};

TEST_F(LevelCompleteTest, WaitsForTheSaveDataThenRestsAtTheGutter)
{
    EnterScreen(false);
    ASSERT_TRUE(RunFrames(5));
    // Held on the first frame: the engine keeps a head set to -1 at 0.
    EXPECT_EQ(Head(), 0);
    EXPECT_EQ(Member(struct_count), 0);
    Run([&] {
        const Value screen = Screen();
        EXPECT_TRUE(Value(screen[ran_cheevo_check]).Truth());
        for (const Var* p : {&text_presenter, &image_presenter, &thumbs_presenter})
            EXPECT_FALSE(Value(Value(screen[*p])[visible]).Truth());
        const Value qv = Value(game::QV);
        qv[loaded] = true;
    });
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Member(struct_count), 8);
    // The carts row shows the game cart object's own sprite.
    int cartSprite = -1;
    Run([&] { cartSprite = object_get_sprite(game::obj_game).Int(); });
    EXPECT_EQ(cartSprite, game::spr_game_cart.index);
    const std::vector<int> eight = {game::spr_lvlclear_blocks.index, game::spr_lvlclear_time.index,
                                    game::spr_lvlclear_onions.index, game::spr_lvlclear_combo.index,
                                    game::spr_tumbo_dead.index,      game::spr_squirrel_walk.index,
                                    cartSprite, 459};
    EXPECT_EQ(Icons(), eight);

    // Without input the first row is held at the gutter, long after its count
    // has ended, and lands once.
    std::set<double> splats;
    std::vector<double> pitches;
    {
        game_test::ShaderRecorder plays({"audio_play_sound", "audio_play_sound_on"});
        for (int i = 0; i < 260; ++i) {
            ASSERT_TRUE(RunFrames(1));
            splats.insert(Member(splat_inst));
        }
        for (const auto& call : plays.Calls()) {
            // audio_play_sound_on takes its emitter first.
            const size_t at = call.builtin == "audio_play_sound_on" ? 1 : 0;
            if (call.values.size() == at + 6 && call.values[at] == game::snd_lvlclear_tick.index)
                pitches.push_back(call.values[at + 5]);
        }
    }
    // The tick rises with the count, from as low as an octave down to its
    // own pitch when the count ends.
    ASSERT_GE(pitches.size(), 3u);
    EXPECT_GE(pitches.front(), 0.5);
    EXPECT_LT(pitches.front(), 1);
    EXPECT_DOUBLE_EQ(pitches.back(), 1);
    for (size_t i = 1; i < pitches.size(); ++i) EXPECT_GE(pitches[i], pitches[i - 1]) << i;
    EXPECT_EQ(Head(), 150);
    EXPECT_EQ(Member(presentation_idx), 0);
    EXPECT_EQ(Member(splat_idx), 0);
    splats.erase(-4);
    EXPECT_EQ(splats.size(), 1u);
    // The layout control holds each presenter once, however many intro steps
    // set it up.
    Run([&] {
        const Value control = Value(Screen()[track_control])[instanceID];
        EXPECT_EQ(Value(Value(control[slots])[__array_view]).ArrayLength(), 2);
        EXPECT_EQ(Value(Value(control[docks])[__array_view]).ArrayLength(), 1);
    });
}

// The first row, held at the gutter once it has landed: its text and its
// icon stand inside the view, where the splat lands.
TEST_F(LevelCompleteTest, TheRowLandsInsideTheView)
{
    EnterScreen();
    for (int i = 0; i < 400 && Head() < 150; ++i) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(Head(), 150);
    ASSERT_TRUE(RunFrames(2));
    Run([&] {
        const Value qv = Value(game::QV), screen = Screen();
        const double left = Value(qv[cam_x]).Real(), top = Value(qv[cam_y]).Real();
        const double right = left + Value(qv[cam_w]).Real(), bottom = top + Value(qv[cam_h]).Real();
        const struct {
            const Var* presenter;
            const char* name;
        } presenters[] = {{&text_presenter, "text"}, {&image_presenter, "icon"}};
        for (const auto& p : presenters) {
            const Value w = screen[*p.presenter];
            const double x = Value(w[x_]).Real(), y = Value(w[y_]).Real();
            const double r = x + Value(w[width_px]).Real(), b = y + Value(w[height_px]).Real();
            EXPECT_TRUE(Value(w[visible]).Truth()) << p.name;
            EXPECT_GE(x, left) << p.name;
            EXPECT_GE(y, top) << p.name;
            EXPECT_LE(r, right) << p.name;
            EXPECT_LE(b, bottom) << p.name;
        }
    });
}

TEST_F(LevelCompleteTest, BossLevelPresentsFiveRows)
{
    EnterScreen(true, true);
    ASSERT_TRUE(RunFrames(1));
    const std::vector<int> five = {game::spr_lvlclear_time.index, game::spr_lvlclear_onions.index,
                                   game::spr_lvlclear_combo.index, game::spr_tumbo_dead.index, 459};
    EXPECT_EQ(Icons(), five);
}

TEST_F(LevelCompleteTest, RowsReportFlagsCartsAndRank)
{
    EnterScreen();
    ASSERT_TRUE(RunFrames(1));
    Run([&] {
        const Value rows = Screen()[structs];
        const Value writer = Screen()[records];
        auto Text = [](const Value& row) { return std::string(Value(row[text]()).Text()); };
        auto EndsWith = [](const std::string& s, const std::string& end) {
            return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
        };
        // A count row ticked with skip shows its final value at once.
        const Value blocks = Value(rows[0])[tick](true);
        EXPECT_TRUE(Value(blocks[finished]).Truth());
        EXPECT_EQ(Value(blocks[value]).Real(), 12);
        EXPECT_TRUE(EndsWith(Text(rows[0]), " 12")) << Text(rows[0]);
        // Every tick gives a new result.
        EXPECT_FALSE(Value(rows[0])[tick](true) == blocks);

        // No damage, run and record both flagged: one thumb, no record.
        writer[no_hit] = true;
        const Value nd = Value(rows[4])[tick](false);
        EXPECT_TRUE(Value(nd[thumbs]).Truth());
        EXPECT_FALSE(Value(nd[record]).Truth());
        EXPECT_TRUE(Value(writer[no_hit]).Truth());
        // Pacifist failed: the fail text, no thumb, no record, the stored flag kept.
        writer[pacifist] = false;
        const Value pa = Value(rows[5])[tick](false);
        EXPECT_FALSE(Value(pa[thumbs]).Truth());
        EXPECT_FALSE(Value(pa[record]).Truth());
        EXPECT_FALSE(Value(writer[pacifist]).Truth());
        EXPECT_TRUE(EndsWith(Text(rows[5]), " Fail")) << Text(rows[5]);
        // Carts: found over the total, no thumbs and no record.
        const Value ca = Value(rows[6])[tick](false);
        EXPECT_EQ(Value(ca[thumbs]).Real(), 0);
        EXPECT_FALSE(Value(ca[record]).Truth());
        EXPECT_TRUE(EndsWith(Text(rows[6]), " 2/3")) << Text(rows[6]);

        // Rank: 5 of 5 as it is; the top rating of 10 thumbs as 6/5?!!?.
        const Value counter = Value(Screen()[track_thumbs])[instanceID];
        for (const auto& [count, end] : std::vector<std::pair<double, std::string>>{{5, " 5/5"}, {10, " 6/5?!!?"}}) {
            counter[thumbs_up_count] = count;
            counter[true_thumbs_count] = count == 10 ? 6 : count;
            const Value rank = rows[7];
            rank[tick](false);
            EXPECT_TRUE(EndsWith(Text(rows[7]), end)) << Text(rows[7]);
        }
        counter[thumbs_up_count] = 0;
        counter[true_thumbs_count] = 0;

        // The create event's container operations act on the screen's layout
        // control: Clear empties it.
        const Value control = Value(Screen()[track_control])[instanceID];
        ASSERT_GT(Value(Value(control[slots])[__array_view]).ArrayLength(), 0);
        const Value operations = static_get(game::seq_level_complete_create_event);
        const Value clear = operations[Clear], refresh = operations[Refresh];
        with(Screen(), [&] {
            refresh();
            EXPECT_GT(Value(Value(control[slots])[__array_view]).ArrayLength(), 0);
            clear();
        });
        EXPECT_EQ(Value(Value(control[slots])[__array_view]).ArrayLength(), 0);
    });
}

TEST_F(LevelCompleteTest, HoldingAVerbReleasesEveryRowAndFadesToTheLevelSelect)
{
    ConsoleCapture console;
    EnterScreen();
    ASSERT_TRUE(RunFrames(1));
    std::string levelKey;
    Run([&] { levelKey = Value(Value(Screen()[save_data])[level_id]).Text(); });
    const int rows = static_cast<int>(Member(struct_count));
    ASSERT_EQ(rows, 8);
    // The analytics client on as live, with nothing to send to, so the
    // level's tally report lands in its queue; the record writer's
    // SetThumbsCount recorded.
    CaptureStats();
    Run([&] {
        const Value writer = Screen()[records];
        ASSERT_TRUE(is_struct(writer).Truth());
        thumbs_count_recorder::Install(writer);
    });
    std::vector<double> thumbsReports;

    PressKey(kReturn);
    std::set<double> splats;
    std::vector<int> tickFrames;
    std::vector<double> angles;
    double lastCoin = -1, lastIdx = 0;
    bool fadeSeen = false, pushedPastEnd = false;
    for (int frame = 0; frame < 2000 && CurrentRoomName() == "rm_lvl_clear"; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        if (CurrentRoomName() != "rm_lvl_clear") break;
        Run([&] {
            for (double reported : TakeThumbsReports()) thumbsReports.push_back(reported);
        });
        const double idx = Member(presentation_idx);
        ASSERT_LE(idx, rows);
        if (idx != lastIdx) {
            // A row left behind showed its final value.
            Run([&] {
                const Value left = Value(Screen()[structs])[static_cast<int32_t>(lastIdx)];
                if (lastIdx == 0) { EXPECT_EQ(Value(left[value]).Real(), 12); }
                if (lastIdx == 3) { EXPECT_EQ(Value(left[value]).Real(), 7); }
            });
            lastIdx = idx;
        }
        const double splat = Member(splat_inst);
        if (splat != -4 && !splats.count(splat)) angles.push_back(Member(splat_ang));
        splats.insert(splat);
        const double coin = Member(coin_prev);
        if (coin != lastCoin) {
            tickFrames.push_back(frame);
            lastCoin = coin;
        }
        if (Member(begin_fade) != 0) {
            fadeSeen = true;
            EXPECT_EQ(idx, rows);
            if (!pushedPastEnd) {
                // The timeline reaching its end again while the fade runs
                // must not move past the last row.
                pushedPastEnd = true;
                Run([&] { Screen()[headPosition] = Value(Value(Screen()[sequence])[length]) - 3; });
            }
        }
    }
    ReleaseKey(kReturn);
    // The run is rated once, and the tally reported once after it, with
    // the rating the writer then gives.
    EXPECT_EQ(thumbs_count_recorder::calls, 1);
    EXPECT_FALSE(thumbs_count_recorder::reported_first) << "the tally was reported before the run was rated";
    EXPECT_GT(thumbs_count_recorder::rated, 0);
    EXPECT_EQ(thumbsReports, std::vector<double>{thumbs_count_recorder::rated});
    // The run earned the no-damage achievement and not the pacifist one: one
    // award asked for in all (without Steam, each is reported as such).
    size_t awards = 0;
    for (size_t at = console.Text().find("steam not initialized"); at != std::string::npos;
         at = console.Text().find("steam not initialized", at + 1))
        ++awards;
    EXPECT_EQ(awards, 1u);
    EXPECT_TRUE(fadeSeen);
    EXPECT_TRUE(pushedPastEnd);
    EXPECT_EQ(CurrentRoomName(), "rm_lvl_select");
    splats.erase(-4);
    EXPECT_EQ(splats.size(), static_cast<size_t>(rows));
    // Each splat turns a quarter, a half or three quarters from the last.
    ASSERT_EQ(angles.size(), static_cast<size_t>(rows));
    for (size_t i = 0; i < angles.size(); ++i) {
        EXPECT_EQ(std::fmod(angles[i], 90), 0) << i;
        if (i > 0) { EXPECT_NE(angles[i], angles[i - 1]) << i; }
    }
    // The tick sound starts again no sooner than every third step.
    for (size_t i = 1; i < tickFrames.size(); ++i) EXPECT_GE(tickFrames[i] - tickFrames[i - 1], 3) << i;

    // The level record, as the room's end saved it.
    FinishSaves();
    const std::string at = "slot1.level_data." + levelKey + ".";
    const std::string got = save_test::RunModel("json_at.py", {SavePath(), at + "record_blocks_destroyed",
                                                               at + "record_highest_combo", at + "no_hit",
                                                               at + "pacifist", at + "completed"});
    EXPECT_EQ(got, "12\n7\ntrue\nfalse\ntrue\n");
}

} // namespace

} // namespace level_complete_test
