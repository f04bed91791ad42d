#pragma once
// The try/catch statement: the body runs; when a script error (or a script
// throw) ends it, the handler runs with the thrown value, as the script's
// catch block does with its variable:
//
//   try_catch([&] { time_source_start(time_source_create(0, 1, 1, tick, Array(), -1)); },
//             [&](const Value& error) { __dozadovi_trace(error); failed = true; });
//
// Everything the body held is released on the way out (its values, frames,
// with statements and scope), and the collector's root stack is brought back
// to its depth at the try. The handler runs after the body has unwound, so it
// may raise an error of its own. A body that wants to leave the function
// sets a flag the code after the statement tests. Main thread only.

#include "engine/Files/Code/Error/Exception.h"
#include "game/kit/Value.h"

namespace kit {

template <class Body, class Handler>
void try_catch(const Body& body, const Handler& handler)
{
    Value caught;
    bool failed = false;
    {
        CompiledTry attempt;
        try {
            body();
        } catch (const ZQQVLException& thrown) {
            attempt.Catch(thrown, &caught.v);
            failed = true;
        }
    }
    if (failed) handler(static_cast<const Value&>(caught));
}

} // namespace kit
