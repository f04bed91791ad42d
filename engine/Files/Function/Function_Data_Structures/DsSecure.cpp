// Secure map records: device header, base64 of the JSON text.

#include "engine/Files/Function/Function_Data_Structures/DsSecure.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_Data_Structures/DsBuiltins.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/IO/LoadSaveFOpen.h"
#include "engine/Files/Support/Base64.h"
#include "engine/Files/Support/Checksum.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Window/OS_Info.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kSecureTag = "Files/Function/DsSecure";
// Five pairs of 32-bit words at 8 hex digits each: 5 * 16 = 80. DsSecure_HeaderFor and both
// loaders depend on it.
constexpr size_t kHeaderLength = 80;

std::mutex g_IdLock;
// Guarded by g_IdLock. Being optional, it can tell an empty test identifier from none set.
std::optional<std::string> g_TestId;

std::string MachineId()
{
    {
        // The inner scope lets go of the lock before the system is asked for its identifier.
        std::lock_guard<std::mutex> lock(g_IdLock);
        if (g_TestId) return *g_TestId;
    }
    return OS_GetMachineId();
}

void Sha1(const void* bytes, size_t length, uint32_t words[5])
{
    SHA1Context context;
    SHA1::Init(&context);
    SHA1::Update(&context, bytes, static_cast<int32_t>(length));
    SHA1::Final(&context);
    for (int i = 0; i < 5; ++i) words[i] = context.H[i];
}

// header + base64 of (json text and its zero byte).
std::string Record(int32_t map)
{
    char* json = nullptr;
    Json_EncodeDsMap(map, &json);
    const std::string text = json != nullptr ? json : "{ }";
    MemoryManager_Free(json);
    const size_t bytes = text.size() + 1;
    // Base64 turns each started group of 3 bytes into 4 characters, plus one for the closing zero.
    // "{ }" is 4 bytes with its zero, so 4 * 2 + 1 = 9.
    std::vector<char> encoded(4 * ((bytes + 2) / 3) + 1);
    Base64_Encode(text.c_str(), static_cast<int32_t>(bytes), encoded.data(), static_cast<int64_t>(encoded.size()));
    return DsSecure_HeaderFor(MachineId()) + encoded.data();
}

// The map decoded from the base64 text after a header, or -1.
int32_t MapFromBase64(const char* text, size_t length)
{
    // Four characters give at most 3 bytes, and the 4 spare zero bytes keep the JSON text
    // terminated. The decoder is not told the input length, so text itself must end in a zero.
    std::vector<uint8_t> decoded(3 * length / 4 + 4, 0);
    Base64_Decode(text, decoded.size(), decoded.data(), true);
    return Json_DecodeToDsMap(reinterpret_cast<const char*>(decoded.data()), -1);
}

} // namespace

std::string DsSecure_HeaderFor(const std::string& id)
{
    // The byte two in (wrapping) picks a position inside the id. An empty id
    // has no such byte, and a byte of 0x80 or more would give a negative
    // position: the bytes count as unsigned, and an empty id uses position 0
    // with its terminating zero as the tag byte.
    const size_t n = id.size();
    // For "abc" the byte at 2 is 'c' (99), and 99 % 3 gives position 0. 'a' (0x61) with the even
    // tag gives 0x5D, so the tag text is "093" and the mixed text "093abc".
    const size_t p = n == 0 ? 0 : static_cast<uint8_t>(id[2 % n]) % n;
    const auto byte = static_cast<int8_t>(p < n ? id[p] : '\0');
    const int value = byte ^ ((p % 2) != 0 ? DS_SECURE_TAG_ODD : DS_SECURE_TAG_EVEN);
    char tag[4];
    // The buffer holds three characters and a zero, so a value of -100 is cut to "-10". The size
    // is part of the format: a larger one would change the header for such identifiers.
    std::snprintf(tag, sizeof tag, "%03d", value);
    std::string mixed = id.substr(0, p) + tag + id.substr(p);
    uint32_t a[5];
    uint32_t b[5];
    // Both hashes include the terminating zero. Leaving it out would change the header and
    // existing records would no longer load.
    Sha1(mixed.c_str(), mixed.size() + 1, a);
    Sha1(tag, std::strlen(tag) + 1, b);
    char header[kHeaderLength + 1];
    // Each round writes 16 digits and a zero that the next round overwrites. The last one starts
    // at 64 and ends with its zero at 80, which is why the buffer has one extra byte.
    for (int i = 0; i < 5; ++i) std::snprintf(header + 16 * i, 17, "%08x%08x", a[i], b[i]);
    return std::string(header, kHeaderLength);
}

