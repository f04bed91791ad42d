// The matrix built-ins: building, combining, inverting and applying 4 x 4
// matrices, reading and replacing the renderer's matrices, and the matrix
// stack. Script matrices are arrays of 16 numbers, narrowed to floats.

#include "engine/Files/Graphics/Matrix_Functions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Room/Camera_Matrix.h"

namespace {

// Lets scripts compute with 4 x 4 matrices and keep a stack of them. A typical built-in checks its
// argument count and optional result array, copies its inputs into local floats, calls the matrix
// helpers and passes the outcome to DeliverMatrix, which fills the caller's array or makes a new
// one. Points are row vectors, so translation sits in elements 12 to 14. The stack functions share
// MatrixStack and MatrixStackIndex; MatrixStack_Clear has to run before the first use for the
// bottom entry to be the identity, since static storage starts as zeros.
constexpr int32_t MatrixStackTop = 50;

// Entry 0 is the bottom and is never removed, so the array has one place more than the pushes it
// can take: 50 pushes fill entries 1 to 50.
float MatrixStack[MatrixStackTop + 1][16];
// The place of the current top, from 0 to MatrixStackTop between calls; 0 means that nothing is
// pushed.
int32_t MatrixStackIndex = 0;

// The first 16 elements of an array, as floats: of exactly 16 elements, or
// (atLeast) of 16 or more; false otherwise.
bool ReadMatrix(const RValue& value, float out[16], bool atLeast = false)
{
    // The tests run from the kind to the length because each one makes the next read valid. On
    // false, out has not been written.
    if (value.Kind() != KIND_ARRAY || value.pArray == nullptr || value.pArray->elements == nullptr ||
        value.pArray->length < 16 || (!atLeast && value.pArray->length != 16)) {
        return false;
    }
    for (int i = 0; i < 16; ++i) {
        const RValue& e = value.pArray->elements[i];
        // Plain numbers skip the conversion call; other kinds go through RValue_ToReal. Precision
        // is lost here: a script's 0.1 becomes the nearest float, and comes back from a result
        // array as about 0.100000001.
        out[i] = static_cast<float>(e.Kind() == KIND_NUMBER ? e.val : RValue_ToReal(&e));
    }
    return true;
}

bool IsArrayValue(const RValue& value) { return value.Kind() == KIND_ARRAY; }

// The array of n elements a result argument must be; null after the error.
RValueArray* MatrixResultArray(const RValue& value, int32_t n, const char* message)
{
    // The length must match exactly, since FillMatrixArray writes n elements without looking at
    // the length again and the array is not resized here.
    if (value.Kind() != KIND_ARRAY || value.pArray == nullptr || value.pArray->length != n ||
        value.pArray->elements == nullptr) {
        ReportRuntimeError("%s", message);
        return nullptr;
    }
    return value.pArray;
}

// Overwrites the elements in place, so every script variable that refers to this array sees the
// new numbers. The caller must have checked the length, as MatrixResultArray does.
void FillMatrixArray(RValueArray* array, const float* values, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        // An element may hold a string or an array from earlier use, so its old value is released
        // before the number goes in.
        array->elements[i].Free();
        array->elements[i].flags = 0;
        array->elements[i].InitReal(values[i]);
    }
}

// Widens the floats to doubles for the array helper. The local buffer limits n to 16; the callers
// here pass 3, 4 or 16.
void NewMatrixArray(RValue& result, const float* values, int32_t n)
{
    double reals[16];
    for (int32_t i = 0; i < n; ++i) reals[i] = values[i];
    CreateArrayOfReals(&result, n, reals);
}

// A built-in with an optional result array after `fixed` arguments: false
// (after the error) for a wrong count or a bad result array.
struct MatrixOutput {
    // Stays null when the script gave no result array, which tells DeliverMatrix to create one.
    RValueArray* target = nullptr;
};

