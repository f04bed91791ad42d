// Unpacking zip archives, at once and as asynchronous jobs.

#include "engine/Files/Run/Run_Command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <strings.h>
#include <thread>
#include <vector>

#include "engine/Files/Buffer/Buffer_Async.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Buffer/Zip_Buffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Run/Run_Command";
// Longest full path accepted, counting the folder, the joining slash and the entry name: 1023
// characters pass, 1024 are refused.
constexpr size_t kMaxFullPath = 1023;

// ---- jobs ------------------------------------------------------------------------------------

std::atomic<int32_t> WorkerJobs{0};
// Guards MainThreadWork, which workers append to while the main thread drains it.
std::mutex MainThreadLock;
std::vector<std::function<void()>> MainThreadWork;

// Takes ownership of the heap-allocated function that ZipJobs_SubmitWorker passed in. The counter
// drops only after the function and its captures are gone, so ZipJobs_Stop cannot see zero while a
// worker still holds them.
void RunWorker(void* argument)
{
    auto* work = static_cast<std::function<void()>*>(argument);
    (*work)();
    delete work;
    WorkerJobs.fetch_sub(1, std::memory_order_acq_rel);
}

// ---- entries ---------------------------------------------------------------------------------

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A name that names its own place: a leading separator or a drive.
bool IsAbsoluteName(const std::string& name)
{
    return (!name.empty() && IsSeparator(name[0])) || (name.size() >= 2 && name[1] == ':');
}

// The entry's full path, or "" when it must not be unpacked (the reason
// already on the debug output).
std::string EntryPath(const std::string& folder, const ZipEntryInfo& entry)
{
    const std::string full = folder + "/" + entry.name;
    // The absolute-name test is needed beside the path check: "/x" under "out" becomes "out//x",
    // which still starts with the folder and has no ".." component, so Zip_IsSafeEntryPath alone
    // would accept it.
    if (full.size() > kMaxFullPath || IsAbsoluteName(entry.name) || entry.isLink ||
        !Zip_IsSafeEntryPath(folder.c_str(), full.c_str())) {
        DebugConsole.Output("UNZIP: Suspicious zip entry file will be ignored: %s\n", full.c_str());
        return std::string();
    }
    return full;
}

// The entries worth writing, in archive order: safe names, some bytes, sizes
// within the limits. Reads each through read (index, full path, size).
template <class Read>
void ForEachEntry(ZipReader* reader, const std::string& folder, const char* archivePath, Read read)
{
    uint64_t total = 0;
    const int64_t count = Zip_EntryCount(reader);
    for (int64_t i = 0; i < count; ++i) {
        ZipEntryInfo entry;
        if (!Zip_EntryInfo(reader, i, &entry)) continue;
        const std::string full = EntryPath(folder, entry);
        // Zero-size entries, directory records among them, are passed over, so neither an empty
        // file nor an empty directory is made for them.
        if (full.empty() || entry.size == 0) continue;
        // An entry that is too large is skipped without being added to the total, so a smaller one
        // after it may still fit.
        if (entry.size > ZIP_MAX_ENTRY_BYTES || total + entry.size > ZIP_MAX_ARCHIVE_BYTES) {
            DebugConsole.Output("UNZIP: entry %s of %s is larger than allowed and will be ignored\n",
                                entry.name.c_str(), archivePath);
            continue;
        }
        // Charged before the read, by the size the archive declares, so an entry whose read fails
        // still uses up part of the allowance.
        total += entry.size;
        read(i, full, entry);
    }
}

// The entry's bytes in a new memory-manager block of entry.size bytes, or
// null (the reason on the debug output). The block is asked quietly: on a
// worker a shortage must fail the entry, not stop the game.
uint8_t* ReadEntryBlock(ZipReader* reader, int64_t index, const ZipEntryInfo& entry, const char* archivePath)
{
    auto* block = static_cast<uint8_t*>(MemoryManager_AllocAligned(entry.size, 1, kTag, __LINE__));
    if (block == nullptr) {
        DebugConsole.Output("Couldn't allocate buffer for file %s in zip %s\n", entry.name.c_str(), archivePath);
        return nullptr;
    }
    std::string error;
    if (!Zip_ReadEntry(reader, index, block, entry.size, &error)) {
        DebugConsole.Output("UNZIP: %s in %s: %s\n", entry.name.c_str(), archivePath, error.c_str());
        // The block is freed here on failure, so a null result leaves the caller nothing to
        // release.
        MemoryManager_Free(block);
        return nullptr;
    }
    return block;
}

// ---- asynchronous unpacking --------------------------------------------------------------------

