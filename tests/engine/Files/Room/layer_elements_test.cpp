// The element families through their built-ins: one accessor table per
// family (presets and defaults for a missing id, another kind and an element
// queued for destruction; set and get of every value with its conversion),
// creation, destruction, lookups by name, and sequence playback on
// sequence instances the test makes.

#include <cmath>
#include <limits>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/engine/Files/Room/layer_builtin_test_support.h"

using namespace world_test;

namespace {

// NaN is never equal to itself, so a table row that expects this value is checked with std::isnan
// in Expect instead of with EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fixture for every element family. The creating helpers act through the built-ins on the layer
// named "Main", which is layer_, so a count read from layer_ tells what the helpers have put
// there. other_ stays empty and serves lookups that must fail because the element stands on a
// different layer.
class LayerElementsTest : public LayerBuiltinTest {
protected:
    // The base set-up has to run first, because both Layer_Create calls need the room_ it
    // provides.
    void SetUp() override
    {
        LayerBuiltinTest::SetUp();
        layer_ = Layer_Create(room_, 0, "Main", LayerKind_Room);
        other_ = Layer_Create(room_, 10, "Other", LayerKind_Room);
        // Fonts are shut down before the test font is added, so fonts left from elsewhere cannot
        // take part. The tests use font_ + 1 as an index that names no font, which holds only
        // while this is the last font added.
        Font_Shutdown();
        font_ = Font_AddEmpty("fnt_test");
    }
    // Undoes the set-up in reverse, with the base class last. Particle systems and sequence
    // objects are made by single tests and live in tables outside the fixture, so they are cleared
    // here for every test, whether it made any or not.
    void TearDown() override
    {
        Font_Shutdown();
        ParticleSystem_DestroyAll();
        CSequenceManager::Clear();
        LayerBuiltinTest::TearDown();
    }

    // The accessor table reads x 3 and sprite 7 back before it sets anything, so its first rows
    // depend on these numbers.
    int32_t Sprite() { return Id("layer_sprite_create", {Str("Main"), Num(3), Num(4), Num(7)}); }
    // The font must be a real one, since the create built-in raises an error for an unknown font.
    // The x of 3 is read again in the sprite test, to show that a sprite setter left a text alone.
    int32_t Text() { return Id("layer_text_create", {Str("Main"), Num(3), Num(4), Num(font_), Str("hello")}); }
    int32_t Tile()
    {
        return Id("layer_tile_create", {Str("Main"), Num(3), Num(4), Num(7), Num(1), Num(2), Num(16), Num(8)});
    }
    int32_t Background() { return Id("layer_background_create", {Str("Main"), Num(7)}); }

    // A particle-system element put on the main layer as the particle
    // engine would.
    CLayerParticleElement* Particle()
    {
        // Hands back the record and not the id, because the particle test writes m_SystemID and
        // m_pName directly. The id is to be read from m_ID once the element has been added to the
        // layer.
        CLayerParticleElement* e = Layer_NewParticleElement();
        Layer_AddElement(room_, layer_, e, false);
        return e;
    }

    // Number or reference index of a result.
    double Value(const char* name, std::vector<RValue> args)
    {
        // Reduces results of different kinds to one double, so that a single table can compare
        // them. The kind decides which member is read: layer_text_get_halign answers an int32 for
        // a text but a plain number for another kind, and both have to compare correctly. A string
        // or array result has no meaningful number here, so such getters may be passed only where
        // they answer their numeric preset.
        const RValue& r = Call(name, std::move(args));
        if (r.Kind() == KIND_REF) return RefIndex(r);
        if (r.Kind() == KIND_INT32) return r.v32;
        return r.val;
    }

    // Runs a table of cases against one id: each names a getter, the value
    // set through the setter (when one is given), and what the getter reads.
    struct Case {
        // Null makes the row a plain read, and its set value is then ignored.
        const char* setter;
        double set;
        const char* getter;
        double expected;
    };
    // Rows run in order on the same element and nothing is reset between them. A row therefore
    // sees what earlier rows stored, and moving one can change what a later row without a setter
    // should expect.
    void Expect(int32_t id, std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            if (c.setter != nullptr) Call(c.setter, {Num(id), Num(c.set)});
            const double got = Value(c.getter, {Num(id)});
            // Equality would fail even for a correct NaN, so this case asks only whether the
            // result is NaN.
            if (std::isnan(c.expected)) {
                EXPECT_TRUE(std::isnan(got)) << c.getter;
            } else {
                EXPECT_EQ(got, c.expected) << (c.setter != nullptr ? c.setter : "") << " -> " << c.getter;
            }
        }
    }

