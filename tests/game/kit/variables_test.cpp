// Variables through the kit: self's by slot, built-ins through their getters
// and setters, globals, other targets (the first live instance of an object
// or of a child), array elements, and the errors of each.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Function/Array_Functions.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "game/kit/DeltaTime.h"
#include "game/kit/FirstInstance.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Var hspd{"hspd"};
Var vspd{"vspd"};
Var label{"label"};
Var owner{"owner"};
Var cam_h{"cam_h"};
Var list{"list"};
Var x{"x"};
Var y{"y"};
Var image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, object_index{"object_index"};
Var alarm{"alarm"};
Var instance_count{"instance_count"};
Var xprevious{"xprevious"}, yprevious{"yprevious"};
Var sprite_index{"sprite_index"}, image_angle{"image_angle"}, image_blend{"image_blend"},
    sprite_width{"sprite_width"}, bbox_left{"bbox_left"}, image_number{"image_number"};
GlobalVar tune{"tune"};
GlobalVar best_time{"best_time"};
GlobalVar delta_time{"delta_time"};
Var spawn_copter{"spawn_copter"};

class KitVariablesTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        MakeObject(9);
        MakeObject(10, 9); // a child of object 9
        FinishObjects();
        player_ = Spawn(0, 16, 32);
    }

    ZQObjectBase* Player() { return Instance_AsObject(player_); }

    // The player's read of a built-in gives what the registry's getter
    // gives, kind and payload.
    void ExpectGettersRead(const Var& variable)
    {
        RunUnit(Player(), [&] {
            const Value read = variable;
            Value expected;
            GetBuiltinVariable(player_, variable.slot(), ARRAY_INDEX_WHOLE_VALUE, &expected.v);
            EXPECT_EQ(read.Kind(), expected.Kind());
            EXPECT_EQ(std::memcmp(&read.v.val, &expected.v.val, sizeof(double)), 0);
        });
    }

    CInstance* player_ = nullptr;
};

TEST_F(KitVariablesTest, DeclarationsAreBoundToTheSlotsOfTheirNamesByTheLookupPass)
{
    EXPECT_GE(hspd.slot(), VariableSlot_FirstScript);
    EXPECT_EQ(hspd.slot(), Code_Variable_FindAny("hspd"));
    EXPECT_NE(hspd.slot(), vspd.slot());
    EXPECT_EQ(x.slot(), Variable_BuiltIn_Find("x")) << "a built-in's name binds to the built-in's slot";
    EXPECT_EQ(tune.slot(), Code_Variable_FindAny("tune"));
}

TEST_F(KitVariablesTest, SelfVariablesAreReadWrittenAndModifiedInPlace)
{
    RunUnit(Player(), [] {
        hspd = 4;
        vspd = hspd;
        vspd += 1.5;
        hspd -= 1;
        hspd *= 2;
        ++hspd;
        label = "dash"_s;
        label += "ing"_s;
    });
    EXPECT_EQ(Player()->FindSlot(hspd.slot())->val, 7.0);
    EXPECT_EQ(Player()->FindSlot(vspd.slot())->val, 5.5);
    RunUnit(Player(), [] {
        EXPECT_TRUE(hspd > vspd);
        EXPECT_STREQ(Value(label).Text(), "dashing");
        const Value old = hspd--;
        EXPECT_EQ(old.Real(), 7.0);
        EXPECT_EQ(Value(hspd).Real(), 6.0);
    });
}

TEST_F(KitVariablesTest, BuiltinInstanceVariablesGoThroughTheirGetterAndSetter)
{
    RunUnit(Player(), [] {
        EXPECT_EQ(Value(x).Real(), 16.0);
        x = 40;
        x += 2;
        image_xscale = -1;
    });
    EXPECT_FLOAT_EQ(player_->i_x, 42.0f);
    EXPECT_FLOAT_EQ(player_->i_imagescalex, -1.0f);
    EXPECT_EQ(ErrorOf(Player(), [] { instance_count = 3; }), "unable to set built in variable instance_count\n");
}

// Each built-in an instance reads, per-instance or global, the position
// among them, gives what the registry's getter gives, kind and payload.
TEST_F(KitVariablesTest, EveryBuiltinReadOfAnInstanceIsItsGettersRead)
{
    player_->SetPosition(12.25f, -3.5f);
    player_->SetImageAngle(30.0f);
    player_->i_imagescalex = -2.0f;
    const Var* reads[] = {&x,           &y,            &image_xscale, &instance_count, &sprite_index,
                          &image_angle, &image_blend,  &sprite_width, &bbox_left,      &image_number};
    for (const Var* variable : reads) {
        SCOPED_TRACE(variable->name());
        ExpectGettersRead(*variable);
    }
}

