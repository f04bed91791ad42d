#pragma once
// What the sound and shuffle voices do alike on self: each is the record of
// one engine sound instance, and only their constructors and their re-reads
// of a pattern differ. A shuffle voice's gain and pitch carry one factor
// more, the pattern gain and pitch drawn for its play (Drawn::Yes).

#include "game/kit/Kit.h"

namespace game::platter::instance_voice {

enum class Drawn : bool { No, Yes };

// Whether the engine still holds the voice's instance (playing or paused).
bool HasInstance();

// The products the instance is given; sent when it has one.
kit::Value FinalGain(Drawn drawn);
kit::Value FinalPitch(Drawn drawn);
void SendGain(Drawn drawn);
void SendPitch(Drawn drawn);

// The methods, each as its script does it.
kit::Value GetAsset();
kit::Value GetCorvaneVoice();
kit::Value GetEmitter();
kit::Value IsPlaying();
kit::Value WillStop();
kit::Value Stop();
kit::Value SetPause(const kit::Args& args);
kit::Value IsPaused();
kit::Value Update(const kit::Args& args, Drawn drawn);
kit::Value SetLoop(const kit::Args& args);
kit::Value GetLoop();
kit::Value SetLocalGain(const kit::Args& args, Drawn drawn);
kit::Value SetMixGain(const kit::Args& args, Drawn drawn);
kit::Value SetLocalPitch(const kit::Args& args, Drawn drawn);
kit::Value SetMixPitch(const kit::Args& args, Drawn drawn);
kit::Value QueueUpdateForSound(const kit::Args& args);

} // namespace game::platter::instance_voice
