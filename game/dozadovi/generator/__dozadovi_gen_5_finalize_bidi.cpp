// Step 5: in a text with right-to-left script, whitespace and neutral words
// take a direction from the words around them and from the text's overall
// direction, so that lines can be cut into runs of one direction.

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen::finalize_bidi {

void Run()
{
    line(1);
    if (!Value(self[__has_r2l]).Truth()) return;
    line(2);
    const Value state = GeneratorState();
    const GridCells words{state[__word_grid]};
    const int64_t word_count = Value(state[__word_count]).Int64();
    const double overall = Value(state[__overall_bidi]).Real();
    line(3);
    for (int64_t i = 0; i < word_count; ++i) {
        if (real_cell(words, i, WORD_BIDI_RAW) > 1) continue;
        double prev_class = i > 0 ? real_cell(words, i - 1, WORD_BIDI) : 1;
        double next_class = i < word_count - 1 ? real_cell(words, i + 1, WORD_BIDI) : 1;
        if (prev_class <= 1) prev_class = next_class;
        if (next_class <= 1) next_class = prev_class;
        double resolved_class = (prev_class == overall || next_class == overall) ? overall : prev_class;
        if (resolved_class <= 1) resolved_class = BIDI_LTR;
        set_cell(words, i, WORD_BIDI, resolved_class);
    }
}

} // namespace game::dz::gen::finalize_bidi

namespace game {

// __dozadovi_gen_5_finalize_bidi()
kit::Value Script___dozadovi_gen_5_finalize_bidi(kit::Args)
{
    dz::gen::finalize_bidi::Run();
    return kit::undefined;
}

} // namespace game
