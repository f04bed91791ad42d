// Verb groups as game code meets them: memberships and their range checks,
// per-player inactive groups that silence a verb from the next collection
// while its binding stays pressed, the collision filter, and the group and
// verb indices no mask can hold.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// Exercises verb groups in a started game with ten verbs and one player. Definitions store a mask
// of groups for each verb, and each player has a mask of the groups switched off. Collection
// combines the two, so a switch shows in a verb's value only after another frame, while the group
// queries and the collision filter answer at once. The tests move from definitions and range
// checks to silencing, exclusive switching and collisions, and end with indices beyond the masks
// and the verbs.
class InputVerbGroupsTest : public InputFixture {
protected:
    // A fatal failure here keeps the test body from running. The one frame gives each test a first
    // collection to start from.
    void SetUp() override
    {
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(RunFrames(1));
    }

    // Copies the elements out, so a result stays as it was when the library later refills the
    // array it came from.
    std::vector<double> Numbers(const Value& array)
    {
        std::vector<double> out;
        for (int i = 0; i < Length(array); ++i) out.push_back(Number(Element(array, i)));
        return out;
    }
    std::vector<double> GroupsOf(int verb) { return Numbers(Call("InputVerbGroupsGet", {Value(verb)})); }
    bool Active(double group) { return Call("InputVerbGroupGetActive", {Value(group)}).Truth(); }
    bool Held(int verb) { return Call("InputCheck", {Value(verb)}).Truth(); }
    // Lists the verbs bound to the key in the order the library returns them, the searched verb
    // included.
    std::vector<double> CollidingVerbs(double key, int verb)
    {
        const Value found = Call("InputBindingFindCollisions", {Value(false), Value(key), Value(verb)});
        std::vector<double> verbs;
        for (int i = 0; i < Length(found); ++i) verbs.push_back(Number(Field(Element(found, i), "verbIndex")));
        return verbs;
    }
};

std::string PlugInError(const std::string& text)
{
    return " \nInput 10.2.2:\nPlug-In Error\n" + text + "\n ";
}

TEST_F(InputVerbGroupsTest, ThePlugInIsDefinedAfterTheIconsAndThePartyAfterIt)
{
    EXPECT_TRUE(Call("InputPlugInExists", {Str("VodivIror.VerbGroups")}).Truth());
    const Value state = Call("__InputVerbGroupSystem");
    EXPECT_EQ(Numbers(Field(state, "__verbGroupLookupArray")), std::vector<double>(10, 0.0)) << "ten verbs, no group";
    EXPECT_EQ(Numbers(Field(state, "__verbGroupInactiveArray")), std::vector<double>{0.0}) << "one player";
    // Counting the whole block as one string checks the order too: another line between any two of
    // these would make the count 0.
    EXPECT_EQ(Count("Input: Initializing 7 plug-in(s)\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.Icons\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.VerbGroups\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's "
                    "VodivIror.PartyMultiplayer\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GamepadVibration\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.TriggerEffects\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GamepadColor\n"
                    "Input: Using plug-in version 1.0 for Input version 10.0: Vodiv Iror's VodivIror.GyroMotion\n"
                    "Input: Plug-in initialization complete\n"),
              1)
        << Output();
}

