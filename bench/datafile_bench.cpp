// Loading a 256 MiB game-data file (a large texture chunk, texture-page
// records and a string chunk of a million texts) against reading the same
// file into memory with one read(). Target: loading within 1.3x of the read.
//
// The file is made once in the temporary folder and stays in the page cache
// for both measurements.
//
// Damaged path chunks: 4 MiB of one path record whose point list fills the
// chunk (as a damaged count of points reads), once straight (loaded) and once
// smooth at the finest precision (more samples than a chunk may ask for:
// refused), against reading 4 MiB of ordinary 16-point paths. Target: each
// within a second of CPU, and the damaged straight path near the ordinary
// paths per byte (the curve is built once, not once per point).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/TimesReporter.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_STRG.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "tools/datafile/FormWriter.h"
#include "tools/datafile/GeneralChunkWriter.h"
#include "tools/datafile/PathChunkWriter.h"
#include "tools/datafile/StringChunkWriter.h"

namespace {

constexpr uint64_t kTextureBytes = 196ull << 20;
constexpr uint32_t kPageRecords = 1u << 20; // 22-byte texture-page records
constexpr uint32_t kTexts = 1u << 20;
constexpr uint32_t kPathChunkBytes = 4u << 20;
constexpr uint32_t kHealthyPoints = 16;

int64_t FileBytes(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return 0;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size;
}

const std::string& BenchFile()
{
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string file = std::string(dir != nullptr && dir[0] != '\0' ? dir : "/tmp") + "/lh_datafile_bench.win";
        FormWriter form;
        StringTable strings;
        GeneralChunkInfo general;
        general.gameName = "Bench";
        GeneralChunk_Write(form.Begin("GEN8"), general, strings);
        ChunkWriter& pages = form.Begin("TPAG");
        pages.Zeros(uint64_t{kPageRecords} * 22);
        ChunkWriter& textures = form.Begin("TXTR");
        textures.Zeros(kTextureBytes);
        std::vector<std::string> texts;
        texts.reserve(kTexts);
        for (uint32_t i = 0; i < kTexts; ++i) texts.push_back("text number " + std::to_string(i) + " of the bench");
        StringChunk_Write(form.Begin("STRG"), strings, texts);
        const std::vector<uint8_t> bytes = form.Finish();
        FILE* out = std::fopen(file.c_str(), "wb");
        if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
        std::fclose(out);
        return file;
    }();
    return path;
}

