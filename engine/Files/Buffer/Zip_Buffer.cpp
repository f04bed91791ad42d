// Zip archives in memory over libzip.

#include "engine/Files/Buffer/Zip_Buffer.h"

#include <sys/stat.h>
#include <zip.h>

struct ZipReader {
    zip_t* archive;
};

namespace {

// Has to run before zip_error_fini, which releases what the text may rest on.
std::string ErrorText(zip_error_t* error)
{
    const char* text = zip_error_strerror(error);
    return text != nullptr ? text : "unknown zip error";
}

} // namespace

ZipReader* Zip_OpenMemory(const uint8_t* bytes, uint64_t size, std::string* error)
{
    zip_error_t failure;
    zip_error_init(&failure);
    // The 0 tells libzip not to free the bytes. It does not copy them either, which is why they
    // must outlive the reader.
    zip_source_t* source = zip_source_buffer_create(size > 0 ? bytes : nullptr, size, 0, &failure);
    if (source == nullptr) {
        if (error != nullptr) *error = ErrorText(&failure);
        zip_error_fini(&failure);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &failure);
    if (archive == nullptr) {
        if (error != nullptr) *error = ErrorText(&failure);
        // The archive takes over the source only when the open succeeds, so on failure it is still
        // ours to free.
        zip_source_free(source);
        zip_error_fini(&failure);
        return nullptr;
    }
    zip_error_fini(&failure);
    return new ZipReader{archive};
}

void Zip_Close(ZipReader* reader)
{
    if (reader == nullptr) return;
    // Closes without writing anything back, and releases the source along with the archive.
    zip_discard(reader->archive);
    delete reader;
}

int64_t Zip_EntryCount(ZipReader* reader)
{
    return reader != nullptr ? zip_get_num_entries(reader->archive, 0) : 0;
}

bool Zip_EntryInfo(ZipReader* reader, int64_t index, ZipEntryInfo* info)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A negative index becomes a huge unsigned one, which libzip refuses, so it ends here as
    // false.
    if (zip_stat_index(reader->archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return false;
    if ((stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return false;
    info->name = stat.name;
    info->size = stat.size;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Archives made on Unix keep the file mode in the upper 16 bits: attributes 0xA1FF0000 give
    // mode 0xA1FF, and masking with S_IFMT leaves 0xA000, a link. When the attributes cannot be
    // read, the entry counts as no link.
    info->isLink = zip_file_get_external_attributes(reader->archive, static_cast<zip_uint64_t>(index), 0, &system,
                                                    &attributes) == 0 &&
                   system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
    return true;
}

bool Zip_ReadEntry(ZipReader* reader, int64_t index, uint8_t* out, uint64_t size, std::string* error)
{
    zip_file_t* file = zip_fopen_index(reader->archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        if (error != nullptr) *error = zip_strerror(reader->archive);
        return false;
    }
    uint64_t done = 0;
    bool ok = true;
    // zip_fread may hand over less than asked for, so reading goes on until size bytes are in; 0
    // before that means the entry is shorter than stated.
    while (done < size) {
        const zip_int64_t got = zip_fread(file, out + done, size - done);
        if (got <= 0) {
            ok = false;
            if (error != nullptr) *error = got < 0 ? zip_file_strerror(file) : "read underflow detected";
            break;
        }
        done += static_cast<uint64_t>(got);
    }
    // One more read reaches the end of the data, where its checksum is tested.
    uint8_t extra = 0;
    // Only 0 is good here: 1 means data beyond size, and -1 a failed check. An entry of size 0
    // skips the loop but is still tested by this read.
    if (ok && zip_fread(file, &extra, 1) != 0) {
        ok = false;
        if (error != nullptr) *error = "the entry holds more or other data than it states";
    }
    zip_fclose(file);
    return ok;
}

bool Zip_MakeArchive(const std::vector<ZipSourceFile>& files, std::vector<uint8_t>* out, std::string* error)
{
    zip_error_t failure;
    zip_error_init(&failure);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &failure);
    if (target == nullptr) {
        if (error != nullptr) *error = ErrorText(&failure);
        zip_error_fini(&failure);
        return false;
    }
    // The archive's close frees its source; the archive bytes are read from
    // it afterwards.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &failure);
    if (archive == nullptr) {
        if (error != nullptr) *error = ErrorText(&failure);
        // The archive was not opened and took neither reference, so both are given back here.
        zip_source_free(target);
        zip_source_free(target);
        zip_error_fini(&failure);
        return false;
    }
    zip_error_fini(&failure);
    for (const ZipSourceFile& file : files) {
        // The file's bytes are not copied; libzip reads them during zip_close, so they must stay
        // valid until then.
        zip_source_t* source = zip_source_buffer(archive, file.size > 0 ? file.bytes : nullptr, file.size, 0);
        if (source == nullptr) continue;
        // Without the overwrite flag a name already present makes the add fail, and the source
        // then stays ours to free.
        if (zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) zip_source_free(source);
    }
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open, so its error text is read before zip_discard
        // releases it and its reference to target.
        if (error != nullptr) *error = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return false;
    }
    bool ok = false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 && zip_source_open(target) == 0) {
        out->resize(stat.size);
        // A short read counts as failure, though out has already been resized by then.
        ok = stat.size == 0 || zip_source_read(target, out->data(), stat.size) == static_cast<zip_int64_t>(stat.size);
        zip_source_close(target);
    }
    if (!ok && error != nullptr) *error = "the archive could not be read back";
    zip_source_free(target);
    return ok;
}
