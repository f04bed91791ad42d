// Ogg Vorbis streams, whole-sound decoding and the info probes.

#include "engine/ZQAL/src/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/ZQAL/src/Audio_Error.h"

// The decoder handle, kept out of the header so that only this file sees vorbisfile.
struct VorbisDecoder {
    OggVorbis_File file;
};

namespace {

constexpr int32_t BytesPerSample = 2;
// A Vorbis packet decodes to at most 4096 frames (half the largest block
// size) and takes at least one byte: a stream whose length says more frames
// than its bytes can hold is lying.
constexpr int64_t MaxFramesPerEncodedByte = 4096;

// The failure text of reading a decoder's sound info, or null.
const char* InfoFailure(OggVorbis_File* file, SoundInfo* info, int64_t* raw, int64_t* pcm)
{
    // Each check returns a string literal, so the text stays valid after the decoder is freed. The
    // info is filled only once all checks have passed, so a failure leaves it as it was.
    const vorbis_info* vi = ov_info(file, -1);
    if (vi == nullptr) return "Failed to retrieve vorbis info\n";
    if (vi->rate <= 0 || vi->rate > INT32_MAX) return "Sample rate was invalid\n";
    if (vi->channels <= 0) return "Number of channels was invalid\n";
    *raw = ov_raw_total(file, -1);
    if (*raw == OV_EINVAL) return "Failed to read the length of the encoded stream\n";
    if (*raw <= 0) return "Encoded stream contained no data\n";
    *pcm = ov_pcm_total(file, -1);
    if (*pcm == OV_EINVAL) return "Failed to read the length of the decoded stream\n";
    if (*pcm <= 0) return "Decoded stream contained no data\n";
    info->sampleRate = static_cast<int32_t>(vi->rate);
    info->channels = vi->channels;
    // Seconds are frames per channel over the rate: 96000 frames at 48000 Hz last 2.0, whatever
    // the channel count.
    info->duration = static_cast<double>(*pcm) / static_cast<double>(vi->rate);
    return nullptr;
}

} // namespace

// ---- the callbacks vorbisfile reads through -----------------------------------------------

struct VorbisCallbacks {
    // Works like fread for vorbisfile, but returns bytes rather than items; the two agree because
    // vorbisfile reads with an item size of 1. With 300 bytes left, a request for 8500 copies 300,
    // and the next call returns 0, which means end of data.
    static size_t MemoryRead(void* destination, size_t size, size_t count, void* source)
    {
        auto* stream = static_cast<VorbisMemoryStream*>(source);
        // Relies on the offset staying within 0..m_size, which MemorySeek and this function both
        // keep; otherwise the unsigned subtraction would wrap to a huge count.
        const uint64_t left = stream->m_size - static_cast<uint64_t>(stream->m_readOffset);
        // A product too large for size_t is replaced by SIZE_MAX, and the line below then cuts it
        // to what is left.
        const uint64_t wanted = count != 0 && size > SIZE_MAX / count ? SIZE_MAX : size * count;
        const uint64_t bytes = std::min(wanted, left);
        if (bytes > 0) std::memcpy(destination, stream->m_data + stream->m_readOffset, bytes);
        stream->m_readOffset += static_cast<int64_t>(bytes);
        return static_cast<size_t>(bytes);
    }

    static int MemorySeek(void* source, ogg_int64_t offset, int whence)
    {
        auto* stream = static_cast<VorbisMemoryStream*>(source);
        const auto size = static_cast<int64_t>(stream->m_size);
        int64_t base;
        switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = stream->m_readOffset; break;
        case SEEK_END: base = size; break;
        default: return -1;
        }
        // Past either end the offset stops there and the seek fails.
        if (offset > size - base) {
            stream->m_readOffset = size;
            return -1;
        }
        if (offset < -base) {
            stream->m_readOffset = 0;
            return -1;
        }
        stream->m_readOffset = base + offset;
        return 0;
    }

    static long MemoryTell(void* source) { return static_cast<long>(static_cast<VorbisMemoryStream*>(source)->m_readOffset); }

    // File streams and probes read through the file hooks; the source is the open file.
    static size_t FileRead(void* destination, size_t size, size_t count, void* file)
    {
        return Audio_StreamFileRead(destination, size, count, static_cast<AudioFile*>(file));
    }

    static int FileSeek(void* file, ogg_int64_t offset, int whence)
    {
        // The file hooks seek by 32-bit offsets.
        if (offset < INT32_MIN || offset > INT32_MAX) return -1;
        return Audio_StreamFileSeek(static_cast<AudioFile*>(file), static_cast<int32_t>(offset), whence);
    }

    static long FileTell(void* file) { return Audio_StreamFileTell(static_cast<AudioFile*>(file)); }

    // The stream closes its source itself, once.
    static int Close(void*) { return 0; }

    // The order is the one ov_callbacks declares: read, seek, close, tell.
    static constexpr ov_callbacks Memory{MemoryRead, MemorySeek, Close, MemoryTell};
    static constexpr ov_callbacks File{FileRead, FileSeek, Close, FileTell};
};

