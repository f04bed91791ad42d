// WAV file streams: the header walk, decoding with loops, seeking, the probe.

#include "engine/ZQAL/src/WavStream.h"

#include <algorithm>
#include <cstdio>

#include "engine/ZQAL/src/Audio_Error.h"

namespace {

// The file hooks seek and tell with 32-bit offsets.
constexpr int64_t MaxFileOffset = INT32_MAX;

// The match is exact, with no nearest rate or range: 44100 passes, while 8000 and 96000 are
// refused.
bool SupportedRate(uint32_t rate)
{
    switch (rate) {
    case 5512:
    case 11025:
    case 22050:
    case 32000:
    case 44100:
    case 48000: return true;
    default: return false;
    }
}

// The text of the first check the format fails, or null.
const char* FormatFailure(const WavFormat& f)
{
    // The checks run in a fixed order and the first failure wins. Channels and bit depth come
    // before the sizes derived from them, so a bad bit depth is reported as such and not as a bad
    // byte rate.
    if (f.formatTag != Wav_FormatPCM) return "Invalid 'fmt' subchunk: Format is not uncompressed PCM\n";
    if (f.channels != 1 && f.channels != 2) return "Invalid 'fmt' subchunk: Number of channels is not supported\n";
    if (!SupportedRate(f.sampleRate)) return "Invalid 'fmt' subchunk: Sample rate is not supported\n";
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return "Invalid 'fmt' subchunk: Bit depth is not supported\n";
    const uint32_t bytes = f.bitsPerSample / 8u;
    // With the rate, channels and depth already limited, the product cannot overflow; its largest
    // value is 48000 * 2 * 2 = 192000.
    if (f.byteRate != f.sampleRate * f.channels * bytes) return "Invalid 'fmt' subchunk: Byte rate is invalid\n";
    // A format that passes has a blockAlign of 1 to 4 and a nonzero rate. The divisions by both in
    // Opened, Decode and the probe rely on this.
    if (f.blockAlign != f.channels * bytes) return "Invalid 'fmt' subchunk: Block align is invalid\n";
    return nullptr;
}

// Elements of one byte make the result a byte count, so a short read shows exactly how much
// arrived.
size_t ReadBytes(AudioFile* file, void* destination, size_t bytes)
{
    return Audio_StreamFileRead(destination, 1, bytes, file);
}

} // namespace

// ---- the header -----------------------------------------------------------------------------

bool WavReader::ReadHeader()
{
    error.clear();
    // The file's length bounds every chunk; -1 when the hooks cannot tell it.
    int64_t length = -1;
    // If the seek fails, length stays -1 and the checks against the file's length are skipped
    // further down.
    if (Audio_StreamFileSeek(file, 0, SEEK_END) == 0) length = Audio_StreamFileTell(file);
    // Measuring the length left the file at its end, so the walk must go back to the start first.
    if (Audio_StreamFileSeek(file, 0, SEEK_SET) != 0 || ReadBytes(file, riff, sizeof(riff)) < sizeof(riff)) {
        error = "Failed to read RIFF header\n";
        return false;
    }
    if (!Wav_TagIs(riff, "RIFF")) error = "File is not of RIFF format\n";
    else if (Wav_U32(riff + 4) < 4) error = "RIFF chunk size is invalid\n";
    else if (!Wav_TagIs(riff + 8, "WAVE")) error = "File is not of WAV format\n";
    if (!error.empty()) return false;

    bool haveFormat = false;
    bool haveData = false;
    // From here on, position mirrors the file's own offset after each read, so chunk ends can be
    // worked out without asking the hooks.
    int64_t position = sizeof(riff);
    while (!(haveFormat && haveData)) {
        uint8_t header[8];
        if (ReadBytes(file, header, sizeof(header)) < sizeof(header)) break;
        position += sizeof(header);
        const uint32_t size = Wav_U32(header + 4);
        int64_t next;
        if (Wav_TagIs(header, "fmt", 3)) {
            uint8_t bytes[Wav_FormatBytes];
            // The size is tested first, so a chunk too small for the format fields fails without
            // taking bytes from the chunk after it.
            if (size < Wav_FormatBytes || ReadBytes(file, bytes, sizeof(bytes)) < sizeof(bytes)) {
                error = "Failed to read 'fmt' subchunk\n";
                break;
            }
            position += Wav_FormatBytes;
            format = Wav_ParseFormat(bytes);
            if (const char* failure = FormatFailure(format)) {
                error = failure;
                break;
            }
            haveFormat = true;
            // The span counts from the start of the chunk's body, and position has already moved
            // past the format fields, so those bytes are taken off again.
            next = position + static_cast<int64_t>(Wav_ChunkSpan(size)) - Wav_FormatBytes;
        } else if (Wav_TagIs(header, "data")) {
            // The samples must follow the format: the walk never skips them.
            if (!haveFormat) break;
            // The header read ended exactly here. Leaving the loop without another seek is what
            // keeps the file at the first sample for Decode.
            dataOffset = position;
            // A chunk that claims 1000 bytes at position 44 of a 544-byte file is cut to 500. With
            // an unknown length the claimed size is taken as it is.
            const int64_t held = length >= 0 ? std::max<int64_t>(length - position, 0) : int64_t{size};
            dataSize = static_cast<uint32_t>(std::min<int64_t>(size, held));
            haveData = true;
            break;
        } else {
            next = position + static_cast<int64_t>(Wav_ChunkSpan(size));
        }
        // A chunk that claims more than the file holds ends the walk: a
        // 32-bit seek past it would wrap backwards and walk forever.
        if ((length >= 0 && next > length) || next > MaxFileOffset) break;
        // The check above keeps next within 32 bits, so the cast loses nothing. No seek is needed
        // when the file already stands at the next chunk.
        if (next != position && Audio_StreamFileSeek(file, static_cast<int32_t>(next), SEEK_SET) != 0) break;
        position = next;
    }
    // An error set inside the walk is kept because it is more specific. When both chunks are
    // missing, or the data comes before the format, the format is the one reported.
    if (error.empty() && !haveFormat) error = "Failed to find 'fmt' subchunk\n";
    if (error.empty() && !haveData) error = "Failed to find 'data' subchunk\n";
    return error.empty();
}

