// The layer built-ins through the registry: every name of the layer group
// and the camera group resolves and reports a wrong count in its own words;
// layers by name, id and depth, their kinds and depths, the target room,
// element moves, instances on layers and the walks that scripts may change
// under the engine.

#include <cmath>
#include <map>
#include <set>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Room_Functions.h"
#include "tests/engine/Files/Room/layer_builtin_test_support.h"

using namespace world_test;

namespace {

// Adds to the shared fixture only the reading of id arrays. The tests place their own layers,
// because most of them depend on an exact list order or on depths of their own.
class LayerFunctionsTest : public LayerBuiltinTest {
protected:
    std::vector<int32_t> ArrayRefs(const RValue& r)
    {
        std::vector<int32_t> out;
        // A helper that returns a value cannot use the ASSERT macros, which return from a void
        // function. It records the failure and then returns an empty list, so pArray is not read
        // from another kind of result.
        EXPECT_EQ(r.Kind(), uint32_t{KIND_ARRAY});
        if (r.Kind() != KIND_ARRAY) return out;
        for (int32_t i = 0; i < r.pArray->Length(); ++i) {
            const RValue* e = r.pArray->At(i);
            // Entries may be references or plain numbers. The single -1 that stands for "no layer"
            // comes out as -1 in both forms.
            out.push_back(e->Kind() == KIND_REF ? RefIndex(*e) : static_cast<int32_t>(e->val));
        }
        return out;
    }
};

// ---- the registry -------------------------------------------------------------------------

TEST_F(LayerFunctionsTest, EveryLayerAndCameraNameResolvesAndReportsItsOwnCountWording)
{
    // Built-ins that test no count, accept a range, or belong to other groups.
    const std::set<std::string> untested = {
        "layer_get_type", "layer_set_target_room", "layer_get_target_room", "layer_reset_target_room",
        "layer_is_draw_depth_forced", "layer_get_forced_depth", "layer_create", "layer_sprite_x", "layer_sprite_y",
        "layer_text_x", "layer_text_y", "layer_text_xscale", "layer_text_yscale", "layer_text_get_x",
        "layer_text_get_y", "camera_get_active", "camera_get_default", "camera_set_default", "camera_create_view",
        "tilemap_get_global_mask"};
    // Exceptions to the usual wording. Some messages name a different built-in from the one
    // called: layer_background_change reports layer_background_sprite, and layer_text_create
    // reports layer_textitem_create. Scripts see these texts, so they are checked letter by
    // letter.
    const std::map<std::string, std::string> worded = {
        {"layer_depth", "layer_depth() - wrong number of parameters"},
        {"layer_get_id", "layer_get_id() - takes a single argument"},
        {"layer_get_id_at_depth", "layer_get_id_at_depth() - takes a single argument"},
        {"layer_get_name", "layer_get_name() - takes a layer name or ID"},
        {"layer_get_all", "layer_get_all() - doesn't take any arguments"},
        {"layer_get_all_elements", "layer_get_all_elements() - takes one argument"},
        {"layer_force_draw_depth", "layer_force_draw_depth() - takes two parameters"},
        {"layer_element_move", "layer_element_move() - takes two parameters"},
        {"layer_get_element_layer", "layer_get_element_layer() - takes a single parameter"},
        {"layer_get_element_type", "layer_get_element_type() - takes a single parameter"},
        {"layer_destroy_instances", "layer_destroy_instances() - takes one argument"},
        {"layer_background_change", "layer_background_sprite() - wrong number of arguments"},
        {"layer_text_create", "layer_textitem_create() - wrong number of arguments"},
        {"layer_tile_exists", "layer_tile_exists() - takes one or two parameters"},
        {"layer_tile_region", "layer_tile_region() - wrong number of arguments"},
        {"layer_tile_get_region", "layer_tile_get_region() - wrong number of arguments"},
        {"layer_tile_create", "layer_tile_create() - wrong number of arguments"},
        {"layer_tile_destroy", "layer_tile_destroy() - wrong number of arguments"},
        {"camera_create", "camera_create() - doesn't take any arguments"},
    };
    // Registered here for their place in the table; their groups give the bodies.
    const std::set<std::string> ownedElsewhere = {"tileset_get_texture", "tileset_get_uvs"};

    std::vector<std::pair<std::string, int32_t>> names;
    for (int32_t i = 0; i < Function_Count(); ++i) {
        const RFunction* f = Function_Get(i);
        names.emplace_back(f->name, f->argCount);
    }
    // The table opens with 48 entries that do not belong to the layer group, at indices 0 to 47,
    // which is why index 47 is checked for the last of them. The count has to stop the test on
    // failure, because names[47] is read next.
    ASSERT_EQ(names.size(), size_t{Layer_BuiltinCount + 48});
    EXPECT_EQ(names.front().first, "camera_create");
    EXPECT_EQ(names[47].first, "view_set_surface_id");

    for (const auto& [name, registered] : names) {
        if (ownedElsewhere.count(name) != 0) continue;
        std::vector<RValue> args;
        // Five arguments more than registered make the count wrong for any built-in with a fixed
        // one: an entry registered with 2 gets 7. Those that accept such a call are listed in
        // untested.
        for (int32_t i = 0; i < registered + 5; ++i) args.push_back(Num(0));
        const std::string error = Error(name.c_str(), std::move(args));
        // The loop also calls layer_set_target_room, which does not reject the surplus arguments.
        // Without this reset the names after it would run against another room.
        Layer_SetTargetRoom(-1);
        // This holds for the names in untested as well; they are left out only of the comparison
        // of wordings below.
        EXPECT_EQ(error.find("not implemented"), std::string::npos) << name;
        // The tilemap family has wordings of its own, checked with the tilemaps.
        const bool family = (name.rfind("layer_", 0) == 0 && name.rfind("layer_tilemap_", 0) != 0) ||
                            name.rfind("camera_", 0) == 0 || name.rfind("instance_", 0) == 0 ||
                            name.rfind("sequence_", 0) == 0;
        if (!family || untested.count(name) != 0) continue;
        std::string expected = name + "() - wrong number of arguments";
        // A wording listed by name comes before the rule for the tile family, because
        // layer_tile_create and a few others do not put their name in quotation marks as the rest
        // of that family does.
        if (auto it = worded.find(name); it != worded.end()) {
            expected = it->second;
        } else if (name.rfind("layer_tile_", 0) == 0) {
            expected = "\"" + name + "\"() - wrong number of arguments";
        }
        EXPECT_EQ(error, expected) << name;
    }
    // Built-ins with optional arguments have only a lower limit, so they are tested with too few
    // instead of too many: none where one is needed, and three where four are.
    EXPECT_EQ(Error("layer_create", {}), "layer_create() - must have at least 1 argument");
    EXPECT_EQ(Error("camera_create_view", {Num(0), Num(0), Num(10)}),
              "camera_create_view() - must have at least 4 arguments");
}

// ---- layers ---------------------------------------------------------------------------------

TEST_F(LayerFunctionsTest, UnnamedLayersAreNamedByTheirHexIdAndFoundIgnoringCase)
{
    const RValue& created = Call("layer_create", {Num(100)});
    ASSERT_EQ(RefType(created), RefType_Layer);
    const int32_t id = RefIndex(created);
    CLayer* layer = Layer_FindById(room_, id);
    ASSERT_NE(layer, nullptr);
    char expected[32];
    // The name is built from the id in lower-case hexadecimal, so id 26 gives "_layer_1a". The
    // prefix of 7 characters, at most 8 digits and the terminator take 16 bytes, well within the
    // buffer.
    std::snprintf(expected, sizeof expected, "_layer_%x", static_cast<unsigned>(id));
    EXPECT_STREQ(layer->m_pName, expected);

    std::string upper = expected;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(RefIndex(Call("layer_get_id", {Str(upper.c_str())})), id);
    EXPECT_EQ(Call("layer_get_name", {Ref(RefType_Layer, id)}).Kind(), uint32_t{KIND_STRING});

    // A name another layer has already: the first in list order wins.
    const int32_t shallow = RefIndex(Call("layer_create", {Num(-5), Str("twin")}));
    Call("layer_create", {Num(50), Str("twin")});
    EXPECT_EQ(RefIndex(Call("layer_get_id", {Str("TWIN")})), shallow);
    EXPECT_EQ(RefIndex(Call("layer_get_id", {Str("nothing")})), -1);
}

TEST_F(LayerFunctionsTest, GuiLayerNamesGiveUIKindsWhoseDepthCannotBeSet)
{
    // The text "_gui_layer" anywhere in the name gives kind 2. "_gui_gui_layer" gives 4 and must
    // be tested first, since it contains the shorter text as well. "GUI_LAYER" has neither the
    // leading underscore nor the small letters and stays an ordinary layer of kind 1.
    const struct {
        const char* name;
        double kind;
    } cases[] = {{"my_gui_layer", 2}, {"a_gui_gui_layer_b", 4}, {"GUI_LAYER", 1}, {"plain", 1}};
    std::vector<int32_t> created;
    for (const auto& c : cases) {
        // Takes a copy of its own, because the id is passed on to several further built-in calls.
        const RValue id = Call("layer_create", {Num(10), Str(c.name)});
        created.push_back(RefIndex(id));
        EXPECT_EQ(Real("layer_get_type", {id}), c.kind) << c.name;
        if (c.kind != 1) {
            // The error comes before anything is stored, so the depth read next is still the 10
            // given at creation.
            EXPECT_EQ(Error("layer_depth", {id, Num(20)}), "Can't set depth on a UI layer") << c.name;
            EXPECT_EQ(Real("layer_get_depth", {id}), 10);
        }
    }
    // The kinds changed after the layers took their places as room layers:
    // they stay in creation order, not ahead of the room layers.
    std::vector<int32_t> listed;
    for (const CLayer* l = room_->m_pFirstLayer; l != nullptr; l = l->m_pNext) listed.push_back(l->m_ID);
    EXPECT_EQ(listed, created);
}

TEST_F(LayerFunctionsTest, LayersAtADepthListNamedOnesInOrderAndNeverDynamicOnes)
{
    const int32_t first = RefIndex(Call("layer_create", {Num(50), Str("a")}));
    const int32_t second = RefIndex(Call("layer_create", {Num(50), Str("b")}));
    // This dynamic layer shares depth 50 with two named ones and must not appear among them. The
    // one at 60 is alone there, so its depth has to answer exactly like 70, where there is no
    // layer at all.
    Layer_CreateDynamic(room_, 50);
    Layer_CreateDynamic(room_, 60);
    EXPECT_EQ(ArrayRefs(Call("layer_get_id_at_depth", {Num(50)})), (std::vector<int32_t>{first, second}));
    // No match is reported as an array holding a single -1, not as an empty array, so a script
    // that tests the length would see one entry.
    EXPECT_EQ(ArrayRefs(Call("layer_get_id_at_depth", {Num(60)})), std::vector<int32_t>{-1});
    EXPECT_EQ(ArrayRefs(Call("layer_get_id_at_depth", {Num(70)})), std::vector<int32_t>{-1});
    EXPECT_EQ(ArrayRefs(Call("layer_get_all", {})), (std::vector<int32_t>{first, second}));

    // A wrong count leaves the result as the caller passed it.
    result_.Free();
    // 12 is a marker. The built-in is called directly on this result below, so whatever it writes
    // before raising the error would replace the 12.
    result_ = Num(12);
    std::vector<RValue> args = {Num(1), Num(2)};
    std::vector<RValue*> pointers = {&args[0], &args[1]};
    int32_t index = -1;
    // The index stays -1 when the name is not found, so the test must stop here before using it to
    // fetch the function.
    ASSERT_TRUE(Function_Find("layer_get_id_at_depth", &index));
    EXPECT_NE(RuntimeTest::ErrorOf([&] { Function_Get(index)->function(result_, nullptr, nullptr, 2, args.data()); }),
              "<not thrown>");
    EXPECT_EQ(result_.val, 12);
}

TEST_F(LayerFunctionsTest, ForcedDepthIsClampedAndTheTargetRoomSurvivesUntilReset)
{
    // Depths are limited to 16000 on either side: 20000 becomes 16000 and -20000 becomes -16000.
    // The second call also turns forcing off, and the limited depth is stored all the same.
    Call("layer_force_draw_depth", {Num(1), Num(20000)});
    EXPECT_EQ(Real("layer_is_draw_depth_forced", {}), 1);
    EXPECT_EQ(Real("layer_get_forced_depth", {}), 16000);
    Call("layer_force_draw_depth", {Num(0), Num(-20000)});
    EXPECT_EQ(Real("layer_get_forced_depth", {}), -16000);
    EXPECT_EQ(Real("layer_is_draw_depth_forced", {}), 0);
    // The forced depth belongs to the drawing code and not to the fixture, so it is put back for
    // the tests that follow.
    DrawPass_SetForcedDepth(false, 0);

    // The number is stored as given; this test sets up no room 7. A room is looked for only when a
    // layer built-in needs one, and -1 stands for no target.
    Call("layer_set_target_room", {Num(7)});
    EXPECT_EQ(Real("layer_get_target_room", {}), 7);
    Call("layer_reset_target_room", {});
    EXPECT_EQ(Real("layer_get_target_room", {}), -1);
}

TEST_F(LayerFunctionsTest, TheTargetRoomReachesAPersistentLiveRecordOrElseTheTemplate)
{
    // Room 0 has a template and a persistent live record; room 1 only a template.
    Room_SetTableLength(2);
    auto* templateA = new CRoom();
    auto* templateB = new CRoom();
    Room_SetEntry(0, templateA, "rm_a");
    Room_SetEntry(1, templateB, "rm_b");
    CLayer* inTemplateA = Layer_Create(templateA, 0, "shared", LayerKind_Room);
    CLayer* inTemplateB = Layer_Create(templateB, 0, "shared", LayerKind_Room);
    CRoom* live = room_;
    // The live record is preferred to the template only for a persistent room, so the flag is set
    // before the record is entered for room 0.
    live->m_Persistent = true;
    Room_ReplaceLive(0, live);
    CLayer* inLive = Layer_Create(live, 0, "shared", LayerKind_Room);

    Call("layer_set_target_room", {Num(0)});
    // All three layers share one name, so the id alone tells which room the lookup went to.
    EXPECT_EQ(RefIndex(Call("layer_get_id", {Str("shared")})), inLive->m_ID);
    Call("layer_set_target_room", {Num(1)});
    EXPECT_EQ(RefIndex(Call("layer_get_id", {Str("shared")})), inTemplateB->m_ID);
    // A layer made at run time in the running room is not in the template.
    EXPECT_EQ(Real("layer_exists", {LayerRef(inLive)}), 0);
    // The table has two entries, so 99 names no room, and the lookup falls back to the running
    // one.
    Call("layer_set_target_room", {Num(99)});
    EXPECT_EQ(RefIndex(Call("layer_get_id", {Str("shared")})), inLive->m_ID);
    Call("layer_reset_target_room", {});
    (void)inTemplateA;
    Room_ReplaceLive(0, nullptr);
    // The live entry for room 0 has just been cleared, and this pointer named the same room.
    // Nothing after this line, the tear-down included, may reach the room through it.
    room_ = nullptr;
}

TEST_F(LayerFunctionsTest, ScriptsAreCopiedBackAndMakeTheSharedInstance)
{
    CLayer* layer = Layer_Create(room_, 0, "s", LayerKind_Room);
    const RValue& none = Call("layer_get_script_begin", {LayerRef(layer)});
    // Without a script the answer is the plain number -1 and not a reference, which is why the
    // kind is checked along with the value.
    EXPECT_EQ(none.Kind(), uint32_t{KIND_NUMBER});
    EXPECT_EQ(none.val, -1);
    Call("layer_script_begin", {LayerRef(layer), Num(3)});
    EXPECT_EQ(Real("layer_get_script_begin", {LayerRef(layer)}), 3);
    EXPECT_NE(Layers_EnsureScriptInstance(), nullptr);
    // A string is no script reference. The message separates its parts with "::" and not with the
    // "()" used by most others.
    EXPECT_EQ(Error("layer_script_end", {LayerRef(layer), Str("x")}), "layer_script_end :: invalid script reference");
    Call("layer_shader", {LayerRef(layer), Num(4)});
    EXPECT_EQ(RefType(Call("layer_get_shader", {LayerRef(layer)})), 0x1000008);
    EXPECT_EQ(RefIndex(Call("layer_get_shader", {LayerRef(layer)})), 4);
}

TEST_F(LayerFunctionsTest, MissingLayersWarnOrStaySilentAsEachBuiltinSays)
{
    const RValue missing = Ref(RefType_Layer, 987654);
    // The two depth and visibility getters both warn, but with different words and different
    // results, -1 and 0.
    EXPECT_EQ(Real("layer_get_depth", {missing}), -1);
    EXPECT_TRUE(Warned("layer_get_depth() - layer not found in current room"));
    EXPECT_EQ(Real("layer_get_visible", {missing}), 0);
    EXPECT_TRUE(Warned("layer_get_visible() - could not find specified layer in current room"));
    Call("layer_destroy", {Str("nope")});
    EXPECT_TRUE(Warned("layer_destroy() - layer not found in current room"));
    // Emptied so that the warnings above do not count. The next three calls must leave no trace in
    // the log, although the setter also reports its failure by returning -1.
    RuntimeTest::Logged.clear();
    EXPECT_EQ(Real("layer_get_x", {missing}), 0);
    EXPECT_EQ(Real("layer_get_hspeed", {missing}), 0);
    EXPECT_EQ(Real("layer_x", {missing, Num(4)}), -1);
    EXPECT_EQ(RuntimeTest::Logged, "");
    // A missing layer gives undefined here, not the number that the other getters use.
    EXPECT_EQ(Call("layer_get_flexpanel_node", {Str("ui")}).Kind(), uint32_t{KIND_UNDEFINED});
}

TEST_F(LayerFunctionsTest, LayerDepthMovesTheLayerAndItsInstancesFollowAtTheFlush)
{
    CLayer* a = Layer_Create(room_, 100, "a", LayerKind_Room);
    CLayer* b = Layer_Create(room_, 200, "b", LayerKind_Room);
    CInstance* instance = InstanceAt(0, 0);
    // The new instance already stands on a layer. It is taken off first so that it has one element
    // only, the one on layer a.
    Layer_RemoveInstance(room_, instance);
    Layer_AddInstanceToLayer(room_, a, instance, 0);
    Call("layer_depth", {Str("a"), Num(300)});
    // At 300 the layer passes b at 200 and becomes the last in the list, which is ordered by
    // rising depth.
    EXPECT_EQ(room_->m_pLastLayer, a);
    // The instance has its new depth before the flush. Updating instance depths afterwards must
    // find it already in the right place and leave it on layer a, not move it to a layer made for
    // depth 300.
    EXPECT_EQ(instance->i_depth, 300);
    Layer_UpdateInstanceDepths();
    EXPECT_EQ(instance->m_LayerID, a->m_ID);
    EXPECT_EQ(Real("layer_get_depth", {Str("a")}), 300);
    (void)b;
}

TEST_F(LayerFunctionsTest, SetVisibleOnAUIKindShowsAndHidesItsInstances)
{
    const RValue ui = Call("layer_create", {Num(0), Str("x_gui_layer")});
    CLayer* layer = Layer_FindById(room_, RefIndex(ui));
    CInstance* instance = InstanceAt(0, 0);
    Call("layer_add_instance", {Ref(RefType_Layer, layer->m_ID), Num(instance->m_ID)});
    // Joining a layer of UI kind marks the instance. The visibility calls below then work by
    // deactivating and activating it.
    EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_UI_LAYER, 0u);
    Call("layer_set_visible", {Ref(RefType_Layer, layer->m_ID), Num(0)});
    EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED, 0u);
    Call("layer_set_visible", {Ref(RefType_Layer, layer->m_ID), Num(1)});
    EXPECT_EQ(instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED, 0u);
    // UI-made layers keep offsets of their own here.
    Call("layer_x", {Ref(RefType_Layer, layer->m_ID), Num(12)});
    EXPECT_EQ(Real("layer_get_x", {Ref(RefType_Layer, layer->m_ID)}), 12);
}

