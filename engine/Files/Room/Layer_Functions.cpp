// The layer built-ins that work on whole layers: creation and destruction,
// lookup by name, id and depth, listings, depth, visibility, offsets and
// speeds, begin and end scripts, shader, the forced draw depth, the layer
// kind and the target room every layer built-in works on.
//
// Room layers of the UI kinds that a UI layer made keep their offsets in that
// UI layer (others, made by layer_create with a "gui_layer" name, in the room
// layer itself); layer_get_flexpanel_node finds UI layers by name.

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/UILayer.h"

using namespace layer_builtins;

namespace {

// Implements the script built-ins for whole layers as handlers that share one shape: write a
// default result, check the argument count, find the layer in the current target room, then read
// or change it. The layer itself holds most of the state. Offsets of UI layers may live in a
// separate UI layer object, and the forced depth belongs to the draw pass. Changing the target
// room redirects the later calls that resolve a layer through it. The handlers are private to the
// file and are reached by name through the table at the end.
constexpr int32_t RefType_Script = 0x1000005;
// Reference tag that the shader getter joins to the plain integer kept in m_Shader, since the
// layer stores no tag of its own.
constexpr int32_t RefType_Shader = 0x1000008;
// Bound for the forced draw depth on both sides of zero, so the accepted range is -16000 to 16000
// inclusive.
constexpr float kForcedDepthLimit = 16000.0f;

// Resolves the first argument against the target room as it is at the moment of the call. It reads
// argument 0, so callers check the count first, and they test the result for null before using it.
CLayer* LayerArgument(Args args)
{
    return Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
}

// ---- creation and destruction ------------------------------------------------------------

void F_LayerCreate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    // The reference to layer -1 is written before anything can fail, so a call without arguments
    // still leaves a layer reference in the result.
    Result_SetRef(result, RefType_Layer, -1);
    if (argc < 1) {
        ReportRuntimeErrorText("layer_create() - must have at least 1 argument");
        return;
    }
    const int32_t depth = Arg_GetInt32(args, 0);
    // A null name marks the argument as left out and selects the generated name below. A name that
    // is given, even an empty one, goes to Layer_Create as it is.
    const char* name = argc >= 2 ? Arg_GetString(args, 1) : nullptr;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = Layer_Create(room, depth, name, LayerKind_Room);
    // The longer pattern has to be tested first, because "gui_gui_layer" also contains "gui_layer"
    // and would otherwise become LayerKind_UIView. Both tests match anywhere in the name, so
    // "my_gui_layer_2" becomes a LayerKind_UIView layer.
    if (name != nullptr) {
        // The kind changes after the layer took its place as a room layer.
        if (std::strstr(name, "gui_gui_layer") != nullptr) {
            layer->m_Kind = LayerKind_UIGui;
        } else if (std::strstr(name, "gui_layer") != nullptr) {
            layer->m_Kind = LayerKind_UIView;
        }
    } else {
        // Sixteen bytes are an exact fit: "_layer_" takes 7, a 32-bit id in hex at most 8, and the
        // terminator 1. A longer prefix needs a larger buffer, or long ids would be cut short and
        // names could collide.
        char generated[16];
        // The id exists only once the layer has been created, which is why the name is filled in
        // afterwards. Id 26 gives "_layer_1a".
        std::snprintf(generated, sizeof generated, "%s_%x", "_layer", static_cast<unsigned>(layer->m_ID));
        layer->m_pName = String_Duplicate(generated);
    }
    Result_SetRef(result, RefType_Layer, layer->m_ID);
}

// Looks the layer up by the script's argument but passes on its id instead of the pointer, leaving
// the time of destruction to Layer_DestroyWhenSafe. The result is -1 whether or not a layer was
// found.
void F_LayerDestroy(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_destroy")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        ReportWarning("layer_destroy() - layer not found in current room\n");
        return;
    }
    Layer_DestroyWhenSafe(room, layer->m_ID);
}

// ---- lookups and listings ----------------------------------------------------------------

void F_LayerExists(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 1, "layer_exists")) return;
    // A missing layer is an ordinary answer here, so unlike the getters that warn, this one stays
    // silent and leaves 0.
    if (LayerArgument(args) != nullptr) SetReal(result, 1.0);
}

// Looks up strictly by name, without Layer_FromArgument. A missing room is tested before the
// argument count, so in that case a wrong count goes unreported. An unknown name yields the layer
// reference -1.
void F_LayerGetId(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Result_SetRef(result, RefType_Layer, -1);
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    if (!CountIsWorded(argc, 1, "layer_get_id() - takes a single argument")) return;
    if (const CLayer* layer = Layer_FindByName(room, Arg_GetString(args, 0))) Result_SetRef(result, RefType_Layer, layer->m_ID);
}

