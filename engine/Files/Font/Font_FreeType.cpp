// Fonts from font files: opening the face, the glyph list with kerning, and
// the glyph cache that FreeType renders into.

#include "engine/Files/Font/Font_FreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/MemoryManager.h"

namespace {

FT_Library Library = nullptr;
int64_t Renders = 0;

constexpr uint32_t EmptyPixel = 0x00FFFFFFu;
constexpr uint32_t LastBmpChar = 0x10000;

uint16_t BE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// The whole font file: the save area, the game bundle, then the system fonts.
uint8_t* ReadFontFile(const char* name, int32_t* size)
{
    if (char* data = LoadSave_ReadSaveFile(name, size)) return reinterpret_cast<uint8_t*>(data);
    if (char* data = LoadSave_ReadBundleFile(name, size)) return reinterpret_cast<uint8_t*>(data);
    if (!FindSystemFont(name)) return nullptr;
    return Font_LoadSystemFontFile(name, size);
}

void FillRect(NativeTexture* texture, int32_t x, int32_t y, int32_t w, int32_t h)
{
    auto* pixels = static_cast<uint32_t*>(texture->pixels);
    for (int32_t r = y; r < y + h; ++r) std::fill_n(pixels + int64_t{r} * texture->width + x, w, EmptyPixel);
}

} // namespace

FT_LibraryRec_* Font_FreeTypeLibrary()
{
    return Library;
}

int32_t Font_FreeTypeInit()
{
    if (Library != nullptr) return 0;
    return static_cast<int32_t>(FT_Init_FreeType(&Library));
}

void Font_FreeTypeDone()
{
    if (Library != nullptr) FT_Done_FreeType(Library);
    Library = nullptr;
}

bool Font_GetFreeTypeSpread(int32_t* spread, int32_t* errorCode)
{
    FT_Int value = 0;
    const FT_Error error = Library != nullptr ? FT_Property_Get(Library, "bsdf", "spread", &value) : FT_Err_Invalid_Library_Handle;
    if (errorCode != nullptr) *errorCode = static_cast<int32_t>(error);
    if (error != 0) return false;
    *spread = static_cast<int32_t>(value);
    return true;
}

bool Font_SetFreeTypeSpread(int32_t spread)
{
    if (Library == nullptr) return false;
    const FT_Int value = spread;
    return FT_Property_Set(Library, "bsdf", "spread", &value) == 0;
}

int64_t Font_GlyphRenders()
{
    return Renders;
}

std::vector<FontKernPair> Font_ParseKernTable(const uint8_t* table, uint64_t size)
{
    std::vector<FontKernPair> pairs;
    if (table == nullptr || size < 4) return pairs;
    const uint32_t tables = BE16(table + 2);
    uint64_t at = 4;
    for (uint32_t t = 0; t < tables; ++t) {
        if (size - at < 14) break;
        const uint64_t length = BE16(table + at + 2);
        const uint16_t coverage = BE16(table + at + 4);
        // A length below the subtable header would never move on; one past
        // the table would read outside it.
        if (length < 6 || length > size - at) break;
        const bool formatZero = (coverage >> 8) == 0;
        if (formatZero && (coverage & 3) == 1 && length >= 14) {
            uint64_t count = BE16(table + at + 6);
            count = std::min<uint64_t>(count, (length - 14) / 6);
            const uint8_t* p = table + at + 14;
            for (uint64_t i = 0; i < count; ++i, p += 6)
                pairs.push_back({BE16(p), BE16(p + 2), static_cast<int16_t>(BE16(p + 4))});
        }
        at += length;
    }
    return pairs;
}

// ---- opening the face ---------------------------------------------------------------------------

