// Ogg Vorbis streams against vorbisfile's own ov_read on the same data:
// whole sounds in blocks, loops that wrap inside a block with their markers,
// seeks, loop settings, whole-sound decoding and refused data. The fixtures
// are sines encoded here with libvorbisenc.

#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/ZQAL/src/VorbisStream.h"
#include "tests/support/VorbisFixture.h"
#include "tests/support/ZqalLibrary.h"
#include "tests/support/ZqalStreams.h"

namespace {

// The reference samples come from decoding the Ogg data, not from the sine that was encoded.
// Vorbis is lossy, so only a second decode of the same bytes can match sample for sample.
struct Fixture {
    int32_t channels;
    int32_t rate;
    std::vector<uint8_t> ogg;
    VorbisFixture_Reference pcm;
};

const Fixture& Stereo()
{
    // Encoding is done once and shared by the tests, which must leave the data unchanged. The
    // reference starts empty and is filled in afterwards because it is decoded from the Ogg bytes
    // made on this line. It lasts 0.5 s.
    static const Fixture f = [] {
        Fixture x{2, 44100, VorbisFixture_Encode(VorbisFixture_Sine(22050, 2, 44100), 2, 44100), {}};
        x.pcm = VorbisFixture_Decode(x.ogg);
        return x;
    }();
    return f;
}

const Fixture& Mono()
{
    // This one lasts 1 s, 22050 frames at 22050 Hz, so both the channel count and the rate differ
    // from the stereo fixture and a mix-up of either shows.
    static const Fixture f = [] {
        Fixture x{1, 22050, VorbisFixture_Encode(VorbisFixture_Sine(22050, 1, 22050, 300), 1, 22050), {}};
        x.pcm = VorbisFixture_Decode(x.ogg);
        return x;
    }();
    return f;
}

// The stream decoded as a decode task does it, as 16-bit samples.
struct Decoded {
    // Samples of consecutive blocks are joined into one run. A marker's blockFrame counts from the
    // start of that run, not from its own block, so block 2 of a stereo stream begins at 8192.
    std::vector<int16_t> samples;
    std::vector<StreamBlock::Marker> markers;
    int32_t format;
    int32_t rate;
};

// The block limit is what ends the decoding of a looping stream, which never reaches its end by
// itself. A frame is the channel count times two bytes, as the samples are 16-bit.
Decoded DecodeBlocks(CompressedAudioStream& stream, int32_t channels, int32_t maxBlocks = 1000)
{
    const ZqalDecoded d = Zqal_DecodeBlocks(stream, channels * 2, maxBlocks);
    return {d.Samples16(), d.markers, d.format, d.rate};
}

// The range is half open and counted in frames, and the samples are interleaved. Frames 4410 to
// 8820 in stereo are therefore samples 8820 up to, but not including, 17640. Both bounds must lie
// within the reference.
std::vector<int16_t> Frames(const VorbisFixture_Reference& pcm, int64_t from, int64_t to)
{
    return {pcm.samples.begin() + from * pcm.channels, pcm.samples.begin() + to * pcm.channels};
}

TEST(AudioVorbisTest, AMemoryStreamGivesExactlyWhatOvReadGives)
{
    for (const Fixture* f : {&Stereo(), &Mono()}) {
        SCOPED_TRACE(f->channels);
        ASSERT_GT(f->pcm.Frames(), 0u);
        VorbisMemoryStream stream(f->ogg.data(), f->ogg.size());
        // Before Open nothing has been read: the state is closed and the duration is -1, the same
        // value a failed read leaves in a SoundInfo.
        EXPECT_EQ(stream.GetState(), Stream_Closed);
        EXPECT_EQ(stream.GetInfo().duration, -1.0);
        stream.Open();
        ASSERT_EQ(stream.GetState(), Stream_Ready) << stream.GetError();
        EXPECT_EQ(stream.GetInfo().channels, f->channels);
        EXPECT_EQ(stream.GetInfo().sampleRate, f->rate);
        EXPECT_EQ(stream.GetTotalFrames(), f->pcm.totalFrames);
        // The loop end defaults to the total, so turning looping on without setting points repeats
        // the whole sound.
        EXPECT_EQ(stream.GetLoopEnd(), f->pcm.totalFrames);
        EXPECT_DOUBLE_EQ(stream.GetInfo().duration, static_cast<double>(f->pcm.totalFrames) / f->rate);
        // The encoded length counts the audio pages, not the headers.
        EXPECT_GT(stream.GetSourceSize(), 0u);
        EXPECT_LT(stream.GetSourceSize(), f->ogg.size());

        const Decoded d = DecodeBlocks(stream, f->channels);
        EXPECT_EQ(stream.GetState(), Stream_AtEnd);
        EXPECT_EQ(d.format, f->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
        EXPECT_EQ(d.rate, f->rate);
        EXPECT_TRUE(d.samples == f->pcm.samples);
        // One marker per block: where in the stream the block begins.
        for (const StreamBlock::Marker& m : d.markers) EXPECT_EQ(m.blockFrame, m.streamFrame);
        // This rounds up to whole blocks of 16384 bytes. The stereo sound's 22050 frames take
        // 88200 bytes, which fill five blocks and part of a sixth, so six markers are expected.
        EXPECT_EQ(d.markers.size(), (d.samples.size() * 2 + 16383) / 16384);
    }
}

TEST(AudioVorbisTest, ALoopWrapsInsideABlockAndMarksWhereItJumped)
{
    const Fixture& f = Stereo();
    struct Case {
        double start, end;
        int64_t startFrame, endFrame;
    } cases[] = {
        {0.1, 0.2, 4410, 8820},
        // Shorter than one packet: the read that reaches the loop start must
        // stop at the loop end too.
        {0.001, 0.004, 44, 176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startFrame);
        VorbisMemoryStream stream(f.ogg.data(), f.ogg.size());
        stream.Open();
        // The setter returns the position before it becomes a whole frame: 0.001 s gives 44.1,
        // while the stored loop start is 44.
        EXPECT_DOUBLE_EQ(stream.SetLoopStart(c.start), 44100 * c.start);
        stream.SetLoopEnd(c.end);
        stream.SetLooping(true);
        ASSERT_EQ(stream.GetLoopStart(), c.startFrame);
        ASSERT_EQ(stream.GetLoopEnd(), c.endFrame);
        const Decoded d = DecodeBlocks(stream, 2, 6); // 24576 frames: several wraps, most inside a block

        // Playback begins at frame 0 and not at the loop start, so the expected run is the sound
        // up to the loop end, followed by repeats of the loop alone.
        std::vector<int16_t> expected = Frames(f.pcm, 0, c.endFrame);
        std::vector<int64_t> wraps;
        while (expected.size() < d.samples.size()) {
            // The current length is where the next repeat lands. The first case wraps at frames
            // 8820, 13230, 17640 and 22050. The second wraps every 132 frames after 176.
            wraps.push_back(static_cast<int64_t>(expected.size() / 2));
            const std::vector<int16_t> loop = Frames(f.pcm, c.startFrame, c.endFrame);
            expected.insert(expected.end(), loop.begin(), loop.end());
        }
        // The last repeat usually runs past the decoded length, so the surplus is cut before the
        // two are compared.
        expected.resize(d.samples.size());
        EXPECT_EQ(d.samples.size(), 6u * 16384 / 2);
        EXPECT_TRUE(d.samples == expected);
        // Every wrap is marked at the frame it lands on, besides each block's own marker.
        const auto marked = [&](int64_t frame, int64_t stream) {
            // A negative stream frame matches any marker at the given place. Block starts are
            // checked that way, whereas a wrap must also name the loop start as the frame it
            // jumped to.
            for (const StreamBlock::Marker& m : d.markers)
                if (m.blockFrame == frame && (stream < 0 || m.streamFrame == stream)) return true;
            return false;
        };
        for (int64_t wrap : wraps) EXPECT_TRUE(marked(wrap, c.startFrame)) << wrap;
        for (int64_t b = 0; b < 6; ++b) EXPECT_TRUE(marked(b * 4096, -1)) << "block " << b;
    }
}

TEST(AudioVorbisTest, SeeksAndLoopSettings)
{
    const Fixture& f = Stereo();
    VorbisMemoryStream stream(f.ogg.data(), f.ogg.size());
    stream.Open();
    const int64_t total = stream.GetTotalFrames();

    // The target is 0.25 * 44100 = 11025. Decoding from there must give the same samples as the
    // tail of a decode from the start, so the seek has to be exact to the frame.
    stream.Seek(0.25);
    EXPECT_EQ(stream.GetPosition(), 11025);
    Decoded d = DecodeBlocks(stream, 2);
    EXPECT_TRUE(d.samples == Frames(f.pcm, 11025, total));
    ASSERT_EQ(stream.GetState(), Stream_AtEnd);
    // Seeking to where it is does nothing, also at the end.
    stream.Seek(static_cast<double>(total) / 44100);
    EXPECT_EQ(stream.GetState(), Stream_AtEnd);
    stream.Seek(0.1);
    // Leaving the end by a seek makes the stream ready again, which the block decoded next depends
    // on.
    EXPECT_EQ(stream.GetState(), Stream_Ready);
    d = DecodeBlocks(stream, 2, 1);
    EXPECT_TRUE(std::equal(d.samples.begin(), d.samples.end(), f.pcm.samples.begin() + 4410 * 2));

    // The cases share one rule: the loop always keeps at least one frame, with the start before
    // the end. An end of 0.1 s, frame 4410, behind a start at 13230 becomes 13231, and a start
    // past the total becomes the last frame.
    struct Case {
        const char* what;
        double start, end;
        int64_t wantStart, wantEnd;
    } cases[] = {
        {"an end at or before the start is one past it", 0.3, 0.1, 13230, 13231},
        {"an end of 0 is the total", 0.0, 0.0, 0, total},
        {"an end beyond the total is the total", 0.0, 99.0, 0, total},
        {"a negative end is 1", 0.0, -1.0, 0, 1},
        {"a start beyond the total is the last frame", 99.0, 0.0, total - 1, total},
        {"a negative start is 0", -5.0, 0.0, 0, total},
        {"seconds that are not a number are 0", std::nan(""), std::numeric_limits<double>::infinity(), 0, total},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stream.SetLoopEnd(0.0); // the whole sound, so the start is free
        stream.SetLoopStart(c.start);
        // The end is set last because it is clipped against the start already stored. In the other
        // order the first case would not meet its start.
        stream.SetLoopEnd(c.end);
        EXPECT_EQ(stream.GetLoopStart(), c.wantStart);
        EXPECT_EQ(stream.GetLoopEnd(), c.wantEnd);
    }
    // A seek to seconds that are not a number goes to the start.
    stream.Seek(std::nan(""));
    EXPECT_EQ(stream.GetPosition(), 0);
}

TEST(AudioVorbisTest, AtTheEndALoopAroundThePositionPlaysAgain)
{
    const Fixture& f = Mono();
    VorbisMemoryStream stream(f.ogg.data(), f.ogg.size());
    stream.Open();
    DecodeBlocks(stream, 1);
    ASSERT_EQ(stream.GetState(), Stream_AtEnd);
    stream.SetLooping(true); // the position is the loop end: outside the loop
    EXPECT_EQ(stream.GetState(), Stream_AtEnd);
    // Switching looping on did not restart the stream, since the position equals the loop end and
    // the loop excludes it. The seek moves to frame 11025, inside the loop, and that makes it
    // ready.
    stream.Seek(0.5);
    EXPECT_EQ(stream.GetState(), Stream_Ready);
}

TEST(AudioVorbisTest, DecodingAWholeSoundInMemory)
{
    ZqalScene scene;
    const Fixture& f = Stereo();
    StreamBlock* block = Vorbis_DecodeMemory(f.ogg.data(), f.ogg.size());
    ASSERT_NE(block, nullptr);
    // The buffer is sized from the stream's total length, so a full decode fills it exactly. The
    // next line counts two bytes per sample.
    EXPECT_EQ(block->written, block->capacity);
    EXPECT_EQ(block->written, f.pcm.samples.size() * 2);
    EXPECT_EQ(std::memcmp(block->data, f.pcm.samples.data(), block->written), 0);
    EXPECT_EQ(block->format, AL_FORMAT_STEREO16);
    EXPECT_TRUE(ZqalLog::Take().empty());
    // The caller owns two allocations, the samples and the block that points to them. The samples
    // go first, because the pointer to them is read from the block.
    Audio_Free(block->data);
    Audio_Delete(block);

    SoundInfo info;
    EXPECT_TRUE(Vorbis_ReadMemoryInfo(f.ogg.data(), f.ogg.size(), &info));
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_DOUBLE_EQ(info.duration, static_cast<double>(f.pcm.totalFrames) / 44100);
}

// The Ogg data with the last page's granule position (the stream's length in
// frames) replaced, its checksum made right again.
std::vector<uint8_t> WithLength(const std::vector<uint8_t>& ogg, int64_t frames)
{
    std::vector<uint8_t> bytes = ogg;
    size_t last = 0;
    // The loop keeps the last match of the page marker, so the final page is the one changed. The
    // bound stops the four-byte compare from reading past the end.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, "OggS", 4) == 0) last = i;
    // The granule position is eight bytes at offset 6 of the page header. Ogg stores it
    // little-endian and memcpy uses the machine's own order, so this needs a little-endian host.
    std::memcpy(bytes.data() + last + 6, &frames, 8);
    const uint8_t segments = bytes[last + 26];
    size_t body = 0;
    // The header is 27 bytes followed by one size byte per segment, and the body is the sum of
    // those. Sizes of 255 and 10, for example, make a body of 265 bytes.
    for (uint8_t s = 0; s < segments; ++s) body += bytes[last + 27 + s];
    ogg_page page{bytes.data() + last, 27 + static_cast<long>(segments), bytes.data() + last + 27 + segments,
                  static_cast<long>(body)};
    // The page struct points into the copied bytes, so the new checksum is written straight into
    // the result. Without it the changed page would fail its check and be skipped, and the false
    // length would not be seen.
    ogg_page_checksum_set(&page);
    return bytes;
}

TEST(AudioVorbisTest, ALengthTheDataCannotHoldIsRefusedBeforeAllocating)
{
    ZqalScene scene;
    // Three seconds, so the length is read from a page of its own.
    Fixture f{2, 44100, VorbisFixture_Encode(VorbisFixture_Sine(132300, 2, 44100), 2, 44100), {}};
    f.pcm = VorbisFixture_Decode(f.ogg);
    // This claims 2^40 frames, which at four bytes per stereo frame would need 4 TiB.
    const std::vector<uint8_t> lying = WithLength(f.ogg, int64_t{1} << 40);
    VorbisMemoryStream stream(lying.data(), lying.size());
    stream.Open();
    // Open accepts the claimed length as it stands. The refusal comes from the whole-sound decode,
    // so code that allocates from GetTotalFrames needs a check of its own.
    ASSERT_EQ(stream.GetTotalFrames(), int64_t{1} << 40); // what the file claims
    EXPECT_EQ(Vorbis_DecodeMemory(lying.data(), lying.size()), nullptr);
    EXPECT_TRUE(ZqalLog::Contains("Error: Memory stream is too long to decode"));

    // A length somewhat longer than the sound: decoded, kept, and warned about.
    const std::vector<uint8_t> longer = WithLength(f.ogg, f.pcm.totalFrames + 5000);
    ZqalLog::Clear();
    StreamBlock* block = Vorbis_DecodeMemory(longer.data(), longer.size());
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(ZqalLog::Contains("Warning: Memory stream did not finish where expected"));
    // The comparison stops at the shorter of the two lengths, so neither buffer is read past its
    // end when the false length makes them differ.
    EXPECT_EQ(std::memcmp(block->data, f.pcm.samples.data(), std::min<size_t>(block->written, f.pcm.samples.size() * 2)), 0);
    Audio_Free(block->data);
    Audio_Delete(block);
}

TEST(AudioVorbisTest, DataThatIsNotVorbisFailsWithTheTextOfItsCode)
{
    ZqalScene scene;
    const Fixture& f = Stereo();
    const std::vector<uint8_t> garbage(3000, 0x5a);
    // The first 200 bytes start like a real stream but end before the setup data is complete, so
    // this fails later than the garbage does.
    std::vector<uint8_t> headersOnly(f.ogg.begin(), f.ogg.begin() + 200);
    struct Case {
        const char* what;
        const void* data;
        size_t size;
    } cases[] = {
        {"nothing", nullptr, 0},
        {"empty", f.ogg.data(), 0},
        {"garbage", garbage.data(), garbage.size()},
        {"cut inside the headers", headersOnly.data(), headersOnly.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VorbisMemoryStream stream(c.data, c.size);
        stream.Open();
        EXPECT_EQ(stream.GetState(), Stream_Failed);
        EXPECT_FALSE(std::string(stream.GetError()).empty());
        EXPECT_NE(std::string(stream.GetError()).back(), ' ');
        ZqalLog::Clear();
        EXPECT_EQ(Vorbis_DecodeMemory(c.data, c.size), nullptr);
        // The decoder must log the same text the stream reports for the same data, so the stream's
        // own message is used as the expected one.
        EXPECT_TRUE(ZqalLog::Contains(stream.GetError()));
        SoundInfo info;
        EXPECT_FALSE(Vorbis_ReadMemoryInfo(c.data, c.size, &info));
        // A failed read returns false and leaves the duration at -1, so a caller can tell it from
        // a sound of length zero.
        EXPECT_EQ(info.duration, -1.0);
    }
    VorbisMemoryStream garbled(garbage.data(), garbage.size());
    garbled.Open();
    EXPECT_STREQ(garbled.GetError(), "Bitstream/page/packet is not Vorbis data.\n");
}

TEST(AudioVorbisTest, ErrorTexts)
{
    // The texts end in a newline, and callers log them as they are. The last two rows cover the
    // fallback: 0 is not an error code, and -4 lies in the gap between -3 and -128.
    struct Case {
        int32_t code;
        const char* text;
    } cases[] = {
        {-1, "The call returned a 'false' status.\n"},
        {-2, "Reached end of file.\n"},
        {-3, "There was an interruption in the data (one of: garbage between pages, loss of sync followed by recapture, "
             "or a corrupt page)\n"},
        {-128, "A read from media returned an error.\n"},
        {-129, "Internal logic fault; indicates a bug or heap/stack corruption.\n"},
        {-130, "The bitstream makes use of a feature not implemented in this library version.\n"},
        {-131, "Invalid argument value.\n"},
        {-132, "Bitstream/page/packet is not Vorbis data.\n"},
        {-133, "Invalid Vorbis bitstream header.\n"},
        {-134, "Vorbis version mismatch.\n"},
        {-135, "Packet data submitted to vorbis_synthesis is not audio data.\n"},
        {-136, "Invalid packet submitted to vorbis_synthesis.\n"},
        {-137, "Invalid stream section supplied to libvorbis/libvorbisfile, or the requested link is corrupt.\n"},
        {-138, "Bitstream is not seekable.\n"},
        {0, "Unknown error code.\n"},
        {-4, "Unknown error code.\n"},
    };
    for (const Case& c : cases) EXPECT_STREQ(Vorbis_ErrorText(c.code), c.text) << c.code;
}

// ---- files, through the running stream context's file service --------------------------------

TEST(AudioStreamFileTest, AFileStreamGivesWhatTheMemoryStreamGives)
{
    // File streams read through the stream context's file service, so the library is started with
    // it here. The memory streams in the tests above work without one.
    ZqalLibrary library(true);
    const Fixture& f = Stereo();
    const auto path = Zqal_TempFile("zqal-vorbis.ogg", f.ogg);
    {
        // The inner scope destroys the file stream before the temporary file is removed further
        // down.
        VorbisFileStream stream(path.c_str());
        stream.Open();
        ASSERT_EQ(stream.GetState(), Stream_Ready) << stream.GetError();
        stream.SetLoopStart(0.05);
        stream.SetLoopEnd(0.3);
        stream.SetLooping(true);
        VorbisMemoryStream memory(f.ogg.data(), f.ogg.size());
        memory.Open();
        memory.SetLoopStart(0.05);
        memory.SetLoopEnd(0.3);
        memory.SetLooping(true);
        // Eight blocks are 32768 frames. With a loop from 2205 to 13230 the output wraps at 13230
        // and 24255, so the comparison covers two jumps back within the file.
        const Decoded fromFile = DecodeBlocks(stream, 2, 8);
        const Decoded fromMemory = DecodeBlocks(memory, 2, 8);
        EXPECT_TRUE(fromFile.samples == fromMemory.samples);
        // The counts must match before the loop below, which indexes both lists by the length of
        // the first.
        ASSERT_EQ(fromFile.markers.size(), fromMemory.markers.size());
        for (size_t i = 0; i < fromFile.markers.size(); ++i) {
            EXPECT_EQ(fromFile.markers[i].blockFrame, fromMemory.markers[i].blockFrame);
            EXPECT_EQ(fromFile.markers[i].streamFrame, fromMemory.markers[i].streamFrame);
        }
        // Seeking goes through the file hook's seek.
        stream.Seek(0.2);
        memory.Seek(0.2);
        // 0.2 s is frame 8820, inside the loop, so both streams carry on from there with looping
        // still on.
        EXPECT_EQ(stream.GetPosition(), 8820);
        EXPECT_TRUE(DecodeBlocks(stream, 2, 2).samples == DecodeBlocks(memory, 2, 2).samples);
    }
    SoundInfo info;
    Vorbis_ReadFileInfo(path.c_str(), &info);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_DOUBLE_EQ(info.duration, static_cast<double>(f.pcm.totalFrames) / 44100);

    // A file that is missing, and one that is not Vorbis.
    const std::string missing = path.string() + ".missing";
    VorbisFileStream absent(missing.c_str());
    absent.Open();
    EXPECT_EQ(absent.GetState(), Stream_Failed);
    // A file that cannot be opened has only the general text. One that opens but is not Vorbis
    // gets the decoder's reason after a colon, as the check further down shows.
    EXPECT_STREQ(absent.GetError(), "Failed to open file stream\n");
    ZqalLog::Clear();
    SoundInfo none;
    Vorbis_ReadFileInfo(missing.c_str(), &none);
    EXPECT_TRUE(ZqalLog::Contains("Error: Failed to open file stream\n"));
    EXPECT_EQ(none.duration, -1.0);
    const auto text = Zqal_TempFile("zqal-not-vorbis.ogg", std::vector<uint8_t>(500, 'x'));
    Vorbis_ReadFileInfo(text.c_str(), &none);
    EXPECT_TRUE(ZqalLog::Contains("Error: Failed to open file stream: Bitstream/page/packet is not Vorbis data.\n"));
    std::filesystem::remove(path);
    std::filesystem::remove(text);

    // Without a running stream context a file stream fails at once.
    StreamContext::Get()->Stop();
    VorbisFileStream stopped(path.c_str());
    stopped.Open();
    EXPECT_STREQ(stopped.GetError(), "Failed to open file stream\n");
}

} // namespace
