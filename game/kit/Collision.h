#pragma once
// instance_place, place_meeting, instance_exists and collision_rectangle as
// game code calls them on its hot paths, once per instance and frame:
//
//   Value p = instance_place(x, y, obj_tumbo);   if (instance_exists(obj_tumbo)) ...
//   if (place_meeting(x, y, obj_shapes).Truth()) ...
//   collision_rectangle(l, t, r, b, obj_solid, false, true) != Value(noone)
//   const SelfBox box = self_bbox();             box.left, box.bottom ...
//
// With an object constant as the target, a running instance as self and
// numbers for the position, the engine's query runs at once, without the
// registry's argument copies and call frame: no such built-in keeps, changes
// or can fail on such arguments, so the result is the built-in's. So does
// place_meeting given a reference (an instance's, as a block's own solid is
// tested, or an object's) or an id:
//
//   if (place_meeting(Value(x) + hs, Value(y) + vs, solid).Truth()) ...
//
// Asked at
// self's own place (the built-in variables x and y themselves), the query
// takes self's position as it stands rather than reading it through the
// variables' getters. Every other call goes through the built-in itself.
// Main thread only.

#include <type_traits>

#include "game/kit/AssetRef.h"
#include "game/kit/Calls.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

namespace detail {

// The query with self and the numbers checked; false: the built-in serves it.
bool PlaceDirect(const Value& x, const Value& y, int32_t object, Value* found);
// The same at self's own place: x and y the built-in variables themselves.
bool PlaceHere(const Var& x, const Var& y, int32_t object, Value* found);
// The same for place_meeting: whether self there meets an instance of the object.
bool MeetingDirect(const Value& x, const Value& y, int32_t object, Value* met);
bool MeetingHere(const Var& x, const Var& y, int32_t object, Value* met);
// place_meeting with a value for the target: served for a reference or a
// whole number naming an object or an instance, as the built-in reads it.
bool MeetingValueDirect(const Value& x, const Value& y, const Value& target, Value* met);
bool ExistsDirect(int32_t object);
// collision_rectangle's query of self's space for the rectangle and object.
bool RectangleDirect(double x1, double y1, double x2, double y2, int32_t object, bool precise, bool notme,
                     Value* found);

} // namespace detail

// Whether each element of the array names an object without a listed
// instance, of its own or of a descendant: a collision query of those
// objects then finds nothing and leaves the collision trees as they are.
// False as well for an array it cannot judge so (an instance id, all, an
// empty array, any other value).
bool NoneListed(const Value& objects);

// A query at a place against an object, served by Here when asked at self's
// own place and by Direct for numbers, by the built-in otherwise.
template <bool (*Here)(const Var&, const Var&, int32_t, Value*),
          bool (*Direct)(const Value&, const Value&, int32_t, Value*)>
class DirectPlaceBuiltin : public Builtin {
public:
    explicit DirectPlaceBuiltin(const char* name) : Builtin(name) {}

    using Builtin::operator();
    // Asked at self's own place, the call is the direct query and no more:
    // the position's copies and the built-in's call stay out of line.
    template <class X, class Y>
    LH_KIT_INLINE Value operator()(const X& x, const Y& y, ObjectAsset what) const
    {
        Value answer;
        if constexpr (std::is_same_v<X, Var> && std::is_same_v<Y, Var>) {
            if (Here(x, y, what.index, &answer)) [[likely]] return answer;
        }
        Elsewhere(x, y, what, &answer);
        return answer;
    }

private:
    template <class X, class Y>
    [[gnu::noinline]] void Elsewhere(const X& x, const Y& y, ObjectAsset what, Value* answer) const
    {
        const Value vx = x, vy = y;
        if (Direct(vx, vy, what.index, answer)) [[likely]] return;
        *answer = Builtin::operator()(vx, vy, what);
    }
};

// instance_place(x, y, what).
class PlaceBuiltin : public DirectPlaceBuiltin<detail::PlaceHere, detail::PlaceDirect> {
public:
    PlaceBuiltin() : DirectPlaceBuiltin("instance_place") {}
};

// place_meeting(x, y, what).
class MeetingBuiltin : public DirectPlaceBuiltin<detail::MeetingHere, detail::MeetingDirect> {
public:
    MeetingBuiltin() : DirectPlaceBuiltin("place_meeting") {}

    using DirectPlaceBuiltin::operator();
    // A target held in a value (an instance's reference, an array of
    // objects, anything): the query at once where the value names one
    // object or instance, the built-in for the rest.
    template <class X, class Y>
    Value operator()(const X& x, const Y& y, const Value& what) const
    {
        const Value vx = x, vy = y;
        Value answer;
        if (detail::MeetingValueDirect(vx, vy, what, &answer)) [[likely]] return answer;
        return Builtin::operator()(vx, vy, what);
    }
};

// collision_rectangle(x1, y1, x2, y2, what, precise, notme): with reals
// for the corners and flags known to the caller, the query runs at once.
class RectangleBuiltin : public Builtin {
public:
    RectangleBuiltin() : Builtin("collision_rectangle") {}

    using Builtin::operator();
    Value operator()(double x1, double y1, double x2, double y2, ObjectAsset what, bool precise, bool notme) const
    {
        Value found;
        if (detail::RectangleDirect(x1, y1, x2, y2, what.index, precise, notme, &found)) [[likely]] return found;
        return Builtin::operator()(Value(x1), Value(y1), Value(x2), Value(y2), what, precise, notme);
    }
};

// Self's bounding box as reading bbox_left, bbox_top, bbox_right and
// bbox_bottom one after another gives it. For a running instance its box
// is brought up to date once, as each of those reads would bring it, and
// its edges taken as they read them: every mover's reach and a boss's search
// for solids ask all four each frame. Any other self takes those reads.
struct SelfBox {
    double left, top, right, bottom;
};
SelfBox self_bbox();

// instance_exists(what).
class ExistsBuiltin : public Builtin {
public:
    ExistsBuiltin() : Builtin("instance_exists") {}

    using Builtin::operator();
    Value operator()(ObjectAsset what) const
    {
        if (what.index >= 0) [[likely]] return detail::ExistsDirect(what.index);
        return Builtin::operator()(what);
    }
};

} // namespace kit
