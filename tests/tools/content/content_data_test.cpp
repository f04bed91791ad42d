// The game's data as the build makes it from content/: the same bytes from
// a clean tree every time, every fixed index found under its name by the
// running game, the rooms' views, layers and solids, the asset constants,
// and the art generator's remaking of changed recipes only.

#include <gtest/gtest.h>

#include <json-c/json.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "gen/AssetIds.h"
#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tests/support/CallByName.h"
#include "tests/support/TempFolders.h"
#include "tools/datawin/ContentTables.h"
#include "tools/datawin/Manifest.h"

using namespace runner_test;

namespace {

// The constants the game's code names assets by, checked where the header is
// compiled.
static_assert(game::obj_tumbo.index == 234 && game::QV.index == 9 && game::obj_solid.index == 201);
static_assert(game::spr_solid.index == 418 && game::spr_idle.index == 244 && game::spr_run.index == 523);
static_assert(game::rm_init.index == 0 && game::rm_lvl_select.index == 5 && game::rm_w1_l1_00.index == 15);
static_assert(game::rm_w1_b1_00.index == 14 && game::rm_w2_b1_00.index == 27 && game::rm_w3_b1_00.index == 40);
static_assert(game::snd_float_loop.index == 49 && game::snd_platter_fallback.index == 152);
static_assert(game::ac_ui_easing.index == 1 && game::__dozadovi_text_shader.index == 25);
static_assert(game::fnt_pixel.index == 7 && game::fnt_small.index == 9);

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    const std::string text = ReadText(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// data.win made from content/ into a folder of its own: art and sound made
// afresh, then the builder with the code manifest's data side, as the build
// makes it.
std::vector<uint8_t> BuildFromScratch(const TempFolder& f, const std::string& name)
{
    const ProcessResult made = RunProgram(LH_CONTENT_GEN, {"assets", LH_GAME_CONTENT, f.File(name + "_assets")}, f);
    EXPECT_EQ(made.exitCode, 0) << made.output;
    const ProcessResult built =
        RunProgram(LH_DATAWIN, {LH_GAME_CONTENT, f.File(name + ".win"), "--assets", f.File(name + "_assets"), "--code",
                                LH_CODE_FRAGMENT},
                   f);
    EXPECT_EQ(built.exitCode, 0) << built.output;
    return ReadBytes(f.File(name + ".win"));
}

TEST(GameData, BuildsTheSameBytesFromACleanTreeEveryTime)
{
    TempFolder f;
    const std::vector<uint8_t> first = BuildFromScratch(f, "first");
    const std::vector<uint8_t> second = BuildFromScratch(f, "second");
    ASSERT_GT(first.size(), 100000u);
    EXPECT_TRUE(first == second) << "two clean builds differ";
    EXPECT_TRUE(first == ReadBytes(LH_GAME_DATA)) << "the build's data.win differs from a clean build";
}

struct FixedEntry {
    std::string kind, name;
    int32_t index;
};

std::vector<FixedEntry> FixedEntries()
{
    std::string error;
    json_object* doc = ContentTables_ReadJson(std::string(LH_GAME_CONTENT) + "/fixed.json", &error);
    EXPECT_NE(doc, nullptr) << error;
    std::vector<FixedEntry> entries;
    json_object* list = nullptr;
    if (doc == nullptr || !json_object_object_get_ex(doc, "fixed", &list)) return entries;
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
        json_object* e = json_object_array_get_idx(list, i);
        json_object *kind = nullptr, *name = nullptr, *index = nullptr;
        json_object_object_get_ex(e, "kind", &kind);
        json_object_object_get_ex(e, "index", &index);
        if (!json_object_object_get_ex(e, "name", &name)) continue;
        entries.push_back({json_object_get_string(kind), json_object_get_string(name), json_object_get_int(index)});
    }
    json_object_put(doc);
    return entries;
}

// What the probe found, written by the game's process to the test's pipe.
int ProbePipe = -1;

void ProbeAssets()
{
    const std::map<std::string, int32_t> kinds = {
        {"object", AssetKind_Object}, {"sprite", AssetKind_Sprite},     {"sound", AssetKind_Sound},
        {"room", AssetKind_Room},     {"path", AssetKind_Path},         {"font", AssetKind_Font},
        {"shader", AssetKind_Shader}, {"sequence", AssetKind_Sequence}, {"curve", AssetKind_AnimCurve},
        {"tileset", AssetKind_TileSet}};
    std::string report;
    for (const FixedEntry& e : FixedEntries()) {
        RValue name{};
        RValue_MakeString(&name, e.name.c_str());
        const int32_t index = CallForIndex("asset_get_index", {name});
        RValue_MakeString(&name, e.name.c_str());
        RValue type = CallByName("asset_get_type", {name});
        const auto kind = kinds.find(e.kind);
        const bool kindFound = kind != kinds.end() && type.Kind() == KIND_NUMBER && type.val == kind->second;
        type.Free();
        if (index != e.index || !kindFound)
            report += e.kind + " " + std::to_string(e.index) + " \"" + e.name + "\": found at " + std::to_string(index) + "\n";
    }
    report += "probed\n";
    if (write(ProbePipe, report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(3);
}

void (*DefaultStepEvents)(int32_t) = nullptr;

void StepEventsWithProbe(int32_t subkind)
{
    static bool probed = false;
    if (!probed) {
        probed = true;
        ProbeAssets();
    }
    DefaultStepEvents(subkind);
}

// The game runs on the built data.win in a child process; on its first
// frame a probe asks asset_get_index for the name of every fixed index.
TEST(GameData, EveryFixedIndexIsFoundUnderItsNameInTheRunningGame)
{
    TempFolder folder;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        ProbePipe = fds[1];
        setenv("XDG_DATA_HOME", folder.File("xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.File("xdg_config").c_str(), 1);
        // Outside the build folder, so the bundle's files are the build folder's.
        if (chdir(folder.Path().c_str()) != 0) _exit(5);
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        DefaultStepEvents = g_FrameStages.performStepEvents;
        g_FrameStages.performStepEvents = &StepEventsWithProbe;
        const char* argv[] = {"lanternhop", "-game", LH_GAME_DATA, "-headless", "-exit", "0.2"};
        const int exitCode = Runner_Main(6, const_cast<char**>(argv));
        _exit(exitCode == 0 ? 0 : 4);
    }
    close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof(buffer))) > 0;) report.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(report, "probed\n");
    EXPECT_GT(FixedEntries().size(), 300u);
}

TEST(GameData, TheGameStartsInRoomZeroAndRunsHeadless)
{
    TempFolder folder;
    const ProcessResult run = RunProgram(LH_GAME, {"-game", LH_GAME_DATA, "-headless", "-exit", "0.5"}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Entering main loop."), std::string::npos) << run.output;
}

// Every room: view 0 with the game's camera, the layers the game's code
// places instances on, game speed 60; solids placed about their centres on
// the 16-pixel grid, none more than a tile outside the room;
// __InputUpdateController in no room; every playing room (not the
// start-up, front-end, credits or minigame rooms) a hidden "DeathFilter"
// layer of the greyscale filter.
TEST(GameData, RoomsHaveTheirCameraLayersAndCentredSolids)
{
    GameDataProject project;
    std::string error;
    ManifestOptions options;
    options.assetFolders.push_back(LH_GAME_ASSETS);
    // Rooms name their instances' creation code by unit, so the code
    // generator's fragment must be merged in for those names to resolve.
    options.codeFragment = LH_CODE_FRAGMENT;
    ASSERT_TRUE(Manifest_Load(LH_GAME_CONTENT, &project, &error, options)) << error;
    ASSERT_TRUE(project.rooms && project.objects && project.sprites);
    ASSERT_EQ(project.rooms->size(), 55u);
    ASSERT_EQ(project.objects->size(), 282u);
    ASSERT_EQ(project.sprites->size(), 801u);
    ASSERT_EQ(project.sounds->size(), 166u);
    ASSERT_EQ(project.shaders->size(), 42u);

    const ObjectChunkObject& solid = (*project.objects)[201];
    EXPECT_EQ(solid.name, "obj_solid");
    EXPECT_EQ(solid.sprite, 418);
    const SpriteChunkSprite& block = *(*project.sprites)[418];
    EXPECT_EQ(block.width, 16);
    EXPECT_EQ(block.height, 16);
    EXPECT_EQ(block.originX, 8);
    EXPECT_EQ(block.originY, 8);
    int32_t controller = -1;
    for (size_t i = 0; i < project.objects->size(); ++i)
        if ((*project.objects)[i].name == "__InputUpdateController") controller = static_cast<int32_t>(i);
    ASSERT_GE(controller, 0);

    for (const RoomChunkRoom& room : *project.rooms) {
        SCOPED_TRACE(room.name);
        EXPECT_EQ(room.speed, 60u);
        ASSERT_FALSE(room.views.empty());
        const bool wide = room.name.rfind("rm_w3_l3_", 0) == 0;
        EXPECT_TRUE(room.views[0].enabled);
        EXPECT_EQ(room.views[0].wview, wide ? 384 : 256);
        EXPECT_EQ(room.views[0].hview, wide ? 216 : 144);
        bool front = false, instances = false;
        int32_t filters = 0;
        for (const RoomChunkLayer& layer : room.layers) {
            front = front || layer.name == "front_layer";
            instances = instances || layer.name == "Instances";
            if (layer.name != "DeathFilter") continue;
            ++filters;
            EXPECT_EQ(layer.type, 6) << "an effect layer";
            EXPECT_FALSE(layer.visible);
            EXPECT_EQ(layer.effectType, "_filter_greyscale");
        }
        EXPECT_TRUE(front && instances);
        const bool playing = room.name != "rm_init" && room.name != "rm_boot" && room.name != "rm_credits" &&
                             room.name != "rm_title" && room.name != "rm_lvl_select" && room.name != "rm_lvl_clear" &&
                             room.name != "rm_minigame_punching";
        EXPECT_EQ(filters, playing ? 1 : 0);
        int32_t solids = 0;
        for (const RoomChunkInstance& inst : room.instances) {
            EXPECT_NE(inst.objectIndex, controller);
            if (inst.objectIndex != 201) continue;
            ++solids;
            const double left = inst.x - 8 * inst.xscale, top = inst.y - 8 * inst.yscale;
            EXPECT_EQ(std::fmod(left, 16.0), 0.0) << inst.id;
            EXPECT_EQ(std::fmod(top, 16.0), 0.0) << inst.id;
            // Within the room, or a wall just outside a side edge (an
            // arena as wide as its view is walled so, and so are the level
            // parts whose maps reach the room's sides).
            EXPECT_GE(left, -16.0) << inst.id;
            EXPECT_LE(inst.x + 8 * inst.xscale, room.width + 16) << inst.id;
        }
        EXPECT_GT(solids, 0) << "a floor of solids";
    }
}

// A changed recipe makes its own output again and leaves the others alone.
TEST(ContentGen, AChangedRecipeRemakesOnlyItsOwnOutput)
{
    TempFolder f;
    f.Write("game/manifest.json", R"({"general": {}, "include": ["sprites.json"]})");
    const std::string sprites = R"({"sprites": [
 {"name": "spr_a", "file": "sprites/spr_a.png", "art": {"shape": "onion", "size": [16, 16]}},
 {"name": "spr_b", "file": "sprites/spr_b.png", "art": {"shape": "crab", "size": [16, 16]}}]})";
    f.Write("game/sprites.json", sprites);
    const ProcessResult first = RunProgram(LH_CONTENT_GEN, {"assets", f.File("game"), f.File("out")}, f);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("2 images and 0 sounds made, 0 up to date"), std::string::npos) << first.output;
    const auto stampB = std::filesystem::last_write_time(f.File("out/sprites/spr_b.png"));
    const std::string pictureA = ReadText(f.File("out/sprites/spr_a.png"));

    std::string changed = sprites;
    const std::string from = "\"onion\", \"size\": [16, 16]";
    changed.replace(changed.find(from), from.size(), "\"onion\", \"size\": [24, 24]");
    f.Write("game/sprites.json", changed);
    const ProcessResult second = RunProgram(LH_CONTENT_GEN, {"assets", f.File("game"), f.File("out")}, f);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("1 images and 0 sounds made, 1 up to date"), std::string::npos) << second.output;
    EXPECT_NE(ReadText(f.File("out/sprites/spr_a.png")), pictureA);
    EXPECT_EQ(std::filesystem::last_write_time(f.File("out/sprites/spr_b.png")), stampB);
}

} // namespace