// ---- WavFileStream --------------------------------------------------------------------------

WavFileStream::WavFileStream(const char* path) : m_path(path != nullptr ? path : "") {}

WavFileStream::~WavFileStream() { CloseFile(); }

void WavFileStream::Open()
{
    // The state is set before the call because the hook may report back before it returns; setting
    // it afterwards would overwrite ready or failed. The callbacks get a bare pointer, so the
    // stream must outlive the answer.
    SetState(Stream_Opening);
    Audio_StreamFileOpen(m_path.c_str(), this, &WavFileStream::Opened, &WavFileStream::Failed);
}

void WavFileStream::Opened(AudioFile* file, void* stream)
{
    auto* self = static_cast<WavFileStream*>(stream);
    WavReader& reader = self->m_reader;
    // The reader takes the file before the header is read, so SetError closes it when the header
    // is refused.
    reader.file = file;
    if (!reader.ReadHeader()) {
        const AudioString text = reader.error;
        self->SetError(text.c_str());
        return;
    }
    const WavFormat& f = reader.format;
    // The division drops an incomplete last frame: 1003 bytes of 4-byte frames give 250 frames,
    // and m_dataEnd lies 1000 bytes after the first sample.
    const int64_t frames = reader.dataSize / f.blockAlign;
    self->m_info.sampleRate = static_cast<int32_t>(f.sampleRate);
    self->m_info.channels = f.channels;
    self->m_info.duration = static_cast<double>(reader.dataSize) / (static_cast<double>(f.blockAlign) * f.sampleRate);
    self->m_sourceSize = static_cast<uint64_t>(frames);
    self->m_totalFrames = frames;
    self->m_loopEnd = frames;
    self->m_position = 0;
    self->m_filePosition = reader.dataOffset;
    // Reading ends with the samples: chunks after them are not sound.
    self->m_dataEnd = reader.dataOffset + frames * f.blockAlign;
    // Ready comes last, once the format, length and positions are all filled in.
    self->SetState(Stream_Ready);
}

void WavFileStream::Failed(void* stream) { static_cast<WavFileStream*>(stream)->SetError("Failed to open file stream\n"); }

void WavFileStream::CloseFile()
{
    // The pointer is cleared as the file is handed to the close hook, so Close, SetError and the
    // destructor can follow one another and close it once. Decode and Seek take a null file as
    // nothing to do.
    if (m_reader.file != nullptr) Audio_StreamFileClose(std::exchange(m_reader.file, nullptr));
}

void WavFileStream::Close()
{
    CloseFile();
    SetState(Stream_Closed);
}

void WavFileStream::SetError(const char* text)
{
    CloseFile();
    m_error = text != nullptr ? text : "";
    SetState(Stream_Failed);
}

