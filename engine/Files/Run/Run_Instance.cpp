// Instance commands: creation, change, destruction, counting, room change
// requests, the end and the restart of the game, and simple movement.

#include "engine/Files/Run/Run_Instance.h"

#include <cmath>
#include <limits>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Run/Run_Collision.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_GameGlobals.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

// Target value that stands for the whole active list of CurrentRoom. Free passes it to
// Instance_PlaceEmpty for the againstAll form of the movement commands.
constexpr int32_t kTargetAll = -3;
// Targets from here up are instance ids and smaller ones are object indices. CountInstances looks
// an id up directly, while FindExtreme answers null for one.
constexpr int32_t kFirstInstanceId = 100000;
// Set as a group, together with m_pSequenceInstance, when FinishCreate is given an owner.
constexpr uint32_t kSequenceOwnedFlags = (1u << 16) | (1u << 17) | (1u << 23);
// Steps of a move to contact or outside when no maximum is given.
constexpr int64_t kDefaultMoveSteps = 1000;
constexpr int32_t kDebugMessageKind = 2;
constexpr double kPi = 3.14159265358979323846;

std::vector<int32_t> GameEndCodes;
// Kept apart from GameEndCodes.size() because -1 has its own meaning: Game_End has already taken
// the units. A game with no units has 0 until then.
int32_t GameEndCount = 0;
// Guards against re-entry: a game-end unit that itself ends the game comes back into Game_End,
// which must not start over.
bool GameEndRunning = false;
bool DebuggerRestarting = false;

