#pragma once
// CRC-32 checksum and the MD5 and SHA-1 message digests.

#include <cstdint>

// ---- CRC-32 -------------------------------------------------------------
// Reflected CRC-32, polynomial 0xEDB88320, register starting at 0xFFFFFFFF and
// returned WITHOUT the final inversion: every checksum the engine stores or
// compares is this raw register, the complement of the usual CRC-32.

// Marks the table as built. The table is computed at compile time, so calling
// this is cheap, thread-safe, and may happen any number of times.
void CRC32_InitTable();
// Raw register over len bytes; len <= 0 (or null bytes) gives 0xFFFFFFFF.
uint32_t CRC32_Bytes(const void* bytes, int32_t len);
// Feeds len more bytes into a raw register, so that a range read in pieces
// (a wrapping buffer) gives the register of the whole range.
uint32_t CRC32_Continue(uint32_t crc, const void* bytes, int32_t len);
// Raw register over a NUL-terminated text's bytes; null or "" give 0xFFFFFFFF.
uint32_t CRC32_String(const char* text);

// ---- SHA-1 --------------------------------------------------------------
struct SHA1Context {
    uint32_t H[5];           // state words H0..H4; the digest once computed
    uint32_t lengthLow;      // message length in bits, low word
    uint32_t lengthHigh;     // ... high word
    uint8_t block[64];       // pending input
    uint32_t blockIndex;     // pending bytes in block (0..63)
    uint32_t computed;       // set by SHA1::Final
    uint32_t corrupted;      // input of 2^64 bits or more, or input after Final
};

class SHA1 {
public:
    static void Init(SHA1Context* ctx);
    // A length of 0 (or below) changes nothing. Input after Final marks the
    // context corrupted.
    static void Update(SHA1Context* ctx, const void* bytes, int32_t len);
    // Compresses the full 64-byte block and clears the block index.
    static void ProcessBlock(SHA1Context* ctx);
    // 0 when corrupted (nothing changes); otherwise 1, finishing the digest
    // into H0..H4 on the first call only.
    static int Final(SHA1Context* ctx);
};

// ---- MD5 ----------------------------------------------------------------
struct MD5Context {
    uint32_t count[2];       // message length in bits, low word then high word
    uint32_t state[4];       // A..D
    uint8_t block[64];       // pending input
    uint8_t digest[16];      // filled by MD5::Final
};

class MD5 {
public:
    static void Init(MD5Context* ctx);
    static void Update(MD5Context* ctx, const void* bytes, uint32_t len);
    // The MD5 compression function over sixteen input words.
    static void Transform(uint32_t state[4], const uint32_t input[16]);
    // Pads, appends the bit count and writes the 16 digest bytes.
    static void Final(MD5Context* ctx);
};

// Restricts the compression routines to the portable code (true) or lets them
// use the processor's digest instructions when present (false, the default).
// Results are identical either way; this exists so both paths can be checked.
void Checksum_SetPortableOnly(bool portableOnly);
