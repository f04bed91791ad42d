// The shader built-ins. Every uniform setter first draws what the batch
// holds, so earlier primitives keep the old values, and catches the applied
// shader up with the pending one.

#include "engine/Files/Shader/Shader_Functions.h"

#include <string_view>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_TextureValue.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Shader/Shader_Main.h"

namespace {

// The type code in the upper 32 bits of a shader reference: shader_current writes it there, and
// the argument readers below pass it to Arg_GetRefIndex.
constexpr int32_t RefType_Shader = 0x1000008;

// A shader argument's table index, reported when it lies outside the table.
int32_t ShaderIndex(const RValue* args)
{
    // An index inside the table may still name an empty slot, so callers pass the result through
    // Shader_Get and test for null.
    return Arg_GetRefIndex(args, 0, RefType_Shader, Shader_Count(), nullptr, false, false);
}

// What every uniform setter does before it sets anything.
void PrepareUniform()
{
    // Shader_ApplyCurrent flushes as well, but it runs only when the shader is dirty; this flush
    // covers the case where the pending shader is already applied.
    GR_Batch_Flush();
    // The uniform setters take a handle and no shader, so the pending shader must be the applied
    // one before a value is set.
    if (Shader_IsDirty()) Shader_ApplyCurrent();
}

// Argument 0 is the handle and the rest are values. Seven arguments give n = 4 with the last two
// ignored; a handle alone gives n = 0. Both kinds are read as doubles, and only the device call at
// the end differs.
void SetUniformValues(int32_t argc, const RValue* args, bool integers)
{
    if (argc < 1) return;
    PrepareUniform();
    double values[4] = {};
    const int32_t n = argc - 1 > 4 ? 4 : argc - 1;
    for (int32_t i = 0; i < n; ++i) values[i] = Arg_GetReal(args, 1 + i);
    const int32_t handle = Arg_GetInt32(args, 0);
    if (integers) {
        GR_Shader_SetUniformI(handle, n, values);
    } else {
        GR_Shader_SetUniformF(handle, n, values);
    }
}

// The array argument of the array setters; null after the error.
const RValueArray* ArrayArgument(const RValue* args, int32_t least)
{
    // The caller states the least length it can use: 1 for plain values, 16 for one matrix. The
    // array returned still belongs to the argument, so it is not freed here.
    if (args[1].Kind() != KIND_ARRAY) {
        ReportRuntimeError("Illegal argument type");
        return nullptr;
    }
    const RValueArray* array = args[1].pArray;
    if (array == nullptr || array->length < least || array->length <= 0) {
        ReportRuntimeError("Illegal array count");
        return nullptr;
    }
    return array;
}

// ---- built-ins ---------------------------------------------------------------------

void F_ShaderSet(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const int32_t index = Arg_GetRefIndex(args, 0, RefType_Shader, 0, nullptr, true, false);
    // -1 passes as "no shader". An empty slot inside the table also passes, and Shader_Set then
    // keeps the pending shader as it was.
    if (index != -1 && (index < 0 || index >= Shader_Count())) {
        ReportRuntimeError("Illegal shader handle");
        return;
    }
    Shader_Set(index);
}

void F_ShaderReset(RValue&, CInstance*, CInstance*, int, RValue*) { Shader_Reset(); }

// Gives the plain number -1 when no shader is pending, but a reference otherwise, so a script sees
// two kinds of value.
void F_ShaderCurrent(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    const int32_t index = Shader_Current();
    if (index < 0) {
        result.InitReal(-1);
        return;
    }
    result.flags = 0;
    result.kind = KIND_REF;
    // The type goes in the upper half and the index in the lower: shader 3 becomes
    // 0x0100000800000003. The casts to unsigned keep a sign bit from spreading into the other
    // half.
    result.v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(RefType_Shader)) << 32 |
                                      static_cast<uint32_t>(index));
}

