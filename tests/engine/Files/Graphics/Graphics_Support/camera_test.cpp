// Cameras: following a target with borders, the room clamp and speed
// limits; the matrices they build against values worked from the formulas;
// the inverse against an independent Gauss-Jordan; the camera set's slots,
// clones and room cameras; the saved camera block; and the module's
// rotated bounds and colour helpers.

#include <cmath>
#include <random>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Room/Camera_Matrix.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Room_Frame.h"
#include "engine/Files/Script/Script_Main.h"
#include "tests/engine/Files/Script/script_test_image.h"
#include "tests/engine/Files/Room/tilemap_test_support.h"

using namespace world_test;

namespace {

// Drives the static camera set and single cameras directly, then compares the numbers they hold
// with values worked by hand. The fixture empties the set before each test, so ids start again at
// 0, and sets up one object and a 2000 by 2000 room for cameras to follow and be clamped to.
// Cameras made or added here pass to the set and are found again by slot id. Most checks read a
// camera's fields after Update or Rebuild, since setting a field alone recomputes nothing.
class CameraTest : public TileWorldTest {
protected:
    // The base SetUp must come first: the lines after it use room_ and the object helpers. The set
    // is static, so without DestroyAll and the slot reset a camera from an earlier test could
    // occupy slot 0 and shift the ids that tests expect.
    void SetUp() override
    {
        TileWorldTest::SetUp();
        CCameraSet::DestroyAll();
        CCameraSet::SetFirstRuntimeSlot(0);
        MakeObject(0);
        FinishObjects();
        room_->m_Width = 2000;
        room_->m_Height = 2000;
    }

    // Returns a camera owned by the set, with only the horizontal values left to the caller. A
    // speed of -1 means no limit, so the vertical axis is never held back.
    CViewCamera* Following(float viewX, float width, float border, float speed, int32_t target)
    {
        CViewCamera* c = CCameraSet::CreateCamera();
        c->m_ViewX = viewX;
        c->m_ViewWidth = width;
        c->m_ViewHeight = 100.0f;
        c->m_BorderX = border;
        c->m_SpeedX = speed;
        c->m_SpeedY = -1.0f;
        c->m_Target = target;
        return c;
    }
};

TEST_F(CameraTest, FollowingAimsAtTheWholePixelWithinBordersClampsAndSpeedLimits)
{
    // The aim drops the fraction: 500.7 counts as 500. With border 99 and width 200, a view at 0
    // moves until the target is 99 from its right edge, 500 + 99 - 200 = 399; a view at 600 stops
    // at 500 - 99 = 401. In the narrow room the right-hand limit wins over 0: 320 - 400 = -80. A
    // speed of 10 allows only 10 of the 400 pixels wanted.
    const struct {
        const char* what;
        float viewX, width, border, speed;
        int32_t roomWidth;
        float targetX;
        float expected;
    } cases[] = {
        {"centred when the borders meet", 0, 200, 100, -1, 2000, 500.7f, 400},
        {"99 inside the right edge", 0, 200, 99, -1, 2000, 500.7f, 399},
        {"99 inside the left edge", 600, 200, 99, -1, 2000, 500.7f, 401},
        {"inside the borders stays", 400, 200, 50, -1, 2000, 500.7f, 400},
        {"a narrow room puts the view before 0", 0, 400, 100, -1, 320, 100.0f, -80},
        {"clamped at 0", 0, 200, 100, -1, 2000, 20.0f, 0},
        {"speed 0 freezes", 0, 200, 100, 0, 2000, 500.7f, 0},
        {"speed 10 moves 10", 0, 200, 100, 10, 2000, 500.7f, 10},
    };
    for (const auto& c : cases) {
        room_->m_Width = c.roomWidth;
        CInstance* target = Spawn(0, c.targetX, 50.0f);
        CViewCamera* camera = Following(c.viewX, c.width, c.border, c.speed, target->m_ID);
        camera->Update();
        EXPECT_EQ(camera->m_ViewX, c.expected) << c.what;
        EXPECT_FALSE(camera->m_Dirty);
        CCameraSet::DestroyCamera(camera->m_ID);
        Instance_Destroy(nullptr, nullptr, target->m_ID, false);
        // Clears the destroyed target out of the room, so the next row starts with only its own
        // instance.
        room_->RemoveDestroyedInstances(false);
    }
}

TEST_F(CameraTest, AnObjectTargetFollowsItsFirstLiveInstance)
{
    CInstance* first = Spawn(0, 300.0f, 50.0f);
    Spawn(0, 900.0f, 50.0f);
    first->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    // The target 0 is an object index here, not an instance id. The deactivated instance at 300
    // would give 300 - 100 = 200; the live one at 900 gives 800.
    CViewCamera* camera = Following(0, 200, 100, -1, 0);
    camera->Update();
    EXPECT_EQ(camera->m_ViewX, 800.0f);
}

TEST_F(CameraTest, OrthographicAndPerspectiveMatricesFollowTheFormulas)
{
    CViewCamera* c = CCameraSet::CreateCamera();
    c->m_ViewX = 0;
    c->m_ViewY = 0;
    c->m_ViewWidth = 640;
    c->m_ViewHeight = 480;
    c->Rebuild();
    // Looking down +z from (320, 240, -16000) with y up.
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -320, -240, 16000, 1};
    // Together with the view's 16000 in z, the depth scale of 1/32000 puts the room plane z = 0 at
    // depth 0.5, halfway through the range.
    const float ortho[16] = {2.0f / 640, 0, 0, 0, 0, 2.0f / 480, 0, 0, 0, 0, 1.0f / 32000, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(c->m_View[i], view[i], 1e-3f) << i;
        // The depth scale is only about 0.00003, so the looser tolerance used for the view would
        // accept a zero here.
        EXPECT_NEAR(c->m_Proj[i], ortho[i], 1e-7f) << i;
    }
    EXPECT_TRUE(c->m_Flat);
    // View x projection and its inverse.
    EXPECT_NEAR(c->m_ViewProj[12], -320.0f * 2 / 640, 1e-5f);
    // Undoing the combined matrix gives back the eye's x, 320, in the translation row.
    EXPECT_NEAR(c->m_InvViewProj[12], 320.0f, 1e-2f);

