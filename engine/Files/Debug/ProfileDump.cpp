// The profiler's two reports: the text table of the dump file (merged by
// section, sorted by time) and the raw tree in the debugger's update reply.

#include "engine/Files/Debug/ProfileDump.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Files/Buffer/BufferWriter.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Debug/Profiler_State.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/RunnerPaths.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/OS_Info.h"

namespace {

// Text of one dump line before its newline: the rest is cut.
constexpr int LineCharacters = 1021;
// The debugger names a node by kind x this + index.
constexpr uint32_t NodeIdKindFactor = 100000;

const char* const PlatformNames[] = {
    "Win32", "MacOSX",  "PSP",   "iOS",  "Android", "Symbian", "Linux",      "WindowsPhone", "Tizen", "Windows8Native",
    "WiiU",  "3DS",     "PSVita", "BB10", "PS4",     "XboxOne", "PS3",        "Xbox360",      "Windows UWP",
};
constexpr int32_t PlatformCount = static_cast<int32_t>(sizeof(PlatformNames) / sizeof(PlatformNames[0]));

const char* PlatformName(int32_t type) { return type >= 0 && type < PlatformCount ? PlatformNames[type] : "?"; }

__attribute__((format(printf, 2, 3))) void WriteLine(std::FILE* file, const char* format, ...)
{
    char buffer[LineCharacters + 3];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, LineCharacters + 1, format, args);
    va_end(args);
    const size_t length = written < 0 ? 0 : std::min<size_t>(static_cast<size_t>(written), LineCharacters);
    buffer[length] = '\n';
    std::fwrite(buffer, 1, length + 1, file);
}

// Names are copied when the table is first needed; later code units (none
// are made after loading) stay unnamed, as the index check allows for.
void BuildCodeNames(ProfilerState& p)
{
    if (p.codeNamesBuilt) return;
    p.codeNamesBuilt = true;
    const int32_t count = Code_ListCount > 0 ? Code_ListCount : 0;
    p.codeNames.assign(static_cast<size_t>(count), std::string());
    for (const CCode* code = Code_ListHead; code != nullptr; code = code->next) {
        if (code->index >= 0 && code->index < count && code->name != nullptr) {
            p.codeNames[static_cast<size_t>(code->index)] = code->name;
        }
    }
}

std::string SectionName(const ProfilerState& p, uint32_t kind, uint32_t index)
{
    static const std::string Unknown = "<?>";
    switch (kind) {
    case ProfilerKind_Builtin: {
        const RFunction* record = index < static_cast<uint32_t>(Function_Count())
                                      ? Function_Get(static_cast<int32_t>(index))
                                      : nullptr;
        return record != nullptr && record->name != nullptr ? std::string(record->name) : Unknown;
    }
    case ProfilerKind_Code:
        return index < p.codeNames.size() && !p.codeNames[index].empty() ? p.codeNames[index] : Unknown;
    case ProfilerKind_Stage: {
        const char* stage = ProfileStage_Name(static_cast<int32_t>(index));
        if (stage == nullptr) return Unknown;
        // Built piece by piece: g++ 12 at -O3 takes `"[" + std::string(...)`
        // for an overlapping copy and warns (-Wrestrict).
        std::string name = "[";
        name += stage;
        name += ']';
        return name;
    }
    default:
        return Unknown;
    }
}

// One line per (kind, index), wherever its nodes sit in the tree, in node
// order of first appearance.
std::vector<ProfileDumpLine> MergedLines(const ProfileNodeTable& table)
{
    std::vector<ProfileDumpLine> lines;
    std::unordered_map<uint32_t, size_t> lineOfKey;
    for (int32_t i = 1; i < table.count; ++i) {
        const ProfileNode& node = table.nodes[i];
        const auto [at, added] = lineOfKey.try_emplace(node.key, lines.size());
        if (added) {
            lines.push_back(ProfileDumpLine{ProfileKey_Kind(node.key), ProfileKey_Index(node.key), 0, 0});
        }
        lines[at->second].calls += node.calls;
        lines[at->second].total += node.total;
    }
    // Stable, so equal totals keep node order and dumps of the same run compare equal.
    std::stable_sort(lines.begin(), lines.end(), [](const ProfileDumpLine& a, const ProfileDumpLine& b) {
        return Profile_CompareByTime(&a, &b) < 0;
    });
    return lines;
}

// A quotient as the table prints it: in double precision, then rounded to
// single. A zero divisor (no frame counted yet, a node whose only section
// never closed) prints 0.
float Quotient(double numerator, double divisor, double factor)
{
    return divisor != 0.0 ? static_cast<float>(numerator / divisor * factor) : 0.0f;
}

