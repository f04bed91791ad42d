#pragma once
// The "FORM" container of a game-data file (little-endian):
//   0   "FORM"
//   4   u32   size of everything after this field
//   8   chunks, each: tag[4], u32 payload size, payload
// The chunks fill the container exactly; bytes after the container's end are
// ignored. The walk checks every header and size against what remains, the
// general header ("GEN8") first and the known chunks in their fixed order
// (Form_Order.h), and builds an index of the chunks in file order. Payloads
// are never copied: each chunk entry points into the image.
//
// The open form is the index of the game-data image (GameData.h) that the
// loader walked; chunk readers take their payloads from it. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

struct FormChunk {
    char tag[5] = {};          // the four tag bytes and a NUL
    uint64_t headerOffset = 0; // image offset of the chunk's tag
    uint64_t offset = 0;       // image offset of the payload
    uint32_t size = 0;         // payload bytes
    uint8_t* payload = nullptr; // inside the image; null for an absent chunk
    bool present = false;      // false: a stand-in for a chunk the file lacks
    bool read = false;         // handed to its reader (or skipped) already
};

struct FormIndex {
    std::vector<FormChunk> chunks; // file order
    // Known tags (bit = position in the fixed order) that the file lacks and
    // whose readers were handed an empty stand-in already.
    uint64_t absentRead = 0;

    // The chunk with this tag, or null.
    FormChunk* Find(const char* tag);
    const FormChunk* Find(const char* tag) const;
};

// Walks the container in image[0, size). False, with a text naming the chunk
// and the offset of the fault, when the container is malformed; out is then
// empty.
bool Form_Walk(uint8_t* image, uint64_t size, FormIndex* out, std::string* error);

// Walks the installed game-data image and keeps the index as the open form;
// also records whether the game data has a CODE chunk (GameData.h). False
// with the error text (and no open form) when the container is malformed or
// no image is installed.
bool Form_Open(std::string* error);
// Forgets the open form (the image stays).
void Form_Close();
bool Form_IsOpen();
// The open form; empty when none is open.
FormIndex& Form_Current();

// The tag as printable text for messages: the four bytes when they are
// printable ASCII, else each byte as \xNN.
std::string Form_TagText(const char* tag);
