#pragma once
// Running the game's compiled code from a benchmark, outside the frame that
// would give it a self: with the global scope as self and a stack-trace
// frame of its own, and, for the draw scripts, in the ordinary Draw event.
// A benchmark cannot go on past a script error, so one ends the process
// with its message.

#include <cstdio>
#include <cstdlib>

#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"

namespace bench_game {

// The body as game code named `unit`; `bench` names the benchmark in the
// message of an error that ends it.
template <class Body>
void AsGlobal(const char* bench, const char* unit, const Body& body)
{
    StackTraceFrameGuard frame(unit, 1);
    CInstance* global = Object_AsInstance(GlobalObject);
    kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
    kit::try_catch(body, [bench](const kit::Value& e) {
        static const kit::Var message{"message"};
        std::fprintf(stderr, "%s: %s\n", bench, kit::Value(e[message]).Text());
        std::exit(1);
    });
}

// The draw scripts act in the ordinary Draw event only.
struct InDrawEvent {
    InDrawEvent() : type(EventContext.event_type), number(EventContext.event_number)
    {
        EventContext.event_type = 8;
        EventContext.event_number = 0;
    }
    ~InDrawEvent()
    {
        EventContext.event_type = type;
        EventContext.event_number = number;
    }
    InDrawEvent(const InDrawEvent&) = delete;
    InDrawEvent& operator=(const InDrawEvent&) = delete;
    int32_t type, number;
};

} // namespace bench_game
