// What the water renderers know their own surfaces to hold without reading
// them back, each fact kept beside the surface's write stamp: a stamp names
// one content of one surface, so a fact goes stale by itself once its
// surface is drawn into, made anew or freed. The renderers use it to leave
// out draws that would leave every texel as it is.

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/level/WaterNames.h"

namespace game::level {

namespace water_surface_knowledge {

struct Fact {
    uint64_t stamp;
    Held held;
};

// Both renderers' surfaces of the last few frames, the latest noted last.
std::array<Fact, 24> facts{};

Fact* Find(uint64_t stamp)
{
    if (stamp == 0) return nullptr;
    auto at = std::find_if(facts.begin(), facts.end(), [&](const Fact& f) { return f.stamp == stamp; });
    return at != facts.end() ? &*at : nullptr;
}

// Whether knowing a surface holds known implies it holds wanted.
bool Implies(Held known, Held wanted)
{
    return known == wanted || (known == Held::ClearedTransparent && wanted == Held::NoRecord);
}

} // namespace water_surface_knowledge

void NoteHeld(const Value& surface, Held held)
{
    using namespace water_surface_knowledge;
    const uint64_t stamp = surface_write_stamp(surface);
    if (stamp == 0) return;
    // A fact noted again moves to the end, so a surface that stays as it
    // is frame after frame keeps its fact; a new one takes the oldest's place.
    Fact* known = Find(stamp);
    Fact fact = {stamp, held};
    if (known != nullptr && Implies(known->held, held)) fact.held = known->held;
    auto at = known != nullptr ? facts.begin() + (known - facts.data()) : facts.begin();
    std::rotate(at, at + 1, facts.end());
    facts.back() = fact;
}

bool Holds(const Value& surface, Held held)
{
    using namespace water_surface_knowledge;
    const Fact* known = Find(surface_write_stamp(surface));
    return known != nullptr && Implies(known->held, held);
}

} // namespace game::level
