#include "game/kit/Buffers.h"

#include "engine/Files/Buffer/Buffer_Functions.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "game/kit/Calls.h"

namespace kit {

namespace buffers {

const Builtin buffer_read{"buffer_read"};
const Builtin buffer_tell{"buffer_tell"};
const Builtin buffer_seek{"buffer_seek"};
const Builtin buffer_poke{"buffer_poke"};

// The live buffer a buffer handle names, or null for anything the built-ins
// are left to take (or refuse) themselves.
IBuffer* HandleBuffer(const Value& handle)
{
    const bool tagged = handle.v.Kind() == KIND_REF &&
                        static_cast<int32_t>(static_cast<uint64_t>(handle.v.v64) >> 32) == REFTYPE_BUFFER;
    return tagged ? Buffer_GetByIndex(handle.v.v32) : nullptr;
}

// A number argument the built-ins read as this very int32 (a whole number
// in range); anything else is theirs to read.
bool Whole32(const Value& n, int32_t* out)
{
    if (n.v.Kind() != KIND_NUMBER) return false;
    const double d = n.v.val;
    if (!(d >= INT32_MIN && d <= INT32_MAX) || d != static_cast<double>(static_cast<int32_t>(d))) return false;
    *out = static_cast<int32_t>(d);
    return true;
}

} // namespace buffers

Value read_buffer(const Value& buffer, int32_t type)
{
    Value read;
    if (Buffer_HandleRead(buffer.v, type, &read.v)) [[likely]] return read;
    return buffers::buffer_read(buffer, type);
}

int64_t read_byte(const Value& buffer)
{
    int64_t byte = 0;
    if (Buffer_HandleReadByte(buffer.v, &byte)) [[likely]] return byte;
    return read_buffer(buffer, 1).Int64();
}

Value tell_buffer(const Value& buffer)
{
    if (IBuffer* b = buffers::HandleBuffer(buffer)) [[likely]] return Value(static_cast<double>(b->m_Position));
    return buffers::buffer_tell(buffer);
}

Value seek_buffer(const Value& buffer, int32_t base, const Value& offset)
{
    IBuffer* b = buffers::HandleBuffer(buffer);
    int32_t at = 0;
    if (b != nullptr && buffers::Whole32(offset, &at)) [[likely]] return Value(static_cast<double>(b->Seek(base, at)));
    return buffers::buffer_seek(buffer, base, offset);
}

void poke_buffer(const Value& buffer, const Value& offset, int32_t type, const Value& value)
{
    IBuffer* b = buffers::HandleBuffer(buffer);
    int32_t at = 0;
    if (b != nullptr && buffers::Whole32(offset, &at)) [[likely]] {
        b->Poke(at, type, &value.v);
        return;
    }
    buffers::buffer_poke(buffer, offset, type, value);
}

} // namespace kit
