// The builder on small content projects split over included files, with a
// room file, fixed indices, generated asset files, the code manifest's data
// side and the Steam stand-in beside the output: what it refuses (each
// refusal names the file and the entry, exits 1 and leaves the old data.win)
// and what a room file becomes.

#include <gtest/gtest.h>

#include <json-c/json.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tests/support/TempFolders.h"
#include "tools/content/SoundArt.h"
#include "tools/datafile/ImageEncoder.h"
#include "tools/datawin/RoomMaps.h"

using namespace runner_test;

namespace {

// Carries binary data in a string for TempFolder's Write. The length comes from the iterators, so
// zero bytes inside the data are kept.
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A plain 16 x 16 RGBA picture, one frame in size; the origin of 8, 8 that the project gives it is
// its centre.
std::string Png16()
{
    std::vector<uint8_t> rgba(16 * 16 * 4, 200);
    return Bytes(ImageEncoder_Png(rgba, 16, 16));
}

// A square wave of 20 samples low, then 20 high, so a period is 40 samples, about 551 Hz at 22050.
// The length is in samples: 2205 of them last a tenth of a second at that rate.
std::vector<float> Tone(size_t n)
{
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<float>(((i / 20) % 2) ? 0.3 : -0.3);
    return s;
}

// A project that builds: two objects, a sprite, a sound and a music file, a
// room of a map, and the indices its code uses.
void WriteProject(const TempFolder& f)
{
    f.Write("game/manifest.json", R"({"general": {"game_name": "t", "room_order": [0]},
 "include": ["objects.json", "sprites.json", "sounds.json", "rooms.json", "fixed.json"]})");
    // An entry's place in its list is its index: obj_a is object 0 and obj_solid object 1. The
    // fixed indices below and the sprite number 0 here depend on that order.
    f.Write("game/objects.json", R"({"objects": [{"name": "obj_a"}, {"name": "obj_solid", "sprite": 0}]})");
    f.Write("game/sprites.json", R"({"sprites": [{"name": "spr_solid", "file": "spr_solid.png", "origin": [8, 8],
 "art": {"shape": "block", "size": [16, 16]}}]})");
    f.Write("game/sounds.json", R"({"sounds": [{"name": "snd_a", "file": "snd_a.wav"}, {"name": "mu_a", "file": "mu_a.ogg"}]})");
    f.Write("game/rooms.json", R"({"rooms": ["rooms/rm_a.json"]})");
    // The colour is 0xFF000000, opaque black. The builder refuses a room that leaves its view
    // undrawn, so the project needs this layer to build.
    f.Write("game/rooms/rm_a.json", R"({"name": "rm_a", "legend": {"#": "solid", "A": {"object": "obj_a"}},
 "layers": [{"name": "Background", "type": "background", "depth": 1000, "background": {"colour": 4278190080}}]})");
    // Each character is one cell that the legend explains: obj_a stands in the third column above
    // a full row of solids.
    f.Write("game/rooms/rm_a.txt", "..A.\n####\n");
    f.Write("game/fixed.json", R"({"fixed": [{"kind": "object", "index": 1, "name": "obj_solid", "role": "solid"},
 {"kind": "sprite", "index": 0, "name": "spr_solid", "role": "solid's block"}]})");
    // Generated files live in the asset folder, not in the project.
    f.Write("assets/spr_solid.png", Png16());
    f.Write("assets/snd_a.wav", Bytes(SoundArt_Wav(Tone(2205), 22050)));
    f.Write("assets/mu_a.ogg", Bytes(SoundArt_Ogg(Tone(22050), 22050)));
    // The code manifest's data side, as lh_gamecode writes it: one script
    // file's body and the room's own code.
    f.Write("code.json", R"({"code": [{"name": "qvl_GlobalScript_scr_a"}, {"name": "qvl_Room_rm_a_Create"}],
 "scripts": [{"name": "scr_a", "code": 0}], "global_init": [0], "events": {}})");
    // Takes the place of the room file written above. The creation_code flag makes the room ask
    // for the unit qvl_Room_rm_a_Create, which the code manifest lists at index 1.
    f.Write("game/rooms/rm_a.json", R"({"name": "rm_a", "creation_code": true,
 "legend": {"#": "solid", "A": {"object": "obj_a"}}, "layers": [{"name": "Background", "type": "background", "depth": 1000, "background": {"colour": 4278190080}}]})");
}