TEST_F(InputVerbGroupsTest, DefinitionsAcceptGroupsZeroToFortyNineAndAddMemberships)
{
    // Nothing defined: every group active, no verb in any group.
    for (double g : {0.0, 3.0, 49.0}) EXPECT_TRUE(Active(g)) << g;
    EXPECT_TRUE(GroupsOf(kAccept).empty());
    EXPECT_EQ(Length(Call("InputVerbGroupGetVerbs", {Value(0)})), 0);

    struct Case {
        double group;
        std::string error; // empty: accepted
    };
    const Case cases[] = {
        {0, ""},
        {-1, PlugInError("Verb group index must be greater than 0")},
        {50, PlugInError("Verb group index must be less than 50")},
        {49, ""},
    };
    // The order of the rows matters. Group 0 is accepted first, so the rejected -1 and 50 have a
    // membership they could have damaged, and 49 is then added beside it.
    for (const Case& c : cases) {
        const std::vector<double> before = GroupsOf(kDown);
        const Value verbs = MakeArray({Value(kDown), Value(kLeft)});
        if (c.error.empty()) {
            Call("InputVerbGroupDefine", {Value(c.group), verbs});
            // Groups are listed in ascending order, so the one just added is last: 0 is alone at
            // first, and 49 is the highest allowed.
            EXPECT_EQ(GroupsOf(kDown).back(), c.group);
        } else {
            EXPECT_EQ(ErrorOf("InputVerbGroupDefine", {Value(c.group), verbs}), c.error);
            EXPECT_EQ(GroupsOf(kDown), before) << c.group << " changed nothing";
        }
    }
    EXPECT_EQ(GroupsOf(kLeft), (std::vector<double>{0, 49}));

    // Defined as 7, 3 and 3 again, to show that neither the order of the calls nor the repetition
    // reaches the result.
    Call("InputVerbGroupDefine", {Value(7), MakeArray({Value(kAccept)})});
    Call("InputVerbGroupDefine", {Value(3), MakeArray({Value(kAccept)})});
    Call("InputVerbGroupDefine", {Value(3), MakeArray({Value(kAccept)})});
    EXPECT_EQ(GroupsOf(kAccept), (std::vector<double>{3, 7})) << "ascending, each once";
    Call("InputVerbGroupDefine", {Value(3), Value(kCancel)});
    EXPECT_TRUE(GroupsOf(kCancel).empty()) << "a verb list that is no array adds nothing";

    // One array, refilled by every call.
    const Value first = Call("InputVerbGroupGetVerbs", {Value(0)});
    const Value second = Call("InputVerbGroupGetVerbs", {Value(3)});
    // Both values refer to the same array, so the second call has overwritten the first result:
    // asked for group 0, it now holds group 3's accept.
    EXPECT_EQ(first.v.pArray, second.v.pArray);
    EXPECT_EQ(Numbers(first), (std::vector<double>{kAccept}));
    EXPECT_EQ(Numbers(Call("InputVerbGroupGetVerbs", {Value(0)})), (std::vector<double>{kDown, kLeft}));
    // Ten is the first index past the verbs. Reading there fails and does not extend the lookup.
    EXPECT_EQ(ErrorOf("InputVerbGroupsGet", {Value(10)}), "index out of bounds request 10 maximum size is 10");
}

TEST_F(InputVerbGroupsTest, AVerbIsSilencedFromTheNextFrameOnlyOnceAllItsGroupsAreOff)
{
    // Action belongs to groups 3 and 7, so switching off one of them must not silence it.
    Call("InputVerbGroupDefine", {Value(3), MakeArray({Value(kAction)})});
    Call("InputVerbGroupDefine", {Value(7), MakeArray({Value(kAction)})});
    Press(kKeyX);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(Held(kAction));

    Call("InputVerbGroupSetActive", {Value(3), Value(false)});
    EXPECT_FALSE(Active(3));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Held(kAction)) << "group 7 is still on";

    Call("InputVerbGroupSetActive", {Value(7), Value(false)});
    EXPECT_TRUE(Held(kAction)) << "this frame's values were collected before the change";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Held(kAction)) << "silenced while the key is still down";
    EXPECT_EQ(Number(Call("InputValue", {Value(kAction)})), 0.0);
    EXPECT_TRUE(Held(kSpecial) == false && Call("InputCheck", {Value(kUp)}).Truth() == false);
    EXPECT_EQ(Number(Call("InputBindingGet", {Value(false), Value(kAction)})), kKeyX)
        << "the binding is untouched";

    // The key has been down all along, so the verb comes back at the next collection without a new
    // press.
    Call("InputVerbGroupSetActive", {Value(7), Value(true)});
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Held(kAction));
    ReleaseKey(kKeyX);
}

TEST_F(InputVerbGroupsTest, ExclusiveActivationAndTheAllSwitches)
{
    // The arguments are group, state, player and the exclusive flag. With the flag set, turning
    // group 3 on turns the others off.
    Call("InputVerbGroupSetActive", {Value(3), Value(true), Value(0), Value(true)});
    EXPECT_TRUE(Active(3));
    EXPECT_FALSE(Active(7));
    EXPECT_FALSE(Active(0));
    // If the missing flag counted as exclusive, group 3's neighbours would change too; here 7
    // joins the active groups and 8 stays off from the call before.
    Call("InputVerbGroupSetActive", {Value(7), Value(true), Value(), Value()});
    EXPECT_TRUE(Active(7)) << "undefined player and flag are 0 and false";
    EXPECT_FALSE(Active(8));

    Call("InputVerbGroupDeactivateAll");
    for (int g = 0; g < 50; ++g) EXPECT_FALSE(Active(g)) << g;
    Call("InputVerbGroupActivateAll");
    for (int g = 0; g < 50; ++g) EXPECT_TRUE(Active(g)) << g;

    // Writes past the player table extend it; reads there fail.
    Call("InputVerbGroupSetActive", {Value(2), Value(false), Value(2)});
    // Group 2 is stored as bit 2, hence 4. The table had one player; the write for player 2 makes
    // it three long and fills player 1's place with 0, nothing inactive.
    EXPECT_EQ(Numbers(Field(Call("__InputVerbGroupSystem"), "__verbGroupInactiveArray")),
              (std::vector<double>{0, 0, 4}));
    EXPECT_EQ(ErrorOf("InputVerbGroupGetActive", {Value(2), Value(3)}),
              "index out of bounds request 3 maximum size is 3");
}

