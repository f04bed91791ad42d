// The console's words, commands and completion names.

#include "engine/Files/Debug/DebugConsole.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Run/Chunk_STRG.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The text need not end at length, while RValue_MakeString measures up to a NUL, hence the
// terminated copy in between. out must hold nothing.
void MakeString(RValue* out, const char* text, size_t length)
{
    const std::string copy(text, length);
    RValue_MakeString(out, copy.c_str());
}

// One word as an argument: a quoted text, the global struct, an asset, a
// bool, a number, else the word as text.
void ArgumentOf(const char* token, RValue* out)
{
    const size_t length = std::strlen(token);
    // The quotes are still in the word, so "abc" has length 5 and yields the 3 characters after
    // the first quote. A lone quote yields an empty text.
    if (token[0] == '"') {
        MakeString(out, token + 1, length >= 2 ? length - 2 : 0);
        return;
    }
    if (std::strcmp(token, "global") == 0 && GlobalObject != nullptr) {
        out->InitObject(GlobalObject);
        return;
    }
    // Assets are tried before bools and numbers, so an asset's name takes precedence over those
    // readings of the same word.
    if (MakeAssetRefFromName(token, out)) return;
    if (std::strcmp(token, "true") == 0 || std::strcmp(token, "false") == 0) {
        out->InitBool(token[0] == 't');
        return;
    }
    double number = 0.0;
    if (String_ParseReal(token, &number)) {
        out->InitReal(number);
        return;
    }
    MakeString(out, token, length);
}

// Gives a borrowed pointer into the struct, to be used only while value keeps it alive. Null
// covers a value that is no struct, a name without a slot and a member that is not found.
const RValue* Member(const RValue& value, const char* name)
{
    if (value.Kind() != KIND_STRUCT || value.pObj == nullptr) return nullptr;
    const int32_t slot = Code_Variable_Find(name);
    return slot >= 0 ? value.pObj->FindSlotInChain(slot) : nullptr;
}

// Takes the message from a thrown struct's member or from a thrown string; other values leave just
// the "ERROR : " prefix. Each text entry of the stack trace follows on its own line, and entries
// of other kinds are skipped.
std::string ExceptionText(const RValue& thrown)
{
    std::string text = "ERROR : ";
    const RValue* message = Member(thrown, "message");
    if (message != nullptr && message->Kind() == KIND_STRING) text += RValue_TextOf(message);
    else if (thrown.Kind() == KIND_STRING) text += RValue_TextOf(&thrown);
    text += "\n";
    const RValue* trace = Member(thrown, "stacktrace");
    if (trace != nullptr && trace->Kind() == KIND_ARRAY && trace->pArray != nullptr) {
        for (int64_t i = 0; i < trace->pArray->length; ++i) {
            const RValue& entry = trace->pArray->elements[i];
            if (entry.Kind() != KIND_STRING) continue;
            text += RValue_TextOf(&entry);
            text += "\n";
        }
    }
    return text;
}

// The variable is read even when quiet, so whatever the read itself does still happens; only the
// printing is dropped.
void PrintVariable(int32_t slot, bool quiet)
{
    ScopedRValue value;
    GetBuiltinVariable(Object_AsInstance(GlobalObject), slot, INT32_MIN, &value.v);
    if (!quiet) DebugConsole.Output("%s\n", RValue_TextOf(&value.v).c_str());
}

bool Contains(const char* name, const char* word) { return name != nullptr && std::strstr(name, word) != nullptr; }

} // namespace

// The words point into line, which must outlive them and stay unchanged. The line say "a b" 3
// gives three words: say, "a b" with its quotes, and 3.
void DebugConsole_Tokenize(char* line, std::vector<char*>* tokens)
{
    tokens->clear();
    char* p = line;
    while (*p != '\0') {
        while (IsBlank(*p)) ++p;
        if (*p == '\0') break;
        char* start = p;
        bool quoted = false;
        while (*p != '\0' && (quoted || !IsBlank(*p))) {
            // A quote toggles the state anywhere in a word, so blanks inside quotes in mid-word do
            // not split it either. An unclosed quote runs to the end of the line.
            if (*p == '"') quoted = !quoted;
            ++p;
        }
        tokens->push_back(start);
        // Steps past the blank only after overwriting it; at the line's own NUL, p stays put so
        // that the outer loop ends.
        if (*p != '\0') *p++ = '\0';
    }
}

