#pragma once
// The text library's tests run the game's own library code in the shared
// game fixture, on a small data file that holds what the library needs: the
// bake shaders and the text shader at their places in the game's shader
// table, the fonts a test asks for (rendered from DejaVu by the builder's
// "fonts" key, with their tags and texture groups), the scripts of every
// unit of the game's compiled table, and the library's own top-level bodies
// as the global initialisation, in the code manifest's order. A test then
// calls the library's functions as game code would, with a probe instance
// as self, and reads what the debug output shows.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "game/dozadovi/Dozadovi.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TextLibraryData.h"

namespace dozadovi_test {

// A font asset of the test's data, as the builder's "fonts" key takes it:
// DejaVu Sans at 12 points over the printable ASCII characters unless the
// test says otherwise.
using FontSpec = game_test::TextLibraryFont;
inline FontSpec Font(std::string name)
{
    return game_test::TextLibrary_Font(std::move(name));
}

inline const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Element i of an array value, and element j of that.
inline kit::Value At(const kit::Value& array, int32_t i)
{
    return array[kit::Value(i)];
}
inline kit::Value At(const kit::Value& array, int32_t i, int32_t j)
{
    return At(At(array, i), j);
}

// An array of the probe instance: what a test holds across frames lives
// there, where the collector sees it.
inline const kit::Var kept{"dozadovi_test_kept"};
// ds_exists's type of a grid.
inline constexpr int kDsGrid = 5;

// Built-ins the tests call besides the library's own.
inline const kit::Builtin buffer_get_size{"buffer_get_size"};
inline const kit::Builtin buffer_get_surface{"buffer_get_surface"};
inline const kit::Builtin buffer_seek{"buffer_seek"};
inline const kit::Builtin buffer_tell{"buffer_tell"};
inline const kit::Builtin buffer_delete{"buffer_delete"};
inline const kit::Builtin ds_exists{"ds_exists"};
inline const kit::Builtin gc_collect{"gc_collect"};
inline const kit::Builtin draw_sprite{"draw_sprite"};
inline const kit::Builtin sprite_add_from_surface{"sprite_add_from_surface"};
inline const kit::Builtin math_set_epsilon{"math_set_epsilon"};
inline const kit::Builtin matrix_build{"matrix_build"};
inline const kit::Builtin shader_set_uniform_i{"shader_set_uniform_i"};


class DozadoviGame : public game_test::GameFixture {
protected:
    DozadoviGame();

    // ---- the data, before Start --------------------------------------------------------------

    // Fonts in asset order; the fallback font is font 0 unless a test
    // leaves it out (WithoutFallbackFont) or replaces it.
    void AddFont(const FontSpec& font) { library_.fonts.push_back(font); }
    void WithoutFallbackFont() { library_.fonts.erase(library_.fonts.begin()); }
    // The game's own fonts (content/fonts.json, with content/tags.json's
    // tags) in place of the test's.
    void UseTheGamesFonts();
    // A texture group holding the fonts (by asset index).
    void AddTextureGroup(const std::string& name, const std::vector<int32_t>& fonts);
    // A shader of the test's own at a place of the shader table (a pixel
    // stage from tests/data/dozadovi, the game's vertex stage).
    void SetShader(int32_t index, const std::string& name, const std::string& pixelFile);
    // The text shader left out (a shader that does not compile in its place).
    void BreakTextShader() { library_.shaders.push_back({25, "__dozadovi_text_shader", LH_DOZADOVI_DATA "/broken.fsh"}); }
    // Sprites, sounds and asset tags of the test's own, as the builder's
    // JSON objects take them (files written to Folder() first).
    void AddSprite(const std::string& json) { library_.sprites.push_back(json); }
    void AddSound(const std::string& json) { library_.sounds.push_back(json); }
    void AddTag(const std::string& json) { library_.tags.push_back(json); }
    // The library's own start-up body left out of the global
    // initialisation, so a test builds the library itself.
    void BuildLibraryLater() { library_.build = false; }
    // Builds the data and starts the game: the library starts in the
    // global initialisation. False with a test failure when it did not.
    bool StartLibrary();

    // ---- running library code ---------------------------------------------------------------

    // Runs body as game code with the probe instance as self.
    template <class Body>
    void Run(const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_dozadovi_test_0", 1);
        kit::ScopeGuard scope(probe_, probe_, &frame.frame, nullptr);
        body();
    }
    // The message of the script error body raises ("<no error>" when none).
    template <class Body>
    std::string ErrorOf(const Body& body)
    {
        try {
            Run(body);
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "<no error>";
    }
    // What the debug output received since the game started (or since the
    // last ClearOutput).
    std::string Output() const { return ConsoleCapture::Text(); }
    void ClearOutput() { ConsoleCapture::Text().clear(); }

    // The first count bytes of an engine buffer (all of it when count is -1).
    static std::string BufferBytes(const kit::Value& buffer, int64_t count = -1);

    // The system struct and its sub-structs.
    kit::Value System();
    kit::Value State();
    kit::Value Cache();

private:
    game_test::TextLibraryData library_;
    CInstance* probe_ = nullptr;
    ConsoleCapture console_;
};

// The game started on the library's default data, for the tests that add
// nothing of their own before it starts.
class StartedDozadoviGame : public DozadoviGame {
protected:
    void SetUp() override { ASSERT_TRUE(StartLibrary()); }
};

} // namespace dozadovi_test