bool WavFileStream::SeekFrame(int64_t frame)
{
    // With samples starting at byte 44 and 4-byte frames, frame 100 lies at byte 444. The sum is
    // 64-bit so that it can be compared with the limit before it is narrowed.
    const int64_t target = m_reader.dataOffset + frame * m_reader.format.blockAlign;
    if (target > MaxFileOffset || Audio_StreamFileSeek(m_reader.file, static_cast<int32_t>(target), SEEK_SET) != 0) {
        // SetError also closes the file, so a caller that gets false must return without touching
        // it again.
        SetError("Failed to seek in file stream\n");
        return false;
    }
    // Both positions change together, and only after the seek succeeded; Decode derives one from
    // the other.
    m_filePosition = target;
    m_position = frame;
    return true;
}

void WavFileStream::Decode(StreamBlock& block)
{
    if (m_reader.file == nullptr) return;
    const WavFormat& f = m_reader.format;
    const int32_t frameBytes = f.blockAlign;
    block.SetFormat(m_info.sampleRate, m_info.channels, f.bitsPerSample / 8);
    // A marker pairs a frame index in the block with the source frame found there. One is written
    // at the start and one after each jump to the loop start. If 100 frames from frame 900 reach
    // the loop end and the loop starts at 200, the markers are (0, 900) and (100, 200).
    block.AddMarker(static_cast<int64_t>(block.written / frameBytes), m_position);
    while (block.Remaining() >= static_cast<uint64_t>(frameBytes)) {
        // Only whole frames up to the end of the samples are requested, so chunks behind them are
        // never decoded.
        const int64_t left = (m_dataEnd - m_filePosition) / frameBytes * frameBytes;
        const uint64_t request = std::min<uint64_t>(RequestBytes(block, frameBytes), static_cast<uint64_t>(std::max<int64_t>(left, 0)));
        const size_t got = request > 0 ? ReadBytes(m_reader.file, block.WritePointer(), request) : 0;
        // Reaching the end of the samples makes the request zero, and a read that delivers nothing
        // ends the stream in the same way.
        if (got == 0) {
            SetState(Stream_AtEnd);
            return;
        }
        m_filePosition += static_cast<int64_t>(got);
        // A short read that ends inside a frame keeps only whole frames, so
        // the channels stay in step.
        const size_t partial = got % static_cast<size_t>(frameBytes);
        // With 4-byte frames, a read of 10 bytes keeps 8 and seeks back 2, so the next read starts
        // on a frame boundary.
        if (partial != 0 && !SeekFrame((m_filePosition - static_cast<int64_t>(partial) - m_reader.dataOffset) / frameBytes))
            return;
        block.Advance(got - partial);
        const int64_t before = m_position;
        m_position = (m_filePosition - m_reader.dataOffset) / frameBytes;
        if (!PassedLoopEnd(before)) continue;
        if (!SeekFrame(m_loopStart)) return;
        block.AddMarker(static_cast<int64_t>(block.written / frameBytes), m_position);
    }
}

void WavFileStream::Seek(double seconds)
{
    if (m_reader.file == nullptr) return;
    const int64_t frame = Stream_FrameAt(m_info.sampleRate, seconds);
    if (frame == m_position) return;
    // The last frame count is itself allowed: the next Decode then has nothing left to read and
    // reports the end. Negative times land on frame 0.
    if (!SeekFrame(std::clamp<int64_t>(frame, 0, m_totalFrames))) return;
    UpdateState();
}

// ---- the probe --------------------------------------------------------------------------------

namespace {

void WavProbeOpened(AudioFile* file, void* user)
{
    auto* info = static_cast<SoundInfo*>(user);
    WavReader reader;
    reader.file = file;
    if (!reader.ReadHeader()) {
        Audio_Log(AudioLog_Error, "Error: Failed to open file stream: %s\n", reader.error.c_str());
    } else if (info != nullptr) {
        const WavFormat& f = reader.format;
        info->sampleRate = static_cast<int32_t>(f.sampleRate);
        info->channels = f.channels;
        info->duration = static_cast<double>(reader.dataSize) / (static_cast<double>(f.blockAlign) * f.sampleRate);
    }
    // The reader does not own the file, so this one call closes it for both outcomes.
    Audio_StreamFileClose(file);
}

void WavProbeFailed(void*) { Audio_LogError("Error: Failed to open file stream\n"); }

} // namespace

// The open hook may answer later, so info must stay valid until one of the callbacks has run.
void Wav_ReadFileInfo(const char* path, SoundInfo* info) { Audio_StreamFileOpen(path, info, WavProbeOpened, WavProbeFailed); }
