// The stages of the step that raise object events: Step events, alarms,
// timelines, and the outside-room, boundary and view events.
//
// Each stage takes a stamp from the update counter first, so an instance
// created while the stage runs waits for the next stage of its kind.

#include <algorithm>
#include <cmath>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Kinds for the stages of this file that the dispatch header does not name.
constexpr int32_t EventOther_OutsideRoom = 0;
constexpr int32_t EventOther_IntersectBoundary = 1;
// View j raises 40 + j when outside and 50 + j on the boundary, so view 3 uses 43 and 53. The two
// ranges stay apart only while there are at most ten views.
constexpr int32_t EventOther_OutsideView0 = 40;
constexpr int32_t EventOther_BoundaryView0 = 50;

// Returns the counter's value and then moves it on. With the counter at 7 the stamp is 7 and the
// counter becomes 8, so an instance whose creation counter is 8 fails the <= 7 test in TakesPart.
uint64_t TakeStamp()
{
    return Instance_UpdateCounter++;
}

// Asked at the moment of each visit rather than once up front, so an instance destroyed by an
// earlier handler of the same walk is passed over.
bool TakesPart(const CInstance* instance, uint64_t stamp)
{
    return instance->IsLive() && instance->m_CreationCounter <= stamp;
}

// Walks the instances of the objects listed for (kind, subkind): each
// object's own instances, oldest first, the next entry taken before the
// visitor runs (a handler may create instances, which join the tail; removal
// and re-listing wait for the flush).
template <typename Visit>
void WalkEventList(int32_t kind, int32_t subkind, uint64_t stamp, Visit visit)
{
    int32_t count = 0;
    const int32_t* objects = ObjectLists_Get(kind, subkind, &count);
    for (int32_t i = 0; i < count; ++i) {
        CObject* object = Object_Find(objects[i]);
        // An index in the list that finds no object is skipped, not treated as an error.
        if (object == nullptr) continue;
        ObjectInstanceNode* node = object->m_Instances.head;
        while (node != nullptr) {
            ObjectInstanceNode* next = node->next;
            CInstance* instance = node->instance;
            // The loop can reach instances that joined the tail during the walk. The stamp turns
            // them away, which also lets the walk end when each handler creates another instance.
            if (TakesPart(instance, stamp)) visit(instance);
            node = next;
        }
    }
}

// ---- timelines ---------------------------------------------------------------------------

// Runs the moments a step of the timeline passes. Every moment is looked up
// again by time after the one before it ran, since a moment may add, clear
// or delete moments of its own timeline, or the timeline itself.
void RunMoments(CInstance* instance, int32_t index, double p, double q, double v)
{
    // Fetched anew before every moment: null once the instance is no longer live or the timeline
    // is gone, which ends the loop. A CTimeLine pointer must not be kept across a moment.
    auto live = [&]() { return instance->IsLive() ? TimeLine_Data(index) : nullptr; };
    // The index is the one the step began with, so a moment that gives the instance another
    // timeline does not redirect the rest of this pass.
    auto perform = [&](int32_t moment) { TimeLine_PerformMoment(instance, instance, index, moment); };
    if (v >= 0.0) {
        // Ascending over [from, to): with v = 0 the span a script moved the
        // position over while the timeline stood still.
        const double from = v == 0.0 ? q : p;
        // The end is left out so that the next step can start on it without running a moment
        // twice. With p = 2 and v = 1.5 the span is [2, 3.5): moments 2 and 3 run and the next
        // step starts at 3.5. With v = 0, q = 3 and p = 5, moments 3 and 4 run; if the position
        // did not move, or moved back, nothing does.
        const double to = v == 0.0 ? p : p + v;
        double at = from;
        for (const CTimeLine* timeline = live(); timeline != nullptr; timeline = live()) {
            const int32_t moment = timeline->FirstMomentAtOrAfter(at);
            if (moment < 0) break;
            const int32_t time = timeline->GetMomentTime(moment);
            if (!(static_cast<double>(time) < to)) break;
            perform(moment);
            // Times are whole numbers, so the next candidate is one later. Stepping past the time
            // guarantees progress even if the moment adds others at or before it, and adding in
            // double cannot overflow the int32 range.
            at = static_cast<double>(time) + 1.0;
        }
        return;
    }
    // Descending over (p + v, p].
    const double below = p + v;
    // The starting end is included and the far end left out, mirroring the forward case. With p =
    // 5 and v = -2 the span is (3, 5]: moments 5 and 4 run, and 3 waits for the next step.
    double at = p;
    for (const CTimeLine* timeline = live(); timeline != nullptr; timeline = live()) {
        const int32_t moment = timeline->LastMomentAtOrBefore(at);
        if (moment < 0) break;
        const int32_t time = timeline->GetMomentTime(moment);
        if (!(static_cast<double>(time) > below)) break;
        perform(moment);
        at = static_cast<double>(time) - 1.0;
    }
}