    // A projection with element 11 set makes the rebuild perspective.
    c->m_Proj[11] = 1.0f;
    c->Rebuild();
    // The height is negative, which flips y: 2 * n / h is 2 / -0.75, about -2.67.
    const float n = 1.0f, f = 32000.0f, h = -(480.0f / 640.0f);
    const float persp[16] = {2 * n, 0, 0, 0, 0, 2 * n / h, 0, 0, 0, 0, f / (f - n), 1, 0, 0, -n * f / (f - n), 0};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(c->m_Proj[i], persp[i], 1e-5f) << i;
    // The eye now stands back by the view's width. The projection is 1 wide at distance 1, so at
    // 640 it spans 640 by 480, and the plane z = 0 still fills the view exactly.
    EXPECT_NEAR(c->m_View[14], 640.0f, 1e-3f);
    EXPECT_FALSE(c->m_Flat);

    // Turning by 90 degrees: up becomes (sin -90, cos -90) = (-1, 0).
    c->m_Proj[11] = 0.0f;
    c->m_Angle = 90.0f;
    c->Rebuild();
    EXPECT_NEAR(c->m_View[0], 0.0f, 1e-6f);
    // Axes lie in the columns, so element 1 is the x of up.
    EXPECT_NEAR(c->m_View[1], -1.0f, 1e-6f);
}

