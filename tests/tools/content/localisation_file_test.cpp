// The check of the localisation table before the build puts it beside
// data.win: files the game's loader would misread or stop on, each refused
// with the line or key named; the same rows however the file is written
// (line ends, empty lines, a byte-order mark, quoted cells across lines);
// and the content generator's command that checks and copies the file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tests/support/TempFolders.h"
#include "tools/content/LocalisationFile.h"

namespace {

// Builds localisation tables in memory, whole or with one fault, and compares the checker's
// verdict with the exact text expected. FileWithout joins this header to a generated row per
// start-up key, and Check turns the result into one string, so accepted and refused files are
// compared in the same way. The last test writes such tables to a temporary folder and runs the
// content generator on them as a separate program.
const std::string kHeader = "key,en,de,es_sp,br_pt,ru,sch,tch,ko,jp,tu,it,du,es_latin,pl,fr";

// A row of the key and 15 texts.
std::string TextRow(const std::string& key)
{
    // The row for key k reads "k,k 0,k 1" and so on to "k 14": 16 cells, as many as the header
    // has.
    std::string row = key;
    for (int i = 0; i < 15; ++i) row += "," + key + " " + std::to_string(i);
    return row;
}

// Every start-up row but the one left out, with the line end given.
std::string FileWithout(const std::string& missing, const std::string& end = "\n")
{
    std::string text = kHeader + end;
    for (const std::string& key : Localisation_StartUpKeys()) {
        if (key != missing) text += TextRow(key) + end;
    }
    return text;
}

std::string Check(const std::string& text)
{
    std::string error;
    // The marker stands for success, so a file that is accepted by mistake shows up as
    // "<accepted>" against the expected message.
    return Localisation_Check(text, Localisation_StartUpKeys(), &error) ? "<accepted>" : error;
}

TEST(LocalisationFile, TheStartUpKeysAreTheSeventyRowsOfTheTablesAndNames)
{
    const std::vector<std::string>& keys = Localisation_StartUpKeys();
    // The count and both ends are pinned because the line numbers expected in the refusals below
    // depend on there being 70 keys.
    EXPECT_EQ(keys.size(), 70u);
    EXPECT_EQ(keys.front(), "objective_success");
    EXPECT_EQ(keys.back(), "stats_more");
}

TEST(LocalisationFile, AcceptsTheRowsHoweverTheFileIsWritten)
{
    const std::string whole = FileWithout("");
    // The doubled line end puts an empty line after the header and the rows. The NUL is built with
    // an explicit length, since a plain literal would end at it. What follows it has an empty key
    // and an open quote, both refused elsewhere, so acceptance shows that reading stopped there.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"LF", whole},
        {"CR LF", FileWithout("", "\r\n")},
        {"CR", FileWithout("", "\r")},
        {"byte-order mark and empty lines, the header's too", "\xEF\xBB\xBF\n\r\n" + FileWithout("", "\n\n")},
        {"quoted commas, doubled quotes and a cell across lines",
         whole + "extra,\"a, b\",\"say \"\"hi\"\"\",\"two\nlines\",x\n"},
        {"unread rows after a NUL byte", whole + std::string("\0", 1) + ",,,\n\"open"},
    };
    for (const auto& [what, text] : files) EXPECT_EQ(Check(text), "<accepted>") << what;
}

TEST(LocalisationFile, RefusesWhatTheLoaderWouldMisreadOrStopOnNamingTheLineOrKey)
{
    const std::string whole = FileWithout("");
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"a header of 15 cells", "key,en,de,es_sp,br_pt,ru,sch,tch,ko,jp,tu,it,du,es_latin,pl\n" + whole.substr(kHeader.size() + 1),
         "the header (line 1) has 15 cells, not 16 (the key and the 15 languages)"},
        {"a header of 17 cells", kHeader + ",xx\n" + whole.substr(kHeader.size() + 1),
         "the header (line 1) has 17 cells, not 16 (the key and the 15 languages)"},
        {"the header after empty lines", "\n\n" + kHeader + ",xx\n", "the header (line 3) has 17 cells, not 16 (the key "
                                                                     "and the 15 languages)"},
        {"a quote never closed", whole + "extra,\"open\nstill open\n", "the quote opened on line 72 is never closed: "
                                                                       "the rest of the file would be one cell"},
        {"a spreadsheet's line of commas", whole + ",,,,,,,,,,,,,,,\n", "line 72 has an empty key"},
        {"a row beginning with a comma", kHeader + "\n,text\n" + whole.substr(kHeader.size() + 1),
         "line 2 has an empty key"},
        {"an internal name", whole + "@@dispose,x\n", "line 72 has the key \"@@dispose\": a name beginning \"@@\" is refused"},
        {"a missing start-up row", FileWithout("ui_collected"),
         "no row has the key \"ui_collected\", which the game reads at start-up"},
        {"a key with a trailing blank", FileWithout("stats_more") + "stats_more ,x\n",
         "no row has the key \"stats_more\", which the game reads at start-up"},
        // Inside a quoted cell a line that looks like a row is text.
        {"a row inside a quoted cell", FileWithout("stats_more") + "extra,\"a\n" + TextRow("stats_more") + "\"\n",
         "no row has the key \"stats_more\", which the game reads at start-up"},
        {"rows after a NUL byte", FileWithout("stats_more") + std::string("\0", 1) + TextRow("stats_more") + "\n",
         "no row has the key \"stats_more\", which the game reads at start-up"},
        {"an empty file", "", "the file holds no row"},
        {"only a byte-order mark and line ends", "\xEF\xBB\xBF\r\n\n", "the file holds no row"},
    };
    for (const auto& [what, text, error] : cases) EXPECT_EQ(Check(text), error) << what;
}

TEST(LocalisationFile, TheGeneratorCopiesAGoodFileAndRefusesABadOne)
{
    TempFolder f;
    // The byte-order mark and the CR LF ends are there so that a copy which tidied the text would
    // differ from the source.
    const std::string good = "\xEF\xBB\xBF" + FileWithout("", "\r\n");
    f.Write("game/localization.csv", good);
    const runner_test::ProcessResult copied =
        runner_test::RunProgram(LH_CONTENT_GEN, {"localization", f.File("game"), f.File("out/localization.csv")}, f);
    EXPECT_EQ(copied.exitCode, 0) << copied.output;
    EXPECT_EQ(f.Read("out/localization.csv"), good) << "the bytes unchanged";

    f.Write("game/localization.csv", FileWithout("crash_send"));
    const runner_test::ProcessResult refused =
        runner_test::RunProgram(LH_CONTENT_GEN, {"localization", f.File("game"), f.File("out/localization.csv")}, f);
    EXPECT_EQ(refused.exitCode, 1);
    // The message is searched for within the output, so other text around it does not matter, but
    // the path of the refused file must stand directly before the reason.
    EXPECT_NE(refused.output.find(f.File("game") + "/localization.csv: no row has the key \"crash_send\""),
              std::string::npos)
        << refused.output;
}

} // namespace
