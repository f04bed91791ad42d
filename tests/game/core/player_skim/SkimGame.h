#pragma once
// The skims' fixture: the grind rails' shared boot, with torv water surfaces,
// water bodies and a player placed directly on its layer, and a recording
// stand-in of the sound library that hears the gains too. Each test's
// surfaces (with the pieces their bends made), water bodies and drops are
// removed at its end.

#include <set>
#include <string>
#include <vector>

#include "game/level/rails/SkimNames.h"
#include "tests/game/level/rails/RailGame.h"

namespace skim_test {

using rails_test::Before;

// Far above the title room's instances, where the tests place theirs.
inline constexpr double kHigh = -3000;

// Hears every play and stop of the grind and skim sounds; a loop plays from
// its play to its stop.
class Recorder : public game::level::rails::GrindSoundSink {
public:
    std::vector<std::string> heard;
    std::set<std::string> playing;

    static std::string Name(const kit::Value& sound);
    void Play(const kit::Value& sound) override;
    void PlayGain(const kit::Value& sound, const kit::Value& loop, const kit::Value& gain) override;
    void Stop(const kit::Value& sound) override;
    bool IsPlaying(const kit::Value& sound) override { return playing.count(Name(sound)) > 0; }
};

class SkimGame : public rails_test::RailGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // Removes what the test placed, with every surface, body of water and drop.
    void ClearAll();
    // A torv water surface about (px, py), 8 px per unit of scale.
    CInstance* Surface(double px, double py, double angle, double xscale, double yscale, const Before& before = {});
    // A skimmable one.
    CInstance* Skimmable(double px, double py, double angle, double xscale, double yscale = 2,
                         const Before& before = {});
    // A body of water of the kind, w by h pixels about (px, py), colliding
    // over its whole box.
    CInstance* Body(const kit::Value& kind, double px, double py, double w, double h);
    // The player at (px, py) with a 16-pixel box about it, out of every ride.
    CInstance* Player(double px, double py);

    static kit::Value Ref(CInstance* instance) { return kit::integer(instance->m_ID); }
    // The piece's point and heading at t.
    struct Point {
        double x, y, a;
    };
    Point At(CInstance* piece, double t);
    // The drops now in the room, oldest first.
    struct Drop {
        int32_t id;
        double x, y, fhspd, fvspd, fdamping, scaling_f, depth;
        bool shrink;
    };
    std::vector<Drop> Drops();
    // The game manager's shake time and magnitude.
    std::pair<double, double> Shake();
    void ResetShake();

    Recorder rec;
};

} // namespace skim_test
