// Vertex formats: the element table, the format table, the builder and the
// vertex_format_* built-ins.

#include "engine/Files/Buffer/VertexFormat.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Platform/MemoryManager.h"
#include "host/gfx/GfxDevice.h"

namespace {

// Has to stay a power of two, because the bucket is picked with id & (count - 1); id 0x1000081
// goes to bucket 0x81 & 0x7F = 1.
constexpr uint32_t FormatBucketCount = 128;

struct FormatEntry {
    VertexFormat* format;
    FormatEntry* next;
};

FormatEntry* FormatBuckets[FormatBucketCount] = {};
// Points into the table without owning the format, so whatever frees a format must clear this
// first or VertexFormat_Find would read freed memory.
VertexFormat* CachedFormat = nullptr;
// Not reset by VertexFormat_FreeAll, so a deleted format's id does not come back until the 24-bit
// serial wraps.
uint32_t NextFormatSerial = 0;

// Set between begin and end. The format is not in the table during that time, so no lookup by id
// can reach it.
VertexFormat* BuildingFormat = nullptr;
// The bit the next element will get; 0 means no element can be added, either because no format is
// being built or because all 32 bits are used.
uint32_t NextElementBit = 0;

void DestroyLayouts(VertexFormat* format)
{
    // Layouts of an earlier device died with it.
    const bool live = GR_D3D_Device != nullptr && format->layoutGeneration == GR_D3D_DeviceGeneration();
    for (HostGfxLayout*& layout : format->layouts) {
        if (live && layout != nullptr) GR_D3D_Device->DestroyLayout(layout);
        layout = nullptr;
    }
}

// Takes the format's arrays and layouts with it, but not its table entry or the cached pointer;
// the callers deal with those. Layouts go first because their slots lie inside the format.
void FreeFormat(VertexFormat* format)
{
    DestroyLayouts(format);
    MemoryManager_Free(format->descs);
    MemoryManager_Free(format->elements);
    MemoryManager_Free(format);
}

// Run once by VertexFormat_End, when the element list can no longer grow. Position, texcoord,
// texcoord get semantic indices 0, 0 and 1, as each element counts the earlier ones of its own
// usage.
void PrepareDescs(VertexFormat* format)
{
    const int32_t n = format->elementCount;
    // An empty format keeps null descs, which VertexFormat_LayoutElement tests for.
    if (n == 0) return;
    format->descs = static_cast<VertexElementDesc*>(
        MemoryManager_Alloc(sizeof(VertexElementDesc) * static_cast<size_t>(n), __FILE__, __LINE__, true));
    for (int32_t i = 0; i < n; ++i) {
        const VertexElement& e = format->elements[i];
        uint32_t index = 0;
        for (int32_t j = 0; j < i; ++j) index += format->elements[j].usage == e.usage ? 1 : 0;
        format->descs[i] = {e.usage, index, e.type, static_cast<uint32_t>(e.offset)};
    }
}

// Packs the new element straight after the earlier ones and updates stride and masks to match. A
// 3D position, a colour and a texcoord land at offsets 0, 12 and 16, giving stride 24, elementMask
// 7 and usageMask 2 + 4 + 16 = 0x16.
void AddElement(VertexFormat* format, uint32_t type, uint32_t usage, uint32_t bit)
{
    const int32_t n = format->elementCount;
    // The array may move here, so pointers to elements do not survive another add.
    format->elements = static_cast<VertexElement*>(MemoryManager_Realloc(
        format->elements, sizeof(VertexElement) * static_cast<size_t>(n + 1), __FILE__, __LINE__, true));
    int32_t offset = 0;
    for (int32_t i = 0; i < n; ++i) offset += static_cast<int32_t>(VertexElement_Size(format->elements[i].type));
    format->elements[n] = {offset, type, usage, bit};
    format->elementCount = n + 1;
    format->elementMask |= bit;
    format->stride = static_cast<uint32_t>(offset) + VertexElement_Size(type);
    format->usageMask |= 1u << (usage & 31);
}

// The reference type fills the high 32 bits and the id the low 32: id 0x1000000 becomes
// 0x0800000301000000. Going through uint32_t keeps a sign bit from spreading into the other half.
void MakeFormatHandle(RValue& result, int32_t id)
{
    result.flags = 0;
    result.kind = KIND_REF;
    result.v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(REFTYPE_VERTEX_FORMAT)) << 32 |
                                      static_cast<uint32_t>(id));
}

