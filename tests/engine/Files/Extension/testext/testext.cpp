// A small extension library for the tests: it exports a function for every
// calling form the runtime supports, the initialiser that receives the
// runner interface, and the RegisterCallbacks hook.
//
// Every numeric function returns 1000 * argc + sum of (i + 1) * argument i,
// where a text argument counts as the number it spells, so a value arriving
// in the wrong position or register changes the result. Text-result forms
// return that number as text.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Extension/Extension_RunnerInterface.h"
#include "tests/engine/Files/Extension/testext/testext_state.h"

#define TESTEXT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

TestExtState g_state{};
char g_text[64];

double V(double d)
{
    return d;
}
double V(const char* text)
{
    return text != nullptr ? std::strtod(text, nullptr) : -100000.0;
}
const char* AsText(double value)
{
    std::snprintf(g_text, sizeof g_text, "%.17g", value);
    return g_text;
}

} // namespace

TESTEXT_EXPORT TestExtState* testext_state()
{
    return &g_state;
}

// ---- the runner interface -------------------------------------------------------------

TESTEXT_EXPORT void ZQExtensionInitialise(const ZQRunnerInterface* runner, uint64_t size)
{
    g_state.runner = runner;
    g_state.runnerSize = size;
    ++g_state.initialiseCalls;
    runner->DebugConsoleOutput("testext: runner interface of %d bytes\n", static_cast<int>(size));
}

TESTEXT_EXPORT void RegisterCallbacks(void* post, void* createMap, void* addReal, void* addString)
{
    g_state.callbacks[0] = post;
    g_state.callbacks[1] = createMap;
    g_state.callbacks[2] = addReal;
    g_state.callbacks[3] = addString;
    ++g_state.registerCallbacksCalls;
}

// ---- mixed forms: 0 to 4 arguments, each a real (D) or a text (S) ----------------------

#define T_D double
#define T_S const char*

#define MIX0()                                                                                                  \
    TESTEXT_EXPORT double mix_() { return 0.0; }                                                               \
    TESTEXT_EXPORT const char* mixs_() { return AsText(0.0); }
#define MIX1(A)                                                                                                 \
    TESTEXT_EXPORT double mix_##A(T_##A a) { return 1000 + V(a); }                                             \
    TESTEXT_EXPORT const char* mixs_##A(T_##A a) { return AsText(mix_##A(a)); }
#define MIX2(A, B)                                                                                              \
    TESTEXT_EXPORT double mix_##A##B(T_##A a, T_##B b) { return 2000 + V(a) + 2 * V(b); }                      \
    TESTEXT_EXPORT const char* mixs_##A##B(T_##A a, T_##B b) { return AsText(mix_##A##B(a, b)); }
#define MIX3(A, B, C)                                                                                           \
    TESTEXT_EXPORT double mix_##A##B##C(T_##A a, T_##B b, T_##C c) { return 3000 + V(a) + 2 * V(b) + 3 * V(c); } \
    TESTEXT_EXPORT const char* mixs_##A##B##C(T_##A a, T_##B b, T_##C c) { return AsText(mix_##A##B##C(a, b, c)); }