// ---- elements of any kind and instances on layers ------------------------------------------------

TEST_F(LayerFunctionsTest, MovesSetTheCollisionSpaceAndQueuedElementsReportTheirPendingBit)
{
    CLayer* room = Layer_Create(room_, 0, "room", LayerKind_Room);
    const int32_t guiId = RefIndex(Call("layer_create", {Num(0), Str("z_gui_gui_layer")}));
    CInstance* instance = InstanceAt(0, 0);
    // layer_element_move takes the id of the element and not that of the instance, so it is looked
    // up first.
    const int32_t element = Layer_FindInstanceElement(room_, instance->m_ID)->m_ID;

    Call("layer_element_move", {Num(element), Ref(RefType_Layer, guiId)});
    // The name holds "_gui_gui_layer", so an instance on this layer carries both marks. Moving it
    // back to an ordinary layer has to clear the two together.
    const uint32_t both = INSTANCE_FLAG_UI_LAYER | INSTANCE_FLAG_GUI_LAYER;
    EXPECT_EQ(instance->m_Instflags & both, both);
    EXPECT_EQ(Real("layer_get_element_layer", {Num(element)}), guiId);
    // The layer comes back as a plain number here, although layer_create hands out a typed
    // reference.
    EXPECT_EQ(Call("layer_get_element_layer", {Num(element)}).Kind(), uint32_t{KIND_NUMBER});
    Call("layer_element_move", {Num(element), LayerRef(room)});
    EXPECT_EQ(instance->m_Instflags & both, 0u);
    RuntimeTest::Logged.clear();
    // Moving an element to the layer it already stands on is accepted without a warning.
    Call("layer_element_move", {Num(element), LayerRef(room)});
    EXPECT_EQ(RuntimeTest::Logged, "");

    const int32_t sprite = Id("layer_sprite_create", {LayerRef(room), Num(0), Num(0), Num(0)});
    EXPECT_EQ(Real("layer_get_element_type", {Num(sprite)}), 4);
    Call("layer_sprite_destroy", {Num(sprite)});
    // A queued element reports its kind with bit 16 added: 65536 + 4 = 65540 for this sprite.
    // After the flush the element is gone and the answer is -1 with a warning.
    EXPECT_EQ(Real("layer_get_element_type", {Num(sprite)}), 65540);
    Layer_RemovePendingElements();
    EXPECT_EQ(Real("layer_get_element_type", {Num(sprite)}), -1);
    EXPECT_TRUE(Warned("layer_get_element_type() - can't find specified element"));
}

