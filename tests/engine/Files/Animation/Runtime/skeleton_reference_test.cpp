// The runtime against the Python model: bone world transforms, key values
// (Bezier, stepped, linear, looped), cross-fades, region and mesh world
// vertices and texture coordinates, clipped areas, and the point and segment
// tests of bounding boxes against a grid.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Files/Animation/Runtime/AnimationState.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/Runtime/SkeletonBounds.h"
#include "engine/Files/Animation/Runtime/SkeletonClipping.h"
#include "tests/engine/Files/Animation/Runtime/SkeletonFixture.h"

namespace {

using namespace SkeletonFixture;

constexpr double kTolerance = 1e-4;

// Gives the command and the two fixture paths. Callers append further arguments and must start
// them with a space.
std::string ModelArgs(const char* command)
{
    return std::string(command) + " " + Fixture("arm.json") + " " + Fixture("arm.atlas");
}

void ExpectNear(const std::vector<double>& expected, const std::vector<float>& actual, const std::string& what)
{
    // ASSERT_EQ leaves this function alone, so the caller carries on with its next comparison.
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        // The tolerance grows with the value: an expected 250 allows 0.025, while anything up to 1
        // in size allows 0.0001.
        EXPECT_NEAR(expected[i], actual[i], kTolerance * std::max(1.0, std::fabs(expected[i]))) << what << " [" << i << "]";
    }
}

// Compares every bone and every shown region or mesh with the model.
void ExpectPose(const spSkeleton* skeleton, const Lines& model)
{
    for (const spBone* bone : skeleton->bones) {
        const auto it = model.find("bone " + bone->data->name);
        ASSERT_NE(it, model.end()) << bone->data->name;
        // The order of these six values must match the order in the model's "bone" line.
        ExpectNear(it->second, {bone->a, bone->b, bone->c, bone->d, bone->worldX, bone->worldY}, bone->data->name);
    }
    int compared = 0;
    for (const spSlot* slot : skeleton->slots) {
        const spAttachment* attachment = slot->attachment;
        if (attachment == nullptr) continue;
        std::vector<float> vertices, uvs;
        if (attachment->type == SP_ATTACHMENT_REGION) {
            const auto* region = static_cast<const spRegionAttachment*>(attachment);
            // Four corners with x and y each, written from offset 0 with a stride of 2 floats.
            vertices.resize(8);
            spRegionAttachment_computeWorldVertices(region, slot->bone, vertices.data(), 0, 2);
            uvs.assign(region->uvs, region->uvs + 8);
        } else {
            // Whatever is not a region is read as a vertex attachment, so clipping and bounding
            // box polygons are compared too. Texture coordinates exist for meshes alone, and uvs
            // stays empty for the rest.
            const auto* mesh = static_cast<const spVertexAttachment*>(attachment);
            vertices.resize(static_cast<size_t>(mesh->worldVerticesLength));
            spVertexAttachment_computeWorldVertices(mesh, slot, 0, mesh->worldVerticesLength, vertices.data(), 0, 2);
            if (attachment->type == SP_ATTACHMENT_MESH) uvs = static_cast<const spMeshAttachment*>(attachment)->uvs;
        }
        const auto it = model.find("verts " + slot->data->name);
        ASSERT_NE(it, model.end()) << slot->data->name;
        ExpectNear(it->second, vertices, "vertices of " + slot->data->name);
        if (!uvs.empty()) ExpectNear(model.at("uvs " + slot->data->name), uvs, "uvs of " + slot->data->name);
        ++compared;
    }
    // Guards against a pass in which most slots were empty and little was compared.
    EXPECT_GE(compared, 6);
}

// Members are built from top to bottom, each from the earlier ones, and the destructor releases
// the runtime objects before the loaded data goes. It also puts the y direction back to 0, so a
// test that changed it cannot affect the next one, even when an ASSERT ends it early.
struct Posed {
    std::unique_ptr<Loaded> loaded = LoadArm();
    spSkeleton* skeleton = spSkeleton_create(loaded->data);
    spAnimationStateData* mixes = spAnimationStateData_create(loaded->data);
    spAnimationState* state = spAnimationState_create(mixes);
    ~Posed()
    {
        spAnimationState_dispose(state);
        spAnimationStateData_dispose(mixes);
        spSkeleton_dispose(skeleton);
        spBone_setYDown(0);
    }
    // Apply writes the local bone values and the update computes world transforms from them, so
    // the two calls must stay in this order.
    void Pose()
    {
        spAnimationState_apply(state, skeleton);
        spSkeleton_updateWorldTransform(skeleton);
    }
};

