/*
 * Keeps a byte buffer with one cursor and builds number fields, text fields, hex text and zlib
 * inflation on it. Reads measure what is left through Remaining; writes go through WriteBytes and
 * so through MakeRoom, which grows the buffer. Because reading and writing share the position, a
 * stream that was just written has to be moved back before its bytes can be read.
 * ZDecompressStream lays a borrowed view over the compressed bytes, and Inflate pumps that view
 * through zlib into a new stream for the caller.
 */
#include "engine/Files/Support/Support_Stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kInflateChunk = 16384;

// Bytes that can be read at the position. Written defensively because the
// fields are public: a position outside 0..size reads nothing.
int64_t Remaining(const SupportStream& s) {
  if (s.buffer == nullptr || s.position < 0 || s.position >= s.size) return 0;
  return s.size - s.position;
}

// Makes room for n more bytes at the position: the new size is
// max(2 * size, position + n), the new part cleared. A borrowed buffer is never
// resized in place (it is not ours); its bytes move into a buffer of our own.
bool MakeRoom(SupportStream& s, int64_t n) {
  if (s.position < 0) s.position = 0;
  if (s.size - s.position >= n) return true;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // Both candidates are capped before the arithmetic, because signed overflow is undefined. A full
  // 100-byte buffer that needs 4 more bytes grows to 200; one that needs 300 more grows to 400.
  const int64_t doubled = s.size > kMax / 2 ? kMax : s.size * 2;
  const int64_t wanted = s.position > kMax - n ? kMax : s.position + n;
  const int64_t newSize = std::max(doubled, wanted);
  uint8_t* grown = nullptr;
  if (s.borrowed || s.buffer == nullptr) {
    grown = static_cast<uint8_t*>(
        MemoryManager_Alloc(static_cast<uint64_t>(newSize), __FILE__, __LINE__, true));
    if (grown == nullptr) return false;
    if (s.buffer != nullptr && s.size > 0) std::memcpy(grown, s.buffer, static_cast<size_t>(s.size));
    s.borrowed = false;
  } else {
    grown = static_cast<uint8_t*>(
        MemoryManager_Realloc(s.buffer, static_cast<uint64_t>(newSize), __FILE__, __LINE__, true));
    if (grown == nullptr) return false;
  }
  // The fields change only after the null checks, so a failed growth leaves the stream naming its
  // old buffer and size.
  s.buffer = grown;
  s.size = newSize;
  return true;
}

template <int N>
uint64_t ReadLittleEndian(SupportStream& s) {
  if (Remaining(s) < N) return 0;
  uint64_t value = 0;
  // Goes from the highest byte down, so the result does not depend on the host's byte order: 34 12
  // 00 00 gives 0x1234.
  for (int i = N - 1; i >= 0; --i) value = (value << 8) | s.buffer[s.position + i];
  s.position += N;
  return value;
}

template <int N>
void WriteLittleEndian(SupportStream& s, uint64_t value) {
  uint8_t bytes[N];
  for (int i = 0; i < N; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  // The field goes out in one call, so a failed growth drops it whole instead of leaving half a
  // number.
  s.WriteBytes(bytes, N);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // The terminator also lands here, which is what stops FromHex at the end of its text.
  return -1;
}

// The stream has no destructor, so its buffer has to be freed before the object is deleted.
struct StreamDeleter {
  void operator()(SupportStream* s) const {
    s->Free();
    delete s;
  }
};

}  // namespace

void SupportStream::Init(int bytes) {
  borrowed = false;
  position = 0;
  size = 0;
  buffer = nullptr;
  if (bytes <= 0) return;
  buffer = static_cast<uint8_t*>(
      MemoryManager_Alloc(static_cast<uint64_t>(bytes), __FILE__, __LINE__, true));
  // The size is set only with a buffer in hand; after a failed allocation the stream is merely
  // empty, and a later write can still grow it.
  if (buffer != nullptr) size = bytes;
}

void SupportStream::Free() {
  // A borrowed stream keeps its pointer, size and position too, so a caller that wants it emptied
  // must reset them itself, as FromHex does.
  if (borrowed) return;
  MemoryManager_Free(buffer);
  buffer = nullptr;
  size = 0;
  position = 0;
}

int SupportStream::GetSize() const { return static_cast<int>(size); }

int SupportStream::Seek(int offset, int16_t origin) {
  // Targets are formed in 64 bits and then clamped. With size 10 and position 4, an offset of -6
  // from the position gives 0, and 5 from the end gives 10.
  int64_t target = position;
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = position + offset; break;
    case 2: target = size + offset; break;
    default: break;
  }
  // Reads and writes index the buffer at the position, so it never leaves it.
  position = std::clamp<int64_t>(target, 0, std::max<int64_t>(size, 0));
  return static_cast<int>(position);
}

int SupportStream::ReadBytes(void* destination, int n) {
  if (destination == nullptr || n <= 0) return 0;
  // A short read delivers what is left, whereas ReadLittleEndian refuses it. ReadString depends on
  // this for a truncated length word.
  const int64_t count = std::min<int64_t>(n, Remaining(*this));
  if (count <= 0) return 0;
  std::memcpy(destination, buffer + position, static_cast<size_t>(count));
  position += count;
  return static_cast<int>(count);
}

