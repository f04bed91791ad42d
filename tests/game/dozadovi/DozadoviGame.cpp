#include "tests/game/dozadovi/DozadoviGame.h"

#include <json-c/json.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Object/Instance.h"
#include "tools/datawin/Manifest.h"

namespace dozadovi_test {

namespace {

const std::string kShaders = LH_CONTENT_DIR "/shaders/";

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

// The game's code fragment with only what a data file of the test takes:
// the code list and scripts of every unit, and as global initialisation the
// text library's own bodies (in the manifest's order). Object events are
// left out: the test's objects are its own.
std::string LibraryFragment(const std::string& folder, bool buildAtStart)
{
    json_object* fragment = json_object_from_file(LH_CODE_FRAGMENT);
    EXPECT_NE(fragment, nullptr) << "cannot read " << LH_CODE_FRAGMENT;
    if (fragment == nullptr) return std::string();
    json_object_object_del(fragment, "events");
    json_object* code = json_object_object_get(fragment, "code");
    json_object* init = json_object_object_get(fragment, "global_init");
    json_object* kept = json_object_new_array();
    for (size_t i = 0; init != nullptr && i < json_object_array_length(init); ++i) {
        const int32_t index = json_object_get_int(json_object_array_get_idx(init, i));
        json_object* unit = json_object_array_get_idx(code, static_cast<size_t>(index));
        const char* name = json_object_get_string(json_object_object_get(unit, "name"));
        const bool library = name != nullptr && std::string(name).find("dozadovi") != std::string::npos;
        if (library && (buildAtStart || std::string(name) != "qvl_GlobalScript___dozadovi_system")) {
            json_object_array_add(kept, json_object_new_int(index));
        }
    }
    json_object_object_add(fragment, "global_init", kept);
    const std::string path = folder + "/code_fragment.json";
    json_object_to_file_ext(path.c_str(), fragment, JSON_C_TO_STRING_PLAIN);
    json_object_put(fragment);
    return path;
}

} // namespace

DozadoviGame::DozadoviGame()
{
    FontSpec fallback;
    fallback.name = "dozadovi_fallback_font";
    fonts_.push_back(fallback);
    AddObject("obj_dozadovi_probe");
    Place("obj_dozadovi_probe", 0, 0);
}

void DozadoviGame::UseTheGamesFonts()
{
    fonts_.clear();
    json_object* table = json_object_from_file(LH_CONTENT_DIR "/fonts.json");
    ASSERT_NE(table, nullptr);
    json_object* list = json_object_object_get(table, "fonts");
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
        json_object* entry = json_object_array_get_idx(list, i);
        auto text = [&](const char* key) { return std::string(json_object_get_string(json_object_object_get(entry, key))); };
        auto number = [&](const char* key, int32_t fallback) {
            json_object* n = json_object_object_get(entry, key);
            return n != nullptr ? json_object_get_int(n) : fallback;
        };
        FontSpec font = Font(text("name"));
        font.file = text("file");
        font.size = json_object_get_double(json_object_object_get(entry, "size"));
        font.first = number("first", 32);
        font.last = number("last", 127);
        font.sdfSpread = number("sdf_spread", 0);
        fonts_.push_back(font);
    }
    json_object_put(table);
    json_object* tags = json_object_from_file(LH_CONTENT_DIR "/tags.json");
    ASSERT_NE(tags, nullptr);
    json_object* entries = json_object_object_get(tags, "tags");
    for (size_t i = 0; i < json_object_array_length(entries); ++i) {
        json_object* entry = json_object_array_get_idx(entries, i);
        if (json_object_get_int(json_object_object_get(entry, "kind")) != 6) continue;
        const size_t index = static_cast<size_t>(json_object_get_int(json_object_object_get(entry, "index")));
        json_object* names = json_object_object_get(entry, "tags");
        for (size_t t = 0; index < fonts_.size() && t < json_object_array_length(names); ++t) {
            fonts_[index].tags.push_back(json_object_get_string(json_object_array_get_idx(names, t)));
        }
    }
    json_object_put(tags);
}

void DozadoviGame::AddTextureGroup(const std::string& name, const std::vector<int32_t>& fonts)
{
    std::string list;
    for (int32_t font : fonts) list += (list.empty() ? "" : ", ") + std::to_string(font);
    textureGroups_.push_back("{\"name\": " + Quoted(name) + ", \"fonts\": [" + list + "]}");
}

