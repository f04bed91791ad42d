// The built-ins over the instance commands and the collision queries: they
// read the arguments, call Run_Instance / Run_Collision and convert the
// result. Instance results are instance references, noone (-4) for none.

#include "engine/Files/Run/Run_Functions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/Run_Collision.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Run/Run_Instance.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/Files/Variable/Variable_Targets.h"

// Read here while the functions are registered, so a change made after Command_RegisterFunctions
// neither adds nor removes position_change.
bool Function_DeprecatedEnabled = false;

using namespace BuiltinSupport;

namespace {

// Tells real instances from null and from other kinds of object that may arrive as self or other.
// Code that reads instance fields such as m_ID goes through this test first.
bool IsInstance(const CInstance* instance)
{
    return instance != nullptr && instance->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// Scripts receive the instance's id in a reference, not the pointer. Null becomes the plain number
// Target_Noone, so a query that found nothing can hand its result straight to this function.
void SetInstance(RValue& result, const CInstance* instance)
{
    if (instance == nullptr) {
        SetNumber(&result, Target_Noone);
    } else {
        SetRef(&result, RefType_Instance, instance->m_ID);
    }
}

// A caller that is not an instance has no space of its own to ask for, so its queries run in space
// 0.
int32_t SpaceOf(const CInstance* self)
{
    return IsInstance(self) ? Collision_SpaceOf(self) : 0;
}

// A target as the queries take it: self and other become their ids.
int32_t ResolveTarget(int32_t target, CInstance* self, CInstance* other)
{
    // When self is not an instance the target becomes noone instead of an id read from the wrong
    // kind of object. The same holds for other on the next line; any remaining value, such as an
    // object index, passes through unchanged.
    if (target == Target_Self) return IsInstance(self) ? self->m_ID : Target_Noone;
    if (target == Target_Other) return IsInstance(other) ? other->m_ID : Target_Noone;
    return target;
}

// The targets an argument names: one, or each element of an array. One
// target, and the short arrays of object types that movers pass every
// frame, are held in place: the queries run every frame and a heap block
// per call would cost more than many of them.
class TargetList {
public:
    TargetList(RValue* args, int i, CInstance* self, CInstance* other)
    {
        // An array value whose pointer is null is not read as an array; it goes to the
        // single-target branch below.
        if (args[i].Kind() == KIND_ARRAY && args[i].pArray != nullptr) {
            RValueArray* array = args[i].pArray;
            // A length of zero or less makes an empty range, so the loop over the targets runs no
            // query at all.
            const int32_t n = array->length > 0 ? array->length : 0;
            int32_t* into = held_;
            // Sixteen targets still fit in held_, a seventeenth moves the whole list to many_. The
            // vector gets its final size before data() is taken, because a later growth would
            // leave the pointer dangling.
            if (n > kHeld) {
                many_.resize(static_cast<size_t>(n));
                into = many_.data();
            }
            // Elements are resolved one by one, so self and other work inside an array just as
            // they do as a single argument.
            for (int32_t k = 0; k < n; ++k) into[k] = ResolveTarget(Arg_GetInt32(array->elements, k), self, other);
            first_ = into;
            count_ = static_cast<size_t>(n);
        } else {
            // Nothing else to set here: first_ and count_ start out describing exactly one target
            // in held_.
            held_[0] = ResolveTarget(Arg_GetInt32(args, i), self, other);
        }
    }
    // Copying is ruled out because first_ may point into the object's own held_; a copied pointer
    // would still refer to the source object's buffer.
    TargetList(const TargetList&) = delete;
    TargetList& operator=(const TargetList&) = delete;

    const int32_t* begin() const { return first_; }
    const int32_t* end() const { return first_ + count_; }

private:
    // Raising this enlarges the object on the stack of each query call, since held_ is stored
    // inside it.
    static constexpr int32_t kHeld = 16;
    int32_t held_[kHeld] = {};
    std::vector<int32_t> many_;
    const int32_t* first_ = held_;
    size_t count_ = 1;
};

// Runs a query over every target of an argument: the first match, or with
// a list every match once.
template <typename Query>
CInstance* OverTargets(const TargetList& targets, CollisionMatches* list, Query query)
{
    // Targets are asked in the order given. Without a list the first target with a match wins,
    // even if a later one has a nearer instance.
    for (int32_t target : targets) {
        if (list == nullptr) {
            if (CInstance* found = query(target, nullptr)) return found;
            continue;
        }
        // Each target fills a fresh list, which is then merged. An instance can match two targets,
        // for example its own id and its object: matches 1, 2 followed by 2, 3 end up as 1, 2, 3.
        CollisionMatches more;
        query(target, &more);
        for (CInstance* instance : more) {
            // The search is linear, so the cost of merging grows with the number of matches
            // already held. It keeps the order of first appearance, which unordered lists and ties
            // in ordered ones depend on.
            if (std::find(list->begin(), list->end(), instance) == list->end()) list->push_back(instance);
        }
    }
    // Reached with nothing found, or after a list was filled; in list form the callers use the
    // list and not this null.
    return nullptr;
}

// The _list forms: matches appended to the ds_list (ordered by distance
// from (x, y) when asked); the result is how many were added.
void FillList(RValue& result, RValue* args, int listArg, CollisionMatches& matches, double x, double y)
{
    // Set before the handle is looked up, so a bad list handle leaves the count at 0.
    SetNumber(&result, 0);
    const int32_t index = DsHandle_Resolve(args, listArg, DS_KIND_LIST, true);
    if (index < 0) return;
    CDS_List* list = DsList_Get(index);
    if (list == nullptr) return;
    // The ordering flag is read from the argument right after the list, so callers pass only the
    // position of the list.
    if (Arg_GetBool(args, listArg + 1)) {
        auto distance = [x, y](const CInstance* i) {
            // Measured to the instance's own position, not to the nearest edge of its shape. The
            // square root is left out because it does not change the order: from (0, 0), an
            // instance at (3, 4) gives 25 and comes after one at (0, 4) with 16.
            const double dx = i->i_x - x, dy = i->i_y - y;
            return dx * dx + dy * dy;
        };
        // The stable sort leaves instances at equal distance in the order the queries found them,
        // so the result is repeatable. Only the new matches are sorted; entries the list already
        // had stay in front.
        std::stable_sort(matches.begin(), matches.end(),
                         [&](const CInstance* a, const CInstance* b) { return distance(a) < distance(b); });
    }
    for (const CInstance* instance : matches) {
        RValue ref{};
        SetRef(&ref, RefType_Instance, instance->m_ID);
        list->Add(ref);
    }
    // Counts the matches of this call and not the length of the list, which may have held entries
    // before.
    SetNumber(&result, static_cast<double>(matches.size()));
}

// ---- creation --------------------------------------------------------------------------------

// The optional fifth argument: a struct, or undefined for none.
bool VarsArgument(int argc, RValue* args, const char* name, ZQObjectBase** vars)
{
    *vars = nullptr;
    // The count is tested first, since args[4] exists only when five arguments were passed. An
    // explicit undefined means the same as leaving the argument out.
    if (argc < 5 || args[4].Kind() == KIND_UNDEFINED || args[4].Kind() == KIND_UNSET) return true;
    if (args[4].Kind() != KIND_STRUCT || args[4].pObj == nullptr) {
        ReportRuntimeError("argument 5 needs to be a struct");
        (void)name;
        // False means the error has been reported and the caller must return without creating
        // anything; its result is already noone.
        return false;
    }
    *vars = args[4].pObj;
    return true;
}

void F_InstanceCreateDepth(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Noone is stored first, so each early return below leaves a valid answer for the script.
    SetNumber(&result, Target_Noone);
    // The function is registered with a count of -1 because the struct is optional, so the lower
    // limit is checked here before any argument is read.
    if (argc < 4) {
        ReportRuntimeError("Insufficient arguments for instance_create_depth");
        return;
    }
    ZQObjectBase* vars = nullptr;
    if (!VarsArgument(argc, args, "instance_create_depth", &vars)) return;
    const float x = Arg_GetFloat(args, 0);
    const float y = Arg_GetFloat(args, 1);
    const int32_t depth = Arg_GetInt32(args, 2);
    SetInstance(result, Instance_CreateDepth(Arg_GetInt32(args, 3), x, y, depth, nullptr, vars));
}

void F_InstanceCreateLayer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetNumber(&result, Target_Noone);
    if (argc < 4) {
        ReportRuntimeError("Insufficient arguments for instance_create_layer");
        return;
    }
    ZQObjectBase* vars = nullptr;
    if (!VarsArgument(argc, args, "instance_create_layer", &vars)) return;
    const float x = Arg_GetFloat(args, 0);
    const float y = Arg_GetFloat(args, 1);
    // The object is the fourth argument and the layer the third, though the create calls below
    // take the object first.
    const int32_t object = Arg_GetInt32(args, 3);
    // A string selects the layer by name and any other kind is read as a layer id. A text such as
    // "5" is therefore looked up as a name, not as layer 5.
    CInstance* made = args[2].Kind() == KIND_STRING
                          ? Instance_CreateLayerName(object, x, y, Arg_GetString(args, 2), nullptr, vars)
                          : Instance_CreateLayerId(object, x, y, Arg_GetInt32(args, 2), nullptr, vars);
    SetInstance(result, made);
}

// ---- change, destruction, counting ------------------------------------------------------------

void F_InstanceChange(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    // The instance to change is self; the script passes only the new object and the flag.
    Instance_Change(self, Arg_GetInt32(args, 0), Arg_GetBool(args, 1));
}

void F_PositionChange(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    Position_Change(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetInt32(args, 2), Arg_GetBool(args, 3));
}

// instance_destroy([target [, run Destroy event]]): self without a target.
void F_InstanceDestroy(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    SetNumber(&result, 0);
    if (!Arg_CheckCount(argc, 0, 2)) return;
    // Without arguments self is destroyed directly, and no argument is read.
    if (argc == 0) {
        Instance_DestroyWithEvents(self);
        return;
    }
    // With one argument the flag is true, and the short circuit keeps args[1] from being read when
    // it was not passed. The target goes on unresolved together with self and other, unlike in the
    // queries below, which call ResolveTarget first.
    Instance_Destroy(self, other, Arg_GetInt32(args, 0), argc < 2 || Arg_GetBool(args, 1));
}

void F_PositionDestroy(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    Position_Destroy(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
}

void F_InstanceNearest(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // Nearest and furthest take a single target; an array is not expanded here as it is in the
    // collision queries.
    const int32_t target = ResolveTarget(Arg_GetInt32(args, 2), self, other);
    SetInstance(result, Instance_Nearest(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), target));
}

void F_InstanceFurthest(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const int32_t target = ResolveTarget(Arg_GetInt32(args, 2), self, other);
    SetInstance(result, Instance_Furthest(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), target));
}

