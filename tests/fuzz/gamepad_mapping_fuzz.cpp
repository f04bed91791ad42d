// Fuzz target of the controller mapping database's text reader: any bytes
// parse without a fault, and every mapping read back from its own text has
// the same entries.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Files/IO/Gamepad_Mapping.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

bool SameEntries(const GamepadMapping& a, const GamepadMapping& b)
{
    if (a.guid != b.guid || a.name != b.name || a.platform != b.platform) return false;
    for (int32_t i = 0; i < GamepadInput_Count; ++i) {
        const GamepadMappingEntry& x = a.entries[i];
        const GamepadMappingEntry& y = b.entries[i];
        if (x.type != y.type || x.index != y.index || x.hatMask != y.hatMask || x.flags != y.flags) return false;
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
    GamepadMapping_AddText(reinterpret_cast<const char*>(data), size);
    for (const GamepadMapping* m = GamepadMapping_Head(); m != nullptr; m = m->next) {
        const std::string text = GamepadMapping_ToString(*m);
        const std::unique_ptr<GamepadMapping> again(GamepadMapping_AddString(text.c_str()));
        if (again == nullptr || !SameEntries(*m, *again)) std::abort();
        // Every input of every mapping reads inside its range from any raw values.
        const float axes[3] = {-1.0f, 0.25f, 1.0f};
        const float buttons[2] = {0.0f, 1.0f};
        const int32_t hats[1] = {5};
        for (int32_t input = 0; input <= GamepadInput_Count; ++input) {
            const float v = getMappedPadValueForMappingInput(m, input, axes, 3, buttons, 2, hats, 1);
            if (!(v >= -1.0f && v <= 1.0f)) std::abort();
        }
    }
    GamepadMapping_FreeAll();
    return 0;
}
