// Gesture recognition for one frame: the touch tracks, the recognisers'
// pass, the dispatch of the events they queued, new recognisers for new
// contacts, and the detection of pinches and rotations between tracks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/Gesture.h"
#include "engine/Files/IO/Gesture_Recognisers.h"
#include "engine/Files/IO/IO_EventPoint.h"
#include "engine/Files/IO/IO_Events.h"
#include "engine/Files/IO/IO_State.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/Window_Mouse.h"

namespace {

// Runs gesture recognition once per frame over state held in Module. Gesture_Update frees the
// previous frame's events, samples the contacts into tracks, lets the recognisers run and queue
// events, and dispatches those. It then drops finished recognisers, starts one for each contact
// nobody owns, and looks for pinches and rotations between pairs of tracks. Recognisers reach back
// into this state through the Gesture_ functions, naming tracks by id.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegreesToRadians = 0.017453292f;
// Below this many inches a contact counts as not having moved.
constexpr float kStill = 0.001f;

// Tracks and recognisers are held by pointer, so a plain pointer to one stays valid while its list
// grows. Events stay listed after dispatch until the next update that runs, or shutdown, frees
// their maps.
struct GestureModule {
    std::vector<std::unique_ptr<TouchTrack>> tracks;
    std::vector<std::unique_ptr<CGesture>> recognisers;
    std::vector<GestureQueuedEvent> events;
    int32_t nextTrackId = 0;
    int32_t nextGestureId = 0;
    // Whether any object handles a gesture event, counted once.
    bool counted = false;
    // The answer is kept until Gesture_Shutdown clears it, so handlers that appear after the first
    // update do not change it.
    bool anyHandler = false;
};

GestureModule Module;
int64_t (*Clock)() = Timing_GetMicroseconds;

// A display that reports no resolution counts as 96 dots per inch, which also keeps the inch
// conversions from dividing by zero.
float DpiX()
{
    const int32_t dpi = Display_GetDpiX();
    return dpi > 0 ? static_cast<float>(dpi) : 96.0f;
}

float DpiY()
{
    const int32_t dpi = Display_GetDpiY();
    return dpi > 0 ? static_cast<float>(dpi) : 96.0f;
}

// Scripts read the event's map as event_data while its handlers run.
class EventDataScope {
public:
    // The former map is put back when the scope ends, so an event raised inside another event's
    // handler does not lose the outer one's data.
    explicit EventDataScope(int map) : saved_(EventContext.event_data) { EventContext.event_data = map; }
    ~EventDataScope() { EventContext.event_data = saved_; }
    // A copy would restore the saved value a second time, possibly after another event had set its
    // own.
    EventDataScope(const EventDataScope&) = delete;
    EventDataScope& operator=(const EventDataScope&) = delete;

private:
    int32_t saved_;
};

bool AnyHandler()
{
    for (int32_t k = 0; k < GestureEvent_KindCount; ++k) {
        // Each kind exists twice, once for instances under the contact and once as a global event;
        // a handler for either is enough.
        for (int32_t subkind : {k, GestureEvent_Global + k}) {
            int32_t count = 0;
            ObjectLists_Get(EventKind_Gesture, subkind, &count);
            if (count > 0) return true;
        }
    }
    return false;
}

void DeleteEvents()
{
    // The list is emptied before the maps are destroyed, so Module.events holds no event whose map
    // is already gone. A negative map means the event has none.
    std::vector<GestureQueuedEvent> old;
    old.swap(Module.events);
    for (const GestureQueuedEvent& event : old) {
        if (event.map >= 0) DestroyDsMap(event.map, true);
    }
}

// Stores the position in pixels and in inches; at 96 dots per inch, pixel 192 is 2 inches.
TouchSample SampleOf(int32_t device, int64_t now)
{
    const GesturePoint p = Gesture_Position(device);
    return TouchSample{now, p.x, p.y, static_cast<float>(p.x) / DpiX(), static_cast<float>(p.y) / DpiY()};
}

void UpdateTracks(int64_t now)
{
    auto& tracks = Module.tracks;
    // A track that ended last frame goes now, not at once, so recognisers had a frame in which to
    // find it and see its finishedTime.
    std::erase_if(tracks, [](const std::unique_ptr<TouchTrack>& t) { return t->finished; });
    for (auto& track : tracks) {
        if (Gesture_Touching(track->device)) {
            track->Add(SampleOf(track->device, now));
        } else {
            track->finished = true;
            track->finishedTime = now;
        }
    }
    for (int32_t d = 0; d < IO_DeviceCount; ++d) {
        if (!Gesture_Touching(d)) continue;
        const bool tracked =
            std::any_of(tracks.begin(), tracks.end(), [d](const std::unique_ptr<TouchTrack>& t) { return t->device == d; });
        if (tracked) continue;
        auto track = std::make_unique<TouchTrack>();
        track->device = d;
        // Ids count up and are not reused until shutdown, so an id held for an old contact cannot
        // match a later touch of the same device.
        track->id = Module.nextTrackId++;
        // The first sample is kept apart as start, which Moved measures from, and is also the
        // first entry of the history.
        track->start = SampleOf(d, now);
        track->Add(track->start);
        tracks.push_back(std::move(track));
    }
}

// Targets are instances under the gesture and run first; the global form of the event follows with
// the same map still set. Handlers must not cause new events to be queued, since that would
// disturb the list being walked.
void DispatchEvents()
{
    for (const GestureQueuedEvent& event : Module.events) {
        // The counter value marks the moment of dispatch: instances with a later creation counter
        // are left out of this event.
        const uint64_t n = Instance_UpdateCounter++;
        EventDataScope scope(event.map);
        for (int32_t id : event.targets) {
            // Targets are kept as ids and looked up again here because an earlier handler may have
            // destroyed the instance.
            CInstance* instance = id >= 0 ? FindInstanceById(id) : nullptr;
            if (instance == nullptr || !instance->IsLive() || instance->m_CreationCounter > n) continue;
            CObject* object = Object_Find(instance->i_objectindex);
            if (object == nullptr || !object->HasEvent(EventKind_Gesture, event.kind)) continue;
            Instance_PerformEvent(instance, instance, EventKind_Gesture, event.kind);
        }
        IO_PerformOnListed(EventKind_Gesture, GestureEvent_Global + event.kind, n, nullptr);
    }
}

// True when some two-finger gesture uses exactly one of the two tracks. With a pinch on tracks 1
// and 2, the pair 1 and 3 is blocked, but 1 and 2 is not, so a rotation can run beside the pinch.
bool AnyTwoFingerUsesOne(int32_t a, int32_t b)
{
    for (const auto& g : Module.recognisers) {
        if (g->FingerCount() == 2 && g->UsesTrack(a) != g->UsesTrack(b)) return true;
    }
    return false;
}

bool KindUsesBoth(int32_t kind, int32_t a, int32_t b)
{
    for (const auto& g : Module.recognisers) {
        if (g->kind == kind && g->UsesTrack(a) && g->UsesTrack(b)) return true;
    }
    return false;
}

struct InchVector {
    float x, y;
    float Length() const { return std::sqrt(x * x + y * y); }
    // The unit vector; zero for a zero vector, so a contact that has not
    // moved never divides by its length.
    InchVector Unit() const
    {
        const float l = Length();
        return l > 0.0f ? InchVector{x / l, y / l} : InchVector{0.0f, 0.0f};
    }
    float Dot(InchVector o) const { return x * o.x + y * o.y; }
};

// The straight distance from first contact to latest sample; a finger that circles back counts as
// hardly moved.
InchVector Moved(const TouchTrack& t)
{
    return InchVector{t.Latest().inchX - t.start.inchX, t.Latest().inchY - t.start.inchY};
}

// Accepts a pair whose movement runs along the line between the fingers, towards or away from each
// other. One finger may rest while the other moves.
bool PinchAccepted(const TouchTrack& a, const TouchTrack& b)
{
    const GestureSettings& s = Gesture_Settings();
    const InchVector dA = Moved(a);
    const InchVector dB = Moved(b);
    // Compared with squared lengths, which saves the roots: with a limit of 0.1 inch, a move of
    // 0.12 gives 0.0144 against 0.01. One finger past the limit is enough.
    const float limit = s.pinchDistance * s.pinchDistance;
    if (!(dA.Dot(dA) > limit || dB.Dot(dB) > limit)) return false;
    const InchVector u =
        InchVector{b.Latest().inchX - a.Latest().inchX, b.Latest().inchY - a.Latest().inchY}.Unit();
    const float kA = dA.Unit().Dot(u);
    // The line u points from a to b, so b's share is negated. For both fingers 1 then means
    // straight towards the other and -1 straight away.
    const float kB = -dB.Unit().Dot(u);
    // Angles are tested through their cosines: at 45 degrees a share above about 0.707 lies within
    // 45 degrees of the line.
    const float cT = std::cos(s.pinchAngleTowards * kDegreesToRadians);
    const float cA = std::cos(s.pinchAngleAway * kDegreesToRadians);
    const float cO = std::cos(s.pinchOpposingAngle * kDegreesToRadians);
    // The direction of a finger that has hardly moved means nothing, so the other finger decides
    // alone.
    if (dB.Length() < kStill) return kA > cT || kA < -cA;
    if (dA.Length() < kStill) return kB > cT || kB < -cA;
    // With both moving, the directions must be nearly opposite: at 45 degrees they have to differ
    // by more than 135. Two fingers sliding the same way are a drag, not a pinch.
    if (!(dA.Unit().Dot(dB.Unit()) < -cO)) return false;
    return kA > cT || kA < -cA || kB > cT || kB < -cA;
}

// Walks both histories back from their latest samples, pairing samples by
// time, and sums the turn of the line between the pair until the window of
// the rotate time is covered.
bool RotateAccepted(const TouchTrack& a, const TouchTrack& b, int64_t now)
{
    const GestureSettings& s = Gesture_Settings();
    // Scripts set the time unchecked: a start before or after the clock's
    // range stays at its end (a window past now admits no history).
    int64_t since = 0;
    if (__builtin_sub_overflow(now, s.rotateTime, &since)) since = s.rotateTime < 0 ? INT64_MAX : INT64_MIN;
    int32_t ia = TouchTrack::Before(a.head);
    int32_t ib = TouchTrack::Before(b.head);
    int32_t leftA = a.Count();
    int32_t leftB = b.Count();
    bool haveReference = false;
    float before = 0.0f;
    float sum = 0.0f;
    int64_t lastMin = INT64_MAX;
    while (leftA > 0 && leftB > 0) {
        const TouchSample& sa = a.ring[ia];
        const TouchSample& sb = b.ring[ib];
        lastMin = std::min(sa.time, sb.time);
        // The walk ends once both samples are older than the window. lastMin is updated before
        // this test, which is how the return below knows the window was covered.
        if (sa.time < since && sb.time < since) break;
        float theta = 0.0f;
        // Samples at the same spot give no angle; they are passed over and the earlier reference
        // stays.
        if (Gesture_Angle(sa, sb, &theta)) {
            if (haveReference) {
                const float next = sum + Gesture_WrapAngle(theta - before);
                // A change of sign means the pair turned the other way before, so the walk stops
                // and keeps the turn summed so far.
                if ((next > 0.0f && sum < 0.0f) || (next < 0.0f && sum > 0.0f)) break;
                sum = next;
            }
            haveReference = true;
            before = theta;
        }
        // The newer of the two samples steps back, and equal times step both. With a at 300 and b
        // at 250 only a moves, which keeps the pair close in time.
        const bool stepA = sa.time >= sb.time;
        const bool stepB = sb.time >= sa.time;
        if (stepA) {
            ia = TouchTrack::Before(ia);
            --leftA;
        }
        if (stepB) {
            ib = TouchTrack::Before(ib);
            --leftB;
        }
    }
    // Contacts younger than the rotate time fail the first test. The sum was taken backwards in
    // time, so only its size counts; 5 degrees is about 0.087 radians.
    return lastMin <= since && std::fabs(sum) > s.rotateAngle * kDegreesToRadians;
}

void DetectPairs(int64_t now)
{
    // New recognisers are appended to the list the pair checks read, so the
    // pairs are taken first.
    std::vector<std::pair<const TouchTrack*, const TouchTrack*>> pairs;
    for (size_t i = 0; i < Module.tracks.size(); ++i) {
        if (Module.tracks[i]->finished) continue;
        for (size_t j = i + 1; j < Module.tracks.size(); ++j) {
            if (!Module.tracks[j]->finished) pairs.emplace_back(Module.tracks[i].get(), Module.tracks[j].get());
        }
    }
    // Pinches are tried before rotations, and each new recogniser counts at once. With three
    // fingers, a pinch found on the first pair blocks pairs that share just one of its fingers.
    for (const auto& [a, b] : pairs) {
        if (KindUsesBoth(GestureKind_Pinch, a->id, b->id) || AnyTwoFingerUsesOne(a->id, b->id)) continue;
        if (PinchAccepted(*a, *b)) Module.recognisers.push_back(std::make_unique<CGesturePinch>(GestureKind_Pinch, now, a->id, b->id));
    }
    for (const auto& [a, b] : pairs) {
        if (KindUsesBoth(GestureKind_Rotate, a->id, b->id) || AnyTwoFingerUsesOne(a->id, b->id)) continue;
        if (RotateAccepted(*a, *b, now)) {
            Module.recognisers.push_back(std::make_unique<CGestureRotate>(GestureKind_Rotate, now, a->id, b->id));
        }
    }
}

} // namespace

