// Motion: records made from the Steam stand-in's motion data (acceleration
// scaling, the three 30° rotations and calibration against a numpy model, a
// zero quaternion, the angular velocity of a wrap), frozen without focus,
// removed on disconnection, none without Steam; and the public functions.

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/services/steam/SteamTestMode.h"
#include "tests/game/input/feedback/FeedbackFixture.h"

namespace {

using namespace feedback_test;
using kit::Value;

// The order x, y, z, w matters: the tests fill it by position, and the same order goes to the
// model and into the motion variable.
struct Quaternion {
    double x, y, z, w;
};

// roll, pitch, yaw of the model for each (reference, device) pair.
std::vector<std::array<double, 3>> ModelAngles(const std::vector<std::pair<Quaternion, Quaternion>>& cases)
{
    // The model runs once for the whole list, with one argument of eight comma-separated numbers
    // per pair. Seventeen significant digits carry a double through text unchanged, which the 1e-9
    // comparisons rely on.
    std::string command = std::string(LH_PYTHON3) + " " + LH_MOTION_MODEL;
    for (const auto& [c, d] : cases) {
        char argument[512];
        std::snprintf(argument, sizeof argument, " %.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g", c.x, c.y, c.z, c.w,
                      d.x, d.y, d.z, d.w);
        command += argument;
    }
    std::string output;
    // If the pipe cannot be opened, the output stays empty and so does the result. Callers
    // therefore check the number of rows before indexing them.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    std::vector<std::array<double, 3>> out;
    std::istringstream lines(output);
    double r, p, y;
    while (lines >> r >> p >> y) out.push_back({r, p, y});
    return out;
}

class MotionTest : public FeedbackFixture {
protected:
    // The stand-in's motion data for handle 101 from the next call on.
    static void Data(double ax, double ay, double az, const Quaternion& q)
    {
        // The handle comes first, then the three accelerations, then the quaternion. Seven numbers
        // of at most 24 characters fit the buffer with room to spare.
        char text[256];
        std::snprintf(text, sizeof text, "101:%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g", ax, ay, az, q.x, q.y, q.z, q.w);
        setenv(SteamTestMotionVariable, text, 1);
    }
    static void NoData() { setenv(SteamTestMotionVariable, "101:none", 1); }

    bool StartOnSteamPad() { return StartOnPad("steam_input=1", "101:0:13"); }
    Value Record() { return Call("InputMotionGet"); }
    // Fetches the player's record anew, so after a device change it reads the new device's values.
    double Get(const char* field) { return Number(Field(Record(), field)); }
    Quaternion Device() { return {Get("quatDeviceX"), Get("quatDeviceY"), Get("quatDeviceZ"), Get("quatDeviceW")}; }

    void ExpectCleared(const Value& record)
    {
        // A cleared record is not all zeros: accelerationY is -1, and both quaternions have w 1,
        // the identity rotation.
        const std::pair<const char*, double> cleared[] = {
            {"accelerationX", 0},   {"accelerationY", -1},   {"accelerationZ", 0},   {"angularVelocityX", 0},
            {"angularVelocityY", 0}, {"angularVelocityZ", 0}, {"quatDeviceX", 0},     {"quatDeviceY", 0},
            {"quatDeviceZ", 0},      {"quatDeviceW", 1},      {"quatCalibratedX", 0}, {"quatCalibratedY", 0},
            {"quatCalibratedZ", 0},  {"quatCalibratedW", 1},  {"quatRoll", 0},        {"quatPitch", 0},
            {"quatYaw", 0},
        };
        for (const auto& [field, value] : cleared) EXPECT_EQ(Number(Field(record, field)), value) << field;
        EXPECT_FALSE(Field(record, "__isCalibrated").Truth());
        EXPECT_FALSE(Field(record, "__hasData").Truth());
    }
};

TEST_F(MotionTest, APadWithoutDataHasAClearedRecordAndTheKeyboardNone)
{
    // Set before the game starts, so that the record has had no data by the time it is checked.
    NoData();
    ASSERT_TRUE(StartOnSteamPad());
    ASSERT_TRUE(Call("InputMotionSupportedByPlatform").Truth());
    const Value record = Record();
    ASSERT_TRUE(record.IsStruct()) << Output();
    ExpectCleared(record);
    EXPECT_FALSE(Call("InputMotionSupported").Truth());
    EXPECT_FALSE(Call("InputMotionIsCalibrated").Truth());
    // Calibrating works without data too: the flag turns true while the reference keeps its
    // values.
    Call("InputMotionCalibrate");
    EXPECT_TRUE(Call("InputMotionIsCalibrated").Truth());
    EXPECT_EQ(Number(Field(record, "quatCalibratedW")), 1) << "the reference stays the identity";

    // On the keyboard the player has no record.
    Call("InputPlayerSetDevice", {Value(-1)});
    EXPECT_TRUE(Call("InputMotionGet").IsUndefined());
    EXPECT_FALSE(Call("InputMotionSupported").Truth());
}

TEST_F(MotionTest, AnglesAndCalibrationFollowTheModel)
{
    // A quaternion holds the sine and cosine of half its angle, so 15° here makes the 30°
    // rotations.
    const double s = std::sin(15 * M_PI / 180), c = std::cos(15 * M_PI / 180);
    const Quaternion identity{0, 0, 0, 1};
    const Quaternion aboutX{s, 0, 0, c}, aboutY{0, s, 0, c}, aboutZ{0, 0, s, c};
    // Neither has a length of exactly 1 (the squares add up to about 0.9993 and 0.9981), so the
    // library and the model must also agree on how they treat length.
    const Quaternion tilted{0.3, -0.2, 0.1, 0.927}, turned{-0.1, 0.4, 0.25, 0.875};
    // 16384 raw units read as 1, so 8192 reads as 0.5.
    Data(8192, 16384, -16384, identity);
    ASSERT_TRUE(StartOnSteamPad());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("InputMotionSupported").Truth());
    EXPECT_EQ(Get("accelerationX"), 0.5);
    EXPECT_EQ(Get("accelerationY"), -1);
    EXPECT_EQ(Get("accelerationZ"), 1);

