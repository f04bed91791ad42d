/*
 * Turns a parsed manifest into one complete document, in place, or refuses it with a message that
 * names the offending entry. ContentTables_Prepare first pulls in included files and converts room
 * files, then looks up asset files, and only then checks names, instance ids and pinned indices,
 * since those checks need whole tables. ContentOrigins records on the way which file an included
 * key or a room came from. The checks use it in their messages, and ContentTables_Locate uses it
 * to put a file name before an error that starts with a key.
 */
#include "tools/datawin/ContentTables.h"

#include <json-c/json.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

#include "tools/datawin/RoomMaps.h"

namespace {

// Thrown by the steps of ContentTables_Prepare and caught only there. A step that holds a json-c
// object of its own must release it before throwing, as Include does with part.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The asset tables of a manifest: key, and the kind's word in texts and in
// "fixed".
struct AssetTable {
    const char* key;
    const char* kind;
};
// UniqueNames and FixedIndices both walk this list, so a kind added here gets the name check and
// may be pinned in "fixed". Tables outside it, such as textures, take part in neither.
constexpr AssetTable AssetTables[] = {
    {"objects", "object"},   {"sprites", "sprite"},   {"sounds", "sound"},       {"rooms", "room"},
    {"paths", "path"},       {"scripts", "script"},   {"fonts", "font"},         {"timelines", "timeline"},
    {"shaders", "shader"},   {"sequences", "sequence"}, {"curves", "curve"}, {"particle_systems", "particle_system"},
    {"tilesets", "tileset"},
};

json_object* Member(json_object* object, const char* key)
{
    json_object* member = nullptr;
    return json_object_object_get_ex(object, key, &member) ? member : nullptr;
}

bool IsFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Joined(const std::string& folder, const std::string& name)
{
    // An absolute name, or any name when folder is empty, stays as it is; "content" and "a.json"
    // give "content/a.json".
    return name.empty() || name[0] == '/' || folder.empty() ? name : folder + "/" + name;
}

// Where an entry of a table came from: "content/sprites.json: sprites[418]".
std::string EntryPlace(const ContentOrigins& origins, const char* key, size_t index)
{
    // A room converted from its own file is named by that file, which is more exact than the file
    // holding the rooms table. A room written inline falls through to the key's file, or to the
    // manifest.
    if (std::strcmp(key, "rooms") == 0) {
        auto room = origins.roomFile.find(index);
        if (room != origins.roomFile.end()) return room->second + " (rooms[" + std::to_string(index) + "])";
    }
    auto file = origins.keyFile.find(key);
    const std::string entry = std::string(key) + "[" + std::to_string(index) + "]";
    return file == origins.keyFile.end() ? "manifest: " + entry : file->second + ": " + entry;
}

void Include(json_object* root, const std::string& folder, ContentOrigins* origins)
{
    json_object* list = Member(root, "include");
    if (list == nullptr) return;
    if (json_object_get_type(list) != json_type_array) throw ContentError("manifest: include: expected an array of file names");
    // The manifest's own keys first, so that a file repeating one is refused.
    json_object_object_foreach(root, key, unused)
    {
        (void)unused;
        if (std::strcmp(key, "include") != 0) origins->keyFile.emplace(key, "manifest");
    }
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
        json_object* name = json_object_array_get_idx(list, i);
        const std::string entry = "manifest: include[" + std::to_string(i) + "]";
        if (name == nullptr || json_object_get_type(name) != json_type_string) throw ContentError(entry + ": expected a file name");
        const std::string path = Joined(folder, json_object_get_string(name));
        std::string error;
        json_object* part = ContentTables_ReadJson(path, &error);
        if (part == nullptr) throw ContentError(error);
        if (json_object_get_type(part) != json_type_object) {
            json_object_put(part);
            throw ContentError(path + ": expected an object of manifest keys");
        }
        // A refusal is kept as text and thrown after the loop, because part has to be released
        // first.
        std::string refusal;
        json_object_object_foreach(part, key, value)
        {
            if (!refusal.empty()) break;
            // This also protects the outer loop: adding another "include" to root would replace
            // the very array that is being walked.
            if (std::strcmp(key, "include") == 0) {
                refusal = path + ": include: an included file includes no further files";
                break;
            }
            auto [it, fresh] = origins->keyFile.emplace(key, path);
            if (!fresh) {
                refusal = path + ": " + key + ": the key is also given in " + it->second;
                break;
            }
            // The extra reference lets root keep the value after part is released below.
            json_object_object_add(root, key, json_object_get(value));
        }
        json_object_put(part);
        if (!refusal.empty()) throw ContentError(refusal);
    }
    json_object_object_del(root, "include");
    // The "manifest" markers have done their work once every file is read. Dropping them leaves
    // the included keys only, so that a key missing from keyFile means the manifest itself, as
    // EntryPlace and FixedIndices assume.
    for (auto it = origins->keyFile.begin(); it != origins->keyFile.end();) {
        it = it->second == "manifest" ? origins->keyFile.erase(it) : std::next(it);
    }
}