uint32_t SupportStream::ReadInt32() { return static_cast<uint32_t>(ReadLittleEndian<4>(*this)); }

int64_t SupportStream::ReadInt64() { return static_cast<int64_t>(ReadLittleEndian<8>(*this)); }

double SupportStream::ReadDouble() {
  const uint64_t bits = ReadLittleEndian<8>(*this);
  double value;
  // Copying the bits avoids the aliasing rules that a pointer cast would break; a refused read
  // arrives as zero bits, which is 0.0.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void SupportStream::ReadString(char** out) {
  if (out != nullptr) *out = nullptr;
  // A length word cut short by the end keeps the bytes that are there.
  uint8_t word[4] = {0, 0, 0, 0};
  ReadBytes(word, 4);
  const uint32_t length = static_cast<uint32_t>(word[0]) | (static_cast<uint32_t>(word[1]) << 8) |
                          (static_cast<uint32_t>(word[2]) << 16) | (static_cast<uint32_t>(word[3]) << 24);
  if (length == 0) return;
  // The length comes from the data: allocate only for the bytes actually
  // there, never for what the length word claims.
  const int64_t count = std::min<int64_t>(length, Remaining(*this));
  if (out != nullptr) {
    // The extra byte is the terminator. Nothing below writes it, so the text relies on the block
    // arriving cleared.
    char* text = static_cast<char*>(
        MemoryManager_Alloc(static_cast<uint64_t>(count) + 1, __FILE__, __LINE__, true));
    if (text == nullptr) return;
    if (count > 0) std::memcpy(text, buffer + position, static_cast<size_t>(count));
    *out = text;
  }
  // This also runs for a null out, which makes such a call a way to skip a string.
  position += count;
}

int SupportStream::WriteBytes(const void* source, int n) {
  if (source == nullptr || n <= 0) return 0;
  if (!MakeRoom(*this, n)) return 0;
  std::memcpy(buffer + position, source, static_cast<size_t>(n));
  position += n;
  return n;
}

void SupportStream::WriteInt32(uint32_t value) { WriteLittleEndian<4>(*this, value); }

void SupportStream::WriteInt64(int64_t value) { WriteLittleEndian<8>(*this, static_cast<uint64_t>(value)); }

void SupportStream::WriteDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLittleEndian<8>(*this, bits);
}

void SupportStream::WriteString(const char* text) {
  // The length word and the bytes written must agree, so a text longer than
  // one write can take is cut to that many bytes.
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  const int count = static_cast<int>(std::min<size_t>(length, std::numeric_limits<int>::max()));
  WriteInt32(static_cast<uint32_t>(count));
  if (count > 0) WriteBytes(text, count);
}

void SupportStream::ToHex(char** out) const {
  if (out == nullptr) return;
  *out = nullptr;
  // The position counts the bytes written, while size is capacity: 12 bytes written into a 64-byte
  // buffer give 24 digits.
  const int64_t count = buffer != nullptr ? std::min(position, size) : 0;
  if (count <= 0) return;
  char* text = static_cast<char*>(
      MemoryManager_Alloc(static_cast<uint64_t>(count) * 2 + 1, __FILE__, __LINE__, true));
  if (text == nullptr) return;
  static const char kDigits[] = "0123456789ABCDEF";
  for (int64_t i = 0; i < count; ++i) {
    text[2 * i] = kDigits[buffer[i] >> 4];
    text[2 * i + 1] = kDigits[buffer[i] & 15];
  }
  text[2 * count] = '\0';
  *out = text;
}

void SupportStream::FromHex(const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  // Whole leading pairs only; a pair's second character is checked before the
  // next pair is looked at, so the scan never passes the terminator.
  size_t pairs = 0;
  while (HexDigitValue(text[2 * pairs]) >= 0 && HexDigitValue(text[2 * pairs + 1]) >= 0) ++pairs;

  if (pairs == 0) {
    // A text that is not empty but starts with no valid pair empties the stream. Free does nothing
    // for a borrowed buffer, so the fields are also reset by hand, letting go of the owner's bytes
    // without freeing them.
    Free();
    borrowed = false;
    buffer = nullptr;
    size = 0;
    position = 0;
    return;
  }
  uint8_t* bytes = nullptr;
  if (borrowed || buffer == nullptr) {
    bytes = static_cast<uint8_t*>(MemoryManager_Alloc(pairs, __FILE__, __LINE__, true));
  } else {
    bytes = static_cast<uint8_t*>(MemoryManager_Realloc(buffer, pairs, __FILE__, __LINE__, true));
  }
  if (bytes == nullptr) return;  // the old contents stay as they were
  // "A1b2G" has two whole pairs, so the stream becomes the bytes A1 B2 with size 2, and the lone G
  // is ignored.
  for (size_t i = 0; i < pairs; ++i) {
    bytes[i] = static_cast<uint8_t>((HexDigitValue(text[2 * i]) << 4) | HexDigitValue(text[2 * i + 1]));
  }
  borrowed = false;
  buffer = bytes;
  size = static_cast<int64_t>(pairs);
  position = 0;
}