// Runs one step: the moments passed, then the new position, then the loop. The caller must have
// checked that pPath is set and that the timeline exists. Position and speed are copied first
// because the moments run script that may change them.
void StepTimeline(CInstance* instance)
{
    InstancePathState* state = instance->pPath;
    const int32_t index = state->i_timelineindex;
    const double p = state->i_timelineposition;
    const double q = state->i_timelineprevposition;
    const double v = state->i_timelinespeed;
    RunMoments(instance, index, p, q, v);
    // Read again because moments have run since; without path state there is nowhere to store a
    // position.
    state = instance->pPath;
    if (state == nullptr) return;
    // The position advances only if no moment changed it, so a position set by script stands. The
    // advance uses the speed from before the moments; a speed set by a moment counts from the next
    // step.
    if (static_cast<double>(state->i_timelineposition) == p) {
        state->i_timelineposition = static_cast<float>(p + v);
    }
    // Stores where this step began, which is what the v = 0 case of RunMoments measures from. If a
    // timeline standing at 4 is moved to 7 by a script, the next step runs [4, 7).
    state->i_timelineprevposition = static_cast<float>(p);
    if ((instance->m_Instflags & INSTANCE_FLAG_TIMELINE_LOOP) == 0) return;
    // Looked up by the index held now, since a moment may have switched the instance to another
    // timeline or deleted this one.
    const CTimeLine* timeline = TimeLine_Data(state->i_timelineindex);
    if (timeline == nullptr || timeline->GetMomentCount() == 0) return;
    const auto last = static_cast<float>(timeline->GetMomentTime(timeline->GetMomentCount() - 1));
    if (state->i_timelinespeed >= 0.0f) {
        // Strictly greater, because a position equal to the last time has not run that moment yet.
        // With the last moment at 10 and speed 1, position 10 stays, the next step runs moment 10,
        // reaches 11 and returns to 0. Any overshoot is dropped: 12.5 also becomes 0.
        if (state->i_timelineposition > last) state->i_timelineposition = 0.0f;
    } else if (state->i_timelineposition < 0.0f) {
        // Position 0 is kept when running backwards, so moment 0 still gets its turn before the
        // jump to the last moment.
        state->i_timelineposition = last;
    }
}

// ---- boundaries and views ---------------------------------------------------------------

bool HasShape(const CInstance* instance)
{
    // Either sprite is enough. Without both, the callers fall back to the instance's position or
    // skip it.
    return Sprite_Exists(instance->i_spriteindex) || Sprite_Exists(instance->i_maskindex);
}

// Recomputes the box on each call, since a handler earlier in the stage may have moved or changed
// the instance. The reference is to the instance's own box and shows any later recomputation.
const InstanceBBox& FreshBox(CInstance* instance)
{
    instance->ComputeBoundingBox();
    return instance->i_bbox;
}

// The intersect-boundary walk and both view walks leave these instances out.
bool OnUILayer(const CInstance* instance)
{
    return (instance->m_Instflags & INSTANCE_FLAG_UI_LAYER) != 0;
}

// The area a view shows: its box, and for a view with a camera the four
// edges of the (possibly turned) rectangle.
struct ViewArea {
    // Stays false for a missing or invisible view, and for every view when the room has views
    // turned off; such a view raises no events.
    bool used = false;
    // False for a view without a camera: its box then stays at 0, 0, 0, 0 and only the box tests
    // apply.
    bool hasEdges = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    double px[4] = {}, py[4] = {}; // corners
    double ex[4] = {}, ey[4] = {}; // edges from each corner to the next

