// Reading INI documents (options.ini and the documents scripts open).

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/IO/IniFile.h"
#include "runner_test_support.h"

namespace {

// Feeds INI text to the parser, from strings and from a file on disk, and looks the results up by
// section and key. The table test pairs each document with the keys it must and must not hold; the
// other tests cover section order and opening by path. Sections and keys are read through pointers
// taken from the document, so each test looks at them before IniFile_Destroy.
struct Expectation {
    const char* section;
    const char* key;
    const char* value; // null: the key must be absent
};

struct ParseCase {
    const char* what;
    const char* text;
    std::vector<Expectation> expected;
};

TEST(IniFile, ParsesTheFormatAsScriptsAndOptionsWriteIt)
{
    // Apart from the last row, a row that expects an absent key also expects a present one, so a
    // parser that stored nothing would fail it.
    const std::vector<ParseCase> cases = {
        {"LF line ends and a comment line before a key",
         "[s]\n# note\nvolume=3\n",
         {{"s", "volume", "3"}}},
        {"quoted value keeps its inner space; the comment after it is ignored",
         "[s]\nname=\"a b\"  ; comment\nplain=a b  ; comment\ntabbed=x\t\t\n",
         {{"s", "name", "a b"}, {"s", "plain", "a b"}, {"s", "tabbed", "x"}}},
        {"apostrophes quote too; a quote ends at the line end",
         "[s]\nq='it is'\nopen=\"unclosed\nnext=1\n",
         {{"s", "q", "it is"}, {"s", "open", "unclosed"}, {"s", "next", "1"}}},
        {"an empty value at the line end stores nothing; the next line is a key of its own",
         "[s]\nempty=\nafter=2\n",
         {{"s", "empty", nullptr}, {"s", "after", "2"}}},
        {"section names are case-sensitive",
         "[Audio]\nv=1\n[audio]\nv=2\n",
         {{"Audio", "v", "1"}, {"audio", "v", "2"}}},
        {"a repeated section keeps the first one's keys and loses the later ones",
         "[s]\na=1\n[t]\nb=2\n[s]\na=9\nc=3\n",
         {{"s", "a", "1"}, {"s", "c", nullptr}, {"t", "b", "2"}}},
        {"a repeated key keeps its first value",
         "[s]\nk=first\nk=second\n",
         {{"s", "k", "first"}}},
        {"keys before the first section are lost",
         "lost=1\n[s]\nkept=2\n",
         {{"s", "lost", nullptr}, {"s", "kept", "2"}}},
        {"a UTF-8 byte-order mark is skipped; CR LF line ends",
         "\xEF\xBB\xBF[s]\r\nk = v \r\n",
         {{"s", "k", "v"}}},
        {"the key name loses trailing blanks; a line without '=' joins the next key's name",
         "[s]\nword\nkey = 5\n",
         {{"s", "word\nkey", "5"}, {"s", "key", nullptr}}},
        {"a section name may run across lines",
         "[two\nlines]\nk=1\n",
         {{"two\nlines", "k", "1"}}},
        {"no section at all",
         "k=1\n",
         {{"", "k", nullptr}}},
    };
    for (const ParseCase& c : cases) {
        // Each case needs a document of its own, because most use section s and the first value of
        // a key stays. With a shared one, k = "first" from the repeated-key case would hide the
        // "v" that the byte-order-mark case expects.
        IniFile* ini = IniFile_CreateEmpty();
        ASSERT_TRUE(IniFile_ParseString(ini, c.text)) << c.what;
        for (const Expectation& e : c.expected) {
            const IniKey* key = IniFile_FindKey(ini, e.section, e.key);
            // Null is handled first, as the value comparison below needs a real string.
            if (e.value == nullptr) {
                EXPECT_EQ(key, nullptr) << c.what << ": [" << e.section << "] " << e.key;
            } else {
                ASSERT_NE(key, nullptr) << c.what << ": [" << e.section << "] " << e.key;
                EXPECT_EQ(key->value, e.value) << c.what;
            }
        }
        IniFile_Destroy(ini);
    }
}

TEST(IniFile, SectionsComeInTheOrderTheyWereCreated)
{
    IniFile* ini = IniFile_CreateEmpty();
    // The names are out of alphabetical order, so a list sorted by name (alpha, mid, zeta) would
    // fail.
    ASSERT_TRUE(IniFile_ParseString(ini, "[zeta]\na=1\n[alpha]\nb=2\n[mid]\nc=3\n"));
    const std::vector<IniSection*> sections = IniFile_SectionsInOrder(ini);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0]->name, "zeta");
    EXPECT_EQ(sections[1]->name, "alpha");
    EXPECT_EQ(sections[2]->name, "mid");
    IniFile_Destroy(ini);
}

TEST(IniFile, OpensAFileByItsFullPathAndGivesAnEmptyDocumentWhenMissing)
{
    runner_test::TempFolder folder;
    runner_test::WriteText(folder.File("options.ini"), "[Windows]\nSleepMargin=4\n");

    IniFile* ini = IniFile_Open(folder.File("options.ini").c_str(), true, true);
    ASSERT_NE(ini, nullptr);
    const IniKey* key = IniFile_FindKey(ini, "Windows", "SleepMargin");
    ASSERT_NE(key, nullptr);
    // Values stay text: the 4 in the file is compared as a string.
    EXPECT_EQ(key->value, "4");
    IniFile_Destroy(ini);

    IniFile* missing = IniFile_Open(folder.File("absent.ini").c_str(), true, true);
    // A missing file still yields a document, one without sections, which has to be destroyed like
    // any other. Null is expected for a null path.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(IniFile_SectionsInOrder(missing).empty());
    IniFile_Destroy(missing);

    EXPECT_EQ(IniFile_Open(nullptr, true, true), nullptr);
    EXPECT_EQ(IniFile_FindKey(nullptr, "a", "b"), nullptr);
}

} // namespace
