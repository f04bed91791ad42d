// Particle-system assets, their emitter templates, and the readers of the
// "PSYS" and "PSEM" chunks.

#include "engine/Files/Particle/ParticleSystem_Asset.h"

#include <cinttypes>
#include <memory>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Particle/Particle_Draw.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_Support.h"

namespace {

// Fixed part of a PSYS entry, before its template ids.
constexpr uint32_t kSystemEntryBytes = 24;
// Fixed part of both payloads: an unused word and the entry count.
constexpr uint32_t kHeaderBytes = 8;

// The list is built on first use, so it is ready whichever file asks first. Each asset has its own
// allocation: pointers to assets stay valid while the list grows, and a null entry keeps the index
// of an empty or freed slot.
std::vector<std::unique_ptr<ParticleSystemAsset>>& Assets()
{
    static std::vector<std::unique_ptr<ParticleSystemAsset>> assets;
    return assets;
}

std::vector<std::unique_ptr<ParticleEmitter>>& Templates()
{
    static std::vector<std::unique_ptr<ParticleEmitter>> templates;
    return templates;
}

// Gives null for a negative index, one past the end and an empty slot alike, so callers need just
// one test.
template <typename T>
T* Slot(std::vector<std::unique_ptr<T>>& list, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

// The entry-offset table after the unused word: its count.
bool ReadHeader(std::string* error, const FormChunk& chunk, uint32_t* count)
{
    if (chunk.size < kHeaderBytes) {
        return Chunk_Fail(error, chunk, chunk.offset, "%" PRIu32 " bytes, too few for the entry count", chunk.size);
    }
    const uint32_t n = Chunk_LoadU32(chunk.payload + 4);
    // The product is taken in 64 bits, as a count of 0x40000000 would wrap to 0 in 32. The
    // subtraction cannot wrap after the size test above. A chunk of 24 bytes has 16 left for
    // offsets: 4 entries fit, 5 need 20 and are refused.
    if (uint64_t{n} * 4 > chunk.size - kHeaderBytes) {
        return Chunk_Fail(error, chunk, chunk.offset + 4, "entry count %" PRIu32 " needs %" PRIu64
                          " bytes, only %" PRIu32 " remain", n, uint64_t{n} * 4, chunk.size - kHeaderBytes);
    }
    *count = n;
    return true;
}

// Reads without a bounds check, so ReadHeader must have accepted the chunk and i must be below its
// count.
uint32_t EntryOffset(const FormChunk& chunk, uint32_t i)
{
    return Chunk_LoadU32(chunk.payload + kHeaderBytes + 4 * size_t{i});
}

// The position of that same offset, used for error messages: entry 3 has it 8 + 12 = 20 bytes into
// the chunk.
uint64_t EntryOffsetAt(const FormChunk& chunk, uint32_t i)
{
    return chunk.offset + kHeaderBytes + 4 * uint64_t{i};
}

// A name field: none for offset 0, else a text inside the image.
bool ReadName(std::string* error, const FormChunk& chunk, uint64_t fieldAt, uint32_t offset,
              std::optional<std::string>* out)
{
    out->reset();
    if (offset == 0) return true;
    const char* text = nullptr;
    if (!Chunk_Text(error, chunk, fieldAt, "name", offset, &text)) return false;
    *out = text;
    return true;
}

// Holds both halves of an entry until the whole chunk has been checked. They are split up
// afterwards: the type goes to the particle types, the emitter to the templates.
struct EmitterEntry {
    ParticleEmitter emitter;
    ParticleType type;
};

// Fills a template and its type from a 236-byte entry.
void DecodeEmitterEntry(const uint8_t* e, EmitterEntry* out)
{
    // These read at a byte offset without a bounds check, so the caller must have checked the
    // whole entry. The last field starts at 232 and ends at 236. The name at offset 0 is left to
    // ReadName.
    const auto U = [e](uint32_t at) { return Chunk_LoadU32(e + at); };
    const auto I = [e](uint32_t at) { return static_cast<int32_t>(Chunk_LoadU32(e + at)); };
    const auto F = [e](uint32_t at) { return Chunk_LoadF32(e + at); };
    ParticleEmitter& m = out->emitter;
    m.enabled = U(4) != 0;
    m.mode = I(8);
    m.number = F(12);
    m.relative = U(16) != 0;
    m.delay_min = F(20);
    m.delay_max = F(24);
    m.delay_unit = I(28);
    m.interval_min = F(32);
    m.interval_max = F(36);
    m.interval_unit = I(40);
    m.distribution = I(44);
    m.shape = I(48);
    // The entry stores a centre and a size, the template stores edges: a centre of 100 with a
    // width of 40 becomes 80 to 120.
    const float cx = F(52), cy = F(56), w = F(60), h = F(64);
    m.xmin = cx - w * 0.5f;
    m.xmax = cx + w * 0.5f;
    m.ymin = cy - h * 0.5f;
    m.ymax = cy + h * 0.5f;

    ParticleType& t = out->type;
    t.sprite = I(72);
    t.shape = I(76);
    // The frame is a float in the entry but an integer in the type, as are the two lifetimes
    // below.
    t.frame = Real_ToInt32(F(80));
    t.animate = U(84) != 0;
    t.stretch = U(88) != 0;
    t.random = U(92) != 0;
    t.color_mode = 2;
    float* alphas[3] = {&t.alpha1, &t.alpha2, &t.alpha3};
    for (int k = 0; k < 3; ++k) {
        // The top byte of each colour word is also its alpha: 0x80 gives 128 / 255, about 0.5. The
        // colour keeps the whole word, that byte included.
        const uint32_t word = U(96 + 4 * static_cast<uint32_t>(k));
        t.color[k] = static_cast<int32_t>(word);
        *alphas[k] = static_cast<float>(word >> 24) / 255.0f;
    }
    t.additive = U(108) != 0;
    t.life_min = Real_ToInt32(F(112));
    t.life_max = Real_ToInt32(F(116));
    t.xscale = F(120);
    t.yscale = F(124);
    float* sizes[8] = {&t.size_xmin, &t.size_xmax, &t.size_ymin, &t.size_ymax,
                       &t.size_xincr, &t.size_yincr, &t.size_xwiggle, &t.size_ywiggle};
    // Eight floats in a row from 128 to 156, so the order of the pointers above must follow the
    // entry's layout.
    for (uint32_t k = 0; k < 8; ++k) *sizes[k] = F(128 + 4 * k);
    t.speed_min = F(160);
    t.speed_max = F(164);
    t.speed_incr = F(168);
    t.speed_wiggle = F(172);
    t.grav_amount = F(176);
    t.grav_dir = F(180);
    t.dir_min = F(184);
    t.dir_max = F(188);
    t.dir_incr = F(192);
    t.dir_wiggle = F(196);
    t.ang_min = F(200);
    t.ang_max = F(204);
    t.ang_incr = F(208);
    t.ang_wiggle = F(212);
    t.ang_relative = U(216) != 0;
    t.death_type = I(220);
    t.death_number = I(224);
    t.step_type = I(228);
    t.step_number = I(232);
}

} // namespace

ParticleSystemAsset* ParticleSystemAsset_Get(int32_t index)
{
    return Slot(Assets(), index);
}

bool ParticleSystemAsset_IsValid(int32_t index)
{
    return ParticleSystemAsset_Get(index) != nullptr;
}

int32_t ParticleSystemAsset_Count()
{
    return static_cast<int32_t>(Assets().size());
}

// The index in the passed asset is overwritten with its place in the list. Freed slots are not
// filled again here, unlike in ParticleEmitterTemplate_Add.
int32_t ParticleSystemAsset_Append(ParticleSystemAsset asset)
{
    auto& assets = Assets();
    asset.index = static_cast<int32_t>(assets.size());
    assets.push_back(std::make_unique<ParticleSystemAsset>(std::move(asset)));
    return assets.back()->index;
}

// Keeps the numbering when an asset has no data: the asset that follows still gets the index it
// expects.
void ParticleSystemAsset_AppendEmpty()
{
    Assets().emplace_back();
}

void ParticleSystemAsset_Free(int32_t index)
{
    ParticleSystemAsset* asset = ParticleSystemAsset_Get(index);
    if (asset == nullptr) return;
    // The owner is moved out first, so the slot already reads as empty while the templates and
    // types are released. The asset itself lives until the function returns, which keeps the two
    // lists valid for the loops.
    std::unique_ptr<ParticleSystemAsset> owned = std::move(Assets()[static_cast<size_t>(index)]);
    // Only owned templates go. PSYS loading fills the emitters list and not the owned ones, as
    // several systems may name the same template.
    for (int32_t id : owned->owned_emitters) ParticleEmitterTemplate_Free(id);
    for (int32_t id : owned->owned_types) {
        ParticleType_Clear(id);
        ParticleType_Destroy(id);
    }
}

// Pointers obtained from either list are dead after this, and numbering starts again from 0.
void ParticleSystemAsset_FreeAll()
{
    Assets().clear();
    Templates().clear();
}

const ParticleEmitter* ParticleEmitterTemplate_Get(int32_t id)
{
    return Slot(Templates(), id);
}

int32_t ParticleEmitterTemplate_Count()
{
    return static_cast<int32_t>(Templates().size());
}

// Stores a copy in the first empty slot, or at the end when there is none: with slot 1 freed out
// of three, the new id is 1. An id can therefore come to mean another template after a free.
int32_t ParticleEmitterTemplate_Add(const ParticleEmitter& record)
{
    auto& templates = Templates();
    size_t slot = 0;
    while (slot < templates.size() && templates[slot] != nullptr) ++slot;
    if (slot == templates.size()) templates.emplace_back();
    templates[slot] = std::make_unique<ParticleEmitter>(record);
    return static_cast<int32_t>(slot);
}

void ParticleEmitterTemplate_Free(int32_t id)
{
    if (ParticleEmitterTemplate_Get(id) != nullptr) Templates()[static_cast<size_t>(id)].reset();
}

// ---- chunk readers --------------------------------------------------------------------------

bool ParticleEmitterAsset_LoadChunk(const FormChunk& chunk, std::string* error)
{
    uint32_t count = 0;
    if (!ReadHeader(error, chunk, &count)) return false;
    // Every entry is checked before anything is made, so a refused chunk
    // leaves no types or templates behind.
    std::vector<std::optional<EmitterEntry>> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = EntryOffset(chunk, i);
        if (offset == 0) continue;
        const uint8_t* record = nullptr;
        if (!Chunk_Record(error, chunk, EntryOffsetAt(chunk, i), "emitter entry", offset, ParticleEmitterEntry_Bytes,
                          &record)) {
            return false;
        }
        EmitterEntry& entry = entries[i].emplace();
        // The name is the first word of the entry, so the entry's own offset is also the position
        // of that field.
        if (!ReadName(error, chunk, offset, Chunk_LoadU32(record), &entry.emitter.name)) return false;
        DecodeEmitterEntry(record, &entry);
    }
    // Entries without data still take a slot, so ids follow the order of the chunk. They start at
    // the current length of the list, so entry i gets id i only if the list was empty before.
    for (std::optional<EmitterEntry>& entry : entries) {
        if (!entry) {
            Templates().emplace_back();
            continue;
        }
        const int32_t type = ParticleType_Create();
        *ParticleType_Get(type) = entry->type;
        // The type's index exists only now, so the link from emitter to type is set here and not
        // during decoding.
        entry->emitter.parttype = type;
        Templates().push_back(std::make_unique<ParticleEmitter>(std::move(entry->emitter)));
    }
    return true;
}

