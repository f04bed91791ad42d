// The public queue functions: queues made empty or from a template, their
// sound lists edited and read while they play, their behaviour, looping and
// fade-in. A handle that names no queue voice is passed over: nothing
// happens and the answer is undefined.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_queues {

namespace {

using namespace kit;
using namespace platter;

Var __voiceCurrent{"__voiceCurrent"};

Builtin array_insert{"array_insert"}, variable_clone{"variable_clone"};

void InitStatics(const Value& s)
{
    s[_voiceToStructMap] = __PlatterSystem()[__voiceToStructMap];
}

// The queue voice of the handle, or undefined.
Value QueueOf(const Args& args)
{
    const Value s = statics([](const Value& s) { InitStatics(s); });
    // The handle is read from args[0], so a function that calls this must take the voice as its
    // first argument.
    const Value found = ds_map_find_value(s[_voiceToStructMap], args[0]);
    // The undefined test comes first, so is_instanceof only sees a voice that was found. The map
    // holds voices of other kinds too, and those are turned away here, before a caller can reach
    // for fields that belong to queues.
    if (found == undefined || !is_instanceof(found, __PlatterClassVoiceQueue)) return undefined;
    return found;
}

} // namespace

} // namespace platter_queues

// PlatterQueueCreate(behaviour, loop queue, gain = 1, emitter, fade-in rate = infinity)
kit::Value Script_PlatterQueueCreate(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    // Only the gain and the fade-in rate have defaults here; the behaviour, the loop setting and
    // the emitter go to the constructor as given.
    const Value voice = New(__PlatterClassVoiceQueue, undefined, args[0], args[1], args.opt(2, 1), args[3],
                            args.opt(4, infinity));
    // Callers get the handle, not the struct; the other functions turn it back into the struct
    // through QueueOf.
    return voice[__voiceReference];
}

// PlatterQueueCreateFromTemplate(template name, gain = 1, emitter, fade-in rate = infinity)
kit::Value Script_PlatterQueueCreateFromTemplate(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value s = statics([](const Value& s) { s[_queueTemplateDict] = __PlatterSystem()[__queueTemplateDict]; });
    const Value found = variable_struct_get(s[_queueTemplateDict], args[0]);
    line(2);
    // Unlike an unknown voice handle, an unknown template name is reported as an error, before
    // anything is called on the missing template.
    if (found == undefined) __PlatterError("Queue template with name \""_s, args[0], "\" not found"_s);
    line(3);
    // The template makes the voice itself. The gain and fade-in defaults match those of
    // PlatterQueueCreate, so both ways of making a queue start alike when they are left out.
    return found[__CreateFrom](args.opt(1, 1), args[2], args.opt(3, infinity));
}

// PlatterQueueDestroy(voice)
kit::Value Script_PlatterQueueDestroy(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    if (queue != undefined) queue[__Destroy]();
    return undefined;
}

// PlatterQueuePushBottom(voice, sound)
kit::Value Script_PlatterQueuePushBottom(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    // The bottom is the end of the array: pushing c onto [a, b] gives [a, b, c]. The queue's own
    // array is edited in place.
    if (queue != undefined) array_push(queue[__soundArray], args[1]);
    return undefined;
}

// PlatterQueuePushTop(voice, sound)
kit::Value Script_PlatterQueuePushTop(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    // The top is index 0, so pushing c onto [a, b] gives [c, a, b]. The current sound is held
    // apart in __soundCurrent and is not changed by this.
    if (queue != undefined) array_insert(queue[__soundArray], 0, args[1]);
    return undefined;
}

// PlatterQueueSetBottom(voice, sound)
kit::Value Script_PlatterQueueSetBottom(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    if (queue == undefined) return undefined;
    const Value sounds = queue[__soundArray];
    const int32_t count = array_length(sounds).Int();
    // An empty list has no last entry, and count - 1 would be -1, so the sound is pushed instead.
    // Otherwise the last entry is replaced and the length stays: [a, b] set to c becomes [a, c].
    if (count == 0) array_push(sounds, args[1]);
    else sounds[count - 1] = args[1];
    return undefined;
}

// PlatterQueueGetArray(voice): a copy of the list.
kit::Value Script_PlatterQueueGetArray(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    // Only the list is cloned. __soundCurrent is not added, so PlatterQueueContains can be true
    // for a sound that is absent from this array.
    return queue == undefined ? undefined : variable_clone(queue[__soundArray]);
}

// PlatterQueueSetArray(voice, array): the queue keeps a copy of its own.
kit::Value Script_PlatterQueueSetArray(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    // The queue gets a new array here, where the push and clear functions edit the existing one.
    // Cloning keeps later edits to the caller's array out of the queue.
    if (queue != undefined) queue[__soundArray] = variable_clone(args[1]);
    return undefined;
}

// PlatterQueueContains(voice, sound)
kit::Value Script_PlatterQueueContains(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    if (queue == undefined) return undefined;
    // The current sound counts as contained even when the list no longer has it: with a current
    // and [b] listed, a and b give true and c gives false. False means a queue without the sound,
    // undefined means no queue.
    return queue[__soundCurrent] == args[1] || array_contains(queue[__soundArray], args[1]).Truth();
}

// PlatterQueueClear(voice)
kit::Value Script_PlatterQueueClear(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    // The array is emptied in place and __soundCurrent is left as it is, so PlatterQueueContains
    // still finds the current sound right after a clear.
    if (queue != undefined) array_resize(queue[__soundArray], 0);
    return undefined;
}

// PlatterQueueGetBehaviour(voice)
kit::Value Script_PlatterQueueGetBehaviour(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    // The get() reads the field out as a Value, so both arms of the conditional have the same
    // type.
    return queue == undefined ? undefined : queue[__behaviour].get();
}

// PlatterQueueSetBehaviour(voice, behaviour, set loop = true)
kit::Value Script_PlatterQueueSetBehaviour(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    // The change goes through the queue's own method, not a plain field write as for the loop and
    // the fade-in rate. The third argument counts as true when left out.
    if (queue != undefined) queue[__SetBehaviour](args[1], args.opt(2, true));
    return undefined;
}

// PlatterQueueGetLoop(voice)
kit::Value Script_PlatterQueueGetLoop(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    return queue == undefined ? undefined : queue[__loopQueue].get();
}

// PlatterQueueSetLoop(voice, state)
kit::Value Script_PlatterQueueSetLoop(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    if (queue != undefined) queue[__loopQueue] = args[1];
    return undefined;
}

// PlatterQueueGetFadeIn(voice)
kit::Value Script_PlatterQueueGetFadeIn(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    return queue == undefined ? undefined : queue[__fadeInRate].get();
}

// PlatterQueueSetFadeIn(voice, rate = 1)
kit::Value Script_PlatterQueueSetFadeIn(kit::Args args)
{
    using namespace platter_queues;
    line(1);
    const Value queue = QueueOf(args);
    // The default is 1 here but infinity when a queue is created, so leaving the rate out means
    // something different in the two places.
    if (queue != undefined) queue[__fadeInRate] = args.opt(1, 1);
    return undefined;
}

} // namespace game