// ---- what the recognisers use -------------------------------------------------------------

bool Gesture_Touching(int32_t device) { return IO_ButtonDown(1, device); }

GesturePoint Gesture_Position(int32_t device)
{
    return GesturePoint{Window_GetDeviceMouseX(device), Window_GetDeviceMouseY(device)};
}

// Each axis uses its own resolution, so the length is right on displays whose dots are not square.
float Gesture_InchLength(float dx, float dy)
{
    const float x = dx / DpiX();
    const float y = dy / DpiY();
    return std::sqrt(x * x + y * y);
}

// The angle is measured from the positive y direction and runs from 0 up to a full turn: (0, 1)
// gives 0, (1, 0) a quarter turn and (-1, 0) three quarters. When the points coincide the result
// is false and theta is left alone.
bool Gesture_Angle(const TouchSample& a, const TouchSample& b, float* theta)
{
    const float dx = b.inchX - a.inchX;
    const float dy = b.inchY - a.inchY;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f)) return false;
    // Rounding can take the ratio just past 1, where arccos has no value.
    const float ratio = std::clamp(dy / length, -1.0f, 1.0f);
    const float angle = std::acos(ratio);
    *theta = dx < 0.0f ? 2.0f * kPi - angle : angle;
    return true;
}

// Takes the short way round: a step from 6.2 to 0.1 is -6.1, which becomes about 0.18. One
// correction is enough because two angles from Gesture_Angle differ by no more than a full turn.
float Gesture_WrapAngle(float change)
{
    if (change > kPi) change -= 2.0f * kPi;
    if (change < -kPi) change += 2.0f * kPi;
    return change;
}

