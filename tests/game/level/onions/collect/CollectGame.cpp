/*
 * Keeps one booted sample game alive for the whole test program and hands each test an emptied
 * stage on it. The first SetUp creates and boots a Stage object; later tests have fixture objects
 * of their own but reach the same game through sharedGame. Game code runs as lambdas on a chosen
 * instance through On, and time passes only through Frames, so a test sets fields, runs frames,
 * then reads the result. Place and Spawn note the ids they create in placed_, from which Clear
 * removes them at TearDown. Onion counters outlive a test, so they are compared as gains between a
 * Tally and a later Since.
 */
#include "tests/game/level/onions/collect/CollectGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "tests/game/support/ShaderRecorder.h"

namespace collect_test {

using namespace kit;
using namespace game::level::collect_onions;

namespace {
Var NoOpFunction_v{"NoOpFunction"}, mask_index_v{"mask_index"}, onions_collected_v{"onions_collected"},
    onions_spawned_v{"onions_spawned"}, onions_cashout_v{"onions_cashout"};
Builtin instance_activate_layer{"instance_activate_layer"}, audio_stop_all{"audio_stop_all"},
    instance_find{"instance_find"}, event_perform{"event_perform"};
constexpr double ev_other = 7, ev_room_start = 4;

// A value that is not an array counts as 0, so a counter that holds no array yet still gives Tally
// a number.
double Sum(const Value& list)
{
    double s = 0;
    if (!list.IsArray()) return s;
    for (int32_t i = 0; i < list.ArrayLength(); ++i) s += list[Value(i)].get().Real();
    return s;
}
} // namespace

// The suite's shared game: a fixture object outside the tests that lives
// from the suite's first test to its end.
class CollectGame::Stage : public CollectGame {
public:
    // GoogleTest leaves TestBody pure virtual; without this empty body Stage could not be created
    // with new.
    void TestBody() override {}
    using CollectGame::Boot;
    bool Run(int n) { return RunFrames(n); }
};

namespace {
CollectGame* sharedGame = nullptr;
// Stays false after a failed boot while sharedGame is already set, so later tests fail at once in
// SetUp instead of booting again.
bool sharedBooted = false;

// Every suite of the program plays on the one game, which goes at the end.
class SharedGameEnd : public ::testing::Environment {
public:
    void TearDown() override
    {
        delete sharedGame;
        sharedGame = nullptr;
        sharedBooted = false;
    }
};
// GoogleTest takes ownership of the environment. The variable exists so that the registration runs
// during static initialisation, before the tests start.
[[maybe_unused]] ::testing::Environment* const sharedGameEnd = ::testing::AddGlobalTestEnvironment(new SharedGameEnd);
} // namespace

bool CollectGame::Boot()
{
    // The driver has to be chosen before EnableAudio opens the sound output; the 1 replaces a
    // value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    DeviceChange_ResetForTest();
    EnableAudio();
    if (!BootSample() || !EmptyTitleRoom()) return false;
    // A level room has the layer the effects are made on; the title room
    // does not.
    return RunOn(Manager(), [] {
               // The stage lies inside the room: a player below a room's
               // floor falls out of it and dies.
               using namespace game::core::manager;
               // Both sizes must stay well above the stage's middle at 5000, 3000 and the offsets
               // tests add to it.
               room_width = 20000;
               room_height = 20000;
               if (!layer_exists("decals"_s)) layer_create(0, "decals"_s);
               if (!layer_exists("Instances"_s)) layer_create(0, "Instances"_s);
           }) == "";
}

void CollectGame::SetUp()
{
    ManagerGame::SetUp();
    if (sharedGame == nullptr) {
        auto* stage = new Stage;
        sharedGame = stage;
        sharedBooted = stage->Boot();
    }
    // A failure here skips the test's body, but GoogleTest still calls TearDown, which is why that
    // checks sharedBooted before it clears.
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot";
    LookAtStage();
}

void CollectGame::TearDown()
{
    if (sharedBooted && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

void CollectGame::LookAtStage()
{
    On(Manager(), [] {
        using namespace game::core::manager;
        // Half the view is taken off so that Sx falls in its middle: a view 400 wide would start
        // at 5000 - 200 = 4800.
        cam_x = Sx - Value(cam_w) / 2;
        cam_y = Sy - Value(cam_h) / 2;
    });
}

bool CollectGame::Frames(int n)
{
    // The manager's camera would wander off to the room's own view; the
    // stage keeps it, as a camera zone would.
    for (int i = 0; i < n; ++i) {
        LookAtStage();
        // The cast holds because SetUp stores nothing but a Stage in sharedGame. Frames therefore
        // needs SetUp to have run first.
        if (!static_cast<Stage*>(sharedGame)->Run(1)) return false;
    }
    return true;
}

void CollectGame::Clear()
{
    On(Manager(), [&] {
        // A deactivated instance is out of reach of instance_destroy.
        instance_activate_layer(layer_get_id("Instances"_s));
        for (int32_t id : placed_) instance_destroy(integer(id));
        for (const Value& o : {Value(game::obj_onion_triggered), Value(game::obj_onion_bonus),
                               Value(game::obj_onion), Value(game::obj_onion_stack), Value(game::obj_tumbo),
                               Value(game::MG_punching_controller), Value(game::obj_dust),
                               Value(game::obj_dust_small), Value(game::obj_impact), Value(game::obj_onion_collect),
                               Value(game::HITBOX), Value(game::HURTBOX)}) {
            instance_destroy(o);
        }
        using namespace game::core::manager;
        // The pickups' own tests start below the Swumbo count.
        const Value run = Value(game::QV)[data];
        // Must follow the destroys: a bonus onion removed on its way adds one to this count, so a
        // zero set earlier could end as 1. The three counter arrays are not reset.
        run[onions] = 0;
        in_level = false;
        level_complete = false;
        pause_frames = 0;
        audio_stop_all();
    });
    placed_.clear();
    Frames(1);
}

CInstance* CollectGame::Place(const Value& object, double px, double py, const Before& before)
{
    // Stays null if the body fails before the lookup, so callers check the result before they use
    // it.
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value vars = Struct({});
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = instance_create_layer(px, py, "Instances"_s, object, vars);
        made = InstanceById(i.Int());
        placed_.push_back(i.Int());
    });
    return made;
}

CInstance* CollectGame::PlaceActor(const Value& object, double px, double py, const Before& before)
{
    CInstance* a = Place(object, px, py, before);
    if (a != nullptr) On(a, [] { RoomIni(); });
    return a;
}

CInstance* CollectGame::Spawn(const Value& object, double px, double py, const Before& before)
{
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value vars = Struct({});
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = game::create_actor_instance(px, py, "Instances"_s, object, vars);
        made = InstanceById(i.Int());
        placed_.push_back(i.Int());
    });
    return made;
}

