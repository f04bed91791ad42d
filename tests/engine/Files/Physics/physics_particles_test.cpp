// Particles through their built-ins: groups and their readers, slots, the
// layout particle data is written in, and water held in a container.
#include <cmath>
#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "tests/engine/Files/Physics/physics_test_support.h"

namespace physics_test {
namespace {

// Exercises particles through the script built-ins, from creating groups and single particles to
// reading their data, stepping the world and drawing them. A group is made by a begin call and an
// end call, which returns the slot number the group readers take; the shape may be set before
// begin or between the two. Raw particle data is copied into a script buffer and decoded here word
// by word. Deletion shows in the particle count only after a world step, so tests call Frames
// before counting what is left.
class PhysicsParticles : public PhysicsBuiltinTest {
protected:
    void TearDown() override
    {
        // The tests leave the buffers they create to this call.
        Buffer_FreeAll();
        PhysicsBuiltinTest::TearDown();
    }

    // A water group of the current shape at (x, y) with that category.
    double Group(double x, double y, double category = 0, uint32_t groupFlags = 0)
    {
        // The shape is whatever the last shape call left, so callers set one first. Both
        // velocities and the spin are 0, which leaves the group at rest until the world steps.
        Call("physics_particle_group_begin", {0, double(groupFlags), x, y, 0, 0, 0, 0, 0xFF, 1, 1, category});
        return Call("physics_particle_group_end", {});
    }
};

TEST_F(PhysicsParticles, ABoxGroupFillsALatticeAndItsReadersAgree)
{
    Call("physics_particle_set_radius", {2});
    EXPECT_FLOAT_EQ(float(Call("physics_particle_get_radius", {})), 2.0f);
    Call("physics_particle_group_box", {10, 10});
    const double slot = Group(100, 50);
    EXPECT_EQ(slot, 0.0);
    // Stride 0.75 of the 4-pixel diameter: 3 pixels, from -9 to 9 inclusive.
    EXPECT_EQ(Call("physics_particle_group_count", {slot}), 49.0);
    EXPECT_EQ(Call("physics_particle_count", {}), 49.0);
    EXPECT_NEAR(Call("physics_particle_group_get_centre_x", {slot}), 100.0, 1e-3);
    EXPECT_NEAR(Call("physics_particle_group_get_centre_y", {slot}), 50.0, 1e-3);
    EXPECT_NEAR(Call("physics_particle_group_get_x", {slot}), 100.0, 1e-3);
    EXPECT_GT(Call("physics_particle_group_get_mass", {slot}), 0.0);
    EXPECT_GT(Call("physics_particle_group_get_inertia", {slot}), 0.0);
    EXPECT_EQ(Call("physics_particle_group_get_vel_x", {slot}), 0.0);
    // A slot that holds no group, or a negative one, counts 0 rather than raising an error.
    EXPECT_EQ(Call("physics_particle_group_count", {7}), 0.0);
    EXPECT_EQ(Call("physics_particle_group_count", {-1}), 0.0);
}

TEST_F(PhysicsParticles, AZeroBoxIsTwoPixelsAndTheShapeStaysForTheNextGroup)
{
    Call("physics_particle_set_radius", {0.5});
    Call("physics_particle_group_box", {0, 0});
    const double first = Group(0, 0);
    // No shape call comes between the two groups, so this one is filled from the same box at
    // another place.
    const double second = Group(50, 0);
    // Stride 0.75 pixels over a 2 x 2 pixel box: points -0.75, 0 and 0.75 each way.
    EXPECT_EQ(Call("physics_particle_group_count", {first}), 9.0);
    EXPECT_EQ(Call("physics_particle_group_count", {second}), 9.0);
    EXPECT_NEAR(Call("physics_particle_group_get_centre_x", {second}), 50.0, 1e-3);
}

TEST_F(PhysicsParticles, PolygonsAndCirclesFillTheirOutline)
{
    Call("physics_particle_set_radius", {1});
    Call("physics_particle_group_polygon", {});
    // The outline is a right triangle with legs of 30 pixels, half of the 30 x 30 square made
    // below for comparison.
    for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {0, 30}}) Call("physics_particle_group_add_point", {double(x), double(y)});
    const double triangle = Group(0, 0);
    const double triangleCount = Call("physics_particle_group_count", {triangle});
    Call("physics_particle_group_box", {15, 15});
    const double square = Group(15, 15);
    // Half the square, give or take its diagonal row.
    EXPECT_NEAR(triangleCount / Call("physics_particle_group_count", {square}), 0.5, 0.08);

