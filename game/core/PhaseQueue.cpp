#include "game/core/PhaseQueue.h"

#include <vector>

#include "engine/Files/Code/Value/Array.h"

namespace game::core::update {

namespace phase_queue {

const kit::Builtin array_push{"array_push"};

} // namespace phase_queue

void QueuePhase(const kit::Value& phase)
{
    if (phase.Kind() != KIND_ARRAY || phase.v.pArray == nullptr) return;
    const RValueArray* array = phase.v.pArray;
    const int32_t n = array->length;
    if (n <= 1) return;
    // array_push copies its arguments before it runs, so pointers into the
    // phase array stay good even when the shared list is the same array.
    constexpr int32_t kInline = 16;
    RValue* inline_args[kInline];
    std::vector<RValue*> many;
    RValue** args = inline_args;
    if (n > kInline) {
        many.resize(static_cast<size_t>(n));
        args = many.data();
    }
    for (int32_t i = 0; i < n; ++i) args[i] = &array->elements[i];
    (void)phase_queue::array_push.Call(n, args);
}

} // namespace game::core::update
