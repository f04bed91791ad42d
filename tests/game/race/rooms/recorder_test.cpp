// The run recorder on the sample game run with "-devrec", one booted game:
// a keyboard run in the world 1 race room writes a take whose data rows are
// the player's values of each frame, with the frame's events before its row
// (a punched block, the level's completion); a take of a run the player
// died in is kept under its "_died.csv" name and one not kept is gone; the
// same run recorded twice gives the same bytes, and the committed take of
// the room's committed keyboard run is what recording that run gives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/replays/KeyScript.h"

namespace recorder_test {
namespace {

using namespace kit;

constexpr int32_t kRight = 39, kJump = 90, kPunch = 88;

Var rec_v{"rec"}, active_v{"active"}, path_v{"path"}, file_v{"file"}, frames_v{"frames"}, auto_v{"auto"},
    replay_v{"replay"}, died_v{"died"}, level_complete_v{"level_complete"}, state_v{"state"},
    sprite_index_v{"sprite_index"}, x_v{"x"}, y_v{"y"}, hspd_v{"hspd"}, vspd_v{"vspd"}, image_index_v{"image_index"},
    xscale_v{"xscale"};
GlobalVar rec_hdr_g{"rec_hdr"};
Builtin script_get_name_b{"script_get_name"}, sprite_get_name_b{"sprite_get_name"}, room_goto_b{"room_goto"},
    random_set_seed_b{"random_set_seed"}, instance_create_layer_b{"instance_create_layer"},
    instance_destroy_b{"instance_destroy"}, instance_exists_b{"instance_exists"}, exception_unhandled_handler_b{"exception_unhandled_handler"};

// A take's lines, split at its line ends, each split at ",".
std::vector<std::vector<std::string>> ReadCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        if (line.empty()) continue;
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            fields.push_back(line.substr(from, comma - from));
        fields.push_back(line.substr(from));
        lines.push_back(std::move(fields));
    }
    return lines;
}

// What the test saw of the player after a frame.
struct Seen {
    double x, y, hspd, vspd, image, xscale;
    std::string state, sprite;
};

class RunRecorder : public manager_test::ManagerGame {
protected:
    Value Rec() { return Get(Manager(), rec_v); }
    std::string Call(const Value& script, const std::vector<Value>& args = {})
    {
        std::string reply;
        OnManager([&] {
            const Value r = args.empty() ? script() : script(args[0]);
            reply = r.Text();
        });
        return reply;
    }
    std::string Field(const Var& field)
    {
        std::string text;
        OnManager([&] { text = Value(Rec()[field]).Text(); });
        return text;
    }
    double FieldNumber(const Var& field)
    {
        double n = 0;
        OnManager([&] { n = Value(Rec()[field]).Real(); });
        return n;
    }
    // The race room entered afresh from one seed.
    bool EnterRaceRoom()
    {
        OnManager([] {
            random_set_seed_b(7);
            room_goto_b(game::rm_w1_b1_00);
        });
        if (!RunFrames(1)) return false;
        for (int guard = 0; guard < 20 && (CurrentRoomName() != "rm_w1_b1_00" || InstanceOf("obj_tumbo") == nullptr); ++guard)
            if (!RunFrames(1)) return false;
        if (InstanceOf("obj_tumbo") == nullptr) return false;
        // The player digs its way up at a level's start, then lands.
        for (int guard = 0; guard < 240; ++guard) {
            const Seen s = Look();
            if (s.state == "actor_state_normal" && s.vspd == 0) return true;
            if (!RunFrames(1)) return false;
        }
        return false;
    }
    Seen Look()
    {
        CInstance* p = InstanceOf("obj_tumbo");
        Seen s{};
        EXPECT_EQ(RunOn(p,
                        [&] {
                            s = {x_v.get().Real(), y_v.get().Real(), hspd_v.get().Real(), vspd_v.get().Real(),
                                 image_index_v.get().Real(), xscale_v.get().Real(),
                                 Value(script_get_name_b(state_v)).Text(), Value(sprite_get_name_b(sprite_index_v)).Text()};
                        }),
                  "");
        return s;
    }
    // The keyboard run: right held, punches at frames 2 and 20, a jump at 30.
    std::vector<Seen> Run(int frames)
    {
        std::vector<Seen> seen;
        PressKey(kRight);
        for (int f = 0; f < frames; ++f) {
            if (f == 2 || f == 20) PressKey(kPunch);
            if (f == 6 || f == 24) ReleaseKey(kPunch);
            if (f == 30) PressKey(kJump);
            if (f == 38) ReleaseKey(kJump);
            EXPECT_TRUE(RunFrames(1));
            seen.push_back(Look());
        }
        ReleaseKey(kRight);
        return seen;
    }
};

