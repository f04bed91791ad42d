// The world table worlds: the four worlds in play order, each with its
// level-select music, its boss room and its level keys in level-select order
// (the boss level last).

#include "game/config/ConfigSteps.h"
#include "gen/AssetIds.h"

namespace game::config::world_table {

namespace {

using namespace kit;

GlobalVar worlds{"worlds"};

// WorldConfigEntry members.
Var track{"track"}, boss_level{"boss_level"}, levels{"levels"};

} // namespace

void BuildWorldTable()
{
    line(60);
    worlds = Array(Struct({{track, mu_music_13},
                           {boss_level, "rm_shrewy"_s},
                           {levels, ConstArray("rm_w1_l1"_s, "rm_w1_l2"_s, "rm_w1_l3"_s, "rm_w1_b1"_s, "rm_shrewy"_s)}}),
                   Struct({{track, mu_music_14},
                           {boss_level, "rm_master_gator"_s},
                           {levels, ConstArray("rm_w2_l1"_s, "rm_w2_l2"_s, "rm_w2_l3"_s, "rm_w2_b1"_s,
                                               "rm_master_gator"_s)}}),
                   Struct({{track, mu_music_15},
                           {boss_level, "rm_fishpig"_s},
                           {levels, ConstArray("rm_w3_l1"_s, "rm_w3_l2"_s, "rm_w3_l3"_s, "rm_w3_b1"_s, "rm_fishpig"_s)}}),
                   Struct({{track, mu_music_16}, {boss_level, "rm_brimble"_s}, {levels, ConstArray("rm_brimble"_s)}}));
}

} // namespace game::config::world_table
