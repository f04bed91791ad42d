// The flexpanel_* built-ins: nodes and trees, names, user data and measure
// functions, layout and its results, and a getter and a setter per style
// property. Edges and gutters from scripts are checked before they index
// anything; a layout running a script measure function refuses changes to
// the nodes being laid out.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <json-c/json.h>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Files/UILayer/UILayer_Container.h"

using flex::Node;
using flex::Style;
using flex::Unit;
using flex::Value;

namespace {

using Args = RValue*;

// Implements the script functions for flex panels and registers them from the table at the end. A
// routine turns its first argument into a live node with NodeArg, checks the other arguments, and
// then either fills the result or changes the node. Style setters go through Edit, which refuses
// to run during a layout and stores a changed copy of the style; style getters read through
// StyleArg. Tree changes call RefuseDuringLayout themselves, because a script measure function can
// call back into these routines while the nodes are being laid out. Nodes reach scripts as typed
// references built by SetNodeResult.
const char* BuiltinName()
{
    return Function_NameOrUnknown(CurrentBuiltin);
}

RValue UndefinedValue()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    // Clears the payload as well, so no stale bits sit behind the undefined kind.
    v.v64 = 0;
    return v;
}

// The argument at i, or undefined past the end.
const RValue* ArgAt(int argc, Args args, int i)
{
    // One shared value for the whole process, so the returned address stays valid after the call.
    // Callers must only read it.
    static const RValue undefined = UndefinedValue();
    return i < argc ? &args[i] : &undefined;
}

bool Given(int argc, Args args, int i)
{
    // An optional argument passed as undefined counts as left out, so a script can skip one
    // argument and still give a later one.
    return i < argc && args[i].Kind() != KIND_UNDEFINED;
}

void SetNodeResult(RValue& result, const Node* node)
{
    // Releases what the result held before its fields are overwritten below.
    result.FreeCounted();
    result.flags = 0;
    if (node == nullptr) {
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
        return;
    }
    result.kind = KIND_REF;
    // The type fills the high 32 bits and the handle the low 32: handle 5 gives
    // 0x0800000700000005. Casting the handle to uint32_t first keeps a negative one such as -1
    // from spreading its sign bits over the type.
    result.v64 = (static_cast<int64_t>(RefType_FlexPanel) << 32) |
                 static_cast<uint32_t>(FlexNode_GetHandle(node));
}

void SetReal(RValue& result, double value)
{
    result.FreeCounted();
    result.flags = 0;
    result.InitReal(value);
}

// A node argument: a flexpanel reference or a handle naming a live node.
Node* NodeArg(int argc, Args args, int i)
{
    const RValue* v = ArgAt(argc, args, i);
    // The next handle and the table let the argument reader check the reference. Since handles are
    // not reused, a reference kept after its node was deleted finds null here and not some newer
    // node.
    const int32_t handle = Arg_GetRefIndex(v, 0, RefType_FlexPanel, FlexNode_NextHandle(), FlexNode_TableEntries(),
                                           false, false);
    Node* node = FlexNode_FromHandle(handle);
    if (node == nullptr) ReportRuntimeError("invalid flexpanel node at argument %d", i);
    return node;
}

// Measure functions run inside a layout; the tree must hold still meanwhile.
void RefuseDuringLayout()
{
    if (flex::LayoutInProgress())
        ReportRuntimeError("%s() - flexpanel nodes cannot be changed while a layout is running", BuiltinName());
}

int32_t EdgeArg(int argc, Args args, int i)
{
    const int32_t edge = Arg_GetInt32(ArgAt(argc, args, i), 0);
    // The edge indexes the fixed arrays in Style, so both ends of the range are checked; a
    // negative number would otherwise read in front of the array.
    if (edge < 0 || edge >= flex::kEdgeCount) ReportRuntimeError("%s() - invalid edge parameter value", BuiltinName());
    return edge;
}

int32_t GutterArg(int argc, Args args, int i)
{
    const int32_t gutter = Arg_GetInt32(ArgAt(argc, args, i), 0);
    // The same rule as for edges, with the number of gutters as the limit of the gap array.
    if (gutter < 0 || gutter >= flex::kGutterCount)
        ReportRuntimeError("%s() - invalid gutter parameter value", BuiltinName());
    return gutter;
}

template <typename F>
void Edit(Node* node, F&& f)
{
    // Comes before the copy, so a refused change touches nothing. The callers have read and
    // converted their arguments by now, which leaves only the assignment to the callback.
    RefuseDuringLayout();
    Style s = node->GetStyle();
    f(s);
    // The style is written back whole through SetStyle, so every style change made by a built-in
    // reaches the node by this one call.
    node->SetStyle(s);
}

