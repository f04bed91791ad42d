/*
 * Stages one booted game shared by a suite and gives its tests the means to place instances, run
 * frames and read back what happened. The helpers that touch game state run their body through
 * RunOn, on the manager or on one instance, and expect an empty string back, so anything else
 * fails the test. PlaceId notes each id it makes in made_; Clear, which TearDown runs and tests
 * may call between cases, destroys those along with the kinds the game spawns itself. ModelLines
 * stands apart from the game and splits a Python model's output into lines.
 */
#include "tests/game/level/emitters/EmitterGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/SharedBoot.h"

namespace emitters_test {

using namespace kit;
using namespace game::level::emitters;

namespace {
Var objs_v{"objs"}, ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"};
Builtin layer_exists_b{"layer_exists"}, layer_create_b{"layer_create"}, instance_destroy_b{"instance_destroy"},
    instance_number_b{"instance_number"}, instance_find_b{"instance_find"}, array_push_b{"array_push"};

} // namespace

bool EmitterGame::Boot()
{
    // Layers belong to the current room, so the title room has to be reached and emptied before
    // any are added below.
    if (!BootSample() || !EmptyTitleRoom()) return false;
    return RunOn(Manager(), [&] {
               // The pump's splats and transition go on the level's front
               // layer, its grey on the level's filter layer.
               if (!layer_exists_b("front_layer"_s).Truth()) layer_create_b(-300, "front_layer"_s);
               if (!layer_exists_b("DeathFilter"_s).Truth()) layer_create_b(-1000, "DeathFilter"_s);
               // A completed level collects what onions are left onto its
               // "decals" layer.
               if (!layer_exists_b("decals"_s).Truth()) layer_create_b(-100, "decals"_s);
               // The game tags only the player as moved by blowers; the
               // suite's crate is a second kind, as a level's coconut is.
               game::get_moved_by_blowers();
               // The bare call above discards its result: it is there so that the function's
               // statics exist before static_get looks up the list in them.
               array_push_b(static_get(game::get_moved_by_blowers)[objs_v], kCrate);
           }) == "";
}

void EmitterGame::SetUp()
{
    ManagerGame::SetUp();
    // A failed assertion here skips the test body, but GoogleTest still runs TearDown.
    ASSERT_TRUE(manager_test::SharedBoot<EmitterGame>::Ensure()) << "the suite's game did not boot";
}

void EmitterGame::TearDown()
{
    // Guarded because TearDown also follows a SetUp that failed, when there may be no manager for
    // Clear to run on.
    if (manager_test::SharedBoot<EmitterGame>::Booted() && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

void EmitterGame::TearDownTestSuite()
{
    manager_test::SharedBoot<EmitterGame>::Release();
}

bool EmitterGame::RunFrames(int n)
{
    return manager_test::SharedBoot<EmitterGame>::Frames(n);
}

int32_t EmitterGame::PlaceId(const Value& object, double px, double py, const Vars& before)
{
    // Stays -1 if the body fails before the assignment, which Place turns into a null pointer.
    int32_t made = -1;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  // A name listed twice takes its last value, so a caller can append settings to
                  // defaults: min_speed 2 followed by min_speed 3 creates the instance with 3.
                  for (const auto& [name, value] : before) vars[*name] = value;
                  made = instance_create_layer(px, py, "Instances"_s, object, vars).Int();
                  // Noted even when the instance removed itself in its Create, so made_ can hold
                  // ids that are already gone.
                  made_.push_back(made);
              }),
              "");
    return made;
}

CInstance* EmitterGame::Place(const Value& object, double px, double py, const Vars& before)
{
    const int32_t made = PlaceId(object, px, py, before);
    return made < 0 ? nullptr : InstanceById(made);
}

CInstance* EmitterGame::AirPlayer(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    // Written after creation, so these values replace whatever Create left in them.
    EXPECT_EQ(RunOn(p, [] {
                  mask_index = game::spr_idle;
                  state = Value(game::actor_state_normal);
                  grounded = false;
                  floating = false;
                  j_down = false;
                  hspd = 0;
                  vspd = 0;
              }),
              "");
    return p;
}

void EmitterGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (int32_t id : made_) instance_destroy_b(integer(id));
                  // Instances the game made while frames ran are not in made_, so they go by kind.
                  for (const Value& object :
                       {Value(kPiece), Value(game::obj_screen_splat), Value(game::obj_slime_transition),
                        Value(game::obj_slime_pump_finale), Value(game::obj_cashout), Value(game::HITBOX),
                        Value(game::HURTBOX), Value(game::obj_impact)}) {
                      instance_destroy_b(object);
                  }
                  // Run on the manager, so this is its hit-stop count and not an emitter's
                  // variable of the same name; left above 0 it would hold up the next test's
                  // phases.
                  pause_frames = 0;
                  ss_t_v = 0;
                  ss_mag_v = 0;
                  level_complete = false;
                  show_hud = true;
              }),
              "");
    made_.clear();
}

bool EmitterGame::Flag(CInstance* instance, const Var& variable)
{
    bool v = false;
    EXPECT_EQ(RunOn(instance, [&] { v = Value(variable).Truth(); }), "");
    return v;
}

void EmitterGame::Call(CInstance* instance, const Var& method)
{
    EXPECT_EQ(RunOn(instance, [&] { method(); }), "");
}

bool EmitterGame::Alive(int32_t id)
{
    bool alive = false;
    EXPECT_EQ(RunOn(Manager(), [&] { alive = instance_exists(instance_ref(id)).Truth(); }), "");
    return alive;
}

int EmitterGame::Count(const Value& object)
{
    int n = 0;
    EXPECT_EQ(RunOn(Manager(), [&] { n = static_cast<int>(instance_number_b(object).Int()); }), "");
    return n;
}

std::vector<Piece> EmitterGame::TakePieces()
{
    std::vector<Piece> pieces;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  std::vector<std::pair<int64_t, Piece>> found;
                  const int64_t n = instance_number_b(kPiece).Int();
                  for (int64_t k = 0; k < n; ++k) {
                      const Value p = instance_find_b(kPiece, integer(k));
                      const double h = Value(p[hspd]).Real(), v = Value(p[vspd]).Real();
                      // Room y grows downwards, so vspd is negated to give counter-clockwise
                      // degrees: hspd 1 and vspd -1 give 45 degrees and a speed of about 1.414.
                      found.push_back({Value(p[id]).Int64(), {Value(p[x]).Real(), Value(p[y]).Real(),
                                                              std::atan2(-v, h) * 180 / M_PI, std::hypot(h, v)}});
                  }
                  // Ids grow with creation: oldest first.
                  std::sort(found.begin(), found.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
                  for (const auto& f : found) pieces.push_back(f.second);
                  // Removed only after all are read, so the next call returns just the pieces made
                  // since this one.
                  instance_destroy_b(kPiece);
              }),
              "");
    return pieces;
}

std::vector<std::string> ModelLines(const std::string& model, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {std::string(LH_EMITTER_MODELS) + "/" + model};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<std::string> lines;
    // A final newline adds no empty line, and empty output gives an empty list.
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace emitters_test