TEST_F(LayerFunctionsTest, MovingTheLastInstanceKeepsADynamicLayerButAddingItDeletesIt)
{
    CLayer* named = Layer_Create(room_, 0, "named", LayerKind_Room);
    CInstance* moved = InstanceAt(0, 150);
    // Kept before the move, because afterwards m_LayerID names the new layer. No named layer
    // exists at depth 150, so the instance stands alone on a dynamic one.
    const int32_t firstDynamic = moved->m_LayerID;
    Call("layer_element_move", {Num(Layer_FindInstanceElement(room_, moved->m_ID)->m_ID), LayerRef(named)});
    EXPECT_NE(Layer_FindById(room_, firstDynamic), nullptr);

    CInstance* added = InstanceAt(0, 250);
    const int32_t secondDynamic = added->m_LayerID;
    Call("layer_add_instance", {LayerRef(named), Num(added->m_ID)});
    // Unlike the element move above, adding the instance elsewhere removes the dynamic layer it
    // leaves empty. Looking the layer up by id avoids touching freed memory.
    EXPECT_EQ(Layer_FindById(room_, secondDynamic), nullptr);
    EXPECT_EQ(added->m_LayerID, named->m_ID);

    // Onto the dynamic layer it alone stands on: it stays, and so does the layer.
    CInstance* alone = InstanceAt(0, 350);
    const int32_t own = alone->m_LayerID;
    Call("layer_add_instance", {Ref(RefType_Layer, own), Num(alone->m_ID)});
    // Must stop the test on failure, because the element count is read through the same lookup
    // below.
    ASSERT_NE(Layer_FindById(room_, own), nullptr);
    EXPECT_EQ(alone->m_LayerID, own);
    EXPECT_EQ(Layer_FindById(room_, own)->m_ElementCount, 1);
    EXPECT_EQ(Error("layer_add_instance", {LayerRef(named), Num(123456)}),
              "layer_add_instance() - could not find specified instance");
}

