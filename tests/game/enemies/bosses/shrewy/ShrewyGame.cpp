/*
 * Builds the stage for the shrewy tests and gives them helpers to place, drive and inspect
 * instances in one running game. Boot lays the floor and records the camera's view in file-level
 * variables, which SetUp copies into each test's fixture. Helpers that read or write game
 * variables do so inside RunOn, so that a bare name resolves against the chosen instance. Place
 * and Boulder record the ids they make in made_, and Clear uses that list to return the shared
 * game to rest, either at a test's end or between the cases of a loop.
 */
#include "tests/game/enemies/bosses/shrewy/ShrewyGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/SharedBoot.h"

namespace shrewy_test {

using namespace kit;
using namespace game::enemies::bosses::shrewy;

namespace {
Var mask_index_v{"mask_index"}, ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"};
Builtin instance_destroy_b{"instance_destroy"}, instance_number_b{"instance_number"};

// These outlive a single fixture object: gtest makes a new one for each test, while the booted
// game and its view carry over.
double sharedX = 0, sharedY = 0, sharedW = 0, sharedH = 0;
std::vector<int32_t> floorIds;
} // namespace

bool ShrewyGame::Boot()
{
    if (!BootSample() || !EmptyTitleRoom()) return false;
    return RunOn(Manager(), [&] {
               instance_destroy_b(game::obj_solid);
               sharedX = Value(cam_x).Real();
               sharedY = Value(cam_y).Real();
               sharedW = Value(cam_w).Real();
               sharedH = Value(cam_h).Real();
               // One-way ground across the view and a tile beyond each side.
               for (double fx = sharedX - 8; fx < sharedX + sharedW + 16; fx += 16) {
                   // With a view at x 0 and 320 wide, fx runs from -8 to 328, which lays 22
                   // pieces. Their y is 8 below FloorTop(), the height the tests measure from.
                   const Value i = instance_create_layer(fx, sharedY + sharedH - 8, "Instances"_s, game::obj_owp);
                   floorIds.push_back(i.Int());
               }
           }) == "";
}

void ShrewyGame::SetUp()
{
    ManagerGame::SetUp();
    // A failure here returns from SetUp before the view is copied, and gtest still calls TearDown,
    // which is why that checks Booted() before it clears.
    ASSERT_TRUE(manager_test::SharedBoot<ShrewyGame>::Ensure()) << "the suite's game did not boot";
    viewX_ = sharedX;
    viewY_ = sharedY;
    viewW_ = sharedW;
    viewH_ = sharedH;
}

void ShrewyGame::TearDown()
{
    if (manager_test::SharedBoot<ShrewyGame>::Booted() && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

void ShrewyGame::TearDownTestSuite()
{
    manager_test::SharedBoot<ShrewyGame>::Release();
    floorIds.clear();
}

bool ShrewyGame::RunFrames(int n)
{
    return manager_test::SharedBoot<ShrewyGame>::Frames(n);
}

// The variables go in with the creation call, so Create can already see them; setting them on the
// returned instance would be too late for that. The result stays null if the code stops before
// made is assigned, because EXPECT_EQ does not end the test, so callers check it.
CInstance* ShrewyGame::Place(const Value& object, double px, double py, const Vars& before)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, "Instances"_s, object, vars);
                  made = InstanceById(i.Int());
                  // Ids are kept instead of pointers, since a frame may remove the instance before
                  // Clear reaches it.
                  made_.push_back(i.Int());
              }),
              "");
    return made;
}

CInstance* ShrewyGame::Boss(double px)
{
    CInstance* boss = Place(game::obj_boss_shrewy, px, FloorTop() - 16);
    // A test that needs the fields as Create leaves them uses Place directly, because ini resets
    // several, hp among them.
    if (boss != nullptr) Call(boss, ini);
    return boss;
}

CInstance* ShrewyGame::Boulder(double px, bool mega)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value values = mega ? Struct({{ignore_cull_test, true}, {is_mega, true}})
                                            : Struct({{ignore_cull_test, true}});
                  // The height is the camera's current cam_y, read on the manager, not the viewY_
                  // saved at boot.
                  const Value i = game::create_actor_instance(px, cam_y, "Instances"_s,
                                                              game::obj_boss_shrewy_boulder, values);
                  made = InstanceById(i.Int());
                  made_.push_back(i.Int());
              }),
              "");
    return made;
}

CInstance* ShrewyGame::Player(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    EXPECT_EQ(RunOn(p, [] {
                  // Set after Create, so these override what it chose. A fixed mask keeps the
                  // player's collision shape the same whichever sprite is drawn.
                  mask_index_v = game::spr_idle;
                  state = Value(game::actor_state_normal);
                  hspd = 0;
                  vspd = 0;
              }),
              "");
    return p;
}

