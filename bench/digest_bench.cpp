// Throughput of the engine's CRC-32, MD5 and SHA-1 against zlib and OpenSSL on
// the same 16 MiB buffer. Each engine benchmark reports "vs_reference": its
// time divided by the reference library's time measured in the same run
// (targets: digests within 1.5x of OpenSSL, CRC-32 within 2x of zlib).

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Support/Base64.h"
#include "engine/Files/Support/Checksum.h"

namespace {

// Hashes one shared buffer with the engine's digests and with the reference libraries, reporting
// throughput and a time ratio. Wrappers give every library call the same signature, so
// RunThroughput can take them as function pointers. It runs the benchmark loop first, then times
// both routines again through RoutineSeconds for the ratio. A Base64 round trip is measured
// without a reference.
constexpr size_t kBufferBytes = 16u << 20;

const std::vector<uint8_t>& Buffer()
{
    // Filled on the first call and kept until the process ends. The fixed seed gives every run the
    // same bytes.
    static const std::vector<uint8_t> buffer = [] {
        std::vector<uint8_t> b(kBufferBytes);
        std::mt19937_64 rng(42);
        for (auto& x : b)
            x = uint8_t(rng());
        return b;
    }();
    return buffer;
}

uint32_t EngineCrc(const uint8_t* p, size_t n)
{
    // The table call sits inside the timed routine, so whatever it costs counts towards the
    // engine's time.
    CRC32_InitTable();
    return CRC32_Bytes(p, int32_t(n));
}

uint32_t ZlibCrc(const uint8_t* p, size_t n)
{
    return uint32_t(crc32(0L, p, uInt(n)));
}

uint32_t EngineMd5(const uint8_t* p, size_t n)
{
    MD5Context ctx;
    MD5::Init(&ctx);
    MD5::Update(&ctx, p, uint32_t(n));
    MD5::Final(&ctx);
    return ctx.digest[0];
}

uint32_t EngineSha1(const uint8_t* p, size_t n)
{
    SHA1Context ctx;
    SHA1::Init(&ctx);
    SHA1::Update(&ctx, p, int32_t(n));
    SHA1::Final(&ctx);
    return ctx.H[0];
}

uint32_t OpenSslDigest(const EVP_MD* md, const uint8_t* p, size_t n)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int outLen = 0;
    EVP_Digest(p, n, out, &outLen, md, nullptr);
    // One byte is enough: it gives the caller's DoNotOptimize a result that depends on the
    // hashing.
    return out[0];
}

uint32_t OpenSslMd5(const uint8_t* p, size_t n) { return OpenSslDigest(EVP_md5(), p, n); }
uint32_t OpenSslSha1(const uint8_t* p, size_t n) { return OpenSslDigest(EVP_sha1(), p, n); }

using Routine = uint32_t (*)(const uint8_t*, size_t);

// Best of a few passes, in seconds: the reference for the ratio counter.
double RoutineSeconds(Routine routine)
{
    const std::vector<uint8_t>& b = Buffer();
    return BestSeconds(5, [&] { benchmark::DoNotOptimize(routine(b.data(), b.size())); });
}

void RunThroughput(benchmark::State& state, Routine routine, Routine reference)
{
    const std::vector<uint8_t>& b = Buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(routine(b.data(), b.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.size()));
    // Benchmarks of a reference library pass nullptr and get no ratio. Otherwise both sides are
    // timed alike after the loop, outside the benchmark's own time: 30 ms against 20 ms gives 1.5.
    if (reference != nullptr) {
        const double ours = RoutineSeconds(routine);
        const double theirs = RoutineSeconds(reference);
        state.counters["vs_reference"] = ours / theirs;
    }
}

void BM_Crc32_Engine(benchmark::State& s) { RunThroughput(s, EngineCrc, ZlibCrc); }
void BM_Crc32_Zlib(benchmark::State& s) { RunThroughput(s, ZlibCrc, nullptr); }
void BM_Md5_Engine(benchmark::State& s) { RunThroughput(s, EngineMd5, OpenSslMd5); }
void BM_Md5_OpenSsl(benchmark::State& s) { RunThroughput(s, OpenSslMd5, nullptr); }
void BM_Sha1_Engine(benchmark::State& s) { RunThroughput(s, EngineSha1, OpenSslSha1); }
void BM_Sha1_OpenSsl(benchmark::State& s) { RunThroughput(s, OpenSslSha1, nullptr); }

// The portable SHA-1 on its own, for machines without the SHA instructions.
void BM_Sha1_EnginePortable(benchmark::State& s)
{
    // The switch must stay on for the whole call, since the ratio hashes again after the loop.
    // Turning it off afterwards keeps it from reaching later benchmarks.
    Checksum_SetPortableOnly(true);
    RunThroughput(s, EngineSha1, OpenSslSha1);
    Checksum_SetPortableOnly(false);
}

void BM_Base64_EncodeDecode(benchmark::State& state)
{
    const std::vector<uint8_t>& b = Buffer();
    const size_t n = 1u << 20;
    // Each started group of 3 bytes becomes 4 characters, plus one spare byte: 1,048,576 bytes
    // make 349,526 groups, so 1,398,105 characters.
    std::vector<char> text((n + 2) / 3 * 4 + 1);
    std::vector<uint8_t> back(n);
    for (auto _ : state) {
        Base64_Encode(b.data(), int32_t(n), text.data(), int64_t(text.size()));
        Base64_Decode(text.data(), back.size(), back.data(), false);
        benchmark::DoNotOptimize(back.data());
    }
    // Each iteration counts its 1 MiB once, although it is both encoded and decoded.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

BENCHMARK(BM_Crc32_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32_Zlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Md5_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Md5_OpenSsl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha1_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha1_OpenSsl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha1_EnginePortable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64_EncodeDecode)->Unit(benchmark::kMillisecond);

}  // namespace
