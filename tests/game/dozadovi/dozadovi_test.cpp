// The entry point and its element cache: cache names that collide, hits
// that hand back the same element, what a new element holds, flushing, and
// the constructor's own collision check.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

class DozadoviEntry : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        // Elements a test holds across frames live in an array of the probe.
        Run([] { kept = ConstArray(); });
        ClearOutput();
    }
    static Value Dict() { return game::__dozadovi_system()[__cache_state][__ecache_dict]; }
    static Value Entry(const Value& name)
    {
        Value weak = variable_struct_get(Dict(), name);
        return weak.IsUndefined() ? weak : Value(weak[ref]);
    }
};

TEST_F(DozadoviEntry, TextsAndIdsThatJoinToOneCacheNameShareOneElement)
{
    Run([] {
        const struct {
            const char* what;
            Value text_a, id_a, text_b, id_b;
            bool shared;
        } table[] = {
            {"same text, no id", "abc"_s, undefined, "abc"_s, undefined, true},
            {"the id default", "abc"_s, "default"_s, "abc"_s, undefined, true},
            {"a number and its text", 5, undefined, "5"_s, undefined, true},
            {"colons are not escaped", "c"_s, "a:b"_s, "b:c"_s, "a"_s, true},
            {"another id", "abc"_s, "menu"_s, "abc"_s, undefined, false},
            {"a numeric id", "Hello"_s, 3, "Hello"_s, "3"_s, true},
        };
        for (const auto& row : table) {
            Value a = game::dozadovi(row.text_a, row.id_a);
            Value b = game::dozadovi(row.text_b, row.id_b);
            EXPECT_EQ(a == b, row.shared) << row.what;
        }
        EXPECT_EQ(game::dozadovi("Hello"_s, 3)[__cache_name].get(), "3:Hello"_s);
        EXPECT_EQ(game::dozadovi("Hello"_s)[__cache_name].get(), "default:Hello"_s);
    });
}

TEST_F(DozadoviEntry, ANewElementHoldsItsDefaultsAndEntersTheCache)
{
    Run([] {
        game::dozadovi_font_set_default("fnt_later"_s);
        Value e = game::dozadovi("fresh"_s);
        Value f = game::dozadovi("other"_s);
        for (const Var* flag : {&__model_cache_name_dirty, &__scale_to_box_dirty, &__matrix_dirty, &__bbox_dirty}) {
            EXPECT_TRUE(e[*flag].get().Truth()) << flag->name();
        }
        EXPECT_FALSE(e[__flushed].get().Truth());
        EXPECT_TRUE(e[__model].get().IsUndefined());
        EXPECT_TRUE(e[__tw_reveal].get().IsUndefined());
        EXPECT_EQ(e[__page].get().Real(), 0);
        EXPECT_EQ(e[__starting_font].get(), "fnt_later"_s);
        EXPECT_NE(Value(e[__bezier_array]), Value(e[__tw_reveal_window_array]));
        EXPECT_NE(Value(e[__bezier_array]), Value(f[__bezier_array]));
        EXPECT_EQ(Value(e[__bezier_array]).ArrayLength(), 6);
        EXPECT_EQ(e[__last_drawn].get(), game::__dozadovi_system()[__state][__frames].get());
        EXPECT_EQ(Entry("default:fresh"_s), e);
        EXPECT_TRUE(game::dozadovi_is_text_element(e).Truth());
        for (Value other : {Struct({}), Value("x"_s), Value(1), Value(undefined)}) {
            EXPECT_FALSE(game::dozadovi_is_text_element(other).Truth());
        }
        // A text element is no text; another struct is.
        game::dozadovi(Struct({}));
    });
    EXPECT_NE(ErrorOf([] { game::dozadovi(game::dozadovi("x"_s)); })
                  .find("dozadovi() should not be used to access/draw text elements\nPlease instead call the .draw() "
                        "method on a text element e.g. dozadovi(\"text\").draw(x, y);"),
              std::string::npos);
}

TEST_F(DozadoviEntry, AFlushedElementIsReplacedAndFlushingTwiceDoesNothing)
{
    Run([] {
        Value a = game::dozadovi("text"_s);
        array_push(kept, a);
        a[flush]();
        EXPECT_TRUE(a[__flushed].get().Truth());
        EXPECT_TRUE(Entry("default:text"_s).IsUndefined());
        Value b = game::dozadovi("text"_s);
        EXPECT_NE(a, b);
        EXPECT_EQ(Entry("default:text"_s), b);
        EXPECT_TRUE(a[flush]().IsUndefined());
        EXPECT_EQ(Entry("default:text"_s), b) << "a second flush of the old element leaves the name alone";
        Value elements = game::__dozadovi_system()[__cache_state][__ecache_array];
        EXPECT_EQ(game::__dozadovi_array_find_index(elements, a).Real(), -1);
    });
}

