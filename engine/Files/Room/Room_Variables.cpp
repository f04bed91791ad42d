/*
 * Implements built-in script variables as getter and setter functions that one binding function
 * ties to their names. Getters write a number, a string or a typed reference to out. The room
 * accessors go through CurrentRoom at each call: without a room the size and persistence getters
 * give -1, and the setters drop the value yet still return true. The layer and depth accessors
 * work on the instance obtained from self; depth and the layer setter return false when there is
 * none.
 */
#include "engine/Files/Room/Room_Variables.h"

#include <cmath>
#include <cstring>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/Platform/MemoryManager.h"

using namespace BuiltinSupport;

namespace {

constexpr int32_t RefType_Room = 0x1000003;
constexpr int32_t RefType_Layer = 0x8000006;
// The instance reference instance_id gives when no instance stands at the index.
constexpr int32_t kNoone = -4;

// ---- dispatch -------------------------------------------------------------------------

bool GetArgumentRelative(CInstance*, int32_t, RValue* out)
{
    SetNumber(out, EventContext.relative ? 1.0 : 0.0);
    return true;
}

// ---- the room -------------------------------------------------------------------------

bool GetRoomFirst(CInstance*, int32_t, RValue* out)
{
    SetRef(out, RefType_Room, Room_First());
    return true;
}

bool GetRoomLast(CInstance*, int32_t, RValue* out)
{
    SetRef(out, RefType_Room, Room_Last());
    return true;
}

bool GetRoomWidth(CInstance*, int32_t, RValue* out)
{
    SetNumber(out, CurrentRoom != nullptr ? CurrentRoom->m_Width : -1.0);
    return true;
}

bool SetRoomWidth(CInstance*, int32_t, const RValue* value)
{
    // The script's real number is rounded to a whole size before it is stored.
    if (CurrentRoom != nullptr) CurrentRoom->m_Width = RoundToInt32(Real(value));
    return true;
}

bool GetRoomHeight(CInstance*, int32_t, RValue* out)
{
    SetNumber(out, CurrentRoom != nullptr ? CurrentRoom->m_Height : -1.0);
    return true;
}

bool SetRoomHeight(CInstance*, int32_t, const RValue* value)
{
    if (CurrentRoom != nullptr) CurrentRoom->m_Height = RoundToInt32(Real(value));
    return true;
}

bool GetRoomCaption(CInstance*, int32_t, RValue* out)
{
    // A missing room and a room without a caption both read as an empty string, so scripts can't
    // tell them apart here.
    const char* caption = CurrentRoom != nullptr && CurrentRoom->m_Caption != nullptr ? CurrentRoom->m_Caption : "";
    RValue_AssignString(out, caption);
    return true;
}

bool SetRoomCaption(CInstance*, int32_t, const RValue* value)
{
    if (CurrentRoom == nullptr) return true;
    // The room owns its caption, so the old text is released before a duplicate of the new one
    // takes its place. The pointer is cleared in between because a value that is not a string
    // stores nothing: the caption then stays null, which the getter reads as empty.
    MemoryManager_Free(CurrentRoom->m_Caption);
    CurrentRoom->m_Caption = nullptr;
    if (value->Kind() == KIND_STRING) {
        const char* text = RValueString::Text(value->pStr);
        CurrentRoom->m_Caption = String_Duplicate(text != nullptr ? text : "");
    }
    return true;
}

bool GetRoomPersistent(CInstance*, int32_t, RValue* out)
{
    SetNumber(out, CurrentRoom != nullptr ? (CurrentRoom->m_Persistent ? 1.0 : 0.0) : -1.0);
    return true;
}

bool SetRoomPersistent(CInstance*, int32_t, const RValue* value)
{
    // The value is rounded first, with halves going to the even number, and then compared: 0.5
    // becomes 0 and gives false, 0.6 becomes 1 and gives true, and negative values give false.
    if (CurrentRoom != nullptr) CurrentRoom->m_Persistent = RoundHalfEven(Real(value)) > 0.5;
    return true;
}

// ---- the room's instances ----------------------------------------------------------------

bool GetInstanceCount(CInstance*, int32_t, RValue* out)
{
    SetNumber(out, CurrentRoom != nullptr ? CurrentRoom->m_Active.count : -1.0);
    return true;
}

bool GetInstanceId(CInstance*, int32_t index, RValue* out)
{
    // The fallback is written first, so a missing room or an index outside 0 to count - 1 leaves
    // through the early return with a valid answer in out.
    SetRef(out, RefType_Instance, kNoone);
    if (CurrentRoom == nullptr || index < 0 || index >= CurrentRoom->m_Active.count) return true;
    // The active list is linked, not indexed: the walk starts at the first link after the sentinel
    // and takes index steps, so index 2 ends on the third instance. The range check above keeps it
    // from running round to the sentinel, which stands for no instance. A script that reads every
    // index pays for a new walk each time.
    const InstanceLink* link = CurrentRoom->m_Active.sentinel.next;
    for (int32_t i = 0; i < index; ++i) link = link->next;
    SetRef(out, RefType_Instance, link->instance->m_ID);
    return true;
}

// ---- an instance's layer and depth ------------------------------------------------------

bool GetLayer(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    int32_t id = -1;
    // The flag is tested before m_LayerID is used, since the id alone does not prove that the
    // instance is on a layer. No instance, no layer and a dynamic layer all give a layer reference
    // of -1.
    if (instance != nullptr && (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) != 0) {
        const CLayer* layer = Layer_FindById(CurrentRoom, instance->m_LayerID);
        if (layer != nullptr && !layer->m_Dynamic) id = layer->m_ID;
    }
    SetRef(out, RefType_Layer, id);
    return true;
}

bool SetLayer(CInstance* self, int32_t, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // The incoming value is const, so the conversion works on a local copy.
    RValue argument = *value;
    const int32_t id = Arg_GetRefIndex(&argument, 0, RefType_Layer, INT32_MAX, nullptr, true, false);
    // Removal runs while m_LayerID still names the old layer; the new id is stored only
    // afterwards. An id that matches no layer is stored too, but the instance is then added
    // nowhere.
    Layer_RemoveInstance(CurrentRoom, instance);
    instance->m_LayerID = id;
    if (CLayer* layer = Layer_FindById(CurrentRoom, id)) Layer_AddInstanceToLayer(CurrentRoom, layer, instance, 0);
    return true;
}

bool GetOnUILayer(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    bool on = false;
    if (instance != nullptr && (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) != 0) {
        const CLayer* layer = Layer_FindById(CurrentRoom, instance->m_LayerID);
        // Unlike the layer getter, this does not turn dynamic layers away: the kind of layer alone
        // decides.
        on = layer != nullptr && (layer->m_Kind == LayerKind_UIView || layer->m_Kind == LayerKind_UIGui);
    }
    SetNumber(out, on ? 1.0 : 0.0);
    return true;
}

bool GetDepth(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, instance->i_depth);
    return true;
}

