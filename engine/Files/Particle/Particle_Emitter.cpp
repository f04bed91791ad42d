// Emitters, particle creation and emission in a region.

#include "engine/Files/Particle/Particle_Emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Particle/Particle_Update.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"

namespace {

// Records reserved beyond a growth's need, so a stream grows in steps.
constexpr int32_t kCapacitySlack = 100;
// The relative emitter's particles per square pixel, as single precision has it.
constexpr float kRelativeDensity = 0.00003f;
constexpr double kRadiansToDegrees = 57.2957763671875;

// Counts emitters that exist, over all systems. Creating adds one, destroying or freeing takes one
// away; a destroyed emitter that still has particles is no longer counted.
int32_t LiveEmitters = 0;

float Random1()
{
    return static_cast<float>(Random_Real(1.0));
}

// A random whole below k; k < 1 leaves nothing to draw from, which counts as 0.
int32_t RandomBelow(int64_t k)
{
    if (k < 1) return 0;
    // The range is cut to what the 32-bit generator call can take.
    return static_cast<int32_t>(Random_Int(static_cast<int32_t>(std::min<int64_t>(k, INT32_MAX))));
}

// low + random(1) x (high - low), or low for an empty or reversed range.
double Uniform(double low, double high)
{
    return high - low > 0 ? low + Random_Real(1.0) * (high - low) : low;
}

// Makes room for n more records and keeps at least one spare. With 50 used of 100 and n of 60 the
// need is 110, so the list becomes 210 long. Growing moves the records, so a reference to a
// particle must not be held across this call.
void GrowFor(ParticleEmitter& e, int64_t n)
{
    const int64_t need = int64_t{e.count} + n;
    if (need < e.Capacity()) return;
    const int64_t capacity = std::min<int64_t>(need + kCapacitySlack, ParticleEmitter_MaxParticles + kCapacitySlack);
    // Near the particle limit the cut capacity may be no larger than the present one; resizing
    // then could shrink the list and lose records.
    if (capacity > e.Capacity()) e.particles.resize(static_cast<size_t>(capacity));
}

// Stricter than ParticleEmitter_Get: a destroyed slot counts as missing even while its particles
// live on.
ParticleEmitter* LiveEmitter(int32_t system, int32_t emitter)
{
    ParticleEmitter* e = ParticleEmitter_Get(system, emitter);
    return e != nullptr && e->exists ? e : nullptr;
}

double StepDelta(int32_t unit)
{
    // Delays and intervals count down by one in steps, otherwise by the frame's time scaled by a
    // millionth, so 16667 takes off about 0.0167.
    if (unit == ParticleUnit_Steps) return 1.0;
    return static_cast<float>(static_cast<double>(MainLoop_GetDeltaTime()) * 0.000001);
}

void Roll(double min, double max, int32_t unit, double* left)
{
    // The two limits may come in either order. In steps, 10 and 4 give lo 4 and range 6, so the
    // result is a whole step count from 4 to 9; the upper limit itself is not drawn.
    const double lo = std::min(min, max);
    const double range = std::max(min, max) - lo;
    // Written as a negation so that a range that is not a number is caught here too and does not
    // reach the random draw.
    if (!(range > 0)) {
        *left = lo;
    } else if (unit == ParticleUnit_Steps) {
        // A range below one step has no whole step to draw: the delay is lo.
        *left = lo + RandomBelow(Real_ToInt64Saturated(range));
    } else {
        *left = lo + Random_Real(range);
    }
}

} // namespace

int32_t ParticleEmitter_LiveCount()
{
    return LiveEmitters;
}

float Particle_Random(float a, float b, int32_t distribution)
{
    // An empty or reversed range returns before any random number is used, so it does not move the
    // random sequence on.
    if (b - a <= 0) return a;
    if (distribution == ParticleDistribution_Gaussian || distribution == ParticleDistribution_InvGaussian) {
        float g = 0;
        do {
            // Rejection sampling of a bell curve cut off at 3 either side: a candidate g is kept
            // with chance exp(-g*g/2), so values near 0 are kept most often and the loop may run
            // several times.
            g = (Random1() - 0.5f) * 6.0f;
        } while (!(std::exp(-(g * g) * 0.5f) > Random1()));
        float t = g + 3.0f;
        // The inverse form swaps the two halves, which moves the peak from the middle to both
        // ends. For g = -1 the bell gives t = 2, a third of the way along the range; the inverse
        // gives t = 5, five sixths of the way.
        if (distribution == ParticleDistribution_InvGaussian) t = g < 0 ? g + 6.0f : g;
        return a + t * 0.16666667f * (b - a);
    }
    return static_cast<float>(a + Random_Real(1.0) * static_cast<double>(b - a));
}

