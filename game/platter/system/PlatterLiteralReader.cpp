// The configuration literal reader: the text of the audio configuration
// source file (statements of a name, "=" and a script literal) read back into
// one struct, by a recursive-descent parser over the bytes of a buffer. The
// parser is a constructor whose construction reads the whole text; a
// malformed token ends the read with an error naming its line.

#include <cctype>
#include <string>

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_literal_reader {

namespace {

using namespace kit;
using namespace platter;

Var root{"root"}, buffer{"buffer"}, buffer_size{"buffer_size"}, line_{"line"}, token{"token"};
Var token_is_real{"token_is_real"}, token_is_string{"token_is_string"}, token_is_symbol{"token_is_symbol"};
Var read_root{"read_root"}, read_array{"read_array"}, read_struct{"read_struct"}, read_token{"read_token"};
Var try_to_find_asset_index{"try_to_find_asset_index"}, _constantStruct{"_constantStruct"};

Builtin buffer_tell{"buffer_tell"}, buffer_seek{"buffer_seek"}, buffer_read{"buffer_read"};
Builtin buffer_peek{"buffer_peek"}, buffer_poke{"buffer_poke"}, chr{"chr"}, real{"real"};
Builtin string_replace_all{"string_replace_all"}, show_error{"show_error"}, asset_get_index{"asset_get_index"};
Builtin variable_struct_exists{"variable_struct_exists"};

// The constants a value may name besides assets.
Var noone{"noone"}, all{"all"}, c_black{"c_black"}, c_blue{"c_blue"}, c_dkgray{"c_dkgray"}, c_dkgrey{"c_dkgrey"};
Var c_fuchsia{"c_fuchsia"}, c_gray{"c_gray"}, c_grey{"c_grey"}, c_green{"c_green"}, c_lime{"c_lime"};
Var c_ltgray{"c_ltgray"}, c_ltgrey{"c_ltgrey"}, c_maroon{"c_maroon"}, c_navy{"c_navy"}, c_olive{"c_olive"};
Var c_purple{"c_purple"}, c_red{"c_red"}, c_silver{"c_silver"}, c_teal{"c_teal"}, c_white{"c_white"};
Var c_yellow{"c_yellow"}, c_orange{"c_orange"};

constexpr double buffer_u8 = 1, buffer_string = 11, buffer_seek_start = 0;

const Script& ReadRoot = anon_40_1_40_qvl_Script_____PlatterBufferReadQVLParser;
const Script& ReadArray = anon_40_2_40_qvl_Script_____PlatterBufferReadQVLParser;
const Script& ReadStruct = anon_40_3_40_qvl_Script_____PlatterBufferReadQVLParser;
const Script& ReadToken = anon_40_4_40_qvl_Script_____PlatterBufferReadQVLParser;
const Script& TryToFindAssetIndex = anon_40_5_40_qvl_Script_____PlatterBufferReadQVLParser;

// Each struct or array of the text is one more call deep, through the
// reader's scripts and the calls between them; a text nested deeper than
// this (no configuration is: a few levels are) is refused before the calls
// run the stack out, also in a build whose frames carry sanitizer redzones.
constexpr int MaxDepth = 128;
int depth = 0;

struct Nesting {
    Nesting() { ++depth; }
    ~Nesting() { --depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

bool IsSymbol(int32_t byte)
{
    return byte == ',' || byte == ':' || byte == ';' || byte == '=' || byte == '[' || byte == ']' || byte == '{' ||
           byte == '}';
}

// The read ends here, with the line and the token the loop holds.
void Unexpected()
{
    show_error("SNAP:\n\nLine "_s + string(line_) + ", unexpected token "_s + string(token) + "\nis_string = "_s +
                   string(token_is_string) + "\nis_real = "_s + string(token_is_real) + "\nis_symbol = "_s +
                   string(token_is_symbol) + "\n "_s,
               true);
}

// Whether real() could take the word: only a word that opens with a digit,
// a sign or a point, or that is one of the words for infinity and
// not-a-number, can be a number. Every other word is a name, known without
// raising and catching real()'s error for it (which a text of many names
// would do once per name).
bool MayBeNumber(const Value& word)
{
    const char* text = word.Text();
    if (text == nullptr || *text == 0) return true;
    const char first = *text;
    if ((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.') return true;
    std::string lower;
    for (const char* c = text; *c != 0; ++c) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return lower == "inf" || lower == "infinity" || lower == "nan";
}

// The start of every pass of a reader loop: the next token, a bare word
// turned into a number where it is one. False once the text has ended.
bool NextToken()
{
    token = undefined;
    token_is_real = false;
    token_is_string = false;
    token_is_symbol = false;
    self[read_token]();
    if (!is_string(token)) return false;
    if (!token_is_string && !token_is_symbol && MayBeNumber(token)) {
        try_catch(
            [] {
                token = real(token);
                token_is_real = true;
            },
            [](const Value&) { token_is_real = false; });
    }
    return true;
}

// A name: a bare word that is no number.
bool IsName()
{
    return !token_is_real && !token_is_string && !token_is_symbol;
}

// The value a token that is no symbol stands for.
Value ValueOfToken()
{
    if (token_is_string) {
        Value text = token;
        text = string_replace_all(text, "\\\""_s, "\""_s);
        text = string_replace_all(text, "\\\r"_s, "\r"_s);
        text = string_replace_all(text, "\\\n"_s, "\n"_s);
        text = string_replace_all(text, "\\\t"_s, "\t"_s);
        text = string_replace_all(text, "\\\\"_s, "\\"_s);
        return text;
    }
    if (token_is_real) return token;
    if (token == "false"_s) return false;
    if (token == "true"_s) return true;
    if (token == "undefined"_s) return undefined;
    const Value found = self[try_to_find_asset_index](token);
    if (found < 0) Unexpected();
    return found;
}

// A nested literal opened by the symbol token: its reader's result.
Value Nested()
{
    if (depth >= MaxDepth) Unexpected();
    return token == "{"_s ? self[read_struct]() : self[read_array]();
}

// The bytes from start up to, not including, end, as one text: the byte at
// end is zeroed for the read and written back.
Value TextBetween(const Value& start, const Value& end)
{
    const Value ending = buffer_peek(buffer, end, buffer_u8);
    buffer_poke(buffer, end, buffer_u8, 0);
    buffer_seek(buffer, buffer_seek_start, start);
    const Value text = buffer_read(buffer, buffer_string);
    buffer_poke(buffer, end, buffer_u8, ending);
    return text;
}

} // namespace

} // namespace platter_literal_reader

// The top-level body of __PlatterBufferReadQVL: binds its two functions.

// __PlatterBufferReadQVL(buffer, offset, size)
kit::Value Script___PlatterBufferReadQVL(kit::Args args)
{
    using namespace platter_literal_reader;
    line(1);
    const Value position = buffer_tell(args[0]);
    line(2);
    buffer_seek(args[0], buffer_seek_start, args[1]);
    line(3);
    const Value parser = New(____PlatterBufferReadQVLParser, args[0], args[2]);
    line(4);
    buffer_seek(args[0], buffer_seek_start, position);
    line(5);
    return parser[root];
}

// ____PlatterBufferReadQVLParser(buffer, size)
kit::Value Script_____PlatterBufferReadQVLParser(kit::Args args)
{
    using namespace platter_literal_reader;
    line(1);
    statics([](const Value& s) {
        s[read_root] = method(undefined, ReadRoot);
        s[read_array] = method(undefined, ReadArray);
        s[read_struct] = method(undefined, ReadStruct);
        s[read_token] = method(undefined, ReadToken);
        s[try_to_find_asset_index] = method(undefined, TryToFindAssetIndex);
    });
    line(2);
    root = Struct({});
    buffer = args[0];
    buffer_size = args[1];
    line_ = 1;
    line(3);
    depth = 0;
    self[read_root]();
    return undefined;
}

// read_root()
kit::Value Script_anon_40_1_40_qvl_Script_____PlatterBufferReadQVLParser(kit::Args)
{
    using namespace platter_literal_reader;
    int state = 0;
    Value name;
    line(1);
    while (buffer_tell(buffer) < buffer_size) {
        line(2);
        if (!NextToken()) continue;
        line(3);
        switch (state) {
        case 0:
            if (IsName()) {
                name = token;
                state = 1;
            } else if (!(token_is_symbol && token == ";"_s)) {
                Unexpected();
            }
            break;
        case 1:
            if (!(token_is_symbol && token == "="_s)) Unexpected();
            state = 2;
            break;
        default:
            if (!token_is_symbol) variable_struct_set(root, name, ValueOfToken());
            else if (token == "{"_s || token == "["_s) variable_struct_set(root, name, Nested());
            else Unexpected();
            state = 0;
            break;
        }
    }
    return undefined;
}

// read_array()
kit::Value Script_anon_40_2_40_qvl_Script_____PlatterBufferReadQVLParser(kit::Args)
{
    using namespace platter_literal_reader;
    const Nesting nesting;
    line(1);
    const Value result = Array();
    int state = 0;
    line(2);
    while (buffer_tell(buffer) < buffer_size) {
        line(3);
        if (!NextToken()) continue;
        line(4);
        if (state == 0) {
            if (!token_is_symbol) array_push(result, ValueOfToken());
            else if (token == "{"_s || token == "["_s) array_push(result, Nested());
            else if (token == "]"_s) return result;
            else Unexpected();
            state = 1;
        } else {
            if (token_is_symbol && token == "]"_s) return result;
            if (!(token_is_symbol && token == ","_s)) Unexpected();
            state = 0;
        }
    }
    return result;
}

// read_struct()
kit::Value Script_anon_40_3_40_qvl_Script_____PlatterBufferReadQVLParser(kit::Args)
{
    using namespace platter_literal_reader;
    const Nesting nesting;
    line(1);
    const Value result = Struct({});
    int state = 0;
    Value key;
    line(2);
    while (buffer_tell(buffer) < buffer_size) {
        line(3);
        if (!NextToken()) continue;
        line(4);
        switch (state) {
        case 0:
            if (IsName()) {
                key = token;
                state = 1;
            } else if (token_is_symbol && token == "}"_s) {
                return result;
            } else if (!(token_is_symbol && token == ","_s)) {
                Unexpected();
            }
            break;
        case 1:
            if (!(token_is_symbol && token == ":"_s)) Unexpected();
            state = 2;
            break;
        default:
            if (!token_is_symbol) variable_struct_set(result, key, ValueOfToken());
            else if (token == "{"_s || token == "["_s) variable_struct_set(result, key, Nested());
            else if (token == "}"_s) return result;
            else Unexpected();
            state = 0;
            break;
        }
    }
    return result;
}

// read_token()
kit::Value Script_anon_40_4_40_qvl_Script_____PlatterBufferReadQVLParser(kit::Args)
{
    using namespace platter_literal_reader;
    enum class Mode { Between, LineComment, BlockComment, String, Word };
    Mode mode = Mode::Between;
    Value start;
    int32_t previous = -1;
    line(1);
    while (buffer_tell(buffer) < buffer_size) {
        const int32_t byte = buffer_read(buffer, buffer_u8).Int();
        if (byte == 10 && mode != Mode::Word) line_ = line_ + 1;
        switch (mode) {
        case Mode::Between:
            if (byte <= 32) break;
            if (byte == 47) {
                const Value next = buffer_peek(buffer, buffer_tell(buffer), buffer_u8);
                if (next == 47) {
                    mode = Mode::LineComment;
                    break;
                }
                if (next == 42) {
                    mode = Mode::BlockComment;
                    break;
                }
            }
            if (byte == 34) {
                start = buffer_tell(buffer);
                mode = Mode::String;
            } else if (IsSymbol(byte)) {
                token = chr(byte);
                token_is_string = false;
                token_is_symbol = true;
                return undefined;
            } else {
                start = buffer_tell(buffer) - 1;
                mode = Mode::Word;
            }
            break;
        case Mode::LineComment:
            if (byte == 10) mode = Mode::Between;
            break;
        case Mode::BlockComment:
            if (byte == 47 && previous == 42) mode = Mode::Between;
            break;
        case Mode::String:
            if (byte == 34 && previous != 92) {
                const Value end = buffer_tell(buffer) - 1;
                token = TextBetween(start, end);
                token_is_string = true;
                token_is_symbol = false;
                buffer_seek(buffer, buffer_seek_start, end + 1);
                return undefined;
            }
            break;
        case Mode::Word:
            if (byte <= 32 || IsSymbol(byte)) {
                const Value end = buffer_tell(buffer) - 1;
                token = TextBetween(start, end);
                token_is_string = false;
                token_is_symbol = false;
                buffer_seek(buffer, buffer_seek_start, end);
                return undefined;
            }
            break;
        }
        previous = byte;
    }
    return undefined;
}

// try_to_find_asset_index(value)
kit::Value Script_anon_40_5_40_qvl_Script_____PlatterBufferReadQVLParser(kit::Args args)
{
    using namespace platter_literal_reader;
    line(1);
    const Value s = statics([](const Value& s) {
        s[_constantStruct] = Struct({{noone, -4},          {all, -3},           
                                     {c_black, 0},         {c_blue, 16711680},  {c_dkgray, 4210752},
                                     {c_dkgrey, 4210752},  {c_fuchsia, 16711935}, {c_gray, 8421504},
                                     {c_grey, 8421504},    {c_green, 32768},    {c_lime, 65280},
                                     {c_ltgray, 12632256}, {c_ltgrey, 12632256}, {c_maroon, 128},
                                     {c_navy, 8388608},    {c_olive, 32896},    {c_purple, 8388736},
                                     {c_red, 255},         {c_silver, 12632256}, {c_teal, 8421376},
                                     {c_white, 16777215},  {c_yellow, 65535},   {c_orange, 4235519}});
    });
    line(2);
    const Value value = args[0];
    if (!is_string(value)) return value;
    line(3);
    const Value index = asset_get_index(value);
    if (index >= 0) return index;
    line(4);
    if (variable_struct_exists(s[_constantStruct], value)) return variable_struct_get(s[_constantStruct], value);
    line(5);
    return -1;
}

} // namespace game