#define MIX4(A, B, C, D)                                                                                        \
    TESTEXT_EXPORT double mix_##A##B##C##D(T_##A a, T_##B b, T_##C c, T_##D d)                                  \
    {                                                                                                           \
        return 4000 + V(a) + 2 * V(b) + 3 * V(c) + 4 * V(d);                                                    \
    }                                                                                                           \
    TESTEXT_EXPORT const char* mixs_##A##B##C##D(T_##A a, T_##B b, T_##C c, T_##D d)                            \
    {                                                                                                           \
        return AsText(mix_##A##B##C##D(a, b, c, d));                                                            \
    }

MIX0()
MIX1(D) MIX1(S)
MIX2(D, D) MIX2(D, S) MIX2(S, D) MIX2(S, S)
MIX3(D, D, D) MIX3(D, D, S) MIX3(D, S, D) MIX3(D, S, S) MIX3(S, D, D) MIX3(S, D, S) MIX3(S, S, D) MIX3(S, S, S)
MIX4(D, D, D, D) MIX4(D, D, D, S) MIX4(D, D, S, D) MIX4(D, D, S, S)
MIX4(D, S, D, D) MIX4(D, S, D, S) MIX4(D, S, S, D) MIX4(D, S, S, S)
MIX4(S, D, D, D) MIX4(S, D, D, S) MIX4(S, D, S, D) MIX4(S, D, S, S)
MIX4(S, S, D, D) MIX4(S, S, D, S) MIX4(S, S, S, D) MIX4(S, S, S, S)

// ---- reals only: 5 to 16 arguments ----------------------------------------------------

#define P5 double a1, double a2, double a3, double a4, double a5
#define P6 P5, double a6
#define P7 P6, double a7
#define P8 P7, double a8
#define P9 P8, double a9
#define P10 P9, double a10
#define P11 P10, double a11
#define P12 P11, double a12
#define P13 P12, double a13
#define P14 P13, double a14
#define P15 P14, double a15
#define P16 P15, double a16
#define S5 a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5
#define S6 S5 + 6 * a6
#define S7 S6 + 7 * a7
#define S8 S7 + 8 * a8
#define S9 S8 + 9 * a9
#define S10 S9 + 10 * a10
#define S11 S10 + 11 * a11
#define S12 S11 + 12 * a12
#define S13 S12 + 13 * a13
#define S14 S13 + 14 * a14
#define S15 S14 + 15 * a15
#define S16 S15 + 16 * a16
#define A5 a1, a2, a3, a4, a5
#define A6 A5, a6
#define A7 A6, a7
#define A8 A7, a8
#define A9 A8, a9
#define A10 A9, a10
#define A11 A10, a11
#define A12 A11, a12
#define A13 A12, a13
#define A14 A13, a14
#define A15 A14, a15
#define A16 A15, a16
#define REALS(n)                                                                                                \
    TESTEXT_EXPORT double real##n(P##n) { return 1000.0 * n + (S##n); }                                        \
    TESTEXT_EXPORT const char* reals##n(P##n) { return AsText(real##n(A##n)); }

REALS(5) REALS(6) REALS(7) REALS(8) REALS(9) REALS(10) REALS(11) REALS(12) REALS(13) REALS(14) REALS(15) REALS(16)

// ---- other forms -------------------------------------------------------------------------

// A text result without a text.
TESTEXT_EXPORT const char* null_text()
{
    return nullptr;
}

// Counts its calls (the "-ext" switch must keep it from being entered).
TESTEXT_EXPORT double bump()
{
    return ++g_state.bumpCalls;
}

TESTEXT_EXPORT double testext_init()
{
    return ++g_state.initCalls;
}

TESTEXT_EXPORT double testext_final()
{
    return ++g_state.finalCalls;
}

TESTEXT_EXPORT void PreGraphicsInitialisation(const char* argument)
{
    std::snprintf(g_state.preGraphicsArgument, sizeof g_state.preGraphicsArgument, "%s",
                  argument != nullptr ? argument : "(null)");
    ++g_state.preGraphicsCalls;
}

// The built-in form: script values in and out, any number of them. Sums its
// arguments through the runner interface.
TESTEXT_EXPORT void ZQBuiltin_sum_all(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += (i + 1) * g_state.runner->ArgAsReal(args, i);
    result.kind = KIND_NUMBER;
    result.flags = 0;
    result.val = sum;
}

// Builds {x: args[0], name: args[1], tags: [1.5, 2.5]} through the runner interface.
TESTEXT_EXPORT void ZQBuiltin_make_struct(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const ZQRunnerInterface* runner = g_state.runner;
    runner->StructCreate(&result);
    runner->StructAddReal(&result, "x", argc > 0 ? runner->ArgAsReal(args, 0) : 0.0);
    runner->StructAddString(&result, "name", argc > 1 ? runner->ArgAsString(args, 1) : "");
    RValue tags{};
    const double reals[2] = {1.5, 2.5};
    runner->ValueMakeRealArray(&tags, 2, reals);
    runner->StructAddValue(&result, "tags", &tags);
    runner->ValueFree(&tags);
}

// Raises a script error through the runner interface with a formatted text
// that itself looks like a format.
TESTEXT_EXPORT void ZQBuiltin_fail(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_NUMBER;
    result.val = -1;
    g_state.runner->ReportError("testext failed with %s and %d", "100%s", 7);
}
