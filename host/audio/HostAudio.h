#pragma once
// The SDL audio system (lh_host_audio).
//
// HostAudio_CreateSystem starts SDL's audio subsystem (the driver
// SDL_AUDIODRIVER names, else SDL's choice); when that fails it returns null
// with the reason in *error. One output at a time; destroying the system
// closes it and stops the audio subsystem.

#include <memory>
#include <string>

#include "host/audio/AudioSystem.h"

std::unique_ptr<HostAudioSystem> HostAudio_CreateSystem(std::string* error = nullptr);