    // The sign of the radius does not matter: -10 fills a circle of radius 10. With a stride of
    // 1.5 pixels, its area of 314 over 2.25 gives about 140 particles, checked to within a tenth.
    Call("physics_particle_group_circle", {-10});
    const double circle = Group(0, 0);
    const double count = Call("physics_particle_group_count", {circle});
    EXPECT_NEAR(count, 3.14159 * 100.0 / (1.5 * 1.5), count * 0.1);

    // Fewer than three points fill nothing.
    Call("physics_particle_group_polygon", {});
    Call("physics_particle_group_add_point", {0, 0});
    Call("physics_particle_group_add_point", {10, 0});
    EXPECT_EQ(Call("physics_particle_group_count", {Group(0, 0)}), 0.0);
}

TEST_F(PhysicsParticles, SlotsAreReusedAfterJoinAndDelete)
{
    Call("physics_particle_set_radius", {2});
    Call("physics_particle_group_box", {6, 6});
    const double a = Group(0, 0, 1);
    // This group's particles are created between those of a and b, so joining a and b has to move
    // data to make one range.
    const double between = Group(100, 0, 2);
    const double b = Group(200, 0, 3);
    const double na = Call("physics_particle_group_count", {a});
    const double nb = Call("physics_particle_group_count", {b});
    Call("physics_particle_group_join", {a, b});
    EXPECT_EQ(Call("physics_particle_group_count", {a}), na + nb);
    EXPECT_EQ(Call("physics_particle_group_count", {b}), 0.0);
    // The joined range stays contiguous: its data are a's particles then b's.
    const int32_t buffer = Buffer_Create(64, 1, 1);
    Call("physics_particle_group_get_data", {a, double(buffer), 16});
    // The data pointer is read after the write because the buffer has to grow: even nine particles
    // per group need 18 * 4 = 72 bytes, more than the 64 it was made with.
    IBuffer* data = Buffer_GetByIndex(buffer);
    std::vector<int32_t> categories(size_t(na + nb));
    std::memcpy(categories.data(), data->m_pData, categories.size() * 4);
    for (size_t i = 0; i < categories.size(); ++i) EXPECT_EQ(categories[i], i < size_t(na) ? 1 : 3) << i;
    // The join emptied b's slot, and the next group takes it at once.
    EXPECT_EQ(Group(0, 100), b);

    Call("physics_particle_group_delete", {between});
    EXPECT_EQ(Call("physics_particle_group_count", {between}), 0.0);
    // The slot is free again before the deleted particles are gone, so slot reuse does not wait
    // for a step.
    EXPECT_EQ(Group(0, 200), between);
    // The deleted group's particles go at the next step.
    const double before = Call("physics_particle_count", {});
    Frames(1);
    // The deleted group was filled from the same box as b, so nb is its count too.
    EXPECT_EQ(Call("physics_particle_count", {}), before - nb);
}

