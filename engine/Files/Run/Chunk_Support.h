#pragma once
// Little helpers shared by the chunk readers: little-endian loads and error
// texts of the form "TAG chunk at offset N: ...", where N is the image offset
// of the faulty field.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Run/Form.h"

inline uint16_t Chunk_LoadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t Chunk_LoadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline void Chunk_StoreU32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint64_t Chunk_LoadU64(const uint8_t* p)
{
    return uint64_t{Chunk_LoadU32(p)} | uint64_t{Chunk_LoadU32(p + 4)} << 32;
}

inline float Chunk_LoadF32(const uint8_t* p)
{
    const uint32_t bits = Chunk_LoadU32(p);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double Chunk_LoadF64(const uint8_t* p)
{
    const uint64_t bits = Chunk_LoadU64(p);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Sets the error to the formatted text as it stands (for readers whose texts
// carry their own place) and returns false.
bool Chunk_FailBare(std::string* error, const char* format, ...) LH_PRINTF_FORMAT(2, 3);

// Sets the error to "TAG chunk at offset <at>: <formatted>" and returns false.
bool Chunk_Fail(std::string* error, const FormChunk& chunk, uint64_t at, const char* format, ...)
    LH_PRINTF_FORMAT(4, 5);

// The text at a string offset of a chunk field: "" for 0, else the
// NUL-terminated text inside the image. False (with the error set) when the
// offset does not lead to a text.
bool Chunk_Text(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what, uint32_t offset,
                const char** out);

// True when [imageOffset, imageOffset + length) lies inside the chunk's payload.
inline bool Chunk_Contains(const FormChunk& chunk, uint64_t imageOffset, uint64_t length)
{
    return imageOffset >= chunk.offset && imageOffset - chunk.offset <= chunk.size &&
           length <= chunk.size - (imageOffset - chunk.offset);
}

// The record of length bytes at an image offset found in a chunk field
// (fieldAt names the field in the error): its bytes inside the chunk's
// payload. False (with the error set) when it does not lie inside the chunk;
// an offset of 0 is refused too.
bool Chunk_Record(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what, uint32_t offset,
                  uint64_t length, const uint8_t** out);

// A list {u32 count; count x entryBytes} at an image offset inside the chunk:
// its count and first entry. False (with the error set) when the count or
// the entries run past the chunk.
bool Chunk_List(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what, uint32_t offset,
                uint64_t entryBytes, uint32_t* count, const uint8_t** entries);

// The payload's leading table: a u32 count, then count u32 record offsets.
// False (with the error set) when the payload is too short for either.
bool Chunk_OffsetTable(std::string* error, const FormChunk& chunk, const char* what, uint32_t* count);

// A payload that is a list of code units: u32 count, then count x i32 code
// indices, none negative. codeCount >= 0 also refuses indices at or past it
// (-1 when the number of code units is not known yet). False with an error
// "TAG chunk: ..." naming the payload offset of the first fault.
bool Chunk_ReadCodeIndexList(const char* tag, const uint8_t* payload, uint32_t size, int32_t codeCount,
                             std::vector<int32_t>* out, std::string* error);
