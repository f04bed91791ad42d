// The flexpanel built-ins called by name: nodes and their struct form, trees,
// style setters and getters with their errors, layout results and rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/ScriptValues.h"

namespace {

// Calls the flexpanel built-ins by name through the fixture's Call and Error and checks the
// values, error texts and node trees that come back. Nodes travel as KIND_REF values, packed here
// and unpacked by HandleOf, while StructOf and MemberOf build struct arguments and read struct
// results. Handles of created nodes collect in made_, so that TearDown can free what a test left
// alive. That cleanup does not recurse, so children born from a "nodes" list are added to made_ by
// hand. The last test passes state to its measure callback through globals, which must be set
// before the layout starts.
RValue NodeRef(int32_t handle)
{
    RValue v = RuntimeTest::Undefined();
    v.kind = KIND_REF;
    // The type goes in the upper half and the handle in the lower. The step through uint32_t keeps
    // a negative handle such as -1 from sign-extending over the type bits.
    v.v64 = (static_cast<int64_t>(RefType_FlexPanel) << 32) | static_cast<uint32_t>(handle);
    return v;
}

// The checks are EXPECTs, so a value of the wrong kind fails the test but its lower 32 bits are
// still returned. Later failures in the same test may then only follow from that meaningless
// handle.
int32_t HandleOf(const RValue& v)
{
    EXPECT_EQ(v.Kind(), KIND_REF);
    EXPECT_EQ(static_cast<int32_t>(v.v64 >> 32), RefType_FlexPanel);
    return static_cast<int32_t>(static_cast<uint32_t>(v.v64));
}

// A struct argument with members of numbers and texts.
struct Member {
    // Not owned; the callers pass string literals.
    const char* name;
    RValue value;
};

RValue StructOf(std::initializer_list<Member> members)
{
    RValue v = RuntimeTest::Undefined();
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // The object is attached to the value first, because the struct initialiser on the next line
    // takes the value and finds the object through it.
    v.InitObject(object);
    ZQObjectBase_InitAsStruct(&v);
    for (const Member& m : members) {
        object->AddValue(m.name, &m.value, 0);
        // Elements of an initializer_list are const, so Free is called on a local copy, and only
        // after AddValue has taken the member.
        RValue copy = m.value;
        copy.Free();
    }
    return v;
}

// An own member of a struct result: unset when absent.
RValue MemberOf(const RValue& s, const char* name)
{
    // Made unset before the lookup, whose result is not checked: an absent member just leaves this
    // kind in place. Tests compare with KIND_UNSET to show that a key was left out of a struct.
    RValue out;
    out.flags = 0;
    out.SetUnset();
    if (s.Kind() != KIND_STRUCT || s.pObj == nullptr) return out;
    JS_GetOwnProperty(s.pObj, &out, name);
    return out;
}

// A value of another kind gives a marker text instead of touching pStr, so a comparison fails with
// a readable message.
std::string TextOf(const RValue& v)
{
    if (v.Kind() != KIND_STRING) return "<not a string>";
    const char* t = RValueString::Text(v.pStr);
    return t != nullptr ? t : "";
}

// Each test gets a fresh fixture with its own made_ list. DeleteError is public because
// TryToDelete, a free function outside the class, calls it through g_running.
class FlexPanelBuiltinTest : public BuiltinCallTest {
public:
    std::string DeleteError(int32_t handle) { return Error("flexpanel_delete_node", {NodeRef(handle)}); }

protected:
    void Register() override { Function_FlexPanel_Register(); }
    void TearDown() override
    {
        // A handle whose node is already gone looks up as null and is skipped, so tests may delete
        // nodes themselves and made_ may hold duplicates. Deletion passes false for recursion
        // because children are listed on their own. The nodes go before the config is freed.
        for (int32_t h : made_) {
            if (flex::Node* n = FlexNode_FromHandle(h)) FlexNode_Delete(n, false);
        }
        FlexPanel_FreeConfig();
        BuiltinCallTest::TearDown();
    }

