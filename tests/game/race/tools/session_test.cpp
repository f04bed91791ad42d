// The segment session: the "seg" command's replies and queue, the segment
// jump that starts a job's take, and the watch command's refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "tests/game/race/tools/ToolsGame.h"

namespace tools_test {
namespace {

TEST_F(RecordingTools, TheSegCommandListsQueuesRepeatsAndEndsTheSession)
{
    EXPECT_EQ(Seg(""), "seg queue empty st 0");
    Queued({{"3", "*"}, {"3b", "jump=1"}});
    Tool([] { world_g.get()[st_v] = 1; });
    EXPECT_EQ(Seg(""), "seg queue 3:* 3b:jump=1 st 1");
    EXPECT_EQ(Seg("   "), "seg queue 3:* 3b:jump=1 st 1");

    ResetTools();
    EXPECT_EQ(Seg("3"), "seg queued 3 * (1)");
    EXPECT_EQ(Queue(), "[3|*|]");
    EXPECT_EQ(World(st_v).Real(), 1);
    Tool([] { EXPECT_EQ(Value(Value(world_g.get())[rm_v]), Value(room_t.get())); });
    EXPECT_EQ(Seg("3b jump=1 mind the  gap"), "seg queued 3b jump=1 (2)");
    EXPECT_EQ(Queue(), "[3|*|][3b|jump=1|mind the gap]");
    // A job queued while the session runs keeps the session's room.
    Tool([] { world_g.get()[rm_v] = -7; });
    Seg("4");
    EXPECT_EQ(World(rm_v).Real(), -7);

    // "again" before any saved take.
    ResetTools();
    EXPECT_EQ(Seg("again"), "Error: no take yet");
    EXPECT_EQ(World(st_v).Real(), 0);

    // "again" while a take records: the take dropped, the last job first.
    ResetTools();
    Write("segs/running.csv", "x");
    Queued({{"4", "*"}});
    Tool([] {
        const Value w = world_g;
        w[st_v] = 2;
        w[base_v] = "segs/running.csv"_s;
        w[last_v] = Struct({{id_v, "3"_s}, {key_v, "*"_s}});
    });
    EXPECT_EQ(Seg("again please"), "seg again 3 *");
    EXPECT_EQ(World(st_v).Real(), 1);
    EXPECT_EQ(Queue(), "[3|*|][4|*|]");
    EXPECT_EQ(ReadSave("segs/running.csv"), "<missing>");

    // "again" after a session ended: a new one starts.
    Tool([] {
        const Value w = world_g;
        w[st_v] = 0;
        w[q_v] = Array();
        w[last_v] = Struct({{id_v, "2"_s}, {key_v, "C=x"_s}, {note_v, undefined}});
    });
    EXPECT_EQ(Seg("again"), "seg again 2 C=x");
    EXPECT_EQ(Queue(), "[2|C=x|]");
    EXPECT_EQ(World(st_v).Real(), 1);

    // "off": the session over, its message 90 frames, the finish armed.
    CInstance* finish = Place(game::obj_race_finish, 100, -3000);
    ASSERT_NE(finish, nullptr);
    Set(finish, timr_v, -1);
    EXPECT_EQ(Seg("off"), "seg off");
    EXPECT_EQ(World(st_v).Real(), 0);
    EXPECT_EQ(Queue(), "");
    EXPECT_EQ(Num(finish, timr_v), 0);
    Tool([] {
        EXPECT_EQ(Value(world_msg_g.get()).Text(), std::string("session off"));
        EXPECT_EQ(Value(world_msg_t_g.get()).Real(), 90);
    });
    Remove({finish});
}

TEST_F(RecordingTools, TheJumpPlacesThePlayerBeforeTheMarkerAndStartsTheTake)
{
    const std::string room = RoomName();
    CInstance* m3 = MakeMarker(3, "", 400, -2000);
    CInstance* m3b = MakeMarker(3, "b", 700, -2000);
    CInstance* ground = MakeSolid(500, -1900, 40, 1);
    CInstance* finish = Place(game::obj_race_finish, 1000, -2500);
    CInstance* p = MakePlayer(100, -2600);
    ASSERT_TRUE(m3 && m3b && ground && finish && p);
    Set(finish, timr_v, 0);
    const double left = Num(m3, race_test::bbox_left_v), right = Num(m3, race_test::bbox_right_v);
    const double bottom = Num(m3, race_test::bbox_bottom_v);

    // A missing marker: the job dropped, said for 90 frames.
    Queued({{"9", "*"}, {"3", "*"}});
    Tool([] { world_g.get()[st_v] = 1; });
    Tool([] { game::world_seg_go(); });
    EXPECT_EQ(Queue(), "[3|*|]");
    EXPECT_EQ(World(st_v).Real(), 1);
    Tool([] {
        EXPECT_EQ(Value(world_msg_g.get()).Text(), std::string("no seg 9"));
        EXPECT_EQ(Value(world_msg_t_g.get()).Real(), 90);
    });

    // No take at all: running right, 48 pixels left of the box, settled on
    // the ground; the headers name the segment and the boost.
    Tool([] { game::world_seg_go(); });
    EXPECT_EQ(World(st_v).Real(), 2);
    EXPECT_EQ(Num(p, race_test::x_v), left - 48);
    EXPECT_GT(Num(p, race_test::y_v), bottom - 8);
    EXPECT_LE(Num(p, race_test::y_v), bottom - 8 + 128);
    EXPECT_TRUE(Truth(p, grounded_sv));
    EXPECT_EQ(Num(p, xscale_sv), 1);
    EXPECT_EQ(Num(p, mask_index_sv), game::spr_solid) << "the mask put back";
    EXPECT_EQ(Num(finish, timr_v), -1) << "the finish disarmed";
    EXPECT_TRUE(World(on_v).Truth()) << "the boost on";
    Tool([] {
        EXPECT_EQ(Value(world_msg_g.get()).Text(), std::string("SEG 3 *"));
        EXPECT_EQ(Value(world_msg_t_g.get()).Real(), 60);
    });
    const std::string take = RecField(path_v).Text();
    EXPECT_EQ(World(base_v).Text(), take);
    Tool([&] {
        const Value w = world_g;
        EXPECT_EQ(Value(w[seg_v]).Real(), m3->m_ID) << "3 finds the main line's marker";
        EXPECT_EQ(Value(Value(w[seg_box_v])[0]).Real(), left);
        EXPECT_EQ(array_length_tb(Value(w[ends_v])).Real(), 2) << "the other marker and the finish";
    });
    Tool([] { game::world_take_close(); });
    EXPECT_EQ(ReadSave(take).rfind("#seg," + room + ",3,*\r\n#boost,1.15,1.15,1.15\r\n", 0), 0u) << ReadSave(take);
    Drop(take);

    // A keyed job without its take plays from the box centre; a note shows
    // 240 frames under the first line.
    Set(finish, timr_v, 0);
    Queued({{"3b", "jump=1", "mind the gap"}});
    Tool([] {
        world_g.get()[st_v] = 1;
        game::world_seg_go();
    });
    const double l3b = Num(m3b, race_test::bbox_left_v), r3b = Num(m3b, race_test::bbox_right_v);
    EXPECT_EQ(Num(p, race_test::x_v), std::floor((l3b + r3b) / 2));
    Tool([] {
        EXPECT_EQ(Value(world_msg_g.get()).Text(), std::string("SEG 3b jump=1 Error: jump?\nmind the gap"));
        EXPECT_EQ(Value(world_msg_t_g.get()).Real(), 240);
    });
    Drop(RecField(path_v).Text());
    ResetTools();

    // A default take whose rows run left: the player right of the box; one
    // whose first speed is 0: the centre. Only the first 31 rows count.
    const auto take_of = [&](double speed, double facing, double step, int rows, double late_step) {
        std::ostringstream o;
        o << "#seg,x\n";
        for (int k = 0; k < rows; ++k) {
            const double px = 300 + (k < 31 ? k * step : 31 * step + (k - 30) * late_step);
            o << k << "," << px << ",0," << speed << ",0,actor_state_normal,0,0,0,0,0,0,spr_run,0," << facing << "\n";
            if (k == 3) o << "E,3,0,0,devstart\n";
        }
        return o.str();
    };
    struct Case {
        const char* what;
        std::string text;
        double want;
    } cases[] = {
        {"runs left", take_of(-2, -1, -2, 10, 0), right + 1 + 48},
        {"first speed 0", take_of(0, 1, 2, 10, 0), std::floor((left + right) / 2)},
        {"x never moves: the facing decides", take_of(-1, -1, 0, 10, 0), right + 1 + 48},
        {"a 32nd row is not read", take_of(2, 1, 0, 40, -5), left - 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("segs/" + room + "_3_def.csv", c.text);
        Queued({{"3", "*"}});
        Tool([] {
            world_g.get()[st_v] = 1;
            game::world_seg_go();
        });
        EXPECT_EQ(Num(p, race_test::x_v), c.want);
        Drop(RecField(path_v).Text());
        ResetTools();
    }
    Drop("segs/" + room + "_3_def.csv");
    Remove({m3, m3b, ground, finish, p});
}

TEST_F(RecordingTools, TheWatchRefusesWithoutARivalAndOffWithoutAWatchChangesNothing)
{
    std::string reply;
    Tool([&] { reply = Value(game::world_con_watch("off"_s)).Text(); });
    EXPECT_EQ(reply, "watch off");
    Tool([&] { reply = Value(game::world_con_watch("3"_s)).Text(); });
    EXPECT_EQ(reply, "Error: no velocity here");
    EXPECT_EQ(World(watch_v).Real(), -4);
}

} // namespace
} // namespace tools_test
