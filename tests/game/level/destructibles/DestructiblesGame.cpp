/*
 * Boots one game on a heap-held Stage, lets each test act on it through its own fixture object,
 * and sweeps the level between tests. Setup starts the game for the first test and later tests
 * find it running; frames go through the Stage, while script work goes through On, mostly on the
 * manager instance. Place records the ids it creates and Clear, called from teardown, destroys
 * them, so an instance made by other means is reached only if Clear names its kind.
 */
#include "tests/game/level/destructibles/DestructiblesGame.h"

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"
#include "game/core/CoreNames.h"

namespace destructibles_test {

using namespace kit;
using namespace game::level::destructibles;

namespace {
Builtin instance_activate_layer{"instance_activate_layer"};
Var Update_v{"Update"};
} // namespace

// The suite's shared game: a fixture object outside the tests that lives
// from the suite's first test to its end.
class DestructiblesGame::Stage : public DestructiblesGame {
public:
    // Test declares TestBody pure virtual, so without this empty body the Stage could not be
    // created with new.
    void TestBody() override {}
    using DestructiblesGame::Boot;
    bool Run(int n) { return RunFrames(n); }
};

namespace {
DestructiblesGame* sharedGame = nullptr;
bool sharedBooted = false;
} // namespace

bool DestructiblesGame::Boot()
{
    return BootSample() && EmptyTitleRoom();
}

void DestructiblesGame::SetUp()
{
    ManagerGame::SetUp();
    if (sharedGame == nullptr) {
        auto* stage = new Stage;
        // Stored before Boot runs, so a failed boot is not tried again: later tests find the
        // pointer set, sharedBooted false, and stop at the assertion below.
        sharedGame = stage;
        sharedBooted = stage->Boot();
    }
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot";
    LookAt(Sx, Sy);
}

void DestructiblesGame::TearDown()
{
    // TearDown runs even when SetUp's assertion failed, so Clear, which runs a frame, is kept to a
    // game that booted.
    if (sharedBooted && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

void DestructiblesGame::TearDownTestSuite()
{
    delete sharedGame;
    sharedGame = nullptr;
    // Both statics are reset so that another suite on this fixture boots afresh.
    sharedBooted = false;
}

void DestructiblesGame::Clear()
{
    On(Manager(), [&] {
        // A deactivated instance is out of reach of instance_destroy.
        instance_activate_layer(layer_get_id("Instances"_s));
        if (layer_exists("solids"_s)) instance_activate_layer(layer_get_id("solids"_s));
        for (int32_t i : placed_) instance_destroy(integer(i));
        instance_destroy(game::obj_solid);
        instance_destroy(game::HITBOX);
        instance_destroy(game::HURTBOX);
        instance_destroy(game::obj_impact);
        instance_destroy(game::obj_rocks);
        instance_destroy(game::obj_metal);
        instance_destroy(game::obj_onion_block_onion);
        using namespace game::core::manager;
        in_level = false;
        level_complete = false;
        pause_frames = 0;
    });
    placed_.clear();
    Frames(1);
}

CInstance* DestructiblesGame::Place(const Value& object, double px, double py, const Before& before)
{
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value vars = Struct({});
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = instance_create_layer(px, py, "Instances"_s, object, vars);
        made = InstanceById(i.Int());
        // The id is recorded even if the lookup gave null, so Clear still destroys the instance.
        placed_.push_back(i.Int());
    });
    return made;
}

CInstance* DestructiblesGame::MakeBlock(const Value& object, double px, double py, const Before& before)
{
    CInstance* b = Place(object, px, py, before);
    if (b != nullptr) On(b, [] { game::core::manager::RoomIni(); });
    return b;
}

CInstance* DestructiblesGame::MakePlayer(double px, double py, const Value& player_state)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p != nullptr) {
        On(p, [&] {
            mask_index = game::spr_solid;
            // The parameter is called player_state because state here is the instance's own
            // variable.
            state = player_state;
            death_state = integer(ALIVE);
            grounded = true;
            j_action_held = false;
            j_down = false;
            hspd = 0;
            vspd = 0;
        });
    }
    return p;
}

Value DestructiblesGame::Id(CInstance* instance)
{
    return Value::Object(Instance_AsObject(instance));
}

bool DestructiblesGame::Active(const Value& instance)
{
    bool v = false;
    On(Manager(), [&] { v = instance_exists(instance).Truth(); });
    return v;
}

int DestructiblesGame::Count(const Value& object)
{
    int n = 0;
    On(Manager(), [&] { n = instance_number(object).Int(); });
    return n;
}

Value DestructiblesGame::Hit(CInstance* block, const Value& attacker, double flags, double dir, double team)
{
    Value result;
    On(block, [&] {
        // Owner, team and flags must be set before on_hit, which is passed the direction alone.
        hit_owner = attacker;
        hit_team = team;
        hit_flags = flags;
        result = on_hit(dir);
    });
    return result;
}

std::pair<double, double> DestructiblesGame::SquashTargets(CInstance* block)
{
    std::pair<double, double> t{0, 0};
    On(block, [&] {
        // Reads entry 0, so the block needs a queued spring; a hit at direction 0 gives (0.8, 2).
        const Value spring = Value(gummies)[0];
        t = {spring[xgum_target].get().Real(), spring[ygum_target].get().Real()};
    });
    return t;
}

double DestructiblesGame::Tally()
{
    double v = 0;
    On(Manager(), [&] {
        // The count lives in the shared game and carries over between tests, so compare it with an
        // earlier reading, not with zero.
        const Value run = Value(game::QV)[game::core::manager::data];
        v = Value(run[game::core::blocks_destroyed]).Real();
    });
    return v;
}

void DestructiblesGame::RefreshSignals()
{
    On(Manager(), [] { static_get(game::Signals)[Update_v](); });
}

bool DestructiblesGame::Frames(int n)
{
    // The cast holds because SetUp stores nothing but a Stage here; calling this before SetUp
    // would dereference null.
    return static_cast<Stage*>(sharedGame)->Run(n);
}

void DestructiblesGame::LookAt(double px, double py)
{
    On(Manager(), [&] {
        using namespace game::core::manager;
        // The camera position is its top-left corner: with a view 640 wide, px 5000 gives 4680.
        cam_x = px - Value(cam_w) / 2;
        cam_y = py - Value(cam_h) / 2;
    });
}

} // namespace destructibles_test