    // Records the handle only when the built-in returns. A creation that throws still leaves a
    // node behind, so tests of failing creations push the handle themselves.
    int32_t Create(std::initializer_list<RValue> args = {})
    {
        const int32_t h = HandleOf(Call("flexpanel_create_node", args));
        made_.push_back(h);
        return h;
    }
    // For built-ins that answer a plain number. The name is streamed into the failure text because
    // many calls share this one check.
    double Real(const char* name, std::initializer_list<RValue> args)
    {
        const RValue& r = Call(name, args);
        EXPECT_EQ(r.Kind(), KIND_NUMBER) << name;
        return r.val;
    }

    std::vector<int32_t> made_;
};

// Samples names along the registration order and requires rising ids, then counts the whole range
// by its two ends.
TEST_F(FlexPanelBuiltinTest, SeventyBuiltinsRegisterInOrder)
{
    const char* expectedOrder[] = {"flexpanel_create_node",
                                   "flexpanel_delete_node",
                                   "flexpanel_node_insert_child",
                                   "flexpanel_get_rounding_scale",
                                   "flexpanel_node_style_get_align_content",
                                   "flexpanel_node_style_get_height",
                                   "flexpanel_node_style_set_align_content",
                                   "flexpanel_node_style_set_height"};
    // Starts below zero so that an id of 0 would pass for the first name.
    int32_t previous = -1;
    for (const char* name : expectedOrder) {
        int32_t id = -1;
        // ASSERT, since an id left at -1 would make the order check below fail for a misleading
        // reason.
        ASSERT_TRUE(Function_Find(name, &id)) << name;
        EXPECT_GT(id, previous) << name;
        previous = id;
    }
    int32_t first = -1, last = -1;
    Function_Find("flexpanel_create_node", &first);
    Function_Find("flexpanel_node_style_set_height", &last);
    // Both ends count, hence the + 1: 70 built-ins put the last id 69 above the first.
    EXPECT_EQ(last - first + 1, 70);
}

TEST_F(FlexPanelBuiltinTest, HandlesCountUpAndAreNeverReused)
{
    const int32_t a = Create();
    const int32_t b = Create();
    EXPECT_EQ(b, a + 1);
    // Ten nodes take handles b + 1 to b + 10 and are deleted at once. The next one must be b + 11;
    // a recycled handle would give a lower number.
    for (int i = 0; i < 10; ++i) Call("flexpanel_delete_node", {NodeRef(Create())});
    EXPECT_EQ(Create(), b + 11);
    // A deleted handle stays deleted.
    Call("flexpanel_delete_node", {NodeRef(a)});
    EXPECT_EQ(Error("flexpanel_delete_node", {NodeRef(a)}), "Flexpanel node has already been deleted");
    // A bare number is accepted as a handle here, and -1, which names no node, gets the same
    // answer as a deleted one. Other built-ins report a dead handle as an invalid reference
    // instead, as the next check shows.
    EXPECT_EQ(Error("flexpanel_delete_node", {Num(-1)}), "Flexpanel node has already been deleted");
    EXPECT_NE(Error("flexpanel_node_get_num_children", {NodeRef(a)}).find("invalid reference"), std::string::npos);
}

// Feeds a node from a struct and reads it back with flexpanel_node_get_struct, which leaves out
// members at their defaults and may use another key than the one given.
TEST_F(FlexPanelBuiltinTest, StructFormRoundTripsValueTexts)
{
    const int32_t h = Create({StructOf({{"width", Str("50%")},
                                        {"height", Num(100)},
                                        {"marginLeft", Str("auto")},
                                        {"flexBasis", Str("12.5%")},
                                        {"position", Str("absolute")},
                                        {"flexDirection", Str("row")},
                                        {"alignItems", Str("initial")},
                                        {"name", Str("panel")}})});
    const RValue s = Call("flexpanel_node_get_struct", {NodeRef(h)});
    EXPECT_EQ(TextOf(MemberOf(s, "width")), "50%");
    EXPECT_EQ(MemberOf(s, "height").val, 100);
    EXPECT_EQ(MemberOf(s, "marginLeft").val, 0); // "auto" is no margin value: 0 points
    // A fractional percentage is written with two decimals, so 12.5% comes back as 12.50%, while
    // the whole 50% above keeps no decimals.
    EXPECT_EQ(TextOf(MemberOf(s, "flexBasis")), "12.50%");
    // A text under the input key "position" selects the position type and is read back as
    // "positionType"; the key "position" itself stays absent.
    EXPECT_EQ(TextOf(MemberOf(s, "positionType")), "absolute");
    EXPECT_EQ(MemberOf(s, "position").Kind(), KIND_UNSET);
    EXPECT_EQ(TextOf(MemberOf(s, "flexDirection")), "row");
    EXPECT_EQ(MemberOf(s, "alignItems").Kind(), KIND_UNSET); // "initial" is stretch, the default
    EXPECT_EQ(TextOf(MemberOf(s, "name")), "panel");

    // The struct read back makes the same node.
    const int32_t copy = Create({s});
    const RValue again = Call("flexpanel_node_get_struct", {NodeRef(copy)});
    EXPECT_EQ(TextOf(MemberOf(again, "width")), "50%");
    EXPECT_EQ(TextOf(MemberOf(again, "flexBasis")), "12.50%");

    const int32_t autoWidth = Create({StructOf({{"width", Str("auto")}})});
    // Auto is the default width and so is missing from the struct form. Only the getter shows it,
    // as unit 3 with a NaN value.
    EXPECT_EQ(MemberOf(Call("flexpanel_node_get_struct", {NodeRef(autoWidth)}), "width").Kind(), KIND_UNSET);
    const RValue w = Call("flexpanel_node_style_get_width", {NodeRef(autoWidth)});
    EXPECT_EQ(MemberOf(w, "unit").val, 3);
    // NaN compares unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(MemberOf(w, "value").val));
}

TEST_F(FlexPanelBuiltinTest, UnknownKeysAreReportedAfterTheRestApplies)
{
    // A throwing creation returns no handle, so the handle it is about to use is read beforehand.
    // Since handles count up by one, it is the way to find the node afterwards.
    const int32_t before = FlexNode_NextHandle();
    EXPECT_EQ(Error("flexpanel_create_node", {Str("{\"width\": 20, \"bogus\": 1}")}),
              "unknown flexpanel style key bogus");
    // The node was made and styled all the same.
    made_.push_back(before);
    flex::Node* node = FlexNode_FromHandle(before);
    ASSERT_NE(node, nullptr);
    // "width" took effect although "bogus" in the same object raised the error.
    EXPECT_EQ(node->GetStyle().width.value, 20);

    // A bad key in a child counts too.
    const int32_t parent = FlexNode_NextHandle();
    EXPECT_EQ(Error("flexpanel_create_node",
                    {Str("{\"nodes\": [{\"height\": 5}, {\"heigth\": 5}], \"width\": 10}")}),
              "unknown flexpanel style key heigth");
    made_.push_back(parent);
    flex::Node* p = FlexNode_FromHandle(parent);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ChildCount(), 2u);
    // TearDown does not recurse, so the two children must be listed beside their parent.
    for (size_t i = 0; i < p->ChildCount(); ++i) made_.push_back(FlexNode_GetHandle(p->Child(i)));

