// Sequence elements drawn by the whole pass on a real device: clip masks
// through the stencil, nested ones inside a clipped subject, the instances
// a sequence owns drawn at their track (inside its clips) and not by their
// layer, the particle systems of particle tracks drawn in the node's
// colour, and a menu's step method steering what the next draw and
// evaluation show through the script views.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Font/Text_Layout.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_DrawSequence.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Particle/Particle_Update.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Frame.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Events.h"
#include "engine/Files/Sequence/Sequence_Frame.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/engine/Files/Sequence/sequence_view_slots.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace gfx_test;

constexpr uint32_t Black = Rgba(0, 0, 0, 0); // the window colour as the room clears to it
constexpr uint32_t White = Rgba(255, 255, 255);
constexpr uint32_t kSequenceRed = Rgba(255, 0, 0);
constexpr uint32_t kSequenceGreen = Rgba(0, 255, 0);
constexpr uint32_t kSequenceBlue = Rgba(0, 0, 255);

class DrawSequenceTest : public GraphicsTest, public world_test::WorldHarness {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        WorldHarness::Begin();
        SequenceViewSlots_Name();
        CSequenceManager::Clear();
        Sequence_ClearPending();
        GR_Surface_ResetState();
        DrawPass_Reset();
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        GR_SetTextureInterpolation(false);
        Window_SetColour(0x000000);
        room_->m_Width = W;
        room_->m_Height = H;
        Camera_RememberDefault();
        layer_ = Layer_Create(room_, 0, "Sequences", LayerKind_Room);
    }
    void TearDown() override
    {
        Sequence_ClearPending();
        CSequenceManager::Clear();
        ParticleSystem_DestroyAll();
        while (GR_Surface_StackDepth() > 0) GR_Surface_PopTarget();
        GR_Surface_FreeAll();
        CCameraSet::DestroyAll();
        Background_FreeAll();
        Sprite_FreeAll();
        ObjectLists_Free();
        WorldHarness::End();
        GraphicsTest::TearDown();
    }

    // One whole frame of the pass; the window's pixels.
    std::vector<uint32_t> Frame()
    {
        GR_StartFrame();
        DrawPass_Run();
        std::vector<uint32_t> pixels = ReadFrame();
        GR_D3D_EndFrame();
        return pixels;
    }

    // A white sprite of one frame, drawn from its top-left corner.
    static int32_t WhiteBox(int32_t width, int32_t height)
    {
        const std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFFFFFFFFu);
        const int32_t index = Sprite_AddEmpty(nullptr);
        EXPECT_TRUE(Sprite_Get(index)->LoadFromPixels(pixels.data(), width, height, 1, 0, false, false, 0, 0, true));
        return index;
    }

    template <class Key>
    static Key* AddKey(CSequenceBaseTrack* track, float frame, float length)
    {
        auto* map = new ChannelMap();
        auto* key = new Key();
        key->channel = 0;
        map->Insert(0, key);
        EXPECT_TRUE(track->GetKeyframeStore()->AddKeyframe(frame, length, false, false, map));
        return key;
    }
    // A graphic track showing a white box over the whole sequence, under owner.
    static CSequenceGraphicTrack* Box(CSequenceBaseTrack* owner, int32_t width, int32_t height)
    {
        auto* track = new CSequenceGraphicTrack();
        owner->AddChildTrack(track, true);
        AddKey<CGraphicTrackKey>(track, 0.0f, 10.0f)->spriteIndex = WhiteBox(width, height);
        return track;
    }
    // A clip mask with its mask and subject under owner (a track, or the
    // sequence when null).
    struct Clip {
        CSequenceBaseTrack *mask, *subject;
    };
    static Clip ClipMask(CSequence* sequence, CSequenceBaseTrack* owner)
    {
        auto* clip = new CSequenceClipMaskTrack();
        if (owner != nullptr) owner->AddChildTrack(clip, true);
        else sequence->AddTrack(clip, true);
        Clip c{new CSequenceClipMask_MaskTrack(), new CSequenceClipMask_SubjectTrack()};
        clip->AddChildTrack(c.mask, true);
        clip->AddChildTrack(c.subject, true);
        return c;
    }
    static CSequence* NewSequence()
    {
        CSequence* sequence = CSequenceManager::CreateSequence();
        sequence->length = 10.0f;
        sequence->playbackSpeed = 1.0f;
        sequence->playbackSpeedType = 1;
        return sequence;
    }
    // A sequence element on the layer, evaluated once.
    CLayerSequenceElement* Place(CSequence* sequence, float x = 0.0f)
    {
        CLayerSequenceElement* element = Layer_NewSequenceElement();
        element->m_SequenceIndex = sequence->index;
        element->m_X = x;
        Layer_AddElement(room_, layer_, element, false);
        if (CSequenceManager::GetInstance(element->m_InstanceID) == nullptr) {
            CSequenceInstance* instance = CSequenceManager::CreateInstance();
            instance->sequence = sequence->index;
            element->m_InstanceID = instance->id;
            room_->AddSequenceElementId(element->m_ID);
        }
        CSequenceManager::UpdateElement(element, false);
        return element;
    }
    // The evaluated node of a track (depth first, in track order).
    static TrackEvalNode* NodeOf(TrackEvalNode* node, const CSequenceBaseTrack* track)
    {
        for (; node != nullptr; node = node->next) {
            if (node->track == track) return node;
            if (TrackEvalNode* below = NodeOf(node->firstChild, track)) return below;
        }
        return nullptr;
    }
    static void Tint(CLayerSequenceElement* element, const CSequenceBaseTrack* track, float r, float g, float b,
                     float a = 1.0f)
    {
        TrackEvalNode* node = NodeOf(CSequenceManager::GetInstance(element->m_InstanceID)->activeTracks, track);
        ASSERT_NE(node, nullptr);
        node->colourMultiply[0] = r;
        node->colourMultiply[1] = g;
        node->colourMultiply[2] = b;
        node->colourMultiply[3] = a;
    }

    // The value of a map's one record.
    template <class Map>
    static auto OnlyValue(const Map* map)
    {
        for (int32_t i = 0; i < map->Capacity(); ++i) {
            if (Map::IsUsed(*map->CellAt(i))) return map->CellAt(i)->value;
        }
        return decltype(map->CellAt(0)->value){};
    }

    CLayer* layer_ = nullptr;
};

