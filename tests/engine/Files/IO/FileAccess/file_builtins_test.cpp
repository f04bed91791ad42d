// The file built-ins: text and binary files by slot, files and folders,
// searches, names and parameters, over save and bundle areas of their own.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_File.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/ScriptValues.h"
#include "tests/support/TempFolders.h"

namespace {

// Tests reach the built-ins by name through Call and then look at the two folders in areas to see
// what landed on disk. File slots are not part of the fixture object, so whatever a test leaves
// open has to be closed in TearDown, or the slot numbers the next test expects would be taken.
class FileBuiltinsTest : public BuiltinCallTest {
protected:
    void Register() override { File_RegisterBuiltins(); }
    void TearDown() override
    {
        // One call closes the binary files; the text slots have to be closed one by one below.
        File_CloseAllBinary();
        // Text slots run from 1 to 31. Closing a free one in that range just returns 0, so the
        // loop need not know which slots the test left open.
        for (int slot = 1; slot < 32; ++slot) {
            ErrorSuppressed = true;
            RuntimeTest::ErrorOf([&] { Call("file_text_close", {Num(slot)}); });
        }
        // The base class goes last because the closes above still run through its Call.
        BuiltinCallTest::TearDown();
    }

    // For built-ins whose one argument is a name. Gives the slot number, from 1 up, or -1 when the
    // file could not be opened.
    double Open(const char* builtin, const std::string& name) { return Call(builtin, {Str(name)}).val; }
    std::string ReadAll(const std::string& name)
    {
        // The file must exist in one of the areas: a failed open gives -1, and that would be
        // passed on as the slot.
        const double f = Open("file_text_open_read", name);
        // readln hands back each line with its line end, so joining the pieces gives the text with
        // its \n or \r\n still in place.
        std::string text;
        while (Call("file_text_eof", {Num(f)}).val == 0.0) text += Text(Call("file_text_readln", {Num(f)}));
        Call("file_text_close", {Num(f)});
        return text;
    }

