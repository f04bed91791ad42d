// A sprite's skeleton data: reading it from a sprite record or from a pair of
// files, the atlas page textures, and the name lists scripts ask for.
//
// The kind-2 payload, from the skeleton format version on (all 32-bit
// little-endian):
//   version s (0 .. 3), a word that is not read, JSON length, atlas length;
//   s <= 1: page width, page height, page texture id, then the JSON and atlas texts;
//   s 2, 3: page count p, the JSON and atlas texts, then p records of page
//           width, page height and the index of the page's entry among the
//           record's page entries (-1: none).
// Both texts are scrambled (SkeletonScramble.h). They are unscrambled into
// copies: the game data stays as it was read.

#include "engine/Files/Animation/SkeletonInstance.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/Runtime/SkeletonClipping.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"
#include "engine/Files/Animation/Runtime/SkeletonJson.h"
#include "engine/Files/Animation/SkeletonAsyncLoad.h"
#include "engine/Files/Animation/SkeletonScramble.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Builds a sprite's skeleton data from a record or from files, and answers queries about it. Both
// loads drop the old data, install the texture hooks, create the atlas, create the JSON reader on
// that atlas and then read the skeleton, in that order. Creating the atlas calls back for its
// pages, and the hook decides from shared state what to do: queue the page on a pending list, take
// the next preset, or load an image file. The holder it leaves on a page later yields the texture
// id and tells disposal whether the texture may be freed.
std::string g_skeletonLastError;

// The preset page table LoadFromData fills for the texture hook.
std::vector<SkeletonPresetPage> g_presetPages;
// Index of the preset the next page takes. It is reset together with the table, before and after
// an atlas is created from a record.
size_t g_presetRead = 0;

// Assembles the value byte by byte, so the address needs no alignment and the host's byte order
// does not matter.
uint32_t LoadU32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// A file of the save area, else of the bundle; empty when neither has it.
bool ReadAreaFile(const std::string& name, std::string* out)
{
    char* bytes = nullptr;
    int32_t size = 0;
    if (LoadSave_SaveFileExists(name.c_str())) {
        bytes = LoadSave_ReadSaveFile(name.c_str(), &size);
    } else if (LoadSave_BundleFileExists(name.c_str())) {
        bytes = LoadSave_ReadBundleFile(name.c_str(), &size);
    }
    // An existing file of zero length counts as read and gives an empty string. On failure the
    // caller's string keeps what it held.
    if (bytes == nullptr || size < 0) {
        MemoryManager_Free(bytes);
        return false;
    }
    out->assign(bytes, static_cast<size_t>(size));
    MemoryManager_Free(bytes);
    return true;
}

void AppendName(CDS_List* list, const std::string& name)
{
    RValue v{};
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    RValue_AssignString(&v, name.c_str());
    list->Add(v);
    v.Free();
}

void AppendSlotMap(CDS_List* list, const char* name, const char* bone, const char* attachment)
{
    // The three entries are each a key, a number and a string. The list receives only the map's
    // handle, stored as a real number, and the map is not destroyed here.
    const int map = CreateDsMap(3, "name", 0.0, name, "bone", 0.0, bone, "attachment", 0.0, attachment);
    RValue v{};
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.AssignReal(map);
    list->Add(v);
}

} // namespace

// The pointer leads into the shared string, so a later failure can change or invalidate it. A
// successful load does not clear the text; it is meaningful only after a load has returned false.
const char* CSkeletonSprite::LastError() { return g_skeletonLastError.c_str(); }

// Disposes of the atlas last because the JSON reader was created from it. Clearing each pointer
// makes a second call harmless and lets every load begin with this one.
void CSkeletonSprite::Free()
{
    if (m_data != nullptr) spSkeletonData_dispose(m_data);
    m_data = nullptr;
    if (m_json != nullptr) spSkeletonJson_dispose(m_json);
    m_json = nullptr;
    if (m_clipper != nullptr) spSkeletonClipping_dispose(m_clipper);
    m_clipper = nullptr;
    if (m_atlas != nullptr) spAtlas_dispose(m_atlas);
    m_atlas = nullptr;
}

// Takes ownership of three objects built elsewhere; a later Free disposes of them. They must not
// be the ones the sprite already holds, since those are disposed of before the new pointers are
// stored.
void CSkeletonSprite::Adopt(spAtlas* atlas, spSkeletonJson* json, spSkeletonData* data)
{
    Free();
    m_atlas = atlas;
    m_json = json;
    m_data = data;
    m_premultiplied = false;
}