// A self read of a built-in the kit reads in place (x, y, the image's
// scales and angle, object_index) is the general read's, bit for bit and
// error for error, whoever self is and however the slot's entry is bound:
// an instance moved, scaled and turned between reads (negative, zero and
// fractional scales, angles past a turn, values a float cannot hold), an
// instance of another object, a struct running as self with or without
// members of those names and with an instance as other, and the entries
// without a getter or read-only.
TEST_F(KitVariablesTest, SelfReadsOfInPlaceBuiltinsAreTheGeneralReads)
{
    Value pad, bare;
    RunUnit(Player(), [&] {
        pad = Struct({{x, "left"_s}, {y, 2.5}, {image_xscale, -1}, {image_angle, "up"_s}, {object_index, 3}});
        bare = Struct({});
    });
    CInstance* const child = Spawn(10, 4, 5);
    const Var* const variables[] = {&x, &y, &image_xscale, &image_yscale, &image_angle, &object_index};
    std::vector<BuiltinVariable*> entries;
    std::vector<BuiltinVariable> saved;
    for (const Var* variable : variables) {
        entries.push_back(&builtin_registry::Table[variable->slot()]);
        saved.push_back(*entries.back());
    }
    const auto restore = [&] {
        for (std::size_t i = 0; i < entries.size(); ++i) *entries[i] = saved[i];
    };
    const auto look = [&](float px, float py, float sx, float sy, float angle) {
        player_->SetPosition(px, py);
        player_->SetImageXScale(sx);
        player_->SetImageYScale(sy);
        player_->SetImageAngle(angle);
    };
    struct Case {
        const char* name;
        std::function<ZQObjectBase*()> arrange;
        ZQObjectBase* other = nullptr;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"instance", [&] { look(12.25f, -3.5f, 1.0f, 1.0f, 0.0f); return Player(); }},
        {"instance moved, mirrored", [&] { look(-0.0f, 0.1f, -1.0f, -0.5f, 90.0f); return Player(); }},
        {"instance flattened, past a turn", [&] { look(1.0f, 2.0f, 0.0f, -0.0f, 725.5f); return Player(); }},
        {"instance fractional, turned back", [&] { look(1.0f, 2.0f, 0.3f, 2.75f, -400.125f); return Player(); }},
        {"instance far", [&] { look(3.0e38f, nan, 3.0e38f, -1.0e-40f, 1.0e30f); return Player(); }},
        {"instance of another object", [&] { return Instance_AsObject(child); }},
        {"instance with another as other", [&] { return Instance_AsObject(child); }, Player()},
        {"struct with the members", [&] { return pad.v.pObj; }},
        {"struct without", [&] { return bare.v.pObj; }},
        {"struct with an instance as other", [&] { return bare.v.pObj; }, Player()},
        {"no getters",
         [&] {
             for (BuiltinVariable* entry : entries) entry->getter = nullptr;
             return Player();
         }},
        {"read-only",
         [&] {
             for (BuiltinVariable* entry : entries) entry->canSet = false;
             return Player();
         }},
    };
    // What a read gives: its kind and payload's bits, or its error.
    const auto outcome = [&](ZQObjectBase* self, ZQObjectBase* other, const std::function<Value()>& read) {
        std::string seen, error = "<not thrown>";
        try {
            RunUnit(
                self,
                [&] {
                    const Value value = read();
                    char bits[64];
                    std::snprintf(bits, sizeof bits, "kind %d payload %016llx", static_cast<int>(value.Kind()),
                                  static_cast<unsigned long long>(value.v.v64));
                    seen = bits;
                },
                other);
        } catch (const ZQQVLException& e) {
            error = e.Message();
        }
        return seen + " / " + error;
    };
    for (const Case& c : cases) {
        for (const Var* variable : variables) {
            SCOPED_TRACE(std::string(c.name) + " " + variable->name());
            ZQObjectBase* self = c.arrange();
            const std::string general =
                outcome(self, c.other, [&] { return detail::ReadSelfSlow(variable->ref()); });
            EXPECT_EQ(outcome(self, c.other, [&] { return variable->get(); }), general);
            restore();
        }
    }
}

// x and y are read, set and changed in place: each read, and each store or
// change of every kind of right-hand value, gives what the registry's getter,
// the operator and the setter give (the float widened, the operator's result
// or its error, narrowed back, the other axis kept), bit for bit.
TEST_F(KitVariablesTest, ThePositionIsReadAndChangedAsItsGetterAndSetterMakeIt)
{
    CInstance* peer = Spawn(0, 0, 0);
    const float inf = std::numeric_limits<float>::infinity();
    const float starts[] = {16.0f, 0.1f, -0.0f, 16777216.0f, 3.0e38f, -inf, std::nanf("")};
    struct Change {
        const char* name;
        std::function<void(const Var&, const Value&)> kit;
        RValue& (*op)(RValue&, const RValue&);
    };
    const Change changes[] = {
        {"+=", [](const Var& v, const Value& r) { v += r; }, &RValue_AddAssign},
        {"-=", [](const Var& v, const Value& r) { v -= r; }, &RValue_SubAssign},
        {"*=", [](const Var& v, const Value& r) { v *= r; }, &RValue_MulAssign},
        {"/=", [](const Var& v, const Value& r) { v /= r; }, &RValue_DivAssign},
        {"=", [](const Var& v, const Value& r) { v = r; }, nullptr},
    };
    const Value rights[] = {Value(0.3), Value(-1e-9), Value(0), Value(1e39), Value(true), integer(3), "2"_s, Value()};
    const auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    for (const Var* axis : {&x, &y}) {
        for (const float start : starts) {
            for (const Change& change : changes) {
                for (const Value& right : rights) {
                    SCOPED_TRACE(std::string(axis->name()) + " from " + std::to_string(start) + " " + change.name +
                                 " " + std::to_string(right.Kind()));
                    // The other axis elsewhere, so that a change of one that
                    // moved the other would show.
                    const float ax = axis == &x ? start : 5.5f, ay = axis == &x ? 5.5f : start;
                    player_->SetPosition(ax, ay);
                    peer->SetPosition(ax, ay);
                    const std::string error = ErrorOf(Player(), [&] { change.kit(*axis, right); });
                    const std::string expected = ErrorOf(Instance_AsObject(peer), [&] {
                        if (change.op == nullptr) {
                            SetBuiltinVariable(peer, axis->slot(), ARRAY_INDEX_WHOLE_VALUE, &right.v);
                            return;
                        }
                        Value value;
                        GetBuiltinVariable(peer, axis->slot(), ARRAY_INDEX_WHOLE_VALUE, &value.v);
                        change.op(value.v, right.v);
                        SetBuiltinVariable(peer, axis->slot(), ARRAY_INDEX_WHOLE_VALUE, &value.v);
                    });
                    EXPECT_EQ(error, expected);
                    EXPECT_EQ(bits(player_->i_x), bits(peer->i_x));
                    EXPECT_EQ(bits(player_->i_y), bits(peer->i_y));
                    ExpectGettersRead(*axis);
                }
            }
        }
    }
}