// Returns an array even for a single match, since several layers may share a depth. Dynamic layers
// are left out.
void F_LayerGetIdAtDepth(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    if (!CountIsWorded(argc, 1, "layer_get_id_at_depth() - takes a single argument")) return;
    CRoom* room = Layer_GetTargetRoom();
    std::vector<int32_t> ids;
    if (room != nullptr) {
        const int32_t depth = Arg_GetInt32(args, 0);
        for (const CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
            if (!layer->m_Dynamic && layer->m_Depth == depth) ids.push_back(layer->m_ID);
        }
    }
    // With no match, or no room, the array holds the single reference -1 instead of being empty,
    // so a script can read element 0 without checking the length. Two layers at depth 100 with ids
    // 4 and 9 give [4, 9]; an unused depth gives [-1].
    if (ids.empty()) ids.push_back(-1);
    CreateArrayOfRefs(&result, static_cast<int32_t>(ids.size()), RefType_Layer, ids.data());
}

// Lists the ids in the order of the room's layer chain, skipping dynamic layers. Without a room
// the result is the number -1 and not an array, which differs from layer_get_id_at_depth.
void F_LayerGetAll(RValue& result, CInstance*, CInstance*, int argc, Args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 0, "layer_get_all() - doesn't take any arguments")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    std::vector<int32_t> ids;
    for (const CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        if (!layer->m_Dynamic) ids.push_back(layer->m_ID);
    }
    CreateArrayOfRefs(&result, static_cast<int32_t>(ids.size()), RefType_Layer, ids.data());
}

void F_LayerGetAllElements(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 1, "layer_get_all_elements() - takes one argument")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    const CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        ReportWarning("layer_get_all_elements() - can't find specified layer\n");
        return;
    }
    std::vector<double> ids;
    // The count is only a sizing hint. A negative one is taken as 0, because the cast to size_t
    // would turn it into an enormous request.
    ids.reserve(static_cast<size_t>(layer->m_ElementCount > 0 ? layer->m_ElementCount : 0));
    for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
        if (e->m_Kind == LayerElement_Instance) {
            const CInstance* instance = static_cast<const CLayerInstanceElement*>(e)->m_pInstance;
            // Instances already flagged as removed or destroyed can still hang on the layer's
            // element chain, so they are filtered here. An instance element whose m_pInstance is
            // null is still listed.
            if (instance != nullptr && (instance->m_Instflags & (INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED)) != 0) {
                continue;
            }
        }
        // Element ids go out as plain numbers and not as references; a double holds any 32-bit id
        // exactly.
        ids.push_back(e->m_ID);
    }
    CreateArrayOfReals(&result, static_cast<int32_t>(ids.size()), ids.data());
}

void F_LayerGetName(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 1, "layer_get_name() - takes a layer name or ID")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    const CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        ReportWarning("layer_get_name() - can't find specified layer\n");
        return;
    }
    // A layer without a name gives an empty string, which a script can tell from the number -1
    // left when the layer is not found.
    RValue_MakeString(&result, layer->m_pName != nullptr ? layer->m_pName : "");
}

// ---- depth, kind, visibility ---------------------------------------------------------------

void F_LayerGetDepth(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_get_depth")) return;
    const CLayer* layer = LayerArgument(args);
    if (layer == nullptr) {
        ReportWarning("layer_get_depth() - layer not found in current room\n");
        return;
    }
    SetReal(result, layer->m_Depth);
}

void F_LayerDepth(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 2, "layer_depth() - wrong number of parameters")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        ReportWarning("layer_depth() - can't find specified layer\n");
        return;
    }
    const int32_t depth = Arg_GetInt32(args, 1);
    // Depth can be set on LayerKind_Room layers only. The refusal comes before the equality test,
    // so setting a UI layer to the depth it already has is an error too.
    if (layer->m_Kind != LayerKind_Room) {
        ReportRuntimeErrorText("Can't set depth on a UI layer");
        return;
    }
    // An unchanged depth ends the call early, which spares moving the layer and queueing each of
    // its instances.
    if (depth == layer->m_Depth) return;
    // The layer is moved before its instances are queued, because the later flush expects to find
    // them on a layer that already has the new depth.
    Layer_SetDepth(room, layer, depth, false);
    // The instances follow at the flush, which finds them on their layer's depth.
    for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
        // The whole kind word is compared, so an instance element with the pending-destroy bit set
        // is passed over along with the other kinds.
        if (e->m_Kind != LayerElement_Instance) continue;
        CInstance* instance = static_cast<CLayerInstanceElement*>(e)->m_pInstance;
        if (instance == nullptr) continue;
        instance->i_depth = static_cast<float>(depth);
        Layer_QueueDepthChange(instance);
    }
}

