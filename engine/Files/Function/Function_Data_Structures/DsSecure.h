#pragma once
// Maps stored so that only the machine that wrote them reads them back: an
// 80-character header derived from the machine identifier, then the base64
// form of the map's JSON text with its terminating zero. No length field,
// no checksum: a record is exactly header + base64.

#include <cstdint>
#include <string>

#include "engine/Files/Code/Registry/Code_Function.h"

// The tag constants folded into the header, one for an odd position and
// one for an even one. Records written with others do not load.
constexpr uint8_t DS_SECURE_TAG_ODD = 0x5B;
constexpr uint8_t DS_SECURE_TAG_EVEN = 0x3C;

// The 80 lowercase hex digits for a machine identifier.
std::string DsSecure_HeaderFor(const std::string& machineId);
// The header of this machine (a new 81-byte memory-manager block, zero
// terminated; the caller frees it).
char* DsSecure_MakeHeader();
// True when the 80 characters equal this machine's header.
bool DsSecure_CheckHeader(const char* header);

// Tests stand in another machine's identifier; null returns to the real one.
void DsSecure_SetMachineIdForTests(const char* id);

void F_DsMapSecureSave(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_DsMapSecureLoad(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_DsMapSecureSaveBuffer(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_DsMapSecureLoadBuffer(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
