// The element's model lookup and its setters: the model cache name, the
// dirty flags each setter raises, and models shared between elements whose
// layout settings are equal.

#include <functional>
#include <string>
#include <vector>

#include "tests/game/dozadovi/elements/ElementGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace dozadovi_test;
using namespace element_test;

// Compares what an element's model lookup returns with the name it was looked up under. Layout
// setters mark the name stale, and the next __get_model call rebuilds it and searches the model
// cache for it; passing true lets that call build a model when none is found. The tests judge a
// lookup by whether two values are the same model and by the ModelsBuilt count, not by what a
// model contains. Elements needed beyond one Run go through Keep, and a later Run reads them back
// from kept by position.
class ElementLookup : public ElementGame {};

// Pins the name character by character, so a field added, dropped or moved breaks this test even
// when lookups still work.
TEST_F(ElementLookup, TheDefaultNameJoinsTheLayoutFields)
{
    Run([] {
        Value e = game::dozadovi("Hi"_s);
        // The lookup is what fills in the name, so it has to run before __model_cache_name is
        // read.
        e[__get_model](true);
        const std::string name = Value(e[__model_cache_name]).Text();
        const std::string tail =
            ":16777215:0:0:1:-1:-1:100%:0:-1:-1:0:0:1:0,0,0,0,0,0:undefined:0:0:0:0:0:0:null:";
        // Checks the expected string itself, so that a slip made while editing this long literal
        // shows up here rather than as a puzzling mismatch on the next line.
        ASSERT_EQ(tail.size(), 80u);
        EXPECT_EQ(name, "Hi:dozadovi_fallback_font" + tail);
        // Left and right padding are taken off one limit, top and bottom off the other. Starting
        // from the unset limits of -1, that gives -1 - (2 + 4) = -7 and -1 - (3 + 5) = -9. The
        // second lookup is needed because padding only marks the name stale.
        e[padding](2, 3, 4, 5);
        e[__get_model](true);
        EXPECT_NE(std::string(Value(e[__model_cache_name]).Text()).find(":-7:-9:"), std::string::npos)
            << "the padding enters the wrap limits even without wrapping: "
            << Value(e[__model_cache_name]).Text();
    });
}

// Applies each setter twice with the same arguments. The first call must raise exactly the listed
// flags, the second none, because a setter that flags an unchanged value would cause needless
// rebuilding.
TEST_F(ElementLookup, EachSetterRaisesItsFlagsOnlyOnAChange)
{
    Run([] {
        const struct {
            const char* call;
            std::function<void(const Value&)> apply;
            // Compared as a whole string with what Flags returns, so the letters must stand in the
            // order M, X, B, S. An empty string means the setter raises none of them.
            const char* flags;
        } table[] = {
            {"starting_format(font)", [](const Value& e) { e[starting_format]("other_font"_s); }, "M"},
            {"starting_format(, colour)", [](const Value& e) { e[starting_format](undefined, 255); }, "M"},
            {"align", [](const Value& e) { e[align](1, 2); }, "MB"},
            {"blend", [](const Value& e) { e[blend](255, 0.5); }, ""},
            {"gradient", [](const Value& e) { e[gradient](255, 1); }, ""},
            {"flash", [](const Value& e) { e[flash](255, 1); }, ""},
            {"skew", [](const Value& e) { e[skew](1, 2); }, ""},
            {"origin", [](const Value& e) { e[origin](10, 5); }, "XB"},
            {"transform", [](const Value& e) { e[transform](2); }, "XB"},
            {"scale", [](const Value& e) { e[scale](2); }, "MB"},
            {"scale_to_box", [](const Value& e) { e[scale_to_box](100); }, "S"},
            {"wrap", [](const Value& e) { e[wrap](200); }, "MBS"},
            {"fit_to_box", [](const Value& e) { e[fit_to_box](200, 100); }, "MXBS"},
            {"pin_guide_width", [](const Value& e) { e[pin_guide_width](300); }, "MBS"},
            {"line_height", [](const Value& e) { e[line_height](5, 20); }, "M"},
            {"line_spacing", [](const Value& e) { e[line_spacing](2); }, "M"},
            {"padding", [](const Value& e) { e[padding](1, 2, 3, 4); }, "MXBS"},
            {"visual_bboxes", [](const Value& e) { e[visual_bboxes](true); }, "MXBS"},
            {"bezier", [](const Value& e) { e[bezier](0, 0, 10, 0, 20, 0, 30, 0); }, "M"},
            {"right_to_left", [](const Value& e) { e[right_to_left](true); }, "M"},
            {"ignore_command_tags", [](const Value& e) { e[ignore_command_tags](true); }, "M"},
            {"randomize_animation", [](const Value& e) { e[randomize_animation](true); }, "M"},
            {"allow_text_getter", [](const Value& e) { e[allow_text_getter](); }, "M"},
            {"allow_glyph_data_getter", [](const Value& e) { e[allow_glyph_data_getter](); }, "M"},
            {"allow_line_data_getter", [](const Value& e) { e[allow_line_data_getter](); }, "M"},
            {"reveal", [](const Value& e) { e[reveal](3); }, ""},
            {"set_animation_time", [](const Value& e) { e[set_animation_time](5); }, ""},
            {"animation_speed", [](const Value& e) { e[animation_speed](2); }, ""},
            {"sdf_shadow", [](const Value& e) { e[sdf_shadow](0, 1, 2, 2); }, ""},
            {"sdf_outline", [](const Value& e) { e[sdf_outline](0, 2); }, ""},
            {"z", [](const Value& e) { e[z](3); }, ""},
            {"region_clear", [](const Value& e) { e[region_clear](); }, ""},
            {"overwrite", [](const Value& e) { e[overwrite]("overwritten for the flags"_s); }, "M"},
        };
        for (const auto& row : table) {
            // The setter's label is part of the text, which gives each row an element of its own;
            // with a shared one, values set by an earlier row could hide or add a change.
            Value e = game::dozadovi(Value::String(std::string("flags of ") + row.call));
            // Drops whatever flags the new element already carries, so that only the setter's own
            // remain to be read.
            ClearFlags(e);
            row.apply(e);
            EXPECT_EQ(Flags(e), row.flags) << row.call;
            ClearFlags(e);
            row.apply(e);
            EXPECT_EQ(Flags(e), "") << row.call << " again";
        }
        // The exception to the table's second pass. The first wrap(-1) already puts the element in
        // the state the second one asks for, yet the flags come up again, so calling this every
        // frame has a cost that wrap(200) does not.
        Value off = game::dozadovi("wrapping off"_s);
        off[wrap](-1);
        ClearFlags(off);
        off[wrap](-1);
        EXPECT_EQ(Flags(off), "MBS") << "a width that turns wrapping off is never a no-op";
        EXPECT_FALSE(Value(off[__wrap_apply]).Truth());
    });
}

