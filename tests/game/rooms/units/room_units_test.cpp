// The rooms' creation code on a small game: every unit of the title,
// level-select, level-clear, minigame and test rooms and of world 1's first
// level runs on an instance placed for it, and each instance holds exactly
// the values its room's table gives, in the kinds the table's notation
// names. The shape spawners read the game manager's camera height in a
// second room, after the test has set it; the title room's own code reads
// its "Assets_1" layer and fails, naming the room, when the layer is empty.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Object/Instance.h"
#include "game/kit/Kit.h"
#include "tests/game/support/GameFixture.h"

namespace room_units_test {

namespace {

using namespace kit;
using game_test::GameFixture;

// Looked up on the caught error in Run to get the text for a failure message.
Var message{"message"};
Builtin room_goto{"room_goto"};

// The named variables an instance holds.
int64_t VariableCount(CInstance* instance)
{
    int64_t count = 0;
    // A slot can exist without ever having been given a value, so unset cells are skipped.
    // Built-ins such as the sprite index do not show up here either, which is why a unit that sets
    // just its sprite is expected to count 0.
    Struct_ForEachMember(Instance_AsObject(instance), [&](int32_t slot, const RValue& cell) {
        if (cell.Kind() != KIND_UNSET && Code_Variable_IsNamed(slot)) ++count;
    });
    return count;
}

// A value as a room's table writes it.
struct Expect {
    // The form picks which of the fields below matter: number for Real and Integer, text for Text,
    // tag and index for Ref. The rest keep their defaults and are not looked at.
    enum Form { Real, Integer, Text, Ref } form;
    double number = 0;
    std::string text;
    uint32_t tag = 0;
    int32_t index = 0;
};

Expect R(double d)
{
    return {Expect::Real, d, ""};
}
Expect I(int64_t i)
{
    // The integer travels in the shared double field and is cast back when compared, which is
    // exact for magnitudes up to 2^53.
    return {Expect::Integer, static_cast<double>(i), ""};
}
Expect S(const std::string& s)
{
    return {Expect::Text, 0, s, 0, 0};
}
Expect Object(int32_t i)
{
    return {Expect::Ref, 0, "", 0x1000000, i};
}
Expect Sprite(int32_t i)
{
    // Only the reference's number is compared, so the asset need not exist in the small game:
    // Sprite(361) is expected although Describe makes just 86 sprites.
    return {Expect::Ref, 0, "", 0x1000001, i};
}
Expect Room(int32_t i)
{
    return {Expect::Ref, 0, "", 0x1000003, i};
}
Expect Instance(int32_t id)
{
    return {Expect::Ref, 0, "", 0x4000001, id};
}

struct Assignment {
    const char* variable;
    Expect value;
};

// One creation-code unit and the variables it must leave behind. The order of the assignments does
// not matter, but their number does: ExpectExactly compares it with the instance's variable count,
// so naming a variable twice would fail the case.
struct UnitCase {
    std::string unit;
    std::vector<Assignment> assignments;
    bool afterCreate = false; // creation code rather than pre-create code
};

const std::vector<Assignment> kEmitter = {
    {"signal_name", S("on")}, {"sprite", Sprite(361)}, {"fx_obj", Object(173)}, {"fx_count", R(5)},
    {"period", R(1.3)},       {"emitter_type", I(1)},  {"min_speed", R(1)},    {"max_speed", R(2)},
};
const std::vector<Assignment> kParallax46 = {{"v_percent", R(0.4)}, {"h_percent", R(0.6)}};
const std::vector<Assignment> kParallax56 = {{"v_percent", R(0.5)}, {"h_percent", R(0.6)}};

// The design note of part 00: a remark of 230 characters; only its length
// is fixed.
constexpr size_t kNoteLength = 230;

std::vector<UnitCase> PlainUnits()
{
    // The main test picks the rm_lvl_select_1 row by its position, index 7 (seven oldburrow rows
    // come before it). A row added or removed ahead of it means changing that index too.
    std::vector<UnitCase> cases = {
        {"qvl_RoomCC_oldburrow_0_PreCreate", kParallax46},
        {"qvl_RoomCC_oldburrow_1_PreCreate", kEmitter},
        {"qvl_RoomCC_oldburrow_2_PreCreate", kEmitter},
        {"qvl_RoomCC_oldburrow_3_PreCreate", kEmitter},
        {"qvl_RoomCC_oldburrow_4_PreCreate", {{"next_room", Room(8)}}},
        {"qvl_RoomCC_oldburrow_5_PreCreate", {{"leash_dist", R(4)}, {"hearing_range", R(4)}}},
        {"qvl_RoomCC_oldburrow_6_PreCreate", {{"leash_dist", R(0)}}},
        {"qvl_RoomCC_rm_lvl_select_1_PreCreate", {}},
        {"qvl_RoomCC_rm_lvl_select_2_Create", {{"iindex", R(1)}}, true},
        {"qvl_RoomCC_rm_minigame_punching_0_PreCreate", kParallax46},
        {"qvl_RoomCC_rm_minigame_punching_1_PreCreate",
         {{"trigger_button", Instance(101030)}, {"top_max_time", R(0.1)}, {"time_to_max_pressure", R(0)},
          {"shrink_speed", R(30)}}},
        {"qvl_RoomCC_rm_minigame_punching_2_PreCreate",
         {{"target", Instance(101022)}, {"tile_amount", R(-8)}, {"time_duration", R(2.5)}, {"trigger", Object(14)}}},
        {"qvl_RoomCC_rm_w1_l1_00_0_PreCreate", {{"next_room", Room(16)}}},
        {"qvl_RoomCC_rm_w1_l1_00_1_PreCreate", {{"bounds_left", R(-48)}}},
        {"qvl_RoomCC_rm_w1_l1_00_2_PreCreate", {{"bounds_left", R(-60)}}},
        {"qvl_RoomCC_rm_w1_l1_00_3_PreCreate", {{"bounds_left", R(-20)}}},
        {"qvl_RoomCC_rm_w1_l1_00_4_PreCreate", kParallax46},
        {"qvl_RoomCC_rm_w1_l1_00_5_PreCreate", {{"text", S("")}}},
        {"qvl_RoomCC_rm_w1_l1_01_0_PreCreate", {{"bounds_left", R(-100)}, {"bounds_right", R(0)}}},
        {"qvl_RoomCC_rm_w1_l1_01_1_PreCreate", {{"bounds_left", R(-40)}}},
        {"qvl_RoomCC_rm_w1_l1_01_2_PreCreate", {{"next_room", Room(17)}}},
        {"qvl_RoomCC_rm_w1_l1_01_3_PreCreate", kParallax56},
        {"qvl_RoomCC_rm_w1_l1_02_0_PreCreate", {{"bounds_left", R(-32)}}},
        {"qvl_RoomCC_rm_w1_l1_02_1_PreCreate", {{"bounds_left", R(-40)}}},
        {"qvl_RoomCC_rm_w1_l1_02_2_PreCreate", {{"next_room", Room(18)}}},
        {"qvl_RoomCC_rm_w1_l1_02_3_PreCreate", kParallax46},
        {"qvl_RoomCC_rm_w1_l1_02_4_PreCreate",
         {{"text", S("dual dig exits, upper 1456,152 squirrel + jumps, lower 1648,310 bunny. miss the jumps = "
                     "backtrack to redo the dig, breaks flow. smooth out")}}},
        {"qvl_RoomCC_rm_w1_l1_03_5_PreCreate", {{"fx_sound", S("destruction")}}},
        {"qvl_RoomCC_rm_w1_l1_03_6_PreCreate", {{"fx_sound", S("splash")}, {"fx_gain_boost", R(0.7)}}},
        {"qvl_RoomCC_rm_w1_l1_03_7_PreCreate", {{"fx_sound", S("impact")}}},
        {"qvl_RoomCC_rm_w1_l1_03_9_PreCreate", kParallax56},
    };
    // Covers units 0 to 4 of this room, which share one value. Units 5, 6, 7 and 9 are listed
    // above, and unit 8 is in SpawnerUnits because it reads the camera height.
    for (int n = 0; n < 5; ++n) {
        cases.push_back({"qvl_RoomCC_rm_w1_l1_03_" + std::to_string(n) + "_PreCreate", {{"bounds_left", R(-40)}}});
    }
    return cases;
}

// The 144 is not a constant of the units: it is the cam_h the test gives the manager just before
// it enters the second room. Change one and the other must follow.
const std::vector<Assignment> kFrontEndSpawner = {{"x_count", R(13)}, {"y_count", R(3)}, {"y_offset", R(144)}};

// Kept apart from PlainUnits because these units read cam_h from the manager when they run. Placed
// in the first room they would run during Start, before the test has had a chance to set it.
std::vector<UnitCase> SpawnerUnits()
{
    return {
        {"qvl_RoomCC_rm_title_0_PreCreate", kFrontEndSpawner},
        {"qvl_RoomCC_rm_lvl_clear_0_PreCreate", kFrontEndSpawner},
        {"qvl_RoomCC_rm_lvl_select_0_PreCreate", kFrontEndSpawner},
        {"qvl_RoomCC_rm_lvl_select_3_PreCreate", kFrontEndSpawner},
        {"qvl_RoomCC_rm_w1_l1_03_8_PreCreate", {{"y_offset", R(144)}, {"x_count", R(5)}, {"y_count", R(8)}}},
    };
}

// A death test matches its pattern against what the child process writes to stderr, so the console
// text has to be sent there to be seen.
void ToStderr(const char* text)
{
    std::fputs(text, stderr);
}

class RoomUnitsTest : public GameFixture {
protected:
    // Objects 0 .. 8 fill the indices below the game manager, QV (9), which
    // the rooms carry over; obj_piece (10) takes every unit.
    void Describe(bool withManager)
    {
        // Indices follow the order of these calls, and other code relies on them: AddSecondRoom
        // writes object index 10 directly, and the missing-manager test expects index '9' in the
        // error text.
        for (int i = 0; i < 9; ++i) AddObject("obj_filler_" + std::to_string(i));
        AddObject("QV", {}, "", true);
        AddObject("obj_piece");
        // Sprites up to 85, the one the level-select piece is given.
        std::vector<std::optional<SpriteChunkSprite>> sprites;
        for (int i = 0; i <= 85; ++i) sprites.push_back(game_test::BoxSprite(("spr_" + std::to_string(i)).c_str(), 16, 16));
        Project().sprites = sprites;
        // Without a manager the QV object still exists but has no instance, and manager_ stays -1.
        if (withManager) manager_ = Place("QV", 0, 0);
    }

