/*
 * Serialises animation curves and sequences. Both chunks open with a zero word, a count and a
 * table of offsets, and leave the slot of an empty entry unpatched. SequenceChunk_WriteRecord then
 * writes a sequence as one inline stream, in which WriteTrack calls itself for nested tracks and
 * picks the form of the keys from the track's type name. Inside that stream counts stand before
 * what they count and there are no offsets, so a reader has to walk it from the start in exactly
 * this order.
 */
#include "tools/datafile/SequenceChunkWriter.h"

namespace {

// An unset text is written as 0, while one that is set but empty still goes through the string
// table.
void OptionalText(ChunkWriter& out, const std::optional<std::string>& text, StringTable& strings)
{
    if (text) {
        strings.Ref(out, *text);
    } else {
        out.U32(0);
    }
}

// The part that curves of the curve chunk and embedded curves have in common. Each point is six
// floats, 24 bytes.
void WriteChannels(ChunkWriter& out, const CurveChunkCurve& curve, StringTable& strings)
{
    out.I32(static_cast<int32_t>(curve.channels.size()));
    for (const CurveChunkChannel& channel : curve.channels) {
        strings.Ref(out, channel.name);
        out.I32(channel.type);
        out.I32(channel.iterations);
        out.I32(static_cast<int32_t>(channel.points.size()));
        for (const CurveChunkPoint& p : channel.points) {
            for (float v : {p.posx, p.value, p.inX, p.inY, p.outX, p.outY}) out.F32(v);
        }
    }
}

void WriteEmbeddedCurve(ChunkWriter& out, const CurveChunkCurve& curve, StringTable& strings)
{
    // An embedded curve has one word before its channels, where a record from CurveChunk_Write has
    // two, the name and a zero. Its name is not stored.
    out.U32(0);
    WriteChannels(out, curve, strings);
}

enum class KeyForm { Index, Audio, Real, Colour, String, Text, None };

KeyForm FormOf(const std::string& typeName)
{
    // The first two characters are dropped without being checked, so "QVRealTrack" is compared as
    // "RealTrack". A shorter name becomes empty and ends up as Index.
    const std::string name = typeName.size() >= 2 ? typeName.substr(2) : std::string();
    if (name == "RealTrack" || name == "AudioEffectTrack") return KeyForm::Real;
    if (name == "ColourTrack") return KeyForm::Colour;
    if (name == "AudioTrack") return KeyForm::Audio;
    if (name == "StringTrack") return KeyForm::String;
    if (name == "TextTrack") return KeyForm::Text;
    if (name == "GroupTrack" || name == "ClipMaskTrack" || name == "ClipMask_Mask" || name == "ClipMask_Subject")
        return KeyForm::None;
    // Any name not listed above gets keys that hold a single index.
    return KeyForm::Index;
}

bool IsParameter(const std::string& typeName)
{
    const KeyForm form = FormOf(typeName);
    return form == KeyForm::Real || form == KeyForm::Colour;
}

void WriteKey(ChunkWriter& out, const SequenceChunkKey& key, KeyForm form, StringTable& strings)
{
    out.I32(key.channel);
    switch (form) {
    case KeyForm::Index:
        out.I32(key.index);
        return;
    case KeyForm::Audio:
        out.I32(key.soundIndex);
        out.I32(key.emitterIndex);
        out.I32(key.playbackMode);
        return;
    case KeyForm::Real:
    case KeyForm::Colour:
        // The two forms differ only in how this one four-byte word is read; what follows is the
        // same.
        if (form == KeyForm::Real) {
            out.F32(key.value);
        } else {
            out.U32(key.colour);
        }
        out.I32(key.embedded);
        out.I32(key.curveIndex);
        // The curve follows inline only when the embedded word is not zero. The curve index is
        // written either way, so that word alone tells a reader whether to expect channels.
        if (key.embedded != 0) WriteEmbeddedCurve(out, key.curve, strings);
        return;
    case KeyForm::String:
        OptionalText(out, key.text, strings);
        return;
    case KeyForm::Text:
        OptionalText(out, key.text, strings);
        for (int32_t v : {key.wrap, key.alignment, key.fontIndex, key.wrapMode, key.origin}) out.I32(v);
        return;
    case KeyForm::None:
        return;
    }
}

// Shared by track keyframes, messages and moments. It ends with the key count, so the caller must
// write exactly that many keys right after it.
void WriteKeyframeHeader(ChunkWriter& out, const SequenceChunkKeyframe& k)
{
    out.F32(k.frame);
    out.F32(k.length);
    out.I32(k.stretch);
    out.I32(k.disabled);
    out.I32(static_cast<int32_t>(k.keys.size()));
}

void WriteTrack(ChunkWriter& out, const SequenceChunkTrack& t, StringTable& strings)
{
    strings.Ref(out, t.typeName);
    OptionalText(out, t.name, strings);
    out.I32(t.subType);
    out.I32(t.traits);
    out.I32(t.creationOnly);
    // The three counts stand together, ahead of all three lists, so they cannot be moved next to
    // the loops they belong to.
    out.I32(static_cast<int32_t>(t.tags.size()));
    out.I32(static_cast<int32_t>(t.resources.size()));
    out.I32(static_cast<int32_t>(t.children.size()));
    for (const SequenceChunkTag& tag : t.tags) {
        out.I32(tag.kind);
        // Only a tag of kind 0 has a second word; the others are their kind alone.
        if (tag.kind == 0) out.I32(tag.link);
    }
    for (const SequenceChunkResource& resource : t.resources) {
        OptionalText(out, resource.type, strings);
        // Only this resource type is followed by a curve; another is just its type reference.
        if (resource.type && *resource.type == "QVAnimCurve") WriteEmbeddedCurve(out, resource.curve, strings);
    }
    // Each child is written whole, its own keyframes included, before the keyframes of this track.
    for (const SequenceChunkTrack& child : t.children) WriteTrack(out, child, strings);
    // The alignment comes before the early return, so it applies to tracks without keyframes too.
    out.Align(4);
    const KeyForm form = FormOf(t.typeName);
    if (form == KeyForm::None) return;
    // Only value and colour tracks have this word; in other tracks the keyframe count comes at
    // once.
    if (IsParameter(t.typeName)) out.U32(t.interpolation);
    out.I32(static_cast<int32_t>(t.keyframes.size()));
    for (const SequenceChunkKeyframe& k : t.keyframes) {
        WriteKeyframeHeader(out, k);
        for (const SequenceChunkKey& key : k.keys) WriteKey(out, key, form, strings);
    }
}

} // namespace

