// Effect descriptions from JSON, and the "FEDS" chunk reader.

#include "engine/Files/Shader/Effect_Info.h"

#include <json-c/json.h>

#include <cinttypes>
#include <cstring>
#include <memory>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Shader/EffectsManager.h"
#include "engine/Files/Support/Json_Value.h"

namespace {

// Turns JSON effect descriptions into EffectInfo records and loads a chunk full of them.
// Effects_LoadChunk walks the chunk's table of entries, checks the offsets and the JSON, and hands
// each record to the effects manager. EffectInfo_Parse fills one record, with ReadParameter and
// ReadValues doing the work for each parameter. The holder owns the root of a parsed tree, and the
// json_object pointers passed around below it are borrowed and die with it.
struct JsonPut {
    void operator()(json_object* json) const { json_object_put(json); }
};
using JsonHolder = std::unique_ptr<json_object, JsonPut>;

// The pointer returned is borrowed from object and must not be released. A member whose value is
// JSON null comes back as a null pointer too, so callers treat it like a missing one.
json_object* Member(json_object* object, const char* key)
{
    json_object* value = nullptr;
    return json_object_object_get_ex(object, key, &value) ? value : nullptr;
}

// Copies the text, because json-c's string belongs to the object. A value that is not a string
// comes back in its JSON form, so the number 5 gives "5"; a missing one gives an empty string.
std::string Text(json_object* object, const char* key)
{
    json_object* value = Member(object, key);
    const char* text = value != nullptr ? json_object_get_string(value) : nullptr;
    return text != nullptr ? text : "";
}

// A missing member reads as 0, which ReadParameter accepts for both elements and arraysize.
int64_t Integer(json_object* object, const char* key)
{
    json_object* value = Member(object, key);
    return value != nullptr ? json_object_get_int64(value) : 0;
}

int32_t ParameterType(const std::string& text)
{
    // The match is exact, capitals included. Anything else gives 0, which ReadParameter takes as a
    // reason to refuse the parameter.
    if (text == "float") return EffectParam_Float;
    if (text == "int") return EffectParam_Int;
    if (text == "bool") return EffectParam_Bool;
    if (text == "sampler") return EffectParam_Sampler;
    return 0;
}

// Puts the numeric types into one double, so a single buffer type serves them all; a bool becomes
// 1 or 0.
double Number(json_object* value, int32_t type)
{
    switch (type) {
    case EffectParam_Float: return json_object_get_double(value);
    case EffectParam_Int: return json_object_get_int(value);
    default: return json_object_get_boolean(value) ? 1.0 : 0.0;
    }
}

// The values under the first of two keys that holds an array (count values,
// missing ones 0), else one value of a single-valued parameter.
void ReadValues(json_object* object, const char* key, const char* other, const EffectParameter& p,
                std::vector<double>* numbers, std::vector<std::string>* texts)
{
    json_object* array = Member(object, key);
    // The second key is tried when the first is missing or does not hold an array. For min and max
    // both keys are the same, so the second look changes nothing.
    if (array == nullptr || !json_object_is_type(array, json_type_array)) array = Member(object, other);
    // The description decides how many values are kept, not the length of the array. With n at 4,
    // [1, 2] gives 1, 2, 0, 0, and of six values the first four are taken.
    const int32_t n = p.ValueCount();
    const bool sampler = p.type == EffectParam_Sampler;
    if (array != nullptr && json_object_is_type(array, json_type_array)) {
        const int32_t length = static_cast<int32_t>(json_object_array_length(array));
        if (sampler && texts != nullptr) {
            texts->assign(static_cast<size_t>(n), "");
        } else {
            numbers->assign(static_cast<size_t>(n), 0.0);
        }
        for (int32_t i = 0; i < n && i < length; ++i) {
            json_object* e = json_object_array_get_idx(array, static_cast<size_t>(i));
            if (sampler) {
                const char* t = e != nullptr ? json_object_get_string(e) : nullptr;
                if (texts != nullptr) (*texts)[i] = t != nullptr ? t : "";
            } else {
                (*numbers)[i] = e != nullptr ? Number(e, p.type) : 0.0;
            }
        }
        return;
    }
    // A lone value is accepted only for one element and no array. For other shapes the lists stay
    // empty, as they do when neither key is present.
    if (p.elements != 1 || p.arraySize != 0) return;
    json_object* single = Member(object, key);
    if (single == nullptr) single = Member(object, other);
    if (single == nullptr) return;
    if (sampler) {
        const char* t = json_object_get_string(single);
        if (texts != nullptr) texts->assign(1, t != nullptr ? t : "");
    } else {
        numbers->assign(1, Number(single, p.type));
    }
}

// Returns false for an unknown type or sizes out of range, and the caller then drops this
// parameter. The steps have an order: ReadValues reads type, elements and arraySize from p, so
// these must be stored first.
bool ReadParameter(json_object* object, EffectParameter* p)
{
    p->name = Text(object, "name");
    p->displayName = Text(object, "displayname");
    json_object* period = Member(object, "convertValueToTimeModulated");
    // Without the member the period is 0.
    p->timePeriod = period != nullptr ? static_cast<float>(json_object_get_double(period)) : 0.0f;
    p->type = ParameterType(Text(object, "type"));
    const int64_t elements = Integer(object, "elements");
    const int64_t arraySize = Integer(object, "arraysize");
    // Both come from outside: their product sizes the value buffers, and is
    // only formed once each factor is small enough not to overflow.
    if (p->type == 0 || elements < 0 || arraySize < 0 || elements > EffectParam_MaxValues ||
        arraySize > EffectParam_MaxValues || elements * (arraySize > 0 ? arraySize : 1) > EffectParam_MaxValues) {
        // An arraysize of 0 counts as one: elements 4 with arraysize 0 needs 4 values, with
        // arraysize 8 it needs 32.
        return false;
    }
    p->elements = static_cast<int32_t>(elements);
    p->arraySize = static_cast<int32_t>(arraySize);
    // Defaults may stand under either key. Texts are kept for defaults only; the two calls below
    // pass null, as a sampler has no smallest or largest text.
    ReadValues(object, "defaults", "default", *p, &p->defaults, &p->defaultTexts);
    ReadValues(object, "min", "min", *p, &p->minimum, nullptr);
    ReadValues(object, "max", "max", *p, &p->maximum, nullptr);
    if (p->type == EffectParam_Sampler) {
        const std::string options = Text(object, "options");
        size_t start = 0;
        // Splits at each bar. "repeat|filter" gives the word at 0 to 6, then start 7 and the word
        // up to 13, then start 14, which ends the loop. Unknown words are skipped, and an empty
        // text makes one pass that sets nothing.
        while (start <= options.size()) {
            const size_t end = std::min(options.find('|', start), options.size());
            const std::string word = options.substr(start, end - start);
            if (word == "repeat") p->repeat = true;
            if (word == "filter") p->filter = true;
            start = end + 1;
        }
    }
    return true;
}

} // namespace

