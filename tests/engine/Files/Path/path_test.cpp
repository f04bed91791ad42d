// Paths: the curve against the reference script, the chunk through the
// data-file builder and its reader (damaged chunks too), the path built-ins,
// and instances following paths with every end action.

#include <cmath>
#include <cstring>

#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Object/Instance_Functions.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"
#include "tests/engine/Files/Room/room_test_support.h"

using namespace world_test;

namespace {

// Printed by path_reference.py from the same points and curve.
struct ReferenceCase {
    const char* what;
    int smooth;
    bool closed;
    int precision;
    double position, x, y, speed, length;
};
// The first row group can be checked by hand. The open segments are 100, 50 and the square root of
// 70² + 30², 76.1577, together 226.1577. Position 0.25 is 56.539 along the first segment, where
// the speed has gone from 100 towards 50 by that share: 100 - 50 x 0.56539 = 71.730. Closing the
// path adds the way back from (30, 80) to (0, 0), 85.440, giving 311.5978. The smooth closed curve
// starts at (15, 40) with speed 150, the midpoint of the last and first points.
const ReferenceCase kReference[] = {
    {"straight open", 0, false, 4, 0.0, 0.000000000, 0.000000000, 100.000000000, 226.157731059},
    {"straight open", 0, false, 4, 0.1, 22.615773106, 0.000000000, 88.692113447, 226.157731059},
    {"straight open", 0, false, 4, 0.25, 56.539432765, 0.000000000, 71.730283618, 226.157731059},
    {"straight open", 0, false, 4, 0.5, 100.000000000, 13.078865529, 63.078865529, 226.157731059},
    {"straight open", 0, false, 4, 0.75, 81.967938626, 57.728026303, 125.760087678, 226.157731059},
    {"straight open", 0, false, 4, 0.9, 50.787175450, 71.091210521, 170.304035071, 226.157731059},
    {"straight open", 0, false, 4, 1.0, 30.000000000, 80.000000000, 200.000000000, 226.157731059},
    {"straight closed", 0, true, 4, 0.0, 0.000000000, 0.000000000, 100.000000000, 311.597768512},
    {"straight closed", 0, true, 4, 0.1, 31.159776851, 0.000000000, 84.420111574, 311.597768512},
    {"straight closed", 0, true, 4, 0.25, 77.899442128, 0.000000000, 61.050278936, 311.597768512},
    {"straight closed", 0, true, 4, 0.5, 94.669984357, 52.284292419, 107.614308062, 311.597768512},
    {"straight closed", 0, true, 4, 0.75, 27.352320218, 72.939520581, 191.174400726, 311.597768512},
    {"straight closed", 0, true, 4, 0.9, 10.940928087, 29.175808232, 136.469760290, 311.597768512},
    {"straight closed", 0, true, 4, 1.0, 0.000000000, 0.000000000, 100.000000000, 311.597768512},
    {"smooth open", 1, false, 4, 0.0, 0.000000000, 0.000000000, 100.000000000, 201.504310915},
    {"smooth open", 1, false, 4, 0.1, 20.147349686, 0.305534906, 90.231860063, 201.504310915},
    {"smooth open", 1, false, 4, 0.25, 50.305410141, 2.203790123, 77.051085052, 201.504310915},
    {"smooth open", 1, false, 4, 0.5, 97.220765444, 17.498033349, 68.887650627, 201.504310915},
    {"smooth open", 1, false, 4, 0.75, 74.665870559, 56.850786353, 132.184915794, 201.504310915},
    {"smooth open", 1, false, 4, 0.9, 48.326613631, 71.628103839, 173.301490208, 201.504310915},
    {"smooth open", 1, false, 4, 1.0, 30.000000000, 80.000000000, 200.000000000, 201.504310915},
    {"smooth closed", 1, true, 3, 0.0, 15.000000000, 40.000000000, 150.000000000, 250.876156725},
    {"smooth closed", 1, true, 3, 0.1, 12.974978086, 15.483757623, 115.770412540, 250.876156725},
    {"smooth closed", 1, true, 3, 0.25, 45.117192504, 0.265731020, 77.823392090, 250.876156725},
    {"smooth closed", 1, true, 3, 0.5, 99.433084772, 20.748135787, 71.031593401, 250.876156725},
    {"smooth closed", 1, true, 3, 0.75, 63.130493240, 65.640479168, 152.423434689, 250.876156725},
    {"smooth closed", 1, true, 3, 0.9, 28.048645485, 61.177222359, 172.542922487, 250.876156725},
    {"smooth closed", 1, true, 3, 1.0, 15.000000000, 40.000000000, 150.000000000, 250.876156725},
};

// Gives each path the same four points, written as x, y and speed. The numbers in kReference hold
// for these points alone, so a change here needs a new table.
PathChunkPath ChunkPath(const char* name, int kind, bool closed, uint32_t precision)
{
    PathChunkPath p;
    p.name = name;
    p.kind = kind;
    p.closed = closed;
    p.precision = precision;
    p.points = {{0, 0, 100}, {100, 0, 50}, {100, 50, 100}, {30, 80, 200}};
    return p;
}

class PathTest : public LoadedWorldTest {
protected:
    void SetUp() override
    {
        LoadedWorldTest::SetUp();
        // The function table is emptied first, so entries left by an earlier test do not stay
        // beside the ones registered here. The tests then look the built-ins up by name.
        Function_FreeAll();
        Instance_RegisterFunctions();
    }
    void TearDown() override
    {
        // The path table is global and outlives the fixture. Paths left in it would shift the
        // indices and counts that the next test expects.
        Path_DeleteAll();
        LoadedWorldTest::TearDown();
    }

