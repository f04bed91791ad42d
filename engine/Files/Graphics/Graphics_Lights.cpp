// The light state, the device-side light block and the light built-ins.

#include "engine/Files/Graphics/Graphics_Lights.h"

#include <cmath>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/StateManager.h"

namespace {

constexpr float ByteScale = 0.003921569f; // 1 / 255 in single precision
constexpr uint32_t OpaqueAlpha = 0xFF000000;

// What scripts read back and Light_GetState hands out, kept apart from the device block below. At
// start the ambient colour is opaque black and every light is a disabled directional one with zero
// direction and colour.
LightState Lights = [] {
    LightState s{};
    s.ambient = OpaqueAlpha;
    return s;
}();

// The device-side block: direction (normalised, not negated) or position,
// range, colour, enabled; the ambient colour with alpha 1.
DeviceLight Device[Light_Count] = {};
float DeviceAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// Sends the whole block, ambient and all lights, after a change to any part of it. Code that
// writes to Device or DeviceAmbient must call this, or the device states are not told.
void DeviceChanged() { DeviceStates_SetLights(DeviceAmbient, Device); }

// Channel 0 is the lowest byte: 0xFF0000FF unpacks to red 1, green 0, blue 0, alpha 1.
void Unpack(uint32_t colour, float out[4])
{
    for (int c = 0; c < 4; ++c) out[c] = static_cast<float>((colour >> (8 * c)) & 0xFF) * ByteScale;
}

// The device side divides by 255 where the light state multiplies by its
// single-precision reciprocal; the two can differ in the last bit.
float DeviceChannel(uint32_t colour, int channel)
{
    return static_cast<float>((colour >> (8 * channel)) & 0xFF) / 255.0f;
}

void DeviceColour(DeviceLight& light, uint32_t colour)
{
    light.r = DeviceChannel(colour, 0);
    light.g = DeviceChannel(colour, 1);
    light.b = DeviceChannel(colour, 2);
    // The colour's top byte is ignored here, whatever the caller passes.
    light.a = 1.0f;
}

bool ValidIndex(int32_t index) { return index >= 0 && index < Light_Count; }

// The range test shared by the define and enable built-ins, which use the result directly as an
// array index.
int32_t CheckedIndex(const RValue* args)
{
    const int32_t index = Arg_GetInt32(args, 0);
    if (!ValidIndex(index)) ReportRuntimeError("Light index out of range - must be between 0 and 7 (inclusive)");
    return index;
}

void F_DrawLightDefineAmbient(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The value is stored with its top byte as given, while the device side takes the low three
    // channels and sets alpha to 1.
    Lights.ambient = static_cast<uint32_t>(Arg_GetInt32(args, 0));
    GR_Light_SetAmbient(Lights.ambient);
}

// Keeps the direction in two forms: negated in Lights, as normalised on the device side. (0, 0, 2)
// has length 2 and becomes (0, 0, 1), stored in Lights with z = -1. The enabled flag is not
// touched, so defining a light does not turn it on.
void F_DrawLightDefineDirection(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = CheckedIndex(args);
    float d[3] = {Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3)};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A zero vector points nowhere: it stays zero rather than becoming NaNs.
    if (length > 0.0f) {
        const float inverse = 1.0f / length;
        for (float& component : d) component *= inverse;
    }
    const uint32_t colour = static_cast<uint32_t>(Arg_GetInt32(args, 4)) | OpaqueAlpha;
    // The position is cleared as well, so a slot that held a point light keeps nothing of it in
    // Lights.
    for (int c = 0; c < 3; ++c) {
        Lights.direction[index][c] = -d[c];
        Lights.position[index][c] = 0.0f;
    }
    // The fourth components differ by kind: direction 1 and position 0 here, direction 0 and
    // position holding the range for a point light.
    Lights.direction[index][3] = 1.0f;
    Lights.position[index][3] = 0.0f;
    Lights.kind[index] = 0;
    Unpack(colour, Lights.colour[index]);
    GR_Light_SetDirectional(index, d[0], d[1], d[2], colour);
}

void F_DrawLightDefinePoint(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = CheckedIndex(args);
    const float x = Arg_GetFloat(args, 1);
    const float y = Arg_GetFloat(args, 2);
    const float z = Arg_GetFloat(args, 3);
    const float range = Arg_GetFloat(args, 4);
    const uint32_t colour = static_cast<uint32_t>(Arg_GetInt32(args, 5)) | OpaqueAlpha;
    Lights.kind[index] = 1;
    // Clears all four components, including the 1 that a directional light leaves in the last.
    for (float& component : Lights.direction[index]) component = 0.0f;
    Lights.position[index][0] = x;
    Lights.position[index][1] = y;
    Lights.position[index][2] = z;
    Lights.position[index][3] = range;
    Unpack(colour, Lights.colour[index]);
    GR_Light_SetPoint(index, x, y, z, range, colour);
}