TEST_F(ElementLookup, EqualLayoutsShareOneModelAndDrawingSettingsKeepIt)
{
    Run([] {
        // The count is taken as a baseline and later checks are relative to it, so models built
        // before this point do not matter.
        const int32_t before = ModelsBuilt();
        Value a = Keep(game::dozadovi("Shared"_s, "a"_s));
        Value b = Keep(game::dozadovi("Shared"_s, "b"_s));
        Value model = a[__get_model](true);
        EXPECT_TRUE(model == Value(b[__get_model](true))) << "other unique ids, the same model";
        EXPECT_EQ(ModelsBuilt(), before + 1);

        // These settings are applied when drawing and are not part of the name. Origin and
        // transform do raise flags of their own, but the name must stay current and the lookup
        // must return the same model.
        a[blend](255, 0.5)[origin](10, 10)[transform](2, 2, 45)[skew](1, 1)[page](0)[z](4);
        EXPECT_FALSE(Value(a[__model_cache_name_dirty]).Truth());
        EXPECT_TRUE(model == Value(a[__get_model](true)));

        // Both scales read 0.50 at two decimals, so the two elements arrive at the same new name
        // and share one new model. That is why the count below goes up by one and not by two.
        a[scale](0.501);
        b[scale](0.504);
        EXPECT_TRUE(Value(a[__get_model](true)) == Value(b[__get_model](true)))
            << "scales that differ past the second decimal";
        EXPECT_EQ(ModelsBuilt(), before + 2);
    });
}

TEST_F(ElementLookup, ALookupThatMayNotBuildStillNamesAndAFlushedModelIsReplaced)
{
    Run([] {
        const int32_t before = ModelsBuilt();
        Value e = Keep(game::dozadovi("Not yet"_s));
        // With false the lookup returns undefined instead of building, but it still brings the
        // name up to date and clears its dirty flag, as the next checks show.
        EXPECT_TRUE(Value(e[__get_model](false)).IsUndefined());
        EXPECT_FALSE(Value(e[__model_cache_name_dirty]).Truth());
        EXPECT_FALSE(Value(e[__model_cache_name]).IsUndefined());
        EXPECT_EQ(ModelsBuilt(), before);

        Value first = e[__get_model](true);
        // The element's name does not change here, so a lookup that trusted its last result
        // without checking for a flush would hand back the dead model.
        first[__flush]();
        Value second = e[__get_model](true);
        EXPECT_TRUE(is_struct(second));
        EXPECT_FALSE(second == first);
        // Reads the cache entry directly: the replacement must also be registered under the name,
        // or other elements with the same layout would not find it.
        Value entry = variable_struct_get(game::__dozadovi_system()[__cache_state][__mcache_dict],
                                          e[__model_cache_name]);
        EXPECT_TRUE(Value(entry[ref]) == second);

        Value empty = game::dozadovi(""_s);
        EXPECT_TRUE(Value(empty[__get_model](true)).IsUndefined());
        EXPECT_TRUE(Value(empty[__model_cache_name]).IsUndefined()) << "an empty text builds no name";
    });
}