    // The second room, whose placed instances run the given units.
    void AddSecondRoom(const std::vector<UnitCase>& units, std::vector<int32_t>* ids)
    {
        RoomChunkRoom room;
        room.name = "rm_spawners";
        RoomChunkLayer layer;
        layer.name = kLayerName;
        layer.id = 1;
        // Ids count up from 200001, so the five spawner units get 200001 to 200005. They are
        // returned in the order of the units, which lets the caller pair ids[i] with units[i].
        int32_t id = 200001;
        for (const UnitCase& u : units) {
            RoomChunkInstance placed;
            placed.objectIndex = 10;
            placed.id = id++;
            // The unit is attached as pre-create code whatever its afterCreate flag says, so
            // creation-code units do not belong in this list.
            placed.preCreationCode = game_test::UnitIndex(u.unit);
            // The same id goes into the room's instances, the layer's instances and the creation
            // order, and the three lists must agree.
            room.instances.push_back(placed);
            layer.instances.push_back(placed.id);
            room.creationOrder.push_back(placed.id);
            ids->push_back(placed.id);
        }
        room.layers = {layer};
        // The room is copied into the project here, so it has to be complete by now. It becomes
        // index 1, the one the test later passes to room_goto.
        Project().rooms->push_back(room);
        Project().general.roomOrder = {0, 1};
    }

