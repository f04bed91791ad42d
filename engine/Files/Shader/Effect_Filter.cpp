// Filter hosts: their class with the methods scripts call, their uniform
// handles, their clock, the single-layer set-up at layer_begin and the
// filter pass at layer_end.

#include "engine/Files/Shader/Effect_Filter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureValue.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Shader/Effect_Info.h"
#include "engine/Files/Shader/EffectsManager.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/Window_Main.h"

namespace {

// Runs filter shaders over drawn layers, one host object per filter, with its methods reached from
// scripts through a prototype shared by the hosts. The constructor resolves uniform handles, step
// keeps the elapsed time, and layer_begin and layer_end bracket a layer's drawing. In single-layer
// mode layer_begin redirects drawing into a pooled surface and layer_end composites it over the
// old target. In full mode layer_end filters the bound surface into a second one and copies it
// back. A held m_TempSurface is what tells layer_end that target and render state were pushed and
// must be popped.
constexpr int32_t Event_Draw = 8;
constexpr uint32_t Blend_One = 2, Blend_SrcAlpha = 5, Blend_InvSrcAlpha = 6, Blend_InvDestAlpha = 8;
constexpr uint32_t Colour_White = 0xFFFFFF;

// The order has to follow FilterUniform: the constructor stores the handle of entry i at index i,
// and layer_end reads it back through the enum.
const char* const UniformNames[FilterUniform_Count] = {"qv_vTime",
                                                       "qv_pTime",
                                                       "qv_pSurfaceDimensions",
                                                       "qv_pSurfaceTexelSize",
                                                       "qv_pCamOffset",
                                                       "qv_pPreMultiplyAlpha"};

// The number is tested along with the type, so other events of the draw type do not count and the
// layer methods do nothing in them.
bool InDrawEvent() { return EventContext.event_type == Event_Draw && EventContext.event_number == 0; }

bool MemberIsTrue(ZQObjectBase* object, const char* name)
{
    // A host without the member counts as false, so a filter is in full mode unless the member is
    // there and true.
    const RValue* value = ZQObjectBase_FindSlotByName(object, name);
    return value != nullptr && RValue_ToBool(value);
}

// The size of what is drawn to now: the bound surface, else the window.
void TargetSize(int32_t* w, int32_t* h)
{
    const int32_t target = GR_Surface_CurrentTarget();
    if (target >= 0) {
        *w = GR_Surface_GetWidth(target);
        *h = GR_Surface_GetHeight(target);
        return;
    }
    // With no surface bound, the frame buffer texture gives the size if there is one; the window's
    // own size is the last resort.
    if (const NativeTexture* frame = GR_FrameBufferTexture()) {
        *w = frame->width;
        *h = frame->height;
        return;
    }
    *w = Window_GetWidth();
    *h = Window_GetHeight();
}

void Identity(float* m)
{
    // The diagonal of a 4 by 4 matrix lies at indices 0, 5, 10 and 15, so the result is the same
    // whether read by rows or by columns.
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// The projection turned in y (the second column negated), as a camera's
// Apply turns it again.
void FlipY(float* m)
{
    // Touches indices 1, 5, 9 and 13. Calling it twice gives back the first matrix, which is what
    // lets a flipped copy be stored and turned back later.
    for (int row = 0; row < 4; ++row) m[row * 4 + 1] = -m[row * 4 + 1];
}

// Makes view and projection the renderer's through the camera, when there
// is one, so that the camera stays what is drawn with.
void ApplyThroughCamera(CViewCamera* camera, const float* view, const float* flippedProjection)
{
    // The camera is handed the flipped projection because its Apply flips once more; passing the
    // plain one would draw upside down.
    if (camera != nullptr) {
        camera->SetViewMatrix(view);
        camera->SetProjMatrix(flippedProjection);
        camera->Apply();
        return;
    }
    // Without a camera nothing turns the matrix back, so it is done here, on a copy because the
    // caller's saved matrix is const. No world matrix is passed on: both callers set it just
    // before this call.
    float projection[16];
    std::memcpy(projection, flippedProjection, sizeof projection);
    FlipY(projection);
    GR_Matrix_SetViewProjWorld(nullptr, view, projection);
}

// Sends the first n of four values, so a one-value uniform needs only a, while a size or an offset
// passes n as 2 to have b read as well.
void SetUniform(int32_t handle, double a, double b = 0.0, int32_t n = 1)
{
    // Handles of uniforms the shader does not declare are -1, so callers can set a uniform without
    // first asking whether it exists.
    if (handle < 0) return;
    const double values[4] = {a, b, 0.0, 0.0};
    GR_Shader_SetUniformF(handle, n, values);
}

// A side of 256 gives 0.00390625; a side of zero or less gives 0 instead of a division by zero.
double Reciprocal(int32_t side) { return side > 0 ? 1.0 / side : 0.0; }

// Binds frame 0 of the sprite a member names to the parameter's stage. Here handles.value is a
// stage number, not a uniform handle. Any check that fails returns before the stage is touched, so
// it keeps the texture it had.
void SetSampler(const EffectParameter& p, const FilterHost::ParameterHandles& handles, const RValue& value)
{
    if (handles.value < 0 || handles.value >= SamplerStage_Count) return;
    CSprite* sprite = Sprite_Get(RValue_ToInt32(&value));
    if (sprite == nullptr || sprite->GetKind() != SPRITE_KIND_BITMAP || sprite->frameCount < 1) return;
    NativeTexture* native = nullptr;
    // A frame with a texture page entry is passed on as that entry's address, otherwise as its
    // texture id; GR_Texture_FromValue takes either form and yields the native texture.
    const TexturePageEntry* entry = sprite->GetPageEntry(0);
    const int64_t texture = entry != nullptr ? reinterpret_cast<intptr_t>(entry) : sprite->GetTextureId(0);
    if (GR_Texture_FromValue(texture, &native) != TextureValueKind::Texture) return;
    GR_SetTextureStage(handles.value, native);
    // The size comes from the sprite, not from the texture bound. A sprite of 64 by 32 sends 64
    // and 32 here, then 0.015625 and 0.03125 as the texel size.
    SetUniform(handles.dimensions, sprite->width, sprite->height, 2);
    SetUniform(handles.texelSize, Reciprocal(sprite->width), Reciprocal(sprite->height), 2);
    const uint32_t address = p.repeat ? 0 : 1;
    const uint32_t filter = p.filter ? 1 : 0;
    RenderStateManager::SetSamplerState(handles.value, SS_AddressU, address);
    RenderStateManager::SetSamplerState(handles.value, SS_AddressV, address);
    RenderStateManager::SetSamplerState(handles.value, SS_MagFilter, filter);
    RenderStateManager::SetSamplerState(handles.value, SS_MinFilter, filter);
}

// The filter object's members named as parameters, as uniforms.
void SetParameters(FilterHost* host, double seconds)
{
    // Entry i of the host's handles belongs to parameter i of the description. The loop is bounded
    // by both lists, so neither is read past its end if their lengths differ.
    const std::vector<EffectParameter>& parameters = host->m_pInfo->parameters;
    for (size_t i = 0; i < parameters.size() && i < host->m_Parameters.size(); ++i) {
        const EffectParameter& p = parameters[i];
        const FilterHost::ParameterHandles& handles = host->m_Parameters[i];
        // Values are looked up on the host by name in each filter pass, so a member a script
        // changes takes effect at the next layer_end. A missing or unset member sends nothing.
        const RValue* member = ZQObjectBase_FindSlotByName(host, p.name.c_str());
        if (member == nullptr || member->Kind() == KIND_UNSET) continue;
        // Float values alone pass through the time modulation, with the parameter's period and the
        // host's elapsed seconds; ints, bools and samplers are sent as they are.
        auto real = [&](const RValue& v) {
            return Effect_TimeModulated(RValue_ToReal(&v), p.timePeriod, seconds);
        };
        // The count sent is the length of the script's array, not the one in the description. An
        // array held for a sampler parameter matches neither branch below and sets nothing.
        if (member->Kind() == KIND_ARRAY) {
            if (handles.value < 0 || member->pArray == nullptr || member->pArray->length <= 0) continue;
            const RValueArray* array = member->pArray;
            if (p.type == EffectParam_Float) {
                // Spare zeros: a uniform of vectors may read a whole last register.
                std::vector<float> block(static_cast<size_t>(array->length) + 4, 0.0f);
                for (int32_t e = 0; e < array->length; ++e) block[e] = static_cast<float>(real(array->elements[e]));
                GR_Shader_SetUniformFArray(handles.value, array->length, block.data());
            } else if (p.type == EffectParam_Int || p.type == EffectParam_Bool) {
                // Has the same four spare zeros as the float block, so a read that rounds up to a
                // full register stays inside the buffer.
                std::vector<int32_t> block(static_cast<size_t>(array->length) + 4, 0);
                for (int32_t e = 0; e < array->length; ++e) block[e] = RValue_ToInt32(&array->elements[e]);
                GR_Shader_SetUniformIArray(handles.value, array->length, block.data());
            }
            continue;
        }
        if (p.type == EffectParam_Float) {
            SetUniform(handles.value, real(*member));
        } else if (p.type == EffectParam_Int || p.type == EffectParam_Bool) {
            // This path calls the renderer directly and not through SetUniform, so it needs its
            // own test for an absent uniform.
            if (handles.value < 0) continue;
            const double values[4] = {static_cast<double>(RValue_ToInt32(member)), 0.0, 0.0, 0.0};
            GR_Shader_SetUniformI(handles.value, 1, values);
        } else if (p.type == EffectParam_Sampler) {
            SetSampler(p, handles, *member);
        }
    }
}

// source drawn over the whole of clip space.
void DrawCovering(int32_t source, int32_t w, int32_t h)
{
    // Needs identity matrices, so that positions are clip coordinates. A surface 640 wide is
    // scaled by 2 / 640 = 0.003125 and spans 2 units, from -1 to 1. In y it starts at the flip
    // sign and runs 2 units the other way: with sign 1, from 1 down to -1.
    GR_Surface_DrawExt(source, -1.0f, static_cast<float>(GR_VerticalFlipSign), 2.0f / static_cast<float>(w),
                       -2.0f * GR_VerticalFlipSign / static_cast<float>(h), 0.0f, Colour_White, 1.0f);
    // The quad must go out while the shader, state and target set for it are still current, as the
    // callers change them right afterwards.
    GR_Batch_Flush();
}

void SetIdentityMatrices()
{
    float identity[16];
    Identity(identity);
    GR_Matrix_SetViewProjWorld(identity, identity, identity);
}

// ---- the methods scripts call ----------------------------------------------------------

// The host a method was called on (its self), or null for anything else.
FilterHost* SelfHost(CInstance* self)
{
    // The kind is tested before the cast, because a script may call the method with some other
    // object as self.
    ZQObjectBase* object = Instance_AsObject(self);
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_FILTER_HOST ? static_cast<FilterHost*>(object)
                                                                            : nullptr;
}

// What the methods run (defined below).
// "step": the clock of the time uniforms.
void FilterHost_Step(FilterHost* host);
// The single-layer set-up and the filter pass around a layer's drawing;
// both do nothing outside the Draw event.
void FilterHost_LayerBegin(FilterHost* host);
void FilterHost_LayerEnd(FilterHost* host);
// Forgets the temporary surface; with release it goes back to the pool.
void FilterHost_ForgetTempSurface(FilterHost* host, bool release);

// Taking the action as a template argument gives each one a plain function with the signature of a
// script routine. The result is set to undefined first, and a call on something that is not a
// filter host does nothing more.
template <void (*Action)(FilterHost*)>
void HostMethod(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    if (FilterHost* host = SelfHost(self)) Action(host);
}

// These two fix the release flag, so that both fit the one-argument form HostMethod expects.
void ForgetTemp(FilterHost* host) { FilterHost_ForgetTempSurface(host, false); }
void ReleaseTemp(FilterHost* host) { FilterHost_ForgetTempSurface(host, true); }
void Nothing(FilterHost*) {}

// One row per script method; argc is the argument count the native function is created with.
struct HostMethodEntry {
    const char* name;
    TRoutine routine;
    int32_t argc;
};

// layer_begin and layer_end take the layer id, which the filter does not need.
const HostMethodEntry HostMethods[] = {
    {"cleanup", HostMethod<ForgetTemp>, 0},          {"step", HostMethod<FilterHost_Step>, 0},
    {"layer_begin", HostMethod<FilterHost_LayerBegin>, 1}, {"layer_end", HostMethod<FilterHost_LayerEnd>, 1},
    {"room_start", HostMethod<Nothing>, 0},          {"room_end", HostMethod<ReleaseTemp>, 0},
    {"@@Dispose@@", HostMethod<ForgetTemp>, 0},
};

// Made with the first host (again after the variable numbering starts
// afresh), kept in the root container.
ZQObjectBase* HostPrototype = nullptr;

// Gives the host its class. The first call also creates the prototype and fills it with the
// methods; later hosts share it.
void SetupHostClass(FilterHost* host)
{
    // Has to be read before SetupNativeClass, which fills HostPrototype; afterwards a new
    // prototype could not be told from an old one.
    const bool making = HostPrototype == nullptr;
    ZQObjectBase::SetupNativeClass(host, &HostPrototype, "FilterHost", "FilterHostPrototype", nullptr, 0);
    if (!making || HostPrototype == nullptr) return;
    for (const HostMethodEntry& m : HostMethods) {
        // A fresh function object is made for each row and stored under the variable id of its
        // name, which is how a script's call by name finds it.
        CScriptRef* method = Function_CreateNative(m.routine, m.argc, false);
        HostPrototype->SetSlotObject(Code_Variable_FindOrAdd(m.name), method, MEMBER_FLAGS_RUNTIME);
    }
}

} // namespace

// info is read here and its pointer kept for later passes, so it must not be null and has to
// outlive the host.
FilterHost::FilterHost(int32_t shader, EffectInfo* info)
    : ZQObjectBase(ZQOBJECT_KIND_FILTER_HOST), m_Shader(shader), m_pInfo(info)
{
    SetupHostClass(this);
    Identity(m_World);
    Identity(m_View);
    Identity(m_Projection);
    const ShaderRecord* record = Shader_Get(shader);
    for (int32_t i = 0; i < FilterUniform_Count; ++i) m_Uniforms[i] = GR_Shader_FindUniform(record, UniformNames[i]);
    // Sized to the description up front, so that handles and parameters share one index.
    m_Parameters.resize(info->parameters.size());
    for (size_t i = 0; i < info->parameters.size(); ++i) {
        const EffectParameter& p = info->parameters[i];
        ParameterHandles& handles = m_Parameters[i];
        // Plain parameters need the uniform handle alone; dimensions and texelSize keep their
        // default of -1.
        if (p.type != EffectParam_Sampler) {
            handles.value = GR_Shader_FindUniform(record, p.name.c_str());
            continue;
        }
        handles.value = GR_Shader_FindSampler(record, p.name.c_str());
        // A sampler named "noise" looks for "noiseDimensions" and "noiseTexelSize". The buffer
        // holds names of up to 255 characters, and longer ones are cut.
        char name[256];
        std::snprintf(name, sizeof name, "%sDimensions", p.name.c_str());
        handles.dimensions = GR_Shader_FindUniform(record, name);
        std::snprintf(name, sizeof name, "%sTexelSize", p.name.c_str());
        handles.texelSize = GR_Shader_FindUniform(record, name);
    }
}

// Lets the base class drop its contents first and then deletes the object, so a host has to come
// from new and must not be used after this call.
void FilterHost::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    delete this;
}

