// The matrix built-ins against references worked out here: matrix_build
// against RY x RX x RZ in double precision, the projections and the look-at
// against their formulas, result arrays, the inverse, vertex transforms, the
// stack's limit, and matrix_set recomputing the view area on a real device.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_Functions.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;
using RuntimeTest::Real;
using Matrix = std::vector<double>;

// Calls the matrix built-ins by name and compares their array results with references. Call
// releases the arguments it is given, so an array passed in is used up; a test that wants to read
// it afterwards raises refCount first and frees its own reference at the end.
class MatrixFunctions : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RuntimeTest::StartOnMainThread();
        Function_FreeAll();
        Function_GPU_Register();
        result_ = RuntimeTest::Undefined();
    }
    void TearDown() override
    {
        result_.Free();
        Function_FreeAll();
        GraphicsTest::TearDown();
    }

    // The result is reset to undefined before the call, so KIND_UNDEFINED afterwards means the
    // built-in returned nothing, not that an older result was left over. The reference returned is
    // valid for reading until the next Call.
    RValue& Call(const char* name, std::vector<RValue> values = {})
    {
        std::vector<RValue*> pointers;
        for (RValue& v : values) pointers.push_back(&v);
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        result_.Free();
        result_ = RuntimeTest::Undefined();
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id, pointers.data());
        for (RValue& v : values) v.Free();
        return result_;
    }
    // The arguments are moved into the call, so the lambda can run just once.
    std::string Error(const char* name, std::vector<RValue> values = {})
    {
        return RuntimeTest::ErrorOf([&] { Call(name, std::move(values)); });
    }
    // Anything but an array gives an empty list, which then fails a size or equality check. The
    // val field is read whatever an element's kind is, so tests that care about the kind check it
    // separately.
    static Matrix Numbers(const RValue& v)
    {
        Matrix out;
        if (v.Kind() != KIND_ARRAY || v.pArray == nullptr) return out;
        for (int32_t i = 0; i < v.pArray->length; ++i) out.push_back(v.pArray->elements[i].val);
        return out;
    }
    Matrix Get(const char* name, std::vector<RValue> values = {}) { return Numbers(Call(name, std::move(values))); }
    // Makes a new array on each call, which suits Call, since that frees what it receives.
    static RValue ArrayOf(const Matrix& values)
    {
        RValue v = RuntimeTest::Undefined();
        CreateArrayOfReals(&v, static_cast<int32_t>(values.size()), values.data());
        return v;
    }
    static std::vector<RValue> Reals(std::initializer_list<double> values)
    {
        std::vector<RValue> out;
        for (double d : values) out.push_back(Real(d));
        return out;
    }
    // The size check returns from this helper on a mismatch and so keeps the loop inside both
    // lists; the calling test carries on. The tolerance is absolute and leaves room for
    // single-precision results.
    static void ExpectNear(const Matrix& got, const Matrix& want, double tolerance = 1e-5)
    {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "element " << i;
    }

    RValue result_;
};

