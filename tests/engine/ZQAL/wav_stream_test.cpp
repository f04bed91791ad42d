// WAV streams and WAV images in memory: the fixtures Python's wave module
// wrote (tests/data/audio) decode to their own samples, both readers agree,
// and malformed files give their texts without reading or seeking outside
// the file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ZQAL/src/WavMemory.h"
#include "engine/ZQAL/src/WavStream.h"
#include "tests/support/ZqalLibrary.h"
#include "tests/support/ZqalStreams.h"

namespace {

// A file that cannot be opened gives an empty vector and no error here, which the size check in
// the first test catches. The fixtures must be present before offsets such as 40 or 44 are used on
// the result.
std::vector<uint8_t> ReadFixture(const char* name)
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends in text mode.
    std::ifstream in(std::string(LH_AUDIO_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Copies the four bytes out, so the offset need not be aligned. The value is read in the host's
// byte order, which matches WAV's on a little-endian machine. There is no range check: at + 4 must
// lie within the vector.
uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Overwrites bytes in place and does not grow the vector, so the whole field must already exist.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

// The fixtures' layout: RIFF header, 'fmt ' at 12 (16 bytes of format at 20),
// 'data' at 36 with its samples from 44.
constexpr size_t FormatAt = 20;
// Inserting at this offset puts new bytes between the end of the 'fmt ' chunk and the 'data' tag.
// It holds for the fixtures as read, not for an image that has already been lengthened before it.
constexpr size_t DataAt = 36;

// Takes the length from the 'data' size field at 40, so it suits unedited fixtures. An image with
// something inserted before 'data' has other bytes at 40.
std::vector<uint8_t> Samples(const std::vector<uint8_t>& image)
{
    return {image.begin() + 44, image.begin() + 44 + U32(image, 40)};
}

// Works on its own copy, so the caller's image stays usable for the next variant. The RIFF size is
// rewritten to match, as it counts all but the first 8 bytes: adding a 12-byte chunk raises it by
// 12. Without this a variant could be refused for its outer size instead of the chunk under test.
std::vector<uint8_t> Insert(std::vector<uint8_t> image, size_t at, const std::vector<uint8_t>& bytes)
{
    image.insert(image.begin() + static_cast<ptrdiff_t>(at), bytes.begin(), bytes.end());
    Put32(image, 4, static_cast<uint32_t>(image.size() - 8));
    return image;
}

// The declared size and the number of bytes present are separate, so a chunk can lie about itself.
// Chunk("LIST", 3, 4) is an honest odd chunk, three bytes and a pad, while Chunk("JUNK", 40000, 4)
// claims far more than follows it.
std::vector<uint8_t> Chunk(const char* tag, uint32_t size, size_t bytes)
{
    std::vector<uint8_t> chunk(8 + bytes, 0x11);
    std::memcpy(chunk.data(), tag, 4);
    Put32(chunk, 4, size);
    return chunk;
}

// The samples of the buffer a WAV image in memory makes, with its format and rate.
struct MemoryBuffer {
    bool made = false;
    std::vector<uint8_t> bytes;
    int32_t format = 0;
    int32_t rate = 0;
};

// Name 0 means that no buffer was made, and the result then keeps made as false. Otherwise the
// bytes are copied out of the context's buffer, so the comparison covers what was stored there and
// not the image passed in.
MemoryBuffer FromMemory(ZqalScene& scene, const std::vector<uint8_t>& image)
{
    MemoryBuffer out;
    const uint32_t name = Buffer_CreateFromWavMemory(image.data(), image.size());
    if (name == 0) return out;
    const ALbuffer* buffer = scene.context->FindBuffer(name);
    out.made = true;
    const auto* data = static_cast<const uint8_t*>(buffer->data);
    out.bytes.assign(data, data + buffer->size);
    out.format = buffer->format;
    out.rate = buffer->frequency;
    return out;
}

class AudioWavTest : public ::testing::Test {
protected:
    // The stream's error for an image written to a file, or "" when it opens.
    std::string OpenError(const std::vector<uint8_t>& image)
    {
        // The state and the text are read after the file is removed, so they must come from what
        // Open left in the stream.
        const auto path = Zqal_TempFile("zqal-case.wav", image);
        WavFileStream stream(path.c_str());
        stream.Open();
        std::filesystem::remove(path);
        return stream.GetState() == Stream_Ready ? "" : stream.GetError();
    }

    // googletest builds a new fixture object for each test, so each one starts with its own
    // library.
    ZqalLibrary library{true};
};

TEST_F(AudioWavTest, FixturesDecodeToTheirOwnSamplesAndBothReadersAgree)
{
    struct Case {
        const char* file;
        int32_t channels, rate, format;
    } cases[] = {
        {"sine_mono8_22050.wav", 1, 22050, AL_FORMAT_MONO8},
        {"sine_stereo16_44100.wav", 2, 44100, AL_FORMAT_STEREO16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> image = ReadFixture(c.file);
        ASSERT_GT(image.size(), 44u);
        const std::string path = std::string(LH_AUDIO_DATA) + "/" + c.file;
        WavFileStream stream(path.c_str());
        stream.Open();
        ASSERT_EQ(stream.GetState(), Stream_Ready) << stream.GetError();
        // One frame holds a sample for each channel: 2 channels of 2 bytes make 4, and mono 8-bit
        // makes 1.
        const int32_t frameBytes = c.format == AL_FORMAT_STEREO16 ? 4 : 1;
        const int64_t frames = U32(image, 40) / frameBytes;
        EXPECT_EQ(stream.GetInfo().channels, c.channels);
        EXPECT_EQ(stream.GetInfo().sampleRate, c.rate);
        EXPECT_EQ(stream.GetTotalFrames(), frames);
        // Bytes divided by bytes per second: the stereo file uses 4 * 44100 = 176400 bytes for
        // each second.
        EXPECT_DOUBLE_EQ(stream.GetInfo().duration, static_cast<double>(U32(image, 40)) / (frameBytes * c.rate));

        const ZqalDecoded d = Zqal_DecodeBlocks(stream, frameBytes);
        EXPECT_EQ(stream.GetState(), Stream_AtEnd);
        EXPECT_EQ(d.format, c.format);
        EXPECT_TRUE(d.bytes == Samples(image));
        // Nothing loops or seeks in this pass, so the place of a marker in the output and its
        // place in the stream must be equal.
        for (const StreamBlock::Marker& m : d.markers) EXPECT_EQ(m.blockFrame, m.streamFrame);

        const MemoryBuffer memory = FromMemory(library, image);
        ASSERT_TRUE(memory.made);
        EXPECT_TRUE(memory.bytes == d.bytes);
        EXPECT_EQ(memory.format, c.format);
        EXPECT_EQ(memory.rate, c.rate);

        SoundInfo info;
        // The probe takes a path and opens the file by itself, so it has to reach the same rate,
        // channels and duration as the stream did.
        Wav_ReadFileInfo(path.c_str(), &info);
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_DOUBLE_EQ(info.duration, stream.GetInfo().duration);
    }
}

TEST_F(AudioWavTest, AcceptedVariantsReadTheSameSamples)
{
    const std::vector<uint8_t> base = ReadFixture("sine_stereo16_44100.wav");
    // An 18-byte 'fmt ' (with its extension size).
    std::vector<uint8_t> longFormat = Insert(base, DataAt, {0, 0});
    // The size field must cover the two added bytes. Left at 16, it would make the next chunk
    // header start two bytes before the 'data' tag.
    Put32(longFormat, 16, 18);
    // An odd-sized chunk and its pad byte before 'data'.
    std::vector<uint8_t> padded = Insert(base, DataAt, Chunk("LIST", 3, 4));
    // A chunk after the samples is no part of them.
    std::vector<uint8_t> trailing = Insert(base, base.size(), Chunk("id3 ", 6, 6));
    // Each variant is compared with the samples of the unedited base, since Samples() relies on
    // the fixed offsets that the insertions move.
    for (const auto* image : {&longFormat, &padded, &trailing}) {
        const auto path = Zqal_TempFile("zqal-variant.wav", *image);
        WavFileStream stream(path.c_str());
        stream.Open();
        ASSERT_EQ(stream.GetState(), Stream_Ready) << stream.GetError();
        EXPECT_TRUE(Zqal_DecodeBlocks(stream, 4).bytes == Samples(base));
        EXPECT_TRUE(FromMemory(library, *image).bytes == Samples(base));
        std::filesystem::remove(path);
    }
}

TEST_F(AudioWavTest, RefusedFilesGiveTheirTexts)
{
    const std::vector<uint8_t> base = ReadFixture("sine_stereo16_44100.wav");
    // Each edit starts from a fresh copy of the base, so a case has just its own defect.
    const auto edited = [&](auto edit) {
        std::vector<uint8_t> image = base;
        edit(image);
        return image;
    };
    // Rebuilds the file as the 12-byte RIFF header, the 'data' chunk, then the 'fmt ' chunk. The
    // length stays the same, so the order of the chunks is the one thing that differs.
    std::vector<uint8_t> dataFirst(base.begin(), base.begin() + 12);
    dataFirst.insert(dataFirst.end(), base.begin() + DataAt, base.end());
    dataFirst.insert(dataFirst.end(), base.begin() + 12, base.begin() + DataAt);
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        const char* text;
        // The two readers differ in strictness. The memory reader still makes a buffer for the 96
        // kHz file, a RIFF size of 3, a wrong byte rate and a wrong block align, all of which the
        // stream refuses.
        bool memoryMakesABuffer;
    } cases[] = {
        {"96 kHz", ReadFixture("sine_mono16_96000.wav"), "Invalid 'fmt' subchunk: Sample rate is not supported\n", true},
        {"24-bit", ReadFixture("sine_stereo24_44100.wav"), "Invalid 'fmt' subchunk: Bit depth is not supported\n", false},
        {"'data' before 'fmt '", dataFirst, "Failed to find 'fmt' subchunk\n", false},
        {"shorter than its header", std::vector<uint8_t>(base.begin(), base.begin() + 11), "Failed to read RIFF header\n", false},
        {"not RIFF", edited([](auto& b) { b[0] = 'X'; }), "File is not of RIFF format\n", false},
        {"RIFF size below 4", edited([](auto& b) { Put32(b, 4, 3); }), "RIFF chunk size is invalid\n", true},
        {"not WAVE", edited([](auto& b) { b[11] = 'X'; }), "File is not of WAV format\n", false},
        {"'fmt ' of 14 bytes", edited([](auto& b) { Put32(b, 16, 14); }), "Failed to read 'fmt' subchunk\n", false},
        {"float samples", edited([](auto& b) { Put16(b, FormatAt, 3); }),
         "Invalid 'fmt' subchunk: Format is not uncompressed PCM\n", false},
        {"three channels", edited([](auto& b) { Put16(b, FormatAt + 2, 3); }),
         "Invalid 'fmt' subchunk: Number of channels is not supported\n", false},
        {"wrong byte rate", edited([](auto& b) { Put32(b, FormatAt + 8, 1000); }),
         "Invalid 'fmt' subchunk: Byte rate is invalid\n", true},
        {"wrong block align", edited([](auto& b) { Put16(b, FormatAt + 12, 8); }),
         "Invalid 'fmt' subchunk: Block align is invalid\n", true},
        {"no 'data'", std::vector<uint8_t>(base.begin(), base.begin() + DataAt), "Failed to find 'data' subchunk\n", false},
        {"no 'fmt '", Insert(std::vector<uint8_t>(base.begin(), base.begin() + 12), 12, Chunk("JUNK", 4, 4)),
         "Failed to find 'fmt' subchunk\n", false},
        // Sizes a 32-bit seek would wrap: the walk must end, not run backwards.
        {"a chunk of 4 GiB", Insert(base, DataAt, Chunk("JUNK", 0xFFFFFFFFu, 4)), "Failed to find 'data' subchunk\n", false},
        {"a chunk of 2 GiB", Insert(base, DataAt, Chunk("JUNK", 0x80000000u, 4)), "Failed to find 'data' subchunk\n", false},
        {"a chunk past the end", Insert(base, DataAt, Chunk("JUNK", 40000, 4)), "Failed to find 'data' subchunk\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OpenError(c.image), c.text);
        EXPECT_EQ(FromMemory(library, c.image).made, c.memoryMakesABuffer);
    }
    // The probe logs what the stream would say.
    const auto path = Zqal_TempFile("zqal-probe.wav", cases[4].image);
    // The loop above has already opened this same image, so the log is emptied first; a match must
    // then come from the probe. Index 4 in the table is the "not RIFF" case, and moving rows would
    // change which text is expected.
    ZqalLog::Clear();
    SoundInfo info;
    Wav_ReadFileInfo(path.c_str(), &info);
    EXPECT_TRUE(ZqalLog::Contains("Error: Failed to open file stream: File is not of RIFF format\n"));
    // A duration of -1 is how the probe reports failure to its caller.
    EXPECT_EQ(info.duration, -1.0);
    // A missing file has no reason to add, so the text ends right after "stream". The newline in
    // the expected text keeps the earlier message, which goes on with a colon, from matching.
    Wav_ReadFileInfo((path.string() + ".missing").c_str(), &info);
    EXPECT_TRUE(ZqalLog::Contains("Error: Failed to open file stream\n"));
    std::filesystem::remove(path);
}

TEST_F(AudioWavTest, SamplesCutShortAreWhatTheFileHolds)
{
    // 'data' claims more than the file holds: the stream plays what is there.
    std::vector<uint8_t> image = ReadFixture("sine_stereo16_44100.wav");
    // 1001 is 250 whole frames of 4 bytes plus one byte, so the cut leaves three bytes of a broken
    // frame at the end. The size field at 40 still states the old length.
    image.erase(image.end() - 1001, image.end());
    EXPECT_EQ(OpenError(image), "");
    const auto path = Zqal_TempFile("zqal-short.wav", image);
    WavFileStream stream(path.c_str());
    stream.Open();
    // Integer division drops the three leftover bytes, giving the number of whole frames the file
    // still holds.
    const int64_t frames = static_cast<int64_t>(image.size() - 44) / 4;
    EXPECT_EQ(stream.GetTotalFrames(), frames);
    const ZqalDecoded d = Zqal_DecodeBlocks(stream, 4);
    EXPECT_EQ(d.bytes.size(), static_cast<size_t>(frames) * 4); // the partial last frame is left out
    std::filesystem::remove(path);
}

TEST_F(AudioWavTest, LoopsAndSeeks)
{
    const std::vector<uint8_t> image = ReadFixture("sine_stereo16_44100.wav");
    const std::vector<uint8_t> samples = Samples(image);
    const std::string path = std::string(LH_AUDIO_DATA) + "/sine_stereo16_44100.wav";
    WavFileStream stream(path.c_str());
    stream.Open();
    stream.SetLoopStart(0.01); // 441
    stream.SetLoopEnd(0.05);   // 2205
    stream.SetLooping(true);
    const ZqalDecoded d = Zqal_DecodeBlocks(stream, 4, 3);
    // The first pass plays frames 0 to 2204; the loop end, 2205, is not played. Every later pass
    // adds frames 441 to 2204, which is 1764 frames or 7056 bytes.
    std::vector<uint8_t> expected(samples.begin(), samples.begin() + 2205 * 4);
    int64_t wraps = 0;
    while (expected.size() < d.bytes.size()) {
        expected.insert(expected.end(), samples.begin() + 441 * 4, samples.begin() + 2205 * 4);
        ++wraps;
    }
    // Decoding may stop in the middle of a pass, so the expected bytes are trimmed to the decoded
    // length.
    expected.resize(d.bytes.size());
    EXPECT_TRUE(d.bytes == expected);
    int64_t loopMarkers = 0;
    for (const StreamBlock::Marker& m : d.markers) loopMarkers += m.streamFrame == 441 ? 1 : 0;
    // Each return to the loop start must leave one marker at stream frame 441, so the markers
    // match the passes appended above.
    EXPECT_EQ(loopMarkers, wraps);

    // Looping is switched off first so that the decode after the seek can run to the end of the
    // file.
    stream.SetLooping(false);
    stream.Seek(0.09);
    // 0.09 s * 44100 = 3969, a frame beyond the loop end set earlier.
    EXPECT_EQ(stream.GetPosition(), 3969);
    const ZqalDecoded rest = Zqal_DecodeBlocks(stream, 4);
    EXPECT_TRUE(std::equal(rest.bytes.begin(), rest.bytes.end(), samples.begin() + 3969 * 4));
    // std::equal stops at the end of the decoded bytes, so a short decode would pass it; this size
    // check rules that out.
    EXPECT_EQ(rest.bytes.size(), samples.size() - 3969 * 4);
    ASSERT_EQ(stream.GetState(), Stream_AtEnd);
    stream.Seek(0.1); // where it is: nothing happens
    EXPECT_EQ(stream.GetState(), Stream_AtEnd);
    // A negative time is clamped to frame 0, and moving away from the end makes the stream ready
    // to play again.
    stream.Seek(-3.0);
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_EQ(stream.GetState(), Stream_Ready);
}

TEST(AudioWavMemoryTest, ImagesThatDoNotHoldTheirChunksAreRefused)
{
    ZqalScene scene;
    const std::vector<uint8_t> base = ReadFixture("sine_stereo16_44100.wav");
    // The size is odd, so its padded value wraps to 0 in 32 bits. A walk using such sums would
    // step from 36 to 44, land on the real 'data' header and accept the image; with no payload
    // bytes, that is just where the header lies.
    std::vector<uint8_t> wrapped = Insert(base, DataAt, Chunk("JUNK", 0xFFFFFFFFu, 0));
    std::vector<uint8_t> longData = base;
    // The data size claims two bytes more than the image holds. The stream plays what a shortened
    // file still has, but the memory reader must refuse such an image.
    Put32(longData, 40, U32(base, 40) + 2);
    const std::vector<uint8_t> cases[] = {
        {'R', 'I', 'F', 'F'},
        std::vector<uint8_t>(base.begin(), base.begin() + 11),
        wrapped,
        longData,
    };
    for (const auto& image : cases) EXPECT_FALSE(FromMemory(scene, image).made) << image.size();
    // Refusals are reported as name 0, the same value FromMemory takes as no buffer, even for a
    // null image with a non-zero size.
    EXPECT_EQ(Buffer_CreateFromWavMemory(nullptr, 100), 0u);
    EXPECT_EQ(Buffer_CreateFromPCM(base.data(), 8, 3, 16, 44100), 0u);
}

} // namespace
