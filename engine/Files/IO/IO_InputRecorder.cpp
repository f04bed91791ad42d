// The input recorder (see the header for the stream).

#include "engine/Files/IO/IO_InputRecorder.h"

#include <cstring>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/IO_State.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The asynchronous system event that tells scripts playback stopped.
constexpr int32_t AsyncSubkind_System = 75;
// Playback ends once fewer unread bytes than this remain.
constexpr int32_t kEndMargin = 16;
// Header bytes before the name.
constexpr int32_t kHeaderFixedBytes = 4 * 22;
// With 5 buttons this is 4 * (4 + 15 + 2) = 84 bytes. WriteFrame and ReadFrame must move exactly
// this much per device; a field added there has to be counted here, or FrameFits passes frames
// that run past the data.
constexpr int32_t kDeviceBlockBytes = 4 * (4 + IO_ButtonCount * 3 + 2);
// A keyboard block without its characters.
constexpr int32_t kKeyboardBlockBytes = 4 * (4 + IO_KeyCount * 3 + 3);

// The start functions keep recording and playing from being true together: each refuses while
// either flag is set.
InputRecorder Recorder;
// One frame is put together here and written at once; kept to spare an
// allocation per frame.
std::vector<uint8_t> FrameBytes;

// Lowest byte first whatever the host's byte order: 20833 (0x5161) goes out as 61 51 00 00.
void Append32(std::vector<uint8_t>& out, uint32_t v)
{
    // Byte by byte: g++ 12 at -O3 misreads a range insert into a vector that
    // is still empty as a write past its first block (-Warray-bounds).
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Negative values keep their two's complement bits, so S32 gives them back unchanged: -2 goes out
// as FE FF FF FF.
void PutS32(std::vector<uint8_t>& out, int32_t v) { Append32(out, static_cast<uint32_t>(v)); }

// The all-devices bit wins over the device-0 bit: flags 3 means ten blocks, flags 1 one, flags 4
// none. Writer, reader and length check all ask here, so they agree on the layout.
int32_t DeviceBlocks(int32_t flags)
{
    if ((flags & InputRecorder_FlagAllDevices) != 0) return IO_DeviceCount;
    return (flags & InputRecorder_FlagDevice0) != 0 ? 1 : 0;
}

// Reads the stream of a playback buffer with every length checked against
// what is left of the data.
class StreamReader {
public:
    StreamReader(IBuffer& buffer, int32_t size) : buffer_(buffer), size_(size) {}

    int32_t Left() const
    {
        // Widened before subtracting, so a position beyond the size gives a negative number and
        // then 0, not a huge count.
        const int64_t left = static_cast<int64_t>(size_) - buffer_.m_Position;
        return left > 0 ? static_cast<int32_t>(left) : 0;
    }
    // Makes no check of its own: the caller must know that 4 bytes are left. Reading single bytes
    // also spares any need for alignment, which the name in the header breaks: with an empty name
    // the first frame starts at byte 89.
    uint32_t U32()
    {
        const uint8_t* p = buffer_.m_pData + buffer_.m_Position;
        buffer_.m_Position += 4;
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(p[3]) << 24;
    }
    int32_t S32() { return static_cast<int32_t>(U32()); }
    // Zero and negative numbers read as 0 and positive ones as 1, so a file cannot put any other
    // value into a flag.
    uint8_t Flag() { return S32() > 0 ? 1 : 0; }

private:
    // The reader has no position of its own but moves the buffer's. That is how a new reader, made
    // for each frame, goes on where the last one stopped.
    IBuffer& buffer_;
    int32_t size_;
};

// Surrogates (0xD800 to 0xDFFF) and numbers above 0x10FFFF are no characters, so U+FFFD takes
// their place before they reach the text.
uint32_t CodePointOrReplacement(uint32_t cp) { return (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF ? 0xFFFD : cp; }

// Written in two parts so that the position between them can be noted. With 16 state words the
// first part is 4 * 20 = 80 bytes, so the frame count sits at byte 80 and the whole header takes
// 89.
void WriteHeader(IBuffer& buffer)
{
    RandomState random{};
    Random_SaveState(random);
    FrameBytes.clear();
    PutS32(FrameBytes, InputRecorder_Version);
    Append32(FrameBytes, random.seed);
    Append32(FrameBytes, random.index);
    for (uint32_t word : random.words) Append32(FrameBytes, word);
    PutS32(FrameBytes, 0); // reserved
    buffer.WriteBytes(FrameBytes.data(), 1, static_cast<int>(FrameBytes.size()));
    Recorder.frameCountPosition = static_cast<int32_t>(buffer.m_Position);
    FrameBytes.clear();
    PutS32(FrameBytes, 0); // frame count, filled in when saved
    PutS32(FrameBytes, Recorder.flags);
    // Recordings made here carry an empty name.
    FrameBytes.push_back(0);
    buffer.WriteBytes(FrameBytes.data(), 1, static_cast<int>(FrameBytes.size()));
}

// The order of the fields here is the format: ReadFrame must take them in the same order, and a
// change to either needs a new version number to keep old files out.
void WriteFrame(IBuffer& buffer)
{
    const IO_InputState& state = IO_State();
    const IO_StepCopy& s = state.step;
    FrameBytes.clear();
    const int32_t devices = DeviceBlocks(Recorder.flags);
    for (int32_t d = 0; d < devices; ++d) {
        PutS32(FrameBytes, s.x[d]);
        PutS32(FrameBytes, s.y[d]);
        PutS32(FrameBytes, s.mouseLastButton[d]);
        PutS32(FrameBytes, s.mouseButton[d]);
        for (int32_t b = 1; b <= IO_ButtonCount; ++b) {
            const int32_t i = IO_ButtonSlot(d, b);
            PutS32(FrameBytes, s.buttonDown[i]);
            PutS32(FrameBytes, s.buttonReleased[i]);
            PutS32(FrameBytes, s.buttonPressed[i]);
        }
        PutS32(FrameBytes, s.wheelUp[d]);
        PutS32(FrameBytes, s.wheelDown[d]);
    }
    if ((Recorder.flags & InputRecorder_FlagKeyboard) != 0) {
        PutS32(FrameBytes, s.keys.lastKey);
        PutS32(FrameBytes, s.keys.key);
        Append32(FrameBytes, static_cast<uint32_t>(s.keys.lastChar));
        const int32_t length = state.textLength;
        // Only the change in length is stored. Text going from 3 to 5 characters gives 2 and the
        // characters at index 3 and 4; going from 5 to 3 gives -2 and the loop below writes
        // nothing.
        const int32_t added = length - Recorder.lastTextLength;
        PutS32(FrameBytes, added);
        for (int32_t i = Recorder.lastTextLength; i < length; ++i) Append32(FrameBytes, s.keys.text[i]);
        Recorder.lastTextLength = length;
        for (int32_t k = 0; k < IO_KeyCount; ++k) {
            PutS32(FrameBytes, s.keys.down[k]);
            PutS32(FrameBytes, s.keys.released[k]);
            PutS32(FrameBytes, s.keys.pressed[k]);
        }
        PutS32(FrameBytes, s.forcedAnyPressed);
        PutS32(FrameBytes, s.forcedAnyReleased);
        PutS32(FrameBytes, s.forcedAnyDown);
    }
    buffer.WriteBytes(FrameBytes.data(), 1, static_cast<int>(FrameBytes.size()));
}

// The play buffer is kept, with its position where it stood, until the next load or a reset frees
// it.
void StopPlayback()
{
    Recorder.playing = false;
    const int map = CreateDsMap(1, "event_type", 0.0, "debug_input_playback_stopped");
    AsyncEvent_Post(map, AsyncSubkind_System);
}

// A recording damaged in the middle of a frame ends its playback; nothing of
// the frame is taken.
void StopDamaged(int32_t frame)
{
    DebugConsole.Output("Ending playback as frame %d of the recording is damaged\n", static_cast<int>(frame));
    StopPlayback();
}

// Whether the whole frame, its characters included, lies in the unread
// data; a character count above what the text can hold never does.
bool FrameFits(IBuffer& buffer, StreamReader& in)
{
    // Works in two steps, because the size of a keyboard block depends on a count stored inside
    // it. The fixed parts are measured first, then the count is read without moving the position,
    // and its characters are added.
    const int32_t devices = DeviceBlocks(Recorder.flags);
    int64_t need = static_cast<int64_t>(devices) * kDeviceBlockBytes;
    if ((Recorder.flags & InputRecorder_FlagKeyboard) == 0) return need <= in.Left();
    need += kKeyboardBlockBytes;
    // Must come before the count is read: only when the fixed parts fit is the count known to lie
    // inside the data.
    if (need > in.Left()) return false;
    // The character count sits after the device blocks and three fields.
    const uint8_t* p = buffer.m_pData + buffer.m_Position + devices * kDeviceBlockBytes + 12;
    const int32_t added = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    // A negative count passes, since it stands for removed characters and brings none with it. For
    // 3 added characters the block needs 3 * 4 = 12 bytes more.
    if (added > IO_TextMaxChars) return false;
    if (added > 0) need += static_cast<int64_t>(added) * 4;
    return need <= in.Left();
}

// Call only after FrameFits has accepted the frame, as nothing here checks the length again. The
// position ends on the first byte of the next frame.
void ReadFrame(StreamReader& in)
{
    IO_InputState& state = IO_State();
    IO_StepCopy& s = state.step;
    const int32_t devices = DeviceBlocks(Recorder.flags);
    for (int32_t d = 0; d < devices; ++d) {
        s.x[d] = in.S32();
        s.y[d] = in.S32();
        s.mouseLastButton[d] = in.S32();
        s.mouseButton[d] = in.S32();
        // The file can hold any number here; one that is not a valid button becomes 0. The key
        // numbers below get the same treatment.
        if (!IO_ValidButton(s.mouseLastButton[d])) s.mouseLastButton[d] = 0;
        if (!IO_ValidButton(s.mouseButton[d])) s.mouseButton[d] = 0;
        for (int32_t b = 1; b <= IO_ButtonCount; ++b) {
            const int32_t i = IO_ButtonSlot(d, b);
            s.buttonDown[i] = in.Flag();
            s.buttonReleased[i] = in.Flag();
            s.buttonPressed[i] = in.Flag();
        }
        s.wheelUp[d] = in.Flag();
        s.wheelDown[d] = in.Flag();
    }
    if ((Recorder.flags & InputRecorder_FlagKeyboard) == 0) return;
    const int32_t lastKey = in.S32();
    const int32_t key = in.S32();
    s.keys.lastKey = IO_ValidKey(lastKey) ? lastKey : 0;
    s.keys.key = IO_ValidKey(key) ? key : 0;
    s.keys.lastChar = static_cast<int32_t>(in.U32());
    // The characters go to the message text, which the next step copies,
    // as typed text would. What would not fit the text is read and dropped.
    const int32_t added = in.S32();
    uint32_t* text = state.message.keys.text;
    int32_t& length = state.textLength;
    // Runs over all the characters even when the text is full. Stopping early would leave the
    // position inside them, and the key flags would be read from the wrong bytes.
    for (int32_t i = 0; i < added; ++i) {
        const uint32_t cp = CodePointOrReplacement(in.U32());
        if (length < IO_TextMaxChars) text[length++] = cp;
    }
    // Removal stops at an empty text: length 5 with -2 gives 3, length 1 with -4 gives 0.
    if (added < 0) length = length + added < 0 ? 0 : length + added;
    text[length] = 0;
    state.textChanged = true;
    for (int32_t k = 0; k < IO_KeyCount; ++k) {
        s.keys.down[k] = in.Flag();
        s.keys.released[k] = in.Flag();
        s.keys.pressed[k] = in.Flag();
    }
    s.forcedAnyPressed = in.Flag();
    s.forcedAnyReleased = in.Flag();
    s.forcedAnyDown = in.Flag();
}

void FreePlayBuffer()
{
    // Index 0 counts as a buffer; only negative numbers mean none.
    if (Recorder.playBuffer >= 0) Buffer_Free(Recorder.playBuffer);
    Recorder.playBuffer = -1;
}

void F_DebugInputRecord(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IO_StartRecording(Arg_GetInt32(args, 0));
}

void F_DebugInputSave(RValue&, CInstance*, CInstance*, int, RValue* args) { IO_SaveRecording(Arg_GetString(args, 0)); }

void F_DebugInputPlayback(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IO_LoadInputPlayback(Recorder, Arg_GetString(args, 0));
    IO_StartPlayback();
}

} // namespace

InputRecorder& IO_Recorder() { return Recorder; }

void IO_StartRecording(int32_t flags)
{
    if (Recorder.playing) {
        DebugConsole.Output("Input already playing back, can't record\n");
        return;
    }
    if (Recorder.recording) {
        DebugConsole.Output("Input already recording, can't record\n");
        return;
    }
    if (Recorder.recordBuffer >= 0) {
        DebugConsole.Output("Record buffer already set, can't record\n");
        return;
    }
    // The buffer starts at 1024 bytes and must be able to grow: the keyboard part of a single
    // frame already takes 4 * (4 + 768 + 3) = 3100.
    const int32_t index = Buffer_Create(1024, eBuffer_Grow, 1);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) return;
    Recorder.recordBuffer = index;
    Recorder.recording = true;
    Recorder.flags = flags;
    WriteHeader(*buffer);
    Recorder.framesProcessed = 0;
    Recorder.frameCount = 0;
    // Text present at the start is not recorded, only changes from here on. With 4 characters now
    // and 5 at the first frame, that frame stores 1 added character.
    Recorder.lastTextLength = IO_State().textLength;
}

