// The ACRV and SEQN chunks and sprites' sequences: the tree the loader
// builds equals the builder's project field by field, and corrupt chunks
// end in the chunk-and-offset error with the tables as they were.

#include "tests/engine/Files/Sequence/sequence_chunk_fixture.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Load.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/Manifest.h"

namespace {

// An empty body is enough: what gets compared is whether a binding resolves to a registered
// function, not what a call does.
void BoundFunction(RValue&, CInstance*, CInstance*, int, RValue*) {}

// Works on the raw bytes of image_, so a test can take a valid image, overwrite one number at a
// known place and load it again. Positions count from the image's start, and so do the record
// offsets stored in the chunks, which is why a stored offset can be used as an index without
// conversion.
class SequenceLoadTest : public SequenceChunkTest {
protected:
    void SetUp() override
    {
        SequenceChunkTest::SetUp();
        int32_t id = -1;
        // The lookup comes first so that a later SetUp in the same process does not add the name a
        // second time while the function table still holds it.
        if (!Function_Find("lh_fuzz_fn", &id)) Function_Add("lh_fuzz_fn", BoundFunction, 0, false);
    }

    // Image offset of a chunk's payload.
    uint32_t PayloadAt(const char* tag) const
    {
        // Starts at 8, past the outer form's own tag and size. Each step skips an 8-byte header
        // and its payload: a chunk at 8 with size 12 has its payload at 16 and the next header at
        // 28. The loop condition keeps the header read inside the image.
        for (size_t i = 8; i + 8 <= image_.size();) {
            uint32_t size = 0;
            std::memcpy(&size, &image_[i + 4], 4);
            if (std::memcmp(&image_[i], tag, 4) == 0) return static_cast<uint32_t>(i + 8);
            i += 8 + size;
        }
        // A missing tag fails the test but does not stop it, so the caller goes on with offset 0.
        ADD_FAILURE() << tag;
        return 0;
    }
    // Copies the bytes because a position in the image need not be aligned for a 32-bit read.
    // There is no range check: at + 4 must not exceed the image's size.
    uint32_t U32At(uint32_t at) const
    {
        uint32_t v = 0;
        std::memcpy(&v, &image_[at], 4);
        return v;
    }
    // Overwrites four bytes in place, so the image keeps its length and the other offsets and
    // sizes stay valid. That way one damaged field is the sole difference from the good image.
    void Put(uint32_t at, uint32_t value) { std::memcpy(&image_[at], &value, 4); }