bool SetDepth(CInstance* self, int32_t, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    if ((instance->m_Instflags & INSTANCE_FLAG_UI_LAYER) != 0) ReportRuntimeError("Can't set depth on instance on ui layers");
    // Narrowing to float before the comparison lets a repeated write be recognised: 0.1 as a
    // double differs from the stored float, but the narrowed value equals it, so nothing is queued
    // again. NaN equals nothing and is queued at each write.
    const auto depth = static_cast<float>(Real(value));
    if (depth == instance->i_depth) return true;
    instance->i_depth = depth;
    // The depth reads back at once, while the layer change it calls for is queued.
    Layer_QueueDepthChange(instance);
    return true;
}

} // namespace

void Room_BindBuiltinVariables()
{
    // Each entry gives the name, the getter and the setter; nullptr stands where the variable has
    // no setter.
    Variable_BuiltIn_Bind("argument_relative", GetArgumentRelative, nullptr);
    Variable_BuiltIn_Bind("room_first", GetRoomFirst, nullptr);
    Variable_BuiltIn_Bind("room_last", GetRoomLast, nullptr);
    Variable_BuiltIn_Bind("room_width", GetRoomWidth, SetRoomWidth);
    Variable_BuiltIn_Bind("room_height", GetRoomHeight, SetRoomHeight);
    Variable_BuiltIn_Bind("room_caption", GetRoomCaption, SetRoomCaption);
    Variable_BuiltIn_Bind("room_persistent", GetRoomPersistent, SetRoomPersistent);
    Variable_BuiltIn_Bind("instance_count", GetInstanceCount, nullptr);
    Variable_BuiltIn_Bind("instance_id", GetInstanceId, nullptr);
    Variable_BuiltIn_Bind("layer", GetLayer, SetLayer);
    Variable_BuiltIn_Bind("on_ui_layer", GetOnUILayer, nullptr);
    Variable_BuiltIn_Bind("depth", GetDepth, SetDepth);
}