    const auto model = ModelAngles({{identity, aboutX}, {identity, aboutY}, {identity, aboutZ}, {tilted, turned}});
    ASSERT_EQ(model.size(), 4u);
    // Same order as the first three model pairs, because one index runs over both.
    const Quaternion rotations[] = {aboutX, aboutY, aboutZ};
    for (int i = 0; i < 3; ++i) {
        Data(0, 0, 0, rotations[i]);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_NEAR(Get("quatRoll"), model[i][0], 1e-9) << i;
        EXPECT_NEAR(Get("quatPitch"), model[i][1], 1e-9) << i;
        EXPECT_NEAR(Get("quatYaw"), model[i][2], 1e-9) << i;
    }
    // Known angles check the model itself: 30° about x is a pitch of -30, about y a roll of 30,
    // about z a yaw of -30.
    EXPECT_NEAR(model[0][1], -30, 1e-9);
    EXPECT_NEAR(model[1][0], 30, 1e-9);
    EXPECT_NEAR(model[2][2], -30, 1e-9);

    // Calibrated on the tilted pad: the turned one reads relative to it, and
    // the angular velocity is each angle's jump since the last update.
    Data(0, 0, 0, tilted);
    // The frame must run before calibrating, or the reference would be the rotation left by the
    // loop above.
    ASSERT_TRUE(RunFrames(1));
    Call("InputMotionCalibrate");
    EXPECT_TRUE(Call("InputMotionIsCalibrated").Truth());
    // Read now, because the next frame replaces these angles and the expected velocities are
    // differences from them.
    const double before[3] = {Get("quatRoll"), Get("quatPitch"), Get("quatYaw")};
    Data(0, 0, 0, turned);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Get("quatRoll"), model[3][0], 1e-9);
    EXPECT_NEAR(Get("quatPitch"), model[3][1], 1e-9);
    EXPECT_NEAR(Get("quatYaw"), model[3][2], 1e-9);
    // The axes run opposite to the angles' order: roll's jump goes to Z, pitch's to Y and yaw's to
    // X.
    EXPECT_NEAR(Get("angularVelocityZ"), model[3][0] - before[0], 1e-9);
    EXPECT_NEAR(Get("angularVelocityY"), model[3][1] - before[1], 1e-9);
    EXPECT_NEAR(Get("angularVelocityX"), model[3][2] - before[2], 1e-9);
    EXPECT_EQ(Get("quatDeviceY"), turned.y) << "the device's quaternion is kept as it came";
}

