// Reading the UILR chunk: a checking pass turns the node graph into plain
// descriptions, then the UI layers, panels and elements are built from them.
// The descriptions are kept, so a restarted game builds the same layers
// again without reading (or registering the creation code of) anything twice.

#include "engine/Files/UILayer/UILayer_Reader.h"

#include <algorithm>
#include <cinttypes>
#include <utility>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/UILayer/FlexNode.h"

using qv::uilayer::ContainerFlexProperties;
using qv::uilayer::ElementFlexProperties;
using qv::uilayer::FlexValueUnit;
using qv::uilayer::UILayer;
using qv::uilayer::UILayerContainer;
using qv::uilayer::UILayerFlexPanel;

namespace qv::uilayer {

// Puts the parsed name, type and visibility on a built layer. A null name becomes an empty m_name,
// while the flex node is handed the pointer as it came. Parser::Container refuses a layer whose
// name offset is 0, so layers from a checked chunk don't take the empty branch by that route.
struct UILayerReader {
    static void Fill(UILayer& layer, const char* name, int32_t type, bool visible)
    {
        layer.m_name = name != nullptr ? name : "";
        layer.m_type = type;
        layer.m_visible = visible;
        FlexNode_SetName(layer.GetFlexNode(), name);
    }
};

} // namespace qv::uilayer

namespace {

constexpr uint32_t kNodeLayer = 0;
constexpr uint32_t kNodePanel = 1;
constexpr uint32_t kNodeInstance = 3;
constexpr uint32_t kNodeSequence = 4;
constexpr uint32_t kNodeSprite = 5;
constexpr uint32_t kNodeText = 6;

constexpr uint64_t kNodeHeaderBytes = 12; // type, data offset, child count
constexpr uint64_t kLayerDataBytes = 19 * 4;
// The fields read in Parser::Container add up to this: 4 for the name, 80 for ten sizes, 12 for
// clip, position type and align, 32 for four margins, 8 for grow and shrink, 64 for the container
// block, together 200. A new field must change both places.
constexpr uint64_t kPanelDataBytes = 50 * 4;
constexpr uint64_t kInstanceBytes = 88;
// The last 28 bytes are the seven words read by Flex: it starts at byte 56 here (56 + 28 = 84), at
// 60 in an instance and at 92 in a text.
constexpr uint64_t kGraphicBytes = 84; // sequences and sprites
constexpr uint64_t kTextBytes = 120;
// Deeper nesting than any layout needs would only exhaust the stack.
constexpr int kMaxDepth = 256;
constexpr int32_t kFirstOrder = 10;
constexpr int32_t kOrderStep = 10;

// ---- descriptions ------------------------------------------------------------------------

struct ElementDesc {
    // Only the record that matches the node's type is filled, so check NodeDesc::type before
    // reading one. The flex block is shared by all four element types.
    qv::uilayer::InstanceRecord instance;
    qv::uilayer::GraphicRecord graphic;
    qv::uilayer::TextRecord text;
    ElementFlexProperties flex;
};

// One parsed node of whatever kind; type decides which group of fields means anything. The names
// are plain pointers that are not copied here, so the characters behind them must live as long as
// the description, which for a remembered chunk is until UILayerReader_Forget or the next
// remembered build.
struct NodeDesc {
    uint32_t type = 0;
    // Layers and panels.
    const char* name = nullptr;
    int32_t layerType = 0;
    bool visible = false;
    ContainerFlexProperties container;
    FlexValueUnit sizes[10]; // width, height, min/max width/height, left, right, top, bottom
    bool clip = false;
    int32_t positionType = 0;
    int32_t alignSelf = 0;
    FlexValueUnit margins[4]; // left, right, top, bottom
    float grow = 0, shrink = 0;
    std::vector<NodeDesc> children;
    // Elements.
    ElementDesc element;
};

struct Remembered {
    bool present = false;
    std::vector<NodeDesc> layers;
};

// Holds the remembered descriptions in a function-local static, so they are constructed on first
// use and not at program start.
Remembered& Kept()
{
    static Remembered kept;
    return kept;
}

// The order the next element gets, counted across a whole layer and not per panel. A layer holding
// an element, a panel with two elements and then another element hands out 10, 20, 30 and 40,
// because panels are built where they stand.
int32_t g_nextOrder = kFirstOrder;

// ---- the checking pass ----------------------------------------------------------------------

class Parser {
public:
    // The budget limits how many nodes may be visited in one run. A node reference takes 4 bytes,
    // so a chunk of 400 bytes gets 400 / 4 + 1 = 101 visits. The chunk is held by reference and
    // must outlive the parser.
    Parser(const FormChunk& chunk, std::string* error)
        : chunk_(chunk), error_(error), budget_(uint64_t{chunk.size} / 4 + 1)
    {
    }

