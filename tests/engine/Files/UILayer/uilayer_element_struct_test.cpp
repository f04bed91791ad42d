// Element structs of flex panels ("layerElements"): defaults, the round trip
// through the struct a node reads back as, and the errors, which leave the
// node without the half-read elements.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/UILayer_Container.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/ScriptValues.h"

namespace {

struct ElementMember {
    const char* name;
    RValue value;
};

ZQObjectBase* NewStruct(RValue* v)
{
    *v = RuntimeTest::Undefined();
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    v->InitObject(object);
    ZQObjectBase_InitAsStruct(v);
    return object;
}

RValue ElementStructOf(std::initializer_list<ElementMember> members)
{
    RValue v;
    ZQObjectBase* object = NewStruct(&v);
    for (const ElementMember& m : members) {
        object->AddValue(m.name, &m.value, 0);
        RValue copy = m.value;
        copy.Free();
    }
    return v;
}

// {"layerElements": [elements...]}
RValue PanelWith(std::initializer_list<RValue> elements)
{
    RValue array = RuntimeTest::Undefined();
    RValueArray* body = ArrayValue_New(&array, static_cast<int64_t>(elements.size()));
    int32_t i = 0;
    for (const RValue& e : elements) body->elements[i++] = e;
    return ElementStructOf({{"layerElements", array}});
}

RValue ElementMemberOf(const RValue& s, const char* name)
{
    RValue out;
    out.flags = 0;
    out.SetUnset();
    if (s.Kind() == KIND_STRUCT && s.pObj != nullptr) JS_GetOwnProperty(s.pObj, &out, name);
    return out;
}

std::string ElementTextOf(const RValue& v)
{
    if (v.Kind() != KIND_STRING) return "<not a string>";
    const char* t = RValueString::Text(v.pStr);
    return t != nullptr ? t : "";
}

RValue SpriteRef(int32_t index)
{
    RValue v = RuntimeTest::Undefined();
    v.kind = KIND_REF;
    v.v64 = (static_cast<int64_t>(0x1000001) << 32) | static_cast<uint32_t>(index);
    return v;
}

class ElementStructTest : public BuiltinCallTest {
protected:
    void Register() override { Function_FlexPanel_Register(); }
    void SetUp() override
    {
        BuiltinCallTest::SetUp();
        sprite_ = Sprite_AddEmpty("spr_ui");
    }
    void TearDown() override
    {
        for (int32_t h = first_; h < FlexNode_NextHandle(); ++h)
            if (flex::Node* n = FlexNode_FromHandle(h)) FlexNode_Delete(n, false);
        Sprite_FreeAll();
        BuiltinCallTest::TearDown();
    }

    // The elements a new node made from the struct reads back as.
    RValue ElementsOf(RValue panel)
    {
        const RValue node = Call("flexpanel_create_node", {panel});
        RValue ref = node;
        const RValue s = Call("flexpanel_node_get_struct", {ref});
        return ElementMemberOf(s, "layerElements");
    }
    static RValue At(const RValue& array, int32_t i)
    {
        EXPECT_EQ(array.Kind(), KIND_ARRAY);
        return array.pArray->elements[i];
    }

