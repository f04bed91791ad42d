// Input layouts of script vertex formats: their elements as device vertex
// inputs, for data shaders and for the built-in shader pairs.

#include <string>

#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "host/gfx/GfxDevice.h"

namespace {

// Indexed directly by usage code, so the order must follow the VertexUsage constants; entry 0 also
// serves codes past the end.
const char* const SemanticNames[VertexUsage_Last + 1] = {
    "INVALID",    "POSITION",  "COLOR", "NORMAL", "TEXCOORD", "BLENDWEIGHT", "BLENDINDICES", "PSIZE",
    "TANGENT",    "BINORMAL",  "TESSFACTOR", "POSITIONT", "FOG", "DEPTH", "SAMPLE"};

// Colour and UByte4 both take four bytes, but the device scales a colour's bytes from 0-255 to
// 0-1.
HostGfxElementFormat ElementFormat(uint32_t type)
{
    switch (type) {
    case VertexType_Float1: return HostGfxElementFormat::Float1;
    case VertexType_Float2: return HostGfxElementFormat::Float2;
    case VertexType_Float3: return HostGfxElementFormat::Float3;
    case VertexType_Colour: return HostGfxElementFormat::UByte4Norm;
    case VertexType_UByte4: return HostGfxElementFormat::UByte4;
    default: return HostGfxElementFormat::Float4;
    }
}

} // namespace

const char* VertexUsage_SemanticName(uint32_t usage)
{
    return usage <= VertexUsage_Last ? SemanticNames[usage] : SemanticNames[0];
}

bool VertexFormat_LayoutElement(const VertexFormat* format, uint32_t usage, uint32_t semanticIndex,
                                HostGfxElement* out)
{
    // Descs are null while a format is being built and for one without elements.
    if (format == nullptr || format->descs == nullptr) return false;
    for (int32_t i = 0; i < format->elementCount; ++i) {
        const VertexElementDesc& d = format->descs[i];
        // Semantic indices count up within a usage, so at most one element can match both values.
        if (d.usage != usage || d.semanticIndex != semanticIndex) continue;
        out->semantic = VertexUsage_SemanticName(d.usage);
        out->semanticIndex = d.semanticIndex;
        out->format = ElementFormat(d.type);
        out->offset = d.offset;
        return true;
    }
    return false;
}

// Layouts are made on first use and kept in the format, one slot per kind. That cache is why the
// const is cast away; the elements themselves are not changed.
HostGfxLayout* GR_InputLayout_Find(const VertexFormat* found, int32_t kind)
{
    if (found == nullptr || kind < 0 || kind >= VertexFormat_BuiltinLayouts || GR_D3D_Device == nullptr) return nullptr;
    auto* format = const_cast<VertexFormat*>(found);
    // The old pointers are dropped, not destroyed, because their device is gone. The new
    // generation is stored at once so that DestroyLayouts will treat later layouts as live.
    if (format->layoutGeneration != GR_D3D_DeviceGeneration()) {
        // The layouts of an earlier device died with it.
        for (HostGfxLayout*& layout : format->layouts) layout = nullptr;
        format->layoutGeneration = GR_D3D_DeviceGeneration();
    }
    if (format->layouts[kind] != nullptr) return format->layouts[kind];
    // Every element the device has an input for: the built-in programs read
    // the inputs of their own semantics and leave the others alone.
    HostGfxElement elements[VertexFormat_MaxElements];
    int32_t n = 0;
    for (int32_t i = 0; i < format->elementCount; ++i) {
        const VertexElementDesc& d = format->descs[i];
        // A negative location means the device has no input for this semantic and index, so the
        // element is left out; its bytes still count in the stride.
        if (HostGfx_AttributeLocation(VertexUsage_SemanticName(d.usage), d.semanticIndex) < 0) continue;
        // Looks the element up by its own usage and index, which finds element i again, so the
        // result needs no test.
        VertexFormat_LayoutElement(format, d.usage, d.semanticIndex, &elements[n]);
        ++n;
    }
    // Nothing is stored in this case, so the next call goes through the elements again.
    if (n == 0) return nullptr;
    format->layouts[kind] = GR_D3D_Device->CreateLayout(elements, n);
    std::string ignored;
    // Takes any error text the creation left and drops it; the caller has just the returned
    // pointer to go by.
    GR_D3D_Device->TakeError(&ignored);
    return format->layouts[kind];
}