// ---- built-ins ----------------------------------------------------------------------

void F_FormatBegin(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    // The script gets -1 even when the format was started; the id comes from vertex_format_end.
    result.InitReal(-1);
    if (argc != 0) {
        ReportRuntimeError("vertex_format_begin(): Illegal argument count");
        return;
    }
    VertexFormat_Begin();
}

template <uint32_t Type, uint32_t Usage, const char* Name>
void F_FormatAddStandard(RValue&, CInstance*, CInstance*, int, RValue*)
{
    VertexFormat_Add(Type, Usage, Name);
}

// Named arrays because a string literal cannot be a template argument; F_FormatAddStandard carries
// them into its error messages.
constexpr char NamePosition[] = "vertex_format_add_position";
constexpr char NamePosition3d[] = "vertex_format_add_position_3d";
constexpr char NameColour[] = "vertex_format_add_colour";
constexpr char NameNormal[] = "vertex_format_add_normal";
constexpr char NameTexcoord[] = "vertex_format_add_textcoord";

void F_FormatAddCustom(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const int32_t type = Arg_GetInt32(args, 0);
    const int32_t usage = Arg_GetInt32(args, 1);
    if (type < 1 || type > 6) {
        ReportRuntimeError("vertex_format_add_custom(): illegal types");
        return;
    }
    if (usage < 1 || usage > static_cast<int32_t>(VertexUsage_Last)) {
        ReportRuntimeError("vertex_format_add_custom(): illegal usage");
        return;
    }
    // Blend weights and indices travel as texture coordinates.
    const uint32_t stored = usage == 5 || usage == 6 ? VertexUsage_TexCoord : static_cast<uint32_t>(usage);
    // Usages 5 and 6 are stored as 4, so they share the TexCoord numbering: blend weights added
    // after one texcoord become TEXCOORD1, and usageMask gets bit 4 rather than bit 5.
    VertexFormat_Add(static_cast<uint32_t>(type), stored, "vertex_format_add_custom");
}

void F_FormatEnd(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    const int32_t id = VertexFormat_End();
    // On failure id is -1 and the result is left as it came in; finished ids are positive.
    if (id >= 0) MakeFormatHandle(result, id);
}

void F_FormatDelete(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    VertexFormat_Delete(Arg_GetUInt32(args, 0));
}

void F_FormatExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitBool(VertexFormat_Find(Arg_GetUInt32(args, 0)) != nullptr);
}

// The object goes into value before it is set up, since ZQObjectBase_InitAsStruct works on the
// value. When no object could be made, value is left untouched and null is returned.
ZQObjectBase* NewInfoStruct(RValue* value)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return nullptr;
    value->InitObject(object);
    ZQObjectBase_InitAsStruct(value);
    return object;
}

// An unknown id leaves the result as it came in, without raising an error.
void F_FormatGetInfo(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const VertexFormat* format = VertexFormat_Find(Arg_GetUInt32(args, 0));
    if (format == nullptr) return;
    ZQObjectBase* info = NewInfoStruct(&result);
    if (info == nullptr) return;
    info->AddReal("stride", format->stride, 0);
    info->AddReal("num_elements", format->elementCount, 0);
    ScopedRValue elements;
    RValueArray* array = ArrayValue_New(&elements.v, format->elementCount);
    for (int32_t i = 0; array != nullptr && i < format->elementCount; ++i) {
        const VertexElement& e = format->elements[i];
        ZQObjectBase* element = NewInfoStruct(&array->elements[i]);
        // Skips just this slot; the remaining elements are still described.
        if (element == nullptr) continue;
        // This is the stored usage, so an element added as blend weights (5) reads back as 4.
        element->AddReal("usage", e.usage, 0);
        element->AddReal("type", e.type, 0);
        element->AddReal("size", VertexElement_Size(e.type), 0);
        element->AddReal("offset", e.offset, 0);
    }
    info->AddValue("elements", &elements.v, 0);
}

} // namespace

