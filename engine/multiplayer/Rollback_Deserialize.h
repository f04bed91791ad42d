#pragma once
// The reader of rollback states (the layout is in Rollback_Serialize.h):
// instance records into existing instances, and values with their object
// graphs rebuilt (back-references, the root, instance references by id or by
// position in the saved instance list, methods, structs, arrays, curves).
//
// Every count, length and reference id is checked against the bytes left
// and against what it refers to before anything is made from it: malformed
// data gets a runtime error and the read stops with false. What was made up
// to there belongs to the collector. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Value/RValue.h"

class CAnimCurve;
class CAnimCurveChannel;
class CCurvePoint;
class CInstance;
class IBuffer;
class RollbackByteReader;
class ZQObjectBase;

class RollbackDeserializer {
public:
    // Where a value read is finally stored, for instance references that
    // wait for their instance: a member of an object, an element of an
    // array (by its holder) or a method's bound self.
    struct Place {
        enum Kind : uint8_t { None, Member, Element, BoundSelf };
        Kind kind = None;
        ZQObjectBase* holder = nullptr;
        int32_t index = 0; // member slot or element index
    };

    // ids: the saved instance id list (position -> id); instance mapping is
    // on when it is not empty.
    explicit RollbackDeserializer(std::vector<int32_t> ids = {});

    // Reads one record into an existing instance; with setObject the
    // record's object index is applied, else it is read and ignored.
    bool ReadInstance(IBuffer* buffer, CInstance* instance, bool setObject);
    // One value into out (which must hold nothing), with no root.
    bool ReadValue(IBuffer* buffer, RValue* out);
    // Stores the instances that references named before they existed.
    void ResolvePendingInstances();

    bool ReadInstance(RollbackByteReader& in, CInstance* instance, bool setObject);
    // A record into an instance that belongs to no room: the object index is
    // stored as a field only, so the instance joins no object's lists.
    bool ReadDetachedInstance(RollbackByteReader& in, CInstance* instance);
    bool ReadValue(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* parent, RValue* value, const Place& place,
                   int32_t depth);

private:
    enum class ObjectMode { Ignore, Apply, FieldOnly };
    bool ReadRecord(RollbackByteReader& in, CInstance* instance, ObjectMode mode);
    bool ReadObject(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* parent, RValue* value,
                    const Place& place, int32_t depth);
    // 1 complete, 0 a new object whose content follows, -1 failed.
    int ReadReference(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* parent, RValue* value,
                      int32_t objectKind, const Place& place, int32_t depth);
    bool ReadVariables(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* object, int32_t depth);
    // index: the variable's place in its list, which keys the name cache.
    bool ReadVariable(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* object, int32_t depth,
                      int32_t index);
    // Reads the variables from first on while each is a plain number under
    // the name its place had in the last list; the index of the first one
    // left for ReadVariable.
    int32_t ReadKnownNumbers(RollbackByteReader& in, ZQObjectBase* object, int32_t first, int32_t count);
    // The slot of a variable name, remembered for its place in the list:
    // every instance of an object lists the same names.
    int32_t SlotOf(const char* name, size_t length, int32_t index);
    ZQObjectBase* CreateObject(RValue* value, int32_t objectKind, ZQObjectBase* parent);
    bool ReadCurve(RollbackByteReader& in, CAnimCurve* curve);
    bool ReadCurveChannel(RollbackByteReader& in, CAnimCurveChannel* channel);
    bool ReadCurvePoint(RollbackByteReader& in, CCurvePoint* point);
    // Report a field that runs past the end; false, or -1 for ReadReference.
    bool Truncated(RollbackByteReader& in);
    int TruncatedRef(RollbackByteReader& in);

    struct Pending {
        Place place;
        int32_t id;
        int32_t objectIndex;
    };

    std::vector<int32_t> ids_;
    std::unordered_map<int32_t, ZQObjectBase*> refs_;
    std::vector<Pending> pending_;
    struct KnownName {
        std::string name;
        int32_t slot = -1;
        // A name of at most 16 bytes with its NUL, as two words and the
        // masks of its bytes, so that it is compared a word at a time.
        bool inWords = false;
        uint64_t words[2] = {};
        uint64_t masks[2] = {};
        // The cell of the last object's member map that held the slot:
        // objects of one kind keep their members in the same cells.
        int32_t cell = 0;
    };
    // The member cell of a known name in an object's map, or null.
    static RValue* MemberOf(SlotMap* map, KnownName& known);
    std::vector<KnownName> names_;
};