// Gives the numeric value of m_Kind, including a UI kind that layer_create chose from the name.
// Extra arguments are accepted, and a missing layer leaves -1 without a warning.
void F_LayerGetType(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (argc < 1) return;
    if (const CLayer* layer = LayerArgument(args)) SetReal(result, static_cast<double>(layer->m_Kind));
}

void F_LayerGetVisible(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 1, "layer_get_visible")) return;
    const CLayer* layer = LayerArgument(args);
    if (layer == nullptr) {
        ReportWarning("layer_get_visible() - could not find specified layer in current room\n");
        return;
    }
    SetReal(result, layer->m_Visible ? 1.0 : 0.0);
}

void F_LayerSetVisible(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "layer_set_visible")) return;
    CLayer* layer = LayerArgument(args);
    if (layer == nullptr) {
        ReportWarning("layer_set_visible() - could not find specified layer in current room\n");
        return;
    }
    const bool visible = Arg_GetBool(args, 1);
    // Only a real change goes further. Repeating the current state neither lays out a UI layer
    // again nor touches its instances.
    if (visible == layer->m_Visible) return;
    layer->m_Visible = visible;
    // For an ordinary room layer the flag is the whole change; its instances stay active while it
    // is hidden. The steps below are for UI kinds only.
    if (layer->m_Kind == LayerKind_Room) return;
    // A UI layer shown again is laid out at once, then its instances show
    // and hide with it.
    if (visible) {
        // The UI layer is found by name and may be absent, as for a layer that merely has a
        // "gui_layer" name. The layout is then skipped, but the instances are still switched
        // below.
        if (qv::uilayer::UILayer* ui = UILayer_FindByName(layer->m_pName)) {
            float rect[4];
            // The rectangle depends on the kind: GUI layers are laid out in the visible GUI area,
            // whose integer corners are converted to float, and the other UI kind in the room
            // rectangle. The same kind is passed to Layout, so the two must agree.
            if (layer->m_Kind == LayerKind_UIGui) {
                int32_t gui[4];
                GUI_GetVisibleRect(gui, nullptr, nullptr);
                for (int i = 0; i < 4; ++i) rect[i] = static_cast<float>(gui[i]);
            } else {
                UILayer_GetRoomRect(rect);
            }
            ui->Layout(rect, static_cast<int32_t>(layer->m_Kind));
        }
    }
    for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
        if (e->m_Kind != LayerElement_Instance) continue;
        CInstance* instance = static_cast<CLayerInstanceElement*>(e)->m_pInstance;
        if (instance == nullptr) continue;
        if (visible) {
            instance->Activate();
        } else {
            instance->Deactivate();
        }
    }
}

// ---- offsets, speeds, scripts, shader ----------------------------------------------------------

// layer_x and layer_y on a room layer a UI layer made move the UI layer,
// from its next layout on.
template <float CLayer::*Field>
void SetLayerOffset(RValue& result, int argc, Args args, const char* name, bool x)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, name)) return;
    CLayer* layer = LayerArgument(args);
    if (layer == nullptr) return;
    const float value = Arg_GetFloat(args, 1);
    // Room-kind layers skip the search for a UI layer. A null result, either from that or from a
    // UI kind that no UI layer owns, means the offset is stored in the layer itself.
    qv::uilayer::UILayer* ui = layer->m_Kind != LayerKind_Room ? UILayer_FindByRoomLayer(layer) : nullptr;
    if (ui == nullptr) {
        layer->*Field = value;
    } else if (x) {
        ui->SetOffsetX(value);
    } else {
        ui->SetOffsetY(value);
    }
}

// Chooses between layer and UI layer by the same test as SetLayerOffset, so a value is read back
// from where it was written. Field and x must name the same axis: Field serves the layer, x picks
// the UI layer's getter.
template <float CLayer::*Field>
void GetLayerOffset(RValue& result, int argc, Args args, const char* name, bool x)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 1, name)) return;
    const CLayer* layer = LayerArgument(args);
    if (layer == nullptr) return;
    const qv::uilayer::UILayer* ui = layer->m_Kind != LayerKind_Room ? UILayer_FindByRoomLayer(layer) : nullptr;
    if (ui == nullptr) SetReal(result, layer->*Field);
    else SetReal(result, x ? ui->GetOffsetX() : ui->GetOffsetY());
}

