// The shader table and the current shader.

#include "engine/Files/Shader/Shader_Main.h"

#include <cinttypes>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Graphics/Graphics_Lights.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Code/Error/ShaderErrorContext.h"
#include "engine/Files/Shader/Shader_Blob.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Indexed by shader number, with null for an empty slot. The table owns its records, and
// Shader_FreeAll releases them.
std::vector<ShaderRecord*> Table;
// The shader asked for last; null means none. It may run ahead of Applied until
// Shader_ApplyCurrent is called. Neither pointer owns its record.
ShaderRecord* Pending = nullptr;
ShaderRecord* Applied = nullptr;
// True exactly while Pending and Applied differ; each function that changes one of them must keep
// this up to date.
bool Dirty = false;

// In the order of the ShaderBuiltin_ values, since Shader_Prepare uses one index for both. Entry 0
// is looked up as a sampler, the others as uniforms.
const char* const BuiltinNames[ShaderBuiltin_Count] = {
    "qv_BaseTexture",      "qv_Matrices",     "qv_Lights_Direction", "qv_Lights_PosRange", "qv_Lights_Colour",
    "qv_AmbientColour",    "qv_LightingEnabled", "qv_VS_FogEnabled", "qv_PS_FogEnabled",   "qv_FogStart",
    "qv_RcpFogRange",      "qv_FogColour",    "qv_AlphaTestEnabled", "qv_AlphaRefValue",
};

// Frees the error text and the attribute pointer array, which were allocated for the record. The
// blobs and kept pointers lead into the game data image and must not be freed.
void FreeRecord(ShaderRecord* record)
{
    if (record == nullptr) return;
    MemoryManager_Free(record->errorText);
    MemoryManager_Free(record->attributes);
    delete record;
}

// The blob at an image offset: its first byte and how much of the image
// follows it (the blob reader checks its own counts against that).
void Blob(uint32_t offset, const uint8_t** blob, uint32_t* size)
{
    *blob = nullptr;
    *size = 0;
    // An offset outside the image is treated like 0, as an absent blob, so it shows up later as a
    // shader that cannot be built and not as a failed load.
    if (offset == 0 || !GameData_RangeInside(offset, 1)) return;
    const uint64_t rest = GameData_Size() - offset;
    *blob = GameData_Base() + offset;
    *size = rest > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(rest);
}

// Null for 0 or for an offset outside the image. Only the first byte is checked, so the pointer
// says nothing about how much data follows.
const uint8_t* Kept(uint32_t offset)
{
    return offset != 0 && GameData_RangeInside(offset, 1) ? GameData_Base() + offset : nullptr;
}

// Replaces an earlier text, which is freed first, so the text passed in must not be the record's
// own. Stage 0 is the vertex shader and 1 the pixel shader.
void SetError(ShaderRecord* record, const char* text, uint8_t stage)
{
    MemoryManager_Free(record->errorText);
    const size_t n = std::strlen(text);
    record->errorText = static_cast<char*>(MemoryManager_Alloc(n + 1, __FILE__, __LINE__, true));
    std::memcpy(record->errorText, text, n + 1);
    record->failingStage = stage;
}

// The error text a lone blob carries, cut at its NUL or at the end of the
// game data, whichever comes first.
std::string BlobText(const uint8_t* blob, uint32_t size)
{
    const void* end = std::memchr(blob, 0, size);
    return std::string(reinterpret_cast<const char*>(blob),
                       end != nullptr ? static_cast<const uint8_t*>(end) - blob : size);
}