CInstance* CollectGame::MakePlayer(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    On(p, [] {
        mask_index_v = game::spr_solid;
        // With a state that does nothing the player keeps its place, which tests rely on as the
        // fixed target of a flight.
        state = NoOpFunction_v;
        death_state = integer(ALIVE);
        hspd = 0;
        vspd = 0;
        game::create_hurtbox(x, y, game::spr_solid, 0);
    });
    return p;
}

Value CollectGame::Id(CInstance* instance)
{
    return Value::Object(Instance_AsObject(instance));
}

bool CollectGame::Exists(CInstance* instance)
{
    return IsLiveInstance(instance);
}

int CollectGame::Count(const Value& object)
{
    int n = 0;
    On(Manager(), [&] { n = instance_number(object).Int(); });
    return n;
}

std::vector<CInstance*> CollectGame::All(const Value& object)
{
    std::vector<CInstance*> found;
    On(Manager(), [&] {
        const int32_t n = instance_number(object).Int();
        for (int32_t i = 0; i < n; ++i) found.push_back(InstanceById(instance_find(object, i).Int()));
    });
    return found;
}

// Tells only which state function is set. An onion asleep at death_state 4 keeps its last state,
// so ask for that first.
std::string CollectGame::StateName(CInstance* onion)
{
    std::string name = "other";
    On(onion, [&] {
        const Value st = state;
        if (st == Value(hidden_state)) name = "hidden";
        if (st == Value(state_intro_poof)) name = "poof";
        if (st == Value(state_normal)) name = "normal";
    });
    return name;
}

std::vector<double> CollectGame::Tally()
{
    std::vector<double> out;
    On(Manager(), [&] {
        const Value d = Value(game::QV)[data];
        // Since prints the gains in this order, so a change here changes the meaning of every
        // expected string. Each array is summed whole, whichever entry was raised.
        out = {d[onions].get().Real(), Sum(d[onions_collected_v]), Sum(d[onions_spawned_v]),
               Sum(d[onions_cashout_v])};
    });
    return out;
}

