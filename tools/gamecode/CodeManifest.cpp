// Reading and checking the code manifest, and writing the table, the
// declarations and the data side from it.

#include "tools/gamecode/CodeManifest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr const char* kGenerated = "generated";

struct EventName {
    const char* name;
    int kind;
};
constexpr EventName kEvents[] = {
    {"Create", 0},     {"Destroy", 1},  {"Alarm", 2},       {"Step", 3},     {"Collision", 4},
    {"Keyboard", 5},   {"Mouse", 6},    {"Other", 7},       {"Draw", 8},     {"KeyPress", 9},
    {"KeyRelease", 10}, {"Trigger", 11}, {"CleanUp", 12},    {"Gesture", 13}, {"PreCreate", 14},
};

struct KindName {
    const char* name;
    UnitKind kind;
};
constexpr KindName kKinds[] = {
    {"global", UnitKind::Global},       {"script", UnitKind::Script},   {"constructor", UnitKind::Constructor},
    {"nested", UnitKind::Nested},       {"event", UnitKind::Event},     {"precreate", UnitKind::PreCreate},
    {"create", UnitKind::Create},       {"room", UnitKind::Room},       {"nested_constructor", UnitKind::NestedConstructor},
};

bool IsIdentifier(const std::string& text)
{
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsNumber(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Symbol(const std::string& name)
{
    std::string out;
    for (char c : name) {
        if (c == '@') {
            out += "_40_";
        } else {
            out += c;
        }
    }
    return out;
}

bool IsScriptStyle(UnitKind kind)
{
    return kind == UnitKind::Global || kind == UnitKind::Script || kind == UnitKind::Constructor ||
           kind == UnitKind::Nested || kind == UnitKind::NestedConstructor;
}

bool IsNested(UnitKind kind)
{
    return kind == UnitKind::Nested || kind == UnitKind::NestedConstructor;
}

bool IsConstructor(UnitKind kind)
{
    return kind == UnitKind::Constructor || kind == UnitKind::NestedConstructor;
}

class Failure {
public:
    explicit Failure(std::string text) : text(std::move(text)) {}
    std::string text;
};

[[noreturn]] void Fail(const CodeUnit& unit, const std::string& what)
{
    throw Failure(unit.where + ": " + unit.name + ": " + what);
}

// Checks the name's form for its kind and fills in what the name says.
void ReadName(CodeUnit& unit)
{
    const std::string& name = unit.name;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@')) {
            Fail(unit, "a unit's name is made of letters, digits, '_' and '@'");
        }
    }
    if (unit.owner.empty() || unit.owner == "-") Fail(unit, "a unit names its owner");
    unit.symbol = Symbol(name);
    switch (unit.kind) {
    case UnitKind::Global:
        if (name != "qvl_GlobalScript_" + unit.owner) {
            Fail(unit, "the body of script file " + unit.owner + " is named qvl_GlobalScript_" + unit.owner);
        }
        if (!IsIdentifier(unit.owner)) Fail(unit, "a script file's name is an identifier");
        unit.body = "GlobalScript_" + unit.owner;
        break;
    case UnitKind::Script:
    case UnitKind::Constructor:
        if (!StartsWith(name, "qvl_Script_") || !IsIdentifier(name.substr(11))) {
            Fail(unit, "a script function is named qvl_Script_<function>");
        }
        unit.function = name.substr(11);
        unit.body = "Script_" + unit.function;
        break;
    case UnitKind::Nested:
    case UnitKind::NestedConstructor: {
        const std::string suffix = "@" + unit.owner;
        const bool anon = StartsWith(name, "qvl_Script_anon@");
        const bool literal = StartsWith(name, "qvl_Script____struct___");
        const size_t numberAt = anon ? 16 : 23;
        const std::string number = name.size() > numberAt + suffix.size()
                                       ? name.substr(numberAt, name.size() - numberAt - suffix.size())
                                       : std::string();
        if (!(anon || literal) || !EndsWith(name, suffix) || !IsNumber(number)) {
            Fail(unit, "a nested function is named qvl_Script_anon@<n>@" + unit.owner + " or qvl_Script____struct___<n>@" +
                           unit.owner);
        }
        unit.function = unit.symbol.substr(11);
        unit.body = "Script_" + unit.function;
        break;
    }
    case UnitKind::Event: {
        const std::string prefix = "qvl_Object_" + unit.owner + "_";
        if (!IsIdentifier(unit.owner) || !StartsWith(name, prefix)) {
            Fail(unit, "an event of object " + unit.owner + " is named " + prefix + "<Event>_<subkind>");
        }
        const std::string rest = name.substr(prefix.size());
        for (const EventName& event : kEvents) {
            const std::string head = std::string(event.name) + "_";
            if (!StartsWith(rest, head)) continue;
            unit.eventKind = event.kind;
            unit.eventSubkind = rest.substr(head.size());
        }
        if (unit.eventKind < 0) Fail(unit, "no event is named so (Create, Step, Other, Collision, ...)");
        const bool byName = unit.eventKind == 4;
        if (byName ? !IsIdentifier(unit.eventSubkind) : !IsNumber(unit.eventSubkind)) {
            Fail(unit, byName ? "a collision event's subkind is the other object's name"
                              : "an event's subkind is a number");
        }
        unit.body = unit.symbol.substr(4);
        break;
    }
    case UnitKind::PreCreate:
    case UnitKind::Create: {
        const std::string prefix = "qvl_RoomCC_" + unit.owner + "_";
        const std::string suffix = unit.kind == UnitKind::PreCreate ? "_PreCreate" : "_Create";
        const bool framed = StartsWith(name, prefix) && EndsWith(name, suffix) &&
                            name.size() > prefix.size() + suffix.size();
        if (!IsIdentifier(unit.owner) || !framed ||
            !IsNumber(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()))) {
            Fail(unit, "instance code of room " + unit.owner + " is named " + prefix + "<n>" + suffix);
        }
        unit.body = unit.symbol.substr(4);
        break;
    }
    case UnitKind::Room:
        if (!IsIdentifier(unit.owner) || name != "qvl_Room_" + unit.owner + "_Create") {
            Fail(unit, "the creation code of room " + unit.owner + " is named qvl_Room_" + unit.owner + "_Create");
        }
        unit.body = unit.symbol.substr(4);
        break;
    }
}