    // Runs body as game code on the instance; the script error's text, or "".
    template <class Body>
    void Run(CInstance* self, const Body& body)
    {
        // Game code needs a stack frame and a scope to run in; the instance serves as both self
        // and other. A script error is caught and recorded as a test failure, after which the
        // caller carries on.
        StackTraceFrameGuard frame("qvl_Object_room_units_test_0", 1);
        ScopeGuard scope(self, self, &frame.frame, nullptr);
        try_catch(body, [&](const Value& e) {
            const Value text = struct_get_from_hash(e, message);
            ADD_FAILURE() << "script error: " << (text.IsString() ? text.Text() : "");
        });
    }

    // The instance holds exactly these variables, each of the form and value
    // its table gives.
    void ExpectExactly(int32_t id, const UnitCase& u)
    {
        // A failed ASSERT returns from this helper, not from the test, so the remaining units are
        // still checked.
        CInstance* instance = InstanceById(id);
        ASSERT_NE(instance, nullptr) << u.unit;
        // The loop below looks just at the listed names. This count is what catches a variable the
        // unit sets beyond them.
        EXPECT_EQ(VariableCount(instance), static_cast<int64_t>(u.assignments.size()))
            << u.unit << ": variables beyond its table";
        for (const Assignment& a : u.assignments) {
            const Value v = Value::Adopt(Variable(instance, a.variable));
            const std::string where = u.unit + " " + a.variable;
            switch (a.value.form) {
            case Expect::Real:
                // The kind is asserted before the payload is read, since the next line takes it as
                // a double and would misread another kind.
                ASSERT_EQ(v.Kind(), static_cast<uint32_t>(KIND_NUMBER)) << where;
                EXPECT_EQ(v.v.val, a.value.number) << where;
                break;
            case Expect::Integer:
                ASSERT_EQ(v.Kind(), static_cast<uint32_t>(KIND_INT64)) << where;
                EXPECT_EQ(v.v.v64, static_cast<int64_t>(a.value.number)) << where;
                break;
            case Expect::Text:
                ASSERT_TRUE(v.IsString()) << where;
                // An empty expected text marks the design note, for which just the length is
                // compared, with kNoteLength.
                if (a.value.text.empty()) {
                    EXPECT_EQ(std::strlen(v.Text()), kNoteLength) << where;
                } else {
                    EXPECT_EQ(v.Text(), a.value.text) << where;
                }
                break;
            case Expect::Ref:
                ASSERT_EQ(v.Kind(), static_cast<uint32_t>(KIND_REF)) << where;
                // The tag fills the upper 32 bits and the index the lower: Room(8) gives
                // 0x0100000300000008. The tag is widened before the shift, which would otherwise
                // overflow its 32 bits, and the index goes through uint32_t so that a negative one
                // could not spill into the tag.
                EXPECT_EQ(static_cast<uint64_t>(v.v.v64),
                          static_cast<uint64_t>(a.value.tag) << 32 | static_cast<uint32_t>(a.value.index))
                    << where;
                break;
            }
        }
    }

