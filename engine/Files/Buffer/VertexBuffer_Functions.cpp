// The vertex-buffer built-ins: create, delete and query, begin and end, the
// element writers in their validating and release-mode forms, and the
// registration list that release mode swaps entries of.

#include <cstring>

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexBuffer_Submit.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"

namespace {

// Only the starting size: the writers enlarge a block by half its capacity plus one vertex
// whenever the next vertex does not fit.
constexpr uint32_t DefaultCapacity = 32768;
constexpr int64_t SmallestCapacity = 256;

// Resolves argument 0 to a table index without checking that a buffer lies there. Callers pass the
// index on to VertexBuffer_Get, VertexBuffer_Begin and the like, which treat one outside the
// table, such as -1, as no buffer.
int32_t VertexBufferIndex(const RValue* args)
{
    return Arg_GetRefIndex(args, 0, REFTYPE_VERTEX_BUFFER, 0, nullptr, true, false);
}

// ---- validating writers ---------------------------------------------------------------

struct WriterSpec {
    const char* name;
    // Counts the buffer argument too, so vertex_position with x and y has 3. The validating form
    // demands exactly this number, the release form at least this number.
    int argc;
    uint32_t usage; // 0: any usage, claimed by type alone
    uint32_t type;
};

// Checks the call, makes room at the start of a vertex and claims the first
// matching element not yet written; its place, or null after the error.
uint8_t* ClaimElement(int argc, const RValue* args, const WriterSpec& w, VertexBuffer** out, const VertexFormat** formatOut,
               uint32_t* bitOut)
{
    if (argc != w.argc) {
        ReportRuntimeError("VERTEX BUILDER: Illegal argument count");
        return nullptr;
    }
    // VertexBuffer_Get also zeroes whatever part of the block is still uncleared, so elements of a
    // vertex not written yet read as zero. The frozen test has to come before any use of data,
    // which is null once frozen.
    VertexBuffer* vb = VertexBuffer_Get(VertexBufferIndex(args));
    if (vb == nullptr || vb->frozen != 0) {
        ReportRuntimeError("VERTEX BUILDER: Illegal vertex buffer specified.");
        return nullptr;
    }
    if (vb->writingFormatId == VertexBuffer_NoFormat) {
        ReportRuntimeError("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return nullptr;
    }
    // Looked up by id: the script may have deleted the format since begin.
    const VertexFormat* format = VertexFormat_Find(vb->writingFormatId);
    if (format == nullptr) {
        ReportRuntimeError("VERTEX BUILDER: vertex format invalid\n\n");
        return nullptr;
    }
    // Room is checked only while no element of the vertex is written, and then for the whole
    // stride, so the later elements of that vertex need no check. With capacity 32768 and stride
    // 24, 1365 vertices end at 32760; the next needs 32784, so the block grows to 32768 + 24 +
    // 16384 = 49176. The sums are 64-bit so that they cannot wrap before the limit is tested.
    if (vb->writtenMask == 0 && uint64_t{vb->capacity} < uint64_t{vb->writePosition} + format->stride) {
        const uint64_t grown = uint64_t{vb->capacity} + format->stride + vb->capacity / 2;
        if (grown > static_cast<uint64_t>(VertexBuffer_LargestCapacity)) {
            ReportRuntimeError("VERTEX BUILDER: vertex buffer too large");
            return nullptr;
        }
        // The reallocation may move the block, so the element's address is worked out only at the
        // end, from the data pointer as it is then.
        VertexBuffer_Resize(vb, static_cast<uint32_t>(grown));
    }
    const auto written = static_cast<uint32_t>(vb->writtenMask);
    const VertexElement* claimed = nullptr;
    // Tells the two failures apart: no element of this kind in the format at all, or every such
    // element already written in this vertex.
    bool matched = false;
    for (int32_t i = 0; i < format->elementCount && claimed == nullptr; ++i) {
        const VertexElement& e = format->elements[i];
        // Candidates are tried in the format's order, so with two texture coordinates in a format
        // the first vertex_texcoord of a vertex claims the first and the second call the other.
        // Usage 0 matches on type alone: vertex_float2 can also claim a Float2 position.
        if (e.type != w.type || (w.usage != 0 && e.usage != w.usage)) continue;
        matched = true;
        if ((written & e.bit) == 0) claimed = &e;
    }
    if (!matched) {
        ReportRuntimeError("VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
        return nullptr;
    }
    if (claimed == nullptr) {
        ReportRuntimeError("VERTEX BUILDER: element already written, must write the whole vertex first\n\n");
        return nullptr;
    }
    // Filling out of order only warns, and the write still goes ahead at the right offset. A lower
    // bit counts as an earlier element: with bits 1, 2 and 4, claiming 4 first prints two
    // warnings, one for each element skipped. Writers that match by type alone are exempt.
    if (w.usage != 0) {
        for (int32_t i = 0; i < format->elementCount; ++i) {
            const uint32_t bit = format->elements[i].bit;
            if (bit < claimed->bit && (written & bit) == 0) {
                DebugConsole.Output("warning - %s - vertex buffer is being filled out of order, should be filled in "
                                    "same order as format declaration\n",
                                    w.name);
            }
        }
    }
    *out = vb;
    *formatOut = format;
    *bitOut = claimed->bit;
    // writePosition stays at the start of the vertex until its last element is stored, so the
    // element's own offset is added here.
    return vb->data + vb->writePosition + claimed->offset;
}

// Records a stored element and, once the mask is full, moves on to the next vertex. With an
// elementMask of 7, writing bits 1, 2 and 4 takes writtenMask through 1 and 3 and back to 0. Zero
// therefore means that no vertex is half written, which VertexBuffer_End and the appends rely on.
void CompleteElement(VertexBuffer* vb, const VertexFormat* format, uint32_t bit)
{
    const uint32_t written = static_cast<uint32_t>(vb->writtenMask) | bit;
    if (written != format->elementMask) {
        vb->writtenMask = static_cast<int32_t>(written);
        return;
    }
    vb->writtenMask = 0;
    ++vb->vertexCount;
    vb->writePosition += format->stride;
}

// ---- what each writer stores ------------------------------------------------------------

template <int N>
void StoreFloats(uint8_t* at, const RValue* args)
{
    for (int i = 0; i < N; ++i) {
        // Argument 0 is the buffer, so the values start at 1.
        const float v = Arg_GetFloat(args, 1 + i);
        std::memcpy(at + 4 * i, &v, 4);
    }
}

void StoreColour(uint8_t* at, const RValue* args)
{
    // The alpha argument replaces the top byte of the colour: 0.5 gives 127.5, stored as 127.
    const uint32_t v = VertexBuffer_PackColour(Arg_GetUInt32(args, 1), Arg_GetReal(args, 2));
    std::memcpy(at, &v, 4);
}

void StoreArgb(uint8_t* at, const RValue* args)
{
    // Stored as it comes, top byte included, where StoreColour builds that byte from a separate
    // alpha.
    const uint32_t v = Arg_GetUInt32(args, 1);
    std::memcpy(at, &v, 4);
}

void StoreUByte4(uint8_t* at, const RValue* args)
{
    // One byte for each argument, the first at the lowest address. Values are cut to their low 8
    // bits, not limited: 256 stores 0.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(Arg_GetUInt32(args, 1 + i) & 0xFF);
}

using ElementStore = void (*)(uint8_t*, const RValue*);

template <const WriterSpec& W, ElementStore S>
void Validating(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set first, so that each early return below still leaves a defined result.
    result.InitReal(0);
    VertexBuffer* vb = nullptr;
    const VertexFormat* format = nullptr;
    uint32_t bit = 0;
    uint8_t* at = ClaimElement(argc, args, W, &vb, &format, &bit);
    if (at == nullptr) return;
    S(at, args);
    // The bit is recorded only after the value is stored, using the buffer and format that
    // ClaimElement found.
    CompleteElement(vb, format, bit);
}

// No validation: the caller writes in the format's order. Only what keeps
// memory safe is checked (the arguments read, the buffer written).
template <const WriterSpec& W, ElementStore S>
void Release(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(0);
    // S reads arguments up to W.argc - 1, so fewer are refused without an error; surplus ones are
    // ignored.
    if (argc < W.argc) return;
    // The slot is already counted as written when it is returned, and its size comes from the
    // element type. That size must cover what S stores: StoreFloats<3>, for one, writes 12 bytes.
    if (uint8_t* at = VertexBuffer_ReleaseSlot(VertexBufferIndex(args), VertexElement_Size(W.type))) S(at, args);
}

constexpr WriterSpec Position{"vertex_position", 3, VertexUsage_Position, VertexType_Float2};
constexpr WriterSpec Position3d{"vertex_position_3d", 4, VertexUsage_Position, VertexType_Float3};
constexpr WriterSpec Colour{"vertex_colour", 3, VertexUsage_Colour, VertexType_Colour};
// Same element as vertex_colour; a spec of its own lets the out-of-order warning name the spelling
// the script used.
constexpr WriterSpec Color{"vertex_color", 3, VertexUsage_Colour, VertexType_Colour};
// Claims the same kind of element as vertex_colour, so in a format with a single colour element a
// vertex takes one call or the other, not both.
constexpr WriterSpec Argb{"vertex_argb", 2, VertexUsage_Colour, VertexType_Colour};
constexpr WriterSpec Texcoord{"vertex_texcoord", 3, VertexUsage_TexCoord, VertexType_Float2};
constexpr WriterSpec Normal{"vertex_normal", 4, VertexUsage_Normal, VertexType_Float3};
constexpr WriterSpec Float1{"vertex_float1", 2, 0, VertexType_Float1};
constexpr WriterSpec Float2{"vertex_float2", 3, 0, VertexType_Float2};
constexpr WriterSpec Float3{"vertex_float3", 4, 0, VertexType_Float3};
constexpr WriterSpec Float4{"vertex_float4", 5, 0, VertexType_Float4};
constexpr WriterSpec UByte4{"vertex_ubyte4", 5, 0, VertexType_UByte4};

// ---- create, delete, query ----------------------------------------------------------------

void F_CreateBuffer(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    // The invalid handle goes in first and is what the script gets if the call fails.
    VertexBuffer_MakeHandle(result, -1);
    if (argc != 0) {
        ReportRuntimeError("vertex_create_buffer: Illegal argument count");
        return;
    }
    VertexBuffer_MakeHandle(result, VertexBuffer_Create(DefaultCapacity));
}

void F_CreateBufferExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    VertexBuffer_MakeHandle(result, -1);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // Read signed: a negative size is a small one, not four gigabytes.
    int64_t size = Arg_GetCount(args, 0);
    if (size < SmallestCapacity) size = SmallestCapacity;
    // Tested before the narrowing cast, which would otherwise turn 4294967552 into 256. Too large
    // is an error, while too small is raised to the minimum.
    if (size > VertexBuffer_LargestCapacity) {
        ReportRuntimeError("vertex_create_buffer_ext: Illegal size %lld", static_cast<long long>(size));
        return;
    }
    VertexBuffer_MakeHandle(result, VertexBuffer_Create(static_cast<uint32_t>(size)));
}

void F_DeleteBuffer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != 1) {
        ReportRuntimeError("vertex_delete_buffer: Illegal argument count");
        return;
    }
    const int32_t index = VertexBufferIndex(args);
    // VertexBuffer_Delete ignores an empty slot silently, so the error has to be raised here.
    if (VertexBuffer_Get(index) == nullptr) {
        ReportRuntimeError("vertex_delete_buffer: Invalid vertex buffer specified");
        return;
    }
    VertexBuffer_Delete(index);
}

