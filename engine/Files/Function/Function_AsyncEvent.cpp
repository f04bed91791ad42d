// event_perform_async: scripts raise an async event of any kind with a map
// of their own, delivered like every other async result.

#include "engine/Files/Function/Function_AsyncEvent.h"

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/IO/AsyncRequest.h"

namespace {

void F_EventPerformAsync(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const int32_t kind = Arg_GetInt32(args, 0);
    const int32_t map = Arg_GetInt32(args, 1);
    AsyncEvent_Post(map, kind);
}

} // namespace

void AsyncEvent_RegisterBuiltins()
{
    Function_Add("event_perform_async", F_EventPerformAsync, 2, true);
}