    // As a member this outlives TearDown, so a file closed there is still written into this test's
    // own folders and not into the next test's.
    AreaFolders areas;
};

TEST_F(FileBuiltinsTest, TheGroupRegistersInItsOrderWithItsCounts)
{
    struct Row {
        const char* name;
        int count;
    };
    // A sample of the group, listed in the order of registration. A new row has to go where its id
    // falls, since the loop wants each id to be higher than the one before.
    const Row rows[] = {
        {"file_bin_open", 2},          {"file_bin_write_byte", 2}, {"file_text_open_from_string", 1},
        {"file_text_writeln", 1},      {"file_exists", 1},         {"file_attributes", 2},
        {"filename_name", 1},          {"environment_get_variable", 1}, {"ini_open_from_string", 1},
        {"ini_section_delete", 1},     {"json_encode", -1},        {"json_parse", 1},
        {"load_csv", 1},
    };
    // Starts below 0 so that an id of 0 would pass for the first row.
    int32_t previous = -1;
    for (const Row& row : rows) {
        int32_t id = -1;
        ASSERT_TRUE(Function_Find(row.name, &id)) << row.name;
        // Higher is enough: other built-ins may be registered between two rows.
        EXPECT_GT(id, previous) << row.name;
        previous = id;
        // No row expects -2, so a count that was never filled in fails the check, even for the row
        // that expects -1.
        int32_t count = -2;
        Function_GetInfo(id, nullptr, nullptr, &count);
        EXPECT_EQ(count, row.count) << row.name;
    }
}

TEST_F(FileBuiltinsTest, ThirtyOneFilesOfEachKindThenTheMaximumError)
{
    areas.save.Write("x.txt", "x");
    // The text files are still open when the binary round starts, so the second round passes only
    // if the two kinds have separate sets of slots.
    for (const char* open : {"file_text_open_read", "file_bin_open"}) {
        // The binary open takes a mode after the name and the text open does not, hence the two
        // forms of each call below.
        const bool binary = std::string(open) == "file_bin_open";
        for (int i = 1; i <= 31; ++i) {
            // The same file may be open many times at once. Slots are handed out in rising order
            // from 1, so the loop counter is also the expected slot.
            const double slot = binary ? Call(open, {Str("x.txt"), Num(0)}).val : Open(open, "x.txt");
            EXPECT_EQ(slot, i) << open;
        }
        // All 31 slots are taken here, so the next open raises a runtime error and does not return
        // -1 as it would for a missing file.
        const std::string error = binary ? Error(open, {Str("x.txt"), Num(0)}) : Error(open, {Str("x.txt")});
        EXPECT_NE(error.find("Cannot open another file (maximum exceeded)."), std::string::npos) << open;
        // Closing one frees exactly that slot for the next open.
        Call(binary ? "file_bin_close" : "file_text_close", {Num(7)});
        // With 7 the one free slot among 31, the open must return 7. It also fills the table again
        // before the next kind is tried.
        EXPECT_EQ(binary ? Call(open, {Str("x.txt"), Num(0)}).val : Open(open, "x.txt"), 7.0) << open;
    }
}

TEST_F(FileBuiltinsTest, ReadsTakeTheSaveAreaCopyBeforeTheBundleOne)
{
    areas.bundle.Write("both.txt", "bundle");
    areas.save.Write("both.txt", "save");
    areas.bundle.Write("only.txt", "shipped");
    // both.txt is in both areas and the save copy wins; only.txt is found in the bundle because
    // the save area has none.
    EXPECT_EQ(ReadAll("both.txt"), "save");
    EXPECT_EQ(ReadAll("only.txt"), "shipped");
    // A missing file is no runtime error: the script gets -1 and the reason goes to the log.
    EXPECT_EQ(Open("file_text_open_read", "missing.txt"), -1.0);
    EXPECT_NE(RuntimeTest::Logged.find("ERROR!!! :: Failed to open file: missing.txt"), std::string::npos);
}

TEST_F(FileBuiltinsTest, AppendingToABundleFileGrowsASaveAreaCopy)
{
    areas.bundle.Write("log.txt", "first\r\n");
    // The check before the close finds the bundle's text already in the save area, so that copy
    // does not wait for the close. The appended text does.
    const double f = Open("file_text_open_append", "log.txt");
    ASSERT_GE(f, 1.0);
    // The lone \n in this string is written as \r\n, the same line end that writeln adds after
    // "third".
    Call("file_text_write_string", {Num(f), Str("second\nthird")});
    Call("file_text_writeln", {Num(f)});
    // Nothing reaches the disk before the close.
    EXPECT_EQ(areas.save.Read("log.txt"), "first\r\n");
    // 1 means that the text was written to its file; texts without a file to write get 0.
    EXPECT_EQ(Call("file_text_close", {Num(f)}).val, 1.0);
    EXPECT_EQ(areas.save.Read("log.txt"), "first\r\nsecond\r\nthird\r\n");
    // The bundle's own file keeps its first line alone.
    EXPECT_EQ(areas.bundle.Read("log.txt"), "first\r\n");
}

TEST_F(FileBuiltinsTest, ReadStringStopsAtTheLineEndAndReadlnTakesIt)
{
    // Reading "a\nb": read_string takes "a" and stops before the \n, eoln is then 1, and readln
    // takes the \n. The next read_string gives "b" and leaves the text at its end.
    const double f = Call("file_text_open_from_string", {Str("a\nb")}).val;
    ASSERT_GE(f, 1.0);
    EXPECT_EQ(Text(Call("file_text_read_string", {Num(f)})), "a");
    EXPECT_EQ(Call("file_text_eoln", {Num(f)}).val, 1.0);
    // The "a" is already consumed, so what remains of the line is its end alone. A script that
    // wants the next line has to make this call, or read_string would stay in front of the same
    // \n.
    EXPECT_EQ(Text(Call("file_text_readln", {Num(f)})), "\n");
    EXPECT_EQ(Text(Call("file_text_read_string", {Num(f)})), "b");
    EXPECT_EQ(Call("file_text_eof", {Num(f)}).val, 1.0);
    // Reading a line at the end of the text gives an empty string and raises no error.
    EXPECT_EQ(Text(Call("file_text_readln", {Num(f)})), "");
    // A text opened from a string has no file to write.
    EXPECT_EQ(Call("file_text_close", {Num(f)}).val, 0.0);

    // The hex escape ends before the y, which is no hex digit, so the text holds one 0xFF byte
    // followed by "y".
    const double g = Call("file_text_open_from_string", {Str("x\r\n\xFFy 2.5e1 z")}).val;
    // Both bytes of a \r\n are handed over, not turned into a single \n.
    EXPECT_EQ(Text(Call("file_text_readln", {Num(g)})), "x\r\n");
    EXPECT_EQ(Text(Call("file_text_read_string", {Num(g)})), "y 2.5e1 z"); // 0xFF bytes dropped
    Call("file_text_close", {Num(g)});
    const double h = Call("file_text_open_from_string", {Str("  2.5e1 z")}).val;
    // The two leading spaces are skipped and 2.5e1 is read as 25. The next read meets the z, which
    // starts no number, and gives 0 without an error.
    EXPECT_EQ(Call("file_text_read_real", {Num(h)}).val, 25.0);
    EXPECT_EQ(Call("file_text_read_real", {Num(h)}).val, 0.0);
    Call("file_text_close", {Num(h)});
    // A number is not accepted as the text. The call gives -1 and logs the same kind of message as
    // a failed open.
    EXPECT_EQ(Call("file_text_open_from_string", {Num(3)}).val, -1.0);
    EXPECT_NE(RuntimeTest::Logged.find("ERROR!!! :: wrong type for filename"), std::string::npos);
}

TEST_F(FileBuiltinsTest, RealsAreWrittenInTheCFormWhateverTheLocale)
{
    // German text uses a decimal comma, so a writer that followed the locale would give "0,5" for
    // 0.5.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // setlocale gives null for a locale the machine lacks; that round is then skipped and the
        // test still passes.
        if (std::setlocale(LC_ALL, locale) == nullptr) continue;
        const double f = Open("file_text_open_write", "reals.txt");
        Call("file_text_write_real", {Num(f), Num(0.5)});
        // The expected text is what printf's %g gives at its usual six digits: 100000000 has
        // exponent 8, too large for plain form, so it becomes 1e+08. A space follows each number.
        Call("file_text_write_real", {Num(f), Num(100000000)});
        Call("file_text_write_real", {Num(f), Num(-1.25)});
        Call("file_text_close", {Num(f)});
        // Back to the C locale before anything is compared, so that the German one does not stay
        // set for later tests.
        std::setlocale(LC_ALL, "C");
        EXPECT_EQ(areas.save.Read("reals.txt"), "0.5 1e+08 -1.25 ") << locale;
    }
}