void BM_LoadGameData(benchmark::State& state)
{
    const std::string& path = BenchFile();
    RunnerState_MarkMainThread();
    ChunkTable_RegisterRunnerReaders();
    ChunkTable_Register("TPAG", nullptr); // opaque here: measured as read, not decoded
    ChunkTable_Register("TXTR", nullptr);
    for (auto _ : state) {
        std::string error;
        if (!GameData_LoadFile(path.c_str(), &error) || !Form_Open(&error) || !ChunkTable_Read("GEN8", &error) ||
            !ChunkTable_ReadRemaining(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(STRG_Count());
        GameData_Unload();
        STRG_Reset();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FileBytes(path));
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFileOnce(benchmark::State& state)
{
    const std::string& path = BenchFile();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const off_t size = ::lseek(fd, 0, SEEK_END);
        ::lseek(fd, 0, SEEK_SET);
        auto* block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
        const ssize_t got = ::read(fd, block, static_cast<size_t>(size));
        ::close(fd);
        if (got != size) state.SkipWithError("short read");
        benchmark::DoNotOptimize(block[size - 1]);
        std::free(block);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FileBytes(path));
}
BENCHMARK(BM_ReadFileOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// A game-data image of the general header, one path chunk and the strings
// its names need.
std::vector<uint8_t> PathImage(const std::vector<PathChunkPath>& paths)
{
    FormWriter form;
    StringTable strings;
    GeneralChunkInfo general;
    general.gameName = "Bench";
    GeneralChunk_Write(form.Begin("GEN8"), general, strings);
    PathChunk_Write(form.Begin("PATH"), paths, strings);
    StringChunk_Write(form.Begin("STRG"), strings);
    return form.Finish();
}

// One record whose points fill the chunk, at scattered finite places.
std::vector<uint8_t> DamagedPathImage(int32_t kind)
{
    PathChunkPath path;
    path.name = "pth_damaged";
    path.kind = kind;
    path.closed = kind != 0;
    path.precision = kind != 0 ? 8 : 4;
    const uint32_t points = (kPathChunkBytes - 8 - 20) / 12;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * 20000.0f - 10000.0f;
    };
    path.points.resize(points);
    for (PathChunkPoint& p : path.points) p = {next(), next(), next()};
    return PathImage({path});
}

// Ordinary 16-point paths filling the same chunk size.
std::vector<uint8_t> HealthyPathImage()
{
    const uint32_t recordBytes = 4 + 20 + kHealthyPoints * 12;
    std::vector<PathChunkPath> paths((kPathChunkBytes - 4) / recordBytes);
    for (size_t i = 0; i < paths.size(); ++i) {
        paths[i].name = "pth_" + std::to_string(i);
        for (uint32_t k = 0; k < kHealthyPoints; ++k) {
            paths[i].points.push_back({static_cast<float>(k * 10), static_cast<float>(k % 3), 100});
        }
    }
    return PathImage(paths);
}

// Reads the image's chunks as start-up does; the error text, empty when the
// paths loaded.
std::string ReadPathImage(std::vector<uint8_t>& image)
{
    GameData_SetImage(image.data(), image.size());
    std::string error;
    if (Form_Open(&error) && ChunkTable_Read("GEN8", &error)) ChunkTable_ReadRemaining(&error);
    return error;
}

void ForgetPathImage()
{
    Path_DeleteAll();
    Form_Close();
    GameData_SetImage(nullptr, 0);
    GEN8_Reset();
    STRG_Reset();
}

// What each path case ended in, for the ratio lines.
std::map<std::string, std::string>& PathOutcomes()
{
    static std::map<std::string, std::string> outcomes;
    return outcomes;
}

void BM_ReadPathChunk(benchmark::State& state, const char* name, std::vector<uint8_t> (*make)())
{
    RunnerState_MarkMainThread();
    ChunkTable_Clear();
    ChunkTable_Register("GEN8", GEN8_Load);
    ChunkTable_Register("PATH", PATH_Load);
    ChunkTable_Register("STRG", STRG_Load);
    std::vector<uint8_t> image = make();
    std::string error;
    for (auto _ : state) {
        error = ReadPathImage(image);
        benchmark::DoNotOptimize(Path_Count());
        state.PauseTiming();
        ForgetPathImage();
        state.ResumeTiming();
    }
    PathOutcomes()[name] = error.empty() ? "loaded" : "refused: " + error;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPathChunkBytes);
}
constexpr const char* kDamagedStraight = "path/damaged_straight_4mb";
constexpr const char* kDamagedSmooth = "path/damaged_smooth_4mb";
constexpr const char* kOrdinary = "path/ordinary_4mb";
BENCHMARK_CAPTURE(BM_ReadPathChunk, damaged_straight, kDamagedStraight, [] { return DamagedPathImage(0); })
    ->Name(kDamagedStraight)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ReadPathChunk, damaged_smooth, kDamagedSmooth, [] { return DamagedPathImage(1); })
    ->Name(kDamagedSmooth)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ReadPathChunk, ordinary, kOrdinary, &HealthyPathImage)
    ->Name(kOrdinary)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter(TimesReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double read = reporter.Time("BM_ReadFileOnce/real_time");
    const double load = reporter.Time("BM_LoadGameData/real_time");
    if (read > 0 && load > 0) {
        std::printf("ratio BM_LoadGameData: %.2fx of one read() of the file (CPU time; target 1.3x)\n", load / read);
    }
    const double ordinary = reporter.Time(kOrdinary);
    for (const char* name : {kDamagedStraight, kDamagedSmooth}) {
        const double t = reporter.Time(name);
        if (t <= 0 || ordinary <= 0) continue;
        const std::string& outcome = PathOutcomes()[name];
        // Times are in the benchmarks' unit, milliseconds.
        std::printf("ratio %s: %.3gx of 4 MiB of ordinary paths (CPU time, %.1f ms, target under 1000 ms; %s)\n", name,
                    t / ordinary, t, outcome.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
