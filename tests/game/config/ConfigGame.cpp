/*
 * Sets up a game project with the configuration scripts, starts it, runs single units of it and
 * turns the values it built into text. StartConfigured fills the project's script and start-up
 * lists through AddScripts before it calls Start, so files, extensions and placed objects belong
 * before that call. Afterwards At and BodyAt walk a dotted path through Find, which hands out a
 * copy that they free again, and Describe writes the copy as text. RunUnit keeps its arguments in
 * a vector and passes pointers to them on to RunUnitOn, which returns a script error as text.
 */
#include "tests/game/config/ConfigGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tools/datawin/Manifest.h"
#include "tests/game/input/InputLibraryData.h"
#include "tests/support/TextLibraryData.h"

namespace config_test {

namespace {

// The units the configuration tests run, with how the game data lists them:
// script files' bodies under the file's name, functions under the unit's.
struct ScriptUnit {
    const char* script;
    // The key given to UnitIndex, which yields the position of the compiled unit.
    const char* unit;
    bool startUp;     // a body the global initialisation runs
    bool constructor;
};
// Kept apart from the other rows because AddScripts' argument, not this row's flag, decides
// whether the body runs at start-up.
const ScriptUnit kConfigurationBody = {"MACRO_CONFIGS", "qvl_GlobalScript_MACRO_CONFIGS", true, false};
// Rows are added in this order, so the start-up bodies among them also run in it: the language
// file's before the font one's.
const ScriptUnit kOtherUnits[] = {
    {"qvl_Script_anon@99249@MACRO_CONFIGS", "qvl_Script_anon@99249@MACRO_CONFIGS", false, false},
    {"change_language", "qvl_GlobalScript_change_language", true, false},
    {"qvl_Script_change_language", "qvl_Script_change_language", false, false},
    {"qvl_Script_get_localized_small_font", "qvl_Script_get_localized_small_font", false, false},
    {"qvl_Script_get_default_lang", "qvl_Script_get_default_lang", false, false},
    {"dozadovi_font_set_default", "qvl_GlobalScript_dozadovi_font_set_default", true, false},
    {"qvl_Script_dozadovi_font_set_default", "qvl_Script_dozadovi_font_set_default", false, false},
    {"qvl_Script_SaveData", "qvl_Script_SaveData", false, true},
    // What a save data struct makes of its document: the slot records and
    // their level containers.
    {"qvl_Script_SaveSlotDataV2", "qvl_Script_SaveSlotDataV2", false, true},
    {"qvl_Script_LevelDataV2Holder", "qvl_Script_LevelDataV2Holder", false, true},
};

// Relative to the fixture's folder. Writing and removing the saved table both build their path
// from it.
constexpr const char* kSaveFolder = "xdg_data/lh_game_test";

// Examples: 4.0 gives "4", 0.8 gives "0.8" and -0.0 gives "0". Infinities and NaN fail the first
// test and are written by to_chars.
std::string NumberText(double value)
{
    // Whole numbers as their digits; others in the shortest text that reads
    // back as the same double.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        // The bound of 1e15 keeps the cast well inside the range of int64_t.
        return std::to_string(static_cast<int64_t>(value));
    }
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the returned end. The
    // shortest form of a double fits easily in 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// "lang.de.ui" gives "lang", "de" and "ui". An empty path still gives one empty part, so Find can
// read parts[0] without a check.
std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot = path.find('.'); ; dot = path.find('.', start)) {
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// The test for an empty part is needed because all_of is true for an empty range. A sign is not a
// digit, so an index is never negative.
bool IsIndex(const std::string& part)
{
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A copy of the value at the path, or false when some step finds nothing.
bool Find(const std::string& path, RValue* out)
{
    const std::vector<std::string> parts = Split(path);
    const int32_t slot = Code_Variable_Find(parts[0].c_str());
    RValue value{};
    value.kind = KIND_UNDEFINED;
    // A name without a slot, a failed read and an unset global all count as absent.
    if (slot < 0 || !GetGlobalVariable(slot, INT32_MIN, &value, false, false) || value.Kind() == KIND_UNSET) {
        value.Free();
        return false;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        RValue next{};
        next.kind = KIND_UNDEFINED;
        bool found = false;
        // Digits are an index only on an array. On a struct the same part falls through to the
        // next branch and is looked up as a member name.
        if (IsIndex(parts[i]) && value.Kind() == KIND_ARRAY && value.pArray != nullptr) {
            const int32_t index = std::stoi(parts[i]);
            // Only the upper bound needs a test, as IsIndex admits no sign.
            if (index < value.pArray->length) {
                next.CopyConstruct(value.pArray->elements[index]);
                found = true;
            }
        } else if (value.Kind() == KIND_STRUCT && value.pObj != nullptr) {
            const int32_t member = Code_Variable_Find(parts[i].c_str());
            const RValue* cell = member >= 0 ? value.pObj->FindSlot(member) : nullptr;
            if (cell != nullptr && cell->Kind() != KIND_UNSET) {
                next.CopyConstruct(*cell);
                found = true;
            }
        }
        // Freed only after next has its copy: the element or member lies inside value's container,
        // which this call may release.
        value.Free();
        if (!found) return false;
        // next is not freed, because value takes over what it holds for the next step.
        value = next;
    }
    *out = value;
    // The caller now owns the copy and must free it, as At and BodyAt do.
    return true;
}

} // namespace

// Nothing inside the text is escaped, so a quote or line break in it appears as it is.
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Sorting makes the text independent of the order in which members were added: b: 2 and a: 1 give
// {a: 1, b: 2}. No members give {}. The list is taken by value, so the caller's own order stays.
std::string DescribeStruct(std::vector<std::pair<std::string, std::string>> members)
{
    std::sort(members.begin(), members.end());
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i) {
        out += (i > 0 ? ", " : "") + members[i].first + ": " + members[i].second;
    }
    return out + "}";
}

// Kinds stay apart in the text: a real 3 is "3", an int64 3 is "int64 3" and a string 3 has
// quotes. Arrays and structs are described by recursion, so a value must not contain itself.
std::string Describe(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_STRING: {
        const char* text = RValueString::Text(value.pStr);
        return Quoted(text != nullptr ? text : "");
    }
    case KIND_NUMBER: return NumberText(value.val);
    case KIND_BOOL: return value.val != 0 ? "true" : "false";
    case KIND_UNDEFINED: return "undefined";
    case KIND_INT32: return "int32 " + std::to_string(value.v32);
    case KIND_INT64: return "int64 " + std::to_string(value.v64);
    case KIND_REF: {
        char text[48];
        // The upper 32 bits are written in hexadecimal and the lower 32 in decimal:
        // 0x0100000200000019 gives "ref 0x1000002 25".
        std::snprintf(text, sizeof text, "ref 0x%x %u", static_cast<unsigned>(static_cast<uint64_t>(value.v64) >> 32),
                      static_cast<unsigned>(value.v64 & 0xFFFFFFFFu));
        return text;
    }
    case KIND_ARRAY: {
        std::string out = "[";
        // An array value without a body is described like an empty one, as [].
        const int32_t length = value.pArray != nullptr ? value.pArray->length : 0;
        for (int32_t i = 0; i < length; ++i) out += (i > 0 ? ", " : "") + Describe(value.pArray->elements[i]);
        return out + "]";
    }
    case KIND_STRUCT: {
        std::vector<std::pair<std::string, std::string>> members;
        Struct_ForEachMember(value.pObj, [&](int32_t slot, const RValue& cell) {
            // An unset cell is no member to the tests, just as Find treats it as absent.
            if (cell.Kind() == KIND_UNSET) return;
            const char* name = Code_Variable_GetName(slot);
            members.emplace_back(name != nullptr ? name : "?", Describe(cell));
        });
        return DescribeStruct(std::move(members));
    }
    // A kind without a case of its own still gets a text, so a comparison fails with its number in
    // the message.
    default: return "kind " + std::to_string(value.Kind());
    }
}

