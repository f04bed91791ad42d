// The rival in segment mode over the fixture manifest's course, step by
// step: segment 1 stops before a chain-reaction block while its cluster
// stands and goes on once it is lit; segment 2 waits at its border while
// the portcullis is shut, is entered on the key of the gate the player
// claimed, stops at a rekey area, waits at a hold until the camera leaves
// and fast-forwards through it, and the rival stands at the end of a take
// that leads nowhere. The table is (sg, key, cur, hst, sw) from the step
// named on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/race/rival/RivalGame.h"

namespace rival_test {

namespace {

using namespace game;
using namespace game::race::rival;

Var first_s{"first"}, shut_s{"shut"}, t_s{"t"}, ignite_s{"ignite"}, margin_s{"margin"}, target_s{"target_id"};

struct Row {
    int from;
    int sg;
    const char* key;
    const char* cur;
    int hst, sw;
    bool stand;
};

} // namespace

class RivalSegments : public RivalGame {};

TEST_F(RivalSegments, TheCourseIsPlayedSegmentBySegmentAsTheLevelChanges)
{
    UseFixtureManifest();
    CInstance* block = Place(obj_chain_reaction_block, 120, 300);
    Set(block, race_test::x_v, Num(block, race_test::x_v) + (112 - Num(block, bbox_left_v)));
    Set(block, race_test::y_v, Num(block, race_test::y_v) + (292 - Num(block, bbox_top_v)));
    ASSERT_GE(Num(block, bbox_bottom_v), 295) << "row y 300 lies within the widened box";
    CInstance* gate = Place(obj_race_gate, 260, 280);
    Set(gate, race_test::y_v, Num(gate, race_test::y_v) + (290 - Num(gate, bbox_bottom_v)));
    ASSERT_LE(Num(gate, bbox_left_v), 256);
    ASSERT_GE(Num(gate, bbox_right_v), 256) << "the gate lies over the course near x 256";
    CInstance* port = Place(obj_portcullis, 300, 268, {{&race_test::image_yscale_v, 2}});
    Set(port, shut_s, true);
    Set(port, t_s, 1);
    // The hold covers rows 40-48 of the segment 2 takes (x 360-392).
    CInstance* hold = Place(obj_shadow_hold, 360, 280, {{&race_test::image_xscale_v, 2}, {&race_test::image_yscale_v, 3}});
    ASSERT_EQ(Num(hold, bbox_left_v), 360);
    ASSERT_EQ(Num(hold, bbox_right_v), 392);
    SetCamera(0, 200, 500, 200);
    CInstance* rival;
    {
        DebugLines log;
        rival = MakeRival(10, 300);
        ASSERT_NE(rival, nullptr);
        EXPECT_EQ(DebugLines::Count("shadow: 3 segments from " + ManifestName()), 1);
    }
    std::string order;
    On(rival, [&] {
        const Value list = sgs;
        for (int32_t k = 0; k < list.ArrayLength(); ++k) order += std::string(k ? "," : "") + Value(Value(list[k])[target_s]).Text();
    });
    EXPECT_EQ(order, "1,2,2b");

    const std::vector<Row> table = {
        {0, 0, "*", "seg1.csv", 0, -1, false},           // blocked before row 25 from step 24 to 39
        {63, 0, "*", "seg2_gate.csv", 0, 1, false},      // at segment 2's border: the portcullis is shut
        {80, 1, "G1=t", "seg2_gate.csv", 0, -1, false},  // opened: entered on the gate's key
        {112, 1, "G1=t", "seg2_gate.csv", 1, -1, false}, // waiting at the hold
        {120, 1, "G1=t", "seg2_gate.csv", 2, -1, false}, // the camera left: fast-forward
        {123, 1, "G1=t", "seg2_gate.csv", 0, -1, false},
        {130, 1, "G1=t", "seg2_gate.csv", 0, -1, true},  // the take ends outside every segment
    };
    size_t at = 0;
    for (int step = 0; step < 140; ++step) {
        if (step == 40) Set(block, ignite_s, true);
        if (step == 50) Set(gate, first_s, "tumbo"_s);
        if (step == 80) {
            Set(port, shut_s, false);
            Set(port, t_s, 0);
        }
        if (step == 120) SetCamera(1000, 0, 100, 100);
        if (step == 121) SetCamera(0, 200, 500, 200);
        Tick(rival);
        while (at + 1 < table.size() && table[at + 1].from <= step) ++at;
        const Row& want = table[at];
        if (step == 30) {
            EXPECT_EQ(Num(rival, i_), 24) << "one row before the blocked row 25";
        }
        if (step == 104) {
            EXPECT_EQ(Num(rival, i_), 30) << "stopped at the rekey area's first row";
        }
        ASSERT_EQ(Num(rival, sg), want.sg) << "step " << step;
        ASSERT_EQ(std::string(Value(Get(rival, key)).Text()), want.key) << "step " << step;
        ASSERT_EQ(std::string(Value(Get(rival, cur)).Text()), want.cur) << "step " << step;
        ASSERT_EQ(Num(rival, hst), want.hst) << "step " << step;
        ASSERT_EQ(Num(rival, sw), want.sw) << "step " << step;
        ASSERT_EQ(Truth(rival, stand), want.stand) << "step " << step;
    }
    Remove({block, gate, port, hold, rival});
    DropManifest();
}

} // namespace rival_test
