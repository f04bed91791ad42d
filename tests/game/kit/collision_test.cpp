// instance_place, place_meeting, instance_exists and collision_rectangle
// through the kit's direct
// path answer what the built-ins answer through the registry: the same
// instance or noone (or the same yes or no), children included and self left
// out, at self's own place and elsewhere, and the same error where the
// built-in raises one.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "game/kit/Collision.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

// The direct forms under test, and the same built-ins called as any other.
PlaceBuiltin instance_place;
MeetingBuiltin place_meeting;
ExistsBuiltin instance_exists;
RectangleBuiltin collision_rectangle;
Builtin registry_place{"instance_place"}, registry_meeting{"place_meeting"}, registry_exists{"instance_exists"},
    registry_rectangle{"collision_rectangle"};
Var x{"x"}, y{"y"}, px{"px"}, py{"py"};
Var bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"};

// The raw value, kind and payload, for an exact comparison.
std::string Raw(const Value& v)
{
    return std::to_string(v.Kind()) + ":" + std::to_string(v.v.v64);
}

// Objects 0 (self's), 1, 2 (a child of 1) and 3 (no instances); a 16 x 12
// box sprite with its origin at its centre.
class KitCollisionTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        for (int o = 0; o < 4; ++o) MakeObject(o, o == 2 ? 1 : -1);
        FinishObjects();
        const int32_t sprite = Sprite_AddEmpty("spr_kit_collision_box");
        CSprite* s = Sprite_Get(sprite);
        s->width = 16;
        s->height = 12;
        s->bboxLeft = 0;
        s->bboxTop = 0;
        s->bboxRight = 15;
        s->bboxBottom = 11;
        s->originX = 8;
        s->originY = 6;
        s->SetCollisionKind(SPRITE_COLLISION_ROTATED_BOX);
        Collision_ResetTrees(true);
        self_ = Spawn(0, 100.25f, 100.5f);
        self_->SetSpriteIndex(sprite);
        sprite_ = sprite;
    }

    CInstance* Put(int32_t object, float at_x, float at_y)
    {
        CInstance* i = Spawn(object, at_x, at_y);
        i->SetSpriteIndex(sprite_);
        return i;
    }

    CInstance* self_ = nullptr;
    int32_t sprite_ = -1;
};

TEST_F(KitCollisionTest, PlaceAndMeetingAnswerAsTheBuiltinsAtSelfsPlaceAndElsewhere)
{
    Put(1, 300, 300);            // far from everything
    Put(2, 112, 104);            // a child of 1, overlapping self
    Put(0, 90, 95);              // self's own object, overlapping self
    Put(1, 100.25f + 16, 100);   // just clear of self's right edge
    int found = 0;
    for (int object = 0; object < 4; ++object) {
        const ObjectAsset what{object};
        // Besides whole and half steps, ones no float holds and ones past
        // the floats' range, which the position's narrowing must read as the
        // built-in reads them.
        const double offsets[][2] = {{0, 0},     {1, 0},          {-16, 0},   {0, 200},  {200, 200},
                                     {0.75, -0.5}, {0.1, 1e-9}, {15.9999999, 0}, {1e39, 0}, {0, -1e39}};
        for (const auto& d : offsets) {
            RunUnit(Instance_AsObject(self_), [&] {
                px = Value(x) + Value(d[0]);
                py = Value(y) + Value(d[1]);
                const Value expected = registry_place(px, py, what);
                const Value meets = registry_meeting(px, py, what);
                found += expected.Truth() ? 1 : 0;
                EXPECT_EQ(meets.Truth(), expected.Truth()) << object << " " << d[0] << "," << d[1];
                EXPECT_EQ(Raw(instance_place(px, py, what)), Raw(expected)) << object << " " << d[0] << "," << d[1];
                EXPECT_EQ(Raw(place_meeting(px, py, what)), Raw(meets)) << object << " " << d[0] << "," << d[1];
                if (d[0] == 0 && d[1] == 0) {
                    EXPECT_EQ(Raw(instance_place(x, y, what)), Raw(expected)) << "own place, object " << object;
                    EXPECT_EQ(Raw(place_meeting(x, y, what)), Raw(meets)) << "own place, object " << object;
                }
            });
        }
    }
    EXPECT_GT(found, 3) << "the cases should find instances";
    // The queries leave self where it was.
    EXPECT_EQ(self_->i_x, 100.25f);
    EXPECT_EQ(self_->i_y, 100.5f);
}

