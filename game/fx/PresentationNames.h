#pragma once
// The names the presentation's shake, sound and music sources share: the
// game manager's fields they keep, the music player's members and the
// built-ins several of them call, each declared once.

#include "game/kit/Kit.h"

namespace game::fx::presentation {

// ---- fields of the game manager QV ---------------------------------------------------------
inline kit::Var ss_t{"ss_t"}, ss_mag{"ss_mag"}, ss_x{"ss_x"}, ss_y{"ss_y"}, pause_frames{"pause_frames"},
    combo{"combo"}, lpf_target_freq{"lpf_target_freq"}, lpf_freq{"lpf_freq"}, sfx_bus{"sfx_bus"},
    sfx_emitter{"sfx_emitter"}, level_complete{"level_complete"}, music{"music"}, data{"data"};

// ---- the music player's members ------------------------------------------------------------
inline kit::Var MasterPlaylist{"MasterPlaylist"}, current_track{"current_track"}, current_voice{"current_voice"},
    music_gain{"music_gain"}, sfx_gain{"sfx_gain"}, PlayLevelTrack{"PlayLevelTrack"},
    StopLevelTrack{"StopLevelTrack"}, swumbo_voice{"swumbo_voice"}, ducked_voice{"ducked_voice"},
    UpdateSwumboTrack{"UpdateSwumboTrack"}, PauseLevelTrack{"PauseLevelTrack"},
    UnpauseLevelTrack{"UnpauseLevelTrack"}, GetTrackFromRoomTag{"GetTrackFromRoomTag"}, SetSFXGain{"SetSFXGain"},
    SetMusicGain{"SetMusicGain"}, GetSFXGain{"GetSFXGain"}, GetMusicGain{"GetMusicGain"},
    EnableLPFTrackBus{"EnableLPFTrackBus"};

// ---- built-ins -----------------------------------------------------------------------------
inline const kit::Builtin instance_exists{"instance_exists"}, static_get{"static_get"},
    room_get_name{"room_get_name"};

// ---- built-in variables ----------------------------------------------------------------------
// audio_bus_main is undefined while audio is off: no bus exists then.
inline const kit::Var room{"room"}, audio_bus_main{"audio_bus_main"};

} // namespace game::fx::presentation
