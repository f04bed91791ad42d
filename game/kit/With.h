#pragma once
// The `with` statement: the body runs once for each instance (or struct) the
// target names, with self that instance and other the self before it;
// afterwards (on every exit, a script error unwinding included) self and
// other are what they were.
//
//   with(my_hitbox, [&] { hit = is_dead; });
//   with(obj_enemy, [&] { if (hp <= 0) return false; ...; return true; });   false stops the loop
//
// Main thread only.

#include <type_traits>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "game/kit/Scope.h"
#include "game/kit/Value.h"

namespace kit {

namespace detail {

// The iterator of one with statement, ended (list freed, self and other
// restored) however the statement is left.
class WithRun {
public:
    explicit WithRun(Scope& scope) : scope_(scope) {}
    ~WithRun() { WithEnd(&it_, &scope_.self, &scope_.other); }
    WithRun(const WithRun&) = delete;
    WithRun& operator=(const WithRun&) = delete;

    bool Begin(const Value& target) { return WithBegin(&it_, &scope_.self, &scope_.other, &target.v) > 0; }
    bool Next() { return WithNext(&it_, &scope_.self); }

private:
    Scope& scope_;
    WithIterator it_;
};

// A with statement on a struct (or an instance held as one): the body runs
// once, so no iterator list is made; self and other come back on every exit.
class WithObject {
public:
    WithObject(Scope& scope, ZQObjectBase* object) : scope_(scope), self_(scope.self), other_(scope.other)
    {
        scope.other = scope.self;
        scope.self = Object_AsInstance(object);
    }
    ~WithObject()
    {
        scope_.self = self_;
        scope_.other = other_;
    }
    WithObject(const WithObject&) = delete;
    WithObject& operator=(const WithObject&) = delete;

private:
    Scope& scope_;
    CInstance* self_;
    CInstance* other_;
};

// The instance a with statement on one instance id visits, or null; sets
// *none when the target visits nothing at all (noone, a gone instance, an
// object without instances). The other targets (objects, self, other, all,
// texts) take the full iterator.
inline CInstance* SingleInstanceTarget(const Value& target, bool* none)
{
    *none = false;
    const int kind = target.Kind();
    if (kind != KIND_NUMBER && kind != KIND_INT32 && kind != KIND_INT64 && kind != KIND_REF) return nullptr;
    const int32_t n = RValue_AsInt32(target.v);
    if (n == -4 || n == -9) {
        *none = true;
        return nullptr;
    }
    if (n < 100000) {
        // An object without instances, none waiting for an object change:
        // the iterator would find nothing to visit (every mover asks so of
        // the one-way platforms each step, in rooms that hold none).
        if (n >= 0 && PendingObjectChanges_Count() == 0) {
            const CObject* object = Object_Find(n);
            *none = object == nullptr || object->m_InstancesRecursive.count == 0;
        }
        return nullptr;
    }
    CInstance* instance = FindInstanceById(n);
    if (instance == nullptr || !instance->IsLive()) {
        *none = true;
        return nullptr;
    }
    return instance;
}

} // namespace detail

template <class Body>
void with(const Value& target, const Body& body)
{
    if (target.Kind() == KIND_STRUCT && target.v.pObj != nullptr) {
        const detail::WithObject run(Current, target.v.pObj);
        body();
        return;
    }
    // One instance (a box, an owner) is the common target: visited without
    // the iterator's list.
    bool none = false;
    if (CInstance* one = detail::SingleInstanceTarget(target, &none)) {
        const detail::WithObject run(Current, Instance_AsObject(one));
        body();
        return;
    }
    if (none) return;
    detail::WithRun run(Current);
    if (!run.Begin(target)) return;
    do {
        if constexpr (std::is_same_v<decltype(body()), bool>) {
            if (!body()) return;
        } else {
            body();
        }
    } while (run.Next());
}

} // namespace kit