std::string RunPython(const std::vector<std::string>& arguments)
{
    // The variable set before the command makes Python write UTF-8 whatever locale the test runs
    // in.
    std::string command = std::string("PYTHONIOENCODING=utf-8 '") + LH_DEBIAN_PYTHON3 + "'";
    for (const std::string& argument : arguments) {
        std::string quoted;
        // A single quote cannot stand inside a single-quoted shell word, so the word is closed, an
        // escaped quote added and the word reopened: it's becomes 'it'\''s'.
        for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " '" + quoted + "'";
    }
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    // EXPECT_NE only records the failure and goes on, so the null pipe needs this return.
    if (pipe == nullptr) return output;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    const int status = pclose(pipe);
    // WIFEXITED comes first because a process ended by a signal has no exit status to read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output;
    return output;
}

std::string ModelFile(const std::string& name)
{
    return std::string(LH_CONFIG_MODELS) + "/" + name;
}

// Opened as binary so the bytes arrive unchanged. A file that cannot be opened fails the test and
// gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text passes as a C string, so it ends at its first zero byte.
RValue Text(const std::string& text)
{
    RValue value{};
    RValue_MakeString(&value, text.c_str());
    return value;
}

// The nine fillers take the numbers 0 to 8, so they must be added before QV.
ConfigGame::ConfigGame()
{
    // QV is object 9, as in the game's data.
    for (int i = 0; i < 9; ++i) AddObject("obj_filler_" + std::to_string(i));
    AddObject("QV");
}

