/*
 * Places enemies, runs their script code and reads the results back for the pigeon tests, on top
 * of the breakable blocks' fixture. The helpers reach the game through On, inside which bare names
 * such as x, state or target mean the variables of the instance passed to it; what a test needs is
 * copied to a C++ local before the scope ends. Lookups tied to no enemy run on Manager(), and a
 * missing instance comes back as a null pointer.
 */
#include "tests/game/enemies/pigeon/PigeonGame.h"

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"

namespace pigeon_test {

using namespace kit;
using namespace game::enemies::pigeon;

namespace {
Var NoOpFunction_v{"NoOpFunction"}, ini_team_v{"ini_team"}, seek_and_destroy_v{"seek_and_destroy"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"}, instance_activate_layer_b{"instance_activate_layer"},
    instance_find_b{"instance_find"}, layer_get_name_b{"layer_get_name"};
} // namespace

void PigeonGame::SetUp()
{
    // The base goes first: both On calls below need its booted game and manager.
    DestructiblesGame::SetUp();
    // A script error that escapes a frame would end the process through the
    // game's crash handler, which answers "success".
    On(Manager(), [] { exception_unhandled_handler(undefined); });
    On(Manager(), [&] { tile_ = game::TileToDist(1).Real(); });
}

void PigeonGame::TearDown()
{
    On(Manager(), [&] {
        // Destroying by object passes over deactivated instances, so the layer is woken first;
        // otherwise sleeping ones would outlast the test.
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
    // `before` goes in with the placing, ahead of ini, so ini can already read those values.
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

CInstance* PigeonGame::Coop(double px, double py, const Before& before)
{
    return Enemy(game::obj_pigeonnier, px, py, before);
}

CInstance* PigeonGame::Pigeon(CInstance* coop, int s)
{
    CInstance* p = nullptr;
    On(coop, [&] {
        // The slot can still hold a reference to a destroyed pigeon, hence the existence check
        // before the lookup.
        const Value v = Value(pigeons)[s];
        if (instance_exists(v).Truth()) p = InstanceById(v.Int());
    });
    return p;
}

std::pair<double, double> PigeonGame::SlotPoint(CInstance* coop, int s)
{
    std::pair<double, double> at{0, 0};
    On(coop, [&] {
        // Slot offsets count from the sprite's top-left corner, not its origin: x 100,
        // sprite_xoffset 16 and slot x 4 give 88.
        const Value slot = Value(offsets)[s];
        at = {(Value(x) - sprite_xoffset + slot[x]).Real(), (Value(y) - sprite_yoffset + slot[y]).Real()};
    });
    return at;
}

double PigeonGame::SlotDirection(CInstance* coop, int s)
{
    double d = 0;
    On(coop, [&] { d = Value(offsets)[s][direction].get().Real(); });
    return d;
}

bool PigeonGame::Fired(CInstance* pigeon)
{
    // A pigeon that is gone (null) counts as not fired.
    return pigeon != nullptr && StateIs(pigeon, seek_and_destroy_v);
}

std::vector<CInstance*> PigeonGame::PuffsSince(int before)
{
    std::vector<CInstance*> out;
    // Index `before` is the first new puff only while the earlier ones still exist: with 2 before
    // and 5 now, it returns indexes 2, 3 and 4.
    for (int i = before; i < Count(game::obj_dust); ++i) out.push_back(Nth(game::obj_dust, i));
    return out;
}

std::vector<int> PigeonGame::SlotsOf(CInstance* coop, const std::vector<CInstance*>& puffs)
{
    std::vector<int> out;
    for (CInstance* puff : puffs) {
        EXPECT_EQ(Num(puff, sprite_index), game::spr_pigeonnier_puff.index);
        for (int s = 0; s < 4; ++s) {
            const auto [px, py] = SlotPoint(coop, s);
            // The match is exact, and a puff on no slot's point adds nothing, so the result can be
            // shorter than `puffs`.
            if (Num(puff, x) == px && Num(puff, y) == py) out.push_back(s);
        }
    }
    return out;
}

CInstance* PigeonGame::General(double px, double py, const std::vector<CInstance*>& coops, const Var* start)
{
    CInstance* g = Enemy(game::obj_pigeonnier_general, px, py);
    if (g == nullptr) return nullptr;
    On(g, [&] {
        // Set after ini has run, so this list replaces whatever ini left there; roost_count must
        // match its length.
        roosts = Array();
        for (CInstance* c : coops) array_push(roosts, Id(c));
        roost_count = static_cast<double>(coops.size());
        if (start != nullptr) state = start->get();
    });
    return g;
}

CInstance* PigeonGame::Egg(double px, double py, CInstance* by)
{
    return Enemy(game::obj_squabber_bomba, px, py, {{&owner, by != nullptr ? Id(by) : Value(kit::noone)}});
}

std::string PigeonGame::LayerName(CInstance* inst)
{
    std::string name;
    On(inst, [&] { name = layer_get_name_b(layer).Text(); });
    return name;
}

void PigeonGame::Call(CInstance* e, int n)
{
    // state is read afresh on each pass, so a switch made by one call takes effect on the next.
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
    // Existence is tested first so that id is never read from a dead instance.
    On(Manager(), [&] { same = instance_exists(v).Truth() && v[id] == Id(inst)[id]; });
    return same;
}

CInstance* PigeonGame::Nth(const Value& object, int n)
{
    int32_t found = -1;
    On(Manager(), [&] {
        // Past the last instance the engine answers noone, which leaves found at -1 and yields
        // null.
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