// A self write of the image's scales and angle, of the previous place or of
// the sprite is the engine's write, bit for bit and error for error: each
// kind of value (numbers a float cannot hold, NaN, which the angle refuses,
// the value already there, sprites that are there and none, a sprite that
// is not there, a reference of another kind, and the kinds the setters
// convert or refuse) over an instance's fields and flags, the entries
// read-only, and a struct running as self, which keeps a member of that name.
TEST_F(KitVariablesTest, SelfWritesOfTheImageThePreviousPlaceAndTheSpriteAreTheEnginesWrites)
{
    CInstance* peer = Spawn(0, 0, 0);
    const int32_t worn = Sprite_AddEmpty("spr_kit_worn"), spare = Sprite_AddEmpty("spr_kit_spare");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Value> numbers = {Value(0.3),  Value(-0.0), Value(30),  Value(725.5), Value(1e39),
                                        Value(-1e-40), Value(nan), Value(true), integer(3),  "2"_s,
                                        "up"_s,      SpriteAsset{spare},      Value()};
    const std::vector<Value> sprites = {SpriteAsset{worn},  SpriteAsset{spare}, SpriteAsset{-1},
                                        SpriteAsset{9999},  Value(double(spare)), integer(worn),
                                        ObjectAsset{0},     "1"_s,              Value(1e39), Value()};
    const struct {
        const Var* variable;
        const std::vector<Value>& values;
    } cases[] = {{&image_angle, numbers}, {&image_xscale, numbers}, {&image_yscale, numbers},
                 {&xprevious, numbers},   {&yprevious, numbers},    {&sprite_index, sprites}};
    const auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    // Both instances turned, scaled, placed and dressed alike, their boxes
    // up to date.
    const auto arrange = [&] {
        for (CInstance* i : {player_, peer}) {
            i->SetImageAngle(30.0f);
            i->SetImageXScale(-2.0f);
            i->SetImageYScale(0.5f);
            i->i_xprevious = 7.25f;
            i->i_yprevious = -1.0f;
            i->SetSpriteIndex(worn);
            i->ComputeBoundingBox(true);
        }
    };
    const auto fields = [&](const CInstance* i) {
        return std::to_string(bits(i->i_imageangle)) + " " + std::to_string(bits(i->i_imagescalex)) + " " +
               std::to_string(bits(i->i_imagescaley)) + " " + std::to_string(bits(i->i_xprevious)) + " " +
               std::to_string(bits(i->i_yprevious)) + " sprite " + std::to_string(i->i_spriteindex) + " flags " +
               std::to_string(i->m_Instflags);
    };
    for (const bool readOnly : {false, true}) {
        for (const auto& c : cases) {
            BuiltinVariable& entry = builtin_registry::Table[c.variable->slot()];
            const BuiltinVariable saved = entry;
            ASSERT_NE(entry.setter, nullptr) << c.variable->name();
            if (readOnly) entry.canSet = false;
            for (const Value& value : c.values) {
                SCOPED_TRACE(std::string(c.variable->name()) + (readOnly ? " read-only" : "") + " kind " +
                             std::to_string(value.Kind()) + " payload " + std::to_string(value.v.v64));
                arrange();
                const std::string error = ErrorOf(Player(), [&] { c.variable->set(value); });
                const std::string expected = ErrorOf(Instance_AsObject(peer), [&] {
                    SetObjectVariable(Instance_AsObject(peer), c.variable->slot(), ARRAY_INDEX_WHOLE_VALUE, &value.v);
                });
                EXPECT_EQ(error, expected);
                EXPECT_EQ(fields(player_), fields(peer));
            }
            entry = saved;
        }
    }
    // A struct as self keeps the value as a member of its own.
    Value pad;
    RunUnit(Player(), [&] { pad = Struct({}); });
    RunUnit(pad.v.pObj, [&] {
        for (const auto& c : cases) *c.variable = 0.5;
    });
    for (const auto& c : cases) EXPECT_EQ(pad.v.pObj->FindSlot(c.variable->slot())->val, 0.5) << c.variable->name();
    EXPECT_EQ(player_->i_imageangle, 30.0f);
}

TEST_F(KitVariablesTest, ReadingAVariableThatHoldsNothingIsAnErrorNamingIt)
{
    EXPECT_EQ(ErrorOf(Player(), [] { Value v = hspd; }), "Variable obj0.hspd(" + std::to_string(hspd.slot()) +
                                                             ", -2147483648) not set before reading it.");
    EXPECT_EQ(ErrorOf(Player(), [] { vspd += 1; }), "Variable obj0.vspd(" + std::to_string(vspd.slot()) +
                                                        ", -2147483648) not set before reading it.");
    EXPECT_EQ(ErrorOf(Player(), [] { Value v = best_time; }),
              "global variable name 'best_time' index (-2147483648) not set before reading it.");
}

TEST_F(KitVariablesTest, GlobalsAndTheirMembers)
{
    RunUnit(Player(), [] {
        tune = Struct({{spawn_copter, 1}});
        best_time = 10;
        best_time += 5;
        EXPECT_TRUE(tune[spawn_copter] > 0);
        tune[spawn_copter] = 0;
        global[hspd] = 3; // a global named by an instance variable's declaration
    });
    RunUnit(Player(), [] {
        EXPECT_EQ(Value(best_time).Real(), 15.0);
        EXPECT_EQ(Value(tune[spawn_copter]).Real(), 0.0);
        EXPECT_EQ(Value(global[hspd]).Real(), 3.0);
    });
}

// A global built-in's read is its getter's, all sixteen bytes: the kit
// stores a number's flags and kind words again as one. delta_time read
// where the main loop keeps it gives the same bytes, whatever the frame took.
TEST_F(KitVariablesTest, AGlobalBuiltinReadIsItsGettersReadBitForBit)
{
    const int32_t keptRate = MainLoop_GetFPS();
    const int64_t kept = MainLoop_GetDeltaTime();
    for (const int64_t micros : {int64_t{0}, int64_t{16667}, int64_t{-3}, (int64_t{1} << 53) + 1}) {
        MainLoop_SetFrameRates(60, micros);
        RunUnit(Player(), [micros] {
            ASSERT_GE(delta_time.slot(), 0);
            const Value read = delta_time;
            RValue expected;
            expected.flags = 0;
            expected.SetUnset();
            GetBuiltinVariable(Object_AsInstance(GlobalObject), delta_time.slot(), ARRAY_INDEX_WHOLE_VALUE, &expected);
            EXPECT_EQ(read.Kind(), KIND_NUMBER);
            EXPECT_EQ(std::memcmp(&read.v, &expected, sizeof(RValue)), 0) << micros;
            const Value direct = DeltaTimeVar{};
            EXPECT_EQ(std::memcmp(&direct.v, &expected, sizeof(RValue)), 0) << micros;
        });
    }
    MainLoop_SetFrameRates(keptRate, kept);
}

TEST_F(KitVariablesTest, AFunctionNamedAtRunTimeIsUndefinedWhereNoScriptFunctionIsBound)
{
    // The bound case is the game's: its script files bind the functions.
    RunUnit(Player(), [] {
        best_time = 12;
        tune = Struct({});
        // A global holding a number or a struct, a name no variable has, a
        // built-in's name and a name that is not text: undefined, no error.
        EXPECT_TRUE(function_named("best_time"_s).IsUndefined());
        EXPECT_TRUE(function_named("tune"_s).IsUndefined());
        EXPECT_TRUE(function_named("no_variable_is_named_so"_s).IsUndefined());
        EXPECT_TRUE(function_named("room"_s).IsUndefined());
        EXPECT_TRUE(function_named(Value(3)).IsUndefined());
    });
}

