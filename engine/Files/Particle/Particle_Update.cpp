// The per-step update of particle systems: matrix, age, motion, look.

#include "engine/Files/Particle/Particle_Update.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.1415927f;

// Wiggle periods (steps) and the seed multipliers that set them apart.
constexpr int32_t kSpeedPeriod = 20;
constexpr int32_t kDirectionPeriod = 24;

using Matrix = float[4][4];

void Identity(Matrix& m)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
    }
}

// m = m * b (row vectors: m applies first).
void Multiply(Matrix& m, const Matrix& b)
{
    // The product is built in a separate matrix because the entries of a row of m are read again
    // for every column. Writing straight into m would mix new values into sums still being taken.
    Matrix out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[r][k] * b[k][c];
            out[r][c] = sum;
        }
    }
    std::copy(&out[0][0], &out[0][0] + 16, &m[0][0]);
}

void Translate(Matrix& m, float dx, float dy)
{
    Matrix t;
    Identity(t);
    // With row vectors the offsets sit in the last row. The step is multiplied on the right, so it
    // acts after whatever m already does.
    t[3][0] = dx;
    t[3][1] = dy;
    Multiply(m, t);
}

void Scale(Matrix& m, float sx, float sy)
{
    Matrix t;
    Identity(t);
    t[0][0] = sx;
    t[1][1] = sy;
    Multiply(m, t);
}

// Positive angles turn counter-clockwise on a screen whose y grows downwards.
void Rotate(Matrix& m, float degrees)
{
    const float a = degrees * kDegToRad;
    Matrix t;
    Identity(t);
    // For 90 degrees the point (1, 0) becomes (cos, -sin) = (0, -1), which is straight up on the
    // screen.
    t[0][0] = std::cos(a);
    t[0][1] = -std::sin(a);
    t[1][0] = std::sin(a);
    t[1][1] = std::cos(a);
    Multiply(m, t);
}

// How many particles a spawn number makes: n > 0 makes n, n < 0 makes one
// with chance 1 in -n.
int32_t SpawnCount(int32_t n)
{
    if (n > 0) return n;
    if (n == 0) return 0;
    // For n = -4 a draw of 0.2 gives 0.8, which truncates to 0 and spawns one, while a draw of
    // 0.25 gives 1 and spawns none. The conversion to double comes before the negation, so even
    // the lowest int32 value can be negated.
    const double chance = Random_Real(1.0) * -static_cast<double>(n);
    return static_cast<int64_t>(chance) == 0 ? 1 : 0;
}

// Moves the alive records to the front in order; the count becomes theirs.
// Runs when the age pass ends, also when it ends by an error, so no dead
// record is left inside the count.
class CompactOnExit {
public:
    CompactOnExit(ParticleSystem* system, int32_t emitter) : system_(system), emitter_(emitter) {}
    ~CompactOnExit()
    {
        // The emitter is looked up only now, by system and index, so no reference to its records
        // has to survive the spawns made during the pass.
        ParticleEmitter& e = system_->emitters[static_cast<size_t>(emitter_)];
        int32_t kept = 0;
        for (int32_t i = 0; i < e.count; ++i) {
            if (!e.particles[static_cast<size_t>(i)].alive) continue;
            // kept never runs ahead of i, so a copy only lands on a slot already read. With alive,
            // dead, alive, record 2 moves to slot 1 and the count becomes 2.
            if (kept != i) e.particles[static_cast<size_t>(kept)] = e.particles[static_cast<size_t>(i)];
            ++kept;
        }
        e.count = kept;
    }
    CompactOnExit(const CompactOnExit&) = delete;
    CompactOnExit& operator=(const CompactOnExit&) = delete;

private:
    ParticleSystem* system_;
    int32_t emitter_;
};

// The length in seconds of a skeletal sprite's first animation. Skeleton
// data holds no animations until the skeletal runtime exists, so a
// stretched skeletal particle stays on its start time.
float SkeletalDuration(const CSprite*)
{
    return 0.0f;
}

} // namespace

// With period 20, k = 0 gives -1, k = 5 gives 0, k = 10 gives 1 and k = 15 gives 0 again. The
// result stays within -1 to 1 for k from 0 up, and the period must not be 0.
float Particle_Wave(int64_t k, int32_t period)
{
    const float q = static_cast<float>(k % period) * 4.0f / static_cast<float>(period);
    return (q > 2.0f ? 4.0f - q : q) - 1.0f;
}

