// The localisation table loc_dict as the configuration script loads it from
// localization.csv with load_csv's rules: one table of small files (line
// ends, empty lines, the byte-order mark, quotes, kinds of cells, short and
// long rows, duplicate keys, the file's end at a NUL byte), each loaded by
// the script's body and compared with the whole of loc_dict and the debug
// lines; the loader's failures; and a copy in the save area taking
// precedence over the bundle's.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"
#include "tests/support/ConsoleCapture.h"

namespace {

using config_test::ConfigGame;
using config_test::DescribeStruct;
using config_test::Quoted;

// Where a file without the language tables' rows ends the script: at the
// first text lang.en reads.
const std::string kNoTables = "array_get :: argument 0 is not an array 5(00000005)";

// The description of a loc_dict row: the given elements, then `rest` (the
// number 0 of a short row, undefined past a narrow header) up to 15.
std::string Cells(std::vector<std::string> given, const std::string& rest)
{
    while (given.size() < 15) given.push_back(rest);
    std::string out = "[";
    for (size_t i = 0; i < given.size(); ++i) out += (i > 0 ? ", " : "") + given[i];
    return out + "]";
}

// Strings as Describe writes them.
std::vector<std::string> Strings(std::initializer_list<const char*> texts)
{
    std::vector<std::string> out;
    for (const char* text : texts) out.push_back(Quoted(text));
    return out;
}

// The lines of the debug output but the engine's warnings (a read past a
// narrow header logs one, followed by an empty line).
std::vector<std::string> DebugLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool afterWarning = false;
    for (std::string line; std::getline(in, line);) {
        const bool warning = line.rfind("Warning! - ", 0) == 0;
        if (!warning && !(afterWarning && line.empty())) lines.push_back(line);
        afterWarning = warning;
    }
    return lines;
}

struct CsvCase {
    const char* what;
    std::string file;
    std::vector<std::pair<std::string, std::string>> rows; // loc_dict's members and their rows
    std::vector<std::string> debug;                        // one line per data row
    std::string error = kNoTables;
};

const std::string kThree = "key,en,de\n"; // a header three cells wide

class LocalisationTableTest : public ConfigGame {
protected:
    // Loads the file with the script's body: the error it ended with, and
    // the debug lines written meanwhile into *debug.
    std::string Load(const std::string& file, std::vector<std::string>* debug)
    {
        WriteLocalisation(file);
        ConsoleCapture capture;
        const std::string error = RunUnit("qvl_GlobalScript_MACRO_CONFIGS");
        *debug = DebugLines(ConsoleCapture::Text());
        return error;
    }
};

