// The request signature of the analytics client: SHA-256 over an engine
// buffer and HMAC-SHA256 of a text under a key text, as Base64.
//
// The buffers are the engine's (the script's own steps); the 32-bit word
// arithmetic runs on unsigned C++ words, whose wrap-around is the script's
// mask with 0xFFFFFFFF after every sum and rotation.

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/services/stats/StatsNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace services::stats::signing {

using namespace kit;

constexpr int64_t kBlock = 64;  // bytes of a SHA-256 block, and of the HMAC key block
constexpr int64_t kDigest = 32; // bytes of a digest
constexpr int64_t kInnerPad = 0x36, kOuterPad = 0x5C;

// The 64 round constants, kept for the life of the program.
constexpr std::array<uint32_t, 64> _k = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<uint32_t, 8> kInitialHash = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr uint32_t rotr(uint32_t x, int r)
{
    return (x >> r) | (x << (32 - r));
}

// The next byte of the buffer, from its read position.
uint32_t NextByte(const Value& buffer)
{
    return static_cast<uint32_t>(read_buffer(buffer, buffer_u8).Int64());
}

// A new fixed buffer of n bytes, all zero, its position at 0.
Value ZeroBuffer(int64_t n)
{
    const Value b = buffer_create(Value(n), buffer_fixed, 1);
    buffer_fill(b, 0, buffer_u8, 0, Value(n));
    return b;
}

// The key block's 64 bytes, each XOR the pad, at offsets 0 to 63 of b.
void PutPaddedKey(const Value& key_block, const Value& b, int64_t pad)
{
    buffer_seek(key_block, buffer_seek_start, 0);
    for (int64_t i = 0; i < kBlock; ++i) {
        buffer_poke(b, Value(i), buffer_u8, Value(static_cast<int64_t>(NextByte(key_block)) ^ pad));
    }
}

} // namespace services::stats::signing

// stats_sha256(buffer, length): the digest of the buffer's first length
// bytes, in a new 32-byte buffer the caller deletes.
kit::Value Script_stats_sha256(kit::Args args)
{
    using namespace services::stats;
    using namespace services::stats::signing;
    const Value buffer = args[0];
    const int64_t length = args[1].Int64();
    line(2);
    const int64_t P = (length + 9 + 63) / 64 * 64;
    const Value padded = ZeroBuffer(P);
    buffer_copy(buffer, 0, Value(length), padded, 0);
    buffer_poke(padded, Value(length), buffer_u8, integer(0x80));
    line(3);
    const uint64_t bits = static_cast<uint64_t>(length) * 8;
    for (int64_t i = 0; i < 8; ++i) {
        buffer_poke(padded, Value(P - 1 - i), buffer_u8, integer(static_cast<int64_t>((bits >> (8 * i)) & 0xFF)));
    }
    line(4);
    std::array<uint32_t, 8> H = kInitialHash;
    std::array<uint32_t, 64> w{};
    line(5);
    // The blocks follow one another, so one pass of the read position walks them all.
    buffer_seek(padded, buffer_seek_start, 0);
    for (int64_t block = 0; block < P; block += kBlock) {
        for (int t = 0; t < 16; ++t) {
            const uint32_t b0 = NextByte(padded), b1 = NextByte(padded), b2 = NextByte(padded), b3 = NextByte(padded);
            w[t] = (b0 << 24) | (b1 << 16) | (b2 << 8) | b3;
        }
        for (int t = 16; t < 64; ++t) {
            const uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
            const uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        uint32_t a = H[0], b = H[1], c = H[2], d = H[3], e = H[4], f = H[5], g = H[6], h = H[7];
        for (int t = 0; t < 64; ++t) {
            const uint32_t S1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
            const uint32_t ch = (e & f) ^ (~e & g);
            const uint32_t T1 = h + S1 + ch + _k[t] + w[t];
            const uint32_t S0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
            const uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
            const uint32_t T2 = S0 + maj;
            h = g;
            g = f;
            f = e;
            e = d + T1;
            d = c;
            c = b;
            b = a;
            a = T1 + T2;
        }
        H[0] += a;
        H[1] += b;
        H[2] += c;
        H[3] += d;
        H[4] += e;
        H[5] += f;
        H[6] += g;
        H[7] += h;
    }
    line(6);
    buffer_delete(padded);
    line(7);
    const Value digest = buffer_create(Value(kDigest), buffer_fixed, 1);
    for (int64_t i = 0; i < 8; ++i) {
        for (int64_t j = 0; j < 4; ++j) {
            buffer_poke(digest, Value(4 * i + j), buffer_u8, integer((H[i] >> (24 - 8 * j)) & 0xFF));
        }
    }
    return digest;
}

// stats_hmac(message, key): the Base64 text of HMAC-SHA256 of the message's
// bytes under the key's. A key longer than the 64-byte block is hashed first
// and its digest used in its place, as the HMAC construction requires: cut
// or overflowing, it would sign with a key the service never had.
kit::Value Script_stats_hmac(kit::Args args)
{
    using namespace services::stats;
    using namespace services::stats::signing;
    const Value message = args[0];
    const Value key = args[1];
    line(1);
    const Value key_block = ZeroBuffer(kBlock);
    const int64_t key_length = string_byte_length(key).Int64();
    if (key_length > kBlock) {
        const Value long_key = ZeroBuffer(key_length);
        buffer_write(long_key, buffer_text, key);
        const Value key_digest = stats_sha256(long_key, Value(key_length));
        buffer_copy(key_digest, 0, Value(kDigest), key_block, 0);
        buffer_delete(long_key);
        buffer_delete(key_digest);
    } else {
        buffer_write(key_block, buffer_text, key);
    }
    line(2);
    const int64_t n = string_byte_length(message).Int64();
    line(3);
    const Value inner = ZeroBuffer(kBlock + std::max<int64_t>(1, n));
    PutPaddedKey(key_block, inner, kInnerPad);
    buffer_seek(inner, buffer_seek_start, Value(kBlock));
    buffer_write(inner, buffer_text, message);
    line(4);
    const Value inner_digest = stats_sha256(inner, Value(kBlock + n));
    line(5);
    const Value outer = ZeroBuffer(kBlock + kDigest);
    PutPaddedKey(key_block, outer, kOuterPad);
    buffer_copy(inner_digest, 0, Value(kDigest), outer, Value(kBlock));
    line(6);
    const Value outer_digest = stats_sha256(outer, Value(kBlock + kDigest));
    line(7);
    const Value result = buffer_base64_encode(outer_digest, 0, Value(kDigest));
    line(8);
    buffer_delete(key_block);
    buffer_delete(inner);
    buffer_delete(outer);
    buffer_delete(inner_digest);
    buffer_delete(outer_digest);
    return result;
}

} // namespace game