// {"value": number, "unit": number}; the number of an undefined or auto value is NaN.
void SetValueResult(RValue& result, const Value& v)
{
    result.FreeCounted();
    result.flags = 0;
    // Undefined is the answer if the struct cannot be allocated.
    result.kind = KIND_UNDEFINED;
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return;
    result.InitObject(object);
    ZQObjectBase_InitAsStruct(&result);
    // Only points and percent carry a usable number. For the other units NaN is written whatever
    // the value field holds, and the unit member tells them apart.
    const bool hasNumber = v.unit == Unit::Point || v.unit == Unit::Percent;
    object->AddReal("value", hasNumber ? v.value : std::nan(""), 0);
    object->AddReal("unit", static_cast<double>(v.unit), 0);
}

// ---- nodes and trees ------------------------------------------------------------------------

void F_CreateNode(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    RefuseDuringLayout();
    Node* node = FlexNode_Create(nullptr);
    // The reference is set before the struct is applied, so the result already names the node if
    // the JSON or a key turns out bad.
    SetNodeResult(result, node);
    if (!Given(argc, args, 0)) return;
    ScopedRValue parsed;
    const RValue* value = &args[0];
    // Anything that is not a struct is read as text and parsed as JSON; a struct is used directly
    // without a copy.
    if (args[0].Kind() != KIND_STRUCT) {
        const char* text = Arg_GetString(args, 0);
        std::string error;
        json_object* json = Json_ParseText(text, false, &error);
        // In json-c the JSON text null is itself a null pointer, so a null result alone is no
        // failure. Only an error message marks the text as bad.
        if (json == nullptr && !error.empty()) {
            ReportRuntimeError("json parsing error - %s", error.c_str());
            return;
        }
        // Releases the parsed tree on every way out of this block, once Json_ToRValue has built
        // the script value from it. json_object_put accepts null.
        struct Put {
            json_object* j;
            ~Put() { json_object_put(j); }
        } put{json};
        Json_ToRValue("", json, &parsed.v);
        value = &parsed.v;
    }
    // False usually means an unknown key. The known keys have been applied by then and the node
    // stays in the table; nothing is rolled back.
    if (!FlexNode_ApplyStruct(node, value)) ReportRuntimeError("%s", FlexPanel_LastError());
}

void F_DeleteNode(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    RefuseDuringLayout();
    // No table is passed here, unlike in NodeArg. The lookup and the null check below decide
    // whether the node still lives, which gives a second deletion its own message.
    const int32_t handle = Arg_GetRefIndex(ArgAt(argc, args, 0), 0, RefType_FlexPanel, 0, nullptr, true, false);
    Node* node = FlexNode_FromHandle(handle);
    if (node == nullptr) {
        ReportRuntimeError("Flexpanel node has already been deleted");
        return;
    }
    const qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(node);
    // The root belongs to its layer, which still refers to it, so a script may not delete it
    // through its handle.
    if (owner != nullptr && owner->IsLayer()) {
        ReportRuntimeError("The root node of a UI layer cannot be deleted");
        return;
    }
    // Not recursive unless asked: with one argument only this node goes, and its children become
    // roots of their own.
    const bool recursive = argc > 1 && Arg_GetBool(args, 1);
    FlexNode_Delete(node, recursive);
}

void F_InsertChild(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* parent = NodeArg(argc, args, 0);
    Node* child = NodeArg(argc, args, 1);
    const int32_t index = Arg_GetInt32(ArgAt(argc, args, 2), 0);
    RefuseDuringLayout();
    // A node has one parent at most. To move a node, the script must remove it from the old parent
    // first.
    if (child->Parent() != nullptr) {
        ReportRuntimeError("cannot insert child that is already added to another flexpanel node");
        return;
    }
    // A UI layer's root belongs to its layer; under another node a recursive
    // deletion would reach it.
    const qv::uilayer::UILayerContainer* childOwner = FlexNode_GetUIOwner(child);
    if (childOwner != nullptr && childOwner->IsLayer()) {
        ReportRuntimeError("The root node of a UI layer cannot be inserted into another node");
        return;
    }
    const auto count = static_cast<int32_t>(parent->ChildCount());
    // An index equal to the count appends: with 3 children 0 to 3 are accepted and 4 is refused.
    // The check also makes the cast to size_t below harmless for negative numbers.
    if (index < 0 || index > count) {
        ReportRuntimeError("cannot insert child at index %d, only %d children in this node", index, count);
        return;
    }
    // A node placed under itself would make the tree a loop.
    for (const Node* up = parent; up != nullptr; up = up->Parent()) {
        // The walk starts at the parent itself, so inserting a node into itself is caught as well
        // as inserting it below one of its descendants.
        if (up == child) {
            ReportRuntimeError("cannot insert a flexpanel node into its own subtree");
            return;
        }
    }
    // This test serves only the console message; the layout's measure function is cleared below in
    // either case.
    if (FlexNode_HasMeasureFunction(parent)) {
        const FlexNodeContext* context = FlexNode_Context(parent);
        DebugConsole.Output("flexpanel_node_insert_child :: removing measure function from node %s\n",
                            context->name != nullptr ? context->name : "");
    }
    // Cleared before the child goes in, because a measured node must be a leaf.
    // F_SetMeasureFunction keeps the other half of the rule by refusing nodes that have children.
    parent->SetMeasureFunc(nullptr);
    parent->InsertChild(child, static_cast<size_t>(index));

    if (qv::uilayer::UILayerContainer* insertedOwner = FlexNode_GetUIOwner(child)) {
        // The inserted elements follow those already in the layer.
        int32_t target = 0;
        // Looks upward from the parent for the nearest owner with a positive element order. If
        // there is none, target stays 0 and the inserted orders are left alone.
        for (Node* up = parent; up != nullptr; up = up->Parent()) {
            const qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(up);
            if (owner != nullptr && owner->GetMaxElementOrder() > 0) {
                target = owner->GetMaxElementOrder();
                break;
            }
        }
        if (target > 0) {
            // Takes the largest order in the whole inserted subtree, not just the child's own, so
            // the shift is worked out from the highest one.
            int32_t own = insertedOwner->GetMaxElementOrder();
            FlexNode_MaxElementOrder(child, &own);
            // With a target of 10 and an own maximum of 4 the shift is 10 - 4 - 1 = 5, and 4 + 5
            // gives 9, one below the target. The shift is negative when the inserted orders are
            // higher than that.
            insertedOwner->ShiftElementOrders(target - own - 1);
        }
    }
    // Runs last, when the tree link and the orders are settled, and also for a child that has no
    // UI owner.
    UILayer_AfterInsert(parent, child);
}

