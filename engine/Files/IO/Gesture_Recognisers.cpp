// The recognisers. Each follows its contact (or pair of tracks) and, when it
// knows more, queues an event or hands over to the recogniser that follows
// it: unclassified -> tap or drag, tap -> double tap and drag, double tap ->
// drag, until one finishes.

#include "engine/Files/IO/Gesture_Recognisers.h"

#include <cmath>
#include <cstdio>

#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/Gesture.h"
#include "engine/Files/Window/Window_Mouse.h"

namespace {

// Turns touch contacts and tracks into queued gesture events, each with a map of positions in
// room, window and GUI units and a list of target instances. A one-finger recogniser refreshes its
// position first in each update and then decides from it whether to wait, report, or append a
// successor. A two-finger recogniser looks its tracks up by id in each update, announces a start,
// reports changes, and ends when either track is gone or finished. Progress is kept in state and
// stateTime, and a recogniser that is done only marks itself with GestureState_Finished.
constexpr float kRadiansToDegrees = 57.295776f;

// Divides in double and narrows afterwards, so a large microsecond count is not rounded before the
// division; 16000 becomes 0.016.
float SecondsOf(int64_t us) { return static_cast<float>(static_cast<double>(us) / 1000000.0); }

float InchLength(GesturePoint v) { return Gesture_InchLength(static_cast<float>(v.x), static_cast<float>(v.y)); }

float InchDistance(GesturePoint a, GesturePoint b) { return InchLength(GesturePoint{b.x - a.x, b.y - a.y}); }

void Add(int map, const char* key, double value) { DsMap_TryAddReal(map, key, value); }

// A window point in the room through the view recorded at the start, or
// through whichever view holds it when none was.
void ToRoom(int32_t view, float x, float y, float* rx, float* ry)
{
    // The conversions take whole pixels, so a fractional centre such as 200.5 is converted as 200,
    // while the raw keys keep the fraction.
    const auto ix = static_cast<int32_t>(x);
    const auto iy = static_cast<int32_t>(y);
    *rx = x;
    *ry = y;
    // The outputs already hold the window point, so that is what remains if neither conversion
    // writes them.
    if (view < 0 || !Window_DeviceToView(view, ix, iy, rx, ry)) Window_DeviceToRoom(ix, iy, rx, ry);
}

void ToGUI(float x, float y, float* gx, float* gy)
{
    Window_DeviceToGUI(static_cast<int32_t>(x), static_cast<int32_t>(y), gx, gy);
}

// posX/rawposX/guiposX and their Y forms of one point, with a suffix.
void AddPosition(int map, int32_t view, float x, float y, const char* suffix)
{
    float rx = 0.0f, ry = 0.0f, gx = 0.0f, gy = 0.0f;
    ToRoom(view, x, y, &rx, &ry);
    ToGUI(x, y, &gx, &gy);
    char key[32];
    const struct {
        const char* name;
        double value;
    } fields[] = {{"posX", rx}, {"posY", ry}, {"rawposX", x}, {"rawposY", y}, {"guiposX", gx}, {"guiposY", gy}};
    for (const auto& field : fields) {
        // With suffix "1" the keys become "posX1", "rawposX1" and so on. The buffer must stay
        // larger than the longest name plus suffix, since snprintf would cut a longer key short.
        std::snprintf(key, sizeof(key), "%s%s", field.name, suffix);
        Add(map, key, field.value);
    }
}

} // namespace

// ---- tracks ----------------------------------------------------------------------------

void TouchTrack::Add(const TouchSample& sample)
{
    // One slot is always given up so that head == tail can only mean empty. With head 63 and tail
    // 0, the sample goes to slot 63, head wraps to 0 and meets tail, and tail moves to 1: slot 0
    // is dropped and Count() gives 63.
    ring[head] = sample;
    head = (head + 1) % TouchTrack_RingSize;
    if (head == tail) tail = (tail + 1) % TouchTrack_RingSize;
}

bool TouchTrack::Previous(TouchSample* out) const
{
    // On false, out is left untouched, so a caller must test the result before reading it.
    if (Count() < 2) return false;
    *out = ring[Before(Before(head))];
    return true;
}

