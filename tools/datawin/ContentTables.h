#pragma once
// A game's content as tables over several files, prepared before the
// manifest's keys are read:
//
// - "include": ["objects.json", "sprites.json", ...] in manifest.json: each
//   file (relative to the manifest's folder) is a JSON object whose keys are
//   manifest keys; a key given twice (in two files, or in a file and the
//   manifest) is refused, naming both files.
// - Room files named in "rooms" become inline rooms (RoomMaps.h).
// - Asset files that are not in the project folder are looked up in the
//   asset folders given to the builder, in order (generated art and sound).
// - The "art" of a sprite, sound or texture (the recipe its generated file
//   was made from, tools/content) is dropped.
// - No name names two assets, whatever their kinds: asset_get_index finds
//   an asset by its name alone.
// - "fixed": [{"kind": "object", "index": 9, "name": "QV", "role": "..."}]:
//   the indices the game's code uses. Each must exist, be present and, when
//   a name is given, carry that name. Kinds: object, sprite, sound, room,
//   path, script, font, timeline, shader, sequence, curve, particle_system,
//   tileset.
// - The seagull's fly sprite (obj_seagull's own) has a frame 2.
//
// Every refusal names the file and the entry ("content/sprites.json:
// sprites[418]: ...").

#include <map>
#include <string>
#include <vector>

struct json_object;

// Which file gave each top-level key, and each room that a room file gave.
struct ContentOrigins {
    std::map<std::string, std::string> keyFile;
    std::map<size_t, std::string> roomFile;
};

// A whole JSON file, parsed strictly; null with *error naming the file and
// the line.
json_object* ContentTables_ReadJson(const std::string& path, std::string* error);

// Prepares root (the parsed manifest) in place: includes, room files, asset
// folders, names and fixed indices, in that order. Removes "include" and
// "fixed". False with *error on the first refusal.
bool ContentTables_Prepare(json_object* root, const std::string& folder, const std::vector<std::string>& assetFolders,
                           ContentOrigins* origins, std::string* error);

// An error of the manifest reader ("rooms[3].speed: ...") with the file that
// gave its key in front; other texts unchanged.
std::string ContentTables_Locate(const ContentOrigins& origins, const std::string& error);
