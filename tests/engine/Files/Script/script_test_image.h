/*
 * Make gives each writer the address where the previous piece ended, so addresses fixed while
 * writing still hold once the buffers are joined behind the header. It also records where the two
 * payloads landed, which is what Scpt and Glob use to point into the bytes. A test can patch the
 * result with PutU32 and pass it to the engine with Install.
 */
#pragma once
// A small game-data image for the script tests: a 16-byte header, the SCPT
// and GLOB payloads made by the data-file builder's writers, then the texts.

#include <cstdint>
#include <vector>

#include "engine/Files/Run/GameData.h"
#include "tools/datafile/ChunkWriter.h"
#include "tools/datafile/ScriptChunkWriter.h"

struct ScriptTestImage {
    static constexpr uint32_t kHeaderBytes = 16;

    std::vector<uint8_t> bytes;
    uint32_t scptAt = 0;
    uint32_t scptSize = 0;
    uint32_t globAt = 0;
    uint32_t globSize = 0;

    uint8_t* Scpt() { return bytes.data() + scptAt; }
    uint8_t* Glob() { return bytes.data() + globAt; }
    void Install() { GameData_SetImage(bytes.data(), bytes.size()); }

    // Stores the value low byte first, so 0x11223344 becomes 44 33 22 11. A position past the end
    // throws from at() and does not grow the image.
    void PutU32(uint32_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    }

    static ScriptTestImage Make(const std::vector<ScriptChunkScript>& scripts, const std::vector<int32_t>& globals)
    {
        StringTable strings;
        ChunkWriter scpt(kHeaderBytes);
        ScriptChunk_Write(scpt, scripts, strings);
        ChunkWriter glob(uint64_t{scpt.Base()} + scpt.Size());
        GlobalInitChunk_Write(glob, globals);
        ChunkWriter texts(uint64_t{glob.Base()} + glob.Size());
        strings.Emit(texts);

        ScriptTestImage image;
        image.bytes.assign(kHeaderBytes, 0);
        image.scptAt = scpt.Base();
        image.scptSize = scpt.Size();
        image.globAt = glob.Base();
        image.globSize = glob.Size();
        for (const ChunkWriter* part : {&scpt, &glob, &texts}) {
            image.bytes.insert(image.bytes.end(), part->Bytes().begin(), part->Bytes().end());
        }
        return image;
    }
};
