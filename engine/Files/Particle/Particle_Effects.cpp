// The one-shot effects: their systems, types and the settings of each kind.

#include "engine/Files/Particle/Particle_Effects.h"

#include <cmath>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

constexpr float kBelowDepth = 50;
constexpr float kAboveDepth = -15000;
// Effects are tuned for 30 steps a second.
constexpr float kTunedSpeed = 30;

// First type slot of each kind (sizes small, medium, large follow).
constexpr int32_t kExplosionTypes = 0; // first and second type per size
// Three slots for each kind from here on, one per size: rings use 6, 7 and 8, so ellipses start at
// 9. Ranges must not overlap, or one effect would rewrite the type of another.
constexpr int32_t kRingTypes = 6;
constexpr int32_t kEllipseTypes = 9;
// All sizes share this slot. Drawing looks the type up by id, so launching another size also
// changes what the particles still in the air read from it.
constexpr int32_t kFireworkType = 13; // the middle of three
constexpr int32_t kSmokeTypes = 15;
constexpr int32_t kSmokeUpTypes = 18;
constexpr int32_t kStarTypes = 21;
constexpr int32_t kSparkTypes = 24;
constexpr int32_t kFlareTypes = 27;
constexpr int32_t kCloudTypes = 30;
// Weather has one slot per kind whatever the size. Snow's 34 is the last index of a table of 35.
constexpr int32_t kRainType = 33;
constexpr int32_t kSnowType = 34;

// Ids and not pointers: the systems live in the common table and can vanish, so EnsureShared tests
// them before use.
int32_t Below = -1;
int32_t Above = -1;
bool TypesMade = false;
// Meaningful only while TypesMade is true; before that it holds zeros or ids that have been freed.
int32_t Types[ParticleEffect_TypeCount];

// 0 small, 1 medium, 2 large.
int32_t SizeIndex(int32_t size)
{
    // The result indexes the three-entry tables below without further checks, so any odd size must
    // land on 1.
    return size == 0 ? 0 : size == 2 ? 2 : 1;
}

// A life at 30 steps a second, at the running speed: halves to even.
int32_t Life(double steps, float f)
{
    // A smaller factor gives a longer life: 10 steps at 0.5 become 20. At factor 1, 240.5 rounds
    // to 240 and 241.5 to 242.
    return Real_ToInt32(std::nearbyint(steps / f));
}

// The type of a slot, back at the settings of a new type.
int32_t Fresh(int32_t slot)
{
    const int32_t id = Types[slot];
    // Resets in place and keeps the id, so earlier particles still find their type. Without it,
    // settings from the previous use would survive, as the effects set just the fields they need.
    if (ParticleType* t = ParticleType_Get(id)) *t = ParticleType{};
    return id;
}

void SizeRange(int32_t t, float a, float b, float incr)
{
    ParticleType_SetSize(t, a, b, incr, 0);
}

void Speed(int32_t t, float a, float b, float incr)
{
    ParticleType_SetSpeed(t, a, b, incr, 0);
}

void Direction(int32_t t, float a, float b, float wiggle = 0)
{
    ParticleType_SetDirection(t, a, b, 0, wiggle);
}

void Spin(int32_t t)
{
    ParticleType_SetOrientation(t, 0, 360, 0, 0, false);
}

void Lives(int32_t t, double a, double b, float f)
{
    // Both ends are rounded separately: 10 to 15 steps at a factor of 0.5 become 20 to 30.
    ParticleType_SetLife(t, Life(a, f), Life(b, f));
}

// Made of two types: 20 coloured pieces thrown in all directions, and one black puff that grows
// faster and is given no speed here.
void Explosion(int32_t system, float x, float y, int32_t size, int32_t colour, float f)
{
    struct Row {
        float size, incr1, speed, speedIncr, incr2;
        double life1, life2;
    };
    // One row per size, in values for 30 steps a second. The growth and speed columns are
    // multiplied by f and the lives divided by it.
    static constexpr Row kRows[3] = {
        {0.1f, 0.05f, 2, -0.1f, 0.1f, 10, 15},
        {0.3f, 0.1f, 4, -0.18f, 0.2f, 12, 17},
        {0.4f, 0.2f, 7, -0.2f, 0.4f, 15, 20},
    };
    const Row& r = kRows[size];
    // Two neighbouring slots per size: medium uses 2 and 3.
    const int32_t first = Fresh(kExplosionTypes + 2 * size);
    ParticleType_SetShape(first, 10);
    Spin(first);
    // Growth per step shrinks as the life grows, so the final size holds. Medium adds 0.1 for 12
    // to 17 steps, 1.2 to 1.7 in all; at a factor of 0.5 it adds 0.05 for 24 to 34 steps, which is
    // the same.
    SizeRange(first, r.size, r.size, r.incr1 * f);
    Direction(first, 0, 360);
    Speed(first, r.speed * f, r.speed * f, r.speedIncr * f);
    ParticleType_SetAlpha2(first, 0.6f, 0);
    Lives(first, r.life1, r.life2, f);
    const int32_t second = Fresh(kExplosionTypes + 2 * size + 1);
    ParticleType_SetShape(second, 10);
    Spin(second);
    SizeRange(second, r.size, r.size, r.incr2 * f);
    ParticleType_SetAlpha2(second, 0.8f, 0);
    Lives(second, r.life2, r.life2, f);
    ParticleSystem_CreateParticlesColour(system, x, y, first, colour, 20);
    // Colour 0 is plain black here and not a request for the type's own colours, because this call
    // fixes the colour for any value.
    ParticleSystem_CreateParticlesColour(system, x, y, second, 0, 1);
}

