// Reading a 64 MiB text file of 80-byte lines through file_text_open_read
// and file_text_readln, as scripts read it, against one read() of the file
// and a memchr split into std::string lines. The row carries "vs_read", the
// built-ins' time over the peer's (target: 3 or less). Both read the same
// file from the page cache.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_File.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Both readers walk the same generated file line by line and return the line count, which goes to
// DoNotOptimize so the work is kept. BenchFile writes the file on first use, and the benchmarks
// call it before their loops to keep that cost untimed. The built-in reader looks up its function
// ids once, which also sets up the engine, and then makes every call through Call.
constexpr size_t kFileBytes = 64u << 20;
constexpr size_t kLineBytes = 80;

// As the initializer of a namespace-scope constant, this makes its requests to malloc before main,
// ahead of the benchmarks' own allocations.
const bool kPeerHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

std::string Folder()
{
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, which avoids a folder directly under the root.
    return std::string(dir != nullptr && dir[0] != '\0' ? dir : "/tmp") + "/lh_file_text_bench";
}

const std::string& BenchFile()
{
    static const std::string path = [] {
        std::string folder = Folder();
        // The quotes keep a folder name with spaces as one shell argument.
        std::string command = "mkdir -p '" + folder + "'";
        if (std::system(command.c_str()) != 0) std::abort();
        std::string file = folder + "/lines.txt";
        // 78 characters here plus the CR and LF written separately make the 80 bytes of a line.
        std::string line(kLineBytes - 2, 'x');
        FILE* out = std::fopen(file.c_str(), "wb");
        if (out == nullptr) std::abort();
        // 64 MiB is not a multiple of 80, so the last line runs past the mark: 838861 lines,
        // 67108880 bytes.
        for (size_t written = 0, i = 0; written < kFileBytes; written += kLineBytes, ++i) {
            std::snprintf(line.data(), line.size(), "line %zu of the bench", i);
            // snprintf ends its text with a NUL inside the line, and strlen finds it so that a
            // space can replace it. For i = 7 the text is 19 characters long and index 19 becomes
            // the space; the x padding after it stays.
            line[std::strlen(line.c_str())] = ' ';
            std::fwrite(line.data(), 1, line.size(), out);
            std::fwrite("\r\n", 1, 2, out);
        }
        std::fclose(out);
        return file;
    }();
    return path;
}

struct Registry {
    Registry()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Function_FreeAll();
        File_RegisterBuiltins();
        // The script side opens the file by its bare name, so both area folders point to where
        // BenchFile writes it.
        LoadSave_SetAreaFolders(Folder().c_str(), Folder().c_str());
    }
};

RValue Undefined()
{
    return RValue{{0.0}, 0, KIND_UNDEFINED};
}

// Compiled scripts call built-ins by index: the name is looked up once.
int32_t IdOf(const char* name)
{
    // The static runs the engine set-up on the first lookup, so the built-ins are registered
    // before Function_Find is asked for one.
    static const Registry registry;
    int32_t id = -1;
    Function_Find(name, &id);
    return id;
}

// A null argument makes the call with a count of zero. The caller owns the result and must free it
// when it holds a string.
RValue Call(int32_t id, RValue* argument)
{
    RValue result = Undefined();
    RValue* pointers[1] = {argument};
    CallBuiltin(nullptr, nullptr, &result, argument != nullptr ? 1 : 0, id, pointers);
    return result;
}

size_t ReadWithBuiltins()
{
    static const int32_t open = IdOf("file_text_open_read");
    static const int32_t eof = IdOf("file_text_eof");
    static const int32_t readln = IdOf("file_text_readln");
    static const int32_t close = IdOf("file_text_close");
    RValue name = Undefined();
    RValue_MakeString(&name, "lines.txt");
    RValue file = Call(open, &name);
    name.Free();
    size_t lines = 0;
    // The end is tested before each read, so an empty file gives zero lines.
    while (Call(eof, &file).val == 0.0) {
        RValue line = Call(readln, &file);
        benchmark::DoNotOptimize(line.pStr);
        // Each line is released before the next is read; otherwise a pass would pile up over
        // 800000 strings.
        line.Free();
        ++lines;
    }
    Call(close, &file);
    return lines;
}

size_t ReadWithPeer()
{
    const int fd = ::open(BenchFile().c_str(), O_RDONLY | O_CLOEXEC);
    // Seeking to the end yields the size; the seek back is needed because read starts at the
    // current offset.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    std::vector<char> block(static_cast<size_t>(size));
    const ssize_t got = ::read(fd, block.data(), block.size());
    ::close(fd);
    // The file must arrive in a single read. A short read or an error result of -1 differs from
    // the size and aborts.
    if (got != size) std::abort();
    size_t lines = 0;
    const char* at = block.data();
    const char* end = at + block.size();
    while (at < end) {
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        // The line keeps its newline, so an 80-byte line advances by exactly 80. A last line
        // without one runs to the end of the block.
        const char* stop = lf != nullptr ? lf + 1 : end;
        std::string line(at, static_cast<size_t>(stop - at));
        benchmark::DoNotOptimize(line.data());
        at = stop;
        ++lines;
    }
    return lines;
}

void BM_FileTextReadln(benchmark::State& state)
{
    // ReadWithBuiltins does not create the file itself, so this call has to come before the loop.
    BenchFile();
    for (auto _ : state) benchmark::DoNotOptimize(ReadWithBuiltins());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
    state.counters["vs_read"] = BestSeconds(5, [] { benchmark::DoNotOptimize(ReadWithBuiltins()); }) /
                                 BestSeconds(5, [] { benchmark::DoNotOptimize(ReadWithPeer()); });
}
// Wall-clock time counts here, so waiting inside the kernel is part of the result.
BENCHMARK(BM_FileTextReadln)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadAndSplit(benchmark::State& state)
{
    BenchFile();
    for (auto _ : state) benchmark::DoNotOptimize(ReadWithPeer());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
