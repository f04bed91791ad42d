#pragma once
// The zip built-ins: zip_unzip and zip_unzip_async unpack archives into
// save-area folders; zip_create, zip_add_file and zip_save build an archive
// from files, always asynchronously, ending in one save-and-load event
// {"id", "status"} (0 success, -1 failure). Main thread only.

#include <cstdint>

// Registers zip_unzip, zip_unzip_async, zip_create, zip_add_file, zip_save.
void Zip_RegisterBuiltins();

// Object kind of the archive objects scripts hold.
constexpr int32_t ZQOBJECT_KIND_ZIP_FILE = 28;
