/*
 * Runs the gate tests inside one game that is booted by a suite's first test and kept until the
 * suite ends. Tests place pieces on a layer made at boot, then drive them by whole frames, by
 * single ticks or by single events, and read the results back. Game code goes through RunOn, which
 * gives an empty text when nothing went wrong, so an error inside the game fails the test. Each
 * placed id is remembered, and the teardown uses the list to empty the room for the next test.
 */
#include "tests/game/level/gates/GatesGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"

namespace gates_test {

using namespace kit;
using namespace game::level::gates;

namespace {
Builtin layer_create_b{"layer_create"}, layer_exists_b{"layer_exists"};
Var ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"}, Update_v{"Update"};
constexpr const char* kLayer = "GatesLayer";
} // namespace

// The suite's shared game: a fixture object of its own, outside the tests,
// that lives from the suite's first test to the suite's end.
class GatesGame::Stage : public GatesGame {
public:
    // GoogleTest leaves TestBody pure virtual, so a fixture made by hand needs one, even if it is
    // empty.
    void TestBody() override {}
    using GatesGame::Boot;
};

namespace {
GatesGame* sharedGame = nullptr;
// Kept apart from the pointer: after a failed boot the stage still exists, so later tests fail at
// the assertion in SetUp and don't boot again.
bool sharedBooted = false;
} // namespace

bool GatesGame::Boot()
{
    if (!BootSample() || !EmptyTitleRoom()) return false;
    return RunOn(Manager(), [] {
               // Place needs this layer. It is made only if the room lacks it.
               if (!layer_exists_b(ConstString(kLayer)).Truth()) layer_create_b(0, Value(ConstString(kLayer)));
           }) == "";
}

void GatesGame::SetUp()
{
    ManagerGame::SetUp();
    if (sharedGame == nullptr) {
        auto* stage = new Stage;
        sharedGame = stage;
        sharedBooted = stage->Boot();
    }
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot";
}

void GatesGame::TearDown()
{
    // Clear runs on the manager, so it is skipped without one, and it has to come before the base
    // class's teardown.
    if (sharedBooted && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

// Resets the pointer and the flag as well, so the next suite built on this fixture boots a game of
// its own.
void GatesGame::TearDownTestSuite()
{
    delete sharedGame;
    sharedGame = nullptr;
    sharedBooted = false;
}

void GatesGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  // A deactivated instance is out of reach of instance_destroy.
                  for (int32_t id_ : placed_) {
                      const Value piece = integer(id_);
                      // Activation comes first because with doesn't reach a deactivated instance
                      // either.
                      instance_activate_object(piece);
                      with(piece, [] {
                          for (const Var* solid : {&my_solid, &flat_solid}) {
                              // Not every piece has both fields: a missing one reads as undefined,
                              // an empty one as noone. The solids go before the piece, since their
                              // ids are found through it.
                              const Value s = struct_get_from_hash(self, *solid);
                              if (s.IsUndefined() || s == noone) continue;
                              instance_activate_object(s);
                              instance_destroy(s);
                          }
                      });
                      instance_destroy(piece);
                  }
                  instance_destroy(game::obj_explosion);
                  instance_destroy(game::obj_impact);
                  instance_destroy(game::obj_wood);
                  instance_destroy(game::HITBOX);
                  instance_destroy(game::HURTBOX);
                  // A test may leave the game paused. This is undone before the frame that Step
                  // runs below.
                  is_system_paused = false;
              }),
              "");
    placed_.clear();
    Step(1);
}

// The variables travel in the struct given to instance_create_layer, so they are set before the
// piece's Create event runs. Returns null if the creation fails, which callers must check.
CInstance* GatesGame::Place(const Value& object, double px, double py, const Vars& before)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, Value(ConstString(kLayer)), object, vars);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    return made;
}

CInstance* GatesGame::MakePlayer(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    EXPECT_EQ(RunOn(p, [] {
                  mask_index = game::spr_solid;
                  state = Value(game::actor_state_normal);
                  death_state = integer(ALIVE);
                  hspd = 0;
                  vspd = 0;
              }),
              "");
    return p;
}

CInstance* GatesGame::MakeButton()
{
    return Place(game::obj_button, kX - 500, kY);
}

// Refreshes the signals by hand, so the press counts at once and no frame has to pass.
void GatesGame::Press(CInstance* button, bool on)
{
    HoldDown(button, on);
    RefreshSignals();
}

void GatesGame::RefreshSignals()
{
    EXPECT_EQ(RunOn(Manager(), [] { static_get(game::Signals)[Update_v](); }), "");
}

// Calls the piece's own tick n times. The rest of the game stands still, unlike with Step.
void GatesGame::Tick(CInstance* piece, int n)
{
    for (int i = 0; i < n; ++i) EXPECT_EQ(RunOn(piece, [] { tick(); }), "");
}

// False for a deactivated instance as well as for a destroyed one, because instance_exists sees
// only active ones.
bool GatesGame::Active(const Value& instance)
{
    bool v = false;
    EXPECT_EQ(RunOn(Manager(), [&] { v = instance_exists(instance).Truth(); }), "");
    return v;
}

Value GatesGame::Ref(CInstance* instance, const Var& var)
{
    Value v;
    EXPECT_EQ(RunOn(instance, [&] { v = var.get(); }), "") << var.name();
    return v;
}

// Any state but the two named here gives "other".
std::string GatesGame::StateName(CInstance* player)
{
    std::string name = "other";
    EXPECT_EQ(RunOn(player, [&] {
                  if (Value(state) == Value(game::actor_state_normal)) name = "normal";
                  if (Value(state) == Value(game::actor_state_bumped)) name = "bumped";
              }),
              "");
    return name;
}

void GatesGame::SetCamera(double cx, double cy, double cw, double ch)
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  cam_x = cx;
                  cam_y = cy;
                  cam_w = cw;
                  cam_h = ch;
              }),
              "");
}

void GatesGame::ClearShake()
{
    EXPECT_EQ(RunOn(Manager(), [] {
                  ss_t_v = 0;
                  ss_mag_v = 0;
              }),
              "");
}

std::pair<double, double> GatesGame::Shake()
{
    return {Num(Manager(), ss_t_v), Num(Manager(), ss_mag_v)};
}

int GatesGame::Count(const Value& object)
{
    int n = 0;
    EXPECT_EQ(RunOn(Manager(), [&] { n = instance_number(object).Int(); }), "");
    return n;
}

// Frames run on the shared stage, the fixture that booted the game, not on the current test's
// object. SetUp must have made it.
bool GatesGame::Step(int n)
{
    return sharedGame->RunFrames(n);
}

void GatesGame::RunEvent(CInstance* piece, void (*event)())
{
    EXPECT_EQ(RunOn(piece, [&] { event(); }), "");
}

// The model's script goes first, then the arguments. Each line comes back without its line break,
// and no output gives an empty list.
std::vector<std::string> ModelLines(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_GATES_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

// Nine decimals in every case, so numbers can be compared as text: 0.5 becomes 0.500000000. A
// negative zero keeps its sign and differs from 0.
std::string Fixed(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", v);
    return text;
}

} // namespace gates_test