TEST_F(InputVerbGroupsTest, CollisionsStayOnlyBetweenVerbsThatShareAGroupOrHaveNone)
{
    // Z is accept's and jump's; give it to cancel, action and special too.
    for (int verb : {kCancel, kAction, kSpecial}) Call("InputBindingSet", {Value(false), Value(verb), Value(kKeyZ)});
    // Five verbs now share Z, and with no groups defined the filter removes none of them.
    EXPECT_EQ(CollidingVerbs(kKeyZ, kAccept), (std::vector<double>{kAccept, kCancel, kAction, kSpecial, kJump}));

    Call("InputVerbGroupDefine", {Value(1), MakeArray({Value(kAccept), Value(kAction)})});
    EXPECT_EQ(CollidingVerbs(kKeyZ, kCancel), (std::vector<double>{kAccept, kCancel, kAction, kSpecial, kJump}))
        << "a searched verb in no group keeps every collision";

    // Cancel and jump in group 2 only: both go, the rest keep their order;
    // special (no group) and action (group 1 shared) stay.
    Call("InputVerbGroupDefine", {Value(2), MakeArray({Value(kCancel), Value(kJump)})});
    // Accept is in group 1 and cancel and jump are in group 2, so those two share nothing with it
    // and drop out.
    EXPECT_EQ(CollidingVerbs(kKeyZ, kAccept), (std::vector<double>{kAccept, kAction, kSpecial}));
    // Seen from jump, cancel stays through group 2 and special because it has no group, while
    // accept and action are in group 1 only and go.
    EXPECT_EQ(CollidingVerbs(kKeyZ, kJump), (std::vector<double>{kCancel, kSpecial, kJump}));
}

// Group indices outside the 64 bits of a mask select no group: switching
// them changes no real group's state, and no verb is listed under them.
TEST_F(InputVerbGroupsTest, GroupIndicesNoMaskBitHoldsSelectNoGroup)
{
    // Gives group 0 a member, so an index that wrapped round to bit 0 would list a verb below
    // instead of none.
    Call("InputVerbGroupDefine", {Value(0), MakeArray({Value(kUp)})});
    // Taken modulo 64, these would land on bits 0, 1, 0, 63 and 0, which is why groups 0, 1 and 63
    // are the ones checked after each switch.
    for (double g : {64.0, 65.0, 128.0, -1.0, -64.0}) {
        Call("InputVerbGroupSetActive", {Value(g), Value(false)});
        for (double real : {0.0, 1.0, 63.0}) EXPECT_TRUE(Active(real)) << "after switching " << g << " off";
        EXPECT_EQ(Length(Call("InputVerbGroupGetVerbs", {Value(g)})), 0) << g;
    }
    // Group 63 is a bit like any other, though beyond the defined fifty.
    Call("InputVerbGroupSetActive", {Value(63), Value(false)});
    EXPECT_FALSE(Active(63));
    EXPECT_TRUE(Active(0));
}

// A definition may name a verb index beyond the verbs; the lookup grows,
// but the grown entries name no verb: silencing writes no value beyond the
// player's verbs and the collision filter takes them as no group.
TEST_F(InputVerbGroupsTest, MembershipsBeyondTheVerbsNeitherSilenceNorFilter)
{
    Call("InputVerbGroupDefine", {Value(3), MakeArray({Value(20)})});
    // Index 20 needs 21 entries; those between the ten verbs and it are only filler.
    EXPECT_EQ(Length(Field(Call("__InputVerbGroupSystem"), "__verbGroupLookupArray")), 21);
    EXPECT_EQ(GroupsOf(20), (std::vector<double>{3}));
    Call("InputVerbGroupSetActive", {Value(3), Value(false)});
    ASSERT_TRUE(RunFrames(2));
    // Group 3 is off and verb 20 is its only member, so silencing it by the lookup's length would
    // have stretched the value arrays past ten.
    EXPECT_EQ(Length(Field(Player(), "__valueRawArray")), 10);
    EXPECT_EQ(Length(Field(Player(), "__valueClampArray")), 10);

    Call("InputVerbGroupDefine", {Value(4), MakeArray({Value(kAccept)})});
    Call("InputBindingSet", {Value(false), Value(kCancel), Value(kKeyZ)});
    // The lookup does put 20 in group 3. Were that used, accept, which is only in group 4, would
    // be filtered out; cancel and jump have no group and would stay either way.
    EXPECT_EQ(CollidingVerbs(kKeyZ, 20), (std::vector<double>{kAccept, kCancel, kJump}))
        << "a searched index beyond the verbs is in no group";
}

} // namespace