// Fills info from the text. Text that does not parse, or whose root is not an object, leaves info
// as it was.
void EffectInfo_Parse(EffectInfo* info, const char* text)
{
    std::string error;
    JsonHolder root(Json_ParseText(text, false, &error));
    if (root == nullptr) {
        // An error is reported only when the parser gave a message; otherwise the call returns
        // silently.
        if (!error.empty()) ReportRuntimeError("JSON parse error");
        return;
    }
    if (!json_object_is_type(root.get(), json_type_object)) return;
    info->name = Text(root.get(), "name");
    info->displayName = Text(root.get(), "displayname");
    const std::string type = Text(root.get(), "type");
    info->type = type == "filter" ? EffectType_Filter : type == "effect" ? EffectType_Script : EffectType_Unknown;
    // Only a script effect names its target outright. For the other types it is built from the
    // name, so "blur" gives "blur_shader".
    info->shaderOrScript = info->type == EffectType_Script ? Text(root.get(), "scriptname") : info->name + "_shader";
    // Emptied first, so that parsing into a record already filled replaces its parameters and does
    // not append to them.
    info->parameters.clear();
    json_object* list = Member(root.get(), "parameters");
    if (list == nullptr || !json_object_is_type(list, json_type_array)) return;
    const size_t n = json_object_array_length(list);
    for (size_t i = 0; i < n; ++i) {
        json_object* element = json_object_array_get_idx(list, i);
        EffectParameter p;
        // One bad entry costs only itself: it is logged and the rest are still read. Later entries
        // then move up, so an index into parameters need not match the position in the JSON.
        if (element == nullptr || !json_object_is_type(element, json_type_object) || !ReadParameter(element, &p)) {
            DebugConsole.Output("Malformed parameter in filter/effect %s\n", info->name.c_str());
            continue;
        }
        info->parameters.push_back(std::move(p));
    }
}

