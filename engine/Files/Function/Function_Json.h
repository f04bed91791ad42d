#pragma once
// The JSON built-ins (json_stringify, json_parse, json_encode, json_decode)
// and load_csv, registered with the "File.." group.

void Json_RegisterBuiltins();
