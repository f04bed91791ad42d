/*
 * Boots the sample game to an emptied title room, makes instances in it, and reads their variables
 * back as doubles. Two free helpers serve comparisons: one picks the recorded shader calls of a
 * single builtin, the other turns a Python script's output into rows of text cells. Instances are
 * made from the manager's context, so the game must have booted first.
 */
#include "tests/game/minigame/MinigameGame.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Files/Sound/Audio_Interface.h"
#include "gen/AssetIds.h"
#include "tests/game/config/ConfigGame.h"

namespace minigame_test {

namespace {

kit::Builtin instance_create_layer{"instance_create_layer"};
kit::Var x_v{"x"}, y_v{"y"}, xstart_v{"xstart"}, visible_v{"visible"}, id_v{"id"};

} // namespace

bool MinigameGame::BootTitle()
{
    // SDL reads the variable when its audio starts, so it has to be set before EnableAudio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    EnableAudio();
    return BootSample() && EmptyTitleRoom();
}

double MinigameGame::Read(CInstance* instance, const std::string& name)
{
    // These five names go through kit::Var; every other name is left to Number.
    const kit::Var* builtin = name == "x"        ? &x_v
                              : name == "y"      ? &y_v
                              : name == "xstart" ? &xstart_v
                              : name == "visible" ? &visible_v
                              : name == "id"     ? &id_v
                                                  : nullptr;
    if (builtin == nullptr) return Number(instance, name);
    // Stays NaN if the read fails before assigning, and NaN equals nothing, so a caller's equality
    // check fails too.
    double out = NAN;
    EXPECT_EQ(RunOn(instance, [&] { out = kit::Value(*builtin).Real(); }), "");
    return out;
}

CInstance* MinigameGame::Make(const kit::Value& object, double x, double y)
{
    const int32_t id = MakeId(object, x, y);
    return id < 0 ? nullptr : InstanceById(id);
}

int32_t MinigameGame::MakeId(const kit::Value& object, double x, double y)
{
    // Remains -1 when creation raises an error, which Make turns into a null pointer.
    int32_t id = -1;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  using kit::operator""_s;
                  id = instance_create_layer(x, y, "front_layer"_s, object).Int();
              }),
              "");
    return id;
}

std::vector<game_test::ShaderRecorder::Call> CallsOf(const std::vector<game_test::ShaderRecorder::Call>& calls,
                                                     const std::string& builtin)
{
    std::vector<game_test::ShaderRecorder::Call> out;
    for (const auto& c : calls) {
        if (c.builtin == builtin) out.push_back(c);
    }
    return out;
}

std::vector<std::vector<std::string>> RunMinigameModel(const std::string& model,
                                                        const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {std::string(LH_MINIGAME_TESTS) + "/" + model};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream lines(config_test::RunPython(all));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        std::vector<std::string> row;
        // Splits on runs of whitespace: "3  0.5 hit" gives three cells, and no cell can be empty.
        for (std::string cell; cells >> cell;) row.push_back(cell);
        // Blank lines are dropped, so a row's index can be lower than its line's position in the
        // output.
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

} // namespace minigame_test