std::string CollectGame::Since(const std::vector<double>& before)
{
    const std::vector<double> now = Tally();
    std::ostringstream s;
    // From 5 2 0 0 to 6 2 1 0 gives "1 0 1 0". Default stream precision keeps six digits, so a
    // gain of 1000 prints as 1000 but a million as 1e+06.
    for (size_t i = 0; i < now.size() && i < before.size(); ++i) s << (i ? " " : "") << now[i] - before[i];
    return s.str();
}

std::vector<double> CollectGame::SoundsOf(const std::function<void()>& body)
{
    // Has to exist before body runs; sounds played earlier are not in the result.
    game_test::ShaderRecorder sounds({"audio_play_sound", "audio_play_sound_on"});
    body();
    std::vector<double> played;
    for (const game_test::ShaderRecorder::Call& call : sounds.Calls()) {
        // On an emitter, the sound comes second.
        const size_t at = call.builtin == "audio_play_sound_on" ? 1 : 0;
        if (call.values.size() > at) played.push_back(call.values[at]);
    }
    return played;
}

void CollectGame::RoomStartOf(CInstance* helper)
{
    // The room started before the test placed its helper, so the event is performed by hand, with
    // the helper as the running instance.
    On(helper, [] { event_perform(ev_other, ev_room_start); });
}

void CollectGame::ExpectHelperDelays(const std::vector<HelperDelayCase>& cases)
{
    for (const HelperDelayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Offsets must fall under the mask made below, which spans 16 x 8 = 128 pixels, from 64
        // before the middle to 64 after it. The extra onion at 200 lies outside.
        for (const auto& [ox, oy] : c.onions) ASSERT_NE(Place(game::obj_onion, Sx + ox, Sy + oy), nullptr);
        // One plain onion beside the helper's mask stays as it is.
        ASSERT_NE(Place(game::obj_onion, Sx + 200, Sy), nullptr);
        // The mask: 16 x 16 from the top left, scaled over the group.
        CInstance* helper = Place(game::obj_triggered_onion_helper, Sx - 64, Sy - 64,
                                  {{&image_xscale_v, 8}, {&image_yscale_v, 8}, {&reveal_mode, c.mode},
                                   {&source_x, Sx + c.sx}, {&source_y, Sy + c.sy}, {&reveal_signal, "sig_a"_s},
                                   {&hide_signal, "sig_b"_s}, {&duration, 2}});
        ASSERT_NE(helper, nullptr);
        RoomStartOf(helper);
        EXPECT_EQ(Count(game::obj_onion), 1) << "the plain onions under the mask are gone";
        std::map<std::pair<double, double>, CInstance*> at;
        for (CInstance* o : All(game::obj_onion_triggered)) at[{Num(o, x) - Sx, Num(o, y) - Sy}] = o;
        // Onions are keyed by exact position, so a case needs distinct places; two onions on one
        // spot would leave the map one short.
        ASSERT_EQ(at.size(), c.onions.size());
        for (size_t i = 0; i < c.onions.size(); ++i) {
            // A place with no onion yields a null entry here, which the next check reports. The
            // delays list runs parallel to the onions and needs an entry for each.
            CInstance* o = at[c.onions[i]];
            ASSERT_NE(o, nullptr) << "a triggered onion where the plain one lay";
            EXPECT_NEAR(Num(o, reveal_delay), c.delays[i], 1e-9) << i;
            On(o, [] {
                EXPECT_EQ(Value(reveal_signal), Value("sig_a"_s));
                EXPECT_EQ(Value(hide_signal), Value("sig_b"_s));
                // The helper's 2 seconds become 2 x 60 = 120 in max_anim_duration, checked below.
                EXPECT_EQ(Value(duration_max_seconds), Value(2));
                // Its ini ran again with the helper's time out.
                EXPECT_EQ(Value(max_anim_duration), Value(120));
                EXPECT_EQ(Value(state), Value(hidden_state));
            });
        }
        On(Manager(), [] {
            // Onions left over would add to the next case's counts, which expect exactly one plain
            // onion.
            instance_destroy(game::obj_onion_triggered);
            instance_destroy(game::obj_onion);
        });
        ASSERT_TRUE(Frames(1));
    }
}

void CollectGame::Respawn(CInstance* player)
{
    On(player, [] { death_state = integer(REZ); });
    // The frame has to run between the two settings, since the onions come back while the player
    // is at REZ. EXPECT rather than ASSERT lets the player return to ALIVE even when the frame
    // fails.
    EXPECT_TRUE(Frames(1));
    On(player, [] { death_state = integer(ALIVE); });
}

} // namespace collect_test
