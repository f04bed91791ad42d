// What the cannon room's run shows beside the player and the camera: the
// manager's dead-zone margins as its Step left them (a shift zone's or a
// blended zone's work shows there), each cannon's place, barrel angle, load
// and launch step, and each camera zone's weight or state; at the end also
// the shots each cannon fired, counted frame by frame in the run itself.

#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace cannon_watch {

// The launch step in which a cannon's shot leaves.
constexpr double kShotStep = 11;

constexpr const char* kMargins[] = {"cam_deadzone_left", "cam_deadzone_right", "cam_deadzone_top",
                                    "cam_deadzone_bottom"};

} // namespace cannon_watch

using namespace cannon_watch;

void ReplayGame::CountShots()
{
    for (CInstance* cannon : Instances("obj_cannon")) {
        if (Number(cannon, "launching") > 0.5 && Number(cannon, "timr") == kShotStep) ++shots_[cannon->m_ID];
    }
}

std::string ReplayGame::CannonState(const char* between) const
{
    std::string text = "dz";
    if (CInstance* manager = Manager()) {
        for (const char* margin : kMargins) text += " " + Shown(manager, margin);
    } else {
        text += " none";
    }
    for (CInstance* cannon : Instances("obj_cannon")) {
        text += std::string(between) + "cannon " + std::to_string(cannon->m_ID) + " " +
                replay_run::ShownReal(cannon->i_x) + " " + replay_run::ShownReal(cannon->i_y) + " " +
                Shown(cannon, "iangle") + " " + Shown(cannon, "loaded") + " " +
                (Number(cannon, "launching") > 0.5 ? Shown(cannon, "timr") : std::string("-"));
        // A slime cannon also by its hold: -1 free, else the steps it waits.
        if (const std::string hold = Shown(cannon, "catch_timr"); hold != "undefined") text += " catch " + hold;
    }
    for (CInstance* zone : Instances("obj_cam_lock_zone")) {
        text += std::string(between) + "lock " + std::to_string(zone->m_ID) + " " + Shown(zone, "amt");
    }
    // A look-at zone by its slide state and step, a blended one by the share
    // of its shift it last gave.
    for (CInstance* zone : Instances("obj_cam_zone_torv")) {
        const std::string id = std::to_string(zone->m_ID);
        text += std::string(between) + (Number(zone, "lock") > 0.5
                                            ? "lookat " + id + " " + Shown(zone, "st") + " " + Shown(zone, "t")
                                            : "blend " + id + " " + Shown(zone, "amt"));
    }
    return text;
}

std::string ReplayGame::CannonShots(const char* between) const
{
    std::string text;
    for (CInstance* cannon : Instances("obj_cannon")) {
        const auto counted = shots_.find(cannon->m_ID);
        if (!text.empty()) text += between;
        text += "shots " + std::to_string(cannon->m_ID) + " " +
                std::to_string(counted == shots_.end() ? 0 : counted->second);
    }
    return text;
}

} // namespace replay_test