// Tests the range only, so the slot may hold a destroyed emitter. The pointer is good until the
// system's emitter list grows or is cleared.
ParticleEmitter* ParticleEmitter_Get(int32_t system, int32_t emitter)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size()) return nullptr;
    return &s->emitters[static_cast<size_t>(emitter)];
}

int32_t ParticleEmitter_Create(int32_t system)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) return -1;
    size_t slot = 0;
    while (slot < s->emitters.size() && (s->emitters[slot].exists || s->emitters[slot].dying)) ++slot;
    // Growing the list moves the emitters, so pointers and references taken before this call must
    // be fetched again.
    if (slot == s->emitters.size()) s->emitters.emplace_back();
    const int32_t id = static_cast<int32_t>(slot);
    // Has to be set before the clear below, which ignores an emitter that does not exist.
    s->emitters[slot].exists = true;
    ParticleEmitter_Clear(system, id);
    ++LiveEmitters;
    return id;
}

void ParticleEmitter_Clear(int32_t system, int32_t emitter)
{
    ParticleEmitter* e = LiveEmitter(system, emitter);
    if (e == nullptr) return;
    // The particles stay: clearing resets the settings only.
    ParticleEmitter fresh;
    // Particles and count move over as a pair; the count says how many records of the list are in
    // use.
    fresh.particles = std::move(e->particles);
    fresh.count = e->count;
    fresh.exists = true;
    *e = std::move(fresh);
}

void ParticleEmitter_Destroy(int32_t system, int32_t emitter)
{
    ParticleEmitter* e = LiveEmitter(system, emitter);
    if (e == nullptr) return;
    e->name.reset();
    e->exists = false;
    // The particles are kept to live out their time. The slot stays reserved until
    // ParticleEmitter_Step finds it empty, so a new emitter does not inherit them.
    e->dying = true;
    // Runs once per emitter, since a second destroy is turned away by LiveEmitter above.
    --LiveEmitters;
}

void ParticleEmitter_DestroyAll(int32_t system)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) return;
    for (size_t i = s->emitters.size(); i-- > 0;) ParticleEmitter_Destroy(system, static_cast<int32_t>(i));
}

void ParticleEmitter_FreeAll(ParticleSystem* system)
{
    if (system == nullptr) return;
    for (const ParticleEmitter& e : system->emitters) {
        // Emitters that were destroyed earlier have already been taken off the count.
        if (e.exists) --LiveEmitters;
    }
    system->emitters.clear();
    system->emitters.shrink_to_fit();
}

bool ParticleEmitter_Exists(int32_t system, int32_t emitter)
{
    return LiveEmitter(system, emitter) != nullptr;
}

void ParticleEmitter_Enable(int32_t system, int32_t emitter, bool enabled)
{
    // Switching off stops bursts and also hides the emitter's particles, as ParticleSystem_Draw
    // skips it.
    if (ParticleEmitter* e = LiveEmitter(system, emitter)) e->enabled = enabled;
}

void ParticleEmitter_SetRelative(int32_t system, int32_t emitter, bool relative)
{
    if (ParticleEmitter* e = LiveEmitter(system, emitter)) e->relative = relative;
}

void ParticleEmitter_SetRegion(int32_t system, int32_t emitter, float xmin, float xmax, float ymin, float ymax,
                               int32_t shape, int32_t distribution)
{
    ParticleEmitter* e = LiveEmitter(system, emitter);
    if (e == nullptr) return;
    e->xmin = xmin;
    e->xmax = xmax;
    e->ymin = ymin;
    e->ymax = ymax;
    e->shape = shape;
    e->distribution = distribution;
}

// Stores what to emit and emits nothing itself; ParticleEmitter_Step hands both values to
// ParticleEmitter_Burst when a delay or interval runs out.
void ParticleEmitter_SetStream(int32_t system, int32_t emitter, int32_t type, float number)
{
    if (ParticleSystem_Get(system) == nullptr) {
        DebugConsole.Output("part_emitter_stream :: particle system does not exist!\n");
        return;
    }
    ParticleEmitter* e = ParticleEmitter_Get(system, emitter);
    if (e == nullptr) {
        DebugConsole.Output("part_emitter_stream :: specified emitter does not exist\n");
        return;
    }
    e->parttype = type;
    e->number = number;
}

