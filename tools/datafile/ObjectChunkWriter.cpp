/*
 * Writes objects and timelines as a count, a table of offsets and then the records the offsets
 * point to. Positions are not known in advance, so slots are reserved first and patched when their
 * target is reached. The same is done inside a record: its events or moments form one table, and
 * the action lists follow behind it.
 */
#include "tools/datafile/ObjectChunkWriter.h"

#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Object_Load.h"

// The list is a count of 1, an offset and the action record right after that offset. In the
// record, all bytes before the code index are zero. A result of 0 can stand for "no list" because
// both chunk writers have written their count first, so no list starts there.
uint32_t ActionList_Write(ChunkWriter& out, int32_t codeIndex)
{
    if (codeIndex == -1) return 0;
    out.Align(4);
    const uint32_t list = out.Size();
    out.U32(1);
    const uint32_t slot = out.Reserve32();
    out.PatchOffset(slot, out.Size());
    out.Zeros(EventAction_CodeIndexAt);
    out.I32(codeIndex);
    return list;
}

void ObjectChunk_Write(ChunkWriter& out, const std::vector<ObjectChunkObject>& objects, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the OBJT payload must start an empty writer");
    out.U32(static_cast<uint32_t>(objects.size()));
    std::vector<uint32_t> slots(objects.size());
    // Absent objects get a slot too, so that an object's position in the table stays its index;
    // their slots are not patched.
    for (uint32_t& slot : slots) slot = out.Reserve32();
    for (size_t i = 0; i < objects.size(); ++i) {
        const ObjectChunkObject& o = objects[i];
        if (!o.present) continue;
        if (o.points.size() % 2 != 0) throw ChunkWriteError("object \"" + o.name + "\": physics points come in pairs");
        out.Align(4);
        out.PatchOffset(slots[i], out.Size());
        strings.Ref(out, o.name);
        out.I32(o.sprite);
        out.I32(o.mask);
        out.I32(o.parent);
        out.I32(o.depth);
        out.U32((o.solid ? Objt_FlagSolid : 0u) | (o.visible ? Objt_FlagVisible : 0u) |
                (o.persistent ? Objt_FlagPersistent : 0u) | (o.managed ? Objt_FlagManaged : 0u));
        out.U32(o.usesPhysics ? 1 : 0);
        out.I32(o.shape);
        out.F32(o.density);
        out.F32(o.restitution);
        out.I32(o.group);
        out.F32(o.linearDamping);
        out.F32(o.angularDamping);
        out.F32(o.friction);
        out.U32((o.sensor ? Objt_PhysicsSensor : 0u) | (o.awake ? Objt_PhysicsAwake : 0u) |
                (o.kinematic ? Objt_PhysicsKinematic : 0u));
        // Counts pairs, not floats: 6 values are written as 3 points. Both counts come before the
        // data they describe.
        out.U32(static_cast<uint32_t>(o.points.size() / 2));
        out.U32(static_cast<uint32_t>(o.events.size()));
        for (float value : o.points) out.F32(value);
        std::vector<uint32_t> actionSlots;
        for (const ObjectChunkEvent& e : o.events) {
            out.I32(e.kind);
            out.I32(e.subkind);
            actionSlots.push_back(out.Reserve32());
        }
        // Runs after the event table is complete, because a list written between two events would
        // split the table. Events without code keep their slot unpatched.
        for (size_t e = 0; e < o.events.size(); ++e) {
            const uint32_t list = ActionList_Write(out, o.events[e].code);
            if (list != 0) out.PatchOffset(actionSlots[e], list);
        }
    }
}

void TimelineChunk_Write(ChunkWriter& out, const std::vector<TimelineChunkTimeline>& timelines, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the TMLN payload must start an empty writer");
    out.U32(static_cast<uint32_t>(timelines.size()));
    std::vector<uint32_t> slots(timelines.size());
    for (uint32_t& slot : slots) slot = out.Reserve32();
    for (size_t i = 0; i < timelines.size(); ++i) {
        const TimelineChunkTimeline& t = timelines[i];
        if (!t.present) continue;
        out.Align(4);
        out.PatchOffset(slots[i], out.Size());
        strings.Ref(out, t.name);
        out.U32(static_cast<uint32_t>(t.moments.size()));
        // Same order as for objects: the time and slot of every moment first, then the lists.
        std::vector<uint32_t> eventSlots;
        for (const TimelineChunkMoment& m : t.moments) {
            out.I32(m.time);
            eventSlots.push_back(out.Reserve32());
        }
        for (size_t m = 0; m < t.moments.size(); ++m) {
            const uint32_t list = ActionList_Write(out, t.moments[m].code);
            if (list != 0) out.PatchOffset(eventSlots[m], list);
        }
    }
}
