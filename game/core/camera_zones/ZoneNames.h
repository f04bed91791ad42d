#pragma once
// The names the camera zones' sources share: the zones' own fields and
// methods, the signal system's members the lock zone's trigger is read
// through, and the built-ins the zones call. The game manager's and the
// actors' names come from UpdateNames.h. Declared once here.

#include "game/core/UpdateNames.h"
#include "game/kit/Collision.h"

namespace game::core::camera_zones {

using namespace kit;
using namespace core::update;

// ---- the shift zone's fields and methods ------------------------------------------------
inline Var view_direction{"view_direction"}, variable_x_offset{"variable_x_offset"},
    variable_follow{"variable_follow"}, variable_up_offset{"variable_up_offset"},
    variable_down_offset{"variable_down_offset"}, mapping{"mapping"}, set_direction{"set_direction"},
    left{"left"}, right{"right"}, top{"top"}, bottom{"bottom"}, has_target{"has_target"};

// ---- the lock zone's fields and methods ---------------------------------------------------
inline Var trigger_inst{"trigger_inst"}, trigger_turns_on{"trigger_turns_on"}, destroy_on_exit{"destroy_on_exit"},
    armed{"armed"}, amt{"amt"}, was_in{"was_in"}, gone{"gone"}, reset{"reset"};

// ---- the look-at zone's fields and methods ------------------------------------------------
inline Var blend{"blend"}, blend_y{"blend_y"}, lock{"lock"}, lock_time{"lock_time"}, st{"st"}, t{"t"},
    look{"look"}, cs{"cs"}, sx{"sx"}, sy{"sy"}, vx{"vx"}, vy{"vy"}, fx{"fx"}, fy{"fy"}, lpx{"lpx"}, lpy{"lpy"},
    frame{"frame"}, slide{"slide"}, let_go{"let_go"}, lock_step{"lock_step"};

// The reach of a zone's look-ahead, as the manager's own.
inline constexpr double kLookAhead = 32;

// What a zone has already said about bad data, so each fault is one line.
inline Var zone_said{"zone_said"};
inline constexpr int64_t kSaidNoBus = 1, kSaidNoCamera = 2;

// ---- other objects' members ------------------------------------------------------------------
inline Var SignalBus{"SignalBus"}, GetBus{"GetBus"}, GetSignalStatus{"GetSignalStatus"}, NullBus{"NullBus"},
    get_speed{"get_speed"};

// ---- built-in variables --------------------------------------------------------------------
inline Var bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"},
    xprevious{"xprevious"}, yprevious{"yprevious"};

// ---- built-ins ------------------------------------------------------------------------------------
inline Builtin place_meeting{"place_meeting"}, event_inherited{"event_inherited"}, array_contains{"array_contains"},
    array_get_index{"array_get_index"};
// The query every zone makes every frame, served by the kit's direct path.
inline PlaceBuiltin instance_place;

// Whether the debug output already has the line about this fault of the
// zone's data; the first ask marks it said.
bool SaidBefore(int64_t fault);
// Whether view_direction names one of the four directions.
bool KnownDirection();
// has_target on every shift zone, look-at zones included: the frame is taken.
void ClaimFrame();
// The zone re-centred on the instance it follows; a followed instance that
// is gone is let go with one debug line, and the zone keeps its place.
void FollowAlong();
// Most zones follow nothing: the field is tested where it lives, in the
// zone's own step, and only a zone that follows something makes the call.
LH_KIT_INLINE inline void Follow()
{
    if (variable_follow) FollowAlong();
}

} // namespace game::core::camera_zones