TEST_F(KitVariablesTest, AnotherObjectsVariableIsThatOfItsFirstLiveInstanceOrAChilds)
{
    // Object 9 has no instance of its own, only one of its child object 10.
    CInstance* manager = Spawn(10);
    RunUnit(Instance_AsObject(manager), [] { cam_h = 144; });
    RunUnit(Player(), [] {
        vspd = Value(ObjectAsset{9})[cam_h];
        Value(ObjectAsset{9})[cam_h] += 72;
    });
    EXPECT_EQ(Player()->FindSlot(vspd.slot())->val, 144.0);
    EXPECT_EQ(Instance_AsObject(manager)->FindSlot(cam_h.slot())->val, 216.0);

    manager->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    EXPECT_EQ(ErrorOf(Player(), [] { vspd = Value(ObjectAsset{9})[cam_h]; }),
              "Unable to find any instance for object index '9' name 'obj9'");
}

// x and y of an object are its first live instance's (or a child's), bit for
// bit as the engine's read by target gives them, a position no double
// rounding would keep included; with none live the read fails as that read
// fails.
TEST_F(KitVariablesTest, AnObjectsPositionIsThatOfItsFirstLiveInstanceAsTheEngineReadsIt)
{
    CInstance* manager = Spawn(10, 12.375f, 0.1f);
    const auto engineRead = [](const Var& axis) {
        const Value object = ObjectAsset{9};
        Value out;
        EXPECT_TRUE(GetVariable(&object.v, axis.slot(), ARRAY_INDEX_WHOLE_VALUE, &out.v, false, false));
        return out;
    };
    const Value ex = engineRead(x), ey = engineRead(y);
    Value kx, ky;
    RunUnit(Player(), [&] {
        kx = Value(ObjectAsset{9})[x];
        ky = Value(ObjectAsset{9})[y];
    });
    EXPECT_EQ(0, std::memcmp(&kx.v, &ex.v, sizeof(RValue)));
    EXPECT_EQ(0, std::memcmp(&ky.v, &ey.v, sizeof(RValue)));
    EXPECT_EQ(ky.Real(), static_cast<double>(0.1f));

    manager->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    EXPECT_EQ(ErrorOf(Player(), [] { vspd = Value(ObjectAsset{9})[x]; }),
              "Unable to find any instance for object index '9' name 'obj9'");
}

// A write to an object's variable reaches each of its live instances (and
// its children's), one or several, as the engine's write by target does;
// with none live it fails as that write fails. In turn: object 9's one
// instance gone, then two more live beside it, then object 0's one, the
// player, live.
TEST_F(KitVariablesTest, AWriteToAnObjectReachesEachLiveInstanceAsTheEnginesWriteDoes)
{
    CInstance* gone = Spawn(10, 1, 2);
    gone->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    const auto write = [&](int32_t object) {
        return ErrorOf(Player(), [&] {
            Value(ObjectAsset{object})[cam_h] = 216;
            Value(ObjectAsset{object})[x] = 40;
        });
    };
    EXPECT_EQ(write(9), "Unable to find any instance for object index '9' name 'obj9'");
    EXPECT_EQ(Instance_AsObject(gone)->FindSlot(cam_h.slot()), nullptr);
    EXPECT_EQ(gone->i_x, 1.0f);

    CInstance* live[] = {Spawn(10, 3, 4), Spawn(10, 5, 6)};
    EXPECT_EQ(write(9), "<not thrown>");
    EXPECT_EQ(write(0), "<not thrown>");
    for (CInstance* instance : {live[0], live[1], player_}) {
        EXPECT_EQ(Instance_AsObject(instance)->FindSlot(cam_h.slot())->val, 216.0);
        EXPECT_EQ(instance->i_x, 40.0f) << "a built-in through its setter";
    }
    EXPECT_EQ(Instance_AsObject(gone)->FindSlot(cam_h.slot()), nullptr);
}

// A write to the variable of an object with one live instance stores what
// the engine's write by target stores, kind and payload, for every kind of
// value; a variable the instance lacks is made, and once a second instance
// lives the write reaches both.
TEST_F(KitVariablesTest, AWriteToAnObjectOfOneInstanceStoresAsTheEnginesWrite)
{
    CInstance* only = Spawn(10, 3, 4);
    ZQObjectBase* held = Instance_AsObject(only);
    RunUnit(held, [] { cam_h = 144; });
    const Value object = ObjectAsset{9};
    const Value values[] = {Value(216.0), integer(3), Value::String("wide"), Array(1, 2), Value(), Value(true),
                            object};
    for (const Value& value : values) {
        ASSERT_TRUE(SetVariableById(&object.v, cam_h.slot(), ARRAY_INDEX_WHOLE_VALUE, &value.v));
        const RValue engines = *held->FindSlot(cam_h.slot());
        RunUnit(held, [] { cam_h = 0; });
        RunUnit(Player(), [&] { object[cam_h] = value; });
        const RValue& ours = *held->FindSlot(cam_h.slot());
        EXPECT_EQ(ours.Kind(), engines.Kind()) << &value - values;
        EXPECT_EQ(ours.v64, engines.v64) << &value - values;
    }
    RunUnit(Player(), [&] { object[hspd] = 5; });
    ASSERT_NE(held->FindSlot(hspd.slot()), nullptr);
    EXPECT_EQ(held->FindSlot(hspd.slot())->val, 5.0);

    CInstance* second = Spawn(10, 5, 6);
    RunUnit(Player(), [&] { object[cam_h] = 72; });
    EXPECT_EQ(held->FindSlot(cam_h.slot())->val, 72.0);
    ASSERT_NE(Instance_AsObject(second)->FindSlot(cam_h.slot()), nullptr);
    EXPECT_EQ(Instance_AsObject(second)->FindSlot(cam_h.slot())->val, 72.0);
}