bool Font_OpenFreeTypeFace(CFontQV* font)
{
    font->valid_ = false;
    if (Library == nullptr && Font_FreeTypeInit() != 0) return false;
    int32_t size = 0;
    uint8_t* data = ReadFontFile(font->name_.c_str(), &size);
    if (data == nullptr) {
        DebugConsole.Output("FreeType :: unable to find font file %s\n", font->name_.c_str());
        return false;
    }
    font->fileData_ = data;
    font->fileSize_ = size;
    FT_Face face = nullptr;
    FT_Error error = FT_New_Memory_Face(Library, data, size, 0, &face);
    if (error != 0) {
        DebugConsole.Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n", unsigned(error),
                            int(error), font->name_.c_str());
        return false;
    }
    font->cache_.face = face;
    error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(font->size_ * 64.0f), 96, 96);
    if (error != 0) {
        DebugConsole.Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n", unsigned(error),
                            int(error));
        return false;
    }
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error != 0) {
        DebugConsole.Output("FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n",
                            unsigned(error), int(error));
        return false;
    }

    // Characters the face maps, in character-map order.
    std::vector<std::pair<uint32_t, uint32_t>> mapped;
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index)) {
        if (c < LastBmpChar) mapped.emplace_back(static_cast<uint32_t>(c), index);
    }
    int32_t highest = 0;
    for (const auto& m : mapped) highest = std::max<int32_t>(highest, static_cast<int32_t>(m.first));
    font->lastChar_ = highest;

    // Kerning: the pairs by right glyph; left glyphs named by the characters
    // within the font's range that map to them.
    std::unordered_map<uint32_t, std::vector<uint32_t>> charsOfGlyph;
    for (const auto& [c, g] : mapped) {
        if (static_cast<int32_t>(c) >= font->firstChar_ && static_cast<int32_t>(c) <= font->lastChar_)
            charsOfGlyph[g].push_back(c);
    }
    std::unordered_map<uint32_t, std::vector<FontKernPair>> pairsOfRight;
    if (FT_HAS_KERNING(face)) {
        FT_ULong length = 0;
        if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) == 0 && length > 0) {
            std::vector<uint8_t> table(length);
            if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) == 0) {
                for (const FontKernPair& p : Font_ParseKernTable(table.data(), length)) pairsOfRight[p.right].push_back(p);
            }
        }
    }

    const auto count = static_cast<int32_t>(mapped.size()) + 1;
    font->glyphs_ = static_cast<FontGlyph**>(MemoryManager_Alloc(sizeof(FontGlyph*) * uint64_t(count), __FILE__, __LINE__, true));
    font->ownsGlyphs_ = true;
    FontGlyph* space = FontGlyph_Allocate(0);
    if (FT_Load_Char(face, 32, FT_LOAD_DEFAULT) == 0) space->shift = static_cast<int16_t>(Font_Ceil26(face->glyph->advance.x));
    space->ch = 32;
    font->glyphs_[0] = space;
    font->glyphCount_ = 1;
    const FT_Pos ascender = face->size->metrics.ascender;
    const FT_Fixed xScale = face->size->metrics.x_scale;
    for (const auto& [c, g] : mapped) {
        std::vector<FontKerningPair> kerning;
        if (static_cast<int32_t>(c) >= font->firstChar_ && static_cast<int32_t>(c) <= font->lastChar_) {
            auto right = pairsOfRight.find(g);
            if (right != pairsOfRight.end()) {
                for (const FontKernPair& p : right->second) {
                    auto left = charsOfGlyph.find(p.left);
                    if (left == charsOfGlyph.end()) continue;
                    const auto amount = static_cast<int16_t>((FT_MulFix(p.value, xScale) + 32) >> 6);
                    for (uint32_t l : left->second) kerning.push_back({static_cast<int16_t>(l), amount});
                }
            }
            std::stable_sort(kerning.begin(), kerning.end(), [](const FontKerningPair& a, const FontKerningPair& b) {
                return static_cast<uint16_t>(a.first) < static_cast<uint16_t>(b.first);
            });
        }
        FontGlyph* glyph = FontGlyph_Allocate(static_cast<uint32_t>(kerning.size()));
        glyph->ch = static_cast<uint16_t>(c);
        glyph->x = -1;
        glyph->y = -1;
        if (FT_Load_Glyph(face, g, FT_LOAD_DEFAULT) == 0) {
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            glyph->w = static_cast<int16_t>(Font_Ceil26(m.width));
            glyph->h = static_cast<int16_t>(Font_Ceil26(ascender + m.height - m.horiBearingY));
            glyph->shift = static_cast<int16_t>(Font_Ceil26(m.horiAdvance));
            glyph->offset = static_cast<int16_t>(Font_Ceil26(m.horiBearingX));
        }
        std::copy(kerning.begin(), kerning.end(), glyph->Pairs());
        font->glyphs_[font->glyphCount_++] = glyph;
    }
    std::stable_sort(font->glyphs_, font->glyphs_ + font->glyphCount_,
                     [](const FontGlyph* a, const FontGlyph* b) { return a->ch < b->ch; });
    font->lineHeight_ = Font_Ceil26(face->size->metrics.height);

    int32_t side = Font_TexturePageSize > 0 ? Font_TexturePageSize : Font_DefaultTexturePageSize;
    const int32_t cellArea = (Font_Ceil26(face->size->metrics.max_advance) + 4) * (Font_Ceil26(face->size->metrics.height) + 4);
    side = FontGlyphCache_TextureSide(side, cellArea, static_cast<int32_t>(mapped.size()));
    const int32_t id = GR_Texture_CreateEmpty(side, side, false, false, SurfaceFormat_RGBA8);
    TextureSlot* slot = GR_Texture_Acquire(id, false, true, true, false);
    NativeTexture* native = GR_Texture_GetNative(id);
    if (slot == nullptr || native == nullptr || native->pixels == nullptr) {
        if (id >= 0) GR_Texture_FreeNative(id);
        ReportRuntimeError("Couldn't initialise glyph cache due to missing texture");
        return false;
    }
    FillRect(native, 0, 0, native->width, native->height);
    NativeTexture::UploadRect(native, 0, 0, native->width, native->height);
    FontGlyphCache& cache = font->cache_;
    cache.texture = native;
    cache.textureId = id;
    cache.textureWidth = native->width;
    cache.textureHeight = native->height;
    cache.cellWidth = -1;
    cache.cellHeight = -1;
    cache.spread = font->sdfSpread_;
    font->cells_ = static_cast<FontCacheCell**>(
        MemoryManager_Alloc(sizeof(FontCacheCell*) * uint64_t(font->glyphCount_), __FILE__, __LINE__, true));
    cache.owners = font->cells_;
    cache.ownerCount = font->glyphCount_;
    font->textureId_ = id;
    font->valid_ = true;
    return true;
}

