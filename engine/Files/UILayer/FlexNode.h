#pragma once
// Flex panel nodes as the engine and scripts see them: a table of layout nodes
// addressed by handle (never reused), each carrying a context with its name,
// user data, name hash and UI owner; the struct form of a node both ways;
// measure functions written in script; the shared layout configuration.
// Main thread only, inside the frame lock.

#include <cstdint>
#include <string>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Flex/Flex_Node.h"

class ZQObjectBase;

namespace qv::uilayer {
class UILayerContainer;
}

constexpr int32_t RefType_FlexPanel = 0x8000007;

struct FlexNodeContext {
    char* name = nullptr;          // owned; compared exactly
    ZQObjectBase* data = nullptr;  // held in the collector's object container while set
    int32_t nameHash = 0;          // variable-name slot of the name, 0 without one
    int32_t handle = -1;
    qv::uilayer::UILayerContainer* uiOwner = nullptr; // owned by the node

    void SetName(const char* text);
    void SetData(ZQObjectBase* object);
};

// The one layout configuration of the process (point scale factor 1 at start).
flex::Config* FlexPanel_Config();
// Resets the configuration at shutdown.
void FlexPanel_FreeConfig();
// The configuration made on first use, and whether it still has its start
// state (for the list of engine globals).
void FlexPanel_MakeConfig();
bool FlexPanel_ConfigInStartState(std::string& difference);
// The last unknown-key message of FlexNode_ApplyStruct.
const char* FlexPanel_LastError();

// A new node with its context (owner may be null), entered in the table.
flex::Node* FlexNode_Create(qv::uilayer::UILayerContainer* owner);
// Frees a node: with recursive, its children first (each deleted the same
// way); without, the children are left parentless. The UI owner is destroyed.
void FlexNode_Delete(flex::Node* node, bool recursive);
// Deletes every node (shutdown, and readers' tests between inputs); handles
// still count on from where they were.
void FlexNode_DeleteAll();
// The node of a handle, null for one out of range or deleted.
flex::Node* FlexNode_FromHandle(int32_t handle);
// The next handle: every handle below it was given out once.
int32_t FlexNode_NextHandle();
// The table by handle (null entries for deleted nodes), as argument readers
// check references against it; valid until the next creation.
void* const* FlexNode_TableEntries();

FlexNodeContext* FlexNode_Context(const flex::Node* node);
int32_t FlexNode_GetHandle(const flex::Node* node);
qv::uilayer::UILayerContainer* FlexNode_GetUIOwner(const flex::Node* node);
// Replaces a node's UI owner (the old one is destroyed).
void FlexNode_SetUIOwner(flex::Node* node, qv::uilayer::UILayerContainer* owner);
// Forgets a UI owner without destroying it (its container is going away).
void FlexNode_ClearUIOwner(flex::Node* node);
void FlexNode_SetName(flex::Node* node, const char* text);

// Pre-order search from the node itself: by exact name when one is given,
// else by name hash.
flex::Node* FlexNode_Find(flex::Node* node, const char* name, int32_t hash);

// The struct form of a node (out holds nothing).
void FlexNode_ToStruct(flex::Node* node, RValue* out);
// The struct of the node of a handle, or an unset value (for the debugger).
void FlexNode_DebugStruct(int32_t handle, RValue* out);
// Applies a struct to a node; false when any key (of the node or of new
// descendants) was unknown (FlexPanel_LastError says which).
bool FlexNode_ApplyStruct(flex::Node* node, const RValue* value);

// Script measure functions.
bool FlexNode_HasMeasureFunction(const flex::Node* node);
// The stored function (a borrowed value; undefined when none).
const RValue* FlexNode_GetMeasureFunction(const flex::Node* node);
// Stores a function value (or undefined, which clears it) and sets or clears
// the node's layout measure function.
void FlexNode_SetMeasureFunction(flex::Node* node, const RValue* function);
flex::Size FlexNode_MeasureBridge(flex::Node* node, float width, flex::MeasureMode widthMode, float height,
                                  flex::MeasureMode heightMode);
// Marks dirty every leaf of the subtree that has a script measure function.
void FlexNode_MarkMeasuredLeavesDirty(flex::Node* node);

// Gives every node of the subtree without a UI owner an empty flex panel.
void FlexNode_EnsurePanels(flex::Node* node);
// Raises max to the largest element order held by the owners of the node's
// descendants.
void FlexNode_MaxElementOrder(flex::Node* node, int32_t* max);
