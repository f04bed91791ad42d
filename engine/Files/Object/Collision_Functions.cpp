// distance_to_object, distance_to_point, point_in_circle and
// rectangle_in_rectangle.

#include "engine/Files/Object/Collision_Functions.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Iterator.h"

namespace {

// What distance_to_object answers when the target names no instance.
constexpr double kNoInstanceDistance = 1000000.0;

// The gap between a box and another box (or a point, as a box of no size):
// per axis the space between them, 0 where they overlap on that axis.
double BoxGap(const InstanceBBox& a, double left, double top, double right, double bottom)
{
    const double dx = std::max({0.0, left - a.right, a.left - right});
    const double dy = std::max({0.0, top - a.bottom, a.top - bottom});
    return std::sqrt(dx * dx + dy * dy);
}

// distance_to_object(target): the smallest gap between the caller's box and
// the box of a live instance the target names, the caller left out.
void F_DistanceToObject(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    double best = kNoInstanceDistance;
    if (self != nullptr && self->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        self->ComputeBoundingBox();
        InstanceIterator walk;
        walk.Init(Arg_GetInt32(args, 0), self, other, false);
        bool any = false;
        for (CInstance* instance = walk.Current(); instance != nullptr; walk.Next(), instance = walk.Current()) {
            if (instance == self || instance->m_Kind != ZQOBJECT_KIND_INSTANCE || !instance->IsLive()) continue;
            instance->ComputeBoundingBox();
            const InstanceBBox& b = instance->i_bbox;
            const double gap = BoxGap(self->i_bbox, b.left, b.top, b.right, b.bottom);
            best = any ? std::min(best, gap) : gap;
            any = true;
        }
    }
    result.InitReal(best);
}

// distance_to_point(x, y): from the caller's box, 0 inside it.
void F_DistanceToPoint(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    double distance = 0.0;
    if (self != nullptr && self->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        self->ComputeBoundingBox();
        const double x = Arg_GetReal(args, 0);
        const double y = Arg_GetReal(args, 1);
        distance = BoxGap(self->i_bbox, x, y, x, y);
    }
    result.InitReal(distance);
}

// point_in_circle(px, py, cx, cy, r), in single precision, the edge in.
void F_PointInCircle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float dx = Arg_GetFloat(args, 0) - Arg_GetFloat(args, 2);
    const float dy = Arg_GetFloat(args, 1) - Arg_GetFloat(args, 3);
    const float r = Arg_GetFloat(args, 4);
    result.InitBool(dx * dx + dy * dy <= r * r);
}

// rectangle_in_rectangle(sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2), each
// rectangle's corners put in order first, in single precision, touching
// edges meeting: 0 apart, 1 the first wholly inside the second, 2 they
// overlap otherwise (two rectangles crossing as a plus sign included).
void F_RectangleInRectangle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    float v[8];
    for (int i = 0; i < 8; ++i) v[i] = Arg_GetFloat(args, i);
    const float sl = std::min(v[0], v[2]), sr = std::max(v[0], v[2]);
    const float st = std::min(v[1], v[3]), sb = std::max(v[1], v[3]);
    const float dl = std::min(v[4], v[6]), dr = std::max(v[4], v[6]);
    const float dt = std::min(v[5], v[7]), db = std::max(v[5], v[7]);
    double answer = 0.0;
    if (sl <= dr && dl <= sr && st <= db && dt <= sb) {
        answer = sl >= dl && sr <= dr && st >= dt && sb <= db ? 1.0 : 2.0;
    }
    result.InitReal(answer);
}

} // namespace

void Collision_RegisterFunctions()
{
    Function_Add("distance_to_object", Arg_Exactly<F_DistanceToObject, 1>, 1, true);
    Function_Add("distance_to_point", Arg_Exactly<F_DistanceToPoint, 2>, 2, true);
    Function_Add("point_in_circle", Arg_Exactly<F_PointInCircle, 5>, 5, true);
    Function_Add("rectangle_in_rectangle", Arg_Exactly<F_RectangleInRectangle, 8>, 8, true);
}
