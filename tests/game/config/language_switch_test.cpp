// The language functions: change_language for every code against the font
// table of the language switch (the four names it sets, the save data's
// code, the game manager's table), codes lang has no table for, no game
// manager; get_localized_small_font; the text library's default font
// refusing a name that is not a string; get_default_lang over the Steam
// client's language (the stand-in's test mode) and the system's locale; and
// the save data's language from it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "game/services/steam/SteamTestMode.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/support/CallByName.h"
#include "tests/support/ConsoleCapture.h"

namespace {

using config_test::ConfigGame;
using config_test::Quoted;
using config_test::Text;

// The fonts of each code: small, combo, and big (the library's default too).
struct FontRow {
    // Also the name of the language's table below the global lang, which ManagerHolds looks up.
    const char* code;
    const char* small;
    const char* combo;
    // Expected twice after a switch: in big_font and as the text library's default.
    const char* big;
};
// English must stay the first row, because the test of codes without a table takes kFontRows[0] as
// its expectation.
const std::vector<FontRow> kFontRows = {
    {"en", "fnt_small_shadow", "fnt_combo", "fnt_shadow"},
    {"de", "fnt_small_shadow", "fnt_combo", "fnt_shadow"},
    {"es_sp", "fnt_small_shadow", "fnt_combo", "fnt_shadow"},
    {"br_pt", "fnt_small_shadow", "fnt_combo", "fnt_shadow"},
    {"ru", "fnt_small_shadow_ru", "fnt_small_shadow_ru", "fnt_small_shadow_ru"},
    {"sch", "fnt_small_shadow_ch", "fnt_combo_jp", "fnt_small_shadow_ch"},
    {"tch", "fnt_small_shadow_ch", "fnt_combo_jp", "fnt_small_shadow_ch"},
    {"ko", "fnt_small_shadow_jp", "fnt_combo_jp", "fnt_shadow_ko"},
    {"jp", "fnt_small_shadow_jp", "fnt_combo_jp", "fnt_shadow_jp"},
    {"tu", "fnt_small_shadow_ru", "fnt_small_shadow_ru", "fnt_small_shadow_ru"},
    {"it", "fnt_small_shadow", "fnt_combo", "fnt_shadow"},
    {"du", "fnt_small_shadow", "fnt_combo", "fnt_shadow"},
    {"es_latin", "fnt_small_shadow", "fnt_combo", "fnt_shadow"},
    {"pl", "fnt_small_shadow_ru", "fnt_small_shadow_ru", "fnt_small_shadow_ru"},
    {"fr", "fnt_small_shadow", "fnt_combo", "fnt_shadow"},
};

// The locale variables, set for a test and put back afterwards.
class LocaleGuard {
public:
    // Only records the values; nothing changes until a test calls Lang or setenv. An unset
    // variable is kept as nullopt, apart from one set to an empty text.
    LocaleGuard()
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied into a string because a later setenv may invalidate the pointer getenv gave.
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Runs when a failed ASSERT leaves the test early too, so later tests in the process see the
    // old environment.
    ~LocaleGuard()
    {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                // The variable was not set at the start, so it is removed, not set to an empty
                // text.
                unsetenv(kNames[i]);
            }
        }
    }
    // LANG alone (null: unset), the others unset.
    static void Lang(const char* value)
    {
        // LC_ALL and LC_MESSAGES both take precedence over LANG, so a value left in either would
        // hide the one under test.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        if (value != nullptr) {
            setenv("LANG", value, 1);
        } else {
            unsetenv("LANG");
        }
    }

private:
    // The Steam test setting is saved here too, although Lang leaves it alone: the start-up
    // language test changes it with setenv.
    static inline const std::vector<const char*> kNames = {"LC_ALL", "LC_MESSAGES", "LANG", SteamTestModeVariable};
    // Runs parallel to kNames: entry i holds the former value of kNames[i].
    std::vector<std::optional<std::string>> saved_;
};

