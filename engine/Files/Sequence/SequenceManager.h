#pragma once
// The sequence manager as layers use it: the table of sequence instances
// that sequence elements own while their room runs. Sequence assets come
// with the sequence subsystem; until then the game data has none, so an
// instance names a sequence index that GetSequence cannot resolve, and
// event methods find nothing to call. Main thread only.

#include <cstdint>

class CSequence;

struct CSequenceInstance {
    int32_t id = -1;            // its slot in the instance table
    int32_t sequenceIndex = -1;
    float headPosition = 0.0f;
    float lastHeadPosition = 0.0f;
    float headDirection = 1.0f;
    float speedScale = 1.0f;
    bool paused = false;
    bool finished = false;
    CSequence* sequence = nullptr;
};

class CSequenceManager {
public:
    // The sequence asset of an index, or null (no sequences are loaded yet).
    static CSequence* GetSequence(int32_t index);
    // A new instance in the first free slot of the table.
    static CSequenceInstance* NewInstance();
    // Frees an instance and its slot.
    static void FreeInstance(CSequenceInstance* instance);
    static CSequenceInstance* GetInstance(int32_t id);
    // Runs the sequence's script method of an event for the instance, when
    // the sequence defines one.
    static void CallEventMethod(CSequenceInstance* instance, int32_t event, int32_t subtype);
    // Pause and resume an instance. Sequences play no sound until the
    // sequence subsystem drives them, so only the paused flag changes.
    static void Pause(CSequenceInstance* instance);
    static void Resume(CSequenceInstance* instance);
    // Live instances.
    static int32_t InstanceCount();
    // Frees every instance (shutdown).
    static void FreeAll();
};

// Sequence event kinds of CallEventMethod.
constexpr int32_t SequenceEvent_Create = 0;
constexpr int32_t SequenceEvent_Destroy = 1;
constexpr int32_t SequenceEvent_CleanUp = 12;