void Ring(int32_t system, float x, float y, int32_t size, int32_t colour, float f, bool ellipse)
{
    static constexpr float kRingIncr[3] = {0.15f, 0.25f, 0.4f};
    static constexpr float kEllipseIncr[3] = {0.2f, 0.35f, 0.6f};
    static constexpr double kLife[3][2] = {{10, 12}, {13, 15}, {18, 20}};
    const int32_t t = Fresh((ellipse ? kEllipseTypes : kRingTypes) + size);
    ParticleType_SetShape(t, 6);
    // Starts at nothing and grows outwards. The ellipse gets larger increments but half the
    // height, through the scale set below.
    SizeRange(t, 0, 0, (ellipse ? kEllipseIncr : kRingIncr)[size] * f);
    if (ellipse) ParticleType_SetScale(t, 1, 0.5f);
    ParticleType_SetAlpha2(t, 1, 0);
    Lives(t, kLife[size][0], kLife[size][1], f);
    ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
}

// The sizes differ in top speed, life, gravity and count; the spark picture and its size range are
// common to them.
void Firework(int32_t system, float x, float y, int32_t size, int32_t colour, float f)
{
    static constexpr float kSpeed[3] = {3, 6, 8};
    static constexpr double kLife[3][2] = {{15, 25}, {20, 30}, {30, 40}};
    static constexpr float kGravity[3] = {0.1f, 0.15f, 0.17f};
    static constexpr int32_t kCount[3] = {75, 150, 250};
    const int32_t t = Fresh(kFireworkType);
    ParticleType_SetShape(t, 8);
    SizeRange(t, 0.1f, 0.2f, 0);
    Direction(t, 0, 360);
    ParticleType_SetAlpha2(t, 1, 0.4f);
    // 270 is the opposite of the 90 that rising smoke uses, so the sparks are pulled down.
    ParticleType_SetGravity(t, kGravity[size] * f, 270);
    // Starting speeds are spread from 0.5 up to the size's top speed, so the sparks fill the burst
    // instead of forming a thin shell.
    Speed(t, 0.5f * f, kSpeed[size] * f, 0);
    Lives(t, kLife[size][0], kLife[size][1], f);
    ParticleSystem_CreateParticlesColour(system, x, y, t, colour, kCount[size]);
}

// Scatters single puffs over a square around the point; the rising form also gives them an upward
// speed.
void Smoke(int32_t system, float x, float y, int32_t size, int32_t colour, float f, bool rising)
{
    static constexpr float kSize[3][2] = {{0.2f, 0.4f}, {0.4f, 0.7f}, {0.4f, 1}};
    static constexpr double kLife[3] = {25, 30, 50};
    static constexpr int32_t kCount[3] = {6, 11, 16};
    static constexpr int32_t kRadius[3] = {5, 15, 30};
    static constexpr float kRise[3][2] = {{3, 4}, {5, 6}, {6, 7}};
    const int32_t t = Fresh((rising ? kSmokeUpTypes : kSmokeTypes) + size);
    ParticleType_SetShape(t, 10);
    SizeRange(t, kSize[size][0], kSize[size][1], -0.01f * f);
    ParticleType_SetAlpha2(t, 0.4f, 0);
    Lives(t, kLife[size], kLife[size], f);
    if (rising) {
        Direction(t, 90, 90);
        Speed(t, kRise[size][0] * f, kRise[size][1] * f, 0);
    }
    const int32_t r = kRadius[size];
    for (int32_t n = 0; n < kCount[size]; ++n) {
        // The draw is below 2r, so with radius 5 it gives 0 to 9 and an offset of -5 to 4. The
        // vertical offset is drawn before the horizontal one; swapping them would change where
        // puffs land for a given random seed.
        const int32_t j = static_cast<int32_t>(Random_Int(2 * r));
        const int32_t i = static_cast<int32_t>(Random_Int(2 * r));
        ParticleSystem_CreateParticlesColour(system, x - static_cast<float>(r) + static_cast<float>(i),
                                             y - static_cast<float>(r) + static_cast<float>(j), t, colour, 1);
    }
}

