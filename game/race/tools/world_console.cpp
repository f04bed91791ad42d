// The recording tools' commands in the debug console's registry: "seg",
// "watch", "boost", "lead" and "leadoff". Each handler runs the tool with a
// runner struct as self, whose con_err(text) gives "Error: " + text, so a
// tool's usage and error replies read the same from the console and from
// the boot file, whoever called the executor.

#include <string>

#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {

// The tool run with a fresh runner as self; its reply.
template <class Tool>
Value RunWithRunner(const Tool& tool)
{
    const Value runner = Struct({});
    runner[con_err] = Value(world_con_err);
    Value reply;
    with(runner, [&] { reply = tool(); });
    return reply;
}

} // namespace

void RegisterCommands()
{
    if (!is_array(console_table.get()).Truth()) return;
    const Value table = console_table;
    for (int32_t i = 0; i < table.ArrayLength(); ++i) {
        if (string_of(Value(Value(table[i])[name_])) == "seg"_s) return;
    }
    const auto add = [&](const char* word, const Script& fn) {
        array_push(table, Struct({{name_, Value::String(word)}, {args_, Array()}, {handler, fn}}));
    };
    add("seg", world_con_seg);
    add("watch", world_con_watch);
    add("boost", world_con_boost);
    add("lead", world_con_lead);
    add("leadoff", world_con_leadoff);
}

} // namespace race::tools

// world_con_err(text): the runner's error reply.
kit::Value Script_world_con_err(kit::Args a)
{
    using namespace race::tools;
    line(1);
    return "Error: "_s + string_of(a[0]);
}

kit::Value Script_world_con_seg(kit::Args a)
{
    using namespace race::tools;
    line(1);
    const Value text = a[0];
    return RunWithRunner([&] { return world_seg_cmd(text); });
}

kit::Value Script_world_con_watch(kit::Args a)
{
    using namespace race::tools;
    line(1);
    const Value text = a[0];
    return RunWithRunner([&] { return world_watch_cmd(text); });
}

kit::Value Script_world_con_boost(kit::Args a)
{
    using namespace race::tools;
    line(1);
    const Value text = a[0];
    return RunWithRunner([&] { return world_boost_cmd(text); });
}

kit::Value Script_world_con_lead(kit::Args)
{
    using namespace race::tools;
    line(1);
    return RunWithRunner([&] { return world_lead(); });
}

kit::Value Script_world_con_leadoff(kit::Args)
{
    using namespace race::tools;
    line(1);
    return RunWithRunner([&] { return world_lead_off(); });
}

} // namespace game
