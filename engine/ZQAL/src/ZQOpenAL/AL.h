#pragma once
// The library's OpenAL-like layer: sources that play, buffers of sample data
// and the listener, addressed by integer names and parameter codes. Codes
// have their OpenAL 1.1 values; the library's own are marked.
//
// Every operation takes the current context's lock for its whole run, so the
// mixer thread never sees a half-made change. Failures never throw: they set
// the error that GetError hands out once.

#include <cstdint>

class MixerBus;
class BufferQueue;

// ---- errors ---------------------------------------------------------------------------
constexpr int32_t AL_NO_ERROR = 0;
constexpr int32_t AL_INVALID_NAME = 0xA001;
constexpr int32_t AL_INVALID_ENUM = 0xA002;
constexpr int32_t AL_INVALID_VALUE = 0xA003;
constexpr int32_t AL_INVALID_OPERATION = 0xA004;
constexpr int32_t AL_OUT_OF_MEMORY = 0xA005;

// ---- source states --------------------------------------------------------------------
constexpr int32_t AL_INITIAL = 0x1011;
constexpr int32_t AL_PLAYING = 0x1012;
constexpr int32_t AL_PAUSED = 0x1013;
constexpr int32_t AL_STOPPED = 0x1014;
constexpr int32_t AL_PENDING = 0x101A;  // the library's: waiting for data or its sync group
constexpr int32_t AL_STOPPING = 0x101B; // the library's: fading to silence

// ---- source types ---------------------------------------------------------------------
constexpr int32_t AL_STATIC = 0x1028;
constexpr int32_t AL_STREAMING = 0x1029;
constexpr int32_t AL_UNDETERMINED = 0x1030;

// ---- source and listener parameters ---------------------------------------------------
constexpr int32_t AL_SOURCE_RELATIVE = 0x0202;
constexpr int32_t AL_CONE_INNER_ANGLE = 0x1001;
constexpr int32_t AL_CONE_OUTER_ANGLE = 0x1002;
constexpr int32_t AL_PITCH = 0x1003;
constexpr int32_t AL_POSITION = 0x1004;
constexpr int32_t AL_DIRECTION = 0x1005;
constexpr int32_t AL_VELOCITY = 0x1006;
constexpr int32_t AL_LOOPING = 0x1007;
constexpr int32_t AL_BUFFER = 0x1009;
constexpr int32_t AL_GAIN = 0x100A;
constexpr int32_t AL_MIN_GAIN = 0x100D;
constexpr int32_t AL_MAX_GAIN = 0x100E;
constexpr int32_t AL_ORIENTATION = 0x100F;
constexpr int32_t AL_SOURCE_STATE = 0x1010;
constexpr int32_t AL_BUFFERS_QUEUED = 0x1015;
constexpr int32_t AL_BUFFERS_PROCESSED = 0x1016;
constexpr int32_t AL_LOOP_START = 0x1018;      // the library's: seconds, on the current buffer
constexpr int32_t AL_LOOP_END = 0x1019;        // the library's
constexpr int32_t AL_PENDING_STATE = 0x101C;   // the library's
constexpr int32_t AL_REFERENCE_DISTANCE = 0x1020;
constexpr int32_t AL_ROLLOFF_FACTOR = 0x1021;
constexpr int32_t AL_CONE_OUTER_GAIN = 0x1022;
constexpr int32_t AL_MAX_DISTANCE = 0x1023;
constexpr int32_t AL_SEC_OFFSET = 0x1024;
constexpr int32_t AL_SAMPLE_OFFSET = 0x1025;
constexpr int32_t AL_BYTE_OFFSET = 0x1026;
constexpr int32_t AL_SOURCE_TYPE = 0x1027;
constexpr int32_t AL_SOURCE_BUS = 0x102A;          // the library's: pointer
constexpr int32_t AL_SOURCE_BUFFER_QUEUE = 0x102B; // the library's: pointer
constexpr int32_t AL_SYNC_MASTER = 0x102C;         // the library's
constexpr int32_t AL_BUFFER_NOTIFICATIONS = 0x102D; // the library's
constexpr int32_t AL_DOPPLER_FACTOR = 0xC000;
constexpr int32_t AL_DISTANCE_MODEL = 0xD000;
constexpr int32_t AL_DIRECT = 0xE000; // the library's: no spatialisation

// ---- distance models --------------------------------------------------------------------
constexpr int32_t AL_NONE = 0;
constexpr int32_t AL_INVERSE_DISTANCE = 0xD001;
constexpr int32_t AL_INVERSE_DISTANCE_CLAMPED = 0xD002;
constexpr int32_t AL_LINEAR_DISTANCE = 0xD003;
constexpr int32_t AL_LINEAR_DISTANCE_CLAMPED = 0xD004;
constexpr int32_t AL_EXPONENT_DISTANCE = 0xD005;
constexpr int32_t AL_EXPONENT_DISTANCE_CLAMPED = 0xD006;
constexpr int32_t AL_INVERSE_DISTANCE_SCALED = 0xD007;  // the library's
constexpr int32_t AL_EXPONENT_DISTANCE_SCALED = 0xD008; // the library's