void F_InstanceNumber(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // The target is resolved first, so asking for self from something that is not an instance
    // counts noone.
    SetNumber(&result, Instance_Number(ResolveTarget(Arg_GetInt32(args, 0), self, other)));
}

void F_InstanceExists(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const uint32_t kind = args[0].Kind();
    bool exists = false;
    // An undefined or unset argument answers false at once instead of going through the number
    // conversion.
    if (kind != KIND_UNDEFINED && kind != KIND_UNSET) {
        exists = Instance_Exists(ResolveTarget(Arg_GetInt32(args, 0), self, other));
    }
    result.InitBool(exists);
}

// ---- rooms and the game ------------------------------------------------------------------------

void F_RoomGoto(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    Room_Goto(Arg_GetInt32(args, 0));
}

void F_RoomRestart(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetNumber(&result, 0);
    // Restarting is a change to the room that is already current, so it takes the same path as
    // room_goto.
    Room_Goto(Room_GetCurrent());
}

void F_RoomGotoNext(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetNumber(&result, 0);
    Room_GotoNext(Room_GetCurrent());
}

void F_RoomGotoPrevious(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetNumber(&result, 0);
    Room_GotoPrevious(Room_GetCurrent());
}

// game_end([exit code]).
void F_GameEnd(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetNumber(&result, 0);
    if (!Arg_CheckCount(argc, 0, 1)) return;
    const int32_t code = argc > 0 ? Arg_GetInt32(args, 0) : 0;
    // Written only when a code was passed: game_end() prints 0 but leaves an ExitCode set earlier
    // as it is.
    if (argc > 0) ExitCode = code;
    OutputConsole.Output("###game_end###%d\n", code);
    Game_End();
}

