/*
 * Runs the torv water tests inside one booted game that the tests share. Setting up a test ensures
 * that the boot has happened, the placing helpers create instances on a private layer and note
 * their ids in placed_, and tearing down destroys them so that the next test starts without them.
 * Game code goes through RunOn, whose empty string means that no script error occurred.
 */
#include "tests/game/level/torv/TorvGame.h"

#include <gtest/gtest.h>

#include "tests/game/core/SharedBoot.h"

namespace torv_test {

using namespace kit;
namespace T = game::level::torv;

namespace {
Builtin layer_create{"layer_create"}, instance_destroy{"instance_destroy"};
constexpr const char* kLayer = "TorvLayer";
} // namespace

bool TorvGame::Boot()
{
    if (!BootSample()) return false;
    return RunOn(Manager(), [&] { layer_create(0, Value(ConstString(kLayer))); }) == "";
}

void TorvGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(manager_test::SharedBoot<TorvGame>::Ensure()) << "the suite's game did not boot";
}

void TorvGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  // Pools and actors go by their noted ids; the sweeps by object below also catch
                  // what game code created without Place, which has no id here.
                  for (int32_t id : placed_) instance_destroy(integer(id));
                  instance_destroy(game::obj_water_torv);
                  instance_destroy(game::obj_water_node);
              }),
              "");
    placed_.clear();
}

void TorvGame::TearDown()
{
    // TearDown runs even when SetUp's assertion failed, and Clear needs a live manager to run on;
    // the list is then emptied here instead.
    if (manager_test::SharedBoot<TorvGame>::Booted() && Manager() != nullptr) Clear();
    placed_.clear();
    ManagerGame::TearDown();
}

// Every suite of the program shares the one boot, which ends with the program.
[[maybe_unused]] const bool sharedGameEnds = manager_test::SharedBoot<TorvGame>::ReleaseAtExit();

CInstance* TorvGame::Place(const Value& object, double px, double py, const Before& before)
{
    // Stays null if the script fails before the lookup; the failed expectation does not stop the
    // test.
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = T::instance_create_layer(px, py, Value(ConstString(kLayer)), object, vars);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    return made;
}

CInstance* TorvGame::Surface(double px, double py, double angle, double xscale, double yscale,
                             const Before& before)
{
    Before vars{{&T::image_angle, angle}, {&T::image_xscale, xscale}, {&T::image_yscale, yscale}};
    // The caller's pairs come last, and Place assigns in order, so a repeated name overrides the
    // argument: image_xscale 10 in before beats an xscale of 4.
    vars.insert(vars.end(), before.begin(), before.end());
    return Place(game::obj_water_torv, px, py, vars);
}

CInstance* TorvGame::Pool(double px, double py, double w, double h)
{
    // A width of 80 gives a scale of 10.
    CInstance* pool = Place(game::obj_water, px, py, {{&T::image_xscale, w / 8}, {&T::image_yscale, h / 8}});
    // The surface mask is 8 by 8 about its centre: the pool collides over
    // exactly its box, whatever sprite the pool object has.
    On(pool, [] { T::mask_index = T::water_torv_mask; });
    return pool;
}

CInstance* TorvGame::Actor(double px, double py)
{
    return Place(game::obj_tumbo, px, py);
}

double TorvGame::Get(CInstance* instance, const Var& var)
{
    double v = 0;
    On(instance, [&] { v = Value(var).Real(); });
    return v;
}

std::vector<double> TorvGame::Reals(const Value& v)
{
    // Recursion keeps the order: [[1, 2], 3] gives 1, 2, 3, a plain number gives one element and
    // an empty array none.
    std::vector<double> out;
    if (!v.IsArray()) {
        out.push_back(v.Real());
        return out;
    }
    for (int32_t i = 0; i < v.ArrayLength(); ++i) {
        const std::vector<double> inner = Reals(v[i]);
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

Value TorvGame::Ref(CInstance* instance)
{
    return instance_ref(instance->m_ID);
}

} // namespace torv_test
