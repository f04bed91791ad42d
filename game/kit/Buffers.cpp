#include "game/kit/Buffers.h"

#include "engine/Files/Buffer/Buffer_Functions.h"
#include "game/kit/Calls.h"

namespace kit {

namespace buffers {

const Builtin buffer_read{"buffer_read"};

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

} // namespace kit