void F_GameRestart(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetNumber(&result, 0);
    Game_Restart();
}

// ---- movement --------------------------------------------------------------------------------

template <bool All>
void F_MoveBounce(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    // The template parameter is the only difference between the _all and _solid built-ins, and it
    // is handed on as the last argument. The contact and outside functions below are built the
    // same way.
    Instance_MoveBounce(self, Arg_GetBool(args, 0), All);
}

template <bool All>
void F_MoveContact(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    Instance_MoveContact(self, Arg_GetReal(args, 0), Arg_GetReal(args, 1), All);
}

template <bool All>
void F_MoveOutside(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    Instance_MoveOutside(self, Arg_GetReal(args, 0), Arg_GetReal(args, 1), All);
}

void F_MoveSnap(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    Instance_MoveSnap(self, Arg_GetReal(args, 0), Arg_GetReal(args, 1));
}

void F_MoveTowardsPoint(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    Instance_MoveTowardsPoint(self, Arg_GetReal(args, 0), Arg_GetReal(args, 1), Arg_GetReal(args, 2));
}

// ---- collision queries ---------------------------------------------------------------------------

// collision_point(x, y, target, precise, notme) and its _list form (…,
// list, ordered).
template <bool List>
void F_CollisionPoint(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    const bool precise = Arg_GetBool(args, 3), notMe = Arg_GetBool(args, 4);
    CollisionMatches matches;
    // The temporary TargetList lives until the end of this statement, which covers the whole
    // OverTargets call. Keeping a reference to it beyond that would leave it dangling.
    CInstance* found = OverTargets(TargetList(args, 2, self, other), List ? &matches : nullptr,
                                   [&](int32_t t, CollisionMatches* l) {
                                       return Collision_Point(self, x, y, t, precise, notMe, l);
                                   });
    // Chosen at compile time, because arguments 5 and 6 are there only in the seven-argument form.
    // The plain form contains no code that reads them.
    if constexpr (List) {
        FillList(result, args, 5, matches, x, y);
    } else {
        SetInstance(result, found);
    }
}