TEST_F(PhysicsParticles, ParticleDataLayoutAndBufferPosition)
{
    for (int i = 0; i < 3; ++i) {
        // The type flags, position and category all vary with i, so a value read from the wrong
        // particle shows up.
        Call("physics_particle_create", {double(i), 10.0 * i, 20.0 * i, 1, 2, 0x0000FF, 0.5, double(7 + i)});
    }
    const int32_t buffer = Buffer_Create(256, 1, 1);
    IBuffer* data = Buffer_GetByIndex(buffer);
    // Starting at byte 4 shows that data goes in at the buffer's position, and the check below
    // that writing does not advance it.
    data->Seek(0, 4);
    EXPECT_EQ(Call("physics_particle_get_data", {double(buffer), 2}), -1.0);
    EXPECT_EQ(data->m_Position, 4u);
    float positions[6];
    std::memcpy(positions, data->m_pData + 4, sizeof positions);
    // Mask 2 writes x and y per particle, so elements 2 and 3 belong to particle 1 and element 5
    // is the y of particle 2.
    EXPECT_FLOAT_EQ(positions[2], 10.0f);
    EXPECT_FLOAT_EQ(positions[3], 20.0f);
    EXPECT_FLOAT_EQ(positions[5], 40.0f);

    data->Seek(0, 0);
    // The chosen fields are packed in ascending bit order with no gap for the omitted position:
    // flags in word 0, velocity in 1 and 2, colour in 3 and category in 4.
    Call("physics_particle_get_data_particle", {1, double(buffer), 1 | 4 | 8 | 16});
    uint32_t words[5];
    std::memcpy(words, data->m_pData, sizeof words);
    EXPECT_EQ(words[0], 1u);
    float velocity[2];
    std::memcpy(velocity, &words[1], sizeof velocity);
    EXPECT_FLOAT_EQ(velocity[0], 1.0f);
    EXPECT_FLOAT_EQ(velocity[1], 2.0f);
    // Red at alpha 0.5: alpha 127 in the top byte, red below it.
    EXPECT_EQ(words[3], 0x7FFF0000u);
    // Particle 1 was created with category 7 + 1.
    EXPECT_EQ(int32_t(words[4]), 8);

    // Outside the particles nothing is written.
    std::memset(data->m_pData, 0, 16);
    // Three particles exist, so index 3 is the first one outside.
    Call("physics_particle_get_data_particle", {3, double(buffer), 1});
    EXPECT_EQ(data->m_pData[0], 0);
    EXPECT_EQ(Error("physics_particle_get_data", {99, 1}), "Illegal Buffer Index 99");
}

TEST_F(PhysicsParticles, FlagsCategoriesAndDeletion)
{
    // Categories alternate 1, 2, 1, 2, so the flags set for category 2 land on particles 1 and 3.
    for (int i = 0; i < 4; ++i) Call("physics_particle_create", {0, 10.0 * i, 0, 0, 0, 0, 1, double(i % 2 + 1)});
    Call("physics_particle_set_category_flags", {2, 4});
    const int32_t buffer = Buffer_Create(64, 1, 1);
    Call("physics_particle_get_data", {double(buffer), 1});
    uint32_t flags[4];
    std::memcpy(flags, Buffer_GetByIndex(buffer)->m_pData, sizeof flags);
    EXPECT_EQ(flags[0], 0u);
    EXPECT_EQ(flags[1], 4u);
    EXPECT_EQ(flags[3], 4u);

    Call("physics_particle_delete", {0});
    // The circle reaches from x = 25 to 35 and takes in just the particle at 30; its neighbour at
    // 20 is out of reach.
    Call("physics_particle_delete_region_circle", {30, 0, 5});
    // Both deletions are pending until the step, so the count is still 4.
    EXPECT_EQ(Call("physics_particle_count", {}), 4.0);
    Frames(1);
    EXPECT_EQ(Call("physics_particle_count", {}), 2.0);
    // Reporting has to be on for the refused index to surface as an error; TearDown switches it
    // off again.
    Physics_SetAssertReporting(true);
    EXPECT_EQ(Error("physics_particle_delete", {5}), "index<m_count && index>=0");
}

TEST_F(PhysicsParticles, WaterPouredInABoxStaysInsideKeepsItsCountAndSettles)
{
    // A container of three static walls, 200 pixels wide inside.
    MakeRectObject(0, 120.0f, 10.0f, 0.0f);
    MakeRectObject(1, 10.0f, 100.0f, 0.0f);
    Finish();
    // The floor is centred at y = 310 with half height 10, so its top is at 300. The walls at 90
    // and 310 have half width 10, which puts their inner faces at 100 and 300.
    Spawn(0, 200.0f, 310.0f);
    Spawn(1, 90.0f, 210.0f);
    Spawn(1, 310.0f, 210.0f);
    Call("physics_particle_set_radius", {3});
    Call("physics_particle_group_box", {40, 40});
    const double water = Group(200, 150);
    const double count = Call("physics_particle_count", {});
    // Keeps the later checks from passing on a nearly empty group.
    ASSERT_GT(count, 100.0);

    // Ten seconds at 60 frames per second.
    Frames(600);
    EXPECT_EQ(Call("physics_particle_count", {}), count);
    // Each particle takes 16 bytes: two floats of position from mask 2 and two of velocity from
    // mask 4.
    const int32_t buffer = Buffer_Create(int32_t(count) * 16, 1, 1);
    Call("physics_particle_get_data", {double(buffer), 2 | 4});
    const auto* values = reinterpret_cast<const float*>(Buffer_GetByIndex(buffer)->m_pData);
    float fastest = 0.0f;
    for (int i = 0; i < int(count); ++i) {
        const float x = values[4 * i];
        const float y = values[4 * i + 1];
        EXPECT_GT(x, 100.0f) << i;
        EXPECT_LT(x, 300.0f) << i;
        EXPECT_LT(y, 300.0f) << i;
        fastest = std::max(fastest, std::hypot(values[4 * i + 2], values[4 * i + 3]));
    }
    // Spread over the floor: lower than it started, and nearly still.
    EXPECT_GT(Call("physics_particle_group_get_centre_y", {water}), 200.0);
    EXPECT_LT(fastest, 30.0f);
}

