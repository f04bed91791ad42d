#pragma once
// The text element tests' fixture: the library started on the shared data,
// an array of the probe for what a test keeps across frames, and readers of
// the element's dirty flags and of the surface a test draws into.

#include <gtest/gtest.h>

#include <string>

#include "game/dozadovi/elements/ElementNames.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace element_test {

using namespace kit;

// The four dirty flags as letters: M model name, X matrix, B box, S box scale.
inline std::string Flags(const Value& element)
{
    using namespace game::dz;
    std::string flags;
    if (Value(element[__model_cache_name_dirty]).Truth()) flags += 'M';
    if (Value(element[__matrix_dirty]).Truth()) flags += 'X';
    if (Value(element[__bbox_dirty]).Truth()) flags += 'B';
    if (Value(element[__scale_to_box_dirty]).Truth()) flags += 'S';
    return flags;
}

inline void ClearFlags(const Value& element)
{
    using namespace game::dz;
    element[__model_cache_name_dirty] = false;
    element[__matrix_dirty] = false;
    element[__bbox_dirty] = false;
    element[__scale_to_box_dirty] = false;
}

// A text of several words that wraps into one line a page at this width and
// height in the fallback font.
inline const char* kPagedText = "one two three four five six";
inline constexpr double kPagedWidth = 40;
inline constexpr double kPagedHeight = 18;

class ElementGame : public dozadovi_test::DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([] { dozadovi_test::kept = ConstArray(); });
        ClearOutput();
    }
    // Keeps a value alive across frames.
    static Value Keep(const Value& value)
    {
        game::dz::array_push(dozadovi_test::kept, value);
        return value;
    }
    // Models built so far in the run.
    static int32_t ModelsBuilt()
    {
        using namespace game::dz;
        return Value(game::__dozadovi_system()[__cache_state][__mcache_name_array]).ArrayLength();
    }
    // The RGBA bytes of a surface.
    static std::string SurfaceBytes(const Value& surface, int32_t w, int32_t h)
    {
        using namespace game::dz;
        Value bytes = buffer_create(w * h * 4, buffer_fixed, 1);
        dozadovi_test::buffer_get_surface(bytes, surface, 0);
        std::string pixels = BufferBytes(bytes);
        dozadovi_test::buffer_delete(bytes);
        return pixels;
    }
};

} // namespace element_test
