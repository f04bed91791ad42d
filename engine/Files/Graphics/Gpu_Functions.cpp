// The GPU-state built-ins: a getter and a setter per render and sampler
// state of the render-state manager, the state as a ds_map and back, the
// state stack, the scissor rectangle, the drawing depth, sprite culling and
// the batch flushes. Setters only change pending values; they reach the
// device when the next batch is drawn.

#include "engine/Files/Graphics/Gpu_Functions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"

namespace {

// The first argument F_DrawTextureFlush hands to Debug_QueueMessage with its text; nothing else
// here uses it.
constexpr int32_t DebuggerTextureMessage = 4;

using Builtin = void (*)(RValue&, CInstance*, CInstance*, int, RValue*);

// The text goes in as the argument of "%s" and not as the format itself, so a percent sign in a
// message is printed as it stands.
void RaiseGpu(const char* message) { ReportRuntimeError("%s", message); }

// A value as a 32-bit state: whole numbers keep their low 32 bits, so a
// colour above 2^31 survives the trip through a real.
uint32_t StateBits(const RValue& value)
{
    // A number is read straight from val; other kinds go through RValue_ToReal, which may raise a
    // conversion error. The step through 64 bits is what keeps the low half: 4294967295 becomes
    // 0xFFFFFFFF, and -1 gives the same bits.
    return static_cast<uint32_t>(Real_ToInt64(value.Kind() == KIND_NUMBER ? value.val : RValue_ToReal(&value)));
}

// Float states share the 32-bit slots of the integer ones, so a float is stored as its bits.
// Whoever reads such a state must turn it back with RenderState_BitsFloat, as F_GetFog and
// MapValue do.
uint32_t FloatBits(const RValue& value)
{
    // The value is narrowed to float before its bits are taken, so a real with more digits than a
    // float holds reads back rounded.
    return RenderState_FloatBits(static_cast<float>(value.Kind() == KIND_NUMBER ? value.val : RValue_ToReal(&value)));
}

// ---- blend operations: script numbering against the stored codes --------------------

uint32_t BlendOpFromScript(int32_t value)
{
    // Script value 1 has no case of its own and lands in the default together with any number
    // outside 2..5, so an unknown operation becomes add and raises no error.
    switch (value) {
    case 2: return 4; // max
    case 3: return 1; // reverse subtract
    case 4: return 3; // min
    case 5: return 2; // subtract
    default: return 0; // add
    }
}

// The inverse of BlendOpFromScript for 1..5: script 3 is stored as 1 and 1 reads back as 3. The
// two switches must be changed together, or a script reads back another operation than it set.
int32_t BlendOpToScript(uint32_t code)
{
    switch (code) {
    case 4: return 2;
    case 1: return 3;
    case 3: return 4;
    case 2: return 5;
    // Code 0 and any code without a case read as script value 1, add.
    default: return 1;
    }
}

// ---- render-state getters ---------------------------------------------------------

struct StateGetter {
    // Used in the error text, so it has to match the script name the getter is registered under.
    const char* name;
    int32_t state;
    // When false the stored number is returned as it is.
    bool boolean; // 1 for any non-zero value
};

// The descriptor is a template argument, so each one yields its own function with the plain
// Builtin signature. The registration table can then hold it as an ordinary function pointer, with
// no place needed to pass the descriptor at run time.
template <const StateGetter& G>
void GetState(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    // Set before the check so that the error path leaves a defined 0.
    result.InitReal(0);
    if (argc != 0) {
        ReportRuntimeError("%s() - shouldn't take any arguments", G.name);
        return;
    }
    const uint32_t v = RenderStateManager::GetState(G.state);
    // A stored 2 reads as 1 from a boolean getter and as 2 from the others. A double holds any
    // 32-bit value exactly, so colours and masks lose nothing.
    result.InitReal(G.boolean ? (v != 0 ? 1.0 : 0.0) : static_cast<double>(v));
}

// The states from here to the stencil enable are switches and read as 0 or 1, even where the
// setter stored another non-zero number.
constexpr StateGetter GetBlendEnable{"gpu_get_blendenable", RS_AlphaBlendEnable, true};
constexpr StateGetter GetZTestEnable{"gpu_get_ztestenable", RS_ZEnable, true};
constexpr StateGetter GetZWriteEnable{"gpu_get_zwriteenable", RS_ZWriteEnable, true};
constexpr StateGetter GetAlphaTestEnable{"gpu_get_alphatestenable", RS_AlphaTestEnable, true};
constexpr StateGetter GetStencilEnable{"gpu_get_stencil_enable", RS_StencilEnable, true};
// From here on the stored number itself is the answer, in the numbering the setters and the state
// map use too.
constexpr StateGetter GetAlphaTestRef{"gpu_get_alphatestref", RS_AlphaRef, false};
constexpr StateGetter GetCullMode{"gpu_get_cullmode", RS_CullMode, false};
constexpr StateGetter GetZFunc{"gpu_get_zfunc", RS_ZFunc, false};
constexpr StateGetter GetStencilFunc{"gpu_get_stencil_func", RS_StencilFunc, false};
constexpr StateGetter GetStencilRef{"gpu_get_stencil_ref", RS_StencilRef, false};
constexpr StateGetter GetStencilReadMask{"gpu_get_stencil_read_mask", RS_StencilReadMask, false};
constexpr StateGetter GetStencilWriteMask{"gpu_get_stencil_write_mask", RS_StencilWriteMask, false};
constexpr StateGetter GetStencilFail{"gpu_get_stencil_fail", RS_StencilFail, false};
constexpr StateGetter GetStencilDepthFail{"gpu_get_stencil_depth_fail", RS_StencilZFail, false};
constexpr StateGetter GetStencilPass{"gpu_get_stencil_pass", RS_StencilPass, false};
constexpr StateGetter GetBlendSrc{"gpu_get_blendmode_src", RS_SrcBlend, false};
constexpr StateGetter GetBlendDest{"gpu_get_blendmode_dest", RS_DestBlend, false};
constexpr StateGetter GetBlendSrcAlpha{"gpu_get_blendmode_srcalpha", RS_SrcBlendAlpha, false};
constexpr StateGetter GetBlendDestAlpha{"gpu_get_blendmode_destalpha", RS_DestBlendAlpha, false};

// Getters that answer arrays and mapped values.
bool NoArguments(int argc, const char* name)
{
    // For getters not made from the GetState template. They put 0 in the result before asking, so
    // a false here means they return that 0.
    if (argc == 0) return true;
    ReportRuntimeError("%s() - shouldn't take any arguments", name);
    return false;
}

// Replaces the 0 the getter placed in the result with an array. The elements of an
// initializer_list lie side by side, so begin() serves as the pointer to the first real.
void StateArray(RValue& result, std::initializer_list<double> values)
{
    CreateArrayOfReals(&result, static_cast<int32_t>(values.size()), values.begin());
}

// Returning double lets the value stand in a braced list of doubles. A plain uint32_t there would
// be a narrowing conversion, which C++ rejects inside braces; the double(...) casts in the getters
// below are there for the same reason.
double StateValue(int32_t state) { return RenderStateManager::GetState(state); }

// Reports the colour factors alone. When the alpha factors may differ, F_GetBlendModeExtSepAlpha
// gives all four.
void F_GetBlendModeExt(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result.InitReal(0);
    if (NoArguments(argc, "gpu_get_blendmode_ext")) StateArray(result, {StateValue(RS_SrcBlend), StateValue(RS_DestBlend)});
}

// The order is the one F_SetBlendModeExtSepAlpha reads, and that setter accepts an array of
// exactly four, so the result can be handed back to it unchanged.
void F_GetBlendModeExtSepAlpha(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result.InitReal(0);
    if (NoArguments(argc, "gpu_get_blendmode_ext_sepalpha")) {
        StateArray(result, {StateValue(RS_SrcBlend), StateValue(RS_DestBlend), StateValue(RS_SrcBlendAlpha), StateValue(RS_DestBlendAlpha)});
    }
}

void F_GetBlendEquation(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result.InitReal(0);
    if (NoArguments(argc, "gpu_get_blendequation")) {
        // The colour operation alone, in script numbering; the alpha operation is read by the
        // sepalpha getter.
        result.InitReal(BlendOpToScript(RenderStateManager::GetState(RS_BlendOp)));
    }
}

// Answers [colour, alpha] in script numbering. The matching setter takes two separate arguments
// and no array, so a script passes the elements one by one.
void F_GetBlendEquationSepAlpha(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result.InitReal(0);
    if (NoArguments(argc, "gpu_get_blendequation_sepalpha")) {
        StateArray(result, {double(BlendOpToScript(RenderStateManager::GetState(RS_BlendOp))),
                        double(BlendOpToScript(RenderStateManager::GetState(RS_BlendOpAlpha)))});
    }
}

// There is no stored mode, so it is worked out backwards from the factors: the pairs tested here
// are those F_SetBlendMode writes for modes 0 to 3. Any other pair gives -1.
void F_GetBlendMode(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result.InitReal(0);
    if (!NoArguments(argc, "gpu_get_blendmode")) return;
    const uint32_t src = RenderStateManager::GetState(RS_SrcBlend), dest = RenderStateManager::GetState(RS_DestBlend);
    int32_t mode = -1;
    // A simple mode uses the same factors for colour and alpha. If either alpha factor differs, as
    // gpu_set_blendmode_ext_sepalpha can make it, no mode describes the state and -1 stays.
    if (src == RenderStateManager::GetState(RS_SrcBlendAlpha) &&
        dest == RenderStateManager::GetState(RS_DestBlendAlpha)) {
        // For example, factors 5 and 6 read as mode 0 and factors 1 and 4 as mode 3. The pairs
        // exclude one another, so the order of the four tests does not matter.
        if (src == 5 && dest == 6) mode = 0;
        if (src == 5 && dest == 2) mode = 1;
        if (src == 5 && dest == 4) mode = 2;
        if (src == 1 && dest == 4) mode = 3;
    }
    result.InitReal(mode);
}

void F_GetColourWriteEnable(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result.InitReal(0);
    if (!NoArguments(argc, "gpu_get_colorwriteenable_r")) return;
    const uint32_t mask = RenderStateManager::GetState(RS_ColourWriteEnable);
    // Bit 0 of the mask becomes element 0, and so on up to bit 3: a mask of 7 gives [1, 1, 1, 0].
    // F_SetColourWriteEnable builds the mask in the same order.
    StateArray(result, {double(mask & 1), double((mask >> 1) & 1), double((mask >> 2) & 1), double((mask >> 3) & 1)});
}

// The array is laid out as gpu_set_fog expects its values: enable, colour, start, end. Arguments
// are not checked here and are ignored.
void F_GetFog(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(0);
    // Start and end are kept as float bits and need converting back; read as integers they would
    // come out as huge meaningless numbers.
    StateArray(result, {RenderStateManager::GetState(RS_FogEnable) != 0 ? 1.0 : 0.0, StateValue(RS_FogColour),
                    RenderState_BitsFloat(RenderStateManager::GetState(RS_FogStart)),
                    RenderState_BitsFloat(RenderStateManager::GetState(RS_FogEnd))});
}

void F_GetDepth(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result.InitReal(0);
    // The depth is kept by the GR_ drawing code and not as a render state, so it has no key in
    // RenderKeys and is not part of the map F_GetState builds.
    if (NoArguments(argc, "gpu_get_depth")) result.InitReal(GR_GetDrawDepth());
}

void F_GetSpriteCull(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result.InitReal(0);
    // The flag is stored the other way round, as "no cull", so both this getter and
    // F_SetSpriteCull negate it.
    if (NoArguments(argc, "gpu_get_sprite_cull")) result.InitReal(Sprite_NoCull ? 0 : 1);
}

// Makes an empty script struct and stores it in the value. Null means the allocation failed, in
// which case the value is left untouched.
ZQObjectBase* NewScissorStruct(RValue* value)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return nullptr;
    // The value must hold the object first, because ZQObjectBase_InitAsStruct is given the value
    // and not the object.
    value->InitObject(object);
    ZQObjectBase_InitAsStruct(value);
    return object;
}