// ---- the base classes ------------------------------------------------------------------

CGesture::CGesture(int32_t kindIn, int64_t now) : id(Gesture_NextId()), kind(kindIn), stateTime(now), lastUpdateTime(now)
{
}

// previous and movement stay (0, 0) until the first UpdatePosition that finds the device touching.
CSingleFingerGesture::CSingleFingerGesture(int32_t kindIn, int64_t now, int32_t deviceIn, GesturePoint startIn,
                                           GesturePoint currentIn, int32_t startViewIn)
    : CGesture(kindIn, now), device(deviceIn), startView(startViewIn), current(currentIn), start(startIn)
{
}

// Every one-finger Update calls this before anything else, because the decisions that follow read
// current, previous and movement.
void CSingleFingerGesture::UpdatePosition(int64_t now)
{
    // After release all fields keep their last touching values. Taps rely on this for the release
    // position, and a drag for the last movement that decides a flick.
    if (!Gesture_Touching(device)) return;
    previous = current;
    current = Gesture_Position(device);
    movement = GesturePoint{current.x - previous.x, current.y - previous.y};
    // An update with no time elapsed keeps the earlier speed instead of dividing by zero.
    if (now > lastUpdateTime) speed = InchLength(movement) / SecondsOf(now - lastUpdateTime);
    // The first view found is kept for the gesture's life; while none is found the lookup is
    // repeated on each touching update.
    if (startView == -1) startView = Window_ViewAtDevicePoint(current.x, current.y);
}

// Time runs from stateTime, so whoever enters a new touching phase must reset it. Both limits are
// inclusive: a contact exactly at dragTime is still undecided. A long hold without movement also
// ends the indecision, and so counts as a drag.
bool CSingleFingerGesture::StillUndecided(int64_t now) const
{
    const GestureSettings& settings = Gesture_Settings();
    return now - stateTime <= settings.dragTime && InchLength(movement) <= settings.dragDistance;
}

// All three points are converted through startView, so the differences are taken within one view
// even when the contact has wandered over another. With a view showing two room units per window
// pixel, a move of 10 pixels gives rawdiffX 10 and diffX 20.
int CSingleFingerGesture::MakeEventMap(GesturePoint at, GesturePoint prev) const
{
    const int map = CreateDsMap(0);
    // A failed creation is passed on as the negative id, before any key is written.
    if (map < 0) return map;
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    const float px = static_cast<float>(prev.x), py = static_cast<float>(prev.y);
    const float sx = static_cast<float>(start.x), sy = static_cast<float>(start.y);
    float rx = 0, ry = 0, rpx = 0, rpy = 0, rsx = 0, rsy = 0;
    float gx = 0, gy = 0, gpx = 0, gpy = 0, gsx = 0, gsy = 0;
    ToRoom(startView, x, y, &rx, &ry);
    ToRoom(startView, px, py, &rpx, &rpy);
    ToRoom(startView, sx, sy, &rsx, &rsy);
    ToGUI(x, y, &gx, &gy);
    ToGUI(px, py, &gpx, &gpy);
    ToGUI(sx, sy, &gsx, &gsy);
    Add(map, "gesture", id);
    Add(map, "touch", device);
    Add(map, "posX", rx);
    Add(map, "posY", ry);
    Add(map, "rawposX", x);
    Add(map, "rawposY", y);
    Add(map, "guiposX", gx);
    Add(map, "guiposY", gy);
    Add(map, "diffX", rx - rpx);
    Add(map, "diffY", ry - rpy);
    Add(map, "rawdiffX", x - px);
    Add(map, "rawdiffY", y - py);
    Add(map, "guidiffX", gx - gpx);
    Add(map, "guidiffY", gy - gpy);
    Add(map, "rawstartposX", sx);
    Add(map, "rawstartposY", sy);
    Add(map, "guistartposX", gsx);
    Add(map, "guistartposY", gsy);
    // Despite the key's name this is the start in room coordinates.
    Add(map, "viewstartposX", rsx);
    Add(map, "viewstartposY", rsy);
    return map;
}