TEST_F(FileBuiltinsTest, WrongSlotsAndModesAreRuntimeErrors)
{
    areas.save.Write("r.txt", "r");
    // One slot for reading and one for writing, so that each can be used the wrong way round in
    // the rows. Both stay open until TearDown.
    const double r = Open("file_text_open_read", "r.txt");
    const double w = Open("file_text_open_write", "w.txt");
    struct Row {
        const char* builtin;
        double slot;
        const char* message;
    };
    // Slots 0, 32 and 40 lie outside the range 1 to 31. Binary slot 5 is inside it, but this test
    // opens no binary file, so it is free.
    const Row rows[] = {
        {"file_text_readln", w, "File is not opened for reading."},
        {"file_text_readln", 0, "File is not opened for reading."},
        {"file_text_writeln", r, "File not opened for writing."},
        {"file_text_writeln", 32, "File not opened for writing."},
        {"file_text_close", 40, "Trying to close text file that has not been opened."},
        {"file_bin_close", 5, "Trying to close unopened file."},
        {"file_bin_rewrite", 5, "Trying to rewrite unopened file."},
        {"file_bin_position", 5, "File is not opened."},
    };
    for (const Row& row : rows) {
        EXPECT_NE(Error(row.builtin, {Num(row.slot)}).find(row.message), std::string::npos) << row.builtin;
    }
    // Unlike file_bin_close, which raises an error for free slot 5 above, the text close reports a
    // free slot with 0. The loop in TearDown relies on that.
    EXPECT_EQ(Call("file_text_close", {Num(20)}).val, 0.0); // a free slot in range
}