// x and y of an instance named by its id (a ref, an integer, a number) are
// written as the engine's write by id writes them: the same bits, the box
// moved, and the same error for an id that names no present instance.
TEST_F(KitVariablesTest, ThePositionOfAnInstanceNamedByItsIdIsTheEnginesWriteById)
{
    CInstance* box = Spawn(0, 7, 8);
    CInstance* peer = Spawn(0, 7, 8);
    const auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    const Value rights[] = {Value(0.3), Value(1e39), Value(true), integer(3), "2"_s, Value()};
    for (const bool gone : {false, true}) {
        for (const int form : {0, 1, 2}) {
            for (const Var* axis : {&x, &y}) {
                for (const Value& right : rights) {
                    SCOPED_TRACE(std::string(axis->name()) + (gone ? " gone" : "") + " form " + std::to_string(form) +
                                 " kind " + std::to_string(right.Kind()));
                    box->SetPosition(7, 8);
                    peer->SetPosition(7, 8);
                    if (gone) box->m_Instflags |= INSTANCE_FLAG_DESTROYED;
                    if (gone) peer->m_Instflags |= INSTANCE_FLAG_DESTROYED;
                    const auto named = [&](CInstance* instance) {
                        const int32_t id = instance->m_ID;
                        return form == 0 ? instance_ref(id) : form == 1 ? integer(id) : Value(double(id));
                    };
                    const std::string error = ErrorOf(Player(), [&] { named(box)[*axis] = right; });
                    const std::string expected = ErrorOf(Player(), [&] {
                        const Value target = named(peer);
                        if (!SetVariableById(&target.v, axis->slot(), ARRAY_INDEX_WHOLE_VALUE, &right.v)) {
                            ReportRuntimeError("unable to set variable %s: the target is a %s", axis->name(),
                                               RValue_KindName(&target.v));
                        }
                    });
                    // The messages name each its own instance.
                    std::string renamed = expected;
                    const std::string peerId = std::to_string(peer->m_ID);
                    if (const size_t at = renamed.find(peerId); at != std::string::npos) {
                        renamed.replace(at, peerId.size(), std::to_string(box->m_ID));
                    }
                    EXPECT_EQ(error, renamed);
                    EXPECT_EQ(bits(box->i_x), bits(peer->i_x));
                    EXPECT_EQ(bits(box->i_y), bits(peer->i_y));
                    box->m_Instflags &= ~INSTANCE_FLAG_DESTROYED;
                    peer->m_Instflags &= ~INSTANCE_FLAG_DESTROYED;
                    box->ComputeBoundingBox();
                    peer->ComputeBoundingBox();
                    EXPECT_EQ(bits(box->i_bbox.left), bits(peer->i_bbox.left)) << "the box follows";
                    EXPECT_EQ(bits(box->i_bbox.top), bits(peer->i_bbox.top)) << "the box follows";
                }
            }
        }
    }
}

// An object resolved once reads what the object reads: its first live
// instance's members and built-ins; with no live instance left it is the
// object again, whose reads fail as the object's do. A value that names no
// object is itself.
TEST_F(KitVariablesTest, AnObjectResolvedOnceReadsWhatTheObjectReads)
{
    CInstance* manager = Spawn(10, 5, 6);
    RunUnit(Instance_AsObject(manager), [] { cam_h = 144; });
    RunUnit(Player(), [] {
        const Value resolved = first_instance_of(Value(ObjectAsset{9}));
        EXPECT_TRUE(resolved.IsStruct());
        vspd = resolved[cam_h];
        hspd = resolved[x];
        resolved[cam_h] += 72;
        EXPECT_EQ(first_instance_of(Value(7)).Real(), 7.0);
    });
    EXPECT_EQ(Player()->FindSlot(vspd.slot())->val, 144.0);
    EXPECT_EQ(Player()->FindSlot(hspd.slot())->val, 5.0) << "x through the instance's getter";
    EXPECT_EQ(Instance_AsObject(manager)->FindSlot(cam_h.slot())->val, 216.0);

    manager->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    EXPECT_EQ(ErrorOf(Player(), [] { vspd = first_instance_of(Value(ObjectAsset{9}))[cam_h]; }),
              ErrorOf(Player(), [] { vspd = Value(ObjectAsset{9})[cam_h]; }));
}

// A plain struct's member named like a built-in instance variable is an
// ordinary member of it, beside the instance's built-in; unset, reading it
// fails.
TEST_F(KitVariablesTest, AStructsMemberNamedLikeABuiltinIsItsOwn)
{
    RunUnit(Player(), [] {
        const Value pad = Struct({{x, 256}});
        EXPECT_EQ(Value(pad[x]).Real(), 256.0);
        pad[x] = 128;
        EXPECT_EQ(Value(pad[x]).Real(), 128.0);
        EXPECT_EQ(Value(x).Real(), 16.0);
        EXPECT_EQ(Value(Value(Value::Object(SelfObject()))[x]).Real(), 16.0) << "an instance's x is its built-in";
    });
    EXPECT_NE(ErrorOf(Player(), [] { (void)Value(Struct({})[x]); }), "<not thrown>");
}

// The member an object's first live instance holds itself is read there;
// the first one gone, the next live one's is; what that instance lacks or
// holds as a built-in is the engine's read, its errors included.
TEST_F(KitVariablesTest, AnObjectsMemberFollowsItsFirstLiveInstance)
{
    CInstance* first = Spawn(10, 1, 2);
    CInstance* second = Spawn(10, 3, 4);
    RunUnit(Instance_AsObject(first), [] {
        cam_h = 144;
        list = ConstArray(1, 2);
    });
    RunUnit(Instance_AsObject(second), [] {
        cam_h = 288;
        list = ConstArray(5, 6);
    });
    const CInstance* firstLive = Variable_FirstLiveOfObject(9);
    ASSERT_TRUE(firstLive == first || firstLive == second);
    CInstance* later = firstLive == first ? second : first;
    const double firstValue = firstLive == first ? 144.0 : 288.0, laterValue = 432.0 - firstValue;
    RunUnit(Player(), [] { vspd = Value(ObjectAsset{9})[cam_h]; });
    EXPECT_EQ(Player()->FindSlot(vspd.slot())->val, firstValue);
    // Each way of not being live hands the read to the next instance.
    for (const uint32_t gone : {INSTANCE_FLAG_REMOVED, INSTANCE_FLAG_DEACTIVATED, INSTANCE_FLAG_DESTROYED}) {
        const_cast<CInstance*>(firstLive)->m_Instflags |= gone;
        RunUnit(Player(), [] { vspd = Value(ObjectAsset{9})[cam_h]; });
        EXPECT_EQ(Player()->FindSlot(vspd.slot())->val, laterValue) << "flag " << gone;
        const_cast<CInstance*>(firstLive)->m_Instflags &= ~gone;
    }

    const_cast<CInstance*>(firstLive)->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    RunUnit(Player(), [] {
        vspd = Value(ObjectAsset{9})[cam_h];
        hspd = Value(ObjectAsset{9})[x];
    });
    EXPECT_EQ(Player()->FindSlot(vspd.slot())->val, laterValue);
    EXPECT_EQ(Player()->FindSlot(hspd.slot())->val, later == first ? 1.0 : 3.0) << "a built-in of the instance";
    double element = 0;
    RunUnit(Player(), [&] { element = Value(Value(Value(ObjectAsset{9})[list])[1]).Real(); });
    EXPECT_EQ(element, later == first ? 2.0 : 6.0) << "an array member";
    EXPECT_EQ(ErrorOf(Player(), [] { vspd = Value(ObjectAsset{9})[spawn_copter]; }),
              "Variable Get 9 (" + std::to_string(spawn_copter.slot()) + ", -2147483648)");
}

