// What the link collects between two update requests: the frame-rate
// samples, the message queue and the captured console output.

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_Reply.h"

namespace {

// The type is held as 32 bits, but Debug_WriteMessages sends only its low 16.
struct QueuedMessage {
    uint32_t type;
    std::string text;
};

// Producers may run on the keep-alive thread's side of a dialog as well as
// on the main thread, so the queue and the output take turns.
std::mutex QueueMutex;
std::vector<float> Samples;
std::vector<QueuedMessage> Messages;
bool Overflow = false;
std::string Output;
bool Capture = false;

} // namespace

void Debug_AddFrameRateSample(float rate)
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    // Reserves room for all 128 samples once, so later additions do not allocate. Writing the
    // samples out keeps the storage; after Debug_ResetQueues the next sample reserves it again.
    if (Samples.capacity() == 0) Samples.reserve(Debug_SampleCapacity);
    if (static_cast<int32_t>(Samples.size()) >= Debug_SampleCapacity) return;
    Samples.push_back(rate);
}

void Debug_QueueMessage(int32_t type, const char* text)
{
    if (text == nullptr) text = "";
    // strnlen stops after 511 bytes, so a very long text is not read to its end just to be cut.
    Debug_QueueMessage(type, text, strnlen(text, Debug_MessageTextLimit));
}

void Debug_QueueMessage(int32_t type, const char* text, size_t length)
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    // The oldest messages are the ones kept: with 4096 waiting, a new one only sets the flag.
    if (static_cast<int32_t>(Messages.size()) >= Debug_MessageLimit) {
        Overflow = true;
        return;
    }
    // Without this, a null text with a length would make the string read past the end of the empty
    // literal.
    if (text == nullptr) length = 0;
    length = std::min(length, static_cast<size_t>(Debug_MessageTextLimit));
    Messages.push_back(QueuedMessage{static_cast<uint32_t>(type), std::string(text != nullptr ? text : "", length)});
}

// Does not look at the capture switch; the caller asks Debug_CaptureOutputOn first.
void Debug_CaptureOutput(const char* line)
{
    if (line == nullptr) return;
    std::lock_guard<std::mutex> lock(QueueMutex);
    const size_t length = std::strlen(line);
    // Lines go in whole or not at all: with 32,760 characters held, a line of 6 just fits and one
    // of 7 is dropped, though a shorter line may still follow it.
    if (Output.size() + length > static_cast<size_t>(Debug_OutputLimit)) return;
    Output.append(line, length);
}

bool Debug_CaptureOutputOn() { return Capture; }
void Debug_SetCaptureOutput(bool on) { Capture = on; }

// The lock covers both the writing and the clearing, so a sample added from another thread cannot
// fall between them and be lost unsent.
void Debug_WriteSamples(IBuffer* reply)
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    DebugReply_U32(reply, static_cast<uint32_t>(Samples.size()));
    for (float sample : Samples) DebugReply_F32(reply, sample);
    Samples.clear();
}

void Debug_WriteMessages(IBuffer* reply)
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    // The queue limit of 4096 keeps this count well within 16 bits.
    DebugReply_U16(reply, static_cast<uint16_t>(Messages.size()));
    for (const QueuedMessage& message : Messages) {
        DebugReply_U16(reply, static_cast<uint16_t>(message.type));
        DebugReply_Text(reply, message.text.c_str());
    }
    Messages.clear();
    // The flag covers the time since the last write, so whoever reports it has to read it before
    // this call.
    Overflow = false;
}

void Debug_WriteOutput(IBuffer* reply)
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    DebugReply_Text(reply, Output.c_str());
    Output.clear();
}

int32_t Debug_QueuedMessageCount()
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    return static_cast<int32_t>(Messages.size());
}

bool Debug_QueueOverflowed()
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    return Overflow;
}

int32_t Debug_SampleCount()
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    return static_cast<int32_t>(Samples.size());
}

// Swapping with empty temporaries gives the memory back, which clear() would keep.
void Debug_ResetQueues()
{
    std::lock_guard<std::mutex> lock(QueueMutex);
    std::vector<float>().swap(Samples);
    std::vector<QueuedMessage>().swap(Messages);
    Overflow = false;
    std::string().swap(Output);
    Capture = false;
}
