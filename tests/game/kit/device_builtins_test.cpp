// Built-ins of the system and the pads answered where they are declared:
// os_is_paused, gamepad_set_vibration and ds_map_find_value must give the
// built-in's answer bit for bit, leave a pad with what the built-in leaves
// it, and raise the built-in's errors for what only the built-in serves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/Window/OS_Info.h"
#include "game/kit/DeviceBuiltins.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

// Each built-in is held twice, as a direct form and as a Builtin called by name, and the tests
// give both the same arguments in the same self. What they compare is the bytes of the answers,
// the speeds left on a pad, or the text of the error raised. The fixture supplies that pad in slot
// 1, and vibration cases reset it before each call so that one call's effect can't pass for the
// other's. One test swaps the routine registered under a name and puts it back, because the forms
// must follow that registration.
const OsIsPausedBuiltin direct_os_is_paused;
const GamepadSetVibrationBuiltin direct_gamepad_set_vibration;
const MapFindValueBuiltin direct_ds_map_find_value;
const Builtin os_is_paused{"os_is_paused"};
const Builtin gamepad_set_vibration{"gamepad_set_vibration"};
const Builtin ds_map_find_value{"ds_map_find_value"};
const Builtin ds_map_create{"ds_map_create"};
const Builtin ds_map_set{"ds_map_set"};
const Builtin ds_map_destroy{"ds_map_destroy"};

// Nothing assigns this variable, so passing it as an argument exercises the error for reading an
// unset one.
Var unset_speed{"unset_speed"};
Var held_speed{"held_speed"};

class KitDeviceBuiltinsTest : public KitSelfWorld {
protected:
    void SetUp() override
    {
        KitSelfWorld::SetUp();
        // Read before the count is changed, so that TearDown can put the outer value back.
        outerCount_ = Gamepad_GetCount();
        Gamepad_SetCount(4);
        pad_ = new CGamepadDevice(16, 4);
        // Slot 1 is the only one filled here; the case for an empty slot relies on slot 2 having
        // no pad.
        Gamepad_SetSlot(1, pad_);
    }
    void TearDown() override
    {
        // The slot is emptied before the delete so the table never points at a freed pad, and
        // while the count still covers slot 1.
        Gamepad_SetSlot(1, nullptr);
        delete pad_;
        Gamepad_SetCount(outerCount_);
        KitSelfWorld::TearDown();
    }

    struct Speeds {
        float left, right;
        // Compares the floats exactly, with no tolerance: both routes must narrow and clamp to the
        // same single-precision value.
        bool operator==(const Speeds&) const = default;
    };
    Speeds PadSpeeds() const { return {pad_->VibrationLeft(), pad_->VibrationRight()}; }
    // The two speeds are unequal and lie strictly between 0 and 1, so a call that never reaches
    // the pad shows as 0.25 and 0.75, distinct from a clamped or swapped result.
    void ResetPad() const { pad_->SetVibration(0.25f, 0.75f); }

    CGamepadDevice* pad_ = nullptr;
    int32_t outerCount_ = 0;
};

bool SameBits(const Value& a, const Value& b)
{
    // Stricter than comparing numbers: a bool and a real of equal worth differ, and a struct
    // matches only if both values refer to the same one.
    return std::memcmp(&a.v, &b.v, sizeof(RValue)) == 0;
}

TEST_F(KitDeviceBuiltinsTest, PausedIsTheBuiltInsRealOnEitherFrame)
{
    RunUnit(self_, [&] {
        for (const bool paused : {false, true}) {
            // The event takes effect at the update that follows, so the first pass reads unpaused
            // and the second paused.
            if (paused) OS_RegisterPauseEvent();
            OS_UpdatePauseState();
            ASSERT_EQ(OS_IsPaused(), paused);
            const Value direct = direct_os_is_paused();
            EXPECT_TRUE(SameBits(direct, os_is_paused())) << paused;
            EXPECT_EQ(direct.Kind(), KIND_NUMBER);
        }
        // An update with no event registered, so the pause isn't left behind for later tests.
        OS_UpdatePauseState();
    });
}

// Each call is made twice, on a pad reset in between, once through the form
// and once through the table: the answers and what reaches the pad agree.
TEST_F(KitDeviceBuiltinsTest, VibrationReachesThePadAsTheBuiltInSendsIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Value pad, left, right;
    };
    RunUnit(self_, [&] {
        const Case cases[] = {
            {"in range", Value(1), Value(0.3), Value(0.6)},
            {"clamped", Value(1), Value(-2), Value(7.5)},
            {"not a number", Value(1), Value(nan), Value(0.5)},
            {"a fraction of the slot", Value(1.9), Value(0.1), Value(0.2)},
            {"below a whole slot", Value(-0.5), Value(0.1), Value(0.2)},
            {"an empty slot", Value(2), Value(1), Value(1)},
            {"outside the table", Value(40), Value(1), Value(1)},
            {"a negative slot", Value(-1), Value(1), Value(1)},
            {"a bool speed", Value(1), Value(true), Value(0.5)},
            {"a text slot", "1"_s, Value(0.5), Value(0.5)},
        };
        for (const Case& c : cases) {
            ResetPad();
            const Value direct = direct_gamepad_set_vibration(c.pad, c.left, c.right);
            // Copied now, because the second call writes to the same pad.
            const Speeds sent = PadSpeeds();
            ResetPad();
            const Value general = gamepad_set_vibration(c.pad, c.left, c.right);
            EXPECT_TRUE(SameBits(direct, general)) << c.what;
            EXPECT_EQ(sent, PadSpeeds()) << c.what;
        }
        // A speed held in a variable of self, passed from where it lives.
        held_speed = 0.4;
        direct_gamepad_set_vibration(1, held_speed, 0.8);
        // A fixed expectation instead of a comparison: the double 0.4 held in the variable must
        // arrive as 0.4f.
        EXPECT_EQ(PadSpeeds(), (Speeds{0.4f, 0.8f}));
    });
}