// Runs before the matrix is computed, so a refused call changes nothing. With fixed = 9, as for
// matrix_build, 9 arguments ask for a new array and a tenth must be the array to fill. namedCount
// only selects whether the count error starts with the function's name.
bool PrepareMatrixOutput(int argc, const RValue* args, int fixed, const char* name, MatrixOutput* out, bool namedCount = true)
{
    if (argc != fixed && argc != fixed + 1) {
        if (namedCount) {
            ReportRuntimeError("%s::Illegal argument count expected %d or %d got %d", name, fixed, fixed + 1, argc);
        } else {
            ReportRuntimeError("Illegal argument count expected %d or %d got %d", fixed, fixed + 1, argc);
        }
        return false;
    }
    if (argc == fixed + 1) {
        // The longest name passed in has 39 characters, which makes a message of 99, so the buffer
        // does not cut it.
        char message[160];
        std::snprintf(message, sizeof message, "%s::Illegal result matrix, expecting an array with 16 elements", name);
        out->target = MatrixResultArray(args[fixed], 16, message);
        if (out->target == nullptr) return false;
    }
    return true;
}

// When a target array was given, result is left as the caller had it and the numbers are found
// only in that array.
void DeliverMatrix(RValue& result, const MatrixOutput& out, const float m[16])
{
    if (out.target != nullptr) {
        FillMatrixArray(out.target, m, 16);
    } else {
        NewMatrixArray(result, m, 16);
    }
}

// ---- built-ins -------------------------------------------------------------------

void F_MatrixGet(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // This count test comes before PrepareMatrixOutput's because args[0] is read first, and it
    // must exist by then.
    if (argc != 1 && argc != 2) {
        ReportRuntimeError("matrix_get::Illegal argument count expected 1 or 2 got %d", argc);
        return;
    }
    const int32_t type = Arg_GetInt32(args, 0);
    // The range test relies on the matrix types being consecutive from MATRIX_VIEW to
    // MATRIX_WORLD.
    if (type < MATRIX_VIEW || type > MATRIX_WORLD) {
        ReportRuntimeError("Illegal matrix type");
        return;
    }
    MatrixOutput out;
    if (!PrepareMatrixOutput(argc, args, 1, "matrix_get", &out)) return;
    float m[16];
    GR_Matrix_Get(type, m);
    DeliverMatrix(result, out, m);
}

// Stores the matrix with the renderer. For a view or projection it also recomputes the view area,
// which depends on the two together, so the other one is fetched from the renderer. The world
// matrix has no part in that.
void F_MatrixSet(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // A call without arguments gets type -1 so that args[0] is not read.
    const int32_t type = argc > 0 ? Arg_GetInt32(args, 0) : -1;
    if (type < MATRIX_VIEW || type > MATRIX_WORLD) {
        ReportRuntimeError("Illegal matrix type");
        return;
    }
    if (argc < 2 || !IsArrayValue(args[1])) {
        ReportRuntimeError("Illegal argument type, expecting matrix");
        return;
    }
    float m[16];
    if (!ReadMatrix(args[1], m)) {
        ReportRuntimeError("Illegal matrix");
        return;
    }
    if (type == MATRIX_WORLD) {
        GR_Matrix_Set(MATRIX_WORLD, m);
    } else if (type == MATRIX_PROJECTION) {
        float view[16];
        GR_Matrix_Get(MATRIX_VIEW, view);
        GR_Matrix_Set(MATRIX_PROJECTION, m);
        GR_SetViewAreaFromMatrices(view, m, nullptr, nullptr);
    } else {
        // The view area is worked out from the new view and the renderer's current projection.
        // flip is the identity with -1 in the y place, so flipped differs from the stored
        // projection only in the sign of its y terms. The flipped copy is used for this
        // calculation alone and is not stored.
        float projection[16], flipped[16], flip[16];
        GR_Matrix_Get(MATRIX_PROJECTION, projection);
        GR_Matrix_Set(MATRIX_VIEW, m);
        Matrix_Identity(flip);
        flip[5] = -1.0f;
        Matrix_Multiply(flipped, projection, flip);
        GR_SetViewAreaFromMatrices(m, flipped, nullptr, nullptr);
    }
}