struct UnzipItem {
    std::string fullPath;
    int32_t buffer = -1;
};

// One asynchronous unpack, handed from stage to stage: Unzip_StartAsync makes it, OnArchiveLoaded
// passes it to ExtractJob on a worker, WriteFiles queues the saves and OnFileWritten counts them
// down. The stage that ends the job posts its result and destroys it, so no code may touch the
// pointer after handing it on.
struct UnzipAsyncJob {
    // The load request's id, also returned to the caller, who can match it with the "id" of the
    // result event.
    int32_t id = -1;
    std::string archivePath;
    std::string folder;
    int32_t archiveBuffer = -1;
    // Items not yet finished, whether written or failed; whoever takes it to zero ends the job.
    std::atomic<int32_t> pendingWrites{0};
    // 0 until something fails, then -1 for good: one failed entry marks the whole job, though the
    // others are still written.
    int32_t status = 0;
    // Filled by ExtractJob and left unchanged afterwards, because each save request carries an
    // index into it.
    std::vector<UnzipItem> items;

    // Frees the entry buffers that still exist; each is looked up first because it may have been
    // freed elsewhere in the meantime.
    ~UnzipAsyncJob()
    {
        for (UnzipItem& item : items)
            if (item.buffer >= 0 && Buffer_GetByIndex(item.buffer) != nullptr) Buffer_Free(item.buffer);
    }
};

// Jobs alive now: the shutdown frees those whose work will never come back.
std::mutex LiveJobsLock;
std::set<UnzipAsyncJob*> LiveJobs;

UnzipAsyncJob* NewJob()
{
    auto* job = new UnzipAsyncJob();
    std::lock_guard<std::mutex> lock(LiveJobsLock);
    LiveJobs.insert(job);
    return job;
}

// The job leaves LiveJobs before it is deleted, so the set never holds a dangling pointer, and the
// lock is released before the destructor starts freeing buffers.
void DestroyJob(UnzipAsyncJob* job)
{
    {
        std::lock_guard<std::mutex> lock(LiveJobsLock);
        LiveJobs.erase(job);
    }
    delete job;
}

void ReleaseAndDelete(int32_t index)
{
    if (IBuffer* buffer = Buffer_GetByIndex(index)) {
        Buffer_ReleaseRef(buffer);
        Buffer_Free(index);
    }
}

// Ends a job that has not reached its writes. The id is read before the job is destroyed, and the
// pointer is dead on return.
void FailJob(UnzipAsyncJob* job)
{
    Zip_PostResult(job->id, -1);
    DestroyJob(job);
}

int OnFileWritten(HTTP_REQ_CONTEXT* base, void*, int*)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    auto* job = static_cast<UnzipAsyncJob*>(request->userValue);
    // WriteFiles stored the item's index in the pointer value itself, so nothing is dereferenced
    // or freed here.
    const auto itemIndex = static_cast<size_t>(reinterpret_cast<intptr_t>(request->entries->user));
    UnzipItem& item = job->items[itemIndex];
    IBuffer* buffer = Buffer_GetByIndex(item.buffer);
    if (request->status != 1) {
        DebugConsole.Output("Couldn't write file: %s\n", item.fullPath.c_str());
        job->status = -1;
    }
    if (buffer != nullptr) {
        // Drops the reference ExtractJob took; the buffer itself is freed by the job's destructor.
        Buffer_ReleaseRef(buffer);
    } else {
        DebugConsole.Output("Couldn't write file: %s - buffer %d no longer exists\n", item.fullPath.c_str(),
                            item.buffer);
        job->status = -1;
    }
    // fetch_sub returns the value before the subtraction, so 1 marks the last item: with three
    // items the calls see 3, 2 and 1, and only the third posts the result.
    if (job->pendingWrites.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Zip_PostResult(job->id, job->status);
        DestroyJob(job);
    }
    return 0;
}

void WriteFiles(UnzipAsyncJob* job)
{
    // Nothing to write: status is 0 if every entry was skipped, or -1 if reading any of them
    // failed.
    if (job->items.empty()) {
        Zip_PostResult(job->id, job->status);
        DestroyJob(job);
        return;
    }
    // Set to the full count before the first save is queued, so an early completion cannot reach
    // zero while later items are still waiting their turn.
    job->pendingWrites.store(static_cast<int32_t>(job->items.size()), std::memory_order_release);
    // The request list's walk takes the newest request first: queued last
    // item first, the files are written in archive order, as at once, so a
    // later entry of the same name (in any case) wins in both.
    for (size_t i = job->items.size(); i-- > 0;) {
        UnzipItem& item = job->items[i];
        int32_t started = -1;
        if (item.buffer >= 0) {
            started = Buffer_SaveAsync(item.buffer, item.fullPath.c_str(), 0, -1, OnFileWritten,
                                       reinterpret_cast<void*>(static_cast<intptr_t>(i)), job, false, "");
        }
        // A save that started is counted down by OnFileWritten; only one that did not start is
        // counted below.
        if (started >= 0) continue;
        // An item without a buffer still counts as finished, as a failure.
        job->status = -1;
        // This may be the last item outstanding, and then the job is destroyed here, so the loop
        // has to return at once.
        if (job->pendingWrites.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            Zip_PostResult(job->id, job->status);
            DestroyJob(job);
            return;
        }
    }
}

