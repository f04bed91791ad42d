// obj_race_clear, the race's results screen. The finish line creates it as
// the player crosses, with the result; it is persistent, so it rides the
// wipe into the level-complete room and shows there, in place of that
// room's own sequence, who won, a portrait, both times, a new cartridge
// notice and a menu: restart, level select, main menu. The win music or
// the rival's saxophone licks play meanwhile. At the next room's start it
// fades its music and removes itself.

#include "game/race/RaceNames.h"

namespace game::race::clear {

const kit::Script& RestartFn = anon_40_1_40_qvl_Object_obj_race_clear_Create_0;
const kit::Script& ToSelectFn = anon_40_2_40_qvl_Object_obj_race_clear_Create_0;
const kit::Script& ToTitleFn = anon_40_3_40_qvl_Object_obj_race_clear_Create_0;

// Input verbs "accept" and "action", and the menu's colours.
constexpr double kAccept = 4, kAction = 6, kMenuPink = 13533951, kBlack = 0;
constexpr double kMenuAt = 90, kMoveLock = 7;

void PreCreate()
{
    line(1);
    art = spr_race_loss;
    win_art = noone;
}

Value RaceTexts()
{
    return Value(Value(QV)[selected_lang])[race_texts];
}

void Create()
{
    line(1);
    sel = 0;
    lock = 0;
    timr = 0;
    picked = false;
    line(2);
    const Value texts = RaceTexts();
    opts = Array(string("{0}"_s, texts[opts_restart]), string("{0}"_s, texts[opts_level_select]),
                 string("{0}"_s, texts[opts_main_menu]));
    line(3);
    rap = undefined;
    if (won) {
        rap = PlatterPlayFadeIn(mu_victory_head, undefined, 1, 1);
        const Value voice = PlatterGetQVVoice(rap);
        if (!voice.IsUndefined()) audio_sound_set_track_position(voice, 7);
    }
    line(4);
    sax_play = undefined;
    if (!won) {
        const Value me = id;
        // The lick table stays the rival's own array: the rival ends with
        // the race room, the table lives on here.
        with(obj_shadow, [&] {
            me[sax_v] = -1;
            me[sax_t] = 0;
            me[sax_lk] = -1;
            me[sax_li] = 0;
            me[sax_next] = 60;
            me[sax_licks] = Value(sax_licks);
            me[sax_note] = method_builtin(me, Value(sax_note));
            me[sax_fall] = method_builtin(me, Value(sax_fall));
            me[sax_play] = method_builtin(me, Value(sax_play));
        });
    }
    line(5);
    restart = method(RestartFn);
    to_select = method(ToSelectFn);
    to_title = method(ToTitleFn);
}

bool FaderAtRest()
{
    const Value fader = Value(FADER);
    return Value(fader[fade_pct]) == Value(fader[fade_pct_t]) && Value(fader[wait]) < 0;
}

void Step()
{
    line(1);
    const bool in_clear = Value(room) == Value(rm_lvl_clear);
    if (in_clear && !Value(sax_play).IsUndefined()) sax_play(!picked);
    line(2);
    if (!in_clear || picked) return;
    line(3);
    timr += 1;
    if (timr < kMenuAt) return;
    line(4);
    if (lock > 0) {
        lock -= 1;
        return;
    }
    line(5);
    if (!FaderAtRest()) return;
    line(6);
    Value dy = InputY(0, undefined);
    dy = round(abs(dy)) * sign(dy);
    if (dy != 0) {
        sel = (Value(sel) + dy + 3) % Value(3);
        lock = kMoveLock;
        PlatterPlay("punch"_s, false, 0.6);
    }
    line(7);
    if (InputPressedMany(Array(kAccept, kAction), undefined).Truth()) {
        picked = true;
        PlatterFadeOut(rap, 1);
        PlatterPlay(snd_coin, false, 0.5);
        const Value choice = sel == 0 ? Value(restart) : sel == 1 ? Value(to_select) : Value(to_title);
        fade_out(undefined, undefined, choice);
    }
}

void RoomStart()
{
    line(1);
    if (Value(room) != Value(rm_lvl_clear)) {
        PlatterFadeOut(rap, 1);
        instance_destroy();
        return;
    }
    line(2);
    if (!layer_exists("Assets_1"_s).Truth()) return;
    const Value elements = layer_get_all_elements("Assets_1"_s);
    const Value n = array_length(elements);
    for (Value i = 0; i < n; i = i + 1) {
        const Value e = elements[i];
        if (layer_get_element_type(e) == 8) layer_sequence_destroy(e);
    }
    line(3);
    depth = layer_get_depth("Assets_1"_s) - 1;
}

// A text with its shadow, whose animation trails the text by eight frames.
void ShadowText(const Value& text, const Value& tx, const Value& ty, const Value& alpha = 1, const Value& offset = 2,
                const Value& colour = kWhite)
{
    const Value main = dozadovi(text, undefined);
    const Value shade = dozadovi(text, "sh"_s);
    shade[set_animation_time](Value(main[get_animation_time]()) - 8 * Value(delta_time) / 16666);
    Value(shade[blend](kBlack, alpha / 2))[draw](tx + offset, ty + offset);
    Value(main[blend](colour, alpha))[draw](tx, ty);
}

void Draw()
{
    line(1);
    if (Value(room) != Value(rm_lvl_clear)) return;
    const Value manager = Value(QV);
    const Value cx = Value(manager[cam_x]) + Value(manager[cam_w]) / 2, cy = manager[cam_y];
    const Value texts = RaceTexts();
    const Value t = timr;
    line(2);
    ShadowText(string("[{0}][fa_center][rainbow][wave]{1}"_s, big_font.get(),
                      won ? texts[clear_text] : texts[velocity_wins]),
               cx, cy + 6);
    line(3);
    Value spr, frame, px, py, s;
    if (won) {
        if (Value(win_art) == noone) {
            spr = spr_tumbo_clear, frame = 0, px = cx - 70, py = cy + 84, s = 0.75;
        } else {
            spr = win_art, frame = div(t, 8), px = cx - 64, py = cy + 96, s = 1;
        }
    } else if (Value(art) != noone) {
        spr = art, frame = div(t, 8), px = cx - 68, py = cy + 92, s = 0.75;
    } else {
        // Without a rival sprite of its own the figure wears the player's,
        // as the rival does on the course: a -1 is no sprite to draw.
        spr = shadow_spr(spr_idle), frame = div(t, 8) % sprite_get_number(spr_idle), px = cx - 64;
        if (spr < 0) spr = spr_idle;
        py = cy + 84 + 2 * sin(t / 10), s = 3;
    }
    const Value xs = s * (1 + 0.05 * cos(0.08 * t)), ys = s * (1 + 0.05 * sin(0.08 * t));
    const Value ang = 5 * sin(Value(current_time) / 500);
    draw_sprite_ext(spr, frame, px + 4, py + 4, xs, ys, ang, kBlack, 0.5);
    draw_sprite_ext(spr, frame, px, py, xs, ys, ang, kWhite, 1);
    line(4);
    const Value mine = string_replace(texts[tumbo_time], "{0}"_s, time_format(you));
    const Value theirs =
        string_replace(texts[velocity_time], "{0}"_s, him < 0 ? Value("--"_s) : time_format(him));
    ShadowText(string("[{0}]{1}"_s, small_font.get(), mine), cx - 16, cy + 36);
    ShadowText(string("[{0}]{1}"_s, small_font.get(), theirs), cx - 16, cy + 52);
    line(5);
    if (cart && t > 40) {
        const Value p = min(1, (t - 40) / 20);
        const Value e = 1 + 2.7 * power(p - 1, 3) + 1.7 * power(p - 1, 2);
        const Value ty = cy + 62 - (1 - e) * 30;
        draw_sprite_ext(spr_race_cart, div(t, 6), cx - 51, ty + 2, 1, 1, 0, kBlack, 0.5 * p);
        draw_sprite_ext(spr_race_cart, div(t, 6), cx - 53, ty, 1, 1, 0, kWhite, p);
        ShadowText(string("[{0}][rainbow][wave]{1}"_s, small_font.get(), texts[new_cartridge]),
                   cx - 16 + (1 - e) * 40, cy + 68, p);
    }
    line(6);
    if (t >= kMenuAt) {
        const Value entries = opts;
        for (int i = 0; i < 3; ++i) {
            const bool on = Value(sel) == Value(i);
            const Value label = string(on ? Value("[{0}][wave]"_s) : Value("[{0}]"_s), small_font.get()) +
                                Value(entries[Value(i)]);
            ShadowText(label, cx, cy + 88 + 14 * i, 1, on ? 4 : 2, on ? kMenuPink : kWhite);
        }
        draw_sprite(spr_race_cursor, 0, cx - 10, cy + 98 + 14 * Value(sel));
    }
}

} // namespace game::race::clear

