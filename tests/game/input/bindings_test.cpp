// The player's bindings: reading and writing slots, a write beyond the end
// and one far beyond it, exchanges, the safe write's collision handling,
// searches and the reset, each set the player's own copy.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// Each test boots its own game in SetUp, so the player's bindings start at the defaults. The tests
// write through the public binding functions, then read back either through InputBindingGet or
// straight from the arrays the player struct holds, which also shows list lengths and empty slots.
// Steps within one test build on each other, so their order matters.
class InputBindingsTest : public InputFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    Value Get(bool gamepad, int verb, int alternate)
    {
        return Call("InputBindingGet", {Value(gamepad), Value(verb), Value(alternate)});
    }
    // Reads the player's stored list rather than going through InputBindingGet, so the list's
    // length is checked as well. An empty slot becomes -1, a number no binding in these tests
    // uses.
    std::vector<double> Slots(bool gamepad, int verb)
    {
        const Value list = Element(Field(Player(), gamepad ? "__gamepadBindingArray" : "__kbmBindingArray"), verb);
        std::vector<double> out;
        for (int i = 0; i < Length(list); ++i) {
            const Value slot = Element(list, i);
            out.push_back(slot.IsUndefined() ? -1 : Number(slot));
        }
        return out;
    }
    // Copies the search result out as (verb, alternate) pairs in the order found, because a later
    // search refills the array the library returned.
    std::vector<std::pair<double, double>> Locations(const Value& records)
    {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < Length(records); ++i) {
            const Value record = Element(records, i);
            out.emplace_back(Number(Field(record, "verbIndex")), Number(Field(record, "alternate")));
        }
        return out;
    }
};

TEST_F(InputBindingsTest, SlotsReadAsStoredAndUndefinedOutsideTheList)
{
    // Accept's keyboard list is 90, 32, 13, so alternate 2 is the last slot and 3 the first
    // outside. On the gamepad a negative number is an axis pushed its negative way, here the left
    // stick to the left.
    EXPECT_EQ(Number(Get(false, kAccept, 2)), 13.0);
    EXPECT_EQ(Number(Get(true, kLeft, 0)), -32785.0);
    EXPECT_TRUE(Get(false, kAccept, 3).IsUndefined()) << "the list's length";
    EXPECT_TRUE(Get(false, kAccept, -1).IsUndefined());
    EXPECT_EQ(Number(Call("InputBindingGet", {Value(false), Value(kAccept)})), 90.0) << "alternate 0 by default";
    // The ten verbs are 0 to 9. A verb out of range raises an error, where an alternate out of
    // range reads as undefined.
    EXPECT_EQ(ErrorOf("InputBindingGet", {Value(false), Value(10)}), "index out of bounds request 10 maximum size is 10");
}

TEST_F(InputBindingsTest, AWriteBeyondTheEndGrowsTheListWithEmptySlots)
{
    // Cancel starts with the single key 8, so alternate 1 lies just past the end and appends.
    Call("InputBindingSet", {Value(false), Value(kCancel), Value(46), Value(1)});
    EXPECT_EQ(Slots(false, kCancel), (std::vector<double>{8, 46}));
    // The list has two slots now. Writing alternate 4 fills 2 and 3 with undefined and leaves a
    // length of 5.
    Call("InputBindingSet", {Value(false), Value(kCancel), Value(45), Value(4)});
    EXPECT_EQ(Slots(false, kCancel), (std::vector<double>{8, 46, -1, -1, 45}));
    EXPECT_TRUE(Get(false, kCancel, 3).IsUndefined());
    const Value definition = Element(Field(System(), "__verbDefinitionArray"), kCancel);
    EXPECT_EQ(Length(Field(definition, "__kbmBinding")), 1) << "the default is not the player's list";
    // The size of 5 in the message is the length the write to alternate 4 left behind, so this
    // check has to follow it.
    EXPECT_EQ(ErrorOf("InputBindingSet", {Value(false), Value(kCancel), Value(45), Value(-1)}),
              "index out of bounds request -1 maximum size is 5");
}