void RoomFiles(json_object* root, const std::string& folder, ContentOrigins* origins)
{
    json_object* rooms = Member(root, "rooms");
    if (rooms == nullptr || json_object_get_type(rooms) != json_type_array) return;
    for (size_t i = 0; i < json_object_array_length(rooms); ++i) {
        json_object* entry = json_object_array_get_idx(rooms, i);
        // Only a string is a file name; a room written inline as an object stays as it is.
        if (entry == nullptr || json_object_get_type(entry) != json_type_string) continue;
        const std::string file = json_object_get_string(entry);
        std::string error;
        json_object* room = RoomMap_Convert(folder, file, static_cast<int>(i), &error, RoomViewRule::Covered);
        if (room == nullptr) throw ContentError(error);
        // The key is the room's position in the table, the same number that ContentTables_Locate
        // reads out of "rooms[3]", so rooms must not be reordered afterwards.
        origins->roomFile[i] = Joined(folder, file);
        json_object_array_put_idx(rooms, i, room);
    }
}

// An asset file missing from the project folder, found in an asset folder,
// is named by its full path there.
void AssetFolders(json_object* root, const std::string& folder, const std::vector<std::string>& assetFolders)
{
    if (assetFolders.empty()) return;
    auto resolve = [&](json_object* holder, const char* key) {
        json_object* value = Member(holder, key);
        if (value == nullptr || json_object_get_type(value) != json_type_string) return;
        const std::string name = json_object_get_string(value);
        // The project folder comes first: a name that is a file there stays relative even when an
        // asset folder has one too. Absolute names are not searched for.
        if (name.empty() || name[0] == '/' || IsFile(Joined(folder, name))) return;
        // The first folder that has the file wins, so the order of assetFolders is a priority. If
        // spr/a.png exists only in the second of /x and /y, the value becomes /y/spr/a.png. A name
        // found nowhere stays unchanged and is not reported here.
        for (const std::string& assets : assetFolders) {
            const std::string path = Joined(assets, name);
            if (IsFile(path)) {
                json_object_object_add(holder, key, json_object_new_string(path.c_str()));
                return;
            }
        }
    };
    const std::pair<const char*, std::vector<const char*>> fileKeys[] = {
        {"sprites", {"file"}}, {"sounds", {"file"}}, {"textures", {"file"}}, {"shaders", {"vertex", "pixel"}}};
    for (const auto& [table, keys] : fileKeys) {
        json_object* list = Member(root, table);
        if (list == nullptr || json_object_get_type(list) != json_type_array) continue;
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* entry = json_object_array_get_idx(list, i);
            if (entry == nullptr || json_object_get_type(entry) != json_type_object) continue;
            for (const char* key : keys) resolve(entry, key);
            json_object* files = Member(entry, "files");
            // A sprite may also list several files. These are array elements and not members, so
            // resolve, which replaces a key of an object, does not fit and the same search is done
            // by position.
            if (std::strcmp(table, "sprites") == 0 && files != nullptr && json_object_get_type(files) == json_type_array) {
                for (size_t f = 0; f < json_object_array_length(files); ++f) {
                    json_object* name = json_object_array_get_idx(files, f);
                    if (name == nullptr || json_object_get_type(name) != json_type_string) continue;
                    const std::string text = json_object_get_string(name);
                    if (text.empty() || text[0] == '/' || IsFile(Joined(folder, text))) continue;
                    for (const std::string& assets : assetFolders) {
                        if (IsFile(Joined(assets, text))) {
                            json_object_array_put_idx(files, f, json_object_new_string(Joined(assets, text).c_str()));
                            break;
                        }
                    }
                }
            }
        }
    }
}

