/*
 * Writes emitter and system templates behind a shared header of a zero word, a count and one
 * offset per entry. Header returns the reserved offset positions, and each writer patches its
 * entry's slot just before appending the entry. Emitter entries have a fixed size that is checked,
 * while system entries grow with their emitter list. A refused entry throws midway, leaving the
 * payload partly written.
 */
#include "tools/datafile/ParticleChunkWriter.h"

namespace {

// The unused first word, the count and the entry offsets; the positions of
// the offsets to patch.
template <typename T>
std::vector<uint32_t> Header(ChunkWriter& out, const std::vector<std::optional<T>>& entries, const char* tag)
{
    if (out.Size() != 0) throw ChunkWriteError(std::string("the ") + tag + " payload must start an empty writer");
    out.U32(0);
    out.U32(static_cast<uint32_t>(entries.size()));
    std::vector<uint32_t> offsets;
    // Empty entries are given a slot as well, so an entry's place in the table remains its index.
    for (size_t i = 0; i < entries.size(); ++i) offsets.push_back(out.Reserve32());
    return offsets;
}

// A flag fills a whole 32-bit word, which keeps the fields that follow on 4-byte steps.
void Flag(ChunkWriter& out, bool on)
{
    out.U32(on ? 1 : 0);
}

// The count is not checked here: values must point to at least that many floats.
void Floats(ChunkWriter& out, const float* values, int count)
{
    for (int i = 0; i < count; ++i) out.F32(values[i]);
}

} // namespace

void ParticleEmitterChunk_Write(ChunkWriter& out, const std::vector<std::optional<ParticleEmitterChunkEntry>>& entries,
                                StringTable& strings)
{
    const std::vector<uint32_t> offsets = Header(out, entries, "PSEM");
    for (size_t i = 0; i < entries.size(); ++i) {
        // Skipping leaves the reserved slot unpatched and adds no bytes for the entry.
        if (!entries[i]) continue;
        const ParticleEmitterChunkEntry& e = *entries[i];
        out.PatchOffset(offsets[i], out.Size());
        // Kept only for the size check at the end of the entry.
        const uint32_t start = out.Size();
        strings.Ref(out, e.name);
        Flag(out, e.enabled);
        out.I32(e.mode);
        out.F32(e.number);
        Flag(out, e.relative);
        out.F32(e.delayMin);
        out.F32(e.delayMax);
        out.I32(e.delayUnit);
        out.F32(e.intervalMin);
        out.F32(e.intervalMax);
        out.I32(e.intervalUnit);
        out.I32(e.distribution);
        out.I32(e.regionShape);
        out.F32(e.centreX);
        out.F32(e.centreY);
        out.F32(e.width);
        out.F32(e.height);
        out.U32(0);
        out.I32(e.sprite);
        out.I32(e.shape);
        out.F32(e.frame);
        Flag(out, e.animate);
        Flag(out, e.stretch);
        Flag(out, e.randomFrame);
        for (uint32_t c : e.colours) out.U32(c);
        Flag(out, e.additive);
        out.F32(e.lifeMin);
        out.F32(e.lifeMax);
        out.F32(e.xscale);
        out.F32(e.yscale);
        Floats(out, e.size, 8);
        Floats(out, e.speed, 4);
        out.F32(e.gravityAmount);
        out.F32(e.gravityDirection);
        Floats(out, e.direction, 4);
        Floats(out, e.angle, 4);
        Flag(out, e.angleRelative);
        out.I32(e.deathType);
        out.I32(e.deathNumber);
        out.I32(e.stepType);
        out.I32(e.stepNumber);
        // Guards the field list above: 236 bytes are 59 words of 4 bytes, so adding or dropping
        // one field without its counterpart throws on the first entry written.
        if (out.Size() - start != 236) throw ChunkWriteError("a PSEM entry must be 236 bytes");
    }
}

void ParticleSystemChunk_Write(ChunkWriter& out, const std::vector<std::optional<ParticleSystemChunkEntry>>& entries,
                               StringTable& strings)
{
    const std::vector<uint32_t> offsets = Header(out, entries, "PSYS");
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const ParticleSystemChunkEntry& s = *entries[i];
        out.PatchOffset(offsets[i], out.Size());
        // Tests whether a name is given, not whether it is empty: an empty but present name still
        // goes through the string table.
        if (s.name) {
            strings.Ref(out, *s.name);
        } else {
            out.U32(0);
        }
        out.I32(s.xorigin);
        out.I32(s.yorigin);
        out.I32(s.newToOld);
        Flag(out, s.globalSpace);
        // The ids follow their count directly, so entries differ in length: six words without
        // emitters, eight with two. Only the offsets tell where the next entry starts.
        out.U32(static_cast<uint32_t>(s.emitters.size()));
        for (int32_t id : s.emitters) {
            // Negative ids are refused, so an unset reference of -1 does not get into the list.
            if (id < 0) throw ChunkWriteError("particle system: emitter template " + std::to_string(id));
            out.I32(id);
        }
    }
}
