#pragma once
// The sequence table: sequence assets by index and the sequence instances
// that sequence elements play, by id. Freed slots are reused by the next
// creation; count is the number of slots given out (after a load, the asset
// count with its empty slots). Every object in the table is also held by the
// collector's root container, so it lives until its slot is let go.
// Main thread only.

#include <cstdint>
#include <vector>

class CRoom;
class CSequence;
struct CLayerSequenceElement;
class CSequenceInstance;

class CSequenceManager {
public:
    static CSequence* CreateSequence();
    static CSequenceInstance* CreateInstance();
    static CSequence* GetSequence(int32_t index);
    static CSequenceInstance* GetInstance(int32_t id);
    // The first sequence, in slot order, whose name equals the text exactly.
    static CSequence* FindSequenceByName(const char* name);
    static bool ContainsSequence(const CSequence* sequence);
    static void DestroySequence(CSequence* sequence);
    // Releases what the instance made (instances, sounds, particle systems)
    // and lets the collector have it.
    static void DestroyInstance(CSequenceInstance* instance);
    // Installs the sequences of a loaded "SEQN" chunk as the table (slots
    // by position, null for an empty slot).
    static void InstallLoaded(const std::vector<CSequence*>& sequences);
    // Appends the index of every slot holding a sequence, in order.
    static void GetSequenceIds(std::vector<int32_t>* out);
    static int32_t SequenceCount();
    static int32_t SequenceCapacity();
    // Pause and resume an instance (CSequenceInstance::Pause and Play).
    static void Pause(CSequenceInstance* instance);
    static void Resume(CSequenceInstance* instance);
    // One step of one element (refresh: the draw pass's update of an
    // element a script changed since). Sequence_Update.cpp.
    static void UpdateElement(CLayerSequenceElement* element, bool refresh);
    // The room's sequence step: every sequence element updated in list
    // order, then the crossed messages posted and the moments called.
    static void UpdateRoom(CRoom* room);
    // The sequence event method of an event type and subtype for every
    // playing (not paused, not finished) instance of the room.
    static void CallRoomEventMethods(CRoom* room, int32_t type, int32_t subtype);
    // Live instances.
    static int32_t InstanceCount();
    // Runs the sequence's script method of an event (type, subtype) for the
    // instance, when the sequence defines one.
    static void CallEventMethod(CSequenceInstance* instance, int32_t event, int32_t subtype);
    // Places a room's sequence list on a new layer "Sequence" at depth 0:
    // one sequence element per listed index that names a loaded sequence.
    static void AddRoomSequences(CRoom* room, const int32_t* indices, int32_t count);
    // Lets every sequence and instance go and empties both arrays.
    static void Clear();
};

// Sequence event kinds of CallEventMethod.
constexpr int32_t SequenceEvent_Create = 0;
constexpr int32_t SequenceEvent_Destroy = 1;
constexpr int32_t SequenceEvent_CleanUp = 12;
