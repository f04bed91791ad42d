// Macro registration with its refusals, and the default preprocessor.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Registers macros and looks at the two places where the outcome shows: the map that Macros()
// reads from the library's system struct, and the text on the output. Refused arguments raise an
// error whose text ErrorOf returns, while a taken name only prints a warning and the script goes
// on. SetUp starts the library before each test.
class DozadoviMacros : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        // The tests compare the whole output with ==, so anything start-up printed has to go
        // first.
        ClearOutput();
    }
    static Value Macros() { return game::__dozadovi_system()[__macros_map]; }
};

TEST_F(DozadoviMacros, BadNamesAndFunctionsAreFatal)
{
    // Each row is wrong in one argument: the first pairs a bad name with a real function, the
    // others a good name with a bad function.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* message;
    } table[] = {
        {"a number as name", [] { game::dozadovi_add_macro(42, Value(game::dozadovi)); },
         "Macro names should be strings.\n(Input to script was \"42\")"},
        {"a plain struct", [] { game::dozadovi_add_macro("hi"_s, Struct({})); },
         "Invalid function provided\n(Input datatype was \"struct\")"},
        {"a number that is no script", [] { game::dozadovi_add_macro("hi"_s, 999999); },
         "Invalid function provided\n(Input datatype was \"number\")"},
        {"no function", [] { game::dozadovi_add_macro("hi"_s); },
         "Invalid function provided\n(Input datatype was \"undefined\")"},
    };
    for (const auto& row : table) {
        EXPECT_NE(ErrorOf(row.call).find(row.message), std::string::npos) << row.what;
    }
    // The three rows with a bad function share the name "hi", so one lookup shows that none of
    // them reached the map.
    Run([] { EXPECT_FALSE(ds_map_exists(Macros(), "hi"_s).Truth()); });
}

TEST_F(DozadoviMacros, NamesTakenByColoursEffectsAndEventsAreRefusedWithAWarning)
{
    Run([] {
        Value f = method(undefined, game::__dozadovi_no_preprocessing);
        game::dozadovi_add_macro("wave"_s, f);
        game::dozadovi_add_macro("WAVE"_s, f);
        game::dozadovi_add_macro("c_red"_s, f);
        game::dozadovi_add_macro("pause"_s, f);
        // Names are matched by exact case: "wave" and "WAVE" are both effects, but "Wave" is
        // neither, so it registers and prints nothing.
        game::dozadovi_add_macro("Wave"_s, f);
        for (const char* refused : {"wave", "WAVE", "c_red", "pause"}) {
            EXPECT_FALSE(ds_map_exists(Macros(), Value::String(refused)).Truth()) << refused;
        }
        EXPECT_TRUE(ds_map_exists(Macros(), "Wave"_s).Truth());
    });
    EXPECT_EQ(Output(), "VovovivaRO: Warning! Macro name \"wave\" has already been defined as an effect\n"
                        "VovovivaRO: Warning! Macro name \"WAVE\" has already been defined as an effect\n"
                        "VovovivaRO: Warning! Macro name \"c_red\" has already been defined as a colour\n"
                        "VovovivaRO: Warning! Macro name \"pause\" has already been defined as a typist event\n");
}

TEST_F(DozadoviMacros, ARegisteredNameIsOverwrittenWithAWarningNamingTheOldFunction)
{
    Run([] {
        game::dozadovi_add_macro("hello"_s, Value(game::dozadovi_color_get));
        game::dozadovi_add_macro("hello"_s, Value(game::dozadovi_color_set));
        // The second registration wins, while the warning names the function it replaced.
        EXPECT_EQ(ds_map_find_value(Macros(), "hello"_s), Value(game::dozadovi_color_set));
    });
    EXPECT_EQ(Output(), "VovovivaRO: Warning! Overwriting event [hello] tied to \"dozadovi_color_get\"\n");
}

TEST_F(DozadoviMacros, TheDefaultPreprocessorReturnsItsTextAndCanBeReplaced)
{
    Run([] {
        Value first = game::dozadovi_default_preprocessor_get();
        EXPECT_EQ(first, Value(game::__dozadovi_no_preprocessing));
        EXPECT_EQ(first("[wave]text[/wave]"_s), "[wave]text[/wave]"_s);
        EXPECT_TRUE(game::__dozadovi_no_preprocessing().IsUndefined());
        game::dozadovi_default_preprocessor_set(undefined);
        // Undefined is stored as given; the getter does not fall back to the default.
        EXPECT_TRUE(game::dozadovi_default_preprocessor_get().IsUndefined());
    });
}

} // namespace
