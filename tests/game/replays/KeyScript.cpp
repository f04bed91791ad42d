/*
 * Turns a key script's text into key changes in frame order plus an end frame, and turns key codes
 * back into script names. Both directions use the one table, so a key added there can be read and
 * written alike. Parsing goes line by line and stops at the first fault, leaving in the script
 * what came before it, so the result is complete only when the parse returns true.
 */
#include "tests/game/replays/KeyScript.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace replay_test {

namespace key_script {

const std::map<std::string, int32_t> kKeys = {{"left", 37}, {"up", 38}, {"right", 39},
                                              {"down", 40}, {"x", 88},  {"z", 90},
                                              {"escape", 27}, {"backspace", 8}};

} // namespace key_script

using namespace key_script;

bool KeyScript_Parse(const std::string& text, KeyScript* script, std::string* error)
{
    *script = KeyScript{};
    int64_t last = 0;
    int number = 0;
    std::istringstream lines(text);
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. Blank and comment lines
        // are skipped below but still counted, so a fault names the text's own line.
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string frameText, key, action, extra;
        if (!(in >> frameText)) continue;
        auto fail = [&](const std::string& why) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (script->end >= 0) return fail("nothing may follow the end");
        char* stop = nullptr;
        const long long frame = std::strtoll(frameText.c_str(), &stop, 10);
        // strtoll stops at the first character it cannot read: "12a" leaves stop at 'a' and is
        // refused.
        if (*stop != '\0' || frame < 0) return fail("\"" + frameText + "\" is not a frame");
        // Equal frames pass, so several keys can change in one frame.
        if (frame < last) return fail("frame " + frameText + " comes before frame " + std::to_string(last));
        last = frame;
        in >> key;
        if (key == "end") {
            if (in >> extra) return fail("the end takes nothing more");
            script->end = frame;
            continue;
        }
        const auto found = kKeys.find(key);
        if (found == kKeys.end()) return fail("no key \"" + key + "\"");
        if (!(in >> action) || (action != "down" && action != "up") || (in >> extra)) {
            return fail("a key goes \"down\" or \"up\"");
        }
        script->changes.push_back({frame, found->second, action == "down"});
    }
    if (script->end < 0) {
        *error = "the script has no end";
        return false;
    }
    return true;
}

std::string KeyScript_KeyName(int32_t key)
{
    for (const auto& [name, code] : kKeys) {
        if (code == key) return name;
    }
    return "";
}

} // namespace replay_test
