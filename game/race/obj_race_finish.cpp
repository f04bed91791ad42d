// obj_race_finish, the finish line: a banner post at the end of the course
// that decides the race. It holds the result the other race objects read,
// runs the after-race wait that ends in the dark wipe out of the room, owns
// the confetti (plain records moved and drawn here, no instance a piece),
// and keeps far-away onions and destructible blocks deactivated while the
// race runs. Its crossing (cross), confetti fan (burst) and respawn reset
// are with it, and so is the culling (cull_tick, cull_wake, cull_all).

#include <utility>
#include <vector>

#include "game/kit/ArrayEdits.h"
#include "game/kit/Strings.h"
#include "game/race/RaceNames.h"

namespace game::race::finish {

const kit::Script& CrossFn = anon_40_1_40_qvl_Object_obj_race_finish_Create_0;
const kit::Script& BurstFn = anon_40_2_40_qvl_Object_obj_race_finish_Create_0;
const kit::Script& ResetFn = anon_40_3_40_qvl_Object_obj_race_finish_Create_0;
const kit::Script& CullWakeFn = anon_40_4_40_qvl_Object_obj_race_finish_Create_0;
const kit::Script& CullAllFn = anon_40_5_40_qvl_Object_obj_race_finish_Create_0;
const kit::Script& CullTickFn = anon_40_6_40_qvl_Object_obj_race_finish_Create_0;
const kit::Script& TickFn = anon_40_7_40_qvl_Object_obj_race_finish_Create_0;

constexpr double kTile = 16;
constexpr double kWaveTime = 120, kRainTime = 300, kPostBurst = 30;
// Updates between culling scans, less one.
constexpr double kCullEvery = 10;

Builtin struct_get_names{"struct_get_names"};

void PreCreate()
{
    line(1);
    event_inherited();
    line(2);
    banner_spr = spr_race_finish_banner;
    confetti_spr = spr_race_confetti;
    tiles_tall = 6;
    run_on = 5;
    max_wait = 12;
    clear_wait = 3.5;
    sax_wait = 10;
}

// Whether this room is a test room: no level-table entry, and its name ends
// in no numbered series (base_00, base_01, ...) that holds it.
bool ScratchRoom()
{
    const Value name = room_get_name(room);
    const Value base = string_copy(name, 1, string_length(name) - 3);
    double n = 0;
    while (true) {
        const Value candidate = base + "_"_s + (n < 10 ? Value("0"_s) : Value(""_s)) + string(n);
        if (!room_exists(asset_get_index(candidate)).Truth()) break;
        n += 1;
    }
    const Value digits = string_digits(string_copy(name, string_length(name) - 1, 2));
    return variable_struct_get(leveldat.get(), name).IsUndefined() &&
           (n == 0 || (digits != ""_s && real(digits) > Value(n)));
}

void Create()
{
    line(1);
    event_inherited();
    line(2);
    image_speed = 0;
    first = ""_s;
    won = undefined;
    timr = 0;
    t_end = 0;
    wipe = noone;
    rain = 0;
    wave = 0;
    confetti = Array();
    cols = Array(255, 65535, 16711935, 65280, 16711680, 8388736, 32896, 4235519);
    line(3);
    if (tiles_tall > 0) {
        const Value bottom = Value(bbox_bottom) + 1;
        image_yscale = Value(tiles_tall) * kTile / sprite_get_height(sprite_index);
        y += bottom - (Value(bbox_bottom) + 1);
    }
    line(4);
    scratch = ScratchRoom();
    line(5);
    cross = method(CrossFn);
    burst = method(BurstFn);
    reset = method(ResetFn);
    cull = Array();
    cull_in = Struct({});
    cull_t = 0;
    cull_on = true;
    cull_wake = method(CullWakeFn);
    cull_all = method(CullAllFn);
    cull_tick = method(CullTickFn);
    tick = method(TickFn);
}

void BeginStep()
{
    line(1);
    const Value manager = Value(QV);
    array_push(manager[main_update_cbs], tick);
    line(2);
    array_push(manager[post_move_update_cbs], cull_tick);
    line(3);
    if (instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == kRespawning) {
        array_push(manager[player_respawn_cbs], reset);
    }
}

// A confetti piece: position, speeds, kind, spin and floor (negative: just
// below the view).
Value Piece(const Value& px, const Value& py, const Value& phs, const Value& pvs, const Value& pf, const Value& pa,
            const Value& pb)
{
    return Struct({{x, px}, {y, py}, {hs, phs}, {vs, pvs}, {f, pf}, {a, pa}, {b, pb}});
}

// The player's crossing: the sweep of the centre column from left to right
// during the last move, the line's own mask, or the column above the line.
bool PlayerCrossed()
{
    const Value player = Value(obj_tumbo);
    const Value mid = (Value(bbox_left) + bbox_right + 1) / 2;
    const bool swept = Value(player[xprevious]) < mid && Value(player[x]) >= mid &&
                       min(player[y], player[yprevious]) <= Value(bbox_bottom);
    if (swept) return true;
    if (place_meeting(x, y, obj_tumbo).Truth()) return true;
    return collision_rectangle(bbox_left, 0, bbox_right, bbox_bottom, obj_tumbo, false, true) != noone;
}

// The rain of one update: from each confetti zone at its rate, fractions
// carried over; without zones, two pieces from just above the view.
void Rain()
{
    const Value pieces = confetti;
    if (instance_exists(obj_race_confetti).Truth()) {
        with(obj_race_confetti, [&] {
            acc += amount;
            const Value k = floor(acc);
            for (Value i = 0; i < k; i = i + 1) {
                const Value px = random_range(bbox_left, Value(bbox_right) + 1);
                const Value pvs = random_range(0.5, 1.1);
                const Value pf = irandom(7);
                const Value pa = random(360);
                array_push(pieces, Piece(px, bbox_top, 0, pvs, pf, pa, Value(bbox_bottom) + 1));
            }
            acc -= k;
        });
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const Value px = Value(x) + random_range(-160, 160);
        const Value pvs = random_range(0.5, 1.1);
        const Value pf = irandom(7);
        const Value pa = random(360);
        array_push(pieces, Piece(px, Value(Value(QV)[cam_y]) - 4, 0, pvs, pf, pa, -1));
    }
}

// Every piece spun, slowed sideways, fluttered and dropped; those past
// their floor removed, from the back so the indices stay valid.
void MoveConfetti()
{
    const Value pieces = confetti;
    const Value manager = Value(QV);
    const Value view_floor = Value(manager[cam_y]) + manager[cam_h] + 8;
    for (Value i = array_length(pieces) - 1; i >= 0; i = i - 1) {
        const Value p = pieces[i];
        p[a] = Value(p[a]) + 8;
        if (Value(p[vs]) < 0.8) p[vs] = Value(p[vs]) + 0.08;
        p[hs] = Value(p[hs]) * 0.97;
        p[x] = Value(p[x]) + p[hs] + sin(Value(p[a]) / 40) * 0.4;
        p[y] = Value(p[y]) + p[vs];
        const Value pb = p[b];
        if (Value(p[y]) > (pb >= 0 ? pb : view_floor)) array_delete(pieces, i, 1);
    }
}

// The after-race wait decided: its length by the result, held for the
// trophy while it is still to be touched or punched.
bool WaitOver()
{
    const bool player_won = Value(won) == true;
    const Value limit = player_won ? Value(run_on) : Value(sax_wait);
    bool over = timr >= round(limit * kTicksPerSecond);
    const Value trophy_obj = asset_get_index("obj_race_trophy"_s);
    const Value trophy =
        trophy_obj >= 0 && instance_exists(trophy_obj).Truth() ? instance_find(trophy_obj, 0) : Value(noone);
    if (player_won && trophy != noone) {
        const Value ts = trophy[state];
        if (ts < 2 || ts == 4) {
            over = trophy[finished](round(Value(clear_wait) * kTicksPerSecond)).Truth() ||
                   timr >= round(Value(max_wait) * kTicksPerSecond);
        }
    }
    return over;
}

// The end of the level: the music out, the level marked complete, a swole
// player turned back.
void EndLevel()
{
    t_end = timr;
    static_get(SoundPlayer)[StopLevelTrack]();
    const Value manager = Value(QV);
    manager[level_complete] = true;
    with(obj_tumbo, [] {
        if (is_swole) {
            pre_transform_state = Value(swumbo_state_normal);
            state = Value(swumbo_state_transform);
            is_swole = false;
        }
    });
}

// The dark wipe, centred on the view and scaled to cover it.
void MakeWipe()
{
    const Value manager = Value(QV);
    const Value w = instance_create_layer(Value(manager[cam_x]) + Value(manager[cam_w]) * 0.5,
                                          Value(manager[cam_y]) + Value(manager[cam_h]) * 0.5, "front_layer"_s,
                                          obj_slime_transition);
    wipe = w;
    w[death_state] = 0;
    w[dark] = true;
    const Value s = max(Value(manager[cam_w]) / 256, Value(manager[cam_h]) / 144);
    w[xscale] = s;
    w[yscale] = s;
    w[i_xscale] = s;
    w[i_yscale] = s;
    timr = -1;
}

void Tick()
{
    const Value manager = Value(QV);
    line(1);
    if (Value(manager[is_system_paused]).Truth()) return;
    line(2);
    if (instance_exists(wipe).Truth()) {
        const Value w = wipe;
        w[x] = Value(manager[cam_x]) + Value(manager[cam_w]) * 0.5;
        w[y] = Value(manager[cam_y]) + Value(manager[cam_h]) * 0.5;
    }
    line(3);
    if (timr == 0 && instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == 0 && PlayerCrossed()) {
        cross(Tumbo());
    }
    line(4);
    if (wave > 0) wave -= 1;
    line(5);
    if (rain > 0) {
        rain -= 1;
        Rain();
    }
    line(6);
    MoveConfetti();
    line(7);
    if (timr > 0) {
        timr += 1;
        if (t_end == 0 && WaitOver()) EndLevel();
        // The cash-out hold: without a player the combo counts as empty.
        const bool combo_empty =
            !instance_exists(obj_tumbo).Truth() || !Value(obj_tumbo)[combo_has_onions]().Truth();
        if (t_end > 0 && timr > Value(t_end) + 20 && combo_empty) MakeWipe();
    }
}

void Draw()
{
    line(1);
    if (hitbox_visible.get().Truth()) {
        const Value tint = Value(first) == ""_s ? kWhite : Value(first) == Tumbo() ? kGreen : kRed;
        draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, tint, 0.4);
    }
    line(2);
    const Value l = bbox_left, t = bbox_top, bot = Value(bbox_bottom) + 1;
    line(3);
    draw_sprite(banner_spr, 0, l, t);
    for (Value row = t + kTile; row < bot - kTile; row = row + kTile) draw_sprite(banner_spr, 1, l, row);
    draw_sprite(banner_spr, 2, l, bot - kTile);
    line(4);
    if (wave > 0 && div(wave, 6) % Value(2) == 1) {
        const Value sx = l - sprite_get_xoffset(banner_spr);
        draw_sprite_part(banner_spr, 0, 4, 1, 10, 8, sx + 2, t + 1);
        draw_sprite_part(banner_spr, 0, 10, 1, 2, 8, sx + 12, t + 1);
        draw_sprite_part(banner_spr, 2, 3, 14, 12, 2, sx + 1, bot - 2);
        draw_sprite_part(banner_spr, 2, 11, 14, 2, 2, sx + 13, bot - 2);
    }
    line(5);
    const Value pieces = confetti;
    if (array_length(pieces) > 0) {
        gpu_set_depth(1);
        const Value kinds = cols;
        for (Value i = 0; i < array_length(pieces); i = i + 1) {
            const Value p = pieces[i];
            const Value cx = round(p[x]), cy = round(p[y]);
            const bool facing = div(p[a], 45) % Value(2) == 1;
            if (Value(confetti_spr) != noone) {
                draw_sprite_ext(confetti_spr, p[f], cx, cy, facing ? 1 : -1, 1, 0, kWhite, 1);
            } else {
                draw_set_colour(kinds[Value(p[f]) % array_length(kinds)]);
                if (facing) {
                    draw_rectangle(cx - 1, cy, cx + 1, cy + 1, false);
                } else {
                    draw_rectangle(cx, cy - 1, cx, cy + 1, false);
                }
            }
        }
        gpu_set_depth(layer_get_depth(layer));
        draw_set_colour(kWhite);
    }
}

