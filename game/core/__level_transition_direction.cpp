// The level-transition direction __level_transition_direction: the parent of
// the four trigger objects that steer the automatically digging player. A
// trigger starts armed; the digging state that acts on it sets `disabled`,
// and the trigger arms itself again in the first Begin Step in which its bus
// no longer reports its signal (by default: the player has left automatic
// digging). A placed parent points right.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::level_transition_direction {

namespace {

using namespace kit;

Var xdir{"xdir"}, ydir{"ydir"}, disabled{"disabled"}, testname{"testname"}, DisabledTestBus{"DisabledTestBus"},
    GetSignalStatus{"GetSignalStatus"};

Builtin static_get{"static_get"}, event_inherited{"event_inherited"};

} // namespace

} // namespace core::level_transition_direction

void Object___level_transition_direction_Create_0()
{
    using namespace core::level_transition_direction;
    line(1);
    xdir = 1;
    ydir = 0;
    line(2);
    disabled = false;
    line(3);
    testname = "tumbo_auto_digging"_s;
    line(4);
    DisabledTestBus = static_get(Signals);
}

// Begin Step: a used trigger stays used while its signal holds. The bus and
// name are read each time, as a derived object may point them elsewhere.
void Object___level_transition_direction_Step_1()
{
    using namespace core::level_transition_direction;
    line(1);
    if (disabled) disabled = Value(DisabledTestBus)[GetSignalStatus](testname);
}

void Object_obj_level_transition_down_Create_0()
{
    using namespace core::level_transition_direction;
    line(1);
    event_inherited();
    xdir = 0;
    ydir = 1;
}

void Object_obj_level_transition_left_Create_0()
{
    using namespace core::level_transition_direction;
    line(1);
    event_inherited();
    xdir = -1;
    ydir = 0;
}

void Object_obj_level_transition_right_Create_0()
{
    using namespace core::level_transition_direction;
    line(1);
    event_inherited();
    xdir = 1;
    ydir = 0;
}

void Object_obj_level_transition_up_Create_0()
{
    using namespace core::level_transition_direction;
    line(1);
    event_inherited();
    xdir = 0;
    ydir = -1;
}

} // namespace game
