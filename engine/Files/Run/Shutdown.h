#pragma once
// The runner's shutdown sequence: frees the subsystems' tables before the
// process ends. Each subsystem adds its step here as it gains state to free.

void ShutdownRunner();
