#pragma once
// The script's guarded blocks: try with catch, and try with finally.
//
//   try_catch([&] { n = real(text); }, [&](const Value&) { n = 0; });   try { ... } catch (e) { ... }
//   try_finally([&] { run(); }, [&] { running = false; });             try { ... } finally { ... }
//
// A script error raised inside the body (by a built-in, an extension
// function or a script) ends the body at once; what the body's units held is
// released, and self and other are what they were when the block began. The
// catch part then runs with the thrown value (a runtime error's exception
// struct, or whatever a script threw); a finally part runs on every exit and
// passes an error on unchanged. Main thread only.

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "game/kit/Value.h"

namespace kit {

namespace detail {

// Runs body; true with the thrown value in caught when a script error ended it.
template <class Body>
bool RunGuarded(const Body& body, Value& caught)
{
    CompiledTry attempt;
    try {
        body();
    } catch (const ZQQVLException& e) {
        attempt.Catch(e, &caught.v);
        return true;
    }
    return false;
}

} // namespace detail

// Raises the value as the script's throw does: the nearest catch receives it.
[[noreturn]] inline void Throw(const Value& thrown)
{
    Exception_ThrowNative(thrown.v);
}

template <class Body, class Handler>
void try_catch(const Body& body, const Handler& handler)
{
    Value caught;
    if (detail::RunGuarded(body, caught)) handler(caught);
}

template <class Body, class Final>
void try_finally(const Body& body, const Final& final)
{
    Value caught;
    const bool failed = detail::RunGuarded(body, caught);
    final();
    if (failed) Throw(caught);
}

} // namespace kit
