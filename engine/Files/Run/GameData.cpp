/*
 * Loads the game data file into one memory block, installs it as the current image and releases it
 * again. Loading checks the file, reads it whole and only then publishes it, so a failed load
 * leaves no image behind. Ownership is tracked apart from the image: a block set through
 * GameData_SetImage alone is not freed by GameData_Unload.
 */
#include "engine/Files/Run/GameData.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Form.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Run/GameData";
// u32 offsets address the image; the container header adds 8 bytes.
constexpr uint64_t kLargestImage = uint64_t{UINT32_MAX} + 8;

uint8_t* OwnedBlock = nullptr; // the block GameData_LoadFile read, if any
int32_t FormatVersion = 0;

// A code of 0 means there is no system error to describe, and the bracketed text is left out.
std::string FileError(const char* path, const char* what, int code)
{
    std::string text = "game data file \"";
    text += path;
    text += "\": ";
    text += what;
    if (code != 0) {
        text += " (";
        text += std::strerror(code);
        text += ")";
    }
    return text;
}

// Closes the descriptor on every path.
struct FileCloser {
    int fd;
    ~FileCloser()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

bool GameData_LoadFile(const char* path, std::string* error)
{
    std::string ignored;
    // Lets the failure paths below write their reason even when the caller passed no string.
    std::string& why = error != nullptr ? *error : ignored;
    if (path == nullptr || path[0] == '\0') {
        why = "game data file: no path given";
        return false;
    }
    if (GameData_Base() != nullptr) {
        why = FileError(path, "another game data image is already loaded", 0);
        return false;
    }
    const FileCloser file{::open(path, O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        why = FileError(path, "cannot be opened", errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        why = FileError(path, "cannot be examined", errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = FileError(path, "is not a regular file", 0);
        return false;
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size == 0) {
        why = FileError(path, "is empty", 0);
        return false;
    }
    // The limit itself is accepted: 4294967295 + 8 = 4294967303 bytes.
    if (size > kLargestImage) {
        why = FileError(path, "is larger than the 4 GB that game data offsets can address", 0);
        return false;
    }
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(size, kTag, __LINE__, false));
    if (block == nullptr) {
        why = FileError(path, "does not fit in memory", 0);
        return false;
    }
    uint64_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.fd, block + done, static_cast<size_t>(size - done));
        // A read interrupted by a signal is simply repeated; a short read continues from done.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // errno is saved before the block is freed, since that call may change it. A result of
            // 0 means the file ended before the size fstat reported, which has no error code.
            const int code = got < 0 ? errno : 0;
            MemoryManager_Free(block);
            why = FileError(path, got < 0 ? "cannot be read" : "ended early while being read", code);
            return false;
        }
        done += static_cast<uint64_t>(got);
    }
    OwnedBlock = block;
    GameData_SetImage(block, size);
    return true;
}

void GameData_AdoptImage(uint8_t* block, uint64_t size)
{
    // The block belongs to this module from here on, and GameData_Unload frees it.
    GameData_SetImage(block, size);
    OwnedBlock = block;
}

void GameData_Unload()
{
    // The chunk index and the image are let go before the memory, so neither points into a freed
    // block.
    Form_Close();
    GameData_SetImage(nullptr, 0);
    GameData_SetHasCodeChunk(false);
    FormatVersion = 0;
    MemoryManager_Free(OwnedBlock);
    OwnedBlock = nullptr;
}

void GameData_SetImage(uint8_t* base, uint64_t size)
{
    // The chunk index points into the image it was walked over.
    if (base != GameData_Base()) Form_Close();
    GameDataImage_Set(base, size);
}

bool GameData_ReadU32(uint64_t offset, uint32_t* out)
{
    // The range check covers all four bytes; when it fails, out is left untouched.
    if (!GameData_RangeInside(offset, 4)) return false;
    *out = Chunk_LoadU32(GameData_Base() + offset);
    return true;
}

int32_t GameData_FormatVersion()
{
    return FormatVersion;
}

void GameData_SetFormatVersion(int32_t version)
{
    FormatVersion = version;
}