// The member names are those F_SetScissor looks up, so the struct can be passed straight back to
// restore the rectangle.
void F_GetScissor(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    int32_t r[4];
    GR_GetScissor(r);
    ZQObjectBase* s = NewScissorStruct(&result);
    if (s == nullptr) return;
    s->AddReal("x", r[0], 0);
    s->AddReal("y", r[1], 0);
    s->AddReal("w", r[2], 0);
    s->AddReal("h", r[3], 0);
}

// ---- sampler-state getters ----------------------------------------------------------

enum class SamplerRead : uint8_t { IsOne, IsZero, Integer, Float };

// One descriptor serves both script forms of a getter: the plain one reads stage 0 and the ext one
// takes the stage as its argument.
struct SamplerGetter {
    const char* plainMessage;
    const char* extMessage;
    int32_t state;
    // How the stored number becomes the script's answer: compared with 1, compared with 0, passed
    // through as a number, or decoded from float bits.
    SamplerRead read;
    // The answer when the argument count is wrong or the stage does not exist.
    double fallback;
};

// Instantiated twice per descriptor. Ext decides the argument count, the error text and where the
// stage comes from, all fixed at compile time.
template <const SamplerGetter& G, bool Ext>
void GetSampler(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Placed first because both early returns below depend on it.
    result.InitReal(G.fallback);
    if (argc != (Ext ? 1 : 0)) {
        RaiseGpu(Ext ? G.extMessage : G.plainMessage);
        return;
    }
    const int32_t stage = Ext ? Arg_GetInt32(args, 0) : 0;
    // A stage out of range raises no error; the script just gets the fallback. The check also
    // keeps the index passed to GetSamplerState within the existing stages.
    if (stage < 0 || stage >= SamplerStage_Count) return;
    const uint32_t v = RenderStateManager::GetSamplerState(stage, G.state);
    switch (G.read) {
    case SamplerRead::IsOne: result.InitReal(v == 1 ? 1 : 0); break;
    // Address mode 0 is the repeating one, as SetSampler writes 0 for repeat on. A stored 0
    // therefore reads as 1, and any other mode as 0.
    case SamplerRead::IsZero: result.InitReal(v == 0 ? 1 : 0); break;
    case SamplerRead::Integer: result.InitReal(v); break;
    case SamplerRead::Float: result.InitReal(RenderState_BitsFloat(v)); break;
    }
}

