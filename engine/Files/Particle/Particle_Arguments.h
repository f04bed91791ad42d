#pragma once
// How the particle built-ins read their handles and write their results.
// Handles are reference values (tag in the upper 32 bits, index in the
// lower); a plain number is taken as the index. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

constexpr int32_t RefType_ParticleSystem = 0x4000004;
constexpr int32_t RefType_ParticleEmitter = 0x4000008;
constexpr int32_t RefType_ParticleType = 0x4000010;
constexpr int32_t RefType_ParticleAsset = 0x100000B;

namespace particle_args {

// The running built-in's name for messages.
const char* Name();

// A live system, else the invalid-reference error and -1.
int32_t System(const RValue* args, int i);
// An emitter slot of the system (range only), else the error and -1.
int32_t Emitter(const RValue* args, int i, int32_t system);
// A live type, else the error and -1.
int32_t Type(const RValue* args, int i);
// A type handle or number read for its index only (-1 and missing types pass).
int32_t AnyType(const RValue* args, int i);
// A live asset, else the error and -1.
int32_t Asset(const RValue* args, int i);

void SetNumber(RValue& result, double value);
void SetTruth(RValue& result, bool value);
// A handle of the kind; -1 gives index 0xFFFFFFFF.
void SetHandle(RValue& result, int32_t type, int32_t index);

} // namespace particle_args