void Glint(int32_t system, float x, float y, int32_t size, int32_t colour, float f, int32_t kind)
{
    // Matched to the two tables below so that a glint shrinks to nothing just as its life ends:
    // 0.02 x 20 = 0.4, 0.03 x 25 = 0.75 and 0.04 x 30 = 1.2. Change one table and the others must
    // follow.
    static constexpr float kIncr[3] = {-0.02f, -0.03f, -0.04f};
    static constexpr double kLife[3] = {20, 25, 30};
    static constexpr float kSize[3] = {0.4f, 0.75f, 1.2f};
    // Star, spark and flare share the numbers and differ in slot and shape. Anything that is
    // neither star nor spark is taken as a flare, so the caller must pass just these three kinds.
    const int32_t first = kind == ParticleEffect_Star ? kStarTypes : kind == ParticleEffect_Spark ? kSparkTypes
                                                                                                 : kFlareTypes;
    const int32_t shape = kind == ParticleEffect_Star ? 4 : kind == ParticleEffect_Spark ? 9 : 8;
    const int32_t t = Fresh(first + size);
    ParticleType_SetShape(t, shape);
    Spin(t);
    // The small star shrinks from a larger start than its end size.
    const float high = kind == ParticleEffect_Star && size == 0 ? 0.3f : kSize[size];
    // The small star's pair is 0.4 and 0.3. Particle_Create blends between the two ends, so its
    // sizes lie from 0.3 to 0.4.
    SizeRange(t, kSize[size], high, kIncr[size] * f);
    Lives(t, kLife[size], kLife[size], f);
    ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
}

void Cloud(int32_t system, float x, float y, int32_t size, int32_t colour, float f)
{
    static constexpr float kSize[3] = {2, 4, 8};
    const int32_t t = Fresh(kCloudTypes + size);
    ParticleType_SetShape(t, 10);
    ParticleType_SetScale(t, 1, 0.5f);
    // Fades in from nothing to 0.3 and out again, so a cloud neither pops up nor vanishes at once.
    ParticleType_SetAlpha3(t, 0, 0.3f, 0);
    Lives(t, 100, 100, f);
    SizeRange(t, kSize[size], kSize[size], 0);
    ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
}

// Takes no position: drops start above the room and are spread across its width. A call adds just
// a few, so lasting weather needs repeated calls.
void Weather(int32_t system, int32_t size, int32_t colour, float f, bool snow)
{
    // The room's width and height are needed below; with no room the effect does nothing and
    // leaves its type untouched.
    if (CurrentRoom == nullptr) return;
    const double width = CurrentRoom->m_Width;
    const double height = CurrentRoom->m_Height;
    const int32_t t = Fresh(snow ? kSnowType : kRainType);
    static constexpr int32_t kRain[3] = {2, 5, 9};
    static constexpr int32_t kSnow[3] = {1, 3, 7};
    if (snow) {
        ParticleType_SetShape(t, 13);
        SizeRange(t, 0.1f, 0.25f, 0);
        Spin(t);
        Speed(t, 2.5f * f, 3 * f, 0);
        Direction(t, 240, 300, 20);
        ParticleType_SetAlpha1(t, 0.6f);
        // Life follows the room's height so flakes can reach the floor: 2.5 to 3 pixels a step for
        // half the height in steps covers 1.25 to 1.5 room heights. The speed factor cancels out,
        // apart from rounding.
        Lives(t, height * 0.5, height * 0.5, f);
    } else {
        ParticleType_SetShape(t, 3);
        SizeRange(t, 0.2f, 0.3f, 0);
        ParticleType_SetOrientation(t, 0, 0, 0, 0, true);
        Speed(t, 7 * f, 7 * f, 0);
        Direction(t, 260, 260);
        ParticleType_SetAlpha1(t, 0.4f);
        // At 7 pixels a step for a fifth of the height in steps, a drop covers 1.4 room heights.
        Lives(t, height * 0.2, height * 0.2, f);
    }
    const double offset = snow ? 60 : 0;
    const int32_t count = (snow ? kSnow : kRain)[size];
    for (int32_t n = 0; n < count; ++n) {
        // The band is a fifth wider than the room. In a room 1000 wide rain starts from 0 to 1200,
        // since it slants to the left, and snow from -60 to 1140, since it drifts both ways.
        const double x = width * (Random_Real(1.0) * 1.2) - offset;
        // Between 30 and 10 pixels above the top edge, so drops do not appear in view.
        const double y = Random_Real(20.0) - 30;
        ParticleSystem_CreateParticlesColour(system, static_cast<float>(x), static_cast<float>(y), t, colour, 1);
    }
}

