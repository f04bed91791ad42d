// The UILR chunk through the data-file builder and the real chunk walk:
// layers, panels and the four element kinds read back as written, element
// orders, unit dispatch, rebuilding, and corrupt chunks refused whole.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Files/UILayer/UILayer_Reader.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using qv::uilayer::UILayer;
using qv::uilayer::UILayerFlexPanel;

// Describes UI layers as trees of UILayerChunkNode, has GameDataProject_Build turn them into an
// image, and loads that image through Form_Open and the chunk table. Loading fills the global
// layer list, which the tests inspect through UILayer_At, UILayer_FindByName and the flex nodes'
// owners. The corruption test patches single offsets and counts in a built image before loading
// it. Layers, reader records, form and image pointer are global state, so TearDown clears them
// after each test and the fixture keeps the image bytes alive until then.
UILayerChunkNode Element(uint32_t type, int32_t index)
{
    UILayerChunkNode n;
    n.type = type;
    n.index = index;
    return n;
}

// Layer "HUD" (GUI space): panel P holding sprite A and text B, then
// instance C and a node of a type no reader knows. Layer "World" (view
// space): one sprite.
std::vector<UILayerChunkNode> TwoLayers()
{
    UILayerChunkNode hud;
    hud.type = 0;
    hud.name = "HUD";
    hud.layerType = 1;
    hud.visible = true;
    hud.container.flexDirection = 2;
    // Written as value and unit, so this is 5 points of left padding; the panel's sizes and
    // margins below use the same pair.
    hud.container.padding[0] = {5, 1};
    hud.container.columnGap = 3;

    UILayerChunkNode panel;
    panel.type = 1;
    panel.name = "P";
    panel.sizes[0] = {50, 2}; // width 50%
    panel.sizes[1] = {7, 0};  // unit 0: height stays auto
    panel.sizes[2] = {9, 3};  // min width cannot be auto: stays undefined
    panel.sizes[6] = {4, 1};  // left 4
    panel.margins[0] = {0, 3}; // margin left auto
    panel.flexGrow = 2;
    panel.clipContent = true;
    UILayerChunkNode sprite = Element(5, 3);
    sprite.name = "A";
    sprite.position = 2;
    sprite.flex.anchor = 4;
    sprite.flex.stretchWidth = true;
    UILayerChunkNode text = Element(6, 1);
    text.text = "Score";
    text.wrap = true;
    text.frameWidth = 80;
    // The list copies its nodes, so sprite and text must be complete before this line. The same
    // holds for hud.children further down.
    panel.children = {sprite, text};

    UILayerChunkNode instance = Element(3, 7);
    instance.x = 12;
    instance.y = -4;
    instance.imageIndex = 2;
    instance.colour = 0x80FF0000;
    // Placed last among the children, this node yields no element and only a log line.
    UILayerChunkNode odd = Element(2, 0);
    hud.children = {panel, instance, odd};

    UILayerChunkNode world;
    world.type = 0;
    world.name = "World";
    world.layerType = 2;
    world.visible = false;
    world.children = {Element(5, 0)};
    return {hud, world};
}

// Loads built images and undoes the global effects. Log capture starts before any load, because
// one test checks a message written while the chunk is read.
class UILayerChunkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        RuntimeTest::BeginLogCapture();
    }
    void TearDown() override
    {
        // Layers go first, then the records the reader keeps for rebuilding, then the form. The
        // image pointer is cleared last of the image users, before image_ itself is destroyed with
        // the fixture.
        UILayer_DestroyAll();
        UILayerReader_Forget();
        Form_Close();
        GameData_SetImage(nullptr, 0);
        GEN8_Reset();
        Code_FreeTable();
        RuntimeTest::EndLogCapture();
    }

    std::vector<uint8_t> Build(const std::vector<UILayerChunkNode>& layers)
    {
        GameDataProject project;
        project.uiLayers = layers;
        return GameDataProject_Build(project);
    }

    // Reads the image; the error text, empty when it loaded.
    std::string Load(std::vector<uint8_t> bytes)
    {
        // GameData_SetImage gets a bare pointer into this vector, so the bytes have to live in the
        // fixture and not in the parameter.
        image_ = std::move(bytes);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("UILR", UILayer_LoadChunk);
        ChunkTable_Register("STRG", nullptr);
        std::string error;
        // GEN8 is read before the remaining chunks, and && stops at the first failure, so error
        // holds the text of the step that failed.
        if (Form_Open(&error) && ChunkTable_Read("GEN8", &error)) ChunkTable_ReadRemaining(&error);
        return error;
    }

    // The image offset of the UILR payload of a built image.
    static uint64_t PayloadOf(std::vector<uint8_t>& bytes)
    {
        // Walks the bytes without opening them as the current form, so a test can find and patch
        // the chunk before Load sees it. 0 means there was no such chunk.
        FormIndex index;
        std::string error;
        EXPECT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
        const FormChunk* chunk = index.Find("UILR");
        return chunk != nullptr ? chunk->offset : 0;
    }
    static uint32_t U32At(const std::vector<uint8_t>& b, uint64_t at) { return Chunk_LoadU32(b.data() + at); }
    static void SetU32(std::vector<uint8_t>& b, uint64_t at, uint32_t v) { Chunk_StoreU32(b.data() + at, v); }

    std::vector<uint8_t> image_;
};