// position_meeting(x, y, target): whether the point meets an instance.
void F_PositionMeeting(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    // Queried as precise and without leaving out self, so the calling instance can count as a
    // match. No list is passed, so the search stops at the first hit.
    const CInstance* found = OverTargets(TargetList(args, 2, self, other), nullptr, [&](int32_t t, CollisionMatches* l) {
        return Collision_Point(self, x, y, t, true, false, l);
    });
    result.InitBool(found != nullptr);
}

// collision_circle(x, y, r, target, precise, notme [, list, ordered]).
template <bool List>
void F_CollisionCircle(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // The radius takes the third place, which moves the target to index 3 and the two flags to 4
    // and 5.
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1), r = Arg_GetFloat(args, 2);
    const bool precise = Arg_GetBool(args, 4), notMe = Arg_GetBool(args, 5);
    CollisionMatches matches;
    CInstance* found = OverTargets(TargetList(args, 3, self, other), List ? &matches : nullptr,
                                   [&](int32_t t, CollisionMatches* l) {
                                       // A circle is passed as the ellipse inside its bounding
                                       // square: centre (100, 50) with radius 10 becomes the
                                       // corners (90, 40) and (110, 60).
                                       return Collision_Ellipse(self, x - r, y - r, x + r, y + r, t, precise, notMe, l);
                                   });
    if constexpr (List) {
        FillList(result, args, 6, matches, x, y);
    } else {
        SetInstance(result, found);
    }
}

