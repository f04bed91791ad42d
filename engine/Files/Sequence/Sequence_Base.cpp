// The change counter and the base class's collector life.

#include "engine/Files/Sequence/Sequence_Base.h"

// Stamps objects from one shared counter, so a cache can compare a stored stamp with an object's
// current one. Objects refresh their stamp lazily, when asked, and delete themselves when the
// collector frees them.
int64_t g_SequenceChangeCounter = 1;

int64_t SequenceChangeStamp_Next()
{
    return g_SequenceChangeCounter++;
}

CSequenceBaseClass::CSequenceBaseClass(int32_t objectKind) : ZQObjectBase(objectKind)
{
    // Read before the counter moves: at 5, both stamps become 5 and the counter 6, so the first
    // HasChangedSince still refreshes.
    lastRefreshStamp = SequenceChangeStamp_Get();
    changeStamp = SequenceChangeStamp_Next();
}

CSequenceBaseClass::~CSequenceBaseClass() = default;

void CSequenceBaseClass::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    delete this;
}

void CSequenceBaseClass::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

bool CSequenceBaseClass::HasChangedSince(int64_t stamp)
{
    if (lastRefreshStamp < g_SequenceChangeCounter) {
        RefreshChangeStamp();
        lastRefreshStamp = g_SequenceChangeCounter;
    }
    // An object stamped 6 answers true for 5 and false for 6.
    return stamp < changeStamp;
}

void CSequenceBaseClass::MarkChanged()
{
    changeStamp = SequenceChangeStamp_Next();
}

CSequenceBaseClass* SequenceObject_From(ZQObjectBase* object)
{
    if (object == nullptr) return nullptr;
    switch (object->m_Kind) {
    case SequenceKind_Sequence:
    case SequenceKind_Instance:
    case SequenceKind_Track:
    case SequenceKind_Curve:
    case SequenceKind_CurveChannel:
    case SequenceKind_CurvePoint:
    case SequenceKind_KeyframeStore:
    case SequenceKind_Keyframe:
    case SequenceKind_Key:
    case SequenceKind_EvalNode:
        // The kind word alone justifies this cast; kind 17, for instance, falls to null.
        return static_cast<CSequenceBaseClass*>(object);
    default:
        return nullptr;
    }
}
