#pragma once
// Effect descriptions: what a layer effect is (a filter drawn by a shader,
// or a script effect made by a constructor script) and its parameters with
// their defaults and ranges, read from the JSON texts of the game data's
// "FEDS" chunk, from a script's "<name>_info" global, or made up from the
// effect's name. Main thread only.
//
// "FEDS" payload (little-endian u32s; texts are image offsets of
// NUL-terminated texts): 0 not read; 4 entry count n; 8 n image offsets of
// entries {u32 effect name, u32 description JSON text}.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Run/Form.h"

constexpr int32_t EffectType_Unknown = 0;
constexpr int32_t EffectType_Filter = 1;
constexpr int32_t EffectType_Script = 2;

constexpr int32_t EffectParam_Float = 1;
constexpr int32_t EffectParam_Int = 2;
constexpr int32_t EffectParam_Bool = 3;
constexpr int32_t EffectParam_Sampler = 4;

// A description holds at most this many values per parameter: elements x
// array size come from outside and a larger product is refused.
constexpr int64_t EffectParam_MaxValues = 4096;

struct EffectParameter {
    std::string name, displayName;
    float timePeriod = 0.0f; // > 0: float values become a time phase
    int32_t type = 0;
    int32_t elements = 0;
    int32_t arraySize = 0;
    // elements x max(array size, 1) values each, or none when not given:
    // numbers for floats, ints and bools (0/1), texts (sprite names) for
    // samplers.
    std::vector<double> defaults, minimum, maximum;
    std::vector<std::string> defaultTexts;
    bool repeat = false;
    bool filter = false;

    int32_t ValueCount() const { return elements * (arraySize > 0 ? arraySize : 1); }
    bool HasDefaults() const { return !defaults.empty() || !defaultTexts.empty(); }
};

struct EffectInfo {
    std::string name, displayName;
    std::string shaderOrScript; // filters: the shader; script effects: the constructor script
    int32_t type = EffectType_Unknown;
    std::vector<EffectParameter> parameters;
};

// Fills a description from a JSON text. A text that is no JSON raises "JSON
// parse error" and leaves the description as it is; JSON that is not an
// object leaves it as it is too. Parameters that are not objects, or whose
// value count is too large, are skipped with "Malformed parameter in
// filter/effect %s\n" on the debug output.
void EffectInfo_Parse(EffectInfo* info, const char* text);

// The "FEDS" reader: every entry's description stored under its name
// (EffectsManager_AddInfo). Entries, names or texts at offset 0 are refused
// as corrupt data.
bool Effects_LoadChunk(const FormChunk& chunk, std::string* error);
void Effects_RegisterReader();
