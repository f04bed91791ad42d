// Plug-ins as a plug-in of the game's would meet the library: definition
// while the game boots and its refusals, initialisation on the first frame,
// callbacks registered from the initialisation and run by priority with the
// running kind in force (also after one of them fails), the collected values
// a collect-player callback writes, and the manual entries this game's
// configuration refuses. The plug-ins' callbacks are native functions of the
// test, made method values as the library stores them.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

class InputPlugInsTest;
// The way from the plain native functions below to the running fixture. It is set in SetUp and
// cleared in TearDown, so the natives may only run between those two.
InputPlugInsTest* ThePlugInTest = nullptr;

// What one callback saw.
struct CallSeen {
    // The template number of the Recorder that made the entry. It is a label for the checks and
    // need not equal a kind or a priority.
    int tag;
    std::vector<Value> args;
    // The library's frame counter at the moment of the call, which shows whether the callback ran
    // before or after the library's own update counted the frame.
    double frame;
    Value kind; // __plugInCurrentCallback while it ran
};
// Filled in call order across all plug-ins, so an index here is a position in the run order. It
// outlives a test and is cleared in SetUp.
std::vector<CallSeen> Seen;

class InputPlugInsTest : public InputFixture {
protected:
    void SetUp() override
    {
        // Only the pointer and the list are prepared here. Each test starts the game itself, so it
        // can choose what to define before the first frame.
        ThePlugInTest = this;
        Seen.clear();
    }
    void TearDown() override { ThePlugInTest = nullptr; }

    static Value Native(CompiledScriptFunction function)
    {
        Value out;
        MakeMethod(&out.v, function, nullptr);
        return out;
    }
    // Has to be called after StartGame and before the first frame, because definitions are refused
    // once initialisation has begun. The default target, 10.0, is one the library accepts.
    void Define(const char* alias, CompiledScriptFunction init, const char* target = "10.0")
    {
        Call("InputPlugInDefine", {Str(alias), Str("Tester"), Str("1.0"), Str(target), Native(init)});
    }

public:
    // Called from the natives below.
    void Register(double kind, const Value& priority, CompiledScriptFunction callback)
    {
        // Goes through the public entry, which works only while plug-ins are being initialised, so
        // this is called from the init functions.
        Call("InputPlugInRegisterCallback", {Value(kind), priority, Native(callback)});
    }
    void Record(int tag, int argc, RValue** args)
    {
        // Frame and kind are read now, while the callback runs; both may have changed by the time
        // the test looks at them.
        CallSeen call{tag, {}, Number(Field(System(), "__frame")), Field(System(), "__plugInCurrentCallback")};
        // The argument pointers belong to the caller, so the entry takes its own copies to outlast
        // the call.
        for (int i = 0; i < argc; ++i) call.args.push_back(Value::Copy(*args[i]));
        Seen.push_back(call);
    }
    // Gives no raw value, which lets a test see what the library fills in for it. It is accepted
    // only while a collect-player callback runs.
    void SetAction() { Call("InputPlugInVerbSet", {Value(kAction), Value(1)}); }
};

// Each Tag makes a separate function with its own address. That lets a callback be told apart in
// Seen although a native carries no data of its own.
template <int Tag>
RValue* Recorder(CInstance*, CInstance*, RValue* result, int argc, RValue** args)
{
    ThePlugInTest->Record(Tag, argc, args);
    result->kind = KIND_UNDEFINED;
    return result;
}