// ---- culling ---------------------------------------------------------------------------------

// One culled entry activated and forgotten.
void Wake(const Value& list, int32_t index)
{
    const Value piece = list[index][0];
    kit::instance_activate(piece);
    kit::struct_remove(cull_in, kit::RefName(piece));
    kit::array_delete(list, index, 1);
}

namespace {

// A piece found outside the rectangle: its id and where it stands.
struct Leaving {
    Value id, x, y;
};

// The list's entries reordered so the ones not woken come first, in their
// order, and the woken ones after them; nothing moves when they already lie
// so (a scan that wakes the whole list, or only its tail).
void PutWokenLast(const Value& list, const std::vector<uint8_t>& woken, int32_t staying)
{
    const auto count = static_cast<int32_t>(woken.size());
    int32_t first_woken = 0;
    while (first_woken < count && woken[static_cast<size_t>(first_woken)] == 0) ++first_woken;
    if (first_woken >= staying) return;
    std::vector<Value> order;
    order.reserve(static_cast<size_t>(count - first_woken));
    for (const uint8_t pick : {uint8_t{0}, uint8_t{1}}) {
        for (int32_t i = first_woken; i < count; ++i) {
            if (woken[static_cast<size_t>(i)] == pick) order.push_back(list[i]);
        }
    }
    for (int32_t i = first_woken; i < count; ++i) kit::array_set(list, i, order[static_cast<size_t>(i - first_woken)]);
}

} // namespace