void Gesture_Append(std::unique_ptr<CGesture> gesture) { Module.recognisers.push_back(std::move(gesture)); }

int32_t Gesture_NextId() { return Module.nextGestureId++; }

// Null once the track has been erased, so a caller should keep the id, not the pointer, from frame
// to frame.
const TouchTrack* Gesture_FindTrack(int32_t id)
{
    for (const auto& track : Module.tracks) {
        if (track->id == id) return track.get();
    }
    return nullptr;
}

// Collects the ids of listed instances under the point. When adding, the list is kept and ids
// already in it are skipped, so a target gets the event once; otherwise the list starts empty.
void Gesture_TargetsAt(int32_t subkind, float x, float y, std::vector<int32_t>& list, bool adding)
{
    const uint64_t n = Instance_UpdateCounter++;
    if (!adding) list.clear();
    const IO_EventPoint point = IO_MakeEventPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
    IO_VisitListed(EventKind_Gesture, subkind, n, [&](CInstance* instance) {
        if (!IO_InstanceAtPoint(instance, point)) return;
        if (adding && std::find(list.begin(), list.end(), instance->m_ID) != list.end()) return;
        list.push_back(instance->m_ID);
    });
}

// The queue takes over the map, and DeleteEvents destroys it later; the caller must not free it.
void Gesture_Queue(int32_t eventKind, int map, const std::vector<int32_t>& targets)
{
    Module.events.push_back(GestureQueuedEvent{eventKind, map, targets});
}