void F_RemoveChild(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* parent = NodeArg(argc, args, 0);
    Node* child = NodeArg(argc, args, 1);
    RefuseDuringLayout();
    // A grandchild or a root fails this test too, as only a direct child has this node as its
    // parent.
    if (child->Parent() != parent) {
        ReportRuntimeError("flexpanel_node_remove_child() called with child which is not a direct child of root");
        return;
    }
    parent->RemoveChild(child);
}

void F_RemoveAllChildren(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    RefuseDuringLayout();
    node->RemoveAllChildren();
}

void F_GetNumChildren(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, static_cast<double>(NodeArg(argc, args, 0)->ChildCount()));
}

// The key decides the search. Text looks through the whole subtree by exact name, the node itself
// included. A number is a name hash searched the same way when byHash is set, and otherwise the
// index of a direct child.
void FindChild(RValue& result, int argc, Args args, bool byHash)
{
    Node* node = NodeArg(argc, args, 0);
    const RValue* key = ArgAt(argc, args, 1);
    Node* found = nullptr;
    if (key->Kind() == KIND_STRING) {
        const char* name = RValueString::Text(key->pStr);
        // Null text becomes an empty name, since a null name would switch FlexNode_Find to a hash
        // search for 0, the hash that nodes without a name carry.
        found = FlexNode_Find(node, name != nullptr ? name : "", 0);
    } else if (byHash) {
        found = FlexNode_Find(node, nullptr, Arg_GetInt32(key, 0));
    } else {
        const int32_t index = Arg_GetInt32(key, 0);
        // A negative index would turn into a huge size_t, so it is answered with undefined without
        // asking the node.
        if (index >= 0) found = node->Child(static_cast<size_t>(index));
    }
    SetNodeResult(result, found);
}

void F_GetChild(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    FindChild(result, argc, args, false);
}

void F_GetChildHash(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    // The flag matters only for numbers; a text key still searches by name here.
    FindChild(result, argc, args, true);
}

void F_GetParent(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    // A root has no parent, which SetNodeResult turns into undefined.
    SetNodeResult(result, NodeArg(argc, args, 0)->Parent());
}

// ---- node data ----------------------------------------------------------------------------

void F_GetStruct(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    // Built in a separate value because FlexNode_ToStruct overwrites its target without releasing
    // it, while the result may already hold something.
    ScopedRValue made;
    FlexNode_ToStruct(node, &made.v);
    result.FreeCounted();
    result = made.v;
    // The struct now belongs to the result. Marking the local undefined stops its destructor from
    // releasing the same object a second time.
    made.v.kind = KIND_UNDEFINED;
}

void F_GetName(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    const FlexNodeContext* context = FlexNode_Context(NodeArg(argc, args, 0));
    result.FreeCounted();
    result.flags = 0;
    // A node without a name gives undefined, which a script can tell from an empty name.
    if (context->name == nullptr) {
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
        return;
    }
    RValue_MakeString(&result, context->name);
}

void F_SetName(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    // No layout check here or in F_SetData: the name and the user data are neither style nor tree
    // links, so a measure function may change them.
    FlexNode_SetName(node, Arg_GetString(ArgAt(argc, args, 1), 0));
}

void F_GetData(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    FlexNodeContext* context = FlexNode_Context(NodeArg(argc, args, 0));
    // The first request creates an empty struct and stores it on the node. Later requests return
    // the same object, so members a script adds to it are kept.
    if (context->data == nullptr) {
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        if (object == nullptr) return;
        RValue made = UndefinedValue();
        made.InitObject(object);
        ZQObjectBase_InitAsStruct(&made);
        // SetData registers the new struct with the collector, so this has to happen before the
        // struct is handed out.
        context->SetData(object);
    }
    result.FreeCounted();
    result.flags = 0;
    result.InitObject(context->data);
}

