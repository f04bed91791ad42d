#pragma once
// The gesture module's own types: touch tracks, the recognisers that follow
// a contact (or a pair of tracks) from frame to frame, and what the
// recognisers ask of the module (contacts, distances, queuing events,
// appending the recogniser that takes over). Only the gesture sources and
// their tests include this.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t TouchTrack_RingSize = 64;

struct TouchSample {
    int64_t time; // microseconds
    int32_t x, y; // window pixels
    float inchX, inchY;
};

// The samples of one touching device, newest at head - 1. At most 63 are
// held: adding at a full ring drops the oldest.
struct TouchTrack {
    int32_t device = 0;
    int32_t id = 0;
    TouchSample start{};
    TouchSample ring[TouchTrack_RingSize]{};
    int32_t head = 0;
    int32_t tail = 0;
    bool finished = false;
    int64_t finishedTime = 0;

    void Add(const TouchSample& sample);
    int32_t Count() const { return (head - tail + TouchTrack_RingSize) % TouchTrack_RingSize; }
    // The index steps back from i, wrapping.
    static int32_t Before(int32_t i) { return (i + TouchTrack_RingSize - 1) % TouchTrack_RingSize; }
    const TouchSample& Latest() const { return ring[Before(head)]; }
    // The sample before the latest; false when there is none.
    bool Previous(TouchSample* out) const;
};

struct GesturePoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const GesturePoint&) const = default;
};

// Recogniser kinds.
enum GestureKind : int32_t {
    GestureKind_Unknown = 0,
    GestureKind_Tap = 1,
    GestureKind_DoubleTap = 2,
    GestureKind_Drag = 3,
    GestureKind_Pinch = 4,
    GestureKind_Rotate = 5,
};

// Gesture event kinds (event type 13 subtype k for the instances under the
// gesture, 64 + k for every instance with the global event).
enum GestureEventKind : int32_t {
    GestureEvent_Tap = 0,
    GestureEvent_DoubleTap = 1,
    GestureEvent_DragStart = 2,
    GestureEvent_Dragging = 3,
    GestureEvent_DragEnd = 4,
    GestureEvent_Flick = 5,
    GestureEvent_PinchStart = 6,
    GestureEvent_PinchIn = 7,
    GestureEvent_PinchOut = 8,
    GestureEvent_PinchEnd = 9,
    GestureEvent_RotateStart = 10,
    GestureEvent_Rotating = 11,
    GestureEvent_RotateEnd = 12,
};
constexpr int32_t GestureEvent_KindCount = 13;
constexpr int32_t GestureEvent_Global = 64;
constexpr int32_t GestureState_Finished = -1;

class CGesture {
public:
    CGesture(int32_t kind, int64_t now);
    virtual ~CGesture() = default;
    CGesture(const CGesture&) = delete;
    CGesture& operator=(const CGesture&) = delete;

    virtual void Update(int64_t now) = 0;
    virtual bool OwnsDevice(int32_t device) const = 0;
    virtual bool UsesTrack(int32_t trackId) const = 0;
    virtual int32_t FingerCount() const = 0;

    int32_t id;
    int32_t kind;
    std::vector<int32_t> targets; // instance ids
    int32_t state = 0;
    int64_t stateTime;
    int64_t lastUpdateTime;
};

class CSingleFingerGesture : public CGesture {
public:
    CSingleFingerGesture(int32_t kind, int64_t now, int32_t device, GesturePoint start, GesturePoint current,
                         int32_t startView);

    bool OwnsDevice(int32_t d) const override { return d == device; }
    bool UsesTrack(int32_t) const override { return false; }
    int32_t FingerCount() const override { return 1; }

    // Follows the contact while it touches: previous and current position,
    // the movement of the frame, its speed, and the view under the contact.
    virtual void UpdatePosition(int64_t now);
    // The event map of a one-finger event at a point, with the previous
    // point; the caller adds the kind's own key.
    int MakeEventMap(GesturePoint at, GesturePoint previous) const;

    int32_t device;
    int32_t startView;
    GesturePoint current, previous, start;
    GesturePoint movement;
    float speed = 0.0f; // inches per second

protected:
    // Neither held long enough nor moved far enough to be a drag yet.
    bool StillUndecided(int64_t now) const;
};