// An element the tick let go that game code still holds flushes itself:
// the name has passed to the element made since, which stays cached.
TEST_F(DozadoviEntry, FlushingAnOldElementLeavesTheNewerHolderOfItsNameCached)
{
    Run([] { array_push(kept, game::dozadovi("score"_s)); });
    ASSERT_TRUE(RunFrames(40)); // undrawn for more than ten frames: dropped
    Run([] {
        Value old = kept[Value(0)];
        EXPECT_TRUE(Entry("default:score"_s).IsUndefined());
        Value newer = game::dozadovi("score"_s);
        EXPECT_NE(newer, old);
        old[flush]();
        EXPECT_EQ(game::dozadovi("score"_s), newer);
    });
}

TEST_F(DozadoviEntry, TheConstructorFlushesALiveHolderOfItsName)
{
    Run([] {
        Value first = game::dozadovi("clash"_s);
        Value second = New(game::__dozadovi_class_element, "clash"_s, undefined);
        EXPECT_TRUE(first[__flushed].get().Truth());
        EXPECT_EQ(Entry("default:clash"_s), second);
        Value cache = game::__dozadovi_system()[__cache_state];
        EXPECT_EQ(game::__dozadovi_array_find_index(cache[__ecache_array], first).Real(), -1);
        int names = 0;
        Value list = cache[__ecache_name_array];
        for (int32_t i = 0; i < list.ArrayLength(); ++i) names += list[Value(i)].get() == "default:clash"_s;
        EXPECT_EQ(names, 2);
        // A flushed holder is replaced without a warning.
        New(game::__dozadovi_class_element, "clash"_s, undefined)[flush]();
        New(game::__dozadovi_class_element, "clash"_s, undefined);
    });
    EXPECT_EQ(Output(), "VovovivaRO: Warning! Flushing element \"default:clash\" due to cache name collision\n"
                        "VovovivaRO: Warning! Flushing element \"default:clash\" due to cache name collision\n");
}

// A hit is handed back only while the cache still names the element: the
// same text value asked for again after the element took another name,
// after the cache was emptied or after the tick let the element go (game
// code still holding it) gets a new element, and a text value of the same
// bytes finds what the first one found.
TEST_F(DozadoviEntry, AHitFollowsTheCacheAsItChanges)
{
    Run([] {
        const Value text = "moving"_s;
        Value a = game::dozadovi(text);
        array_push(kept, a);
        EXPECT_EQ(game::dozadovi(text), a);
        EXPECT_EQ(game::dozadovi(Value::String("moving")), a) << "another value of the same bytes";

        a[overwrite]("moved"_s);
        Value b = game::dozadovi(text);
        array_push(kept, b);
        EXPECT_NE(b, a) << "the element took another name";
        EXPECT_EQ(Entry("default:moving"_s), b);
        EXPECT_EQ(game::dozadovi("moved"_s), a);

        game::dozadovi_flush_everything();
        Value c = game::dozadovi(text);
        EXPECT_NE(c, b);
        EXPECT_FALSE(c[__flushed].get().Truth());
        EXPECT_EQ(Entry("default:moving"_s), c);

        const Value idle = "idle"_s;
        array_push(kept, idle);
        array_push(kept, game::dozadovi(idle));
    });
    ASSERT_TRUE(RunFrames(40)); // undrawn for more than ten frames: dropped
    Run([] {
        const Value idle = kept[Value(2)];
        const Value old = kept[Value(3)];
        ASSERT_FALSE(old[__flushed].get().Truth());
        EXPECT_NE(game::dozadovi(idle), old);
    });
}

// A text constant outlives the game: asked for again after the game
// started afresh, it gets an element of the new game's cache.
TEST_F(DozadoviEntry, AHitOfAnEarlierGameIsNotHandedOut)
{
    Run([] {
        array_push(kept, game::dozadovi("restarted"_s));
        EXPECT_EQ(game::dozadovi("restarted"_s), kept[Value(0)].get());
    });
    Stop();
    ASSERT_TRUE(StartLibrary());
    Run([] {
        Value e = game::dozadovi("restarted"_s);
        EXPECT_EQ(Entry("default:restarted"_s), e);
        EXPECT_FALSE(e[__flushed].get().Truth());
    });
}

TEST_F(DozadoviEntry, RefreshWithoutAModelBuildsNone)
{
    Run([] {
        Value e = game::dozadovi("t"_s);
        EXPECT_EQ(e[refresh](), e);
        EXPECT_TRUE(Value(e[__model]).IsUndefined()) << "nothing had built the model: refresh builds none";
    });
}

} // namespace
