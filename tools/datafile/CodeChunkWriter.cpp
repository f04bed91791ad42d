/*
 * Lays out the words of code units, then threads chains through them that link the instructions
 * listed for one variable or function. Writing CODE yields a layout with the position of each
 * unit's words; the table writers use it to find instructions, store the distance to the next one
 * in each operand, and put the chain's start in their entry. The layout also remembers which
 * operands are taken, so both tables must be given the same one. The CODE bytes are final only
 * when both tables have been written.
 */
#include "tools/datafile/CodeChunkWriter.h"

#include "engine/Files/Run/Chunk_CodeRefs.h"
#include "engine/Files/Run/Chunk_VARI.h"

namespace {

// Name, byte length, locals, argument field, distance to the words and start offset: 4 + 4 + 2 + 2
// + 4 + 4.
constexpr uint32_t kEntryBytes = 20;
// The top of the signed 28-bit range; its bottom lies one further from zero, which the test in
// Chain allows for.
constexpr int64_t kLargestDistance = (int64_t{1} << 27) - 1;

uint32_t U32At(const std::vector<uint8_t>& bytes, uint32_t at)
{
    return static_cast<uint32_t>(bytes.at(at)) | static_cast<uint32_t>(bytes.at(at + 1)) << 8 |
           static_cast<uint32_t>(bytes.at(at + 2)) << 16 | static_cast<uint32_t>(bytes.at(at + 3)) << 24;
}

// Links the references into a chain through their operands' distance bits
// and returns the image offset of the first instruction (0 for none).
uint32_t Chain(const std::string& what, const std::vector<CodeReference>& refs, CodeChunkLayout* layout)
{
    // Comes before the layout test, so entries without references work with a null layout.
    if (refs.empty()) return 0;
    if (layout == nullptr || layout->code == nullptr) {
        throw ChunkWriteError(what + " has references but the game data has no code");
    }
    if (refs.size() > INT32_MAX) throw ChunkWriteError(what + " has too many references");
    std::vector<uint32_t> positions;
    positions.reserve(refs.size());
    // This pass checks and claims every operand before the next one changes any word. Only a
    // distance that is too large is found later, when earlier operands may already be patched.
    for (const CodeReference& ref : refs) {
        if (ref.unit >= layout->wordsAt.size()) {
            throw ChunkWriteError(what + " refers to code unit " + std::to_string(ref.unit) + ", which does not exist");
        }
        // The operand must lie in the same unit: with 3 words, word 1 passes and word 2 is
        // refused. The 64-bit sum keeps the largest word index from wrapping to 0.
        if (uint64_t{ref.word} + 1 >= layout->wordCount[ref.unit]) {
            throw ChunkWriteError(what + " refers to word " + std::to_string(ref.word) + " of code unit " +
                                  std::to_string(ref.unit) + ", which has no operand word after it");
        }
        const uint32_t instruction = layout->wordsAt[ref.unit] + ref.word * 4;
        // Keyed by operand position, so this catches a reference repeated in one list as well as
        // one shared between two entries.
        if (!layout->chained.insert(instruction + 4).second) {
            throw ChunkWriteError(what + ": the operand after word " + std::to_string(ref.word) + " of code unit " +
                                  std::to_string(ref.unit) + " already belongs to a chain");
        }
        positions.push_back(instruction);
    }
    ChunkWriter& code = *layout->code;
    for (size_t i = 0; i < positions.size(); ++i) {
        int64_t distance = 0;
        // Links follow the order of the list, not of the code, so a distance may be negative:
        // instructions at 100, 140 and 120 get 40, -20 and 0. As positions in a chain never
        // repeat, 0 occurs only at its last instruction.
        if (i + 1 < positions.size()) distance = int64_t{positions[i + 1]} - int64_t{positions[i]};
        if (distance > kLargestDistance || distance < -kLargestDistance - 1) {
            throw ChunkWriteError(what + ": two references lie too far apart for a chain");
        }
        const uint32_t operand = positions[i] + 4;
        const uint32_t old = U32At(code.Bytes(), operand);
        // The bits outside the mask belong to the operand and are kept; a negative distance is
        // stored as the low bits of its two's complement.
        code.Patch32(operand, (old & ~CodeRefs_DistanceMask) |
                                  (static_cast<uint32_t>(distance) & CodeRefs_DistanceMask));
    }
    return code.OffsetOf(positions.front());
}

} // namespace

