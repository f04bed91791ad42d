#pragma once
// The UILR chunk: a table of top-level node offsets; layer roots (type 0) and
// flex panels (type 1) carry a data record and child offsets, elements
// (types 3-6) their fields. The whole chunk is checked first (every offset,
// count and record inside the chunk, no node its own ancestor, nesting and
// node visits bounded by what the chunk can hold); only a chunk that passes
// builds anything.

#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Run/Form.h"
#include "engine/Files/UILayer/UILayer.h"

// Builds the UI layers of a chunk; with remember, the chunk is kept for
// UILayerReader_Rebuild. False with an error naming the chunk and offset.
bool UILayerReader_Build(const FormChunk& chunk, bool remember, std::vector<std::unique_ptr<qv::uilayer::UILayer>>* out,
                         std::string* error);
// Builds the UI layers of the remembered chunk again (none when no chunk was read).
bool UILayerReader_Rebuild(std::vector<std::unique_ptr<qv::uilayer::UILayer>>* out, std::string* error);
// Element orders start at 10 again; the remembered chunk is forgotten only by
// UILayerReader_Forget.
void UILayerReader_ResetOrder();
void UILayerReader_Forget();
// Visits the instance elements of the remembered chunk layer by layer, each
// layer's tree depth first (panels entered where they stand), as the
// debugger lists their creation code. Nothing when no chunk was read.
void UILayerReader_ForEachInstance(void (*visit)(const qv::uilayer::InstanceRecord& instance, void* context),
                                   void* context);