    int32_t manager_ = -1;
};

TEST_F(RoomUnitsTest, EachUnitAssignsExactlyItsTablesValues)
{
    Describe(true);
    const std::vector<UnitCase> plain = PlainUnits();
    std::vector<int32_t> plainIds;
    for (const UnitCase& u : plain) {
        // The unit's position among the arguments decides when it runs: the fifth is pre-create
        // code, the sixth creation code.
        plainIds.push_back(u.afterCreate ? Place("obj_piece", 32, 32, -1, "", u.unit)
                                         : Place("obj_piece", 32, 32, -1, u.unit));
    }
    const std::vector<UnitCase> spawners = SpawnerUnits();
    std::vector<int32_t> spawnerIds;
    // Both rooms must be described before Start loads the project.
    AddSecondRoom(spawners, &spawnerIds);
    ASSERT_TRUE(Start());

    // Checked before the room change, because leaving the room removes its instances that are not
    // persistent.
    for (size_t i = 0; i < plain.size(); ++i) ExpectExactly(plainIds[i], plain[i]);
    // The level-select piece gets only its sprite, through the built-in.
    const int32_t piece = plainIds[7];
    // Guards the index 7 used above, so that a reordered table fails here rather than checking
    // some other piece's sprite.
    ASSERT_EQ(plain[7].unit, "qvl_RoomCC_rm_lvl_select_1_PreCreate");
    EXPECT_EQ(InstanceById(piece)->i_spriteindex, 85);

    // The spawners copy the camera height the manager holds as they start.
    SetNumber(InstanceById(manager_), "cam_h", 144);
    Run(InstanceById(manager_), [&] { room_goto(RoomAsset{1}); });
    // room_goto does not switch rooms at once, so frames are run until the new room is current,
    // five at most.
    for (int i = 0; i < 5 && CurrentRoomName() != "rm_spawners"; ++i) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(CurrentRoomName(), "rm_spawners");
    // Changing the height after the spawners have started shows that they hold a copy: y_offset
    // must still be 144 after a frame, and a value that followed the manager would read 216.
    SetNumber(InstanceById(manager_), "cam_h", 216);
    ASSERT_TRUE(RunFrames(1));
    for (size_t i = 0; i < spawners.size(); ++i) ExpectExactly(spawnerIds[i], spawners[i]);
}

TEST_F(RoomUnitsTest, ASpawnersReadWithoutAGameManagerIsAnErrorOfItsPreCreateEvent)
{
    Describe(false);
    Place("obj_piece", 32, 32, -1, "qvl_RoomCC_rm_w1_l1_03_8_PreCreate");
    // In this style the child process runs the test again from its start, so the project described
    // above is built there too before Start is reached.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ConsoleOutputHook = ToStderr;
            Start();
        },
        ::testing::ExitedWithCode(1),
        "ERROR in action number 1\nof PreCreate Event for object obj_piece:\n"
        "Unable to find any instance for object index '9' name 'QV'\n(.|\n)*"
        "qvl_RoomCC_rm_w1_l1_03_8_PreCreate \\(line 1\\)\n");
}

