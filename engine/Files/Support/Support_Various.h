#pragma once
// Small services of the runtime core that many subsystems share: the
// microsecond clock and sleeping, environment variables, the folder part of a
// path, powers of two, 16-bit text to bytes, and a few one-line helpers.
// The CSV reader is in Csv.h and the text hashes in Hash_Murmur3.h.

#include <atomic>
#include <cstdint>

#include "engine/Files/Support/Hash_Murmur3.h"

class CDS_Grid;
struct RValue;

// ---- clock -----------------------------------------------------------------

// Reads the monotonic counter's frequency and start count. Start-up calls it
// once, before other threads exist; until then the clock counts from the
// counter's own origin.
void Timing_Init();

// Microseconds since Timing_Init: (counter - start) x 1,000,000 / frequency,
// with the product taken wide enough that it never overflows; without a
// counter, the millisecond tick count x 1000 - start count.
int64_t Timing_GetMicroseconds();

// Counter ticks per second (0 when the machine has no counter), the counter's
// value at Timing_Init, and the copy of it that seeds `randomise`.
int64_t Timing_GetFrequency();
int64_t Timing_GetStartCount();
int64_t Timing_GetSeedCount();

// ---- sleeping --------------------------------------------------------------

// Milliseconds that a precise sleep leaves to the spin at its end; 10 at start.
// The frame timing sets it from "-sleepmargin", the "SleepMargin" option and
// display_set_sleep_margin. A negative margin counts as 0.
extern std::atomic<int32_t> Timing_SleepMargin;

constexpr int64_t Timing_MaxSleepMicroseconds = 3000000;

// What Timing_Sleep does with a request: the duration after clamping (0 means
// return at once), and for precise sleeps the whole milliseconds handed to the
// system before the spin.
struct TimingSleepPlan {
    int64_t micros;
    int64_t timerMillis;
};
TimingSleepPlan Timing_PlanSleep(int64_t micros, bool precise, int32_t marginMillis);

// Sleeps the calling thread. micros <= 0 returns at once; more than three
// seconds sleeps three seconds. Plain: one system sleep. Precise: the part
// beyond the sleep margin is slept, the rest is a busy wait on the clock,
// which also ends should the clock read earlier than the start.
void Timing_Sleep(int64_t micros, bool precise);
void Timing_SleepWrapper(int64_t micros, bool precise);

// ---- environment and paths ---------------------------------------------------

// A new memory-manager copy of the variable's value (UTF-8), or null when it
// is not set. The caller frees it with MemoryManager_Free.
char* Env_GetUTF8(const char* name);

// A new memory-manager text holding the part of path before its last '/' or
// '\', with that separator when keepSeparator is set; an empty text when the
// path has none (or when the only separator is the first byte and is not
// kept). A null path gives an empty text. The caller frees it.
char* Path_GetDirectory(const char* path, bool keepSeparator);

// ---- numbers and text --------------------------------------------------------

// The smallest power of two >= n: 0 for 0, and 0 for values above 2^31.
uint32_t NextPowerOfTwo(uint32_t n);

// A new memory-manager byte text of the NUL-terminated 16-bit text: byte i is
// the low byte of unit i. Null gives null. The caller frees it.
char* Text_WideToNarrow(const char16_t* text);

// The platform query of the buffer copy built-ins: never true here.
bool Stub_ReturnFalse();


// ---- grid cells ----------------------------------------------------------------

// Stores a copy of text as a new string value in cell (column, row) of grid,
// releasing the cell's old value first; nothing when grid or text is null or
// the cell is outside the grid. The store runs with the grid's collector
// proxy on the collector's root stack.
void DsGrid_SetCellText(CDS_Grid* grid, int column, int row, const char* text);

// Copies src into the released cell dst: a string body gains a reference, an
// array body gains a reference and passes the write barrier with the current
// root owner, a struct passes the write barrier, other kinds are bit copies.
void RValue_CopyIntoCell(RValue* dst, const RValue* src);