void CullTick()
{
    const Value manager = Value(QV);
    line(1);
    if (!cull_on || !instance_exists(obj_tumbo).Truth() || Value(obj_tumbo)[death_state] != 0) {
        cull_all();
        return;
    }
    line(2);
    if (layer_exists("TilesUnderground"_s).Truth() && layer_get_visible("TilesUnderground"_s).Truth()) return;
    line(3);
    const Value old = cull_t;
    cull_t -= 1;
    if (old > 0) return;
    cull_t = kCullEvery;
    line(4);
    const Value cx = manager[cam_x], cy = manager[cam_y], cw = manager[cam_w], ch = manager[cam_h];
    const Value mw = cw * 1.5, mh = ch * 1.5;
    const Value left = cx - mw, top = cy - mh, right = cx + cw + mw, bottom = cy + ch + mh;
    line(5);
    const Value list = cull, known = cull_in;
    // The woken pieces' entries leave the list at the end of the scan, not
    // one by one: they are moved behind the ones that stay and filled again
    // below, where they lie, for pieces that leave (held nowhere else, they
    // need no new arrays, and the list neither shrinks nor grows for them).
    // Nothing between here and there reads the list.
    const int32_t listed = list.ArrayLength();
    static std::vector<uint8_t> woken_kept;
    std::vector<uint8_t> woken = std::move(woken_kept);
    woken.assign(static_cast<size_t>(listed), 0);
    int32_t woke = 0;
    for (int32_t i = listed - 1; i >= 0; --i) {
        const Value ex = list[i][1], ey = list[i][2];
        if (ex > left && ex < right && ey > top && ey < bottom) {
            const Value piece = list[i][0];
            kit::instance_activate(piece);
            kit::struct_remove(known, kit::RefName(piece));
            woken[static_cast<size_t>(i)] = 1;
            ++woke;
        }
    }
    const int32_t staying = listed - woke;
    PutWokenLast(list, woken, staying);
    woken_kept = std::move(woken);
    line(6);
    const Value ul = layer_exists("UndergroundInstances"_s).Truth() ? layer_get_id("UndergroundInstances"_s)
                                                                     : Value(-1);
    // Collected first, deactivated after: deactivating inside the walk
    // would change the lists it runs over.
    // The list's storage is kept from scan to scan: a scan that culls
    // thousands of pieces would otherwise map fresh pages for it each time.
    static std::vector<Leaving> kept;
    std::vector<Leaving> leaving = std::move(kept);
    leaving.clear();
    const auto take = [&] {
        Value px = x, py = y;
        if (px < left || px > right || py < top || py > bottom) {
            leaving.push_back({Value(id), std::move(px), std::move(py)});
        }
    };
    with(obj_onion, [&] {
        if (!(Value(layer) == ul)) take();
    });
    with(obj_destructible_block, [&] {
        if (Value(object_index) == Value(obj_destructible_block) && !(Value(layer) == ul)) take();
    });
    line(7);
    int32_t reused = staying;
    for (const Leaving& piece : leaving) {
        kit::instance_deactivate(piece.id);
        const kit::RefName k(piece.id);
        if (!kit::struct_exists(known, k)) {
            kit::struct_set(known, k, true);
            if (reused == listed) {
                kit::array_push(list, ConstArray(piece.id, piece.x, piece.y));
                continue;
            }
            const Value entry = list[reused++];
            kit::array_set(entry, 0, piece.id);
            kit::array_set(entry, 1, piece.x);
            kit::array_set(entry, 2, piece.y);
        }
    }
    leaving.clear();
    kept = std::move(leaving);
    // Woken entries not filled again leave the list here.
    if (reused < listed) kit::array_delete(list, reused, listed - reused);
}

} // namespace game::race::finish

