// Step 3: Devanagari reordering and Krutidev conversion. Texts of the Latin
// path need neither; the step returns at once.

#include "game/dozadovi/generator/Generator.h"

namespace game {

// __dozadovi_gen_3_devanagari()
kit::Value Script___dozadovi_gen_3_devanagari(kit::Args)
{
    kit::line(1);
    return kit::undefined;
}

} // namespace game
