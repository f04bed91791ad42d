// Building and housekeeping of an element: build and its null element,
// refresh, overwrite and its collisions, templates run only on change, the
// page's own event arrays, the retired methods' messages and the effect
// setters.

#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "tests/game/dozadovi/elements/ElementGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace dozadovi_test;
using namespace element_test;

// Checks how an element builds, renames and refreshes itself and what its setters store. The tests
// compare identities as much as values, because models, event arrays and the null element are
// shared, and a copy in their place would go unnoticed otherwise. Values are kept in the probe's
// array so that they live on between runs. The string declared here collects a letter from each
// template that runs, and a test clears it before counting.
std::string ran;

// Has the signature of a compiled script so that it can be wrapped as a method. It leaves its
// letter in the log and fills the result with a real 0, since the caller hands over the result
// slot to be set.
RValue* TemplateA(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ran += "A";
    result->flags = 0;
    result->InitReal(0);
    return result;
}
RValue* TemplateB(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ran += "B";
    result->flags = 0;
    result->InitReal(0);
    return result;
}
// Turns a native body into a method value, which is the form the template setter is given.
Value Function(CompiledScriptFunction body)
{
    Value f;
    MakeMethod(&f.v, body, nullptr);
    return f;
}

class ElementBuild : public ElementGame {};

TEST_F(ElementBuild, BuildReturnsTheNullElementWhoseMethodsSayHowToChain)
{
    Run([] {
        // Kept first, so it takes slot 0 of the probe's array. The null element kept at the end of
        // this run takes slot 1, which the loop below reads.
        Value e = Keep(game::dozadovi("Built"_s));
        // Build works on the element it is called on but returns the null element, so the call
        // cannot be chained further.
        Value null_element = e[build]();
        EXPECT_TRUE(is_struct(e[__model]));
        EXPECT_TRUE(Value(game::dozadovi("Other"_s)[build]()) == null_element) << "one null element";
        // The region calls are exceptions on the null element: they return undefined, where the
        // methods in the loop below raise the message.
        EXPECT_TRUE(Value(null_element[region_detect](1, 2, 3, 4)).IsUndefined());
        EXPECT_TRUE(Value(null_element[region_set_active]("x"_s)).IsUndefined());
        Keep(null_element);
    });
    const char* message = "Cannot call text element methods using the result from .draw()\nThis can occur in two situations:";
    for (const Var* method_name : {&draw, &typewriter_in, &wrap, &get_typewriter_pos, &build}) {
        EXPECT_NE(ErrorOf([&] { Value(Value(dozadovi_test::kept)[Value(1)])[*method_name](0, 0); }).find(message),
                  std::string::npos)
            << method_name->name();
    }
}

TEST_F(ElementBuild, RefreshRebuildsAModelThatExistsAndFreezesWhenBuiltSo)
{
    Run([] {
        const int32_t before = ModelsBuilt();
        Value never = game::dozadovi("Never drawn"_s);
        never[refresh]();
        EXPECT_EQ(ModelsBuilt(), before) << "no model to rebuild";

        // Two ids make two elements, but text and settings are equal, so both end up with one
        // cached model.
        Value a = Keep(game::dozadovi("Refreshed"_s, "a"_s));
        Value b = Keep(game::dozadovi("Refreshed"_s, "b"_s));
        Value shared = a[__get_model](true);
        EXPECT_TRUE(shared == Value(b[__get_model](true)));
        // The request to freeze stays with the element. It cannot touch a model that is already
        // cached, but it applies once the refresh builds a new one.
        b[build](true);
        EXPECT_FALSE(Value(Value(Value(shared[__pages_array])[Value(0)])[__frozen]).Truth())
            << "a model found in the cache is used as it is";
        b[refresh]();
        Value rebuilt = b[__model];
        EXPECT_FALSE(rebuilt == shared);
        EXPECT_TRUE(Value(shared[__flushed]).Truth());
        EXPECT_TRUE(Value(Value(Value(rebuilt[__pages_array])[Value(0)])[__frozen]).Truth()) << "frozen at once";
        // The refresh flushed the model this element was holding, so asking for its model again
        // finds the replacement instead of the flushed one.
        EXPECT_TRUE(Value(a[__get_model](true)) == rebuilt) << "the other element takes the replacement";
    });
}