namespace game {

void Object_obj_race_finish_PreCreate_0()
{
    race::finish::PreCreate();
}

void Object_obj_race_finish_Create_0()
{
    race::finish::Create();
}

// Begin Step: the tick on the main list, the culling after the movement,
// and the reset first while the player is restored for the respawn.
void Object_obj_race_finish_Step_1()
{
    race::finish::BeginStep();
}

void Object_obj_race_finish_Draw_0()
{
    race::finish::Draw();
}

// cross(who): the first arrival recorded; the player's crossing processed
// once: the result, the sounds, the music out, on a win the rain, the
// achievement, the post bursts and the zones' drops, the cartridge, the
// analytics report and the results screen.
kit::Value Script_anon_40_1_40_qvl_Object_obj_race_finish_Create_0(kit::Args args)
{
    using namespace race;
    const Value who = args[0];
    line(1);
    if (Value(first) == ""_s) {
        first = who;
        wave = race::finish::kWaveTime;
    }
    line(2);
    if (who != Tumbo() || timr != 0) return Value();
    line(3);
    const Value rival = instance_exists(obj_shadow).Truth() ? instance_find(obj_shadow, 0) : Value(noone);
    line(4);
    const bool result = rival == noone || !Value(rival[done]).Truth();
    won = result;
    line(5);
    with(obj_shadow, [&] {
        if (Value(won).IsUndefined()) won = result;
    });
    line(6);
    const Value manager = Value(QV);
    manager[show_hud] = false;
    line(7);
    PlatterPlay("impact"_s);
    PlatterPlay("cannon"_s);
    line(8);
    const Value rate = result ? 1 : 4;
    const Value music = static_get(SoundPlayer);
    music[StopLevelTrack](rate);
    line(9);
    if (!Value(music[swumbo_voice]).IsUndefined()) {
        PlatterFadeOut(music[swumbo_voice], rate);
        music[swumbo_voice] = undefined;
        music[ducked_voice] = undefined;
    }
    line(10);
    wave = race::finish::kWaveTime;
    line(11);
    if (result) {
        rain = race::finish::kRainTime;
        const Value name = room_get_name(room);
        if (name == "rm_w1_b1_00"_s) set_achievement("ACH_RACE_1"_s);
        if (name == "rm_w2_b1_00"_s) set_achievement("ACH_RACE_2"_s);
        if (name == "rm_w3_b1_00"_s) set_achievement("ACH_RACE_3"_s);
        burst(Value(bbox_left) - 2, bbox_top, race::finish::kPostBurst);
        burst(Value(bbox_right) + 2, bbox_top, race::finish::kPostBurst);
        // A zone's `burst` is its count of drops; the fan is the line's own
        // method, called with the zone's top edge and floor.
        std::vector<std::pair<Value, Value>> zones;
        with(obj_race_confetti, [&] {
            zones.emplace_back(Array(bbox_left, bbox_top, bbox_right, bbox_bottom), Value(burst));
        });
        const Value fan = burst;
        for (const auto& [box, count] : zones) {
            for (Value i = 0; i < count; i = i + 1) {
                const Value px = random_range(box[0], Value(box[2]) + 1);
                fan(px, box[1], 1, Value(box[3]) + 1);
            }
        }
    }
    line(12);
    bool new_cart = false;
    if (result && !scratch) {
        const Value zone = manager[zone_index];
        const Value found = manager[carts];
        bool held = false;
        const Value n = array_length(found);
        for (Value i = 0; i < n && !held; i = i + 1) {
            const Value c = found[i];
            // Saved entries come back as reals: compared as numbers.
            held = Value(c[subzone]) == zone && Value(c[x_pos]) == Value(xstart) && Value(c[y_pos]) == Value(ystart);
        }
        new_cart = !held;
    }
    if (new_cart) {
        const Value record = New(GameCartData);
        record[subzone] = int64(manager[zone_index]);
        record[x_pos] = int64(xstart);
        record[y_pos] = int64(ystart);
        array_push(manager[carts], record);
    }
    line(13);
    const Value level_time = Value(manager[data])[time];
    const Value you_time = rival != noone ? level_time - rival[t0] : level_time;
    stats_race(result, you_time);
    line(14);
    const Value him_time = rival != noone && Value(rival[done]).Truth() ? Value(rival[tv]) : Value(-1);
    instance_create_depth(0, 0, 0, obj_race_clear,
                          Struct({{won, result}, {cart, new_cart}, {you, you_time}, {him, him_time}, {rm, room}}));
    line(15);
    timr = 1;
    return Value();
}

// burst(x, y, n, floor = -1): n pieces thrown upwards from (x, y), at most
// 35 degrees off the vertical; without a floor the speed stars burst too.
kit::Value Script_anon_40_2_40_qvl_Object_obj_race_finish_Create_0(kit::Args args)
{
    using namespace race;
    const Value bx = args[0], by = args[1], n = args[2];
    line(1);
    const Value bf = args.opt(3, -1);
    line(2);
    const Value pieces = confetti;
    const Value count = floor(n);
    for (Value i = 0; i < count; i = i + 1) {
        const Value dir = random_range(55, 125);
        const Value spd = random_range(1.5, 4);
        const Value jitter = random_range(-3, 3);
        const Value pf = irandom(7);
        const Value pa = random(360);
        array_push(pieces, race::finish::Piece(bx + jitter, by, lengthdir_x(spd, dir), lengthdir_y(spd, dir), pf, pa,
                                               bf));
    }
    line(3);
    if (bf < 0) {
        const Value stars = div(n, 4);
        with(obj_speed_stars, [&] { burst(bx, by, stars); });
    }
    return Value();
}

// reset(): the crossing state cleared for a respawn; the result kept once
// the player has finished.
kit::Value Script_anon_40_3_40_qvl_Object_obj_race_finish_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    first = ""_s;
    rain = 0;
    wave = 0;
    line(2);
    if (timr == 0) won = undefined;
    return Value();
}