TEST_F(InputBindingsTest, AnAlternateFarBeyondAnyListIsRefusedBeforeAnythingChanges)
{
    // 64 is the first alternate refused, and 1e300 fits no integer type. The list is read after
    // each refusal to show that it did not grow first.
    for (double alternate : {64.0, 1e9, 1e300}) {
        const std::string message =
            ErrorOf("InputBindingSet", {Value(false), Value(kCancel), Value(46), Value(alternate)});
        EXPECT_NE(message.find("Cannot set binding alternate "), std::string::npos) << alternate << ": " << message;
        EXPECT_NE(message.find("(a verb has at most 64 binding slots)"), std::string::npos) << message;
        EXPECT_EQ(Slots(false, kCancel), (std::vector<double>{8}));
    }
    Call("InputBindingSet", {Value(false), Value(kCancel), Value(46), Value(63)});
    EXPECT_EQ(Slots(false, kCancel).size(), 64u) << "the last slot a list may have";
}

TEST_F(InputBindingsTest, AGamepadStickBindingComingOrGoingReworksTheClusterThresholds)
{
    const Value player = Player();
    // Looks the array up anew on each call, since the test replaces the whole array further down.
    auto kind = [&] { return Number(Element(Field(player, "__clusterThresholdTypeArray"), 0)); };
    // The left stick gives way to the right stick on every direction.
    const double right[4] = {-32788, 32788, -32787, 32787};
    // Without an alternate the write goes to slot 0, which holds the left stick by default. Once
    // all four directions have moved over, only the right stick is left in the cluster, which is
    // type 1.
    for (int v = 0; v < 4; ++v) Call("InputBindingSet", {Value(true), Value(v), Value(right[v])});
    EXPECT_EQ(kind(), 1.0);
    // Replacing a binding by itself, a button by a button, or a key: nothing reworked.
    SetField(player, "__clusterThresholdTypeArray", MakeArray({Value(0)}));
    // The 0 just planted is a marker. The right stick is still bound, so a rework by any of these
    // three writes would bring back 1. The last one puts a stick's number into the keyboard set,
    // where it does not count.
    Call("InputBindingSet", {Value(true), Value(kUp), Value(-32788)});
    Call("InputBindingSet", {Value(true), Value(kUp), Value(32781), Value(1)});
    Call("InputBindingSet", {Value(false), Value(kUp), Value(32787)});
    EXPECT_EQ(kind(), 0.0);
    // Up loses its stick, but the other three directions keep the right one, so the rework
    // replaces the marker with 1.
    Call("InputBindingSet", {Value(true), Value(kUp), Value(32781)});
    EXPECT_EQ(kind(), 1.0) << "a stick binding that goes";
}

TEST_F(InputBindingsTest, SwapsExchangeSlotsAndTheSafeWriteResolvesACollisionByOne)
{
    Call("InputBindingSwap", {Value(false), Value(kCancel), Value(0), Value(kPause), Value(0)});
    EXPECT_EQ(Slots(false, kCancel), (std::vector<double>{27}));
    EXPECT_EQ(Slots(false, kPause), (std::vector<double>{8}));
    // Pause has one slot, so its slot 2 is beyond the end. Its list grows to 8, empty, 27, and
    // cancel receives the undefined that was read there while keeping its length of 1.
    Call("InputBindingSwap", {Value(false), Value(kCancel), Value(0), Value(kPause), Value(2)});
    EXPECT_EQ(Slots(false, kCancel), (std::vector<double>{-1}));
    EXPECT_EQ(Slots(false, kPause), (std::vector<double>{8, -1, 27}));
    // Back to the defaults, which the collisions below count on.
    Call("InputBindingsReset", {Value(false)});

    // A free key: a plain write.
    ClearOutput();
    EXPECT_TRUE(Call("InputBindingSetSafe", {Value(false), Value(kAction), Value(67)}).Truth());
    EXPECT_EQ(Slots(false, kAction), (std::vector<double>{67}));
    // The slot holds it already.
    EXPECT_FALSE(Call("InputBindingSetSafe", {Value(false), Value(kAction), Value(67)}).Truth());
    EXPECT_NE(Output().find("Input: New binding (67) is the same as existing binding (forGamepad=0, verb=action, "
                            "alternate=0)\n"),
              std::string::npos)
        << Output();
    // Escape is the pause verb's: the two slots exchange.
    EXPECT_TRUE(Call("InputBindingSetSafe", {Value(false), Value(kAction), Value(27)}).Truth());
    // Action held 67 from the first safe write, so that is the key pause gets in exchange for 27.
    EXPECT_EQ(Slots(false, kAction), (std::vector<double>{27}));
    EXPECT_EQ(Slots(false, kPause), (std::vector<double>{67}));
    EXPECT_NE(Output().find("Input: Collision found in (forGamepad=0, verb=pause, alternate=0)\n"), std::string::npos);
    // Space is accept's and jump's: a warning, and only accept's slot gives way.
    ClearOutput();
    EXPECT_TRUE(Call("InputBindingSetSafe", {Value(false), Value(kCancel), Value(32)}).Truth());
    EXPECT_NE(Output().find("Input: Warning! More than one binding collision found, resolution may not be desirable\n"),
              std::string::npos);
    // Cancel held 8, which moves into accept's slot 1, where 32 was found first. Jump's slot is
    // left alone, so 32 is now bound to both cancel and jump.
    EXPECT_EQ(Slots(false, kCancel), (std::vector<double>{32}));
    EXPECT_EQ(Slots(false, kAccept), (std::vector<double>{90, 8, 13}));
    EXPECT_EQ(Slots(false, kJump), (std::vector<double>{90, 32}));
}

