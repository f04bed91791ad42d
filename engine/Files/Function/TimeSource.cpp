// The time-source tree, its tick and its table of ids.
//
// A source fires at most once per frame. A seconds source whose period is
// shorter than a frame would otherwise owe dozens of calls after every slow
// frame (thousands for the smallest period a script may ask); the time past
// one period is kept only up to less than one further period, so a slow
// frame never turns into a burst of callbacks.

#include "engine/Files/Function/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/TimeSource_Frame.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

struct Tree {
    std::unordered_map<int32_t, CTimeSource*> ids;
    CTimeSource* roots[3] = {};
    CTimeSource* selfDestroyingParent = nullptr;
    int32_t nextId = 3;
    int32_t walking = 0;                 // nested walks running callbacks
    std::vector<CTimeSource*> cancelled; // waiting for the walk to end
};

Tree& TheTree()
{
    static Tree tree;
    return tree;
}

int32_t CallbackSlot()
{
    static const int32_t slot = Code_Variable_FindOrAdd("callback");
    return slot;
}

int32_t ArgumentsSlot()
{
    static const int32_t slot = Code_Variable_FindOrAdd("args");
    return slot;
}

void DeleteSubtree(CTimeSource* source)
{
    for (CTimeSource* child : source->m_Children) DeleteSubtree(child);
    delete source;
}

void MarkDead(CTimeSource* source)
{
    source->m_Dead = true;
    TheTree().ids.erase(source->m_Id);
    for (CTimeSource* child : source->m_Children) MarkDead(child);
}

// Unlinks and frees what was cancelled. Every cancelled node is unlinked
// before any is freed: a node cancelled before its ancestor still hangs in
// the ancestor's child list, which would free it a second time.
void Purge()
{
    Tree& tree = TheTree();
    std::vector<CTimeSource*> cancelled;
    cancelled.swap(tree.cancelled);
    for (CTimeSource* source : cancelled) {
        if (CTimeSource* parent = source->m_Parent) {
            auto& siblings = parent->m_Children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), source), siblings.end());
            source->m_Parent = nullptr;
        }
    }
    for (CTimeSource* source : cancelled) DeleteSubtree(source);
}

// Counts a walk during which cancelled sources stay linked; the last walk
// to end unlinks them, also when a callback's error ends it.
class WalkGuard {
public:
    WalkGuard() { ++TheTree().walking; }
    ~WalkGuard()
    {
        if (--TheTree().walking == 0) Purge();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
};

CTimeSource* Adopt(CTimeSource* parent, CTimeSource* child)
{
    child->m_Parent = parent;
    if (parent != nullptr) parent->m_Children.push_back(child);
    TheTree().ids[child->m_Id] = child;
    return child;
}

// Calls the callback of a holder with the global struct as self and other,
// and the elements of its argument array. The arguments are copied first:
// the callback may change the array.
void RunCallback(ZQObjectBase* holder)
{
    const RValue* callback = holder->FindSlot(CallbackSlot());
    if (callback == nullptr) return;
    ScopedRValue callee;
    callee.v.CopyConstruct(*callback);
    const RValue* args = holder->FindSlot(ArgumentsSlot());
    const RValueArray* array = args != nullptr && args->Kind() == KIND_ARRAY ? args->pArray : nullptr;
    std::vector<ScopedRValue> values(array != nullptr ? static_cast<size_t>(array->length) : 0);
    for (size_t i = 0; i < values.size(); ++i) values[i].v.CopyConstruct(array->elements[i]);
    std::vector<RValue*> pointers;
    pointers.reserve(values.size());
    for (ScopedRValue& value : values) pointers.push_back(&value.v);
    CInstance* global = Object_AsInstance(GlobalObject);
    ScopedRValue result;
    CallMethod(global, global, &result.v, static_cast<int>(pointers.size()), &callee.v,
               pointers.empty() ? nullptr : pointers.data());
}

} // namespace

// ---- nodes -------------------------------------------------------------------------