std::vector<std::string> Fields(const std::string& line)
{
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

const char* NativeSignature(UnitKind kind)
{
    return IsScriptStyle(kind) ? "RValue* %s(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)"
                               : "void %s(CInstance* self, CInstance* other)";
}

std::string Format(const char* pattern, const std::string& name)
{
    std::string out = pattern;
    out.replace(out.find("%s"), 2, name);
    return out;
}

// The functions each script file declares, in manifest order.
std::map<std::string, std::vector<const CodeUnit*>> FunctionsByFile(const CodeManifest& manifest)
{
    std::map<std::string, std::vector<const CodeUnit*>> files;
    for (const CodeUnit& unit : manifest.units) {
        if (unit.kind == UnitKind::Script || unit.kind == UnitKind::Constructor) files[unit.owner].push_back(&unit);
    }
    return files;
}

} // namespace

bool CodeManifest_Parse(const std::string& text, const std::string& file, CodeManifest* manifest, std::string* error)
{
    std::istringstream in(text);
    int lineNumber = 0;
    try {
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            const std::vector<std::string> fields = Fields(line);
            if (fields.empty()) continue;
            CodeUnit unit;
            unit.where = file + ":" + std::to_string(lineNumber);
            unit.name = fields[0];
            if (fields.size() != 4) Fail(unit, "a line lists name, kind, owner and source");
            const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                           [&](const KindName& k) { return fields[1] == k.name; });
            if (kind == std::end(kKinds)) {
                Fail(unit, "no kind is named \"" + fields[1] +
                               "\" (global, script, constructor, nested, nested_constructor, event, precreate, create, room)");
            }
            unit.kind = kind->kind;
            unit.owner = fields[2];
            unit.source = fields[3];
            ReadName(unit);
            if (unit.source == kGenerated && unit.kind != UnitKind::Global) {
                Fail(unit, "only a script file's body can be generated");
            }
            manifest->units.push_back(std::move(unit));
        }
    } catch (const Failure& failure) {
        if (error != nullptr) *error = failure.text;
        return false;
    }
    return true;
}