// Checks the kind of the object and nothing about its state. Callers that must leave out dead or
// inactive instances also ask IsLive().
bool IsLiveInstance(const CInstance* instance)
{
    return instance != nullptr && instance->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// Callers must return when this is false, since the report can come back to them instead of
// unwinding.
bool RequireSelf(CInstance* self)
{
    if (IsLiveInstance(self)) return true;
    ReportRuntimeError("current self is not an instance");
    return false;
}

// Last stage of the three creation forms. The order matters: the owner is attached before any
// event can run, and vars are applied between Pre-Create and Create, so they overwrite what
// Pre-Create set and Create can read them. Null in gives null out, so a failed creation passes
// straight through.
CInstance* FinishCreate(CInstance* instance, ZQObjectBase* owner, ZQObjectBase* vars, bool createOnlyIfAllowed)
{
    if (instance == nullptr) return nullptr;
    if (owner != nullptr) {
        instance->m_Instflags |= kSequenceOwnedFlags;
        instance->m_pSequenceInstance = owner;
        // The instance has just gained a reference to owner, so the collector is told of it right
        // after the store.
        GC_WriteBarrier(instance, owner);
    }
    const bool allowed = Instance_PerformEvent(instance, instance, EventKind_PreCreate, 0);
    // A refused instance is still returned, not destroyed, but it has no vars, no
    // INSTANCE_FLAG_CREATED and no Create event. The depth form passes false and carries on
    // whatever Pre-Create answered.
    if (createOnlyIfAllowed && !allowed) return instance;
    Instance_ApplyVarStruct(instance, vars);
    instance->m_Instflags |= INSTANCE_FLAG_CREATED;
    Instance_PerformEvent(instance, instance, EventKind_Create, 0);
    return instance;
}

// The creation forms dereference CurrentRoom as soon as this returns true. The room is tested
// first and fails silently, so without a room even a missing object goes unreported.
bool ObjectReady(int32_t object)
{
    if (CurrentRoom == nullptr) return false;
    if (Object_Exists(object)) return true;
    ReportRuntimeError("Creating instance for non-existing object: %d", object);
    return false;
}

bool ContainsPoint(CInstance* instance, float x, float y)
{
    return instance->CollisionPoint(x, y, true);
}

// The active instances whose shapes contain the point, gathered first:
// what is done to each may create or move others.
std::vector<CInstance*> InstancesAt(float x, float y)
{
    std::vector<CInstance*> found;
    if (CurrentRoom == nullptr) return found;
    InstanceLinkList& active = CurrentRoom->m_Active;
    for (InstanceLink* link = active.sentinel.next; link != &active.sentinel; link = link->next) {
        CInstance* instance = link->instance;
        if (IsLiveInstance(instance) && instance->IsLive() && ContainsPoint(instance, x, y)) found.push_back(instance);
    }
    return found;
}

// Compares squared distances from the point to each instance's position, not to its shape, so no
// square root is needed: an offset of (3, 4) counts as 25. `better` is a strict comparison in both
// uses, so the first instance met wins a tie, and a NaN distance is never chosen. `start` must
// lose to every distance that should qualify.
template <typename Better>
CInstance* FindExtreme(float x, float y, int32_t target, double start, Better better)
{
    if (target >= kFirstInstanceId || CurrentRoom == nullptr) return nullptr;
    CInstance* best = nullptr;
    double bestDistance = start;
    auto consider = [&](CInstance* instance) {
        if (!IsLiveInstance(instance) || !instance->IsLive()) return;
        // Widened to double before squaring, as the square of a large float coordinate could
        // overflow a float.
        const double dx = static_cast<double>(instance->i_x) - x;
        const double dy = static_cast<double>(instance->i_y) - y;
        const double d = dx * dx + dy * dy;
        if (better(d, bestDistance)) {
            bestDistance = d;
            best = instance;
        }
    };
    if (target == kTargetAll) {
        InstanceLinkList& active = CurrentRoom->m_Active;
        for (InstanceLink* link = active.sentinel.next; link != &active.sentinel; link = link->next) {
            consider(link->instance);
        }
    } else if (const CObject* object = Object_Find(target)) {
        for (ObjectInstanceNode* n = object->m_InstancesRecursive.head; n != nullptr; n = n->next) consider(n->instance);
    }
    return best;
}

// Narrows to float before testing, so the place tested is exactly the one SetPosition would store.
bool Free(CInstance* self, double x, double y, bool againstAll)
{
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    return againstAll ? Instance_PlaceEmpty(self, fx, fy, kTargetAll) : Instance_PlaceFree(self, fx, fy);
}

// The step count of a move to contact or outside: 1000 without a maximum
// (0 or less, or NaN), else the maximum rounded half to even; a huge
// maximum is held at the int64 range instead of wrapping.
int64_t MoveSteps(double maximum)
{
    // Written as a negated comparison so that NaN also takes the default. A small positive maximum
    // does not: 0.4 rounds to 0 steps and the instance stays put, while 0 gives 1000. Halves go to
    // the even side, so 2.5 gives 2 and 3.5 gives 4.
    if (!(maximum > 0.0)) return kDefaultMoveSteps;
    const double rounded = std::nearbyint(maximum);
    return Real_ToInt64Saturated(rounded);
}

// Whether a coordinate stays as it is; one that is not a number stays so
// whatever step is added to it.
bool SameCoordinate(float next, float now)
{
    return next == now || (std::isnan(next) && std::isnan(now));
}

// Whether moving to (x, y) would leave the float position as it is. A step
// that is not a number (a NaN direction) leads to a position that is not one
// and then stays there, which == alone would never see.
bool Unmoved(const CInstance* self, double x, double y)
{
    return SameCoordinate(static_cast<float>(x), self->i_x) && SameCoordinate(static_cast<float>(y), self->i_y);
}

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

} // namespace

// ---- creation ------------------------------------------------------------------------------

CInstance* Instance_CreateDepth(int32_t object, float x, float y, int32_t depth, ZQObjectBase* owner,
                                ZQObjectBase* vars)
{
    if (!ObjectReady(object)) return nullptr;
    // The final false makes Create run even when Pre-Create was refused, unlike the two layer
    // forms.
    return FinishCreate(CurrentRoom->CreateInstanceAtDepth(x, y, depth, object), owner, vars, false);
}

CInstance* Instance_CreateLayerId(int32_t object, float x, float y, int32_t layerId, ZQObjectBase* owner,
                                  ZQObjectBase* vars)
{
    if (!ObjectReady(object)) return nullptr;
    // Looked up after ObjectReady, which guarantees a current room. A missing object is therefore
    // reported ahead of a missing layer.
    CLayer* layer = Layer_FindById(CurrentRoom, layerId);
    if (layer == nullptr) {
        ReportRuntimeError("instance_create_layer :: specified layer (%d) does not exist", layerId);
        return nullptr;
    }
    return FinishCreate(CurrentRoom->CreateInstanceOnLayer(x, y, layer, object), owner, vars, true);
}