    // Every getter of a family answers its preset (or default) for a missing
    // id, another kind's id and an element queued for destruction.
    void ExpectUnanswered(std::initializer_list<std::pair<const char*, double>> getters, int32_t otherKind,
                          int32_t queued)
    {
        // The caller must have destroyed the queued element without flushing since. After a flush
        // its id would be just another missing one, and the case of an element still held by its
        // layer would go untested.
        for (int32_t id : {987654, otherKind, queued}) {
            for (const auto& [getter, expected] : getters) EXPECT_EQ(Value(getter, {Num(id)}), expected) << getter << " " << id;
        }
    }

    // The layer named "Main", at depth 0.
    CLayer* layer_ = nullptr;
    CLayer* other_ = nullptr;
    int32_t font_ = -1;
};

// ---- sprites --------------------------------------------------------------------------------

TEST_F(LayerElementsTest, SpriteAccessorsStoreConvertAndAnswerDefaultsOtherwise)
{
    const int32_t e = Sprite();
    // The first rows read what creation leaves. A change to 9.9 reads back as 9, so the sprite
    // index loses its fraction, while alpha 2.5 and xscale -2 come back unclamped. Blend
    // 4294967295 must return as that positive number and not as -1, which shows that the colour is
    // read as an unsigned 32-bit value.
    Expect(e, {{nullptr, 0, "layer_sprite_get_sprite", 7},
               {nullptr, 0, "layer_sprite_get_x", 3},
               {nullptr, 0, "layer_sprite_get_blend", 4294967295.0},
               {nullptr, 0, "layer_sprite_get_alpha", 1},
               {nullptr, 0, "layer_sprite_get_speed", 1},
               {"layer_sprite_change", 9.9, "layer_sprite_get_sprite", 9},
               {"layer_sprite_blend", 4294967295.0, "layer_sprite_get_blend", 4294967295.0},
               {"layer_sprite_blend", 255, "layer_sprite_get_blend", 255},
               {"layer_sprite_alpha", 2.5, "layer_sprite_get_alpha", 2.5},
               {"layer_sprite_xscale", -2, "layer_sprite_get_xscale", -2},
               {"layer_sprite_yscale", 0.5, "layer_sprite_get_yscale", 0.5},
               {"layer_sprite_angle", 45, "layer_sprite_get_angle", 45},
               {"layer_sprite_speed", 0.25, "layer_sprite_get_speed", 0.25},
               {"layer_sprite_x", 11, "layer_sprite_get_x", 11},
               {"layer_sprite_y", -11, "layer_sprite_get_y", -11},
               // An ordinary sprite stores the image as it comes, NaN included.
               {"layer_sprite_index", 7.5, "layer_sprite_get_index", 7.5},
               {"layer_sprite_index", -1, "layer_sprite_get_index", -1},
               {"layer_sprite_index", kNaN, "layer_sprite_get_index", kNaN}});
    // Setters keep their preset result whether or not they stored.
    EXPECT_EQ(Real("layer_sprite_alpha", {Num(e), Num(1)}), -1);
    EXPECT_EQ(Real("layer_sprite_index", {Num(e), Num(1)}), 0);
    // This leaves x at 1, the value the last check of this test expects to find again.
    EXPECT_EQ(Real("layer_sprite_x", {Num(e), Num(1)}), 0);

    const int32_t text = Text();
    const int32_t queued = Sprite();
    // Destroying only queues the sprite. No flush follows before the getters run, so they have to
    // treat a record that is still in place as if it were gone.
    Call("layer_sprite_destroy", {Num(queued)});
    // Presets differ from getter to getter and from family to family: alpha answers 0 here but 1
    // for texts and -1 for backgrounds. Each one is therefore spelled out and cannot be taken from
    // another table.
    ExpectUnanswered({{"layer_sprite_get_alpha", 0}, {"layer_sprite_get_xscale", 1}, {"layer_sprite_get_yscale", 1},
                      {"layer_sprite_get_sprite", -1}, {"layer_sprite_get_index", -1}, {"layer_sprite_get_blend", 0},
                      {"layer_sprite_get_x", 0}},
                     text, queued);
    // A setter on another kind changes nothing.
    Call("layer_sprite_x", {Num(text), Num(99)});
    // The text still has the x of 3 that Text() gave it.
    EXPECT_EQ(Real("layer_text_get_x", {Num(text)}), 3);
    // No count test: a short argument list reads nothing.
    EXPECT_EQ(Real("layer_sprite_x", {Num(e)}), 0);
    // x is still the 1 stored further up, so the call without a value neither raised an error nor
    // wrote anything.
    EXPECT_EQ(Real("layer_sprite_get_x", {Num(e)}), 1);
}

