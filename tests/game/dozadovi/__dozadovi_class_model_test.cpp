// The text model: built under its cache name by the generator's steps,
// drawn a page at a time, frozen, flushed and reset; and its queries.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/dozadovi/DozadoviModel.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Starts the library and gives each test a fresh array on the probe. The cache refers to models
// only weakly, so Build stores each element and model in that array; without it a model could be
// collected while a test still works with it.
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
        return Build(text, name, [](const Value&) {});
    }
    // The setup runs on the element before the model is made from it, because the model is built
    // in its constructor and settings changed later would come too late for it.
    template <class Setup>
    static Value Build(const Value& text, const Value& name, const Setup& setup)
    {
        Value element = game::dozadovi(text);
        setup(element);
        // Stored before the model is made, so the element is already reachable while the
        // constructor runs.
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
        // The text has 11 characters and the page reports 12 glyphs, one more than the visible
        // text.
        EXPECT_EQ(Value(page[__glyph_count]).Real(), 12);
        // A loose lower bound: it shows that the text was measured without tying the test to exact
        // glyph widths.
        EXPECT_GT(Value(model[__width]).Real(), 20);
        EXPECT_EQ(Value(page[__vertex_buffer_array]).ArrayLength(), 1);
    });
}

// Two models are built under one name. The cache entry has to move to the second, the first has to
// be flushed, and a warning has to appear in the debug output.
TEST_F(DozadoviModel, AModelIsRegisteredUnderItsCacheNameAndARebuildFlushesTheOlderOne)
{
    Run([] {
        const Value cache = game::__dozadovi_system()[__cache_state];
        Value first = Build("one\n[/page]two"_s, "shared"_s);
        // The entry is a weak reference, so it is checked for being alive and the model is then
        // read through its ref member.
        const Value entry = variable_struct_get(cache[__mcache_dict], "shared"_s);
        EXPECT_TRUE(weak_ref_alive(entry).Truth());
        EXPECT_EQ(Value(entry[ref]), first);
        const int32_t buffers = Value(cache[__gc_vbuff_ids]).ArrayLength();
        EXPECT_EQ(buffers, 2) << "one buffer on each of the two pages";

        // The element and model of the first build are still held by the kept array, so what
        // happens to the first model comes from the rebuild and not from collection.
        Value second = Build("again"_s, "shared"_s);
        EXPECT_TRUE(Value(first[__flushed]).Truth());
        EXPECT_FALSE(Value(second[__flushed]).Truth());
        EXPECT_EQ(Value(variable_struct_get(cache[__mcache_dict], "shared"_s)[ref]), second);
        // The name is listed once for each registration.
        const Value names = cache[__mcache_name_array];
        // Registering appends to the name list without looking for an earlier entry, so the shared
        // name is counted twice after two builds.
        int listed = 0;
        for (int32_t i = 0; i < names.ArrayLength(); ++i) listed += At(names, i) == "shared"_s ? 1 : 0;
        EXPECT_EQ(listed, 2);
        // The older model's pages let their buffers go.
        EXPECT_EQ(Value(cache[__gc_vbuff_ids]).ArrayLength(), 1);
    });
    EXPECT_NE(Output().find("Warning! Rebuilding model \"shared\""), std::string::npos) << Output();
}

// Each setting leaves a trace to look for: the width of 60 forces a wrap, the glyph data getter
// makes the page own a grid, and the bottom right alignment sets two of the four padding flags.
TEST_F(DozadoviModel, FlushAndResetClearThePagesAndKeepTheFlags)
{
    Run([] {
        const Value cache = game::__dozadovi_system()[__cache_state];
        Value model = Build("[fa_bottom][fa_right]wrapped text that goes on"_s, "flushed"_s, [](const Value& e) {
            e[__wrap_apply] = true;
            e[__wrap_max_width] = 60;
            e[__allow_glyph_data_getter] = true;
        });
        ASSERT_TRUE(Value(model[__wrapped]).Truth());
        // The page is fetched before the flush, which empties the array it is reached through; its
        // own buffer list is checked at the end.
        const Value page = At(model[__pages_array], 0);
        EXPECT_EQ(Value(cache[__gc_grid_ids]).ArrayLength(), 1) << "the page's glyph grid";
        model[__flush]();
        // The second flush meets a model that is already flushed and has to leave the same state
        // without an error.
        model[__flush]();
        EXPECT_TRUE(Value(model[__flushed]).Truth());
        EXPECT_EQ(Value(model[__pages]).Real(), 0);
        EXPECT_EQ(Value(model[__pages_array]).ArrayLength(), 0);
        for (const Var* bound : {&__min_x, &__min_y, &__max_x, &__max_y, &__width, &__height}) {
            EXPECT_EQ(Value(model[*bound]).Real(), 0);
        }
        // The scale goes back to 1, its neutral value, and not to 0 like the bounds.
        EXPECT_EQ(Value(model[__fit_scale]).Real(), 1);
        EXPECT_TRUE(is_undefined(model[__valign]));
        EXPECT_TRUE(Value(model[__wrapped]).Truth());
        // The flags left over from the build: text aligned right and bottom can grow only to the
        // left and upwards, so only those two sides are marked.
        EXPECT_TRUE(Value(model[__pad_bbox_l]).Truth());
        EXPECT_FALSE(Value(model[__pad_bbox_r]).Truth());
        EXPECT_TRUE(Value(model[__pad_bbox_t]).Truth());
        EXPECT_FALSE(Value(model[__pad_bbox_b]).Truth());
        EXPECT_TRUE(is_undefined(variable_struct_get(cache[__mcache_dict], "flushed"_s)));
        // The page's buffers and grid are unlisted and gone.
        EXPECT_EQ(Value(cache[__gc_vbuff_ids]).ArrayLength(), 0);
        EXPECT_EQ(Value(cache[__gc_grid_ids]).ArrayLength(), 0);
        EXPECT_EQ(Value(page[__vertex_buffer_array]).ArrayLength(), 0);
    });
}