TEST_F(LayerFunctionsTest, AddingAnInstanceToARoomThatIsNotRunningMovesItsElement)
{
    Room_SetTableLength(1);
    auto* other = new CRoom();
    Room_SetEntry(0, other, "rm_other");
    CLayer* from = Layer_CreateDynamic(other, 10);
    CLayer* to = Layer_Create(other, 20, "to", LayerKind_Room);
    // The element is filled in by hand, its id included, because no instance 100777 exists. In a
    // room that is not running, an element knows its instance only by number.
    auto* element = static_cast<CLayerInstanceElement*>(LayerPool_TakeElement(LayerElement_Instance));
    element->m_InstanceID = 100777;
    element->m_ID = Layer_NextElementId();
    Layer_InsertElement(other, from, element, false);
    // The id is saved because the layer itself is deleted by the call under test.
    const int32_t fromId = from->m_ID;

    Call("layer_set_target_room", {Num(0)});
    Call("layer_add_instance", {Str("to"), Num(100777)});
    EXPECT_EQ(Layer_FindById(other, fromId), nullptr); // the emptied dynamic layer went
    // Looked up again by instance id instead of using the old pointer, since the move need not
    // keep the same record.
    CLayerInstanceElement* now = Layer_FindInstanceElement(other, 100777);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->m_pLayer, to);
    EXPECT_EQ(now->m_pInstance, nullptr); // bound when the room starts
    Call("layer_reset_target_room", {});
}

