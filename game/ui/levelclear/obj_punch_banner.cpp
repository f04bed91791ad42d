// The stage-clear banners: obj_punch_banner, a banner sprite with the words
// on it that keeps its place on screen as the camera moves, and
// obj_punch_banner_text, the localised stage-clear (or boss-clear) words
// alone, standing where the room puts them. Both reveal their text through
// a typewriter and chime once when they appear.

#include "game/ui/levelclear/LevelClearNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level_clear::banner {

// The typewriter both banners reveal their text with: a chime per letter.
void SetUpTypist()
{
    typist = dozadovi_typist(undefined);
    typist[sound_per_char](snd_banner_char, 1, 2, 0, 0.5);
    typist[in](1, 0.35);
}

void SetUpWaves()
{
    spd = 0.1;
    spd2 = 0.2;
    amp = 5;
}

// The words for the level just played: the boss-clear text with the boss's
// name in a boss room, else the stage-clear text.
Value ClearText()
{
    const Value lang = Value(QV)[selected_lang];
    Value words = Value(lang[level_end])[stage_clear];
    // Before any level has been played the manager's level is noone, whose
    // name is no boss room's: the plain words.
    const Value name = room_get_name(Value(QV)[current_level]);
    if (Value(variable_struct_get(boss_checker, name)).Truth()) {
        const Value key = string_replace(name, "rm_"_s, ""_s);
        const Value boss = variable_struct_get(lang[bosses], key);
        words = string_replace(Value(lang[level_end])[boss_clear], "{0}"_s, boss);
    }
    return words;
}

} // namespace level_clear::banner

void Object_obj_punch_banner_Create_0()
{
    using namespace level_clear;
    using namespace level_clear::banner;
    line(1);
    event_inherited();
    line(2);
    PlatterPlay("coin"_s);
    line(3);
    SetUpTypist();
    line(4);
    SetUpWaves();
}

// Begin Step: the camera's last move, so the banner keeps its place on screen.
void Object_obj_punch_banner_Step_1()
{
    using namespace level_clear;
    line(1);
    x += Value(Value(QV)[cam_x]) - Value(Value(QV)[cam_x_prev]);
    line(2);
    y += Value(Value(QV)[cam_y]) - Value(Value(QV)[cam_y_prev]);
}

void Object_obj_punch_banner_Draw_0()
{
    using namespace level_clear;
    line(1);
    draw_self();
    line(2);
    draw_set_font(fnt_jellostone);
    draw_set_colour(0);
    draw_set_alpha(0.5);
    draw_text(x - 70 + 4, y - 6 + 4, "STAGE CLEAR!"_s);
    draw_set_alpha(1);
    line(3);
    dozadovi_anim_rainbow(1, spd);
    dozadovi_anim_wave(amp, 0.5, spd2);
    line(4);
    txt = dozadovi("[rainbow][wave][fnt_shadow]STAGE CLEAR!"_s, undefined);
    txt[shadow](0, 0.5);
    line(5);
    txt[draw](x - 70, y - 6, typist);
}

void Object_obj_punch_banner_text_Create_0()
{
    using namespace level_clear;
    using namespace level_clear::banner;
    line(1);
    PlatterPlay("coin"_s);
    line(2);
    SetUpTypist();
    line(3);
    SetUpWaves();
}

void Object_obj_punch_banner_text_Draw_0()
{
    using namespace level_clear;
    using namespace level_clear::banner;
    line(1);
    const Value words = ClearText();
    line(2);
    dozadovi_anim_rainbow(1, spd);
    dozadovi_anim_wave(amp, 0.5, spd2);
    line(3);
    txt = dozadovi(string_of("[{0}][fa_center][fa_middle][rainbow][wave]{1}[/wave][/rainbow]"_s, big_font, words),
                   undefined);
    txt[shadow](0, 0.5);
    line(4);
    txt[draw](x, y, typist);
}

} // namespace game