// The magnifying filter stands for both. SetSampler writes the two filters together, but a state
// map can set them apart, and then the minifying one is not reflected here.
constexpr SamplerGetter GetTexFilter{"gpu_get_texfilter() - shouldn't take any arguments",
                                     "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index",
                                     SS_MagFilter, SamplerRead::IsOne, 0};
// Repeat is judged by the U direction alone; SetSampler writes U and V alike.
constexpr SamplerGetter GetTexRepeat{"gpu_get_texrepeat() - shouldn't take any arguments",
                                     "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index",
                                     SS_AddressU, SamplerRead::IsZero, 0};
// From here on the fallback is -1 and not 0.
constexpr SamplerGetter GetMipFilter{
    "gpu_get_texmipfilter() - shouldn't take any arguments",
    "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index", SS_MipFilter,
    SamplerRead::Integer, -1};
constexpr SamplerGetter GetMipBias{"gpu_get_texmipbias() - shouldn't take any parameters",
                                   "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index",
                                   SS_MipBias, SamplerRead::Float, -1};
constexpr SamplerGetter GetMinMip{"gpu_get_texminmip() - shouldn't take any parameters",
                                  "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index",
                                  SS_MinMip, SamplerRead::Float, -1};
constexpr SamplerGetter GetMaxMip{"gpu_get_texmaxmip() - shouldn't take any parameters",
                                  "gpu_get_texmaxmip_ext() - should take stage index", SS_MaxMip, SamplerRead::Float,
                                  -1};
constexpr SamplerGetter GetMaxAniso{"gpu_get_texmaxaniso() - shouldn't take any parameters",
                                    "gpu_get_texmaxaniso_ext() - should take stage index", SS_MaxAniso,
                                    SamplerRead::Integer, -1};
constexpr SamplerGetter GetMipEnable{"gpu_get_texmipenable() - shouldn't take any parameters",
                                     "gpu_get_texmipenable_ext() - should take stage index", SS_MipEnable,
                                     SamplerRead::Integer, -1};

// ---- render-state setters ---------------------------------------------------------

enum class StateArg : uint8_t { Integer, Boolean, StencilOp, Comparison };

// Describes a setter that takes one value and writes one state; setters that touch several states
// are written out as functions below.
struct StateSetter {
    const char* message;
    int32_t state;
    // Chooses how the argument is read and which range check it gets before it is stored.
    StateArg arg;
};

// As with GetState, the descriptor is a template argument, so each setter is a separate plain
// function that the registration table can point to.
template <const StateSetter& Setter>
void SetState(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // A setter has no useful answer: -1 is left in the result on success as well as after an
    // error.
    result.InitReal(-1);
    if (argc != 1) {
        RaiseGpu(Setter.message);
        return;
    }
    uint32_t value = 0;
    if (Setter.arg == StateArg::Boolean) {
        // Reduced to exactly 0 or 1, unlike the Integer kind, which stores whatever number was
        // given.
        value = Arg_GetBool(args, 0) ? 1 : 0;
    } else {
        const int32_t v = Arg_GetInt32(args, 0);
        // Both range checks accept 1 to 8 and come before the write, so a refused value leaves the
        // state as it was.
        if (Setter.arg == StateArg::StencilOp && (v < 1 || v > 8)) {
            RaiseGpu("Invalid argument stencil_op - should be one of the stencilop_* constants");
            return;
        }
        if (Setter.arg == StateArg::Comparison && (v < 1 || v > 8)) {
            RaiseGpu("Invalid argument cmp_func - should be one of the cmpfunc_* constants");
            return;
        }
        // A negative number wraps: -1 becomes 0xFFFFFFFF, which for a stencil mask means all bits
        // set.
        value = static_cast<uint32_t>(v);
    }
    RenderStateManager::SetState(Setter.state, value);
}

// Read as Integer, so the number itself is stored: passing 2 stores 2. The matching getter is a
// boolean one and still reports 1.
constexpr StateSetter SetBlendEnable{
    "gpu_set_blendenable() - wrong number of parameters (takes a single true/false parameter)", RS_AlphaBlendEnable,
    StateArg::Integer};
constexpr StateSetter SetZTestEnable{
    "gpu_set_ztestenable() - wrong number of parameters (takes a single true/false parameter)", RS_ZEnable,
    StateArg::Integer};
constexpr StateSetter SetZWriteEnable{
    "gpu_set_zwriteenable() - wrong number of parameters (takes a single true/false parameter)", RS_ZWriteEnable,
    StateArg::Boolean};
constexpr StateSetter SetAlphaTestEnable{
    "gpu_set_alphatestenable() - wrong number of parameters (takes a single true/false parameter)",
    RS_AlphaTestEnable, StateArg::Boolean};
constexpr StateSetter SetAlphaTestRef{
    "gpu_set_alphatestref() - wrong number of parameters (takes a single alpha value (0-255) parameter)", RS_AlphaRef,
    StateArg::Integer};
constexpr StateSetter SetStencilEnable{"gpu_set_stencil_enable() - should be passed a single parameter",
                                       RS_StencilEnable, StateArg::Boolean};
constexpr StateSetter SetCullMode{"gpu_set_cullmode() - should be passed a single parameter", RS_CullMode,
                                  StateArg::Integer};
constexpr StateSetter SetZFunc{"gpu_set_zfunc() - should be passed a single parameter", RS_ZFunc, StateArg::Integer};
// The one descriptor using the Comparison check, so values outside 1..8 raise an error here.
constexpr StateSetter SetStencilFunc{"gpu_set_stencil_func() - should be given a single parameter", RS_StencilFunc,
                                     StateArg::Comparison};
// The three stencil outcome setters (fail, depth fail, pass) share the StencilOp check.
constexpr StateSetter SetStencilFail{"gpu_set_stencil_fail() - should be passed a single parameter", RS_StencilFail,
                                     StateArg::StencilOp};
constexpr StateSetter SetStencilDepthFail{"gpu_set_stencil_depth_fail() - should be passed a single parameter",
                                          RS_StencilZFail, StateArg::StencilOp};
constexpr StateSetter SetStencilPass{"gpu_set_stencil_pass() - should be passed a single parameter", RS_StencilPass,
                                     StateArg::StencilOp};