// Writes one float member chosen at compile time, with no UI layer redirection. The result stays
// -1 on success as well, and an unknown layer is ignored without a warning.
template <float CLayer::*Field>
void SetLayerFloat(RValue& result, int argc, Args args, const char* name)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, name)) return;
    if (CLayer* layer = LayerArgument(args)) layer->*Field = Arg_GetFloat(args, 1);
}

// Reading counterpart of SetLayerFloat. An unknown layer gives 0, which a script cannot tell from
// a stored 0.
template <float CLayer::*Field>
void GetLayerFloat(RValue& result, int argc, Args args, const char* name)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 1, name)) return;
    if (const CLayer* layer = LayerArgument(args)) SetReal(result, layer->*Field);
}

void F_LayerX(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    // The member pointer and the flag both say X here; the flag matters only when a UI layer holds
    // the offset.
    SetLayerOffset<&CLayer::m_XOffset>(r, n, a, "layer_x", true);
}
void F_LayerY(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetLayerOffset<&CLayer::m_YOffset>(r, n, a, "layer_y", false);
}
void F_LayerHSpeed(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetLayerFloat<&CLayer::m_HSpeed>(r, n, a, "layer_hspeed");
}
void F_LayerVSpeed(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetLayerFloat<&CLayer::m_VSpeed>(r, n, a, "layer_vspeed");
}
void F_LayerGetX(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetLayerOffset<&CLayer::m_XOffset>(r, n, a, "layer_get_x", true);
}
void F_LayerGetY(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetLayerOffset<&CLayer::m_YOffset>(r, n, a, "layer_get_y", false);
}
void F_LayerGetHSpeed(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetLayerFloat<&CLayer::m_HSpeed>(r, n, a, "layer_get_hspeed");
}
void F_LayerGetVSpeed(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetLayerFloat<&CLayer::m_VSpeed>(r, n, a, "layer_get_vspeed");
}

// Shared by the begin and end setters. The script argument is passed on as a whole value, not
// reduced to a number, and its interpretation is left to the Layer_SetScript calls.
void SetScript(RValue& result, int argc, Args args, const char* name, bool begin)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, name)) return;
    CLayer* layer = LayerArgument(args);
    if (layer == nullptr) return;
    if (begin) {
        Layer_SetScriptBegin(layer, &args[1]);
    } else {
        Layer_SetScriptEnd(layer, &args[1]);
    }
    // Layer scripts run with a shared instance as self, made on first need.
    if (begin ? Layer_GetScriptBegin(layer) : Layer_GetScriptEnd(layer)) Layers_EnsureScriptInstance();
}

// Returns the stored script value itself, copied into the result, and not a reference rebuilt from
// an index. The script reference -1 remains only when the count is wrong or the layer is not
// found.
void GetScript(RValue& result, int argc, Args args, const char* name, bool begin)
{
    Result_SetRef(result, RefType_Script, -1);
    if (!CountIs(argc, 1, name)) return;
    const CLayer* layer = LayerArgument(args);
    if (layer == nullptr) return;
    result.CopyConstruct(begin ? layer->m_BeginScript : layer->m_EndScript);
}

void F_LayerScriptBegin(RValue& r, CInstance*, CInstance*, int n, Args a) { SetScript(r, n, a, "layer_script_begin", true); }
void F_LayerScriptEnd(RValue& r, CInstance*, CInstance*, int n, Args a) { SetScript(r, n, a, "layer_script_end", false); }
void F_LayerGetScriptBegin(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetScript(r, n, a, "layer_get_script_begin", true);
}
void F_LayerGetScriptEnd(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetScript(r, n, a, "layer_get_script_end", false);
}

void F_LayerShader(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "layer_shader")) return;
    // Only the integer is kept and it is not checked here. Setting shader 5 stores 5, and
    // layer_get_shader turns it back into a shader reference to 5.
    if (CLayer* layer = LayerArgument(args)) layer->m_Shader = Arg_GetInt32(args, 1);
}

void F_LayerGetShader(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Result_SetRef(result, RefType_Shader, -1);
    if (!CountIs(argc, 1, "layer_get_shader")) return;
    if (const CLayer* layer = LayerArgument(args)) Result_SetRef(result, RefType_Shader, layer->m_Shader);
}

// Takes a UI layer's name only, so neither a layer id nor the target room plays a part. When no UI
// layer matches, the result is made undefined by hand: kind, value and flags are all set, leaving
// nothing of the earlier contents.
void F_LayerGetFlexpanelNode(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    if (!CountIs(argc, 1, "layer_get_flexpanel_node")) return;
    const qv::uilayer::UILayer* ui = UILayer_FindByName(Arg_GetString(args, 0));
    result.flags = 0;
    if (ui == nullptr) {
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
        return;
    }
    Result_SetRef(result, RefType_FlexPanel, FlexNode_GetHandle(ui->GetFlexNode()));
}