namespace game {

void Object_obj_race_clear_PreCreate_0()
{
    race::clear::PreCreate();
}

void Object_obj_race_clear_Create_0()
{
    race::clear::Create();
}

void Object_obj_race_clear_Step_0()
{
    race::clear::Step();
}

void Object_obj_race_clear_Other_4()
{
    race::clear::RoomStart();
}

void Object_obj_race_clear_Draw_0()
{
    race::clear::Draw();
}

// restart(): the level music out, a fresh collectable pack, back to the race.
kit::Value Script_anon_40_1_40_qvl_Object_obj_race_clear_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    static_get(SoundPlayer)[StopLevelTrack](1);
    line(2);
    const Value files = static_get(SaveFile);
    with(QV, [&] { data = ini_level_data(files[world_id], files[level_id]); });
    line(3);
    room_goto(rm);
    fade_in(undefined, undefined, undefined);
    return Value();
}

// to_select(): to level select, the music left playing.
kit::Value Script_anon_40_2_40_qvl_Object_obj_race_clear_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    room_goto(rm_lvl_select);
    fade_in(undefined, undefined, undefined);
    return Value();
}

// to_title(): the music out, to the title.
kit::Value Script_anon_40_3_40_qvl_Object_obj_race_clear_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    static_get(SoundPlayer)[StopLevelTrack](1);
    line(2);
    room_goto(rm_title);
    fade_in(undefined, undefined, undefined);
    return Value();
}

} // namespace game
