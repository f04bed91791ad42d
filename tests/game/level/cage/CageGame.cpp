/*
 * Boots one game on a Stage object in the first test's SetUp and keeps it in sharedGame, so each
 * later test's fixture steps that same game through Frames. Script code runs through RunOn, on the
 * manager or on a given instance. SetUp goes back to the cage room if the test before left it;
 * TearDown calls Clear, which destroys the ids Place collected and resets the manager's variables.
 * The game outlives the single fixtures until the environment's TearDown deletes it.
 */
#include "tests/game/level/cage/CageGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "tests/game/config/ConfigGame.h"

namespace cage_test {

using namespace kit;

namespace {
Var boot_goto_v{"boot_goto"}, devroom_goto_v{"devroom_goto"}, pause_frames_v{"pause_frames"}, ss_t_v{"ss_t"},
    ss_mag_v{"ss_mag"}, carts_v{"carts"}, show_hud_v{"show_hud"}, level_complete_v{"level_complete"};
Builtin asset_get_index_b{"asset_get_index"}, instance_create_layer_b{"instance_create_layer"},
    instance_destroy_b{"instance_destroy"}, instance_number_b{"instance_number"}, room_goto_b{"room_goto"};

CageGame* sharedGame = nullptr;
bool sharedBooted = false;

// The program's suites share the one game; it goes when the last has run.
class SharedGameEnd : public testing::Environment {
public:
    void TearDown() override;
};
// googletest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const testing::Environment* const sharedGameEnd = testing::AddGlobalTestEnvironment(new SharedGameEnd);
} // namespace

// The suite's shared game: a fixture object of its own, outside the tests.
class CageGame::Stage : public CageGame {
public:
    void TestBody() override {}
    using CageGame::Boot;
    bool Run(int n) { return ManagerGame::RunFrames(n); }
};

bool CageGame::Boot()
{
    Folder().Write("localization.csv", config_test::ReadFile(LH_GAME_LOCALISATION));
    // copy_file would throw on a file already there; skip_existing keeps that one instead.
    std::filesystem::copy_file(LH_STEAM_STANDIN, Folder().File("lanternhop_steam.so"),
                               std::filesystem::copy_options::skip_existing);
    UseDataFile(LH_REPLAY_DATA);
    // The clatters and the jingle are heard on SDL's dummy output.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    EnableAudio();
    if (!Start()) return false;
    bool jumped = false;
    for (int i = 0; i < 80 && CurrentRoomName() != "rm_run_cage"; ++i) {
        if (!ManagerGame::RunFrames(1)) return false;
        CInstance* qv = Manager();
        // The jump is made once, from the title room; while either goto variable differs from -1
        // jumped stays false and the next frame tries again.
        if (jumped || qv == nullptr || CurrentRoomName() != "rm_title") continue;
        RunOn(qv, [&] {
            if (Value(boot_goto_v) != Value(-1) || Value(devroom_goto_v) != Value(-1)) return;
            devroom_goto_v = asset_get_index_b("rm_run_cage"_s);
            jumped = true;
        });
    }
    // The room's start and its first updates are over before a test looks.
    return CurrentRoomName() == "rm_run_cage" && ManagerGame::RunFrames(2);
}

void CageGame::SetUp()
{
    ManagerGame::SetUp();
    if (sharedGame == nullptr) {
        auto* stage = new Stage;
        // Set before Boot runs, so a failed boot is not tried again: each later SetUp stops at the
        // assertion below.
        sharedGame = stage;
        sharedBooted = stage->Boot();
    }
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot into the cage room";
    if (CurrentRoomName() != "rm_run_cage") {
        ASSERT_TRUE(EnterCageRoom());
    }
}

void CageGame::TearDown()
{
    // googletest calls TearDown even after a fatal failure in SetUp, when there may be no manager
    // to run Clear on.
    if (sharedBooted && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

namespace {
void SharedGameEnd::TearDown()
{
    delete sharedGame;
    sharedGame = nullptr;
    sharedBooted = false;
}
} // namespace

bool CageGame::Frames(int n)
{
    // The cast holds because SetUp stores nothing but a Stage in sharedGame.
    return static_cast<Stage*>(sharedGame)->Run(n);
}

bool CageGame::EnterCageRoom()
{
    if (RunOn(Manager(), [] { room_goto_b(asset_get_index_b("rm_run_cage"_s)); }) != "") return false;
    // If the cage room is already current, this loop runs no frame and the two frames below carry
    // the restart.
    for (int i = 0; i < 10 && CurrentRoomName() != "rm_run_cage"; ++i) {
        if (!Frames(1)) return false;
    }
    return CurrentRoomName() == "rm_run_cage" && Frames(2);
}

CInstance* CageGame::Place(const Value& object, double px, double py, const Before& before)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer_b(px, py, "Instances"_s, object, vars);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    return made;
}

Value CageGame::Get(CInstance* instance, const Var& var)
{
    // The assertion in On returns from On alone, so a null instance fails the test and Get still
    // returns this default value.
    Value v;
    On(instance, [&] { v = Value(var); });
    return v;
}

int CageGame::Count(const Value& object)
{
    int n = 0;
    EXPECT_EQ(RunOn(Manager(), [&] { n = instance_number_b(object).Int(); }), "");
    return n;
}

void CageGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (int32_t id : placed_) instance_destroy_b(integer(id));
                  // Fragments thrown by the cage itself are not in placed_, so they go by object.
                  instance_destroy_b(game::obj_cage_fragments);
                  pause_frames_v = 0;
                  ss_t_v = 0;
                  ss_mag_v = 0;
                  carts_v = Array();
                  show_hud_v = true;
                  level_complete_v = false;
              }),
              "");
    placed_.clear();
}

} // namespace cage_test
