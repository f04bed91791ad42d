#pragma once
// Track keys: the keyframe data of one channel of one keyframe. Every track
// type has its key class, and a sequence has two more for its broadcast
// messages and its moments. Keys own their texts; sprites, sounds,
// sequences, objects, particle systems and fonts are named by index, and
// curves are kept alive by marking. Main thread only.

#include <cstdint>

#include "engine/Files/Sequence/Sequence_Base.h"

class CAnimCurve;

class CTrackKeyBase : public CSequenceBaseClass {
public:
    CTrackKeyBase();
    // Attaches the script view of the key's class (the plain keyframe-data
    // view here; the moment key keeps it).
    virtual void InitStructView();

    int32_t channel = -1;
};

// The curve a real, colour or audio-effect key may name: a slot of the curve
// table, or a curve embedded in the key's own record (embedded non-zero).
struct KeyCurveRef {
    int32_t embedded = 0;
    int32_t curveIndex = -1;
    CAnimCurve* curve = nullptr;

    bool HasCurve() const { return curveIndex != -1 || curve != nullptr; }
    // Queues the table curve (when the index names one) and the embedded one.
    void QueueMarks() const;
};

class CGraphicTrackKey final : public CTrackKeyBase {
public:
    CGraphicTrackKey();
    void InitStructView() override;
    int32_t spriteIndex = -1;
};

class CAudioTrackKey final : public CTrackKeyBase {
public:
    CAudioTrackKey();
    void InitStructView() override;
    int32_t soundIndex = -1;
    int32_t emitterIndex = -1;
    int32_t playbackMode = 0; // 1 loops
};

class CRealTrackKey final : public CTrackKeyBase {
public:
    CRealTrackKey();
    void InitStructView() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    float value = 0;
    KeyCurveRef curve;
};

class CColorTrackKey final : public CTrackKeyBase {
public:
    CColorTrackKey();
    void InitStructView() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    uint32_t colour = 0xFFFFFFFFu; // red bits 0-7, green 8-15, blue 16-23, alpha 24-31
    KeyCurveRef curve;
};

class CBoolTrackKey final : public CTrackKeyBase {
public:
    CBoolTrackKey();
    void InitStructView() override;
    uint8_t value = 0;
};

class CStringTrackKey final : public CTrackKeyBase {
public:
    CStringTrackKey();
    ~CStringTrackKey() override;
    void InitStructView() override;
    void SetText(const char* text);
    char* text = nullptr;
};

class CSequenceTrackKey final : public CTrackKeyBase {
public:
    CSequenceTrackKey();
    void InitStructView() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    int32_t sequence = -1;
};

class CSpriteFramesTrackKey final : public CTrackKeyBase {
public:
    CSpriteFramesTrackKey();
    void InitStructView() override;
    int32_t imageIndex = 0;
};

class CInstanceTrackKey final : public CTrackKeyBase {
public:
    CInstanceTrackKey();
    void InitStructView() override;
    int32_t objectIndex = -1;
};

class CTextTrackKey final : public CTrackKeyBase {
public:
    CTextTrackKey();
    ~CTextTrackKey() override;
    void InitStructView() override;
    void SetText(const char* value);
    char* text = nullptr;
    uint8_t wrap = 0;
    int32_t wrapMode = 0;
    int32_t alignment = 0; // bits 0-7 horizontal, 8-15 vertical
    int32_t origin = 0;
    int32_t fontIndex = -1;
};

class CParticleTrackKey final : public CTrackKeyBase {
public:
    CParticleTrackKey();
    void InitStructView() override;
    int32_t particleSystemIndex = -1;
};

class CAudioEffectTrackKey final : public CTrackKeyBase {
public:
    CAudioEffectTrackKey();
    void InitStructView() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    float value = 0;
    KeyCurveRef curve;
};

class CMessageEventKey final : public CTrackKeyBase {
public:
    CMessageEventKey();
    ~CMessageEventKey() override;
    void InitStructView() override;
    // Replaces the messages with copies of the texts (null entries stay empty).
    bool SetMessages(const char* const* texts, int32_t count);
    int32_t messageCount = 0;
    char** messages = nullptr;
};

class CMomentEventKey final : public CTrackKeyBase {
public:
    CMomentEventKey();
    ~CMomentEventKey() override;
    void SetEvent(const char* text);
    char* event = nullptr;
};