namespace {

// A tap at a point with its count, to the instances under it.
void QueueTap(const CSingleFingerGesture& g, GesturePoint at, GesturePoint prev, int32_t count)
{
    // The list is local and looked up afresh for each tap, so the recogniser's own targets play no
    // part in taps.
    std::vector<int32_t> targets;
    Gesture_TargetsAt(GestureEvent_Tap, static_cast<float>(at.x), static_cast<float>(at.y), targets, false);
    const int map = g.MakeEventMap(at, prev);
    Add(map, "tapcount", count);
    Gesture_Queue(GestureEvent_Tap, map, targets);
}

// A drag that starts at the recogniser's start.
void AppendDrag(const CSingleFingerGesture& g, int64_t now)
{
    // start is passed as the current point too, so the drag begins where the finger went down and
    // not where it was when the drag was recognised.
    Gesture_Append(std::make_unique<CGestureDrag>(GestureKind_Drag, now, g.device, g.start, g.start, g.startView));
}

} // namespace

// ---- one finger ---------------------------------------------------------------------------

void CGestureUnknown::Update(int64_t now)
{
    UpdatePosition(now);
    if (Gesture_Touching(device)) {
        if (StillUndecided(now)) return;
        AppendDrag(*this, now);
    } else {
        // The tap's previous point is (0, 0), so its diff keys measure from
        // the window's corner.
        Gesture_Append(std::make_unique<CGestureTap>(GestureKind_Tap, now, device, start, current, startView));
    }
    state = GestureState_Finished;
}

// The two modes differ in when a tap is told. Counting reports each tap on release with a running
// count; not counting holds a tap back until a double tap is ruled out.
void CGestureTap::Update(int64_t now)
{
    UpdatePosition(now);
    if (Gesture_Settings().tapCount) {
        UpdateCounting(now);
    } else {
        UpdateNotCounting(now);
    }
}

// State 0 reports the first tap, state 1 waits for another touch, and state 2 follows that touch
// until it lifts or becomes a drag. Three quick taps give tapcount 1, 2 and 3, going round states
// 1 and 2 twice.
void CGestureTap::UpdateCounting(int64_t now)
{
    const GestureSettings& settings = Gesture_Settings();
    const bool touching = Gesture_Touching(device);
    switch (state) {
    case 0:
        tapCount = 1;
        QueueTap(*this, current, previous, tapCount);
        stateTime = now;
        state = 1;
        return;
    case 1:
        // The wait runs from the latest release, as stateTime is renewed with every tap. Expiry is
        // tested before the touch, so a contact first seen too late does not extend the series.
        if (now - stateTime > settings.doubleTapTime) {
            state = GestureState_Finished;
        } else if (touching) {
            // UpdatePosition has just moved current to the new touch, while start is still the
            // first contact of the series; every further tap is measured against that first point.
            if (InchDistance(start, current) < settings.doubleTapDistance) {
                state = 2;
                // StillUndecided must time the new touch, not the pause before it.
                stateTime = now;
                // Only the second touch brings in a double tap recogniser; it then follows the
                // same contact alongside this one. Third and later touches only raise the count.
                if (tapCount == 1) {
                    Gesture_Append(std::make_unique<CGestureDoubleTap>(GestureKind_DoubleTap, now, device, current,
                                                                       current, startView));
                }
            } else {
                state = GestureState_Finished;
            }
        }
        return;
    default:
        if (touching) {
            if (StillUndecided(now)) return;
            AppendDrag(*this, now);
            state = GestureState_Finished;
        } else {
            ++tapCount;
            QueueTap(*this, current, previous, tapCount);
            stateTime = now;
            state = 1;
        }
        return;
    }
}

