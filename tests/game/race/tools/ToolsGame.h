#pragma once
// The sample game run with "-devrec" (the game manager carries the run
// recorder, so the recording tools' tick works), booted once for a suite
// and staged as the race objects' stage: the tools' functions called
// directly, their files written and read in the save folder. Each test puts
// the tools' globals back to their start-up values and removes what it
// placed and wrote.

#include <string>
#include <vector>

#include "tests/game/race/RaceGame.h"

namespace tools_test {

using namespace kit;

// show_debug_message's texts while a DebugLog lives.
struct DebugLog {
    DebugLog();
    ~DebugLog();
    static const std::vector<std::string>& Lines();
    static int Count(const std::string& prefix);
};

class ToolsGame : public race_test::RaceGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs body as game code with the global object as self (as the tick
    // runs); a script error fails the test.
    template <class Body>
    void Tool(const Body& body)
    {
        EXPECT_EQ(Run(body), "");
    }
    // A reply of a tool, as text.
    std::string Text(const Value& v) { return v.Text(); }
    // The field of `world` (or of the recorder's struct) as a value.
    Value World(const Var& field);
    Value RecField(const Var& field);
    // The tools' globals as the start-up makes them, no take recording.
    void ResetTools();
    // A file of the save folder written, or removed.
    void Write(const std::string& name, const std::string& bytes) { WriteSave(bytes, name); }
    void Drop(const std::string& name);
    // The room the stage is.
    std::string RoomName();
    // A segment marker of number n and branch b: a 16 x 16 square about
    // (cx, cy) scaled by (xs, ys), with its variable list.
    CInstance* MakeMarker(double n, const std::string& b, double cx, double cy, double xs = 2, double ys = 4,
                          const std::string& vars = "");
};

inline Var on_v{"on"}, spd0_v{"spd0"}, spd_id_v{"spd_id"}, lead_v{"lead"}, lead_rm_v{"lead_rm"},
    lead_dead_v{"lead_dead"}, q_v{"q"}, st_v{"st"}, cell_v{"cell"}, last_v{"last"}, rm_v{"rm"}, seg_v{"seg"},
    seg_box_v{"seg_box"}, ends_v{"ends"}, base_v{"base"}, crossed_v{"crossed"}, vt_v{"vt"}, fresh_v{"fresh"},
    watch_v{"watch"}, watch_t_v{"watch_t"}, run_v{"run"}, jump_v{"jump"}, hover_v{"hover"}, id_v{"id"},
    key_v{"key"}, note_v{"note"}, rec_v{"rec"}, active_v{"active"}, path_v{"path"}, file_v{"file"},
    frames_v{"frames"}, auto_v{"auto"}, spd_v{"spd"}, kind_v{"kind"}, branch_v{"branch"}, lead_in_v{"lead"},
    vars_v{"vars"}, timr_v{"timr"}, world_seen_v{"world_seen"}, player_lives_v{"player_lives"},
    player_lives_base_v{"player_lives_base"}, room_t{"room"}, state_t{"state"}, death_state_t{"death_state"};
inline GlobalVar world_g{"world"}, rec_boost_g{"rec_boost"}, rec_boost_jump_g{"rec_boost_jump"}, rec_hdr_g{"rec_hdr"},
    world_msg_g{"world_msg"}, world_msg_t_g{"world_msg_t"};
inline Builtin room_get_name_b{"room_get_name"}, string_b{"string"}, file_exists_b{"file_exists"},
    array_length_tb{"array_length"}, instance_create_layer_tb{"instance_create_layer"};

} // namespace tools_test
