#pragma once
// Float frames encoded as one Ogg Vorbis stream through libvorbisenc: the
// content generator's Ogg sounds and the tests' Ogg fixtures. The stream's
// serial number is given, so the same frames always give the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

// frames frames of channels interleaved samples at rate, variable bit rate at
// quality (-0.1 to 1); empty when the encoder refuses the settings.
std::vector<uint8_t> OggEncode(const float* interleaved, size_t frames, int32_t channels, int32_t rate, float quality,
                               int32_t serial);
