#pragma once
// The instance record: an object instance placed in a room. It is a collected
// object of kind 1 whose prototype is the shared instance prototype
// ("[[Instance]]"), so its script variables are ordinary members, plus a
// fixed record of built-in state: position and motion, sprite and image
// state, bounding box, alarms, path and timeline state, layer and flags.
//
// Life: the instance system creates instances and keeps them reachable
// through the root container; the collector destroys them once unreachable
// (Free on the main thread, or ClearWeakRefs on the main thread followed by
// ThreadFree on the collector thread), and InstanceMap_DeleteAll destroys
// what is left at game end. Everything the instance is attached to outside
// itself (the global indexes, its object's lists, the collision tree, the
// physics body, skeleton states, the root container) is released once, on the
// main thread, by whichever of ClearWeakRefs and the destructor runs first;
// after that the destructor touches nothing but the record's own memory, so
// it is safe on the collector thread.

#include <cstdint>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Object/Instance_Links.h"
#include "engine/Files/Object/RTree.h"

class CCode;
class CObject;
class CPhysicsObject;
class CRoom;
class CSprite;
class CSkeletonInstance;
struct ObjectInstanceNode;

// Instance flag bits (m_Instflags).
constexpr uint32_t INSTANCE_FLAG_REMOVED = 1u << 0;
constexpr uint32_t INSTANCE_FLAG_DEACTIVATED = 1u << 1;
constexpr uint32_t INSTANCE_FLAG_CREATED = 1u << 2;
constexpr uint32_t INSTANCE_FLAG_BBOX_DIRTY = 1u << 3;
constexpr uint32_t INSTANCE_FLAG_VISIBLE = 1u << 4;
constexpr uint32_t INSTANCE_FLAG_SOLID = 1u << 5;
constexpr uint32_t INSTANCE_FLAG_PERSISTENT = 1u << 6;
constexpr uint32_t INSTANCE_FLAG_DESTROY_RUNNING = 1u << 7;
constexpr uint32_t INSTANCE_FLAG_CREATION_SKIPPED = 1u << 8; // the room start's creation walk only clears it
constexpr uint32_t INSTANCE_FLAG_ON_LAYER = 1u << 10;
constexpr uint32_t INSTANCE_FLAG_TIMELINE_RUNNING = 1u << 11;
constexpr uint32_t INSTANCE_FLAG_TIMELINE_LOOP = 1u << 12;
constexpr uint32_t INSTANCE_FLAG_OUTSIDE_ROOM = 1u << 13; // remembered between boundary stages
constexpr uint32_t INSTANCE_FLAG_UNTRANSFORMED = 1u << 14;
constexpr uint32_t INSTANCE_FLAG_IN_COLLISION_TREE = 1u << 15;
constexpr uint32_t INSTANCE_FLAG_IN_SEQUENCE = 1u << 17;
constexpr uint32_t INSTANCE_FLAG_OBJECT_CHANGE = 1u << 18;
constexpr uint32_t INSTANCE_FLAG_KEEP_ACTIVE = 1u << 19; // held in the room's deactivated-instance list
constexpr uint32_t INSTANCE_FLAG_DESTROYED = 1u << 20;
constexpr uint32_t INSTANCE_FLAG_MANAGED = 1u << 21;
// A deferred destruction (bit 20) that runs the Destroy event when it is carried out.
constexpr uint32_t INSTANCE_FLAG_DESTROY_EVENT_DEFERRED = 1u << 22;
constexpr uint32_t INSTANCE_FLAG_DRAWN_BY_SEQUENCE = 1u << 24;
constexpr uint32_t INSTANCE_FLAG_COLLISION_SPACE_1 = 1u << 25;
constexpr uint32_t INSTANCE_FLAG_COLLISION_SPACE_2 = 1u << 26;
// The layer flags that choose the collision space: on a layer of a UI kind
// (2 or 4), and on a layer of kind 4.
constexpr uint32_t INSTANCE_FLAG_UI_LAYER = INSTANCE_FLAG_COLLISION_SPACE_1;
constexpr uint32_t INSTANCE_FLAG_GUI_LAYER = INSTANCE_FLAG_COLLISION_SPACE_2;