TEST_F(KitDeviceBuiltinsTest, MapFindIsTheBuiltInsCopyOrUndefined)
{
    RunUnit(self_, [&] {
        const Value map = ds_map_create();
        const Value record = Struct({});
        ds_map_set(map, 1, record);
        ds_map_set(map, "name"_s, "text"_s);
        // 1.0000001 lies close to the stored key 1, so both routes must agree on whether it
        // matches; 2 and undefined were never stored.
        for (const Value& key : {Value(1), Value(1.0000001), Value("name"_s), Value(2), Value(undefined)}) {
            const std::string what = RValue_TextOf(&key.v);
            EXPECT_TRUE(SameBits(direct_ds_map_find_value(map, key), ds_map_find_value(map, key))) << what;
        }
        // The same struct comes back, not a copy of its contents.
        EXPECT_EQ(direct_ds_map_find_value(map, 1).v.pObj, record.v.pObj);
        ds_map_destroy(map);
    });
}

// At file scope because StandIn is a plain routine and can't capture a local counter.
int StandInCalls = 0;
void StandIn(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    ++StandInCalls;
    result.AssignReal(7);
}

// A routine put in the built-in's place (as tests fake a device) is called
// as the built-in is: the forms answer only for the engine's own routine.
TEST_F(KitDeviceBuiltinsTest, ARoutineInTheBuiltInsPlaceIsCalled)
{
    const std::pair<const char*, std::function<Value()>> forms[] = {
        {"os_is_paused", [] { return direct_os_is_paused(); }},
        {"gamepad_set_vibration", [] { return direct_gamepad_set_vibration(1, 0.5, 0.5); }},
    };
    for (const auto& form : forms) {
        const char* name = form.first;
        int32_t id = -1;
        ASSERT_TRUE(Function_Find(name, &id)) << name;
        // Fetched before the replacement, since afterwards the name leads to StandIn.
        TRoutine original = nullptr;
        Function_GetInfo(id, nullptr, &original, nullptr);
        Function_Replace(name, StandIn);
        StandInCalls = 0;
        Value answer;
        RunUnit(self_, [&] { answer = form.second(); });
        Function_Replace(name, original);
        EXPECT_EQ(StandInCalls, 1) << name;
        EXPECT_EQ(answer.Real(), 7.0) << name;
    }
    // With the pad back at 0.25 and 0.75, reading 0.5 on both sides proves that the form returned
    // to the engine's routine and didn't stay with the replaced one.
    ResetPad();
    RunUnit(self_, [&] { direct_gamepad_set_vibration(1, 0.5, 0.5); });
    EXPECT_EQ(PadSpeeds(), (Speeds{0.5f, 0.5f})) << "the engine's routine again";
}

TEST_F(KitDeviceBuiltinsTest, WhatOnlyTheBuiltInServesRaisesItsErrors)
{
    // Direct form first, named built-in second: wrong kinds, an unset variable, undefined, too few
    // or too many arguments, and a map id that isn't valid.
    const std::function<void()> pairs[][2] = {
        {[] { direct_gamepad_set_vibration(1, "fast"_s, 0.5); }, [] { gamepad_set_vibration(1, "fast"_s, 0.5); }},
        {[] { direct_gamepad_set_vibration(Array(), 0.5, 0.5); }, [] { gamepad_set_vibration(Array(), 0.5, 0.5); }},
        {[] { direct_gamepad_set_vibration(1, unset_speed, 0.5); }, [] { gamepad_set_vibration(1, unset_speed, 0.5); }},
        {[] { direct_gamepad_set_vibration(1, undefined, 0.5); }, [] { gamepad_set_vibration(1, undefined, 0.5); }},
        {[] { direct_gamepad_set_vibration(1, 0.5); }, [] { gamepad_set_vibration(1, 0.5); }},
        {[] { direct_os_is_paused(1); }, [] { os_is_paused(1); }},
        {[] { direct_ds_map_find_value(12345, 1); }, [] { ds_map_find_value(12345, 1); }},
        {[] { direct_ds_map_find_value("map"_s, 1); }, [] { ds_map_find_value("map"_s, 1); }},
        {[] { direct_ds_map_find_value(ds_map_create()); }, [] { ds_map_find_value(ds_map_create()); }},
    };
    for (const auto& pair : pairs) {
        const std::string direct = ErrorOf(self_, pair[0]);
        EXPECT_EQ(direct, ErrorOf(self_, pair[1]));
    }
    // The map's handle once the map is gone.
    const std::string gone[2] = {
        ErrorOf(self_, [] {
            const Value map = ds_map_create();
            ds_map_destroy(map);
            direct_ds_map_find_value(map, 1);
        }),
        ErrorOf(self_, [] {
            const Value map = ds_map_create();
            ds_map_destroy(map);
            ds_map_find_value(map, 1);
        }),
    };
    // Rules out the two texts agreeing merely because neither call raised an error.
    EXPECT_NE(gone[0], "<not thrown>");
    EXPECT_EQ(gone[0], gone[1]);
}

} // namespace