    static GameDataProject Project()
    {
        GameDataProject p;
        // The order is part of the contract: the reference test computes a path's index as smooth
        // x 2 + closed, so the smooth closed path must be the fourth, index 3.
        p.paths = std::vector<PathChunkPath>{ChunkPath("pth_straight_open", 0, false, 4),
                                             ChunkPath("pth_straight_closed", 0, true, 4),
                                             ChunkPath("pth_smooth_open", 1, false, 4),
                                             ChunkPath("pth_smooth_closed", 1, true, 3)};
        return p;
    }

    std::string LoadPaths(std::vector<uint8_t> bytes)
    {
        // The bytes move into a member because the loader is given a pointer to them. They must
        // stay alive and in place while the chunks are read, and tests patch them there before a
        // Reload.
        image_ = std::move(bytes);
        return Reload();
    }

    // Reads the image as it stands in image_, including bytes a test has overwritten since the
    // last load. The result is the error text, empty on success.
    std::string Reload()
    {
        GameData_SetImage(image_.data(), image_.size());
        // Each reload starts from an empty chunk table, so the three registrations below do not
        // pile up when a test loads several images.
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("PATH", PATH_Load);
        ChunkTable_Register("STRG", nullptr);
        std::string error;
        // GEN8 is read by name before the rest. The && chain stops at the first failure, so the
        // error text returned is that of the step that failed.
        if (Form_Open(&error) && ChunkTable_Read("GEN8", &error)) ChunkTable_ReadRemaining(&error);
        return error;
    }

    // The payload of the image's PATH chunk and its image offset.
    uint8_t* Payload(uint32_t* at = nullptr)
    {
        // The walk starts at 8, past the outer tag and size. Each chunk is a 4-byte tag, a 4-byte
        // size and then the payload, so a chunk at 8 with a size of 100 puts the next at 8 + 8 +
        // 100 = 116. The loop condition keeps the header read inside the image.
        for (size_t i = 8; i + 8 <= image_.size();) {
            uint32_t size = 0;
            std::memcpy(&size, &image_[i + 4], 4);
            if (std::memcmp(&image_[i], "PATH", 4) == 0) {
                if (at != nullptr) *at = static_cast<uint32_t>(i + 8);
                // Points into image_, so it holds only until the next LoadPaths replaces the
                // buffer.
                return &image_[i + 8];
            }
            i += 8 + size;
        }
        return nullptr;
    }

