// The builder's check of extension libraries against the functions the game
// data lists: on the Steam stand-in (a real library of ours) and on damaged
// copies of it, and through the builder's command line.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tools/datawin/ExtensionExports.h"

namespace {

using runner_test::ReadText;
using runner_test::WriteText;

// Builds extension lists as the game data would hold them, checks them against a real library
// copied into a temporary bundle, and compares the problem text line by line. One group of tests
// varies the lists and keeps the library whole; another keeps the list and damages the library's
// ELF headers byte by byte. The last runs the builder as a program and looks at the data file it
// leaves. Listed, LibraryFile and Package nest into one another to make the lists, and the
// fixture's Problems runs the check on them.
ExtensionChunkFunction Listed(const std::string& name, const std::string& external = "")
{
    ExtensionChunkFunction function;
    function.name = name;
    // With no external name given, the function is looked up under its own name, as most cases
    // here want.
    function.externalName = external.empty() ? name : external;
    return function;
}

ExtensionChunkFile LibraryFile(const std::string& fileName, std::vector<ExtensionChunkFunction> functions)
{
    ExtensionChunkFile file;
    file.fileName = fileName;
    file.functions = std::move(functions);
    return file;
}

// The folder name matters to the check: under "Zoquin" a missing function is not reported, while
// under "steam" it is.
ExtensionChunkPackage Package(std::vector<ExtensionChunkFile> files, const std::string& folder = "steam")
{
    ExtensionChunkPackage package;
    package.folderName = folder;
    package.name = "Steam";
    package.files = std::move(files);
    return package;
}

// An absent package still takes up a place in the list, so the package after it is reported as
// extensions[1].
ExtensionChunkPackage EmptySlot()
{
    ExtensionChunkPackage package;
    package.present = false;
    return package;
}

// One extension list and the problem lines it must give, in the order in which the check reports
// them.
struct CheckCase {
    const char* name;
    std::vector<ExtensionChunkPackage> packages;
    // The problem lines, with "<lib>" for the stand-in's path in the bundle;
    // empty when the check passes.
    std::vector<std::string> problems;
};

// The shared end of several messages. It names both forms that were looked for, the plain name and
// the one with the ZQBuiltin_ prefix, because either would have been enough.
const std::string kMissingFrobnicate = "not exported by <lib> (neither \"steam_frobnicate\" nor "
                                       "\"ZQBuiltin_steam_frobnicate\")";

std::vector<CheckCase> CheckCases()
{
    // A file marked absent keeps its index too. In AFunctionTheLibraryLacks the empty slot is
    // extension 0, and this file and script.qvl are files 0 and 1, so the second function of the
    // library is reported as extensions[1].files[2].functions[1].
    ExtensionChunkFile skipped;
    skipped.present = false;
    return {
        {"EveryFunctionExported",
         {Package({LibraryFile("lanternhop_steam.so", {Listed("steam_init"), Listed("steam_input_get_motion_data")})})},
         {}},
        // The plain form counts as well as the built-in form.
        {"PlainExport", {Package({LibraryFile("lanternhop_steam.so", {Listed("ZQExtensionInitialise")})})}, {}},
        {"AFunctionTheLibraryLacks",
         {EmptySlot(),
          Package({skipped, LibraryFile("script.qvl", {}),
                   LibraryFile("lanternhop_steam.so", {Listed("steam_init"), Listed("steam_frobnicate")})})},
         {"extensions[1].files[2].functions[1] \"steam_frobnicate\": " + kMissingFrobnicate}},
        {"EveryProblemOnALineOfItsOwn",
         {Package({LibraryFile("lanternhop_steam.so", {Listed("steam_frobnicate"), Listed("steam_init"),
                                                       Listed("steam_init", "steam_nope")})})},
         {"extensions[0].files[0].functions[0] \"steam_frobnicate\": " + kMissingFrobnicate,
          "extensions[0].files[0].functions[2] \"steam_init\": not exported by <lib> (neither \"steam_nope\" nor "
          "\"ZQBuiltin_steam_nope\")"}},
        // The exported name looked for is the external one.
        {"ExternalName", {Package({LibraryFile("lanternhop_steam.so", {Listed("unlock", "steam_set_achievement")})})}, {}},
        // A Windows name stands for the library of the same base name.
        {"DllName",
         {Package({LibraryFile("lanternhop_steam.DLL", {Listed("steam_frobnicate")})})},
         {"extensions[0].files[0].functions[0] \"steam_frobnicate\": " + kMissingFrobnicate}},
        // What the runner never loads is not checked.
        {"NotLoadedByTheRunner",
         {Package({LibraryFile("lanternhop_steam.so", {Listed("steam_frobnicate")})}, "Zoquin"),
          Package({LibraryFile("absent.so", {Listed("steam_frobnicate")}), LibraryFile("lanternhop_steam", {}),
                   LibraryFile("../lanternhop_steam.so", {Listed("steam_frobnicate")})})},
         {}},
    };
}

// The bundle is a folder "game" of the test's own folder, which holds a copy
// of the library too, where "../" would find it.
class ExtensionExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must exist before the copy, since copy_file does not create it. The second
        // copy lies one level above the bundle, where "../lanternhop_steam.so" really leads, so
        // the case with that name does not pass merely because no file is there.
        std::filesystem::create_directories(Bundle());
        std::filesystem::copy_file(LH_STEAM_STANDIN, Library());
        std::filesystem::copy_file(LH_STEAM_STANDIN, root.File("lanternhop_steam.so"));
    }

    std::string Bundle() const { return root.File("game"); }
    std::string Library() const { return Bundle() + "/lanternhop_steam.so"; }

    std::string Problems(const std::vector<ExtensionChunkPackage>& packages) const
    {
        std::string error;
        const bool passed = ExtensionExports_Check(packages, Bundle(), &error);
        // The result and the text must agree: a pass leaves the error empty and a refusal fills
        // it. Every case that goes through here tests this as well.
        EXPECT_EQ(passed, error.empty()) << error;
        return error;
    }

    TempFolder root;
};