// place_meeting given its target as a value answers as the built-in, at
// self's place and elsewhere: an instance's reference and its id as a
// number (met, far off, just clear, self's own, destroyed), an object's
// reference, the special targets, an array of objects, an id with a
// fraction and a text; a text target fails with the built-in's error.
TEST_F(KitCollisionTest, MeetingATargetHeldInAValueAnswersAsTheBuiltin)
{
    CInstance* far = Put(1, 300, 300);
    CInstance* child = Put(2, 112, 104);
    CInstance* clear = Put(1, 100.25f + 16, 100);
    CInstance* gone = Put(1, 101, 101);
    gone->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    auto ref = [](const CInstance* i) {
        Value v;
        BuiltinSupport::SetRef(&v.v, BuiltinSupport::RefType_Instance, i->m_ID);
        return v;
    };
    const Value targets[] = {ref(far),
                             ref(child),
                             ref(clear),
                             ref(self_),
                             ref(gone),
                             Value(static_cast<double>(child->m_ID)),
                             Value(static_cast<double>(clear->m_ID)),
                             Value(child->m_ID + 0.75),
                             Value(ObjectAsset{1}),
                             Value(ObjectAsset{3}),
                             Value(1.0),
                             Value(-1.0),
                             Value(-2.0),
                             Value(-3.0),
                             Value(-4.0),
                             Array(Value(3.0), Value(ObjectAsset{2}))};
    const double offsets[][2] = {{0, 0}, {1, 0}, {-16, 0}, {0.75, -0.5}, {15.9999999, 0}, {200, 200}, {1e39, 0}};
    int met = 0;
    for (size_t t = 0; t < std::size(targets); ++t) {
        for (const auto& d : offsets) {
            RunUnit(Instance_AsObject(self_), [&] {
                px = Value(x) + Value(d[0]);
                py = Value(y) + Value(d[1]);
                const Value expected = registry_meeting(px, py, targets[t]);
                met += expected.Truth() ? 1 : 0;
                EXPECT_EQ(Raw(place_meeting(px, py, targets[t])), Raw(expected)) << t << " " << d[0] << "," << d[1];
                if (d[0] == 0 && d[1] == 0) {
                    EXPECT_EQ(Raw(place_meeting(x, y, targets[t])), Raw(expected)) << "own place, target " << t;
                }
            });
        }
    }
    EXPECT_GT(met, 5) << "the cases should meet instances";
    EXPECT_EQ(self_->i_x, 100.25f);
    auto text = [] { place_meeting(x, y, "obj"_s); };
    auto registry_text = [] { registry_meeting(x, y, "obj"_s); };
    const std::string error = ErrorOf(Instance_AsObject(self_), registry_text);
    EXPECT_NE(error, "<not thrown>");
    EXPECT_EQ(ErrorOf(Instance_AsObject(self_), text), error);
}

// A rectangle finds what the built-in finds: the same instance or noone, of
// the object or a child, self left out or not, precise or not, with corners
// in either order and ones no float holds exactly.
TEST_F(KitCollisionTest, RectangleAnswersAsTheBuiltin)
{
    Put(1, 300, 300);
    Put(2, 112, 104);
    Put(1, 140, 100);
    const double boxes[][4] = {
        {90, 90, 110, 110},   {130, 90, 150, 110},        {150, 110, 130, 90},    {0, 0, 10, 10},
        {92.25, 94.5, 92.25, 94.5}, {116.1, 98, 131.9, 99}, {1e39, 0, -1e39, 1000},
    };
    int found = 0;
    for (int object = 0; object < 4; ++object) {
        for (const auto& b : boxes) {
            for (const bool precise : {false, true}) {
                for (const bool notme : {false, true}) {
                    RunUnit(Instance_AsObject(self_), [&] {
                        const Value expected = registry_rectangle(b[0], b[1], b[2], b[3], ObjectAsset{object},
                                                                  precise, notme);
                        found += expected.Truth() ? 1 : 0;
                        EXPECT_EQ(Raw(collision_rectangle(b[0], b[1], b[2], b[3], ObjectAsset{object}, precise,
                                                          notme)),
                                  Raw(expected))
                            << object << " " << b[0] << "," << b[1] << " " << precise << notme;
                    });
                }
            }
        }
    }
    EXPECT_GT(found, 8) << "the cases should find instances";
}