void F_MatrixBuildIdentity(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    float m[16];
    Matrix_Identity(m);
    NewMatrixArray(result, m, 16);
}

// Arguments 0 to 2 are the translation, 3 to 5 the angles in degrees about x, y and z, and 6 to 8
// the scales.
void F_MatrixBuild(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    MatrixOutput out;
    if (!PrepareMatrixOutput(argc, args, 9, "matrix_build", &out)) return;
    float v[9];
    for (int i = 0; i < 9; ++i) v[i] = Arg_GetFloat(args, i);
    // The angles are negated, so with unit scales a z angle of 90 takes (1, 0, 0) to about (0, -1,
    // 0), which is up where y grows downwards.
    const float a = -v[3] * Matrix_DegreesToRadians;
    const float b = -v[4] * Matrix_DegreesToRadians;
    const float c = -v[5] * Matrix_DegreesToRadians;
    const float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(c),
                cc = std::cos(c);
    const float sx = v[6], sy = v[7], sz = v[8];
    // For row vectors this turns about y first, then x, then z. Each column carries one scale
    // factor, so scaling acts on the turned point: with a z angle of 90 and an x scale of 2, (0,
    // 1, 0) turns to (1, 0, 0) and ends at (2, 0, 0).
    const float m[16] = {(cc * cb - sa * sc * sb) * sx,
                         (sc * cb + sa * cc * sb) * sy,
                         -sb * ca * sz,
                         0.0f,
                         -sc * ca * sx,
                         cc * ca * sy,
                         sa * sz,
                         0.0f,
                         (sa * sc * cb + cc * sb) * sx,
                         (sc * sb - sa * cc * cb) * sy,
                         cb * ca * sz,
                         0.0f,
                         v[0],
                         v[1],
                         v[2],
                         1.0f};
    DeliverMatrix(result, out, m);
}

void F_MatrixBuildLookAt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    MatrixOutput out;
    if (!PrepareMatrixOutput(argc, args, 9, "matrix_build_lookat", &out)) return;
    float v[9];
    for (int i = 0; i < 9; ++i) v[i] = Arg_GetFloat(args, i);
    float m[16];
    // The nine floats go in as three consecutive triples: arguments 0 to 2, 3 to 5 and 6 to 8.
    Matrix_BuildLookAt(m, v, v + 3, v + 6);
    DeliverMatrix(result, out, m);
}

