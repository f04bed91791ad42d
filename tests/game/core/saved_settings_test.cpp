// The saved settings over their document: defaults for what is missing, the
// document's own values taken as they are, the slot in use by name or index,
// the slots array itself, what Serialize writes beside keys it does not
// know, the conversion of a version-1 document only, and the sound gains
// handed to the music player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/CodeUnits.h"
#include "tests/game/core/SaveGame.h"

namespace saved_settings_test {

namespace {

using namespace kit;
using save_test::Class;

Var ref{"ref"}, selected_lang{"selected_lang"}, reverse_binds_enabled{"reverse_binds_enabled"},
    gp_bindings{"gp_bindings"}, kb_bindings{"kb_bindings"}, recent_slot_idx{"recent_slot_idx"},
    sfx_gain{"sfx_gain"}, music_gain{"music_gain"}, screenshake_factor{"screenshake_factor"},
    schema_version{"schema_version"}, slot1{"slot1"}, slot2{"slot2"}, slot3{"slot3"};
Var GetSlots{"GetSlots"}, GetActiveSlot{"GetActiveSlot"}, ChangeSaveSlot{"ChangeSaveSlot"}, Serialize{"Serialize"},
    Deserialize{"Deserialize"}, total_game_carts{"total_game_carts"}, world_data{"world_data"};

Builtin json_parse{"json_parse"};
Builtin json_stringify{"json_stringify"};
Builtin struct_get_names{"struct_get_names"};
Builtin array_sort{"array_sort"};
Builtin array_length{"array_length"};
Builtin variable_struct_get{"variable_struct_get"};
Builtin string_of{"string"};

std::string Text(const Value& v)
{
    return v.IsString() ? v.Text() : string_of(v).Text();
}

class SavedSettingsTest : public save_test::SaveGame {
protected:
    void SetUp() override { ASSERT_TRUE(StartSample()); }