void CGestureTap::UpdateNotCounting(int64_t now)
{
    const GestureSettings& settings = Gesture_Settings();
    if (now - stateTime > settings.doubleTapTime) {
        // No touch has come since the release, so current is still where the finger lifted.
        QueueTap(*this, current, previous, 1);
        state = GestureState_Finished;
        return;
    }
    if (!Gesture_Touching(device)) return;
    if (InchDistance(start, current) < settings.doubleTapDistance) {
        // The double tap reports both touches; no single tap of its own.
        Gesture_Append(
            std::make_unique<CGestureDoubleTap>(GestureKind_DoubleTap, now, device, current, current, startView));
    } else {
        QueueTap(*this, current, previous, 1);
    }
    state = GestureState_Finished;
}

// Created when the second touch lands, with start at that touch. A quick release makes the double
// tap; holding or moving rules it out.
void CGestureDoubleTap::Update(int64_t now)
{
    UpdatePosition(now);
    if (Gesture_Touching(device)) {
        if (StillUndecided(now)) return;
        // When counting, the tap recogniser is following this same touch in its state 2 and
        // appends the drag itself; appending here as well would start two drags.
        if (!Gesture_Settings().tapCount) {
            AppendDrag(*this, now);
            // This is the first tap, which UpdateNotCounting held back when it handed over. It is
            // queued before the drag's start event, since the appended drag is updated only later
            // in the pass.
            QueueTap(*this, start, previous, 1);
        }
    } else {
        std::vector<int32_t> targets;
        Gesture_TargetsAt(GestureEvent_DoubleTap, static_cast<float>(current.x), static_cast<float>(current.y),
                          targets, false);
        Gesture_Queue(GestureEvent_DoubleTap, MakeEventMap(current, previous), targets);
    }
    state = GestureState_Finished;
}

void CGestureDrag::Update(int64_t now)
{
    UpdatePosition(now);
    if (state == 0) {
        const float x = static_cast<float>(start.x), y = static_cast<float>(start.y);
        // Targets are gathered once, under the start point, and kept for the whole drag, so an
        // instance goes on receiving events after the finger has left it. The first call replaces
        // the list; the others add instances that have only one of the later events.
        Gesture_TargetsAt(GestureEvent_DragStart, x, y, targets, false);
        for (int32_t k : {GestureEvent_Dragging, GestureEvent_DragEnd, GestureEvent_Flick}) {
            Gesture_TargetsAt(k, x, y, targets, true);
        }
        // Passing start twice makes all the difference keys zero.
        Gesture_Queue(GestureEvent_DragStart, MakeEventMap(start, start), targets);
        state = 1;
        return;
    }
    if (Gesture_Touching(device)) {
        // A finger resting in place queues nothing, but the drag stays alive.
        if (current == previous) return;
        Gesture_Queue(GestureEvent_Dragging, MakeEventMap(current, previous), targets);
        return;
    }
    // On release, current and previous still hold the last touching movement. 30 pixels over 0.02
    // seconds is 1500 pixels per second, which at 100 dots per inch is 15 inches per second to
    // compare with flickSpeed. With no time elapsed the velocity is zero.
    const float elapsed = now > lastUpdateTime ? SecondsOf(now - lastUpdateTime) : 0.0f;
    const float vx = elapsed > 0.0f ? static_cast<float>(current.x - previous.x) / elapsed : 0.0f;
    const float vy = elapsed > 0.0f ? static_cast<float>(current.y - previous.y) / elapsed : 0.0f;
    const bool flick = Gesture_InchLength(vx, vy) > Gesture_Settings().flickSpeed;
    const int map = MakeEventMap(current, previous);
    Add(map, "isflick", flick ? 1.0 : 0.0);
    Gesture_Queue(GestureEvent_DragEnd, map, targets);
    if (flick) {
        // A flick goes to the drag's targets plus the instances under the release point; DragEnd
        // goes to the drag's targets alone.
        std::vector<int32_t> flickTargets = targets;
        Gesture_TargetsAt(GestureEvent_Flick, static_cast<float>(current.x), static_cast<float>(current.y),
                          flickTargets, true);
        Gesture_Queue(GestureEvent_Flick, MakeEventMap(current, previous), flickTargets);
    }
    state = GestureState_Finished;
}

// ---- two fingers -----------------------------------------------------------------------

CTwoFingerGesture::CTwoFingerGesture(int32_t kindIn, int64_t now, int32_t firstTrack, int32_t secondTrack)
    : CGesture(kindIn, now), first(firstTrack), second(secondTrack)
{
}