CInstance* Instance_CreateLayerName(int32_t object, float x, float y, const char* layerName, ZQObjectBase* owner,
                                    ZQObjectBase* vars)
{
    if (!ObjectReady(object)) return nullptr;
    // A null name is treated as an empty one, here and in the message, where a null for %s would
    // be undefined behaviour.
    CLayer* layer = Layer_FindByName(CurrentRoom, layerName != nullptr ? layerName : "");
    if (layer == nullptr) {
        ReportRuntimeError("instance_create_layer :: specified layer \"%s\" does not exist",
                           layerName != nullptr ? layerName : "");
        return nullptr;
    }
    return FinishCreate(CurrentRoom->CreateInstanceOnLayer(x, y, layer, object), owner, vars, true);
}

// Writes through SetObjectVariable, then looks at what the slot holds to find methods that need
// rebinding. This changes vars too: once a method is bound to the instance it is no longer bound
// to vars, so applying the same struct again finds nothing to rebind in that method.
void Instance_ApplyVarStruct(CInstance* instance, ZQObjectBase* vars)
{
    if (instance == nullptr || vars == nullptr) return;
    Struct_ForEachMember(vars, [&](int32_t slot, const RValue& value) {
        RValue copy;
        copy.CopyConstruct(value);
        const bool written = SetObjectVariable(instance, slot, ARRAY_INDEX_WHOLE_VALUE, &copy);
        copy.Free();
        // A refused write skips just this member; the walk goes on with the next.
        if (!written) return;
        RValue* cell = instance->FindSlot(slot);
        // KIND_STRUCT covers more than methods, so the object's own kind is tested as well before
        // the cast below.
        if (cell == nullptr || cell->Kind() != KIND_STRUCT || cell->pObj == nullptr) return;
        if (cell->pObj->m_Kind != ZQOBJECT_KIND_METHOD) return;
        auto* method = static_cast<CScriptRef*>(cell->pObj);
        // A method bound to some other object, or to none, keeps its binding.
        if (method->m_BoundSelf.Kind() != KIND_STRUCT || method->m_BoundSelf.pObj != vars) return;
        // A method written inside the struct literal follows its values to
        // the instance: the instance gets its own copy, and the struct's
        // method is bound to the instance too.
        RValue rebound;
        ScriptRef_CopyBound(rebound, method, instance);
        SetObjectVariable(instance, slot, ARRAY_INDEX_WHOLE_VALUE, &rebound);
        rebound.Free();
        // The old binding is released before the value is initialised again, and the barrier
        // follows because the method now refers to the instance.
        method->m_BoundSelf.Free();
        method->m_BoundSelf.InitObject(instance);
        GC_WriteBarrier(method, instance);
    });
}

// ---- change and destruction ------------------------------------------------------------------

void Instance_Change(CInstance* instance, int32_t object, bool performEvents)
{
    if (!Object_Exists(object)) {
        ReportRuntimeError("Asking to change into non-existing object: %d", object);
        return;
    }
    if (!IsLiveInstance(instance)) {
        ReportRuntimeError("not an instance");
        return;
    }
    // Changing to the same object does nothing at all, even with performEvents: no Destroy and no
    // Create.
    if (instance->i_objectindex == object) return;
    // A change made from inside the instance's own Destroy event must not start that event again,
    // so the closing events are skipped while it runs.
    if (performEvents && (instance->m_Instflags & INSTANCE_FLAG_DESTROY_RUNNING) == 0) {
        Instance_PerformEvent(instance, instance, EventKind_Destroy, 0);
        Instance_PerformEvent(instance, instance, EventKind_CleanUp, 0);
    }
    // Sits between the two pairs of events so that Destroy and Clean Up run for the old object,
    // and Pre-Create and Create for the new one. The answer of Pre-Create is not used here.
    instance->ChangeObject(object);
    if (performEvents) {
        Instance_PerformEvent(instance, instance, EventKind_PreCreate, 0);
        Instance_PerformEvent(instance, instance, EventKind_Create, 0);
    }
}

void Position_Change(float x, float y, int32_t object, bool performEvents)
{
    // Checked before the gathering, so a missing object is reported even when no instance is at
    // the point.
    if (!Object_Exists(object)) {
        ReportRuntimeError("Asking to change into non-existing object: %d", object);
        return;
    }
    for (CInstance* instance : InstancesAt(x, y)) Instance_Change(instance, object, performEvents);
}

void Position_Destroy(float x, float y)
{
    for (CInstance* instance : InstancesAt(x, y)) instance->DestroyWithEvents();
}

// ---- counting and finding ---------------------------------------------------------------------