    // rfind with position 0 matches only at the start, which makes this a prefix test. The rest of
    // the message is the parser's own wording and is left open.
    EXPECT_EQ(Error("flexpanel_create_node", {Str("{not json")}).rfind("json parsing error - ", 0), 0u);
    // The failed call still used up a handle, so its node is the one just before the next handle.
    made_.push_back(FlexNode_NextHandle() - 1);
    EXPECT_EQ(Error("flexpanel_create_node", {StructOf({{"data", Num(3)}})}), "flexpanel data must be a struct");
    made_.push_back(FlexNode_NextHandle() - 1);
    EXPECT_EQ(Error("flexpanel_create_node", {StructOf({{"nodes", Num(3)}})}),
              "'nodes' property in flexpanel data must be an array");
    made_.push_back(FlexNode_NextHandle() - 1);
    // JSON that is no object makes a plain node.
    EXPECT_EQ(Error("flexpanel_create_node", {Str("[1, 2]")}), "<not thrown>");
    made_.push_back(FlexNode_NextHandle() - 1);
}

// Builds root with children a and b, checks lookup by index, name and hash, then the refused
// insertions and removals, and last both ways of deleting. The steps depend on each other: the
// refusals need a and b still attached.
TEST_F(FlexPanelBuiltinTest, TreesInsertRemoveAndSearch)
{
    const int32_t root = Create({StructOf({{"name", Str("root")}})});
    const int32_t a = Create({StructOf({{"name", Str("a")}})});
    const int32_t b = Create({StructOf({{"name", Str("b")}})});
    Call("flexpanel_node_insert_child", {NodeRef(root), NodeRef(a), Num(0)});
    // At the child count: appended.
    Call("flexpanel_node_insert_child", {NodeRef(root), NodeRef(b), Num(1)});
    EXPECT_EQ(Real("flexpanel_node_get_num_children", {NodeRef(root)}), 2);
    EXPECT_EQ(HandleOf(Call("flexpanel_node_get_child", {NodeRef(root), Num(1)})), b);
    // An index equal to the child count is no error for the getter; it answers undefined.
    EXPECT_EQ(Call("flexpanel_node_get_child", {NodeRef(root), Num(2)}).Kind(), KIND_UNDEFINED);
    // A text argument searches by name, and the search includes the starting node itself.
    EXPECT_EQ(HandleOf(Call("flexpanel_node_get_child", {NodeRef(root), Str("root")})), root);
    EXPECT_EQ(HandleOf(Call("flexpanel_node_get_child", {NodeRef(root), Str("b")})), b);
    EXPECT_EQ(HandleOf(Call("flexpanel_node_get_parent", {NodeRef(b)})), root);
    EXPECT_EQ(Call("flexpanel_node_get_parent", {NodeRef(root)}).Kind(), KIND_UNDEFINED);
    // The hash is taken from the node's own context, so the test does not depend on how names are
    // hashed.
    const int32_t hash = FlexNode_Context(FlexNode_FromHandle(b))->nameHash;
    EXPECT_EQ(HandleOf(Call("flexpanel_node_get_child_hash", {NodeRef(root), Num(hash)})), b);

    const int32_t c = Create();
    // With two children the valid indexes are 0, 1 and 2, where 2 appends. 3 and -1 are the
    // nearest values on either side, and c stays unattached after both.
    EXPECT_EQ(Error("flexpanel_node_insert_child", {NodeRef(root), NodeRef(c), Num(3)}),
              "cannot insert child at index 3, only 2 children in this node");
    EXPECT_EQ(Error("flexpanel_node_insert_child", {NodeRef(root), NodeRef(c), Num(-1)}),
              "cannot insert child at index -1, only 2 children in this node");
    EXPECT_EQ(Error("flexpanel_node_insert_child", {NodeRef(c), NodeRef(a), Num(0)}),
              "cannot insert child that is already added to another flexpanel node");
    // A node under its own descendant would loop.
    EXPECT_EQ(Error("flexpanel_node_insert_child", {NodeRef(a), NodeRef(root), Num(0)}),
              "cannot insert a flexpanel node into its own subtree");
    // c is not the parent of a. The word "root" in the message is fixed text and not the name of a
    // node.
    EXPECT_EQ(Error("flexpanel_node_remove_child", {NodeRef(c), NodeRef(a)}),
              "flexpanel_node_remove_child() called with child which is not a direct child of root");
    Call("flexpanel_node_remove_child", {NodeRef(root), NodeRef(a)});
    EXPECT_EQ(Real("flexpanel_node_get_num_children", {NodeRef(root)}), 1);

    // Deleting without recursion leaves the children parentless and alive.
    Call("flexpanel_delete_node", {NodeRef(root)});
    // b was still under root when root was deleted, and its handle keeps working.
    EXPECT_EQ(Call("flexpanel_node_get_parent", {NodeRef(b)}).Kind(), KIND_UNDEFINED);
    // Recursive deletion takes the children too.
    Call("flexpanel_node_insert_child", {NodeRef(a), NodeRef(b), Num(0)});
    Call("flexpanel_delete_node", {NodeRef(a), Num(1)});
    // b was never deleted by its own handle; it went with a because the second argument asked for
    // recursion.
    EXPECT_EQ(FlexNode_FromHandle(b), nullptr);
}