// Row-vector 3 x 3 products in double precision.
using M3 = std::array<std::array<double, 3>, 3>;
// With row vectors the left factor applies first, so Mul(Mul(ry, rx), rz) turns about y, then x,
// then z.
M3 Mul(const M3& a, const M3& b)
{
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

TEST_F(MatrixFunctions, BuildIsRyRxRzScaledByColumn)
{
    // A single turn, a scale with a translation, a general mix, and a case with a negative scale
    // and angles beyond a half turn.
    const struct {
        double x, y, z, rx, ry, rz, sx, sy, sz;
    } cases[] = {{0, 0, 0, 90, 0, 0, 1, 1, 1},      {10, 20, 30, 0, 0, 0, 2, 3, 4},
                 {1, -2, 3, 30, 45, 60, 1, 2, 3},   {0, 0, 0, -170, 12.5, 300, -1, 0.5, 2}};
    for (const auto& c : cases) {
        const Matrix got = Get("matrix_build", Reals({c.x, c.y, c.z, c.rx, c.ry, c.rz, c.sx, c.sy, c.sz}));
        // The angles are negated on the way to radians. For rx = 90, sin(a) is -1, so row 1 of rx
        // becomes (0, 0, -1).
        const double d = M_PI / 180.0, a = -c.rx * d, b = -c.ry * d, t = -c.rz * d;
        const M3 rx = {{{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}}};
        const M3 ry = {{{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}}};
        const M3 rz = {{{std::cos(t), std::sin(t), 0}, {-std::sin(t), std::cos(t), 0}, {0, 0, 1}}};
        const M3 r = Mul(Mul(ry, rx), rz);
        const double scale[3] = {c.sx, c.sy, c.sz};
        Matrix want(16, 0.0);
        // Column j is multiplied by scale[j], which for row vectors means scaling after the
        // rotation. Scaling the rows instead would differ as soon as a turn meets unequal scales.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) want[4 * i + j] = r[i][j] * scale[j];
        // The translation is not scaled: the second case keeps 10, 20, 30 despite its scale of 2,
        // 3, 4.
        want[12] = c.x, want[13] = c.y, want[14] = c.z, want[15] = 1;
        ExpectNear(got, want);
    }
    // Fixed numbers that do not depend on the reference above: a turn of 90 about x sends the y
    // axis to -z and the z axis to y.
    const Matrix turned = Get("matrix_build", Reals({0, 0, 0, 90, 0, 0, 1, 1, 1}));
    EXPECT_NEAR(turned[6], -1, 1e-6);
    EXPECT_NEAR(turned[9], 1, 1e-6);
}

TEST_F(MatrixFunctions, ProjectionsAndLookAtFollowTheirFormulas)
{
    // 2 / 200, 2 / 100, 1 / (11 - 1) and -1 / 10: depth 1 maps to 0 and depth 11 to 1.
    ExpectNear(Get("matrix_build_projection_ortho", Reals({200, 100, 1, 11})),
               {0.01, 0, 0, 0, 0, 0.02, 0, 0, 0, 0, 0.1, 0, 0, 0, -0.1, 1});
    // 2 x near / width = 4 / 200 and 4 / 100; depth uses 12 / 10 = 1.2 and -2 x 12 / 10 = -2.4.
    // The 1 in element 11 carries z into w for the divide.
    ExpectNear(Get("matrix_build_projection_perspective", Reals({200, 100, 2, 12})),
               {0.02, 0, 0, 0, 0, 0.04, 0, 0, 0, 0, 1.2, 1, 0, 0, -2.4, 0});
    // Dividing by 360 takes half of the 60 degrees: s = 1 / tan(30 degrees), about 1.732. The
    // aspect of 2 divides the x scale alone.
    const double s = 1.0 / std::tan(60.0 * M_PI / 360.0);
    ExpectNear(Get("matrix_build_projection_perspective_fov", Reals({60, 2, 1, 3})),
               {s / 2, 0, 0, 0, 0, s, 0, 0, 0, 0, 1.5, 1, 0, 0, -1.5, 0});
    const Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A zero width here, or equal near and far planes below, would divide by zero; both give the
    // identity without an error. A zero width in the perspective form raises one instead.
    EXPECT_EQ(Get("matrix_build_projection_ortho", Reals({0, 100, 1, 10})), identity);
    EXPECT_EQ(Get("matrix_build_projection_perspective", Reals({100, 100, 5, 5})), identity);
    EXPECT_EQ(Get("matrix_build_identity"), identity);
    EXPECT_EQ(Error("matrix_build_projection_perspective", Reals({0, 100, 1, 10})),
              "matrix_build_projection_perspective() - can't have width or height of zero");
    EXPECT_EQ(Error("matrix_build_projection_perspective_fov", Reals({45, 0, 1, 10})),
              "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");

    // Looking from (0, 0, -10) at the origin with y up: the axes stay, the
    // eye moves 10 along z.
    ExpectNear(Get("matrix_build_lookat", Reals({0, 0, -10, 0, 0, 0, 0, 1, 0})),
               {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1});
    // A general view: rows of the inverse rotation and -dot(axis, eye).
    const double from[3] = {3, 4, 5}, to[3] = {-1, 2, 0}, up[3] = {0, 0, 1};
    // The z axis points from the eye to the target, here (-4, -2, -5) before it is normalised.
    double z[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    auto normalise = [](double* v) {
        const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int i = 0; i < 3; ++i) v[i] /= l;
    };
    auto cross = [](const double* a, const double* b, double* out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    normalise(z);
    double x[3], y[3];
    // The up vector need not be at right angles to z, so x has to be normalised. y is the product
    // of two perpendicular unit vectors and already has length 1.
    cross(up, z, x);
    normalise(x);
    cross(z, x, y);
    auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    ExpectNear(Get("matrix_build_lookat", Reals({3, 4, 5, -1, 2, 0, 0, 0, 1})),
               {x[0], y[0], z[0], 0, x[1], y[1], z[1], 0, x[2], y[2], z[2], 0, -dot(x, from), -dot(y, from),
                -dot(z, from), 1});
}

TEST_F(MatrixFunctions, ResultArraysAreFilledInPlace)
{
    RValue target = ArrayOf(Matrix(16, 0.0));
    // The elements start as strings to show that the built-in replaces their kind as well as their
    // value.
    for (int i = 0; i < 16; ++i) RValue_MakeString(&target.pArray->elements[i], "x");
    std::vector<RValue> args = Reals({10, 20, 30, 0, 0, 0, 2, 3, 4});
    args.push_back(target);
    target.pArray->refCount++; // the test keeps its own reference
    // With a result array as the tenth argument, the matrix goes there and the call itself returns
    // nothing.
    EXPECT_EQ(Call("matrix_build", args).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Numbers(target), (Matrix{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1}));
    EXPECT_EQ(target.pArray->elements[0].Kind(), KIND_NUMBER);
    target.Free();

    std::vector<RValue> shortArgs = Reals({0, 0, 0, 0, 0, 0, 1, 1, 1});
    // One element short of sixteen is enough to be refused.
    shortArgs.push_back(ArrayOf(Matrix(15, 0.0)));
    EXPECT_EQ(Error("matrix_build", shortArgs), "matrix_build::Illegal result matrix, expecting an array with 16 elements");
    EXPECT_EQ(Error("matrix_build", Reals({1, 2})), "matrix_build::Illegal argument count expected 9 or 10 got 2");
    EXPECT_EQ(Error("matrix_get", Reals({3})), "Illegal matrix type");
    EXPECT_EQ(Error("matrix_multiply", Reals({1})), "Illegal argument count expected 2 or 3 got 1");
    EXPECT_EQ(Error("matrix_multiply", {ArrayOf(Matrix(16, 0.0)), ArrayOf(Matrix(4, 0.0))}),
              "Illegal matrix expected array with 16 elements");
}

TEST_F(MatrixFunctions, InverseProductAndVertexTransform)
{
    // Scales by 2, 4, 8 and moves by 1, 2, 3, so the inverse has 0.5, 0.25, 0.125 on its diagonal
    // and moves by -0.5, -0.5, -0.375.
    const Matrix m = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1};
    const Matrix inverse = Get("matrix_inverse", {ArrayOf(m)});
    ExpectNear(Get("matrix_multiply", {ArrayOf(m), ArrayOf(inverse)}),
               {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // An all-zero matrix has no inverse: the call returns undefined, and a result array passed
    // along keeps its old contents, here the sevens.
    EXPECT_EQ(Call("matrix_inverse", {ArrayOf(Matrix(16, 0.0))}).Kind(), KIND_UNDEFINED);
    RValue kept = ArrayOf(Matrix(16, 7.0));
    kept.pArray->refCount++;
    Call("matrix_inverse", {ArrayOf(Matrix(16, 0.0)), kept});
    EXPECT_EQ(Numbers(kept), Matrix(16, 7.0));
    kept.Free();

    // (1, 1, 1) gives 2 + 1, 4 + 2 and 8 + 3.
    EXPECT_EQ(Get("matrix_transform_vertex", {ArrayOf(m), Real(1), Real(1), Real(1)}), (Matrix{3, 6, 11}));
    RValue out = ArrayOf(Matrix(4, 0.0));
    out.pArray->refCount++;
    Call("matrix_transform_vertex", {ArrayOf(m), Real(1), Real(1), Real(1), RuntimeTest::Undefined(), out});
    EXPECT_EQ(Numbers(out), (Matrix{3, 6, 11, 1}));
    out.Free();
    // With w = 0 the translation row drops out and leaves the scale alone.
    EXPECT_EQ(Get("matrix_transform_vertex", {ArrayOf(m), Real(1), Real(1), Real(1), Real(0)}), (Matrix{2, 4, 8, 0}));
    EXPECT_EQ(Error("matrix_transform_vertex", {ArrayOf(Matrix(3, 1.0)), Real(1), Real(1), Real(1)}), "Illegal matrix");
    EXPECT_EQ(Error("matrix_transform_vertex", {ArrayOf(m), Real(1), Real(1), Real(1), Real(1), ArrayOf(Matrix(3, 0.0))}),
              "matrix_transform_vertex::Illegal result matrix, expecting an array with 4 elements");
    EXPECT_EQ(Numbers(Call("matrix_get", Reals({2}))).size(), 16u);
    // Single precision on the way through.
    Call("matrix_set", {Real(2), ArrayOf(Matrix(16, 0.1))});
    // 0.1 has no exact binary form, so its nearest float widened to double differs from the double
    // 0.1.
    EXPECT_EQ(Get("matrix_get", Reals({2}))[0], double(0.1f));
}

// Every argument form of the vertex transform against a general matrix:
// the point as a row vector times the matrix, in single precision.
TEST_F(MatrixFunctions, VertexTransformTakesEachArgumentForm)
{
    // The values run from -3.1 to 4.4 in steps of 0.5 and none is zero, so a wrong index shows up
    // in the result.
    Matrix m(16);
    for (int i = 0; i < 16; ++i) m[i] = 0.5 * i - 3.1;
    // Column c of the product, for the first n columns: element c of each matrix row, weighted by
    // x, y, z and w.
    const auto row = [&](double vx, double vy, double vz, double vw, int n) {
        Matrix out;
        for (int c = 0; c < n; ++c) {
            const float f[16] = {float(m[0]), float(m[1]), float(m[2]), float(m[3]), float(m[4]), float(m[5]),
                                 float(m[6]), float(m[7]), float(m[8]), float(m[9]), float(m[10]), float(m[11]),
                                 float(m[12]), float(m[13]), float(m[14]), float(m[15])};
            // The comparisons are exact, so the inputs are narrowed to float before multiplying
            // and the terms are added in x, y, z, w order. Double arithmetic or another order
            // could change the last bits.
            out.push_back(double(float(vx) * f[c] + float(vy) * f[4 + c] + float(vz) * f[8 + c] + float(vw) * f[12 + c]));
        }
        return out;
    };
    // Four arguments: x', y', z' with w 1; a fifth gives w (undefined: 1)
    // and four values.
    EXPECT_EQ(Get("matrix_transform_vertex", {ArrayOf(m), Real(1.1), Real(-2), Real(3)}), row(1.1, -2, 3, 1, 3));
    EXPECT_EQ(Get("matrix_transform_vertex", {ArrayOf(m), Real(1.1), Real(-2), Real(3), Real(0.25)}),
              row(1.1, -2, 3, 0.25, 4));
    EXPECT_EQ(Get("matrix_transform_vertex", {ArrayOf(m), Real(1.1), Real(-2), Real(3), RuntimeTest::Undefined()}),
              row(1.1, -2, 3, 1, 4));
    // A sixth argument that is no array: a new array of four.
    EXPECT_EQ(Get("matrix_transform_vertex", {ArrayOf(m), Real(1), Real(2), Real(3), Real(2), Real(0)}),
              row(1, 2, 3, 2, 4));
    // A longer matrix array gives its first sixteen elements.
    Matrix longer = m;
    // If either of the two extra elements were used, the result would no longer match the
    // sixteen-element case.
    longer.push_back(99);
    longer.push_back(-99);
    EXPECT_EQ(Get("matrix_transform_vertex", {ArrayOf(longer), Real(1), Real(2), Real(3)}), row(1, 2, 3, 1, 3));
    // A result array of four takes the values as reals; the call returns
    // nothing. One of another size is refused and left as it was.
    RValue out = RuntimeTest::Undefined();
    CreateArrayOfReals(&out, 4, std::vector<double>(4, 0.0).data());
    // A string in the middle of the target shows that elements are overwritten whatever they held.
    RValue_AssignString(&out.pArray->elements[2], "text");
    out.pArray->refCount++;
    EXPECT_EQ(Call("matrix_transform_vertex", {ArrayOf(m), Real(1), Real(2), Real(3), Real(0.5), out}).Kind(),
              KIND_UNDEFINED);
    EXPECT_EQ(Numbers(out), row(1, 2, 3, 0.5, 4));
    EXPECT_EQ(out.pArray->elements[2].Kind(), KIND_NUMBER);
    out.Free();
    RValue small = ArrayOf({7, 7, 7});
    small.pArray->refCount++;
    EXPECT_EQ(Error("matrix_transform_vertex", {ArrayOf(m), Real(1), Real(2), Real(3), Real(1), small}),
              "matrix_transform_vertex::Illegal result matrix, expecting an array with 4 elements");
    // The sevens survive, so the size is checked before anything is written.
    EXPECT_EQ(Numbers(small), (Matrix{7, 7, 7}));
    small.Free();
    // Refused matrices, and counts outside 4-6 that do nothing at all.
    EXPECT_EQ(Error("matrix_transform_vertex", {Real(1), Real(1), Real(1), Real(1)}), "Illegal argument type");
    EXPECT_EQ(Error("matrix_transform_vertex", {ArrayOf(Matrix(15, 1.0)), Real(1), Real(1), Real(1)}), "Illegal matrix");
    // 3 and 7 are the nearest counts on either side of the accepted 4 to 6.
    for (const size_t count : {size_t{3}, size_t{7}}) {
        // Builds new arguments for each call, since Call frees the matrix array it was given.
        const auto args = [&] {
            std::vector<RValue> a = {ArrayOf(m)};
            while (a.size() < count) a.push_back(Real(1));
            return a;
        };
        // ErrorOf returns this text when the call raises no error.
        EXPECT_EQ(Error("matrix_transform_vertex", args()), "<not thrown>") << count << " arguments";
        EXPECT_EQ(Call("matrix_transform_vertex", args()).Kind(), KIND_UNDEFINED) << count << " arguments";
    }
}

TEST_F(MatrixFunctions, TheStackHoldsFiftyPushes)
{
    const Matrix twice = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    const Matrix shift = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    Call("matrix_stack_push", {ArrayOf(twice)});
    // The new top is shift x twice, so the offset of 5 is doubled to 10. The opposite order would
    // leave it at 5.
    Call("matrix_stack_push", {ArrayOf(shift)});
    // The newest matrix applies first: shift, then scale.
    EXPECT_EQ(Get("matrix_stack_top"), (Matrix{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1}));
    EXPECT_EQ(Call("matrix_stack_is_empty").val, 0.0);
    Call("matrix_stack_clear");
    // Fifty pushes without an argument succeed and the next one is refused. The stack is cleared
    // first so that the count starts from empty.
    for (int i = 0; i < 50; ++i) Call("matrix_stack_push");
    EXPECT_EQ(Error("matrix_stack_push"), "matrix_stack_push() - stack is full");
    Call("matrix_stack_clear");
    // A refused argument leaves the stack as it was.
    EXPECT_EQ(Error("matrix_stack_push", {Real(1)}), "matrix_stack_push() - argument must be matrix");
    EXPECT_EQ(Error("matrix_stack_push", {ArrayOf(Matrix(4, 1.0))}), "matrix_stack_push() - matrix not valid");
    EXPECT_EQ(Call("matrix_stack_is_empty").val, 1.0);
    // Setting replaces the top matrix without adding a level, so the stack still counts as empty.
    Call("matrix_stack_set", {ArrayOf(twice)});
    EXPECT_EQ(Call("matrix_stack_is_empty").val, 1.0);
    // Popping at the empty level brings the identity back in place of the matrix just set.
    Call("matrix_stack_pop");
    EXPECT_EQ(Get("matrix_stack_top"), Get("matrix_build_identity"));
    EXPECT_EQ(Error("matrix_stack_set", {Real(1)}), "matrix_stack_set() - expects matrix");
    // Seventeen elements are refused here, while matrix_transform_vertex accepts a longer array.
    EXPECT_EQ(Error("matrix_stack_set", {ArrayOf(Matrix(17, 0.0))}), "matrix_stack_set() - Illegal matrix");
}

TEST_F(MatrixFunctions, SettingTheViewOrProjectionMovesTheViewArea)
{
    float view[16], projection[16];
    GR_BuildViewAreaMatrices(view, projection, 40, 30, 200, 100, 0);
    // Copies are taken because both buffers are filled again further down.
    Matrix p(projection, projection + 16), v(view, view + 16);
    // The area depends on both matrices, so it is checked after the projection (type 1) and the
    // view (type 0) have been set.
    Call("matrix_set", {Real(1), ArrayOf(p)});
    Call("matrix_set", {Real(0), ArrayOf(v)});
    const GR_ViewAreaRecord& area = GR_GetViewArea();
    EXPECT_NEAR(area.x, 40, 1e-3);
    EXPECT_NEAR(area.y, 30, 1e-3);
    EXPECT_NEAR(area.width, 200, 1e-3);
    EXPECT_NEAR(area.height, 100, 1e-3);
    // The new view is centred on (32, 24), but its projection is not set. The stored one is still
    // 200 wide, so the left edge is 32 - 100 = -68.
    GR_BuildViewAreaMatrices(view, projection, 0, 0, 64, 48, 0);
    Call("matrix_set", {Real(0), ArrayOf(Matrix(view, view + 16))});
    EXPECT_NEAR(GR_GetViewArea().x, -68, 1e-3) << "the old projection's size around the new centre";
    EXPECT_EQ(Error("matrix_set", {Real(3), ArrayOf(p)}), "Illegal matrix type");
    EXPECT_EQ(Error("matrix_set", {Real(0), Real(1)}), "Illegal argument type, expecting matrix");
    EXPECT_EQ(Error("matrix_set", {Real(0), ArrayOf(Matrix(9, 0.0))}), "Illegal matrix");
}

} // namespace
