#pragma once
// The family of typed calls into native extension functions.
//
// A native function takes up to 16 arguments, each a double or a text
// pointer, and returns a double or a text pointer. On x86-64 (System V) the
// two kinds travel in different registers (doubles in xmm0-7, pointers in
// rdi, rsi, ...), so every combination of kinds is a call of its own. The
// callers are generated here from templates:
//   - 0 to 4 arguments, each a double or a text: 2 + 4 + 8 + 16 + 32 = 62
//     callers (31 argument layouts, each with a double or a text result);
//   - 5 to 16 arguments, all doubles: 24 callers.
// Argument i is a text exactly when bit i of the string mask is set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

union ExtensionNativeArg {
    double real;
    const char* text;
};

struct ExtensionNativeResult {
    double real = 0.0;
    const char* text = nullptr;
};

using ExtensionCaller = void (*)(void* function, const ExtensionNativeArg* args, ExtensionNativeResult* out);

// Most arguments of a native call, and most that may include texts.
constexpr int ExtensionMaxNativeArgs = 16;
constexpr int ExtensionMaxMixedArgs = 4;

namespace extension_callers {

template <bool IsText>
struct Arg {
    using Type = double;
    static double Get(const ExtensionNativeArg& arg) { return arg.real; }
};
template <>
struct Arg<true> {
    using Type = const char*;
    static const char* Get(const ExtensionNativeArg& arg) { return arg.text; }
};

template <uint32_t Mask, size_t I>
constexpr bool IsText = ((Mask >> I) & 1u) != 0;

template <bool TextResult, uint32_t Mask, size_t... I>
void Call(void* function, const ExtensionNativeArg* args, ExtensionNativeResult* out)
{
    using Result = std::conditional_t<TextResult, const char*, double>;
    using Function = Result (*)(typename Arg<IsText<Mask, I>>::Type...);
    // The entry point came from the loader as a data pointer; the library
    // declared it with exactly this signature.
    const auto typed = reinterpret_cast<Function>(function);
    const Result result = typed(Arg<IsText<Mask, I>>::Get(args[I])...);
    if constexpr (TextResult)
        out->text = result;
    else
        out->real = result;
    (void)args; // unused by the callers without arguments
}

template <bool TextResult, uint32_t Mask, size_t... I>
constexpr ExtensionCaller MakeCaller(std::index_sequence<I...>)
{
    return &Call<TextResult, Mask, I...>;
}

// Mixed layouts are numbered k = 2^n - 1 + mask for n arguments.
constexpr size_t MixedLayouts = (size_t{1} << (ExtensionMaxMixedArgs + 1)) - 1; // 31
constexpr size_t MixedCountOf(size_t k)
{
    size_t n = 0;
    while ((size_t{2} << n) - 1 <= k) ++n;
    return n;
}
constexpr uint32_t MixedMaskOf(size_t k)
{
    return static_cast<uint32_t>(k + 1 - (size_t{1} << MixedCountOf(k)));
}

template <bool TextResult, size_t... K>
constexpr std::array<ExtensionCaller, sizeof...(K)> MixedTable(std::index_sequence<K...>)
{
    return {MakeCaller<TextResult, MixedMaskOf(K)>(std::make_index_sequence<MixedCountOf(K)>{})...};
}

constexpr size_t RealLayouts = ExtensionMaxNativeArgs - ExtensionMaxMixedArgs; // 5 .. 16

template <bool TextResult, size_t... K>
constexpr std::array<ExtensionCaller, sizeof...(K)> RealTable(std::index_sequence<K...>)
{
    return {MakeCaller<TextResult, 0u>(std::make_index_sequence<ExtensionMaxMixedArgs + 1 + K>{})...};
}

inline constexpr std::array<ExtensionCaller, MixedLayouts> kMixedReal =
    MixedTable<false>(std::make_index_sequence<MixedLayouts>{});
inline constexpr std::array<ExtensionCaller, MixedLayouts> kMixedText =
    MixedTable<true>(std::make_index_sequence<MixedLayouts>{});
inline constexpr std::array<ExtensionCaller, RealLayouts> kRealsReal =
    RealTable<false>(std::make_index_sequence<RealLayouts>{});
inline constexpr std::array<ExtensionCaller, RealLayouts> kRealsText =
    RealTable<true>(std::make_index_sequence<RealLayouts>{});

static_assert(MixedCountOf(0) == 0 && MixedCountOf(1) == 1 && MixedCountOf(2) == 1 && MixedCountOf(3) == 2 &&
              MixedCountOf(30) == 4);
static_assert(MixedMaskOf(0) == 0 && MixedMaskOf(2) == 1 && MixedMaskOf(7) == 0 && MixedMaskOf(30) == 15);

} // namespace extension_callers

// The caller for a layout; null when none exists (more than 16 arguments, a
// negative count, or more than 4 arguments with a text among them). Only the
// low argCount bits of the mask count.
inline ExtensionCaller Extension_GetCaller(int argCount, uint32_t textMask, bool textResult)
{
    using namespace extension_callers;
    if (argCount < 0 || argCount > ExtensionMaxNativeArgs) return nullptr;
    if (argCount <= ExtensionMaxMixedArgs) {
        const uint32_t mask = textMask & ((1u << argCount) - 1u);
        const size_t k = (size_t{1} << argCount) - 1 + mask;
        return textResult ? kMixedText[k] : kMixedReal[k];
    }
    if ((textMask & ((1u << argCount) - 1u)) != 0) return nullptr;
    const size_t k = static_cast<size_t>(argCount - ExtensionMaxMixedArgs - 1);
    return textResult ? kRealsText[k] : kRealsReal[k];
}