class TitleRoomCodeTest : public RoomUnitsTest {
protected:
    void DescribeTitle(int managers, bool withElement)
    {
        Describe(false);
        for (int i = 0; i < managers; ++i) Place("QV", 0, 0);
        // Inside the class, Room() is the fixture's room under construction; it hides the free
        // Room(int32_t) that builds an expected reference.
        Room().name = "rm_title";
        RoomChunkLayer assets;
        assets.name = "Assets_1";
        assets.id = 2;
        assets.type = 3;
        // Without the element the layer still exists under its name but is empty, which is the
        // case the error test needs.
        if (withElement) {
            RoomChunkSprite element;
            element.name = "graphic_title";
            element.index = 0;
            assets.sprites.push_back(element);
        }
        Room().layers.push_back(assets);
        SetRoomCode("qvl_Room_rm_title_Create");
    }
};

class TitleRoomManagersTest : public TitleRoomCodeTest, public ::testing::WithParamInterface<int> {};

TEST_P(TitleRoomManagersTest, ReadsTheFirstAssetAndLeavesEveryManagerAsItWas)
{
    const int managers = GetParam();
    DescribeTitle(managers, true);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunFrames(1));
    // With 0 managers the loop below checks nothing; the case then shows that the room code runs
    // through without one. With 2, neither may have gained a named variable.
    ASSERT_EQ(Instances("QV").size(), static_cast<size_t>(managers));
    for (CInstance* qv : Instances("QV")) EXPECT_EQ(VariableCount(qv), 0);
}

INSTANTIATE_TEST_SUITE_P(NoneOrTwo, TitleRoomManagersTest, ::testing::Values(0, 2));

TEST_F(TitleRoomCodeTest, AnEmptyAssetsLayerIsARoomCreationCodeErrorNamingTheRoom)
{
    // A manager is placed here, so the empty layer is what ends the run. The expected report is
    // headed by the room, unlike the spawner's error, which names an event and an object.
    DescribeTitle(1, false);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ConsoleOutputHook = ToStderr;
            Start();
        },
        ::testing::ExitedWithCode(1),
        "FATAL ERROR in Room Creation Code for room rm_title\n\n\n(.|\n)*qvl_Room_rm_title_Create \\(line 2\\)\n");
}

} // namespace

} // namespace room_units_test
