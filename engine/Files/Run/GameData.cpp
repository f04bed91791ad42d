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

uint8_t* ImageBase = nullptr;
uint64_t ImageSize = 0;
uint8_t* OwnedBlock = nullptr; // the block GameData_LoadFile read, if any
bool HasCodeChunk = false;
int32_t FormatVersion = 0;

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
    std::string& why = error != nullptr ? *error : ignored;
    if (path == nullptr || path[0] == '\0') {
        why = "game data file: no path given";
        return false;
    }
    if (ImageBase != nullptr) {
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
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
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
    GameData_SetImage(block, size);
    OwnedBlock = block;
}

void GameData_Unload()
{
    Form_Close();
    GameData_SetImage(nullptr, 0);
    HasCodeChunk = false;
    FormatVersion = 0;
    MemoryManager_Free(OwnedBlock);
    OwnedBlock = nullptr;
}

void GameData_SetImage(uint8_t* base, uint64_t size)
{
    // The chunk index points into the image it was walked over.
    if (base != ImageBase) Form_Close();
    ImageBase = base;
    ImageSize = base != nullptr ? size : 0;
}

uint8_t* GameData_Base()
{
    return ImageBase;
}

uint64_t GameData_Size()
{
    return ImageSize;
}

bool GameData_Contains(const void* pointer)
{
    if (ImageBase == nullptr || pointer == nullptr) return false;
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    const auto start = reinterpret_cast<uintptr_t>(ImageBase);
    return address >= start && address - start < ImageSize;
}

bool GameData_RangeInside(uint64_t offset, uint64_t length)
{
    return ImageBase != nullptr && offset <= ImageSize && length <= ImageSize - offset;
}

bool GameData_ReadU32(uint64_t offset, uint32_t* out)
{
    if (!GameData_RangeInside(offset, 4)) return false;
    *out = Chunk_LoadU32(ImageBase + offset);
    return true;
}

const char* GameData_TextAt(uint64_t offset)
{
    if (offset == 0 || !GameData_RangeInside(offset, 1)) return nullptr;
    const void* end = std::memchr(ImageBase + offset, 0, ImageSize - offset);
    return end != nullptr ? reinterpret_cast<const char*>(ImageBase + offset) : nullptr;
}

int32_t GameData_FormatVersion()
{
    return FormatVersion;
}

void GameData_SetFormatVersion(int32_t version)
{
    FormatVersion = version;
}

bool GameData_HasCodeChunk()
{
    return HasCodeChunk;
}

void GameData_SetHasCodeChunk(bool hasCode)
{
    HasCodeChunk = hasCode;
}
