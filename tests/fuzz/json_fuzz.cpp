// Fuzz target of the two JSON readers a script reaches: json_parse (into
// script values) and json_decode (into ds_maps and ds_lists), called as
// built-ins the way compiled code calls them. Hostile text must end in a
// runtime error or a value, never in a fault. What json_parse's direct reader
// takes must read as json-c's tree reads it. What was read is written back
// (json_stringify, json_encode), and what json_stringify writes must parse
// again: a value the engine wrote is one it has to read back.
//
// The first byte picks the reader (its low two bits: 0 json_parse strict,
// 1 json_parse with strict parsing off in the game options, 2 json_parse
// with the tags left as strings, 3 json_decode); the rest is the text, which
// ends at a NUL as a script string does. Seeds in tests/fuzz/json_seeds start
// with the digit that picks their reader.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <json-c/json.h>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Json.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Json_Reader.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/support/ValueDescription.h"

namespace {

constexpr uint64_t kLooseJsonOption = uint64_t{1} << 41;

int32_t g_Parse = -1;
int32_t g_Stringify = -1;
int32_t g_Decode = -1;
int32_t g_Encode = -1;

// Calls a built-in with its arguments, which it then frees; the result is
// the caller's. A runtime error leaves the result undefined.
RValue Call(int32_t id, RValue* args, int argc)
{
    RValue result{};
    RValue* pointers[3] = {&args[0], &args[1], &args[2]};
    try {
        CallBuiltin(nullptr, nullptr, &result, argc, id, pointers);
    } catch (const ZQQVLException&) {
        result.Free();
        result = RValue{};
    }
    for (int i = 0; i < argc; ++i) args[i].Free();
    return result;
}

RValue Text(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

RValue Bool(bool b)
{
    RValue v{};
    v.InitBool(b);
    return v;
}

std::string TextOf(const RValue& v)
{
    if (v.Kind() != KIND_STRING) return {};
    const char* text = RValueString::Text(v.pStr);
    return text != nullptr ? text : "";
}

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", what, text.c_str());
    std::abort();
}

// The direct reader, when it takes the text, must give the values json-c's
// tree gives (json_parse's path for what the reader declines).
void ReadAsTheTreeDoes(const char* text, bool inhibitTags)
{
    JsonStateScope state(nullptr, nullptr, inhibitTags);
    RValue direct{};
    if (!Json_ReadToRValue(text, &direct)) return;
    std::string error;
    json_object* tree = Json_ParseText(text, Json_StrictParsing(), &error);
    if (tree == nullptr && !error.empty()) Fail("the reader took text json-c refuses", text);
    RValue fromTree{};
    fromTree.kind = KIND_UNDEFINED; // JSON null: json-c gives no tree
    if (tree != nullptr) Json_TakeToRValue(tree, &fromTree);
    json_object_put(tree);
    if (DescribeValue(direct) != DescribeValue(fromTree)) Fail("the reader's values differ from json-c's", text);
    direct.Free();
    fromTree.Free();
}

void ParseAndWriteBack(const char* text, bool inhibitTags)
{
    ReadAsTheTreeDoes(text, inhibitTags);

    RValue args[3]{};
    args[0] = Text(text);
    args[1] = RValue{}; // no filter
    args[2] = Bool(inhibitTags);
    RValue value = Call(g_Parse, args, 3);

    args[0] = value; // json_stringify frees it
    RValue written = Call(g_Stringify, args, 1);
    if (written.Kind() != KIND_STRING) Fail("json_stringify gave no text", text);
    const std::string json = TextOf(written);
    written.Free();

    // Strictly, with the tags read, as a game reading its own save would.
    GameOptions_Set(0);
    RValue again{};
    if (!Json_ParseToRValue(&again, json.c_str())) Fail(Json_LastParseError(), json);
    again.Free();
}

void DecodeAndWriteBack(const char* text)
{
    RValue args[3]{};
    args[0] = Text(text);
    RValue map = Call(g_Decode, args, 1);
    args[0] = map;
    RValue written = Call(g_Encode, args, 1);
    written.Free();
    DsFreeAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    // As start-up makes it: the collector keeps the prototypes alive
    // through it.
    Variable_Global_CreateObject(0);
    Json_RegisterBuiltins();
    if (!Function_Find("json_parse", &g_Parse) || !Function_Find("json_stringify", &g_Stringify) ||
        !Function_Find("json_decode", &g_Decode) || !Function_Find("json_encode", &g_Encode)) {
        std::abort();
    }
    // Parse errors are the expected answer to most inputs: they are raised
    // and caught here without a console line each.
    ErrorSuppressed = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int mode = data[0] & 3;
    GameOptions_Set(mode == 1 ? kLooseJsonOption : 0);
    if (mode == 3) {
        DecodeAndWriteBack(text.c_str());
    } else {
        ParseAndWriteBack(text.c_str(), mode == 2);
    }
    GameOptions_Set(0);
    ErrorSeenWhileSuppressed = false;
    // The structs and arrays json_parse made belong to the collector: freed
    // after each input, so an input frees what it allocated and the
    // fuzzer's leak check stays on.
    GC_Collect(0);
    return 0;
}
