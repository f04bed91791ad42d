/*
 * Reads and writes the built-in variables by name and compares the results with the instance
 * fields and engine records behind them. The fixture gives a test a fresh instance and a snapshot
 * of GameGlobals, and the helpers Get, Number and Set pass that instance to GetBuiltinVariable and
 * SetBuiltinVariable. ArgumentVariablesTest adds an array of two arguments, which a test makes
 * current with VMArgumentsGuard. Engine state outside GameGlobals, such as the event context, the
 * device record or the room speed, is put back by the test body that changes it.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/VM_Arguments.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Variable/Variable_GameGlobals.h"
#include "variable_test_support.h"

namespace {

// Passed when no element is meant. For alarm it counts as an index outside the array, so it
// selects alarm 0.
constexpr int32_t kWhole = ARRAY_INDEX_WHOLE_VALUE;

// The base fixture is set up first and torn down last, so the snapshot of GameGlobals is taken and
// put back while the base fixture is in place.
class BuiltinVariablesTest : public VariableTest {
protected:
    void SetUp() override
    {
        VariableTest::SetUp();
        savedGlobals_ = GameGlobals;
        // The id 100001 and the object index 3 come back in the payloads that the tests expect
        // from id and object_index.
        instance_ = NewInstance(100001, 3);
    }
    void TearDown() override
    {
        // Writes leave marks here, such as showScoreSet after a write to show_score. Without the
        // copy back, they would carry over into the next test.
        GameGlobals = savedGlobals_;
        VariableTest::TearDown();
    }

    // Reads a built-in of the test instance (globals ignore self).
    RValue& Get(const char* name, int32_t index = kWhole)
    {
        RValue& out = Out();
        // A failed read is reported under the variable's name but does not end the test, so the
        // caller still gets the value and goes on to its own check.
        EXPECT_TRUE(GetBuiltinVariable(instance_, Builtin(name), index, &out)) << name;
        return out;
    }
    double Number(const char* name, int32_t index = kWhole)
    {
        const RValue& v = Get(name, index);
        // Checked here so that a test comparing plain numbers also notices when a variable starts
        // to return a reference or a string.
        EXPECT_EQ(v.Kind(), KIND_NUMBER) << name;
        return v.val;
    }
    // Returns the setter's own result. True means only that the write was accepted: several
    // variables accept a value and then ignore it, so tests read back as well.
    bool Set(const char* name, const RValue& value, int32_t index = kWhole)
    {
        return SetBuiltinVariable(instance_, Builtin(name), index, &value);
    }

    CInstance* instance_ = nullptr;

private:
    BuiltinGameGlobals savedGlobals_;
};

// Builds the 64-bit payload of a KIND_REF value: the type code in the upper half, the index in the
// lower. RefPayload(0x1000000, 3) gives 0x0100000000000003. The index passes through uint32_t
// because a negative one would otherwise be sign-extended over the type code.
int64_t RefPayload(int32_t typeCode, int32_t index)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(typeCode)) << 32) |
                                static_cast<uint32_t>(index));
}

// ---- per-instance -------------------------------------------------------------------------

TEST_F(BuiltinVariablesTest, ANewInstanceReadsTheRecordDefaults)
{
    instance_->i_x = 0;
    EXPECT_EQ(Number("gravity_direction"), 270.0);
    EXPECT_EQ(Number("image_alpha"), 1.0);
    // 16777215 is 0xFFFFFF, so all three 8-bit colour channels are full.
    EXPECT_EQ(Number("image_blend"), 16777215.0);
    EXPECT_EQ(Number("image_speed"), 1.0);
    EXPECT_EQ(Number("friction"), 0.0);
    EXPECT_EQ(Number("visible"), 0.0);
    EXPECT_EQ(Number("webgl_enabled"), 1.0);
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(Number("alarm", i), -1.0) << i;

    // object_index and id are typed references, not numbers, so the whole payload is compared and
    // not val.
    const RValue& object = Get("object_index");
    EXPECT_EQ(object.Kind(), KIND_REF);
    EXPECT_EQ(object.v64, RefPayload(0x1000000, 3));
    const RValue& id = Get("id");
    EXPECT_EQ(id.Kind(), KIND_REF);
    EXPECT_EQ(id.v64, RefPayload(0x4000001, 100001));
}

TEST_F(BuiltinVariablesTest, FloatFieldsStoreSinglePrecision)
{
    // 0.1 has no exact binary form, and 0.1f widened to double is about 0.1000000015. Equality
    // with that value proves that the write went through a float. 2.5 is exact in both types, so
    // the string case tests only the conversion from text.
    for (const char* name : {"xprevious", "yprevious", "xstart", "ystart", "friction", "gravity",
                             "gravity_direction", "image_speed"}) {
        ASSERT_TRUE(Set(name, Num(0.1))) << name;
        EXPECT_EQ(Number(name), static_cast<double>(0.1f)) << name;
        ASSERT_TRUE(Set(name, Str("2.5"))) << name;
        EXPECT_EQ(Number(name), 2.5) << name;
    }
    // The loop's last write to the variable was 2.5. Reading the field directly shows that it was
    // stored there and not just echoed by the getter.
    EXPECT_EQ(instance_->i_gravitydir, 2.5f);
}

TEST_F(BuiltinVariablesTest, AlarmIndicesOutsideTheTwelveSelectAlarmZero)
{
    // 12 is the first index past the end, so the write must land in timer[0] and not behind the
    // array.
    ASSERT_TRUE(Set("alarm", Num(5), 12));
    EXPECT_EQ(instance_->timer[0], 5);
    EXPECT_EQ(Number("alarm", -1), 5.0);
    EXPECT_EQ(Number("alarm", kWhole), 5.0);

    // Fractions are cut towards zero: 7.9 becomes 7 where rounding would give 8, and -2.9 becomes
    // -2 where rounding down would give -3.
    ASSERT_TRUE(Set("alarm", Num(7.9), 11));
    EXPECT_EQ(instance_->timer[11], 7);
    ASSERT_TRUE(Set("alarm", Num(-2.9), 3));
    EXPECT_EQ(instance_->timer[3], -2);
    // Out of the int range: defined, never undefined behaviour.
    ASSERT_TRUE(Set("alarm", Num(std::numeric_limits<double>::quiet_NaN()), 4));
    EXPECT_EQ(instance_->timer[4], 0);
}

TEST_F(BuiltinVariablesTest, FlagVariables)
{
    // One write: the variable, the flag bit it controls, the number written, and whether the bit
    // must be set afterwards.
    struct Row {
        const char* name;
        uint32_t bit;
        double value;
        bool set;
    };
    // The flag is set only when the number lies more than 0.5 from zero, on either side. So 0.6
    // and -0.6 set it, while 0.4 and exactly 0.5 clear it.
    const Row rows[] = {
        {"visible", INSTANCE_FLAG_VISIBLE, 0.6, true},       {"visible", INSTANCE_FLAG_VISIBLE, 0.4, false},
        {"visible", INSTANCE_FLAG_VISIBLE, -0.6, true},      {"visible", INSTANCE_FLAG_VISIBLE, 0.5, false},
        {"persistent", INSTANCE_FLAG_PERSISTENT, 1.5, true}, {"persistent", INSTANCE_FLAG_PERSISTENT, 0.0, false},
        {"drawn_by_sequence", INSTANCE_FLAG_DRAWN_BY_SEQUENCE, 1.0, true},
        {"drawn_by_sequence", INSTANCE_FLAG_DRAWN_BY_SEQUENCE, 0.4, false},
    };
    // The rows share one instance and their order matters: a row that expects a cleared flag
    // follows one that set the same flag, so it proves that the write removes the bit.
    for (const Row& row : rows) {
        ASSERT_TRUE(Set(row.name, Num(row.value))) << row.name << " " << row.value;
        EXPECT_EQ((instance_->m_Instflags & row.bit) != 0, row.set) << row.name << " " << row.value;
        EXPECT_EQ(Number(row.name), row.set ? 1.0 : 0.0) << row.name << " " << row.value;
    }

    // Set straight in the flag word, as only the reading side of these three is tested.
    instance_->m_Instflags |= INSTANCE_FLAG_IN_COLLISION_TREE | INSTANCE_FLAG_MANAGED | INSTANCE_FLAG_IN_SEQUENCE;
    EXPECT_EQ(Number("in_collision_tree"), 1.0);
    EXPECT_EQ(Number("managed"), 1.0);
    EXPECT_EQ(Number("in_sequence"), 1.0);

    EXPECT_EQ(Number("collision_space"), 0.0);
    instance_->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_1;
    EXPECT_EQ(Number("collision_space"), 1.0);
    // The first flag is still set here. With both set the result is 2 and not the sum 3.
    instance_->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_2;
    EXPECT_EQ(Number("collision_space"), 2.0);
}

TEST_F(BuiltinVariablesTest, ImageAlphaAndBlendKeepTheUntransformedFlag)
{
    // Brings the flag in line with the default alpha and blend first. The checks below then show
    // changes caused by the writes alone.
    instance_->UpdateUntransformedFlag();
    ASSERT_NE(instance_->m_Instflags & INSTANCE_FLAG_UNTRANSFORMED, 0u);

    ASSERT_TRUE(Set("image_alpha", Num(0.5)));
    EXPECT_EQ(instance_->m_Instflags & INSTANCE_FLAG_UNTRANSFORMED, 0u);
    // Going back to the default alpha must set the flag again, so the setter has to work it out
    // anew and not merely clear it.
    ASSERT_TRUE(Set("image_alpha", Num(1)));
    EXPECT_NE(instance_->m_Instflags & INSTANCE_FLAG_UNTRANSFORMED, 0u);

    ASSERT_TRUE(Set("image_blend", Num(255)));
    EXPECT_EQ(instance_->i_imageblend, 255u);
    EXPECT_EQ(instance_->m_Instflags & INSTANCE_FLAG_UNTRANSFORMED, 0u);
    // -1 wraps to the unsigned 32-bit value 0xFFFFFFFF. The read widens it as unsigned, which
    // gives 4294967295 and not -1.
    ASSERT_TRUE(Set("image_blend", Num(-1)));
    EXPECT_EQ(instance_->i_imageblend, 0xFFFFFFFFu);
    EXPECT_EQ(Number("image_blend"), 4294967295.0);
}

TEST_F(BuiltinVariablesTest, InstanceVariablesOfAStructReadNothing)
{
    ZQObjectBase* object = NewStruct();
    object->m_ClassName = "Object";
    // The object is no CInstance, and the cast only gives it the type that the getter takes. The
    // getter and setter must recognise this before they touch an instance field, since a struct
    // has none.
    auto* self = reinterpret_cast<CInstance*>(object);
    RValue& out = Out();
    EXPECT_FALSE(GetBuiltinVariable(self, Builtin("alarm"), 0, &out));
    const RValue one = Num(1);
    EXPECT_FALSE(SetBuiltinVariable(self, Builtin("visible"), kWhole, &one));
    // A plain struct has the id -1.
    EXPECT_TRUE(GetBuiltinVariable(self, Builtin("id"), kWhole, &out));
    EXPECT_EQ(out.Kind(), KIND_NUMBER);
    EXPECT_EQ(out.val, -1.0);
    // Only the class name changes, so it alone decides whether id can be read: "Object" gives -1,
    // and another name makes the read fail.
    object->m_ClassName = "Other";
    EXPECT_FALSE(GetBuiltinVariable(self, Builtin("id"), kWhole, &out));
}

// ---- arguments of the running script -----------------------------------------------------

class ArgumentVariablesTest : public BuiltinVariablesTest {
protected:
    void SetUp() override
    {
        BuiltinVariablesTest::SetUp();
        args_[0] = Num(10);
        args_[1] = Num(0);
        RValue_MakeString(&args_[1], "two");
    }
    void TearDown() override
    {
        // The arguments own their values, as the caller's do.
        for (RValue& arg : args_) arg.Free();
        // The base goes last, after the strings and arrays that the arguments hold have been
        // released.
        BuiltinVariablesTest::TearDown();
    }
    RValue args_[2];
};

TEST_F(ArgumentVariablesTest, ReadsStayInsideTheArguments)
{
    // Makes args_ the arguments of the running script until the guard leaves scope.
    VMArgumentsGuard guard(args_, 2);
    EXPECT_EQ(Number("argument_count"), 2.0);
    EXPECT_EQ(Number("argument", 0), 10.0);
    EXPECT_EQ(TextOf(Get("argument1")), "two");

    // argument[2] does not exist; argument2 merely reads undefined.
    RValue& out = Out();
    EXPECT_EQ(ErrorOf([&] { GetBuiltinVariable(instance_, Builtin("argument"), 2, &out); }),
              "illegal access of argument, argument is not provided to script");
    // The lower end is checked like the upper: -1 is refused with the same message as 2, one past
    // the last argument.
    EXPECT_EQ(ErrorOf([&] { GetBuiltinVariable(instance_, Builtin("argument"), -1, &out); }),
              "illegal access of argument, argument is not provided to script");
    EXPECT_EQ(Get("argument2").Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Get("argument15").Kind(), KIND_UNDEFINED);
}

TEST_F(ArgumentVariablesTest, WritesNeverReachPastTheArguments)
{
    // Only two arguments were allocated: argument[5], argument[20] (which is
    // argument 0) and argument3 must not write outside them.
    VMArgumentsGuard guard(args_, 2);
    // 5 lies past the two arguments, so the write is refused, unlike 20 below, which falls back to
    // argument 0.
    EXPECT_EQ(ErrorOf([&] { Set("argument", Num(5), 5); }),
              "illegal access of argument, argument is not provided to script");
    EXPECT_EQ(ErrorOf([&] { Set("argument3", Num(5)); }),
              "illegal access of argument, argument is not provided to script");
    ASSERT_TRUE(Set("argument", Num(20), 20));
    EXPECT_EQ(args_[0].val, 20.0);
    // The cell held the string "two", so this write has to replace the kind as well as the value.
    ASSERT_TRUE(Set("argument", Num(21), 1));
    EXPECT_EQ(args_[1].Kind(), KIND_NUMBER);
    EXPECT_EQ(args_[1].val, 21.0);

    // argumentN writes with the element index.
    ASSERT_TRUE(Set("argument0", Num(7), 2));
    // argument0 held the number 20. Writing its element 2 turns it into an array just long enough
    // for that index, so the length is 3.
    ASSERT_EQ(args_[0].Kind(), KIND_ARRAY);
    EXPECT_EQ(args_[0].pArray->length, 3);
    EXPECT_EQ(args_[0].pArray->elements[2].val, 7.0);
    EXPECT_EQ(Number("argument0", 2), 7.0);

    // Replaces the outer guard's arguments for the rest of the test. With a count of 0 even index
    // 0 is refused, though the same write worked with two arguments.
    VMArgumentsGuard none(nullptr, 0);
    EXPECT_EQ(ErrorOf([&] { Set("argument", Num(1), 0); }),
              "illegal access of argument, argument is not provided to script");
    EXPECT_EQ(Number("argument_count"), 0.0);
}

// ---- global state ----------------------------------------------------------------------------

TEST_F(BuiltinVariablesTest, Constants)
{
    // Both pointer constants have the kind KIND_PTR and differ only in payload: every bit set for
    // the invalid one, zero for null.
    const RValue& invalid = Get("pointer_invalid");
    EXPECT_EQ(invalid.Kind(), KIND_PTR);
    EXPECT_EQ(invalid.v64, -1);
    const RValue& null = Get("pointer_null");
    EXPECT_EQ(null.Kind(), KIND_PTR);
    EXPECT_EQ(null.v64, 0);
    EXPECT_EQ(Get("undefined").Kind(), KIND_UNDEFINED);
    // NaN is unequal even to itself, so EXPECT_EQ could never pass here.
    EXPECT_TRUE(std::isnan(Number("NaN")));
    EXPECT_EQ(Number("infinity"), std::numeric_limits<double>::infinity());
}

TEST_F(BuiltinVariablesTest, ScoreLivesHealthAndTheirDisplay)
{
    struct Row {
        const char* name;
        double written;
        double read;
    };
    // Whole-number variables round halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5
    // gives -2. health keeps its fraction. The show_ variables become 0 or 1, and 0.5 still counts
    // as 0.
    const Row rows[] = {
        {"score", 2.5, 2},   {"score", 3.5, 4},     {"score", -2.5, -2}, {"lives", 0.6, 1},
        {"health", 0.25, 0.25}, {"cursor_sprite", 1.5, 2}, {"show_score", 0.6, 1}, {"show_lives", 0.5, 0},
        {"show_health", 1.5, 1},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(Set(row.name, Num(row.written))) << row.name;
        EXPECT_EQ(Number(row.name), row.read) << row.name << " = " << row.written;
    }
    // Set by the write to show_score in the loop. It records that the game has chosen a value
    // itself.
    EXPECT_TRUE(GameGlobals.showScoreSet);

    // Far outside the integer range, so only acceptance is checked. The NaN written next must read
    // back as 0.
    ASSERT_TRUE(Set("score", Num(1e300)));
    ASSERT_TRUE(Set("score", Num(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(Number("score"), 0.0);

    // Captions take strings only.
    EXPECT_EQ(TextOf(Get("caption_score")), "Score: ");
    ASSERT_TRUE(Set("caption_lives", Str("Hearts: ")));
    EXPECT_EQ(TextOf(Get("caption_lives")), "Hearts: ");
    // The write reports success but leaves the text alone, and Caption_GetText confirms this
    // without going through the getter.
    ASSERT_TRUE(Set("caption_lives", Num(5)));
    EXPECT_EQ(std::string(Caption_GetText(Caption_Lives)), "Hearts: ");
    EXPECT_EQ(TextOf(Get("caption_health")), "Health: ");
}

TEST_F(BuiltinVariablesTest, TransitionsAndRoomSpeed)
{
    // Writes to the transition variables are accepted and dropped, so both still read 0.
    ASSERT_TRUE(Set("transition_kind", Num(5)));
    EXPECT_EQ(Number("transition_kind"), 0.0);
    ASSERT_TRUE(Set("transition_steps", Num(9)));
    EXPECT_EQ(Number("transition_steps"), 0.0);

    const double savedFps = GameSpeed::GetFPS();
    // 0.4 is refused although it is above zero, while 0.6 is accepted and kept unrounded. NaN
    // takes the error path as well.
    EXPECT_EQ(ErrorOf([&] { Set("room_speed", Num(0.4)); }), "Trying to set the room speed to a value <= 0.");
    EXPECT_EQ(ErrorOf([&] { Set("room_speed", Num(std::numeric_limits<double>::quiet_NaN())); }),
              "Trying to set the room speed to a value <= 0.");
    ASSERT_TRUE(Set("room_speed", Num(0.6)));
    EXPECT_DOUBLE_EQ(Number("room_speed"), 0.6);
    GameSpeed::SetFPS(savedFps);
}

TEST_F(BuiltinVariablesTest, ErrorStateEventsAndFrame)
{
    const bool savedOccurred = ErrorOccurred;
    // Here 0.5 already counts as true, unlike the instance flags and show_lives, where it counts
    // as false.
    ASSERT_TRUE(Set("error_occurred", Num(0.5)));
    EXPECT_EQ(Number("error_occurred"), 1.0);
    ASSERT_TRUE(Set("error_occurred", Num(0.49)));
    EXPECT_EQ(Number("error_occurred"), 0.0);
    ErrorOccurred = savedOccurred;

    // Holds the earlier error value while the test writes its own. It is put back first and freed
    // afterwards.
    RValue saved{};
    ErrorLast_Get(&saved);
    ASSERT_TRUE(Set("error_last", Str("boom")));
    EXPECT_EQ(TextOf(Get("error_last")), "boom");
    // Only strings replace the last error. The number is accepted without effect.
    ASSERT_TRUE(Set("error_last", Num(3)));
    EXPECT_EQ(TextOf(Get("error_last")), "boom");
    ErrorLast_Set(&saved);
    saved.Free();

    const EventContextState savedEvent = EventContext;
    EventContext.event_type = 7;
    EventContext.event_number = 6;
    EventContext.event_object = 12;
    EventContext.event_action = 2;
    EXPECT_EQ(Number("event_type"), 7.0);
    EXPECT_EQ(Number("event_number"), 6.0);
    // The one event variable here that reads as an object reference, with the same type code as
    // object_index.
    EXPECT_EQ(Get("event_object").v64, RefPayload(0x1000000, 12));
    EXPECT_EQ(Number("event_action"), 2.0);
    EventContext = savedEvent;

    // The two arguments feed fps and delta_time, while fps_real comes from the overlay's own
    // float. 61.5 is exact in a float, so plain equality works.
    MainLoop_SetFrameRates(59, 16667);
    DebugOverlay_FrameRate = 61.5f;
    EXPECT_EQ(Number("fps"), 59.0);
    EXPECT_EQ(Number("fps_real"), 61.5);
    EXPECT_EQ(Number("delta_time"), 16667.0);
    MainLoop_SetFrameRates(0, 0);
    DebugOverlay_FrameRate = 0.0f;
}

TEST_F(BuiltinVariablesTest, DisplayAntialiasingIsTheSampleSetTheDisplayOffered)
{
    GR_DeviceRecord& device = GR_Device();
    const GR_DeviceRecord saved = device;
    // The bits combine to 2 + 4 + 8 = 14, the value display_aa must return unchanged.
    device.multisampleSupport = 2 | 4 | 8;
    // What display_reset asked for is not what the display offers.
    device.wantedMultisample = 4;
    EXPECT_EQ(Number("display_aa"), 14.0);
    device.multisampleSupport = 0;
    EXPECT_EQ(Number("display_aa"), 0.0);
    device = saved;
}

TEST_F(BuiltinVariablesTest, TheGameAndItsFolders)
{
    // These checks need the header's starting values, which is why the test sets them again once
    // it is done with its own.
    EXPECT_EQ(Number("debug_mode"), 0.0);
    EXPECT_EQ(TextOf(Get("game_display_name")), "Made with Corvane");
    EXPECT_EQ(TextOf(Get("game_save_id")), "");

    // The first argument lacks GameHeader_BuiltWithoutDebugging, so debug_mode turns to 1. The
    // last argument names the folder looked for in game_save_id.
    GameHeader_Set(0, 0, 4711, "Lantern Hop", "lanternhop_project", "LanternHop");
    EXPECT_EQ(Number("debug_mode"), 1.0);
    EXPECT_EQ(Number("game_id"), 4711.0);
    EXPECT_EQ(TextOf(Get("game_display_name")), "Lantern Hop");
    EXPECT_EQ(TextOf(Get("game_project_name")), "lanternhop_project");
    const std::string saveId = TextOf(Get("game_save_id"));
    EXPECT_NE(saveId.find("/LanternHop/"), std::string::npos) << saveId;
    EXPECT_EQ(saveId.back(), '/');
    GameHeader_Set(GameHeader_BuiltWithoutDebugging, 0, 0, "Made with Corvane", "", "");

    // Worked out once, from the game file's path.
    Variable_BuiltIn_InitWorkingDirectory("/games/hop/data.win");
    // The first path wins, cut after its last slash. As the result is kept, an earlier call with
    // another path in the same process would make the check below fail.
    Variable_BuiltIn_InitWorkingDirectory("/elsewhere/data.win");
    EXPECT_EQ(TextOf(Get("working_directory")), "/games/hop/");

    // The real path depends on where the test program lies, so only its form is checked: absolute
    // and ending in a slash.
    const std::string programDirectory = TextOf(Get("program_directory"));
    EXPECT_FALSE(programDirectory.empty());
    EXPECT_EQ(programDirectory.front(), '/');
    EXPECT_EQ(programDirectory.back(), '/');
}

TEST_F(BuiltinVariablesTest, ClockCalendarAndPlatform)
{
    // These values come from the real clock, so only ranges can be checked.
    const double year = Number("current_year");
    EXPECT_GE(year, 2024.0);
    const double month = Number("current_month");
    EXPECT_GE(month, 1.0);
    EXPECT_LE(month, 12.0);
    EXPECT_GE(Number("current_day"), 1.0);
    EXPECT_LE(Number("current_weekday"), 6.0);
    // 60 is allowed because a clock may report a leap second.
    EXPECT_LE(Number("current_second"), 60.0);
    const double t0 = Number("current_time");
    // The two reads may fall on the same tick, so equal is fine, but time must not run backwards.
    EXPECT_GE(Number("current_time"), t0);

    EXPECT_EQ(Number("os_type"), 0.0);
    EXPECT_EQ(Number("os_browser"), -1.0);
    EXPECT_GE(Number("os_version"), 65536.0);
}

} // namespace