    // Walks the top-level table: a count, then one 4-byte offset per entry, so entry 2 sits at
    // payload byte 12. Empty entries and nodes that are not layers are passed over without parsing
    // what is below them. On failure the layers parsed so far stay in the vector, and the caller
    // must discard them.
    bool Run(std::vector<NodeDesc>* layers)
    {
        uint32_t count = 0;
        if (!Chunk_OffsetTable(error_, chunk_, "UI layer", &count)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t fieldAt = chunk_.offset + 4 + uint64_t{i} * 4;
            const uint32_t offset = Chunk_LoadU32(chunk_.payload + 4 + uint64_t{i} * 4);
            if (offset == 0) continue;
            const uint8_t* head = nullptr;
            if (!Chunk_Record(error_, chunk_, fieldAt, "node", offset, 4, &head)) return false;
            if (Chunk_LoadU32(head) != kNodeLayer) continue;
            NodeDesc layer;
            if (!Node(offset, fieldAt, 0, &layer)) return false;
            layers->push_back(std::move(layer));
        }
        return true;
    }

private:
    // Turns a pointer into the payload back into the position that error messages give, which is
    // why most checks pass a field pointer through here.
    uint64_t At(const uint8_t* p) const { return chunk_.offset + static_cast<uint64_t>(p - chunk_.payload); }

    static FlexValueUnit Pair(const uint8_t* p) { return {Chunk_LoadF32(p), static_cast<int32_t>(Chunk_LoadU32(p + 4))}; }

    static ContainerFlexProperties Container(const uint8_t* p)
    {
        ContainerFlexProperties c;
        c.alignItems = static_cast<int32_t>(Chunk_LoadU32(p));
        c.flexDirection = static_cast<int32_t>(Chunk_LoadU32(p + 4));
        c.flexWrap = static_cast<int32_t>(Chunk_LoadU32(p + 8));
        c.alignContent = static_cast<int32_t>(Chunk_LoadU32(p + 12));
        c.rowGap = Chunk_LoadF32(p + 16);
        c.columnGap = Chunk_LoadF32(p + 20);
        c.paddingLeft = Pair(p + 24);
        c.paddingRight = Pair(p + 32);
        c.paddingTop = Pair(p + 40);
        c.paddingBottom = Pair(p + 48);
        c.justifyContent = static_cast<int32_t>(Chunk_LoadU32(p + 56));
        c.direction = static_cast<int32_t>(Chunk_LoadU32(p + 60));
        return c;
    }

    static ElementFlexProperties Flex(const uint8_t* p)
    {
        ElementFlexProperties f;
        f.visible = Chunk_LoadU32(p) != 0;
        f.anchor = static_cast<int32_t>(Chunk_LoadU32(p + 4));
        f.stretchWidth = Chunk_LoadU32(p + 8) != 0;
        f.stretchHeight = Chunk_LoadU32(p + 12) != 0;
        f.tileHorizontal = Chunk_LoadU32(p + 16) != 0;
        f.tileVertical = Chunk_LoadU32(p + 20) != 0;
        f.keepAspect = Chunk_LoadU32(p + 24) != 0;
        return f;
    }

    // The cast to signed comes first so negative offsets survive: the bytes FF FF FF FF give -1.0
    // and not 4294967295.0.
    static float IntAsFloat(const uint8_t* p) { return static_cast<float>(static_cast<int32_t>(Chunk_LoadU32(p))); }
    static int32_t I32(const uint8_t* p) { return static_cast<int32_t>(Chunk_LoadU32(p)); }

    bool Text(const uint8_t* field, const char* what, const char** out)
    {
        return Chunk_Text(error_, chunk_, At(field), what, Chunk_LoadU32(field), out);
    }

