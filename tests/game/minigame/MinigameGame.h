#pragma once
// The game manager's fixture as the front end's and the punching-bag
// scene's tests use it: one booted game per suite (its audio on SDL's dummy
// output, so the sounds played reach the audio built-ins), kit code run on
// an instance, recorded built-in calls, and the python3 models of this
// folder.

#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace minigame_test {

class MinigameGame : public manager_test::ManagerGame {
protected:
    // The sample booted with its audio on, its title room emptied.
    bool BootTitle();

    // Runs body on the instance; a script error fails the test.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(RunOn(instance, body), "");
    }

    // A variable read as game code reads it (built-in ones included): x,
    // y, xstart or visible, or any instance variable.
    double Read(CInstance* instance, const std::string& name);

    // A new instance of the object on the front layer at (x, y).
    CInstance* Make(const kit::Value& object, double x, double y);
    // Its id, -1 when it could not be made.
    int32_t MakeId(const kit::Value& object, double x, double y);
};

// The calls of one built-in among those recorded.
std::vector<game_test::ShaderRecorder::Call> CallsOf(const std::vector<game_test::ShaderRecorder::Call>& calls,
                                                     const std::string& builtin);

// Runs a python3 model of this folder with its arguments; its output lines
// split at blanks.
std::vector<std::vector<std::string>> RunMinigameModel(const std::string& model,
                                                        const std::vector<std::string>& arguments);

} // namespace minigame_test
