#pragma once
// The variables the movement tests read and write, declared once.

#include "game/kit/Kit.h"

namespace movement_test {

inline const kit::Var x{"x"}, y{"y"}, yprevious{"yprevious"}, hspd{"hspd"}, vspd{"vspd"},
    in_collision{"in_collision"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, state{"state"},
    ignore_owp{"ignore_owp"}, force_no_owp_displace{"force_no_owp_displace"};
inline const kit::Builtin instance_destroy{"instance_destroy"};

} // namespace movement_test
