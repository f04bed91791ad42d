/*
 * Runs each test's kit code through RunOn as a chosen instance and expects the empty string, which
 * means no script error. SetUp notes the instance ids and manager variables before the test adds
 * anything, and TearDown uses both to undo the test's changes before keeping the game for a later
 * one.
 */
#include "tests/game/enemies/core/EnemyGame.h"

#include <gtest/gtest.h>

namespace enemy_test {

using namespace kit;
using namespace game::enemies;

namespace {

Var kept_pacifist{"pacifist"}, kept_no_hit{"no_hit"}, kept_combo{"combo"}, kept_pause_frames{"pause_frames"},
    kept_ss_t{"ss_t"}, kept_ss_mag{"ss_mag"};

} // namespace

void EnemyGame::SetUp()
{
    ManagerGame::SetUp();
    if (!TakeKeptGame()) {
        // A failed boot returns here, so nothing below is recorded.
        ASSERT_TRUE(BootSample());
    }
    ids_ = InstanceIds();
    KeepManagerVars({&kept_pacifist, &kept_no_hit, &kept_combo, &kept_pause_frames, &kept_ss_t, &kept_ss_mag});
}

void EnemyGame::TearDown()
{
    // A game that stopped, lost its manager or left this room is not kept.
    if (Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
        DestroyInstancesOtherThan(ids_);
        RestoreManagerVars();
        KeepGame();
    }
    ManagerGame::TearDown();
}

CInstance* EnemyGame::Make(const kit::ObjectAsset& kind, double px, double py)
{
    CInstance* made = nullptr;
    // EXPECT rather than ASSERT, as ASSERT cannot return from a non-void function; after an error
    // the result may be null, so callers check it.
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value i = instance_create_layer(px, py, "Instances"_s, kind);
                  made = InstanceById(i.Int());
              }),
              "");
    return made;
}

CInstance* EnemyGame::MakeEnemy(double px, double py, const kit::SpriteAsset& sprite)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value i = instance_create_layer(px, py, "Instances"_s, game::ENEMY);
                  made = InstanceById(i.Int());
                  // The code runs as the manager, so with switches to the new enemy; its sprites
                  // are set before ini runs.
                  with(i, [&] {
                      sprite_index = sprite;
                      hurt_sprite = sprite;
                      idle_sprite = sprite;
                      walk_sprite = sprite;
                      ini();
                  });
              }),
              "");
    return made;
}

void EnemyGame::MakeFloor(double left, double top, int n)
{
    // Solids are placed by centre: left 40, top 60, n 6 gives x 48 to 128 at y 68, covering x 40
    // to 136.
    for (int i = 0; i < n; ++i) Make(game::obj_solid, left + 8 + 16 * i, top + 8);
}

double EnemyGame::Get(CInstance* instance, const kit::Var& v)
{
    double n = 0;
    EXPECT_EQ(RunOn(instance, [&] { n = Value(v).Real(); }), "");
    return n;
}

kit::Value EnemyGame::Ref(CInstance* instance)
{
    int64_t n = -4;
    EXPECT_EQ(RunOn(instance, [&] { n = Value(id).Int64(); }), "");
    return instance_ref(static_cast<int32_t>(n));
}

void EnemyGame::Set(CInstance* instance, std::initializer_list<std::pair<const kit::Var*, double>> values)
{
    EXPECT_EQ(RunOn(instance, [&] {
                  for (const auto& [var, value] : values) *var = value;
              }),
              "");
}

std::string TestFile(const std::string& name)
{
    std::string path = LH_ENEMY_TESTS;
    path += '/';
    path += name;
    return path;
}

} // namespace enemy_test