// Made on first use and then shared by later calls. The sprite owns it, so a pointer obtained here
// is dead after Free, which each load and Adopt run.
spSkeletonClipping* CSkeletonSprite::GetClipper()
{
    if (m_clipper == nullptr) m_clipper = spSkeletonClipping_create();
    return m_clipper;
}

bool CSkeletonSprite::LoadFromData(const uint8_t* bytes, uint64_t size, TexturePageEntry* const* pageEntries,
                                   int32_t pageCount)
{
    Free();
    m_premultiplied = false;
    auto fail = [](const char* why) {
        g_skeletonLastError = why;
        return false;
    };
    // The fixed header is four words: version, the unread word and the two text lengths.
    if (bytes == nullptr || size < 16) return fail("skeleton record too short");
    const uint32_t version = LoadU32(bytes);
    // The lengths are widened to 64 bits so that adding them to the offset below cannot overflow.
    const uint64_t jsonLength = LoadU32(bytes + 8);
    const uint64_t atlasLength = LoadU32(bytes + 12);
    uint64_t at = 16;
    std::vector<SkeletonPresetPage> pages;
    uint32_t recordPages = 0;
    if (version <= 1) {
        // Single-page layout: three more words follow the header, so at least 28 bytes are needed
        // before the texts begin.
        if (size < at + 12) return fail("skeleton record too short");
        SkeletonPresetPage page;
        page.width = static_cast<int32_t>(LoadU32(bytes + at));
        page.height = static_cast<int32_t>(LoadU32(bytes + at + 4));
        page.textureId = static_cast<int32_t>(LoadU32(bytes + at + 8));
        pages.push_back(page);
        at += 12;
    } else if (version <= 3) {
        if (size < at + 4) return fail("skeleton record too short");
        recordPages = LoadU32(bytes + at);
        at += 4;
    } else {
        return fail("unknown skeleton format version");
    }
    // The JSON length is tested first, so the second subtraction cannot wrap. With size 100 and
    // version 0 the texts start at 28 and 72 bytes remain; a JSON length of 50 passes, but an
    // atlas length of 30 fails because only 22 are left.
    if (jsonLength > size - at || atlasLength > size - at - jsonLength)
        return fail("skeleton texts run past the record");
    const uint8_t* jsonBytes = bytes + at;
    const uint8_t* atlasBytes = jsonBytes + jsonLength;
    at += jsonLength + atlasLength;
    if (version >= 2) {
        // Dividing the remaining bytes avoids multiplying an unchecked count. With 30 bytes left,
        // two 12-byte records fit and a count of 3 is refused.
        if (recordPages > (size - at) / 12) return fail("skeleton page records run past the record");
        for (uint32_t i = 0; i < recordPages; ++i) {
            const uint8_t* p = bytes + at + 12 * uint64_t{i};
            SkeletonPresetPage page;
            page.width = static_cast<int32_t>(LoadU32(p));
            page.height = static_cast<int32_t>(LoadU32(p + 4));
            const int32_t entry = static_cast<int32_t>(LoadU32(p + 8));
            // An index outside the given entries, -1 included, leaves the entry at its default.
            // The page is still added, since presets are matched to atlas pages by position.
            if (entry >= 0 && entry < pageCount && pageEntries != nullptr) page.entry = pageEntries[entry];
            pages.push_back(page);
        }
    }
    std::string json(reinterpret_cast<const char*>(jsonBytes), jsonLength);
    std::string atlasText(reinterpret_cast<const char*>(atlasBytes), atlasLength);
    // The key sequence restarts for each text, so the two are decoded separately and not as one
    // run of bytes.
    SkeletonScramble_Decode(reinterpret_cast<uint8_t*>(json.data()), json.size());
    SkeletonScramble_Decode(reinterpret_cast<uint8_t*>(atlasText.data()), atlasText.size());

    SkeletonAtlas_InstallHooks();
    // The table must be in place before the atlas is created, because the page hook reads it
    // during that call. It is emptied straight afterwards so that a later load from files does not
    // pick up these presets.
    g_presetPages = std::move(pages);
    g_presetRead = 0;
    m_atlas = spAtlas_create(atlasText.data(), static_cast<int>(atlasText.size()), "", nullptr);
    g_presetPages.clear();
    g_presetRead = 0;
    if (m_atlas == nullptr) return fail(spRuntime_getError());
    m_json = spSkeletonJson_create(m_atlas);
    m_data = spSkeletonJson_readSkeletonDataLength(m_json, json.data(), static_cast<int>(json.size()));
    if (m_data == nullptr) {
        // The message is copied because the reader that holds it is disposed of by the next Free.
        // The atlas and reader stay with the sprite until then.
        g_skeletonLastError = m_json->error;
        return false;
    }
    return true;
}

