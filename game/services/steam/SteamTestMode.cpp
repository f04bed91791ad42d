// Reading the Steam stand-in's test settings (see SteamTestMode.h).

#include "game/services/steam/SteamTestMode.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ReadFlag(std::string_view value, bool* out)
{
    if (value == "0" || value == "1") {
        *out = value == "1";
        return true;
    }
    return false;
}

bool ReadAppId(std::string_view value, uint32_t* out)
{
    // Digits only: from_chars alone would take a leading '-' for unsigned
    // types as an error but accept "12abc" up to the letters.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) return false;
    uint32_t id = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), id);
    if (error != std::errc() || end != value.data() + value.size()) return false;
    *out = id;
    return true;
}

// A decimal integer, with an optional leading '-', and nothing else.
bool ReadInteger(std::string_view value, int64_t* out)
{
    const std::string_view digits = !value.empty() && value.front() == '-' ? value.substr(1) : value;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return false;
    *out = number;
    return true;
}

// A finite decimal number, and nothing else.
bool ReadNumber(std::string_view value, double* out)
{
    if (value.empty()) return false;
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) return false;
    *out = number;
    return true;
}

void Report(std::vector<std::string>* errors, std::string text)
{
    if (errors != nullptr) errors->push_back(std::move(text));
}

} // namespace

SteamTestSettings SteamTestSettings_Parse(const char* text, std::vector<std::string>* errors)
{
    SteamTestSettings settings;
    if (text == nullptr || *text == '\0') return settings;
    settings.testMode = true;

    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view piece = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (piece.empty()) continue;

        const size_t equals = piece.find('=');
        if (equals == std::string_view::npos) {
            Report(errors, "setting \"" + std::string(piece) + "\" is not of the form name=value");
            continue;
        }
        const std::string_view name = Trim(piece.substr(0, equals));
        const std::string_view value = Trim(piece.substr(equals + 1));
        bool read = true;
        const char* expected = "";
        if (name == "initialised") {
            read = ReadFlag(value, &settings.initialised);
            expected = "0 or 1";
        } else if (name == "deck") {
            read = ReadFlag(value, &settings.deck);
            expected = "0 or 1";
        } else if (name == "app_id") {
            read = ReadAppId(value, &settings.appId);
            expected = "a decimal number from 0 to 4294967295";
        } else if (name == "steam_input") {
            read = ReadFlag(value, &settings.steamInput);
            expected = "0 or 1";
        } else if (name == "trigger_result") {
            read = ReadFlag(value, &settings.triggerResult);
            expected = "0 or 1";
        } else if (name == "language") {
            settings.language = std::string(value);
        } else if (name == "raise") {
            settings.raise = std::string(value);
        } else {
            Report(errors, "unknown setting \"" + std::string(name) + "\"");
            continue;
        }
        if (!read) {
            Report(errors, "setting " + std::string(name) + "=\"" + std::string(value) + "\" is not " + expected);
        }
    }
    return settings;
}

std::vector<SteamTestController> SteamTestControllers_Parse(const char* text, std::vector<std::string>* errors)
{
    std::vector<SteamTestController> controllers;
    if (text == nullptr) return controllers;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view entry = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        if (entry.empty()) continue;

        const size_t first = entry.find(':');
        const size_t second = first == std::string_view::npos ? first : entry.find(':', first + 1);
        SteamTestController controller;
        const bool read = second != std::string_view::npos && entry.find(':', second + 1) == std::string_view::npos &&
                          ReadInteger(entry.substr(0, first), &controller.handle) &&
                          ReadInteger(entry.substr(first + 1, second - first - 1), &controller.gamepadIndex) &&
                          ReadInteger(entry.substr(second + 1), &controller.inputType);
        if (!read) {
            Report(errors, "controller \"" + std::string(entry) + "\" is not of the form handle:index:type");
            continue;
        }
        controllers.push_back(controller);
    }
    return controllers;
}

std::vector<SteamTestMotion> SteamTestMotion_Parse(const char* text, std::vector<std::string>* errors)
{
    std::vector<SteamTestMotion> motions;
    if (text == nullptr) return motions;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view entry = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        if (entry.empty()) continue;

        SteamTestMotion motion;
        const size_t colon = entry.find(':');
        bool read = colon != std::string_view::npos && ReadInteger(entry.substr(0, colon), &motion.handle);
        std::string_view data = read ? entry.substr(colon + 1) : std::string_view();
        if (read && data != "none") {
            double values[7];
            int count = 0;
            while (read && count < 7) {
                const size_t comma = data.find(',');
                read = ReadNumber(data.substr(0, comma), &values[count]);
                ++count;
                data = comma == std::string_view::npos ? std::string_view() : data.substr(comma + 1);
                if (comma == std::string_view::npos && count < 7) read = false;
            }
            read = read && data.empty();
            if (read) {
                motion.hasData = true;
                for (int i = 0; i < 3; ++i) motion.accel[i] = values[i];
                for (int i = 0; i < 4; ++i) motion.quat[i] = values[3 + i];
            }
        }
        if (!read) {
            Report(errors, "motion \"" + std::string(entry) +
                               "\" is not of the form handle:ax,ay,az,qx,qy,qz,qw or handle:none");
            continue;
        }
        motions.push_back(motion);
    }
    return motions;
}
