// The font table and the "FONT" chunk.

#include "engine/Files/Font/Font_Main.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_FreeType.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Support/UTF8.h"

// Keeps the fonts in a table of slots whose index is what callers hold, and fills that table from
// the game data, font files and sprites. FONT_Load puts each font it reads into two lists: the
// current slots, which can be replaced or emptied, and the data list, which keeps the original
// alive. Release is the gate between them: a font leaving a slot is deleted unless the data list
// holds it. Append and Replace take over a newly made font and store it only when it is valid. The
// last part asks fontconfig for the path of an installed font file.
int32_t Font_TexturePageSize = Font_DefaultTexturePageSize;
bool Font_AddEnableAA = true;

namespace {

// The fonts, names and named vectors run in parallel and must keep the same length, as one index
// reads all three. The data vectors keep the length of the last load: three loaded fonts and two
// added ones give lengths of 5 and 3. The pointers are raw, so clearing a vector frees no font;
// DestroyAll does that.
struct FontTable {
    std::vector<CFontQV*> fonts;
    std::vector<std::string> names;
    std::vector<bool> named;
    std::vector<CFontQV*> dataFonts; // not owned through fonts: see Destroy
    std::vector<std::string> dataNames; // the game data's names, for Font_RestoreOriginal
};

FontTable& Table()
{
    static FontTable table;
    return table;
}

// This mirrors the spread FreeType holds, so that text drawing can tell without asking whether a
// font needs another one. Setting it does not change FreeType, so Font_SetFreeTypeSpread has to
// succeed first.
int32_t CurrentSpread = 8;
// Set by the first successful FcInit in LookupFile, so Font_Shutdown finishes fontconfig only if
// it was started here.
bool FontconfigStarted = false;

bool IsDataFont(const CFontQV* font)
{
    // Empty slots of the chunk are null in dataFonts too, so without this test a null would count
    // as a data font.
    if (font == nullptr) return false;
    for (const CFontQV* f : Table().dataFonts)
        if (f == font) return true;
    return false;
}

// A font leaving its slot: the game data's fonts stay alive for
// Font_RestoreOriginal and are destroyed with the table.
void Release(CFontQV* font)
{
    if (!IsDataFont(font)) delete font;
}

void DestroyAll()
{
    FontTable& t = Table();
    // The order matters: Release looks each font up in dataFonts, so that list must still be
    // filled here. A data font usually sits in both lists; this loop skips it and the next one
    // deletes it, once.
    for (CFontQV* font : t.fonts) Release(font);
    for (CFontQV* font : t.dataFonts) delete font;
    t.fonts.clear();
    t.names.clear();
    t.named.clear();
    t.dataFonts.clear();
    t.dataNames.clear();
}

bool InRange(int32_t index)
{
    return index >= 0 && index < Font_Count();
}

// Takes ownership of the font: an invalid one is deleted here, so callers need not keep the
// pointer. With three slots in the table, the new font gets index 3 and the name "__newfont3".
// Deleted slots still count towards the size, which is why no index is given out twice before the
// table is emptied.
int32_t Append(CFontQV* font)
{
    FontTable& t = Table();
    if (font == nullptr || !font->IsValid()) {
        delete font;
        return -1;
    }
    const auto index = static_cast<int32_t>(t.fonts.size());
    char name[256];
    std::snprintf(name, sizeof name, "__newfont%d", index);
    t.fonts.push_back(font);
    t.names.emplace_back(name);
    t.named.push_back(true);
    return index;
}

// The UTF-8 map of consecutive characters from first, one per frame.
std::string ConsecutiveMap(int32_t sprite, int32_t first)
{
    const CSprite* s = Sprite_Get(sprite);
    const int32_t frames = s != nullptr ? s->frameCount : 0;
    // UTF-8 needs at most four bytes for a character, so this holds the longest map plus a final
    // zero, and the resize below trims it. Three frames from character 65 reserve 13 bytes and
    // leave "ABC". A missing sprite gives an empty map.
    std::string map(static_cast<size_t>(frames) * 4 + 1, '\0');
    UTF8Writer writer{map.data()};
    for (int32_t i = 0; i < frames; ++i) writer.PutChar(static_cast<uint32_t>(first + i));
    map.resize(static_cast<size_t>(writer.cursor - map.data()));
    return map;
}

} // namespace

// ---- life cycle ------------------------------------------------------------------------------------

void Font_Init()
{
    // A FreeType failure is only reported; the table is still emptied and registered.
    const int32_t error = Font_FreeTypeInit();
    if (error != 0) {
        DebugConsole.Output("Error while initialising FreeType %d\n", error);
    } else {
        int32_t code = 0;
        if (!Font_GetFreeTypeSpread(&CurrentSpread, &code))
            DebugConsole.Output("Couldn't get SDF spread value from FreeType %d\n", code);
    }
    DestroyAll();
    Font_RegisterAssetTable();
}