namespace {

// The words of a unit with its string operands filled in.
std::vector<uint32_t> UnitWords(const CodeChunkUnit& unit, const std::string& what, StringTable& strings)
{
    std::vector<uint32_t> words = unit.words;
    for (const CodeChunkString& text : unit.strings) {
        if (text.word >= words.size()) {
            throw ChunkWriteError(what + ": a text operand at word " + std::to_string(text.word) +
                                  " lies past its words");
        }
        // An index is settled as soon as the text enters the table, unlike an offset, so no fixup
        // is needed. This must still happen before the table is emitted.
        words[text.word] = static_cast<uint32_t>(strings.Index(text.text));
    }
    return words;
}

// Puts each unit's words straight after its 8-byte entry. With base 8 and units of 3 words and 1
// word, the entries start at positions 12 and 32, so the table holds image offsets 20 and 40, and
// the words start at positions 20 and 40.
CodeChunkLayout WriteOldLayout(ChunkWriter& out, const std::vector<CodeChunkUnit>& units, StringTable& strings)
{
    CodeChunkLayout layout;
    layout.code = &out;
    const auto count = static_cast<uint32_t>(units.size());
    out.U32(count);
    const uint32_t table = out.Size();
    out.Zeros(uint64_t{count} * 4);
    layout.wordsAt.resize(count);
    layout.wordCount.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const CodeChunkUnit& unit = units[i];
        const std::string what = "CODE: unit " + std::to_string(i) + " (\"" + unit.name + "\")";
        if (unit.locals != 0 || unit.argField != 0 || unit.startOffset != 0) {
            throw ChunkWriteError(what + " has locals, arguments or a start offset, which format versions below 15 "
                                         "cannot hold");
        }
        if (unit.words.size() > INT32_MAX / 4) throw ChunkWriteError(what + " has too many words");
        // Operand texts enter the table before the unit's own name here, whereas the newer layout
        // enters all names first; text indices depend on that order.
        const std::vector<uint32_t> words = UnitWords(unit, what, strings);
        out.Align(4);
        out.PatchOffset(table + i * 4, out.Size());
        if (unit.name.empty()) {
            out.U32(0);
        } else {
            strings.Ref(out, unit.name);
        }
        out.U32(static_cast<uint32_t>(words.size() * 4));
        // Filled in as for the newer layout, so function references can be chained against either.
        layout.wordsAt[i] = out.Size();
        layout.wordCount[i] = static_cast<uint32_t>(words.size());
        for (const uint32_t word : words) out.U32(word);
    }
    return layout;
}

} // namespace

