// The PSEM and PSYS chunks: what the builder writes loads back field by
// field, and corrupt chunks end in the chunk-and-offset error with nothing
// made.

#include <cstring>

#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "tests/engine/Files/Particle/particle_test_support.h"
#include "tools/datafile/GameDataProject.h"

namespace particle_test {
namespace {

// Builds a small game data image with known emitters and systems, loads it through the real chunk
// table and checks the templates, types and assets that come out. Project supplies the content and
// Load installs an image and runs the readers, returning the error text, which is empty on
// success. PayloadAt and U32At then find positions inside the loaded image, so they need a Load
// first. The corruption test uses those positions to overwrite single 32-bit words in copies of a
// good image. Loading changes global engine state, which TearDown resets.
class ChunksTest : public ParticleWorldTest {
protected:
    void TearDown() override
    {
        // The form, image and chunk table are global, so they are reset here, before the base
        // fixture's own teardown, and the next test starts without this image.
        Form_Close();
        GameData_SetImage(nullptr, 0);
        GEN8_Reset();
        ChunkTable_Clear();
        ParticleWorldTest::TearDown();
    }

    // Neighbouring fields mostly get different values, so a reader that swaps two of them or is
    // off by one field fails a comparison. Both lists have a hole at index 1 to show that later
    // entries keep their ids.
    static GameDataProject Project()
    {
        GameDataProject project;
        project.general.gameName = "particles";
        ParticleEmitterChunkEntry spark;
        spark.name = "spark";
        spark.mode = 1;
        spark.number = 2.5f;
        spark.relative = true;
        spark.delayMin = 1;
        spark.delayMax = 3;
        spark.delayUnit = 0;
        spark.intervalMin = 4;
        spark.intervalMax = 6;
        spark.distribution = 2;
        spark.regionShape = 1;
        spark.centreX = 10;
        spark.centreY = 20;
        spark.width = 8;
        spark.height = 4;
        spark.sprite = 3;
        spark.shape = 9;
        // The fraction is there to be lost: the type stores frame 2, just as the minimum life of
        // 10.7 becomes 10.
        spark.frame = 2.9f;
        spark.animate = false;
        spark.stretch = true;
        spark.randomFrame = true;
        // The top byte is the alpha of each colour stage: 0x80 loads as 128/255, 0xFF as 1 and
        // 0x00 as 0.
        spark.colours[0] = 0x80112233;
        spark.colours[1] = 0xFF445566;
        spark.colours[2] = 0x00778899;
        spark.additive = true;
        spark.lifeMin = 10.7f;
        spark.lifeMax = 20;
        spark.xscale = 2;
        spark.yscale = 3;
        // Each array element gets its own value, so a check also proves the position: size[7] is
        // 7.5 and must arrive as size_ywiggle, and direction[2] is 12 and must arrive as dir_incr.
        for (int i = 0; i < 8; ++i) spark.size[i] = 0.5f + static_cast<float>(i);
        for (int i = 0; i < 4; ++i) {
            spark.speed[i] = 1.0f + static_cast<float>(i);
            spark.direction[i] = 10.0f + static_cast<float>(i);
            spark.angle[i] = 20.0f + static_cast<float>(i);
        }
        spark.gravityAmount = 0.25f;
        spark.gravityDirection = 90;
        spark.angleRelative = true;
        spark.deathType = 1;
        spark.deathNumber = -3;
        spark.stepType = 0;
        spark.stepNumber = 2;
        ParticleEmitterChunkEntry plain;
        plain.name = "plain";
        project.particleEmitters = {{spark}, std::nullopt, {plain}};
        ParticleSystemChunkEntry fire;
        fire.name = "ps_fire";
        fire.xorigin = -4;
        fire.yorigin = 7;
        fire.newToOld = 1;
        fire.globalSpace = true;
        // Id 1 names the hole. It is in range, so the asset keeps it, and it is passed over when a
        // system is created.
        fire.emitters = {0, 2, 1};
        ParticleSystemChunkEntry unnamed;
        project.particleSystems = {{fire}, std::nullopt, {unnamed}};
        return project;
    }