void ExtractJob(UnzipAsyncJob* job)
{
    IBuffer* archive = Buffer_GetByIndex(job->archiveBuffer);
    if (archive == nullptr) {
        FailJob(job);
        return;
    }
    std::string why;
    ZipReader* reader = Zip_OpenMemory(archive->m_pData, archive->m_UsedSize, &why);
    if (reader == nullptr) {
        ReleaseAndDelete(job->archiveBuffer);
        DebugConsole.Output("Unable to open %s for decompression\n", job->archivePath.c_str());
        FailJob(job);
        return;
    }
    ForEachEntry(reader, job->folder, job->archivePath.c_str(), [&](int64_t i, const std::string& full,
                                                                     const ZipEntryInfo& entry) {
        UnzipItem item{full, -1};
        uint8_t* block = ReadEntryBlock(reader, i, entry, job->archivePath.c_str());
        if (block == nullptr) {
            // The entry is left out of the items and the rest of the archive goes on, but the job
            // will report -1.
            job->status = -1;
            return;
        }
        item.buffer = Buffer_CreateFromMemory(block, static_cast<int32_t>(entry.size), true, eBuffer_Fixed, 1);
        if (IBuffer* made = Buffer_GetByIndex(item.buffer)) {
            // Holds the buffer until OnFileWritten has seen its save complete.
            Buffer_AddRef(made);
        } else {
            DebugConsole.Output("Couldn't allocate buffer for file %s in zip %s\n", entry.name.c_str(),
                                job->archivePath.c_str());
            // The item is still added, without a buffer, and WriteFiles then counts it as a
            // failure.
            item.buffer = -1;
        }
        job->items.push_back(item);
    });
    // The reader was opened over the archive buffer's memory, so it is closed before that buffer
    // is released.
    Zip_Close(reader);
    ReleaseAndDelete(job->archiveBuffer);
    job->archiveBuffer = -1;
    // Must stay the last step: once posted, the main thread may run WriteFiles and destroy the job
    // at any moment.
    ZipJobs_PostToMainThread([job] { WriteFiles(job); });
}

int OnArchiveLoaded(HTTP_REQ_CONTEXT* base, void*, int*)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    auto* job = static_cast<UnzipAsyncJob*>(request->userValue);
    const int32_t index = request->entries != nullptr ? request->entries->buffer : -1;
    const bool present = Buffer_GetByIndex(index) != nullptr;
    if (request->status == 1 && present) {
        job->archiveBuffer = index;
        // On success the worker owns both the job and the archive buffer. If the submission is
        // refused, the work never ran, and control falls through to the clean-up shared by all
        // failures.
        if (ZipJobs_SubmitWorker([job] { ExtractJob(job); })) return 0;
    } else if (request->status == 1) {
        DebugConsole.Output("Couldn't load zip file: %s, as buffer %d no longer exists\n", job->archivePath.c_str(),
                            index);
    } else {
        DebugConsole.Output("Couldn't load zip file: %s\n", job->archivePath.c_str());
    }
    ReleaseAndDelete(index);
    FailJob(job);
    return 0;
}

} // namespace

// Tells whether fullPath lies below folder, judged by text alone: the prefix must match, ignoring
// case, and be followed by a separator, and no later component may be exactly "..". With folder
// "out", "out/a/../b" is refused while "out/a..b" passes.
bool Zip_IsSafeEntryPath(const char* folder, const char* fullPath)
{
    const size_t folderLength = std::strlen(folder);
    const size_t fullLength = std::strlen(fullPath);
    if (folderLength >= fullLength || !IsSeparator(fullPath[folderLength])) return false;
    if (strncasecmp(folder, fullPath, folderLength) != 0) return false;
    // Each component of the rest, separated by either separator.
    const char* part = fullPath + folderLength + 1;
    for (const char* p = part;; ++p) {
        // The terminator ends a component just as a separator does, so a trailing ".." as in
        // "out/a/.." is caught too.
        if (*p == '\0' || IsSeparator(*p)) {
            if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
            if (*p == '\0') break;
            part = p + 1;
        }
    }
    return true;
}

