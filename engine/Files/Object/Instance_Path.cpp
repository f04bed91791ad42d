// Path following of an instance.
//
// The instance's path state places the path: (i_pathxstart, i_pathystart) is
// where the path's first point lies, the path is scaled by i_pathscale and
// turned by i_pathorientation (degrees, anticlockwise on screen) about that
// point. Each step moves the position by the path speed times the speed of
// the path at the current position (100 = the full path speed), divided by
// the scaled length, so that the speed is in pixels per step.

#include <cmath>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"

namespace {

constexpr double kPathDegreesToRadians = 3.14159265358979323846 / 180.0;

// The offset of a path point from the path's first point, scaled and turned
// as the instance follows it.
void PlacedOffset(const CPath& path, const InstancePathState& s, const PathPoint& point, double* dx, double* dy)
{
    const PathPoint first = path.GetPosition(0.0);
    const double x = (point.x - first.x) * s.i_pathscale;
    const double y = (point.y - first.y) * s.i_pathscale;
    const double a = s.i_pathorientation * kPathDegreesToRadians;
    *dx = x * std::cos(a) + y * std::sin(a);
    *dy = -x * std::sin(a) + y * std::cos(a);
}

} // namespace

bool CInstance::AdvancePath()
{
    InstancePathState* s = pPath;
    if (s == nullptr || s->i_pathindex < 0) return false;
    const CPath* path = Path_Data(s->i_pathindex);
    if (path == nullptr) return false;
    // A path of no length, or scaled to none, has nowhere to go: the
    // instance stays where it is rather than dividing by zero.
    const double length = path->GetLength() * std::fabs(static_cast<double>(s->i_pathscale));
    if (!(length > 0.0) || !std::isfinite(length)) return false;

    double position = s->i_pathposition;
    s->i_pathpositionprevious = s->i_pathposition;
    const double pointSpeed = path->GetPosition(position).speed / 100.0;
    const double step = s->i_pathspeed * pointSpeed / length;
    if (!std::isfinite(step)) return false;
    position += step;

    bool reached = false;
    const bool forwardEnd = position >= 1.0 && step > 0.0;
    const bool backwardEnd = position <= 0.0 && step < 0.0;
    if (forwardEnd || backwardEnd) {
        reached = true;
        // How far past the end the step went, within one length: a step
        // longer than the path wraps rather than running on.
        const double over = std::fmod(forwardEnd ? position - 1.0 : -position, 1.0);
        switch (s->i_pathend) {
        case 1: // restart
            position = forwardEnd ? over : 1.0 - over;
            break;
        case 2: { // continue from where the path ended
            double dx = 0.0, dy = 0.0;
            PlacedOffset(*path, *s, path->GetPosition(1.0), &dx, &dy);
            const double sign = forwardEnd ? 1.0 : -1.0;
            s->i_pathxstart = static_cast<float>(s->i_pathxstart + sign * dx);
            s->i_pathystart = static_cast<float>(s->i_pathystart + sign * dy);
            position = forwardEnd ? over : 1.0 - over;
            break;
        }
        case 3: // reverse
            position = forwardEnd ? 1.0 - over : over;
            s->i_pathspeed = -s->i_pathspeed;
            break;
        default: // stop at the end and follow the path no longer
            position = forwardEnd ? 1.0 : 0.0;
            break;
        }
    }
    s->i_pathposition = static_cast<float>(position);

    double dx = 0.0, dy = 0.0;
    PlacedOffset(*path, *s, path->GetPosition(position), &dx, &dy);
    SetPosition(static_cast<float>(s->i_pathxstart + dx), static_cast<float>(s->i_pathystart + dy));
    if (reached && s->i_pathend != 1 && s->i_pathend != 2 && s->i_pathend != 3) {
        s->i_pathindex = -1;
        s->i_pathspeed = 0.0f;
    }
    return reached;
}
