// __InputMotionClass(device): one gamepad's motion: acceleration, angular
// velocity (degrees per update), the orientation the device reports, a
// calibration reference and the three angles of the orientation relative to
// it, read from Steam Input once a frame.

#include <cmath>

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace motion_class {
constexpr const Script& Clear = anon_40_1_40_qvl_Script___InputMotionClass;
constexpr const Script& Calibrate = anon_40_2_40_qvl_Script___InputMotionClass;
constexpr const Script& Update = anon_40_3_40_qvl_Script___InputMotionClass;
// Raw acceleration in units of 1 g.
constexpr double kAccelerationScale = 16384;
} // namespace motion_class

Value Script___InputMotionClass(Args args)
{
    using namespace motion_class;
    statics([](const Value& s) {
        s[__Clear] = method(undefined, Clear);
        s[__Calibrate] = method(undefined, Calibrate);
        s[__Update] = method(undefined, Update);
    });
    line(1);
    __device = args[0];
    quatCalibratedX = 0;
    quatCalibratedY = 0;
    quatCalibratedZ = 0;
    quatCalibratedW = 1;
    __isCalibrated = false;
    line(2);
    if (InputGetSteamInfo(INPUT_STEAM_INFO::USING_STEAMWORKS)) {
        const Value handle = InputDeviceGetSteamHandle(__device);
        __hasData = is_numeric(handle) && is_struct(steam_input_get_motion_data(handle));
    } else {
        __hasData = false;
    }
    line(3);
    motion_class::Clear();
    return undefined;
}

// __Clear(): the readings of a pad at rest, facing the reference.
Value Script_anon_40_1_40_qvl_Script___InputMotionClass(Args)
{
    line(1);
    accelerationX = 0;
    accelerationY = -1;
    accelerationZ = 0;
    angularVelocityX = 0;
    angularVelocityY = 0;
    angularVelocityZ = 0;
    quatDeviceX = 0;
    quatDeviceY = 0;
    quatDeviceZ = 0;
    quatDeviceW = 1;
    quatRoll = 0;
    quatPitch = 0;
    quatYaw = 0;
    return undefined;
}

// __Calibrate(): the last orientation read becomes the reference.
Value Script_anon_40_2_40_qvl_Script___InputMotionClass(Args)
{
    line(1);
    quatCalibratedX = quatDeviceX;
    quatCalibratedY = quatDeviceY;
    quatCalibratedZ = quatDeviceZ;
    quatCalibratedW = quatDeviceW;
    __isCalibrated = true;
    return undefined;
}

// __Update(): one frame's reading; frozen while the game has no focus.
Value Script_anon_40_3_40_qvl_Script___InputMotionClass(Args)
{
    using namespace motion_class;
    line(1);
    if (!InputGameHasFocus()) return undefined;
    // os_type is 0 on this system: the Steam Input source.
    line(2);
    const Value handle = InputDeviceGetSteamHandle(__device);
    if (!is_numeric(handle)) return undefined;
    line(3);
    const Value data = steam_input_get_motion_data(handle);
    if (!is_struct(data)) {
        __hasData = false;
        motion_class::Clear();
        return undefined;
    }
    __hasData = true;

    line(4);
    accelerationX = data[pos_accel_x] / Value(kAccelerationScale);
    accelerationY = -Value(data[pos_accel_y]) / Value(kAccelerationScale);
    accelerationZ = -Value(data[pos_accel_z]) / Value(kAccelerationScale);

    line(5);
    quatDeviceX = data[rot_quat_x];
    quatDeviceY = data[rot_quat_y];
    quatDeviceZ = data[rot_quat_z];
    quatDeviceW = data[rot_quat_w];
    const double dx = Value(quatDeviceX).Real(), dy = Value(quatDeviceY).Real();
    const double dz = Value(quatDeviceZ).Real(), dw = Value(quatDeviceW).Real();

    // The orientation relative to the reference: conjugate(reference) ⊗ device.
    line(6);
    const double px = -Value(quatCalibratedX).Real(), py = -Value(quatCalibratedY).Real();
    const double pz = -Value(quatCalibratedZ).Real(), pw = Value(quatCalibratedW).Real();
    double qx = pw * dx + px * dw + py * dz - pz * dy;
    double qy = pw * dy - px * dz + py * dw + pz * dx;
    double qz = pw * dz + px * dy - py * dx + pz * dw;
    double qw = pw * dw - px * dx - py * dy - pz * dz;

    // A quaternion of (near) no length is taken as the identity.
    line(7);
    const double s = qx * qx + qy * qy + qz * qz + qw * qw;
    if (Value(s) <= Value(0)) {
        qx = 0;
        qy = 0;
        qz = 0;
        qw = 1;
    } else {
        const double k = 1 / std::sqrt(s);
        qx *= k;
        qy *= k;
        qz *= k;
        qw *= k;
    }

    line(8);
    const Value r = __InputMotionQuatToPitch(qx, qy, qz, qw);
    const Value t = -__InputMotionQuatToRoll(qx, qy, qz, qw);
    const Value y = -__InputMotionQuatToYaw(qx, qy, qz, qw);
    line(9);
    angularVelocityX = y - quatYaw;
    angularVelocityY = t - quatPitch;
    angularVelocityZ = r - quatRoll;
    quatRoll = r;
    quatPitch = t;
    quatYaw = y;
    return undefined;
}

} // namespace game
