// The stack, queue and priority-queue built-ins. Main thread only: these
// tables are never reached from other threads, so nothing here locks.

#include "engine/Files/Function/Function_Data_Structures/DsBuiltins.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"

namespace {

using namespace DsBuiltin;

// A container made and stored, its handle as the result (index -1 when the
// table could not grow).
template <class T, DsKind Kind>
void F_Create(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    auto* container = new T();
    // Ownership passes to the table when the add succeeds. From then on the container is reached
    // by kind and index, and F_Destroy ends its life through DsTable_Destroy.
    const int32_t index = DsTable_Add(Kind, container);
    // A negative index means the table did not take the container, so this is the last pointer to
    // it and it would leak without the delete.
    if (index < 0) delete container;
    SetHandle(result, Kind, index);
}

// Needs no container type, unlike its neighbours: it resolves the handle to an index, not a
// pointer, because the table entry has to go together with the container. An index below zero ends
// the call with nothing destroyed.
template <DsKind Kind>
void F_Destroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = DsHandle_Resolve(args, 0, Kind, true);
    if (index >= 0) DsTable_Destroy(Kind, index);
}

// Empties the container but leaves its table entry alone, so the script's handle stays good for
// further use.
template <class T, DsKind Kind>
void F_Clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (T* c = Arg<T>(args, 0, Kind)) c->Clear();
}

// The first argument is overwritten and the second is read. The destination is resolved first, and
// if that fails the source handle is not looked at. A source that does not resolve leaves the
// destination as it was.
template <class T, DsKind Kind>
void F_Copy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    T* destination = Arg<T>(args, 0, Kind);
    if (destination == nullptr) return;
    T* source = Arg<T>(args, 1, Kind);
    if (source != nullptr) destination->Copy(source);
}

// When the handle does not resolve, the result is not written and keeps whatever the caller put
// there.
template <class T, DsKind Kind>
void F_Size(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (T* c = Arg<T>(args, 0, Kind)) SetReal(result, c->Size());
}

// Answers with a real 1 or 0 and not a boolean value, so scripts see a number.
template <class T, DsKind Kind>
void F_Empty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (T* c = Arg<T>(args, 0, Kind)) SetReal(result, c->Empty() ? 1.0 : 0.0);
}

template <class T, DsKind Kind>
void F_Write(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // SetTakenText copies the text into the result and then frees it, so the buffer from Write
    // must not be freed or kept here.
    if (T* c = Arg<T>(args, 0, Kind)) SetTakenText(result, c->Write());
}

template <class T, DsKind Kind>
void F_Read(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    T* c = Arg<T>(args, 0, Kind);
    if (c == nullptr) return;
    const char* text = Arg_GetString(args, 1);
    // LegacyArg looks at the third argument only when argc is above 2, which is why argc is passed
    // on. It wants an integer above zero: 1 turns the flag on, 0 and -1 leave it off.
    c->Read(text, LegacyArg(argc, args));
}

// A value read without removal: a copy, or undefined for none.
void SetSlot(RValue& result, const RValue* slot)
{
    // The slot points into the container, which keeps its own value. SetValue takes a separate
    // counted copy, so the result outlives a later pop, clear or destroy.
    if (slot != nullptr) SetValue(result, *slot);
}

// A value removed from its container passes to the result as it is: the
// container has already given up its hold.
void SetTaken(RValue& result, RValue& taken)
{
    // The old result is released before it is overwritten, or its count would be lost. The plain
    // assignment then hands over the hold that came with the removed value; a counted copy would
    // leave one hold too many.
    result.FreeCounted();
    result = taken;
}

// ---- stacks ---------------------------------------------------------------------------

void F_StackPush(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    CDS_Stack* stack = Arg<CDS_Stack>(args, 0, DS_KIND_STACK);
    if (stack == nullptr) return;
    // Starts at 1 because argument 0 is the handle. Values go in from left to right, so pushing 1,
    // 2, 3 in one call leaves 3 on top. With only the handle given, the loop does nothing.
    for (int i = 1; i < argc; ++i) stack->Push(args[i]);
}

void F_StackPop(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Stack* stack = Arg<CDS_Stack>(args, 0, DS_KIND_STACK);
    RValue taken{};
    // The removed value is used only when Pop reports success. An empty stack or a bad handle
    // leaves the result untouched.
    if (stack != nullptr && stack->Pop(&taken)) SetTaken(result, taken);
}

void F_StackTop(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Stack* stack = Arg<CDS_Stack>(args, 0, DS_KIND_STACK)) SetSlot(result, stack->Top());
}

