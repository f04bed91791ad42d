// SignalsMultiTestWrapper, of the script asset Signals: a snapshot of one
// test's status in every listed bus, with its success counts.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::signals_results {

namespace {

using namespace kit;

Var test_results{"test_results"}, __internalreducer{"__internalreducer"}, AnySuccess{"AnySuccess"},
    AllSuccess{"AllSuccess"}, SuccessCountGreater{"SuccessCountGreater"}, SuccessCountEquals{"SuccessCountEquals"};

Builtin array_reduce{"array_reduce"}, array_find_index{"array_find_index"}, array_length{"array_length"};
Builtin real{"real"};

} // namespace

} // namespace core::signals_results

// qvl_Script_SignalsMultiTestWrapper(results = [])
kit::Value Script_SignalsMultiTestWrapper(kit::Args args)
{
    using namespace core::signals_results;
    statics([](const Value& s) {
        line(1);
        s[__internalreducer] = method(undefined, anon_40_1_40_qvl_Script_SignalsMultiTestWrapper);
        s[AnySuccess] = method(undefined, anon_40_2_40_qvl_Script_SignalsMultiTestWrapper);
        s[AllSuccess] = method(undefined, anon_40_3_40_qvl_Script_SignalsMultiTestWrapper);
        s[SuccessCountGreater] = method(undefined, anon_40_4_40_qvl_Script_SignalsMultiTestWrapper);
        s[SuccessCountEquals] = method(undefined, anon_40_5_40_qvl_Script_SignalsMultiTestWrapper);
    });
    line(2);
    test_results = args.opt(0, Array());
    return Value();
}

// __internalreducer(): the reduction without a start value, each status
// made a number before the sum.
kit::Value Script_anon_40_1_40_qvl_Script_SignalsMultiTestWrapper(kit::Args)
{
    using namespace core::signals_results;
    line(1);
    return array_reduce(test_results, anon_40_6_40_qvl_Script_SignalsMultiTestWrapper);
}

kit::Value Script_anon_40_6_40_qvl_Script_SignalsMultiTestWrapper(kit::Args args)
{
    using namespace core::signals_results;
    line(1);
    const Value status = real(args[1]);
    return real(args[0]) + status;
}

// AnySuccess(): a status that counts as true exists.
kit::Value Script_anon_40_2_40_qvl_Script_SignalsMultiTestWrapper(kit::Args)
{
    using namespace core::signals_results;
    line(1);
    return array_find_index(test_results, anon_40_7_40_qvl_Script_SignalsMultiTestWrapper) != Value(-1);
}

kit::Value Script_anon_40_7_40_qvl_Script_SignalsMultiTestWrapper(kit::Args args)
{
    return args[0];
}

// AllSuccess(): every status succeeded.
kit::Value Script_anon_40_3_40_qvl_Script_SignalsMultiTestWrapper(kit::Args)
{
    using namespace core::signals_results;
    line(1);
    return self[SuccessCountEquals](array_length(test_results));
}

// SuccessCountGreater(n): n above the success count.
kit::Value Script_anon_40_4_40_qvl_Script_SignalsMultiTestWrapper(kit::Args args)
{
    using namespace core::signals_results;
    line(1);
    if (is_nullish(args[0])) return false;
    return args[0] > self[__internalreducer]();
}

// SuccessCountEquals(n)
kit::Value Script_anon_40_5_40_qvl_Script_SignalsMultiTestWrapper(kit::Args args)
{
    using namespace core::signals_results;
    line(1);
    if (is_nullish(args[0])) return false;
    return args[0] == self[__internalreducer]();
}

} // namespace game