void F_SetData(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    const RValue* v = ArgAt(argc, args, 1);
    // Any other kind of value is ignored without a message, and the earlier data stays. The data
    // key of a node struct reports an error in the same case.
    if (v->Kind() == KIND_STRUCT && v->pObj != nullptr) FlexNode_Context(node)->SetData(v->pObj);
}

void F_GetMeasureFunction(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    // The stored value is borrowed from the node, so the script gets a copy. It is undefined when
    // no function is set.
    const RValue* stored = FlexNode_GetMeasureFunction(NodeArg(argc, args, 0));
    result.FreeCounted();
    result.CopyConstruct(*stored);
}

void F_SetMeasureFunction(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    RefuseDuringLayout();
    const RValue* function = ArgAt(argc, args, 1);
    // Undefined is allowed because it is how a script clears the function.
    const bool callable = function->Kind() == KIND_UNDEFINED || RValue_IsMethodOrFunction(function);
    // Only a leaf can be measured; a node with children gets its size from them. Both faults share
    // one message and leave the node as it was.
    if (node->ChildCount() > 0 || !callable) {
        ReportRuntimeError("Unable to set measure function on flexpanel node");
        return;
    }
    FlexNode_SetMeasureFunction(node, function);
}

// ---- layout ---------------------------------------------------------------------------------

void F_CalculateLayout(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    if (argc == 0) {
        ReportRuntimeError("flexpanel_calculate_layout:: Insufficient arguments, requires at least a node to be passed in \n");
        return;
    }
    Node* node = NodeArg(argc, args, 0);
    RefuseDuringLayout();
    // A width or height that is left out or undefined becomes kUndefined, which leaves that side
    // open instead of fixing it at 0.
    const float width = Given(argc, args, 1) ? Arg_GetFloat(args, 1) : flex::kUndefined;
    const float height = Given(argc, args, 2) ? Arg_GetFloat(args, 2) : flex::kUndefined;
    const int32_t direction = argc > 3 ? Arg_GetInt32(args, 3) : 0;
    const bool markDirty = argc > 4 ? Arg_GetBool(args, 4) : true;
    // A script function may return a new size although no style changed, and the layout would then
    // reuse its earlier measurement. Marking those leaves dirty makes it call them again.
    if (markDirty) FlexNode_MarkMeasuredLeavesDirty(node);
    node->CalculateLayout(width, height, static_cast<flex::Direction>(direction));
}

void F_LayoutGetPosition(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    const bool relative = Given(argc, args, 1) ? Arg_GetBool(args, 1) : true;
    // A NaN width means the node has no layout yet, so one is run for this query. It must come
    // before the reads below, which would otherwise pick up the unset numbers.
    if (std::isnan(node->GetLayout().width)) UILayer_LayoutForQuery(node);
    const flex::Layout& l = node->GetLayout();
    double left = l.left, top = l.top;
    double right = node->LayoutRight(), bottom = node->LayoutBottom();
    // Positions are stored relative to the parent, so the absolute form adds the offsets of all
    // ancestors. A node at left 10, in a parent at 100, under a root at 5, gives 115.
    if (!relative) {
        double sumLeft = 0, sumTop = 0;
        // Starts at the parent, as the node's own offset is already in left and top.
        for (const Node* up = node->Parent(); up != nullptr; up = up->Parent()) {
            sumLeft += up->GetLayout().left;
            sumTop += up->GetLayout().top;
        }
        left += sumLeft;
        right += sumLeft;
        top += sumTop;
        bottom += sumTop;
    }
    result.FreeCounted();
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return;
    result.InitObject(object);
    ZQObjectBase_InitAsStruct(&result);
    object->AddReal("left", left, 0);
    object->AddReal("top", top, 0);
    object->AddReal("width", l.width, 0);
    object->AddReal("height", l.height, 0);
    object->AddReal("bottom", bottom, 0);
    object->AddReal("right", right, 0);
    object->AddBool("hadOverflow", l.hadOverflow ? 1 : 0, 0);
    object->AddReal("direction", static_cast<double>(l.direction), 0);
    // The edge arrays run left, top, right, bottom, so right is index 2 and top is index 1,
    // although the members are written in another order.
    object->AddReal("paddingLeft", l.padding.e[0], 0);
    object->AddReal("paddingRight", l.padding.e[2], 0);
    object->AddReal("paddingTop", l.padding.e[1], 0);
    object->AddReal("paddingBottom", l.padding.e[3], 0);
    object->AddReal("marginLeft", l.margin.e[0], 0);
    object->AddReal("marginRight", l.margin.e[2], 0);
    object->AddReal("marginTop", l.margin.e[1], 0);
    object->AddReal("marginBottom", l.margin.e[3], 0);
}