    // Checks and reads the node at an offset, then hands it to the reader for its type; Container
    // calls back here for children. Only the 4-byte type is checked at this point, so each reader
    // must check its full record before touching further fields. fieldAt is the position of the
    // reference, so an error points at the field holding the bad offset.
    bool Node(uint32_t offset, uint64_t fieldAt, int depth, NodeDesc* out)
    {
        // The ancestor check below lets two parents share a child, and a shared child is parsed
        // again for each of them. Layers of sharing could multiply the visits without any loop,
        // and this count is what stops that.
        if (budget_ == 0) return Chunk_Fail(error_, chunk_, fieldAt, "more node references than the chunk can hold");
        --budget_;
        if (depth > kMaxDepth) return Chunk_Fail(error_, chunk_, fieldAt, "nodes nested deeper than %d", kMaxDepth);
        // Only offsets on the way down from the layer are compared. Meeting the same offset under
        // a sibling is allowed; meeting it under itself would recurse without end.
        if (std::find(path_.begin(), path_.end(), offset) != path_.end())
            return Chunk_Fail(error_, chunk_, fieldAt, "node offset %" PRIu32 " is its own ancestor", offset);
        const uint8_t* p = nullptr;
        if (!Chunk_Record(error_, chunk_, fieldAt, "node", offset, 4, &p)) return false;
        out->type = Chunk_LoadU32(p);
        switch (out->type) {
        case kNodeLayer:
        case kNodePanel: return Container(offset, fieldAt, depth, out);
        case kNodeInstance: return Instance(offset, fieldAt, out);
        case kNodeSequence:
        case kNodeSprite: return Graphic(offset, fieldAt, out);
        case kNodeText: return TextNode(offset, fieldAt, out);
        default: return true; // reported and skipped when built
        }
    }

    // Reads a layer or panel and then its children. The node itself holds only type, data offset
    // and child count, followed by the child offsets; the properties lie in a separate record that
    // the data offset points to.
    bool Container(uint32_t offset, uint64_t fieldAt, int depth, NodeDesc* out)
    {
        const uint8_t* head = nullptr;
        if (!Chunk_Record(error_, chunk_, fieldAt, "node", offset, kNodeHeaderBytes, &head)) return false;
        const bool layer = out->type == kNodeLayer;
        const uint8_t* data = nullptr;
        if (!Chunk_Record(error_, chunk_, At(head + 4), layer ? "layer data" : "panel data", Chunk_LoadU32(head + 4),
                          layer ? kLayerDataBytes : kPanelDataBytes, &data))
            return false;
        const uint32_t childCount = Chunk_LoadU32(head + 8);
        const uint8_t* all = nullptr;
        // Checks the header and the child list as one record before the loop reads any of it. The
        // size is worked out in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits
        // and let an enormous list pass as an empty one.
        if (!Chunk_Record(error_, chunk_, At(head + 8), "child list", offset, kNodeHeaderBytes + uint64_t{childCount} * 4,
                          &all))
            return false;
        if (layer) {
            // For a layer the name and a type other than 0 are required, while a panel may leave
            // its name out.
            if (Chunk_LoadU32(data) == 0) return Chunk_Fail(error_, chunk_, At(data), "a UI layer without a name");
            if (!Text(data, "layer name", &out->name)) return false;
            out->layerType = I32(data + 4);
            if (out->layerType == 0) return Chunk_Fail(error_, chunk_, At(data + 4), "UI layer type 0");
            out->visible = Chunk_LoadU32(data + 8) != 0;
            out->container = Container(data + 12);
        } else {
            if (!Text(data, "panel name", &out->name)) return false;
            // An absent panel name is kept as null, whatever Text returned for offset 0, because
            // BuildPanel sets a node name only when this is not null.
            if (Chunk_LoadU32(data) == 0) out->name = nullptr;
            // Ten pairs of 8 bytes from byte 4 end at byte 84, where clip begins. Their order is
            // the one given at NodeDesc::sizes, and BuildPanel relies on it by index.
            for (int i = 0; i < 10; ++i) out->sizes[i] = Pair(data + 4 + i * 8);
            out->clip = Chunk_LoadU32(data + 84) != 0;
            out->positionType = I32(data + 88);
            out->alignSelf = I32(data + 92);
            for (int i = 0; i < 4; ++i) out->margins[i] = Pair(data + 96 + i * 8);
            out->grow = Chunk_LoadF32(data + 128);
            out->shrink = Chunk_LoadF32(data + 132);
            out->container = Container(data + 136);
        }
        // The node counts as an ancestor only while its children are read. The error returns below
        // skip the pop, which does no harm because a failure ends the whole run.
        path_.push_back(offset);
        for (uint32_t i = 0; i < childCount; ++i) {
            const uint8_t* field = all + kNodeHeaderBytes + uint64_t{i} * 4;
            const uint32_t child = Chunk_LoadU32(field);
            // Offset 0 marks an empty place in the list, so the number of children described can
            // be lower than childCount.
            if (child == 0) continue;
            NodeDesc desc;
            if (!Node(child, At(field), depth + 1, &desc)) return false;
            out->children.push_back(std::move(desc));
        }
        path_.pop_back();
        return true;
    }

