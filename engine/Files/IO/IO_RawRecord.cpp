// The command-line recording and playback of whole step states (see the
// header for the record layout).

#include "engine/Files/IO/IO_RawRecord.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/IO/IO_State.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/RunnerOptions.h"

namespace {

// Field offsets of one record.
constexpr int32_t kLastChar = 0;
constexpr int32_t kText = 4;
constexpr int32_t kLastRawKey = 4104;
constexpr int32_t kKey = 4108;
constexpr int32_t kKeyDown = 4112;
constexpr int32_t kKeyReleased = 4368;
constexpr int32_t kKeyPressed = 4624;
constexpr int32_t kLastButton = 4880;
constexpr int32_t kButton = 4920;
constexpr int32_t kButtonDown = 4960;
constexpr int32_t kButtonReleased = 5010;
constexpr int32_t kButtonPressed = 5060;
constexpr int32_t kWheelUp = 5110;
constexpr int32_t kWheelDown = 5120;
constexpr int32_t kCursorX = 5130;
constexpr int32_t kCursorY = 5134;
// The layout has to fill the record exactly: 5134 + 4 = 5138 bytes, and the text 4 + 1025 * 4 =
// 4104, where the last key begins. Changing the text capacity in IO_State.h breaks the build here
// instead of quietly shifting the fields of existing recordings.
static_assert(kCursorY + 4 == IO_RawFrameBytes);
static_assert(kText + IO_TextCapacity * 4 == kLastRawKey);

// A playback that has run out keeps playback true with file null, so the flags tell which mode is
// on and file tells whether frames can still be read or written.
struct RawFile {
    FILE* file = nullptr;
    bool playback = false;
    bool record = false;
    std::string name;
};

RawFile Raw;

// Writes byte by byte, lowest first, so the file is the same whatever the host's byte order: 5138
// (0x1412) becomes 12 14 00 00.
void Put32(uint8_t* out, uint32_t v)
{
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

// Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
// shifted by 24 would run into the sign bit.
uint32_t Get32(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
           static_cast<uint32_t>(in[3]) << 24;
}

int32_t GetI32(const uint8_t* in) { return static_cast<int32_t>(Get32(in)); }

void GetFlags(const uint8_t* in, uint8_t* out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) out[i] = in[i] != 0 ? 1 : 0;
}

// IO_ValidKey lets 0..255 through, so 255 is kept while 256 and -1 become 0; buttons keep 1..5.
int32_t KeyOrNone(int32_t key) { return IO_ValidKey(key) ? key : 0; }
int32_t ButtonOrNone(int32_t button) { return IO_ValidButton(button) ? button : 0; }

// Surrogates 0xD800..0xDFFF are not characters on their own and 0x10FFFF is the last code point,
// so both 0xD800 and 0x110000 read as 0xFFFD.
uint32_t RawCodePoint(uint32_t cp)
{
    return (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF ? 0xFFFD : cp;
}

// The seed file: the seed in decimal and a line end.
void WriteSeed(const std::string& name, uint32_t seed)
{
    FILE* file = LoadSave_FOpenUtf8(name.c_str(), "wb");
    const bool written = file != nullptr && std::fprintf(file, "%u\n", seed) > 0;
    // Buffered output may fail only when it is flushed by the close, so a failed close counts as a
    // failed write; clearing file carries that to the test below.
    if (file != nullptr && std::fclose(file) != 0) file = nullptr;
    if (!written || file == nullptr) DebugConsole.Output("Unable to write the input record seed file %s\n", name.c_str());
}

// The recording's seed; a missing or unreadable seed file gives 0, the seed
// a run starts from when nothing seeds it.
uint32_t ReadSeed(const std::string& name)
{
    char text[32] = {};
    FILE* file = LoadSave_FOpenUtf8(name.c_str(), "rb");
    const size_t got = file != nullptr ? std::fread(text, 1, sizeof(text) - 1, file) : 0;
    if (file != nullptr) std::fclose(file);
    size_t end = got;
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    uint32_t seed = 0;
    const auto parsed = std::from_chars(text, text + end, seed);
    // The whole text has to be one number: "42\r\n" is trimmed to "42" and gives 42, while "42x"
    // stops short of the end and 4294967296 is out of range, and both fall back to 0.
    if (file == nullptr || end == 0 || parsed.ec != std::errc() || parsed.ptr != text + end) {
        DebugConsole.Output("Input playback seed file %s is missing or unreadable; playing back from seed 0\n", name.c_str());
        return 0;
    }
    return seed;
}

} // namespace

// Fills exactly IO_RawFrameBytes bytes at out, which the caller provides. The forced flags, the
// per-device x and y and the wheel deltas of the step are not part of the record.
void IO_EncodeRawFrame(const IO_StepCopy& step, uint8_t* out)
{
    const IO_KeyboardCopy& keys = step.keys;
    Put32(out + kLastChar, static_cast<uint32_t>(keys.lastChar));
    for (int32_t i = 0; i < IO_TextCapacity; ++i) Put32(out + kText + i * 4, keys.text[i]);
    Put32(out + kLastRawKey, static_cast<uint32_t>(keys.lastKey));
    Put32(out + kKey, static_cast<uint32_t>(keys.key));
    std::memcpy(out + kKeyDown, keys.down, IO_KeyCount);
    std::memcpy(out + kKeyReleased, keys.released, IO_KeyCount);
    std::memcpy(out + kKeyPressed, keys.pressed, IO_KeyCount);
    for (int32_t d = 0; d < IO_DeviceCount; ++d) {
        Put32(out + kLastButton + d * 4, static_cast<uint32_t>(step.mouseLastButton[d]));
        Put32(out + kButton + d * 4, static_cast<uint32_t>(step.mouseButton[d]));
    }
    std::memcpy(out + kButtonDown, step.buttonDown, sizeof(step.buttonDown));
    std::memcpy(out + kButtonReleased, step.buttonReleased, sizeof(step.buttonReleased));
    std::memcpy(out + kButtonPressed, step.buttonPressed, sizeof(step.buttonPressed));
    std::memcpy(out + kWheelUp, step.wheelUp, sizeof(step.wheelUp));
    std::memcpy(out + kWheelDown, step.wheelDown, sizeof(step.wheelDown));
    Put32(out + kCursorX, static_cast<uint32_t>(step.cursorX));
    Put32(out + kCursorY, static_cast<uint32_t>(step.cursorY));
}

// Needs a full record at in. Step fields that the record lacks, such as the wheel deltas, keep the
// values they had before the call.
void IO_DecodeRawFrame(const uint8_t* in, IO_StepCopy& step)
{
    IO_KeyboardCopy& keys = step.keys;
    keys.lastChar = GetI32(in + kLastChar);
    for (int32_t i = 0; i < IO_TextCapacity; ++i) keys.text[i] = RawCodePoint(Get32(in + kText + i * 4));
    // The file need not end its text: the readers of the text stop at a 0.
    keys.text[IO_TextCapacity - 1] = 0;
    keys.lastKey = KeyOrNone(GetI32(in + kLastRawKey));
    keys.key = KeyOrNone(GetI32(in + kKey));
    GetFlags(in + kKeyDown, keys.down, IO_KeyCount);
    GetFlags(in + kKeyReleased, keys.released, IO_KeyCount);
    GetFlags(in + kKeyPressed, keys.pressed, IO_KeyCount);
    for (int32_t d = 0; d < IO_DeviceCount; ++d) {
        step.mouseLastButton[d] = ButtonOrNone(GetI32(in + kLastButton + d * 4));
        step.mouseButton[d] = ButtonOrNone(GetI32(in + kButton + d * 4));
    }
    GetFlags(in + kButtonDown, step.buttonDown, IO_DeviceCount * IO_ButtonCount);
    GetFlags(in + kButtonReleased, step.buttonReleased, IO_DeviceCount * IO_ButtonCount);
    GetFlags(in + kButtonPressed, step.buttonPressed, IO_DeviceCount * IO_ButtonCount);
    GetFlags(in + kWheelUp, step.wheelUp, IO_DeviceCount);
    GetFlags(in + kWheelDown, step.wheelDown, IO_DeviceCount);
    step.cursorX = GetI32(in + kCursorX);
    step.cursorY = GetI32(in + kCursorY);
}

void IO_RawRecord_Open()
{
    // Closing first lets Open be called again: the old file is closed and its stepped clock ended
    // before new options are read.
    IO_RawRecord_Close();
    std::string recordName;
    std::string playbackName;
    const bool record = Runner_GetInputRecordFile(&recordName);
    const bool playback = Runner_GetInputPlaybackFile(&playbackName);
    Raw.playback = playback;
    Raw.record = record && !playback;
    if (!Raw.playback && !Raw.record) return;
    Raw.name = playback ? playbackName : recordName;
    if (Raw.name.empty()) {
        Raw = RawFile{};
        return;
    }
    Raw.file = LoadSave_FOpenUtf8(Raw.name.c_str(), playback ? "rb" : "w+b");
    if (Raw.file == nullptr) {
        // Input then comes from the window's messages as usual.
        DebugConsole.Output("Unable to open input %s file %s\n", playback ? "playback" : "record", Raw.name.c_str());
        Raw = RawFile{};
        return;
    }
    // Without a stdio buffer each frame goes to the system as it is written, so a process that
    // dies early leaves the frames before that in the file.
    std::setvbuf(Raw.file, nullptr, _IONBF, 0);
    const std::string seedName = IO_RawRecord_SeedFileName(Raw.name.c_str());
    // The recording and each replay see the same stepped clock; a replay
    // draws from the recording's seed.
    if (Raw.record) {
        // Recording only notes the generator's seed and does not reseed; the playback branch below
        // is the one that calls Random_Seed.
        RandomState state;
        Random_SaveState(state);
        WriteSeed(seedName, state.seed);
        GameClock_SetStepped(true, state.seed);
        return;
    }
    const uint32_t seed = ReadSeed(seedName);
    Random_Seed(seed);
    GameClock_SetStepped(true, seed);
}

void IO_RawRecord_Close()
{
    if (Raw.file != nullptr) std::fclose(Raw.file);
    // The flags are tested rather than the file, since a playback that reached its end has closed
    // its file already but still steps the clock. They must be read before Raw is reset.
    if (Raw.playback || Raw.record) GameClock_SetStepped(false);
    Raw = RawFile{};
}

// Keeps the recording's own extension: "run.bin" gives "run.bin.seed". A null name counts as
// empty.
std::string IO_RawRecord_SeedFileName(const char* recording)
{
    return std::string(recording != nullptr ? recording : "") + ".seed";
}

bool IO_RawRecord_IsPlayback() { return Raw.playback; }
bool IO_RawRecord_IsActive() { return Raw.playback || Raw.record; }

void IO_RawRecord_ReadFrame(IO_StepCopy& step)
{
    if (Raw.file == nullptr) return;
    uint8_t record[IO_RawFrameBytes];
    const size_t got = std::fread(record, 1, sizeof(record), Raw.file);
    if (got == sizeof(record)) {
        IO_DecodeRawFrame(record, step);
        return;
    }
    // The end of the file, or a record cut short: nothing of a partial
    // record is taken, and nothing more is read.
    if (got != 0) {
        DebugConsole.Output("Input playback file %s ends inside a frame (%d of %d bytes); playback stopped\n",
                            Raw.name.c_str(), static_cast<int>(got), static_cast<int>(IO_RawFrameBytes));
    }
    std::fclose(Raw.file);
    // With file null later calls return at once, while Raw.playback stays true and
    // IO_RawRecord_IsPlayback goes on answering yes.
    Raw.file = nullptr;
}

void IO_RawRecord_WriteFrame(const IO_StepCopy& step)
{
    if (!Raw.record || Raw.file == nullptr) return;
    uint8_t record[IO_RawFrameBytes];
    IO_EncodeRawFrame(step, record);
    std::fwrite(record, 1, sizeof(record), Raw.file);
    std::fflush(Raw.file);
}
