#pragma once
// Writes a run of typed values into a buffer and remembers whether any write
// was refused, so a writer can check the whole record once at its end. After
// a refusal further writes are skipped. Main thread only.

#include <cstdint>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/RValue.h"

class BufferWriter {
public:
    explicit BufferWriter(IBuffer* buffer) : buffer_(buffer) {}

    bool Ok() const { return ok_; }

    void S16(int32_t value) { Int32(eBuffer_S16, value); }
    void S32(int32_t value) { Int32(eBuffer_S32, value); }
    void Bool(bool value) { Int32(eBuffer_S32, value ? 1 : 0); }
    void U32(uint32_t value)
    {
        RValue item{};
        item.InitInt64(value);
        Put(eBuffer_U32, item);
    }
    void F32(float value) { Real(eBuffer_F32, value); }
    void F64(double value) { Real(eBuffer_F64, value); }
    // An absent text is written as the empty one.
    void String(const char* text)
    {
        if (ok_ && buffer_->WriteString(text != nullptr ? text : "") != BUFFER_OK) ok_ = false;
    }

private:
    void Int32(int type, int32_t value)
    {
        RValue item{};
        item.InitInt32(value);
        Put(type, item);
    }
    void Real(int type, double value)
    {
        RValue item{};
        item.InitReal(value);
        Put(type, item);
    }
    void Put(int type, const RValue& item)
    {
        if (ok_ && buffer_->Write(type, &item) != BUFFER_OK) ok_ = false;
    }

    IBuffer* buffer_;
    bool ok_ = true;
};
