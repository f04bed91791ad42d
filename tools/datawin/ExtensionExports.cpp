// Checking extension descriptions against the functions their libraries
// export (see ExtensionExports.h).

#include "tools/datawin/ExtensionExports.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/Files/Extension/Extension_Names.h"

namespace {

// Far above any extension library; a larger file is not read whole.
constexpr uint64_t kMaxLibraryBytes = 512ull << 20;

// ELF constants (64-bit little-endian x86-64 shared objects only: the one
// kind of library this game loads).
constexpr uint8_t kElfClass64 = 2;
// Bytes 4 and 5 of the file hold the class and the byte order. Both are tested before any wider
// field is trusted, because Image::Word reads least significant byte first.
constexpr uint8_t kElfLittleEndian = 1;
constexpr uint16_t kElfSharedObject = 3;
constexpr uint16_t kElfMachineX86_64 = 62;
constexpr uint64_t kElfHeaderBytes = 64;
constexpr uint64_t kSectionHeaderBytes = 64;
constexpr uint64_t kSymbolBytes = 24;
constexpr uint32_t kSectionDynamicSymbols = 11; // SHT_DYNSYM
constexpr uint16_t kSectionUndefined = 0;       // SHN_UNDEF: an import
constexpr uint8_t kBindGlobal = 1, kBindWeak = 2, kBindUnique = 10;
constexpr uint8_t kTypeFunction = 2, kTypeIndirectFunction = 10;
// Names with any other visibility stay inside their library, so a lookup at run time would not
// find them.
constexpr uint8_t kVisibilityDefault = 0, kVisibilityProtected = 3;

// Little-endian fields of the file image, every read checked.
class Image {
public:
    explicit Image(std::string bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const { return bytes_.size(); }
    // Subtracts instead of adding, so a huge offset or length from the file cannot wrap round:
    // with 100 bytes, at 90 and n 20 the test is 20 <= 10 and fails.
    bool Fits(uint64_t at, uint64_t n) const { return at <= Size() && n <= Size() - at; }
    // Builds the value from the last byte down to the first: the bytes 34 12 give 0x1234. It makes
    // no range test itself, so callers must have passed Fits, or a size test, for these bytes.
    uint64_t Word(uint64_t at, int n) const
    {
        uint64_t value = 0;
        for (int i = n - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes_[at + i]);
        return value;
    }
    // The pointer leads into bytes_ and holds only while the image lives.
    const char* At(uint64_t at) const { return bytes_.data() + at; }

private:
    std::string bytes_;
};

// The fields of a section header that the symbol search needs; link is the index of another
// section, for a symbol table the one with its names.
struct Section {
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
    uint64_t entrySize = 0;
};

// The caller must have made sure that the 64 bytes of the header at this offset lie inside the
// image.
Section SectionAt(const Image& image, uint64_t at)
{
    Section s;
    s.type = static_cast<uint32_t>(image.Word(at + 4, 4));
    s.offset = image.Word(at + 24, 8);
    s.size = image.Word(at + 32, 8);
    s.link = static_cast<uint32_t>(image.Word(at + 40, 4));
    s.entrySize = image.Word(at + 56, 8);
    return s;
}

// Returns false so that a refusal can be written as one return statement; a null error drops the
// reason.
bool Fail(std::string* error, const std::string& why)
{
    if (error != nullptr) *error = why;
    return false;
}

// Takes the size from stat before opening, so an oversized file costs no memory. A file that
// yields fewer bytes than stat promised is refused rather than used in part.
bool ReadWhole(const std::string& path, std::string* bytes, std::string* error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Fail(error, "not a readable file");
    if (static_cast<uint64_t>(info.st_size) > kMaxLibraryBytes) return Fail(error, "larger than any library");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot be opened");
    bytes->resize(static_cast<size_t>(info.st_size));
    in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes->size())) return Fail(error, "cannot be read");
    return true;
}