    bool Instance(uint32_t offset, uint64_t fieldAt, NodeDesc* out)
    {
        const uint8_t* p = nullptr;
        if (!Chunk_Record(error_, chunk_, fieldAt, "instance element", offset, kInstanceBytes, &p)) return false;
        qv::uilayer::InstanceRecord& r = out->element.instance;
        r.xOffset = IntAsFloat(p + 12);
        r.yOffset = IntAsFloat(p + 16);
        r.objectIndex = I32(p + 20);
        r.instanceId = I32(p + 24);
        // Registers the creation code during parsing and stores the entry it gets, which is what
        // lets a rebuild reuse the description without registering again. Parsing the same chunk a
        // second time would append the entries a second time.
        r.creationCode = Code_AppendEntry(I32(p + 28), 0);
        r.xScale = Chunk_LoadF32(p + 32);
        r.yScale = Chunk_LoadF32(p + 36);
        r.imageSpeed = Chunk_LoadF32(p + 40);
        r.imageIndex = IntAsFloat(p + 44);
        r.colour = Chunk_LoadU32(p + 48);
        r.angle = Chunk_LoadF32(p + 52);
        r.preCreationCode = Code_AppendEntry(I32(p + 56), 0);
        out->element.flex = Flex(p + 60);
        return true;
    }

    bool Graphic(uint32_t offset, uint64_t fieldAt, NodeDesc* out)
    {
        const uint8_t* p = nullptr;
        // Sequences and sprites share one layout; the type only changes the wording of the error
        // here and the class chosen in MakeElement.
        const char* what = out->type == kNodeSprite ? "sprite element" : "sequence element";
        if (!Chunk_Record(error_, chunk_, fieldAt, what, offset, kGraphicBytes, &p)) return false;
        qv::uilayer::GraphicRecord& r = out->element.graphic;
        if (!Text(p + 12, "element name", &r.name)) return false;
        if (Chunk_LoadU32(p + 12) == 0) r.name = nullptr;
        r.index = I32(p + 16);
        r.xOffset = IntAsFloat(p + 20);
        r.yOffset = IntAsFloat(p + 24);
        r.xScale = Chunk_LoadF32(p + 28);
        r.yScale = Chunk_LoadF32(p + 32);
        r.colour = Chunk_LoadU32(p + 36);
        r.imageSpeed = Chunk_LoadF32(p + 40);
        r.speedType = I32(p + 44);
        r.position = Chunk_LoadF32(p + 48);
        r.angle = Chunk_LoadF32(p + 52);
        out->element.flex = Flex(p + 56);
        return true;
    }

    bool TextNode(uint32_t offset, uint64_t fieldAt, NodeDesc* out)
    {
        const uint8_t* p = nullptr;
        if (!Chunk_Record(error_, chunk_, fieldAt, "text element", offset, kTextBytes, &p)) return false;
        qv::uilayer::TextRecord& r = out->element.text;
        if (!Text(p + 12, "element name", &r.name)) return false;
        // As for panels and graphics, name offset 0 is kept as null, so an unnamed element can be
        // told from one with an empty name.
        if (Chunk_LoadU32(p + 12) == 0) r.name = nullptr;
        r.xOffset = IntAsFloat(p + 16);
        r.yOffset = IntAsFloat(p + 20);
        r.font = I32(p + 24);
        r.xScale = Chunk_LoadF32(p + 28);
        r.yScale = Chunk_LoadF32(p + 32);
        r.angle = Chunk_LoadF32(p + 36);
        r.colour = Chunk_LoadU32(p + 40);
        r.xOrigin = Chunk_LoadF32(p + 44);
        r.yOrigin = Chunk_LoadF32(p + 48);
        const char* text = nullptr;
        if (!Text(p + 52, "element text", &text)) return false;
        r.text = text;
        r.alignment = I32(p + 56);
        r.characterSpacing = Chunk_LoadF32(p + 60);
        r.lineSpacing = Chunk_LoadF32(p + 64);
        r.paragraphSpacing = Chunk_LoadF32(p + 68);
        r.frameWidth = Chunk_LoadF32(p + 72);
        r.frameHeight = Chunk_LoadF32(p + 76);
        r.wrap = Chunk_LoadU32(p + 80) != 0;
        r.wrapMode = Chunk_LoadU32(p + 84) != 0;
        r.origin = I32(p + 88);
        out->element.flex = Flex(p + 92);
        return true;
    }