bool CodeManifest_Check(const CodeManifest& manifest, const std::string& projectRoot, std::string* error)
{
    try {
        std::map<std::string, const CodeUnit*> byName;
        std::map<std::string, const CodeUnit*> bySymbol;
        std::map<std::string, const CodeUnit*> scriptFiles;
        for (const CodeUnit& unit : manifest.units) {
            if (auto [at, added] = byName.emplace(unit.name, &unit); !added) {
                Fail(unit, "listed twice (first at " + at->second->where + ")");
            }
            if (auto [at, added] = bySymbol.emplace(unit.symbol, &unit); !added) {
                Fail(unit, "becomes " + unit.symbol + " once '@' is written as \"_40_\", as " + at->second->name +
                               " (" + at->second->where + ") does");
            }
            if (unit.kind == UnitKind::Global) scriptFiles.emplace(unit.owner, &unit);
        }
        for (const CodeUnit& unit : manifest.units) {
            if ((unit.kind == UnitKind::Script || unit.kind == UnitKind::Constructor) &&
                scriptFiles.count(unit.owner) == 0) {
                Fail(unit, "its script file " + unit.owner + " has no body listed (qvl_GlobalScript_" + unit.owner +
                               ")");
            }
            // A function nested in a script file's top-level body is named
            // after the file (qvl_Script_anon@<n>@<file>), not after the body.
            if (IsNested(unit.kind) && byName.count(unit.owner) == 0 &&
                scriptFiles.count(unit.owner) == 0) {
                Fail(unit, "its outer unit " + unit.owner + " is not listed");
            }
            if (unit.source == kGenerated || projectRoot.empty()) continue;
            const std::filesystem::path source(unit.source);
            const bool inside = source.is_relative() &&
                                std::none_of(source.begin(), source.end(), [](const auto& p) { return p == ".."; });
            if (!inside) Fail(unit, "its source " + unit.source + " is not a path inside the project");
            if (!std::filesystem::is_regular_file(std::filesystem::path(projectRoot) / source)) {
                Fail(unit, "its source " + unit.source + " does not exist");
            }
        }
    } catch (const Failure& failure) {
        if (error != nullptr) *error = failure.text;
        return false;
    }
    return true;
}

bool CodeManifest_Load(const std::string& folder, const std::string& projectRoot, CodeManifest* manifest,
                       std::string* error)
{
    std::vector<std::filesystem::path> files;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        if (entry.is_regular_file() && entry.path().extension() == ".units") files.push_back(entry.path());
    }
    if (failed) {
        if (error != nullptr) *error = folder + ": cannot read the code manifest's folder";
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in.good() && !in.eof()) {
            if (error != nullptr) *error = path.string() + ": cannot read";
            return false;
        }
        if (!CodeManifest_Parse(text.str(), path.string(), manifest, error)) return false;
    }
    return CodeManifest_Check(*manifest, projectRoot, error);
}

// ---- the generated texts -----------------------------------------------------------------

std::string CodeManifest_UnitsHeader(const CodeManifest& manifest)
{
    std::ostringstream out;
    out << "#pragma once\n"
           "// Generated by lh_gamecode from a code manifest (tools/gamecode): do not edit.\n"
           "// The native units of the compiled-function table, the bodies game sources\n"
           "// define for them, and the game's scripts to call and to use as values.\n\n"
           "#include \"engine/Files/Code/Compiled/CompiledGame.h\"\n"
           "#include \"game/kit/Calls.h\"\n\n";
    for (const CodeUnit& unit : manifest.units) {
        out << Format(NativeSignature(unit.kind), unit.symbol) << ";\n";
        out << "extern FunctionRefInfo " << unit.symbol << "_ref;\n";
    }
    out << "\nnamespace game {\n\n";
    for (const CodeUnit& unit : manifest.units) {
        if (unit.source == kGenerated) continue;
        if (IsScriptStyle(unit.kind)) {
            out << "kit::Value " << unit.body << "(kit::Args args);\n";
        } else {
            out << "void " << unit.body << "();\n";
        }
    }
    out << "\n";
    for (const CodeUnit& unit : manifest.units) {
        if (unit.function.empty()) continue;
        out << "inline constexpr kit::Script " << unit.function << "{&" << unit.symbol << ", &" << unit.symbol
            << "_ref};\n";
    }
    out << "\n} // namespace game\n";
    return out.str();
}

