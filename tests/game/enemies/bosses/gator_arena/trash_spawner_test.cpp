// The trash spawners: their bus and settings, the numbering at room start,
// and, run by the engine's frames, the bags they make against the python
// model of the choice (the rotating index from the timer, the ready ones
// counted, the 181 frames between two bags of one spawner); with the boss's
// bus as trigger, and none without a request or without the spawner
// numbered 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/enemies/bosses/gator_arena/ArenaGame.h"

namespace gator_arena_test {
namespace {

using namespace kit;
using namespace game::enemies::gator_arena;

Var bus_id_v{"bus_id"}, bus_insts_v{"bus_insts"}, spawner_room_height_v{"room_height"};
Builtin variable_instance_exists_b{"variable_instance_exists"}, array_delete_b{"array_delete"};

class TrashSpawnerTest : public ArenaGame {
protected:
    // Spawners low in the room, so that their bags soon fall out of it.
    std::vector<CInstance*> MakeSpawners(int n)
    {
        const double roomH = Num(Manager(), spawner_room_height_v);
        std::vector<CInstance*> made;
        for (int i = 0; i < n; ++i) {
            CInstance* s = Place(game::obj_trash_spawner, 40 + 32 * i, roomH - 8);
            EXPECT_NE(s, nullptr);
            // Spawners stand on a layer of the room, where their bags go.
            if (s != nullptr) Set(s, layer_v, StageLayer());
            made.push_back(s);
        }
        return made;
    }
    void RoomStart(CInstance* s) { EXPECT_EQ(RunEvent(s, game::Object_obj_trash_spawner_Other_4), ""); }
    bool HasUid(CInstance* s)
    {
        bool has = false;
        EXPECT_EQ(RunOn(s, [&] { has = variable_instance_exists_b(id, "UID"_s).Truth(); }), "");
        return has;
    }
    double Timer()
    {
        double t = 0;
        OnManager([&] { t = get_timer().Real(); });
        return t;
    }
    // Runs frames; for each, the timer the frame read and the number of the
    // spawner that made a bag in it (its cooldown was set to 180 and then
    // lowered once), or -1.
    void Run(const std::vector<CInstance*>& spawners, int frames, std::vector<double>& timers,
             std::vector<int>& chosen)
    {
        for (int f = 0; f < frames; ++f) {
            ASSERT_TRUE(Step(1));
            timers.push_back(Timer());
            int who = -1;
            for (CInstance* s : spawners) {
                if (Exists(s) && Num(s, cooldown_time) == 179) {
                    EXPECT_EQ(who, -1) << "two bags in frame " << f;
                    who = static_cast<int>(Num(s, UID));
                }
            }
            chosen.push_back(who);
        }
    }
    std::string Json(const std::vector<int>& order, const std::vector<double>& timers, bool requested)
    {
        std::string j = "{\"order\":[";
        for (size_t i = 0; i < order.size(); ++i) j += (i ? "," : "") + std::to_string(order[i]);
        j += "],\"timers\":[";
        for (size_t i = 0; i < timers.size(); ++i) j += (i ? "," : "") + std::to_string(static_cast<int64_t>(timers[i]));
        return j + "],\"requested\":" + (requested ? "true" : "false") + "}";
    }
    void ExpectModel(const std::vector<int>& order, const std::vector<double>& timers,
                     const std::vector<int>& chosen, bool requested)
    {
        const std::vector<std::string> model = ModelLines("spawner_model.py", {Json(order, timers, requested)});
        ASSERT_EQ(model.size(), chosen.size());
        for (size_t f = 0; f < chosen.size(); ++f) ASSERT_EQ(std::to_string(chosen[f]), model[f]) << "frame " << f;
    }
    void FollowOwnBus(const std::vector<CInstance*>& spawners)
    {
        for (CInstance* s : spawners) Set(s, TriggerBus, Get(s, SignalBus));
    }
};

TEST_F(TrashSpawnerTest, CreateAndRoomStartNumberEverySpawnerOnce)
{
    std::vector<CInstance*> s = MakeSpawners(3);
    const Value bus = Get(s[0], SignalBus);
    std::string name;
    OnManager([&] { name = Value(bus[bus_id_v]).Text(); });
    // The id is formatted as the string built-in writes an instance.
    EXPECT_EQ(name, "trash_spawner:ref instance " + std::to_string(s[0]->m_ID));
    EXPECT_EQ(Get(s[0], TriggerBus), bus);
    EXPECT_EQ(Num(s[0], cooldown_time), 0);
    EXPECT_EQ(Num(s[0], cooldown_period), 180);
    EXPECT_FALSE(HasUid(s[0]));
    // The first Room Start to run numbers them all, 0 to 2 in the engine's
    // visiting order; the others change nothing.
    RoomStart(s[1]);
    std::vector<double> uids;
    for (CInstance* one : s) uids.push_back(Num(one, UID));
    std::vector<double> sorted = uids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{0, 1, 2}));
    RoomStart(s[0]);
    RoomStart(s[2]);
    for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(Num(s[i], UID), uids[i]);
    // Without a boss in the room the followed view has no such request.
    EXPECT_NE(Get(s[0], TriggerBus), bus);
    bool requested = true;
    const Value trigger = Get(s[0], TriggerBus);
    OnManager([&] { requested = Value(trigger[GetSignalStatus]("trash_requested"_s)).Truth(); });
    EXPECT_FALSE(requested);
}