TEST_F(InputBindingsTest, SearchesReuseTheirArrayAndTheResetGivesFreshDefaults)
{
    const Value first = Call("InputBindingFind", {Value(false), Value(90)});
    EXPECT_EQ(Locations(first), (std::vector<std::pair<double, double>>{{kAccept, 0}, {kJump, 0}}));
    const Value second = Call("InputBindingFind", {Value(true), Value(32769)});
    EXPECT_EQ(first.v.pArray, second.v.pArray) << "one array, refilled";
    // The first result now shows the gamepad search. The pairs are the same because 32769 also
    // sits in slot 0 of accept and jump.
    EXPECT_EQ(Locations(first), (std::vector<std::pair<double, double>>{{kAccept, 0}, {kJump, 0}}));
    EXPECT_EQ(Length(Call("InputBindingFind", {Value(false), Value(1)})), 0);
    // Without plug-ins the collision search finds what the search finds,
    // whatever verb and alternate ask.
    const Value collisions = Call("InputBindingFindCollisions", {Value(false), Value(32), Value(kPause), Value(0), Value(2)});
    EXPECT_EQ(Locations(collisions), (std::vector<std::pair<double, double>>{{kAccept, 1}, {kJump, 1}}));
    // Collisions are returned in an array of their own, so a collision search does not overwrite
    // the result of a plain one.
    EXPECT_NE(collisions.v.pArray, first.v.pArray);
    // The default lists have no empty slots, so this one is the only match for undefined.
    Call("InputBindingSet", {Value(false), Value(kPause), Value(Value()), Value(1)});
    EXPECT_EQ(Locations(Call("InputBindingFind", {Value(false), Value()})),
              (std::vector<std::pair<double, double>>{{kPause, 1}}))
        << "undefined finds the empty slots";

    Call("InputBindingSet", {Value(false), Value(kUp), Value(1)});
    Call("InputBindingSet", {Value(true), Value(kUp), Value(32769)});
    Call("InputBindingsReset", {Value(false)});
    EXPECT_EQ(Slots(false, kUp), (std::vector<double>{38, 87}));
    EXPECT_EQ(Slots(true, kUp), (std::vector<double>{32769, 32781})) << "the other set stays";
    // Writes to the list the reset gave out. Had the reset handed over the definition's own array,
    // the default 38 would now read 2.
    Call("InputBindingSet", {Value(false), Value(kUp), Value(2)});
    const Value definition = Element(Field(System(), "__verbDefinitionArray"), kUp);
    EXPECT_EQ(Number(Element(Field(definition, "__kbmBinding"), 0)), 38.0) << "the reset gave a copy";
}

} // namespace
