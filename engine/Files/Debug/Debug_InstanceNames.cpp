/*
 * Finds an instance's name by its index in the loaded debug file. The file's bytes are fetched,
 * its chunks are walked to the name table, and the index, the stored offset and the terminating
 * NUL are then checked in turn. The result points straight into the file's bytes, so nothing is
 * copied or allocated.
 */
#include "engine/Files/Debug/Debug_InstanceNames.h"

#include <cstring>

#include "engine/Files/Code/VM/Code_Entries.h"

namespace {

uint32_t WordAt(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The payload of the file's "INST" chunk; false without one. The container
// was checked when the file was loaded; it is walked with every size
// checked again all the same.
bool FindTable(const uint8_t* file, uint64_t size, uint64_t* at, uint64_t* length)
{
    if (file == nullptr || size < 8 || std::memcmp(file, "FORM", 4) != 0) return false;
    const uint64_t form = WordAt(file + 4);
    // A stated length that runs past the bytes present is cut to the file's size. The size is at
    // least 8 here, so the subtraction cannot wrap.
    const uint64_t end = form <= size - 8 ? 8 + form : size;
    for (uint64_t chunk = 8; end - chunk >= 8;) {
        const uint64_t chunkSize = WordAt(file + chunk + 4);
        // This also keeps chunk from passing end, without which the unsigned difference in the
        // loop condition would wrap.
        if (chunkSize > end - chunk - 8) return false;
        if (std::memcmp(file + chunk, "INST", 4) == 0) {
            *at = chunk + 8;
            *length = chunkSize;
            return true;
        }
        chunk += 8 + chunkSize;
    }
    return false;
}

} // namespace

const char* Debug_InstanceName(int32_t n)
{
    uint64_t size = 0;
    const uint8_t* file = Code_GetDebugFile(&size);
    uint64_t at = 0, length = 0;
    if (n < 0 || !FindTable(file, size, &at, &length) || length < 4) return nullptr;
    const uint64_t count = WordAt(file + at);
    // The stored count alone is not enough: with a 12-byte table, n = 1 needs 4 + 2 * 4 = 12 bytes
    // and fits, while n = 2 needs 16 and gives null.
    if (static_cast<uint64_t>(n) >= count || 4 + (static_cast<uint64_t>(n) + 1) * 4 > length) return nullptr;
    const uint64_t name = WordAt(file + at + 4 + static_cast<uint64_t>(n) * 4);
    if (name == 0 || name >= size) return nullptr;
    const void* nul = std::memchr(file + name, 0, static_cast<size_t>(size - name));
    return nul != nullptr ? reinterpret_cast<const char*>(file + name) : nullptr;
}