// The reference and the two masks are plain numbers without a range check, stored as their 32
// bits.
constexpr StateSetter SetStencilRef{"gpu_set_stencil_ref() - should be given a single parameter", RS_StencilRef,
                                    StateArg::Integer};
constexpr StateSetter SetStencilReadMask{"gpu_set_stencil_read_mask() - should be given a single parameter",
                                         RS_StencilReadMask, StateArg::Integer};
constexpr StateSetter SetStencilWriteMask{"gpu_set_stencil_write_mask() - should be given a single parameter",
                                          RS_StencilWriteMask, StateArg::Integer};

// Expands one mode number into source factor, destination factor and blend operation, and writes
// them for colour and alpha alike.
void F_SetBlendMode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != 1) {
        RaiseGpu("gpu_set_blendmode() - should be passed a single parameter");
        return;
    }
    // The starting values are mode 0, so each case names just what differs. A mode without a case,
    // negative ones included, ends up as mode 0.
    uint32_t src = 5, dest = 6, op = 0;
    switch (Arg_GetInt32(args, 0)) {
    case 1: dest = 2; break;
    case 2: dest = 4; break;
    case 3: src = 1, dest = 4; break;
    // The operations here are stored codes and not script numbers: mode 4 stores 3, which
    // gpu_get_blendequation reports as 4.
    case 4: src = 2, dest = 2, op = 3; break;
    case 5: dest = 2, op = 2; break;
    default: break;
    }
    RenderStateManager::SetState(RS_SrcBlend, src);
    RenderStateManager::SetState(RS_DestBlend, dest);
    RenderStateManager::SetState(RS_BlendOp, op);
    // The alpha states are written too, although separate alpha is turned off below.
    // F_GetBlendMode compares colour with alpha factors, so stale alpha values would make it
    // answer -1.
    RenderStateManager::SetState(RS_SrcBlendAlpha, src);
    RenderStateManager::SetState(RS_DestBlendAlpha, dest);
    RenderStateManager::SetState(RS_BlendOpAlpha, op);
    RenderStateManager::SetState(RS_SeparateAlphaEnable, 0);
}

// The values of a setter that takes n arguments or one array of them (at
// least n elements when `orMore`); false after the error.
bool ValuesOrArray(int argc, const RValue* args, int32_t n, bool orMore, const char* countMessage,
                   const char* arrayMessage, const RValue** values)
{
    // Tested before the single-argument form, which is unambiguous because the callers ask for 2
    // or 4 values. The output then points at the arguments themselves.
    if (argc == n) {
        *values = args;
        return true;
    }
    // Neither n arguments nor a single one: the count message applies. A single argument that is
    // no array, or an array that is too short, gets the array message instead.
    if (argc != 1) {
        RaiseGpu(countMessage);
        return false;
    }
    const RValueArray* array = args[0].Kind() == KIND_ARRAY ? args[0].pArray : nullptr;
    // An argument that is no array, a null array and one without elements all count as length 0,
    // so they fail the test below and are never dereferenced.
    const int32_t length = array != nullptr && array->elements != nullptr ? array->length : 0;
    // With n = 2 and orMore, an array of three passes and its first two elements are used. With n
    // = 4 and no orMore, an array of five is refused.
    if (length < n || (!orMore && length != n)) {
        RaiseGpu(arrayMessage);
        return false;
    }
    *values = array->elements;
    return true;
}

// Reads array elements and arguments through the same conversion, since ValuesOrArray may point at
// either. Large values wrap and do not saturate: 4294967295 becomes -1.
int32_t IntOf(const RValue& v) { return static_cast<int32_t>(StateBits(v)); }

// Sets the factors for colour and alpha together. The blend operation is not touched, so one
// chosen earlier with gpu_set_blendequation or gpu_set_blendmode stays in force.
void F_SetBlendModeExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    const RValue* v = nullptr;
    if (!ValuesOrArray(argc, args, 2, true, "gpu_set_blendmode_ext() - should be passed two parameters",
                       "gpu_set_blendmode_ext() - invalid array (must be 2 values)", &v)) {
        return;
    }
    // The factors are stored as given, in the same numbers gpu_get_blendmode_ext returns, without
    // a range check.
    const uint32_t src = static_cast<uint32_t>(IntOf(v[0])), dest = static_cast<uint32_t>(IntOf(v[1]));
    RenderStateManager::SetState(RS_SrcBlend, src);
    RenderStateManager::SetState(RS_DestBlend, dest);
    RenderStateManager::SetState(RS_SrcBlendAlpha, src);
    RenderStateManager::SetState(RS_DestBlendAlpha, dest);
    // Turned off because colour and alpha now use the same factors; an earlier sepalpha call may
    // have left it on.
    RenderStateManager::SetState(RS_SeparateAlphaEnable, 0);
}

void F_SetBlendModeExtSepAlpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    const RValue* v = nullptr;
    if (!ValuesOrArray(argc, args, 4, false, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
                       "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)", &v)) {
        return;
    }
    // The values come as colour source, colour destination, alpha source, alpha destination.
    RenderStateManager::SetState(RS_SrcBlend, static_cast<uint32_t>(IntOf(v[0])));
    RenderStateManager::SetState(RS_DestBlend, static_cast<uint32_t>(IntOf(v[1])));
    RenderStateManager::SetState(RS_SrcBlendAlpha, static_cast<uint32_t>(IntOf(v[2])));
    RenderStateManager::SetState(RS_DestBlendAlpha, static_cast<uint32_t>(IntOf(v[3])));
    // The alpha factors were given on their own, so separate alpha goes on. Setters that use one
    // value for both turn it off again.
    RenderStateManager::SetState(RS_SeparateAlphaEnable, 1);
}

void F_SetBlendEquation(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != 1) {
        RaiseGpu("gpu_set_blendequation() - should be passed a single parameter");
        return;
    }
    // Translated once and written to both operations, so colour and alpha agree. The factors are
    // left alone, which lets a script combine this with gpu_set_blendmode_ext.
    const uint32_t op = BlendOpFromScript(Arg_GetInt32(args, 0));
    RenderStateManager::SetState(RS_BlendOp, op);
    RenderStateManager::SetState(RS_BlendOpAlpha, op);
    RenderStateManager::SetState(RS_SeparateAlphaEnable, 0);
}

void F_SetBlendEquationSepAlpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != 2) {
        RaiseGpu("gpu_set_blendequation() - should be passed two parameters");
        return;
    }
    // Each argument is translated on its own; an unknown number becomes add for that channel group
    // without affecting the other.
    RenderStateManager::SetState(RS_BlendOp, BlendOpFromScript(Arg_GetInt32(args, 0)));
    RenderStateManager::SetState(RS_BlendOpAlpha, BlendOpFromScript(Arg_GetInt32(args, 1)));
    RenderStateManager::SetState(RS_SeparateAlphaEnable, 1);
}

