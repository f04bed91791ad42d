#pragma once
// The try/catch statement: a script error raised while the body runs
// (in it or in anything it calls) ends the body there and becomes the
// exception value handed to the handler; execution goes on after it.
//
//   try_catch([&] { lang_code = steam_current_game_language(); },
//             [&](const Value& e) { show_debug_message(e); });
//
// The collector's root stack is back at the depth it had when the body
// began; frames, scopes, `with` statements and values the body held have
// unwound with it. An error the handler raises is not caught here. Main
// thread only.

#include "engine/Files/Code/Error/Exception.h"
#include "game/kit/Value.h"

namespace kit {

template <class Body, class Handler>
void try_catch(const Body& body, const Handler& handler)
{
    Value caught;
    {
        CompiledTry attempt;
        try {
            body();
            return;
        } catch (const ZQQVLException& exception) {
            attempt.Catch(exception, &caught.v);
        }
    }
    // Outside the catch block: what the handler raises goes to the caller.
    handler(static_cast<const Value&>(caught));
}

} // namespace kit