TEST_F(MotionTest, AZeroQuaternionReadsAsTheIdentityAndAWrapIsNotUnwound)
{
    // Dividing by 360 instead of 180 gives the half angle in radians: 179° becomes the sine and
    // cosine of 89.5°.
    const auto aboutZ = [](double degrees) {
        return Quaternion{0, 0, std::sin(degrees * M_PI / 360), std::cos(degrees * M_PI / 360)};
    };
    Data(0, 0, 0, {0, 0, 0, 0});
    ASSERT_TRUE(StartOnSteamPad());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Get("quatRoll"), 0);
    EXPECT_EQ(Get("quatPitch"), 0);
    EXPECT_EQ(Get("quatYaw"), 0);
    // The angles come out as for the identity, yet the stored quaternion keeps the zero w it was
    // given.
    EXPECT_EQ(Get("quatDeviceW"), 0);

    Data(0, 0, 0, aboutZ(-179));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Get("quatYaw"), 179, 1e-9);
    Data(0, 0, 0, aboutZ(179));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Get("quatYaw"), -179, 1e-9);
    // Yaw went from 179 to -179, and the plain difference is -358, not the 2° of the short way
    // round.
    EXPECT_NEAR(Get("angularVelocityX"), -358, 1e-9);

    // Without focus the record keeps everything, the velocity included.
    SetField(System(), "__windowFocus", Value(false));
    // Both values differ from those stored, so an update that ignored the lost focus would show.
    // The record's own update is called directly, with no whole frame in between.
    Data(100, 0, 0, aboutZ(10));
    CallMethodOf(Record(), "__Update");
    EXPECT_NEAR(Get("angularVelocityX"), -358, 1e-9);
    EXPECT_EQ(Get("accelerationX"), 0);
    // Focus has to be back before the next step, since a frozen record would not be cleared.
    SetField(System(), "__windowFocus", Value(true));

    // Data stops: the record is cleared, its calibration kept.
    Call("InputMotionCalibrate");
    NoData();
    CallMethodOf(Record(), "__Update");
    EXPECT_FALSE(Field(Record(), "__hasData").Truth());
    EXPECT_EQ(Get("quatYaw"), 0);
    EXPECT_EQ(Get("accelerationY"), -1);
    EXPECT_TRUE(Call("InputMotionIsCalibrated").Truth());
}

TEST_F(MotionTest, ADisconnectedPadLosesItsRecordAndTheOthersKeepTheirOrder)
{
    NoData();
    ASSERT_TRUE(StartOnPad("steam_input=1", "101:0:13 102:1:13 103:2:13"));
    AttachController();
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    const Value system = Call("__InputMotionSystem");
    ASSERT_EQ(Length(Field(system, "__deviceArray")), 3) << Output();
    const Value kept = Call("InputMotionGetDirect", {Value(0)});
    Keep(kept);
    // Moves the player off the pad about to go, so that InputMotionGet still has a record to
    // return at the end.
    Call("InputPlayerSetDevice", {Value(1)});
    DetachPad(StartedPad());
    // A few frames beyond the count after which a pad is taken as gone.
    ASSERT_TRUE(RunFrames(kFramesUntilGone + 4));
    const Value records = Field(system, "__deviceArray");
    ASSERT_EQ(Length(records), 2);
    // A position in the array is not a device number: once device 0 is gone, position 0 holds
    // device 1.
    EXPECT_EQ(Number(Field(Element(records, 0), "__device")), 1);
    EXPECT_EQ(Number(Field(Element(records, 1), "__device")), 2);
    EXPECT_TRUE(Call("InputMotionGetDirect", {Value(0)}).IsUndefined());
    EXPECT_TRUE(kept.IsStruct()) << "a record kept by the caller stays, frozen";

    const Value mine = Call("InputMotionGet");
    EXPECT_TRUE(mine.IsStruct());
    // Comparing object pointers shows that both ways lead to the same record, not to equal copies.
    // An undefined player argument acts like a missing one.
    EXPECT_EQ(mine.v.pObj, Call("InputMotionGetDirect", {Call("InputPlayerGetDevice")}).v.pObj);
    EXPECT_EQ(mine.v.pObj, Call("InputMotionGet", {Value()}).v.pObj);
    EXPECT_NE(ErrorOf("InputMotionGet", {Value(1)}).find("index out of bounds"), std::string::npos);
    EXPECT_TRUE(Call("InputMotionGetDirect").IsUndefined());
}

TEST_F(MotionTest, WithoutSteamThereAreNoRecords)
{
    ASSERT_TRUE(StartOnPad());
    EXPECT_FALSE(Call("InputMotionSupportedByPlatform").Truth());
    EXPECT_TRUE(Call("InputMotionGet").IsUndefined());
    EXPECT_FALSE(Call("InputMotionSupported").Truth());
    // Without a record the answer is undefined, not false, and the calibration call that follows
    // must pass without an error.
    EXPECT_TRUE(Call("InputMotionIsCalibrated").IsUndefined());
    Call("InputMotionCalibrate");
    EXPECT_EQ(Length(Field(Call("__InputMotionSystem"), "__deviceArray")), 0);

    // The first answer holds though the library's Steam state changes.
    SetField(System(), "__usingSteamworks", Value(true));
    EXPECT_FALSE(Call("InputMotionSupportedByPlatform").Truth());
    // Put back so that teardown meets the state the game started with.
    SetField(System(), "__usingSteamworks", Value(false));
}

} // namespace
