#pragma once
// The swimmer's fields and the built-ins the swim state's tests read.

#include "game/kit/Kit.h"

namespace swim_test {

inline kit::Var iangle{"iangle"}, yscale{"yscale"}, swmspd{"swmspd"}, stimr{"stimr"}, swmdash{"swmdash"},
    timr{"timr"}, acc{"acc"}, ispeed{"ispeed"}, j_hor{"j_hor"}, j_ver{"j_ver"}, j_dir{"j_dir"},
    j_action_pressed{"j_action_pressed"}, j_action_held{"j_action_held"}, xspd_max{"xspd_max"},
    yspd_max{"yspd_max"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    pause_frames{"pause_frames"}, my_hitbox{"my_hitbox"}, pool_type{"pool_type"}, iindex{"iindex"};
inline kit::Builtin instance_number{"instance_number"}, instance_destroy{"instance_destroy"};

} // namespace swim_test
