#pragma once
// Unpacking zip archives into folders of the save area, at once or as an
// asynchronous job (archive loaded by the request list, entries unpacked on a
// worker, files saved by the request list, one save-and-load event at the
// end). Archives are outside input: an entry whose name leads out of the
// folder, is absolute or is a link is skipped, and sizes are checked before
// anything is read.

#include <cstdint>
#include <functional>

// True when full path is folder, a separator, then a rest without a ".."
// component (separators '/' and '\' in any mix), the folder compared
// ignoring case.
bool Zip_IsSafeEntryPath(const char* folder, const char* fullPath);

// Unpacks the archive file (a resolved path) into the folder (a resolved
// save-area path); the archive's entry count, 0 when it cannot be opened.
int32_t Unzip_ExtractToFolder(const char* archivePath, const char* folder);

// Starts the asynchronous unpacking; the request id of the archive's load
// (the id its event carries), or -1.
int32_t Unzip_StartAsync(const char* archivePath, const char* folder);

// Posts the save-and-load event (72) {"id", "status"} that ends a zip
// operation. Any thread.
void Zip_PostResult(int32_t id, int32_t status);

// Zip work for job workers and the continuations they leave for the main
// thread. A job that cannot be queued (no job manager) gives false.
bool ZipJobs_SubmitWorker(std::function<void()> work);
void ZipJobs_PostToMainThread(std::function<void()> work);
// Runs the continuations that are ready (at the start of the frame's draw).
void ZipJobs_RunMainThread();
// Shutdown: waits for the worker jobs to end, then drops what they left for
// the main thread and every unpacking job still waiting for its files.
void ZipJobs_Stop();
// Worker jobs queued or running (for tests).
int32_t ZipJobs_Pending();
