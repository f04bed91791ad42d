// A whole recording session in the recording tools' test room (the world 1
// race course with the tools' markers and pieces), headless, on its own
// "-devrec" game: a boot file queues segments 1 and 2, the committed
// keyboard run walks each segment from its jump to the next marker, and the
// session ends with both takes filed under "segs", the rival, the boost and
// the automatic take back; the same run again writes the same bytes. A
// second start with "watch 1" previews the new take with the rival, the
// camera on it, until 120 steps after its run is done.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/race/tools/ToolsGame.h"
#include "tests/game/replays/KeyScript.h"

namespace tools_test {
namespace {

Builtin room_goto_rb{"room_goto"}, asset_get_index_rb{"asset_get_index"}, random_set_seed_rb{"random_set_seed"},
    exception_unhandled_handler_rb{"exception_unhandled_handler"}, instance_find_rb{"instance_find"},
    array_length_rb{"array_length"};
Var show_rv{"show"}, done_rv{"done"}, fixed_pos_rv{"fixed_pos"}, man_rv{"man"}, x_rv{"x"}, y_rv{"y"}, cam_w_rv{"cam_w"},
    cam_h_rv{"cam_h"}, sgs_rv{"sgs"}, target_id_rv{"target_id"}, clips_rv{"clips"}, star_rv{"*"},
    PushLookat_rv{"PushLookat"}, PopCameraState_rv{"PopCameraState"}, cam_x_rv{"cam_x"}, cam_y_rv{"cam_y"};

class RaceRoomSession : public manager_test::ManagerGame {
protected:
    Value W(const Var& f)
    {
        Value v;
        EXPECT_EQ(Run([&] { v = Value(world_g.get())[f]; }), "");
        return v;
    }
    std::string Message()
    {
        std::string m;
        EXPECT_EQ(Run([&] { m = Value(world_msg_g.get()).Text(); }), "");
        return m;
    }
    bool EnterRaceRoom()
    {
        OnManager([] {
            random_set_seed_rb(7);
            room_goto_rb(asset_get_index_rb("rm_tools_race"_s));
        });
        for (int guard = 0; guard < 20 && (CurrentRoomName() != "rm_tools_race" || InstanceOf("obj_tumbo") == nullptr);
             ++guard)
            if (!RunFrames(1))
                return false;
        return InstanceOf("obj_tumbo") != nullptr;
    }
    replay_test::KeyScript Keys()
    {
        std::ifstream in(std::string(LH_TOOLS_DIR) + "/session_run.keys");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        replay_test::KeyScript keys;
        std::string error;
        EXPECT_TRUE(replay_test::KeyScript_Parse(text, &keys, &error)) << error;
        return keys;
    }
    // The committed run played from the room's entry, stopping early once
    // the session is over; whether it ended.
    bool PlaySession()
    {
        const replay_test::KeyScript keys = Keys();
        size_t next = 0;
        bool began = false;
        for (int64_t f = 0; f < keys.end; ++f) {
            for (; next < keys.changes.size() && keys.changes[next].frame == f; ++next) {
                if (keys.changes[next].down) {
                    PressKey(keys.changes[next].key);
                } else {
                    ReleaseKey(keys.changes[next].key);
                }
            }
            if (!RunFrames(1))
                return false;
            const double st = W(st_v).Real();
            began = began || st != 0;
            if (st != 0) {
                bool hittable = false;
                CInstance* rival = InstanceOf("obj_shadow");
                if (rival != nullptr) {
                    EXPECT_EQ(RunOn(rival, [&] { hittable = game::hurtbox_exists().Truth(); }), "");
                }
                if (hittable) ++hittable_frames;
            }
            if (began && st == 0) {
                for (const auto& c : keys.changes)
                    if (c.down)
                        ReleaseKey(c.key);
                return true;
            }
        }
        return false;
    }
    int hittable_frames = 0;
    static constexpr const char* kSeg1 = "segs/rm_tools_race_1_def.csv";
    static constexpr const char* kSeg2 = "segs/rm_tools_race_2_def.csv";
};

TEST_F(RaceRoomSession, ABootFileSessionFilesTwoSegmentsTheSameEachTimeAndTheWatchPreviewsOne)
{
    UseSampleData(LH_TOOLS_GAME_DATA);
    ASSERT_TRUE(BootSample({"-devrec"}));
    OnManager([] { exception_unhandled_handler_rb(undefined); });
    std::string takes[2][2];
    for (auto& run : takes) {
        WriteSave("# a session of two segments\nseg 1\nseg 2\n", "boot.txt");
        ASSERT_TRUE(EnterRaceRoom());
        ASSERT_TRUE(PlaySession()) << "the session did not end; st " << W(st_v).Real() << " msg " << Message();
        EXPECT_EQ(Message(), "session done");
        EXPECT_EQ(hittable_frames, 0) << "the rival has no hurtbox while a segment records";
        run[0] = ReadSave(kSeg1);
        run[1] = ReadSave(kSeg2);
        EXPECT_EQ(ReadSave("boot_done.txt"), "# a session of two segments\nseg 1\nseg 2\n");
        // Normal play is back: the boost off, the rival shown, the
        // automatic take running.
        EXPECT_FALSE(W(on_v).Truth());
        OnManager([] {
            EXPECT_TRUE(Value(Value(instance_find_rb(game::obj_shadow, 0))[show_rv]).Truth());
            EXPECT_TRUE(Value(Value(rec_v.get())[active_v]).Truth());
        });
        std::remove(SavePath(kSeg1).c_str());
        std::remove(SavePath(kSeg2).c_str());
    }
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s + 1);
        const std::string head = "#seg,rm_tools_race," + std::to_string(s + 1) + ",*\r\n#boost,1.15,1.15,1.15\r\n";
        EXPECT_EQ(takes[0][s].rfind(head, 0), 0u) << takes[0][s].substr(0, 200);
        EXPECT_GT(takes[0][s].size(), head.size() + 100) << "rows recorded";
        EXPECT_EQ(takes[0][s], takes[1][s]) << "byte-identical over two runs";
    }

