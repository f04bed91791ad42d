#pragma once
// Reads a run of typed values from a buffer and remembers whether any read
// failed, so a reader can check the whole record once at its end. After a
// failure every further read gives 0 (a null text). Main thread only.

#include <cstdint>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/RValue.h"

class BufferReader {
public:
    explicit BufferReader(IBuffer* buffer) : buffer_(buffer) { value_.kind = KIND_UNDEFINED; }
    ~BufferReader() { value_.Free(); }
    BufferReader(const BufferReader&) = delete;
    BufferReader& operator=(const BufferReader&) = delete;

    bool Ok() const { return ok_; }

    int32_t S32() { return Number(eBuffer_S32) ? static_cast<int32_t>(value_.v32) : 0; }
    int32_t S16() { return Number(eBuffer_S16) ? static_cast<int32_t>(value_.v32) : 0; }
    double F64() { return Number(eBuffer_F64) ? value_.val : 0.0; }
    uint32_t U32() { return Number(eBuffer_U32) ? static_cast<uint32_t>(value_.v64) : 0; }
    float F32() { return Number(eBuffer_F32) ? static_cast<float>(value_.val) : 0.0f; }
    // A new memory-manager copy of the next text, or null.
    char* String()
    {
        if (!ok_) return nullptr;
        char* text = buffer_ != nullptr ? buffer_->ReadString() : nullptr;
        if (text == nullptr) ok_ = false;
        return text;
    }

private:
    bool Number(int type)
    {
        if (!ok_ || buffer_ == nullptr || buffer_->Read(type, &value_) != BUFFER_OK) ok_ = false;
        return ok_;
    }

    IBuffer* buffer_;
    RValue value_{};
    bool ok_ = true;
};