TEST_F(DozadoviModel, SubmitDrawsOnlyThePageAskedAndNothingOnceFlushed)
{
    Run([] {
        Value model = Build("one[/page]two[/page]three"_s, "submitted"_s);
        ASSERT_EQ(Value(model[__pages]).Real(), 3);
        // A page drawn on a later frame than it was made freezes itself:
        // what shows that its submit ran.
        Value state = game::__dozadovi_system()[__state];
        // No frame passes inside a test, so the counter is moved by hand to make the pages older
        // than the current frame.
        state[__frames] = Value(state[__frames]) + 5;
        game::dz::shader_set(game::__dozadovi_text_shader);
        model[__submit](1, false);
        game::dz::shader_reset();
        // Submitting stamps the model with the current frame, which the last check of this test
        // relies on.
        EXPECT_EQ(Value(model[__last_drawn]), Value(state[__frames]));
        // Only page 1 was submitted, so pages 0 and 2 must still be unfrozen.
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(Value(At(model[__pages_array], p)[__frozen]).Truth(), p == 1) << "page " << p;
        }
        model[__flush]();
        // The frame moves on again, so a stamp made by the next submit would differ from the one
        // already there. The model being flushed, the old stamp has to stay.
        state[__frames] = Value(state[__frames]) + 1;
        model[__submit](0, false);
        EXPECT_NE(Value(model[__last_drawn]), Value(state[__frames]));
    });
}

// Follows the model's own frozen flag and the flag of each page separately, since pages can be
// frozen while the model's flag is still undefined.
TEST_F(DozadoviModel, FreezeFreezesEveryPageOnce)
{
    Run([] {
        Value model = Build("one[/page]two"_s, "frozen"_s);
        EXPECT_TRUE(is_undefined(model[__frozen]));
        model[__freeze]();
        EXPECT_EQ(Value(model[__frozen]), true);
        for (int p = 0; p < 2; ++p) EXPECT_TRUE(Value(At(model[__pages_array], p)[__frozen]).Truth()) << p;
        // Freezing again is a plain repeat and must not raise an error.
        model[__freeze]();
        // A model with no pages freezes too.
        model[__reset]();
        // The flag is cleared by hand, so that finding it true afterwards can only come from the
        // next call.
        model[__frozen] = undefined;
        model[__freeze]();
        EXPECT_EQ(Value(model[__frozen]), true);
        // The element's own freeze setting freezes the buffers as they are
        // finished, and leaves the model's flag alone.
        Value frozen = Build("x"_s, "frozen at birth"_s, [](const Value& e) { e[__freeze] = true; });
        EXPECT_TRUE(is_undefined(frozen[__frozen]));
        EXPECT_TRUE(Value(At(frozen[__pages_array], 0)[__frozen]).Truth());
    });
}

