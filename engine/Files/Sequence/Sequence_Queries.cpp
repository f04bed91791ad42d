/*
 * Answers questions about sequence assets for other code: which sequence a script value names, how
 * long it is, and which keyframes its leading sprite-frames track holds. The keyframe queries go
 * through one helper that looks at the first track alone, so a sprite-frames track further down
 * the list is not found. The wrapping helper is plain arithmetic and touches no sequence.
 */
#include "engine/Files/Sequence/Sequence_Queries.h"

#include <cmath>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"

int32_t Sequence_Count()
{
    return Asset_Count(AssetKind_Sequence);
}

int32_t Sequence_FromValue(const RValue* args, int i)
{
    const RValue& value = args[i];
    if (value.Kind() == KIND_STRING) {
        int32_t type = -1;
        const int32_t index = Asset_FindByName(Arg_GetString(args, i), &type);
        // The name lookup covers assets of other kinds too, so an index counts only when the kind
        // came back as a sequence.
        return type == AssetKind_Sequence && Asset_Exists(AssetKind_Sequence, index) ? index : -1;
    }
    if (value.Kind() == KIND_STRUCT) {
        CSequence* sequence = Sequence_From(value.pObj);
        return CSequenceManager::ContainsSequence(sequence) ? sequence->index : -1;
    }
    const int32_t index = Arg_GetRefIndex(args, i, RefType_Sequence, 0, nullptr, true, true);
    // References and plain numbers are checked against the table's length only, not for a sequence
    // in that slot.
    return index >= 0 && index < Sequence_Count() ? index : -1;
}

float Sequence_Length(const CSequence* sequence)
{
    return sequence != nullptr ? sequence->length : 0.0f;
}

namespace {

CSequenceBaseTrack* LeadingSpriteFramesTrack(const CSequence* sequence)
{
    CSequenceBaseTrack* track = sequence != nullptr ? sequence->firstTrack : nullptr;
    return track != nullptr && track->type == TrackType_SpriteFrames ? track : nullptr;
}

} // namespace

int32_t Sequence_SpriteFramesKeyCount(const CSequence* sequence)
{
    const IKeyframeStore* store = Track_EffectiveKeyframeStore(LeadingSpriteFramesTrack(sequence));
    return store != nullptr ? store->GetKeyframeCount() : 0;
}

bool Sequence_SpriteFramesKey(const CSequence* sequence, int32_t i, float* frame, float* length)
{
    CSequenceBaseTrack* track = LeadingSpriteFramesTrack(sequence);
    const IKeyframeStore* store = track != nullptr ? track->GetKeyframeStore() : nullptr;
    if (store == nullptr || i < 0 || i >= store->GetKeyframeCount()) return false;
    *frame = store->At(i)->frame;
    *length = store->At(i)->length;
    return true;
}

float FModPositive(float value, float length)
{
    if (length <= 0.0f || (value >= 0.0f && value < length)) return value;
    // The inner remainder keeps the value's sign and the outer one folds the sum back: for length
    // 4, -1 gives -1, 3, 3 and 9 gives 1, 5, 1.
    return std::fmod(std::fmod(value, length) + length, length);
}