// The four-coordinate queries: (x1, y1, x2, y2, target, precise, notme [,
// list, ordered]).
enum class Shape { Ellipse, Line, Rectangle };

// One body serves three shapes with and without a list, since their arguments are laid out alike.
// The shape is picked at compile time, so each instantiation contains a single collision call.
template <Shape S, bool List>
void F_CollisionBox(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const float x1 = Arg_GetFloat(args, 0), y1 = Arg_GetFloat(args, 1);
    const float x2 = Arg_GetFloat(args, 2), y2 = Arg_GetFloat(args, 3);
    const bool precise = Arg_GetBool(args, 5), notMe = Arg_GetBool(args, 6);
    // Used by the line and rectangle queries; the ellipse query takes no space argument.
    const int32_t space = SpaceOf(self);
    CollisionMatches matches;
    CInstance* found = OverTargets(TargetList(args, 4, self, other), List ? &matches : nullptr,
                                   [&](int32_t t, CollisionMatches* l) -> CInstance* {
                                       if constexpr (S == Shape::Ellipse) {
                                           return Collision_Ellipse(self, x1, y1, x2, y2, t, precise, notMe, l);
                                       } else if constexpr (S == Shape::Line) {
                                           return Collision_Line(self, x1, y1, x2, y2, space, t, precise, notMe, l);
                                       } else {
                                           return Collision_Rectangle(self, x1, y1, x2, y2, space, t, precise, notMe,
                                                                      l);
                                       }
                                   });
    if constexpr (List) {
        // Lines order by distance from their first end, the others from
        // their centre.
        const double ox = S == Shape::Line ? x1 : (static_cast<double>(x1) + x2) / 2.0;
        // Widening to double before the sum avoids float rounding in the middle point. A box from
        // y 10 to y 20 is measured from 15, a line with the same ends from 10.
        const double oy = S == Shape::Line ? y1 : (static_cast<double>(y1) + y2) / 2.0;
        // The list is at index 7 and its ordering flag at 8, which is why the list forms are
        // registered with nine arguments.
        FillList(result, args, 7, matches, ox, oy);
    } else {
        SetInstance(result, found);
    }
}

// instance_position(x, y, target [, list, ordered]).
template <bool List>
void F_InstancePosition(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    const int32_t space = SpaceOf(self);
    CollisionMatches matches;
    // This query gets self's space but not self, so the calling instance is not singled out from
    // the others.
    CInstance* found = OverTargets(TargetList(args, 2, self, other), List ? &matches : nullptr,
                                   [&](int32_t t, CollisionMatches* l) { return Instance_Position(x, y, space, t, l); });
    if constexpr (List) {
        FillList(result, args, 3, matches, x, y);
    } else {
        SetInstance(result, found);
    }
}

void F_PositionEmpty(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    // No target is taken from the script. The -3 is the same value place_empty passes when its
    // target is left out.
    const bool empty = Instance_Position(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), SpaceOf(self), -3, nullptr) ==
                       nullptr;
    result.InitBool(empty);
}

// instance_place(x, y, target [, list, ordered]).
template <bool List>
void F_InstancePlace(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    CollisionMatches matches;
    // Here self goes into the query, unlike in instance_position, because the test is made for
    // self as if it stood at (x, y).
    CInstance* found = OverTargets(TargetList(args, 2, self, other), List ? &matches : nullptr,
                                   [&](int32_t t, CollisionMatches* l) { return Instance_Place(self, x, y, t, l); });
    if constexpr (List) {
        FillList(result, args, 3, matches, x, y);
    } else {
        SetInstance(result, found);
    }
}