// Looks the tracks up again on each call, and a missing one simply matches no device. A finished
// track that can still be found does count here, unlike in Tracks.
bool CTwoFingerGesture::OwnsDevice(int32_t d) const
{
    const TouchTrack* a = Gesture_FindTrack(first);
    const TouchTrack* b = Gesture_FindTrack(second);
    return (a != nullptr && a->device == d) || (b != nullptr && b->device == d);
}

bool CTwoFingerGesture::Tracks(const TouchTrack** a, const TouchTrack** b) const
{
    *a = Gesture_FindTrack(first);
    *b = Gesture_FindTrack(second);
    // The pointers are written even when the result is false and may then be null, so callers must
    // check the result before using them.
    return *a != nullptr && *b != nullptr && !(*a)->finished && !(*b)->finished;
}

void CTwoFingerGesture::Begin(const TouchTrack& a, const TouchTrack& b, const int32_t* subkinds, int32_t count)
{
    // The centre is set here only and does not follow the fingers, so later events report the same
    // point. Contacts at (100, 200) and (300, 240) give (200, 220).
    centreX = (static_cast<float>(a.Latest().x) + static_cast<float>(b.Latest().x)) * 0.5f;
    centreY = (static_cast<float>(a.Latest().y) + static_cast<float>(b.Latest().y)) * 0.5f;
    // The first subkind replaces the list and the rest add to it, so an instance with several of
    // the events is listed once.
    for (int32_t i = 0; i < count; ++i) Gesture_TargetsAt(subkinds[i], centreX, centreY, targets, i > 0);
    startView = Window_ViewAtDevicePoint(static_cast<int32_t>(centreX), static_cast<int32_t>(centreY));
}

void CTwoFingerGesture::Queue(int32_t eventKind, const char* centre, const char* firstKey, double firstValue,
                              const char* secondKey, double secondValue)
{
    const int map = CreateDsMap(0);
    // Either track may be gone when an end event is queued. Its device is then given as -1 and its
    // window position as (0, 0), so the map has the same keys in every case.
    const TouchTrack* a = Gesture_FindTrack(first);
    const TouchTrack* b = Gesture_FindTrack(second);
    Add(map, "gesture", id);
    Add(map, "touch1", a != nullptr ? a->device : -1);
    Add(map, "touch2", b != nullptr ? b->device : -1);
    const TouchSample none{};
    const TouchSample& p1 = a != nullptr ? a->Latest() : none;
    const TouchSample& p2 = b != nullptr ? b->Latest() : none;
    AddPosition(map, startView, static_cast<float>(p1.x), static_cast<float>(p1.y), "1");
    AddPosition(map, startView, static_cast<float>(p2.x), static_cast<float>(p2.y), "2");
    float rx = 0, ry = 0, gx = 0, gy = 0;
    ToRoom(startView, centreX, centreY, &rx, &ry);
    ToGUI(centreX, centreY, &gx, &gy);
    char key[32];
    const struct {
        const char* prefix;
        const char* axis;
        double value;
    } fields[] = {{"", "X", rx},    {"", "Y", ry},    {"raw", "X", centreX},
                  {"raw", "Y", centreY}, {"gui", "X", gx}, {"gui", "Y", gy}};
    for (const auto& field : fields) {
        // Room keys have no prefix: "midpoint" gives "midpointX", "rawmidpointX" and
        // "guimidpointX", and "pivot" works alike.
        std::snprintf(key, sizeof(key), "%s%s%s", field.prefix, centre, field.axis);
        Add(map, key, field.value);
    }
    Add(map, firstKey, firstValue);
    Add(map, secondKey, secondValue);
    Gesture_Queue(eventKind, map, targets);
}