void Font_Shutdown()
{
    // Textures are freed while the fonts still exist, and FreeType stops only after the fonts are
    // gone, because a glyph cache may hold a face and a face cannot outlive its library.
    for (CFontQV* font : Table().fonts)
        if (font != nullptr) font->FreeTexture();
    DestroyAll();
    Font_FreeTypeDone();
    // fontconfig's configuration lives until it is finished explicitly.
    if (FontconfigStarted) FcFini();
    FontconfigStarted = false;
}

int32_t Font_CurrentSpread()
{
    return CurrentSpread;
}

void Font_SetCurrentSpread(int32_t spread)
{
    CurrentSpread = spread;
}

bool FONT_Load(const FormChunk& chunk, std::string* error)
{
    Font_RegisterAssetTable();
    // Records name page entries: those are read (and checked) first.
    if (!ChunkTable_Read("TPAG", error)) return false;
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "font", &count)) return false;
    // The old fonts go only after the page entries and the offset table have been read, so a
    // failure up to here leaves the table as it was. A bad record further down ends the load with
    // the earlier slots already filled.
    DestroyAll();
    FontTable& t = Table();
    t.fonts.assign(count, nullptr);
    t.dataFonts.assign(count, nullptr);
    t.dataNames.assign(count, std::string());
    t.names.assign(count, std::string());
    t.named.assign(count, false);
    for (uint32_t i = 0; i < count; ++i) {
        // The same word is addressed twice: field is its offset in the image, the next line reads
        // it from memory. Entry 2 lies 4 + 2 * 4 = 12 bytes into the chunk.
        const uint64_t field = chunk.offset + 4 + uint64_t{i} * 4;
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        if (offset == 0) continue;
        const uint8_t* record = nullptr;
        if (!Chunk_Record(error, chunk, field, "font record", offset, 8, &record)) return false;
        const char* name = nullptr;
        if (!Chunk_Text(error, chunk, offset, "font asset name", Chunk_LoadU32(record), &name)) return false;
        CFontQV* font = CFontQV::CreateEmpty();
        if (!font->LoadFromChunk(chunk, offset, error)) {
            // The font is not in the table yet, so DestroyAll would never reach it.
            delete font;
            return false;
        }
        t.fonts[i] = font;
        t.dataFonts[i] = font;
        t.dataNames[i] = name;
        t.names[i] = name;
        t.named[i] = true;
    }
    return true;
}

void Font_RegisterReader()
{
    ChunkTable_Register("FONT", &FONT_Load);
}

void Font_RegisterAssetTable()
{
    // The callbacks capture nothing and read the table when called, so registering before the
    // fonts are loaded works and later additions show up.
    AssetTable table;
    table.count = [] { return Font_Count(); };
    table.exists = [](int32_t index) { return Font_Exists(index); };
    table.name = [](int32_t index) { return Font_GetName(index); };
    Asset_RegisterTable(AssetKind_Font, table);
}

// ---- queries ----------------------------------------------------------------------------------------

int32_t Font_Count()
{
    return static_cast<int32_t>(Table().fonts.size());
}

int32_t Font_CountLive()
{
    // Deleted slots are left out here but counted by Font_Count: five slots with two deleted give
    // 3 and 5. Loops over indices need Font_Count.
    int32_t n = 0;
    for (const CFontQV* font : Table().fonts) n += font != nullptr ? 1 : 0;
    return n;
}

int32_t Font_GetDataCount()
{
    return static_cast<int32_t>(Table().dataFonts.size());
}

bool Font_Exists(int32_t index)
{
    return InRange(index) && Table().fonts[static_cast<size_t>(index)] != nullptr;
}

CFontQV* Font_Get(int32_t index)
{
    return InRange(index) ? Table().fonts[static_cast<size_t>(index)] : nullptr;
}

// The pointer leads into the table's own string. Copy the text if it must outlast a rename, a
// deletion, an added font or a new load.
const char* Font_GetName(int32_t index)
{
    if (!Font_Exists(index)) return "<undefined>";
    return Table().names[static_cast<size_t>(index)].c_str();
}

int32_t Font_Find(const char* name)
{
    if (name == nullptr) return -1;
    const FontTable& t = Table();
    for (size_t i = 0; i < t.fonts.size(); ++i) {
        if (t.fonts[i] != nullptr && t.named[i] && t.names[i] == name) return static_cast<int32_t>(i);
    }
    return -1;
}

void Font_GetIds(std::vector<int32_t>* ids)
{
    const FontTable& t = Table();
    for (size_t i = 0; i < t.fonts.size(); ++i)
        if (t.fonts[i] != nullptr) ids->push_back(static_cast<int32_t>(i));
}

// ---- adding, replacing, deleting ----------------------------------------------------------------------

int32_t Font_Add(const char* file, float size, bool bold, bool italic, int32_t first, int32_t last)
{
    return Append(CFontQV::CreateFromFile(file, size, bold, italic, first, last));
}

int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation)
{
    const std::string map = ConsecutiveMap(sprite, first);
    return Append(CFontQV::CreateFromSprite(sprite, map.c_str(), proportional, separation));
}