// A lookup that found a model before finds it again only while the cache
// still names it: an element the element cache let go of is not flushed by
// flush_everything, whose emptied model cache then has it build afresh, and
// a newer model under the element's name takes over from the one it held.
TEST_F(ElementLookup, AModelTheCacheNoLongerNamesIsNotKept)
{
    Run([] {
        Value e = Keep(game::dozadovi("Let go"_s));
        // Keep order matters: the element becomes kept[0] and its model kept[1], which is how the
        // next Run finds them.
        Keep(e[__get_model](true));
    });
    ASSERT_TRUE(RunFrames(40)); // undrawn for more than ten frames: out of the element cache
    Run([] {
        Value e = kept[Value(0)];
        Value first = kept[Value(1)];
        ASSERT_TRUE(Value(e[__get_model](true)) == first) << "the cache still names it";
        game::dozadovi_flush_everything();
        // Shows that the element survived the flush, so the new model below comes from the emptied
        // model cache and not from the element being replaced.
        ASSERT_FALSE(Value(e[__flushed]).Truth());
        Value second = e[__get_model](true);
        EXPECT_TRUE(is_struct(second));
        EXPECT_FALSE(second == first) << "the emptied cache names no model";

        // Same text under another unique id. It only serves as the element handed to the model
        // constructor; the name passed along is the one belonging to e.
        Value other = Keep(game::dozadovi("Let go"_s, "other"_s));
        Value third = New(game::__dozadovi_class_model, other, e[__model_cache_name]);
        // Making a model under a name already in use flushes the model that held it.
        EXPECT_TRUE(Value(second[__flushed]).Truth());
        EXPECT_TRUE(Value(e[__get_model](true)) == third) << "the newer model under the same name";
    });
}

// More elements than the lookups that can be kept at once, looked up in
// turns: each keeps finding its own model, and each finds the newer model
// once another is made under its name, however the kept lookups of the
// others crowd it.
TEST_F(ElementLookup, ManyElementsEachFindTheirOwnModel)
{
    Run([] {
        // Must stay larger than the number of lookups that can be kept at once, or nothing gets
        // crowded out and the test proves little.
        constexpr int32_t kElements = 1500;
        std::vector<Value> elements, models;
        for (int32_t i = 0; i < kElements; ++i) {
            elements.push_back(Keep(game::dozadovi(Value::String("Crowd " + std::to_string(i)))));
            models.push_back(Keep(elements.back()[__get_model](true)));
        }
        const int32_t built = ModelsBuilt();
        // Goes backwards, so the elements looked up last in the first pass come first here and the
        // earliest ones, likeliest to have been crowded out, come last.
        for (int32_t i = kElements - 1; i >= 0; --i) {
            ASSERT_TRUE(Value(elements[size_t(i)][__get_model](true)) == models[size_t(i)]) << "element " << i;
        }
        EXPECT_EQ(ModelsBuilt(), built) << "no model built again";
        // Only the even elements get a newer model, and their expected entry is replaced with it.
        // The final pass therefore expects new models at 0, 2, 4 and the first ones at 1, 3, 5.
        for (int32_t i = 0; i < kElements; i += 2) {
            Value& e = elements[size_t(i)];
            models[size_t(i)] = Keep(New(game::__dozadovi_class_model, e, e[__model_cache_name]));
        }
        for (int32_t i = 0; i < kElements; ++i) {
            ASSERT_TRUE(Value(elements[size_t(i)][__get_model](true)) == models[size_t(i)]) << "element " << i;
        }
    });
}

// Only scripts pass as preprocessors, and a script keeps its identity for
// the whole run: elements with the same one share a model, and another one
// (or none) names another model.
TEST_F(ElementLookup, APreprocessorScriptNamesTheModel)
{
    Run([] {
        Value a = Keep(game::dozadovi("Preprocessed"_s, "a"_s));
        Value b = Keep(game::dozadovi("Preprocessed"_s, "b"_s));
        Value c = Keep(game::dozadovi("Preprocessed"_s, "c"_s));
        a[preprocessor](game::__dozadovi_trace);
        b[preprocessor](game::__dozadovi_trace);
        Value model = a[__get_model](true);
        EXPECT_TRUE(model == Value(b[__get_model](true)));
        EXPECT_FALSE(model == Value(c[__get_model](true)));
        const std::string name = Value(a[__model_cache_name]).Text();
        // The default name ends in ":null:" where no preprocessor is set, so its absence shows
        // that the script has taken that field.
        EXPECT_EQ(name.find(":null:"), std::string::npos) << name;
    });
    EXPECT_NE(Output().find("VovovivaRO: Preprocessed"), std::string::npos) << "the script saw the text";
    // method() wraps the same script in a method value, and that is refused by the setter itself,
    // before any lookup takes place.
    EXPECT_NE(ErrorOf([] { game::dozadovi("x"_s)[preprocessor](method(undefined, game::__dozadovi_trace)); })
                  .find("Preprocessor functions must be stored in scripts in global scope"),
              std::string::npos);
}

} // namespace