// Pointers returned earlier by Place, Boss, Boulder or Player must not be used after this call.
void ShrewyGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (int32_t id : made_) instance_destroy_b(integer(id));
                  // The passes by object catch what the game spawned itself, which made_ does not
                  // know. The floor is in neither group and stays for the next test.
                  instance_destroy_b(game::obj_boss_shrewy_boulder);
                  instance_destroy_b(game::obj_boss_shrewy);
                  instance_destroy_b(game::obj_tumbo);
                  instance_destroy_b(game::HITBOX);
                  instance_destroy_b(game::HURTBOX);
                  instance_destroy_b(game::obj_dust);
                  instance_destroy_b(game::obj_object_173);
                  instance_destroy_b(game::obj_onion_dropped);
                  pause_frames = 0;
                  ss_t_v = 0;
                  ss_mag_v = 0;
                  combo = 0;
                  in_bossfight = false;
              }),
              "");
    made_.clear();
}

bool ShrewyGame::Flag(CInstance* instance, const Var& variable)
{
    bool v = false;
    EXPECT_EQ(RunOn(instance, [&] { v = Value(variable).Truth(); }), "");
    return v;
}

void ShrewyGame::Call(CInstance* instance, const Var& method)
{
    EXPECT_EQ(RunOn(instance, [&] { method(); }), "");
}

// Only assigns the method, without running it; it runs when the test calls state or a frame does.
void ShrewyGame::EnterState(CInstance* instance, const Var& method)
{
    EXPECT_EQ(RunOn(instance, [&] { state = Value(method); }), "");
}

std::string ShrewyGame::BossState(CInstance* boss)
{
    std::string name = "other";
    EXPECT_EQ(RunOn(boss, [&] {
                  const Value s = state;
                  // Holds the variables' addresses, so each is read on the boss in the loop below
                  // and compared with the method its state holds now.
                  const std::pair<const Var*, const char*> names[] = {
                      {&shrewy_idle_state, "idle"},        {&shrewy_stomp_state, "stomp"},
                      {&shrewy_kick_state, "kick"},        {&shrewy_harmed_state, "harmed"},
                      {&shrewy_avoid_state, "avoid"},      {&shrewy_dig, "dig"},
                      {&shrewy_teleport, "teleport"},      {&shrewy_exit_dig, "rise"},
                      {&shrewy_tornado_state, "tornado"},  {&shrewy_tornado_land_state, "land"},
                      {&shrewy_enter_tornado_state, "enter"}};
                  for (const auto& [var, n] : names) {
                      if (s == Value(*var)) name = n;
                  }
              }),
              "");
    return name;
}

std::string ShrewyGame::BoulderState(CInstance* boulder)
{
    std::string name = "other";
    EXPECT_EQ(RunOn(boulder, [&] {
                  const Value s = state;
                  if (s == Value(start_state)) name = "start";
                  if (s == Value(falling_state)) name = "falling";
                  if (s == Value(player_hit)) name = "player_hit";
              }),
              "");
    return name;
}

bool ShrewyGame::Exists(int32_t id)
{
    bool v = false;
    EXPECT_EQ(RunOn(Manager(), [&] { v = instance_exists(integer(id)).Truth(); }), "");
    return v;
}

double ShrewyGame::Count(const Value& object)
{
    double v = 0;
    EXPECT_EQ(RunOn(Manager(), [&] { v = instance_number_b(object).Real(); }), "");
    return v;
}

int32_t ShrewyGame::IdOf(CInstance* instance) const
{
    return instance == nullptr ? -1 : instance->m_ID;
}

Value Ref(CInstance* instance)
{
    return Value::Object(Instance_AsObject(instance));
}

// Examples: 2.5 prints as "2.5000" and becomes "2.5"; 100 prints as "100.0000", loses zeros only
// back to the point, then the point, and becomes "100".
std::string Short(double v)
{
    double r = std::round(v * 10000) / 10000;
    // Negative zero compares equal to 0, so this replaces it: -0.00001 rounds to -0 and would
    // otherwise print as "-0".
    if (r == 0) r = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", r);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::vector<std::string> ModelLines(const std::string& model, const std::vector<std::string>& arguments)
{
    std::string path = LH_SHREWY_MODELS;
    path += '/';
    path += model;
    std::vector<std::string> all = {path};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The script's path goes first, then its arguments. A final newline adds no extra element, so
    // the size is the number of lines printed, which tests compare with their frame count.
    std::istringstream in(config_test::RunPython(all));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace shrewy_test