    // A failed load is reported with the manifest's error, yet the project is still returned as
    // far as it was filled.
    static GameDataProject FromSeed()
    {
        GameDataProject project;
        std::string error;
        EXPECT_TRUE(Manifest_Load(LH_SEQUENCE_SEED, &project, &error)) << error;
        return project;
    }

};

// ---- comparison --------------------------------------------------------------------------------

void ExpectCurve(const CurveChunkCurve& want, const CAnimCurve* got, const std::string& at)
{
    // ASSERT returns from this helper alone. A null curve or a wrong count therefore stops here,
    // before anything is indexed, while the caller goes on comparing the rest of the tree.
    ASSERT_NE(got, nullptr) << at;
    ASSERT_EQ(got->channelCount, static_cast<int32_t>(want.channels.size())) << at;
    for (size_t c = 0; c < want.channels.size(); ++c) {
        const CurveChunkChannel& w = want.channels[c];
        const CAnimCurveChannel* g = got->channels[c];
        EXPECT_STREQ(g->name, w.name.c_str()) << at;
        EXPECT_EQ(g->type, w.type) << at;
        EXPECT_EQ(g->iterations, w.iterations) << at;
        ASSERT_EQ(g->pointCount, static_cast<int32_t>(w.points.size())) << at;
        for (size_t p = 0; p < w.points.size(); ++p) {
            const CCurvePoint* gp = g->points[p];
            const CurveChunkPoint& wp = w.points[p];
            // Compared without a tolerance: the loader is expected to carry the stored numbers
            // over unchanged, not to calculate them.
            EXPECT_EQ(gp->posx, wp.posx) << at;
            EXPECT_EQ(gp->value, wp.value) << at;
            EXPECT_EQ(gp->inX, wp.inX) << at;
            EXPECT_EQ(gp->inY, wp.inY) << at;
            EXPECT_EQ(gp->outX, wp.outX) << at;
            EXPECT_EQ(gp->outY, wp.outY) << at;
        }
    }
}

// Cuts off the two leading characters and looks up the rest: "GMRealTrack" becomes "RealTrack" and
// gives 3. A name shorter than two characters or missing from the map throws, so this suits valid
// projects and not the damaged ones further down.
int32_t TypeNumber(const std::string& typeName)
{
    // The numbers are spelled out instead of taken from the TrackType constants, so renumbering a
    // constant makes the comparison fail.
    static const std::map<std::string, int32_t> numbers = {
        {"RealTrack", 3},         {"GraphicTrack", 1},   {"InstanceTrack", 14},     {"ParticleTrack", 18},
        {"ColourTrack", 4},       {"SpriteFramesTrack", 13}, {"SequenceTrack", 7},  {"AudioTrack", 2},
        {"TextTrack", 17},        {"GroupTrack", 11},    {"ClipMaskTrack", 8},      {"ClipMask_Mask", 9},
        {"ClipMask_Subject", 10}, {"StringTrack", 6},    {"BoolTrack", 5},          {"AudioEffectTrack", 19}};
    return numbers.at(typeName.substr(2));
}

// The type selects the class the key is cast to, and nothing checks the cast, so it has to be the
// type of the track whose store holds the key. Several kinds share the project's index field,
// which stands for a sprite, an object, a frame or a sequence depending on that type.
void ExpectKey(const SequenceChunkKey& w, const CTrackKeyBase* key, int32_t type, const std::string& at)
{
    ASSERT_NE(key, nullptr) << at;
    EXPECT_EQ(key->channel, w.channel) << at;
    // Shared by the three key kinds that can carry a curve. With embedded nonzero the key must
    // hold a curve equal to the project's; with zero the pointer must be null and just the curve's
    // index is kept.
    auto curveRef = [&](const KeyCurveRef& ref) {
        EXPECT_EQ(ref.embedded, w.embedded) << at;
        EXPECT_EQ(ref.curveIndex, w.curveIndex) << at;
        if (w.embedded != 0) ExpectCurve(w.curve, ref.curve, at + " embedded");
        else EXPECT_EQ(ref.curve, nullptr) << at;
    };
    switch (type) {
    case TrackType_Real: {
        auto* k = static_cast<const CRealTrackKey*>(key);
        EXPECT_EQ(k->value, w.value) << at;
        curveRef(k->curve);
        break;
    }
    case TrackType_AudioEffect: {
        auto* k = static_cast<const CAudioEffectTrackKey*>(key);
        EXPECT_EQ(k->value, w.value) << at;
        curveRef(k->curve);
        break;
    }
    case TrackType_Colour: {
        auto* k = static_cast<const CColorTrackKey*>(key);
        EXPECT_EQ(k->colour, w.colour) << at;
        curveRef(k->curve);
        break;
    }
    case TrackType_Graphic: EXPECT_EQ(static_cast<const CGraphicTrackKey*>(key)->spriteIndex, w.index) << at; break;
    case TrackType_Instance: EXPECT_EQ(static_cast<const CInstanceTrackKey*>(key)->objectIndex, w.index) << at; break;
    case TrackType_Particle:
        EXPECT_EQ(static_cast<const CParticleTrackKey*>(key)->particleSystemIndex, w.index) << at;
        break;
    case TrackType_SpriteFrames:
        EXPECT_EQ(static_cast<const CSpriteFramesTrackKey*>(key)->imageIndex, w.index) << at;
        break;
    case TrackType_Sequence: EXPECT_EQ(static_cast<const CSequenceTrackKey*>(key)->sequence, w.index) << at; break;
    // The loaded value is the low byte of the stored number: 0x101 is expected as 1 and 0x100 as
    // 0.
    case TrackType_Bool: EXPECT_EQ(static_cast<const CBoolTrackKey*>(key)->value, w.index & 0xFF) << at; break;
    case TrackType_String:
        // EXPECT_STREQ treats null as equal to null but not to "", so an absent text and an empty
        // one stay distinct.
        EXPECT_STREQ(static_cast<const CStringTrackKey*>(key)->text, w.text ? w.text->c_str() : nullptr) << at;
        break;
    case TrackType_Audio: {
        auto* k = static_cast<const CAudioTrackKey*>(key);
        EXPECT_EQ(k->soundIndex, w.soundIndex) << at;
        EXPECT_EQ(k->emitterIndex, w.emitterIndex) << at;
        EXPECT_EQ(k->playbackMode, w.playbackMode) << at;
        break;
    }
    case TrackType_Text: {
        auto* k = static_cast<const CTextTrackKey*>(key);
        EXPECT_STREQ(k->text, w.text ? w.text->c_str() : nullptr) << at;
        // Exactly 1 turns wrapping on; a stored 2 is expected to load as 0, unlike the flags
        // elsewhere that accept any nonzero number.
        EXPECT_EQ(k->wrap, w.wrap == 1 ? 1 : 0) << at;
        EXPECT_EQ(k->alignment, w.alignment) << at;
        EXPECT_EQ(k->fontIndex, w.fontIndex) << at;
        EXPECT_EQ(k->wrapMode, w.wrapMode) << at;
        EXPECT_EQ(k->origin, w.origin) << at;
        break;
    }
    // Reached when a key turns up on a type without a case above, such as a group or clip mask
    // track.
    default: ADD_FAILURE() << "keys on track type " << type << " " << at;
    }
}

void ExpectKeyframes(const std::vector<SequenceChunkKeyframe>& want, const IKeyframeStore* store, int32_t type,
                     const std::string& at)
{
    // Keyframes are matched by position, so the project must list them in the store's order and
    // use no frame twice. A repeated frame is dropped on loading and would leave the count one
    // short.
    ASSERT_NE(store, nullptr) << at;
    ASSERT_EQ(store->GetKeyframeCount(), static_cast<int32_t>(want.size())) << at;
    for (size_t k = 0; k < want.size(); ++k) {
        const CKeyframeBase* got = store->At(static_cast<int32_t>(k));
        EXPECT_EQ(got->frame, want[k].frame) << at;
        EXPECT_EQ(got->length, want[k].length) << at;
        EXPECT_EQ(got->stretch, want[k].stretch != 0) << at;
        EXPECT_EQ(got->disabled, want[k].disabled != 0) << at;
        ASSERT_EQ(got->channels->Count(), static_cast<int32_t>(want[k].keys.size())) << at;
        // Keys are looked up by channel, so their order inside a keyframe does not matter.
        // Together with the equal count above, this also rules out an extra key as long as the
        // channels differ.
        for (const SequenceChunkKey& key : want[k].keys) ExpectKey(key, got->KeyOf(key.channel), type, at);
    }
}

// Declared ahead because ExpectTrack and ExpectTracks call each other to walk down the tree.
void ExpectTracks(const std::vector<SequenceChunkTrack>& want, CSequenceBaseTrack* first, const CSequenceBaseClass* parent,
                  std::map<int32_t, CSequenceBaseTrack*>* byId, const std::string& at);

// Compares one track, enters it in byId under its runtime id and then descends into its children.
// The id itself is not compared, since the file does not store one; it comes from a running
// counter.
void ExpectTrack(const SequenceChunkTrack& w, CSequenceBaseTrack* t, std::map<int32_t, CSequenceBaseTrack*>* byId,
                 const std::string& at)
{
    EXPECT_EQ(t->type, TypeNumber(w.typeName)) << at;
    EXPECT_STREQ(t->name, w.name ? w.name->c_str() : nullptr) << at;
    EXPECT_EQ(t->subType, w.subType) << at;
    EXPECT_EQ(t->traits, w.traits) << at;
    EXPECT_EQ(t->creationOnly, w.creationOnly != 0 ? 1 : 0) << at;
    // The tag map exists as soon as the file lists a tag, even one of an unknown kind. A single
    // tag of kind 7 is thus expected to give a map that is present but has a count of 0.
    EXPECT_EQ(t->tags != nullptr, !w.tags.empty()) << at;
    int32_t known = 0;
    for (const SequenceChunkTag& tag : w.tags) {
        // Kinds outside 0 to 2 are skipped by the loader and must not be counted. For kinds 0 and
        // 7 the expected count is 1. The map is keyed by kind, so the count also relies on no kind
        // being listed twice.
        if (tag.kind < 0 || tag.kind > 2) continue;
        ++known;
        EXPECT_TRUE(t->HasTag(tag.kind)) << at;
        if (tag.kind == TrackTag_Link) {
            EXPECT_EQ(static_cast<TagLink*>(t->tags->Find(0)->value)->trackId, tag.link);
        }
    }
    EXPECT_EQ(t->tags != nullptr ? t->tags->Count() : 0, known) << at;
    int32_t curves = 0;
    for (const SequenceChunkResource& r : w.resources) {
        // Resources of another type are passed over without advancing the counter. Given curve,
        // other, curve, the two curves are expected in owned slots 0 and 1, not 0 and 2.
        if (!r.type || *r.type != "QVAnimCurve") continue;
        // Guards the index below when fewer curves were loaded than the project lists.
        ASSERT_LT(curves, t->ownedCurveCount) << at;
        ExpectCurve(r.curve, t->ownedCurves[curves], at + " owned");
        // Owning is not enough: the curve must also be registered in the shared curve table.
        EXPECT_TRUE(CAnimCurveManager::Contains(t->ownedCurves[curves])) << at;
        ++curves;
    }
    EXPECT_EQ(t->ownedCurveCount, curves) << at;
    (*byId)[t->trackId] = t;
    ExpectTracks(w.children, t->firstChild, t, byId, at);
    // Interpolation exists just on parameter tracks, so for other kinds the cast gives null and
    // the project's value is ignored.
    if (auto* parameter = dynamic_cast<CSequenceParameterTrack*>(t)) {
        EXPECT_EQ(parameter->interpolation, static_cast<int32_t>(w.interpolation)) << at;
    }
    // A track whose link resolves is left out, because its keys may be read from the target and
    // its own store need not match its records. A link to a track that does not exist gives null
    // here, so such a track is still compared.
    if (t->GetKeyframeStore() != nullptr && Track_GetLinkedTrack(t) == nullptr)
        ExpectKeyframes(w.keyframes, t->GetKeyframeStore(), t->type, at);
}

// The loader puts every list in the reverse of its file order.
void ExpectTracks(const std::vector<SequenceChunkTrack>& want, CSequenceBaseTrack* first, const CSequenceBaseClass* parent,
                  std::map<int32_t, CSequenceBaseTrack*>* byId, const std::string& at)
{
    // The list is gathered first so that it can be read backwards. For file order A, B, C the list
    // runs C, B, A, and want[0] is compared with got[2], which is A.
    std::vector<CSequenceBaseTrack*> got;
    for (CSequenceBaseTrack* t = first; t != nullptr; t = t->next) got.push_back(t);
    ASSERT_EQ(got.size(), want.size()) << at;
    for (size_t i = 0; i < want.size(); ++i) {
        CSequenceBaseTrack* t = got[got.size() - 1 - i];
        EXPECT_EQ(t->parent, parent) << at;
        // The label grows into a path such as "sequence 0/g/x", with the type name standing in for
        // a missing name, so a failure deep in the tree can be located.
        ExpectTrack(want[i], t, byId, at + "/" + (want[i].name ? *want[i].name : want[i].typeName));
    }
}

// ---- round trip --------------------------------------------------------------------------------

GameDataProject Small()
{
    // The smallest project with both chunks: one curve with one channel of two points, and one
    // sequence with one track and no messages. The damage table below relies on this shape for its
    // byte offsets, so adding content here can move the fields it overwrites.
    GameDataProject project;
    CurveChunkCurve curve;
    curve.name = "c";
    curve.channels.push_back(CurveChunkChannel{"ch", 0, 16, {CurveChunkPoint{}, CurveChunkPoint{1, 1}}});
    project.curves.emplace();
    project.curves->push_back(curve);
    SequenceChunkSequence sequence;
    sequence.name = "s";
    SequenceChunkTrack group;
    group.name = "g";
    sequence.tracks.push_back(group);
    project.sequences.emplace();
    project.sequences->push_back(sequence);
    return project;
}

TEST_F(SequenceLoadTest, TheLoadedTreeEqualsTheProject)
{
    // The comparison rests on one rich seed project, and a few checks at the end name its assets
    // and tracks directly. Changing the seed's order or names means updating those as well.
    const GameDataProject project = FromSeed();
    // Load returns the error text, so an empty string means success.
    ASSERT_EQ(Load(GameDataProject_Build(project)), "");

    // The chunk's slots, empty ones included, and the track's owned curve,
    // which takes the lowest empty slot.
    ASSERT_EQ(CAnimCurveManager::Count(), static_cast<int32_t>(project.curves->size()) + 1);
    for (size_t i = 0; i < project.curves->size(); ++i) {
        const auto& want = (*project.curves)[i];
        CAnimCurve* got = CAnimCurveManager::Get(static_cast<int32_t>(i));
        // An entry left empty in the project must nevertheless hold a curve, one that did not come
        // from the chunk. That is the track's owned curve, which moved into the gap, hence
        // fromData is false.
        if (!want) {
            ASSERT_NE(got, nullptr);
            EXPECT_FALSE(got->fromData);
            continue;
        }
        ExpectCurve(*want, got, "curve " + std::to_string(i));
        EXPECT_STREQ(got->name, want->name.c_str());
        EXPECT_TRUE(got->fromData);
        EXPECT_EQ(got->index, static_cast<int32_t>(i));
    }

    ASSERT_EQ(CSequenceManager::SequenceCount(), static_cast<int32_t>(project.sequences->size()));
    // One map serves all sequences, because track ids run on across them and do not restart for
    // each.
    std::map<int32_t, CSequenceBaseTrack*> byId;
    for (size_t i = 0; i < project.sequences->size(); ++i) {
        // Unlike the curves, sequences are dereferenced without a test for an empty entry, so the
        // seed has to fill each one.
        const SequenceChunkSequence& want = *(*project.sequences)[i];
        CSequence* got = CSequenceManager::GetSequence(static_cast<int32_t>(i));
        ASSERT_NE(got, nullptr);
        const std::string at = "sequence " + std::to_string(i);
        EXPECT_EQ(got->isAsset, 1);
        EXPECT_EQ(got->index, static_cast<int32_t>(i));
        EXPECT_STREQ(got->name, want.name ? want.name->c_str() : nullptr) << at;
        EXPECT_EQ(got->loopmode, want.loopmode);
        EXPECT_EQ(got->playbackSpeed, want.playbackSpeed);
        EXPECT_EQ(got->playbackSpeedType, want.playbackSpeedType);
        EXPECT_EQ(got->length, want.length);
        EXPECT_EQ(got->xorigin, static_cast<float>(want.xorigin));
        EXPECT_EQ(got->yorigin, static_cast<float>(want.yorigin));
        EXPECT_EQ(got->volume, want.volume);
        ExpectTracks(want.tracks, got->firstTrack, got, &byId, at);
        // Bindings with a name are counted; only known functions of events 0 .. 6 are bound.
        int32_t named = 0;
        for (const SequenceChunkBinding& b : want.bindings) named += b.function.empty() ? 0 : 1;
        EXPECT_EQ(got->bindingCount, named);
        ASSERT_EQ(got->messageEventKeyframes->GetKeyframeCount(), static_cast<int32_t>(want.messages.size()));
        ASSERT_EQ(got->momentKeyframes->GetKeyframeCount(), static_cast<int32_t>(want.moments.size()));
        for (size_t k = 0; k < want.messages.size(); ++k) {
            const CKeyframeBase* keyframe = got->messageEventKeyframes->At(static_cast<int32_t>(k));
            // The message's frame is not compared here, because one that lies a hair before the
            // end is moved onto it; the first message is checked for that further down. The length
            // must be 0 whatever the file says.
            EXPECT_EQ(keyframe->length, 0.0f);
            const SequenceChunkKey& wantKey = want.messages[k].keys[0];
            auto* key = static_cast<CMessageEventKey*>(keyframe->KeyOf(wantKey.channel));
            ASSERT_NE(key, nullptr);
            ASSERT_EQ(key->messageCount, static_cast<int32_t>(wantKey.messages.size()));
            for (size_t m = 0; m < wantKey.messages.size(); ++m)
                EXPECT_STREQ(key->messages[m], wantKey.messages[m] ? wantKey.messages[m]->c_str() : nullptr);
        }
        for (size_t k = 0; k < want.moments.size(); ++k) {
            const CKeyframeBase* keyframe = got->momentKeyframes->At(static_cast<int32_t>(k));
            // Compared as stored, so the seed's moments must keep clear of the narrow range just
            // before the end where frames are moved.
            EXPECT_EQ(keyframe->frame, want.moments[k].frame);
            EXPECT_EQ(keyframe->length, 0.0f);
            auto* key = static_cast<CMomentEventKey*>(keyframe->KeyOf(want.moments[k].keys[0].channel));
            ASSERT_NE(key, nullptr);
            EXPECT_STREQ(key->event, want.moments[k].keys[0].text->c_str());
        }
    }
    // Both tables answer asset names.
    int32_t kind = -1;
    // The result is the asset's index in its own table, and kind tells which table is meant: 1 is
    // a sequence here, while the 2 below is a curve.
    EXPECT_EQ(Asset_FindByName("seq_empty", &kind), 1);
    EXPECT_EQ(kind, AssetKind_Sequence);
    EXPECT_EQ(Asset_FindByName("ac_line", &kind), 2);
    EXPECT_EQ(kind, AssetKind_AnimCurve);
    CSequence* all = CSequenceManager::GetSequence(0);
    // 59.9999 of a 60-frame sequence lies on its end.
    EXPECT_EQ(all->messageEventKeyframes->At(0)->frame, 60.0f);
    const IntBindingMap::Cell* bound = all->eventBindings->Find(0);
    ASSERT_NE(bound, nullptr);
    // A count of 1 shows that the remaining bindings, though they may be included in bindingCount,
    // got no entry.
    EXPECT_EQ(all->eventBindings->Count(), 1);
    // The linked track reads its keys from the track it names.
    CSequenceBaseTrack* linked = nullptr;
    for (auto& [id, track] : byId) {
        if (track->name != nullptr && std::strcmp(track->name, "x_linked") == 0) linked = track;
    }
    ASSERT_NE(linked, nullptr);
    CSequenceBaseTrack* target = Track_GetLinkedTrack(linked);
    ASSERT_NE(target, nullptr);
    EXPECT_STREQ(target->name, "x");
    // The same pointer is expected, not an equal copy, so both tracks share one store.
    EXPECT_EQ(Track_EffectiveKeyframeStore(linked), target->GetKeyframeStore());
}

TEST_F(SequenceLoadTest, EventHeadersSnapOnlyAHairBeforeTheEnd)
{
    struct Case {
        float frame, snapped;
    };
    // With a length of 60, a frame 0.0001 short of the end becomes 60, while one 0.1 short stays
    // at 59.9. The last two cases show that frames on or beyond the end are not pulled back: 61
    // stays 61.
    for (const Case c : {Case{59.9999f, 60.0f}, Case{59.9f, 59.9f}, Case{60.0f, 60.0f}, Case{61.0f, 61.0f}}) {
        GameDataProject project;
        SequenceChunkSequence sequence;
        sequence.length = 60;
        SequenceChunkKeyframe message;
        message.frame = c.frame;
        // A nonzero length that the loader must replace with 0 on both event kinds. The ordinary
        // track below gets the same 7 and has to keep it.
        message.length = 7;
        message.disabled = 1;
        message.keys.push_back(SequenceChunkKey{});
        sequence.messages.push_back(message);
        // The message list already has its own copy, so the text set here reaches the moment
        // alone.
        message.keys[0].text = "m";
        sequence.moments.push_back(message);
        SequenceChunkTrack track;
        track.typeName = "GMRealTrack";
        SequenceChunkKeyframe kept;
        kept.frame = 59.9999f;
        kept.length = 7;
        kept.keys.push_back(SequenceChunkKey{});
        track.keyframes.push_back(kept);
        sequence.tracks.push_back(track);
        project.sequences.emplace();
        project.sequences->push_back(sequence);
        ASSERT_EQ(Load(GameDataProject_Build(project)), "");
        CSequence* got = CSequenceManager::GetSequence(0);
        for (const IKeyframeStore* store : {static_cast<IKeyframeStore*>(got->messageEventKeyframes),
                                            static_cast<IKeyframeStore*>(got->momentKeyframes)}) {
            EXPECT_EQ(store->At(0)->frame, c.snapped) << c.frame;
            EXPECT_EQ(store->At(0)->length, 0.0f);
            EXPECT_TRUE(store->At(0)->disabled);
        }
        // Track keyframes are used as stored.
        EXPECT_EQ(got->firstTrack->GetKeyframeStore()->At(0)->frame, 59.9999f);
        EXPECT_EQ(got->firstTrack->GetKeyframeStore()->At(0)->length, 7.0f);
    }
}

TEST_F(SequenceLoadTest, SpritesCarryTheirOwnSequenceWhoseTracksAreNumberedFirst)
{
    SequenceChunkSequence frames;
    frames.name = "spr_frames";
    SequenceChunkTrack track;
    track.typeName = "GMSpriteFramesTrack";
    SequenceChunkKeyframe keyframe;
    keyframe.keys.push_back(SequenceChunkKey{});
    keyframe.keys[0].index = 2;
    track.keyframes.push_back(keyframe);
    frames.tracks.push_back(track);
    SpriteChunkSprite sprite;
    sprite.name = "spr";
    sprite.version = 3;
    sprite.collisionKind = 0;
    sprite.sequence = frames;
    GameDataProject project = Small();
    project.sprites.emplace();
    project.sprites->push_back(sprite);
    // A track of "SEQN" linked to the sprite's track: id 0, made first.
    SequenceChunkTrack linked;
    linked.typeName = "GMSpriteFramesTrack";
    // Tag kind 0 is the link and the second number is the target's track id.
    linked.tags.push_back(SequenceChunkTag{0, 0});
    (*project.sequences)[0]->tracks.push_back(linked);
    image_ = GameDataProject_Build(project);
    // The link stores the literal id 0, so the counter must restart right before loading;
    // otherwise the sprite's track would get a higher number and the link would miss it.
    Track_SetNextTrackId(0);
    GameData_SetImage(image_.data(), image_.size());
    ChunkTable_Clear();
    ChunkTable_Register("GEN8", GEN8_Load);
    ChunkTable_Register("SPRT", SPRT_Load);
    ChunkTable_Register("ACRV", AnimCurve_LoadChunk);
    ChunkTable_Register("SEQN", Sequence_LoadChunk);
    ChunkTable_Register("STRG", nullptr);
    std::string error;
    // Each step runs only if the one before it succeeded, so error keeps the first failure for the
    // check below.
    if (Form_Open(&error) && ChunkTable_Read("GEN8", &error)) ChunkTable_ReadRemaining(&error);
    ASSERT_EQ(error, "");
    CSprite* loaded = Sprite_Get(0);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->sequence, nullptr);
    EXPECT_STREQ(loaded->sequence->name, "spr_frames");
    CSequenceBaseTrack* own = loaded->sequence->firstTrack;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->trackId, 0);
    EXPECT_EQ(static_cast<CSpriteFramesTrackKey*>(own->GetKeyframeStore()->At(0)->KeyOf(0))->imageIndex, 2);
    // The linked track was added last to the sequence, after the group, and reversed lists put it
    // first.
    CSequenceBaseTrack* seqnLinked = CSequenceManager::GetSequence(0)->firstTrack;
    EXPECT_EQ(Track_GetLinkedTrack(seqnLinked), own);
    // Held through the sprite (and the link to its track): a collection
    // keeps it until both go.
    CWeakRef* watch = Watch(loaded->sequence, 260);
    // Empties the sequence table, which leaves the sprite as the holder. The weak reference does
    // not keep its target alive; its m_Target turns null once the object is freed.
    CSequenceManager::Clear();
    GC_Collect(4);
    EXPECT_NE(watch->m_Target, nullptr);
    // Drops the last holder. From here on loaded and own must not be used, since the objects
    // behind them may be gone.
    Sprite_Clear();
    GC_Collect(4);
    EXPECT_EQ(watch->m_Target, nullptr);
}

