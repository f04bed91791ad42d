/*
 * Boots the sample game, empties its title room and gives the layer tests ways to put instances,
 * layers and a camera on that stage. Place and MakeLayer note the name of a layer they create in
 * layers_, and TearDown walks that list once the instances are gone, so a layer made by the game
 * itself stays unless a test adds its name. Game code runs inside OnManager or On, and results
 * come out through locals captured by reference.
 */
#include "tests/game/fx/layers/LayersGame.h"

#include "tests/game/config/ConfigGame.h"

namespace layers_test {

using namespace kit;

namespace fixture {

Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, cam_x_prev{"cam_x_prev"},
    cam_y_prev{"cam_y_prev"}, is_system_paused{"is_system_paused"}, background_depth{"background_depth"},
    level_cam_start_y{"level_cam_start_y"}, always_update_cbs{"always_update_cbs"};
Builtin layer_create{"layer_create"}, layer_exists{"layer_exists"}, layer_destroy{"layer_destroy"},
    layer_get_id{"layer_get_id"}, instance_create_layer{"instance_create_layer"};

} // namespace fixture

void LayersTest::SetUp()
{
    using namespace fixture;
    ManagerGame::SetUp();
    ASSERT_TRUE(StartShared([&] { return BootSample() && EmptyTitleRoom(); },
                            {&cam_x, &cam_y, &cam_w, &cam_h, &cam_x_prev, &cam_y_prev, &is_system_paused,
                             &background_depth, &level_cam_start_y}))
        << "the program's game did not boot";
}

void LayersTest::TearDown()
{
    using namespace fixture;
    if (Running() && Manager() != nullptr) {
        // The instances go first: a decoration layer's Clean Up looks for
        // its layer.
        ManagerGame::TearDown();
        OnManager([&] {
            for (const std::string& name : layers_) {
                const Value n = Value::String(name);
                // A name can be listed twice, or its layer may already be gone because the test
                // destroyed it, so each one is looked up before it is destroyed.
                if (layer_exists(n).Truth()) layer_destroy(n);
            }
            // Moves a test queued but did not run.
            always_update_cbs = Array();
        });
    } else {
        ManagerGame::TearDown();
    }
    layers_.clear();
}

CInstance* LayersTest::Place(const Value& object, double px, double py,
                             const std::vector<std::pair<const Var*, Value>>& before, const char* layer)
{
    using namespace fixture;
    // Stays null if the body stops before the instance is made, which is why tests assert on the
    // result.
    CInstance* made = nullptr;
    OnManager([&] {
        const Value name = Value::String(layer);
        if (!layer_exists(name).Truth()) {
            layer_create(0, name);
            layers_.emplace_back(layer);
        }
        const Value vars = Struct({});
        for (const auto& [v, value] : before) vars[*v] = value;
        made = InstanceById(instance_create_layer(px, py, name, object, vars).Int());
    });
    return made;
}

Value LayersTest::MakeLayer(const char* name, double depth)
{
    using namespace fixture;
    Value id;
    OnManager([&] {
        id = layer_create(depth, Value::String(name));
        layers_.emplace_back(name);
    });
    return id;
}

void LayersTest::Camera(double cx, double cy, double cw, double ch)
{
    using namespace fixture;
    OnManager([&] {
        cam_x = cx;
        cam_y = cy;
        cam_w = cw;
        cam_h = ch;
    });
}

// Shifts the previous position and leaves the current one alone, so Camera has to come first: with
// cam_x at 1000 and dx 4, cam_x_prev becomes 996.
void LayersTest::CameraMove(double dx, double dy)
{
    using namespace fixture;
    OnManager([&] {
        cam_x_prev = Value(cam_x) - dx;
        cam_y_prev = Value(cam_y) - dy;
    });
}

double LayersTest::Num(CInstance* instance, const Var& v)
{
    using namespace fixture;
    // A read that fails leaves 0 here, and On reports the script error.
    double out = 0;
    On(instance, [&] { out = Value(v).Real(); });
    return out;
}

Value Ref(CInstance* instance)
{
    return integer(instance->m_ID);
}

std::string RunLayersModel(const std::string& model, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_LAYERS_TESTS "/" + model};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

} // namespace layers_test
