#pragma once
// Struct and array literals, constructors and a function's statics:
//
//   Value c = Struct({{collide_x, false}, {collide_y, true}});   {collide_x: false, collide_y: true}
//   Value a = Array(obj_onion, 5);                                [object 136, 5]
//   Value b = ConstArray(5, 1);                                   [5, 1], every element a constant
//   Value p = New(vec2, 3, 4);                                    new vec2(3, 4)
//   Value h = New(Value(Holder));                                 new Holder()  (Holder a variable)
//   Value s = statics([](const Value& s) { s[count] = 0; });      static count = 0;
//   Value s = statics(step, [](const Value& s) { ... });          the statics of function step
//
// While a literal is built the running self stays on the collector's root
// stack, so the new array or struct is seen as held by self. Main thread only.

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "game/kit/Calls.h"
#include "game/kit/References.h"
#include "game/kit/Scope.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

// One member of a struct literal.
struct Field {
    const Var& name;
    Value value;
};

// A new struct with the members in order.
Value Struct(std::initializer_list<Field> fields);

namespace detail {
// The array-literal built-in "@@NewQVLArray@@", called by its registry index.
extern const Builtin NewQVLArray;
// The `new` built-in "@@NewQVLObject@@".
extern const Builtin NewQVLObject;
} // namespace detail

// A new array holding copies of the elements in order ("@@NewQVLArray@@").
template <class... A>
Value Array(const A&... elements)
{
    GCRootsGuard root(SelfObject());
    return detail::NewQVLArray(elements...);
}

// A new array of constant elements, made directly from their values.
template <class... A>
Value ConstArray(const A&... elements)
{
    GCRootsGuard root(SelfObject());
    Value out;
    if constexpr (sizeof...(A) == 0) {
        Array_CreateFromArgs(&out.v, SelfObject(), 0);
    } else if constexpr ((std::is_same_v<A, Value> && ...)) {
        // Values already hold their cells, and keep them while the routine
        // stores its counted copies: it is shown bit copies of theirs.
        const RValue cells[] = {elements.v...};
        Array_CreateFromValues(&out.v, SelfObject(), static_cast<int>(sizeof...(A)), cells);
    } else {
        const Value held[] = {Value(elements)...};
        // The routine stores counted copies of the cells it is shown: bit
        // copies of held's, which keep their own references meanwhile.
        [&]<size_t... I>(std::index_sequence<I...>) {
            const RValue cells[] = {held[I].v...};
            Array_CreateFromValues(&out.v, SelfObject(), static_cast<int>(sizeof...(A)), cells);
        }(std::make_index_sequence<sizeof...(A)>());
    }
    return out;
}

// `new` on a constructor script: the new struct, the constructor run on it.
template <class... A>
Value New(const Script& constructor, const A&... arguments)
{
    return detail::NewQVLObject(Value(constructor), arguments...);
}

// `new` on a constructor a value holds (a variable's unbound function).
template <class... A>
Value New(const Value& constructor, const A&... arguments)
{
    return detail::NewQVLObject(constructor, arguments...);
}

namespace detail {

// What the kit keeps of one function's statics: the struct its init ran on,
// under the engine's static-struct count and the data load it was found in.
// While all three hold, GetStaticStruct would give the same struct again,
// already initialised. One record per function, whichever call site, unit
// or instantiation asks for it, so a function's init runs once, as the
// script's statics are made once.
struct FunctionStatics {
    ZQObjectBase* made = nullptr;
    uint64_t epoch = 0;
    uint64_t generation = 0;

    LH_KIT_INLINE bool Holds() const
    {
        return made != nullptr && epoch == GetStaticStruct_Epoch() && generation == References_Generation();
    }
};

// The records by function id less FunctionId_FirstScript; grown by
// StaticsRecord, which every first call of a function with statics takes.
extern FunctionStatics* StaticsRecords;
extern uint32_t StaticsRecordCount;
// The record of a function id of the game's functions (null below them).
FunctionStatics* StaticsRecord(int32_t id);

template <class Init>
Value StaticsOf(int32_t id, const Init& init)
{
    const uint32_t index = static_cast<uint32_t>(id - FunctionId_FirstScript);
    if (index < StaticsRecordCount) [[likely]] {
        const FunctionStatics& record = StaticsRecords[index];
        if (record.Holds()) [[likely]] return Value::Object(record.made);
    }
    // The count is read before the struct is asked for, so a change while
    // init runs is seen on the next call.
    const uint64_t epoch = GetStaticStruct_Epoch();
    ZQObjectBase* statics = GetStaticStruct(id);
    Value s = Value::Object(statics);
    FunctionStatics* record = statics != nullptr ? StaticsRecord(id) : nullptr;
    if (record == nullptr) return s;
    const bool fresh = statics != record->made || record->generation != References_Generation();
    // Recorded before init runs, so that a call init makes finds it made
    // (and gets the struct as init has left it so far). Init may add
    // records of other functions, so this one is not touched after it.
    record->made = statics;
    record->generation = References_Generation();
    record->epoch = epoch;
    if (fresh) init(s);
    return s;
}

} // namespace detail

// The running function's static struct; init runs on it the first time the
// function gets it in a load of the game, so a function asks once, with the
// init of all its statics (a later ask finds them made and runs none). The
// struct and its record belong to the function, not to the call site: an
// init shared by several functions makes each function's statics once. A
// struct of an earlier game in the process may have had the same address:
// the record keeps the game's count.
template <class Init>
Value statics(const Init& init)
{
    return detail::StaticsOf(Current.unit != nullptr ? Current.unit->id : -1, init);
}

// The statics of the function given, for a helper holding that function's
// body that other functions call too: the struct stays that one function's.
// Every call naming the function passes the same init.
template <class Init>
Value statics(const Script& function, const Init& init)
{
    return detail::StaticsOf(function.id(), init);
}

} // namespace kit