void F_SetColourWriteEnable(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    const RValue* v = nullptr;
    if (!ValuesOrArray(argc, args, 4, false, "gpu_set_colourwriteenable() - should be passed four parameters",
                       "gpu_set_colourwriteenable() - invalid array (must be 4 values)", &v)) {
        return;
    }
    uint32_t mask = 0;
    // Any non-zero element sets its bit: (1, 1, 1, 0) gives 7 and (0, 0, 0, 1) gives 8. Elements
    // pass through IntOf, so a fraction counts as its whole part.
    for (int i = 0; i < 4; ++i) mask |= IntOf(v[i]) != 0 ? 1u << i : 0u;
    RenderStateManager::SetState(RS_ColourWriteEnable, mask);
}

// Takes enable, colour, start and end, or one array of the four. All four must be present even to
// switch fog off, although the last three are then not read.
void F_SetFog(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    const RValue* v = nullptr;
    if (!ValuesOrArray(argc, args, 4, false,
                       "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
                       "gpu_set_fog() - invalid array (must be 4 values)", &v)) {
        return;
    }
    const int32_t enable = IntOf(v[0]);
    RenderStateManager::SetState(RS_FogEnable, static_cast<uint32_t>(enable));
    // Switching off leaves the stored colour and range as they were, so gpu_get_fog still reports
    // them.
    if (enable == 0) return;
    // The alpha is set to 255 whatever the script passed, so the colour gpu_get_fog returns can
    // differ from the one given.
    RenderStateManager::SetState(RS_FogColour, Colour_WithAlpha(StateBits(v[1]), 255));
    // Stored as float bits; F_GetFog and the isFloat entries of RenderKeys decode them again.
    RenderStateManager::SetState(RS_FogStart, FloatBits(v[2]));
    RenderStateManager::SetState(RS_FogEnd, FloatBits(v[3]));
}

void F_SetDepth(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != 1) {
        RaiseGpu("gpu_set_depth() - wrong number of parameters (takes a single numeric parameter)");
        return;
    }
    GR_SetDrawDepth(static_cast<float>(Arg_GetReal(args, 0)));
}

void F_SetSpriteCull(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != 1) {
        RaiseGpu("gpu_set_sprite_cull() - should be given a single parameter");
        return;
    }
    // Negated, because the script says whether to cull and the flag says not to.
    Sprite_NoCull = !Arg_GetBool(args, 0);
}

// ---- sampler-state setters ----------------------------------------------------------

enum class SamplerWrite : uint8_t { Filter, Repeat, Integer, Float, Anisotropy };

// As with SamplerGetter, one descriptor gives a plain form without a stage and an ext form whose
// first argument is the stage.
struct SamplerSetter {
    const char* plainMessage;
    const char* extMessage;
    // Written directly for the number kinds. Filter and Repeat write a fixed pair of states, so
    // for them this field is not read.
    int32_t state;
    SamplerWrite write;
};

// The plain form writes every stage, the ext form one. Reading back with the plain getter looks at
// stage 0 alone, so after an ext call on another stage it does not show the change.
template <const SamplerSetter& Setter, bool Ext>
void SetSampler(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != (Ext ? 2 : 1)) {
        RaiseGpu(Ext ? Setter.extMessage : Setter.plainMessage);
        return;
    }
    const int32_t stage = Ext ? Arg_GetInt32(args, 0) : 0;
    // An unknown stage is ignored without an error, as in GetSampler, and the value argument is
    // not even read.
    if (Ext && (stage < 0 || stage >= SamplerStage_Count)) return;
    // The value follows the stage in the ext form and stands first in the plain one.
    const int arg = Ext ? 1 : 0;
    uint32_t value = 0;
    switch (Setter.write) {
    case SamplerWrite::Filter: value = Arg_GetBool(args, arg) ? 1 : 0; break;
    // Turned round because address mode 0 is the repeating one; GetSampler undoes it with
    // SamplerRead::IsZero.
    case SamplerWrite::Repeat: value = Arg_GetBool(args, arg) ? 0 : 1; break;
    case SamplerWrite::Integer: value = static_cast<uint32_t>(Arg_GetInt32(args, arg)); break;
    case SamplerWrite::Float: value = RenderState_FloatBits(Arg_GetFloat(args, arg)); break;
    case SamplerWrite::Anisotropy: {
        const int32_t v = Arg_GetInt32(args, arg);
        // A value out of range is reported on the console and does not raise a runtime error, so
        // the script goes on with the old setting. The return comes before the loop, so no stage
        // is changed: 16 is accepted, 17 is not.
        if (v < 1 || v > 16) {
            DebugConsole.Output("gpu_set_tex_max_aniso() - value must be between 1 and 16\n");
            return;
        }
        value = static_cast<uint32_t>(v);
        break;
    }
    }
    // One loop covers both forms: the ext form has first equal to last and runs once, the plain
    // form runs from 0 to the last stage.
    const int32_t first = Ext ? stage : 0, last = Ext ? stage : SamplerStage_Count - 1;
    for (int32_t s = first; s <= last; ++s) {
        // A script has one switch for filtering, so magnifying and minifying change together;
        // likewise repeat sets both directions below.
        if (Setter.write == SamplerWrite::Filter) {
            RenderStateManager::SetSamplerState(s, SS_MagFilter, value);
            RenderStateManager::SetSamplerState(s, SS_MinFilter, value);
        } else if (Setter.write == SamplerWrite::Repeat) {
            RenderStateManager::SetSamplerState(s, SS_AddressU, value);
            RenderStateManager::SetSamplerState(s, SS_AddressV, value);
        } else {
            RenderStateManager::SetSamplerState(s, Setter.state, value);
        }
    }
}

constexpr SamplerSetter SetTexFilter{"gpu_set_texfilter() - should be passed a single parameter",
                                     "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)",
                                     SS_MagFilter, SamplerWrite::Filter};
constexpr SamplerSetter SetTexRepeat{"gpu_set_texrepeat() - should be passed a single parameter",
                                     "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)",
                                     SS_AddressU, SamplerWrite::Repeat};
constexpr SamplerSetter SetMipFilter{
    "gpu_set_texmipfilter() - should be passed a single parameter",
    "gpu_set_texmipfilter_ext() - incorrect number of parameters, should be (stage,filter)", SS_MipFilter,
    SamplerWrite::Integer};
constexpr SamplerSetter SetMipBias{"gpu_set_texmipbias() - should be passed a single parameter",
                                   "gpu_set_texmipbias_ext() - incorrect number of parameters, should be (stage,bias)",
                                   SS_MipBias, SamplerWrite::Float};
constexpr SamplerSetter SetMinMip{"gpu_set_texminmip() - should be passed a single parameter",
                                  "gpu_set_texminmip_ext() - incorrect number of parameters, should be (stage,minmip)",
                                  SS_MinMip, SamplerWrite::Float};
