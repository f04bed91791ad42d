#pragma once
// Writer of the UI-layer chunk "UILR", in exactly the layout its reader
// expects (engine/Files/UILayer/UILayer_Reader.h): a table of top-level node
// offsets; layer roots (type 0) and flex panels (type 1) with a data record
// and child offsets; instance, sequence, sprite and text elements (types 3-6)
// with their fields after the 12-byte node header.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct UILayerChunkValue {
    float value = 0;
    int32_t unit = 0; // 0 undefined, 1 point, 2 percent, 3 auto
};

// What a container imposes on its own node; enumerations are the layout's.
struct UILayerChunkContainerStyle {
    int32_t alignItems = 4, flexDirection = 0, flexWrap = 0, alignContent = 1;
    float rowGap = 0, columnGap = 0;
    UILayerChunkValue padding[4]; // left, right, top, bottom
    int32_t justifyContent = 0, direction = 0;
};

struct UILayerChunkElementFlex {
    bool visible = true;
    int32_t anchor = 0;
    bool stretchWidth = false, stretchHeight = false, tileHorizontal = false, tileVertical = false, keepAspect = false;
};

struct UILayerChunkNode {
    // 0 layer root, 1 panel, 3 instance, 4 sequence, 5 sprite, 6 text; any
    // other type is written as a bare node of that type.
    uint32_t type = 1;
    std::string name;  // layers always have one; "" = unnamed panel or element
    // Layer roots.
    int32_t layerType = 1; // 1 GUI space, 2 view space
    bool visible = true;
    // Layers and panels.
    UILayerChunkContainerStyle container;
    std::vector<UILayerChunkNode> children;
    // Panels: width, height, min/max width, min/max height, left, right, top, bottom.
    UILayerChunkValue sizes[10];
    bool clipContent = false;
    int32_t positionType = 1, alignSelf = 0;
    UILayerChunkValue margins[4]; // left, right, top, bottom
    float flexGrow = 0, flexShrink = 0;
    // Elements.
    int32_t x = 0, y = 0;
    int32_t index = -1; // object, sequence, sprite or font
    int32_t instanceId = -1, creationCode = -1, preCreationCode = -1;
    float xScale = 1, yScale = 1, imageSpeed = 1, angle = 0;
    int32_t imageIndex = 0; // instances
    float position = 0;     // sequence head position, sprite image index
    int32_t speedType = 0;
    uint32_t colour = 0xFFFFFFFF;
    std::string text;
    int32_t alignment = 0, origin = 0;
    float xOrigin = 0, yOrigin = 0, characterSpacing = 0, lineSpacing = 0, paragraphSpacing = 0;
    float frameWidth = 0, frameHeight = 0;
    bool wrap = false, wrapMode = false;
    UILayerChunkElementFlex flex;
};

void UILayerChunk_Write(ChunkWriter& out, const std::vector<UILayerChunkNode>& top, StringTable& strings);
