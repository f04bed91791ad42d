#pragma once
// The file, buffer and HTTP subsystem's part in the frame and at shutdown.
// No asynchronous load, save or HTTP request exists yet: completing the
// jobs performs only the events the engine posted itself (AsyncEvent.h).
// Main thread only.

// Completes the asynchronous jobs that finished (their async events), at the
// start of Draw.
void Async_CompleteJobs();
// Raises the HTTP events of requests that finished (a stage of the step).
void ProcessHTTPResults();
// Shutdown. Buffer_FreeAll is the buffer table's (Buffer_Manager.cpp).
void Buffer_FreeAll();
void TempDirectory_Delete();
void File_CloseAllBinary();