TEST_F(UILayerChunkTest, LayersPanelsAndElementsReadBackAsWritten)
{
    ASSERT_EQ(Load(Build(TwoLayers())), "");
    ASSERT_EQ(UILayer_Count(), 2u);
    UILayer* hud = UILayer_FindByName("HUD");
    ASSERT_NE(hud, nullptr);
    // Names are matched with their case.
    EXPECT_EQ(UILayer_FindByName("hud"), nullptr);
    EXPECT_EQ(hud->Type(), 1);
    EXPECT_TRUE(hud->Visible());
    EXPECT_FALSE(UILayer_At(1)->Visible());
    EXPECT_EQ(UILayer_At(1)->Type(), 2);

    flex::Node* root = hud->GetFlexNode();
    // The flex node leads back to the layer that owns it; the panel is reached the same way below.
    EXPECT_EQ(FlexNode_GetUIOwner(root), hud);
    EXPECT_STREQ(FlexNode_Context(root)->name, "HUD");
    EXPECT_EQ(root->GetStyle().flexDirection, flex::FlexDirection::Row);
    EXPECT_EQ(root->GetStyle().padding[int(flex::Edge::Left)], flex::Value::Points(5));
    EXPECT_EQ(root->GetStyle().gap[int(flex::Gutter::Column)], 3);

    // Only the panel becomes a flex child. The instance is an element in the layer's own list, and
    // the node of type 2 becomes neither.
    ASSERT_EQ(root->ChildCount(), 1u);
    flex::Node* p = root->Child(0);
    EXPECT_STREQ(FlexNode_Context(p)->name, "P");
    const flex::Style& s = p->GetStyle();
    EXPECT_EQ(s.width, flex::Value::Percent(50));
    // The stored 7 is ignored because its unit is 0.
    EXPECT_EQ(s.height, flex::Value::AutoValue());
    EXPECT_EQ(s.minWidth, flex::Value::None());
    EXPECT_EQ(s.position[int(flex::Edge::Left)], flex::Value::Points(4));
    EXPECT_EQ(s.margin[int(flex::Edge::Left)], flex::Value::AutoValue());
    EXPECT_EQ(s.flexGrow, 2);
    auto* panel = dynamic_cast<UILayerFlexPanel*>(FlexNode_GetUIOwner(p));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetClipContent());
    EXPECT_EQ(panel->width.unit, 2);
    // The panel object keeps the unit as written, 3, even though the flex style above turned it
    // into undefined.
    EXPECT_EQ(panel->minWidth.unit, 3);

    // Orders run 10, 20, 30 depth-first over the layer; the next layer starts at 10.
    ASSERT_EQ(panel->Elements().size(), 2u);
    EXPECT_EQ(panel->Elements()[0]->Order(), 10);
    EXPECT_EQ(panel->Elements()[1]->Order(), 20);
    // The sprite and text belong to the panel, so the layer lists just its instance.
    ASSERT_EQ(hud->Elements().size(), 1u);
    EXPECT_EQ(hud->Elements()[0]->Order(), 30);
    ASSERT_EQ(UILayer_At(1)->Elements().size(), 1u);
    EXPECT_EQ(UILayer_At(1)->Elements()[0]->Order(), 10);

    // Elements are held by their base type, so the cast proves which class the reader chose: type
    // 5 gives a sprite, 6 a text and 3 an instance.
    auto* sprite = dynamic_cast<qv::uilayer::UILayerSpriteGraphic*>(panel->Elements()[0].get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Record().index, 3);
    EXPECT_STREQ(sprite->Record().name, "A");
    EXPECT_EQ(sprite->Record().position, 2);
    EXPECT_EQ(sprite->Flex().anchor, 4);
    EXPECT_TRUE(sprite->Flex().stretchWidth);
    auto* text = dynamic_cast<qv::uilayer::UILayerTextItem*>(panel->Elements()[1].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Record().text, "Score");
    EXPECT_TRUE(text->Record().wrap);
    EXPECT_EQ(text->Record().frameWidth, 80);
    auto* instance = dynamic_cast<qv::uilayer::UILayerInstance*>(hud->Elements()[0].get());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Record().objectIndex, 7);
    EXPECT_EQ(instance->Record().xOffset, 12);
    EXPECT_EQ(instance->Record().yOffset, -4);
    EXPECT_EQ(instance->Record().imageIndex, 2);
    EXPECT_EQ(instance->Record().colour, 0x80FF0000u);

    EXPECT_NE(RuntimeTest::Logged.find("Unexpected node type 2 in UILR chunk\n"), std::string::npos);
}