int32_t Unzip_ExtractToFolder(const char* archivePath, const char* folder)
{
    int32_t size = 0;
    char* bytes = LoadSave_ReadWholeFile(archivePath, &size);
    std::string why;
    ZipReader* reader = bytes != nullptr ? Zip_OpenMemory(reinterpret_cast<uint8_t*>(bytes), static_cast<uint64_t>(size), &why)
                                         : nullptr;
    if (reader == nullptr) {
        DebugConsole.Output("Unable to open %s for decompression\n", archivePath);
        MemoryManager_Free(bytes);
        return 0;
    }
    // The result is the number of entries in the archive, not of files written: skipped and failed
    // ones count as well. 0 also stands for an archive that could not be opened.
    const auto count = static_cast<int32_t>(std::min<int64_t>(Zip_EntryCount(reader), INT32_MAX));
    ForEachEntry(reader, folder, archivePath, [&](int64_t i, const std::string& full, const ZipEntryInfo& entry) {
        uint8_t* block = ReadEntryBlock(reader, i, entry, archivePath);
        if (block == nullptr) return;
        if (!LoadSave_WriteSaveFile(full.c_str(), block, entry.size))
            DebugConsole.Output("UNZIP: Failed to write compressed file entry :o\n");
        MemoryManager_Free(block);
    });
    Zip_Close(reader);
    MemoryManager_Free(bytes);
    return count;
}

int32_t Unzip_StartAsync(const char* archivePath, const char* folder)
{
    if (Buffer_InAsyncGroup()) {
        ReportRuntimeError("zip_unzip_async() not supported within buffer_async_group_begin()/buffer_async_group_end() block");
        return -1;
    }
    UnzipAsyncJob* job = NewJob();
    job->archivePath = archivePath;
    job->folder = folder;
    const int32_t buffer = Buffer_Create(0, eBuffer_Grow, 1);
    const int32_t id = buffer >= 0 ? Buffer_LoadAsync(buffer, archivePath, 0, -1, OnArchiveLoaded, nullptr, job, false, "")
                                   : -1;
    // The load did not start, so buffer and job are given up here and no result event is posted;
    // the -1 is the only sign of failure.
    if (id < 0) {
        if (buffer >= 0) Buffer_Free(buffer);
        DestroyJob(job);
        return -1;
    }
    job->id = id;
    return id;
}

void Zip_PostResult(int32_t id, int32_t status)
{
    AsyncEvent_Post(CreateDsMap(2, "id", static_cast<double>(id), nullptr, "status", static_cast<double>(status),
                                nullptr),
                    ASYNC_EVENT_SAVE_LOAD);
}

bool ZipJobs_SubmitWorker(std::function<void()> work)
{
    if (g_pJobManager == nullptr) return false;
    auto* owned = new std::function<void()>(std::move(work));
    // Counted before submission, so a worker that finishes at once cannot take the counter below
    // zero; a refused task is uncounted again.
    WorkerJobs.fetch_add(1, std::memory_order_acq_rel);
    if (g_pJobManager->SubmitTask(RunWorker, owned) >= 0) return true;
    WorkerJobs.fetch_sub(1, std::memory_order_acq_rel);
    delete owned;
    return false;
}

void ZipJobs_PostToMainThread(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(MainThreadLock);
    MainThreadWork.push_back(std::move(work));
}

void ZipJobs_RunMainThread()
{
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(MainThreadLock);
        // The list is swapped out and run without the lock, so work may post more work without
        // deadlocking; what it posts waits for the next call.
        ready.swap(MainThreadWork);
    }
    for (std::function<void()>& work : ready) work();
}

// The order matters: workers are waited for first, since they use jobs and may still post work;
// then the posted work, which captures job pointers, is dropped; only then are the remaining jobs
// deleted, without posting results.
void ZipJobs_Stop()
{
    while (WorkerJobs.load(std::memory_order_acquire) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        std::lock_guard<std::mutex> lock(MainThreadLock);
        MainThreadWork.clear();
    }
    std::set<UnzipAsyncJob*> left;
    {
        std::lock_guard<std::mutex> lock(LiveJobsLock);
        left.swap(LiveJobs);
    }
    for (UnzipAsyncJob* job : left) delete job;
}

int32_t ZipJobs_Pending()
{
    // Covers work queued or running on workers, but not work already posted to the main thread or
    // saves in progress.
    return WorkerJobs.load(std::memory_order_acquire);
}