void ConfigGame::AddScripts(bool runConfiguration)
{
    // Both lists start afresh on each call, so a test can stop the game and configure it again
    // without doubled entries.
    Project().scripts = std::vector<ScriptChunkScript>{};
    Project().globalInit = std::vector<int32_t>{};
    auto add = [&](const ScriptUnit& unit, bool startUp) {
        const int32_t index = game_test::UnitIndex(unit.unit);
        // The index is raised to at least 0 before the cast, since a negative one would wrap to a
        // huge unsigned number.
        Project().scripts->push_back(
            ScriptChunk_Script(unit.script, static_cast<uint32_t>(std::max(index, 0)), unit.constructor));
        if (startUp) Project().globalInit->push_back(index);
    };
    // Added first, so when it runs at start-up it does so ahead of the bodies in kOtherUnits.
    add(kConfigurationBody, runConfiguration);
    for (const ScriptUnit& unit : kOtherUnits) add(unit, unit.startUp);
    // A save data struct holds the player's bindings as the Input library
    // exports them: the library starts with the game, as it does in the game.
    std::string inputError;
    // Comes after the lists were replaced above, so nothing the library adds to the project is
    // lost.
    EXPECT_TRUE(input_test::AddInputLibrary(Project(), &inputError)) << inputError;
    // The language switch sets the text library's default font: the library
    // starts on that first call, with what it needs in the data.
    game_test::TextLibraryData library;
    library.contentDir = LH_GAME_CONTENT;
    library.codeFragment = LH_CODE_FRAGMENT;
    library.fonts = {game_test::TextLibrary_Font("dozadovi_fallback_font")};
    library.startUp = false;
    std::string error;
    EXPECT_TRUE(game_test::TextLibrary_AddTo(library, Folder().Path(), &Project(), &error)) << error;
}

bool ConfigGame::StartConfigured(bool runConfiguration)
{
    AddScripts(runConfiguration);
    return Start();
}

void ConfigGame::WriteLocalisation(const std::string& bytes)
{
    Folder().Write("localization.csv", bytes);
}

void ConfigGame::WriteSavedLocalisation(const std::string& bytes)
{
    Folder().Write(std::string(kSaveFolder) + "/localization.csv", bytes);
}

// Either file may be missing: remove then returns false and does not throw.
void ConfigGame::RemoveLocalisation()
{
    std::filesystem::remove(Folder().File("localization.csv"));
    std::filesystem::remove(Folder().File(std::string(kSaveFolder) + "/localization.csv"));
}