void F_SetRoundingScale(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    const float scale = Arg_GetFloat(ArgAt(argc, args, 0), 0);
    // The isfinite test is needed for NaN, which would pass the comparison with 0. Zero itself is
    // accepted.
    if (!std::isfinite(scale) || scale < 0.0f) {
        ReportRuntimeError("rounding scale factor must be a finite non-negative number");
        return;
    }
    // Changes the configuration shared by the process, not that of a single node.
    FlexPanel_Config()->pointScaleFactor = scale;
}

void F_GetRoundingScale(RValue& result, CInstance*, CInstance*, int, Args)
{
    SetReal(result, FlexPanel_Config()->pointScaleFactor);
}

// ---- style getters -------------------------------------------------------------------------

const Style& StyleArg(int argc, Args args)
{
    // Returns a reference into the node, so callers take what they need before anything can change
    // or delete it.
    return NodeArg(argc, args, 0)->GetStyle();
}

// Used for grow and shrink, where an unset value means 0. F_GetFlex and F_GetAspectRatio return
// the number unchanged, so an unset one reaches the script as NaN.
float OrZero(float v)
{
    return std::isnan(v) ? 0.0f : v;
}

// Gives the raw enumeration number and not a name. Scripts get the same numbers that the matching
// setters take; names appear only in the struct form.
#define FLEX_ENUM_GETTER(fn, field)                                                                                    \
    void fn(RValue& result, CInstance*, CInstance*, int argc, Args args)                                               \
    {                                                                                                                  \
        SetReal(result, static_cast<double>(StyleArg(argc, args).field));                                             \
    }
FLEX_ENUM_GETTER(F_GetAlignContent, alignContent)
FLEX_ENUM_GETTER(F_GetAlignItems, alignItems)
FLEX_ENUM_GETTER(F_GetAlignSelf, alignSelf)
FLEX_ENUM_GETTER(F_GetDisplay, display)
FLEX_ENUM_GETTER(F_GetFlexDirection, flexDirection)
FLEX_ENUM_GETTER(F_GetFlexWrap, flexWrap)
FLEX_ENUM_GETTER(F_GetJustifyContent, justifyContent)
FLEX_ENUM_GETTER(F_GetDirection, direction)
FLEX_ENUM_GETTER(F_GetPositionType, positionType)
#undef FLEX_ENUM_GETTER

void F_GetAspectRatio(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, StyleArg(argc, args).aspectRatio);
}
void F_GetFlex(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, StyleArg(argc, args).flex);
}
void F_GetFlexGrow(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, OrZero(StyleArg(argc, args).flexGrow));
}
void F_GetFlexShrink(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, OrZero(StyleArg(argc, args).flexShrink));
}
void F_GetFlexBasis(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetValueResult(result, StyleArg(argc, args).flexBasis);
}
void F_GetGap(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    const Style& s = StyleArg(argc, args);
    // GutterArg checks the range inside the index expression, so no unchecked number reaches the
    // array.
    SetReal(result, s.gap[GutterArg(argc, args, 1)]);
}
void F_GetPosition(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    const Style& s = StyleArg(argc, args);
    // The unit matters as much as the number for a position, so the result is a value and unit
    // struct; borders and gaps are plain numbers.
    SetValueResult(result, s.position[EdgeArg(argc, args, 1)]);
}
void F_GetMargin(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    const Style& s = StyleArg(argc, args);
    SetValueResult(result, s.margin[EdgeArg(argc, args, 1)]);
}
void F_GetPadding(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    const Style& s = StyleArg(argc, args);
    SetValueResult(result, s.padding[EdgeArg(argc, args, 1)]);
}
void F_GetBorder(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    const Style& s = StyleArg(argc, args);
    SetReal(result, s.border[EdgeArg(argc, args, 1)]);
}

// For lengths held in a single style field. Each call builds a new struct, so changing it does not
// change the node.
#define FLEX_VALUE_GETTER(fn, field)                                                                                   \
    void fn(RValue& result, CInstance*, CInstance*, int argc, Args args)                                               \
    {                                                                                                                  \
        SetValueResult(result, StyleArg(argc, args).field);                                                           \
    }
FLEX_VALUE_GETTER(F_GetMinWidth, minWidth)
FLEX_VALUE_GETTER(F_GetMaxWidth, maxWidth)
FLEX_VALUE_GETTER(F_GetMinHeight, minHeight)
FLEX_VALUE_GETTER(F_GetMaxHeight, maxHeight)
FLEX_VALUE_GETTER(F_GetWidth, width)
FLEX_VALUE_GETTER(F_GetHeight, height)
#undef FLEX_VALUE_GETTER

// ---- style setters ----------------------------------------------------------------------

#define FLEX_ENUM_SETTER(fn, field, type)                                                                              \
    void fn(RValue&, CInstance*, CInstance*, int argc, Args args)                                                      \
    {                                                                                                                  \
        Node* node = NodeArg(argc, args, 0);                                                                           \
        const int32_t v = Arg_GetInt32(ArgAt(argc, args, 1), 0);                                                       \
        Edit(node, [v](Style& s) { s.field = static_cast<type>(v); });                                                 \
    }