class CGestureUnknown final : public CSingleFingerGesture {
public:
    using CSingleFingerGesture::CSingleFingerGesture;
    void Update(int64_t now) override;
};

class CGestureTap final : public CSingleFingerGesture {
public:
    using CSingleFingerGesture::CSingleFingerGesture;
    void Update(int64_t now) override;
    int32_t tapCount = 0;

private:
    void UpdateCounting(int64_t now);
    void UpdateNotCounting(int64_t now);
};

class CGestureDoubleTap final : public CSingleFingerGesture {
public:
    using CSingleFingerGesture::CSingleFingerGesture;
    void Update(int64_t now) override;
};

class CGestureDrag final : public CSingleFingerGesture {
public:
    using CSingleFingerGesture::CSingleFingerGesture;
    void Update(int64_t now) override;
};

// Pinch and rotate follow two tracks by id.
class CTwoFingerGesture : public CGesture {
public:
    CTwoFingerGesture(int32_t kind, int64_t now, int32_t firstTrack, int32_t secondTrack);
    bool OwnsDevice(int32_t d) const override;
    bool UsesTrack(int32_t t) const override { return t == first || t == second; }
    int32_t FingerCount() const override { return 2; }

    int32_t first, second;
    float centreX = 0.0f, centreY = 0.0f; // midpoint or pivot, window pixels
    int32_t startView = -1;

protected:
    // Both tracks, or false when either is missing or finished.
    bool Tracks(const TouchTrack** a, const TouchTrack** b) const;
    // Queues an event with both contacts and the centre; names are the
    // centre's keys ("midpoint" or "pivot") and the two values' keys.
    void Queue(int32_t eventKind, const char* centre, const char* firstKey, double firstValue,
               const char* secondKey, double secondValue);
    // The state-0 work both share: centre, targets under it, view.
    void Begin(const TouchTrack& a, const TouchTrack& b, const int32_t* subkinds, int32_t count);
};

class CGesturePinch final : public CTwoFingerGesture {
public:
    using CTwoFingerGesture::CTwoFingerGesture;
    void Update(int64_t now) override;
    float startDistance = 0.0f, previousDistance = 0.0f; // inches
};

class CGestureRotate final : public CTwoFingerGesture {
public:
    using CTwoFingerGesture::CTwoFingerGesture;
    void Update(int64_t now) override;
    float startAngle = 0.0f, previousAngle = 0.0f, totalAngle = 0.0f; // radians
};

// ---- what the recognisers use of the module ---------------------------------------------

// Device d's primary contact is down / its window position.
bool Gesture_Touching(int32_t device);
GesturePoint Gesture_Position(int32_t device);
// A pixel vector's length in inches (each axis by the screen's dots per inch).
float Gesture_InchLength(float dx, float dy);
// The angle of the vector from a to b in inches: arccos(dy / length),
// 2 pi minus that when dx < 0; false when the length is 0.
bool Gesture_Angle(const TouchSample& a, const TouchSample& b, float* theta);
// An angle difference brought into -pi..pi.
float Gesture_WrapAngle(float change);
// The recogniser is appended and updated later in the same pass.
void Gesture_Append(std::unique_ptr<CGesture> gesture);
// A new recogniser id.
int32_t Gesture_NextId();
const TouchTrack* Gesture_FindTrack(int32_t id);
// Instances under the window point (x, y) whose object has event (13, k),
// into the list; adding keeps the list and appends only ids not in it.
void Gesture_TargetsAt(int32_t subkind, float x, float y, std::vector<int32_t>& list, bool adding);
// Queues an event with its map and a copy of the targets.
void Gesture_Queue(int32_t eventKind, int map, const std::vector<int32_t>& targets);

// ---- tests -----------------------------------------------------------------------------

// The events queued by the last update, until the next one.
struct GestureQueuedEvent {
    int32_t kind;
    int map;
    std::vector<int32_t> targets;
};
const std::vector<GestureQueuedEvent>& Gesture_QueuedEvents();
// The recognisers and tracks alive now.
const std::vector<std::unique_ptr<CGesture>>& Gesture_Recognisers();
int32_t Gesture_TrackCount();