// Reads one record into a new ShaderRecord. The out pointer is written only on success; on failure
// the half-read record is freed and error describes the field at fault.
bool ReadRecord(std::string* error, const FormChunk& chunk, uint64_t fieldAt, uint32_t offset, int32_t index,
                ShaderRecord** out)
{
    const uint8_t* r = nullptr;
    if (!Chunk_Record(error, chunk, fieldAt, "shader record", offset, ShaderChunk_RecordBytes, &r)) return false;
    const uint64_t at = offset;
    auto* record = new ShaderRecord{};
    record->index = index;
    // No device shader yet; Shader_CreateDeviceShader runs once the whole table has been read.
    record->deviceShader = -1;
    const uint32_t kindWord = Chunk_LoadU32(r + 4);
    // Drops the extended bit: a kind word of 0x80000001 gives kind 1, and the bit is tested
    // separately below.
    record->kind = static_cast<int32_t>(kindWord & 0x7FFFFFFFu);
    for (int i = 0; i < 6; ++i) record->kept[i] = Kept(Chunk_LoadU32(r + 8 + 4 * i));
    Blob(Chunk_LoadU32(r + 32), &record->vertexBlob, &record->vertexBlobSize);
    Blob(Chunk_LoadU32(r + 36), &record->pixelBlob, &record->pixelBlobSize);
    const int32_t attributes = static_cast<int32_t>(Chunk_LoadU32(r + 40));
    const uint64_t listAt = at + 44;
    // Bytes left in the chunk after the 44 fixed ones. The subtraction relies on Chunk_Record
    // having checked those 44 first.
    const uint64_t room = chunk.offset + chunk.size - listAt;
    // The negative test must come first, as a negative count would turn huge when unsigned. The
    // product is taken in 64 bits so that it cannot wrap.
    if (attributes < 0 || uint64_t(attributes) * 4 > room) {
        // A plain delete is enough here, because nothing has been allocated for the record yet.
        delete record;
        return Chunk_Fail(error, chunk, at + 40, "attribute count %" PRId32 " does not fit the chunk", attributes);
    }
    const uint8_t* list = r + 44;
    if (attributes > 0) {
        record->attributes =
            static_cast<const char**>(MemoryManager_Alloc(size_t(attributes) * sizeof(char*), __FILE__, __LINE__, true));
    }
    record->attributeCount = attributes;
    // From here ok carries the first failure: later steps are skipped and the single exit below
    // frees the record with its attribute array.
    bool ok = Chunk_Text(error, chunk, at, "name", Chunk_LoadU32(r), &record->name);
    for (int32_t i = 0; ok && i < attributes; ++i) {
        ok = Chunk_Text(error, chunk, listAt + 4 * uint64_t(i), "attribute", Chunk_LoadU32(list + 4 * i),
                        &record->attributes[i]);
    }
    if (ok && (kindWord & ShaderChunk_ExtendedBit) != 0) {
        const uint64_t versionAt = listAt + 4 * uint64_t(attributes);
        // The version follows the attribute names: with 3 attributes it takes bytes 12 to 15 of
        // the room, so 16 are needed.
        if (room < 4 * uint64_t(attributes) + 4) {
            ok = Chunk_Fail(error, chunk, versionAt, "the extended record's version does not fit the chunk");
        } else {
            const uint8_t* v = list + 4 * attributes;
            const int32_t version = static_cast<int32_t>(Chunk_LoadU32(v));
            // Version 0 has no pairs, and the kept pairs stay as they were created.
            if (version >= 1) {
                // Four pairs of 8 bytes make the 32: with 3 attributes the room must be at least
                // 12 + 4 + 32 = 48 bytes.
                if (room < 4 * uint64_t(attributes) + 4 + 32) {
                    ok = Chunk_Fail(error, chunk, versionAt + 4, "the extended record's pairs do not fit the chunk");
                } else {
                    for (int i = 0; i < 4; ++i) {
                        // Counted from the version, the offsets lie at 4, 12, 20 and 28 and the
                        // lengths at 8, 16, 24 and 32.
                        record->keptPairs[i] = Kept(Chunk_LoadU32(v + 4 + 8 * i));
                        record->keptLengths[i] = Chunk_LoadU32(v + 8 + 8 * i);
                    }
                }
            }
        }
    }
    if (!ok) {
        FreeRecord(record);
        return false;
    }
    *out = record;
    return true;
}

// A built-in the shader does not declare has no handle, and a set of it
// does nothing: most shaders declare few of them, and every set of a shader
// passes over all of them.
void SetUniformF(int32_t handle, int32_t n, double a, double b = 0, double c = 0, double d = 0)
{
    if (handle < 0) return;
    const double values[4] = {a, b, c, d};
    GR_Shader_SetUniformF(handle, n, values);
}

void SetUniformI(int32_t handle, int32_t value)
{
    if (handle < 0) return;
    // The device setter takes doubles for integer uniforms too, and a double holds any int32_t
    // exactly.
    const double values[4] = {static_cast<double>(value), 0, 0, 0};
    GR_Shader_SetUniformI(handle, 1, values);
}

