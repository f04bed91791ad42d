#include "tests/game/replays/BrimblePilot.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Object/Instance.h"

namespace replay_test {

BrimblePilot::Snap BrimblePilot::ReadBrimble()
{
    Snap s;
    if (CInstance* p = InstanceOf("obj_tumbo")) {
        s.player = true;
        s.px = p->i_x;
        s.py = p->i_y;
        s.ph = Number(p, "hspd");
        s.pv = Number(p, "vspd");
        s.pangle = Number(p, "iangle");
        s.pstate = StateOf(p, {});
    }
    if (CInstance* b = InstanceOf("obj_boss_brimble")) {
        s.boss = true;
        s.bx = b->i_x;
        s.by = b->i_y;
        s.count = Number(b, "count");
        s.slots = Number(b, "shield_pieces");
        s.hits = Number(b, "hits");
        s.bdeath = Number(b, "death_state");
        s.stage = Number(b, "cage_stage");
        s.dir = Number(b, "moving_dir");
        s.ang = Number(b, "shield_angle");
        s.ystart = b->i_ystart;
        s.moveDist = Number(b, "move_dist");
        s.bstate = StateOf(b, brimble_pilot::kBossStates);
    }
    if (CInstance* m = Manager()) {
        s.camx = Number(m, "cam_x");
        s.camy = Number(m, "cam_y");
        s.camw = Number(m, "cam_w");
        s.camh = Number(m, "cam_h");
        s.complete = Number(m, "level_complete") == 1;
    }
    for (const char* name : {"obj_brimble_flyer", "obj_brimble_swooper", "obj_brimble_dart", "obj_brimble_spike"}) {
        for (CInstance* a : Instances(name)) {
            s.foes.push_back({a->m_ID, name + 12, a->i_x, a->i_y, Number(a, "death_state"), a->i_bbox.left,
                              a->i_bbox.top, a->i_bbox.right, a->i_bbox.bottom});
        }
    }
    for (CInstance* w : Instances("obj_brimble_wall")) {
        s.pieces.push_back({Number(w, "piece_number"), Number(w, "death_state"), w->i_x, w->i_y});
    }
    s.lasers = static_cast<int>(Instances("obj_brimble_slime_laser").size());
    if (CInstance* c = InstanceOf("obj_cage")) {
        s.cage = true;
        s.cx = c->i_x;
        s.cy = c->i_y;
    }
    return s;
}

double BrimblePilot::PilotTune(const char* name, double fallback)
{
    return replay_run::Tunable(std::string("BFIGHT_") + name, fallback);
}

int BrimblePilot::SteerAxis(double p, double v, double target)
{
    const double lead = PilotTune("LEAD", 2);
    const double e = target - (p + v * lead);
    if (std::abs(e) < 1.5 && std::abs(v) < 0.7) return 0;
    const double want = std::clamp(e * 0.3, -3.0, 3.0);
    if (want > v + 0.25) return 1;
    if (want < v - 0.25) return -1;
    return std::abs(want) < 0.5 ? 0 : (want > 0 ? 1 : -1);
}

BrimblePilot::Controls BrimblePilot::Pilot(const Snap& s)
{
    Controls c;
    bool brake = false, retreat = false;
    const bool flying = s.pstate == "actor_state_plane" || s.pstate == "actor_state_plane_punch";
    const bool punching = s.pstate == "actor_state_plane_punch";
    const double top = s.camy + PilotTune("TOP", 14), bottom = s.camy + s.camh - PilotTune("BOTTOM", 20);
    if (flying && s.boss) {
        // The nearest live attacker coming from the right.
        const Foe* target = nullptr;
        for (const Foe& f : s.foes) {
            if (f.d != 0 || f.kind == "dart" || f.kind == "spike") continue;
            if (f.x < s.px - 4) continue;
            if (target == nullptr || f.x < target->x) target = &f;
        }
        double tx = s.px, ty = s.py;
        const double homeX = s.bx - PilotTune("HOME", 165);
        if (s.bdeath != 0) {
            c.mode = "after";
            tx = s.px;
            ty = s.camy + s.camh / 2;
            if (s.cage && s.stage == 2) {
                // The cage's box hangs 80 px above its place.
                c.mode = "cage";
                tx = s.cx - PilotTune("CAGEX", 55);
                ty = s.cy - 40;
                if (std::abs(s.py - ty) < 20 && s.cx - 40 - s.px < 40 && !punching) c.punch = true;
            }
        } else if (s.count <= 0 && s.bstate == "main_state" &&
                   (target == nullptr || target->l - s.px > PilotTune("BOSS_CLEAR", 150))) {
            // The exposed boss, once no attacker comes close on the way.
            c.mode = "boss";
            tx = s.bx - 45;
            ty = s.by - (s.by > s.ystart + s.moveDist / 2 ? 12 : -12);
            // A hit throws the plane back up and to the left: not while a
            // dart flies there.
            bool recoilClear = true;
            for (const Foe& f : s.foes) {
                if (f.d != 0 || f.kind != "dart") continue;
                recoilClear = recoilClear && !(f.x > s.px - PilotTune("RECOIL_X", 160) && f.x < s.px + 10 &&
                                               f.y > s.py - PilotTune("RECOIL_Y", 60) && f.y < s.py + 10);
            }
            if (std::abs(s.py - s.by) < 22 && s.bx - s.px < 75 && !punching && recoilClear) c.punch = true;
        } else {
            c.mode = "ring";
            tx = homeX;
            ty = std::clamp(s.by, top, bottom);
            // Clear of the slime laser's beam while the boss aims or
            // fires it: above or below it, where there is more room.
            double lo = top, hi = bottom;
            if (s.lasers > 0 || s.bstate == "slazer_beam_align_state" || s.bstate == "slazer_beam_fire_state") {
                c.mode = "laser";
                const double beam = s.by + 12, clear = PilotTune("BEAM", 62);
                // The side the plane is on: never across the beam.
                if (s.py < beam) {
                    hi = beam - clear;
                    ty = top;
                } else {
                    lo = beam + clear;
                    ty = bottom;
                }
            }
            if (target != nullptr) {
                const auto prev = prev_.find(target->id);
                const double vfx = target->kind == "flyer" ? 2.5 : 3.5;
                double vfy = 0;
                if (prev != prev_.end()) vfy = target->y - prev->second.second;
                // The gap between the attacker's box and the plane.
                const double gap = target->l - s.px;
                const double reach = PilotTune("REACH", 20);
                const double frames = std::max(0.0, gap - reach) / (vfx + std::max(0.0, s.ph));
                // Level with the middle of its box: a flyer's reaches 80 px
                // above its place, the others' 8 px each way.
                const double up = target->kind == "flyer" ? PilotTune("AIMUP", 36) : 0;
                const double ay = target->y + vfy * std::min(frames, 20.0) - up;
                ty = std::clamp(ay, lo, hi);
                c.mode += "-aim" + std::to_string(target->id);
                // Level with it where the plane may go: under a tilted
                // beam backing off would only bring the beam nearer, so
                // there the plane meets the attacker as near level as it
                // may.
                const bool beam = c.mode.rfind("laser", 0) == 0;
                const bool level = std::abs((beam ? ty : ay) - s.py) < PilotTune("LEVEL", 10) &&
                                   std::abs(s.pv) < 1.6 && std::abs(s.pangle) < 10;
                if (gap < PilotTune("BRAKEAT", 32)) brake = true;
                // Not level with it yet as it comes close: the plane backs
                // off, which buys the time to get level.
                if (!beam && !level && gap < PilotTune("BAIL", 44)) retreat = true;
                // Punch once the plane drifts back (or, late, whatever its
                // speed): the body is knocked out before it can touch.
                const bool slow = s.ph <= -PilotTune("BACK", 2.4) + 0.7;
                if (!punching && level && ((slow && gap < PilotTune("PGAP", 26)) || gap < PilotTune("LASTGAP", 18))) {
                    c.punch = true;
                }
            }
        }
        // Hazards the plane cannot punch, darts from behind and spikes:
        // the plane keeps to its side of their way, clear of it.
        for (const Foe& f : s.foes) {
            if (f.d != 0) continue;
            const bool dart = f.kind == "dart" && f.x < s.px + 30 && f.x > s.px - 220;
            const bool spike = f.kind == "spike" && f.x > s.px - 30 && f.x < s.px + 220;
            if (!dart && !spike) continue;
            const double gap = PilotTune("DODGE", 36);
            const bool above = s.py < f.y ? (f.y - gap >= top) : (f.y + gap > bottom);
            const double was = ty;
            ty = above ? std::min(ty, f.y - gap) : std::max(ty, f.y + gap);
            if (ty != was) c.mode += "-dodge";
        }
        c.h = SteerAxis(s.px, s.ph, tx);
        // Drifting back a little as the attacker comes in, so that the
        // lunge meets it slowly.
        if (brake) c.h = s.ph > -PilotTune("BACK", 2.4) ? -1 : 0;
        if (retreat) c.h = -1;
        c.v = SteerAxis(s.py, s.pv, ty);
    }
    for (const Foe& f : s.foes) prev_[f.id] = {f.x, f.y};
    return c;
}

} // namespace replay_test