TEST_F(KitVariablesTest, AStoredObjectIsWrittenWithSelfOnTheRootStack)
{
    CInstance* other = Spawn(0);
    RunUnit(Player(), [&] {
        owner = self;
        EXPECT_EQ(GCRoots_Depth(), rootDepth_);
        Value::Object(Instance_AsObject(other))[owner] = self;
    });
    const RValue* stored = Player()->FindSlot(owner.slot());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Kind(), KIND_STRUCT);
    EXPECT_EQ(stored->pObj, Player());
    EXPECT_EQ(Instance_AsObject(other)->FindSlot(owner.slot())->pObj, Player());
}

TEST_F(KitVariablesTest, ArrayElementsOfSelfLocalsMembersAndBuiltins)
{
    CInstance* enemy = Spawn(0);
    RunUnit(Player(), [&] {
        list[2] = 7; // a variable that holds no array becomes one
        list[0] = "first"_s;
        Value local = ConstArray(1, 2);
        local[1] = 20;
        EXPECT_EQ(Value(local[1]).Real(), 20.0);
        Value target = Value::Object(Instance_AsObject(enemy));
        target[list][1] = 5;
        alarm[0] = 30;
        EXPECT_EQ(Value(alarm[0]).Real(), 30.0);
    });
    RunUnit(Player(), [] {
        EXPECT_EQ(Value(list[2]).Real(), 7.0);
        EXPECT_STREQ(Value(list[0]).Text(), "first");
        EXPECT_EQ(Value(list[1]).Real(), 0.0) << "elements a write skipped over read 0";
    });
    RunUnit(Instance_AsObject(enemy), [] { EXPECT_EQ(Value(list[1]).Real(), 5.0); });
    EXPECT_EQ(ErrorOf(Player(), [] { Value v = list[3]; }), "index out of bounds request 3 maximum size is 3");
    EXPECT_EQ(ErrorOf(Player(), [] { list[-1] = 1; }), "index out of bounds request -1 maximum size is 3");
    // An array value of the code's own, read past its end or before its start.
    EXPECT_EQ(ErrorOf(Player(), [] { Value v = ConstArray(1, 2)[2]; }), "index out of bounds request 2 maximum size is 2");
    EXPECT_EQ(ErrorOf(Player(), [] { Value v = ConstArray(1, 2)[-1]; }),
              "index out of bounds request -1 maximum size is 2");
}

TEST_F(KitVariablesTest, APathReadGivesWhatTheStepsGiveAndTheirErrors)
{
    RunUnit(Player(), [] {
        const Value state = Struct({{hspd, 4}});
        const Value states = Array(Struct({{hspd, 1}}), state);
        const Value player = Struct({{list, states}});
        const Value players = Array(player);
        owner = Struct({{label, players}});
        EXPECT_EQ(ReadPath(owner, {label, at(0), list, at(1), hspd}).Real(), 4.0);
        EXPECT_EQ(ReadPath(owner, {label, at(0.9), list, at(1.5), hspd}).Real(), 4.0) << "indices truncated";
        EXPECT_EQ(ReadPath(owner, {label, at(0), list}).v.pArray, states.v.pArray) << "the value itself, not a copy";
    });
    const auto fails = [&](auto&& read) { return ErrorOf(Player(), read); };
    EXPECT_EQ(fails([] { ReadPath(owner, {label, at(1)}); }), "index out of bounds request 1 maximum size is 1");
    const std::string stepwise = fails([] { Value v = owner[label][0][list][1][vspd]; });
    EXPECT_NE(stepwise, "<not thrown>");
    EXPECT_EQ(fails([] { ReadPath(owner, {label, at(0), list, at(1), vspd}); }), stepwise);
    EXPECT_EQ(fails([] { ReadPath(owner, {label, at(0), list, at(0), hspd, at(0)}); }),
              "trying to index variable that is not an array");
    RunUnit(Player(), [] {
        const Value state = ReadPath(owner, {label, at(0), list, at(1)});
        EXPECT_EQ(state.v.pObj->FindSlot(vspd.slot()), nullptr) << "the failed read added no member";
        // Member reads of a struct find the member along its prototypes as well.
        EXPECT_EQ(Value(state[hspd]).Real(), 4.0);
    });
}

} // namespace

TEST_F(KitVariablesTest, AMemberReadByItsFixedNameIsUndefinedWhereItIsMissing)
{
    RunUnit(Player(), [] {
        const Value s = Struct({{hspd, 4}});
        EXPECT_EQ(struct_get_from_hash(s, hspd).Real(), 4.0);
        EXPECT_TRUE(struct_get_from_hash(s, vspd).IsUndefined()) << "a missing member, where s[vspd] raises";
        EXPECT_TRUE(struct_get_from_hash(Value(), hspd).IsUndefined()) << "a target that names nothing";
    });
    EXPECT_NE(ErrorOf(Player(), [] { Value v = Struct({})[vspd]; }), "<not thrown>") << "the variable read raises";
}

