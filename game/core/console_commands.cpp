// The script asset console_commands: the debug console's command registry.
// Its start-up body makes the command table (an array of {name, args,
// handler} descriptors, "help" its one command) and the empty history; its
// functions resolve a partial line to the commands it may name, run an
// entered line, and split a line into words outside double quotes.
//
// A handler takes the argument text that follows the command word and runs
// with the caller (the console) as self; its result is shown as text.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/ConsoleNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::console_commands {

namespace {

using namespace core::console;

Var message{"message"};

// The words of text split at every separator outside double quotes; the
// quote characters stay in the words unless strip is set. An empty
// separator leaves the text whole, so there is always at least one word.
std::vector<std::string> SplitOutsideQuotes(std::string_view text, std::string_view separator, bool strip)
{
    std::vector<std::string> words(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            if (!strip) words.back() += c;
            ++i;
        } else if (!quoted && !separator.empty() && text.substr(i, separator.size()) == separator) {
            words.emplace_back();
            i += separator.size();
        } else {
            words.back() += c;
            ++i;
        }
    }
    return words;
}

// The line's first word, as the resolver and the executor both take it.
std::string FirstWord(const Value& line)
{
    return SplitOutsideQuotes(string_of(line).Text(), " ", false).front();
}

// The descriptor whose name is exactly word, or undefined.
Value FindCommand(const std::string& word)
{
    const Value table = _console_commands;
    for (int32_t i = 0; i < table.ArrayLength(); ++i) {
        const Value d = table[i];
        if (string_of(d[name]).Text() == word) return d;
    }
    return undefined;
}

// What a caught script error says: an error struct's message, or the thrown
// value as text.
Value ErrorMessage(const Value& e)
{
    const Value text = struct_get_from_hash(e, message);
    return text.IsUndefined() ? string_of(e) : string_of(text);
}

} // namespace

} // namespace core::console_commands

// qvl_GlobalScript_console_commands: the table with "help" and the empty history.
kit::Value GlobalScript_console_commands(kit::Args)
{
    using namespace core::console_commands;
    line(1);
    _console_commands = Array(Struct({{name, "help"_s}, {args, Array()}, {handler, anon_40_1_40_console_commands}}));
    line(2);
    _console_history = Array();
    return Value();
}

// help(): the names of the commands, in table order.
kit::Value Script_anon_40_1_40_console_commands(kit::Args)
{
    using namespace core::console_commands;
    line(1);
    const Value table = _console_commands;
    const Value names = Array();
    for (int32_t i = 0; i < table.ArrayLength(); ++i) array_push(names, Value(table[i])[name]);
    return "Commands: "_s + string_join_ext(", "_s, names);
}

// console_resolve_command_candidates(line): {candidates, command}. The
// candidates are the commands whose names start with the line's first word,
// sorted by name; the command is the one named exactly by that word, or the
// table itself when none is.
kit::Value Script_console_resolve_command_candidates(kit::Args a)
{
    using namespace core::console_commands;
    line(1);
    const std::string word = FirstWord(a[0]);
    const Value first = Value::String(word);
    line(2);
    const Value table = _console_commands;
    std::vector<std::pair<std::string, int32_t>> matches;
    Value designated = table;
    for (int32_t i = 0; i < table.ArrayLength(); ++i) {
        const Value d = table[i];
        const Value n = string_of(d[name]);
        if (!string_starts_with(n, first)) continue;
        matches.emplace_back(n.Text(), i);
        if (n.Text() == word) designated = d;
    }
    line(3);
    std::stable_sort(matches.begin(), matches.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    const Value found = Array();
    for (const auto& m : matches) array_push(found, table[m.second]);
    return Struct({{candidates, found}, {command, designated}});
}

// console_command_execute(line): the handler's result as text; an unknown
// command word or a handler's script error gives a text that starts with
// "Error:".
kit::Value Script_console_command_execute(kit::Args a)
{
    using namespace core::console_commands;
    line(1);
    const Value text = string_of(a[0]);
    const std::string word = FirstWord(text);
    line(2);
    const Value d = FindCommand(word);
    if (d.IsUndefined()) return "Error: unknown command "_s + Value::String(word);
    line(3);
    // The argument text: what follows the command word and one blank.
    const Value rest = string_copy(text, string_length(Value::String(word)) + Value(2), string_length(text));
    // Called as a value, so it runs with the caller as self, not the descriptor.
    const Value h = d[handler];
    Value result;
    try_catch([&] { result = string_of(h(rest)); },
              [&](const Value& e) { result = "Error: "_s + ErrorMessage(e); });
    return result;
}

// string_split_quotes(line, separator, strip_quotes): the words of the line
// split at the separator outside double quotes, at least one.
kit::Value Script_string_split_quotes(kit::Args a)
{
    using namespace core::console_commands;
    line(1);
    const std::vector<std::string> words =
        SplitOutsideQuotes(string_of(a[0]).Text(), string_of(a[1]).Text(), a.opt(2, false).Truth());
    const Value out = Array();
    for (const std::string& w : words) array_push(out, Value::String(w));
    return out;
}

} // namespace game