TEST_F(LayerElementsTest, SpritePositionBuiltinsAndTheRecordShareOneValue)
{
    const int32_t e = Sprite();
    // The cast holds only because e was made as a sprite; Layer_FindElement finds elements of
    // every kind. The test then goes both ways, from built-in to field and from field to built-in,
    // so a second copy of the position kept elsewhere would show up as a stale value.
    auto* record = static_cast<CLayerSpriteElement*>(Layer_FindElement(room_, e, nullptr));
    Call("layer_sprite_x", {Num(e), Num(21)});
    Call("layer_sprite_y", {Num(e), Num(-22)});
    EXPECT_EQ(record->m_X, 21);
    EXPECT_EQ(record->m_Y, -22);
    record->m_X = 31;
    record->m_Y = 32;
    EXPECT_EQ(Real("layer_sprite_get_x", {Num(e)}), 31);
    EXPECT_EQ(Real("layer_sprite_get_y", {Num(e)}), 32);
    // Another sprite's position is its own.
    const int32_t other = Sprite();
    Call("layer_sprite_x", {Num(other), Num(1)});
    EXPECT_EQ(Real("layer_sprite_get_x", {Num(e)}), 31);
}

TEST_F(LayerElementsTest, SpritesAreFoundOnlyOnTheirLayerAndOnlyUntilDestroyed)
{
    const int32_t e = Sprite();
    // The exists built-in asks about one layer: the same id answers 1 for "Main" and 0 for
    // "Other".
    EXPECT_EQ(Real("layer_sprite_exists", {Str("Main"), Num(e)}), 1);
    EXPECT_EQ(Real("layer_sprite_exists", {Str("Other"), Num(e)}), 0);
    Call("layer_sprite_destroy", {Num(e)});
    EXPECT_EQ(Real("layer_sprite_exists", {Str("Main"), Num(e)}), 0);
    Call("layer_sprite_destroy", {Num(e)}); // twice in one step: removed once
    Layer_RemovePendingElements();
    // The flush in the line above is what takes the record out of the room. Until then the sprite
    // was only queued, although the exists built-in already answered 0.
    EXPECT_EQ(Layer_FindElement(room_, e, nullptr), nullptr);

    // Destroy of any kind; lookups by name stop at the first element of that name.
    const int32_t text = Text();
    Call("layer_sprite_destroy", {Num(text)});
    EXPECT_EQ(Real("layer_text_exists", {Str("Main"), Num(text)}), 0);
    const int32_t named = Sprite();
    const int32_t namedText = Text();
    // The text was created after the sprite and stands before it in the layer's list. With both
    // called "thing", the sprite lookup meets the text first, finds the wrong kind and answers -1
    // instead of going on to the sprite. The capitals in the query show that names are compared
    // without regard to case.
    Layer_FindElement(room_, namedText, nullptr)->m_pName = "thing";
    Layer_FindElement(room_, named, nullptr)->m_pName = "thing";
    EXPECT_EQ(Real("layer_sprite_get_id", {Str("Main"), Str("THING")}), -1); // the text comes first
    EXPECT_EQ(Real("layer_text_get_id", {Str("Main"), Str("thing")}), namedText);
    // For sprites an unknown layer is an error that ends the call, whereas layer_tile_create with
    // an unknown layer only warns and returns -1.
    EXPECT_EQ(Error("layer_sprite_create", {Str("nowhere"), Num(0), Num(0), Num(0)}),
              "layer_sprite_create() - could not find specified layer in current room\n");
}

TEST_F(LayerElementsTest, ACreateWhoseArgumentFailsTakesNoElement)
{
    // The pool's free count is taken before and after the failing call. Were an element taken
    // before all arguments had been converted, the error would leave it lost and the count one
    // lower.
    const LayerPoolStats before = LayerPool_ElementStats(LayerElement_Text);
    // The layer is valid and font_ + 1 is not a font, so the call gets past the layer and fails on
    // a later argument. The text "<not thrown>" is what the helper returns when no error was
    // raised.
    EXPECT_NE(Error("layer_text_create", {Str("Main"), Num(0), Num(0), Num(font_ + 1), Str("x")}), "<not thrown>");
    const LayerPoolStats after = LayerPool_ElementStats(LayerElement_Text);
    EXPECT_EQ(after.free, before.free);
    // Nothing was linked into the layer either, so the failure leaves no half-made text behind.
    EXPECT_EQ(layer_->m_ElementCount, 0);
}

// ---- texts -------------------------------------------------------------------------------------

