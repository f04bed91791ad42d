// What the water renderers know their own surfaces to hold without reading
// them back: the kit's table of facts kept beside the surfaces' write
// stamps. The renderers use it to leave out draws that would leave every
// texel as it is.

#include "game/kit/SurfaceFacts.h"
#include "game/level/WaterNames.h"

namespace game::level {

namespace water_surface_knowledge {

// Both renderers' surfaces of the last few frames.
kit::SurfaceFacts<Held, 24> facts;

// Whether knowing a surface holds known implies it holds wanted.
bool Implies(Held known, Held wanted)
{
    return known == wanted || (known == Held::ClearedTransparent && wanted == Held::NoRecord);
}

} // namespace water_surface_knowledge

void NoteHeld(const Value& surface, Held held)
{
    using namespace water_surface_knowledge;
    // What is known already and implies the new fact stays known.
    const Held* known = facts.Find(surface);
    facts.Note(surface, known != nullptr && Implies(*known, held) ? *known : held);
}

bool Holds(const Value& surface, Held held)
{
    using namespace water_surface_knowledge;
    const Held* known = facts.Find(surface);
    return known != nullptr && Implies(*known, held);
}

} // namespace game::level
