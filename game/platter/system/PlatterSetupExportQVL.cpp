// The setup written back out as script source: every ducker, mix, pattern,
// sound pattern and metadata entry as one array literal of configuration
// entries, and the macros that name mixes, patterns and queue templates.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_setup_export_qvl {

namespace {

using namespace kit;
using namespace platter;

Var _exportedPatterns{"_exportedPatterns"}, _exportedSounds{"_exportedSounds"};

Builtin buffer_create{"buffer_create"}, buffer_delete{"buffer_delete"}, buffer_seek{"buffer_seek"};
Builtin buffer_read{"buffer_read"}, buffer_write_{"buffer_write"}, array_sort{"array_sort"};
Builtin string_length{"string_length"};

// Engine constants spelled out as numbers. Growth and the unsigned byte share the value 1 but are
// told apart by position: the first is the kind of buffer given to buffer_create, the second the
// data type given to a write.
constexpr double buffer_grow = 1, buffer_u8 = 1, buffer_string = 11, buffer_seek_start = 0;
constexpr double buffer_seek_relative = 1;

// Text written as buffer_text carries no terminating zero, so successive calls run together into
// one string that a single read can take back.
void Write(const Value& buffer, const Value& text)
{
    buffer_write_(buffer, buffer_text, text);
}

// The sort works in place on the array of names, not on the dictionary, and makes the output
// independent of the order in which a struct gives its names.
Value SortedNames(const Value& dictionary)
{
    const Value names = struct_get_names(dictionary);
    array_sort(names, true);
    return names;
}

// The buffer's text from its start, the buffer freed.
Value TextOf(const Value& buffer)
{
    // Writing leaves the position at the end, so it must go back to the start before the read. The
    // buffer is gone afterwards, which makes this the last step of an export.
    buffer_seek(buffer, buffer_seek_start, 0);
    const Value text = buffer_read(buffer, buffer_string);
    buffer_delete(buffer);
    return text;
}

// One section of macros: a header and a line per name, the quoted names in
// one column two spaces after the longest macro name.
void MacroSection(const Value& buffer, const Value& names, const ConstString& header, const ConstString& none,
                  const Script& macroOf)
{
    const int32_t count = array_length(names).Int();
    if (count == 0) {
        // An empty section still ends in a line feed, as a filled one does; the macro export
        // counts on that when it drops the last byte.
        Write(buffer, Value(none) + "\n"_s);
        return;
    }
    Write(buffer, Value(header) + "\n"_s);
    // Only the bare names are measured. That suffices because macroOf puts the same prefix before
    // each name of a section, so differences in length come from the names alone.
    int32_t longest = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t length = string_length(names[i]).Int();
        if (length > longest) longest = length;
    }
    for (int32_t i = 0; i < count; ++i) {
        Write(buffer, "#macro "_s);
        Write(buffer, macroOf(names[i]));
        // With the names Boss and Title the longest is 5: Boss gets 2 + 5 - 4 = 3 spaces and Title
        // gets 2, so both quoted names start in the same column.
        for (int32_t k = 0, n = 2 + longest - string_length(names[i]).Int(); k < n; ++k) {
            buffer_write_(buffer, buffer_u8, 32);
        }
        Write(buffer, "\""_s + names[i] + "\"\n"_s);
    }
}

} // namespace

} // namespace platter_setup_export_qvl