TEST_F(FileBuiltinsTest, BinaryFilesWriteLowBytesAndLandWholeAtClose)
{
    // Mode 1 opens for writing. The folder dir does not exist yet; it has to be there by the time
    // the close has written the file.
    const double f = Call("file_bin_open", {Str("dir/data.bin"), Num(1)}).val;
    ASSERT_GE(f, 1.0);
    // Each value is cut to its low eight bits: 300 is 0x12C and leaves 0x2C, -1 leaves 0xFF, and 7
    // stays 7.
    Call("file_bin_write_byte", {Num(f), Num(300)});
    Call("file_bin_write_byte", {Num(f), Num(-1)});
    Call("file_bin_write_byte", {Num(f), Num(7)});
    EXPECT_EQ(Call("file_bin_size", {Num(f)}).val, 3.0);
    // Position counts from 0, so after three bytes it equals the size.
    EXPECT_EQ(Call("file_bin_position", {Num(f)}).val, 3.0);
    EXPECT_NE(Error("file_bin_read_byte", {Num(f)}).find("Error reading byte."), std::string::npos);
    // The bytes are held in memory up to the close, so there is no file yet.
    EXPECT_EQ(areas.save.Read("dir/data.bin"), "<missing>");
    EXPECT_EQ(Call("file_bin_close", {Num(f)}).val, 1.0);
    EXPECT_EQ(areas.save.Read("dir/data.bin"), std::string("\x2C\xFF\x07", 3));

    // Read and write: bytes change in place; a read past the end is an error.
    const double g = Call("file_bin_open", {Str("dir/data.bin"), Num(2)}).val;
    // Position 1 holds 0xFF. Reading it gives 255, not -1, and moves on to position 2, where
    // writing 9 replaces the 7. That leaves the position at 3, the end, so the next read fails.
    Call("file_bin_seek", {Num(g), Num(1)});
    EXPECT_EQ(Call("file_bin_read_byte", {Num(g)}).val, 255.0);
    Call("file_bin_write_byte", {Num(g), Num(9)});
    EXPECT_NE(Error("file_bin_read_byte", {Num(g)}).find("Error reading byte."), std::string::npos);
    Call("file_bin_close", {Num(g)});
    EXPECT_EQ(areas.save.Read("dir/data.bin"), std::string("\x2C\xFF\x09", 3));

    // Rewrite empties the file; an empty file opened for writing is still made.
    const double h = Call("file_bin_open", {Str("dir/data.bin"), Num(2)}).val;
    // Rewrite drops the three bytes held for this slot; the close then replaces the file on disk
    // with an empty one.
    Call("file_bin_rewrite", {Num(h)});
    EXPECT_EQ(Call("file_bin_size", {Num(h)}).val, 0.0);
    Call("file_bin_close", {Num(h)});
    EXPECT_EQ(areas.save.Read("dir/data.bin"), "");
    Call("file_bin_close", {Num(Call("file_bin_open", {Str("empty.bin"), Num(1)}).val)});
    EXPECT_EQ(areas.save.Read("empty.bin"), "");
}

TEST_F(FileBuiltinsTest, FilesAreCopiedRenamedAndDeletedOnlyInTheSaveArea)
{
    areas.bundle.Write("shipped.txt", "b");
    areas.save.Write("mine.txt", "m");
    areas.save.Write("taken.txt", "t");
    EXPECT_EQ(Call("file_exists", {Str("shipped.txt")}).val, 1.0);
    EXPECT_EQ(Call("file_exists", {Str("mine.txt")}).val, 1.0);
    EXPECT_EQ(Call("file_exists", {Str("nothing")}).val, 0.0);

    // The name can be found, but in the bundle, and a delete does not reach there.
    EXPECT_FALSE(Call("file_delete", {Str("shipped.txt")}).val != 0.0);
    EXPECT_EQ(areas.bundle.Read("shipped.txt"), "b");

    // Like the game's home file system, a rename never replaces a file.
    EXPECT_EQ(Call("file_rename", {Str("mine.txt"), Str("taken.txt")}).val, 0.0);
    EXPECT_EQ(areas.save.Read("taken.txt"), "t");
    EXPECT_EQ(Call("file_rename", {Str("mine.txt"), Str("moved.txt")}).val, 1.0);
    EXPECT_EQ(areas.save.Read("moved.txt"), "m");
    // The source of a rename has to be in the save area; a bundle file cannot be moved out of its
    // place.
    EXPECT_EQ(Call("file_rename", {Str("shipped.txt"), Str("x.txt")}).val, 0.0);

    // Here 0 means success and -1 a source that could not be opened, whereas file_rename and
    // file_delete give 1 for success. The source may be a bundle file, and the folder copies is
    // made for the target.
    EXPECT_EQ(Call("file_copy", {Str("shipped.txt"), Str("copies/a.txt")}).val, 0.0);
    EXPECT_EQ(areas.save.Read("copies/a.txt"), "b");
    EXPECT_EQ(Call("file_copy", {Str("nothing"), Str("b.txt")}).val, -1.0);
    EXPECT_NE(RuntimeTest::Logged.find("Unable to open source file nothing"), std::string::npos);

    EXPECT_EQ(Call("file_delete", {Str("moved.txt")}).val, 1.0);
    EXPECT_EQ(areas.save.Read("moved.txt"), "<missing>");
}

