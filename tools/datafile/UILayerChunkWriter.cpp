/*
 * Serialises a tree of UI nodes depth-first, each node appended at the writer's end and its
 * position returned to whoever holds the offset field for it. Layer roots and panels carry a child
 * offset table, a data record and then their subtrees; elements are leaves with their fields
 * inline. Texts and names go through the shared string table.
 */
#include "tools/datafile/UILayerChunkWriter.h"

namespace {

void Pair(ChunkWriter& out, const UILayerChunkValue& v)
{
    out.F32(v.value);
    out.I32(v.unit);
}

// Sixteen words, 64 bytes: the padding's four value and unit pairs sit between the gaps and the
// last two enumerations, so the stored order is not the struct's grouping by type.
void Container(ChunkWriter& out, const UILayerChunkContainerStyle& c)
{
    out.I32(c.alignItems);
    out.I32(c.flexDirection);
    out.I32(c.flexWrap);
    out.I32(c.alignContent);
    out.F32(c.rowGap);
    out.F32(c.columnGap);
    for (const UILayerChunkValue& p : c.padding) Pair(out, p);
    out.I32(c.justifyContent);
    out.I32(c.direction);
}

void Flex(ChunkWriter& out, const UILayerChunkElementFlex& f)
{
    out.U32(f.visible ? 1 : 0);
    out.I32(f.anchor);
    out.U32(f.stretchWidth ? 1 : 0);
    out.U32(f.stretchHeight ? 1 : 0);
    out.U32(f.tileHorizontal ? 1 : 0);
    out.U32(f.tileVertical ? 1 : 0);
    out.U32(f.keepAspect ? 1 : 0);
}

// An unnamed node stores 0 instead of a reference to an empty text.
void Name(ChunkWriter& out, StringTable& strings, const std::string& name)
{
    if (name.empty()) out.U32(0);
    else strings.Ref(out, name);
}

// Writes a node at the writer's end; returns its position.
uint32_t Node(ChunkWriter& out, const UILayerChunkNode& n, StringTable& strings)
{
    // Taken before the first write, because the parent needs the node's start and the recursion
    // below moves the writer's end.
    const uint32_t at = out.Size();
    out.U32(n.type);
    if (n.type == 0 || n.type == 1) {
        if (n.type == 0 && n.name.empty()) throw ChunkWriteError("UI layers: a layer root needs a name");
        const uint32_t dataField = out.Reserve32();
        out.U32(static_cast<uint32_t>(n.children.size()));
        std::vector<uint32_t> childFields;
        for (size_t i = 0; i < n.children.size(); ++i) childFields.push_back(out.Reserve32());
        // The data record starts right behind the child table: with three children that is 12
        // header bytes plus 12 offset bytes, so at + 24.
        out.PatchOffset(dataField, out.Size());
        if (n.type == 0) {
            strings.Ref(out, n.name);
            out.I32(n.layerType);
            out.U32(n.visible ? 1 : 0);
        } else {
            Name(out, strings, n.name);
            for (const UILayerChunkValue& v : n.sizes) Pair(out, v);
            out.U32(n.clipContent ? 1 : 0);
            out.I32(n.positionType);
            out.I32(n.alignSelf);
            for (const UILayerChunkValue& v : n.margins) Pair(out, v);
            out.F32(n.flexGrow);
            out.F32(n.flexShrink);
        }
        Container(out, n.container);
        for (size_t i = 0; i < n.children.size(); ++i) {
            // The call appends the child's whole subtree, so a child's descendants precede its
            // next sibling. They all come after this node's own data record.
            const uint32_t child = Node(out, n.children[i], strings);
            out.PatchOffset(childFields[i], child);
        }
        return at;
    }
    // Elements fill the data offset and child count slots with zeros to keep the 12-byte header.
    // Children set on an element are not written.
    out.U32(0);
    out.U32(0);
    // The element types order their shared fields differently: the index follows x and y in types
    // 3 and 6 but precedes them in 4 and 5. The cases therefore cannot share one common block.
    switch (n.type) {
    case 3:
        out.I32(n.x);
        out.I32(n.y);
        out.I32(n.index);
        out.I32(n.instanceId);
        out.I32(n.creationCode);
        out.F32(n.xScale);
        out.F32(n.yScale);
        out.F32(n.imageSpeed);
        out.I32(n.imageIndex);
        out.U32(n.colour);
        out.F32(n.angle);
        out.I32(n.preCreationCode);
        Flex(out, n.flex);
        break;
    case 4:
    case 5:
        Name(out, strings, n.name);
        out.I32(n.index);
        out.I32(n.x);
        out.I32(n.y);
        out.F32(n.xScale);
        out.F32(n.yScale);
        out.U32(n.colour);
        out.F32(n.imageSpeed);
        out.I32(n.speedType);
        out.F32(n.position);
        out.F32(n.angle);
        Flex(out, n.flex);
        break;
    case 6:
        Name(out, strings, n.name);
        out.I32(n.x);
        out.I32(n.y);
        out.I32(n.index);
        out.F32(n.xScale);
        out.F32(n.yScale);
        out.F32(n.angle);
        out.U32(n.colour);
        out.F32(n.xOrigin);
        out.F32(n.yOrigin);
        // Unlike the name, an empty text still gets a string reference.
        strings.Ref(out, n.text);
        out.I32(n.alignment);
        out.F32(n.characterSpacing);
        out.F32(n.lineSpacing);
        out.F32(n.paragraphSpacing);
        out.F32(n.frameWidth);
        out.F32(n.frameHeight);
        out.U32(n.wrap ? 1 : 0);
        out.U32(n.wrapMode ? 1 : 0);
        out.I32(n.origin);
        Flex(out, n.flex);
        break;
    default: break;
    }
    return at;
}

} // namespace

void UILayerChunk_Write(ChunkWriter& out, const std::vector<UILayerChunkNode>& top, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the UILR payload must start an empty writer");
    out.U32(static_cast<uint32_t>(top.size()));
    std::vector<uint32_t> fields;
    for (size_t i = 0; i < top.size(); ++i) fields.push_back(out.Reserve32());
    // Node runs while the arguments are evaluated, so the root is fully written before its table
    // field is patched.
    for (size_t i = 0; i < top.size(); ++i) out.PatchOffset(fields[i], Node(out, top[i], strings));
}