// cull_wake(x, y, r): the culled pieces remembered within r of the point
// activated and forgotten.
kit::Value Script_anon_40_4_40_qvl_Object_obj_race_finish_Create_0(kit::Args args)
{
    using namespace race;
    const Value px = args[0], py = args[1], r = args[2];
    line(1);
    const Value list = cull;
    for (Value i = array_length(list) - 1; i >= 0; i = i - 1) {
        const Value e = list[i];
        if (point_distance(e[1], e[2], px, py) <= r) race::finish::Wake(list, i.Int());
    }
    return Value();
}

// cull_all(): every culled piece activated; the lists emptied and the next
// scan due at once.
kit::Value Script_anon_40_5_40_qvl_Object_obj_race_finish_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    const Value list = cull;
    const Value n = array_length(list);
    for (Value i = 0; i < n; i = i + 1) kit::instance_activate(Value(list[i])[0]);
    line(2);
    cull = Array();
    cull_in = Struct({});
    cull_t = 0;
    return Value();
}

kit::Value Script_anon_40_6_40_qvl_Object_obj_race_finish_Create_0(kit::Args)
{
    race::finish::CullTick();
    return kit::Value();
}

kit::Value Script_anon_40_7_40_qvl_Object_obj_race_finish_Create_0(kit::Args)
{
    race::finish::Tick();
    return kit::Value();
}

} // namespace game