    int32_t first_ = FlexNode_NextHandle();
    int32_t sprite_ = -1;
};

TEST_F(ElementStructTest, ASpriteTakesItsDefaults)
{
    const RValue elements = ElementsOf(PanelWith({ElementStructOf({{"type", Str("Sprite")}, {"spriteIndex", SpriteRef(sprite_)}})}));
    const RValue e = At(elements, 0);
    EXPECT_EQ(ElementTextOf(ElementMemberOf(e, "type")), "Sprite");
    EXPECT_EQ(ElementMemberOf(e, "spriteColour").val, -1);
    EXPECT_EQ(ElementMemberOf(e, "spriteScaleX").val, 1);
    EXPECT_EQ(ElementMemberOf(e, "spriteScaleY").val, 1);
    EXPECT_EQ(ElementMemberOf(e, "spriteImageSpeed").val, 1);
    EXPECT_EQ(ElementTextOf(ElementMemberOf(e, "flexAnchor")), "TopLeft");
    EXPECT_EQ(ElementMemberOf(e, "flexVisible").val, 1);
    EXPECT_EQ(ElementMemberOf(e, "flexStretchWidth").val, 0);
    EXPECT_EQ(ElementMemberOf(e, "elementId").val, -1);
}

TEST_F(ElementStructTest, TheStructReadBackIsAcceptedAgain)
{
    const RValue first = ElementsOf(PanelWith({ElementStructOf({{"type", Str("Sprite")},
                                                         {"spriteIndex", SpriteRef(sprite_)},
                                                         {"flexAnchor", Str("MiddleCentre")},
                                                         {"spriteOffsetX", Num(7)},
                                                         {"elementOrder", Num(40)}})}));
    RValue copy = At(first, 0);
    RValue again = ElementsOf(PanelWith({copy}));
    const RValue e = At(again, 0);
    EXPECT_EQ(ElementTextOf(ElementMemberOf(e, "flexAnchor")), "MiddleCentre");
    EXPECT_EQ(ElementMemberOf(e, "spriteOffsetX").val, 7);
    EXPECT_EQ(ElementMemberOf(e, "elementOrder").val, 40);
}

TEST_F(ElementStructTest, ErrorsNameTheKeyAndLeaveNoHalfReadElements)
{
    struct Bad {
        RValue element;
        std::string error;
    };
    Bad cases[] = {
        {ElementStructOf({{"type", Str("Button")}}), "Unknown layer element type 'Button' in flexpanel element data"},
        {ElementStructOf({{"type", Str("Sprite")}}), "Required key 'spriteIndex' missing in flexpanel struct"},
        {ElementStructOf({{"type", Str("Sprite")}, {"spriteIndex", SpriteRef(sprite_)}, {"flexAnchor", Str("middleCentre")}}),
         "Invalid enum constant 'middleCentre' in flexpanel struct"},
        {ElementStructOf({{"type", Str("Sprite")}, {"Type", Str("Sprite")}, {"spriteIndex", SpriteRef(sprite_)}}),
         "Unknown property 'Type' in flexpanel element data"},
        {ElementStructOf({{"spriteIndex", SpriteRef(sprite_)}}), "Required key 'type' missing in flexpanel struct"},
    };
    for (Bad& bad : cases) {
        const int32_t handle = FlexNode_NextHandle();
        // A good element first: it must not join when a later one fails.
        RValue good = ElementStructOf({{"type", Str("Sprite")}, {"spriteIndex", SpriteRef(sprite_)}});
        EXPECT_EQ(Error("flexpanel_create_node", {PanelWith({good, bad.element})}), bad.error);
        flex::Node* node = FlexNode_FromHandle(handle);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(FlexNode_GetUIOwner(node), nullptr);
    }
    EXPECT_NE(Error("flexpanel_create_node",
                    {PanelWith({ElementStructOf({{"type", Str("Sprite")}, {"spriteIndex", SpriteRef(sprite_ + 5)}})})})
                  .find("invalid reference"),
              std::string::npos);
    EXPECT_EQ(Error("flexpanel_create_node", {ElementStructOf({{"layerElements", Num(1)}})}),
              "'layerElements' property in flexpanel data must be an array");
}

TEST_F(ElementStructTest, ClipContentAloneMakesAnEmptyClippingPanel)
{
    const RValue node = Call("flexpanel_create_node", {ElementStructOf({{"clipContent", Num(1)}})});
    RValue ref = node;
    const RValue s = Call("flexpanel_node_get_struct", {ref});
    EXPECT_EQ(ElementMemberOf(s, "clipContent").val, 1);
    EXPECT_EQ(ElementMemberOf(s, "layerElements").Kind(), KIND_ARRAY);
    const RValue plain = Call("flexpanel_create_node", {ElementStructOf({{"clipContent", Num(0)}})});
    RValue plainRef = plain;
    EXPECT_EQ(ElementMemberOf(Call("flexpanel_node_get_struct", {plainRef}), "clipContent").Kind(), KIND_UNSET);
}

} // namespace