TEST_F(LayerFunctionsTest, HasInstanceFindsChildObjectsAndWarnsForAGoneInstance)
{
    CLayer* layer = Layer_Create(room_, 0, "l", LayerKind_Room);
    // Object 1 is a child of object 0, and the first check below depends on that.
    CInstance* child = InstanceAt(1, 0);
    Call("layer_add_instance", {LayerRef(layer), Num(child->m_ID)});
    EXPECT_EQ(Real("layer_has_instance", {LayerRef(layer), Num(0)}), 1); // parent object
    EXPECT_EQ(Real("layer_has_instance", {LayerRef(layer), Num(2)}), 0);
    EXPECT_EQ(Real("layer_has_instance", {LayerRef(layer), Num(child->m_ID)}), 1);
    // The second argument may be an object index or an instance id. 199999 is taken for an
    // instance id that does not exist, so a warning comes with the 0, while the object index 2
    // simply finds nothing.
    EXPECT_EQ(Real("layer_has_instance", {LayerRef(layer), Num(199999)}), 0);
    EXPECT_TRUE(Warned("layer_has_instance() - could not find specified instance"));

    const int32_t sprite = Id("layer_sprite_create", {LayerRef(layer), Num(0), Num(0), Num(0)});
    const RValue& noone = Call("layer_instance_get_instance", {Num(sprite)});
    EXPECT_EQ(RefType(noone), 0x4000001);
    // An element that holds no instance answers with a typed reference to -4, the value scripts
    // know as noone.
    EXPECT_EQ(RefIndex(noone), -4);
    const int32_t element = Layer_FindInstanceElement(room_, child->m_ID)->m_ID;
    EXPECT_EQ(RefIndex(Call("layer_instance_get_instance", {Num(element)})), child->m_ID);
}