// __PlatterSetupExportQVL(use macros = false, skip default sounds = true)
kit::Value Script___PlatterSetupExportQVL(kit::Args args)
{
    using namespace platter_setup_export_qvl;
    const Value useMacros = args.opt(0, false), skipDefaultSounds = args.opt(1, true);
    line(1);
    // The dictionaries are looked up on the first call and kept. They are references, so entries
    // added to the same structs later are still exported.
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_duckerDict] = system[__duckerDict];
        s[_mixDict] = system[__mixDict];
        s[_patternDict] = system[__patternDict];
        s[_soundDict] = system[__soundDict];
        s[_metadataDict] = system[__metadataDict];
    });
    line(2);
    // The 1024 bytes are only a starting size, since the buffer grows. Alignment 1 keeps padding
    // bytes from appearing between the pieces of text.
    const Value buffer = buffer_create(1024, buffer_grow, 1);
    Write(buffer, "[\n"_s);
    line(3);
    // Used as sets of names: each mix's export receives both, and the later loops skip a name
    // found in them, so it is not written twice. The mixes therefore have to come before the
    // patterns and sounds.
    const Value exportedPatterns = Struct({}), exportedSounds = Struct({});
    line(4);
    {
        const Value dict = s[_duckerDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            variable_struct_get(dict, names[i])[__ExportQVL](buffer, "    "_s);
        }
    }
    line(5);
    {
        const Value dict = s[_mixDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            variable_struct_get(dict, names[i])[__ExportQVL](buffer, useMacros, exportedSounds, exportedPatterns,
                                                             skipDefaultSounds);
        }
    }
    line(6);
    {
        const Value dict = s[_patternDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            if (struct_exists(exportedPatterns, names[i])) continue;
            variable_struct_get(dict, names[i])[__ExportQVL](buffer, "    "_s, useMacros);
        }
    }
    line(7);
    {
        // A sound pattern whose sound has no name is listed under a name
        // that does not lead back to it: there is nothing to write for it.
        const Value dict = s[_soundDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            if (struct_exists(exportedSounds, names[i])) continue;
            const Value pattern = variable_struct_get(dict, names[i]);
            if (pattern != undefined) pattern[__ExportQVL](buffer, "    "_s, skipDefaultSounds);
        }
    }
    line(8);
    {
        const Value dict = s[_metadataDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            Write(buffer, "    {\n"_s);
            Write(buffer, "        metadata: \""_s + names[i] + "\",\n"_s);
            Write(buffer, "        data: "_s);
            // The value follows "data: " on the same line, so the indent applies only to its later
            // lines: members of a struct sit at twelve spaces and its closing brace at eight,
            // level with the data key.
            __PlatterBufferWriteQVL(buffer, variable_struct_get(dict, names[i]), true, "        "_s);
            Write(buffer, ",\n"_s);
            Write(buffer, "    },\n"_s);
        }
    }
    line(9);
    // With every dictionary empty, the result is still an array literal: the two brackets with a
    // line feed between them.
    Write(buffer, "]"_s);
    line(10);
    return TextOf(buffer);
}

// __PlatterSetupExportQVLMacros()
kit::Value Script___PlatterSetupExportQVLMacros(kit::Args)
{
    using namespace platter_setup_export_qvl;
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_mixDict] = system[__mixDict];
        s[_patternDict] = system[__patternDict];
        s[_queueTemplateDict] = system[__queueTemplateDict];
    });
    const Value buffer = buffer_create(1024, buffer_grow, 1);
    line(2);
    const Value mixes = SortedNames(s[_mixDict]), patterns = SortedNames(s[_patternDict]);
    const Value templates = SortedNames(s[_queueTemplateDict]);
    line(3);
    MacroSection(buffer, mixes, "//Mix macros"_s, "//No mix macros"_s, __PlatterGetMixMacro);
    Write(buffer, "\n"_s);
    MacroSection(buffer, patterns, "//Pattern macros"_s, "//No pattern macros"_s, __PlatterGetPatternMacro);
    Write(buffer, "\n"_s);
    MacroSection(buffer, templates, "//Queue template macros"_s, "//No queue template macros"_s,
                 __PlatterGetQueueTemplateMacro);
    line(4);
    // The line feed that ends the last line goes.
    buffer_seek(buffer, buffer_seek_relative, -1);
    // The zero replaces that line feed and ends the string where TextOf's read stops. Stepping
    // back one byte is enough because the last section written ends in a line feed, even with no
    // templates.
    buffer_write_(buffer, buffer_u8, 0);
    line(5);
    return TextOf(buffer);
}

// __PlatterGetMixMacro(name)
kit::Value Script___PlatterGetMixMacro(kit::Args args)
{
    using namespace platter_setup_export_qvl;
    // A mix named Boss gives vinMixBoss. MacroSection's alignment needs this prefix to have the
    // same length for every name.
    return "vinMix"_s + args[0];
}

// __PlatterGetPatternMacro(name)
kit::Value Script___PlatterGetPatternMacro(kit::Args args)
{
    using namespace platter_setup_export_qvl;
    return "vin"_s + args[0];
}

// __PlatterGetQueueTemplateMacro(name)
kit::Value Script___PlatterGetQueueTemplateMacro(kit::Args args)
{
    using namespace platter_setup_export_qvl;
    return "vinQT"_s + args[0];
}

} // namespace game