void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, float number)
{
    ParticleEmitter* e = LiveEmitter(system, emitter);
    if (e == nullptr || !e->enabled) return;
    // The region is passed on as a corner with a width and height. A reversed region gives a
    // negative width, and points still fall between its two edges.
    ParticleEmitter_BurstRegion(ParticleSystem_Get(system), emitter, e->xmin, e->ymin, e->xmax - e->xmin,
                                e->ymax - e->ymin, e->shape, e->distribution, type, number);
}

void ParticleEmitter_RollDelay(ParticleEmitter& e)
{
    Roll(e.delay_min, e.delay_max, e.delay_unit, &e.delay_left);
}

void ParticleEmitter_RollInterval(ParticleEmitter& e)
{
    Roll(e.interval_min, e.interval_max, e.interval_unit, &e.interval_left);
}

void ParticleEmitter_SetDelay(int32_t system, int32_t emitter, double min, double max, int32_t unit)
{
    ParticleEmitter* e = LiveEmitter(system, emitter);
    if (e == nullptr) return;
    e->delay_min = min;
    e->delay_max = max;
    e->delay_unit = unit;
    // Rolled at once, so a delay already running is replaced. The unit must be stored before this,
    // as it decides between whole steps and fractions.
    ParticleEmitter_RollDelay(*e);
}

void ParticleEmitter_SetInterval(int32_t system, int32_t emitter, double min, double max, int32_t unit)
{
    ParticleEmitter* e = LiveEmitter(system, emitter);
    if (e == nullptr) return;
    e->interval_min = min;
    e->interval_max = max;
    e->interval_unit = unit;
    ParticleEmitter_RollInterval(*e);
}

// ---- creation ---------------------------------------------------------------------------

void Particle_Create(ParticleSystem* system, int32_t emitter, float x, float y, int32_t type, int64_t n,
                     int64_t fixedColour)
{
    if (system == nullptr || emitter < 0 || static_cast<size_t>(emitter) >= system->emitters.size()) return;
    // Indexed, never held: the emitter list does not change here, but the
    // particle vector does.
    ParticleEmitter& e = system->emitters[static_cast<size_t>(emitter)];
    // The emitter's limit is applied by cutting the request: what does not fit is dropped without
    // a message.
    n = std::min<int64_t>(n, int64_t{ParticleEmitter_MaxParticles} - e.count);
    GrowFor(e, std::max<int64_t>(n, 0));
    const ParticleType* t = ParticleType_Get(type);
    if (n <= 0 || t == nullptr) return;
    // The angle of the system's matrix, added to the direction below. Particles in global space
    // are drawn without that matrix, so the turn has to go into their flight at birth.
    const float rotation =
        system->global_space ? static_cast<float>(std::atan2(static_cast<double>(system->matrix[1][0]),
                                                             static_cast<double>(system->matrix[0][0])) *
                                                  kRadiansToDegrees)
                             : 0.0f;
    for (int64_t i = 0; i < n; ++i) {
        Particle& p = e.particles[static_cast<size_t>(e.count)];
        // The record may have been used by an earlier particle, so it is reset before it is
        // filled.
        p = Particle{};
        p.x = x;
        p.y = y;
        p.alive = true;
        p.parttype = type;
        p.speed = static_cast<float>(Uniform(t->speed_min, t->speed_max));
        p.direction = static_cast<float>(Uniform(t->dir_min, t->dir_max));
        p.angle = static_cast<float>(Uniform(t->ang_min, t->ang_max));
        p.life = Real_ToInt32(Uniform(t->life_min, t->life_max));
        p.age = 0;
        p.color_mode = t->color_mode;
        // The mode and its six parameters are copied into the particle before
        // Particle_UpdateColour works out the first colour from them.
        for (int k = 0; k < 6; ++k) p.color_param[k] = t->color[k];
        Particle_UpdateColour(p);
        p.alpha = t->alpha1;
        // One random number serves both axes, so the shape keeps its proportions: for widths 1 to
        // 2 and heights 2 to 4, r = 0.5 gives 1.5 by 3.
        const float r = Random1();
        p.xsize = t->size_xmin + (t->size_xmax - t->size_xmin) * r;
        p.ysize = t->size_ymin + (t->size_ymax - t->size_ymin) * r;
        // A random start is drawn without regard to the picture's frame count, so it can lie far
        // beyond the last frame.
        p.start_frame = t->random ? RandomBelow(10000) : t->frame;
        p.frame = static_cast<float>(p.start_frame);
        if (system->global_space) p.direction += rotation;
        p.seed = RandomBelow(100000);
        // A value of 0 or more overrides the type's colour. Mode and first parameter change along
        // with it, or the particle would keep the type's colour mode. Coming last, it leaves the
        // random draws the same with or without a fixed colour.
        if (fixedColour >= 0) {
            p.color_mode = 0;
            p.color_param[0] = p.color = static_cast<int32_t>(fixedColour);
        }
        ++e.count;
    }
}

