// The flex panel node table, node contexts, creation and deletion, the
// search by name, and script measure functions.

#include "engine/Files/UILayer/FlexNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/UILayer/UILayer_Container.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The table grows by half, and by at least this many entries.
constexpr int32_t kMinimumTableGrowth = 10;

// Entries are set to null but never removed, so a handle stays an index into this vector and is
// not given to a second node.
struct NodeTable {
    std::vector<void*> nodes; // flex::Node* by handle; null once deleted
};

// Nodes live until scripts delete them, so the table is never destroyed:
// nodes still in it at exit stay reachable rather than dangling.
NodeTable& Table()
{
    static NodeTable* table = new NodeTable;
    return *table;
}

// Every node is built with the address of this one object, so it has to stay in place for as long
// as nodes exist.
flex::Config& Config()
{
    static flex::Config config;
    return config;
}

// What a node keeps alive for the collector: its data struct and its measure
// function, as members of a holder struct in the object container. A holder
// per node, so a struct shared by two nodes stays alive while either holds it.
struct NodeExtras {
    // Has to remain the first member, because SetData casts from the context's address back to the
    // extras.
    FlexNodeContext context;
    // Null until a data struct or measure function is first stored.
    ZQObjectBase* holder = nullptr;
    // Kept apart from the slot, which still exists but holds undefined after the function is
    // cleared.
    bool hasMeasure = false;
};

// FlexNodeContext::SetData reaches the extras from the context, their first member.
static_assert(std::is_standard_layout_v<NodeExtras>);

int32_t DataSlot()
{
    return Code_Variable_FindOrAdd("data");
}

int32_t MeasureSlot()
{
    return Code_Variable_FindOrAdd("measure");
}

// The extras hang off the node's context pointer. Null comes back for a null node or one without a
// context.
NodeExtras* Extras(const flex::Node* node)
{
    return node != nullptr ? static_cast<NodeExtras*>(node->GetContext()) : nullptr;
}

// Creates the holder on first use and adds it to the object container; FlexNode_Delete removes it
// again. May return null when the allocation fails.
ZQObjectBase* Holder(NodeExtras* extras)
{
    if (extras->holder == nullptr) {
        extras->holder = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        if (extras->holder != nullptr) ObjectContainer_Add(extras->holder);
    }
    return extras->holder;
}

// Without a holder the value is dropped, and nothing keeps it alive for the node.
void SetHeld(NodeExtras* extras, int32_t slot, const RValue& value)
{
    ZQObjectBase* holder = Holder(extras);
    if (holder != nullptr) holder->SetSlotValue(slot, &value, 0);
}

RValue Undefined()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

// A panel belongs to its node; a UI layer belongs to the list of UI layers
// and only forgets its node.
void DestroyOwner(NodeExtras* extras)
{
    qv::uilayer::UILayerContainer* owner = extras->context.uiOwner;
    // The field is cleared before the delete, so code that the owner's destruction runs finds no
    // owner on this node.
    extras->context.uiOwner = nullptr;
    if (owner != nullptr && !owner->IsLayer()) delete owner;
}

} // namespace

// ---- context -----------------------------------------------------------------------------

void FlexNodeContext::SetName(const char* text)
{
    // The old name is freed before text is read, so text must not point into the current name.
    if (name != nullptr) MemoryManager_Free(name);
    name = nullptr;
    nameHash = 0;
    if (text == nullptr) return;
    const size_t length = std::strlen(text);
    name = static_cast<char*>(MemoryManager_Alloc(length + 1, __FILE__, __LINE__, true));
    // Copies the characters without the terminator, so the zero at name[length] has to come from
    // the allocation; the lookup below and strcmp in FlexNode_Find rely on it.
    std::memcpy(name, text, length);
    // The hash is the variable id registered for the name, not a value computed from its
    // characters, so hashes passed to FlexNode_Find must come from the same registry.
    nameHash = Code_Variable_FindOrAdd(name);
}

void FlexNodeContext::SetData(ZQObjectBase* object)
{
    // The raw pointer does not keep the struct alive; the same object stored in the holder's
    // "data" slot does. Passing null overwrites that slot with undefined, which lets go of the
    // earlier struct.
    data = object;
    // The context is the first member of the node's extras.
    auto* extras = reinterpret_cast<NodeExtras*>(this);
    RValue v = Undefined();
    if (object != nullptr) v.InitObject(object);
    SetHeld(extras, DataSlot(), v);
}

// ---- configuration -------------------------------------------------------------------------

flex::Config* FlexPanel_Config()
{
    return &Config();
}

void FlexPanel_FreeConfig()
{
    // Assigns defaults in place rather than replacing the object, so the config pointers held by
    // existing nodes stay valid.
    Config() = flex::Config{};
}

void FlexPanel_MakeConfig()
{
    // The call alone constructs the static config if nothing has used it yet; later calls change
    // nothing.
    Config();
}