void ConfigGame::AddSteamStandIn()
{
    std::ifstream in(LH_STEAM_DESCRIPTION, std::ios::binary);
    const std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t open = description.find('{');
    // Leaves the function at once, before the project or the folder has been changed.
    ASSERT_NE(open, std::string::npos) << LH_STEAM_DESCRIPTION;
    GameDataProject described;
    std::string error;
    // Puts an empty "general" section in front of the description's own members: {"extensions":
    // ...} is parsed as {"general": {}, "extensions": ...}.
    ASSERT_TRUE(Manifest_Parse("{\"general\": {}, " + description.substr(open + 1), ".", &described, &error)) << error;
    // Only the extensions are taken over; the rest of the parsed project is dropped.
    Project().extensions = described.extensions;
    std::filesystem::copy_file(LH_STEAM_STANDIN, Folder().File("lanternhop_steam.so"),
                               std::filesystem::copy_options::overwrite_existing);
}

// The arguments are freed after a script error too, because RunUnitOn returns the error as text
// instead of letting it through.
std::string ConfigGame::RunUnit(const std::string& unit, std::vector<RValue> args, RValue* result)
{
    std::vector<RValue*> pointers;
    // The loop variable is a reference, so the pointers lead to the vector's elements and not to a
    // copy that ends with each pass.
    for (RValue& arg : args) pointers.push_back(&arg);
    const std::string error = RunUnitOn(unit, pointers, result);
    for (RValue& arg : args) arg.Free();
    return error;
}

std::string ConfigGame::RunUnitOn(const std::string& unit, std::vector<RValue*> pointers, RValue* result)
{
    const CompiledFunction* record = CompiledGame_Record(game_test::UnitIndex(unit));
    // This text is not empty, so a caller expecting "" fails with the unit's name. The result is
    // left untouched.
    if (record == nullptr) return "<no unit " + unit + ">";
    RValue out{};
    out.kind = KIND_UNDEFINED;
    std::string error;
    CInstance* global = Object_AsInstance(GlobalObject);
    try {
        record->function(global, global, &out, static_cast<int>(pointers.size()), pointers.data());
    } catch (const ZQQVLException& exception) {
        error = exception.Message();
    }
    // With a result pointer the caller owns the value, after a script error as well. Its former
    // content is overwritten, not freed.
    if (result != nullptr) {
        *result = out;
    } else {
        out.Free();
    }
    return error;
}

// A null instance, an unknown name, a missing cell and an unset one all give "<absent>".
std::string ConfigGame::InstanceVariable(CInstance* instance, const std::string& name) const
{
    const int32_t slot = Code_Variable_Find(name.c_str());
    const RValue* cell = instance != nullptr && slot >= 0 ? Instance_AsObject(instance)->FindSlot(slot) : nullptr;
    return cell != nullptr && cell->Kind() != KIND_UNSET ? Describe(*cell) : "<absent>";
}

std::string ConfigGame::At(const std::string& path) const
{
    RValue value{};
    // The marker has no quotes, so it cannot be confused with a string of the same letters, which
    // Describe would quote.
    if (!Find(path, &value)) return "<absent>";
    const std::string text = Describe(value);
    value.Free();
    return text;
}

const void* ConfigGame::BodyAt(const std::string& path) const
{
    RValue value{};
    if (!Find(path, &value)) return nullptr;
    const void* body = nullptr;
    if (value.Kind() == KIND_STRUCT) body = value.pObj;
    if (value.Kind() == KIND_ARRAY) body = value.pArray;
    // The copy is given up before the pointer is returned, so the pointer keeps nothing alive and
    // serves only for comparison while the game still holds the body.
    value.Free();
    return body;
}

void ConfigGame::SetGlobalStruct(const std::string& name)
{
    RValue value{};
    MakeStructValue(&value);
    // FindOrAdd lets a test set a global whose name the game has not registered yet.
    SetGlobalVariable(Code_Variable_FindOrAdd(name.c_str()), ARRAY_INDEX_WHOLE_VALUE, &value);
    value.Free();
}

void ConfigGame::SetGlobalString(const std::string& name, const std::string& text)
{
    RValue value = Text(text);
    SetGlobalVariable(Code_Variable_FindOrAdd(name.c_str()), ARRAY_INDEX_WHOLE_VALUE, &value);
    value.Free();
}

} // namespace config_test