void DozadoviGame::SetShader(int32_t index, const std::string& name, const std::string& pixelFile)
{
    shaderOverrides_.push_back(std::to_string(index) + "\n" + name + "\n" + pixelFile);
}

bool DozadoviGame::StartLibrary()
{
    // The game's shader table as far as the library uses it.
    std::vector<std::string> shaders(26, "null");
    const char* bakes[] = {"outline_and_shadow_4dir", "outline_and_shadow_8dir_2px", "outline_and_shadow_8dir",
                           "outline_and_shadow_none", "outline_4dir", "outline_8dir_2px", "outline_8dir", "shadow"};
    for (int i = 0; i < 8; ++i) {
        shaders[17 + i] = ShaderJson(std::string("shd_bake_") + bakes[i], kShaders + "passthrough.vsh",
                                     kShaders + "bake_" + bakes[i] + ".fsh");
    }
    shaders[25] = ShaderJson("__dozadovi_text_shader", kShaders + "passthrough.vsh",
                             breakTextShader_ ? LH_DOZADOVI_DATA "/broken.fsh" : kShaders + "text.fsh");
    for (const std::string& entry : shaderOverrides_) {
        std::istringstream in(entry);
        std::string index, name, pixel;
        std::getline(in, index);
        std::getline(in, name);
        std::getline(in, pixel);
        const size_t at = static_cast<size_t>(std::stoi(index));
        if (shaders.size() <= at) shaders.resize(at + 1, "null");
        shaders[at] = ShaderJson(name, kShaders + "passthrough.vsh", LH_DOZADOVI_DATA "/" + pixel);
    }

    std::string fonts, tags;
    for (size_t i = 0; i < fonts_.size(); ++i) {
        const FontSpec& f = fonts_[i];
        fonts += (i == 0 ? "" : ",\n") + std::string("{\"name\": ") + Quoted(f.name) +
                 ", \"file\": " + Quoted(f.file[0] == '/' ? f.file : kDejaVu + f.file) +
                 ", \"size\": " + std::to_string(f.size) + ", \"first\": " + std::to_string(f.first) +
                 ", \"last\": " + std::to_string(f.last) + ", \"sdf_spread\": " + std::to_string(f.sdfSpread) + "}";
        if (f.tags.empty()) continue;
        std::string list;
        for (const std::string& tag : f.tags) list += (list.empty() ? "" : ", ") + Quoted(tag);
        tags += (tags.empty() ? "" : ",\n") + std::string("{\"kind\": 6, \"index\": ") + std::to_string(i) +
                ", \"tags\": [" + list + "]}";
    }
    std::string groups;
    for (const std::string& g : textureGroups_) groups += (groups.empty() ? "" : ",\n") + g;
    std::string shaderList;
    for (const std::string& s : shaders) shaderList += (shaderList.empty() ? "" : ",\n") + s;

    const std::string manifest = "{\"general\": {\"version\": 17, \"game_name\": \"dozadovi_test\", \"fps\": 60, "
                                 "\"room_order\": [0]},\n\"shaders\": [" +
                                 shaderList + "],\n\"fonts\": [" + fonts + "],\n\"tags\": [" + tags +
                                 "],\n\"texture_groups\": [" + groups + "]}";
    ManifestOptions options;
    options.codeFragment = LibraryFragment(Folder().Path(), buildAtStart_);
    GameDataProject library;
    std::string error;
    if (!Manifest_Parse(manifest, Folder().Path(), &library, &error, options)) {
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
    ClearOutput();
    if (!Start()) return false;
    probe_ = reinterpret_cast<CInstance*>(InstanceOf("obj_dozadovi_probe"));
    EXPECT_NE(probe_, nullptr);
    return probe_ != nullptr;
}

std::string DozadoviGame::BufferBytes(const kit::Value& buffer, int64_t count)
{
    const IBuffer* b = Buffer_GetByIndex(buffer.Int());
    if (b == nullptr || b->m_pData == nullptr) return std::string();
    const size_t n = count < 0 ? b->m_Size : std::min<size_t>(static_cast<size_t>(count), b->m_Size);
    return std::string(reinterpret_cast<const char*>(b->m_pData), n);
}

kit::Value DozadoviGame::System()
{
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
