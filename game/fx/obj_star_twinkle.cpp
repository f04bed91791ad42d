// The star twinkle obj_star_twinkle: its Create hooks the twinkle begin and
// end scripts onto the stars layer, or onto the first background layer when
// the room has no stars layer.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::star_twinkle {

using namespace kit;

inline const Var lyr{"lyr"};
inline const Builtin layer_exists{"layer_exists"}, layer_script_begin{"layer_script_begin"},
    layer_script_end{"layer_script_end"};

} // namespace fx::star_twinkle

void Object_obj_star_twinkle_Create_0()
{
    using namespace fx::star_twinkle;
    line(1);
    lyr = layer_exists("BackgroundStars"_s).Truth() ? Value("BackgroundStars"_s) : Value("Background_1"_s);
    line(2);
    layer_script_begin(lyr, twinkle_begin);
    line(3);
    layer_script_end(lyr, twinkle_end);
}

} // namespace game