bool FlexPanel_ConfigInStartState(std::string& difference)
{
    // Only the point scale factor is compared. A factor of 2 appends "point scale factor 2.000000,
    // not 1" to whatever difference already contains.
    if (Config().pointScaleFactor == 1.0f) return true;
    difference += "point scale factor " + std::to_string(Config().pointScaleFactor) + ", not 1";
    return false;
}

// ---- table -------------------------------------------------------------------------------

flex::Node* FlexNode_Create(qv::uilayer::UILayerContainer* owner)
{
    NodeTable& table = Table();
    auto* node = new flex::Node(&Config());
    auto* extras = new NodeExtras;
    // The handle is the index that push_back is about to fill, so the first node gets 0. Nothing
    // may be added to the table in between.
    extras->context.handle = static_cast<int32_t>(table.nodes.size());
    extras->context.uiOwner = owner;
    node->SetContext(extras);
    // From an empty table the requested capacities run 10, 20, 30, 45: the fixed step leads at
    // first, and growth by half takes over after 30.
    if (table.nodes.size() == table.nodes.capacity())
        table.nodes.reserve(std::max(table.nodes.capacity() * 3 / 2, table.nodes.capacity() + kMinimumTableGrowth));
    table.nodes.push_back(node);
    return node;
}

// With recursive the whole subtree goes, children first. Without it the children live on as
// parentless nodes with their handles intact. The node must come from FlexNode_Create, as its
// extras are used unchecked.
void FlexNode_Delete(flex::Node* node, bool recursive)
{
    if (node == nullptr) return;
    if (recursive) {
        while (node->ChildCount() > 0) {
            flex::Node* child = node->Child(0);
            // Detaching the child first makes ChildCount fall on each pass, which ends the loop,
            // and the recursive call then works on a node without a parent.
            node->RemoveChild(child);
            FlexNode_Delete(child, true);
        }
    }
    NodeExtras* extras = Extras(node);
    const int32_t handle = extras->context.handle;
    // From here on FlexNode_FromHandle gives null for this handle, even while the owner is being
    // destroyed.
    if (handle >= 0 && static_cast<size_t>(handle) < Table().nodes.size()) Table().nodes[static_cast<size_t>(handle)] = nullptr;
    // The owner's elements may reach the node; it goes first.
    DestroyOwner(extras);
    delete node; // unlinks it from its parent and leaves its children parentless
    // The extras are a separate allocation that outlives the node, so they are still readable
    // here. Removing the holder ends its hold on the data struct and the measure function.
    if (extras->holder != nullptr) ObjectContainer_Remove(extras->holder);
    extras->context.SetName(nullptr);
    delete extras;
}

void FlexNode_DeleteAll()
{
    // Deletion nulls entries without shrinking the table, so the index stays valid. Each node has
    // its own entry, so no recursion is needed, and nodes that an owner's destruction has already
    // deleted are skipped as null.
    std::vector<void*>& nodes = Table().nodes;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] != nullptr) FlexNode_Delete(static_cast<flex::Node*>(nodes[i]), false);
}

flex::Node* FlexNode_FromHandle(int32_t handle)
{
    const NodeTable& table = Table();
    // A handle out of range and the handle of a deleted node both give null.
    if (handle < 0 || static_cast<size_t>(handle) >= table.nodes.size()) return nullptr;
    return static_cast<flex::Node*>(table.nodes[static_cast<size_t>(handle)]);
}

void* const* FlexNode_TableEntries()
{
    // The pointer is good only until the next FlexNode_Create, which may move the table.
    // FlexNode_NextHandle gives the number of entries, null ones included.
    return Table().nodes.data();
}

int32_t FlexNode_NextHandle()
{
    return static_cast<int32_t>(Table().nodes.size());
}

FlexNodeContext* FlexNode_Context(const flex::Node* node)
{
    NodeExtras* extras = Extras(node);
    return extras != nullptr ? &extras->context : nullptr;
}

int32_t FlexNode_GetHandle(const flex::Node* node)
{
    const FlexNodeContext* context = FlexNode_Context(node);
    return context != nullptr ? context->handle : -1;
}

qv::uilayer::UILayerContainer* FlexNode_GetUIOwner(const flex::Node* node)
{
    const FlexNodeContext* context = FlexNode_Context(node);
    return context != nullptr ? context->uiOwner : nullptr;
}

void FlexNode_SetUIOwner(flex::Node* node, qv::uilayer::UILayerContainer* owner)
{
    NodeExtras* extras = Extras(node);
    // Setting the same owner again must return early, otherwise a panel would be deleted and then
    // stored as the owner.
    if (extras == nullptr || extras->context.uiOwner == owner) return;
    DestroyOwner(extras);
    extras->context.uiOwner = owner;
}

// Forgets the owner without deleting it, unlike FlexNode_SetUIOwner with null, which deletes a
// panel.
void FlexNode_ClearUIOwner(flex::Node* node)
{
    NodeExtras* extras = Extras(node);
    if (extras != nullptr) extras->context.uiOwner = nullptr;
}

void FlexNode_SetName(flex::Node* node, const char* text)
{
    FlexNodeContext* context = FlexNode_Context(node);
    if (context != nullptr) context->SetName(text);
}

