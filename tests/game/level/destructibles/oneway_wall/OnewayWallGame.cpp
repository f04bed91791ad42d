#include "tests/game/level/destructibles/oneway_wall/OnewayWallGame.h"

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"

namespace oneway_test {

using namespace kit;
using namespace game::level::oneway;

void OnewayWallGame::TearDown()
{
    if (Manager() != nullptr) {
        EXPECT_EQ(RunOn(Manager(), [] { instance_destroy(game::obj_rocks); }), "");
    }
    GatesGame::TearDown();
}

CInstance* OnewayWallGame::MakeBlock(double px, double py, const Vars& before)
{
    CInstance* b = Place(game::obj_destructible_block_oneway, px, py, before);
    if (b != nullptr) EXPECT_EQ(RunOn(b, [] { RoomIni(); }), "");
    return b;
}

CInstance* OnewayWallGame::MakeHitter(double cx, double cy)
{
    CInstance* h = Place(game::obj_solid, cx, cy);
    if (h != nullptr) CentreAt(h, cx, cy);
    return h;
}

CInstance* OnewayWallGame::MakePlayerAt(double cx, double cy, const Value& state_fn)
{
    CInstance* p = MakePlayer(cx, cy);
    if (p == nullptr) return nullptr;
    CentreAt(p, cx, cy);
    EXPECT_EQ(RunOn(p, [&] {
                  state = state_fn;
                  for (const Var* held : {&j_down, &j_up, &j_left, &j_right}) *held = false;
              }),
              "");
    return p;
}

std::pair<double, double> OnewayWallGame::Centre(CInstance* instance)
{
    std::pair<double, double> c;
    EXPECT_EQ(RunOn(instance, [&] {
                  c.first = ((Value(bbox_left) + bbox_right) / 2).Real();
                  c.second = ((Value(bbox_top) + bbox_bottom) / 2).Real();
              }),
              "");
    return c;
}

void OnewayWallGame::CentreAt(CInstance* instance, double cx, double cy)
{
    const std::pair<double, double> at = Centre(instance);
    const double ax = at.first, ay = at.second;
    EXPECT_EQ(RunOn(instance, [&] {
                  x = Value(x) + (cx - ax);
                  y = Value(y) + (cy - ay);
              }),
              "");
    const auto [bx, by] = Centre(instance);
    EXPECT_EQ(bx, cx);
    EXPECT_EQ(by, cy);
}

std::string OnewayWallGame::Hit(CInstance* block, CInstance* owner, double dir)
{
    std::string out = "other";
    const Value who = owner != nullptr ? Value::Object(Instance_AsObject(owner)) : Value(noone);
    EXPECT_EQ(RunOn(block, [&] {
                  hit_owner = who;
                  const Value r = on_hit(dir);
                  if (r.IsUndefined()) {
                      out = "ok";
                  } else if (r == Value(true)) {
                      out = "true";
                  } else if (is_struct(r).Truth() && r[hit_fail].get().Truth() && !r[should_combo].get().Truth()) {
                      out = "refused";
                  }
              }),
              "");
    return out;
}

CInstance* OnewayWallGame::MakeWall(double px, double py, const Vars& before)
{
    CInstance* w = Place(game::obj_falling_wall, px, py, before);
    if (w != nullptr) EXPECT_EQ(RunOn(w, [] { RoomIni(); }), "");
    return w;
}

int OnewayWallGame::CountAt(const Value& object, double px, double py)
{
    int n = 0;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  with(object, [&] {
                      if (Value(xstart) == px && Value(ystart) == py) ++n;
                  });
              }),
              "");
    return n;
}

} // namespace oneway_test
