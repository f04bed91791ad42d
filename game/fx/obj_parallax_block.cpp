// obj_parallax_block, least form until the parallax blocks land: the three
// fields the reactive tile layer writes (nxt_col, bump_ox, bump_oy, all 0),
// and its sprite drawn where it stands, moved by the bump.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::parallax_block {

using namespace kit;

inline const Var nxt_col{"nxt_col"}, bump_ox{"bump_ox"}, bump_oy{"bump_oy"}, sprite_index{"sprite_index"},
    image_index{"image_index"}, x{"x"}, y{"y"};
inline const Builtin draw_sprite{"draw_sprite"};

} // namespace fx::parallax_block

void Object_obj_parallax_block_Create_0()
{
    using namespace fx::parallax_block;
    line(1);
    nxt_col = 0;
    bump_ox = 0;
    bump_oy = 0;
}

void Object_obj_parallax_block_Draw_0()
{
    using namespace fx::parallax_block;
    line(1);
    if (Value(sprite_index) == Value(-1)) return;
    draw_sprite(sprite_index, image_index, Value(x) + bump_ox, Value(y) + bump_oy);
}

} // namespace game