TEST_F(PhysicsParticles, WaterPushesADynamicBody)
{
    MakeBoxObject(0, 10.0f, 1.0f);
    Finish();
    // Without gravity, sideways motion of the box has to come from the water.
    world_->SetGravity(0.0f, 0.0f);
    CInstance* box = Spawn(0, 200.0f, 100.0f);
    Call("physics_particle_set_radius", {2});
    // The group starts left of the box and moves right at 300. Here the shape is set after begin,
    // which works as well as before it.
    Call("physics_particle_group_begin", {0, 0, 150, 100, 0, 300, 0, 0, 0, 1, 1, 0});
    Call("physics_particle_group_box", {10, 10});
    Call("physics_particle_group_end", {});
    Frames(30);
    EXPECT_GT(Body(box)->GetLinearVelocity().x, 0.0f);
}

TEST_F(PhysicsParticles, ARigidGroupTurnsAsOne)
{
    world_->SetGravity(0.0f, 0.0f);
    Call("physics_particle_set_radius", {2});
    Call("physics_particle_group_begin", {0, 2, 100, 100, 0, 0, 0, 90, 0, 1, 1, 0});
    Call("physics_particle_group_box", {20, 5});
    const double slot = Call("physics_particle_group_end", {});
    Frames(30);
    // The group was given a spin of 90 degrees per second, so 30 frames at 60 per second turn it
    // by 90 * 0.5 = 45 degrees while its centre stays in place.
    EXPECT_NEAR(Call("physics_particle_group_get_ang_vel", {slot}), 90.0, 1.0);
    EXPECT_NEAR(Call("physics_particle_group_get_angle", {slot}), 45.0, 2.0);
    EXPECT_NEAR(Call("physics_particle_group_get_centre_x", {slot}), 100.0, 0.5);
}

struct Quad {
    int32_t n;
    // The colour is a packed 32-bit value in a float's place, so it has to be copied out as bytes,
    // not converted.
    std::vector<float> words; // u, v, colour, x, y, z per vertex
};
// Filled by RecordQuads and read by the drawing test, which clears it before each draw because
// recordings are appended.
std::vector<Quad> Drawn;

// Takes the place of the batch allocator: it returns room for n vertices, which the drawing code
// fills after the call. The memory belongs to the recorded entry and stays where it is if Drawn
// grows.
void* RecordQuads(int32_t, NativeTexture*, uint32_t format, int32_t n)
{
    EXPECT_EQ(format, VertexFormat_Textured);
    Drawn.push_back(Quad{n, std::vector<float>(size_t(n) * 6)});
    return Drawn.back().words.data();
}

