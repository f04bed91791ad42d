// The library's three message functions: an information line, a warning
// line with the call stack, and an error that is written out and then
// raised as a script runtime error. Each joins its arguments' texts, so a
// caller passes a message in pieces (text, value, text).

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_diagnostics {

namespace {

using namespace kit;
using namespace platter;

Builtin string_replace_all{"string_replace_all"};
Builtin show_debug_message{"show_debug_message"};
Builtin show_error{"show_error"};
Builtin debug_get_callstack{"debug_get_callstack"};

Value Joined(Value text, const Args& args)
{
    for (int i = 0; i < args.count(); ++i) text = text + string(args[i]);
    return text;
}

} // namespace

} // namespace platter_diagnostics

// __PlatterTrace(...)
kit::Value Script___PlatterTrace(kit::Args args)
{
    using namespace platter_diagnostics;
    line(1);
    statics([](const Value& s) { s[_system] = __PlatterSystem(); });
    line(2);
    show_debug_message(Joined("Platter: "_s, args));
    return undefined;
}

// __PlatterWarning(...)
kit::Value Script___PlatterWarning(kit::Args args)
{
    using namespace platter_diagnostics;
    line(1);
    statics([](const Value& s) { s[_system] = __PlatterSystem(); });
    line(2);
    Value text = Joined("Platter: Warning! "_s, args);
    line(3);
    text = text + ("          "_s + string(debug_get_callstack()));
    line(4);
    show_debug_message(text);
    return undefined;
}

// __PlatterError(...)
kit::Value Script___PlatterError(kit::Args args)
{
    using namespace platter_diagnostics;
    line(1);
    const Value message = Joined(""_s, args);
    line(2);
    show_debug_message("Platter 6.2.6: "_s + string_replace_all(message, "\n"_s, "\n             "_s));
    line(3);
    show_error("Platter:\n"_s + message + "\n "_s, true);
    return undefined;
}

} // namespace game
