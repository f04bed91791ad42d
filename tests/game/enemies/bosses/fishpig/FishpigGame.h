#pragma once
// The fishpig fight's fixture: the sample game booted once per suite (the
// breakable blocks' stage), with helpers to place the boss, crates, the
// player and the room's fixed instances under the ids the boss names, to
// run a state as the enemy's update does, and to record the sounds played.
// What a test placed, and the missiles, markers, puffs and debris it left,
// are cleared at its end.

#include <string>
#include <vector>

#include "game/enemies/bosses/fishpig/FishpigNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace fishpig_test {

using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;

class FishpigGame : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // An instance placed under a fixed room id, as the boss room holds it
    // (an instance already under that id is removed first).
    CInstance* PlaceAs(int32_t id, const kit::Value& object, double px, double py, const Before& before = {});
    // The boss as a room start leaves it: placed, its ini run (it is then at
    // the first point of path 1, riding).
    CInstance* Boss();
    // A crate crusher as a room start leaves it, under a fixed id.
    CInstance* Crate(int32_t id, double px, double py);
    // A still player (its state a no-op) in normal or swole form.
    CInstance* Player(double px, double py, bool swole = false);
    // A switch of the room under its id: a button, held down or not; the
    // signals are refreshed after.
    CInstance* Switch(int32_t id, bool held);

    // The instance's state run n times, as the enemy's update does.
    void Call(CInstance* e, int n = 1);
    bool StateIs(CInstance* e, const kit::Var& method);
    // The element k of the boss's waiting_states is its state.
    bool InWait(CInstance* boss, int k);
    void SetState(CInstance* e, const kit::Var& method);
    // The n-th live instance of an object, null when none.
    CInstance* Nth(const kit::Value& object, int n);
    CInstance* Ref(const kit::Value& v);
    // Whether a value names this placed instance.
    bool Names(const kit::Value& v, CInstance* inst);
    void Set(CInstance* e, const kit::Var& var, const kit::Value& v);

    // The sound assets played since the last call (patterns resolve to
    // theirs), in order; the instances of an object made with
    // instance_create_depth since the last call; the draw_sprite_ext calls'
    // arguments since the last call.
    std::vector<double> Sounds();
    int Made(const kit::Value& object);
    std::vector<std::vector<double>> Drawn();

    double tile_ = 16;

private:
    game_test::ShaderRecorder* sounds_ = nullptr;
};

// Every fishpig test shares the suite's one booted game.
class FishpigTest : public FishpigGame {};

} // namespace fishpig_test
