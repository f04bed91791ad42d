// Segment take files on fixture takes: the drop-in start that world_drop
// finds in the previous segment's default take, and the cut, the numbered
// older takes and the report of world_take_save.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/race/tools/ToolsGame.h"

namespace tools_test {
namespace {

// One data row of a take: frame, x, y, hspd, vspd, state, three zeros,
// underground flag, two zeros, sprite, image, facing.
std::string Row(int f, double px, double py, double vs, const std::string& sprite, double facing = 1,
                const std::string& state = "actor_state_normal")
{
    std::ostringstream o;
    o << f << "," << px << "," << py << ",1," << vs << "," << state << ",0,0,0,0,0,0," << sprite << ",0," << facing;
    return o.str();
}

TEST_F(RecordingTools, ADropInStartIsTheLastCalmPlaceBeforeAFallIntoTheBox)
{
    const std::string room = RoomName();
    CInstance* m1 = MakeMarker(1, "", 200, -2000);
    CInstance* m2 = MakeMarker(2, "", 600, -2000);
    CInstance* m2b = MakeMarker(2, "b", 400, -2000);
    ASSERT_TRUE(m1 && m2 && m2b);
    const Box b = BoxOf(m2b);
    const std::string take = "segs/" + room + "_1_def.csv";

    // A walk above the box, then a straight fall into it.
    const auto fall = [&](const std::string& walk_sprite, double facing, bool noise, bool first_in_box) {
        std::vector<std::string> rows;
        int f = 0;
        if (first_in_box)
            rows.push_back(Row(f++, b.l + 4, b.t + 4, 0, "spr_idle"));
        for (double px = b.l - 100; px <= b.l + 10; px += 2) {
            rows.push_back(Row(f++, px, b.t - 60, 0, walk_sprite, facing));
            if (noise && f % 7 == 0) {
                rows.push_back("E," + std::to_string(f) + ",0,0,hit_block,obj_button,1,2");
                rows.push_back("#boost,1,1,1");
            }
        }
        for (double py = b.t - 56; py <= b.t + 20; py += 4)
            rows.push_back(Row(f++, b.l + 10, py, 3, "spr_fall", facing));
        std::string text;
        for (const auto& r : rows)
            text += r + "\n";
        return text;
    };
    const auto num = [](double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    };
    const std::string calm = num(b.l + 10) + " " + num(b.t - 60) + " 1";
    // No calm sample: the sample 20 before the entry.
    // The fall's 15th row enters the box (its top edge counts): the sample
    // 20 before it is the walk's 6th from its end, 10 pixels back.
    const std::string twenty = num(b.l) + " " + num(b.t - 60) + " -1";
    struct Case {
        const char* what;
        std::string text;
        std::string want;
    } cases[] = {
        {"a fall from a calm walk", fall("spr_walk", 1, false, false), calm},
        {"the first row in the box is no entry", fall("spr_run", 1, false, true), calm},
        {"no calm sample", fall("spr_jump", -1, false, false), twenty},
        {"event and header lines shift nothing", fall("spr_jump", -1, true, false), twenty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(take, c.text);
        EXPECT_EQ(DropIn(m2b), c.want) << "2b's previous marker is 1";
        EXPECT_EQ(DropIn(m2), "undefined") << "the fall is into 2b's box only";
    }

    // Entries that are no fall, and segments without a previous take.
    std::string side, shallow;
    for (int k = 0; k < 40; ++k)
        side += Row(k, b.l - 40 + k * 2, b.t + 10, 0, "spr_run") + "\n";
    for (int k = 0; k <= 20; ++k)
        shallow += Row(k, b.l - 30 + k * 1.5, b.t - 10 + k * 0.5, 0, "spr_run") + "\n";
    Write(take, side);
    EXPECT_EQ(DropIn(m2b), "undefined") << "from the side";
    Write(take, shallow);
    EXPECT_EQ(DropIn(m2b), "undefined") << "10 down over 30 across";
    EXPECT_EQ(DropIn(m1), "undefined") << "no marker 0";
    Drop(take);
    EXPECT_EQ(DropIn(m2b), "undefined") << "no default take";
    Remove({m1, m2, m2b});
}

TEST_F(RecordingTools, ASavedTakeRunsFromTheStartCrossingToTheEndCrossing)
{
    const std::string room = RoomName();
    const std::string out = "segs/" + room + "_3_def.csv";
    Drop(out);
    const std::vector<double> start{0, 0, 10, 10};
    const std::vector<std::vector<double>> finish{{100, 0, 110, 10}, {0, 0, 10, 10}};
    // Headers before and after, an end-box row before the start, a row in
    // both boxes (the start only), a short line, events between and after.
    const std::string raw = "#seg,r,3,*\n"
                            "#boost,1,1,1\n"
                            "0,105,5,0,0\n"
                            "1,-5,5,0,0\n"
                            "2,5,5,0,0\n"
                            "E,2,0,0,devstart\n"
                            "3,50\n"
                            "3,50,5,0,0\n"
                            "E,3,0,0,hit_block\n"
                            "4,5,5,0,0\n"
                            "5,105,5,0,0\n"
                            "E,5,0,0,level_complete\n"
                            "6,150,5,0,0\n"
                            "E,6,0,0,late\n"
                            "#tail\n";
    Job("3", "*", start, finish);
    RecordingOf("recs/raw.csv", raw);
    // Row 2 lies in both boxes and only starts the take; row 4 is the first
    // after it in an end box. The short line between is no crossing but is
    // a row of the stretch.
    EXPECT_EQ(Save(), out + " 4 rows");
    EXPECT_EQ(ReadSave(out), "#seg,r,3,*\r\n#boost,1,1,1\r\n2,5,5,0,0\r\nE,2,0,0,devstart\r\n3,50\r\n3,50,5,0,0\r\n"
                             "E,3,0,0,hit_block\r\n4,5,5,0,0\r\n#tail\r\n");
    EXPECT_EQ(ReadSave("recs/raw.csv"), "<missing>");
    EXPECT_EQ(World(base_v).Text(), std::string(""));
    EXPECT_FALSE(RecField(active_v).Truth());
    Drop(out);

    // No end box reached: the take runs to the raw take's end.
    const std::string no_end = "1,50,5,0,0\n2,5,5,0,0\n3,50,5,0,0\n";
    Job("3", "*", start, {{100, 0, 110, 10}});
    RecordingOf("recs/raw.csv", no_end);
    EXPECT_EQ(Save(), out + " 2 rows (no end crossing)");
    EXPECT_EQ(ReadSave(out), "2,5,5,0,0\r\n3,50,5,0,0\r\n");
    Drop(out);

    // Never in the start box: dropped, nothing filed, the base kept.
    for (const std::string& text : {std::string("0,105,5,0,0\n1,50,5\n"), std::string("")}) {
        Job("3", "*", start, finish);
        RecordingOf("recs/raw.csv", text);
        EXPECT_EQ(Save(), "take never crossed the start, dropped");
        EXPECT_EQ(ReadSave("recs/raw.csv"), "<missing>");
        EXPECT_EQ(ReadSave(out), "<missing>");
        EXPECT_EQ(World(base_v).Text(), std::string("recs/raw.csv"));
    }
    // Nothing recording.
    EXPECT_EQ(Save(), "no take file");
}

TEST_F(RecordingTools, OlderTakesKeepTheirNumbersAndAGapIsRefilled)
{
    const std::string stem = "segs/" + RoomName() + "_3_jump-1+C-x";
    const std::vector<double> start{0, 0, 10, 10};
    const auto save = [&](int n) {
        Job("3", "jump=1,C=x", start, {});
        RecordingOf("recs/raw.csv", "0,5,5,0,0\n#take" + std::to_string(n) + "\n");
        EXPECT_EQ(Save(), stem + ".csv 1 rows (no end crossing)");
    };
    for (int n = 1; n <= 3; ++n)
        save(n);
    EXPECT_EQ(ReadSave(stem + ".csv"), "0,5,5,0,0\r\n#take3\r\n");
    EXPECT_EQ(ReadSave(stem + "_take1.csv"), "0,5,5,0,0\r\n#take1\r\n");
    EXPECT_EQ(ReadSave(stem + "_take2.csv"), "0,5,5,0,0\r\n#take2\r\n");
    Drop(stem + "_take1.csv");
    save(4);
    EXPECT_EQ(ReadSave(stem + "_take1.csv"), "0,5,5,0,0\r\n#take3\r\n") << "the gap refilled";
    EXPECT_EQ(ReadSave(stem + "_take2.csv"), "0,5,5,0,0\r\n#take2\r\n");
    EXPECT_EQ(ReadSave(stem + ".csv"), "0,5,5,0,0\r\n#take4\r\n");
    for (const char* s : {".csv", "_take1.csv", "_take2.csv"})
        Drop(stem + s);
}

} // namespace
} // namespace tools_test
