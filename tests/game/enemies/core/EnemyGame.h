#pragma once
// The enemy tests' fixture: the sample game booted once per test through
// its game manager, with enemies, players and floors made in its room, and
// kit code run as one of them.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/enemies/EnemyNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace enemy_test {

// The tests of a suite share one booted game (the boot is most of a test's
// time): the instances a test made go at its end, and the manager's
// variables the hits change are put back.
class EnemyGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new instance of kind at (px, py) on the room's instance layer.
    CInstance* Make(const kit::ObjectAsset& kind, double px, double py);
    // A new enemy of the parent object drawn with sprite, its boxes made by
    // its ini, so the hit exchange has a hurtbox to answer from.
    CInstance* MakeEnemy(double px, double py, const kit::SpriteAsset& sprite);
    // A row of n floor solids (16 x 16 about their centres) whose top edge
    // lies at top, the first one's left edge at left.
    void MakeFloor(double left, double top, int n);

    // A variable of the instance as a number.
    double Get(CInstance* instance, const kit::Var& v);
    // The instance's id, as a reference to store in another's variable.
    kit::Value Ref(CInstance* instance);
    // Sets the variables of an instance.
    void Set(CInstance* instance, std::initializer_list<std::pair<const kit::Var*, double>> values);

    // Runs body as self; fails the test on a script error.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        ASSERT_EQ(RunOn(instance, body), "");
    }

private:
    std::vector<int32_t> ids_;
};

// The file of this folder named name.
std::string TestFile(const std::string& name);

} // namespace enemy_test