// ---- forced draw depth and target room ----------------------------------------------------

void F_LayerForceDrawDepth(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    if (!CountIsWorded(argc, 2, "layer_force_draw_depth() - takes two parameters")) return;
    const bool on = Arg_GetBool(args, 0);
    // The depth is read as an integer, so a fraction does not survive, and is then clamped: 20000
    // becomes 16000 and -20000 becomes -16000. It is passed on even when forcing is switched off.
    float depth = static_cast<float>(Arg_GetInt32(args, 1));
    if (depth < -kForcedDepthLimit) depth = -kForcedDepthLimit;
    if (depth > kForcedDepthLimit) depth = kForcedDepthLimit;
    DrawPass_SetForcedDepth(on, depth);
}

void F_LayerIsDrawDepthForced(RValue& result, CInstance*, CInstance*, int, Args)
{
    SetReal(result, DrawPass_GetForcedDepthOn() ? 1.0 : 0.0);
}

// Reports the draw pass's depth value whether or not forcing is on; layer_is_draw_depth_forced
// answers that separately.
void F_LayerGetForcedDepth(RValue& result, CInstance*, CInstance*, int, Args)
{
    SetReal(result, DrawPass_GetForcedDepth());
}

// Affects the calls that follow, until the target is set again or reset. The index is passed on
// unchecked, and a call without arguments changes nothing.
void F_LayerSetTargetRoom(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    if (argc < 1) return;
    Layer_SetTargetRoom(Arg_GetInt32(args, 0));
}

void F_LayerGetTargetRoom(RValue& result, CInstance*, CInstance*, int, Args)
{
    SetReal(result, Layer_GetTargetRoomIndex());
}

// Uses the same setter as layer_set_target_room, with -1 as the index, so a script that passes -1
// there gets the same effect.
void F_LayerResetTargetRoom(RValue&, CInstance*, CInstance*, int, Args)
{
    Layer_SetTargetRoom(-1);
}

// Pairs each script-visible name with its handler. The handlers have internal linkage, so one
// without an entry here cannot be reached by name from scripts through this file.
constexpr NamedRoutine kRoutines[] = {
    {"layer_get_id", F_LayerGetId},
    {"layer_get_id_at_depth", F_LayerGetIdAtDepth},
    {"layer_get_depth", F_LayerGetDepth},
    {"layer_create", F_LayerCreate},
    {"layer_destroy", F_LayerDestroy},
    {"layer_set_visible", F_LayerSetVisible},
    {"layer_get_visible", F_LayerGetVisible},
    {"layer_exists", F_LayerExists},
    {"layer_x", F_LayerX},
    {"layer_y", F_LayerY},
    {"layer_get_x", F_LayerGetX},
    {"layer_get_y", F_LayerGetY},
    {"layer_hspeed", F_LayerHSpeed},
    {"layer_vspeed", F_LayerVSpeed},
    {"layer_get_hspeed", F_LayerGetHSpeed},
    {"layer_get_vspeed", F_LayerGetVSpeed},
    {"layer_get_flexpanel_node", F_LayerGetFlexpanelNode},
    {"layer_script_begin", F_LayerScriptBegin},
    {"layer_script_end", F_LayerScriptEnd},
    {"layer_shader", F_LayerShader},
    {"layer_get_script_begin", F_LayerGetScriptBegin},
    {"layer_get_script_end", F_LayerGetScriptEnd},
    {"layer_get_shader", F_LayerGetShader},
    {"layer_set_target_room", F_LayerSetTargetRoom},
    {"layer_get_target_room", F_LayerGetTargetRoom},
    {"layer_reset_target_room", F_LayerResetTargetRoom},
    {"layer_get_all", F_LayerGetAll},
    {"layer_get_all_elements", F_LayerGetAllElements},
    {"layer_get_name", F_LayerGetName},
    {"layer_depth", F_LayerDepth},
    {"layer_force_draw_depth", F_LayerForceDrawDepth},
    {"layer_is_draw_depth_forced", F_LayerIsDrawDepthForced},
    {"layer_get_forced_depth", F_LayerGetForcedDepth},
    {"layer_get_type", F_LayerGetType},
};

} // namespace

// The file's one function with external linkage: it resolves a built-in's name to its handler, so
// callers need no declarations of the handlers themselves.
TRoutine Layer_BuiltinRoutine(const char* name)
{
    return FindRoutine(kRoutines, name);
}
