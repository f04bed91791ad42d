/*
 * Makes the root prototype on first need, creates structs that chain to it, and moves members
 * between variable slots when names get new slot numbers. Prototypes_InitRoot and JS_NewObject
 * both fall back on MakeRoot, and everything here shares one root pointer and the two slots found
 * for its names. JS_NewObject takes an existing root as it stands, so after the name table changes
 * Prototypes_InitRoot or Prototypes_RebindNames has to run to bring the slots up to date.
 */
#include "engine/Files/Code/Object/Prototypes.h"

#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/Struct_Text.h"
#include "engine/Files/Code/Object/GlobalObject.h"
#include "engine/Platform/MemoryManager.h"

ZQObjectBase* GlobalObject = nullptr;

namespace {

ZQObjectBase* g_Root = nullptr;
// -1 means not resolved yet; ToStringFunction returns null and Prototypes_MoveMembers skips a move
// while a slot is negative.
int32_t g_ToStringSlot = -1;
int32_t g_LengthSlot = -1;

} // namespace

void Prototypes_MoveMember(ZQObjectBase* object, int32_t from, int32_t to)
{
    const SlotMove move{from, to};
    Prototypes_MoveMembers(object, &move, 1);
}

void Prototypes_MoveMembers(ZQObjectBase* object, const SlotMove* moves, int32_t count)
{
    if (object == nullptr || object->varMap == nullptr) return;
    // Every member leaves its old slot before any lands on its new one: a
    // new slot may be one another member is still about to leave.
    std::vector<RValue> moved(static_cast<size_t>(count));
    // With moves 5 -> 6 and 6 -> 7, the first loop lifts both values out and the second stores
    // them at 6 and 7. Done one move at a time, the value from 5 would replace the one at 6 before
    // that had left.
    std::vector<bool> taken(static_cast<size_t>(count), false);
    for (int32_t i = 0; i < count; ++i) {
        const SlotMove& move = moves[i];
        if (move.from == move.to || move.from < 0 || move.to < 0) continue;
        SlotMap::Cell* entry = object->varMap->Find(move.from);
        if (entry == nullptr) continue;
        RValue* cell = entry->value;
        object->varMap->Remove(move.from);
        if (cell == nullptr) continue;
        moved[i] = *cell;
        taken[i] = true;
        // The reference now belongs to moved[i], so the cell is blanked before it goes back to the
        // pool and no longer names the value.
        cell->kind = KIND_UNDEFINED;
        cell->v64 = 0;
        RValuePool_Return(cell);
    }
    for (int32_t i = 0; i < count; ++i) {
        if (!taken[i]) continue;
        RValue* target = ZQObjectBase_GetOrCreateSlot(object, moves[i].to);
        if (target == nullptr) {
            // Without a target cell the member is lost, and the reference taken from its old cell
            // is released here.
            moved[i].FreeCounted();
            continue;
        }
        // The value moves with its reference; what the target held is released.
        target->FreeCounted();
        *target = moved[i];
        if (moved[i].Kind() == KIND_STRUCT || moved[i].Kind() == KIND_ACCESSOR) GC_WriteBarrier(object, moved[i].pObj);
    }
}

namespace {

ZQObjectBase* ToStringFunction()
{
    if (g_Root == nullptr || g_ToStringSlot < 0) return nullptr;
    const RValue* cell = g_Root->FindSlot(g_ToStringSlot);
    return cell != nullptr && cell->Kind() == KIND_STRUCT ? cell->pObj : nullptr;
}

ZQObjectBase* MakeRoot()
{
    ZQObjectBase* root = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_PROTOTYPE);
    root->m_Prototype = nullptr;
    GC_WriteBarrier(GlobalObject, root);
    // Kept for the process even before the global object exists.
    ObjectContainer_Add(root);
    root->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    root->m_ClassName = "struct";
    root->m_Kind = ZQOBJECT_KIND_PROTOTYPE;
    root->m_GetHook = g_ObjectStandardHooks.get;
    root->m_DeleteHook = g_ObjectStandardHooks.del;
    root->m_DefineHook = g_ObjectStandardHooks.define;
    // Set before the function below is created, so a nested request for the root would find this
    // one instead of making a second.
    g_Root = root;

    g_ToStringSlot = Code_Variable_FindOrAdd("toString");
    g_LengthSlot = Code_Variable_FindOrAdd("length");

    GCRootsGuard hold(root);
    ZQObjectBase* toString = Function_CreateNative(&Struct_ToText, 0, false);
    root->SetSlotObject(g_ToStringSlot, toString, MEMBER_FLAGS_RUNTIME);
    return root;
}

} // namespace

ZQObjectBase* Prototypes_InitRoot()
{
    if (g_Root == nullptr) return MakeRoot();
    Prototypes_RebindNames();
    return g_Root;
}

void JS_NewObject(RValue* result)
{
    ZQObjectBase* root = g_Root != nullptr ? g_Root : MakeRoot();
    result->flags = 0;
    MakeStructValue(result);
    ZQObjectBase* object = result->pObj;
    object->m_Prototype = root;
    GC_WriteBarrier(object, root);
    object->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    object->m_ClassName = "struct";
    object->m_GetHook = g_ObjectStandardHooks.get;
    object->m_DeleteHook = g_ObjectStandardHooks.del;
    object->m_DefineHook = g_ObjectStandardHooks.define;
}

int32_t Prototypes_ToStringSlot()
{
    return g_ToStringSlot;
}

int32_t Prototypes_LengthSlot()
{
    return g_LengthSlot;
}

void Prototypes_RebindNames()
{
    if (g_Root == nullptr) return;
    const int32_t toStringNow = Code_Variable_FindAny("toString");
    const int32_t lengthNow = Code_Variable_FindAny("length");
    if (toStringNow == g_ToStringSlot && lengthNow == g_LengthSlot) return;

    const int32_t toStringSlot = Code_Variable_FindOrAdd("toString");
    const int32_t lengthSlot = Code_Variable_FindOrAdd("length");
    Prototypes_MoveMember(g_Root, g_ToStringSlot, toStringSlot);
    g_ToStringSlot = toStringSlot;
    // The root's own member moves first and g_ToStringSlot is updated before this call, because
    // ToStringFunction finds the function through that slot. If "toString" went from 3 to 10 and
    // the variable still said 3, the lookup would miss and "length" would stay at its old slot.
    Prototypes_MoveMember(ToStringFunction(), g_LengthSlot, lengthSlot);
    g_LengthSlot = lengthSlot;
}

void Prototypes_ReleaseRoot()
{
    // Nothing is freed here: the root container still holds the object until it is let go of too.
    // The next use builds a new root and resolves both slots again.
    g_Root = nullptr;
    g_ToStringSlot = -1;
    g_LengthSlot = -1;
}