// Starts the game with the shipped table and reads back, as text, what the language functions did.
// The helpers that fetch a result expect a run without a script error.
class LanguageSwitchTest : public ConfigGame {
protected:
    // The shipped texts; the game manager placed unless told otherwise.
    bool StartWithTexts(bool withManager = true)
    {
        // The table has to be in the folder before the start, since the configuration body runs
        // during it.
        WriteLocalisation(config_test::ReadFile(std::string(LH_GAME_CONTENT) + "/localization.csv"));
        if (withManager) Place("QV", 0, 0);
        return StartConfigured(true);
    }

    // The text library's default font, kept in its state in the statics of
    // dozadovi_font_set_default.
    std::string DefaultFont() const
    {
        const CompiledFunction* record = CompiledGame_Record(game_test::UnitIndex("qvl_Script_dozadovi_font_set_default"));
        // The statics belong to the function, so they are found by its id. Before the first call
        // that sets a font, the answer is "<absent>".
        ZQObjectBase* statics = record != nullptr ? GetStaticStruct(record->refInfo->id) : nullptr;
        const int32_t state = Code_Variable_Find("_dozadovi_state");
        const RValue* cell = statics != nullptr && state >= 0 ? statics->FindSlot(state) : nullptr;
        // The kind is tested before pObj is used, as only a struct cell has a state to look into.
        if (cell == nullptr || cell->Kind() != KIND_STRUCT) return "<absent>";
        const RValue* font = cell->pObj->FindSlot(Code_Variable_Find("__default_font"));
        return font != nullptr ? config_test::Describe(*font) : "<absent>";
    }

    // Gives the script error or "", not the language chosen; the effect is read with Current and
    // ManagerHolds.
    std::string ChangeLanguage(RValue code) { return RunUnit("qvl_Script_change_language", {code}); }
    // Takes a list so that a test can also call the function with no argument at all.
    std::string SmallFont(std::vector<RValue> args)
    {
        RValue result{};
        EXPECT_EQ(RunUnit("qvl_Script_get_localized_small_font", std::move(args), &result), "");
        const std::string text = config_test::Describe(result);
        result.Free();
        // The text is made before the result is freed, because Describe reads the string the
        // result holds.
        return text;
    }
    std::string DefaultLang()
    {
        RValue result{};
        EXPECT_EQ(RunUnit("qvl_Script_get_default_lang", {}, &result), "");
        const std::string text = config_test::Describe(result);
        result.Free();
        return text;
    }
    // The four places change_language sets, as one text.
    std::string Current()
    {
        // The order of the parts must match Expected, as the two texts are compared whole.
        return At("save_data.selected_lang") + " " + At("small_font") + " " + At("combo_font") + " " + At("big_font") +
               " " + DefaultFont();
    }
    std::string Expected(const FontRow& row, const std::string& code)
    {
        // For ko this is "ko" "fnt_small_shadow_jp" "fnt_combo_jp" "fnt_shadow_ko"
        // "fnt_shadow_ko", quotes included.
        return Quoted(code) + " " + Quoted(row.small) + " " + Quoted(row.combo) + " " + Quoted(row.big) + " " +
               Quoted(row.big);
    }
    // Whether the game manager's selected_lang is lang's table of the code itself.
    bool ManagerHolds(const std::string& code)
    {
        const RValue held = Variable(InstanceOf("QV"), "selected_lang");
        // Compares the struct bodies, not their texts, so a copy of the table with equal content
        // would fail.
        const bool same = held.Kind() == KIND_STRUCT && held.pObj == BodyAt("lang." + code);
        // held is const, so what it holds is released through a second, changeable value.
        RValue copy = held;
        copy.Free();
        return same;
    }
};

TEST_F(LanguageSwitchTest, EachCodeBecomesCurrentWithItsFonts)
{
    ASSERT_TRUE(StartWithTexts());
    // The struct must exist beforehand: change_language writes selected_lang into it, and the
    // configuration body has not made it for the test.
    SetGlobalStruct("save_data");
    EXPECT_EQ(DefaultFont(), "<absent>") << "nothing has set the default yet";
    // In table order, each call after another code's: none leaves a trace.
    for (const FontRow& row : kFontRows) {
        EXPECT_EQ(ChangeLanguage(Text(row.code)), "") << row.code;
        EXPECT_EQ(Current(), Expected(row, row.code)) << row.code;
        EXPECT_TRUE(ManagerHolds(row.code)) << row.code;
        // Complements the identity check: the instance's variable and the global path must also
        // read as the same text.
        EXPECT_EQ(InstanceVariable(InstanceOf("QV"), "selected_lang"), At("lang." + std::string(row.code)));
        EXPECT_EQ(SmallFont({Text(row.code)}), Quoted(row.small)) << row.code;
    }
}