// Sends the engine's current state to the shader's built-in uniforms. The setters name no shader,
// so Shader_ApplyCurrent calls this after Applied has been changed.
void UploadBuiltins(const ShaderRecord* shader)
{
    const int32_t* h = shader->builtins;
    float matrices[5][16];
    // Matrices 0 to 4 are gathered into one block of 80 floats and sent as a single array uniform.
    for (int32_t i = 0; i < 5; ++i) GR_Matrix_Get(i, matrices[i]);
    GR_Shader_SetUniformMatrix(h[ShaderBuiltin_Matrices], 5, &matrices[0][0]);

    const LightState& lights = Light_GetState();
    // Most shaders read no light: theirs are not worked out on every set.
    if (h[ShaderBuiltin_LightsDirection] >= 0 || h[ShaderBuiltin_LightsPosRange] >= 0 ||
        h[ShaderBuiltin_LightsColour] >= 0) {
        float direction[Light_Count * 4];
        float posRange[Light_Count * 4];
        float colour[Light_Count * 4];
        for (int32_t i = 0; i < Light_Count; ++i) {
            // The enabled value scales only the fourth component of direction and position: a
            // light with 0 here keeps its x, y and z but gets a w of 0. The colour is sent
            // unscaled.
            const float e = lights.enabled[i];
            for (int k = 0; k < 4; ++k) {
                direction[i * 4 + k] = lights.direction[i][k] * (k == 3 ? e : 1.0f);
                posRange[i * 4 + k] = lights.position[i][k] * (k == 3 ? e : 1.0f);
                colour[i * 4 + k] = lights.colour[i][k];
            }
        }
        GR_Shader_SetUniformFArray(h[ShaderBuiltin_LightsDirection], Light_Count * 4, direction);
        GR_Shader_SetUniformFArray(h[ShaderBuiltin_LightsPosRange], Light_Count * 4, posRange);
        GR_Shader_SetUniformFArray(h[ShaderBuiltin_LightsColour], Light_Count * 4, colour);
    }
    // The lowest byte is the first component: 0xFF0080FF becomes 1.0, about 0.502, 0.0 and 1.0.
    const uint32_t ambient = lights.ambient;
    SetUniformF(h[ShaderBuiltin_AmbientColour], 4, (ambient & 0xFF) / 255.0, ((ambient >> 8) & 0xFF) / 255.0,
                ((ambient >> 16) & 0xFF) / 255.0, (ambient >> 24) / 255.0);
    SetUniformI(h[ShaderBuiltin_LightingEnabled], lights.lighting);

    // One render state feeds both the vertex and the pixel shader's fog flag.
    const bool fog = RenderStateManager::GetState(RS_FogEnable) != 0;
    SetUniformI(h[ShaderBuiltin_VSFogEnabled], fog ? 1 : 0);
    SetUniformI(h[ShaderBuiltin_PSFogEnabled], fog ? 1 : 0);
    // Render states are integers, so the fog distances are stored as the bit patterns of floats
    // and must be turned back, not converted.
    const float start = RenderState_BitsFloat(RenderStateManager::GetState(RS_FogStart));
    const float end = RenderState_BitsFloat(RenderStateManager::GetState(RS_FogEnd));
    SetUniformF(h[ShaderBuiltin_FogStart], 1, start);
    // Start 100 and end 300 give 1 / 200 = 0.005. An empty or reversed range gives 1.0, which
    // avoids dividing by zero or sending a negative factor.
    SetUniformF(h[ShaderBuiltin_RcpFogRange], 1, end - start > 0.0f ? 1.0 / (end - start) : 1.0);
    const uint32_t fogColour = RenderStateManager::GetState(RS_FogColour);
    constexpr double inv = 1.0 / 255.0;
    SetUniformF(h[ShaderBuiltin_FogColour], 4, (fogColour & 0xFF) * inv, ((fogColour >> 8) & 0xFF) * inv,
                ((fogColour >> 16) & 0xFF) * inv, (fogColour >> 24) * inv);
    SetUniformI(h[ShaderBuiltin_AlphaTestEnabled], static_cast<int32_t>(RenderStateManager::GetState(RS_AlphaTestEnable)));
    // The state counts to 255 and the uniform to 1: 128 becomes about 0.502.
    SetUniformF(h[ShaderBuiltin_AlphaRefValue], 1, RenderStateManager::GetState(RS_AlphaRef) / 255.0);
}

} // namespace