// ---- the frame --------------------------------------------------------------------------

void Gesture_Update()
{
    if (!Module.counted) {
        Module.counted = true;
        Module.anyHandler = AnyHandler();
    }
    if (!Module.anyHandler) return;
    DeleteEvents();
    // The clock is read once, so samples, recognisers and pair checks of a frame share the same
    // time.
    const int64_t now = Clock();
    UpdateTracks(now);
    auto& recognisers = Module.recognisers;
    // Recognisers appended during the pass are updated in it too.
    for (size_t i = 0; i < recognisers.size(); ++i) {
        // An update may append to the list and move its storage, so the loop goes by index and
        // holds the recogniser itself, not a reference to its slot.
        CGesture* g = recognisers[i].get();
        g->Update(now);
        g->lastUpdateTime = now;
    }
    DispatchEvents();
    // Removing finished recognisers before the ownership check frees their devices, so a contact
    // still held down can get a new one this frame.
    std::erase_if(recognisers, [](const std::unique_ptr<CGesture>& g) { return g->state == GestureState_Finished; });
    for (int32_t d = 0; d < IO_DeviceCount; ++d) {
        if (!Gesture_Touching(d)) continue;
        const bool owned = std::any_of(recognisers.begin(), recognisers.end(),
                                       [d](const std::unique_ptr<CGesture>& g) { return g->OwnsDevice(d); });
        if (owned) continue;
        const GesturePoint p = Gesture_Position(d);
        // Added after the pass, so its first update comes next frame.
        recognisers.push_back(std::make_unique<CGestureUnknown>(GestureKind_Unknown, now, d, p, p, -1));
    }
    DetectPairs(now);
}

// Frees queued maps and recognisers and restarts the ids and the handler count. The settings and
// the clock are left as they are.
void Gesture_Shutdown()
{
    DeleteEvents();
    Module.recognisers.clear();
    Module.tracks.clear();
    Module.nextTrackId = 0;
    Module.nextGestureId = 0;
    Module.counted = false;
    Module.anyHandler = false;
}

void Gesture_SetClock(int64_t (*clock)()) { Clock = clock != nullptr ? clock : Timing_GetMicroseconds; }

const std::vector<GestureQueuedEvent>& Gesture_QueuedEvents() { return Module.events; }
const std::vector<std::unique_ptr<CGesture>>& Gesture_Recognisers() { return Module.recognisers; }
int32_t Gesture_TrackCount() { return static_cast<int32_t>(Module.tracks.size()); }