// The left half clips a red subject; inside it a clip of the top half
// shows blue, and a green band drawn after the inner clip is still clipped
// by the outer one alone: the inner clip raised the stencil once more and
// put back the states it found.
TEST_F(DrawSequenceTest, ClipMasksNestInsideTheirSubjectAndPutTheStatesBack)
{
    CSequence* sequence = NewSequence();
    const Clip outer = ClipMask(sequence, nullptr);
    Box(outer.mask, 16, 24);
    CSequenceGraphicTrack* red = Box(outer.subject, 32, 24);
    const Clip inner = ClipMask(sequence, outer.subject);
    Box(inner.mask, 32, 12);
    CSequenceGraphicTrack* blue = Box(inner.subject, 32, 24);
    CSequenceGraphicTrack* green = Box(outer.subject, 32, 4);
    CLayerSequenceElement* element = Place(sequence);
    Tint(element, red, 1, 0, 0);
    Tint(element, blue, 0, 0, 1);
    Tint(element, green, 0, 1, 0);

    const uint32_t colourWrites = RenderStateManager::GetState(RS_ColourWriteEnable);
    const uint32_t stencil = RenderStateManager::GetState(RS_StencilEnable);
    const std::vector<uint32_t> pixels = Frame();
    struct Probe {
        int32_t x, y;
        uint32_t colour;
    } probes[] = {
        {4, 2, kSequenceGreen}, {20, 2, Black}, {4, 8, kSequenceBlue}, {20, 8, Black}, {4, 18, kSequenceRed}, {20, 18, Black},
    };
    for (const Probe& p : probes) EXPECT_EQ(At(pixels, p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(RenderStateManager::StackCount(), 0);
    EXPECT_EQ(RenderStateManager::GetState(RS_ColourWriteEnable), colourWrites);
    EXPECT_EQ(RenderStateManager::GetState(RS_StencilEnable), stencil);
    EXPECT_EQ(SequenceTrackStack_Depth(), 0);
}

// An instance the sequence made is drawn by the sequence at its track, so
// the clip around the track cuts it, in room coordinates whatever the
// element's position; with drawn_by_sequence cleared its layer draws it
// whole instead, and the sequence leaves it out.
TEST_F(DrawSequenceTest, InstancesOfASequenceAreDrawnAtTheirTrack)
{
    world_test::World_MakeObject(0);
    world_test::World_FinishObjects();
    ObjectLists_Create();
    CSequence* sequence = NewSequence();
    const Clip clip = ClipMask(sequence, nullptr);
    Box(clip.mask, 16, 24);
    auto* track = new CSequenceInstanceTrack();
    clip.subject->AddChildTrack(track, true);
    AddKey<CInstanceTrackKey>(track, 0.0f, 10.0f)->objectIndex = 0;
    CLayerSequenceElement* element = Place(sequence, 8.0f);
    const InstanceStateMap* made = CSequenceManager::GetInstance(element->m_InstanceID)->instanceStates;
    ASSERT_EQ(made->Count(), 1);
    CInstance* instance = FindInstanceById(OnlyValue(made).instanceId);
    ASSERT_NE(instance, nullptr);
    instance->i_spriteindex = WhiteBox(32, 24);
    instance->SetPosition(8.0f, 0.0f);

    struct Case {
        bool bySequence;
        uint32_t left, inside, beyondMask;
    } cases[] = {{true, Black, White, Black}, {false, Black, White, White}};
    for (const Case& c : cases) {
        if (c.bySequence) instance->m_Instflags |= INSTANCE_FLAG_DRAWN_BY_SEQUENCE;
        else instance->m_Instflags &= ~INSTANCE_FLAG_DRAWN_BY_SEQUENCE;
        const std::vector<uint32_t> pixels = Frame();
        EXPECT_EQ(At(pixels, 4, 5), c.left) << c.bySequence;
        EXPECT_EQ(At(pixels, 10, 5), c.inside) << c.bySequence;
        EXPECT_EQ(At(pixels, 20, 5), c.inside) << c.bySequence;
        EXPECT_EQ(At(pixels, 26, 5), c.beyondMask) << c.bySequence;
    }
}

// A Draw event run by the sequence may destroy the sequence instance and
// with it the instances it owns: the rest of the walk draws none of them.
TEST_F(DrawSequenceTest, ADrawEventMayDestroyItsSequenceMidDraw)
{
    MakeObject(0);
    AddEvent(0, 8, 0, 0);
    FinishObjects();
    ObjectLists_Create();
    CSequence* sequence = NewSequence();
    for (int32_t i = 0; i < 2; ++i) {
        auto* track = new CSequenceInstanceTrack();
        sequence->AddTrack(track, true);
        AddKey<CInstanceTrackKey>(track, 0.0f, 10.0f)->objectIndex = 0;
    }
    CLayerSequenceElement* element = Place(sequence);
    CSequenceInstance* owner = CSequenceManager::GetInstance(element->m_InstanceID);
    ASSERT_EQ(owner->instanceStates->Count(), 2);
    int32_t draws = 0;
    world_test::Handlers[0] = [&](CInstance*, CInstance*) {
        ++draws;
        CSequenceManager::DestroyInstance(owner);
    };
    Frame();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(SequenceTrackStack_Depth(), 0);
    Frame();
    EXPECT_EQ(draws, 1);
}

// A nine-slice sprite on a graphic track keeps its 2-pixel corners when its
// node doubles it; the centre fills the rest.
TEST_F(DrawSequenceTest, NineSliceGraphicsKeepTheirCornersAtTheNodesScale)
{
    std::vector<uint32_t> pixels(64, 0xFF808080u);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            if (x < 2 || y < 2 || x >= 6 || y >= 6) pixels[size_t(y * 8 + x)] = 0xFFFFFFFFu;
        }
    }
    const int32_t index = Sprite_AddEmpty(nullptr);
    CSprite* sprite = Sprite_Get(index);
    ASSERT_TRUE(sprite->LoadFromPixels(pixels.data(), 8, 8, 1, 0, false, false, 0, 0, true));
    auto* slices = new CNineSliceData();
    slices->left = slices->top = slices->right = slices->bottom = 2;
    slices->enabled = true;
    sprite->SetNineSlice(slices);
    CSequence* sequence = NewSequence();
    auto* track = new CSequenceGraphicTrack();
    sequence->AddTrack(track, true);
    AddKey<CGraphicTrackKey>(track, 0.0f, 10.0f)->spriteIndex = index;
    CLayerSequenceElement* element = Place(sequence);
    TrackEvalNode* node = NodeOf(CSequenceManager::GetInstance(element->m_InstanceID)->activeTracks, track);
    ASSERT_NE(node, nullptr);
    node->matrix[0][0] = 2.0f;
    node->matrix[1][1] = 2.0f;
    const uint32_t grey = Rgba(128, 128, 128);
    const std::vector<uint32_t> shown = Frame();
    struct Probe {
        int32_t x, y;
        uint32_t colour;
    } probes[] = {{1, 1, White}, {3, 3, grey}, {8, 1, White}, {13, 13, grey}, {14, 14, White}, {17, 17, Black}};
    for (const Probe& p : probes) EXPECT_EQ(At(shown, p.x, p.y), p.colour) << p.x << "," << p.y;
}