TEST_F(KitVariablesTest, AStoreIntoTheArrayAnExpressionGivesReachesEveryHolderOfIt)
{
    RunUnit(Player(), [] {
        tune = Struct({});
        tune[list] = ConstArray(1, 2);
        // Through a copy of the member's value, as variable_struct_get gives it.
        array_set(tune[list], 1, 20);
        array_set(tune[list], 3, "grown"_s);
        const Value stored = tune[list];
        EXPECT_EQ(Value(stored[1]).Real(), 20.0);
        EXPECT_STREQ(Value(stored[3]).Text(), "grown");
        EXPECT_EQ(Value(stored[2]).Real(), 0.0);
    });
    EXPECT_EQ(ErrorOf(Player(), [] { array_set(Struct({}), 0, 1); }), "array_set :: argument 0 is not an array");
    EXPECT_EQ(ErrorOf(Player(), [] { array_set(ConstArray(1), -1, 1); }),
              "array_set :: variable Index [-1] out of range [1]");
}

namespace payload_free_stores {

// The built-in's store, through a copy of the array value as its argument.
void array_set_builtin(const Value& array, int32_t index, const Value& value)
{
    Value argument = array;
    Array_SetValue(&argument.v, index, &value.v);
}

Value InstanceRef(int32_t id)
{
    Value v;
    v.v.kind = KIND_REF;
    v.v.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(REFTYPE_INSTANCE)) << 32) |
                                   static_cast<uint32_t>(id));
    return v;
}

} // namespace payload_free_stores

TEST_F(KitVariablesTest, AStoreOfAValueWithoutPayloadLeavesWhatTheBuiltInLeaves)
{
    using namespace payload_free_stores;
    RunUnit(Player(), [] {
        const Value text = "held"_s;
        const Value inner = ConstArray(1, 2);
        const Value values[] = {InstanceRef(100123), true, Value(), 2.5};
        const Value olds[] = {7, text, inner, InstanceRef(100001), Value()};
        for (const Value& value : values) {
            for (const Value& old : olds) {
                SCOPED_TRACE(std::string(RValue_TextOf(&value.v)) + " over " + RValue_TextOf(&old.v));
                const Value mine = ConstArray(old, old), theirs = ConstArray(old, old);
                const int32_t textCount = text.v.pStr->refCount, innerCount = inner.v.pArray->refCount;
                array_set(mine, 1, value);
                const int32_t textAfterMine = text.v.pStr->refCount, innerAfterMine = inner.v.pArray->refCount;
                array_set_builtin(theirs, 1, value);
                EXPECT_EQ(text.v.pStr->refCount - textAfterMine, textAfterMine - textCount) << "the old text released alike";
                EXPECT_EQ(inner.v.pArray->refCount - innerAfterMine, innerAfterMine - innerCount)
                    << "the old array released alike";
                for (int i = 0; i < 2; ++i) {
                    const RValue& a = mine.v.pArray->elements[i];
                    const RValue& b = theirs.v.pArray->elements[i];
                    EXPECT_EQ(a.Kind(), b.Kind()) << i;
                    EXPECT_EQ(a.flags, b.flags) << i;
                    EXPECT_EQ(a.v64, b.v64) << i << ": the payload, or the shared body";
                }
                EXPECT_EQ(mine.ArrayLength(), theirs.ArrayLength());
            }
        }
        // Past the end the store grows the array as the built-in does.
        const Value mine = ConstArray(1), theirs = ConstArray(1);
        array_set(mine, 3, InstanceRef(100123));
        array_set_builtin(theirs, 3, InstanceRef(100123));
        ASSERT_EQ(mine.ArrayLength(), theirs.ArrayLength());
        EXPECT_EQ(mine.v.pArray->elements[3].v64, theirs.v.pArray->elements[3].v64);
        EXPECT_EQ(mine.v.pArray->elements[2].Kind(), theirs.v.pArray->elements[2].Kind());
    });
    EXPECT_EQ(ErrorOf(Player(), [] { array_set(ConstArray(1), -1, true); }),
              "array_set :: variable Index [-1] out of range [1]");
}

namespace native_members {

// A native class of the test's own whose member "cells" is computed: its
// accessor is handed the element index, as an audio bus's "effects" is, and
// gives the whole value as an array.
class CellsStruct final : public ZQObjectBase {
public:
    CellsStruct() : ZQObjectBase(ZQOBJECT_KIND_STRUCT)
    {
        SetupNativeClass(this, &Prototype, "TestCells", "TestCellsPrototype", Members, 1);
    }
    double cells[4] = {};
    int32_t wholeWrites = 0;

    static ZQObjectBase* Prototype;
    static const NativeClassMember Members[1];
};
ZQObjectBase* CellsStruct::Prototype = nullptr;

int32_t IndexOf(int argc, RValue* args, int at)
{
    return argc > at ? RValue_ToInt32(&args[at]) : ARRAY_INDEX_WHOLE_VALUE;
}

void GetCells(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    auto* cells = reinterpret_cast<CellsStruct*>(self);
    const int32_t index = IndexOf(argc, args, 0);
    if (index == ARRAY_INDEX_WHOLE_VALUE) {
        CreateArrayOfReals(&result, 4, cells->cells);
        return;
    }
    result.flags = 0;
    result.kind = KIND_NUMBER;
    result.val = index >= 0 && index < 4 ? cells->cells[index] : -1;
}

void SetCells(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    auto* cells = reinterpret_cast<CellsStruct*>(self);
    const int32_t index = IndexOf(argc, args, 1);
    if (index == ARRAY_INDEX_WHOLE_VALUE) {
        ++cells->wholeWrites;
        return;
    }
    if (index >= 0 && index < 4) cells->cells[index] = RValue_AsReal(args[0]);
}

const NativeClassMember CellsStruct::Members[1] = {{"cells", GetCells, SetCells}};

Var cells{"cells"};

} // namespace native_members

TEST_F(KitVariablesTest, AnElementOfANativeMemberGoesThroughItsAccessorWithTheIndex)
{
    using namespace native_members;
    auto* made = new CellsStruct();
    GCRootsGuard root(made);
    EXPECT_EQ(ErrorOf(Player(), [&] {
                  const Value s = Value::Object(made);
                  s[cells][2] = 7;
              }),
              "<not thrown>");
    RunUnit(Player(), [&] {
        const Value s = Value::Object(made);
        s[cells][2] = 7;
        s[cells][0] = 1.5;
        EXPECT_EQ(Value(s[cells][2]).Real(), 7.0);
        EXPECT_EQ(Value(s[cells][0]).Real(), 1.5);
        EXPECT_EQ(Value(s[cells][3]).Real(), 0.0);
    });
    EXPECT_EQ(made->cells[2], 7.0);
    EXPECT_EQ(made->cells[0], 1.5);
    EXPECT_EQ(made->wholeWrites, 0) << "no element write replaced the member";
}

