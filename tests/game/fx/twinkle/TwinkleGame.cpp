/*
 * Builds a small game in memory around the cloud, twinkle and glint scripts and turns the shader
 * calls they make into short texts that tests can compare. The constructor fills the project with
 * objects, scripts, shaders, a sprite and tile sets; a test adds its layers, starts the game and
 * then calls Record. From then on the calls pass from the recorder through Seen into the fixture's
 * list, which Calls and Uniforms read. The names of uniform handles are kept in a map shared by
 * the whole file, which Record fills and the destructor empties. The remaining helpers read back
 * buffers and surfaces, set the current event for a while and run the Python models.
 */
#include "tests/game/fx/twinkle/TwinkleGame.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "gen/AssetIds.h"
#include "tools/datafile/ImageEncoder.h"
#include "tools/datawin/Manifest.h"

// The define has to stand above the include, because the header sees only the macros set before
// it.
#define LH_PYTHON3 LH_DEBIAN_PYTHON3
#include "tests/support/PythonPeer.h"

namespace twinkle_test {

using namespace kit;

namespace recorder {

// The scr_twinkle functions, each a script of the data under its unit's name.
const char* kFunctions[] = {"twinkle_begin", "twinkle_end", "cloud_set",   "cloud_begin_0", "cloud_begin_1",
                            "cloud_begin_2", "cloud_end",   "glint_room",  "glint_set",     "glint_aura",
                            "asm_begin",     "asm_end",     "glint_begin", "glint_end"};

// The uniforms each shader declares, for naming the handles the scripts set.
const std::map<int32_t, std::vector<std::string>> kUniforms = {
    {27, {"u_uv0", "u_uv1", "u_time", "u_texel", "u_spd", "u_ph", "u_amp", "u_erode"}},
    {29, {"u_time", "u_cam", "u_off", "u_period", "u_min", "u_scan", "u_rad", "u_lut_texel", "u_org", "u_tumbo",
          "u_aura", "u_tint", "u_cel", "u_cf", "u_ch", "u_ca"}},
    {36, {"u_uv0", "u_time", "u_texel"}},
    {26, {"u_time", "u_cam", "u_off", "u_rad", "u_lut_texel", "u_org", "u_tumbo", "u_aura", "u_tint", "u_cel", "u_cf",
          "u_ch", "u_ca"}},
};

const Builtin shader_get_uniform{"shader_get_uniform"}, buffer_create{"buffer_create"},
    buffer_get_surface{"buffer_get_surface"}, buffer_delete{"buffer_delete"}, string_of{"string"};
const Var message{"message"};

// Keyed by shader and handle together, since a handle only has meaning within its shader: u_time,
// for one, is declared by all four. Record must have filled the map before Seen can give names.
std::map<std::pair<int32_t, int64_t>, std::string> handleNames;

// A call as this fixture's tests read it.
ShaderCall Seen(const game_test::ShaderRecorder::Call& call)
{
    ShaderCall seen;
    seen.eventType = call.eventType;
    seen.eventNumber = call.eventNumber;
    if (call.builtin == "shader_set") {
        seen.what = "set " + std::to_string(static_cast<int32_t>(call.shader));
    } else if (call.builtin == "shader_reset") {
        seen.what = "reset";
    } else if (call.builtin == "texture_set_stage") {
        seen.what = "stage";
        // Only the first argument is kept, and a call recorded without values leaves the list
        // empty.
        if (!call.values.empty()) seen.values.push_back(call.values[0]);
    } else if (call.builtin == "gpu_set_colorwriteenable") {
        seen.what = "colourmask";
        // The flags are brought to exactly 0 or 1, so tests can compare them without caring how
        // the script wrote true.
        for (double flag : call.values) seen.values.push_back(flag > 0.5 ? 1 : 0);
    } else {
        // With the functions Record listens to, what is left here is shader_set_uniform_f. A
        // handle without a name is shown by number, such as "uniform #5", so the call still
        // appears in the list.
        const auto named = handleNames.find({static_cast<int32_t>(call.shader), call.handle});
        seen.what = "uniform " + (named == handleNames.end() ? "#" + std::to_string(call.handle) : named->second);
        seen.values = call.values;
    }
    return seen;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened marks the test as failed but does not stop it; the caller gets
    // an empty text.
    EXPECT_TRUE(in.good()) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& text)
{
    // Nothing is escaped, so the text must hold no quotes or backslashes if the manifest is to
    // stay valid JSON.
    return "\"" + text + "\"";
}

} // namespace recorder

using namespace recorder;

TwinkleGame::TwinkleGame()
{
    // The objects at the indices the asset constants give.
    const std::pair<int32_t, const char*> placed[] = {
        {game::QV.index, "QV"}, {game::obj_cloud_wave.index, "obj_cloud_wave"},
        {game::obj_star_twinkle.index, "obj_star_twinkle"}};
    // An object's index is its position in the project's list, so fillers are added until the list
    // is as long as the wanted index. With an empty list and index 3, fillers take 0 to 2 and the
    // object lands on 3. The rows must therefore go by rising index: once the list is longer than
    // an index, no filler can help.
    for (const auto& [index, name] : placed) {
        while (static_cast<int32_t>(Project().objects->size()) < index) {
            AddObject("obj_filler_" + std::to_string(Project().objects->size()));
        }
        AddObject(name);
    }
    Place("QV", 0, 0);
    AddScript("scr_twinkle", "qvl_GlobalScript_scr_twinkle", true);
    for (const char* function : kFunctions) {
        AddScript(std::string("qvl_Script_") + function, std::string("qvl_Script_") + function);
    }

    // The shaders and the sky sprite, through the builder's manifest.
    const std::string shaders = std::string(LH_GAME_CONTENT) + "/shaders/";
    // The position in this table is the shader's index, and 37 entries reach just up to 36. Unused
    // places stay null to keep the others where they are; the filled ones must match the keys of
    // kUniforms.
    std::vector<std::string> table(37, "null");
    // This shader shares the game's glint vertex shader, but its pixel shader comes from the test
    // models' folder.
    table[26] = "{\"name\": \"shd_glint_plain\", \"vertex\": " + Quoted(shaders + "glint.vsh") +
                ", \"pixel\": " + Quoted(std::string(LH_FX_MODELS) + "/glint_plain.fsh") + "}";
    table[27] = "{\"name\": \"shd_cloud\", \"vertex\": " + Quoted(shaders + "passthrough.vsh") +
                ", \"pixel\": " + Quoted(shaders + "cloud.fsh") + "}";
    table[29] = "{\"name\": \"shd_glint\", \"vertex\": " + Quoted(shaders + "glint.vsh") +
                ", \"pixel\": " + Quoted(shaders + "glint.fsh") + "}";
    table[36] = "{\"name\": \"shd_twinkle\", \"vertex\": " + Quoted(shaders + "passthrough.vsh") +
                ", \"pixel\": " + Quoted(shaders + "twinkle.fsh") + "}";
    std::string list;
    for (const std::string& entry : table) list += (list.empty() ? "" : ",\n") + entry;
    std::vector<uint8_t> sky(24 * 16 * 4);
    // Each pixel takes four bytes. Blue runs from 60 to at most 156, so it fits a byte and varies
    // over the picture: at i = 100 it is 60 + 3 = 63. Alpha is 255 throughout, so the sky is
    // opaque.
    for (size_t i = 0; i < sky.size(); i += 4) {
        sky[i] = 20;
        sky[i + 1] = 30;
        sky[i + 2] = static_cast<uint8_t>(60 + i % 97);
        sky[i + 3] = 255;
    }
    const std::vector<uint8_t> png = ImageEncoder_Png(sky, 24, 16);
    Folder().Write("spr_sky.png", std::string(png.begin(), png.end()));
    const std::string manifest = "{\"general\": {\"version\": 17, \"game_name\": \"twinkle\", \"fps\": 60, "
                                 "\"room_order\": [0]},\n\"shaders\": [" +
                                 list + "],\n\"sprites\": [{\"name\": \"spr_sky\", \"file\": \"spr_sky.png\"}]}";
    // The manifest is parsed into a project of its own and only the shaders, sprites and texture
    // data are taken over, which leaves the objects and scripts added above in place.
    GameDataProject assets;
    std::string error;
    EXPECT_TRUE(Manifest_Parse(manifest, Folder().Path(), &assets, &error)) << error;
    Project().shaders = assets.shaders;
    Project().sprites = assets.sprites;
    Project().textures = assets.textures;
    Project().texturePageEntries = assets.texturePageEntries;

    // Three tile sets of 16-pixel tiles; set 2 is the glint tile set.
    Project().tileSets = std::vector<BackgroundChunkTileSet>{};
    for (const char* name : {"ts_plain_0", "ts_plain_1", "ts_glint"}) {
        BackgroundChunkTileSet set;
        set.name = name;
        set.tileWidth = set.tileHeight = 16;
        set.columns = 8;
        set.tileCount = 64;
        set.framesPerTile = 1;
        set.frameLength = 66666;
        // With one frame per tile the table has one entry for each of the 64 tiles, and each tile
        // shows itself.
        for (uint32_t tile = 0; tile < 64; ++tile) set.frames.push_back(tile);
        Project().tileSets->push_back(set);
    }
}

TwinkleGame::~TwinkleGame()
{
    // The recorder goes first, then the names: the map belongs to the file and not to the fixture,
    // so it would otherwise carry this game's handles into the next test.
    recorder_.reset();
    handleNames.clear();
}

void TwinkleGame::AddTileLayer(const TileLayer& tiles)
{
    RoomChunkLayer layer;
    layer.name = tiles.name;
    // Both layer functions draw on the same two counters, so ids never repeat and each new layer
    // lies one depth lower, that is in front of those added before it.
    layer.id = nextLayerId_++;
    layer.depth = nextDepth_--;
    layer.type = 4;
    layer.tileSet = tiles.tileSet;
    layer.width = tiles.width;
    layer.height = tiles.height;
    layer.cells = tiles.cells;
    Room().layers.push_back(layer);
}

void TwinkleGame::AddBackgroundLayer(const std::string& name)
{
    RoomChunkLayer layer;
    layer.name = name;
    layer.id = nextLayerId_++;
    layer.depth = nextDepth_--;
    layer.type = 1;
    // Sprite 0 is spr_sky, the only sprite in the manifest.
    layer.background.sprite = 0;
    Room().layers.push_back(layer);
}

void TwinkleGame::Record()
{
    // A second call starts over: the old recorder is dropped before its successor is made, and
    // calls and names gathered so far are forgotten.
    recorder_.reset();
    calls_.clear();
    handleNames.clear();
    Run([] {
        // The handles are asked for through the running game and before the recorder exists, so
        // the list begins with the test's own calls. If two names of a shader gave the same
        // handle, the later one would stay.
        for (const auto& [shader, names] : kUniforms) {
            for (const std::string& name : names) {
                const Value handle = shader_get_uniform(Value(shader), Value::String(name));
                handleNames[{shader, handle.Int64()}] = name;
            }
        }
    });
    recorder_ = std::make_unique<game_test::ShaderRecorder>(std::vector<std::string>{
        "shader_set", "shader_reset", "shader_set_uniform_f", "texture_set_stage", "gpu_set_colorwriteenable"});
}

std::vector<ShaderCall>& TwinkleGame::Calls()
{
    // What the recorder saw since the last look joins the list, so a test
    // that clears the list starts it afresh.
    if (recorder_ != nullptr) {
        // Each recorded call is translated once and then removed from the recorder, so looking
        // twice does not double the list. Before Record there is no recorder and the list is
        // returned as it is.
        for (const game_test::ShaderRecorder::Call& call : recorder_->Calls()) calls_.push_back(Seen(call));
        recorder_->Calls().clear();
    }
    return calls_;
}

std::vector<std::string> TwinkleGame::Uniforms()
{
    std::vector<std::string> out;
    for (const ShaderCall& call : Calls()) {
        // Only texts that begin with "uniform " pass. The eight characters are cut off below, so a
        // call with the values 1 and 0.5 becomes "u_off=1,0.5". The stream prints six significant
        // digits, so expected texts must be rounded the same way.
        if (call.what.rfind("uniform ", 0) != 0) continue;
        std::ostringstream text;
        text << call.what.substr(8) << "=";
        for (size_t i = 0; i < call.values.size(); ++i) text << (i == 0 ? "" : ",") << call.values[i];
        out.push_back(text.str());
    }
    return out;
}

std::string TwinkleGame::BufferBytes(const Value& buffer)
{
    const IBuffer* b = Buffer_GetByIndex(buffer.Int());
    // An unknown buffer and one without data both give an empty text. Otherwise all m_Size bytes
    // are copied, zero bytes included.
    if (b == nullptr || b->m_pData == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(b->m_pData), b->m_Size);
}

std::string TwinkleGame::SurfaceBytes(const Value& surface, int32_t w, int32_t h)
{
    // Four bytes for each pixel, so a surface of 24 by 16 needs 1536. The pixels are copied out
    // before the buffer is deleted, because the buffer's memory goes with it.
    const Value bytes = buffer_create(w * h * 4, 0, 1);
    buffer_get_surface(bytes, surface, 0);
    std::string pixels = BufferBytes(bytes);
    buffer_delete(bytes);
    return pixels;
}

// The old event is saved in the initialisers, which run before the body overwrites it. The
// destructor puts it back, so passes may be nested as long as they end in reverse order, as scopes
// do.
TwinkleGame::EventPass::EventPass(int32_t type, int32_t number)
    : type_(EventContext.event_type), number_(EventContext.event_number)
{
    EventContext.event_type = type;
    EventContext.event_number = number;
}

TwinkleGame::EventPass::~EventPass()
{
    EventContext.event_type = type_;
    EventContext.event_number = number_;
}

CInstance* TwinkleGame::GlobalInstance()
{
    return Object_AsInstance(GlobalObject);
}

std::string TwinkleGame::MessageOf(const Value& exception)
{
    if (exception.IsStruct()) {
        // A struct without a message falls through to the text of the whole value, just like a
        // thrown string or number.
        const Value text = struct_get_from_hash(exception, message);
        if (!text.IsUndefined()) return text.Text();
    }
    return string_of(exception).Text();
}

std::string RunModel(const std::string& model, const std::string& argument)
{
    // The model's source is read and handed to Python as text with a single argument, and what the
    // run returns is passed on unparsed.
    return PythonPeer::Run(ReadFile(std::string(LH_FX_MODELS) + "/" + model), {argument});
}

} // namespace twinkle_test
