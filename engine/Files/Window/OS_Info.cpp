/*
 * Reports facts about the Linux system: kernel version, language and region, machine id, network
 * state and video adapter, each read afresh on request. A query that finds nothing returns a fixed
 * default or an empty result instead of failing. The pause state is the exception, as it is kept
 * between calls: an event is only noted when registered and takes effect at the next update.
 */
#include "engine/Files/Window/OS_Info.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Files/Code/Error/Console.h"
#include "host/os/Env.h"

namespace {

bool PausePending = false;
bool Paused = false;

std::string LocaleName()
{
    // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = HostEnv_Get(name);
        if (value.has_value() && !value->empty()) return *value;
    }
    return {};
}

bool AllLetters(const std::string& text)
{
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) return false;
    }
    // Empty text does not count as letters, which sends an empty language to the default below.
    return !text.empty();
}

} // namespace

int32_t OS_GetType() { return 0; }

int32_t OS_GetVersion()
{
    utsname name{};
    if (uname(&name) != 0) return 0;
    unsigned major = 0;
    unsigned minor = 0;
    // The minor number may be missing and then stays 0. A release starting with "6.8" gives 6 *
    // 65536 + 8 = 393224.
    if (std::sscanf(name.release, "%u.%u", &major, &minor) < 1) return 0;
    // These limits keep the packed number in a positive 32-bit integer; the largest is 32767 *
    // 65536 + 65535 = 2147483647.
    if (major > 32767 || minor > 65535) return 0;
    return static_cast<int32_t>(major * 65536u + minor);
}

void OS_ParseLocale(const char* locale, std::string* language, std::string* region)
{
    std::string name = locale != nullptr ? locale : "";
    // language[_territory][.codeset][@modifier]
    const size_t cut = name.find_first_of(".@");
    if (cut != std::string::npos) name.resize(cut);
    std::string lang = name;
    std::string country;
    // Only the first separator splits: "de_AT.UTF-8" gives "de" and "AT", while "zh-Hans_CN" gives
    // "Hans_CN" as region, which the letter check below clears.
    const size_t sep = name.find_first_of("_-");
    if (sep != std::string::npos) {
        lang = name.substr(0, sep);
        country = name.substr(sep + 1);
    }
    // Language and region are replaced together, so "C.UTF-8", cut to "C" above, becomes "en" and
    // "US".
    if (!AllLetters(lang) || lang == "C" || name == "POSIX") {
        lang = "en";
        country = "US";
    }
    // A region with digits is dropped but its language stays: "es_419" gives "es" and an empty
    // region.
    if (!AllLetters(country)) country.clear();
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lang.size() > 15) lang.resize(15);
    if (country.size() > 15) country.resize(15);
    if (language != nullptr) *language = lang;
    if (region != nullptr) *region = country;
}

std::string OS_GetLanguage()
{
    std::string language;
    OS_ParseLocale(LocaleName().c_str(), &language, nullptr);
    return language;
}

std::string OS_GetRegion()
{
    std::string region;
    OS_ParseLocale(LocaleName().c_str(), nullptr, &region);
    return region;
}

std::string OS_GetMachineId()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id)) {
            while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())) != 0) id.pop_back();
            // An empty or overlong first line makes the loop go on to the next path.
            if (!id.empty() && id.size() < 1024) return id;
        }
    }
    return "NOT SUPPORTED";
}

bool OS_IsNetworkConnected()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (const ifaddrs* a = list; a != nullptr && !connected; a = a->ifa_next) {
        if (a->ifa_addr == nullptr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        // One running interface with an IPv4 or IPv6 address is enough, loopback aside. This does
        // not tell whether anything can be reached through it.
        connected = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return connected;
}

namespace {

// One number of a sysfs attribute ("0x1002" or "8573157376"); 0 when the
// file is missing or holds no number.
int64_t ReadAttribute(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text)) return 0;
    const char* start = text.c_str();
    char* end = nullptr;
    // Base 0 takes the base from the prefix, so "0x1002" gives 4098 and plain digits are read as
    // decimal.
    const long long value = std::strtoll(start, &end, 0);
    return end != start && value > 0 ? value : 0;
}

// N of a "cardN" entry (connectors are "cardN-NAME"), -1 for other names.
int32_t CardNumber(const std::string& name)
{
    // At most nine characters leave room for five digits, so the number below cannot overflow.
    if (name.size() < 5 || name.size() > 9 || name.compare(0, 4, "card") != 0) return -1;
    int32_t n = 0;
    for (size_t i = 4; i < name.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

} // namespace

OS_VideoAdapter OS_GetVideoAdapter(const char* drmFolder)
{
    namespace fs = std::filesystem;
    OS_VideoAdapter adapter;
    std::error_code error;
    fs::path device;
    int32_t lowest = -1;
    // The error-code forms end the loop quietly when the folder is missing or cannot be read,
    // where the plain forms would throw.
    for (fs::directory_iterator it(drmFolder != nullptr ? drmFolder : "", error), end; !error && it != end;
         it.increment(error)) {
        const int32_t n = CardNumber(it->path().filename().string());
        std::error_code missing;
        // Folder entries come in no fixed order, so the lowest card number is sought. With card1
        // and card0 both having a vendor file, card0 is taken whichever comes first.
        if (n < 0 || (lowest >= 0 && n >= lowest) || !fs::exists(it->path() / "device" / "vendor", missing)) continue;
        lowest = n;
        device = it->path() / "device";
    }
    if (lowest < 0) return adapter;
    adapter.vendorId = ReadAttribute(device / "vendor");
    adapter.deviceId = ReadAttribute(device / "device");
    // The device id goes above the low 16 bits and the vendor id into them: 0x0b36 and 0x1002 give
    // 0x0b361002.
    adapter.subsysId = ReadAttribute(device / "subsystem_device") * 65536 + ReadAttribute(device / "subsystem_vendor");
    adapter.revision = ReadAttribute(device / "revision");
    adapter.dedicatedVideoMemory = ReadAttribute(device / "mem_info_vram_total");
    adapter.sharedSystemMemory = ReadAttribute(device / "mem_info_gtt_total");
    return adapter;
}

void OS_RegisterPauseEvent() { PausePending = true; }

// Meant to run once per frame. An event makes the state paused at the next update, and the first
// update without a new event ends it; events registered between two updates count as one.
void OS_UpdatePauseState()
{
    if (PausePending) {
        PausePending = false;
        if (!Paused) DebugConsole.Output("Pause event has been registered for this frame\n");
        Paused = true;
    } else if (Paused) {
        Paused = false;
        DebugConsole.Output("Pause event has been unregistered\n");
    }
}

bool OS_IsPaused() { return Paused; }
