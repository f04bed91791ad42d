// The random-number built-ins. Input recordings and the rollback session
// replay the generator's state, so the number of generator steps each
// built-in takes is part of its contract:
//   random(x)             one step: Random_Real(x), a real in [0, x)
//   random_range(a, b)    one step: min(a, b) + random(|b - a|)
//   irandom(n)            bounds cut toward zero; a whole number from 0 to n,
//                         both included (n to 0 for a negative n)
//   irandom_range(a, b)   bounds cut toward zero; from the smaller to the
//                         larger, both included
//                         Both: Random_Int64(larger - smaller + 1), one step
//                         for up to 2^32 values, else two.
//   choose(v...)          one step: argument Random_Int(count); no step and
//                         the real 0 without arguments
//   random_set_seed(s)    Random_Seed(s); with more than one argument
//                         Random_SeedMasked(s)
//   randomise()           Random_SeedMasked of the game clock mixed with
//                         the clock's start count (GameClock.h: a replay's
//                         stepped clock and its recording's seed); returns
//                         that seed

#include "engine/Files/Function/Random_Functions.h"

#include <cmath>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Run/GameClock.h"

bool Random_SeedReadOnly = false;

namespace {

// A uniform whole number in [lo, hi]. The count of values is taken in
// unsigned arithmetic, so it cannot overflow: the full 64-bit span wraps to
// 0, which Random_Int64 reads as 2^64.
double DrawBetween(int64_t lo, int64_t hi)
{
    const uint64_t count = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
    const uint64_t drawn = static_cast<uint64_t>(lo) + Random_Int64(count);
    return static_cast<double>(static_cast<int64_t>(drawn));
}

bool SeedIsWritable()
{
    if (!Random_SeedReadOnly) return true;
    ReportRuntimeError("The random number seed is set to be read-only");
    return false;
}

void F_Random(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitReal(Random_Real(Arg_GetReal(args, 0)));
}

void F_RandomRange(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const double a = Arg_GetReal(args, 0);
    const double b = Arg_GetReal(args, 1);
    result.InitReal((a < b ? a : b) + Random_Real(std::fabs(b - a)));
}

void F_IRandom(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const int64_t n = Arg_GetCount(args, 0);
    result.InitReal(n >= 0 ? DrawBetween(0, n) : DrawBetween(n, 0));
}

void F_IRandomRange(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const int64_t a = Arg_GetCount(args, 0);
    const int64_t b = Arg_GetCount(args, 1);
    result.InitReal(a <= b ? DrawBetween(a, b) : DrawBetween(b, a));
}

void F_Choose(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc <= 0) {
        result.InitReal(0.0);
        return;
    }
    result.CopyConstruct(args[Random_Int(argc)]);
}

void F_RandomSetSeed(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, -1) || !SeedIsWritable()) return;
    const uint32_t seed = Arg_GetUInt32(args, 0);
    if (argc == 1) {
        Random_Seed(seed);
    } else {
        Random_SeedMasked(seed);
    }
}

void F_Randomise(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0) || !SeedIsWritable()) return;
    const uint64_t mixed =
        static_cast<uint64_t>(GameClock_Now()) ^ static_cast<uint64_t>(GameClock_SeedCount());
    const uint32_t seed = static_cast<uint32_t>(mixed ^ (mixed >> 32));
    result.InitReal(static_cast<double>(Random_SeedMasked(seed)));
}

void F_RandomGetSeed(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    RandomState state;
    Random_SaveState(state);
    result.InitReal(static_cast<double>(state.seed));
}

} // namespace

void RandomFunctions_Register()
{
    Function_Add("random", F_Random, 1, true);
    Function_Add("random_range", F_RandomRange, 2, true);
    Function_Add("irandom", F_IRandom, 1, true);
    Function_Add("irandom_range", F_IRandomRange, 2, true);
    Function_Add("choose", F_Choose, -1, true);
    Function_Add("random_set_seed", F_RandomSetSeed, -1, true);
    // Both spellings are in use; they are one function.
    Function_Add("randomise", F_Randomise, 0, true);
    Function_Add("randomize", F_Randomise, 0, true);
    Function_Add("random_get_seed", F_RandomGetSeed, 0, true);
}
