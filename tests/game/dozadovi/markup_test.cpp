// Markup that is wrong: every text of a corpus of broken markup builds or
// stops with the library's error, never more; tags whose arguments are
// missing or are no numbers are traced and ignored; and a model whose
// generation fails leaves nothing registered behind.

#include <gtest/gtest.h>

#include "game/dozadovi/DozadoviModel.h"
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

TEST_F(Markup, BrokenMarkupBuildsOrStopsWithTheLibrarysError)
{
    const char* corpus[] = {
        "unclosed [tag and the rest", "stray ] bracket", "[[[b]", "[a[b,c]d,e]", "[]", "[/]", "[,,,]",
        "[nbsp,100000]", "\xE2\x82", "trunc\xF0\x9F", "\xFF\xFE bytes", "[scale]", "[scale,abc]", "[alpha]",
        "[alpha,x]", "[texture]", "[texture,1,2]", "[surface]", "[offset,q]", "[cycle,z]", "[#GG0000]",
        "[nbsp,nope]", "[spr_none,1]", "[fa_top][fa_bottom]", "[region]", "[typistSound,a]",
    };
    int index = 0;
    for (const char* text : corpus) {
        const std::string error = Build(text, "corpus:" + std::to_string(index++));
        EXPECT_TRUE(error == "<no error>" || error.find("Rudazivo Divizu") != std::string::npos) << text << ": "
                                                                                                 << error;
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
