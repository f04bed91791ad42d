// Markup that is wrong: every text of a corpus of broken markup builds or
// stops with the library's error (or an image tag's size query's), never
// more; tags whose arguments are missing or are no numbers are traced and
// ignored; and a model whose generation fails leaves nothing registered
// behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/dozadovi/DozadoviModel.h"
#include "tests/fuzz/MarkupErrors.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

class Markup : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
        ClearOutput();
    }
    // Builds a model of the text; the error's message, or "<no error>".
    std::string Build(const std::string& text, const std::string& name)
    {
        return ErrorOf([&] {
            Value e = game::dozadovi(Value::String(text));
            array_push(kept, e);
            array_push(kept, New(game::__dozadovi_class_model, e, Value::String(name)));
        });
    }
};

// The corpus is the fuzz seeds' (tests/fuzz/markup_seeds), one text a file.
TEST_F(Markup, BrokenMarkupBuildsOrStopsWithAnExpectedError)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(LH_DOZADOVI_DATA "/../../fuzz/markup_seeds")) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 20u);
    int index = 0;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string error = Build(text, "corpus:" + std::to_string(index++));
        EXPECT_TRUE(error == "<no error>" || MarkupErrorIsExpected(error)) << file.filename() << ": " << error;
    }
}

TEST_F(Markup, TagsWithMissingOrNonNumericArgumentsAreTracedAndIgnored)
{
    const struct {
        const char* text;
        const char* trace;
    } table[] = {
        {"[alpha]x", "Not enough parameters for [alpha] tag!"},
        {"[alpha,half]x", "\"half\" is not a number"},
        {"[texture,1,2]x", "Not enough parameters for [texture] tag!"},
        {"[surface]x", "Not enough parameters for [surface] tag!"},
        {"[scale,big]x", "\"big\" is not a number"},
    };
    int index = 0;
    for (const auto& row : table) {
        ClearOutput();
        EXPECT_EQ(Build(row.text, "ignored:" + std::to_string(index++)), "<no error>") << row.text;
        EXPECT_NE(Output().find(row.trace), std::string::npos) << row.text << "\n" << Output();
        Run([] {
            // The tag wrote nothing: the glyph x and the end row.
            EXPECT_EQ(Value(game::__dozadovi_system()[__generator_state][__glyph_count]).Real(), 2);
        });
    }
}

TEST_F(Markup, AModelWhoseGenerationFailsIsFlushedAndLeavesTheCache)
{
    EXPECT_NE(Build("before [region] after", "failing"), "<no error>");
    Run([] {
        const Value dict = game::__dozadovi_system()[__cache_state][__mcache_dict];
        EXPECT_TRUE(variable_struct_get(dict, "failing"_s).IsUndefined());
        // No vertex buffer of the failed model is left listed for the tick.
        EXPECT_EQ(Value(game::__dozadovi_system()[__cache_state][__gc_vbuff_ids]).ArrayLength(), 0);
    });
}

} // namespace