void CurveChunk_Write(ChunkWriter& out, const std::vector<std::optional<CurveChunkCurve>>& curves,
                      StringTable& strings)
{
    out.U32(0);
    out.I32(static_cast<int32_t>(curves.size()));
    std::vector<uint32_t> table;
    for (size_t i = 0; i < curves.size(); ++i) table.push_back(out.Reserve32());
    for (size_t i = 0; i < curves.size(); ++i) {
        // An empty entry keeps its place in the table, so the curves after it keep their indices.
        if (!curves[i]) continue;
        out.Align(4);
        out.PatchOffset(table[i], out.Size());
        strings.Ref(out, curves[i]->name);
        out.U32(0);
        WriteChannels(out, *curves[i], strings);
    }
}

void SequenceChunk_WriteRecord(ChunkWriter& out, const SequenceChunkSequence& s, StringTable& strings)
{
    OptionalText(out, s.name, strings);
    out.I32(s.loopmode);
    out.F32(s.playbackSpeed);
    out.I32(s.playbackSpeedType);
    out.F32(s.length);
    out.I32(s.xorigin);
    out.I32(s.yorigin);
    out.F32(s.volume);
    out.U32(s.wordA);
    out.U32(s.wordB);
    out.I32(static_cast<int32_t>(s.messages.size()));
    for (const SequenceChunkKeyframe& k : s.messages) {
        WriteKeyframeHeader(out, k);
        // Message keys do not use WriteKey: each is a channel, a count and that many texts.
        for (const SequenceChunkKey& key : k.keys) {
            out.I32(key.channel);
            out.I32(static_cast<int32_t>(key.messages.size()));
            for (const auto& message : key.messages) OptionalText(out, message, strings);
        }
    }
    out.I32(static_cast<int32_t>(s.tracks.size()));
    for (const SequenceChunkTrack& track : s.tracks) WriteTrack(out, track, strings);
    out.I32(static_cast<int32_t>(s.bindings.size()));
    for (const SequenceChunkBinding& binding : s.bindings) {
        out.I32(binding.event);
        // An event without a function keeps its word, as 0, so each binding takes eight bytes.
        if (binding.function.empty()) {
            out.U32(0);
        } else {
            strings.Ref(out, binding.function);
        }
    }
    out.I32(static_cast<int32_t>(s.moments.size()));
    for (const SequenceChunkKeyframe& k : s.moments) {
        WriteKeyframeHeader(out, k);
        for (const SequenceChunkKey& key : k.keys) {
            out.I32(key.channel);
            out.I32(key.momentCount);
            // The text is there only when the count is above zero, so a key with count 0 ends
            // after two words.
            if (key.momentCount > 0) OptionalText(out, key.text, strings);
        }
    }
}

void SequenceChunk_Write(ChunkWriter& out, const std::vector<std::optional<SequenceChunkSequence>>& sequences,
                         StringTable& strings)
{
    out.U32(0);
    out.U32(static_cast<uint32_t>(sequences.size()));
    std::vector<uint32_t> table;
    for (size_t i = 0; i < sequences.size(); ++i) table.push_back(out.Reserve32());
    for (size_t i = 0; i < sequences.size(); ++i) {
        if (!sequences[i]) continue;
        // Records vary in length with their tracks and keys, so each start is aligned and then
        // noted in the table.
        out.Align(4);
        out.PatchOffset(table[i], out.Size());
        SequenceChunk_WriteRecord(out, *sequences[i], strings);
    }
}
