#pragma once
// Writers of the animation-curve chunk "ACRV" and the sequence chunk "SEQN",
// and of the sequence records sprites carry, in exactly the layouts their
// readers expect (engine/Files/Sequence/AnimCurveManager.h and
// engine/Files/Sequence/Sequence_Load.h).
//
// Link tags name tracks by the serial ids the loader hands out, from 0, in
// its creation order: the tracks of sprites' sequences first, then those of
// "SEQN", each track before its children, in file order
// (SequenceChunk_NumberTracks gives that order).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct CurveChunkPoint {
    float posx = 0, value = 0, inX = 0, inY = 0, outX = 0, outY = 0;
};

struct CurveChunkChannel {
    std::string name;
    int32_t type = 0;
    int32_t iterations = 16;
    std::vector<CurveChunkPoint> points;
};

struct CurveChunkCurve {
    std::string name; // not written for an embedded curve
    std::vector<CurveChunkChannel> channels;
};

// One channel entry of a keyframe; the fields its key type reads are used.
struct SequenceChunkKey {
    int32_t channel = 0;
    // Graphic, instance, particle, sprite-frames, sequence and bool keys.
    int32_t index = -1;
    // Audio keys.
    int32_t soundIndex = -1, emitterIndex = -1, playbackMode = 0;
    // Real and audio-effect keys; colour keys write colour instead.
    float value = 0;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t embedded = 0;
    int32_t curveIndex = -1;
    CurveChunkCurve curve; // written when embedded is non-zero
    // String and text keys, and the moment key's event.
    std::optional<std::string> text;
    int32_t wrap = 0, alignment = 0, fontIndex = -1, wrapMode = 0, origin = 0;
    // Message keys (nullopt: an empty entry).
    std::vector<std::optional<std::string>> messages;
    // Moment keys: the count written (the event follows when above 0).
    int32_t momentCount = 1;
};

struct SequenceChunkKeyframe {
    float frame = 0, length = 0;
    int32_t stretch = 0, disabled = 0;
    std::vector<SequenceChunkKey> keys;
};

struct SequenceChunkTag {
    int32_t kind = 0;
    int32_t link = 0; // kind 0: the linked track's serial id
};

// An owned resource: a type name (nullopt: offset 0) and, for
// "QVAnimCurve", the embedded curve that follows it.
struct SequenceChunkResource {
    std::optional<std::string> type;
    CurveChunkCurve curve;
};

struct SequenceChunkTrack {
    std::string typeName = "GMGroupTrack"; // the reader skips the first two characters
    std::optional<std::string> name;
    int32_t subType = 0, traits = 0, creationOnly = 0;
    std::vector<SequenceChunkTag> tags;
    std::vector<SequenceChunkResource> resources;
    std::vector<SequenceChunkTrack> children;
    uint32_t interpolation = 0; // parameter tracks
    std::vector<SequenceChunkKeyframe> keyframes;
};

struct SequenceChunkBinding {
    int32_t event = 0;
    std::string function; // empty: offset 0
};

struct SequenceChunkSequence {
    std::optional<std::string> name;
    int32_t loopmode = 0;
    float playbackSpeed = 30, length = 0, volume = 1;
    int32_t playbackSpeedType = 0;
    int32_t xorigin = 0, yorigin = 0;
    uint32_t wordA = 0, wordB = 0;
    std::vector<SequenceChunkKeyframe> messages;
    std::vector<SequenceChunkTrack> tracks;
    std::vector<SequenceChunkBinding> bindings;
    std::vector<SequenceChunkKeyframe> moments;
};

// Empty slots are nullopt.
void CurveChunk_Write(ChunkWriter& out, const std::vector<std::optional<CurveChunkCurve>>& curves,
                      StringTable& strings);
void SequenceChunk_Write(ChunkWriter& out, const std::vector<std::optional<SequenceChunkSequence>>& sequences,
                         StringTable& strings);
// One sequence record at the writer's end (sprites' sequence blocks).
void SequenceChunk_WriteRecord(ChunkWriter& out, const SequenceChunkSequence& sequence, StringTable& strings);

// Calls visit(track) for every track in the loader's creation order.
template <class Visit>
void SequenceChunk_ForEachTrack(const std::vector<SequenceChunkTrack>& tracks, Visit&& visit)
{
    for (const SequenceChunkTrack& track : tracks) {
        visit(track);
        SequenceChunk_ForEachTrack(track.children, visit);
    }
}
