// The level table leveldat, keyed by level key: for every level, bonus level
// and boss its name path, picture, first music track, unlock requirement and
// thumbs-up figures, with the subzone records of the nine playable levels;
// and the flag all_levels_unlocked beside it.

#include "game/config/ConfigSteps.h"
#include "gen/AssetIds.h"

namespace game::config::level_table {

namespace {

using namespace kit;

// Fills two globals in a single call to BuildLevelTable, which GlobalScript_MACRO_CONFIGS runs
// after the language steps and before the world table. Each entry is a struct literal stored under
// one of the key names, and SubzoneConfigEntry turns five plain numbers into one record of an
// entry's subzones array. Names are stored as text paths and not looked up here, so the step needs
// nothing from the language tables built earlier. The world table and the boss checker spell the
// same keys on their own, so the spellings must agree across all three.
GlobalVar all_levels_unlocked{"all_levels_unlocked"};
// Entries don't share one shape, so a reader has to allow for absent members. The bosses and bonus
// levels have no subzones, total_cartridges is set for rm_w3_l3 alone, and rm_tubm_e has no
// background. A boss carries boss_name where the others carry level_name. uses_thumbs doesn't tell
// whether thumbs_targets is there: rm_shrewy has targets with the flag false, while rm_w1_b1 has
// the flag true and no targets.
GlobalVar leveldat{"leveldat"};

// The level keys: a level's or bonus level's rooms are the key followed by
// _00 to _03, a boss's key is its room's name.
namespace key {
// The quoted text is what has to match the strings in the levels arrays of the world table; a key
// changed here alone leaves that world pointing at an entry that doesn't exist. Grouping in these
// declarations decides nothing: rm_w2_b1 stands beside the first world's keys, yet the world table
// lists it in the second world.
Var rm_w1_l1{"rm_w1_l1"}, rm_w1_l2{"rm_w1_l2"}, rm_w1_l3{"rm_w1_l3"}, rm_w1_b1{"rm_w1_b1"}, rm_w2_b1{"rm_w2_b1"};
// Spelled again as boss_level and as the last of the levels in the first world, and once more in
// boss_checker, where it gives 1. A rename has to reach all of them. This is the one boss entry
// with a track_00 of its own.
Var rm_shrewy{"rm_shrewy"};
// Of the nine levels with subzones, rm_w2_l2 is the only one that also has thumbs_targets. Both of
// its pairs have undefined as the minimum and only a maximum, such as 500 for blocks, so a minimum
// can't be taken for a number without a test.
Var rm_w2_l1{"rm_w2_l1"}, rm_w2_l2{"rm_w2_l2"}, rm_w2_l3{"rm_w2_l3"};
// Boss of the second world, 2 in boss_checker. Its entry has thumbs_targets but no track_00.
Var rm_master_gator{"rm_master_gator"};
// Each of the three levels has four subzone records, as many as it has rooms: rm_w3_l1 goes with
// rm_w3_l1_00 to rm_w3_l1_03. A change to one count needs the same change to the other. The bonus
// level rm_w3_b1 is the only bonus level whose track_00 is not mu_music_25.
Var rm_w3_l1{"rm_w3_l1"}, rm_w3_l2{"rm_w3_l2"}, rm_w3_l3{"rm_w3_l3"}, rm_w3_b1{"rm_w3_b1"};
// rm_fishpig closes the third world and rm_brimble is the whole of the fourth; neither has
// track_00 or thumbs_targets. rm_tubm_e is absent from boss_checker too, so a lookup of its world
// number there finds no member.
Var rm_brimble{"rm_brimble"}, rm_fishpig{"rm_fishpig"}, rm_tubm_e{"rm_tubm_e"};
} // namespace key

// LevelConfigEntry and BossLevelConfigEntry members.
Var track_00{"track_00"}, level_name{"level_name"}, boss_name{"boss_name"}, background{"background"},
    uses_thumbs{"uses_thumbs"}, unlock_requirement{"unlock_requirement"}, total_cartridges{"total_cartridges"},
    subzones{"subzones"}, thumbs_targets{"thumbs_targets"};
// ThumbsTargetsConfig members: [minimum, maximum] each.
Var onions{"onions"}, combo{"combo"}, time{"time"}, blocks{"blocks"};
// SubzoneConfigEntry members (onions and blocks as above).
Var onions_placed{"onions_placed"}, combo_potential{"combo_potential"}, time_offset{"time_offset"};

// One subzone's designer figures; time_offset in microseconds taken off the
// level's standard time (negative: time added).
Value SubzoneConfigEntry(double onions_count, double placed, double potential, double block_count, double offset)
{
    // All five arguments are doubles taken by position, so two swapped figures still compile.
    // SubzoneConfigEntry(118, 180, 81, 71, -129167) gives onions 118 of 180 placed,
    // combo_potential 81, blocks 71 and about 0.13 seconds added; an offset of 1687500 takes
    // 1.6875 seconds off. In the table onions stays below onions_placed, but blocks may exceed
    // combo_potential, as with 246 against 169 in rm_w1_l3. The names onions and blocks are shared
    // with thumbs_targets, where they hold a pair and not a single number.
    return Struct({{onions, onions_count},
                   {onions_placed, placed},
                   {combo_potential, potential},
                   {blocks, block_count},
                   {time_offset, offset}});
}

} // namespace

// Safe to reorder among the steps only as far as its own data goes, since it reads no other table.
// A second call would replace the whole table and set the flag back to false. An error here also
// stops the steps after it, leaving worlds, boss_checker and booted unset, because the caller
// catches nothing.
void BuildLevelTable()
{
    line(50);
    // Kept apart from the table: the unlock_requirement figures below are stored the same whatever
    // this flag holds, so turning it on later needs no change to the entries.
    all_levels_unlocked = false;
    line(51);
    // The whole nested value is built before the assignment, so leveldat never holds a half-filled
    // table. unlock_requirement is set per entry and doesn't simply rise along a world's levels
    // array: the first world reads 0, 2, 4, 20, 8, its bonus level asking for more than the boss
    // that follows it. The first level of each of the first three worlds has 0. In a
    // thumbs_targets pair the minimum comes first, as in 7 and 34 for the combo of rm_shrewy.
    leveldat = Struct({
        {key::rm_w1_l1, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.matcha_meadow"_s},
                                {background, spr_level_picture_377},
                                {uses_thumbs, false},
                                {unlock_requirement, 0},
                                {subzones, Array(SubzoneConfigEntry(55, 84, 34, 27, 0),
                                                 SubzoneConfigEntry(69, 116, 57, 45, 0),
                                                 SubzoneConfigEntry(57, 88, 85, 71, 0),
                                                 SubzoneConfigEntry(129, 701, 106, 90, 0))}})},
        {key::rm_w1_l2, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.fudge_forest"_s},
                                {background, spr_level_picture_374},
                                {uses_thumbs, false},
                                {unlock_requirement, 2},
                                {subzones, Array(SubzoneConfigEntry(118, 180, 81, 71, -129167),
                                                 SubzoneConfigEntry(103, 141, 105, 87, -1779167),
                                                 SubzoneConfigEntry(58, 115, 60, 50, 1687500),
                                                 SubzoneConfigEntry(99, 161, 120, 107, -1395833))}})},
        {key::rm_w1_l3, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.bundtcake_burrows"_s},
                                {background, spr_level_picture_371},
                                {uses_thumbs, false},
                                {unlock_requirement, 4},
                                {subzones, Array(SubzoneConfigEntry(187, 318, 121, 111, -3712500),
                                                 SubzoneConfigEntry(100, 189, 35, 31, 420833),
                                                 SubzoneConfigEntry(132, 163, 169, 246, -7179167),
                                                 SubzoneConfigEntry(114, 170, 110, 130, -4095833))}})},
        {key::rm_w1_b1, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.bonus"_s},
                                {background, spr_level_picture_366},
                                {uses_thumbs, true},
                                {unlock_requirement, 20}})},
        {key::rm_w2_b1, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.bonus"_s},
                                {background, spr_level_picture_367},
                                {uses_thumbs, true},
                                {unlock_requirement, 38}})},
        {key::rm_shrewy, Struct({{boss_name, "bosses.shrewy"_s},
                                 {background, spr_level_picture_381},
                                 {track_00, mu_music_22},
                                 {uses_thumbs, false},
                                 {unlock_requirement, 8},
                                 {thumbs_targets, Struct({{onions, ConstArray(60, 100)},
                                                          {combo, ConstArray(7, 34)},
                                                          {time, ConstArray(65000000, 90000000)}})}})},
        {key::rm_w2_l1, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.bubblegum_beach"_s},
                                {background, spr_level_picture_370},
                                {uses_thumbs, false},
                                {unlock_requirement, 0},
                                {subzones, Array(SubzoneConfigEntry(89, 163, 52, 46, 2137500),
                                                 SubzoneConfigEntry(111, 167, 107, 98, -662500),
                                                 SubzoneConfigEntry(120, 173, 92, 87, 70833),
                                                 SubzoneConfigEntry(105, 151, 59, 42, 1870833))}})},
        {key::rm_w2_l2, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.peppermint_pier"_s},
                                {background, spr_level_picture_365},
                                {uses_thumbs, false},
                                {unlock_requirement, 11},
                                {subzones, Array(SubzoneConfigEntry(64, 119, 92, 67, 204167),
                                                 SubzoneConfigEntry(105, 181, 141, 130, -3845833),
                                                 SubzoneConfigEntry(125, 164, 177, 157, -4445833),
                                                 SubzoneConfigEntry(70, 100, 164, 173, -4729167))},
                                {thumbs_targets, Struct({{blocks, ConstArray(undefined, 500)},
                                                         {time, ConstArray(undefined, 372816666)}})}})},
        {key::rm_w2_l3, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.sourworm_sewer"_s},
                                {background, spr_level_picture_380},
                                {uses_thumbs, false},
                                {unlock_requirement, 13},
                                {subzones, Array(SubzoneConfigEntry(65, 112, 75, 42, 987500),
                                                 SubzoneConfigEntry(122, 178, 137, 119, -3212500),
                                                 SubzoneConfigEntry(143, 220, 76, 59, -829167),
                                                 SubzoneConfigEntry(94, 188, 221, 205, -6945833))}})},
        {key::rm_master_gator, Struct({{boss_name, "bosses.master_gator"_s},
                                       {background, spr_level_picture_376},
                                       {uses_thumbs, false},
                                       {unlock_requirement, 18},
                                       {thumbs_targets, Struct({{onions, ConstArray(60, 120)},
                                                                {combo, ConstArray(8, 38)},
                                                                {time, ConstArray(115000000, 135000000)}})}})},
        {key::rm_w3_l1, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.macaroni_metro"_s},
                                {background, spr_level_picture_375},
                                {uses_thumbs, false},
                                {unlock_requirement, 0},
                                {subzones, Array(SubzoneConfigEntry(22, 31, 178, 95, -2945833),
                                                 SubzoneConfigEntry(9, 11, 182, 105, -795833),
                                                 SubzoneConfigEntry(15, 21, 131, 88, -612500),
                                                 SubzoneConfigEntry(35, 50, 129, 66, -579167))}})},
        {key::rm_w3_l2, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.rigatoni_rooftop"_s},
                                {background, spr_level_picture_379},
                                {uses_thumbs, false},
                                {unlock_requirement, 21},
                                {subzones, Array(SubzoneConfigEntry(73, 110, 43, 26, 1887500),
                                                 SubzoneConfigEntry(47, 54, 36, 33, 1237500),
                                                 SubzoneConfigEntry(16, 24, 27, 20, 3487500),
                                                 SubzoneConfigEntry(17, 22, 22, 16, 3204167))}})},
        {key::rm_w3_l3, Struct({{track_00, mu_music_25},
                                {level_name, "level_names.ziti_zone"_s},
                                {background, spr_level_picture_382},
                                {uses_thumbs, false},
                                {unlock_requirement, 24},
                                {total_cartridges, 4},
                                {subzones, Array(SubzoneConfigEntry(35, 60, 119, 103, -145833),
                                                 SubzoneConfigEntry(49, 66, 59, 47, 170833),
                                                 SubzoneConfigEntry(47, 75, 81, 37, -729167),
                                                 SubzoneConfigEntry(76, 591, 73, 61, 754167))}})},
        {key::rm_w3_b1, Struct({{track_00, mu_music_03},
                                {level_name, "level_names.bonus"_s},
                                {background, spr_level_picture_368},
                                {uses_thumbs, true},
                                {unlock_requirement, 55}})},
        {key::rm_brimble, Struct({{boss_name, "bosses.brimble"_s},
                                  {background, spr_level_picture_373},
                                  {uses_thumbs, false},
                                  {unlock_requirement, 39}})},
        {key::rm_fishpig, Struct({{boss_name, "bosses.fishpig"_s},
                                  {background, spr_level_picture_372},
                                  {uses_thumbs, false},
                                  {unlock_requirement, 27}})},
        // Listed by no world; its room is looked for under the key itself.
        {key::rm_tubm_e, Struct({{boss_name, "Tumb-E"_s}, {uses_thumbs, true}, {unlock_requirement, 1337}})},
    });
}

} // namespace game::config::level_table