// Uses the path only for its folder and base name. For "a/b/hero.json" the folder is "a/b/" and
// the base is "hero", so the files read are "a/b/hero.atlas" and "a/b/hero.json"; whatever
// extension was given is dropped.
bool CSkeletonSprite::LoadFromFiles(const char* path, int32_t asyncId)
{
    Free();
    m_premultiplied = false;
    if (path == nullptr) return false;
    const std::string full(path);
    const size_t slash = full.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? full : full.substr(slash + 1);
    // Searching the base name alone keeps a dot in a folder name from cutting the path.
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base.resize(dot);
    // An id of 0 or more hands the work to the asynchronous loader. The old data is already gone
    // by then, so the sprite is empty when this returns, and the result is that of the start call.
    if (asyncId >= 0) return SkeletonAsync_Start(folder, base, asyncId);
    std::string atlasText, json;
    if (!ReadAreaFile(folder + base + ".atlas", &atlasText) || !ReadAreaFile(folder + base + ".json", &json)) {
        g_skeletonLastError = "skeleton files not found";
        return false;
    }
    SkeletonAtlas_InstallHooks();
    // An empty preset table makes the page hook load image files.
    g_presetPages.clear();
    g_presetRead = 0;
    m_atlas = spAtlas_create(atlasText.data(), static_cast<int>(atlasText.size()), folder.c_str(), nullptr);
    if (m_atlas == nullptr) {
        g_skeletonLastError = spRuntime_getError();
        DebugConsole.Output("Error: %s\n", g_skeletonLastError.c_str());
        return false;
    }
    // An atlas without regions or pages is not refused here; the tests only keep front() from
    // being called on an empty vector.
    if (!m_atlas->regions.empty()) {
        const spAtlasRegion& r = *m_atlas->regions.front();
        DebugConsole.Output("First region name: %s, x: %d, y: %d\n", r.name.c_str(), r.x, r.y);
    }
    if (!m_atlas->pages.empty()) {
        const spAtlasPage& p = *m_atlas->pages.front();
        DebugConsole.Output("First page name: %s, size: %d, %d\n", p.name.c_str(), p.width, p.height);
    }
    m_json = spSkeletonJson_create(m_atlas);
    m_data = spSkeletonJson_readSkeletonDataLength(m_json, json.data(), static_cast<int>(json.size()));
    if (m_data == nullptr) {
        g_skeletonLastError = m_json->error;
        DebugConsole.Output("Error: %s\n", m_json->error.c_str());
        return false;
    }
    DebugConsole.Output("Default skin name: %s\n",
                        m_data->defaultSkin != nullptr ? m_data->defaultSkin->name.c_str() : "");
    return true;
}

int32_t CSkeletonSprite::GetAtlasPageCount() const
{
    return m_atlas != nullptr ? static_cast<int32_t>(m_atlas->pages.size()) : 0;
}

int32_t CSkeletonSprite::GetAtlasPageTexture(int32_t n) const
{
    if (m_atlas == nullptr || m_atlas->pages.empty()) return -1;
    // An index out of range falls back to the first page: with two pages, 5 and -1 both give page
    // 0. Only a missing or empty atlas gives -1 here.
    if (n <= 0 || n >= static_cast<int32_t>(m_atlas->pages.size())) n = 0;
    return SkeletonAtlas_PageTexture(m_atlas->pages[static_cast<size_t>(n)].get());
}

// Returns false only when the list does not exist. A sprite without data adds nothing and still
// returns true, and names go after whatever the list already holds. The other list functions below
// keep the same rule.
bool CSkeletonSprite::ListAnimations(int32_t index) const
{
    CDS_List* list = DsList_Get(index);
    if (list == nullptr) return false;
    if (m_data != nullptr)
        for (const spAnimation* a : m_data->animations) AppendName(list, a->name);
    return true;
}