// An inverse by Gauss-Jordan elimination with partial pivoting in double
// precision; false for a singular matrix.
bool GaussJordan(const float* in, double* out)
{
    // The left half holds the input and the right half the identity. Row operations that turn the
    // left into the identity turn the right into the inverse.
    double a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = in[r * 4 + c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r) {
            // Taking the largest candidate avoids dividing by a tiny pivot, which would magnify
            // rounding errors.
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        }
        if (std::fabs(a[pivot][col]) < 1e-12) return false;
        for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
        // Copied first because the loop overwrites the pivot with 1 on its way; dividing by
        // a[col][col] itself would leave the later columns unscaled.
        const double p = a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            // Also a copy: the subtraction sets a[r][col] to 0, and the columns after it still
            // need the old factor.
            const double k = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= k * a[col][c];
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) out[r * 4 + c] = a[r][c + 4];
    }
    return true;
}

TEST_F(CameraTest, TheInverseMatchesGaussJordanAndSingularMatricesStayAsTheyAre)
{
    // A fixed seed repeats the same matrices on each run, so a failing trial number can be
    // reproduced.
    std::mt19937 random(21);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    for (int trial = 0; trial < 200; ++trial) {
        float m[16];
        for (float& v : m) v = value(random);
        double expected[16];
        if (!GaussJordan(m, expected)) continue;
        float inverse[16];
        std::memcpy(inverse, m, sizeof m);
        ASSERT_TRUE(Matrix_Invert(inverse));
        double largest = 0;
        for (double v : expected) largest = std::max(largest, std::fabs(v));
        // The allowance grows with the inverse's largest element, because nearly singular inputs
        // have large inverses and lose more float precision. A largest element of 50 allows 0.05.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(inverse[i], expected[i], 1e-3 * std::max(1.0, largest)) << trial;
    }
    const float rowOfZeros[16] = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 1, 2, 3};
    const float repeatedRow[16] = {1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
    for (const float* singular : {rowOfZeros, repeatedRow}) {
        float m[16];
        std::memcpy(m, singular, sizeof m);
        EXPECT_FALSE(Matrix_Invert(m));
        // The inversion works in place, so a refusal must leave the caller's matrix unchanged bit
        // for bit.
        EXPECT_EQ(std::memcmp(m, singular, sizeof m), 0);
    }
}