// The "art" of a sprite, sound or texture is the recipe its generated file
// was made from (tools/content): the generator's, not the data file's.
void DropRecipes(json_object* root)
{
    for (const char* table : {"sprites", "sounds", "textures"}) {
        json_object* list = Member(root, table);
        if (list == nullptr || json_object_get_type(list) != json_type_array) continue;
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* entry = json_object_array_get_idx(list, i);
            if (entry != nullptr && json_object_get_type(entry) == json_type_object) json_object_object_del(entry, "art");
        }
    }
}

std::string EntryName(json_object* entry)
{
    // Entries may be null or something other than an object, hence the type test before Member. An
    // empty result means there is no usable name.
    json_object* name = entry != nullptr && json_object_get_type(entry) == json_type_object ? Member(entry, "name") : nullptr;
    return name != nullptr && json_object_get_type(name) == json_type_string ? json_object_get_string(name) : "";
}

void UniqueNames(json_object* root, const ContentOrigins& origins)
{
    // One map serves all kinds, so a sprite and an object may not share a name either. With "door"
    // at objects[2] and sprites[4], the objects table is walked first and the error is raised at
    // sprites[4], pointing back to objects[2]. Unnamed entries are skipped and may be many.
    std::map<std::string, std::string> seen; // name -> place
    for (const AssetTable& table : AssetTables) {
        json_object* list = Member(root, table.key);
        if (list == nullptr || json_object_get_type(list) != json_type_array) continue;
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            const std::string name = EntryName(json_object_array_get_idx(list, i));
            if (name.empty()) continue;
            const std::string place = EntryPlace(origins, table.key, i);
            auto [it, fresh] = seen.emplace(name, place);
            if (!fresh) {
                throw ContentError(place + ".name: \"" + name + "\" also names " + it->second +
                                   ": asset_get_index finds an asset by its name alone");
            }
        }
    }
}

// Instance ids are the game's: a placed id belongs to one room only.
void UniqueInstanceIds(json_object* root, const ContentOrigins& origins)
{
    json_object* rooms = Member(root, "rooms");
    if (rooms == nullptr || json_object_get_type(rooms) != json_type_array) return;
    // Maps an instance id to the first room that places it. Rooms still given as file names would
    // be passed over here, so RoomFiles has to run earlier.
    std::map<int64_t, size_t> seen;
    for (size_t i = 0; i < json_object_array_length(rooms); ++i) {
        json_object* room = json_object_array_get_idx(rooms, i);
        json_object* instances = room != nullptr && json_object_get_type(room) == json_type_object ? Member(room, "instances") : nullptr;
        if (instances == nullptr || json_object_get_type(instances) != json_type_array) continue;
        for (size_t k = 0; k < json_object_array_length(instances); ++k) {
            json_object* inst = json_object_array_get_idx(instances, k);
            json_object* id = inst != nullptr && json_object_get_type(inst) == json_type_object ? Member(inst, "id") : nullptr;
            if (id == nullptr || json_object_get_type(id) != json_type_int) continue;
            auto [it, fresh] = seen.emplace(json_object_get_int64(id), i);
            // The room index is compared as well, so an id repeated within one room is not refused
            // by this check.
            if (!fresh && it->second != i) {
                throw ContentError(EntryPlace(origins, "rooms", i) + ": instance id " + std::to_string(it->first) +
                                   " is also placed in " + EntryPlace(origins, "rooms", it->second));
            }
        }
    }
}

