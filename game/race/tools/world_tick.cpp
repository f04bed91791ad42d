// world_tick: the recording tools' per-frame driver, called by the time
// source scr_world starts. Only while the game manager carries the run
// recorder: the message line counts down, a new player instance gets its
// one-time handling, "boot.txt" runs as console lines on the third tick and
// every 60th, the camera holds on a watched rival, ridden rails are marked,
// the boost scales the player's speed, the rival cannot be hit while
// recording, and the lead and the segment session advance.

#include <cmath>
#include <string>

#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {

// What a caught script error says.
Value ErrorText(const Value& e)
{
    if (is_struct(e).Truth()) {
        const Value m = variable_struct_get(e, "message"_s);
        if (!m.IsUndefined())
            return string_of(m);
    }
    return string_of(e);
}

Value LeadHeader()
{
    return Array("#lead,"_s + world_hdr_boost());
}

// The lines of the command file that could not be renamed, joined: a file
// left in place with the same lines is not run again at every poll.
std::string g_stuck;

// The command file: read whole, renamed to "boot_done.txt" before any line
// runs, then each line that is not empty or a comment given to the console
// executor and its result logged.
void RunBootFile()
{
    const Value lines = Array();
    std::string joined;
    const Value f = file_text_open_read("boot.txt"_s);
    while (!file_text_eof(f).Truth()) {
        const Value l = string_trim(file_text_readln(f));
        array_push(lines, l);
        joined += l.Text();
        joined += '\n';
    }
    file_text_close(f);
    if (file_exists("boot_done.txt"_s).Truth())
        file_delete("boot_done.txt"_s);
    if (!file_rename("boot.txt"_s, "boot_done.txt"_s).Truth() && file_exists("boot.txt"_s).Truth()) {
        if (joined == g_stuck)
            return;
        g_stuck = joined;
        show_debug_message("boot> boot.txt could not be renamed to boot_done.txt; its lines run once"_s);
    } else {
        g_stuck.clear();
    }
    for (int32_t k = 0; k < lines.ArrayLength(); ++k) {
        const Value l = lines[k];
        if (l == ""_s || string_char_at(l, 1) == "#"_s)
            continue;
        Value result = ""_s;
        try_catch([&] { result = string_of(console_command_execute(l)); },
                  [&](const Value& e) { result = "Error: "_s + ErrorText(e); });
        show_debug_message("boot> "_s + l + " -> "_s + result);
    }
}

