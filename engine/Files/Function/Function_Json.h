#pragma once
// The JSON built-ins (json_encode, json_decode, json_stringify, json_parse)
// and load_csv, registered with the "File.." group (the zip built-ins come
// between the two).

void Json_RegisterBuiltins();
void Csv_RegisterBuiltins();