void* SupportStream_ZAlloc(void* opaque, unsigned int items, unsigned int size) {
  try {
    // Widened before multiplying: 65536 items of 65536 bytes would wrap to 0 in 32 bits.
    return MemoryManager_Alloc(static_cast<uint64_t>(items) * size, __FILE__, __LINE__, true);
  } catch (...) {
    if (opaque == nullptr) throw;
    *static_cast<std::exception_ptr*>(opaque) = std::current_exception();
    return nullptr;
  }
}

void SupportStream_ZFree(void*, void* block) { MemoryManager_Free(block); }

int SupportStream::Inflate(SupportStream* source, SupportStream* destination) {
  if (source == nullptr || destination == nullptr) return Z_STREAM_ERROR;

  std::exception_ptr raised;
  z_stream zs{};
  zs.zalloc = SupportStream_ZAlloc;
  zs.zfree = SupportStream_ZFree;
  zs.opaque = &raised;
  int ret = inflateInit(&zs);
  // Tested before ret, since zlib's code would only report a memory error and lose the exception
  // that caused it.
  if (raised) std::rethrow_exception(raised);
  if (ret != Z_OK) return ret;
  // Declared only after inflateInit succeeded, so zlib's state is released on each later return
  // and also when an exception passes through.
  struct InflateEnd {
    z_stream* zs;
    ~InflateEnd() { inflateEnd(zs); }
  } end{&zs};

  unsigned char out[kInflateChunk];
  for (;;) {
    const int64_t left = Remaining(*source);
    // Reached with nothing left only if the previous chunks were used up without an end marker, so
    // a truncated stream, or an empty source, counts as bad data.
    if (left <= 0) return Z_DATA_ERROR;  // the input ran out before the stream ended
    const uInt chunk = static_cast<uInt>(std::min<int64_t>(left, kInflateChunk));
    zs.next_in = source->buffer + source->position;
    zs.avail_in = chunk;
    // The position moves by the whole chunk, so after success it can stand beyond the end of the
    // zlib data.
    source->position += chunk;
    // A completely filled out may mean that more output is waiting for the same input, so inflate
    // runs again before the next chunk is fetched. 40000 bytes leave as 16384, 16384 and 7232.
    do {
      zs.next_out = out;
      zs.avail_out = kInflateChunk;
      ret = inflate(&zs, Z_NO_FLUSH);
      if (raised) std::rethrow_exception(raised);
      // zlib's own code here is positive and no dictionary is ever supplied, so it is turned into
      // a negative error.
      if (ret == Z_NEED_DICT) return Z_DATA_ERROR;
      // Z_BUF_ERROR is deliberately not in this list: it means that a call could make no progress,
      // and the outer loop then brings more input.
      if (ret == Z_DATA_ERROR || ret == Z_MEM_ERROR) return ret;
      const int produced = kInflateChunk - static_cast<int>(zs.avail_out);
      if (produced > 0 && destination->WriteBytes(out, produced) != produced) return -1;
      if (ret == Z_STREAM_END) return Z_OK;
    } while (zs.avail_out == 0);
  }
}

SupportStream* ZDecompressStream(SupportStream* source) {
  if (source == nullptr) return nullptr;
  std::unique_ptr<SupportStream, StreamDeleter> destination(new SupportStream());

  const uint32_t length = Remaining(*source) >= 4 ? source->ReadInt32() : 0;
  SupportStream view;
  view.borrowed = true;
  bool fits = true;
  if (length != 0) {
    // The length word comes from the data: the block must lie inside the source.
    fits = static_cast<int64_t>(length) <= Remaining(*source);
    if (fits) {
      // The view starts just behind the length word. A length of 100 read at position 0 covers
      // bytes 4 to 103 and leaves the source at 104, ready for whatever follows.
      view.buffer = source->buffer + source->position;
      view.size = length;
      source->position += length;
    }
  } else {
    // Here the view starts at the buffer's first byte, whatever the source's position was.
    view.buffer = source->buffer;
    view.size = source->buffer != nullptr ? std::max<int64_t>(source->size, 0) : 0;
    source->position = std::max<int64_t>(source->size, 0);
  }
  DebugConsole.Output("ZDecompressStream %d\n", static_cast<int>(length));
  if (!fits) {
    DebugConsole.Output("ZDecompressStream: block of %u bytes but only %lld left\n", length,
                        static_cast<long long>(Remaining(*source)));
    return nullptr;
  }
  const int result = SupportStream::Inflate(&view, destination.get());
  if (result != Z_OK) {
    DebugConsole.Output("ZDecompressStream failed: zlib error %d\n", result);
    return nullptr;
  }
  DebugConsole.Output("Done ZDecompressStream\n");
  // The writes left the position at the end of the data. After this reset only size remains, and
  // that is capacity: 40000 bytes written as above end in a 65536-byte buffer with zeros behind
  // them.
  destination->position = 0;
  return destination.release();
}