TEST_F(LayerFunctionsTest, DestroyInstancesKeepsSpritesAndDeactivatingTwiceChangesNothing)
{
    CLayer* layer = Layer_Create(room_, 0, "l", LayerKind_Room);
    std::vector<CInstance*> instances;
    for (int i = 0; i < 3; ++i) {
        instances.push_back(InstanceAt(0, 0));
        Call("layer_add_instance", {LayerRef(layer), Num(instances.back()->m_ID)});
    }
    Id("layer_sprite_create", {LayerRef(layer), Num(0), Num(0), Num(0)});

    Call("instance_deactivate_layer", {LayerRef(layer)});
    for (CInstance* i : instances) EXPECT_NE(i->m_Instflags & INSTANCE_FLAG_DEACTIVATED, 0u);
    // Deactivating changes the flags at once and also queues each instance. A second call must
    // queue none again, so the count has to stay the same.
    const int32_t pending = Activation_PendingCount();
    Call("instance_deactivate_layer", {LayerRef(layer)});
    EXPECT_EQ(Activation_PendingCount(), pending);
    Call("instance_activate_layer", {LayerRef(layer)});
    for (CInstance* i : instances) EXPECT_EQ(i->m_Instflags & INSTANCE_FLAG_DEACTIVATED, 0u);

    Call("layer_destroy_instances", {LayerRef(layer)});
    for (CInstance* i : instances) EXPECT_NE(i->m_Instflags & INSTANCE_FLAG_REMOVED, 0u);
    // Emptying the layer of its instances must not delete it. The layer is looked up before its
    // fields are read, since the old pointer would dangle if it had gone.
    ASSERT_NE(Layer_FindById(room_, layer->m_ID), nullptr);
    // Three instance elements are gone and the sprite is the one that is left.
    EXPECT_EQ(layer->m_ElementCount, 1);
    EXPECT_EQ(layer->m_pFirst->m_Kind, LayerElement_Sprite);
}

