/*
 * Turns room descriptions into the ROOM payload. RoomChunk_Write lays down the table of rooms, and
 * WriteRoom fills each present one with a fixed header followed by the lists that the header's
 * slots point to, handing layers on to WriteLayer and WriteAssets. Lists reached by offset follow
 * one pattern: reserve a slot, write the data further on, patch the slot with its position. Text
 * goes into the shared string table and is referenced from the records. Field order and width are
 * the format itself, so moving one line shifts what a reader finds after it.
 */
#include "tools/datafile/RoomChunkWriter.h"

#include "engine/Files/Room/Room_Load.h"

namespace {

// Writes a list of records: count, then one reserved offset per record; the
// records themselves are written by write(i) after the table, each 4-byte
// aligned. Returns the list's position.
template <typename Write>
uint32_t WriteRecordList(ChunkWriter& out, size_t count, Write&& write)
{
    // Align first, so that the position returned is that of the count and not of padding before
    // it.
    out.Align(4);
    const uint32_t list = out.Size();
    out.U32(static_cast<uint32_t>(count));
    std::vector<uint32_t> slots(count);
    // The whole table is reserved before the first record, because write(i) may append nested
    // lists of its own and would otherwise split the table. With a count of 3, the first record
    // starts 16 bytes after the list: 4 for the count and 12 for the slots.
    for (uint32_t& slot : slots) slot = out.Reserve32();
    for (size_t i = 0; i < count; ++i) {
        out.Align(4);
        out.PatchOffset(slots[i], out.Size());
        write(i);
    }
    return list;
}

// A list of the given count whose entries name nothing.
uint32_t WriteEmptyEntries(ChunkWriter& out, uint32_t count)
{
    out.Align(4);
    const uint32_t list = out.Size();
    out.U32(count);
    // One zero offset per entry, so a count of 3 takes 4 + 12 bytes in all. The product is formed
    // in size_t, not in 32 bits.
    out.Zeros(size_t{count} * 4);
    return list;
}

// Where a caller passes a writing call as the list argument, the whole list is in the output
// before its slot is patched.
void PatchList(ChunkWriter& out, uint32_t slot, uint32_t list)
{
    out.PatchOffset(slot, list);
}

// Eleven four-byte fields give the 44-byte record that sprites and sequences share.
void WriteSpriteItem(ChunkWriter& out, StringTable& strings, const RoomChunkSprite& s)
{
    strings.Ref(out, s.name);
    out.I32(s.index);
    out.I32(s.x);
    out.I32(s.y);
    out.F32(s.xscale);
    out.F32(s.yscale);
    out.U32(s.colour);
    out.F32(s.speed);
    out.I32(s.speedType);
    out.F32(s.frame);
    out.F32(s.angle);
}

void WriteAssets(ChunkWriter& out, StringTable& strings, const RoomChunkLayer& layer)
{
    // The slots stand for tiles, sprites, sequences, particles and texts, in that order. A reader
    // tells the lists apart by slot alone, so an empty list keeps its slot, unpatched, and the
    // others do not move up.
    uint32_t slots[5];
    for (uint32_t& slot : slots) slot = out.Reserve32();
    if (!layer.tiles.empty()) {
        PatchList(out, slots[0], WriteRecordList(out, layer.tiles.size(), [&](size_t i) {
                      const RoomChunkTile& t = layer.tiles[i];
                      for (int32_t v : {t.x, t.y, t.index, t.left, t.top, t.width, t.height, t.depth, t.id}) out.I32(v);
                      out.F32(t.xscale);
                      out.F32(t.yscale);
                      out.U32(t.colour);
                  }));
    }
    if (!layer.sprites.empty()) {
        PatchList(out, slots[1], WriteRecordList(out, layer.sprites.size(),
                                                 [&](size_t i) { WriteSpriteItem(out, strings, layer.sprites[i]); }));
    }
    if (!layer.sequences.empty()) {
        PatchList(out, slots[2], WriteRecordList(out, layer.sequences.size(),
                                                 [&](size_t i) { WriteSpriteItem(out, strings, layer.sequences[i]); }));
    }
    if (!layer.particles.empty()) {
        PatchList(out, slots[3], WriteRecordList(out, layer.particles.size(), [&](size_t i) {
                      const RoomChunkParticle& p = layer.particles[i];
                      strings.Ref(out, p.name);
                      for (int32_t v : {p.system, p.asset, p.x, p.y}) out.I32(v);
                      out.F32(p.xscale);
                      out.F32(p.yscale);
                      out.U32(p.colour);
                      out.F32(p.angle);
                  }));
    }
    if (!layer.texts.empty()) {
        PatchList(out, slots[4], WriteRecordList(out, layer.texts.size(), [&](size_t i) {
                      const RoomChunkText& t = layer.texts[i];
                      strings.Ref(out, t.name);
                      out.I32(t.x);
                      out.I32(t.y);
                      out.I32(t.font);
                      out.F32(t.xscale);
                      out.F32(t.yscale);
                      out.F32(t.angle);
                      out.U32(t.colour);
                      out.F32(t.xorigin);
                      out.F32(t.yorigin);
                      strings.Ref(out, t.text);
                      out.I32(t.alignment);
                      out.F32(t.charSpacing);
                      out.F32(t.lineSpacing);
                      out.F32(t.paragraphSpacing);
                      out.F32(t.frameWidth);
                      out.F32(t.frameHeight);
                      out.I32(t.wrap ? 1 : 0);
                      out.I32(t.wrapMode);
                      out.I32(t.origin);
                  }));
    }
}

// Writes the part common to all layers, then the effect properties, then a tail whose shape
// depends on the type. No length is stored for the tail, so the type written above is what tells a
// reader how to go on.
void WriteLayer(ChunkWriter& out, StringTable& strings, const RoomChunkLayer& layer)
{
    strings.Ref(out, layer.name);
    out.I32(layer.id);
    out.I32(layer.type);
    out.I32(layer.depth);
    out.F32(layer.x);
    out.F32(layer.y);
    out.F32(layer.hspeed);
    out.F32(layer.vspeed);
    out.I32(layer.visible ? 1 : 0);
    out.I32(layer.effectEnabled ? 1 : 0);
    if (layer.effectType.has_value()) {
        strings.Ref(out, *layer.effectType);
    } else {
        // An unset effect type still takes its word, as 0, so the property count stays in place. A
        // text that is set but empty goes through the string table instead; property values below
        // follow the same rule.
        out.U32(0);
    }
    out.U32(static_cast<uint32_t>(layer.properties.size()));
    for (const RoomChunkFxProperty& p : layer.properties) {
        out.I32(p.type);
        strings.Ref(out, p.name);
        if (p.value.has_value()) {
            strings.Ref(out, *p.value);
        } else {
            out.U32(0);
        }
    }
    switch (layer.type) {
    case RoomLayer_Background: {
        const RoomChunkBackground& b = layer.background;
        for (bool v : {b.visible, b.foreground}) out.I32(v ? 1 : 0);
        out.I32(b.sprite);
        for (bool v : {b.htiled, b.vtiled, b.stretch}) out.I32(v ? 1 : 0);
        out.U32(b.colour);
        out.F32(b.imageIndex);
        out.F32(b.imageSpeed);
        out.I32(b.speedType);
        break;
    }
    // Only ids are listed here, inline after their count; the instance records are in the list
    // WriteRoom writes for the room.
    case RoomLayer_Instances:
        out.U32(static_cast<uint32_t>(layer.instances.size()));
        for (int32_t id : layer.instances) out.I32(id);
        break;
    case RoomLayer_Assets:
        WriteAssets(out, strings, layer);
        break;
    case RoomLayer_Tilemap: {
        out.I32(layer.tileSet);
        out.I32(layer.width);
        out.I32(layer.height);
        // With a negative tile set the layer ends after its dimensions, and the cells are neither
        // checked nor written.
        if (layer.tileSet < 0) break;
        // The stream is stored without its length, so width x height is what tells a reader where
        // it ends, and the cell count must match. The product is taken in 64 bits: 70000 x 70000
        // is 4,900,000,000, too large for 32.
        if (static_cast<int64_t>(layer.cells.size()) != int64_t{layer.width} * layer.height) {
            throw ChunkWriteError("tilemap layer \"" + layer.name + "\": " + std::to_string(layer.cells.size()) +
                                  " cells for " + std::to_string(layer.width) + " x " + std::to_string(layer.height));
        }
        const std::vector<uint8_t> stream = CellStream_Encode(layer.cells);
        // The stream may end off a 4-byte boundary; WriteRecordList aligns again before the next
        // layer.
        out.Append(stream.data(), stream.size());
        break;
    }
    // Other types have no tail and end with their effect properties.
    default:
        break;
    }
}

void WriteRoom(ChunkWriter& out, StringTable& strings, const RoomChunkRoom& room)
{
    // Checked before the first field of this room is written.
    if (room.views.size() > 8) throw ChunkWriteError("room \"" + room.name + "\": more than 8 views");
    strings.Ref(out, room.name);
    if (room.caption.empty()) {
        out.U32(0);
    } else {
        strings.Ref(out, room.caption);
    }
    out.U32(room.width);
    out.U32(room.height);
    out.U32(room.speed);
    out.U32(room.persistent ? 1 : 0);
    out.U32(0);
    out.U32(0);
    out.I32(room.creationCode);
    // Two 16-bit fields fill one 32-bit word, which keeps the slots after them aligned. The
    // version also decides below which of the newer lists are written.
    out.U16(room.flags);
    out.U16(static_cast<uint16_t>(room.version));
    // These slots must keep their order, but the lists may be written in another one, as tiles
    // before views below, since each is found through its slot.
    const uint32_t backgroundsSlot = out.Reserve32();
    const uint32_t viewsSlot = out.Reserve32();
    const uint32_t instancesSlot = out.Reserve32();
    const uint32_t tilesSlot = out.Reserve32();
    const uint32_t orderSlot = out.Reserve32();
    out.U32(room.physics ? 1 : 0);
    out.Zeros(16);
    out.F32(room.gravityX);
    out.F32(room.gravityY);
    out.F32(room.pixToMeters);
    const uint32_t layersSlot = out.Reserve32();
    const uint32_t sequencesSlot = out.Reserve32();

    if (room.oldBackgrounds > 0) PatchList(out, backgroundsSlot, WriteEmptyEntries(out, room.oldBackgrounds));
    if (room.oldTiles > 0) PatchList(out, tilesSlot, WriteEmptyEntries(out, room.oldTiles));
    // Unlike instances, views are written even when there are none: the slot then points to a list
    // with count 0.
    PatchList(out, viewsSlot, WriteRecordList(out, room.views.size(), [&](size_t i) {
                  const RoomChunkView& v = room.views[i];
                  out.U32(v.enabled ? 1 : 0);
                  for (int32_t value : {v.xview, v.yview, v.wview, v.hview, v.xport, v.yport, v.wport, v.hport,
                                        v.hborder, v.vborder, v.hspeed, v.vspeed, v.object}) {
                      out.I32(value);
                  }
              }));
    if (!room.instances.empty()) {
        PatchList(out, instancesSlot, WriteRecordList(out, room.instances.size(), [&](size_t i) {
                      const RoomChunkInstance& n = room.instances[i];
                      for (int32_t v : {n.x, n.y, n.objectIndex, n.id, n.creationCode}) out.I32(v);
                      out.F32(n.xscale);
                      out.F32(n.yscale);
                      out.F32(n.imageSpeed);
                      out.I32(n.imageIndex);
                      out.U32(n.colour);
                      out.F32(n.angle);
                      out.I32(n.preCreationCode);
                  }));
    }
    // From version 4 on this list is present even when empty. Its ids follow the count directly,
    // with no offset table between, and the same goes for the sequence indices below.
    if (room.version >= 4) {
        out.Align(4);
        PatchList(out, orderSlot, out.Size());
        out.U32(static_cast<uint32_t>(room.creationOrder.size()));
        for (int32_t id : room.creationOrder) out.I32(id);
    }
    if (room.version >= 3 && !room.sequences.empty()) {
        out.Align(4);
        PatchList(out, sequencesSlot, out.Size());
        out.U32(static_cast<uint32_t>(room.sequences.size()));
        for (int32_t index : room.sequences) out.I32(index);
    }
    // Layers come last because each can carry long nested data; their slot is patched even for an
    // empty list, as long as the version is at least 2.
    if (room.version >= 2) {
        PatchList(out, layersSlot, WriteRecordList(out, room.layers.size(), [&](size_t i) {
                      WriteLayer(out, strings, room.layers[i]);
                  }));
    }
}

} // namespace

