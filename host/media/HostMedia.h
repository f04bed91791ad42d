#pragma once
// The FFmpeg media system (libavformat, libavcodec, libswscale and
// libswresample): what the program and the video tests hand the engine.

#include <memory>

#include "host/media/MediaSystem.h"

std::unique_ptr<HostMediaSystem> HostMedia_CreateSystem();
