#pragma once
// The plug-in messages: a fixed text first, then the arguments in order,
// handed to the library routine as its arguments.

#include "game/input/Input.h"

namespace game::input {

inline void PlugInMessage(const kit::Script& routine, const kit::Value& text, const kit::Args& args)
{
    const kit::Value parts = kit::Array(text);
    while (array_length(parts) - 1 < args.count()) array_push(parts, args[(array_length(parts) - 1).Int()]);
    method_call(kit::Value(routine), parts);
}

} // namespace game::input