    // The watch: a manifest naming the new take as segment 1's clip, and a
    // second start whose boot file says "watch 1".
    WriteSave(takes[0][0], kSeg1);
    WriteSave(takes[0][1], kSeg2);
    {
        std::ifstream in(std::string(LH_TOOLS_DIR) + "/shadow_rm_tools_race.json");
        WriteSave(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                  "shadow_rm_tools_race.json");
    }
    WriteSave("watch 1\n", "boot.txt");
    ASSERT_TRUE(EnterRaceRoom());
    int base_depth = -1;
    bool watching = false, followed = false, done_seen = false;
    int steps_after_done = 0;
    for (int f = 0; f < 900; ++f) {
        ASSERT_TRUE(RunFrames(1));
        const bool on = W(watch_v).Real() != -4;
        if (!watching && on) {
            watching = true;
            OnManager([&] { base_depth = array_length_rb(fixed_pos_rv.get()).Int() - 1; });
        }
        if (watching && on) {
            OnManager([&] {
                const Value r = instance_find_rb(game::obj_shadow, 0);
                const Value fp = fixed_pos_rv.get();
                const Value last = fp[array_length_rb(fp).Int() - 1];
                followed = Value(last[x_rv]) == Value(r[x_rv]) - Value(cam_w_rv.get()) / 2;
                if (Value(r[done_rv]).Truth())
                    done_seen = true;
            });
            if (done_seen)
                ++steps_after_done;
        }
        if (watching && !on)
            break;
    }
    EXPECT_TRUE(watching) << "watch 1 began; " << ReadSave("boot_done.txt");
    EXPECT_TRUE(followed) << "the camera on the rival";
    EXPECT_TRUE(done_seen);
    EXPECT_GE(steps_after_done, 120);
    EXPECT_LE(steps_after_done, 122);
    OnManager(
        [&] { EXPECT_EQ(array_length_rb(fixed_pos_rv.get()).Int(), base_depth) << "the camera state given back"; });