std::string CodeManifest_TableSource(const CodeManifest& manifest)
{
    const auto files = FunctionsByFile(manifest);
    std::ostringstream out;
    out << "// Generated by lh_gamecode from a code manifest (tools/gamecode): do not edit.\n"
           "// The compiled-function table: record i is code entry i of the game data.\n\n"
           "#include \"game/kit/Unit.h\"\n"
           "#include \"game/kit/References.h\"\n"
           "#include \"game/kit/Variables.h\"\n"
           "#include \"gen/CodeUnits.h\"\n\n";

    // The reference records, ids as generated (the lookup pass gives a
    // script's record the script's id).
    for (size_t i = 0; i < manifest.units.size(); ++i) {
        const CodeUnit& unit = manifest.units[i];
        out << "FunctionRefInfo " << unit.symbol << "_ref{\"" << unit.symbol << "\", " << 100000 + i << "};\n";
    }

    // The names script files bind their functions under.
    out << "\nnamespace {\n\n";
    for (const auto& [file, functions] : files) {
        for (const CodeUnit* function : functions) {
            out << "const kit::Var Name_" << function->symbol << "{\"" << function->function << "\"};\n";
        }
        out << "const kit::FunctionBinding Bindings_" << file << "[] = {\n";
        for (const CodeUnit* function : functions) {
            out << "    {&Name_" << function->symbol << ".ref(), &" << function->symbol << "},\n";
        }
        out << "};\n\n";
    }
    out << "\n} // namespace\n\n";

    for (const CodeUnit& unit : manifest.units) {
        out << Format(NativeSignature(unit.kind), unit.symbol) << "\n{\n";
        const std::string named = "\"" + unit.name + "\", ";
        switch (unit.kind) {
        case UnitKind::Global: {
            const auto bound = files.find(unit.owner);
            const std::string bindings = bound != files.end() ? "Bindings_" + unit.owner : "nullptr";
            const std::string count = bound != files.end() ? std::to_string(bound->second.size()) : "0";
            const std::string body = unit.source == kGenerated ? "nullptr" : "&game::" + unit.body;
            out << "    return kit::RunGlobalScript(" << named << "&" << unit.symbol
                << "_ref, self, other, result, argc, args, " << bindings << ", " << count << ", " << body << ");\n";
            break;
        }
        case UnitKind::Constructor:
        case UnitKind::NestedConstructor:
            out << "    return kit::RunConstructor(" << named << "&" << unit.symbol
                << "_ref, self, other, result, argc, args, &game::" << unit.body << ");\n";
            break;
        case UnitKind::Script:
        case UnitKind::Nested:
            out << "    return kit::RunScript(" << named << "&" << unit.symbol
                << "_ref, self, other, result, argc, args, &game::" << unit.body << ");\n";
            break;
        default:
            out << "    kit::RunEvent(" << named << "self, other, &game::" << unit.body << ");\n";
            break;
        }
        out << "}\n\n";
    }

    out << "namespace {\n\n"
           "// Event-style units sit in the script-style slot of the table.\n"
           "[[maybe_unused]] CompiledScriptFunction AsTableEntry(CompiledEventFunction function)\n"
           "{\n"
           "    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(function));\n"
           "}\n\n"
           "CompiledFunction Table[] = {\n";
    for (const CodeUnit& unit : manifest.units) {
        const std::string function =
            IsScriptStyle(unit.kind) ? "&" + unit.symbol : "AsTableEntry(&" + unit.symbol + ")";
        out << "    {\"" << unit.name << "\", " << function << ", &" << unit.symbol << "_ref},\n";
    }
    if (manifest.units.empty()) out << "    {nullptr, nullptr, nullptr},\n";
    out << "};\n\n"
           "} // namespace\n\n"
           "int CompiledGameInfo_Init(CompiledGameInfo* info)\n"
           "{\n"
           "    info->embeddedData = nullptr;\n"
           "    info->embeddedDataSize = 0;\n"
           "    // No variable is bound before the game data's chunks: each gets its slot\n"
           "    // by name in the lookup pass, the same slot as the data's own code.\n"
           "    info->globalVariableCount = 0;\n"
           "    info->variableCount = kit::References_VariableCount();\n"
           "    info->compiledFunctionCount = "
        << manifest.units.size()
        << ";\n"
           "    info->variableRefs = kit::References_VariableList();\n"
           "    info->functionRefs = kit::References_FunctionList();\n"
           "    info->compiledFunctions = Table;\n"
           "    info->stackTraceHead = &StackTraceHead;\n"
           "    return 0;\n"
           "}\n";
    return out.str();
}