TEST(SkeletonReference, SetupPoseUpAndDown)
{
    for (int yDown : {0, 1}) {
        Posed posed;
        // The direction has to be set before the update, which is where it takes effect.
        spBone_setYDown(yDown);
        spSkeleton_updateWorldTransform(posed.skeleton);
        // The arguments after the paths are the y direction, the animation and its time. The dash
        // stands where an animation name would go, for the setup pose.
        ExpectPose(posed.skeleton, ParseNumbers(RunModel(ModelArgs("pose") + " " + std::to_string(yDown) + " - 0")));
    }
}

TEST(SkeletonReference, KeyedPosesAlongAnimation)
{
    // Bezier ease, a stepped hold, a linear stretch, the end, and a loop.
    for (const char* time : {"0.3", "0.8", "1.2", "1.75", "2", "2.6"}) {
        // A fresh set of objects for each time, so no pose carries over from the one before.
        Posed posed;
        spAnimationState_setAnimationByName(posed.state, 0, "wave", 1);
        // The model gets the same text that is converted here, so both sides start from the same
        // written time. Wave is 2 long, so 2.6 loops to 0.6.
        spAnimationState_update(posed.state, std::stof(time));
        posed.Pose();
        SCOPED_TRACE(time);
        ExpectPose(posed.skeleton, ParseNumbers(RunModel(ModelArgs("pose") + " 0 wave " + time)));
    }
}

TEST(SkeletonReference, CrossFadeMixesPosesLinearly)
{
    // walk -> wave over 0.5 s; the root turns the short way round part-way.
    for (const float step : {0.1f, 0.2f, 0.45f}) {
        Posed posed;
        spBone_setYDown(1);
        spAnimationStateData_setMixByName(posed.mixes, "walk", "wave", 0.5f);
        spAnimationState_setAnimationByName(posed.state, 0, "walk", 1);
        spAnimationState_update(posed.state, 0.4f);
        // Walk must be applied once before it is replaced; otherwise there would be no mix to
        // test.
        posed.Pose();
        spTrackEntry* entry = spAnimationState_setAnimationByName(posed.state, 0, "wave", 1);
        ASSERT_NE(entry->mixingFrom, nullptr);
        // Both entries move on during the fade, so walk reaches 0.4 + step while wave reaches
        // step.
        spAnimationState_update(posed.state, step);
        posed.Pose();
        // The share of wave in the mix: steps of 0.1, 0.2 and 0.45 give 0.2, 0.4 and 0.9. All stay
        // below 0.5 seconds, so the fade is still running when the poses are compared.
        const float alpha = step / 0.5f;
        SCOPED_TRACE(step);
        ExpectPose(posed.skeleton, ParseNumbers(RunModel(ModelArgs("pose") + " 1 walk " + std::to_string(0.4f + step) +
                                                         " wave " + std::to_string(step) + " " +
                                                         std::to_string(alpha))));
    }
}

