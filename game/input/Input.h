#pragma once
// What every source of the Input library includes: the kit, the game's
// units (the library's scripts among them), the library's constants, the
// member and variable names its structs use and the built-ins it calls.
//
// A source writes its units in namespace game with
//   using namespace kit;
//   using namespace input;
// and keeps helpers of its own in a namespace named after the source, so the
// sources of one folder can share a translation unit (unity builds).

#include "game/input/InputBuiltins.h"
#include "game/input/InputConstants.h"
#include "game/input/InputNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game::input {

// The texts of a unit's arguments from the first one on, joined without a
// separator, each as the built-in string writes it.
inline kit::Value JoinTexts(const kit::Args& args, int first = 0)
{
    kit::Value text = kit::Value::String("");
    for (int i = first; i < args.count(); ++i) text += string(args[i]);
    return text;
}

} // namespace game::input
