// The script asset GenDropShadowTextImage: markup that draws a sprite in
// line with text over a black, half-transparent copy of itself. The popping
// form takes back the two glyph offsets it pushed, so the text after the
// image is laid out as if the image had none.

#include "game/kit/Kit.h"
#include "game/ui/UiSurfaceNames.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_GenDropShadowTextImageNoPop(sprite, x, y, xscale, yscale)
kit::Value Script_GenDropShadowTextImageNoPop(kit::Args args)
{
    using namespace kit;
    using namespace ui::ui_surfaces;
    line(1);
    const Value sprite = args[0], x = args[1], y = args[2];
    // yscale falls back to xscale after xscale's own default, so a call with
    // neither scales by 1 both ways.
    const Value xscale = args.opt(3, 1);
    const Value yscale = args.opt(4, xscale);
    line(2);
    const Value name = sprite_get_name(sprite);
    line(3);
    const Value w = sprite_get_width(sprite) * xscale;
    line(4);
    const Value shadow = string("[offset, {0}, {1}][c_black][alpha, 0.5][scale, {2}, {3}][{4}][/c][/a][/s]"_s, x + 2,
                                y + 2, xscale, yscale, name);
    line(5);
    const Value image = string("[offset, {0}, -2][scale, {1}, {2}][{3}][/s]"_s, -w - 2, xscale, yscale, name);
    line(6);
    return string("{0}{1}"_s, shadow, image);
}

// qvl_Script_GenDropShadowTextImage(sprite, x, y, xscale, yscale)
kit::Value Script_GenDropShadowTextImage(kit::Args args)
{
    using namespace kit;
    using namespace ui::ui_surfaces;
    line(1);
    return string("{0}[offsetPop][offsetPop]"_s,
                  GenDropShadowTextImageNoPop(args[0], args[1], args[2], args[3], args[4]));
}

} // namespace game
