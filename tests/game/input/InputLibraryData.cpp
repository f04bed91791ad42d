#include "tests/game/input/InputLibraryData.h"

#include <map>

#include "engine/Files/Script/CompiledGame.h"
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
    CodeManifest manifest;
    if (!CodeManifest_Load(LH_CODE_MANIFEST, "", &manifest, error)) return false;

    CompiledGameInfo info{};
    CompiledGameInfo_Init(&info);
    std::map<std::string, int32_t> table;
    for (int32_t i = 0; i < info.compiledFunctionCount; ++i) {
        if (info.compiledFunctions[i].name != nullptr) table[info.compiledFunctions[i].name] = i;
    }

    if (!project.scripts) project.scripts = std::vector<ScriptChunkScript>{};
    if (!project.globalInit) project.globalInit = std::vector<int32_t>{};
    std::vector<ScriptChunkScript> functions;
    for (const CodeUnit& unit : manifest.units) {
        if (!IsLibraryUnit(unit) || unit.kind == UnitKind::Event) continue;
        const auto found = table.find(unit.name);
        if (found == table.end()) {
            if (error != nullptr) *error = "the compiled table has no unit " + unit.name;
            return false;
        }
        const uint32_t code = static_cast<uint32_t>(found->second);
        // Script files first, then the functions, as the game data lists them.
        if (unit.kind == UnitKind::Global) {
            project.scripts->push_back(ScriptChunk_Script(unit.owner, code));
            project.globalInit->push_back(found->second);
        } else {
            functions.push_back(ScriptChunk_Script(unit.name, code, unit.kind == UnitKind::Constructor));
        }
    }
    project.scripts->insert(project.scripts->end(), functions.begin(), functions.end());
    return true;
}

} // namespace input_test