void F_PlaceMeeting(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    // Instance_PlaceMeeting answers with a bool while OverTargets stops on a pointer, so self is
    // returned as the sign of a match. The result says that something was met, not which instance.
    const CInstance* found = OverTargets(TargetList(args, 2, self, other), nullptr, [&](int32_t t, CollisionMatches*) {
        return Instance_PlaceMeeting(self, t, x, y) ? self : nullptr;
    });
    result.InitBool(found != nullptr);
}

// The target may be left out, so the count is checked here instead of by Arg_Exactly.
void F_PlaceEmpty(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 3)) return;
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    bool empty = true;
    if (argc < 3) {
        empty = Instance_PlaceEmpty(self, x, y, -3);
    } else {
        // Empty only if the place is empty for all targets; after the first occupied one the short
        // circuit skips the remaining tests. An array without elements gives true, whereas
        // place_meeting gives false for it.
        for (int32_t t : TargetList(args, 2, self, other)) empty = empty && Instance_PlaceEmpty(self, x, y, t);
    }
    result.InitBool(empty);
}

void F_PlaceFree(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result.InitBool(Instance_PlaceFree(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1)));
}

// ---- variables -------------------------------------------------------------------------------------

bool GetRoom(CInstance*, int32_t, RValue* out)
{
    // The value comes from Room_GetCurrent on each read; nothing assigned to the variable is
    // stored here.
    SetNumber(out, Room_GetCurrent());
    return true;
}

bool SetRoom(CInstance*, int32_t, const RValue* value)
{
    // Assigning to room is a request to change rooms and goes through the same call as room_goto.
    Room_Goto(TruncToInt32(Real(value)));
    return true;
}

bool GetAsyncLoad(CInstance*, int32_t, RValue* out)
{
    // A negative index means there is no map, and the script then reads the plain number -1. Index
    // 0 is a valid map and becomes a handle.
    if (EventContext.async_load < 0) {
        SetNumber(out, -1);
    } else {
        *out = DsHandle_Make(DS_KIND_MAP, EventContext.async_load);
    }
    return true;
}

// Gives null for anything that is not an instance. The timeline getters then answer with their
// defaults, and the setters ignore the value but still return true.
CInstance* AsTimelineHolder(CInstance* self)
{
    return IsInstance(self) ? self : nullptr;
}

// The timeline block reads as index -1, position 0 and speed 1 until it is
// made.
bool GetTimelineIndex(CInstance* self, int32_t, RValue* out)
{
    CInstance* i = AsTimelineHolder(self);
    // Reading does not make the block, so looking at the variable costs no memory on instances
    // without a timeline.
    SetNumber(out, i != nullptr && i->pPath != nullptr ? i->pPath->i_timelineindex : -1);
    return true;
}

bool SetTimelineIndex(CInstance* self, int32_t, const RValue* value)
{
    // The first write makes the block through EnsurePathState, so the pointer can be used without
    // a further test.
    if (CInstance* i = AsTimelineHolder(self)) i->EnsurePathState()->i_timelineindex = TruncToInt32(Real(value));
    return true;
}

bool GetTimelinePosition(CInstance* self, int32_t, RValue* out)
{
    CInstance* i = AsTimelineHolder(self);
    SetNumber(out, i != nullptr && i->pPath != nullptr ? i->pPath->i_timelineposition : 0.0);
    return true;
}

bool SetTimelinePosition(CInstance* self, int32_t, const RValue* value)
{
    // Goes through the instance's own method, whereas the index and the speed are written straight
    // into the block.
    if (CInstance* i = AsTimelineHolder(self)) i->SetTimelinePosition(static_cast<float>(Real(value)));
    return true;
}

bool GetTimelineSpeed(CInstance* self, int32_t, RValue* out)
{
    CInstance* i = AsTimelineHolder(self);
    // The default is 1 and not 0, so a script that multiplies the unset speed gets the value back
    // unchanged.
    SetNumber(out, i != nullptr && i->pPath != nullptr ? i->pPath->i_timelinespeed : 1.0);
    return true;
}