TEST_F(CameraTest, TheSetPlacesCamerasInFreeSlotsAndGrowsAsAsked)
{
    CViewCamera* a = CCameraSet::CreateCamera();
    CViewCamera* b = CCameraSet::CreateCamera();
    CViewCamera* c = CCameraSet::CreateCamera();
    EXPECT_EQ((std::vector<int32_t>{a->m_ID, b->m_ID, c->m_ID}), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(CCameraSet::Capacity(), 4);
    CCameraSet::DestroyCamera(1);
    EXPECT_EQ(CCameraSet::FindCamera(1), nullptr);
    const int32_t again = CCameraSet::CreateCamera()->m_ID;
    // The freed slot 1 is filled before the still unused slot 3.
    EXPECT_EQ(again, 1);

    // A saved slot far beyond the capacity grows the set to slot + 16;
    // one within twice the capacity doubles it.
    CCameraSet::AddCamera(new CViewCamera(), 6);
    EXPECT_EQ(CCameraSet::Capacity(), 8);
    CCameraSet::AddCamera(new CViewCamera(), 40);
    // Doubling 8 gives 16, too few for slot 40, so the capacity becomes 40 + 16 = 56.
    EXPECT_EQ(CCameraSet::Capacity(), 56);
    EXPECT_EQ(CCameraSet::FindCamera(40)->m_ID, 40);
    // A camera already in the slot makes way.
    auto* replacement = new CViewCamera();
    CCameraSet::AddCamera(replacement, 40);
    EXPECT_EQ(CCameraSet::FindCamera(40), replacement);
}

TEST_F(CameraTest, RoomsGetCamerasForTheirViewsAndCopiesGetClonesUntilTheRoomEnds)
{
    GameDataProject project;
    RoomChunkRoom room;
    room.name = "rm_views";
    room.views.resize(2);
    room.views[0].xview = 64;
    room.views[0].wview = 320;
    room.views[0].hborder = 40;
    room.views[0].object = 0;
    project.rooms = std::vector<RoomChunkRoom>{room};
    LoadTiles(project);
    CRoom* templ = Room_Get(0);
    const int32_t templateCamera = templ->m_Views[0]->cameraID;
    ASSERT_NE(CCameraSet::FindCamera(templateCamera), nullptr);
    EXPECT_EQ(CCameraSet::FindCamera(templateCamera)->m_ViewX, 64.0f);
    EXPECT_EQ(CCameraSet::FindCamera(templateCamera)->m_BorderX, 40.0f);
    EXPECT_EQ(CCameraSet::FindCamera(templateCamera)->m_Target, 0);
    EXPECT_GE(CCameraSet::GetFirstRuntimeSlot(), templ->m_Views[1]->cameraID);

    room_->CopyFrom(templ, false, false);
    const int32_t clone = room_->m_Views[0]->cameraID;
    // The running room needs cameras of its own, or moving its view would alter the template's.
    ASSERT_NE(clone, templateCamera);
    ASSERT_NE(CCameraSet::FindCamera(clone), nullptr);
    EXPECT_TRUE(CCameraSet::FindCamera(clone)->m_RoomView);
    EXPECT_EQ(CCameraSet::FindCamera(clone)->m_ViewWidth, 320.0f);

    Camera_RoomStart();
    // A persistent room keeps its cameras through the cleanup; the same call removes the clone
    // once the flag is off. The template's camera survives both, ready for further copies.
    room_->m_Persistent = true;
    Camera_DestroyRoomCameras();
    EXPECT_NE(CCameraSet::FindCamera(clone), nullptr);
    room_->m_Persistent = false;
    Camera_DestroyRoomCameras();
    EXPECT_EQ(CCameraSet::FindCamera(clone), nullptr);
    EXPECT_NE(CCameraSet::FindCamera(templateCamera), nullptr);
}

TEST_F(CameraTest, ACameraDestroyedByItsOwnUpdateScriptIsLeftAlone)
{
    // Script 0 runs unit 12, which destroys the camera that runs it.
    ScriptTestImage image = ScriptTestImage::Make({ScriptChunk_Script("scr_destroy", 12)}, {});
    image.Install();
    Script_Init();
    ASSERT_TRUE(Script_Load(image.Scpt(), image.scptSize));
    ASSERT_TRUE(Script_Prepare());

    CViewCamera* camera = CCameraSet::CreateCamera();
    const int32_t id = camera->m_ID;
    bool ran = false;
    // Holds the id by value and ran by reference, so this handler may only run while the test's
    // locals are alive.
    Handlers[12] = [id, &ran](CInstance*, CInstance*) {
        ran = true;
        CCameraSet::DestroyCamera(id);
    };
    RValue script = Num(0);
    camera->SetUpdateScript(&script, "camera_set_update_script");
    Camera_RoomStart();
    camera->Update();
    EXPECT_TRUE(ran);
    // Looked up by id, because the camera pointer must not be used once the script has destroyed
    // it.
    EXPECT_EQ(CCameraSet::FindCamera(id), nullptr);
    // Freed at the next room start; ASan sees anything touching it before.
    Camera_RoomStart();
    Script_Free();
}

TEST_F(CameraTest, ScriptValuesMustNameScripts)
{
    CViewCamera* camera = CCameraSet::CreateCamera();
    RValue text = Str("not a script");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { camera->SetBeginScript(&text, "camera_set_begin_script"); }),
              "camera_set_begin_script :: invalid script reference");
    text.Free();
    RValue sprite = Ref(RefType_Sprite, 3);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { camera->SetEndScript(&sprite, "camera_set_end_script"); }),
              "camera_set_end_script :: invalid script reference");
    // The index 3 is the same as in the refused sprite reference; the reference's kind alone
    // decides that this one is accepted.
    RValue script = Ref(0x1000005, 3);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { camera->SetEndScript(&script, "camera_set_end_script"); }), "<not thrown>");
}