int32_t Font_AddSpriteExt(int32_t sprite, const char* map, bool proportional, int32_t separation)
{
    return Append(CFontQV::CreateFromSprite(sprite, map != nullptr ? map : "", proportional, separation));
}

int32_t Font_AddEmpty(const char* name)
{
    const int32_t index = Append(CFontQV::CreateEmpty());
    if (index >= 0 && name != nullptr) Table().names[static_cast<size_t>(index)] = name;
    return index;
}

namespace {

// The index and name of the slot stay; only the font changes. The new font is built and checked
// before the old one is released, so a failure leaves the slot as it was. An empty slot is
// accepted as well, since Release can take null.
bool Replace(int32_t index, int32_t sprite, const char* map, bool proportional, int32_t separation)
{
    if (!InRange(index) || !Sprite_Exists(sprite)) return false;
    CFontQV* font = CFontQV::CreateFromSprite(sprite, map, proportional, separation);
    if (!font->IsValid()) {
        delete font;
        return false;
    }
    CFontQV*& slot = Table().fonts[static_cast<size_t>(index)];
    Release(slot);
    slot = font;
    return true;
}

} // namespace

bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation)
{
    if (!InRange(index) || !Sprite_Exists(sprite)) return false;
    const std::string map = ConsecutiveMap(sprite, first);
    return Replace(index, sprite, map.c_str(), proportional, separation);
}

bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* map, bool proportional, int32_t separation)
{
    return Replace(index, sprite, map != nullptr ? map : "", proportional, separation);
}

bool Font_Delete(int32_t index)
{
    if (!Font_Exists(index)) return false;
    FontTable& t = Table();
    Release(t.fonts[static_cast<size_t>(index)]);
    // The slot is emptied, not erased: erasing would shift every later index and break its match
    // with the data lists.
    t.fonts[static_cast<size_t>(index)] = nullptr;
    t.names[static_cast<size_t>(index)].clear();
    t.named[static_cast<size_t>(index)] = false;
    return true;
}

// With three data fonts, index 1 gets its original back and a sprite font put there meanwhile is
// deleted, while index 3 is refused. If the chunk left the slot empty, it becomes empty and
// unnamed again. The registry is told because the name may have changed.
bool Font_RestoreOriginal(int32_t index)
{
    FontTable& t = Table();
    if (index < 0 || index >= Font_GetDataCount() || index >= Font_Count()) return false;
    CFontQV*& slot = t.fonts[static_cast<size_t>(index)];
    CFontQV* original = t.dataFonts[static_cast<size_t>(index)];
    if (slot != original) Release(slot);
    slot = original;
    // A deleted font lost its name with its slot; the name comes back with it.
    t.names[static_cast<size_t>(index)] = t.dataNames[static_cast<size_t>(index)];
    t.named[static_cast<size_t>(index)] = original != nullptr;
    Asset_NamesChanged();
    return true;
}

// ---- system fonts: fontconfig stands in for the system fonts folder ------------------------------------------------------------------------------------

namespace {

std::string LookupFile(const char* file)
{
    // Only a bare file name is looked up: no path can reach outside the fonts.
    if (file == nullptr || file[0] == '\0' || std::strchr(file, '/') != nullptr || std::strchr(file, '\\') != nullptr)
        return {};
    if (std::strlen(file) >= 2048) return {};
    if (FcInit() == FcFalse) return {};
    FontconfigStarted = true;
    std::string found;
    // An empty pattern matches every font fontconfig knows, and the object set limits the answer
    // to file paths. The first file whose base name matches wins, ignoring case: "arial.ttf" finds
    // "Arial.TTF" in whatever folder it lies.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set != nullptr) {
        for (int i = 0; i < set->nfont && found.empty(); ++i) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch || path == nullptr) continue;
            const char* p = reinterpret_cast<const char*>(path);
            const char* slash = std::strrchr(p, '/');
            const char* base = slash != nullptr ? slash + 1 : p;
            // Copied into a string because path belongs to the set, which is destroyed below.
            if (strcasecmp(base, file) == 0) found = p;
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

std::string SystemFontPath(const char* name)
{
    std::string path = LookupFile(name);
    // The exact name goes first, so "DejaVuSans" is tried as it stands and then as
    // "DejaVuSans.ttf". The null test is needed here because std::string cannot be built from
    // null.
    if (path.empty() && name != nullptr) path = LookupFile((std::string(name) + ".ttf").c_str());
    return path;
}

} // namespace

bool FindSystemFont(const char* name)
{
    return !SystemFontPath(name).empty();
}

uint8_t* Font_LoadSystemFontFile(const char* name, int32_t* size)
{
    const std::string path = SystemFontPath(name);
    if (path.empty()) return nullptr;
    int32_t n = 0;
    char* data = LoadSave_ReadWholeFile(path.c_str(), &n);
    if (data == nullptr) return nullptr;
    if (size != nullptr) *size = n;
    return reinterpret_cast<uint8_t*>(data);
}
