#pragma once
// Filters: a FilterHost draws what a layer put into its render target again
// through the filter's shader, either over the whole target (full mode) or
// only the layer itself, drawn into a temporary surface between its
// layer_begin and layer_end (single-layer mode). Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"

struct EffectInfo;
struct ShaderRecord;

constexpr const char* Effect_SingleLayerMember = "qvAffectsSingleLayerOnly";

// The built-in uniforms a filter's shader may declare.
enum FilterUniform : int32_t {
    FilterUniform_VTime,
    FilterUniform_PTime,
    FilterUniform_SurfaceDimensions,
    FilterUniform_SurfaceTexelSize,
    FilterUniform_CamOffset,
    FilterUniform_PreMultiplyAlpha,
    FilterUniform_Count
};

// Class "FilterHost": its prototype ("FilterHostPrototype") holds the
// methods scripts and the layer walk call, each running on the host it is
// called on: "step", "layer_begin" and "layer_end" (the layer id, not
// needed), "room_start" (nothing), "room_end" (the temporary surface back
// to the pool), "cleanup" and "@@Dispose@@" (the temporary surface
// forgotten).
class FilterHost final : public ZQObjectBase {
public:
    // Looks up the uniform handles of the shader for the description.
    FilterHost(int32_t shader, EffectInfo* info);
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    // Per parameter: the uniform (a sampler: its stage), and for samplers
    // the "<name>Dimensions" and "<name>TexelSize" uniforms; -1 when absent.
    struct ParameterHandles {
        int32_t value = -1, dimensions = -1, texelSize = -1;
    };

    int32_t m_Shader;
    EffectInfo* m_pInfo; // owned by the manager
    int32_t m_TempSurface = -1; // set while a single-layer filter draws
    int64_t m_FirstStep = -1;   // microseconds; -1 before the first step
    int64_t m_Elapsed = 0;      // microseconds since the first step
    int32_t m_Uniforms[FilterUniform_Count];
    std::vector<ParameterHandles> m_Parameters;
    float m_World[16], m_View[16], m_Projection[16]; // saved by a single-layer layer_begin
};