constexpr SamplerSetter SetMaxMip{"gpu_set_texmaxmip() - should be passed a single parameter",
                                  "gpu_set_texmaxmip_ext() - incorrect number of parameters, should be (stage,maxmip)",
                                  SS_MaxMip, SamplerWrite::Float};
// The one descriptor whose value is range checked, 1 to 16.
constexpr SamplerSetter SetMaxAniso{
    "gpu_set_texmaxaniso() - should be passed a single parameter",
    "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)", SS_MaxAniso,
    SamplerWrite::Anisotropy};
constexpr SamplerSetter SetMipEnable{
    "gpu_set_texmipenable() - should be passed a single parameter",
    "gpu_set_texmipenable_ext() - incorrect number of parameters, should be (stage,mipenable)", SS_MipEnable,
    SamplerWrite::Integer};

// ---- the state as a map ------------------------------------------------------------

struct StateKey {
    // For a render state the whole map key; for a sampler state the part before the stage number.
    const char* key;
    int32_t state;
    // True when the state holds float bits, so that both directions convert it. A wrong flag would
    // put raw bit patterns into the script's map.
    bool isFloat;
};

// Used by F_GetState to write a map and by ApplyEntry to read one, so an entry added here works in
// both directions. Keys are compared exactly, case included.
constexpr StateKey RenderKeys[] = {
    {"blendenable", RS_AlphaBlendEnable, false},   {"ztestenable", RS_ZEnable, false},
    {"zfunc", RS_ZFunc, false},                    {"zwriteenable", RS_ZWriteEnable, false},
    {"fogenable", RS_FogEnable, false},            {"fogcolor", RS_FogColour, false},
    {"fogstart", RS_FogStart, true},               {"fogend", RS_FogEnd, true},
    {"cullmode", RS_CullMode, false},              {"srcblend", RS_SrcBlend, false},
    {"destblend", RS_DestBlend, false},            {"srcblendalpha", RS_SrcBlendAlpha, false},
    {"destblendalpha", RS_DestBlendAlpha, false},  {"sepalphaenable", RS_SeparateAlphaEnable, false},
    {"colorwriteenable", RS_ColourWriteEnable, false}, {"alphatestenable", RS_AlphaTestEnable, false},
    {"alphatestref", RS_AlphaRef, false},          {"alphatestfunc", RS_AlphaFunc, false},
    {"stencilenable", RS_StencilEnable, false},    {"stencilfunc", RS_StencilFunc, false},
    {"stencilref", RS_StencilRef, false},          {"stencilreadmask", RS_StencilReadMask, false},
    {"stencilwritemask", RS_StencilWriteMask, false}, {"stencilfail", RS_StencilFail, false},
    {"stencilzfail", RS_StencilZFail, false},      {"stencilpass", RS_StencilPass, false},
};

// The stage number is appended to these, as in "magfilter0". ApplyEntry matches them as prefixes,
// so no key may be the beginning of another, or the earlier one would catch the other's entries.
constexpr StateKey SamplerKeys[] = {
    {"magfilter", SS_MagFilter, false}, {"minfilter", SS_MinFilter, false}, {"mipfilter", SS_MipFilter, false},
    {"addressu", SS_AddressU, false},   {"addressv", SS_AddressV, false},   {"mipmip", SS_MinMip, true},
    {"maxmip", SS_MaxMip, true},        {"mipbias", SS_MipBias, true},      {"maxaniso", SS_MaxAniso, false},
    {"mipenable", SS_MipEnable, false},
};

// Lets a script see a fog start of 100 as 100 and not as the integer its float bits spell.
double MapValue(uint32_t bits, bool isFloat) { return isFloat ? RenderState_BitsFloat(bits) : double(bits); }

// Each call creates a new map and answers its index; nothing here destroys it. The values are a
// snapshot, so later state changes do not show in it.
void F_GetState(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(-1);
    // Held from creating the map until it is filled, so that code honouring the same lock cannot
    // see or destroy it half built.
    DsMutexGuard lock;
    const int32_t index = CreateDsMap(0);
    CDS_Map* map = DsMap_Get(index);
    // The result still holds -1 here; the index is stored at the end, once all entries are in.
    if (map == nullptr) return;
    for (const StateKey& k : RenderKeys) {
        map->AddKeyValue(k.key, MapValue(RenderStateManager::GetState(k.state), k.isFloat), nullptr);
    }
    char key[32];
    for (const StateKey& k : SamplerKeys) {
        for (int32_t stage = 0; stage < SamplerStage_Count; ++stage) {
            // The longest key has nine characters, so key, stage number and terminator fit in the
            // 32 bytes with room to spare. A much longer key in SamplerKeys would be cut by
            // snprintf and no longer match.
            std::snprintf(key, sizeof key, "%s%d", k.key, stage);
            map->AddKeyValue(key, MapValue(RenderStateManager::GetSamplerState(stage, k.state), k.isFloat), nullptr);
        }
    }
    result.InitReal(index);
}

// Writes one map entry to the state it names. A key found in neither table is ignored, so a map
// may carry entries of the script's own.
void ApplyEntry(const char* key, const RValue& value)
{
    for (const StateKey& k : RenderKeys) {
        if (std::strcmp(key, k.key) != 0) continue;
        // The reverse of MapValue: the same flag decides between float bits and a whole number. No
        // range check is made, unlike in the dedicated setters.
        RenderStateManager::SetState(k.state, k.isFloat ? FloatBits(value) : StateBits(value));
        return;
    }
    for (const StateKey& k : SamplerKeys) {
        const size_t n = std::strlen(k.key);
        // Compares just the base name; the rest of the key is the stage. For "maxmip3", n is 6 and
        // the remaining "3" selects stage 3.
        if (std::strncmp(key, k.key, n) != 0) continue;
        // Read as atoi reads (no digits: stage 0), without its overflow.
        const long stage = std::strtol(key + n, nullptr, 10);
        // The key did belong to this table entry, so the search ends here and does not try the
        // others.
        if (stage < 0 || stage >= SamplerStage_Count) return;
        RenderStateManager::SetSamplerState(static_cast<int32_t>(stage), k.state, k.isFloat ? FloatBits(value) : StateBits(value));
        return;
    }
}

// The string-keyed entries of a state map, taken while "DsMutex" is held and
// applied once it is let go, so that a value that does not convert raises its
// error without the lock.
class StateEntries {
public:
    StateEntries() = default;
    ~StateEntries()
    {
        // Releases what CopyConstruct took in Add, whether or not the entries were applied.
        for (RValue& value : values_) value.Free();
    }
    // A copied object would hold the same values, and both destructors would free them.
    StateEntries(const StateEntries&) = delete;
    StateEntries& operator=(const StateEntries&) = delete;