// ---- queues ---------------------------------------------------------------------------

void F_QueueEnqueue(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    CDS_Queue* queue = Arg<CDS_Queue>(args, 0, DS_KIND_QUEUE);
    if (queue == nullptr) return;
    // Left to right as for stacks, but here the first value given is the first to leave: enqueuing
    // 1, 2, 3 on an empty queue makes 1 the head and 3 the tail.
    for (int i = 1; i < argc; ++i) queue->Enqueue(args[i]);
}

void F_QueueDequeue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Queue* queue = Arg<CDS_Queue>(args, 0, DS_KIND_QUEUE);
    RValue taken{};
    // Same hand-over as F_StackPop: the queue's hold on the value moves to the result, with no
    // copy made.
    if (queue != nullptr && queue->Dequeue(&taken)) SetTaken(result, taken);
}

void F_QueueHead(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Queue* queue = Arg<CDS_Queue>(args, 0, DS_KIND_QUEUE)) SetSlot(result, queue->Head());
}

void F_QueueTail(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Queue* queue = Arg<CDS_Queue>(args, 0, DS_KIND_QUEUE)) SetSlot(result, queue->Tail());
}

// ---- priority queues --------------------------------------------------------------------

CDS_Priority* PriorityArg(const RValue* args)
{
    return Arg<CDS_Priority>(args, 0, DS_KIND_PRIORITY);
}

void F_PriorityAdd(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Argument 1 is the value and argument 2 its priority. Both can be read without testing argc
    // because the registration demands exactly three arguments.
    if (CDS_Priority* p = PriorityArg(args)) p->Add(args[1], args[2]);
}

void F_PriorityChange(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* p = PriorityArg(args)) p->ChangePriority(args[1], args[2]);
}

void F_PriorityFind(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Looks up by value and returns the priority, the reverse of F_PriorityFindMin and
    // F_PriorityFindMax, which choose by priority and return the value.
    if (CDS_Priority* p = PriorityArg(args)) SetSlot(result, p->FindPriority(args[1]));
}

void F_PriorityDeleteValue(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* p = PriorityArg(args)) p->DeleteValue(args[1]);
}

void F_PriorityDeleteMin(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Priority* p = PriorityArg(args);
    if (p == nullptr) return;
    // DeleteMin writes straight into the result, so what it held must be released first. That
    // happens only after the handle has resolved; a bad handle returns above with the result
    // intact.
    result.FreeCounted();
    p->DeleteMin(result);
}

void F_PriorityDeleteMax(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Priority* p = PriorityArg(args);
    if (p == nullptr) return;
    // Released first for the same reason as in F_PriorityDeleteMin.
    result.FreeCounted();
    p->DeleteMax(result);
}

void F_PriorityFindMin(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Reads without removing: SetSlot copies the value, and the queue is unchanged.
    if (CDS_Priority* p = PriorityArg(args)) SetSlot(result, p->FindMin());
}

void F_PriorityFindMax(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* p = PriorityArg(args)) SetSlot(result, p->FindMax());
}

// Unlike the other kinds, the legacy flag is the third argument as a truth
// value, so 0.7 counts as true here.
void F_PriorityRead(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    CDS_Priority* p = PriorityArg(args);
    if (p == nullptr) return;
    const char* text = Arg_GetString(args, 1);
    // The argc test comes first, so argument 2 is not touched in a call with two arguments.
    p->Read(text, argc > 2 && Arg_GetBool(args, 2));
}

} // namespace

