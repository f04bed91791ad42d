#pragma once
// The value slider's and the key-remap buttons' tests on the sample game's
// title room emptied as a stage: widgets made on a layer of their own, kit
// code run on them, and built-ins the tests replace by recorders (restored
// when the test ends) to see what a widget calls.

#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"

namespace remap_widgets_test {

class RemapWidgetsGame : public manager_test::ManagerGame {
protected:
    static constexpr const char* kLayer = "remap_widgets_test";

    void SetUp() override;
    void TearDown() override;

    // Kit code on the game manager, or on an instance (by id); a script
    // error fails the test.
    template <class Body>
    void Run(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), body), "");
    }
    template <class Body>
    void RunAs(const kit::Value& instance, const Body& body)
    {
        EXPECT_EQ(RunOn(InstanceById(static_cast<int32_t>(instance.Real())), body), "");
    }
    // A new instance of an object on the test's layer; its id.
    kit::Value Make(const kit::Value& object, double x, double y, const kit::Value& params = kit::Value());

    // Replaces a built-in's routine until the test ends.
    void Fake(const char* builtin, TRoutine routine);

    // Frames until a condition holds (at most 30); whether it did.
    template <class Condition>
    bool FramesUntil(const Condition& condition)
    {
        for (int i = 0; i < 30; ++i) {
            if (condition()) return true;
            if (!RunFrames(1)) return false;
        }
        return condition();
    }

    static std::string Text(const kit::Value& value);

private:
    std::vector<std::pair<std::string, TRoutine>> fakes_;
};

} // namespace remap_widgets_test