FLEX_ENUM_SETTER(F_SetAlignContent, alignContent, flex::Align)
FLEX_ENUM_SETTER(F_SetAlignItems, alignItems, flex::Align)
FLEX_ENUM_SETTER(F_SetAlignSelf, alignSelf, flex::Align)
FLEX_ENUM_SETTER(F_SetDirection, direction, flex::Direction)
FLEX_ENUM_SETTER(F_SetFlexDirection, flexDirection, flex::FlexDirection)
FLEX_ENUM_SETTER(F_SetFlexWrap, flexWrap, flex::Wrap)
FLEX_ENUM_SETTER(F_SetJustifyContent, justifyContent, flex::Justify)
FLEX_ENUM_SETTER(F_SetPositionType, positionType, flex::PositionType)
#undef FLEX_ENUM_SETTER

void F_SetDisplay(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    // Not made by the setter macro, because the UI owner has to follow the style.
    Node* node = NodeArg(argc, args, 0);
    const int32_t v = Arg_GetInt32(ArgAt(argc, args, 1), 0);
    Edit(node, [v](Style& s) { s.display = static_cast<flex::Display>(v); });
    // 1 is the number of "none" in the display names. Any other number shows the owner again,
    // whereas a node struct can only hide it. This follows Edit so that a refused change comes
    // first.
    if (qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(node)) owner->SetVisible(v != 1);
}

// Stores the number as converted, without a range check. It goes through a local, so a conversion
// error is raised before the style is copied.
#define FLEX_NUMBER_SETTER(fn, field)                                                                                  \
    void fn(RValue&, CInstance*, CInstance*, int argc, Args args)                                                      \
    {                                                                                                                  \
        Node* node = NodeArg(argc, args, 0);                                                                           \
        const float v = Arg_GetFloat(ArgAt(argc, args, 1), 0);                                                         \
        Edit(node, [v](Style& s) { s.field = v; });                                                                    \
    }
FLEX_NUMBER_SETTER(F_SetAspectRatio, aspectRatio)
FLEX_NUMBER_SETTER(F_SetFlex, flex)
FLEX_NUMBER_SETTER(F_SetFlexGrow, flexGrow)
FLEX_NUMBER_SETTER(F_SetFlexShrink, flexShrink)
#undef FLEX_NUMBER_SETTER

void F_SetGap(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    // Checked before Edit, since the callback uses it as an index directly.
    const int32_t gutter = GutterArg(argc, args, 1);
    const float v = Arg_GetFloat(ArgAt(argc, args, 2), 0);
    Edit(node, [gutter, v](Style& s) { s.gap[gutter] = v; });
}

void F_SetBorder(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    const int32_t edge = EdgeArg(argc, args, 1);
    const float v = Arg_GetFloat(ArgAt(argc, args, 2), 0);
    Edit(node, [edge, v](Style& s) { s.border[edge] = v; });
}

void F_SetFlexBasis(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    const float v = Arg_GetFloat(ArgAt(argc, args, 1), 0);
    const int32_t unit = Arg_GetInt32(ArgAt(argc, args, 2), 0);
    // Unit 3 is auto, 1 points and 2 percent. Any other unit matches no branch, and the call
    // leaves the basis as it was without a message. For auto the number is still read but not
    // used.
    if (unit == 3) Edit(node, [](Style& s) { s.flexBasis = Value::AutoValue(); });
    else if (unit == 1) Edit(node, [v](Style& s) { s.flexBasis = Value::Points(v); });
    else if (unit == 2) Edit(node, [v](Style& s) { s.flexBasis = Value::Percent(v); });
}

// Width and height: points, percent, or auto for any other unit.
void SetSize(int argc, Args args, Value Style::*field)
{
    // The member pointer picks the style field, so width and height share one body and follow the
    // same unit rule.
    Node* node = NodeArg(argc, args, 0);
    const auto v = static_cast<float>(Arg_GetReal(ArgAt(argc, args, 1), 0));
    const int32_t unit = Arg_GetInt32(ArgAt(argc, args, 2), 0);
    // For example 50 with unit 2 is 50 percent, while 50 with unit 0 or 3 is auto and the number
    // is dropped.
    const Value value = unit == 1 ? Value::Points(v) : unit == 2 ? Value::Percent(v) : Value::AutoValue();
    Edit(node, [field, value](Style& s) { s.*field = value; });
}

void F_SetWidth(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    SetSize(argc, args, &Style::width);
}
void F_SetHeight(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    SetSize(argc, args, &Style::height);
}

