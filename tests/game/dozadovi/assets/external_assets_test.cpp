// Sounds and sprites that text names: the alias registries and their
// errors, the sound argument's two forms, the sound player, and what the
// generator makes of a tag whose name is an alias.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/assets/AssetsGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_assets_test;
namespace gen = game::dz::gen;

// Starts a small game with known sprites and sounds and checks how text turns into assets, from a
// written argument to a playing sound or a generated tag. The fixture registers "alias_beep" for
// sound 1 after the library starts, and the tests share that alias. Parsed shows how the sound
// argument is read, while the other tests call the registries, the player and the model builder
// directly. Several tests give an alias the name of a real asset, because that is where the
// lookups differ: the asset's index and the alias's target are then different numbers.
class ExternalAssets : public AssetsGame {
protected:
    void SetUp() override
    {
        // The assets go in before the library starts, while the alias needs it running. Clearing
        // the output last leaves the tests only the text they cause themselves.
        AddTestAssets();
        ASSERT_TRUE(StartLibrary());
        Run([] { game::dozadovi_external_sound_add(kBeepSound, "alias_beep"_s); });
        ClearOutput();
    }

    // The parsed argument as text: "-1" or an index for the bare form, the
    // sounds' indices in brackets for a list.
    std::string Parsed(const std::string& text)
    {
        std::string out;
        Run([&] {
            Value result = game::__dozadovi_parse_sound_array_string(Value::String(text));
            // The two result shapes stay apart in the text: a bare name that finds nothing gives
            // "-1", an empty list gives "[]". An array of sounds 0 and 1 becomes "[0,1]", without
            // a blank after the comma.
            if (!is_array(result)) {
                out = std::to_string(static_cast<int>(result.Real()));
                return;
            }
            out = "[";
            for (int32_t i = 0; i < result.ArrayLength(); ++i) {
                out += (i ? "," : "") + std::to_string(static_cast<int>(At(result, i).Real()));
            }
            out += "]";
        });
        return out;
    }
};

TEST_F(ExternalAssets, SoundArgumentsInTheirBareAndBracketedForms)
{
    struct Case {
        const char* text;
        const char* parsed;
    };
    const Case cases[] = {
        {"[]", "[]"},
        {"", "-1"},
        {"   ", "-1"},
        {"snd_click", "0"},
        // The bare form is the argument as written, blanks and all.
        {" snd_click", "-1"},
        {"  [\"snd_click\"]", "[0]"},
        // Asset, miss and alias keep their order; the miss drops out.
        {"[\"snd_click\", \"nothing\", \"alias_beep\"]", "[0,1]"},
        // Blanks inside the quotes belong to the name.
        {"[\" snd_click\"]", "[]"},
        // A sprite is no sound in a list; the bare form names any asset.
        {"[\"spr_bullet\"]", "[]"},
        {"spr_bullet", "2"},
        {"alias_beep", "-1"},
        {"[1, \"alias_beep\"]", "[1]"},
    };
    // The last row would read "[1,1]" if the number and the alias both yielded a sound, so its
    // single element shows that one of them dropped out. In the row before it "alias_beep" gives
    // -1, since the bare form knows no aliases.
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.parsed) << "«" << c.text << "»";
}

TEST_F(ExternalAssets, AListThatIsNoJsonIsTracedAndFatal)
{
    // The names lack quotes, so the brackets hold no valid JSON. The message names no argument and
    // points to the log, so the trace of the raw text is checked as well.
    const std::string error = ErrorOf([] { game::__dozadovi_parse_sound_array_string("[snd_click, x]"_s); });
    EXPECT_NE(error.find("Could not parse sound array string (please check the debug log)"), std::string::npos) << error;
    EXPECT_NE(Output().find("VovovivaRO: [snd_click, x]\n"), std::string::npos) << Output();
}