int32_t TruncatedMs(float ms) { return ms < 2147483647.0f ? static_cast<int32_t>(ms) : INT32_MAX; }

void WriteTable(std::FILE* file, const ProfilerState& p)
{
    const float frames = static_cast<float>(p.frameCount);
    const float frameMs = static_cast<float>(p.frameTimeTotal) / 1000.0f;
    const float stepMs = static_cast<float>(p.stepTimeTotal) / 1000.0f;
    const double perMs = static_cast<double>(0.001f);

    WriteLine(file, "%s (%s)\n", GameDataPath(), PlatformName(OS_GetType()));
    WriteLine(file, "%-30s %d", "Frame Count:", p.frameCount);
    WriteLine(file, "%-30s %d", "Frame total ms:", TruncatedMs(frameMs));
    WriteLine(file, "%-30s %.2f", "Average frame time(ms):", static_cast<double>(p.frameCount > 0 ? frameMs / frames : 0.0f));
    WriteLine(file, "%-30s %.2f", "Average step time(ms):", static_cast<double>(p.frameCount > 0 ? stepMs / frames : 0.0f));
    WriteLine(file, "%s", "");
    WriteLine(file, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const ProfileDumpLine& line : MergedLines(p.nodes)) {
        const double total = static_cast<double>(line.total);
        const double calls = static_cast<double>(line.calls);
        const double frameCount = static_cast<double>(p.frameCount);
        WriteLine(file, "%-50s %-12.3f %-12.3f %.3f", SectionName(p, line.kind, line.index).c_str(),
                  static_cast<double>(Quotient(total, frameCount, perMs)),
                  static_cast<double>(Quotient(total, calls, perMs)), static_cast<double>(Quotient(calls, frameCount, 1.0)));
    }
}

} // namespace

void Profiler::Dump()
{
    ProfilerState& p = g_Profiler;
    if (!p.initialised) return;
    DebugConsole.Output("Dumping profile data to %s\n", p.dumpPath.empty() ? p.dumpName.c_str() : p.dumpPath.c_str());
    if (p.dumpInSaveArea && !p.dumpPath.empty()) File_CreatePathDirectories(p.dumpPath.c_str());
    std::FILE* file = p.dumpPath.empty() ? nullptr : LoadSave_FOpenUtf8(p.dumpPath.c_str(), "w");
    if (file == nullptr) {
        DebugConsole.Output("...FAILED to open file\n");
        return;
    }
    BuildCodeNames(p);
    WriteTable(file, p);
    std::fclose(file);
}

void Profiler::DumpAtExit()
{
    const ProfilerState& p = g_Profiler;
    if (p.initialised && p.dumpToFile && !p.dumpName.empty()) Dump();
}

void Profiler::SendToDebugger(IBuffer* reply)
{
    ProfilerState& p = g_Profiler;
    BufferWriter out(reply);
    if (!p.initialised || p.inFrame || p.frameCount == 0) {
        out.S32(0);
        return;
    }
    out.S32(p.frameCount);
    out.F32(static_cast<float>(p.frameTimeTotal) / 1000.0f);
    out.F32(static_cast<float>(p.stepTimeTotal) / 1000.0f);
    out.F32(static_cast<float>(p.wallTimeTotal) / 1000.0f);
    const ProfileNodeTable& table = p.nodes;
    out.S32(table.count);
    if (table.count >= 2) {
        for (int32_t i = 0; i < table.count; ++i) {
            const ProfileNode& node = table.nodes[i];
            out.U32(ProfileKey_Kind(node.key) * NodeIdKindFactor + ProfileKey_Index(node.key));
            out.U32(static_cast<uint32_t>(node.calls));
            out.U32(static_cast<uint32_t>(node.total));
            out.S32(node.firstChild);
            out.S32(node.nextSibling);
        }
    }
    out.U32(0);

    p.frameCount = 0;
    p.frameTimeTotal = 0;
    p.stepTimeTotal = 0;
    p.wallTimeTotal = 0;
    p.stack.count = 0;
    Profiler_ResetTree();
}

int Profile_CompareByTime(const void* a, const void* b)
{
    const uint64_t first = static_cast<const ProfileDumpLine*>(a)->total;
    const uint64_t second = static_cast<const ProfileDumpLine*>(b)->total;
    if (second > first)
        return 1;
    if (second < first)
        return -1;
    return 0;
}
