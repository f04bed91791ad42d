/*
 * Turns tables of asset names into the text of a C++ header, one constant per non-empty name with
 * the name's index as its value. The text grows in a local string and is handed over only at the
 * end, so a refused name sets the error and leaves the caller's header as it was.
 */
#include "tools/content/AssetIds.h"

#include <set>

namespace {

bool IsIdentifier(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

} // namespace

bool AssetIds_Header(const std::vector<AssetIdTable>& tables, std::string* header, std::string* error)
{
    std::string out = "#pragma once\n"
                      "// Generated from the game's content tables (content/) by lh_content_gen: one\n"
                      "// constant per named asset, at its index in its table. Not to be edited.\n\n"
                      "#include \"game/kit/AssetRef.h\"\n\n"
                      "namespace game {\n";
    // One set for all the tables, since their constants share a namespace and would clash even
    // with different types.
    std::set<std::string> seen;
    for (const AssetIdTable& table : tables) {
        out += "\n";
        for (size_t i = 0; i < table.names.size(); ++i) {
            const std::string& name = table.names[i];
            // An unnamed entry still uses up its index: a, an empty name and b give a{0} and b{2}.
            if (name.empty()) continue;
            if (!IsIdentifier(name)) {
                *error = "the " + table.type + " \"" + name + "\" (index " + std::to_string(i) + ") is no C++ name";
                return false;
            }
            if (!seen.insert(name).second) {
                *error = "\"" + name + "\" names two assets";
                return false;
            }
            out += "inline constexpr kit::" + table.type + " " + name + "{" + std::to_string(i) + "};\n";
        }
    }
    out += "\n} // namespace game\n";
    *header = std::move(out);
    return true;
}
