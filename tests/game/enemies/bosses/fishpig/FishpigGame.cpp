/*
 * Places the fight's actors in the booted room, runs their states by hand and reads back what the
 * game did. SetUp puts a recorder on four engine builtins; Sounds, Made and Drawn share its one
 * call list, and each takes out the entries of its own builtins and leaves the rest for the
 * others. Actors that the fight looks up by a fixed room id go through PlaceAs, which renumbers a
 * fresh instance. TearDown drops the recorder, destroys what the test spawned, checks the layer
 * lists and only then hands over to the base fixture.
 */
#include "tests/game/enemies/bosses/fishpig/FishpigGame.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"

namespace fishpig_test {

using namespace kit;
using namespace game::enemies::bosses::fishpig;

namespace {
Var NoOpFunction_v{"NoOpFunction"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"}, instance_activate_layer_b{"instance_activate_layer"},
    instance_find_b{"instance_find"}, layer_get_all_elements_b{"layer_get_all_elements"},
    layer_get_element_type_b{"layer_get_element_type"},
    layer_instance_get_instance_b{"layer_instance_get_instance"};
} // namespace

void FishpigGame::SetUp()
{
    // First, because the calls below run inside the booted game.
    DestructiblesGame::SetUp();
    // Undefined removes any handler the game installed, so an uncaught script error no longer goes
    // to it.
    On(Manager(), [] { exception_unhandled_handler(undefined); });
    On(Manager(), [&] { tile_ = game::TileToDist(1).Real(); });
    // These names must cover the builtins that Sounds, Made and Drawn filter on; a helper for
    // another builtin needs its name added.
    sounds_ = new game_test::ShaderRecorder({"audio_play_sound", "audio_play_sound_on", "instance_create_depth", "draw_sprite_ext"});
}

void FishpigGame::TearDown()
{
    delete sounds_;
    sounds_ = nullptr;
    On(Manager(), [&] {
        // Deactivated instances are skipped by instance_destroy, so the layer is woken before the
        // sweep.
        instance_activate_layer_b(layer_get_id("Instances"_s));
        for (const Value& kind :
             {Value(game::obj_boss_fishpig), Value(game::obj_crate_crusher), Value(game::obj_squabber_missile),
              Value(game::obj_squabber_lockon), Value(game::obj_fishpig_force_missile),
              Value(game::obj_fishpig_force_missile_rearmed), Value(game::obj_dust),
              Value(game::obj_plane_exhaust), Value(game::obj_tumbo), Value(game::obj_crate_floor), Value(game::obj_button)}) {
            instance_destroy(kind);
        }
    });
    // Purged, the layer lists only live instances, each once: an element left
    // behind would be walked by the next draw after its instance was freed.
    Room_RemoveDestroyedInstances();
    On(Manager(), [] {
        const Value elements = layer_get_all_elements_b(layer_get_id("Instances"_s));
        // An insert of an id already in the set reports false, which is how a second element for
        // one instance shows up.
        std::set<int64_t> ids;
        for (int64_t i = 0; i < array_length(elements).Int(); ++i) {
            const Value e = elements[Value(i)];
            if (layer_get_element_type_b(e).Int() != LayerElement_Instance) continue;
            const Value instance = layer_instance_get_instance_b(e);
            EXPECT_TRUE(instance_exists(instance).Truth()) << "an element names the gone instance " << instance.Int();
            EXPECT_TRUE(ids.insert(instance.Int()).second) << "two elements name instance " << instance.Int();
        }
    });
    DestructiblesGame::TearDown();
}

// What runs inside Place sees the generated id; only afterwards is the instance moved to the
// wanted one. When Place fails the result is null, and the instance formerly under the id is
// already gone.
CInstance* FishpigGame::PlaceAs(int32_t id, const Value& object, double px, double py, const Before& before)
{
    if (CInstance* old = InstanceById(id)) {
        On(Manager(), [&] { instance_destroy(integer(old->m_ID)); });
        // Purged now, while the id is still its own alone: the purge takes
        // the instance off its layer by its id.
        Room_RemoveDestroyedInstances();
    }
    CInstance* made = Place(object, px, py, before);
    if (made == nullptr) return nullptr;
    const int32_t madeAs = made->m_ID;
    // The map is keyed by id, so the entry is removed under the old key before m_ID changes and
    // added after. An instance born as 105000 and wanted as 100900 would otherwise stay listed
    // under 105000.
    InstanceMap_Remove(madeAs, made);
    made->m_ID = id;
    InstanceMap_Add(made);
    // The room finds an instance's layer element by the instance's id too.
    // Left under the old id, the destroyed instance would stay on its layer
    // after the collector freed it, and the next draw would reach freed memory.
    CLayerInstanceElement* element = Layer_FindInstanceElement(CurrentRoom, madeAs);
    EXPECT_NE(element, nullptr) << "a placed instance is on a layer";
    if (element != nullptr) {
        CurrentRoom->m_InstanceElementMap.Remove(madeAs);
        element->m_InstanceID = id;
        CurrentRoom->m_InstanceElementMap.Insert(id, element);
    }
    return made;
}

// The position given here does not matter, as ini moves the boss to the start of path 1.
CInstance* FishpigGame::Boss()
{
    CInstance* b = Place(game::obj_boss_fishpig, 0, 0);
    if (b != nullptr) On(b, [] { ini(); });
    return b;
}

// The crate has its fixed id before ini runs, so ini already sees the final one.
CInstance* FishpigGame::Crate(int32_t id, double px, double py)
{
    CInstance* c = PlaceAs(id, game::obj_crate_crusher, px, py);
    if (c != nullptr) On(c, [] { ini(); });
    return c;
}

CInstance* FishpigGame::Player(double px, double py, bool swole)
{
    CInstance* p = MakePlayer(px, py, Value());
    if (p != nullptr) On(p, [&] {
            state = NoOpFunction_v;
            is_swole = swole;
        });
    return p;
}

CInstance* FishpigGame::Switch(int32_t id, bool held)
{
    CInstance* s = PlaceAs(id, game::obj_button, Sx - 600, Sy);
    if (s != nullptr) HoldDown(s, held);
    RefreshSignals();
    return s;
}

// The state is looked up again on each turn, so when one run changes it, the next run executes the
// new state.
void FishpigGame::Call(CInstance* e, int n)
{
    for (int i = 0; i < n; ++i) On(e, [] { state(); });
}

bool FishpigGame::StateIs(CInstance* e, const Var& method)
{
    bool same = false;
    On(e, [&] { same = Value(state) == Value(method); });
    return same;
}

bool FishpigGame::InWait(CInstance* boss, int k)
{
    bool same = false;
    On(boss, [&] { same = Value(state) == Value(waiting_states)[k]; });
    return same;
}

void FishpigGame::SetState(CInstance* e, const Var& method)
{
    On(e, [&] { state = method.get(); });
}

// n counts from 0. Past the last instance instance_find gives noone, which does not exist, so
// found stays -1 and the result is null.
CInstance* FishpigGame::Nth(const Value& object, int n)
{
    int32_t found = -1;
    On(Manager(), [&] {
        const Value inst = instance_find_b(object, n);
        if (instance_exists(inst).Truth()) found = inst.Int();
    });
    return found < 0 ? nullptr : InstanceById(found);
}

// Expects an instance id: instance_exists also accepts an object index, which InstanceById could
// not resolve as an id.
CInstance* FishpigGame::Ref(const Value& v)
{
    int32_t found = -1;
    On(Manager(), [&] {
        if (instance_exists(v).Truth()) found = v.Int();
    });
    return found < 0 ? nullptr : InstanceById(found);
}

// False for a null inst and for an id whose instance has been destroyed.
bool FishpigGame::Names(const Value& v, CInstance* inst)
{
    bool same = false;
    On(Manager(), [&] { same = inst != nullptr && instance_exists(v).Truth() && v.Int() == inst->m_ID; });
    return same;
}

void FishpigGame::Set(CInstance* e, const Var& var, const Value& v)
{
    On(e, [&] { var.set(v); });
}

std::vector<double> FishpigGame::Sounds()
{
    std::vector<double> out;
    auto& calls = sounds_->Calls();
    for (auto it = calls.begin(); it != calls.end();) {
        // On an emitter, the sound comes second.
        const size_t at = it->builtin == "audio_play_sound_on" ? 1 : 0;
        if (it->builtin != "audio_play_sound" && it->builtin != "audio_play_sound_on") {
            ++it;
            continue;
        }
        if (it->values.size() > at) out.push_back(it->values[at]);
        // Erasing yields the next entry, so the loop advances only on the entries it keeps.
        it = calls.erase(it);
    }
    return out;
}

int FishpigGame::Made(const Value& object)
{
    int n = 0;
    auto& calls = sounds_->Calls();
    const double index = object.Real();
    for (auto it = calls.begin(); it != calls.end();) {
        if (it->builtin != "instance_create_depth") {
            ++it;
            continue;
        }
        // The arguments are x, y, depth, object, so the object is the fourth value.
        if (it->values.size() > 3 && it->values[3] == index) ++n;
        // Creations of other objects are dropped uncounted too. After one dust and two exhausts,
        // Made(obj_dust) gives 1 and a following Made(obj_plane_exhaust) gives 0.
        it = calls.erase(it);
    }
    return n;
}

std::vector<std::vector<double>> FishpigGame::Drawn()
{
    std::vector<std::vector<double>> out;
    auto& calls = sounds_->Calls();
    for (auto it = calls.begin(); it != calls.end();) {
        if (it->builtin != "draw_sprite_ext") {
            ++it;
            continue;
        }
        out.push_back(it->values);
        it = calls.erase(it);
    }
    return out;
}

} // namespace fishpig_test