// Initial flags word: bit 24 set.
constexpr uint32_t INSTANCE_FLAGS_INITIAL = 0x1000000u;

// The game's whole-pixel collision mode (a game option): positions are
// taken to whole pixels and boxes reach one unit further right and down.
bool WholePixelMode();

// Number of alarms of an instance.
constexpr int32_t INSTANCE_ALARM_COUNT = 12;

// The engine's update counter: every Update pass and every broadcast-message
// dispatch adds one. A new instance records its value, which tells instances
// created during a pass.
extern uint64_t Instance_UpdateCounter;

// Path and timeline state of an instance, made (zero-filled) on first use.
struct InstancePathState {
    int32_t i_pathindex;
    float i_pathposition;
    float i_pathpositionprevious;
    float i_pathspeed;
    float i_pathscale;
    float i_pathorientation;
    int32_t i_pathend;
    float i_pathxstart;
    float i_pathystart;
    int32_t i_timelineindex;
    float i_timelineprevposition;
    float i_timelineposition;
    float i_timelinespeed;
};
static_assert(sizeof(InstancePathState) == 52, "the path state is 52 bytes");

// What an instance without path state reads as when it is copied: no path,
// scale 1, no timeline, timeline positions and speed -1.
InstancePathState InstancePathState_Absent();

struct InstanceBBox {
    float left;
    float top;
    float right;
    float bottom;
};

// The box's edges about the instance's position for the last shape it was
// worked out for (the sprite's mask box and origin, the scales, the angle,
// the whole-pixel mode). A move alone changes none of them, so the next box
// is the same edges added to the new position, without turning the corners
// or rounding them again.
struct InstanceBBoxShape {
    const CSprite* sprite = nullptr;
    float maskLeft = 0, maskTop = 0, maskRight = 0, maskBottom = 0;
    int32_t originX = 0, originY = 0;
    float xscale = 0, yscale = 0, angle = 0;
    bool wholePixel = false;
    double left = 0, top = 0, right = 0, bottom = 0;
};

class CInstance : public ZQObjectBase {
public:
    // A new instance at (x, y) of the object with that index, listed with
    // its object. runCreateEvents is passed on to SetObjectIndex.
    CInstance(float x, float y, int32_t id, int32_t objectIndex, bool runCreateEvents);
    // An instance at the origin, without events.
    CInstance(int32_t id, int32_t objectIndex) : CInstance(0.0f, 0.0f, id, objectIndex, false) {}
    ~CInstance() override;

    // ---- collector slots ----------------------------------------------------

    // The base mark, then the driving sequence instance is queued.
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    // The base free (which releases the attachments), then the instance is
    // destroyed.
    void Free(bool keepSmallMap) override;
    // Collector thread: the deferred free, then the instance is destroyed.
    // The main thread has run ClearWeakRefs before.
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;
    // Releases the runtime attachments, then clears the weak references.
    void ClearWeakRefs() override;

    // ---- operations of the record ---------------------------------------------

    // motion_add: adds speed along direction (degrees) to hspeed and vspeed,
    // in single precision, then recomputes direction and speed.
    void AddMotion(float direction, float speed);
    // Keeps a posed skeleton for collisions while the mask sprite collides by
    // its skeleton; remakes it when the sprite's skeleton data was replaced,
    // drops it when the mask no longer collides that way. Each change marks
    // the bounding box and the collision state dirty. Returns the mask
    // skeleton, or null.
    CSkeletonInstance* RefreshSkeleton();
    // True when the mask sprite, or without a mask the instance's own sprite
    // while the instance still has a skeleton, collides by its skeleton.
    bool HasSkeletonMask();
    // i_depth of an instance; the layer system's default depth for any other
    // object (and for null).
    static float GetDepthOrDefault(const ZQObjectBase* object);
    // The flush of pending object changes: leaves the lists of the previous
    // object (when there is one) and joins those of the current object.
    void ApplyObjectChange();
    // Moves the iteration link to the tail of the with-iteration list;
    // returns whether it was on that list before.
    bool MoveToIterationListChecked();

