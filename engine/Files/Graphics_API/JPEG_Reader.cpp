// JPEG through libjpeg (API 62) from memory. libjpeg's own error handler
// ends the process; here an error jumps back and the decode fails.

#include <cstdio>  // jpeglib.h needs FILE first
#include <csetjmp>

#include <jpeglib.h>

#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Image_Internal.h"
#include "engine/Platform/MemoryManager.h"

namespace {

struct JpegErrors {
    jpeg_error_mgr manager; // first, so libjpeg's pointer is also ours
    jmp_buf jump;
};

// Everything one decode holds, in one record that both the success and the
// error path free, because the function that sets the jump point may hold
// nothing with a destructor.
struct JpegDecode {
    jpeg_decompress_struct info;
    JpegErrors errors;
    bool created;
    uint8_t* row;
    uint8_t* pixels;
    int32_t width, height;
};

[[noreturn]] void JumpBack(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr) {}

// Reads the header (and with readPixels the image). Calls setjmp.
bool Decode(JpegDecode* d, const void* data, uint32_t size, bool readPixels)
{
    d->info.err = jpeg_std_error(&d->errors.manager);
    d->errors.manager.error_exit = JumpBack;
    d->errors.manager.output_message = Quiet;
    if (setjmp(d->errors.jump) != 0) return false;
    jpeg_create_decompress(&d->info);
    d->created = true;
    jpeg_mem_src(&d->info, static_cast<const unsigned char*>(data), size);
    // A stream of tables alone may come first: the image follows it.
    int header = JPEG_HEADER_TABLES_ONLY;
    while (header == JPEG_HEADER_TABLES_ONLY) header = jpeg_read_header(&d->info, FALSE);
    if (header != JPEG_HEADER_OK) return false;
    if (!Image_SidesFit(d->info.image_width, d->info.image_height)) return false;
    jpeg_calc_output_dimensions(&d->info);
    d->width = static_cast<int32_t>(d->info.output_width);
    d->height = static_cast<int32_t>(d->info.output_height);
    if (!Image_SidesFit(d->width, d->height)) return false;
    if (!readPixels) return true;

    if (!jpeg_start_decompress(&d->info)) return false;
    const int components = d->info.output_components;
    if (components != 1 && components != 3 && components != 4) return false;
    d->row = static_cast<uint8_t*>(
        MemoryManager_Alloc(uint64_t(d->width) * uint64_t(components), __FILE__, __LINE__, false));
    d->pixels = Image_AllocPixels(d->width, d->height);
    while (d->info.output_scanline < d->info.output_height) {
        const JDIMENSION y = d->info.output_scanline;
        JSAMPROW rows[1] = {d->row};
        if (jpeg_read_scanlines(&d->info, rows, 1) != 1) return false;
        uint8_t* out = d->pixels + 4 * size_t(y) * size_t(d->width);
        const uint8_t* in = d->row;
        for (int32_t x = 0; x < d->width; ++x, out += 4, in += components) {
            if (components == 1) {
                out[0] = out[1] = out[2] = in[0];
                out[3] = 255;
            } else if (components == 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            } else {
                std::memcpy(out, in, 4);
            }
        }
    }
    jpeg_finish_decompress(&d->info);
    return true;
}

JpegDecode* NewDecode()
{
    return static_cast<JpegDecode*>(MemoryManager_Alloc(sizeof(JpegDecode), __FILE__, __LINE__, true));
}

void DeleteDecode(JpegDecode* d, bool keepPixels)
{
    if (d->created) jpeg_destroy_decompress(&d->info);
    MemoryManager_Free(d->row);
    if (!keepPixels) MemoryManager_Free(d->pixels);
    MemoryManager_Free(d);
}

} // namespace

bool JPEG_GetSize(const void* data, uint32_t size, int32_t* width, int32_t* height)
{
    *width = -1;
    *height = -1;
    if (data == nullptr || size == 0) return false;
    JpegDecode* d = NewDecode();
    const bool ok = Decode(d, data, size, false);
    if (ok) {
        *width = d->width;
        *height = d->height;
    }
    DeleteDecode(d, false);
    return ok;
}

uint8_t* ReadJPEG(const void* data, uint32_t size, int32_t* width, int32_t* height)
{
    *width = -1;
    *height = -1;
    if (data == nullptr || size == 0) return nullptr;
    JpegDecode* d = NewDecode();
    const bool ok = Decode(d, data, size, true);
    uint8_t* pixels = ok ? d->pixels : nullptr;
    if (ok) {
        *width = d->width;
        *height = d->height;
    }
    DeleteDecode(d, ok);
    return pixels;
}

void FreeJPEGPixels(uint8_t* pixels) { MemoryManager_Free(pixels); }
