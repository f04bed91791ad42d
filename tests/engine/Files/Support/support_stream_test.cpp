#include "engine/Files/Support/Support_Stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Owns a stream for the length of a test.
struct Stream {
  SupportStream s;
  Stream() { s.Init(0); }
  explicit Stream(const char* hex) {
    s.Init(0);
    s.FromHex(hex);
  }
  ~Stream() { s.Free(); }
  SupportStream* operator->() { return &s; }
};

struct Text {
  char* p = nullptr;
  ~Text() { MemoryManager_Free(p); }
};

std::vector<uint8_t> Bytes(const SupportStream& s, int64_t n) {
  return std::vector<uint8_t>(s.buffer, s.buffer + n);
}

std::string Hex(const SupportStream& s) {
  Text t;
  s.ToHex(&t.p);
  return t.p != nullptr ? std::string(t.p) : std::string("<null>");
}

// Everything the debug console prints while a test runs.
std::string g_Log;
struct CaptureConsole {
  CaptureConsole() {
    g_Log.clear();
    ConsoleOutputHook = [](const char* text) { g_Log += text; };
  }
  ~CaptureConsole() { ConsoleOutputHook = nullptr; }
};

TEST(SupportStream, WritesAreLittleEndianAndReadBack) {
  Stream w;
  w->WriteInt32(0xDEADBEEFu);
  w->WriteInt64(-2);
  w->WriteDouble(-1.5);
  w->WriteString("hi");
  w->WriteString(nullptr);
  w->WriteString("");
  const std::string hex = Hex(w.s);
  EXPECT_EQ(hex,
            "EFBEADDE"
            "FEFFFFFFFFFFFFFF"
            "000000000000F8BF"
            "020000006869"
            "00000000"
            "00000000");

  Stream r(hex.c_str());
  EXPECT_EQ(r->ReadInt32(), 0xDEADBEEFu);
  EXPECT_EQ(r->ReadInt64(), -2);
  EXPECT_EQ(r->ReadDouble(), -1.5);
  Text a, b, c;
  r->ReadString(&a.p);
  r->ReadString(&b.p);
  r->ReadString(&c.p);
  ASSERT_NE(a.p, nullptr);
  EXPECT_STREQ(a.p, "hi");
  EXPECT_EQ(b.p, nullptr);
  EXPECT_EQ(c.p, nullptr);
  EXPECT_EQ(r->position, r->size);
}

TEST(SupportStream, GrowthDoublesOrFitsTheWrite) {
  Stream w;
  EXPECT_EQ(w->GetSize(), 0);
  w->WriteInt32(1);
  EXPECT_EQ(Hex(w.s), "01000000");
  EXPECT_EQ(w->GetSize(), 4);
  w->WriteInt32(2);
  EXPECT_EQ(w->GetSize(), 8);
  const char five[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(w->WriteBytes(five, 5), 5);  // max(2 * 8, 8 + 5)
  EXPECT_EQ(w->GetSize(), 16);
  EXPECT_EQ(w->position, 13);
  EXPECT_EQ(Bytes(w.s, 16), (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}));
  w->WriteInt64(7);  // 3 bytes left: grows to 32, the new part cleared
  EXPECT_EQ(w->GetSize(), 32);
  for (int64_t i = 21; i < 32; ++i) EXPECT_EQ(w->buffer[i], 0) << i;

  EXPECT_EQ(w->WriteBytes(five, 0), 0);
  EXPECT_EQ(w->WriteBytes(five, -3), 0);
  EXPECT_EQ(w->WriteBytes(nullptr, 4), 0);
  EXPECT_EQ(w->position, 21);

  Stream sized;
  sized->Free();
  sized->Init(6);
  EXPECT_EQ(sized->GetSize(), 6);
  EXPECT_EQ(Hex(sized.s), "<null>");  // nothing written yet
  sized->Free();
  sized->Init(-5);  // no buffer for a negative size
  EXPECT_EQ(sized->GetSize(), 0);
  EXPECT_EQ(sized->buffer, nullptr);
}

