// Types, emitters and the per-step update: the cases the reference model
// does not reach (chances counted over many emissions, region shapes,
// timing, errors and bounds).

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Debug/Profiler_State.h"
#include "engine/Files/Particle/Particle_Update.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Particle/particle_test_support.h"

namespace particle_test {
namespace {

class EmittersTest : public ParticleWorldTest {
protected:
    void SetUp() override
    {
        ParticleWorldTest::SetUp();
        system_ = ParticleSystem_CreateOnLayer(-1, true);
        type_ = ParticleType_Create();
        emitter_ = ParticleEmitter_Create(system_);
    }

    ParticleEmitter& E() { return ParticleSystem_Get(system_)->emitters[static_cast<size_t>(emitter_)]; }
    int32_t BurstCount(float number)
    {
        const int32_t before = E().count;
        ParticleEmitter_Burst(system_, emitter_, type_, number);
        return E().count - before;
    }

    int32_t system_ = -1;
    int32_t type_ = -1;
    int32_t emitter_ = -1;
};

TEST_F(EmittersTest, TypeSettersAndTheirDefaults)
{
    ParticleType_SetAlpha2(type_, 1, 0);
    const ParticleType* t = ParticleType_Get(type_);
    EXPECT_FLOAT_EQ(t->alpha1, 1);
    EXPECT_FLOAT_EQ(t->alpha2, 0.5f);
    EXPECT_FLOAT_EQ(t->alpha3, 0);
    ParticleType_SetSprite(type_, 4, false, true, true);
    ParticleType_SetShape(type_, 9);
    EXPECT_EQ(t->sprite, -1);
    ParticleType_SetBlend(type_, true);
    ParticleType_SetColourHSV(type_, 1, 2, 3, 4, 5, 6);
    ParticleType_SetLife(type_, 3, 4);
    ParticleType_Clear(type_);
    // Clearing keeps the blend and colours 4-6, nothing else.
    EXPECT_TRUE(t->additive);
    EXPECT_EQ(t->color[3], 4);
    EXPECT_EQ(t->color[0], 0xFFFFFF);
    EXPECT_EQ(t->color_mode, 0);
    EXPECT_EQ(t->life_min, 100);
    EXPECT_EQ(t->shape, 0);
    // Ids that name nothing are ignored.
    ParticleType_SetLife(type_ + 5, 1, 1);
    ParticleType_SetLife(-1, 1, 1);
    ParticleType_Destroy(type_);
    EXPECT_EQ(ParticleType_Create(), type_);
    EXPECT_EQ(ParticleType_Stats().live, 1);
}

TEST_F(EmittersTest, NumbersOfAnEmission)
{
    ParticleEmitter_SetRegion(system_, emitter_, 0, 100, 0, 100, 0, 0);
    // Relative: 100 x 100 x 10 x 0.00003 is exactly 3 in single precision.
    ParticleEmitter_SetRelative(system_, emitter_, true);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(BurstCount(10), 3);
    ParticleEmitter_SetRelative(system_, emitter_, false);
    int32_t twos = 0, threes = 0, ones = 0;
    for (int i = 0; i < 2000; ++i) {
        const int32_t n = BurstCount(2.5f);
        ASSERT_TRUE(n == 2 || n == 3) << n;
        (n == 2 ? twos : threes) += 1;
    }
    EXPECT_GT(twos, 800);
    EXPECT_GT(threes, 800);
    for (int i = 0; i < 4000; ++i) ones += BurstCount(-4);
    EXPECT_GT(ones, 800); // about 1000: one in four
    EXPECT_LT(ones, 1200);
    // Between -1 and 0 there is no chance to draw: nothing, and no draw.
    RandomState before, after;
    Random_SaveState(before);
    EXPECT_EQ(BurstCount(-0.5f), 0);
    Random_SaveState(after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    // Counts from scripts or huge regions stop at the emitter's bound.
    const int32_t room = ParticleEmitter_MaxParticles - E().count;
    EXPECT_EQ(BurstCount(3e9f), room);
    EXPECT_EQ(E().count, ParticleEmitter_MaxParticles);
    EXPECT_EQ(BurstCount(5), 0);
    EXPECT_EQ(BurstCount(std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(BurstCount(-std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(BurstCount(std::numeric_limits<float>::quiet_NaN()), 0);
    Particle_Create(ParticleSystem_Get(system_), emitter_, 0, 0, type_, INT64_MAX);
    EXPECT_EQ(E().count, ParticleEmitter_MaxParticles);
    EXPECT_LE(E().Capacity(), ParticleEmitter_MaxParticles + 100);
}

TEST_F(EmittersTest, RegionShapesPlaceParticlesInsideThem)
{
    struct Case {
        int32_t shape, distribution;
    };
    for (const Case c : {Case{1, 0}, Case{1, 1}, Case{1, 2}, Case{2, 0}, Case{2, 2}, Case{3, 0}, Case{3, 2}}) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.shape << " distribution " << c.distribution);
        ParticleSystem_ClearParticles(system_);
        ParticleEmitter_SetRegion(system_, emitter_, 100, 300, 50, 150, c.shape, c.distribution);
        BurstCount(500);
        for (int32_t i = 0; i < E().count; ++i) {
            const Particle& p = E().particles[static_cast<size_t>(i)];
            const double u = (p.x - 100) / 200.0, v = (p.y - 50) / 100.0;
            ASSERT_GE(u, 0);
            ASSERT_LE(u, 1);
            if (c.shape == 1) {
                ASSERT_LE((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5), 0.25 + 1e-6);
            } else if (c.shape == 2) {
                ASSERT_LE(std::fabs(u - 0.5) + std::fabs(v - 0.5), 0.5 + 1e-6);
            } else {
                ASSERT_NEAR(u, v, 1e-5); // the diagonal
            }
        }
    }
}

TEST_F(EmittersTest, DelaysIntervalsAndDyingEmitters)
{
    ParticleType_SetLife(type_, 1000, 1000);
    // A delay of 10 steps in burst mode bursts once, on the 10th update.
    ParticleEmitter_SetStream(system_, emitter_, type_, 4);
    E().mode = 1;
    ParticleEmitter_SetDelay(system_, emitter_, 10, 10, ParticleUnit_Steps);
    for (int step = 1; step <= 30; ++step) {
        ParticleSystem_Update(system_);
        EXPECT_EQ(Count(system_), step < 10 ? 0 : 4) << "step " << step;
    }
    // A stream with the default interval bursts every step.
    ParticleEmitter_Clear(system_, emitter_);
    ParticleEmitter_SetStream(system_, emitter_, type_, 1);
    ParticleSystem_Update(system_);
    EXPECT_EQ(Count(system_), 5);
    // An interval of 0.05 s at 60 steps a second: every third or fourth step.
    ParticleEmitter_SetInterval(system_, emitter_, 0.05, 0.05, ParticleUnit_Seconds);
    for (int step = 0; step < 60; ++step) ParticleSystem_Update(system_);
    EXPECT_GE(Count(system_), 5 + 15);
    EXPECT_LE(Count(system_), 5 + 21);

    // A destroyed emitter keeps its particles until they die; a new one
    // takes another slot meanwhile, and the slot is free once it is empty.
    ParticleType_SetLife(type_, 3, 3);
    ParticleSystem_ClearParticles(system_);
    BurstCount(5);
    ParticleEmitter_Destroy(system_, emitter_);
    EXPECT_FALSE(ParticleEmitter_Exists(system_, emitter_));
    EXPECT_EQ(ParticleEmitter_LiveCount(), 0);
    EXPECT_EQ(ParticleEmitter_Create(system_), emitter_ + 1);
    ParticleSystem_Update(system_);
    EXPECT_EQ(E().count, 5);
    EXPECT_TRUE(E().dying);
    ParticleSystem_Update(system_);
    ParticleSystem_Update(system_);
    EXPECT_EQ(E().count, 0);
    EXPECT_FALSE(E().dying);
    EXPECT_EQ(ParticleEmitter_Create(system_), emitter_);
    EXPECT_EQ(ParticleEmitter_LiveCount(), 2);
}

TEST_F(EmittersTest, AgeingSpawnsAndTheirLimits)
{
    const int32_t child = ParticleType_Create();
    ParticleType_SetLife(child, 50, 50);
    // Life 1: dies in the first update.
    ParticleType_SetLife(type_, 1, 1);
    ParticleType_SetDeath(type_, -3, child);
    int32_t children = 0;
    for (int i = 0; i < 3000; ++i) {
        ParticleSystem_ClearParticles(system_);
        BurstCount(1);
        Particle_Age(ParticleSystem_Get(system_), emitter_);
        children += E().count;
    }
    EXPECT_GT(children, 800); // about 1000: one death in three
    EXPECT_LT(children, 1200);

    // A step number of 0 with the own type is no error.
    ParticleType_SetLife(type_, 10, 10);
    ParticleType_SetStep(type_, 0, type_);
    ParticleSystem_ClearParticles(system_);
    BurstCount(3);
    ParticleSystem_Update(system_);
    EXPECT_EQ(E().count, 3);

    // Spawning the own type each step is an error. The pass ends with its
    // records compacted, and the profiler's sections stay balanced.
    Profiler::Init(nullptr, 0);
    Profiler::SetEnabled(true);
    Profiler::BeginFrame();
    Profiler::BeginStep();
    const int32_t depth = g_Profiler.stack.count;
    ParticleSystem_ClearParticles(system_);
    ParticleType_SetDeath(type_, 0, 0);
    ParticleType_SetLife(type_, 1, 1);
    BurstCount(2); // these die in the pass; the next three step-spawn
    ParticleType_SetLife(type_, 10, 10);
    BurstCount(3);
    ParticleType_SetStep(type_, 1, type_);
    std::string message;
    try {
        ParticleSystem_UpdateAll();
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    EXPECT_NE(message.find("Error: a particle cannot spawn another of the same type"), std::string::npos) << message;
    EXPECT_EQ(g_Profiler.stack.count, depth);
    Profiler::EndStep();
    Profiler::EndFrame();
    Profiler::Shutdown();
    EXPECT_EQ(E().count, 3);
    for (int32_t i = 0; i < E().count; ++i) EXPECT_TRUE(E().particles[static_cast<size_t>(i)].alive);

    // A type that dies at birth and spawns itself stops after its bound.
    ParticleType_SetStep(type_, 0, 0);
    ParticleType_SetLife(type_, 0, 0);
    ParticleType_SetDeath(type_, 1, type_);
    ParticleSystem_ClearParticles(system_);
    BurstCount(1);
    Particle_Age(ParticleSystem_Get(system_), emitter_);
    EXPECT_EQ(E().count, 0);
    EXPECT_GE(E().Capacity(), Particle_MaxSelfSpawnsPerPass);
}

TEST_F(EmittersTest, MotionUnderGravityKeepsItsDirectionInRange)
{
    ParticleType_SetLife(type_, 100, 100);
    ParticleType_SetSpeed(type_, 2, 2, 0, 0);
    ParticleType_SetGravity(type_, 0.5f, 270);
    BurstCount(1);
    float lastX = E().particles[0].x, lastY = E().particles[0].y;
    for (int step = 0; step < 40; ++step) {
        ParticleSystem_Update(system_);
        const Particle& p = E().particles[0];
        EXPECT_GE(p.direction, 0);
        EXPECT_LT(p.direction, 360);
        EXPECT_GT(p.x, lastX); // moves right
        EXPECT_GT(p.y, lastY); // and falls
        lastX = p.x;
        lastY = p.y;
    }
    // Particles of a destroyed type still age but stay put.
    ParticleSystem_ClearParticles(system_);
    BurstCount(1);
    const float x = E().particles[0].x;
    ParticleType_Destroy(type_);
    ParticleSystem_Update(system_);
    EXPECT_EQ(E().particles[0].age, 1);
    EXPECT_EQ(E().particles[0].x, x);
}

TEST_F(EmittersTest, ParticlesOfASystemAndItsMessages)
{
    // The first enabled emitter takes them, else a new one.
    ParticleEmitter_Enable(system_, emitter_, false);
    ParticleSystem_CreateParticlesColour(system_, 5, 6, type_, 0x123456, 3);
    const ParticleSystem* s = ParticleSystem_Get(system_);
    ASSERT_EQ(s->emitters.size(), 2u);
    EXPECT_EQ(s->emitters[1].count, 3);
    EXPECT_EQ(s->emitters[1].particles[0].color, 0x123456);
    EXPECT_EQ(s->emitters[1].particles[0].color_mode, 0);
    EXPECT_EQ(Count(system_), 3);
    RuntimeTest::BeginLogCapture();
    ParticleSystem_CreateParticles(system_ + 7, 0, 0, type_, 1);
    ParticleSystem_CreateParticles(system_, 0, 0, type_ + 9, 1);
    ParticleEmitter_SetStream(system_, 99, type_, 1);
    ParticleSystem_BurstAsset(system_, 0, 0, 42);
    RuntimeTest::EndLogCapture();
    for (const char* text : {"part_particles_create :: particle system does not exist!",
                             "part_particles_create :: particle type does not exist!",
                             "part_emitter_stream :: specified emitter does not exist",
                             "part_particles_burst :: particle system asset does not exist!"}) {
        EXPECT_NE(RuntimeTest::Logged.find(text), std::string::npos) << text;
    }
    ParticleSystem_ClearParticles(system_);
    EXPECT_EQ(Count(system_), 0);
}

} // namespace
} // namespace particle_test
