#pragma once
// The race stage (RaceGame) for the rival: the fixture takes and manifest
// written into the game's folder by their python3 generator, files of a
// test's own written and removed there, show_debug_message's lines caught,
// and rivals placed with the variables a room's creation code would give.
// The room's manifest (shadow_ + the stage room's name + .json) is present
// only while a test puts it there.

#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "game/race/rival/RivalNames.h"
#include "tests/game/race/DebugLines.h"
#include "tests/game/race/RaceGame.h"

namespace rival_test {

using namespace kit;
using race_test::DebugLines;


inline Builtin string_of_b{"string"};

class RivalGame : public race_test::RaceGame {
protected:
    void SetUp() override;

    // The generator's files in the game's folder, made once per program.
    void WriteFixtures();
    void WriteFile(const std::string& name, const std::string& text);
    void RemoveFile(const std::string& name);
    // The stage room's manifest name, shadow_<room>.json.
    std::string ManifestName();
    // The manifest as the stage room's own, from the generator's copy or text.
    void UseManifest(const std::string& text);
    void UseFixtureManifest();
    void DropManifest();

    // A rival at (px, py) with the variables set before its Create runs.
    CInstance* MakeRival(double px, double py, const race_test::Vars& before = {});
    // Runs body on instance, failing the test on a script error.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        std::string where;
        const std::string error = RunOn(instance, [&] {
            kit::try_catch(body, [&](const Value& e) {
                where = Value(string_of_b(e)).Text();
                kit::Throw(e);
            });
        });
        EXPECT_EQ(error, "") << where;
    }
    // tick() of the rival, as the manager's list calls it.
    void Tick(CInstance* rival, int n = 1);
    static std::string Read(const std::string& path);
};

inline Var x_r{"x"}, y_r{"y"};

} // namespace rival_test