char* DsSecure_MakeHeader()
{
    const std::string header = DsSecure_HeaderFor(MachineId());
    auto* block = static_cast<char*>(MemoryManager_Alloc(kHeaderLength + 1, kSecureTag, __LINE__, true));
    // Copies the digits alone. The closing zero at position 80 comes from the block being handed
    // out zeroed.
    std::memcpy(block, header.data(), kHeaderLength);
    return block;
}

bool DsSecure_CheckHeader(const char* header)
{
    char* expected = DsSecure_MakeHeader();
    const bool same = std::memcmp(header, expected, kHeaderLength) == 0;
    MemoryManager_Free(expected);
    return same;
}

void DsSecure_SetMachineIdForTests(const char* id)
{
    std::lock_guard<std::mutex> lock(g_IdLock);
    if (id != nullptr) {
        g_TestId = std::string(id);
    } else {
        g_TestId.reset();
    }
}

void F_DsMapSecureSave(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Set first, so that an unresolved map leaves 0 as the result.
    DsBuiltin::SetReal(result, 0.0);
    int32_t map = -1;
    if (DsBuiltin::Arg<CDS_Map>(args, 0, DS_KIND_MAP, &map) == nullptr) return;
    const char* name = Arg_GetString(args, 1);
    const std::string record = Record(map);
    LoadSave_WriteSaveFile(name, record.data(), record.size());
}

void F_DsMapSecureSaveBuffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsBuiltin::SetReal(result, 0.0);
    int32_t map = -1;
    if (DsBuiltin::Arg<CDS_Map>(args, 0, DS_KIND_MAP, &map) == nullptr) return;
    const int32_t buffer = Arg_GetInt32(args, 1);
    const std::string record = Record(map);
    RValue text{};
    RValue_MakeString(&text, record.c_str());
    struct Release {
        RValue& v;
        ~Release() { v.Free(); }
    } release{text};
    DsBuiltin::SetReal(result, Buffer_Write(buffer, 13, &text));
}

void F_DsMapSecureLoad(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Set first, so each early return below gives the handle for -1.
    DsBuiltin::SetHandle(result, DS_KIND_MAP, -1);
    const char* name = Arg_GetString(args, 0);
    LoadSaveFile* file = LoadSave_FOpen(name, "rb");
    if (file == nullptr) return;
    struct Close {
        LoadSaveFile* file;
        ~Close() { LoadSave_FClose(file); }
    } close{file};
    LoadSave_FSeek(file, 0, 2);
    const int size = LoadSave_FTell(file);
    LoadSave_FSeek(file, 0, 0);
    // Zero-filled, so a file shorter than 80 characters leaves zeros that cannot match the hex
    // digits.
    char header[kHeaderLength + 1] = {};
    LoadSave_FRead(header, 1, static_cast<int>(kHeaderLength), file);
    if (!DsSecure_CheckHeader(header)) return;
    const int rest = size - static_cast<int>(kHeaderLength);
    // A file of 100 bytes leaves 20 characters of base64 in 21 bytes, the last being the zero the
    // decoder needs. With nothing after the header the text is empty.
    std::vector<char> text(static_cast<size_t>(rest > 0 ? rest : 0) + 1, 0);
    if (rest > 0) LoadSave_FRead(text.data(), 1, rest, file);
    DsBuiltin::SetHandle(result, DS_KIND_MAP, MapFromBase64(text.data(), static_cast<size_t>(rest > 0 ? rest : 0)));
}

void F_DsMapSecureLoadBuffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsBuiltin::SetHandle(result, DS_KIND_MAP, -1);
    const int32_t index = Arg_GetRefIndex(args, 0, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, true, false);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) return;
    const auto size = static_cast<int>(buffer->m_Size);
    char header[kHeaderLength + 1] = {};
    buffer->ReadBytes(header, 1, static_cast<int>(kHeaderLength));
    if (!DsSecure_CheckHeader(header)) return;
    const int rest = size - static_cast<int>(kHeaderLength);
    std::vector<char> text(static_cast<size_t>(rest > 0 ? rest : 0) + 1, 0);
    if (rest > 0) buffer->ReadBytes(text.data(), 1, rest);
    // The buffer can be larger than the record in it, so the length is taken up to the text's zero
    // and not from rest.
    DsBuiltin::SetHandle(result, DS_KIND_MAP, MapFromBase64(text.data(), std::strlen(text.data())));
}