int32_t EnsureShared(int32_t id, float depth)
{
    // The starting value -1 and the id of a destroyed system both lead to a new one. The id may
    // change, so the caller has to store what is returned.
    if (ParticleSystem_Exists(id)) return id;
    id = ParticleSystem_CreateOnLayer(-1, true);
    ParticleSystem_SetDepth(id, depth);
    return id;
}

} // namespace

float ParticleEffect_SpeedFactor()
{
    const double g = std::trunc(GameSpeed_GetFPS());
    const double frames = MainLoop_GetFPS();
    // At 30 or below, set or measured, effects run unscaled. This also catches a measured rate of
    // 0 before it is divided by.
    if (g <= kTunedSpeed || frames <= kTunedSpeed) return 1.0f;
    // While the game nearly holds its set speed, that speed is used, so small swings in the
    // measured rate do not show. Set 60 and measured 58 gives 30 / 60 = 0.5; set 60 and measured
    // 40 is a ratio of 1.5, so it gives 30 / 40 = 0.75.
    return static_cast<float>(g / frames < 1.2 ? kTunedSpeed / g : kTunedSpeed / frames);
}

void ParticleEffect_Prepare()
{
    // The systems are checked on each call because one can be destroyed alone; the types are made
    // as a set and guarded by a single flag.
    Below = EnsureShared(Below, kBelowDepth);
    Above = EnsureShared(Above, kAboveDepth);
    if (TypesMade) return;
    for (int32_t& t : Types) t = ParticleType_Create();
    TypesMade = true;
}

void ParticleEffect_Create(int32_t system, int32_t kind, float x, float y, int32_t size, int32_t colour)
{
    // Must come first, as the effects below read Types. It cannot help with the system argument: a
    // caller that wants a shared system has to call ParticleEffect_Prepare before asking for its
    // id.
    ParticleEffect_Prepare();
    const float f = ParticleEffect_SpeedFactor();
    const int32_t s = SizeIndex(size);
    switch (kind) {
    case ParticleEffect_Explosion: Explosion(system, x, y, s, colour, f); break;
    case ParticleEffect_Ring: Ring(system, x, y, s, colour, f, false); break;
    case ParticleEffect_Ellipse: Ring(system, x, y, s, colour, f, true); break;
    case ParticleEffect_Firework: Firework(system, x, y, s, colour, f); break;
    case ParticleEffect_Smoke: Smoke(system, x, y, s, colour, f, false); break;
    case ParticleEffect_SmokeUp: Smoke(system, x, y, s, colour, f, true); break;
    case ParticleEffect_Star:
    case ParticleEffect_Spark:
    case ParticleEffect_Flare: Glint(system, x, y, s, colour, f, kind); break;
    case ParticleEffect_Cloud: Cloud(system, x, y, s, colour, f); break;
    case ParticleEffect_Rain: Weather(system, s, colour, f, false); break;
    case ParticleEffect_Snow: Weather(system, s, colour, f, true); break;
    default: break;
    }
}

void ParticleEffect_Clear()
{
    // Just the particles go. The systems keep their ids and settings, and a system that does not
    // exist is passed over.
    ParticleSystem_ClearParticles(Below);
    ParticleSystem_ClearParticles(Above);
}

int32_t ParticleEffect_BelowSystem()
{
    return Below;
}

int32_t ParticleEffect_AboveSystem()
{
    return Above;
}

int32_t ParticleEffect_LayerSystem(CLayer* layer)
{
    if (layer == nullptr) return -1;
    // The stored id may belong to a system that has since been destroyed, so it is tested and
    // replaced on the layer itself.
    if (!ParticleSystem_Exists(layer->m_EffectSystemID)) {
        layer->m_EffectSystemID = ParticleSystem_CreateOnLayer(layer->m_ID, false);
    }
    return layer->m_EffectSystemID;
}

void ParticleEffect_ForgetTypes()
{
    // Call this only once the types are really freed: the next ParticleEffect_Prepare makes 35 new
    // ones and overwrites the ids without freeing anything.
    TypesMade = false;
}

int32_t ParticleEffect_Type(int32_t k)
{
    // The flag is tested first because the table keeps its old ids after
    // ParticleEffect_ForgetTypes.
    return TypesMade && k >= 0 && k < ParticleEffect_TypeCount ? Types[k] : -1;
}