void CTimeSource::Tick(double micros)
{
    for (size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->Tick(micros);
}

void CTimeSource::PassOn()
{
    const double amount = m_Accumulated;
    m_Accumulated = 0.0;
    for (size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->Tick(amount);
}

void CTimeSource::ProcessChildren()
{
    // Children added by callbacks wait for the next frame.
    const size_t count = m_Children.size();
    for (size_t i = 0; i < count && i < m_Children.size(); ++i) {
        CTimeSource* child = m_Children[i];
        if (child->m_Dead) continue;
        child->Check();
        if (!child->m_Dead && child->Running()) child->ProcessChildren();
    }
}

void CStatefulTimeSource::Tick(double micros)
{
    if (Running()) CTimeSource::Tick(micros);
}

CConfigurableTimeSource::CConfigurableTimeSource(int32_t id, double period, int32_t units, int32_t reps,
                                                 int32_t expiry)
    : CStatefulTimeSource(id), m_Period(period), m_Units(units), m_Reps(reps), m_Expiry(expiry)
{
    m_State = TimeSourceState_Initial;
}

CConfigurableTimeSource::~CConfigurableTimeSource()
{
    if (m_Holder != nullptr) ObjectContainer_Remove(m_Holder);
}

void CConfigurableTimeSource::Start()
{
    if (m_State == TimeSourceState_Active) return;
    if (m_State != TimeSourceState_Paused) {
        m_RepsLeft = m_Reps;
        m_Progress = 0.0;
    }
    m_PendingMicros = 0.0;
    m_PendingTicks = 0;
    m_State = TimeSourceState_Active;
}

void CConfigurableTimeSource::Tick(double micros)
{
    if (m_State != TimeSourceState_Active) return;
    m_PendingMicros += micros;
    ++m_PendingTicks;
    CTimeSource::Tick(micros);
}

void CConfigurableTimeSource::Check()
{
    if (m_State != TimeSourceState_Active) return;
    if (m_Units == TimeSourceUnits_Frames) {
        m_LastFrame = 1.0;
        m_Progress += m_PendingTicks;
    } else {
        m_LastFrame = m_PendingMicros / 1000000.0;
        m_Progress += m_LastFrame;
    }
    m_PendingMicros = 0.0;
    m_PendingTicks = 0;

    // Nearest: fire in the frame that ends closest to the expiry, which may
    // be just before it; the next period still counts from the expiry.
    const double due = m_Expiry == TimeSourceExpiry_Nearest ? m_Period - m_LastFrame / 2.0 : m_Period;
    if (m_Progress < due) return;
    m_Progress -= m_Period;
    if (m_Progress >= m_Period) m_Progress = std::fmod(m_Progress, m_Period);

    bool finished = false;
    if (m_Reps != -1) {
        --m_RepsLeft;
        finished = m_RepsLeft <= 0;
    }
    if (finished) m_State = TimeSourceState_Stopped;
    // Checks run inside the stage's walk, so a source cancelled here (or by
    // its own callback) is freed, with its holder, only after the walk.
    ZQObjectBase* holder = m_Holder;
    if (finished && m_DestroyWhenDone) TimeSource_Destroy(this);
    if (holder != nullptr) RunCallback(holder);
}

// ---- the tree -------------------------------------------------------------------------

void TimeSource_Init()
{
    Tree& tree = TheTree();
    if (tree.roots[0] != nullptr) return;
    tree.roots[TimeSource_Global] = Adopt(nullptr, new CTimeSource(TimeSource_Global));
    tree.roots[TimeSource_Game] = Adopt(nullptr, new CStatefulTimeSource(TimeSource_Game));
    tree.roots[TimeSource_System] = Adopt(nullptr, new CTimeSource(TimeSource_System));
    // call_later's sources hang below the game's source; the node itself has
    // no handle scripts could cancel.
    tree.selfDestroyingParent = new CTimeSource(-1);
    tree.selfDestroyingParent->m_Parent = tree.roots[TimeSource_Game];
    tree.roots[TimeSource_Game]->m_Children.push_back(tree.selfDestroyingParent);
}

void TimeSource_FreeAll()
{
    Tree& tree = TheTree();
    TimeSource_Init();
    for (CTimeSource* root : tree.roots) {
        for (CTimeSource* child : std::vector<CTimeSource*>(root->m_Children)) {
            if (child == tree.selfDestroyingParent) {
                for (CTimeSource* inner : std::vector<CTimeSource*>(child->m_Children)) TimeSource_Destroy(inner);
            } else {
                TimeSource_Destroy(child);
            }
        }
        root->m_Accumulated = 0.0;
    }
    static_cast<CStatefulTimeSource*>(tree.roots[TimeSource_Game])->m_State = TimeSourceState_Active;
}

CTimeSource* TimeSource_Find(int32_t id)
{
    TimeSource_Init();
    const auto& ids = TheTree().ids;
    const auto it = ids.find(id);
    return it != ids.end() ? it->second : nullptr;
}

bool TimeSource_Exists(int32_t id)
{
    return TimeSource_Find(id) != nullptr;
}

CTimeSource* TimeSource_SelfDestroyingParent()
{
    TimeSource_Init();
    return TheTree().selfDestroyingParent;
}

CConfigurableTimeSource* TimeSource_Create(CTimeSource* parent, double period, int32_t units,
                                           const RValue& callback, const RValue& args, int32_t reps,
                                           int32_t expiry)
{
    if (parent == nullptr || parent->m_Dead) return nullptr;
    Tree& tree = TheTree();
    ZQObjectBase* holder = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (holder == nullptr) return nullptr;
    ObjectContainer_Add(holder);
    holder->SetSlotValue(CallbackSlot(), &callback, 0);
    holder->SetSlotValue(ArgumentsSlot(), &args, 0);
    auto* source = new CConfigurableTimeSource(tree.nextId++, period, units, reps, expiry);
    source->m_Holder = holder;
    Adopt(parent, source);
    return source;
}

void TimeSource_Destroy(CTimeSource* source)
{
    Tree& tree = TheTree();
    if (source == nullptr || source->m_Dead || source->m_Parent == nullptr) return;
    if (source == tree.selfDestroyingParent) return;
    MarkDead(source);
    tree.cancelled.push_back(source);
    if (tree.walking == 0) Purge();
}

void TimeSource_Accumulate(int64_t micros)
{
    TimeSource_Init();
    const double amount = static_cast<double>(std::max<int64_t>(micros, 0));
    TheTree().roots[TimeSource_Global]->m_Accumulated += amount;
    TheTree().roots[TimeSource_System]->m_Accumulated += amount;
}

void TimeSource_Tick()
{
    TimeSource_Init();
    Tree& tree = TheTree();
    CTimeSource* global = tree.roots[TimeSource_Global];
    CTimeSource* system = tree.roots[TimeSource_System];
    CTimeSource* game = tree.roots[TimeSource_Game];

    global->PassOn();
    system->PassOn();
    if (game->Running()) {
        game->m_Accumulated += static_cast<double>(std::max<int64_t>(MainLoop_GetDeltaTime(), 0));
        game->PassOn();
    } else {
        game->m_Accumulated = 0.0;
    }

    WalkGuard walk;
    global->ProcessChildren();
    system->ProcessChildren();
    if (game->Running()) game->ProcessChildren();
}