CInstance* Instance_Nearest(float x, float y, int32_t target)
{
    // The start value is compared with squared distances, so an instance further off than about
    // 1.8e19 (the square root of the largest float) is not found.
    return FindExtreme(x, y, target, std::numeric_limits<float>::max(), [](double d, double best) { return d < best; });
}

CInstance* Instance_Furthest(float x, float y, int32_t target)
{
    // Starts below zero so that an instance exactly on the point, at distance 0, still qualifies.
    return FindExtreme(x, y, target, -1.0, [](double d, double best) { return d > best; });
}

namespace {

// The live instances of the target, counted until there are `enough`: the
// count stops there, as an existence test needs no more. (Nothing the walk
// reads changes on the way, so a stopped count agrees with a full one up to
// `enough`.)
int32_t CountInstances(int32_t target, int32_t enough)
{
    if (CurrentRoom == nullptr) return 0;
    if (target == kTargetAll) {
        int32_t count = 0;
        InstanceLinkList& active = CurrentRoom->m_Active;
        for (InstanceLink* link = active.sentinel.next; link != &active.sentinel && count < enough;
             link = link->next) {
            if (IsLiveInstance(link->instance) && link->instance->IsLive()) ++count;
        }
        return count;
    }
    if (target >= kFirstInstanceId) {
        const CInstance* instance = FindInstanceById(target);
        return instance != nullptr && instance->IsLive() ? 1 : 0;
    }
    // Negative targets other than kTargetAll are not looked up and count as 0.
    const CObject* object = target >= 0 ? Object_Find(target) : nullptr;
    if (object == nullptr) return 0;
    // The visitors below are lambdas without captures, so their state travels through the void*
    // context. Each returns true while more instances are wanted.
    struct Tally {
        int32_t count;
        int32_t enough;
    } tally{0, enough};
    for (ObjectInstanceNode* n = object->m_InstancesRecursive.head; n != nullptr && tally.count < enough;
         n = n->next) {
        // An instance flagged INSTANCE_FLAG_OBJECT_CHANGE is left out of this listed count; the
        // visits to the pending changes for the target can still add it.
        if ((n->instance->m_Instflags & Instance_NotCountedFlags) == 0) ++tally.count;
    }
    // Needed because a visitor counts before it compares: with `enough` 1 already reached, one
    // more visit would make it 2.
    if (tally.count >= enough) return tally.count;
    PendingObjectChanges_VisitArray(
        target,
        [](CInstance* instance, void* context) {
            auto& t = *static_cast<Tally*>(context);
            if (instance->IsLive()) ++t.count;
            return t.count < t.enough;
        },
        &tally);
    if (tally.count >= enough) return tally.count;
    PendingObjectChanges_VisitSet(
        target,
        [](CInstance* instance, void* context) {
            auto& t = *static_cast<Tally*>(context);
            // Entries of the set must carry INSTANCE_FLAG_KEEP_ACTIVE as well as be live; for
            // entries of the array being live is sufficient.
            if ((instance->m_Instflags & INSTANCE_FLAG_KEEP_ACTIVE) != 0 && instance->IsLive()) ++t.count;
            return t.count < t.enough;
        },
        &tally);
    return tally.count;
}

} // namespace

int32_t Instance_Number(int32_t target)
{
    return CountInstances(target, std::numeric_limits<int32_t>::max());
}

bool Instance_Exists(int32_t target)
{
    return CountInstances(target, 1) >= 1;
}

// ---- rooms and the game ----------------------------------------------------------------------

void Room_Goto(int32_t room)
{
    // A pending abort or end of the game cannot be replaced by a room. A pending room or restart
    // can, and then the latest request wins.
    const int32_t pending = NewRoomCode.load(std::memory_order_relaxed);
    if (pending == NewRoomCode_Abort || pending == NewRoomCode_EndGame) {
        OutputConsole.Output("Unable to change room when exiting the game\n");
        return;
    }
    GameGlobals.transitionKind = 0;
    if (!Room_Exists(room)) {
        // The abort stands before the report, which does not return while
        // script exceptions are live.
        NewRoomCode.store(NewRoomCode_Abort);
        ReportRuntimeError("Unexisting room number: %d", room);
        return;
    }
    // This records a request and does not switch rooms, so the caller's code continues in the
    // current room.
    NewRoomCode.store(room);
}