TEST(SupportStream, FromHexTable) {
  struct Case {
    const char* text;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"0a0B", {0x0A, 0x0B}},     {"0a0", {0x0A}},         {"zz00", {}},
      {"0G00", {}},               {"abCDef", {0xAB, 0xCD, 0xEF}}, {"12 34", {0x12}},
      {"0123456789", {0x01, 0x23, 0x45, 0x67, 0x89}},
  };
  for (const Case& c : cases) {
    Stream s("FFFFFF");
    s->Seek(2, 0);
    s->FromHex(c.text);
    EXPECT_EQ(s->size, static_cast<int64_t>(c.bytes.size())) << c.text;
    EXPECT_EQ(s->position, 0) << c.text;
    if (c.bytes.empty()) {
      EXPECT_EQ(s->buffer, nullptr) << c.text;
    } else {
      EXPECT_EQ(Bytes(s.s, s->size), c.bytes) << c.text;
    }
  }
  // An empty or missing text changes nothing.
  Stream keep("A1B2");
  keep->Seek(1, 0);
  keep->FromHex("");
  keep->FromHex(nullptr);
  EXPECT_EQ(keep->size, 2);
  EXPECT_EQ(keep->position, 1);
  EXPECT_EQ(Bytes(keep.s, 2), (std::vector<uint8_t>{0xA1, 0xB2}));
}

TEST(SupportStream, SeekStaysInsideTheStream) {
  struct Case {
    int offset;
    int16_t origin;
    int64_t expected;
  };
  // Each case starts from position 5 of a 16-byte stream.
  const Case cases[] = {
      {4, 0, 4},   {3, 1, 8},     {-4, 2, 12}, {0, 2, 16},  {-1, 0, 0},
      {100, 0, 16}, {-100, 1, 0}, {20, 2, 16}, {-20, 2, 0}, {3, 3, 5}, {3, -1, 5},
  };
  for (const Case& c : cases) {
    Stream s;
    s->Free();
    s->Init(16);
    s->position = 5;
    EXPECT_EQ(s->Seek(c.offset, c.origin), c.expected) << c.offset << "," << c.origin;
    EXPECT_EQ(s->position, c.expected);
  }

  // After a seek that was held at the end, reads find nothing and a write
  // appends there.
  Stream s;
  s->Free();
  s->Init(16);
  s->Seek(1000, 0);
  EXPECT_EQ(s->ReadInt32(), 0u);
  s->WriteInt32(7);
  EXPECT_EQ(s->position, 20);
  EXPECT_EQ(s->GetSize(), 32);
}

TEST(SupportStream, ReadsAtTheEndGiveZeroAndKeepThePosition) {
  Stream s("01020304050607");
  EXPECT_EQ(s->ReadInt64(), 0);
  EXPECT_EQ(s->ReadDouble(), 0.0);
  EXPECT_EQ(s->position, 0);
  EXPECT_EQ(s->ReadInt32(), 0x04030201u);
  EXPECT_EQ(s->ReadInt32(), 0u);
  EXPECT_EQ(s->position, 4);
  uint8_t out[10] = {};
  EXPECT_EQ(s->ReadBytes(out, 10), 3);
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(out[2], 7);
  EXPECT_EQ(s->ReadBytes(out, 10), 0);
  EXPECT_EQ(s->position, 7);
  s->Seek(0, 0);
  EXPECT_EQ(s->ReadBytes(nullptr, 4), 0);
  EXPECT_EQ(s->ReadBytes(out, -1), 0);
  EXPECT_EQ(s->position, 0);

  // A position set from outside the stream reads nothing.
  s->position = -8;
  EXPECT_EQ(s->ReadInt32(), 0u);
  EXPECT_EQ(s->ReadBytes(out, 4), 0);
  s->position = 99;
  EXPECT_EQ(s->ReadInt32(), 0u);
  EXPECT_EQ(s->ReadBytes(out, 4), 0);
}

TEST(SupportStream, ReadStringTable) {
  struct Case {
    const char* hex;
    std::optional<std::string> text;  // nullopt: the out text is null
    int64_t position;
  };
  const Case cases[] = {
      {"00000000", std::nullopt, 4},
      {"00", std::nullopt, 1},           // a cut length word counts as 0
      {"0500", std::string(""), 2},      // length 5, nothing left: an empty text
      {"03000000414243", std::string("ABC"), 7},
      {"0500000041424344", std::string("ABCD"), 8},   // fewer bytes than the length
      {"F0FFFFFF4142", std::string("AB"), 6},          // a length near 4 GB from corrupt data
      {"020000004142434445", std::string("AB"), 6},
      {"", std::nullopt, 0},
  };
  const uint64_t peakBefore = MemoryManager_PeakBytes();
  for (const Case& c : cases) {
    Stream s(c.hex);
    Text t;
    t.p = reinterpret_cast<char*>(1);  // must be overwritten
    s->ReadString(&t.p);
    if (c.text) {
      ASSERT_NE(t.p, nullptr) << c.hex;
      EXPECT_EQ(std::string(t.p), *c.text) << c.hex;
    } else {
      EXPECT_EQ(t.p, nullptr) << c.hex;
    }
    EXPECT_EQ(s->position, c.position) << c.hex;
  }
  // The text is sized by the bytes present, not by what a length word claims.
  EXPECT_LT(MemoryManager_PeakBytes(), peakBefore + (1u << 20));
}