bool SetTimelineSpeed(CInstance* self, int32_t, const RValue* value)
{
    if (CInstance* i = AsTimelineHolder(self)) i->EnsurePathState()->i_timelinespeed = static_cast<float>(Real(value));
    return true;
}

template <uint32_t Flag>
bool GetTimelineFlag(CInstance* self, int32_t, RValue* out)
{
    CInstance* i = AsTimelineHolder(self);
    // The flags are kept in m_Instflags on the instance and not in the timeline block, so no test
    // of pPath is needed.
    SetNumber(out, i != nullptr && (i->m_Instflags & Flag) != 0 ? 1.0 : 0.0);
    return true;
}

template <uint32_t Flag>
bool SetTimelineFlag(CInstance* self, int32_t, const RValue* value)
{
    CInstance* i = AsTimelineHolder(self);
    if (i == nullptr) return true;
    // The value is rounded before the test, so 0.3 switches the flag off and 0.7 switches it on.
    // Negative values such as -1 also count as on.
    if (RoundFloat(Real(value)) != 0.0) {
        // The block is made before the flag is set, so a flag switched on here comes with the
        // timeline state it refers to. Clearing needs no block and makes none.
        i->EnsurePathState();
        i->m_Instflags |= Flag;
    } else {
        i->m_Instflags &= ~Flag;
    }
    return true;
}

} // namespace

