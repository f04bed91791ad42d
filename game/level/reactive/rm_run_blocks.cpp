// The placed instances of the recorded runs' blocks room rm_run_blocks and
// of its race copy rm_run_blocks_race (the same map): the parallax block
// shown by the block sprite, the two bounce blocks held still (a square and
// a wedge), the portcullis and the three flip walls shut on their buttons
// (a standing wall hinged on the left, one hinged on the right and one
// hanging from the ceiling), and the buttons kept down for good once the
// run's player has punched them; in the race copy also the reactive layer
// with the race rooms' settings (its own mesh, colours fixed by island).

#include <limits>

#include "game/level/blocks/BlockNames.h"
#include "game/level/gates/GatesNames.h"
#include "game/level/reactive/BlockReactNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::blocks_room {

using namespace kit;

// The rooms' buttons by their ids; the race copy's ids are its room's.
constexpr int32_t kPortcullisButton = 103007, kWallsButton = 103009, kRaceIds = 100;

void ParallaxBlock()
{
    line(1);
    core::update::sprite_index = spr_solid;
}

void StillBlock(bool wedge)
{
    using namespace level::blocks;
    line(1);
    period = 0;
    if (!wedge) return;
    line(2);
    shape = "wedge"_s;
}

void ShutGate(int32_t button)
{
    using namespace level::gates;
    line(1);
    button_inst = instance_ref(button);
    line(2);
    start_shut = true;
}

// The portcullis reacts once its button's signal has held for half a
// second, so that the run's player, who punches the button on the way,
// reaches it shut and waits while it opens.
void Portcullis(int32_t button)
{
    ShutGate(button);
    line(3);
    level::gates::delay = 0.5;
}

void HeldButton()
{
    line(1);
    level::gates::on_time = std::numeric_limits<double>::infinity();
}

void FlipWall(int32_t button, const char* side, const char* way)
{
    using namespace level::gates;
    ShutGate(button);
    line(3);
    hinge = Value::String(side);
    line(4);
    flip_dir = Value::String(way);
}

} // namespace level::blocks_room

using namespace level::blocks_room;

void RoomCC_rm_run_blocks_0_PreCreate() { ParallaxBlock(); }
void RoomCC_rm_run_blocks_1_PreCreate() { StillBlock(false); }
void RoomCC_rm_run_blocks_2_PreCreate() { StillBlock(true); }
void RoomCC_rm_run_blocks_3_PreCreate() { Portcullis(kPortcullisButton); }
void RoomCC_rm_run_blocks_4_PreCreate() { HeldButton(); }
void RoomCC_rm_run_blocks_5_PreCreate() { HeldButton(); }
void RoomCC_rm_run_blocks_6_PreCreate() { FlipWall(kWallsButton, "left", "up"); }
void RoomCC_rm_run_blocks_7_PreCreate() { FlipWall(kWallsButton, "right", "up"); }
void RoomCC_rm_run_blocks_8_PreCreate() { FlipWall(kWallsButton, "left", "down"); }

void RoomCC_rm_run_blocks_race_0_PreCreate() { ParallaxBlock(); }
void RoomCC_rm_run_blocks_race_1_PreCreate() { StillBlock(false); }
void RoomCC_rm_run_blocks_race_2_PreCreate() { StillBlock(true); }
void RoomCC_rm_run_blocks_race_3_PreCreate() { Portcullis(kPortcullisButton + kRaceIds); }
void RoomCC_rm_run_blocks_race_4_PreCreate() { HeldButton(); }
void RoomCC_rm_run_blocks_race_5_PreCreate() { HeldButton(); }
void RoomCC_rm_run_blocks_race_6_PreCreate() { FlipWall(kWallsButton + kRaceIds, "left", "up"); }
void RoomCC_rm_run_blocks_race_7_PreCreate() { FlipWall(kWallsButton + kRaceIds, "right", "up"); }
void RoomCC_rm_run_blocks_race_8_PreCreate() { FlipWall(kWallsButton + kRaceIds, "left", "down"); }

// The race rooms' settings of their reactive layer.
void RoomCC_rm_run_blocks_race_9_PreCreate()
{
    using namespace level::reactive;
    line(1);
    asm_mode = true;
    line(2);
    asm_far = 180;
    line(3);
    asm_max = 16;
    line(4);
    asm_near = 64;
    line(5);
    aura_steps = 3;
    line(6);
    aura_tint = true;
    line(7);
    bump_px = 4;
    line(8);
    aura_amt = 0.66;
    line(9);
    cycle_spd = 0.75;
    line(10);
    tint_mode = 1;
}

} // namespace game
