// Flattening a playing sequence built by the data builder (text tracks with
// several keyframes, a group holding tracks of its own, two tracks of one
// name, tracks named like the engine's members), the text lookup, and the
// text clean-up, on a small game with all of the game's scripts and a game
// manager whose language table the test writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/SaveGame.h"
#include "tools/datawin/Manifest.h"

namespace menu_core_test::flatten {

namespace {

using namespace kit;

Builtin instance_create_depth{"instance_create_depth"}, layer_sequence_create{"layer_sequence_create"},
    layer_sequence_get_instance{"layer_sequence_get_instance"}, variable_struct_get{"variable_struct_get"},
    string_of{"string"}, layer_create{"layer_create"}, layer_exists{"layer_exists"},
    layer_destroy{"layer_destroy"}, array_length{"array_length"};
Var selected_lang{"selected_lang"}, activeTracks{"activeTracks"}, text_callbacks{"text_callbacks"},
    track{"track"}, name{"name"}, type{"type"}, channel{"channel"}, text{"text"}, frameSizeX{"frameSizeX"},
    xorigin{"xorigin"}, headPosition{"headPosition"}, txt_layer{"txt_layer"}, elementID{"elementID"}, el{"el"};
Var settings{"settings"}, music_volume{"music_volume"}, back{"back"}, language_label{"language_label"};
GlobalVar seq_menu_draw{"seq_menu_draw"};

// Sequences in the builder's form: 0 the menu-like layout, 1 and 2 a track
// named like an engine member at the top and under a group, 3 no tracks.
constexpr const char* kSequences = R"({"general": {}, "sequences": [
  {"name": "seq_flat", "playback_speed": 60, "length": 20, "tracks": [
    {"type": "TextTrack", "name": "label_a", "keyframes": [
      {"frame": 0, "length": 10, "keys": [{"channel": 0, "text": "settings.music_volume"}]},
      {"frame": 10, "length": 10, "keys": [{"channel": 0, "text": "language_label"}]}]},
    {"type": "GroupTrack", "name": "group", "tracks": [
      {"type": "TextTrack", "name": "inner", "keyframes": [
        {"frame": 0, "length": 20, "keys": [{"channel": 0, "text": "settings.back"}]}]},
      {"type": "TextTrack", "name": "label_a", "keyframes": [
        {"frame": 0, "length": 20, "keys": [{"channel": 0, "text": "nowhere.at_all"}]}]}]},
    {"type": "TextTrack", "name": "twin", "keyframes": [
      {"frame": 0, "length": 20, "keys": [{"channel": 0, "text": "language_label"}]}]},
    {"type": "AudioTrack", "name": "twin", "keyframes": [
      {"frame": 0, "length": 20, "keys": [{"channel": 0}]}]}]},
  {"name": "seq_bad_top", "playback_speed": 60, "length": 20, "tracks": [
    {"type": "TextTrack", "name": "headPosition", "keyframes": [
      {"frame": 0, "length": 20, "keys": [{"channel": 0, "text": "language_label"}]}]}]},
  {"name": "seq_bad_nested", "playback_speed": 60, "length": 20, "tracks": [
    {"type": "GroupTrack", "name": "grp", "tracks": [
      {"type": "TextTrack", "name": "posx", "keyframes": [
        {"frame": 0, "length": 20, "keys": [{"channel": 0, "text": "language_label"}]}]}]}]},
  {"name": "seq_empty", "playback_speed": 60, "length": 20}
]})";

std::string Str(const Value& v)
{
    return v.IsString() ? std::string(v.Text()) : std::string(string_of(v).Text());
}

// The language tables: English with nested sections, and a second language
// without a "settings" section (its "back" sits at the top).
Value English()
{
    return Struct({{settings, Struct({{music_volume, "Music volume"_s}, {back, "Back"_s}})},
                   {language_label, "English"_s}});
}
Value German()
{
    return Struct({{back, "Zurueck"_s}, {language_label, "Deutsch"_s}});
}

// The game manager's language table.
void SetLanguage(const Value& table)
{
    const Value qv = game::QV;
    qv[selected_lang] = table;
}

class FlattenTest : public save_test::SaveGame {
protected:
    // The small game with the sequences above and a game manager object at
    // its index, started; an instance of the manager holds English.
    void SetUp() override
    {
        while (static_cast<int32_t>(Project().objects->size()) < game::QV.index) {
            AddObject("obj_filler_" + std::to_string(Project().objects->size()));
        }
        AddObject("QV");
        GameDataProject parsed;
        std::string error;
        ASSERT_TRUE(Manifest_Parse(kSequences, Folder().Path(), &parsed, &error)) << error;
        Project().sequences = parsed.sequences;
        ASSERT_TRUE(StartWithRooms({"rm_flat"}));
        EXPECT_EQ(Run([&] {
                      instance_create_depth(0, 0, 0, game::QV);
                      SetLanguage(English());
                  }),
                  "");
    }