    // The room's pieces through the manifest's lookup: the session listing
    // names the letters of segment 2's variables, and a preset sets them.
    std::string listing, result, after;
    OnManager([&] { listing = Value(game::world_con_seg(""_s)).Text(); });
    EXPECT_EQ(listing.rfind("seg queue empty st 0 now ", 0), 0u) << listing;
    for (const char* piece : {" P=o", " R=0", " C=1", " D=1", " G=f"})
        EXPECT_NE(listing.find(piece), std::string::npos) << piece << " in " << listing;
    OnManager([&] {
        game::world_ug(true);
        result = Value(game::world_set("B=1,C=x,G=t,D=x"_s, game::world_vars(131899))).Text();
        game::world_ug(false);
        after = Value(game::world_con_seg(""_s)).Text();
    });
    EXPECT_EQ(result, "ok");
    for (const char* piece : {" B=1", " P=c", " R=e", " C=x", " D=x", " G=t"})
        EXPECT_NE(after.find(piece), std::string::npos) << piece << " in " << after;
    // The watch command's table on the room's rival and manifest.
    const auto watch = [&](const std::string& words) {
        std::string reply;
        OnManager([&] { reply = Value(game::world_con_watch(Value::String(words))).Text(); });
        return reply;
    };
    const auto depth = [&] {
        int n = 0;
        OnManager([&] { n = array_length_rb(fixed_pos_rv.get()).Int(); });
        return n;
    };
    EXPECT_EQ(watch("2 B=1"), "watch seg 2 B=1 (no B=1 clip, plays *)");
    EXPECT_EQ(depth(), base_depth + 1);
    EXPECT_EQ(watch("2"), "watch seg 2 *") << "a second watch restarts the rival";
    EXPECT_EQ(depth(), base_depth + 1) << "and pushes no second camera state";
    EXPECT_EQ(watch("race B=1"), "watch seg 1 B=1 (no B=1 clip, plays *)") << "no preset for the first segment";
    EXPECT_EQ(watch("9"), "Error: no seg 9 in the manifest");
    // A segment whose clips name no file that is there.
    OnManager([] {
        const Value r = instance_find_rb(game::obj_shadow, 0);
        const Value segments = r[sgs_rv];
        for (int32_t k = 0; k < segments.ArrayLength(); ++k) {
            const Value sg = segments[k];
            if (Value(sg[target_id_rv]).Text() == std::string("2"))
                sg[clips_rv] = Struct({{star_rv, "segs/none.csv"_s}});
        }
    });
    EXPECT_EQ(watch("2"), "Error: seg 2 has no clip to watch, record it first");
    EXPECT_NE(W(watch_v).Real(), -4) << "a refusal leaves the watch running";
    EXPECT_EQ(watch("off"), "watch off");
    EXPECT_EQ(depth(), base_depth) << "one off gives the camera back";
    EXPECT_EQ(W(watch_v).Real(), -4);
    EXPECT_EQ(watch("off"), "watch off");
    EXPECT_EQ(depth(), base_depth) << "off without a watch pops nothing";
    // A watch started from the debug console: the console's own look-at is
    // pushed first and popped when it closes, which takes the watch's state;
    // the camera still follows the rival, and the watch's end gives the
    // stack back at its base.
    OnManager([] { PushLookat_rv(cam_x_rv.get(), cam_y_rv.get()); });
    EXPECT_EQ(watch("1"), "watch seg 1 *");
    EXPECT_EQ(depth(), base_depth + 2);
    OnManager([] { PopCameraState_rv(); });
    ASSERT_TRUE(RunFrames(2));
    OnManager([&] {
        const Value r = instance_find_rb(game::obj_shadow, 0);
        const Value fp = fixed_pos_rv.get();
        const Value top = fp[array_length_rb(fp).Int() - 1];
        // Centred on the rival as the tick saw it, before the rival's step.
        EXPECT_NEAR(Value(top[x_rv]).Real(), Value(Value(r[x_rv]) - Value(cam_w_rv.get()) / 2).Real(), 8);
    });
    EXPECT_EQ(watch("off"), "watch off");
    EXPECT_EQ(depth(), base_depth);
    OnManager([] {
        const Value r = instance_find_rb(game::obj_shadow, 0);
        r[man_rv] = undefined;
    });
    EXPECT_EQ(watch("1"), "Error: no shadow_rm_tools_race.json, build first");

    std::remove(SavePath("shadow_rm_tools_race.json").c_str());
    std::remove(SavePath(kSeg1).c_str());
    std::remove(SavePath(kSeg2).c_str());
}

} // namespace
} // namespace tools_test