// An unknown type counts as 0 bytes, so it would add nothing to an offset or a stride.
uint32_t VertexElement_Size(uint32_t type)
{
    switch (type) {
    case VertexType_Float1:
    case VertexType_Colour:
    case VertexType_UByte4: return 4;
    case VertexType_Float2: return 8;
    case VertexType_Float3: return 12;
    case VertexType_Float4: return 16;
    default: return 0;
    }
}

// Counts 4-byte units, not channels: Float3 gives 3, but a colour with its four bytes gives 1.
uint32_t VertexElement_ComponentCount(uint32_t type) { return VertexElement_Size(type) / 4; }

// The unit is 4 bytes for each known type, whatever the element's full size; a Float3 is three
// such units.
uint32_t VertexElement_SwapUnit(uint32_t type) { return type >= 1 && type <= 6 ? 4 : 0; }

VertexFormat* VertexFormat_Find(uint32_t id)
{
    if (CachedFormat != nullptr && static_cast<uint32_t>(CachedFormat->id) == id) return CachedFormat;
    // Cleared before the search so that the return below gives null when the chain holds no match.
    CachedFormat = nullptr;
    for (FormatEntry* e = FormatBuckets[id & (FormatBucketCount - 1)]; e != nullptr; e = e->next) {
        if (static_cast<uint32_t>(e->format->id) == id) {
            CachedFormat = e->format;
            break;
        }
    }
    return CachedFormat;
}

// No null check here or in VertexFormat_UsageMask: the caller must have a format already.
uint32_t VertexFormat_Stride(const VertexFormat* format) { return format->stride; }
uint32_t VertexFormat_UsageMask(const VertexFormat* format) { return format->usageMask; }

// Compares the layout alone, so two formats with different ids can be equal. Two null pointers are
// not equal.
bool VertexFormat_Equal(const VertexFormat* a, const VertexFormat* b)
{
    if (a == nullptr || b == nullptr || a->elementCount != b->elementCount) return false;
    for (int32_t i = 0; i < a->elementCount; ++i) {
        const VertexElement& x = a->elements[i];
        const VertexElement& y = b->elements[i];
        if (x.offset != y.offset || x.type != y.type || x.usage != y.usage || x.bit != y.bit) return false;
    }
    return true;
}

void VertexFormat_FreeAll()
{
    // The draw batch reads formats, so what it holds is sent before they are freed.
    GR_Batch_Flush();
    for (FormatEntry*& head : FormatBuckets) {
        while (head != nullptr) {
            FormatEntry* next = head->next;
            FreeFormat(head->format);
            MemoryManager_Free(head);
            head = next;
        }
    }
    CachedFormat = nullptr;
    // A format still being built is not in any bucket, so the loop above did not reach it.
    if (BuildingFormat != nullptr) FreeFormat(BuildingFormat);
    BuildingFormat = nullptr;
    NextElementBit = 0;
}

void VertexFormat_Begin()
{
    if (BuildingFormat != nullptr) {
        ReportRuntimeError("vertex_format_begin(): Can't start a new format, still creating another one.");
        return;
    }
    // No field is set here, and AddElement reads elementCount and elements at once, so this block
    // has to come back zeroed.
    BuildingFormat = static_cast<VertexFormat*>(MemoryManager_Alloc(sizeof(VertexFormat), __FILE__, __LINE__, true));
    NextElementBit = 1;
}

void VertexFormat_Add(uint32_t type, uint32_t usage, const char* name)
{
    if (BuildingFormat == nullptr) {
        ReportRuntimeError("%s(): haven't started a new format.", name);
        return;
    }
    // The bit moves up once per element and falls out of the 32-bit value after the 32nd, so the
    // 33rd is refused. GR_InputLayout_Find relies on this limit for its fixed array of
    // VertexFormat_MaxElements.
    if (NextElementBit == 0) {
        ReportRuntimeError("%s(): Too many elements", name);
        return;
    }
    AddElement(BuildingFormat, type, usage, NextElementBit);
    NextElementBit <<= 1;
}

