#pragma once
// Struct and array literals, constructors and a function's statics:
//
//   Value c = Struct({{collide_x, false}, {collide_y, true}});   {collide_x: false, collide_y: true}
//   Value a = Array(obj_onion, 5);                                [object 136, 5]
//   Value b = ConstArray(5, 1);                                   [5, 1], every element a constant
//   Value p = New(vec2, 3, 4);                                    new vec2(3, 4)
//   Value h = New(Value(Holder));                                 new Holder()  (Holder a variable)
//   Value s = statics([](const Value& s) { s[count] = 0; });      static count = 0;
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

// What one statics() call site keeps of the struct it found last: the unit
// and the engine's static-struct count it was found under, and the data
// load it was initialised in. While all three hold, GetStaticStruct would
// give the same struct again, already initialised, so the call reads it from
// here (every call of a function with statics does).
struct StaticsSite {
    ZQObjectBase* statics = nullptr;
    int32_t unitId = -1;
    uint64_t epoch = 0;
    uint64_t generation = 0;

    LH_KIT_INLINE bool Holds(int32_t id) const
    {
        return statics != nullptr && unitId == id && epoch == GetStaticStruct_Epoch() &&
               generation == References_Generation();
    }
};

} // namespace detail

// The running function's static struct; init runs on it the first time the
// function gets it (each call site keeps its own record, so pass a lambda,
// and call it from one function only). A call made while init still runs (a
// constructor whose statics construct one of its own values) gets the
// struct as init has left it so far, as the script's statics are made once.
// A struct of an earlier game in the process may have had the same address:
// the record keeps the game's count.
template <class Init>
Value statics(const Init& init)
{
    static detail::StaticsSite site;
    const int32_t id = Current.unit != nullptr ? Current.unit->id : -1;
    if (site.Holds(id)) [[likely]] return Value::Object(site.statics);
    // The count is read before the struct is asked for, so a change while
    // init runs is seen on the next call.
    const uint64_t epoch = GetStaticStruct_Epoch();
    ZQObjectBase* statics = GetStaticStruct(id);
    Value s = Value::Object(statics);
    if (statics == nullptr) return s;
    if (statics != site.statics || site.generation != References_Generation()) {
        // Recorded before init runs, so that a call init makes finds it made.
        site.statics = statics;
        site.generation = References_Generation();
        site.unitId = id;
        site.epoch = epoch;
        init(s);
    }
    site.unitId = id;
    site.epoch = epoch;
    return s;
}

} // namespace kit