RValue* Undefined(RValue* result)
{
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

// Plug-in A: UPDATE at -1 and at 5 (registered in that order), UPDATE_PLAYER at -1.
RValue* InitA(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    // The lower priority is registered first, so running in order of registration would put -1
    // ahead of 5 and fail the test.
    ThePlugInTest->Register(1, Value(-1), &Recorder<-1>);
    ThePlugInTest->Register(1, Value(5), &Recorder<5>);
    ThePlugInTest->Register(6, Value(-1), &Recorder<6>);
    return Undefined(result);
}

// Plug-in B: UPDATE with no priority given.
RValue* InitB(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    // An undefined priority stands for one left out. The tag 100 only marks the entry; the
    // callback runs among those at -1.
    ThePlugInTest->Register(1, Value(), &Recorder<100>);
    return Undefined(result);
}

// A collect-player callback that holds the action verb.
RValue* HoldAction(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ThePlugInTest->SetAction();
    return Undefined(result);
}
RValue* InitHolder(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    // Kind 5 is COLLECT_PLAYER, the one kind in which HoldAction's verb write is allowed.
    ThePlugInTest->Register(5, Value(-1), &HoldAction);
    return Undefined(result);
}

TEST_F(InputPlugInsTest, PlugInsInitialiseOnTheFirstFrameAndTheirCallbacksRunByPriority)
{
    ASSERT_TRUE(StartGame());
    Define("Test.A", &InitA);
    Define("Test.B", &InitB);
    EXPECT_TRUE(Call("InputPlugInExists", {Str("Test.A")}).Truth());
    EXPECT_FALSE(Call("InputPlugInExists", {Str("Test.C")}).Truth());
    // Drops the boot output, so the text searched for below must come from the first frame.
    ClearOutput();
    ASSERT_TRUE(RunFrames(1));
    // The library's own plug-ins are defined while the game boots.
    EXPECT_NE(Output().find("Input: Initializing 9 plug-in(s)\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.Icons\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.VerbGroups\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's "
                            "VodivIror.PartyMultiplayer\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GamepadVibration\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.TriggerEffects\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GamepadColor\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GyroMotion\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Tester's Test.A\n"
                            "Input: Using plug-in version 1.0 for Input version 10.0: Tester's Test.B\n"
                            "Input: Plug-in initialization complete\n"),
              std::string::npos)
        << Output();

    // One frame: 5 before the library's update (which counts the frame),
    // the update's own UPDATE_PLAYER inside it, then the two at -1.
    ASSERT_EQ(Seen.size(), 4u);
    // Higher numbers run first and the library's own callbacks sit at 0. So 5 still sees frame 0,
    // while those at -1 see frame 1.
    EXPECT_EQ(Seen[0].tag, 5);
    EXPECT_EQ(Seen[0].frame, 0.0);
    EXPECT_EQ(Seen[1].tag, 6);
    EXPECT_EQ(Number(Seen[1].kind), 6.0) << "UPDATE_PLAYER runs inside UPDATE with its own kind";
    EXPECT_EQ(Number(Seen[1].args[0]), 0.0) << "the player index";
    // Two callbacks share priority -1, and their order is left open. The loop accepts either tag
    // in either place, and the inequality after it makes sure that both ran and not one of them
    // twice.
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_TRUE(Seen[i].tag == -1 || Seen[i].tag == 100) << Seen[i].tag;
        EXPECT_EQ(Seen[i].frame, 1.0);
        EXPECT_EQ(Number(Seen[i].kind), 1.0) << "the outer kind is back after the nested one";
    }
    EXPECT_NE(Seen[2].tag, Seen[3].tag);
    for (const CallSeen& call : Seen) {
        ASSERT_EQ(call.args.size(), 6u);
        // An UPDATE_PLAYER call carries the player index in its first argument, so its undefined
        // ones start at 1; UPDATE calls carry nothing at all.
        for (size_t a = call.tag == 6 ? 1 : 0; a < 6; ++a) EXPECT_TRUE(call.args[a].IsUndefined());
    }
    EXPECT_TRUE(Field(System(), "__plugInCurrentCallback").IsUndefined()) << "no kind runs between frames";
    EXPECT_EQ(Number(Field(Element(Element(Call("__InputSystemCallbackArray"), 1), 2), "__priority")), -1.0)
        << "a callback registered without a priority gets -1";
}