// A particle track makes its own system from the asset, steps it with the
// sequence (not the room) and destroys it with the sequence instance.
TEST_F(DrawSequenceTest, ParticleTracksStepTheirOwnSystem)
{
    Particle_Init();
    const int32_t type = ParticleType_Create();
    ParticleType_SetLife(type, 100, 100);
    ParticleEmitter stream;
    stream.mode = 0;
    stream.number = 2;
    stream.xmax = stream.ymax = 4;
    stream.parttype = type;
    ParticleSystemAsset asset;
    asset.emitters.push_back(ParticleEmitterTemplate_Add(stream));
    ASSERT_EQ(ParticleSystemAsset_Append(std::move(asset)), 0);

    CSequence* sequence = NewSequence();
    auto* track = new CSequenceParticleTrack();
    sequence->AddTrack(track, true);
    AddKey<CParticleTrackKey>(track, 0.0f, 10.0f)->particleSystemIndex = 0;
    CLayerSequenceElement* element = Place(sequence);
    const ParticleStateMap* made = CSequenceManager::GetInstance(element->m_InstanceID)->particleStates;
    ASSERT_EQ(made->Count(), 1);
    const int32_t system = OnlyValue(made).systemId;
    const ParticleSystem* record = ParticleSystem_Get(system);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->persistent);
    EXPECT_FALSE(record->automatic_update);
    EXPECT_FALSE(record->automatic_draw);
    const int32_t before = ParticleSystem_CountParticles(system);
    EXPECT_GT(before, 0);
    // The room's update leaves it to the sequence.
    ParticleSystem_UpdateAll();
    EXPECT_EQ(ParticleSystem_CountParticles(system), before);
    Frame();
    // The system goes with the sequence instance that made it.
    CSequenceManager::DestroyInstance(CSequenceManager::GetInstance(element->m_InstanceID));
    EXPECT_EQ(ParticleSystem_Get(system), nullptr);
    Particle_Init();
}

