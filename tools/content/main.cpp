// lh_content_gen: the generated side of the game's content.
//
//   lh_content_gen assets <content folder> <output folder>
//       draws every sprite and tile sheet (PNG) and makes every sound (WAV,
//       or Ogg for music) whose recipe (the "art" of its table entry) the
//       content tables give, into the output folder under the entry's file
//       name. Each output keeps its recipe beside it (<file>.recipe): an
//       output whose recipe is unchanged is not made again, so a changed
//       recipe rebuilds alone.
//   lh_content_gen ids <content folder> <header>
//       writes the asset constants (gen/AssetIds.h); the file is left as it
//       is when its text is unchanged.
//   lh_content_gen localization <content folder> <output file>
//       checks the localisation table (localization.csv, LocalisationFile.h)
//       and copies it to the output file, which lies beside data.win, where
//       the game looks for it.
//
// The tables are the files that the content's manifest.json includes.
// Prints what it did and how long it took; exits 1 with a message naming
// the file and the entry on a bad table.

#include <json-c/json.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/content/AssetIds.h"
#include "tools/content/LocalisationFile.h"
#include "tools/content/SoundArt.h"
#include "tools/content/SpriteArt.h"
#include "tools/datafile/ImageEncoder.h"
#include "tools/datawin/ContentTables.h"

namespace {

// Bumped when a shape or a sound changes, so every output is made again.
constexpr const char* ArtVersion = "2";

class GenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owns a parsed file.
struct Json {
    json_object* value = nullptr;
    Json() = default;
    Json(Json&& o) noexcept : value(o.value) { o.value = nullptr; }
    Json(const Json&) = delete;
    ~Json() { json_object_put(value); }
};

json_object* Member(json_object* object, const char* key)
{
    json_object* member = nullptr;
    return object != nullptr && json_object_get_type(object) == json_type_object &&
                   json_object_object_get_ex(object, key, &member)
               ? member
               : nullptr;
}

std::string Text(json_object* v) { return v != nullptr && json_object_get_type(v) == json_type_string ? json_object_get_string(v) : ""; }

Json Read(const std::string& path)
{
    std::string error;
    Json doc;
    doc.value = ContentTables_ReadJson(path, &error);
    if (doc.value == nullptr) throw GenError(error);
    return doc;
}

// The manifest and the table files it includes, each with its path.
struct Tables {
    std::string folder;
    std::vector<std::pair<std::string, Json>> files;

    // Every array under key, with the file that holds it.
    std::vector<std::pair<const std::string*, json_object*>> Lists(const char* key) const
    {
        std::vector<std::pair<const std::string*, json_object*>> lists;
        for (const auto& [path, doc] : files) {
            json_object* list = Member(doc.value, key);
            if (list != nullptr && json_object_get_type(list) == json_type_array) lists.emplace_back(&path, list);
        }
        return lists;
    }
};

Tables ReadTables(const std::string& folder)
{
    Tables tables;
    tables.folder = folder;
    const std::string manifest = folder + "/manifest.json";
    tables.files.emplace_back(manifest, Read(manifest));
    json_object* include = Member(tables.files.front().second.value, "include");
    const size_t count = include != nullptr && json_object_get_type(include) == json_type_array ? json_object_array_length(include) : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string name = Text(json_object_array_get_idx(include, i));
        if (name.empty()) throw GenError(manifest + ": include[" + std::to_string(i) + "]: expected a file name");
        const std::string path = folder + "/" + name;
        tables.files.emplace_back(path, Read(path));
    }
    return tables;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes beside the target and renames over it, so a stopped run leaves no
// half file.
void WriteWhole(const std::string& path, const void* data, size_t size)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) throw GenError("cannot write \"" + temporary + "\"");
    }
    std::filesystem::rename(temporary, path);
}

int32_t IntOf(json_object* v, int32_t fallback)
{
    return v != nullptr && json_object_get_type(v) == json_type_int ? json_object_get_int(v) : fallback;
}

struct Counts {
    size_t made = 0, kept = 0;
};

// One output: made when its recipe text differs from the one kept beside it.
template <typename Make>
void Output(const std::string& path, const std::string& recipe, Counts* counts, Make make)
{
    const std::string stamp = path + ".recipe";
    if (std::filesystem::exists(path) && ReadWhole(stamp) == recipe) {
        ++counts->kept;
        return;
    }
    const std::vector<uint8_t> bytes = make();
    WriteWhole(path, bytes.data(), bytes.size());
    WriteWhole(stamp, recipe.data(), recipe.size());
    ++counts->made;
}

void Images(const Tables& tables, const char* key, const std::string& out, Counts* counts)
{
    for (const auto& [file, list] : tables.Lists(key)) {
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* entry = json_object_array_get_idx(list, i);
            json_object* art = Member(entry, "art");
            if (art == nullptr) continue;
            const std::string where = *file + ": " + key + "[" + std::to_string(i) + "]";
            SpriteRecipe recipe;
            recipe.name = Text(Member(entry, "name"));
            recipe.shape = Text(Member(art, "shape"));
            json_object* size = Member(art, "size");
            if (size == nullptr || json_object_get_type(size) != json_type_array || json_object_array_length(size) != 2)
                throw GenError(where + ".art.size: expected [width, height]");
            recipe.width = IntOf(json_object_array_get_idx(size, 0), 0);
            recipe.height = IntOf(json_object_array_get_idx(size, 1), 0);
            recipe.frames = IntOf(Member(entry, "frames"), 1);
            recipe.glyph = Text(Member(art, "glyph"));
            recipe.label = Text(Member(art, "label"));
            const std::string name = Text(Member(entry, "file"));
            if (name.empty()) throw GenError(where + ".file: a drawn image needs its file name");
            if (recipe.name.empty()) recipe.name = name;
            const std::string text = std::string(ArtVersion) + " image " + recipe.name + " " + recipe.shape + " " +
                                     std::to_string(recipe.width) + "x" + std::to_string(recipe.height) + " x" +
                                     std::to_string(recipe.frames) + (recipe.glyph.empty() ? "" : " " + recipe.glyph) +
                                     (recipe.label.empty() ? "" : " label " + recipe.label) + "\n";
            Output(out + "/" + name, text, counts, [&] {
                std::vector<uint8_t> rgba;
                int32_t width = 0;
                if (!SpriteArt_Draw(recipe, &rgba, &width))
                    throw GenError(where + ".art: cannot draw \"" + recipe.shape + "\" at that size");
                return ImageEncoder_Png(rgba, static_cast<uint32_t>(width), static_cast<uint32_t>(recipe.height));
            });
        }
    }
}