// Min and max sizes: unit undefined or 0 clears the value, 1 points, 2
// percent, anything else changes nothing.
void SetLimit(int argc, Args args, Value Style::*field)
{
    Node* node = NodeArg(argc, args, 0);
    const auto v = static_cast<float>(Arg_GetReal(ArgAt(argc, args, 1), 0));
    const RValue* unitArg = ArgAt(argc, args, 2);
    // A missing third argument arrives as undefined through ArgAt, so a call with only a node and
    // a number clears the limit.
    const int32_t unit = unitArg->Kind() == KIND_UNDEFINED ? 0 : Arg_GetInt32(unitArg, 0);
    Value value;
    if (unit == 0) value = Value::None();
    else if (unit == 1) value = Value::Points(v);
    else if (unit == 2) value = Value::Percent(v);
    else return;
    // An unknown unit has returned before this point, so it neither changes the style nor meets
    // the layout check.
    Edit(node, [field, value](Style& s) { s.*field = value; });
}

void F_SetMinWidth(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    SetLimit(argc, args, &Style::minWidth);
}
void F_SetMaxWidth(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    SetLimit(argc, args, &Style::maxWidth);
}
void F_SetMinHeight(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    SetLimit(argc, args, &Style::minHeight);
}
void F_SetMaxHeight(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    SetLimit(argc, args, &Style::maxHeight);
}

void F_SetPosition(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    Node* node = NodeArg(argc, args, 0);
    const int32_t edge = EdgeArg(argc, args, 1);
    const auto v = Arg_GetFloat(ArgAt(argc, args, 2), 0);
    const RValue* unitArg = ArgAt(argc, args, 3);
    // The unit rules match SetLimit: 0 or undefined clears the position of this edge, and an
    // unknown unit changes nothing.
    const int32_t unit = unitArg->Kind() == KIND_UNDEFINED ? 0 : Arg_GetInt32(unitArg, 0);
    Value value;
    if (unit == 0) value = Value::None();
    else if (unit == 1) value = Value::Points(v);
    else if (unit == 2) value = Value::Percent(v);
    else return;
    Edit(node, [edge, value](Style& s) { s.position[edge] = value; });
}

// Shared by margin and padding. The member pointer names a whole edge array, and name is the
// built-in's full name for the error messages.
void SetEdgeLength(int argc, Args args, Value (Style::*field)[flex::kEdgeCount], bool autoAllowed, const char* name)
{
    Node* node = NodeArg(argc, args, 0);
    const int32_t edge = Arg_GetInt32(ArgAt(argc, args, 1), 0);
    // Tested here, before any length is built, because edge later indexes the array behind the
    // member pointer.
    if (edge < 0 || edge >= flex::kEdgeCount) {
        ReportRuntimeError("%s() - invalid edge parameter value", name);
        return;
    }
    const float v = Arg_GetFloat(ArgAt(argc, args, 2), 0);
    // Without a unit the number means points. This differs from positions and limits, where a
    // missing unit clears the value.
    const int32_t unit = argc < 4 ? 1 : Arg_GetInt32(args, 3);
    Value value;
    if (unit == 1) value = Value::Points(v);
    else if (unit == 2) value = Value::Percent(v);
    else if (unit == 3 && autoAllowed) value = Value::AutoValue();
    else {
        // An unknown unit is an error here, not a silent no-op. Auto ends up here as well when the
        // caller does not allow it, as for padding.
        ReportRuntimeError("%s() - invalid unit parameter value", name);
        return;
    }
    Edit(node, [field, edge, value](Style& s) { (s.*field)[edge] = value; });
}

void F_SetMargin(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    // Margins accept unit 3 as auto.
    SetEdgeLength(argc, args, &Style::margin, true, "flexpanel_node_style_set_margin");
}
void F_SetPadding(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    SetEdgeLength(argc, args, &Style::padding, false, "flexpanel_node_style_set_padding");
}

// One registration: the script name, the routine and the argument count. The rows with -1 belong
// to routines that look at argc themselves for optional arguments.
struct Row {
    const char* name;
    TRoutine routine;
    int32_t argCount;
};

