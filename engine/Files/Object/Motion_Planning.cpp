// Linear and potential-field stepping towards a goal, and the paths that
// record them.

#include "engine/Files/Object/Motion_Planning.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Files/Function/Math_Functions.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Run/Run_Collision.h"
#include "engine/Files/Variable/Variable_Targets.h"

namespace {

// Stored with each point the path forms record, so start, steps and goal carry the same speed.
constexpr double kPlanningPathPointSpeed = 100.0;
// A potential path fails after this many steps in a row that leave its
// length unchanged.
constexpr int32_t kMaxStepsWithoutProgress = 100;
constexpr double kDegToRad = std::numbers::pi / 180.0;

constexpr float kDefaultMaximumRotation = 30.0f;
constexpr float kDefaultRotationStep = 10.0f;
constexpr float kDefaultLookAhead = 3.0f;

// The two rotations are in degrees. lookAhead is a multiple of the step, not a distance: with the
// default 3, a step of 4 also tests the place 12 away.
struct PotentialSettings {
    float maximumRotation = kDefaultMaximumRotation;
    float rotationStep = kDefaultRotationStep;
    float lookAhead = kDefaultLookAhead;
    bool rotateOnSpot = true;
};

// One set shared by every instance that steps; a change holds until the next Potential_Settings or
// Potential_ResetSettings.
PotentialSettings Settings;

bool IsPlanningInstance(const CInstance* instance)
{
    return instance != nullptr && instance->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// checkAll matters only for Target_All; with a specific target it is ignored.
bool FreeAt(CInstance* self, double x, double y, int32_t target, bool checkAll)
{
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (target != Target_All) return !Instance_PlaceMeeting(self, target, fx, fy);
    return checkAll ? Instance_PlaceEmpty(self, fx, fy, Target_All) : Instance_PlaceFree(self, fx, fy);
}

// Stepping towards a goal that is not a number or lies at infinity, or by a
// step that is not a number, would never arrive nor stop.
bool Steppable(double xg, double yg, double step)
{
    return std::isfinite(xg) && std::isfinite(yg) && !std::isnan(step);
}

// Exact comparison of a float position with a double goal. A goal such as 0.1 has no exact float
// and never compares equal, so the callers also test the distance against the step.
bool AtGoal(const CInstance* self, double xg, double yg)
{
    return self->i_x == xg && self->i_y == yg;
}

double Distance(const CInstance* self, double xg, double yg)
{
    return std::hypot(xg - self->i_x, yg - self->i_y);
}

// The direction is taken from the old position to the new one, so it has to be set before the
// move.
void TurnAndMove(CInstance* self, double x, double y)
{
    self->SetDirection(static_cast<float>(Math_PointDirection(self->i_x, self->i_y, x, y)));
    self->SetPosition(static_cast<float>(x), static_cast<float>(y));
}

// Puts the instance back where a path simulation found it, however it ends.
class RestorePlace {
public:
    // Reads the place at construction, so it must be created before the first simulated step. The
    // destructor then covers each return of the path forms.
    explicit RestorePlace(CInstance* self) : m_Self(self), m_X(self->i_x), m_Y(self->i_y), m_Dir(self->i_direction) {}
    ~RestorePlace()
    {
        m_Self->SetPosition(m_X, m_Y);
        m_Self->SetDirection(m_Dir);
    }
    RestorePlace(const RestorePlace&) = delete;
    RestorePlace& operator=(const RestorePlace&) = delete;

private:
    CInstance* m_Self;
    float m_X, m_Y, m_Dir;
};

// Drops the points the path held before and records the start, so it has to run before the
// instance moves. A simulation that fails later leaves the points gathered so far in the path.
void StartPath(CPath* path, const CInstance* self)
{
    path->Clear();
    path->SetKind(PathKind_Straight);
    path->SetClosed(false);
    path->AddPoint(self->i_x, self->i_y, kPlanningPathPointSpeed);
}

// Into [0, 360).
double Wrap(double degrees)
{
    // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 here.
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0) a += 360.0;
    return a;
}

// The direction search of a potential step away from the goal's reach:
// the goal direction, then further and further to either side.
void PotentialSearch(CInstance* self, double xg, double yg, double step, int32_t target, bool checkAll)
{
    const double goalDirection = Math_PointDirection(self->i_x, self->i_y, xg, yg);
    // For a goal direction of 90 and a rotation step of 10 this tries 90, 80, 100, 70, 110 and so
    // on, up to 170 to either side. The loop ends because Potential_Settings keeps the rotation
    // step at 1 or more.
    for (double m = 0.0; m < 180.0; m += Settings.rotationStep) {
        if (Potential_TryDirection(goalDirection - m, self, step, target, checkAll)) return;
        if (Potential_TryDirection(goalDirection + m, self, step, target, checkAll)) return;
    }
    // Nothing was free within the allowed turn. Turning on the spot brings other directions within
    // maximumRotation for the next call: facing 0 with a maximum of 30, the next search may use
    // directions up to 60.
    if (Settings.rotateOnSpot) self->SetDirection(self->i_direction + Settings.maximumRotation);
}

} // namespace

void Potential_Settings(double maximumRotation, double rotationStep, double lookAhead, bool rotateOnSpot)
{
    // NaN is below 1 for this purpose too: a NaN rotation step would never
    // end the direction search.
    auto atLeastOne = [](double v) { return v >= 1.0 ? static_cast<float>(v) : 1.0f; };
    Settings.maximumRotation = atLeastOne(maximumRotation);
    Settings.rotationStep = atLeastOne(rotationStep);
    Settings.lookAhead = atLeastOne(lookAhead);
    Settings.rotateOnSpot = rotateOnSpot;
}