void F_MatrixBuildOrtho(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    MatrixOutput out;
    if (!PrepareMatrixOutput(argc, args, 4, "matrix_build_projection_ortho", &out)) return;
    float m[16];
    Matrix_BuildOrtho(m, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
    DeliverMatrix(result, out, m);
}

void F_MatrixBuildPerspective(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    MatrixOutput out;
    if (!PrepareMatrixOutput(argc, args, 4, "matrix_build_projection_perspective", &out)) return;
    const float width = Arg_GetFloat(args, 0), height = Arg_GetFloat(args, 1);
    // A perspective matrix divides by both sizes. The test is made on floats, so a tiny double
    // such as 1e-50, which narrows to zero, is refused too.
    if (width == 0.0f || height == 0.0f) {
        ReportRuntimeError("matrix_build_projection_perspective() - can't have width or height of zero");
        return;
    }
    float m[16];
    Matrix_BuildPerspective(m, width, height, Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
    DeliverMatrix(result, out, m);
}

void F_MatrixBuildPerspectiveFov(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    MatrixOutput out;
    if (!PrepareMatrixOutput(argc, args, 4, "matrix_build_projection_perspective_fov", &out)) return;
    const float fov = Arg_GetFloat(args, 0), aspect = Arg_GetFloat(args, 1);
    if (fov == 0.0f || aspect == 0.0f) {
        ReportRuntimeError("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
        return;
    }
    float m[16];
    // Scripts give the angle in degrees and the helper gets radians: 60 becomes about 1.047.
    Matrix_BuildPerspectiveFov(m, fov * Matrix_DegreesToRadians, aspect, Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
    DeliverMatrix(result, out, m);
}

void F_MatrixMultiply(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    MatrixOutput out;
    if (!PrepareMatrixOutput(argc, args, 2, "matrix_multiply", &out, false)) return;
    if (!IsArrayValue(args[0]) || !IsArrayValue(args[1])) {
        ReportRuntimeError("Illegal argument type expected array");
        return;
    }
    float a[16], b[16], m[16];
    // Both inputs are copied out before anything is written, so the result array may be args[0] or
    // args[1] itself.
    if (!ReadMatrix(args[0], a) || !ReadMatrix(args[1], b)) {
        ReportRuntimeError("Illegal matrix expected array with 16 elements");
        return;
    }
    Matrix_Multiply(m, a, b);
    DeliverMatrix(result, out, m);
}

void F_MatrixInverse(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1 && argc != 2) {
        ReportRuntimeError("matrix_inverse: Illegal argument count expected 1 got %d", argc);
        return;
    }
    if (!IsArrayValue(args[0])) {
        ReportRuntimeError("matrix_inverse: Illegal argument type expected array");
        return;
    }
    float m[16];
    if (!ReadMatrix(args[0], m)) {
        ReportRuntimeError("matrix_inverse: Illegal matrix expected array with 16 elements");
        return;
    }
    MatrixOutput out;
    if (!PrepareMatrixOutput(argc, args, 1, "matrix_inverse", &out)) return;
    // The inversion works in place on the local copy. If it fails, neither result nor the result
    // array is written and no error is reported from here.
    if (!Matrix_Invert(m)) return;
    DeliverMatrix(result, out, m);
}

void F_MatrixTransformVertex(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // A wrong count ends the call without an error and without a result.
    if (argc < 4 || argc > 6) return;
    if (!IsArrayValue(args[0])) {
        ReportRuntimeError("Illegal argument type");
        return;
    }
    // The first sixteen elements are read: a longer array gives its first
    // sixteen, a shorter one is refused rather than read past.
    float m[16];
    if (!ReadMatrix(args[0], m, true)) {
        ReportRuntimeError("Illegal matrix");
        return;
    }
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2), z = Arg_GetFloat(args, 3);
    float w = 1.0f;
    // An undefined fifth argument keeps w at 1, which lets a script skip w and still pass a result
    // array as the sixth.
    if (argc >= 5 && args[4].Kind() != KIND_UNDEFINED) w = Arg_GetFloat(args, 4);
    // The row vector times the matrix. With w = 1 the translation counts and with w = 0 it drops
    // out: for a pure translation by (10, 20, 30), the point (1, 2, 3) gives (11, 22, 33, 1).
    const float v[4] = {x * m[0] + y * m[4] + z * m[8] + w * m[12], x * m[1] + y * m[5] + z * m[9] + w * m[13],
                        x * m[2] + y * m[6] + z * m[10] + w * m[14], x * m[3] + y * m[7] + z * m[11] + w * m[15]};
    // Four arguments give back three numbers, x, y and z; five or six give four, with w last.
    if (argc == 4) {
        NewMatrixArray(result, v, 3);
        return;
    }
    if (argc == 6 && IsArrayValue(args[5])) {
        RValueArray* target =
            MatrixResultArray(args[5], 4, "matrix_transform_vertex::Illegal result matrix, expecting an array with 4 elements");
        if (target != nullptr) FillMatrixArray(target, v, 4);
        return;
    }
    NewMatrixArray(result, v, 4);
}

void F_MatrixStackPush(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // Refusing at 50 keeps the entry written below, MatrixStackIndex + 1, inside the array.
    if (MatrixStackIndex >= MatrixStackTop) {
        ReportRuntimeError("matrix_stack_push() - stack is full");
        return;
    }
    // A push without arguments repeats the current top, so later changes to it can be undone with
    // a pop.
    if (argc == 0) {
        std::memcpy(MatrixStack[MatrixStackIndex + 1], MatrixStack[MatrixStackIndex], sizeof MatrixStack[0]);
        ++MatrixStackIndex;
        return;
    }
    // The argument is checked before the stack grows, so a refused push
    // leaves the stack as it was.
    if (!IsArrayValue(args[0])) {
        ReportRuntimeError("matrix_stack_push() - argument must be matrix");
        return;
    }
    float m[16];
    if (!ReadMatrix(args[0], m)) {
        ReportRuntimeError("matrix_stack_push() - matrix not valid");
        return;
    }
    // The new matrix is combined with the current top, so it builds on everything pushed before.
    // The product goes straight into the next entry, which overlaps neither input, and the index
    // moves only once that entry is complete.
    Matrix_Multiply(MatrixStack[MatrixStackIndex + 1], m, MatrixStack[MatrixStackIndex]);
    ++MatrixStackIndex;
}

void F_MatrixStackPop(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // Popping with nothing pushed takes the index to -1, and MatrixStack_Clear brings it back to
    // 0. That also resets a bottom entry changed by matrix_stack_set to the identity.
    if (--MatrixStackIndex < 0) MatrixStack_Clear();
}

void F_MatrixStackSet(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1 || !IsArrayValue(args[0])) {
        ReportRuntimeError("matrix_stack_set() - expects matrix");
        return;
    }
    float m[16];
    if (!ReadMatrix(args[0], m)) {
        ReportRuntimeError("matrix_stack_set() - Illegal matrix");
        return;
    }
    // Replaces the top without combining it with the entry below. With nothing pushed this changes
    // the bottom entry, and the stack still counts as empty.
    std::memcpy(MatrixStack[MatrixStackIndex], m, sizeof m);
}

void F_MatrixStackClear(RValue&, CInstance*, CInstance*, int, RValue*) { MatrixStack_Clear(); }

// The script gets a copy, so changing the returned array does not change the stack.
void F_MatrixStackTop(RValue& result, CInstance*, CInstance*, int, RValue*) { NewMatrixArray(result, MatrixStack[MatrixStackIndex], 16); }

void F_MatrixStackIsEmpty(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(MatrixStackIndex == 0 ? 1 : 0);
}

} // namespace