std::string CodeManifest_DataFragment(const CodeManifest& manifest)
{
    std::ostringstream out;
    out << "{\n  \"code\": [\n";
    for (size_t i = 0; i < manifest.units.size(); ++i) {
        out << "    {\"name\": " << Json(manifest.units[i].name) << "}" << (i + 1 < manifest.units.size() ? "," : "")
            << "\n";
    }
    // Script files first and then the functions, so that a function named
    // like its file is the one a lookup by name finds (the higher slot).
    // Nested functions are scripts too: every function then has a script's
    // id (the lookup pass gives it), which its statics and its value as a
    // script reference go by; the generated id 100000 + its record would
    // name script slot <record> instead.
    std::vector<std::string> scripts;
    for (size_t i = 0; i < manifest.units.size(); ++i) {
        const CodeUnit& unit = manifest.units[i];
        if (unit.kind == UnitKind::Global) {
            scripts.push_back("{\"name\": " + Json(unit.owner) + ", \"code\": " + std::to_string(i) + "}");
        }
    }
    for (size_t i = 0; i < manifest.units.size(); ++i) {
        const CodeUnit& unit = manifest.units[i];
        if (unit.kind != UnitKind::Script && !IsConstructor(unit.kind) && !IsNested(unit.kind)) continue;
        scripts.push_back("{\"name\": " + Json(unit.name) + ", \"code\": " + std::to_string(i) +
                          (IsConstructor(unit.kind) ? ", \"constructor\": true}" : "}"));
    }
    out << "  ],\n  \"scripts\": [\n";
    for (size_t i = 0; i < scripts.size(); ++i) out << "    " << scripts[i] << (i + 1 < scripts.size() ? "," : "") << "\n";
    out << "  ],\n  \"global_init\": [";
    bool first = true;
    for (size_t i = 0; i < manifest.units.size(); ++i) {
        if (manifest.units[i].kind != UnitKind::Global) continue;
        out << (first ? "" : ", ") << i;
        first = false;
    }
    out << "],\n  \"events\": {";
    std::vector<std::string> objects;
    std::map<std::string, std::vector<const CodeUnit*>> events;
    for (const CodeUnit& unit : manifest.units) {
        if (unit.kind != UnitKind::Event) continue;
        if (events.count(unit.owner) == 0) objects.push_back(unit.owner);
        events[unit.owner].push_back(&unit);
    }
    for (size_t o = 0; o < objects.size(); ++o) {
        out << (o == 0 ? "\n" : ",\n") << "    " << Json(objects[o]) << ": [";
        const auto& list = events[objects[o]];
        for (size_t e = 0; e < list.size(); ++e) {
            const CodeUnit& unit = *list[e];
            const std::string subkind = unit.eventKind == 4 ? Json(unit.eventSubkind) : unit.eventSubkind;
            out << (e == 0 ? "" : ", ") << "{\"kind\": " << unit.eventKind << ", \"subkind\": " << subkind
                << ", \"code\": " << Json(unit.name) << "}";
        }
        out << "]";
    }
    out << (objects.empty() ? "}\n}\n" : "\n  }\n}\n");
    return out.str();
}
