#pragma once
// Vertex formats: ordered lists of typed elements packed without gaps, built
// by scripts between vertex_format_begin and vertex_format_end and kept in a
// table keyed by id. Vertex buffers, the draw batch and shader input layouts
// read them. Main thread only.

#include <cstdint>

// Element types: 1-4 floats, 5 colour (four normalised bytes), 6 four
// unsigned bytes.
constexpr uint32_t VertexType_Float1 = 1;
constexpr uint32_t VertexType_Float2 = 2;
constexpr uint32_t VertexType_Float3 = 3;
constexpr uint32_t VertexType_Float4 = 4;
constexpr uint32_t VertexType_Colour = 5;
constexpr uint32_t VertexType_UByte4 = 6;

// Usages: the shader semantic codes (1 POSITION ... 14 SAMPLE).
constexpr uint32_t VertexUsage_Position = 1;
constexpr uint32_t VertexUsage_Colour = 2;
constexpr uint32_t VertexUsage_Normal = 3;
constexpr uint32_t VertexUsage_TexCoord = 4;
constexpr uint32_t VertexUsage_Last = 14;

constexpr int32_t VertexFormat_MaxElements = 32;
constexpr int32_t REFTYPE_VERTEX_FORMAT = 0x8000003;

struct HostGfxLayout;

struct VertexElement {
    int32_t offset;
    uint32_t type;
    uint32_t usage;
    uint32_t bit; // this element's bit in the format's element mask
};

// What an input layout needs of an element: its semantic (the usage), the
// number of earlier elements of that usage, the type and the offset.
struct VertexElementDesc {
    uint32_t usage;
    uint32_t semanticIndex;
    uint32_t type;
    uint32_t offset;
};

// Layouts made for the built-in shader pairs (colour, textured, unlit, lit).
constexpr int32_t VertexFormat_BuiltinLayouts = 4;

struct VertexFormat {
    int32_t id; // 0x1000000 | serial number
    int32_t elementCount;
    VertexElement* elements;
    VertexElementDesc* descs; // one per element once finished
    uint32_t elementMask;     // every element's bit: a completely written vertex
    uint32_t stride;
    uint32_t usageMask; // OR of 1 << usage
    HostGfxLayout* layouts[VertexFormat_BuiltinLayouts];
    uint32_t layoutGeneration; // the device the layouts belong to
};

uint32_t VertexElement_Size(uint32_t type);
uint32_t VertexElement_ComponentCount(uint32_t type);
// Bytes of a unit whose order a big-endian host would reverse; 0 for none.
uint32_t VertexElement_SwapUnit(uint32_t type);

// The format with that id (the last one found is cached), null when none.
VertexFormat* VertexFormat_Find(uint32_t id);
// Same elements at the same offsets with the same types, usages and bits.
bool VertexFormat_Equal(const VertexFormat* a, const VertexFormat* b);
struct HostGfxElement;
// The semantic name of a usage ("INVALID" outside 1-14).
const char* VertexUsage_SemanticName(uint32_t usage);
// The input-layout element of the format's first element of that usage and
// semantic index; false when the format has none.
bool VertexFormat_LayoutElement(const VertexFormat* format, uint32_t usage, uint32_t semanticIndex,
                                HostGfxElement* out);

// Shutdown: every format freed.
void VertexFormat_FreeAll();

// The builder, as the built-ins drive it; what each refuses is a runtime
// error with the message of its built-in.
void VertexFormat_Begin();
void VertexFormat_Add(uint32_t type, uint32_t usage, const char* name);
// The finished format's id.
int32_t VertexFormat_End();
// Nothing for an id that names no format.
void VertexFormat_Delete(uint32_t id);

// Registers the vertex_format_* built-ins.
void VertexFormat_RegisterBuiltins();