void ParticleSystem_BuildMatrix(ParticleSystem* s)
{
    Matrix& m = s->matrix;
    Identity(m);
    // The origin point is moved to (0, 0) first, so that the scaling and turning below pivot on
    // it. With xdraw 100 and xorigin 10, x = 110 goes to 0 here and ends at 100 after the last
    // translation.
    Translate(m, -s->xdraw - s->xorigin, -s->ydraw - s->yorigin);
    CLayerElement* found = s->element >= 0 ? Layer_FindElement(CurrentRoom, s->element, nullptr) : nullptr;
    // The kind is checked before the cast. An element that is missing or of another kind falls
    // back to the system's own angle and position, without scale.
    if (found != nullptr && found->Kind() == LayerElement_ParticleSystem) {
        const auto* e = static_cast<const CLayerParticleElement*>(found);
        Scale(m, e->m_XScale, e->m_YScale);
        Rotate(m, e->m_Angle + s->angle);
        Translate(m, e->m_X + s->xdraw, e->m_Y + s->ydraw);
    } else {
        Rotate(m, s->angle);
        Translate(m, s->xdraw, s->ydraw);
    }
}

void ParticleSystem_UpdateAll()
{
    ProfilerSection section(ProfileStage::ParticleSystem_UpdateAll);
    ParticleSystem_ForEach(
        [](ParticleSystem* s, void*) {
            if (s->automatic_update) ParticleSystem_Update(s->id);
        },
        nullptr);
}

void ParticleSystem_Update(int32_t id)
{
    ParticleSystem* s = ParticleSystem_Get(id);
    // An id without a system is ignored. Otherwise the matrix is rebuilt even when no emitter has
    // anything to update.
    if (s == nullptr) return;
    ParticleSystem_BuildMatrix(s);
    for (size_t i = 0; i < s->emitters.size(); ++i) {
        const ParticleEmitter& e = s->emitters[i];
        // A dying emitter is still updated although it no longer exists. A disabled one is skipped
        // whole, so its particles neither age nor move until it is enabled again.
        if (!e.enabled || !(e.exists || e.dying)) continue;
        const int32_t emitter = static_cast<int32_t>(i);
        // Ageing comes first so that the motion and look passes see only surviving records. The
        // emission comes last, so what it adds is first aged in the next update.
        Particle_Age(s, emitter);
        Particle_Move(s, emitter);
        Particle_Animate(s, emitter);
        ParticleEmitter_Step(s, emitter);
    }
}

void Particle_Age(ParticleSystem* s, int32_t emitter)
{
    CompactOnExit compact(s, emitter);
    int32_t selfSpawns = 0;
    // Indexed, never held: spawns append to this emitter and may move its records.
    auto& e = s->emitters[static_cast<size_t>(emitter)];
    // The count is read anew on every turn, so particles spawned into this emitter during the pass
    // are aged in it as well.
    for (int32_t i = 0; i < e.count; ++i) {
        Particle& p = e.particles[static_cast<size_t>(i)];
        // The age stops at the highest value, since adding one more would be a signed overflow.
        p.age = p.age == INT32_MAX ? INT32_MAX : p.age + 1;
        const ParticleType* t = ParticleType_Get(p.parttype);
        // Position and type are copied out because a spawn may move the records and leave p
        // dangling; p is not touched after a call to Particle_Create.
        const float x = p.x, y = p.y;
        const int32_t own = p.parttype;
        if (p.age >= p.life) {
            // The death is recorded before the type is looked at, so a particle whose type has
            // been destroyed still ends at its life. Until then such a particle ages but neither
            // spawns, moves nor changes its look.
            p.alive = false;
            if (t == nullptr) continue;
            const int32_t n = SpawnCount(t->death_number);
            if (n <= 0) continue;
            if (t->death_type == own) {
                // Once the total has reached the limit, later deaths of self-spawning particles
                // leave here without a spawn. The message below is therefore printed at most once
                // per pass.
                if (selfSpawns >= Particle_MaxSelfSpawnsPerPass) continue;
                selfSpawns += n;
                if (selfSpawns >= Particle_MaxSelfSpawnsPerPass) {
                    DebugConsole.Output("Particle type %d spawns itself on death: stopped after %d spawns this step\n",
                                        own, Particle_MaxSelfSpawnsPerPass);
                }
            }
            Particle_Create(s, emitter, x, y, t->death_type, n);
            continue;
        }
        if (t == nullptr) continue;
        const int32_t n = SpawnCount(t->step_number);
        if (n <= 0) continue;
        // Only a spawn that is really due raises the error: with a negative step_number that is a
        // step on which the chance hits. Returning leaves the rest of the records unaged for this
        // step, while the compaction still runs.
        if (t->step_type == own) {
            ReportRuntimeError("Error: a particle cannot spawn another of the same type");
            return;
        }
        Particle_Create(s, emitter, x, y, t->step_type, n);
    }
}