TEST_F(FileBuiltinsTest, SearchesListSaveMatchesFirstAndFoldersOnlyWhenAsked)
{
    areas.save.Write("b.sav", "");
    areas.save.Write("A.SAV", "");
    areas.save.Write(".hidden.sav", "");
    areas.bundle.Write("c.sav", "");
    areas.bundle.Write("b.sav", ""); // listed once
    areas.bundle.Write("other.txt", "");
    // A folder whose name fits the mask, to show that a match on the name alone is not enough.
    std::filesystem::create_directories(areas.save.File("dir.sav"));

    // Runs one whole search. An empty name marks its end, both when nothing matched at all and
    // after the last match.
    auto list = [&](double attributes) {
        std::vector<std::string> names;
        for (std::string name = Text(Call("file_find_first", {Str("*.sav"), Num(attributes)})); !name.empty();
             name = Text(Call("file_find_next")))
            names.push_back(name);
        return names;
    };
    // Save area names come first, sorted by byte value: "." before "A" before "b". Then come the
    // bundle names not yet listed, so b.sav appears once. A.SAV matches although the mask is in
    // small letters.
    EXPECT_EQ(list(0), (std::vector<std::string>{".hidden.sav", "A.SAV", "b.sav", "c.sav"}));
    // Asking again after the end, or after the close below, still gives an empty name and raises
    // no error.
    EXPECT_EQ(Text(Call("file_find_next")), "");
    Call("file_find_close");
    EXPECT_EQ(Text(Call("file_find_next")), "");

    // Asking for folders lists them beside the files.
    EXPECT_EQ(list(16), (std::vector<std::string>{".hidden.sav", "A.SAV", "b.sav", "dir.sav", "c.sav"}));
    // With 2 the hidden file is the one result, although a search with 0 lists it too, along with
    // the others.
    EXPECT_EQ(Text(Call("file_find_first", {Str("*.sav"), Num(2)})), ".hidden.sav");
    EXPECT_EQ(Text(Call("file_find_next")), "");
    // The ? stands for exactly one character, so .hidden.sav does not fit: after its dot the mask
    // wants another dot and finds an h.
    EXPECT_EQ(Text(Call("file_find_first", {Str("?.s*"), Num(0)})), "A.SAV");
    EXPECT_EQ(Text(Call("file_find_first", {Str("*.none"), Num(0)})), "");

    // 16 marks a folder and 2 a name that starts with a dot. A plain file and a missing one both
    // give 0, so file_exists is needed to tell them apart.
    EXPECT_EQ(Call("file_attributes", {Str("dir.sav"), Num(0xFF)}).val, 16.0);
    EXPECT_EQ(Call("file_attributes", {Str(".hidden.sav"), Num(0xFF)}).val, 2.0);
    EXPECT_EQ(Call("file_attributes", {Str("c.sav"), Num(0xFF)}).val, 0.0);
    EXPECT_EQ(Call("file_attributes", {Str("missing"), Num(0xFF)}).val, 0.0);
}

// Calls the matcher directly, so it needs neither the fixture nor any folders.
TEST(FileMask, WildcardsMatchLikeTheGamesHomeFileSystem)
{
    struct Row {
        const char* mask;
        const char* text;
        bool matches;
    };
    // The mask has to cover the whole text. In "*a*b" against "xxaxxb" each star takes an "xx";
    // with one more x at the end nothing is left in the mask to take it. A star may take nothing,
    // a ? may not.
    const Row rows[] = {
        {"*", "", true},          {"*", "abc", true},         {"*.sav", "a.SAV", true},
        {"*.sav", "a.sav.bak", false}, {"a?c", "abc", true},   {"a?c", "ac", false},
        {"*a*b", "xxaxxb", true}, {"*a*b", "xxaxxbx", false}, {"**", "x", true},
        {"", "", true},           {"", "x", false},           {"a*", "b", false},
    };
    for (const Row& row : rows) EXPECT_EQ(File_MatchesMask(row.mask, row.text), row.matches) << row.mask << " " << row.text;
}