TEST_F(LayerElementsTest, TextAccessorsStoreConvertAndAnswerDefaultsOtherwise)
{
    const int32_t e = Text();
    // Alignments keep only their low byte: 258 is 256 + 2 and reads back as 2, and 513 is 2 * 256
    // + 1 and reads back as 1. The valign read after halign was set still gives 2, so the two do
    // not overwrite each other. Wrap turns true somewhere between 0.4 and 0.6, and origin 4.7 is
    // cut to 4. The default blend is 16777215, not the 4294967295 of the sprites.
    Expect(e, {{nullptr, 0, "layer_text_get_blend", 16777215},
               {nullptr, 0, "layer_text_get_framew", -1},
               {"layer_text_valign", 258, "layer_text_get_valign", 2},
               {"layer_text_halign", 1, "layer_text_get_halign", 1},
               {nullptr, 0, "layer_text_get_valign", 2},
               {"layer_text_halign", 513, "layer_text_get_halign", 1},
               {"layer_text_wrap", 0.4, "layer_text_get_wrap", 0},
               {"layer_text_wrap", 0.6, "layer_text_get_wrap", 1},
               {"layer_text_origin", 4.7, "layer_text_get_origin", 4},
               {"layer_text_xorigin", 1.5, "layer_text_get_xorigin", 1.5},
               {"layer_text_charspacing", 2, "layer_text_get_charspacing", 2},
               {"layer_text_linespacing", 3, "layer_text_get_linespacing", 3},
               {"layer_text_paragraphspacing", 4, "layer_text_get_paragraphspacing", 4},
               {"layer_text_framew", 100, "layer_text_get_framew", 100},
               {"layer_text_frameh", 50, "layer_text_get_frameh", 50},
               {"layer_text_wrapmode", 1, "layer_text_get_wrapmode", 1},
               {"layer_text_blend", 4294967295.0, "layer_text_get_blend", 4294967295.0},
               {"layer_text_xscale", 3, "layer_text_get_xscale", 3},
               {"layer_text_font", static_cast<double>(font_), "layer_text_get_font", static_cast<double>(font_)}});
    // Expect reduces every result to a double and so hides its kind. The kinds that scripts can
    // tell apart, an int32 for the alignment and a typed reference for the font, are checked here
    // on their own.
    EXPECT_EQ(Call("layer_text_get_halign", {Num(e)}).Kind(), uint32_t{KIND_INT32});
    EXPECT_EQ(RefType(Call("layer_text_get_font", {Num(e)})), 0x1000006);

    Call("layer_text_text", {Num(e), Str("changed")});
    const RValue& text = Call("layer_text_get_text", {Num(e)});
    // This has to stop the test on failure, because the next line reads pStr, which means
    // something only in a string result.
    ASSERT_EQ(text.Kind(), uint32_t{KIND_STRING});
    EXPECT_STREQ(RValueString::Text(text.pStr), "changed");

    const int32_t sprite = Sprite();
    const int32_t queued = Text();
    Call("layer_text_destroy", {Num(queued)});
    // For an element it cannot use, the text getter answers the number 0 and not an empty string,
    // which is why it can stand in a table of numbers.
    ExpectUnanswered({{"layer_text_get_alpha", 1}, {"layer_text_get_xscale", 1}, {"layer_text_get_blend", 16777215},
                      {"layer_text_get_framew", -1}, {"layer_text_get_halign", 0}, {"layer_text_get_text", 0},
                      {"layer_text_get_font", 0}},
                     sprite, queued);
    // The same getter gave an int32 for a real text. For a sprite's id the untouched preset comes
    // back, and that is a plain number.
    EXPECT_EQ(Call("layer_text_get_halign", {Num(sprite)}).Kind(), uint32_t{KIND_NUMBER});

    // A find result of 0 means the message starts with the name of the setter; the rest of the
    // wording is left open. The check that follows shows that a rejected font leaves the old one
    // in place.
    EXPECT_EQ(Error("layer_text_font", {Num(e), Num(font_ + 1)}).find("layer_text_font"), 0u);
    EXPECT_EQ(Real("layer_text_get_font", {Num(e)}), font_);
    // The message speaks of layer_textitem_create although the script called layer_text_create.
    // Scripts see this text as it is, so the two names must not be brought into line.
    EXPECT_EQ(Error("layer_text_create", {Str("none"), Num(0), Num(0), Num(font_), Str("x")}),
              "layer_textitem_create() - could not find specified layer in current room\n");
}

// ---- tiles ---------------------------------------------------------------------------------

