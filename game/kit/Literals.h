#pragma once
// Struct and array literals, constructors and a function's statics:
//
//   Value c = Struct({{collide_x, false}, {collide_y, true}});   {collide_x: false, collide_y: true}
//   Value a = Array(obj_onion, 5);                                [object 136, 5]
//   Value b = ConstArray(5, 1);                                   [5, 1], every element a constant
//   Value p = New(vec2, 3, 4);                                    new vec2(3, 4)
//   Value s = statics([](const Value& s) { s[count] = 0; });      static count = 0;
//
// While a literal is built the running self stays on the collector's root
// stack, so the new array or struct is seen as held by self. Main thread only.

#include <cstddef>
#include <initializer_list>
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
    } else {
        const Value held[] = {Value(elements)...};
        // The routine reads the values by value, one after another.
        [&]<size_t... I>(std::index_sequence<I...>) {
            Array_CreateFromArgs(&out.v, SelfObject(), static_cast<int>(sizeof...(A)), held[I].v...);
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

// The running function's static struct; init runs on it the first time the
// function gets it (each call site keeps its own flag, so pass a lambda, and
// call it from one function only). A struct of an earlier game in the
// process may have had the same address: the flag keeps the game's count. A
// call made while init still runs (a constructor whose statics construct
// one of its own values) gets the struct as init has left it so far, as the
// script's statics are made once.
template <class Init>
Value statics(const Init& init)
{
    static ZQObjectBase* initialised = nullptr;
    static uint64_t initialisedIn = 0;
    ZQObjectBase* statics = GetStaticStruct(Current.unit != nullptr ? Current.unit->id : -1);
    Value s = Value::Object(statics);
    if (statics != nullptr && (statics != initialised || initialisedIn != References_Generation())) {
        initialised = statics;
        initialisedIn = References_Generation();
        init(s);
    }
    return s;
}

} // namespace kit
