#pragma once
// The running unit of game code: its self and other, its stack-trace frame
// and its reference record. A unit's entry (Unit.h) makes its scope current
// for the unit's lifetime, so game code names variables and calls functions
// as its script does, without passing self along; a `with` statement moves
// self and other inside the scope. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "game/kit/Value.h"

struct FunctionRefInfo;

namespace kit {

struct Scope {
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    StackTraceFrame* frame = nullptr;
    const FunctionRefInfo* unit = nullptr; // null for event-style units
};

// The scope of the innermost running unit (all null outside game code). A
// value rather than a pointer to one: every variable access reads self, and
// one load of it is all the access pays for the scope.
extern Scope Current;

// Makes a unit's scope current for its lifetime, the outer one coming back
// on every exit.
class ScopeGuard {
public:
    ScopeGuard(CInstance* self, CInstance* other, StackTraceFrame* frame, const FunctionRefInfo* unit)
        : outer_(Current)
    {
        Current.self = self;
        Current.other = other;
        Current.frame = frame;
        Current.unit = unit;
    }
    ~ScopeGuard() { Current = outer_; }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    Scope outer_;
};

// The statement about to run is on this source line (stack traces and
// error texts show it).
inline void line(int32_t n)
{
    Current.frame->line = n;
}

inline ZQObjectBase* SelfObject()
{
    return Instance_AsObject(Current.self);
}
inline ZQObjectBase* OtherObject()
{
    return Instance_AsObject(Current.other);
}

// `self`, `other` and `global` where game code names them: as values (a
// struct value holding the object) and as targets of member access.
struct SelfTag {
    operator Value() const { return Value::Object(SelfObject()); }
    Member operator[](const Var& member) const;
};
struct OtherTag {
    operator Value() const { return Value::Object(OtherObject()); }
    Member operator[](const Var& member) const;
};
struct GlobalTag {
    operator Value() const;
    Member operator[](const Var& member) const;
};
inline constexpr SelfTag self{};
inline constexpr OtherTag other{};
inline constexpr GlobalTag global{};

} // namespace kit
