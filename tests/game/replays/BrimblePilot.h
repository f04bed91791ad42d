#pragma once
// The Brimble fight's pilot: what a player flying the plane presses, read
// from the running fight between frames. It holds off left of the ring's
// reach and meets each attacker that comes across from the right at its
// height, drifting back as it comes in so that the lunge meets it slowly;
// it keeps to its side of each dart and spike, and above or below the slime
// laser's beam while the boss aims and fires it; with every piece broken it
// flies at the exposed boss and punches it; after the fifth hit it waits
// for the cage and punches it. The fight's own bot writes its key script
// with it, and the whole-game bot plays the fight with it.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace brimble_pilot {
// The boss's states by the variables that hold them.
inline constexpr const char* kBossStates[] = {"main_state", "slazer_beam_align_state", "slazer_beam_fire_state",
                                              "brimble_harmed_state"};
} // namespace brimble_pilot

class BrimblePilot : public ReplayGame {
protected:
    struct Foe {
        int32_t id;
        std::string kind;
        double x, y, d, l, t, r, b;
    };
    struct Piece {
        double n, d, x, y;
    };
    struct Snap {
        bool player = false;
        double px = 0, py = 0, ph = 0, pv = 0, pangle = 0;
        std::string pstate;
        bool boss = false;
        double bx = 0, by = 0, count = 0, slots = 0, hits = 0, bdeath = 0, stage = 0, dir = 0, ang = 0, ystart = 0,
               moveDist = 0;
        std::string bstate;
        double camx = 0, camy = 0, camw = 0, camh = 0;
        bool complete = false;
        std::vector<Foe> foes;
        std::vector<Piece> pieces;
        int lasers = 0;
        bool cage = false;
        double cx = 0, cy = 0;
    };

    // The fight as the pilot reads it.
    Snap ReadBrimble();

    // Tunables of the pilot, from the environment (BFIGHT_<name>).
    static double PilotTune(const char* name, double fallback);

    // A frame's controls: each axis -1, 0 or 1 (left or up first), whether
    // the punch is pressed, and what the pilot is about (for the trace).
    struct Controls {
        int h = 0, v = 0;
        bool punch = false;
        std::string mode = "wait";
    };
    // The controls for the fight as it stands; the attackers' places are
    // kept for the next frame's aim.
    Controls Pilot(const Snap& s);

private:
    // One axis of the plane steered toward a target: -1, 0 or 1.
    static int SteerAxis(double p, double v, double target);

    std::map<int32_t, std::pair<double, double>> prev_;
};

} // namespace replay_test
