#include "tests/game/enemies/pigeon/PigeonGame.h"

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"

namespace pigeon_test {

using namespace kit;
using namespace game::enemies::pigeon;

namespace {
Var NoOpFunction_v{"NoOpFunction"}, ini_team_v{"ini_team"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"}, instance_activate_layer_b{"instance_activate_layer"},
    instance_find_b{"instance_find"};
} // namespace

void PigeonGame::SetUp()
{
    DestructiblesGame::SetUp();
    // A script error that escapes a frame would end the process through the
    // game's crash handler, which answers "success".
    On(Manager(), [] { exception_unhandled_handler(undefined); });
    On(Manager(), [&] { tile_ = game::TileToDist(1).Real(); });
}

void PigeonGame::TearDown()
{
    On(Manager(), [&] {
        instance_activate_layer_b(layer_get_id("Instances"_s));
        for (const Value& kind : {Value(game::obj_pigeonnier), Value(game::obj_pigeonnier_general),
                                  Value(game::obj_squabber_bomba), Value(game::obj_squabber_missile),
                                  Value(game::obj_dust), Value(game::obj_explosion), Value(game::obj_tumbo)}) {
            instance_destroy(kind);
        }
    });
    DestructiblesGame::TearDown();
}

CInstance* PigeonGame::Enemy(const Value& object, double px, double py, const Before& before)
{
    CInstance* e = Place(object, px, py, before);
    if (e != nullptr) On(e, [] { ini(); });
    return e;
}

CInstance* PigeonGame::Player(double px, double py, bool hurtable)
{
    CInstance* p = MakePlayer(px, py, Value());
    if (p == nullptr) return nullptr;
    On(p, [&] {
        state = NoOpFunction_v;
        if (hurtable) game::create_hurtbox(x, y, game::spr_solid, ini_team_v);
    });
    return p;
}

CInstance* PigeonGame::CoopStandIn(double px, double py, bool reloading)
{
    CInstance* c = Place(game::obj_solid, px, py);
    if (c != nullptr) On(c, [&] {
            needs_reload = reloading;
            charge_percent = 0;
            target = noone;
            target_x = x;
            target_y = y;
        });
    return c;
}

void PigeonGame::Call(CInstance* e, int n)
{
    for (int i = 0; i < n; ++i) On(e, [] { state(); });
}

bool PigeonGame::StateIs(CInstance* e, const Var& method)
{
    bool same = false;
    On(e, [&] { same = Value(state) == Value(method); });
    return same;
}

bool PigeonGame::Names(const Value& v, CInstance* inst)
{
    bool same = false;
    On(Manager(), [&] { same = instance_exists(v).Truth() && v[id] == Id(inst)[id]; });
    return same;
}

CInstance* PigeonGame::Nth(const Value& object, int n)
{
    int32_t found = -1;
    On(Manager(), [&] {
        const Value inst = instance_find_b(object, n);
        if (instance_exists(inst).Truth()) found = inst.Int();
    });
    return found < 0 ? nullptr : InstanceById(found);
}

CInstance* PigeonGame::Ref(CInstance* e, const Var& var)
{
    int32_t found = -1;
    On(e, [&] {
        const Value v = var.get();
        if (instance_exists(v).Truth()) found = v.Int();
    });
    return found < 0 ? nullptr : InstanceById(found);
}

} // namespace pigeon_test
