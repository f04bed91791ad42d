// The shader recorder on a running game: what it notes for each kind of
// built-in, in call order, and the engine's own routines back after it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ShaderRecorder.h"

namespace {

using game_test::ShaderRecorder;
using namespace kit;

TRoutine RoutineOf(const char* builtin)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_Find(builtin, &id)) << builtin;
    TRoutine routine = nullptr;
    Function_GetInfo(id, nullptr, &routine, nullptr);
    return routine;
}

const Builtin string_of{"string"}, shader_reset{"shader_reset"}, shader_set_uniform_f{"shader_set_uniform_f"},
    shader_set_uniform_i_array{"shader_set_uniform_i_array"}, array_create{"array_create"};

class ShaderRecorderTest : public game_test::GameFixture {
protected:
    // Runs body as game code with the global object as self; the text of
    // the script error it raised, or "" when none.
    template <class Body>
    static std::string Run(const Body& body)
    {
        // Declared before the scope that takes its address, so it is destroyed after that scope.
        StackTraceFrameGuard frame("shader_recorder_test", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        ScopeGuard scope(global, global, &frame.frame, nullptr);
        std::string error;
        // The handler runs on a raised error and turns its value into text through the string
        // built-in, so that conversion is itself noted while a recorder watches "string".
        try_catch(body, [&](const Value& e) { error = string_of(e).Text(); });
        return error;
    }
};

TEST_F(ShaderRecorderTest, NotesEachCallInOrderAndPutsTheEnginesRoutinesBack)
{
    // The registry is looked up next, and the built-ins are there while a game is up.
    ASSERT_TRUE(Start());
    const std::vector<std::string> builtins = {"shader_reset", "shader_set_uniform_f", "shader_set_uniform_i_array",
                                               "string"};
    // Taken before the recorder exists, as the reference both for the swap and for the
    // restoration.
    std::vector<TRoutine> originals;
    for (const std::string& builtin : builtins) originals.push_back(RoutineOf(builtin.c_str()));
    {
        // The inner block ends the recorder's life before the last loop looks at the registry
        // again.
        ShaderRecorder recorder(builtins);
        for (size_t i = 0; i < builtins.size(); ++i) EXPECT_NE(RoutineOf(builtins[i].c_str()), originals[i]);
        // An error in the body would cut the sequence short and add a "string" call from Run, so
        // the test stops here unless the text is empty.
        ASSERT_EQ(Run([&] {
                      shader_set_uniform_f(7, 1.5, 2);
                      shader_set_uniform_i_array(8, array_create(2, 3));
                      shader_reset();
                      EXPECT_EQ(std::string(string_of(4).Text()), "4") << "the engine's own still runs";
                      string_of(Value::String("text"));
                  }),
                  "");

        const std::vector<ShaderRecorder::Call>& calls = recorder.Calls();
        // Five calls, since array_create runs in the body but is not recorded. The assertion also
        // guards the indexing below.
        ASSERT_EQ(calls.size(), 5u);
        struct Expected {
            const char* builtin;
            int64_t handle;
            std::vector<double> values;
            bool uniform;
        };
        // array_create(2, 3) makes two items of 3, hence {3, 3} for the array setter, the same
        // flat form as the plain setter's values.
        const Expected expected[] = {{"shader_set_uniform_f", 7, {1.5, 2}, true},
                                     {"shader_set_uniform_i_array", 8, {3, 3}, true},
                                     {"shader_reset", -1, {}, false},
                                     {"string", -1, {4}, false}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(calls[i].builtin, expected[i].builtin) << i;
            // The body sets no shader, so each entry has -1, the reset's included.
            EXPECT_EQ(calls[i].shader, -1) << i;
            EXPECT_EQ(calls[i].handle, expected[i].handle) << i;
            EXPECT_EQ(calls[i].values, expected[i].values) << i;
            EXPECT_EQ(calls[i].IsUniform(), expected[i].uniform) << i;
        }
        // The fifth call is checked apart from the table because NaN compares unequal even to
        // itself, so an expected list holding it could not match.
        ASSERT_EQ(calls[4].values.size(), 1u);
        EXPECT_TRUE(std::isnan(calls[4].values[0])) << "a string is not converted";
    }
    for (size_t i = 0; i < builtins.size(); ++i) EXPECT_EQ(RoutineOf(builtins[i].c_str()), originals[i]) << builtins[i];
}

} // namespace
