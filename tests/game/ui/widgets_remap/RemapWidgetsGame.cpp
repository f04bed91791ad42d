/*
 * Runs each widget test on the sample game's emptied title room and puts the replaced built-ins
 * back afterwards. SetUp creates the layer that Make places instances on, so Make depends on it
 * having finished. Fake saves each routine it displaces in fakes_, which TearDown replays after
 * Stop and before the base class's own teardown.
 */
#include "tests/game/ui/widgets_remap/RemapWidgetsGame.h"

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "gen/AssetIds.h"

namespace remap_widgets_test {

namespace remap_widgets_game {
kit::Builtin layer_create{"layer_create"}, instance_create_layer{"instance_create_layer"},
    exception_unhandled_handler{"exception_unhandled_handler"};
} // namespace remap_widgets_game

void RemapWidgetsGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    // The game's own handler of an uncaught error ends the process with
    // success; without it, an error in a frame's event ends it as a failure.
    Run([] {
        remap_widgets_game::exception_unhandled_handler(kit::undefined);
        remap_widgets_game::layer_create(-100, kit::Value::String(kLayer));
    });
}

void RemapWidgetsGame::TearDown()
{
    Stop();
    for (const auto& [name, routine] : fakes_) Function_Replace(name.c_str(), routine);
    fakes_.clear();
    ManagerGame::TearDown();
}

kit::Value RemapWidgetsGame::Make(const kit::Value& object, double x, double y, const kit::Value& params)
{
    using remap_widgets_game::instance_create_layer;
    const kit::Value layer = kit::Value::String(kLayer);
    // Run reports a script error without ending the test, so a failed creation returns this
    // default value.
    kit::Value made;
    // Without params the built-in gets four arguments, not a fifth that is undefined.
    if (params.IsUndefined()) {
        Run([&] { made = instance_create_layer(x, y, layer, object); });
    } else {
        Run([&] { made = instance_create_layer(x, y, layer, object, params); });
    }
    return made;
}

void RemapWidgetsGame::Fake(const char* builtin, TRoutine routine)
{
    int32_t id = -1;
    // An unknown name fails the test and leaves only this function, with nothing saved or
    // replaced.
    ASSERT_TRUE(Function_Find(builtin, &id)) << builtin;
    TRoutine original = nullptr;
    Function_GetInfo(id, nullptr, &original, nullptr);
    // Saved before the replacement, while the lookup still yields the displaced routine.
    fakes_.emplace_back(builtin, original);
    Function_Replace(builtin, routine);
}

std::string RemapWidgetsGame::Text(const kit::Value& value)
{
    return RValue_TextOf(&value.v);
}

} // namespace remap_widgets_test