TEST_F(LanguageSwitchTest, ACodeWithoutATableBehavesAsEnglishAndLeavesTheCallersValue)
{
    ASSERT_TRUE(StartWithTexts());
    SetGlobalStruct("save_data");
    const FontRow& english = kFontRows[0];
    // "JP" differs from a real code only in case, so it shows that codes are compared exactly.
    std::vector<RValue> codes = {Text("xx"), Text("JP"), Text("")};
    // A number and undefined follow, so values that are no strings take the English path as well.
    RValue number{};
    number.InitReal(5);
    codes.push_back(number);
    RValue undefined{};
    undefined.kind = KIND_UNDEFINED;
    codes.push_back(undefined);
    for (RValue& code : codes) {
        // Described before the call, so the comparison below would notice a changed kind as well
        // as a changed content.
        const std::string before = config_test::Describe(code);
        // Switches to Japanese first. All its fonts differ from the English ones, so the expected
        // state can only come from the next call and not from the previous pass.
        ASSERT_EQ(ChangeLanguage(Text("jp")), "");
        // RunUnitOn passes a pointer to this very value, so a write to the argument by the
        // function would show up in code.
        EXPECT_EQ(RunUnitOn("qvl_Script_change_language", {&code}), "") << before;
        EXPECT_EQ(Current(), Expected(english, "en")) << before;
        EXPECT_TRUE(ManagerHolds("en")) << before;
        EXPECT_EQ(config_test::Describe(code), before) << "the caller's value";
        EXPECT_EQ(SmallFont({code}), Quoted("fnt_small_shadow")) << before;
        code.Free();
    }
    EXPECT_EQ(SmallFont({}), Quoted("fnt_small_shadow")) << "no argument";
    EXPECT_EQ(SmallFont({Text("Ko")}), Quoted("fnt_small_shadow")) << "another case";
}

TEST_F(LanguageSwitchTest, WithoutAGameManagerNothingChanges)
{
    ASSERT_TRUE(StartWithTexts(false));
    // With the struct in place, the {} expected below shows that the call wrote nothing, and not
    // merely that there was nowhere to write.
    SetGlobalStruct("save_data");
    // A known code with a table, so the missing manager is the only reason for the call to have no
    // effect.
    EXPECT_EQ(ChangeLanguage(Text("de")), "");
    EXPECT_EQ(At("save_data"), "{}");
    EXPECT_EQ(At("small_font") + At("combo_font") + At("big_font"), "<absent><absent><absent>");
    EXPECT_EQ(DefaultFont(), "<absent>");
}

TEST_F(LanguageSwitchTest, TheDefaultFontIsANameAndNothingElse)
{
    ASSERT_TRUE(StartWithTexts());
    // No font of this name was added to the data; the library's fallback font is the only one
    // AddScripts gives it.
    EXPECT_EQ(RunUnit("qvl_Script_dozadovi_font_set_default", {Text("fnt_not_registered")}), "");
    EXPECT_EQ(DefaultFont(), Quoted("fnt_not_registered")) << "stored without a look at the registry";
    RValue number{};
    number.InitReal(3);
    // The library's fatal error, framed by its banner.
    EXPECT_EQ(RunUnit("qvl_Script_dozadovi_font_set_default", {number}),
              " \nRudazivo Divizu 9.6.5 beta:\nThe default font should be defined using its name as a string.\n"
              "(Input was an invalid datatype)\n ");
    // The refused call must leave the name stored by the one before it.
    EXPECT_EQ(DefaultFont(), Quoted("fnt_not_registered"));
}

} // namespace

