// UI layers in a running room: room layers made once, layout per kind,
// anchors, stretching, clipping and its inheritance, tiling, visibility and
// display none, instances placed without events, offsets, the layer
// position built-ins on placed elements, and what the destruction of a layer
// or a panel leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/Room/UILayer_Draw.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Files/UILayer/UILayer_Reader.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Room/room_test_support.h"

namespace {

using qv::uilayer::UILayer;

UILayerChunkNode Panel(const char* name, float w, float h, std::vector<UILayerChunkNode> children)
{
    UILayerChunkNode p;
    p.type = 1;
    p.name = name;
    p.sizes[0] = {w, 1};
    p.sizes[1] = {h, 1};
    p.children = std::move(children);
    return p;
}

UILayerChunkNode Sprite(int32_t index, int32_t anchor)
{
    UILayerChunkNode s;
    s.type = 5;
    s.index = index;
    s.flex.anchor = anchor;
    return s;
}

UILayerChunkNode Layer(const char* name, int32_t type, bool visible, std::vector<UILayerChunkNode> children)
{
    UILayerChunkNode l;
    l.type = 0;
    l.name = name;
    l.layerType = type;
    l.visible = visible;
    l.children = std::move(children);
    return l;
}

class UILayerRoomTest : public world_test::LoadedWorldTest {
protected:
    void SetUp() override
    {
        LoadedWorldTest::SetUp();
        MakeObject(0);
        FinishObjects();
        sprite_ = Sprite_AddEmpty("spr_ui");
        Sprite_Get(sprite_)->width = 20;
        Sprite_Get(sprite_)->height = 10;
    }
    void TearDown() override
    {
        UILayer_DestroyAll();
        UILayerReader_Forget();
        Sprite_FreeAll();
        LoadedWorldTest::TearDown();
    }

    void LoadLayers(std::vector<UILayerChunkNode> layers)
    {
        GameDataProject project;
        project.uiLayers = std::move(layers);
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("UILR", UILayer_LoadChunk);
        ChunkTable_Register("STRG", nullptr);
        std::string error;
        ASSERT_TRUE(Form_Open(&error)) << error;
        ASSERT_TRUE(ChunkTable_Read("GEN8", &error)) << error;
        ASSERT_TRUE(ChunkTable_ReadRemaining(&error)) << error;
    }

    // The sprite layer element of a UI layer's element (panel path from the root).
    static CLayerSpriteElement* SpriteElement(const qv::uilayer::UILayerContainer* container, size_t i)
    {
        CLayerElement* e = Layer_FindElement(CurrentRoom, container->Elements()[i]->ElementId(), nullptr);
        return e != nullptr && e->Kind() == LayerElement_Sprite ? static_cast<CLayerSpriteElement*>(e) : nullptr;
    }
    static qv::uilayer::UILayerContainer* Owner(flex::Node* n) { return FlexNode_GetUIOwner(n); }

    int32_t sprite_ = -1;
};

TEST_F(UILayerRoomTest, RoomLayersAreMadeOnceAndElementsLandAtTheirAnchors)
{
    room_->m_Width = 640;
    room_->m_Height = 480;
    // MiddleCentre in a 100 x 50 panel; BottomRight in a 40 x 40 panel below it.
    LoadLayers({Layer("View", 2, true,
                      {Panel("P", 100, 50, {Sprite(sprite_, 4)}), Panel("Q", 40, 40, {Sprite(sprite_, 8)})})});
    UILayer_CreateRoomLayers();
    UILayer* layer = UILayer_FindByName("View");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetRoomLayer(), nullptr);
    EXPECT_EQ(layer->GetRoomLayer()->m_Kind, LayerKind_UIView);
    EXPECT_EQ(UILayer_FindByRoomLayer(layer->GetRoomLayer()), layer);
    EXPECT_TRUE(layer->LaidOut());

    flex::Node* root = layer->GetFlexNode();
    CLayerSpriteElement* a = SpriteElement(Owner(root->Child(0)), 0);
    CLayerSpriteElement* b = SpriteElement(Owner(root->Child(1)), 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->m_X, 50); // 100 * 0.5 + 0
    EXPECT_EQ(a->m_Y, 25);
    EXPECT_EQ(b->m_X, 39); // the box's right edge: 0 + 40 - 1
    EXPECT_EQ(b->m_Y, 50 + 39);
    EXPECT_EQ(a->m_OrderKey, 10);
    EXPECT_EQ(b->m_OrderKey, 20);

    // A second room start makes nothing more.
    const int32_t layers = room_->m_LayerCount;
    UILayer_CreateRoomLayers();
    EXPECT_EQ(room_->m_LayerCount, layers);