void MatrixStack_Clear()
{
    // Entries above the bottom keep their old numbers, but a push overwrites its entry before the
    // index reaches it.
    MatrixStackIndex = 0;
    Matrix_Identity(MatrixStack[0]);
}

void Matrix_RegisterBuiltins()
{
    Function_Add("matrix_get", F_MatrixGet, -1, true);
    Function_Add("matrix_set", F_MatrixSet, 2, true);
    Function_Add("matrix_build_identity", F_MatrixBuildIdentity, 0, true);
    Function_Add("matrix_build", F_MatrixBuild, -1, true);
    Function_Add("matrix_build_lookat", F_MatrixBuildLookAt, -1, true);
    Function_Add("matrix_build_projection_ortho", F_MatrixBuildOrtho, -1, true);
    Function_Add("matrix_build_projection_perspective", F_MatrixBuildPerspective, -1, true);
    Function_Add("matrix_build_projection_perspective_fov", F_MatrixBuildPerspectiveFov, -1, true);
    Function_Add("matrix_multiply", F_MatrixMultiply, -1, true);
    Function_Add("matrix_transform_vertex", F_MatrixTransformVertex, 4, true);
    Function_Add("matrix_inverse", F_MatrixInverse, -1, true);
}

void MatrixStack_RegisterBuiltins()
{
    Function_Add("matrix_stack_push", F_MatrixStackPush, 0, true);
    Function_Add("matrix_stack_pop", F_MatrixStackPop, 0, true);
    Function_Add("matrix_stack_set", F_MatrixStackSet, 1, true);
    Function_Add("matrix_stack_clear", F_MatrixStackClear, 0, true);
    Function_Add("matrix_stack_top", F_MatrixStackTop, 0, true);
    Function_Add("matrix_stack_is_empty", F_MatrixStackIsEmpty, 0, true);
}
