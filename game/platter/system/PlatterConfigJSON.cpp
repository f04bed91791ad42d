// The game's audio configuration: one literal of 49 typed entries, the two
// mixes "music" (whose members loop) and "sfx" (whose members play on the
// emitter registered as "sfx_emitter") with their members, the sound
// entries, the shuffles and the head-loop-tail patterns "victory" (in
// "music") and "world3". The system imports it when it starts.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_config_json {

namespace {

using namespace kit;
using namespace platter;
using namespace platter::keys;

} // namespace

} // namespace platter_config_json

// The top-level body of __PlatterConfigJSON: builds the literal afresh.
kit::Value GlobalScript___PlatterConfigJSON(kit::Args)
{
    using namespace platter_config_json;
    // Builds the whole configuration in a single expression and leaves it in one variable, with
    // nothing played or registered here. The leading key of each struct tells its kind: mix,
    // sound, shuffle or hlt. Assets and keys are C++ identifiers, so a misspelt one stops the
    // build, whereas the names in quotes, such as "sfx_emitter", are plain text that the compiler
    // cannot check against the place where they are registered.
    line(1);
    // The sounds named by the sound and shuffle entries also stand in the "sfx" member list, so a
    // new effect that should belong to that mix needs a line in both places. The "victory" pattern
    // is nested among the members of "music", and its head and loop are listed there as plain
    // members too; "world3" stands at the top level and neither of its parts is in that list. A
    // pitch pair gives the lower bound first. One sound may serve several shuffles:
    // snd_grind_mount is used at 1.0 to 1.3, at 3.0 to 3.3 for "coin_sweat" and at 0.3 to 0.7 for
    // "subway_rail".
    PlatterConfigSON = Array(
        // 1: the music, looping by default
        Struct({{mix, "music"_s},
                {members, Array(mu_music_25, mu_music_27, mu_music_13, mu_music_22, mu_victory_head, mu_music_06,
                                mu_music_05, mu_music_08, mu_music_03, mu_music_20, mu_music_01, mu_music_02, mu_music_09,
                                mu_music_11, mu_music_17, mu_music_19, mu_music_33, mu_music_12, mu_music_00, mu_music_04,
                                mu_music_07, mu_music_10, mu_music_14, mu_music_15, mu_music_16, mu_music_18, mu_music_21,
                                mu_music_23, mu_music_24, mu_music_26, mu_victory_loop, mu_music_30,
                                Struct({{hlt, "victory"_s}, {head, mu_victory_head}, {loop, mu_victory_loop}}))},
                {membersLoop, true},
                {baseGain, 1.0}}),
        // 2: every sound effect, on the game's emitter
        Struct({{mix, "sfx"_s},
                {members, Array(snd_jump, snd_sfx_073, snd_coin, snd_punch, snd_impact, snd_grind_line, snd_grind_arc,
                                snd_squabber_glide, snd_sax_l01, snd_sax_l02, snd_sax_l03, snd_sax_l04, snd_sax_l05,
                                snd_sax_l06, snd_sax_l07, snd_sax_l08, snd_sax_l09, snd_sax_l10, snd_sax_l11, snd_sax_l12,
                                snd_sax_l13, snd_sax_l14, snd_sax_l15, snd_sax_l16, snd_sax_s01, snd_sax_s02, snd_sax_s03,
                                snd_sax_s04, snd_sax_s05, snd_sax_s06, snd_sax_s07, snd_sax_s08, snd_sax_s09, snd_sax_s10,
                                snd_sax_s11, snd_sax_s12, snd_sax_s13, snd_sax_s14, snd_sax_s15, snd_sax_s16, snd_sax_s17,
                                snd_sax_f01, snd_sax_f02, snd_sax_f03, snd_sax_f04, snd_sax_f06, snd_sax_f07, snd_sax_f08,
                                snd_sax_f09, snd_sax_f10, snd_sax_f11, snd_sax_f12, snd_sax_f13, snd_sax_f14, snd_sax_f15,
                                snd_sax_f16, snd_sax_f17, snd_sax_f18, snd_spring, snd_splash, snd_digdive, snd_loop_053,
                                snd_float_loop, snd_swim_loop, snd_bubble, snd_step, snd_grounded, snd_destruction,
                                snd_grind_mount, snd_land, snd_cannon, snd_d_bounce, snd_e_bounce, snd_plant, snd_tumbo_1,
                                snd_tumbo_3, snd_tumbo_2, snd_sfx_149, snd_motor_loop, snd_sfx_148, snd_cashout,
                                snd_combo_fail, snd_combo_stab_1, snd_sfx_141, snd_bird, snd_chomp, snd_motor,
                                snd_sfx_135, snd_sfx_137, snd_loop_138, snd_sfx_139, snd_gain_136, snd_bbounce,
                                snd_geyser, snd_button, snd_splat, snd_sfx_063, snd_sfx_133, snd_sfx_134, snd_motor2,
                                snd_gspin, snd_sfx_058, snd_sfx_151, snd_tick, snd_explosion, snd_combo_stab_3,
                                snd_combo_stab_4, snd_combo_stab_5, snd_combo_stab_2, snd_sfx_064, snd_sfx_082,
                                snd_sfx_140, snd_sfx_060, snd_sfx_057, snd_sfx_059, snd_sfx_061, snd_sfx_145,
                                snd_onion_drop)},
                {membersEmitter, "sfx_emitter"_s}}),
        Struct({{sound, snd_loop_138}, {loop, true}}),
        Struct({{shuffle, "jump"_s}, {sound, snd_jump}, {pitch, ConstArray(0.9, 1.1)}}),
        Struct({{shuffle, "step"_s}, {sound, snd_step}, {pitch, ConstArray(0.7, 1.1)}}),
        Struct({{shuffle, "grounded"_s}, {sound, snd_grounded}, {pitch, ConstArray(0.9, 1.1)}}),
        Struct({{shuffle, "cashout"_s}, {sound, snd_cashout}, {pitch, ConstArray(0.9, 1.1)}}),
        Struct({{shuffle, "coin"_s}, {sound, snd_coin}, {pitch, ConstArray(0.9, 1.1)}}),
        Struct({{shuffle, "punch"_s}, {sound, snd_punch}, {pitch, ConstArray(0.9, 1.1)}}),
        Struct({{shuffle, "impact"_s}, {sound, snd_impact}, {pitch, ConstArray(0.9, 1.1)}}),
        Struct({{sound, snd_grind_line}, {loop, true}}),
        Struct({{sound, snd_grind_arc}, {loop, true}}),
        Struct({{shuffle, "spring"_s}, {sound, snd_spring}, {pitch, ConstArray(1.0, 1.3)}}),
        Struct({{shuffle, "splash"_s}, {sound, snd_splash}, {pitch, ConstArray(1.0, 1.3)}}),
        Struct({{shuffle, "digdive"_s}, {sound, snd_digdive}, {pitch, ConstArray(0.9, 1.1)}}),
        Struct({{sound, snd_loop_053}, {loop, true}}),
        Struct({{sound, snd_float_loop}, {loop, true}}),
        Struct({{sound, snd_gain_136}, {gain, 2.0}}),
        Struct({{sound, snd_motor_loop}, {loop, true}}),
        Struct({{sound, snd_swim_loop}, {loop, true}}),
        Struct({{shuffle, "bubble"_s}, {sound, snd_bubble}, {pitch, ConstArray(0.9, 1.3)}}),
        Struct({{shuffle, "destruction"_s}, {sound, snd_destruction}, {pitch, ConstArray(0.8, 1.1)}}),
        Struct({{shuffle, "grind_mount"_s}, {sound, snd_grind_mount}, {pitch, ConstArray(1.0, 1.3)}}),
        Struct({{shuffle, "land"_s}, {sound, snd_land}, {pitch, ConstArray(0.9, 1.3)}}),
        Struct({{shuffle, "cannon"_s}, {sound, snd_cannon}, {pitch, ConstArray(0.8, 1.2)}}),
        Struct({{shuffle, "d_bounce"_s}, {sound, snd_d_bounce}, {pitch, ConstArray(0.5, 1.1)}}),
        Struct({{shuffle, "e_bounce"_s}, {sound, snd_e_bounce}, {pitch, ConstArray(0.9, 1.3)}}),
        Struct({{shuffle, "plant"_s}, {sound, snd_plant}, {pitch, ConstArray(0.8, 1.1)}}),
        Struct({{shuffle, "tumbo"_s}, {sound, Array(snd_tumbo_1, snd_tumbo_2, snd_tumbo_3)}}),
        Struct({{shuffle, "impact_loop"_s}, {sound, snd_impact}, {loop, true}, {pitch, ConstArray(0.9, 1.1)}}),
        Struct({{shuffle, "coin_sweat"_s}, {sound, snd_grind_mount}, {pitch, ConstArray(3.0, 3.3)}}),
        Struct({{shuffle, "onion_drop"_s}, {sound, snd_onion_drop}, {pitch, ConstArray(0.9, 1.2)}}),
        Struct({{shuffle, "combo_stab"_s},
                {sound, Array(snd_combo_stab_1, snd_combo_stab_2, snd_combo_stab_3, snd_combo_stab_4, snd_combo_stab_5)}}),
        Struct({{shuffle, "combo_stab_no_voice"_s},
                {sound, Array(snd_combo_stab_1, snd_combo_stab_3, snd_combo_stab_4, snd_combo_stab_5)}}),
        Struct({{shuffle, "combo_fail"_s}, {sound, snd_combo_fail}, {pitch, ConstArray(0.8, 1.1)}}),
        Struct({{shuffle, "bird"_s}, {sound, snd_bird}, {pitch, ConstArray(0.8, 1.1)}}),
        Struct({{shuffle, "chomp"_s}, {sound, snd_chomp}, {pitch, ConstArray(0.8, 1.1)}}),
        Struct({{shuffle, "motor"_s}, {sound, snd_motor}, {loop, false}, {pitch, ConstArray(1.0, 1.3)}}),
        Struct({{shuffle, "chomp_big"_s}, {sound, snd_chomp}, {pitch, ConstArray(0.6, 0.8)}}),
        Struct({{shuffle, "explosion"_s}, {sound, snd_explosion}, {pitch, ConstArray(0.9, 1.2)}}),
        Struct({{shuffle, "tick"_s}, {sound, snd_tick}, {pitch, ConstArray(0.9, 1.2)}}),
        Struct({{shuffle, "bbounce"_s}, {sound, snd_bbounce}, {pitch, ConstArray(0.9, 1.2)}}),
        Struct({{hlt, "world3"_s}, {head, mu_world3_head}, {loop, mu_world3_loop}}),
        Struct({{shuffle, "geyser"_s}, {sound, snd_geyser}, {pitch, ConstArray(0.9, 1.2)}}),
        Struct({{shuffle, "button"_s}, {sound, snd_button}, {pitch, ConstArray(0.9, 1.2)}}),
        Struct({{shuffle, "splat"_s}, {sound, snd_splat}, {pitch, ConstArray(0.9, 1.2)}}),
        Struct({{shuffle, "subway_rail"_s}, {sound, snd_grind_mount}, {pitch, ConstArray(0.3, 0.7)}}),
        Struct({{shuffle, "motor2"_s}, {sound, snd_motor2}, {loop, false}, {pitch, ConstArray(0.5, 0.7)}}),
        Struct({{shuffle, "gspin"_s}, {sound, snd_gspin}, {loop, false}, {pitch, ConstArray(0.9, 1.1)}})
    );
    // The entries are not handed back as a result, so this body has to run before anything reads
    // PlatterConfigSON. Running it again replaces the array with a new one, and changes made to
    // the earlier array are not carried over.
    return undefined;
}

} // namespace game