// ---- VorbisStream --------------------------------------------------------------------------

VorbisStream::~VorbisStream()
{
    // The derived streams close their sources; only the decoder can be left.
    if (m_decoder != nullptr) {
        ov_clear(&m_decoder->file);
        Audio_Delete(m_decoder);
    }
}

// The source must match the callback set chosen by the flag: a VorbisMemoryStream for memory, an
// AudioFile for files, since the callbacks cast it back from void. A result of 0 or more means
// only that vorbisfile opened it; the state tells whether the sound info was accepted too.
int32_t VorbisStream::OpenDecoder(void* source, bool file)
{
    m_decoder = Audio_New<VorbisDecoder>();
    const int result =
        ov_open_callbacks(source, &m_decoder->file, nullptr, 0, file ? VorbisCallbacks::File : VorbisCallbacks::Memory);
    if (result < 0) {
        // A failed open has already cleared the decoder.
        Audio_Delete(m_decoder);
        m_decoder = nullptr;
        return result;
    }
    // If the info is bad, ReadInfo has already called SetError, which deleted the decoder and set
    // the failed state, so the decoder must not be touched after this.
    if (ReadInfo()) SetState(Stream_Ready);
    return result;
}

bool VorbisStream::ReadInfo()
{
    int64_t raw = 0;
    int64_t pcm = 0;
    SoundInfo info;
    if (const char* failure = InfoFailure(&m_decoder->file, &info, &raw, &pcm)) {
        SetError(failure);
        return false;
    }
    m_info = info;
    m_sourceSize = static_cast<uint64_t>(raw);
    m_totalFrames = pcm;
    // The loop end starts out as the end of the sound.
    m_loopEnd = pcm;
    return true;
}

// The decoder goes first because it still holds a pointer to the source. Calling this again does
// nothing for the decoder, as the pointer is nulled.
void VorbisStream::CloseAll()
{
    if (m_decoder != nullptr) {
        ov_clear(&m_decoder->file);
        Audio_Delete(m_decoder);
        m_decoder = nullptr;
    }
    CloseSource();
}

void VorbisStream::Close()
{
    CloseAll();
    SetState(Stream_Closed);
}

// Frees the decoder and source before recording the error, so a failed stream holds neither.
// Callers inside this class must return straight after, because m_decoder is now null.
void VorbisStream::SetError(const char* text)
{
    CloseAll();
    m_error = text != nullptr ? text : "";
    SetState(Stream_Failed);
}

// Appends 16-bit samples to the block until RequestBytes asks for no more, the stream ends or
// decoding fails. Markers tie a frame index in the block to a position in the stream, one at the
// start and one after each loop jump, where the two stop advancing together.
void VorbisStream::Decode(StreamBlock& block)
{
    if (m_decoder == nullptr) return;
    const int32_t frameBytes = m_info.channels * BytesPerSample;
    block.SetFormat(m_info.sampleRate, m_info.channels, BytesPerSample);
    // Bytes become frames here: 8192 bytes written in stereo, at 4 bytes a frame, put the marker
    // at frame 2048.
    block.AddMarker(static_cast<int64_t>(block.written / frameBytes), m_position);
    for (;;) {
        const uint64_t request = RequestBytes(block, frameBytes);
        if (request == 0) return;
        int bitstream = 0;
        // ov_read takes its length as an int, so larger requests are cut; the loop asks again for
        // the rest.
        const auto length = static_cast<int>(std::min<uint64_t>(request, INT_MAX));
        // The arguments 0, BytesPerSample and 1 ask for little-endian, 16-bit, signed samples. One
        // call may return far fewer bytes than requested, so a short read is not the end; only 0
        // is.
        const long got = ov_read(&m_decoder->file, reinterpret_cast<char*>(block.WritePointer()), length, 0,
                                 BytesPerSample, 1, &bitstream);
        if (got == 0) {
            SetState(Stream_AtEnd);
            return;
        }
        // Every negative code ends the stream, including OV_HOLE, which reports a gap in the data.
        if (got < 0) {
            SetError(Vorbis_ErrorText(static_cast<int32_t>(got)));
            return;
        }
        block.Advance(static_cast<uint64_t>(got));
        // The position before the read is kept so that PassedLoopEnd can compare it with the new
        // one.
        const int64_t before = m_position;
        m_position = ov_pcm_tell(&m_decoder->file);
        if (!PassedLoopEnd(before)) continue;
        if (const int failed = ov_pcm_seek(&m_decoder->file, m_loopStart); failed != 0) {
            SetError(Vorbis_ErrorText(failed));
            return;
        }
        // The position is read back from the decoder after the seek, so the marker carries where
        // decoding really resumes.
        m_position = ov_pcm_tell(&m_decoder->file);
        block.AddMarker(static_cast<int64_t>(block.written / frameBytes), m_position);
    }
}