TEST_F(KitCollisionTest, ExistsAnswersAsTheBuiltinAndBadCallsFailAsItDoes)
{
    CInstance* child = Put(2, 10, 10);
    for (int pass = 0; pass < 2; ++pass) {
        for (int object = 0; object < 5; ++object) {
            RunUnit(Instance_AsObject(self_), [&] {
                EXPECT_EQ(Raw(instance_exists(ObjectAsset{object})), Raw(registry_exists(ObjectAsset{object})))
                    << "object " << object << " pass " << pass;
            });
        }
        child->Deactivate();
    }
    // Each of an object's listed instances (its own and its child's) in turn
    // not counted, whichever the list puts first: removed, deactivated,
    // waiting for an object change or destroyed.
    child->Activate();
    CInstance* own = Put(1, 40, 40);
    for (CInstance* held : {child, own}) {
        for (const uint32_t flag : {INSTANCE_FLAG_REMOVED, INSTANCE_FLAG_DEACTIVATED, INSTANCE_FLAG_OBJECT_CHANGE,
                                    INSTANCE_FLAG_DESTROYED}) {
            held->m_Instflags |= flag;
            for (int object = 0; object < 4; ++object) {
                RunUnit(Instance_AsObject(self_), [&] {
                    EXPECT_EQ(Raw(instance_exists(ObjectAsset{object})), Raw(registry_exists(ObjectAsset{object})))
                        << "object " << object << " flag " << flag;
                });
            }
            held->m_Instflags &= ~flag;
        }
    }
    // A position that is no number, and a struct as self, reach the
    // built-in and its error.
    auto place_text = [] { instance_place("left"_s, y, ObjectAsset{1}); };
    auto registry_text = [] { registry_place("left"_s, y, ObjectAsset{1}); };
    EXPECT_EQ(ErrorOf(Instance_AsObject(self_), place_text), ErrorOf(Instance_AsObject(self_), registry_text));
    auto meeting_text = [] { place_meeting("left"_s, y, ObjectAsset{1}); };
    auto registry_meeting_text = [] { registry_meeting("left"_s, y, ObjectAsset{1}); };
    EXPECT_EQ(ErrorOf(Instance_AsObject(self_), meeting_text),
              ErrorOf(Instance_AsObject(self_), registry_meeting_text));
    const Value holder = Struct({});
    auto place_here = [] { instance_place(x, y, ObjectAsset{1}); };
    auto registry_here = [] { registry_place(x, y, ObjectAsset{1}); };
    const std::string error = ErrorOf(holder.v.pObj, registry_here);
    EXPECT_NE(error, "<not thrown>");
    EXPECT_EQ(ErrorOf(holder.v.pObj, place_here), error);
    auto meeting_here = [] { place_meeting(x, y, ObjectAsset{1}); };
    auto registry_meeting_here = [] { registry_meeting(x, y, ObjectAsset{1}); };
    const std::string meeting_error = ErrorOf(holder.v.pObj, registry_meeting_here);
    EXPECT_NE(meeting_error, "<not thrown>");
    EXPECT_EQ(ErrorOf(holder.v.pObj, meeting_here), meeting_error);
}

// A box slot's value judged by id answers as the built-in: ids as refs and
// numbers, live, deactivated and destroyed, noone; the values it leaves to
// the built-in (self, an object index, a text) are not judged.
// instance_place over an array of targets answers as the built-in: the
// first target in the array's order that meets self decides which instance
// is found, whichever lies nearer; instance ids and numbers count as the
// built-in reads them; arrays it must leave to the built-in (self or other
// among the targets, an empty array, no array, positions that are no
// numbers, more targets than it holds) are not judged.
// Objects without listed instances, of their own or a child's, are told
// apart from those with one, and anything that is not an object index is
// not judged.
TEST_F(KitCollisionTest, NoneListedOnlyForObjectsWithoutInstances)
{
    // Object 0 holds self; 1 and 2 start empty, 3 stays empty.
    EXPECT_TRUE(NoneListed(Array(Value(3.0))));
    EXPECT_TRUE(NoneListed(Array(Value(1.0), Value(2.0), Value(3.0), Value(77.0))));
    EXPECT_FALSE(NoneListed(Array(Value(3.0), Value(0.0))));
    EXPECT_FALSE(NoneListed(Array()));
    EXPECT_FALSE(NoneListed(Value(3.0)));
    EXPECT_FALSE(NoneListed(Array(Value(-3.0))));
    EXPECT_FALSE(NoneListed(Array(Value(static_cast<double>(self_->m_ID)))));
    // A child's instance is listed under its parent.
    Put(2, 10, 10);
    EXPECT_FALSE(NoneListed(Array(Value(1.0))));
    EXPECT_FALSE(NoneListed(Array(Value(2.0))));
}

// self_bbox gives the four edges the built-in variables read, with the box
// out of date after a move, a flip or a turn (the reads bring it up to date),
// and on a struct as self, whose members of those names it reads.
TEST_F(KitCollisionTest, SelfBoxReadsAsTheFourEdgeVariables)
{
    struct Change {
        const char* what;
        void (*apply)(CInstance*);
    };
    const Change changes[] = {
        {"as it stands", [](CInstance*) {}},
        {"moved", [](CInstance* i) { i->SetPosition(37.75f, -12.5f); }},
        {"flipped and stretched", [](CInstance* i) { i->SetImageXScale(-2.5f); }},
        {"turned", [](CInstance* i) { i->SetImageAngle(30); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(self_);
        RunUnit(Instance_AsObject(self_), [&] {
            const SelfBox box = self_bbox();
            EXPECT_EQ(box.left, Value(bbox_left).Real());
            EXPECT_EQ(box.top, Value(bbox_top).Real());
            EXPECT_EQ(box.right, Value(bbox_right).Real());
            EXPECT_EQ(box.bottom, Value(bbox_bottom).Real());
        });
    }
    const Value plain = Struct({{bbox_left, 1.5}, {bbox_top, 2.5}, {bbox_right, 3.5}, {bbox_bottom, 4.5}});
    RunUnit(plain.v.pObj, [&] {
        const SelfBox box = self_bbox();
        EXPECT_EQ(box.left, 1.5);
        EXPECT_EQ(box.top, 2.5);
        EXPECT_EQ(box.right, 3.5);
        EXPECT_EQ(box.bottom, 4.5);
    });
}

} // namespace