    // A straight path (0, 0) -> (100, 0) of speed 100 at its points.
    static int32_t Line()
    {
        // At a length of 100, one pixel is 0.01 of the path, and point speeds of 100 leave an
        // instance's speed unscaled. A speed of 30 therefore moves the position by 0.3.
        const int32_t index = Path_Add("pth_line");
        Path_Data(index)->AddPoint(0, 0, 100);
        Path_Data(index)->AddPoint(100, 0, 100);
        return index;
    }

    // An instance on the path at (x, y), with the state given.
    CInstance* Follower(int32_t path, float speed, int32_t endAction, float x = 0, float y = 0)
    {
        // Each follower gets an object of its own, so a test can make several in a loop without
        // defining the same index twice.
        const int32_t object = nextObject_++;
        MakeObject(object);
        FinishObjects();
        CInstance* instance = Spawn(object, x, y);
        // Position, scale and orientation are not set here. Tests that need other values write
        // them to pPath after this returns.
        InstancePathState* s = instance->EnsurePathState();
        s->i_pathindex = path;
        s->i_pathspeed = speed;
        s->i_pathend = endAction;
        // The path is placed relative to this start, so a follower of a path that begins at (0, 0)
        // stands on its own spawn point at position 0.
        s->i_pathxstart = x;
        s->i_pathystart = y;
        return instance;
    }