    // Positive on the outer side of edge i, 0 on it.
    double Side(int i, double x, double y) const { return (y - py[i]) * ex[i] - (x - px[i]) * ey[i]; }
};

ViewArea MakeViewArea(const RoomView* view)
{
    ViewArea area;
    area.used = true;
    CViewCamera* camera = CCameraSet::FindCamera(view->cameraID);
    if (camera == nullptr) return area;
    // The matrix read below is only current after a pending update.
    if (camera->m_Dirty) camera->Update();
    const float* m = camera->m_InvViewProj;
    // The inverse view-projection matrix takes clip space back to the room: c is the centre of the
    // view, u half its width and w half its height as vectors, which may be turned.
    const double ux = m[0], uy = m[1], wx = m[4], wy = m[5], cx = m[12], cy = m[13];
    // The corners go round the rectangle in order, and Side depends on that order for its sign.
    // With c = (320, 240), u = (320, 0) and w = (0, 240) they are (0, 480), (640, 480), (640, 0)
    // and (0, 0). For the point (10, 500), edge 0 gives (500 - 480) * 640 = 12800, which is
    // positive and so outside.
    const double xs[4] = {cx + wx - ux, cx + wx + ux, cx + ux - wx, cx - ux - wx};
    const double ys[4] = {cy + wy - uy, cy + wy + uy, cy + uy - wy, cy - uy - wy};
    for (int i = 0; i < 4; ++i) {
        area.px[i] = xs[i];
        area.py[i] = ys[i];
    }
    for (int i = 0; i < 4; ++i) {
        area.ex[i] = xs[(i + 1) % 4] - xs[i];
        area.ey[i] = ys[(i + 1) % 4] - ys[i];
    }
    // The upright box around the four corners. For a turned view it is larger than the view
    // itself, so passing the box test alone does not prove an overlap.
    area.left = Real_ToInt32(*std::min_element(xs, xs + 4));
    area.top = Real_ToInt32(*std::min_element(ys, ys + 4));
    area.right = Real_ToInt32(*std::max_element(xs, xs + 4));
    area.bottom = Real_ToInt32(*std::max_element(ys, ys + 4));
    area.hasEdges = true;
    return area;
}

// Touching counts as meeting: a box whose right side equals the area's left side passes.
bool BoxMeetsArea(const InstanceBBox& b, const ViewArea& a)
{
    return b.right >= a.left && b.left <= a.right && b.bottom >= a.top && b.top <= a.bottom;
}

// Some edge has all four corners of the box on its outer side or on it.
bool BoxOutsideAnEdge(const InstanceBBox& b, const ViewArea& a)
{
    const double xs[4] = {b.left, b.right, b.right, b.left};
    const double ys[4] = {b.top, b.top, b.bottom, b.bottom};
    for (int e = 0; e < 4; ++e) {
        bool all = true;
        // One such edge separates the box from the view. This catches a box that lies in a corner
        // of the enclosing box but misses the turned rectangle. A box that merely touches an edge
        // from outside, with left = 640 against a right edge at 640, counts as outside.
        for (int c = 0; c < 4 && all; ++c) all = a.Side(e, xs[c], ys[c]) >= 0.0;
        if (all) return true;
    }
    return false;
}

// No corner of the box lies on the outer side of any edge.
bool BoxInsideEdges(const InstanceBBox& b, const ViewArea& a)
{
    const double xs[4] = {b.left, b.right, b.right, b.left};
    const double ys[4] = {b.top, b.top, b.bottom, b.bottom};
    for (int e = 0; e < 4; ++e) {
        for (int c = 0; c < 4; ++c) {
            // Strictly greater, so a box flush with an edge from within still counts as inside.
            if (a.Side(e, xs[c], ys[c]) > 0.0) return false;
        }
    }
    return true;
}