// Moves the format from the builder to the table, which owns it from then on. A format without
// elements is accepted and gets an id too.
int32_t VertexFormat_End()
{
    if (BuildingFormat == nullptr) {
        ReportRuntimeError("vertex_format_end(): Can't end format, you haven't started one yet.");
        return -1;
    }
    VertexFormat* format = BuildingFormat;
    BuildingFormat = nullptr;
    NextElementBit = 0;
    // The low 24 bits count up, so consecutive formats fall into consecutive buckets; serials 0
    // and 128 share bucket 0.
    format->id = static_cast<int32_t>((NextFormatSerial++ & 0xFFFFFF) | VertexFormat_ScriptBit);
    auto* entry = static_cast<FormatEntry*>(MemoryManager_Alloc(sizeof(FormatEntry), __FILE__, __LINE__, true));
    entry->format = format;
    // New entries go to the end of the chain, so an older entry is met first.
    FormatEntry** tail = &FormatBuckets[static_cast<uint32_t>(format->id) & (FormatBucketCount - 1)];
    while (*tail != nullptr) tail = &(*tail)->next;
    *tail = entry;
    PrepareDescs(format);
    return format->id;
}

// The flush comes first because batched vertices may still need the format; it happens even when
// the id turns out to be unknown.
void VertexFormat_Delete(uint32_t id)
{
    GR_Batch_Flush();
    // Walking the address of each link lets the first entry of a bucket be unlinked the same way
    // as a later one.
    for (FormatEntry** link = &FormatBuckets[id & (FormatBucketCount - 1)]; *link != nullptr; link = &(*link)->next) {
        FormatEntry* entry = *link;
        if (static_cast<uint32_t>(entry->format->id) != id) continue;
        // Otherwise the next VertexFormat_Find with this id would read the freed format.
        if (CachedFormat == entry->format) CachedFormat = nullptr;
        *link = entry->next;
        FreeFormat(entry->format);
        MemoryManager_Free(entry);
        return;
    }
}

void VertexFormat_RegisterBuiltins()
{
    Function_Add("vertex_format_begin", F_FormatBegin, 0, true);
    Function_Add("vertex_format_delete", F_FormatDelete, 1, true);
    Function_Add("vertex_format_end", F_FormatEnd, 0, true);
    Function_Add("vertex_format_add_position", F_FormatAddStandard<VertexType_Float2, VertexUsage_Position, NamePosition>,
                 0, true);
    Function_Add("vertex_format_add_position_3d",
                 F_FormatAddStandard<VertexType_Float3, VertexUsage_Position, NamePosition3d>, 0, true);
    Function_Add("vertex_format_add_colour", F_FormatAddStandard<VertexType_Colour, VertexUsage_Colour, NameColour>, 0,
                 true);
    // Both spellings run the same instantiation, so an error raised through this name speaks of
    // vertex_format_add_colour. The two texcoord spellings below share theirs likewise.
    Function_Add("vertex_format_add_color", F_FormatAddStandard<VertexType_Colour, VertexUsage_Colour, NameColour>, 0, true);
    Function_Add("vertex_format_add_normal", F_FormatAddStandard<VertexType_Float3, VertexUsage_Normal, NameNormal>, 0,
                 true);
    Function_Add("vertex_format_add_textcoord", F_FormatAddStandard<VertexType_Float2, VertexUsage_TexCoord, NameTexcoord>,
                 0, true);
    Function_Add("vertex_format_add_texcoord", F_FormatAddStandard<VertexType_Float2, VertexUsage_TexCoord, NameTexcoord>,
                 0, true);
    Function_Add("vertex_format_add_custom", F_FormatAddCustom, 2, true);
    Function_Add("vertex_format_get_info", F_FormatGetInfo, 1, true);
    Function_Add("vertex_format_exists", F_FormatExists, 1, true);
}
