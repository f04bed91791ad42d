// Number text of the script language against the standard library: the
// shortest round-trip text (Number_FormatShortest against std::to_chars) and
// text to number (JS_TextToNumber against std::from_chars). Target: within
// 1.5 times the standard call for each.
//
// The inputs mix the numbers games print and read: small integers, money-like
// decimals, fractions, large and tiny magnitudes.

#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/JS_Conversion.h"
#include "engine/Files/Code/Value/NumberFormat.h"

namespace {

constexpr int kCount = 1024;

std::vector<double> MakeNumbers()
{
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> numbers;
    numbers.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        switch (i % 5) {
        case 0: numbers.push_back(static_cast<double>(random() % 100000)); break;
        case 1: numbers.push_back(static_cast<double>(random() % 1000000) / 100.0); break;
        case 2: numbers.push_back(unit(random)); break;
        case 3: numbers.push_back(unit(random) * 1e25); break;
        default: numbers.push_back(-unit(random) * 1e-9); break;
        }
    }
    return numbers;
}

const std::vector<double>& Numbers()
{
    static const std::vector<double> numbers = MakeNumbers();
    return numbers;
}

// The texts parsed: the script language's own text of each number.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (double x : Numbers()) {
            char buffer[64];
            char* end = Number_FormatShortest(buffer, x, 0, sizeof buffer);
            out.emplace_back(buffer, end);
        }
        return out;
    }();
    return texts;
}

void BM_NumberToText_FormatShortest(benchmark::State& state)
{
    const std::vector<double>& numbers = Numbers();
    char buffer[64];
    for (auto _ : state) {
        for (double x : numbers) {
            char* end = Number_FormatShortest(buffer, x, 0, sizeof buffer);
            benchmark::DoNotOptimize(end);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_NumberToText_FormatShortest);

void BM_NumberToText_StdToChars(benchmark::State& state)
{
    const std::vector<double>& numbers = Numbers();
    char buffer[64];
    for (auto _ : state) {
        for (double x : numbers) {
            std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x);
            *r.ptr = '\0';
            benchmark::DoNotOptimize(r.ptr);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_NumberToText_StdToChars);

void BM_TextToNumber_JsTextToNumber(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            RValue result;
            JS_TextToNumber(&result, text.c_str(), false);
            benchmark::DoNotOptimize(result.val);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TextToNumber_JsTextToNumber);

// The baseline is given the length; the script-side call finds the end of
// its NUL-terminated text itself.
void BM_TextToNumber_StdFromChars(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            const char* p = text.c_str();
            double value = 0;
            std::from_chars(p, p + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TextToNumber_StdFromChars);

} // namespace
