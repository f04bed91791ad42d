// The script asset scr_rec: the player's tuning struct `tune`, made once at
// start-up, the rival's sprite mapping and the loader of take files.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::rec {

namespace {

using namespace kit;

Var punch_bump{"punch_bump"}, punch_bump_up{"punch_bump_up"}, punch_bump_2nd{"punch_bump_2nd"},
    punch_bump_3rd{"punch_bump_3rd"}, punch_bump_decay{"punch_bump_decay"}, hitstop_turn{"hitstop_turn"},
    drill{"drill"}, punch_priority{"punch_priority"}, jump_buffer{"jump_buffer"}, gp_cancel{"gp_cancel"},
    gp_cancel_jump{"gp_cancel_jump"}, spawn_copter{"spawn_copter"}, punch_buffer{"punch_buffer"};

GlobalVar tune{"tune"};

Builtin variable_global_exists{"variable_global_exists"};

Var cache{"cache"}, rows_v{"rows"}, fin_v{"fin"}, hits_v{"hits"};
Builtin sprite_get_name{"sprite_get_name"}, variable_struct_get{"variable_struct_get"},
    variable_struct_set{"variable_struct_set"}, string_starts_with{"string_starts_with"},
    string_delete{"string_delete"}, asset_get_index{"asset_get_index"}, asset_get_type{"asset_get_type"},
    buffer_load{"buffer_load"}, buffer_delete{"buffer_delete"}, string_split{"string_split"},
    string_trim{"string_trim"}, string_length{"string_length"}, string_char_at{"string_char_at"}, real{"real"},
    array_push{"array_push"}, show_debug_message{"show_debug_message"};

constexpr int32_t kBufferText = 13;
constexpr double kSpriteAssetType = 1;

} // namespace

} // namespace core::rec

// qvl_GlobalScript_scr_rec: the functions are bound, then tune_init runs.
kit::Value GlobalScript_scr_rec(kit::Args)
{
    kit::line(2);
    tune_init();
    return kit::Value();
}

// qvl_Script_tune_init(): makes `tune` unless it exists.
kit::Value Script_tune_init(kit::Args)
{
    using namespace core::rec;
    line(1);
    if (variable_global_exists("tune"_s)) return Value();
    line(2);
    tune = Struct({{punch_bump, 2},
                   {punch_bump_up, 1.5},
                   {punch_bump_2nd, 0.4},
                   {punch_bump_3rd, 0.1},
                   {punch_bump_decay, 0.08},
                   {hitstop_turn, 0},
                   {drill, 2},
                   {punch_priority, 1},
                   {jump_buffer, 8},
                   {gp_cancel, 2},
                   {gp_cancel_jump, 1},
                   {spawn_copter, 1},
                   {punch_buffer, 6}});
    return Value();
}

// shadow_spr(sprite): the rival's own sprite for a player sprite, by name:
// "spr_" and then "tumbo_" dropped, "spr_velocity_" put before the rest; -1
// when the game has no sprite of that name. Every answer, a miss as well,
// stays in the function's cache for the whole game, so a drawn frame costs
// the name and one read.
kit::Value Script_shadow_spr(kit::Args args)
{
    using namespace core::rec;
    const Value sprite = args[0];
    line(1);
    const Value s = statics([](const Value& st) { st[cache] = Struct({}); });
    const Value memo = s[cache];
    line(2);
    const Value name = sprite_get_name(sprite);
    line(3);
    Value found = variable_struct_get(memo, name);
    if (found.IsUndefined()) {
        Value rest = name;
        if (string_starts_with(rest, "spr_"_s).Truth()) rest = string_delete(rest, 1, 4);
        if (string_starts_with(rest, "tumbo_"_s).Truth()) rest = string_delete(rest, 1, 6);
        const Value candidate = "spr_velocity_"_s + rest;
        const Value index = asset_get_index(candidate);
        // A sound or an object of that name is no rival sprite.
        found = index < Value(0) || asset_get_type(candidate) != Value(kSpriteAssetType) ? Value(-1) : index;
        variable_struct_set(memo, name, found);
    }
    line(4);
    return found;
}

// rec_rows_load(path): the take file read into {rows, fin, hits}. A data
// row is [x, y, hspd, state, sprite, image, facing, underground, vspd]; a
// "level_complete" event sets the finish row, a "hit_block" event adds
// [frame, name, x, y]; frames count from the first data row. A missing file
// is the empty take; a number that does not convert ends the reading there,
// with what was read kept; an empty file is the empty take, with the debug
// line of a bad row.
kit::Value Script_rec_rows_load(kit::Args args)
{
    using namespace core::rec;
    const Value path = args[0];
    line(1);
    const Value rows = Array();
    Value fin = -1;
    const Value hits = Array();
    Value base;
    line(2);
    const Value b = buffer_load(path);
    if (b < Value(0)) return Struct({{rows_v, rows}, {fin_v, fin}, {hits_v, hits}});
    line(3);
    bool bad = false;
    try_catch(
        [&] {
            // Inside the guard: an empty file loads as a buffer with nothing
            // to read, and the read raises its error.
            const Value text = read_buffer(b, kBufferText);
            const Value pieces = string_split(text, "\n"_s, true);
            line(4);
            const int32_t n = pieces.ArrayLength();
            for (int32_t k = 0; k < n; ++k) {
                const Value line_text = string_trim(pieces[k]);
                if (string_length(line_text) < Value(3) || string_char_at(line_text, 1) == "#"_s) continue;
                const Value f = string_split(line_text, ","_s);
                const int32_t count = f.ArrayLength();
                if (Value(f[0]) == "E"_s) {
                    if (count > 4 && Value(f[4]) == "level_complete"_s) fin = real(f[1]);
                    if (count > 7 && Value(f[4]) == "hit_block"_s) {
                        const Value frame = real(f[1]);
                        const Value hx = real(f[6]);
                        const Value hy = real(f[7]);
                        array_push(hits, Array(frame, Value(f[5]), hx, hy));
                    }
                    continue;
                }
                if (count < 6) continue;
                Value sprite = spr_idle;
                Value image = 0;
                if (count > 13) {
                    // Only a sprite asset is a sprite: a sound of that name is none.
                    const Value sname = f[12];
                    const Value index = asset_get_index(sname);
                    sprite = index >= Value(0) && asset_get_type(sname) == Value(kSpriteAssetType) ? index : Value(-1);
                    image = real(f[13]);
                }
                Value facing;
                if (count > 14) {
                    facing = real(f[14]);
                } else {
                    facing = real(f[3]) < Value(0) ? -1 : 1;
                }
                if (base.IsUndefined()) base = real(f[0]);
                const Value rx = real(f[1]);
                const Value ry = real(f[2]);
                const Value rh = real(f[3]);
                const Value ru = count > 9 ? real(f[9]) : Value(0);
                const Value rv = real(f[4]);
                array_push(rows, Array(rx, ry, rh, Value(f[5]), sprite, image, facing, ru, rv));
            }
        },
        [&](const Value&) { bad = true; });
    buffer_delete(b);
    line(5);
    if (bad) show_debug_message("rec: bad row in "_s + path);
    line(6);
    if (base.IsUndefined()) base = 0;
    line(7);
    if (fin >= Value(0)) fin = fin - base;
    line(8);
    const int32_t h = hits.ArrayLength();
    for (int32_t k = 0; k < h; ++k) {
        const Value hit = hits[k];
        hit[0] = Value(hit[0]) - base;
    }
    line(9);
    return Struct({{rows_v, rows}, {fin_v, fin}, {hits_v, hits}});
}

} // namespace game
