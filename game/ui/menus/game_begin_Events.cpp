// The script file game_begin_Events: the title scene's event functions. The
// title music is the scene's clock: every step sets the playhead from the
// music's position, lets the player skip the intro to its next cue, plays
// the splash once, keeps the music's volume and emitter, and holds the
// playhead in the loop section while a menu is open over the title.

#include "game/input/InputConstants.h"
#include "game/ui/menus/MenuCoreNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace menu_core::title {

using namespace kit;

// Frames of the scene: the splash window, the skip targets (the last one
// the intro's end) and the frames kept free at the loop section's end.
constexpr double kSplashFrom = 433, kSplashTo = 470;
constexpr double kCueA = 307, kCueB = 523, kIntroEnd = 690;
constexpr double kLoopMargin = 3;

inline Builtin static_get{"static_get"};

// Whether an audio track's sound plays. A track whose keyframe has not
// started yet holds no sound (-1), and asking the audio system about that
// index is a runtime error that would end the game.
bool TrackPlays(const Value& sound)
{
    return sound >= 0 && audio_is_playing(sound).Truth();
}

// Whether a menu is open over the title: the game manager's menu stack; a
// room without the manager has no menu.
bool InMenu()
{
    return instance_exists(QV).Truth() && Value(QV)[IsInMenu]().Truth();
}

// The skip target from a playhead before the intro's end.
double SkipTarget(double head)
{
    if (head < kCueA) return kCueA;
    if (head < kCueB) return kCueB;
    return kIntroEnd;
}

} // namespace menu_core::title

// qvl_Script_game_begin_event_create()
kit::Value Script_game_begin_event_create(kit::Args)
{
    using namespace menu_core;
    kit::line(1);
    is_flat = false;
    head_prev = 0;
    intro_done = false;
    return kit::Value();
}

kit::Value Script_game_begin_event_destroy(kit::Args)
{
    return kit::Value();
}

kit::Value Script_game_begin_event_clean_up(kit::Args)
{
    return kit::Value();
}

// qvl_Script_game_begin_event_step()
kit::Value Script_game_begin_event_step(kit::Args)
{
    using namespace menu_core;
    using namespace menu_core::title;
    using namespace kit;
    line(1);
    if (!Value(is_flat).Truth()) is_flat = new_sequence_instance_flatten();
    const Value head = headPosition;
    const Value speed = Value(sequence)[playbackSpeed];
    line(2);
    if (Value(head_prev) < kSplashFrom && head >= kSplashFrom && head < kSplashTo) {
        PlatterPlay(snd_sfx_141);
        PlatterPlay("splash"_s);
    }
    line(3);
    head_prev = head;
    line(4);
    const Value music = mu_title_track;
    music[gain] = Value(static_get(SaveFile)[save][music_gain]) / 2;
    line(5);
    const Value sound = music[soundIndex];
    const bool music_plays = TrackPlays(sound);
    // Without the music (no audio device, -noaudio) its position stays 0 and
    // would pin the scene to its first frame and undo every skip: the scene
    // then keeps the playhead the sequence engine advanced.
    Value pos = music_plays ? audio_sound_get_track_position(sound) : head / speed;
    line(6);
    if (!InMenu() && !crash_page_up().Truth() && head < kIntroEnd &&
        (InputPressedMany(Array(input::INPUT_VERB::ACCEPT, input::INPUT_VERB::ACTION, input::INPUT_VERB::JUMP,
                                input::INPUT_VERB::PAUSE))
             .Truth() ||
         InputMousePressed(1).Truth())) {
        line(7);
        const double target = SkipTarget(head.Real());
        if (music_plays) audio_sound_set_track_position(sound, target / speed);
        line(8);
        const Value alt = struct_get_from_hash(self, mu_title_tumbo_track);
        if (!alt.IsUndefined() && TrackPlays(alt[soundIndex])) {
            const Value start = Value(Value(alt[track])[keyframes][0])[frame];
            if (Value(target) >= start) audio_sound_set_track_position(alt[soundIndex], (Value(target) - start) / speed);
        }
        line(9);
        pos = Value(target) / speed;
        line(10);
        InputVerbConsumeAll();
    }
    line(11);
    const Value emitter = music[emitterIndex];
    if (audio_emitter_exists(emitter).Truth()) {
        audio_listener_position(0, 0, 0);
        audio_emitter_position(emitter, 0, 0, 1000);
    }
    line(12);
    if (head >= kIntroEnd) intro_done = true;
    line(13);
    if (InMenu()) {
        const Value loop_end = Value(Value(music[track])[keyframes][0])[length] - kLoopMargin;
        if (head > loop_end) {
            Value(layer_sequence_get_instance(elementID))[headPosition] = loop_end;
        } else if (head < kIntroEnd) {
            Value(layer_sequence_get_instance(elementID))[headPosition] = kIntroEnd;
        }
    } else {
        const Value inst = layer_sequence_get_instance(elementID);
        Value hp = pos * speed;
        if (Value(intro_done).Truth()) hp = max_of(hp, kIntroEnd);
        inst[headPosition] = hp;
    }
    return Value();
}

kit::Value Script_game_begin_event_step_begin(kit::Args)
{
    return kit::Value();
}

kit::Value Script_game_begin_event_step_end(kit::Args)
{
    return kit::Value();
}

kit::Value Script_game_begin_event_async_system(kit::Args)
{
    return kit::Value();
}

} // namespace game