// Like Free, but the contents go through FreeDeferred, which gets the caller's release lists.
void FilterHost::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

namespace {

// The first call only notes the start, so elapsed time stays 0 until the second. With steps at
// 5000000 and 5016667 microseconds m_Elapsed becomes 16667. It is taken from the start each time,
// not summed, so no error builds up.
void FilterHost_Step(FilterHost* host)
{
    // The game's clock: stepped a frame per frame while a run is recorded or
    // played back, so an effect's time is the same in every playback.
    const int64_t now = GameClock_Now();
    if (host->m_FirstStep < 0) {
        host->m_FirstStep = now;
    } else {
        host->m_Elapsed = now - host->m_FirstStep;
    }
}

// The handle ends up as -1 either way, so a second call finds nothing to release and a surface
// cannot go back to the pool twice through this host.
void FilterHost_ForgetTempSurface(FilterHost* host, bool release)
{
    if (release && host->m_TempSurface >= 0) EffectsManager_ReleaseTempSurface(host->m_TempSurface);
    host->m_TempSurface = -1;
}

// Starts single-layer mode: takes a surface as large as the current target, saves the matrices,
// redirects drawing and prepares the blending. An early return leaves m_TempSurface at -1, with no
// target or state pushed.
void FilterHost_LayerBegin(FilterHost* host)
{
    if (!InDrawEvent() || !MemberIsTrue(host, Effect_SingleLayerMember)) return;
    // A layer_begin without its layer_end (a script error in between) left
    // a surface behind: it goes back to the pool.
    FilterHost_ForgetTempSurface(host, true);
    int32_t w = 0, h = 0;
    TargetSize(&w, &h);
    if (w <= 0 || h <= 0) return;
    const int32_t temp = EffectsManager_AcquireTempSurface(w, h);
    if (temp < 0) return;
    // Batched drawing still belongs to the old target and has to reach it before the surface is
    // pushed.
    GR_Batch_Flush();
    GR_Matrix_Get(MATRIX_WORLD, host->m_World);
    GR_Matrix_Get(MATRIX_VIEW, host->m_View);
    GR_Matrix_Get(MATRIX_PROJECTION, host->m_Projection);
    // Kept in the flipped form, which is what ApplyThroughCamera expects both below and in
    // layer_end.
    FlipY(host->m_Projection);
    // On failure the surface goes straight back to the pool; the host has not recorded it yet, so
    // layer_end will not pop a target that was never pushed.
    if (!GR_Surface_PushTarget(0, temp, -1)) {
        EffectsManager_ReleaseTempSurface(temp);
        return;
    }
    // Recorded only once the target is bound. From here to the end nothing returns early, so a set
    // handle also means that the state below was pushed.
    host->m_TempSurface = temp;
    // Clears to transparent black, so that pixels the layer does not touch add nothing when the
    // surface is composited.
    Draw_ClearAlpha(0, 0.0f);
    // Puts the world and view in use before the switch back on the new target, so the layer lands
    // where it would have been drawn without the filter.
    GR_Matrix_Set(MATRIX_WORLD, host->m_World);
    ApplyThroughCamera(CCameraSet::GetActiveCamera(), host->m_View, host->m_Projection);
    RenderStateManager::PushState();
    // The layer lands in the surface with premultiplied colour and its own
    // coverage as alpha, for the compositing at layer_end.
    if (RenderStateManager::GetState(RS_SeparateAlphaEnable) == 0 &&
        RenderStateManager::GetState(RS_SrcBlend) == Blend_SrcAlpha &&
        RenderStateManager::GetState(RS_DestBlend) == Blend_InvSrcAlpha) {
        // Alpha becomes src * (1 - dst) + dst: 0.5 drawn over 0.5 gives 0.5 * 0.5 + 0.5 = 0.75,
        // the joint coverage. The colour factors stay as they are. Only the usual alpha blend is
        // changed; a blend mode chosen by a script is left alone.
        RenderStateManager::SetState(RS_SeparateAlphaEnable, 1);
        RenderStateManager::SetState(RS_SrcBlendAlpha, Blend_InvDestAlpha);
        RenderStateManager::SetState(RS_DestBlendAlpha, Blend_One);
    }
}

// Finishes both modes. It restores what layer_begin changed, saves the renderer's state, draws the
// source through the shader, copies back in full mode, and puts the saved state in place again.
void FilterHost_LayerEnd(FilterHost* host)
{
    if (!InDrawEvent()) return;
    int32_t source = GR_Surface_CurrentTarget();
    // Full mode reads the bound surface, so there is nothing to filter when drawing goes straight
    // to the window. In single-layer mode the bound surface is the temporary one.
    if (source < 0) return;
    // The mode follows from the surface held, not from the member, so a script that changes the
    // member between the two calls cannot upset the pairing of pushes and pops.
    const bool single = host->m_TempSurface >= 0;
    int32_t dest = -1;
    if (single) {
        // The layer's last batched drawing must reach the temporary surface under the layer's own
        // blend state, so the flush comes before both pops. These undo layer_begin in reverse
        // order: state first, then target.
        GR_Batch_Flush();
        RenderStateManager::PopState(true);
        GR_Surface_PopTarget();
        GR_Matrix_Set(MATRIX_WORLD, host->m_World);
        ApplyThroughCamera(CCameraSet::GetActiveCamera(), host->m_View, host->m_Projection);
        source = host->m_TempSurface;
    }
    const int32_t w = GR_Surface_GetWidth(source), h = GR_Surface_GetHeight(source);
    if (w <= 0 || h <= 0) {
        FilterHost_ForgetTempSurface(host, true);
        return;
    }
    if (!single) {
        // Full mode needs a second surface, because a surface cannot be read as a texture while it
        // is being drawn to.
        dest = EffectsManager_AcquireTempSurface(w, h);
        if (dest < 0) return;
    }

    // What was batched before the pass has to be drawn with the old shader and state, before
    // either is replaced.
    GR_Batch_Flush();
    ShaderRecord* previousShader = Shader_GetPending();
    RenderStateManager::PushState();
    float world[16], view[16], projection[16];
    GR_Matrix_Get(MATRIX_WORLD, world);
    GR_Matrix_Get(MATRIX_VIEW, view);
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    const float depth = GR_GetDrawDepth();
    float camX = 0.0f, camY = 0.0f;
    // With no active camera the offset uniform is sent as 0, 0.
    if (const CViewCamera* camera = CCameraSet::GetActiveCamera()) {
        camX = camera->m_ViewX;
        camY = camera->m_ViewY;
    }
    // Only full mode changes target here; single-layer mode draws onto the one layer_begin had
    // left. On failure the state pushed above is popped and the surface released before returning.
    if (!single && !GR_Surface_PushTarget(0, dest, -1)) {
        RenderStateManager::PopState(true);
        EffectsManager_ReleaseTempSurface(dest);
        return;
    }

    // Comes before the uniforms, since those calls pass a handle and no shader and so act on the
    // shader in use.
    GR_Shader_Apply(Shader_Get(host->m_Shader));
    RenderStateManager::SetState(RS_ZEnable, 0);
    RenderStateManager::SetState(RS_ZWriteEnable, 0);
    // With blending off the filtered pixels, alpha included, replace what dest held; single-layer
    // mode turns it on again below.
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    RenderStateManager::SetState(RS_ColourWriteEnable, 0xFFFFFFFFu);
    RenderStateManager::SetState(RS_CullMode, 0);
    SetIdentityMatrices();

    // From microseconds to seconds: 2500000 gives 2.5.
    const double seconds = static_cast<double>(host->m_Elapsed) / 1000000.0;
    SetUniform(host->m_Uniforms[FilterUniform_VTime], seconds);
    SetUniform(host->m_Uniforms[FilterUniform_PTime], seconds);
    SetUniform(host->m_Uniforms[FilterUniform_SurfaceDimensions], w, h, 2);
    SetUniform(host->m_Uniforms[FilterUniform_SurfaceTexelSize], Reciprocal(w), Reciprocal(h), 2);
    SetUniform(host->m_Uniforms[FilterUniform_CamOffset], camX, camY, 2);
    SetUniform(host->m_Uniforms[FilterUniform_PreMultiplyAlpha], single ? 1.0 : 0.0);
    SetParameters(host, seconds);

    if (single) {
        // Premultiplied colour over what the target holds.
        RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
        // Result is src + dst * (1 - src alpha). A premultiplied 0.25 with alpha 0.5 over 0.8
        // gives 0.25 + 0.4 = 0.65; multiplying by source alpha here would apply the coverage
        // twice.
        RenderStateManager::SetState(RS_SrcBlend, Blend_One);
        RenderStateManager::SetState(RS_DestBlend, Blend_InvSrcAlpha);
        RenderStateManager::SetState(RS_SeparateAlphaEnable, 0);
    }
    GR_SetDrawDepth(0.0f);
    int32_t scissor[4];
    if (DrawPass_GetViewScissor(scissor)) GR_SetScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    DrawCovering(source, w, h);

    if (!single) {
        GR_Surface_PopTarget();
        int32_t viewport[4];
        GR_GetViewport(viewport);
        // The copy has to cover the whole surface, not just the current view's part of it, so the
        // viewport is widened for it and put back afterwards.
        GR_SetViewport(0, 0, w, h);
        SetIdentityMatrices();
        // The copy back must not run through the filter a second time. Blending is still off, so
        // it overwrites the unfiltered picture.
        GR_Shader_Apply(nullptr);
        DrawCovering(dest, w, h);
        EffectsManager_ReleaseTempSurface(dest);
        GR_SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    } else {
        // DrawCovering has already flushed, so no batched drawing still refers to the surface when
        // it returns to the pool.
        FilterHost_ForgetTempSurface(host, true);
    }

    RenderStateManager::PopState(true);
    GR_Shader_Apply(previousShader);
    GR_SetDrawDepth(depth);
    // These matrices were read from the renderer unflipped, so they go back directly and not
    // through the camera, whose Apply would turn the projection.
    GR_Matrix_SetViewProjWorld(world, view, projection);
}

} // namespace
