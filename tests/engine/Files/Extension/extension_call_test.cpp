// Binding and calling native functions of a real shared library.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Extension/Extension_RunnerInterface.h"
#include "tests/engine/Files/Extension/extension_test_support.h"

namespace {

// Values of one call that own their strings.
class Args {
public:
    // Releases every value added, so a test must not free an argument itself, nor use a string of
    // it after the Args has gone.
    ~Args()
    {
        for (RValue& v : values_) v.Free();
    }
    // Returns the object itself so that calls can be chained, as in args.Real(2.5).Text("crate");
    // the order of the chain is the order of the arguments.
    Args& Real(double d)
    {
        RValue v{};
        v.InitReal(d);
        values_.push_back(v);
        return *this;
    }
    // Makes a new string for the argument, which the destructor releases.
    Args& Text(const char* text)
    {
        RValue v{};
        RValue_MakeString(&v, text);
        values_.push_back(v);
        return *this;
    }
    // Takes a value of any kind as it is, for kinds that Real and Text cannot make. The destructor
    // frees it too, so it must not be freed elsewhere.
    Args& Raw(const RValue& v)
    {
        values_.push_back(v);
        return *this;
    }
    int Count() const { return static_cast<int>(values_.size()); }
    // The pointer holds only until the next value is added, because the vector may then move its
    // storage. Build the whole list first.
    RValue* Data() { return values_.data(); }

private:
    std::vector<RValue> values_;
};

// Calls a bound function by the index that Bind returned, with no instances. A text result belongs
// to the caller, who frees it.
RValue CallWith(int32_t index, Args& args)
{
    RValue result{};
    Extension_CallNative(nullptr, nullptr, index, args.Count(), args.Data(), &result);
    return result;
}

// The number a text result spells (NaN for anything else).
double NumberOf(const RValue& result)
{
    // NaN equals nothing, so a result of the wrong kind fails the EXPECT_DOUBLE_EQ of the caller
    // instead of looking like a number.
    if (result.Kind() != KIND_STRING || result.pStr == nullptr || result.pStr->text == nullptr) return NAN;
    return std::strtod(result.pStr->text, nullptr);
}

// Gives "" both for a value that is no string and for a null string, so tests that care about the
// difference check Kind() first.
std::string TextOf(const RValue& result)
{
    const char* text = result.Kind() == KIND_STRING ? RValueString::Text(result.pStr) : nullptr;
    return text != nullptr ? text : "";
}

// Keeps one copy of the test library loaded for each test. Bind makes a call record, CallWith runs
// it, and state_ points to counters inside the library that show whether its code was entered.
class ExtensionCallTest : public ExtensionTest {
protected:
    void SetUp() override
    {
        ExtensionTest::SetUp();
        PlaceInBundle("testext.so");
        module_ = Load("testext.dll", &path_);
        // A fatal failure here ends SetUp and the test body is skipped, so tests can use module_
        // and state_ without checking them.
        ASSERT_NE(module_, nullptr);
        state_ = StateOf(module_);
        ASSERT_NE(state_, nullptr);
    }

    // What a library initialiser gets when the packages are loaded.
    void HandOverRunner()
    {
        auto initialise =
            reinterpret_cast<void (*)(const ZQRunnerInterface*, uint64_t)>(HostLibrary_Symbol(module_, "ZQExtensionInitialise"));
        // Inside this helper a fatal assertion only leaves the helper; the test that called it
        // goes on.
        ASSERT_NE(initialise, nullptr);
        initialise(&Extension_GetRunnerInterface(), ZQRunnerInterfaceSize);
    }

    // Takes the argument count from the list of kinds, so the two cannot disagree. Here 0 is a
    // real and 1 a text, unlike the chunk records, where a real is 2. The result is the record
    // index, or -1 when the binding is refused.
    int32_t Bind(const char* name, std::vector<int32_t> kinds, bool textResult = false)
    {
        return Extension_BindFunction(module_, path_.c_str(), name, 0, static_cast<int32_t>(kinds.size()),
                                      kinds.data(), textResult);
    }

