// The one-call drawing and measuring functions: what they take from the
// draw state into the cached element, and what they leave on it.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Exercises the functions that draw or measure a text in one call, all of which work through
// cached elements. Drawing files its element under an id of its own, while measuring uses the
// element that a plain dozadovi(text) call finds. Draw state is copied onto the element at each
// draw, but a wrap or reveal set by one call stays for the next, so the order of calls in these
// tests matters.
const Builtin draw_set_alpha{"draw_set_alpha"};
const Builtin draw_set_colour{"draw_set_colour"};
const Builtin font_add{"font_add"};
const GlobalVar game_save_id{"game_save_id"};

class DozadoviTextWrappers : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
    }
    // The id has to be the one the drawing functions use. With another id the cache would hand
    // back a different element, untouched by the draw.
    static Value Drawn(const char* text) { return game::dozadovi(Value::String(text), "__draw_text_dozadovi__"_s); }
};

TEST_F(DozadoviTextWrappers, DrawingTakesTheDrawStateAndKeepsWhatItDoesNotSet)
{
    Run([] {
        // No draw font is selected, so the element falls back to the library's default font.
        draw_set_font(-1);
        draw_set_colour(255);
        draw_set_alpha(0.5);
        EXPECT_TRUE(Value(game::draw_text_dozadovi(0, 0, "Kept"_s, 3)).IsUndefined());
        Value e = Drawn("Kept");
        array_push(kept, e);
        EXPECT_EQ(Value(e[__blend_colour]).Real(), 255);
        EXPECT_NEAR(Value(e[__blend_alpha]).Real(), 0.5, 0.01);
        // The draw colour goes into the blend, and the starting colour of the text stays white,
        // 16777215.
        EXPECT_EQ(Value(e[__starting_colour]).Real(), 16777215);
        EXPECT_TRUE(Value(e[__starting_font]) == "dozadovi_fallback_font"_s) << "no draw font: the default";
        game::draw_text_dozadovi(0, 0, "Kept"_s);
        EXPECT_EQ(Value(e[__tw_reveal]).Real(), 3) << "an omitted count keeps the reveal";

        game::draw_text_dozadovi_ext(0, 0, "Wrapped words"_s, 30);
        Value w = Drawn("Wrapped words");
        game::draw_text_dozadovi(0, 0, "Wrapped words"_s);
        EXPECT_TRUE(Value(w[__wrap_apply]).Truth()) << "the _ext call's wrap stays";
        EXPECT_EQ(Value(w[__wrap_max_width]).Real(), 30);
        // A width of -1 switches the wrap off, which leaving the width out does not do.
        game::draw_text_dozadovi_ext(0, 0, "Wrapped words"_s, -1);
        EXPECT_FALSE(Value(w[__wrap_apply]).Truth());
        draw_set_colour(0xFFFFFF);
        draw_set_alpha(1);
    });
}

TEST_F(DozadoviTextWrappers, MeasuringUsesTheCurrentFontAndTheUnwrappedOrWrappedBox)
{
    Run([] {
        draw_set_font(-1);
        // Measured before the wrapped call: the wrap stays on the shared element, so afterwards
        // the same function returns the narrow width.
        const double wide = game::string_width_dozadovi("Several short words"_s).Real();
        const double narrow = game::string_width_dozadovi_ext("Several short words"_s, 60).Real();
        EXPECT_LT(narrow, wide);
        EXPECT_EQ(game::string_width_dozadovi("Several short words"_s).Real(), narrow) << "the wrap stays";
        EXPECT_GT(game::string_height_dozadovi_ext("Several short words"_s, 60).Real(),
                  game::string_height_dozadovi("One"_s).Real());
        Value e = game::dozadovi("Several short words"_s);
        EXPECT_EQ(Value(e[get_width]()).Real(), narrow) << "the same element as dozadovi(text)";
        EXPECT_EQ(game::string_length_dozadovi("Hi"_s).Real(), Value(game::dozadovi("Hi"_s)[get_glyph_count]()).Real());
        EXPECT_EQ(game::string_length_dozadovi(""_s).Real(), 0);
    });
}

TEST_F(DozadoviTextWrappers, AFontTheLibraryDoesNotKnowStopsTheDrawing)
{
    const std::string error = ErrorOf([] {
        // The game may read files only from its own folders.
        const std::string folder = Value(game_save_id).Text();
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(kDejaVu) + "DejaVuSans.ttf", folder + "added.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        Value font = font_add("added.ttf"_s, 10, false, false, 32, 127);
        // Shows that the font itself loaded, so the error expected below comes from the library
        // not knowing it and not from a missing file.
        ASSERT_TRUE(font_exists(font).Truth());
        draw_set_font(font);
        game::draw_text_dozadovi(0, 0, "Unknown font"_s);
    });
    EXPECT_NE(error.find("\" does not exist in Dozadovi\n(Fonts added with font_add() are not supported)"),
              std::string::npos)
        << error;
    // The error ended the call with the unknown font still selected, so it is deselected in a run
    // of its own.
    Run([] { draw_set_font(-1); });
}

} // namespace
