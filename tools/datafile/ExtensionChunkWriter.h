#pragma once
// Writer of the "EXTN" chunk, in exactly the layout its reader expects
// (engine/Files/Extension/Extension_Main.h): the package table, then each
// package's record, file list, file and function records, option list and
// option records. Texts go through the string table; option values are
// written in base64, as the runtime decodes them.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct ExtensionChunkFunction {
    std::string name;          // the name script code uses
    std::string externalName;  // the exported symbol
    uint32_t id = 0;           // below ExtensionFunctionIdLimit
    uint32_t callType = 12;    // 12 = cdecl
    uint32_t resultKind = 2;   // 1 = text, 2 = real
    std::vector<uint32_t> argKinds; // per argument: 1 = text, 2 = real
};

struct ExtensionChunkFile {
    bool present = true; // false: a skipped position of the file list
    std::string fileName;
    std::string finalFunction;
    std::string initFunction;
    uint32_t kind = 1;   // 5: functions bound but never callable
    std::vector<ExtensionChunkFunction> functions;
};

struct ExtensionChunkOption {
    bool present = true;
    std::string name;
    std::string value; // the plain text; written in base64
    uint32_t kind = 2; // 0 bool, 1 real, 2 text
};

struct ExtensionChunkPackage {
    bool present = true; // false: an empty slot of the package table
    std::string folderName;
    std::string name;
    std::string version;
    std::string extra;   // the fourth text, kept by the runtime and never read
    std::vector<ExtensionChunkFile> files;
    std::vector<ExtensionChunkOption> options;
};

// Writes an EXTN payload into out (which starts empty).
void ExtensionChunk_Write(ChunkWriter& out, const std::vector<ExtensionChunkPackage>& packages, StringTable& strings);

// Standard base64 with '=' padding, as option values are stored.
std::string ExtensionChunk_Base64(const std::string& text);