    // Can be called repeatedly within a test, since the chunk table is cleared and filled again
    // each time.
    std::string Load(std::vector<uint8_t> bytes)
    {
        // The bytes move into the member before their address is handed out, so the memory
        // outlives this call.
        image_ = std::move(bytes);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("STRG", nullptr);
        Particle_RegisterChunkReaders();
        std::string error;
        // GEN8 is read ahead of the other chunks. The short circuit stops at the first failure, so
        // the returned text belongs to that step.
        if (Form_Open(&error) && ChunkTable_Read("GEN8", &error)) ChunkTable_ReadRemaining(&error);
        return error;
    }

    // Walks the chunk headers, each a 4-byte tag and a 4-byte size, starting after the 8-byte
    // header of the enclosing form. A chunk at 8 with size 20 has its payload at 16 and the next
    // header at 36. A missing tag fails the test and gives 0.
    uint32_t PayloadAt(const char* tag) const
    {
        for (size_t i = 8; i + 8 <= image_.size();) {
            uint32_t size = 0;
            std::memcpy(&size, &image_[i + 4], 4);
            if (std::memcmp(&image_[i], tag, 4) == 0) return static_cast<uint32_t>(i + 8);
            i += 8 + size;
        }
        ADD_FAILURE() << tag;
        return 0;
    }
    // Copies the bytes because the offset need not be aligned. There is no bounds check: four
    // bytes must exist at the offset.
    uint32_t U32At(uint32_t at) const
    {
        uint32_t v = 0;
        std::memcpy(&v, &image_[at], 4);
        return v;
    }
    void Put(std::vector<uint8_t>& image, uint32_t at, uint32_t value) { std::memcpy(&image[at], &value, 4); }

