#pragma once
// Translation of SDL events into the engine's window messages.
//
// Keys: a key press gives KeyDown with the virtual-key code (control and alt
// give the generic code and then the sided one, each as its own message),
// and for backspace, tab, return and escape also the Char that Windows would
// type; Alt+F4 and the input-method codes give nothing (the window manager's
// close request arrives as Close). Typed text gives one Char per UTF-16 code
// unit. Mouse buttons are renumbered 1 left, 2 right, 3 middle, 4 and 5 the
// extra buttons; mouse events that SDL makes up from touches are dropped,
// since the touches arrive as pointer messages. The wheel delta is in
// Windows units (120 a notch).

#include <SDL_events.h>

#include <cstdint>

#include "host/window/WindowSystem.h"

struct HostEventContext {
    uint32_t windowId = 0;   // events of other windows are ignored (0: none open)
    int32_t windowW = 0;     // client size, to scale touch positions
    int32_t windowH = 0;
};

// Delivers the messages of one event to sink; returns how many.
int32_t HostEvents_Translate(const SDL_Event& event, const HostEventContext& context, const HostMessageSink& sink);

// The HostMod_* bits of an SDL modifier state.
uint32_t HostEvents_Modifiers(uint16_t sdlMods);
