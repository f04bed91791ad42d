/*
 * Keeps script calls in a first-in, first-out queue and later runs them as one batch. Queueing
 * copies the function value and parses the JSON text at once, so the text is not needed after the
 * call returns. Draining moves the batch to a local queue and releases each record when its call
 * ends. The queue has no lock, so its users must share one thread.
 */
#include "engine/Files/IO/DeferredCall.h"

#include <deque>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

// Has no destructor of its own: a record that leaves the queue must go through Release exactly
// once.
struct DeferredCall {
    RValue function;
    RValue argument;
};

std::deque<DeferredCall> Queue;

void Release(DeferredCall& call)
{
    call.function.Free();
    call.argument.Free();
}

} // namespace

void DeferredCall_Queue(const RValue& function, const char* jsonArgument)
{
    DeferredCall call{};
    call.function.CopyConstruct(function);
    // A struct function is reported to the collector as held by the global object.
    if (call.function.Kind() == KIND_STRUCT && call.function.pObj != nullptr && GlobalObject != nullptr) {
        GC_WriteBarrier(GlobalObject, call.function.pObj);
    }
    call.argument.kind = KIND_NUMBER;
    call.argument.val = 0.0;
    if (jsonArgument != nullptr) {
        call.argument.kind = KIND_UNDEFINED;
        call.argument.v64 = 0;
        // A failed parse may leave a partial result, so undefined is set again.
        if (!Json_ParseToRValue(&call.argument, jsonArgument)) {
            call.argument.kind = KIND_UNDEFINED;
            call.argument.v64 = 0;
        }
    }
    Queue.push_back(call);
}

void DeferredCall_Drain()
{
    // Taken out first, so a call that queues another cannot keep the drain
    // going for ever, and the queue is consistent while script code runs.
    std::deque<DeferredCall> calls;
    calls.swap(Queue);
    while (!calls.empty()) {
        DeferredCall call = calls.front();
        calls.pop_front();
        // Releases the record whether the call returns or throws.
        struct Owned {
            DeferredCall& call;
            ~Owned() { Release(call); }
        } owned{call};
        CInstance* global = Object_AsInstance(GlobalObject);
        ScopedRValue result;
        RValue* args[1] = {&call.argument};
        try {
            CallMethod(global, global, &result.v, 1, &call.function, args);
        } catch (...) {
            // If the second of three calls throws, Owned releases the second and this loop the
            // third.
            for (DeferredCall& left : calls) Release(left);
            calls.clear();
            throw;
        }
    }
}

int32_t DeferredCall_Count()
{
    return static_cast<int32_t>(Queue.size());
}

void DeferredCall_Clear()
{
    for (DeferredCall& call : Queue) Release(call);
    Queue.clear();
}