// Searches depth first, the node itself before its children, and returns the first match. The hash
// is used only when name is null.
flex::Node* FlexNode_Find(flex::Node* node, const char* name, int32_t hash)
{
    if (node == nullptr) return nullptr;
    const FlexNodeContext* context = FlexNode_Context(node);
    if (name != nullptr) {
        // An unnamed node has hash 0, so the test for a name keeps it from matching a search for
        // id 0.
        if (context->name != nullptr && std::strcmp(context->name, name) == 0) return node;
    } else if (context->name != nullptr && context->nameHash == hash) {
        return node;
    }
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (flex::Node* found = FlexNode_Find(node->Child(i), name, hash)) return found;
    return nullptr;
}

// ---- measure functions -------------------------------------------------------------------

bool FlexNode_HasMeasureFunction(const flex::Node* node)
{
    const NodeExtras* extras = Extras(node);
    return extras != nullptr && extras->hasMeasure;
}

const RValue* FlexNode_GetMeasureFunction(const flex::Node* node)
{
    // One shared value stands for every node without a function, so callers get a pointer they can
    // read in all cases and do not own.
    static RValue undefined = Undefined();
    NodeExtras* extras = Extras(node);
    if (extras == nullptr || !extras->hasMeasure || extras->holder == nullptr) return &undefined;
    const RValue* stored = extras->holder->FindSlot(MeasureSlot());
    return stored != nullptr ? stored : &undefined;
}

void FlexNode_SetMeasureFunction(flex::Node* node, const RValue* function)
{
    NodeExtras* extras = Extras(node);
    if (extras == nullptr) return;
    const bool clear = function == nullptr || function->Kind() == KIND_UNDEFINED;
    // Clearing stores undefined over the old function, so the holder no longer keeps it alive.
    SetHeld(extras, MeasureSlot(), clear ? Undefined() : *function);
    extras->hasMeasure = !clear;
    node->SetMeasureFunc(clear ? nullptr : &FlexNode_MeasureBridge);
    node->MarkDirty();
}

flex::Size FlexNode_MeasureBridge(flex::Node* node, float width, flex::MeasureMode widthMode, float height,
                                  flex::MeasureMode heightMode)
{
    // The offered size is the fallback for whatever the script leaves out: offered 200 by 80, a
    // result with only width 50 gives 50 by 80, and a result that is no struct gives 200 by 80.
    flex::Size size{width, height};
    if (!FlexNode_HasMeasureFunction(node)) return size;
    ScopedRValue function;
    // Works on a copy, since the script may replace or clear this node's measure function while it
    // runs.
    function.v.CopyConstruct(*FlexNode_GetMeasureFunction(node));
    RValue args[4];
    args[0].flags = args[1].flags = args[2].flags = args[3].flags = 0;
    args[0].InitReal(width);
    args[1].InitReal(static_cast<double>(widthMode));
    args[2].InitReal(height);
    args[3].InitReal(static_cast<double>(heightMode));
    ScopedRValue result;
    Method_InvokeWithArgs(nullptr, nullptr, &result.v, &function.v, 4, args);
    if (result.v.Kind() != KIND_STRUCT || result.v.pObj == nullptr) return size;
    RValue member;
    JS_GetOwnProperty(result.v.pObj, &member, "width");
    if (member.Kind() != KIND_UNSET && member.Kind() != KIND_UNDEFINED)
        size.width = static_cast<float>(RValue_ToReal(&member));
    JS_GetOwnProperty(result.v.pObj, &member, "height");
    if (member.Kind() != KIND_UNSET && member.Kind() != KIND_UNDEFINED)
        size.height = static_cast<float>(RValue_ToReal(&member));
    return size;
}

void FlexNode_MarkMeasuredLeavesDirty(flex::Node* node)
{
    if (node == nullptr) return;
    if (node->ChildCount() == 0) {
        // Only a node without children is marked; a measure function on a node with children is
        // passed over.
        if (FlexNode_HasMeasureFunction(node)) node->MarkDirty();
        return;
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) FlexNode_MarkMeasuredLeavesDirty(node->Child(i));
}

// ---- UI owners ---------------------------------------------------------------------------

void FlexNode_EnsurePanels(flex::Node* node)
{
    if (node == nullptr) return;
    // An existing owner is kept, but the walk still goes on into the children, and a parent gets
    // its panel before they do.
    if (FlexNode_GetUIOwner(node) == nullptr) qv::uilayer::UILayerFlexPanel::AttachEmpty(node, false);
    for (size_t i = 0; i < node->ChildCount(); ++i) FlexNode_EnsurePanels(node->Child(i));
}

void FlexNode_MaxElementOrder(flex::Node* node, int32_t* max)
{
    if (node == nullptr) return;
    // The owner of the starting node is not counted, only those below it. The value is raised in
    // place, so the caller sets the starting point: from 0, owners with 3 and 7 give 7.
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        flex::Node* child = node->Child(i);
        if (qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(child))
            *max = std::max(*max, owner->GetMaxElementOrder());
        FlexNode_MaxElementOrder(child, max);
    }
}