TEST_F(LayerElementsTest, TileAccessorsStoreConvertAndAnswerDefaultsOtherwise)
{
    const int32_t e = Tile();
    // Visible is true for everything except zero: 0.3 gives 1, and so does NaN, which is not equal
    // to zero. This differs from the text wrap flag, where 0.4 still gives 0, so the two
    // conversions cannot share one helper.
    Expect(e, {{nullptr, 0, "layer_tile_get_visible", 1},
               {nullptr, 0, "layer_tile_get_blend", 4294967295.0},
               {"layer_tile_visible", 0.3, "layer_tile_get_visible", 1},
               {"layer_tile_visible", 0, "layer_tile_get_visible", 0},
               {"layer_tile_visible", kNaN, "layer_tile_get_visible", 1},
               {"layer_tile_change", 3, "layer_tile_get_sprite", 3},
               {"layer_tile_alpha", 0.5, "layer_tile_get_alpha", 0.5},
               {"layer_tile_x", 8, "layer_tile_get_x", 8},
               {"layer_tile_yscale", 2, "layer_tile_get_yscale", 2}});
    Call("layer_tile_region", {Num(e), Num(1.9), Num(2.9), Num(16.7), Num(8.2)});
    const RValue& region = Call("layer_tile_get_region", {Num(e)});
    // This check and the next stop the test on failure, because the loop reads four entries
    // through pArray and needs both the array and its length.
    ASSERT_EQ(region.Kind(), uint32_t{KIND_ARRAY});
    ASSERT_EQ(region.pArray->Length(), 4);
    const double expected[4] = {1, 2, 16, 8};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(region.pArray->At(i)->val, expected[i]);

    const int32_t sprite = Sprite();
    // With an id alone the built-in tests neither kind nor state, so a sprite counts. With a layer
    // given it accepts only tiles, and the same id answers 0.
    EXPECT_EQ(Real("layer_tile_exists", {Num(sprite)}), 1);
    EXPECT_EQ(Real("layer_tile_exists", {Str("Main"), Num(sprite)}), 0);
    const int32_t queued = Tile();
    Call("layer_tile_destroy", {Num(queued)});
    // A tile queued for destruction still exists for the one-argument form, while the form with a
    // layer already leaves it out.
    EXPECT_EQ(Real("layer_tile_exists", {Num(queued)}), 1);
    EXPECT_EQ(Real("layer_tile_exists", {Str("Main"), Num(queued)}), 0);
    // Where there is no usable tile, the region getter answers the number -1 instead of an array,
    // so a script has to look at the kind before indexing the result.
    ExpectUnanswered({{"layer_tile_get_alpha", 0}, {"layer_tile_get_region", -1}, {"layer_tile_get_xscale", 1},
                      {"layer_tile_get_sprite", -1}, {"layer_tile_get_visible", 0}},
                     sprite, queued);

    // A missing layer is a warning; the script goes on.
    EXPECT_EQ(Real("layer_tile_create", {Str("none"), Num(0), Num(0), Num(0), Num(0), Num(0), Num(1), Num(1)}), -1);
    EXPECT_TRUE(Warned("layer_tile_create() - could not find specified layer in current room"));
}

// ---- backgrounds ------------------------------------------------------------------------------

TEST_F(LayerElementsTest, BackgroundAccessorsStoreConvertAndWrapTheImageIntoTheSpritesFrames)
{
    const int32_t fourFrames = Sprite_AddEmpty("spr_four");
    // Only the frame count matters for the wrapping, so it is set directly and no images are
    // loaded.
    Sprite_Get(fourFrames)->frameCount = 4;
    const int32_t e = Id("layer_background_create", {Str("Main"), Num(fourFrames)});
    // The image is wrapped into the four frames: 7.5 - 4 gives 3.5, and -1 + 4 gives 3. The order
    // of rows matters at the end, because the sprite and change setters both replace the sprite,
    // first with 12 and then with 13. The last 7.5 is thus stored when there is no frame count to
    // wrap by, and comes back whole.
    Expect(e, {{nullptr, 0, "layer_background_get_blend", 4294967295.0},
               {nullptr, 0, "layer_background_get_alpha", 1},
               {nullptr, 0, "layer_background_get_xscale", 1},
               {nullptr, 0, "layer_background_get_speed", 1},
               {nullptr, 0, "layer_background_get_visible", 1},
               {nullptr, 0, "layer_background_get_htiled", 0},
               {nullptr, 0, "layer_background_get_stretch", 0},
               {nullptr, 0, "layer_background_get_index", 0},
               {"layer_background_index", 7.5, "layer_background_get_index", 3.5},
               {"layer_background_index", -1, "layer_background_get_index", 3},
               {"layer_background_htiled", 1, "layer_background_get_htiled", 1},
               {"layer_background_stretch", 0.6, "layer_background_get_stretch", 1},
               {"layer_background_blend", 255, "layer_background_get_blend", 255},
               {"layer_background_sprite", 12, "layer_background_get_sprite", 12},
               {"layer_background_change", 13, "layer_background_get_sprite", 13},
               // A sprite that does not exist has no frames to wrap into.
               {"layer_background_index", 7.5, "layer_background_get_index", 7.5}});
    EXPECT_EQ(RefType(Call("layer_background_get_sprite", {Num(e)})), RefType_Sprite);

    const int32_t sprite = Sprite();
    const int32_t queued = Background();
    Call("layer_background_destroy", {Num(queued)});
    EXPECT_EQ(Real("layer_background_exists", {Str("Main"), Num(queued)}), 0);
    // Every background getter listed here answers -1, even alpha and visible, so a script can tell
    // a missing background from one that is hidden.
    ExpectUnanswered({{"layer_background_get_alpha", -1}, {"layer_background_get_visible", -1},
                      {"layer_background_get_sprite", -1}},
                     sprite, queued);
    // The background destroy takes any kind.
    Call("layer_background_destroy", {Num(sprite)});
    EXPECT_EQ(Real("layer_sprite_exists", {Str("Main"), Num(sprite)}), 0);
}