TEST(SkeletonReference, ClippedAreasEqualPolygonClipping)
{
    Posed posed;
    spSkeleton_updateWorldTransform(posed.skeleton);
    // The first name is the clipping slot and the others are the slots clipped by it, in the same
    // set as the loop below.
    const Lines model = ParseNumbers(RunModel(ModelArgs("clip") + " clip head skin flat glow body"));
    spSkeletonClipping* clipper = spSkeletonClipping_create();
    spSlot* clipSlot = spSkeleton_findSlot(posed.skeleton, "clip");
    ASSERT_GT(spSkeletonClipping_clipStart(clipper, clipSlot, static_cast<spClippingAttachment*>(clipSlot->attachment)), 1);
    for (const char* name : {"head", "skin", "flat", "glow", "body"}) {
        const spSlot* slot = spSkeleton_findSlot(posed.skeleton, name);
        std::vector<float> vertices, uvs;
        std::vector<unsigned short> triangles;
        if (slot->attachment->type == SP_ATTACHMENT_REGION) {
            const auto* region = static_cast<const spRegionAttachment*>(slot->attachment);
            vertices.resize(8);
            spRegionAttachment_computeWorldVertices(region, slot->bone, vertices.data(), 0, 2);
            uvs.assign(region->uvs, region->uvs + 8);
            // Two triangles that share the diagonal between corners 0 and 2.
            triangles = {0, 1, 2, 2, 3, 0};
        } else {
            const auto* mesh = static_cast<const spMeshAttachment*>(slot->attachment);
            vertices.resize(static_cast<size_t>(mesh->worldVerticesLength));
            spVertexAttachment_computeWorldVertices(mesh, slot, 0, mesh->worldVerticesLength, vertices.data(), 0, 2);
            uvs = mesh->uvs;
            triangles = mesh->triangles;
        }
        // The sizes passed are counts of floats and of indices, not of vertices or triangles.
        spSkeletonClipping_clipTriangles(clipper, vertices.data(), static_cast<int>(vertices.size()), triangles.data(),
                                         static_cast<int>(triangles.size()), uvs.data(), 2);
        double area = 0;
        const std::vector<float>& v = clipper->clippedVertices;
        const std::vector<unsigned short>& t = clipper->clippedTriangles;
        // Adds up half the absolute cross product of each triangle, so winding does not matter:
        // (0,0), (4,0), (0,3) gives |4 * 3 - 0| / 2 = 6. Comparing areas leaves both sides free to
        // cut the shape into different triangles, while overlapping pieces would still show as too
        // much area. With nothing left after clipping the sum is 0.
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const float* a = &v[t[i] * 2u];
            const float* b = &v[t[i + 1] * 2u];
            const float* c = &v[t[i + 2] * 2u];
            area += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
        }
        const double expected = model.at(std::string("area ") + name)[0];
        EXPECT_NEAR(expected, area, 1e-4 * std::max(1.0, expected)) << name;
        // Clipped texture coordinates stay inside the region's.
        float lo = 1, hi = 0;
        // Finds one range over u and v together. Points cut on an edge are interpolated between
        // corners, so they cannot leave that range by more than rounding.
        for (float uv : uvs) lo = std::min(lo, uv), hi = std::max(hi, uv);
        for (float uv : clipper->clippedUVs) {
            EXPECT_GE(uv, lo - 1e-5f);
            EXPECT_LE(uv, hi + 1e-5f);
        }
    }
    // Clipping ends at the slot named as the clip's end, which is "flat" in this skeleton. Passing
    // "skin" must leave it running. The loop above does not call clipEnd, so glow and body were
    // clipped as well.
    spSkeletonClipping_clipEnd(clipper, spSkeleton_findSlot(posed.skeleton, "skin"));
    EXPECT_TRUE(spSkeletonClipping_isClipping(clipper));
    spSkeletonClipping_clipEnd(clipper, spSkeleton_findSlot(posed.skeleton, "flat"));
    EXPECT_FALSE(spSkeletonClipping_isClipping(clipper));
    spSkeletonClipping_dispose(clipper);
}

TEST(SkeletonReference, PointAndSegmentTestsAgreeWithGrid)
{
    Posed posed;
    spSkeleton_updateWorldTransform(posed.skeleton);
    spSkeletonBounds* bounds = spSkeletonBounds_create();
    spSkeletonBounds_update(bounds, posed.skeleton, 1);
    ASSERT_EQ(bounds->count, 1);
    // These must stay equal to the numbers passed as text to the model below. The grid runs from
    // -35.3 to 23.6 across and from -30.7 to 28.2 up.
    constexpr float x0 = -35.3f, y0 = -30.7f, step = 3.1f;
    constexpr int n = 20;
    const Words model = ParseWords(RunModel(ModelArgs("grid") + " -35.3 -30.7 3.1 20"));
    std::string points, segments;
    std::vector<std::pair<float, float>> grid;
    // Points go row by row, so point k is at column k % 20 of row k / 20. The model's digit
    // strings are compared whole and must use the same order.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) grid.emplace_back(x0 + static_cast<float>(i) * step, y0 + static_cast<float>(j) * step);
    }
    for (const auto& [x, y] : grid) points += spSkeletonBounds_containsPoint(bounds, x, y) != nullptr ? '1' : '0';
    for (size_t k = 0; k < grid.size(); ++k) {
        const auto& [x1, y1] = grid[k];
        // Point k is joined to point 399 - k, so the segments all pass through the middle of the
        // grid, and each one is tested in both directions. With 400 points no point is paired with
        // itself, so no segment has zero length.
        const auto& [x2, y2] = grid[grid.size() - 1 - k];
        segments += spSkeletonBounds_intersectsSegment(bounds, x1, y1, x2, y2) != nullptr ? '1' : '0';
    }
    EXPECT_EQ(model.at("points"), points);
    EXPECT_EQ(model.at("segments"), segments);
    // Two equal strings would prove little if every answer were the same. At least one point must
    // be inside and at least one segment must miss.
    EXPECT_NE(points.find('1'), std::string::npos);
    EXPECT_NE(segments.find('0'), std::string::npos);
    // The box holds every polygon point.
    const spPolygon& polygon = bounds->polygons[0];
    // The count is in floats, so a step of 2 visits one x, y pair at a time.
    for (int i = 0; i < polygon.count; i += 2) {
        EXPECT_TRUE(spSkeletonBounds_aabbContainsPoint(bounds, polygon.vertices[static_cast<size_t>(i)],
                                                       polygon.vertices[static_cast<size_t>(i) + 1]));
    }
    spSkeletonBounds_dispose(bounds);
}

} // namespace
