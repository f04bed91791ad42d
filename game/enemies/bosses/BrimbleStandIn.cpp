// A stand-in for obj_boss_brimble until the Brimble boss is built: the
// number of tiles it moves, and its bus "brimble", whose "pressed" never
// holds, so that the arena's liquid adjuster that follows it stays put.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace enemies::bosses::brimble_standin {

using namespace kit;

inline Var moves_n_tiles{"moves_n_tiles"}, SignalBus{"SignalBus"}, AddBus{"AddBus"},
    AddSignalType{"AddSignalType"};
inline Builtin event_inherited{"event_inherited"}, static_get{"static_get"};

const kit::Script& PressedFn = anon_40_1_40_qvl_Object_obj_boss_brimble_Create_0;

constexpr double kMovesTiles = 6;

} // namespace enemies::bosses::brimble_standin

void Object_obj_boss_brimble_PreCreate_0()
{
    using namespace enemies::bosses::brimble_standin;
    line(1);
    event_inherited();
    line(2);
    moves_n_tiles = kMovesTiles;
}

void Object_obj_boss_brimble_Create_0()
{
    using namespace enemies::bosses::brimble_standin;
    line(1);
    event_inherited();
    line(2);
    const Value bus = static_get(Signals)[AddBus]("brimble"_s);
    SignalBus = bus;
    bus[AddSignalType]("pressed"_s, method(PressedFn));
}

// The "pressed" test: never.
kit::Value Script_anon_40_1_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    return kit::Value(false);
}

} // namespace game
