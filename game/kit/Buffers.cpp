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

} // namespace kit