// Returns false with error filled in at the first bad entry, which stops the load.
bool Effects_LoadChunk(const FormChunk& chunk, std::string* error)
{
    // A new game data brings its own descriptions.
    EffectsManager_FreeInfos();
    // Game data without effects is valid, so a missing or empty chunk counts as success, with the
    // old descriptions already gone.
    if (!chunk.present || chunk.size == 0) return true;
    if (chunk.size < 8) return Chunk_Fail(error, chunk, chunk.offset, "the entry count does not fit the chunk");
    // The first four bytes are passed over; the count follows them, and the table of offsets
    // starts at byte 8.
    const uint32_t n = Chunk_LoadU32(chunk.payload + 4);
    // Multiplied in 64 bits, so a huge count cannot wrap round and pass. A chunk of 20 bytes
    // leaves 12 for the table, which is room for 3 entries.
    if (uint64_t{n} * 4 > chunk.size - 8) {
        return Chunk_Fail(error, chunk, chunk.offset + 4, "%" PRIu32 " entries do not fit the chunk", n);
    }
    for (uint32_t i = 0; i < n; ++i) {
        // Where this entry's table field lies, for error messages: entry 2 is at the chunk's
        // offset plus 16.
        const uint64_t fieldAt = chunk.offset + 8 + uint64_t{i} * 4;
        const uint8_t* entry = nullptr;
        // An entry is 8 bytes, the offset of the name followed by that of the description; the
        // record is checked before either is read.
        if (!Chunk_Record(error, chunk, fieldAt, "effect entry", Chunk_LoadU32(chunk.payload + 8 + size_t{i} * 4), 8,
                          &entry)) {
            return false;
        }
        // Turns the pointer back into a position counted like chunk.offset, so that later errors
        // can point at the entry itself.
        const uint64_t entryAt = static_cast<uint64_t>(entry - chunk.payload) + chunk.offset;
        const char* name = nullptr;
        const char* text = nullptr;
        if (Chunk_LoadU32(entry) == 0 || Chunk_LoadU32(entry + 4) == 0) {
            return Chunk_Fail(error, chunk, entryAt, "effect entry %" PRIu32 " has no name or no description", i);
        }
        if (!Chunk_Text(error, chunk, entryAt, "effect name", Chunk_LoadU32(entry), &name) ||
            !Chunk_Text(error, chunk, entryAt + 4, "effect description", Chunk_LoadU32(entry + 4), &text)) {
            return false;
        }
        std::string parseError;
        // This parse is only a test, so that broken JSON stops the load with the effect's name in
        // the message; EffectInfo_Parse then parses the text again for itself. JSON that is valid
        // but not an object passes and adds a record with nothing filled in.
        JsonHolder check(Json_ParseText(text, false, &parseError));
        if (check == nullptr) {
            return Chunk_Fail(error, chunk, entryAt + 4, "the description of effect \"%s\" is not JSON", name);
        }
        auto info = std::make_unique<EffectInfo>();
        EffectInfo_Parse(info.get(), text);
        // The record is filed under the name from the chunk entry, not the one inside the JSON.
        // Ownership goes to the manager, so info must not be used after this.
        EffectsManager_AddInfo(name, std::move(info));
    }
    return true;
}

// Ties the reader to its chunk name, so it must run before the chunks of a game data are read.
void Effects_RegisterReader() { ChunkTable_Register("FEDS", &Effects_LoadChunk); }
