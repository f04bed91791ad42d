// The whole game played from the title, recorded: so far the first level of
// world 1 through its four parts (the player punches what comes near and
// digs into each part's exit; in the last part it drops the cage and punches
// it open from beyond it), the punching-bag minigame and the level-clear
// screen, back to the level select with the carts that open the second
// level. Keys only. Played back
// headless three times, each run gives the committed per-frame checksum of
// the room, the player, the camera, the level's counters, the carts found and
// the level clock, and the committed end state and save.
//
// The key script was made by the bot below (GameRunReplay.DISABLED_Bot),
// which plays from what the game shows between frames. To make the
// recording again from the key script (after a change the run should show,
// never to hide a drift):
//   tests/game/replays/record_run.sh game_w1_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "gen/CodeUnits.h"
#include "tests/game/replays/ReplayRun.h"
#include "tests/game/replays/ShrewyStates.h"

namespace replay_test {

namespace game_run {

constexpr const char* kRun = "game_w1_run";
constexpr const char* kRoom = "rm_title";
// The bot stops once the level select shows for the second time (or for
// the time GAME_SELECTS says: the fourth follows world 1's third level).
constexpr int kSelectsToPlay = 2;

using namespace kit;

Builtin static_get{"static_get"};
Var active_slot{"active_slot"}, total_game_carts{"total_game_carts"}, data{"data"}, time_v{"time"};
constexpr int32_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kX = 88, kZ = 90;
// The shrewy arena's walls stand a tile inside its view's edges, for the
// player as for the tornado.
constexpr double kArenaLeft = 16, kArenaRight = 240;

class GameRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Progress(between); });
    }

    // Where the run is: the room, the carts of the save slot and the level
    // clock (microseconds of the level played, undefined outside a level).
    std::string Progress(const char* between)
    {
        std::string text = "room " + CurrentRoomName();
        CInstance* manager = Manager();
        if (manager == nullptr) return text;
        std::string carts = "none", clock = "none";
        RunOn(manager, [&] {
            const Value slot = static_get(game::SaveFile)[active_slot];
            if (slot.IsStruct()) carts = replay_run::ShownReal(Value(slot[total_game_carts]).Real());
            const Value level = data;
            if (level.IsStruct()) clock = replay_run::ShownReal(Value(level[time_v]).Real());
        });
        return text + between + "carts " + carts + between + "clock " + clock;
    }

    // The room the bot starts in: the title, or for tuning one part of the
    // run, the room GAME_ROOM names.
    static std::string StartRoom()
    {
        const char* room = std::getenv("GAME_ROOM");
        return room == nullptr ? kRoom : room;
    }

    static double Tune(const char* name, double fallback)
    {
        const char* v = std::getenv((std::string("GAME_") + name).c_str());
        return v == nullptr ? fallback : std::atof(v);
    }

    void Press(int64_t at, int32_t key, bool down)
    {
        if (held_[key] == down || at >= live_.end) return;
        live_.changes.push_back({at, key, down});
        held_[key] = down;
        *keysOut_ << at << " " << KeyScript_KeyName(key) << " " << (down ? "down" : "up") << "\n";
        keysOut_->flush();
    }
    void ReleaseAll(int64_t at)
    {
        for (auto& [key, down] : held_) {
            if (down) Press(at, key, false);
        }
    }
    // Holds the arrow towards a point dx ahead (to the right when positive)
    // and lets both go once it lies between `behind` to the left and `ahead`
    // to the right: true then.
    bool Steer(int64_t at, double dx, double ahead, double behind)
    {
        const bool there = dx <= ahead && dx >= -behind, left = !there && dx < 0, right = !there && dx > 0;
        // The arrow let go before the other is held, as a player's fingers go.
        if (!left) Press(at, kLeft, false);
        if (!right) Press(at, kRight, false);
        if (left) Press(at, kLeft, true);
        if (right) Press(at, kRight, true);
        return there;
    }
    // Whether the room's cage is broken: its fragments, once seen, stand
    // for the rest of the room.
    bool CageBroken()
    {
        if (!Instances("obj_cage_fragments").empty()) cageBroken_ = true;
        return cageBroken_;
    }
    // The way an actor faces: -1 to the left, 1 to the right.
    double Facing(CInstance* actor) const { return Number(actor, "xscale") < 0 ? -1 : 1; }
    // A tap: down now, up two frames on (or as many as `frames` say).
    void Tap(int64_t at, int32_t key, int64_t frames = 2)
    {
        Press(at, key, true);
        taps_[key] = at + frames;
    }

    std::string BotStep(const char* between)
    {
        const std::string shown = Progress(between);
        if (std::string(between) != " ") return shown;
        ++calls_;
        const std::string room = CurrentRoomName();
        if (roomStart_ < 0 && room == StartRoom()) roomStart_ = calls_;
        if (roomStart_ < 0) return room;
        const int64_t at = calls_ - roomStart_;
        for (auto& [key, upAt] : taps_) {
            if (upAt >= 0 && at >= upAt) {
                Press(at, key, false);
                upAt = -1;
            }
        }
        if (room != lastRoom_) {
            ReleaseAll(at);
            lastRoom_ = room;
            entry_ = at;
            lastPunch_ = -1000;
            poundAt_ = -1;
            stuckSince_ = at;
            heldSince_ = at;
            stuckX_ = -1;
            cageX_ = -1;
            cageBroken_ = false;
        }
        const int64_t t = at - entry_;
        std::string mode = "wait";
        static const std::regex part("rm_w[1-3]_l[1-3]_0([0-3])");
        std::smatch m;
        if (room == "rm_title") {
            if (t == 18 || t == 58 || t == 98 || t == 298) Tap(at, kZ);
        } else if (room == "rm_lvl_select") {
            // The television shows the level last played: one step right
            // to the next, then in; after a world's third level, its boss
            // is two steps on (past the world's race).
            if (t == 0 && ++selects_ == static_cast<int>(Tune("SELECTS", kSelectsToPlay))) live_.end = at + 60;
            const int steps = selects_ % 4 == 0 ? 2 : 1;
            if (selects_ == 1 && t == 117) Tap(at, kZ);
            if (selects_ > 1 && t >= 60 && t < 60 + 40 * steps && (t - 60) % 40 == 0) Tap(at, kRight);
            if (selects_ > 1 && t == 90 + 40 * steps) Tap(at, kZ);
        } else if (room == "rm_minigame_punching") {
            if (t == 90) Tap(at, kX);
        } else if (room == "rm_lvl_clear") {
            if (t == 5) Press(at, kX, true);
            if (t == 405) Press(at, kX, false);
        } else if (std::regex_match(room, m, part)) {
            mode = Walk(at, m[1] == "3");
        } else if (room == "rm_shrewy") {
            mode = Shrewy(at);
        }
        if (at + 1 == live_.end) {
            *keysOut_ << live_.end << " end\n";
            keysOut_->flush();
        }
        return shown + " | " + mode + Around();
    }

    // What stands within 40 px of the player (for whoever tunes the bot).
    std::string Around() const
    {
        CInstance* p = InstanceOf("obj_tumbo");
        if (p == nullptr || CurrentRoom == nullptr) return "";
        std::string text;
        const InstanceLink* end = &CurrentRoom->m_Active.sentinel;
        for (const InstanceLink* l = end->next; l != end; l = l->next) {
            CInstance* i = l->instance;
            if (i == p || !i->IsLive() || std::abs(i->i_x - p->i_x) > 40 || std::abs(i->i_y - p->i_y) > 40) continue;
            const CObject* o = Object_Find(i->i_objectindex);
            text += std::string(" ") + (o != nullptr ? o->GetName() : "?") + "@" + std::to_string(int(i->i_x)) + "," +
                    std::to_string(int(i->i_y));
        }
        return text.empty() ? "" : " near" + text;
    }

    // A level part: right along the floor, punching what comes near, and
    // into the exit opening with a ground pound; in a last part, on to the
    // cage once it is down, and a punch into it.
    std::string Walk(int64_t at, bool last)
    {
        CInstance* p = InstanceOf("obj_tumbo");
        if (p == nullptr) {
            ReleaseAll(at);
            return "no player";
        }
        const std::string state = StateOf(p, {});
        const double px = p->i_x, py = p->i_y, hspd = Number(p, "hspd");
        const bool normal = state.find("state_normal") != std::string::npos;
        if (state.find("dead") != std::string::npos || state.find("exit_dig") != std::string::npos) {
            ReleaseAll(at);
            return "wait " + state;
        }
        // In a cannon: fired with the action key.
        if (state == "actor_state_cannon") {
            ReleaseAll(at);
            if (at - lastPunch_ > Tune("CANNON_WAIT", 30)) {
                Tap(at, kX);
                lastPunch_ = at;
            }
            return "fire";
        }
        double target = 1e9;
        std::string aim = "right";
        if (!last) {
            if (CInstance* e = InstanceOf("obj_exit_opening")) {
                target = e->i_x;
                aim = "exit";
            }
        } else {
            // The cage broken, the level is over: the room changes once its
            // scene has played, and a key held over the change would be let
            // go there and not in the script.
            if (CageBroken()) {
                ReleaseAll(at);
                return "done";
            }
            // The cage is punched from beyond it: the punch's dash then
            // carries the player back into the part, not off its end
            // (where the part has no wall). Once punched the cage is gone:
            // the player stays where it was.
            if (CInstance* cage = InstanceOf("obj_cage")) cageX_ = cage->i_x + Tune("CAGE", 28);
            if (cageX_ > 0) {
                target = cageX_;
                aim = "cage";
            }
        }
        const double dx = target - px;
        // A dash on the way to the cage ends in a jump too.
        if (aim == "cage" && state == "actor_state_dash") Tap(at, kZ);
        // A punch ends in a dash that carries the player on: close to the
        // exit only a foe at hand is punched, and a dash over the opening
        // turns into the pound.
        const bool near = aim == "exit" && std::abs(dx) < Tune("NEAR", 100);
        if (near && poundAt_ < 0 && state == "actor_state_dash" && std::abs(dx) < 20) {
            Press(at, kDown, true);
            poundAt_ = at;
        }
        // An enemy close ahead at the player's height: a punch.
        bool foe = false;
        const double reach = near ? Tune("NEAR_REACH", 36) : Tune("REACH", 48);
        for (CInstance* e : Instances("ENEMY")) {
            if (Number(e, "death_state") > 0) continue;
            const double ex = (e->i_x - px) * Facing(p);
            if (ex > -4 && ex < reach && std::abs(e->i_y - py) < 48) foe = true;
        }
        if (foe && normal && poundAt_ < 0 && at - lastPunch_ > Tune("COOL", 10)) {
            Tap(at, kX);
            lastPunch_ = at;
            return "punch";
        }
        if (poundAt_ >= 0) {
            const int64_t s = at - poundAt_;
            if (s == 2) Tap(at, kX);
            if (s == 6) Press(at, kDown, false);
            if (s > 40) poundAt_ = -1;
            return "pound";
        }
        if (Steer(at, dx, 10, 6)) {
            if (normal && std::abs(hspd) < 0.5) {
                if (aim == "exit") {
                    Press(at, kDown, true);
                    poundAt_ = at;
                } else if (aim == "cage" && Facing(p) > 0) {
                    Tap(at, kLeft);
                } else if (aim == "cage" && at - lastPunch_ > 30) {
                    Tap(at, kX);
                    lastPunch_ = at;
                }
            }
            return "at " + aim;
        }
        // Held up (a block, a step): a punch, a full jump and a punch
        // upwards (at what hangs over a low way), in turn. A block the punch
        // cannot break throws the player back a little, so the turns are
        // counted, not timed from the punch. Each try waits for the player
        // to stand again with its punch over (a punch pressed soon after one
        // ends is dropped); held up in the air, over a geyser, it tries
        // after a while all the same.
        const bool standing = std::abs(Number(p, "vspd")) <= 0.01;
        if (std::abs(px - stuckX_) > 1 || !normal) {
            stuckX_ = px;
            stuckSince_ = at;
            heldSince_ = at;
        } else if (!standing && at - heldSince_ <= 90) {
            stuckSince_ = at;
        }
        if (normal && at - stuckSince_ > 20) {
            heldSince_ = at;
            // A breakable block at hand ahead is punched (standing on a
            // geyser in front of a column, time counts), three times at
            // most before the other tries come round again.
            const double facing = Facing(p);
            bool block = false;
            for (CInstance* b : Instances("obj_destructible_block")) {
                const double ahead = (b->i_x - px) * facing;
                block = block || (ahead > 0 && ahead < 28 && std::abs(b->i_y - (py - 8)) < 12);
            }
            block = block && ++blockPunches_ <= 3;
            if (!block) blockPunches_ = 0;
            switch (block ? 1 : ++stuckTries_ % 3) {
            case 1:
                Tap(at, kX);
                lastPunch_ = at;
                break;
            case 2:
                Tap(at, kZ, static_cast<int64_t>(Tune("JUMP_HOLD", 16)));
                break;
            default:
                Tap(at, kUp, 6);
                Tap(at, kX);
                lastPunch_ = at;
            }
            stuckSince_ = at;
        }
        return "to " + aim;
    }

    // Where the player stands safest from the tornado over the next second:
    // each place of the arena is scored by how close the tornado comes to
    // the player walking there (the tornado bouncing off the view's edges and
    // the platform, as it does), and by the boulders still to land on it.
    double ClearOfTornado(double px, double py, CInstance* boss)
    {
        std::vector<double> falling;
        for (CInstance* b : Instances("obj_boss_shrewy_boulder")) {
            if (Number(b, "bounced") <= 0) falling.push_back(b->i_x);
        }
        double best = px, bestScore = -1e9;
        for (double c = 20; c <= 236; c += 8) {
            double bx = boss->i_x, by = boss->i_y, bh = Number(boss, "hspd"), bv = Number(boss, "vspd");
            double x = px, nearest = 1e9;
            for (int t = 0; t < 60; ++t) {
                x += std::clamp(c - x, -2.0, 2.0);
                bx += bh;
                by += bv;
                if (bx < kArenaLeft || bx > kArenaRight) bh = -bh;
                if (by < 24 || by > 110) bv = -bv;
                // Only a tornado low enough reaches the player.
                const double reach = py - by < Tune("SH_LOW", 56) ? std::abs(bx - x) : 1e9;
                nearest = std::min(nearest, reach + t * 0.2);
            }
            double score = std::min(nearest, 80.0);
            for (const double f : falling) {
                if (std::abs(f - c) < Tune("SH_SAFE", 36)) score -= 100;
            }
            score -= std::abs(c - px) * 0.01;
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
        return best;
    }

    // The shrewy arena: each boulder that falls is struck back at the boss
    // from its side away from the boss, as it drops past the player's
    // height; between boulders the player keeps clear of the boss. Once the
    // boss is dead, the cage its death brings down is punched open. Started
    // in the arena (GAME_ROOM=rm_shrewy) it wins, though the tornado may
    // cost it a life first (a death starts the fight again).
    std::string Shrewy(int64_t at)
    {
        using shrewy_states::kBossStates, shrewy_states::kBoulderStates;
        CInstance* p = InstanceOf("obj_tumbo");
        if (p == nullptr) {
            ReleaseAll(at);
            return "no player";
        }
        const std::string state = StateOf(p, {});
        if (state.find("dead") != std::string::npos) {
            ReleaseAll(at);
            return "wait " + state;
        }
        const bool normal = state == "actor_state_normal";
        const double px = p->i_x, py = p->i_y, facing = Facing(p);
        CInstance* boss = InstanceOf("obj_boss_shrewy");
        double target = px, face = 0;
        std::string aim = "wait";
        bool strike = false;
        if (boss == nullptr || Number(boss, "death_state") > 0) {
            CInstance* cage = InstanceOf("obj_cage");
            if (CageBroken() || cage == nullptr) {
                ReleaseAll(at);
                return "done";
            }
            // The cage comes down at the arena's middle: the player punches
            // it from where it stands, facing it.
            const double side = px < cage->i_x ? -1 : 1;
            target = cage->i_x + side * Tune("SH_CAGE", 24);
            face = -side;
            aim = "cage";
            strike = std::abs(px - target) < 4 && cage->i_y >= Tune("SH_CAGE_Y", 100);
        } else {
            CInstance* best = nullptr;
            for (CInstance* b : Instances("obj_boss_shrewy_boulder")) {
                if (Number(b, "is_mega") > 0 || StateOf(b, kBoulderStates) == "player_hit") continue;
                if (best == nullptr || std::abs(b->i_x - px) < std::abs(best->i_x - px)) best = b;
            }
            if (best != nullptr) {
                // From the side away from the boss, unless the wall stands
                // there: from the boss's side then, out from under it.
                double side = boss->i_x > best->i_x ? -1 : 1;
                const double wide = best->i_x + side * Tune("SH_SAFE", 36);
                if (wide < kArenaLeft || wide > kArenaRight) side = -side;
                // Until it has landed once a boulder hurts what it falls on:
                // the player waits further off.
                const bool landed = Number(best, "bounced") > 0;
                target = best->i_x + side * (landed ? Tune("SH_GAP", 20) : Tune("SH_SAFE", 36));
                face = -side;
                aim = "boulder " + std::to_string(int(best->i_x)) + "," + std::to_string(int(best->i_y)) + " " +
                      StateOf(best, kBoulderStates) + " v" + std::to_string(Number(best, "vspd"));
                const double dy = best->i_y - py;
                // The punch comes some frames after its key: it is pressed
                // as the boulder turns at the top of its bounce.
                strike = std::abs(best->i_x - px) < Tune("SH_REACH", 30) && dy > -Tune("SH_TOP", 40) &&
                         dy < Tune("SH_BOTTOM", -16) && Number(best, "vspd") > 0;
            } else {
                // Away from the boss, on the wider side of the arena.
                target = boss->i_x > 128 ? Tune("SH_LEFT", 56) : Tune("SH_RIGHT", 200);
                aim = "clear";
            }
            // The tornado bounces round the arena: the player looks ahead
            // along its bounces and walks to the place it passes furthest
            // from, away from boulders that have not landed yet.
            const std::string bossState = StateOf(boss, kBossStates);
            if (bossState.find("tornado") != std::string::npos || bossState.find("kick") != std::string::npos) {
                target = ClearOfTornado(px, py, boss);
                aim = "clear of tornado";
                strike = false;
            }
        }
        if (boss != nullptr) {
            aim += " | boss " + StateOf(boss, kBossStates) + " hp " + replay_run::ShownReal(Number(boss, "hp")) + " at " +
                   std::to_string(int(boss->i_x)) + "," + std::to_string(int(boss->i_y));
        }
        if (strike && normal && facing == face && at - lastPunch_ > Tune("SH_COOL", 20)) {
            Steer(at, 0, 0, 0);
            Tap(at, kX);
            lastPunch_ = at;
            return "strike " + aim;
        }
        target = std::clamp(target, kArenaLeft, kArenaRight);
        if (Steer(at, target - px, 3, 3) && face != 0 && facing != face && normal) Tap(at, face < 0 ? kLeft : kRight);
        return "to " + aim;
    }

    KeyScript live_;
    std::unique_ptr<std::ofstream> keysOut_;
    std::map<int32_t, bool> held_;
    std::map<int32_t, int64_t> taps_;
    int selects_ = 0;
    bool cageBroken_ = false;
    int64_t calls_ = 0, roomStart_ = -1, entry_ = 0, lastPunch_ = -1000, poundAt_ = -1;
    // The held-up tries: since when the player stands still, since when it
    // is held, how many tries and block punches in a row.
    int64_t stuckSince_ = 0, heldSince_ = 0, stuckTries_ = 0, blockPunches_ = 0;
    double stuckX_ = -1, cageX_ = -1;
    std::string lastRoom_;
};

// The bot, run on request only: plays the game from the title, writing the
// keys it presses to GAME_OUT.keys and the run's trace to GAME_OUT.trace.
TEST_F(GameRunReplay, DISABLED_Bot)
{
    const char* out = std::getenv("GAME_OUT");
    ASSERT_TRUE(out != nullptr);
    keysOut_ = std::make_unique<std::ofstream>(std::string(out) + ".keys");
    live_.end = static_cast<int64_t>(Tune("FRAMES", 6000));
    WatchAlso([this](const char* between) { return BotStep(between); });
    const RunResult r = Record(StartRoom(), live_, std::string(out) + ".rec");
    WriteRunTrace(r, std::string(out) + ".trace");
}

// The segment's processor time is printed: the segments share a budget in
// CI's sanitizer build.
TEST_F(GameRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Level);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const double cpu = static_cast<double>(children.ru_utime.tv_sec + children.ru_stime.tv_sec) +
                       static_cast<double>(children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e6;
    std::printf("%s: the three playbacks took %.1f CPU seconds\n", kRun, cpu);
}

TEST(GameRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(GameRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Level);
}

} // namespace game_run

} // namespace replay_test
