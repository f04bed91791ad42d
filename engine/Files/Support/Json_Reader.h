#pragma once
// JSON text read straight into script values, with no tree of the JSON
// library in between: a large save's text then costs its values and little
// more, where a whole json-c tree (a hash table for every object) would
// stand beside them first.
//
// The reader takes plain JSON only: the grammar of RFC 8259 with space, tab,
// line feed and carriage return as white space and nothing after the value
// but such white space. Everything else json-c would read or refuse in its
// own way (comments, single quotes, trailing commas, NaN and Infinity
// words, capitalised literals, lone surrogate escapes, nesting near the
// limit, extra characters after the value), and any text while a parse
// filter is set, is declined, for the caller to read with json-c: whatever
// the reader gives is what the json-c path gives, and every error comes
// from json-c.

#include "engine/Files/Code/Value/RValue.h"

// True, with out (holding nothing) the script value of text as json_parse
// makes it (tags decoded unless inhibited): undefined for a JSON null.
// False, with out undefined, when the text is declined.
bool Json_ReadToRValue(const char* text, RValue* out);