TEST_F(FileBuiltinsTest, FileNamesSplitAndChange)
{
    struct Row {
        const char* builtin;
        const char* path;
        const char* result;
    };
    const Row rows[] = {
        {"filename_name", "folder/sub\\file.txt", "file.txt"},
        {"filename_name", "plain", "plain"},
        {"filename_ext", "a.b/c", ".b/c"},
        {"filename_ext", "noext", ""},
        {"filename_drive", "C:\\games\\x", "C:"},
        {"filename_drive", "/games/x", ""},
        {"filename_dir", "folder/file.txt", "folder"},
        {"filename_path", "folder/file.txt", "folder/"},
        {"filename_path", "folder\\file.txt", "folder\\"},
        {"filename_path", "", ""},
        {"filename_dir", "missing.txt", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(Text(Call(row.builtin, {Str(row.path)})), row.result) << row.builtin << " " << row.path;

    struct Change {
        const char* path;
        const char* ext;
        const char* result;
    };
    // What follows the stem is replaced by the new text as given: "a.txt" with "png" becomes
    // "apng". A dot is added just for a name that had none, and not when the new extension is
    // empty.
    const Change changes[] = {
        {"a.txt", ".png", "a.png"}, {"a.txt", "png", "apng"}, {"a", "png", "a.png"}, {"a", "", "a"},
    };
    for (const Change& c : changes)
        EXPECT_EQ(Text(Call("filename_change_ext", {Str(c.path), Str(c.ext)})), c.result) << c.path << " " << c.ext;

    // A bare name takes the folder of the file it names.
    areas.save.Write("here.txt", "");
    // here.txt exists in the save area, so its folder is given as a full path, where missing.txt
    // above gave nothing.
    EXPECT_EQ(Text(Call("filename_dir", {Str("here.txt")})), areas.save.Path());
    EXPECT_EQ(Text(Call("filename_path", {Str("here.txt")})), areas.save.Path() + "/");
    EXPECT_NE(Error("filename_dir", {RuntimeTest::Undefined()}).find("null string passed to filename_dir"),
              std::string::npos);
}

TEST_F(FileBuiltinsTest, FoldersAreMadeFoundAndDestroyedInsideTheSaveArea)
{
    // One call makes the missing parents as well; a/b is looked for next.
    EXPECT_EQ(Call("directory_create", {Str("a/b/c")}).val, 1.0);
    EXPECT_TRUE(std::filesystem::is_directory(areas.save.File("a/b/c")));
    EXPECT_EQ(Call("directory_exists", {Str("a/b")}).val, 1.0);
    std::filesystem::create_directories(areas.bundle.File("shipped"));
    // Looking for a folder covers the bundle too, though folders are made in the save area.
    EXPECT_EQ(Call("directory_exists", {Str("shipped")}).val, 1.0);
    EXPECT_EQ(Call("directory_exists", {Str("nowhere")}).val, 0.0);

    // A link inside a destroyed tree goes; what it leads to stays.
    TempFolder outside;
    outside.Write("keep.txt", "k");
    areas.save.Write("a/b/c/file.txt", "x");
    // The link sits inside the tree that is about to go and points out of it. A delete that
    // followed links would take keep.txt as well.
    ASSERT_EQ(symlink(outside.Path().c_str(), areas.save.File("a/b/link").c_str()), 0);
    // A read-only file must not stop the delete: on POSIX, removing a file takes write permission
    // on its folder, not on the file.
    chmod(areas.save.File("a/b/c/file.txt").c_str(), 0444);
    Call("directory_destroy", {Str("a")});
    EXPECT_FALSE(std::filesystem::exists(areas.save.File("a")));
    EXPECT_EQ(outside.Read("keep.txt"), "k");

    // No name may take the whole save area with it.
    areas.save.Write("precious.sav", "p");
    // Different ways to name the save area itself: relative, empty, by a folder that does not
    // exist and back up, and by full path with and without a slash. The file is looked for after
    // each one, so a failure tells which name did it.
    for (const std::string& name : {std::string("."), std::string(""), std::string("x/.."), areas.save.Path(),
                                    areas.save.Path() + "/", std::string("./")}) {
        Call("directory_destroy", {Str(name)});
        EXPECT_EQ(areas.save.Read("precious.sav"), "p") << name;
    }
}

} // namespace