TEST_F(ElementBuild, OverwriteFilesTheElementUnderItsNewName)
{
    Run([] {
        Value cache = game::__dozadovi_system()[__cache_state];
        Value e = Keep(game::dozadovi("First text"_s));
        // A new element starts with its flags set, so they are cleared to make a change visible.
        ClearFlags(e);
        e[overwrite]("First text"_s);
        EXPECT_EQ(Flags(e), "") << "the same name changes nothing";

        Value other = Keep(game::dozadovi("Taken"_s));
        const int32_t names = Value(cache[__ecache_name_array]).ArrayLength();
        // The name belongs to another live element, which is flushed with a warning, and this
        // element takes its place in the cache.
        e[overwrite]("Taken"_s);
        EXPECT_TRUE(Value(other[__flushed]).Truth());
        EXPECT_FALSE(Value(e[__flushed]).Truth());
        EXPECT_TRUE(Value(Value(variable_struct_get(cache[__ecache_dict], "default:Taken"_s))[ref]) == e);
        // Taking the new name appends an entry to the name list without removing one in the same
        // step.
        EXPECT_EQ(Value(cache[__ecache_name_array]).ArrayLength(), names + 1);
        EXPECT_TRUE(game::dozadovi("Taken"_s) == e);

        e[overwrite]("With an id"_s, "menu"_s);
        // Leaving the id out keeps the one given before, so the name still begins with menu.
        e[overwrite]("Id kept"_s);
        EXPECT_TRUE(Value(e[__cache_name]) == "menu:Id kept"_s);

        e[flush]();
        // An equal name returns early, before the element would be filed again. Only the new name
        // below puts a flushed element back into the cache.
        e[overwrite]("Id kept"_s);
        EXPECT_TRUE(Value(e[__flushed]).Truth()) << "an unchanged name leaves it flushed";
        e[overwrite]("Revived"_s);
        EXPECT_FALSE(Value(e[__flushed]).Truth());
        EXPECT_TRUE(game::dozadovi("Revived"_s, "menu"_s) == e);
    });
    const std::string out = Output();
    const std::string warning = "VovovivaRO: Warning! Flushing element \"default:Taken\" due to cache name collision "
                                "(try choosing a different unique ID)\n";
    EXPECT_NE(out.find(warning), std::string::npos) << out;
    // Searching on from the first match shows that the overwrites with free names gave no warning.
    EXPECT_EQ(out.find(warning, out.find(warning) + 1), std::string::npos) << "one warning";
}

TEST_F(ElementBuild, TemplatesRunOnlyWhenTheyChange)
{
    Run([] {
        Value e = Keep(game::dozadovi("Templated"_s));
        Value a = Keep(Function(TemplateA));
        Value b = Keep(Function(TemplateB));
        ran.clear();
        e[template_](a);
        e[template_](a);
        EXPECT_EQ(ran, "A");
        // A false second argument skips the comparison, so the same template runs once more.
        e[template_](a, false);
        EXPECT_EQ(ran, "AA");

        ran.clear();
        Value both = Keep(Array(a, b));
        e[template_](both);
        e[template_](both);
        EXPECT_EQ(ran, "AB");
        // The earlier call stored a copy holding A and B. The array now holds A twice, which
        // differs, so both entries run and the log grows from AB to ABAA.
        both[Value(1)] = a;
        e[template_](both);
        EXPECT_EQ(ran, "ABAA") << "the stored copy differs from the changed array";

        ran.clear();
        // This form stores the caller's array itself. Changing an entry afterwards changes the
        // stored one as well, so the next call compares the array with itself and runs nothing.
        e[template_](both, false);
        both[Value(0)] = b;
        e[template_](both);
        EXPECT_EQ(ran, "AA") << "stored as the caller's own array, so it is found equal";
    });
}

