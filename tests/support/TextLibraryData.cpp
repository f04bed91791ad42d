/*
 * Turns a test's description of the text library into a JSON manifest, hands it with a cut-down
 * copy of the code fragment to Manifest_Parse, and gives back the resulting project.
 * TextLibrary_Project does the building and keeps finished projects in a map that lasts as long as
 * the program, so a later call with an equal description skips the parse. TextLibrary_AddTo goes
 * through it and then moves chosen parts into a fixture's project. The map has no lock, so calls
 * must not overlap between threads.
 */
#include "tests/support/TextLibraryData.h"

#include <json-c/json.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "tools/datawin/Manifest.h"

namespace game_test {

namespace {

// Escapes the quote and the backslash only, so a"b becomes "a\"b"; the text must hold no control
// characters, which JSON does not allow bare inside a string.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string ShaderJson(const std::string& name, const std::string& vertex, const std::string& pixel)
{
    return "{\"name\": " + Quoted(name) + ", \"vertex\": " + Quoted(vertex) + ", \"pixel\": " + Quoted(pixel) + "}";
}

// The fragment with the code list and scripts of every unit and, as global
// initialisation, the text library's bodies only; object events are left
// out (a test's objects are its own).
std::string LibraryFragment(const TextLibraryData& data, const std::string& folder, std::string* error)
{
    json_object* fragment = json_object_from_file(data.codeFragment.c_str());
    if (fragment == nullptr) {
        *error = "cannot read " + data.codeFragment;
        return std::string();
    }
    json_object_object_del(fragment, "events");
    json_object* code = json_object_object_get(fragment, "code");
    json_object* init = json_object_object_get(fragment, "global_init");
    json_object* kept = json_object_new_array();
    // With startUp off the loop never runs and the list stays empty, which still replaces the
    // fragment's own below. The null test has to come before the length is asked.
    for (size_t i = 0; data.startUp && init != nullptr && i < json_object_array_length(init); ++i) {
        const int32_t index = json_object_get_int(json_object_array_get_idx(init, i));
        json_object* unit = json_object_array_get_idx(code, static_cast<size_t>(index));
        const std::string name = json_object_get_string(json_object_object_get(unit, "name"));
        const bool library = name.find("dozadovi") != std::string::npos;
        // Without build, the one unit named here is passed over and the other library bodies keep
        // their order.
        if (library && (data.build || name != "qvl_GlobalScript___dozadovi_system")) {
            // A fresh number is added because the array takes ownership of what it is given, while
            // the element read above still belongs to the old list.
            json_object_array_add(kept, json_object_new_int(index));
        }
    }
    // Adding under an existing key releases the old list, so init must not be used from here on.
    // The fragment now owns kept, and the one put below frees both.
    json_object_object_add(fragment, "global_init", kept);
    const std::string path = folder + "/text_library_fragment.json";
    json_object_to_file_ext(path.c_str(), fragment, JSON_C_TO_STRING_PLAIN);
    json_object_put(fragment);
    return path;
}

} // namespace

TextLibraryFont TextLibrary_Font(const std::string& name)
{
    TextLibraryFont font;
    font.name = name;
    font.file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return font;
}

bool TextLibrary_Project(const TextLibraryData& data, const std::string& folder, GameDataProject* out,
                         std::string* error)
{
    const std::string shaders = data.contentDir + "/shaders/";
    const std::string vertex = shaders + "passthrough.vsh";
    // Slots 0 to 16 stay null, 17 to 24 take the bake shaders and 25 the text shader.
    std::vector<std::string> table(26, "null");
    const char* bakes[] = {"outline_and_shadow_4dir", "outline_and_shadow_8dir_2px", "outline_and_shadow_8dir",
                           "outline_and_shadow_none", "outline_4dir", "outline_8dir_2px", "outline_8dir", "shadow"};
    // The order of the names fixes the indices: i = 0 puts shd_bake_outline_and_shadow_4dir at 17,
    // i = 7 puts shd_bake_shadow at 24.
    for (int i = 0; i < 8; ++i) {
        table[17 + i] = ShaderJson(std::string("shd_bake_") + bakes[i], vertex, shaders + "bake_" + bakes[i] + ".fsh");
    }
    table[25] = ShaderJson("__dozadovi_text_shader", shaders + "text.vsh", shaders + "text.fsh");
    for (const TextLibraryShader& shader : data.shaders) {
        const size_t at = static_cast<size_t>(shader.index);
        // An index inside the table replaces that entry; one beyond it grows the table, so index
        // 30 gives 31 entries with 26 to 29 null.
        if (table.size() <= at) table.resize(at + 1, "null");
        table[at] = ShaderJson(shader.name, vertex, shader.pixelFile);
    }

    std::string fonts, tags;
    bool withTexts = false;
    for (size_t i = 0; i < data.fonts.size(); ++i) {
        const TextLibraryFont& f = data.fonts[i];
        // The std::string in the middle makes the + join text; two bare literals could not be
        // added.
        fonts += (i == 0 ? "" : ",\n") + std::string("{\"name\": ") + Quoted(f.name) + ", \"file\": " + Quoted(f.file) +
                 ", \"size\": " + std::to_string(f.size) + ", \"first\": " + std::to_string(f.first) +
                 ", \"last\": " + std::to_string(f.last) + ", \"sdf_spread\": " + std::to_string(f.sdfSpread);
        if (!f.ranges.empty()) {
            std::string ranges;
            for (const auto& [from, to] : f.ranges) {
                // Ranges 32..126 and 160..255 come out as [32, 126], [160, 255], and the line
                // after the loop adds the outer brackets.
                ranges += (ranges.empty() ? "[" : ", [") + std::to_string(from) + ", " + std::to_string(to) + "]";
            }
            fonts += ", \"ranges\": [" + ranges + "]";
        }
        if (!f.texts.empty()) {
            // Goes in unquoted, since it is JSON already.
            fonts += ", \"texts\": " + f.texts;
            withTexts = true;
        }
        if (!f.fallback.empty()) fonts += ", \"fallback\": " + Quoted(f.fallback);
        fonts += "}";
        if (f.tags.empty()) continue;
        std::string list;
        for (const std::string& tag : f.tags) list += (list.empty() ? "" : ", ") + Quoted(tag);
        // The tag entry points to its font by position in data.fonts, so it must use i even when
        // earlier fonts had no tags.
        tags += (tags.empty() ? "" : ",\n") + std::string("{\"kind\": 6, \"index\": ") + std::to_string(i) +
                ", \"tags\": [" + list + "]}";
    }
    for (const std::string& tag : data.tags) tags += (tags.empty() ? "" : ",\n") + tag;
    std::string sprites, sounds;
    for (const std::string& s : data.sprites) sprites += (sprites.empty() ? "" : ",\n") + s;
    for (const std::string& s : data.sounds) sounds += (sounds.empty() ? "" : ",\n") + s;
    std::string groups, shaderList;
    for (const std::string& g : data.textureGroups) groups += (groups.empty() ? "" : ",\n") + g;
    for (const std::string& s : table) shaderList += (shaderList.empty() ? "" : ",\n") + s;

    const std::string manifest = "{\"general\": {\"version\": 17, \"game_name\": \"text_library\", \"fps\": 60, "
                                 "\"room_order\": [0]},\n\"shaders\": [" +
                                 shaderList + "],\n\"fonts\": [" + fonts + "],\n\"tags\": [" + tags +
                                 "],\n\"texture_groups\": [" + groups + "]" +
                                 (sprites.empty() ? "" : ",\n\"sprites\": [" + sprites + "]") +
                                 (sounds.empty() ? "" : ",\n\"sounds\": [" + sounds + "]") + "}";
    // The builder renders every font and reads every shader and the code
    // fragment: in a program whose tests each start a game of their own,
    // that was a third of a test's time, the same each time. What it made
    // is kept for the program's later tests that describe the same library.
    // Sprites and sounds are read from the test's own folder, so a library
    // with any is built each time.
    using Key = std::tuple<std::string, std::string, bool, bool>;
    static std::map<Key, GameDataProject> built;
    const bool keep = data.sprites.empty() && data.sounds.empty();
    // startUp and build change only the fragment, not the manifest text, so the key has to carry
    // them itself. The fragment counts by its path, not its contents.
    const Key key{manifest, data.codeFragment, data.startUp, data.build};
    if (keep) {
        const auto found = built.find(key);
        // A hit returns before anything is written, so the folder then gets neither the
        // localisation table nor the fragment.
        if (found != built.end()) {
            *out = found->second;
            return true;
        }
    }
    // The builder reads the texts' table beside the manifest.
    if (withTexts) {
        std::error_code failed;
        std::filesystem::copy_file(data.contentDir + "/localization.csv", folder + "/localization.csv",
                                   std::filesystem::copy_options::overwrite_existing, failed);
        if (failed) {
            *error = "cannot copy the localisation table: " + failed.message();
            return false;
        }
    }
    ManifestOptions options;
    options.codeFragment = LibraryFragment(data, folder, error);
    if (options.codeFragment.empty()) return false;
    if (!Manifest_Parse(manifest, folder, out, error, options)) return false;
    // Reached only after a successful parse, so a failed build is tried afresh next time.
    if (keep) built.emplace(key, *out);
    return true;
}

bool TextLibrary_AddTo(const TextLibraryData& data, const std::string& folder, GameDataProject* project,
                       std::string* error)
{
    // Built apart first, so a failure leaves the fixture's project as it was.
    GameDataProject library;
    if (!TextLibrary_Project(data, folder, &library, error)) return false;
    // These assignments replace the fixture's own lists rather than extend them; the library's
    // sprites and sounds are not carried over.
    project->shaders = library.shaders;
    project->fonts = library.fonts;
    project->textures = library.textures;
    project->texturePageEntries = library.texturePageEntries;
    project->tags = library.tags;
    project->textureGroups = library.textureGroups;
    // A project may have no script list at all; an empty one is made so that it can be read and
    // appended to below.
    if (!project->scripts) project->scripts.emplace();
    std::set<std::string> present;
    for (const ScriptChunkScript& script : *project->scripts) present.insert(script.name);
    for (const ScriptChunkScript& script : library.scripts.value_or(std::vector<ScriptChunkScript>{})) {
        const bool library_unit = script.name.find("dozadovi") != std::string::npos;
        // A script the fixture already has under the same name wins, and scripts outside the
        // library are left out.
        if (library_unit && present.count(script.name) == 0) project->scripts->push_back(script);
    }
    return true;
}

} // namespace game_test
