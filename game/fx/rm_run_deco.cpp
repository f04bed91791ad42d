// The room code of rm_run_deco, the recorded runs' decoration room: its
// nearer parallax blocks, a prop behind the play plane, a glinting one and
// one with no art, a decoration layer before the player, the clouds'
// follower with a wide band and the trim's with a strong pull, and the
// three cloud waves, one on each of three background layers; the two
// blocks behind the play plane that the player rides (the second so far
// behind that it all but keeps up with the camera), and the leaf emitter.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::deco_room {

using namespace kit;

inline const Var cam_factor{"cam_factor"}, glint{"glint"}, art{"art"}, bg_depth{"bg_depth"}, h_factor{"h_factor"},
    v_factor{"v_factor"}, vtile{"vtile"}, oy{"oy"}, tint{"tint"}, slack{"slack"}, lyr{"lyr"}, pull{"pull"},
    ph{"ph"}, erode{"erode"}, slot{"slot"};

} // namespace fx::deco_room

// The middle block, nearer than the first.
void RoomCC_rm_run_deco_0_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    cam_factor = 1.7;
}

// The nearest block.
void RoomCC_rm_run_deco_1_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    cam_factor = 2.5;
}

// A prop behind the play plane: slower than the world, no shadow.
void RoomCC_rm_run_deco_2_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    cam_factor = 0.8;
}

// A glinting prop.
void RoomCC_rm_run_deco_3_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    glint = true;
}

// A prop with no art: it draws nothing.
void RoomCC_rm_run_deco_4_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    art = noone;
}

// A decoration layer before the player, passing faster than the world
// along one row.
void RoomCC_rm_run_deco_5_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    bg_depth = -50;
    h_factor = 1.2;
    v_factor = 1;
    vtile = false;
    oy = 180;
    tint = integer(0xC0C0FF);
}

// The clouds' follower: a wide band.
void RoomCC_rm_run_deco_6_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    slack = 100;
}

// The trim's follower: half the way back each frame.
void RoomCC_rm_run_deco_7_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    lyr = "BackgroundTrim"_s;
    pull = 0.5;
}

// The clouds' wave, out of phase and eroded.
void RoomCC_rm_run_deco_8_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    ph = 2.1;
    erode = 2.5;
}

// The trim's wave.
void RoomCC_rm_run_deco_9_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    lyr = "BackgroundTrim"_s;
    slot = 1;
}

// The far background's wave.
void RoomCC_rm_run_deco_10_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    lyr = "Background_1"_s;
    slot = 2;
}

// The block the player rides into the hanging wall: behind the play plane,
// it goes half the camera's way, so a rider walking on it goes faster.
void RoomCC_rm_run_deco_11_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    cam_factor = 0.5;
}

// The block of the fast pan: far behind, it goes four fifths of the
// camera's way, and its rider with it.
void RoomCC_rm_run_deco_12_PreCreate()
{
    using namespace fx::deco_room;
    line(1);
    cam_factor = 0.2;
}

// The leaf emitter above the start, switched on.
void RoomCC_rm_run_deco_13_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

} // namespace game
