// INI documents through the ini_* built-ins, and against Python's
// configparser in both directions.

#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Function/Function_File.h"
#include "engine/Files/Function/Function_Ini.h"
#include "engine/Files/IO/IniFile.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/ScriptValues.h"
#include "tests/support/PythonPeer.h"
#include "tests/support/TempFolders.h"

namespace {

using Entry = std::tuple<std::string, std::string, std::string>;

// The built-ins work on one current document that is not part of the fixture, so it would live on
// into the next test if TearDown did not drop it. The tests against configparser leave it alone
// and use IniFile documents that they create and destroy themselves.
class IniTest : public BuiltinCallTest {
protected:
    void Register() override { File_RegisterBuiltins(); }
    void TearDown() override
    {
        // Discarding, unlike ini_close, writes nothing, so changes a test left unsaved go no
        // further.
        Ini_DiscardCurrent();
        BuiltinCallTest::TearDown();
    }

    AreaFolders areas;
};

TEST_F(IniTest, RegistersItsBuiltinsInOrder)
{
    const char* const names[] = {"ini_open_from_string", "ini_open",         "ini_close",        "ini_read_string",
                                 "ini_read_real",        "ini_write_string", "ini_write_real",   "ini_key_exists",
                                 "ini_section_exists",   "ini_key_delete",   "ini_section_delete"};
    // Entry i belongs to names[i] and the loop takes its length from names, so the two arrays must
    // be changed together.
    const int counts[] = {1, 1, 0, 3, 3, 3, 3, 2, 1, 2, 1};
    int32_t previous = -1;
    for (size_t i = 0; i < std::size(names); ++i) {
        int32_t id = -1;
        ASSERT_TRUE(Function_Find(names[i], &id)) << names[i];
        EXPECT_GT(id, previous) << names[i];
        previous = id;
        // A value that no entry of counts has, so an output left untouched is noticed.
        int32_t count = -2;
        Function_GetInfo(id, nullptr, nullptr, &count);
        EXPECT_EQ(count, counts[i]) << names[i];
    }
}

TEST_F(IniTest, ClosingWritesSectionsAndKeysInCreationOrder)
{
    // No such file exists in either area, so the document starts empty and takes its name from
    // this call.
    Call("ini_open", {Str("order.ini")});
    Call("ini_write_string", {Str("b"), Str("second"), Str("2")});
    Call("ini_write_string", {Str("a"), Str("k"), Str("v v")});
    Call("ini_write_string", {Str("b"), Str("first"), Str("1")});
    Call("ini_write_string", {Str("b"), Str("second"), Str("two")}); // replaced in place
    // Reals are stored as text with six decimals, so 1 becomes "1.000000".
    Call("ini_write_real", {Str("a"), Str("real"), Num(1)});
    // Section b was made first and stays ahead of a, and writing second again does not move it
    // behind first. Values are put in double quotes and lines end in \r\n.
    const std::string expected = "[b]\r\nsecond=\"two\"\r\nfirst=\"1\"\r\n[a]\r\nk=\"v v\"\r\nreal=\"1.000000\"\r\n";
    // The close returns the same text that it writes to the file.
    EXPECT_EQ(Text(Call("ini_close")), expected);
    EXPECT_EQ(areas.save.Read("order.ini"), expected);
    EXPECT_EQ(Text(Call("ini_close")), ""); // nothing open any more
}

TEST_F(IniTest, ReadsGiveStoredValuesOrDefaults)
{
    // The bare "empty=" stores no key: reading it gives the default, ini_key_exists gives 0, and
    // it is absent from the closing text.
    Call("ini_open_from_string", {Str("[s]\nempty=\nnum=2.5\nword=abc\n[Audio]\nv=1\n")});
    EXPECT_EQ(Text(Call("ini_read_string", {Str("s"), Str("word"), Str("d")})), "abc");
    // A default that is a number is turned into text: 1.5 becomes "1.50" with two decimals, while
    // the whole number 3 stays "3".
    EXPECT_EQ(Text(Call("ini_read_string", {Str("s"), Str("missing"), Num(1.5)})), "1.50");
    EXPECT_EQ(Text(Call("ini_read_string", {Str("s"), Str("missing"), Num(3)})), "3");
    EXPECT_EQ(Call("ini_read_real", {Str("s"), Str("num"), Num(0)}).val, 2.5);
    // The default is for a missing key. This key exists, so its text is read as a number, and
    // "abc" gives 0, not 7.
    EXPECT_EQ(Call("ini_read_real", {Str("s"), Str("word"), Num(7)}).val, 0.0);  // not a number
    EXPECT_EQ(Call("ini_read_real", {Str("s"), Str("empty"), Num(7)}).val, 7.0); // stored nothing
    EXPECT_EQ(Call("ini_key_exists", {Str("s"), Str("empty")}).val, 0.0);
    EXPECT_EQ(Call("ini_key_exists", {Str("s"), Str("num")}).val, 1.0);
    EXPECT_EQ(Call("ini_section_exists", {Str("Audio")}).val, 1.0);
    // Section names are matched with their case.
    EXPECT_EQ(Call("ini_section_exists", {Str("audio")}).val, 0.0);

    Call("ini_key_delete", {Str("s"), Str("num")});
    Call("ini_section_delete", {Str("Audio")});
    EXPECT_EQ(Call("ini_key_exists", {Str("s"), Str("num")}).val, 0.0);
    EXPECT_EQ(Call("ini_section_exists", {Str("Audio")}).val, 0.0);
    // A nameless document is never written.
    EXPECT_EQ(Text(Call("ini_close")), "[s]\r\nword=\"abc\"\r\n");
}

TEST_F(IniTest, NumbersIgnoreTheProcessLocale)
{
    // A null locale only asks for the current one. The answer is copied because the next setlocale
    // call may overwrite it.
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    // If the machine lacks this locale the call changes nothing, and the checks then run under the
    // old one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    Call("ini_open_from_string", {Str("[n]\nx=1.25\n")});
    EXPECT_EQ(Call("ini_read_real", {Str("n"), Str("x"), Num(0)}).val, 1.25);
    Call("ini_write_real", {Str("n"), Str("y"), Num(0.5)});
    EXPECT_EQ(Text(Call("ini_read_string", {Str("n"), Str("y"), Str("")})), "0.500000");
    // The C++ functions use the same current document as the built-ins: this reads the y written
    // by ini_write_real, and z goes the other way.
    EXPECT_EQ(Ini_ReadReal("n", "y", 9), 0.5);
    Ini_WriteReal("n", "z", -2);
    EXPECT_EQ(Text(Call("ini_read_string", {Str("n"), Str("z"), Str("")})), "-2.000000");
    // The locale belongs to the whole process, so it has to be put back for the tests that follow.
    std::setlocale(LC_ALL, oldLocale.c_str());
}

TEST_F(IniTest, TheFlushCommandWritesAtOnceAndStoresNothing)
{
    Call("ini_open", {Str("flush.ini")});
    Call("ini_write_string", {Str("s"), Str("k"), Str("v")});
    EXPECT_EQ(areas.save.Read("flush.ini"), "<missing>");
    // This section, key and value together are a command and not data: the document is written out
    // at once and stays open.
    Call("ini_write_string", {Str("SYSTEM_COMMAND"), Str("INI_FILE_FLUSH"), Str("NOW")});
    EXPECT_EQ(areas.save.Read("flush.ini"), "[s]\r\nk=\"v\"\r\n");
    EXPECT_EQ(Call("ini_section_exists", {Str("SYSTEM_COMMAND")}).val, 0.0);
    // A document that is never closed is not written again.
    Call("ini_write_string", {Str("s"), Str("later"), Str("x")});
    // Drops the document with "later" still unsaved, so the file keeps what the flush wrote.
    Ini_DiscardCurrent();
    EXPECT_EQ(areas.save.Read("flush.ini"), "[s]\r\nk=\"v\"\r\n");
}

TEST_F(IniTest, ABundleFileIsChangedInTheSaveAreaOnly)
{
    areas.bundle.Write("defaults.ini", "[video]\nscale=2\n");
    Call("ini_open", {Str("defaults.ini")});
    EXPECT_EQ(Call("ini_read_real", {Str("video"), Str("scale"), Num(0)}).val, 2.0);
    // The change is made to the document in memory; the close then puts the whole document into
    // the save area.
    Call("ini_write_real", {Str("video"), Str("scale"), Num(3)});
    Call("ini_close");
    EXPECT_EQ(areas.bundle.Read("defaults.ini"), "[video]\nscale=2\n");
    // The new copy is in the writer's own form, with \r\n and quotes, although the source had
    // neither.
    EXPECT_EQ(areas.save.Read("defaults.ini"), "[video]\r\nscale=\"3.000000\"\r\n");

    // Now the save area's copy is the one read; an unchanged close writes nothing.
    Call("ini_open", {Str("defaults.ini")});
    EXPECT_EQ(Call("ini_read_real", {Str("video"), Str("scale"), Num(0)}).val, 3.0);
    // The file was read at the open, so this text is unknown to the document. It would be lost if
    // a close without changes wrote the file.
    areas.save.Write("defaults.ini", "changed behind its back");
    Call("ini_close");
    EXPECT_EQ(areas.save.Read("defaults.ini"), "changed behind its back");

    // A file in neither area gives an empty document that keeps its name;
    // an empty name keeps the current document.
    Call("ini_open", {Str("new.ini")});
    // If the empty name opened a new document, the write below would not end up in new.ini.
    Call("ini_open", {Str("")});
    Call("ini_write_string", {Str("a"), Str("b"), Str("c")});
    Call("ini_close");
    EXPECT_EQ(areas.save.Read("new.ini"), "[a]\r\nb=\"c\"\r\n");
}

TEST_F(IniTest, WithoutADocumentEveryAccessIsAnError)
{
    // No document is open here, as each earlier test discards its own. The message tells which
    // kind of access failed: read, write or change.
    const struct {
        const char* name;
        int arguments;
        const char* message;
    } cases[] = {
        {"ini_read_string", 3, "Trying to read from undefined INI file"},
        {"ini_read_real", 3, "Trying to read from undefined INI file"},
        {"ini_key_exists", 2, "Trying to read from undefined INI file"},
        {"ini_section_exists", 1, "Trying to read from undefined INI file"},
        {"ini_write_string", 3, "Trying to write to undefined INI file"},
        {"ini_write_real", 3, "Trying to write to undefined INI file"},
        {"ini_key_delete", 2, "Trying to change undefined INI file"},
        {"ini_section_delete", 1, "Trying to change undefined INI file"},
    };
    // The argument count picks one of the three calls. For three arguments the last is the default
    // of a read or the value of a write.
    for (const auto& c : cases) {
        std::string message;
        if (c.arguments == 1) message = Error(c.name, {Str("s")});
        if (c.arguments == 2) message = Error(c.name, {Str("s"), Str("k")});
        if (c.arguments == 3) message = Error(c.name, {Str("s"), Str("k"), Num(1)});
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
}

TEST_F(IniTest, WhatCannotBeReadBackIsRefusedAndQuotesSwitch)
{
    // A document has to be open, so that the errors below come from the names and values and not
    // from having no document.
    Call("ini_open_from_string", {Str("")});
    // Each row would be read back as something else: a ] ends the section name early, a = splits
    // the key, a line break ends the line, outer spaces are lost, # starts a comment and [ a
    // section. A value with both kinds of quote leaves none to put around it.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"s]", "k", "v"}, {"s", "k=1", "v"}, {"s", "k\n", "v"}, {"s", " k", "v"},
        {"s", "k ", "v"}, {"s", "#k", "v"},  {"s", "[k", "v"},  {"s", "k", "a\nb"},
        {"s", "k", "both \" and '"},
    };
    for (const auto& r : refused) {
        const std::string message = Error("ini_write_string", {Str(r.section), Str(r.key), Str(r.value)});
        EXPECT_NE(message.find("ini_write_string: "), std::string::npos) << r.key << " " << r.value << ": " << message;
    }
    // Double quotes inside the value, so it is wrapped in single ones; the apostrophe below gets
    // double ones.
    Call("ini_write_string", {Str("s"), Str("quoted"), Str("say \"hi\"")});
    Call("ini_write_string", {Str("s"), Str("apostrophe"), Str("it's")});
    Call("ini_write_string", {Str("s"), Str("empty"), Str("")});
    // The quotes are what keeps the outer spaces, and what stops ; and # from being taken as the
    // start of a comment.
    Call("ini_write_string", {Str("s"), Str("spaced"), Str("  a ; b #c  ")});
    const std::string text = Text(Call("ini_close"));
    // The section holds these four keys and no others, so none of the refused writes left anything
    // behind.
    EXPECT_EQ(text, "[s]\r\nquoted='say \"hi\"'\r\napostrophe=\"it's\"\r\nempty=\"\"\r\nspaced=\"  a ; b #c  \"\r\n");

    IniFile* back = IniFile_CreateEmpty();
    IniFile_ParseString(back, text.c_str());
    // A missing key gives null, so this has to stop the test before the values are read through
    // the pointers.
    for (const char* key : {"quoted", "apostrophe", "empty", "spaced"}) ASSERT_NE(IniFile_FindKey(back, "s", key), nullptr) << key;
    EXPECT_EQ(IniFile_FindKey(back, "s", "quoted")->value, "say \"hi\"");
    EXPECT_EQ(IniFile_FindKey(back, "s", "apostrophe")->value, "it's");
    // An empty value in quotes is kept as a key, unlike the bare "empty=" of an earlier test.
    EXPECT_EQ(IniFile_FindKey(back, "s", "empty")->value, "");
    EXPECT_EQ(IniFile_FindKey(back, "s", "spaced")->value, "  a ; b #c  ");
    IniFile_Destroy(back);
}

// ---- against configparser ---------------------------------------------------------------

std::set<Entry> ParseLines(const std::string& text)
{
    // A set drops order and repeats, so two results are compared by their entries alone.
    std::set<Entry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Each line is section, key and value with the byte 0x1F between them. The test words do
        // not contain it, while signs such as = or a space may occur in the text.
        const size_t a = line.find('\x1f');
        // With no first separator a + 1 wraps round to 0, which is harmless: the check below skips
        // the line.
        const size_t b = line.find('\x1f', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        entries.emplace(line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1));
    }
    return entries;
}