// The box test settles most of it cheaply; the edges are tried only when it finds an overlap and
// the view has a camera.
bool OutsideView(CInstance* instance, const ViewArea& a)
{
    if (HasShape(instance)) {
        const InstanceBBox& b = FreshBox(instance);
        if (!BoxMeetsArea(b, a)) return true;
        return a.hasEdges && BoxOutsideAnEdge(b, a);
    }
    // Without a shape the instance is a point. A point exactly on an edge is inside, unlike a box
    // that only touches the edge from outside.
    const double x = instance->i_x, y = instance->i_y;
    if (x < a.left || x > a.right || y < a.top || y > a.bottom) return true;
    if (!a.hasEdges) return false;
    for (int e = 0; e < 4; ++e) {
        if (a.Side(e, x, y) > 0.0) return true;
    }
    return false;
}

// True when the box is partly in the view. The caller must have checked HasShape, as there is no
// fallback to a point here.
bool StraddlesView(CInstance* instance, const ViewArea& a)
{
    const InstanceBBox& b = FreshBox(instance);
    if (!BoxMeetsArea(b, a)) return false;
    // Here a box flush with the border already straddles it. With edges it does not: for a view
    // from 0 to 640, a box from 600 to 640 is inside and one from 630 to 650 straddles.
    if (!a.hasEdges) return !(b.left > a.left && b.right < a.right && b.top > a.top && b.bottom < a.bottom);
    return !BoxOutsideAnEdge(b, a) && !BoxInsideEdges(b, a);
}

} // namespace

void PerformStepEvents(int32_t subkind)
{
    ProfilerSection section(ProfileStage::HandleStep);
    // One stamp per call, so an instance made during one subkind's events can take part in the
    // next call.
    const uint64_t stamp = TakeStamp();
    WalkEventList(EventKind_Step, subkind, stamp,
                  [subkind](CInstance* instance) { Instance_PerformEvent(instance, instance, EventKind_Step, subkind); });
}

void PerformAlarmEvents()
{
    ProfilerSection section(ProfileStage::HandleAlarm);
    // One stamp serves all alarms, so an instance created by the event of alarm 0 is not counted
    // down by alarm 1 in the same step.
    const uint64_t stamp = TakeStamp();
    for (int32_t alarm = 0; alarm < INSTANCE_ALARM_COUNT; ++alarm) {
        WalkEventList(EventKind_Alarm, alarm, stamp, [alarm](CInstance* instance) {
            const int32_t value = instance->GetAlarm(alarm);
            if (value < 0) return;
            // Stored before the event runs, so a handler that sets its own alarm again keeps the
            // new value. An alarm at 1 goes to 0 and fires; on the next step 0 goes to -1 without
            // firing, and from then on it is idle.
            instance->SetAlarm(alarm, value - 1);
            if (value - 1 == 0) Instance_PerformEvent(instance, instance, EventKind_Alarm, alarm);
        });
    }
}

// Walks the room's active list rather than an event list, since a timeline belongs to the instance
// and not to an event of its object.
void RunTimelines()
{
    ProfilerSection section(ProfileStage::HandleOther);
    const uint64_t stamp = TakeStamp();
    CRoom* room = CurrentRoom;
    if (room == nullptr) return;
    InstanceLinkList& list = room->m_Active;
    for (InstanceLink* link = list.sentinel.next; link != &list.sentinel;) {
        // Taken before the moments run, as they may change the list.
        InstanceLink* next = link->next;
        CInstance* instance = link->instance;
        link = next;
        if (!TakesPart(instance, stamp) || (instance->m_Instflags & INSTANCE_FLAG_TIMELINE_RUNNING) == 0) continue;
        if (instance->pPath == nullptr || instance->pPath->i_timelineindex < 0) continue;
        const CTimeLine* timeline = TimeLine_Data(instance->pPath->i_timelineindex);
        // A timeline with no moments is not stepped at all, so its position stands still.
        if (timeline == nullptr || timeline->GetMomentCount() == 0) continue;
        StepTimeline(instance);
    }
}

