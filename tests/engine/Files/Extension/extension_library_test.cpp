// Finding, loading and diagnosing extension libraries.

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/Files/Networking/LiveWallpaper.h"
#include "tests/engine/Files/Extension/extension_test_support.h"

namespace {

using ExtensionLibraryTest = ExtensionTest;

// Asks whether a library is in the process without loading it: with RTLD_NOLOAD, dlopen gives a
// handle only for one that is already there. That handle adds a reference, so it is closed, or the
// check itself would keep the library mapped.
bool IsMapped(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
}

// The .dll ending is matched in any case while the rest of the name keeps its case, and
// backslashes become slashes. Other endings and a name without a dot stay as they are, and null
// gives an empty name.
TEST(ExtensionLibraryName, DllNamesBecomeSharedObjectNames)
{
    EXPECT_EQ(Extension_LibraryFileName("tool.dll"), "tool.so");
    EXPECT_EQ(Extension_LibraryFileName("Tool.DLL"), "Tool.so");
    EXPECT_EQ(Extension_LibraryFileName("sub\\tool.dll"), "sub/tool.so");
    EXPECT_EQ(Extension_LibraryFileName("tool.so"), "tool.so");
    EXPECT_EQ(Extension_LibraryFileName("tool.dylib"), "tool.dylib");
    EXPECT_EQ(Extension_LibraryFileName("dll"), "dll");
    EXPECT_EQ(Extension_LibraryFileName(nullptr), "");
}

// With the library present under the k-th name of the search and every later
// one, the k-th is the one loaded.
TEST_F(ExtensionLibraryTest, NameVariantsAreTriedInOrder)
{
    const char* const order[] = {"tool.so",     "libtool.so",     "tool_x64.so",   "libtool_x64.so",
                                 "tool_arm.so", "libtool_arm.so", "tool_arm64.so", "libtool_arm64.so"};
    // Case k places the names from k to the last, so the search must fail k times first. For k =
    // 2, tool.so and libtool.so are absent and tool_x64.so has to win over the five names after
    // it.
    for (size_t k = 0; k < std::size(order); ++k) {
        // A folder per case keeps the files of earlier cases out of the search.
        const std::string folder = "case" + std::to_string(k) + "/";
        for (size_t j = k; j < std::size(order); ++j) PlaceInBundle(folder + order[j]);
        std::string resolved;
        ExtensionConsoleCapture console;
        void* module = Load((folder + "tool.dll").c_str(), &resolved);
        EXPECT_NE(module, nullptr) << folder;
        EXPECT_EQ(resolved, BundlePath(folder + order[k]));
        // The k failed attempts before the hit must print nothing; a message belongs only to a
        // search that finds no library.
        EXPECT_EQ(console.Text(), "") << "a variant that loads is no failure";
    }
}

TEST_F(ExtensionLibraryTest, ALibraryInTheSaveFolderIsNeverLoaded)
{
    // Places the plain and the lib form, so that no later step of the name search picks up the
    // save folder either.
    PlaceLibrary(save_, "planted.so");
    PlaceLibrary(save_, "libplanted.so");
    ExtensionConsoleCapture console;
    std::string resolved;
    EXPECT_EQ(Load("planted.dll", &resolved), nullptr);
    // Even after a failure the path is filled in, with the first name that was tried, and the
    // message quotes the same path.
    EXPECT_EQ(resolved, BundlePath("planted.so"));
    EXPECT_FALSE(IsMapped((save_ / "planted.so").string()));
    EXPECT_FALSE(IsMapped((save_ / "libplanted.so").string()));
    // The error number that follows is left out of the comparison.
    EXPECT_NE(console.Text().find("LoadLibraryW(\"" + BundlePath("planted.so") + "\") failed with error code "),
              std::string::npos);
    EXPECT_NE(console.Text().find(". File doesn't exist.\n"), std::string::npos);

    // Names that would leave the bundle resolve to nothing.
    EXPECT_EQ(Load("../save/planted.dll", &resolved), nullptr);
    // The path still held the planted name from the load before, so an empty one shows that it was
    // reset.
    EXPECT_EQ(resolved, "");
    // An absolute path is refused too, although a library with the matching name exists in that
    // folder.
    EXPECT_EQ(Load((save_ / "planted.dll").c_str(), &resolved), nullptr);
    EXPECT_FALSE(IsMapped((save_ / "planted.so").string()));

    // The bundle copy is the one used when both exist.
    PlaceInBundle("planted.so");
    EXPECT_NE(Load("planted.dll", &resolved), nullptr);
    EXPECT_EQ(resolved, BundlePath("planted.so"));
    EXPECT_FALSE(IsMapped((save_ / "planted.so").string()));
}

TEST_F(ExtensionLibraryTest, AFileThatIsNoLibraryIsDiagnosedInTheLog)
{
    // 200 bytes are enough to get past the size check, so the diagnosis goes on to the signature:
    // four times 'x' (0x78) reads as 0x78787878.
    std::ofstream(bundle_ / "broken.so") << std::string(200, 'x');
    ExtensionConsoleCapture console;
    EXPECT_EQ(Load("broken.dll"), nullptr);
    const std::string& log = console.Text();
    // rfind from position 0 finds the text only at the very start, so nothing may be printed ahead
    // of the message.
    EXPECT_EQ(log.rfind("LoadLibraryW(\"" + BundlePath("broken.so") + "\") failed with error code ", 0), 0u) << log;
    EXPECT_NE(log.find("\"). The file is not a valid shared library (expected a 0x7f454c46 signature, got 0x78787878).\n"),
              std::string::npos)
        << log;
}

TEST_F(ExtensionLibraryTest, LiveWallpaperModeLoadsNothing)
{
    PlaceInBundle("tool.so");
    ExtensionConsoleCapture console;
    // The flag is global and is set back right after the load, before the checks, so that it
    // cannot reach other tests.
    LiveWallpaperMode = true;
    void* module = Load("tool.dll");
    LiveWallpaperMode = false;
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(console.Text(), "Unable to load DLL tool.dll in Live Wallpaper\n");
    // The mode has to stop the load before the file is opened, not merely drop the module
    // afterwards.
    EXPECT_FALSE(IsMapped(BundlePath("tool.so")));
}

// ---- diagnosis ---------------------------------------------------------------------------

// A 128-byte ELF header image: class, encoding, type, machine and the program
// header table as given.
std::vector<uint8_t> ElfImage(uint8_t elfClass, uint16_t type, uint16_t machine, uint64_t phoff, uint16_t phnum)
{
    std::vector<uint8_t> bytes(128, 0);
    // The literal is split because E is a hexadecimal digit: written as one string, "\x7fELF"
    // would take the E into the escape.
    std::memcpy(bytes.data(), "\x7f" "ELF", 4);
    bytes[4] = elfClass;
    bytes[5] = 1; // little-endian
    bytes[6] = 1;
    // Writes the lowest n bytes of value, least significant first, to match the encoding byte set
    // above. Type 183 becomes b7 00, and 999 becomes e7 03.
    auto put = [&](size_t at, uint64_t value, size_t n) {
        for (size_t i = 0; i < n; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    // Type and machine lie at the same place in both ELF classes. The fields after them move,
    // because addresses and offsets take 8 bytes in the 64-bit header and 4 in the 32-bit one.
    put(16, type, 2);
    put(18, machine, 2);
    if (elfClass == 2) {
        // 64-bit layout: program header offset at 32, entry size (56 bytes) at 54 and entry count
        // at 56.
        put(32, phoff, 8);
        put(54, 56, 2);
        put(56, phnum, 2);
    } else {
        // 32-bit layout: the same three fields at 28, 42 and 44, with entries of 32 bytes.
        put(28, phoff, 4);
        put(42, 32, 2);
        put(44, phnum, 2);
    }
    return bytes;
}

TEST_F(ExtensionLibraryTest, DiagnosisNamesWhatIsWrongWithTheFile)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    // Only the first two bytes are set, so the signature reads 0x4d5a0000.
    std::vector<uint8_t> pe(128, 0);
    pe[0] = 'M';
    pe[1] = 'Z';
    std::vector<uint8_t> mac(128, 0);
    std::memcpy(mac.data(), "\xcf\xfa\xed\xfe", 4);
    // Correct in every field apart from the class byte, which is then overwritten, so that the
    // class is the only thing to complain about.
    std::vector<uint8_t> badClass = ElfImage(2, 3, 62, 64, 1);
    badClass[4] = 7;
    // Each image is wrong in one respect and passes the checks before it. In cut.so the headers
    // would start at 4096 in a file of 128 bytes, while in good.so they end at 64 + 56 = 120. In
    // x32.so the machine matches and only the class differs. The messages expect a game built for
    // x64, type 62.
    const Case cases[] = {
        {"empty.so", {}, "The file is empty."},
        {"small.so", std::vector<uint8_t>(64, 0x7f), "The file is too small to be a valid shared library."},
        {"pe.so", pe,
         "The file is not a valid shared library (expected a 0x7f454c46 signature, got 0x4d5a0000). Looks like a "
         "Windows binary (DLL)."},
        {"mac.so", mac,
         "The file is not a valid shared library (expected a 0x7f454c46 signature, got 0xcffaedfe). Looks like a Mac "
         "binary (DyLib)."},
        {"class.so", badClass, "The file is not a valid shared library (unknown ELF class 7 or data encoding 1)."},
        {"x86.so", ElfImage(1, 3, 3, 52, 1),
         "Machine type mismatch - library is type 3 (x86/I386), game is type 62 (x64/AMD64)."},
        {"arm64.so", ElfImage(2, 3, 183, 64, 1),
         "Machine type mismatch - library is type 183 (ARM64), game is type 62 (x64/AMD64)."},
        {"odd.so", ElfImage(2, 3, 999, 64, 1),
         "Possible machine type mismatch - library is type 999 (Unknown), game is type 62 (x64/AMD64)."},
        {"x32.so", ElfImage(1, 3, 62, 52, 1),
         "Machine type mismatch - library is type 62 (x64/AMD64, 32-bit), game is type 62 (x64/AMD64)."},
        {"cut.so", ElfImage(2, 3, 62, 4096, 1),
         "The file is not a valid shared library (file size of 128B is too small to fit its program headers at "
         "reported offset 4096)."},
        {"exec.so", ElfImage(2, 2, 62, 64, 1),
         "The file is not a shared library (ELF type 2, expected 3 for a shared object)."},
        {"good.so", ElfImage(2, 3, 62, 64, 1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = bundle_ / c.name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the file is diagnosed.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                    static_cast<std::streamsize>(c.bytes.size()));
        // An empty answer means that no fault was found. For good.so this covers the headers only,
        // as the rest of the image is zeros.
        EXPECT_EQ(Extension_DiagnoseDLL(path.c_str()), c.expected);
    }
    EXPECT_EQ(Extension_DiagnoseDLL((bundle_ / "absent.so").c_str()), "File doesn't exist.");
    EXPECT_EQ(Extension_DiagnoseDLL(bundle_.c_str()), "Path points to a directory, not a file.");
    EXPECT_EQ(Extension_DiagnoseDLL(LH_TESTEXT_PATH), "");
}

} // namespace