std::set<Entry> EntriesOf(IniFile* ini)
{
    std::set<Entry> entries;
    // Gives the same triples as ParseLines, so the two can be compared. A section without keys
    // leaves no trace in the result.
    for (IniSection* section : IniFile_SectionsInOrder(ini))
        for (const auto& key : section->keys) entries.emplace(section->name, key.first, key.second.value);
    return entries;
}

TEST_F(IniTest, FilesConfigparserWritesReadToTheValuesItReads)
{
    // The script writes this file straight into the save area, where IniFile_Open then finds it by
    // its bare name.
    const std::string path = areas.save.File("peer.ini");
    // The fixed seed gives the same words each run. The script adds a byte order mark and two
    // comment lines, writes the sections, then reads the file back and prints what it read.
    // Setting optionxform to str keeps the case of the keys, which configparser would otherwise
    // make small.
    const std::string expected = PythonPeer::Run(R"(
import configparser, random, sys
random.seed(20240)
safe = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$&()*+,-./<>?@^_{|}~ \u00e9\u20ac'
def word(n, inner_space):
    chars = [random.choice(safe if inner_space else safe.replace(' ', '')) for _ in range(n)]
    return ''.join(chars).strip() or 'x'
config = configparser.ConfigParser(interpolation=None)
config.optionxform = str
for s in range(8):
    name = 'Section' + str(s) + word(5, True)
    config[name] = {}
    for k in range(random.randint(1, 6)):
        config[name]['Key' + str(k) + word(4, False)] = word(random.randint(1, 20), True)
with open(sys.argv[1], 'w', encoding='utf-8', newline='\n') as out:
    out.write('\ufeff# written by configparser\n; with comment lines\n')
    config.write(out)
reader = configparser.ConfigParser(interpolation=None)
reader.optionxform = str
reader.read(sys.argv[1], encoding='utf-8-sig')
for section in reader.sections():
    for key, value in reader[section].items():
        sys.stdout.write(section + '\x1f' + key + '\x1f' + value + '\n')
)",
                                                 {path});
    // These are the values configparser read, not those it was given, so its own reading rules
    // decide what is right.
    const std::set<Entry> want = ParseLines(expected);
    // If the script printed nothing, two empty sets could compare equal and the test would prove
    // nothing.
    ASSERT_FALSE(want.empty());
    IniFile* ini = IniFile_Open("peer.ini", true, false);
    EXPECT_EQ(EntriesOf(ini), want);
    IniFile_Destroy(ini);
}

