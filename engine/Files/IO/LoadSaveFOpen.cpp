/*
 * Stands in for the C file calls with a memory buffer behind each handle. Opening pulls the whole
 * file into the buffer; reads, writes and seeks then share that buffer's one position and touch no
 * disk. Closing is the only step that stores anything, so a writing handle that is never closed
 * loses its changes. Apart from open and close, the calls use the handle without a null test, so
 * callers must check the result of opening first.
 */
#include "engine/Files/IO/LoadSaveFOpen.h"

#include <cstring>
#include <locale.h>
#include <string>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kFOpenTag = "Files/IO/LoadSaveFOpen";

bool Has(const char* mode, char letter)
{
    return std::strchr(mode, letter) != nullptr;
}

// The range runs from 9 to 13: tab, line feed, vertical tab, form feed and carriage return,
// whatever the locale.
bool IsSpace(uint8_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Characters that can belong to a number text strtod reads (signs, digits,
// '.', exponents, hexadecimal digits and prefixes, "inf", "nan(...)").
bool MayBeInNumber(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' ||
           c == '.' || c == '_' || c == '(' || c == ')';
}

} // namespace

LoadSaveFile* LoadSave_FOpen(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr) return nullptr;
    IBuffer* buffer = nullptr;
    // A mode with only 'w' skips the read, so it starts empty and the old contents are gone once
    // the handle is closed.
    if (Has(mode, 'r') || Has(mode, 'a')) {
        int32_t size = 0;
        char* data = LoadSave_ReadBundleFile(path, &size);
        // Asked only when the bundle gives nothing, so a bundle file hides a save file of the same
        // name.
        if (data == nullptr) data = LoadSave_ReadSaveFile(path, &size);
        if (data != nullptr) {
            // The block the file was read into becomes the buffer's own: a
            // large file is not cleared and copied once more.
            buffer = new Buffer_Standard(data, size, eBuffer_Grow, 1, true);
            // Closing writes m_UsedSize bytes, so the bytes just read must count as used or an
            // untouched 'a' handle would save a shorter file.
            buffer->m_UsedSize = buffer->m_Size;
            // The size test comes first because three bytes are compared. The mark is only stepped
            // over: it stays in the buffer and is written back by a handle that saves.
            if (Has(mode, 't') && size > 2 && std::memcmp(buffer->m_pData, "\xEF\xBB\xBF", 3) == 0) {
                buffer->m_Position = 3;
            }
        }
    }
    const bool write = Has(mode, 'w') || Has(mode, 'a') || Has(mode, '+');
    if (write) {
        if (buffer != nullptr) {
            if (Has(mode, 'a')) buffer->Seek(2, 0);
        } else {
            // For a writing mode a missing file is no error; "a" or "r+" then starts from an empty
            // buffer.
            buffer = new Buffer_Standard();
        }
        buffer->NoteUsed(buffer->m_Position);
    }
    if (buffer == nullptr) return nullptr;

    auto* file = static_cast<LoadSaveFile*>(MemoryManager_Alloc(sizeof(LoadSaveFile), kFOpenTag, __LINE__, true));
    file->buffer = buffer;
    file->textMode = Has(mode, 't');
    file->saveName = write ? String_Duplicate(path) : nullptr;
    file->write = write;
    return file;
}

bool LoadSave_FClose(LoadSaveFile* file)
{
    if (file == nullptr) return false;
    bool written = false;
    // The save must come before the frees, as it needs both the name and the buffer. A reading
    // handle also returns false, so false alone does not mean a failed write.
    if (file->write && file->saveName != nullptr) {
        written = file->buffer->Save(file->saveName, 0, static_cast<int>(file->buffer->m_UsedSize));
    }
    MemoryManager_Free(file->saveName);
    delete file->buffer;
    MemoryManager_Free(file);
    return written;
}

int LoadSave_FGetC(LoadSaveFile* file)
{
    // A data byte of 255 looks the same as the end; only LoadSave_FEof, asked before the read,
    // tells them apart.
    IBuffer* b = file->buffer;
    if (b->m_Position >= b->m_Size) {
        b->Seek(1, 1);
        return 0xFF;
    }
    return b->m_pData[b->m_Position++];
}

int LoadSave_FRead(void* data, int size, int count, LoadSaveFile* file)
{
    return file->buffer->ReadBytes(data, size, count);
}

int LoadSave_FWrite(const void* data, int size, int count, LoadSaveFile* file)
{
    return file->buffer->WriteBytes(data, size, count);
}

int LoadSave_FPutS(LoadSaveFile* file, const char* text)
{
    if (text == nullptr || *text == '\0') return 0;
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        // "a\nb" goes out as the 4 bytes "a\r\nb", while "\r\n" stays 2 bytes. The p == text test
        // keeps p[-1] from reading before the string.
        if (*p == '\n' && (p == text || p[-1] != '\r')) out += '\r';
        out += *p;
    }
    return file->buffer->WriteBytes(out.data(), 1, static_cast<int>(out.size()));
}

bool LoadSave_FReadReal(LoadSaveFile* file, double* result)
{
    IBuffer* b = file->buffer;
    *result = 0.0;
    while (b->m_Position < b->m_Size && IsSpace(b->m_pData[b->m_Position])) ++b->m_Position;
    // The scan never reads past the data: the run of characters that could
    // be part of a number is copied and read there.
    uint32_t end = b->m_Position;
    while (end < b->m_Size && MayBeInNumber(b->m_pData[end])) ++end;
    if (end == b->m_Position) return false;
    const std::string run(reinterpret_cast<const char*>(b->m_pData + b->m_Position), end - b->m_Position);
    // Made once and kept; it holds the decimal point at '.' whatever locale the process has set.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* stop = nullptr;
    const double value = strtod_l(run.c_str(), &stop, c);
    if (stop == run.c_str()) return false;
    *result = value;
    // Only what strtod_l used is consumed: "12.5abc" is one run, but the position moves 4 and
    // stays on 'a'. When no number is found, the white space is still skipped.
    b->m_Position += static_cast<uint32_t>(stop - run.c_str());
    return true;
}

int LoadSave_FSeek(LoadSaveFile* file, int offset, int origin)
{
    if (origin < 0 || origin > 2) return static_cast<int>(file->buffer->m_Position);
    return file->buffer->Seek(origin, offset);
}

int LoadSave_FTell(LoadSaveFile* file)
{
    return static_cast<int>(file->buffer->m_Position);
}

bool LoadSave_FEof(LoadSaveFile* file)
{
    return file->buffer->m_Position >= file->buffer->m_Size;
}

bool LoadSave_FEoln(LoadSaveFile* file)
{
    const IBuffer* b = file->buffer;
    // Tested first, since the byte at the position exists only before the end.
    if (b->m_Position >= b->m_Size) return true;
    const uint8_t c = b->m_pData[b->m_Position];
    return c == '\r' || c == '\n';
}