    // Offsets take effect at the next layout of the layer's own kind.
    layer->SetOffsetX(10);
    const float gui[4] = {0, 0, 300, 200};
    UILayer_LayoutAll(gui, LayerKind_UIGui);
    EXPECT_EQ(a->m_X, 50);
    const float view[4] = {0, 0, 640, 480};
    UILayer_LayoutAll(view, LayerKind_UIView);
    EXPECT_EQ(a->m_X, 60);
}

TEST_F(UILayerRoomTest, AnInvisibleLayerKeepsItsFirstLayout)
{
    LoadLayers({Layer("Hidden", 2, false, {Panel("P", 100, 50, {Sprite(sprite_, 4)})})});
    UILayer_CreateRoomLayers();
    UILayer* layer = UILayer_FindByName("Hidden");
    ASSERT_NE(layer->GetRoomLayer(), nullptr);
    EXPECT_FALSE(layer->GetRoomLayer()->m_Visible);
    CLayerSpriteElement* a = SpriteElement(Owner(layer->GetFlexNode()->Child(0)), 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_X, 50);
    layer->SetOffsetX(30);
    const float view[4] = {0, 0, 640, 480};
    UILayer_LayoutAll(view, LayerKind_UIView);
    EXPECT_EQ(a->m_X, 50);
    layer->GetRoomLayer()->m_Visible = true;
    UILayer_LayoutAll(view, LayerKind_UIView);
    EXPECT_EQ(a->m_X, 80);
}

TEST_F(UILayerRoomTest, ClipsPassDownAndTilingClipsToTheBox)
{
    UILayerChunkNode outer = Panel("Outer", 60, 60, {});
    outer.clipContent = true;
    outer.container.padding[0] = {10, 1};
    UILayerChunkNode tiled = Sprite(sprite_, 0);
    tiled.flex.tileHorizontal = true;
    outer.children = {Panel("Inner", 200, 30, {Sprite(sprite_, 0)})};
    LoadLayers({Layer("Clip", 2, true, {outer, Panel("Free", 50, 20, {tiled})})});
    room_->m_Width = 300;
    room_->m_Height = 200;
    UILayer_CreateRoomLayers();
    flex::Node* root = UILayer_FindByName("Clip")->GetFlexNode();
    // The inner panel does not clip, but its element gets the outer clip.
    CLayerSpriteElement* inner = SpriteElement(Owner(root->Child(0)->Child(0)), 0);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->m_pClipRect, nullptr);
    EXPECT_EQ(inner->m_pClipRect[0], 0);
    EXPECT_EQ(inner->m_pClipRect[1], 0);
    EXPECT_EQ(inner->m_pClipRect[2], 59);
    EXPECT_EQ(inner->m_pClipRect[3], 59);
    EXPECT_EQ(inner->m_X, 10);
    // Tiling across without any clipping panel: across the box, down the layer's rectangle.
    CLayerSpriteElement* free = SpriteElement(Owner(root->Child(1)), 0);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(free->m_pClipRect, nullptr);
    EXPECT_EQ(free->m_pClipRect[0], 0);
    EXPECT_EQ(free->m_pClipRect[2], 49);
    EXPECT_EQ(free->m_pClipRect[1], 0);
    EXPECT_EQ(free->m_pClipRect[3], 200);
    EXPECT_EQ(free->m_TileArea[0], 0);
    EXPECT_EQ(free->m_TileArea[1], 60);
    EXPECT_EQ(free->m_TileArea[2], 50);
    EXPECT_EQ(free->m_TileArea[3], 20);
}

TEST_F(UILayerRoomTest, StretchingKeepsTheAspectWithoutDividingByNothing)
{
    // Stretch height with keep aspect in a 100 x 40 box: 20 x 10 at scales 2, 1.5.
    UILayerChunkNode s = Sprite(sprite_, 0);
    s.xScale = 2;
    s.yScale = 1.5f;
    s.flex.stretchHeight = true;
    s.flex.keepAspect = true;
    // The same settings on a sprite of no size.
    const int32_t empty = Sprite_AddEmpty("spr_empty");
    Sprite_Get(empty)->width = 0;
    Sprite_Get(empty)->height = 0;
    UILayerChunkNode z = s;
    z.index = empty;
    LoadLayers({Layer("Stretch", 2, true, {Panel("P", 100, 40, {s, z})})});
    UILayer_CreateRoomLayers();
    auto* owner = Owner(UILayer_FindByName("Stretch")->GetFlexNode()->Child(0));
    CLayerSpriteElement* e = SpriteElement(owner, 0);
    ASSERT_NE(e, nullptr);
    // H = 40, W = a * H with a = (20 * 2) / (10 * 1.5): scale = W / 20.
    const float a = (20.0f * 2) / (10.0f * 1.5f);
    EXPECT_FLOAT_EQ(e->m_YScale, 40.0f / 10);
    EXPECT_FLOAT_EQ(e->m_XScale, a * 40.0f / 20);
    CLayerSpriteElement* ze = SpriteElement(owner, 1);
    ASSERT_NE(ze, nullptr);
    EXPECT_TRUE(std::isfinite(ze->m_XScale));
    EXPECT_TRUE(std::isfinite(ze->m_YScale));
}