void Command_RegisterFunctions()
{
    // Functions registered with -1 take a varying number of arguments and check the count
    // themselves. For the others the number in Arg_Exactly and the registered count must agree,
    // and must cover the highest argument index the function reads.
    Function_Add("instance_create_depth", F_InstanceCreateDepth, -1, true);
    Function_Add("instance_create_layer", F_InstanceCreateLayer, -1, true);
    Function_Add("instance_change", Arg_Exactly<F_InstanceChange, 2>, 2, true);
    if (Function_DeprecatedEnabled) Function_Add("position_change", Arg_Exactly<F_PositionChange, 4>, 4, true);
    Function_Add("instance_destroy", F_InstanceDestroy, -1, true);
    Function_Add("position_destroy", Arg_Exactly<F_PositionDestroy, 2>, 2, true);
    Function_Add("instance_nearest", Arg_Exactly<F_InstanceNearest, 3>, 3, true);
    Function_Add("instance_furthest", Arg_Exactly<F_InstanceFurthest, 3>, 3, true);
    Function_Add("instance_number", Arg_Exactly<F_InstanceNumber, 1>, 1, true);
    Function_Add("instance_exists", Arg_Exactly<F_InstanceExists, 1>, 1, true);
    Function_Add("room_goto", Arg_Exactly<F_RoomGoto, 1>, 1, true);
    Function_Add("room_restart", Arg_Exactly<F_RoomRestart, 0>, 0, true);
    Function_Add("room_goto_next", Arg_Exactly<F_RoomGotoNext, 0>, 0, true);
    Function_Add("room_goto_previous", Arg_Exactly<F_RoomGotoPrevious, 0>, 0, true);
    Function_Add("game_end", F_GameEnd, -1, true);
    Function_Add("game_restart", Arg_Exactly<F_GameRestart, 0>, 0, true);
    Function_Add("move_bounce_all", Arg_Exactly<F_MoveBounce<true>, 1>, 1, true);
    Function_Add("move_bounce_solid", Arg_Exactly<F_MoveBounce<false>, 1>, 1, true);
    Function_Add("move_contact_all", Arg_Exactly<F_MoveContact<true>, 2>, 2, true);
    Function_Add("move_contact_solid", Arg_Exactly<F_MoveContact<false>, 2>, 2, true);
    Function_Add("move_outside_all", Arg_Exactly<F_MoveOutside<true>, 2>, 2, true);
    Function_Add("move_outside_solid", Arg_Exactly<F_MoveOutside<false>, 2>, 2, true);
    Function_Add("move_snap", Arg_Exactly<F_MoveSnap, 2>, 2, true);
    Function_Add("move_towards_point", Arg_Exactly<F_MoveTowardsPoint, 3>, 3, true);

    Function_Add("collision_point", Arg_Exactly<F_CollisionPoint<false>, 5>, 5, true);
    // List forms take two arguments more than their plain forms, the list and the ordering flag:
    // seven against five here, and nine against seven for the four-coordinate shapes.
    Function_Add("collision_point_list", Arg_Exactly<F_CollisionPoint<true>, 7>, 7, true);
    Function_Add("position_meeting", Arg_Exactly<F_PositionMeeting, 3>, 3, true);
    Function_Add("collision_circle", Arg_Exactly<F_CollisionCircle<false>, 6>, 6, true);
    Function_Add("collision_circle_list", Arg_Exactly<F_CollisionCircle<true>, 8>, 8, true);
    Function_Add("collision_ellipse", Arg_Exactly<F_CollisionBox<Shape::Ellipse, false>, 7>, 7, true);
    Function_Add("collision_ellipse_list", Arg_Exactly<F_CollisionBox<Shape::Ellipse, true>, 9>, 9, true);
    Function_Add("collision_line", Arg_Exactly<F_CollisionBox<Shape::Line, false>, 7>, 7, true);
    Function_Add("collision_line_list", Arg_Exactly<F_CollisionBox<Shape::Line, true>, 9>, 9, true);
    Function_Add("collision_rectangle", Arg_Exactly<F_CollisionBox<Shape::Rectangle, false>, 7>, 7, true);
    Function_Add("collision_rectangle_list", Arg_Exactly<F_CollisionBox<Shape::Rectangle, true>, 9>, 9, true);
    Function_Add("instance_position", Arg_Exactly<F_InstancePosition<false>, 3>, 3, true);
    Function_Add("instance_position_list", Arg_Exactly<F_InstancePosition<true>, 5>, 5, true);
    Function_Add("position_empty", Arg_Exactly<F_PositionEmpty, 2>, 2, true);
    Function_Add("instance_place", Arg_Exactly<F_InstancePlace<false>, 3>, 3, true);
    Function_Add("instance_place_list", Arg_Exactly<F_InstancePlace<true>, 5>, 5, true);
    Function_Add("place_meeting", Arg_Exactly<F_PlaceMeeting, 3>, 3, true);
    Function_Add("place_empty", F_PlaceEmpty, -1, true);
    Function_Add("place_free", Arg_Exactly<F_PlaceFree, 2>, 2, true);
}

void Command_BindBuiltinVariables()
{
    Variable_BuiltIn_Bind("room", GetRoom, SetRoom);
    // Bound with a null setter, since the value comes from the event context and there is no
    // function here to assign it.
    Variable_BuiltIn_Bind("async_load", GetAsyncLoad, nullptr);
    Variable_BuiltIn_Bind("timeline_index", GetTimelineIndex, SetTimelineIndex);
    Variable_BuiltIn_Bind("timeline_position", GetTimelinePosition, SetTimelinePosition);
    Variable_BuiltIn_Bind("timeline_speed", GetTimelineSpeed, SetTimelineSpeed);
    // Running and loop share one getter and one setter template and differ only in the flag bit,
    // so a change in SetTimelineFlag affects both variables.
    Variable_BuiltIn_Bind("timeline_running", GetTimelineFlag<INSTANCE_FLAG_TIMELINE_RUNNING>,
                          SetTimelineFlag<INSTANCE_FLAG_TIMELINE_RUNNING>);
    Variable_BuiltIn_Bind("timeline_loop", GetTimelineFlag<INSTANCE_FLAG_TIMELINE_LOOP>,
                          SetTimelineFlag<INSTANCE_FLAG_TIMELINE_LOOP>);
}