// ---- corrupt chunks ----------------------------------------------------------------------------

TEST_F(SequenceLoadTest, DuplicateFramesAndLinksAcrossTypesKeepEveryKeyInAStoreOfItsType)
{
    GameDataProject project = Small();
    SequenceChunkSequence& sequence = *(*project.sequences)[0];
    // Track ids: the group is 0, then these in file order.
    SequenceChunkTrack graphic;
    graphic.typeName = "GMGraphicTrack";
    SequenceChunkTrack real;
    real.typeName = "GMRealTrack";
    real.tags.push_back(SequenceChunkTag{0, 1}); // linked to the graphic track
    SequenceChunkKeyframe keyframe;
    keyframe.frame = 4;
    keyframe.keys.push_back(SequenceChunkKey{});
    keyframe.keys[0].value = 1.5f;
    // Both copies carry the value 1.5, so the test shows that one of them is kept but not which.
    real.keyframes = {keyframe, keyframe}; // the second stands at a used frame
    sequence.tracks.push_back(graphic);
    sequence.tracks.push_back(real);
    ASSERT_EQ(Load(GameDataProject_Build(project)), "");
    // The real track is last in the file and therefore first in the list.
    CSequenceBaseTrack* loadedReal = CSequenceManager::GetSequence(0)->firstTrack;
    ASSERT_EQ(loadedReal->type, TrackType_Real);
    EXPECT_EQ(Track_GetLinkedTrack(loadedReal)->type, TrackType_Graphic);
    // The link crosses types, so the real keys must stay out of the graphic track's store, where
    // readers would cast them to the wrong key class.
    EXPECT_EQ(Track_GetLinkedTrack(loadedReal)->GetKeyframeStore()->GetKeyframeCount(), 0);
    ASSERT_EQ(loadedReal->GetKeyframeStore()->GetKeyframeCount(), 1);
    EXPECT_EQ(static_cast<CRealTrackKey*>(loadedReal->GetKeyframeStore()->At(0)->KeyOf(0))->value, 1.5f);
}

