// The text model: built under its cache name by the generator's steps,
// drawn a page at a time, frozen, flushed and reset; and its queries.

#include <gtest/gtest.h>

#include "game/dozadovi/DozadoviModel.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

class DozadoviModel : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
        ClearOutput();
    }
    // A model of the text under the cache name, kept on the probe.
    static Value Build(const Value& text, const Value& name)
    {
        Value element = game::dozadovi(text);
        array_push(kept, element);
        Value model = New(game::__dozadovi_class_model, element, name);
        array_push(kept, model);
        return model;
    }
};

TEST_F(DozadoviModel, ASimpleTextBuildsOnePageOfOneLine)
{
    Run([] {
        Value model = Build("Hello world"_s, "m1"_s);
        EXPECT_EQ(Value(model[__pages]).Real(), 1);
        Value page = Value(model[__pages_array])[Value(0)];
        EXPECT_EQ(Value(page[__line_count]).Real(), 1);
        EXPECT_EQ(Value(page[__glyph_count]).Real(), 12);
        EXPECT_GT(Value(model[__width]).Real(), 20);
        EXPECT_EQ(Value(page[__vertex_buffer_array]).ArrayLength(), 1);
    });
}

} // namespace
