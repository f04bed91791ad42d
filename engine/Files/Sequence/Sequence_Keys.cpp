// Track keys: construction with their defaults, owned texts, marking.

#include "engine/Files/Sequence/Sequence_Keys.h"

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Views.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Gives track keys their script views, manages the strings they own and tells the collector what
// they keep alive. Each key class attaches one of the views below, both in its constructor and
// through InitStructView. Keys with text hold private heap copies, which the setters replace and
// the destructors free. Keys that refer to a curve or to another sequence queue it from Mark, once
// the base class has let the mark go ahead. The loader creates the keys and then fills in their
// fields.
SequenceViewClass PlainKeyView{"SequenceKeyframeData", "SequenceKeyframeDataPrototype"};
SequenceViewClass GraphicView{"SequenceGraphicKeyframeData", "SequenceGraphicKeyframeDataPrototype"};
SequenceViewClass AudioView{"SequenceAudioKeyframeData", "SequenceAudioKeyframeDataPrototype"};
SequenceViewClass RealKeyView{"SequenceRealKeyframeData", "SequenceRealKeyframeDataPrototype"};
SequenceViewClass ColourKeyView{"SequenceColourKeyframeData", "SequenceColourKeyframeDataPrototype"};
SequenceViewClass BoolView{"SequenceBoolKeyframeData", "SequenceBoolKeyframeDataPrototype"};
SequenceViewClass StringView{"SequenceStringKeyframeData", "SequenceStringKeyframeDataPrototype"};
SequenceViewClass SequenceView{"SequenceSequenceKeyframeData", "SequenceSequenceKeyframeDataPrototype"};
SequenceViewClass SpriteFramesView{"SequenceSpriteFramesKeyframeData", "SequenceSpriteFramesKeyframeDataPrototype"};
SequenceViewClass InstanceView{"SequenceInstanceKeyframeData", "SequenceInstanceKeyframeDataPrototype"};
SequenceViewClass TextView{"SequenceTextKeyframeData", "SequenceTextKeyframeDataPrototype"};
SequenceViewClass ParticleView{"SequenceParticleKeyframeData", "SequenceParticleKeyframeDataPrototype"};
SequenceViewClass AudioEffectKeyView{"SequenceAudioEffectKeyframeData", "SequenceAudioEffectKeyframeDataPrototype"};
SequenceViewClass MessageView{"SequenceMessageEventKeyframeData", "SequenceMessageEventKeyframeDataPrototype"};

// The copy is made before the old string is freed, so text may point at the very string the slot
// holds now. The slot must hold null or a string it owns.
void ReplaceText(char*& slot, const char* text)
{
    char* copy = String_Duplicate(text);
    MemoryManager_Free(slot);
    slot = copy;
}

} // namespace

// A key can name a table slot and carry an embedded curve at once, so the two are queued
// independently. The slot is looked up again at each mark; a lookup that gives null queues
// nothing.
void KeyCurveRef::QueueMarks() const
{
    if (CAnimCurve* table = CAnimCurveManager::Get(curveIndex)) table->QueueMark(false);
    if (curve != nullptr) curve->QueueMark(false);
}

CTrackKeyBase::CTrackKeyBase() : CSequenceBaseClass(SequenceKind_Key)
{
    // A virtual call made here would not reach a derived override, since the derived part does not
    // exist yet. That is why each derived constructor attaches its own view directly.
    SequenceView_Attach(this, PlainKeyView);
}

void CTrackKeyBase::InitStructView()
{
    SequenceView_Attach(this, PlainKeyView);
}

// Each constructor attaches its class's view after the base's plain one.
#define SEQUENCE_KEY_VIEW(Class, View)      \
    Class::Class() { SequenceView_Attach(this, View); }  \
    void Class::InitStructView() { SequenceView_Attach(this, View); }
// A new key class with its own view needs a view object above and a line here, unless it defines
// both members by hand.
SEQUENCE_KEY_VIEW(CGraphicTrackKey, GraphicView)
SEQUENCE_KEY_VIEW(CAudioTrackKey, AudioView)
SEQUENCE_KEY_VIEW(CRealTrackKey, RealKeyView)
SEQUENCE_KEY_VIEW(CColorTrackKey, ColourKeyView)
SEQUENCE_KEY_VIEW(CBoolTrackKey, BoolView)
SEQUENCE_KEY_VIEW(CStringTrackKey, StringView)
SEQUENCE_KEY_VIEW(CSequenceTrackKey, SequenceView)
SEQUENCE_KEY_VIEW(CSpriteFramesTrackKey, SpriteFramesView)
SEQUENCE_KEY_VIEW(CInstanceTrackKey, InstanceView)
SEQUENCE_KEY_VIEW(CTextTrackKey, TextView)
SEQUENCE_KEY_VIEW(CParticleTrackKey, ParticleView)
SEQUENCE_KEY_VIEW(CAudioEffectTrackKey, AudioEffectKeyView)
SEQUENCE_KEY_VIEW(CMessageEventKey, MessageView)
#undef SEQUENCE_KEY_VIEW

bool CRealTrackKey::Mark(uint32_t* markBits, int32_t bitCount)
{
    // When the base returns false the key stops here and queues nothing further.
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    curve.QueueMarks();
    return true;
}

bool CColorTrackKey::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    curve.QueueMarks();
    return true;
}

bool CAudioEffectTrackKey::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    curve.QueueMarks();
    return true;
}

bool CSequenceTrackKey::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // The key stores only an index, so without this lookup it would not keep the nested sequence
    // alive. An index with no sequence behind it is skipped.
    if (CSequence* nested = CSequenceManager::GetSequence(sequence)) nested->QueueMark(false);
    return true;
}

CStringTrackKey::~CStringTrackKey()
{
    MemoryManager_Free(text);
}

void CStringTrackKey::SetText(const char* value)
{
    ReplaceText(text, value);
}

CTextTrackKey::~CTextTrackKey()
{
    MemoryManager_Free(text);
}

void CTextTrackKey::SetText(const char* value)
{
    ReplaceText(text, value);
}

CMessageEventKey::~CMessageEventKey()
{
    for (int32_t i = 0; i < messageCount; ++i) MemoryManager_Free(messages[i]);
    MemoryManager_Free(messages);
}

// The new array is complete before the old one is touched, so a failed allocation returns false
// with the old messages intact, and texts may even be the key's own array. A count of zero or less
// clears the key: SetMessages(texts, -3) leaves a null array and messageCount 0.
bool CMessageEventKey::SetMessages(const char* const* texts, int32_t count)
{
    char** copies = nullptr;
    if (count > 0) {
        copies = static_cast<char**>(MemoryManager_Alloc(sizeof(char*) * uint64_t(count), __FILE__, __LINE__, true));
        if (copies == nullptr) return false;
        for (int32_t i = 0; i < count; ++i) copies[i] = String_Duplicate(texts[i]);
    }
    for (int32_t i = 0; i < messageCount; ++i) MemoryManager_Free(messages[i]);
    MemoryManager_Free(messages);
    // The array and its count must change together, because the destructor frees exactly
    // messageCount entries.
    messages = copies;
    messageCount = count > 0 ? count : 0;
    return true;
}

CMomentEventKey::CMomentEventKey()
{
    // The moment's method is bound here at game start.
    AddReal("event", -1.0, 0);
}

CMomentEventKey::~CMomentEventKey()
{
    MemoryManager_Free(event);
}

void CMomentEventKey::SetEvent(const char* text)
{
    ReplaceText(event, text);
}