TEST_F(LayerElementsTest, BackgroundIdPrefersTheElementNamedLikeItsLayer)
{
    const int32_t first = Background();
    const int32_t last = Background();
    // The newest is first in the list; the search from the back finds the oldest.
    EXPECT_EQ(Real("layer_background_get_id", {Str("Main")}), first);
    // The layer is called "Main", so this match also shows that case is ignored. Once an element
    // bears the name of its layer it is preferred, although the search from the back would still
    // give the older one.
    Layer_FindElement(room_, last, nullptr)->m_pName = "main";
    EXPECT_EQ(Real("layer_background_get_id", {Str("Main")}), last);
    // The first element named like the layer is a sprite: the search from the back answers.
    const int32_t sprite = Sprite();
    // The new sprite stands at the front, before the background that is still named "main". The
    // search by name ends at this first match, and because its kind is wrong it does not go on to
    // the background. The answer falls back to the oldest one.
    Layer_FindElement(room_, sprite, nullptr)->m_pName = "MAIN";
    EXPECT_EQ(Real("layer_background_get_id", {Str("Main")}), first);
    // This layer holds no background at all.
    EXPECT_EQ(Real("layer_background_get_id", {Str("Other")}), -1);
}

// ---- particle systems -------------------------------------------------------------------------

TEST_F(LayerElementsTest, ParticleAccessorsAndTheSystemTheElementHolds)
{
    CLayerParticleElement* element = Particle();
    const int32_t e = element->m_ID;
    // Alpha 3 is stored as given and not limited to 1, and the blend keeps its full unsigned
    // range.
    Expect(e, {{"layer_particle_blend", 4294967295.0, "layer_particle_get_blend", 4294967295.0},
               {"layer_particle_alpha", 3, "layer_particle_get_alpha", 3},
               {"layer_particle_x", 5, "layer_particle_get_x", 5},
               {"layer_particle_angle", 90, "layer_particle_get_angle", 90}});
    element->m_SystemID = ParticleSystem_Create(-1, false, -1, -1);
    // The asset is set to 6 by hand to keep it apart from the id of the system. The system getter
    // has to report this 6, while the instance getter reports m_SystemID.
    ParticleSystem_Get(element->m_SystemID)->asset = 6;
    const RValue& system = Call("layer_particle_get_system", {Num(e)});
    EXPECT_EQ(RefType(system), 0x100000B);
    EXPECT_EQ(RefIndex(system), 6);
    ParticleSystem_Destroy(element->m_SystemID);
    // The system is gone by now. The instance getter still answers, because it needs only the id
    // held in the element, but the asset can be reached only through the live system and becomes
    // -1.
    EXPECT_EQ(RefIndex(Call("layer_particle_get_instance", {Num(e)})), element->m_SystemID);
    EXPECT_EQ(RefIndex(Call("layer_particle_get_system", {Num(e)})), -1);

    const int32_t sprite = Sprite();
    // The log is emptied so that the next check sees this one call alone. Particle setters ignore
    // an element of another kind without a warning, unlike the sequence setters.
    RuntimeTest::Logged.clear();
    Call("layer_particle_x", {Num(sprite), Num(1)});
    EXPECT_EQ(RuntimeTest::Logged, "");
    // No particle element is queued in this test; 987655 takes that place as a second id that no
    // element has.
    ExpectUnanswered({{"layer_particle_get_alpha", -1}, {"layer_particle_get_x", -1}}, sprite, 987655);
    Layer_FindElement(room_, sprite, nullptr)->m_pName = "fx";
    // The name is found, but on a sprite, so the particle lookup answers -1.
    EXPECT_EQ(Real("layer_particle_get_id", {Str("Main"), Str("fx")}), -1);
    element->m_pName = "smoke";
    EXPECT_EQ(Real("layer_particle_get_id", {Str("Main"), Str("SMOKE")}), e);
}

// ---- sequences -------------------------------------------------------------------------------

class SequenceElementsTest : public LayerElementsTest {
protected:
    // A sequence element of the room with an instance of its own, as a
    // running room gives it.
    int32_t Placed(CSequenceInstance** out)
    {
        // Does by hand what the sequence tests need from a running room. The element is added
        // first, because its m_ID is read only afterwards, for the room's list of sequence
        // elements. Element and instance are linked by an id, not by a pointer, so the instance is
        // out of reach once the manager has dropped it.
        CLayerSequenceElement* e = Layer_NewSequenceElement();
        Layer_AddElement(room_, layer_, e, false);
        CSequenceInstance* instance = CSequenceManager::CreateInstance();
        e->m_InstanceID = instance->id;
        e->m_RuntimeCreated = true;
        room_->AddSequenceElementId(e->m_ID);
        *out = instance;
        return e->m_ID;
    }