void ParticleEmitter_BurstRegion(ParticleSystem* system, int32_t emitter, float x0, float y0, float w, float h,
                                 int32_t shape, int32_t distribution, int32_t type, float number)
{
    if (system == nullptr || emitter < 0 || static_cast<size_t>(emitter) >= system->emitters.size()) return;
    ParticleEmitter& e = system->emitters[static_cast<size_t>(emitter)];
    // The number becomes a density: a region of 200 by 100 with number 50 asks for 20000 x 50 x
    // 0.00003 = 30 particles.
    if (e.relative) number = w * h * number * kRelativeDensity;
    if (number < 0) {
        // -k emits one particle with chance 1 in k; between -1 and 0 there is
        // no chance to draw, so nothing is emitted.
        const int64_t k = -std::max<int64_t>(Real_ToInt64Saturated(number), -INT64_MAX);
        if (k < 1 || RandomBelow(k) != 0) return;
        number = 1;
    }
    int64_t m = Real_ToInt64Saturated(number);
    const float fraction = number - static_cast<float>(m);
    // The fraction is the chance of one more: 2.25 emits two particles and, one time in four, a
    // third. On average the requested number comes out.
    if (fraction > 0 && m < INT64_MAX && Random1() <= fraction) ++m;
    m = std::min<int64_t>(m, int64_t{ParticleEmitter_MaxParticles} - e.count);
    if (m <= 0) return;
    // Makes room for the whole batch at once, so the single creations in the loop below do not
    // grow the list again.
    GrowFor(e, m);

    // The region as a corner and two edges: a point is the corner plus u times the first edge plus
    // v times the second, with u and v from 0 to 1.
    float X0 = x0, Y0 = y0, ux = w, uy = 0, vx = 0, vy = h;
    if (system->global_space) {
        const float(&mx)[4][4] = system->matrix;
        // In global space the draw offset and matrix are applied now, at birth. With a scale of 2
        // and a shift of 100, a corner at 10 lands at 120 and a width of 5 becomes 10; edges are
        // lengths, so they take no shift.
        const float cx = x0 + system->xdraw, cy = y0 + system->ydraw;
        X0 = cx * mx[0][0] + cy * mx[1][0] + mx[3][0];
        Y0 = cx * mx[0][1] + cy * mx[1][1] + mx[3][1];
        ux = w * mx[0][0];
        uy = w * mx[0][1];
        vx = h * mx[1][0];
        vy = h * mx[1][1];
    }
    for (int64_t i = 0; i < m; ++i) {
        float u = 0, v = 0;
        for (;;) {
            u = Particle_Random(0, 1, distribution);
            v = Particle_Random(0, 1, distribution);
            // Drawn on both axes, the inverse bell would crowd points into the four corners.
            // Making one axis even, picked by a coin toss, spreads them along the edges. A line
            // uses just u and needs no such step.
            if (distribution == ParticleDistribution_InvGaussian && shape != ParticleRegion_Line) {
                if (Random1() < 0.5f) {
                    u = Random1();
                } else {
                    v = Random1();
                }
            }
            // Points outside the shape are drawn again, which keeps the distribution inside it. In
            // the unit square the ellipse is a circle of radius 0.5: at (0.9, 0.9) the sum is
            // 0.32, above 0.25, so that point is refused.
            if (shape == ParticleRegion_Ellipse && (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) > 0.25f) continue;
            if (shape == ParticleRegion_Diamond && std::fabs(u - 0.5f) + std::fabs(v - 0.5f) > 0.5f) continue;
            break;
        }
        // Ties both axes together, so the points lie on the diagonal from the region's first
        // corner to the opposite one.
        if (shape == ParticleRegion_Line) v = u;
        Particle_Create(system, emitter, X0 + ux * u + vx * v, Y0 + uy * u + vy * v, type, 1);
    }
}