void F_VertexBegin(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    VertexBuffer_Begin(VertexBufferIndex(args), Arg_GetUInt32(args, 1));
}

void F_VertexEnd(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    VertexBuffer_End(VertexBufferIndex(args));
}

void F_GetNumber(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(0);
    if (argc != 1) {
        ReportRuntimeError("vertex_get_number: Illegal argument count");
        return;
    }
    const VertexBuffer* vb = VertexBuffer_Get(VertexBufferIndex(args));
    if (vb == nullptr) {
        ReportRuntimeError("vertex_get_number: specified vertex buffer doesn't exists");
        return;
    }
    // Complete vertices only: one still being written is not counted, and vertex_begin sets the
    // count back to 0.
    result.InitReal(vb->vertexCount);
}

void F_GetBufferSize(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(0);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const VertexBuffer* vb = VertexBuffer_Get(VertexBufferIndex(args));
    if (vb == nullptr) {
        result.InitReal(-1);
        ReportRuntimeError("Vertex Buffer index is out of range");
        return;
    }
    // The capacity of the block, not the bytes written: a buffer fresh from vertex_create_buffer
    // gives 32768.
    result.InitReal(vb->capacity);
}

void F_VertexBufferExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitBool(false);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // An empty slot is an ordinary answer here, so unlike the other queries this one raises no
    // error of its own for it.
    result.InitBool(VertexBuffer_Get(Arg_GetRefIndex(args, 0, REFTYPE_VERTEX_BUFFER, 0, nullptr, true, true)) !=
                    nullptr);
}