// One node goes through all the setters, so later checks see what earlier calls left. Units read
// back as 0 undefined, 1 points, 2 percent and 3 auto.
TEST_F(FlexPanelBuiltinTest, StyleSettersAndTheirErrors)
{
    const int32_t n = Create();
    const RValue ref = NodeRef(n);
    // Three arguments: points.
    Call("flexpanel_node_style_set_margin", {ref, Num(0), Num(7)});
    EXPECT_EQ(MemberOf(Call("flexpanel_node_style_get_margin", {ref, Num(0)}), "unit").val, 1);
    // The fourth argument is the unit, 3 for auto, and 8 is the highest edge accepted.
    Call("flexpanel_node_style_set_margin", {ref, Num(8), Num(0), Num(3)});
    EXPECT_EQ(MemberOf(Call("flexpanel_node_style_get_margin", {ref, Num(8)}), "unit").val, 3);
    // Just outside the valid edges 0 to 8 on both sides.
    for (double edge : {9.0, -1.0}) {
        EXPECT_EQ(Error("flexpanel_node_style_set_margin", {ref, Num(edge), Num(1)}),
                  "flexpanel_node_style_set_margin() - invalid edge parameter value");
    }
    EXPECT_EQ(Error("flexpanel_node_style_set_margin", {ref, Num(0), Num(1), Num(4)}),
              "flexpanel_node_style_set_margin() - invalid unit parameter value");
    // Unit 3, accepted for margins above, is refused here: padding cannot be auto.
    EXPECT_EQ(Error("flexpanel_node_style_set_padding", {ref, Num(0), Num(1), Num(3)}),
              "flexpanel_node_style_set_padding() - invalid unit parameter value");
    // Edges and gutters of the other built-ins are checked before use.
    EXPECT_EQ(Error("flexpanel_node_style_set_border", {ref, Num(99), Num(1)}),
              "flexpanel_node_style_set_border() - invalid edge parameter value");
    EXPECT_EQ(Error("flexpanel_node_style_get_gap", {ref, Num(3)}),
              "flexpanel_node_style_get_gap() - invalid gutter parameter value");

    // Width with unit 0 is auto; max width with unit 0 is undefined.
    Call("flexpanel_node_style_set_width", {ref, Num(40), Num(0)});
    // The 40 is given with unit 0, so it does not survive as a size; the width reads back as auto.
    EXPECT_EQ(MemberOf(Call("flexpanel_node_style_get_width", {ref}), "unit").val, 3);
    // A real limit is set first, so that reading unit 0 afterwards proves the limit was cleared
    // and not merely never set. Min width below is checked the same way.
    Call("flexpanel_node_style_set_max_width", {ref, Num(40), Num(1)});
    Call("flexpanel_node_style_set_max_width", {ref, Num(40), Num(0)});
    EXPECT_EQ(MemberOf(Call("flexpanel_node_style_get_max_width", {ref}), "unit").val, 0);
    Call("flexpanel_node_style_set_min_width", {ref, Num(10), Num(2)});
    EXPECT_EQ(MemberOf(Call("flexpanel_node_style_get_min_width", {ref}), "unit").val, 2);
    Call("flexpanel_node_style_set_min_width", {ref, Num(10), Num(0)});
    EXPECT_EQ(MemberOf(Call("flexpanel_node_style_get_min_width", {ref}), "unit").val, 0);

    Call("flexpanel_node_style_set_flex_grow", {ref, Num(2)});
    EXPECT_EQ(Real("flexpanel_node_style_get_flex_grow", {ref}), 2);
    EXPECT_EQ(Real("flexpanel_node_style_get_flex_shrink", {ref}), 0);
    // flex was never set on this node, and an unset flex reads as NaN rather than 0.
    EXPECT_TRUE(std::isnan(Real("flexpanel_node_style_get_flex", {ref})));
    Call("flexpanel_node_style_set_flex_direction", {ref, Num(2)});
    EXPECT_EQ(Real("flexpanel_node_style_get_flex_direction", {ref}), 2);
    // This and the position type below were never set, so these are the defaults of a new node.
    EXPECT_EQ(Real("flexpanel_node_style_get_align_content", {ref}), 1);
    EXPECT_EQ(Real("flexpanel_node_style_get_position_type", {ref}), 1);
}

