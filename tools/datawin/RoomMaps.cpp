/*
 * Turns a room file (JSON) and its text map into one room record in the manifest's form, built as
 * a json-c object tree. Convert does the work in a fixed order: it reads the file, its legend, map
 * and listed instances, places what the map's cells name, merges solid cells into rectangles,
 * checks rooms whose code relies on certain instances, then writes views, layers and instances.
 * Source reads and checks the fields, and its errors carry the room file's path. A problem is
 * thrown as a RoomError, which RoomMap_Convert turns into a null result and a message. The Json
 * holders free whatever was built when such an error cuts the work short.
 */
#include "tools/datawin/RoomMaps.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tools/datawin/ContentTables.h"

namespace {

constexpr int32_t SolidSpriteSize = 16; // obj_solid's sprite, origin at its centre
constexpr int32_t DefaultCell = 16;
constexpr int32_t DefaultCameraWidth = 256, DefaultCameraHeight = 144;
// With the default camera of 256 by 144 both axes scale by the same whole factor: 1280 / 256 = 5
// and 720 / 144 = 5.
constexpr int32_t PortWidth = 1280, PortHeight = 720;
constexpr int32_t DefaultSpeed = 60;
// Ids below AutoIdBase belong to listed instances; those from it upwards are dealt out to what the
// map places, in one block per room. Room index 3 owns 1300000 to 1399999.
constexpr int64_t AutoIdBase = 1000000, AutoIdsPerRoom = 100000;
constexpr const char* SolidObject = "obj_solid";
constexpr const char* FrontLayer = "front_layer";
constexpr const char* InstanceLayer = "Instances";
constexpr const char* TileLayer = "Tiles";

// Carries a finished message, place included, from any depth of the conversion up to
// RoomMap_Convert, the one place that catches it.
class RoomError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owns one reference of a json-c object.
struct Json {
    json_object* value = nullptr;
    explicit Json(json_object* v = nullptr) : value(v) {}
    // Two holders of the same pointer would each give back the one reference, so copying is ruled
    // out.
    Json(const Json&) = delete;
    Json& operator=(const Json&) = delete;
    // json_object_put accepts null, so an empty or released holder needs no test here.
    ~Json() { json_object_put(value); }
    // Hands the reference to the caller. The holder is emptied first, so its destructor no longer
    // frees the object.
    json_object* Release()
    {
        json_object* v = value;
        value = nullptr;
        return v;
    }
};

// A room file being read: its path names every error.
struct Source {
    std::string file;

    // An empty entry stands for the file as a whole and leaves no stray separator: "path: what"
    // instead of "path: entry: what".
    [[noreturn]] void Fail(const std::string& entry, const std::string& what) const
    {
        throw RoomError(file + ": " + (entry.empty() ? "" : entry + ": ") + what);
    }

    // The pointer is borrowed from the object and must not be put. json-c stores a JSON null as a
    // null pointer, so a key set to null reads the same as a missing key and takes the caller's
    // fallback.
    json_object* Get(json_object* object, const char* key) const
    {
        json_object* member = nullptr;
        return json_object_object_get_ex(object, key, &member) ? member : nullptr;
    }

    // Refusing unknown keys means a misspelt optional key is reported and does not quietly take
    // its default.
    void Expect(json_object* object, const std::string& entry, std::initializer_list<const char*> allowed) const
    {
        if (object == nullptr || json_object_get_type(object) != json_type_object) Fail(entry, "expected an object");
        // The macro declares both the key and the value variable; only the key is needed here,
        // hence the cast below.
        json_object_object_foreach(object, key, unused)
        {
            (void)unused;
            bool known = false;
            for (const char* name : allowed) known = known || std::strcmp(name, key) == 0;
            if (!known) Fail(entry.empty() ? key : entry + "." + key, "unknown key");
        }
    }

    // The range applies to a value that is present; the fallback is returned unchecked. Callers
    // use this to mark absence with a number outside the range, such as -1 for an id that must be
    // at least 1.
    int64_t Int(json_object* object, const char* key, const std::string& entry, int64_t low, int64_t high,
                int64_t fallback) const
    {
        json_object* v = Get(object, key);
        if (v == nullptr) return fallback;
        const std::string at = entry.empty() ? key : entry + "." + key;
        // The kind must match exactly: 16.0 is a double to json-c and is refused, as is "16".
        if (json_object_get_type(v) != json_type_int) Fail(at, "expected an integer");
        const int64_t value = json_object_get_int64(v);
        if (value < low || value > high) {
            Fail(at, std::to_string(value) + " is outside " + std::to_string(low) + " .. " + std::to_string(high));
        }
        return value;
    }

    bool Bool(json_object* object, const char* key, const std::string& entry, bool fallback) const
    {
        json_object* v = Get(object, key);
        if (v == nullptr) return fallback;
        if (json_object_get_type(v) != json_type_boolean) Fail(entry.empty() ? key : entry + "." + key, "expected true or false");
        return json_object_get_boolean(v) != 0;
    }

    std::string Text(json_object* object, const char* key, const std::string& entry, const std::string& fallback) const
    {
        json_object* v = Get(object, key);
        if (v == nullptr) return fallback;
        if (json_object_get_type(v) != json_type_string) Fail(entry.empty() ? key : entry + "." + key, "expected a string");
        return json_object_get_string(v);
    }