TEST_F(ElementBuild, EventsAreThePagesOwnArrays)
{
    Run([] {
        Value e = Keep(game::dozadovi("Hi[pause]there"_s));
        // The tag follows two characters, so its event is filed under position 2.
        Value events = e[get_events](2);
        ASSERT_EQ(events.ArrayLength(), 1);
        EXPECT_TRUE(Value(Value(events[Value(0)])[name]) == "pause"_s);
        Value page_record = Value(Value(e[__model])[__pages_array])[Value(0)];
        // The tables are keyed by text, and the array handed out is the page's own. Writing to it
        // would change the events of the model.
        EXPECT_TRUE(events == variable_struct_get(page_record[__char_events], "2"_s));
        EXPECT_TRUE(Value(e[get_events]("2"_s)) == events) << "a number and its digits name one entry";
        // A position without events gives one empty array shared by all elements, so a caller that
        // pushed to it would change every other empty result.
        Value none = e[get_events](1);
        EXPECT_EQ(none.ArrayLength(), 0);
        EXPECT_TRUE(Value(game::dozadovi(""_s)[get_events](0)) == none) << "one shared empty array";
        const Value on_line = Value(events[Value(0)])[line_index];
        // A true third argument looks in the table of lines instead, keyed by the line index as
        // text.
        EXPECT_TRUE(Value(e[get_events](on_line, undefined, true)) ==
                    variable_struct_get(page_record[__line_events], string(on_line)))
            << "the line table";
    });
}

TEST_F(ElementBuild, RetiredMethodsSayWhatReplacedThem)
{
    const struct {
        const Var* method_name;
        const char* message;
    } table[] = {
        {&fog, ".fog() has been replaced by .flash()"},
        {&animation_tick_speed, ".animation_tick_speed() has been replaced by .animation_speed()"},
        {&animation_sync, ".animation_sync() has been removed\nPlease get in touch if this feature is essential"},
        {&animation_wave, ".animation_wave() has been replaced by dozadovi_anim_wave()"},
        {&animation_shake, ".animation_shake() has been replaced by dozadovi_anim_shake()"},
        {&animation_rainbow, ".animation_rainbow() has been replaced by dozadovi_anim_rainbow()"},
        {&animation_wobble, ".animation_wobble() has been replaced by dozadovi_anim_wobble()"},
        {&animation_pulse, ".animation_pulse() has been replaced by dozadovi_anim_pulse()"},
        {&animation_wheel, ".animation_wheel() has been replaced by dozadovi_anim_wheel()"},
        {&animation_cycle, ".animation_cycle() has been replaced by dozadovi_anim_cycle()"},
        {&animation_jitter, ".animation_jitter() has been replaced by dozadovi_anim_jitter()"},
        {&animation_blink, ".animation_blink() has been replaced by dozadovi_anim_blink()"},
        {&msdf_shadow, ".msdf_shadow(), and MSDF fonts as a whole, have been removed from Dozadovi\nInstead, please use Corvane's native SDF fonts"},
        {&msdf_border, ".msdf_border(), and MSDF fonts as a whole, have been removed from Dozadovi"},
        {&msdf_feather, ".msdf_feather(), and MSDF fonts as a whole, have been removed from Dozadovi"},
        {&get_pages, ".get_pages() has been replaced by .get_page_count()"},
    };
    // The arguments 1 and 2 are arbitrary, as the methods raise their message whatever they are
    // given.
    for (const auto& row : table) {
        EXPECT_NE(ErrorOf([&] { game::dozadovi("Retired"_s)[*row.method_name](1, 2); }).find(row.message),
                  std::string::npos)
            << row.method_name->name();
    }
    // A curve is given as four points, eight numbers, or as nothing at all. Three arguments are
    // refused, not padded.
    EXPECT_NE(ErrorOf([] { game::dozadovi("x"_s)[bezier](1, 2, 3); }).find("Wrong number of arguments (3) provided\nExpecting 0 or 8"),
              std::string::npos);
    EXPECT_NE(ErrorOf([] { game::dozadovi("x"_s)[starting_format](5); }).find("Fonts should be specified using their name as a string"),
              std::string::npos);
    EXPECT_NE(ErrorOf([] { game::dozadovi("x"_s)[blend]("no_such_colour"_s); }).find("Colour name \"no_such_colour\" not recognised"),
              std::string::npos);
}