TEST_F(RunRecorder, TakesHoldThePlayersFramesAndEventsAndKeepOrDropTheirFiles)
{
    ASSERT_TRUE(BootSample({"-devrec"}));
    // An uncaught error fails the program, not ends it as the game's own
    // handler would, as a success.
    OnManager([] { exception_unhandled_handler_b(undefined); });
    // The manager carries the recorder, nothing recording yet but its
    // automatic take.
    ASSERT_TRUE(Rec().IsStruct());
    EXPECT_EQ(FieldNumber(file_v), -1);
    OnManager([&] {
        const Value r = Rec();
        EXPECT_TRUE(Value(r[auto_v]).Truth());
        EXPECT_TRUE(Value(r[replay_v]).IsUndefined());
        EXPECT_FALSE(Value(r[died_v]).Truth());
    });

    // In a room with a player the automatic take runs.
    ASSERT_TRUE(EnterRaceRoom());
    ASSERT_TRUE(RunFrames(2));
    OnManager([&] { EXPECT_TRUE(Value(Rec()[active_v]).Truth()) << "the automatic take"; });

    // A take of our own, a breakable block in the player's way; the keyboard run.
    const std::string started = Call(game::rec_start);
    const std::string path = Field(path_v);
    EXPECT_EQ(started, "rec " + path);
    EXPECT_EQ(path.rfind("recs/take_", 0), 0u) << path;
    const Seen at = Look();
    const double bx = at.x + 24, by = at.y - 8;
    int32_t block = -1;
    OnManager([&] { block = instance_create_layer_b(bx, by, "front_layer"_s, game::obj_destructible_block).Int(); });
    // Made after the room's start: its start-of-room set-up (solid, hurtbox) by hand.
    EXPECT_EQ(RunOn(InstanceById(block), [] { game::core::manager::RoomIni(); }), "");
    const std::vector<Seen> seen = Run(60);
    OnManager([&] {
        Value r = Rec();
        EXPECT_EQ(Value(r[frames_v]).Real(), 60);
    });
    // The level completes in this frame: its event comes before the row.
    Set(Manager(), level_complete_v, true);
    ASSERT_TRUE(RunFrames(1));
    Set(Manager(), level_complete_v, false);
    EXPECT_EQ(Call(game::rec_stop), "rec kept " + path);
    EXPECT_EQ(FieldNumber(file_v), -1);
    EXPECT_EQ(Call(game::rec_latest_path), path);
    OnManager([&] {
        if (instance_exists_b(block).Truth()) instance_destroy_b(block);
    });

    const auto lines = ReadCsv(ReadSave(path));
    std::vector<std::vector<std::string>> rows, events;
    for (const auto& l : lines) (l[0] == "E" ? events : rows).push_back(l);
    ASSERT_EQ(rows.size(), 61u);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const auto& row = rows[i];
        ASSERT_EQ(row.size(), 15u);
        EXPECT_EQ(row[0], std::to_string(i));
        EXPECT_DOUBLE_EQ(std::stod(row[1]), seen[i].x);
        EXPECT_DOUBLE_EQ(std::stod(row[2]), seen[i].y);
        EXPECT_DOUBLE_EQ(std::stod(row[3]), seen[i].hspd);
        EXPECT_DOUBLE_EQ(std::stod(row[4]), seen[i].vspd);
        EXPECT_EQ(row[5], seen[i].state);
        EXPECT_EQ(row[9], "0") << "above ground";
        EXPECT_EQ(row[12], seen[i].sprite);
        EXPECT_DOUBLE_EQ(std::stod(row[14]), seen[i].xscale);
        for (int k : {6, 7, 8, 10, 11}) EXPECT_EQ(row[static_cast<size_t>(k)], "0");
    }
    EXPECT_GT(seen.back().x, seen.front().x + 40) << "the run went right";
    // The events: the punched block at its place, the level's completion
    // at the last row's frame.
    bool hit = false, complete = false;
    for (const auto& e : events) {
        if (e.size() == 8 && e[4] == "hit_block") {
            hit = true;
            EXPECT_EQ(e[5], "obj_destructible_block");
            EXPECT_DOUBLE_EQ(std::stod(e[6]), bx);
            EXPECT_DOUBLE_EQ(std::stod(e[7]), by);
        }
        if (e.size() == 5 && e[4] == "level_complete") {
            complete = true;
            EXPECT_EQ(e[1], "60");
        }
    }
    EXPECT_TRUE(hit) << ReadSave(path);
    EXPECT_TRUE(complete);

    // A take of a run the player died in, with the tools' header lines and
    // an event of theirs: kept as its "_died.csv" variant, the flag
    // cleared. One not kept is gone.
    OnManager([] { rec_hdr_g = Array("#lead,rm_w1_b1_00"_s, "#boost,1.5,1,1"_s); });
    Call(game::rec_start);
    const std::string second = Field(path_v);
    ASSERT_TRUE(RunFrames(2));
    Call(game::rec_event, {"devstart"_s});
    ASSERT_TRUE(RunFrames(1));
    OnManager([&] { Rec()[died_v] = true; });
    const std::string stem = second.substr(0, second.size() - 4);
    EXPECT_EQ(Call(game::rec_stop), "rec kept " + stem + "_died.csv");
    OnManager([&] { EXPECT_FALSE(Value(Rec()[died_v]).Truth()); });
    EXPECT_EQ(ReadSave(second), "<missing>");
    const auto died = ReadCsv(ReadSave(stem + "_died.csv"));
    ASSERT_EQ(died.size(), 6u) << "two header lines, three rows and the event";
    EXPECT_EQ(died[0], (std::vector<std::string>{"#lead", "rm_w1_b1_00"}));
    EXPECT_EQ(died[1], (std::vector<std::string>{"#boost", "1.5", "1", "1"}));
    EXPECT_EQ(died[4], (std::vector<std::string>{"E", "2", "0", "0", "devstart"})) << "at the frame being recorded";
    OnManager([] { rec_hdr_g = undefined; });
    EXPECT_EQ(Call(game::rec_latest_path), stem + "_died.csv");
    Call(game::rec_start);
    const std::string dropped = Field(path_v);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Call(game::rec_stop, {false}), "rec dropped " + dropped);
    EXPECT_EQ(ReadSave(dropped), "<missing>");
    EXPECT_EQ(Call(game::rec_latest_path), "");
    EXPECT_EQ(Call(game::rec_stop), "rec not on");

    // The same run twice, from the room entered afresh on one seed.
    std::string takes[2];
    for (std::string& take : takes) {
        ASSERT_TRUE(EnterRaceRoom());
        Call(game::rec_start);
        const std::string at = Field(path_v);
        Run(60);
        Call(game::rec_stop);
        take = ReadSave(at);
    }
    EXPECT_EQ(ReadCsv(takes[0]).size(), 60u);
    EXPECT_EQ(takes[0], takes[1]);

    // The committed take of the room's committed keyboard run, recorded
    // again: the same bytes. LH_WRITE_TAKE=1 writes it afresh instead.
    std::string text, error;
    {
        std::ifstream in(std::string(LH_RACE_ROOM_TABLES) + "/shadow_rm_w1_b1_s02.keys");
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    replay_test::KeyScript keys;
    ASSERT_TRUE(replay_test::KeyScript_Parse(text, &keys, &error)) << error;
    ASSERT_TRUE(EnterRaceRoom());
    Call(game::rec_start);
    const std::string shadow = Field(path_v);
    size_t next = 0;
    for (int64_t f = 0; f < keys.end; ++f) {
        for (; next < keys.changes.size() && keys.changes[next].frame == f; ++next) {
            if (keys.changes[next].down) {
                PressKey(keys.changes[next].key);
            } else {
                ReleaseKey(keys.changes[next].key);
            }
        }
        ASSERT_TRUE(RunFrames(1)) << "frame " << f;
    }
    Call(game::rec_stop);
    const std::string take = ReadSave(shadow);
    EXPECT_EQ(ReadCsv(take).size(), static_cast<size_t>(keys.end));
    const std::string committed = std::string(LH_RACE_ROOM_TABLES) + "/shadow_rm_w1_b1_s02.csv";
    if (const char* write = std::getenv("LH_WRITE_TAKE"); write != nullptr && std::string(write) == "1") {
        std::ofstream(committed, std::ios::binary) << take;
    }
    std::ifstream in(committed, std::ios::binary);
    EXPECT_EQ(take, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
        << "the take recorded again differs from " << committed;
}

} // namespace
} // namespace recorder_test