    // Valid only for the id of a sequence element in room_: the lookup is not checked for null and
    // the cast does not check the kind.
    uint64_t Mask(int32_t id) { return static_cast<CLayerSequenceElement*>(Layer_FindElement(room_, id, nullptr))->m_Changed; }
};

TEST_F(SequenceElementsTest, HeadPositionIsClampedAndMarksTheElementOnlyWhenItMoves)
{
    CSequenceInstance* instance = nullptr;
    const int32_t e = Placed(&instance);
    // -5 is clamped to 0, where both heads already are. Because nothing moves, the element must
    // not be marked as changed.
    Call("layer_sequence_headpos", {Num(e), Num(-5)});
    EXPECT_EQ(instance->headPosition, 0.0f);
    EXPECT_EQ(Mask(e), 0u); // already there, both heads
    Call("layer_sequence_headpos", {Num(e), Num(kNaN)});
    EXPECT_EQ(instance->headPosition, 0.0f);
    // The instance has no sequence yet, so no length cuts the 12 down. The previous head moves
    // along with the current one, so the jump leaves no stretch between the two.
    Call("layer_sequence_headpos", {Num(e), Num(12)});
    EXPECT_EQ(instance->headPosition, 12.0f);
    EXPECT_EQ(instance->prevHead, 12.0f);
    // One bit is singled out, so other marks set by the same call would not fail the test.
    EXPECT_NE(Mask(e) & 0x1000000000000ull, 0u);
    EXPECT_EQ(Real("layer_sequence_get_headpos", {Num(e)}), 12);

    // Only the sign of the direction counts: -0.1 is stored as -1. A zero has no sign to take, so
    // the next call leaves the -1 alone.
    Call("layer_sequence_headdir", {Num(e), Num(-0.1)});
    EXPECT_EQ(Real("layer_sequence_get_headdir", {Num(e)}), -1);
    Call("layer_sequence_headdir", {Num(e), Num(0)});
    EXPECT_EQ(Real("layer_sequence_get_headdir", {Num(e)}), -1);
    Call("layer_sequence_speedscale", {Num(e), Num(2)});
    EXPECT_EQ(Real("layer_sequence_get_speedscale", {Num(e)}), 2);
}

TEST_F(SequenceElementsTest, GettersAnswerTheLiveInstanceAndItsSequence)
{
    CSequenceInstance* instance = nullptr;
    const int32_t e = Placed(&instance);
    const RValue& got = Call("layer_sequence_get_instance", {Num(e)});
    ASSERT_EQ(got.Kind(), KIND_STRUCT);
    // The result is the manager's own object and not a copy, so a script that writes to it changes
    // the playing instance.
    EXPECT_EQ(got.pObj, instance);
    // No asset yet: the sequence getter keeps its preset.
    EXPECT_EQ(Real("layer_sequence_get_sequence", {Num(e)}), -1);

    CSequence* sequence = CSequenceManager::CreateSequence();
    // The instance holds the index of its sequence. The getter has to turn that index back into
    // the object, and the last check compares it by address.
    instance->sequence = sequence->index;
    const RValue& asset = Call("layer_sequence_get_sequence", {Num(e)});
    ASSERT_EQ(asset.Kind(), KIND_STRUCT);
    EXPECT_EQ(asset.pObj, sequence);
}

TEST_F(SequenceElementsTest, PlayRestartsAFinishedSequenceFromTheEndItLeaves)
{
    CSequenceInstance* instance = nullptr;
    const int32_t e = Placed(&instance);
    const struct {
        float direction;
        bool finished;
        float head;
        float expectedHead;
    } cases[] = {
        {1.0f, true, 30.0f, 0.0f},   // forward and finished: back to the start
        {-1.0f, true, 30.0f, 30.0f}, // backward without a sequence: only finished clears
        {1.0f, false, 30.0f, 30.0f}, // running: the head stays
    };
    // One instance serves all three cases, so direction, finished flag and both heads are set anew
    // each time and nothing carries over.
    for (const auto& c : cases) {
        instance->headDirection = c.direction;
        instance->finished = c.finished;
        instance->headPosition = instance->prevHead = c.head;
        // Pausing first makes the later answer of 0 a real change; without it, play could do
        // nothing and still pass.
        Call("layer_sequence_pause", {Num(e)});
        EXPECT_EQ(Real("layer_sequence_is_paused", {Num(e)}), 1);
        Call("layer_sequence_play", {Num(e)});
        EXPECT_EQ(Real("layer_sequence_is_paused", {Num(e)}), 0);
        EXPECT_EQ(Real("layer_sequence_is_finished", {Num(e)}), 0);
        EXPECT_EQ(instance->headPosition, c.expectedHead) << c.direction << " " << c.finished;
    }
}