TEST_F(UILayerRoomTest, InstancesArePlacedWithoutEventsAndGoWithTheirPanel)
{
    UILayerChunkNode inst;
    inst.type = 3;
    inst.index = 0;
    inst.x = 3;
    inst.y = 4;
    inst.xScale = 1;
    inst.yScale = 1;
    LoadLayers({Layer("Things", 2, true, {Panel("P", 100, 50, {inst})})});
    UILayer_CreateRoomLayers();
    flex::Node* panel = UILayer_FindByName("Things")->GetFlexNode()->Child(0);
    auto* element = dynamic_cast<qv::uilayer::UILayerInstance*>(Owner(panel)->Elements()[0].get());
    ASSERT_NE(element, nullptr);
    CInstance* instance = FindInstanceById(element->LiveInstanceId());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->m_Instflags & INSTANCE_FLAG_CREATED, 0u);
    EXPECT_EQ(instance->i_x, 3);
    EXPECT_EQ(instance->i_y, 4);
    EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_UI_LAYER, 0u);

    // Deleting the panel's node destroys the instance with it.
    FlexNode_Delete(panel, true);
    EXPECT_NE(instance->m_Instflags & (INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_REMOVED), 0u);
}

TEST_F(UILayerRoomTest, DisplayNoneHidesContentAndDestructionForgetsTheOwner)
{
    UILayerChunkNode p = Panel("P", 100, 50, {Sprite(sprite_, 0)});
    LoadLayers({Layer("Show", 2, true, {p})});
    UILayer_CreateRoomLayers();
    UILayer* layer = UILayer_FindByName("Show");
    flex::Node* root = layer->GetFlexNode();
    flex::Node* panel = root->Child(0);
    CLayerSpriteElement* e = SpriteElement(Owner(panel), 0);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->m_DrawEnabled);
    panel->EditStyle([](flex::Style& s) { s.display = flex::Display::None; });
    Owner(panel)->SetVisible(true); // display none wins
    EXPECT_FALSE(e->m_DrawEnabled);

    const int32_t rootHandle = FlexNode_GetHandle(root);
    UILayer_DestroyAll();
    // The nodes stay, but none leads to the destroyed layer.
    EXPECT_EQ(FlexNode_FromHandle(rootHandle), root);
    EXPECT_EQ(FlexNode_GetUIOwner(root), nullptr);
    EXPECT_EQ(UILayer_Count(), 0u);
}

TEST_F(UILayerRoomTest, APanelInsertedAtRunTimeJoinsTheLayerAfterItsElements)
{
    LoadLayers({Layer("Live", 2, true, {Panel("P", 100, 50, {Sprite(sprite_, 0)})})});
    UILayer_CreateRoomLayers();
    Function_FreeAll();
    Function_FlexPanel_Register();
    UILayer* layer = UILayer_FindByName("Live");
    flex::Node* p = layer->GetFlexNode()->Child(0);

    flex::Node* made = FlexNode_Create(nullptr);
    auto* panel = qv::uilayer::UILayerFlexPanel::AttachEmpty(made, false);
    qv::uilayer::GraphicRecord record;
    record.index = sprite_;
    panel->Elements().push_back(
        std::make_unique<qv::uilayer::UILayerSpriteGraphic>(10, record, qv::uilayer::ElementFlexProperties{}));
    const double parentHandle = FlexNode_GetHandle(p), madeHandle = FlexNode_GetHandle(made);
    world_test::CallBuiltinByName("flexpanel_node_insert_child", nullptr, {parentHandle, madeHandle, 0});

    // Created on the layer's room layer, renumbered against the panel's own order 10.
    const auto& element = panel->Elements()[0];
    EXPECT_EQ(element->Order(), 9);
    CLayerElement* e = Layer_FindElement(CurrentRoom, element->ElementId(), nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_pLayer, layer->GetRoomLayer());
    EXPECT_EQ(e->m_OrderKey, 9);

    // The root of a UI layer goes under no other node.
    const double rootHandle = FlexNode_GetHandle(layer->GetFlexNode());
    const double other = FlexNode_GetHandle(FlexNode_Create(nullptr));
    EXPECT_EQ(RuntimeTest::ErrorOf([&] {
                  world_test::CallBuiltinByName("flexpanel_node_insert_child", nullptr, {other, rootHandle, 0});
              }),
              "The root node of a UI layer cannot be inserted into another node");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] {
                  world_test::CallBuiltinByName("flexpanel_delete_node", nullptr, {rootHandle});
              }),
              "The root node of a UI layer cannot be deleted");
    FlexNode_Delete(FlexNode_FromHandle(static_cast<int32_t>(other)), false);
}