void VorbisStream::Seek(double seconds)
{
    if (m_decoder == nullptr) return;
    const int64_t frame = Stream_FrameAt(m_info.sampleRate, seconds);
    // Already there: the decoder is left alone and the state is not updated.
    if (frame == m_position) return;
    if (const int failed = ov_pcm_seek(&m_decoder->file, frame); failed != 0) {
        SetError(Vorbis_ErrorText(failed));
        return;
    }
    m_position = ov_pcm_tell(&m_decoder->file);
    UpdateState();
}

// ---- VorbisMemoryStream ---------------------------------------------------------------------

VorbisMemoryStream::VorbisMemoryStream(const void* data, uint64_t size)
    : m_data(static_cast<const uint8_t*>(data)), m_size(data != nullptr ? size : 0)
{
}

VorbisMemoryStream::~VorbisMemoryStream() { Close(); }

void VorbisMemoryStream::Open()
{
    SetState(Stream_Opening);
    // Reading starts from the first byte again, wherever an earlier use left the offset.
    m_readOffset = 0;
    if (const int32_t result = OpenDecoder(this, false); result < 0) SetError(Vorbis_ErrorText(result));
}

// ---- VorbisFileStream -----------------------------------------------------------------------

VorbisFileStream::VorbisFileStream(const char* path) : m_path(path != nullptr ? path : "") {}

VorbisFileStream::~VorbisFileStream() { Close(); }

void VorbisFileStream::Open()
{
    SetState(Stream_Opening);
    // The hook gets this stream as its user pointer and hands it to Opened or Failed, possibly
    // after this call has returned, so the stream must still exist then.
    Audio_StreamFileOpen(m_path.c_str(), this, &VorbisFileStream::Opened, &VorbisFileStream::Failed);
}

void VorbisFileStream::Opened(AudioFile* file, void* stream)
{
    auto* self = static_cast<VorbisFileStream*>(stream);
    // Stored before the decoder opens, so that SetError can close the file through CloseSource if
    // the open fails.
    self->m_file = file;
    if (const int32_t result = self->OpenDecoder(file, true); result < 0) self->SetError(Vorbis_ErrorText(result));
}

void VorbisFileStream::Failed(void* stream) { static_cast<VorbisFileStream*>(stream)->SetError("Failed to open file stream\n"); }

void VorbisFileStream::CloseSource()
{
    // The member is nulled before the close call, so a later Close or the destructor does not
    // close the file twice.
    if (m_file != nullptr) Audio_StreamFileClose(std::exchange(m_file, nullptr));
}

// ---- one-shot uses --------------------------------------------------------------------------

const char* Vorbis_ErrorText(int32_t code)
{
    switch (code) {
    case OV_FALSE: return "The call returned a 'false' status.\n";
    case OV_EOF: return "Reached end of file.\n";
    case OV_HOLE:
        return "There was an interruption in the data (one of: garbage between pages, loss of sync followed by "
               "recapture, or a corrupt page)\n";
    case OV_EREAD: return "A read from media returned an error.\n";
    case OV_EFAULT: return "Internal logic fault; indicates a bug or heap/stack corruption.\n";
    case OV_EIMPL: return "The bitstream makes use of a feature not implemented in this library version.\n";
    case OV_EINVAL: return "Invalid argument value.\n";
    case OV_ENOTVORBIS: return "Bitstream/page/packet is not Vorbis data.\n";
    case OV_EBADHEADER: return "Invalid Vorbis bitstream header.\n";
    case OV_EVERSION: return "Vorbis version mismatch.\n";
    case OV_ENOTAUDIO: return "Packet data submitted to vorbis_synthesis is not audio data.\n";
    case OV_EBADPACKET: return "Invalid packet submitted to vorbis_synthesis.\n";
    case OV_EBADLINK:
        return "Invalid stream section supplied to libvorbis/libvorbisfile, or the requested link is corrupt.\n";
    case OV_ENOSEEK: return "Bitstream is not seekable.\n";
    default: return "Unknown error code.\n";
    }
}

