// The script asset scr_rec: the player's tuning struct `tune`, made once at
// start-up. The asset's recording functions come with the race rival's
// recordings; until then calling one is a clear script error.

#include "game/kit/Kit.h"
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
Builtin show_error{"show_error"};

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

// shadow_spr(sprite): until the rival's sprite mapping comes, the rival
// wears the player's own sprite.
kit::Value Script_shadow_spr(kit::Args args)
{
    using namespace core::rec;
    line(1);
    return args[0];
}

kit::Value Script_rec_rows_load(kit::Args)
{
    using namespace core::rec;
    line(1);
    Throw(Value("rec_rows_load: the race rival's recordings are not part of this build"_s));
}

} // namespace game
