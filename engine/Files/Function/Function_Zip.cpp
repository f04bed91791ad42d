// Zip archive objects and the zip built-ins.

#include "engine/Files/Function/Function_Zip.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Async.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Buffer/Zip_Buffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/Run_Command.h"

namespace {

// Extracts zip archives and builds new ones from script-held zip objects. Adding a file just
// records its paths; reading starts with the save, which runs as a chain. F_ZipSave queues a load
// per entry, the last OnFileLoaded hands BuildArchive to a worker, WriteArchive starts the file
// write on the main thread, and OnArchiveWritten posts the result. The zip object carries the
// state between these steps, and its saving flag keeps the entry list fixed meanwhile. Success and
// failure both finish in EndSave, which drops the buffers and lets the object go.
constexpr size_t kZipPathBytes = 1024;

// One file to pack: name is its path inside the archive and source the file to read. buffer is -1
// except during a save, when it is the index of the buffer the source is loaded into.
struct ZipFileEntry {
    std::string name;
    std::string source;
    int32_t level;
    int32_t buffer = -1;
};

// The script object behind zip_create. It owns the buffers its indexes name and deletes them when
// destroyed. The save's callbacks hold it by raw pointer, so it must stay in the object container
// while a save runs.
class ZQZipFile final : public ZQObjectBase {
public:
    explicit ZQZipFile(int32_t level) : ZQObjectBase(ZQOBJECT_KIND_ZIP_FILE), level(level) {}
    ~ZQZipFile() override
    {
        for (ZipFileEntry& entry : entries) DeleteBuffer(&entry.buffer);
        DeleteBuffer(&archiveBuffer);
    }
    void Free(bool keepSmallMap) override
    {
        ClearWeakRefs();
        ReleaseMembers(keepSmallMap, nullptr);
        delete this;
    }
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override
    {
        FreeDeferred(keepSmallMap, lists);
        delete this;
    }

    // Sets the index to -1 whatever the outcome, so a second call does nothing. A buffer still in
    // use is not deleted and its index is forgotten here, so references must be released before
    // this is called.
    static void DeleteBuffer(int32_t* index)
    {
        if (*index >= 0) {
            int32_t users = 0;
            Buffer_DeleteUnlessInUse(*index, &users);
        }
        *index = -1;
    }

    // The id of the first load queued by the current save. zip_save returns it and Zip_PostResult
    // reports under it, which is how a script matches the two.
    int32_t saveId = -1;
    int32_t level; // recorded; archives are written in the library's default method
    // Loads of the current save that have not finished; whichever callback takes it to zero moves
    // the save on.
    std::atomic<int32_t> pendingLoads{0};
    // 1 from the start of F_ZipSave's work until EndSave. While it is set, zip_add_file and a
    // second zip_save are refused, so entries does not move under the worker or the load
    // callbacks.
    std::atomic<uint8_t> saving{0};
    std::string outputPath;
    int32_t archiveBuffer = -1;
    // 0 while the save is going well, -1 once a load or the final write has failed. F_ZipSave
    // resets it, so a zip can be saved again after a failure.
    int32_t status = 0;
    std::vector<ZipFileEntry> entries;
};

// Returns null for anything but a zip object; the kind is checked before the cast, and the callers
// report the error in their own words.
ZQZipFile* ZipArg(const RValue* args)
{
    if (args[0].Kind() != KIND_STRUCT || args[0].pObj == nullptr ||
        args[0].pObj->m_Kind != ZQOBJECT_KIND_ZIP_FILE)
        return nullptr;
    return static_cast<ZQZipFile*>(args[0].pObj);
}

void ReleaseRef(int32_t index)
{
    if (IBuffer* buffer = Buffer_GetByIndex(index)) Buffer_ReleaseRef(buffer);
}

// The save is over: the buffers it made go and the zip may be collected.
void EndSave(ZQZipFile* zip)
{
    for (ZipFileEntry& entry : zip->entries) {
        ReleaseRef(entry.buffer);
        ZQZipFile::DeleteBuffer(&entry.buffer);
    }
    // The reference F_ZipSave took goes first, since DeleteBuffer leaves a buffer that is in use
    // alone.
    ReleaseRef(zip->archiveBuffer);
    ZQZipFile::DeleteBuffer(&zip->archiveBuffer);
    zip->saving.store(0, std::memory_order_release);
    // Must stay last: once out of the container the zip may be collected, so nothing may touch it
    // after this.
    ObjectContainer_Remove(zip);
}

void FailSave(ZQZipFile* zip)
{
    // Posted before EndSave because saveId is read from the zip, which may be gone afterwards.
    Zip_PostResult(zip->saveId, -1);
    EndSave(zip);
}

int OnArchiveWritten(HTTP_REQ_CONTEXT* base, void*, int*)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    auto* zip = static_cast<ZQZipFile*>(request->userValue);
    // A failed write still goes through the same ending, so the script gets its result, here -1,
    // and the zip can be saved again.
    if (request->status != 1) {
        DebugConsole.Output("Couldn't write file: %s\n", zip->outputPath.c_str());
        zip->status = -1;
    }
    Zip_PostResult(zip->saveId, zip->status);
    EndSave(zip);
    return 0;
}