// Runs the builder as a process of its own, so a refusal is seen as the user sees it: an exit code
// and printed text. The paths match those WriteProject fills.
ProcessResult Build(const TempFolder& f)
{
    return RunProgram(LH_DATAWIN, {f.File("game"), f.File("out/data.win"), "--assets", f.File("assets"), "--code",
                                   f.File("code.json")},
                      f);
}

// An Ogg Vorbis file whose headers and last page are whole but whose audio
// in the middle is damaged: the header checks pass, the decoder fails.
std::string DamagedOgg()
{
    // Two seconds of sound put the middle of the file well away from the headers and the last
    // page.
    std::string ogg = Bytes(SoundArt_Ogg(Tone(44100), 22050));
    // An XOR with a value other than zero changes each of the 400 bytes it touches. The file must
    // be longer than 400 bytes, because the start index is unsigned and would wrap below zero.
    for (size_t i = ogg.size() / 2 - 200; i < ogg.size() / 2 + 200; ++i) ogg[i] = static_cast<char>(ogg[i] ^ 0x5A);
    return ogg;
}

// One way to spoil a project that has just built. The change runs on that project's folder and may
// overwrite its files or add new ones.
struct Refusal {
    const char* what;
    std::function<void(const TempFolder&)> change;
    std::vector<std::string> named; // texts the message must hold
};

