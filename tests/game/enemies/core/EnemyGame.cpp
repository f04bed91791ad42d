#include "tests/game/enemies/core/EnemyGame.h"

#include <gtest/gtest.h>

namespace enemy_test {

using namespace kit;
using namespace game::enemies;

void EnemyGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(BootSample());
}

CInstance* EnemyGame::Make(const kit::ObjectAsset& kind, double px, double py)
{
    CInstance* made = nullptr;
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