TEST(SupportStream, BorrowedBufferIsNeverFreedOrResized) {
  uint8_t outside[8] = {1, 0, 0, 0, 2, 0, 0, 0};
  SupportStream view;
  view.borrowed = true;
  view.buffer = outside;
  view.size = 8;
  EXPECT_EQ(view.ReadInt32(), 1u);
  view.Free();  // leaves the outside bytes alone
  EXPECT_EQ(view.buffer, outside);

  view.Seek(0, 2);
  view.WriteInt32(3);  // must grow: the bytes move into a buffer of its own
  EXPECT_FALSE(view.borrowed);
  EXPECT_NE(view.buffer, outside);
  EXPECT_EQ(view.GetSize(), 16);
  EXPECT_EQ(Bytes(view, 12), (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
  EXPECT_EQ(outside[0], 1);
  view.Free();

  SupportStream hexView;
  hexView.borrowed = true;
  hexView.buffer = outside;
  hexView.size = 8;
  hexView.FromHex("AABB");
  EXPECT_FALSE(hexView.borrowed);
  EXPECT_NE(hexView.buffer, outside);
  EXPECT_EQ(outside[0], 1);
  hexView.Free();
}

// ---- inflate ---------------------------------------------------------------

std::vector<uint8_t> Payload(size_t n, uint32_t seed) {
  // Letters from a small alphabet: compresses to about half, so both the
  // input and the output cross the 16 KB chunk size several times.
  std::vector<uint8_t> out(n);
  uint32_t x = seed;
  for (uint8_t& b : out) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>('a' + ((x >> 16) % 16));
  }
  return out;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& data) {
  uLongf length = compressBound(data.size());
  std::vector<uint8_t> out(length);
  EXPECT_EQ(compress2(out.data(), &length, data.data(), data.size(), 9), Z_OK);
  out.resize(length);
  return out;
}

void WriteRaw(SupportStream& s, const std::vector<uint8_t>& bytes) {
  ASSERT_EQ(s.WriteBytes(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
}

struct StreamDeleter {
  void operator()(SupportStream* s) const {
    s->Free();
    delete s;
  }
};
using Owned = std::unique_ptr<SupportStream, StreamDeleter>;

TEST(SupportStream, DecompressRoundTripWithLengthPrefix) {
  CaptureConsole capture;
  const std::vector<uint8_t> data = Payload(200000, 1);
  const std::vector<uint8_t> packed = Compress(data);
  ASSERT_GT(packed.size(), 3u * 16384);

  Stream src;
  src->WriteInt32(0xABCDEF01u);  // something before the block
  src->WriteInt32(static_cast<uint32_t>(packed.size()));
  WriteRaw(src.s, packed);
  src->WriteInt32(0x12345678u);  // and after it
  src->Seek(4, 0);

  Owned out(ZDecompressStream(&src.s));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->position, 0);
  ASSERT_GE(out->size, static_cast<int64_t>(data.size()));
  EXPECT_EQ(Bytes(*out, static_cast<int64_t>(data.size())), data);
  for (int64_t i = static_cast<int64_t>(data.size()); i < out->size; ++i) ASSERT_EQ(out->buffer[i], 0);
  EXPECT_EQ(src->ReadInt32(), 0x12345678u);  // the source moved past the block only
  EXPECT_EQ(g_Log, "ZDecompressStream " + std::to_string(packed.size()) + "\nDone ZDecompressStream\n");
}

TEST(SupportStream, DecompressWithoutLengthPrefixUsesTheWholeSource) {
  CaptureConsole capture;
  const std::vector<uint8_t> data = Payload(40000, 2);
  const std::vector<uint8_t> packed = Compress(data);

  // Written exactly to its size: fewer than 4 bytes remain at the position.
  Stream exact;
  exact->Free();
  exact->Init(static_cast<int>(packed.size()));
  WriteRaw(exact.s, packed);
  Owned a(ZDecompressStream(&exact.s));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Bytes(*a, static_cast<int64_t>(data.size())), data);

  // Written by growth: the cleared spare capacity reads as a length of 0.
  Stream grown;
  const size_t first = packed.size() * 2 / 3;
  WriteRaw(grown.s, std::vector<uint8_t>(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(first)));
  WriteRaw(grown.s, std::vector<uint8_t>(packed.begin() + static_cast<std::ptrdiff_t>(first), packed.end()));
  ASSERT_GE(grown->size - grown->position, 4);
  Owned b(ZDecompressStream(&grown.s));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Bytes(*b, static_cast<int64_t>(data.size())), data);
  EXPECT_EQ(grown->position, grown->size);
  EXPECT_NE(g_Log.find("ZDecompressStream 0\n"), std::string::npos);

  // Inflate on its own, from the source position.
  Stream src;
  WriteRaw(src.s, packed);
  src->Seek(0, 0);
  Stream dst;
  EXPECT_EQ(SupportStream::Inflate(&src.s, &dst.s), 0);
  EXPECT_EQ(dst->position, static_cast<int64_t>(data.size()));
  EXPECT_EQ(Bytes(dst.s, dst->position), data);
}

