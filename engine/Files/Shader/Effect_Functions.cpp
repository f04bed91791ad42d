// The layer-effect built-ins.

#include "engine/Files/Shader/Effect_Functions.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Shader/Effect_Filter.h"
#include "engine/Files/Shader/EffectsManager.h"

namespace {

// Script entry points for layer effects, as thin wrappers around the effects manager and the
// room's layers. Each one first stores the result for failure, then checks the argument count, and
// only then reads its arguments, so an early return leaves a valid value. The fx_ getters and
// fx_create fail with undefined and the fx_ setters with false. The layer_ built-ins find their
// layer through LayerArgument and fail with -1, or false for the enabled query.
// Function_Effect_Register binds them to their script names.
void Undefined(RValue& result)
{
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
}

// Hands the script a new effect object for the named effect. When the manager returns none, the
// result stays undefined and no error is raised here.
void F_FxCreate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Undefined(result);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    EffectInstance* instance = EffectsManager_CreateInstance(Arg_GetString(args, 0));
    if (instance != nullptr) result.InitObject(instance);
}

void F_FxGetParameterNames(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Undefined(result);
    if (Arg_CheckCount(argc, 1, 1)) Effect_GetParameterNames(args[0], &result);
}

void F_FxGetParameter(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Undefined(result);
    // The result is passed on already set to undefined, so a getter that writes nothing still
    // leaves the script a defined answer.
    if (Arg_CheckCount(argc, 2, 2)) Effect_GetParameter(args[0], Arg_GetString(args, 1), &result);
}

void F_FxGetParameters(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Undefined(result);
    if (Arg_CheckCount(argc, 1, 1)) Effect_GetParameters(args[0], &result);
}

void F_FxGetSingleLayer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Undefined(result);
    // Reads the same member that a filter tests at layer_begin, so the script sees the setting the
    // drawing will use.
    if (Arg_CheckCount(argc, 1, 1)) Effect_GetMemberValue(args[0], Effect_SingleLayerMember, &result);
}

void F_FxSetParameter(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitBool(false);
    if (!Arg_CheckCount(argc, 3, 3)) return;
    // The success flag of the manager becomes the script's result, so a refused value can be told
    // from an accepted one.
    result.InitBool(Effect_SetParameterValue(args[0], Arg_GetString(args, 1), args[2]));
}

void F_FxSetParameters(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitBool(false);
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.InitBool(Effect_SetParameters(args[0], args[1]));
}

// The layer an argument names in the target room; a warning naming the
// built-in when there is none.
CLayer* LayerArgument(const RValue* args, const char* name, CRoom** room)
{
    *room = Layer_GetTargetRoom();
    // The room is stored before the lookup, and the callers use it only once a layer has been
    // found.
    CLayer* layer = Layer_FromArgument(*room, args, 0);
    if (layer == nullptr) ReportWarning("%s() - could not find specified layer in current room\n", name);
    return layer;
}

// Attaches an effect in two places, the layer and the room's list of effect layers, and the two
// must be kept in step. The result is -1 on success as well, so scripts cannot read the outcome
// from it.
void F_LayerSetFx(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (!Arg_CheckCount(argc, 2, 2)) return;
    CRoom* room = nullptr;
    CLayer* layer = LayerArgument(args, "layer_set_fx", &room);
    if (layer == nullptr) return;
    // Tested before anything changes, so a wrong second argument leaves the layer's present effect
    // alone. A missing layer has returned by now, with its warning only.
    if (Effect_GetInstance(args[1]) == nullptr) {
        ReportRuntimeError("layer_set_fx() - the second argument is not an FX struct");
        return;
    }
    Layer_SetEffect(layer, &args[1]);
    // The room keeps layer ids and not pointers in this list; layer_clear_fx takes the same id out
    // again.
    room->AddEffectLayer(layer->m_ID);
}

void F_LayerGetFx(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    CRoom* room = nullptr;
    const CLayer* layer = LayerArgument(args, "layer_get_fx", &room);
    // A layer without a usable effect gives -1, not undefined, so a script has to compare with -1
    // before using the result.
    if (layer != nullptr && Effect_GetInstance(layer->m_Effect) != nullptr) result.Assign(layer->m_Effect);
}

void F_LayerClearFx(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    CRoom* room = nullptr;
    CLayer* layer = LayerArgument(args, "layer_clear_fx", &room);
    if (layer == nullptr) return;
    // Passing null takes the effect off the layer; the room's list is updated after it, in the
    // same order as in layer_set_fx. The call works the same when the layer has no effect.
    Layer_SetEffect(layer, nullptr);
    room->RemoveEffectLayer(layer->m_ID);
}

void F_LayerEnableFx(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (!Arg_CheckCount(argc, 2, 2)) return;
    CRoom* room = nullptr;
    CLayer* layer = LayerArgument(args, "layer_enable_fx", &room);
    // Taken over at the next effect step, so a frame draws with one setting.
    if (layer != nullptr) layer->m_EffectActive = Arg_GetBool(args, 1);
}

// Reads the flag that layer_enable_fx writes, so a new setting is reported at once, even before
// the next effect step takes it over. A missing layer gives false along with the warning.
void F_LayerFxIsEnabled(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitBool(false);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    CRoom* room = nullptr;
    const CLayer* layer = LayerArgument(args, "layer_fx_is_enabled", &room);
    if (layer != nullptr) result.InitBool(layer->m_EffectActive);
}

} // namespace

// The count given here for each name is the one its function checks again with Arg_CheckCount;
// change both together, or calls will be refused by one of them.
void Function_Effect_Register()
{
    Function_Add("fx_create", F_FxCreate, 1, true);
    Function_Add("fx_get_parameter_names", F_FxGetParameterNames, 1, true);
    Function_Add("fx_get_parameter", F_FxGetParameter, 2, true);
    Function_Add("fx_get_parameters", F_FxGetParameters, 1, true);
    Function_Add("fx_get_single_layer", F_FxGetSingleLayer, 1, true);
    Function_Add("fx_set_parameter", F_FxSetParameter, 3, true);
    Function_Add("fx_set_parameters", F_FxSetParameters, 2, true);
    Function_Add("layer_set_fx", F_LayerSetFx, 2, true);
    Function_Add("layer_get_fx", F_LayerGetFx, 1, true);
    Function_Add("layer_clear_fx", F_LayerClearFx, 1, true);
    Function_Add("layer_enable_fx", F_LayerEnableFx, 2, true);
    Function_Add("layer_fx_is_enabled", F_LayerFxIsEnabled, 1, true);
}