void IO_RecordFrame()
{
    if (!Recorder.recording) {
        DebugConsole.Output("Not recording, can't record frame\n");
        return;
    }
    IBuffer* buffer = Buffer_GetByIndex(Recorder.recordBuffer);
    if (buffer == nullptr) {
        DebugConsole.Output("Unable to find RecordBuffer, can't record frame\n");
        return;
    }
    // Counted only once the buffer is found, so the total put into the header by IO_SaveRecording
    // matches the frames written.
    ++Recorder.frameCount;
    ++Recorder.framesProcessed;
    WriteFrame(*buffer);
}

void IO_SaveRecording(const char* fileName)
{
    Recorder.recording = false;
    IBuffer* buffer = Buffer_GetByIndex(Recorder.recordBuffer);
    if (buffer == nullptr) {
        DebugConsole.Output("Unable to find RecordBuffer, can't save recording\n");
        return;
    }
    // The write position doubles as the length of the recording. It is put aside, the position
    // goes back to overwrite the 4 placeholder bytes of the frame count, and then returns to the
    // end. Both moves must come before compression, which has to see the finished header.
    const uint32_t end = buffer->m_Position;
    buffer->Seek(0, Recorder.frameCountPosition);
    FrameBytes.clear();
    PutS32(FrameBytes, Recorder.frameCount);
    buffer->WriteBytes(FrameBytes.data(), 1, 4);
    buffer->Seek(0, static_cast<int>(end));
    int length = 0;
    uint8_t* packed = buffer->Compress(0, static_cast<int>(end), &length);
    if (packed == nullptr || length <= 0) {
        MemoryManager_Free(packed);
        DebugConsole.Output("Unable to Compress buffer\n");
        return;
    }
    const bool written = LoadSave_WriteSaveFile(fileName, packed, static_cast<size_t>(length));
    MemoryManager_Free(packed);
    if (!written) DebugConsole.Output("Unable to save input recording %s\n", fileName != nullptr ? fileName : "");
    Buffer_Free(Recorder.recordBuffer);
    Recorder.recordBuffer = -1;
}

