// The camera and view built-ins: a camera made from a view's values, the
// matrix arrays and their refusals, copying transforms, targets, scripts,
// and views addressed by number through the built-ins and the view_
// variables alike.

#include <cmath>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "tests/engine/Files/Room/layer_builtin_test_support.h"

using namespace world_test;

namespace {

// Runs the camera and view built-ins by name and compares their answers with the camera and room
// objects behind them. Matrix and Reals turn number lists into script arrays and back.
class CameraFunctionsTest : public LayerBuiltinTest {
protected:
    void SetUp() override
    {
        LayerBuiltinTest::SetUp();
        // The camera set is shared by the whole program. Emptying it and restarting the slots
        // gives each test a set without cameras from an earlier one.
        CCameraSet::DestroyAll();
        CCameraSet::SetFirstRuntimeSlot(0);
    }

    // An array of n reals counting up from first: Matrix(15, 1) holds 1 to 15. The length is free
    // so that a test can pass one that is too short.
    static RValue Matrix(int32_t n, double first)
    {
        std::vector<double> values(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) values[static_cast<size_t>(i)] = first + i;
        RValue v = RuntimeTest::Undefined();
        CreateArrayOfReals(&v, n, values.data());
        return v;
    }

    std::vector<double> Reals(const RValue& r)
    {
        std::vector<double> out;
        // A getter that finds no camera answers a plain number. That becomes an empty list here,
        // so the comparison fails instead of reading an array that is not there.
        if (r.Kind() != KIND_ARRAY) return out;
        for (int32_t i = 0; i < r.pArray->Length(); ++i) out.push_back(r.pArray->At(i)->val);
        return out;
    }