// A case proves its project good with a first build, applies its one change and builds again. To
// add a case, change as little as possible, so that the refusal can come from nothing else.
TEST(BuilderRefusals, EachNamesFileAndEntryExitsOneAndKeepsTheOldDataFile)
{
    const std::vector<Refusal> cases = {
        {"a name used by two kinds",
         [](const TempFolder& f) {
             // The sound takes the name that objects[0] already has; the message must point at
             // both places.
             f.Write("game/sounds.json", R"({"sounds": [{"name": "obj_a", "file": "snd_a.wav"}]})");
         },
         {"sounds.json: sounds[0].name", "\"obj_a\"", "objects.json: objects[0]"}},
        {"a fixed index missing",
         [](const TempFolder& f) {
             // With two objects in the project the highest index is 1, so 5 lies beyond the list
             // and the message tells its length.
             f.Write("game/fixed.json", R"({"fixed": [{"kind": "object", "index": 5, "name": "obj_five"}]})");
         },
         {"fixed.json: fixed[0]", "object 5 \"obj_five\" is missing", "2 entries"}},
        {"a fixed index under another name",
         [](const TempFolder& f) {
             // Sprite 0 exists here, but under the name spr_solid, so this differs from the
             // missing index above.
             f.Write("game/fixed.json", R"({"fixed": [{"kind": "sprite", "index": 0, "name": "spr_block"}]})");
         },
         {"fixed.json: fixed[0]", "sprites.json: sprites[0]", "named \"spr_solid\""}},
        {"an undecodable PNG", [](const TempFolder& f) { f.Write("assets/spr_solid.png", "\x89PNG\r\n\x1a\nbroken"); },
         {"sprites.json: sprites[0].file", "PNG"}},
        {"an undecodable WAV",
         [](const TempFolder& f) {
             std::string wav = Bytes(SoundArt_Wav(Tone(2205), 22050));
             // The 16-bit channel count sits at byte 22 of a plain WAV file, after 12 bytes of
             // RIFF header, 8 of chunk header and 2 of format tag.
             wav[22] = 0; // no channels
             f.Write("assets/snd_a.wav", wav);
         },
         {"sounds.json: sounds[0].file", "snd_a.wav", "channels"}},
        {"an undecodable Ogg", [](const TempFolder& f) { f.Write("assets/mu_a.ogg", DamagedOgg()); },
         {"sounds.json: sounds[1].file", "mu_a.ogg", "cannot be decoded"}},
        {"an unknown legend character", [](const TempFolder& f) { f.Write("game/rooms/rm_a.txt", "..A.\n##Q#\n"); },
         {"rooms/rm_a.txt:2:3", "unknown legend character 'Q'", "rooms/rm_a.json"}},
        {"a key given in two included files",
         [](const TempFolder& f) { f.Write("game/fixed.json", R"({"fixed": [], "objects": []})"); },
         {"fixed.json: objects", "also given in", "objects.json"}},
        {"instance code numbers with a gap",
         [](const TempFolder& f) {
             // Code numbers must run from 0 without a hole. The single instance here is numbered
             // 1, so 0 is the one reported.
             f.Write("game/rooms/rm_a.json", R"({"name": "rm_a", "legend": {"#": "solid"},
 "instances": [{"id": 100001, "object": "obj_a", "x": 8, "y": 8, "n": 1}]})");
         },
         {"rooms/rm_a.json: instances[0].n", "0 is missing"}},
        {"a code index beyond the code table",
         [](const TempFolder& f) {
             // The table holds units 0 and 1, so index 5 names nothing.
             f.Write("code.json", R"({"code": [{"name": "qvl_GlobalScript_scr_a"}, {"name": "qvl_Room_rm_a_Create"}],
 "scripts": [{"name": "scr_a", "code": 0}], "global_init": [5], "events": {}})");
         },
         {"global_init[0]", "code index 5 is beyond the code table (2 units)"}},
        {"a unit of the wrong style for its place",
         [](const TempFolder& f) {
             // Index 1 is within the table, but that unit is the room's creation code and not a
             // script file's body. The range check alone would let it pass.
             f.Write("code.json", R"({"code": [{"name": "qvl_GlobalScript_scr_a"}, {"name": "qvl_Room_rm_a_Create"}],
 "scripts": [{"name": "scr_a", "code": 1}], "global_init": [0], "events": {}})");
         },
         {"scripts[0]", "qvl_Room_rm_a_Create"}},
        {"a listed function the Steam stand-in does not export",
         [](const TempFolder& f) {
             // The output folder already exists from the first build. The copy throws if its
             // target exists, which the fresh folder of each case rules out.
             std::filesystem::copy_file(LH_STEAM_STANDIN, f.File("out/lanternhop_steam.so"));
             f.Write("game/manifest.json", R"({"general": {"game_name": "t", "room_order": [0]},
 "include": ["objects.json", "sprites.json", "sounds.json", "rooms.json", "fixed.json", "extensions.json"]})");
             // The first function passes and the second does not, so the message has to name
             // functions[1].
             f.Write("game/extensions.json", R"({"extensions": [{"folder": "steam", "name": "steam", "files": [
 {"file_name": "lanternhop_steam.so", "kind": 1, "functions": [
  {"name": "steam_init", "id": 1, "call_type": 12, "result": 2, "args": []},
  {"name": "steam_frobnicate", "id": 2, "call_type": 12, "result": 2, "args": []}]}]}]})");
         },
         {"extensions[0].files[0].functions[1]", "steam_frobnicate", "lanternhop_steam.so"}},
        {"a seagull whose fly sprite has no frame 2",
         [](const TempFolder& f) {
             // The sprite is given by name here and by number in the entry before it; both forms
             // are used for the same field. Frame 2 is the third frame, and spr_solid has one.
             f.Write("game/objects.json", R"({"objects": [{"name": "obj_a"}, {"name": "obj_solid", "sprite": 0},
 {"name": "obj_seagull", "sprite": "spr_solid"}]})");
         },
         {"objects.json: objects[2].sprite", "\"spr_solid\" has 1 frame(s)", "frame 2"}},
        {"a punch sprite of the punching-bag figure under 7 frames",
         [](const TempFolder& f) {
             // A strip 96 pixels wide cut into 6 frames gives frames of 16 x 16. Six is the
             // highest count that is still refused, so the case tests the very edge of the limit
             // of 7.
             std::vector<uint8_t> strip(96 * 16 * 4, 200);
             f.Write("assets/spr_punch.png", Bytes(ImageEncoder_Png(strip, 96, 16)));
             f.Write("game/sprites.json", R"({"sprites": [{"name": "spr_solid", "file": "spr_solid.png", "origin": [8, 8]},
 {"name": "spr_punchingbag_tumbo_punch", "file": "spr_punch.png", "frames": 6, "origin": [8, 8]}]})");
         },
         {"sprites[1]", "\"spr_punchingbag_tumbo_punch\" has 6 frames", "at least 7"}},
        {"a punching-bag room without one of the controller's partners",
         [](const TempFolder& f) {
             // The controller is there with four partners; obj_liquid_adjust is the one left out,
             // and the message must name it.
             f.Write("game/rooms/rm_a.json", R"({"name": "rm_minigame_punching", "legend": {"#": "solid"},
 "instances": [{"id": 100001, "object": "MG_punching_controller", "x": 0, "y": 0},
               {"id": 100002, "object": "obj_punchingbag_tumbo", "x": 0, "y": 0},
               {"id": 100003, "object": "obj_punchingbag", "x": 0, "y": 0},
               {"id": 100004, "object": "obj_slime_pool", "x": 0, "y": 0},
               {"id": 100005, "object": "obj_geyser_slime", "x": 0, "y": 0}]})");
             // The new legend has no A, so the map is rewritten without it; otherwise the unknown
             // character would be a second fault in the room.
             f.Write("game/rooms/rm_a.txt", "....\n####\n");
         },
         {"rooms/rm_a.json: instances", "needs an instance of obj_liquid_adjust"}},
        {"a listed instance placed twice",
         [](const TempFolder& f) {
             // The instance has no x or y because the map is to place it, which can work for one
             // cell only.
             f.Write("game/rooms/rm_a.json", R"({"name": "rm_a", "legend": {"#": "solid", "B": {"instance": 100001}},
 "instances": [{"id": 100001, "object": "obj_a"}]})");
             // Places in a map are given as line and column counted from 1, so the second B is at
             // 1:4.
             f.Write("game/rooms/rm_a.txt", "B..B\n####\n");
         },
         {"rooms/rm_a.txt:1:4", "instance 100001 is placed twice"}},
        {"a room that leaves its view undrawn",
         [](const TempFolder& f) {
             // The room of WriteProject less its background layer and without draws_own_view, the
             // two ways to satisfy the rule.
             f.Write("game/rooms/rm_a.json", R"({"name": "rm_a", "creation_code": true,
 "legend": {"#": "solid", "A": {"object": "obj_a"}}})");
         },
         {"rooms/rm_a.json: layers", "room rm_a has neither a background layer", "draws_own_view"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps one case's damage out of the next.
        TempFolder f;
        WriteProject(f);
        f.Write("out/data.win", "the old data file");
        {
            // Without this build a refusal might come from a fault in WriteProject, and the case
            // would pass for the wrong reason.
            const ProcessResult good = Build(f);
            ASSERT_EQ(good.exitCode, 0) << good.output;
            // The good build has just replaced the file, so the marker text is put back before the
            // build that must leave it alone.
            f.Write("out/data.win", "the old data file");
        }
        c.change(f);
        const ProcessResult run = Build(f);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // The texts are looked for one by one anywhere in the output, so the wording between them
        // may change freely.
        for (const std::string& text : c.named) EXPECT_NE(run.output.find(text), std::string::npos) << text << " in: " << run.output;
        EXPECT_EQ(ReadText(f.File("out/data.win")), "the old data file");
    }
}

