/*
 * Turns a library name into a bundle path, loads the library and, when that fails, explains why by
 * inspecting the file's ELF header. Extension_LoadLibrary tries the given name, then a list of
 * renamed variants, and prints one console message if none loads; Extension_LoadLibraryOnce makes
 * a single silent attempt. Both go through LoadOnce, which prefers a module that a function record
 * already holds. The last diagnosis is kept in a static cache that repeated failures share.
 */
#include "engine/Files/Extension/Extension_Library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Extension/Extension_Call.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "host/os/DynamicLibrary.h"

namespace {

constexpr size_t kPathBytes = 4096;

// The name variants tried when a library does not load under its own name,
// applied to its base name (the file name without extension).
constexpr const char* kVariantPatterns[] = {
    "lib%s.so", "%s_x64.so", "lib%s_x64.so", "%s_arm.so", "lib%s_arm.so", "%s_arm64.so", "lib%s_arm64.so",
};

// Cuts a path that does not fit and still terminates it: with capacity 8, a path of 10 characters
// keeps its first 7. A null buffer or zero capacity means the caller does not want the path.
void WritePath(char* out, size_t capacity, const std::string& path)
{
    if (out == nullptr || capacity == 0) return;
    const size_t n = path.size() < capacity - 1 ? path.size() : capacity - 1;
    std::memcpy(out, path.data(), n);
    out[n] = '\0';
}

// One attempt: resolve, reuse a bound library of that path, else open it.
void* LoadOnce(const char* name, std::string* resolved, HostLibraryError* error)
{
    *resolved = Extension_ResolveLibraryPath(name);
    // The match is on the exact resolved path of a function record, so a library from which
    // nothing has been bound is opened again through the loader.
    if (void* module = Extension_FindLoadedModule(resolved->c_str())) return module;
    return HostLibrary_Open(resolved->c_str(), error);
}

// The last diagnosed path and its text: a library that keeps failing is
// inspected once.
struct DiagnosisCache {
    std::string path;
    std::string text;
};

// Built on first use and kept for the life of the process. An empty text means there is no finding
// to reuse, so such a path is inspected again on its next failure.
DiagnosisCache& LastDiagnosis()
{
    static DiagnosisCache cache;
    return cache;
}

// ---- ELF inspection ----------------------------------------------------------------

constexpr uint16_t kOwnMachine = 62; // EM_X86_64
constexpr uint8_t kOwnClass = 2;     // ELFCLASS64
constexpr uint16_t kSharedObject = 3; // ET_DYN

// The numbers are the e_machine values of the ELF header. The result is a literal, so callers may
// keep the pointer.
const char* MachineName(uint16_t machine)
{
    switch (machine) {
    case 2: return "SPARC";
    case 3: return "x86/I386";
    case 8: return "MIPS";
    case 20: return "POWERPC";
    case 21: return "POWERPC64";
    case 22: return "S390";
    case 40: return "ARM";
    case 42: return "SH";
    case 43: return "SPARCV9";
    case 50: return "IA64";
    case 62: return "x64/AMD64";
    case 183: return "ARM64";
    case 243: return "RISCV";
    case 258: return "LOONGARCH";
    default: return "Unknown";
    }
}

// The machines libraries are commonly built for; any other value may as well
// be a damaged header.
bool IsCommonMachine(uint16_t machine)
{
    return machine == 3 || machine == 40 || machine == 62 || machine == 183;
}

// Closes the descriptor on each of the many early returns of Diagnose. Copying is disabled because
// two owners would close the same descriptor twice.
class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser()
    {
        if (fd_ >= 0) close(fd_);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

// Succeeds only when all n bytes were read: short reads are continued, interrupted ones retried,
// and reaching the end of the file counts as failure, possibly with out partly filled. pread takes
// its own offset, so calls may come in any order.
bool ReadAt(int fd, uint64_t offset, void* out, size_t n)
{
    auto* bytes = static_cast<uint8_t*>(out);
    size_t got = 0;
    while (got < n) {
        const ssize_t r = pread(fd, bytes + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// Puts the most significant byte first whatever the file's byte order. The bytes 3E 00 give 0x003E
// = 62 as little-endian and 0x3E00 = 15872 as big-endian. n may be at most 8, the size of the
// result.
uint64_t ReadWord(const uint8_t* bytes, size_t n, bool bigEndian)
{
    uint64_t value = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t at = bigEndian ? i : n - 1 - i;
        value = (value << 8) | bytes[at];
    }
    return value;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text is cut at 511 characters.
std::string Format(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Returns the first problem found, or an empty text when the header shows none. The checks build
// on each other: the size is known before the header is read, and class and byte order are checked
// before they are used to pick field offsets.
std::string Diagnose(const char* path)
{
    struct stat info {};
    if (path == nullptr || *path == '\0' || stat(path, &info) != 0) {
        // The null and empty cases are tested before errno, because stat did not run for them and
        // errno would be left over from something else.
        if (path == nullptr || *path == '\0' || errno == ENOENT || errno == ENOTDIR) return "File doesn't exist.";
        return "Couldn't open the file for inspection.";
    }
    // Opening a directory read-only succeeds on Linux, so it has to be recognised from its mode.
    if (S_ISDIR(info.st_mode)) return "Path points to a directory, not a file.";

    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "Couldn't open the file for inspection.";
    FileCloser closer(fd);
    // The size is taken from the open descriptor, since the path may name a different file by now.
    struct stat opened {};
    if (fstat(fd, &opened) != 0) return "Couldn't open the file for inspection.";
    const uint64_t size = static_cast<uint64_t>(opened.st_size);
    if (size == 0) return "The file is empty.";
    // A 64-bit ELF header alone takes 64 bytes; this limit also keeps the 64-byte header read
    // below inside the file.
    if (size <= 64) return "The file is too small to be a valid shared library.";

    uint8_t signature[4];
    if (!ReadAt(fd, 0, signature, sizeof signature)) return "Couldn't check the ELF signature for the file.";
    if (std::memcmp(signature, "\x7f" "ELF", 4) != 0) {
        // Reading the signature as big-endian prints its bytes in file order: 4D 5A 90 00 appears
        // as 0x4d5a9000.
        std::string text = Format("The file is not a valid shared library (expected a 0x7f454c46 signature, got 0x%08" PRIx64 ").",
                                  ReadWord(signature, 4, true));
        if (signature[0] == 'M' && signature[1] == 'Z') {
            text += " Looks like a Windows binary (DLL).";
        } else {
            static const uint8_t kMac[][4] = {
                {0xCE, 0xFA, 0xED, 0xFE}, {0xCF, 0xFA, 0xED, 0xFE}, {0xCA, 0xFE, 0xBA, 0xBE}};
            for (const auto& magic : kMac)
                if (std::memcmp(signature, magic, 4) == 0) text += " Looks like a Mac binary (DyLib).";
        }
        return text;
    }

    // The header fields read below sit at the same places in 32- and 64-bit
    // files up to the machine; the program header fields differ.
    uint8_t header[64];
    if (!ReadAt(fd, 0, header, sizeof header)) return "Couldn't read the ELF header from the file.";
    const uint8_t elfClass = header[4];
    const uint8_t encoding = header[5];
    if ((elfClass != 1 && elfClass != 2) || (encoding != 1 && encoding != 2)) {
        return Format("The file is not a valid shared library (unknown ELF class %u or data encoding %u).",
                      static_cast<unsigned>(elfClass), static_cast<unsigned>(encoding));
    }
    const bool bigEndian = encoding == 2;
    const bool wide = elfClass == 2;
    // The 64-bit header has wider address fields, which moves the program header offset from byte
    // 28 to 32 and the two counts after it by 12 bytes.
    const uint64_t phoff = wide ? ReadWord(header + 32, 8, bigEndian) : ReadWord(header + 28, 4, bigEndian);
    const uint64_t phentsize = ReadWord(header + (wide ? 54 : 42), 2, bigEndian);
    const uint64_t phnum = ReadWord(header + (wide ? 56 : 44), 2, bigEndian);
    // phentsize and phnum are below 2^16 each, so their product cannot wrap.
    const uint64_t tableBytes = phentsize * phnum;
    // Subtracting from size, after phoff is known not to exceed it, avoids the overflow that phoff
    // + tableBytes could have. With size 1000 and phoff 64, 936 bytes remain: 16 headers of 56
    // bytes (896) fit, 17 (952) do not.
    if (phnum != 0 && (phoff > size || tableBytes > size - phoff)) {
        return Format("The file is not a valid shared library (file size of %" PRIu64
                      "B is too small to fit its program headers at reported offset %" PRIu64 ").",
                      size, phoff);
    }

    const auto machine = static_cast<uint16_t>(ReadWord(header + 18, 2, bigEndian));
    if (machine == kOwnMachine && elfClass == kOwnClass) {
        const auto type = static_cast<uint16_t>(ReadWord(header + 16, 2, bigEndian));
        if (type != kSharedObject)
            return Format("The file is not a shared library (ELF type %u, expected 3 for a shared object).",
                          static_cast<unsigned>(type));
        // With no finding of its own, the caller's message rests on the loader's error text.
        return "";
    }
    std::string name = MachineName(machine);
    if (machine == kOwnMachine) name += ", 32-bit"; // the x32 ABI: right machine, wrong class
    // An ARM64 library gives "Machine type mismatch - library is type 183 (ARM64), game is type 62
    // (x64/AMD64)."
    return Format("%s mismatch - library is type %u (%s), game is type %u (%s).",
                  IsCommonMachine(machine) ? "Machine type" : "Possible machine type", static_cast<unsigned>(machine),
                  name.c_str(), static_cast<unsigned>(kOwnMachine), MachineName(kOwnMachine));
}

} // namespace

std::string Extension_ResolveLibraryPath(const char* name)
{
    if (name == nullptr) return "";
    const std::string file = Extension_LibraryFileName(name);
    char path[kPathBytes];
    LoadSave_ResolveBundlePath(path, sizeof path, file.c_str());
    return path;
}

// Tries no variants and prints nothing. outPath receives the resolved path even when null is
// returned.
void* Extension_LoadLibraryOnce(const char* name, char* outPath, size_t capacity)
{
    std::string resolved;
    HostLibraryError error;
    void* module = LoadOnce(name, &resolved, &error);
    WritePath(outPath, capacity, resolved);
    return module;
}

void* Extension_LoadLibrary(const char* name, char* outPath, size_t capacity)
{
    // This return leaves outPath unwritten, unlike the other ways out of the function.
    if (LiveWallpaperMode) {
        OutputConsole.Output("Unable to load DLL %s in Live Wallpaper\n", name != nullptr ? name : "");
        return nullptr;
    }
    if (name == nullptr) {
        WritePath(outPath, capacity, "");
        return nullptr;
    }

    std::string resolved;
    HostLibraryError error;
    void* module = LoadOnce(name, &resolved, &error);
    if (module != nullptr) {
        WritePath(outPath, capacity, resolved);
        return module;
    }

    // The variants keep the folder and change the file name only.
    std::string file = Extension_LibraryFileName(name);
    const size_t slash = file.rfind('/');
    const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = file.rfind('.');
    // The dot must belong to the file name: in "libs/v1.2/foo" the last dot (7) lies before the
    // name (10), so no variants are tried. "libs/foo.so" splits into "libs/" and "foo", and the
    // first variant is "libs/libfoo.so".
    if (dot != std::string::npos && dot >= fileStart) {
        const std::string folder = file.substr(0, fileStart);
        const std::string base = file.substr(fileStart, dot - fileStart);
        for (const char* pattern : kVariantPatterns) {
            char variantName[kPathBytes];
            const int n = std::snprintf(variantName, sizeof variantName, pattern, base.c_str());
            // A variant that would be cut short is skipped, as it would name a different file.
            if (n < 0 || static_cast<size_t>(n) >= sizeof variantName) continue;
            const std::string variant = folder + variantName;
            std::string variantPath;
            // Variants get an error of their own, so the final message still describes the name
            // that was asked for.
            HostLibraryError variantError;
            module = LoadOnce(variant.c_str(), &variantPath, &variantError);
            if (module != nullptr) {
                WritePath(outPath, capacity, variantPath);
                return module;
            }
        }
    }

    // Nothing loaded: report why the library under its own name did not.
    WritePath(outPath, capacity, resolved);
    DiagnosisCache& cache = LastDiagnosis();
    // The cache is keyed by the resolved path, so a failure of another library replaces the stored
    // text.
    if (cache.path != resolved || cache.text.empty()) {
        cache.path = resolved;
        cache.text = Diagnose(resolved.c_str());
    }
    const std::string& diagnosis = cache.text;
    while (!error.text.empty() && (error.text.back() == '\n' || error.text.back() == '\r')) error.text.pop_back();
    OutputConsole.Output("LoadLibraryW(\"%s\") failed with error code %d (\"%s\")%s%s\n", resolved.c_str(), error.code,
                         error.text.empty() ? "?" : error.text.c_str(), diagnosis.empty() ? "" : ". ",
                         diagnosis.c_str());
    return nullptr;
}

const char* Extension_ProgramMachineName()
{
    return MachineName(kOwnMachine);
}

// Inspects the file afresh on each call, without reading or changing the cache. The path is used
// as given, not resolved against the bundle.
std::string Extension_DiagnoseDLL(const char* path)
{
    return Diagnose(path);
}
