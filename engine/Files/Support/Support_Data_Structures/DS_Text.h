#pragma once
// The text form of the containers: the bytes of a little-endian record as
// hexadecimal, two upper-case digits per byte, nothing else. Scripts keep
// these texts anywhere (files, INI entries), so the readers take every
// layout older games wrote and treat the text as hostile:
//
//   stack    101..103  u32 count; count values, bottom first
//   queue    201..203  u32 tail; u32 head; u32 capacity; capacity values
//                      (every storage slot)
//   list     301..303  u32 count; count values
//   map      401..403  u32 count; count (key value, value value) pairs in
//                      iteration order
//   priority 501..503  u32 count; count priorities; count values
//   grid     601..603  u32 width; u32 height; the cells column by column
//
// Writers use the versions ending in 3 and the current value layout. A
// value record is a u32 kind code (the low 24 bits of the kind word; nested
// container marks are not written) and then: number and bool an f64; string
// a u32 length and the bytes; array a u32 count and that many records;
// pointer, int64 and ref the 64-bit payload; int32 a u32; undefined nothing.
// Other kinds write their kind code alone, with a line on the debug output.
//
// Reading past the end of the bytes gives 0 (and no text), so a text cut
// short yields zeros. What a hostile text could turn into a fault is refused
// before anything is allocated: a count that more records claim than the
// bytes left could hold (each record takes at least 4), a string length of
// 2^31 or more, queue indexes outside 0 <= head <= tail <= capacity, arrays
// nested deeper than DS_TEXT_MAX_ARRAY_DEPTH, and malformed fields of the
// older map text. A refused text empties the container and the read gives
// false; an unknown version gives false and changes nothing (a map is
// emptied before its text is looked at).

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

struct SupportStream;

// Value layouts a reader may use: the oldest, older and current ones (the
// last digit of the version) and the legacy one a caller may ask for (kind,
// number and string, always all three).
enum DsValueLayout : int32_t {
    DS_LAYOUT_OLDEST = 1,
    DS_LAYOUT_OLDER = 2,
    DS_LAYOUT_CURRENT = 3,
    DS_LAYOUT_LEGACY = 4,
};

constexpr uint32_t DS_TEXT_STACK = 100;
constexpr uint32_t DS_TEXT_QUEUE = 200;
constexpr uint32_t DS_TEXT_LIST = 300;
constexpr uint32_t DS_TEXT_MAP = 400;
constexpr uint32_t DS_TEXT_PRIORITY = 500;
constexpr uint32_t DS_TEXT_GRID = 600;

constexpr int32_t DS_TEXT_MAX_ARRAY_DEPTH = 128;

// Appends one value record in the current layout. Arrays that contain
// themselves or lie deeper than DS_TEXT_MAX_ARRAY_DEPTH are written as
// undefined, with a line on the debug output.
void WriteValue(SupportStream* stream, const RValue& value);

// Reads one value record at the stream's position into value (which holds
// nothing). False when the record is refused (value then undefined).
bool ReadValue(RValue* value, SupportStream* stream, int32_t layout);
