#pragma once
// The names the debug console and its command registry share: the members of
// a command descriptor and of a resolve result, the registry's globals, and
// the built-ins both call. Declared once here, each one reference record.

#include "game/kit/Kit.h"

namespace game::core::console {

using namespace kit;

// ---- a command descriptor {name, args, handler}, a resolve result {candidates, command} --------
inline Var name{"name"}, args{"args"}, handler{"handler"}, candidates{"candidates"}, command{"command"};

// ---- the registry's globals ----------------------------------------------------------------------
inline GlobalVar _console_commands{"_console_commands"}, _console_history{"_console_history"};

// ---- built-ins ----------------------------------------------------------------------------------
inline Builtin string_of{"string"}, string_length{"string_length"}, string_copy{"string_copy"},
    string_starts_with{"string_starts_with"}, string_join_ext{"string_join_ext"}, is_string{"is_string"},
    array_push{"array_push"}, array_length{"array_length"};

} // namespace game::core::console