// A name the runner could find in the bundle folder: relative, and no part
// of it leads out of the folder.
bool StaysInBundle(const std::string& file)
{
    if (file.empty() || file[0] == '/') return false;
    size_t start = 0;
    while (start <= file.size()) {
        size_t end = file.find('/', start);
        if (end == std::string::npos) end = file.size();
        // Compares whole path parts, so "a/../b.so" is refused while "a..b.so" passes.
        if (file.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool IsFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

// Walks from the ELF header to the section headers, then to each dynamic symbol table and its
// linked name section, and collects the names of exported functions.
bool ExtensionExports_Read(const std::string& path, std::set<std::string>* names, std::string* error)
{
    std::string bytes;
    if (!ReadWhole(path, &bytes, error)) return false;
    const Image image(std::move(bytes));
    const char* notLibrary = "not a 64-bit x86-64 ELF shared library";
    if (image.Size() < kElfHeaderBytes || std::memcmp(image.At(0), "\x7f" "ELF", 4) != 0) return Fail(error, notLibrary);
    if (static_cast<uint8_t>(*image.At(4)) != kElfClass64 || static_cast<uint8_t>(*image.At(5)) != kElfLittleEndian ||
        image.Word(16, 2) != kElfSharedObject || image.Word(18, 2) != kElfMachineX86_64)
        return Fail(error, notLibrary);

    // Bytes 40, 58 and 60 of the header give the offset of the section headers, the size of one
    // and their number.
    const uint64_t sectionsAt = image.Word(40, 8);
    const uint64_t sectionBytes = image.Word(58, 2);
    uint64_t sectionCount = image.Word(60, 2);
    if (sectionsAt == 0) return Fail(error, "its section headers are missing");
    if (sectionBytes != kSectionHeaderBytes) return Fail(error, "its section headers are not of the 64-bit form");
    if (!image.Fits(sectionsAt, kSectionHeaderBytes)) return Fail(error, "its section headers lie outside the file");
    // More sections than the 16-bit field holds: the count is section 0's size.
    if (sectionCount == 0) sectionCount = SectionAt(image, sectionsAt).size;
    // The division comes first: a count taken from section 0 can be any 64-bit number, and
    // multiplying it by 64 unchecked could wrap to a small value that fits.
    if (sectionCount > image.Size() / kSectionHeaderBytes || !image.Fits(sectionsAt, sectionCount * kSectionHeaderBytes))
        return Fail(error, "its section headers lie outside the file");

    // Refusals above this point leave the caller's set as it was; later ones may leave it partly
    // filled.
    names->clear();
    bool found = false;
    for (uint64_t i = 0; i < sectionCount; ++i) {
        const Section symbols = SectionAt(image, sectionsAt + i * kSectionHeaderBytes);
        if (symbols.type != kSectionDynamicSymbols) continue;
        found = true;
        // The link is tested against the section count here, since the next step reads the header
        // it points at.
        if (symbols.entrySize != kSymbolBytes || !image.Fits(symbols.offset, symbols.size) || symbols.link >= sectionCount)
            return Fail(error, "its dynamic symbol table is damaged");
        const Section strings = SectionAt(image, sectionsAt + symbols.link * kSectionHeaderBytes);
        if (!image.Fits(strings.offset, strings.size)) return Fail(error, "its dynamic symbol names are damaged");

        // A remainder shorter than one 24-byte symbol at the end of the table is not read.
        for (uint64_t at = symbols.offset; at + kSymbolBytes <= symbols.offset + symbols.size; at += kSymbolBytes) {
            const auto nameAt = image.Word(at, 4);
            const auto info = static_cast<uint8_t>(image.Word(at + 4, 1));
            const auto visibility = static_cast<uint8_t>(image.Word(at + 5, 1) & 3);
            const auto section = static_cast<uint16_t>(image.Word(at + 6, 2));
            // One byte holds both: info 0x12 means binding 1 (global) and type 2 (function).
            const uint8_t bind = info >> 4, type = info & 0xF;
            if (section == kSectionUndefined) continue;
            if (bind != kBindGlobal && bind != kBindWeak && bind != kBindUnique) continue;
            if (type != kTypeFunction && type != kTypeIndirectFunction) continue;
            if (visibility != kVisibilityDefault && visibility != kVisibilityProtected) continue;
            if (nameAt >= strings.size) return Fail(error, "its dynamic symbol names are damaged");
            const char* name = image.At(strings.offset + nameAt);
            const size_t room = static_cast<size_t>(strings.size - nameAt);
            // The name must end inside its section, because the insert below reads up to the NUL.
            if (std::memchr(name, '\0', room) == nullptr) return Fail(error, "its dynamic symbol names are damaged");
            names->insert(name);
        }
    }
    if (!found) return Fail(error, "it has no dynamic symbol table");
    return true;
}

// Goes through all packages and gathers every problem into one text instead of stopping at the
// first. A file that is skipped counts as no problem.
bool ExtensionExports_Check(const std::vector<ExtensionChunkPackage>& packages, const std::string& bundleFolder,
                            std::string* error)
{
    std::string problems;
    std::string folder = bundleFolder.empty() ? "." : bundleFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (size_t p = 0; p < packages.size(); ++p) {
        const ExtensionChunkPackage& package = packages[p];
        // Skipped packages still count in p, and skipped files in f, so the entry named in an
        // error matches its place in the lists.
        if (!package.present || package.folderName == ExtensionEngineOwnFolder) continue;
        for (size_t f = 0; f < package.files.size(); ++f) {
            const ExtensionChunkFile& file = package.files[f];
            if (!file.present || !Extension_IsLibraryFile(file.fileName.c_str())) continue;
            const std::string libraryName = Extension_LibraryFileName(file.fileName.c_str());
            if (!StaysInBundle(libraryName)) continue;
            const std::string path = folder + "/" + libraryName;
            if (!IsFile(path)) continue;

            const std::string entry = "extensions[" + std::to_string(p) + "].files[" + std::to_string(f) + "]";
            std::set<std::string> exported;
            std::string why;
            // An unreadable library gives one line for the file, not one for each of its
            // functions.
            if (!ExtensionExports_Read(path, &exported, &why)) {
                problems += entry + " " + Quoted(file.fileName) + ": the library " + path + " cannot be checked: " +
                            why + "\n";
                continue;
            }
            for (size_t k = 0; k < file.functions.size(); ++k) {
                const ExtensionChunkFunction& function = file.functions[k];
                // The external name is what gets looked up; the plain name stands in when it is
                // empty.
                const std::string& symbol = function.externalName.empty() ? function.name : function.externalName;
                if (exported.count(symbol) != 0 || exported.count(ExtensionBuiltinPrefix + symbol) != 0) continue;
                problems += entry + ".functions[" + std::to_string(k) + "] " + Quoted(function.name) +
                            ": not exported by " + path + " (neither " + Quoted(symbol) + " nor " +
                            Quoted(ExtensionBuiltinPrefix + symbol) + ")\n";
            }
        }
    }
    if (problems.empty()) return true;
    // Each problem ends in a line break, so the last one is taken off before the text is handed
    // out.
    problems.pop_back();
    return Fail(error, problems);
}
