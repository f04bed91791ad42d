#include "game/kit/Paths.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"
#include "game/kit/Calls.h"

namespace kit {

namespace {

const Builtin path_get_x_b{"path_get_x"}, path_get_y_b{"path_get_y"};

// The kinds the built-in reads as numbers without a test of their own: a
// text, a struct or anything else may be refused, and the built-in names it.
bool PlainNumber(const Value& v)
{
    const uint32_t kind = v.Kind();
    return kind == KIND_NUMBER || kind == KIND_BOOL || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_REF;
}

// The arguments are read as the built-in reads them (a reference by its
// index, a number cut toward zero), the common kinds in place.

// The path an index names, or null.
const CPath* PathNamed(const Value& path)
{
    const uint32_t kind = path.Kind();
    const int32_t index = kind == KIND_REF || kind == KIND_INT32 ? path.v.v32 : Arg_GetInt32(&path.v, 0);
    return Path_Data(index);
}

// The path's point at the position, as the built-in finds it.
PathPoint PointAt(const CPath* data, const Value& position)
{
    const double at = position.Kind() == KIND_NUMBER ? position.v.val : Arg_GetReal(&position.v, 0);
    return data->GetPosition(at);
}

// One axis of that point; -1 for an index that names no path.
template <class Axis>
Value Sample(const Value& path, const Value& position, const Axis& axis)
{
    const CPath* data = PathNamed(path);
    if (data == nullptr) return Value(-1.0);
    return Value(axis(PointAt(data, position)));
}

} // namespace

Value path_get_x(const Value& path, const Value& position)
{
    if (!PlainNumber(path) || !PlainNumber(position)) [[unlikely]] return path_get_x_b(path, position);
    return Sample(path, position, [](const PathPoint& p) { return p.x; });
}

Value path_get_y(const Value& path, const Value& position)
{
    if (!PlainNumber(path) || !PlainNumber(position)) [[unlikely]] return path_get_y_b(path, position);
    return Sample(path, position, [](const PathPoint& p) { return p.y; });
}

PathSample path_get_xy(const Value& path, const Value& position)
{
    if (!PlainNumber(path) || !PlainNumber(position)) [[unlikely]] {
        Value px = path_get_x_b(path, position);
        return PathSample{static_cast<Value&&>(px), path_get_y_b(path, position)};
    }
    // Each read of the arguments can fail only as the first sample's would,
    // before either answer is made.
    const CPath* data = PathNamed(path);
    if (data == nullptr) return PathSample{Value(-1.0), Value(-1.0)};
    const PathPoint p = PointAt(data, position);
    return PathSample{Value(p.x), Value(p.y)};
}

} // namespace kit
