// obj_logo: the game's logo on the title. It breathes along an ellipse of
// scales and rocks to and fro. Inside a sequence each showing slides it in
// from 260 pixels right on a damped spring, released once the sequence's
// playhead reaches start_head; standing alone it springs its own x to 190.

#include "game/core/UpdateNames.h"
#include "game/ui/TitleDecor.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_logo_Create_0()
{
    using namespace ui::title_decor;
    line(1);
    event_inherited();
    // Made where there is no game manager (a title entered by a test of the
    // save data alone), the root has destroyed the logo already: it gets no
    // hurtbox, which would read the manager's debug switch.
    if (!core::update::QV_exists.get().Truth()) return;
    line(2);
    logo_update = method(anon_40_1_40_qvl_Object_obj_logo_Create_0);
    line(3);
    SpringFields();
    start_head = 665;
    hspd = 0;
    ispeed = 0;
    iindex = 0;
    my_hurtbox = -4;
    line(4);
    create_hurtbox(x, y, sprite_index, 3);
    line(5);
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    frequency = 0.2;
    amplitude = 0.01;
    line(6);
    AddToAlwaysUpdateEvents(logo_update);
}

// logo_update(): released once the sequence's playhead reaches start_head.
kit::Value Script_anon_40_1_40_qvl_Object_obj_logo_Create_0(kit::Args)
{
    using namespace ui::title_decor;
    line(1);
    animate_actor();
    line(2);
    Breathe(1);
    line(4);
    if (Value(in_sequence).Truth()) {
        const bool shown = Value(visible).Truth();
        if (!(shown && Value(armed).Truth())) {
            armed = true;
            ox = ox_start;
            ohspd = 0;
        }
        if (shown && Value(Value(sequence_instance)[headPosition]) >= Value(start_head)) SpringStep();
    } else {
        line(5);
        PlaceAlone(190, 0.9, 9);
    }
    return Value();
}

void Object_obj_logo_Draw_0()
{
    using namespace ui::title_decor;
    line(1);
    const Value r = Value(5) * sin_of(Value(current_time) / 500);
    line(2);
    const Value angle = Value(image_angle) + r;
    draw_sprite_ext(sprite_index, iindex, Value(x) + ox + 4, Value(y) + 4, xscale, yscale, angle, 0, 0.5);
    line(3);
    draw_sprite_ext(sprite_index, iindex, Value(x) + ox, y, xscale, yscale, angle, image_blend, 1);
}

} // namespace game