// layer_sprite_x/y and layer_text_x/y on elements a UI layer placed: the
// layer is laid out again first (so a pending layer offset is taken into
// account), the move goes to the element's offsets, and the element stands
// at the new place from the next layout on; an ordinary layer's element
// moves at once.
TEST_F(UILayerRoomTest, PositionBuiltInsMovePlacedElementsAtTheNextLayout)
{
    room_->m_Width = 640;
    room_->m_Height = 480;
    UILayerChunkNode text;
    text.type = 6;
    text.text = "hi";
    LoadLayers({Layer("View", 2, true, {Panel("P", 100, 50, {Sprite(sprite_, 4), text})})});
    UILayer_CreateRoomLayers();
    Function_FreeAll();
    Function_Layer_Register();
    UILayer* layer = UILayer_FindByName("View");
    ASSERT_NE(layer, nullptr);
    const qv::uilayer::UILayerContainer* panel = Owner(layer->GetFlexNode()->Child(0));
    ASSERT_EQ(panel->Elements().size(), 2u);
    const int32_t spriteId = panel->Elements()[0]->ElementId();
    const int32_t textId = panel->Elements()[1]->ElementId();
    CLayerElement* sprite = Layer_FindElement(CurrentRoom, spriteId, nullptr);
    CLayerElement* label = Layer_FindElement(CurrentRoom, textId, nullptr);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(label, nullptr);
    auto x = [](CLayerElement* e) {
        return e->Kind() == LayerElement_Sprite ? static_cast<CLayerSpriteElement*>(e)->m_X
                                                : static_cast<CLayerTextElement*>(e)->m_X;
    };
    auto y = [](CLayerElement* e) {
        return e->Kind() == LayerElement_Sprite ? static_cast<CLayerSpriteElement*>(e)->m_Y
                                                : static_cast<CLayerTextElement*>(e)->m_Y;
    };
    EXPECT_EQ(x(sprite), 50);
    const float textX = x(label), textY = y(label);

    // An offset set since the last layout is applied by the built-in's own
    // layout: the sprite stands at 60 when the move (to 100) is measured.
    layer->SetOffsetX(10);
    world_test::CallBuiltinByName("layer_sprite_x", nullptr, {double(spriteId), 100});
    EXPECT_EQ(x(sprite), 60);
    world_test::CallBuiltinByName("layer_text_x", nullptr, {double(textId), textX + 3});
    EXPECT_EQ(x(label), textX + 10); // the offset only, so far
    // The next built-in's layout shows the earlier moves.
    world_test::CallBuiltinByName("layer_sprite_y", nullptr, {double(spriteId), 7});
    EXPECT_EQ(x(sprite), 100);
    EXPECT_EQ(x(label), textX + 3);
    world_test::CallBuiltinByName("layer_text_y", nullptr, {double(textId), textY - 4});
    const float view[4] = {0, 0, 640, 480};
    UILayer_LayoutAll(view, LayerKind_UIView);
    EXPECT_EQ(x(sprite), 100);
    EXPECT_EQ(y(sprite), 7);
    EXPECT_EQ(x(label), textX + 3);
    EXPECT_EQ(y(label), textY - 4);
    // The place is kept by later layouts and moves with the layer.
    layer->SetOffsetX(0);
    UILayer_LayoutAll(view, LayerKind_UIView);
    EXPECT_EQ(x(sprite), 90);

    // An element of an ordinary layer moves at once.
    CLayer* plain = Layer_Create(room_, 0, "Plain", LayerKind_Room);
    CLayerSpriteElement* loose = Layer_NewSpriteElement();
    Layer_AddElement(room_, plain, loose, false);
    world_test::CallBuiltinByName("layer_sprite_x", nullptr, {double(loose->m_ID), 33});
    EXPECT_EQ(loose->m_X, 33);
}

} // namespace