// Lays out three nested nodes and compares the position of the innermost relative to its parent
// with the one measured from the root. The root is 200 wide: minus 10 padding on both sides leaves
// 180, minus the middle node's 5 margin on both sides leaves 170 for it and its leaf.
TEST_F(FlexPanelBuiltinTest, LayoutResultsRelativeAndAbsolute)
{
    const int32_t root = Create({Str("{\"padding\": 10, \"nodes\": [{\"margin\": 5, \"height\": 50, "
                                     "\"nodes\": [{\"height\": 20, \"marginTop\": 3}]}]}")});
    flex::Node* r = FlexNode_FromHandle(root);
    const int32_t mid = FlexNode_GetHandle(r->Child(0));
    const int32_t leaf = FlexNode_GetHandle(r->Child(0)->Child(0));
    made_.push_back(mid);
    made_.push_back(leaf);

    // Before any layout a free node answers undefined numbers.
    EXPECT_TRUE(std::isnan(MemberOf(Call("flexpanel_node_layout_get_position", {NodeRef(leaf)}), "width").val));

    Call("flexpanel_calculate_layout", {NodeRef(root), Num(200), Num(100), Num(1)});
    const RValue rel = Call("flexpanel_node_layout_get_position", {NodeRef(leaf)});
    EXPECT_EQ(MemberOf(rel, "left").val, 0);
    // The leaf's own marginTop moves it down by 3 inside its parent.
    EXPECT_EQ(MemberOf(rel, "top").val, 3);
    EXPECT_EQ(MemberOf(rel, "width").val, 170);
    // A second argument of 0 asks for absolute values; leaving it out gives relative ones. The
    // ancestors' offsets are added, 15 for the middle node (10 padding + 5 margin) and 0 for the
    // root.
    const RValue abs = Call("flexpanel_node_layout_get_position", {NodeRef(leaf), Num(0)});
    EXPECT_EQ(MemberOf(abs, "left").val, 15); // 0 + 15 + 0
    EXPECT_EQ(MemberOf(abs, "top").val, 18);  // 3 + 15 + 0
    EXPECT_EQ(MemberOf(abs, "right").val, MemberOf(rel, "right").val + 15);
    // Margins are sizes, not positions, so they stay the same in the absolute form.
    EXPECT_EQ(MemberOf(abs, "marginTop").val, 3);
    EXPECT_EQ(MemberOf(Call("flexpanel_node_layout_get_position", {NodeRef(root)}), "paddingLeft").val, 10);
    EXPECT_EQ(Error("flexpanel_calculate_layout"),
              "flexpanel_calculate_layout:: Insufficient arguments, requires at least a node to be passed in \n");
}