void CGesturePinch::Update(int64_t)
{
    const TouchTrack* a = nullptr;
    const TouchTrack* b = nullptr;
    const bool both = Tracks(&a, &b);
    if (state == 0 && both) {
        static const int32_t kSubkinds[] = {GestureEvent_PinchIn, GestureEvent_PinchOut, GestureEvent_PinchStart,
                                            GestureEvent_PinchEnd};
        Begin(*a, *b, kSubkinds, 4);
        const TouchSample& p = a->Latest();
        const TouchSample& q = b->Latest();
        startDistance = previousDistance = Gesture_InchLength(static_cast<float>(q.x - p.x), static_cast<float>(q.y - p.y));
        Queue(GestureEvent_PinchStart, "midpoint", "relativescale", 1.0, "absolutescale", 1.0);
        state = 1;
        return;
    }
    if (!both) {
        Queue(GestureEvent_PinchEnd, "midpoint", "relativescale", 1.0, "absolutescale", 1.0);
        state = GestureState_Finished;
        return;
    }
    TouchSample before{};
    // Compares the two newest samples of the track; with fewer than two the finger counts as
    // unmoved.
    const bool aMoved = a->Previous(&before) && (before.x != a->Latest().x || before.y != a->Latest().y);
    const bool bMoved = b->Previous(&before) && (before.x != b->Latest().x || before.y != b->Latest().y);
    if (!aMoved && !bMoved) return;
    const TouchSample& p = a->Latest();
    const TouchSample& q = b->Latest();
    const float d = Gesture_InchLength(static_cast<float>(q.x - p.x), static_cast<float>(q.y - p.y));
    if (!(previousDistance > 0.0f)) return;
    // relative compares with the last measured distance, absolute with the one at the start. From
    // 2 inches to 3 gives 1.5 and 1.5; then closing to 2.4 gives 0.8 and 1.2, a pinch in although
    // the fingers are still wider apart than at first.
    const float relative = d / previousDistance;
    const float absolute = startDistance > 0.0f ? d / startDistance : 1.0f;
    previousDistance = d;
    // An unchanged distance gives exactly 1 and queues nothing, so fingers moving in parallel, or
    // samples already handled, raise no event.
    if (relative > 1.0f) {
        Queue(GestureEvent_PinchOut, "midpoint", "relativescale", relative, "absolutescale", absolute);
    } else if (relative < 1.0f) {
        Queue(GestureEvent_PinchIn, "midpoint", "relativescale", relative, "absolutescale", absolute);
    }
}

void CGestureRotate::Update(int64_t)
{
    const TouchTrack* a = nullptr;
    const TouchTrack* b = nullptr;
    const bool both = Tracks(&a, &b);
    float theta = 0.0f;
    // The test of both comes first because the tracks may be null otherwise.
    const bool hasAngle = both && Gesture_Angle(a->Latest(), b->Latest(), &theta);
    if (state == 0 && both) {
        static const int32_t kSubkinds[] = {GestureEvent_Rotating, GestureEvent_RotateStart, GestureEvent_RotateEnd};
        Begin(*a, *b, kSubkinds, 3);
        startAngle = previousAngle = hasAngle ? theta : 0.0f;
        totalAngle = 0.0f;
        Queue(GestureEvent_RotateStart, "pivot", "relativeangle", 0.0, "absoluteangle", 0.0);
        state = 1;
        return;
    }
    if (!both) {
        // The end event carries the whole turn so far, with no further change of its own.
        Queue(GestureEvent_RotateEnd, "pivot", "relativeangle", 0.0, "absoluteangle", totalAngle * kRadiansToDegrees);
        state = GestureState_Finished;
        return;
    }
    // Contacts at the same point have no direction; the last known angle is kept until they part.
    if (!hasAngle || theta == previousAngle) return;
    // Crossing the 0 / 2 pi seam would otherwise look like almost a full turn back. From 6.2 to
    // 0.1 the difference is -6.1, which wraps to about 0.183, or 10.5 degrees.
    const float change = Gesture_WrapAngle(theta - previousAngle);
    // The sum itself is not wrapped, so two full turns report 720 degrees.
    totalAngle += change;
    previousAngle = theta;
    Queue(GestureEvent_Rotating, "pivot", "relativeangle", change * kRadiansToDegrees, "absoluteangle",
          totalAngle * kRadiansToDegrees);
}
