#pragma once
// An object named by its asset, resolved once for a run of reads:
//
//   const Value manager = first_instance_of(QV);   manager[cam_x], manager[cam_w] ...
//
// reads what Value(QV)[cam_x] would, without finding the object's first live
// instance again for every member. Main thread only.

#include "game/kit/Value.h"

namespace kit {

// The first live instance of the object (or of a child), as the reads of its
// variables through the object find it, as an instance value; when there is
// none, or the value names no object, the value itself, so that reads through
// it fail as they would have. The error state is left as one such read leaves
// it. Valid while no instance is made, destroyed or (de)activated.
Value first_instance_of(const Value& object);

} // namespace kit