void RoomChunk_Write(ChunkWriter& out, const std::vector<RoomChunkRoom>& rooms, StringTable& strings)
{
    // Offsets are taken from out.Size(), so they count from the start of the payload only if
    // nothing was written before it.
    if (out.Size() != 0) throw ChunkWriteError("the ROOM payload must start an empty writer");
    out.U32(static_cast<uint32_t>(rooms.size()));
    std::vector<uint32_t> slots(rooms.size());
    for (uint32_t& slot : slots) slot = out.Reserve32();
    for (size_t i = 0; i < rooms.size(); ++i) {
        // An absent room keeps its table slot, unpatched, so the rooms after it keep their
        // indices.
        if (!rooms[i].present) continue;
        out.Align(4);
        out.PatchOffset(slots[i], out.Size());
        WriteRoom(out, strings, rooms[i]);
    }
}

std::vector<uint8_t> CellStream_Encode(const std::vector<uint32_t>& cells)
{
    std::vector<uint8_t> bytes;
    const auto put32 = [&](uint32_t value) {
        // Lowest byte first: 0x11223344 becomes 44 33 22 11.
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(value >> (8 * b)));
    };
    // For the cells 7 7 7 5 9 9 the packets are 0x82 with 7, 0x01 with 5, and 0x81 with 9.
    size_t i = 0;
    while (i < cells.size()) {
        size_t run = 1;
        while (i + run < cells.size() && run < 128 && cells[i + run] == cells[i]) ++run;
        if (run >= 2) {
            // Storing run - 1 lets 128 cells fit in seven bits. 300 equal cells become runs of
            // 128, 128 and 44, with headers 0xFF, 0xFF and 0xAB.
            bytes.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            put32(cells[i]);
            i += run;
            continue;
        }
        // A literal runs until two equal cells start a run (or 127 cells).
        size_t length = 0;
        // The limit of 127 keeps the top bit of the header clear, which is how a literal differs
        // from a run. Stopping in front of an equal pair leaves both cells to the next pass, which
        // stores them as a run.
        while (i + length < cells.size() && length < 127 &&
               !(i + length + 1 < cells.size() && cells[i + length] == cells[i + length + 1])) {
            ++length;
        }
        // A packet covers at least one cell, so i moves forward on each pass.
        if (length == 0) length = 1;
        bytes.push_back(static_cast<uint8_t>(length));
        for (size_t k = 0; k < length; ++k) put32(cells[i + k]);
        i += length;
    }
    return bytes;
}
