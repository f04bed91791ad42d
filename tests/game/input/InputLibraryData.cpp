#include "tests/game/input/InputLibraryData.h"

#include <map>

#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "tools/gamecode/CodeManifest.h"

namespace input_test {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsLibraryUnit(const CodeUnit& unit)
{
    if (StartsWith(unit.source, "game/input/")) return true;
    return unit.kind == UnitKind::Global && (StartsWith(unit.owner, "__Input") || StartsWith(unit.owner, "Input"));
}

} // namespace

bool AddInputLibrary(GameDataProject& project, std::string* error)
{
    // The library's scripts come from the code manifest and the linked
    // table, neither of which changes while the program runs: they are
    // found once, on the first call (the manifest's parse was a sizeable
    // part of each game test that starts the library).
    struct Found {
        bool ok = false;
        std::string error;
        std::vector<ScriptChunkScript> scripts;   // the script files, each also a start-up body
        std::vector<int32_t> globalInit;
        std::vector<ScriptChunkScript> functions; // listed after the script files
    };
    static const Found found = [] {
        Found f;
        CodeManifest manifest;
        if (!CodeManifest_Load(LH_CODE_MANIFEST, "", &manifest, &f.error)) return f;

        CompiledGameInfo info{};
        CompiledGameInfo_Init(&info);
        std::map<std::string, int32_t> table;
        for (int32_t i = 0; i < info.compiledFunctionCount; ++i) {
            if (info.compiledFunctions[i].name != nullptr) table[info.compiledFunctions[i].name] = i;
        }
        for (const CodeUnit& unit : manifest.units) {
            if (!IsLibraryUnit(unit) || unit.kind == UnitKind::Event) continue;
            const auto entry = table.find(unit.name);
            if (entry == table.end()) {
                f.error = "the compiled table has no unit " + unit.name;
                return f;
            }
            const uint32_t code = static_cast<uint32_t>(entry->second);
            // Script files first, then the functions, as the game data lists them.
            if (unit.kind == UnitKind::Global) {
                f.scripts.push_back(ScriptChunk_Script(unit.owner, code));
                f.globalInit.push_back(entry->second);
            } else {
                f.functions.push_back(ScriptChunk_Script(unit.name, code, unit.kind == UnitKind::Constructor));
            }
        }
        f.ok = true;
        return f;
    }();
    if (!found.ok) {
        if (error != nullptr) *error = found.error;
        return false;
    }
    if (!project.scripts) project.scripts = std::vector<ScriptChunkScript>{};
    if (!project.globalInit) project.globalInit = std::vector<int32_t>{};
    project.scripts->insert(project.scripts->end(), found.scripts.begin(), found.scripts.end());
    project.globalInit->insert(project.globalInit->end(), found.globalInit.begin(), found.globalInit.end());
    project.scripts->insert(project.scripts->end(), found.functions.begin(), found.functions.end());
    return true;
}

} // namespace input_test
