// Fuzz target of the INI reader: any bytes parse without a fault, and a
// document whose every record can be written reads back from its own text
// to the same records and the same text.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Files/IO/IniFile.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

bool AllStorable(IniFile* ini)
{
    for (IniSection* section : IniFile_SectionsInOrder(ini)) {
        if (IniFile_WhyUnstorable(section->name.c_str(), nullptr, nullptr) != nullptr) return false;
        for (const auto& key : section->keys) {
            if (IniFile_WhyUnstorable(nullptr, key.first.c_str(), key.second.value.c_str()) != nullptr) return false;
        }
    }
    return true;
}

bool SameRecords(IniFile* a, IniFile* b)
{
    if (a->sections.size() != b->sections.size()) return false;
    for (const auto& [name, section] : a->sections) {
        const IniSection* other = IniFile_FindSection(b, name.c_str());
        if (other == nullptr || other->keys.size() != section.keys.size()) return false;
        for (const auto& [key, record] : section.keys) {
            const IniKey* otherKey = IniFile_FindKey(b, name.c_str(), key.c_str());
            if (otherKey == nullptr || otherKey->value != record.value) return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RunnerState_MarkMainThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A text ends at its first 0 byte, as every caller's text does.
    const std::string text(reinterpret_cast<const char*>(data), size);
    IniFile* first = IniFile_CreateEmpty();
    IniFile_ParseString(first, text.c_str());
    const std::string written = IniFile_Flush(first);
    if (AllStorable(first)) {
        IniFile* second = IniFile_CreateEmpty();
        IniFile_ParseString(second, written.c_str());
        if (!SameRecords(first, second) || IniFile_Flush(second) != written) std::abort();
        IniFile_Destroy(second);
    }
    IniFile_Destroy(first);
    return 0;
}
