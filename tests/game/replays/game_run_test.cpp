// The whole game played from the title, recorded in four segments: world 1
// with Shrewy (game_w1_run), world 2 with the master gator (game_w2_run),
// world 3 with the fishpig (game_w3_run), and Brimble with the credits
// (game_end_run). The first starts a new game; each other starts at the
// title with the save its predecessor left. Keys only; each recording is
// kept compressed. Played back headless, each segment gives the committed
// per-frame checksum of the room, the player, the camera, the level's
// counters, the carts found and the level clock, and the committed end state
// and save; the traces show every level and boss completed, the credits and
// the title at the end.
//
// The key scripts were made by the bot below (GameRunReplay.DISABLED_Bot,
// GAME_SEGMENT naming the segment and GAME_SAVE the save to start from),
// which plays from what the game shows between frames. To make a recording
// again from its key script (after a change the run should show, never to
// hide a drift), the segments before it first:
//   tests/game/replays/record_run.sh game_w1_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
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
#include "tests/game/config/ConfigGame.h"
#include "tests/game/replays/BrimblePilot.h"
#include "tests/game/replays/GatorStates.h"
#include "tests/game/replays/ReplayRun.h"
#include "tests/game/replays/ShrewyStates.h"

namespace replay_test {

namespace game_run {

constexpr const char* kRoom = "rm_title";

using namespace kit;

Builtin static_get{"static_get"}, random_fn{"random"};
Var active_slot{"active_slot"}, total_game_carts{"total_game_carts"}, data{"data"}, time_v{"time"};
constexpr int32_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kX = 88, kZ = 90;
// The shrewy arena's walls stand a tile inside its view's edges, for the
// player as for the tornado.
constexpr double kArenaLeft = 16, kArenaRight = 240;

class GameRunReplay : public BrimblePilot {
protected:
    void SetUp() override
    {
        BrimblePilot::SetUp();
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

    // The segment of the whole game the bot plays (GAME_SEGMENT): 1 world
    // 1 and Shrewy, 2 world 2 and the master gator, 3 world 3 and the
    // fishpig, 4 Brimble and the credits. Each of the first three ends as
    // the select shows after its boss; the last, back at the title.
    static int Segment() { return static_cast<int>(Tune("SEGMENT", 1)); }
    static int SelectsToPlay() { return Segment() == 4 ? 1000 : 5; }

    // Tunables of the bot, from the environment (GAME_<name>).
    static double Tune(const char* name, double fallback)
    {
        return replay_run::Tunable(std::string("GAME_") + name, fallback);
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
        if (roomStart_ < 0 && room == StartRoom()) {
            roomStart_ = calls_;
            // For trying a fight over other draws of chance than the run's
            // own: the generator stepped on GAME_SHUFFLE times.
            if (CInstance* manager = Manager()) {
                RunOn(manager, [&] {
                    for (int i = 0; i < static_cast<int>(Tune("SHUFFLE", 0)); ++i) random_fn(1);
                });
            }
        }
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
            if (lastRoom_ == "rm_shrewy" || lastRoom_ == "rm_master_gator" || lastRoom_ == "rm_fishpig") {
                bossBeaten_ = true;
            }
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
            // Back at the title after the credits, the game is played
            // through.
            if (creditsSeen_ && t == 0) live_.end = std::min(live_.end, at + 60);
            if (t == 18 || t == 58 || t == 98 || t == 298) Tap(at, kZ);
        } else if (room == "rm_credits") {
            creditsSeen_ = true;
        } else if (room == "rm_lvl_select") {
            // The television shows the level last played: one step right
            // to the next, then in; after a world's third level, its boss
            // is two steps on (past the world's race). A segment after the
            // first, started from the save its predecessor left, begins at
            // the game's fifth, ninth or thirteenth visit of the select.
            if (t == 0 && ++selects_ == static_cast<int>(Tune("SELECTS", SelectsToPlay()))) live_.end = at + 60;
            const int visit = 4 * (Segment() - 1) + selects_;
            const int steps = visit == 1 ? 0 : visit % 4 == 0 ? 2 : 1;
            // The select takes longer to come up after the title.
            const int64_t ready = selects_ == 1 ? 117 : 60;
            if (t >= ready && t < ready + 40 * steps && (t - ready) % 40 == 0) Tap(at, kRight);
            if (t == ready + (steps == 0 ? 0 : 30 + 40 * steps)) Tap(at, kZ);
        } else if (room == "rm_minigame_punching") {
            if (t == 90) Tap(at, kX);
        } else if (room == "rm_lvl_clear") {
            // The action button held hurries the rows on; the screen leaves
            // by itself once they are done (after a boss, with fewer rows,
            // sooner), and the button is let go before that, as a key held
            // over a room change is let go there and not in the script.
            if (t == 5) Press(at, kX, true);
            if (t == (bossBeaten_ ? 230 : 405)) Press(at, kX, false);
        } else if (std::regex_match(room, m, part)) {
            bossBeaten_ = false;
            mode = Walk(at, m[1] == "3");
        } else if (room == "rm_shrewy") {
            mode = Shrewy(at);
        } else if (room == "rm_master_gator") {
            mode = Gator(at);
        } else if (room == "rm_fishpig") {
            mode = Fight(at, t, "fishpig_fight_run");
        } else if (room == "rm_brimble") {
            mode = Brimble(at);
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

    // The master gator's arena. The manhole cover on the player's bank is
    // the one heavy attack: walked onto and pounded, it hops; the player
    // drifts back off it, turns and punches it as it comes down, and it
    // flies level across the arena into the boss where it stands (idle or
    // walking on a bank), as it did in the recorded fight. Between launches
    // the player waits left of the cover and gets out of the way of the
    // boss as it comes: as a cannonball, sliding, leaping or shooting along
    // its path.
    std::string Gator(int64_t at)
    {
        using gator_states::kGatorStates;
        CInstance* p = InstanceOf("obj_tumbo");
        CInstance* boss = InstanceOf("obj_boss_master_gator");
        if (p == nullptr) {
            ReleaseAll(at);
            launchAt_ = -1;
            return "no player";
        }
        const std::string state = StateOf(p, {});
        if (state.find("dead") != std::string::npos) {
            ReleaseAll(at);
            launchAt_ = -1;
            return "wait " + state;
        }
        const double px = p->i_x;
        const bool normal = state == "actor_state_normal";
        const bool standing = normal && std::abs(Number(p, "vspd")) <= 0.01;
        // Once the boss is dead its cage comes down over the far bank, and
        // the cover launched once more breaks it.
        const bool alive = boss != nullptr && Number(boss, "death_state") <= 0;
        CInstance* cage = InstanceOf("obj_cage");
        if (!alive && (CageBroken() || cage == nullptr)) {
            ReleaseAll(at);
            return "done";
        }
        const std::string bossState = boss != nullptr ? StateOf(boss, kGatorStates) : "";
        const double bx = boss != nullptr ? boss->i_x : 0, by = boss != nullptr ? boss->i_y : 0;
        const double bvx = bx - gatorLastX_, bvy = by - gatorLastY_;
        gatorLastX_ = bx;
        gatorLastY_ = by;
        const std::string shown = "gator " + bossState + " hp " +
                                  (boss != nullptr ? replay_run::ShownReal(Number(boss, "hp")) : "-") + " at " +
                                  std::to_string(int(bx)) + "," + std::to_string(int(by));
        if (launchAt_ >= 0) return LaunchCover(at) + " | " + shown;
        // What comes at the player: the boss along its path across the view
        // (drawn ahead of its shots), or on as it moves (its drop, slide,
        // leap or walk). The player looks some frames ahead, tries walking
        // either way or standing, each with a jump now, a little later or
        // none, and takes the move that keeps it furthest from the boss.
        const bool hazard = alive && bossState != "gator_state_idle" && bossState != "gator_state_harm" &&
                            bossState != "gator_state_pushed";
        if (hazard) {
            const Dodge dodge = DodgeGator(p, boss, bvx, bvy);
            if (dodge.gap < Tune("GT_CLEAR", 70)) {
                Steer(at, dodge.dir * 100, 0, 0);
                if (dodge.dir == 0) Steer(at, 0, 1, 1);
                if (dodge.jumpNow && standing) Tap(at, kZ, 16);
                return "dodge " + std::to_string(dodge.dir) + (dodge.jumpNow ? " jump" : "") + " gap " +
                       std::to_string(int(dodge.gap)) + " | " + shown;
            }
        }
        const double home = Tune("GT_HOME", 28);
        const bool atHome = Steer(at, home - px, 2, 2);
        CInstance* cover = InstanceOf("obj_manhole");
        const bool coverReady = cover != nullptr && Number(cover, "death_state") <= 0 && cover->i_y >= 107;
        // The boss stands on a bank (or walks there), within the cover's
        // flight: a launch, from beside the cover.
        const bool onBank = (bx < 96 || bx > 160) && std::abs(by - 92) < Tune("GT_BANK_Y", 8);
        // A harmed boss idles where its bounce ends: the cover is launched
        // ahead, to fly as the bounce is over.
        const bool standingTarget =
            onBank && (bossState == "gator_state_idle" || bossState == "gator_state_imposing_walk");
        const bool bounceEnding =
            bossState == "gator_state_harm" && Number(boss, "harm_bounce_timer") <= Tune("GT_PRE", 60);
        const bool target = alive && (standingTarget || bounceEnding);
        const bool cageDown = !alive && cage->i_y >= Tune("GT_CAGE_Y", 96);
        if (atHome && standing && std::abs(Number(p, "hspd")) < 0.1 && coverReady && (target || cageDown)) {
            launchAt_ = at;
            return LaunchCover(at) + " | " + shown;
        }
        return "wait | " + shown;
    }

    // A frame of the cover's launch: its keys timed from its start, the
    // player standing left of the cover.
    std::string LaunchCover(int64_t at)
    {
        static constexpr struct {
            int64_t after;
            int32_t key;
            bool down;
        } kLaunch[] = {{0, kRight, true},  {8, kZ, true},      {11, kZ, false},    {14, kRight, false},
                       {18, kDown, true},  {19, kX, true},     {21, kX, false},    {22, kDown, false},
                       {28, kLeft, true},  {40, kLeft, false}, {48, kRight, true}, {49, kRight, false},
                       {57, kX, true},     {59, kX, false}};
        const int64_t s = at - launchAt_;
        for (const auto& k : kLaunch) {
            if (k.after == s) Press(at, k.key, k.down);
        }
        if (s > 70) launchAt_ = -1;
        return "launch " + std::to_string(s);
    }

    // The gator fight's dodge: the move found, and how close the boss
    // comes to the player with it.
    struct Dodge {
        int dir = 0;
        bool jumpNow = false;
        double gap = 1e9;
    };
    Dodge DodgeGator(CInstance* p, CInstance* boss, double bvx, double bvy)
    {
        constexpr int kAhead = 44;
        // Where the boss will be: along its path's segments (in the order
        // they were made) at its shooting speed, else on as it moves now.
        std::array<std::pair<double, double>, kAhead> bossAt{};
        std::vector<std::pair<double, double>> corners;
        for (CInstance* seg : Instances("obj_gator_path_indicator")) {
            corners.emplace_back(Number(seg, "target_x"), Number(seg, "target_y"));
        }
        double gx = boss->i_x, gy = boss->i_y;
        const double speed = 4.2 + 0.2 * (5 - Number(boss, "hp"));
        double v = std::max(std::hypot(bvx, bvy), 0.2 * speed);
        size_t next = 0;
        for (int t = 0; t < kAhead; ++t) {
            if (!corners.empty()) {
                v += (speed - v) * 0.2;
                double step = v;
                while (step > 0 && next < corners.size()) {
                    const double dx = corners[next].first - gx, dy = corners[next].second - gy, d = std::hypot(dx, dy);
                    if (d <= step) {
                        gx = corners[next].first;
                        gy = corners[next].second;
                        step -= d;
                        ++next;
                    } else {
                        gx += dx / d * step;
                        gy += dy / d * step;
                        step = 0;
                    }
                }
            } else {
                gx += bvx;
                gy += bvy;
            }
            bossAt[t] = {gx, gy};
        }
        const double floor = 111, reach = Tune("GT_REACH", 40);
        const bool standing = std::abs(Number(p, "vspd")) <= 0.01 && std::abs(p->i_y - floor) < 1;
        Dodge best;
        best.gap = -1;
        for (int dir = -1; dir <= 1; ++dir) {
            for (int jump = -1; jump <= 16; jump += 4) {
                if (jump >= 0 && !standing) continue;
                double x = p->i_x, y = p->i_y, vy = Number(p, "vspd"), gap = 1e9;
                for (int t = 0; t < kAhead; ++t) {
                    if (jump >= 0 && t == jump) vy = -3;
                    const bool rising = jump >= 0 && t >= jump && t < jump + 16;
                    y = std::min(y + vy, floor);
                    vy = y >= floor ? 0 : vy + (rising ? 0.1 : 0.3);
                    x = std::clamp(x + 2 * dir, 18.0, 76.0);
                    gap = std::min(gap, std::hypot(bossAt[t].first - x, bossAt[t].second - (y - 8)));
                }
                // Standing still is kept unless a move is clearly safer.
                const double score = std::min(gap, reach * 2) + (dir == 0 ? 2 : 0) + (jump < 0 ? 1 : 0);
                if (score > best.gap) {
                    best = {dir, jump == 0, score};
                }
            }
        }
        return best;
    }

    // Brimble's arena: the plane flown as the fight's own bot flies it.
    std::string Brimble(int64_t at)
    {
        const Snap s = ReadBrimble();
        const Controls c = Pilot(s);
        Press(at, kLeft, c.h < 0);
        Press(at, kRight, c.h > 0);
        Press(at, kUp, c.v < 0);
        Press(at, kDown, c.v > 0);
        if (c.punch && !held_[kX]) Tap(at, kX);
        std::string shown = "fly " + c.mode + " | boss " + s.bstate + " lasers " + std::to_string(s.lasers) + " foes";
        for (const Foe& f : s.foes) {
            shown += " " + f.kind + "@" + std::to_string(int(f.x)) + "," + std::to_string(int(f.y)) + "d" +
                     std::to_string(int(f.d)) + "[" + std::to_string(int(f.l)) + "," + std::to_string(int(f.t)) + "," +
                     std::to_string(int(f.r)) + "," + std::to_string(int(f.b)) + "]";
        }
        shown += " walls";
        for (const Piece& w : s.pieces) {
            if (w.d == 0) shown += " " + std::to_string(int(w.x)) + "," + std::to_string(int(w.y));
        }
        shown += " bossat " + std::to_string(int(s.bx)) + "," + std::to_string(int(s.by));
        return shown;
    }

    // The fishpig's arena: the fight's recorded keys (of the replay named),
    // from the room's first frame. No draw of chance moves the boss (only
    // its smoke), so the fight goes as it was recorded, whatever came
    // before.
    std::string Fight(int64_t at, int64_t t, const std::string& run)
    {
        KeyScript& keys = fightKeys_[run];
        if (keys.changes.empty()) {
            std::string error;
            KeyScript_Parse(ReadText(CommittedRunFile(run, ".keys")), &keys, &error);
        }
        for (const KeyChange& c : keys.changes) {
            if (c.frame == t) Press(at, c.key, c.down);
        }
        return "fight " + run;
    }

    KeyScript live_;
    std::map<std::string, KeyScript> fightKeys_;
    std::unique_ptr<std::ofstream> keysOut_;
    std::map<int32_t, bool> held_;
    std::map<int32_t, int64_t> taps_;
    int selects_ = 0;
    bool cageBroken_ = false, creditsSeen_ = false, bossBeaten_ = false;
    int64_t calls_ = 0, roomStart_ = -1, entry_ = 0, lastPunch_ = -1000, poundAt_ = -1;
    // The held-up tries: since when the player stands still, since when it
    // is held, how many tries and block punches in a row.
    int64_t stuckSince_ = 0, heldSince_ = 0, stuckTries_ = 0, blockPunches_ = 0;
    double stuckX_ = -1, cageX_ = -1;
    // The gator fight: when the cover's launch began, where the boss was.
    int64_t launchAt_ = -1;
    double gatorLastX_ = 0, gatorLastY_ = 0;
    std::string lastRoom_;
};

// The bot, run on request only: plays a segment of the game from the title
// (GAME_SEGMENT, from the save GAME_SAVE names), writing the keys it presses
// to GAME_OUT.keys, the run's trace to GAME_OUT.trace and the save it leaves
// to GAME_OUT.save.
TEST_F(GameRunReplay, DISABLED_Bot)
{
    const char* out = std::getenv("GAME_OUT");
    ASSERT_TRUE(out != nullptr);
    keysOut_ = std::make_unique<std::ofstream>(std::string(out) + ".keys");
    live_.end = static_cast<int64_t>(Tune("FRAMES", 6000));
    WatchAlso([this](const char* between) { return BotStep(between); });
    if (const char* save = std::getenv("GAME_SAVE")) StartFromSave(ReadText(save));
    UseShippedData();
    // GAME_PICTURE keeps the last frame drawn, for a look at where the bot
    // stopped (GAME_FRAMES saying when).
    const bool picture = std::getenv("GAME_PICTURE") != nullptr;
    if (picture) KeepLastFrame();
    const RunResult r = Record(StartRoom(), live_, std::string(out) + ".rec");
    WriteRunTrace(r, std::string(out) + ".trace");
    if (picture) WriteLastFramePpm(r, std::string(out) + ".ppm");
    std::ofstream(std::string(out) + ".save", std::ios::binary) << r.save;
}

// The whole game's four segments, each played from the title: the first
// from a new game, each other from the save its predecessor left.
struct SegmentRun {
    const char* run;
    const char* before; // the segment whose end save this one starts from
};
constexpr SegmentRun kSegments[] = {
    {"game_w1_run", nullptr}, {"game_w2_run", "game_w1_run"}, {"game_w3_run", "game_w2_run"},
    {"game_end_run", "game_w3_run"}};

// A segment's run (GAME_SEGMENT numbers the segment to record), on the data
// file the game ships with.
class GameSegment : public GameRunReplay {
protected:
    void Prepare(int segment)
    {
        const SegmentRun& s = kSegments[segment - 1];
        if (s.before != nullptr) StartFromSave(ReadText(CommittedRunFile(s.before, ".save")));
        UseShippedData();
        KeepRecordingCompressed();
    }

    // The segment played back; its processor time is printed, as the
    // segments share a budget in CI's sanitizer build.
    void ExpectSegment(int segment)
    {
        Prepare(segment);
        ExpectCommittedRun(kSegments[segment - 1].run, kRoom, RunWatch::Level, 1);
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        const double cpu = static_cast<double>(children.ru_utime.tv_sec + children.ru_stime.tv_sec) +
                           static_cast<double>(children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e6;
        std::printf("%s: the playback took %.1f CPU seconds\n", kSegments[segment - 1].run, cpu);
    }
};

// One suite a segment, so that CTest plays them side by side.
class GameWorld1Run : public GameSegment {};
class GameWorld2Run : public GameSegment {};
class GameWorld3Run : public GameSegment {};
class GameEndRun : public GameSegment {};

TEST_F(GameWorld1Run, PlaysBackToTheCommittedChecksumsEndStateAndSave)
{
    ExpectSegment(1);
}
TEST_F(GameWorld2Run, PlaysBackToTheCommittedChecksumsEndStateAndSave)
{
    ExpectSegment(2);
}
TEST_F(GameWorld3Run, PlaysBackToTheCommittedChecksumsEndStateAndSave)
{
    ExpectSegment(3);
}
TEST_F(GameEndRun, PlaysBackToTheCommittedChecksumsEndStateAndSave)
{
    ExpectSegment(4);
}

TEST(GameRunRecording, EachSegmentHoldsItsKeyScriptsKeysAndNothingElse)
{
    for (const SegmentRun& s : kSegments) {
        SCOPED_TRACE(s.run);
        ExpectRecordingHoldsItsKeyScript(s.run);
    }
}

// Where a committed segment was on each frame: the room, and the level
// clock (microseconds; -1 outside a level, where the trace shows none).
struct Whereabouts {
    std::string room;
    double clock;
};
std::vector<Whereabouts> WhereaboutsOf(const std::string& run)
{
    static const std::regex where(R"(\| room (\S+)(?: carts \S+ clock (\d+))?)");
    std::vector<Whereabouts> frames;
    for (const std::string& line : SplitLines(ReadText(CommittedRunFile(run, ".trace")))) {
        std::smatch m;
        if (!std::regex_search(line, m, where)) continue;
        frames.push_back({m[1], m[2].matched ? std::stod(m[2]) : -1});
    }
    return frames;
}

// The rooms a committed segment passed through, in order, once a visit.
std::vector<std::string> RoomsOf(const std::string& run)
{
    std::vector<std::string> rooms;
    for (const Whereabouts& w : WhereaboutsOf(run)) {
        if (rooms.empty() || rooms.back() != w.room) rooms.push_back(w.room);
    }
    return rooms;
}

// Each segment goes from the title through its world's three levels (each
// part in turn) and its boss, each followed by the minigame, the level clear
// screen and the select; the last plays Brimble, rolls the credits and ends
// at the title. (A life lost starts its room again: the room stays.)
TEST(GameRunTrace, EachSegmentPlaysItsLevelsAndBossOnceAndTheLastEndsAtTheTitleAfterTheCredits)
{
    const std::vector<std::vector<std::string>> played = {
        {"rm_w1_l1", "rm_w1_l2", "rm_w1_l3", "rm_shrewy"},
        {"rm_w2_l1", "rm_w2_l2", "rm_w2_l3", "rm_master_gator"},
        {"rm_w3_l1", "rm_w3_l2", "rm_w3_l3", "rm_fishpig"},
        {"rm_brimble", "rm_credits"}};
    for (size_t k = 0; k < played.size(); ++k) {
        SCOPED_TRACE(kSegments[k].run);
        std::vector<std::string> expected = {"rm_boot", "rm_title", "rm_lvl_select"};
        for (const std::string& level : played[k]) {
            if (level.rfind("rm_w", 0) == 0) {
                for (const char* part : {"_00", "_01", "_02", "_03"}) expected.push_back(level + part);
            } else {
                expected.push_back(level);
            }
            if (level == "rm_brimble" || level == "rm_credits") continue;
            expected.insert(expected.end(), {"rm_minigame_punching", "rm_lvl_clear", "rm_lvl_select"});
        }
        if (k == 3) expected.push_back("rm_title");
        EXPECT_EQ(RoomsOf(kSegments[k].run), expected);
    }
}

// At the end every level and boss is completed and the cartridges of every
// unlock found. (Each segment after the first starts from the committed
// save of the one before, so an end save and the next start are one file.)
TEST(GameRunTrace, TheLastSaveHoldsEveryLevelAndBossCompleted)
{
    const std::string shown =
        config_test::RunPython({LH_REPLAYS "/race_run_save.py", CommittedRunFile("game_end_run", ".save")});
    for (const char* level : {"rm_w1_l1", "rm_w1_l2", "rm_w1_l3", "rm_shrewy", "rm_w2_l1", "rm_w2_l2", "rm_w2_l3",
                              "rm_master_gator", "rm_w3_l1", "rm_w3_l2", "rm_w3_l3", "rm_fishpig", "rm_brimble"}) {
        EXPECT_NE(shown.find(std::string("\n") + level + " completed true"), std::string::npos) << level << "\n"
                                                                                                << shown;
    }
    // Brimble's unlock is the last: 39 cartridges.
    const size_t at = shown.find("total_game_carts ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(std::stoi(shown.substr(at + 17)), 39);
}

// Each level part, as played, takes 15 to 40 seconds of its level's clock:
// from the end of the part before (a level's first part from 0) to the last
// frame in the part, where the last part's clock stops as the cage breaks.
// A life lost there counts, as it does for the player.
TEST(GameRunTrace, EveryLevelPartTakesFifteenToFortySecondsOfItsLevelsClock)
{
    static const std::regex part("rm_w[1-3]_l[1-3]_0[0-3]");
    int parts = 0;
    for (const SegmentRun& s : kSegments) {
        std::string room;
        double begun = 0, last = 0;
        auto finish = [&] {
            if (room.empty()) return;
            const double seconds = (last - begun) / 1e6;
            EXPECT_GE(seconds, 15) << room;
            EXPECT_LE(seconds, 40) << room;
            ++parts;
        };
        for (const Whereabouts& w : WhereaboutsOf(s.run)) {
            if (w.clock < 0 || !std::regex_match(w.room, part)) continue;
            if (w.room != room) {
                finish();
                begun = w.room.ends_with("_00") ? 0 : last;
                room = w.room;
            }
            last = w.clock;
        }
        finish();
    }
    EXPECT_EQ(parts, 36);
}

// Makes the recording of the segment GAME_SEGMENT numbers (see the top of
// this file); run on request only.
TEST_F(GameSegment, DISABLED_Record)
{
    const int segment = Segment();
    ASSERT_TRUE(segment >= 1 && segment <= 4);
    Prepare(segment);
    RecordCommittedRun(kSegments[segment - 1].run, kRoom, RunWatch::Level);
}

} // namespace game_run

} // namespace replay_test