TEST_F(ElementBuild, RevealAndEffectSettersStoreTheirValues)
{
    Run([] {
        Value e = game::dozadovi("Effects"_s);
        e[reveal](5);
        EXPECT_EQ(Value(e[get_reveal]()).Real(), 5);
        // The reveal is kept in the window array as well as behind the getter, and the two have to
        // agree.
        EXPECT_EQ(Value(Value(e[__tw_reveal_window_array])[Value(0)]).Real(), 5);
        e[reveal](undefined);
        EXPECT_TRUE(Value(e[get_reveal]()).IsUndefined());
        // Without a fifth argument the softness is 0.25, and a negative one, as in the next call,
        // is raised to 0.
        e[sdf_shadow](0, 1, 1, 1);
        EXPECT_EQ(Value(e[__sdf_shadow_softness]).Real(), 0.25);
        e[sdf_shadow](0, 1, 1, 1, -3);
        EXPECT_EQ(Value(e[__sdf_shadow_softness]).Real(), 0);
        // Both calls write the same fields: the plain shadow sets the offset of 2 back to 0, so
        // the later call wins.
        e[sdf_shadow](0, 0.5, 2, 2, 1)[shadow](0, 0.5);
        EXPECT_EQ(Value(e[__sdf_shadow_xoffset]).Real(), 0);
        e[sdf_border](255, 2);
        EXPECT_EQ(Value(e[__sdf_outline_thickness]).Real(), 2);
        // The plain outline shares the border's thickness field and resets it from 2 to 0.
        e[outline](255);
        EXPECT_EQ(Value(e[__sdf_outline_thickness]).Real(), 0);
        EXPECT_TRUE(Value(e[pre_update_typist](undefined)) == e);
        EXPECT_FALSE(Value(e[is_animated]()).Truth());
        EXPECT_TRUE(Value(game::dozadovi("[wave]Moving"_s)[is_animated]()).Truth());
        // One parameter that is no number does not stop the call. A warning is logged, which the
        // check after the run looks for, and the slot read here holds 0.
        e[bezier](0, 0, 1, 1, 2, 2, 3, "x"_s);
        EXPECT_EQ(Value(Value(e[__bezier_array])[Value(2)]).Real(), 0);
        e[bezier](5, 5, 15, 5, 25, 5, 35, 5);
        ClearFlags(e);
        // The curve is compared relative to its first point. Taking 5, 5 off each point of the
        // curve above gives exactly these numbers, so nothing is marked dirty.
        e[bezier](0, 0, 10, 0, 20, 0, 30, 0);
        EXPECT_EQ(Flags(e), "") << "a curve moved as a whole is the same curve";
        // The pin names are turned into their index at once, while left is stored as the text it
        // came in.
        e[align]("pin_center"_s);
        EXPECT_EQ(Value(e[__starting_halign]).Real(), 4);
        e[align]("left"_s);
        EXPECT_TRUE(Value(e[__starting_halign]) == "left"_s);
        // With only one factor given, the vertical scale takes the horizontal one.
        e[transform](2);
        EXPECT_EQ(Value(e[__post_yscale]).Real(), 2);
        e[blend](undefined, 0.5);
        EXPECT_EQ(Value(e[__blend_colour]).Real(), 16777215);
        // A colour keeps its low 24 bits: 0x1FF00FF loses the leading 1 and becomes 0xFF00FF.
        e[blend](integer(0x1FF00FF));
        EXPECT_EQ(Value(e[__blend_colour]).Real(), 0xFF00FF);
        e[right_to_left](false);
        EXPECT_EQ(Value(e[__bidi_hint]).Real(), 4);
    });
    EXPECT_NE(Output().find("Warning! One or more Bezier parameters were not numeric ("), std::string::npos);
}

} // namespace