TEST_F(CameraTest, TheSavedBlockRoundTripsAndDamagedBlocksAreRefused)
{
    CViewCamera* a = CCameraSet::CreateCamera();
    a->m_ViewX = 12.5f;
    a->m_Angle = 30.0f;
    a->m_Target = 100007;
    RValue script = Num(4);
    a->SetBeginScript(&script, "camera_set_begin_script");
    a->Rebuild();
    // Leaves empty slots between 0 and 5, so the round trip also covers a set with gaps.
    CCameraSet::AddCamera(new CViewCamera(), 5);

    const int32_t index = Buffer_Create(64, eBuffer_Grow, 1);
    IBuffer* buffer = Buffer_GetByIndex(index);
    CCameraSet::Write(buffer);
    const uint32_t written = buffer->m_Position;

    buffer->m_Position = 0;
    ASSERT_TRUE(CCameraSet::Read(buffer));
    // Reading must consume exactly the bytes written, or whatever follows the block in a save
    // would be read from the wrong place.
    EXPECT_EQ(buffer->m_Position, written);
    const CViewCamera* back = CCameraSet::FindCamera(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_ViewX, 12.5f);
    EXPECT_EQ(back->m_Angle, 30.0f);
    EXPECT_EQ(back->m_Target, 100007);
    EXPECT_EQ(back->m_BeginScript.val, 4.0);
    EXPECT_NE(CCameraSet::FindCamera(5), nullptr);

    // A capacity the bytes cannot hold, and a slot id named twice.
    const struct {
        // Offset 0 holds the capacity and offset 8 the first camera's slot id. Writing 5 there
        // collides with the second camera.
        uint32_t at;
        int32_t value;
    } damage[] = {{0, 0x7FFFFFFF}, {8, 5}};
    for (const auto& d : damage) {
        buffer->m_Position = 0;
        // Writes a sound block again each round, so that only one field is damaged at a time.
        CCameraSet::Write(buffer);
        std::memcpy(buffer->m_pData + d.at, &d.value, 4);
        buffer->m_Position = 0;
        std::vector<CViewCamera*> cameras;
        EXPECT_FALSE(CCameraSet::ReadBlock(buffer, &cameras)) << d.at;
        // A refused block must hand out no cameras, not even those read before the damage was met.
        EXPECT_TRUE(cameras.empty());
    }
    buffer->m_Position = 0;
    CCameraSet::Write(buffer);
    // Ends the buffer three bytes early, so the block breaks off inside its last bytes.
    buffer->m_Size = written - 3;
    buffer->m_Position = 0;
    std::vector<CViewCamera*> cameras;
    EXPECT_FALSE(CCameraSet::ReadBlock(buffer, &cameras));
    Buffer_Free(index);
}

TEST_F(CameraTest, RotatedBoundsAndColourHelpers)
{
    const float rect[4] = {0, 0, 10, 20};
    float out[4];
    // A quarter turn about the origin takes (x, y) to (-y, x): the corner (10, 20) lands on (-20,
    // 10), which gives the bounds' left and bottom.
    Rect_RotatedBounds(rect, 0, 0, 90, out);
    EXPECT_NEAR(out[0], -20, 1e-4f);
    EXPECT_NEAR(out[1], 0, 1e-4f);
    EXPECT_NEAR(out[2], 0, 1e-4f);
    EXPECT_NEAR(out[3], 10, 1e-4f);
    Rect_RotatedBounds(rect, 5, 5, 0.000001f, out);
    // For a negligible angle the rectangle comes back exactly, with no rounding from the pivot,
    // hence the exact comparison.
    EXPECT_EQ(std::vector<float>(out, out + 4), std::vector<float>(rect, rect + 4));

    // 0.5 * 255 is 127.5 and the fraction is dropped. Values outside 0 to 1 are clamped.
    EXPECT_EQ(Colour_AlphaToByte(0.5f), 127u);
    EXPECT_EQ(Colour_AlphaToByte(2.0f), 255u);
    EXPECT_EQ(Colour_AlphaToByte(-1.0f), 0u);
    EXPECT_EQ(Colour_WithAlpha(0xFF123456u, 0x80), 0x80123456u);
}

} // namespace