    // The instance struct of a new element of the sequence, after the frame
    // that gives it its tracks.
    Value Play(int sequence)
    {
        Value element;
        EXPECT_EQ(Run([&] { element = layer_sequence_create(Value::String(kLayerName), 0, 0, sequence); }), "");
        EXPECT_TRUE(RunFrames(1));
        Value inst;
        EXPECT_EQ(Run([&] { inst = layer_sequence_get_instance(element); }), "");
        return inst;
    }

    // Flattens the instance; the message of the script error, or "".
    std::string Flatten(const Value& inst, Value* result = nullptr)
    {
        return Run([&] {
            const Value got = method(inst, game::new_sequence_instance_flatten)();
            if (result != nullptr) *result = got;
        });
    }
};

Value Field(const Value& s, const char* member)
{
    return variable_struct_get(s, Value::String(member));
}

TEST_F(FlattenTest, TracksBecomeMembersOfTheirParentsAndTextsGetCallbacksInWalkOrder)
{
    const Value inst = Play(0);
    Value result;
    ASSERT_EQ(Flatten(inst, &result), "");
    EXPECT_TRUE(result.Truth());
    EXPECT_EQ(Run([&] {
                  // The engine lists a sequence's tracks last first (the order
                  // it draws them in): the audio "twin", the text "twin", the
                  // group, "label_a".
                  const Value tracks = inst[activeTracks];
                  ASSERT_EQ(tracks.ArrayLength(), 4);
                  ASSERT_EQ(Str(Value(Value(tracks[3])[track])[name]), "label_a");
                  // Top-level tracks are members of the instance struct; of two
                  // tracks named "twin" the later in activeTracks (the text
                  // track) stands.
                  EXPECT_EQ(Field(inst, "label_a"), Value(tracks[3]));
                  EXPECT_EQ(Field(inst, "group"), Value(tracks[2]));
                  EXPECT_EQ(Field(inst, "twin"), Value(tracks[1]));
                  EXPECT_EQ(Value(Value(Field(inst, "twin")[track])[type]).Real(), 17);
                  // The group's tracks are members of the group's struct, its
                  // "label_a" not replacing the top-level one.
                  const Value group = Field(inst, "group");
                  const Value nested = group[activeTracks];
                  ASSERT_EQ(nested.ArrayLength(), 2);
                  EXPECT_EQ(Field(group, "label_a"), Value(nested[0]));
                  EXPECT_EQ(Field(group, "inner"), Value(nested[1]));
                  EXPECT_TRUE(Field(inst, "inner").IsUndefined());

                  // One callback per text channel, depth first: the text
                  // "twin", the group's two tracks, then "label_a"'s two
                  // keyframes in their order.
                  const Value callbacks = inst[text_callbacks];
                  std::vector<std::string> keys;
                  for (int64_t i = 0; i < callbacks.ArrayLength(); ++i) {
                      keys.push_back(Str(method_get_self(callbacks[i])[text]));
                  }
                  EXPECT_EQ(keys, (std::vector<std::string>{"language_label", "nowhere.at_all", "settings.back",
                                                            "settings.music_volume", "language_label"}));
              }),
              "");
}

TEST_F(FlattenTest, CallbacksLocaliseSizeTheTrackAndFollowALanguageSwitch)
{
    const Value inst = Play(0);
    ASSERT_EQ(Flatten(inst), "");
    EXPECT_EQ(Run([&] {
                  const Value callbacks = inst[text_callbacks];
                  const auto runAll = [&] {
                      for (int64_t i = 0; i < callbacks.ArrayLength(); ++i) {
                          const Value callback = callbacks[i];
                          callback();
                      }
                  };
                  const auto shown = [&](int i) { return Str(method_get_self(callbacks[i])[channel][text]); };
                  runAll();
                  // A key that resolves nowhere keeps the channel's text.
                  EXPECT_EQ(shown(0), "English");
                  EXPECT_EQ(shown(1), "nowhere.at_all");
                  EXPECT_EQ(shown(2), "Back");
                  EXPECT_EQ(shown(3), "Music volume");
                  EXPECT_EQ(shown(4), "English");

                  // The track of the last callback run for it is sized to half
                  // the text's width, its origin at a quarter.
                  const Value inner = Field(Field(inst, "group"), "inner");
                  const double width = game::string_width_dozadovi("Back"_s).Real();
                  ASSERT_GT(width, 0);
                  EXPECT_DOUBLE_EQ(Value(inner[frameSizeX]).Real(), width / 2);
                  EXPECT_DOUBLE_EQ(Value(inner[xorigin]).Real(), width / 4);
                  // An unresolved key still sizes its track to the text kept.
                  const Value stray = Field(Field(inst, "group"), "label_a");
                  EXPECT_DOUBLE_EQ(Value(stray[frameSizeX]).Real(),
                                   game::string_width_dozadovi("nowhere.at_all"_s).Real() / 2);

                  // A language switch: the keys are looked up afresh. Without a
                  // "settings" section the walk stays at the top, so
                  // "settings.back" finds the top-level "back"; a key the new
                  // language lacks keeps the text shown before.
                  SetLanguage(German());
                  runAll();
                  EXPECT_EQ(shown(0), "Deutsch");
                  EXPECT_EQ(shown(2), "Zurueck");
                  EXPECT_EQ(shown(3), "Music volume");
                  EXPECT_EQ(shown(4), "Deutsch");
                  EXPECT_DOUBLE_EQ(Value(inner[frameSizeX]).Real(),
                                   game::string_width_dozadovi("Zurueck"_s).Real() / 2);
              }),
              "");
}

