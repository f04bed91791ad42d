#pragma once
// Time sources: a tree of nodes that receive time once a frame and call
// script functions when their period has run out.
//
// Three roots always exist: 0 (the global source, without state), 1 (the
// game's source, a CStatefulTimeSource whose state its children follow) and
// 2. Roots 0 and 2 collect the main loop's frame time; root 1 receives the
// frame's delta_time in the time-source stage. Scripts add configurable
// sources under any node and name them by "time_source" references.
//
// The stage walks the tree while callbacks run; a callback may create,
// start or cancel sources anywhere in it. Cancelled sources are only marked
// during a walk and unlinked after it, so no walk ever steps on a freed node.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Function/TimeSource_Frame.h"

class ZQObjectBase;

constexpr int32_t TimeSource_Global = 0;
constexpr int32_t TimeSource_Game = 1;
constexpr int32_t TimeSource_System = 2;
constexpr int32_t TimeSource_RefType = 0x8000005;

constexpr int32_t TimeSourceUnits_Seconds = 0;
constexpr int32_t TimeSourceUnits_Frames = 1;

constexpr int32_t TimeSourceExpiry_Nearest = 0;
constexpr int32_t TimeSourceExpiry_After = 1;

constexpr int32_t TimeSourceState_Initial = 0;
constexpr int32_t TimeSourceState_Active = 1;
constexpr int32_t TimeSourceState_Paused = 2;
constexpr int32_t TimeSourceState_Stopped = 3;

class CTimeSource {
public:
    explicit CTimeSource(int32_t id) : m_Id(id) {}
    virtual ~CTimeSource() = default;
    CTimeSource(const CTimeSource&) = delete;
    CTimeSource& operator=(const CTimeSource&) = delete;

    // Adds time (microseconds) to this source and, while it runs, to its
    // children; each call is one frame for sources counting frames.
    virtual void Tick(double micros);
    // Hands the time collected so far to each child's Tick and clears it.
    void PassOn();
    // Lets each child check its period (running callbacks) and then process
    // its own children.
    void ProcessChildren();
    // Whether time reaches this source's children.
    virtual bool Running() const { return true; }
    // Whether scripts may change the state (configurable sources and the
    // stateful root).
    virtual bool HasState() const { return false; }
    virtual void Check() {}

    int32_t m_Id;
    CTimeSource* m_Parent = nullptr;
    std::vector<CTimeSource*> m_Children;
    double m_Accumulated = 0.0; // microseconds not yet handed on
    bool m_Dead = false;         // cancelled; unlinked after the walk
};

class CStatefulTimeSource : public CTimeSource {
public:
    using CTimeSource::CTimeSource;
    void Tick(double micros) override;
    bool Running() const override { return m_State == TimeSourceState_Active; }
    bool HasState() const override { return true; }

    int32_t m_State = TimeSourceState_Active;
};

// A source made by script: counts its period and calls its callback.
class CConfigurableTimeSource final : public CStatefulTimeSource {
public:
    CConfigurableTimeSource(int32_t id, double period, int32_t units, int32_t reps, int32_t expiry);
    ~CConfigurableTimeSource() override;

    void Tick(double micros) override;
    void Check() override;
    // Starts (or restarts, once finished) counting.
    void Start();

    double m_Period;
    int32_t m_Units;
    int32_t m_Reps;        // -1: without end
    int32_t m_Expiry;
    int32_t m_RepsLeft = 0;
    double m_Progress = 0.0;     // seconds or frames counted toward the period
    double m_LastFrame = 0.0;    // the latest tick in the units (nearest expiry)
    double m_PendingMicros = 0.0;
    int32_t m_PendingTicks = 0;
    bool m_DestroyWhenDone = false;
    // Holds the callback and its argument array as members, kept alive in
    // the collector's root container while the source exists.
    ZQObjectBase* m_Holder = nullptr;
};

// Makes the three roots when missing.
void TimeSource_Init();

// The source of an id (a dead one too while unlinking waits), or null.
CTimeSource* TimeSource_Find(int32_t id);
// Whether an id names a live source.
bool TimeSource_Exists(int32_t id);
// The node under the game's source that call_later's sources hang from.
CTimeSource* TimeSource_SelfDestroyingParent();

// A new configurable source under parent (not started); callback and args
// are copied into its holder. Null when parent is missing or dead.
CConfigurableTimeSource* TimeSource_Create(CTimeSource* parent, double period, int32_t units,
                                           const RValue& callback, const RValue& args, int32_t reps,
                                           int32_t expiry);
// Cancels a source and everything below it: unlinked at once outside a
// walk, after the walk inside one. The roots are never destroyed.
void TimeSource_Destroy(CTimeSource* source);