    // Takes its own copy of key and value, because the map may be changed or destroyed by others
    // as soon as the lock is released.
    void Add(const char* key, const RValue& value)
    {
        keys_.emplace_back(key);
        RValue& copy = values_.emplace_back();
        // A freshly emplaced value has its flags cleared by hand before CopyConstruct fills it.
        // The reference is good until the vector next grows, which is after this call.
        copy.flags = 0;
        copy.CopyConstruct(value);
    }
    // Runs in the order the map was walked. Conversion happens here, one entry at a time, so
    // entries before one that does not convert have already been applied.
    void ApplyAll() const
    {
        for (size_t i = 0; i < keys_.size(); ++i) ApplyEntry(keys_[i].c_str(), values_[i]);
    }

private:
    // Runs parallel to values_: index i in both belongs to the same map entry, and Add is the one
    // place that extends them.
    std::vector<std::string> keys_;
    std::vector<RValue> values_;
};

// Works in two phases: copy the entries under the lock, then apply them without it. States without
// an entry in the map keep their values, so a partial map changes just what it names.
void F_SetState(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != 1) {
        RaiseGpu("gpu_set_state() - wrong number of arguments - should take ds_map");
        return;
    }
    // Errors are raised with "DsMutex" let go: a handle of the wrong kind here,
    // before the lock is taken.
    const int32_t index = Arg_GetInt32(args, 0);
    // Declared outside the locked block, so the copies outlive the lock and are freed after it is
    // released.
    StateEntries entries;
    bool found = false;
    {
        DsMutexGuard lock;
        CDS_Map* map = DsMap_Get(index);
        // Remembered as a flag because the map pointer must not be used once the lock is gone. An
        // empty map counts as found and simply applies nothing.
        found = map != nullptr;
        for (RValue* key = found ? map->FindFirst() : nullptr; key != nullptr; key = map->FindNext(*key)) {
            // Numeric and other keys cannot name a state and are passed over without an error.
            if (key->Kind() != KIND_STRING) continue;
            const DsMapEntry* entry = map->Find(*key);
            const char* text = RValueString::Text(key->pStr);
            if (entry != nullptr && text != nullptr) entries.Add(text, entry->value);
        }
    }
    if (!found) {
        RaiseGpu("gpu_set_state() - ds_map index is invalid");
        return;
    }
    // Reached with the lock already released, as ApplyEntry may raise an error while converting.
    entries.ApplyAll();
}

// ---- the rest -----------------------------------------------------------------------

void F_PushState(RValue&, CInstance*, CInstance*, int, RValue*) { RenderStateManager::PushState(); }
void F_PopState(RValue&, CInstance*, CInstance*, int, RValue*) { RenderStateManager::PopState(true); }

// Accepts four numbers or one struct with x, y, w and h, such as gpu_get_scissor returns.
void F_SetScissor(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // Shapes already queued belong to the old rectangle, so they are drawn before it changes. This
    // happens even if the arguments turn out to be unusable.
    GR_Batch_Flush();
    int32_t r[4];
    if (argc == 1 && args[0].Kind() == KIND_STRUCT && args[0].pObj != nullptr) {
        const char* const names[4] = {"x", "y", "w", "h"};
        for (int i = 0; i < 4; ++i) {
            const RValue* member = ZQObjectBase_FindSlotByName(args[0].pObj, names[i]);
            // A missing or unset member ends the call with the scissor unchanged: the rectangle is
            // applied only once all four numbers have been read.
            if (member == nullptr || member->Kind() == KIND_UNSET) return;
            r[i] = RValue_ToInt32(member);
        }
    } else if (argc == 4) {
        for (int i = 0; i < 4; ++i) r[i] = Arg_GetInt32(args, i);
    } else {
        // Nothing else names a rectangle: four arguments are not read from fewer.
        return;
    }
    GR_SetScissor(r[0], r[1], r[2], r[3]);
}

void F_DrawFlush(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(0);
    GR_Batch_Flush();
}

void F_DrawTextureFlush(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(0);
    // Comes before the release because queued batches may still refer to the textures that are
    // about to go.
    GR_Batch_Flush();
    GR_Texture_ReleaseAllNative(false);
    // The message for the debugger is queued only when the header bit for a build without
    // debugging is clear.
    if ((GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) == 0) {
        Debug_QueueMessage(DebuggerTextureMessage, "Flushed all textures");
    }
}

struct GpuEntry {
    const char* name;
    Builtin function;
    // The argument count given to Function_Add. The entries with -1 are the setters that take more
    // than one form, separate values or a single array or struct, and check the count themselves.
    int32_t argc;
};

// Shared by both registration functions, so the fixed last argument of Function_Add is the same
// for all the built-ins here.
void AddGpuBuiltins(std::initializer_list<GpuEntry> entries)
{
    for (const GpuEntry& e : entries) Function_Add(e.name, e.function, e.argc, true);
}

} // namespace

// Kept apart from the state built-ins, so the caller decides when each group is registered.
void Gpu_RegisterFlushBuiltins()
{
    AddGpuBuiltins({{"draw_texture_flush", F_DrawTextureFlush, 0}, {"draw_flush", F_DrawFlush, 0}});
}