void Potential_ResetSettings()
{
    Settings = PotentialSettings{};
}

bool Instance_LinearStep(CInstance* self, double xg, double yg, double step, int32_t target, bool checkAll)
{
    if (!IsPlanningInstance(self) || !Steppable(xg, yg, step)) return false;
    // Also keeps the divisions below from dividing by a zero distance.
    if (AtGoal(self, xg, yg)) return true;
    const double d = Distance(self, xg, yg);
    const bool reach = d <= step;
    double x = xg, y = yg;
    if (!reach) {
        // From (0, 0) to (30, 40) with step 10 the distance is 50, so the instance moves to (6,
        // 8).
        x = self->i_x + (xg - self->i_x) * step / d;
        y = self->i_y + (yg - self->i_y) * step / d;
    }
    if (FreeAt(self, x, y, target, checkAll)) TurnAndMove(self, x, y);
    return reach;
}

bool Instance_LinearPath(CInstance* self, CPath* path, double xg, double yg, double step, int32_t target,
                         bool checkAll)
{
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (path == nullptr || !IsPlanningInstance(self) || !(step > 0.0) || !Steppable(xg, yg, step)) return false;
    RestorePlace restore(self);
    StartPath(path, self);
    for (;;) {
        if (AtGoal(self, xg, yg)) {
            path->AddPoint(xg, yg, kPlanningPathPointSpeed);
            return true;
        }
        // Kept to notice a step that changed nothing, either because the way was blocked or
        // because the step vanished in float rounding: at x 16777216, adding 0.5 gives the same
        // float. Without this test the loop would not end.
        const float x = self->i_x, y = self->i_y;
        // A true answer means within reach, not moved, so the goal is recorded even when something
        // stands on it.
        if (Instance_LinearStep(self, xg, yg, step, target, checkAll)) {
            path->AddPoint(xg, yg, kPlanningPathPointSpeed);
            return true;
        }
        if (self->i_x == x && self->i_y == y) return false;
        path->AddPoint(self->i_x, self->i_y, kPlanningPathPointSpeed);
    }
}

bool Potential_TryDirection(double direction, CInstance* self, double step, int32_t target, bool checkAll)
{
    // The difference is taken the short way round: from 10 to 350 it is 340, and 360 - 340 gives a
    // turn of 20, which a maximum of 30 allows.
    const double turn = std::fabs(Wrap(direction) - Wrap(self->i_direction));
    if (std::min(turn, 360.0 - turn) > Settings.maximumRotation) return false;
    const double r = direction * kDegToRad;
    // The sine is negated because y grows downwards: direction 90 gives dy = -1, which is up.
    const double dx = std::cos(r), dy = -std::sin(r);
    const double ahead = step * Settings.lookAhead;
    // Tested before the step itself, so an obstacle ahead turns the instance away early. Only
    // these two places are tested, not the way between them.
    if (!FreeAt(self, self->i_x + dx * ahead, self->i_y + dy * ahead, target, checkAll)) return false;
    const double x = self->i_x + dx * step, y = self->i_y + dy * step;
    if (!FreeAt(self, x, y, target, checkAll)) return false;
    self->SetDirection(static_cast<float>(direction));
    self->SetPosition(static_cast<float>(x), static_cast<float>(y));
    return true;
}

bool Instance_PotentialStep(CInstance* self, double xg, double yg, double step, int32_t target, bool checkAll)
{
    if (!IsPlanningInstance(self) || !Steppable(xg, yg, step)) return false;
    if (AtGoal(self, xg, yg)) return true;
    // Within one step of the goal neither the rotation limit nor the look-ahead applies; the
    // instance goes straight there if the place is free.
    if (Distance(self, xg, yg) <= step) {
        if (FreeAt(self, xg, yg, target, checkAll)) TurnAndMove(self, xg, yg);
        return true;
    }
    PotentialSearch(self, xg, yg, step, target, checkAll);
    return false;
}

bool Instance_PotentialPath(CInstance* self, CPath* path, double xg, double yg, double step, double factor,
                            int32_t target, bool checkAll)
{
    if (path == nullptr || !IsPlanningInstance(self) || !(factor >= 1.0) || !(step > 0.0) || !Steppable(xg, yg, step)) {
        return false;
    }
    RestorePlace restore(self);
    // Measured before the first step: a goal 100 away with factor 4 allows a path of 400.
    const double longest = Distance(self, xg, yg) * factor;
    StartPath(path, self);
    int32_t withoutProgress = 0;
    double length = 0.0;
    for (;;) {
        if (AtGoal(self, xg, yg)) {
            path->AddPoint(xg, yg, kPlanningPathPointSpeed);
            return true;
        }
        if (Distance(self, xg, yg) <= step) {
            if (FreeAt(self, xg, yg, target, checkAll)) TurnAndMove(self, xg, yg);
            path->AddPoint(xg, yg, kPlanningPathPointSpeed);
            return true;
        }
        // The search may only turn the instance, or do nothing. The position is recorded all the
        // same, which adds no length.
        PotentialSearch(self, xg, yg, step, target, checkAll);
        path->AddPoint(self->i_x, self->i_y, kPlanningPathPointSpeed);
        const double now = path->GetLength();
        if (now > longest) return false;
        // Turning on the spot can take several rounds before a way opens, so unchanged lengths are
        // tolerated: 100 in a row pass, the 101st ends the simulation. Any change in length starts
        // the count again.
        if (now != length) {
            withoutProgress = 0;
            length = now;
        } else if (++withoutProgress > kMaxStepsWithoutProgress) {
            return false;
        }
    }
}