TEST_F(SequenceLoadTest, CorruptChunksFailNamingTheChunkAndOffset)
{
    // Built once and copied for each case, so no damage carries over into the next.
    const std::vector<uint8_t> good = GameDataProject_Build(Small());
    struct Damage {
        const char* what;
        const char* tag;
        // From the payload's start, or (record true) from the first record's.
        bool record;
        uint32_t field;
        uint32_t value;
        const char* expected;
    };
    // Counts are read as signed numbers: 0xFFFFFFFE is -2 and fails the sign check, whereas
    // 0x7FFFFFFF is positive and must be caught by the chunk's size. Sums give a nested place: 48
    // + 20 is the tag count 20 bytes into the track at 48, and 12 + 12 the point count 12 bytes
    // into the channel at 12.
    const Damage damages[] = {
        {"sequence count 2^31", "SEQN", false, 4, 0x80000000u, "sequence count -2147483648 is negative"},
        {"sequence count -1", "SEQN", false, 4, 0xFFFFFFFFu, "sequence count -1 is negative"},
        {"sequence count too large", "SEQN", false, 4, 0x7FFFFFFFu, "runs past the chunk's end"},
        {"record past the image", "SEQN", false, 8, 0xFFFFFFF0u, "lies outside the chunk"},
        {"name past the image", "SEQN", true, 0, 0xFFFFFFF0u, "sequence name offset"},
        {"message count 2^31", "SEQN", true, 40, 0x80000000u, "is negative"},
        {"track count too large", "SEQN", true, 44, 0x10000000u, "track count 268435456 runs past"},
        {"tag count negative", "SEQN", true, 48 + 20, 0xFFFFFFFEu, "track tag count -2 is negative"},
        {"curve count 2^31", "ACRV", false, 4, 0x80000000u, "curve count -2147483648 is negative"},
        {"channel count too large", "ACRV", true, 8, 0x01000000u, "curve channel count 16777216 runs past"},
        {"point count 2^31", "ACRV", true, 12 + 12, 0x80000000u, "curve point count -2147483648 is negative"},
    };
    // A good load comes first so that the tables have contents to lose; against empty tables,
    // unchanged counts would prove little.
    ASSERT_EQ(Load(good), "");
    const int32_t sequences = CSequenceManager::SequenceCount();
    const int32_t curves = CAnimCurveManager::Count();
    for (const Damage& d : damages) {
        image_ = good;
        const uint32_t payload = PayloadAt(d.tag);
        // The word at payload + 8 is the image offset of the chunk's first record, right after the
        // count at 4.
        const uint32_t base = d.record ? U32At(payload + 8) : payload;
        Put(base + d.field, d.value);
        const std::string error = Reload();
        EXPECT_NE(error.find(std::string(d.tag) + " chunk at offset"), std::string::npos) << d.what << ": " << error;
        EXPECT_NE(error.find(d.expected), std::string::npos) << d.what << ": " << error;
        EXPECT_EQ(CSequenceManager::SequenceCount(), sequences) << d.what;
        EXPECT_EQ(CAnimCurveManager::Count(), curves) << d.what;
    }

    // A chunk cut short in the middle of a record: the record lies past its end.
    image_ = good;
    const uint32_t payload = PayloadAt("SEQN");
    uint32_t size = U32At(payload - 4);
    // The new chunk size must be written before cut is copied from image_, so that the copy
    // already carries it.
    Put(payload - 4, size - 8);
    // Takes everything up to 8 bytes before the chunk's end, then appends what follows the chunk,
    // so later chunks move down by 8 and their headers still line up with the reduced size.
    std::vector<uint8_t> cut(image_.begin(), image_.begin() + payload + size - 8);
    cut.insert(cut.end(), image_.begin() + payload + size, image_.end());
    // The outer size must shrink by the same 8 bytes. cut was made before this change, so the four
    // bytes are copied over separately.
    Put(4, U32At(4) - 8);
    std::memcpy(&cut[4], &image_[4], 4);
    EXPECT_NE(Load(cut).find("SEQN chunk at offset"), std::string::npos);

    // A text that runs to the end of the image without its NUL.
    image_ = good;
    image_.back() = 'A';
    // Points the record's first field, the name offset, at the very last byte. The text starts
    // inside the image but has no terminator before its end.
    Put(U32At(PayloadAt("SEQN") + 8), static_cast<uint32_t>(image_.size() - 1));
    EXPECT_NE(Reload().find("sequence name offset"), std::string::npos);
}