// Particles drawn with a one-frame sprite of an 8 x 8 image (origin at its
// centre) on a 64 x 64 page.
TEST_F(PhysicsParticles, DrawnAsQuadsOfTheSpriteFrameFilteredByFlagsAndCategory)
{
    // A slot without an image, lent a stand-in native texture that only the
    // recorder below ever sees.
    const int32_t id = GR_Texture_CreateFromImageEx(nullptr, 0, false);
    TextureSlot* slot = GR_Texture_Get(id);
    ASSERT_NE(slot, nullptr);
    slot->native = reinterpret_cast<NativeTexture*>(slot);
    slot->invWidth = slot->invHeight = 1.0f / 64.0f;
    // The image sits at (8, 16) on the page, which gives a left texture coordinate of 8 / 64.
    TexturePageEntry entry{8, 16, 8, 8, 0, 0, 8, 8, 8, 8, int16_t(id)};
    TexturePageEntry* frames[1] = {&entry};
    CSprite sprite;
    sprite.frames = frames;
    sprite.frameCount = 1;
    sprite.originX = 4;
    sprite.originY = 4;
    Draw_BatchAlloc = &RecordQuads;
    Drawn.clear();

    Call("physics_particle_create", {0, 10, 20, 0, 0, 0x0000FF, 1, 1});
    Call("physics_particle_create", {4, 50, 50, 0, 0, 0xFFFFFF, 1, 2});
    world_->DrawParticlesWith(0, 0, &sprite, 0, nullptr);
    ASSERT_EQ(Drawn.size(), 1u);
    // One particle is two triangles, hence six vertices. Type flags 0 leave out the second
    // particle, which has flags 4.
    ASSERT_EQ(Drawn[0].n, 6);
    uint32_t colour;
    std::memcpy(&colour, &Drawn[0].words[2], 4);
    // The vertex colour keeps red in the low byte, unlike the particle data above, where red sits
    // just below alpha.
    EXPECT_EQ(colour, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(Drawn[0].words[0], 8.0f / 64.0f);
    // The particle is at (10, 20) and the sprite origin is (4, 4), so the quad runs from (6, 16)
    // to (14, 24).
    EXPECT_FLOAT_EQ(Drawn[0].words[3], 6.0f);
    EXPECT_FLOAT_EQ(Drawn[0].words[4], 16.0f);
    EXPECT_FLOAT_EQ(Drawn[0].words[6 * 2 + 3], 14.0f); // bottom-right
    EXPECT_FLOAT_EQ(Drawn[0].words[6 * 2 + 4], 24.0f);

    Drawn.clear();
    world_->DrawParticlesWith(4, 0, &sprite, 0, nullptr);
    // Type flags 4 let through both the particle with flags 0 and the one with flags 4, and
    // category 0 does not filter.
    EXPECT_EQ(Drawn.size() == 1 ? Drawn[0].n : 0, 12);
    Drawn.clear();
    // Category 2 leaves just the second particle; frame -1 still draws from the single frame.
    world_->DrawParticlesWith(4, 2, &sprite, -1, nullptr);
    EXPECT_EQ(Drawn.size() == 1 ? Drawn[0].n : 0, 6);

    // A turn below a thousandth of a radian draws the quad upright.
    Drawn.clear();
    ParticleLook look;
    look.xscale = 2.0f;
    look.angle = 0.02f * 3.1415927f / 180.0f;
    world_->DrawParticlesWith(0, 1, &sprite, 0, &look);
    ASSERT_EQ(Drawn.size(), 1u);
    // Doubling the width about the origin puts the left edge at 10 - 4 * 2 = 2, while the top
    // stays at 20 - 4 = 16.
    EXPECT_FLOAT_EQ(Drawn[0].words[3], 2.0f);
    EXPECT_FLOAT_EQ(Drawn[0].words[4], 16.0f);

    // The allocator is a global, so it must be put back or later drawing would still land in the
    // recorder.
    Draw_BatchAlloc = &GR_Batch_AllocVertices;
    // The frame array lives on this function's stack, so the sprite is detached from it before
    // going out of scope.
    sprite.frames = nullptr;
    sprite.frameCount = 0;
    // The native pointer is really the slot's own address, so it is cleared before the texture is
    // freed.
    slot->native = nullptr;
    GR_Texture_FreeNative(id);
}

TEST_F(PhysicsParticles, WithoutAWorldEachNamesItself)
{
    room_->m_pPhysicsWorld = nullptr;
    EXPECT_EQ(Error("physics_particle_count", {}),
              "physics_particle_count() The current room does not have a physics world representation");
    EXPECT_EQ(Error("physics_particle_get_group_flags", {0}),
              "physics_particle_create() The current room does not have a physics world representation");
    EXPECT_EQ(Error("physics_particle_set_density", {1}),
              "physics_particle_set_radius() The current room does not have a physics world representation");
    // The world is put back so that the room holds it again when teardown runs.
    room_->m_pPhysicsWorld = world_;
}

} // namespace
} // namespace physics_test
