// The engine's particle update against a plain structure-of-arrays model of
// the creation, emission and per-step rules, fed the same random draws: the
// generator's state is saved before each step, the engine steps, the state
// is put back and the model steps; both must end on the same state and hold
// the same particles, bit for bit, for 300 steps.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Particle/Particle_Update.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"

namespace {

// ---- the model -------------------------------------------------------------------------

struct ModelType {
    // AddType hands this to the engine type, but no model rule reads it, so it has no effect on a
    // particle's motion, colour or draws.
    int32_t shape = 0;
    float sxmin = 1, sxmax = 1, symin = 1, symax = 1, sxinc = 0, syinc = 0;
    int32_t lifeMin = 100, lifeMax = 100;
    // A number of zero spawns nothing, a positive one spawns that many, and a negative one is the
    // odds of a single spawn, as Spawns works out.
    int32_t deathType = 0, deathNumber = 0, stepType = 0, stepNumber = 0;
    float spMin = 0, spMax = 0, spInc = 0, spWig = 0;
    float drMin = 0, drMax = 0, drInc = 0, drWig = 0;
    // Directions are in degrees, counter-clockwise, while y grows downwards, so 270 pulls a
    // particle towards larger y.
    float grav = 0, gravDir = 270;
    float anMin = 0, anMax = 0, anInc = 0;
    int32_t mode = 0;
    // The mode decides how the six slots are read: one colour for mode 0, two to blend for 1 and
    // 5, three for 2, and three low/high pairs, one per channel, for 3 and 4.
    int32_t c[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
    float a1 = 1, a2 = 1, a3 = 1;
};

// One emitter's particles, one array per field.
struct ModelParticles {
    // A particle that dies is only flagged here and stays in place until Compact, so indices hold
    // while the ageing loop is still walking the arrays.
    std::vector<uint8_t> alive;
    std::vector<int32_t> type, age, life, mode, colour, seed, startFrame;
    std::vector<float> x, y, speed, dir, angle, alpha, xs, ys, frame;
    std::vector<std::array<int32_t, 6>> params;
    // Every array must have the same length for this to stand for all of them; Make appends to
    // each one and Compact rebuilds each one.
    size_t Count() const { return x.size(); }
};

struct ModelEmitter {
    ModelParticles p;
    // Mode 1 bursts only when its delay runs out; any other value also bursts each time the
    // interval runs out.
    int32_t mode = -1;
    float number = 0;
    bool relative = false;
    double delayMin = 0, delayMax = 0, delayLeft = 0;
    // Unit 1 counts the time left in steps; any other value counts it in seconds.
    int32_t delayUnit = 1;
    double intervalMin = 0, intervalMax = 0, intervalLeft = 0;
    int32_t intervalUnit = 1;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    // For dist, 0 is even, 1 favours the middle and 2 the edges. For shape, 1 is an ellipse, 2 a
    // diamond, 3 a line, and anything else the full rectangle.
    int32_t dist = 0, shape = 0, type = 0;
};

struct ModelSystem {
    std::vector<ModelEmitter> emitters;
    bool global = false;
    float xdraw = 0, ydraw = 0, xorigin = 0, yorigin = 0, angle = 0;
    // The first two rows are where the x and y axes land after rotation, and m30 and m31 are the
    // shift. Step refills them before anything is emitted.
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, m30 = 0, m31 = 0;
};

// The index is the engine's type id, so types are only appended, in step with ParticleType_Create.
// Nothing is added while a step runs, which keeps the references taken into it valid.
std::vector<ModelType> Types;

float R1()
{
    return static_cast<float>(Random_Real(1.0));
}

// Returns a value between a and b and takes as many draws as the distribution needs, so the order
// and number of calls matter as much as the result.
float Pick(float a, float b, int32_t dist)
{
    // An empty or reversed range gives its low end without a draw; drawing here would shift every
    // later random value.
    if (b - a <= 0) return a;
    if (dist == 0) return static_cast<float>(a + Random_Real(1.0) * static_cast<double>(b - a));
    for (;;) {
        const float g = (R1() - 0.5f) * 6.0f;
        // Rejection sampling of a bell curve: g lies within -3 to 3 and is kept with probability
        // exp(-g*g/2), so g = 0 nearly always stays and g = 2 stays about 13.5% of the time. Each
        // retry takes two more draws.
        if (!(std::exp(-(g * g) * 0.5f) > R1())) continue;
        // Distribution 1 shifts g to 0..6 with its peak at 3, the middle. Otherwise the negative
        // half wraps to the top, so g = -0.5 becomes 5.5 and values crowd at both ends.
        const float t = dist == 1 ? g + 3.0f : (g < 0 ? g + 6.0f : g);
        return a + t * 0.16666667f * (b - a);
    }
}

// Unlike the even case of Pick, the subtraction is done in double and the result is not narrowed,
// which can change the last bits; the two are not interchangeable.
double Even(double lo, double hi)
{
    return hi - lo > 0 ? lo + Random_Real(1.0) * (hi - lo) : lo;
}

// Needs the particle's mode and params to be in place already. Modes 0 to 2 take no draw, 3 and 4
// take up to three, and 5 takes one.
void BirthColour(ModelParticles& p, size_t i)
{
    const auto& c = p.params[i];
    switch (p.mode[i]) {
    case 0:
    case 1:
    case 2: p.colour[i] = c[0]; break;
    case 3: {
        uint32_t rgb[3];
        for (int k = 0; k < 3; ++k) {
            // The value is cut to a whole number and then to its low byte, so it wraps instead of
            // clamping: 300 becomes 44.
            rgb[k] = static_cast<uint32_t>(static_cast<int64_t>(
                         Pick(static_cast<float>(c[2 * k]), static_cast<float>(c[2 * k + 1]), 0))) &
                     0xFF;
        }
        p.colour[i] = static_cast<int32_t>(rgb[0] + rgb[1] * 256 + rgb[2] * 65536);
        break;
    }
    case 4: {
        float hsv[3];
        for (int k = 0; k < 3; ++k) {
            hsv[k] = static_cast<float>(
                static_cast<int64_t>(Pick(static_cast<float>(c[2 * k]), static_cast<float>(c[2 * k + 1]), 0)));
        }
        ColourHSV value{};
        value.Set(hsv[0], hsv[1], hsv[2]);
        p.colour[i] = static_cast<int32_t>(value.ToRGB());
        break;
    }
    case 5:
        p.colour[i] = static_cast<int32_t>(
            Colour_Merge(static_cast<uint32_t>(c[0]), static_cast<uint32_t>(c[1]), static_cast<float>(Random_Real(1.0))));
        break;
    }
}

// The position is passed by value on purpose: callers hand in elements of the same arrays that
// grow here, and a reference would dangle once they reallocate.
void Make(ModelSystem& s, ModelEmitter& e, float x, float y, int32_t type, int64_t n)
{
    // Returns before any draw, so a zero count or an unknown type leaves the generator untouched.
    if (n <= 0 || type < 0 || static_cast<size_t>(type) >= Types.size()) return;
    const ModelType& t = Types[static_cast<size_t>(type)];
    // Recovers the system's rotation in degrees from the matrix; an angle of 30 has sine in m10
    // and cosine in m00 and gives 30 back.
    const float turn = s.global ? static_cast<float>(std::atan2(static_cast<double>(s.m10), static_cast<double>(s.m00)) *
                                                     57.2957763671875)
                                : 0.0f;
    ModelParticles& p = e.p;
    for (int64_t k = 0; k < n; ++k) {
        const size_t i = p.Count();
        p.alive.push_back(1);
        p.type.push_back(type);
        p.x.push_back(x);
        p.y.push_back(y);
        // From here the draws must come in the engine's order: speed, direction, angle, life,
        // colour, size, seed. Moving one changes all the values after it.
        p.speed.push_back(static_cast<float>(Even(t.spMin, t.spMax)));
        p.dir.push_back(static_cast<float>(Even(t.drMin, t.drMax)));
        p.angle.push_back(static_cast<float>(Even(t.anMin, t.anMax)));
        const double life = Even(t.lifeMin, t.lifeMax);
        // The fraction is cut off, so a drawn life of 12.9 lasts as 12.
        p.life.push_back(static_cast<int32_t>(life));
        p.age.push_back(0);
        p.mode.push_back(t.mode);
        p.params.push_back({t.c[0], t.c[1], t.c[2], t.c[3], t.c[4], t.c[5]});
        p.colour.push_back(0);
        BirthColour(p, i);
        p.alpha.push_back(t.a1);
        // One draw sets both width and height, and it is taken even when the size is fixed. There
        // is no check for reversed ranges: with heights 2 to 1 and r = 0.25 the height is 1.75.
        const float r = R1();
        p.xs.push_back(t.sxmin + (t.sxmax - t.sxmin) * r);
        p.ys.push_back(t.symin + (t.symax - t.symin) * r);
        p.startFrame.push_back(0);
        p.frame.push_back(0);
        if (s.global) p.dir[i] += turn;
        // The seed shifts the particle's wiggle waves, so that particles of the same age do not
        // sway together.
        p.seed.push_back(static_cast<int32_t>(Random_Int(100000)));
    }
}

void Burst(ModelSystem& s, ModelEmitter& e, int32_t type, float number)
{
    const float w = e.xmax - e.xmin, h = e.ymax - e.ymin;
    // The number becomes a density over the region's area: a 120 by 90 region with number 4 gives
    // 1.296, so one particle and a 0.296 chance of a second.
    if (e.relative) number = w * h * number * 0.00003f;
    if (number < 0) {
        const int64_t k = -static_cast<int64_t>(number);
        // A number between -1 and 0 truncates to k = 0 and leaves without drawing. For -3, a
        // single particle is made only when Random_Int(3) returns 0.
        if (k < 1 || Random_Int(static_cast<int32_t>(k)) != 0) return;
        number = 1;
    }
    int64_t m = static_cast<int64_t>(number);
    const float frac = number - static_cast<float>(m);
    // The fraction is the chance of one more, so 2.75 makes two or three. A whole number skips the
    // draw.
    if (frac > 0 && R1() <= frac) ++m;
    // The region is a corner plus two edge vectors, so the same placement formula serves an
    // upright region and a rotated one.
    float X0 = e.xmin, Y0 = e.ymin, ux = w, uy = 0, vx = 0, vy = h;
    if (s.global) {
        // The draw position is added because the matrix subtracts it again; what remains is the
        // corner relative to the origin, rotated, then moved to the draw position. The edges are
        // directions and take no shift.
        const float cx = e.xmin + s.xdraw, cy = e.ymin + s.ydraw;
        X0 = cx * s.m00 + cy * s.m10 + s.m30;
        Y0 = cx * s.m01 + cy * s.m11 + s.m31;
        ux = w * s.m00;
        uy = w * s.m01;
        vx = h * s.m10;
        vy = h * s.m11;
    }
    for (int64_t k = 0; k < m; ++k) {
        float u, v;
        for (;;) {
            u = Pick(0, 1, e.dist);
            v = Pick(0, 1, e.dist);
            // With both axes favouring their ends, points would gather in the corners. Making one
            // axis even again, picked by a coin toss, spreads them along the sides.
            if (e.dist == 2 && e.shape != 3) {
                if (R1() < 0.5f) {
                    u = R1();
                } else {
                    v = R1();
                }
            }
            const float du = u - 0.5f, dv = v - 0.5f;
            // A point outside the shape is thrown away and both coordinates are drawn afresh, so
            // the number of draws per particle varies.
            if (e.shape == 1 && du * du + dv * dv > 0.25f) continue;
            if (e.shape == 2 && std::fabs(du) + std::fabs(dv) > 0.5f) continue;
            break;
        }
        if (e.shape == 3) {
            // A line runs from the minimum corner to the maximum corner, so u serves both axes.
            // The v drawn above goes unused but still advances the generator.
            Make(s, e, X0 + ux * u + vx * u, Y0 + uy * u + vy * u, type, 1);
        } else {
            Make(s, e, X0 + ux * u + vx * v, Y0 + uy * u + vy * v, type, 1);
        }
    }
}

void RollLeft(double a, double b, int32_t unit, double* left)
{
    // The ends may come in either order, unlike in Pick and Even, where a reversed range collapses
    // to its first value.
    const double lo = a < b ? a : b;
    const double range = (a < b ? b : a) - lo;
    if (range <= 0) {
        *left = lo;
    } else if (unit == 1) {
        // In steps, the range is cut to whole steps: 2 to 5 passes 3 to Random_Int, and a range of
        // 0.5 becomes 0, which takes no draw.
        const int64_t k = static_cast<int64_t>(range);
        *left = lo + (k < 1 ? 0 : Random_Int(static_cast<int32_t>(k)));
    } else {
        *left = lo + Random_Real(range);
    }
}

// A triangle wave from -1 to 1 and back. With period 20, k = 0 gives -1, 5 gives 0, 10 gives 1 and
// 15 gives 0 again.
float Wave(int64_t k, int32_t period)
{
    const float q = static_cast<float>(k % period) * 4.0f / static_cast<float>(period);
    return (q > 2.0f ? 4.0f - q : q) - 1.0f;
}

int32_t Spawns(int32_t n)
{
    if (n >= 0) return n;
    // For -3 the draw is scaled to 0..3 and one particle results when it truncates to 0, a one in
    // three chance. This uses Random_Real where Burst uses Random_Int, and the two must not be
    // swapped.
    return static_cast<int64_t>(Random_Real(1.0) * -static_cast<double>(n)) == 0 ? 1 : 0;
}

void Compact(ModelParticles& p)
{
    ModelParticles kept;
    for (size_t i = 0; i < p.Count(); ++i) {
        // Survivors keep their order, which fixes both the order of later draws and the index at
        // which Matches compares them.
        if (!p.alive[i]) continue;
        kept.alive.push_back(1);
// Every array of ModelParticles except alive has to be listed below; a forgotten one would come
// out empty while Count still reports the survivors.
#define LH_KEEP(f) kept.f.push_back(p.f[i])
        LH_KEEP(type); LH_KEEP(age); LH_KEEP(life); LH_KEEP(mode); LH_KEEP(colour); LH_KEEP(seed);
        LH_KEEP(startFrame); LH_KEEP(x); LH_KEEP(y); LH_KEEP(speed); LH_KEEP(dir); LH_KEEP(angle);
        LH_KEEP(alpha); LH_KEEP(xs); LH_KEEP(ys); LH_KEEP(frame); LH_KEEP(params);
#undef LH_KEEP
    }
    p = std::move(kept);
}

void Step(ModelSystem& s)
{
    // The matrix: (p - draw - origin) rotated, then + draw.
    const float a = s.angle * (3.1415927f / 180.0f);
    const float c = std::cos(a), sn = std::sin(a);
    const float tx = -s.xdraw - s.xorigin, ty = -s.ydraw - s.yorigin;
    // The matrix is rebuilt before the emitters run, because a global system places and turns its
    // new particles with it.
    s.m00 = c;
    s.m01 = -sn;
    s.m10 = sn;
    s.m11 = c;
    s.m30 = (tx * c + ty * sn) + s.xdraw;
    s.m31 = (tx * -sn + ty * c) + s.ydraw;
    const float toRad = 3.1415927f / 180.0f;
    for (ModelEmitter& e : s.emitters) {
        ModelParticles& p = e.p;
        // Count is read again on each pass, so particles spawned in this loop are aged in the same
        // step and may spawn others themselves.
        for (size_t i = 0; i < p.Count(); ++i) {
            p.age[i] += 1;
            const ModelType& t = Types[static_cast<size_t>(p.type[i])];
            // Age rises before the test, so a particle with life 5 dies at its fifth ageing. A
            // dying particle makes its death spawns but not its step spawns.
            if (p.age[i] >= p.life[i]) {
                p.alive[i] = 0;
                Make(s, e, p.x[i], p.y[i], t.deathType, Spawns(t.deathNumber));
            } else {
                Make(s, e, p.x[i], p.y[i], t.stepType, Spawns(t.stepNumber));
            }
        }
        // The dead go before the motion pass, and nothing below has to look at alive.
        Compact(p);
        for (size_t i = 0; i < p.Count(); ++i) {
            const ModelType& t = Types[static_cast<size_t>(p.type[i])];
            p.speed[i] = p.speed[i] + t.spInc < 0 ? 0 : p.speed[i] + t.spInc;
            p.dir[i] += t.drInc;
            p.angle[i] += t.anInc;
            if (t.grav != 0) {
                // Speed and direction are turned into a vector, gravity is added, and the sum is
                // turned back below. The sines are negated because y grows downwards.
                const float vx = p.speed[i] * std::cos(p.dir[i] * toRad) + t.grav * std::cos(t.gravDir * toRad);
                const float vy = -p.speed[i] * std::sin(p.dir[i] * toRad) - t.grav * std::sin(t.gravDir * toRad);
                // Straight up and straight down are set exactly. If both parts are zero the old
                // direction stays.
                if (vx == 0) {
                    if (vy > 0) p.dir[i] = 270;
                    if (vy < 0) p.dir[i] = 90;
                } else {
                    const float deg = std::atan2(vy, vx) * (180.0f / 3.1415927f);
                    // Turns the angle back to counter-clockwise: vx = 1 and vy = 1 gives 45 and so
                    // 315, down and to the right.
                    p.dir[i] = deg > 0 ? 360 - deg : -deg;
                }
                p.dir[i] -= std::floor(p.dir[i] / 360.0f) * 360.0f;
                p.speed[i] = std::sqrt(vx * vx + vy * vy);
            }
            // The wiggle affects only this step's movement; the stored speed and direction stay
            // without it, so it does not build up.
            const float sp = p.speed[i] + Wave(p.age[i] + 4 * int64_t{p.seed[i]}, 20) * t.spWig;
            const float dr = (p.dir[i] + Wave(p.age[i] + 3 * int64_t{p.seed[i]}, 24) * t.drWig) * toRad;
            p.x[i] += std::cos(dr) * sp;
            p.y[i] -= std::sin(dr) * sp;
        }
        for (size_t i = 0; i < p.Count(); ++i) {
            const ModelType& t = Types[static_cast<size_t>(p.type[i])];
            p.xs[i] = p.xs[i] + t.sxinc < 0 ? 0 : p.xs[i] + t.sxinc;
            p.ys[i] = p.ys[i] + t.syinc < 0 ? 0 : p.ys[i] + t.syinc;
            const float age = static_cast<float>(p.age[i]), life = static_cast<float>(p.life[i]);
            const auto& cp = p.params[i];
            if (p.age[i] < 1 || p.life[i] < 1) {
                BirthColour(p, i);
            } else if (p.mode[i] == 0) {
                p.colour[i] = cp[0];
            } else if (p.mode[i] == 1) {
                // Blends from the first colour to the second over the particle's life. Modes 3 to
                // 5 have no branch here and keep the colour they were born with.
                p.colour[i] = static_cast<int32_t>(Colour_Merge(static_cast<uint32_t>(cp[0]),
                                                                static_cast<uint32_t>(cp[1]), std::fmin(1.0f, age / life)));
            } else if (p.mode[i] == 2) {
                // Life is split into two halves: age 5 of 20 gives 0.5, halfway from the first
                // colour to the second, and age 15 gives 1.5, halfway from the second to the
                // third.
                const float k = std::fmin(2.0f, 2.0f * age / life);
                p.colour[i] = static_cast<int32_t>(
                    k < 1 ? Colour_Merge(static_cast<uint32_t>(cp[0]), static_cast<uint32_t>(cp[1]), k)
                          : Colour_Merge(static_cast<uint32_t>(cp[1]), static_cast<uint32_t>(cp[2]), k - 1));
            }
            const float q = p.life[i] <= 0 ? 1.0f : 2.0f * age / life;
            // Alpha uses the same two halves. With alphas 1, 0.5 and 0, age 5 of 20 gives q = 0.5
            // and an alpha of 0.75.
            p.alpha[i] = q < 1 ? (1 - q) * t.a1 + q * t.a2 : (q - 1) * t.a3 + (2 - q) * t.a2;
        }
        const auto delta = [](int32_t unit) {
            // Seconds are the frame's microseconds scaled down, rounded through float before they
            // are subtracted from a double; skipping that rounding would change the bits of the
            // time left.
            return unit == 1 ? 1.0 : static_cast<double>(static_cast<float>(MainLoop_GetDeltaTime() * 0.000001));
        };
        // Emission comes last, so burst particles are first aged and moved in the next step. While
        // a delay runs the interval stands still, and a mode 1 emitter whose delay starts at zero
        // never bursts.
        if (e.delayLeft > 0) {
            e.delayLeft -= delta(e.delayUnit);
            if (e.delayLeft <= 0) Burst(s, e, e.type, e.number);
        } else if (e.mode != 1) {
            e.intervalLeft -= delta(e.intervalUnit);
            // An interval of zero bursts on every step. The new interval is rolled after the
            // burst's own draws, and any overshoot is dropped.
            if (e.intervalLeft <= 0) {
                Burst(s, e, e.type, e.number);
                RollLeft(e.intervalMin, e.intervalMax, e.intervalUnit, &e.intervalLeft);
            }
        }
    }
}

// ---- the scene, given to both --------------------------------------------------------------

// Makes an engine type and its model twin from the same settings.
int32_t AddType(const ModelType& m)
{
    const int32_t id = ParticleType_Create();
    // The model looks types up by engine id, so the two numberings must agree from the first type
    // on.
    EXPECT_EQ(static_cast<size_t>(id), Types.size());
    Types.push_back(m);
    ParticleType* t = ParticleType_Get(id);
    t->shape = m.shape;
    t->size_xmin = m.sxmin;
    t->size_xmax = m.sxmax;
    t->size_ymin = m.symin;
    t->size_ymax = m.symax;
    t->size_xincr = m.sxinc;
    t->size_yincr = m.syinc;
    t->life_min = m.lifeMin;
    t->life_max = m.lifeMax;
    t->death_type = m.deathType;
    t->death_number = m.deathNumber;
    t->step_type = m.stepType;
    t->step_number = m.stepNumber;
    t->speed_min = m.spMin;
    t->speed_max = m.spMax;
    t->speed_incr = m.spInc;
    t->speed_wiggle = m.spWig;
    t->dir_min = m.drMin;
    t->dir_max = m.drMax;
    t->dir_incr = m.drInc;
    t->dir_wiggle = m.drWig;
    t->grav_amount = m.grav;
    t->grav_dir = m.gravDir;
    t->ang_min = m.anMin;
    t->ang_max = m.anMax;
    t->ang_incr = m.anInc;
    t->color_mode = m.mode;
    for (int k = 0; k < 6; ++k) t->color[k] = m.c[k];
    t->alpha1 = m.a1;
    t->alpha2 = m.a2;
    t->alpha3 = m.a3;
    return id;
}

struct EmitterSetup {
    int32_t mode;
    float number;
    bool relative;
    double delayMin, delayMax;
    int32_t delayUnit;
    double intervalMin, intervalMax;
    int32_t intervalUnit;
    float xmin, xmax, ymin, ymax;
    // Shape comes before dist here, the reverse of ModelEmitter; the scene tables rely on this
    // order.
    int32_t shape, dist, type;
};

void AddEmitter(int32_t system, ModelSystem& model, const EmitterSetup& s)
{
    const int32_t e = ParticleEmitter_Create(system);
    ParticleEmitter_SetRegion(system, e, s.xmin, s.xmax, s.ymin, s.ymax, s.shape, s.dist);
    ParticleEmitter_SetRelative(system, e, s.relative);
    ParticleEmitter_SetStream(system, e, s.type, s.number);
    ParticleEmitter_Get(system, e)->mode = s.mode;
    ModelEmitter m;
    m.mode = s.mode;
    m.number = s.number;
    m.relative = s.relative;
    m.xmin = s.xmin;
    m.xmax = s.xmax;
    m.ymin = s.ymin;
    m.ymax = s.ymax;
    m.shape = s.shape;
    m.dist = s.dist;
    m.type = s.type;
    m.delayMin = s.delayMin;
    m.delayMax = s.delayMax;
    m.delayUnit = s.delayUnit;
    m.intervalMin = s.intervalMin;
    m.intervalMax = s.intervalMax;
    m.intervalUnit = s.intervalUnit;
    // Both draw their delay and interval from one state.
    RandomState before;
    Random_SaveState(before);
    ParticleEmitter_SetDelay(system, e, s.delayMin, s.delayMax, s.delayUnit);
    ParticleEmitter_SetInterval(system, e, s.intervalMin, s.intervalMax, s.intervalUnit);
    // Rewinding lets the model repeat the engine's rolls, so the rolls below must keep the order
    // of the two calls above: delay, then interval.
    Random_RestoreState(before);
    RollLeft(m.delayMin, m.delayMax, m.delayUnit, &m.delayLeft);
    RollLeft(m.intervalMin, m.intervalMax, m.intervalUnit, &m.intervalLeft);
    model.emitters.push_back(std::move(m));
}

template <typename T>
bool Same(T a, T b)
{
    // Compares bytes, so 0 and -0 differ and a NaN equals one with the same bits, which == would
    // judge the other way.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

::testing::AssertionResult Matches(int32_t system, const ModelSystem& model, int step)
{
    const ParticleSystem* s = ParticleSystem_Get(system);
    for (size_t k = 0; k < model.emitters.size(); ++k) {
        const ParticleEmitter& e = s->emitters[k];
        const ModelParticles& p = model.emitters[k].p;
        // The counts are compared first so that the loop below stays within both sets of
        // particles.
        if (static_cast<size_t>(e.count) != p.Count()) {
            return ::testing::AssertionFailure() << "step " << step << " emitter " << k << ": " << e.count
                                                 << " particles, the model has " << p.Count();
        }
        if (!Same(e.delay_left, model.emitters[k].delayLeft) || !Same(e.interval_left, model.emitters[k].intervalLeft)) {
            return ::testing::AssertionFailure() << "step " << step << " emitter " << k << ": delay or interval";
        }
        for (size_t i = 0; i < p.Count(); ++i) {
            const Particle& q = e.particles[i];
            const bool same = q.alive && q.parttype == p.type[i] && q.age == p.age[i] && q.life == p.life[i] &&
                              Same(q.x, p.x[i]) && Same(q.y, p.y[i]) && Same(q.speed, p.speed[i]) &&
                              Same(q.direction, p.dir[i]) && Same(q.angle, p.angle[i]) && q.color == p.colour[i] &&
                              q.color_mode == p.mode[i] && Same(q.alpha, p.alpha[i]) && Same(q.xsize, p.xs[i]) &&
                              Same(q.ysize, p.ys[i]) && q.seed == p.seed[i] && q.start_frame == p.startFrame[i] &&
                              Same(q.frame, p.frame[i]) &&
                              std::memcmp(q.color_param, p.params[i].data(), sizeof q.color_param) == 0;
            if (!same) {
                return ::testing::AssertionFailure()
                       << "step " << step << " emitter " << k << " particle " << i << ": engine (" << q.x << ", "
                       << q.y << ") speed " << q.speed << " dir " << q.direction << " colour " << q.color
                       << ", model (" << p.x[i] << ", " << p.y[i] << ") speed " << p.speed[i] << " dir " << p.dir[i]
                       << " colour " << p.colour[i];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class ParticleReferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Particle_Init();
        // Cleared together with the engine's tables so that both number their types from the same
        // start.
        Types.clear();
        // 60 steps a second, for the seconds units.
        MainLoop_SetFrameRates(60, 16667);
        // A fixed seed makes each run repeat the same draws, so a failing step can be reproduced.
        Random_Seed(20260318);
    }
    void TearDown() override
    {
        Particle_Init();
        MainLoop_SetFrameRates(0, 0);
    }
};

TEST_F(ParticleReferenceTest, ThreeHundredStepsMatchTheModelBitForBit)
{
    ModelType plain;
    plain.spMin = 1;
    plain.spMax = 3;
    // A particle born at speed 1 stops after about 20 steps and may live up to 30, so the floor at
    // zero speed gets used.
    plain.spInc = -0.05f;
    plain.drMin = 0;
    plain.drMax = 360;
    plain.lifeMin = 5;
    plain.lifeMax = 30;
    plain.sxmin = 0.5f;
    plain.sxmax = 1.5f;
    plain.symin = 2;
    plain.symax = 1;
    plain.sxinc = -0.02f;
    plain.c[0] = 0x123456;
    const int32_t tPlain = AddType(plain);

    ModelType fade = plain;
    fade.mode = 1;
    fade.c[0] = 0x0000FF;
    fade.c[1] = 0xFF0000;
    fade.a1 = 1;
    fade.a2 = 0.5f;
    fade.a3 = 0;
    fade.spWig = 1.5f;
    fade.drWig = 30;
    fade.anMin = -45;
    fade.anMax = 45;
    fade.anInc = 2.5f;
    const int32_t tFade = AddType(fade);

    ModelType heavy = plain;
    heavy.mode = 2;
    heavy.c[0] = 0x00FF00;
    heavy.c[1] = 0x808080;
    heavy.c[2] = 0x0000FF;
    heavy.grav = 0.25f;
    heavy.gravDir = 270;
    heavy.drMin = 45;
    heavy.drMax = 135;
    heavy.drInc = -1.5f;
    heavy.syinc = 0.03f;
    const int32_t tHeavy = AddType(heavy);

    ModelType hsv = plain;
    hsv.mode = 4;
    hsv.c[0] = 10;
    hsv.c[1] = 250;
    hsv.c[2] = 100;
    hsv.c[3] = 300; // beyond 255: clamped
    hsv.c[4] = -20;
    hsv.c[5] = 200;
    hsv.lifeMin = 3;
    hsv.lifeMax = 8;
    const int32_t tHsv = AddType(hsv);

    ModelType mix = plain;
    mix.mode = 5;
    mix.c[0] = 0x204060;
    mix.c[1] = 0xF0E0D0;
    mix.lifeMin = 2;
    mix.lifeMax = 4;
    const int32_t tMix = AddType(mix);

    ModelType rgb = plain;
    rgb.mode = 3;
    rgb.c[0] = 0;
    rgb.c[1] = 255;
    rgb.c[2] = 40;
    rgb.c[3] = 40;
    rgb.c[4] = 300;
    rgb.c[5] = 100; // reversed: the low end
    // The hsv and mix types are added before this one because their ids are needed here.
    rgb.deathType = tHsv;
    rgb.deathNumber = -3;
    rgb.stepType = tMix;
    rgb.stepNumber = -4;
    rgb.lifeMin = 10;
    rgb.lifeMax = 20;
    const int32_t tRgb = AddType(rgb);

    ModelType burst = heavy;
    burst.deathType = tPlain;
    burst.deathNumber = 2;
    burst.grav = 0.5f;
    burst.gravDir = 90;
    const int32_t tBurst = AddType(burst);

    // A local system: every region shape and distribution, relative,
    // negative and fractional numbers, delays and intervals in both units.
    const int32_t local = ParticleSystem_CreateOnLayer(-1, true);
    ModelSystem localModel;
    const EmitterSetup locals[] = {
        {0, 1.5f, false, 0, 0, 1, 0, 0, 1, 0, 100, 0, 50, 0, 0, tPlain},
        {1, 12, false, 10, 20, 1, 0, 0, 1, -20, 20, -10, 10, 1, 1, tFade},
        {0, 4, true, 0, 0, 1, 0.05, 0.2, 0, 0, 120, 0, 90, 2, 2, tHeavy},
        {0, -3, false, 0, 0, 1, 2, 5, 1, 10, 60, 10, 40, 3, 0, tRgb},
        {0, 2.75f, false, 0.1, 0.5, 0, 3, 3, 1, 0, 30, 0, 30, 1, 2, tFade},
        {0, 0.4f, false, 0, 0, 1, 0, 0, 1, -5, 5, -5, 5, 3, 1, tBurst},
        {1, 5, false, 0.5, 0.5, 1, 0, 0, 1, 0, 10, 0, 10, 0, 0, tMix}, // a steps range below one: no draw
    };
    for (const EmitterSetup& s : locals) AddEmitter(local, localModel, s);

    // A global-space system, moved and turned: particles are made already
    // transformed, directions turned with it.
    const int32_t global = ParticleSystem_CreateOnLayer(-1, true);
    ParticleSystem_SetGlobalSpace(global, true);
    ParticleSystem_SetPosition(global, 50, 20);
    ParticleSystem_SetAngle(global, 30);
    ParticleSystem* g = ParticleSystem_Get(global);
    // The origin is written straight into the engine's system, and the model below has to be given
    // the same values.
    g->xorigin = 5;
    g->yorigin = -7;
    ModelSystem globalModel;
    globalModel.global = true;
    globalModel.xdraw = 50;
    globalModel.ydraw = 20;
    globalModel.angle = 30;
    globalModel.xorigin = 5;
    globalModel.yorigin = -7;
    const EmitterSetup globals[] = {
        {0, 2, false, 0, 0, 1, 0, 0, 1, -10, 10, -10, 10, 0, 0, tHeavy},
        {0, 1, false, 0, 0, 1, 0, 0, 1, 0, 40, 0, 0, 3, 2, tFade},
    };
    for (const EmitterSetup& s : globals) AddEmitter(global, globalModel, s);

    for (int step = 1; step <= 300; ++step) {
        RandomState before;
        RandomState engineAfter;
        RandomState modelAfter;
        Random_SaveState(before);
        // The local system goes first here and in the model's turn; both share one generator, so
        // the order decides which draws each system gets.
        ParticleSystem_Update(local);
        ParticleSystem_Update(global);
        Random_SaveState(engineAfter);
        Random_RestoreState(before);
        Step(localModel);
        Step(globalModel);
        Random_SaveState(modelAfter);
        // The generators are compared before the particles, since one draw too many or too few
        // would otherwise show up only as a confusing difference in some later value.
        ASSERT_EQ(std::memcmp(&engineAfter, &modelAfter, sizeof engineAfter), 0) << "draws differ at step " << step;
        ASSERT_TRUE(Matches(local, localModel, step));
        ASSERT_TRUE(Matches(global, globalModel, step));
    }
    // The scene did what it is there for.
    int32_t total = 0;
    for (const ModelEmitter& e : localModel.emitters) total += static_cast<int32_t>(e.p.Count());
    // Guards against an empty pass: two scenes without particles would also match.
    EXPECT_GT(total, 50);
    EXPECT_GT(localModel.emitters[3].p.Count() + localModel.emitters[1].p.Count(), 0u);
}

} // namespace
