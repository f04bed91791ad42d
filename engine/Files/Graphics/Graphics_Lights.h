#pragma once
// Lights: up to 8 directional or point lights, an ambient colour and the
// lighting switch, kept in two forms: the light state that script shaders'
// light uniforms read, and the device-side block the device-state layer
// turns into the built-in shaders' lighting constants. Lighting itself is
// computed by the shaders. Main thread only.

#include <cstdint>

constexpr int32_t Light_Count = 8;

// The light state, all zero at start; light after light in each array.
struct LightState {
    float enabled[Light_Count];        // 0 or 1
    int32_t kind[Light_Count];         // 0 directional, 1 point
    float direction[Light_Count][4];   // towards the light, w = 1; zero for a point light
    float position[Light_Count][4];    // x, y, z, range; zero for a directional light
    float colour[Light_Count][4];      // bytes / 255, alpha 1
    uint32_t ambient;                  // packed, alpha in bits 24-31; opaque black at start
    uint8_t lighting;                  // the lighting switch
};
const LightState& Light_GetState();

// Device-side operations: an index outside 0-7 is ignored; each change
// reaches the device's lighting constants on the next draw.
void GR_Light_SetDirectional(int32_t index, float dx, float dy, float dz, uint32_t colour);
void GR_Light_SetPoint(int32_t index, float x, float y, float z, float range, uint32_t colour);
void GR_Light_Enable(int32_t index, bool enable);
void GR_Light_SetAmbient(uint32_t colour);

// Registers the draw_light_* built-ins, draw_set_lighting and draw_get_lighting.
void Lights_RegisterBuiltins();