TEST_F(InputPlugInsTest, ACallbackGetsTheArgumentsOfItsKindAndUndefinedForTheRest)
{
    ASSERT_TRUE(StartGame());
    // The internal entry is used because no initialisation is under way, and the public one would
    // refuse the registration.
    Call("__InputPlugInRegisterCallbackInternal", {Value(3), Value(-1), Native(&Recorder<3>)});
    ClearOutput();
    // Runs kind 3 directly with one argument, 7. The callback must still be handed six, the other
    // five undefined.
    Call("__InputPlugInExecuteCallbacks", {Value(3), Value(7)});
    EXPECT_NE(Output().find("Input: Gamepad 7 connected\n"), std::string::npos) << "the library's own ran first";
    ASSERT_EQ(Seen.size(), 1u);
    ASSERT_EQ(Seen[0].args.size(), 6u);
    EXPECT_EQ(Number(Seen[0].args[0]), 7.0);
    for (int a = 1; a < 6; ++a) EXPECT_TRUE(Seen[0].args[a].IsUndefined());
    EXPECT_EQ(Number(Seen[0].kind), 3.0);
    // A kind with no callbacks runs nothing and leaves the current kind alone.
    SetField(System(), "__plugInCurrentCallback", Value(4));
    Call("__InputPlugInExecuteCallbacks", {Value(8)});
    EXPECT_EQ(Number(Field(System(), "__plugInCurrentCallback")), 4.0);
}

TEST_F(InputPlugInsTest, AFailingCallbackLeavesNoKindInForce)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(RunFrames(1));
    // A COLLECT_PLAYER callback that raises the library error.
    Call("__InputPlugInRegisterCallbackInternal", {Value(5), Value(-1), Function("qvl_Script___InputError")});
    EXPECT_NE(ErrorOf("__InputPlugInExecuteCallbacks", {Value(5), Value(0)}), "<not thrown>");
    EXPECT_TRUE(Field(System(), "__plugInCurrentCallback").IsUndefined());
    // So the collect-player check still refuses a call from outside.
    EXPECT_EQ(ErrorOf("InputPlugInVerbSet", {Value(kAction), Value(1)}),
              " \nInput 10.2.2:\nCannot call InputPlugInVerbSet() outside of a INPUT_PLUG_IN_CALLBACK.COLLECT_PLAYER "
              "callback\n ");
}

TEST_F(InputPlugInsTest, ACollectPlayerCallbackWritesTheValuesTheVerbStatesTake)
{
    ASSERT_TRUE(StartGame());
    Define("Test.Holder", &InitHolder);
    // InitHolder runs during the first frame, so the second is one that begins with HoldAction
    // already registered.
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Call("InputCheck", {Value(kAction)}).Truth());
    EXPECT_EQ(Number(Call("InputValue", {Value(kAction)})), 1.0);
    EXPECT_EQ(Number(Field(VerbState(kAction), "__valueRaw")), 1.0) << "the raw value is the value when not given";
    // Jump was not written by the callback, so one verb's value does not spill over to another.
    EXPECT_FALSE(Call("InputCheck", {Value(kJump)}).Truth());
}

