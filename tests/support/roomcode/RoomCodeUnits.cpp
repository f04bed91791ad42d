// The bodies of the room-code tests' units (tests/data/roomcode/code),
// written with the kit as the game's room code is: one statement per line,
// each value form of room creation code once.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace {

using namespace kit;

// Assets of the test game: its object 7 and 9, its sprite 0 and its room 0.
constexpr ObjectAsset obj_onion{7};
constexpr ObjectAsset obj_qv{9};
constexpr SpriteAsset spr_cage{0};
constexpr RoomAsset rm_test{0};

Var cam_h{"cam_h"};
Var period{"period"};
Var emitter_type{"emitter_type"};
Var active{"active"};
Var signal_name{"signal_name"};
Var fx_obj{"fx_obj"};
Var look{"look"};
Var next_room{"next_room"};
Var on_done{"on_done"};
Var partner{"partner"};
Var owner_self{"owner_self"};
Var reach{"reach"};
Var counts{"counts"};
Var targets{"targets"};
Var y_offset{"y_offset"};
Var left_open{"left_open"};
Var sprite_index{"sprite_index"};

} // namespace

Value Script_spawn_dropped_onions(Args)
{
    return Value();
}

// The camera object's instance, first in the creation order.
void RoomCC_rm_test_0_PreCreate()
{
    line(1);
    cam_h = 144;
}

void RoomCC_rm_test_1_PreCreate()
{
    line(1); period = 1.3;
    line(2); emitter_type = integer(1);
    line(3); active = true;
    line(4); signal_name = "on"_s;
    line(5); fx_obj = obj_onion;
    line(6); look = spr_cage;
    line(7); next_room = rm_test;
    line(8); on_done = spawn_dropped_onions;
    line(9); partner = instance_ref(100772);
    line(10); owner_self = self;
    line(11); reach = infinity;
    line(12); counts = ConstArray(5, 1);
    line(13); targets = Array(obj_onion);
    line(14); y_offset = Value(obj_qv)[cam_h];
    line(15); left_open = undefined;
    line(16); sprite_index = spr_cage;
}

} // namespace game