// Function_FlexPanel_Register walks this table in order; a routine that has no row here cannot be
// reached from scripts by name.
const Row kBuiltins[] = {
    {"flexpanel_create_node", F_CreateNode, -1},
    {"flexpanel_delete_node", F_DeleteNode, -1},
    {"flexpanel_node_insert_child", F_InsertChild, 3},
    {"flexpanel_node_remove_child", F_RemoveChild, 2},
    {"flexpanel_node_remove_all_children", F_RemoveAllChildren, 1},
    {"flexpanel_node_get_num_children", F_GetNumChildren, 1},
    {"flexpanel_node_get_child", F_GetChild, 2},
    {"flexpanel_node_get_child_hash", F_GetChildHash, 2},
    {"flexpanel_node_get_struct", F_GetStruct, 1},
    {"flexpanel_node_get_parent", F_GetParent, 1},
    {"flexpanel_node_get_name", F_GetName, 1},
    {"flexpanel_node_set_name", F_SetName, 2},
    {"flexpanel_node_get_data", F_GetData, 1},
    {"flexpanel_node_set_data", F_SetData, 2},
    {"flexpanel_node_get_measure_function", F_GetMeasureFunction, 1},
    {"flexpanel_node_set_measure_function", F_SetMeasureFunction, 2},
    {"flexpanel_calculate_layout", F_CalculateLayout, 4},
    {"flexpanel_node_layout_get_position", F_LayoutGetPosition, -1},
    {"flexpanel_set_rounding_scale", F_SetRoundingScale, 1},
    {"flexpanel_get_rounding_scale", F_GetRoundingScale, 0},
    {"flexpanel_node_style_get_align_content", F_GetAlignContent, 1},
    {"flexpanel_node_style_get_align_items", F_GetAlignItems, 1},
    {"flexpanel_node_style_get_align_self", F_GetAlignSelf, 1},
    {"flexpanel_node_style_get_aspect_ratio", F_GetAspectRatio, 1},
    {"flexpanel_node_style_get_display", F_GetDisplay, 1},
    {"flexpanel_node_style_get_flex", F_GetFlex, 1},
    {"flexpanel_node_style_get_flex_grow", F_GetFlexGrow, 1},
    {"flexpanel_node_style_get_flex_shrink", F_GetFlexShrink, 1},
    {"flexpanel_node_style_get_flex_basis", F_GetFlexBasis, 1},
    {"flexpanel_node_style_get_flex_direction", F_GetFlexDirection, 1},
    {"flexpanel_node_style_get_flex_wrap", F_GetFlexWrap, 1},
    {"flexpanel_node_style_get_gap", F_GetGap, 2},
    {"flexpanel_node_style_get_position", F_GetPosition, 2},
    {"flexpanel_node_style_get_justify_content", F_GetJustifyContent, 1},
    {"flexpanel_node_style_get_direction", F_GetDirection, 1},
    {"flexpanel_node_style_get_margin", F_GetMargin, 2},
    {"flexpanel_node_style_get_padding", F_GetPadding, 2},
    {"flexpanel_node_style_get_border", F_GetBorder, 2},
    {"flexpanel_node_style_get_position_type", F_GetPositionType, 1},
    {"flexpanel_node_style_get_min_width", F_GetMinWidth, 1},
    {"flexpanel_node_style_get_max_width", F_GetMaxWidth, 1},
    {"flexpanel_node_style_get_min_height", F_GetMinHeight, 1},
    {"flexpanel_node_style_get_max_height", F_GetMaxHeight, 1},
    {"flexpanel_node_style_get_width", F_GetWidth, 1},
    {"flexpanel_node_style_get_height", F_GetHeight, 1},
    {"flexpanel_node_style_set_align_content", F_SetAlignContent, 2},
    {"flexpanel_node_style_set_align_items", F_SetAlignItems, 2},
    {"flexpanel_node_style_set_align_self", F_SetAlignSelf, 2},
    {"flexpanel_node_style_set_aspect_ratio", F_SetAspectRatio, 2},
    {"flexpanel_node_style_set_display", F_SetDisplay, 2},
    {"flexpanel_node_style_set_flex", F_SetFlex, 2},
    {"flexpanel_node_style_set_flex_grow", F_SetFlexGrow, 2},
    {"flexpanel_node_style_set_flex_shrink", F_SetFlexShrink, 2},
    {"flexpanel_node_style_set_flex_basis", F_SetFlexBasis, 3},
    {"flexpanel_node_style_set_flex_direction", F_SetFlexDirection, 2},
    {"flexpanel_node_style_set_flex_wrap", F_SetFlexWrap, 2},
    {"flexpanel_node_style_set_gap", F_SetGap, 3},
    {"flexpanel_node_style_set_position", F_SetPosition, 4},
    {"flexpanel_node_style_set_justify_content", F_SetJustifyContent, 2},
    {"flexpanel_node_style_set_direction", F_SetDirection, 2},
    {"flexpanel_node_style_set_margin", F_SetMargin, 3},
    {"flexpanel_node_style_set_padding", F_SetPadding, 3},
    {"flexpanel_node_style_set_border", F_SetBorder, 3},
    {"flexpanel_node_style_set_position_type", F_SetPositionType, 2},
    {"flexpanel_node_style_set_min_width", F_SetMinWidth, 3},
    {"flexpanel_node_style_set_max_width", F_SetMaxWidth, 3},
    {"flexpanel_node_style_set_min_height", F_SetMinHeight, 3},
    {"flexpanel_node_style_set_max_height", F_SetMaxHeight, 3},
    {"flexpanel_node_style_set_width", F_SetWidth, 3},
    {"flexpanel_node_style_set_height", F_SetHeight, 3},
};
// Stops the build when a row is added or lost without changing the number, so both have to be
// edited together.
static_assert(sizeof(kBuiltins) / sizeof(kBuiltins[0]) == 70, "the flexpanel group registers 70 built-ins");

} // namespace

void Function_FlexPanel_Register()
{
    // The names are string literals, so the pointers passed on stay valid for the life of the
    // process.
    for (const Row& row : kBuiltins) Function_Add(row.name, row.routine, row.argCount, true);
}