bool CSkeletonSprite::ListSkins(int32_t index) const
{
    CDS_List* list = DsList_Get(index);
    if (list == nullptr) return false;
    if (m_data != nullptr)
        for (const spSkin* s : m_data->skins) AppendName(list, s->name);
    return true;
}

bool CSkeletonSprite::ListBones(int32_t index) const
{
    CDS_List* list = DsList_Get(index);
    if (list == nullptr) return false;
    if (m_data != nullptr)
        for (const auto& b : m_data->bones) AppendName(list, b->name);
    return true;
}

// Gathers the names over all skins, as each skin has its own attachments keyed by slot index and
// name. The set removes repeats and sorts, so a "sword" that two skins give the same slot appears
// once, and the order is not that of the skins.
std::vector<std::string> CSkeletonSprite::GetSlotAttachmentNames(const char* slot) const
{
    std::vector<std::string> names;
    if (m_data == nullptr || slot == nullptr) return names;
    const int slotIndex = spSkeletonData_findSlotIndex(m_data, slot);
    if (slotIndex < 0) return names;
    std::set<std::string> unique;
    for (const spSkin* skin : m_data->skins) {
        if (skin == nullptr) continue;
        for (const auto& [key, attachment] : skin->attachments)
            if (key.first == slotIndex) unique.insert(key.second);
    }
    names.assign(unique.begin(), unique.end());
    return names;
}

bool CSkeletonSprite::ListSlots(int32_t index) const
{
    CDS_List* list = DsList_Get(index);
    if (list == nullptr) return false;
    if (m_data != nullptr)
        for (const auto& s : m_data->slots) AppendName(list, s->name);
    return true;
}

bool CSkeletonSprite::ListSlotData(int32_t index) const
{
    CDS_List* list = DsList_Get(index);
    if (list == nullptr) return false;
    if (m_data != nullptr) {
        for (const auto& s : m_data->slots) {
            // A slot without a setup attachment is reported as "(none)", while a missing bone
            // gives an empty string.
            AppendSlotMap(list, s->name.c_str(), s->boneData != nullptr ? s->boneData->name.c_str() : "",
                          s->attachmentName.empty() ? "(none)" : s->attachmentName.c_str());
        }
    }
    return true;
}

namespace {

// Measures the skeleton under its current skin and returns whether any vertex was found. When none
// was, the four outputs are left unwritten.
bool AttachmentBounds(spSkeleton* skeleton, float* l, float* t, float* r, float* b)
{
    // The pose is reset before the world transforms are computed, since the vertices below are
    // worked out from the bones' transforms.
    spSkeleton_setToSetupPose(skeleton);
    spSkeleton_updateWorldTransform(skeleton);
    bool any = false;
    std::vector<float> points;
    auto take = [&](float v, float* extreme, bool less) {
        // While no point has been taken, the value is stored without a comparison, so the outputs
        // need no starting values. Fractions are cut towards zero: -3.7 becomes -3 and 10.9
        // becomes 10, and later points are compared with the cut value.
        if (!any || (less ? v < *extreme : v > *extreme)) *extreme = std::trunc(v);
    };
    for (spSlot* slot : skeleton->drawOrder) {
        const spAttachment* a = slot->attachment;
        if (a == nullptr) continue;
        if (a->type == SP_ATTACHMENT_REGION) {
            // A region has four corners of two floats each. A mesh states its own float count, so
            // the buffer is resized for each attachment.
            points.resize(8);
            spRegionAttachment_computeWorldVertices(static_cast<const spRegionAttachment*>(a), slot->bone,
                                                    points.data(), 0, 2);
        } else if (a->type == SP_ATTACHMENT_MESH) {
            const auto* mesh = static_cast<const spMeshAttachment*>(a);
            points.resize(static_cast<size_t>(mesh->worldVerticesLength));
            spVertexAttachment_computeWorldVertices(mesh, slot, 0, mesh->worldVerticesLength, points.data(), 0, 2);
        } else {
            continue;
        }
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            take(points[i], l, true);
            take(points[i + 1], t, true);
            take(points[i], r, false);
            take(points[i + 1], b, false);
            // Set only after all four calls, so that the first point seeds every side.
            any = true;
        }
    }
    return any;
}

} // namespace

