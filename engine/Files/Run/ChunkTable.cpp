#include "engine/Files/Run/ChunkTable.h"

#include <cinttypes>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Run/Form_Order.h"

namespace {

// The tag holds four bytes without a terminator, so it is compared with memcmp over exactly four
// bytes.
struct Registration {
    char tag[4];
    ChunkReader reader;
    bool whenAbsent;
};

std::vector<Registration>& Table()
{
    static std::vector<Registration> table;
    return table;
}

// The pointer goes into the vector, so a later register or unregister can leave it dangling; use
// it at once.
Registration* FindRegistration(const char* tag)
{
    for (Registration& entry : Table()) {
        if (std::memcmp(entry.tag, tag, 4) == 0) return &entry;
    }
    return nullptr;
}

bool CallReader(ChunkReader reader, const FormChunk& chunk, std::string* error)
{
    std::string why;
    if (reader(chunk, &why)) return true;
    if (why.empty()) {
        why = "chunk \"" + Form_TagText(chunk.tag) + "\" at offset " + std::to_string(chunk.headerOffset) +
              ": the chunk could not be read";
    }
    if (error != nullptr) *error = why;
    return false;
}

// Hands the stand-in of an absent known chunk to its reader when it asks for
// one, once per open form.
bool ReadAbsent(int order, std::string* error)
{
    FormIndex& form = Form_Current();
    // One bit per position in the fixed order, so positions must stay below 64.
    const uint64_t bit = uint64_t{1} << order;
    if ((form.absentRead & bit) != 0) return true;
    const char* tag = Form_ChunkOrder[order];
    if (form.Find(tag) != nullptr) return true;
    const Registration* entry = FindRegistration(tag);
    if (entry == nullptr || entry->reader == nullptr || !entry->whenAbsent) return true;
    form.absentRead |= bit;
    FormChunk standIn;
    std::memcpy(standIn.tag, tag, 4);
    return CallReader(entry->reader, standIn, error);
}

bool ReadAbsentBefore(int order, std::string* error)
{
    for (int i = 0; i < order; ++i) {
        if (!ReadAbsent(i, error)) return false;
    }
    return true;
}

} // namespace

void ChunkTable_Register(const char* tag, ChunkReader reader, bool whenAbsent)
{
    if (tag == nullptr || std::strlen(tag) != 4) return;
    if (Registration* entry = FindRegistration(tag)) {
        entry->reader = reader;
        entry->whenAbsent = whenAbsent;
        return;
    }
    Registration entry{};
    std::memcpy(entry.tag, tag, 4);
    entry.reader = reader;
    entry.whenAbsent = whenAbsent;
    Table().push_back(entry);
}

void ChunkTable_Unregister(const char* tag)
{
    if (tag == nullptr || std::strlen(tag) != 4) return;
    auto& table = Table();
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (std::memcmp(it->tag, tag, 4) == 0) {
            table.erase(it);
            return;
        }
    }
}

void ChunkTable_Clear()
{
    Table().clear();
}

bool ChunkTable_IsRegistered(const char* tag)
{
    return tag != nullptr && std::strlen(tag) == 4 && FindRegistration(tag) != nullptr;
}

bool ChunkTable_ReadChunk(FormChunk& chunk, std::string* error)
{
    if (chunk.read) return true;
    // Set before the call, so a reader that throws, or asks for its own chunk again, does not run
    // twice.
    chunk.read = true;
    const Registration* entry = FindRegistration(chunk.tag);
    if (entry == nullptr) {
        DebugConsole.Output("Chunk \"%s\" at offset %" PRIu64 " (%" PRIu32 " bytes) has no reader; skipped\n",
                            Form_TagText(chunk.tag).c_str(), chunk.headerOffset, chunk.size);
        return true;
    }
    if (entry->reader == nullptr) return true;
    return CallReader(entry->reader, chunk, error);
}

bool ChunkTable_Read(const char* tag, std::string* error)
{
    if (tag == nullptr || std::strlen(tag) != 4) return true;
    if (FormChunk* chunk = Form_Current().Find(tag)) return ChunkTable_ReadChunk(*chunk, error);
    const int order = Form_OrderOf(tag);
    return order < 0 || ReadAbsent(order, error);
}

bool ChunkTable_ReadRemaining(std::string* error)
{
    for (FormChunk& chunk : Form_Current().chunks) {
        const int order = Form_OrderOf(chunk.tag);
        if (order >= 0 && !ReadAbsentBefore(order, error)) return false;
        if (!ChunkTable_ReadChunk(chunk, error)) return false;
    }
    return ReadAbsentBefore(static_cast<int>(Form_ChunkOrderCount), error);
}