// Main thread, once the worker made the archive's bytes.
void WriteArchive(ZQZipFile* zip, const std::vector<uint8_t>& bytes, bool made)
{
    IBuffer* archive = Buffer_GetByIndex(zip->archiveBuffer);
    // A failed build was already logged by BuildArchive, so a message is added just for a missing
    // buffer.
    if (!made || archive == nullptr) {
        if (archive == nullptr) DebugConsole.Output("Couldn't save buffers for zip: %s\n", zip->outputPath.c_str());
        FailSave(zip);
        return;
    }
    // Rewinds and empties the buffer so that its contents are exactly the archive's bytes.
    archive->Seek(0, 0);
    archive->m_UsedSize = 0;
    if (!bytes.empty()) archive->WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    // From here OnArchiveWritten ends the save. A negative id means the job did not start, so the
    // save is ended below instead.
    if (Buffer_SaveAsync(zip->archiveBuffer, zip->outputPath.c_str(), 0, -1, OnArchiveWritten, nullptr, zip, false,
                         "") < 0) {
        DebugConsole.Output("Unable to start job to write zip file %s\n", zip->outputPath.c_str());
        FailSave(zip);
    }
}

// Worker: only reads the entry buffers, which the save holds.
void BuildArchive(ZQZipFile* zip)
{
    std::vector<ZipSourceFile> files;
    for (const ZipFileEntry& entry : zip->entries) {
        IBuffer* buffer = Buffer_GetByIndex(entry.buffer);
        // An entry whose load could not be queued has buffer -1 and is left out; the archive is
        // made from the others.
        if (buffer == nullptr) continue;
        files.push_back(ZipSourceFile{entry.name, buffer->m_pData, buffer->m_UsedSize});
    }
    // Shared with the continuation, so the bytes go with it even when the
    // shutdown drops it unrun.
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    std::string why;
    const bool made = Zip_MakeArchive(files, bytes.get(), &why);
    if (!made) DebugConsole.Output("Couldn't finish creation of zip: %s (%s)\n", zip->outputPath.c_str(), why.c_str());
    // Posted on failure too, since WriteArchive is what ends the save when made is false.
    ZipJobs_PostToMainThread([zip, bytes, made] { WriteArchive(zip, *bytes, made); });
}