    const FormChunk& chunk_;
    std::string* error_;
    uint64_t budget_;
    std::vector<uint32_t> path_;
};

// ---- building ---------------------------------------------------------------------------------

// A value/unit pair onto a style length; unit 3 only where auto is allowed,
// unit 0 and unknown units leave the default.
bool Dispatch(const FlexValueUnit& v, bool autoAllowed, flex::Value* out)
{
    // Returns false without touching out when the unit gives no length, so the caller's style
    // field keeps its default. Value 50 with unit 2 becomes 50 percent; unit 3 is taken for width,
    // height and margins but ignored for minimum and maximum sizes and for positions.
    switch (v.unit) {
    case 1: *out = flex::Value::Points(v.value); return true;
    case 2: *out = flex::Value::Percent(v.value); return true;
    case 3:
        if (!autoAllowed) return false;
        *out = flex::Value::AutoValue();
        return true;
    default: return false;
    }
}

void BuildChildren(UILayerContainer& container, const NodeDesc& desc);

// Creates the flex node, appends it after the parent's present children and attaches a panel to
// it, which keeps flex order equal to file order. The children are built before the panel's own
// properties are applied. The properties are then stored twice: as raw pairs on the panel and as
// converted values in the node's style.
void BuildPanel(UILayerContainer& parent, const NodeDesc& desc)
{
    flex::Node* node = FlexNode_Create(nullptr);
    flex::Node* parentNode = parent.GetFlexNode();
    parentNode->InsertChild(node, parentNode->ChildCount());
    UILayerFlexPanel* panel = UILayerFlexPanel::AttachEmpty(node, desc.clip);
    BuildChildren(*panel, desc);
    desc.container.Apply(node);
    if (desc.name != nullptr) FlexNode_SetName(node, desc.name);
    // This table must list the fields in the order of NodeDesc::sizes, since the loop below copies
    // by index.
    FlexValueUnit* fields[10] = {&panel->width,   &panel->height,   &panel->minWidth, &panel->minHeight, &panel->maxWidth,
                                 &panel->maxHeight, &panel->left, &panel->right,    &panel->top,       &panel->bottom};
    for (int i = 0; i < 10; ++i) *fields[i] = desc.sizes[i];
    panel->positionType = desc.positionType;
    panel->alignSelf = desc.alignSelf;
    panel->marginLeft = desc.margins[0];
    panel->marginRight = desc.margins[1];
    panel->marginTop = desc.margins[2];
    panel->marginBottom = desc.margins[3];
    panel->flexGrow = desc.grow;
    panel->flexShrink = desc.shrink;
    // Sets the style fields in one edit. Unlike the pairs, position type, align, grow and shrink
    // are assigned without a test, so the file's value always replaces the default.
    node->EditStyle([&](flex::Style& s) {
        flex::Value v;
        if (Dispatch(desc.sizes[0], true, &v)) s.width = v;
        if (Dispatch(desc.sizes[1], true, &v)) s.height = v;
        if (Dispatch(desc.sizes[2], false, &v)) s.minWidth = v;
        if (Dispatch(desc.sizes[3], false, &v)) s.minHeight = v;
        if (Dispatch(desc.sizes[4], false, &v)) s.maxWidth = v;
        if (Dispatch(desc.sizes[5], false, &v)) s.maxHeight = v;
        // The order matches both sizes[6] to sizes[9] and margins[0] to margins[3], so one table
        // serves both loops: sizes[8] goes to the top position and margins[2] to the top margin.
        const flex::Edge edges[4] = {flex::Edge::Left, flex::Edge::Right, flex::Edge::Top, flex::Edge::Bottom};
        for (int i = 0; i < 4; ++i)
            if (Dispatch(desc.sizes[6 + i], false, &v)) s.position[int32_t(edges[i])] = v;
        s.positionType = static_cast<flex::PositionType>(desc.positionType);
        s.alignSelf = static_cast<flex::Align>(desc.alignSelf);
        for (int i = 0; i < 4; ++i)
            if (Dispatch(desc.margins[i], true, &v)) s.margin[int32_t(edges[i])] = v;
        s.flexGrow = desc.grow;
        s.flexShrink = desc.shrink;
    });
}

std::unique_ptr<qv::uilayer::UILayerElement> MakeElement(const NodeDesc& desc, int32_t order)
{
    const ElementDesc& e = desc.element;
    switch (desc.type) {
    case kNodeInstance: return std::make_unique<qv::uilayer::UILayerInstance>(order, e.instance, e.flex);
    case kNodeSequence: return std::make_unique<qv::uilayer::UILayerSequenceGraphic>(order, e.graphic, e.flex);
    case kNodeSprite: return std::make_unique<qv::uilayer::UILayerSpriteGraphic>(order, e.graphic, e.flex);
    // Text is the fallback here, so callers must pass element types only; BuildChildren sees to
    // that with its own switch.
    default: return std::make_unique<qv::uilayer::UILayerTextItem>(order, e.text, e.flex);
    }
}

// Builds children in file order and recurses through BuildPanel. Elements take the shared counter,
// while panels use up no order themselves. Any other type, a layer nested inside a container
// included, is reported on the console and skipped, and the rest is still built.
void BuildChildren(UILayerContainer& container, const NodeDesc& desc)
{
    for (const NodeDesc& child : desc.children) {
        switch (child.type) {
        case kNodePanel: BuildPanel(container, child); break;
        case kNodeInstance:
        case kNodeSequence:
        case kNodeSprite:
        case kNodeText:
            container.Elements().push_back(MakeElement(child, g_nextOrder));
            g_nextOrder += kOrderStep;
            break;
        default: DebugConsole.Output("Unexpected node type %d in UILR chunk\n", static_cast<int32_t>(child.type)); break;
        }
    }
}

void BuildLayers(const std::vector<NodeDesc>& layers, std::vector<std::unique_ptr<UILayer>>* out)
{
    for (const NodeDesc& desc : layers) {
        auto layer = std::make_unique<UILayer>();
        BuildChildren(*layer, desc);
        // Assigns only the ContainerFlexProperties part of the layer, leaving its other members
        // alone, before Apply puts those values on the flex node.
        static_cast<ContainerFlexProperties&>(*layer) = desc.container;
        layer->Apply(layer->GetFlexNode());
        qv::uilayer::UILayerReader::Fill(*layer, desc.name, desc.layerType, desc.visible);
        out->push_back(std::move(layer));
        // Each following layer starts at 10 again. The first one starts from whatever the counter
        // holds, which is why UILayerReader_ResetOrder exists.
        g_nextOrder = kFirstOrder;
    }
}

} // namespace