void Room_GotoNext(int32_t current)
{
    // Tested before Room_Next, which is thus never asked for a room after the last. The abort is
    // stored ahead of the report for the same reason as in Room_Goto.
    if (current == Room_Last()) {
        NewRoomCode.store(NewRoomCode_Abort);
        ReportRuntimeError("Moving to next room after the last room.");
        return;
    }
    Room_Goto(Room_Next(current));
}

void Room_GotoPrevious(int32_t current)
{
    if (current == Room_First()) {
        NewRoomCode.store(NewRoomCode_Abort);
        ReportRuntimeError("Moving to previous room before the first room.");
        return;
    }
    Room_Goto(Room_Previous(current));
}

void Game_End()
{
    if (DebuggerRestarting || GameEndRunning) return;
    GameEndRunning = true;
    // The destructor clears the guard on every way out, including an exception thrown by a unit.
    struct Clear {
        ~Clear() { GameEndRunning = false; }
    } clear;
    // Taken first, so the units run once even when one of them fails.
    std::vector<int32_t> codes;
    // With a count of 0 or -1 the local list stays empty, so a repeated call runs no unit and goes
    // straight to the request at the end.
    if (GameEndCount > 0) codes.swap(GameEndCodes);
    GameEndCount = -1;
    // The units run with the global object as both self and other, as they belong to no instance.
    CInstance* global = Object_AsInstance(GlobalObject);
    for (int32_t index : codes) {
        CCode code(index, 0);
        RValue result{};
        result.kind = KIND_UNDEFINED;
        Code_ExecuteChecked(global, global, &code, &result, 0);
        result.Free();
    }
    // Stored after the units, so a unit that throws leaves the request unmade. The units are
    // already taken by then, and the next call makes the request without running them again.
    NewRoomCode.store(NewRoomCode_EndGame);
}

void Game_Restart()
{
    // Overwrites whatever request is pending, without the check that Room_Goto makes.
    NewRoomCode.store(NewRoomCode_Restart);
    if ((GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) == 0) {
        Debug_QueueMessage(kDebugMessageKind, "Game restarted");
    }
}

void Game_SetDebuggerRestarting(bool restarting)
{
    DebuggerRestarting = restarting;
}

void GameEnd_SetCodes(const std::vector<int32_t>& codes)
{
    // Replaces a count of -1 as well, so after this call Game_End has units to run again.
    GameEndCodes = codes;
    GameEndCount = static_cast<int32_t>(codes.size());
}

int32_t GameEnd_CodeCount()
{
    return GameEndCount;
}

const std::vector<int32_t>& GameEnd_Codes()
{
    // Empty once Game_End has swapped the units out.
    return GameEndCodes;
}

// ---- movement -------------------------------------------------------------------------------

void Instance_MoveBounce(CInstance* self, bool advanced, bool againstAll)
{
    if (!RequireSelf(self)) return;
    bool collided = false;
    // An instance that already overlaps something goes back to its previous position, and the
    // probes below start from there. This also counts as a collision for the advanced form.
    if (!Free(self, self->i_x, self->i_y, againstAll)) {
        self->SetPosition(self->i_xprevious, self->i_yprevious);
        collided = true;
    }
    const double x = self->i_x, y = self->i_y;
    if (!advanced) {
        const double hs = self->i_hspeed, vs = self->i_vspeed;
        // Each axis is probed alone to find which speed to reverse. With speeds (4, 3) at (100,
        // 100), if (104, 100) is blocked and (100, 103) is free, only the horizontal speed flips,
        // to -4. When both are blocked, both flip.
        const bool fx = Free(self, x + hs, y, againstAll);
        const bool fy = Free(self, x, y + vs, againstAll);
        if (!fx) {
            self->SetHSpeed(static_cast<float>(-hs));
            if (!fy) self->SetVSpeed(static_cast<float>(-vs));
        } else if (fy) {
            // Both axes are free alone, yet the combined step hits a corner, so both speeds are
            // reversed.
            if (!Free(self, x + hs, y + vs, againstAll)) {
                self->SetHSpeed(static_cast<float>(-hs));
                self->SetVSpeed(static_cast<float>(-vs));
            }
        } else {
            self->SetVSpeed(static_cast<float>(-vs));
        }
        return;
    }
    const double speed = self->i_speed;
    // The search works in steps of 10 degrees from the rounded direction: 47 becomes 50, and 45
    // becomes 40 because halves go to even.
    const double f = 10.0 * std::nearbyint(self->i_direction / 10.0);
    auto freeAt = [&](double degrees) {
        const double r = Radians(degrees);
        // The sine is subtracted because room y grows downwards while angles turn
        // counterclockwise.
        return Free(self, x + std::cos(r) * speed, y - std::sin(r) * speed, againstAll);
    };
    double a = f;
    // Turns one way until a direction is free, at most 350 degrees; the loop after it does the
    // same the other way. The two results are the edges of the blocked sector. The rounded
    // direction itself is not probed.
    for (int tries = 0; tries < 35; ++tries) {
        a -= 10.0;
        if (freeAt(a)) break;
        collided = true;
    }
    double b = f;
    for (int tries = 0; tries < 35; ++tries) {
        b += 10.0;
        if (freeAt(b)) {
            // Reached without a collision only if the start position and the first probe on each
            // side were all free. There is nothing to bounce off, so the direction stays as it
            // was.
            if (!collided) return;
            break;
        }
        collided = true;
    }
    // Mirrors the direction about the blocked sector. Heading 40 into a vertical wall whose free
    // edges are -90 and 90 gives -90 + 90 + 180 - 40 = 140. If no probe was free, a and b are f -
    // 350 and f + 350, and the result is f + 180, straight back.
    self->SetDirection(static_cast<float>(a + b + 180.0 - f));
}

