/*
 * Builds the small game the movement tests run in and gives them access to its instances.
 * StartGame fills the project data in step with the object indices and then starts the game; only
 * after that can Create and CreateMover make instances. Get, Set and Destroy go through RunOn, so
 * a script error becomes a test failure with its message. RunModel stands apart: it runs a Python
 * model whose printed output a test compares with the game.
 */
#include "tests/game/core/movement/MovementGame.h"


#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "gen/AssetIds.h"
#include "tests/game/core/movement/MovementVars.h"
#include "tests/support/PythonPeer.h"

namespace movement_test {

namespace movement_game {

using namespace kit;

Var message{"message"};
Builtin string_of{"string"}, instance_create_layer{"instance_create_layer"};


} // namespace movement_game

using namespace movement_game;

CInstance* MovementGame::GlobalInstance()
{
    return Object_AsInstance(GlobalObject);
}

// A thrown struct gives its message field; a value without one is turned into text whole, so the
// error string still tells what was thrown.
std::string MovementGame::ErrorText(const Value& e)
{
    const Value text = struct_get_from_hash(e, message);
    return text.IsUndefined() ? string_of(e).Text() : text.Text();
}

// events pairs an object index with its event code; if an index occurs twice, the later entry
// wins.
bool MovementGame::StartGame(const std::vector<std::pair<int32_t, std::vector<game_test::EventCode>>>& events)
{
    const std::vector<std::pair<int32_t, std::string>> named = {
        {3, "ROOT_UPDATEABLE"},       {9, "QV"},         {10, "HITBOX"},       {11, "HURTBOX"},
        {139, "obj_owp"},             {193, "obj_slime_pool"}, {201, "obj_solid"}, {234, "obj_tumbo"},
        {kMover, "obj_mover"},        {kRound, "obj_round"}, {kWallOneWay, "obj_wall_oneway"},
        {kEventProbe, "obj_event_probe"}, {192, "obj_slime_node"}, {237, "obj_water_node"},
        {202, "obj_solid_setter"}, {204, "obj_hazard"}, {206, "obj_inst_killer"}};
    // Objects are added in index order, fillers included, because an object's position in the list
    // is its index: leave one out and kMover would no longer be 240.
    for (int32_t i = 0; i <= kEventProbe; ++i) {
        std::string name = "obj_filler_" + std::to_string(i);
        for (const auto& [index, n] : named) {
            if (index == i) name = n;
        }
        std::vector<game_test::EventCode> code;
        for (const auto& [index, e] : events) {
            if (index == i) code = e;
        }
        // The probe and the droplet nodes descend from the root update object.
        const bool updates = i == kEventProbe || i == 192 || i == 237;
        AddObject(name, code, updates && i > 3 ? "ROOT_UPDATEABLE" : "");
    }
    // 419 slots so that 418 is the last valid index; the slots between the two boxes stay empty.
    std::vector<std::optional<SpriteChunkSprite>> sprites(419);
    sprites[0] = game_test::BoxSprite("spr_mover", 12, 16);
    sprites[418] = game_test::BoxSprite("spr_solid", 16, 16);
    Project().sprites = sprites;
    for (int32_t i : {139, 201, 202, 206, kRound, kWallOneWay}) (*Project().objects)[i].sprite = 418;
    for (int32_t i : {234, kMover, kEventProbe}) (*Project().objects)[i].sprite = 0;
    Project().tags = std::vector<TagChunkEntry>{
        {0, 139, {"type:ground", "one-way"}},
        {0, 201, {"type:ground", "type:wall"}},
        {0, kRound, {"type:ground", "type:wall", "col:round"}},
        {0, kWallOneWay, {"type:wall", "one-way"}},
    };
    // The game's scripts as its data lists them (a function's statics are
    // its script's), without the start-up bodies.
    Project().scripts = game_test::CodeFragmentScripts(LH_CODE_FRAGMENT);
    // Without the scripts the game is not started, and SetUp's assertion on the returned false
    // ends the test.
    if (Project().scripts->empty()) return false;
    return Start();
}

// Returns null if the creation raised an error; the failure is recorded, but the test goes on.
CInstance* MovementGame::Create(int32_t object, double x, double y)
{
    CInstance* made = nullptr;
    const std::string error = RunOn(nullptr, [&] {
        const Value inst = instance_create_layer(x, y, "front_layer"_s, ObjectAsset{object});
        made = Object_AsInstance(TargetObject(inst));
    });
    EXPECT_EQ(error, "");
    return made;
}

CInstance* MovementGame::CreateMover(int32_t object, double atX, double atY)
{
    CInstance* mover = Create(object, atX, atY);
    EXPECT_EQ(RunOn(mover, [&] {
                  hspd = 0;
                  vspd = 0;
                  ignore_owp = false;
                  force_no_owp_displace = false;
                  state = 0;
              }),
              "");
    return mover;
}

void MovementGame::Destroy(CInstance* instance)
{
    EXPECT_EQ(RunOn(instance, [&] { instance_destroy(); }), "");
}

// 0 is also what comes back when the read fails, so look for the recorded failure, which names the
// variable.
double MovementGame::Get(CInstance* instance, const Var& variable)
{
    double out = 0;
    EXPECT_EQ(RunOn(instance, [&] { out = variable.get().Real(); }), "") << variable.name();
    return out;
}

void MovementGame::Set(CInstance* instance, const Var& variable, const Value& value)
{
    EXPECT_EQ(RunOn(instance, [&] { variable = value; }), "") << variable.name();
}

std::string RunModel(const std::string& model, const std::vector<std::string>& arguments)
{
    const std::string path = std::string(LH_MOVEMENT_MODELS) + "/" + model;
    // Sets up sys.argv as a command line would, the path first and then the arguments; run_name
    // '__main__' makes the model's main block run.
    std::string script = "import runpy, sys\nsys.argv = ['" + path + "'";
    for (const std::string& a : arguments) script += ", '" + a + "'";
    script += "]\nrunpy.run_path(sys.argv[0], run_name='__main__')\n";
    return PythonPeer::Run(script);
}

} // namespace movement_test
