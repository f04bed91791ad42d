#pragma once
// Registers event_perform_async (with the "File.." group).

void AsyncEvent_RegisterBuiltins();