void F_ShaderGetName(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const ShaderRecord* record = Shader_Get(ShaderIndex(args));
    // For an empty slot the result is left as the caller passed it in.
    if (record != nullptr) RValue_MakeString(&result, record->name);
}

void F_ShaderGetUniform(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set before the checks, so a wrong argument count or an empty slot still answers -1.
    result.InitReal(-1);
    if (!Arg_CheckCount(argc, 2, 2)) return;
    // The shader asked about is the one in the argument; it need not be the current one, and
    // nothing is flushed or applied.
    const ShaderRecord* record = Shader_Get(ShaderIndex(args));
    if (record != nullptr) result.InitReal(GR_Shader_FindUniform(record, Arg_GetString(args, 1)));
}

void F_ShaderGetSamplerIndex(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const ShaderRecord* record = Shader_Get(ShaderIndex(args));
    if (record != nullptr) result.InitReal(GR_Shader_FindSampler(record, Arg_GetString(args, 1)));
}

void F_SetUniformI(RValue&, CInstance*, CInstance*, int argc, RValue* args) { Shader_SetUniformI(argc, args); }
void F_SetUniformF(RValue&, CInstance*, CInstance*, int argc, RValue* args) { Shader_SetUniformF(argc, args); }

// The array is checked before PrepareUniform, so a bad argument neither flushes the batch nor
// applies the pending shader.
void F_SetUniformFArray(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const RValueArray* array = ArrayArgument(args, 1);
    if (array == nullptr) return;
    PrepareUniform();
    // Four zeros after the values: a uniform of vectors may read a whole
    // last register.
    std::vector<float> block(static_cast<size_t>(array->length) + 4, 0.0f);
    for (int32_t i = 0; i < array->length; ++i) block[i] = static_cast<float>(RValue_ToReal(&array->elements[i]));
    // The length passed is the array's own, without the four padding zeros.
    GR_Shader_SetUniformFArray(Arg_GetInt32(args, 0), array->length, block.data());
}

void F_SetUniformIArray(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const RValueArray* array = ArrayArgument(args, 1);
    if (array == nullptr) return;
    PrepareUniform();
    // Padded with four zeros for the same reason as the float block.
    std::vector<int32_t> block(static_cast<size_t>(array->length) + 4, 0);
    for (int32_t i = 0; i < array->length; ++i) block[i] = RValue_ToInt32(&array->elements[i]);
    GR_Shader_SetUniformIArray(Arg_GetInt32(args, 0), array->length, block.data());
}

// Takes the handle, the buffer, an offset in bytes and a count of 32-bit floats. Every check on
// the buffer comes before the batch is touched.
void F_SetUniformFBuffer(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 4, 4)) return;
    const int32_t bufferIndex = Arg_GetRefIndex(args, 1, REFTYPE_BUFFER, 0, nullptr, true, false);
    IBuffer* buffer = Buffer_GetByIndex(bufferIndex);
    if (buffer == nullptr) {
        ReportRuntimeError("Illegal Buffer Index %d", bufferIndex);
        return;
    }
    const int32_t offset = Arg_GetInt32(args, 2);
    if (offset < 0) {
        ReportRuntimeError("Illegal Buffer Offset %d", offset);
        return;
    }
    // The offset counts bytes and the count floats: in a buffer of 64 bytes, offset 48 allows a
    // count of 4 (48 + 16 = 64), while 5 is refused.
    const int32_t count = Arg_GetInt32(args, 3);
    // In 64 bits: a large count must not wrap past the size check.
    if (count <= 0 || int64_t{buffer->m_Size} < int64_t{offset} + int64_t{count} * 4) {
        ReportRuntimeError("Illegal Buffer Count %d. Trying to read outside of the buffer.", count);
        return;
    }
    PrepareUniform();
    std::vector<float> block(static_cast<size_t>(count) + 4, 0.0f);
    for (int32_t i = 0; i < count; ++i) {
        RValue value{};
        value.kind = KIND_UNDEFINED;
        // Reads one float every 4 bytes; the count check has already kept the last one inside the
        // buffer. Where the peek leaves something other than a number, the block gets 0.
        buffer->Peek(offset + 4 * i, eBuffer_F32, &value);
        block[i] = static_cast<float>(value.Kind() == KIND_NUMBER ? value.val : 0.0);
        value.Free();
    }
    GR_Shader_SetUniformFArray(Arg_GetInt32(args, 0), count, block.data());
}

