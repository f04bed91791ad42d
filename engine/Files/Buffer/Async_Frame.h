#pragma once
// The file, buffer and HTTP subsystem's part in the frame and at shutdown
// (the request list's walk, which delivers every async event, is
// ProcessHTTPResults, IO/AsyncRequest.h). No asynchronous job exists yet, so
// nothing completes here. Main thread only.

// Completes the asynchronous jobs that finished (their async events), at the
// start of Draw.
void Async_CompleteJobs();
// Shutdown. Buffer_FreeAll is the buffer table's (Buffer_Manager.cpp).
void Buffer_FreeAll();
void TempDirectory_Delete();
void File_CloseAllBinary();