int OnFileLoaded(HTTP_REQ_CONTEXT* base, void*, int*)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    auto* zip = static_cast<ZQZipFile*>(request->userValue);
    const AsyncFileEntry* file = request->entries;
    if (zip == nullptr || file == nullptr) {
        DebugConsole.Output("Couldn't load file <unknown> to add to zip\n");
        return 0;
    }
    // F_ZipSave passed the entry's position as the user pointer. A position is used and not an
    // address, and it stays valid because entries cannot grow during a save.
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(file->user));
    const ZipFileEntry& entry = zip->entries[index];
    const bool present = Buffer_GetByIndex(entry.buffer) != nullptr;
    if (request->status != 1) {
        DebugConsole.Output("Couldn't load file: %s to add to zip: %s\n", entry.source.c_str(), zip->outputPath.c_str());
        zip->status = -1;
    }
    if (!present) {
        DebugConsole.Output("Couldn't load file: %s, as buffer %d no longer exists\n", entry.source.c_str(),
                            entry.buffer);
        zip->status = -1;
    }
    // fetch_sub returns the count before the subtraction, so 1 marks the last load. With three
    // loads the callbacks see 3, 2 and 1, and just the third goes on. Failed loads count down as
    // well; otherwise the save would never finish.
    if (zip->pendingLoads.fetch_sub(1, std::memory_order_acq_rel) != 1) return 0;
    // One failed load fails the whole save: the archive is not built from the files that did
    // arrive.
    if (zip->status != 0 || !ZipJobs_SubmitWorker([zip] { BuildArchive(zip); })) {
        if (zip->status == 0) DebugConsole.Output("Couldn't start creation of zip: %s\n", zip->outputPath.c_str());
        FailSave(zip);
    }
    return 0;
}

// ---- built-ins --------------------------------------------------------------------------------

void F_ZipCreate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    int32_t level = 0;
    if (argc > 0) {
        level = Arg_GetInt32(args, 0);
        // The unsigned cast covers both ends in one test: -1 becomes 4294967295, which is above 9
        // and falls back to 0 like 10 does.
        if (static_cast<uint32_t>(level) > 9) {
            DebugConsole.Output("zip_create() - compression level must be between 0 and 9 but specified value was %d - "
                                "reverting to default\n",
                                level);
            level = 0;
        }
    }
    result.InitObject(new ZQZipFile(level));
}

void F_ZipAddFile(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (argc < 3) {
        ReportRuntimeError("zip_add_file() - wrong number of arguments passed to function");
        return;
    }
    ZQZipFile* zip = ZipArg(args);
    if (zip == nullptr) {
        ReportRuntimeError("zip_add_file() - first argument should be zip file object");
        return;
    }
    if (args[1].Kind() != KIND_STRING) {
        ReportRuntimeError("zip_add_file() - second argument should be path to destination location in zip file");
        return;
    }
    if (args[2].Kind() != KIND_STRING) {
        ReportRuntimeError("zip_add_file() - third argument should be path to source file");
        return;
    }
    if (zip->saving.load(std::memory_order_acquire) != 0) {
        ReportRuntimeError("zip_add_file() - can't add new file as specified zip file is currently being saved");
        return;
    }
    // Only the paths are stored, so a source file that does not exist is noticed during zip_save
    // and not here. Names are not compared, so adding the same one twice makes two entries.
    zip->entries.push_back(
        ZipFileEntry{Arg_GetString(args, 1), Arg_GetString(args, 2), argc > 3 ? Arg_GetInt32(args, 3) : 0, -1});
    result.InitReal(0.0);
}

