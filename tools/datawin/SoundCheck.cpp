/*
 * Decides whether a sound's bytes are playable, giving an empty text for yes and a reason for no.
 * The leading bytes select one of two checks: WAV chunks are only walked and their header fields
 * compared, while Ogg data is opened through callbacks over the memory buffer and decoded in full.
 * Nothing is kept between calls.
 */
#include "tools/datawin/SoundCheck.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }

std::string WavProblem(const std::vector<uint8_t>& file)
{
    const uint8_t* p = file.data();
    const size_t n = file.size();
    bool format = false;
    // Chunks start after the 12-byte RIFF header. The condition guarantees a whole 8-byte chunk
    // header, so the subtraction in the data check below cannot wrap.
    for (size_t at = 12; at + 8 <= n;) {
        const uint32_t size = Le32(p + at + 4);
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            if (size < 16 || at + 8 + 16 > n) return "the WAV format chunk is cut short";
            const uint32_t tag = Le16(p + at + 8), channels = Le16(p + at + 10), rate = Le32(p + at + 12);
            const uint32_t byteRate = Le32(p + at + 16), align = Le16(p + at + 20), bits = Le16(p + at + 22);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return "the WAV data is neither PCM nor float";
            if (channels < 1 || channels > 2) return "a WAV sound has 1 or 2 channels, not " + std::to_string(channels);
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return "a WAV sound has 8 to 32 bits a sample";
            // For example, 16-bit stereo at 44100 Hz needs an align of 2 * 16 / 8 = 4 and a
            // byteRate of 176400.
            if (rate == 0 || align != channels * bits / 8 || byteRate != rate * align)
                return "the WAV format's rate, block size and byte rate disagree";
            format = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            if (!format) return "the WAV file has no format before its data";
            if (size > n - at - 8) return "the WAV data is cut short";
            // The walk ends at the first data chunk, so whatever follows it is not examined.
            return "";
        }
        // Chunks are padded to an even length: one of size 5 at 12 puts the next at 12 + 8 + 5 + 1
        // = 26. The 64-bit sum keeps a huge size from wrapping where size_t has 64 bits.
        at += 8 + uint64_t{size} + (size & 1u);
    }
    return "the WAV file has no data";
}

struct Memory {
    const uint8_t* data;
    size_t size, at;
};

// Follows fread's contract: a short count near the end, then 0, which vorbisfile takes as end of
// file.
size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    auto* m = static_cast<Memory*>(source);
    const size_t n = std::min(size * count, m->size - m->at);
    std::memcpy(out, m->data + m->at, n);
    m->at += n;
    return size == 0 ? 0 : n / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* m = static_cast<Memory*>(source);
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(m->at) : static_cast<int64_t>(m->size);
    const int64_t to = base + offset;
    // The end itself is a valid target, because vorbisfile seeks there to learn the length.
    // Refusing anything beyond keeps size - at in ReadMemory from wrapping.
    if (to < 0 || to > static_cast<int64_t>(m->size)) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

std::string OggProblem(const std::vector<uint8_t>& file)
{
    Memory memory{file.data(), file.size(), 0};
    // The null close callback leaves the bytes with the caller when ov_clear runs.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File vf;
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return "not Ogg Vorbis data that can be opened";
    std::string problem;
    // The length comes from the page positions, independent of decoding, so it can be compared
    // with the count below.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    ogg_int64_t decoded = 0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long got = ov_read_float(&vf, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
            problem = "the Ogg Vorbis data cannot be decoded to its end (damaged at sample " +
                      std::to_string(decoded) + ")";
            break;
        }
        decoded += got;
    }
    // Pages lost to damage shorten the sound without an error of their own.
    if (problem.empty() && (total < 0 || decoded != total)) {
        problem = "the Ogg Vorbis data cannot be decoded to its end (" + std::to_string(decoded) + " of " +
                  std::to_string(total) + " samples)";
    }
    ov_clear(&vf);
    return problem;
}

} // namespace

std::string SoundCheck_Problem(const std::vector<uint8_t>& file)
{
    if (file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0 && std::memcmp(file.data() + 8, "WAVE", 4) == 0)
        return WavProblem(file);
    if (file.size() >= 4 && std::memcmp(file.data(), "OggS", 4) == 0) return OggProblem(file);
    return "not a WAV or Ogg Vorbis file";
}
