/*
 * Indexes the chunks of a game-data image and keeps one such index as the open form. Form_Walk
 * checks the container header, then steps from chunk to chunk, collecting entries in a local list
 * that reaches the caller only when the whole walk succeeds. Form_Open runs that walk on the
 * installed image, so the image must be loaded first, and Form_Find-style lookups then go through
 * the FormIndex that Form_Current returns.
 */
#include "engine/Files/Run/Form.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Form_Order.h"
#include "engine/Files/Run/GameData.h"

namespace {

// A four-byte tag and a four-byte size; the container and each chunk start with the same layout.
constexpr uint64_t kHeaderBytes = 8;

FormIndex OpenForm;
bool OpenFormValid = false;

} // namespace

FormChunk* FormIndex::Find(const char* tag)
{
    // Compares exactly four bytes, so tag needs no NUL. Unlisted tags may repeat, in which case
    // the first in file order is returned. The pointer goes stale when the vector is cleared or
    // refilled.
    for (FormChunk& chunk : chunks) {
        if (std::memcmp(chunk.tag, tag, 4) == 0) return &chunk;
    }
    return nullptr;
}

const FormChunk* FormIndex::Find(const char* tag) const
{
    return const_cast<FormIndex*>(this)->Find(tag);
}

std::string Form_TagText(const char* tag)
{
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // Unsigned, so a byte such as 0xFF prints as \xFF instead of being sign-extended to a
        // negative int.
        const auto c = static_cast<unsigned char>(tag[i]);
        // Backslash and quote are escaped too, because the messages put the tag in quotes and use
        // the backslash for escapes.
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

bool Form_Walk(uint8_t* image, uint64_t size, FormIndex* out, std::string* error)
{
    out->chunks.clear();
    out->absentRead = 0;
    if (image == nullptr || size < kHeaderBytes) {
        return Chunk_FailBare(error,
                              "FORM at offset 0: the game data has %" PRIu64 " bytes, too few for the container header",
                              image != nullptr ? size : 0);
    }
    if (std::memcmp(image, "FORM", 4) != 0) {
        return Chunk_FailBare(error, "FORM at offset 0: the game data starts with \"%s\", not \"FORM\"",
                              Form_TagText(reinterpret_cast<const char*>(image)).c_str());
    }
    const uint32_t formSize = Chunk_LoadU32(image + 4);
    // Compares with what remains instead of adding to an offset. The subtraction cannot wrap,
    // since size was checked to be at least 8.
    if (formSize > size - kHeaderBytes) {
        return Chunk_FailBare(error,
                              "FORM at offset 4: container size %" PRIu32
                              " runs past the end of the game data (%" PRIu64 " bytes remain)",
                              formSize, size - kHeaderBytes);
    }
    const uint64_t end = kHeaderBytes + formSize;
    // Without this test the loop would not run at all and a container lacking "GEN8" would pass.
    if (formSize == 0) {
        return Chunk_FailBare(
            error, "FORM at offset 8: the container holds no chunks; the general header \"GEN8\" is missing");
    }

    std::vector<FormChunk> chunks;
    int lastOrder = -1;
    const char* lastKnown = nullptr;
    for (uint64_t at = kHeaderBytes; at < end;) {
        if (end - at < kHeaderBytes) {
            return Chunk_FailBare(error,
                                  "FORM at offset %" PRIu64 ": %" PRIu64
                                  " bytes remain in the container, too few for a chunk header",
                                  at, end - at);
        }
        FormChunk chunk;
        std::memcpy(chunk.tag, image + at, 4);
        chunk.tag[4] = '\0';
        chunk.size = Chunk_LoadU32(image + at + 4);
        chunk.headerOffset = at;
        chunk.offset = at + kHeaderBytes;
        const std::string tagText = Form_TagText(chunk.tag);
        // At least 8 bytes remained before this chunk, so chunk.offset is at most end; a size of
        // zero at the very end is accepted.
        if (chunk.size > end - chunk.offset) {
            return Chunk_FailBare(error,
                                  "chunk \"%s\" at offset %" PRIu64 ": size %" PRIu32
                                  " runs past the end of the container (%" PRIu64 " bytes remain)",
                                  tagText.c_str(), at, chunk.size, end - chunk.offset);
        }
        chunk.payload = image + chunk.offset;
        chunk.present = true;

        const int order = Form_OrderOf(chunk.tag);
        if (chunks.empty() && order != 0) {
            return Chunk_FailBare(
                error, "chunk \"%s\" at offset %" PRIu64 ": the first chunk must be the general header \"GEN8\"",
                tagText.c_str(), at);
        }
        // Unlisted tags have order -1 and leave lastOrder alone. After "CODE" (13), a later "OPTN"
        // (1) is refused as out of order.
        if (order >= 0) {
            if (order == lastOrder) {
                return Chunk_FailBare(error, "chunk \"%s\" at offset %" PRIu64 ": the chunk appears twice",
                                      tagText.c_str(), at);
            }
            if (order < lastOrder) {
                return Chunk_FailBare(error,
                                      "chunk \"%s\" at offset %" PRIu64 ": comes after \"%s\", out of the fixed order",
                                      tagText.c_str(), at, lastKnown);
            }
            lastOrder = order;
            lastKnown = Form_ChunkOrder[order];
        }
        chunks.push_back(chunk);
        // Moves on by at least 8 bytes, so the loop ends even when chunks are empty.
        at = chunk.offset + chunk.size;
    }
    out->chunks = std::move(chunks);
    return true;
}

bool Form_Open(std::string* error)
{
    // Closing first means that a failure below leaves no form open, not the previous one.
    Form_Close();
    if (GameData_Base() == nullptr)
        return Chunk_FailBare(error, "FORM: no game data is loaded");
    if (!Form_Walk(GameData_Base(), GameData_Size(), &OpenForm, error)) return false;
    OpenFormValid = true;
    GameData_SetHasCodeChunk(OpenForm.Find("CODE") != nullptr);
    return true;
}

void Form_Close()
{
    OpenForm.chunks.clear();
    OpenForm.absentRead = 0;
    OpenFormValid = false;
}

bool Form_IsOpen()
{
    return OpenFormValid;
}

FormIndex& Form_Current()
{
    return OpenForm;
}
