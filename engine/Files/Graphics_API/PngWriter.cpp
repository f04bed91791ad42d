// PNG output of RGBA8 pixels for the screen, surface and sprite saves: the
// image is encoded in memory, then saved whole into the save area (so a
// failed write leaves any old file as it was) or appended to a buffer.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The growing output; from the memory manager, which never fails quietly,
// so nothing between libpng's frames can throw.
struct Output {
    uint8_t* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
};

void WriteBytes(png_structp png, png_bytep bytes, png_size_t length)
{
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    if (out->size + length > out->capacity) {
        size_t capacity = out->capacity == 0 ? 4096 : out->capacity;
        while (capacity < out->size + length) capacity *= 2;
        out->data = static_cast<uint8_t*>(MemoryManager_Realloc(out->data, capacity, __FILE__, __LINE__, false));
        out->capacity = capacity;
    }
    std::memcpy(out->data + out->size, bytes, length);
    out->size += length;
}

void FlushNothing(png_structp) {}

// A buffer that is missing takes the buffer table's own report (a runtime
// error); one that cannot take the bytes answers false.
bool AppendToBuffer(int32_t index, const uint8_t* bytes, size_t size)
{
    if (size > INT32_MAX) return false;
    return Buffer_WriteBytes(index, bytes, static_cast<int32_t>(size)) == BUFFER_OK;
}

struct FreeOnExit {
    Output& out;
    ~FreeOnExit() { MemoryManager_Free(out.data); }
};

// The stages of an encode, each with the message of its failure.
enum Stage { Stage_InitIO, Stage_Header, Stage_Image, Stage_End };
const char* const StageMessages[] = {
    "[write_png_file] Error during init_io\n",
    "[write_png_file] Error during writing header\n",
    "[write_png_file] Error during writing bytes",
    "[write_png_file] Error during end of write",
};

// libpng reports through a long jump, so this frame holds nothing that
// needs destroying; the caller owns the output and the row pointers.
bool Encode(png_structp png, png_infop info, const uint8_t* pixels, int32_t width, int32_t height, png_bytep* rows,
            Output* out)
{
    volatile Stage stage = Stage_InitIO;
    if (setjmp(png_jmpbuf(png)) != 0) {
        DebugConsole.Output("%s", StageMessages[stage]);
        return false;
    }
    png_set_write_fn(png, out, WriteBytes, FlushNothing);
    stage = Stage_Header;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    stage = Stage_Image;
    for (int32_t y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    }
    png_write_image(png, rows);
    stage = Stage_End;
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool write_png_file(const char* fileName, const void* pixels, int32_t width, int32_t height, int32_t bufferIndex)
{
    if (pixels == nullptr || width <= 0 || height <= 0) return false;
    char path[2048];
    if (fileName != nullptr && LoadSave_ResolveSavePath(path, sizeof path, fileName) != 0) return false;

    // The library this program was built with names its own version.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        DebugConsole.Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        DebugConsole.Output("[write_png_file] png_create_info_struct failed\n");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    auto* rows = static_cast<png_bytep*>(
        MemoryManager_Alloc(sizeof(png_bytep) * static_cast<size_t>(height), __FILE__, __LINE__, true));
    Output out;
    const FreeOnExit release{out};
    bool written = Encode(png, info, static_cast<const uint8_t*>(pixels), width, height, rows, &out);
    MemoryManager_Free(rows);
    png_destroy_write_struct(&png, &info);
    if (written) {
        if (fileName != nullptr) {
            written = LoadSave_WriteSaveFile(fileName, out.data, out.size);
        } else {
            written = AppendToBuffer(bufferIndex, out.data, out.size);
        }
    }
    return written;
}