void Instance_MoveContact(CInstance* self, double direction, double maximum, bool againstAll)
{
    if (!RequireSelf(self)) return;
    const double r = Radians(direction);
    // A step of length 1, with y negated because it grows downwards.
    const double dx = std::cos(r), dy = -std::sin(r);
    // An instance that already overlaps does not move; Instance_MoveOutside handles the opposite
    // case.
    if (!Free(self, self->i_x, self->i_y, againstAll)) return;
    const int64_t steps = MoveSteps(maximum);
    for (int64_t i = 0; i < steps; ++i) {
        const double nx = self->i_x + dx, ny = self->i_y + dy;
        // Far from the origin a unit step no longer changes a float
        // position; a huge maximum would then spin without end.
        if (Unmoved(self, nx, ny)) break;
        // Tested before moving, so the instance ends on the last free place. Going right from x =
        // 0 with everything from x = 5 blocked, it stops at 4.
        if (!Free(self, nx, ny, againstAll)) break;
        self->SetPosition(static_cast<float>(nx), static_cast<float>(ny));
    }
}

void Instance_MoveOutside(CInstance* self, double direction, double maximum, bool againstAll)
{
    if (!RequireSelf(self)) return;
    const double r = Radians(direction);
    const double dx = std::cos(r), dy = -std::sin(r);
    // Already free, so there is nothing to leave.
    if (Free(self, self->i_x, self->i_y, againstAll)) return;
    const int64_t steps = MoveSteps(maximum);
    for (int64_t i = 0; i < steps; ++i) {
        const double nx = self->i_x + dx, ny = self->i_y + dy;
        if (Unmoved(self, nx, ny)) break;
        // Moves first and tests afterwards, the reverse of Instance_MoveContact, because the
        // places on the way are expected to be blocked. If the steps run out, the instance stays
        // where the last one put it, still overlapping.
        self->SetPosition(static_cast<float>(nx), static_cast<float>(ny));
        if (Free(self, self->i_x, self->i_y, againstAll)) break;
    }
}

void Instance_MoveSnap(CInstance* self, double hs, double vs)
{
    if (!RequireSelf(self)) return;
    double x = self->i_x, y = self->i_y;
    // An axis whose grid size is 0, negative or NaN keeps its coordinate, which also avoids
    // dividing by zero. With a size of 16, 37 snaps to 32; the halfway points 40 and 56 go to 32
    // and 64, the even multiples.
    if (hs > 0.0) x = hs * std::nearbyint(x / hs);
    if (vs > 0.0) y = vs * std::nearbyint(y / vs);
    self->SetPosition(static_cast<float>(x), static_cast<float>(y));
}

void Instance_MoveTowardsPoint(CInstance* self, double x, double y, double speed)
{
    if (!RequireSelf(self)) return;
    // The offset to the point is first stored as the speed, which sets the direction; SetSpeed
    // then has to rescale it while keeping that direction, so it must come last. From (0, 0) to
    // (3, 4) at speed 10 the intended result is (6, 8).
    self->SetHSpeed(static_cast<float>(x - self->i_x));
    self->SetVSpeed(static_cast<float>(y - self->i_y));
    self->SetSpeed(static_cast<float>(speed));
}