void IO_LoadInputPlayback(InputRecorder& recorder, const char* fileName)
{
    const char* name = fileName != nullptr ? fileName : "";
    int32_t size = 0;
    char* bytes = LoadSave_ReadBundleFile(name, &size);
    // The bundle is tried first, so a file of the same name in the save area is read only when the
    // bundle has none.
    if (bytes == nullptr) bytes = LoadSave_ReadSaveFile(name, &size);
    if (bytes == nullptr) {
        DebugConsole.Output("Unable to load file unable to playback input %s\n", name);
        return;
    }
    IBuffer packed(bytes, size, eBuffer_Fixed, 1, true);
    packed.m_UsedSize = static_cast<uint32_t>(size);
    int length = 0;
    uint8_t* data = packed.Decompress(&length);
    if (recorder.playBuffer >= 0) Buffer_Free(recorder.playBuffer);
    recorder.playBuffer = -1;
    // Until a header has been read the data counts as empty, so a refused
    // file ends its playback at the first frame.
    recorder.playbackSize = 0;
    if (data == nullptr) {
        DebugConsole.Output("Unable to decompress input playback %s\n", name);
        // This one-byte buffer gives IO_PlaybackFrame something to find. With playbackSize 0 the
        // first frame then takes the normal way out and posts the stop event.
        recorder.playBuffer = Buffer_Create(1, eBuffer_Fixed, 1);
        return;
    }
    recorder.playBuffer = Buffer_CreateFromMemory(data, length, true, eBuffer_Fixed, 1);
    IBuffer* buffer = Buffer_GetByIndex(recorder.playBuffer);
    if (buffer == nullptr) return;
    StreamReader in(*buffer, length);
    if (in.Left() < 4) {
        DebugConsole.Output("Input playback %s has no header\n", name);
        return;
    }
    const int32_t version = in.S32();
    if (version != InputRecorder_Version) {
        DebugConsole.Output("Version mismatch in input playback %d to %d \n", static_cast<int>(version),
                            static_cast<int>(InputRecorder_Version));
        return;
    }
    // The name must end inside the data, after the fixed fields.
    const int32_t nameStart = kHeaderFixedBytes;
    // One test covers the whole header: a NUL at byte 88 or later proves that the fixed fields
    // before it are there too, so the reads below need no checks and strlen stops inside the data.
    // The shortest header that passes is 89 bytes.
    if (length <= nameStart || std::memchr(buffer->m_pData + nameStart, 0, length - nameStart) == nullptr) {
        DebugConsole.Output("Input playback %s has a damaged header\n", name);
        return;
    }
    RandomState random{};
    random.seed = in.U32();
    random.index = in.U32();
    for (uint32_t& word : random.words) word = in.U32();
    // Done only after every header check, so a refused file leaves the random generator alone. It
    // happens at loading, not at IO_StartPlayback: numbers drawn between the two would shift the
    // replay.
    Random_RestoreState(random);
    in.S32(); // reserved
    // Used for the log line below only; playback ends by the amount of data left, not by this
    // count.
    recorder.frameCount = in.S32();
    // The flags of the file replace the recorder's, as they alone tell how its frames are laid
    // out.
    recorder.flags = in.S32();
    const char* stored = reinterpret_cast<const char*>(buffer->m_pData + buffer->m_Position);
    const size_t nameLength = std::strlen(stored);
    // The name of an earlier recording is freed before the new copy takes its place. The copy is
    // needed because the text in the buffer goes away with the buffer.
    MemoryManager_Free(recorder.name);
    recorder.name = static_cast<char*>(MemoryManager_Alloc(nameLength + 1, __FILE__, __LINE__, true));
    if (recorder.name != nullptr) std::memcpy(recorder.name, stored, nameLength + 1);
    // Steps over the name and its NUL, which leaves the position on the first frame, where
    // IO_PlaybackFrame expects it.
    buffer->m_Position += static_cast<uint32_t>(nameLength + 1);
    recorder.playbackSize = length;
    recorder.framesProcessed = 0;
    DebugConsole.Output("Found input playback of %d frames \n", static_cast<int>(recorder.frameCount));
}

