// How the library tells pads apart without a device: the controller type
// table, the description rules and GUID parsing, each called directly.

#include <regex>
#include <set>

#include "tests/game/input/gamepad/GamepadFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// The functions under test take strings or nothing at all, so a started game is enough: no device,
// fake or start delay.
class IdentificationTest : public GamepadFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }
    Value Lookup() { return Call("__InputCreateTypeLookup"); }
};

// Keys are vendor then product, each low byte first: ids 054c and 05c4 make "4c05c405". The counts
// per type add up to the 444 names, so adding or removing a key means changing both expectations.
TEST_F(IdentificationTest, TheTypeTableHoldsEachTypesKeysOnceInTheGuidsByteOrder)
{
    const Value lookup = Lookup();
    const Value names = Builtin("variable_struct_get_names", {lookup});
    std::map<double, int> perType;
    const std::regex key("[0-9a-f]{8}");
    for (int i = 0; i < Length(names); ++i) {
        const std::string name = Text(Element(names, i));
        EXPECT_TRUE(std::regex_match(name, key)) << name;
        ++perType[Number(Builtin("variable_struct_get", {lookup, Element(names, i)}))];
    }
    EXPECT_EQ(Length(names), 444);
    EXPECT_EQ(perType, (std::map<double, int>{{3, 273}, {4, 15}, {5, 152}, {6, 2}, {7, 2}}));

    // Counts alone would miss two keys with swapped types, so some are checked by name, including
    // both keys of type 6 and both of type 7.
    const std::pair<const char*, double> known[] = {
        {"4c05c405", 3}, {"4c05e60c", 4}, {"7e050920", 5}, {"7e050620", 6}, {"7e050720", 7}, {"4c05cc09", 3},
        {"09124488", 3}, {"ff114133", 3}, {"8a350402", 4}, {"f8211900", 5}, {"7e056720", 6}, {"7e056620", 7},
    };
    for (const auto& [name, type] : known) {
        EXPECT_EQ(Number(Builtin("variable_struct_get", {lookup, Str(name)})), type) << name;
    }
    // An Xbox pad's ids, a known key in capitals, and the key of a GUID
    // that held no ids.
    for (const char* absent : {"5e048e02", "4C05C405", "4C05c405", ""}) {
        EXPECT_TRUE(Builtin("variable_struct_get", {lookup, Str(absent)}).IsUndefined()) << absent;
    }
    // The same struct comes back, so an entry changed by one caller would show for later ones.
    EXPECT_TRUE(Lookup() == lookup) << "built once";
}

// Order matters where a description fits several rules: "Xbox pad for Switch" gives 2 although
// "Pro Controller for Switch" gives 5. Case does not: "JOY-CON (R)" is still 7.
TEST_F(IdentificationTest, TheFirstDescriptionRuleThatMatchesDecidesTheType)
{
    const std::pair<const char*, double> cases[] = {
        {"Joy-Con (L)", 6},
        {"Joy-Con (R)", 7},
        {"Joy-Con (L/R)", 5},
        {"Left Joy-Con", 6},
        {"JOY-CON (R)", 7},
        {"DualSense Wireless Controller", 4},
        {"PS5 Controller", 4},
        {"Backbone One PlayStation Edition", 4},
        {"Sony Computer Entertainment Wireless Controller", 3},
        {"PS4 Controller", 3},
        {"8BitDo P30 Classic", 3},
        {"Xbox Wireless Controller", 2},
        {"Steam Virtual Gamepad", 2},
        {"XInput", 2},
        {"Pro Controller for Switch", 5},
        {"8BitDo SN30 Pro", 5},
        {"Retroid Pocket Controller", 5},
        {"Xbox pad for Switch", 2},
        {"Lunar Pad", 2},
    };
    for (const auto& [description, type] : cases) {
        EXPECT_EQ(Number(Call("__InputGamepadIdentifyDescriptionType", {Str(description)})), type) << description;
    }
    // No match is undefined and not a default type; choosing the fallback is left to discovery.
    for (const char* unknown : {"Wireless Controller", ""}) {
        EXPECT_TRUE(Call("__InputGamepadIdentifyDescriptionType", {Str(unknown)}).IsUndefined()) << unknown;
    }
}

struct GuidCase {
    const char* guid;
    const char* vendor;
    const char* product;
    const char* trace; // the one trace line, "" for none
};

// An unexpected driver ID such as 0600 only warns, and the ids are still taken. Nonzero digits
// right after the vendor or the product refuse both ids, silently after the vendor but with a
// warning after the product. Nonzero digits at the very end are accepted.
TEST_F(IdentificationTest, GuidParsingTakesTheIdsOutOrSaysWhyNot)
{
    const GuidCase cases[] = {
        {"030000004c050000cc09000000000000", "4c05", "cc09", ""},
        {"050000004c050000e60c000000006800", "4c05", "e60c", ""},
        {"060000007e0500000920000000000000", "7e05", "0920",
         "Warning! GUID \"060000007e0500000920000000000000\" driver ID does not match expected (Found 0600, expect "
         "either 0300 or 0500)"},
        {"030000004c050100cc09000000000000", "", "", ""},
        {"030000004c050000cc09010000000000", "", "",
         "Warning! GUID \"030000004c050000cc09010000000000\" does not fit expected pattern. VID+PID cannot be "
         "extracted"},
        {"00000000000000000000000000000000", "", "", "Warning! GUID was empty"},
        // An XInput slot's GUID.
        {"none", "", "", ""},
    };
    // Holds the first call's result to compare with later ones. Since each call refills that
    // struct, its fields must be read before the next call.
    Value shared;
    for (const GuidCase& c : cases) {
        ClearOutput();
        const Value result = Call("__InputGamepadGUIDParse", {Str(c.guid)});
        EXPECT_EQ(Text(Field(result, "__vendor")), c.vendor) << c.guid;
        EXPECT_EQ(Text(Field(result, "__product")), c.product) << c.guid;
        // A row without a trace expects no lines at all, which differs from a list holding one
        // empty line.
        const std::vector<std::string> expected = *c.trace != '\0' ? std::vector<std::string>{c.trace}
                                                                   : std::vector<std::string>{};
        EXPECT_EQ(Traces(), expected) << c.guid;
        if (shared.IsUndefined()) shared = result;
        EXPECT_TRUE(result == shared) << "one result struct, refilled by every call";
    }
}

} // namespace