namespace DsBuiltin {

// The order of these calls is part of the contract, since compiled code and bytecode refer to
// built-ins by index. Inserting, removing or moving a line shifts the index of those after it.
void RegisterStacks()
{
    constexpr DsKind K = DS_KIND_STACK;
    Function_Add("ds_stack_create", Counted<F_Create<CDS_Stack, K>, 0, 0>, 0, true);
    Function_Add("ds_stack_destroy", Counted<F_Destroy<K>, 1, 1>, 1, true);
    Function_Add("ds_stack_clear", Counted<F_Clear<CDS_Stack, K>, 1, 1>, 1, true);
    Function_Add("ds_stack_copy", Counted<F_Copy<CDS_Stack, K>, 2, 2>, 2, true);
    Function_Add("ds_stack_size", Counted<F_Size<CDS_Stack, K>, 1, 1>, 1, true);
    Function_Add("ds_stack_empty", Counted<F_Empty<CDS_Stack, K>, 1, 1>, 1, true);
    // Takes the handle and then as many values as the script likes: the bounds 1 and -1 ask for at
    // least the handle and set no upper limit.
    Function_Add("ds_stack_push", Counted<F_StackPush, 1, -1>, -1, true);
    Function_Add("ds_stack_pop", Counted<F_StackPop, 1, 1>, 1, true);
    Function_Add("ds_stack_top", Counted<F_StackTop, 1, 1>, 1, true);
    Function_Add("ds_stack_write", Counted<F_Write<CDS_Stack, K>, 1, 1>, 1, true);
    // Accepts two or three arguments, the third being the optional legacy flag, while the declared
    // count stays at two.
    Function_Add("ds_stack_read", Counted<F_Read<CDS_Stack, K>, 2, 3>, 2, true);
}

// Mirrors the stack group through the same templates. Only adding, removing and peeking have
// functions of their own, as a queue can be read at both ends.
void RegisterQueues()
{
    constexpr DsKind K = DS_KIND_QUEUE;
    Function_Add("ds_queue_create", Counted<F_Create<CDS_Queue, K>, 0, 0>, 0, true);
    Function_Add("ds_queue_destroy", Counted<F_Destroy<K>, 1, 1>, 1, true);
    Function_Add("ds_queue_clear", Counted<F_Clear<CDS_Queue, K>, 1, 1>, 1, true);
    Function_Add("ds_queue_copy", Counted<F_Copy<CDS_Queue, K>, 2, 2>, 2, true);
    Function_Add("ds_queue_size", Counted<F_Size<CDS_Queue, K>, 1, 1>, 1, true);
    Function_Add("ds_queue_empty", Counted<F_Empty<CDS_Queue, K>, 1, 1>, 1, true);
    Function_Add("ds_queue_enqueue", Counted<F_QueueEnqueue, 1, -1>, -1, true);
    Function_Add("ds_queue_dequeue", Counted<F_QueueDequeue, 1, 1>, 1, true);
    Function_Add("ds_queue_head", Counted<F_QueueHead, 1, 1>, 1, true);
    Function_Add("ds_queue_tail", Counted<F_QueueTail, 1, 1>, 1, true);
    Function_Add("ds_queue_write", Counted<F_Write<CDS_Queue, K>, 1, 1>, 1, true);
    Function_Add("ds_queue_read", Counted<F_Read<CDS_Queue, K>, 2, 3>, 2, true);
}

void RegisterPriorities()
{
    constexpr DsKind K = DS_KIND_PRIORITY;
    Function_Add("ds_priority_create", Counted<F_Create<CDS_Priority, K>, 0, 0>, 0, true);
    Function_Add("ds_priority_destroy", Counted<F_Destroy<K>, 1, 1>, 1, true);
    Function_Add("ds_priority_clear", Counted<F_Clear<CDS_Priority, K>, 1, 1>, 1, true);
    Function_Add("ds_priority_copy", Counted<F_Copy<CDS_Priority, K>, 2, 2>, 2, true);
    Function_Add("ds_priority_size", Counted<F_Size<CDS_Priority, K>, 1, 1>, 1, true);
    Function_Add("ds_priority_empty", Counted<F_Empty<CDS_Priority, K>, 1, 1>, 1, true);
    Function_Add("ds_priority_add", Counted<F_PriorityAdd, 3, 3>, 3, true);
    Function_Add("ds_priority_change_priority", Counted<F_PriorityChange, 3, 3>, 3, true);
    Function_Add("ds_priority_find_priority", Counted<F_PriorityFind, 2, 2>, 2, true);
    Function_Add("ds_priority_delete_value", Counted<F_PriorityDeleteValue, 2, 2>, 2, true);
    Function_Add("ds_priority_delete_min", Counted<F_PriorityDeleteMin, 1, 1>, 1, true);
    Function_Add("ds_priority_find_min", Counted<F_PriorityFindMin, 1, 1>, 1, true);
    Function_Add("ds_priority_delete_max", Counted<F_PriorityDeleteMax, 1, 1>, 1, true);
    Function_Add("ds_priority_find_max", Counted<F_PriorityFindMax, 1, 1>, 1, true);
    Function_Add("ds_priority_write", Counted<F_Write<CDS_Priority, K>, 1, 1>, 1, true);
    // Uses its own reader and not the shared F_Read template, because the legacy flag is judged
    // differently for this kind.
    Function_Add("ds_priority_read", Counted<F_PriorityRead, 2, 3>, 2, true);
}

} // namespace DsBuiltin