// The only argument is the handle: the matrix sent is the current world matrix, not one from the
// script.
void F_SetUniformMatrix(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    PrepareUniform();
    float world[16];
    GR_Matrix_Get(MATRIX_WORLD, world);
    GR_Shader_SetUniformMatrix(Arg_GetInt32(args, 0), 1, world);
}

void F_SetUniformMatrixArray(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const RValueArray* array = ArrayArgument(args, 16);
    if (array == nullptr) return;
    PrepareUniform();
    // Whole matrices only: 40 elements make 2 matrices and elements 32 to 39 are not read. The
    // least length of 16 asked for above makes this at least 1.
    const int32_t matrices = array->length / 16;
    std::vector<float> block(static_cast<size_t>(matrices) * 16);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<float>(RValue_ToReal(&array->elements[i]));
    GR_Shader_SetUniformMatrix(Arg_GetInt32(args, 0), matrices, block.data());
}

void F_ShaderIsCompiled(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(0);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const ShaderRecord* record = Shader_Get(ShaderIndex(args));
    // Compiled means that the slot holds a record without an error text. Shader_LoadChunk settles
    // that when it prepares the table, so no build starts here.
    result.InitReal(record != nullptr && record->errorText == nullptr ? 1 : 0);
}

void F_ShadersAreSupported(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(1); }

void F_TextureSetStage(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    // References are refused before the stage is read, so this error comes first when both
    // arguments are wrong.
    if (args[1].Kind() == KIND_REF) {
        ReportRuntimeError("texture_set_stage argument 2 incorrect type (ref) expecting a Number or Pointer");
        return;
    }
    const int32_t stage = Arg_GetInt32(args, 0);
    if (stage < 0 || stage >= SamplerStage_Count) {
        ReportRuntimeError("texture_set_stage: stage %d is outside 0-%d", stage, SamplerStage_Count - 1);
        return;
    }
    // Primitives already in the batch must draw with the texture bound until now.
    GR_Batch_Flush();
    const int64_t value = Arg_GetPtr(args, 1);
    NativeTexture* native = nullptr;
    const TextureValueKind kind = GR_Texture_FromValue(value, &native);
    // An entry the engine never handed out leaves the stage as it is.
    if (kind == TextureValueKind::Invalid && (value < 0 || value >= GR_Texture_Capacity())) return;
    // An Invalid value that lies within 0 to capacity - 1 gets here too, and binds whatever
    // GR_Texture_FromValue left in native, which starts out null.
    GR_SetTextureStage(stage, native);
}

void TexelSize(RValue& result, int argc, const RValue* args, bool width)
{
    // The answer when the count is wrong or the value leads to no texture slot.
    result.InitReal(1.0);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const TextureSlot* slot = GR_Texture_Get(GR_Texture_IdFromValue(Arg_GetPtr(args, 0)));
    if (slot != nullptr) result.InitReal(width ? slot->invWidth : slot->invHeight);
}

void F_TexelWidth(RValue& result, CInstance*, CInstance*, int argc, RValue* args) { TexelSize(result, argc, args, true); }
void F_TexelHeight(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    TexelSize(result, argc, args, false);
}

} // namespace