// ---- room files -------------------------------------------------------------------

struct Converted {
    // Owns the converted room and releases it at the end of the scope; releasing null does
    // nothing, so a refused room needs no special case. Keep it a local and do not copy it, since
    // two copies would release one reference twice.
    json_object* room = nullptr;
    std::string error;
    ~Converted() { json_object_put(room); }
    // The object returned is borrowed from the room and lives no longer than it does. A key that
    // is absent gives null.
    json_object* Get(json_object* o, const char* key) const
    {
        json_object* v = nullptr;
        return json_object_object_get_ex(o, key, &v) ? v : nullptr;
    }
    // json-c reads a null object as 0, so an expected 0 here cannot tell an absent key from a
    // stored zero; the same holds for Real.
    int64_t Int(json_object* o, const char* key) const { return json_object_get_int64(Get(o, key)); }
    double Real(json_object* o, const char* key) const { return json_object_get_double(Get(o, key)); }
    std::string Text(json_object* o, const char* key) const
    {
        json_object* v = Get(o, key);
        // A string cannot be made from a null pointer, so an absent key becomes an empty text and
        // the comparison fails in the ordinary way.
        return v != nullptr ? json_object_get_string(v) : "";
    }
};

TEST(RoomMaps, SolidRectanglesBecomeCentredScaledSolidsAndCodeUnitsTakeTheirNames)
{
    TempFolder f;
    // The legend shows its three forms: a solid that also draws a tile, an object newly made at
    // the cell, and a listed instance that the map places. The cage is not on the map and brings
    // its own position.
    f.Write("rooms/rm_x.json", R"({"name": "rm_x", "camera": [384, 216], "tile_set": 2,
 "legend": {"#": {"solid": true, "tile": 1}, "o": {"object": "obj_onion"}, "P": {"instance": 100600}},
 "instances": [{"id": 100600, "object": "obj_tumbo", "n": 0, "code": ["PreCreate", "Create"]},
               {"id": 100601, "object": "obj_cage", "x": 5, "y": 7, "layer": "front_layer", "n": 1}],
 "creation_code": true})");
    // Solids: a 3 x 2 block and a single cell below its right; an onion on
    // the map.
    f.Write("rooms/rm_x.txt", "P..o\n###.\n###.\n...#\n");
    Converted c;
    // The 3 is the room's number, from which the ids of the map's own instances are worked out. A
    // refusal returns null and fills the error text.
    c.room = RoomMap_Convert(f.Path(), "rooms/rm_x.json", 3, &c.error);
    ASSERT_NE(c.room, nullptr) << c.error;

    // Four columns and four rows of 16 pixels each. The size comes from the map, while the view
    // below takes its size from the camera key and may be larger than the room.
    EXPECT_EQ(c.Int(c.room, "width"), 64);
    EXPECT_EQ(c.Int(c.room, "height"), 64);
    // The file gives no speed, so this is the default.
    EXPECT_EQ(c.Int(c.room, "speed"), 60);
    EXPECT_EQ(c.Text(c.room, "creation_code"), "qvl_Room_rm_x_Create");
    json_object* view = json_object_array_get_idx(c.Get(c.room, "views"), 0);
    EXPECT_EQ(c.Int(view, "wview"), 384);
    EXPECT_EQ(c.Int(view, "hview"), 216);

    json_object* instances = c.Get(c.room, "instances");
    // Two listed instances in file order, then the onion from the map, then two solids. The checks
    // below go by these positions.
    ASSERT_EQ(json_object_array_length(instances), 5u);
    json_object* player = json_object_array_get_idx(instances, 0);
    EXPECT_EQ(c.Int(player, "id"), 100600);
    EXPECT_EQ(c.Int(player, "x"), 8) << "placed at its cell's centre";
    EXPECT_EQ(c.Int(player, "y"), 8);
    // The unit's name is built from the room, the instance's n and the event. It must match the
    // name in the code manifest exactly, or the builder cannot find the unit.
    EXPECT_EQ(c.Text(player, "pre_creation_code"), "qvl_RoomCC_rm_x_0_PreCreate");
    EXPECT_EQ(c.Text(player, "creation_code"), "qvl_RoomCC_rm_x_0_Create");
    json_object* cage = json_object_array_get_idx(instances, 1);
    // The cage has an n but no code list, and that stands for PreCreate alone.
    EXPECT_EQ(c.Text(cage, "pre_creation_code"), "qvl_RoomCC_rm_x_1_PreCreate");
    EXPECT_EQ(c.Get(cage, "creation_code"), nullptr);
    json_object* onion = json_object_array_get_idx(instances, 2);
    EXPECT_EQ(c.Text(onion, "object"), "obj_onion");
    // Room 3 starts at 1300000, well clear of the listed ids such as 100600, which are kept as
    // written.
    EXPECT_EQ(c.Int(onion, "id"), 1000000 + 3 * 100000) << "the map's own ids start at the room's base";

    struct Solid {
        int64_t x, y;
        double xscale, yscale;
    };
    // Solids are placed by their centre. The block covers x 0 to 48 and y 16 to 48, so its centre
    // is 24, 32 and its scale 3 by 2 cells; the single cell starts at 48, 48 and has its centre at
    // 56, 56.
    const Solid expected[] = {{24, 32, 3, 2}, {56, 56, 1, 1}};
    for (size_t i = 0; i < 2; ++i) {
        json_object* s = json_object_array_get_idx(instances, 3 + i);
        EXPECT_EQ(c.Text(s, "object"), "obj_solid");
        EXPECT_EQ(c.Int(s, "x"), expected[i].x) << i;
        EXPECT_EQ(c.Int(s, "y"), expected[i].y) << i;
        EXPECT_EQ(c.Real(s, "xscale"), expected[i].xscale) << i;
        EXPECT_EQ(c.Real(s, "yscale"), expected[i].yscale) << i;
    }

    json_object* layers = c.Get(c.room, "layers");
    // The file lists no layers, yet three come out: one for the cage's layer name, one for the
    // other instances and one for the tiles.
    ASSERT_EQ(json_object_array_length(layers), 3u);
    json_object* front = json_object_array_get_idx(layers, 0);
    json_object* main = json_object_array_get_idx(layers, 1);
    json_object* tiles = json_object_array_get_idx(layers, 2);
    EXPECT_EQ(c.Text(front, "name"), "front_layer");
    EXPECT_EQ(json_object_array_length(c.Get(front, "instances")), 1u) << "the cage";
    EXPECT_EQ(c.Text(main, "name"), "Instances");
    // The player, the onion and the two solids, which name no layer of their own.
    EXPECT_EQ(json_object_array_length(c.Get(main, "instances")), 4u);
    EXPECT_EQ(c.Text(tiles, "name"), "Tiles");
    json_object* tilemap = c.Get(tiles, "tilemap");
    EXPECT_EQ(c.Int(tilemap, "tile_set"), 2);
    // Cells run row by row from the top left. A # gives its legend tile, 1; the player, the onion
    // and the dots leave 0, the empty tile.
    const int64_t cells[] = {0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1};
    json_object* list = c.Get(tilemap, "cells");
    ASSERT_EQ(json_object_array_length(list), 16u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(json_object_get_int64(json_object_array_get_idx(list, i)), cells[i]) << i;
}