// ---- a menu's step method ---------------------------------------------------------------

// Text laid out as a box two pixels wide a character and four high, in the
// draw colour: its width on screen tells which text was drawn.
struct MenuText {
    float w, h;
};
const TextLayoutService MenuTextLayout = {
    [] { return 0; },
    [](int32_t) {},
    [](const char* text, float, float, int32_t, bool, int32_t, float, float, float, float* w, float* h) {
        *w = 2.0f * static_cast<float>(std::string(text).size());
        *h = 4.0f;
        return reinterpret_cast<TextLayout*>(new MenuText{*w, *h});
    },
    [](TextLayout* layout, float x, float y, float, float, const void*, int32_t) {
        const auto* box = reinterpret_cast<MenuText*>(layout);
        const uint32_t colour = Draw_GetColour() | uint32_t(Draw_GetAlpha() * 255) << 24;
        auto* v = static_cast<Vertex16*>(GR_Batch_AllocVertices(Primitive_TriangleStrip, nullptr, VertexFormat_Colour, 4));
        v[0] = {x, y, 0.0f, colour};
        v[1] = {x + box->w, y, 0.0f, colour};
        v[2] = {x, y + box->h, 0.0f, colour};
        v[3] = {x + box->w, y + box->h, 0.0f, colour};
    },
    [](const char* text, int32_t, float, float, float, float* w, float* h) {
        *w = 2.0f * static_cast<float>(std::string(text).size());
        *h = 4.0f;
    },
    [](TextLayout* layout) { delete reinterpret_cast<MenuText*>(layout); },
};