// Parses everything into a local vector before building, so a chunk that fails leaves out and the
// remembered descriptions as they were. A chunk that is not present counts as success with no
// layers.
bool UILayerReader_Build(const FormChunk& chunk, bool remember, std::vector<std::unique_ptr<UILayer>>* out,
                         std::string* error)
{
    std::vector<NodeDesc> layers;
    if (chunk.present && chunk.payload != nullptr) {
        Parser parser(chunk, error);
        if (!parser.Run(&layers)) return false;
    }
    BuildLayers(layers, out);
    // The descriptions are moved only after BuildLayers has read them. This replaces what was
    // remembered before, also when the new list is empty.
    if (remember) {
        Kept().present = true;
        Kept().layers = std::move(layers);
    }
    return true;
}

bool UILayerReader_Rebuild(std::vector<std::unique_ptr<UILayer>>* out, std::string*)
{
    // Appends to out, as the first build does, and does not clear it. There is nothing left to
    // check here, so the result is always true.
    if (Kept().present) BuildLayers(Kept().layers, out);
    return true;
}

void UILayerReader_ResetOrder()
{
    g_nextOrder = kFirstOrder;
}

namespace {

// Descends into panels only, so it reaches the same instances that BuildChildren creates and skips
// those under node types that are not built.
void VisitInstances(const NodeDesc& node, void (*visit)(const qv::uilayer::InstanceRecord&, void*), void* context)
{
    for (const NodeDesc& child : node.children) {
        if (child.type == kNodeInstance) visit(child.element.instance, context);
        if (child.type == kNodePanel) VisitInstances(child, visit, context);
    }
}

} // namespace

void UILayerReader_ForEachInstance(void (*visit)(const qv::uilayer::InstanceRecord& instance, void* context),
                                   void* context)
{
    if (!Kept().present) return;
    for (const NodeDesc& layer : Kept().layers) VisitInstances(layer, visit, context);
}

void UILayerReader_Forget()
{
    // Frees the descriptions and clears the present flag, after which a rebuild adds nothing until
    // a chunk is remembered again.
    Kept() = Remembered{};
}