TEST_F(LayerFunctionsTest, ADestroyEventThatDestroysItsLayerWaitsForTheFlush)
{
    CLayer* layer = Layer_Create(room_, 0, "doomed", LayerKind_Room);
    const int32_t id = layer->m_ID;
    AddEvent(0, EventKind_Destroy, 0, 0);
    int destroyed = 0;
    // The handler destroys the layer while layer_destroy_instances is still going through it.
    // Deleting the layer at once would pull the list away from under that loop.
    Handlers[0] = [&](CInstance*, CInstance*) {
        ++destroyed;
        CallBuiltinByName("layer_destroy", nullptr, {static_cast<double>(id)});
    };
    for (int i = 0; i < 2; ++i) room_->CreateInstanceOnLayer(0, 0, layer, 0);
    std::vector<RValue> args = {Ref(RefType_Layer, id)};
    Call("layer_destroy_instances", std::move(args));
    // The handler refers to local variables of this test and must not be called after they are
    // gone.
    Handlers[0] = nullptr;
    // The first event already asked for the layer to be destroyed, and the second instance still
    // gets its own event.
    EXPECT_EQ(destroyed, 2);
    ASSERT_EQ(Layer_FindById(room_, id), layer);
    EXPECT_EQ(layer->m_ElementCount, 0);
    // Both events asked for the same layer, yet it is queued once. The flush that follows is what
    // deletes it.
    EXPECT_EQ(Layer_PendingLayerDestroyCount(), 1);
    Layer_RemovePendingElements();
    EXPECT_EQ(Layer_FindById(room_, id), nullptr);
}

