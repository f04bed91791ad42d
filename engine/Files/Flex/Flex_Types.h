#pragma once
// The vocabulary of the flexible-box layout: enumerations (numbered as scripts
// and the game data number them), lengths with units, sizes. No engine types.

#include <cmath>
#include <cstdint>
#include <limits>

namespace flex {

inline constexpr float kUndefined = std::numeric_limits<float>::quiet_NaN();

inline bool IsDefined(float v)
{
    return !std::isnan(v);
}

enum class Align : int32_t {
    Auto = 0,
    FlexStart = 1,
    Center = 2,
    FlexEnd = 3,
    Stretch = 4,
    Baseline = 5,
    SpaceBetween = 6,
    SpaceAround = 7,
    SpaceEvenly = 8,
};
inline constexpr int32_t kAlignCount = 9;

enum class Justify : int32_t {
    FlexStart = 0,
    Center = 1,
    FlexEnd = 2,
    SpaceBetween = 3,
    SpaceAround = 4,
    SpaceEvenly = 5,
};
inline constexpr int32_t kJustifyCount = 6;

enum class FlexDirection : int32_t { Column = 0, ColumnReverse = 1, Row = 2, RowReverse = 3 };
inline constexpr int32_t kFlexDirectionCount = 4;

enum class Wrap : int32_t { NoWrap = 0, Wrap = 1, WrapReverse = 2 };
inline constexpr int32_t kWrapCount = 3;

enum class Display : int32_t { Flex = 0, None = 1 };
inline constexpr int32_t kDisplayCount = 2;

enum class PositionType : int32_t { Static = 0, Relative = 1, Absolute = 2 };
inline constexpr int32_t kPositionTypeCount = 3;

enum class Direction : int32_t { Inherit = 0, LTR = 1, RTL = 2 };
inline constexpr int32_t kDirectionCount = 3;

// Style edges: the four physical ones, the two logical ones that follow the
// direction, and the shorthands.
enum class Edge : int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3, Start = 4, End = 5, Horizontal = 6, Vertical = 7, All = 8 };
inline constexpr int32_t kEdgeCount = 9;

// Column: the gap between columns; Row: the gap between rows.
enum class Gutter : int32_t { Column = 0, Row = 1, All = 2 };
inline constexpr int32_t kGutterCount = 3;

enum class Unit : int32_t { Undefined = 0, Point = 1, Percent = 2, Auto = 3 };

enum class MeasureMode : int32_t { Undefined = 0, Exactly = 1, AtMost = 2 };

struct Value {
    float value = kUndefined;
    Unit unit = Unit::Undefined;

    static Value Points(float v) { return {v, std::isnan(v) ? Unit::Undefined : Unit::Point}; }
    static Value Percent(float v) { return {v, std::isnan(v) ? Unit::Undefined : Unit::Percent}; }
    static Value AutoValue() { return {kUndefined, Unit::Auto}; }
    static Value None() { return {}; }

    // The length against a reference size; undefined for auto, undefined
    // values and a percentage of an undefined size.
    float Resolve(float reference) const
    {
        if (unit == Unit::Point) return value;
        if (unit == Unit::Percent) return value * reference * 0.01f;
        return kUndefined;
    }
    bool operator==(const Value& o) const
    {
        if (unit != o.unit) return false;
        if (unit == Unit::Undefined || unit == Unit::Auto) return true;
        return value == o.value || (std::isnan(value) && std::isnan(o.value));
    }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
};

} // namespace flex