void Particle_Move(ParticleSystem* s, int32_t emitter)
{
    ParticleEmitter& e = s->emitters[static_cast<size_t>(emitter)];
    for (int32_t i = 0; i < e.count; ++i) {
        Particle& p = e.particles[static_cast<size_t>(i)];
        const ParticleType* t = ParticleType_Get(p.parttype);
        if (t == nullptr) continue;
        p.speed += t->speed_incr;
        // A negative increment brings the particle to rest instead of sending it backwards.
        if (p.speed < 0) p.speed = 0;
        p.direction += t->dir_incr;
        p.angle += t->ang_incr;
        // Gravity is added as a vector: speed and direction become x and y parts, with y negated
        // for the screen, and the sum is turned back into speed and direction below.
        if (t->grav_amount != 0) {
            const float d = p.direction * kDegToRad;
            const float g = t->grav_dir * kDegToRad;
            const float vx = p.speed * std::cos(d) + t->grav_amount * std::cos(g);
            const float vy = -p.speed * std::sin(d) - t->grav_amount * std::sin(g);
            // Gravity that cancels the motion leaves the direction as it was.
            if (vx == 0 && vy > 0) {
                p.direction = 270;
            } else if (vx == 0 && vy < 0) {
                p.direction = 90;
            } else if (vx != 0) {
                const float a = std::atan2(vy, vx) * kRadToDeg;
                // atan2 works with y downwards, so its sign is flipped to get a counter-clockwise
                // angle. Moving right and down with vx = vy = 1 gives a = 45 and direction 315; vy
                // = -1 gives a = -45 and direction 45.
                p.direction = a > 0 ? 360 - a : -a;
            }
            // Wraps into one turn: 370 becomes 10 and -30 becomes 330. Without gravity the
            // direction is left unwrapped, which the sine and cosine below accept.
            p.direction -= std::floor(p.direction / 360.0f) * 360.0f;
            p.speed = std::sqrt(vx * vx + vy * vy);
        }
        // The wiggles go into local values only, so they never build up in the stored speed and
        // direction. The seed shifts the phase, which keeps particles of equal age from swinging
        // together, and the 64-bit sum cannot overflow.
        const float sp = p.speed + Particle_Wave(int64_t{p.age} + 4 * int64_t{p.seed}, kSpeedPeriod) * t->speed_wiggle;
        const float dr = (p.direction +
                          Particle_Wave(int64_t{p.age} + 3 * int64_t{p.seed}, kDirectionPeriod) * t->dir_wiggle) *
                         kDegToRad;
        p.x += std::cos(dr) * sp;
        p.y -= std::sin(dr) * sp;
    }
}

