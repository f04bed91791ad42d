#pragma once
// What the layout container and the text holder share of their easing: the
// signal bus that announces a widget's phase, and the one-frame advance of
// the ease-in and ease-out along the easing curve's channels.

#include "game/kit/Kit.h"

namespace game::ui::widgets {

// The six signal tests of a widget's bus, in the order they are registered
// under the names entering_key, ending_key, easein_key, easeout_key,
// awaiting_key and completed_key.
struct EasingSignalTests {
    const kit::Script* tests[6];
};

// Registers a bus named bus_key on the signal library with the six tests,
// each bound to self. A bus self registered before (its Create run again)
// leaves the library's list first, so one widget keeps one bus.
void RegisterEasingBus(const EasingSignalTests& tests);

// Advances self's easing by one frame: the triggers, then the current
// phase's step along its curve. With oneFrameFlags, entering and ending are
// cleared first and set on the frame an ease starts (the container's);
// without, they are neither read nor written (the text holder's).
void TickEasing(bool oneFrameFlags);

} // namespace game::ui::widgets
