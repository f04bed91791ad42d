#include "tests/game/core/ManagerGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace manager_test {

namespace manager_game {

// The pressure button's phase and down-phase fields, and its host.
namespace button {
kit::Var phase{"death_state"}, down_for{"timr"}, down_most{"timr_max"}, on_time{"on_time"},
    attach_point{"attach_point"}, self_id{"id"};
} // namespace button

using namespace kit;

Var loaded{"loaded"}, ran_room_start{"ran_room_start"}, message{"message"}, headPosition{"headPosition"};
GlobalVar stats_test{"stats_test"}, stats_consent{"stats_consent"}, stats_started{"stats_started"},
    stats_q{"stats_q"};
Builtin string_of{"string"}, layer_exists_b{"layer_exists"}, layer_get_all_elements{"layer_get_all_elements"},
    layer_get_element_type{"layer_get_element_type"},
    layer_sequence_get_instance{"layer_sequence_get_instance"};

// The title scene's frame where its intro ends.
constexpr double kTitleIntroEnd = 690;

} // namespace manager_game

using namespace manager_game;

std::string ManagerGame::ErrorText(const Value& e)
{
    const Value text = struct_get_from_hash(e, message);
    return text.IsUndefined() ? string_of(e).Text() : text.Text();
}

bool ManagerGame::BootSample(const std::vector<std::string>& options, int maxFrames)
{
    if (!StartSample(false, options)) return false;
    for (int i = 0; i < maxFrames; ++i) {
        if (!RunFrames(1)) return false;
        CInstance* qv = Manager();
        if (qv == nullptr || CurrentRoomName() != "rm_title") continue;
        bool ready = false;
        RunOn(qv, [&] { ready = Value(loaded).Truth() && Value(ran_room_start).Truth(); });
        if (!ready) continue;
        if (!keepTitleIntro_) {
            const std::string error = RunOn(qv, [] {
                if (!layer_exists_b("title_scene"_s).Truth()) return;
                const Value scene = TitleSceneInstance();
                scene[headPosition] = kTitleIntroEnd;
            });
            if (!error.empty()) return false;
        }
        // The manager's Create has baked the fonts, which read their
        // surfaces back: from here on no test reads pixels unless it keeps
        // its draws (KeepRasterizing), so none is rasterized.
        SkipSurfaceRasterizing();
        return true;
    }
    return false;
}

void ManagerGame::EnableDummyAudio()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    DeviceChange_ResetForTest();
    EnableAudio();
}

namespace empty_title {

kit::Builtin layer_exists{"layer_exists"}, layer_destroy{"layer_destroy"};

} // namespace empty_title

kit::Value ManagerGame::TitleSceneInstance()
{
    using kit::operator""_s;
    // A sequence's element type.
    constexpr double kSequenceElement = 8;
    if (!layer_exists_b("title_scene"_s).Truth()) return Value();
    const Value elements = layer_get_all_elements("title_scene"_s);
    for (int32_t i = 0; i < elements.ArrayLength(); ++i) {
        const Value element = elements[i];
        if (layer_get_element_type(element) == Value(kSequenceElement)) return layer_sequence_get_instance(element);
    }
    return Value();
}

bool ManagerGame::EmptyTitleRoom()
{
    using namespace empty_title;
    using kit::operator""_s;
    CInstance* qv = Manager();
    if (qv == nullptr) return false;
    const std::string error = RunOn(qv, [] {
        using game::core::manager::instance_destroy;
        instance_destroy(game::MAIN_MENU);
        instance_destroy(game::obj_tumbo_title);
        instance_destroy(game::obj_screen_splat);
        instance_destroy(game::obj_shape_spawner);
        instance_destroy(game::obj_shapes);
        // The title's background colour is a layer like any a test makes.
        if (layer_exists("Background"_s).Truth()) layer_destroy("Background"_s);
        // The title scene takes the keys until its intro is over.
        if (layer_exists("title_scene"_s).Truth()) layer_destroy("title_scene"_s);
    });
    return error.empty() && RunFrames(1);
}

namespace kept_game {

kit::Builtin instance_activate_object{"instance_activate_object"}, instance_destroy{"instance_destroy"},
    instance_exists{"instance_exists"}, variable_instance_exists{"variable_instance_exists"};

// A global of the tests' own: what it holds is reachable for the collector.
// Named only when a test keeps variables, so that a game the tests run gets
// the same variable slots as the game's own program.
int32_t KeptSlot()
{
    return Code_Variable_FindOrAdd("manager_test_kept");
}

void SetKept(const Value& value)
{
    GlobalObject->SetSlotValue(KeptSlot(), &value.v, 0);
}

} // namespace kept_game

