#pragma once
// Emitters and the particles they own: creation of particles, emission in
// a region with a shape and a distribution, delays and intervals. An
// emitter's id is its slot in its system's list; the same record serves as a
// template of a particle-system asset. Unknown systems, ids outside the list
// and emitters that do not exist are ignored unless said otherwise. Main
// thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ParticleSystem;

struct Particle {
    bool alive = false;
    int32_t parttype = 0;
    int32_t age = 0;
    int32_t life = 0;
    float x = 0, y = 0;
    float speed = 0, direction = 0, angle = 0;
    int32_t color_mode = 0;
    int32_t color_param[6] = {};
    int32_t color = 0;
    float alpha = 0;
    float xsize = 0, ysize = 0;
    int32_t start_frame = 0;
    float frame = 0;
    int32_t seed = 0;
};

// Region shapes and distributions.
constexpr int32_t ParticleRegion_Rectangle = 0;
constexpr int32_t ParticleRegion_Ellipse = 1;
constexpr int32_t ParticleRegion_Diamond = 2;
constexpr int32_t ParticleRegion_Line = 3;
constexpr int32_t ParticleDistribution_Linear = 0;
constexpr int32_t ParticleDistribution_Gaussian = 1;
constexpr int32_t ParticleDistribution_InvGaussian = 2;
// Time units of delays and intervals.
constexpr int32_t ParticleUnit_Seconds = 0;
constexpr int32_t ParticleUnit_Steps = 1;

// The most particles one emitter holds: a count from a script or a region's
// area could otherwise ask for billions of records. Creation beyond it is
// dropped.
constexpr int32_t ParticleEmitter_MaxParticles = 1 << 19;

struct ParticleEmitter {
    // Records [0, count) are the live particles, oldest first; the records
    // behind are kept for reuse, so the vector's size is the capacity.
    std::vector<Particle> particles;
    int32_t count = 0;
    bool exists = false;
    bool dying = false;
    std::optional<std::string> name;
    bool enabled = true;
    int32_t mode = -1; // -1 none, 0 stream, 1 burst
    float number = 0;
    bool relative = false;
    double delay_min = 0, delay_max = 0, delay_left = 0;
    int32_t delay_unit = ParticleUnit_Steps;
    double interval_min = 0, interval_max = 0, interval_left = 0;
    int32_t interval_unit = ParticleUnit_Steps;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int32_t distribution = ParticleDistribution_Linear;
    int32_t shape = ParticleRegion_Rectangle;
    int32_t parttype = 0;

    int32_t Capacity() const { return static_cast<int32_t>(particles.size()); }
};

// Live emitters of every system (made minus destroyed or freed).
int32_t ParticleEmitter_LiveCount();

// A value in [a, b) by the distribution (0 linear, 1 gaussian, 2 inverse
// gaussian); a when b - a <= 0.
float Particle_Random(float a, float b, int32_t distribution);

// The emitter of a system, null when the system or slot is missing (whether
// or not the emitter exists).
ParticleEmitter* ParticleEmitter_Get(int32_t system, int32_t emitter);

int32_t ParticleEmitter_Create(int32_t system);
void ParticleEmitter_Clear(int32_t system, int32_t emitter);
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_DestroyAll(int32_t system);
// Every emitter record freed outright and the list emptied.
void ParticleEmitter_FreeAll(ParticleSystem* system);
bool ParticleEmitter_Exists(int32_t system, int32_t emitter);
void ParticleEmitter_Enable(int32_t system, int32_t emitter, bool enabled);
void ParticleEmitter_SetRelative(int32_t system, int32_t emitter, bool relative);
void ParticleEmitter_SetRegion(int32_t system, int32_t emitter, float xmin, float xmax, float ymin, float ymax,
                               int32_t shape, int32_t distribution);
void ParticleEmitter_SetStream(int32_t system, int32_t emitter, int32_t type, float number);
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, float number);
void ParticleEmitter_SetDelay(int32_t system, int32_t emitter, double min, double max, int32_t unit);
void ParticleEmitter_SetInterval(int32_t system, int32_t emitter, double min, double max, int32_t unit);
void ParticleEmitter_RollDelay(ParticleEmitter& e);
void ParticleEmitter_RollInterval(ParticleEmitter& e);

// n particles of a type at (x, y) in an emitter; fixedColour >= 0 gives
// them that colour instead of the type's.
void Particle_Create(ParticleSystem* system, int32_t emitter, float x, float y, int32_t type, int64_t n,
                     int64_t fixedColour = -1);
void ParticleEmitter_BurstRegion(ParticleSystem* system, int32_t emitter, float x0, float y0, float w, float h,
                                 int32_t shape, int32_t distribution, int32_t type, float number);
// The emission part of a system update for one emitter.
void ParticleEmitter_Step(ParticleSystem* system, int32_t emitter);

void ParticleSystem_CreateParticles(int32_t system, float x, float y, int32_t type, int64_t n);
void ParticleSystem_CreateParticlesColour(int32_t system, float x, float y, int32_t type, int32_t colour,
                                          int64_t n);
void ParticleSystem_BurstAsset(int32_t system, float x, float y, int32_t asset);
void ParticleSystem_ClearParticles(int32_t system);
int32_t ParticleSystem_CountParticles(int32_t system);
