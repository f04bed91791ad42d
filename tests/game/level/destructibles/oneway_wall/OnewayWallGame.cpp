/*
 * Sets up the instances the one-way block and falling wall tests need and reads back what hits and
 * landings leave. Placement goes by bounding box centres: CentreAt measures with Centre, shifts
 * the instance and measures again. Inside a lambda given to On, the bare variable names belong to
 * the instance passed.
 */
#include "tests/game/level/destructibles/oneway_wall/OnewayWallGame.h"

#include <gtest/gtest.h>

namespace oneway_test {

using namespace kit;
using namespace game::level::oneway;

namespace {
Var ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"};
} // namespace

CInstance* OnewayWallGame::MakeOneway(double px, double py, const Before& before)
{
    return MakeBlock(game::obj_destructible_block_oneway, px, py, before);
}

CInstance* OnewayWallGame::MakeHitter(double cx, double cy)
{
    CInstance* h = Place(game::obj_solid, cx, cy);
    if (h != nullptr) CentreAt(h, cx, cy);
    return h;
}

CInstance* OnewayWallGame::MakePlayerAt(double cx, double cy, const Value& state_fn)
{
    CInstance* p = MakePlayer(cx, cy, state_fn);
    if (p == nullptr) return nullptr;
    CentreAt(p, cx, cy);
    On(p, [] {
        // Clears all four, so a test must set the directions it wants held after this call.
        for (const Var* held : {&j_down, &j_up, &j_left, &j_right}) *held = false;
    });
    return p;
}

std::pair<double, double> OnewayWallGame::Centre(CInstance* instance)
{
    std::pair<double, double> c;
    On(instance, [&] {
        c.first = ((Value(bbox_left) + bbox_right) / 2).Real();
        c.second = ((Value(bbox_top) + bbox_bottom) / 2).Real();
    });
    return c;
}

void OnewayWallGame::CentreAt(CInstance* instance, double cx, double cy)
{
    const std::pair<double, double> at = Centre(instance);
    const double ax = at.first, ay = at.second;
    On(instance, [&] {
        // Moves by the difference, so the origin may lie anywhere in the box: a centre at 108
        // wanted at 100 shifts x by -8.
        x = Value(x) + (cx - ax);
        y = Value(y) + (cy - ay);
    });
    const std::pair<double, double> now = Centre(instance);
    EXPECT_EQ(now.first, cx);
    EXPECT_EQ(now.second, cy);
}

void OnewayWallGame::Set(CInstance* instance, const Var& var, const Value& v)
{
    On(instance, [&] { var = v; });
}

std::string OnewayWallGame::HitFrom(CInstance* block, CInstance* owner, double dir)
{
    const Value r = Hit(block, owner != nullptr ? Id(owner) : Value(noone), 1, dir);
    std::string out = "other";
    On(block, [&] {
        // Undefined is also what a dying block answers, so "ok" alone does not prove a break;
        // death_state tells.
        if (r.IsUndefined()) {
            out = "ok";
        } else if (r == Value(true)) {
            out = "true";
        } else if (is_struct(r).Truth() && r[hit_fail].get().Truth() && !r[should_combo].get().Truth()) {
            out = "refused";
        }
    });
    return out;
}

void OnewayWallGame::Tick(CInstance* block, int n)
{
    for (int i = 0; i < n; ++i) On(block, [] { tick(); });
}

CInstance* OnewayWallGame::MakeWall(double px, double py, const Before& before)
{
    return MakeBlock(game::obj_falling_wall, px, py, before);
}

int OnewayWallGame::CountAt(const Value& object, double px, double py)
{
    int n = 0;
    On(Manager(), [&] {
        with(object, [&] {
            // Compares the creation point exactly, so debris that has since flown off still counts
            // where it was thrown.
            if (Value(xstart) == px && Value(ystart) == py) ++n;
        });
    });
    return n;
}

std::pair<double, double> OnewayWallGame::Shake()
{
    return {Num(Manager(), ss_t_v), Num(Manager(), ss_mag_v)};
}

void OnewayWallGame::ClearShake()
{
    On(Manager(), [] {
        ss_t_v = 0;
        ss_mag_v = 0;
    });
}

} // namespace oneway_test
