// The music player SoundPlayer, as far as the save data needs it: its music
// and sound-effect gains, set by the loaded settings and kept on the class
// (whose members are all shared; the game uses it by name). Playback comes
// with the presentation's music player.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::sound_player {

namespace {

using namespace kit;

Var music_gain{"music_gain"}, sfx_gain{"sfx_gain"}, SetSFXGain{"SetSFXGain"}, SetMusicGain{"SetMusicGain"};
Var UpdateSwumboTrack{"UpdateSwumboTrack"}, StopLevelTrack{"StopLevelTrack"}, EnableLPFTrackBus{"EnableLPFTrackBus"},
    PlayLevelTrack{"PlayLevelTrack"};

} // namespace

} // namespace fx::sound_player

// qvl_GlobalScript_SoundPlayer: the class's shared members made at start-up.
kit::Value GlobalScript_SoundPlayer(kit::Args)
{
    kit::line(1);
    kit::New(SoundPlayer);
    return kit::Value();
}

// qvl_Script_SoundPlayer(): sets up the shared members the first time.
kit::Value Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    statics([](const Value& s) {
        line(1);
        s[music_gain] = 1;
        s[sfx_gain] = 1;
        line(2);
        s[SetSFXGain] = method(s, anon_40_1_40_qvl_Script_SoundPlayer);
        s[SetMusicGain] = method(s, anon_40_2_40_qvl_Script_SoundPlayer);
        line(3);
        s[UpdateSwumboTrack] = method(s, anon_40_3_40_qvl_Script_SoundPlayer);
        s[StopLevelTrack] = method(s, anon_40_4_40_qvl_Script_SoundPlayer);
        s[EnableLPFTrackBus] = method(s, anon_40_5_40_qvl_Script_SoundPlayer);
        s[PlayLevelTrack] = method(s, anon_40_6_40_qvl_Script_SoundPlayer);
    });
    return Value();
}

// SetSFXGain(gain), SetMusicGain(gain): the gain kept for playback.
kit::Value Script_anon_40_1_40_qvl_Script_SoundPlayer(kit::Args args)
{
    using namespace fx::sound_player;
    line(1);
    sfx_gain = args[0];
    return Value();
}

kit::Value Script_anon_40_2_40_qvl_Script_SoundPlayer(kit::Args args)
{
    using namespace fx::sound_player;
    line(1);
    music_gain = args[0];
    return Value();
}

// UpdateSwumboTrack(), StopLevelTrack(rate), EnableLPFTrackBus(),
// PlayLevelTrack(): the music the game manager asks for; silent until the
// presentation's player plays it.
kit::Value Script_anon_40_3_40_qvl_Script_SoundPlayer(kit::Args)
{
    return kit::Value();
}

kit::Value Script_anon_40_4_40_qvl_Script_SoundPlayer(kit::Args)
{
    return kit::Value();
}

kit::Value Script_anon_40_5_40_qvl_Script_SoundPlayer(kit::Args)
{
    return kit::Value();
}

kit::Value Script_anon_40_6_40_qvl_Script_SoundPlayer(kit::Args)
{
    return kit::Value();
}

} // namespace game