void Gpu_RegisterStateBuiltins()
{
    // Several names share one function: both spellings of colour, and forms such as
    // gpu_set_texfilter beside gpu_set_tex_filter. The function cannot tell which name was called,
    // so its error text is the same for both.
    AddGpuBuiltins({
        {"gpu_set_sprite_cull", F_SetSpriteCull, 1},
        {"gpu_set_stencil_enable", SetState<SetStencilEnable>, 1},
        {"gpu_set_stencil_func", SetState<SetStencilFunc>, 1},
        {"gpu_set_stencil_ref", SetState<SetStencilRef>, 1},
        {"gpu_set_stencil_read_mask", SetState<SetStencilReadMask>, 1},
        {"gpu_set_stencil_write_mask", SetState<SetStencilWriteMask>, 1},
        {"gpu_set_stencil_fail", SetState<SetStencilFail>, 1},
        {"gpu_set_stencil_depth_fail", SetState<SetStencilDepthFail>, 1},
        {"gpu_set_stencil_pass", SetState<SetStencilPass>, 1},
        {"gpu_set_blendenable", SetState<SetBlendEnable>, 1},
        {"gpu_set_depth", F_SetDepth, 1},
        {"gpu_set_ztestenable", SetState<SetZTestEnable>, 1},
        {"gpu_set_zfunc", SetState<SetZFunc>, 1},
        {"gpu_set_zwriteenable", SetState<SetZWriteEnable>, 1},
        {"gpu_set_fog", F_SetFog, -1},
        {"gpu_set_cullmode", SetState<SetCullMode>, 1},
        {"gpu_set_blendmode", F_SetBlendMode, 1},
        {"gpu_set_blendmode_ext", F_SetBlendModeExt, -1},
        {"gpu_set_blendmode_ext_sepalpha", F_SetBlendModeExtSepAlpha, -1},
        {"gpu_set_blendequation", F_SetBlendEquation, 1},
        {"gpu_set_blendequation_sepalpha", F_SetBlendEquationSepAlpha, 1},
        {"gpu_set_colourwriteenable", F_SetColourWriteEnable, -1},
        {"gpu_set_colorwriteenable", F_SetColourWriteEnable, -1},
        {"gpu_set_alphatestenable", SetState<SetAlphaTestEnable>, 1},
        {"gpu_set_alphatestref", SetState<SetAlphaTestRef>, 1},

        {"gpu_set_texfilter", SetSampler<SetTexFilter, false>, 1},
        {"gpu_set_texfilter_ext", SetSampler<SetTexFilter, true>, 2},
        {"gpu_set_texrepeat", SetSampler<SetTexRepeat, false>, 1},
        {"gpu_set_texrepeat_ext", SetSampler<SetTexRepeat, true>, 2},
        {"gpu_set_tex_filter", SetSampler<SetTexFilter, false>, 1},
        {"gpu_set_tex_filter_ext", SetSampler<SetTexFilter, true>, 2},
        {"gpu_set_tex_repeat", SetSampler<SetTexRepeat, false>, 1},
        {"gpu_set_tex_repeat_ext", SetSampler<SetTexRepeat, true>, 2},
        {"gpu_set_tex_mip_filter", SetSampler<SetMipFilter, false>, 1},
        {"gpu_set_tex_mip_filter_ext", SetSampler<SetMipFilter, true>, 2},
        {"gpu_set_tex_mip_bias", SetSampler<SetMipBias, false>, 1},
        {"gpu_set_tex_mip_bias_ext", SetSampler<SetMipBias, true>, 2},
        {"gpu_set_tex_min_mip", SetSampler<SetMinMip, false>, 1},
        {"gpu_set_tex_min_mip_ext", SetSampler<SetMinMip, true>, 2},
        {"gpu_set_tex_max_mip", SetSampler<SetMaxMip, false>, 1},
        {"gpu_set_tex_max_mip_ext", SetSampler<SetMaxMip, true>, 2},
        {"gpu_set_tex_max_aniso", SetSampler<SetMaxAniso, false>, 1},
        {"gpu_set_tex_max_aniso_ext", SetSampler<SetMaxAniso, true>, 2},
        {"gpu_set_tex_mip_enable", SetSampler<SetMipEnable, false>, 1},
        {"gpu_set_tex_mip_enable_ext", SetSampler<SetMipEnable, true>, 2},

        {"gpu_get_sprite_cull", F_GetSpriteCull, 0},
        {"gpu_get_stencil_enable", GetState<GetStencilEnable>, 0},
        {"gpu_get_stencil_func", GetState<GetStencilFunc>, 0},
        {"gpu_get_stencil_ref", GetState<GetStencilRef>, 0},
        {"gpu_get_stencil_read_mask", GetState<GetStencilReadMask>, 0},
        {"gpu_get_stencil_write_mask", GetState<GetStencilWriteMask>, 0},
        {"gpu_get_stencil_fail", GetState<GetStencilFail>, 0},
        {"gpu_get_stencil_depth_fail", GetState<GetStencilDepthFail>, 0},
        {"gpu_get_stencil_pass", GetState<GetStencilPass>, 0},
        {"gpu_get_blendenable", GetState<GetBlendEnable>, 0},
        {"gpu_get_depth", F_GetDepth, 0},
        {"gpu_get_ztestenable", GetState<GetZTestEnable>, 0},
        {"gpu_get_zfunc", GetState<GetZFunc>, 0},
        {"gpu_get_zwriteenable", GetState<GetZWriteEnable>, 0},
        {"gpu_get_fog", F_GetFog, 0},
        {"gpu_get_cullmode", GetState<GetCullMode>, 0},
        {"gpu_get_blendmode", F_GetBlendMode, 0},
        {"gpu_get_blendmode_ext", F_GetBlendModeExt, 0},
        {"gpu_get_blendmode_ext_sepalpha", F_GetBlendModeExtSepAlpha, 0},
        {"gpu_get_blendmode_src", GetState<GetBlendSrc>, 0},
        {"gpu_get_blendmode_dest", GetState<GetBlendDest>, 0},
        {"gpu_get_blendmode_srcalpha", GetState<GetBlendSrcAlpha>, 0},
        {"gpu_get_blendmode_destalpha", GetState<GetBlendDestAlpha>, 0},
        {"gpu_get_blendequation", F_GetBlendEquation, 0},
        {"gpu_get_blendequation_sepalpha", F_GetBlendEquationSepAlpha, 0},
        {"gpu_get_colourwriteenable", F_GetColourWriteEnable, 0},
        {"gpu_get_colorwriteenable", F_GetColourWriteEnable, 0},
        {"gpu_get_alphatestenable", GetState<GetAlphaTestEnable>, 0},
        {"gpu_get_alphatestref", GetState<GetAlphaTestRef>, 0},

        {"gpu_get_texfilter", GetSampler<GetTexFilter, false>, 0},
        {"gpu_get_texfilter_ext", GetSampler<GetTexFilter, true>, 1},
        {"gpu_get_texrepeat", GetSampler<GetTexRepeat, false>, 0},
        {"gpu_get_texrepeat_ext", GetSampler<GetTexRepeat, true>, 1},
        {"gpu_get_tex_filter", GetSampler<GetTexFilter, false>, 0},
        {"gpu_get_tex_filter_ext", GetSampler<GetTexFilter, true>, 1},
        {"gpu_get_tex_repeat", GetSampler<GetTexRepeat, false>, 0},
        {"gpu_get_tex_repeat_ext", GetSampler<GetTexRepeat, true>, 1},
        {"gpu_get_tex_mip_filter", GetSampler<GetMipFilter, false>, 0},
        {"gpu_get_tex_mip_filter_ext", GetSampler<GetMipFilter, true>, 1},
        {"gpu_get_tex_mip_bias", GetSampler<GetMipBias, false>, 0},
        {"gpu_get_tex_mip_bias_ext", GetSampler<GetMipBias, true>, 1},
        {"gpu_get_tex_min_mip", GetSampler<GetMinMip, false>, 0},
        {"gpu_get_tex_min_mip_ext", GetSampler<GetMinMip, true>, 1},
        {"gpu_get_tex_max_mip", GetSampler<GetMaxMip, false>, 0},
        {"gpu_get_tex_max_mip_ext", GetSampler<GetMaxMip, true>, 1},
        {"gpu_get_tex_max_aniso", GetSampler<GetMaxAniso, false>, 1},
        {"gpu_get_tex_max_aniso_ext", GetSampler<GetMaxAniso, true>, 2},
        {"gpu_get_tex_mip_enable", GetSampler<GetMipEnable, false>, 0},
        {"gpu_get_tex_mip_enable_ext", GetSampler<GetMipEnable, true>, 1},

        {"gpu_push_state", F_PushState, 0},
        {"gpu_pop_state", F_PopState, 0},
        {"gpu_get_state", F_GetState, 0},
        {"gpu_set_state", F_SetState, 1},
        {"gpu_set_scissor", F_SetScissor, -1},
        {"gpu_get_scissor", F_GetScissor, 0},
    });
}