// One step of an emitter: the delay first, then the interval. The caller must pass a system and an
// index that exist, as neither is tested here.
void ParticleEmitter_Step(ParticleSystem* system, int32_t emitter)
{
    ParticleEmitter& e = system->emitters[static_cast<size_t>(emitter)];
    if (e.delay_left > 0) {
        e.delay_left -= StepDelta(e.delay_unit);
        // The end of the delay makes the first burst. The return below holds the interval back
        // until the next step.
        if (e.delay_left <= 0) ParticleEmitter_Burst(system->id, emitter, e.parttype, e.number);
        return;
    }
    // In mode 1 the interval part is skipped, so the burst that ends the delay is the only one
    // made here.
    if (e.mode != 1) {
        e.interval_left -= StepDelta(e.interval_unit);
        if (e.interval_left <= 0) {
            ParticleEmitter_Burst(system->id, emitter, e.parttype, e.number);
            // The new interval replaces what is left and does not carry over time overrun, so
            // there is at most one burst a step. An interval of 0 bursts on each step.
            ParticleEmitter_RollInterval(system->emitters[static_cast<size_t>(emitter)]);
        }
    }
    ParticleEmitter& after = system->emitters[static_cast<size_t>(emitter)];
    // Once the last particle is gone, ParticleEmitter_Create may use the slot again.
    if (after.count == 0) after.dying = false;
}

// ---- particles in a system ------------------------------------------------------------------

namespace {

void CreateInFirstEmitter(int32_t system, float x, float y, int32_t type, int64_t n, int64_t colour)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) {
        DebugConsole.Output("part_particles_create :: particle system does not exist!\n");
        return;
    }
    if (!ParticleType_Exists(type)) {
        DebugConsole.Output("part_particles_create :: particle type does not exist!\n");
        return;
    }
    int32_t target = -1;
    for (size_t i = 0; i < s->emitters.size() && target < 0; ++i) {
        // Takes the first emitter that can show the particles. Destroyed ones are passed over even
        // while their remaining particles live.
        if (s->emitters[i].enabled && s->emitters[i].exists) target = static_cast<int32_t>(i);
    }
    // May grow the emitter list, which is why an index is kept here; Particle_Create looks the
    // emitter up afresh.
    if (target < 0) target = ParticleEmitter_Create(system);
    Particle_Create(s, target, x, y, type, n, colour);
}

} // namespace

void ParticleSystem_CreateParticles(int32_t system, float x, float y, int32_t type, int64_t n)
{
    // -1 stands for no fixed colour, so the particles take the colours of their type.
    CreateInFirstEmitter(system, x, y, type, n, -1);
}

void ParticleSystem_CreateParticlesColour(int32_t system, float x, float y, int32_t type, int32_t colour, int64_t n)
{
    // Made unsigned before it is widened, so a colour with its top bit set stays positive.
    // Otherwise -1 would be read as no fixed colour.
    CreateInFirstEmitter(system, x, y, type, n, static_cast<uint32_t>(colour));
}

void ParticleSystem_BurstAsset(int32_t system, float x, float y, int32_t asset)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) {
        DebugConsole.Output("part_particles_burst :: particle system does not exist!\n");
        return;
    }
    const ParticleSystemAsset* a = ParticleSystemAsset_Get(asset);
    if (a == nullptr) {
        DebugConsole.Output("part_particles_burst :: particle system asset does not exist!\n");
        return;
    }
    // The emitters that will take the asset's bursts, one per template. Enabled ones come first
    // and new ones are made for the rest; surplus emitters are left alone.
    std::vector<int32_t> targets;
    for (size_t i = 0; i < s->emitters.size(); ++i) {
        if (s->emitters[i].enabled) targets.push_back(static_cast<int32_t>(i));
    }
    const size_t m = a->emitters.size();
    while (targets.size() < m) targets.push_back(ParticleEmitter_Create(system));
    for (size_t k = 0; k < m; ++k) {
        // An empty or missing template bursts nothing.
        const ParticleEmitter* t = ParticleEmitterTemplate_Get(a->emitters[m - 1 - k]);
        if (t == nullptr || !t->enabled) continue;
        // The template's region is moved by x and y. Its own type and number are used, while the
        // limit and the relative setting come from the target emitter.
        ParticleEmitter_BurstRegion(s, targets[k], t->xmin + x, t->ymin + y, t->xmax - t->xmin, t->ymax - t->ymin,
                                    t->shape, t->distribution, t->parttype, t->number);
    }
}

void ParticleSystem_ClearParticles(int32_t system)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) return;
    for (ParticleEmitter& e : s->emitters) {
        e.particles.clear();
        e.particles.shrink_to_fit();
        // Count and list must be emptied together, because the count is used to index the list.
        // Emitters and their settings stay.
        e.count = 0;
    }
}

int32_t ParticleSystem_CountParticles(int32_t system)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) return 0;
    // Summed in 64 bits and cut to the largest 32-bit value, so many full emitters cannot wrap the
    // result to a negative number.
    int64_t total = 0;
    for (const ParticleEmitter& e : s->emitters) total += e.count;
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}