// Unlike the built-in, this reports nothing: an index without a record leaves the pending shader
// unchanged.
void Shader_Set(int32_t index)
{
    if (index == -1) {
        Shader_SetPending(nullptr);
    } else if (ShaderRecord* record = Shader_Get(index)) {
        Shader_SetPending(record);
    }
    // The shader is applied at once instead of at the next draw. Setting the shader that is
    // already applied leaves Dirty clear, so it costs no flush and no upload.
    if (Shader_IsDirty()) Shader_ApplyCurrent();
}

void Shader_Reset()
{
    // Flushes even when no shader was set; Shader_Set flushes only through Shader_ApplyCurrent,
    // when the shader really changes.
    GR_Batch_Flush();
    Shader_SetPending(nullptr);
    if (Shader_IsDirty()) Shader_ApplyCurrent();
}

int32_t Shader_Current()
{
    const ShaderRecord* pending = Shader_GetPending();
    // GR_Shader_Apply can make any record pending, so the record is compared with the one the
    // table holds at its index. One that is not in the table has no index a script could use, and
    // counts as none.
    if (pending == nullptr || Shader_Get(pending->index) != pending) return -1;
    return pending->index;
}

void Shader_SetUniformF(int32_t argc, const RValue* args) { SetUniformValues(argc, args, false); }
void Shader_SetUniformI(int32_t argc, const RValue* args) { SetUniformValues(argc, args, true); }

// n goes to the device as given, so the caller must keep it within 0 to 4; SetUniformValues does
// its own clamping.
void Shader_SetUniformReals(int32_t handle, int32_t n, const double values[4], bool integers)
{
    PrepareUniform();
    if (integers) {
        GR_Shader_SetUniformI(handle, n, values);
    } else {
        GR_Shader_SetUniformF(handle, n, values);
    }
}

TRoutine Shader_FindBuiltin(const char* name)
{
    // A null name becomes an empty text, which matches none of the names and so gives null.
    const std::string_view wanted = name != nullptr ? name : "";
    if (wanted == "shader_set") return F_ShaderSet;
    if (wanted == "shader_reset") return F_ShaderReset;
    if (wanted == "shader_set_uniform_f") return F_SetUniformF;
    if (wanted == "shader_set_uniform_i") return F_SetUniformI;
    return nullptr;
}

// Four of these pairs of name and routine are repeated in Shader_FindBuiltin; change both places
// together.
void Function_Shader_Register()
{
    Function_Add("shader_set", F_ShaderSet, 1, true);
    Function_Add("shader_get_name", F_ShaderGetName, 1, true);
    Function_Add("shader_reset", F_ShaderReset, 1, true);
    Function_Add("shader_current", F_ShaderCurrent, 0, true);
    Function_Add("shader_get_uniform", F_ShaderGetUniform, 2, true);
    Function_Add("shader_get_sampler_index", F_ShaderGetSamplerIndex, 2, true);
    // The two setters with -1 accept a varying number of values and do not check argc against a
    // fixed count, unlike the array and buffer forms.
    Function_Add("shader_set_uniform_i", F_SetUniformI, -1, true);
    Function_Add("shader_set_uniform_i_array", F_SetUniformIArray, 2, true);
    Function_Add("shader_set_uniform_f", F_SetUniformF, -1, true);
    Function_Add("shader_set_uniform_f_array", F_SetUniformFArray, 2, true);
    Function_Add("shader_set_uniform_f_buffer", F_SetUniformFBuffer, 4, true);
    Function_Add("shader_set_uniform_matrix", F_SetUniformMatrix, 1, true);
    Function_Add("shader_set_uniform_matrix_array", F_SetUniformMatrixArray, 2, true);
    Function_Add("shader_is_compiled", F_ShaderIsCompiled, 1, true);
    Function_Add("shaders_are_supported", F_ShadersAreSupported, 0, true);
    Function_Add("texture_set_stage", F_TextureSetStage, 2, true);
    Function_Add("texture_get_texel_width", F_TexelWidth, 1, true);
    Function_Add("texture_get_texel_height", F_TexelHeight, 1, true);
}