void F_DrawLightEnable(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = CheckedIndex(args);
    const bool enable = Arg_GetBool(args, 1);
    // Held as a float in Lights and as a bool in the device block; both must change together.
    Lights.enabled[index] = enable ? 1.0f : 0.0f;
    GR_Light_Enable(index, enable);
}

void F_DrawSetLighting(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const bool enable = Arg_GetBool(args, 0);
    // The overall switch, separate from the enabled flag of each light; neither changes the other.
    Lights.lighting = enable ? 1 : 0;
    GR_SetLightingEnable(enable);
}

void F_DrawLightGetAmbient(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Read back as unsigned: the start value 0xFF000000 comes out as 4278190080.
    result.AssignReal(static_cast<double>(Lights.ambient));
}

void F_DrawGetLighting(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.AssignReal(Lights.lighting != 0 ? 1.0 : 0.0);
}

void F_DrawLightGet(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) ReportRuntimeError("draw_light_get() - wrong number of arguments - should take light index");
    const int32_t index = Arg_GetInt32(args, 0);
    if (!ValidIndex(index)) ReportRuntimeError("draw_light_get() - light index out of range");
    // Each kind keeps its vector in a different array. The sign undoes the negation made at
    // definition, so a script gets its direction back normalised: (0, 0, 2) returns as (0, 0, 1).
    const float* where = Lights.kind[index] == 0 ? Lights.direction[index] : Lights.position[index];
    const float sign = Lights.kind[index] == 0 ? -1.0f : 1.0f;
    uint32_t colour = 0;
    for (int c = 0; c < 4; ++c) {
        // The reverse of Unpack. The define built-ins force the alpha byte, so a light defined as
        // pure red returns 0xFF0000FF, or 4278190335; one never defined returns 0.
        colour |= (static_cast<uint32_t>(Lights.colour[index][c] * 255.0f) & 0xFF) << (8 * c);
    }
    const bool point = Lights.kind[index] != 0;
    // The order scripts rely on: enabled, kind, x, y, z, range, colour. A directional light has no
    // range and reports 1.
    const double values[7] = {Lights.enabled[index], static_cast<double>(Lights.kind[index]),
                              sign * where[0],      sign * where[1],
                              sign * where[2],      point ? where[3] : 1.0,
                              static_cast<double>(colour)};
    CreateArrayOfReals(&result, 7, values);
}

} // namespace

// A reference to the live state, so later changes show through it.
const LightState& Light_GetState() { return Lights; }

void GR_Light_SetDirectional(int32_t index, float dx, float dy, float dz, uint32_t colour)
{
    // An index out of range is ignored silently here; the built-ins report it before they get this
    // far.
    if (!ValidIndex(index)) return;
    DeviceLight& light = Device[index];
    light.type = 0;
    // Stored as given: normalising is up to the caller, as F_DrawLightDefineDirection does.
    light.x = dx;
    light.y = dy;
    light.z = dz;
    DeviceColour(light, colour);
    DeviceChanged();
}

void GR_Light_SetPoint(int32_t index, float x, float y, float z, float range, uint32_t colour)
{
    if (!ValidIndex(index)) return;
    DeviceLight& light = Device[index];
    light.type = 1;
    light.x = x;
    light.y = y;
    light.z = z;
    light.range = range;
    DeviceColour(light, colour);
    DeviceChanged();
}

void GR_Light_Enable(int32_t index, bool enable)
{
    if (!ValidIndex(index)) return;
    Device[index].enabled = enable;
    DeviceChanged();
}

void GR_Light_SetAmbient(uint32_t colour)
{
    for (int c = 0; c < 3; ++c) DeviceAmbient[c] = DeviceChannel(colour, c);
    DeviceAmbient[3] = 1.0f;
    DeviceChanged();
}

void Lights_RegisterBuiltins()
{
    // The number after each handler matches the arguments it reads by position: 5 for a direction
    // is index, three components and colour, and the point light's range makes it 6. Change both
    // together.
    Function_Add("draw_light_define_ambient", F_DrawLightDefineAmbient, 1, true);
    Function_Add("draw_light_define_direction", F_DrawLightDefineDirection, 5, true);
    Function_Add("draw_light_define_point", F_DrawLightDefinePoint, 6, true);
    Function_Add("draw_light_enable", F_DrawLightEnable, 2, true);
    Function_Add("draw_set_lighting", F_DrawSetLighting, 1, true);
    Function_Add("draw_light_get_ambient", F_DrawLightGetAmbient, 0, true);
    Function_Add("draw_light_get", F_DrawLightGet, 1, true);
    Function_Add("draw_get_lighting", F_DrawGetLighting, 0, true);
}