TEST_F(InputPlugInsTest, DefinitionsAndRegistrationsAreRefusedOutsideTheirTime)
{
    ASSERT_TRUE(StartGame());
    const std::string frame = " \nInput 10.2.2:\n";
    // Target 10.2.9 is accepted by library 10.2.2, so a higher last number alone is no obstacle.
    // The loop below shows what is: a higher minor number as in 10.3.0, or another major number on
    // either side, as in 11.0 and 9.9.
    Define("Test.A", &InitB, "10.2.9");
    EXPECT_EQ(ErrorOf("InputPlugInDefine", {Str("Test.A"), Str("x"), Str("1.0"), Str("10.0"), Native(&InitB)}),
              frame + "Plug-in with alias \"Test.A\" already exists\n ");
    for (const char* target : {"10.3.0", "11.0", "9.9"}) {
        EXPECT_EQ(ErrorOf("InputPlugInDefine", {Str("Test.New"), Str("x"), Str("1.0"), Str(target), Native(&InitB)}),
                  frame + "Plug-in \"Test.New\" is incompatible with this version of Input (10.2.2)\nTarget Input "
                          "version is " +
                      target + "\n ");
    }
    EXPECT_EQ(ErrorOf("InputPlugInRegisterCallback", {Value(1), Value(-1), Native(&Recorder<1>)}),
              frame + "`InputPlugInRegisterCallback()` can only be called in a plug-in's initialization callback\n ");
    // Sets the state by hand to the one in which registrations are let through, so the call gets
    // as far as the priority check.
    SetField(System(), "__plugInsInitializeState", Value(1));
    EXPECT_EQ(ErrorOf("InputPlugInRegisterCallback", {Value(1), Value(0), Native(&Recorder<1>)}),
              frame + "Cannot use priority 0 for plug-ins (reserved for internal code)\n ");
    EXPECT_EQ(ErrorOf("InputPlugInDefine", {Str("Test.A"), Str("x"), Str("1.0"), Str("10.0"), Native(&InitB)}),
              frame + "`InputPlugInDefine()` must only be called on boot\n ")
        << "the boot error comes before the alias error";
    // Put back so the remaining calls run in the state the game booted with.
    SetField(System(), "__plugInsInitializeState", Value(0));

    EXPECT_TRUE(Call("InputPlugInAssertDependencies").Truth());
    EXPECT_TRUE(Call("InputPlugInAssertDependencies", {Str("Test.Missing")}).Truth()) << "an odd last argument is ignored";
    // Arguments are read in pairs of alias and lowest version. Test.A was defined as 1.0, so
    // asking for 1.0 passes and asking for 1.2 below is refused.
    EXPECT_TRUE(Call("InputPlugInAssertDependencies", {Str("Test.A"), Str("1.0")}).Truth());
    EXPECT_EQ(ErrorOf("InputPlugInAssertDependencies", {Str("Test.Missing"), Str("1.0")}),
              frame + "Plug-in \"Test.Missing\" required as a dependency but it cannot be found\nPlease import this "
                      "missing plug-in\n ");
    EXPECT_EQ(ErrorOf("InputPlugInAssertDependencies", {Str("Test.A"), Str("1.2")}),
              frame + "Required version (1.2) of plug-in \"Test.A\" is newer than current version 1.0\nPlease check "
                      "for updates\n ");

    // The arguments are turned into text and joined without a separator, so "bad " and 4 become
    // "bad 4".
    EXPECT_EQ(ErrorOf("InputPlugInError", {Str("bad "), Value(4)}), frame + "Plug-In Error\nbad 4\n ");
    ClearOutput();
    Call("InputPlugInWarning", {Str("a"), Value(1)});
    EXPECT_EQ(Output(), "Input: Plug-In Warning: a1\n");
}

TEST_F(InputPlugInsTest, TheManualEntriesAreRefusedAndTheClockIsTheLibrarys)
{
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(Number(Call("InputPlugInGetFrame")), 0.0);
    EXPECT_EQ(Number(Call("InputPlugInGetTime")), 0.0);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(ErrorOf("InputManualCollect"),
              " \nInput 10.2.2:\nCannot call InputManualCollect(), INPUT_COLLECT_MODE must be set to 2 (=1)\n ");
    EXPECT_EQ(ErrorOf("InputManualUpdate"), " \nInput 10.2.2:\nCannot call InputManualUpdate(), "
                                            "INPUT_UPDATE_AFTER_COLLECT must be set to `false` (=1)\n ");
    EXPECT_EQ(Number(Call("InputPlugInGetFrame")), 3.0) << "neither ran a library frame";
    EXPECT_EQ(Number(Call("InputPlugInGetTime")), Number(Field(System(), "__time")));

    const Value verbs = Call("InputPlugInGetAllVerbs");
    EXPECT_EQ(Length(verbs), 10);
    // Writing index 10 grows the returned array to eleven entries. The library's own list must
    // still count ten.
    InScope([&] { verbs[10] = 99; });
    EXPECT_EQ(Length(Field(System(), "__verbDefIndexArray")), 10) << "the result is a copy";
}

} // namespace