CFontQV* CFontQV::CreateFromFile(const char* file, float size, bool bold, bool italic, int32_t first, int32_t last)
{
    auto* font = new CFontQV();
    font->name_ = file != nullptr ? file : "";
    font->size_ = size;
    font->bold_ = bold;
    font->italic_ = italic;
    font->firstChar_ = std::max(first, 0);
    font->lastChar_ = std::min(last, 255);
    font->charset_ = 0;
    font->antialias_ = Font_AddEnableAA ? 3 : 0;
    Font_OpenFreeTypeFace(font);
    return font;
}

void CFontQV::SetSDFEnabled(bool on)
{
    if (cells_ == nullptr) return;
    // Glyphs render with FreeType's current spread; a font without a spread
    // of its own takes that one, so that drawing makes room for it.
    if (on && sdfSpread_ <= 0) SetSDFSpread(Font_CurrentSpread());
    sdfEnabled_ = on;
    if (cache_.sdf != on) {
        cache_.sdf = on;
        cache_.Rebuild();
    }
}

void CFontQV::SetSDFSpread(int32_t spread)
{
    if (cells_ == nullptr) return;
    sdfSpread_ = spread;
    if (spread != cache_.spread) {
        cache_.spread = spread;
        if (cache_.sdf) cache_.Rebuild();
    }
}

// ---- the cache ------------------------------------------------------------------------------------

int32_t FontGlyphCache_TextureSide(int32_t pageSize, int32_t cellArea, int32_t characters)
{
    int64_t side = std::max(pageSize, 1);
    const int64_t area = std::max(cellArea, 1);
    const int64_t limit = 4 * (int64_t{characters} + 1);
    while (side > 1 && side * side / area > limit) side /= 2;
    return static_cast<int32_t>(side);
}

FontGlyphCache::~FontGlyphCache()
{
    Clear();
}

void FontGlyphCache::FreeCells()
{
    for (FontCacheCell* cell = head; cell != nullptr;) {
        FontCacheCell* next = cell->next;
        if (cell->glyph != nullptr) {
            cell->glyph->x = -1;
            cell->glyph->y = -1;
        }
        delete cell;
        cell = next;
    }
    head = tail = nullptr;
    cellCount = 0;
    // The font's table must not keep pointing at cells that are gone.
    if (owners != nullptr) std::fill_n(owners, ownerCount, nullptr);
}

void FontGlyphCache::Clear()
{
    FreeCells();
    if (face != nullptr) FT_Done_Face(face);
    face = nullptr;
    owners = nullptr;
    ownerCount = 0;
    texture = nullptr;
    textureId = -1;
    cellWidth = cellHeight = -1;
    textureWidth = textureHeight = 0;
    sdf = false;
    spread = 0;
}

void FontGlyphCache::AppendCell(int32_t x, int32_t y)
{
    auto* cell = new FontCacheCell();
    cell->x = x;
    cell->y = y;
    cell->prev = tail;
    if (tail != nullptr) tail->next = cell;
    else head = cell;
    tail = cell;
    ++cellCount;
}

void FontGlyphCache::Rebuild()
{
    GR_Batch_Flush();
    FreeCells();
    if (cellWidth <= 0 || cellHeight <= 0) return;
    const int32_t stepX = cellWidth + 2 * padX;
    const int32_t stepY = cellHeight + 2 * padY;
    const int32_t count = std::max((textureHeight / stepY) * (textureWidth / stepX), 1);
    int32_t x = padX;
    int32_t y = padY;
    for (int32_t i = 0; i < count; ++i) {
        AppendCell(x, y);
        x += stepX;
        if (textureWidth - padX - cellWidth < x) {
            x = padX;
            y += stepY;
        }
    }
}

