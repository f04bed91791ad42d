#pragma once
// The sample game run with "-devrec" (the game manager carries the run
// recorder, so the recording tools' tick works), booted once for a suite
// and staged as the race objects' stage: the tools' functions called
// directly, their files written and read in the save folder. Each test puts
// the tools' globals back to their start-up values and removes what it
// placed and wrote.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/race/DebugLines.h"
#include "tests/game/race/RaceGame.h"

namespace tools_test {

using namespace kit;
using DebugLog = race_test::DebugLines;

inline Builtin variable_struct_set_pb{"variable_struct_set"};

inline Var first_v{"first"}, snap_v{"snap"}, shut_v{"shut"}, t_v{"t"}, wait_v{"wait"}, hold_v{"hold"}, delay_v{"delay"},
    start_shut_v{"start_shut"}, button_inst_v{"button_inst"}, trigger_type_v{"trigger_type"}, percent_v{"percent"},
    factor_v{"factor"}, rode_v{"rode"}, loaded_v{"loaded"}, ignite_v{"ignite"}, my_solid_v{"my_solid"},
    sprite_index_pv{"sprite_index"};
inline Builtin instance_exists_pb{"instance_exists"};
inline Var hspd_sv{"hspd"}, vspd_sv{"vspd"}, xscale_sv{"xscale"}, grounded_sv{"grounded"}, floating_sv{"floating"},
    mask_index_sv{"mask_index"};
inline Builtin place_meeting_sb{"place_meeting"}, array_push_sb{"array_push"};
inline Var floating_tv{"floating"}, died_tv{"died"}, torv_rail_tv{"torv_rail"};
inline Builtin variable_struct_remove_tb{"variable_struct_remove"},
    variable_instance_exists_tb{"variable_instance_exists"};
inline Builtin array_push_tb{"array_push"}, instance_deactivate_object_tb{"instance_deactivate_object"},
    instance_activate_object_tb{"instance_activate_object"};

inline Builtin file_text_open_read_tb{"file_text_open_read"};

inline Var on_v{"on"}, spd0_v{"spd0"}, spd_id_v{"spd_id"}, lead_v{"lead"}, lead_rm_v{"lead_rm"},
    lead_dead_v{"lead_dead"}, q_v{"q"}, st_v{"st"}, cell_v{"cell"}, last_v{"last"}, rm_v{"rm"}, seg_v{"seg"},
    seg_box_v{"seg_box"}, ends_v{"ends"}, base_v{"base"}, crossed_v{"crossed"}, vt_v{"vt"}, fresh_v{"fresh"},
    watch_v{"watch"}, watch_t_v{"watch_t"}, run_v{"run"}, jump_v{"jump"}, hover_v{"hover"}, id_v{"id"}, key_v{"key"},
    note_v{"note"}, rec_v{"rec"}, active_v{"active"}, path_v{"path"}, file_v{"file"}, frames_v{"frames"},
    auto_v{"auto"}, spd_v{"spd"}, kind_v{"kind"}, branch_v{"branch"}, lead_in_v{"lead"}, vars_v{"vars"}, timr_v{"timr"},
    world_seen_v{"world_seen"}, player_lives_v{"player_lives"}, player_lives_base_v{"player_lives_base"},
    room_t{"room"}, state_t{"state"}, death_state_t{"death_state"};
inline GlobalVar world_g{"world"}, rec_boost_g{"rec_boost"}, rec_boost_jump_g{"rec_boost_jump"}, rec_hdr_g{"rec_hdr"},
    world_msg_g{"world_msg"}, world_msg_t_g{"world_msg_t"};
inline Builtin room_get_name_b{"room_get_name"}, string_b{"string"}, file_exists_b{"file_exists"},
    array_length_tb{"array_length"}, instance_create_layer_tb{"instance_create_layer"};


class RecordingTools : public race_test::RaceGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs body as game code with the global object as self (as the tick
    // runs); a script error fails the test.
    template <class Body> void Tool(const Body& body) { EXPECT_EQ(Run(body), ""); }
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
    // The instance's own id value, as its `id` reads.
    Value InstanceRef(CInstance* i)
    {
        Value v;
        EXPECT_EQ(RunOn(i, [&] { v = id_v.get(); }), "");
        return v;
    }
    // The room the stage is.
    std::string RoomName();
    // A segment marker of number n and branch b: a 16 x 16 square about
    // (cx, cy) scaled by (xs, ys), with its variable list.
    CInstance* MakeMarker(double n, const std::string& b, double cx, double cy, double xs = 2, double ys = 4,
                          const std::string& vars = "");

    // ---- BoostAndTakes
    std::string Boost(const std::string& words)
    {
        std::string reply;
        Tool([&] { reply = Value(game::world_con_boost(Value::String(words))).Text(); });
        return reply;
    }
    double Factor(const Var& f)
    {
        double v = 0;
        Tool([&] { v = Value(Value(rec_boost_g.get())[f]).Real(); });
        return v;
    }
    // ---- SegmentFiles
    struct Box {
        double l, t, r, b;
    };
    Box BoxOf(CInstance* m)
    {
        return {Num(m, race_test::bbox_left_v), Num(m, race_test::bbox_top_v), Num(m, race_test::bbox_right_v),
                Num(m, race_test::bbox_bottom_v)};
    }
    // world_drop of the marker: "undefined" or "x y facing".
    std::string DropIn(CInstance* m)
    {
        std::string out;
        Tool([&] {
            const Value r = game::world_drop(m->m_ID);
            if (r.IsUndefined()) {
                out = "undefined";
                return;
            }
            std::ostringstream o;
            o << Value(r[0]).Real() << " " << Value(r[1]).Real() << " " << Value(r[2]).Real();
            out = o.str();
        });
        return out;
    }
    // The recorder pointed at a raw take written here, as if recording it.
    void RecordingOf(const std::string& raw, const std::string& text)
    {
        Write(raw, text);
        Tool([&] {
            const Value r = Value(game::QV)[rec_v];
            r[path_v] = Value::String(raw);
            r[file_v] = file_text_open_read_tb(Value::String(raw));
            r[active_v] = true;
        });
    }
    void Job(const std::string& id, const std::string& key, const std::vector<double>& start,
             const std::vector<std::vector<double>>& finish)
    {
        Tool([&] {
            const Value w = world_g;
            w[cell_v] = Struct({{id_v, Value::String(id)}, {key_v, Value::String(key)}, {note_v, ""_s}});
            w[seg_box_v] = Array(start[0], start[1], start[2], start[3]);
            const Value e = Array();
            for (const auto& b : finish)
                array_push_tb(e, Array(b[0], b[1], b[2], b[3]));
            w[ends_v] = e;
            w[base_v] = "recs/raw.csv"_s;
        });
    }
    std::string Save()
    {
        std::string reply;
        Tool([&] { reply = Value(game::world_take_save()).Text(); });
        return reply;
    }
    // ---- Presets
    CInstance* gate = nullptr;
    CInstance* button = nullptr;
    CInstance* port = nullptr;
    CInstance* wall = nullptr;
    CInstance* rail = nullptr;
    CInstance* listener = nullptr;
    CInstance* action = nullptr;
    CInstance* chain_a = nullptr;
    CInstance* chain_b = nullptr;
    CInstance* block = nullptr;
    CInstance* region = nullptr;
    CInstance* solid = nullptr;

    void PlacePieces()
    {
        const double y0 = -3000;
        gate = Place(game::obj_race_gate, 100, y0);
        button = Place(game::obj_button, 200, y0);
        ASSERT_TRUE(gate && button);
        port = Place(game::obj_portcullis, 300, y0,
                     {{&button_inst_v, Value(button->m_ID)}, {&start_shut_v, false}, {&delay_v, 0.5}});
        wall = Place(game::obj_flip_wall, 400, y0);
        rail = Place(game::obj_rail, 500, y0, {{&race_test::image_xscale_v, 2}});
        listener =
            Place(game::obj_rail, 600, y0,
                  {{&race_test::image_xscale_v, 2}, {&button_inst_v, Value(button->m_ID)}, {&trigger_type_v, 2}});
        action = Place(game::obj_action_block, 700, y0);
        chain_a = Place(game::obj_chain_reaction_block, 800, y0);
        chain_b = Place(game::obj_chain_reaction_block, 816, y0);
        block = Place(game::obj_destructible_block, 900, y0);
        region = Place(game::obj_destructable_region, 1000, y0);
        solid = MakeSolid(1100, y0);
        for (CInstance* i : {port, wall, rail, listener, action, chain_a, chain_b, block, region, solid})
            ASSERT_NE(i, nullptr);
    }
    std::string Preset(const std::string& conditions)
    {
        std::string r;
        Tool([&] {
            const Value map = Struct({});
            const std::pair<const char*, CInstance*> names[] = {
                {"G1", gate},   {"B", button}, {"Pc", port},   {"W", wall},  {"R1", rail},   {"A", action},
                {"C", chain_a}, {"D", block},  {"Rg", region}, {"P", solid}, {"L", listener}};
            for (const auto& named : names)
                variable_struct_set_pb(map, Value::String(named.first), Value(InstanceRef(named.second)));
            r = Value(game::world_set(Value::String(conditions), map)).Text();
        });
        return r;
    }
    std::string Letter(CInstance* i)
    {
        std::string l;
        Tool([&] { l = Value(game::world_letter(Value(i->m_ID))).Text(); });
        return l;
    }
    bool SolidOn(CInstance* i)
    {
        bool on = false;
        Tool([&] { on = instance_exists_pb(Get(i, my_solid_v)).Truth(); });
        return on;
    }
    // ---- Session
    std::string Seg(const std::string& words)
    {
        std::string reply;
        Tool([&] { reply = Value(game::world_con_seg(Value::String(words))).Text(); });
        return reply;
    }
    std::string Queue()
    {
        std::string out;
        Tool([&] {
            const Value queue = Value(world_g.get())[q_v];
            for (int32_t k = 0; k < queue.ArrayLength(); ++k) {
                const Value j = queue[k];
                out += "[" + std::string(Value(j[id_v]).Text()) + "|" + Value(j[key_v]).Text() + "|" +
                       Value(j[note_v]).Text() + "]";
            }
        });
        return out;
    }
    void Queued(const std::vector<std::vector<std::string>>& jobs)
    {
        Tool([&] {
            const Value queue = Array();
            for (const auto& j : jobs) {
                array_push_sb(queue, Struct({{id_v, Value::String(j[0])},
                                             {key_v, Value::String(j[1])},
                                             {note_v, Value::String(j.size() > 2 ? j[2] : "")}}));
            }
            world_g.get()[q_v] = queue;
        });
    }
    // ---- Tick
    // A player standing on a solid, seen afresh by the tick.
    CInstance* Stand(double px, double py)
    {
        floor_ = MakeSolid(px, py + 24, 20, 1);
        CInstance* p = MakePlayer(px, py);
        EXPECT_TRUE(RunFrames(1)) << "the tick sees the player";
        return p;
    }
    double Vt() { return World(vt_v).Real(); }
    // Frames until the tick's count of the player reaches n.
    void RunToVt(double n)
    {
        for (int guard = 0; guard < 400 && Vt() < n; ++guard)
            ASSERT_TRUE(RunFrames(1));
        ASSERT_EQ(Vt(), n);
    }
    double QueueLength()
    {
        double n = 0;
        Tool([&] { n = array_length_tb(Value(Value(world_g.get())[q_v])).Real(); });
        return n;
    }
    CInstance* floor_ = nullptr;
};

} // namespace tools_test