TEST_F(FlexPanelBuiltinTest, RoundingScaleAcceptsZeroAndRefusesTheRest)
{
    EXPECT_EQ(Real("flexpanel_get_rounding_scale", {}), 1);
    Call("flexpanel_set_rounding_scale", {Num(0)});
    EXPECT_EQ(Real("flexpanel_get_rounding_scale", {}), 0);
    // One value each for negative, infinite and NaN. All are refused, and the layout below still
    // runs at the stored 0.
    for (double bad : {-1.0, double(INFINITY), double(NAN)}) {
        EXPECT_EQ(Error("flexpanel_set_rounding_scale", {Num(bad)}),
                  "rounding scale factor must be a finite non-negative number");
    }
    // A layout at scale 0 keeps fractions, and nothing divides by the scale.
    const int32_t n = Create({Str("{\"flexDirection\": \"row\", \"nodes\": [{\"flex\": 1}, {\"flex\": 1}, {\"flex\": 1}]}")});
    flex::Node* node = FlexNode_FromHandle(n);
    for (size_t i = 0; i < node->ChildCount(); ++i) made_.push_back(FlexNode_GetHandle(node->Child(i)));
    Call("flexpanel_calculate_layout", {NodeRef(n), Num(100), Num(10)});
    // Three equal shares of 100 put the second child at 33.333. Rounded to whole units it would be
    // 33, outside the tolerance.
    EXPECT_NEAR(node->Child(1)->GetLayout().left, 33.333f, 0.001f);
}