TEST_F(LayerFunctionsTest, AllElementsLeaveOutDestroyedInstances)
{
    CLayer* layer = Layer_Create(room_, 0, "l", LayerKind_Room);
    CInstance* gone = InstanceAt(0, 0);
    CInstance* kept = InstanceAt(0, 0);
    for (CInstance* i : {gone, kept}) Call("layer_add_instance", {LayerRef(layer), Num(i->m_ID)});
    const int32_t sprite = Id("layer_sprite_create", {LayerRef(layer), Num(0), Num(0), Num(0)});
    // The flag is set by hand so that the element stays on the layer. This is the state between
    // the destruction of an instance and its removal.
    gone->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    const std::vector<int32_t> ids = ArrayRefs(Call("layer_get_all_elements", {LayerRef(layer)}));
    EXPECT_EQ(ids, (std::vector<int32_t>{Layer_FindInstanceElement(room_, kept->m_ID)->m_ID, sprite}));
    // The mark was artificial, so it is taken off before the tear-down deals with the instance.
    gone->m_Instflags &= ~INSTANCE_FLAG_DESTROYED;
}

TEST_F(LayerFunctionsTest, AddingAnInstanceToTheLayerItStandsOnPutsItBackAtTheFront)
{
    CLayer* layer = Layer_Create(room_, 0, "order", LayerKind_Room);
    std::vector<CInstance*> in;
    for (int i = 0; i < 3; ++i) {
        in.push_back(InstanceAt(0, 0));
        Call("layer_add_instance", {LayerRef(layer), Num(in.back()->m_ID)});
    }
    // Turns the listed element ids back into instance ids. The elements are looked up anew on
    // every call, because adding an instance again may give it a different element.
    const auto order = [&] {
        std::vector<int32_t> instances;
        for (int32_t element : ArrayRefs(Call("layer_get_all_elements", {LayerRef(layer)}))) {
            for (CInstance* i : in) {
                if (Layer_FindInstanceElement(room_, i->m_ID)->m_ID == element) instances.push_back(i->m_ID);
            }
        }
        return instances;
    };
    // Each went in at the front.
    EXPECT_EQ(order(), (std::vector<int32_t>{in[2]->m_ID, in[1]->m_ID, in[0]->m_ID}));
    // The one at the back, added again to the layer it is on, leads.
    Call("layer_add_instance", {LayerRef(layer), Num(in[0]->m_ID)});
    EXPECT_EQ(order(), (std::vector<int32_t>{in[0]->m_ID, in[2]->m_ID, in[1]->m_ID}));
    EXPECT_EQ(in[0]->m_LayerID, layer->m_ID);
    // Still three, so the old element was removed and not left beside the new one.
    EXPECT_EQ(layer->m_ElementCount, 3);
}

} // namespace

namespace {

// A visit that sends the layer next in draw order behind the one being
// visited, as a Draw event calling layer_depth might.
struct DepthWalk {
    CRoom* room;
    // Keeps repeats, so comparing its size with that of a set shows whether a layer was visited
    // twice.
    std::vector<int32_t> visited;
};

bool MoveNextBehind(CLayer* layer, void* context)
{
    auto* walk = static_cast<DepthWalk*>(context);
    walk->visited.push_back(layer->m_ID);
    // Drawing goes from the deepest layer to the shallowest, so the next one is the previous in
    // the list. While 40 is visited, the layer at 30 moves to 41. A walk that simply followed the
    // links would go on from 40 to 20 and never draw it.
    if (CLayer* next = layer->m_pPrev) Layer_SetDepth(walk->room, next, layer->m_Depth + 1, false);
    // Gives up after 50 visits, so a walk that keeps meeting the moved layers ends and fails the
    // count instead of running for ever.
    return walk->visited.size() < 50;
}

TEST_F(LayerFunctionsTest, ADrawWalkVisitsEachLayerOnceWhileVisitsMoveLayers)
{
    for (int depth : {10, 20, 30, 40}) Layer_Create(room_, depth, nullptr, LayerKind_Room);
    DepthWalk walk{room_, {}};
    Room_VisitLayersInDrawOrder(room_, MoveNextBehind, &walk);
    // Both sizes are needed: four visits show that the walk neither stopped early nor went on, and
    // four different ids show that no layer took the place of another.
    EXPECT_EQ(walk.visited.size(), 4u);
    EXPECT_EQ(std::set<int32_t>(walk.visited.begin(), walk.visited.end()).size(), 4u);
}

} // namespace