// Works on a temporary skeleton, so no instance in use is disturbed. The default skin is tried
// first, then the others in order until one shows a region or mesh.
bool CSkeletonSprite::GetSetupBounds(float* left, float* top, float* right, float* bottom) const
{
    if (m_data == nullptr) return false;
    spSkeleton* skeleton = spSkeleton_create(m_data);
    // The y direction is a setting shared by the whole runtime, so it is saved here and put back
    // before returning. An early return between the two would leave it changed.
    const int yDown = spBone_isYDown();
    spBone_setYDown(1);
    bool found = false;
    if (m_data->defaultSkin != nullptr) {
        spSkeleton_setSkin(skeleton, m_data->defaultSkin);
        found = AttachmentBounds(skeleton, left, top, right, bottom);
    }
    for (size_t i = 0; !found && i < m_data->skins.size(); ++i) {
        // Clearing the skin first makes each one start from none instead of being applied over the
        // skin tried before it.
        spSkeleton_setSkin(skeleton, nullptr);
        spSkeleton_setSkin(skeleton, m_data->skins[i]);
        found = AttachmentBounds(skeleton, left, top, right, bottom);
    }
    spBone_setYDown(yDown);
    spSkeleton_dispose(skeleton);
    return found;
}

// ---- page textures ---------------------------------------------------------------------

void SkeletonAtlas_InstallHooks()
{
    // Written once: job workers read atlases (and so the hooks) meanwhile.
    static std::once_flag installed;
    std::call_once(installed,
                   [] { spAtlas_setTextureHooks(SkeletonAtlas_CreatePageTexture, SkeletonAtlas_DisposePageTexture); });
}

int32_t SkeletonAtlas_PageTexture(const spAtlasPage* page)
{
    if (page == nullptr || page->rendererObject == nullptr) return -1;
    const auto* holder = static_cast<const SkeletonPageTexture*>(page->rendererObject);
    // A texture page entry takes precedence, and its id is read at each call, so a change to the
    // entry's texture is seen without touching the holder.
    if (holder->entry != nullptr) return holder->entry->textureId;
    return holder->textureId;
}

// Page images named by a page file: RAW, GIF, PNG, QOI, JPEG or a
// pre-encoded texture block. Defined with the drawing code.
bool SkeletonAtlas_LoadPageFile(spAtlasPage* page, const char* path);

void SkeletonAtlas_CreatePageTexture(spAtlasPage* page, const char* path)
{
    if (page == nullptr) return;
    // On this path the atlas's rendererObject must point to exactly this vector type, as the cast
    // cannot check it. The page gets no holder yet, so its texture id reads as -1 until one is
    // made.
    if (page->atlas != nullptr && page->atlas->rendererObject != nullptr) {
        // An asynchronous load: textures are made when its files have been read.
        auto* pending = static_cast<std::vector<std::pair<std::string, spAtlasPage*>>*>(page->atlas->rendererObject);
        pending->emplace_back(path != nullptr ? path : "", page);
        return;
    }
    if (g_presetPages.empty()) {
        SkeletonAtlas_LoadPageFile(page, path);
        return;
    }
    const SkeletonPresetPage& preset = g_presetPages[g_presetRead];
    // The index stops at the last preset, so surplus atlas pages reuse it. Two presets and three
    // pages give the indices 0, 1 and 1.
    if (g_presetRead + 1 < g_presetPages.size()) ++g_presetRead;
    auto* holder = new SkeletonPageTexture();
    holder->entry = preset.entry;
    holder->textureId = preset.entry != nullptr ? -1 : preset.textureId;
    // The texture belongs to the game data or its page entry, so disposal deletes the holder but
    // leaves the texture alone.
    holder->borrowed = true;
    page->rendererObject = holder;
    // The record's size replaces the one from the atlas text only when both values are positive.
    if (preset.width > 0 && preset.height > 0) {
        page->width = preset.width;
        page->height = preset.height;
    }
}

// Frees the texture only when the holder has an id of its own and did not borrow it; the holder is
// deleted either way. Clearing the pointer makes a repeated call return at once.
void SkeletonAtlas_DisposePageTexture(spAtlasPage* page)
{
    if (page == nullptr || page->rendererObject == nullptr) return;
    auto* holder = static_cast<SkeletonPageTexture*>(page->rendererObject);
    if (holder->textureId != -1 && !holder->borrowed) GR_Texture_FreeNative(holder->textureId);
    delete holder;
    page->rendererObject = nullptr;
}