// ---- registration ------------------------------------------------------------------------

struct VertexRow {
    const char* name;
    VertexBuiltin validating;
    VertexBuiltin release; // null: one form only
    int argc;
};

// Wraps the array because a function cannot return a bare one.
template <size_t N>
struct VertexRows {
    VertexRow rows[N];
};

// The count must match the rows: with too few, the rest would be rows with a null name that the
// loops below still visit.
VertexRows<27> BuildVertexRows()
{
    const VertexSubmitBuiltins& v = VertexBuffer_ValidatingSubmits();
    const VertexSubmitBuiltins& r = VertexBuffer_ReleaseSubmits();
    return {{
        {"vertex_create_buffer", F_CreateBuffer, nullptr, 0},
        {"vertex_create_buffer_ext", F_CreateBufferExt, nullptr, 1},
        {"vertex_delete_buffer", F_DeleteBuffer, nullptr, 1},
        {"vertex_begin", F_VertexBegin, nullptr, 2},
        {"vertex_end", F_VertexEnd, nullptr, 1},
        {"vertex_position", Validating<Position, StoreFloats<2>>, Release<Position, StoreFloats<2>>, 3},
        {"vertex_position_3d", Validating<Position3d, StoreFloats<3>>, Release<Position3d, StoreFloats<3>>, 4},
        {"vertex_colour", Validating<Colour, StoreColour>, Release<Colour, StoreColour>, 3},
        {"vertex_color", Validating<Color, StoreColour>, Release<Color, StoreColour>, 3},
        {"vertex_argb", Validating<Argb, StoreArgb>, Release<Argb, StoreArgb>, 2},
        {"vertex_texcoord", Validating<Texcoord, StoreFloats<2>>, Release<Texcoord, StoreFloats<2>>, 3},
        {"vertex_normal", Validating<Normal, StoreFloats<3>>, Release<Normal, StoreFloats<3>>, 4},
        {"vertex_float1", Validating<Float1, StoreFloats<1>>, Release<Float1, StoreFloats<1>>, 2},
        {"vertex_float2", Validating<Float2, StoreFloats<2>>, Release<Float2, StoreFloats<2>>, 3},
        {"vertex_float3", Validating<Float3, StoreFloats<3>>, Release<Float3, StoreFloats<3>>, 4},
        {"vertex_float4", Validating<Float4, StoreFloats<4>>, Release<Float4, StoreFloats<4>>, 5},
        {"vertex_ubyte4", Validating<UByte4, StoreUByte4>, Release<UByte4, StoreUByte4>, 5},
        {"vertex_submit", v.submit, r.submit, 3},
        {"vertex_submit_ext", v.submitExt, r.submitExt, 5},
        {"vertex_freeze", v.freeze, r.freeze, 1},
        {"vertex_get_number", F_GetNumber, nullptr, 1},
        {"vertex_get_buffer_size", F_GetBufferSize, nullptr, 1},
        {"vertex_create_buffer_from_buffer", VertexBuffer_CreateFromBufferBuiltin, nullptr, 2},
        {"vertex_create_buffer_from_buffer_ext", VertexBuffer_CreateFromBufferExtBuiltin, nullptr, 4},
        {"vertex_update_buffer_from_buffer", VertexBuffer_UpdateFromBufferBuiltin, nullptr, -1},
        {"vertex_update_buffer_from_vertex", VertexBuffer_UpdateFromVertexBuiltin, nullptr, -1},
        {"vertex_buffer_exists", F_VertexBufferExists, nullptr, 1},
    }};
}

} // namespace

void VertexBuffer_RegisterBuiltins()
{
    // The validating forms are registered, so they are in force until
    // VertexBuffer_SetReleaseMode(false).
    for (const VertexRow& row : BuildVertexRows().rows) Function_Add(row.name, row.validating, row.argc, true);
}

// True selects the validating forms, false the release ones. The two forms track a vertex
// differently: one through writtenMask, with writePosition at the vertex's start, the other
// through elementCursor, with writePosition moving at each value. A vertex begun in one form
// therefore cannot be finished in the other.
void VertexBuffer_SetReleaseMode(bool validating)
{
    for (const VertexRow& row : BuildVertexRows().rows) {
        // Rows with a single form, such as vertex_begin, stay as registered.
        if (row.release != nullptr) Function_Replace(row.name, validating ? row.validating : row.release);
    }
}