    void* module_ = nullptr;
    // The path that the library was found under; the expected messages quote it.
    std::string path_;
    TestExtState* state_ = nullptr;
};

// Every argument layout of 0 to 4 mixed arguments, with both result kinds:
// each argument must reach its parameter in its own register class and
// position.
TEST_F(ExtensionCallTest, EveryMixedLayoutPassesEachArgumentInPlace)
{
    int layouts = 0;
    for (int n = 0; n <= 4; ++n) {
        // Each bit of mask makes one argument a text, the lowest bit the first. For n = 2 the
        // masks 0 to 3 give DD, SD, DS and SS.
        for (uint32_t mask = 0; mask < (1u << n); ++mask) {
            for (bool textResult : {false, true}) {
                std::string letters;
                std::vector<int32_t> kinds;
                Args args;
                // The expected sum is 1000 per argument plus each value times its position, so a
                // lost or swapped argument changes it. For n = 2 the values are 3.25 and 7, giving
                // 2000 + 3.25 + 14 = 2017.25; swapped they would give 2013.5.
                double expected = 1000.0 * n;
                for (int i = 0; i < n; ++i) {
                    const bool text = ((mask >> i) & 1u) != 0;
                    // Gives 3.25, 7, 11.75 and 17.5: all different and all exact in binary, so the
                    // sums carry no rounding.
                    const double value = 3.25 * (i + 1) + 0.5 * i * i;
                    expected += (i + 1) * value;
                    letters += text ? 'S' : 'D';
                    kinds.push_back(text ? 1 : 0);
                    if (text) {
                        char spelled[32];
                        // 17 significant digits are enough for a double to survive the trip
                        // through text unchanged.
                        std::snprintf(spelled, sizeof spelled, "%.17g", value);
                        args.Text(spelled);
                    } else {
                        args.Real(value);
                    }
                }
                // The letters select the symbol made for this layout: mask 1 with n = 2 and a text
                // result gives "mixs_SD", and no arguments give "mix_" or "mixs_".
                const std::string name = (textResult ? "mixs_" : "mix_") + letters;
                SCOPED_TRACE(name);
                const int32_t index = Bind(name.c_str(), kinds, textResult);
                ASSERT_GE(index, 0);
                RValue result = CallWith(index, args);
                if (textResult) {
                    EXPECT_DOUBLE_EQ(NumberOf(result), expected);
                } else {
                    ASSERT_EQ(result.Kind(), KIND_NUMBER);
                    EXPECT_DOUBLE_EQ(result.val, expected);
                }
                result.Free();
                ++layouts;
            }
        }
    }
    // There are 1 + 2 + 4 + 8 + 16 = 31 layouts, each with two result kinds. The count fails if a
    // change to the loops drops some of them.
    EXPECT_EQ(layouts, 62);
}

// 5 to 16 real arguments (from the ninth on they travel on the stack).
TEST_F(ExtensionCallTest, RealsOnlyFormsTakeUpToSixteenArguments)
{
    // Starts where the mixed layouts end: above 4 arguments only reals can be bound.
    for (int n = 5; n <= 16; ++n) {
        for (bool textResult : {false, true}) {
            const std::string name = (textResult ? "reals" : "real") + std::to_string(n);
            SCOPED_TRACE(name);
            Args args;
            double expected = 1000.0 * n;
            for (int i = 0; i < n; ++i) {
                // The values run -4, -2.5, -1, 0.5 and so on, which covers negative arguments. For
                // n = 5 the weighted sum is -4 - 5 - 3 + 2 + 10 = 0, so 5000 is expected; for n =
                // 6 it is 6021.
                const double value = 1.5 * i - 4.0;
                args.Real(value);
                expected += (i + 1) * value;
            }
            // The parentheses matter: they make n kinds of value 0, while braces would make a list
            // of the two numbers n and 0.
            const int32_t index = Bind(name.c_str(), std::vector<int32_t>(n, 0), textResult);
            ASSERT_GE(index, 0);
            RValue result = CallWith(index, args);
            if (textResult)
                EXPECT_DOUBLE_EQ(NumberOf(result), expected);
            else
                EXPECT_DOUBLE_EQ(result.val, expected);
            result.Free();
        }
    }
}

// How each kind of script value reaches a real or a text parameter.
TEST_F(ExtensionCallTest, ArgumentsConvertByTheirKind)
{
    // Both functions take one argument and give 1000 plus its value, so the part above or below
    // 1000 shows what the parameter received.
    const int32_t real = Bind("mix_D", {0});
    const int32_t text = Bind("mix_S", {1});
    static const char kSeven[] = "7";

    struct Case {
        const char* what;
        RValue value;
        int32_t index;
        double expected;
    };
    RValue int32{}, int64{}, boolean{}, undefined{}, pointer{}, markedPointer{};
    int32.InitInt32(-4);
    int64.InitInt64(5);
    boolean.InitBool(true);
    undefined.kind = KIND_UNDEFINED;
    pointer.kind = KIND_PTR;
    // The kind holds a bare character pointer. It points to the static kSeven, so no string has to
    // be freed for it.
    pointer.ptr = const_cast<char*>(kSeven);
    markedPointer = pointer;
    markedPointer.kind = KIND_PTR | RVALUE_MARK_NESTED_LIST; // not a plain pointer: no text
    // In the rows for the text parameter, 1000 - 100000 is the result when no text arrives. The
    // last row shows that a real is not spelled out for a text parameter: that would give 1003.
    const Case cases[] = {
        {"int32 as real", int32, real, 1000 - 4},
        {"int64 as real", int64, real, 1005},
        {"bool as real", boolean, real, 1001},
        {"undefined as real", undefined, real, 1000},
        {"pointer as text", pointer, text, 1007},
        {"marked pointer as text", markedPointer, text, 1000 - 100000},
        {"real as text", Real(3), text, 1000 - 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Args args;
        args.Raw(c.value);
        RValue result = CallWith(c.index, args);
        EXPECT_DOUBLE_EQ(result.val, c.expected);
    }
    Args stringForReal;
    stringForReal.Text("12");
    // If the string were parsed, the result would be 1012; 1000 means that the parameter got 0.
    EXPECT_DOUBLE_EQ(CallWith(real, stringForReal).val, 1000) << "a string is no number for a real parameter";
}

TEST_F(ExtensionCallTest, ANullTextResultReadsAsTheEmptyText)
{
    const int32_t index = Bind("null_text", {}, true);
    ASSERT_GE(index, 0);
    Args none;
    RValue result = CallWith(index, none);
    EXPECT_EQ(result.Kind(), KIND_STRING);
    // The result keeps the string kind but has a null string pointer, so code that reads a text
    // result must allow for null.
    EXPECT_EQ(result.pStr, nullptr);
    EXPECT_EQ(TextOf(result), "");
}

TEST_F(ExtensionCallTest, BindingLimitsAreReported)
{
    ExtensionConsoleCapture console;
    // One more than the limit of 16. The real16 symbol exists, so the refusal comes from the count
    // and not from the lookup.
    EXPECT_EQ(Bind("real16", std::vector<int32_t>(17, 0)), -1);
    EXPECT_NE(console.Text().find("ERROR :: Extension function real16 has too many parameters (limit 16) - has 17\n"),
              std::string::npos);
    // A single text among five arguments is enough for a refusal, although the count is within the
    // limit and the real5 symbol exists.
    EXPECT_EQ(Bind("real5", {0, 0, 1, 0, 0}), -1);
    EXPECT_NE(console.Text().find(
                  "ERROR :: Extension function real5 has more than 4 parameters and they are not all numbers\n"),
              std::string::npos);

    // The built-in form has no limit.
    HandOverRunner();
    // All 20 arguments are declared as text and then passed as reals. The built-in form takes the
    // script values as they are, so the declared kinds convert nothing.
    const int32_t sum = Bind("sum_all", std::vector<int32_t>(20, 1));
    ASSERT_GE(sum, 0);
    EXPECT_EQ(Extension_GetNativeFunction(sum)->callKind, ExtensionCallKind_Builtin);
    Args args;
    double expected = 0;
    for (int i = 0; i < 20; ++i) {
        args.Real(i);
        // Weights each value by its position again; over i = 0 to 19 this adds up to 2470 + 190 =
        // 2660.
        expected += (i + 1) * i;
    }
    EXPECT_DOUBLE_EQ(CallWith(sum, args).val, expected);
}

TEST_F(ExtensionCallTest, AMissingSymbolFailsWithItsArgumentTypes)
{
    ExtensionConsoleCapture console;
    // Two different kinds show that the message lists them in the order of the parameters.
    EXPECT_EQ(Bind("no_such_function", {1, 0}), -1);
    EXPECT_NE(console.Text().find("Could not find function \"no_such_function\" in \"" + path_ +
                                  "\" with argument types [1, 0].\n"),
              std::string::npos);
    // Empties the captured text, so that the next check sees only what the following lookup
    // prints.
    console.Text().clear();
    EXPECT_EQ(Extension_BindFunction(module_, path_.c_str(), "no_such_function", 0, 0, nullptr, false), -1);
    EXPECT_EQ(console.Text(), "") << "a lookup without kinds fails quietly";
    // Without a loaded library the binding gives -1 as well, even for a symbol that the test
    // library has.
    EXPECT_EQ(Extension_BindFunction(nullptr, path_.c_str(), "mix_", 0, 0, nullptr, false), -1);
}

TEST_F(ExtensionCallTest, RebindingReusesTheRecordAndUpdatesItsDescription)
{
    const int32_t first = Bind("mix_D", {0});
    // Asks for the same symbol with a text result. The index stays the same, so whoever holds the
    // first index sees the new result kind too. The test does not call it, as mix_D still returns
    // a real.
    const int32_t again = Bind("mix_D", {0}, true);
    EXPECT_EQ(first, again);
    EXPECT_EQ(Extension_GetNativeFunction(first)->resultKind, 1);
    EXPECT_EQ(Extension_GetNativeFunction(-1), nullptr);
    // An index below the table or far past its end gives null instead of reading outside it.
    EXPECT_EQ(Extension_GetNativeFunction(1 << 30), nullptr);
}

TEST_F(ExtensionCallTest, CallsThatCannotBeMadeReturnRealZeroWithoutEnteringTheLibrary)
{
    // bump counts its calls inside the library and returns the count, so the counter tells a
    // refused call from one that returned 0.
    const int32_t bump = Bind("bump", {});
    ASSERT_GE(bump, 0);
    Args one;
    one.Real(1);
    RValue result = CallWith(bump, one); // declared with no arguments
    EXPECT_EQ(result.Kind(), KIND_NUMBER);
    EXPECT_EQ(result.val, 0.0);
    EXPECT_EQ(CallWith(-1, one).val, 0.0);
    EXPECT_EQ(CallWith(1 << 30, one).val, 0.0);
    EXPECT_EQ(state_->bumpCalls, 0);

    // The switch applies to the whole process, so it must be turned off again or the calls of
    // later tests would return 0 as well.
    Extension_SetNativeCallsDisabled(true); // "-ext"
    Args none;
    EXPECT_EQ(CallWith(bump, none).val, 0.0);
    EXPECT_EQ(state_->bumpCalls, 0);
    Extension_SetNativeCallsDisabled(false);
    // The first call that gets through returns 1, which also shows that the refused ones before it
    // left the count at 0.
    EXPECT_EQ(CallWith(bump, none).val, 1.0);
    EXPECT_EQ(state_->bumpCalls, 1);
}

TEST_F(ExtensionCallTest, RegisterCallbacksReceivesTheDataStructureEntries)
{
    // No CallWith follows: binding a function of this name is itself what calls it, once, with the
    // four entries.
    EXPECT_GE(Bind("RegisterCallbacks", {0, 0, 0, 0}), 0);
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    EXPECT_EQ(state_->registerCallbacksCalls, 1);
    // The order of the four pointers is part of the agreement with the library, which takes them
    // by position.
    EXPECT_EQ(state_->callbacks[0], reinterpret_cast<void*>(runner.AsyncEventPost));
    EXPECT_EQ(state_->callbacks[1], reinterpret_cast<void*>(runner.DsMapCreate));
    EXPECT_EQ(state_->callbacks[2], reinterpret_cast<void*>(runner.DsMapAddReal));
    EXPECT_EQ(state_->callbacks[3], reinterpret_cast<void*>(runner.DsMapAddString));
}

TEST_F(ExtensionCallTest, BuiltinFormsUseTheRunnerInterface)
{
    HandOverRunner();
    // Declared without arguments but called with two. The built-in form gets the actual count,
    // while a plain function such as bump refuses a call with a different number.
    const int32_t make = Bind("make_struct", {});
    ASSERT_GE(make, 0);
    Args args;
    args.Real(2.5).Text("crate");
    RValue made = CallWith(make, args);
    ASSERT_EQ(made.Kind(), KIND_STRUCT);
    const RValue* x = ZQObjectBase_FindSlotByName(made.pObj, "x");
    const RValue* name = ZQObjectBase_FindSlotByName(made.pObj, "name");
    const RValue* tags = ZQObjectBase_FindSlotByName(made.pObj, "tags");
    // All three members must exist before the lines below read through their pointers.
    ASSERT_TRUE(x != nullptr && name != nullptr && tags != nullptr);
    EXPECT_EQ(x->val, 2.5);
    EXPECT_EQ(TextOf(*name), "crate");
    ASSERT_EQ(tags->Kind(), KIND_ARRAY);
    ASSERT_EQ(tags->pArray->length, 2);
    EXPECT_EQ(tags->pArray->elements[1].val, 2.5);
    // The test owns the struct that came back and deletes the object directly.
    delete made.pObj;
}

// A script error raised inside the library unwinds through its frames as the
// runtime's exception, and its text is never read as a format.
TEST_F(ExtensionCallTest, AnErrorReportedByTheLibraryUnwindsToTheCaller)
{
    HandOverRunner();
    const int32_t fail = Bind("fail", {});
    ASSERT_GE(fail, 0);
    Args none;
    try {
        CallWith(fail, none);
        // Reached only if the call returns normally, which would mean that the error was lost on
        // its way through the library.
        FAIL() << "no error was raised";
    } catch (const ZQQVLException& e) {
        // The %s has to come out as written; read as a format it would consume an argument that
        // does not exist.
        EXPECT_STREQ(e.Message(), "testext failed with 100%s and 7");
    }
}

// external_define records carry the name as given, package records the
// resolved path; freeing the library by name must leave neither of them
// pointing into the unmapped library.
TEST_F(ExtensionCallTest, FreeingALibraryDetachesEveryRecordOfIt)
{
    PlaceInBundle("freeable.so");
    const int32_t kinds[] = {0};
    // Loads the library itself and stores "freeable.dll" in the record, whereas the binding
    // further down stores the resolved path.
    const int32_t defined = Extension_DefineFunction("freeable.dll", "mix_D", 0, 1, kinds, false);
    ASSERT_GE(defined, 0);
    std::string resolved;
    void* module = Load("freeable.dll", &resolved);
    // Both ways of loading end at the same module, which is what lets the release by name find the
    // records of both.
    ASSERT_EQ(module, Extension_GetNativeFunction(defined)->module);
    const int32_t twoReals[] = {0, 0};
    const int32_t bound = Extension_BindFunction(module, resolved.c_str(), "mix_DD", 0, 2, twoReals, false);
    ASSERT_GE(bound, 0);
    Args one, two;
    one.Real(1);
    two.Real(1).Real(2);
    // Both calls work before the release, 1000 + 1 and 2000 + 1 + 4, so the zeros after it can
    // only come from detaching.
    EXPECT_EQ(CallWith(defined, one).val, 1001);
    EXPECT_EQ(CallWith(bound, two).val, 2005);

    // Uses the name as given, which equals the stored name of only one of the two records.
    Extension_FreeLibrary("freeable.dll");
    EXPECT_EQ(Extension_GetNativeFunction(defined)->module, nullptr);
    EXPECT_EQ(Extension_GetNativeFunction(bound)->module, nullptr);
    // A detached record keeps its index and answers 0; calling through the old address would jump
    // into unmapped memory.
    EXPECT_EQ(CallWith(defined, one).val, 0.0);
    EXPECT_EQ(CallWith(bound, two).val, 0.0);
    // Defining it again finds the record and keeps it detached.
    EXPECT_EQ(Extension_DefineFunction("freeable.dll", "mix_D", 0, 1, kinds, false), defined);
    EXPECT_EQ(CallWith(defined, one).val, 0.0);
}

TEST_F(ExtensionCallTest, PreGraphicsInitCallsTheFirstLibraryOfTheBundle)
{
    PlaceInBundle("pregfx.so");
    PlaceLibrary(save_, "planted.so");
    ExtensionConsoleCapture console;
    // The list is tried from left to right. planted exists only in the save folder, the entry
    // between the two bars is empty, and missing is in neither folder, so pregfx is the first that
    // can be used and testext is not reached.
    Extension_PreGraphicsInit("planted.dll||missing.dll|pregfx.dll|testext.dll", "PreGraphicsInitialisation",
                              "hello");
    // Opening a library that is already mapped gives the same instance, so its counters still show
    // the earlier call. The handle is closed again below.
    void* module = HostLibrary_Open(BundlePath("pregfx.so").c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(StateOf(module)->preGraphicsCalls, 1);
    EXPECT_STREQ(StateOf(module)->preGraphicsArgument, "hello");
    EXPECT_EQ(state_->preGraphicsCalls, 0) << "only the first library that exists is used";
    HostLibrary_Close(module);

    // With no usable entry, the message repeats the whole list as it was passed.
    Extension_PreGraphicsInit("planted.dll|nothing.dll", "PreGraphicsInitialisation", "x");
    EXPECT_NE(console.Text().find("Failed to initialized extension, tried files: planted.dll|nothing.dll.\n"),
              std::string::npos);
    // The library loads but has no such entry. The kinds [1] in the message stand for the one text
    // argument of this call.
    Extension_PreGraphicsInit("testext.dll", "NoSuchEntry", "x");
    EXPECT_NE(console.Text().find("Could not find function \"NoSuchEntry\" in \"" + path_ +
                                  "\" with argument types [1].\n"),
              std::string::npos);
}

} // namespace