TEST_F(FlattenTest, FlatteningAgainRebuildsTheCallbacksAndNoTracksLeaveThemEmpty)
{
    const Value inst = Play(0);
    ASSERT_EQ(Flatten(inst), "");
    ASSERT_EQ(Flatten(inst), "");
    EXPECT_EQ(Run([&] { EXPECT_EQ(Value(inst[text_callbacks]).ArrayLength(), 5); }), "");

    const Value empty = Play(3);
    Value result;
    ASSERT_EQ(Flatten(empty, &result), "");
    EXPECT_TRUE(result.Truth());
    EXPECT_EQ(Run([&] {
                  EXPECT_TRUE(Value(empty[text_callbacks]).IsArray());
                  EXPECT_EQ(Value(empty[text_callbacks]).ArrayLength(), 0);
              }),
              "");
}

// A track named like a member the engine computes would overwrite it (the
// instance's play head, a track's position): flattening refuses, naming the
// track, and the engine's member keeps its meaning.
TEST_F(FlattenTest, ATrackNamedLikeAnEngineMemberIsRefusedByName)
{
    const Value top = Play(1);
    double headBefore = -1;
    EXPECT_EQ(Run([&] { headBefore = Value(top[headPosition]).Real(); }), "");
    const std::string topError = Flatten(top);
    EXPECT_NE(topError.find("\"headPosition\""), std::string::npos) << topError;
    EXPECT_EQ(Run([&] {
                  EXPECT_TRUE(Value(top[headPosition]).IsReal());
                  EXPECT_EQ(Value(top[headPosition]).Real(), headBefore);
              }),
              "");

    const Value nested = Play(2);
    const std::string nestedError = Flatten(nested);
    EXPECT_NE(nestedError.find("\"posx\""), std::string::npos) << nestedError;
}

// ---- the text lookup --------------------------------------------------------------------------

TEST_F(FlattenTest, LookupWalksTheDottedKeyAndFallsBackToTheKey)
{
    struct Case {
        const char* key;
        const char* language; // "en" or "de"
        const char* expected; // "<struct>" for a whole section
    };
    const Case cases[] = {
        {"settings.back", "en", "Back"},
        {"language_label", "en", "English"},         // no dot: the table itself
        {"settings.nothing_here", "en", "settings.nothing_here"},
        {"nothing_here", "en", "nothing_here"},
        {"missing.back", "de", "Zurueck"},          // a missing part leaves the walk in place
        {"settings.back", "de", "Zurueck"},
        {"settings.music_volume", "de", "settings.music_volume"},
        {"settings", "en", "<struct>"},             // a whole section comes back as it is
        {"", "en", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run([&] {
                      SetLanguage(std::string(c.language) == "en" ? English() : German());
                      const Value got = game::seq_menu_lookup(Value::String(c.key));
                      if (std::string(c.expected) == "<struct>") {
                          EXPECT_TRUE(got.IsStruct()) << c.key;
                          EXPECT_EQ(Str(Field(got, "back")), "Back");
                      } else {
                          EXPECT_EQ(Str(got), c.expected) << c.key << " in " << c.language;
                      }
                  }),
                  "");
    }
}

// ---- the text clean-up ----------------------------------------------------------------------

TEST_F(FlattenTest, CleanupFreesItsOwnLayerAndRecordOnlyAndMayRunTwice)
{
    EXPECT_EQ(Run([&] {
                  const Value layer = layer_create(-100, "menu_text"_s);
                  const Value menu = Struct({{txt_layer, layer}, {elementID, 7}});
                  const Value cleanup = method(menu, game::seq_game_menu_event_destroy);
                  const Value again = method(menu, game::seq_game_menu_event_clean_up);

                  // Another menu's record stays; the layer goes.
                  seq_menu_draw = Struct({{el, 8}});
                  cleanup();
                  EXPECT_FALSE(layer_exists(layer).Truth());
                  EXPECT_EQ(Value(menu[txt_layer]).Real(), -1);
                  EXPECT_TRUE(Value(seq_menu_draw).IsStruct());

                  // Its own record goes; the second run finds nothing to do.
                  seq_menu_draw = Struct({{el, 7}});
                  again();
                  EXPECT_TRUE(Value(seq_menu_draw).IsUndefined());
                  again();
                  EXPECT_EQ(Value(menu[txt_layer]).Real(), -1);

                  // A layer destroyed elsewhere only resets the id.
                  const Value gone = layer_create(-100, "menu_text_2"_s);
                  const Value other = Struct({{txt_layer, gone}, {elementID, 9}});
                  layer_destroy(gone);
                  method(other, game::seq_game_menu_text_cleanup)();
                  EXPECT_EQ(Value(other[txt_layer]).Real(), -1);
              }),
              "");
}

} // namespace

} // namespace menu_core_test::flatten