void F_ZipSave(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    // Checked before the zip is touched, so a refused call changes nothing.
    if (Buffer_InAsyncGroup()) {
        ReportRuntimeError("zip_save() not supported within buffer_async_group_begin()/buffer_async_group_end() block");
        return;
    }
    if (argc != 2) {
        ReportRuntimeError("zip_save() - wrong number of arguments passed to function");
        return;
    }
    ZQZipFile* zip = ZipArg(args);
    if (zip == nullptr) {
        ReportRuntimeError("zip_save() - first argument should be zip file object");
        return;
    }
    if (args[1].Kind() != KIND_STRING) {
        ReportRuntimeError("zip_save() - second argument should be output path");
        return;
    }
    if (zip->saving.load(std::memory_order_acquire) != 0) {
        ReportRuntimeError("zip_save() - can't trigger save as a save of the specified zip file is currently in progress");
        return;
    }
    // Keeps the zip from being collected while the save runs, even if the script drops its last
    // reference to it.
    ObjectContainer_Add(zip);
    zip->status = 0;
    zip->outputPath = Arg_GetString(args, 1);
    zip->saving.store(1, std::memory_order_release);
    zip->saveId = -1;
    zip->archiveBuffer = Buffer_Create(0, eBuffer_Grow, 1);
    // No load has been queued yet, so no callback will clean up: the flag and the container entry
    // are undone here.
    if (Buffer_GetByIndex(zip->archiveBuffer) == nullptr) {
        zip->archiveBuffer = -1;
        zip->saving.store(0, std::memory_order_release);
        ObjectContainer_Remove(zip);
        ReportRuntimeError("zip_save() - couldn't create buffer for output zip");
        return;
    }
    // Holds the archive buffer until EndSave releases it, so a script cannot delete it by index in
    // the middle of a save.
    Buffer_AddRef(Buffer_GetByIndex(zip->archiveBuffer));
    // Set to the full count before the first load is queued, so an early completion cannot bring
    // it to zero while later entries are still waiting.
    zip->pendingLoads.store(static_cast<int32_t>(zip->entries.size()), std::memory_order_release);
    bool queued = false;
    for (size_t i = 0; i < zip->entries.size(); ++i) {
        ZipFileEntry& entry = zip->entries[i];
        ZQZipFile::DeleteBuffer(&entry.buffer);
        entry.buffer = Buffer_Create(0, eBuffer_Grow, 1);
        const int32_t id = entry.buffer >= 0 ? Buffer_LoadAsync(entry.buffer, entry.source.c_str(), 0, -1, OnFileLoaded,
                                                                reinterpret_cast<void*>(static_cast<intptr_t>(i)), zip,
                                                                false, "")
                                             : -1;
        if (id < 0) {
            // No callback will come for this entry, so its share of the count is taken back. With
            // three entries of which one fails to start, 3 drops to 2 and two callbacks finish the
            // rest.
            zip->pendingLoads.fetch_sub(1, std::memory_order_acq_rel);
            ZQZipFile::DeleteBuffer(&entry.buffer);
            continue;
        }
        if (!queued) zip->saveId = id;
        queued = true;
    }
    // Also the case of a zip with no entries. With no callback to end the save it ends here, and
    // the script gets -1 with no result posted later.
    if (!queued) {
        EndSave(zip);
        return;
    }
    result.InitReal(zip->saveId);
}

// The archive's path: the save area's copy, else the bundle's, else where
// the save area would have it.
std::string ArchivePath(const char* name)
{
    char path[kZipPathBytes];
    // A file in both places comes from the save area, and the bundle is used when it alone has the
    // file. A file in neither gets the save path, so extraction is what meets the missing file.
    if (LoadSave_SaveFileExists(name) || !LoadSave_BundleFileExists(name)) {
        LoadSave_ResolveSavePath(path, sizeof path, name);
    } else {
        LoadSave_ResolveBundlePath(path, sizeof path, name);
    }
    return path;
}

// Destinations resolve to the save area, never the bundle. Trailing slashes are dropped, so out//
// becomes out, but a lone / is kept.
std::string FolderPath(const char* name)
{
    char path[kZipPathBytes];
    LoadSave_ResolveSavePath(path, sizeof path, name);
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void F_ZipUnzip(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(0.0);
    const std::string archive = ArchivePath(Arg_GetString(args, 0));
    const std::string folder = FolderPath(Arg_GetString(args, 1));
    // An empty path names no destination, so nothing is extracted and the preset 0 is returned.
    if (folder.empty()) return;
    result.InitReal(Unzip_ExtractToFolder(archive.c_str(), folder.c_str()));
}

void F_ZipUnzipAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    const std::string archive = ArchivePath(Arg_GetString(args, 0));
    const std::string folder = FolderPath(Arg_GetString(args, 1));
    // Here the preset is -1, as for a job that was not started, where zip_unzip gives 0.
    if (folder.empty()) return;
    result.InitReal(Unzip_StartAsync(archive.c_str(), folder.c_str()));
}

} // namespace

void Zip_RegisterBuiltins()
{
    // The unzip handlers read two arguments without looking at argc, so Arg_Exactly checks the
    // count for them. The others check their own counts.
    Function_Add("zip_unzip", Arg_Exactly<F_ZipUnzip, 2>, 2, true);
    Function_Add("zip_unzip_async", Arg_Exactly<F_ZipUnzipAsync, 2>, 2, true);
    Function_Add("zip_create", F_ZipCreate, -1, true);
    Function_Add("zip_add_file", F_ZipAddFile, 3, true);
    Function_Add("zip_save", F_ZipSave, 2, true);
}
