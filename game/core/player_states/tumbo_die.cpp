// The script asset tumbo_die: the instant the player is killed. The music
// and sound effects stop, the screen shakes, freezes and loses its colour,
// the player is thrown up and backwards without its boxes, and the death is
// counted in the level's record.

#include "game/core/player_states/DeathNames.h"

namespace game {

// qvl_Script_tumbo_die(), with self the player, once per death.
kit::Value Script_tumbo_die(kit::Args)
{
    using namespace core::player_death;
    line(1);
    stats_death();
    line(2);
    screenshake(15, 8);
    screenpause(30);
    line(3);
    const Value sound_player = static_get(SoundPlayer);
    sound_player[StopLevelTrack](3);
    line(4);
    PlatterMixVoicesStop("sfx"_s);
    line(5);
    PlatterPlay(death_sound, false);
    line(6);
    if (sound_player[swumbo_voice].get() != undefined) {
        PlatterFadeOut(sound_player[swumbo_voice], 2);
        sound_player[swumbo_voice] = undefined;
        sound_player[ducked_voice] = undefined;
    }
    line(7);
    PlatterPlay(hurt_sound);
    line(8);
    const Value manager = Value(QV);
    manager[ResetCamera]();
    line(9);
    manager[combo] = 0;
    line(10);
    hspd = -Value(xscale) * Value(4);
    vspd = -7;
    line(11);
    enable_grayscale();
    line(12);
    destroy_hitbox();
    destroy_hurtbox();
    line(13);
    manager[data][deaths] += 1;
    return Value();
}

} // namespace game