void FixedIndices(json_object* root, const ContentOrigins& origins)
{
    json_object* fixed = Member(root, "fixed");
    if (fixed == nullptr) return;
    auto found = origins.keyFile.find("fixed");
    const std::string file = found == origins.keyFile.end() ? "manifest" : found->second;
    if (json_object_get_type(fixed) != json_type_array) throw ContentError(file + ": fixed: expected an array");
    for (size_t i = 0; i < json_object_array_length(fixed); ++i) {
        json_object* f = json_object_array_get_idx(fixed, i);
        const std::string entry = file + ": fixed[" + std::to_string(i) + "]";
        if (f == nullptr || json_object_get_type(f) != json_type_object) throw ContentError(entry + ": expected an object");
        // Refusing other keys brings a misspelling to light: a wrongly written "name" would
        // otherwise drop the name comparison unnoticed. "role" is accepted but not read here.
        json_object_object_foreach(f, key, unused)
        {
            (void)unused;
            if (std::strcmp(key, "kind") != 0 && std::strcmp(key, "index") != 0 && std::strcmp(key, "name") != 0 &&
                std::strcmp(key, "role") != 0)
                throw ContentError(entry + "." + key + ": unknown key");
        }
        json_object* kind = Member(f, "kind");
        json_object* index = Member(f, "index");
        json_object* name = Member(f, "name");
        const char* kindText = kind != nullptr && json_object_get_type(kind) == json_type_string ? json_object_get_string(kind) : "";
        const AssetTable* table = nullptr;
        // kindText is empty when the kind is missing or no string. That matches no table, so these
        // cases end in the same refusal as an unknown word.
        for (const AssetTable& t : AssetTables) table = std::strcmp(t.kind, kindText) == 0 ? &t : table;
        if (table == nullptr) throw ContentError(entry + ".kind: \"" + kindText + "\" is no asset kind");
        if (index == nullptr || json_object_get_type(index) != json_type_int || json_object_get_int64(index) < 0)
            throw ContentError(entry + ".index: expected an index");
        if (name != nullptr && json_object_get_type(name) != json_type_string) throw ContentError(entry + ".name: expected a string");
        const int64_t at = json_object_get_int64(index);
        const std::string wanted = name != nullptr ? std::string(" \"") + json_object_get_string(name) + "\"" : "";
        const std::string what = std::string(table->kind) + " " + std::to_string(at) + wanted;
        json_object* list = Member(root, table->key);
        const size_t length = list != nullptr && json_object_get_type(list) == json_type_array ? json_object_array_length(list) : 0;
        // at is already known to be 0 or more, so the cast keeps its value. A missing table counts
        // as length 0. With 12 entries the last valid index is 11, and 12 is refused.
        if (static_cast<uint64_t>(at) >= length) {
            throw ContentError(entry + ": " + what + " is missing: the " + table->key + " table has " +
                               std::to_string(length) + " entries");
        }
        json_object* asset = json_object_array_get_idx(list, static_cast<size_t>(at));
        if (asset == nullptr) throw ContentError(entry + ": " + what + " is missing: " + EntryPlace(origins, table->key, size_t(at)) + " is null");
        // Without a name, only the presence of an entry is asked for. With one, the entry must
        // also sit at exactly this index, so an asset inserted before it, which shifts it by one,
        // shows up here.
        if (name != nullptr && EntryName(asset) != json_object_get_string(name)) {
            throw ContentError(entry + ": " + what + " is missing: " + EntryPlace(origins, table->key, size_t(at)) +
                               " is named \"" + EntryName(asset) + "\"");
        }
    }
    // The pins are used up by this check, so they are taken out of the document.
    json_object_object_del(root, "fixed");
}

// The seagull flies back up only on flaps timed to frame 2 of its fly
// sprite (the object's own sprite): with fewer frames it would never reach
// its height again nor watch for the player, so such a sprite is refused.
void SeagullFlapFrame(json_object* root, const ContentOrigins& origins)
{
    // Frames count from 0, so having a frame 2 takes three of them.
    constexpr int64_t kFramesNeeded = 3;
    json_object* objects = Member(root, "objects");
    json_object* sprites = Member(root, "sprites");
    if (objects == nullptr || json_object_get_type(objects) != json_type_array || sprites == nullptr ||
        json_object_get_type(sprites) != json_type_array)
        return;
    for (size_t i = 0; i < json_object_array_length(objects); ++i) {
        json_object* object = json_object_array_get_idx(objects, i);
        if (EntryName(object) != "obj_seagull") continue;
        json_object* sprite = Member(object, "sprite");
        if (sprite == nullptr) continue;
        // One past the last sprite stands for "not found". A negative index or an unknown name
        // leaves it so, and the range test below then skips the object.
        size_t at = json_object_array_length(sprites);
        if (json_object_get_type(sprite) == json_type_int && json_object_get_int64(sprite) >= 0) {
            at = static_cast<size_t>(json_object_get_int64(sprite));
        } else if (json_object_get_type(sprite) == json_type_string) {
            for (size_t k = 0; k < json_object_array_length(sprites); ++k) {
                // The loop needs no break: UniqueNames has already run, so a non-empty name
                // matches one sprite at most.
                if (EntryName(json_object_array_get_idx(sprites, k)) == json_object_get_string(sprite)) at = k;
            }
        }
        if (at >= json_object_array_length(sprites)) continue; // the sprite reader names a bad reference
        json_object* fly = json_object_array_get_idx(sprites, at);
        json_object* frames = fly != nullptr && json_object_get_type(fly) == json_type_object ? Member(fly, "frames") : nullptr;
        // A sprite without an integer "frames" counts as having one frame and is refused like any
        // other that falls short.
        const int64_t count = frames != nullptr && json_object_get_type(frames) == json_type_int ? json_object_get_int64(frames) : 1;
        if (count < kFramesNeeded) {
            throw ContentError(EntryPlace(origins, "objects", i) + ".sprite: the seagull's fly sprite \"" + EntryName(fly) +
                               "\" has " + std::to_string(count) + " frame(s); its climb back flaps on frame 2, so it needs " +
                               std::to_string(kFramesNeeded));
        }
    }
}

} // namespace