    // ---- what the instance system offers on the record ----------------------------

    // Sets the object index and takes mask, depth, sprite, solid, visible,
    // persistent and managed from the object. A new instance is listed with
    // its object at once; a later change waits for the next flush of pending
    // object changes. runCreateEvents belongs to event dispatch, which is not
    // part of this record.
    void SetObjectIndex(int32_t objectIndex, bool runCreateEvents);
    // Computes the bounding box and enters the instance in its collision
    // space's tree when collisions concern it (restored and newly placed
    // instances).
    void CollisionAdd();
    // Takes the instance out of its collision tree (flag bit 15) and out of
    // the list of moved instances.
    void CollisionRemove();
    // After a change of position or shape: lists the instance for the next
    // refresh of the trees (Collision_UpdateDirty) when collisions concern it.
    void CollisionMarkDirty();
    // Whether the instance's shape meets a point, the ellipse inside a box,
    // a segment or a rectangle; the bounding box decides first, and a
    // precise test asks the sprite's collision shape (Instance_Collision.cpp).
    bool CollisionPoint(float x, float y, bool precise);
    bool CollisionEllipse(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionLine(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionRectangle(float x1, float y1, float x2, float y2, bool precise);
    // Whether two instances overlap (always precise); never for the same
    // instance or a removed or destroyed one. refreshBoxes recomputes boxes
    // that are out of date first.
    bool CollidesWith(CInstance* other, bool refreshBoxes = true);
    // Direction and speed from hspeed and vspeed (each snapped to a whole
    // number within 1e-4); marks the bounding box and collision state dirty.
    void UpdateDirectionAndSpeed();
    // hspeed and vspeed from direction and speed (snapped the same way);
    // marks the bounding box and collision state dirty.
    void UpdateHVSpeed();
    // Flag bit 14 set exactly when both scales are 1, the angle 0, the blend
    // colour 0xFFFFFF and the alpha 1.
    void UpdateUntransformedFlag();
    // Moves the iteration link to the tail of the with-iteration list.
    void MoveToIterationList();
    // Keeps the skeleton only while the sprite is a skeleton sprite; returns
    // whether one remains.
    bool ReleaseStaleSkeleton();
    // The instance's posed skeleton: made on first use while its sprite is a
    // skeleton sprite with skeleton data (and made again when that data was
    // replaced); null otherwise.
    CSkeletonInstance* GetSkeleton();
    // The posed skeleton the instance collides by (its mask's, else its
    // own), or null when it does not collide by a skeleton.
    CSkeletonInstance* CollisionSkeleton();
    // Whether CollisionSkeleton could give anything but null, or change
    // anything, for the sprite the box comes from (the mask, else the own
    // sprite; not null): with a mask only one that collides by its skeleton;
    // without one only a skeleton sprite or a skeleton still held (which
    // the lookup would drop). Most instances are of neither and skip it.
    bool MayCollideBySkeleton(const CSprite* sprite) const;
    // Tears down and deletes the physics record (nothing when there is none).
    void ReleasePhysicsObject();
    // Gives a new instance of an object that uses physics its body in the
    // room's physics world, from the object's physics settings (nothing when
    // either is missing).
    static void CreatePhysicsBody(CInstance* instance, CRoom* room);

    // Clears the deactivated flag; an instance held in the room's
    // deactivated list waits for the next flush (Instance_State.cpp).
    void Activate();
    // Sets the deactivated flag; unless it is held in the deactivated list
    // already, the instance waits for the next flush.
    void Deactivate();
    // Destroys the instance once: Destroy then Clean Up events, then the
    // removed flag; it leaves its room's lists when the room purges them.
    void DestroyWithEvents();

    // Alarm i (0 .. 11); -1 for any other index.
    int32_t GetAlarm(int32_t index) const;
    // Sets alarm i (0 .. 11); other indices are ignored.
    void SetAlarm(int32_t index, int32_t value);

    // Sets x and y; unless both are unchanged (and there is no skeleton), the
    // bounding box and the collision state become dirty.
    void SetPosition(float x, float y);
    // Set the field; on a change the untransformed flag is refreshed and the
    // bounding box and collision state become dirty. A NaN angle is reported
    // ("Attempting to set image angle to NaN") and not stored.
    void SetImageXScale(float value);
    void SetImageYScale(float value);
    void SetImageAngle(float value);
    // On a change: stores the mask, flag bit 3, collision state dirty.
    void SetMaskIndex(int32_t index);
    // On a change: drops the skeleton, stores the sprite, flag bit 3,
    // collision state dirty.
    void SetSpriteIndex(int32_t index);
    // Path position (previous position) clamped to 0 .. 1 (NaN reads as 0),
    // making the path state when missing.
    void SetPathPosition(float value);
    void SetPathPositionPrevious(float value);

    // Direction wrapped into [0, 360) (NaN is stored as it is), then hspeed
    // and vspeed from it.
    void SetDirection(float degrees);
    // Speed, then hspeed and vspeed from it.
    void SetSpeed(float speed);
    // hspeed or vspeed, then direction and speed from them.
    void SetHSpeed(float value);
    void SetVSpeed(float value);
    // The timeline block's position and previous-step position (the block is
    // made when missing).
    void SetTimelinePosition(float value);
    void SetTimelinePrevious(float value);
    // Sets or clears the deactivated flag directly (no pending change);
    // reactivation marks the collision state dirty.
    void SetDeactivatedFlag(bool deactivated);
    // image_index, re-fitted into the sprite's frames when the frame count
    // changed since it was last read; image_number: the sprite's frame count
    // (0 without a sprite).
    float GetImageIndex();
    int32_t GetImageNumber() const;
    // Becomes an instance of another object: takes sprite, mask, solid,
    // visible and persistent from it and moves to its lists at the next
    // flush (flag bit 18 until then); the physics body is remade from the
    // new object in the current room.
    void ChangeObject(int32_t objectIndex);
    // Copies the whole state of another instance: position, motion, image,
    // flags (but not its list and tree membership), alarms, path and
    // timeline state (a copy of its own), layer and depth, and every
    // variable. The id is copied only when withId; the object changes
    // through ChangeObject. Lists, map entries, skeletons and the physics
    // body stay this instance's own.
    void CopyFrom(const CInstance* source, bool withId);
    // Leaves the instance map and its object's instance lists.
    void Detach();
    // One step along the instance's path with the path's end action; true
    // when an end of the path was reached in this step.
    bool AdvancePath();
    // The bounding box from mask (else sprite), scales, angle and position
    // when it is marked out of date (flag bit 3), or always when forced.
    // Returns true when the box now is the kept shape (m_BBoxShape) placed
    // at the position, found without asking for a skeleton: until anything
    // else of the instance changes, a move alone then takes ShiftBoundingBox.
    // The up-to-date check is in line: most asks find the box current.
    bool ComputeBoundingBox(bool force = false)
    {
        if (!force && (m_Instflags & INSTANCE_FLAG_BBOX_DIRTY) == 0) return false;
        return RecomputeBoundingBox();
    }
    // What ComputeBoundingBox(true) gives after a move alone, right after a
    // ComputeBoundingBox that returned true: the kept shape at the position.
    void ShiftBoundingBox();

    // The path state, made when missing: no path (index -1, scale 1), no
    // timeline (index -1, speed 1), positions 0.
    InstancePathState* EnsurePathState();
    // A copy of the path state, or InstancePathState_Absent() without one.
    InstancePathState GetPathStateOrAbsent() const;

    // Neither removed, deactivated nor destroyed.
    bool IsLive() const
    {
        return (m_Instflags & (INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_DESTROYED)) == 0;
    }
    // Neither removed nor destroyed (lookups by id ignore deactivation).
    bool IsPresent() const { return (m_Instflags & (INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED)) == 0; }
    // True once the runtime attachments have been released.
    bool IsForgotten() const { return m_Forgotten; }
    // The object whose instance lists hold the instance, or null.
    CObject* ListedObject() const { return m_pListedObject; }

    // ---- the record -------------------------------------------------------------

    uint64_t m_CreationCounter = 0;               // Instance_UpdateCounter at creation
    CObject* m_pObject = nullptr;                 // the object definition
    CPhysicsObject* m_pPhysicsObject = nullptr;   // body in the room's physics world
    CSkeletonInstance* m_pSkeleton = nullptr;     // animation state of a skeleton sprite
    CSkeletonInstance* m_pMaskSkeleton = nullptr; // posed copy for skeleton collisions
    ZQObjectBase* m_pSequenceInstance = nullptr;  // the sequence instance driving this one
    uint32_t m_Instflags = INSTANCE_FLAGS_INITIAL;
    int32_t m_ID;          // instance id (100000 and above)
    int32_t i_objectindex; // object index
    int32_t i_spriteindex = -1;
    float i_sequencePos = 0.0f;
    float i_lastSequencePos = 0.0f;
    float i_sequenceDir = 1.0f;
    float i_imageindex = 0.0f;
    float i_frameAdvance = 0.0f; // pending frame advance; reset whenever image_index is set
    float i_imagespeed = 1.0f;
    float i_imagescalex = 1.0f;
    float i_imagescaley = 1.0f;
    float i_imageangle = 0.0f;
    float i_imagealpha = 1.0f;
    uint32_t i_imageblend = 0xFFFFFF;
    float i_x = 0.0f;
    float i_y = 0.0f;
    float i_xstart = 0.0f;
    float i_ystart = 0.0f;
    float i_xprevious = 0.0f;
    float i_yprevious = 0.0f;
    float i_direction = 0.0f;
    float i_speed = 0.0f;
    float i_friction = 0.0f;
    float i_gravitydir = 270.0f;
    float i_gravity = 0.0f;
    float i_hspeed = 0.0f;
    float i_vspeed = 0.0f;
    InstanceBBox i_bbox = {0.0f, 0.0f, 0.0f, 0.0f};
    InstanceBBoxShape m_BBoxShape;
    int32_t timer[INSTANCE_ALARM_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t m_SystemWord1 = -1; // kept for the instance system
    int32_t m_SystemWord2 = -1;
    InstancePathState* pPath = nullptr;
    CCode* m_pCreationCode = nullptr;    // room creation code entries, copied with the instance
    CCode* m_pPreCreationCode = nullptr;
    CObject* m_pPrevObject = nullptr; // object being left while an object change waits for the flush
    int32_t m_LayerID = -1;
    int32_t i_maskindex = -1;
    uint16_t m_nMouseOver = 2;
    InstanceLink m_SystemLinks[2];    // the instance system's lists
    InstanceLink m_IterationLink;     // the with-iteration list
    float i_depth = 0.0f;
    float i_lastImageNumber = -1.0f;
    int32_t m_SystemWord3 = -1;
    ObjectInstanceNode* m_pObjectNodes = nullptr; // this instance's entries in object lists
    RTreeRef m_TreeRef;              // its entry in a collision tree
    int32_t m_TreeSpace = -1;        // the space whose tree holds it, -1 none
    int32_t m_CollisionDirtySlot = -1; // its place in the list of moved instances
    int64_t m_DestroyFrame = 0;      // rollback frame of a deferred destruction (flag bit 20)

private:
    // Releases everything outside the record, once (see the file comment).
    void ReleaseAttachments();
    void DestroySkeletons();
    // ComputeBoundingBox's work once the box is found out of date (or
    // forced): out of line, so that the many asks that find it current make
    // no call at all.
    bool RecomputeBoundingBox();

    CObject* m_pListedObject = nullptr; // whose instance lists hold this instance
    bool m_Constructed = false; // SetObjectIndex lists at once only while constructing
    bool m_Forgotten = false;
};
