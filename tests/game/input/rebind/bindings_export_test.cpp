// A player's binding sets exported to a plain struct and imported again: the
// round trip, the copies on both sides, what an import does with missing,
// extra and odd members, and the data it refuses.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

const char* const kExportNames[] = {"up",     "down",   "left",    "right", "accept",
                                    "cancel", "action", "special", "pause", "jump"};

class BindingsExportTest : public InputFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    Value Set(bool gamepad) { return Field(Player(), gamepad ? "__gamepadBindingArray" : "__kbmBindingArray"); }
    // A binding list as text: its slots in order, "_" for an empty one.
    static std::string Slots(const Value& list)
    {
        std::string out = "[";
        for (int i = 0; i < Length(list); ++i) {
            const Value slot = Element(list, i);
            out += (i ? " " : "") + (slot.IsUndefined() ? std::string("_") : Text(slot));
        }
        return out + "]";
    }
    std::vector<std::string> SetSlots(bool gamepad)
    {
        std::vector<std::string> out;
        for (int v = 0; v < 10; ++v) out.push_back(Slots(Element(Set(gamepad), v)));
        return out;
    }
    Value Export(bool gamepad)
    {
        const Value exported = Call("InputBindingsExport", {Value(gamepad)});
        Keep(exported);
        return exported;
    }
};

TEST_F(BindingsExportTest, AnExportHoldsACopyOfEachNamedVerbsListAndRestoresItExactly)
{
    Call("InputBindingSet", {Value(true), Value(kJump), Value(32772), Value(3)}); // empty slots 1 and 2
    Call("InputBindingSet", {Value(false), Value(kCancel), Value(46), Value(2)});
    const std::vector<std::string> gamepad = SetSlots(true);
    const std::vector<std::string> keyboard = SetSlots(false);
    ASSERT_EQ(gamepad[kJump], "[32769 _ _ 32772]");

    const Value pad = Export(true);
    const Value keys = Export(false);
    EXPECT_EQ(MemberCount(pad), 10);
    for (int v = 0; v < 10; ++v) {
        EXPECT_EQ(Slots(Field(pad, kExportNames[v])), gamepad[v]) << kExportNames[v];
        EXPECT_EQ(Slots(Field(keys, kExportNames[v])), keyboard[v]) << kExportNames[v];
    }

    // Changes on either side after the export do not reach the other.
    Call("InputBindingSet", {Value(true), Value(kJump), Value(32770), Value(0)});
    EXPECT_EQ(Slots(Field(pad, "jump")), "[32769 _ _ 32772]");
    Builtin("array_push", {Field(pad, "up"), Value(1)});
    EXPECT_EQ(SetSlots(true)[kUp], gamepad[kUp]);
    Builtin("array_pop", {Field(pad, "up")});

    Call("InputBindingsReset", {Value(true)});
    Call("InputBindingsReset", {Value(false)});
    ASSERT_NE(SetSlots(true)[kJump], gamepad[kJump]);
    Call("InputBindingsImport", {Value(true), pad});
    Call("InputBindingsImport", {Value(false), keys});
    EXPECT_EQ(SetSlots(true), gamepad) << "lengths and empty slots come back";
    EXPECT_EQ(SetSlots(false), keyboard);

    // The player holds copies: the imported struct stays the caller's.
    Builtin("array_push", {Field(keys, "accept"), Value(1)});
    EXPECT_EQ(SetSlots(false)[kAccept], keyboard[kAccept]);
}

TEST_F(BindingsExportTest, AnImportReplacesOnlyTheNamedVerbsOfTheChosenSet)
{
    const std::vector<std::string> gamepad = SetSlots(true);
    Call("InputBindingsImport", {Value(false), MakeStructWith("nonsense", MakeArray({Value(1)}))});
    EXPECT_EQ(SetSlots(false), std::vector<std::string>(10, "[]")) << "an empty struct clears every exported verb";
    EXPECT_EQ(SetSlots(true), gamepad) << "the other set is untouched";

    // The struct carries no device kind: a gamepad export goes into the
    // keyboard set as well.
    Call("InputBindingsImport", {Value(false), Export(true)});
    EXPECT_EQ(SetSlots(false), gamepad);

    // A member that is no list of binding values leaves the verb's list,
    // with one debug line: a number, and lists holding a list or a text.
    const Value odd = MakeStructWith("accept", Value(5));
    SetField(odd, "jump", MakeArray({Value(32), Value()}));
    SetField(odd, "cancel", MakeArray({MakeArray({Value(32)})}));
    SetField(odd, "left", MakeArray({Value(37), Str("a")}));
    ClearOutput();
    Call("InputBindingsImport", {Value(false), odd});
    EXPECT_EQ(SetSlots(false)[kAccept], gamepad[kAccept]);
    EXPECT_EQ(SetSlots(false)[kCancel], gamepad[kCancel]);
    EXPECT_EQ(SetSlots(false)[kLeft], gamepad[kLeft]);
    EXPECT_EQ(SetSlots(false)[kJump], "[32 _]");
    EXPECT_EQ(SetSlots(false)[kUp], "[]");
    EXPECT_EQ(Count("Input: InputBindingsImport: \"accept\" holds number, not a binding list; the verb keeps its "
                    "bindings"),
              1)
        << Output();
    for (const char* verb : {"cancel", "left"}) {
        EXPECT_EQ(Count(std::string("Input: InputBindingsImport: \"") + verb +
                        "\" holds array, not a binding list; the verb keeps its bindings"),
                  1)
            << Output();
    }
    EXPECT_EQ(Number(Call("InputBindingGet", {Value(false), Value(kAccept)})), 32769.0);
}

TEST_F(BindingsExportTest, AnImportOfAnythingButAStructRaisesTheLibraryErrorAndChangesNothing)
{
    const std::vector<std::string> gamepad = SetSlots(true);
    const std::vector<std::string> keyboard = SetSlots(false);
    for (const Value& data : {Value(), Value(3.0), Str("{}"), MakeArray({Value(1)})}) {
        EXPECT_EQ(ErrorOf("InputBindingsImport", {Value(true), data}),
                  " \nInput 10.2.2:\n`data` parameter must be a struct created by `InputBindingsExport()`.\n ");
    }
    EXPECT_EQ(SetSlots(true), gamepad);
    EXPECT_EQ(SetSlots(false), keyboard);
    EXPECT_EQ(ErrorOf("InputBindingsExport", {Value(true), Value(1)}), "index out of bounds request 1 maximum size is 1");
}

} // namespace
