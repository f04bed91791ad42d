#pragma once
// The decoration layers and blocks on the sample game, in its title room
// emptied to a stage: every test of the program shares one booted game.
// A test places instances (removed at its end with their Clean Up), makes
// layers (destroyed at its end) and sets the manager's camera, which is put
// back; events are called directly, one call as the frame would make it.

#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace layers_test {

namespace block_test {
struct Thing;
} // namespace block_test

class LayersTest : public manager_test::ManagerGame {
protected:
    // Far above and beside anything of the title room's.
    static constexpr double kSky = -3000;

    void SetUp() override;
    void TearDown() override;

    // An instance of object at (px, py) on the layer (made when missing),
    // with the variables set after its Pre-Create and before its Create,
    // as a room's creation code sets them.
    CInstance* Place(const kit::Value& object, double px, double py,
                     const std::vector<std::pair<const kit::Var*, kit::Value>>& before = {},
                     const char* layer = "layers_test");
    // A layer of that name at the depth, destroyed when the test ends.
    kit::Value MakeLayer(const char* name, double depth);
    // The manager's camera rectangle, and its move in the latest Step.
    void Camera(double cx, double cy, double cw = 320, double ch = 180);
    void CameraMove(double dx, double dy);

    // Runs body as game code with self the instance; fails on a script
    // error.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }
    double Num(CInstance* instance, const kit::Var& v);
    double ManagerNum(const kit::Var& v) { return Num(Manager(), v); }
    // A layer the game made for the test, destroyed at its end.
    void DestroyLayerAtEnd(const char* name) { layers_.emplace_back(name); }

    // The test files' helpers (one suite, so one boot for the program).
    // The parallax block: one of (bx, by) sized bw x bh with its factors;
    // a thing of a scene; a frame of its move with the camera centred on
    // (cx, cy); its Draw's recorded calls; the draw state every Draw leaves.
    CInstance* Block(double bx, double by, double bw, double bh, double f, double vf);
    CInstance* Make(const block_test::Thing& t);
    void Frame(CInstance* block, double cx, double cy);
    std::vector<game_test::ShaderRecorder::Call> DrawBlock(CInstance* block);
    void ExpectRestored();
    // The foreground, the follower and the hooks.
    std::pair<double, double> LayerAt(const char* layer);
    void StepFg(CInstance* fg);
    double Offset(const char* layer);
    void SetOffset(const char* layer, double offset);
    void FollowEndStep(CInstance* f);
    kit::Value Begin(const char* layer);
    kit::Value End(const char* layer);
    // The decoration layer, the prop and the keeper. Underground: 1 shows
    // the underground tile layer (made when missing), 0 hides it, -1
    // removes it.
    void DecoEndStep(CInstance* d);
    kit::Value LayerOf(CInstance* d);
    void Underground(int shown);
    void View(double vx, double vy);
    std::vector<game_test::ShaderRecorder::Call> DrawProp(CInstance* p);
    void Ensure(const char* name);
    std::vector<int32_t> Order(const char* name, const std::vector<CInstance*>& among);
    void Arrange(const char* name, const std::vector<CInstance*>& front_first);
    void KeeperEndStep(CInstance* k);

private:
    std::vector<std::string> layers_;
};

// The instance as a value (its id).
kit::Value Ref(CInstance* instance);
// Runs a python3 model of this folder with its arguments; its output.
std::string RunLayersModel(const std::string& model, const std::vector<std::string>& arguments);

} // namespace layers_test
