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

// The point of the path at the position, as the built-in finds it: null
// when the arguments are left to the built-in, -1 for both axes of an index
// that names no path.
template <class Axis>
bool Sample(const Value& path, const Value& position, Value* out, const Axis& axis)
{
    if (!PlainNumber(path) || !PlainNumber(position)) return false;
    // As the built-in reads its arguments (a reference by its index, a
    // number cut toward zero).
    const CPath* data = Path_Data(Arg_GetInt32(&path.v, 0));
    *out = Value(data != nullptr ? axis(data->GetPosition(Arg_GetReal(&position.v, 0))) : -1.0);
    return true;
}

} // namespace

Value path_get_x(const Value& path, const Value& position)
{
    Value out;
    if (Sample(path, position, &out, [](const PathPoint& p) { return p.x; })) [[likely]] return out;
    return path_get_x_b(path, position);
}

Value path_get_y(const Value& path, const Value& position)
{
    Value out;
    if (Sample(path, position, &out, [](const PathPoint& p) { return p.y; })) [[likely]] return out;
    return path_get_y_b(path, position);
}

} // namespace kit
