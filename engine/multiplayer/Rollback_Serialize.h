#pragma once
// The writer of rollback states: instance records and script values as the
// bytes a session stores, checksums and compares for every frame.
//
// Layout (little-endian, no padding). Instance record: u32 flags without
// bits 10 and 15, s32 object, s32 sprite, f32 sequence position, last
// position and direction, f32 image index, speed, x scale, y scale, angle,
// alpha, u32 blend, s32 mask, f32 depth, f32 x, y, xstart, ystart,
// xprevious, yprevious, direction, speed, friction, gravity direction,
// gravity, hspeed, vspeed, f32 box left, right, top, bottom, s32
// persistent, 12 x s32 alarms, s32 path present [52-byte path state], s16
// mouse-over, f32 last image number, s32 V, V variables. A variable is its
// name (NUL-ended) and a value; variables are sorted by slot id so the bytes
// do not depend on creation order.
//
// A value is its u32 kind word, then: number and bool f64; string its text;
// array a reference block (u8 kind: 0 new + s32 id + s32 length +
// elements, 1 existing + s32 id, 2 root, 3 no body + s32 0); ptr and int64
// u64; int32 s32; struct s32 null flag, s32 object kind, then an instance's
// s32 id (-1 the root) and s32 object, or a reference block followed, for a
// new object, by its kind's content (method: s32 function index, s32 bound
// flag [value]; curve: name, s32 channels, s32 from-data flag, channels;
// channel and point blocks) and s32 V + V variables. A ref under instance
// mapping is the kind word and the referenced instance's position in the
// saved list, or the lone s32 5 (undefined) when it is not saved.
//
// Objects are numbered in order of first occurrence, so shared and cyclic
// graphs are written once. Values nested deeper than ROLLBACK_MAX_DEPTH are
// refused with a runtime error, so a long chain cannot exhaust the stack.

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Value/RValue.h"

class CAnimCurveChannel;
class CCurvePoint;
class CInstance;
class IBuffer;
class RollbackByteWriter;
class ZQObjectBase;

// Deepest nesting of values (structs in structs, arrays in arrays) that a
// state may hold; the writer, the reader, the reference check and the diff
// report all stop there.
constexpr int32_t ROLLBACK_MAX_DEPTH = 1000;

// What a reference block says.
enum RollbackReferenceKind : uint8_t {
    RollbackRef_New = 0,
    RollbackRef_Existing = 1,
    RollbackRef_Root = 2,
    RollbackRef_NoArrayBody = 3,
};

class RollbackSerializer {
public:
    // Instance mapping is on when the list is not empty: refs are then
    // written as positions in the list.
    explicit RollbackSerializer(const std::vector<CInstance*>& instances);

    // Always true.
    bool WriteInstance(IBuffer* buffer, CInstance* instance);
    // False only when a nested write failed (too deep).
    bool WriteValue(IBuffer* buffer, ZQObjectBase* root, const RValue& value);

    // The steps, for callers that share one writer over many records.
    bool WriteInstance(RollbackByteWriter& out, CInstance* instance);
    bool WriteValue(RollbackByteWriter& out, ZQObjectBase* root, const RValue& value, int32_t depth);
    bool WriteObject(RollbackByteWriter& out, ZQObjectBase* root, const RValue& value, int32_t depth);
    // True when the block is complete (root or existing); false when the
    // object is new and its content must follow.
    bool WriteReference(RollbackByteWriter& out, ZQObjectBase* root, ZQObjectBase* object);
    // Writes the variables sorted by slot; *count gets the number collected.
    bool WriteVariables(RollbackByteWriter& out, ZQObjectBase* root, SlotMap* map, int32_t* count, int32_t depth);
    bool WriteCurveChannel(RollbackByteWriter& out, const CAnimCurveChannel* channel);
    bool WriteCurvePoint(RollbackByteWriter& out, const CCurvePoint* point);

private:
    static constexpr uint32_t kShortName = 16;
    struct Name {
        const char* text = nullptr;
        uint32_t bytes = 0; // with the NUL; 0 when not measured
        int32_t slot = 0;
        // A short name and its NUL, padded with zeros, so that it can be
        // copied as one fixed block.
        char padded[kShortName] = {};
    };
    static constexpr uint32_t kRecentNames = 64;
    // The name of a slot: a state names the same few variables once per
    // instance, so the last name of each of a few places answers first,
    // then the names this serializer has looked up.
    const Name& NameOf(int32_t slot)
    {
        const Name& recent = recentNames_[static_cast<uint32_t>(slot) % kRecentNames];
        if (recent.text != nullptr && recent.slot == slot) return recent;
        return NameOfSlow(slot);
    }
    const Name& NameOfSlow(int32_t slot);
    // The position of an instance id in the saved list, or -1.
    int32_t PositionOf(int32_t id);
    // The members of the last map written whose members were all plain
    // numbers with names: the cells they sat in, in slot order, and the
    // bytes they were written as. Instances of one object have the same
    // members in the same cells, so most maps of a state are written by
    // checking their cells against it and copying its bytes with the
    // numbers in place. False (nothing written) when the map differs.
    bool WriteAsLastNumbers(RollbackByteWriter& out, SlotMap* map, int32_t* count);
    void RememberNumbers(SlotMap* map, const std::vector<std::pair<int32_t, int32_t>>& sorted);
    struct NumberCell {
        int32_t cell = 0;
        int32_t slot = 0;
        uint32_t at = 0; // of the number in the bytes
    };
    struct NumberLayout {
        int32_t capacity = 0; // 0: nothing remembered
        std::vector<NumberCell> cells;
        std::vector<uint8_t> bytes;
    };

    int32_t nextRefId_ = 0;
    std::unordered_map<const ZQObjectBase*, int32_t> refIds_;
    // The saved ids in list order; sorted (id, position) pairs are made
    // from them when the first reference needs one.
    std::vector<int32_t> instanceIds_;
    std::vector<std::pair<int32_t, int32_t>> instancePositions_;
    std::vector<Name> scriptNames_;  // by slot - VariableSlot_FirstScript
    std::vector<Name> builtInNames_; // by slot
    Name otherName_;
    Name recentNames_[kRecentNames];
    NumberLayout lastNumbers_;
    // One list of (slot, cell index) per nesting depth, reused by every map
    // walked at that depth; a deque, so deeper lists can be added while a
    // shallower one is walked.
    std::deque<std::vector<std::pair<int32_t, int32_t>>> variableScratch_;
};