void Tick()
{
    line(1);
    if (!RecorderPresent())
        return;
    RegisterCommands();
    const Value w = world;
    const Value manager = instance_find(QV, 0);
    const Value r = manager[rec];
    line(2);
    if (world_msg_t.get() > Value(0))
        world_msg_t = world_msg_t.get() - 1;
    line(3);
    if (!instance_exists(obj_tumbo).Truth())
        return;
    const Value player = instance_find(obj_tumbo, 0);
    line(4);
    if (!variable_instance_exists(player, "world_seen"_s).Truth()) {
        with(obj_tumbo, [] { world_seen = true; });
        w[vt] = 0;
        w[fresh] = true;
    }
    line(5);
    w[vt] = w[vt] + 1;
    line(6);
    const Value ticks = w[vt];
    if (ticks < Value(3) || manager[is_system_paused].Truth())
        return;
    line(7);
    if (variable_instance_exists(manager, "devroom_goto"_s).Truth() && manager[devroom_goto] != -1)
        return;
    line(8);
    if (w[fresh].Truth()) {
        w[fresh] = false;
        w[watch] = noone;
        if (w[lead].Truth() && Value(room) != Value(w[lead_rm])) {
            w[lead] = false;
            if (w[st] == 0)
                world_boost(false);
        }
        if (w[st] != 0 && Value(room) != Value(w[rm])) {
            w[st] = 0;
            w[q] = Array();
            world_boost(Value(w[lead]));
        }
        if (w[lead].Truth()) {
            world_shadow(false);
            w[lead_dead] = false;
            world_rec(LeadHeader());
            world_say("REC LEAD"_s, 120);
        }
        if (w[st] == 2) {
            world_take_drop();
            w[st] = 1;
        }
    }
    line(9);
    const double n = ticks.Real();
    if ((n == 3 || std::fmod(n, 60) == 0) && file_exists("boot.txt"_s).Truth())
        RunBootFile();
    line(10);
    const Value watched = w[watch];
    if (watched != Value(noone)) {
        if (!instance_exists(watched).Truth()) {
            world_watch_off();
        } else {
            const Value held = array_last(Value(manager[fixed_pos]));
            if (!held.IsUndefined()) {
                held[x] = Value(watched[x]) - manager[cam_w] / 2;
                held[y] = Value(watched[y]) - manager[cam_h] / 2;
            }
            if (watched[done].Truth()) {
                w[watch_t] = w[watch_t] + 1;
                if (w[watch_t] > 120)
                    world_watch_off();
            }
        }
    }
    line(11);
    const bool alive = Value(player[death_state]) == Value(kAlive);
    line(12);
    if (alive) {
        with(obj_tumbo, [] {
            if (Value(state) == Value(actor_state_grind_torv) && instance_exists(Value(torv_rail)).Truth()) {
                const Value ridden = torv_rail;
                ridden[rode] = true;
            }
        });
    } else {
        with(obj_rail, [] { rode = false; });
    }
    line(13);
    if (w[on].Truth()) {
        const Value factors = rec_boost;
        with(obj_tumbo, [&] {
            if (Value(w[spd_id]) != Value(id)) {
                w[spd0] = Value(spd);
                w[spd_id] = Value(id);
            }
            spd = Value(w[spd0]) * (Value(floating).Truth() ? Value(factors[hover]) : Value(factors[run]));
        });
    }
    line(14);
    if (w[lead].Truth() || w[st] != 0) {
        with(obj_shadow, [] {
            if (hurtbox_exists().Truth())
                destroy_hurtbox();
        });
    }
    line(15);
    if (w[st] == 0 && w[lead].Truth()) {
        const bool waiting = w[lead_dead].Truth();
        if (alive && waiting) {
            if (Value(player[state]) != Value(tumbo_state_spawn)) {
                w[lead_dead] = false;
                with(QV, [] { player_lives = Value(player_lives_base); });
                world_rec(LeadHeader());
            }
        } else if (alive) {
            if (!r[active].Truth()) {
                w[lead] = false;
                world_boost(false);
                world_shadow(true);
            }
        } else if (!waiting) {
            w[lead_dead] = true;
            r[died] = true;
            rec_stop();
        }
    }
    line(16);
    const Value session = w[st];
    if (session == Value(0))
        return;
    if (session == Value(1)) {
        const Value queue = w[q];
        if (is_array(queue).Truth() && queue.ArrayLength() > 0) {
            if (alive && Value(player[state]) == Value(actor_state_normal))
                world_seg_go();
        } else {
            world_seg_done("session done"_s);
        }
        return;
    }
    const Value job = w[cell];
    if (alive && r[active].Truth()) {
        const Value px = player[x], py = player[y];
        if (!w[crossed].Truth()) {
            w[crossed] = InBox(px, py, Value(w[seg_box]));
            return;
        }
        const Value boxes = w[ends];
        for (int32_t k = 0; k < boxes.ArrayLength(); ++k) {
            if (!InBox(px, py, boxes[k]))
                continue;
            world_take_save();
            w[last] = job;
            array_shift(Value(w[q]));
            w[st] = 1;
            world_say("saved "_s + string_of(Value(job[id_])) + " "_s + string_of(Value(job[key])), undefined);
            break;
        }
        return;
    }
    world_take_drop();
    w[st] = 1;
    world_say("SEG "_s + string_of(Value(job[id_])) + " again"_s, undefined);
}

} // namespace

} // namespace race::tools

// world_tick(): one tick of the tools. An error of a tool it drives (a
// manifest that does not parse, say) is logged and the game goes on: the
// tick runs in a time source, where an escaping error would stop every
// frame after it.
kit::Value Script_world_tick(kit::Args)
{
    using namespace race::tools;
    // The same error on every tick is said once.
    static std::string last_error;
    bool failed = false;
    try_catch([] { Tick(); },
              [&](const Value& e) {
                  failed = true;
                  const std::string text = Value(ErrorText(e)).Text();
                  if (text != last_error)
                      show_debug_message("world_tick: "_s + Value::String(text));
                  last_error = text;
              });
    if (!failed)
        last_error.clear();
    return Value();
}

} // namespace game
