// Loading a 256 MiB game-data file (a large texture chunk, texture-page
// records and a string chunk of a million texts) against reading the same
// file into memory with one read(). Target: loading within 1.3x of the read.
//
// The file is made once in the temporary folder and stays in the page cache
// for both measurements.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_STRG.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Run/RunnerState.h"
#include "tools/datafile/FormWriter.h"
#include "tools/datafile/GeneralChunkWriter.h"
#include "tools/datafile/StringChunkWriter.h"

namespace {

constexpr uint64_t kTextureBytes = 196ull << 20;
constexpr uint32_t kPageRecords = 1u << 20; // 22-byte texture-page records
constexpr uint32_t kTexts = 1u << 20;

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

} // namespace