std::vector<int32_t> ManagerGame::InstanceIds() const
{
    std::vector<int32_t> ids;
    const CRoom* room = CurrentRoom;
    if (room == nullptr) return ids;
    for (const InstanceLinkList* list : {&room->m_Active, &room->m_Deactivated}) {
        for (const InstanceLink* link = list->sentinel.next; link != &list->sentinel; link = link->next) {
            if (link->instance->IsPresent()) ids.push_back(link->instance->m_ID);
        }
    }
    return ids;
}

void ManagerGame::DestroyInstancesOtherThan(const std::vector<int32_t>& ids)
{
    using namespace kept_game;
    std::vector<int32_t> made;
    for (int32_t id : InstanceIds()) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) made.push_back(id);
    }
    if (made.empty()) return;
    CInstance* qv = Manager();
    ASSERT_NE(qv, nullptr) << "no game manager to remove the test's instances";
    const std::string error = RunOn(qv, [&] {
        for (int32_t id : made) {
            // A deactivated instance is out of reach of instance_destroy.
            instance_activate_object(id);
            if (instance_exists(id).Truth()) instance_destroy(id);
        }
    });
    EXPECT_EQ(error, "") << "removing the test's instances";
}

void ManagerGame::KeepManagerVars(const std::vector<Var*>& vars)
{
    keptVars_ = vars;
    OnManager([&] {
        // A variable the manager does not have yet is kept as absent: an
        // array of one value for each that it has.
        Value kept = Array();
        for (Var* v : keptVars_) {
            Value held = Array();
            if (kept_game::variable_instance_exists(self, Value::String(v->name())).Truth()) {
                game::core::manager::array_push(held, Value(*v));
            }
            game::core::manager::array_push(kept, held);
        }
        kept_game::SetKept(kept);
    });
}

void ManagerGame::RestoreManagerVars()
{
    if (keptVars_.empty()) return;
    OnManager([&] {
        const Value kept = Value::Copy(*GlobalObject->GetOrCreateSlot(kept_game::KeptSlot()));
        for (size_t i = 0; i < keptVars_.size(); ++i) {
            const Value held = kept[static_cast<double>(i)];
            if (held.ArrayLength() == 1) *keptVars_[i] = Value(held[0]);
        }
        kept_game::SetKept(undefined);
    });
    keptVars_.clear();
}

bool ManagerGame::StartShared(const std::function<bool()>& boot, const std::vector<Var*>& vars)
{
    if (!TakeKeptGame() && !boot()) return false;
    if (Manager() == nullptr) return false;
    shared_ = true;
    sharedRoom_ = CurrentRoomName();
    sharedIds_ = InstanceIds();
    if (!vars.empty()) KeepManagerVars(vars);
    return true;
}

void ManagerGame::TearDown()
{
    if (!shared_) return;
    shared_ = false;
    if (!Running() || Manager() == nullptr || CurrentRoomName() != sharedRoom_) return;
    DestroyInstancesOtherThan(sharedIds_);
    RestoreManagerVars();
    KeepGame();
}

void ManagerGame::CaptureStats()
{
    OnManager([] {
        stats_test = true;
        stats_consent = 1;
        stats_started = true;
        stats_q = Array();
    });
}

double ManagerGame::BindingIcon(double verb, bool gamepad, double type)
{
    double icon = -2;
    OnManager([&] { icon = game::InputIconGetDirect(game::InputBindingGet(gamepad, verb), gamepad, type).Real(); });
    return icon;
}

std::string Model(const std::string& name)
{
    return save_test::TestFile(name);
}

std::string RunModel(const std::string& model, const std::vector<std::string>& arguments)
{
    return save_test::RunModel(model, arguments);
}

void ManagerGame::HoldDown(CInstance* button, bool down)
{
    using namespace manager_game::button;
    EXPECT_EQ(RunOn(button, [&] {
                  // A button a test places in the open has nothing behind its
                  // base and switches itself off; taken as its own host, an
                  // untagged one, it stays where it is and keeps its phase.
                  attach_point = kit::Value(self_id);
                  phase = kit::integer(down ? 2 : 0);
                  down_for = 0;
                  down_most = down ? kit::Value(INFINITY) : kit::Value(60) * on_time;
              }),
              "");
}

double ManagerGame::Num(CInstance* instance, const kit::Var& var)
{
    double v = 0;
    EXPECT_EQ(RunOn(instance, [&] { v = var.get().Real(); }), "") << var.name();
    return v;
}

bool ManagerGame::Truth(CInstance* instance, const kit::Var& var)
{
    bool v = false;
    EXPECT_EQ(RunOn(instance, [&] { v = var.get().Truth(); }), "") << var.name();
    return v;
}

kit::Value ManagerGame::Get(CInstance* instance, const kit::Var& var)
{
    kit::Value v;
    EXPECT_EQ(RunOn(instance, [&] { v = var.get(); }), "") << var.name();
    return v;
}

void ManagerGame::Set(CInstance* instance, const kit::Var& var, const kit::Value& value)
{
    EXPECT_EQ(RunOn(instance, [&] { var = value; }), "") << var.name();
}

} // namespace manager_test
