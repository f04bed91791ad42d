#pragma once
// The file, buffer and HTTP subsystem's part in the frame and at shutdown
// (the request list's walk, which delivers every async event, is
// ProcessHTTPResults, IO/AsyncRequest.h). No asynchronous job exists yet, so
// nothing completes here. Main thread only.

// Completes the asynchronous jobs that finished (their async events), at the
// start of Draw.
void Async_CompleteJobs();
// Shutdown, before data structures and buffers are freed: running HTTP
// transfers and zip jobs are stopped or finished, the queued saves are
// written, and every pending request is freed, so no thread writes into a
// map or buffer that is gone.
void AsyncWork_Stop();
// Shutdown. Buffer_FreeAll is the buffer table's (Buffer_Manager.cpp).
void Buffer_FreeAll();