// ---- the table ---------------------------------------------------------------------

bool Shader_LoadChunk(const FormChunk& chunk, std::string* error)
{
    Shader_RegisterAssetTable();
    // The old shaders go before anything is read, so an absent chunk or a failed load leaves an
    // empty table.
    Shader_FreeAll();
    if (!chunk.present || chunk.size == 0) return true;
    uint32_t n = 0;
    if (!Chunk_OffsetTable(error, chunk, "shader", &n)) return false;
    // Filled on the side and moved into Table once every record has been read, so a failure does
    // not leave a half-filled table behind.
    std::vector<ShaderRecord*> table(n, nullptr);
    for (uint32_t i = 0; i < n; ++i) {
        // Where the slot's offset is stored, for error messages: slot 2 lies 12 bytes into the
        // chunk, after the count and two offsets.
        const uint64_t fieldAt = chunk.offset + 4 + uint64_t{i} * 4;
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + size_t{i} * 4);
        // The slot stays null but keeps its number, so the shaders after it keep theirs.
        if (offset == 0) continue;
        if (!ReadRecord(error, chunk, fieldAt, offset, static_cast<int32_t>(i), &table[i])) {
            for (ShaderRecord* r : table) FreeRecord(r);
            return false;
        }
    }
    Table = std::move(table);
    for (ShaderRecord* record : Table) {
        if (record == nullptr) continue;
        // A shader that cannot be built does not fail the load. It stays in the table with an
        // error text, which is raised when it is applied. The general text is for a record with
        // neither blob, as the other failures set their own.
        if (!Shader_Prepare(record) && record->errorText == nullptr) {
            DebugConsole.Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                                record->name);
            SetError(record, "Invalid shader", 0);
        }
    }
    return true;
}

void Shader_RegisterReader() { ChunkTable_Register("SHDR", &Shader_LoadChunk); }

// The asset table holds functions and not data, so it need not be registered again when Table
// changes; the functions look at Table when called.
void Shader_RegisterAssetTable()
{
    AssetTable table;
    table.count = Shader_Count;
    table.exists = Shader_Exists;
    table.name = Shader_GetName;
    Asset_RegisterTable(AssetKind_Shader, table);
}

ShaderRecord* Shader_Get(int32_t index)
{
    // Null covers both an index outside the table and an empty slot. The sign is tested before the
    // cast, which would turn -1 into a huge index.
    return index >= 0 && static_cast<size_t>(index) < Table.size() ? Table[index] : nullptr;
}

bool Shader_Exists(int32_t index) { return Shader_Get(index) != nullptr; }

int32_t Shader_FindByName(const char* name)
{
    if (name == nullptr) return -1;
    for (const ShaderRecord* record : Table) {
        // Case matters, and when two shaders share a name the lower index is returned.
        if (record != nullptr && record->name != nullptr && std::strcmp(record->name, name) == 0) return record->index;
    }
    return -1;
}

const char* Shader_GetName(int32_t index)
{
    const ShaderRecord* record = Shader_Get(index);
    return record != nullptr ? record->name : "<undefined>";
}

void Shader_ListAll(std::vector<int32_t>* out)
{
    for (const ShaderRecord* record : Table) {
        // Appends in ascending order to what the list already holds; clearing it is up to the
        // caller.
        if (record != nullptr) out->push_back(record->index);
    }
}

// Counts empty slots too, so this is the limit for an index and not the number of shaders present.
int32_t Shader_Count() { return static_cast<int32_t>(Table.size()); }

// Builds the device shader first, since the handles are looked up in it, then stores one handle
// for each built-in so that a set needs no search by name.
bool Shader_Prepare(ShaderRecord* record)
{
    if (!Shader_CreateDeviceShader(record)) return false;
    record->builtins[ShaderBuiltin_BaseTexture] = GR_Shader_FindSampler(record, BuiltinNames[0]);
    for (int32_t i = 1; i < ShaderBuiltin_Count; ++i) record->builtins[i] = GR_Shader_FindUniform(record, BuiltinNames[i]);
    return true;
}

