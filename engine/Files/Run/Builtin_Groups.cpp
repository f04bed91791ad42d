// The start-up registration of every subsystem's built-ins into the core's
// registry: it names every subsystem, so it lives with the frame above them.

#include "engine/Files/Code/Registry/Code_Function.h"

#include "engine/Files/Buffer/Buffer_Functions.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Function/Function_Data_Structures/Function_Data_Structures.h"
#include "engine/Files/Function/Function_File.h"
#include "engine/Files/Function/Function_Groups.h"
#include "engine/Files/Function/Function_Interaction.h"
#include "engine/Files/Graphics/Graphics_Functions.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Graphics/Graphics_Support/Camera_Functions.h"
#include "engine/Files/IO/Input_Functions.h"
#include "engine/Files/Networking/Network_Functions.h"
#include "engine/Files/Object/Object_Functions.h"
#include "engine/Files/Particle/Particle_Functions.h"
#include "engine/Files/Physics/Physics_Functions.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/Run/Platform_Functions.h"
#include "engine/Files/Shader/Shader_Functions.h"
#include "engine/Files/Sound/Sound_Functions.h"
#include "engine/multiplayer/Rollback_Functions.h"
#include "engine/wallpaper/Wallpaper_Functions.h"

namespace {

// The registration groups in the order they run. A group's label is written
// before its registrars run, so a start-up log shows how far registration got.
struct RegistrationGroup {
    const char* label;
    void (*registrars[3])();
};

constexpr RegistrationGroup kGroups[] = {
    {"Game..", {Function_Game_Register}},
    {"Math..", {Function_Math_Register}},
    {"Graphic..", {Function_Graphics_Register}},
    {"File..", {File_RegisterBuiltins}},
    {"Resource..", {Function_Resource_Register}},
    {"Interaction..", {Function_Interaction_Register, Function_DeviceInput_Register}},
    {"3D..", {Function_GPU_Register}},
    {"Particle..", {Function_Particle_Register}},
    {"Misc..", {Function_Misc_Register}},
    {"Time..", {Function_Time_Register}},
    {"DS..", {Function_Data_Structures_Register}},
    {"Sound..", {Function_Sound_Register}},
    {"Physics..", {Function_Physics_Register}},
    {"Gamepad..", {Gamepad_RegisterFunctions}},
    {"Buffers..", {Buffer_RegisterBuiltins, Function_VertexBuffer_Register}},
    {"Networking..", {Function_Network_Register}},
    {"Shaders..", {Function_Shader_Register, Function_VertexFormat_Register}},
    {"Zoquin..", {Function_Platform_Register, Function_PlatformStubs_Register, Function_Layer_Register}},
    {"Multiplayer..", {Function_Rollback_Register, Function_Wallpaper_Register}},
};

} // namespace

void Function_RegisterAll()
{
    // The runner's own built-ins come before every group.
    Function_Camera_Register();
    for (const RegistrationGroup& group : kGroups) {
        DebugConsole.Puts(group.label);
        for (void (*registrar)() : group.registrars) {
            if (registrar != nullptr) registrar();
        }
    }
    DebugConsole.Puts("Fini\n");
}