// Member access by name through the variable interface, as compiled code
// reaches a struct's members.
int32_t MemberSlot(const char* name)
{
    const int32_t builtIn = Variable_BuiltIn_Find(name);
    return builtIn >= 0 ? builtIn : Code_Variable_FindOrAdd(name);
}
RValue Member(const RValue& target, const char* name, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
{
    RValue out{};
    out.kind = KIND_UNDEFINED;
    GetVariable(&target, MemberSlot(name), index, &out, false, false);
    return out;
}
double RealMember(const RValue& target, const char* name)
{
    RValue v = Member(target, name);
    const double d = RValue_ToReal(&v);
    v.FreeCounted();
    return d;
}
void SetMember(const RValue& target, const char* name, const RValue& value)
{
    SetVariable(&target, MemberSlot(name), ARRAY_INDEX_WHOLE_VALUE, &value);
}

// What the menu's step method read.
struct MenuReads {
    int32_t calls = 0;
    std::vector<std::string> tracks;
    double labelWidth = -1, cursorX = -1, cursorFrame = -1, gain = -1;
    int64_t hero = -1;
    std::string newLabel = "Options";
    double newHead = -1; // none written when negative
} Menu;

// The menu's step method: reads its evaluated nodes, renames the label's
// first key, moves the cursor and sends the head on.
void MenuStep(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result.kind = KIND_UNDEFINED;
    ++Menu.calls;
    RValue me{};
    me.InitObject(reinterpret_cast<ZQObjectBase*>(self));
    RValue nodes = Member(me, "activeTracks");
    const int32_t count = nodes.Kind() == KIND_ARRAY ? nodes.pArray->length : 0;
    Menu.tracks.clear();
    for (int32_t i = 0; i < count; ++i) {
        const RValue node = nodes.pArray->elements[i];
        RValue track = Member(node, "track");
        RValue name = Member(track, "name");
        const std::string trackName = name.Kind() == KIND_STRING ? RValueString::Text(name.pStr) : "?";
        name.FreeCounted();
        Menu.tracks.push_back(trackName);
        if (trackName == "label") {
            Menu.labelWidth = RealMember(node, "frameSizeX");
            RValue keyframe = Member(track, "keyframes", 0);
            RValue key = Member(keyframe, "channels", 0);
            RValue text{};
            text.kind = KIND_UNDEFINED;
            RValue_AssignString(&text, Menu.newLabel.c_str());
            SetMember(key, "text", text);
            text.FreeCounted();
        } else if (trackName == "cursor") {
            Menu.cursorX = RealMember(node, "posx");
            Menu.cursorFrame = RealMember(node, "imageindex");
            RValue x{};
            x.InitReal(20.0);
            SetMember(node, "posx", x);
        } else if (trackName == "hero") {
            RValue id = Member(node, "instanceID");
            Menu.hero = id.Kind() == KIND_REF ? static_cast<int64_t>(static_cast<uint32_t>(id.v64)) : -1;
        } else if (trackName == "music") {
            Menu.gain = RealMember(node, "gain");
        }
        track.FreeCounted();
    }
    nodes.FreeCounted();
    if (Menu.newHead >= 0) {
        RValue head{};
        head.InitReal(Menu.newHead);
        SetMember(me, "headPosition", head);
    }
}

// A parameter track of one key over the whole sequence with a value per channel.
CSequenceRealTrack* Parameter(CSequenceBaseTrack* owner, int32_t kind, std::vector<std::vector<float>> keys)
{
    auto* track = new CSequenceRealTrack();
    track->subType = kind;
    owner->AddChildTrack(track, true);
    const float length = 10.0f / static_cast<float>(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        auto* map = new ChannelMap();
        for (size_t c = 0; c < keys[k].size(); ++c) {
            auto* key = new CRealTrackKey();
            key->channel = static_cast<int32_t>(c);
            key->value = keys[k][c];
            map->Insert(key->channel, key);
        }
        EXPECT_TRUE(track->GetKeyframeStore()->AddKeyframe(length * float(k), length, false, false, map));
    }
    return track;
}

// A menu plays: its step method reads the label's frame width, the cursor's
// position and frame, the hero's instance and the music's gain through the
// node views, writes the label's first text, the cursor's x and the head.
// The next draw shows the new text and the cursor where the method put it;
// the next evaluation starts from the new head (the label's second key, the
// cursor where its position track puts it), and the renamed key shows when
// the head comes back to it.
TEST_F(DrawSequenceTest, AMenusStepMethodSteersTheNextDrawAndEvaluationThroughTheViews)
{
    Text_SetLayoutService(&MenuTextLayout);
    struct PutTextBack {
        ~PutTextBack() { Text_SetLayoutService(nullptr); }
    } putBack;
    Menu = MenuReads{};
    world_test::World_MakeObject(0);
    world_test::World_FinishObjects();
    ObjectLists_Create();
    CSequence* sequence = NewSequence();

    auto* label = new CSequenceTextTrack();
    label->SetName("label");
    sequence->AddTrack(label, true);
    CTextTrackKey* first = AddKey<CTextTrackKey>(label, 0.0f, 5.0f);
    first->SetText("Play");
    AddKey<CTextTrackKey>(label, 5.0f, 5.0f)->SetText("Quit");
    Parameter(label, 14, {{0.0f, 12.0f}}); // position
    Parameter(label, 20, {{24.0f, 6.0f}}); // frame size

    // Two frames: white, then green.
    std::vector<uint32_t> strip(8 * 4, 0xFFFFFFFFu);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 4; x < 8; ++x) strip[size_t(y * 8 + x)] = kSequenceGreen;
    const int32_t cursorSprite = Sprite_AddEmpty(nullptr);
    ASSERT_TRUE(Sprite_Get(cursorSprite)->LoadFromPixels(strip.data(), 8, 4, 2, 0, false, false, 0, 0, true));
    auto* cursor = new CSequenceGraphicTrack();
    cursor->SetName("cursor");
    sequence->AddTrack(cursor, true);
    AddKey<CGraphicTrackKey>(cursor, 0.0f, 10.0f)->spriteIndex = cursorSprite;
    Parameter(cursor, 14, {{0.0f, 0.0f}, {10.0f, 0.0f}}); // position: x 0, then 10 from frame 5
    Parameter(cursor, 18, {{1.0f}});                      // image index

    auto* hero = new CSequenceInstanceTrack();
    hero->SetName("hero");
    sequence->AddTrack(hero, true);
    AddKey<CInstanceTrackKey>(hero, 0.0f, 10.0f)->objectIndex = 0;

    auto* music = new CSequenceAudioTrack();
    music->SetName("music");
    sequence->AddTrack(music, true);
    Parameter(music, 5, {{0.5f}}); // gain

    Function_Add("lh_menu_step", MenuStep, 0, false);
    int32_t method = -1;
    ASSERT_TRUE(Function_Find("lh_menu_step", &method));
    sequence->eventBindings->Insert(3, method); // the step method
    ASSERT_TRUE(Sequence_BindScripts());

    CLayerSequenceElement* element = Place(sequence);
    CSequenceInstance* instance = CSequenceManager::GetInstance(element->m_InstanceID);
    ASSERT_EQ(instance->instanceStates->Count(), 1);
    const int32_t heroId = OnlyValue(instance->instanceStates).instanceId;

    struct Probe {
        int32_t x, y;
        uint32_t colour;
    };
    auto check = [&](const char* when, std::initializer_list<Probe> probes) {
        // The room has no background: the application surface keeps the
        // last frame unless it is cleared.
        const int32_t surface = GR_Surface_GetApplicationSurface();
        if (GR_Surface_Exists(surface)) {
            GR_StartFrame();
            EXPECT_TRUE(GR_Surface_PushTarget(0, surface, -1));
            GR_ClearTarget(Black, 1.0f, 0, 7);
            EXPECT_TRUE(GR_Surface_PopTarget());
            GR_D3D_EndFrame();
        }
        const std::vector<uint32_t> pixels = Frame();
        for (const Probe& p : probes) EXPECT_EQ(At(pixels, p.x, p.y), p.colour) << when << " " << p.x << "," << p.y;
    };
    // "Play" is 8 pixels wide at y 12; the cursor shows its green frame at x 0.
    check("before", {{6, 13, White}, {12, 13, Black}, {1, 1, kSequenceGreen}, {21, 1, Black}});

    CSequenceManager::CallRoomEventMethods(room_, 3, 0);
    ASSERT_EQ(Menu.calls, 1);
    EXPECT_EQ(Menu.tracks, (std::vector<std::string>{"label", "cursor", "hero", "music"}));
    EXPECT_EQ(Menu.labelWidth, 24.0);
    EXPECT_EQ(Menu.cursorX, 0.0);
    EXPECT_EQ(Menu.cursorFrame, 1.0);
    EXPECT_EQ(Menu.hero, heroId);
    EXPECT_EQ(Menu.gain, 0.5);
    EXPECT_STREQ(first->text, "Options");

    // The next draw: "Options" is 14 wide, the cursor stands at 20.
    check("after the method", {{12, 13, White}, {1, 1, Black}, {21, 1, kSequenceGreen}});
    // The next evaluation writes the cursor's node again; the new text stays.
    CSequenceManager::UpdateElement(element, false);
    check("after an evaluation", {{12, 13, White}, {1, 1, kSequenceGreen}, {21, 1, Black}});

    // The method sends the head to frame 5: the draw shows the key there
    // ("Quit") at once, the evaluation from there puts the cursor at 10.
    Menu.newHead = 5;
    CSequenceManager::CallRoomEventMethods(room_, 3, 0);
    ASSERT_EQ(Menu.calls, 2);
    EXPECT_EQ(instance->headPosition, 5.0f);
    check("after the head moved", {{6, 13, White}, {12, 13, Black}, {21, 1, kSequenceGreen}});
    CSequenceManager::UpdateElement(element, false);
    EXPECT_GT(instance->headPosition, 5.0f);
    check("after the evaluation from 5", {{6, 13, White}, {12, 13, Black}, {11, 1, kSequenceGreen}, {21, 1, Black}, {1, 1, Black}});
}

} // namespace