bool Shader_CreateDeviceShader(ShaderRecord* record)
{
    record->deviceShader = -1;
    // The one failure without an error text; Shader_LoadChunk adds a general one.
    if (record->vertexBlob == nullptr && record->pixelBlob == nullptr) return false;
    // A lone vertex blob is an error message and not a shader, so it is copied as text and blamed
    // on stage 0; the pixel case below mirrors this.
    if (record->pixelBlob == nullptr) {
        SetError(record, BlobText(record->vertexBlob, record->vertexBlobSize).c_str(), 0);
        return false;
    }
    if (record->vertexBlob == nullptr) {
        SetError(record, BlobText(record->pixelBlob, record->pixelBlobSize).c_str(), 1);
        return false;
    }
    const int32_t device = GR_Shader_Create(record->vertexBlob, record->vertexBlobSize, record->pixelBlob,
                                            record->pixelBlobSize, record->name);
    // GR_Shader_Create tells the failing stage by its result: -1 for vertex, -2 for pixel. Other
    // values are kept as the device shader.
    if (device == -1) {
        SetError(record, "Vertex shader not compatible with this device", 0);
        return false;
    }
    if (device == -2) {
        SetError(record, "Pixel shader not compatible with this device", 1);
        return false;
    }
    record->deviceShader = device;
    return true;
}

void Shader_FreeAll()
{
    for (ShaderRecord* record : Table) FreeRecord(record);
    Table.clear();
    // Both may point at records just freed, so they are cleared along with the table.
    Pending = Applied = nullptr;
    Dirty = false;
}

// ---- the current shader -------------------------------------------------------------------

void Shader_SetPending(ShaderRecord* record)
{
    if (record == Pending) return;
    Pending = record;
    // Compared with Applied and not simply set to true: going from A to B and back to A before
    // anything is applied leaves nothing to do.
    Dirty = Pending != Applied;
}

ShaderRecord* Shader_GetPending() { return Pending; }
bool Shader_IsDirty() { return Dirty; }

void Shader_ApplyCurrent()
{
    // Must run while Applied is still the old shader, so that the primitives already in the batch
    // draw with it.
    GR_Batch_Flush();
    // The switch is complete before an error can be raised below, so a broken shader reports once
    // for this change and not again on each later check of Dirty.
    Applied = Pending;
    Dirty = false;
    // A shader applied again draws as written until a draw chooses a variant.
    GR_Shader_ClearVariant(Applied);
    if (Applied != nullptr && Applied->errorText != nullptr) Shader_RaiseCompileError(Applied);
    if (Applied == nullptr) return;
    // The built-ins are sent when a shader is applied, so they hold the matrices, lights and
    // render states of that moment.
    UploadBuiltins(Applied);
}

void Shader_RaiseCompileError(ShaderRecord* record)
{
    if (record == nullptr || record->errorText == nullptr) return;
    // The name and stage are stored before the report, so that whatever builds the message finds
    // them in place.
    ShaderErrorContext.shaderName = record->name;
    ShaderErrorContext.fragment = record->failingStage == 1;
    // The error text names the shader and stage through this event type;
    // it is put back however the error leaves.
    struct Restore {
        // Saved when the object is created, before the line below changes the event type; the
        // destructor restores it on a normal return and on an exception alike.
        int32_t type = EventContext.event_type;
        ~Restore() { EventContext.event_type = type; }
    } restore;
    EventContext.event_type = EventType_ShaderCompile;
    ReportRuntimeErrorText(record->errorText);
}

ShaderRecord* GR_Shader_GetApplied() { return Applied; }

int32_t GR_Shader_BaseTextureStage()
{
    // An applied shader answers with the sampler handle that Shader_Prepare stored for its base
    // texture; without one the texture goes to stage 0.
    return Applied != nullptr ? Applied->builtins[ShaderBuiltin_BaseTexture] : 0;
}

// The same route as Shader_Set, but for a record and without a look at the table; null returns to
// no shader.
void GR_Shader_Apply(ShaderRecord* shader)
{
    Shader_SetPending(shader);
    if (Dirty) Shader_ApplyCurrent();
}