// Runs a temporary memory stream from open to close and decodes it into one buffer sized from the
// stream's own frame count, which is checked before anything is allocated.
StreamBlock* Vorbis_DecodeMemory(const void* data, uint64_t size)
{
    VorbisMemoryStream stream(data, size);
    stream.Open();
    if (stream.GetState() != Stream_Ready) {
        Audio_Log(AudioLog_Error, "%s", stream.GetError());
        return nullptr;
    }
    const SoundInfo& info = stream.GetInfo();
    const int64_t frames = stream.GetTotalFrames();
    const auto frameBytes = static_cast<int64_t>(info.channels) * BytesPerSample;
    // The buffer that will hold the samples takes a 32-bit size, and the
    // length comes from the stream itself.
    const auto encoded = static_cast<int64_t>(stream.GetSourceSize());
    // The first test also keeps the multiplication below from overflowing: in stereo, 2147483647 /
    // 4 allows 536870911 frames. The second ties the claimed length to the data: 1000 encoded
    // bytes allow at most 4096000 frames.
    if (frames > INT32_MAX / frameBytes || frames > encoded * MaxFramesPerEncodedByte) {
        Audio_LogError("Error: Memory stream is too long to decode\n");
        return nullptr;
    }
    const auto bytes = static_cast<uint64_t>(frames * frameBytes);
    auto* memory = static_cast<uint8_t*>(Audio_Alloc(bytes));
    if (memory == nullptr) {
        Audio_LogError("Error: Memory stream is too long to decode\n");
        return nullptr;
    }
    StreamBlock* block = Audio_New<StreamBlock>(memory, bytes, -1);
    stream.Decode(*block);
    if (stream.GetState() == Stream_Failed) {
        Audio_Log(AudioLog_Error, "%s", stream.GetError());
        // The samples and the block are separate allocations, so both are released here.
        Audio_Free(memory);
        Audio_Delete(block);
        return nullptr;
    }
    // A mismatch is only logged and the block is still returned; its written count tells how many
    // bytes were decoded.
    if (block->written != block->capacity || stream.GetPosition() != frames)
        Audio_Log(AudioLog_Warning, "%s", "Warning: Memory stream did not finish where expected\n");
    stream.Close();
    return block;
}

bool Vorbis_ReadMemoryInfo(const void* data, uint64_t size, SoundInfo* info)
{
    VorbisMemoryStream stream(data, size);
    stream.Open();
    if (stream.GetState() != Stream_Ready) {
        Audio_Log(AudioLog_Error, "%s", stream.GetError());
        return false;
    }
    // A null info is accepted, which turns the call into a plain check that the sound opens. The
    // stream's destructor closes the decoder on each return.
    if (info != nullptr) *info = stream.GetInfo();
    return true;
}

namespace {

void ProbeOpened(AudioFile* file, void* user)
{
    auto* out = static_cast<SoundInfo*>(user);
    // The decoder can live on the stack because the whole probe finishes within this callback.
    VorbisDecoder decoder;
    const int result = ov_open_callbacks(file, &decoder.file, nullptr, 0, VorbisCallbacks::File);
    if (result < 0) {
        Audio_Log(AudioLog_Error, "Error: Failed to open file stream: %s\n", Vorbis_ErrorText(result));
    } else {
        SoundInfo info;
        int64_t raw = 0;
        int64_t pcm = 0;
        if (const char* failure = InfoFailure(&decoder.file, &info, &raw, &pcm))
            Audio_Log(AudioLog_Error, "%s", failure);
        else if (out != nullptr)
            *out = info;
        // Needed only after a successful open, since a failed one has cleaned up by itself. It
        // does not close the file, because the close callback does nothing; the call at the end
        // does so on both paths.
        ov_clear(&decoder.file);
    }
    Audio_StreamFileClose(file);
}

void ProbeFailed(void*) { Audio_LogError("Error: Failed to open file stream\n"); }

} // namespace

void Vorbis_ReadFileInfo(const char* path, SoundInfo* info)
{
    // The info pointer is passed through the hook to ProbeOpened, so it must stay valid until the
    // hook has reported back.
    Audio_StreamFileOpen(path, info, ProbeOpened, ProbeFailed);
}