TEST_F(SequenceLoadTest, TrackRecordsThatCannotBeReadWholeAreRefused)
{
    struct Case {
        const char* what;
        // Edits the project before it is built, so the damage goes through the builder and the
        // offsets in the image remain consistent. The lambdas capture nothing, which lets them
        // convert to a plain function pointer.
        void (*damage)(SequenceChunkSequence&);
        const char* expected;
    };
    const Case cases[] = {
        {"a one-character type name", [](SequenceChunkSequence& s) { s.tracks[0].typeName = "X"; },
         "shorter than its two leading characters"},
        {"an unknown type", [](SequenceChunkSequence& s) { s.tracks[0].typeName = "GMWobbleTrack"; },
         "unknown track type \"GMWobbleTrack\""},
        {"two moment events",
         [](SequenceChunkSequence& s) {
             SequenceChunkKeyframe k;
             k.keys.push_back(SequenceChunkKey{});
             k.keys[0].momentCount = 2;
             k.keys[0].text = "a";
             s.moments.push_back(k);
         },
         "moment event count 2"},
        // The reader stops at 256 whatever lies below; the builder recurses
        // over the tree, so a thousand levels keep its own stack small under
        // the sanitizers.
        {"1,000 nested tracks",
         [](SequenceChunkSequence& s) {
             SequenceChunkTrack* t = &s.tracks[0];
             for (int i = 0; i < 1000; ++i) {
                 // Each children vector receives a single element, so it does not grow again and
                 // the pointer taken to that element stays valid while the chain gets longer.
                 t->children.emplace_back();
                 t = &t->children.back();
             }
         },
         "tracks nested deeper than 256"},
    };
    for (const Case& c : cases) {
        GameDataProject project = Small();
        c.damage(*(*project.sequences)[0]);
        const std::string error = Load(GameDataProject_Build(project));
        EXPECT_NE(error.find("SEQN chunk at offset"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // No case loads successfully, so the count must stay 0: a sequence begun before the
        // failure may not remain in the table.
        EXPECT_EQ(CSequenceManager::SequenceCount(), 0) << c.what;
    }
}

} // namespace