// Destroys the layers and rebuilds them without a second Load, from what the reader kept.
TEST_F(UILayerChunkTest, ARestartBuildsTheSameLayersAgain)
{
    ASSERT_EQ(Load(Build(TwoLayers())), "");
    // Taken after loading, so any growth by the end comes from the rebuild.
    const int32_t codes = Code_TableCount();
    UILayer_DestroyAll();
    EXPECT_EQ(UILayer_Count(), 0u);
    UILayer_Rebuild();
    ASSERT_EQ(UILayer_Count(), 2u);
    EXPECT_EQ(UILayer_At(0)->Name(), "HUD");
    auto* panel = FlexNode_GetUIOwner(UILayer_At(0)->GetFlexNode()->Child(0));
    // Order numbers start again at 10 and do not continue from the first build.
    EXPECT_EQ(panel->Elements()[0]->Order(), 10);
    // The instance's code entries were registered once, at load.
    EXPECT_EQ(Code_TableCount(), codes);
}

TEST_F(UILayerChunkTest, CorruptChunksAreRefusedWholeWithTheirOffset)
{
    // The patch is a plain function pointer, so the lambdas cannot capture; they get the image and
    // the payload offset instead. The last field is a fragment the error text must contain.
    struct Corruption {
        const char* name;
        void (*apply)(std::vector<uint8_t>& b, uint64_t payload);
        const char* says;
    };
    // The payload starts with the layer count, followed by the layers' offsets. Those are offsets
    // into the whole image, so U32At can use them directly. In a node, +4 leads to its record, +8
    // is the child count and the child offsets start at +12.
    const Corruption cases[] = {
        {"count past the end", [](std::vector<uint8_t>& b, uint64_t p) { SetU32(b, p, 0x40000000); }, "count"},
        {"node offset past the end",
         [](std::vector<uint8_t>& b, uint64_t p) { SetU32(b, p + 4, 0xFFFFFFF0u); }, "does not lead to"},
        {"child count past the end",
         [](std::vector<uint8_t>& b, uint64_t p) { SetU32(b, U32At(b, p + 4) + 8, 0x10000000); }, "child list"},
        {"a panel whose child is its layer",
         [](std::vector<uint8_t>& b, uint64_t p) {
             // Reads layer and panel offsets, then overwrites the panel's first child with the
             // layer, closing the loop layer, panel, layer.
             const uint32_t layer = U32At(b, p + 4);
             const uint32_t panel = U32At(b, layer + 12);
             SetU32(b, panel + 12, layer);
         },
         "its own ancestor"},
        {"a panel whose child is itself",
         [](std::vector<uint8_t>& b, uint64_t p) {
             // The shortest loop: the panel's first child offset now leads back to the panel.
             const uint32_t layer = U32At(b, p + 4);
             const uint32_t panel = U32At(b, layer + 12);
             SetU32(b, panel + 12, panel);
         },
         "its own ancestor"},
        {"an element record cut by the chunk's end",
         [](std::vector<uint8_t>& b, uint64_t p) {
             const uint32_t layer = U32At(b, p + 4);
             // The last child of the second layer's... the first layer's
             // instance moved to the last bytes of the chunk.
             FormIndex index;
             std::string error;
             Form_Walk(b.data(), b.size(), &index, &error);
             const FormChunk* chunk = index.Find("UILR");
             const uint32_t end = static_cast<uint32_t>(chunk->offset + chunk->size);
             // The chunk's last four bytes become type 3, an instance. The type can still be read,
             // but nothing is left for the rest of the record.
             SetU32(b, end - 4, 3);
             // +16 is the second child, where the instance was.
             SetU32(b, layer + 16, end - 4);
         },
         "instance element"},
        {"a layer without a name",
         [](std::vector<uint8_t>& b, uint64_t p) { SetU32(b, U32At(b, U32At(b, p + 4) + 4), 0); }, "without a name"},
    };
    for (const Corruption& c : cases) {
        // Each case patches a fresh image, so corruptions do not add up.
        std::vector<uint8_t> bytes = Build(TwoLayers());
        const uint64_t payload = PayloadOf(bytes);
        ASSERT_NE(payload, 0u);
        c.apply(bytes, payload);
        const std::string error = Load(bytes);
        EXPECT_NE(error.find("UILR chunk at offset"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        // The second layer is intact in these cases, yet it must not appear either: one bad node
        // refuses the whole chunk.
        EXPECT_EQ(UILayer_Count(), 0u) << c.name;
        // The next Load replaces image_, so the form over the old bytes is closed first.
        Form_Close();
    }
}

// A project without layers loads without an error, and a rebuild with nothing kept makes nothing.
TEST_F(UILayerChunkTest, AnAbsentChunkMakesNoLayers)
{
    GameDataProject project;
    ASSERT_EQ(Load(GameDataProject_Build(project)), "");
    EXPECT_EQ(UILayer_Count(), 0u);
    UILayer_Rebuild();
    EXPECT_EQ(UILayer_Count(), 0u);
}

} // namespace
