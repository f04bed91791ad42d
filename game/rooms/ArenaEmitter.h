// The boss arenas' impact emitters: the same cone of plant parts in every
// arena, set up by each placed emitter's creation code.
#pragma once

namespace game::rooms {

// A cone of twenty plant parts with the "impact" sound, thrown at 3 to 6
// px a frame from the arena's debris sprite.
void ImpactEmitter();

} // namespace game::rooms