// ---- formats ------------------------------------------------------------------------------
constexpr int32_t AL_FORMAT_MONO8 = 0x1100;
constexpr int32_t AL_FORMAT_MONO16 = 0x1101;
constexpr int32_t AL_FORMAT_STEREO8 = 0x1102;
constexpr int32_t AL_FORMAT_STEREO16 = 0x1103;
constexpr int32_t AL_FORMAT_QUAD8 = 0x1204;
constexpr int32_t AL_FORMAT_QUAD16 = 0x1205;
constexpr int32_t AL_FORMAT_QUAD32 = 0x1206;
constexpr int32_t AL_FORMAT_51CHN8 = 0x120A;
constexpr int32_t AL_FORMAT_51CHN16 = 0x120B;
constexpr int32_t AL_FORMAT_51CHN32 = 0x120C;
constexpr int32_t AL_FORMAT_61CHN8 = 0x120D;
constexpr int32_t AL_FORMAT_61CHN16 = 0x120E;
constexpr int32_t AL_FORMAT_61CHN32 = 0x120F;
constexpr int32_t AL_FORMAT_71CHN8 = 0x1210;
constexpr int32_t AL_FORMAT_71CHN16 = 0x1211;
constexpr int32_t AL_FORMAT_71CHN32 = 0x1212;
constexpr int32_t AL_FORMAT_QUAD8_LOKI = 0x10004;
constexpr int32_t AL_FORMAT_QUAD16_LOKI = 0x10005;
constexpr int32_t AL_FORMAT_MONO_FLOAT32 = 0x10010;
constexpr int32_t AL_FORMAT_STEREO_FLOAT32 = 0x10011;
constexpr int32_t AL_FORMAT_MONO_DOUBLE = 0x10012;
constexpr int32_t AL_FORMAT_STEREO_DOUBLE = 0x10013;

namespace ZQOpenAL {

// Channels and bytes per sample of a format code; 0 for an unknown code.
int32_t BufferFormatChannels(int32_t format);
int32_t BufferFormatBytes(int32_t format);

// The process-wide last error, cleared by reading it (any thread).
int32_t GetError();
const char* GetErrorName(int32_t code);

void SetDistanceModel(int32_t model);

// ---- sources ----------------------------------------------------------------------------
void GenSources(int32_t count, uint32_t* names);
void DeleteSources(int32_t count, const uint32_t* names);

void SourceSetFloat(uint32_t name, int32_t code, float value);
void SourceSetInt(uint32_t name, int32_t code, int32_t value);
void SourceSet3Float(uint32_t name, int32_t code, float x, float y, float z);
void SourceSetDouble(uint32_t name, int32_t code, double value);
void SourceSetPointer(uint32_t name, int32_t code, void* value);
void SourceGetFloat(uint32_t name, int32_t code, float* value);
void SourceGetInt(uint32_t name, int32_t code, int32_t* value);
void SourceSetListenerMask(uint32_t name, int32_t mask);
// The listener bits a source takes when it is played.
void ContextSetListenerMask(int32_t mask);
// Drops the source's entries from the list of stopped sources the mixer hands
// to the end-of-playback registry: for a stop the caller has reported itself.
void SourceForgetStopped(uint32_t name);

void SourcePlay(uint32_t name);
void SourcePlayList(int32_t count, const uint32_t* names);
void SourcePause(uint32_t name);
void SourcePauseList(int32_t count, const uint32_t* names);
void SourceStop(uint32_t name);
void SourceStopList(int32_t count, const uint32_t* names);
// *stopped becomes 1 when the source stopped at once, 0 when it fades; other
// states leave it as the caller set it.
void SourceFadeStop(uint32_t name, uint8_t* stopped);
void SourceFadeStopList(int32_t count, const uint32_t* names, uint8_t* stopped);
void SourceFlushQueue(uint32_t name);
void SourceQueueBuffers(uint32_t name, int32_t count, const uint32_t* buffers);

// ---- buffers ----------------------------------------------------------------------------
void GenBuffers(int32_t count, uint32_t* names);
void DeleteBuffers(int32_t count, const uint32_t* names);
bool IsBuffer(uint32_t name);
// The data is not copied: it must outlive the buffer (or be handed over
// with BufferTakeOwnership).
void BufferData(uint32_t name, int32_t format, const void* data, int32_t size, int32_t frequency);
void BufferSetLabel(uint32_t name, const char* label);
void BufferTakeOwnership(uint32_t name);

// ---- listener ---------------------------------------------------------------------------
void ListenerSet3Float(int32_t code, float x, float y, float z);
void ListenerSetFloat(int32_t code, float value);
void ListenerSetVector(int32_t code, const float* values);

} // namespace ZQOpenAL