    // A view variable read at an index.
    double ViewVariable(const char* name, int32_t index)
    {
        int32_t slot = Variable_BuiltIn_Find(name);
        // The table of built-in variables may not be filled yet, so it is set up on the first miss
        // and searched again.
        if (slot < 0) {
            Variable_BuiltIn_Init();
            slot = Variable_BuiltIn_Find(name);
        }
        RValue out = RuntimeTest::Undefined();
        EXPECT_TRUE(GetBuiltinVariable(nullptr, slot, index, &out)) << name;
        // A reference keeps its index in the lower 32 bits. Reading them as signed turns an index
        // of -1 back into -1 instead of 4294967295.
        const double value = out.Kind() == KIND_REF ? static_cast<int32_t>(static_cast<uint32_t>(out.v64)) : out.val;
        out.Free();
        return value;
    }
};

TEST_F(CameraFunctionsTest, CreateViewWithFourArgumentsTakesTheDefaultsAndBuildsItsMatrices)
{
    const int32_t id = Id("camera_create_view", {Num(10), Num(20), Num(320), Num(240)});
    CViewCamera* camera = CCameraSet::FindCamera(id);
    ASSERT_NE(camera, nullptr);
    const struct {
        const char* getter;
        double expected;
    } cases[] = {{"camera_get_view_x", 10},         {"camera_get_view_y", 20},
                 {"camera_get_view_width", 320},    {"camera_get_view_height", 240},
                 {"camera_get_view_angle", 0},      {"camera_get_view_target", -1},
                 {"camera_get_view_speed_x", -1},   {"camera_get_view_speed_y", -1},
                 {"camera_get_view_border_x", 0},   {"camera_get_view_border_y", 0}};
    for (const auto& c : cases) EXPECT_EQ(Real(c.getter, {Num(id)}), c.expected) << c.getter;
    // Orthographic about the view's centre: (170, 140) goes to the origin.
    const std::vector<double> view = Reals(Call("camera_get_view_mat", {Num(id)}));
    ASSERT_EQ(view.size(), 16u);
    // The centre is 10 + 320 / 2 = 170 and 20 + 240 / 2 = 140. The point is multiplied as a row
    // vector, so entries 12 and 13 hold the translation. The matrix is stored as floats, hence the
    // tolerance.
    EXPECT_NEAR(170 * view[0] + 140 * view[4] + view[12], 0.0, 1e-3);
    EXPECT_NEAR(170 * view[1] + 140 * view[5] + view[13], 0.0, 1e-3);
    // Ten arguments fill every value.
    const int32_t full = Id("camera_create_view",
                            {Num(0), Num(0), Num(1), Num(1), Num(30), Num(100005), Num(4), Num(5), Num(6), Num(7)});
    // The fifth argument is the angle and the tenth the vertical border; reading both back shows
    // that the list is taken in order to its end.
    EXPECT_EQ(Real("camera_get_view_angle", {Num(full)}), 30);
    EXPECT_EQ(Real("camera_get_view_border_y", {Num(full)}), 7);
    // A missing camera answers -1 everywhere.
    EXPECT_EQ(Real("camera_get_view_x", {Num(4242)}), -1);
    // The matrix getter too answers the number -1 here, not an array.
    EXPECT_EQ(Real("camera_get_view_mat", {Num(4242)}), -1);
}

TEST_F(CameraFunctionsTest, MatrixArraysMustHoldSixteenEntriesAndAreReadWhole)
{
    const int32_t id = Id("camera_create", {});
    CViewCamera* camera = CCameraSet::FindCamera(id);
    float before[16];
    // A copy of the raw bytes, so the comparisons below notice even a single entry written before
    // a refusal.
    std::memcpy(before, camera->m_View, sizeof before);
    EXPECT_EQ(Error("camera_set_view_mat", {Num(id), Matrix(15, 1)}),
              "camera_set_view_mat() - must be 16 entries in array");
    EXPECT_EQ(std::memcmp(before, camera->m_View, sizeof before), 0);
    // A value that is no array at all gets a different message from an array of the wrong length.
    EXPECT_EQ(Error("camera_set_proj_mat", {Num(id), Num(3)}),
              "camera_set_proj_mat() - array invalid (has it been created properly?)");
    // A 16th entry the reader refuses leaves the first fifteen unstored.
    RValue bad = Matrix(16, 1);
    RValue_MakeString(bad.pArray->At(15), "not a number");
    // The error text is not compared here; what counts is that the matrix stays as it was.
    Error("camera_set_view_mat", {Num(id), bad});
    EXPECT_EQ(std::memcmp(before, camera->m_View, sizeof before), 0);

    // Despite its name this scales x and y by 2 and moves by (5, 6), so it differs from an
    // untouched matrix. Its entries are small whole numbers that a float holds exactly, which lets
    // the round trip be compared for equality.
    const double identity[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    RValue m = RuntimeTest::Undefined();
    CreateArrayOfReals(&m, 16, identity);
    Call("camera_set_view_mat", {Num(id), m});
    EXPECT_EQ(Reals(Call("camera_get_view_mat", {Num(id)})), std::vector<double>(identity, identity + 16));
}

TEST_F(CameraFunctionsTest, CopyTransformsRefusesMissingOrSameCamerasAndCopiesNineValues)
{
    const int32_t a = Id("camera_create_view", {Num(1), Num(2), Num(3), Num(4), Num(5), Num(100001), Num(6), Num(7), Num(8), Num(9)});
    const int32_t b = Id("camera_create", {});
    // The destination comes first and the source second. Both must exist and differ, and each
    // failure has its own message.
    EXPECT_EQ(Error("camera_copy_transforms", {Num(999), Num(a)}),
              "camera_copy_transforms() - camera to copy to doesn't exist");
    EXPECT_EQ(Error("camera_copy_transforms", {Num(b), Num(999)}),
              "camera_copy_transforms() - camera to copy from doesn't exist");
    EXPECT_EQ(Error("camera_copy_transforms", {Num(a), Num(a)}),
              "camera_copy_transforms() - source and destination cameras are the same");
    Call("camera_copy_transforms", {Num(b), Num(a)});
    for (const char* getter : {"camera_get_view_x", "camera_get_view_height", "camera_get_view_angle",
                               "camera_get_view_speed_y", "camera_get_view_border_x"}) {
        EXPECT_EQ(Real(getter, {Num(b)}), Real(getter, {Num(a)})) << getter;
    }
    // Camera a follows 100001, but b keeps the -1 it was created with.
    EXPECT_EQ(Real("camera_get_view_target", {Num(b)}), -1); // not the target
    EXPECT_EQ(Reals(Call("camera_get_view_mat", {Num(b)})), Reals(Call("camera_get_view_mat", {Num(a)})));
}

TEST_F(CameraFunctionsTest, TargetsScriptsActiveAndDefaultCameras)
{
    const int32_t id = Id("camera_create", {});
    // The target is given as a plain number and comes back as a typed reference with the same
    // index.
    Call("camera_set_view_target", {Num(id), Num(3)});
    const RValue& target = Call("camera_get_view_target", {Num(id)});
    EXPECT_EQ(RefType(target), 0x4000001);
    EXPECT_EQ(RefIndex(target), 3);

    Call("camera_set_begin_script", {Num(id), Num(2)});
    EXPECT_EQ(Real("camera_get_begin_script", {Num(id)}), 2);
    EXPECT_EQ(Error("camera_set_end_script", {Num(id), Str("x")}), "camera_set_end_script :: invalid script reference");

    EXPECT_EQ(Real("camera_get_active", {}), -1);
    Call("camera_apply", {Num(id)});
    EXPECT_EQ(Real("camera_get_active", {}), id);
    Call("camera_destroy", {Num(id)});
    // Destroying the active camera also clears the active id, so it cannot go on naming a camera
    // that is gone.
    EXPECT_EQ(Real("camera_get_active", {}), -1);
    EXPECT_EQ(Real("camera_get_default", {}), -1);
    const int32_t other = Id("camera_create", {});
    Call("camera_set_default", {Num(other)});
    EXPECT_EQ(Real("camera_get_default", {}), other);

    // Position and size mark the camera for a rebuild; speeds do not.
    CViewCamera* camera = CCameraSet::FindCamera(other);
    Call("camera_set_view_speed", {Num(other), Num(1), Num(2)});
    // The speeds must be checked before the position: setting the position raises m_Dirty, and
    // after that this test could no longer tell whether the speeds had done so.
    EXPECT_FALSE(camera->m_Dirty);
    Call("camera_set_view_pos", {Num(other), Num(1), Num(2)});
    EXPECT_TRUE(camera->m_Dirty);
}

TEST_F(CameraFunctionsTest, ViewsOutsideZeroToSevenAddressViewZeroAndSettersRound)
{
    // Only view 0 gets this port, so reading 33 for the indices 9 and -1 proves that both fall
    // back to view 0.
    room_->m_Views[0]->xport = 33;
    EXPECT_EQ(Real("view_get_xport", {Num(9)}), 33);
    EXPECT_EQ(Real("view_get_xport", {Num(-1)}), 33);
    EXPECT_EQ(ViewVariable("view_xport", 9), 33);

    const struct {
        double value;
        double visible;
    } visibility[] = {{0.4, 0}, {0.6, 1}, {0.5, 0}, {1.5, 1}};
    for (const auto& c : visibility) {
        Call("view_set_visible", {Num(0), Num(c.value)});
        EXPECT_EQ(Real("view_get_visible", {Num(0)}), c.visible) << c.value;
        EXPECT_EQ(ViewVariable("view_visible", 0), c.visible) << c.value;
    }

    const struct {
        double value;
        double stored;
    } ports[] = {{2.5, 2},
                 {3.5, 4},
                 {-7.6, -8},
                 {std::nan(""), 0},
                 {3e9, 2147483647.0},
                 {-HUGE_VAL, -2147483648.0}};
    for (const auto& c : ports) {
        Call("view_set_wport", {Num(3), Num(c.value)});
        EXPECT_EQ(Real("view_get_wport", {Num(3)}), c.stored) << c.value;
    }
    // No camera 5 exists in this test; the view stores the number without looking it up.
    Call("view_set_camera", {Num(2), Num(5)});
    EXPECT_EQ(ViewVariable("view_camera", 2), 5);
    EXPECT_EQ(RefType(Call("view_get_surface_id", {Num(0)})), 0x8000004);
    EXPECT_EQ(RefIndex(Call("view_get_surface_id", {Num(0)})), -1);

    // The room is put back before the last check. Without a room the getters answer fixed values,
    // 0 for the camera and -1 for the port, and the setter does nothing, as the unchanged 33 shows
    // afterwards.
    CRoom* saved = CurrentRoom;
    CurrentRoom = nullptr;
    EXPECT_EQ(Real("view_get_camera", {Num(0)}), 0);
    EXPECT_EQ(Real("view_get_xport", {Num(0)}), -1);
    Call("view_set_xport", {Num(0), Num(5)});
    CurrentRoom = saved;
    EXPECT_EQ(Real("view_get_xport", {Num(0)}), 33);
}

} // namespace