    // A bindings member as JSON, or "current" when it is the export of the
    // player's bindings of that kind as they stand.
    static std::string Bindings(const Value& stored, bool gamepad)
    {
        const std::string text = Text(json_stringify(stored));
        return text == Text(json_stringify(game::InputBindingsExport(gamepad, undefined))) ? "current" : text;
    }
};

TEST_F(SavedSettingsTest, MissingSettingsTakeTheirDefaultsAndStoredOnesStayAsTheyAre)
{
    struct Case {
        const char* document;
        const char* settings; // lang, reverse binds, gains, slot in use, bindings ("current": the player's)
    };
    const std::vector<Case> cases = {
        {"{}", "en 0 1 1 1 0 current current"},
        {"{\"sfx_gain\": null, \"music_gain\": 0, \"screenshake_factor\": 0.5}", "en 0 1 0 0.50 0 current current"},
        {"{\"selected_lang\": \"jp\", \"reverse_binds_enabled\": true, \"recent_slot_idx\": 2, "
         "\"kb_bindings\": {\"accept\": [32]}}",
         "jp 1 1 1 1 2 current {\"accept\":[32.0]}"},
    };
    for (const Case& c : cases) {
        std::string got;
        ASSERT_EQ(Run([&] {
                      const Value settings = New(game::SaveData, json_parse(Value::String(c.document)));
                      got = Text(settings[selected_lang]) + " " + Text(settings[reverse_binds_enabled]) + " " +
                            Text(settings[sfx_gain]) + " " + Text(settings[music_gain]) + " " +
                            Text(settings[screenshake_factor]) + " " + Text(settings[recent_slot_idx]) + " " +
                            Bindings(settings[gp_bindings], true) + " " + Bindings(settings[kb_bindings], false);
                  }),
                  "")
            << c.document;
        EXPECT_EQ(got, c.settings) << c.document;
    }
}

TEST_F(SavedSettingsTest, TheSlotInUseChangesOnlyToASlot)
{
    std::string got;
    ASSERT_EQ(Run([&] {
                  const Value settings = New(game::SaveData);
                  auto change = [&](const Value& slot) {
                      settings[ChangeSaveSlot](slot);
                      got += Text(settings[recent_slot_idx]);
                  };
                  change("slot2"_s);
                  change(2);
                  change(3);
                  change(-1);
                  change("ref"_s);
                  change("slot9"_s);
                  change("slot1"_s);
                  // The slots are the array itself, its elements the slots.
                  const Value slots = settings[GetSlots]();
                  got += slots == settings[GetSlots]() ? " same" : " copies";
                  got += slots[Value(1)].get() == settings[slot2] ? " slot2" : " other";
                  settings[ChangeSaveSlot](1);
                  got += settings[GetActiveSlot]() == settings[slot2] ? " in use" : " not in use";
              }),
              "");
    EXPECT_EQ(got, "1222220 same slot2 in use");
}

TEST_F(SavedSettingsTest, SerializeWritesTheSettingsBesideKeysItDoesNotKnow)
{
    std::string names, written;
    ASSERT_EQ(Run([&] {
                  const Value document = json_parse("{\"schema_version\": 2, \"mod\": {\"kept\": [1, 2]}}"_s);
                  const Value settings = New(game::SaveData, document);
                  settings[sfx_gain] = 0.25;
                  settings[selected_lang] = "fr"_s;
                  const Value out = settings[Serialize]();
                  const Value keys = struct_get_names(out);
                  array_sort(keys, true);
                  names = Text(json_stringify(keys));
                  written = Text(json_stringify(variable_struct_get(out, "mod"_s))) + " " + Text(out[sfx_gain]) + " " +
                            Text(out[selected_lang]) + (out == document ? " the document" : " a copy");
              }),
              "");
    EXPECT_EQ(names, "[\"gp_bindings\",\"kb_bindings\",\"mod\",\"music_gain\",\"recent_slot_idx\","
                     "\"reverse_binds_enabled\",\"schema_version\",\"screenshake_factor\",\"selected_lang\","
                     "\"sfx_gain\",\"slot1\",\"slot2\",\"slot3\"]");
    EXPECT_EQ(written, "{\"kept\":[1.0,2.0]} 0.25 fr the document");
}

TEST_F(SavedSettingsTest, OnlyAVersionOneDocumentIsConvertedAndTheGainsReachTheMusicPlayer)
{
    std::vector<std::string> got;
    ASSERT_EQ(Run([&] {
                  // The same slot, as a version-1 and as a current document.
                  const char* slot = "{\"total_game_carts\": 3, \"world_data\": [{\"level_data\": [{\"completed\": true}]}]}";
                  for (const char* version : {"", "\"schema_version\": 2, "}) {
                      const Value settings = New(
                          game::SaveData,
                          json_parse(Value::String(std::string("{") + version + "\"sfx_gain\": 0.5, \"music_gain\": 0.75, "
                                                                                "\"slot1\": " + slot + "}")));
                      settings[Deserialize]();
                      const Value stored = settings[ref][slot1];
                      const Value level = variable_struct_get(variable_struct_get(stored, "level_data"_s), "rm_w0_l0"_s);
                      got.push_back(Text(settings[ref][schema_version]) + " " +
                                    (level.IsUndefined() ? "-" : Text(variable_struct_get(level, "completed"_s))));
                      // The music player hands them to the mixes it plays through.
                      got.push_back(Text(game::PlatterMixGetGain("music"_s)) + " " +
                                    Text(game::PlatterMixGetGain("sfx"_s)));
                  }
              }),
              "");
    // A current document's slots are not converted: world_data is no key of
    // theirs, and their Encode drops it.
    EXPECT_EQ(got, (std::vector<std::string>{"2 1", "0.75 0.50", "2 -", "0.75 0.50"}));
}

} // namespace

} // namespace saved_settings_test