namespace {

// The start-up language by the Steam client's language and the locale.
struct LocaleRow {
    const char* lang; // LANG (null: unset); LC_ALL and LC_MESSAGES unset
    // The code get_default_lang is expected to return, without quotes.
    const char* code;
};
struct SteamRow {
    const char* settings; // the stand-in's test settings; null: no stand-in in the data
    // All of these are tried in one run of the game, one after another.
    std::vector<LocaleRow> locales;
};

const std::vector<SteamRow> kDefaultLanguages = {
    // No Steam library: the system decides.
    {nullptr, {{"de_DE.UTF-8", "de"}, {nullptr, "en"}}},
    // Steam not initialised: its language is never asked for.
    {"initialised=0,language=german",
     {{"es_ES.UTF-8", "es_sp"}, {"es_MX.UTF-8", "es_latin"}, {"es_AR", "es_latin"}, {"es_US", "es_latin"},
      {"es", "es_latin"},       {"zh_TW.UTF-8", "tch"},     {"zh_HK", "tch"},     {"zh_MO", "tch"},
      {"zh_CN.UTF-8", "sch"},   {"zh_SG", "sch"},           {"zh", "sch"},        {"pt_PT.UTF-8", "br_pt"},
      {"pt_BR", "br_pt"},       {"ja_JP.UTF-8", "jp"},      {"tr_TR", "tu"},      {"nl_NL", "du"},
      {"de_AT", "de"},          {"ru_RU", "ru"},            {"ko_KR", "ko"},      {"it_IT", "it"},
      {"pl_PL", "pl"},          {"fr_CA.UTF-8", "fr"},      {"sv_SE.UTF-8", "en"}, {"en_GB", "en"},
      {"C", "en"},              {"POSIX", "en"},            {nullptr, "en"}}},
    // Steam's language first, whatever the system says.
    {"initialised=1,language=latam", {{"zh_TW", "es_latin"}, {"es_ES", "es_latin"}}},
    {"initialised=1,language=spanish", {{"es_MX", "es_sp"}}},
    {"initialised=1,language=brazilian", {{"ja_JP", "br_pt"}}},
    {"initialised=1,language=portuguese", {{"ja_JP", "br_pt"}}},
    {"initialised=1,language=koreana", {{"fr_FR", "ko"}}},
    {"initialised=1,language=japanese", {{"fr_FR", "jp"}}},
    {"initialised=1,language=turkish", {{"fr_FR", "tu"}}},
    {"initialised=1,language=dutch", {{"fr_FR", "du"}}},
    {"initialised=1,language=english", {{"de_DE", "en"}}},
    // A name without its row, in another case or empty: the system decides.
    {"initialised=1,language=English", {{"de_DE", "de"}, {"sv_SE", "en"}}},
    {"initialised=1,language=klingon", {{"it_IT", "it"}}},
    {"initialised=1,language=", {{"pl_PL", "pl"}}},
};

TEST_F(LanguageSwitchTest, TheStartUpLanguageIsSteamsThenTheSystemsThenEnglish)
{
    // Made before the first setenv, so it records the environment from outside the test.
    LocaleGuard guard;
    WriteLocalisation(config_test::ReadFile(std::string(LH_GAME_CONTENT) + "/localization.csv"));
    for (const SteamRow& steam : kDefaultLanguages) {
        // Used only in failure messages, where a null pointer could not be printed.
        const std::string setting = steam.settings != nullptr ? steam.settings : "no stand-in";
        if (steam.settings != nullptr) {
            // The extension is added to the project once; later rows only change the test setting.
            if (!Project().extensions) AddSteamStandIn();
            setenv(SteamTestModeVariable, steam.settings, 1);
        }
        // Each row gets a newly started game. StartConfigured can be repeated because AddScripts
        // replaces the script lists.
        ASSERT_TRUE(StartConfigured(true)) << setting;
        for (const LocaleRow& locale : steam.locales) {
            // Changed while the game runs, so the function has to look at the locale on each call
            // and not keep an earlier answer.
            LocaleGuard::Lang(locale.lang);
            // A capture for each locale, so the checks below concern the console output of this
            // one call.
            ConsoleCapture calls;
            EXPECT_EQ(DefaultLang(), Quoted(locale.code)) << setting << ", LANG=" << (locale.lang ? locale.lang : "");
            if (steam.settings == nullptr) continue;
            EXPECT_TRUE(ConsoleCapture::Contains("Steam stand-in: steam_initialised()")) << setting;
            // Derived from the row: with "initialised=0,language=german" the language must not be
            // asked for, while with "initialised=1,language=" it must be, even though the answer
            // is empty.
            const bool initialised = std::string(steam.settings).find("initialised=1") != std::string::npos;
            EXPECT_EQ(ConsoleCapture::Contains("steam_current_game_language"), initialised) << setting;
        }
        // The game has to end before the next row starts it again with another setting.
        Stop();
    }
}

TEST_F(LanguageSwitchTest, AChosenLanguageWithoutATableIsEnglish)
{
    LocaleGuard guard;
    ASSERT_TRUE(StartWithTexts());
    LocaleGuard::Lang("de_DE");
    // Shows that this locale leads to German while its table exists, so the later English result
    // is due to the removal.
    EXPECT_EQ(DefaultLang(), Quoted("de"));
    RValue lang{};
    lang.kind = KIND_UNDEFINED;
    // Fetches the global's struct itself, so that the removal below acts on the table the game
    // reads, as the check through At confirms.
    ASSERT_TRUE(GetGlobalVariable(Code_Variable_Find("lang"), INT32_MIN, &lang, false, false));
    EXPECT_EQ(CallCatchingError("variable_struct_remove", {lang, Text("de")}), "");
    EXPECT_EQ(At("lang.de"), "<absent>");
    // The locale is still de_DE; only the missing table turns the answer to English.
    EXPECT_EQ(DefaultLang(), Quoted("en"));
}

TEST_F(LanguageSwitchTest, ASaveDataWithoutALanguageTakesTheDefault)
{
    LocaleGuard guard;
    ASSERT_TRUE(StartWithTexts());
    // French is neither the English fallback nor the saved "ko", so each result below tells where
    // it came from.
    LocaleGuard::Lang("fr_FR.UTF-8");
    const CompiledFunction* record = CompiledGame_Record(game_test::UnitIndex("qvl_Script_SaveData"));
    // An ASSERT, because the lambda below reads the record's id without a check of its own.
    ASSERT_NE(record, nullptr);
    // new SaveData(source), as the save file's reader makes one.
    auto made = [&](std::vector<RValue> source) {
        RValue constructor{};
        constructor.InitAssetRef(record->refInfo->id | 0x5000000);
        // The constructor goes first and the source, if there is one, after it. An empty list
        // therefore makes a save data with no argument.
        std::vector<RValue> args = {constructor};
        for (RValue& s : source) args.push_back(s);
        RValue made{};
        made.kind = KIND_UNDEFINED;
        const std::string error = CallCatchingError("@@NewQVLObject@@", args, &made);
        // A script error takes the place of the language, so a failed comparison shows its
        // message.
        std::string text = error;
        if (error.empty()) {
            const RValue* language =
                made.Kind() == KIND_STRUCT ? made.pObj->FindSlot(Code_Variable_Find("selected_lang")) : nullptr;
            // A missing member gives a text of its own, distinct from a member that holds
            // undefined.
            text = language != nullptr ? config_test::Describe(*language) : "<no language>";
        }
        made.Free();
        return text;
    };
    // Makes three shapes of source: (null, false) has no selected_lang, (null, true) has one that
    // is undefined, and a language gives a string member.
    auto source = [](const char* language, bool undefinedMember) {
        RValue s{};
        MakeStructValue(&s);
        if (language != nullptr || undefinedMember) {
            RValue value{};
            value.kind = KIND_UNDEFINED;
            // Replaces undefined, which holds nothing, so no Free is needed before the assignment.
            if (language != nullptr) value = Text(language);
            s.pObj->SetSlotValue(Code_Variable_FindOrAdd("selected_lang"), &value, 7);
            value.Free();
        }
        return s;
    };
    EXPECT_EQ(made({}), "\"fr\"") << "no source";
    EXPECT_EQ(made({source(nullptr, false)}), "\"fr\"") << "no member";
    EXPECT_EQ(made({source(nullptr, true)}), "\"fr\"") << "an undefined member";
    // Korean against a French locale: a language in the source wins over the default.
    EXPECT_EQ(made({source("ko", false)}), "\"ko\"") << "the saved language";
}

} // namespace