TEST_F(ExternalAssets, RegistriesRefuseTakenAliasesAndMissingAssets)
{
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // Index 99 belongs to no asset. Where a call has both faults, a taken alias and index 99, the
    // alias message is expected, which pins the order of the two checks. The missing-asset message
    // appears only with the free alias "other".
    const Case cases[] = {
        {"sound alias taken", [] { game::dozadovi_external_sound_add(kClickSound, "alias_beep"_s); },
         "External sound alias \"alias_beep\" already exists"},
        {"alias first", [] { game::dozadovi_external_sound_add(99, "alias_beep"_s); },
         "External sound alias \"alias_beep\" already exists"},
        {"no such sound", [] { game::dozadovi_external_sound_add(99, "other"_s); }, "Audio asset 99 could not be found"},
        {"sprite alias taken",
         [] {
             game::dozadovi_external_sprite_add(kBulletSprite, "alias_dot"_s);
             game::dozadovi_external_sprite_add(kBulletSprite, "alias_dot"_s);
         },
         "External sprite alias \"alias_dot\" already exists"},
        {"sprite alias first",
         [] {
             // This case needs an alias of its own. The registry keeps what earlier cases stored,
             // so with "alias_dot" this first call would already fail with the expected kind of
             // message and the call with 99 would never run.
             game::dozadovi_external_sprite_add(kBulletSprite, "alias_two"_s);
             game::dozadovi_external_sprite_add(99, "alias_two"_s);
         },
         "External sprite alias \"alias_two\" already exists"},
        {"no such sprite", [] { game::dozadovi_external_sprite_add(99, "other"_s); },
         "Sprite asset 99 could not be found"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.call);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    Run([] {
        // Nothing was stored by the refused calls.
        EXPECT_FALSE(game::dozadovi_external_sound_exists("other"_s).Truth());
        EXPECT_FALSE(game::dozadovi_external_sprite_exists("other"_s).Truth());
        // One sequence of add, remove and add again runs against both registries; the two lambdas
        // pick the function by the flag. The second add uses another asset than the first.
        for (bool sounds : {true, false}) {
            auto exists = [&](const Value& a) {
                return (sounds ? game::dozadovi_external_sound_exists(a) : game::dozadovi_external_sprite_exists(a)).Real();
            };
            auto remove = [&](const Value& a) {
                sounds ? game::dozadovi_external_sound_remove(a) : game::dozadovi_external_sprite_remove(a);
            };
            remove("never_added"_s);
            if (sounds) game::dozadovi_external_sound_add(kClickSound, "again"_s);
            else game::dozadovi_external_sprite_add(kBulletSprite, "again"_s);
            EXPECT_EQ(exists("again"_s), 1);
            remove("again"_s);
            EXPECT_EQ(exists("again"_s), 0);
            // Free again once removed.
            if (sounds) game::dozadovi_external_sound_add(kBeepSound, "again"_s);
            else game::dozadovi_external_sprite_add(kGlyphSprite, "again"_s);
            EXPECT_EQ(exists("again"_s), 1);
        }
    });
}

TEST_F(ExternalAssets, ThePlayerResolvesAliasesBeforeAssets)
{
    Run([] {
        // An alias that shadows the asset of its own name.
        game::dozadovi_external_sound_add(kBeepSound, "snd_click"_s);
        Value played = game::__dozadovi_play_sound("snd_click"_s, 0.5, 1.5);
        // A failed play returns -1, and the queries below need a real instance. The assertion
        // leaves just this lambda, so the checks after Run are still made.
        ASSERT_GE(played.Real(), 0);
        EXPECT_EQ(AssetOf(played), kBeepSound);
        EXPECT_DOUBLE_EQ(audio_sound_get_gain(played).Real(), 0.5);
        EXPECT_DOUBLE_EQ(audio_sound_get_pitch(played).Real(), 1.5);
        // A sound by value, with the engine's own gain and pitch.
        Value plain = game::__dozadovi_play_sound(kClickSound);
        ASSERT_GE(plain.Real(), 0);
        EXPECT_EQ(AssetOf(plain), kClickSound);
        EXPECT_DOUBLE_EQ(audio_sound_get_gain(plain).Real(), 1);
        EXPECT_DOUBLE_EQ(audio_sound_get_pitch(plain).Real(), 1);
        EXPECT_EQ(game::__dozadovi_play_sound("nothing"_s, 1, 1).Real(), -1);
        EXPECT_EQ(game::__dozadovi_play_sound("spr_bullet"_s, 1, 1).Real(), -1) << "a sprite is no sound";

        // Whitelisting is kept and changes nothing in what plays.
        game::dozadovi_whitelist_sound(kBeepSound);
        // The second call with the same sound must not add an entry: the map is keyed so that a
        // repeat leaves one key.
        game::dozadovi_whitelist_sound(kBeepSound);
        game::dozadovi_whitelist_sprite(kBulletSprite);
        const Value state = game::__dozadovi_system()[__state];
        EXPECT_EQ(ds_map_keys_to_array(state[__sound_whitelist_map]).ArrayLength(), 1);
        EXPECT_EQ(ds_map_keys_to_array(state[__sprite_whitelist_map]).ArrayLength(), 1);
        EXPECT_EQ(AssetOf(game::__dozadovi_play_sound("snd_click"_s, 1, 1)), kBeepSound);
    });
    // The bare argument is the asset, a list's element the alias.
    EXPECT_EQ(Parsed("snd_click"), "0");
    // The alias "snd_click" from the block above is still registered and points to sound 1, while
    // the asset of that name is sound 0. The same word therefore parses to 0 bare and to 1 in a
    // list.
    EXPECT_EQ(Parsed("[\"snd_click\"]"), "[1]");
}

TEST_F(ExternalAssets, TagsTakeTheSpriteAliasButTheSoundAsset)
{
    // ErrorOf serves as the runner here, so an error raised while a model is built appears as text
    // in the last check instead of "<no error>".
    const std::string error = ErrorOf([] {
        // Elements and models are pushed here so that something holds them and the collector
        // leaves them alone during the loop.
        kept = ConstArray();
        game::dozadovi_external_sound_add(kBeepSound, "snd_click"_s);
        game::dozadovi_external_sprite_add(kBulletSprite, "spr_glyphs"_s);
        // A sound asset's event carries the tag's own name, an alias's the
        // registered sound.
        struct Case {
            // A row uses either the asset or the sound: sprite rows compare the asset index and go
            // on to the next case, the others compare the event's sound text.
            const char* text;
            bool sprite;
            double asset;
            const char* sound;
        };
        const Case cases[] = {
            {"[spr_glyphs]x", true, kBulletSprite, ""},
            {"[spr_krutidev]x", true, kKrutidevSprite, ""},
            {"[snd_click]x", false, 0, "snd_click"},
            {"[alias_beep]x", false, 0, "1"},
        };
        int built = 0;
        for (const Case& c : cases) {
            Value e = game::dozadovi(Value::String(c.text));
            // The running number gives each model its own name, "assets:0" to "assets:3". Building
            // the model fills the generator's shared grids, so they are read straight afterwards,
            // before the next case builds over them.
            Value model = New(game::__dozadovi_class_model, e, Value::String("assets:" + std::to_string(built++)));
            array_push(kept, e, model);
            const Value state = game::__dozadovi_system()[__generator_state];
            const Value glyphs = state[__glyph_grid], controls = state[__control_grid];
            if (c.sprite) {
                // The tag stands first in the text, so its glyph is row 0. For "[spr_glyphs]" the
                // index there is 2, the alias's bullet sprite, and not 0, the asset's own.
                EXPECT_EQ(gen::int_cell(glyphs, 0, gen::GLYPH_UNICODE), gen::GLYPH_CODE_SPRITE) << c.text;
                EXPECT_EQ(gen::real_cell(glyphs, 0, gen::GLYPH_SPRITE_INDEX), c.asset) << c.text;
                continue;
            }
            const int64_t count = Value(state[__control_count]).Int64();
            // A tag that produced no playback event leaves "none", which matches no expected
            // value, so a missing event cannot pass unnoticed.
            std::string sound = "none";
            for (int64_t k = 0; k < count; ++k) {
                if (gen::int_cell(controls, k, gen::CONTROL_TYPE) != gen::CONTROL_EVENT) continue;
                const Value event = gen::cell(controls, k, gen::CONTROL_DATA);
                // Other events are passed over by name. The first data item is turned into text
                // because it may be a name or an index: "[snd_click]" carries "snd_click" although
                // an alias of that name exists, and "[alias_beep]" carries 1.
                if (Value(event[name]) == "__dozadovi_audio_playback__"_s) sound = string(At(event[data], 0)).Text();
            }
            EXPECT_EQ(sound, c.sound) << c.text;
        }
    });
    EXPECT_EQ(error, "<no error>");
}

} // namespace