TEST_F(FlexPanelBuiltinTest, NamesAndData)
{
    const int32_t n = Create();
    EXPECT_EQ(Call("flexpanel_node_get_name", {NodeRef(n)}).Kind(), KIND_UNDEFINED);
    Call("flexpanel_node_set_name", {NodeRef(n), Str("box")});
    EXPECT_EQ(TextOf(Call("flexpanel_node_get_name", {NodeRef(n)})), "box");
    const RValue data = Call("flexpanel_node_get_data", {NodeRef(n)});
    ASSERT_EQ(data.Kind(), KIND_STRUCT);
    // Kept to compare identity: later reads must give this very object and not an equal copy.
    ZQObjectBase* first = data.pObj;
    EXPECT_EQ(Call("flexpanel_node_get_data", {NodeRef(n)}).pObj, first);
    // Unlike a non-struct "data" member at creation, which throws, a number here is dropped
    // without an error.
    Call("flexpanel_node_set_data", {NodeRef(n), Num(4)}); // ignored
    EXPECT_EQ(Call("flexpanel_node_get_data", {NodeRef(n)}).pObj, first);
    EXPECT_EQ(Call("flexpanel_node_get_struct", {NodeRef(n)}).Kind(), KIND_STRUCT);
    EXPECT_EQ(MemberOf(Call("flexpanel_node_get_struct", {NodeRef(n)}), "data").pObj, first);
}

TEST_F(FlexPanelBuiltinTest, MeasureFunctionsNeedALeafAndSomethingCallable)
{
    const int32_t parent = Create({Str("{\"nodes\": [{}]}")});
    made_.push_back(FlexNode_GetHandle(FlexNode_FromHandle(parent)->Child(0)));
    // Undefined is accepted on a leaf further down, so the refusal here comes from the child
    // alone.
    EXPECT_EQ(Error("flexpanel_node_set_measure_function", {NodeRef(parent), RuntimeTest::Undefined()}),
              "Unable to set measure function on flexpanel node");
    const int32_t leaf = Create();
    // The node is a leaf this time, so the refusal comes from the text, which cannot be called.
    EXPECT_EQ(Error("flexpanel_node_set_measure_function", {NodeRef(leaf), Str("no")}),
              "Unable to set measure function on flexpanel node");
    Call("flexpanel_node_set_measure_function", {NodeRef(leaf), RuntimeTest::Undefined()});
    EXPECT_EQ(Call("flexpanel_node_get_measure_function", {NodeRef(leaf)}).Kind(), KIND_UNDEFINED);
}

// A measure function runs inside the layout; changing the tree from there
// is refused.
FlexPanelBuiltinTest* g_running = nullptr;
// The callback's signature has no room for context, so the handle to attack and the resulting
// error text pass through globals.
int32_t g_victim = -1;
std::string g_error;

// DeleteError hands the error back as text, so it does not break out through the running layout.
// The 1 by 1 size lets the layout finish normally.
flex::Size TryToDelete(flex::Node*, float, flex::MeasureMode, float, flex::MeasureMode)
{
    g_error = g_running->DeleteError(g_victim);
    return {1, 1};
}

TEST_F(FlexPanelBuiltinTest, TheTreeHoldsStillWhileALayoutRuns)
{
    const int32_t root = Create({Str("{\"nodes\": [{}]}")});
    flex::Node* r = FlexNode_FromHandle(root);
    g_victim = FlexNode_GetHandle(r->Child(0));
    made_.push_back(g_victim);
    // Set on the node directly, so a native function can stand where the built-in would want a
    // script function.
    r->Child(0)->SetMeasureFunc(&TryToDelete);
    g_running = this;
    Call("flexpanel_calculate_layout", {NodeRef(root), Num(50), Num(50)});
    // The callback runs before the call above returns, so the text is already there. Had it not
    // run, g_error would still be empty and this would fail.
    EXPECT_EQ(g_error, "flexpanel_delete_node() - flexpanel nodes cannot be changed while a layout is running");
    EXPECT_NE(FlexNode_FromHandle(g_victim), nullptr);
    // The fixture is destroyed after the test, so the pointer must not outlive it.
    g_running = nullptr;
}

} // namespace
