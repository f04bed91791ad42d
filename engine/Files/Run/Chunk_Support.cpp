#include "engine/Files/Run/Chunk_Support.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "engine/Files/Run/GameData.h"

bool Chunk_FailBare(std::string* error, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (error != nullptr) *error = text;
    return false;
}

bool Chunk_Fail(std::string* error, const FormChunk& chunk, uint64_t at, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (error != nullptr) {
        char prefix[64];
        std::snprintf(prefix, sizeof prefix, " chunk at offset %" PRIu64 ": ", at);
        *error = Form_TagText(chunk.tag) + prefix + text;
    }
    return false;
}

bool Chunk_Text(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what, uint32_t offset,
                const char** out)
{
    if (offset == 0) {
        *out = "";
        return true;
    }
    const char* text = GameData_TextAt(offset);
    if (text == nullptr) {
        return Chunk_Fail(error, chunk, fieldAt,
                          "%s offset %" PRIu32 " is not a terminated text inside the game data (%" PRIu64 " bytes)",
                          what, offset, GameData_Size());
    }
    *out = text;
    return true;
}
