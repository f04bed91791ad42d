/*
 * Gathers a description of fonts, shaders and texture groups in library_, turns it into project
 * data and starts a game on it. The constructor and the setters write to library_ and the fixture
 * alone; StartLibrary reads library_ once, copies the result into the fixture's project and looks
 * up the probe instance. Changes to library_ therefore have to come before StartLibrary. System,
 * State and Cache go through Run, which uses the probe as self, so they have to come after it.
 */
#include "tests/game/dozadovi/DozadoviGame.h"

#include <json-c/json.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Object/Instance.h"

namespace dozadovi_test {


DozadoviGame::DozadoviGame()
{
    library_.contentDir = LH_CONTENT_DIR;
    library_.codeFragment = LH_CODE_FRAGMENT;
    // Pushed first, so it takes index 0 and the first AddFont gets index 1. AddTextureGroup takes
    // these same indices.
    library_.fonts.push_back(Font("dozadovi_fallback_font"));
    AddObject("obj_dozadovi_probe");
    // The placed instance is the one StartLibrary finds by object name once the game runs.
    Place("obj_dozadovi_probe", 0, 0);
}

// Clears the list first, so the fallback font and fonts added earlier are gone; a test's own
// AddFont calls belong after this one. A failed ASSERT_NE returns from this method only, and the
// caller carries on.
void DozadoviGame::UseTheGamesFonts()
{
    std::vector<FontSpec>& fonts = library_.fonts;
    fonts.clear();
    json_object* table = json_object_from_file(LH_CONTENT_DIR "/fonts.json");
    ASSERT_NE(table, nullptr);
    json_object* list = json_object_object_get(table, "fonts");
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
        json_object* entry = json_object_array_get_idx(list, i);
        // There is no default here: name and file have to be present in each entry. The optional
        // fallback key is looked up before text is called for it.
        auto text = [&](const char* key) { return std::string(json_object_get_string(json_object_object_get(entry, key))); };
        auto number = [&](const char* key, int32_t fallback) {
            json_object* n = json_object_object_get(entry, key);
            return n != nullptr ? json_object_get_int(n) : fallback;
        };
        FontSpec font = Font(text("name"));
        font.file = text("file");
        font.size = json_object_get_double(json_object_object_get(entry, "size"));
        // An entry without the three optional numbers gets 32, 127 and 0.
        font.first = number("first", 32);
        font.last = number("last", 127);
        font.sdfSpread = number("sdf_spread", 0);
        if (json_object* texts = json_object_object_get(entry, "texts")) font.texts = json_object_to_json_string(texts);
        if (json_object_object_get(entry, "fallback") != nullptr) font.fallback = text("fallback");
        fonts.push_back(font);
    }
    // Releases the whole tree. The list and its entries are borrowed from it, so this has to wait
    // until the loop is done.
    json_object_put(table);
    json_object* tags = json_object_from_file(LH_CONTENT_DIR "/tags.json");
    ASSERT_NE(tags, nullptr);
    json_object* entries = json_object_object_get(tags, "tags");
    for (size_t i = 0; i < json_object_array_length(entries); ++i) {
        json_object* entry = json_object_array_get_idx(entries, i);
        // Only entries of kind 6 are used; their index is a position in the font list just filled,
        // so the fonts have to be loaded first.
        if (json_object_get_int(json_object_object_get(entry, "kind")) != 6) continue;
        const size_t index = static_cast<size_t>(json_object_get_int(json_object_object_get(entry, "index")));
        json_object* names = json_object_object_get(entry, "tags");
        // The index is tested in the loop condition, so an entry beyond the list adds nothing. A
        // negative index turns into a huge size_t and is skipped in the same way.
        for (size_t t = 0; index < fonts.size() && t < json_object_array_length(names); ++t) {
            fonts[index].tags.push_back(json_object_get_string(json_object_array_get_idx(names, t)));
        }
    }
    json_object_put(tags);
}

void DozadoviGame::AddTextureGroup(const std::string& name, const std::vector<int32_t>& fonts)
{
    std::string list;
    // The separator is left out while the list is empty: fonts {1, 3} become "1, 3", and the group
    // ends with "fonts": [1, 3]. The group's name is inserted as it stands, so it must need no
    // JSON escaping.
    for (int32_t font : fonts) list += (list.empty() ? "" : ", ") + std::to_string(font);
    library_.textureGroups.push_back("{\"name\": \"" + name + "\", \"fonts\": [" + list + "]}");
}

void DozadoviGame::SetShader(int32_t index, const std::string& name, const std::string& pixelFile)
{
    library_.shaders.push_back({index, name, LH_DOZADOVI_DATA "/" + pixelFile});
}

bool DozadoviGame::StartLibrary()
{
    // Built into a project of its own, from which only the library's parts are copied, so the
    // other fields of the fixture's project stay as they were.
    GameDataProject library;
    std::string error;
    if (!game_test::TextLibrary_Project(library_, Folder().Path(), &library, &error)) {
        ADD_FAILURE() << "the library's data did not build: " << error;
        return false;
    }
    GameDataProject& project = Project();
    project.code = library.code;
    project.scripts = library.scripts;
    project.globalInit = library.globalInit;
    project.shaders = library.shaders;
    project.fonts = library.fonts;
    project.textures = library.textures;
    project.texturePageEntries = library.texturePageEntries;
    project.tags = library.tags;
    project.textureGroups = library.textureGroups;
    // Sprites and sounds replace the fixture's only when the library data has them. The audio
    // groups, audio data and side files travel with the sounds.
    if (library.sprites) project.sprites = library.sprites;
    if (library.sounds) {
        project.sounds = library.sounds;
        project.audioGroups = library.audioGroups;
        project.audioData = library.audioData;
        project.sideFiles = library.sideFiles;
    }
    // Cleared just before Start, so Output() still holds what the global initialisation prints.
    ClearOutput();
    if (!Start()) return false;
    probe_ = InstanceOf("obj_dozadovi_probe");
    EXPECT_NE(probe_, nullptr);
    return probe_ != nullptr;
}

std::string DozadoviGame::BufferBytes(const kit::Value& buffer, int64_t count)
{
    const IBuffer* b = Buffer_GetByIndex(buffer.Int());
    if (b == nullptr || b->m_pData == nullptr) return std::string();
    // A negative count takes the whole buffer and a larger one is cut to its size: 100 asked of 16
    // bytes gives 16. A missing buffer gives an empty string, the same as a count of 0.
    const size_t n = count < 0 ? b->m_Size : std::min<size_t>(static_cast<size_t>(count), b->m_Size);
    return std::string(reinterpret_cast<const char*>(b->m_pData), n);
}

kit::Value DozadoviGame::System()
{
    // Run returns nothing, so the result leaves the body through the captured variable.
    kit::Value out;
    Run([&] { out = game::__dozadovi_system(); });
    return out;
}

kit::Value DozadoviGame::State()
{
    kit::Value out;
    Run([&] { out = game::__dozadovi_system()[game::dz::__state]; });
    return out;
}

kit::Value DozadoviGame::Cache()
{
    kit::Value out;
    Run([&] { out = game::__dozadovi_system()[game::dz::__cache_state]; });
    return out;
}

} // namespace dozadovi_test
