// __InputCursorSystem(): the cursor plug-in's state, one cursor record per
// player, made once while the game boots (the file's body calls it) so that
// the plug-in is defined before plug-ins initialise.
//
// This game names no cluster for the cursor: the initialisation warns of the
// invalid index and registers nothing, so no frame moves a cursor; the
// public functions still place, read and limit it.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace cursor_system {
constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputCursorSystem;
constexpr const Script& NewPlayer = anon_40_2_40_qvl_Script___InputCursorSystem;
} // namespace cursor_system

Value Script___InputCursorSystem(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    line(1);
    const Value system = Struct({});
    st[_system] = system;
    with(system, [&] {
        // Kept with the state, so a test can name a cluster for the step.
        __clusterIndex = INPUT_CURSOR_CLUSTER_INDEX;
        line(2);
        __playerArray = array_create_ext(INPUT_PLAYER_COUNT, method(cursor_system::NewPlayer));
        line(3);
        InputPlugInDefine("VodivIror.Cursor"_s, "Vodiv Iror"_s, "1.0"_s, "10.0"_s,
                          method(system, cursor_system::Initialize));
    });
    return system;
}

Value GlobalScript___InputCursorSystem(Args)
{
    line(1);
    __InputCursorSystem();
    return undefined;
}

// The initialisation, with the cursor state as self. A cluster index below
// 0 names no cluster: the records' __Update would fail reading it, so
// nothing that runs it is registered. A configuration that names a cluster
// would register an UPDATE callback calling every record's __Update.
static_assert(INPUT_CURSOR_CLUSTER_INDEX < 0, "a cursor cluster needs the per-frame update registered");
Value Script_anon_40_1_40_qvl_Script___InputCursorSystem(Args)
{
    line(1);
    InputPlugInWarning("Invalid Cursor Cluster Index: \""_s, INPUT_CURSOR_CLUSTER_INDEX, "\""_s);
    return undefined;
}

// (i): player i's cursor record.
Value Script_anon_40_2_40_qvl_Script___InputCursorSystem(Args args)
{
    line(1);
    return New(__InputCursorClassPlayer, args[0]);
}

} // namespace game