void Sounds(const Tables& tables, const std::string& out, Counts* counts)
{
    for (const auto& [file, list] : tables.Lists("sounds")) {
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* entry = json_object_array_get_idx(list, i);
            json_object* art = Member(entry, "art");
            if (art == nullptr) continue;
            const std::string where = *file + ": sounds[" + std::to_string(i) + "]";
            SoundRecipe recipe;
            recipe.name = Text(Member(entry, "name"));
            recipe.kind = Text(Member(art, "kind"));
            recipe.note = IntOf(Member(art, "note"), 0);
            json_object* longNote = Member(art, "long");
            recipe.longNote = longNote != nullptr && json_object_get_boolean(longNote) != 0;
            recipe.seconds = IntOf(Member(art, "seconds"), 0);
            const std::string name = Text(Member(entry, "file"));
            if (name.empty()) throw GenError(where + ".file: a made sound needs its file name");
            // Appended piece by piece: GCC 12 at -O3 misreads a temporary
            // " " + to_string(...) as an overlapping copy.
            std::string text = std::string(ArtVersion) + " sound " + recipe.name + " " + recipe.kind + " " +
                               std::to_string(recipe.note) + (recipe.longNote ? " long" : "");
            if (recipe.seconds > 0) {
                text += ' ';
                text += std::to_string(recipe.seconds);
                text += " s";
            }
            text += '\n';
            Output(out + "/" + name, text, counts, [&] {
                std::vector<uint8_t> bytes;
                if (!SoundArt_Make(recipe, &bytes)) throw GenError(where + ".art.kind: no sound of kind \"" + recipe.kind + "\"");
                return bytes;
            });
        }
    }
}

// Names by index of one table; rooms given as room files take the name
// from the file.
std::vector<std::string> Names(const Tables& tables, const char* key)
{
    std::vector<std::string> names;
    for (const auto& [file, list] : tables.Lists(key)) {
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* entry = json_object_array_get_idx(list, i);
            if (entry != nullptr && json_object_get_type(entry) == json_type_string) {
                const Json room = Read(tables.folder + "/" + json_object_get_string(entry));
                names.push_back(Text(Member(room.value, "name")));
            } else {
                names.push_back(Text(Member(entry, "name")));
            }
        }
    }
    return names;
}

int Ids(const std::string& folder, const std::string& header)
{
    const Tables tables = ReadTables(folder);
    const std::pair<const char*, const char*> kinds[] = {
        {"objects", "ObjectAsset"}, {"sprites", "SpriteAsset"},   {"sounds", "SoundAsset"},
        {"rooms", "RoomAsset"},     {"paths", "PathAsset"},       {"scripts", "ScriptAsset"},
        {"fonts", "FontAsset"},     {"timelines", "TimelineAsset"}, {"shaders", "ShaderAsset"},
        {"sequences", "SequenceAsset"}, {"curves", "AnimCurveAsset"}, {"particle_systems", "ParticleSystemAsset"},
        {"tilesets", "TilesetAsset"}};
    std::vector<AssetIdTable> list;
    for (const auto& [key, type] : kinds) list.push_back({type, Names(tables, key)});
    std::string text, error;
    if (!AssetIds_Header(list, &text, &error)) throw GenError(folder + ": " + error);
    if (ReadWhole(header) != text) WriteWhole(header, text.data(), text.size());
    return 0;
}

int Assets(const std::string& folder, const std::string& out)
{
    const auto start = std::chrono::steady_clock::now();
    const Tables tables = ReadTables(folder);
    Counts images, sounds;
    Images(tables, "sprites", out, &images);
    Images(tables, "textures", out, &images);
    Sounds(tables, out, &sounds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("lh_content_gen: %zu images and %zu sounds made, %zu up to date, in %.2f s\n", images.made, sounds.made,
                images.kept + sounds.kept, seconds);
    return 0;
}

int Localisation(const std::string& folder, const std::string& out)
{
    const std::string file = folder + "/localization.csv";
    if (!std::filesystem::is_regular_file(file)) throw GenError(file + ": no such file");
    const std::string text = ReadWhole(file);
    std::string error;
    if (!Localisation_Check(text, Localisation_StartUpKeys(), &error)) throw GenError(file + ": " + error);
    WriteWhole(out, text.data(), text.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode != "assets" && mode != "ids" && mode != "localization") {
        std::fprintf(stderr,
                     "usage: %s assets <content folder> <output folder>\n       %s ids <content folder> <header>\n"
                     "       %s localization <content folder> <output file>\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    try {
        if (mode == "localization") return Localisation(argv[2], argv[3]);
        return mode == "assets" ? Assets(argv[2], argv[3]) : Ids(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lh_content_gen: %s\n", e.what());
        return 1;
    }
}
