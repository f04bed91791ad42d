// A growable little-endian byte stream with one position shared by reading and
// writing. The data structures use it for their hex text forms; sprite data
// uses ZDecompressStream to inflate length-prefixed zlib blocks.
//
// Values are little-endian: 32-bit and 64-bit integers, doubles as their bit
// pattern, strings as a 32-bit length followed by that many bytes (no NUL).
//
// Invariant kept by every operation: 0 <= position <= size. Reads never go past
// size; a fixed-size read with too few bytes left gives 0 and does not move.
// A stream belongs to one thread at a time.
#pragma once

#include <cstdint>

struct SupportStream {
  // True when buffer belongs to someone else: Free leaves it alone, and a
  // write that must grow moves the bytes into a buffer of the stream's own.
  bool borrowed = false;
  // Size of buffer in bytes. For a stream filled by writing this is the
  // capacity, which may exceed what was written.
  int64_t size = 0;
  // Read and write position; while writing, the number of bytes written.
  int64_t position = 0;
  // From the memory manager; grown parts are cleared to zero.
  uint8_t* buffer = nullptr;

  // Not borrowed, position 0, a cleared buffer of `bytes` bytes (none for 0 or
  // less). Does not free an earlier buffer.
  void Init(int bytes);
  // Unless borrowed: frees the buffer; buffer null, size 0, position 0.
  void Free();
  // The low 32 bits of size.
  int GetSize() const;
  // origin 0: from the start, 1: from the position, 2: from the end; any other
  // origin leaves the position. The result is kept inside 0..size. Returns the
  // new position.
  int Seek(int offset, int16_t origin);

  // Copies min(n, size - position) bytes and advances; returns the count
  // (0 for a null destination or nothing left).
  int ReadBytes(void* destination, int n);
  uint32_t ReadInt32();
  int64_t ReadInt64();
  double ReadDouble();
  // *out receives null for a length of 0, else a new memory-manager text
  // holding the bytes that remain of the string, NUL-terminated. A length word
  // cut short by the end counts its missing high bytes as 0.
  void ReadString(char** out);

  // Grows as needed (to max(2 * size, position + n)) and copies n bytes.
  // Returns n, or 0 for n <= 0, a null source or a failed growth.
  int WriteBytes(const void* source, int n);
  void WriteInt32(uint32_t value);
  void WriteInt64(int64_t value);
  void WriteDouble(double value);
  // Length word (0 for null) and then the bytes.
  void WriteString(const char* text);

  // *out receives null when nothing was written (position 0), else a new
  // memory-manager text with the first `position` bytes as upper-case hex.
  void ToHex(char** out) const;
  // Replaces the contents with the bytes of the leading hex-digit pairs of
  // `text` (either case); position 0. An empty or null text changes nothing.
  void FromHex(const char* text);

  // Inflates zlib-format data from source's position into destination.
  // Returns 0 on success, else a negative zlib error (-3 when the input ends
  // before the stream does, -1 when the destination could not grow).
  static int Inflate(SupportStream* source, SupportStream* destination);
};

// Inflates the length-prefixed zlib block at the source's position (a length
// of 0, or fewer than 4 bytes left, means the whole source buffer). Returns a
// new stream at position 0, owned by the caller (Free it, then delete it), or
// null with a debug message when the data does not inflate.
SupportStream* ZDecompressStream(SupportStream* source);

// zlib's allocation hooks: memory-manager blocks, cleared. An error raised by
// the memory manager must not unwind through zlib's frames: when opaque is not
// null it is a std::exception_ptr* that receives the error, and the hook
// returns null (zlib then reports a memory error).
void* SupportStream_ZAlloc(void* opaque, unsigned int items, unsigned int size);
void SupportStream_ZFree(void* opaque, void* block);