// Each row makes one query that must fail on a model of two pages whose getters are off. For text,
// line and glyph data a bad page index is reported before the missing getter. The revealed box
// goes the other way round: even for page 2 it reports the getter first.
TEST_F(DozadoviModel, QueriesReportMissingPagesBeforeSwitchesThatAreOff)
{
    const char* const kText =
        "Getting element text requires either:\n- Call `.allow_text_getter()` on the element\n"
        "- Set `DOZADOVI_FORCE_TEXT_GETTER` to `true`";
    const char* const kLines =
        "Getting line data requires either:\n- Call `.allow_line_data_getter()` on the element\n"
        "- Set `DOZADOVI_FORCE_LINE_DATA_GETTER` to `true`";
    const char* const kGlyphs =
        "Getting glyph data requires either:\n- Call `.allow_glyph_data_getter()` on the element\n"
        "- Set `DOZADOVI_FORCE_GLYPH_DATA_GETTER` to `true`";
    const char* const kRevealed =
        "Getting the revealed glyph bounding box requires either:\n- Call `.allow_glyph_data_getter()` on the "
        "element\n- Set `DOZADOVI_FORCE_GLYPH_DATA_GETTER` to `true`";
    // The model built for each row has pages 0 and 1, so 2 is the first index past the end.
    const char* const kMaximum = "Page index 2 doesn't exist. Maximum page index is 1";
    const char* const kMinimum = "Page index -1 doesn't exist. Minimum page index is 0";
    const struct {
        const char* what;
        std::function<void(const Value&)> call;
        const char* message;
    } table[] = {
        {"box of page -1", [](const Value& m) { m[__get_bbox](-1, 0, 0, 0, 0); }, kMinimum},
        {"box of page 2", [](const Value& m) { m[__get_bbox](2, 0, 0, 0, 0); }, kMaximum},
        {"text of page 0", [](const Value& m) { m[__get_text](0); }, kText},
        {"text of page 2", [](const Value& m) { m[__get_text](2); }, kMaximum},
        {"line data", [](const Value& m) { m[__get_line_data](0, 0); }, kLines},
        {"line data of page -1", [](const Value& m) { m[__get_line_data](0, -1); }, kMinimum},
        {"glyph data", [](const Value& m) { m[__get_glyph_data](0, 0); }, kGlyphs},
        {"glyph data of page 2", [](const Value& m) { m[__get_glyph_data](0, 2); }, kMaximum},
        {"glyph grid", [](const Value& m) { m[__get_glyph_data_grid](0); }, kGlyphs},
        {"revealed box", [](const Value& m) { m[__get_bbox_revealed](0, 0, 1, 0, 0, 0, 0); }, kRevealed},
        {"revealed box of page 2", [](const Value& m) { m[__get_bbox_revealed](2, 0, 1, 0, 0, 0, 0); }, kRevealed},
        {"line count of page 2", [](const Value& m) { m[__get_line_count](2); }, kMaximum},
        {"glyph count of page -1", [](const Value& m) { m[__get_glyph_count](-1); }, kMinimum},
        {"flushed model", [](const Value& m) {
             // A flushed model has 0 pages, so the highest index in the message is 0 - 1 = -1.
             m[__flush]();
             m[__get_line_count](0);
         },
         "Page index 0 doesn't exist. Maximum page index is -1"},
    };
    int index = 0;
    for (const auto& row : table) {
        // A name for each row keeps one build from flushing the model of the row before.
        const std::string name = "queried:" + std::to_string(index++);
        // The model is built inside the same body, so an error raised while building would land in
        // this string too and fail the search below.
        const std::string error = ErrorOf([&] {
            const Value model = Build("page one[/page]page two"_s, Value::String(name));
            row.call(model);
        });
        // Searches for the message instead of comparing the whole text, so anything the error
        // carries around it does not matter.
        EXPECT_NE(error.find(row.message), std::string::npos) << row.what << ": " << error;
    }
}

// Padding moves only edges the alignment does not pin. Left aligned text keeps its left edge and
// takes both horizontal paddings on the right, 1 + 3 = 4; right aligned text moves its left edge
// by -4; centred text takes each on its own side. The vertical paddings 2 and 4 work the same way.
// A text that mixes left and right lines is padded like a centred one.
TEST_F(DozadoviModel, PaddingsWidenTheSidesTheAlignmentLeavesFree)
{
    // Paddings 1, 2, 3 and 4 (left, top, right, bottom) move these edges.
    const struct {
        const char* text;
        // Offsets added to the edges of the unpadded box, with negative values pointing left and
        // up.
        double left, top, right, bottom;
    } table[] = {
        {"x", 0, 0, 1 + 3, 2 + 4},
        {"[fa_center]x", -1, 0, 3, 2 + 4},
        {"[fa_right]x", -1 - 3, 0, 0, 2 + 4},
        {"x\n[fa_right]y", -1, 0, 3, 2 + 4},
        {"[fa_middle]x", 0, -2, 1 + 3, 4},
        {"[fa_bottom]x", 0, -2 - 4, 1 + 3, 0},
        {"[fa_bottom][fa_center]x", -1, -2 - 4, 3, 0},
    };
    int index = 0;
    for (const auto& row : table) {
        Run([&] {
            // The index goes up once for each row, which gives every model its own cache name.
            const Value model = Build(Value::String(row.text), Value::String("padded:" + std::to_string(index++)));
            // An undefined page asks for the box of the whole model. These texts have a single
            // page, so the same offsets must hold for both.
            for (const Value& page : {Value(), Value(0)}) {
                const Value box = model[__get_bbox](page, 1, 2, 3, 4);
                // The unpadded bounds come from the same source as the box: the model when no page
                // is given, otherwise the page itself.
                const Value from = is_undefined(page) ? model : At(model[__pages_array], 0);
                // For the right aligned row, a smallest x of -8 would have to give a left edge of
                // -8 - 4 = -12.
                EXPECT_EQ(Value(box[left]).Real(), Value(from[__min_x]).Real() + row.left) << row.text;
                EXPECT_EQ(Value(box[top]).Real(), Value(from[__min_y]).Real() + row.top) << row.text;
                EXPECT_EQ(Value(box[right]).Real(), Value(from[__max_x]).Real() + row.right) << row.text;
                EXPECT_EQ(Value(box[bottom]).Real(), Value(from[__max_y]).Real() + row.bottom) << row.text;
            }
        });
    }
}

} // namespace