FontCacheCell* FontGlyphCache::Insert(FontGlyph* glyph, int32_t frame, int32_t antialias)
{
    if (face == nullptr || glyph == nullptr) return nullptr;
    FT_GlyphSlot slot = face->glyph;
    bool rendered = FT_Load_Char(face, glyph->ch, FT_LOAD_DEFAULT) == 0;
    if (rendered) {
        const FT_Render_Mode mode = sdfFromOutline ? FT_RENDER_MODE_SDF
                                    : antialias != 0 ? FT_RENDER_MODE_NORMAL
                                                     : FT_RENDER_MODE_MONO;
        rendered = FT_Render_Glyph(slot, mode) == 0;
        if (rendered && sdf) rendered = FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0;
    }
    ++Renders;
    ++renders;
    const FT_Pos ascender = face->size->metrics.ascender;
    if (rendered) {
        const int32_t needWidth = static_cast<int32_t>(slot->bitmap.width);
        const int32_t needHeight =
            std::max(Font_Ceil26(ascender - slot->metrics.horiBearingY), 0) + static_cast<int32_t>(slot->bitmap.rows);
        if (needWidth > cellWidth || needHeight > cellHeight) {
            cellWidth = std::max(cellWidth, needWidth);
            cellHeight = std::max(cellHeight, needHeight);
            Rebuild();
        }
    }
    // No cells yet (the first glyph failed to render): the glyph stays out.
    FontCacheCell* cell = tail;
    if (cell == nullptr || texture == nullptr || texture->pixels == nullptr) return nullptr;
    if (cell != head) {
        tail = cell->prev;
        tail->next = nullptr;
        cell->prev = nullptr;
        cell->next = head;
        head->prev = cell;
        head = cell;
    }
    if (cell->glyph != nullptr) {
        // Its old glyph may still sit in this frame's unsubmitted batch.
        if (cell->lastUsed == frame) GR_Batch_Flush();
        cell->glyph->x = -1;
        cell->glyph->y = -1;
    }
    cell->glyph = glyph;
    glyph->x = static_cast<int16_t>(cell->x);
    glyph->y = static_cast<int16_t>(cell->y);

    const int32_t left = cell->x - padX;
    const int32_t top = cell->y - padY;
    const int32_t width = cellWidth + 2 * padX;
    const int32_t height = cellHeight + 2 * padY;
    if (left < 0 || top < 0 || left + width > textureWidth || top + height > textureHeight) {
        DebugConsole.Output(
            "ERROR: Font cache too small for font glyph - cache size is %dx%d, glyph bounds are %d,%d to %d,%d\n",
            textureWidth, textureHeight, left, top, left + width, top + height);
        glyph->x = -1;
        glyph->y = -1;
        cell->glyph = nullptr;
        return cell;
    }
    FillRect(texture, left, top, width, height);
    if (rendered) {
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph->w = static_cast<int16_t>(bitmap.width);
        glyph->shift = static_cast<int16_t>(Font_Ceil26(slot->advance.x));
        glyph->offset = static_cast<int16_t>(Font_Ceil26(slot->metrics.horiBearingX));
        int32_t rowTop = Font_Ceil26(ascender - slot->metrics.horiBearingY);
        glyph->yoffset = 0;
        if (rowTop < 0) {
            glyph->yoffset = static_cast<int16_t>(rowTop);
            rowTop = 0;
        }
        glyph->h = static_cast<int16_t>(rowTop + static_cast<int32_t>(bitmap.rows));
        const int32_t rows = std::min(static_cast<int32_t>(bitmap.rows), cellHeight - rowTop);
        const int32_t cols = std::min(static_cast<int32_t>(bitmap.width), cellWidth);
        auto* pixels = static_cast<uint32_t*>(texture->pixels);
        for (int32_t r = 0; r < rows; ++r) {
            const uint8_t* src = bitmap.buffer + static_cast<int64_t>(r) * bitmap.pitch;
            uint32_t* dst = pixels + int64_t{cell->y + rowTop + r} * texture->width + cell->x;
            for (int32_t c = 0; c < cols; ++c) {
                uint32_t alpha = 0;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) alpha = (src[c >> 3] & (0x80 >> (c & 7))) != 0 ? 255 : 0;
                else alpha = src[c];
                dst[c] = alpha << 24 | 0xFFFFFF;
            }
        }
    }
    NativeTexture::UploadRect(texture, left, top, width, height);
    return cell;
}