// Entries of fixed size come first and the words after them all, so each entry reserves a field
// for the distance to its words, patched in the second loop.
CodeChunkLayout CodeChunk_Write(ChunkWriter& out, const std::vector<CodeChunkUnit>& units, StringTable& strings,
                                int formatVersion)
{
    if (out.Size() != 0) throw ChunkWriteError("the CODE payload must start an empty writer");
    if (units.size() > (INT32_MAX - 4) / (4 + kEntryBytes)) throw ChunkWriteError("CODE: too many code units");
    if (formatVersion < 15) return WriteOldLayout(out, units, strings);
    CodeChunkLayout layout;
    layout.code = &out;
    const auto count = static_cast<uint32_t>(units.size());
    out.U32(count);
    const uint32_t table = out.Size();
    out.Zeros(uint64_t{count} * 4);
    std::vector<uint32_t> relativeAt(count);
    for (uint32_t i = 0; i < count; ++i) {
        const CodeChunkUnit& unit = units[i];
        const std::string what = "CODE: unit " + std::to_string(i) + " (\"" + unit.name + "\")";
        if (unit.words.size() > INT32_MAX / 4) throw ChunkWriteError(what + " has too many words");
        const uint64_t length = uint64_t{unit.words.size()} * 4;
        // A start equal to the length passes: a unit of 3 words accepts 0, 4, 8 and 12, and an
        // empty unit accepts 0.
        if (unit.startOffset % 4 != 0 || unit.startOffset > length) {
            throw ChunkWriteError(what + ": start offset " + std::to_string(unit.startOffset) +
                                  " is not a word inside its words");
        }
        out.PatchOffset(table + i * 4, out.Size());
        if (unit.name.empty()) {
            out.U32(0);
        } else {
            strings.Ref(out, unit.name);
        }
        out.U32(static_cast<uint32_t>(length));
        out.U16(unit.locals);
        out.U16(unit.argField);
        relativeAt[i] = out.Reserve32();
        out.U32(unit.startOffset);
    }
    layout.wordsAt.resize(count);
    layout.wordCount.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        out.Align(4);
        // With two units and a base that is a multiple of 4, the entries start at 12 and 32 and
        // the words at 52. The first unit's field lies at 24 and so receives 28.
        const uint32_t wordsAt = out.Size();
        // The field holds the distance from its own position to the words.
        out.Patch32(relativeAt[i], wordsAt - relativeAt[i]);
        const std::vector<uint32_t> words =
            UnitWords(units[i], "CODE: unit " + std::to_string(i) + " (\"" + units[i].name + "\")", strings);
        for (const uint32_t word : words) out.U32(word);
        // Payload positions, not image offsets, since Chain patches through this same writer.
        layout.wordsAt[i] = wordsAt;
        layout.wordCount[i] = static_cast<uint32_t>(units[i].words.size());
    }
    return layout;
}

void VariableChunk_Write(ChunkWriter& out, const VariableChunkInfo& info, int formatVersion, CodeChunkLayout* layout,
                         StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the VARI payload must start an empty writer");
    if (info.entries.size() > (UINT32_MAX - 64) / Vari_EntryBytes) throw ChunkWriteError("VARI: too many entries");
    if (formatVersion < 15) {
        if (info.entries.size() == 1 || info.entries.size() == 2) {
            throw ChunkWriteError("VARI: an old-format table of 1 or 2 entries would read as empty");
        }
        for (const VariableChunkEntry& entry : info.entries) {
            if (!entry.refs.empty()) throw ChunkWriteError("VARI: old-format entries carry no references");
            if (entry.name.empty()) {
                out.U32(0);
            } else {
                strings.Ref(out, entry.name);
            }
            // The old entry has no place for the instance kind and variable id, so both words are
            // zero whatever the entry holds.
            out.I32(0);
            out.U32(0);
        }
        return;
    }
    out.U32(info.globalVariableCount);
    out.U32(info.instanceVariableCount);
    out.U32(info.flags);
    for (size_t i = 0; i < info.entries.size(); ++i) {
        const VariableChunkEntry& entry = info.entries[i];
        if (entry.name.empty()) {
            out.U32(0);
        } else {
            strings.Ref(out, entry.name);
        }
        out.I32(entry.instanceKind);
        out.I32(entry.variableId);
        out.I32(static_cast<int32_t>(entry.refs.size()));
        // Writes to two payloads: the chain goes into the CODE writer, its start into this one. An
        // entry without references gets count 0 and start 0.
        out.U32(Chain("VARI: variable \"" + entry.name + "\"", entry.refs, layout));
    }
}

void FunctionChunk_Write(ChunkWriter& out, const std::vector<FunctionChunkEntry>& entries, CodeChunkLayout* layout,
                         StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the FUNC payload must start an empty writer");
    // Each entry takes 12 bytes: name, reference count and chain start.
    if (entries.size() > (UINT32_MAX - 4) / 12) throw ChunkWriteError("FUNC: too many entries");
    out.U32(static_cast<uint32_t>(entries.size()));
    for (const FunctionChunkEntry& entry : entries) {
        // Unlike a variable, a function must be named; an empty name is not written as 0.
        if (entry.name.empty()) throw ChunkWriteError("FUNC: an entry has no name");
        strings.Ref(out, entry.name);
        out.I32(static_cast<int32_t>(entry.refs.size()));
        out.U32(Chain("FUNC: function \"" + entry.name + "\"", entry.refs, layout));
    }
}