// One spawner, then three, following their own always-true request: the
// bags of each frame as the model chooses them.
TEST_F(TrashSpawnerTest, ChoiceFollowsTheModel)
{
    struct Case {
        int spawners, frames;
    } cases[] = {{1, 370}, {3, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawners);
        std::vector<CInstance*> s = MakeSpawners(c.spawners);
        for (CInstance* one : s) RoomStart(one);
        FollowOwnBus(s);
        std::vector<double> timers;
        std::vector<int> chosen;
        Run(s, c.frames, timers, chosen);
        std::vector<int> order;
        for (int i = 0; i < c.spawners; ++i) order.push_back(i);
        ExpectModel(order, timers, chosen, true);
        int bags = 0;
        for (int who : chosen) bags += who >= 0 ? 1 : 0;
        EXPECT_GE(bags, 2);
        DestroyAll(game::obj_trash_spawner);
        DestroyAll(game::obj_trashbag);
    }
}

// No request, or no spawner numbered 0: no bag at all.
TEST_F(TrashSpawnerTest, NoBagsWithoutRequestOrCoordinator)
{
    // Without a boss bus the followed view requests nothing; on their own
    // buses, the spawners wait for the one numbered 0.
    for (bool noRequest : {true, false}) {
        SCOPED_TRACE(noRequest);
        std::vector<CInstance*> s = MakeSpawners(2);
        for (CInstance* one : s) RoomStart(one);
        if (!noRequest) {
            FollowOwnBus(s);
            CInstance* coordinator = Num(s[0], UID) == 0 ? s[0] : s[1];
            OnManager([&] { instance_destroy(integer(coordinator->m_ID)); });
        }
        std::vector<double> timers;
        std::vector<int> chosen;
        Run(s, 190, timers, chosen);
        for (int who : chosen) ASSERT_EQ(who, -1);
        EXPECT_EQ(Count(game::obj_trashbag), 0);
        DestroyAll(game::obj_trash_spawner);
    }
}

// A bus carrying the token "boss" is found at room start; its request is
// what the spawners follow.
TEST_F(TrashSpawnerTest, SpawnersFollowTheBossBus)
{
    Value boss;
    OnManager([&] {
        const Value signals = static_get(game::Signals);
        boss = signals[AddBus]("boss:least_gator"_s);
        // The least form of the gator's request: one that always asks.
        boss[AddSignalType]("trash_requested"_s, method(game::anon_40_2_40_qvl_Object_obj_trash_spawner_Create_0));
    });
    std::vector<CInstance*> s = MakeSpawners(1);
    RoomStart(s[0]);
    std::vector<double> timers;
    std::vector<int> chosen;
    Run(s, 4, timers, chosen);
    // The boss bus's request is stored from its first evaluation: the
    // spawner is chosen in the second frame.
    EXPECT_EQ(chosen, (std::vector<int>{-1, 0, -1, -1}));
    OnManager([&] {
        const Value list = static_get(game::Signals)[bus_insts_v];
        for (int32_t i = list.ArrayLength() - 1; i >= 0; --i) {
            if (Value(list[i]) == boss) array_delete_b(list, i, 1);
        }
    });
    DestroyAll(game::obj_trash_spawner);
    DestroyAll(game::obj_trashbag);
}

} // namespace
} // namespace gator_arena_test