    // A [width, height] pair of positive integers.
    std::pair<int32_t, int32_t> Size(json_object* object, const char* key, std::pair<int32_t, int32_t> fallback) const
    {
        // Errors here are named by the key alone, which is enough because the pair is read from
        // the top level of the room file.
        json_object* v = Get(object, key);
        if (v == nullptr) return fallback;
        if (json_object_get_type(v) != json_type_array || json_object_array_length(v) != 2) Fail(key, "expected [width, height]");
        int32_t out[2] = {0, 0};
        for (size_t i = 0; i < 2; ++i) {
            json_object* n = json_object_array_get_idx(v, i);
            // A null element has the type json_type_null and fails the first test. Both ends of
            // the range are allowed: 1 and 65536.
            if (json_object_get_type(n) != json_type_int || json_object_get_int64(n) < 1 || json_object_get_int64(n) > 1 << 16)
                Fail(key, "expected [width, height] of positive integers");
            out[i] = static_cast<int32_t>(json_object_get_int64(n));
        }
        return {out[0], out[1]};
    }
};

// What one map character places.
struct LegendEntry {
    // One entry may be solid, hold a tile and place an instance all at once; each part is acted on
    // separately when the map is walked.
    bool solid = false;
    // -1 means no tile. Zero cannot stand for a real tile, as it is what an empty tilemap cell
    // holds.
    int64_t tile = -1;
    std::string object; // an instance of this object, or
    int64_t instance = -1; // the listed instance of this id
    std::string layer = InstanceLayer;
    int32_t offsetX = -1, offsetY = -1; // from the cell's corner; -1: the centre
};

// The punching-bag minigame's room and the objects its controller drives.
constexpr const char* MinigameRoom = "rm_minigame_punching";
constexpr const char* MinigamePartners[] = {"MG_punching_controller", "obj_punchingbag_tumbo", "obj_punchingbag",
                                            "obj_slime_pool", "obj_geyser_slime", "obj_liquid_adjust"};

// The race rooms: the n of the podium's code and the ids of the placed
// instances their code refers to.
struct RaceRoom {
    const char* name;
    int64_t podium;
    // The longest list in the table has seven ids, which leaves the eighth slot zero. Elements not
    // named in the initializer are zero, so {} is an empty list. An eighth id would remove the end
    // mark that the checking loop stops at.
    int64_t ids[8]; // ended by 0
};
const RaceRoom RaceRooms[] = {
    {"rm_w1_b1_00", 89, {101991}},
    {"rm_w2_b1_00", 106, {}},
    {"rm_w3_b1_00", 158, {113373, 113428, 113801, 113965, 113966, 113571, 113519}},
};

// The level parts (rm_w<world>_l<level>_<part>, the tutorial's world 0
// included): the placed instances their creation code names by id. A part
// that lists no instances at all is not laid out yet and is not checked.
struct NamedIds {
    const char* room;
    std::vector<int64_t> ids;
};
const NamedIds LevelPartIds[] = {
    {"rm_w0_l0_01", {101258, 101261}},
    {"rm_w0_l3_00", {101331, 101345, 101367, 101378}},
    {"rm_w1_l3_00", {105778, 105790, 105802}},
    {"rm_w1_l3_01", {106147, 106177, 106247, 106253, 106255, 106269, 106274}},
    {"rm_w2_l2_00", {110030, 110074, 110149, 110150, 110151, 110152}},
    {"rm_w2_l2_01", {110276, 110279, 110307, 110403, 110404, 110490, 110515, 110666}},
    {"rm_w2_l2_02", {110933, 111061, 111062}},
    {"rm_w2_l2_03", {111222, 111238, 111244, 111247, 111249, 111281, 111284, 111364, 111409, 111419, 111513}},
    {"rm_w2_l3_01", {112003}},
    {"rm_w2_l3_02", {112314, 112383}},
    {"rm_w3_l1_00", {114399}},
    {"rm_w3_l1_01", {114531}},
    {"rm_w3_l2_00", {114823, 114833, 114835, 114837}},
    {"rm_w3_l2_01", {115066, 115071, 115076, 115078, 115217}},
    {"rm_w3_l2_03", {115375}},
    {"rm_w3_l3_00", {115488, 115499, 115504, 115505, 115506, 115553, 115596}},
    {"rm_w3_l3_01", {115877, 115894}},
    {"rm_w3_l3_02", {115923, 115925, 115927, 115952, 115957, 115992, 115993, 116026}},
    {"rm_w3_l3_03", {116239, 116303, 116307, 116310, 116315, 116316}},
};
constexpr const char* LevelExit = "obj_level_goto";
constexpr const char* CageDrop = "obj_level_cage_drop";
constexpr int64_t CageSequence = 1; // seq_cage

// "rm_w1_l2_03": a level part's world, level and part; false for other names.
bool LevelPart(const std::string& name, int* world, int* part)
{
    // The length is tested first, which makes every fixed index below valid. In "rm_w1_l2_03" the
    // digits sit at 4, 7, 9 and 10, giving world 1 and part 3.
    if (name.size() != 11 || name.compare(0, 4, "rm_w") != 0 || name[5] != '_' || name[6] != 'l' || name[8] != '_')
        return false;
    const char w = name[4], l = name[7], p0 = name[9], p1 = name[10];
    // The level digit is checked but not handed back. The two outputs are written only when the
    // whole name fits, so a caller's values stay as they were on false.
    if (w < '0' || w > '3' || l < '0' || l > '3' || p0 != '0' || p1 < '0' || p1 > '3') return false;
    *world = w - '0';
    *part = p1 - '0';
    return true;
}

// Reads one legend value in either of its forms: the bare string "solid", or an object that may
// combine several effects. The instance id is not looked up here, since the listed instances are
// read later; the map loop does that.
LegendEntry ReadLegendEntry(const Source& src, json_object* value, const std::string& entry)
{
    LegendEntry e;
    if (json_object_get_type(value) == json_type_string) {
        if (std::strcmp(json_object_get_string(value), "solid") != 0) src.Fail(entry, "expected \"solid\" or an object");
        e.solid = true;
        return e;
    }
    src.Expect(value, entry, {"solid", "tile", "object", "instance", "layer", "offset"});
    e.solid = src.Bool(value, "solid", entry, false);
    // A packed tile value: the tile's index with the mirror, flip and
    // rotate bits the tilemap keeps beside it.
    e.tile = src.Int(value, "tile", entry, 1, 0x7FFFFFFF, -1);
    // The low 19 bits (0x7FFFF) are the index and must not be zero; beside them only bits 28 to 30
    // may be set. 0x10000005 passes as tile 5 with one of those bits, 0x10000000 fails for its
    // zero index, and 0x00080001 fails because bit 19 is outside the mask.
    if (e.tile >= 0 && ((e.tile & 0x7FFFF) == 0 || (e.tile & ~int64_t{0x7007FFFF}) != 0))
        src.Fail(entry + ".tile", "expected a tile index (1 to 524287) with the mirror, flip and rotate bits only");
    e.object = src.Text(value, "object", entry, "");
    e.instance = src.Int(value, "instance", entry, 0, INT32_MAX, -1);
    e.layer = src.Text(value, "layer", entry, InstanceLayer);
    if (json_object* offset = src.Get(value, "offset")) {
        if (json_object_get_type(offset) != json_type_array || json_object_array_length(offset) != 2)
            src.Fail(entry + ".offset", "expected [x, y]");
        e.offsetX = json_object_get_int(json_object_array_get_idx(offset, 0));
        e.offsetY = json_object_get_int(json_object_array_get_idx(offset, 1));
    }
    // The map loop follows either the instance or the object of an entry, so an entry with both
    // would lose one of them.
    if (!e.object.empty() && e.instance >= 0) src.Fail(entry, "an entry places an object or a listed instance, not both");
    // A layer or an offset alone has nothing to act on, so it does not count as placing something.
    if (!e.solid && e.tile < 0 && e.object.empty() && e.instance < 0) src.Fail(entry, "places nothing");
    return e;
}

// The map's rows, each a string of cell characters.
std::vector<std::string> ReadMap(const std::string& path, const std::string& entry, const Source& src)
{
    // Binary mode keeps the bytes as stored on every platform; a carriage return before the line
    // end is removed by hand below, so both line-end styles give the same row lengths.
    std::ifstream in(path, std::ios::binary);
    if (!in) src.Fail(entry, "cannot open the map \"" + path + "\"");
    // Empty rows at the end are dropped later, so trailing line ends do not add to the room's
    // height. Empty rows above the last filled one stay, because each row's index is its vertical
    // cell position. A row of spaces is not empty and counts.
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(line);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

struct Rect {
    int32_t left, top, width, height; // in cells
};

// Solid cells as rectangles: maximal runs of each row, merged with the
// same run on the rows below; ordered by their top, then their left.
std::vector<Rect> SolidRects(const std::vector<std::vector<bool>>& solid)
{
    // For the rows "##.#" and "##..", row 0 opens the runs (0, 2) and (3, 1). Row 1 repeats (0,
    // 2), which grows to height 2, while (3, 1) is not repeated and closes. The result is {0, 0,
    // 2, 2} and {3, 0, 1, 1}. A run that differs in its left edge or its width starts a new
    // rectangle, even when it overlaps the one above.
    std::vector<Rect> done;
    std::map<std::pair<int32_t, int32_t>, Rect> open; // (left, width) -> rectangle reaching the previous row
    for (int32_t row = 0; row < static_cast<int32_t>(solid.size()); ++row) {
        std::map<std::pair<int32_t, int32_t>, Rect> next;
        const std::vector<bool>& cells = solid[static_cast<size_t>(row)];
        for (int32_t c = 0; c < static_cast<int32_t>(cells.size());) {
            if (!cells[static_cast<size_t>(c)]) {
                ++c;
                continue;
            }
            int32_t end = c;
            while (end < static_cast<int32_t>(cells.size()) && cells[static_cast<size_t>(end)]) ++end;
            const std::pair<int32_t, int32_t> key{c, end - c};
            auto it = open.find(key);
            if (it != open.end()) {
                Rect r = it->second;
                ++r.height;
                // Taking the continued rectangle out leaves in open just those that this row did
                // not repeat.
                open.erase(it);
                next.emplace(key, r);
            } else {
                next.emplace(key, Rect{c, row, end - c, 1});
            }
            c = end;
        }
        // Whatever is still open here ended on the previous row and can no longer grow.
        for (const auto& [key, r] : open) done.push_back(r);
        open = std::move(next);
    }
    // Rectangles that reach the last row have no following row to close them, so they are
    // collected here.
    for (const auto& [key, r] : open) done.push_back(r);
    // No two rectangles share a top-left cell, so this order is complete. It matters because the
    // caller hands out instance ids in it: the same map gives the same ids on each run.
    std::sort(done.begin(), done.end(),
              [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    return done;
}

// This and Str return a new reference, which json_object_object_add and json_object_array_add take
// over, so callers do not put it.
json_object* Int(int64_t v) { return json_object_new_int64(v); }
json_object* Str(const std::string& s) { return json_object_new_string_len(s.c_str(), static_cast<int>(s.size())); }

// The caller owns the layer until it is added to an array or object.
json_object* NewLayer(const char* name, int64_t id, const char* type, int64_t depth)
{
    json_object* layer = json_object_new_object();
    json_object_object_add(layer, "name", Str(name));
    json_object_object_add(layer, "id", Int(id));
    json_object_object_add(layer, "type", Str(type));
    json_object_object_add(layer, "depth", Int(depth));
    return layer;
}

// Whether a given layer fills the whole view every frame: a visible
// background layer in an opaque colour and no sprite. A sprite, tiled or
// stretched, covers only where its own pixels are opaque, which the room
// file does not say.
bool CoversView(const Source& src, json_object* layer)
{
    // Wrong kinds are not reported in this function: they either rule the layer out or take a
    // default. It answers one question and leaves the layer as it is. A type given as a number is
    // not recognised here, only the word "background".
    json_object* type = src.Get(layer, "type");
    json_object* background = src.Get(layer, "background");
    if (type == nullptr || json_object_get_type(type) != json_type_string ||
        std::strcmp(json_object_get_string(type), "background") != 0 || background == nullptr ||
        json_object_get_type(background) != json_type_object)
        return false;
    auto flag = [&](json_object* object, const char* key, bool fallback) {
        json_object* v = src.Get(object, key);
        return v != nullptr && json_object_get_type(v) == json_type_boolean ? json_object_get_boolean(v) != 0 : fallback;
    };
    // The layer and its background each have a flag of their own, and either one switched off
    // hides the fill.
    if (!flag(layer, "visible", true) || !flag(background, "visible", true)) return false;
    json_object* sprite = src.Get(background, "sprite");
    // An absent or negative sprite means none. An index from 0 up, or a value that is not an
    // integer, counts as a sprite and rules the layer out.
    if (sprite != nullptr && (json_object_get_type(sprite) != json_type_int || json_object_get_int64(sprite) >= 0))
        return false;
    json_object* colour = src.Get(background, "colour");
    const uint64_t value = colour != nullptr && json_object_get_type(colour) == json_type_int
                               ? static_cast<uint64_t>(json_object_get_int64(colour))
                               : 0xFFFFFFFFu; // the writer's default colour, opaque white
    // The top byte is the opacity: 0xFF000000 covers the view, while 16777215 (0x00FFFFFF) has a
    // top byte of 0 and does not.
    return (value >> 24 & 0xFF) == 0xFF;
}

// One instance of the converted room, before it is written.
struct Placed {
    // Repeats the id stored inside the record, so that checks and layer lists need not read it
    // back from JSON. The two must be set to the same value.
    int64_t id;
    // The layer is named, not pointed to, because instances are gathered before any layer exists;
    // the name is resolved at the end.
    std::string layer;
    json_object* record; // the instance in the manifest's form (owned by the room once written)
};

// Builds the room or throws. roomIndex picks the id block for map instances, so moving a room to
// another index changes those ids but not the listed ones. Nearly all checks come before the room
// record is begun; layer errors are found while it is being built.
json_object* Convert(const std::string& folder, const std::string& file, int roomIndex, RoomViewRule rule)
{
    // An absolute path is used as it is; any other path is taken from the project folder.
    const std::string path = file.empty() || file[0] == '/' ? file : folder + "/" + file;
    Source src{path};
    std::string error;
    // Owns the whole parsed tree. Every pointer that src.Get returns below points into it and is
    // valid only until this function ends.
    Json doc(ContentTables_ReadJson(path, &error));
    if (doc.value == nullptr) throw RoomError(error);
    json_object* r = doc.value;
    src.Expect(r, "", {"name", "map", "cell", "width", "height", "speed", "persistent", "caption", "camera",
                       "creation_code", "tile_set", "tile_layer", "legend", "layers", "instances", "draws_own_view"});
    const std::string name = src.Text(r, "name", "", "");
    // The name is also the key for the per-room checks and a part of every code unit name, so it
    // cannot be left out.
    if (name.empty()) src.Fail("name", "a room needs a name");
    const size_t slash = path.rfind('/');
    // The map is looked up beside the room file, not in the project folder: "rooms/a.json" without
    // a "map" key reads "rooms/a.txt".
    const std::string roomFolder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string mapName = src.Text(r, "map", "", "");
    if (mapName.empty()) {
        const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
        const size_t dot = base.rfind('.');
        mapName = (dot == std::string::npos ? base : base.substr(0, dot)) + ".txt";
    }
    const std::string mapPath = mapName[0] == '/' ? mapName : roomFolder + "/" + mapName;
    const auto cell = static_cast<int32_t>(src.Int(r, "cell", "", 1, 4096, DefaultCell));

    // The legend, by character.
    std::map<char, LegendEntry> legend;
    if (json_object* l = src.Get(r, "legend")) {
        if (json_object_get_type(l) != json_type_object) src.Fail("legend", "expected an object");
        json_object_object_foreach(l, key, value)
        {
            const std::string entry = std::string("legend.") + key;
            // The length test comes first, so the key is one byte when the others run; a character
            // of several bytes in UTF-8 fails there. '.' and ' ' are reserved because the map loop
            // skips them as empty cells.
            if (std::strlen(key) != 1 || key[0] == '.' || key[0] == ' ' || static_cast<unsigned char>(key[0]) > 126)
                src.Fail(entry, "a legend key is one printable character other than '.' and ' '");
            legend[key[0]] = ReadLegendEntry(src, value, entry);
        }
    }

    const std::vector<std::string> rows = ReadMap(mapPath, "map", src);
    // The longest row sets the width. Shorter rows need no padding in the file: their missing
    // cells count as empty.
    int32_t columns = 0;
    for (const std::string& row : rows) columns = std::max(columns, static_cast<int32_t>(row.size()));
    const auto rowCount = static_cast<int32_t>(rows.size());
    // Without a width the map decides: 20 columns of 16 make 320. The product is taken in 64 bits
    // so that a large map cannot overflow it.
    const int64_t width = src.Int(r, "width", "", 1, INT32_MAX, int64_t{columns} * cell);
    const int64_t height = src.Int(r, "height", "", 1, INT32_MAX, int64_t{rowCount} * cell);
    // The fallback of an empty map is 0, which src.Int returns without a range check, so it has to
    // be caught here.
    if (width < 1 || height < 1) src.Fail("map", "an empty map needs the room's width and height");
    const auto [cameraWidth, cameraHeight] = src.Size(r, "camera", {DefaultCameraWidth, DefaultCameraHeight});

    // The listed instances.
    std::vector<Placed> listed;
    // Maps an id to its index in listed. hasPosition below uses the same index.
    std::map<int64_t, size_t> listedById;
    // Ordered by n, which the check for gaps after the loop relies on.
    std::map<int64_t, std::string> codeNumbers; // n -> entry
    std::map<size_t, bool> hasPosition;
    // Each record is added here as soon as it is created, so an error thrown later frees it. The
    // room takes a reference of its own when the instances are written, and this array then drops
    // its share.
    Json keep(json_object_new_array()); // owns the records until they are written
    if (json_object* list = src.Get(r, "instances")) {
        if (json_object_get_type(list) != json_type_array) src.Fail("instances", "expected an array");
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* inst = json_object_array_get_idx(list, i);
            const std::string entry = "instances[" + std::to_string(i) + "]";
            src.Expect(inst, entry, {"id", "object", "x", "y", "layer", "n", "code", "xscale", "yscale", "image_speed",
                                     "image_index", "colour", "angle"});
            // The upper limit keeps listed ids out of the range used for map instances, so the two
            // cannot clash. The fallback of -1 lies below the lowest valid id and marks a missing
            // one.
            const int64_t id = src.Int(inst, "id", entry, 1, AutoIdBase - 1, -1);
            if (id < 0) src.Fail(entry, "a listed instance needs its id");
            if (listedById.count(id) != 0) src.Fail(entry + ".id", "id " + std::to_string(id) + " is listed twice");
            const std::string object = src.Text(inst, "object", entry, "");
            if (object.empty()) src.Fail(entry, "an instance needs its object");
            json_object* record = json_object_new_object();
            json_object_array_add(keep.value, record);
            json_object_object_add(record, "object", Str(object));
            json_object_object_add(record, "id", Int(id));
            // One coordinate is enough to count as placed; the other is then 0. With neither, the
            // 0, 0 written below is provisional and a map cell must replace it.
            const bool placed = src.Get(inst, "x") != nullptr || src.Get(inst, "y") != nullptr;
            json_object_object_add(record, "x", Int(src.Int(inst, "x", entry, INT32_MIN, INT32_MAX, 0)));
            json_object_object_add(record, "y", Int(src.Int(inst, "y", entry, INT32_MIN, INT32_MAX, 0)));
            for (const char* key : {"xscale", "yscale", "image_speed", "image_index", "colour", "angle"}) {
                // The value still belongs to the parsed document, and adding it to the record
                // gives a reference away, so an extra one is taken first. Without it the value
                // would be freed twice.
                if (json_object* v = src.Get(inst, key)) json_object_object_add(record, key, json_object_get(v));
            }
            const int64_t n = src.Int(inst, "n", entry, 0, INT32_MAX, -1);
            std::vector<std::string> kinds;
            if (json_object* code = src.Get(inst, "code")) {
                if (json_object_get_type(code) != json_type_array) src.Fail(entry + ".code", "expected [\"PreCreate\", \"Create\"]");
                for (size_t k = 0; k < json_object_array_length(code); ++k) {
                    json_object* kind = json_object_array_get_idx(code, k);
                    const char* text = json_object_get_type(kind) == json_type_string ? json_object_get_string(kind) : "";
                    if (std::strcmp(text, "PreCreate") != 0 && std::strcmp(text, "Create") != 0)
                        src.Fail(entry + ".code", "a unit is \"PreCreate\" or \"Create\"");
                    if (std::find(kinds.begin(), kinds.end(), text) != kinds.end()) src.Fail(entry + ".code", "a unit given twice");
                    kinds.emplace_back(text);
                }
                // The unit's name is built from n, so code without a number could not be named.
                if (n < 0) src.Fail(entry + ".code", "an instance with code needs its number n");
            } else if (n >= 0) {
                // A number without a "code" list means a single PreCreate unit, the common case in
                // short form.
                kinds.emplace_back("PreCreate");
            }
            if (n >= 0) {
                // Reached when "code" is an empty list: the number would be used up with no unit
                // behind it.
                if (kinds.empty()) src.Fail(entry + ".n", "an instance with a number needs code");
                // emplace leaves an existing entry alone, so on a clash the iterator still names
                // the instance that took the number first.
                auto [it, fresh] = codeNumbers.emplace(n, entry);
                if (!fresh) src.Fail(entry + ".n", "n " + std::to_string(n) + " is also " + it->second + "'s");
                // In a room named rm_a, n 2 with PreCreate gives "qvl_RoomCC_rm_a_2_PreCreate".
                // The record holds this name in place of a code index, so it must match the unit's
                // name exactly.
                const std::string unit = "qvl_RoomCC_" + name + "_" + std::to_string(n) + "_";
                for (const std::string& kind : kinds) {
                    json_object_object_add(record, kind == "PreCreate" ? "pre_creation_code" : "creation_code",
                                           Str(unit + kind));
                }
            }
            // Both lookups use the index the instance is about to get, so they must be filled
            // before the push_back.
            hasPosition[listed.size()] = placed;
            listedById[id] = listed.size();
            listed.push_back({id, src.Text(inst, "layer", entry, InstanceLayer), record});
        }
    }
    // The numbers come in rising order without duplicates, so the first one that differs from the
    // count shows the gap: 0, 1, 3 reports that 2 is missing.
    int64_t expected = 0;
    for (const auto& [n, entry] : codeNumbers) {
        if (n != expected) src.Fail(entry + ".n", "instances with code are numbered from 0 without gaps: " +
                                                      std::to_string(expected) + " is missing");
        ++expected;
    }

    // The map: tiles, solid cells, and instances placed on cells.
    const int64_t autoBase = AutoIdBase + AutoIdsPerRoom * roomIndex;
    // Counts up through the room's block: first the objects in map order, row by row, then the
    // solid rectangles. Adding an object to the map therefore shifts the ids of what follows it.
    int64_t nextId = autoBase;
    // Every row gets the full column count, so cells past the end of a short line stay false, and
    // 0 in tiles.
    std::vector<std::vector<bool>> solid(static_cast<size_t>(rowCount), std::vector<bool>(static_cast<size_t>(columns)));
    std::vector<uint32_t> tiles(static_cast<size_t>(rowCount) * static_cast<size_t>(columns), 0);
    bool anyTile = false;
    std::vector<Placed> mapped;
    std::set<int64_t> placedFromMap;
    for (int32_t row = 0; row < rowCount; ++row) {
        const std::string& line = rows[static_cast<size_t>(row)];
        for (int32_t col = 0; col < static_cast<int32_t>(line.size()); ++col) {
            const char c = line[static_cast<size_t>(col)];
            if (c == '.' || c == ' ') continue;
            // Row and column are counted from 1, as text editors show them.
            const std::string where = mapPath + ":" + std::to_string(row + 1) + ":" + std::to_string(col + 1);
            auto it = legend.find(c);
            if (it == legend.end()) {
                // char may be signed, so a byte from 128 up could be negative; the cast gives its
                // real value for the message.
                const auto byte = static_cast<unsigned char>(c);
                const std::string shown = byte >= 32 && byte < 127 ? std::string("'") + c + "'" : "byte " + std::to_string(byte);
                throw RoomError(where + ": unknown legend character " + shown + " (not in the legend of " + path + ")");
            }
            const LegendEntry& e = it->second;
            if (e.solid) solid[static_cast<size_t>(row)][static_cast<size_t>(col)] = true;
            if (e.tile >= 0) {
                tiles[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(col)] =
                    static_cast<uint32_t>(e.tile);
                anyTile = true;
            }
            // Column 3 with a cell of 16 gives 56, the cell's centre; an offset of 0 gives 48, its
            // left edge. The sum is 64 bits wide.
            const int64_t x = int64_t{col} * cell + (e.offsetX >= 0 ? e.offsetX : cell / 2);
            const int64_t y = int64_t{row} * cell + (e.offsetY >= 0 ? e.offsetY : cell / 2);
            if (e.instance >= 0) {
                auto found = listedById.find(e.instance);
                if (found == listedById.end())
                    throw RoomError(where + ": instance " + std::to_string(e.instance) + " is not listed in " + path);
                // Catches both ways of placing an instance twice: it has coordinates of its own,
                // or its character already stood in an earlier cell. The insert records this cell
                // as its place.
                if (hasPosition[found->second] || !placedFromMap.insert(e.instance).second)
                    throw RoomError(where + ": instance " + std::to_string(e.instance) + " is placed twice");
                json_object* record = listed[found->second].record;
                // Adding a key that exists replaces its value, so the provisional 0 is released
                // and the record keeps one x and one y.
                json_object_object_add(record, "x", Int(x));
                json_object_object_add(record, "y", Int(y));
            } else if (!e.object.empty()) {
                json_object* record = json_object_new_object();
                json_object_array_add(keep.value, record);
                json_object_object_add(record, "object", Str(e.object));
                json_object_object_add(record, "id", Int(nextId));
                json_object_object_add(record, "x", Int(x));
                json_object_object_add(record, "y", Int(y));
                // The record above already holds this id, so the counter may advance only here,
                // after both uses.
                mapped.push_back({nextId++, e.layer, record});
            }
        }
    }
    // Runs after the whole map has been read, since any cell may supply the position.
    for (size_t i = 0; i < listed.size(); ++i) {
        if (!hasPosition[i] && placedFromMap.count(listed[i].id) == 0) {
            src.Fail("instances[" + std::to_string(i) + "]", "instance " + std::to_string(listed[i].id) +
                                                                 " has neither x and y nor a cell in the map");
        }
    }
    // Solids come after the map's objects, so they take the later ids and are created last.
    for (const Rect& rect : SolidRects(solid)) {
        json_object* record = json_object_new_object();
        json_object_array_add(keep.value, record);
        json_object_object_add(record, "object", Str(SolidObject));
        json_object_object_add(record, "id", Int(nextId));
        // The position is the rectangle's centre, to match the sprite's origin. Left 2 and width 3
        // with a cell of 16 give x = 32 + 24 = 56 and an xscale of 3, so the solid spans 32 to 80.
        json_object_object_add(record, "x", Int(int64_t{rect.left} * cell + int64_t{rect.width} * cell / 2));
        json_object_object_add(record, "y", Int(int64_t{rect.top} * cell + int64_t{rect.height} * cell / 2));
        // A double, because the cell need not be a multiple of the sprite's size: width 3 with a
        // cell of 8 gives 1.5.
        json_object_object_add(record, "xscale", json_object_new_double(double(rect.width) * cell / SolidSpriteSize));
        json_object_object_add(record, "yscale", json_object_new_double(double(rect.height) * cell / SolidSpriteSize));
        mapped.push_back({nextId++, InstanceLayer, record});
    }
    // Exactly 100,000 instances still fit. One more would take the first id of the next room's
    // block.
    if (nextId - autoBase > AutoIdsPerRoom) src.Fail("map", "more than 100,000 instances come from the map");

    // The punching-bag room's controller reads its partners without asking
    // whether they are there: the room must place each of them.
    if (name == MinigameRoom) {
        // Looks through every record made so far, so a partner counts whether it is listed or
        // placed by a map character.
        std::set<std::string> placedObjects;
        for (size_t i = 0; i < json_object_array_length(keep.value); ++i) {
            json_object* object = nullptr;
            if (json_object_object_get_ex(json_object_array_get_idx(keep.value, i), "object", &object))
                placedObjects.insert(json_object_get_string(object));
        }
        for (const char* partner : MinigamePartners) {
            if (placedObjects.count(partner) == 0)
                src.Fail("instances", std::string("the minigame room needs an instance of ") + partner);
        }
    }

    // A race room's creation code drives pieces by instance id, and its
    // numbered podium is the one the rival hops onto: without them the code
    // writes into nothing.
    for (const RaceRoom& race : RaceRooms) {
        if (name != race.name) continue;
        bool podium = false;
        std::set<int64_t> listedIds;
        for (size_t i = 0; i < listed.size(); ++i) {
            listedIds.insert(listed[i].id);
            json_object* object = nullptr;
            json_object* code = nullptr;
            // Every record has an object, while pre_creation_code is there only for an instance
            // with a PreCreate unit. A podium with just a Create unit therefore does not satisfy
            // the check.
            json_object_object_get_ex(listed[i].record, "object", &object);
            json_object_object_get_ex(listed[i].record, "pre_creation_code", &code);
            if (code != nullptr && std::strcmp(json_object_get_string(object), "obj_race_podium") == 0 &&
                json_object_get_string(code) == "qvl_RoomCC_" + name + "_" + std::to_string(race.podium) + "_PreCreate")
                podium = true;
        }
        if (!podium)
            src.Fail("instances", "the race room needs its podium, an obj_race_podium with n " + std::to_string(race.podium));
        // These ids must be listed ones: ids from the map start at 1000000 and depend on the map's
        // layout, so code could not rely on them.
        for (const int64_t* id = race.ids; *id != 0; ++id) {
            if (listedIds.count(*id) == 0)
                src.Fail("instances", "the race room's code names instance " + std::to_string(*id) + ", which it does not list");
        }
    }

    // A level part: every instance its code names is listed here; an exit
    // without its unit would send the player to the exit's default room;
    // a world's last part ends its level in the cage (the cage sequence, held
    // until a press drops it).
    int world = 0, part = 0;
    if (LevelPart(name, &world, &part) && !listed.empty()) {
        std::set<int64_t> listedIds;
        bool drop = false;
        for (size_t i = 0; i < listed.size(); ++i) {
            listedIds.insert(listed[i].id);
            json_object* object = nullptr;
            json_object_object_get_ex(listed[i].record, "object", &object);
            const std::string objectName = object != nullptr ? json_object_get_string(object) : "";
            if (objectName == CageDrop) drop = true;
            // The null third argument only asks whether the key exists.
            if (objectName == LevelExit && !json_object_object_get_ex(listed[i].record, "pre_creation_code", nullptr))
                src.Fail("instances[" + std::to_string(i) + "]", "the exit " + std::to_string(listed[i].id) +
                                                                      " has no code unit (an n): its room would be the default");
        }
        for (const Placed& p : mapped) {
            json_object* object = nullptr;
            json_object_object_get_ex(p.record, "object", &object);
            // Map instances have no way to carry an n, so such an exit can never have a unit.
            if (object != nullptr && LevelExit == std::string(json_object_get_string(object)))
                src.Fail("map", "an exit placed from the map has no code unit: list it with its n");
            if (object != nullptr && CageDrop == std::string(json_object_get_string(object))) drop = true;
        }
        for (const NamedIds& named : LevelPartIds) {
            if (name != named.room) continue;
            for (int64_t id : named.ids) {
                if (listedIds.count(id) == 0)
                    src.Fail("instances", "the part's code names instance " + std::to_string(id) + ", which it does not list");
            }
        }
        // Part 3 is the last that LevelPart accepts. World 0 is exempt from this rule.
        if (world >= 1 && part == 3) {
            bool sequence = false;
            json_object* extra = src.Get(r, "layers");
            // The "layers" value has not been checked yet at this point, so a wrong kind is passed
            // over here. In that case the cage counts as missing.
            if (extra != nullptr && json_object_get_type(extra) == json_type_array) {
                for (size_t i = 0; i < json_object_array_length(extra); ++i) {
                    json_object* elements = src.Get(json_object_array_get_idx(extra, i), "sequences");
                    for (size_t k = 0; elements != nullptr && k < json_object_array_length(elements); ++k) {
                        json_object* index = src.Get(json_object_array_get_idx(elements, k), "index");
                        if (index != nullptr && json_object_get_int64(index) == CageSequence) sequence = true;
                    }
                }
            }
            // When both are missing, the sequence is the one named.
            if (!sequence || !drop)
                src.Fail("layers", std::string("the level's last part ends in its cage: it needs ") +
                                       (!sequence ? "a cage sequence element (sequence 1) on a layer" : "an obj_level_cage_drop"));
        }
    }

    // The room record.
    Json room(json_object_new_object());
    json_object_object_add(room.value, "name", Str(name));
    json_object_object_add(room.value, "caption", Str(src.Text(r, "caption", "", "")));
    json_object_object_add(room.value, "width", Int(width));
    json_object_object_add(room.value, "height", Int(height));
    json_object_object_add(room.value, "speed", Int(src.Int(r, "speed", "", 1, 100000, DefaultSpeed)));
    json_object_object_add(room.value, "persistent", json_object_new_boolean(src.Bool(r, "persistent", "", false)));
    // In the room file this is a yes or no; the unit's name follows from the room's name,
    // "qvl_Room_rm_a_Create" for rm_a.
    if (src.Bool(r, "creation_code", "", false))
        json_object_object_add(room.value, "creation_code", Str("qvl_Room_" + name + "_Create"));
    json_object_object_add(room.value, "views_enabled", json_object_new_boolean(1));
    json_object* view = json_object_new_object();
    json_object_object_add(view, "visible", json_object_new_boolean(1));
    json_object_object_add(view, "wview", Int(cameraWidth));
    json_object_object_add(view, "hview", Int(cameraHeight));
    json_object_object_add(view, "wport", Int(PortWidth));
    json_object_object_add(view, "hport", Int(PortHeight));
    json_object* views = json_object_new_array();
    json_object_array_add(views, view);
    json_object_object_add(room.value, "views", views);

    // Layers: the two instance layers (unless the room file gives its own
    // of those names), the tiles, then the room file's further layers.
    std::vector<json_object*> layers; // owned by the room's "layers" array
    json_object* layerList = json_object_new_array();
    // Attached to the room before it is filled. The pointer stays usable because the room now
    // keeps the array alive.
    json_object_object_add(room.value, "layers", layerList);
    std::vector<json_object*> given;
    // Names must be unique because an instance finds its layer by name.
    std::set<std::string> givenNames;
    int64_t maxId = 0;
    if (json_object* extra = src.Get(r, "layers")) {
        if (json_object_get_type(extra) != json_type_array) src.Fail("layers", "expected an array");
        for (size_t i = 0; i < json_object_array_length(extra); ++i) {
            json_object* layer = json_object_array_get_idx(extra, i);
            const std::string entry = "layers[" + std::to_string(i) + "]";
            if (layer == nullptr || json_object_get_type(layer) != json_type_object) src.Fail(entry, "expected an object");
            const std::string layerName = src.Text(layer, "name", entry, "");
            if (layerName.empty() || !givenNames.insert(layerName).second) src.Fail(entry + ".name", "a layer needs a name of its own");
            // A layer without an id reads as 0 here and does not raise the maximum.
            maxId = std::max(maxId, src.Int(layer, "id", entry, 0, INT32_MAX, 0));
            given.push_back(layer);
        }
    }
    auto add = [&](json_object* layer) {
        json_object_array_add(layerList, layer);
        layers.push_back(layer);
    };
    // New ids start above the highest one given, so they cannot clash. With given ids 3 and 7,
    // front_layer gets 8, Instances 9 and the tile layer 10; a given layer without an id gets 11.
    int64_t nextLayerId = maxId + 1;
    if (givenNames.count(FrontLayer) == 0) add(NewLayer(FrontLayer, nextLayerId++, "instances", -100));
    if (givenNames.count(InstanceLayer) == 0) add(NewLayer(InstanceLayer, nextLayerId++, "instances", 0));
    if (anyTile) {
        // The tile layer's name and tile set are read only when the map holds a tile; a map of
        // solids and objects alone gets no tilemap.
        const std::string tileLayer = src.Text(r, "tile_layer", "", TileLayer);
        if (tileLayer.empty() || givenNames.count(tileLayer) != 0)
            src.Fail("layers", "the map's tiles go on a layer \"" + tileLayer + "\" of their own");
        json_object* layer = NewLayer(tileLayer.c_str(), nextLayerId++, "tilemap", 100);
        json_object* tilemap = json_object_new_object();
        json_object_object_add(tilemap, "tile_set", Int(src.Int(r, "tile_set", "", 0, INT32_MAX, 0)));
        json_object_object_add(tilemap, "width", Int(columns));
        json_object_object_add(tilemap, "height", Int(rowCount));
        json_object* cells = json_object_new_array();
        // Writes the cells row by row from the top, empty ones as 0, so their number is always
        // width times height.
        for (uint32_t t : tiles) json_object_array_add(cells, Int(t));
        json_object_object_add(tilemap, "cells", cells);
        json_object_object_add(layer, "tilemap", tilemap);
        add(layer);
    }
    for (json_object* layer : given) {
        json_object* copy = nullptr;
        // The room needs a tree of its own: the document is freed when this function returns, and
        // ids and instance lists are added to the copy without changing what was read.
        json_object_deep_copy(layer, &copy, nullptr);
        if (!json_object_object_get_ex(copy, "id", nullptr)) json_object_object_add(copy, "id", Int(nextLayerId++));
        add(copy);
    }

    // Instances, in creation order, each joined to its layer's list.
    json_object* instances = json_object_new_array();
    json_object_object_add(room.value, "instances", instances);
    json_object* order = json_object_new_array();
    json_object_object_add(room.value, "creation_order", order);
    std::set<int64_t> ids;
    // Listed instances come first, in the file's order, then the map's. This order becomes the
    // creation order, so sorting either list would change the order in which instances are
    // created.
    std::vector<Placed> all = listed;
    all.insert(all.end(), mapped.begin(), mapped.end());
    for (const Placed& p : all) {
        if (!ids.insert(p.id).second) src.Fail("instances", "id " + std::to_string(p.id) + " is used twice");
        json_object* layer = nullptr;
        for (json_object* l : layers) {
            json_object* n = nullptr;
            if (json_object_object_get_ex(l, "name", &n) && p.layer == json_object_get_string(n)) layer = l;
        }
        if (layer == nullptr) src.Fail("instances", "instance " + std::to_string(p.id) + " is on layer \"" + p.layer +
                                                        "\", which the room does not have");
        json_object* list = nullptr;
        // A layer from the room file may bring an "instances" list of its own; the ids are then
        // appended to it.
        if (!json_object_object_get_ex(layer, "instances", &list)) {
            list = json_object_new_array();
            json_object_object_add(layer, "instances", list);
        }
        json_object_array_add(list, Int(p.id));
        // keep still holds its reference to the record and drops it at the end, so the room's
        // array needs one of its own.
        json_object_array_add(instances, json_object_get(p.record));
        json_object_array_add(order, Int(p.id));
    }
    // The view is never cleared (its clear flag stays off), so without an
    // opaque background every frame is drawn over the last one and whatever
    // moves leaves a trail. Only a room whose own drawing covers the view may
    // go without one.
    const bool drawsOwnView = src.Bool(r, "draws_own_view", "", false);
    // Only layers from the room file can pass, since none of those added here is a background. The
    // flag is read beforehand, outside this test, so a value of the wrong kind is an error under
    // every rule.
    if (rule == RoomViewRule::Covered && !drawsOwnView && !std::any_of(given.begin(), given.end(), [&](json_object* layer) {
            return CoversView(src, layer);
        }))
        src.Fail("layers", "room " + name + " has neither a background layer that covers its view nor a cleared view: "
                           "give it an opaque background layer, or \"draws_own_view\": true if its own drawing covers it");
    // The reference passes to the caller; the holder's destructor then has nothing to free.
    return room.Release();
}

} // namespace

// On success the caller owns the returned object and must put it. On failure the result is null
// and the message goes to error, unless that is null; error is left alone on success.
json_object* RoomMap_Convert(const std::string& folder, const std::string& file, int roomIndex, std::string* error,
                             RoomViewRule rule)
{
    // Only RoomError is turned into a message. Any other exception, such as running out of memory,
    // passes on to the caller.
    try {
        return Convert(folder, file, roomIndex, rule);
    } catch (const RoomError& e) {
        if (error != nullptr) *error = e.what();
        return nullptr;
    }
}
