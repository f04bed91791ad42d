// A player's verb states taken out and put back: the snapshot array, the
// record the writer puts in a buffer (byte for byte against python3's
// struct packing), and the reader and single-field setter, which act only
// inside an UPDATE_PLAYER callback of a plug-in defined by the test.

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/game/input/InputFixture.h"
#include "tests/support/PythonPeer.h"

namespace {

using namespace input_test;
using kit::Value;

class InputVerbStateTest;
// Init and UpdatePlayer are plain functions that the library calls without a fixture, so they
// reach the running test through this pointer. SetUp sets it and TearDown clears it.
InputVerbStateTest* TheTest = nullptr;

// What the test's UPDATE_PLAYER callback does in the next frame, once.
std::function<void()> InCallback;

// Fills the caller's result slot and hands the same pointer back, which lets both callbacks end in
// a single return statement.
RValue* Undefined(RValue* result)
{
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

RValue* UpdatePlayer(CInstance*, CInstance*, RValue* result, int, RValue**);
RValue* Init(CInstance*, CInstance*, RValue* result, int, RValue**);

class InputVerbStateTest : public InputFixture {
protected:
    // The order matters: Init dereferences TheTest without a null check, so the pointer is set
    // before the plug-in is defined. The frame run after the definition comes before any test
    // body, so the tests start with a running game.
    void SetUp() override
    {
        TheTest = this;
        InCallback = nullptr;
        ASSERT_TRUE(StartGame());
        Call("InputPlugInDefine", {Str("Test.Record"), Str("Tester"), Str("1.0"), Str("10.0"), Native(&Init)});
        ASSERT_TRUE(RunFrames(1));
        buffer_ = Builtin("buffer_create", {Value(256), Value(0), Value(1)}); // a fixed buffer, alignment 1
    }
    // The body left in InCallback may capture locals of a test by reference, so it is dropped here
    // in case no frame ever ran it.
    void TearDown() override
    {
        InCallback = nullptr;
        TheTest = nullptr;
    }

    static Value Native(CompiledScriptFunction function)
    {
        Value out;
        MakeMethod(&out.v, function, nullptr);
        return out;
    }
    // Runs the body inside the next frame's UPDATE_PLAYER callback.
    void RunInCallback(std::function<void()> body)
    {
        // UpdatePlayer empties InCallback just before it calls the body. An InCallback that is
        // still full after the frame therefore means that the callback never came, and that the
        // checks inside the body never ran.
        InCallback = std::move(body);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_FALSE(InCallback) << "the callback ran";
    }
    double Frame() { return Number(Field(System(), "__frame")); }
    void Seek(double position) { Builtin("buffer_seek", {buffer_, Value(0), Value(position)}); }
    double Tell() { return Number(Builtin("buffer_tell", {buffer_})); }
    // Peeks instead of reading, so the buffer's position stays where the code under test left it.
    // Each byte becomes two lower-case digits, high half first: 60 gives 60 >> 4 = 3 and 60 & 15 =
    // 12, hence "3c".
    std::string Bytes(int count)
    {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (int i = 0; i < count; ++i) {
            const int b = static_cast<int>(Number(Builtin("buffer_peek", {buffer_, Value(i), Value(1)})));
            hex += digits[b >> 4];
            hex += digits[b & 15];
        }
        return hex;
    }
    // Takes the digits in pairs and leaves the position at 0, ready for a read. Only the bytes
    // given are overwritten: after a shorter record the tail of the previous contents is still in
    // the buffer.
    void Write(const std::string& hex)
    {
        Seek(0);
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            Builtin("buffer_write", {buffer_, Value(1), Value(std::stoi(hex.substr(i, 2), nullptr, 16))});
        }
        Seek(0);
    }
    static std::string ModelOf(const std::vector<std::string>& verbs);
    // The verb states as the model's arguments, frames from the given frame.
    std::vector<std::string> ModelArguments(double frame)
    {
        std::vector<std::string> out;
        for (int verb = 0; verb < 10; ++verb) {
            const Value state = VerbState(verb);
            std::ostringstream field;
            // 17 significant digits are enough for a double to survive the trip through text, so
            // the model packs exactly the value the library holds.
            field.precision(17);
            // The last field is an age and not a frame number. For a verb never pressed the press
            // frame is infinite, so the difference is printed as an infinity and the model has to
            // handle that text.
            field << (Field(state, "__prevHeld").Truth() ? 1 : 0) << "," << Number(Field(state, "__valueRaw")) << ","
                  << Number(Field(state, "__valueClamp")) << "," << frame - Number(Field(state, "__pressFrame"));
            out.push_back(field.str());
        }
        return out;
    }

    Value buffer_;

public:
    // Public because Init, which is no member, has to call it.
    void Register(CompiledScriptFunction callback)
    {
        Call("InputPlugInRegisterCallback", {Value(6), Value(-1), Native(callback)});
    }
};

// Registers the callback from inside the plug-in's own initialisation, through the fixture, and
// returns undefined.
RValue* Init(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    TheTest->Register(&UpdatePlayer);
    return Undefined(result);
}

// The body is moved out and InCallback cleared before the call, so it runs once even if the
// callback comes again. The explicit nullptr is needed because a moved-from std::function has an
// unspecified state, while RunInCallback tests it for emptiness.
RValue* UpdatePlayer(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    if (InCallback) {
        std::function<void()> body = std::move(InCallback);
        InCallback = nullptr;
        body();
    }
    return Undefined(result);
}

// Runs the model script in Python and returns the hex text it prints, without the line end. If the
// script could not be read, Python would get only the wrapper and print nothing, and the
// comparison with the record would fail.
std::string InputVerbStateTest::ModelOf(const std::vector<std::string>& verbs)
{
    std::ifstream file(LH_RECORD_MODEL);
    std::stringstream script;
    script << file.rdbuf();
    // The verbs travel as one argument, split again before the model runs.
    std::string joined;
    // A space can separate the verbs because their fields are joined with commas, as in
    // "0,0.3,0.25,5 0,0,0,-3".
    for (const std::string& v : verbs) joined += (joined.empty() ? "" : " ") + v;
    // The wrapper rebuilds sys.argv with one entry per verb before the script's own text starts,
    // so the model sees ordinary command-line arguments.
    const std::string wrapper = "import sys\nsys.argv = [sys.argv[0]] + sys.argv[1].split(' ')\n" + script.str();
    std::string out = PythonPeer::Run(wrapper, {joined});
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The frame that the library puts around its messages. The tests compare whole strings, so the
// blanks and line breaks count too.
std::string LibraryError(const std::string& text)
{
    return " \nInput 10.2.2:\n" + text + "\n ";
}

TEST_F(InputVerbStateTest, TheRecordOfTenVerbsIsWhatAnIndependentPackerWrites)
{
    // Verbs with presses, values and a frame difference beyond 32 bits; the
    // rest never pressed.
    PressKey(kKeyX);
    ASSERT_TRUE(RunFrames(3));
    // Taken after the last frame has run. The writer is called with no frame in between, so it and
    // the model subtract from the same number.
    const double frame = Frame();
    // The raw and clamped values differ so that a writer that swapped the two fields would not
    // match the model.
    SetField(VerbState(kUp), "__valueRaw", Value(0.3));
    SetField(VerbState(kUp), "__valueClamp", Value(0.25));
    SetField(VerbState(kUp), "__pressFrame", Value(frame - 5));
    // The difference is 2^33 + 7, whose low 32 bits are just 7. Cutting it off and limiting it
    // would give different bytes, so the model settles which one is right.
    SetField(VerbState(kDown), "__pressFrame", Value(frame - 8589934599.0));
    // A press frame ahead of the current one makes the difference negative, -3.
    SetField(VerbState(kLeft), "__pressFrame", Value(frame + 3));
    SetField(VerbState(kPause), "__prevHeld", Value(true));
    // Guards the setup: the check on the zero frames field further down means something only if
    // jump was really never pressed.
    ASSERT_TRUE(std::isinf(Number(Field(VerbState(kJump), "__pressFrame"))));

    // The writer starts at the buffer's current position, so the buffer is rewound first.
    Seek(0);
    Call("InputVerbStateWrite", {buffer_});
    // The layout behind the offsets: five bytes of header, two of verb count, 13 for each verb and
    // two of footer. Verb v starts at byte 7 + 13 * v, and its four-byte frames field comes nine
    // bytes later, at 16 + 13 * v.
    EXPECT_EQ(Tell(), 139.0) << "9 + 13 * 10 bytes, the position left behind the record";
    EXPECT_EQ(Bytes(139), ModelOf(ModelArguments(frame)));
    // A never-pressed verb's frames field is 0; so is the press frame's.
    EXPECT_EQ(Bytes(139).substr(2 * (16 + 13 * kJump), 8), "00000000");
    // The reported length is more than the 139 bytes this record takes, so it can't be used to
    // find where the record ends.
    EXPECT_EQ(Number(Call("InputVerbStateByteLength")), 200.0);
    ReleaseKey(kKeyX);
}

TEST_F(InputVerbStateTest, TheReaderTakesPressFramesBackRelativeToItsOwnFrame)
{
    PressKey(kKeyX);
    ASSERT_TRUE(RunFrames(2));
    const double written = Frame();
    SetField(VerbState(kAction), "__pressFrame", Value(written - 4));
    // 0.5 and 0.75 are exact in binary floating point at any usual width, so the values read back
    // can be compared for equality.
    SetField(VerbState(kUp), "__valueClamp", Value(0.5));
    SetField(VerbState(kUp), "__valueRaw", Value(0.75));
    Seek(0);
    Call("InputVerbStateWrite", {buffer_});
    ReleaseKey(kKeyX);
    // The frames in between tell a relative press frame from a copied one. If the record was
    // written in frame 10 with a press in frame 6, it stores 4, and a reader in frame 16 must set
    // 12 and not 6.
    ASSERT_TRUE(RunFrames(5));

    double readFrame = -1;
    RunInCallback([&] {
        // Read inside the callback, because this is the frame number the reader itself works with.
        readFrame = Frame();
        Seek(0);
        Call("InputPlugInVerbStateRead", {buffer_, Value()});
        EXPECT_EQ(Tell(), 139.0);
    });
    ASSERT_GT(readFrame, written);
    EXPECT_EQ(Number(Field(VerbState(kAction), "__pressFrame")), readFrame - 4);
    EXPECT_TRUE(Field(VerbState(kAction), "__held").Truth()) << "held follows the clamped value, not the key";
    EXPECT_EQ(Number(Field(VerbState(kUp), "__valueClamp")), 0.5);
    EXPECT_EQ(Number(Field(VerbState(kUp), "__valueRaw")), 0.75);
    EXPECT_TRUE(Field(VerbState(kUp), "__held").Truth());
    // Never pressed when written: it arrives pressed in the reader's frame.
    EXPECT_EQ(Number(Field(VerbState(kJump), "__pressFrame")), readFrame);
    // Its press frame now says pressed, but its clamped value came back as 0, and that decides
    // held.
    EXPECT_FALSE(Field(VerbState(kJump), "__held").Truth());

    // The setter: given fields only, the press frame absolute.
    RunInCallback([&] {
        // The arguments after the verb are previous held, raw value, clamped value and press
        // frame. An undefined one leaves its field alone, and so does one left off the end, as in
        // the second call.
        Call("InputPlugInVerbStateSet", {Value(kJump), Value(true), Value(), Value(1e-12), Value(12)});
        Call("InputPlugInVerbStateSet", {Value(kPause), Value(), Value(0.4), Value(1)});
    });
    EXPECT_TRUE(Field(VerbState(kJump), "__prevHeld").Truth());
    EXPECT_EQ(Number(Field(VerbState(kJump), "__valueClamp")), 1e-12);
    EXPECT_FALSE(Field(VerbState(kJump), "__held").Truth()) << "within the comparison epsilon of 0";
    EXPECT_EQ(Number(Field(VerbState(kJump), "__pressFrame")), 12.0);
    EXPECT_EQ(Number(Field(VerbState(kPause), "__valueRaw")), 0.4);
    EXPECT_TRUE(Field(VerbState(kPause), "__held").Truth());
}

TEST_F(InputVerbStateTest, BadRecordsAndCallsFromOutsideTheCallbackFail)
{
    // The buffer holds no record yet. Getting this message, and not one about the header, shows
    // that the place of the call is checked before anything is read.
    EXPECT_EQ(ErrorOf("InputPlugInVerbStateRead", {buffer_}),
              LibraryError("Cannot call InputPlugInVerbStateRead() outside of a INPUT_PLUG_IN_CALLBACK.UPDATE_PLAYER "
                           "callback"));
    EXPECT_EQ(ErrorOf("InputPlugInVerbStateSet", {Value(kJump), Value(true)}),
              LibraryError("Cannot call InputPlugInVerbStateSet() outside of a INPUT_PLUG_IN_CALLBACK.UPDATE_PLAYER "
                           "callback"));

    // A good record to corrupt: every verb's clamped value 1.
    for (int verb = 0; verb < 10; ++verb) SetField(VerbState(verb), "__valueClamp", Value(1));
    Seek(0);
    Call("InputVerbStateWrite", {buffer_});
    const std::string good = Bytes(139);
    // Back to 0, so that a clamped value of 1 found later can only have come from a record.
    for (int verb = 0; verb < 10; ++verb) SetField(VerbState(verb), "__valueClamp", Value(0));

    // verbsSet tells whether the verb states have already been changed by the time the reader
    // reports the error.
    struct Case {
        std::string bytes;
        std::string error;
        bool verbsSet;
    };
    // Two digits make a byte: digits 0 to 9 are the header, 10 to 13 the count, low byte first, so
    // "0900" is 9, and the footer starts at byte 137. The footer is checked after the verbs have
    // been stored, and nothing is rolled back.
    const Case cases[] = {
        {"3c50575100" + good.substr(10), "Header mismatch (expecting \"<PWP\", got \"<PWQ\"", false},
        {good.substr(0, 10) + "0900" + good.substr(14), "Verb count mismatch (expecting \"10\", got \"9\"", false},
        {good.substr(0, 2 * 137) + "5d00", "Footer mismatch (expecting \">\", got \"]\"", true},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        std::string error;
        RunInCallback([&] { error = ErrorOf("InputPlugInVerbStateRead", {buffer_}); });
        EXPECT_EQ(error, LibraryError(c.error));
        EXPECT_EQ(Number(Field(VerbState(kPause), "__valueClamp")), c.verbsSet ? 1.0 : 0.0) << c.error;
        // Clears what a case has stored, or the next one would start with values that look freshly
        // read.
        for (int verb = 0; verb < 10; ++verb) SetField(VerbState(verb), "__valueClamp", Value(0));
    }

    // A record cut short: the engine's read error.
    Write(good.substr(0, 40));
    // Twenty bytes hold the header, the count and exactly one verb (7 + 13), so the read fails at
    // the second verb. Without the resize, the rest of the previous case's record would still
    // follow and the read would not run out.
    Builtin("buffer_resize", {buffer_, Value(20)});
    std::string error;
    RunInCallback([&] { error = ErrorOf("InputPlugInVerbStateRead", {buffer_}); });
    EXPECT_NE(error.find("outside the buffer"), std::string::npos) << error;
}

TEST_F(InputVerbStateTest, SnapshotsAreFreshArraysOrTheFunctionsOwn)
{
    PressKey(kKeyX);
    ASSERT_TRUE(RunFrames(2));
    const double frame = Frame();
    const Value a = Call("InputVerbStateArray");
    const Value b = Call("InputVerbStateArray", {Value(true), Value(0)});
    // Compares the array pointers, not the contents: a call without arguments and one with true
    // each give an array of their own.
    EXPECT_NE(a.v.pArray, b.v.pArray);
    Keep(a);
    const Value own = Call("InputVerbStateArray", {Value(false)});
    // With false the same array comes back on each call, so a caller that holds on to it shares it
    // with later callers.
    EXPECT_EQ(own.v.pArray, Call("InputVerbStateArray", {Value(false), Value()}).v.pArray);
    ASSERT_EQ(Length(own), 10);
    const Value action = Element(own, kAction);
    EXPECT_TRUE(Field(action, "held").Truth());
    EXPECT_EQ(Number(Field(action, "valueClamp")), 1.0);
    EXPECT_EQ(Number(Field(action, "duration")), frame - Number(Field(VerbState(kAction), "__pressFrame")));
    // A verb never pressed has an infinite duration here, unlike in the written record, where its
    // frames field is 0.
    EXPECT_TRUE(std::isinf(Number(Field(Element(own, kJump), "duration"))));
    EXPECT_FALSE(Field(Element(a, kJump), "prevHeld").Truth());
    ReleaseKey(kKeyX);
}

} // namespace