void IO_StartPlayback()
{
    if (Recorder.playing) {
        DebugConsole.Output("Input already playing back\n");
        return;
    }
    if (Recorder.recording) {
        DebugConsole.Output("Input already recording, can't playback\n");
        return;
    }
    // Does not rewind: playback goes on from the buffer's position, which a load leaves at the
    // first frame.
    Recorder.playing = true;
}

void IO_PlaybackFrame()
{
    if (Recorder.recording) {
        DebugConsole.Output("Recording, can't playback frame\n");
        return;
    }
    IBuffer* buffer = Buffer_GetByIndex(Recorder.playBuffer);
    if (buffer == nullptr) {
        DebugConsole.Output("Unable to find PlayBuffer, can't playback frame\n");
        return;
    }
    // Compared in 64 bits so that the right side may be negative: for a refused file it is 0 - 16
    // = -16, and position 0 is already past it. A last frame of one 84-byte device block still
    // plays, as 84 bytes are more than the margin.
    if (static_cast<int64_t>(buffer->m_Position) >= static_cast<int64_t>(Recorder.playbackSize) - kEndMargin) {
        DebugConsole.Output("Ending playback as we have reached the end of the buffer %d\n",
                            static_cast<int>(Recorder.playbackSize));
        StopPlayback();
        return;
    }
    // Counted before the check, so the message about a damaged frame numbers frames from 1.
    ++Recorder.framesProcessed;
    StreamReader in(*buffer, Recorder.playbackSize);
    if (!FrameFits(*buffer, in)) {
        StopDamaged(Recorder.framesProcessed);
        return;
    }
    ReadFrame(in);
}