    // Starts at 1, and TheMotionStageRaisesEndOfPathOncePerEnd relies on it: it attaches its event
    // to object 1, the object of the first follower.
    int32_t nextObject_ = 1;
};

TEST_F(PathTest, PositionsAndLengthsMatchTheReferenceScript)
{
    ASSERT_EQ(LoadPaths(GameDataProject_Build(Project())), "");
    ASSERT_EQ(Path_Count(), 4);
    for (const ReferenceCase& c : kReference) {
        // Inverts the order of Project: smooth open is 1 x 2 + 0 = 2, smooth closed is 1 x 2 + 1 =
        // 3.
        const int32_t index = c.smooth * 2 + (c.closed ? 1 : 0);
        const CPath* path = Path_Data(index);
        ASSERT_NE(path, nullptr) << c.what;
        const PathPoint p = path->GetPosition(c.position);
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.what << " at " << c.position;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.what << " at " << c.position;
        EXPECT_NEAR(p.speed, c.speed, 1e-4) << c.what << " at " << c.position;
        // The built-ins give the same, through the registry.
        EXPECT_NEAR(CallBuiltinByName("path_get_x", nullptr, {double(index), c.position}).val, c.x, 1e-4) << c.what;
        EXPECT_NEAR(CallBuiltinByName("path_get_y", nullptr, {double(index), c.position}).val, c.y, 1e-4) << c.what;
        EXPECT_NEAR(CallBuiltinByName("path_get_length", nullptr, {double(index)}).val, c.length, 1e-4) << c.what;
    }
}

TEST_F(PathTest, ChunkRoundTripsThroughTheBuilder)
{
    ASSERT_EQ(LoadPaths(GameDataProject_Build(Project())), "");
    EXPECT_STREQ(Path_GetName(3), "pth_smooth_closed");
    EXPECT_EQ(Path_Find("pth_smooth_open"), 2);
    int32_t assetKind = -1;
    EXPECT_EQ(Asset_FindByName("pth_smooth_open", &assetKind), 2);
    // Paths are asset kind 4 in the shared name lookup. The next line goes the other way, from
    // index 3 and kind 4 to the name.
    EXPECT_EQ(assetKind, 4);
    EXPECT_STREQ(Asset_GetName(3, 4), "pth_smooth_closed");
    const CPath* path = Path_Data(3);
    EXPECT_EQ(path->GetKind(), PathKind_Smooth);
    EXPECT_TRUE(path->IsClosed());
    EXPECT_EQ(path->GetPrecision(), 3);
    ASSERT_EQ(path->GetPointCount(), 4);
    EXPECT_EQ(path->GetControlPoint(3).x, 30.0);
    EXPECT_EQ(path->GetControlPoint(3).speed, 200.0);
    // Index 9 is past the four loaded paths and -1 is below the table. The name lookup answers
    // with a placeholder, Path_Data with null and the built-ins with -1, none of them with an
    // error.
    EXPECT_STREQ(Path_GetName(9), "<undefined>");
    EXPECT_EQ(Path_Data(-1), nullptr);
    EXPECT_EQ(CallBuiltinByName("path_get_x", nullptr, {9.0, 0.5}).val, -1.0);
    EXPECT_EQ(CallBuiltinByName("path_get_length", nullptr, {-1.0}).val, -1.0);
}

TEST_F(PathTest, DamagedChunksFailNamingTheChunkAndLeaveTheTable)
{
    const std::vector<uint8_t> good = GameDataProject_Build(Project());
    struct Damage {
        const char* what;
        // In a record the name is at 0, the kind at 4, the precision at 12 and the point count at
        // 16. Each case overwrites one of these 32-bit fields and leaves the rest intact.
        uint32_t field; // byte offset in the first record
        uint32_t value;
        const char* expected;
    };
    // The messages print the values in decimal: 1 << 20 is 1048576 and 0x10000000 is 268435456.
    const Damage damages[] = {
        {"kind 2", 4, 2, "path kind 2"},
        {"precision 2^20", 12, 1u << 20, "path precision 1048576"},
        {"lying point count", 16, 0x10000000u, "path point count 268435456"},
        {"name outside the image", 0, 0xFFFFFFF0u, "path name"},
    };
    for (const Damage& d : damages) {
        // Every round begins with an intact load, which undoes the previous damage and fills the
        // table. The count after the failed reload can then show that the old paths were kept.
        ASSERT_EQ(LoadPaths(good), "");
        const int32_t before = Path_Count();
        uint32_t chunkAt = 0;
        uint8_t* payload = Payload(&chunkAt);
        uint32_t record = 0;
        // The payload is a path count followed by one 4-byte offset per path, so payload + 4 holds
        // the offset of the first record. These offsets count from the start of the image, not of
        // the chunk, which is why the record is reached through image_.
        std::memcpy(&record, payload + 4, 4);
        std::memcpy(&image_[record + d.field], &d.value, 4);
        const std::string error = Reload();
        EXPECT_NE(error.find("PATH chunk at offset"), std::string::npos) << d.what << ": " << error;
        EXPECT_NE(error.find(d.expected), std::string::npos) << d.what << ": " << error;
        EXPECT_EQ(Path_Count(), before) << d.what;
    }
    // A table that runs past the chunk, and a record offset outside it.
    ASSERT_EQ(LoadPaths(good), "");
    uint8_t* payload = Payload();
    const uint32_t lyingCount = 1000000;
    // Overwrites the path count itself, so the offset table would need four million bytes.
    std::memcpy(payload, &lyingCount, 4);
    EXPECT_NE(Reload().find("path count 1000000"), std::string::npos);
    ASSERT_EQ(LoadPaths(good), "");
    // Fetched again because the load above replaced the buffer the old pointer led into.
    payload = Payload();
    const uint32_t outside = 0x7FFFFFF0u;
    std::memcpy(payload + 4, &outside, 4);
    EXPECT_NE(Reload().find("path record offset"), std::string::npos);
    // A point list that runs past the end of the chunk: the last record
    // claims one point more than the chunk holds.
    ASSERT_EQ(LoadPaths(good), "");
    payload = Payload();
    uint32_t last = 0;
    // Skips the count and three offsets to reach the entry of the fourth path.
    std::memcpy(&last, payload + 4 + 3 * 4, 4);
    const uint32_t fivePoints = 5;
    // A point takes 12 bytes, so five need 60 where the record holds 4 x 12 = 48. The last record
    // is used because an extra point in an earlier one would still fall inside the chunk.
    std::memcpy(&image_[last + 16], &fivePoints, 4);
    EXPECT_NE(Reload().find("path point count 5 needs 60 bytes"), std::string::npos);
}

// A chunk's point lists are as long as its bytes allow: a long list loads
// whole (a rebuild per point made this one take hours), and paths whose
// curves together would take more samples than the chunk's limit are refused
// before anything is built.
TEST_F(PathTest, LongPointListsLoadAndSampleHungryChunksAreRefused)
{
    // A straight zigzag of 300,000 points (3.6 MB), each segment 5 long.
    PathChunkPath zigzag;
    zigzag.name = "pth_zigzag";
    for (int i = 0; i < 300000; ++i) {
        // Each step goes 3 across and 4 down, a 3-4-5 triangle, so every segment is exactly 5. The
        // largest coordinate, 1199996, is still a whole number that a float holds exactly, which
        // lets the length be compared without a wide tolerance.
        zigzag.points.push_back({static_cast<float>(i % 2 == 0 ? 0 : 3), static_cast<float>(i * 4), 100});
    }
    GameDataProject longList;
    longList.paths = std::vector<PathChunkPath>{zigzag};
    ASSERT_EQ(LoadPaths(GameDataProject_Build(longList)), "");
    ASSERT_EQ(Path_Data(0)->GetPointCount(), 300000);
    EXPECT_DOUBLE_EQ(Path_Data(0)->GetLength(), 299999 * 5.0);
    // All segments are equally long, so half the length is half the height: 299999 x 4 / 2.
    EXPECT_NEAR(Path_Data(0)->GetPosition(0.5).y, 299999 * 2.0, 1e-3);

    // Closed smooth triangles at precision 8 take 1 + 3 x 256 samples each.
    auto triangles = [](int count) {
        GameDataProject p;
        p.paths = std::vector<PathChunkPath>(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            PathChunkPath& t = (*p.paths)[static_cast<size_t>(i)];
            t.name = "pth_t" + std::to_string(i);
            t.kind = 1;
            t.closed = true;
            t.precision = 8;
            t.points = {{0, 0, 100}, {10, 0, 100}, {0, 10, 100}};
        }
        return p;
    };
    const uint64_t each = CPath::SampleCount(PathKind_Smooth, true, 8, 3);
    ASSERT_EQ(each, 769u);
    // With the limit of 2097152 samples named in the message below, this is 2727 triangles: 2727 x
    // 769 = 2097063, and one more would pass the limit.
    const int fit = static_cast<int>(Path_ChunkMaxSamples / each);
    ASSERT_EQ(LoadPaths(GameDataProject_Build(triangles(fit))), "");
    EXPECT_EQ(Path_Count(), fit);
    // A refused chunk leaves the table as it was, so it is emptied first. Otherwise the final
    // count would be the paths of the load above, and 0 would prove nothing.
    Path_DeleteAll();
    const std::string error = LoadPaths(GameDataProject_Build(triangles(fit + 1)));
    EXPECT_NE(error.find("PATH chunk at offset"), std::string::npos) << error;
    EXPECT_NE(error.find("path of 3 points takes 769 samples, past the 2097152"), std::string::npos) << error;
    EXPECT_EQ(Path_Count(), 0);
}

TEST_F(PathTest, EditsRebuildTheCurve)
{
    CPath path;
    EXPECT_EQ(path.GetLength(), 0.0);
    EXPECT_EQ(path.GetPosition(0.5).x, 0.0); // no points
    path.AddPoint(10, 10, 100);
    EXPECT_EQ(path.GetPosition(0.7).x, 10.0); // one point: no length
    path.AddPoint(10, 40, 100);
    path.AddPoint(50, 40, 100);
    // 30 down and 40 across. Every check reads the curve straight after an edit, with no explicit
    // rebuild in between.
    EXPECT_DOUBLE_EQ(path.GetLength(), 70.0);
    path.Reverse();
    EXPECT_EQ(path.GetPosition(0.0).x, 50.0);
    // Reversed, the path runs (50, 40), (10, 40), (10, 10), so 40 of its 70 pixels end at the
    // corner (10, 40).
    EXPECT_DOUBLE_EQ(path.GetPosition(40.0 / 70.0).y, 40.0);
    path.SetClosed(true);
    // Closing joins (10, 10) back to (50, 40), 40 across and 30 down, which adds 50 to the 70.
    EXPECT_DOUBLE_EQ(path.GetLength(), 120.0);
    path.SetPrecision(99);
    // A precision above the maximum is clamped to it rather than refused.
    EXPECT_EQ(path.GetPrecision(), Path_MaxPrecision);
    path.Clear();
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_EQ(path.GetLength(), 0.0);
}

TEST_F(PathTest, EndActionsAtEachEnd)
{
    struct Case {
        const char* what;
        float speed;
        int32_t action;
        float startPosition;
        // The state expected after a single AdvancePath. The path start is included because the
        // continue action moves it.
        float position, x, pathSpeed, xstart;
        int32_t pathIndex;
    };
    const int32_t line = Line();
    // Going forwards the raw position is 0.9 + 0.3 = 1.2. Restart wraps it to 0.2. Continue wraps
    // it too, but moves the start by the path's own displacement of 100, so x is 100 + 20 = 120.
    // Reverse mirrors it to 0.8 and flips the speed. Backwards, the raw position -0.2 wraps to 0.8
    // or mirrors to 0.2, and continue moves the start to -100, so x is -100 + 80 = -20.
    const Case cases[] = {
        // Forwards from 0.9 by 30 pixels of a 100-pixel path: 0.2 past the end.
        {"stop", 30, 0, 0.9f, 1.0f, 100, 0, 0, line},
        {"restart", 30, 1, 0.9f, 0.2f, 20, 30, 0, line},
        {"continue", 30, 2, 0.9f, 0.2f, 120, 30, 100, line},
        {"reverse", 30, 3, 0.9f, 0.8f, 80, -30, 0, line},
        // Backwards from 0.1 by 30 pixels: 0.2 before the start.
        {"stop backwards", -30, 0, 0.1f, 0.0f, 0, 0, 0, line},
        {"restart backwards", -30, 1, 0.1f, 0.8f, 80, -30, 0, line},
        {"continue backwards", -30, 2, 0.1f, 0.8f, -20, -30, -100, line},
        {"reverse backwards", -30, 3, 0.1f, 0.2f, 20, 30, 0, line},
        // 250 pixels in one step of a 100-pixel path wraps to 0.5, not further.
        {"speed above the length", 250, 1, 0.0f, 0.5f, 50, 250, 0, line},
    };
    for (const Case& c : cases) {
        CInstance* instance = Follower(line, c.speed, c.action);
        instance->pPath->i_pathposition = c.startPosition;
        // True means an end was reached in this step, which holds for every row of the table.
        EXPECT_TRUE(instance->AdvancePath()) << c.what;
        EXPECT_NEAR(instance->pPath->i_pathposition, c.position, 1e-5) << c.what;
        EXPECT_NEAR(instance->i_x, c.x, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(instance->pPath->i_pathspeed, c.pathSpeed) << c.what;
        EXPECT_NEAR(instance->pPath->i_pathxstart, c.xstart, 1e-3) << c.what;
        // Only action 0 takes the instance off its path; the others keep the index.
        EXPECT_EQ(instance->pPath->i_pathindex, c.action == 0 ? -1 : c.pathIndex) << c.what;
        // The previous position is the one before the step, not adjusted for the wrap or the
        // mirroring.
        EXPECT_NEAR(instance->pPath->i_pathpositionprevious, c.startPosition, 1e-6) << c.what;
    }
}

TEST_F(PathTest, PointSpeedsScaleAndOrientationPlaceTheInstance)
{
    const int32_t index = Path_Add("pth_slow_end");
    Path_Data(index)->AddPoint(0, 0, 100);
    Path_Data(index)->AddPoint(100, 0, 50);
    CInstance* instance = Follower(index, 10, 0, 200, 300);
    instance->pPath->i_pathscale = 2.0f;
    instance->pPath->i_pathorientation = 90.0f;
    // Half way along, the path's speed there is 75: 7.5 of 200 scaled pixels.
    instance->pPath->i_pathposition = 0.5f;
    EXPECT_FALSE(instance->AdvancePath());
    // The speed of 10 is scaled by 75 percent to 7.5 pixels, and the scale of 2 makes the path 200
    // pixels long, so the position grows by 0.0375 to 0.5375.
    EXPECT_NEAR(instance->pPath->i_pathposition, 0.5 + 7.5 / 200.0, 1e-6);
    // Turned a quarter anticlockwise: along the path is up the screen.
    const double along = (0.5 + 7.5 / 200.0) * 200.0;
    EXPECT_NEAR(instance->i_x, 200.0, 1e-3);
    // 0.5375 x 200 = 107.5 pixels along the path. Because y grows downwards, going up the screen
    // gives 300 - 107.5 = 192.5.
    EXPECT_NEAR(instance->i_y, 300.0 - along, 1e-3);
}

TEST_F(PathTest, PathsWithoutLengthOrScaleStayPut)
{
    const int32_t point = Path_Add("pth_point");
    Path_Data(point)->AddPoint(5, 5, 100);
    const int32_t line = Line();
    struct Case {
        const char* what;
        int32_t path;
        float scale;
    };
    for (const Case& c : {Case{"a single point", point, 1.0f}, Case{"scale 0", line, 0.0f},
                          Case{"a missing path", 77, 1.0f}}) {
        // Spawned away from both paths' points, so being moved onto a path would show in x or y.
        CInstance* instance = Follower(c.path, 10, 1, 40, 50);
        instance->pPath->i_pathscale = c.scale;
        EXPECT_FALSE(instance->AdvancePath()) << c.what;
        EXPECT_EQ(instance->i_x, 40.0f) << c.what;
        EXPECT_EQ(instance->i_y, 50.0f) << c.what;
        // A length or scale of 0 would make the step a division by zero. A NaN position would then
        // spoil every later step, even though the instance has not moved yet.
        EXPECT_FALSE(std::isnan(instance->pPath->i_pathposition)) << c.what;
    }
}

TEST_F(PathTest, TheMotionStageRaisesEndOfPathOncePerEnd)
{
    const int32_t line = Line();
    CInstance* instance = Follower(line, 25, 3);
    // Hooks event 8 of the Other kind, the end of path event, on the first follower's object to
    // handler 0.
    AddEvent(1, EventKind_Other, 8, 0);
    int ends = 0;
    Handlers[0] = [&](CInstance* self, CInstance*) {
        EXPECT_EQ(self, instance);
        ++ends;
    };
    // 0.25, 0.5, 0.75, 1 (end, reversed), 0.75, 0.5, 0.25, 0 (end), 0.25
    const int expected[] = {0, 0, 0, 1, 1, 1, 1, 2, 2};
    for (int step = 0; step < 9; ++step) {
        HandleInstanceMovement();
        EXPECT_EQ(ends, expected[step]) << "step " << step;
    }
    // A path that stops: one end, then the instance follows no path.
    instance->pPath->i_pathend = 0;
    instance->pPath->i_pathspeed = 100;
    // The nine steps leave it at 0.25 going forwards, so 100 pixels carry it to 1.25, past the
    // end. The second call shows that an instance taken off its path raises nothing more.
    HandleInstanceMovement();
    HandleInstanceMovement();
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(instance->pPath->i_pathindex, -1);
}

} // namespace