namespace {

Builtin variable_struct_set{"variable_struct_set"};
Builtin variable_struct_remove{"variable_struct_remove"};

// What a loop's tests of a LoopVar give must be what the Var gives at each
// test, whatever the loop's body did to self in between.
TEST_F(KitVariablesTest, ALoopVarReadsWhatItsVarReadsAfterEveryChangeOfSelf)
{
    CInstance* second = Spawn(0);
    RunUnit(Player(), [&] {
        hspd = 0;
        LoopVar held(hspd);
        EXPECT_FALSE(held);
        hspd = 1;
        EXPECT_TRUE(held) << "a new value in the same cell";
        // Self's member table grows (rebuilt several times) under the loop.
        for (int i = 0; i < 100; ++i) variable_struct_set(self, Value::String("grown_" + std::to_string(i)), i);
        EXPECT_TRUE(held);
        hspd = 0.4;
        EXPECT_FALSE(held) << "truth is above 0.5";
        // Another self: its own variable is read.
        with(Value::Object(Instance_AsObject(second)), [&] {
            hspd = 1;
            EXPECT_TRUE(held);
        });
        EXPECT_FALSE(held);
        LoopVar builtin(x); // x = 16: through its getter
        EXPECT_TRUE(builtin);
        x = 0;
        EXPECT_FALSE(builtin);
    });
    // A struct self whose member is removed under the loop reads as the Var does: not set.
    const std::string removed = ErrorOf(Player(), [] {
        const Value s = Struct({{hspd, 1}});
        with(s, [] {
            LoopVar held(hspd);
            EXPECT_TRUE(held);
            variable_struct_remove(self, "hspd"_s);
            (void)static_cast<bool>(held);
        });
    });
    const std::string plain = ErrorOf(Player(), [] {
        const Value s = Struct({{hspd, 1}});
        with(s, [] {
            variable_struct_remove(self, "hspd"_s);
            (void)static_cast<bool>(hspd);
        });
    });
    EXPECT_NE(removed, "<not thrown>");
    EXPECT_EQ(removed, plain);
}

} // namespace

namespace {

// Member reads and writes by a fixed name look first where the name sat in
// the last table of the same kind of struct; structs of one kind that keep
// it elsewhere, tables that grew or lost the name, and a name that moved to
// the prototype must all read what the full lookup reads.
TEST_F(KitVariablesTest, MemberAccessFindsTheNameWhereverEachStructKeepsIt)
{
    RunUnit(Player(), [] {
        const Value kind = Struct({{label, "kind"_s}});
        // Same prototype, the name at different places: a small table, and a
        // bigger one where other names came first.
        const Value small = Struct({{hspd, 1}});
        const Value big = Struct({});
        for (int i = 0; i < 20; ++i) variable_struct_set(big, Value::String("before_" + std::to_string(i)), i);
        big[hspd] = 2;
        small.v.pObj->m_Prototype = kind.v.pObj;
        big.v.pObj->m_Prototype = kind.v.pObj;
        const Value list = Array(small, big);
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(Value(small[hspd]).Real(), 1.0 + 10 * round);
            EXPECT_EQ(Value(big[hspd]).Real(), 2.0 + 10 * round);
            EXPECT_EQ(Value(list[0][hspd]).Real(), 1.0 + 10 * round) << "through the array that holds it";
            with(big, [&] { EXPECT_EQ(Value(hspd).Real(), 2.0 + 10 * round); });
            with(small, [&] { EXPECT_STREQ(Value(label).Text(), "kind") << "from the prototype"; });
            small[hspd] += 10;
            with(big, [] { hspd += 10; });
        }
        list[1][vspd] = 3;
        EXPECT_EQ(big.v.pObj->FindSlot(vspd.slot())->val, 3.0) << "the struct in the array, not a copy";

        // The small table grows past the place it kept the name at.
        for (int i = 0; i < 100; ++i) variable_struct_set(small, Value::String("after_" + std::to_string(i)), i);
        EXPECT_EQ(Value(small[hspd]).Real(), 31.0);
        EXPECT_EQ(Value(big[hspd]).Real(), 32.0);

        // A name one struct of the kind holds itself and another reads from
        // the prototype, read in turn.
        kind[vspd] = 7;
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(Value(small[vspd]).Real(), 7.0);
            EXPECT_EQ(Value(big[vspd]).Real(), 3.0);
            with(small, [] { EXPECT_EQ(Value(vspd).Real(), 7.0); });
        }
        small[vspd] = 4;
        EXPECT_EQ(Value(small[vspd]).Real(), 4.0) << "its own now, the prototype's left as it was";
        EXPECT_EQ(Value(kind[vspd]).Real(), 7.0);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(struct_get(big, Value::String("before_" + std::to_string(i))).Real(), i);
        }
    });
}

// A name a struct lacks is found on its prototype, every read; once the
// struct holds the name itself (a small table, or one grown past it) each
// read gives what the struct holds.
TEST_F(KitVariablesTest, ANameReadFromThePrototypeFollowsTheStructsOwnTableAsItChanges)
{
    RunUnit(Player(), [] {
        const Value kind = Struct({{label, "kind"_s}});
        const Value event = Struct({{hspd, 1}});
        event.v.pObj->m_Prototype = kind.v.pObj;
        const auto read = [&] {
            std::string text;
            with(event, [&] { text = Value(label).Text(); });
            return text;
        };
        for (int round = 0; round < 3; ++round) EXPECT_EQ(read(), "kind");
        with(event, [] { label = "own"_s; });
        EXPECT_EQ(read(), "own") << "held by the struct now";
        const Value later = Struct({{hspd, 2}});
        later.v.pObj->m_Prototype = kind.v.pObj;
        for (int i = 0; i < 40; ++i) struct_set(later, Value::String("grow_" + std::to_string(i)), i);
        with(later, [] { EXPECT_STREQ(Value(label).Text(), "kind") << "a grown table without the name"; });
        with(later, [] { label = "mine"_s; });
        with(later, [] { EXPECT_STREQ(Value(label).Text(), "mine") << "the grown table holds it now"; });
        EXPECT_EQ(read(), "own");
    });
}

} // namespace