TEST(SupportStream, CorruptCompressedDataGivesNullAndAMessage) {
  const std::vector<uint8_t> data = Payload(3000, 3);
  const std::vector<uint8_t> packed = Compress(data);

  auto decompress = [](const std::vector<uint8_t>& block, uint32_t declared) {
    Stream src;
    src->WriteInt32(declared);
    if (!block.empty()) WriteRaw(src.s, block);
    src->Seek(0, 0);
    Owned out(ZDecompressStream(&src.s));
    return out != nullptr;
  };

  // Every truncation runs out of input before the stream ends.
  for (size_t n = 1; n < packed.size(); ++n) {
    CaptureConsole capture;
    std::vector<uint8_t> cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(decompress(cut, static_cast<uint32_t>(n))) << "cut at " << n;
    EXPECT_NE(g_Log.find("ZDecompressStream failed"), std::string::npos) << n;
    EXPECT_EQ(g_Log.find("Done"), std::string::npos) << n;
  }

  {
    // A damaged body fails its checks.
    CaptureConsole capture;
    std::vector<uint8_t> damaged = packed;
    damaged[damaged.size() / 2] ^= 0x5A;
    damaged[damaged.size() - 2] ^= 0xFF;  // the checksum as well
    EXPECT_FALSE(decompress(damaged, static_cast<uint32_t>(damaged.size())));
    EXPECT_NE(g_Log.find("ZDecompressStream failed"), std::string::npos);
  }
  {
    // A length word beyond the data: refused before anything reads past it.
    CaptureConsole capture;
    EXPECT_FALSE(decompress(packed, static_cast<uint32_t>(packed.size() + 1)));
    EXPECT_FALSE(decompress(packed, 0xFFFFFFFFu));
    EXPECT_NE(g_Log.find("but only"), std::string::npos);
  }
  {
    // Only a length word 0: the word itself is taken as the data, which fails.
    CaptureConsole capture;
    EXPECT_FALSE(decompress({}, 0));
    SupportStream empty;
    EXPECT_EQ(ZDecompressStream(&empty), nullptr);
    EXPECT_EQ(ZDecompressStream(nullptr), nullptr);
  }
  {
    // Not zlib at all.
    CaptureConsole capture;
    const std::vector<uint8_t> junk = Payload(500, 4);
    EXPECT_FALSE(decompress(junk, static_cast<uint32_t>(junk.size())));
  }
}

TEST(SupportStream, InflateErrorResults) {
  const std::vector<uint8_t> data = Payload(1000, 5);

  // Data made with a preset dictionary asks for it: reported as a data error.
  z_stream zs{};
  ASSERT_EQ(deflateInit(&zs, 6), Z_OK);
  const char dictionary[] = "abcdefghijklmnop";
  ASSERT_EQ(deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary), sizeof dictionary - 1), Z_OK);
  std::vector<uint8_t> packed(deflateBound(&zs, data.size()));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = packed.data();
  zs.avail_out = static_cast<uInt>(packed.size());
  ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  packed.resize(zs.total_out);
  deflateEnd(&zs);

  Stream src;
  WriteRaw(src.s, packed);
  src->Seek(0, 0);
  Stream dst;
  EXPECT_EQ(SupportStream::Inflate(&src.s, &dst.s), Z_DATA_ERROR);

  // No input at all: the stream never ends.
  Stream none;
  EXPECT_EQ(SupportStream::Inflate(&none.s, &dst.s), Z_DATA_ERROR);
  EXPECT_EQ(SupportStream::Inflate(nullptr, &dst.s), Z_STREAM_ERROR);
}

}  // namespace
