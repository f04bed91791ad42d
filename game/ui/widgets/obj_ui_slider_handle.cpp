// The slider's knob obj_ui_slider_handle: the owner moves it along the track;
// the slider draws its shadow. Its Step asks whether a sequence holds it and
// has nothing else to do.

#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_ui_slider_handle_Step_0()
{
    using namespace ui::widgets;
    line(1);
    if (in_sequence.get().Truth()) return;
}

} // namespace game