TEST_F(IniTest, ConfigparserReadsOurTextAlikeQuotesAside)
{
    // The standard fixes the numbers this generator gives for a seed, so the same text is tested
    // each run.
    std::mt19937 rng(77);
    // There is an apostrophe here but no double quote, so every value can be wrapped in double
    // quotes and none is refused for holding both.
    const std::string safe = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$&()*+,-./<>?@^_{|}~#; '";
    // Cuts spaces, # and ; from both ends, and apostrophes from the front: " #ab'; " becomes
    // "ab'". If nothing is left the word is "x", so no value is empty.
    auto word = [&](int n) {
        std::string w;
        for (int i = 0; i < n; ++i) w += safe[rng() % safe.size()];
        while (!w.empty() && (w.back() == ' ' || w.back() == '#' || w.back() == ';')) w.pop_back();
        while (!w.empty() && (w.front() == ' ' || w.front() == '#' || w.front() == ';' || w.front() == '\'')) w.erase(0, 1);
        return w.empty() ? std::string("x") : w;
    };
    IniFile* ini = IniFile_CreateEmpty();
    for (int s = 0; s < 6; ++s) {
        // The number in front keeps the sections apart even when two random tails are alike; the K
        // and number do the same for the keys.
        const std::string section = "S" + std::to_string(s) + word(4);
        for (int k = 0; k < 5; ++k) {
            std::string key = "K" + std::to_string(k);
            // Keys are written without quotes, so signs that are harmless inside a quoted value
            // are left out of them.
            for (char c : word(4))
                if (c != ' ' && c != '#' && c != ';' && c != '\'') key += c;
            // Value lengths before trimming run from 1 to 15. The write returns false for what it
            // refuses, so a bad generated word fails here and not later in the comparison.
            ASSERT_TRUE(IniFile_Write(ini, section.c_str(), key.c_str(), word(1 + static_cast<int>(rng() % 15)).c_str()));
        }
    }
    const std::string text = IniFile_Flush(ini);
    areas.save.Write("ours.ini", text);
    // configparser takes the quotes as part of the value, so the script removes one matching pair
    // from the ends before it prints.
    const std::string read = PythonPeer::Run(R"(
import configparser, sys
reader = configparser.ConfigParser(interpolation=None)
reader.optionxform = str
reader.read(sys.argv[1], encoding='utf-8')
for section in reader.sections():
    for key, value in reader[section].items():
        if len(value) >= 2 and value[0] == value[-1] and value[0] in '"\'':
            value = value[1:-1]
        sys.stdout.write(section + '\x1f' + key + '\x1f' + value + '\n')
)",
                                             {areas.save.File("ours.ini")});
    EXPECT_EQ(ParseLines(read), EntriesOf(ini));
    IniFile_Destroy(ini);
}

} // namespace