TEST_F(ExtensionExportsTest, ListedFunctionsMustBeExportedByALibraryInTheBundle)
{
    for (const CheckCase& c : CheckCases()) {
        std::string expected;
        for (const std::string& line : c.problems) {
            std::string text = line;
            const size_t at = text.find("<lib>");
            // The library's path is known only at run time, so it replaces the five characters of
            // "<lib>" now. A line holds the mark at most once, and one replacement is enough.
            if (at != std::string::npos) text.replace(at, 5, Library());
            // Problems are joined by line ends with none after the last, and a case without
            // problems leaves the expected text empty.
            expected += (expected.empty() ? "" : "\n") + text;
        }
        EXPECT_EQ(Problems(c.packages), expected) << c.name;
    }
}

// The positions of a section header's fields, for damaging them.
constexpr uint64_t kSectionOffsetField = 24, kSectionSizeField = 32, kSectionLinkField = 40;

// Reads n bytes as a little-endian number, from the highest byte down: the bytes 34 12 (hex) give
// 0x12 and then 0x1234. The cast to unsigned keeps a byte of 0x80 or more from being sign-extended
// over the others.
uint64_t Field(const std::string& bytes, uint64_t at, int n)
{
    uint64_t value = 0;
    for (int i = n - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The reverse of Field: the lowest byte goes first and bits beyond n bytes are dropped. Storing
// 183 in two bytes writes B7 00 (hex).
void Store(std::string& bytes, uint64_t at, int n, uint64_t value)
{
    for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The file offset of the section header of the first section of a type.
uint64_t SectionHeader(const std::string& elf, uint32_t type)
{
    // In a 64-bit ELF header, byte 40 holds the offset of the section header table and byte 60 the
    // number of its entries. An entry is 64 bytes long, with its type 4 bytes in.
    const uint64_t table = Field(elf, 40, 8);
    for (uint64_t i = 0; i < Field(elf, 60, 2); ++i) {
        const uint64_t at = table + i * 64;
        if (Field(elf, at + 4, 4) == type) return at;
    }
    // The failure is recorded here because the 0 returned is also a valid file offset, and the
    // caller would go on to damage the ELF header instead.
    ADD_FAILURE() << "no section of type " << type;
    return 0;
}

struct DamageCase {
    const char* name;
    // Changes the library's bytes in place. The lambdas in the table capture nothing, so they
    // convert to this plain function pointer.
    void (*damage)(std::string& elf);
    const char* reason;
};

// Type 11 is the dynamic symbol table in ELF. The offsets close to the largest 64-bit number test
// for overflow: ~0ull - 8 plus the 64 bytes of one header wraps round to 55, which would look like
// a place inside the file if the sum were compared with its size.
const DamageCase kDamageCases[] = {
    {"NotElf", [](std::string& elf) { elf = std::string(200, 'x'); }, "not a 64-bit x86-64 ELF shared library"},
    {"Empty", [](std::string& elf) { elf.clear(); }, "not a 64-bit x86-64 ELF shared library"},
    {"ThirtyTwoBit", [](std::string& elf) { elf[4] = 1; }, "not a 64-bit x86-64 ELF shared library"},
    {"AnExecutable", [](std::string& elf) { Store(elf, 16, 2, 2); }, "not a 64-bit x86-64 ELF shared library"},
    {"OtherMachine", [](std::string& elf) { Store(elf, 18, 2, 183); }, "not a 64-bit x86-64 ELF shared library"},
    {"CutShort", [](std::string& elf) { elf.resize(elf.size() / 2); }, "its section headers lie outside the file"},
    {"SectionTablePastTheEnd", [](std::string& elf) { Store(elf, 40, 8, ~0ull - 8); },
     "its section headers lie outside the file"},
    {"NoSectionTable", [](std::string& elf) { Store(elf, 40, 8, 0); }, "its section headers are missing"},
    {"SectionCountTooLarge", [](std::string& elf) { Store(elf, 60, 2, 0xFFFF); },
     "its section headers lie outside the file"},
    {"SectionHeaderSizeWrong", [](std::string& elf) { Store(elf, 58, 2, 40); },
     "its section headers are not of the 64-bit form"},
    {"SymbolTablePastTheEnd",
     [](std::string& elf) { Store(elf, SectionHeader(elf, 11) + kSectionOffsetField, 8, ~0ull - 16); },
     "its dynamic symbol table is damaged"},
    {"SymbolNamesSectionOutOfRange",
     [](std::string& elf) { Store(elf, SectionHeader(elf, 11) + kSectionLinkField, 4, 0xFFFFFF); },
     "its dynamic symbol table is damaged"},
    {"SymbolNamesPastTheEnd",
     [](std::string& elf) {
         const uint64_t symbols = SectionHeader(elf, 11);
         const uint64_t table = Field(elf, 40, 8);
         // The symbol table's link field holds the index of the section with its names, so that
         // section's header lies at the table's start plus the index times 64.
         const uint64_t names = table + Field(elf, symbols + kSectionLinkField, 4) * 64;
         Store(elf, names + kSectionSizeField, 8, ~0ull);
     },
     "its dynamic symbol names are damaged"},
    {"SymbolNameOutsideItsSection",
     [](std::string& elf) {
         const uint64_t symbols = SectionHeader(elf, 11);
         const uint64_t table = Field(elf, 40, 8);
         const uint64_t names = table + Field(elf, symbols + kSectionLinkField, 4) * 64;
         // A size of 1 leaves room for just the empty name at offset 0, so a symbol whose name
         // starts further on points outside the section.
         Store(elf, names + kSectionSizeField, 8, 1);
     },
     "its dynamic symbol names are damaged"},
    {"NoSymbolTable", [](std::string& elf) { Store(elf, SectionHeader(elf, 11) + 4, 4, 1); },
     "it has no dynamic symbol table"},
};

TEST_F(ExtensionExportsTest, ADamagedLibraryIsRefusedWithTheReason)
{
    const std::string good = ReadText(LH_STEAM_STANDIN);
    for (const DamageCase& c : kDamageCases) {
        // Damage starts from a new copy each time, so the faults do not add up and the reason
        // belongs to one change.
        std::string elf = good;
        c.damage(elf);
        // Overwrites the copy that SetUp put in the bundle, which is the file both checks below
        // read.
        WriteText(Library(), elf);
        std::set<std::string> names;
        std::string why;
        EXPECT_FALSE(ExtensionExports_Read(Library(), &names, &why)) << c.name;
        EXPECT_EQ(why, c.reason) << c.name;
        // The same reason must come through the whole check as well, as one line for the file and
        // none for its functions, although steam_init is in the undamaged library.
        EXPECT_EQ(Problems({Package({LibraryFile("lanternhop_steam.so", {Listed("steam_init")})})}),
                  "extensions[0].files[0] \"lanternhop_steam.so\": the library " + Library() +
                      " cannot be checked: " + c.reason)
            << c.name;
    }
}

// The builder refuses before it writes anything, so the old data file stays.
TEST_F(ExtensionExportsTest, TheBuilderRefusesAnUnexportedFunctionAndKeepsTheOldDataFile)
{
    TempFolder project;
    // Writes a manifest with two functions. The first, steam_init, is exported, so a refusal must
    // point at functions[1], the one passed in.
    auto manifest = [&](const char* function) {
        WriteText(project.File("manifest.json"),
                  std::string(R"({"general": {}, "extensions": [{"folder": "steam", "name": "Steam", "files": [
                      {"file_name": "lanternhop_steam.so", "functions": [
                          {"name": "steam_init", "id": 1}, {"name": ")") +
                      function + R"(", "id": 2}]}]}]})");
    };
    const std::string output = Bundle() + "/data.win";
    // A known text in place of a real data file, so any write to it by the refused run would show.
    WriteText(output, "the old data file");

    manifest("steam_frobnicate");
    const runner_test::ProcessResult refused = runner_test::RunProgram(LH_DATAWIN, {project.Path(), output}, root);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("lh_datawin: " + project.Path() +
                                  ": extensions[0].files[0].functions[1] \"steam_frobnicate\": not exported by " +
                                  Library()),
              std::string::npos)
        << refused.output;
    EXPECT_EQ(ReadText(output), "the old data file");
    // No half-written file may stay beside the output after a refusal.
    EXPECT_FALSE(std::filesystem::exists(output + ".tmp"));

    // The same output path is used again with a function the library exports. The new file starts
    // with "FORM", which shows that the old text was replaced.
    manifest("steam_initialised");
    const runner_test::ProcessResult built = runner_test::RunProgram(LH_DATAWIN, {project.Path(), output}, root);
    EXPECT_EQ(built.exitCode, 0) << built.output;
    EXPECT_EQ(ReadText(output).substr(0, 4), "FORM");
}

} // namespace