void DebugConsole_Execute(int32_t count, char** tokens, bool quiet)
{
    if (count < 1) return;
    int32_t id = -1;
    // A built-in function hides a script of the same name, and a built-in variable is considered
    // only when both lookups fail.
    if (!Function_Find(tokens[0], &id)) id = Script_FindByName(tokens[0]);
    if (id < 0) {
        const int32_t slot = Variable_BuiltIn_Find(tokens[0]);
        if (slot >= 0) PrintVariable(slot, quiet);
        else DebugConsole.Output("ERROR : unknown command \"%s\"\n", tokens[0]);
        return;
    }
    // Sized once and never grown, because the pointers collected below refer to its elements. The
    // first value carries the id for script_execute, so a command with two arguments passes count
    // 3: the id and both arguments.
    std::vector<ScopedRValue> values(static_cast<size_t>(count));
    values[0].v.InitReal(static_cast<double>(id));
    for (int32_t i = 1; i < count; ++i) ArgumentOf(tokens[i], &values[static_cast<size_t>(i)].v);
    std::vector<RValue*> pointers;
    for (ScopedRValue& value : values) pointers.push_back(&value.v);
    int32_t execute = -1;
    if (!Function_Find("script_execute", &execute)) return;
    CInstance* global = Object_AsInstance(GlobalObject);
    std::string text;
    try {
        // The result lives inside the try block: its text is made before it is released, and an
        // exception thrown by the conversion is caught as well.
        ScopedRValue result;
        CallBuiltin(global, global, &result.v, count, execute, pointers.data());
        text = RValue_TextOf(&result.v) + "\n";
    } catch (const ZQQVLException& e) {
        text = ExceptionText(e.value);
    } catch (...) {
        text = "ERROR : unhandled exception";
    }
    if (!quiet) DebugConsole.Output("%s", text.c_str());
}

// For the word draw, draw_text comes before my_draw although it is longer, since a matching start
// outranks length. Identical names compare false both ways, as sorting requires.
bool DebugConsole_CompareCandidates(const char* word, const char* a, const char* b)
{
    const size_t n = std::strlen(word);
    const bool aStarts = std::strncmp(a, word, n) == 0;
    const bool bStarts = std::strncmp(b, word, n) == 0;
    if (aStarts != bStarts) return aStarts;
    const size_t la = std::strlen(a);
    const size_t lb = std::strlen(b);
    if (la != lb) return la < lb;
    return std::strcmp(a, b) < 0;
}

// The list borrows the name pointers and copies no text, so it is valid only as long as the tables
// behind it. An empty word matches every name that is not null.
void DebugConsole_BuildCandidates(const char* word, std::vector<const char*>* candidates)
{
    candidates->clear();
    const int32_t functions = Function_Count();
    for (int32_t i = 0; i < functions; ++i) {
        const char* name = nullptr;
        Function_GetInfo(i, &name, nullptr, nullptr);
        // Leaves out names with "@" as first or second character; the test for an empty name keeps
        // the second look within the text.
        if (name == nullptr || name[0] == '@' || (name[0] != '\0' && name[1] == '@')) continue;
        if (Contains(name, word)) candidates->push_back(name);
    }
    const int32_t variables = Variable_BuiltIn_Count();
    for (int32_t i = 0; i < variables; ++i) {
        const char* name = Variable_BuiltIn_GetName(i);
        if (Contains(name, word)) candidates->push_back(name);
    }
    const int32_t scripts = Script_Count();
    for (int32_t i = 0; i < scripts; ++i) {
        if (!Script_Exists(i)) continue;
        const char* name = Script_GetName(i);
        if (Contains(name, word)) candidates->push_back(name);
    }
    // Views compare by content, so a string equal to a listed name is found even at another
    // address. Only the strings below are checked against this set.
    std::unordered_set<std::string_view> listed(candidates->begin(), candidates->end());
    const int32_t strings = STRG_Count();
    for (int32_t i = 0; i < strings; ++i) {
        const char* text = STRG_Get(i);
        // Contains rejects a null text first, which strpbrk could not take.
        if (!Contains(text, word) || std::strpbrk(text, " \r\n@") != nullptr) continue;
        if (listed.insert(text).second) candidates->push_back(text);
    }
    std::stable_sort(candidates->begin(), candidates->end(),
                     [word](const char* a, const char* b) { return DebugConsole_CompareCandidates(word, a, b); });
}

void DebugConsoleHistory::Append(const std::string& line) { lines.push_back(line); }

// With three lines, repeated calls from no entry give indices 2, 1, 0, then 2 again. The pointer
// refers into lines, so a later Append may invalidate it.
const std::string* DebugConsoleHistory::Up()
{
    if (lines.empty()) return nullptr;
    const auto newest = static_cast<int32_t>(lines.size()) - 1;
    cursor = cursor <= 0 ? newest : cursor - 1;
    return &lines[static_cast<size_t>(cursor)];
}

const std::string* DebugConsoleHistory::Down()
{
    if (lines.empty()) return nullptr;
    const auto newest = static_cast<int32_t>(lines.size()) - 1;
    // No entry must be handled apart: adding 1 to -1 would show the oldest line instead of the
    // newest.
    if (cursor < 0) cursor = newest;
    else cursor = cursor == newest ? 0 : cursor + 1;
    return &lines[static_cast<size_t>(cursor)];
}