void Particle_Animate(ParticleSystem* s, int32_t emitter)
{
    ParticleEmitter& e = s->emitters[static_cast<size_t>(emitter)];
    const double fps = GameSpeed_GetFPS();
    for (int32_t i = 0; i < e.count; ++i) {
        Particle& p = e.particles[static_cast<size_t>(i)];
        const ParticleType* t = ParticleType_Get(p.parttype);
        if (t == nullptr) continue;
        p.xsize += t->size_xincr;
        if (p.xsize < 0) p.xsize = 0;
        p.ysize += t->size_yincr;
        if (p.ysize < 0) p.ysize = 0;
        Particle_UpdateColour(p);
        // a runs from 0 at birth towards 2 at death, and alpha2 is reached at half the life. With
        // life 100, age 25 gives a = 0.5, halfway from alpha1 to alpha2, and age 75 gives 1.5,
        // halfway from alpha2 to alpha3. A life of 0 or less takes alpha2.
        const float a = p.life <= 0 ? 1.0f : 2.0f * static_cast<float>(p.age) / static_cast<float>(p.life);
        p.alpha = a < 1 ? (1 - a) * t->alpha1 + a * t->alpha2 : (a - 1) * t->alpha3 + (2 - a) * t->alpha2;
        if (t->sprite < 0) continue;
        const CSprite* sprite = Sprite_Get(t->sprite);
        const int32_t frames = sprite != nullptr ? sprite->frameCount : 0;
        if (frames < 1) continue;
        const bool skeletal = sprite->GetKind() == SPRITE_KIND_SKELETON;
        if (!t->animate) {
            p.frame = static_cast<float>(p.start_frame);
        } else if (t->stretch) {
            const float n = skeletal ? SkeletalDuration(sprite) : static_cast<float>(frames);
            // The whole animation is spread over the life: with 8 frames, life 100 and start frame
            // 0, age 50 shows frame 4. The value is computed from the age, not accumulated.
            p.frame = p.life != 0 ? static_cast<float>(p.start_frame) + static_cast<float>(p.age) * n /
                                                                         static_cast<float>(p.life)
                                  : static_cast<float>(p.start_frame);
        } else if (!skeletal) {
            // One frame per update, not wrapped here, so the value can grow past the frame count.
            p.frame += 1;
        } else if (fps > 0) {
            // For a skeletal sprite the frame holds seconds, so at 60 steps per second each update
            // adds 1/60.
            p.frame += static_cast<float>(1.0 / fps);
        }
    }
}

void Particle_UpdateColour(Particle& p)
{
    const int32_t* c = p.color_param;
    // The random modes 3, 4 and 5 draw their colour only here, and later calls leave it alone. A
    // life below 1 also comes this way, which keeps the divisions further down away from zero.
    if (p.age < 1 || p.life < 1) {
        switch (p.color_mode) {
        case 0:
        case 1:
        case 2: p.color = c[0]; break;
        case 3: {
            const auto channel = [](int32_t lo, int32_t hi) {
                const float v = Particle_Random(static_cast<float>(lo), static_cast<float>(hi), 0);
                // The value is truncated and only its low byte kept, so 300 would become 44.
                return static_cast<uint32_t>(static_cast<int64_t>(v)) & 0xFFu;
            };
            // Each channel is drawn in its own statement, which fixes the order in which the
            // random numbers are used.
            const uint32_t r = channel(c[0], c[1]);
            const uint32_t g = channel(c[2], c[3]);
            const uint32_t b = channel(c[4], c[5]);
            // Red is the lowest byte: r = 255, g = 128, b = 0 gives 255 + 32768 = 33023.
            p.color = static_cast<int32_t>(r + g * 256 + b * 65536);
            break;
        }
        case 4: {
            const auto pick = [](int32_t lo, int32_t hi) {
                return static_cast<float>(
                    static_cast<int64_t>(Particle_Random(static_cast<float>(lo), static_cast<float>(hi), 0)));
            };
            const float h = pick(c[0], c[1]);
            const float sat = pick(c[2], c[3]);
            const float v = pick(c[4], c[5]);
            ColourHSV hsv{};
            hsv.Set(h, sat, v);
            p.color = static_cast<int32_t>(hsv.ToRGB());
            break;
        }
        case 5:
            p.color = static_cast<int32_t>(Colour_Merge(static_cast<uint32_t>(c[0]), static_cast<uint32_t>(c[1]),
                                                        static_cast<float>(Random_Real(1.0))));
            break;
        default: break;
        }
        return;
    }
    const float age = static_cast<float>(p.age), life = static_cast<float>(p.life);
    switch (p.color_mode) {
    case 0: p.color = c[0]; break;
    case 1:
        p.color = static_cast<int32_t>(
            Colour_Merge(static_cast<uint32_t>(c[0]), static_cast<uint32_t>(c[1]), std::min(1.0f, age / life)));
        break;
    case 2: {
        // The life is split into two halves, each with its own pair of colours. Age 75 of 100
        // gives t = 1.5, so the second pair is merged with weight 0.5.
        const float t = std::min(2.0f, 2.0f * age / life);
        p.color = static_cast<int32_t>(t < 1 ? Colour_Merge(static_cast<uint32_t>(c[0]), static_cast<uint32_t>(c[1]), t)
                                             : Colour_Merge(static_cast<uint32_t>(c[1]), static_cast<uint32_t>(c[2]),
                                                            t - 1));
        break;
    }
    // Modes 3, 4 and 5 end here and keep the colour drawn earlier.
    default: break;
    }
}