// Runs four walks in a fixed order: outside room, intersect boundary, outside view, boundary of
// view. The first two take a stamp each, so an instance created by an outside-room event can take
// part in the boundary walk.
void PerformBoundaryEvents()
{
    ProfilerSection section(ProfileStage::HandleOther);
    CRoom* room = CurrentRoom;
    if (room == nullptr) return;
    // The room's size is read once, so a handler that changes it does not affect the rest of this
    // call.
    const double width = room->m_Width;
    const double height = room->m_Height;

    WalkEventList(EventKind_OtherEvent, EventOther_OutsideRoom, TakeStamp(), [&](CInstance* instance) {
        bool inside;
        if (HasShape(instance)) {
            const InstanceBBox& b = FreshBox(instance);
            // Touching the border counts as inside: in a room 640 wide, a box with left at 640 is
            // still in and one at 641 is out.
            inside = b.right >= 0.0f && b.left <= width && b.bottom >= 0.0f && b.top <= height;
        } else {
            inside = instance->i_x >= 0.0f && instance->i_x <= width && instance->i_y >= 0.0f &&
                     instance->i_y <= height;
        }
        if (inside) {
            instance->m_Instflags &= ~INSTANCE_FLAG_OUTSIDE_ROOM;
            return;
        }
        // The flag makes this event fire on leaving, not on every step spent outside.
        if ((instance->m_Instflags & INSTANCE_FLAG_OUTSIDE_ROOM) == 0) {
            Instance_PerformEvent(instance, instance, EventKind_OtherEvent, EventOther_OutsideRoom);
        }
        // Set after the event even if the handler moved the instance back in. The next run that
        // finds it inside clears the flag, and only then can the event fire again.
        instance->m_Instflags |= INSTANCE_FLAG_OUTSIDE_ROOM;
    });

    WalkEventList(EventKind_OtherEvent, EventOther_IntersectBoundary, TakeStamp(), [&](CInstance* instance) {
        if (OnUILayer(instance)) return;
        bool crosses;
        if (HasShape(instance)) {
            const InstanceBBox& b = FreshBox(instance);
            // Also true for a box wholly outside. No flag is kept, so the event repeats on every
            // step while this holds; a box flush with the border does not count.
            crosses = b.left < 0.0f || b.right > width || b.top < 0.0f || b.bottom > height;
        } else {
            crosses = instance->i_x < 0.0f || instance->i_x > width || instance->i_y < 0.0f || instance->i_y > height;
        }
        if (crosses) Instance_PerformEvent(instance, instance, EventKind_OtherEvent, EventOther_IntersectBoundary);
    });

    // The views' areas are taken once, before any view event runs.
    ViewArea areas[Room_ViewCount];
    if (room->m_EnableViews) {
        for (int32_t j = 0; j < Room_ViewCount; ++j) {
            const RoomView* view = room->m_Views[j];
            if (view != nullptr && view->visible) areas[j] = MakeViewArea(view);
        }
    }

    // One stamp for all views, so an instance created by view 0's event is not tested against view
    // 1 in this walk.
    const uint64_t outsideStamp = TakeStamp();
    for (int32_t j = 0; j < Room_ViewCount; ++j) {
        if (!areas[j].used) continue;
        const ViewArea& area = areas[j];
        WalkEventList(EventKind_OtherEvent, EventOther_OutsideView0 + j, outsideStamp, [&](CInstance* instance) {
            if (OnUILayer(instance) || !OutsideView(instance, area)) return;
            Instance_PerformEvent(instance, instance, EventKind_OtherEvent, EventOther_OutsideView0 + j);
        });
    }

    const uint64_t boundaryStamp = TakeStamp();
    for (int32_t j = 0; j < Room_ViewCount; ++j) {
        if (!areas[j].used) continue;
        const ViewArea& area = areas[j];
        WalkEventList(EventKind_OtherEvent, EventOther_BoundaryView0 + j, boundaryStamp, [&](CInstance* instance) {
            // A point cannot straddle an edge, so instances without a shape are left out here,
            // though they do get the outside-view events.
            if (OnUILayer(instance) || !HasShape(instance) || !StraddlesView(instance, area)) return;
            Instance_PerformEvent(instance, instance, EventKind_OtherEvent, EventOther_BoundaryView0 + j);
        });
    }
}