    std::vector<uint8_t> image_;
};

TEST_F(ChunksTest, WhatTheBuilderWritesLoadsBack)
{
    ASSERT_EQ(Load(GameDataProject_Build(Project())), "");
    ASSERT_EQ(ParticleEmitterTemplate_Count(), 3);
    // The hole still takes up a slot, which is why the count is 3 and "plain" has id 2.
    EXPECT_EQ(ParticleEmitterTemplate_Get(1), nullptr);
    const ParticleEmitter* t = ParticleEmitterTemplate_Get(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name.value_or(""), "spark");
    EXPECT_TRUE(t->enabled);
    EXPECT_EQ(t->mode, 1);
    EXPECT_FLOAT_EQ(t->number, 2.5f);
    EXPECT_TRUE(t->relative);
    EXPECT_DOUBLE_EQ(t->delay_max, 3);
    EXPECT_EQ(t->delay_unit, 0);
    EXPECT_DOUBLE_EQ(t->interval_min, 4);
    EXPECT_EQ(t->distribution, 2);
    EXPECT_EQ(t->shape, 1);
    // The entry holds a centre and a full size, the template holds edges: 10 ± 8/2 gives 6 and 14,
    // and 20 ± 4/2 gives 18 and 22.
    EXPECT_FLOAT_EQ(t->xmin, 6);
    EXPECT_FLOAT_EQ(t->xmax, 14);
    EXPECT_FLOAT_EQ(t->ymin, 18);
    EXPECT_FLOAT_EQ(t->ymax, 22);
    // The template emits the type made from its own entry.
    const ParticleType* p = ParticleType_Get(t->parttype);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sprite, 3);
    EXPECT_EQ(p->shape, 9);
    EXPECT_EQ(p->frame, 2);
    EXPECT_FALSE(p->animate);
    EXPECT_TRUE(p->stretch);
    EXPECT_TRUE(p->random);
    EXPECT_EQ(p->color_mode, 2);
    EXPECT_EQ(static_cast<uint32_t>(p->color[0]), 0x80112233u);
    EXPECT_FLOAT_EQ(p->alpha1, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(p->alpha2, 1.0f);
    EXPECT_FLOAT_EQ(p->alpha3, 0.0f);
    EXPECT_TRUE(p->additive);
    EXPECT_EQ(p->life_min, 10);
    EXPECT_EQ(p->life_max, 20);
    EXPECT_FLOAT_EQ(p->yscale, 3);
    EXPECT_FLOAT_EQ(p->size_xmin, 0.5f);
    EXPECT_FLOAT_EQ(p->size_ywiggle, 7.5f);
    EXPECT_FLOAT_EQ(p->speed_wiggle, 4);
    EXPECT_FLOAT_EQ(p->grav_amount, 0.25f);
    EXPECT_FLOAT_EQ(p->grav_dir, 90);
    EXPECT_FLOAT_EQ(p->dir_incr, 12);
    EXPECT_FLOAT_EQ(p->ang_max, 21);
    EXPECT_TRUE(p->ang_relative);
    EXPECT_EQ(p->death_type, 1);
    EXPECT_EQ(p->death_number, -3);
    EXPECT_EQ(p->step_number, 2);
    // The hole makes no particle type, so the types of entries 0 and 2 have consecutive ids.
    EXPECT_EQ(ParticleEmitterTemplate_Get(2)->parttype, t->parttype + 1);

    ASSERT_EQ(ParticleSystemAsset_Count(), 3);
    EXPECT_FALSE(ParticleSystemAsset_IsValid(1));
    const ParticleSystemAsset* a = ParticleSystemAsset_Get(0);
    EXPECT_EQ(a->name.value_or(""), "ps_fire");
    EXPECT_EQ(a->xorigin, -4);
    EXPECT_EQ(a->yorigin, 7);
    EXPECT_EQ(a->newtoold, 1u);
    EXPECT_TRUE(a->global_space);
    EXPECT_EQ(a->emitters, (std::vector<int32_t>{0, 2, 1}));
    EXPECT_TRUE(a->owned_emitters.empty());
    EXPECT_FALSE(ParticleSystemAsset_Get(2)->name.has_value());
    // A system from the asset skips the empty template: emitters plain, spark.
    const int32_t system = ParticleSystem_CreateFromAsset(0, -1, false, -1, -1);
    // The asset lists 0 (spark), 2 (plain) and 1 (the hole), so the expected names run against the
    // order of the list.
    EXPECT_EQ(EmitterNames(system), (std::vector<std::string>{"plain", "spark"}));
}

TEST_F(ChunksTest, CorruptChunksNameTheChunkAndOffset)
{
    const std::vector<uint8_t> good = GameDataProject_Build(Project());
    ASSERT_EQ(Load(good), "");
    // Offsets are taken from the good image and stay valid for its copies, since a patch replaces
    // four bytes and moves nothing.
    const uint32_t psem = PayloadAt("PSEM");
    const uint32_t psys = PayloadAt("PSYS");
    // The payload has its count at +4 and the entry offsets from +8. Those offsets count from the
    // start of the image, so they can be used directly.
    const uint32_t firstEmitter = U32At(psem + 8);
    const uint32_t firstSystem = U32At(psys + 8);
    const uint32_t chunkEnd = psem + U32At(psem - 4);
    // Each case changes one word. Id 3 is the first beyond the three template slots, and
    // 0xFFFFFFFF reads as -1 when signed.
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
        const char* expected;
    } cases[] = {
        {"a lying emitter count", psem + 4, 0x40000000, "PSEM chunk at offset"},
        {"an emitter entry past the chunk", psem + 8, chunkEnd - 100, "PSEM chunk at offset"},
        {"an emitter offset past the image", psem + 8, 0xFFFFFF00, "PSEM chunk at offset"},
        {"an emitter name past the image", firstEmitter, 0xFFFFFFF0, "PSEM chunk at offset"},
        {"a lying system count", psys + 4, 1000, "PSYS chunk at offset"},
        {"a lying template count", firstSystem + 20, 0x10000000, "PSYS chunk at offset"},
        {"a template id out of range", firstSystem + 24, 3, "PSYS chunk at offset"},
        {"a negative template id", firstSystem + 28, 0xFFFFFFFF, "PSYS chunk at offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous load made; otherwise the zero counts below would see old
        // templates.
        Particle_Init();
        std::vector<uint8_t> bad = good;
        Put(bad, c.at, c.value);
        const std::string error = Load(std::move(bad));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A refused chunk makes nothing; templates read before it stay.
        if (std::string(c.expected).rfind("PSEM", 0) == 0) {
            EXPECT_EQ(ParticleEmitterTemplate_Count(), 0);
            EXPECT_EQ(ParticleType_SlotCount(), 0);
        } else {
            EXPECT_EQ(ParticleSystemAsset_Count(), 0);
        }
    }
    // An emitter without a name is read as one without a name.
    Particle_Init();
    std::vector<uint8_t> unnamed = good;
    // The first word of an emitter entry is the offset of its name. Zero means no name and is
    // accepted, unlike the wild offset in the cases above.
    Put(unnamed, firstEmitter, 0);
    ASSERT_EQ(Load(std::move(unnamed)), "");
    EXPECT_FALSE(ParticleEmitterTemplate_Get(0)->name.has_value());
}

} // namespace
} // namespace particle_test
