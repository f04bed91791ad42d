// What both TNT blocks share: their blast's reach (the chain-reaction
// blocks touching the TNT, a corner included, light in order of distance)
// and their rest state.

#include "game/level/destructibles/TntNames.h"

namespace game::level::tnt {

void LightTouchingChainBlocks(bool keep_updating)
{
    const Value list = ds_list_create();
    const int32_t n = collision_rectangle_list(Value(bbox_left) - 1, Value(bbox_top) - 1, Value(bbox_right) + 1,
                                               Value(bbox_bottom) + 1, obj_chain_reaction_block, false, true, list,
                                               true)
                          .Int();
    for (int32_t i = 0; i < n; ++i) {
        with(ds_list_find_value(list, i), [&] {
            if (keep_updating) ignore_cull_test = true;
            trigger();
        });
    }
    ds_list_destroy(list);
}

void PutOut()
{
    ignite = false;
    ispeed = 0;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    alpha = 1;
}

} // namespace game::level::tnt