TEST_F(LocalisationTableTest, EachFileLoadsByTheCsvRules)
{
    const std::string header16 = "key,en,de,es_sp,br_pt,ru,sch,tch,ko,jp,tu,it,du,es_latin,pl,fr\n";
    const std::vector<CsvCase> cases = {
        {"LF", kThree + "x,1,2\ny,3,4\n",
         {{"x", Cells(Strings({"1", "2"}), "undefined")}, {"y", Cells(Strings({"3", "4"}), "undefined")}},
         {"2", "4"}},
        {"CR LF", "key,en,de\r\nx,1,2\r\ny,3,4\r\n",
         {{"x", Cells(Strings({"1", "2"}), "undefined")}, {"y", Cells(Strings({"3", "4"}), "undefined")}},
         {"2", "4"}},
        {"CR", "key,en,de\rx,1,2\ry,3,4",
         {{"x", Cells(Strings({"1", "2"}), "undefined")}, {"y", Cells(Strings({"3", "4"}), "undefined")}},
         {"2", "4"}},
        {"empty lines anywhere, before the header too", "\n\r\n\rkey,en,de\n\n\nx,1,2\r\n\r\n\ny,3,4\n\n",
         {{"x", Cells(Strings({"1", "2"}), "undefined")}, {"y", Cells(Strings({"3", "4"}), "undefined")}},
         {"2", "4"}},
        // Read as a line of its own, the mark would be a one-cell header and
        // the real header a row.
        {"a byte-order mark before an empty line", "\xEF\xBB\xBF\nkey,en,de\nx,1,2\n",
         {{"x", Cells(Strings({"1", "2"}), "undefined")}},
         {"2"}},
        {"quoted commas, doubled quotes, a quote mid-cell",
         kThree + "q,\"a,b\",\"say \"\"hi\"\"\"\nm,ab\"c,d\"e,\"\"\"\"\n",
         {{"q", Cells(Strings({"a,b", "say \"hi\""}), "undefined")},
          {"m", Cells(Strings({"abc,de", "\""}), "undefined")}},
         {"say \"hi\"", "\""}},
        {"a quoted cell across lines keeps its line breaks and starts no row",
         kThree + "n,\"one\r\ntwo\nz,9,9\",end\n",
         {{"n", Cells(Strings({"one\r\ntwo\nz,9,9", "end"}), "undefined")}},
         {"end"}},
        {"digits and blanks stay strings", kThree + "d,007, \n",
         {{"d", Cells(Strings({"007", " "}), "undefined")}},
         {" "}},
        {"a key with a trailing blank is another member", kThree + "k ,1,2\n",
         {{"k ", Cells(Strings({"1", "2"}), "undefined")}},
         {"2"}},
        {"short rows hold the number 0", header16 + "only\nr,a\n",
         {{"only", Cells({}, "0")}, {"r", Cells(Strings({"a"}), "0")}},
         {"0", "0"}},
        {"long rows are cut to the header's width", kThree + "x,1,2,3,4\n",
         {{"x", Cells(Strings({"1", "2"}), "undefined")}},
         {"2"}},
        {"all fifteen columns of a full header", header16 + "w,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n",
         {{"w", Cells(Strings({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}), "")}},
         {"1"}},
        {"a header under three cells: every debug line undefined", "key,en\nx,1,2\n",
         {{"x", Cells(Strings({"1"}), "undefined")}},
         {"undefined"}},
        {"a later duplicate replaces the earlier row", kThree + "x,1,2\nx,3\n",
         {{"x", Cells({Quoted("3"), "0"}, "undefined")}},
         {"2", "0"}},
        {"the text ends at a NUL byte", kThree + "x,1,2\n" + std::string("\0", 1) + "y,3,4\n",
         {{"x", Cells(Strings({"1", "2"}), "undefined")}},
         {"2"}},
        // The quote swallows the rest of the file into one cell, without a word.
        {"a quote never closed", kThree + "x,\"open,2\ny,3,4\n",
         {{"x", Cells({Quoted("open,2\ny,3,4\n"), "0"}, "undefined")}},
         {"0"}},
        {"a header only", kThree, {}, {}},
        {"a spreadsheet's line of commas", kThree + "x,1,2\n,,\n",
         {{"x", Cells(Strings({"1", "2"}), "undefined")}},
         {"2"},
         "variable_struct_set: illegal to use empty names"},
        {"an internal name", kThree + "@@x,1,2\n", {}, {}, "illegal to use internal names (names that start with @@)"},
    };
    ASSERT_TRUE(StartConfigured(false));
    for (const CsvCase& c : cases) {
        std::vector<std::string> debug;
        EXPECT_EQ(Load(c.file, &debug), c.error) << c.what;
        EXPECT_EQ(At("loc_dict"), DescribeStruct(c.rows)) << c.what;
        EXPECT_EQ(debug, c.debug) << c.what;
    }
}

TEST_F(LocalisationTableTest, AFileWithNoRowFailsAtTheHeightWithAnEmptyTableAndNoLang)
{
    const std::vector<std::pair<const char*, std::string>> files = {
        {"no file", ""}, {"an empty file", ""}, {"only line breaks", "\r\n\n\r"}, {"only a byte-order mark", "\xEF\xBB\xBF"},
    };
    ASSERT_TRUE(StartConfigured(false));
    for (const auto& [what, file] : files) {
        if (std::string(what) == "no file") {
            RemoveLocalisation();
        } else {
            WriteLocalisation(file);
        }
        const std::string error = RunUnit("qvl_GlobalScript_MACRO_CONFIGS");
        EXPECT_EQ(error.rfind("ds_grid_height argument 1 invalid reference to (ds_grid) - requested -1 max is ", 0), 0u)
            << what << ": " << error;
        EXPECT_EQ(At("loc_dict"), "{}") << what;
        EXPECT_EQ(At("lang"), "<absent>") << what;
    }
}

TEST_F(LocalisationTableTest, ACopyInTheSaveAreaIsReadBeforeTheBundles)
{
    ASSERT_TRUE(StartConfigured(false));
    WriteSavedLocalisation(kThree + "saved,s,t\n");
    std::vector<std::string> debug;
    EXPECT_EQ(Load(kThree + "bundled,b,c\n", &debug), kNoTables);
    EXPECT_EQ(At("loc_dict"), DescribeStruct({{"saved", Cells(Strings({"s", "t"}), "undefined")}}));
    EXPECT_EQ(debug, std::vector<std::string>{"t"});
}

} // namespace
