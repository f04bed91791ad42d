// obj_slime_title: the slime beside the title's logo. It breathes like the
// logo; inside a sequence each showing slides it in on the same spring,
// released once a countdown from the arming has run out; standing alone it
// springs its own x to 210. It hides while a settings page is open over
// the title.

#include "game/core/UpdateNames.h"
#include "game/ui/TitleDecor.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_slime_title_Create_0()
{
    using namespace ui::title_decor;
    line(1);
    event_inherited();
    // Made where there is no game manager (a title entered by a test of the
    // save data alone), the root has destroyed the slime already: it gets
    // no hurtbox, which would read the manager's debug switch.
    if (!core::update::QV_exists.get().Truth()) return;
    line(2);
    slime_update = method(anon_40_1_40_qvl_Object_obj_slime_title_Create_0);
    line(3);
    SpringFields();
    wait = 0;
    wait_t = 0;
    hspd = 0;
    ispeed = 0;
    iindex = 0;
    my_hurtbox = -4;
    xscale = 0.5;
    yscale = 0.5;
    line(4);
    create_hurtbox(x, y, sprite_index, 3);
    line(5);
    i_xscale = 0.5;
    i_yscale = 0.5;
    timr2 = 0;
    frequency = 0.03;
    amplitude = 0.03;
    line(6);
    AddToAlwaysUpdateEvents(slime_update);
}

// slime_update(): released once its countdown from each arming runs out.
kit::Value Script_anon_40_1_40_qvl_Object_obj_slime_title_Create_0(kit::Args)
{
    using namespace ui::title_decor;
    line(1);
    animate_actor();
    line(2);
    Breathe(0.7);
    line(4);
    if (Value(in_sequence).Truth()) {
        const bool shown = Value(visible).Truth();
        if (!(shown && Value(armed).Truth())) {
            armed = true;
            ox = ox_start;
            ohspd = 0;
            wait_t = wait;
        }
        if (shown) {
            if (Value(wait_t) <= Value(0)) SpringStep();
            else wait_t -= 1;
        }
    } else {
        line(5);
        PlaceAlone(210, 0.85, 8.5);
    }
    return Value();
}

void Object_obj_slime_title_Draw_0()
{
    using namespace ui::title_decor;
    line(1);
    if (Value(room) == Value(rm_title) && Value(QV)[IsInMenu]().Truth()) return;
    line(2);
    draw_sprite_ext(sprite_index, iindex, Value(x) + ox - 2, Value(y) - 2, xscale, yscale, image_angle, 0, 0.2);
    line(3);
    draw_sprite_ext(sprite_index, iindex, Value(x) + ox, y, xscale, yscale, image_angle, image_blend, 1);
}

} // namespace game