void IO_RecorderFrame()
{
    // At most one of the two runs per frame. At rest neither does, which keeps their messages
    // about a wrong state out of the log.
    if (Recorder.recording) {
        IO_RecordFrame();
    } else if (Recorder.playing) {
        IO_PlaybackFrame();
    }
}

void IO_ResetRecorder()
{
    // The buffers and the name have to go before the assignment below, which overwrites the only
    // record of them.
    if (Recorder.recordBuffer >= 0) Buffer_Free(Recorder.recordBuffer);
    FreePlayBuffer();
    MemoryManager_Free(Recorder.name);
    Recorder = InputRecorder{};
}

bool IO_RecorderAtRest()
{
    // Compares every field with its starting value in InputRecorder. A new field there needs its
    // own test here, or a recorder that still holds something counts as being at rest.
    const InputRecorder& r = Recorder;
    return r.name == nullptr && r.recordBuffer == -1 && r.playBuffer == -1 && r.frameCount == 0 &&
           r.frameCountPosition == 0 && r.playbackSize == 0 && r.flags == 0 && r.framesProcessed == 0 &&
           r.lastTextLength == 0 && !r.playing && !r.recording;
}

void InputRecorder_RegisterFunctions()
{
    Function_Add("debug_input_record", F_DebugInputRecord, 1, true);
    Function_Add("debug_input_save", F_DebugInputSave, 1, true);
    Function_Add("debug_input_playback", F_DebugInputPlayback, 1, true);
}
