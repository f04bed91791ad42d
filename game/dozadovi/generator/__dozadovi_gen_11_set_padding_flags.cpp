// Step 11: which side of the model's box each padding widens, so that the
// side the text is anchored at keeps its place.

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen::padding_flags {

void Run()
{
    line(1);
    const Value state = GeneratorState();
    const bool uses_left = Value(state[__uses_halign_left]).Truth();
    const bool uses_center = Value(state[__uses_halign_center]).Truth();
    const bool uses_right = Value(state[__uses_halign_right]).Truth();
    line(2);
    const Value valign = __valign;
    if (valign == 0) {
        __pad_bbox_t = false;
        __pad_bbox_b = true;
    } else if (valign == 1) {
        __pad_bbox_t = true;
        __pad_bbox_b = true;
    } else if (valign == 2) {
        __pad_bbox_t = true;
        __pad_bbox_b = false;
    }
    line(3);
    if (uses_center || (uses_left && uses_right)) {
        __pad_bbox_l = true;
        __pad_bbox_r = true;
    } else if (uses_left) {
        __pad_bbox_l = false;
        __pad_bbox_r = true;
    } else if (uses_right) {
        __pad_bbox_l = true;
        __pad_bbox_r = false;
    } else {
        __pad_bbox_l = false;
        __pad_bbox_r = true;
    }
}

} // namespace game::dz::gen::padding_flags

namespace game {

// __dozadovi_gen_11_set_padding_flags()
kit::Value Script___dozadovi_gen_11_set_padding_flags(kit::Args)
{
    dz::gen::padding_flags::Run();
    return kit::undefined;
}

} // namespace game