TEST_F(SequenceElementsTest, WithoutAnInstanceEveryPlaybackBuiltinAnswersItsPreset)
{
    CLayerSequenceElement* e = Layer_NewSequenceElement();
    Layer_AddElement(room_, layer_, e, false);
    const int32_t id = e->m_ID;
    const std::pair<const char*, double> getters[] = {
        {"layer_sequence_get_headpos", -1}, {"layer_sequence_get_headdir", 1}, {"layer_sequence_get_speedscale", -1},
        {"layer_sequence_get_length", -1},  {"layer_sequence_is_paused", -1},  {"layer_sequence_is_finished", -1},
        {"layer_sequence_get_instance", -1}, {"layer_sequence_get_sequence", -1}};
    // Each getter is asked twice, for an element that has no instance and for an id that has no
    // element. Both must give the same preset, which is 1 for the head direction and -1 for the
    // others.
    for (const auto& [name, preset] : getters) {
        EXPECT_EQ(Real(name, {Num(id)}), preset) << name;
        EXPECT_EQ(Real(name, {Num(987654)}), preset) << name;
    }
    Call("layer_sequence_headpos", {Num(id), Num(5)});
    Call("layer_sequence_speedscale", {Num(id), Num(5)});
    // With no instance the two setters neither store nor mark. The mask also has to be 0 at this
    // point because a later check compares it as a whole.
    EXPECT_EQ(e->m_Changed, 0u);

    // Placement lives in the element itself.
    Call("layer_sequence_x", {Num(id), Num(4)});
    Call("layer_sequence_alpha", {Num(id), Num(0.5)});
    EXPECT_EQ(Real("layer_sequence_get_x", {Num(id)}), 4);
    // Equality shows that x marked only the position and alpha only the colour, and that no other
    // bit was set.
    EXPECT_EQ(e->m_Changed, SequenceChanged_Position | SequenceChanged_Colour);

    const int32_t sprite = Sprite();
    RuntimeTest::Logged.clear();
    EXPECT_EQ(Real("layer_sequence_alpha", {Num(sprite), Num(1)}), -1);
    EXPECT_TRUE(Warned("layer_sequence_alpha() - invalid sequence element specified"));
    EXPECT_EQ(Real("layer_sequence_exists", {Str("Main"), RuntimeTest::Undefined()}), 0);
    EXPECT_EQ(Real("layer_sequence_exists", {Str("Main"), Num(id)}), 1);
    // The layer exists, so it is the sequence that cannot be found, and that is an error instead
    // of a warning.
    EXPECT_EQ(Error("layer_sequence_create", {Str("Main"), Num(0), Num(0), Num(0)}),
              "layer_sequence_create() - couldn't find specified sequence\n");
}

TEST_F(SequenceElementsTest, DestroyQueuesOnlySequencesHereAndAnyKindInAnotherRoom)
{
    CSequenceInstance* instance = nullptr;
    const int32_t e = Placed(&instance);
    const int32_t sprite = Sprite();
    // In the running room this built-in checks the kind, so the sprite stays on its layer.
    Call("layer_sequence_destroy", {Num(sprite)});
    EXPECT_EQ(Real("layer_sprite_exists", {Str("Main"), Num(sprite)}), 1);
    Call("layer_sequence_destroy", {Num(e)});
    EXPECT_EQ(Real("layer_sequence_exists", {Str("Main"), Num(e)}), 0);
    EXPECT_EQ(Real("sequence_instance_exists", {Num(-1)}), 1); // still listed until the flush
    // The id is kept because the flush destroys the instance together with its element, and the
    // pointer must not be used after that.
    const int32_t instanceId = instance->id;
    Layer_RemovePendingElements();
    EXPECT_EQ(CSequenceManager::GetInstance(instanceId), nullptr);
    EXPECT_EQ(Real("sequence_instance_exists", {Num(-1)}), 0);

    Room_SetTableLength(1);
    auto* other = new CRoom();
    Room_SetEntry(0, other, "rm_other");
    CLayer* there = Layer_Create(other, 0, "There", LayerKind_Room);
    CLayerSpriteElement* s = Layer_NewSpriteElement();
    Layer_AddElement(other, there, s, false);
    Call("layer_set_target_room", {Num(0)});
    Call("layer_sequence_destroy", {Num(s->m_ID)});
    // No flush came between, so in a room that is not running the element goes at once, and the
    // sprite shows that its kind is not checked there.
    EXPECT_EQ(there->m_ElementCount, 0);
    // The target room outlives single calls. Left set, it would send later layer built-ins to this
    // room.
    Call("layer_reset_target_room", {});
}

} // namespace
