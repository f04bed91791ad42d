/*
 * Keeps no state of its own: the joystick switch lives in the runner options, which these calls
 * read and write.
 */
#include "engine/Files/IO/Gamepad_Frame.h"

#include "engine/Files/IO/Gamepad_Backends.h"
#include "engine/Files/Run/RunnerOptions.h"

bool DirectInput_IsDisabled() { return Runner_NoDirectInput(); }
void DirectInput_SetDisabled(bool disabled) { Runner_SetNoDirectInput(disabled); }

void Gamepad_ResetDetection()
{
    Runner_SetNoDirectInput(false);
    Joystick_Reset();
}