TEST(RoomMaps, TheMapsTilesGoOnTheLayerTheRoomNamesAndOnlyThere)
{
    TempFolder f;
    f.Write("rooms/rm_x.txt", "#.\n");
    // Without a tile_layer key the name is Tiles. The two refusals are a name that a listed layer
    // already has and an empty name.
    const struct {
        const char* file;
        const char* layer; // the tile layer's name, or null for a refusal
    } cases[] = {
        {R"({"name": "rm_x", "legend": {"#": {"solid": true, "tile": 1}}})", "Tiles"},
        {R"({"name": "rm_x", "tile_layer": "Tiles_1", "legend": {"#": {"solid": true, "tile": 1}}})", "Tiles_1"},
        {R"({"name": "rm_x", "tile_layer": "Tiles_1", "legend": {"#": {"solid": true, "tile": 1}},
             "layers": [{"name": "Tiles_1", "type": "background"}]})", nullptr},
        {R"({"name": "rm_x", "tile_layer": "", "legend": {"#": {"solid": true, "tile": 1}}})", nullptr},
    };
    for (const auto& c : cases) {
        f.Write("rooms/rm_x.json", c.file);
        Converted converted;
        converted.room = RoomMap_Convert(f.Path(), "rooms/rm_x.json", 3, &converted.error);
        if (c.layer == nullptr) {
            EXPECT_EQ(converted.room, nullptr) << c.file;
            // Both refusals share these words, so one check serves them.
            EXPECT_NE(converted.error.find("of their own"), std::string::npos) << converted.error;
            continue;
        }
        ASSERT_NE(converted.room, nullptr) << converted.error;
        json_object* layers = converted.Get(converted.room, "layers");
        // Two layers come ahead of the tiles although these rooms list none, so the tile layer is
        // at index 2.
        ASSERT_EQ(json_object_array_length(layers), 3u) << c.file;
        json_object* tiles = json_object_array_get_idx(layers, 2);
        EXPECT_EQ(converted.Text(tiles, "name"), c.layer);
        EXPECT_NE(converted.Get(tiles, "tilemap"), nullptr);
    }
}

TEST(RoomMaps, ALegendTileIsAPackedTileValueWithItsMirrorFlipAndRotateBits)
{
    TempFolder f;
    f.Write("rooms/rm_x.txt", "#.\n");
    // JSON has no hexadecimal numbers, so the tiles are written in decimal: 805306373 is
    // 0x30000005, tile 5 with bits 28 and 29 set. 524288 is bit 19, which no valid tile may set,
    // and 2147483647 sets it along with the rest. Plain 0 is the empty tile and is refused as a
    // legend entry.
    const struct {
        const char* tile;
        int64_t cell; // the map cell's tile value, or -1 for a refusal
    } cases[] = {
        {"5", 5},
        {"805306373", 0x30000005},  // mirrored and flipped
        {"1073741829", 0x40000005}, // rotated
        {"268435456", -1},          // the mirror bit on the empty tile
        {"524288", -1},             // a bit between the index and the mirror bit
        {"2147483647", -1},
        {"0", -1},
    };
    for (const auto& c : cases) {
        // The tile goes in without quotes, so JSON reads it as a number. The legend entry has a
        // tile and no solid, which is allowed.
        f.Write("rooms/rm_x.json", std::string(R"({"name": "rm_x", "legend": {"#": {"tile": )") + c.tile + "}}}");
        Converted converted;
        converted.room = RoomMap_Convert(f.Path(), "rooms/rm_x.json", 3, &converted.error);
        if (c.cell < 0) {
            EXPECT_EQ(converted.room, nullptr) << c.tile;
            EXPECT_NE(converted.error.find("tile"), std::string::npos) << converted.error;
            continue;
        }
        ASSERT_NE(converted.room, nullptr) << converted.error;
        json_object* tiles = json_object_array_get_idx(converted.Get(converted.room, "layers"), 2);
        // The map's first cell is the #, so its tile is the first in the list.
        json_object* cells = converted.Get(converted.Get(tiles, "tilemap"), "cells");
        EXPECT_EQ(json_object_get_int64(json_object_array_get_idx(cells, 0)), c.cell) << c.tile;
    }
}

// A room the builder writes must draw over its whole view every frame: a
// background layer in an opaque colour, or the room's word that its own
// drawing does. Anything less leaves the last frame's pixels showing; a sprite, even
// tiled both ways, shows them through its transparent pixels.
TEST(RoomMaps, TheBuilderTakesOnlyARoomThatCoversItsView)
{
    TempFolder f;
    f.Write("rooms/rm_x.txt", "..\n##\n");
    // The highest byte of a colour is its alpha: 4293247168 is 0xFFE5C0C0 and opaque, 4261412864
    // is 0xFE000000 and falls short by one step. The last sprite case is accepted for the opaque
    // layer it adds, not for the sprite.
    const struct {
        const char* what;
        const char* keys; // added to the room file
        bool covered;
    } cases[] = {
        {"no layer", "", false},
        {"an opaque colour", R"("layers": [{"name": "Sky", "type": "background", "background": {"colour": 4293247168}}])", true},
        {"the default colour, opaque white", R"("layers": [{"name": "Sky", "type": "background", "background": {}}])", true},
        {"a colour not quite opaque", R"("layers": [{"name": "Sky", "type": "background", "background": {"colour": 4261412864}}])",
         false},
        {"a hidden layer", R"("layers": [{"name": "Sky", "type": "background", "visible": false, "background": {"colour": 4278190080}}])",
         false},
        {"a hidden background", R"("layers": [{"name": "Sky", "type": "background", "background": {"visible": false}}])", false},
        {"a layer of another type", R"("layers": [{"name": "Sky", "type": "assets", "background": {}}])", false},
        {"a sprite drawn once", R"("layers": [{"name": "Sky", "type": "background", "background": {"sprite": 0, "htiled": true}}])",
         false},
        {"a sprite tiled both ways",
         R"("layers": [{"name": "Sky", "type": "background", "background": {"sprite": 0, "htiled": true, "vtiled": true}}])", false},
        {"a sprite tiled both ways over an opaque colour",
         R"("layers": [{"name": "Sky", "type": "background", "background": {"sprite": 0, "htiled": true, "vtiled": true}},
                       {"name": "Far", "type": "background", "depth": 10, "background": {"colour": 4278190080}}])", true},
        {"its own drawing", R"("draws_own_view": true)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The comma is added only when there are keys to follow it, since JSON allows no trailing
        // comma.
        f.Write("rooms/rm_x.json", std::string(R"({"name": "rm_x", "legend": {"#": "solid"})") +
                                       (*c.keys != '\0' ? ", " : "") + c.keys + "}");
        // Without the rule the converter takes each of these rooms, which shows that the files are
        // otherwise sound and that a refusal below comes from the view rule alone.
        Converted alone;
        alone.room = RoomMap_Convert(f.Path(), "rooms/rm_x.json", 3, &alone.error);
        EXPECT_NE(alone.room, nullptr) << alone.error;
        Converted built;
        // The same file again, now with the rule asked for by the last argument.
        built.room = RoomMap_Convert(f.Path(), "rooms/rm_x.json", 3, &built.error, RoomViewRule::Covered);
        if (c.covered) {
            EXPECT_NE(built.room, nullptr) << built.error;
        } else {
            EXPECT_EQ(built.room, nullptr);
            EXPECT_NE(built.error.find("rooms/rm_x.json: layers: room rm_x has neither"), std::string::npos) << built.error;
        }
    }
}

} // namespace
