/*
 * Handles paths in two ways: as pure text and against the disk. Folding, the inside test and the
 * remainder after a folder work on characters alone, so they see neither symbolic links nor
 * missing files, and the last two expect paths already in the same form. Resolving real paths and
 * matching case do consult the disk and tolerate a tail that does not exist. Name comparison
 * decodes UTF-8 and lowers each code point, independent of the process locale.
 */
#include "host/os/Paths.h"

#include "host/os/TextConvert.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwctype>
#include <dirent.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Lower-case mapping of the full Unicode range where the system offers it
// (glibc's C.UTF-8), else of ASCII only; never the process locale, which a
// game must not depend on.
locale_t CaseLocale()
{
    // Created once and kept for the life of the process; null when the system lacks this locale,
    // and then Lower leaves non-ASCII characters as they are.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t Lower(char32_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    const locale_t locale = CaseLocale();
    if (locale == static_cast<locale_t>(nullptr)) return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
}

// Splits at '/' and drops empty parts, so "/a//b/" gives "a" and "b". The views point into path,
// whose text must outlive them.
std::vector<std::string_view> Parts(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool Exists(const std::string& path)
{
    struct stat st{};
    // lstat makes a link with a missing target count as existing, since its name is in the folder.
    return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring case, or "".
std::string FindIgnoringCase(const std::string& folder, std::string_view name)
{
    // HostPath_MatchCase starts with an empty prefix, which stands for the root.
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (dir == nullptr) return std::string();
    std::string found;
    while (dirent* entry = readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == "..") continue;
        // If several names differ only in case, the first one readdir delivers wins, in no set
        // order.
        if (HostText_EqualIgnoringCase(candidate, name)) {
            found.assign(candidate);
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

std::string HostPath_Fold(std::string_view path)
{
    std::string text(path);
    for (char& c : text)
        if (c == '\\') c = '/';
    const bool absolute = !text.empty() && text[0] == '/';
    std::vector<std::string_view> kept;
    size_t leadingUps = 0;
    for (std::string_view part : Parts(text)) {
        if (part == ".") continue;
        if (part == "..") {
            // ".." removes the part before it. With none left, a relative path remembers the step
            // and an absolute one stays at the root: "a/../../b" becomes "../b", and "/../b"
            // becomes "/b".
            if (!kept.empty()) {
                kept.pop_back();
            } else if (!absolute) {
                ++leadingUps;
            }
            continue;
        }
        kept.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < leadingUps; ++i) out += "../";
    for (std::string_view part : kept) {
        out.append(part);
        out += '/';
    }
    // The length test keeps the root as "/"; a relative path that cancels out, such as "a/..",
    // gives "".
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string HostPath_CurrentDirectory()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
        // Only ERANGE means the buffer was too small; it doubles until it reaches 1 MiB.
        if (errno != ERANGE || buffer.size() >= (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

bool HostPath_IsInside(std::string_view path, std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    if (folder.empty()) return false;
    // The root needs its own case: it already ends in '/', so the separator test below would fail
    // for "/data".
    if (folder == "/") return !path.empty() && path[0] == '/';
    if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    // The next character must be a separator, or "/data2" would count as inside "/data". A folder
    // is inside itself.
    return path.size() == folder.size() || path[folder.size()] == '/';
}

std::string HostPath_After(std::string_view path, std::string_view folder)
{
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // Cuts by length without checking that path starts with folder, so HostPath_IsInside should
    // hold first. The clamp keeps substr from throwing when folder is longer.
    std::string_view rest = path.substr(folder.size() <= path.size() ? folder.size() : path.size());
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    return std::string(rest);
}

std::string HostPath_RealDeepest(const std::string& path)
{
    std::string existing = path.empty() ? std::string("/") : path;
    std::string rest;
    for (;;) {
        // realpath allocates the result, which is copied and freed here.
        if (char* real = realpath(existing.c_str(), nullptr)) {
            std::string out(real);
            std::free(real);
            if (rest.empty()) return out;
            return HostPath_Fold(out + "/" + rest);
        }
        if (existing == "/" || existing.empty()) return std::string();
        const size_t slash = existing.rfind('/');
        const std::string part = existing.substr(slash + 1);
        // Each failed round moves the last part to the front of rest. If only "/real" exists,
        // "/real/new/x" builds "x", then "new/x", and joins that to the resolved "/real". The
        // climb ends at "/", so path should be absolute.
        rest = rest.empty() ? part : part + "/" + rest;
        existing = slash == 0 ? std::string("/") : existing.substr(0, slash);
    }
}

std::string HostPath_MatchCase(const std::string& path)
{
    // An exact spelling wins over any match that ignores case, and relative paths come back
    // unchanged.
    if (path.empty() || path[0] != '/' || Exists(path)) return path;
    std::string out;
    bool matching = true;
    for (std::string_view part : Parts(path)) {
        std::string next = out + "/" + std::string(part);
        // Parts are corrected one at a time, each searched in the folder corrected so far. After
        // the first part with no match the rest keeps its given spelling: with "/data/maps" on
        // disk, "/Data/MAPS/New.txt" becomes "/data/maps/New.txt".
        if (matching && !Exists(next)) {
            const std::string found = FindIgnoringCase(out, part);
            if (found.empty()) {
                matching = false;
            } else {
                next = out + "/" + found;
            }
        }
        out = std::move(next);
    }
    return out.empty() ? std::string("/") : out;
}

bool HostText_EqualIgnoringCase(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // The two indexes advance separately, because upper and lower case forms can differ in
        // byte length.
        if (Lower(HostText_DecodeUtf8(a, i)) != Lower(HostText_DecodeUtf8(b, j))) return false;
    }
    // Both texts must be used up, so "map" does not equal "maps".
    return i == a.size() && j == b.size();
}