bool ParticleSystemAsset_LoadChunk(const FormChunk& chunk, std::string* error)
{
    uint32_t count = 0;
    if (!ReadHeader(error, chunk, &count)) return false;
    // Taken once before the loop, as nothing here adds templates. The PSEM chunk must have been
    // read already, or every emitter id would be refused.
    const int32_t templateCount = ParticleEmitterTemplate_Count();
    std::vector<std::optional<ParticleSystemAsset>> assets(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = EntryOffset(chunk, i);
        if (offset == 0) continue;
        const uint8_t* record = nullptr;
        if (!Chunk_Record(error, chunk, EntryOffsetAt(chunk, i), "system entry", offset, kSystemEntryBytes, &record)) {
            return false;
        }
        const uint32_t emitters = Chunk_LoadU32(record + 20);
        const uint64_t idsAt = uint64_t{offset} + kSystemEntryBytes;
        // The record check covered just the fixed 24 bytes; the id list behind them depends on the
        // count. With 3 emitters the entry takes 24 + 12 = 36 bytes. The sum and the product are
        // in 64 bits so that a huge count cannot wrap.
        if (!Chunk_Contains(chunk, idsAt, uint64_t{emitters} * 4)) {
            return Chunk_Fail(error, chunk, uint64_t{offset} + 20,
                              "emitter count %" PRIu32 " runs past the chunk", emitters);
        }
        ParticleSystemAsset& asset = assets[i].emplace();
        if (!ReadName(error, chunk, offset, Chunk_LoadU32(record), &asset.name)) return false;
        asset.xorigin = static_cast<int32_t>(Chunk_LoadU32(record + 4));
        asset.yorigin = static_cast<int32_t>(Chunk_LoadU32(record + 8));
        asset.newtoold = Chunk_LoadU32(record + 12);
        asset.global_space = Chunk_LoadU32(record + 16) != 0;
        const uint8_t* ids = record + kSystemEntryBytes;
        for (uint32_t k = 0; k < emitters; ++k) {
            const int32_t id = static_cast<int32_t>(Chunk_LoadU32(ids + 4 * size_t{k}));
            // Templates come first in the file, so every id can be checked now.
            if (id < 0 || id >= templateCount) {
                return Chunk_Fail(error, chunk, idsAt + 4 * uint64_t{k},
                                  "emitter template %" PRId32 " is not one of the %" PRId32 " templates", id,
                                  templateCount);
            }
            asset.emitters.push_back(id);
        }
    }
    // Runs only when all entries have passed, so a refused chunk adds no assets.
    for (std::optional<ParticleSystemAsset>& asset : assets) {
        if (asset) {
            ParticleSystemAsset_Append(std::move(*asset));
        } else {
            Assets().emplace_back();
        }
    }
    return true;
}

void Particle_RegisterChunkReaders()
{
    AssetTable table;
    table.count = &ParticleSystemAsset_Count;
    table.exists = &ParticleSystemAsset_IsValid;
    // Null stands for both a missing asset and one without a name. The text belongs to the asset
    // and goes away with it.
    table.name = [](int32_t index) -> const char* {
        const ParticleSystemAsset* asset = ParticleSystemAsset_Get(index);
        return asset != nullptr && asset->name ? asset->name->c_str() : nullptr;
    };
    Asset_RegisterTable(AssetKind_ParticleSystem, table);
    ChunkTable_Register("PSEM", &ParticleEmitterAsset_LoadChunk);
    ChunkTable_Register("PSYS", &ParticleSystemAsset_LoadChunk);
    // Shapes take their pictures from the game data's embedded images as
    // soon as those are read.
    ChunkTable_Register("EMBI", &Particle_ReadEmbeddedImages);
}
