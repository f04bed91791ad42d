#pragma once
// Zip archives held in memory: archives are read from a block of bytes (an
// engine buffer's) and made into one, through libzip's memory sources. The
// records are libzip's; every size an archive states is checked against the
// limits below before anything is allocated for it. Any thread.

#include <cstdint>
#include <string>
#include <vector>

struct ZipReader;

// The most one entry, and all entries of one archive together, may unpack
// to; larger entries are refused (a few kilobytes of archive can claim
// gigabytes).
constexpr uint64_t ZIP_MAX_ENTRY_BYTES = 256ull << 20;
constexpr uint64_t ZIP_MAX_ARCHIVE_BYTES = 1ull << 30;

// Opens the archive in bytes (which must outlive the reader); null when the
// bytes are no zip archive (*error says why).
ZipReader* Zip_OpenMemory(const uint8_t* bytes, uint64_t size, std::string* error);
void Zip_Close(ZipReader* reader);

int64_t Zip_EntryCount(ZipReader* reader);

struct ZipEntryInfo {
    std::string name;
    uint64_t size = 0;
    bool isLink = false; // a symbolic link, as an archive made on a Unix system marks it
};
bool Zip_EntryInfo(ZipReader* reader, int64_t index, ZipEntryInfo* info);

// The entry's size bytes into out, read by index (two names that differ
// only in case are two entries). False when the entry cannot be read whole
// or its data does not match its checks (*error says why).
bool Zip_ReadEntry(ZipReader* reader, int64_t index, uint8_t* out, uint64_t size, std::string* error);

// A new archive of the given files, in libzip's default method. A file whose
// name is taken already is left out. False when the archive cannot be made.
struct ZipSourceFile {
    std::string name;
    const uint8_t* bytes;
    uint64_t size;
};
bool Zip_MakeArchive(const std::vector<ZipSourceFile>& files, std::vector<uint8_t>* out, std::string* error);