// The caller owns the returned object and must release it with json_object_put, as Include does. A
// failure gives nullptr, with the reason in *error if error is not null.
json_object* ContentTables_ReadJson(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = path + ": cannot open the file";
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json_tokener* tokener = json_tokener_new();
    if (tokener == nullptr) {
        if (error != nullptr) *error = path + ": out of memory";
        return nullptr;
    }
    json_tokener_set_flags(tokener, JSON_TOKENER_STRICT);
    json_object* root = text.size() > INT32_MAX ? nullptr
                                                : json_tokener_parse_ex(tokener, text.c_str(), static_cast<int>(text.size()));
    const json_tokener_error status = json_tokener_get_error(tokener);
    const size_t end = json_tokener_get_parse_end(tokener);
    json_tokener_free(tokener);
    if (status != json_tokener_success || root == nullptr) {
        json_object_put(root);
        size_t line = 1;
        for (size_t i = 0; i < end && i < text.size(); ++i) line += text[i] == '\n' ? 1 : 0;
        if (error != nullptr) {
            *error = path + " line " + std::to_string(line) + ": " +
                     (status == json_tokener_success ? std::string("incomplete JSON") : json_tokener_error_desc(status));
        }
        return nullptr;
    }
    return root;
}

bool ContentTables_Prepare(json_object* root, const std::string& folder, const std::vector<std::string>& assetFolders,
                           ContentOrigins* origins, std::string* error)
{
    try {
        // The order matters. Include comes first because any table may live in an included file,
        // and RoomFiles next because the checks look at names and instances inside the rooms.
        // UniqueNames precedes SeagullFlapFrame, which looks a sprite up by name.
        Include(root, folder, origins);
        RoomFiles(root, folder, origins);
        AssetFolders(root, folder, assetFolders);
        DropRecipes(root);
        UniqueNames(root, *origins);
        UniqueInstanceIds(root, *origins);
        FixedIndices(root, *origins);
        SeagullFlapFrame(root, *origins);
        return true;
    } catch (const ContentError& e) {
        // The steps edit root as they go, so after a false return it may be partly changed and
        // should not be used further.
        if (error != nullptr) *error = e.what();
        return false;
    }
}

std::string ContentTables_Locate(const ContentOrigins& origins, const std::string& error)
{
    // The key is the text before the first dot, bracket or colon. If sprites came from
    // content/sprites.json, "sprites[418].file: ..." has the key "sprites" and becomes
    // "content/sprites.json: sprites[418].file: ...".
    const size_t end = error.find_first_of(".[:");
    if (end == std::string::npos) return error;
    const std::string key = error.substr(0, end);
    if (key == "rooms" && error[end] == '[') {
        const size_t close = error.find(']', end);
        if (close != std::string::npos) {
            // strtoul stops at the closing bracket, so "rooms[3] rm_a" gives 3. When that room has
            // no file of its own, the lookup by key below still applies.
            const size_t index = std::strtoul(error.c_str() + end + 1, nullptr, 10);
            auto room = origins.roomFile.find(index);
            if (room != origins.roomFile.end()) return room->second + ": " + error;
        }
    }
    auto file = origins.keyFile.find(key);
    // A key that is not recorded belongs to the manifest itself, or is no key at all, and the text
    // is returned unchanged.
    return file == origins.keyFile.end() ? error : file->second + ": " + error;
}
